#pragma once
// The result of reading a legend or loop table from a CAD drawing: rows of texts, with the
// blocks found for them and their pictures.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class TObject;

class TCaCADMainEquipmentMsg {
public:
    void Clear();
    // One row of texts; the column count grows to the longest row.
    void AddItem(const QStringList& ARow);
    // Insert blocks go to the front: the newest first.
    void AddInsertItem(TObject* AInsert);
    // The text at row and column; empty beyond the list.
    QString GetItemByIndex(int ARow, int ACol) const;
    int RowCount() const { return FRowCount; }
    int ColCount() const { return FColCount; }
    const QList<TObject*>& InsertList() const { return FInsertList; }
    // A table row's blocks go to the front too, so the first list belongs to the first row.
    void AddInsertRow(const QList<TObject*>& ARow) { FInsertRowList.prepend(ARow); }
    const QList<QList<TObject*>>& InsertRowList() const { return FInsertRowList; }
    // A table read cell by cell: texts row after row, ACols to a row.
    void SetTable(const QStringList& ACells, int ARows, int ACols);
    QList<QImage>& BitmapList() { return FBitmapList; }

    // --- Edits of the legend dialog (unCaCADMainEquipmentMsgRows.cpp) ---------------------------
    // A row's blocks become the one given; nothing outside the rows read.
    void ReplaceInsertRow(int ARow, const QList<TObject*>& ABlocks);
    // A row's blocks and icon go; nothing outside the lists.
    void RemoveInsertRow(int ARow);
    // A copy of a row's blocks and icon goes before it; nothing unless the row has both.
    void CopyInsertRow(int ARow);
    // --- end of the legend dialog's edits -----------------------------------------------------

private:
    QList<QStringList> FMsgList;
    QList<TObject*> FInsertList;
    QList<QList<TObject*>> FInsertRowList;
    QList<QImage> FBitmapList;
    int FRowCount = 0;
    int FColCount = 0;
};
