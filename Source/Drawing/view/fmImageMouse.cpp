// The mouse dispatch of the drawing view: the controller's command first, then the CAD pick
// mode, then the tool operation, then plain selection, hover hints, panning and the menus.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unCaMouseMoveController.h"
#include "Drawing/view/unImgView32.h"
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>
#include <QToolButton>
#include <QTimer>
#include <cmath>

namespace {

// A null command gives false, so the result of GetCommand() can be passed in untested. DerivesFrom
// keeps the same rule.
bool ClassIs(const TCaBaseCommand* ACommand, const char* AName)
{
    return ACommand && ACommand->ClassNameIs(QString::fromLatin1(AName));
}

bool DerivesFrom(const TCaBaseCommand* ACommand, const char* AName)
{
    return ACommand && ACommand->InheritsFromName(QString::fromLatin1(AName));
}

// The locate command is passed over, so a press goes on to the pick modes and the tool operation
// while that command stays active.
bool ReceivesLeftPress(const TCaBaseCommand* C) { return C && !ClassIs(C, "TCaLocateShapeCommand"); }

bool ReceivesMove(const TCaBaseCommand* C) { return C && !ClassIs(C, "TCaAutoDisposeLineForBridgeCommand"); }

// Commands derived from the bridge command get the press but not the release; their release runs
// on into the pick and tool steps of LeftRelease.
bool ReceivesLeftRelease(const TCaBaseCommand* C)
{
    return C && !ClassIs(C, "TCaLocateShapeCommand") && !DerivesFrom(C, "TCaAutoDisposeLineForBridgeCommand");
}

// Commands of these families handle the right button themselves. RightRelease drops any other
// command on a right click that did not pan.
bool ReceivesRightRelease(const TCaBaseCommand* C)
{
    static const char* const classes[] = {"TCaAutoDisposeLineForBridgeCommand", "TCaSelectComponentCommand",
                                          "TCaPipeCrossingCommand",            "TCaMoveEndpointCommand",
                                          "TCaCADEditBaseCommand",             "TCaLocateShapeCommand",
                                          "TCaBaseCADCommand",                 "TCaRotateShapeByThreePointsCommand"};
    for (const char* name : classes)
        if (DerivesFrom(C, name))
            return true;
    return false;
}

// The press and release handlers give these commands the raw point; other commands get the snapped
// one.
bool IsCADCommand(const TCaBaseCommand* C) { return DerivesFrom(C, "TCaBaseCADCommand"); }

// A null shape, or one that is not a TCaDrawingShape, fails the cast and counts as having no
// points.
bool HasPoints(TCaBaseShape* AShape)
{
    auto* drawing = dynamic_cast<TCaDrawingShape*>(AShape);
    return drawing && drawing->GetPointList() && drawing->GetPointList()->Count() > 0;
}

// Moves only the loose end that follows the mouse, not the points already set. A null shape or one
// without such an end is ignored.
void SetRubberEnd(TCaBaseShape* AShape, const TGPointF& P)
{
    if (TCaPoint* end = AShape ? AShape->GetMousePoint() : nullptr) {
        end->SetX(P.x);
        end->SetY(P.y);
    }
}

// Buttons other than right and middle, such as the side buttons, count as the left one.
TMouseButton ButtonOf(Qt::MouseButton AButton)
{
    switch (AButton) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

// Qt leaves the released button out of the buttons of a release event. A plain left release
// therefore gives 0, and one with Ctrl held gives exactly ssCtrl, the value LeftRelease compares
// with.
TShiftState ShiftOf(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons)
{
    TShiftState s = 0;
    if (AModifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (AModifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (AModifiers & Qt::AltModifier)
        s |= ssAlt;
    if (AButtons & Qt::LeftButton)
        s |= ssLeft;
    if (AButtons & Qt::RightButton)
        s |= ssRight;
    if (AButtons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

// Outside the control only a box selection goes on, with the position clamped to 0.
bool ClampOutside(const TCaImageMediator& m, int& X, int& Y)
{
    // Only the left and top edges are tested; a position past the right or bottom edge passes
    // unchanged. In a box selection (-5, 20) becomes (0, 20).
    if (X >= 0 && Y >= 0)
        return true;
    if (m.GetOpFunc() != opMutiSelect)
        return false;
    X = std::max(X, 0);
    Y = std::max(Y, 0);
    return true;
}

// One pixel of jitter is tolerated on each axis: from 100 to 101 is no move, from 100 to 102 is
// one.
bool Moved(int AOldX, int AOldY, int X, int Y) { return std::abs(AOldX - X) > 1 || std::abs(AOldY - Y) > 1; }

} // namespace

// --- Qt events into the handlers -------------------------------------------------------------

void TfrmImage::ImageMouseDown(QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    ImageMouseDown(ButtonOf(AEvent->button()), ShiftOf(AEvent->modifiers(), AEvent->buttons()), p.x(), p.y());
}

void TfrmImage::ImageMouseMove(QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    ImageMouseMove(ShiftOf(AEvent->modifiers(), AEvent->buttons()), p.x(), p.y());
}

void TfrmImage::ImageMouseUp(QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    ImageMouseUp(ButtonOf(AEvent->button()), ShiftOf(AEvent->modifiers(), AEvent->buttons()), p.x(), p.y());
}

void TfrmImage::ImageMouseWheel(QWheelEvent* AEvent)
{
    bool handled = false;
    const QPoint p = AEvent->position().toPoint();
    ImageMouseWheel(ShiftOf(AEvent->modifiers(), AEvent->buttons()), AEvent->angleDelta().y(), p.x(), p.y(), handled);
    if (handled)
        AEvent->accept();
}

// --- Conversions -----------------------------------------------------------------------------

float TfrmImage::Magnification() const
{
    // The glass enlarges on top of the page scale: a glass zoom of 2 at scale 1.5 gives 3.
    const double scale = FCaImageProxy->GetScale();
    return float(FHasMagGlass ? FMagGlassZoom * scale : scale);
}

// The result holds for the present scroll position and scale, so a point needed after scrolling or
// zooming must be converted again.
TGPointF TfrmImage::ScreenToDrawing(int X, int Y) const
{
    return TGPointF{FCaImageProxy->MouseToBluePrintPointX(float(X)), FCaImageProxy->MouseToBluePrintPointY(float(Y))};
}

// P changes only on a hit. On false it is still the raw point, which lets callers ignore the
// result and simply go on with P.
bool TfrmImage::SnapInPlace(TGPointF& P)
{
    double x = P.x;
    double y = P.y;
    if (!CaImageMediator().SnapPoint(P.x, P.y, x, y))
        return false;
    P = TGPointF{x, y};
    return true;
}

// Keeps two anchors for the next step: the screen position, which always moves on, and the drawing
// position, which stays put while the mediator forbids changing it.
void TfrmImage::AnchorUpdate(int X, int Y)
{
    FOldX = X;
    FOldY = Y;
    if (CaImageMediator().CanChangeLastMousePos()) {
        const TGPointF p = ScreenToDrawing(X, Y);
        FBitMapX = p.x;
        FBitMapY = p.y;
    }
}

// Called after a command has handled an event. The command is read anew from the mediator, since
// its handler may have replaced or cleared it.
void TfrmImage::DropFinishedCommand()
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetCommand() && m.GetCommand()->GetCommandState() == cmsFinish)
        m.SetCommand(nullptr);
}

void TfrmImage::ShowInfoMessage(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

void TfrmImage::SelectAtPoint(int X, int Y, TShiftState Shift)
{
    TGPointF p = ScreenToDrawing(X, Y);
    CaImageMediator().CheckSelectMode(p, Magnification(), X, Y, Shift);
}

bool TfrmImage::HitRegionFirstPoint(int X, int Y, TShiftState Shift)
{
    TGPointF p = ScreenToDrawing(X, Y);
    return CaImageMediator().PickRegionFirstPointHit(p, Magnification(), X, Y, Shift);
}

bool TfrmImage::CanStartBoxSelect(const TGPointF& P, TShiftState Shift)
{
    return CaImageMediator().AllowMutiSelect(float(P.x), float(P.y), Magnification(), Shift);
}

// Limits the snap search to operations that place or move something. For the remaining operations
// the active command decides, so a command can ask for snapping although no such tool is chosen.
bool TfrmImage::NeedSnapOnMove(TOpFunc AOpFunc)
{
    switch (AOpFunc) {
    case opDraw:
    case opDragPoint:
    case opNewComponent:
    case opPatchCopy:
    case opRegionShape:
    case opDrawRegionShape:
    case opCopy:
    case opShear:
    case opPrePaste:
    case opPreMove:
    case opMoveShape: return true;
    default: break;
    }
    const TCaBaseCommand* c = CaImageMediator().GetCommand();
    return ClassIs(c, "TCaAutoDisposeLineForBridgeCommand") || ClassIs(c, "TCaForceDisposeParasitCompCommand") ||
           ClassIs(c, "TCaSetStartPointCommand") || ClassIs(c, "TCaAutoDisposeLineByStartPoint") ||
           DerivesFrom(c, "TCaCADEditBaseCommand");
}

// RightRelease asks this before it selects under the pointer. While something is being drawn, a
// right click means pausing or finishing instead.
bool TfrmImage::CanSelectOnRightClick()
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetInDrawing() || m.InDrawingRegionShape())
        return false;
    switch (m.GetOpFunc()) {
    case opLevel:
    case opCrop:
    case opNote:
    case opFlipCopy:
    case opCropIcon:
    case opPatchCopy: return false;
    default: break;
    }
    const TPickupMetafile pm = m.GetPickupMetafileState();
    return pm != pmRuler && pm != pmColorRuler && pm != pmMinLineRuler;
}

void TfrmImage::PopupImageMenu(int X, int Y)
{
    // The image's offset is taken relative to the top-level window and then mapped to the screen.
    // With the image at (200, 100), a click at (10, 20) is (210, 120) in the window.
    int left = 0;
    int top = 0;
    GetImageScreenPos(left, top);
    const QPoint global = window()->mapToGlobal(QPoint(left + X, top + Y));
    // Not modal: the items act through their own slots.
    popMenuImage->popup(global);
}

// --- Press -----------------------------------------------------------------------------------

void TfrmImage::ImageDblClick() { FIsDblClickMouseDown = true; }

void TfrmImage::ImageMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!IsLoadedBitmap() || X < 0 || Y < 0)
        return;
    FIsMovingBluePrint = false;
    // ImageDblClick only sets the flag; the next press that gets here acts on it. It is cleared
    // before the action so that one double click is acted on once.
    if (FIsDblClickMouseDown) {
        FIsDblClickMouseDown = false;
        DoubleClickAction();
        return;
    }
    // A press during parameter input only ends the input. It is used up here, so the same click
    // does not also select or draw.
    if (CompInputParamInEditing && CompInputParamInEditing()) {
        if (CompInputParamEndEdit)
            CompInputParamEndEdit();
        return;
    }
    TCaImageMediator& m = CaImageMediator();
    TGPointF p = ScreenToDrawing(X, Y);
    // The press point and the anchors are set before the FCanOperComp test, because panning in
    // ImageMouseMove measures from them even when components may not be edited.
    FMouseDownPoint = p;
    AnchorUpdate(X, Y);
    if (!FCanOperComp)
        return;
    if (Button == mbLeft) {
        FLMouseDownPoint = p;
        if (TCaBluePrint* page = m.GetCurBluePrint())
            page->SetFromPrjCompSet(false);
        // A command that takes the press ends its handling, so neither the pick mode nor the tool
        // operation sees it.
        if (TCaBaseCommand* command = m.GetCommand(); ReceivesLeftPress(command)) {
            TGPointF q = p;
            if (!IsCADCommand(command))
                SnapInPlace(q);
            command->MouseDown(Button, Shift, X, Y, q);
            DropFinishedCommand();
            return;
        }
        const TPickupMetafile pm = m.GetPickupMetafileState();
        // The pick step may decline the press by leaving handled false; the press then goes on to
        // the tests below.
        if (pm != pmNone && IsCAD()) {
            bool handled = false;
            PickStepLeftPress(pm, X, Y, handled);
            if (handled)
                return;
        }
        // These modes use up the press whatever handled reports, so no tool operation starts
        // during a measurement or an extension pick.
        switch (pm) {
        case pmRuler:
        case pmColorRuler:
        case pmMinLineRuler:
        case pmDuctPick:
        case pmExtension:
        case pmProvisionalExtension: {
            bool handled = false;
            PickStepLeftPress(pm, X, Y, handled);
            return;
        }
        default: break;
        }
        FShapeMovePoint = ScreenToDrawing(X, Y);
        LeftPressByOperation(Shift, X, Y, p);
        return;
    }
    if (Button == mbRight) {
        // Set at the press and cleared by a panning move, so RightRelease can tell a click from a
        // drag.
        FCanPopup = true;
        if (TCaBaseCommand* command = m.GetCommand(); DerivesFrom(command, "TCaRotateShapeByThreePointsCommand")) {
            command->MouseDown(Button, Shift, X, Y, p);
            DropFinishedCommand();
        }
        switch (m.GetOpFunc()) {
        case opDraw:
        case opNewSection:
        case opSubtractSection:
        case opDigitizer:
        case opNewComponent:
        case opDisposeAreaNum: m.SetSelectMode(smNone); break;
        default: break;
        }
    }
}

// Reached from ImageMouseDown when neither a command nor a pick has used the press. Drag
// operations are set to doing here and finished by LeftRelease; drawing operations add a point
// with each press.
void TfrmImage::LeftPressByOperation(TShiftState Shift, int X, int Y, TGPointF P)
{
    TCaImageMediator& m = CaImageMediator();
    // Only a prepared operation is started, so a further press does not restart one that is
    // already under way.
    const auto prepareToDoing = [&m] {
        if (m.GetOperationState() == opsPrepare)
            m.SetInDoing();
    };
    // Works on a copy, so the caller's P stays raw; the result is the snapped point, or the raw
    // one if nothing was hit.
    const auto snappedOrRaw = [this](TGPointF Q) {
        SnapInPlace(Q);
        return Q;
    };
    switch (m.GetOpFunc()) {
    case opNone:
    case opDragObject:
        // Selection must come first: PressCommonTail reads the current shape and the operation,
        // and both may be changed by it.
        SelectAtPoint(X, Y, Shift);
        HitRegionFirstPoint(X, Y, Shift);
        PressCommonTail(Shift, P);
        break;
    case opDragPoint:
    case opMutiSelect:
    case opNoteShape: PressCommonTail(Shift, P); break;
    case opPan:
        if (m.GetOperationState() == opsPrepare) {
            SetImageCursor(crGrab);
            m.SetInDoing();
        }
        break;
    case opMouseZoom:
    case opLevel:
    case opCrop:
    case opNote:
    case opFlipCopy:
    case opCropIcon:
    case opShadowShape:
    case opDisposeAreaNum:
    case opShear: prepareToDoing(); break;
    case opPatchCopy: {
        prepareToDoing();
        // Cleared before the question, so a miss cannot leave the snap of an earlier press in
        // force. The stored point counts only while the flag is true; LeftRelease keeps a second
        // pair the same way.
        FPatchCopyDownIsHasSnap = false;
        TGPointF q = P;
        if (SnapInPlace(q)) {
            FPatchCopyDownSnapPoint = q;
            FPatchCopyDownIsHasSnap = true;
        }
        break;
    }
    // Copying takes two points: this press records the base point, the press under opCopy the
    // destination. Each is stored before the call that carries out its step.
    case opPrePaste:
        if (m.GetOperationState() == opsPrepare)
            FCopyDownSnapPoint = snappedOrRaw(P);
        CopySelectedToClipBoard();
        break;
    case opCopy:
        if (m.GetOperationState() == opsDoing)
            FPasteDownSnapPoint = snappedOrRaw(P);
        CompletePaste();
        break;
    // Moving follows the same pattern, with the base point taken here and the destination under
    // opMoveShape.
    case opPreMove:
        if (m.GetOperationState() == opsPrepare)
            FMoveDownSnapPoint = snappedOrRaw(P);
        m.StartMove();
        break;
    case opMoveShape:
        if (m.GetOperationState() == opsDoing)
            FMoveDstDownSnapPoint = snappedOrRaw(P);
        CompleteMoveShape();
        break;
    case opRotateByPoint: RotateSelectedAtPoint(P); break;
    // The argument is evaluated before StartStep runs, so the new shape is already the current one
    // when the first point is added to it.
    case opNewSection: StartStep(m.NewSection(true), Shift, X, Y, P); break;
    case opSubtractSection: StartStep(m.NewSection(false), Shift, X, Y, P); break;
    case opDigitizer: StartStep(m.PicDigitizer(), Shift, X, Y, P); break;
    case opNewComponent: {
        QString msg;
        // A refusal may come without a message; the drawing is stopped either way, so that no
        // half-started component remains.
        if (!m.NewComponent(msg)) {
            if (!msg.isEmpty())
                ShowInfoMessage(msg);
            m.StopDrawing(false);
            break;
        }
        // A note is not built point by point. It goes straight to the doing state, this press adds
        // no point, and the release finishes it through CompleteNoteShape.
        if (m.IsShapeNote(m.GetCurBaseShape())) {
            m.SetOpFunc(opNoteShape);
            m.SetInDoing();
            break;
        }
        StartStep(true, Shift, X, Y, P);
        break;
    }
    case opRegionShape: StartStep(m.NewRegionShape(), Shift, X, Y, P, true); break;
    case opDisposeAreaDistance: StartStep(m.NewDisposeArea(), Shift, X, Y, P); break;
    case opDraw:
    case opDrawRegionShape:
        // The first press prepares the shape on the current page, switches to drawing and then
        // also sets the first point; later presses skip to AddPointTail. If the page is missing or
        // the dimension refused, no point is added.
        if (m.GetOperationState() == opsPrepare) {
            TCaBluePrint* page = m.GetCurBluePrint();
            if (!MoveShapeToCurrentPage(m.GetCurBaseShape())) {
                m.StopDrawing(false);
                break;
            }
            if (!page || !m.NewDimension(page))
                break;
            m.TurnIntoDrawing();
        }
        AddPointTail(Shift, X, Y, P);
        break;
    default: break;
    }
}

// Shared end of the presses that select or drag. A press that leaves opNone standing may become a
// box selection, which is put into the doing state at once and finished by LeftRelease.
void TfrmImage::PressCommonTail(TShiftState Shift, const TGPointF& P)
{
    TCaImageMediator& m = CaImageMediator();
    if (chkShowHint->isChecked())
        ShowCompInfoHint(m.GetCurBaseShape());
    // The selection step may have changed the operation.
    if (m.GetOpFunc() == opNone && CanStartBoxSelect(P, Shift)) {
        m.SetOpFunc(opMutiSelect);
        m.SetInDoing();
    }
}

// AStarted is the outcome of the mediator's call that made the shape; on false the drawing is
// cancelled. The drawing state must be entered before the point is added.
void TfrmImage::StartStep(bool AStarted, TShiftState Shift, int X, int Y, const TGPointF& P, bool ARegion)
{
    TCaImageMediator& m = CaImageMediator();
    if (!AStarted) {
        m.StopDrawing(false);
        return;
    }
    if (ARegion)
        m.TurnIntoDrawRegionShape();
    else
        m.TurnIntoDrawing();
    AddPointTail(Shift, X, Y, P);
}

void TfrmImage::AddPointTail(TShiftState Shift, int X, int Y, TGPointF P)
{
    TCaImageMediator& m = CaImageMediator();
    // Set anew before each point, so switching the automatic vertical pipe on or off takes effect
    // from the next point. Null means no pipe is to be created.
    if (TCaBluePrint* page = m.GetCurBluePrint())
        page->SetDefaultVertPipe(AutoCreateVerticalPipe() ? GetDefaultPipe() : nullptr);
    m.AddPointToBaseShape(Shift, X, Y, m.GetCurBaseShape(), P);
}

// --- Move ------------------------------------------------------------------------------------

void TfrmImage::ImageMouseMove(TShiftState Shift, int X, int Y)
{
    if (!IsLoadedBitmap())
        return;
    TCaImageMediator& m = CaImageMediator();
    if (!ClampOutside(m, X, Y))
        return;
    // When the glass controller answers false the move ends here, before the anchors, the snap and
    // the command are touched.
    if (FHasMagGlass && !FMouseMoveController->HandleMouseMoveEvent(Shift, X, Y))
        return;
    FocusImage();
    TGPointF p = ScreenToDrawing(X, Y);
    // This keeps the raw point even if p is snapped below; the command at the end of the move gets
    // the raw one.
    FMousePoint = p;
    ShowPointStatus(p.x, p.y);
    const TPickupMetafile pm = m.GetPickupMetafileState();
    const bool ruler = pm == pmRuler || pm == pmColorRuler || pm == pmMinLineRuler;
    // The snap is asked once per move, and FMoveSnap keeps the raw point with the answer for
    // MoveByOperation. When no snap is wanted, the page's old snap mark is removed instead.
    if ((pm == pmNone && NeedSnapOnMove(m.GetOpFunc())) || ruler) {
        const TGPointF from = p;
        const bool hit = SnapInPlace(p);
        FMoveSnap = TMoveSnap{true, hit, from};
    } else if (TCaBluePrint* page = m.GetCurBluePrint()) {
        page->ClearSnapPoint();
    }
    MoveByOperation(Shift, X, Y, p);
    // The stored answer fits this position only, so it is dropped before anything else can read
    // it.
    FMoveSnap = TMoveSnap{};

    FIsMovingBluePrint = false;
    // Shift is compared as a whole, so only the right or the middle button alone pans; with Ctrl
    // held as well, the same drag does not.
    for (TShiftState button : {TShiftState(ssRight), TShiftState(ssMiddle)}) {
        if (Shift != button)
            continue;
        // The anchor follows after each scroll, so each step scrolls just by the distance since
        // the last one: from 100 to 110 scrolls by -10. Clearing FCanPopup keeps the coming
        // release from opening a menu.
        if (Moved(FOldX, FOldY, X, Y)) {
            SetImageCursor(crGrab);
            FCaImageProxy->Scroll(FOldX - X, FOldY - Y);
            AnchorUpdate(X, Y);
            RepaintOverview();
            FCanPopup = false;
        }
        // Set by any move with the button held, also within the one-pixel tolerance, where
        // FCanPopup stays true.
        FIsMovingBluePrint = true;
    }
    // Once set, the flag stays until the release, so a drag that returns to its start still counts
    // as a rectangle in LeftRelease.
    if (pm == pmLinePick && Shift == ssLeft && Moved(FOldX, FOldY, X, Y))
        FLineRect = true;
    // No button and no key is held any more, so a grab cursor still showing belongs to a pan that
    // is over.
    if (!(QApplication::mouseButtons() & Qt::RightButton) && Shift == 0 && FImageCursor == crGrab)
        SetImageCursor(crCrossHairs);
    if (TCaBaseCommand* command = m.GetCommand(); ReceivesMove(command)) {
        command->MouseMove(Shift, X, Y, FMousePoint);
        DropFinishedCommand();
    }
    // With the status bar hidden, the button is kept at the lower edge of the image: height 600
    // and a button of 24 give y = 576.
    if (!rzStatusRoolbar->isVisible())
        btnShow->move(btnShow->x(), Image->height() - btnShow->height());
}

void TfrmImage::MoveByOperation(TShiftState Shift, int X, int Y, TGPointF P)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    switch (m.GetOpFunc()) {
    case opDraw:
    case opDrawRegionShape:
        // Before the first press only the loose end follows the mouse; no constraint is applied,
        // as there is no last point to measure from yet.
        if (m.GetOperationState() == opsPrepare) {
            if (HasPoints(shape))
                SetRubberEnd(shape, P);
        } else if (m.GetOperationState() == opsDoing) {
            // P may arrive snapped. The snapped point is put aside and P made raw again, because
            // the constraint with the last point works from the raw position.
            const TGPointF snapped = P;
            P = ScreenToDrawing(X, Y);
            if (auto* drawing = dynamic_cast<TCaDrawingShape*>(shape)) {
                if (HasPoints(drawing)) {
                    TCaPointList* points = drawing->GetPointList();
                    TCaPoint* last = points->GetPoint(points->Count() - 1);
                    // The snap of this very point was asked by the move already, with the same
                    // answer a second asking would give; on a large page it is the move's main cost.
                    const bool asked = FMoveSnap.Asked && FMoveSnap.From.x == P.x && FMoveSnap.From.y == P.y;
                    const double lx = last->GetX(), ly = last->GetY();
                    // There are three cases. An unasked snap leaves both snapping and constraint
                    // to AdjustBluePrintPoint; a hit is taken as it is; a miss needs the
                    // constraint alone. If raw (10.2, 5.1) snapped to (10, 5), the end goes to
                    // (10, 5).
                    SetRubberEnd(drawing, !asked         ? m.AdjustBluePrintPoint(drawing, lx, ly, P.x, P.y, Shift)
                                          : FMoveSnap.Hit ? snapped
                                                          : m.ConstrainBluePrintPoint(drawing, lx, ly, P.x, P.y, Shift));
                } else {
                    SetRubberEnd(drawing, P);
                }
                FIsMouseMoveChangeValue = true;
                // Starting a running QTimer restarts it, so the forms are updated in tmrMoveTimer
                // when the mouse pauses and not at each move.
                tmrMove->start();
            }
        }
        RefreshOverlay();
        break;
    case opDigitizer:
        if (HasPoints(shape))
            SetRubberEnd(shape, P);
        RefreshOverlay();
        break;
    case opPan:
        if (m.GetOperationState() == opsDoing) {
            FCaImageProxy->Scroll(FOldX - X, FOldY - Y);
            AnchorUpdate(X, Y);
        }
        RefreshOverlay();
        break;
    case opDragPoint:
        // A drag counts from the first pixel. The left button is tested as one bit, so it may be
        // combined with Shift or Ctrl for the constraint.
        if ((X != FOldX || Y != FOldY) && (Shift & ssLeft)) {
            HideCompHint();
            m.SetInDoing();
            const TGPointF snapped = P;
            P = ScreenToDrawing(X, Y);
            // With a picked point the shift is the target minus that point's present position: a
            // point at (10, 10) with target (12, 9) moves by (2, -1).
            if (TCaPoint* l = shape ? shape->GetLastPickPoint() : nullptr) {
                const double lx = l->GetX();
                const double ly = l->GetY();
                // As for a drawn point: the move asked the snap of this very point already.
                const bool asked = FMoveSnap.Asked && FMoveSnap.From.x == P.x && FMoveSnap.From.y == P.y;
                P = !asked         ? m.AdjustBluePrintPointDraging(shape, l, P.x, P.y, Shift)
                    : FMoveSnap.Hit ? snapped
                                    : m.ConstrainBluePrintPointDraging(shape, l, P.x, P.y, Shift);
                m.MoveShapePoint(P.x - lx, P.y - ly);
            } else {
                // Without a picked point the shift is measured from the anchor, which must then
                // follow; otherwise the next move would add the same distance again.
                m.MoveShapePoint(P.x - FBitMapX, P.y - FBitMapY);
                AnchorUpdate(X, Y);
            }
            FIsMouseMoveChangeValue = true;
            tmrMove->start();
        }
        RefreshView();
        break;
    case opDragObject:
        DragObjects(X, Y, Shift);
        RefreshView();
        break;
    case opNewSection:
    case opNewComponent:
    case opPatchCopy:
    case opRegionShape:
    case opCopy: RefreshOverlay(); break;
    default:
        if (chkShowHint->isChecked()) {
            const TGPointF q = ScreenToDrawing(X, Y);
            TCaBluePrint* page = m.GetCurBluePrint();
            TCaBaseShape* hit = page ? page->PickShapeTest(float(q.x), float(q.y), 1.0f) : nullptr;
            // Showing the hint needs the Shift key and a shape other than the last one passed, so
            // it is not rebuilt at each move over the same shape. Over empty ground it is hidden.
            if ((Shift & ssShift) && hit && hit != FLastPassBaseShape)
                ShowCompInfoHint(hit);
            else if (!hit)
                HideCompHint();
            FLastPassBaseShape = hit;
        }
        RefreshOverlay();
        break;
    }
}

void TfrmImage::tmrMoveTimer()
{
    if (!FIsMouseMoveChangeValue)
        return;
    // Stopping the timer gives one update for each burst of moves; the next move that changes
    // something starts it again.
    tmrMove->stop();
    FIsMouseMoveChangeValue = false;
    if (FPageForm)
        FPageForm->UpdateFrm();
    if (FComponentSetForm)
        FComponentSetForm->UpdateFrm();
}

// --- Release ---------------------------------------------------------------------------------

void TfrmImage::ImageMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!IsLoadedBitmap() || !FCanOperComp)
        return;
    TCaImageMediator& m = CaImageMediator();
    if (!ClampOutside(m, X, Y))
        return;
    const TGPointF p = ScreenToDrawing(X, Y);
    FMouseUpPoint = p;
    switch (Button) {
    case mbLeft: LeftRelease(Shift, X, Y, p); break;
    case mbRight: RightRelease(Shift, X, Y, p); break;
    case mbMiddle: MiddleRelease(); break;
    }
}

// A command that takes the release ends it. Otherwise a line pick comes first, then the end of the
// current operation, and last the clearing of the selection after a plain click.
void TfrmImage::LeftRelease(TShiftState Shift, int X, int Y, TGPointF P)
{
    TCaImageMediator& m = CaImageMediator();
    FIsMovingBluePrint = false;
    if (TCaBaseCommand* command = m.GetCommand(); ReceivesLeftRelease(command)) {
        if (!IsCADCommand(command))
            SnapInPlace(P);
        command->MouseUp(mbLeft, Shift, X, Y, P);
        DropFinishedCommand();
        return;
    }
    if (m.GetPickupMetafileState() == pmLinePick) {
        // A drag picks the lines inside the rectangle, as pressed and released; a click the one there.
        const bool dragged = FLineRect;
        FLineRect = false;
        TCaCadImage* cad = dragged ? ShownCadImage() : nullptr;
        // The anchor is kept in drawing units and converted back to mouse coordinates to match X
        // and Y, so that it stays on the same spot of the drawing if the scale changed meanwhile.
        // Without a CAD graphic, a drag is handled as a single pick.
        if (cad && cad->CadGraphic())
            FCaImageCADOper->PickUpLineEntityWithRect(cad->CadGraphic()->GetCadImg(),
                                                      FCaImageProxy->BluePrintPointToMouseX(float(FBitMapX)),
                                                      FCaImageProxy->BluePrintPointToMouseY(float(FBitMapY)), X, Y);
        else
            PickLineEntity(X, Y);
    }
    // Each call finishes the step that LeftPressByOperation began. They come before the click test
    // below, which reads the operation state they leave behind.
    switch (m.GetOpFunc()) {
    case opPan: CompletePanStep(); break;
    case opDragPoint: CompletePointDrag(); break;
    case opDragObject: CompleteObjectDrag(); break;
    case opMouseZoom: CompleteZoomWindow(X, Y); break;
    case opLevel: CompleteLevel(X, Y); break;
    case opCrop: CompleteCrop(X, Y); break;
    case opNote: CompleteNote(X, Y); break;
    case opMutiSelect: CompleteBoxSelect(X, Y, Shift); break;
    case opFlipCopy: CompleteFlipCopy(X, Y); break;
    case opCropIcon: CompleteCropIcon(X, Y); break;
    case opShadowShape: CompleteShadowShape(X, Y); break;
    case opDisposeAreaNum: CompleteDisposeAreaNum(X, Y); break;
    case opPatchCopy: {
        FPatchCopyUpIsHasSnap = false;
        TGPointF q = P;
        if (SnapInPlace(q)) {
            FPatchCopyUpSnapPoint = q;
            FPatchCopyUpIsHasSnap = true;
        }
        CompletePatchCopy(X, Y);
        break;
    }
    case opNoteShape: CompleteNoteShape(X, Y); break;
    case opShear: CompleteShear(X, Y, Shift); break;
    case opPrePaste: m.StopPrePaste(); break;
    default: break;
    }
    TCaBluePrint* page = m.GetCurBluePrint();
    // Only a release on the very pixel of the anchor, with nothing under way and no pick active,
    // counts as a plain click. The selection is kept only if Ctrl alone is held.
    if (m.GetSelectMode() == smNone && X == FOldX && Y == FOldY && m.GetOperationState() != opsDoing &&
        m.GetPickupMetafileState() == pmNone && page) {
        if (Shift != ssCtrl)
            page->ClearSelectState();
        if (TCaBaseShape* exponent = page->PickExponentShape(float(P.x), float(P.y), Magnification())) {
            ShowWiringSituation(exponent);
            return;
        }
    }
    // The scaling pick takes several presses; it is left at the first release that finds the
    // page's scale set.
    if (m.GetPickupMetafileState() == pmScaling && page && page->IsScaleSetted())
        ReturnFromScaling();
}

// The right click is offered in a fixed order: pausing, the command, the CAD pick, the operation
// under way, and last the selection and the menus. A step that uses the click returns, so moving
// one changes which of them wins.
void TfrmImage::RightRelease(TShiftState Shift, int X, int Y, TGPointF P)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.AllowPause()) {
        m.PauseCommand();
        return;
    }
    if (TCaBaseCommand* command = m.GetCommand()) {
        if (ReceivesRightRelease(command)) {
            if (!FIsMovingBluePrint && FCanPopup) {
                command->MouseUp(mbRight, Shift, X, Y, P);
                RefreshView();
                // The command is read again because its MouseUp may have ended it. One that is
                // still running lets the release go on to the steps below.
                if (!m.GetCommand() || m.GetCommand()->GetCommandState() == cmsFinish) {
                    m.SetCommand(nullptr);
                    return;
                }
            }
        } else if (!FIsMovingBluePrint) {
            // A command that does not handle the right button is cancelled by a right click; after
            // a pan it stays active.
            m.SetCommand(nullptr);
            RefreshView();
            return;
        }
    }
    const TPickupMetafile pm = m.GetPickupMetafileState();
    if (pm == pmPoint || pm == pmCheckUnDrawPoint || pm == pmPicking) {
        // A grab cursor here means the release ends a pan, so the cursor is restored and no menu
        // is opened.
        if (FImageCursor == crGrab) {
            SetImageCursor(crCrossHairs);
        } else {
            int left = 0;
            int top = 0;
            GetImageScreenPos(left, top);
            CADPopMenu->popup(window()->mapToGlobal(QPoint(left + X, top + Y)));
        }
        return;
    }
    if (pm != pmNone) {
        if (FImageCursor == crGrab)
            SetImageCursor(crCrossHairs);
        // After a panning drag the flag is false, so moving the page does not finish or cancel the
        // pick.
        if (FCanPopup)
            PickStepRightRelease(pm);
        return;
    }
    if (m.GetOpFunc() == opPan)
        CompletePanStep();
    else if (m.GetOpFunc() == opShear) {
        // Only a click ends the shear; a pan with the right button leaves it running.
        if (FCanPopup) {
            m.StopShearLineComp();
            HideCompHint();
            FIsMovingBluePrint = false;
        }
        // The operation is read again, since stopping the shear may have changed it.
        if (m.GetOpFunc() != opPan) {
            SetImageCursor(crCrossHairs);
            UpdateFrm();
        }
        return;
    } else if (m.GetOpFunc() == opRotateByPoint) {
        m.StopRotateByPoint();
        RefreshView();
        return;
    }
    HideCompHint();
    if (m.GetOpFunc() != opPan)
        SetImageCursor(crCrossHairs);
    FIsMovingBluePrint = false;
    // A note that is not finished yet is given up: the drawing is stopped first, then the shape
    // itself is cancelled.
    if (m.GetOpFunc() == opNoteShape && m.GetOperationState() == opsDoing) {
        StopDrawing(false);
        if (TCaBaseShape* shape = m.GetCurBaseShape())
            CancelShape(shape);
        return;
    }
    TCaBaseCommand* command = m.GetCommand();
    // No menu follows a drag, and none opens while a command other than the locate command is
    // active.
    if (!FCanPopup || !(command == nullptr || ClassIs(command, "TCaLocateShapeCommand")))
        return;
    if (CanSelectOnRightClick()) {
        // The shape under the pointer is selected before the menu opens, so the menu finds it as
        // the selection. The button is passed explicitly because the release event no longer
        // reports it.
        SelectAtPoint(X, Y, ssRight);
        if (HitRegionFirstPoint(X, Y, 0))
            Image->repaint();
        else
            PopupImageMenu(X, Y);
    } else if (CanPauseDraw()) {
        // Clearing the flag marks the click as used before the drawing is paused.
        FCanPopup = false;
        PauseDrawing();
    } else if (m.IsShapeDimension(m.GetCurBaseShape())) {
        FCanPopup = false;
        // The menu is shown without waiting for a choice, so the pause below runs at once, while
        // the menu is still open.
        if (m.IsShapeDimensionRuler(m.GetCurBaseShape()) && m.GetOperationState() == opsPrepare)
            PopupImageMenu(X, Y);
        PauseDrawing();
    } else if (CanPauseRegionShape()) {
        FCanPopup = false;
        CompleteRegionShape();
    } else {
        PopupImageMenu(X, Y);
    }
}

// Unlike the right button, the middle one opens no menu and reaches no command; it only ends a pan
// and restores the cursor.
void TfrmImage::MiddleRelease()
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOpFunc() == opPan)
        CompletePanStep();
    HideCompHint();
    if (m.GetOpFunc() != opPan)
        SetImageCursor(crCrossHairs);
}

// --- Wheel, enter, leave ---------------------------------------------------------------------

void TfrmImage::ImageMouseWheel(TShiftState, int WheelDelta, int X, int Y, bool& AHandled)
{
    // Drops a wheel step that arrives while another is still being carried out. AHandled then
    // keeps the caller's value.
    if (FInMouseWheelScale)
        return;
    FInMouseWheelScale = true;
    // Outside the image nothing is zoomed, yet the event still counts as handled. The first row
    // and column, at 0, are outside this range.
    if (X > 0 && X <= Image->width() && Y > 0 && Y <= Image->height()) {
        if (FHasMagGlass) {
            // Only the sign of the wheel counts, so 120 and 240 are each one step. With the glass
            // on, the page scale stays as it is.
            ZoomMagGlass(WheelDelta > 0);
            RefreshView();
        } else if (IsLoadedBitmap()) {
            ZoomAt(X, Y, WheelDelta > 0);
            RepaintOverview();
        }
    }
    FInMouseWheelScale = false;
    AHandled = true;
}

void TfrmImage::ImageMouseEnter()
{
    // A control set to take no focus is left alone; otherwise it gets the keyboard as soon as the
    // pointer enters.
    if (Image->focusPolicy() != Qt::NoFocus)
        Image->setFocus();
    RefreshView();
}

void TfrmImage::ImageMouseLeave()
{
    HideCompHint();
    RefreshView();
}

// --- Stopping and pausing --------------------------------------------------------------------

void TfrmImage::StopDrawing(bool blDoubleClick)
{
    TCaImageMediator& m = CaImageMediator();
    m.StopDrawing(blDoubleClick);
    RefreshView();
    // Read after the mediator has stopped the drawing, since that may change the command. The
    // locate command survives; any other is stopped before it is removed.
    TCaBaseCommand* command = m.GetCommand();
    if (command && !ClassIs(command, "TCaLocateShapeCommand")) {
        command->Stop();
        m.SetCommand(nullptr);
    }
}

void TfrmImage::CompleteRegionShape()
{
    TCaImageMediator& m = CaImageMediator();
    StopDrawing(false);
    // The finished region is read from the mediator before StartRegionShape prepares the next one,
    // so its properties are shown for the shape just drawn.
    ShowRegionProperties(m.GetCurBaseShape());
    m.StartRegionShape();
}
