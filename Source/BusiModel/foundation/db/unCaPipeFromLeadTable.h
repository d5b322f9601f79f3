#pragma once
// The rows of "TEquPipeFromLead" as a table model: either those of one wire type, wire section
// and conduit material in wire-count order, or all rows in key order (type, section, material,
// count). Edits, inserts and deletions stay pending until ApplyUpdates writes them in one
// transaction (every value bound, a row found by the key it was read with) or CancelUpdates
// drops them.
#include <QAbstractTableModel>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

class TBaseDB;

class TCaPipeFromLeadTable : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns, in the table's order.
    enum TColumn : int { colWireType, colWireSection, colNumber, colPipeType, colLevel, colDiameter, colCount };

    using QAbstractTableModel::QAbstractTableModel;

    static QString FieldName(int AColumn);
    static QString Caption(int AColumn);
    // The column's title in the grid (its caption unless set).
    void SetTitle(int AColumn, const QString& ATitle) { FTitles[size_t(AColumn)] = ATitle; }
    QString Title(int AColumn) const;
    // -1 for a name that is no column (ASCII case ignored).
    static int IndexOfField(const QString& AFieldName);

    // Reads the filtered rows; false (and closed) when the query fails.
    bool Open(TBaseDB* ADB, const QString& AWireType, const QString& AWireSection, const QString& APipeType);
    // Reads every row, in key order; false (and closed) when the query fails.
    bool OpenAll(TBaseDB* ADB);
    // A pending new row, placed in key order in the all-rows mode (else at the end); its row.
    int InsertNorm(const QString& AWireType, const QString& AWireSection, int ANumber, const QString& APipeType,
                   qint16 ALevel, double ADiameter);
    // A pending deletion of the row.
    void DeleteNorm(int ARow);
    void Close();
    bool Active() const { return FDB != nullptr; }
    bool Modified() const;
    // Writes the pending edits in one transaction; false (edits kept) when that fails.
    bool ApplyUpdates();
    // Drops the pending edits; the rows read back to what was read.
    void CancelUpdates();
    // A row other than AExceptRow holding these key values, -1 when none; a stored row that
    // is not shown answers the row count.
    int LocateNorm(const QString& AWireType, const QString& AWireSection, int ANumber, const QString& APipeType,
                   int AExceptRow) const;
    // The value of a row's field as the grid shows it.
    QString Text(int ARow, int AColumn) const;

    // Asked before an edited text is stored; false refuses it.
    std::function<bool(int ARow, int AColumn, const QString& AText)> OnSetText;

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole = Qt::EditRole) override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;

private:
    struct TRow {
        QVariant Values[colCount];
        // The key values the row was read with: the row to update.
        QVariant Key[4];
        bool Changed = false;
        bool Inserted = false;
    };
    bool ReadRows(TBaseDB* ADB, const QString& ASql, const QVariantList& AParams);
    // Where a row of these key values goes in key order.
    int KeyOrderRow(const QString& AWireType, const QString& AWireSection, const QString& APipeType, int ANumber) const;
    std::vector<TRow> FRows;
    // The keys of the stored rows deleted since the last read.
    std::vector<std::array<QVariant, 4>> FDeleted;
    bool FAllRows = false;
    std::array<QString, colCount> FTitles;
    TBaseDB* FDB = nullptr;
    QString FWireType, FWireSection, FPipeType;
};
