#pragma once
// What the two table dialogs share: a table read off the drawing shown as a work table in a
// grid. Grid row 0 is the role row (what each column means, picked from a list), rows 1 and on
// the table's rows; the leading number and tick columns and the trailing set column are fixed.
#include "Drawing/recognition/unCaWorkTable.h"
#include <QDialog>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

class QComboBox;
class QTableWidget;
class QToolButton;
class TCaCADMainEquipmentMsg;

// The table as the dialogs work on it: the work table's columns and rows, row 0 the role row
// (the meaning of each column, "空" for none), the table's rows after it; empty rows and
// columns left out.
class TPickWorkTable {
public:
    TPickWorkTable();
    // The related sets the rows still hold go with them.
    ~TPickWorkTable();
    TPickWorkTable(const TPickWorkTable&) = delete;
    TPickWorkTable& operator=(const TPickWorkTable&) = delete;

    TCaWorkColList& Cols() const { return *FCols; }
    TCaWorkRowList& Rows() const { return *FRows; }
    int ColCount() const;
    // "Prop" and a number, one a column.
    QStringList ColNames() const;
    int DataRowCount() const;
    TCaWorkRow* DataRow(int ADataRow) const;
    QString Role(int AWorkCol) const;
    void SetRole(int AWorkCol, const QString& ARole);
    QString Cell(int ADataRow, int AWorkCol) const;
    void SetCell(int ADataRow, int AWorkCol, const QString& AText);
    // The first "Prop" + k not yet taken, k from 0 on.
    QString NextColName() const;
    // A new empty column of no role before AAt (at the end when AAt is the count).
    void InsertColumn(int AAt);
    void RemoveColumn(int AAt);
    // A copy of the data row put before it: cells, links and new set, not the related set.
    void CopyRow(int ADataRow);
    // The data row removed with the related set it holds.
    void RemoveRow(int ADataRow);
    void Clear();
    // Fills from the result, trimmed (after the conversion, when given); every row left out is
    // told to ARowRemoved with its index in the result, from the last to the first.
    void Build(const TCaCADMainEquipmentMsg& AMsg, const std::function<QString(const QString&)>& AConvert = {},
               const std::function<void(int)>& ARowRemoved = {});

private:
    std::unique_ptr<TCaWorkColList> FCols;
    std::unique_ptr<TCaWorkRowList> FRows;
};

class TCaPickTableDialog : public QDialog {
    Q_OBJECT
public:
    QTableWidget* Grid() const { return FGrid; }
    const TPickWorkTable& WorkTable() const { return FTable; }
    int DataRowCount() const;
    int WorkColCount() const { return FTable.ColCount(); }
    // The grid column of a work column.
    int GridColumn(int AWorkCol) const { return FFirstProp + AWorkCol; }
    QString Role(int AWorkCol) const;
    QComboBox* RoleBox(int AWorkCol) const;
    // The work column carrying the role; -1 without one.
    int RoleColumn(const QString& ARole) const;
    QString Cell(int ADataRow, int AWorkCol) const;
    bool IsTicked(int ADataRow) const;
    // The display-colour rule a grid cell is painted by: "CurCell" for the current cell,
    // "selected" for a ticked row or a selected cell, none for the rest.
    QString CellColorCode(const QModelIndex& AIndex) const;
    // The font and colours the cell is painted with: the grid's own without a rule.
    void CellColors(const QModelIndex& AIndex, QFont& AFont, QColor& AFontColor, QColor& ABackground) const;

protected:
    TCaPickTableDialog(QWidget* AParent, const QStringList& ARoles);
    // The grid anew from the work table: number, tick, the extra leading columns, one a work
    // column, then the trailing columns; the role row shows the labels given.
    void FillGrid(const QStringList& ALeadingLabels, const QStringList& ATrailingLabels);
    // A role picked: false puts "空" back.
    virtual bool RoleChanging(int AWorkCol, const QString& ARole);
    // A data cell typed: false puts the old text back.
    virtual bool DataEdited(int ADataRow, int AWorkCol, const QString& AText);
    virtual void FillLeadingCell(int ADataRow, int ALeadingCol) { Q_UNUSED(ADataRow) Q_UNUSED(ALeadingCol) }
    // Writes a cell of the table and the grid without the edit checks.
    void SetCellText(int ADataRow, int AWorkCol, const QString& AText);
    // Grid row 0 current (the role row).
    void GoToRoleRow();
    // The ticked data rows (or whose tick cell is selected); the current data row when none is.
    QList<int> TickedOrCurrentRows(int ACurrentDataRow) const;
    // Ticks the data rows.
    void TickRows(const QList<int>& ARows);
    // Row numbers as the messages show them: from 1, joined by commas.
    static QString RowNumbers(const QList<int>& ARows);
    // The work columns whose role cell or whole grid column is selected, in order.
    QList<int> SelectedWorkColumns() const;
    // A "..." button at the right of a grid cell, named AName.
    QToolButton* EllipsisCell(int AGridRow, int AGridCol, const QString& AName);

    TPickWorkTable FTable;
    QStringList FRoles;
    QTableWidget* FGrid = nullptr;

    // --- Mouse gestures on the grid ---------------------------------------------------------------
    // A left drag from one data cell of a work column to another of the same column ended at
    // AEndRow (data rows), with the keys held at the release.
    virtual void DragFilled(int AStartRow, int AEndRow, int AWorkCol, Qt::KeyboardModifiers AKeys) = 0;
    // Called once the grid has handled a left release (its tick boxes toggled).
    virtual void AfterLeftRelease() { }
    // Clears every row's tick.
    void ClearRowMarks();
    // The grid cell where the left button went down; (-1, -1) while none is.
    QPoint FCoord{-1, -1};
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The titles by the rules: "caption", "selected" over a selected work column.
    void PaintTitles();
    void GridMousePress(const QPoint& ACell, bool ATickCell);
    void GridMouseMove(const QPoint& ACell);
    void GridMouseRelease(const QPoint& ACell, Qt::KeyboardModifiers AKeys);
    void TitleClicked(int AGridCol, Qt::KeyboardModifiers AKeys);
    // The work column of the press when it was on a data cell of one; -1 otherwise.
    int DragColumn() const;
    void CellChanged(int ARow, int ACol);
    int FFirstProp = 2;
    bool FFilling = false;
};

// Paints a table dialog's cells by the display-colour rules; the dialogs' own cell delegates
// derive from it.
class TPickTableCellDelegate : public QStyledItemDelegate {
public:
    explicit TPickTableCellDelegate(TCaPickTableDialog* AForm) : QStyledItemDelegate(AForm), FPickForm(AForm) { }

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override;

private:
    TCaPickTableDialog* FPickForm;
};
