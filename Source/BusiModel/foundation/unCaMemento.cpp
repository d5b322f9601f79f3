/*
 * Copies the common fields of a business item into a snapshot and back; an object of another class
 * is ignored in both directions.
 */
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/foundation/unCaBaseItem.h"

void TCaBaseItemMemoTo::MemenTo(TObject* ADataItem)
{
    auto* item = dynamic_cast<TCaBaseItem*>(ADataItem);
    if (!item)
        return;
    FID = item->FID;
    FIDPath = item->GetIDPath();
    FOwner = item->FOwner;
    FCode = item->FCode;
    FName = item->FName;
    FExpanded = item->FExpanded;
    FSelected = item->FSelected;
    FTag = item->FTag;
    item->AddToIDPathHash();
}

void TCaBaseItemMemoTo::RestoreTo(TObject* ADataItem)
{
    auto* item = dynamic_cast<TCaBaseItem*>(ADataItem);
    if (!item)
        return;
    // The owner and the ID path are not written back; the snapshot only reports them through
    // GetOwner and IDPath.
    item->FID = FID;
    item->FCode = FCode;
    item->FName = FName;
    item->FExpanded = FExpanded;
    item->FSelected = FSelected;
    item->FTag = FTag;
    item->AddToIDPathHash();
}

bool TCaBaseItemMemoTo::EqualsDataItem(TObject*) { return false; }
