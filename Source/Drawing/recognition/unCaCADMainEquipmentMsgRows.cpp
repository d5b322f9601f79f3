#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"

void TCaCADMainEquipmentMsg::ReplaceInsertRow(int ARow, const QList<TObject*>& ABlocks)
{
    if (ARow >= 0 && ARow < FInsertRowList.size())
        FInsertRowList[ARow] = ABlocks;
}

void TCaCADMainEquipmentMsg::RemoveInsertRow(int ARow)
{
    if (ARow >= 0 && ARow < FInsertRowList.size())
        FInsertRowList.removeAt(ARow);
    if (ARow >= 0 && ARow < FBitmapList.size())
        FBitmapList.removeAt(ARow);
}

void TCaCADMainEquipmentMsg::CopyInsertRow(int ARow)
{
    if (ARow < 0 || ARow >= FInsertRowList.size() || ARow >= FBitmapList.size())
        return;
    FInsertRowList.insert(ARow, QList<TObject*>(FInsertRowList[ARow]));
    FBitmapList.insert(ARow, FBitmapList[ARow].copy());
}
