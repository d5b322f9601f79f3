#pragma once
// The loaded report written into a new workbook of one sheet: not the prepared pages but the
// rows of the report's data view, laid out as a title row, a header row with the column widths
// and one row per item.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TBaseDataView;

// One row of the export; the header row also carries the column widths (spreadsheet
// character units, kept as number texts).
class TReportData {
public:
    int Count() const { return int(FDataList.size()); }
    QString GetItem(int AIndex) const { return FDataList.value(AIndex); }
    void Add(const QString& AText) { FDataList.append(AText); }
    void AddWithColumnWidth(const QString& AText, double AWidth);
    // 0 for a column without a width.
    double GetColumnWidth(int AIndex) const;

private:
    QStringList FDataList;
    QStringList FColumnWidthList;
};

using TReportDataList = std::vector<std::unique_ptr<TReportData>>;

// What the export of one data view writes: row 0 is the header row.
struct TReportExportRows {
    QString Title;
    int ColumnCount = 0;
    int QtyColumn = -1; // from 0
    TReportDataList Rows;
};

// The title, header and item rows of the view, by the view's kind; false (nothing filled) for
// no view or a view of another kind. The bill and quota titles name the report speciality
// when one is chosen.
bool CollectReportRows(const TBaseDataView* AView, TReportExportRows& ARows);

// The number format of a quantity text: empty without "."; otherwise "0." and one "0" for each
// character after the first ".".
QString NumberFormatOf(const QString& AValue);

// Asks for the workbook's file name: the filter ("Excel Files|*.xlsx") and the proposed name;
// false when the user cancels. The tests answer it.
using TReportExportFileDialog =
    std::function<bool(QWidget* AParent, const QString& AFilter, const QString& AProposed, QString& AFileName)>;
// Installs the dialog (empty: the program's save dialog) and answers the one it replaced.
TReportExportFileDialog SetReportExportFileDialog(TReportExportFileDialog ADialog);

// Writes the rows into a workbook the user chooses, telling the user how it went. True when
// the workbook was saved; the chosen file is replaced only by a complete workbook.
bool ExportToExcel(const QString& ATitle, int AColCount, int AQtyColumn, const TReportDataList& ARows,
                   QWidget* AParent = nullptr);
// The export of the data module's current view; "当前报表没有可导出的数据！" without one.
bool ExportCurrentReport(QWidget* AParent = nullptr);
