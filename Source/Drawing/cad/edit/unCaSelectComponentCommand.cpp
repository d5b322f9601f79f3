/*
 * Collects a polygon from mouse events and selects the shapes of the current page that it
 * encloses. StartSelectComponentCommand prepares the command and makes it the controller's current
 * one; from then on the presses and releases fill FCommandPointList. DrawToBuffer shows that list
 * as a filled area closed through the mouse, and the right release adds the last vertex and
 * executes. The vertices are kept in page coordinates: drawing converts them to view pixels, while
 * DoExecute compares them with the shapes' points directly.
 */
#include "Drawing/cad/edit/unCaSelectComponentCommand.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/controller/unCaImageMediator.h"

namespace {
// The top byte is the opacity: 0xB4 is 180 of 255, so the grey fill is partly see-through, while
// both outlines are opaque.
constexpr TColor32 RegionFillColor = 0xB47F7F7Fu;
constexpr TColor32 RegionOutlineColor = 0xFF000000u;
// On a CAD page drawn on black.
constexpr TColor32 RegionOutlineOnBlack = 0xFFFFFFFFu;
} // namespace

void TCaSelectComponentCommand::AddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF APoint)
{
    TCaBaseCommand::AddMousePoint(Button, Shift, X, Y, APoint);
}

void TCaSelectComponentCommand::AfterAddMousePoint() { TCaBaseCommand::AfterAddMousePoint(); }

void TCaSelectComponentCommand::AddFirstPoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF APoint)
{
    // Does nothing once a vertex exists, so a second call cannot add another start.
    if (FCommandPointList->Count() == 0)
        AddMousePoint(Button, Shift, X, Y, APoint);
}

void TCaSelectComponentCommand::SetImageMediator(TCaImageMediator* Value)
{
    FImageMediator = Value;
    if (FImageMediator)
        FImageMediator->SetCurBaseShape(nullptr);
}

QString TCaSelectComponentCommand::GetDrawingHint() { return QStringLiteral("请画区域，右键完成，ESC退出"); }

void TCaSelectComponentCommand::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (Button != mbLeft)
        return;
    const int count = FCommandPointList->Count();
    if (count == 0) {
        AddFirstPoint(Button, Shift, X, Y, BluePrintPoint);
        FMousePoint = BluePrintPoint;
        return;
    }
    // Only the vertex before is compared, and exactly; the outline may come back to an earlier
    // one. A refused press leaves the polygon as it was.
    const TCommandPoint* last = FCommandPointList->GetItem(count - 1);
    if (BluePrintPoint.x == last->BitmapX && BluePrintPoint.y == last->BitmapY) {
        MessageDlg(QStringLiteral("不能在同一点！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
}

void TCaSelectComponentCommand::MouseMove(TShiftState, int, int, TGPointF& BluePrintPoint) { FMousePoint = BluePrintPoint; }

void TCaSelectComponentCommand::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (Button == mbLeft) {
        // With more vertices in the list the release belongs to a press that has already added its
        // own point, so nothing more is taken from it.
        if (FCommandPointList->Count() != 1)
            return;
        // A press dragged to its release gives the second vertex.
        const TCommandPoint* first = FCommandPointList->GetItem(0);
        if (!SameValueEps(BluePrintPoint.x, first->BitmapX) && !SameValueEps(BluePrintPoint.y, first->BitmapY))
            AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
    } else if (Button == mbRight) {
        // The place of the release becomes the last vertex, and it has to be in the list before
        // Execute, since DoExecute builds its polygon from there.
        AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
        Execute();
    }
}

void TCaSelectComponentCommand::DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF)
{
    const int count = FCommandPointList->Count();
    if (count == 0 || !FImageProxy)
        return;
    TArrayGPointF polygon;
    polygon.reserve(count + 1);
    for (int i = 0; i < count; ++i) {
        const TCommandPoint* p = FCommandPointList->GetItem(i);
        // Page coordinates to view pixels by the proxy's offsets and scale. The mouse point
        // appended after the loop is in view pixels already and must not be converted.
        polygon.append(TGPointF{
            DrawingToBufferX(p->BitmapX, FImageProxy->GetOriOffsetX(), -FImageProxy->GetOffsetHorz(), FImageProxy->GetScale(), 1),
            DrawingToBufferY(p->BitmapY, FImageProxy->GetOriOffsetY(), -FImageProxy->GetOffsetVert(), FImageProxy->GetScale(), 1)});
    }
    polygon.append(TGPointF{double(X), double(Y)});
    const TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // The white outline needs a CAD page and a setting that says the background is not white.
    // Without a setting the outline is black.
    const bool onBlack = FImageProxy->IsCAD() && setting && !setting->GetWhiteBackground();
    TCaBufferDraw drawer;
    drawer.SetBorderChecked(true);
    drawer.SetOverFlowUsedGdiPlusDraw(true);
    drawer.DrawArea(Buffer, polygon, int(polygon.size()), onBlack ? RegionOutlineOnBlack : RegionOutlineColor, RegionFillColor);
}

bool TCaSelectComponentCommand::DoExecute()
{
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    if (!page)
        return false;
    TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
    // The new selection replaces the old one. This comes after the page test, so a call without a
    // page leaves the selection alone.
    shapes->ClearSelectState();
    TArrayGPointF polygon;
    for (int i = 0; i < FCommandPointList->Count(); ++i) {
        const TCommandPoint* p = FCommandPointList->GetItem(i);
        polygon.append(TGPointF{p->BitmapX, p->BitmapY});
    }
    for (int i = 0; i < shapes->Count(); ++i) {
        TCaBaseShape* shape = shapes->GetShape(i);
        TCaPointList* points = shape ? shape->GetPointList() : nullptr;
        // A shape without a point list is passed over; the ones after it are still examined.
        if (!points)
            continue;
        bool inside = true;
        for (int k = 0; k < points->Count() && inside; ++k) {
            const TCaPoint* p = points->GetPoint(k);
            // The result 2 stands for a point outside; a point on the edge still counts as inside.
            // The first point outside ends the loop, so one stray point is enough to leave the
            // shape unselected.
            inside = PointInPolygon(polygon, int(polygon.size()), TGPointF{p->GetX(), p->GetY()}, 0, 0) != 2;
        }
        if (inside)
            shape->SetSelected(true);
    }
    Stop();
    TCaBaseCommand::DoExecute();
    // False even after shapes were selected, so the result does not tell whether the selection
    // took place.
    return false;
}

bool StartSelectComponentCommand(IImageForm* AImageForm, TCaImageMediator* AMediator, TCaImageProxy* AProxy,
                                 std::function<void()> AAfterExecute)
{
    if (!AMediator || !AMediator->GetCurBluePrint())
        return false;
    // The cast gives null for a command of another class as well as for none, and both end in the
    // false below.
    auto* command = dynamic_cast<TCaSelectComponentCommand*>(
        TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaSelectComponentCommand")));
    if (!command)
        return false;
    command->SetIFrmImage(AImageForm);
    command->SetImageMediator(AMediator);
    command->SetImageProxy(AProxy);
    // The command object is used again from call to call, so vertices left from an earlier run
    // have to go before it starts.
    command->Reset();
    command->Start();
    // Assigned anew at each start, which drops the callback of the start before. The callback is
    // captured by value because it is called after this function has returned.
    command->OnAfterCommandExecuteEvent = [AAfterExecute](TObject*) {
        if (AAfterExecute)
            AAfterExecute();
    };
    // Last, so that the controller gets a command that is already set up and started.
    AMediator->SetCommand(command);
    return true;
}
