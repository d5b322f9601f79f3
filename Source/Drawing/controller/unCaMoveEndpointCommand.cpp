/*
 * Runs a two-click tool in which FMovePoint decides what a left click means: null while an end is
 * still to be chosen, set while a target is awaited. ChooseEnd marks a vertex and its line;
 * ChooseTarget checks what was hit and hands it to ExtendTo, which moves the vertex, may add a
 * vertical pipe to a device and records the step for undo. FMovePoint is then cleared, so the next
 * left click starts again with an end.
 */
#include "Drawing/controller/unCaMoveEndpointCommand.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaPointUndoCommand.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <cmath>

namespace {

constexpr double kEndTol = 0.001;

bool IsLine(const TCaBaseShape* AShape) { return dynamic_cast<TCaShapeLine*>(cashapekinds::GraphicOf(AShape)); }

bool At(const TCaPoint* AVertex, TGPointF P)
{
    // Each axis is tested on its own. With a vertex at x = 10, a click at 10.0005 matches and one
    // at 10.002 does not.
    return std::abs(AVertex->GetX() - P.x) <= kEndTol && std::abs(AVertex->GetY() - P.y) <= kEndTol;
}

} // namespace

QString TCaMoveEndpointCommand::GetDrawingHint()
{
    return FMovePoint ? QStringLiteral("请选择端点要连接的点构件或线构件！右键或ESC退出")
                      : QStringLiteral("请选择需要延伸的线端点！右键或ESC退出");
}

bool TCaMoveEndpointCommand::DoReset()
{
    FMovePoint = nullptr;
    FMoveShape = nullptr;
    OnAfterCommandExecuteEvent = {};
    return TCaBaseSelectAndCreateCommand::DoReset();
}

void TCaMoveEndpointCommand::MouseUp(TMouseButton Button, TShiftState, int, int, TGPointF BluePrintPoint)
{
    if (Button == mbRight) {
        // The line chosen last is still held after an extension, so leaving the command also
        // clears its selected state.
        if (FMoveShape)
            FMoveShape->SetSelected(false);
        SetCommandState(cmsFinish);
        return;
    }
    if (Button != mbLeft || !FImageMediator || !FImageMediator->GetCurBluePrint())
        return;
    if (!FMovePoint)
        ChooseEnd(BluePrintPoint);
    else
        ChooseTarget(BluePrintPoint);
}

void TCaMoveEndpointCommand::ChooseEnd(TGPointF P)
{
    TCaBluePrint* page = FImageMediator->GetCurBluePrint();
    const float magnification = FImageProxy ? float(FImageProxy->GetScale()) : 1.0f;
    const TCaShapeRefList shapes = page->PickAllShape(nullptr, float(P.x), float(P.y), magnification);
    // The first line among the picked shapes decides: if neither of its ends is under the click,
    // the search stops without trying the others.
    for (TCaBaseShape* shape : shapes) {
        auto* line = dynamic_cast<TCaDigitizerShape*>(shape);
        if (!line || !IsLine(line))
            continue;
        TCaPointList* points = line->GetPointList();
        if (!points || points->Count() == 0)
            return;
        TCaPoint* vertex = points->GetPoint(0);
        if (!At(vertex, P))
            vertex = points->GetPoint(points->Count() - 1);
        if (!At(vertex, P))
            return;
        line->SetSelected(true);
        vertex->SetSelected(true);
        FMovePoint = vertex;
        FMoveShape = line;
        return;
    }
}

void TCaMoveEndpointCommand::ChooseTarget(TGPointF P)
{
    TCaBluePrint* page = FImageMediator->GetCurBluePrint();
    const float magnification = FImageProxy ? float(FImageProxy->GetScale()) : 1.0f;
    auto* target = dynamic_cast<TCaDigitizerShape*>(
        page->GetDigitizerShapeList()->PickShape(float(P.x), float(P.y), magnification, true));
    // A miss, an unsuitable shape or the line itself leaves the chosen end waiting, so the user
    // can click another target.
    if (!target || (!IsLine(target) && !cashapekinds::IsPointShape(target)) || target == FMoveShape) {
        FMovePoint->SetSelected(true);
        return;
    }
    ExtendTo(target);
    FImageMediator->CalcProject();
    page->ClearSelectState();
    if (OnAfterCommandExecuteEvent)
        OnAfterCommandExecuteEvent(this);
}

void TCaMoveEndpointCommand::ExtendTo(TCaDigitizerShape* ATarget)
{
    TCaDigitizerShape* line = FMoveShape;
    TCaPoint* end = FMovePoint;
    // MovePoint takes an index and an offset, not a position: moving an end from (2,3) onto (5,7)
    // passes 3 and 4.
    const int index = line->GetPointList()->IndexOf(end);
    auto record = std::make_unique<TCaMovePointUndoCommand>();
    // The end has to be recorded before MovePoint changes it.
    record->AddBeforeDataObject(end);
    TCaPointList* targets = ATarget->GetPointList();
    if (targets->Count() == 1) {
        const TCaPoint* onto = targets->GetPoint(0);
        (void)line->MovePoint(index, onto->GetX() - end->GetX(), onto->GetY() - end->GetY());
        auto* pipe = dynamic_cast<TCaComponent*>(line->GetOwnerComponent());
        auto* device = dynamic_cast<TCaComponent*>(ATarget->GetOwnerComponent());
        if (pipe && device && FImageMediator->LineCanCreateVerticalPipe(pipe, line)) {
            std::unique_ptr<TCaBaseVerticalPipe> rules =
                TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(pipe->GetCompSpec());
            // The rules depend on the pipe's speciality. If the factory has none for it, the end
            // is still moved but no vertical pipe is considered.
            if (rules) {
                // The device is recorded on both sides of the addition, even when neither test
                // below lets a pipe be added.
                record->AddBeforeDeviceCompList(device);
                const bool general =
                    rules->DeviceCanCreateVerticalPipe(device, ATarget) && rules->LineCanCreateVerticalPipe(pipe, line);
                const bool fire = dynamic_cast<TCaFireControlVerticalPipe*>(rules.get()) &&
                                  TCaFireControlVerticalPipe::LineIsFirePipe(pipe, line) &&
                                  TCaFireControlVerticalPipe::DeviceIsFireHydrant(device, ATarget);
                if (general || fire)
                    (void)rules->AddVerticalSubCompToDeviceComp(pipe->GetComponentSet(), device, line, true);
                record->AddAfterDeviceCompList(device);
            }
        }
    } else if (targets->Count() > 1) {
        const TCaPoint* first = targets->GetPoint(0);
        const TCaPoint* last = targets->GetPoint(targets->Count() - 1);
        // The nearer end wins and a tie goes to the first. For an end at (0,0), candidates (3,4)
        // and (6,8) are 5 and 10 away, so the first is taken.
        const double toFirst = std::hypot(first->GetX() - end->GetX(), first->GetY() - end->GetY());
        const double toLast = std::hypot(last->GetX() - end->GetX(), last->GetY() - end->GetY());
        const TCaPoint* onto = toLast < toFirst ? last : first;
        (void)line->MovePoint(index, onto->GetX() - end->GetX(), onto->GetY() - end->GetY());
    }
    (void)FImageMediator->ModifyPointLoopByLine(line, record.get());
    // Recorded after ModifyPointLoopByLine, which gets the record as a plain pointer; ownership
    // passes to the undo list only afterwards.
    record->AddAfterDataObject(end);
    (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(record));
    FMovePoint = nullptr;
}
