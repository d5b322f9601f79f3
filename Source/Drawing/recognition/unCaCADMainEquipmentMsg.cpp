#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include <algorithm>

void TCaCADMainEquipmentMsg::Clear()
{
    FMsgList.clear();
    FInsertList.clear();
    FInsertRowList.clear();
    FBitmapList.clear();
    FRowCount = 0;
    FColCount = 0;
}

void TCaCADMainEquipmentMsg::AddItem(const QStringList& ARow)
{
    FMsgList.append(ARow);
    FRowCount = int(FMsgList.size());
    FColCount = std::max(FColCount, int(ARow.size()));
}

void TCaCADMainEquipmentMsg::AddInsertItem(TObject* AInsert) { FInsertList.prepend(AInsert); }

QString TCaCADMainEquipmentMsg::GetItemByIndex(int ARow, int ACol) const
{
    if (ARow < 0 || ARow >= FMsgList.size())
        return QString();
    return FMsgList[ARow].value(ACol);
}

void TCaCADMainEquipmentMsg::SetTable(const QStringList& ACells, int ARows, int ACols)
{
    FMsgList.clear();
    for (int r = 0; r < ARows; ++r)
        FMsgList.append(ACells.mid(qsizetype(r) * ACols, ACols));
    FRowCount = ARows;
    FColCount = ACols;
}
