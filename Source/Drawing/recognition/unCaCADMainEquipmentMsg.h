#pragma once
// The result of reading a legend or loop table from a CAD drawing: the cell texts row after
// row, the blocks found for each row and each row's picture. The block lists never own the
// entities: they belong to the loaded drawing and are valid only while it stays loaded.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class TObject;

class TCaCADMainEquipmentMsg {
public:
    // The inner block lists and pictures are values, so they always go with the container;
    // aBool only records the owning mode every instance in the program is made with.
    explicit TCaCADMainEquipmentMsg(bool aBool = true) : FOwnsEntries(aBool) {}

    void Clear();
    // One cell text at the end; cells are stored row after row.
    void AddItem(const QString& AStr);
    // A row's blocks go to the front, so a producer walking rows last to first ends with the
    // first row at index 0.
    void AddInsertItem(const QList<TObject*>& Abj);
    // The text at ARowIndex * FColCount + AColIndex; a column past the last reads into the
    // next row, and an index outside the stored texts reads empty.
    QString GetItemByIndex(int ARowIndex, int AColIndex) const;
    // The row's blocks; the index must lie within the list.
    const QList<TObject*>& GetInsertItemByIndex(int AIndex) const { return FInsertList.at(AIndex); }
    bool OwnsEntries() const { return FOwnsEntries; }

    int RowCount() const { return FRowCount; }
    int ColCount() const { return FColCount; }
    const QList<QList<TObject*>>& InsertRowList() const { return FInsertList; }
    void AddInsertRow(const QList<TObject*>& ARow) { AddInsertItem(ARow); }
    // A table read cell by cell: exactly ARows * ACols texts, missing cells empty.
    void SetTable(const QStringList& ACells, int ARows, int ACols);
    QList<QImage>& BitmapList() { return FBitmapList; }
    const QList<QImage>& BitmapList() const { return FBitmapList; }

    // --- Edits of the legend dialog (unCaCADMainEquipmentMsgRows.cpp) ---------------------------
    // A row's blocks become the one given; nothing outside the rows read.
    void ReplaceInsertRow(int ARow, const QList<TObject*>& ABlocks);
    // A row's blocks and icon go; nothing outside the lists.
    void RemoveInsertRow(int ARow);
    // A copy of a row's blocks and icon goes before it; nothing unless the row has both.
    void CopyInsertRow(int ARow);
    // --- end of the legend dialog's edits -----------------------------------------------------

    // Producers and consumers work on these directly; FInsertList and FBitmapList always
    // change together at the same index. A row without a picture holds a null image.
    QStringList FMsgList;
    QList<QList<TObject*>> FInsertList;
    QList<QImage> FBitmapList;
    qint32 FRowCount = 0;
    qint32 FColCount = 0;

private:
    bool FOwnsEntries = true;
};
