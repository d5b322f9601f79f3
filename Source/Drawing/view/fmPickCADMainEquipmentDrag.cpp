// The legend table's drag fill (the cells are written as they are, the rows' sets untouched)
// and its export.
#include "BusiModel/project/unCaProject.h"
#include "CommForm/unZephraGridExport.h"
#include "Drawing/view/fmPickCADMainEquipmentMsg.h"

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
