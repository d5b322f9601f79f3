#pragma once
// The evaluators the whole program shares, and the expression objects that model items hold:
// a text with its last value and a flag that the value is current. Used by one thread at a
// time (the main thread).
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/expressions/unCalcObj.h"
#include <memory>

// The main evaluator: exists for the whole run. Start-up sets its ObjectPropSeparator to
// "!", the main window installs the user functions.
TCalcObj* GlobalCalcObj();

// The recording evaluator (HasNameValueList on, separator "."): created by the application
// start-up and freed at shut-down; empty outside that time.
extern std::unique_ptr<TCalcObj> BusiCalcObj;

// How many times the text of any expression (TExpr) has changed in this run: a holder that
// finds the same count as before knows that no text changed in between.
quint64 ExprTextChangeCount();

// The kind of change of a point list.
enum TOperator : quint8 { optAdd, optDel };

// The result of a calculated item.
enum TCaCalcError : quint8 { ceCorrect, ceCantCalced, ceNAN, ceScriptCantRun, ceScriptError };

// "正确", "无法计算", "除数为零", "脚本无法编译", "脚本运行错误"; "" for any other value.
QString CalcErrorText(TCaCalcError error);

// Implemented by calculated items (parameters, section parameters, quantity lines, summary
// items).
struct ICaCheckErr : IInterfaceRef {
    virtual TCaCalcError ErrType() = 0;
    virtual QString ErrString() = 0;
    // The property that failed ("CalcExpr"); empty when none.
    virtual QString ErrProp() = 0;
};

// Runs a calculation script with Sender as the script's object; 0 when it ran.
struct ICaScriptExe {
    virtual ~ICaScriptExe() = default;
    virtual qint32 ScriptExecute(TObject* Sender, const QString& vScript) = 0;
};

class TExpr : public TObject {
    Q_GADGET
    CA_CLASS(TExpr, TObject)
    Q_PROPERTY(QString Expr READ GetExpr WRITE SetExpr)
    Q_PROPERTY(double Value READ GetValue WRITE SetValue)
    Q_PROPERTY(bool Calced READ GetCalced WRITE SetCalced)

public:
    TExpr() = default;
    TExpr(const TExpr&) = delete;
    TExpr& operator=(const TExpr&) = delete;

    virtual double GetValue() const { return FValue; }
    virtual void SetValue(double Value) { FValue = Value; }
    virtual QString GetExpr() const { return FExpr; }
    // A different text is stored and clears Calced; an equal text changes nothing.
    virtual void SetExpr(const QString& Value);
    virtual bool GetCalced() const { return FCalced; }
    virtual void SetCalced(bool Value) { FCalced = Value; }
    // Copies text, value and Calced; nothing for no source.
    virtual void Assign(const TExpr* Src);
    // Evaluates the text with the main evaluator and env as the name environment and returns
    // the evaluator's code. On 0 the value is the result and Calced is set (also when names
    // were unknown); otherwise the value is 0 and Calced stays as it was.
    virtual qint32 Calc(IScript* env);
    // The converted text, for expressions of an equal text to share (an evaluation converts
    // again whatever does not answer for its text).
    const TCaCompiledExpr& GetCompiled() const { return FCompiled; }
    void ShareCompiled(const TCaCompiledExpr& Value) { FCompiled = Value; }

protected:
    QString FExpr;
    double FValue = 0;
    // The converted text: a recalculation converts each text once per edit.
    TCaCompiledExpr FCompiled;
    bool FCalced = false;
    // TCaExpr's flag, kept beside FCalced: parameters hold their expression inline, and the
    // padding it would take after the second base costs every parameter eight bytes.
    bool FHasNameValueList = false;
};

// The expression stored in project files, as the element
// <EXPR  EX="text" VL="value" CA="T"></EXPR>. The owner frees it.
class TCaExpr : public TExpr, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaExpr, TExpr)
    Q_PROPERTY(bool HasNameValueList READ GetHasNameValueList WRITE SetHasNameValueList)
    Q_PROPERTY(bool HasErrField READ GetHasErrField)

public:
    // Numbers written ".5" are stored "0.5", anywhere in the text.
    void SetExpr(const QString& Value) override;
    // Evaluates with the recording evaluator when HasNameValueList is on, else with the main
    // one. On 0 the value is the result, and Calced tells whether every name was known;
    // otherwise the value is 0 and Calced stays as it was. With recording asked for while
    // the recording evaluator does not exist, nothing is evaluated and the code is -1.
    qint32 Calc(IScript* env) override;

    bool GetHasNameValueList() const { return FHasNameValueList; }
    void SetHasNameValueList(bool Value) { FHasNameValueList = Value; }
    // The unknown-name flag of the evaluator that Calc uses.
    bool GetHasErrField() const;
    // The text with the values of its names filled in from the recording evaluator's last
    // evaluation (negative and unreadable values in parentheses); without recording the value.
    QString GetCalcExpr() const;

    int WriteToStream(QIODevice* Stream) override;
    // The element WriteToStream writes, appended to a writer's buffer.
    void AppendXML(QString& out) const;
    // Reads EX, VL and CA on SelfAttrMarker; a missing one raises EXMLError.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // Asks to be popped at the end of any element that owners store expressions under.
    int EndElement(const QString& Name, int& PopAction) override;
    // Not supported.
    int SaveToFile(const QString&) { return -1; }
    int LoadFromFile(const QString&) { return -1; }

private:
    TCalcObj* CalcObj() const;
};
