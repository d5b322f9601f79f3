/*
 * Sorts CAD entities by kind, finds others in a drawing that resemble a picked sample, and keeps
 * the lists of what the user has picked. Type tests built on dynamic_cast feed both the rules for
 * acceptable samples and SelectLikeEntities, which sends a sample to the search for its kind.
 * Those searches share one visible-entity scan and differ in their predicate. Picks go through a
 * common toggle into member lists, and the two IsCan checks examine the line list before
 * recognition goes on. Size and position helpers turn an entity's box or insertion angle into the
 * values used for placement.
 */
#include "BusiModel/foundation/unMessageHook.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QtMath>
#include <algorithm>
#include <cmath>

// A null entity answers false in this and the tests below, because dynamic_cast of a null pointer
// yields null. Classes derived from the tested type also pass.
bool TCaImageCADOper::IsLine(const TsgDXFEntity* E) { return dynamic_cast<const TsgDXFLine*>(E) != nullptr; }
bool TCaImageCADOper::IsPolyline(const TsgDXFEntity* E) { return dynamic_cast<const TsgDXFPolyline*>(E) != nullptr; }
bool TCaImageCADOper::IsCircle(const TsgDXFEntity* E) { return dynamic_cast<const TsgDXFCircle*>(E) != nullptr; }
bool TCaImageCADOper::IsInsert(const TsgDXFEntity* E) { return dynamic_cast<const TsgDXFInsert*>(E) != nullptr; }
bool TCaImageCADOper::IsMText(const TsgDXFEntity* E) { return dynamic_cast<const TsgDXFMText*>(E) != nullptr; }
bool TCaImageCADOper::IsText(const TsgDXFEntity* E) { return dynamic_cast<const TsgDXFText*>(E) != nullptr; }

bool TCaImageCADOper::IsValidBox(const TsgDXFEntity* E)
{
    if (!E)
        return false;
    const TFRect& b = E->FBoxRect();
    if (std::isnan(b.Left) || std::isnan(b.Top) || std::isnan(b.Right) || std::isnan(b.Bottom))
        return false;
    // Equality is allowed, so a flat box such as that of a horizontal line (Top == Bottom) is
    // still valid. Bottom must not exceed Top because Y grows upwards in CAD coordinates.
    return b.Left <= b.Right && b.Bottom <= b.Top;
}

bool TCaImageCADOper::JudgeEntity(const TsgDXFEntity* AEntity)
{
    if (!AEntity)
        return false;
    if (IsInsert(AEntity) || IsCircle(AEntity))
        return true;
    const auto* poly = dynamic_cast<const TsgDXFPolyline*>(AEntity);
    // A closed polyline with many vertices is accepted alongside inserts and circles: 49 points
    // pass, 48 do not.
    return poly && poly->Closed() && poly->PolyPointCount() > 48;
}

bool TCaImageCADOper::IsFitInsertEntity(const TsgDXFEntity* AEntity)
{
    if (!IsValidBox(AEntity))
        return false;
    const TFRect& b = AEntity->FBoxRect();
    const double w = b.Right - b.Left;
    const double h = b.Top - b.Bottom;
    // Both sides must lie within 5 to 1500 inclusive, in the units of the box itself, so 1500 x 5
    // fits but 1500 x 4 does not. The entity's type is not tested here.
    return w >= 5 && w <= 1500 && h >= 5 && h <= 1500;
}

// Measures from vertex 0 to the vertex half the count further on. For a regular polygon of 64
// points that is vertex 32, directly opposite, so the result is the true diameter; for other
// shapes it is only a repeatable measure for comparing them. Null or empty input gives 0.
double TCaImageCADOper::GetPolyLineDiameter(const TsgDXFPolyline* APolyline)
{
    if (!APolyline || APolyline->PolyPointCount() == 0)
        return 0;
    const TFPoint a = APolyline->GetPolyPoint(0);
    const TFPoint m = APolyline->GetPolyPoint(APolyline->PolyPointCount() / 2);
    return std::hypot(m.X - a.X, m.Y - a.Y);
}

void TCaImageCADOper::SetEntitySize(const TsgDXFEntity* AEntity)
{
    // Reset first, so an entity without a valid box leaves 0 rather than the size of the previous
    // one.
    FEntitySize = 0;
    if (!IsValidBox(AEntity))
        return;
    const TFRect& b = AEntity->FBoxRect();
    // In the page's canvas units, as the positions it is compared with.
    QPointF p1 = CADToCanvasCoords(b.Left, b.Top), p2 = CADToCanvasCoords(b.Right, b.Bottom);
    // When the handler is set, its result replaces the default conversion for both corners, which
    // keeps the two in the same coordinate system.
    if (CADToDrawingEvent) {
        p1 = CADToDrawingEvent(b.Left, b.Top);
        p2 = CADToDrawingEvent(b.Right, b.Bottom);
    }
    // The longer side counts. The absolute values matter because a conversion may flip an axis:
    // corners (10, 80) and (40, 20) give max(30, 60) = 60.
    FEntitySize = std::max(std::abs(p2.x() - p1.x()), std::abs(p2.y() - p1.y()));
}

QPointF TCaImageCADOper::AdjustPosition(const TsgDXFEntity* AEntity, const QPointF& ACadPoint) const
{
    // Only a block has a wall side to be pulled to.
    const auto* ins = dynamic_cast<const TsgDXFInsert*>(AEntity);
    if (!FIsPullIn || !ins)
        return ACadPoint;
    // FAngle is already in radians while the insert's angle is in degrees, so only the latter is
    // converted. With FAngle 0, an insert at 90 degrees and FLength 200, the point (1000, 500)
    // moves to (1000, 700).
    const double a = FAngle + qDegreesToRadians(ins->Angle);
    return {ACadPoint.x() + FLength * std::cos(a), ACadPoint.y() + FLength * std::sin(a)};
}

namespace {
// Returns matches in the converter's entity order. Null and hidden entities are dropped before the
// predicate runs, so predicates may dereference their argument. The sample itself is not excluded.
template <typename Pred>
std::vector<TsgDXFEntity*> CollectVisible(const TsgDXFConverter& AConv, Pred APred)
{
    std::vector<TsgDXFEntity*> result;
    const int n = AConv.GetCount(csEntities);
    for (int i = 0; i < n; ++i) {
        TsgDXFEntity* e = AConv.GetEntity(csEntities, i);
        if (e && e->Visible() && APred(e))
            result.push_back(e);
    }
    return result;
}
}

std::vector<TsgDXFEntity*> TCaImageCADOper::SelectLikeInserts(const TsgDXFConverter& AConv, const TsgDXFEntity* ASample)
{
    const auto* sample = dynamic_cast<const TsgDXFInsert*>(ASample);
    if (!sample)
        return {};
    // A block reference is named by its block; any other entity by its DXF name.
    const QString name = sample->BlockName;
    return CollectVisible(AConv, [&](const TsgDXFEntity* e) {
        const auto* ins = dynamic_cast<const TsgDXFInsert*>(e);
        return ins ? ins->BlockName == name : e->EntName() == name;
    });
}

std::vector<TsgDXFEntity*> TCaImageCADOper::SelectLikeCircles(const TsgDXFConverter& AConv, const TsgDXFEntity* ASample)
{
    const auto* sample = dynamic_cast<const TsgDXFCircle*>(ASample);
    if (!sample)
        return {};
    const double r = sample->Radius;
    return CollectVisible(AConv, [&](const TsgDXFEntity* e) {
        const auto* c = dynamic_cast<const TsgDXFCircle*>(e);
        // Radii are compared exactly, with no tolerance, unlike the polyline search.
        return c && c->Radius == r;
    });
}

std::vector<TsgDXFEntity*> TCaImageCADOper::SelectLikePolylines(const TsgDXFConverter& AConv,
                                                                const TsgDXFEntity* ASample)
{
    const auto* sample = dynamic_cast<const TsgDXFPolyline*>(ASample);
    if (!sample)
        return {};
    const double d = GetPolyLineDiameter(sample);
    return CollectVisible(AConv, [&](const TsgDXFEntity* e) {
        const auto* p = dynamic_cast<const TsgDXFPolyline*>(e);
        // The cheap tests on layer and vertex count come before the diameter, which is matched
        // within 0.001: 50.0005 matches a sample of 50, 50.002 does not.
        return p && p->Closed() && p->Layer() == sample->Layer() && p->PolyPointCount() == sample->PolyPointCount()
            && std::abs(GetPolyLineDiameter(p) - d) <= 0.001;
    });
}

std::vector<TsgDXFEntity*> TCaImageCADOper::SelectLikeEntities(const TsgDXFConverter& AConv, const TsgDXFEntity* ASample)
{
    if (IsInsert(ASample))
        return SelectLikeInserts(AConv, ASample);
    if (IsCircle(ASample))
        return SelectLikeCircles(AConv, ASample);
    if (IsPolyline(ASample))
        return SelectLikePolylines(AConv, ASample);
    return {};
}

// Picking an entity a second time removes it, so a list never gains a duplicate through here.
// Removal drops only the pointer; the entity is not deleted. Null is ignored.
void TCaImageCADOper::Toggle(std::vector<TObject*>& AList, TsgDXFEntity* AEntity)
{
    if (!AEntity)
        return;
    const auto it = std::find(AList.begin(), AList.end(), static_cast<TObject*>(AEntity));
    if (it != AList.end())
        AList.erase(it);
    else
        AList.push_back(AEntity);
}

void TCaImageCADOper::UpdateSelectedEntities(TsgDXFEntity* AEntity) { Toggle(FSelectedEntities, AEntity); }
void TCaImageCADOper::UpdateLineEntities(TsgDXFEntity* AEntity) { Toggle(FLineEntities, AEntity); }
void TCaImageCADOper::AddSplashHead(TsgDXFEntity* AEntity) { Toggle(FSplashHeadList, AEntity); }

void TCaImageCADOper::UpdateDuctSides(TsgDXFEntity* AEntity)
{
    if (!AEntity)
        return;
    const bool listed = std::find(FDuctSides.begin(), FDuctSides.end(), static_cast<TObject*>(AEntity)) != FDuctSides.end();
    // At most two sides are held. A third pick is ignored, but one already listed still reaches
    // Toggle, so it can be removed to make room.
    if (!listed && FDuctSides.size() >= 2)
        return;
    Toggle(FDuctSides, AEntity);
}

void TCaImageCADOper::ToggleSpecification(TsgDXFEntity* AEntity)
{
    // Holds a single entity: picking the same one clears it, another replaces it, and null leaves
    // it empty.
    FSpecification = FSpecification == AEntity ? nullptr : AEntity;
}

bool TCaImageCADOper::IsCanLinePick()
{
    if (!FLineEntities.empty())
        return true;
    ShowMessageBox(QStringLiteral("请选择要识别的CAD线！"), QString(), mbiInformation);
    return false;
}

bool TCaImageCADOper::IsCanLinePickWithMarker()
{
    int texts = 0, lines = 0;
    for (TObject* o : FLineEntities) {
        const auto* e = dynamic_cast<const TsgDXFEntity*>(o);
        if (IsText(e) || IsMText(e))
            ++texts;
        else if (IsLine(e) || IsPolyline(e))
            ++lines;
    }
    // The size test rejects extra entities of other kinds: a text, a line and a circle count as
    // one text and one line, but the list holds three.
    if (texts == 1 && lines == 1 && FLineEntities.size() == 2) {
        // The searches take the line first, whatever order the two were picked in.
        const auto* first = dynamic_cast<const TsgDXFEntity*>(FLineEntities[0]);
        if (IsText(first) || IsMText(first))
            std::swap(FLineEntities[0], FLineEntities[1]);
        return true;
    }
    ShowMessageBox(QStringLiteral("仅允许选择一个标识和一条CAD线，请确认!"), QString(), mbiInformation);
    // A wrong combination empties the list, so the user starts the pick again from nothing.
    FLineEntities.clear();
    return false;
}
