// Placing shadow copies of the current drawn shape: one by one, on a grid of rows and columns
// inside a dragged rectangle, or at even spacings inside a drawn area.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <vector>

namespace {

// Count positions from AFrom with the step towards ATo, none past ATo. A zero step (the
// rectangle has no extent that way) gives the one position AFrom: a single line of copies.
std::vector<double> GridPositions(double AFrom, double ATo, int ACount)
{
    std::vector<double> result;
    const double step = (ATo - AFrom) / (ACount - 1);
    if (step == 0) {
        result.push_back(AFrom);
        return result;
    }
    for (int i = 0; i < ACount; ++i) {
        const double at = AFrom + step * i;
        if (at > ATo)
            break;
        result.push_back(at);
    }
    return result;
}

// The current drawn shape with a component becomes the component's shadow template and the
// controller's master; false, and nothing changes, without one.
bool TakeMaster(TCaImageMediator& AMediator)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AMediator.GetCurBaseShape());
    if (!shape || !shape->GetOwnerComponentIntf())
        return false;
    shape->GetOwnerComponentIntf()->SetShadowShapeTemplet(shape);
    AMediator.SetMasterShape(shape);
    return true;
}

} // namespace

void TCaImageMediator::ShadowManualDispose()
{
    if (!TakeMaster(*this))
        return;
    FIsAreaDispose = false;
    StartShadowShape();
}

void TCaImageMediator::ShadowAreaDisposeNum(int ARowNum, int AColNum)
{
    if (!TakeMaster(*this))
        return;
    FRowNum = ARowNum;
    FColNum = AColNum;
    FIsAreaDispose = true;
    StartDisposeAreaNum();
}

void TCaImageMediator::ShadowAreaDisposeDistance(double IntervalX, double IntervalY)
{
    if (!TakeMaster(*this))
        return;
    FIntervalX = IntervalX;
    FIntervalY = IntervalY;
    FIsAreaDispose = true;
    StartDisposeAreaDistance();
}

void TCaImageMediator::CreateShadowShape(double X, double Y)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!FMasterShape || !page)
        return;
    (void)::CreateShadowShape(FMasterShape, page->GetShadowShapeList(), X, Y);
}

void TCaImageMediator::DisposeShadowShapeNum(int X1, int Y1, int X2, int Y2)
{
    if (FRowNum < 2 || FColNum < 2)
        return;
    const std::vector<double> xs = GridPositions(X1, X2, FRowNum);
    const std::vector<double> ys = GridPositions(Y1, Y2, FColNum);
    for (double x : xs)
        for (double y : ys)
            CreateShadowShape(x, y);
    StopShadowShape();
}

void TCaImageMediator::DisposeShadowShapeDistance()
{
    if (!FDisposeAreaShape)
        return;
    if (TCaBluePrint* page = GetCurBluePrint(); page && FMasterShape)
        (void)::DisposeShadowShapeDistance(FMasterShape, FDisposeAreaShape.get(), page->GetShadowShapeList(),
                                           FIntervalX, FIntervalY);
    StopShadowShape();
}
