#include "BusiModel/expressions/unCalcObj.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QScopeGuard>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <deque>
#include <unordered_map>

// A converted expression is one block: a small header and the steps of the postfix text as
// bytes. A step is one operation byte, followed for a name or function by the index of its
// operand (7 bits a byte, low bits first), for a whole number by its zigzag value the same way,
// and for any other number by its 8 bytes.
enum TCalcOp : quint8 { coAdd, coSub, coMul, coDiv, coPow, coName, coFunc, coInt, coNumber, coBad };

struct TCalcNameRef {
    QString Name;     // the name inside the brackets, upper-cased
    QStringList Path; // the object names of Name, cut at the separator
    QString Prop;     // the name asked of the last object
    bool IsPI = false;
    quint32 Index = 0;
};

struct TCalcFuncRef {
    QString CheckName; // "_MAX"
    QString CallName;  // "MAX"
    quint32 Index = 0;
};

// The operands made for name tokens (by the token as written) and function names, shared by
// the programs of one evaluator setting. Programs refer to them by index and hold a
// reference; the evaluator starts a new set when it grows too large or its settings change,
// and the old one lives as long as a program made with it.
struct TCalcOperands {
    struct THash {
        using is_transparent = void;
        // Seeded: Qt hashes a seeded text by its fastest means, an unseeded one the slow way.
        size_t operator()(QStringView v) const { return qHash(v, QHashSeed::globalSeed()); }
    };
    struct TEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };
    std::atomic<quint32> Ref{1};
    // The evaluator setting these were made under: programs of another stamp convert again.
    quint64 Stamp = 0;
    std::deque<TCalcNameRef> Names; // never moves what it holds
    std::deque<TCalcFuncRef> Funcs;
    // The same by index, for the evaluation.
    std::vector<const TCalcNameRef*> NameAt;
    std::vector<const TCalcFuncRef*> FuncAt;
    std::unordered_map<QString, const TCalcNameRef*, THash, TEqual> NameIndex;
    std::unordered_map<QString, const TCalcFuncRef*, THash, TEqual> FuncIndex;
};

namespace {

TCalcOperands* Retain(TCalcOperands* ops)
{
    ops->Ref.fetch_add(1, std::memory_order_relaxed);
    return ops;
}

void Release(TCalcOperands* ops)
{
    if (ops && ops->Ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete ops;
}

void PutVarint(QVarLengthArray<uchar, 256>& out, quint32 v)
{
    while (v >= 0x80) {
        out.append(uchar(v | 0x80));
        v >>= 7;
    }
    out.append(uchar(v));
}

inline quint32 GetVarint(const uchar*& p)
{
    quint32 v = *p++;
    if (v < 0x80)
        return v;
    v &= 0x7F;
    int shift = 7;
    uchar b;
    do {
        b = *p++;
        v |= quint32(b & 0x7F) << shift;
        shift += 7;
    } while (b & 0x80);
    return v;
}

TCalcOp ArithOp(QChar c)
{
    switch (c.unicode()) {
    case '+': return coAdd;
    case '-': return coSub;
    case '*': return coMul;
    case '/': return coDiv;
    case '^': return coPow;
    default: return coBad;
    }
}

} // namespace

// The program a conversion builds. A step the evaluation cannot take ends it: later steps
// are not kept.
struct TCalcProgram {
    qint32 Code = 0; // -1 when the text does not convert
    QVarLengthArray<uchar, 256> Bytes;

    bool Ended() const { return FEnded; }
    void Op(TCalcOp op)
    {
        if (FEnded)
            return;
        Bytes.append(op);
        FEnded = op == coBad;
    }
    void Operand(TCalcOp op, quint32 index)
    {
        if (FEnded)
            return;
        Bytes.append(op);
        PutVarint(Bytes, index);
    }
    void Number(double v)
    {
        if (FEnded)
            return;
        // Whole numbers (most of them) in a byte or two; -0 keeps its sign in full.
        if (v >= -2147483648.0 && v <= 2147483647.0 && std::trunc(v) == v && !(v == 0 && std::signbit(v))) {
            const qint32 n = qint32(v);
            Bytes.append(coInt);
            PutVarint(Bytes, (quint32(n) << 1) ^ quint32(n >> 31));
        } else {
            uchar raw[sizeof v];
            std::memcpy(raw, &v, sizeof v);
            Bytes.append(coNumber);
            Bytes.append(raw, sizeof raw);
        }
    }
    void Fail()
    {
        Code = -1;
        Bytes.clear();
        FEnded = true;
    }

private:
    bool FEnded = false;
};

// The kept program: this header, then Size bytes of steps.
struct TCalcCode {
    TCalcOperands* Ops; // one reference held
    // The text converted, sharing the characters of the owner's text (nothing is copied);
    // empty in the evaluator's cache, whose key is the text.
    QString Text;
    std::atomic<quint32> Ref;
    quint32 Size;

    const uchar* Bytes() const { return reinterpret_cast<const uchar*>(this + 1); }

    static TCalcCode* Make(TCalcOperands* ops, const QString& text, const TCalcProgram& prog)
    {
        // A text that does not convert is one step that fails before anything is evaluated.
        const uchar fail = coBad;
        const uchar* bytes = prog.Code != 0 ? &fail : prog.Bytes.constData();
        const quint32 size = prog.Code != 0 ? 1u : quint32(prog.Bytes.size());
        void* block = ::operator new(sizeof(TCalcCode) + size);
        auto* code = new (block) TCalcCode{Retain(ops), text, {1}, size};
        std::memcpy(static_cast<uchar*>(block) + sizeof(TCalcCode), bytes, size);
        return code;
    }
    static void Free(TCalcCode* code)
    {
        if (!code || code->Ref.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        Release(code->Ops);
        code->~TCalcCode();
        ::operator delete(code);
    }
};
static_assert(sizeof(TCalcCode) == 40, "the header of every kept program");

// Receives what a conversion reads, in postfix order: the postfix text is the concatenation of
// what it receives.
struct TCalcPostfixSink {
    virtual ~TCalcPostfixSink() = default;
    // Sign, digits and point of a number, without blanks; Percent when "%" follows it.
    virtual void Number(QStringView Text, bool Percent) = 0;
    // "[name]".
    virtual void Name(QStringView Token) = 0;
    // The upper-cased name of a function as the text writes it ("_Max"), asked before Func.
    virtual const QString& FuncCheckName(QStringView Source) = 0;
    virtual void Func(QStringView Source) = 0;
    virtual void Op(QChar Op) = 0;
};

TCaCompiledExpr::TCaCompiledExpr(const TCaCompiledExpr& Other) noexcept : FCode(Other.FCode)
{
    if (FCode)
        FCode->Ref.fetch_add(1, std::memory_order_relaxed);
}

TCaCompiledExpr::~TCaCompiledExpr() { TCalcCode::Free(FCode); }

void TCaCompiledExpr::Clear()
{
    TCalcCode::Free(FCode);
    FCode = nullptr;
}

namespace {

constexpr qint32 StackLimit = 1000;
constexpr double CalcPI = 3.141592653589793;
// Texts longer than this are converted on every call instead of being kept; the kept
// conversions are dropped together when there are too many or their texts grow too long.
constexpr qsizetype CacheMaxTextLen = 1024;
constexpr qsizetype CacheMaxEntries = 8192;
constexpr qsizetype CacheMaxChars = 256 * 1024;
// Operands kept for reuse across conversions before a new set is started.
constexpr size_t OperandsMax = 4096;

// Every evaluator setting that a conversion depends on gets a number never used before, so a
// kept conversion cannot be mistaken for one of another evaluator or another setting.
std::atomic<quint64> ConversionStamps{0};

void ShowCalcMessage(const QString& text) { ShowMessageBox(text, QString(), mbiWarning); }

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

QStringView CutAtEndMark(QStringView s)
{
    const qsizetype p = s.indexOf(QLatin1Char('#'));
    return p < 0 ? s : s.left(p);
}

// The same text object (not only equal characters): a kept conversion stays valid without
// comparing the texts.
bool SameTextData(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.constData() == b.constData() && a.data_ptr().isSharedWith(b.data_ptr());
}

// Drops the "{...}" notes of a text; false for a brace without its partner.
bool RemoveNotes(QStringView s, QString& kept)
{
    kept.reserve(s.size());
    bool inNote = false;
    for (QChar c : s) {
        if (inNote) {
            if (c == QLatin1Char('}'))
                inNote = false;
        } else if (c == QLatin1Char('{')) {
            inNote = true;
        } else if (c == QLatin1Char('}')) {
            return false;
        } else {
            kept.append(c);
        }
    }
    return !inNote;
}

// Whether PrepareMinusAndRoot changes a name token.
bool NeedsPreparing(QStringView token)
{
    for (qsizetype i = 1; i < token.size(); ++i)
        if (token[i] == QChar(0x221A) || (token[i] == QLatin1Char('-') && token[i - 1] == QLatin1Char('(')))
            return true;
    return false;
}

// A minus at the start or after "(" subtracts from 0; "√" is the function _SQRT.
QString PrepareMinusAndRoot(QStringView s)
{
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
    return t;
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
    ConversionChanged();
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

TCbCalcObjBase::~TCbCalcObjBase() { Release(FOperands); }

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
        ConversionChanged();
    FAutoRemoveNotation = Value;
}

void TCbCalcObjBase::SetObjectPropSeparator(const QString& Value)
{
    if (FObjectPropSeparator != Value)
        ConversionChanged();
    FObjectPropSeparator = Value;
    FObjPropSepLen = qint32(Value.size());
}

void TCbCalcObjBase::SetOnChkUserFunction(TChkUserFunctionEvent Value)
{
    ConversionChanged();
    FOnChkUserFunction = std::move(Value);
}

void TCbCalcObjBase::SetOnCalcUserFunction(TCalcUserFunctionEvent Value) { FOnCalcUserFunction = std::move(Value); }

void TCbCalcObjBase::SetProgramCacheEnabled(bool Value)
{
    FCacheEnabled = Value;
    ConversionChanged();
}

void TCbCalcObjBase::ConversionChanged()
{
    FProgramCache.clear();
    FProgramCacheChars = 0;
    // Name operands hold their path cut at the separator.
    Release(FOperands);
    FOperands = nullptr;
    FConversionStamp = ++ConversionStamps;
}

qint32 TCbCalcObjBase::EvalName(const QString&, bool, double&) { return 0; }

qint32 TCbCalcObjBase::ToPostfix(IScript*, const QString&, QString&, QStringList*) { return 0; }

qint32 TCbCalcObjBase::EvalNameRef(const TCalcNameRef& Ref, double& Value)
{
    return EvalName(QLatin1Char('[') + Ref.Name + QLatin1Char(']'), true, Value);
}

qint32 TCbCalcObjBase::Calc(IScript* Env, const QString& Expr, double& Res)
{
    FHasErrField = false;
    Res = 0;
    if (FNameValueList)
        FNameValueList->clear();
    // Held here: a nested evaluation may drop the cache while this one runs.
    const TCaCompiledExpr prog = Prepare(Env, Expr);
    return Run(Env, *prog.FCode, Res);
}

qint32 TCbCalcObjBase::Calc(IScript* Env, const QString& Expr, TCaCompiledExpr& Kept, double& Res)
{
    FHasErrField = false;
    Res = 0;
    if (FNameValueList)
        FNameValueList->clear();
    // Held here: a nested evaluation may change the text that Kept belongs to.
    TCaCompiledExpr prog;
    if (FCacheEnabled && Kept.FCode && Kept.FCode->Ops->Stamp == FConversionStamp) {
        TCalcCode& code = *Kept.FCode;
        if (SameTextData(code.Text, Expr)) {
            prog = Kept;
        } else if (code.Text == Expr) {
            code.Text = Expr;
            prog = Kept;
        }
    }
    if (!prog.FCode) {
        // A holder without a conversion yet (the same parameter of every component of a kind
        // after an open) takes the one its text has in the cache.
        prog = Kept.FCode ? Compile(Env, Expr, FCacheEnabled ? Expr : QString()) : Prepare(Env, Expr);
        if (FCacheEnabled)
            Kept = prog;
    }
    return Run(Env, *prog.FCode, Res);
}

qint32 TCbCalcObjBase::Run(IScript* Env, const TCalcCode& Code, double& Res)
{
    if (Code.Size == 0)
        return 0;
    FCalcEng = Env;
    const auto clear = qScopeGuard([this] { FCalcEng = nullptr; });
    return Evaluate(Code, Res);
}

TCaCompiledExpr TCbCalcObjBase::Prepare(IScript* Env, const QString& Expr)
{
    if (!FCacheEnabled)
        return Compile(Env, Expr, QString());
    const size_t hash = qHash(Expr, QHashSeed::globalSeed());
    // Looked up through a view of the characters: a copy of the text would count a reference.
    const auto it = FProgramCache.constFind(TCacheKey{QString::fromRawData(Expr.constData(), Expr.size()), hash});
    if (it != FProgramCache.constEnd())
        return it.value();
    // With its text, so that a holder of the same text keeps it (Calc with Kept).
    TCaCompiledExpr prog = Compile(Env, Expr, Expr);
    if (Expr.size() <= CacheMaxTextLen) {
        if (FProgramCache.size() >= CacheMaxEntries || FProgramCacheChars + Expr.size() > CacheMaxChars) {
            FProgramCache.clear();
            FProgramCacheChars = 0;
            // Room for a full cache at once: growing step by step rehashed it every time.
            FProgramCache.reserve(CacheMaxEntries);
        }
        FProgramCache.insert(TCacheKey{Expr, hash}, prog);
        FProgramCacheChars += Expr.size();
    }
    return prog;
}

TCaCompiledExpr TCbCalcObjBase::Compile(IScript* Env, const QString& Expr, const QString& KeptText)
{
    if (!FOperands || FOperands->Names.size() + FOperands->Funcs.size() >= OperandsMax) {
        Release(FOperands);
        FOperands = new TCalcOperands;
        FOperands->Stamp = FConversionStamp;
    }
    // Operands go to the set this program holds, whatever happens to FOperands meanwhile.
    TCalcOperands* const ops = Retain(FOperands);
    const auto release = qScopeGuard([ops] { Release(ops); });
    TCalcOperands* const outer = FConverting;
    FConverting = ops;
    const auto restore = qScopeGuard([&] { FConverting = outer; });
    TCalcProgram prog;
    Convert(Env, Expr, prog);
    return TCaCompiledExpr(TCalcCode::Make(ops, KeptText, prog));
}

const TCalcNameRef* TCbCalcObjBase::NameRef(QStringView Token)
{
    TCalcOperands& ops = *FConverting;
    const auto it = ops.NameIndex.find(Token);
    if (it != ops.NameIndex.end())
        return it->second;
    TCalcNameRef& ref = ops.Names.emplace_back();
    ref.Index = quint32(ops.NameAt.size());
    ops.NameAt.push_back(&ref);
    // Names are upper-cased the locale way (every letter, not only a-z): the environment
    // matches them so.
    const QString upper = Token.toString().toUpper();
    ref.Name = upper.mid(1, upper.indexOf(QLatin1Char(']')) - 1);
    ref.IsPI = ref.Name == QLatin1String("PI");
    QString rest = ref.Name;
    const QString& sep = FObjectPropSeparator;
    if (!sep.isEmpty()) {
        qsizetype p;
        while ((p = rest.indexOf(sep)) >= 0) {
            ref.Path.append(rest.left(p));
            rest.remove(0, p + sep.size());
        }
    }
    ref.Prop = rest;
    ops.NameIndex.emplace(Token.toString(), &ref);
    return &ref;
}

const TCalcFuncRef* TCbCalcObjBase::FuncRef(QStringView Name)
{
    TCalcOperands& ops = *FConverting;
    const auto it = ops.FuncIndex.find(Name);
    if (it != ops.FuncIndex.end())
        return it->second;
    TCalcFuncRef& ref = ops.Funcs.emplace_back();
    ref.Index = quint32(ops.FuncAt.size());
    ops.FuncAt.push_back(&ref);
    ref.CheckName = UpperCaseAscii(Name.toString());
    ref.CallName = ref.CheckName.mid(1);
    ops.FuncIndex.emplace(Name.toString(), &ref);
    return &ref;
}

void TCbCalcObjBase::Convert(IScript* Env, const QString& Expr, TCalcProgram& Prog)
{
    QString s = TrimView(CutAtEndMark(Expr)).toString();
    if (s.isEmpty())
        return;

    if (FAutoRemoveNotation) {
        QString kept;
        if (!RemoveNotes(s, kept)) {
            Prog.Fail();
            return;
        }
        s = Trim(kept);
    }
    const QString t = PrepareMinusAndRoot(s);

    QString postfix;
    if (ToPostfix(Env, t, postfix, nullptr) != 0) {
        Prog.Fail();
        return;
    }
    const QStringView text = TrimView(CutAtEndMark(postfix));

    // Read the postfix text back into steps; a malformed token ends the program with a step
    // that fails when the evaluation reaches it.
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !Prog.Ended()) {
        const QChar c = text[i];
        qsizetype next = -1;
        switch (c.unicode()) {
        case '<': {
            // Reading a number does not depend on the case of its letters.
            const qsizetype j = text.indexOf(QLatin1Char('>'), i + 1);
            if (j < 0)
                break;
            QStringView number = text.mid(i + 1, j - i - 1);
            const bool percent = number.endsWith(QLatin1Char('%'));
            if (percent)
                number.chop(1);
            double v = 0;
            if (TryStrToFloat(number, v)) {
                Prog.Number(percent ? v / 100 : v);
                next = j + 1;
            }
            break;
        }
        case '[': {
            const qsizetype j = text.indexOf(QLatin1Char(']'), i + 1);
            if (j < 0)
                break;
            Prog.Operand(coName, NameRef(text.mid(i, j - i + 1))->Index);
            next = j + 1;
            break;
        }
        case '_': {
            const qsizetype j = text.indexOf(QLatin1Char('_'), i + 1);
            if (j < 0)
                break;
            Prog.Operand(coFunc, FuncRef(text.mid(i, j - i))->Index);
            next = j + 1;
            break;
        }
        default:
            if (ArithOp(c) != coBad) {
                Prog.Op(ArithOp(c));
                next = i + 1;
            }
            break;
        }
        if (next < 0)
            Prog.Op(coBad);
        i = next;
    }
}

qint32 TCbCalcObjBase::Evaluate(const TCalcCode& Code, double& Res)
{
    const TCalcOperands& ops = *Code.Ops;
    TValueStack stack;
    const uchar* p = Code.Bytes();
    const uchar* const end = p + Code.Size;
    while (p < end) {
        const TCalcOp op = TCalcOp(*p++);
        switch (op) {
        case coInt: {
            const quint32 z = GetVarint(p);
            if (!stack.Push(double(qint32(z >> 1) ^ -qint32(z & 1))))
                return -1;
            break;
        }
        case coNumber: {
            double v;
            std::memcpy(&v, p, sizeof v);
            p += sizeof v;
            if (!stack.Push(v))
                return -1;
            break;
        }
        case coName: {
            double v = 0;
            const qint32 code = EvalNameRef(*ops.NameAt[GetVarint(p)], v);
            if (code != 0)
                return code;
            if (!stack.Push(v))
                return -1;
            break;
        }
        case coFunc: {
            const TCalcFuncRef& ref = *ops.FuncAt[GetVarint(p)];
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
        case coAdd:
        case coSub:
        case coMul:
        case coDiv:
        case coPow: {
            if (stack.Size() < 2)
                return -1;
            const double r = stack.Pop();
            const double l = stack.Pop();
            double v;
            switch (op) {
            case coAdd: v = l + r; break;
            case coSub: v = l - r; break;
            case coMul: v = l * r; break;
            case coDiv:
                if (r == 0)
                    return -2;
                v = l / r;
                break;
            default: v = CalcPower(l, r); break;
            }
            stack.Push(v);
            break;
        }
        case coBad:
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
    const QString name = UpperCaseAscii(FuncName);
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
    IScript* const outer = FCalcEng;
    const auto restore = qScopeGuard([this, outer] { FCalcEng = outer; });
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
const QString MsgNoFuncName = QStringLiteral("必须给出函数名");
const QString MsgUnknownSymbol = QStringLiteral("不可识别的符号");
const QString MsgBadInput = QStringLiteral("输入表达式不正确");
const QString MsgOperandCount = QStringLiteral("操作数数目不正确 ");

enum TLastKind : quint8 { lkStart, lkNumber, lkName, lkAddOp, lkMulOp, lkOpen, lkClose, lkComma, lkFunc };
enum TSignState : quint8 { ssExpect, ssSeen, ssPlus, ssMinus };
} // namespace

namespace {

// The postfix text as ToPostfix gives it.
class TPostfixText final : public TCalcPostfixSink {
public:
    QString Text;
    void Number(QStringView text, bool percent) override
    {
        Text.append(QLatin1Char('<')).append(text);
        if (percent)
            Text.append(QLatin1Char('%'));
        Text.append(QLatin1Char('>'));
    }
    void Name(QStringView token) override { Text.append(token); }
    const QString& FuncCheckName(QStringView source) override
    {
        FCheckName = UpperCaseAscii(source.toString());
        return FCheckName;
    }
    void Func(QStringView source) override { Text.append(source).append(QLatin1Char('_')); }

private:
    QString FCheckName;
    void Op(QChar op) override { Text.append(op); }
};

} // namespace

// The steps of a program, as reading the postfix text back would give them.
class TCalcObj::TProgramBuilder final : public TCalcPostfixSink {
public:
    TProgramBuilder(TCalcObj& calc, TCalcProgram& prog) : FProg(prog), FCalc(calc) {}

    void Number(QStringView text, bool percent) override
    {
        double v = 0;
        if (TryStrToFloat(text, v))
            FProg.Number(percent ? v / 100 : v);
        else
            FProg.Op(coBad);
    }
    void Name(QStringView token) override
    {
        if (!FProg.Ended())
            FProg.Operand(coName, FCalc.NameRef(token)->Index);
    }
    const QString& FuncCheckName(QStringView source) override
    {
        FFunc = FCalc.FuncRef(source);
        return FFunc->CheckName;
    }
    void Func(QStringView) override { FProg.Operand(coFunc, FFunc->Index); }
    void Op(QChar op) override { FProg.Op(ArithOp(op)); }

private:
    TCalcProgram& FProg;
    TCalcObj& FCalc;
    const TCalcFuncRef* FFunc = nullptr;
};

qint32 TCalcObj::ToPostfix(IScript*, const QString& Expr, QString& Postfix, QStringList* Names)
{
    Postfix.clear();
    const QStringView s = TrimView(CutAtEndMark(Expr));
    if (s.isEmpty())
        return 0;
    TPostfixText out;
    const QString* error = nullptr;
    if (ReadInfix(s, false, out, Names, error) != 0) {
        Postfix = QStringLiteral("错误：") + *error;
        return -1;
    }
    Postfix = std::move(out.Text);
    return 0;
}

void TCalcObj::Convert(IScript*, const QString& Expr, TCalcProgram& Prog)
{
    QStringView s = TrimView(CutAtEndMark(Expr));
    QString kept;
    if (FAutoRemoveNotation && (s.contains(QLatin1Char('{')) || s.contains(QLatin1Char('}')))) {
        if (!RemoveNotes(s, kept)) {
            Prog.Fail();
            return;
        }
        s = TrimView(kept);
    }
    if (s.isEmpty())
        return;
    TProgramBuilder out(*this, Prog);
    const QString* error = nullptr;
    if (ReadInfix(s, true, out, nullptr, error) != 0)
        Prog.Fail();
}

qint32 TCalcObj::ReadInfix(QStringView s, bool Prepared, TCalcPostfixSink& Out, QStringList* Names,
                           const QString*& Error)
{
    // A function's name is the run of letters and digits at Start; Root is "SQRT" for "√".
    struct TOperator {
        qint32 Class;
        qsizetype Start;
        qsizetype Len;
        bool Root;
    };
    constexpr char16_t OpChars[] = u"+-*/^(_#";
    QVarLengthArray<TOperator, 32> operators;
    operators.append({OpClass(QLatin1Char('#')), 0, 0, false});
    qint32 operands = 0;
    QVarLengthArray<char16_t, 64> buf;

    auto fail = [&](const QString& msg) {
        Error = &msg;
        return false;
    };
    auto pushOperand = [&]() {
        if (operands >= StackLimit)
            return fail(MsgStackOverflow);
        ++operands;
        return true;
    };
    auto reduce = [&]() {
        if (operands < 2)
            return fail(MsgTooFewOperands);
        const qint32 op = operators.back().Class;
        operators.removeLast();
        --operands;
        Out.Op(QChar(OpChars[op]));
        return true;
    };
    auto incoming = [&](const TOperator& op) {
        for (;;) {
            switch (FPrioarray[size_t(operators.back().Class)][size_t(op.Class)]) {
            case 1:
                if (qint32(operators.size()) >= StackLimit)
                    return fail(MsgStackOverflow);
                operators.append(op);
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
            const qint32 top = operators.back().Class;
            if (top == 5)
                return true;
            if (top == 6 || top == 7)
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
        if (Prepared && c == QLatin1Char('-') && (i == 0 || s[i - 1] == QLatin1Char('('))) {
            // Read as if "0" stood before it: the number starts the text or follows "(".
            Out.Number(u"0", false);
            if (!(ok = pushOperand()))
                break;
            last = lkNumber;
            sign = ssSeen;
        }
        if (c == QLatin1Char(' ')) {
            ++i;
        } else if (IsAsciiDigit(c)) {
            if (last == lkName || last == lkClose || last == lkFunc) {
                ok = fail(MsgIllegal);
                break;
            }
            buf.clear();
            if (sign == ssMinus)
                buf.append(u'-');
            int points = 0;
            qsizetype j = i;
            for (; j < n; ++j) {
                const QChar d = s[j];
                if (IsAsciiDigit(d)) {
                    buf.append(d.unicode());
                } else if (d == QLatin1Char('.')) {
                    if (++points > 1)
                        break;
                    buf.append(d.unicode());
                } else if (d != QLatin1Char(' ')) {
                    break;
                }
            }
            if (points > 1) {
                ok = fail(MsgManyPoints);
                break;
            }
            bool percent = false;
            if (j < n && s[j] == QLatin1Char('%')) {
                percent = true;
                ++j;
            }
            if (!(ok = pushOperand()))
                break;
            Out.Number(QStringView(buf.constData(), buf.size()), percent);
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
            // The check of EvalName accepts every token that ends in "]".
            const QStringView token = s.mid(i, j - i + 1);
            // Names are upper-cased the locale way when evaluated, so two spellings that
            // differ in the case of any letter are one name.
            if (Names) {
                const QString name = token.mid(1, token.size() - 2).toString();
                if (!Names->contains(name, Qt::CaseInsensitive))
                    Names->append(name);
            }
            if (!(ok = pushOperand()))
                break;
            if (Prepared && NeedsPreparing(token))
                Out.Name(PrepareMinusAndRoot(token));
            else
                Out.Name(token);
            last = lkName;
            sign = ssSeen;
            i = j + 1;
        } else if (c == QLatin1Char('_') || (Prepared && c == QChar(0x221A))) {
            if (last == lkNumber || last == lkName || last == lkClose || last == lkFunc || pending) {
                ok = fail(MsgIllegal);
                break;
            }
            const bool root = c != QLatin1Char('_');
            qsizetype j = i + 1;
            while (j < n && IsAsciiAlnum(s[j]))
                ++j;
            if (j == i + 1 && !root) {
                ok = fail(MsgNoFuncName);
                break;
            }
            ok = incoming({OpClass(QLatin1Char('_')), i + 1, j - i - 1, root});
            last = lkFunc;
            sign = ssSeen;
            i = j;
        } else if (c == QLatin1Char('(')) {
            if (last == lkNumber || last == lkName || last == lkClose || pending) {
                ok = fail(MsgIllegal);
                break;
            }
            ok = incoming({OpClass(c), 0, 0, false});
            last = lkOpen;
            sign = ssExpect;
            ++i;
        } else if (c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('^')) {
            if (last == lkStart || last == lkAddOp || last == lkMulOp || last == lkOpen || last == lkComma
                || last == lkFunc || pending) {
                ok = fail(MsgIllegal);
                break;
            }
            ok = incoming({OpClass(c), 0, 0, false});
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
                ok = incoming({OpClass(c), 0, 0, false});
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
            operators.removeLast();
            const TOperator top = operators.back();
            if (top.Class == 6) {
                const QStringView source = s.mid(top.Start - 1, top.Len + 1);
                QStringView name = source;
                if (top.Root) {
                    buf.clear();
                    buf.append(u"_SQRT", 5);
                    buf.append(source.utf16() + 1, source.size() - 1);
                    name = QStringView(buf.constData(), buf.size());
                }
                const qint32 cnt = GetFuncParamCount(Out.FuncCheckName(name));
                if (cnt < 0) {
                    ok = fail(MsgNoSuchFunc);
                    break;
                }
                if (operands < cnt) {
                    ok = fail(MsgTooFewOperands);
                    break;
                }
                Out.Func(source);
                operands -= cnt;
                operators.removeLast();
                if (!(ok = pushOperand()))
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
            if (operators.size() < 2 || operators[operators.size() - 2].Class != 6) {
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

    while (ok && operators.back().Class != 7) {
        const qint32 top = operators.back().Class;
        if (top == 5 || top == 6)
            ok = fail(MsgBadInput);
        else
            ok = reduce();
    }
    if (ok && operands != 1)
        ok = fail(MsgOperandCount);
    return ok ? 0 : -1;
}
