// The scene without GL: object orientation, the tube's surface, picking by ray and what a frame
// would draw (thin tubes as lines, what lies outside left out).
#include "View3D/un3DScene.h"
#include "View3D/un3DSceneView.h"
#include <gtest/gtest.h>

namespace {

// Compares vectors by component with a small tolerance, since turned axes and summed matrices are
// not exact in floats. The tests build objects or a small scene by hand, with no project, page or
// window, and check them in the order a frame needs them: axes and positions first, then the tube
// mesh, then picking and the frame geometry that rest on both.
void ExpectNear(const QVector3D& AActual, const QVector3D& AExpected, const char* AWhat)
{
    EXPECT_NEAR(AActual.x(), AExpected.x(), 1e-5) << AWhat;
    EXPECT_NEAR(AActual.y(), AExpected.y(), 1e-5) << AWhat;
    EXPECT_NEAR(AActual.z(), AExpected.z(), 1e-5) << AWhat;
}

TEST(SceneTest, DirectionAndUpStayAtRightAngles)
{
    struct TCase {
        QVector3D Direction, Up, WantUp;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}}, // parallel to up: right := (0,0,1) x up
        {{0, 0, 1}, {1, 0, 0}, {1, 0, 0}},
    };
    for (const TCase& c : cases) {
        T3DObject obj;
        // Up is set first and the direction last, so the direction is kept as given and up is the
        // one that gives way when the two are parallel.
        obj.SetUp(c.Up);
        obj.SetDirection(c.Direction);
        ExpectNear(obj.GetDirection(), c.Direction.normalized(), "direction");
        ExpectNear(obj.GetUp(), c.WantUp, "up");
        EXPECT_NEAR(QVector3D::dotProduct(obj.GetUp(), obj.GetDirection()), 0, 1e-6);
    }
}

TEST(SceneTest, TurnRollAndPitchAreRightHandedAboutTheObjectsAxes)
{
    T3DObject obj; // direction +Z, up +Y
    obj.SetTurnAngle(90);
    ExpectNear(obj.GetDirection(), {1, 0, 0}, "a turn about up takes Z to X");
    // Angles are set, not added up. Without going back to 0 the direction would still be X, and
    // the roll would take Y to Z instead of -X.
    obj.SetTurnAngle(0);
    obj.SetRollAngle(90);
    ExpectNear(obj.GetUp(), {-1, 0, 0}, "a roll about direction takes Y to -X");
    obj.SetRollAngle(0);
    obj.SetPitchAngle(90);
    ExpectNear(obj.GetDirection(), {0, -1, 0}, "a pitch about right takes Z to -Y");
}

TEST(SceneTest, ChildPositionsComposeThroughTheContainer)
{
    T3DScene scene;
    scene.Container->Position = {10, 0, 0};
    auto* pipe = scene.Container->AddNewChild<T3DPipe>();
    pipe->Position = {1, 2, 3};
    ExpectNear(pipe->AbsolutePosition(), {11, 2, 3}, "absolute");
    ExpectNear(pipe->AbsoluteMatrix().map(QVector3D(0, 5, 0)), {11, 7, 3}, "a node");
}

TEST(SceneTest, TubeSurfaceHasSixteenSlicesPerSegmentAtItsRadius)
{
    T3DTriangles mesh;
    BuildTubeMesh({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0.5, 16, ppOutside, mesh);
    // Two segments of 16 slices, each slice two triangles of three vertices, make 192.
    ASSERT_EQ(mesh.Vertices.size(), size_t(2 * 16 * 6));
    // The first 96 vertices belong to the segment along X, so their distance from the axis is
    // found from y and z alone, also at the bend.
    for (size_t i = 0; i < 16 * 6; ++i)
        EXPECT_NEAR(std::hypot(mesh.Vertices[i].y(), mesh.Vertices[i].z()), 0.5, 1e-5);
    T3DTriangles none;
    BuildTubeMesh({{0, 0, 0}}, 0.5, 16, ppOutside | ppStartDisk, none);
    EXPECT_TRUE(none.Vertices.empty()) << "one node makes no tube";
}

TEST(SceneTest, PickFindsTheTubesOnTheRayInSceneOrder)
{
    T3DScene scene;
    auto* low = scene.Container->AddNewChild<T3DPipe>();
    low->Nodes = {{-5, 0, 0}, {5, 0, 0}};
    low->Radius = 0.5;
    auto* high = scene.Container->AddNewChild<T3DPipe>();
    high->Position = {0, 3, 0};
    high->Nodes = {{-5, 0, 0}, {5, 0, 0}};
    high->Radius = 0.5;
    auto* hidden = scene.Container->AddNewChild<T3DPipe>();
    hidden->Nodes = low->Nodes;
    hidden->Visible = false;
    const std::vector<T3DObject*> down = scene.Pick({0, 10, 0}, {0, -1, 0});
    // The ray from above meets the high tube first, yet low comes first: the result follows the
    // order of adding, not the distance. The hidden tube lies exactly on low and is left out.
    EXPECT_EQ(down, (std::vector<T3DObject*>{low, high}));
    EXPECT_TRUE(scene.Pick({0, 10, 0}, {1, 0, 0}).empty());
    // A graze at the end of the tube: at y 3.4 the ray passes the near side at x 5.03, just beyond
    // the end, and crosses the far side at x 4.97, which counts as a hit.
    EXPECT_EQ(scene.Pick({6, 3.4f, -10}, {-0.1f, 0, 1}), std::vector<T3DObject*>{high});
}

TEST(SceneTest, TubeThinnerThanAPixelIsHitWithinHalfAPixel)
{
    T3DScene scene;
    auto* wire = scene.Container->AddNewChild<T3DPipe>();
    wire->Nodes = {{-5, 0, 0}, {5, 0, 0}};
    wire->Radius = 0.0001;
    // 0.01 beside the wire at distance 10: a miss for its surface, a hit where a pixel is 0.004.
    EXPECT_TRUE(scene.Pick({0, 0.01f, 10}, {0, 0, -1}).empty());
    EXPECT_TRUE(scene.Pick({0, 0.01f, 10}, {0, 0, -1}, 0.0004).empty());
    // The last argument grows with the distance: at 10 it allows 0.0004 * 10 = 0.004, less than
    // the gap of 0.01, but 0.002 * 10 = 0.02 reaches the wire.
    EXPECT_EQ(scene.Pick({0, 0.01f, 10}, {0, 0, -1}, 0.002), std::vector<T3DObject*>{wire});
}

TEST(SceneTest, FrameDrawsThinTubesAsLinesAndLeavesOutWhatIsOutside)
{
    T3DScene scene;
    scene.Camera.Position = {0, 0, 100};
    auto* thick = scene.Container->AddNewChild<T3DPipe>();
    thick->Nodes = {{-10, 0, 0}, {10, 0, 0}};
    thick->Radius = 2;
    auto* thin = scene.Container->AddNewChild<T3DPipe>();
    thin->Nodes = {{-10, 5, 0}, {10, 5, 0}, {10, 15, 0}};
    thin->Radius = 0.01;
    auto* away = scene.Container->AddNewChild<T3DPipe>();
    away->Nodes = {{500, 0, 0}, {600, 0, 0}};
    away->Radius = 2;
    T3DFrameGeometry frame;
    BuildFrameGeometry(scene, 1280, 720, frame);
    // The thick tube has one segment of 16 slices with two triangles each. The thin one gives a
    // line for each of its two segments, and the one at x 500 gives nothing.
    EXPECT_EQ(frame.TriangleCount(), 32);
    EXPECT_EQ(frame.LineCount(), 2);
}

} // namespace
