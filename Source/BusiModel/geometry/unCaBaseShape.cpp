/*
 * Gives shapes their shared link to the owners above them, through which they find the blueprint
 * for their scales and the listener told before a deletion. The remaining methods are defaults for
 * shapes with no nodes or extent of their own.
 */
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/geometry/unPlaneGeometry.h"

TCaBaseShape::~TCaBaseShape() { FBluePrintIntf = nullptr; }

void TCaBaseShape::BeforeDele(TObject*)
{
    if (ICaBaseShapeListener* listener = GetShapeListener())
        listener->BaseShapeBeforeDelete(this);
}

void TCaBaseShape::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaBaseShape*>(Src);
    if (!src)
        return;
    // The blueprint link is not copied, so the copy looks up its own through its own owner.
    TCaPersistentBaseItem::Assign(Src);
    FIsAdded = src->FIsAdded;
}

ICaBluePrint* TCaBaseShape::GetBluePrint() const
{
    // A failed search is not remembered and runs again on the next call; a found blueprint stays
    // even if the owner changes.
    if (!FBluePrintIntf)
        FBluePrintIntf = FindBluePrintFrom(this);
    return FBluePrintIntf;
}

ICaBaseShapeListener* TCaBaseShape::GetShapeListener() const
{
    for (TObject* cur = FOwner; cur;) {
        if (auto* listener = Supports<ICaBaseShapeListener>(cur))
            return listener;
        // The climb ends at the first owner that is no IBaseItem, as it offers no way further up.
        auto* node = Supports<IBaseItem>(cur);
        cur = node ? node->GetOwner() : nullptr;
    }
    return nullptr;
}

double TCaBaseShape::GetHorizontalScale() const
{
    const ICaBluePrint* bp = GetBluePrint();
    return bp ? bp->GetHorizontalScale() : 1.0;
}

double TCaBaseShape::GetVerticalScale() const
{
    const ICaBluePrint* bp = GetBluePrint();
    return bp ? bp->GetVerticalScale() : 1.0;
}

double TCaBaseShape::GetPointDistance(double X1, double Y1, double X2, double Y2) const
{
    return PointDistanceXY(X1, Y1, X2, Y2);
}

void TCaBaseShape::GetPointSquare(float X, float Y, std::array<TFloatPoint, 4>& Corners) const
{
    // The corners run round the outline: (10, 20) gives (5.5, 24.5), (14.5, 24.5), (14.5, 15.5),
    // (5.5, 15.5).
    constexpr float h = 4.5f;
    Corners[0] = TFloatPoint{X - h, Y + h};
    Corners[1] = TFloatPoint{X + h, Y + h};
    Corners[2] = TFloatPoint{X + h, Y - h};
    Corners[3] = TFloatPoint{X - h, Y - h};
}

TCaPoint* TCaBaseShape::PtInPoint(float, float, float) { return nullptr; }

bool TCaBaseShape::GetExtent(double, TCaShapeExtent&) { return false; }
