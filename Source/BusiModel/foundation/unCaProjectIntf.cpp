/*
 * Gives the file version of the project at an item's root, empty for a null item.
 */
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaBaseItem.h"

QString GetProjectVersionText(TCaBaseItem* AItem)
{
    ICaProject* prj = AItem ? Supports<ICaProject>(AItem->GetRoot()) : nullptr;
    return prj ? prj->GetFileVer() : QString();
}
