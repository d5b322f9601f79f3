#pragma once
// The rows of "TEquPipeFromLead" for one wire type, wire section and conduit material, in
// wire-count order, as a table model: edits stay pending until ApplyUpdates writes them (every
// value bound, the row found by the key it was read with) or CancelUpdates drops them.
#include <QAbstractTableModel>
#include <QVariant>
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
    // -1 for a name that is no column (ASCII case ignored).
    static int IndexOfField(const QString& AFieldName);

    // Reads the filtered rows; false (and closed) when the query fails.
    bool Open(TBaseDB* ADB, const QString& AWireType, const QString& AWireSection, const QString& APipeType);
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
    };
    std::vector<TRow> FRows;
    TBaseDB* FDB = nullptr;
    QString FWireType, FWireSection, FPipeType;
};
