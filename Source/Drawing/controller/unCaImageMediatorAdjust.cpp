// Where a clicked, dragged or moved point lands: snapped onto the page, pulled onto an allowed
// direction from its neighbours, shortened to whole grid steps.
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include <cmath>

using namespace cashapekinds;

namespace {
constexpr double kRadToDeg = 57.29577951308232;

enum TOrthoDir : quint8 { odHorizontal, odPositiveDiagonal, odNegativeDiagonal, odVertical, odNone };

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// M moved onto the 45-degree line through N in the quadrant of M.
TGPointF OnDiagonal(double NX, double NY, double X, double Y)
{
    const double d = std::min(std::abs(X - NX), std::abs(Y - NY));
    return {NX + d * Sign(X - NX), NY + d * Sign(Y - NY)};
}

bool AltHeld(TShiftState Shift) { return (Shift & ssAlt) != 0; }
bool ShiftHeld(TShiftState Shift) { return (Shift & ssShift) != 0; }

void AllowAllDirections(TCaDrawSetting* ASettings)
{
    ASettings->SetSnapAngleHorz(true);
    ASettings->SetSnapAngleVert(true);
    ASettings->SetSnapAngle45(true);
}
} // namespace

double TCaImageMediator::CalcAngle(double P1X, double P1Y, double X, double Y)
{
    const double dx = X - P1X;
    const double dy = Y - P1Y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0)
        return 0;
    const double a = std::asin(std::clamp(-dy / len, -1.0, 1.0)) * kRadToDeg;
    if (dx / len < 0)
        return 180 - a;
    return a < 0 ? a + 360 : a;
}

bool TCaImageMediator::OrthoHorizontal(double AAngle, double AdjAngle, double& ADiffAngle) const
{
    if (!GetDrawSetting()->GetSnapAngleHorz())
        return false;
    ADiffAngle = std::min({std::abs(AAngle), std::abs(AAngle - 360), std::abs(AAngle - 180)});
    return AdjAngle >= ADiffAngle;
}

bool TCaImageMediator::OrthoVertical(double AAngle, double AdjAngle, double& ADiffAngle) const
{
    if (!GetDrawSetting()->GetSnapAngleVert())
        return false;
    ADiffAngle = std::min(std::abs(AAngle - 90), std::abs(AAngle - 270));
    return AdjAngle >= ADiffAngle;
}

bool TCaImageMediator::OrthoPositiveDiagonal(double AAngle, double AdjAngle, double& ADiffAngle) const
{
    if (!GetDrawSetting()->GetSnapAngle45())
        return false;
    ADiffAngle = std::min(std::abs(AAngle - 45), std::abs(AAngle - 225));
    return AdjAngle >= ADiffAngle;
}

bool TCaImageMediator::OrthoNegativeDiagonal(double AAngle, double AdjAngle, double& ADiffAngle) const
{
    if (!GetDrawSetting()->GetSnapAngle45())
        return false;
    ADiffAngle = std::min(std::abs(AAngle - 135), std::abs(AAngle - 315));
    return AdjAngle >= ADiffAngle;
}

TGPointF TCaImageMediator::OrthoLine(double P1X, double P1Y, double X, double Y) const
{
    const double angle = CalcAngle(P1X, P1Y, X, Y);
    const double tolerance = GetDrawSetting()->GetOrthoAdjustAngle();
    double diff = 0;
    if (OrthoHorizontal(angle, tolerance, diff))
        return {X, P1Y};
    if (OrthoPositiveDiagonal(angle, tolerance, diff) || OrthoNegativeDiagonal(angle, tolerance, diff))
        return OnDiagonal(P1X, P1Y, X, Y);
    if (OrthoVertical(angle, tolerance, diff))
        return {P1X, Y};
    return {X, Y};
}

TGPointF TCaImageMediator::OrthoLine(TCaBaseShape* ABaseShape, double P1X, double P1Y, double X, double Y) const
{
    if (IsPointShape(ABaseShape))
        return {X, Y};
    return OrthoLine(P1X, P1Y, X, Y);
}

TGPointF TCaImageMediator::OrthoLineByTwoPoint(TCaBaseShape* ABaseShape, double P1X, double P1Y, double P2X,
                                               double P2Y, double X, double Y, bool& ConfirmPoint) const
{
    ConfirmPoint = false;
    if (IsPointShape(ABaseShape))
        return {X, Y};
    const double tolerance = GetDrawSetting()->GetOrthoAdjustAngle();
    // The first direction whose test holds; ADiff keeps what the tests run last wrote.
    const auto direction = [&](double AAngle, double& ADiff) {
        if (OrthoHorizontal(AAngle, tolerance, ADiff))
            return odHorizontal;
        if (OrthoPositiveDiagonal(AAngle, tolerance, ADiff))
            return odPositiveDiagonal;
        if (OrthoNegativeDiagonal(AAngle, tolerance, ADiff))
            return odNegativeDiagonal;
        if (OrthoVertical(AAngle, tolerance, ADiff))
            return odVertical;
        return odNone;
    };
    double f = 0;
    double g = 0;
    const TOrthoDir d1 = direction(CalcAngle(P1X, P1Y, X, Y), f);
    const TOrthoDir d2 = direction(CalcAngle(P2X, P2Y, X, Y), g);
    const double x1 = P1X, y1 = P1Y, x2 = P2X, y2 = P2Y;
    const auto confirmed = [&ConfirmPoint](double AX, double AY) {
        ConfirmPoint = true;
        return TGPointF{AX, AY};
    };
    switch (d1) {
    case odHorizontal:
        switch (d2) {
        case odHorizontal: return {X, g > f ? y1 : y2};
        case odPositiveDiagonal: return confirmed(x2 + (y2 - y1), y1);
        case odNegativeDiagonal: return confirmed(x2 - (y2 - y1), y1);
        case odVertical: return confirmed(x2, y1);
        case odNone: return {X, y1};
        }
        break;
    case odPositiveDiagonal:
        switch (d2) {
        case odHorizontal: return confirmed(x1 + (y1 - y2), y2);
        case odPositiveDiagonal: return g > f ? OnDiagonal(x1, y1, X, Y) : OnDiagonal(x2, y2, X, Y);
        case odNegativeDiagonal:
            return confirmed((x1 + x2 + (y1 - y2)) / 2, (y1 + y2 + (x1 - x2)) / 2);
        case odVertical: return confirmed(x2, y1 + (x1 - x2));
        case odNone: return OnDiagonal(x1, y1, X, Y);
        }
        break;
    case odNegativeDiagonal:
        switch (d2) {
        case odHorizontal: return confirmed(x1 - (y1 - y2), y2);
        case odPositiveDiagonal:
            return confirmed((x1 + x2 - (y1 - y2)) / 2, (y1 + y2 - (x1 - x2)) / 2);
        case odNegativeDiagonal: return g > f ? OnDiagonal(x1, y1, X, Y) : OnDiagonal(x2, y2, X, Y);
        case odVertical: return confirmed(x2, y1 - (x1 - x2));
        case odNone: return OnDiagonal(x1, y1, X, Y);
        }
        break;
    case odVertical:
        switch (d2) {
        case odHorizontal: return confirmed(x1, y2);
        case odPositiveDiagonal: return confirmed(x1, y2 + (x2 - x1));
        case odNegativeDiagonal: return confirmed(x1, y2 - (x2 - x1));
        case odVertical: return {g <= f ? x2 : x1, Y};
        case odNone: return {x1, Y};
        }
        break;
    case odNone:
        switch (d2) {
        case odHorizontal: return {X, y2};
        case odPositiveDiagonal:
        case odNegativeDiagonal: return OnDiagonal(x2, y2, X, Y);
        case odVertical: return {x2, Y};
        case odNone: return {X, Y};
        }
        break;
    }
    return {X, Y};
}

TGPointF TCaImageMediator::AdjustPointInGrid(TCaBaseShape* ABaseShape, double P1X, double P1Y, double X, double Y,
                                             TShiftState Shift) const
{
    TGPointF result{X, Y};
    if (IsAssistantShape(ABaseShape) && IsDimension(ABaseShape))
        return result;
    TCaDrawSetting* settings = GetDrawSetting();
    if (ShiftHeld(Shift) == settings->GetGridLine())
        return result;
    const double step = std::abs(settings->GetGridLineLength());
    if (step == 0)
        return result;
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return result;
    const double sx = page->GetHorizontalScale();
    const double sy = page->GetVerticalScale();
    if (sx == 0 || sy == 0)
        return result;
    const double dx = (X - P1X) * sx;
    const double dy = (Y - P1Y) * sy;
    const double e = std::sqrt(dx * dx + dy * dy);
    if (e == 0)
        return result;
    const double r = e - std::trunc(e / step) * step;
    if (r != 0) {
        result.x = (X * sx - r * dx / e) / sx;
        result.y = (Y * sy - r * dy / e) / sy;
    }
    return result;
}

TGPointF TCaImageMediator::AdjustBluePrintPoint(TCaBaseShape* ABaseShape, double P1X, double P1Y, double X, double Y,
                                                TShiftState Shift)
{
    TGPointF result{X, Y};
    if (SnapPoint(X, Y, result.x, result.y))
        return result;
    return ConstrainBluePrintPoint(ABaseShape, P1X, P1Y, X, Y, Shift);
}

TGPointF TCaImageMediator::ConstrainBluePrintPoint(TCaBaseShape* ABaseShape, double P1X, double P1Y, double X,
                                                   double Y, TShiftState Shift)
{
    TGPointF result{X, Y};
    TCaDrawSetting* settings = GetDrawSetting();
    if (!settings->GetOrthoLine())
        // So that Alt constrains to every direction.
        AllowAllDirections(settings);
    if (AltHeld(Shift) != settings->GetOrthoLine())
        result = OrthoLine(ABaseShape, P1X, P1Y, X, Y);
    return AdjustPointInGrid(ABaseShape, P1X, P1Y, result.x, result.y, Shift);
}

TGPointF TCaImageMediator::AdjustBluePrintPoint(double P1X, double P1Y, double X, double Y, TShiftState Shift)
{
    TGPointF result{X, Y};
    if (SnapPoint(X, Y, result.x, result.y))
        return result;
    if (AltHeld(Shift) != GetDrawSetting()->GetOrthoLine())
        return OrthoLine(P1X, P1Y, X, Y);
    return {X, Y};
}

QPoint TCaImageMediator::AdjustBluePrintPointFlipCopy(double P1X, double P1Y, double X, double Y, TShiftState Shift)
{
    const TGPointF p = AdjustBluePrintPoint(P1X, P1Y, X, Y, Shift);
    return {int(std::trunc(p.x)), int(std::trunc(p.y))};
}

TGPointF TCaImageMediator::AdjustBluePrintPointDraging(TCaBaseShape* ABaseShape, TCaPoint* ADragPoint, double X,
                                                       double Y, TShiftState Shift)
{
    TGPointF result{X, Y};
    if (SnapPoint(X, Y, result.x, result.y))
        return result;
    return ConstrainBluePrintPointDraging(ABaseShape, ADragPoint, X, Y, Shift);
}

TGPointF TCaImageMediator::ConstrainBluePrintPointDraging(TCaBaseShape* ABaseShape, TCaPoint* ADragPoint, double X,
                                                          double Y, TShiftState Shift)
{
    TGPointF result{X, Y};
    TCaPointList* points = ABaseShape ? ABaseShape->GetPointList() : nullptr;
    const int index = points && ADragPoint ? points->IndexOf(ADragPoint) : -1;
    TCaPoint* previous = index > 0 ? points->GetPoint(index - 1) : nullptr;
    TCaPoint* next = index >= 0 && index + 1 < points->Count() ? points->GetPoint(index + 1) : nullptr;
    TCaDrawSetting* settings = GetDrawSetting();
    if (!settings->GetOrthoLine())
        AllowAllDirections(settings);
    bool confirmed = false;
    if (AltHeld(Shift) != settings->GetOrthoLine() && previous) {
        if (next)
            result = OrthoLineByTwoPoint(ABaseShape, previous->GetX(), previous->GetY(), next->GetX(), next->GetY(),
                                         X, Y, confirmed);
        else
            result = OrthoLine(ABaseShape, previous->GetX(), previous->GetY(), X, Y);
    }
    if (confirmed)
        return result;
    if (previous)
        result = AdjustPointInGrid(ABaseShape, previous->GetX(), previous->GetY(), result.x, result.y, Shift);
    return result;
}
