// The small rules around an added point: its class, a refused point, a segment's next
// section, the picked segment's ends, and the hooks the view calls around page changes.
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "DrawingTestSupport.h"

using namespace controllertest;

namespace {

// Draws by pressing points or places finished shapes, and checks what happens around each point:
// the class it gets, a refusal, the start of a segment's next section, and the two ends of a
// picked side. Press needs a current set and a successful StartNewComponent before it; Draw goes
// around this when a test just needs a shape to select. The results are read from the mediator's
// operation and current shape, the component's points and the undo history.
class AddPointRulesTest : public DrawingFixture {};

} // namespace

// The shapes need no points, because the answer comes from the shape and its component. A null
// shape falls back to TCaPoint and does not give a null class.
TEST_F(AddPointRulesTest, ThePointClassFollowsTheShape)
{
    TCaImageMediator& m = Mediator();
    TCaComponent* plain = Place(AddSet());
    TCaDigitizerShape* line = Draw(plain, TCaShapeLine::StaticClass(), {});
    TCaComponent* valve = Place(AddSet(QStringLiteral("闸阀")));
    valve->SetIsParasitic(true);
    TCaDigitizerShape* valveShape = Draw(valve, TCaShapePoint::StaticClass(), {});
    auto* region = FPage->NewRegionShape(TCaShapeDefineRegion::StaticClass());
    EXPECT_EQ(m.GetPointTypeByBaseShape(line), TCaDigitizerPoint::StaticClass());
    EXPECT_EQ(m.GetPointTypeByBaseShape(valveShape), TCaParasiticPoint::StaticClass());
    EXPECT_EQ(m.GetPointTypeByBaseShape(region), TCaComplexPoint::StaticClass());
    EXPECT_EQ(m.GetPointTypeByBaseShape(nullptr), TCaPoint::StaticClass());
}

TEST_F(AddPointRulesTest, ARefusedPointLeavesShapeAndHistoryAlone)
{
    Settings().SetVerifyPoint(true);
    CurrentSet(tdtLines);
    ASSERT_TRUE(Mediator().StartNewComponent());
    // This point is set before the hooks are installed, so it is neither checked nor moved, and it
    // does not show up in the added list.
    Press(0, 0);
    QList<bool> added;
    // The hook may veto the point through ACanAdd and change it through the reference APoint. With
    // the last point at x = 0, a press at -50 is refused, while one at 50 is kept and its y goes
    // from 0 to 1.
    Mediator().OnBeforeAddPoint = [](TCaBaseShape*, double P1X, double, int X, int, TGPointF& APoint, bool& ACanAdd) {
        // Points to the left of the last one are refused, the others moved down by one.
        ACanAdd = X > P1X;
        APoint.y += 1;
    };
    // Called for a refused point as well, with false, so the list records two presses although one
    // point was added.
    Mediator().OnAfterAddPoint = [&added](TObject*, bool AAdded) { added << AAdded; };
    Press(-50, 0);
    Press(50, 0);
    EXPECT_EQ(PointsOf(Component()), (std::vector<TGPointF>{{0, 0}, {50, 1}}));
    EXPECT_EQ(added, (QList<bool>{false, true}));
    // One entry for each of the two points kept; the refused press leaves no entry behind.
    EXPECT_EQ(History().Count(), 2);
}

TEST_F(AddPointRulesTest, ASegmentOpensItsNextSectionAfterItsSecondPoint)
{
    CurrentSet(tdtSegment);
    ASSERT_TRUE(Mediator().StartNewComponent());
    Press(0, 0);
    Press(100, 0);
    TCaComponent* comp = Component();
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetSectionShapeList()->Count(), 2) << "the second point ended the first section";
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetOperationState(), opsDoing);
    // The new section's shape is already the current one while it still has no points, so the next
    // press would go into it.
    auto* next = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetPointList()->Count(), 0);
    EXPECT_NE(next, ShapeOf(comp));
}

// The picked index names the side by its second point. A click at (5, 0) gives 1 and so the points
// 0 and 1; a click at (10, 5) gives 2 and the points 1 and 2.
TEST_F(AddPointRulesTest, TheSegmentEndsFollowThePickedIndex)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}, {10, 10}});
    TGPointF p{5, 0};
    m.ImitateSelectComp(p, 1.0f, ssLeft, false);
    ASSERT_EQ(m.GetLastPointIndex(), 1) << "a click on the first segment";
    EXPECT_EQ(m.GetSegmentFirstPoint(line), line->GetPointList()->GetPoint(0));
    EXPECT_EQ(m.GetSegmentSecondPoint(line), line->GetPointList()->GetPoint(1));
    TGPointF q{10, 5};
    m.ImitateSelectComp(q, 1.0f, ssLeft, false);
    ASSERT_EQ(m.GetLastPointIndex(), 2);
    EXPECT_EQ(m.GetSegmentFirstPoint(line), line->GetPointList()->GetPoint(1));
    EXPECT_EQ(m.GetSegmentSecondPoint(line), line->GetPointList()->GetPoint(2));
    EXPECT_EQ(m.GetSegmentFirstPoint(nullptr), nullptr);
}

TEST_F(AddPointRulesTest, ImitatedSelectionKeepsTheOperationAndTellsTheView)
{
    TCaImageMediator& m = Mediator();
    TCaComponent* comp = Place(AddSet());
    TCaDigitizerShape* line = Draw(comp, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    // Set before the click, so a selection that switched the operation would show.
    m.SetOpFunc(opPan);
    QList<TSelectMode> modes;
    m.OnAfterSelectShape = [&modes](TCaBaseShape*, TSelectMode AMode) { modes << AMode; };
    TGPointF p{50, 0};
    m.ImitateSelectComp(p, 1.0f, ssLeft, true);
    EXPECT_EQ(m.GetOpFunc(), opPan);
    EXPECT_TRUE(line->GetSelected());
    EXPECT_EQ(m.GetCurCaComponet(), comp);
    // Nothing lies at this place. The hook is still called, with smNone, and the current component
    // is cleared.
    TGPointF away{50, 300};
    m.ImitateSelectComp(away, 1.0f, ssLeft, true);
    EXPECT_EQ(modes, (QList<TSelectMode>{smLineShape, smNone}));
    EXPECT_EQ(m.GetCurCaComponet(), nullptr);
}

TEST_F(AddPointRulesTest, AnotherPageOrADeletedShapeEndsWhatWasDrawnOnIt)
{
    TCaImageMediator& m = Mediator();
    CurrentSet(tdtLines);
    ASSERT_TRUE(m.StartNewComponent());
    Press(0, 0);
    Press(100, 0);
    // Leaving the page ends the drawing operation, but the two points already set stay in the
    // component.
    m.BeforeCurrentBluePrintChange(FPage);
    EXPECT_EQ(m.GetOpFunc(), opNone);
    EXPECT_EQ(PointsOf(Component()).size(), 2u);

    TCaBaseShape* shape = ShapeOf(Component());
    FPage->SetCurBaseShape(shape);
    m.SetLastBaseShape(shape);
    m.SetOpFunc(opDragObject);
    // Called directly, so the shape itself still exists. What counts is that the mediator ends the
    // drag and drops its pointer, which would dangle once the shape is deleted.
    m.CurShapeBeforeDelete(FPage, shape);
    EXPECT_EQ(m.GetOpFunc(), opNone);
    EXPECT_EQ(m.GetLastBaseShape(), nullptr);
}
