#pragma once
// What a provider-bound grid shows, written into a new workbook chosen by the user: a merged
// title row, the column titles, one sheet row per grid row, the tree column indented by
// blanks, widths scaled from the grid and the page turned by the total width.
#include <QString>
#include <QStringList>

class TZephraGrid;

// The grid's showing columns that pass the filter (all without one).
int CountExportColumns(const TZephraGrid* Grid, const QStringList* FieldFilter = nullptr);
// 0 when the workbook was saved; -1 when cancelled, nothing to export, the file in use or on
// failure (the user is told about the last two).
int ExportGridToExcel(TZephraGrid* Grid, const QString& Title, bool OpenAfterwards, bool IndentTree, bool WrapText,
                      bool NumbersAsNumbers, const QStringList* FieldFilter = nullptr);
// False for a missing file; otherwise true when it cannot be opened for reading and writing
// or another locker holds it.
bool IsFileInUse(const QString& FileName);
