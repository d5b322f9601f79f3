/*
 * Keeps a list of layer states that can be copied, filled from a drawing and changed by layer
 * name. The list owns its items, and the two ways of changing one layer end in the same name
 * lookup. Hiding works through both the visible and the frozen flag, but whether the list counts
 * as visible is read from the frozen flag alone.
 */
#include "BusiModel/components/unCaLayersItem.h"

void TCaLayersItem::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaLayersItem*>(Src);
    if (!src)
        return;
    SetName(src->GetName());
    FColor = src->FColor;
    FFrozen = src->FFrozen;
    FIsPlotting = src->FIsPlotting;
    FVisible = src->FVisible;
}

TCaLayersItemList::~TCaLayersItemList()
{
    // Named with its class because a destructor does not reach overrides of derived classes; only
    // this Clear can run here.
    TCaLayersItemList::Clear();
}

void TCaLayersItemList::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaLayersItemList*>(Src);
    if (!src)
        return;
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto item = std::make_unique<TCaLayersItem>();
        item->SetOwner(this);
        TCaLayersItem* placed = item.get();
        // Add takes over the item, so the plain pointer may be used only once a valid index shows
        // that the list kept it.
        if (IOwningList::Add(std::move(item)) >= 0)
            placed->Assign(src->GetItem(i));
    }
}

void TCaLayersItemList::Clear()
{
    // Going backwards, a deletion does not shift the indexes still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

TCaLayersItem* TCaLayersItemList::GetLayersItemByName(const QString& AName) const
{
    // With duplicate names the first item wins, so later ones are never changed by name.
    for (int i = 0; i < Count(); ++i)
        if (TCaLayersItem* item = GetLayersItem(i); item && item->GetName() == AName)
            return item;
    return nullptr;
}

bool TCaLayersItemList::ChangeLayersItemByItem(const TCaLayersItem* AItem)
{
    if (!AItem || Count() == 0)
        return false;
    TCaLayersItem* item = GetLayersItemByName(AItem->GetName());
    if (!item)
        return false;
    item->SetColor(AItem->GetColor());
    item->SetFrozen(AItem->GetFrozen());
    item->SetIsPlotting(AItem->GetIsPlotting());
    item->SetVisible(AItem->GetVisible());
    return true;
}

bool TCaLayersItemList::ChangeLayersItemByLayer(const TCaCadLayerInfo& ALayer)
{
    // A temporary item that only carries the values to the shared lookup; it does not join the
    // list.
    TCaLayersItem layer;
    layer.SetName(ALayer.Name);
    layer.SetColor(WinColor(ALayer.Color));
    layer.SetFrozen(ALayer.Frozen);
    layer.SetIsPlotting(ALayer.Plotting);
    layer.SetVisible(ALayer.Visible);
    return ChangeLayersItemByItem(&layer);
}

bool TCaLayersItemList::SetAllLayersItemVisible(bool AHide)
{
    if (Count() == 0)
        return false;
    for (int i = 0; i < Count(); ++i)
        if (TCaLayersItem* item = GetLayersItem(i)) {
            // Both flags move together, so GetLayerVisible, which looks at Frozen, follows the
            // change.
            item->SetVisible(!AHide);
            item->SetFrozen(AHide);
        }
    return true;
}

bool TCaLayersItemList::GetLayerVisible() const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaLayersItem* item = GetLayersItem(i); item && !item->GetFrozen())
            return true;
    return false;
}

void TCaLayersItemList::FillFromDrawing(const ICaCadDrawing* ADrawing)
{
    Clear();
    if (!ADrawing)
        return;
    for (int i = 0; i < ADrawing->LayerCount(); ++i) {
        const TCaCadLayerInfo layer = ADrawing->Layer(i);
        // Layers left out here have no item, so a later change by their name returns false.
        if (!layer.Visible || layer.Frozen)
            continue;
        auto item = std::make_unique<TCaLayersItem>();
        item->SetName(layer.Name);
        item->SetColor(WinColor(layer.Color));
        item->SetFrozen(layer.Frozen);
        item->SetIsPlotting(layer.Plotting);
        item->SetVisible(layer.Visible);
        item->SetOwner(this);
        (void)IOwningList::Add(std::move(item));
    }
}
