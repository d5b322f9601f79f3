/*
 * Places a crossing component between two clicked points, in one of two ways chosen by
 * InDrawingMode. When not drawing, clicks must fall on a straight part of the pipe; the pipe is
 * cut at both points, the piece between them is removed and the crossing takes its place. When
 * drawing, the points are taken as clicked, and a new component of the pipe's set is started
 * afterwards. FFirstMousePoint and FLastMousePoint carry the points to the crossing's shape, so
 * they must be set before it is extended. Giving up early or failing to cut takes the crossing
 * component out of the project again.
 */
#include "Drawing/controller/unCaPipeCrossingCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaTrayKinds.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <cmath>

using traykinds::IsArcVertex;

namespace {

constexpr quint32 kCrossColor = 16711680;
constexpr quint8 kCrossAlpha = 200;

void Inform(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// Null for a null component or one without sections, so callers need to test only the result.
TCaDigitizerShape* FirstShapeOf(TCaComponent* AComp)
{
    TCaSectionShapeList* sections = AComp ? AComp->GetSectionShapeList() : nullptr;
    return sections && sections->Count() > 0 ? sections->GetSection(0)->GetDigitizerShape() : nullptr;
}

// A null shape is simply not a line, because the cast passes null through.
bool IsLine(TCaBaseShape* AShape)
{
    auto* digitizer = dynamic_cast<TCaDigitizerShape*>(AShape);
    return digitizer && dynamic_cast<TCaShapeLine*>(digitizer->ShapeGraphic());
}

// The page keeps its points in single precision; the points of a cut are compared as it keeps them.
TGPointF AsStored(const TGPointF& P) { return {double(float(P.x)), double(float(P.y))}; }

// Exact equality, so P must have been through AsStored: 0.1 as a double differs from 0.1 kept as a
// float.
bool At(const TCaPoint* APoint, const TGPointF& P) { return APoint->GetX() == P.x && APoint->GetY() == P.y; }

// AList is the component's own list, changed in place; empty paths and repeats are dropped.
void AddOnce(QStringList& AList, const QString& AIDPath)
{
    if (!AIDPath.isEmpty() && !AList.contains(AIDPath))
        AList.append(AIDPath);
}

// Each component's ID path goes into the other's span list.
void RelateSpan(TCaComponent* A, TCaComponent* B)
{
    // Nulls and a component paired with itself are ignored, so the result of a lookup can be
    // passed in untested.
    if (!A || !B || A == B)
        return;
    AddOnce(A->GetSpanCompIDPathList(), B->GetIDPath());
    AddOnce(B->GetSpanCompIDPathList(), A->GetIDPath());
}

} // namespace

TCaPipeCrossingCommand::TCaPipeCrossingCommand()
{
    OnAfterCommandExecuteEvent = [this](TObject* Sender) { AfterCommandExecute(Sender); };
}

TCaPipeCrossingCommand::~TCaPipeCrossingCommand()
{
    // The pointers are only cleared; nothing they point to is deleted here.
    FCrossingPipeCompSet = nullptr;
    FPipe = nullptr;
    FCrossingPipeComp = nullptr;
}

QString TCaPipeCrossingCommand::GetDrawingHint()
{
    return FCommandPointList->Count() == 0 ? QStringLiteral("请选择跨越起点！") : QStringLiteral("请选择跨越终点！");
}

double TCaPipeCrossingCommand::Magnification() const
{
    return FImageMediator ? FImageMediator->GetPickMagnification() : 1.0;
}

TCaDigitizerShape* TCaPipeCrossingCommand::CrossingShape() const { return FirstShapeOf(FCrossingPipeComp); }

void TCaPipeCrossingCommand::BeforeAddMousePoint(TMouseButton, TShiftState, int, int, TGPointF& APoint, bool& Accept)
{
    if (InDrawingMode())
        return;
    bool onPipe = false;
    if (TCaDigitizerShape* pipe = FirstShapeOf(FPipe)) {
        // The index names the later vertex of the segment that was hit, so 1 to Count() - 1 is
        // valid and the segment runs from i - 1 to i. The range is tested before either vertex is
        // read.
        const int i = pipe->CheckInsertPoint(float(APoint.x), float(APoint.y), float(Magnification()));
        TCaPointList* points = pipe->GetPointList();
        // A segment that touches an arc vertex at either end is refused.
        onPipe = i >= 1 && i < points->Count() && !IsArcVertex(points->GetPoint(i - 1)) &&
                 !IsArcVertex(points->GetPoint(i));
    }
    if (onPipe)
        return;
    Inform(FCommandPointList->Count() == 0 ? QStringLiteral("请在要跨越的管上选择起点！")
                                           : QStringLiteral("请在要跨越的管上选择终点！"));
    Accept = false;
    // MouseUp uses the flag and the point to recognise the release that belongs to this refused
    // click.
    FRefused = true;
    FRefusedPoint = APoint;
}

void TCaPipeCrossingCommand::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    // A right click gives up the crossing while fewer than two points are set. It is not passed on
    // to the base class.
    if (Button == mbRight) {
        if (FCommandPointList->Count() < 2)
            CancelCrossing();
        return;
    }
    // The release of a click just refused is the same click, not the end of a drag.
    if (FRefused && Snapped(BluePrintPoint).x == FRefusedPoint.x && Snapped(BluePrintPoint).y == FRefusedPoint.y) {
        FRefused = false;
        return;
    }
    // A release elsewhere also ends the refusal; otherwise a later release at that same point
    // would be swallowed.
    FRefused = false;
    TCaBaseSelectAndCreateCommand::MouseUp(Button, Shift, X, Y, BluePrintPoint);
}

void TCaPipeCrossingCommand::AppendToCrossing(TCaDigitizerShape* AShape)
{
    (void)AShape->AddPoint(FFirstMousePoint.x, FFirstMousePoint.y, TCaDigitizerPoint::StaticClass());
    (void)AShape->AddPoint(FLastMousePoint.x, FLastMousePoint.y, TCaDigitizerPoint::StaticClass());
    if (AllowUndo && FImageMediator) {
        auto command = std::make_unique<TCaAddShapeUndoCommand>();
        command->SetImageMediator(FImageMediator);
        command->AddBeforeDataObject(FCrossingPipeComp);
        (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
    }
    FImageMediator->CalcProject();
}

// In both modes the two mouse points are set first and the crossing's shape is extended from them.
// False means that no crossing was made.
bool TCaPipeCrossingCommand::DoExecute()
{
    TCaDigitizerShape* shape = CrossingShape();
    if (!FCrossingPipeComp || !shape || !FImageMediator)
        return false;
    TCaImageMediator& m = *FImageMediator;
    if (InDrawingMode()) {
        const PCommandPoint first = FCommandPointList->GetItem(0);
        const PCommandPoint last = FCommandPointList->GetItem(1);
        FFirstMousePoint = {first->BitmapX, first->BitmapY};
        FLastMousePoint = {last->BitmapX, last->BitmapY};
        AppendToCrossing(shape);
    } else {
        if (!CutPipe()) {
            // The crossing has no place without the cut, so its component is removed before the
            // region lists are updated.
            CancelCrossing();
            m.UpdateAllCompRegionShapeIDPathList();
            return false;
        }
        // Must follow CutPipe, which moves the two mouse points onto the actual cuts; the crossing
        // then ends exactly where the pipe pieces do.
        AppendToCrossing(shape);
        if (TCaBluePrint* page = m.GetCurBluePrint())
            page->ClearSelectState();
        // Cutting picks shapes through the mediator's current shape, which may be the piece just
        // removed, so it must not stay current.
        m.SetCurBaseShape(nullptr);
    }
    TCaUndoCommandList::GetInstance().Clear();
    m.UpdateAllCompRegionShapeIDPathList();
    return true;
}

// Cuts the line under APoint and moves APoint to the exact cut, which CutPipe later compares with
// the ends of the pieces.
bool TCaPipeCrossingCommand::BreakAtPoint(TGPointF& APoint, TCaShapeRefList& AShapes)
{
    TCaImageMediator& m = *FImageMediator;
    // Picks afresh on each call: after the first cut, the second point may lie on a new piece.
    m.ImitateSelectComp(APoint, float(Magnification()), 0, true);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    const int stored = m.GetLastPointIndex();
    if (!IsLine(shape) || stored < 0)
        return false;
    TCaPointList* points = shape->GetPointList();
    const int i = shape->CheckInsertPoint(float(APoint.x), float(APoint.y), float(Magnification()));
    TCaPoint* breakVertex = nullptr;
    if (i >= 1 && i < points->Count()) {
        TCaPoint* a = points->GetPoint(i - 1);
        TCaPoint* b = points->GetPoint(i);
        // On a straight segment the point is dropped onto the line: a click at (5, 0.3) beside the
        // segment from (0, 0) to (10, 0) cuts at (5, 0).
        if (!IsArcVertex(a) && !IsArcVertex(b))
            APoint = PerpendicularFoot(APoint, TGLineSeg{{a->GetX(), a->GetY()}, {b->GetX(), b->GetY()}});
        // Rounded before the search below, which compares exactly.
        APoint = AsStored(APoint);
        // An existing vertex at the cut is used again, so no second point is inserted on top of
        // it.
        for (int k = 0; k < points->Count() && !breakVertex; ++k)
            if (At(points->GetPoint(k), APoint))
                breakVertex = points->GetPoint(k);
        // A cut at either end would leave a piece without length, so both ends are refused with a
        // message.
        if (breakVertex == points->GetPoint(0)) {
            (void)MessageDlg(QStringLiteral("第一个点无法打断！"), mtInformation, MsgDlgButtons({mbOK}));
            return false;
        }
        if (breakVertex == points->GetPoint(points->Count() - 1)) {
            (void)MessageDlg(QStringLiteral("最后一个点无法打断！"), mtInformation, MsgDlgButtons({mbOK}));
            return false;
        }
        if (!breakVertex) {
            const int at = shape->InsertPoint(stored, APoint.x, APoint.y, m.GetPointTypeByBaseShape(shape));
            breakVertex = at >= 0 ? points->GetPoint(at) : nullptr;
        }
    }
    // A line needs a vertex between its ends to be cut; a two-point line has one only after the
    // insertion above.
    if (points->Count() <= 2 || !breakVertex)
        return false;
    m.BreakShape(shape, breakVertex, &AShapes);
    return true;
}

bool TCaPipeCrossingCommand::CutPipe()
{
    TCaImageMediator& m = *FImageMediator;
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page || !page->GetDigitizerShapeList() || FCommandPointList->Count() < 2)
        return false;
    const PCommandPoint first = FCommandPointList->GetItem(0);
    const PCommandPoint last = FCommandPointList->GetItem(1);
    FFirstMousePoint = AsStored({first->BitmapX, first->BitmapY});
    FLastMousePoint = AsStored({last->BitmapX, last->BitmapY});
    TCaShapeRefList pieces;
    // The second cut is tried only if the first succeeded.
    if (!BreakAtPoint(FFirstMousePoint, pieces) || !BreakAtPoint(FLastMousePoint, pieces))
        return false;
    TCaComponentSet* pipeSet = FPipe ? dynamic_cast<TCaComponentSet*>(FPipe->GetComponentSet()) : nullptr;
    TCaBaseShape* between = nullptr;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(*it);
        TCaComponent* comp = IsLine(shape) ? m.GetCaComponent(shape) : nullptr;
        // Pieces of other component sets are left alone, even if they end at a cut.
        if (!comp || comp->GetComponentSet() != pipeSet || shape->GetPointList()->Count() == 0)
            continue;
        TCaPointList* points = shape->GetPointList();
        const TCaPoint* f = points->GetPoint(0);
        const TCaPoint* l = points->GetPoint(points->Count() - 1);
        // A pipe from 0 to 10 cut at 3 and 7 gives 0-3, 3-7 and 7-10: the middle piece has both
        // cuts as its ends, in either direction, and goes; the outer two touch one cut each and
        // are related to the crossing.
        if ((At(f, FFirstMousePoint) && At(l, FLastMousePoint)) || (At(f, FLastMousePoint) && At(l, FFirstMousePoint)))
            between = shape;
        else if (At(f, FFirstMousePoint) || At(f, FLastMousePoint) || At(l, FFirstMousePoint) || At(l, FLastMousePoint))
            RelateSpan(FCrossingPipeComp, comp);
    }
    // Removed after the loop, so no piece is read once it has left the page.
    if (between)
        page->RemoveShape(between);
    m.CalcProject();
    // AfterCommandExecute stops the command only if it is still the mediator's current one, so it
    // is put back if none is set by now.
    if (!m.GetCommand())
        m.SetCommand(this);
    return true;
}

void TCaPipeCrossingCommand::CancelCrossing()
{
    if (!FImageMediator)
        return;
    TCaImageMediator& m = *FImageMediator;
    TCaProject* prj = m.GetDataObj();
    if (prj && FCrossingPipeComp) {
        // The set is read while the component is still in the project, since it is needed after
        // the removal.
        auto* set = dynamic_cast<TCaComponentSet*>(FCrossingPipeComp->GetComponentSet());
        if (!set)
            set = FCrossingPipeCompSet;
        if (TCaComponentList* comps = prj->GetCaComponentList())
            (void)comps->Remove(FCrossingPipeComp);
        FCrossingPipeComp = nullptr;
        auto* sets = dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList());
        // The set goes too, but only when no other component is left in it and the project still
        // lists it.
        if (set && sets && set->Count() == 0 && sets->IndexOf(set) >= 0) {
            (void)sets->Remove(set);
            if (FCrossingPipeCompSet == set)
                FCrossingPipeCompSet = nullptr;
        }
    }
    FCrossingPipeComp = nullptr;
    if (TCaBluePrint* page = m.GetCurBluePrint())
        page->ClearSelectState();
    m.SetCurBaseShape(nullptr);
    // Without its crossing component the command has nothing left to place.
    if (m.GetCommand() == this)
        m.SetCommand(nullptr);
    if (prj)
        prj->NotifyObservers(nullptr);
    if (FIFrmImage)
        FIFrmImage->RefreshImage(true);
}

void TCaPipeCrossingCommand::AfterCommandExecute(TObject*)
{
    if (!FImageMediator)
        return;
    TCaImageMediator& m = *FImageMediator;
    // The finished operation is closed first, because the drawing of the next pipe may start
    // below.
    m.SetOpFunc(opNone);
    m.SetOperationState(opsNone);
    if (m.GetCommand() == this)
        (void)m.StopCommand();
    // The cutting mode ends here; what follows carries the pipe on past the crossing.
    if (!InDrawingMode() || !FPipe || !FCrossingPipeComp)
        return;
    RelateSpan(FCrossingPipeComp, FPipe);
    auto* pipeSet = dynamic_cast<TCaComponentSet*>(FPipe->GetComponentSet());
    if (!pipeSet)
        return;
    // Direction and current set are fixed before NewComponent is called, so that the new piece
    // belongs with the crossed pipe.
    pipeSet->SetDirection(cdHorizontal);
    m.SetCurComponentSet(pipeSet);
    if (FIFrmImage)
        (void)FIFrmImage->CreateNewComponent(true);
    QString message;
    if (!m.NewComponent(message)) {
        if (!message.isEmpty())
            Inform(message);
        // Without a new component there is nothing to draw on, so drawing stops, with or without a
        // message.
        m.StopDrawing(false);
        return;
    }
    m.TurnIntoDrawing();
    TCaBaseShape* shape = m.GetCurBaseShape();
    // The new pipe gets its first point at the command's last mouse position; the screen position
    // is worked out from it, or is 0 without an image proxy.
    TGPointF at = FMousePoint;
    const int x = FImageProxy ? FImageProxy->BluePrintPointToMouseX(float(at.x)) : 0;
    const int y = FImageProxy ? FImageProxy->BluePrintPointToMouseY(float(at.y)) : 0;
    m.AddPointToBaseShape(0, x, y, shape, at);
    if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape))
        RelateSpan(FCrossingPipeComp, m.GetCaComponent(digitizer));
}

void TCaPipeCrossingCommand::DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint)
{
    TCaBaseSelectAndCreateCommand::DrawToBuffer(Buffer, X, Y, BluePrintPoint);
    // The cross marks the first point while the second is awaited, so it needs exactly one point
    // and a running command.
    if (FCommandPointList->Count() != 1 || FCommandState != cmsDoing || !FImageProxy)
        return;
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    // Falls back to 1 without a page or with a scale of 0, as the size below is divided by it.
    const double s = page && page->GetHorizontalScale() != 0 ? page->GetHorizontalScale() : 1.0;
    const double scale = FImageProxy->GetScale();
    // With scale 2, offset 10 and original offset 5, x = 100 lands at 200 + 10 + 10 = 220.
    const auto toX = [&](double x) { return std::trunc(x * scale + FImageProxy->GetOffsetHorz() + FImageProxy->GetOriOffsetX() * scale); };
    const auto toY = [&](double y) { return std::trunc(y * scale + FImageProxy->GetOffsetVert() + FImageProxy->GetOriOffsetY() * scale); };
    const PCommandPoint p = FCommandPointList->GetItem(0);
    const double cx = toX(p->BitmapX);
    const double cy = toY(p->BitmapY);
    // At page scale 1 and magnification 1 this is 20, a cross 40 wide; a page scale of 2 halves
    // it.
    const double half = 40 / s * Magnification() / 2;
    DrawThickLine(Buffer, cx - half, cy - half, cx + half, cy + half, 2, TColor(kCrossColor), kCrossAlpha);
    DrawThickLine(Buffer, cx - half, cy + half, cx + half, cy - half, 2, TColor(kCrossColor), kCrossAlpha);
}
