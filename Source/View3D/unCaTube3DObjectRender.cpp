/*
 * Draws linear components as tubes in a scene whose Y axis is height: drawing x becomes scene X
 * and drawing y becomes scene Z. The base class creates the tube, places it at the first drawn
 * point, builds its nodes relative to that point and then sets radius, colour and labels.
 * Subclasses change the height, the rise, the radius and the colour through virtual methods, and
 * the water pipe also replaces the nodes for special pieces. PositionY and VerticalRise belong
 * together: the one sets where a vertical tube starts, the other how far it climbs. FScale must be
 * set first, since each millimetre value is divided by it.
 */
#include "View3D/unCaTube3DObjectRender.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"

T3DObject* TCaTube3DObjectRender::CreateSceneObject(T3DObject* Container)
{
    auto* pipe = Container->AddNewChild<T3DPipe>();
    // A provisional radius; SetAppearance replaces it when ParamRadius finds a usable value.
    pipe->Radius = MmToScene(DefaultRadiusMm());
    pipe->Parts = PipeParts();
    return pipe;
}

// Without a shape or a point list the result is empty, and the callers then leave their object
// unchanged or fall back to a default.
std::vector<QPointF> TCaTube3DObjectRender::ShapePoints() const
{
    std::vector<QPointF> points;
    if (!FShape)
        return points;
    TCaPointList* list = FShape->GetPointList();
    for (int i = 0; list && i < list->Count(); ++i)
        points.emplace_back(list->GetPoint(i)->GetX(), list->GetPoint(i)->GetY());
    return points;
}

// A vertical run starts lower by the parent height, and VerticalRise adds the same amount, so the
// top still lands on the end elevation. With start 1, end 3 and parent height 0.5, the tube starts
// at 0.5, rises 2.5 and ends at 3.
double TCaTube3DObjectRender::PositionY() const
{
    return FComp->GetCompDirect() == cdVertical ? GetStartElevation() - GetParentHeight() : GetInstallHeight();
}

double TCaTube3DObjectRender::VerticalRise() const
{
    return GetEndElevation() - GetStartElevation() + GetParentHeight();
}

void TCaTube3DObjectRender::SetPosition(T3DObject* SceneObject)
{
    const std::vector<QPointF> points = ShapePoints();
    if (points.empty())
        return;
    SceneObject->Position =
        QVector3D(float(ToSceneUnits(points[0].x())), float(PositionY()), float(ToSceneUnits(points[0].y())));
}

void TCaTube3DObjectRender::BuildGeometry(T3DObject* SceneObject)
{
    auto* pipe = dynamic_cast<T3DPipe*>(SceneObject);
    const std::vector<QPointF> p = ShapePoints();
    if (!pipe || p.empty())
        return;
    // Nodes are offsets from the first point, because SetPosition already places the object there.
    // Points (10, 20) and (13, 24) give a second node at the scene lengths of 3 in X and 4 in Z.
    const auto rel = [&](size_t i, double AY) {
        return QVector3D(float(ToSceneUnits(p[i].x() - p[0].x())), float(AY), float(ToSceneUnits(p[i].y() - p[0].y())));
    };
    pipe->Nodes.clear();
    pipe->Nodes.emplace_back(0, 0, 0);
    switch (FComp->GetCompDirect()) {
    case cdHorizontal:
        for (size_t i = 1; i < p.size(); ++i)
            pipe->Nodes.push_back(rel(i, 0));
        break;
    case cdSlant:
        // Only the first two points count for a slant. Its start lies at the install height, so
        // the second node rises by the difference to the end elevation.
        if (p.size() > 1)
            pipe->Nodes.push_back(rel(1, GetEndElevation() - GetInstallHeight()));
        break;
    default:
        // A vertical or undirected run goes straight up from the first point; further drawn points
        // are ignored.
        pipe->Nodes.emplace_back(0, float(VerticalRise()), 0);
        break;
    }
}

void TCaTube3DObjectRender::SetAppearance(T3DObject* SceneObject)
{
    TCaBase3DObjectRender::SetAppearance(SceneObject);
    auto* pipe = dynamic_cast<T3DPipe*>(SceneObject);
    if (!FComp || !pipe)
        return;
    double radius = 0;
    // Without a usable parameter the radius from CreateSceneObject stays.
    if (ParamRadius(radius))
        pipe->Radius = radius;
    // The colour comes before the labels, since MakeLabels copies the tube's ambient colour as
    // well as its radius.
    SetColour(pipe);
    MakeLabels(pipe);
}

// Needs the tube's final position, radius and colour. Vertical runs follow the point hint setting,
// the others the line hint setting.
void TCaTube3DObjectRender::MakeLabels(T3DPipe* APipe)
{
    const std::vector<QPointF> p = ShapePoints();
    if (p.empty())
        return;
    const T3DColor colour = APipe->FrontMaterial.Ambient;
    const double r = APipe->Radius;
    const TCaCompDirection direct = FComp->GetCompDirect();
    if (direct == cdVertical) {
        if (!FComp->GetShowPointHint())
            return;
        // Stands 0.05 beyond the tube's surface on the negative X side, halfway up: elevations 1
        // and 3 put it at 2.
        T3DFlatText* label = CreateLabel(GetVerticalLabel(), APipe->Position.x() - r - 0.05,
                                         (GetStartElevation() + GetEndElevation()) / 2, APipe->Position.z(), colour);
        label->SetUp({1, 0, 0});
        label->SetDirection({0, 0, 1});
        return;
    }
    if (!FComp->GetShowLineHint())
        return;
    // Lays a label flat above the middle of the segment from point i to point i + 1, turned to the
    // segment's angle; i + 1 must be a valid index.
    const auto segmentLabel = [&](size_t i, double AY) {
        T3DFlatText* label = CreateLabel(GetSegmentLabel(int(i), int(i + 1)), ToSceneUnits((p[i].x() + p[i + 1].x()) / 2),
                                         AY, ToSceneUnits((p[i].y() + p[i + 1].y()) / 2), colour);
        label->SetUp({0, 0, -1});
        label->SetDirection({0, 1, 0});
        label->SetRollAngle(GetSegmentAngle(p[i].x(), p[i].y(), p[i + 1].x(), p[i + 1].y()));
        return label;
    };
    if (direct == cdHorizontal) {
        // One label for each segment, so four points give three labels. Writing the bound as i + 1
        // avoids subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < p.size(); ++i)
            segmentLabel(i, GetInstallHeight() + r + 0.05);
        return;
    }
    if (p.size() < 2)
        return;
    // The height is the mean of both ends, raised by the radius and 0.05 so that the text clears
    // the tube.
    T3DFlatText* label = segmentLabel(0, (GetInstallHeight() + GetEndElevation()) / 2 + r + 0.05);
    // A slant whose horizontal angle is no number ends the render, as its label cannot be laid.
    label->SetTurnAngle(-StrToFloat(FComp->GetAngleFromSlantComp()));
}

bool TCaPipe3DObjectRender::ParamRadius(double& ARadius) const
{
    double size = 0;
    // A text that is no number, such as the "nil" of GetPipeSize, keeps the default radius.
    if (!TryStrToFloat(FPipeSize, size))
        return false;
    ARadius = MmToScene(size);
    return true;
}

// --- Water pipes ---------------------------------------------------------------------------

bool TCaWaterPipe3DObjectRender::IsCrossingPiece() const
{
    return FComp && FComp->GetName() == QStringLiteral("跨越组合构件");
}

// A null component gives a null owner here, so the later tests can use FComp without a check of
// their own.
bool TCaWaterPipe3DObjectRender::IsBranchPipe() const
{
    auto* owner = FComp ? dynamic_cast<TCaComponent*>(FComp->GetOwner()) : nullptr;
    return owner && FComp->GetDigitizerType() == tdtNone && owner->GetCompSubClass() == QStringLiteral("水喷头");
}

// The height comes back as text that callers must parse. The fallback "0" parses, so a piece with
// no pipe under it is placed at height 0.
QString TCaWaterPipe3DObjectRender::HeightOfPipeUnder() const
{
    auto* page = dynamic_cast<TCaBluePrint*>(IBluePrint);
    const std::vector<QPointF> p = ShapePoints();
    if (!page || p.empty())
        return QStringLiteral("0");
    TCaBaseShape* under = page->PickWaterPipeShape(FShape, float(p[0].x()), float(p[0].y()), float(FScale));
    auto* shape = dynamic_cast<TCaDigitizerShape*>(under);
    auto* comp = shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
    return comp ? ParamResult(comp, QStringLiteral("安装高度")) : QStringLiteral("0");
}

double TCaWaterPipe3DObjectRender::PositionY() const
{
    double h = 0;
    if (IsCrossingPiece())
        return TryStrToFloat(HeightOfPipeUnder(), h) ? MmToScene(h) : 0;
    if (IsBranchPipe()) {
        double length = 0;
        if (TryStrToFloat(ParamResult(FComp, QStringLiteral("管长")), length))
            length *= UnitToMm(FComp, QStringLiteral("管长"));
        else
            length = 0;
        if (!TryStrToFloat(HeightOfPipeUnder(), h))
            return 0;
        auto* sprinkler = dynamic_cast<TCaComponent*>(FComp->GetOwner());
        const QString name = ParamResult(sprinkler, QStringLiteral("构件名称"));
        // The branch geometry always runs upwards from this position. A hanging branch therefore
        // starts one length lower and ends at the pipe: with h 3000 and length 500 it spans 2500
        // to 3000, otherwise 3000 to 3500. An unreadable length counts as 0.
        const bool hangs = name.contains(QStringLiteral("下")) || name.contains(QStringLiteral("吊顶"));
        return MmToScene(hangs ? h - length : h);
    }
    // Takes no parent height off, in step with this class's VerticalRise, which adds none.
    return FComp->GetCompDirect() == cdVertical ? GetStartElevation() : GetInstallHeight();
}

void TCaWaterPipe3DObjectRender::BuildGeometry(T3DObject* SceneObject)
{
    auto* pipe = dynamic_cast<T3DPipe*>(SceneObject);
    const std::vector<QPointF> p = ShapePoints();
    if (!pipe || p.empty())
        return;
    if (IsCrossingPiece()) {
        pipe->Nodes.clear();
        double h = 0;
        // The first water pipe part with digitizer type tdtPoint and a numeric length gives the
        // height of the crossing.
        for (int i = 0; i < FComp->Count(); ++i) {
            auto* sub = dynamic_cast<TCaComponent*>(FComp->GetSubComp(i));
            double length = 0;
            if (sub && sub->GetIsWaterPipe() && sub->GetDigitizerType() == tdtPoint &&
                TryStrToFloat(ParamResult(sub, QStringLiteral("管长")), length)) {
                h = MmToScene(length * UnitToMm(sub, QStringLiteral("管长")));
                break;
            }
        }
        if (h > 0 && p.size() > 1) {
            const float dx = float(ToSceneUnits(p[1].x() - p[0].x())), dz = float(ToSceneUnits(p[1].y() - p[0].y()));
            // Up, across and down again, so the piece bridges the pipe between its two drawn
            // points. Without a positive height or a second point the node list stays empty.
            pipe->Nodes = {{0, 0, 0}, {0, float(h), 0}, {dx, float(h), dz}, {dx, 0, dz}};
        }
        return;
    }
    // A pipe with no digitizer type has no drawn run of its own, so its length parameter supplies
    // a straight rise. An unreadable length puts both nodes on the same spot.
    if (FComp->GetDigitizerType() == tdtNone) {
        double length = 0;
        if (!TryStrToFloat(ParamResult(FComp, QStringLiteral("管长")), length))
            length = 0;
        pipe->Nodes = {{0, 0, 0}, {0, float(MmToScene(length) * UnitToMm(FComp, QStringLiteral("管长"))), 0}};
        return;
    }
    TCaTube3DObjectRender::BuildGeometry(SceneObject);
}

bool TCaWaterPipe3DObjectRender::ParamRadius(double& ARadius) const
{
    QString size = ParamResult(FComp, QStringLiteral("公称管径D_0"));
    // The second parameter is asked only when the first is empty. A filled text that is no number
    // does not lead to it; the method returns false and the default of 25 mm stays.
    if (size.isEmpty())
        size = ParamResult(FComp, QStringLiteral("公称直径"));
    double v = 0;
    if (!TryStrToFloat(size, v))
        return false;
    ARadius = MmToScene(v * UnitToMm(FComp, QStringLiteral("公称管径D_0")));
    return true;
}

// A part of a sprinkler takes the colour of the component set matching its name and spec. If a
// link of that chain is missing, the colour set before stays.
void TCaWaterPipe3DObjectRender::SetColour(T3DPipe* APipe)
{
    auto* owner = dynamic_cast<TCaComponent*>(FComp->GetOwner());
    if (!owner || owner->GetCompSubClass() != QStringLiteral("水喷头"))
        return;
    auto* set = dynamic_cast<TCaComponentSet*>(FComp->GetComponentSet());
    TCaComponentSetList* sets = set ? set->GetOwnerSetList() : nullptr;
    if (TCaComponentSet* found = sets ? sets->FindItemByNameAndSpec(FComp->GetName(), FComp->GetCompSpec()) : nullptr)
        APipe->FrontMaterial.SetAll(FromWindowsColor(found->GetCompColor()));
}

// --- Round ducts ---------------------------------------------------------------------------

double TCaCircleAirhose3DObjectRender::PositionY() const
{
    // Pairs with this class's VerticalRise, which also leaves out the parent height: start 1 and
    // end 3 give a tube from 1 up by 2.
    return FComp->GetCompDirect() == cdVertical ? GetStartElevation() : GetInstallHeight();
}

bool TCaCircleAirhose3DObjectRender::ParamRadius(double& ARadius) const
{
    double v = 0;
    if (!TryStrToFloat(ParamResult(FComp, QStringLiteral("风管直径")), v))
        return false;
    // The parameter is a diameter, hence the half: 0.4 with a unit factor of 1000 gives a radius
    // of 200 mm.
    ARadius = MmToScene(v * UnitToMm(FComp, QStringLiteral("风管直径")) * 0.5);
    return true;
}
