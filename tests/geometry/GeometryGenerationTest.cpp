// Which writes move the geometry generation (everything a shape's extent reads, however it is
// written) and which leave it standing (reads, hit tests, the graphic's helper points).
#include "DigitizerTestSupport.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// Holds a list on a project page with two assistant shapes of three points each, the second
// shifted right by one so that copying between them changes values.
class GeometryGenerationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDigitizerTestClasses();
        FPage = FProject.AddNew(std::make_unique<TTestBluePrint>());
        FList.SetOwner(FPage);
        for (int k = 0; k < 2; ++k) {
            auto shape = std::make_unique<TCaAssistantShape>();
            shape->SetOwner(&FList);
            shape->SetGraphicClassType(TTestMeasureGraphic::StaticClass());
            for (const TGPointF& p : {TGPointF{0, 0}, TGPointF{10, 0}, TGPointF{10, 10}})
                shape->GetPointList()->AddPoint(p.x + k, p.y, nullptr);
            (void)FList.Add(std::move(shape));
        }
    }
    // The cast relies on SetUp adding nothing but TCaAssistantShape. Shapes are looked up by index
    // on each call, so after a reorder the same index means another shape.
    TCaAssistantShape* Shape(int AIndex) const { return static_cast<TCaAssistantShape*>(FList.GetShape(AIndex)); }
    TCaPoint* Point(int AIndex) const { return Shape(0)->GetPointList()->GetPoint(AIndex); }

    // Members are destroyed in reverse order, so the list goes before the project that holds its
    // owner page.
    TTestProject FProject;
    TTestBluePrint* FPage = nullptr;
    TCaAssistantShapeList FList;
};

TEST_F(GeometryGenerationTest, EveryWriteOfWhatAnExtentReadsMovesIt)
{
    TCaPointListMemenTo snapshot;
    snapshot.MemenTo(Shape(0)->GetPointList());
    // Taken from point 2 at (10, 10) and later read into point 0, so the read brings in different
    // coordinates.
    const QString pointText = WrittenText(Point(2));
    // Arc points sit in lists of their own kind.
    TCaComplexPointList arcs;
    for (int k = 0; k < 3; ++k)
        arcs.AddPoint(k, k * k, nullptr);
    auto* arc = dynamic_cast<TCaComplexPoint*>(arcs.GetPoint(1));
    ASSERT_NE(arc, nullptr);
    struct Case {
        const char* What;
        std::function<void()> Write;
    };
    // The cases share the fixture and run in this order, each on what the previous ones left. The
    // deletion of a shape stands last because the others need both.
    const Case cases[] = {
        {"SetX", [&] { Point(0)->SetX(5); }},
        {"SetY", [&] { Point(0)->SetY(5); }},
        {"MovePoint", [&] { Point(1)->MovePoint(1, 1); }},
        {"RotateByPoint", [&] { Shape(0)->RotateByPoint(0, 0, 0.5, 0, 0); }},
        {"point Assign", [&] { Point(0)->Assign(Shape(1)->GetPointList()->GetPoint(2)); }},
        {"point read", [&] { ReadInto(Point(0), QStringLiteral("Point"), pointText); }},
        {"arc point", [&] { arc->SetIsArcPoint(true); }},
        {"arc segments", [&] { arc->SetSegmentNumber(7); }},
        {"snapshot restore", [&] { snapshot.RestoreTo(Shape(0)->GetPointList()); }},
        {"point added", [&] { Shape(1)->GetPointList()->AddPoint(3, 3, nullptr); }},
        {"point deleted", [&] { Shape(1)->GetPointList()->Delete(0); }},
        {"points reordered", [&] { Shape(1)->GetPointList()->Move(0, 1); }},
        {"shape Assign", [&] { Shape(1)->Assign(Shape(0)); }},
        {"graphic class", [&] { Shape(1)->SetGraphicClassType(TCaShapeNone::StaticClass()); }},
        {"drawing begun", [&] { Shape(0)->BeginDraw(); }},
        {"drawing ended", [&] { Shape(0)->EndDraw(); }},
        {"shapes reordered", [&] { FList.Move(0, 1); }},
        {"shape deleted", [&] { FList.Delete(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Read afresh for each case, so one write cannot hide another that fails to count. Only
        // growth is required, not a particular step.
        const quint64 before = GeometryGeneration();
        c.Write();
        EXPECT_GT(GeometryGeneration(), before);
    }
}

TEST_F(GeometryGenerationTest, ReadsHitTestsAndHelperPointsLeaveItStanding)
{
    TCaAssistantShape* shape = Shape(0);
    const quint64 before = GeometryGeneration();
    (void)shape->PointHitTest(5, 0, 1);
    (void)shape->PointHit(5, 0, 1);
    (void)shape->GetShapeRegion();
    TCaShapeExtent extent;
    (void)shape->GetExtent(1, extent);
    // SetX on a shape's own point counts as a write in the test above; the same call on these
    // helper points must not.
    shape->GetLastHitCoord()->SetX(77);
    shape->GetMousePoint()->SetY(88);
    (void)WrittenText(&FList);
    EXPECT_EQ(GeometryGeneration(), before);
    // Selection moves its own counter, not this one.
    const quint64 selection = SelectionGeneration();
    // The geometry counter is still compared with the value read at the start, so selecting must
    // leave it alone too.
    shape->SetSelected(true);
    EXPECT_GT(SelectionGeneration(), selection);
    EXPECT_EQ(GeometryGeneration(), before);
}

} // namespace
