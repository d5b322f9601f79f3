// The legend table's drag fill (the cells are written as they are, the rows' sets untouched),
// what follows a left release, and its export.
#include "BusiModel/project/unCaProject.h"
#include "CommForm/unZephraGridExport.h"
#include "Drawing/view/fmPickCADMainEquipmentMsg.h"

// Fills the start cell's text over the range in either direction: a drag from row 5 to row 2
// writes rows 2 to 5. A drag with Ctrl alone writes nothing, as this table has no counting fill.
void TfrmPickCADMainEquipmentMsg::DragFilled(int AStartRow, int AEndRow, int AWorkCol, Qt::KeyboardModifiers AKeys)
{
    if (AKeys == Qt::ControlModifier)
        return;
    const QString text = Cell(AStartRow, AWorkCol);
    for (int r = std::min(AStartRow, AEndRow); r <= std::max(AStartRow, AEndRow); ++r)
        SetCellText(r, AWorkCol, text);
}

void TfrmPickCADMainEquipmentMsg::ExportToExcel()
{
    const QString table = QStringLiteral("主要设备表");
    (void)ExportTableToExcel(FGrid, FDataObj ? FDataObj->GetPrjName() + QLatin1Char('_') + table : table, false);
}

// Chooses what the property frame and the library picker show from the ticked rows and the current
// one, which counts as ticked. With several rows the frame is emptied, since it can show one set
// at a time.
void TfrmPickCADMainEquipmentMsg::AfterLeftRelease()
{
    const int current = CurrentDataRow();
    QList<int> ticked;
    for (int r = 0; r < DataRowCount(); ++r)
        if (r == current || IsTicked(r))
            ticked << r;
    const auto library = [this](int ARow) { return RowLibrarySet(ARow); };
    if (ticked.size() > 1) {
        ShowRowSet(-1);
        // Prefers a row other than the current one. With row 0 current and row 2 ticked the list
        // is {0, 2}, so row 2's library set is shown.
        ShowLibrarySet(library(ticked.first() != current ? ticked.first() : ticked.at(1)));
    } else if (!ticked.isEmpty()) {
        const int row = ticked.first();
        // A single ticked row that is neither current nor linked has no set to show, so the frame
        // is emptied.
        ShowRowSet(row == current || RowLinked(row) ? row : -1);
        ShowLibrarySet(library(row));
    } else {
        ShowRowSet(-1);
        ShowLibrarySet(FNewCaSysComponentSet);
    }
    FCoord = {-1, -1};
    RefreshGrid();
}
