// The legend dialog and its set picker: each entry of the picker's list ends with the picker's
// link icon (its hint, and a release on it links the ticked rows), and a set dragged from the list onto a
// row's "SubClass" cell links that row.
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/view/fmLibrarySetLink.h"
#include "Drawing/view/fmPickCADMainEquipmentMsg.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>


// Needs frmSelCompSetView to exist already. Events of the list's viewport then reach eventFilter,
// which passes them to PickerListEvent; the grid viewport's filter was installed by the base
// constructor.
void TfrmPickCADMainEquipmentMsg::InstallPickerLinks()
{
    QListWidget* list = frmSelCompSetView->lvCompSet;
    FLinkHint = new TCaPickerLinkHint(*frmSelCompSetView, this);
    FHintWindow = FLinkHint->HintWindow();
    list->viewport()->installEventFilter(this);
    list->setDragEnabled(true);
    // The list is a drag source only, so a set cannot be dropped back into it.
    list->setDragDropMode(QAbstractItemView::DragOnly);
    FGrid->setAcceptDrops(true);
    FGrid->viewport()->setAcceptDrops(true);
}

QRect TfrmPickCADMainEquipmentMsg::LinkIconRect(const QListWidgetItem* AItem) const
{
    if (!AItem)
        return {};
    // The picker draws its icon at the row's right end, 4 pixels in.
    const QRect r = frmSelCompSetView->lvCompSet->visualItemRect(AItem);
    // An entry at left 0, 200 wide, with a 16 pixel icon gives left 200 - 16 - 4 = 180, so the
    // icon covers 180 to 195. Without images the rectangle has no width.
    const int width = frmSelCompSetView->ImageList.isEmpty() ? 0 : frmSelCompSetView->ImageList.first().width();
    return QRect(r.left() + r.width() - width - 4, r.top(), width, r.height());
}

// Always returns false, so the list still gets the event for its own selecting and dragging. A
// left release off the icon only remembers the selected set; with nothing selected the earlier one
// stays.
bool TfrmPickCADMainEquipmentMsg::PickerListEvent(QEvent* AEvent)
{
    FLinkHint->Track(AEvent);
    if (AEvent->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (FLinkHint->OverIcon(mouse->position().toPoint()))
            btnApplyClick();
        else if (TCaSysComponentSet* set = frmSelCompSetView->GetSelectCompSet())
            FNewCaSysComponentSet = set;
    }
    return false;
}

bool TfrmPickCADMainEquipmentMsg::AcceptsSetDrag(const QObject* ASource, const QPoint& APos) const
{
    // Qt gives a null source for a drag that began in another application.
    if (!ASource || ASource != frmSelCompSetView->lvCompSet)
        return false;
    const QModelIndex index = FGrid->indexAt(APos);
    // Only the last grid column takes a set, and row 0 is refused as the role row. With 9 columns
    // that means column 8 from row 1 on.
    return index.isValid() && index.row() >= 1 && index.column() == FGrid->columnCount() - 1;
}

void TfrmPickCADMainEquipmentMsg::DropLibrarySet(const QPoint& APos)
{
    // Restored first, so the early returns below also leave cell selection switched on.
    FIsCanSelectCell = true;
    TCaSysComponentSet* library = PickedLibrarySet();
    if (!library) {
        MessageDlg(QStringLiteral("请选择要关联的构件类！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    // The positions themselves are not used here; the call only stops the drop when the roles do
    // not pass.
    int name = -1, model = -1, height = -1;
    if (!CheckRoles(name, model, height))
        return;
    // Grid row 3 is data row 2. The role row gives -1 and a position off the cells -2, and both
    // are refused below.
    const int row = FGrid->indexAt(APos).row() - 1;
    if (row < 0 || row >= DataRowCount()) {
        MessageDlg(QStringLiteral("请拖拽到数据行！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    LinkRow(row, library);
    ShowRowLinks();
    // Shows the set of the grid's current row, which need not be the row dropped on.
    ShowRowSet(CurrentDataRow());
}

bool TfrmPickCADMainEquipmentMsg::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The null test matters because the grid's filter works before the picker has been set.
    if (frmSelCompSetView && AWatched == frmSelCompSetView->lvCompSet->viewport())
        return PickerListEvent(AEvent) || TCaPickTableDialog::eventFilter(AWatched, AEvent);
    if (AWatched == FGrid->viewport()) {
        switch (AEvent->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* drag = static_cast<QDragMoveEvent*>(AEvent);
            FIsCanSelectCell = false;
            if (AcceptsSetDrag(drag->source(), drag->position().toPoint()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Handled here even when refused; otherwise the grid's own drag handling would answer
            // the event too.
            return true;
        }
        case QEvent::DragLeave:
            FIsCanSelectCell = true;
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(AEvent);
            if (AcceptsSetDrag(drop->source(), drop->position().toPoint())) {
                drop->acceptProposedAction();
                DropLibrarySet(drop->position().toPoint());
            }
            // A refused drop does not reach DropLibrarySet, so the flag has to be restored here as
            // well.
            FIsCanSelectCell = true;
            return true;
        }
        default:
            break;
        }
    }
    return TCaPickTableDialog::eventFilter(AWatched, AEvent);
}
