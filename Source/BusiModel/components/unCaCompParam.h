#pragma once
// One typed parameter of a component: its expression, value and result text, its calculation
// with scripts, its change messages and its element CP.
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include "BusiModel/expressions/unCaTextCalcObj.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include <QStringList>
#include <memory>

class TCaCompParamList;

class TCaCompParam : public TCaPersistentBaseItem,
                     public ICaTextScript,
                     public IScript,
                     public ICaCheckErr,
                     public ICaSummary,
                     public IMessage {
    Q_GADGET
    CA_CLASS(TCaCompParam, TCaPersistentBaseItem)
    Q_PROPERTY(QString ParamExpr READ GetParamExpr WRITE SetParamExpr)
    Q_PROPERTY(QString ParamSimExpr READ GetParamSimExpr)
    Q_PROPERTY(QString ParamMathExpr READ GetParamMathExpr)
    Q_PROPERTY(QString ParamChsExpr READ GetParamChsExpr WRITE SetParamChsExpr)
    Q_PROPERTY(double ParamValue READ GetParamValue WRITE SetParamValue)
    Q_PROPERTY(double ParamQuotaValue READ GetParamQuotaValue)
    Q_PROPERTY(double ExprValue READ GetExprValue)
    Q_PROPERTY(QString ParamResult READ GetParamResult WRITE SetParamResult)
    Q_PROPERTY(QString DefExpr READ GetDefExpr WRITE SetDefExpr)
    Q_PROPERTY(QString DefSimExpr READ GetDefSimExpr)
    Q_PROPERTY(QString CalcScript READ GetCalcScript WRITE SetCalcScript)
    Q_PROPERTY(bool IsSumItem READ GetIsSumItem WRITE SetIsSumItem)
    Q_PROPERTY(qint32 DispExprType READ GetDispExprTypeOrd WRITE SetDispExprTypeOrd)
    Q_PROPERTY(QString ChsParamType READ GetChsParamType WRITE SetChsParamType)
    Q_PROPERTY(QString ChsParamEditType READ GetChsParamEditType WRITE SetChsParamEditType)
    Q_PROPERTY(QString ChsParamInputType READ GetChsParamInputType WRITE SetChsParamInputType)
    Q_PROPERTY(qint32 ScriptResult READ GetScriptResult WRITE SetScriptResult)
    Q_PROPERTY(bool InCalc READ GetInCalc)
    Q_PROPERTY(QString ParamError READ ErrString)
    Q_PROPERTY(QString AdjTag READ GetAdjTag WRITE SetAdjTag)
    Q_PROPERTY(bool ISLock READ GetISLock WRITE SetISLock)
    Q_PROPERTY(QString Group READ GetGroup WRITE SetGroup)
    Q_PROPERTY(qint32 Digits READ GetDigits WRITE SetDigits)
    Q_PROPERTY(QString DigitizerCode READ GetDigitizerCode WRITE SetDigitizerCode)
    Q_PROPERTY(QString Notes READ GetNotes WRITE SetNotes)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(qint32 ParamType READ GetParamTypeOrd WRITE SetParamTypeOrd)
    Q_PROPERTY(qint32 ParamEditType READ GetParamEditTypeOrd WRITE SetParamEditTypeOrd)
    Q_PROPERTY(qint32 ParamInputType READ GetParamInputTypeOrd WRITE SetParamInputTypeOrd)
    Q_PROPERTY(QString DropDownItem READ GetDropDownItem WRITE SetDropDownItem)
    Q_PROPERTY(bool IsSumCharacter READ GetIsSumCharacter WRITE SetIsSumCharacter)
    Q_PROPERTY(bool CanChangeCode READ GetCanChangeCode)
    Q_PROPERTY(bool IsChecked READ GetIsChecked WRITE SetIsChecked)
    Q_PROPERTY(bool IsChanged READ GetIsChanged WRITE SetIsChanged)
    Q_PROPERTY(qint32 State READ GetStateOrd WRITE SetStateOrd)

public:
    TCaCompParam();
    ~TCaCompParam() override;

    // The shared display texts; the index of an entry is the ordinal it names.
    static const QStringList& ChsParamTypeList();
    static const QStringList& ChsParamEditTypeList();
    static const QStringList& ChsParamGroupList();
    static const QStringList& ChsParamInputTypeList();
    static const QStringList& ChsDigitizerTypeList();

    // --- Identity -------------------------------------------------------------------------
    // In a list a code the list has already raises "参数编号重复!" and changes nothing.
    void SetCode(const QString& Value) override;
    void SetOwner(TObject* AOwner) override { FOwner = AOwner; }
    // The list that holds the parameter (its owner); none outside a list.
    TCaCompParamList* GetParamList() const;
    // The component that owns the parameter's list; none when there is none.
    TObject* GetOwnerComponent() const;
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    // The counterpart in the destination project (a new parameter, which the caller owns, when
    // there is none yet); none when AddObj is given and is no parameter.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    void BeforeInsert(TObject*, int) override { }
    void AfterInsert(TObject* Sender, int Index) override;
    void BeforeDele(TObject* Sender) override;

    // --- Expression -----------------------------------------------------------------------
    // The text as the rest of the program sees it, and its setter.
    virtual QString GetParamExpr() const;
    // True when GetParamExpr gives the text of the parameter's own expression (a plain
    // parameter whose code does not ask the component).
    bool ShowsOwnExpr() const;
    virtual void SetParamExpr(const QString& Value);
    // The quiet setter: no checks, no routing.
    virtual void SetParamExprSilent(const QString& Value);
    QString GetRealParamExpr() const { return FParamExpr.GetExpr(); }
    void SetParamExprWithOutNotify(const QString& Value) { FParamExpr.SetExpr(Value); }
    // Without brackets.
    QString GetParamSimExpr() const;
    QString GetDefSimExpr() const;
    // The expression with every reference translated by the list.
    QString GetParamMathExpr();
    TCaExpr* GetParamExprObj() const { return &FParamExpr; }

    // --- Routing by code, display and math forms (unCaComponentParamExpr.cpp) -------------
    // Names of the parameters calculated before this one, and display operator signs.
    QString GetParamChsExpr();
    void SetParamChsExpr(const QString& Value);
    // "错误" after a failed calculation; the math form without "+[预留长度]".
    QString GetParamMathExprNoReservedLen();
    // The math form of "[预留长度]"; empty when the expression has none or it has no translation.
    QString GetReservedLenParamMathExpr();
    // The quantity expression of a drawn line with its length term written out and AMark (the
    // segment lengths) after it in braces.
    QString GetSpecExpr(const QString& AMark, double AFactor, double ARefLength);
    // The quantity parameter of a sub-component, copied from its template, or taken away.
    void AddSubCompQtyParam(TObject* ASubComp);
    void DeleteSubCompQtyParam(TObject* ASubComp);
    // The quantity lines of the project component follow a changed result parameter.
    void UpdateQtyStatSumCode();

    // --- Values ---------------------------------------------------------------------------
    double GetExprValue() const { return FParamExpr.GetValue(); }
    // Expression value plus adjust tag, rounded to the precision of "ParamValue".
    virtual double GetParamValue();
    virtual void SetParamValue(double Value);
    // Rounded to six decimals.
    double GetParamQuotaValue() const;
    double GetAdjTagValue() const;
    // "错误" after a failed calculation; else the value, the script's text or the expression
    // followed by the adjust tag.
    virtual QString GetParamResult();
    virtual void SetParamResult(const QString&) { }
    // The number TryStrToFloat reads from GetParamResult, without the text; false when it
    // reads none ("错误", a text that is no number).
    virtual bool GetParamResultValue(double& AValue);
    // The answer of the project's precision rules; for "ParamValue" the last answer on the
    // thread serves every parameter of the same class and units while the rules and the
    // project stay the same.
    int GetPrecesion(const QString& PropName) override;
    static const QString& ParamValuePropName();
    // The factor from the parameter's units into the project's length unit; 1 outside a project.
    double GetUnitConvertRate();

    // --- Kind and display -----------------------------------------------------------------
    TCaParamType GetParamType() const { return FParamType; }
    void SetParamType(TCaParamType Value);
    QString GetChsParamType() const;
    void SetChsParamType(const QString& Value);
    QString GetChsParamEditType() const;
    void SetChsParamEditType(const QString& Value);
    QString GetChsParamInputType() const;
    void SetChsParamInputType(const QString& Value);
    TCaParamEditType GetParamEditType() const { return FParamEditType; }
    void SetParamEditType(TCaParamEditType Value) { FParamEditType = Value; }
    TCaParamInputType GetParamInputType() const;
    void SetParamInputType(TCaParamInputType Value) { FParamInputType = Value; }
    TCaDispExprType GetDispExprType();
    void SetDispExprType(TCaDispExprType Value) { FDispExprType = Value; }
    QString GetGroup() const { return FGroup.Text(); }
    void SetGroup(const QString& Value);
    virtual QString GetUnits() const { return FUnits.Text(); }
    void SetUnits(const QString& Value);
    bool GetIsSumCharacter() const;
    void SetIsSumCharacter(bool Value);
    QString GetDropDownItem();
    void SetDropDownItem(const QString& Value) { SetRare(&TRareTexts::DropDownItem, Value); }
    bool GetCanChangeCode() const;
    // In the group "计算结果" or a summary characteristic.
    bool IsCompSummaryRelative() const;
    QString GetCalcScript() const { return Rare().CalcScript.join(QLatin1Char('\n')); }
    void SetCalcScript(const QString& Value);
    QString GetDefExpr() const { return FDefExpr; }
    void SetDefExpr(const QString& Value) { FDefExpr = Value; }
    QString GetAdjTag() const { return Rare().AdjTag; }
    void SetAdjTag(const QString& Value) { SetRare(&TRareTexts::AdjTag, Value); }
    bool GetISLock() const { return FISLock; }
    void SetISLock(bool Value) { FISLock = Value; }
    bool GetIsSumItem() const { return FIsSumItem; }
    void SetIsSumItem(bool Value) { FIsSumItem = Value; }
    qint32 GetDigits() const { return FDigits; }
    void SetDigits(qint32 Value) { FDigits = Value; }
    QString GetDigitizerCode() const { return FDigitizerCode.Text(); }
    void SetDigitizerCode(const QString& Value) { FDigitizerCode = Value; }
    QString GetNotes() const { return Rare().Notes; }
    void SetNotes(const QString& Value) { SetRare(&TRareTexts::Notes, Value); }
    bool GetIsChecked() const { return FIsChecked; }
    void SetIsChecked(bool Value) { FIsChecked = Value; }
    bool GetIsChanged() const { return FIsChanged; }
    void SetIsChanged(bool Value) { FIsChanged = Value; }
    TStateType GetState() const { return FState; }
    void SetState(TStateType Value) { FState = Value; }
    bool GetCanChange() const { return FCanChange; }
    qint32 GetScriptResult() const { return FScriptResult; }
    void SetScriptResult(qint32 Value) { FScriptResult = Value; }
    bool GetInCalc() const { return FInCalc; }
    // True while the parameter's own math expression is being built.
    bool GetInMathExpr() const { return FInMathExpr; }
    void SetCalced(bool Value) { FCalced = Value; }

    // --- Calculation lock -----------------------------------------------------------------
    qint32 GetRefCount() const { return FRefCount; }
    void SetRefCount(qint32 N) { FRefCount = N > 0 ? N : 0; }
    void DecreaseRefCount(qint32 N) { FRefCount = FRefCount - N > 0 ? FRefCount - N : 0; }

    // --- Calculation ----------------------------------------------------------------------
    bool Calced() const override { return FCalced; }
    int Calc() override;
    TCaCalcError ErrType() override { return FCaCalcErr; }
    QString ErrString() override { return CalcErrorText(FCaCalcErr); }
    QString ErrProp() override { return Rare().ErrProp; }
    // Evaluates any text in the environment of the parameter's list; -1 without a list.
    qint32 CalcExpr(const QString& AExpr, double& AValue);
    // A sibling's value (0) and expression ("0") by code.
    double GetPaVal(const QString& ACode);
    QString GetPaExpr(const QString& ACode);

    // --- Environment of the evaluators ------------------------------------------------------
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override;
    IScript* GetObjectByName(const QString& Name) override;
    bool GetTextByName(const QString& Name, QString& Text) override;
    ICaTextScript* GetTextScriptIntfByName(const QString& Name) override;

    // --- Messages -------------------------------------------------------------------------
    void Notify(TObject* Src, TMsgType Msg) override;
    void ParamCodeChangedNotify(TObject* Src, const QString& OldCode, const QString& NewCode, TMsgType Msg);
    void UpdateCompSummary(bool AGroupChanged);

    // --- Persistence ----------------------------------------------------------------------
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("CP"); }
    int ReadFromXMLNode(const QDomElement& Node) override;
    int SaveToFile(const QString&) { return 0; }
    int LoadFromFile(const QString&) { return -1; }

private:
    // Published enumerations travel as their ordinals.
    qint32 GetDispExprTypeOrd() { return GetDispExprType(); }
    void SetDispExprTypeOrd(qint32 V) { SetDispExprType(TCaDispExprType(V)); }
    qint32 GetParamTypeOrd() const { return FParamType; }
    void SetParamTypeOrd(qint32 V) { SetParamType(TCaParamType(V)); }
    qint32 GetParamEditTypeOrd() const { return FParamEditType; }
    void SetParamEditTypeOrd(qint32 V) { FParamEditType = TCaParamEditType(V); }
    qint32 GetParamInputTypeOrd() const { return GetParamInputType(); }
    void SetParamInputTypeOrd(qint32 V) { FParamInputType = TCaParamInputType(V); }
    qint32 GetStateOrd() const { return FState; }
    void SetStateOrd(qint32 V) { FState = TStateType(V); }
    // The sibling with the code (linear lookup); none outside a list.
    TCaCompParam* SiblingByCode(const QString& ACode) const;

    // Texts most parameters leave empty, held apart so that they cost one null pointer there.
    struct TRareTexts {
        QStringList CalcScript;
        QString AdjTag, Notes, ErrProp, DropDownItem;
    };
    const TRareTexts& Rare() const { return FRare.Get(); }
    template <class T> void SetRare(T TRareTexts::*AField, const T& AValue) { FRare.Set(AField, AValue); }
    ::TCaRareTexts<TRareTexts> FRare;

    // Held inline: a separate object cost a pointer and an allocation for each parameter.
    mutable TCaExpr FParamExpr;
    QString FDefExpr;
    // Parameters of one kind carry the same few of these across a project.
    TCaSharedText FUnits;
    TCaSharedText FDigitizerCode;
    TCaSharedText FGroup;
    qint32 FRefCount = 0;
    qint32 FScriptResult = 0;
    qint32 FDigits = 2;
    // The one-byte fields together, so that the object has no holes; the flags that are only
    // set by edits and reads share one byte (the object then fits a smaller allocation).
    bool FIsChecked : 1 = true;
    bool FIsChanged : 1 = false;
    bool FCanChange : 1 = true;
    bool FIsSumItem : 1 = false;
    bool FISLock : 1 = false;
    bool FIsSumCharacter : 1 = false;
    TStateType FState = stNone;
    bool FCalced = false;
    TCaDispExprType FDispExprType = deDefDisp;
    bool FInCalc = false;
    // Set while the math expression is built, so that a cycle of references shows a value.
    bool FInMathExpr = false;
    TCaCalcError FCaCalcErr = ceCorrect;
    TCaParamType FParamType = ptText;
    TCaParamEditType FParamEditType = etEditBox;
    TCaParamInputType FParamInputType = pitCommon;

    // The rounded number GetParamResult writes for a numeric parameter.
    double NumberResult();

public:
    // Asks for the parameter's own lines (class, code, flags, expression), which its list's
    // calculation reads first, a few components before that list is calculated.
    void PrefetchForCalc() const { PrefetchObject(static_cast<const TCaCompParam*>(this)); }
    // Then the texts those lines point to; read only after PrefetchForCalc had time to load.
    void PrefetchTextsForCalc() const
    {
        PrefetchText(FCode);
        PrefetchText(TExprText::Of(FParamExpr));
    }

private:
    // The expression's text without a copy: a copy writes the text's reference count, which is
    // the very load the prefetch is to spare.
    struct TExprText : TExpr {
        static const QString& Of(const TExpr& AExpr) { return AExpr.*(&TExprText::FExpr); }
    };
};

// A parameter's code, name, units, expression and type, handed out by a parameter list.
class TCaSimpleParam : public TObject {
    Q_GADGET
    CA_CLASS(TCaSimpleParam, TObject)
    Q_PROPERTY(QString Code MEMBER FCode)
    Q_PROPERTY(QString Name MEMBER FName)
    Q_PROPERTY(QString Units MEMBER FUnits)
    Q_PROPERTY(QString ParamExpr MEMBER FParamExpr)
    Q_PROPERTY(qint32 ParamType READ GetParamTypeOrd WRITE SetParamTypeOrd)

public:
    QString FCode;
    QString FName;
    QString FUnits;
    QString FParamExpr;
    TCaParamType FParamType = ptNone;

private:
    qint32 GetParamTypeOrd() const { return FParamType; }
    void SetParamTypeOrd(qint32 V) { FParamType = TCaParamType(V); }
};
