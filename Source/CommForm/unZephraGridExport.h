#pragma once
// What a provider-bound grid shows, written into a new workbook chosen by the user: a merged
// title row, the column titles, one sheet row per grid row, the tree column indented by
// blanks, widths scaled from the grid and the page turned by the total width.
#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;
class TZephraGrid;

// What an export reads of a grid: its columns and its rows, grid row 0 being the titles' and
// not written as a data row.
struct IGridExportSource {
    virtual ~IGridExportSource() = default;
    virtual QWidget* Window() const = 0;
    virtual int ColumnCount() const = 0;
    virtual bool ColumnVisible(int ACol) const = 0;
    virtual QString ColumnField(int ACol) const = 0;
    virtual double ColumnWidth(int ACol) const = 0;
    // The title written above the column; none writes no title row.
    virtual QString ColumnCaption(int ACol) const = 0;
    virtual int RowCount() const = 0;
    virtual QString CellText(int ACol, int ARow) const = 0;
    // The column that shows the tree (-1 for none) and a row's depth in it.
    virtual int TreeColumn() const { return -1; }
    virtual int RowLayer(int) const { return 0; }
};

// The grid's showing columns that pass the filter (all without one).
int CountExportColumns(const TZephraGrid* Grid, const QStringList* FieldFilter = nullptr);
// 0 when the workbook was saved; -1 when cancelled, nothing to export, the file in use or on
// failure (the user is told about the last two).
int ExportGridToExcel(TZephraGrid* Grid, const QString& Title, bool OpenAfterwards, bool IndentTree, bool WrapText,
                      bool NumbersAsNumbers, const QStringList* FieldFilter = nullptr);
// The same for any grid.
int ExportGridToExcel(const IGridExportSource& Source, const QString& Title, bool OpenAfterwards, bool IndentTree,
                      bool WrapText, bool NumbersAsNumbers, const QStringList* FieldFilter = nullptr);
// A plain table widget: its shown columns with their header texts, its rows as grid rows 1 on.
int ExportTableToExcel(QTableWidget* ATable, const QString& Title, bool OpenAfterwards);
// False for a missing file; otherwise true when it cannot be opened for reading and writing
// or another locker holds it.
bool IsFileInUse(const QString& FileName);
