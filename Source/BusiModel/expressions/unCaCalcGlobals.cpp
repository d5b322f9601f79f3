/*
 * Picks the evaluator for each calculation and keeps an expression's text, value, current flag and
 * converted text in step. A thread that has called SetThreadOwnsCalcObj(true) calculates with its
 * own copies of the evaluators, while other threads get the shared ones. An expression asks for
 * its evaluator at each Calc, so a switch takes effect at the next calculation. The copies take
 * over the settings as they are at the moment of the switch, so the shared evaluators must be set
 * up first. Setting, assigning or reading a text also moves a run-wide change counter.
 */
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unThreadCalcObj.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <atomic>

std::unique_ptr<TCalcObj> BusiCalcObj;

namespace {

// A non-null GThreadCalc is what marks this thread as owning its evaluators; GThreadBusiCalc may
// be null even then.
thread_local std::unique_ptr<TCalcObj> GThreadCalc;
thread_local std::unique_ptr<TCalcObj> GThreadBusiCalc;

TCalcObj* SharedCalcObj()
{
    // Created on the first call, which C++ makes safe between threads, and kept until the program
    // exits; callers must not free it.
    static const std::unique_ptr<TCalcObj> calc = std::make_unique<TCalcObj>();
    return calc.get();
}

// Carries over settings and user-function handlers only, not recorded names or results, so the
// handlers then also run on the thread that owns the copy.
std::unique_ptr<TCalcObj> CopyOfSetup(const TCalcObj& AFrom)
{
    auto calc = std::make_unique<TCalcObj>();
    calc->SetObjectPropSeparator(AFrom.GetObjectPropSeparator());
    calc->SetAutoRemoveNotation(AFrom.GetAutoRemoveNotation());
    calc->SetHasNameValueList(AFrom.GetHasNameValueList());
    calc->SetOnChkUserFunction(AFrom.GetOnChkUserFunction());
    calc->SetOnCalcUserFunction(AFrom.GetOnCalcUserFunction());
    return calc;
}

} // namespace

TCalcObj* GlobalCalcObj()
{
    if (TCalcObj* own = GThreadCalc.get())
        return own;
    return SharedCalcObj();
}

void SetThreadOwnsCalcObj(bool AOn)
{
    if (!AOn) {
        // Sends this thread back to the shared evaluators; pointers it got from GlobalCalcObj
        // before this are dead afterwards.
        GThreadCalc.reset();
        GThreadBusiCalc.reset();
        return;
    }
    // Calling this again with true replaces both copies with fresh ones. Later changes to the
    // shared setup do not reach them.
    GThreadCalc = CopyOfSetup(*SharedCalcObj());
    GThreadBusiCalc = BusiCalcObj ? CopyOfSetup(*BusiCalcObj) : nullptr;
}

QString CalcErrorText(TCaCalcError error)
{
    switch (error) {
    case ceCorrect: return QStringLiteral("正确");
    case ceCantCalced: return QStringLiteral("无法计算");
    case ceNAN: return QStringLiteral("除数为零");
    case ceScriptCantRun: return QStringLiteral("脚本无法编译");
    case ceScriptError: return QStringLiteral("脚本运行错误");
    }
    return QString();
}

namespace {

// Relaxed ordering is enough because the counter guards no other data; it is only compared with an
// earlier reading.
std::atomic<quint64> GExprTextChanges{0};

void ExprTextChanged() { GExprTextChanges.fetch_add(1, std::memory_order_relaxed); }

} // namespace

quint64 ExprTextChangeCount() { return GExprTextChanges.load(std::memory_order_relaxed); }

// --- TExpr ---------------------------------------------------------------------------

void TExpr::SetExpr(const QString& Value)
{
    // Null and empty texts compare equal here, so swapping one for the other keeps the flag, the
    // converted text and the counter.
    if (Value == FExpr)
        return;
    FExpr = Value;
    ExprTextChanged();
    FCalced = false;
    FCompiled.Clear();
}

void TExpr::Assign(const TExpr* Src)
{
    if (!Src)
        return;
    if (FExpr != Src->FExpr) {
        FExpr = Src->FExpr;
        ExprTextChanged();
    }
    // Copied even when the texts are equal. The converted text comes along so that the receiver
    // need not convert again; FHasNameValueList stays the receiver's own.
    FValue = Src->FValue;
    FCalced = Src->FCalced;
    FCompiled = Src->FCompiled;
}

qint32 TExpr::Calc(IScript* env)
{
    double res = 0;
    const qint32 code = GlobalCalcObj()->Calc(env, FExpr, FCompiled, res);
    if (code == 0) {
        FValue = res;
        FCalced = true;
    } else {
        FValue = 0;
    }
    return code;
}

// --- TCaExpr -------------------------------------------------------------------------

namespace {

inline bool IsNumberChar(QChar c) { return (c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char('.'); }

// Whether some run of digits and points starts with a point and has more than it.
bool HasBarePointNumber(const QString& text)
{
    // Stops one short of the end because text[i + 1] is read: ".5" counts, "1.5" and a lone "." do
    // not.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (text[i] == QLatin1Char('.') && (i == 0 || !IsNumberChar(text[i - 1])) && IsNumberChar(text[i + 1]))
            return true;
    return false;
}

// ".5" -> "0.5" in every run of digits and points. A text without such a number is kept as
// it is, sharing its characters (expressions read or copied from others hold one text).
QString NormaliseNumbers(const QString& text)
{
    if (!HasBarePointNumber(text))
        return text.isNull() ? QString(QLatin1String("")) : text;
    const qsizetype n = text.size();
    qsizetype i = 0;
    QString out;
    out.reserve(n + 4);
    while (i < n) {
        if (!IsNumberChar(text[i])) {
            out.append(text[i++]);
            continue;
        }
        // Takes one whole run at a time: "2*.5+1.25" has the runs "2", ".5" and "1.25", and only
        // the second gains a zero, giving "2*0.5+1.25". A run that is just "." is copied
        // unchanged.
        qsizetype j = i;
        while (j < n && IsNumberChar(text[j]))
            ++j;
        if (j - i > 1 && text[i] == QLatin1Char('.'))
            out.append(QLatin1Char('0'));
        out.append(QStringView(text).mid(i, j - i));
        i = j;
    }
    return out;
}

// EndElement asks to be popped only at these names, so an owner that stores an expression under a
// new element name needs it added here.
const QLatin1String ExprElementNames[] = {QLatin1String("EXPR"),  QLatin1String("SNEP"),  QLatin1String("LEXPR"),
                                          QLatin1String("BEXPR"), QLatin1String("HEXPR"), QLatin1String("ACOEF")};

} // namespace

// Numbers are rewritten before the base compares, so setting ".5" over a stored "0.5" is no
// change.
void TCaExpr::SetExpr(const QString& Value) { TExpr::SetExpr(NormaliseNumbers(Value)); }

TCalcObj* TCaExpr::CalcObj() const
{
    if (!FHasNameValueList)
        return GlobalCalcObj();
    // A thread with its own evaluators never falls back to the shared recording one; the result is
    // null if none existed when it switched.
    return GThreadCalc ? GThreadBusiCalc.get() : BusiCalcObj.get();
}

qint32 TCaExpr::Calc(IScript* env)
{
    TCalcObj* calc = CalcObj();
    double res = 0;
    const qint32 code = calc ? calc->Calc(env, FExpr, FCompiled, res) : -1;
    if (code == 0) {
        FValue = res;
        // An unknown name still yields a value, but the expression is not marked current.
        FCalced = !calc->GetHasErrField();
    } else {
        FValue = 0;
    }
    return code;
}

bool TCaExpr::GetHasErrField() const
{
    const TCalcObj* calc = CalcObj();
    return calc && calc->GetHasErrField();
}

QString TCaExpr::GetCalcExpr() const
{
    const TCalcObj* calc = FHasNameValueList ? BusiCalcObj.get() : nullptr;
    const QStringList* names = calc ? calc->GetNameValueList() : nullptr;
    if (!names)
        return FloatToStr(FValue);
    // With A=2 and B=-3 recorded, "[A]+[B]" becomes "2+(-3)"; the parentheses keep the sign apart
    // from the operator before it.
    QString text = FExpr;
    for (const QString& line : *names) {
        const QString value = ValueOfLine(line);
        double v = 0;
        const QString shown =
            TryStrToFloat(value, v) && v >= 0 ? value : QLatin1Char('(') + value + QLatin1Char(')');
        // The recorded names are upper-cased the locale way (every letter, not only a-z), so
        // the text's own spelling is found ignoring the case of every letter.
        text.replace(QLatin1Char('[') + NameOfLine(line) + QLatin1Char(']'), shown, Qt::CaseInsensitive);
    }
    return text;
}

void TCaExpr::AppendXML(QString& out) const
{
    out.append(QLatin1String("<EXPR  EX=\""));
    AppendXMLEncoded(out, FExpr);
    out.append(QLatin1String("\" VL=\""));
    out.append(FloatToXMLStr(FValue));
    out.append(QLatin1String("\" CA=\""));
    out.append(BoolToXMLStr(FCalced));
    out.append(QLatin1String("\"></EXPR>"));
}

int TCaExpr::WriteToStream(QIODevice* Stream)
{
    QString line;
    // The fixed markup takes 32 of the 48 spare characters, leaving 16 for the flag and the value;
    // a longer number only makes the buffer grow.
    line.reserve(FExpr.size() + 48);
    AppendXML(line);
    try {
        WriteXMLText(Stream, line, XMLWriteMode);
    } catch (const ECaException&) {
        return -1;
    }
    return 0;
}

int TCaExpr::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (Name == SelfAttrMarker) {
        // all three first: a missing one leaves the expression as it was
        QString expr = Attrs.GetValueFromName("EX");
        const double value = XMLStrToFloat(Attrs.GetValueFromName("VL"));
        const bool calced = XMLStrToBool(Attrs.GetValueFromName("CA"));
        // Stored without SetExpr: the text stays as read, and the counter moves even when it
        // equals the old one.
        FExpr = std::move(expr);
        ExprTextChanged();
        FValue = value;
        FCalced = calced;
        // The converted text belonged to the previous expression.
        FCompiled.Clear();
    }
    return 0;
}

int TCaExpr::EndElement(const QString& Name, int& PopAction)
{
    for (const QLatin1String& own : ExprElementNames)
        if (SameText(Name, own)) {
            PopAction = 1;
            break;
        }
    return 0;
}
