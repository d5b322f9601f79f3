#pragma once
// The arithmetic evaluator: an operator-precedence converter turns an infix text into a
// postfix text, and a stack machine evaluates it. Bracketed names are resolved through a
// name environment (IScript); functions come from a small built-in table and from two
// callbacks.
#include "BusiModel/foundation/unBaseItem.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// The name environment of an expression (components, parameter lists, section shapes, the
// project). Not reference-counted: the environment outlives the evaluation.
struct IScript : IInterfaceRef {
    // The value of a name; false when the name is unknown.
    virtual bool GetValueByName(const QString& Name, double& Value) = 0;
    // The environment of a named object (a parent component, a sub-component); nullptr when
    // there is none.
    virtual IScript* GetObjectByName(const QString& Name) = 0;
};

// Functions take at most this many arguments.
constexpr int CalcMaxFuncParams = 8;
using TCalcParamList = std::array<double, CalcMaxFuncParams>;

// FuncName arrives upper-cased with its leading "_". Set AHasFound and AParamCnt for a known
// name.
using TChkUserFunctionEvent =
    std::function<void(TObject* Sender, const QString& FuncName, qint32& AParamCnt, bool& AHasFound)>;
// FuncName arrives upper-cased without the leading "_". AParamList holds the arguments in
// source order (the rest is 0); AParamCnt is always 1. Set AHasCalc when evaluated, the value
// in ACalcRes and 0 or a negative error code in AResult.
using TCalcUserFunctionEvent =
    std::function<void(TObject* Sender, const QString& FuncName, TCalcParamList AParamList, qint32 AParamCnt,
                       double& ACalcRes, bool& AHasCalc, qint32& AResult)>;

struct TCalcProgram;
struct TCalcNameRef;
struct TCalcFuncRef;
struct TCalcOperands;
struct TCalcPostfixSink;
struct TCalcCode;

// The converted form of one text, kept by the object that holds the text, so that a text is
// converted once per edit rather than once per evaluation. It answers only for the text and
// the evaluator settings it was made with; anything else converts again. One pointer: the
// program is one block, shared by copies.
class TCaCompiledExpr {
public:
    TCaCompiledExpr() = default;
    TCaCompiledExpr(const TCaCompiledExpr& Other) noexcept;
    TCaCompiledExpr(TCaCompiledExpr&& Other) noexcept : FCode(Other.FCode) { Other.FCode = nullptr; }
    TCaCompiledExpr& operator=(TCaCompiledExpr Other) noexcept
    {
        std::swap(FCode, Other.FCode);
        return *this;
    }
    ~TCaCompiledExpr();
    // Drops the converted form (the owner calls it when its text changes, to free it early).
    void Clear();

private:
    friend class TCbCalcObjBase;
    explicit TCaCompiledExpr(TCalcCode* Code) noexcept : FCode(Code) {}
    TCalcCode* FCode = nullptr;
};

class TCbCalcObjBase : public TObject {
public:
    TCbCalcObjBase();
    ~TCbCalcObjBase() override;
    TCbCalcObjBase(const TCbCalcObjBase&) = delete;
    TCbCalcObjBase& operator=(const TCbCalcObjBase&) = delete;
    CA_CLASS(TCbCalcObjBase, TObject)

    // Evaluates Expr with names resolved through Env. 0 on success; -1 for a syntax or
    // structure error, -2 for a division by zero or a failing function, or the negative code
    // of a user function. Res is 0 whenever the code is not 0. A negative base raised to a
    // fractional power raises EInvalidOp.
    qint32 Calc(IScript* Env, const QString& Expr, double& Res);
    // The same, with the converted form kept in Kept instead of the evaluator's shared cache:
    // for objects that hold their text. Kept may serve any text on any evaluator; it converts
    // again whenever the text or the evaluator's settings differ from its last conversion.
    qint32 Calc(IScript* Env, const QString& Expr, TCaCompiledExpr& Kept, double& Res);

    // Resolves one bracketed name token ("[NAME]"); Eval false only checks it.
    virtual qint32 EvalName(const QString& Token, bool Eval, double& Value);
    // Converts an infix text into its postfix text; on failure returns -1 and Postfix holds
    // "错误：" and the message. Names (when given) receives every bracketed name once.
    virtual qint32 ToPostfix(IScript* Env, const QString& Expr, QString& Postfix, QStringList* Names);

    bool GetHasNameValueList() const { return FHasNameValueList; }
    void SetHasNameValueList(bool Value);
    // The names resolved by the last evaluation, one "NAME=value" line each; nullptr while
    // recording is off.
    QStringList* GetNameValueList() const { return FNameValueList.get(); }
    bool GetHasErrField() const { return FHasErrField; }
    bool GetAutoRemoveNotation() const { return FAutoRemoveNotation; }
    void SetAutoRemoveNotation(bool Value);
    const QString& GetObjectPropSeparator() const { return FObjectPropSeparator; }
    void SetObjectPropSeparator(const QString& Value);
    qint32 GetObjPropSepLen() const { return FObjPropSepLen; }
    const TChkUserFunctionEvent& GetOnChkUserFunction() const { return FOnChkUserFunction; }
    // The check callback must answer the same for the same name: converted texts are kept
    // until the callback or the configuration changes.
    void SetOnChkUserFunction(TChkUserFunctionEvent Value);
    const TCalcUserFunctionEvent& GetOnCalcUserFunction() const { return FOnCalcUserFunction; }
    void SetOnCalcUserFunction(TCalcUserFunctionEvent Value);

    // Operator classes of the priority table: "+" 0, "-" 1, "*" 2, "/" 3, "^" 4, "(" 5,
    // function 6, "#" 7. Entries: 0 reduce, 1 push, 2 error, 3 end.
    using TPrioArray = std::array<std::array<qint32, 8>, 8>;
    const TPrioArray& GetPrioArray() const { return FPrioarray; }

protected:
    // Argument count of a function (name upper-cased with its "_"), -1 when unknown.
    qint32 GetFuncParamCount(const QString& FuncName);
    // Resolves a name (without brackets) through the current environment and its object path.
    qint32 LookupName(const QString& Name, double& Value);
    // The same with the name already cut at the separators: Path holds the object names,
    // Prop the final name.
    qint32 LookupPath(const QString& Name, const QStringList& Path, const QString& Prop, double& Value);
    // Evaluates one name operand of a converted text; the default hands its token to EvalName.
    virtual qint32 EvalNameRef(const TCalcNameRef& Ref, double& Value);
    // Lets converted texts be kept and reused (only where EvalName in check mode and
    // ToPostfix depend on nothing but the text and the configuration).
    void SetProgramCacheEnabled(bool Value);
    // Turns a text into its program. The default converts through ToPostfix and reads the
    // postfix text back.
    virtual void Convert(IScript* Env, const QString& Expr, TCalcProgram& Prog);
    // The operand for a bracketed name token ("[name]", as it stands in the text) and for a
    // function name as written ("_Max"), in the operands of the program being converted:
    // only while Convert runs. Programs refer to them by their Index.
    const TCalcNameRef* NameRef(QStringView Token);
    const TCalcFuncRef* FuncRef(QStringView Name);

    IScript* FCalcEng = nullptr;
    TChkUserFunctionEvent FOnChkUserFunction;
    TCalcUserFunctionEvent FOnCalcUserFunction;
    bool FHasErrField = false;
    bool FHasNameValueList = false;
    std::unique_ptr<QStringList> FNameValueList;
    bool FAutoRemoveNotation = true;
    QString FObjectPropSeparator;
    qint32 FObjPropSepLen = 0;
    TPrioArray FPrioarray{};

private:
    TCaCompiledExpr Prepare(IScript* Env, const QString& Expr);
    // Converts Expr; the program remembers KeptText as the text it answers for.
    TCaCompiledExpr Compile(IScript* Env, const QString& Expr, const QString& KeptText);
    qint32 Run(IScript* Env, const TCalcCode& Code, double& Res);
    qint32 Evaluate(const TCalcCode& Code, double& Res);
    qint32 CallFunction(const QString& FuncName, const double* Args, qint32 ArgCnt, qint32 ParamCnt,
                        double& Value);
    // Everything a conversion depends on besides the text has changed: drops the kept
    // conversions and takes a new stamp, which tells every TCaCompiledExpr to convert again.
    void ConversionChanged();

    // A kept text with its hash, computed once per look-up and compared before the texts, so
    // that a look-up and the insertion after it hash the text once and a miss reads no text.
    struct TCacheKey {
        QString Text;
        size_t Hash;
        bool operator==(const TCacheKey& Other) const { return Hash == Other.Hash && Text == Other.Text; }
        friend size_t qHash(const TCacheKey& Key, size_t) { return Key.Hash; }
    };

    bool FCacheEnabled = false;
    quint64 FConversionStamp = 0;
    QHash<TCacheKey, TCaCompiledExpr> FProgramCache;
    qsizetype FProgramCacheChars = 0;
    // The operands new conversions use and add to (one reference held), and those of the
    // conversion running.
    TCalcOperands* FOperands = nullptr;
    TCalcOperands* FConverting = nullptr;
};

// The evaluator the program instantiates: adds the infix converter and name resolution.
class TCalcObj final : public TCbCalcObjBase {
public:
    TCalcObj();
    CA_CLASS(TCalcObj, TCbCalcObjBase)
    qint32 EvalName(const QString& Token, bool Eval, double& Value) override;
    qint32 ToPostfix(IScript* Env, const QString& Expr, QString& Postfix, QStringList* Names) override;

protected:
    qint32 EvalNameRef(const TCalcNameRef& Ref, double& Value) override;
    // Converts straight into the program, without the postfix text.
    void Convert(IScript* Env, const QString& Expr, TCalcProgram& Prog) override;

private:
    class TProgramBuilder;
    // The operator-precedence pass shared by ToPostfix and Convert. Prepared applies what
    // Convert does to a text before its conversion (a leading "-" subtracts from 0, "√" is
    // "_SQRT") as it reads. 0, or -1 with Error set.
    qint32 ReadInfix(QStringView Text, bool Prepared, TCalcPostfixSink& Out, QStringList* Names,
                     const QString*& Error);
};
