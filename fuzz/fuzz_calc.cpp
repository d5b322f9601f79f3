// Feeds arbitrary texts to the arithmetic evaluator and the text script. Every text must
// give a code (or the one invalid-operation error), the value must be 0 on failure, and a
// kept conversion must give what a fresh one gives.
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

void Configure(TCalcObj& calc)
{
    calc.SetObjectPropSeparator(QStringLiteral("!"));
    InstallCalcUserFunctions(calc);
}

struct TOutcome {
    qint32 Code = 0;
    double Res = 0;
    bool Raised = false;
    bool ErrField = false;
};

TOutcome Run(TCalcObj& calc, TFuzzScript& env, const QString& text)
{
    TOutcome o;
    env.Calc = &calc;
    try {
        o.Code = calc.Calc(&env, text, o.Res);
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
    for (const TOutcome* o : {&again, &other}) {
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
