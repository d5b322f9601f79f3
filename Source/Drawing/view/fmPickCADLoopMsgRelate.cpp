// The loop table's main lines related automatically from the texts of its main-line column.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/recognition/unCaMainLineCompSet.h"
#include "Drawing/view/fmPickCADLoopMsg.h"
#include <QTableWidget>

// Reads the text in the main-line column of each row, has a component set made from it and gives
// that to the row, then brings the row's laying codes into line with the lists. Rows with an empty
// text keep the set they have.
void TfrmPickCADLoopMsg::actRelationCompSet()
{
    // A cell being typed into is taken first.
    if (const QModelIndex current = FGrid->currentIndex(); current.isValid()) {
        // Moving the current cell away and back makes the view commit an open editor. The target
        // row is 1 from row 0 and 0 from elsewhere, so the current cell really changes.
        FGrid->setCurrentCell(current.row() == 0 ? 1 : 0, 0);
        FGrid->setCurrentIndex(current);
    }
    const QString mainLine = QStringLiteral("主要管线");
    int main = -1, hor = -1, ver = -1, mains = 0;
    for (int c = 0; c < WorkColCount(); ++c) {
        const QString role = Role(c);
        if (role == mainLine && main < 0)
            main = c;
        mains += role.compare(mainLine, Qt::CaseInsensitive) == 0;
        if (role == QStringLiteral("水平敷设方式") && hor < 0)
            hor = c;
        if (role == QStringLiteral("垂直敷设方式") && ver < 0)
            ver = c;
    }
    if (main < 0 || mains > 1) {
        MessageDlg(main < 0 ? QStringLiteral("请设置主要管线列！") : QStringLiteral("主要管线只能有一列！"), mtInformation,
                   MsgDlgButtons({mbOK}));
        return;
    }
    for (int r = 0; r < DataRowCount(); ++r) {
        const QString text = Cell(r, main);
        if (text.isEmpty())
            continue;
        // A null result is handed on as well and takes the place of an earlier set; the laying
        // cells of such a row stay as they are.
        SetRelatedCompSet(r, GetCompSetByMainLine(text, LayTypeSet, FDataObj));
        if (!RelatedCompSet(r))
            continue;
        if (hor >= 0)
            NormaliseLayCell(r, hor, true);
        if (ver >= 0)
            NormaliseLayCell(r, ver, false);
    }
    FGrid->viewport()->update();
}
