#include "BusiModel/expressions/unCalcObj.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <algorithm>
#include <charconv>
#include <cmath>

// A converted expression: the postfix text cut into steps, with the operands already read.
enum TCalcStepKind : quint8 { skNumber, skName, skFunc, skAdd, skSub, skMul, skDiv, skPow, skBad };

struct TCalcNameRef {
    QString Token;    // "[NAME]", upper-cased, as EvalName receives it
    QString Name;     // NAME
    QStringList Path; // the object names of NAME, cut at the separator
    QString Prop;     // the name asked of the last object
    bool IsPI = false;
};

struct TCalcFuncRef {
    QString CheckName; // "_MAX"
    QString CallName;  // "MAX"
};

struct TCalcStep {
    TCalcStepKind Kind;
    qint32 Index; // into Names or Funcs
    double Number;
};

struct TCalcProgram {
    qint32 Code = 0; // -1 when the text does not convert
    std::vector<TCalcStep> Steps;
    std::vector<TCalcNameRef> Names;
    std::vector<TCalcFuncRef> Funcs;
};

namespace {

constexpr qint32 StackLimit = 1000;
constexpr double CalcPI = 3.141592653589793;
// Texts longer than this are converted on every call instead of being kept; the kept
// conversions are dropped together when there are too many or their texts grow too long.
constexpr qsizetype CacheMaxTextLen = 1024;
constexpr qsizetype CacheMaxEntries = 8192;
constexpr qsizetype CacheMaxChars = 256 * 1024;

void ShowCalcMessage(const QString& text) { ShowMessageBox(text, QString(), mbiWarning); }

// Restores the evaluator's environment when a stage ends, also by an exception.
class TEngRestore {
public:
    TEngRestore(IScript*& eng, IScript* value) : FEng(eng), FValue(value) {}
    ~TEngRestore() { FEng = FValue; }
    TEngRestore(const TEngRestore&) = delete;
    TEngRestore& operator=(const TEngRestore&) = delete;

private:
    IScript*& FEng;
    IScript* FValue;
};

// The value stack of an evaluation: a few entries in place, at most StackLimit in all.
class TValueStack {
public:
    qint32 Size() const { return FSize; }
    double* Top(qint32 n) { return FData + FSize - n; }
    void Drop(qint32 n) { FSize -= n; }
    double Pop() { return FData[--FSize]; }
    bool Push(double v)
    {
        if (FSize == FCap && !Grow())
            return false;
        FData[FSize++] = v;
        return true;
    }

private:
    bool Grow()
    {
        if (FCap >= StackLimit)
            return false;
        const qint32 cap = std::min(StackLimit, FCap * 8);
        std::vector<double> heap(size_t(cap), 0.0);
        std::copy(FData, FData + FSize, heap.begin());
        FHeap.swap(heap);
        FData = FHeap.data();
        FCap = cap;
        return true;
    }

    double FInline[32];
    std::vector<double> FHeap;
    double* FData = FInline;
    qint32 FCap = 32;
    qint32 FSize = 0;
};

QString CutAtEndMark(const QString& s)
{
    const qsizetype p = s.indexOf(QLatin1Char('#'));
    return p < 0 ? s : s.left(p);
}

// Function arguments travel as 15-digit general texts: the same rounding, without the texts.
double ThroughText(double v)
{
    if (!std::isfinite(v))
        return v;
    if (v == 0)
        return 0.0;
    char buf[64];
    const std::to_chars_result w = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    double out = 0;
    const std::from_chars_result r = std::from_chars(buf, w.ptr, out);
    if (r.ec == std::errc::result_out_of_range)
        return std::fabs(v) > 1 ? std::copysign(HUGE_VAL, v) : 0.0;
    return out;
}

double IntPower(double base, qint32 exponent)
{
    quint32 y = exponent < 0 ? quint32(-qint64(exponent)) : quint32(exponent);
    double b = base;
    double r = 1.0;
    while (y > 0) {
        while ((y & 1u) == 0) {
            y >>= 1;
            b *= b;
        }
        --y;
        r *= b;
    }
    return exponent < 0 ? 1.0 / r : r;
}

double CalcPower(double base, double exponent)
{
    if (exponent == 0)
        return 1.0;
    if (base == 0 && exponent > 0)
        return 0.0;
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0)
        return IntPower(base, qint32(exponent));
    if (base < 0)
        throw EInvalidOp();
    return std::exp(exponent * std::log(base));
}

int OpClass(QChar c)
{
    switch (c.unicode()) {
    case '+': return 0;
    case '-': return 1;
    case '*': return 2;
    case '/': return 3;
    case '^': return 4;
    case '(': return 5;
    case '_': return 6;
    default: return 7;
    }
}

inline bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
inline bool IsAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

} // namespace

// --- TCbCalcObjBase ------------------------------------------------------------------

TCbCalcObjBase::TCbCalcObjBase() : FObjectPropSeparator(QStringLiteral(".")), FObjPropSepLen(1)
{
    // Rows: the operator on top of the stack; columns: the incoming one.
    FPrioarray = {{
        //  +  -  *  /  ^  (  fn #
        {{0, 0, 1, 1, 1, 1, 1, 0}}, // +
        {{0, 0, 1, 1, 1, 1, 1, 0}}, // -
        {{0, 0, 0, 0, 1, 1, 1, 0}}, // *
        {{0, 0, 0, 0, 1, 1, 1, 0}}, // /
        {{0, 0, 0, 0, 0, 1, 1, 0}}, // ^
        {{1, 1, 1, 1, 1, 1, 1, 2}}, // (
        {{2, 2, 2, 2, 2, 1, 2, 2}}, // function
        {{1, 1, 1, 1, 1, 1, 1, 3}}, // #
    }};
}

TCbCalcObjBase::~TCbCalcObjBase() = default;

void TCbCalcObjBase::SetHasNameValueList(bool Value)
{
    FHasNameValueList = Value;
    if (Value && !FNameValueList)
        FNameValueList = std::make_unique<QStringList>();
    else if (!Value)
        FNameValueList.reset();
}

void TCbCalcObjBase::SetAutoRemoveNotation(bool Value)
{
    if (FAutoRemoveNotation != Value)
        ClearProgramCache();
    FAutoRemoveNotation = Value;
}

void TCbCalcObjBase::SetObjectPropSeparator(const QString& Value)
{
    if (FObjectPropSeparator != Value)
        ClearProgramCache();
    FObjectPropSeparator = Value;
    FObjPropSepLen = qint32(Value.size());
}

void TCbCalcObjBase::SetOnChkUserFunction(TChkUserFunctionEvent Value)
{
    ClearProgramCache();
    FOnChkUserFunction = std::move(Value);
}

void TCbCalcObjBase::SetOnCalcUserFunction(TCalcUserFunctionEvent Value) { FOnCalcUserFunction = std::move(Value); }

void TCbCalcObjBase::SetProgramCacheEnabled(bool Value)
{
    FCacheEnabled = Value;
    ClearProgramCache();
}

void TCbCalcObjBase::ClearProgramCache()
{
    FProgramCache.clear();
    FProgramCacheChars = 0;
}

qint32 TCbCalcObjBase::EvalName(const QString&, bool, double&) { return 0; }

qint32 TCbCalcObjBase::ToPostfix(IScript*, const QString&, QString&, QStringList*) { return 0; }

qint32 TCbCalcObjBase::EvalNameRef(const TCalcNameRef& Ref, double& Value) { return EvalName(Ref.Token, true, Value); }

qint32 TCbCalcObjBase::Calc(IScript* Env, const QString& Expr, double& Res)
{
    FHasErrField = false;
    Res = 0;
    if (FNameValueList)
        FNameValueList->clear();
    // Held here: a nested evaluation may drop the cache while this one runs.
    const std::shared_ptr<const TCalcProgram> prog = Prepare(Env, Expr);
    if (prog->Code != 0)
        return prog->Code;
    if (prog->Steps.empty())
        return 0;
    FCalcEng = Env;
    const TEngRestore clear(FCalcEng, nullptr);
    return Evaluate(*prog, Res);
}

std::shared_ptr<const TCalcProgram> TCbCalcObjBase::Prepare(IScript* Env, const QString& Expr)
{
    if (!FCacheEnabled)
        return Compile(Env, Expr);
    const auto it = FProgramCache.constFind(Expr);
    if (it != FProgramCache.constEnd())
        return it.value();
    std::shared_ptr<const TCalcProgram> prog = Compile(Env, Expr);
    if (Expr.size() <= CacheMaxTextLen) {
        if (FProgramCache.size() >= CacheMaxEntries || FProgramCacheChars + Expr.size() > CacheMaxChars)
            ClearProgramCache();
        FProgramCache.insert(Expr, prog);
        FProgramCacheChars += Expr.size();
    }
    return prog;
}

std::shared_ptr<const TCalcProgram> TCbCalcObjBase::Compile(IScript* Env, const QString& Expr)
{
    auto prog = std::make_shared<TCalcProgram>();
    QString s = Trim(CutAtEndMark(Expr));
    if (s.isEmpty())
        return prog;

    if (FAutoRemoveNotation) {
        QString kept;
        kept.reserve(s.size());
        bool inNote = false;
        for (QChar c : std::as_const(s)) {
            if (inNote) {
                if (c == QLatin1Char('}'))
                    inNote = false;
            } else if (c == QLatin1Char('{')) {
                inNote = true;
            } else if (c == QLatin1Char('}')) {
                prog->Code = -1;
                return prog;
            } else {
                kept.append(c);
            }
        }
        if (inNote) {
            prog->Code = -1;
            return prog;
        }
        s = Trim(kept);
    }

    // A minus at the start or after "(" subtracts from 0.
    QString t;
    t.reserve(s.size() + 8);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('-') && (i == 0 || s[i - 1] == QLatin1Char('(')))
            t.append(QLatin1Char('0'));
        if (c == QChar(0x221A))
            t.append(QLatin1String("_SQRT"));
        else
            t.append(c);
    }

    QString postfix;
    if (ToPostfix(Env, t, postfix, nullptr) != 0) {
        prog->Code = -1;
        return prog;
    }
    postfix = Trim(CutAtEndMark(postfix));

    // Read the postfix text once into steps; a malformed token ends the program with a step
    // that fails when the evaluation reaches it.
    const qsizetype n = postfix.size();
    const QString sep = FObjectPropSeparator;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = postfix[i];
        TCalcStep step{skBad, 0, 0.0};
        qsizetype next = i + 1;
        switch (c.unicode()) {
        case '<': {
            const qsizetype j = postfix.indexOf(QLatin1Char('>'), i + 1);
            if (j < 0)
                break;
            QString text = postfix.mid(i + 1, j - i - 1).toUpper();
            const bool percent = text.endsWith(QLatin1Char('%'));
            if (percent)
                text.chop(1);
            double v = 0;
            if (TryStrToFloat(text, v)) {
                step = {skNumber, 0, percent ? v / 100 : v};
                next = j + 1;
            }
            break;
        }
        case '[': {
            const qsizetype j = postfix.indexOf(QLatin1Char(']'), i + 1);
            if (j < 0)
                break;
            TCalcNameRef ref;
            ref.Token = postfix.mid(i, j - i + 1).toUpper();
            const qsizetype close = ref.Token.indexOf(QLatin1Char(']'));
            ref.Name = ref.Token.mid(1, close - 1);
            ref.IsPI = ref.Name == QLatin1String("PI");
            QString rest = ref.Name;
            if (!sep.isEmpty()) {
                qsizetype p;
                while ((p = rest.indexOf(sep)) >= 0) {
                    ref.Path.append(rest.left(p));
                    rest.remove(0, p + sep.size());
                }
            }
            ref.Prop = rest;
            step = {skName, qint32(prog->Names.size()), 0.0};
            prog->Names.push_back(std::move(ref));
            next = j + 1;
            break;
        }
        case '_': {
            const qsizetype j = postfix.indexOf(QLatin1Char('_'), i + 1);
            if (j < 0)
                break;
            TCalcFuncRef ref;
            ref.CheckName = postfix.mid(i, j - i).toUpper();
            ref.CallName = ref.CheckName.mid(1);
            step = {skFunc, qint32(prog->Funcs.size()), 0.0};
            prog->Funcs.push_back(std::move(ref));
            next = j + 1;
            break;
        }
        case '+': step.Kind = skAdd; break;
        case '-': step.Kind = skSub; break;
        case '*': step.Kind = skMul; break;
        case '/': step.Kind = skDiv; break;
        case '^': step.Kind = skPow; break;
        default: break;
        }
        prog->Steps.push_back(step);
        if (step.Kind == skBad)
            break;
        i = next;
    }
    return prog;
}

qint32 TCbCalcObjBase::Evaluate(const TCalcProgram& Prog, double& Res)
{
    TValueStack stack;
    for (const TCalcStep& step : Prog.Steps) {
        switch (step.Kind) {
        case skNumber:
            if (!stack.Push(step.Number))
                return -1;
            break;
        case skName: {
            double v = 0;
            const qint32 code = EvalNameRef(Prog.Names[size_t(step.Index)], v);
            if (code != 0)
                return code;
            if (!stack.Push(v))
                return -1;
            break;
        }
        case skFunc: {
            const TCalcFuncRef& ref = Prog.Funcs[size_t(step.Index)];
            const qint32 cnt = GetFuncParamCount(ref.CheckName);
            if (cnt < 0)
                return -1;
            const qint32 have = std::min(cnt, stack.Size());
            double v = 0;
            const qint32 code = CallFunction(ref.CallName, stack.Top(have), have, cnt, v);
            if (code != 0)
                return code;
            stack.Drop(have);
            if (!stack.Push(v))
                return -1;
            break;
        }
        case skAdd:
        case skSub:
        case skMul:
        case skDiv:
        case skPow: {
            if (stack.Size() < 2)
                return -1;
            const double r = stack.Pop();
            const double l = stack.Pop();
            double v;
            switch (step.Kind) {
            case skAdd: v = l + r; break;
            case skSub: v = l - r; break;
            case skMul: v = l * r; break;
            case skDiv:
                if (r == 0)
                    return -2;
                v = l / r;
                break;
            default: v = CalcPower(l, r); break;
            }
            stack.Push(v);
            break;
        }
        case skBad:
            return -1;
        }
    }
    if (stack.Size() != 1)
        return -1;
    Res = stack.Pop();
    return 0;
}

qint32 TCbCalcObjBase::GetFuncParamCount(const QString& FuncName)
{
    const QString name = FuncName.toUpper();
    if (FOnChkUserFunction) {
        qint32 cnt = 0;
        bool found = false;
        FOnChkUserFunction(this, name, cnt, found);
        if (found)
            return (cnt >= 0 && cnt <= CalcMaxFuncParams) ? cnt : -1;
    }
    static const QHash<QString, qint32> builtins = {
        {QStringLiteral("_MAX"), 2}, {QStringLiteral("_MIN"), 2},   {QStringLiteral("_LOGN"), 2},
        {QStringLiteral("_SIN"), 1}, {QStringLiteral("_COS"), 1},   {QStringLiteral("_TAN"), 1},
        {QStringLiteral("_COTAN"), 1}, {QStringLiteral("_SQR"), 1}, {QStringLiteral("_SQRT"), 1},
        {QStringLiteral("_CUBE"), 1}, {QStringLiteral("_LN"), 1},   {QStringLiteral("_EXP"), 1},
    };
    return builtins.value(name, -1);
}

qint32 TCbCalcObjBase::CallFunction(const QString& FuncName, const double* Args, qint32 ArgCnt, qint32 ParamCnt,
                                    double& Value)
{
    TCalcParamList params{};
    for (qint32 i = 0; i < ArgCnt; ++i)
        params[size_t(i)] = ThroughText(Args[i]);
    if (ArgCnt != ParamCnt) {
        ShowCalcMessage(QStringLiteral("参数个数应为") + QString::number(ParamCnt));
        return -1;
    }
    if (FOnCalcUserFunction) {
        double res = 0;
        bool hasCalc = false;
        qint32 result = 0;
        FOnCalcUserFunction(this, FuncName, params, 1, res, hasCalc, result);
        if (hasCalc) {
            Value = res;
            return result;
        }
    }
    const double x = params[0];
    const double y = params[1];
    try {
        if (FuncName == QLatin1String("MAX"))
            Value = x > y ? x : y;
        else if (FuncName == QLatin1String("MIN"))
            Value = y > x ? x : y;
        else if (FuncName == QLatin1String("SIN"))
            Value = std::sin(x);
        else if (FuncName == QLatin1String("COS"))
            Value = std::cos(x);
        else if (FuncName == QLatin1String("TAN"))
            Value = std::tan(x);
        else if (FuncName == QLatin1String("COTAN"))
            Value = 1.0 / std::tan(x);
        else if (FuncName == QLatin1String("SQR"))
            Value = x * x;
        else if (FuncName == QLatin1String("SQRT")) {
            if (x < 0) {
                Value = 0;
                return -2;
            }
            Value = std::sqrt(x);
        } else if (FuncName == QLatin1String("CUBE"))
            Value = x * x * x;
        else if (FuncName == QLatin1String("LN"))
            Value = std::log(x);
        else if (FuncName == QLatin1String("LOGN"))
            Value = std::log(y) / std::log(x);
        else if (FuncName == QLatin1String("EXP"))
            Value = std::exp(x);
        else {
            ShowCalcMessage(QStringLiteral("无效的函数名:") + FuncName);
            return -1;
        }
    } catch (const std::exception&) {
        Value = 0;
        return -2;
    }
    return 0;
}

qint32 TCbCalcObjBase::LookupName(const QString& Name, double& Value)
{
    QStringList path;
    QString rest = Name;
    if (!FObjectPropSeparator.isEmpty()) {
        qsizetype p;
        while ((p = rest.indexOf(FObjectPropSeparator)) >= 0) {
            path.append(rest.left(p));
            rest.remove(0, p + FObjectPropSeparator.size());
        }
    }
    return LookupPath(Name, path, rest, Value);
}

qint32 TCbCalcObjBase::LookupPath(const QString& Name, const QStringList& Path, const QString& Prop, double& Value)
{
    if (!FCalcEng) {
        Value = 0;
        return 0;
    }
    const TEngRestore restore(FCalcEng, FCalcEng);
    for (const QString& obj : Path) {
        FCalcEng = FCalcEng->GetObjectByName(obj);
        if (!FCalcEng) {
            Value = 0;
            return 0;
        }
    }
    if (!FCalcEng->GetValueByName(Prop, Value)) {
        Value = 0;
        FHasErrField = true;
    }
    if (FNameValueList && IndexOfName(*FNameValueList, Name) < 0)
        FNameValueList->append(Name + QLatin1Char('=') + FloatToStr(Value));
    return 0;
}

// --- TCalcObj ------------------------------------------------------------------------

TCalcObj::TCalcObj() { SetProgramCacheEnabled(true); }

qint32 TCalcObj::EvalName(const QString& Token, bool Eval, double& Value)
{
    try {
        const QString t = Trim(Token);
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0)
            return -1;
        if (!Eval)
            return 0;
        const QString name = close > 0 ? t.mid(1, close - 1) : QString();
        if (SameText(name, QStringLiteral("PI"))) {
            Value = CalcPI;
            return 0;
        }
        return LookupName(name, Value);
    } catch (const std::exception&) {
        return -1;
    }
}

qint32 TCalcObj::EvalNameRef(const TCalcNameRef& Ref, double& Value)
{
    if (Ref.IsPI) {
        Value = CalcPI;
        return 0;
    }
    try {
        return LookupPath(Ref.Name, Ref.Path, Ref.Prop, Value);
    } catch (const std::exception&) {
        return -1;
    }
}

namespace {
const QString MsgIllegal = QStringLiteral("非法表达式");
const QString MsgExprError = QStringLiteral("表达式错");
const QString MsgTooFewOperands = QStringLiteral("可能给出的函数的参数个数少了，或表达式不正确");
const QString MsgSignsInRow = QStringLiteral("表达式错，运算符不能连续 ");
const QString MsgParenMismatch = QStringLiteral("表达式错误,括号不匹配");
const QString MsgNoSuchFunc = QStringLiteral("无该函数名");
const QString MsgManyPoints = QStringLiteral("数字中不能同时有多个小数点");
const QString MsgStackOverflow = QStringLiteral("操作数过多，栈溢出");
const QString MsgNoCloseBracket = QStringLiteral("缺少符号]");
const QString MsgUnknownField = QStringLiteral("[ ] 中字段不可识");
const QString MsgNoFuncName = QStringLiteral("必须给出函数名");
const QString MsgUnknownSymbol = QStringLiteral("不可识别的符号");
const QString MsgBadInput = QStringLiteral("输入表达式不正确");
const QString MsgOperandCount = QStringLiteral("操作数数目不正确 ");

enum TLastKind : quint8 { lkStart, lkNumber, lkName, lkAddOp, lkMulOp, lkOpen, lkClose, lkComma, lkFunc };
enum TSignState : quint8 { ssExpect, ssSeen, ssPlus, ssMinus };
} // namespace

qint32 TCalcObj::ToPostfix(IScript* Env, const QString& Expr, QString& Postfix, QStringList* Names)
{
    FCalcEng = Env;
    const TEngRestore clear(FCalcEng, nullptr);
    Postfix.clear();
    const QString s = Trim(CutAtEndMark(Expr));
    if (s.isEmpty())
        return 0;

    std::vector<QString> operands;
    std::vector<QString> operators{QStringLiteral("#")};
    const QString* error = nullptr;
    auto fail = [&](const QString& msg) {
        error = &msg;
        return false;
    };
    auto pushOperand = [&](QString text) {
        if (qint32(operands.size()) >= StackLimit)
            return fail(MsgStackOverflow);
        operands.push_back(std::move(text));
        return true;
    };
    auto reduce = [&]() {
        if (operands.size() < 2)
            return fail(MsgTooFewOperands);
        const QString op = operators.back();
        operators.pop_back();
        const QString right = std::move(operands.back());
        operands.pop_back();
        operands.back().append(right).append(op);
        return true;
    };
    auto incoming = [&](const QString& op) {
        const int in = OpClass(op[0]);
        for (;;) {
            switch (FPrioarray[size_t(OpClass(operators.back()[0]))][size_t(in)]) {
            case 1:
                if (qint32(operators.size()) >= StackLimit)
                    return fail(MsgStackOverflow);
                operators.push_back(op);
                return true;
            case 0:
                if (!reduce())
                    return false;
                break;
            default:
                return fail(MsgExprError);
            }
        }
    };
    auto reduceToOpen = [&]() {
        for (;;) {
            const QChar top = operators.back()[0];
            if (top == QLatin1Char('('))
                return true;
            if (top == QLatin1Char('_') || top == QLatin1Char('#'))
                return fail(MsgParenMismatch);
            if (!reduce())
                return false;
        }
    };

    TLastKind last = lkStart;
    TSignState sign = ssExpect;
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool ok = true;
    while (ok && i < n) {
        const QChar c = s[i];
        const bool pending = sign == ssPlus || sign == ssMinus;
        if (c == QLatin1Char(' ')) {
            ++i;
        } else if (IsAsciiDigit(c)) {
            if (last == lkName || last == lkClose || last == lkFunc) {
                ok = fail(MsgIllegal);
                break;
            }
            QString num;
            if (sign == ssMinus)
                num.append(QLatin1Char('-'));
            int points = 0;
            qsizetype j = i;
            for (; j < n; ++j) {
                const QChar d = s[j];
                if (IsAsciiDigit(d)) {
                    num.append(d);
                } else if (d == QLatin1Char('.')) {
                    if (++points > 1)
                        break;
                    num.append(d);
                } else if (d != QLatin1Char(' ')) {
                    break;
                }
            }
            if (points > 1) {
                ok = fail(MsgManyPoints);
                break;
            }
            if (j < n && s[j] == QLatin1Char('%')) {
                num.append(QLatin1Char('%'));
                ++j;
            }
            ok = pushOperand(QLatin1Char('<') + num + QLatin1Char('>'));
            last = lkNumber;
            sign = ssSeen;
            i = j;
        } else if (c == QLatin1Char('[')) {
            if (last == lkNumber || last == lkName || last == lkClose || last == lkFunc || pending) {
                ok = fail(MsgIllegal);
                break;
            }
            const qsizetype j = s.indexOf(QLatin1Char(']'), i + 1);
            if (j < 0) {
                ok = fail(MsgNoCloseBracket);
                break;
            }
            const QString token = s.mid(i, j - i + 1);
            double dummy = 0;
            if (EvalName(token, false, dummy) != 0) {
                ok = fail(MsgUnknownField);
                break;
            }
            if (Names) {
                const QString name = token.mid(1, token.size() - 2);
                if (!Names->contains(name, Qt::CaseInsensitive))
                    Names->append(name);
            }
            ok = pushOperand(token);
            last = lkName;
            sign = ssSeen;
            i = j + 1;
        } else if (c == QLatin1Char('_')) {
            if (last == lkNumber || last == lkName || last == lkClose || last == lkFunc || pending) {
                ok = fail(MsgIllegal);
                break;
            }
            qsizetype j = i + 1;
            while (j < n && IsAsciiAlnum(s[j]))
                ++j;
            if (j == i + 1) {
                ok = fail(MsgNoFuncName);
                break;
            }
            ok = incoming(s.mid(i, j - i));
            last = lkFunc;
            sign = ssSeen;
            i = j;
        } else if (c == QLatin1Char('(')) {
            if (last == lkNumber || last == lkName || last == lkClose || pending) {
                ok = fail(MsgIllegal);
                break;
            }
            ok = incoming(QStringLiteral("("));
            last = lkOpen;
            sign = ssExpect;
            ++i;
        } else if (c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('^')) {
            if (last == lkStart || last == lkAddOp || last == lkMulOp || last == lkOpen || last == lkComma
                || last == lkFunc || pending) {
                ok = fail(MsgIllegal);
                break;
            }
            ok = incoming(QString(c));
            last = lkMulOp;
            ++i;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            if (last == lkAddOp || last == lkMulOp || last == lkFunc) {
                ok = fail(MsgIllegal);
                break;
            }
            if (sign == ssExpect) {
                sign = c == QLatin1Char('+') ? ssPlus : ssMinus;
            } else if (pending) {
                ok = fail(MsgSignsInRow);
                break;
            } else {
                ok = incoming(QString(c));
                last = lkAddOp;
            }
            ++i;
        } else if (c == QLatin1Char(')')) {
            if (last == lkStart || last == lkAddOp || last == lkMulOp || last == lkComma || last == lkFunc || pending) {
                ok = fail(MsgIllegal);
                break;
            }
            if (!(ok = reduceToOpen()))
                break;
            operators.pop_back();
            if (operators.back()[0] == QLatin1Char('_')) {
                const qint32 cnt = GetFuncParamCount(operators.back());
                if (cnt < 0) {
                    ok = fail(MsgNoSuchFunc);
                    break;
                }
                if (qint32(operands.size()) < cnt) {
                    ok = fail(MsgTooFewOperands);
                    break;
                }
                QString call;
                for (auto it = operands.end() - cnt; it != operands.end(); ++it)
                    call.append(*it);
                call.append(operators.back()).append(QLatin1Char('_'));
                operands.erase(operands.end() - cnt, operands.end());
                operators.pop_back();
                if (!(ok = pushOperand(std::move(call))))
                    break;
            }
            last = lkClose;
            ++i;
        } else if (c == QLatin1Char(',')) {
            if (last == lkStart || last == lkAddOp || last == lkMulOp || last == lkOpen || last == lkComma
                || last == lkFunc || pending) {
                ok = fail(MsgIllegal);
                break;
            }
            if (!(ok = reduceToOpen()))
                break;
            if (operators.size() < 2 || operators[operators.size() - 2][0] != QLatin1Char('_')) {
                ok = fail(MsgExprError);
                break;
            }
            sign = ssExpect;
            last = lkComma;
            ++i;
        } else {
            ok = fail(MsgUnknownSymbol);
        }
    }

    while (ok && operators.back()[0] != QLatin1Char('#')) {
        const QChar top = operators.back()[0];
        if (top == QLatin1Char('(') || top == QLatin1Char('_'))
            ok = fail(MsgBadInput);
        else
            ok = reduce();
    }
    if (ok && operands.size() != 1)
        ok = fail(MsgOperandCount);
    if (!ok) {
        Postfix = QStringLiteral("错误：") + *error;
        return -1;
    }
    Postfix = std::move(operands.front());
    return 0;
}
