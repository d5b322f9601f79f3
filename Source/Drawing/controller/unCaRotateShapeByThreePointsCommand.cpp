/*
 * Collects three clicked points and turns the selected shapes about the centre of the circle
 * through them. MouseDown checks each left click and adds it; when the third is held,
 * AfterAddMousePoint runs the turn, reports the change and resets for the next one. MouseMove
 * keeps the snapped cursor position that DrawToBuffer uses for the rubber line, and the list of
 * held points decides the hint, the checks and the drawing.
 */
#include "Drawing/controller/unCaRotateShapeByThreePointsCommand.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <cmath>

namespace {

constexpr double kSameTol = 0.001;

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

} // namespace

TCaRotateShapeByThreePointsCommand::TCaRotateShapeByThreePointsCommand() = default;
TCaRotateShapeByThreePointsCommand::~TCaRotateShapeByThreePointsCommand() = default;

TGPointF TCaRotateShapeByThreePointsCommand::Held(int AIndex) const
{
    const PCommandPoint p = FCommandPointList->GetItem(AIndex);
    return {p->BitmapX, p->BitmapY};
}

void TCaRotateShapeByThreePointsCommand::Repaint()
{
    if (FIFrmImage)
        FIFrmImage->RefreshImage(true);
}

QString TCaRotateShapeByThreePointsCommand::GetDrawingHint()
{
    switch (FCommandPointList->Count()) {
    case 0: return QStringLiteral("左键选择旋转基点，右键退出");
    case 1: return QStringLiteral("左键选择旋转起点，右键返回上一步");
    default: return QStringLiteral("左键选择旋转终点，右键返回上一步");
    }
}

void TCaRotateShapeByThreePointsCommand::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y,
                                                   TGPointF BluePrintPoint)
{
    if (Button != mbLeft) {
        // The press position is kept so that MouseUp can tell a plain right click from a drag.
        FOldX = X;
        FOldY = Y;
        return;
    }
    const TGPointF p = BluePrintPoint;
    const int count = FCommandPointList->Count();
    bool accept = true;
    for (int i = 0; i < count && accept; ++i) {
        const TGPointF q = Held(i);
        if (q.x == p.x && q.y == p.y) {
            Inform(QStringLiteral("终点不能与基点相同，请重新选择！"));
            accept = false;
        }
    }
    if (accept && count == 2) {
        const TGPointF base = Held(0), start = Held(1);
        const bool sameAsStart = std::abs(p.x - start.x) <= kSameTol && std::abs(p.y - start.y) <= kSameTol;
        // A circle needs three points off one line. With base (0, 0) and start (-10, 0), an end at
        // (10, 0) puts the base on the line, distance 0, and is refused; (0, 10) leaves it about
        // 7.07 away and is accepted.
        if (sameAsStart || PointToLineDistance(base, TGLineSeg{start, p}, 0) <= kSameTol) {
            Inform(QStringLiteral("旋转基点、起点、终点不能在同一直线上！"));
            accept = false;
        }
    }
    if (accept)
        AddMousePoint(Button, Shift, X, Y, p);
    Repaint();
}

void TCaRotateShapeByThreePointsCommand::MouseUp(TMouseButton Button, TShiftState, int X, int Y, TGPointF)
{
    if (Button != mbRight || X != FOldX || Y != FOldY)
        return;
    const int count = FCommandPointList->Count();
    if (count == 0)
        (void)Stop();
    else
        FCommandPointList->Delete(count - 1);
    Repaint();
}

void TCaRotateShapeByThreePointsCommand::MouseMove(TShiftState, int, int, TGPointF& BluePrintPoint)
{
    TGPointF snapped = BluePrintPoint;
    // The snapped position is written back through the reference, so the caller sees it as well as
    // the rubber line.
    if (FImageMediator && FImageMediator->SnapPoint(BluePrintPoint.x, BluePrintPoint.y, snapped.x, snapped.y))
        BluePrintPoint = snapped;
    FMousePoint = BluePrintPoint;
}

void TCaRotateShapeByThreePointsCommand::AfterAddMousePoint()
{
    TCaBaseCommand::AfterAddMousePoint();
    // The first two points only wait here. On the third, the reset has to follow the turn, because
    // DoExecute reads the held points.
    if (FCommandPointList->Count() != 3)
        return;
    (void)Execute();
    if (FImageMediator) {
        FImageMediator->ProjectDataChanged();
        if (FImageMediator->OnShapeChange)
            FImageMediator->OnShapeChange(this);
    }
    (void)Reset();
}

bool TCaRotateShapeByThreePointsCommand::DoExecute()
{
    if (FCommandPointList->Count() < 3)
        return true;
    const TGPointF base = Held(0), start = Held(1), end = Held(2);
    double cx = 0, cy = 0;
    // The base lies on the circle and is not the pivot. Base (0, 0), start (10, 0) and end (10,
    // 10) give the centre (5, 5) and a quarter turn that carries the start onto the end. A result
    // of 0 skips the turn.
    if (CircleCentreBy3Points(base.x, base.y, start.x, start.y, end.x, end.y, cx, cy) == 0)
        return true;
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    if (!page)
        return true;
    const double angle = AngleAtVertex(TGPointF{cx, cy}, start, end, 0);
    page->RotateSelectedShapeByPoint(cx, cy, angle);
    return true;
}

void TCaRotateShapeByThreePointsCommand::DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint)
{
    TCaBaseCommand::DrawToBuffer(Buffer, X, Y, BluePrintPoint);
    if (!FImageProxy)
        return;
    const double scale = FImageProxy->GetScale();
    // Blueprint to buffer: the original offset is scaled, the scroll offset is not. With x = 100,
    // scale 2, offset 30 and original offset 5 the result is 200 + 30 + 10 = 240.
    const auto toX = [&](double x) { return x * scale + FImageProxy->GetOffsetHorz() + FImageProxy->GetOriOffsetX() * scale; };
    const auto toY = [&](double y) { return y * scale + FImageProxy->GetOffsetVert() + FImageProxy->GetOriOffsetY() * scale; };
    const auto line = [&](TGPointF a, TGPointF b, double width) {
        DrawThickLine(Buffer, toX(a.x), toY(a.y), toX(b.x), toY(b.y), width, TColor(LineColor), LineAlpha);
    };
    // Each half stroke is 10 blueprint units long, about 7.07 along each axis, so the crosses grow
    // with the zoom.
    const double arm = 10 / std::sqrt(2.0);
    const int count = FCommandPointList->Count();
    for (int i = 0; i < count; ++i) {
        const TGPointF p = Held(i);
        line({p.x - arm, p.y - arm}, {p.x + arm, p.y + arm}, 2);
        line({p.x - arm, p.y + arm}, {p.x + arm, p.y - arm}, 2);
    }
    if (count == 2)
        line(Held(0), Held(1), 1);
    if (count >= 1)
        line(Held(count - 1), FMousePoint, 1);
}
