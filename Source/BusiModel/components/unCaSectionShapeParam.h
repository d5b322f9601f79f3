#pragma once
// The parameters of one section shape: its name, the values measured on its drawn shape, the
// modulus factors of the component's totals and copies of the component's characteristic
// parameters, in a list that orders them by their references and gives their names a value.
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include <QStringList>
#include <memory>
#include <vector>

class TCaSectionShapeParamList;

class TCaSectionShapeParam : public TCaPersistentBaseItem,
                             public IScript,
                             public ICaCheckErr,
                             public ICaSummary,
                             public IMessage {
    Q_GADGET
    CA_CLASS(TCaSectionShapeParam, TCaPersistentBaseItem)
    Q_PROPERTY(QString ParamExpr READ GetParamExpr WRITE SetParamExpr)
    Q_PROPERTY(QString ParamSimExpr READ GetParamSimExpr)
    Q_PROPERTY(QString ParamChsExpr READ GetParamChsExpr WRITE SetParamChsExpr)
    Q_PROPERTY(QString ParamMathExpr READ GetParamMathExpr)
    Q_PROPERTY(double ParamValue READ GetParamValue WRITE SetParamValue)
    Q_PROPERTY(QString ParamResult READ GetParamResult WRITE SetParamResult)
    Q_PROPERTY(QString DefExpr READ GetDefExpr WRITE SetDefExpr)
    Q_PROPERTY(QString DefSimExpr READ GetDefSimExpr)
    Q_PROPERTY(QString CalcScript READ GetCalcScript WRITE SetCalcScript)
    Q_PROPERTY(bool IsSumItem READ GetIsSumItem WRITE SetIsSumItem)
    Q_PROPERTY(qint32 DispExprType READ GetDispExprTypeOrd WRITE SetDispExprTypeOrd)
    Q_PROPERTY(qint32 ParamType READ GetParamTypeOrd WRITE SetParamTypeOrd)
    Q_PROPERTY(QString ChsParamType READ GetChsParamType WRITE SetChsParamType)
    Q_PROPERTY(qint32 ScriptResult READ GetScriptResult WRITE SetScriptResult)
    Q_PROPERTY(bool InCalc READ GetInCalc)
    Q_PROPERTY(QString ParamError READ ErrString)
    Q_PROPERTY(QString AdjTag READ GetAdjTag WRITE SetAdjTag)
    Q_PROPERTY(bool ISLock READ GetISLock WRITE SetISLock)
    Q_PROPERTY(QString Group READ GetGroup WRITE SetGroup)
    Q_PROPERTY(qint32 Digits READ GetDigits WRITE SetDigits)
    Q_PROPERTY(QString DigitizerCode READ GetDigitizerCode WRITE SetDigitizerCode)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)

public:
    TCaSectionShapeParam();
    ~TCaSectionShapeParam() override;

    // "无", "数值", "文本": the index is the parameter type.
    static const QStringList& ChsParamTypeList();
    static const QStringList& ChsDigitizerTypeList();

    // In a list a code the list has already fails with "参数编号重复!"; without an owner the
    // code stays.
    void SetCode(const QString& Value) override;
    void SetOwner(TObject* AOwner) override { FOwner = AOwner; }
    void BeforeInsert(TObject*, int) override { }
    void BeforeDele(TObject* Sender) override;
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    // The list that holds the parameter; none outside one.
    TCaSectionShapeParamList* GetParamList() const;
    // The section shape that owns the list; none outside one.
    TObject* GetOwnerComponent() const;

    // --- Expression, value, result ----------------------------------------------------------
    virtual QString GetParamExpr() const;
    virtual void SetParamExpr(const QString& Value);
    void SetParamExprWithOutNotify(const QString& Value) { FParamExpr.SetExpr(Value); }
    TCaExpr* GetParamExprObj() const { return &FParamExpr; }
    QString GetParamSimExpr() const { return RemoveBrackets(GetParamExpr()); }
    QString GetParamChsExpr() const;
    void SetParamChsExpr(const QString& Value);
    QString GetParamMathExpr();
    virtual double GetParamValue();
    virtual void SetParamValue(double Value);
    virtual QString GetParamResult();
    virtual void SetParamResult(const QString&) { }
    virtual QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    double GetAdjTagValue() const { return AdjTagValue(GetAdjTag()); }

    // --- Kind and display -------------------------------------------------------------------
    TCaParamType GetParamType() const { return FParamType; }
    void SetParamType(TCaParamType Value);
    QString GetChsParamType() const;
    void SetChsParamType(const QString& Value);
    QString GetDefExpr() const { return FDefExpr; }
    void SetDefExpr(const QString& Value) { FDefExpr = Value; }
    QString GetDefSimExpr() const { return RemoveBrackets(FDefExpr); }
    QString GetCalcScript() const { return FRare.Get().CalcScript.join(QLatin1Char('\n')); }
    void SetCalcScript(const QString& Value);
    bool GetIsSumItem() const { return FIsSumItem; }
    void SetIsSumItem(bool Value) { FIsSumItem = Value; }
    TCaDispExprType GetDispExprType() const { return FDispExprType; }
    void SetDispExprType(TCaDispExprType Value) { FDispExprType = Value; }
    QString GetAdjTag() const { return FRare.Get().AdjTag; }
    void SetAdjTag(const QString& Value) { FRare.Set(&TRare::AdjTag, Value); }
    bool GetISLock() const { return FISLock; }
    void SetISLock(bool Value) { FISLock = Value; }
    QString GetGroup() const { return FGroup; }
    void SetGroup(const QString& Value) { FGroup = Value; }
    qint32 GetDigits() const { return FDigits; }
    void SetDigits(qint32 Value) { FDigits = Value; }
    QString GetDigitizerCode() const { return FDigitizerCode; }
    void SetDigitizerCode(const QString& Value) { FDigitizerCode = Value; }
    qint32 GetScriptResult() const { return FScriptResult; }
    void SetScriptResult(qint32 Value) { FScriptResult = Value; }
    bool GetInCalc() const { return FInCalc; }

    // --- Calculation ------------------------------------------------------------------------
    bool Calced() const override { return FCalced; }
    void SetCalced(bool Value) { FCalced = Value; }
    int Calc() override;
    void SetRefCount(qint32 N) { FRefCount = N > 0 ? N : 0; }
    void DecreaseRefCount(qint32 N) { FRefCount = FRefCount - N > 0 ? FRefCount - N : 0; }
    TCaCalcError ErrType() override { return FCaCalcErr; }
    QString ErrString() override { return CalcErrorText(FCaCalcErr); }
    QString ErrProp() override { return FRare.Get().ErrProp; }
    // A sibling's value (0) and expression ("0") by code.
    double GetPaVal(const QString& ACode) const;
    QString GetPaExpr(const QString& ACode) const;
    // Evaluates any text in the list's environment; -1 without a list.
    qint32 CalcExpr(const QString& AExpr, double& AValue);

    // --- Environment and messages -----------------------------------------------------------
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override;
    IScript* GetObjectByName(const QString& Name) override;
    void Notify(TObject* Src, TMsgType Msg) override;

    // --- Storing --------------------------------------------------------------------------------
    // A section parameter is never written on its own: raises "方法未实现！".
    int WriteToStream(QIODevice* Stream) override;
    // The attributes that the adjust expressions write and the parameter list reads.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("CP"); }
    int SaveToFile(const QString&) { return 0; }
    int LoadFromFile(const QString&) { return -1; }

protected:
    // The section shape's published property of that name as text; empty without one.
    QString SectionPropText(const QString& AProp) const;
    // The project's length unit; empty without a project.
    QString PrjLengthUnit();
    // The common attributes in the order the adjust expressions write them after "ParamType".
    QString CommonAttributesText() const;

    struct TRare {
        QStringList CalcScript;
        QString AdjTag, ErrProp;
    };
    TCaRareTexts<TRare> FRare;
    // Held inline: a separate object cost a pointer and an allocation for each parameter.
    mutable TCaExpr FParamExpr;
    QString FDefExpr;
    QString FGroup;
    QString FUnits;
    QString FDigitizerCode;
    qint32 FRefCount = 0;
    qint32 FScriptResult = 0;
    qint32 FDigits = 2;
    bool FCalced = false;
    bool FIsSumItem = false;
    TCaDispExprType FDispExprType = deDefDisp;
    TCaParamType FParamType = ptText;
    bool FInCalc = false;
    TCaCalcError FCaCalcErr = ceCorrect;
    bool FISLock = false;

private:
    qint32 GetDispExprTypeOrd() const { return FDispExprType; }
    void SetDispExprTypeOrd(qint32 V) { FDispExprType = TCaDispExprType(V); }
    qint32 GetParamTypeOrd() const { return FParamType; }
    void SetParamTypeOrd(qint32 V) { SetParamType(TCaParamType(V)); }
    // The parameters before this one in the list's dependency order.
    std::vector<TCaSectionShapeParam*> EarlierInOrder() const;
};

// A section parameter whose numeric value is the section shape's published property named by
// its digitizer code, read at every use.
class TCaSectionShapeDigitizerParam : public TCaSectionShapeParam {
    Q_GADGET
    CA_CLASS(TCaSectionShapeDigitizerParam, TCaSectionShapeParam)
public:
    QString GetParamExpr() const override;
    void SetParamExpr(const QString& Value) override;
    double GetParamValue() override;
    void SetParamValue(double) override { }
    QString GetParamResult() override;
    QString GetUnits() const override;
};

class TCaSectionShapeParamList : public TCaPersistentBaseItem,
                                 public ICaExprTransHandler,
                                 public ICaSummary,
                                 public IMessage,
                                 public IScript,
                                 public IOwningList {
    Q_GADGET
    CA_CLASS(TCaSectionShapeParamList, TCaPersistentBaseItem)
public:
    TCaSectionShapeParamList();
    ~TCaSectionShapeParamList() override;

    void SetOwner(TObject* AOwner) override { FOwner = AOwner; }
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    // --- The list (the parameter's owner must be the list) ------------------------------------
    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for anything but a section parameter; raises for a foreign owner or a code or name
    // already used.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }
    TCaSectionShapeParam* GetParam(int index) const;

    int IndexOfCode(const QString& ACode) const;
    int IndexOfName(const QString& AName) const;
    int GetItemIndexByCode(const QString& ACode) const { return IndexOfCode(ACode); }
    TCaSectionShapeParam* GetItemByCode(const QString& ACode) const { return GetParam(IndexOfCode(ACode)); }
    void SetParamExpr(const QString& ACode, const QString& AExpr);
    // The result text of the parameter; empty when absent.
    QString GetParamExprByCode(const QString& ACode) const;
    QString GetParamUnitByCode(const QString& ACode) const;

    // --- Builders -------------------------------------------------------------------------------
    // Clears the list and builds the seven standard parameters.
    void InitSectionShapeParam();
    int AddParam(const QString& ACode, const QString& AName, const QString& ADefExpr, bool AIsLock,
                 const QString& AGroup, TCaParamType AParamType);
    int AddDigitizerParam(const QString& ACode, const QString& AGroup, TCaParamType AParamType,
                          const QString& ADigitizerCode);
    int AddModulusParam(const QString& ACode, const QString& AName, const QString& AGroup, TCaParamType AParamType);
    int AddCompCharacterParam(const QString& ACode, const QString& AUnits, const QString& AExpr,
                              TCaParamType AParamType);
    // After the last parameter of its group; at index 1 when no parameter has the group.
    void InsertByGroup(std::unique_ptr<TCaSectionShapeParam> AParam);
    void SetDigitizerUnits(const QString& ALengthUnits, const QString& AAreaUnits);
    QString GetUniqueParamCode(const QString& ACode) const;
    // Old group names to the current ones.
    void TransParamGroup();

    // --- Calculation, names, messages ---------------------------------------------------------
    // Every index after those it refers to.
    void GetSortIndexArray(std::vector<qint32>& AIndexes) const;
    bool Calced() const override { return FCalced; }
    void SetCalced(bool Value) { FCalced = Value; }
    int Calc() override;
    bool GetInCalc() const { return fInCalc; }
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override;
    IScript* GetObjectByName(const QString& Name) override;
    QString GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool AExpandAllExpr,
                          TObject* Sender) override;
    void Notify(TObject* Src, TMsgType Msg) override;
    // The section shape that owns the list; none otherwise.
    TObject* GetOwnerComponent() const;
    TObject* GetCaCompQtyStatList() const { return nullptr; }

    // --- Storing (read only) --------------------------------------------------------------------
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("ParamList"); }
    int SaveToFile(const QString&) { return -1; }
    int LoadFromFile(const QString&) { return -1; }

private:
    // The checks of Add and Insert; false for an object that is no section parameter.
    TCaSectionShapeParam* CheckedParam(TObject* AObj) const;
    void CheckCodeFree(const QString& ACode) const;
    void CheckNameFree(const QString& AName) const;
    void Place(int index, TCaSectionShapeParam* AParam);
    std::unique_ptr<TCaSectionShapeParam> Take(int index);
    template <class TParam> std::unique_ptr<TParam> NewParam(const QString& ACode, const QString& AGroup,
                                                             TCaParamType AParamType);

    bool FCalced = false;
    bool fInCalc = false;
    std::vector<std::unique_ptr<TCaSectionShapeParam>> FItems;
};
