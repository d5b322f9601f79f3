/*
 * Edits the entries of one table row by index and ignores an index out of range, so callers need
 * not test it first.
 */
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"

void TCaCADMainEquipmentMsg::ReplaceInsertRow(int ARow, const QList<TObject*>& ABlocks)
{
    if (ARow >= 0 && ARow < FInsertList.size())
        FInsertList[ARow] = ABlocks;
}

void TCaCADMainEquipmentMsg::RemoveInsertRow(int ARow)
{
    if (ARow >= 0 && ARow < FInsertList.size())
        FInsertList.removeAt(ARow);
    // Tested on its own, since this list may be the shorter one.
    if (ARow >= 0 && ARow < FBitmapList.size())
        FBitmapList.removeAt(ARow);
}

void TCaCADMainEquipmentMsg::CopyInsertRow(int ARow)
{
    if (ARow < 0 || ARow >= FInsertList.size() || ARow >= FBitmapList.size())
        return;
    FInsertList.insert(ARow, QList<TObject*>(FInsertList[ARow]));
    FBitmapList.insert(ARow, FBitmapList[ARow].copy());
}
