// The snap kinds that depend on where the cursor is or where the point is drawn from (nearest
// point, perpendicular foot, crossing, parallel) beside the points of their own, on a DXF page.
#include "DxfTestSupport.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgSnapSelect.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>

using namespace dxftest;

namespace {

// From the corner points and the bulge's box, 300 x 230 units from (0, -30) to (300, 200), one
// unit a pixel: bitmap (x, 200 - y).
//   lines (10, 10)-(90, 90) and (10, 90)-(90, 10), crossing at (50, 50);
//   a polyline (110, 10) bulge -1 to (190, 10), straight on to (190, 60): the half circle about
//     (150, 10) of radius 40 over its top;
//   an arc about (50, 150) of radius 30 from 0 to 180 degrees; a circle about (150, 150) of 20;
//   block "B" of the line (0, 0)-(10, 0) inserted at (230, 50) turned 90 degrees, scaled 3 by 2:
//     the line (230, 50)-(230, 80); a line (222, 72)-(242, 72) crosses it at (230, 72).
QByteArray Page()
{
    return Dxf({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "8", "0", "2", "B", "70", "0", "10", "0", "20", "0", "0",
                "LINE", "8", "0", "10", "0", "20", "0", "11", "10", "21", "0", "0", "ENDBLK", "0", "ENDSEC", "0",
                "SECTION", "2", "ENTITIES",
                "0", "POINT", "8", "0", "10", "0", "20", "0",
                "0", "POINT", "8", "0", "10", "300", "20", "200",
                "0", "LINE", "8", "0", "10", "10", "20", "10", "11", "90", "21", "90",
                "0", "LINE", "8", "0", "10", "10", "20", "90", "11", "90", "21", "10",
                "0", "LWPOLYLINE", "8", "0", "90", "3", "70", "0", "10", "110", "20", "10", "42", "-1", "10", "190",
                "20", "10", "10", "190", "20", "60",
                "0", "ARC", "8", "0", "10", "50", "20", "150", "40", "30", "50", "0", "51", "180",
                "0", "CIRCLE", "8", "0", "10", "150", "20", "150", "40", "20",
                "0", "INSERT", "8", "0", "2", "B", "10", "230", "20", "50", "41", "3", "42", "2", "50", "90",
                "0", "LINE", "8", "0", "10", "222", "20", "72", "11", "242", "21", "72",
                "0", "ENDSEC", "0", "EOF"});
}

// The point of the circle (C, R) towards P.
QPointF Towards(QPointF C, double R, QPointF P)
{
    const QPointF d = P - C;
    return C + d * (R / std::hypot(d.x(), d.y()));
}

class CadSnapKindsTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterCadDrawClasses();
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("snap.dxf"));
        testsupport::WriteFileBytes(file, Page());
        G.LoadFromFile(file, QString());
        ASSERT_EQ(G.Width(), 300);
        ASSERT_EQ(G.Height(), 230) << "a bulge's box holds both sides of its chord";
        TBitmap32 buffer(300, 230);
        G.DrawCadToBuffer(buffer, 1, 0, 0);
    }

    // The snap of the drawing point (X, Y) within 5 cells, as a drawing point.
    std::optional<QPointF> Snap(double X, double Y)
    {
        double radius = 5, bx = 0, by = 0;
        if (!G.SnapPoint(X, 200 - Y, radius, bx, by))
            return std::nullopt;
        return QPointF(bx, 200 - by);
    }

    // The kind of the target kept in the cell of the drawing point (X, Y).
    quint32 KindAt(double X, double Y)
    {
        QHash<QPoint, TsgSnapData> cells;
        const QPoint c = G.GetCadImg()->PixelCell(X, Y);
        G.GetCadImg()->CollectSnapData(QRect(c, c), cells);
        return cells.contains(c) ? cells[c].Mode : 0;
    }

    QTemporaryDir FDir;
    TCaCadGraphic G;
};

TEST_F(CadSnapKindsTest, TheCursorNearEachEntitySnapsToItsPointInTheOrderOfTheKinds)
{
    struct TCase {
        const char* Name;
        QPointF Cursor;   // drawing units
        std::optional<QPointF> Base;   // where the point is drawn from
        QPointF Want;
    };
    const TCase cases[] = {
        {"the crossing of two lines, over the lines under the cursor", {52, 51}, {}, {50, 50}},
        {"a line away from its points: the nearest point", {30.7, 28.9}, {}, {29.8, 29.8}},
        {"an end three cells away wins over the line under the cursor", {12.5, 12.4}, {}, {10, 10}},
        {"the bulge of a polyline", {150.8, 47.5}, {}, Towards({150, 10}, 40, {150.8, 47.5})},
        {"the polyline's straight segment", {191.2, 48.3}, {}, {190, 48.3}},
        {"an arc", {73, 172}, {}, Towards({50, 150}, 30, {73, 172})},
        {"a circle", {151, 171.5}, {}, Towards({150, 150}, 20, {151, 171.5})},
        {"a line inside a turned, scaled insert", {231.5, 58}, {}, {230, 58}},
        {"its middle, in the drawing's units", {231.5, 63}, {}, {230, 65}},
        {"the insert's line crossing a line of the page", {229.5, 72.6}, {}, {230, 72}},
        {"the foot of the perpendicular from where the point is drawn from", {31.5, 28.5}, QPointF(10, 50), {30, 30}},
        {"the foot on a circle", {136.5, 135}, QPointF(100, 100), Towards({150, 150}, 20, {100, 100})},
        {"the parallel through where it is drawn from, over the line itself", {40, 44.5}, QPointF(20, 24),
         {40.25, 44.25}},
        {"a base the parallel does not pass near: the line's nearest point", {40, 44.5}, QPointF(20, 10),
         {42.25, 42.25}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Base)
            G.SetSnapBase(c.Base->x(), 200 - c.Base->y());
        else
            G.ClearSnapBase();
        const std::optional<QPointF> got = Snap(c.Cursor.x(), c.Cursor.y());
        ASSERT_TRUE(got);
        EXPECT_NEAR(got->x(), c.Want.x(), 1e-6);
        EXPECT_NEAR(got->y(), c.Want.y(), 1e-6);
    }
}

TEST_F(CadSnapKindsTest, ACellKeepsTheKindFirstInOrderAndTheMaskLeavesKindsOut)
{
    // The lines' middles come before their crossing there, which comes before the lines'
    // nearest points at the insert's crossing; (10, 10) an end.
    G.ClearSnapBase();
    EXPECT_EQ(KindAt(50, 50), osMiddle);
    EXPECT_EQ(KindAt(230, 72), osIntersection);
    EXPECT_EQ(KindAt(10, 10), osEnd);
    EXPECT_EQ(KindAt(150, 150), osCenter);

    // Without the crossing kind the nearest point of the cursor wins there.
    G.SetSnapMask(osNearest);
    const std::optional<QPointF> nearest = Snap(52, 51);
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(nearest->x(), 51.5, 1e-9) << "on the line (10, 10)-(90, 90), the nearer one";
    EXPECT_NEAR(nearest->y(), 51.5, 1e-9);
    // Perpendicular and parallel need a base; without one nothing is found off the points.
    G.SetSnapMask(osNormal | osParallel);
    EXPECT_FALSE(Snap(30.7, 28.9));
    G.SetSnapBase(10, 200 - 50);
    EXPECT_TRUE(Snap(31.5, 28.5));
    G.SetSnapMask(0);
    EXPECT_FALSE(Snap(52, 51));
    G.SetSnapMask(TCaCadGraphic::DefaultSnapMask);
    // Outside the radius nothing: 5 cells from the nearest line is beyond it.
    EXPECT_FALSE(Snap(270, 150));
}

} // namespace
