// The handlers of the drawing view's editing actions: points, breaking and merging, lock and
// hide, labels and notes, stacking order, selection, start points of trays, the batch dialogs,
// the quantity switch and the CAD entity edit commands. Each checks its own condition again;
// a change that cannot be undone is recorded by an undo entry created before it and added
// after it, and an entry of a handler that leaves early is dropped.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmCustomShowSubtotal.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/base/unCaStartPointCommandIntf.h"
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmArcProperties.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/checks/unFrmBatchForms.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QAction>
#include <QTreeWidget>

namespace {

// An undo entry made by class name before a change; Add hands it to the history, and one
// never added is dropped with its holder.
class TUndoEntry {
public:
    // AClassName must be a name the factory knows. The holder also copes with getting no command
    // back, in which case Add does nothing and the edit stands without an undo step.
    explicit TUndoEntry(const char* AClassName)
        : FCommand(TCaUndoCommandFactory::GetInstance().CreateCommandByName(QString::fromLatin1(AClassName)))
    {
    }
    void Add()
    {
        // The move passes ownership of the command to the history, so the holder must not be used
        // again after Add.
        if (FCommand)
            (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(FCommand));
    }

private:
    std::unique_ptr<TCaBaseUndoCommand> FCommand;
};

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// Only mrYes counts as consent; any other result of the dialog is taken as a refusal.
bool Confirm(const QString& AText)
{
    return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes;
}

// The dirty flag is set before the observers hear of the change, so one that reads it while
// updating already sees the new state. A null project is accepted and ignored.
void MarkDirtyAndNotify(TCaProject* AProject, ICaFrmObserver* ASender)
{
    if (!AProject)
        return;
    AProject->SetDirty(true);
    AProject->NotifyObservers(ASender);
}

// The process-wide batch vertical pipe dialog while it is open.
TfrmBatchVerticalPipeSetting*& BatchVerticalPipeSetting()
{
    // Returned by reference so that the caller can both set and clear it. The pointer does not own
    // the dialog: actBatchVerticalPipeSettingExecute creates it, destroys it and then puts the
    // pointer back to null.
    static TfrmBatchVerticalPipeSetting* form = nullptr;
    return form;
}

} // namespace

// --- Points and segments --------------------------------------------------------------------

void TfrmImage::actAddPointExecute()
{
    TCaImageMediator& m = CaImageMediator();
    // The cast gives null both when there is no current shape and when the shape is of another
    // kind, so one test covers both cases.
    auto* shape = dynamic_cast<TCaDrawingShape*>(m.GetCurBaseShape());
    if (!shape || m.GetLastPointIndex() < 0)
        return;
    TUndoEntry entry("TCaInsertPointUndoCommand");
    // The point goes in at the mediator's last point index, with the coordinates of the last mouse
    // press rather than the present cursor position; its type is chosen by the mediator to suit
    // the shape.
    shape->InsertPoint(m.GetLastPointIndex(), FMouseDownPoint.x, FMouseDownPoint.y, m.GetPointTypeByBaseShape(shape));
    entry.Add();
    m.CalcProject();
}

// Inserts nothing itself. It puts the mediator back into its drawing state for a shape that
// already exists, so that points can be added to it. The selected shape serves when there is no
// current one.
void TfrmImage::actAddMorePointExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (!shape)
        shape = m.GetSelectBaseShape();
    if (!m.AllowAddMorePoint(shape))
        return;
    m.SetCurBaseShapeCompSet();
    SetImageCursor(crCrossHairs);
    m.StartDrawing();
    m.SetInDoing();
}

void TfrmImage::actDeletePointExecute()
{
    TCaImageMediator& m = CaImageMediator();
    // The question is put first; AllowDeletePoint is asked only after a yes, since the || stops at
    // the first true operand.
    if (!Confirm(QStringLiteral("是否删除选中的点？")) || !m.AllowDeletePoint())
        return;
    m.DeletePointShapeSelectPoint();
    RefreshView();
}

// Switches the last picked point between an ordinary point and an arc point. The checks that
// depend on the position run before the point is touched, so a refusal leaves the geometry as it
// was.
void TfrmImage::actArcPointExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (!m.AllowArcPoint(shape))
        return;
    QAction* action = Action(QStringLiteral("actArcPoint"));
    action->setChecked(!action->isChecked());
    // The new check state of the action is also the state the point is to take: checked makes it
    // an arc point, unchecked makes it an ordinary one again.
    const bool arc = action->isChecked();
    auto* point = dynamic_cast<TCaComplexPoint*>(shape->GetLastPickPoint());
    TCaPointList* points = shape->GetPointList();
    if (!point || !points)
        return;
    const int index = points->IndexOf(point);
    // An arc point needs a neighbour on both sides, so the ends of an open line are refused: with
    // five points, indexes 0 and 4 are turned down and 1 to 3 go on. An area has no such ends and
    // skips the test, and so does turning an arc point back.
    if (arc && !m.IsShapeArea(shape)) {
        if (index == 0) {
            Inform(QStringLiteral("第一个点无法转成弧形点！"));
            return;
        }
        if (index == points->Count() - 1) {
            Inform(QStringLiteral("最后一个点无法转成弧形点！"));
            return;
        }
    }
    TUndoEntry entry("TCaArcPointUndoCommand");
    // The component's start point must not become an arc point. An index of -1 means that no start
    // point is set, so it is ruled out before the comparison. Returning here drops the undo entry
    // unused.
    if (m.IsDigitizerShape(shape))
        if (TCaComponent* comp = m.GetCaComponent(shape);
            comp && comp->GetStartPointIndex() != -1 && index == comp->GetStartPointIndex()) {
            Inform(QStringLiteral("起点无法转成弧形点！"));
            return;
        }
    point->SetIsArcPoint(arc);
    m.CalcProject();
    entry.Add();
    RefreshView();
}

void TfrmImage::actArcPropertiesExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (!m.AllowArcProperties(shape))
        return;
    auto* point = dynamic_cast<TCaComplexPoint*>(shape->GetLastPickPoint());
    // The picked point has to be an arc point already; actArcPointExecute is what makes it one.
    if (!point || !point->GetIsArcPoint())
        return;
    TfrmArcProperties dialog(this);
    // A refusal by InitData comes before BeforeModalDialog, so the Before and After calls stay
    // paired on every path.
    if (!dialog.InitData(point))
        return;
    BeforeModalDialog();
    dialog.exec();
    AfterModalDialog();
}

void TfrmImage::actSegmentEditExecute()
{
    TCaImageMediator& m = CaImageMediator();
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    // The order matters: the shape is tested for null before it is passed on, and the dialog opens
    // only when editing is allowed. The view is redrawn only if the dialog reports true.
    if (shape && m.AllowSegmentEdit(shape) && ShowSegmentEditDialog(shape))
        RefreshView();
}

void TfrmImage::actBreakExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (!m.AllowBreakShape(shape) || !m.IsDigitizerShape(shape))
        return;
    TCaPoint* point = shape->GetLastPickPoint();
    TCaPointList* points = shape->GetPointList();
    if (!point || !points)
        return;
    // Breaking at an end would leave one part without a segment. Of five points, only those at
    // indexes 1 to 3 can be used.
    const int index = points->IndexOf(point);
    if (index == 0) {
        Inform(QStringLiteral("第一个点无法打断！"));
        return;
    }
    if (index == points->Count() - 1) {
        Inform(QStringLiteral("最后一个点无法打断！"));
        return;
    }
    TUndoEntry entry("TCaBreakShapeUndoCommand");
    m.BreakShape(shape, point, nullptr);
    entry.Add();
    RefreshView();
}

void TfrmImage::actShearExecute()
{
    // Without a loaded bitmap there is nothing to cut on, so the command is silently ignored.
    if (IsLoadedBitmap())
        CaImageMediator().StartShearLineComp();
}

// Joins shapes that meet at the clicked place. The user picks in a dialog which shape is to be
// kept, and the mediator then does the merge.
void TfrmImage::actMergeExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaShapeRefList first;
    TCaShapeRefList last;
    // Both lists are filled by this call. One of them may stay empty; the handler gives up only
    // when both are.
    m.PickShapeLineByFirstLastPoint(float(FMouseDownPoint.x), float(FMouseDownPoint.y), float(GetScale()), first,
                                    last);
    if (first.empty() && last.empty())
        return;
    TfrmMergePipe dialog(this);
    if (!dialog.InitData(first, last))
        return;
    BeforeModalDialog();
    const int result = dialog.exec();
    AfterModalDialog();
    // Leaving before the undo entry is created means that a cancelled dialog changes neither the
    // drawing nor the history.
    if (result != QDialog::Accepted)
        return;
    // Rows are the first list's shapes, then the last list's.
    const TPipeReserve reserve = dialog.GetReserveShape() < int(first.size()) ? prFirst : prSecond;
    // With two shapes in the first list and three in the last, rows 0 and 1 give prFirst and rows
    // 2 to 4 give prSecond.
    TUndoEntry entry("TCaMergeShapeUndoCommand");
    m.MergeShape(first, last, reserve);
    // The project is recalculated before the entry is added, so the entry goes into the history
    // only when the quantities match the merged shape.
    m.CalcProject();
    entry.Add();
    RefreshView();
}

// --- Shape state -----------------------------------------------------------------------------

void TfrmImage::actLockExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (!m.AllowLockShape(shape))
        return;
    TUndoEntry entry("TCaLockShapeUndoCommand");
    // The same action locks and unlocks: the new state is the opposite of the shape's present one.
    shape->SetLocked(!shape->GetLocked());
    entry.Add();
    m.ProjectDataChanged();
}

void TfrmImage::actHideExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page || !m.IsAllowHideSelectedShape())
        return;
    TUndoEntry entry("TCaHideShapeUndoCommand");
    // The selection is copied before the loop, so anything SetVisible does to the page's own
    // selection cannot disturb the iteration.
    const TCaShapeRefList shapes = page->CurAllSelectedShapeList();
    for (TCaBaseShape* shape : shapes)
        shape->SetVisible(false);
    entry.Add();
    MarkDirtyAndNotify(m.GetDataObj(), this);
    RefreshView();
}

void TfrmImage::actResetLocationExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TUndoEntry entry("TCaResetPositionUndoCommand");
    // Unlike most handlers here it asks for no condition first; the mediator decides what there is
    // to reset.
    m.ResetLocation();
    entry.Add();
    MarkDirtyAndNotify(m.GetDataObj(), this);
}

// The position in the owner's list is the stacking order: the last place is the front and the
// first is the back, as actSendtoBackExecute shows from the other side.
void TfrmImage::actBringtoFrontExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (!m.AllowBringtoFront(shape))
        return;
    TUndoEntry entry("TCaBrintToFrontUndoCommand");
    // Only a shape held by a TCaShapeList can be restacked; for any other owner the handler leaves
    // here.
    auto* list = dynamic_cast<TCaShapeList*>(shape->GetOwner());
    if (!list)
        return;
    if (const int index = list->IndexOf(shape); index >= 0) {
        // The selection is cleared before the move. The target is the last valid index: in a list
        // of four, a shape at index 1 moves to index 3.
        shape->SetSelected(false);
        list->Move(index, list->Count() - 1);
        RefreshView();
    }
    entry.Add();
}

void TfrmImage::actSendtoBackExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (!m.AllowSendtoBack(shape))
        return;
    auto* list = dynamic_cast<TCaShapeList*>(shape->GetOwner());
    // A missing list and a shape that is not in the list both come out as -1, so one test stops
    // the handler before an undo entry is made.
    const int index = list ? list->IndexOf(shape) : -1;
    if (index < 0)
        return;
    TUndoEntry entry("TCaSendToBackUndoCommand");
    shape->SetSelected(false);
    // Index 0 is the back of the stacking order.
    list->Move(index, 0);
    entry.Add();
    RefreshView();
}

// --- Labels and notes ------------------------------------------------------------------------

void TfrmImage::actShowLabelExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return;
    // One value is worked out for the whole selection, so shapes whose labels differ end up alike:
    // a checked action hides the labels, an unchecked one shows them.
    const bool show = !Action(QStringLiteral("actShowLabel"))->isChecked();
    TUndoEntry entry("TCaShowLabelUndoCommand");
    const TCaShapeRefList shapes = page->CurAllSelectedShapeList();
    for (TCaBaseShape* item : shapes) {
        TObject* shape = item;
        // A selected label stands for the shape it belongs to. If both the label and its shape are
        // selected, the shape is handled twice with the same value, which gives the same result.
        if (auto* label = dynamic_cast<TCaLabel*>(item))
            shape = label->GetBaseShape();
        auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape);
        if (!digitizer)
            continue;
        // The hint flag is kept on the component, the label itself is handled through the page. A
        // shape without a component still gets its label switched.
        if (TCaComponent* comp = m.GetCaComponent(digitizer))
            comp->SetShowLineHint(show);
        m.ShowLabel(page, digitizer, show);
    }
    entry.Add();
    RefreshView();
}

void TfrmImage::actHideLabelExecute()
{
    TCaImageMediator& m = CaImageMediator();
    if (!m.AllowHideLabel(m.GetCurBaseShape()))
        return;
    TUndoEntry entry("TCaHideLabelUndoCommand");
    // Acts on the one picked note, not on the whole selection; actHideNoteExecute is the one that
    // goes through all selected notes.
    if (TCaNote* note = m.GetPickNote())
        note->SetVisible(false);
    entry.Add();
    m.ProjectDataChanged();
    // The page pane is optional and may not be open.
    if (FPageForm)
        FPageForm->UpdateFrm();
    RefreshView();
}

void TfrmImage::actEditLabelExecute()
{
    TCaImageMediator& m = CaImageMediator();
    if (!m.AllowShowLabelProperty())
        return;
    TUndoEntry entry("TCaEditLabelUndoCommand");
    // The flag tells the dialog shared with actEditNoteExecute that a label is being edited; notes
    // pass false.
    ShowNoteEditDialog(m.GetPickNote(), true);
    entry.Add();
    RefreshView();
}

void TfrmImage::actEditNoteExecute()
{
    TCaImageMediator& m = CaImageMediator();
    if (!m.AllowEditNote())
        return;
    TUndoEntry entry("TCaEditNoteUndoCommand");
    ShowNoteEditDialog(m.GetPickNote(), false);
    entry.Add();
    RefreshView();
}

// Hides every selected note. The list is copied first, so hiding cannot change what is being
// looped over.
void TfrmImage::actHideNoteExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!m.AllowHideNote() || !page)
        return;
    const TCaShapeRefList notes = page->CurSelectedNoteList();
    for (TCaBaseShape* note : notes)
        note->SetVisible(false);
    m.ProjectDataChanged();
    if (FPageForm)
        FPageForm->UpdateFrm();
    RefreshView();
}

void TfrmImage::actDeleteNoteExecute()
{
    TCaImageMediator& m = CaImageMediator();
    if (!m.AllowDeleteNote())
        return;
    // Goes through the view's general deletion of the selection, so this handler adds only the
    // permission check and the notice that the data changed.
    DeleteSelectedObjects();
    m.ProjectDataChanged();
}

// --- Moving, selecting, stopping -------------------------------------------------------------

void TfrmImage::actMoveExecute()
{
    TCaImageMediator& m = CaImageMediator();
    // Comes before the bitmap test, so drawing in progress is stopped even when no move can start.
    m.StopDrawing(false);
    if (IsLoadedBitmap())
        m.StartPreMove();
}

void TfrmImage::actSelectAllExecute()
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    if (!page)
        return;
    // The four lists are walked in the same way; a list the page does not have is skipped.
    const TCaShapeList* lists[] = {page->GetDigitizerShapeList(), page->GetRegionShapeList(),
                                   page->GetShadowShapeList(), page->GetNoteList()};
    for (const TCaShapeList* list : lists)
        if (list)
            for (int i = 0; i < list->Count(); ++i)
                if (auto* shape = dynamic_cast<TCaBaseShape*>(list->GetItem(i)); shape && shape->GetVisible())
                    shape->SetSelected(true);
}

void TfrmImage::actSelComponentsExecute()
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    TfrmSelComponents dialog(this);
    // FLastSelList belongs to the form and is passed by address, so it outlives the dialog and is
    // there again at the next opening.
    if (!dialog.InitData(page, &FLastSelList))
        return;
    // Makes the first type current before the dialog is shown; an empty tree has no such item and
    // is left alone.
    if (QTreeWidgetItem* first = dialog.CtBusiType->topLevelItem(0))
        dialog.CtBusiType->setCurrentItem(first);
    BeforeModalDialog();
    if (dialog.exec() == QDialog::Accepted)
        RefreshView();
    AfterModalDialog();
}

// Hands the mouse over to a registered command that picks components. The handler returns at once;
// the result arrives later through the callback.
void TfrmImage::actSelectCompExecute()
{
    TCaImageMediator& m = CaImageMediator();
    if (!m.GetCurBluePrint())
        return;
    TCaBaseCommand* command = TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaSelectComponentCommand"));
    if (!command)
        return;
    // The command gets its view first, then is reset and started, and only at the end becomes the
    // mediator's current command. That way no mouse event can reach it half prepared.
    PrepareViewCommand(command);
    (void)command->Reset();
    (void)command->Start();
    // Runs after the command has executed, long after this handler has returned. A null object
    // means there is no result to show, so nothing is refreshed.
    command->OnAfterCommandExecuteEvent = [this](TObject* AObject) {
        if (AObject) {
            RefreshView();
            UpdateAllRelativeForm();
        }
    };
    m.SetCommand(command);
}

// Stops whatever is going on, in two stages: drawing first, then the operation that the mediator
// still reports.
void TfrmImage::actStopExecute()
{
    TCaImageMediator& m = CaImageMediator();
    if (m.AllowStopDrawing(m.GetCurBaseShape())) {
        // AfterStopDrawing leaves the assistant form alone while FPauseDrawing is set. Clearing
        // the flag before the stop makes this a real end of drawing instead of a pause.
        FPauseDrawing = false;
        StopDrawing(false);
        m.CalcProject();
    }
    // The operation is read only now, because StopDrawing above may have changed it.
    switch (m.GetOpFunc()) {
    case opShadowShape:
        m.StopShadowShape();
        break;
    case opPatchCopy: m.StopPatchCopy(); break;
    case opFlipCopy: m.StopFlipCopy(); break;
    case opRegionShape: m.StopRegionShape(); break;
    case opCropIcon: m.StopCropAaNewIcon(); break;
    case opPrePaste: m.StopPrePaste(); break;
    case opCopy: m.StopPaste(); break;
    case opPreMove:
    case opMoveShape: m.StopMove(); break;
    default:
        // An operation without its own stop routine may still be driven by a command; taking that
        // command away ends it.
        if (m.GetCommand())
            m.SetCommand(nullptr);
        break;
    }
    RefreshView();
}

// --- Start points of trays -------------------------------------------------------------------

void TfrmImage::PrepareViewCommand(TCaBaseCommand* ACommand)
{
    // Each command gets this view. Only those derived from TCaBaseSelectAndCreateCommand also need
    // the mediator and the image proxy. The proxy is lent by raw pointer and stays owned by the
    // form.
    TCaImageMediator& m = CaImageMediator();
    ACommand->SetIFrmImage(this);
    if (auto* twoPoint = dynamic_cast<TCaBaseSelectAndCreateCommand*>(ACommand)) {
        twoPoint->SetImageMediator(&m);
        twoPoint->SetImageProxy(FCaImageProxy.get());
    }
}

// Sets or deletes a start point by playing a single left click at P to the start point command, so
// the user need not click again after choosing the menu item. True means the click was delivered,
// not that it hit a shape.
bool TfrmImage::ClickStartPointCommand(bool ASet, const TGPointF& P)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseCommand* command = TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaSetStartPointCommand"));
    auto* flagged = dynamic_cast<ICaStartPointCommand*>(command);
    if (!command || !flagged)
        return false;
    PrepareViewCommand(command);
    (void)command->Reset();
    (void)command->Start();
    // The flag chooses between setting and deleting. It is set after Reset and Start, so neither
    // can overwrite it, and before the click that depends on it.
    flagged->SetFlag(ASet);
    m.SetCommand(command);
    command->MouseDown(mbLeft, 0, 0, 0, P);
    // The command is taken away again at once, so the next real click is not treated as another
    // start point.
    m.SetCommand(nullptr);
    return true;
}

void TfrmImage::actAddStartPointExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return;
    double magnification = GetScale();
    // The magnifier multiplies the page scale: a scale of 2 under a magnifier zoom of 3 picks with
    // 6.
    if (HasMagGlass())
        magnification *= GetMagGlassZoom();
    TCaShapeRefList picked = page->PickAllShape(nullptr, float(FMouseUpPoint.x), float(FMouseUpPoint.y),
                                                float(magnification));
    // The shapes under the mouse-up point are passed to BreakBridges before the start point is set
    // at that same point.
    m.BreakBridges(picked);
    if (!IsLoadedBitmap())
        return;
    // Once the click has been delivered, the undo history is emptied, so earlier edits can no
    // longer be undone.
    if (ClickStartPointCommand(true, FMouseUpPoint))
        TCaUndoCommandList::GetInstance().Clear();
    RefreshView();
}

void TfrmImage::actDeleteStartPointExecute()
{
    if (!IsLoadedBitmap())
        return;
    // Deleting uses the point where the button was pressed, while adding uses the point where it
    // was released.
    ClickStartPointCommand(false, FMouseDownPoint);
    RefreshView();
}

// --- Dialogs and quantities ------------------------------------------------------------------

void TfrmImage::actBatchLoopExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!prj || !page)
        return;
    TfrmBathLoop dialog(this);
    dialog.InitData(page);
    dialog.SetImageForm(this);
    BeforeModalDialog();
    dialog.exec();
    AfterModalDialog();
    // The loops are checked again and the observers told whatever the dialog returned, since it
    // may have changed loops before being closed.
    m.ReCheckPrjLoop();
    prj->NotifyObservers(this);
}

void TfrmImage::actBatchModifyParamExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!prj || !page)
        return;
    TfrmBatchModifyParam dialog(this);
    const TCaShapeRefList& shapes = page->CurSelectedShapeList();
    // The dialog takes plain TObject pointers, so the selected shapes are copied into a list of
    // that type. They are still the page's own shapes.
    if (!dialog.InitData(prj, QList<TObject*>(shapes.begin(), shapes.end())))
        return;
    BeforeModalDialog();
    const int result = dialog.exec();
    AfterModalDialog();
    // Accepting is not enough: the observers are told only if a parameter was really modified.
    if (result == QDialog::Accepted && dialog.FHasModifiedParam)
        prj->NotifyObservers(this);
}

void TfrmImage::actBatchVerticalPipeSettingExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    // Held by a smart pointer so that its end can be timed: the dialog is destroyed explicitly
    // below, before the shared pointer is cleared.
    auto dialog = std::make_unique<TfrmBatchVerticalPipeSetting>(this);
    BatchVerticalPipeSetting() = dialog.get();
    dialog->SetImageMediator(&m);
    dialog->SetImageForm(this);
    QList<TObject*> shapes;
    // Without a page the list stays empty, and InitData decides whether the dialog opens.
    if (page)
        for (TCaBaseShape* shape : page->CurSelectedShapeList())
            shapes << shape;
    if (dialog->InitData(m.GetDataObj(), shapes)) {
        BeforeModalDialog();
        dialog->exec();
        AfterModalDialog();
    }
    // The shared pointer is cleared only after the destructor has run, and this also happens when
    // InitData refused.
    dialog.reset();
    BatchVerticalPipeSetting() = nullptr;
}

void TfrmImage::actSummaryQtyExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TfrmCustomShowSubtotal dialog(this);
    dialog.InitData(m.GetDataObj(), m.GetCurBluePrint());
    BeforeModalDialog();
    dialog.exec();
    AfterModalDialog();
}

// Drops a component's calculated results from its parameters, or restores them, and tells the
// caller whether that worked. The notifications and the recalculation follow only when every
// switch succeeded.
bool TfrmImage::SwitchSummaryQty(TCaComponent* AComponent, bool ARestore)
{
    const auto switchOne = [ARestore](TCaComponent* AComp) {
        return ARestore ? AComp->RestorepgCalcResParam() : AComp->GetParamList()->DeletepgCalcRes();
    };
    if (!switchOne(AComponent))
        return false;
    for (int i = 0; i < AComponent->Count(); ++i) {
        auto* sub = dynamic_cast<TCaComponent*>(AComponent->GetItem(i));
        // Of the direct children only those named 设备支架 are switched along with the component; the
        // others are left as they are.
        if (sub && sub->GetName() == QStringLiteral("设备支架") && !switchOne(sub))
            return false;
    }
    // The change is announced downwards and upwards before the project is recalculated. The undo
    // history is emptied afterwards, so no older step can be undone across the switch.
    AComponent->Notify(AComponent, downMsg);
    AComponent->Notify(AComponent, upMsg);
    CaImageMediator().CalcProject();
    TCaUndoCommandList::GetInstance().Clear();
    return true;
}

void TfrmImage::actRemoveSummaryQtyExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page || !IsLoadedBitmap())
        return;
    const TCaShapeRefList shapes = page->CurSelectedShapeList();
    if (shapes.empty())
        return;
    // The check mark decides the direction for the whole selection: checked restores the
    // quantities, unchecked removes them.
    const bool restore = Action(QStringLiteral("actRemoveSummaryQty"))->isChecked();
    int failures = 0;
    for (TCaBaseShape* shape : shapes) {
        if (!m.AllowShowShapeProperty(shape))
            return;
        TCaComponent* comp = m.GetCaComponent(shape);
        if (!comp)
            return;
        // A failure is counted and the loop goes on, so one component that cannot be switched does
        // not hold up the others.
        if (!SwitchSummaryQty(comp, restore))
            ++failures;
    }
    // With five shapes selected and two failures, the message names 5 selected components and 2
    // failed operations.
    const QString n = QString::number(shapes.size());
    const QString what = restore ? QStringLiteral("计算工程量") : QStringLiteral("不计工程量");
    if (failures > 0)
        Inform(QStringLiteral("当前选中的") + n + QStringLiteral("个构件，") + QString::number(failures)
               + QStringLiteral("个") + what + QStringLiteral("操作失败！"));
    else
        Inform(QStringLiteral("当前选中的") + n + QStringLiteral("个构件，") + what + QStringLiteral("操作成功！"));
    m.StopDragPoint();
}

// --- Other views -----------------------------------------------------------------------------

void TfrmImage::actShowLineCompExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    // Opens only while the view is idle: no metafile pick, no drawing and no active command may be
    // under way.
    if (!shape || m.GetPickupMetafileState() != pmNone || m.GetInDrawing() || m.GetCommand())
        return;
    ShowWiringSituation(shape);
}

void TfrmImage::actGotoItemExecute()
{
    // Needs both a digitizer shape as the current one and an open estimating form.
    if (CaImageMediator().IsDigitizerShape(CaImageMediator().GetCurBaseShape()) && FEstimatingForm)
        SetCurrentActiveForm(FEstimatingForm);
}

void TfrmImage::actVerSubCompCountExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (!m.IsDigitizerShape(shape))
        return;
    if (TCaComponent* comp = m.GetCaComponent(shape))
        Inform(QString::number(comp->GetVerticalSubCompList().size()));
}

// --- Continuing a run after a parameter change -----------------------------------------------

void TfrmImage::CompInputParamChanged()
{
    TCaImageMediator& m = CaImageMediator();
    if (!CanPauseDraw())
        return;
    // The end point is copied by value before PauseDrawing, because pausing ends the shape and its
    // points may not be there afterwards.
    bool remembered = false;
    double x = 0, y = 0;
    TCaPointClass pointClass = nullptr;
    if (auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape()))
        if (TCaPointList* points = shape->GetPointList(); points && points->Count() > 0)
            if (auto* last = dynamic_cast<TCaPoint*>(points->GetItem(points->Count() - 1))) {
                x = last->GetX();
                y = last->GetY();
                // The class is kept along with the position, so the new run starts with the same
                // kind of point.
                pointClass = last->ClassType();
                remembered = true;
            }
    PauseDrawing();
    if (remembered) {
        QString message;
        // After a run through (0,0), (10,0) and (10,5), the new component gets (10,5) as its first
        // point, so no gap appears. If no component can be created, drawing stops.
        if (m.NewComponent(message)) {
            m.TurnIntoDrawing();
            if (auto* shape = dynamic_cast<TCaDrawingShape*>(m.GetCurBaseShape()))
                shape->AddPoint(x, y, pointClass);
        } else {
            m.StopDrawing(false);
        }
    }
    // Typing the parameter took the focus elsewhere; it goes back to the drawing, but a hidden
    // widget is not asked to take it.
    if (Image->isVisible())
        Image->setFocus();
}

// --- CAD entity edit commands ----------------------------------------------------------------

void TfrmImage::actAddCADLineExecute() { FCaImageCADOper->AddCADLine(); }
// The CAD commands are only passed on, so FCaImageCADOper has to exist before any of them can be
// triggered.
void TfrmImage::actExtendCADLineExecute() { FCaImageCADOper->ExtendCADLine(); }
void TfrmImage::actDeleteCADEntityExecute() { FCaImageCADOper->DeleteCADEntity(); }
void TfrmImage::actModifyEntityLayerExecute() { FCaImageCADOper->ModifyCADEntityLayer(); }
void TfrmImage::actMoveCADEntityExecute() { FCaImageCADOper->MoveCADEntity(); }
void TfrmImage::actPruneCADLineExecute() { FCaImageCADOper->PruneCADLine(); }
void TfrmImage::actCopyCADEntityExecute() { FCaImageCADOper->CopyCADEntity(); }
