/*
 * Turns a summary list into a tree of specialities, optional space types and summary leaves, and
 * flattens the visible part of it into rows. SetDataObject builds and sorts the tree; DataViewBind
 * then fills FObjectViewList from it and has to run again after expanding, collapsing or sorting.
 * The rows are plain pointers to nodes owned by the root. Each node also points to the view's
 * grouping flag, so nodes must not outlive the view.
 */
#include "BusiModel/quantities/unCaSelQDDESummaryView.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <algorithm>

namespace {
const QString UnderGround = QStringLiteral("地下工程");
const QString OverGround = QStringLiteral("地上工程");
const QString OtherSpace = QStringLiteral("其它工程");
const QString Electric = QStringLiteral("电气");
const QString OtherOne = QStringLiteral("其他");
const QString OtherTwo = QStringLiteral("其它");
using TNode = TCaSelQDDESummaryViewItem;
} // namespace

// The steps build on each other. Unsorted 其它, 电气, A, 其它工程 becomes 电气, 其它, A, 其它工程, then 电气, A, 其它,
// 其它工程 and at last 电气, A, 其它工程, 其它. Only pointers move, so ownership is not touched. All entries
// must be TCaBaseItem, as the cast is unchecked.
void OrderSummaryTreeLevel(std::vector<TObject*>& AItems, bool ASort)
{
    auto nameOf = [](TObject* obj) { return static_cast<TCaBaseItem*>(obj)->GetName(); };
    if (ASort)
        std::sort(AItems.begin(), AItems.end(), [](TObject* a, TObject* b) { return CompareItemName(a, b) < 0; });
    auto electric = std::find_if(AItems.begin(), AItems.end(), [&](TObject* obj) { return nameOf(obj) == Electric; });
    if (electric != AItems.end())
        std::rotate(AItems.begin(), electric, electric + 1);
    // The partition has to be stable, or the order made by the sort or by insertion would be lost
    // within both halves.
    std::stable_partition(AItems.begin(), AItems.end(), [&](TObject* obj) {
        const QString name = nameOf(obj);
        return !name.contains(OtherOne) && !name.contains(OtherTwo);
    });
    auto exact = std::find_if(AItems.begin(), AItems.end(), [&](TObject* obj) { return nameOf(obj) == OtherTwo; });
    if (exact != AItems.end())
        std::rotate(exact, exact + 1, AItems.end());
}

// --- TCaSelQDDESummaryViewItem ------------------------------------------------------------------

TCaSelQDDESummaryViewItem::TCaSelQDDESummaryViewItem(TCaQDDEViewNodeType ANodeType, const bool* AGrouping)
    : FNodeType(ANodeType), FGrouping(AGrouping)
{
}

// The cast is unchecked, so only nodes of this class may be added as children, as AddChild does.
TCaSelQDDESummaryViewItem* TCaSelQDDESummaryViewItem::Child(int AIndex) const
{
    return static_cast<TCaSelQDDESummaryViewItem*>(GetItem(AIndex));
}

TCaSelQDDESummaryViewItem* TCaSelQDDESummaryViewItem::GetItemByName(const QString& AName) const
{
    for (TObject* obj : FItems)
        if (auto* node = static_cast<TCaSelQDDESummaryViewItem*>(obj); node->GetName() == AName)
            return node;
    return nullptr;
}

TCaSelQDDESummaryViewItem* TCaSelQDDESummaryViewItem::AddChild(TCaQDDEViewNodeType AType, const QString& AName,
                                                               int AIndex)
{
    auto node = std::make_unique<TCaSelQDDESummaryViewItem>(AType, FGrouping);
    node->SetName(AName);
    node->SetOwner(this);
    TCaSelQDDESummaryViewItem* raw = node.get();
    IOwningList::Insert(AIndex, std::move(node));
    return raw;
}

TCaSelQDDESummaryViewItem* TCaSelQDDESummaryViewItem::GenSpaceTypeItem(const QString& AName)
{
    if (AName.isEmpty())
        return nullptr;
    if (TCaSelQDDESummaryViewItem* found = GetItemByName(AName))
        return found;
    // -1 appends. 地下工程 goes first; 地上工程 goes to 1 behind another first child, but to 0 when 其它工程
    // stands there. With 地下工程, 其它工程 present it lands between them. The place matters because this
    // level is not sorted by name later.
    int at = -1;
    if (AName == UnderGround)
        at = 0;
    else if (AName == OverGround && Count() > 0)
        at = Child(0)->GetName() != OtherSpace ? 1 : 0;
    return AddChild(TNode::ntSpace, AName, at);
}

bool TCaSelQDDESummaryViewItem::CanSort() const
{
    // The flag is read through the pointer at each call, so nodes follow the view's current
    // grouping. A node without a flag is sorted by name.
    return !(Count() > 0 && FGrouping && *FGrouping && FNodeType == TNode::ntSpec);
}

void TCaSelQDDESummaryViewItem::SortChildren()
{
    if (FItems.empty())
        return;
    // CanSort switches off only the sort by name; the moves of 电气 and of the 其他/其它 names still
    // apply to space types.
    OrderSummaryTreeLevel(FItems, CanSort());
    for (int i = 0; i < Count(); ++i)
        if (Child(i)->Count() > 0)
            Child(i)->SortChildren();
}

// --- TCaSelQDDESummaryView ----------------------------------------------------------------------

TCaSelQDDESummaryView::TCaSelQDDESummaryView()
    : FRootItem(std::make_unique<TCaSelQDDESummaryViewItem>(TNode::ntRoot, &FGroupBySpace))
{
}

TCaSelQDDESummaryView::~TCaSelQDDESummaryView() = default;

int TCaSelQDDESummaryView::SetDataObject(TObject* ADataObject)
{
    // The rows must go before the nodes they point to are deleted by the next line. The flag is
    // reset because BuildTree sets it only when the list has a project.
    FObjectViewList.clear();
    FRootItem->Clear();
    FGroupBySpace = false;
    const int result = TBaseDataView::SetDataObject(ADataObject);
    if (auto* list = Supports<TCaCompSummaryList>(ADataObject))
        BuildTree(list);
    return result;
}

void TCaSelQDDESummaryView::BuildTree(TCaCompSummaryList* AList)
{
    if (ICaProject* prj = AList->GetProject())
        FGroupBySpace = prj->PrjIsBudget();
    const QString search = SearchStr.toUpper();
    for (int i = 0; i < AList->Count(); ++i) {
        TCaCompSummary* summary = AList->GetSummary(i);
        if (!summary)
            continue;
        // The search ignores case and looks at GetName, while the leaf shows GetDisplayName, so a
        // hit need not be visible in the leaf's text.
        if (!search.isEmpty() && !summary->GetName().toUpper().contains(search))
            continue;
        AddSummaryItem(summary);
    }
    (void)SortData(FRootItem.get());
}

void TCaSelQDDESummaryView::AddSummaryItem(TCaCompSummary* ASummary)
{
    const QString spec = ASummary->GetCompSpec();
    TCaSelQDDESummaryViewItem* specNode = FRootItem->GetItemByName(spec);
    if (!specNode)
        specNode = FRootItem->AddChild(TNode::ntSpec, spec);
    TCaSelQDDESummaryViewItem* parent = specNode;
    if (FGroupBySpace) {
        parent = specNode->GenSpaceTypeItem(ASummary->GetSpaceType());
        // A budget summary without a space type gets no leaf. Its speciality node may stay
        // childless, and DataViewBind drops such a node.
        if (!parent)
            return;
    }
    TCaSelQDDESummaryViewItem* leaf = parent->AddChild(TNode::ntLeaf, ASummary->GetDisplayName());
    // The quantity is taken as text when the tree is built; a later change shows only after
    // SetDataObject runs again.
    leaf->SetTotalQty(ASummary->TotalQty());
    leaf->SetDataObj(ASummary);
}

int TCaSelQDDESummaryView::SortData(TCaSelQDDESummaryViewItem* ANode)
{
    if (ANode)
        ANode->SortChildren();
    return 0;
}

void TCaSelQDDESummaryView::Expand(bool Recurse) { FRootItem->Expand(Recurse); }

void TCaSelQDDESummaryView::Collapse(bool Recurse) { FRootItem->Collapse(Recurse); }

bool TCaSelQDDESummaryView::Passes(TObject* AItem) const
{
    bool canBind = true;
    if (OnBeforeDataItemBind)
        OnBeforeDataItemBind(AItem, canBind);
    return canBind;
}

int TCaSelQDDESummaryView::BindChildItems(TCaSelQDDESummaryViewItem* ANode)
{
    int passed = 0;
    for (int i = 0; i < ANode->Count(); ++i) {
        TCaSelQDDESummaryViewItem* child = ANode->Child(i);
        if (!Passes(child))
            continue;
        // Counted before the test for a collapsed node, so a collapsed speciality with children
        // that pass answers more than 0 and keeps its own row.
        ++passed;
        // A child under a collapsed node stays hidden, and so does all below it.
        if (!ANode->GetExpanded())
            continue;
        FObjectViewList.append(child);
        if (child->Count() > 0)
            (void)BindChildItems(child);
    }
    return passed;
}

int TCaSelQDDESummaryView::DataViewBind()
{
    FObjectViewList.clear();
    // The root is opened on every bind, without its descendants, so collapsing it does not hide
    // the specialities for good.
    FRootItem->Expand(false);
    if (FRootItem->Count() == 0 || !FRootItem->GetExpanded())
        return 0;
    for (int i = 0; i < FRootItem->Count(); ++i) {
        TCaSelQDDESummaryViewItem* spec = FRootItem->Child(i);
        if (!Passes(spec))
            continue;
        // The speciality is added before its children are known, and this position allows it to be
        // taken back. With 4 rows present at is 4, and when no child passes the list is cut back
        // to 4.
        const int at = int(FObjectViewList.size());
        FObjectViewList.append(spec);
        if (BindChildItems(spec) == 0)
            FObjectViewList.erase(FObjectViewList.begin() + at, FObjectViewList.end());
    }
    return 0;
}
