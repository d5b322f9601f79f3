// The completions of the tool operations: the drag tests, the end of each rubber band, the
// box selection, object drags and moves with their undo entries, and the cut of a line.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmImage.h"
#include <algorithm>
#include <cmath>

namespace {

// Finishes tool operations once a drag or press ends. A typical rubber-band handler goes on only
// in the opsDoing state and with a large enough drag, measured from the press point that FBitMapX
// and FBitMapY hold in drawing units. Undo commands are created before the page changes and given
// to the history afterwards. A move instead keeps its command in the history's buffer, where
// MoveSelectionBy puts it, until CompleteMoveShape records the shapes again and closes it.
std::unique_ptr<TCaBaseUndoCommand> NewUndo(const char* AClassName)
{
    return TCaUndoCommandFactory::GetInstance().CreateCommandByName(QString::fromLatin1(AClassName));
}

// A null command is passed over, so callers need not check what the factory gave them. Otherwise
// the history takes ownership.
void AddUndo(std::unique_ptr<TCaBaseUndoCommand> AUndo)
{
    if (AUndo)
        TCaUndoCommandList::GetInstance().AddCommand(std::move(AUndo));
}

bool IsArcPoint(TCaPoint* APoint)
{
    auto* complex = dynamic_cast<TCaComplexPoint*>(APoint);
    return complex && complex->GetIsArcPoint();
}

} // namespace

// --- Drag tests ------------------------------------------------------------------------------

QPoint TfrmImage::DrawingToScreen(double X, double Y) const
{
    // Rounded: a pixel went to single-precision drawing units, and cutting the way back could
    // land one pixel short of it.
    const TCaImageProxy& proxy = *FCaImageProxy;
    // The original offset is in drawing units and is scaled, the view offset is in pixels and is
    // not: X 100 at scale 2 with view offset 30 and original offset 5 gives 200 + 30 + 10 = 240.
    const double s = proxy.GetScale();
    return QPoint(int(std::lround(X * s + proxy.GetOffsetHorz() + proxy.GetOriOffsetX() * s)),
                  int(std::lround(Y * s + proxy.GetOffsetVert() + proxy.GetOriOffsetY() * s)));
}

// The press point is worked out anew from drawing units, so it stays right when the view scrolls
// or zooms during the drag.
QPoint TfrmImage::AnchorScreenPos() const { return DrawingToScreen(FBitMapX, FBitMapY); }

// Both axes must differ, as a flat drag spans no area: from (100, 50), the end (180, 50) fails and
// (101, 51) passes.
bool TfrmImage::HasDragExtent(int X, int Y)
{
    const QPoint a = AnchorScreenPos();
    return X != a.x() && Y != a.y();
}

// One axis is enough here, and the limit is in screen pixels whatever the zoom: from (100, 50),
// (104, 54) fails and (105, 50) passes.
bool TfrmImage::IsDragBeyondTolerance(int X, int Y)
{
    const QPoint a = AnchorScreenPos();
    return std::abs(X - a.x()) >= 5 || std::abs(Y - a.y()) >= 5;
}

// --- Drag completions ------------------------------------------------------------------------

void TfrmImage::CompletePanStep()
{
    SetImageCursor(crHand);
    CaImageMediator().StartPanImage();
    RepaintOverview();
}

void TfrmImage::CompletePointDrag()
{
    CaImageMediator().StopDragPoint();
    RepaintOverview();
    UpdateAllRelativeForm();
}

void TfrmImage::CompleteObjectDrag()
{
    CaImageMediator().StopDragObjects();
    FCanMoveShape = false;
    RepaintOverview();
    UpdateAllRelativeForm();
}

// --- Rubber bands ----------------------------------------------------------------------------

void TfrmImage::CompleteZoomWindow(int X, int Y)
{
    if (CaImageMediator().GetOperationState() != opsDoing || !HasDragExtent(X, Y))
        return;
    ZoomToRect(X, Y);
    StopMouseZoom();
    RepaintOverview();
}

void TfrmImage::CompleteLevel(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOperationState() != opsDoing || !HasDragExtent(X, Y))
        return;
    m.StopLevelImage();
    FinishLevelImage(X, Y);
    RepaintOverview();
}

void TfrmImage::CompleteCrop(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOperationState() != opsDoing || !HasDragExtent(X, Y))
        return;
    m.StopCropAsNewImage();
    FinishCropAsNewImage(X, Y);
}

void TfrmImage::CompleteCropIcon(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOperationState() != opsDoing || !HasDragExtent(X, Y))
        return;
    m.StopCropAaNewIcon();
    const QString icon = FinishCropAsNewIcon(X, Y);
    if (ONCropIconCallBack)
        ONCropIconCallBack(icon);
}

// Once the state check is passed, the undo command is handed over on each path, even when the drag
// has no extent and no note is made. That is why the extent test sits inside the try.
void TfrmImage::CompleteNote(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOperationState() != opsDoing)
        return;
    std::unique_ptr<TCaBaseUndoCommand> undo = NewUndo("TCaCreateNoteUndoCommand");
    try {
        if (HasDragExtent(X, Y)) {
            m.StopCreateNote();
            FinishCreateNote(X, Y);
            if (TCaBluePrint* page = m.GetCurBluePrint())
                page->SetShowLabel(true);
            if (FPageForm)
                FPageForm->UpdateFrm();
        }
    } catch (...) {
        // The note operation ends the undo chain whatever happened.
        AddUndo(std::move(undo));
        throw;
    }
    AddUndo(std::move(undo));
}

void TfrmImage::CompleteNoteShape(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOperationState() != opsDoing || !HasDragExtent(X, Y) || !FitNoteShape(X, Y))
        return;
    m.SetOpFunc(opNone);
    m.SetOperationState(opsNone);
    StopDrawing(false);
    ShowNewNoteShapeProperties();
}

void TfrmImage::CompleteBoxSelect(int X, int Y, TShiftState Shift)
{
    TCaImageMediator& m = CaImageMediator();
    switch (m.GetPickupMetafileState()) {
    case pmLine:
    case pmSysNo:
    case pmPicking:
    case pmLoopPicking: {
        // The mode is read before StopMutiSelect, so the reading step gets the mode of the drag
        // whatever that call does to it. These modes do not need opsDoing.
        const TPickupMetafile pm = m.GetPickupMetafileState();
        m.StopMutiSelect();
        PickStepBoxRead(pm, X, Y, Shift);
        return;
    }
    default: break;
    }
    if (m.GetOperationState() != opsDoing)
        return;
    // The band ends before the extent test, so a plain click closes it too and leaves the
    // selection as it is.
    m.StopMutiSelect();
    if (!HasDragExtent(X, Y))
        return;
    const TGPointF p = ScreenToDrawing(X, Y);
    try {
        m.MutiSelectObjects(FBitMapX, FBitMapY, p.x, p.y, Shift);
    } catch (const std::exception&) {
        // The selection keeps what it held.
    }
    RefreshView();
}

void TfrmImage::CompleteFlipCopy(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOperationState() != opsDoing)
        return;
    const QPoint a = AnchorScreenPos();
    // The controller may shift the end point, so the tolerance test and the copy both use the
    // adjusted point.
    const QPoint end = m.AdjustBluePrintPointFlipCopy(a.x(), a.y(), X, Y, 0);
    if (!IsDragBeyondTolerance(end.x(), end.y()))
        return;
    std::unique_ptr<TCaBaseUndoCommand> undo = NewUndo("TCaFlipCopyUndoCommand");
    FlipCopySelection(end.x(), end.y());
    m.StopFlipCopy();
    AddUndo(std::move(undo));
    RepaintOverview();
    m.UpdateAllCompRegionShapeIDPathList();
    UpdateAllRelativeForm();
}

void TfrmImage::CompleteShadowShape(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOperationState() != opsDoing)
        return;
    PlaceShadowAt(X, Y);
    m.SetSelectMode(smNone);
    UpdateAllRelativeForm();
}

void TfrmImage::CompleteDisposeAreaNum(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOperationState() != opsDoing)
        return;
    // The controller ends the placement once the copies exist, or keeps it when it places none;
    // then the next drag starts from its own press.
    if (HasDragExtent(X, Y))
        PlaceShadowsInRect(X, Y);
    if (m.GetOpFunc() == opDisposeAreaNum)
        m.SetOperationState(opsPrepare);
}

void TfrmImage::CompletePatchCopy(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOperationState() != opsDoing || !IsDragBeyondTolerance(X, Y))
        return;
    std::unique_ptr<TCaBaseUndoCommand> undo = NewUndo("TCaBatchCopyUndoCommand");
    // A snap point replaces the raw mouse point at either end, independently of the other. Pressed
    // at snap (10, 10) and released at (60, 35), the copy is shifted by (50, 25).
    const TGPointF from = FPatchCopyDownIsHasSnap ? FPatchCopyDownSnapPoint : TGPointF{FBitMapX, FBitMapY};
    const TGPointF to = FPatchCopyUpIsHasSnap ? FPatchCopyUpSnapPoint : FMouseUpPoint;
    PasteClipBoardBy(to.x - from.x, to.y - from.y);
    AddUndo(std::move(undo));
    RepaintOverview();
    m.UpdateAllCompRegionShapeIDPathList();
    UpdateAllRelativeForm();
}

void TfrmImage::CompleteShear(int X, int Y, TShiftState Shift)
{
    if (CaImageMediator().GetOperationState() != opsDoing)
        return;
    ShearLineAtPoint(X, Y, Shift);
    // The whole history goes, so no earlier entry can be undone against a line that has since been
    // split.
    TCaUndoCommandList::GetInstance().Clear();
}

// --- Press completions -----------------------------------------------------------------------

void TfrmImage::CompletePaste()
{
    TCaImageMediator& m = CaImageMediator();
    std::unique_ptr<TCaBaseUndoCommand> undo = NewUndo("TCaPasteShapeUndoCommand");
    // The shift runs from the snap point of the copy to that of the paste. When the paste fails,
    // StopPaste is skipped and the operation is not ended here.
    if (PasteClipBoardBy(FPasteDownSnapPoint.x - FCopyDownSnapPoint.x, FPasteDownSnapPoint.y - FCopyDownSnapPoint.y)) {
        if (TCaBluePrint* page = m.GetCurBluePrint())
            page->ClearSnapPoint();
        m.StopPaste();
    }
    AddUndo(std::move(undo));
    m.UpdateAllCompRegionShapeIDPathList();
    UpdateAllRelativeForm();
}

// Finishes the move held in the history's buffer. The shapes are recorded after they have moved
// and before PopBufferCommand closes the entry; in another order it would lack their new
// positions.
void TfrmImage::CompleteMoveShape()
{
    TCaImageMediator& m = CaImageMediator();
    MoveSelectedShapes();
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (TCaBaseUndoCommand* undo = history.GetCurBufferCommand(); undo && page)
        for (TCaBaseShape* shape : page->CurAllSelectedShapeList())
            if (AllowMoveShape(shape))
                undo->AddAfterDataObject(shape);
    history.PopBufferCommand(true);
    m.StopMove();
    RefreshView();
}

// --- Cancelling a shape ----------------------------------------------------------------------

void TfrmImage::CancelShape(TCaBaseShape* AShape)
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    if (!AShape || !page)
        return;
    page->ClearSnapPoint();
    AShape->EndDraw();
    page->RemoveShape(AShape);
    // The page must not keep the removed shape as its current one.
    page->SetCurBaseShape(nullptr);
    // FRetardUpdate holds back the panel refreshes alone; the shape has been removed by then.
    if (FRetardUpdate)
        return;
    if (FPageForm)
        FPageForm->UpdateFrm();
    if (FComponentSetForm)
        FComponentSetForm->UpdateFrm();
    if (FCompSummaryForm)
        FCompSummaryForm->UpdateFrm();
}

// --- Moving the selection --------------------------------------------------------------------

bool TfrmImage::AllowMoveShape(TObject* AShape) { return CaImageMediator().AllowMoveShape(AShape); }

// Moves in steps: a call shifts the selection by the distance since the last point and then stores
// the new one, so from (10, 10) to (12, 9) the step is (2, -1). Without the left button the point
// is still updated, and a later drag starts without a jump.
void TfrmImage::DragObjects(double X, double Y, TShiftState Shift)
{
    const TGPointF p = ScreenToDrawing(int(X), int(Y));
    if (p.x == FShapeMovePoint.x && p.y == FShapeMovePoint.y)
        return;
    HideCompHint();
    if (Shift & ssLeft)
        MoveSelectionBy(p.x - FShapeMovePoint.x, p.y - FShapeMovePoint.y);
    FShapeMovePoint = p;
}

void TfrmImage::MoveSelectedShapes()
{
    MoveSelectionBy(FMoveDstDownSnapPoint.x - FMoveDownSnapPoint.x, FMoveDstDownSnapPoint.y - FMoveDownSnapPoint.y);
}

// The first step of a drag pushes an undo command into the buffer and later steps find it there,
// so a long drag makes one entry. With a command already in the buffer, created stays null and the
// state from before the drag is not overwritten by a later one.
void TfrmImage::MoveSelectionBy(double DX, double DY)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return;
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    TCaBaseUndoCommand* created = nullptr;
    if (!history.GetCurBufferCommand()) {
        std::unique_ptr<TCaBaseUndoCommand> undo = NewUndo("TCaMoveShapeUndoCommand");
        created = undo.get();
        if (undo)
            history.PushBufferCommand(std::move(undo));
    }
    // A copy: moving may change the page's selection lists.
    const TCaShapeRefList selected = page->CurAllSelectedShapeList();
    for (TCaBaseShape* shape : selected) {
        if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape)) {
            if (ICaComponent* comp = digitizer->GetOwnerComponentIntf())
                comp->UpdateCompRegionShapeList();
            TObject* host = digitizer->GetHostShape();
            // A shape whose host is selected too is passed over and its move left to the host.
            if (host && std::find(selected.begin(), selected.end(), host) != selected.end())
                continue;
        } else if (dynamic_cast<TCaRegionShape*>(shape)) {
            m.UpdateAllCompRegionShapeIDPathList();
        }
        if (!AllowMoveShape(shape))
            continue;
        // Has to come before MoveShape, or the entry would hold the new position as the old one.
        if (created)
            created->AddBeforeDataObject(shape);
        shape->MoveShape(DX, DY);
    }
}

// --- Cutting a line --------------------------------------------------------------------------

void TfrmImage::SelectComponentAtPoint(TGPointF P, TShiftState Shift, bool IsOnlyLine)
{
    CaImageMediator().ImitateSelectComp(P, Magnification(), Shift, IsOnlyLine);
}

// Cuts the line under the click using two selections. The first finds the line; then a point is
// inserted if the click missed the existing ones, and the second selection picks at that place, so
// that BreakShape gets the last picked point. Slanted and crossing components are refused before
// anything is inserted.
void TfrmImage::ShearLineAtPoint(int X, int Y, TShiftState Shift)
{
    TCaImageMediator& m = CaImageMediator();
    TGPointF p = ScreenToDrawing(X, Y);
    const float mag = Magnification();
    SelectComponentAtPoint(p, Shift, true);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    if (!shape || !m.IsShapeLine(shape))
        return;
    if (auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent())) {
        if (comp->GetCompDirect() == cdSlant) {
            MessageDlg(QStringLiteral("倾斜构件不支持【剪断】功能！"), mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
        if (comp->GetIsCrossingPipe()) {
            MessageDlg(QStringLiteral("跨越组合构件不支持【剪断】功能！"), mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
    }
    TCaPointList* points = shape->GetPointList();
    if (m.GetLastPointIndex() >= 0 && points) {
        // The catch radius is 15 screen pixels turned into drawing units: 5 units at magnification
        // 3. A hit on one of the line's own points means none has to be inserted.
        TCaPoint* hit = shape->PickPoint(p.x, p.y, 15.0 / mag);
        const bool insert = !(hit && points->IndexOf(hit) >= 0);
        const int i = shape->CheckInsertPoint(float(p.x), float(p.y), mag);
        // The segment runs from point i - 1 to point i, so an index of 0 or Count has no pair of
        // points and is left out.
        if (i > 0 && i < points->Count()) {
            TCaPoint* a = points->GetPoint(i - 1);
            TCaPoint* b = points->GetPoint(i);
            if (!IsArcPoint(a) && !IsArcPoint(b)) {
                // The click is moved onto the segment, so the new point does not bend the line: on
                // (0, 0) to (10, 0), a click at (4, 0.3) becomes (4, 0). Segments with an arc
                // point at either end get neither this nor an insertion.
                p = PerpendicularFoot(p, TGLineSeg{TGPointF{a->GetX(), a->GetY()}, TGPointF{b->GetX(), b->GetY()}});
                if (insert)
                    shape->InsertPoint(m.GetLastPointIndex(), p.x, p.y, m.GetPointTypeByBaseShape(shape));
            }
        }
        SelectComponentAtPoint(p, Shift, false);
        if (m.AllowBreakShape(shape)) {
            TCaPoint* b = shape->GetLastPickPoint();
            // A cut at an end would leave one side without a segment, so the first and last points
            // are refused.
            if (b && points->IndexOf(b) == 0) {
                ShowInfoMessage(QStringLiteral("第一个点无法打断！"));
                return;
            }
            if (b && points->IndexOf(b) == points->Count() - 1) {
                ShowInfoMessage(QStringLiteral("最后一个点无法打断！"));
                return;
            }
            m.BreakShape(shape, b, nullptr);
            m.CalcProject();
            // The tool is made ready again, so the next click can cut another line.
            m.SetOpFunc(opShear);
            m.SetOperationState(opsPrepare);
        }
    }
    // The current shape is read anew, as the cut may have changed it.
    if (TCaBaseShape* current = m.GetCurBaseShape(); current && current->GetPointList())
        current->GetPointList()->ClearLastPickPoint();
}
