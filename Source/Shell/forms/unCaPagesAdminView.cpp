/*
 * Keeps one editable row per page under a private root item and derives the visible rows from it.
 * InitData builds the items, and DataViewBind renumbers them and refills FObjectViewList. The move
 * methods reorder only the root's children, so a bind has to follow them before new indexes and
 * visible rows agree with the order.
 */
#include "Shell/forms/unCaPagesAdminView.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"

TCaPagesListView::TCaPagesListView() : FRootItem(std::make_unique<TCaPagesListViewItem>()) { }

TCaPagesListView::~TCaPagesListView() = default;

void TCaPagesListView::InitData()
{
    auto* pages = dynamic_cast<TCaBluePrintList*>(FDataObject);
    if (!pages)
        return;
    // The view list refers to the root's items, so it is emptied before they go.
    FObjectViewList.clear();
    FRootItem->Clear();
    try {
        for (int i = 0; i < pages->Count(); ++i) {
            TCaBluePrint* page = pages->GetBluePrint(i);
            auto item = std::make_unique<TCaPagesListViewItem>();
            item->SetDataObj(page);
            item->SetOldName(page->GetName());
            item->SetName(page->GetName());
            item->SetOldIndex(i);
            item->SetNewIndex(i);
            item->SetState(stNone);
            item->SetOwner(FRootItem.get());
            FRootItem->Add(item.release());
        }
    } catch (const std::exception&) {
        FRootItem->Clear();
    }
}

TCaPagesListViewItem* TCaPagesListView::ItemAt(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FRootItem->Count())
        return nullptr;
    return dynamic_cast<TCaPagesListViewItem*>(FRootItem->GetItem(AIndex));
}

int TCaPagesListView::DataViewBind()
{
    if (FRootItem->Count() == 0)
        return -1;
    FObjectViewList.clear();
    try {
        for (int i = 0; i < FRootItem->Count(); ++i) {
            TCaPagesListViewItem* item = ItemAt(i);
            // Rejected items are counted too: with A, B (rejected) and C, C gets new index 2
            // although it is the second visible row.
            item->SetNewIndex(i);
            bool accept = true;
            if (OnBeforeDataItemBind)
                OnBeforeDataItemBind(item, accept);
            if (accept)
                FObjectViewList.append(item);
        }
    } catch (const std::exception&) {
        FObjectViewList.clear();
        return -1;
    }
    return 0;
}

bool TCaPagesListView::MoveUp(TCaPagesListViewItem* AItem)
{
    int index = GetItemIndex(AItem);
    bool moved = false;
    // In A, x (deleted), B, moving B up first gives A, B, x and then B, A, x, where A ends the
    // loop.
    while (index > 0) {
        // Fetched before the move, because afterwards that position holds AItem itself.
        TCaPagesListViewItem* above = ItemAt(index - 1);
        FRootItem->Move(index, index - 1);
        --index;
        moved = true;
        if (above->GetState() != stDel)
            break;
    }
    return moved;
}

bool TCaPagesListView::MoveDown(TCaPagesListViewItem* AItem)
{
    int index = GetItemIndex(AItem);
    bool moved = false;
    // The lower bound matters here: the -1 of an unknown item would pass the upper test.
    while (index >= 0 && index < FRootItem->Count() - 1) {
        TCaPagesListViewItem* below = ItemAt(index + 1);
        FRootItem->Move(index, index + 1);
        ++index;
        moved = true;
        if (below->GetState() != stDel)
            break;
    }
    return moved;
}

void TCaPagesListView::MoveDelItemToLast(TCaPagesListViewItem* AItem)
{
    const int index = GetItemIndex(AItem);
    // The index test comes first, so a null AItem, which has index -1, is not dereferenced.
    if (index >= 0 && AItem->GetState() == stDel)
        FRootItem->Move(index, FRootItem->Count() - 1);
}

void TCaPagesListView::GetAllItemList(QList<TObject*>& AList) const
{
    AList.clear();
    for (int i = 0; i < FRootItem->Count(); ++i)
        AList.append(FRootItem->GetItem(i));
}

int TCaPagesListView::GetItemIndex(const TCaPagesListViewItem* AItem) const
{
    return AItem ? FRootItem->IndexOf(AItem) : -1;
}
