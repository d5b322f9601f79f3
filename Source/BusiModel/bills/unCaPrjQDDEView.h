#pragma once
// The data view of the project's bill/quota list as the project bill/quota panel shows it:
// bill items with their quotas under them, or, for a budget project, one group row per floor
// type ("地下工程", "地上工程", "其它工程") with the bill items of that floor type under it.
// Every candidate row passes the bind hook, which the panel sets to its filter.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include <atomic>
#include <memory>

// One floor-type group, and also the root of the groups. A group refers to its bill items and
// never owns them; the root owns its groups.
class TCaPrjQDDEItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaPrjQDDEItem, TCaBaseItemList)
    Q_PROPERTY(QString DisplayName READ GetDisplayName WRITE SetDisplayName)
    Q_PROPERTY(bool CanBind READ GetCanBind WRITE SetCanBind)

public:
    explicit TCaPrjQDDEItem(bool OwnsObjects = true) : TCaBaseItemList(OwnsObjects) { }

    // The group of the floor type, made on first use and placed so that the groups stand in
    // the order 地下工程, 地上工程, 其它工程; nullptr for an empty name.
    TCaPrjQDDEItem* GenSpaceTypeItem(const QString& AName);
    // The group whose name equals AName exactly; nullptr when there is none.
    TCaPrjQDDEItem* GetItemByName(const QString& AName) const;
    TCaPrjQDDEItem* GetGroup(int AIndex) const { return Supports<TCaPrjQDDEItem>(GetItem(AIndex)); }

    QString GetDisplayName() const { return FDisplayName; }
    void SetDisplayName(const QString& Value) { FDisplayName = Value; }
    bool GetCanBind() const { return FCanBind; }
    void SetCanBind(bool Value) { FCanBind = Value; }

private:
    QString FDisplayName;
    bool FCanBind = true;
};

class TCaPrjQDDEView : public TCaPlCompDataView {
    CA_CLASS(TCaPrjQDDEView, TCaPlCompDataView)
public:
    TCaPrjQDDEView();
    ~TCaPrjQDDEView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // -1 (nothing changed) for an object that is no "TCaQDDEItemList"; nullptr is taken.
    // Otherwise the base result, after the groups are rebuilt.
    int SetDataObject(TObject* ADataObject) override;
    // Rebuilds the floor-type groups; false when it raised.
    bool RegetData();
    // Budget projects: the group binding (1, or -1 with no rows when it raised); otherwise the
    // depth-first binding of the base.
    int DataViewBind() override;

    TCaPrjQDDEItem* RootGroup() const { return FRoot.get(); }
    bool IsBudget() const { return FIsBudget; }

    // The stop request (1 asks the running grouping or binding to end; taken by exchange with
    // 0) and the stopped flag, which the view sets when it took a request. They belong to the
    // panel that binds the view; without one the view uses its own.
    void SetStopFlags(std::atomic<int>* AStopRequest, std::atomic<int>* AStopped);
    std::atomic<int>& StopRequest() const { return *FStopRequest; }
    bool Stopped() const { return FStopped->load() != 0; }

private:
    bool TakeStopRequest();
    int GroupBind();
    void AddChildren(TObject* AParent);
    bool Accept(TObject* AItem) const;

    std::unique_ptr<TCaPrjQDDEItem> FRoot;
    bool FIsBudget = false;
    std::atomic<int> FOwnStopRequest{0};
    std::atomic<int> FOwnStopped{0};
    std::atomic<int>* FStopRequest = &FOwnStopRequest;
    std::atomic<int>* FStopped = &FOwnStopped;
};
