#pragma once
// The two variants of the subtotal tree: the combined view, which groups components by
// component set and shows a combined component (one whose template has sub-components) as one
// node per name, speciality and summary with a child per sub-component; and the view that
// lists, under every component node, one child per calculation result.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"

class TCaBaseComponent;
class TCaComponentSet;

// A node of the combined view: it covers the components of its component set that it
// accepts, and further components it met on the way (OtherObjects, not owned).
class TCaSubTotalViewItemEx : public TCaSubTotalViewItem {
    Q_GADGET
    CA_CLASS(TCaSubTotalViewItemEx, TCaSubTotalViewItem)
    Q_PROPERTY(QString WiringType READ GetWiringType WRITE SetWiringType)
    Q_PROPERTY(QString CompSumIDPath READ GetCompSumIDPath WRITE SetCompSumIDPath)
    Q_PROPERTY(QString VertChannelsType READ GetVertChannelsType WRITE SetVertChannelsType)
    Q_PROPERTY(QString OverHeight READ GetOverHeight WRITE SetOverHeight)
    Q_PROPERTY(QString LayType READ GetLayType WRITE SetLayType)
    Q_PROPERTY(bool CalcByCompDirect READ GetCalcByCompDirect WRITE SetCalcByCompDirect)

public:
    TCaSubTotalViewItemEx();
    ~TCaSubTotalViewItemEx() override;

    QString GetCalcExpr() override;
    QString GetUnits() override;
    QString GetTotalQty() override;
    QString GetFloorNum() override;
    bool IsMemberComp(TObject* AComp) override;
    // The summary line at CompSumIDPath in the view's project; none without.
    TCaCompSummary* GetCompSum() const override;
    bool HasComponent(TObject* AComp) override;
    bool HasChildComponentByFilter(TFilterCondList* AFilterList) override;
    TObject* GetFirstComponent() override;

    TCaComponentSet* GetComponentSet() const { return FComponentSet; }
    void SetComponentSet(TCaComponentSet* Value) { FComponentSet = Value; }
    const std::vector<TObject*>& GetOtherObjects() const { return FAnthoerObj; }
    // Adds the component once.
    void AddOtherObject(TObject* AComp);
    TCaCompDirection GetCompDirect() const { return FCompDirect; }
    void SetCompDirect(TCaCompDirection Value) { FCompDirect = Value; }
    bool GetCalcByCompDirect() const { return FCalcByCompDirect; }
    void SetCalcByCompDirect(bool Value) { FCalcByCompDirect = Value; }
    QString GetWiringType() const { return FWiringType; }
    void SetWiringType(const QString& Value) { FWiringType = Value; }
    QString GetCompSumIDPath() const { return FCompSumIDPath; }
    void SetCompSumIDPath(const QString& Value) { FCompSumIDPath = Value; }
    QString GetVertChannelsType() const { return FVertChannelsType; }
    void SetVertChannelsType(const QString& Value) { FVertChannelsType = Value; }
    QString GetOverHeight() const { return FOverHeight; }
    void SetOverHeight(const QString& Value) { FOverHeight = Value; }
    QString GetLayType() const { return FLayType; }
    void SetLayType(const QString& Value) { FLayType = Value; }

private:
    // The components a total or a calculation text is made of, handed to AVisit in order.
    void WalkContributions(bool AForExpr, const std::function<void(TCaComponent*)>& AVisit);
    void NestedPart(TCaComponent* AComp, bool AForExpr, const std::function<void(TCaComponent*)>& AVisit);
    // The skip rules of the two passes.
    bool Skipped(TCaComponent* AComp, bool AFirstPass);
    const std::vector<TObject*>& SecondPassList() const;
    // The unit of the node's result of the component or, for a combined one, of its
    // sub-components of the node's name.
    QString UnitOf(TCaComponent* AComp, bool AAccepted);

    TCaComponentSet* FComponentSet = nullptr;
    std::vector<TObject*> FAnthoerObj;
    TCaCompDirection FCompDirect = cdHorizontal;
    bool FCalcByCompDirect = false;
    QString FWiringType;
    QString FCompSumIDPath;
    QString FVertChannelsType;
    QString FOverHeight;
    QString FLayType;
};

// The combined view: components by component set; it never stops on a cancel request and
// posts no progress.
class TCaSubTotalTreeViewEx : public TCaSubTotalTreeView {
    CA_CLASS(TCaSubTotalTreeViewEx, TCaSubTotalTreeView)
public:
    void InitTypeObjectList() override;
    void BuildTreeData(TCaSubTotalViewItem* AParent) override;

    // The component selected on the drawing: the digitizer shape of its root component's first
    // section is selected.
    static bool SelectedOnDrawing(TCaComponent* AComp);
    // Two templates have the same number of sub-templates and every name of the first's is
    // among the second's.
    static bool TemplatesMatch(const TCaBaseComponent* AFirst, const TCaBaseComponent* ASecond);

private:
    void FileCombined(TCaComponent* AComp, TCaComponentSet* ASet, TCaSubTotalViewItem* ARoot);
    // Files a component of a plain set through the levels, then its sub-components; false when
    // the result filter stops the walk over the caller's sub-components.
    bool FilePlain(TCaComponent* AComp, TCaSubTotalViewItem* ARoot);
    TCaSubTotalViewItem* ExLevelItem(const TLevelMarker& AMarker, TCaComponent* AComp, TCaComponentSet* ASet,
                                     TCaSubTotalViewItem* AParent, bool AOtherFloor);
    TCaSubTotalViewItemEx* CombinedItem(TCaComponent* AComp, TCaComponentSet* ASet, TCaSubTotalViewItem* AParent,
                                        bool AOtherFloor);
    void FillCombined(TCaSubTotalViewItemEx* ANode, TCaComponent* AComp, TCaComponentSet* ASet, bool AOtherFloor);
    void AddSubCompItems(TCaSubTotalViewItemEx* ANode, TCaComponent* AComp, TCaComponentSet* ASet, bool AOtherFloor,
                         TCaComponent* AContextComp);
    bool TemplateCheck(TCaComponent* AComp, TCaComponentSet* ASet, TCaSubTotalViewItemEx* ANode) const;
    // The summary a component of a plain set is filed under.
    TCaCompSummary* SummaryOf(TCaComponent* AComp) const;
    TObject* SetList() const;
    bool PassesResultFilter(TCaComponent* AComp) const;
};

// Every calculation result of a component as a child of its component node.
class TCaSubtotalTreeView_ShowAllCalcResult : public TCaSubTotalTreeView {
    CA_CLASS(TCaSubtotalTreeView_ShowAllCalcResult, TCaSubTotalTreeView)
public:
    bool InitCompItem(TCaSubTotalViewItem* AParent, TCaSubTotalViewItem* ANode, TCaCompSummary* ASummary,
                      TCaComponent* AComp, bool AOtherFloor) override;
    bool CanShowSummary(TCaCompSummary*, const QString&) override { return true; }
};
