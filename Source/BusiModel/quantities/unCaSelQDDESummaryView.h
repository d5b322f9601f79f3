#pragma once
// The summary tree of the bill/quota workbench and the summary picker: the project's
// summaries grouped by speciality and, for budget projects, by space type, filtered by a
// search text and kept in a fixed order.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <memory>
#include <vector>

class TCaCompSummary;
class TCaCompSummaryList;

// The fixed order of one level of a summary tree: "电气" to the front, then the names holding
// "其他" or "其它" to the end in their order, then exactly "其它" to the very end. With ASort the
// level is first sorted by name (ASCII letters folded, other characters by code).
void OrderSummaryTreeLevel(std::vector<TObject*>& AItems, bool ASort);

// One node of the tree; owns its child nodes.
class TCaSelQDDESummaryViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaSelQDDESummaryViewItem, TCaBaseItemList)
    Q_PROPERTY(QString TotalQty READ GetTotalQty)

public:
    // Inside the class: the component-class tree has an ntSpec of its own.
    enum TCaQDDEViewNodeType : quint8 { ntRoot, ntSpec, ntSpace, ntLeaf };
    // AGrouping is the space-type grouping flag of the view that holds the node.
    explicit TCaSelQDDESummaryViewItem(TCaQDDEViewNodeType ANodeType = ntRoot, const bool* AGrouping = nullptr);

    TCaQDDEViewNodeType NodeType() const { return FNodeType; }
    void SetNodeType(TCaQDDEViewNodeType Value) { FNodeType = Value; }
    QString GetTotalQty() const { return FTotalQty; }
    void SetTotalQty(const QString& Value) { FTotalQty = Value; }
    TObject* GetDataObj() const { return FDataObj; }
    void SetDataObj(TObject* Value) { FDataObj = Value; }

    // The first direct child named exactly AName; none when there is none.
    TCaSelQDDESummaryViewItem* GetItemByName(const QString& AName) const;
    // The space-type child of that name, made and placed when missing; none for an empty name.
    TCaSelQDDESummaryViewItem* GenSpaceTypeItem(const QString& AName);
    // Space-type nodes keep their fixed order under a speciality.
    bool CanSort() const;
    // A new child of the kind, appended (or inserted at AIndex) and owned by this node.
    TCaSelQDDESummaryViewItem* AddChild(TCaQDDEViewNodeType AType, const QString& AName, int AIndex = -1);
    TCaSelQDDESummaryViewItem* Child(int AIndex) const;

    // Orders the children and, in turn, every child that has children.
    void SortChildren();

private:
    TCaQDDEViewNodeType FNodeType;
    const bool* FGrouping;
    TObject* FDataObj = nullptr;
    QString FTotalQty;
};

using TCaQDDEViewNodeType = TCaSelQDDESummaryViewItem::TCaQDDEViewNodeType;

class TCaSelQDDESummaryView : public TBaseDataView {
    CA_CLASS(TCaSelQDDESummaryView, TBaseDataView)
public:
    TCaSelQDDESummaryView();
    ~TCaSelQDDESummaryView() override;

    // Builds the tree when the object is a summary list.
    int SetDataObject(TObject* ADataObject) override;
    int DataViewBind() override;
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    int SortData(TCaSelQDDESummaryViewItem* ANode);

    QString GetDataViewName() const override { return ClassName(); }
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return -1; }

    QString SearchStr;
    TCaSelQDDESummaryViewItem* RootItem() const { return FRootItem.get(); }
    bool GroupBySpace() const { return FGroupBySpace; }

private:
    void BuildTree(TCaCompSummaryList* AList);
    void AddSummaryItem(TCaCompSummary* ASummary);
    bool Passes(TObject* AItem) const;
    // The number of children that passed the before-bind event.
    int BindChildItems(TCaSelQDDESummaryViewItem* ANode);

    bool FGroupBySpace = false;
    std::unique_ptr<TCaSelQDDESummaryViewItem> FRootItem;
};
