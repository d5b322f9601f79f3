#pragma once
// Quantity lines: one sum of a summary, times a coefficient and divided by the unit
// coefficient of the bound bill or quota item, registered with that item under the line's ID
// path ("QS"); and the first-layer lines of a summary or a component ("QSL").
#include "BusiModel/bills/unCaStatItem.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <memory>

class TCaCompParamList;
class TCaCompSummary;
class TCaComponent;
class TCaExprTransMakerEx;
class TCaItemCreator;
class TCaHashTableString;
class TCaListing;
class TCaUnitExchanger;

class TCaCompQtyStat : public TCaBaseItemList,
                       public ICaCompQtyStat,
                       public ICaStatQtyLine,
                       public ICaSummary,
                       public IMessage,
                       public ICaCheckErr,
                       public ICreatorSupport {
    Q_GADGET
    CA_CLASS(TCaCompQtyStat, TCaBaseItemList)
    Q_PROPERTY(QString SumCode READ GetSumCode WRITE SetSumCode)
    Q_PROPERTY(QString QtyExpr READ GetQtyExprText WRITE SetQtyExpr)
    Q_PROPERTY(QString CalcScript READ GetCalcScript WRITE SetCalcScript)
    Q_PROPERTY(QString AdjCoefExpr READ GetAdjCoefExpr WRITE SetAdjCoefExpr)
    Q_PROPERTY(QString Notes READ GetNotes WRITE SetNotes)
    Q_PROPERTY(QString DisPlayQty READ GetDisPlayQty)
    Q_PROPERTY(QString QtyExprWithCoef READ GetQtyExprWithCoef)
    Q_PROPERTY(double QtyAllFloor READ GetQtyAllFloor)
    Q_PROPERTY(QString QtyExprAllFloor READ GetQtyExprAllFloor)
    Q_PROPERTY(QString MathExprAllFloor READ GetMathExprAllFloor)
    Q_PROPERTY(QString ChsExprAllFloor READ GetChsExprAllFloor)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(double Qty READ GetQty WRITE SetQty)
    Q_PROPERTY(QString MathExpr READ GetMathExpr)
    Q_PROPERTY(QString ChsExpr READ GetChsExpr)
    Q_PROPERTY(QString DisPlayMathExpr READ GetDisPlayMathExpr)
    Q_PROPERTY(QString QtyExprWithCoefErr READ GetQtyExprWithCoefErr)
    Q_PROPERTY(qint32 ScriptResult READ GetScriptResult WRITE SetScriptResult)
    Q_PROPERTY(bool MultiFloorNum READ GetMultiFloorNum)
    Q_PROPERTY(int FloorNum READ GetFloorNum)
    Q_PROPERTY(QString Floor READ GetFloor WRITE SetFloor)
    Q_PROPERTY(double AdjCoef READ GetAdjCoef)
    Q_PROPERTY(bool NotesModify READ GetNotesModify WRITE SetNotesModify)
    Q_PROPERTY(double UnitCoef READ GetUnitCoef WRITE SetUnitCoef)
    Q_PROPERTY(QString DisplayName READ GetDisplayName)
    Q_PROPERTY(bool DisplaySumName READ GetDisplaySumName WRITE SetDisplaySumName)
    Q_PROPERTY(QString Concrete READ GetConcrete WRITE SetConcrete)
    Q_PROPERTY(QString AdjustInfo READ GetAdjustInfo WRITE SetAdjustInfo)
    Q_PROPERTY(QString MainEquipInfo READ GetMainEquipInfo WRITE SetMainEquipInfo)
public:
    TCaCompQtyStat();
    ~TCaCompQtyStat() override;

    // --- Owners ------------------------------------------------------------------------------------
    // A quota's cited summary first, else the first summary among the owners.
    TCaCompSummary* OwnerCompSummary();
    TObject* GetOwnerCompSummary() override;
    TCaComponent* GetOwnerComponent() const;
    bool IsFirstLayerStat() const;
    TCaCompQtyStat* GetFirstLayerStat();
    TCaListing* GetCaListing() const;
    TCaCompQtyStat* GetSubStat(int index) const { return Supports<TCaCompQtyStat>(GetItem(index)); }
    // The owning component's parameters; none for the lines of a summary.
    TCaCompParamList* GetParamList() const;
    // The IDs from the project down to the line, joined by ".".
    QString ChangeIDPathSeparator() const;

    // --- Operations a calculation script calls by name -----------------------------------------------
    double GetPaVal(const QString& AParamCode) const;
    QString GetPaExpr(const QString& AParamCode) const;
    // The evaluator's code, or -1 without a parameter list.
    qint32 CalcExpr(const QString& AExprStr, double& AExprVal) const;

    // --- Sum code and expressions ----------------------------------------------------------------------
    // "工程量" for a quota line whose summary has no unit for the stored code.
    QString GetSumCode() const override;
    QString GetStoredSumCode() const { return FSumCode; }
    void SetSumCode(const QString& Value);
    QString GetParSumCode() const;
    void AssignCompSummary(TCaCompSummary* ASummary);
    void ReSetSumCode();
    // The quantity becomes 1, then the code is set when given.
    void AssignSumCode(const QString& ACode) override;
    // The parameter's expression, calculation script and name (as the sum code) become the
    // line's; the owners are told.
    void AssignCeParam(TObject* ACaCompParam);
    QString GetQtyExpr() const override { return GetQtyExprText(); }
    QString GetQtyExpr() override { return GetQtyExprText(); }
    QString GetQtyExprText() const;
    // A different text clears the stored sum code and tells the owner.
    void SetQtyExpr(const QString& Value);
    void SetQtyExprWithoutNotify(const QString& Value);
    void ScriptSetQtyExpr(const QString& Value);
    QString GetCalcScript() const { return FCalcScript.join(QLatin1Char('\n')); }
    void SetCalcScript(const QString& Value);
    QString GetAdjCoefExpr() const;
    void SetAdjCoefExpr(const QString& Value);
    double GetAdjCoef() const;
    QString GetNotes() const { return FNotes; }
    void SetNotes(const QString& Value);
    bool GetNotesModify() const { return FNotesModify; }
    void SetNotesModify(bool Value) { FNotesModify = Value; }
    void SetSysNotes(const QString& ANotes);
    // The notes centred in a column as wide as AText.
    QString GetOffSetNotes(const QString& AText) const;
    QString GetQtyExprWithCoef();
    QString GetQtyExprWithCoefErr() override;
    QString GetDisPlayMathExpr();
    QString GetChsExpr();
    // One floor only, so the all-floor forms are the plain ones.
    double GetQtyAllFloor() { return GetQty(); }
    QString GetQtyExprAllFloor() { return GetQtyExprWithCoef(); }
    QString GetMathExprAllFloor() { return GetQtyExprWithCoef(); }
    QString GetChsExprAllFloor() { return GetChsExpr(); }
    QString GetMathExpr() { return GetQtyExprWithCoef(); }
    // A line counts one floor.
    bool GetMultiFloorNum() const { return false; }
    int GetFloorNum() const { return 1; }
    QString GetFloor() const { return QString(); }
    void SetFloor(const QString&) { }
    TCaExpr* GetQtyExprObj() const { return FQtyExpr.get(); }

    // --- Quantities --------------------------------------------------------------------------------------
    // RoundFloat(S × c ÷ u, 6 decimals) of the summary's sum S.
    double GetQty() override;
    void SetQty(double Value);
    QString GetDisPlayQty();
    double GetQtyBySpec(const QString& ASpec) override;
    bool IsExistSpec(const QString& ASpec) override;
    QString GetPrjSpec() override;

    // --- The bound item -----------------------------------------------------------------------------------
    TObject* GetStatItem() const override { return FStatItem; }
    // Unregisters from the old item and registers the line's quantity with the new one.
    void SetStatItem(TObject* AItem) override;
    void LinkStatItem(TObject* AItem) override;
    QString GetStatID() override { return FStatID; }
    QString GetUnits() const;
    void SetUnits(const QString& Value);
    double GetUnitCoef() const;
    void SetUnitCoef(double Value);
    void UnitsChange(const QString& AUnits) override;
    int SubLineCount() override { return Count(); }
    TObject* GetSubLine(int AIndex) override { return GetItem(AIndex); }
    QString GetDisplayName() const;
    QString GetCode() const override;
    void SetCode(const QString&) override { }
    QString GetDispCode() const override;
    QString GetName() const override;
    void SetName(const QString& Value) override;
    bool GetDisplaySumName() const { return FDisplaySumName; }
    void SetDisplaySumName(bool Value) { FDisplaySumName = Value; }
    void DeepSetStatItemForCopy(TObject* AItem);
    QString GetConcrete() const;
    // Linked to an item with the has-concrete flag; the same for the line or a line below it.
    bool IsConcreteQtyStatItem() const;
    bool ContainConcreteQtyStatItem() const;
    void SetConcrete(const QString&) { }
    // Those of a bound quota item; empty and ignored for other lines.
    QString GetAdjustInfo() const;
    void SetAdjustInfo(const QString& Value);
    QString GetMainEquipInfo() const;
    void SetMainEquipInfo(const QString& Value);

    // --- Item creator ---------------------------------------------------------------------------------
    TObject* GetCreatorInstance() override;
    IItemCreator* GetCreator() override;
    // Always raises "不支持设置Creator".
    [[noreturn]] void SetCreator(IItemCreator* AItemCreator) override;
    TCaExprTransMakerEx* GetExprTransMaker() const { return FExprTransMaker.get(); }

    // --- Sub-lines ----------------------------------------------------------------------------------------
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Clear() override;
    void GetAllQtyStatItems(QList<TObject*>& AList) override;
    void GenSubStatQty() override { }
    // Fills a bill/quota view list with this line and a view list per sub-line.
    void GenQDEList(TObject* AViewList);
    void RemoveQuoStatQty();

    // --- Calculation ---------------------------------------------------------------------------------------
    int Calc() override;
    bool Calced() const override { return FCalced; }
    void Notify(TObject* Src, TMsgType Msg) override;
    TCaCalcError ErrType() override { return FCaCalcErr; }
    QString ErrString() override;
    QString ErrProp() override { return FErrProp; }
    TObject* GetObject() override { return this; }
    qint32 GetScriptResult() const { return FScriptResult; }
    void SetScriptResult(qint32 Value) { FScriptResult = Value; }

    // --- Caches ------------------------------------------------------------------------------------------
    // Also the caches of the lines registered with the same item.
    void ClearHashString();
    void NotifyClearHashString();
    void ClearQtyStatHashString();

    void BeforeDele(TObject* Sender) override;
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    // <QS ID CA CD NM SC NT NTM SID CS ET EP ACOEF><EXPR/><QS/>...</QS>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("QS"); }
    [[nodiscard]] int SaveToFile(const QString&) { return -1; }
    [[nodiscard]] int LoadFromFile(const QString&) { return -1; }

    // The unit table the lines convert with; by default the one of "SysData.stb", read once.
    static void SetUnitExchanger(const TCaUnitExchanger* AExchanger);

private:
    double Coefficient(double ASum);
    QString WrapWithCoef(const QString& AExpr);
    bool SumItemMissing();
    QString StatKey() const;
    void SendUp();
    bool IsQuotaLine() const;

    bool FDisplaySumName = false;
    std::unique_ptr<TCaHashTableString> FHashString;
    QString FStatID;
    bool FCalced = false;
    QString FUnits;
    QStringList FCalcScript;
    std::unique_ptr<TCaExpr> FQtyExpr;
    QString FSumCode;
    QString FNotes;
    bool FNotesModify = false;
    TCaStatItem* FStatItem = nullptr;
    qint32 FScriptResult = 0;
    TCaCalcError FCaCalcErr = ceCorrect;
    QString FErrProp;
    std::unique_ptr<TCaExpr> FAdjCoefExpr;
    std::unique_ptr<TCaItemCreator> FItemCreator;
    std::unique_ptr<TCaExprTransMakerEx> FExprTransMaker;
    bool FElementRead = false;
};

class TCaCompQtyStatList : public TCaBaseItemList, public ICaCompQtyStatList, public ICaSummary, public IMessage {
    Q_GADGET
    CA_CLASS(TCaCompQtyStatList, TCaBaseItemList)
public:
    TCaCompQtyStat* GetStat(int index) const { return Supports<TCaCompQtyStat>(GetItem(index)); }
    TCaCompSummary* GetOwnerCompSummary() const;
    TCaComponent* GetOwnerComponent() const;
    int IndexOfSameListNo(const QString& ACode) const override;
    TObject* GetStatItemByIndex(int AIndex) const;
    bool ContainConcreteQtyStatItem() const;
    // A line for the bill item with a sub-line per quota; none when the bill item has a line.
    TCaCompQtyStat* CreateNewCompQtyStatByListing(TObject* AListing);
    // Relinks the lines and their sub-lines to the project's items by their statistic IDs.
    void ResetStatItem();

    // Only under a summary; every line is calculated even when one raises, and the list is
    // marked calculated only when none did (-1 otherwise).
    int Calc() override;
    bool Calced() const override { return FCalced; }
    void Notify(TObject* Src, TMsgType Msg) override;
    void NotifyClearHashString();
    // The bill and quota items of every line and sub-line.
    void GenQDEList(QList<TObject*>& AList);
    // A view list per line, added to AViewList.
    void GenQDEViewList(TObject* AViewList);

    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Clear() override;
    // Copies the lines without the deletion and insertion hooks.
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    void BeforeDele(TObject* Sender) override;

    // <QSL ID CA><QS/>...</QSL>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("QSL"); }

private:
    bool FCalced = false;
};
