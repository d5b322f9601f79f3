// Parasitic components (valves, dampers, fittings) on their host lines: finding a host,
// attaching points, and re-linking pasted parasitic and vertical sub-components.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"

using namespace cashapekinds;

namespace {
TCaComponent* ComponentOf(TCaDigitizerShape* AShape)
{
    return AShape ? dynamic_cast<TCaComponent*>(AShape->GetOwnerComponent()) : nullptr;
}

// Gives null for an index off the list or a point of another class, so Attach can ask for k + 1
// without a check.
TCaDigitizerPoint* HostPoint(TCaDigitizerShape* AHost, int AIndex)
{
    TCaPointList* points = AHost->GetPointList();
    return points && AIndex >= 0 && AIndex < points->Count() ? dynamic_cast<TCaDigitizerPoint*>(points->GetPoint(AIndex))
                                                             : nullptr;
}

// Puts the point on the host's segment k and links it both ways.
void Attach(TCaParasiticPoint* APoint, TCaDigitizerShape* AHost, int k, double X, double Y)
{
    // Segment k runs from vertex k to vertex k + 1; for k = 1 the point is linked to the second
    // and third vertices.
    APoint->SetX(X);
    APoint->SetY(Y);
    AHost->GetParasiticPointList()->Add(APoint);
    APoint->SetFirstPoint(HostPoint(AHost, k));
    APoint->SetSecondPoint(HostPoint(AHost, k + 1));
}

// Finds the segment of the host under the point and attaches the point there; false without one.
bool AttachOnSegment(TCaParasiticPoint* APoint, TCaDigitizerShape* AHost, double AScale)
{
    double x = APoint->GetX();
    double y = APoint->GetY();
    const int k = AHost->PtInLine(x, y, AScale);
    if (k < 0)
        return false;
    Attach(APoint, AHost, k, x, y);
    return true;
}

TCaParasiticPoint* FirstParasiticPoint(TCaBaseShape* AShape)
{
    TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    return points && points->Count() > 0 ? dynamic_cast<TCaParasiticPoint*>(points->GetPoint(0)) : nullptr;
}
} // namespace

// Walks the page's shapes from last to first, so where two hosts overlap the one drawn later wins.
// On success X and Y take the position that PtInLine left, and APointList holds the segment's
// start and end vertices in that order. On failure X, Y and AHostShape keep their values, but
// APointList is empty.
bool TCaImageMediator::FindHostSegment(TCaBaseShape* ABaseShape, double& X, double& Y,
                                       std::vector<TCaPoint*>& APointList, TCaDigitizerShape*& AHostShape,
                                       double AScale)
{
    APointList.clear();
    TCaBluePrint* page = GetCurBluePrint();
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    TCaComponent* comp = ComponentOf(shape);
    if (!page || !shape || !comp || !comp->HasHostCategory())
        return false;
    TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
    for (int i = shapes->Count() - 1; i >= 0; --i) {
        auto* candidate = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
        if (!candidate || candidate == shape || !candidate->GetVisible())
            continue;
        TCaComponent* host = ComponentOf(candidate);
        if (!host || !comp->CanParasitic(host))
            continue;
        // Fresh copies for each candidate, so a miss on one cannot shift the test of the next.
        double x = X;
        double y = Y;
        const int k = candidate->PtInLine(x, y, AScale);
        if (k < 0)
            continue;
        X = x;
        Y = y;
        APointList.push_back(candidate->GetPointList()->GetPoint(k));
        APointList.push_back(candidate->GetPointList()->GetPoint(k + 1));
        AHostShape = candidate;
        return true;
    }
    return false;
}

// Returns the shape's point count after the addition, so 1 for its first point, or -1 when
// refused. The host is sought before the point is added, so a shape with no host under it gains no
// point.
int TCaImageMediator::AddParasiticPoint(TCaBaseShape* ABaseShape, double X, double Y, TCaPointClass APointType,
                                        double AScale)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    if (APointType != TCaParasiticPoint::StaticClass() || !shape)
        return -1;
    std::vector<TCaPoint*> segment;
    TCaDigitizerShape* host = nullptr;
    double x = X;
    double y = Y;
    if (!FindHostSegment(shape, x, y, segment, host, AScale))
        return -1;
    if (shape->AddPoint(x, y, APointType) < 0)
        return -1;
    TCaPointList* points = shape->GetPointList();
    auto* point = dynamic_cast<TCaParasiticPoint*>(points->GetPoint(points->Count() - 1));
    if (!point)
        return -1;
    host->GetParasiticPointList()->Add(point);
    if (segment.size() != 2)
        return -1;
    point->SetFirstPoint(dynamic_cast<TCaDigitizerPoint*>(segment[0]));
    point->SetSecondPoint(dynamic_cast<TCaDigitizerPoint*>(segment[1]));
    return points->Count();
}

void TCaImageMediator::SetParasiticAndHostRelation(TCaDigitizerShape* AParasiticShape, TCaDigitizerShape* AHostShape)
{
    TCaParasiticPoint* point = FirstParasiticPoint(AParasiticShape);
    if (point && AHostShape)
        (void)AttachOnSegment(point, AHostShape, GetImageScale());
}

// Goes from the pasted shape to its source, from there to the source's host, and then to that
// host's copy in this project. If a valve and its pipe were pasted together, the pipe's copy is
// found and the valve can hang on it. The result says whether that copy exists; with ASetRelation
// the first point is attached as well, and a miss there does not change the result.
bool TCaImageMediator::CheckHostShapeInProject(TCaBaseShape* ABaseShape, bool ASetRelation)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    TCaComponent* comp = ComponentOf(shape);
    if (!comp || !comp->GetIsParasitic())
        return false;
    auto* prj = dynamic_cast<TCaProject*>(shape->GetRoot());
    auto* source = prj ? dynamic_cast<TCaDigitizerShape*>(prj->GetSrcObj(shape)) : nullptr;
    TObject* sourceHost = source ? source->GetHostShape() : nullptr;
    auto* hostCopy = sourceHost ? dynamic_cast<TCaDigitizerShape*>(prj->Exists(sourceHost)) : nullptr;
    if (!hostCopy)
        return false;
    if (!ASetRelation)
        return true;
    if (TCaParasiticPoint* point = FirstParasiticPoint(shape))
        (void)AttachOnSegment(point, hostCopy, GetImageScale());
    return true;
}

// Shapes that are not parasitic pass at once, and so do those whose host was copied along.
// Otherwise each point, moved by DX and DY, must find a host among the page's shapes: a point at X
// 100 with DX 20 is tried at 120. Without ASetRelation this only asks and moves or links nothing.
bool TCaImageMediator::CheckCanPaste(TCaBaseShape* ABaseShape, TCaClipBoard* AClipBoard, bool ASetRelation, double DX,
                                     double DY)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    TCaComponent* comp = ComponentOf(shape);
    if (!comp || !comp->GetIsParasitic())
        return true;
    if (CheckHostShapeInProject(shape, ASetRelation))
        return true;
    TCaPointList* points = shape->GetPointList();
    for (int i = 0; points && i < points->Count(); ++i) {
        auto* point = dynamic_cast<TCaParasiticPoint*>(points->GetPoint(i));
        std::vector<TCaPoint*> segment;
        TCaDigitizerShape* host = nullptr;
        double x = point ? point->GetX() + DX : 0;
        double y = point ? point->GetY() + DY : 0;
        if (!point || !FindHostSegment(shape, x, y, segment, host, GetImageScale())) {
            if (AClipBoard)
                AClipBoard->AddClipBoardMsg(comp->GetName(), TParasiticCompMsg::StaticClass());
            return false;
        }
        if (ASetRelation) {
            point->SetX(x);
            point->SetY(y);
            host->GetParasiticPointList()->Add(point);
            point->SetFirstPoint(dynamic_cast<TCaDigitizerPoint*>(segment[0]));
            point->SetSecondPoint(dynamic_cast<TCaDigitizerPoint*>(segment[1]));
        }
    }
    return true;
}

// Relinks the vertical sub-components of a pasted point shape to the copies of their pipes,
// matching by way of the source project. The result is always false; the work lies in the links.
bool TCaImageMediator::ReCreateVerSubCompRelation(TCaBaseShape* ABaseShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    TCaComponent* comp = ComponentOf(shape);
    auto* prj = shape && dynamic_cast<TCaShapePoint*>(GraphicOf(shape)) ? dynamic_cast<TCaProject*>(shape->GetRoot())
                                                                         : nullptr;
    if (!comp || !prj)
        return false;
    QList<TCaComponent*> subComps;
    comp->GetVerSubCompList(subComps);
    // Taken from the first source that has one and reused for the rest, so the sub-components are
    // expected to share one source project.
    ICaIDItem* sourceProject = nullptr;
    for (TCaComponent* sub : subComps) {
        auto* source = dynamic_cast<TCaComponent*>(prj->GetSrcObj(sub));
        if (!source)
            continue;
        if (!sourceProject)
            sourceProject = dynamic_cast<ICaIDItem*>(source->GetRoot());
        TObject* pipe = sourceProject && !source->GetPipeCompIDPath().isEmpty()
                            ? sourceProject->FindItemByIDPath(source->GetPipeCompIDPath())
                            : nullptr;
        if (pipe) {
            // A pipe without a copy in this project leaves the sub-component as it is;
            // CheckRelationPipeInProject can still link the two from the pipe's side.
            if (auto* pipeCopy = dynamic_cast<TCaComponent*>(prj->Exists(pipe))) {
                sub->SetPipeCompIDPath(pipeCopy->GetIDPath());
                pipeCopy->AddVerticalSubComp(sub->GetIDPath());
            }
        } else {
            // With no pipe to be found in the source project, or an empty path, the link is
            // dropped and the length field is turned from an expression into a number.
            sub->SetPipeCompIDPath(QString());
            QString field;
            sub->ChangeVerSubCompParamExprToNumber(GetVerPipeLengthFieldName(field, sub));
        }
    }
    return false;
}

// The counterpart of ReCreateVerSubCompRelation, starting from a pasted pipe: it looks up each
// sub-component listed by the source pipe and links the copies found here. True means at least one
// was linked; without ASetRelation it does nothing.
bool TCaImageMediator::CheckRelationPipeInProject(TCaBaseShape* ABaseShape, bool ASetRelation)
{
    if (!ASetRelation)
        return false;
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    TCaComponent* pipe = ComponentOf(shape);
    TCaShapeGraphic* graphic = GraphicOf(shape);
    if (!pipe || !(dynamic_cast<TCaShapeLine*>(graphic) || dynamic_cast<TCaShapeSegment*>(graphic)))
        return false;
    auto* prj = dynamic_cast<TCaProject*>(pipe->GetRoot());
    auto* source = prj ? dynamic_cast<TCaComponent*>(prj->GetSrcObj(pipe)) : nullptr;
    auto* sourceProject = source ? dynamic_cast<ICaIDItem*>(source->GetRoot()) : nullptr;
    if (!sourceProject)
        return false;
    bool found = false;
    // A list of its own, because the loop may remove entries from the source pipe.
    const QStringList entries = source->GetVerticalSubCompList();
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        TObject* sub = sourceProject->FindItemByIDPath(entries[i]);
        if (!sub) {
            // Changes the source pipe itself: an entry that leads to no item is struck off its
            // list.
            source->RemoveVerticalSubComp(entries[i]);
            continue;
        }
        if (auto* copy = dynamic_cast<TCaComponent*>(prj->Exists(sub))) {
            copy->SetPipeCompIDPath(pipe->GetIDPath());
            pipe->AddVerticalSubComp(copy->GetIDPath());
            found = true;
        }
    }
    return found;
}

// BreakShape calls this once the new run has its vertices. Each point that lies on a segment of
// AToShape changes host; the rest stay with AFromShape.
void TCaImageMediator::MoveParasiticPointsToShape(TCaDigitizerShape* AFromShape, TCaDigitizerShape* AToShape)
{
    if (!AFromShape || !AToShape)
        return;
    TCaParasiticPointList* from = AFromShape->FindParasiticPointList();
    TCaPointList* to = AToShape->GetPointList();
    // Runs backwards because Extract shortens the list, and not at all when there is none.
    for (int i = from ? from->Count() - 1 : -1; i >= 0; --i) {
        auto* point = dynamic_cast<TCaParasiticPoint*>(from->GetItem(i));
        if (!point)
            continue;
        for (int k = 0; to && k + 1 < to->Count(); ++k) {
            TCaPoint* a = to->GetPoint(k);
            TCaPoint* b = to->GetPoint(k + 1);
            if (!IsPointOnLineSegPts({a->GetX(), a->GetY()}, {b->GetX(), b->GetY()}, {point->GetX(), point->GetY()}, 0, 0))
                continue;
            (void)from->Extract(point);
            AToShape->GetParasiticPointList()->Add(point);
            point->SetFirstPoint(dynamic_cast<TCaDigitizerPoint*>(a));
            point->SetSecondPoint(dynamic_cast<TCaDigitizerPoint*>(b));
            // Puts the shape that owns the point last in its list, so that it is drawn after its
            // new host.
            if (auto* own = dynamic_cast<TCaDigitizerShape*>(point->GetDigitizerShape()))
                own->MoveToListLast();
            break;
        }
    }
}

// AText is both filled and returned. It is empty for a null component and when the speciality has
// no rule.
QString TCaImageMediator::GetVerPipeLengthFieldName(QString& AText, TCaComponent* AComponent)
{
    AText.clear();
    if (AComponent)
        if (std::unique_ptr<TCaBaseVerticalPipe> rule =
                TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(AComponent->GetCompSpec()))
            AText = rule->GetPipeLengthFieldName();
    return AText;
}
