// The shapes that meet at one point of a page, how two segments lie to each other, and the
// junction boxes counted along a conduit.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr double kSamePointTolerance = 1e-6;

// The digitizer shapes of the page, in drawing order.
template <class F> void ForEachDigitizer(TCaBluePrint* ABluePrint, F&& AFunc)
{
    TCaDigitizerShapeList* shapes = ABluePrint ? ABluePrint->GetDigitizerShapeList() : nullptr;
    for (int i = 0; shapes && i < shapes->Count(); ++i)
        if (auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i)))
            AFunc(shape);
}

// No point list counts as 0, so the callers' count tests also keep them from reading a missing
// vertex.
int PointCount(const TCaBaseShape* AShape)
{
    TCaPointList* points = AShape->GetPointList();
    return points ? points->Count() : 0;
}

// A magnification below 1 is tested as 1: 0.5 becomes 1, while 3 stays 3.
bool Hit(TCaBaseShape* AShape, double X, double Y, double AMagnification)
{
    return AShape->PointHitTest(X, Y, std::max(AMagnification, 1.0)) != phNone;
}

// Whether the parameter exists, and its value then.
bool ParamValue(TCaComponent* AComp, const QString& ACode, double& AValue)
{
    // Checks for the code first, so that a parameter with value 0 still counts as present. On
    // false AValue is untouched.
    TCaCompParamList* params = AComp->GetParamList();
    if (!params || params->IndexOfCode(ACode) < 0)
        return false;
    AValue = params->GetParamValueByCode(ACode);
    return true;
}

bool SamePoint(const TGPointF& A, const TGPointF& B)
{
    return std::abs(A.x - B.x) < kSamePointTolerance && std::abs(A.y - B.y) < kSamePointTolerance;
}

// Orders by x, then by y where x agrees within the tolerance: (2, 0) comes after (1, 9), and (1,
// 5) after (1, 2). Of two coinciding points neither is greater.
bool Greater(const TGPointF& A, const TGPointF& B)
{
    if (std::abs(A.x - B.x) < kSamePointTolerance)
        return A.y > B.y && std::abs(A.y - B.y) >= kSamePointTolerance;
    return A.x > B.x;
}

// Rounded to two decimals, ties to even, so that near-parallel drawing noise counts as parallel.
double Cross(const TGPointF& A, const TGPointF& B)
{
    // 0.004 becomes 0 and counts as parallel, 0.006 becomes 0.01 and does not. The product grows
    // with the lengths, so it is no measure of the angle alone.
    return std::nearbyint((A.x * B.y - A.y * B.x) * 100.0) / 100.0;
}

TGPointF Minus(const TGPointF& A, const TGPointF& B) { return TGPointF{A.x - B.x, A.y - B.y}; }

void SetBoxCount(TCaComponent* AComp, const QString& ACode, int ACount)
{
    TCaCompParamList* params = AComp->GetParamList();
    TCaCompParam* param = params ? params->GetItemByCode(ACode) : nullptr;
    if (!param)
        return;
    param->SetDefExpr(IntToStr(ACount));
    param->SetParamExpr(param->GetDefExpr());
    param->SetParamValue(ACount);
}

} // namespace

// Gathers the two runs MergeShape joins. True needs exactly one line that starts at the point and
// one that ends there, from the same component set. The lists are not cleared here, and what they
// hold on entry counts towards the 2, so pass them in empty. They may be filled even when the
// result is false.
bool TCaImageMediator::PickShapeLineByFirstLastPoint(float APointX, float APointY, float AMagnification,
                                                     TCaShapeRefList& AFirstList, TCaShapeRefList& ALastList) const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return false;
    TObject* firstSet = nullptr;
    TObject* lastSet = nullptr;
    ForEachDigitizer(page, [&](TCaDigitizerShape* shape) {
        if (!IsShapeLine(shape) || PointCount(shape) <= 1)
            return;
        TCaPointList* points = shape->GetPointList();
        TCaComponent* comp = GetCaComponent(shape);
        const bool plain = comp && comp->GetCompDirect() != cdSlant;
        // The first vertex decides: a line with both ends at the point goes into AFirstList only.
        // Slanted lines match here but are left out.
        if (points->GetPoint(0)->PointInSquare(APointX, APointY, AMagnification)) {
            if (plain) {
                AFirstList.push_back(shape);
                firstSet = comp->GetComponentSet();
            }
        } else if (points->GetPoint(points->Count() - 1)->PointInSquare(APointX, APointY, AMagnification)) {
            if (plain) {
                ALastList.push_back(shape);
                lastSet = comp->GetComponentSet();
            }
        }
    });
    return firstSet && lastSet && firstSet == lastSet && AFirstList.size() + ALastList.size() == 2;
}

bool TCaImageMediator::PickShapeLineByPoint(TCaBaseShape* ASrcShape, double APointX, double APointY,
                                            double AMagnification, TCaShapeRefList& AShapeLineList,
                                            TCaBluePrint* ABluePrint) const
{
    AShapeLineList.clear();
    ForEachDigitizer(ABluePrint, [&](TCaDigitizerShape* shape) {
        if (shape != ASrcShape && IsShapeLine(shape) && PointCount(shape) > 1 &&
            Hit(shape, APointX, APointY, AMagnification))
            AShapeLineList.push_back(shape);
    });
    return !AShapeLineList.empty();
}

bool TCaImageMediator::PickShapePointByPoint(double APointX, double APointY, double AMagnification,
                                             TCaShapeRefList& AShapePointList, TCaBluePrint* ABluePrint) const
{
    AShapePointList.clear();
    ForEachDigitizer(ABluePrint, [&](TCaDigitizerShape* shape) {
        if (IsShapePoint(shape) && PointCount(shape) == 1 && Hit(shape, APointX, APointY, AMagnification))
            AShapePointList.push_back(shape);
    });
    return !AShapePointList.empty();
}

// Looks for lines that have a vertex at this very point with a height other than AHeight. Trays
// and trunking come first: if any are found, the list holds them alone and the result is true.
// Otherwise there must be exactly one line and no device at the point. One tray and two conduits
// give just the tray; two conduits alone give false with both in the list. Without a page the
// result is true with an empty list.
bool TCaImageMediator::PickDifHeightLineByPoint(TCaBaseShape* ASrcShape, double APointX, double APointY,
                                                double AMagnification, double AHeight,
                                                TCaShapeRefList& AShapeLineList, TCaBluePrint* ABluePrint) const
{
    AShapeLineList.clear();
    if (!ABluePrint)
        return true;
    TCaShapeRefList trays;
    bool trayFound = false;
    bool deviceFound = false;
    ForEachDigitizer(ABluePrint, [&](TCaDigitizerShape* shape) {
        if (IsShapePoint(shape) && PointCount(shape) == 1) {
            if (!trayFound && Hit(shape, APointX, APointY, AMagnification))
                deviceFound = true;
            return;
        }
        if (shape == ASrcShape || !IsShapeLine(shape) || PointCount(shape) <= 1 ||
            !Hit(shape, APointX, APointY, AMagnification) ||
            !ExitsEqualPointAndDifHeight(shape, APointX, APointY, AHeight))
            return;
        TCaComponent* comp = GetCaComponent(shape);
        const QString subClass = comp ? comp->GetCompSubClass() : QString();
        if (subClass.contains(QStringLiteral("线槽")) || subClass.contains(QStringLiteral("桥架"))) {
            trays.push_back(shape);
            trayFound = true;
        } else {
            AShapeLineList.push_back(shape);
        }
    });
    if (trayFound) {
        AShapeLineList = std::move(trays);
        return true;
    }
    return !deviceFound && AShapeLineList.size() == 1;
}

// Coordinates and heights are compared exactly, without a tolerance, so the point must carry the
// vertex's own values.
bool TCaImageMediator::ExitsEqualPointAndDifHeight(TCaBaseShape* ABaseShape, double APointX, double APointY,
                                                   double AHeight) const
{
    TCaComponent* comp = GetCaComponent(ABaseShape);
    TCaPointList* points = ABaseShape ? ABaseShape->GetPointList() : nullptr;
    if (!comp || !points)
        return false;
    const int count = points->Count();
    for (int i = 0; i < count; ++i) {
        TCaPoint* point = points->GetPoint(i);
        double height = 0;
        if (point->GetX() == APointX && point->GetY() == APointY && GetPointHeight(comp, i, count, height) &&
            height != AHeight)
            return true;
    }
    return false;
}

// A horizontal run has one height for all vertices. A slanted one has a height only at its ends,
// from two different parameters: with ACount 3, indices 0 and 2 have one and 1 does not. Other
// directions give false.
bool TCaImageMediator::GetPointHeight(TCaComponent* AComponent, int AIndex, int ACount, double& AHeight) const
{
    if (!AComponent)
        return false;
    switch (AComponent->GetCompDirect()) {
    case cdHorizontal:
        return ParamValue(AComponent, QStringLiteral("安装高度"), AHeight);
    case cdSlant:
        if (AIndex == 0)
            return ParamValue(AComponent, QStringLiteral("安装高度"), AHeight);
        if (AIndex == ACount - 1)
            return ParamValue(AComponent, QStringLiteral("终点标高"), AHeight);
        return false;
    default:
        return false;
    }
}

// Results: 6 same segment, 5 a shared end with one lying along the other, 4 overlap on one line, 3
// otherwise joined at an end, 0 on one line but apart, -1 anything else, a crossing without a
// shared end included. (0, 0)-(4, 0) gives 4 with (2, 0)-(6, 0) and 0 with (5, 0)-(6, 0).
int TCaImageMediator::GetSegmentRelation(const TGPointF& A1, const TGPointF& A2, const TGPointF& B1,
                                         const TGPointF& B2)
{
    if (SamePoint(A1, A2) && SamePoint(B1, B2))
        return -1;
    TGPointF a1 = A1, a2 = A2, b1 = B1, b2 = B2;
    if (Greater(a1, a2))
        std::swap(a1, a2);
    if (Greater(b1, b2))
        std::swap(b1, b2);
    double c = Cross(Minus(a2, a1), Minus(b2, b1));
    if (SamePoint(a1, b1) && SamePoint(a2, b2))
        return 6;
    if (SamePoint(a1, b1) || SamePoint(a2, b2))
        return c != 0 ? 3 : 5;
    // Ends are ordered, so here one segment stops where the other starts; this is 3 even if both
    // lie on one line.
    if (SamePoint(a1, b2) || SamePoint(a2, b1))
        return 3;
    // Puts the segment that starts first in a, so the last line has only one pair of ends to
    // compare.
    if (Greater(a1, b1)) {
        std::swap(a1, b1);
        std::swap(a2, b2);
        c = Cross(Minus(a2, a1), Minus(b2, b1));
    }
    if (c != 0)
        return -1;
    // Parallel segments on different lines end here: (0, 0)-(4, 0) and (1, 1)-(5, 1) give a
    // product of 4, not 0.
    if (Cross(Minus(a2, a1), Minus(b1, a1)) != 0)
        return -1;
    return Greater(a2, b1) ? 4 : 0;
}

// Counts the devices at the vertices of a conduit and writes the numbers to its box parameters.
// ACalcedList carries over between calls given the same list, so a device where two conduits meet
// counts for the first one only.
bool TCaImageMediator::AutoGenerateCalcResult(TCaBluePrint* ABluePrint, TCaBaseShape* ABaseShape,
                                              TCaComponent* ALineComp, std::vector<TObject*>& ACalcedList)
{
    if (!IsDigitizerShape(ABaseShape) || !ALineComp)
        return false;
    int switches = 0;
    int sockets = 0;
    int lamps = 0;
    TCaPointList* points = ABaseShape->GetPointList();
    TCaShapeRefList devices;
    for (int i = 0; points && i < points->Count(); ++i) {
        TCaPoint* vertex = points->GetPoint(i);
        PickShapePointByPoint(vertex->GetX(), vertex->GetY(), GetImageScale(), devices, ABluePrint);
        for (TCaBaseShape* device : devices) {
            TCaComponent* comp = GetCaComponent(device);
            if (!comp || std::find(ACalcedList.begin(), ACalcedList.end(), comp) != ACalcedList.end())
                continue;
            ACalcedList.push_back(comp);
            if (comp->GetCompSubClass() == QStringLiteral("开关"))
                ++switches;
            else if (comp->GetCompSubClass() == QStringLiteral("插座"))
                ++sockets;
            else if (comp->GetCompCategory() == QStringLiteral("照明器具"))
                ++lamps;
        }
    }
    // Zeros are written too and replace an earlier count.
    SetBoxCount(ALineComp, QStringLiteral("开关盒"), switches);
    SetBoxCount(ALineComp, QStringLiteral("插座盒"), sockets);
    SetBoxCount(ALineComp, QStringLiteral("灯头盒"), lamps);
    // Running totals over the calls; nothing here resets them.
    FSwitch += switches;
    FConnection += sockets;
    FLampBox += lamps;
    return true;
}
