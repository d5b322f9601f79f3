#pragma once
// The rows of the bill report, the quota report and the bill-with-quota report: the bill and
// quota items of the project's bill/quota list that are printed, in budget-type projects copied
// into report rows grouped under "地下工程", "地上工程" and "其它工程".
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include <memory>

class TCaStatItem;

enum TDisplayType_QDDE : quint8 { dtListing = 0, dtQuota = 1, dtAll = 2 };

// One report row with the printable values of a bill or quota item; owns the rows under it.
class TCaQDDEItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaQDDEItem, TCaBaseItemList)
    Q_PROPERTY(QString DisplayName READ GetDisplayName)
    Q_PROPERTY(QString TotalQtyExpr READ GetTotalQtyExpr)
    Q_PROPERTY(double UnitCoef READ GetUnitCoef)
    Q_PROPERTY(QString Concrete READ GetConcrete WRITE SetConcrete)
    Q_PROPERTY(QString Spec READ GetSpec)
    Q_PROPERTY(double Qty READ GetQty)
    Q_PROPERTY(QString Notes READ GetNotes)
    Q_PROPERTY(QString Units READ GetUnits)
    Q_PROPERTY(QString PrjSpec READ GetPrjSpec)
    Q_PROPERTY(QString CalcExpr READ GetCalcExpr)
    Q_PROPERTY(QString DispCode READ GetDispCode WRITE SetDispCode)
    Q_PROPERTY(QString SpaceType READ GetSpaceType)
    Q_PROPERTY(QString ListingCharText READ GetListingCharText)
    Q_PROPERTY(QString SourceType READ GetSourceType)
    Q_PROPERTY(QString ItemIndex READ GetItemIndex WRITE SetItemIndex)

public:
    TCaQDDEItem() = default;

    // Copies the printable values of a bill or quota item (not the space type).
    void AssignFromStatItem(TCaStatItem* AItem);
    // A group row: the name as Name and DisplayName, SourceType "Root".
    void MakeGroup(const QString& AName);

    QString GetDisplayName() const { return FDisplayName; }
    QString GetTotalQtyExpr() const { return FTotalQtyExpr; }
    double GetUnitCoef() const { return FUnitCoef; }
    QString GetConcrete() const { return FConcrete; }
    void SetConcrete(const QString& Value) { FConcrete = Value; }
    QString GetSpec() const { return FSpec; }
    double GetQty() const { return FQty; }
    QString GetNotes() const { return FNotes; }
    QString GetUnits() const { return FUnits; }
    QString GetPrjSpec() const { return FPrjSpec; }
    QString GetCalcExpr() const { return FCalcExpr; }
    QString GetDispCode() const override { return FDispCode; }
    void SetDispCode(const QString& Value) override { FDispCode = Value; }
    QString GetSpaceType() const { return FSpaceType; }
    QString GetListingCharText() const { return FListingCharactorText; }
    QString GetSourceType() const { return FSourceType; }
    // The owner's number, "." and the stored position when the owner is a numbered row;
    // otherwise the stored position.
    QString GetItemIndex() const;
    void SetItemIndex(const QString& Value) { FItemIndex = Value; }
    TCaQDDEItem* GetRow(int AIndex) const { return static_cast<TCaQDDEItem*>(GetItem(AIndex)); }

private:
    QString FDisplayName;
    QString FTotalQtyExpr;
    double FUnitCoef = 1.0;
    QString FConcrete;
    QString FSpec;
    double FQty = 0;
    QString FNotes;
    QString FUnits;
    QString FPrjSpec;
    QString FCalcExpr;
    QString FDispCode;
    QString FSpaceType;
    QString FListingCharactorText;
    QString FSourceType;
    QString FItemIndex;
};

class TCaQDDEReportBaseView : public TCaPlCompDataView {
    CA_CLASS(TCaQDDEReportBaseView, TCaPlCompDataView)
public:
    TCaQDDEReportBaseView();
    ~TCaQDDEReportBaseView() override;

    // Stores the object; 0.
    int SetDataObject(TObject* ADataObject) override;
    // -1 and no rows unless the data object is a "TCaQDDEItemList"; otherwise the items
    // themselves (the plain bind) or, in a budget-type project, the report rows grouped by
    // space type (0).
    int DataViewBind() override;

    TDisplayType_QDDE GetDisplayType() const { return FDisplayType; }
    TCaQDDEItem* GetDataStruct() const { return FDataStruct.get(); }
    // Whether a bill item, quota item or report row is printed by this view; CanBind arrives
    // true.
    virtual void DoBeforeDataItemBind(TObject* ADataItem, bool& CanBind);

protected:
    TDisplayType_QDDE FDisplayType = dtAll;

private:
    void BuildReportTree(TObject* AList);
    // A row for the item under AParent, with rows for the children the filter accepts.
    void AddRow(TCaStatItem* AItem, TCaQDDEItem* AParent);
    void ListRows();

    TCaQDDEItem* UpGroundItem = nullptr;
    TCaQDDEItem* UnderGroundItem = nullptr;
    TCaQDDEItem* OtherGroundItem = nullptr;
    std::unique_ptr<TCaQDDEItem> FDataStruct;
};

// The bill-with-quota report.
class TCaQDDEReportView : public TCaQDDEReportBaseView {
    CA_CLASS(TCaQDDEReportView, TCaQDDEReportBaseView)
public:
    TCaQDDEReportView() { FDisplayType = dtAll; }
};

// The bill report.
class TCaQDReportView : public TCaQDDEReportBaseView {
    CA_CLASS(TCaQDReportView, TCaQDDEReportBaseView)
public:
    TCaQDReportView() { FDisplayType = dtListing; }
};

// The quota report.
class TCaDEReportView : public TCaQDDEReportBaseView {
    CA_CLASS(TCaDEReportView, TCaQDDEReportBaseView)
public:
    TCaDEReportView() { FDisplayType = dtQuota; }
};
