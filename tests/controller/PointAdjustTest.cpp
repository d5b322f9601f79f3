// Where a clicked point lands: snapping, the orthogonal constraint and grid steps.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "ControllerTestSupport.h"
#include <cmath>

using namespace controllertest;

namespace {

// The process-wide drawing settings this file changes, put back after each test.
class PointAdjustTest : public ControllerFixture {
protected:
    // Saves the settings first and then sets a known start: snapping and grid off, the orthogonal
    // constraint on with all three direction families. The tolerance and the grid length are saved
    // but not set, so a test that depends on them sets its own.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        TCaDrawSetting& s = Settings();
        FSnap = s.GetSnapPoint();
        FOrtho = s.GetOrthoLine();
        FAngle = s.GetOrthoAdjustAngle();
        FHorz = s.GetSnapAngleHorz();
        FVert = s.GetSnapAngleVert();
        F45 = s.GetSnapAngle45();
        FGrid = s.GetGridLine();
        FGridLength = s.GetGridLineLength();
        FKey = s.GetShortKey()->GetLongPressDigitizerSnap();
        s.SetSnapPoint(false);
        s.SetGridLine(false);
        s.SetOrthoLine(true);
        s.SetSnapAngleHorz(true);
        s.SetSnapAngleVert(true);
        s.SetSnapAngle45(true);
    }
    void TearDown() override
    {
        // Runs after a failed assertion in the test body too, so a changed setting does not leak
        // into other tests of the process.
        TCaDrawSetting& s = Settings();
        s.SetSnapPoint(FSnap);
        s.SetOrthoLine(FOrtho);
        s.SetOrthoAdjustAngle(FAngle);
        s.SetSnapAngleHorz(FHorz);
        s.SetSnapAngleVert(FVert);
        s.SetSnapAngle45(F45);
        s.SetGridLine(FGrid);
        s.SetGridLineLength(FGridLength);
        s.GetShortKey()->SetLongPressDigitizerSnap(FKey);
        // Releases the key that a test may have left held, since a held key inverts the snap
        // setting.
        SetHeldSnapKey(0);
        ControllerFixture::TearDown();
    }
    static TCaDrawSetting& Settings() { return TCaDrawSetting::GetInstance(); }

    // A page with one drawn point at (100, 100), drawn once so that it can be snapped to.
    TCaBluePrint* PageWithPoint()
    {
        TCaBluePrint* page = AddPage();
        Draw(Place(AddSet()), TCaShapePoint::StaticClass(), {{100, 100}});
        TBitmap32 buffer(200, 200);
        page->DrawToBuffer(TRect{0, 0, 200, 200}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);
        return page;
    }

    // Filled by SetUp and written back by TearDown; the initial values here are overwritten before
    // a test runs.
    bool FSnap = false, FOrtho = false, FHorz = false, FVert = false, F45 = false, FGrid = false;
    double FAngle = 0, FGridLength = 0;
    quint16 FKey = 0;
};

// The point at the given direction and distance from P1 (y down, angles counter-clockwise).
TGPointF At(TGPointF P1, double ADegrees, double ALength = 100)
{
    const double r = ADegrees * M_PI / 180;
    // The sine is subtracted because y grows downwards: from (50, 50), 90 degrees at length 100
    // gives (50, -50), which is above.
    return {P1.x + ALength * std::cos(r), P1.y - ALength * std::sin(r)};
}

} // namespace

TEST_F(PointAdjustTest, TheHeldKeyInvertsTheSettingAndAnOffSnapDrawsNoMark)
{
    TCaImageMediator& m = Mediator();
    TCaBluePrint* page = PageWithPoint();
    Settings().GetShortKey()->SetLongPressDigitizerSnap(83);
    SetHeldSnapKey(83);
    double x = 0, y = 0;

    Settings().SetSnapPoint(true);
    // Set to true beforehand, so that false afterwards is the work of SnapPoint.
    page->SetIsDrawSnapPoint(true);
    EXPECT_FALSE(m.SnapPoint(105, 100, x, y)) << "setting on, key held";
    EXPECT_FALSE(page->GetIsDrawSnapPoint()) << "the page stops drawing its snap mark";

    // Key and setting act as an exclusive or: on with the key held means off, off with the key
    // held means on. The click at 105 is five units from the drawn point and lands on its exact
    // coordinates.
    Settings().SetSnapPoint(false);
    ASSERT_TRUE(m.SnapPoint(105, 100, x, y)) << "setting off, key held";
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
}

TEST_F(PointAdjustTest, ACADPageNotYetDrawnNeverSnaps)
{
    TCaImageMediator& m = Mediator();
    TCaBluePrint* page = PageWithPoint();
    page->SetImageFile(QStringLiteral("一层.dwg"));
    // The image file name makes the page a CAD page. This is checked first, as the refusal below
    // would otherwise prove nothing.
    ASSERT_TRUE(page->IsCAD());
    Settings().SetSnapPoint(true);
    TTestImageForm form(m);
    m.SetImageForm(&form);
    double x = 0, y = 0;
    form.RealBluePrint = false;
    EXPECT_FALSE(m.SnapPoint(105, 100, x, y));
    form.RealBluePrint = true;
    EXPECT_TRUE(m.SnapPoint(105, 100, x, y)) << "once drawn it snaps";
    // The form is a local variable, so the mediator must let go of it before it is destroyed.
    m.SetImageForm(nullptr);
}

TEST_F(PointAdjustTest, TheSnapRadiusIsFifteenScreenPixels)
{
    TCaImageMediator& m = Mediator();
    PageWithPoint();
    Settings().SetSnapPoint(true);
    // The radius on the page is 15 divided by the scale. Scale 2 gives 7.5, so 7.4 snaps and 7.6
    // does not; scale 0.5 gives 30, so 29.9 snaps and 30.1 does not.
    struct TCase {
        double Scale, Offset;
        bool Snaps;
    } cases[] = {{2, 7.4, true}, {2, 7.6, false}, {0.5, 29.9, true}, {0.5, 30.1, false}};
    for (const TCase& c : cases) {
        FProxy.SetScale(c.Scale);
        double x = 0, y = 0;
        EXPECT_EQ(m.SnapPoint(100 + c.Offset, 100, x, y), c.Snaps) << c.Scale << " " << c.Offset;
    }
}

TEST_F(PointAdjustTest, CalcAngleCountsCounterClockwiseWithYDown)
{
    // Results run from 0 up to below 360, so down to the right is 315 and not -45. Two equal
    // points have no direction and give 0.
    struct TCase {
        double X, Y, Angle;
    } cases[] = {{10, 10, 0}, {20, 10, 0}, {10, 0, 90}, {0, 10, 180}, {10, 20, 270}, {20, 0, 45}, {20, 20, 315}};
    for (const TCase& c : cases)
        EXPECT_NEAR(TCaImageMediator::CalcAngle(10, 10, c.X, c.Y), c.Angle, 1e-9) << c.X << "," << c.Y;
}

TEST_F(PointAdjustTest, OrthoLinePullsOntoTheFirstDirectionWithinTheTolerance)
{
    TCaImageMediator& m = Mediator();
    const TGPointF p1{50, 50};
    enum { H, D, V, Free };
    // The multiples of 45 degrees are the targets, and distances wrap at 360: 351 is 9 away from
    // horizontal. With a tolerance of 30, an angle of 25 is nearer to 45 but still becomes
    // horizontal, because that direction is tried first. With 10, an angle of 30 reaches none and
    // stays free.
    struct TCase {
        double Tolerance, Angle;
        int Kind;
    } cases[] = {{10, 8, H},   {10, 50, D},  {10, 351, H}, {10, 170, H},  {10, 275, V}, {10, 230, D},
                 {10, 30, Free}, {30, 25, H}, {10, 140, D}, {10, 310, D}};
    for (const TCase& c : cases) {
        Settings().SetOrthoAdjustAngle(c.Tolerance);
        const TGPointF mp = At(p1, c.Angle);
        const TGPointF r = m.OrthoLine(p1.x, p1.y, mp.x, mp.y);
        switch (c.Kind) {
        case H:
            EXPECT_EQ(r.x, mp.x) << c.Angle;
            EXPECT_EQ(r.y, p1.y) << c.Angle;
            break;
        case V:
            EXPECT_EQ(r.x, p1.x) << c.Angle;
            EXPECT_EQ(r.y, mp.y) << c.Angle;
            break;
        case D:
            // Both offsets shrink to the smaller one. At 50 degrees and length 100 they are 64.28
            // and 76.60, so the result is 64.28 away from P1 on both axes.
            EXPECT_NEAR(std::abs(r.x - p1.x), std::abs(r.y - p1.y), 1e-9) << c.Angle;
            EXPECT_NEAR(std::abs(r.x - p1.x), std::min(std::abs(mp.x - p1.x), std::abs(mp.y - p1.y)), 1e-9);
            EXPECT_EQ(r.x > p1.x, mp.x > p1.x) << "in the quadrant of the mouse";
            EXPECT_EQ(r.y > p1.y, mp.y > p1.y);
            break;
        case Free:
            EXPECT_EQ(r.x, mp.x) << c.Angle;
            EXPECT_EQ(r.y, mp.y) << c.Angle;
            break;
        }
    }
    Settings().SetOrthoAdjustAngle(10);
    // A value that no distance can have, so it shows whether the call wrote one.
    double diff = -1;
    EXPECT_TRUE(m.OrthoHorizontal(10, 10, diff)) << "exactly at the tolerance counts";
    EXPECT_TRUE(m.OrthoHorizontal(350, 10, diff)) << "10 from 360";
    EXPECT_EQ(diff, 10);
    // 50 is 5 away from 45, the direction of this diagonal.
    EXPECT_TRUE(m.OrthoPositiveDiagonal(50, 10, diff));
    EXPECT_EQ(diff, 5);
    Settings().SetSnapAngleHorz(false);
    diff = -1;
    EXPECT_FALSE(m.OrthoHorizontal(0, 10, diff));
    EXPECT_EQ(diff, -1) << "a family switched off writes no distance";
    // At 3 degrees the horizontal would catch the point. The diagonal is 42 degrees away and the
    // vertical 87, so with the horizontal off nothing else does.
    const TGPointF mp = At(p1, 3);
    const TGPointF r = m.OrthoLine(p1.x, p1.y, mp.x, mp.y);
    EXPECT_EQ(r.x, mp.x);
    EXPECT_EQ(r.y, mp.y) << "horizontal is not allowed";
}

TEST_F(PointAdjustTest, APointShapeKeepsItsPoint)
{
    TCaImageMediator& m = Mediator();
    AddPage();
    TCaDigitizerShape* point = Draw(Place(AddSet()), TCaShapePoint::StaticClass(), {{0, 0}});
    TCaDigitizerShape* line = Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    Settings().SetOrthoAdjustAngle(10);
    // The mouse is less than 2 degrees off the horizontal. The line is pulled to y = 0 while the
    // point keeps its 3.
    EXPECT_EQ(m.OrthoLine(point, 0, 0, 100, 3).y, 3);
    EXPECT_EQ(m.OrthoLine(line, 0, 0, 100, 3).y, 0);
    // Starts as true, so the false below must have been written by the call.
    bool confirm = true;
    const TGPointF r = m.OrthoLineByTwoPoint(point, 0, 0, 100, 100, 100, 3, confirm);
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 3);
    EXPECT_FALSE(confirm);
}

TEST_F(PointAdjustTest, OrthoLineByTwoPointFollowsBothNeighbours)
{
    TCaImageMediator& m = Mediator();
    AddPage();
    TCaDigitizerShape* line = Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    Settings().SetOrthoAdjustAngle(10);
    // P1 and P2 are the neighbours of the moved vertex and M is the mouse. Confirm is true where
    // the neighbours' directions cross in one point, which then fixes the result. With one shared
    // direction, or one neighbour in range, a coordinate of the mouse is still used and Confirm is
    // false.
    struct TCase {
        const char* Name;
        TGPointF P1, P2, M, Result;
        bool Confirm;
    } cases[] = {
        // P1 horizontal, P2 vertical: the corner.
        {"H/V", {0, 0}, {100, 100}, {98, 2}, {100, 0}, true},
        // P1 vertical, P2 horizontal: the other corner.
        {"V/H", {0, 0}, {100, 100}, {2, 98}, {0, 100}, true},
        // Both horizontal: the neighbour nearer in angle gives the line.
        {"H/H P2", {0, 0}, {200, 1}, {100, 2}, {100, 1}, false},
        {"H/H P1", {0, 0}, {200, 10}, {100, 1}, {100, 0}, false},
        {"V/V P1", {0, 0}, {4, 200}, {1, 100}, {0, 100}, false},
        {"V/V P2", {0, 0}, {1, 200}, {3, 100}, {1, 100}, false},
        {"H/none", {0, 0}, {100, 100}, {60, 2}, {60, 0}, false},
        {"none/V", {0, 0}, {100, 200}, {98, 60}, {100, 60}, false},
        {"none/none", {0, 0}, {100, 100}, {30, 70}, {30, 70}, false},
        // P1 on the positive diagonal, P2 below on the vertical.
        {"D+/V", {0, 100}, {100, 200}, {99, 2}, {100, 0}, true},
    };
    for (const TCase& c : cases) {
        // Preset to the opposite of the expected value, so a call that leaves it alone fails.
        bool confirm = !c.Confirm;
        // In "H/H P2" the mouse is 2 off over 100 from P1 but 1 off over 100 from P2, so P2 gives
        // y = 1. In "D+/V" the rising diagonal from (0, 100) meets the vertical at x = 100 in
        // (100, 0).
        const TGPointF r = m.OrthoLineByTwoPoint(line, c.P1.x, c.P1.y, c.P2.x, c.P2.y, c.M.x, c.M.y, confirm);
        EXPECT_NEAR(r.x, c.Result.x, 1e-9) << c.Name;
        EXPECT_NEAR(r.y, c.Result.y, 1e-9) << c.Name;
        EXPECT_EQ(confirm, c.Confirm) << c.Name;
    }
}

TEST_F(PointAdjustTest, GridStepsShortenToWholeRealSteps)
{
    TCaImageMediator& m = Mediator();
    TCaBluePrint* page = AddPage();
    TCaDigitizerShape* line = Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    Settings().SetGridLine(true);
    Settings().SetGridLineLength(100);
    // The step is measured in real units and the lengths are on the page. At scale 2, 130 is 260
    // real, cut to 200, which is 100 on the page; at 0.5, 300 is 150 real, cut to 100, which is
    // 200. A length below one step shrinks to 0, and Shift switches the active grid off.
    struct TCase {
        double Scale, Length, Expected;
        TShiftState Shift;
    } cases[] = {{1, 250, 200, 0}, {1, 80, 0, 0},     {1, 300, 300, 0}, {1, 250, 250, ssShift},
                 {2, 130, 100, 0}, {0.5, 300, 200, 0}};
    for (const TCase& c : cases) {
        page->SetHorizontalScale(c.Scale);
        page->SetVerticalScale(c.Scale);
        // Along a 3-4-5 direction from (10, 20).
        const TGPointF r = m.AdjustPointInGrid(line, 10, 20, 10 + 0.6 * c.Length, 20 + 0.8 * c.Length, c.Shift);
        EXPECT_NEAR(r.x, 10 + 0.6 * c.Expected, 1e-9) << c.Scale << " " << c.Length;
        EXPECT_NEAR(r.y, 20 + 0.8 * c.Expected, 1e-9) << c.Scale << " " << c.Length;
    }
    // Back to 1, so that the remaining lengths are the same on the page and in real units.
    page->SetHorizontalScale(1);
    page->SetVerticalScale(1);
    Settings().SetGridLine(false);
    TGPointF r = m.AdjustPointInGrid(line, 0, 0, 250, 0, ssShift);
    EXPECT_NEAR(r.x, 200, 1e-9) << "Shift turns the grid on when the setting is off";
    Settings().SetGridLine(true);
    Settings().SetGridLineLength(-100);
    r = m.AdjustPointInGrid(line, 0, 0, 250, 0, 0);
    EXPECT_NEAR(r.x, 200, 1e-9) << "the step's sign does not matter";
}

TEST_F(PointAdjustTest, DraggingTheFirstVertexAppliesNeitherConstraint)
{
    TCaImageMediator& m = Mediator();
    AddPage();
    TCaDigitizerShape* line =
        Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}, {100, 100}});
    Settings().SetOrthoAdjustAngle(10);
    Settings().SetGridLine(true);
    Settings().SetGridLineLength(100);
    // The calls below return the adjusted point and leave the line as it is, so each one works
    // against the original neighbours.
    TCaPointList* points = line->GetPointList();

    TGPointF r = m.AdjustBluePrintPointDraging(line, points->GetPoint(0), 3, 47, 0);
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 47);

    // The last vertex: ortho against the one before, then the grid.
    r = m.AdjustBluePrintPointDraging(line, points->GetPoint(2), 102, 250, 0);
    // Seen from (100, 0) the mouse is nearly vertical, which gives (100, 250). The grid then cuts
    // the length from 250 to 200. The other order would measure the length to the unconstrained
    // mouse.
    EXPECT_NEAR(r.x, 100, 1e-9);
    EXPECT_NEAR(r.y, 200, 1e-9);

    // The middle vertex: the corner of both neighbours is final, no grid applied.
    r = m.AdjustBluePrintPointDraging(line, points->GetPoint(1), 97, 3, 0);
    // From (0, 0) the mouse is nearly horizontal and from (100, 100) nearly vertical, so the
    // corner is (100, 0).
    EXPECT_NEAR(r.x, 100, 1e-9);
    EXPECT_NEAR(r.y, 0, 1e-9);

    // Alt turns the constraint off for this point: only the grid.
    r = m.AdjustBluePrintPointDraging(line, points->GetPoint(2), 100 + 0.6 * 250, 0.8 * 250, ssAlt);
    // The direction is 53.13 degrees below the horizontal, 8.13 from the diagonal and so within
    // the tolerance. Without Alt the point would be pulled there; with it the direction stays and
    // 250 is cut to 200, giving (220, 160).
    EXPECT_NEAR(r.x, 100 + 0.6 * 200, 1e-9);
    EXPECT_NEAR(r.y, 0.8 * 200, 1e-9);
}

TEST_F(PointAdjustTest, ANewPointIsSnappedElseConstrainedThenStepped)
{
    TCaImageMediator& m = Mediator();
    PageWithPoint();
    TCaDigitizerShape* line = Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    Settings().SetOrthoAdjustAngle(10);
    Settings().SetGridLine(true);
    Settings().SetGridLineLength(100);

    Settings().SetSnapPoint(true);
    // The mouse is 5 units from the drawn point, well inside the radius. The other calls of this
    // test run with snapping off, so that the constraint and the grid can be seen.
    TGPointF r = m.AdjustBluePrintPoint(line, 0, 100, 104, 103, 0);
    EXPECT_EQ(r.x, 100) << "a snap target is taken as it is";
    EXPECT_EQ(r.y, 100);
    Settings().SetSnapPoint(false);

    // First the constraint moves (250, 8) to (250, 0), then the grid shortens it to (200, 0).
    r = m.AdjustBluePrintPoint(line, 0, 0, 250, 8, 0);
    EXPECT_NEAR(r.x, 200, 1e-9);
    EXPECT_NEAR(r.y, 0, 1e-9);
    r = m.AdjustBluePrintPoint(0, 0, 250, 8, 0);
    EXPECT_NEAR(r.x, 250, 1e-9) << "without a shape no grid step";
    EXPECT_NEAR(r.y, 0, 1e-9);
    const QPoint flip = m.AdjustBluePrintPointFlipCopy(0, 0, 250.7, -8, 0);
    // The result is in whole numbers, and the fraction is cut off: 250.7 becomes 250, not 251.
    EXPECT_EQ(flip, QPoint(250, 0));

    Settings().SetOrthoLine(false);
    // With the three families off, the constraint would have no direction to pull to, even if Alt
    // turned it on.
    Settings().SetSnapAngleHorz(false);
    Settings().SetSnapAngleVert(false);
    Settings().SetSnapAngle45(false);
    r = m.AdjustBluePrintPoint(0, 0, 250, 8, ssAlt);
    EXPECT_EQ(r.y, 8) << "the form without a shape changes no settings";
    EXPECT_FALSE(Settings().GetSnapAngleHorz());
    // With a shape, Alt also switches the three families on in the shared settings, and they stay
    // on after the call. TearDown puts the saved values back.
    r = m.AdjustBluePrintPoint(line, 0, 0, 250, 8, ssAlt);
    EXPECT_TRUE(Settings().GetSnapAngleHorz());
    EXPECT_TRUE(Settings().GetSnapAngleVert());
    EXPECT_TRUE(Settings().GetSnapAngle45());
    EXPECT_NEAR(r.y, 0, 1e-9) << "Alt constrains when ortho is off";
}
