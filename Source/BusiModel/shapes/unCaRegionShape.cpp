/*
 * Saves and reads region shapes and finds the region under a point. A region passes geometric
 * questions to its graphic, while the list decides which region answers. PickRegionShape gets one
 * box per region from RoomBoxes, lets MayHitRoom discard the regions the point cannot hit, and
 * runs the exact test on the rest. The boxes are cached under a lock and reused while the geometry
 * generation and the item count stay the same, so a change of an outline has to change that
 * generation.
 */
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/shapes/unCaAreaRules.h"
#include "BusiModel/geometry/unCaGeometryGeneration.h"
#include <QStringBuilder>
#include <algorithm>
#include <cmath>
#include <typeinfo>

// --- TCaRegionShapeData ----------------------------------------------------------------------

void TCaRegionShapeData::Assign(const TObject* Src)
{
    if (dynamic_cast<const TCaRegionShapeData*>(Src))
        TCaComplexShapeData::Assign(Src);
}

// --- TCaRegionShape --------------------------------------------------------------------------

TCaRegionShape::TCaRegionShape() : TCaDrawingShape(std::make_unique<TCaRegionShapeData>()) { }

std::unique_ptr<TCaShapeData> TCaRegionShape::CreateShapeData() const { return std::make_unique<TCaRegionShapeData>(); }

QString TCaRegionShape::GetLocation() { return ShapeGraphic()->GetShapeName(); }

TCaPointHitState TCaRegionShape::RegionPointHitTest(float APointX, float APointY, float AMagnification)
{
    return ShapeGraphic()->RegionPointHitTest(APointX, APointY, AMagnification);
}

TCaPointHitState TCaRegionShape::PickRegionFirstPointHit(float APointX, float APointY, float AMagnification)
{
    return ShapeGraphic()->PickRegionFirstPointHit(APointX, APointY, AMagnification);
}

TObject* TCaRegionShape::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    return CopyItemIntoProject(this, DstProject, ADstOwner);
}

int TCaRegionShape::WriteToStream(QIODevice* Stream)
{
    WriteShapeParts(Stream, QStringLiteral("RegionShape"), XMLAttrText("ID", Int64ToXMLStr(FID)));
    return 0;
}

int TCaRegionShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        ReadStoredID(Attrs);
        return 0;
    }
    return ReadShapePart(Name, Attrs, Child);
}

int TCaRegionShape::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("RegionShape")))
        PopAction = 1;
    return 0;
}

// --- TCaRegionShapeList ----------------------------------------------------------------------

void TCaRegionShapeList::Assign(const TObject* Src)
{
    if (auto* src = dynamic_cast<const TCaRegionShapeList*>(Src))
        AssignCopies<TCaRegionShape>(*src);
}

int TCaRegionShapeList::WriteToStream(QIODevice* Stream)
{
    // Both names must stay the same as in StartElement and EndElement below, or a saved list is
    // not recognised when it is read.
    WriteShapes(Stream, QStringLiteral("RegionShapeList"), false, QStringLiteral("RegionShape"), false);
    return 0;
}

int TCaRegionShapeList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    return ReadListElement<TCaRegionShape>(Name, Attrs, Child, QStringLiteral("RegionShape"));
}

int TCaRegionShapeList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("RegionShapeList")))
        PopAction = 1;
    return 0;
}

void TCaRegionShapeList::SetRegionShapeVisible(bool Value)
{
    for (const auto& item : FItems)
        if (auto* region = dynamic_cast<ICaRegionShape*>(item.get()))
            region->SetVisible(Value);
}

TCaRegionShape* TCaRegionShapeList::PickRegionFirstPointHit(float APointX, float APointY, float AMagnification)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TCaRegionShape* region = GetRegionShape(i);
        // Only regions with Visible off are asked here; PickRegionShape does not look at
        // visibility.
        if (region && !region->GetVisible() && region->PickRegionFirstPointHit(APointX, APointY, AMagnification) != phNone)
            return region;
    }
    return nullptr;
}

namespace {
// The box of what TCaShapeDefineRegion::RegionPointHitTest reads (the vertex marks, the
// two-vertex line and the outline the inside is counted on) and the outline's heights. None
// without vertices (nothing is hit then), while drawn or for a coordinate that is no finite number.
bool RoomBoxOf(const TCaShapeGraphic& AGraphic, double& ALeft, double& ATop, double& ARight, double& ABottom,
               std::vector<double>& AHeights, TArrayGPointF& AOutline)
{
    TCaShapeExtent box;
    // False means no box, not no hit: Bounded becomes false and MayHitRoom lets the point through
    // to the full test.
    if (!AGraphic.OutlineExtent(box, 0))
        return false;
    ALeft = box.Left;
    ATop = box.Top;
    ARight = box.Right;
    ABottom = box.Bottom;
    AOutline = AGraphic.DrawingOutline();
    AHeights.clear();
    for (const TGPointF& p : AOutline)
        AHeights.push_back(p.y);
    // The binary_search in MayHitRoom needs this order; repeated heights do no harm.
    std::sort(AHeights.begin(), AHeights.end());
    return true;
}
} // namespace

// True means only that the exact test must run, while false has to be certain. For a box from 0 to
// 10 both ways and a total tolerance of 1, the point (5, 12) is refused, (10.5, 5) passes because
// it is near, and (20, 5) passes only if an outline vertex lies at exactly Y = 5.
inline bool TCaRegionShapeList::MayHitRoom(const TRoomBox& ABox, double X, double Y, double ATolerance)
{
    if (!ABox.Bounded)
        return true;
    const double t = ATolerance + ABox.Rounding;
    // Above or below the outline no edge is counted, and a vertex mark or the line is too far.
    if (Y < ABox.Top - t || Y > ABox.Bottom + t)
        return false;
    if (X >= ABox.Left - t && X <= ABox.Right + t)
        return true;
    // Beside the outline the edges cancel out, unless the point is level with an outline vertex,
    // where the count takes both edges that meet there.
    return std::binary_search(ABox.Heights.begin(), ABox.Heights.end(), Y);
}

std::shared_ptr<const std::vector<TCaRegionShapeList::TRoomBox>> TCaRegionShapeList::RoomBoxes() const
{
    const std::lock_guard<std::mutex> lock(FRoomBoxLock);
    // Read before the boxes are built. If the geometry moves on meanwhile, say from 7 to 8, the
    // result is stored under 7 and the next call builds it again.
    const quint64 generation = GeometryGeneration();
    if (FRoomBoxes && FRoomBoxGeneration == generation && FRoomBoxes->size() == size_t(Count()))
        return FRoomBoxes;
    auto boxes = std::make_shared<std::vector<TRoomBox>>(size_t(Count()));
    for (int i = 0; i < Count(); ++i) {
        TCaRegionShape* region = GetRegionShape(i);
        const TCaShapeGraphic* graphic = region ? region->ShapeGraphic() : nullptr;
        // Another graphic class answers its own way.
        if (!graphic || typeid(*graphic) != typeid(TCaShapeDefineRegion))
            continue;
        TRoomBox& b = (*boxes)[size_t(i)];
        b.Bounded = RoomBoxOf(*graphic, b.Left, b.Top, b.Right, b.Bottom, b.Heights, b.Outline);
        // A margin for double rounding that grows with the coordinates: sides at 0, 100, 0 and 50
        // give 1.5e-7.
        b.Rounding = 1e-9 * (std::fabs(b.Left) + std::fabs(b.Right) + std::fabs(b.Top) + std::fabs(b.Bottom));
    }
    // The old vector is replaced, not altered, so a caller still working through it after the lock
    // is released keeps a complete set.
    FRoomBoxes = std::move(boxes);
    FRoomBoxGeneration = generation;
    return FRoomBoxes;
}

// The pixel tolerance is divided by the magnification to get drawing units: a widest mark of 4
// pixels at magnification 2 gives 2 * 4 / 2 = 4.
TCaRegionShape* TCaRegionShapeList::PickRegionShape(float APointX, float APointY, float AMagnification)
{
    // Twice the widest tolerance of a vertex mark or the line, for the float rounding.
    const double tolerance =
        2 * std::max(double(TCaPoint::GetNodeSize()), AreaRules::kHitPixels) / double(AMagnification);
    std::shared_ptr<const std::vector<TRoomBox>> boxes;
    // A magnification of 0 or below gives no finite, positive tolerance; boxes then stays null and
    // the regions get the full test.
    if (std::isfinite(tolerance) && tolerance >= 0)
        boxes = RoomBoxes();
    const double x = APointX, y = APointY;
    for (int i = Count() - 1; i >= 0; --i) {
        // Boxes are matched to regions by index, so the list must not change during the loop.
        const TRoomBox* box = boxes ? &(*boxes)[size_t(i)] : nullptr;
        if (box && !MayHitRoom(*box, x, y, tolerance))
            continue;
        TCaRegionShape* region = GetRegionShape(i);
        if (!region)
            continue;
        TCaShapeGraphic* graphic = region->ShapeGraphic();
        // typeid asks for the exact class, which makes the static_cast valid and sends a derived
        // graphic to the other branch. The null check has to come first, as typeid throws on a
        // dereferenced null pointer.
        if (box && box->Bounded && graphic && typeid(*graphic) == typeid(TCaShapeDefineRegion)) {
            if (static_cast<TCaShapeDefineRegion*>(graphic)->RegionHitOnOutline(x, y, AMagnification, box->Outline))
                return region;
        } else if (region->RegionPointHitTest(APointX, APointY, AMagnification) != phNone) {
            return region;
        }
    }
    return nullptr;
}

TCaRegionShape* NewRegionShape(TCaRegionShapeList& AList)
{
    auto region = std::make_unique<TCaRegionShape>();
    region->SetOwner(&AList);
    region->SetGraphicClassType(TCaShapeDefineRegion::StaticClass());
    // Kept because the move empties region; the list owns the shape and the caller gets a plain
    // pointer to it.
    TCaRegionShape* raw = region.get();
    (void)AList.Add(std::move(region));
    return raw;
}

void RegisterRegionShapeClasses()
{
    RegisterDefineRegionGraphicClasses();
    TCaShapeFactory::GetInstance().RegisterOwnClasses<TCaRegionShape>();
}
