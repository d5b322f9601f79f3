#pragma once
// Which floors, system numbers and component names a user wants to see: conditions of checked
// tree nodes, asked component by component, summary by summary or node by node. Kept in
// memory only.
#include "BusiModel/component_sets/unTreeViewItem.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <functional>

enum TCondType : quint8 { ctFloor, ctLoop, ctLocation, ctCompSet, ctnone, ctCompSummary, ctRootLoop, ctLevelLoop };

// One condition: its kind and the checked nodes (TTreeViewItem), owned unless made otherwise.
class TFilterCond : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TFilterCond, TCaBaseItemList)
public:
    TFilterCond() = default;
    // A working condition that refers to the nodes of a tree it does not own.
    explicit TFilterCond(bool OwnsObjects) : TCaBaseItemList(OwnsObjects) { }

    TCondType GetCondType() const { return FCondType; }
    void SetCondType(TCondType Value) { FCondType = Value; }
    TTreeViewItem* GetEntry(int index) const { return Supports<TTreeViewItem>(GetItem(index)); }
    // The entries' codes for a loop condition, their names otherwise, in entry order.
    void GetCondCodeSet(QStringList* ACodeSet) const;
    // The kind and copies of the source's entries, owned by this condition.
    void Assign(const TObject* Src) override;

private:
    TCondType FCondType = ctFloor;
};

class TFilterCondList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TFilterCondList, TCaBaseItemList)
public:
    TFilterCond* GetCond(int index) const { return Supports<TFilterCond>(GetItem(index)); }
    // Copies of the source's conditions, each owning its entries.
    void Assign(const TObject* Src) override;
    // A project component or a summary passes every condition that applies to it; anything
    // else passes.
    bool Filter(TObject* AItem) const;
    // A tree node's value of a kind passes.
    bool FilterByValue(const QString& AValue, TCondType ACondType) const;
    // The first condition of the kind; none when none.
    TFilterCond* FindItemByCondType(TCondType ACondType) const;

private:
    // The conditions with entries, in order, with their code sets, until AVisit answers false.
    void ForEachCodeSet(const std::function<bool(const TFilterCond*, const QStringList&)>& AVisit) const;
};
