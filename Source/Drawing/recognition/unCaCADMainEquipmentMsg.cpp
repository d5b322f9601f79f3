/*
 * Keeps the cell texts as one flat list that SetTable trims or pads to rows times columns, and
 * GetItemByIndex turns a row and column into a position in it.
 */
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"

void TCaCADMainEquipmentMsg::Clear()
{
    FRowCount = 0;
    FColCount = 0;
    FMsgList.clear();
    FInsertList.clear();
    FBitmapList.clear();
}

void TCaCADMainEquipmentMsg::AddItem(const QString& AStr) { FMsgList.append(AStr); }

void TCaCADMainEquipmentMsg::AddInsertItem(const QList<TObject*>& Abj) { FInsertList.prepend(Abj); }

QString TCaCADMainEquipmentMsg::GetItemByIndex(int ARowIndex, int AColIndex) const
{
    // Worked out in 64 bits, so large arguments cannot overflow before the range test. With 3
    // columns, row 1 and column 2 give 5.
    const qint64 index = qint64(ARowIndex) * FColCount + AColIndex;
    if (index < 0 || index >= FMsgList.size())
        return QString();
    return FMsgList[qsizetype(index)];
}

void TCaCADMainEquipmentMsg::SetTable(const QStringList& ACells, int ARows, int ACols)
{
    FRowCount = ARows;
    FColCount = ACols;
    const qsizetype cells = qsizetype(qMax(0, ARows)) * qMax(0, ACols);
    FMsgList = ACells.mid(0, cells);
    while (FMsgList.size() < cells)
        FMsgList.append(QString());
}
