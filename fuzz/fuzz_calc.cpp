// Feeds arbitrary texts to the arithmetic evaluator and the text script. Every text must
// give a code (or the one invalid-operation error), the value must be 0 on failure, and a
// kept conversion (in the evaluator or with an object) must give what a fresh one gives, and
// what converting through the postfix text and reading it back gives.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaTextCalcObj.h"
#include "BusiModel/expressions/unCaUserFunctions.h"
#include "BusiModel/expressions/unCalcObj.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <QHash>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class TFuzzScript : public TObject, public IScript, public ICaTextScript {
public:
    TCbCalcObjBase* Calc = nullptr;
    TFuzzScript* Child = nullptr;
    int Depth = 0;
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override
    {
        if (Name == QLatin1String("A")) {
            Value = 2;
            return true;
        }
        if (Name == QStringLiteral("长度")) {
            Value = -1500.5;
            return true;
        }
        // A parameter whose value is itself an expression on the same evaluator.
        if (Name == QLatin1String("N") && Calc && Depth < 3) {
            ++Depth;
            const qint32 code = Calc->Calc(this, QStringLiteral("[A]*2+_MAX([A],1)"), Value);
            --Depth;
            return code == 0;
        }
        return false;
    }
    IScript* GetObjectByName(const QString& Name) override { return Name == QLatin1String("P") ? Child : nullptr; }
    bool GetTextByName(const QString& Name, QString& Text) override
    {
        Text = Name;
        return Name.size() % 2 == 0;
    }
    ICaTextScript* GetTextScriptIntfByName(const QString& Name) override
    {
        return Name == QLatin1String("P") ? Child : nullptr;
    }
};

void Configure(TCbCalcObjBase& calc)
{
    calc.SetObjectPropSeparator(QStringLiteral("!"));
    InstallCalcUserFunctions(calc);
}

// The base evaluator's way: the postfix text of TCalcObj read back into steps, names
// resolved through EvalName.
class TThroughPostfix : public TCbCalcObjBase {
public:
    TThroughPostfix()
    {
        SetProgramCacheEnabled(true);
        Configure(*this);
        Configure(FConverter);
    }
    qint32 ToPostfix(IScript* Env, const QString& Expr, QString& Postfix, QStringList* Names) override
    {
        return FConverter.ToPostfix(Env, Expr, Postfix, Names);
    }
    qint32 EvalName(const QString& Token, bool, double& Value) override
    {
        const QString name = Token.mid(1, Token.size() - 2);
        if (name == QLatin1String("PI")) {
            Value = 3.141592653589793;
            return 0;
        }
        try {
            return LookupName(name, Value);
        } catch (const std::exception&) {
            return -1;
        }
    }

private:
    TCalcObj FConverter;
};

struct TOutcome {
    qint32 Code = 0;
    double Res = 0;
    bool Raised = false;
    bool ErrField = false;
};

TOutcome Run(TCbCalcObjBase& calc, TFuzzScript& env, const QString& text, TCaCompiledExpr* kept = nullptr)
{
    TOutcome o;
    env.Calc = &calc;
    try {
        o.Code = kept ? calc.Calc(&env, text, *kept, o.Res) : calc.Calc(&env, text, o.Res);
    } catch (const EInvalidOp&) {
        o.Raised = true;
    }
    o.ErrField = calc.GetHasErrField();
    return o;
}

bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TCalcObj kept;
    static TThroughPostfix throughPostfix;
    // Carried from one input to the next: every input is a changed text for it.
    static TCaCompiledExpr withObject;
    static bool configured = [] {
        Configure(kept);
        SetMessageBoxProc([](const QString&, const QString&, TMsgBoxIcon) {});
        return true;
    }();
    (void)configured;

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TFuzzScript child, env;
    env.Child = &child;

    const TOutcome first = Run(kept, env, text);
    if (!first.Raised) {
        if (first.Code > 0 || (first.Code != 0 && first.Res != 0))
            std::abort();
    }
    const TOutcome again = Run(kept, env, text);
    TCalcObj fresh;
    Configure(fresh);
    const TOutcome other = Run(fresh, env, text);
    const TOutcome objectFirst = Run(kept, env, text, &withObject);
    const TOutcome objectAgain = Run(kept, env, text, &withObject);
    const TOutcome readBack = Run(throughPostfix, env, text);
    for (const TOutcome* o : {&again, &other, &objectFirst, &objectAgain, &readBack}) {
        if (o->Raised != first.Raised || o->Code != first.Code || !Same(o->Res, first.Res)
            || o->ErrField != first.ErrField)
            std::abort();
    }

    QString postfix;
    QStringList names;
    const qint32 conv = fresh.ToPostfix(&env, text, postfix, &names);
    if (conv != 0 && !postfix.startsWith(QStringLiteral("错误：")))
        std::abort();

    TCaTextCalcObj textCalc;
    QString out;
    if (textCalc.Calc(&env, text, out) != 0 && !out.isEmpty())
        std::abort();

    QStringList parts;
    SplitStrBySep(text, QStringLiteral(";"), parts);
    ExtractBracketNames(text, parts);
    AddSplitStrings(parts, text, QStringLiteral("ab"));
    (void)IncTrailingNumber(text);
    (void)UnitConvertRate(text, QStringLiteral("mm"));
    if (size >= 9) {
        double v;
        std::memcpy(&v, data, sizeof v);
        (void)RoundFloat(v, qint8(data[8]));
    }
    return 0;
}
