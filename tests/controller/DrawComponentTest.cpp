// Drawing a component click by click, ending it with a double click, and taking the drawing
// back and forth through the undo history.
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "DrawingTestSupport.h"

using namespace controllertest;

namespace {

// Drives the controller with simulated presses and double clicks, then checks the result from
// three sides: the points of the drawn component, the commands in the shared undo history and the
// controller's own operation state. A test picks a current set, starts a new component and
// presses; the fixture's first press creates the component. Undo and redo can remove the component
// and bring it back, so the tests fetch it again from the project after such a step and compare ID
// paths, not pointers. The history is a singleton, which the fixture clears before and after each
// test.
class DrawComponentTest : public DrawingFixture {
protected:
    // A line of three points drawn as the user does and ended with a double click.
    TCaComponent* DrawThreePointLine()
    {
        CurrentSet(tdtLines);
        EXPECT_TRUE(Mediator().StartNewComponent());
        Press(0, 0);
        // With Alt held the press lands at y = 30 but is expected at y = 0: 30 over 1000 is a
        // slope of about 1.7 degrees, well inside the 10 degrees the fixture sets. The fixture
        // turns the ortho line setting off, so the plain presses keep their own y.
        Press(1000, 30, ssLeft | ssAlt);
        Press(1000, 500);
        // Repeats the position of the last press, so the drawing has four points for a moment
        // before the stop takes the last one back.
        DoubleClick(1000, 500);
        return Component();
    }
    // Gives null when the command at this index is of another class, so a wrong kind of record
    // shows up as a failed check.
    TCaAddPointUndoCommand* PointCommand(int AIndex) const
    {
        return dynamic_cast<TCaAddPointUndoCommand*>(History().GetCommandByIndex(AIndex));
    }
};

using TPoints = std::vector<TGPointF>;

} // namespace

TEST_F(DrawComponentTest, ClicksMakeALineAndTheDoubleClickTakesBackItsExtraPoint)
{
    TCaComponent* line = DrawThreePointLine();
    ASSERT_EQ(Components(), 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(PointsOf(line), (TPoints{{0, 0}, {1000, 0}, {1000, 500}})) << "Alt pulled the second point level";
    EXPECT_EQ(HistoryClasses(), QStringList(3, QStringLiteral("TCaAddPointUndoCommand")));
    // The cursor is the index of the last command in effect: 2 with all three applied, -1 once
    // everything is undone.
    EXPECT_EQ(History().GetCursor(), 2);
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
    EXPECT_EQ(Mediator().GetOperationState(), opsNone);
    // 1000 along the level part plus 500 down; the page scales of 1 keep lengths equal to
    // coordinates.
    EXPECT_DOUBLE_EQ(LinearTotal(line), 1500) << "the drawn length at 1:1";
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(PointCommand(i), nullptr);
        EXPECT_EQ(PointCommand(i)->GetShapeIDPath(), ShapeOf(line)->GetIDPath());
    }
}

TEST_F(DrawComponentTest, UndoAndRedoWalkTheDrawingBackAndForth)
{
    TCaComponent* line = DrawThreePointLine();
    ASSERT_EQ(Components(), 1);
    // Copied now because the line leaves the project in the second undo, after which the pointer
    // is not used again.
    const QString compPath = line->GetIDPath();

    ASSERT_TRUE(Undo());
    ASSERT_EQ(Components(), 1);
    EXPECT_EQ(PointsOf(Component()), (TPoints{{0, 0}, {1000, 0}}));
    EXPECT_DOUBLE_EQ(LinearTotal(Component()), 1000);
    EXPECT_EQ(History().GetCursor(), 1);

    // One call moves the cursor from 1 to -1. Taking back only the second point would leave a line
    // of a single point, so both commands are undone together.
    ASSERT_TRUE(Undo()) << "the second point's undo takes the first point and the line with it";
    EXPECT_EQ(Components(), 0);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);
    EXPECT_EQ(History().GetCursor(), -1);
    // Undone commands stay in the list, only the cursor moves; redo depends on them.
    ASSERT_EQ(History().Count(), 3);
    // The order of the snapshots matters: the component comes first, then its point.
    const auto& after = PointCommand(0)->GetAfterDataObjList();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(dynamic_cast<TCaComponentMemenTo*>(after[0].get()), nullptr) << "the first point's command keeps the line";
    EXPECT_NE(dynamic_cast<TCaDigitizerPointMemenTo*>(after[1].get()), nullptr);

    // The mirror of the double undo: the cursor goes from -1 to 1 in one call, and the component
    // returns under its old ID path.
    ASSERT_TRUE(Redo()) << "the line comes back with both points";
    ASSERT_EQ(Components(), 1);
    EXPECT_EQ(Component()->GetIDPath(), compPath);
    EXPECT_EQ(PointsOf(Component()), (TPoints{{0, 0}, {1000, 0}}));
    EXPECT_DOUBLE_EQ(LinearTotal(Component()), 1000);
    EXPECT_EQ(History().GetCursor(), 1);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 1);

    ASSERT_TRUE(Redo());
    EXPECT_EQ(PointsOf(Component()), (TPoints{{0, 0}, {1000, 0}, {1000, 500}}));
    EXPECT_DOUBLE_EQ(LinearTotal(Component()), 1500);
    EXPECT_EQ(History().GetCursor(), 2);
    EXPECT_FALSE(History().CanRedo());

    // A second round trip over the same commands.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Components(), 0);
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(Redo());
    ASSERT_EQ(Components(), 1);
    EXPECT_EQ(PointsOf(Component()), (TPoints{{0, 0}, {1000, 0}, {1000, 500}}));
}

TEST_F(DrawComponentTest, APointComponentRecordsAnAddedShapeAndALineAnAddedPointPerClick)
{
    CurrentSet(tdtPoint, QStringLiteral("灯具"));
    // One press completes a point component, so each placement needs its own start. The presses
    // land at (0, 50) and (100, 50).
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Mediator().StartNewComponent());
        Press(100 * i, 50);
    }
    EXPECT_EQ(Components(), 2);
    EXPECT_EQ(HistoryClasses(), QStringList(2, QStringLiteral("TCaAddShapeUndoCommand")));
    auto* placed = dynamic_cast<TCaAddShapeUndoCommand*>(History().GetCommandByIndex(1));
    ASSERT_NE(placed, nullptr);
    // The second command names just the component it placed, not the one placed before it.
    EXPECT_EQ(placed->GetCompIdPathList(), QStringList{Component(1)->GetIDPath()});

    // Only the history starts afresh; the two placed components stay in the project, so the second
    // half checks commands and no component count.
    History().Clear();
    CurrentSet(tdtLines);
    ASSERT_TRUE(Mediator().StartNewComponent());
    Press(0, 0);
    Press(100, 0);
    EXPECT_EQ(HistoryClasses(), QStringList(2, QStringLiteral("TCaAddPointUndoCommand")));
}

TEST_F(DrawComponentTest, AOnePointLineStoppedWhileDrawnLeavesNeitherShapeNorRecord)
{
    CurrentSet(tdtLines);
    ASSERT_TRUE(Mediator().StartNewComponent());
    Press(0, 0);
    ASSERT_EQ(History().Count(), 1);
    ASSERT_EQ(FPage->GetDigitizerShapeList()->Count(), 1);
    int removed = 0;
    QList<TOpFunc> stopped;
    // Both handlers hold references to locals of this test. The fixture's teardown empties them,
    // so none is left behind on the controller once the locals are gone.
    Mediator().OnAfterRemoveShapeEvent = [&removed] { ++removed; };
    Mediator().OnAfterStopDrawingEvent = [&stopped](TOpFunc AOp) { stopped << AOp; };
    Mediator().StopDrawing(false);
    // Stopping removes the record itself. An undo would have left the command in the list, ready
    // for redo.
    EXPECT_EQ(History().Count(), 0);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);
    EXPECT_EQ(Components(), 0) << "the component went with its only shape";
    EXPECT_EQ(removed, 1);
    // The handler is told which operation ended, although the controller itself reads opNone
    // afterwards.
    EXPECT_EQ(stopped, QList<TOpFunc>{opDraw});
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
}

// The component leaves the project here too, but unlike after a stop it is kept as a snapshot
// inside the command, and redo can rebuild the one-point line from it.
TEST_F(DrawComponentTest, UndoOfTheOnlyPointWhileDrawingKeepsTheComponentAndStops)
{
    CurrentSet(tdtLines);
    ASSERT_TRUE(Mediator().StartNewComponent());
    Press(0, 0);
    const QString path = Component()->GetIDPath();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Mediator().GetOpFunc(), opNone) << "the drawing stopped";
    EXPECT_EQ(Components(), 0);
    auto* command = dynamic_cast<TCaAddPointUndoCommand*>(History().GetCommandByIndex(0));
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->GetAfterDataObjList().size(), 2u);
    auto* snapshot = dynamic_cast<TCaComponentMemenTo*>(command->GetAfterDataObjList()[0].get());
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->IDPath(), path);

    ASSERT_TRUE(Redo());
    ASSERT_EQ(Components(), 1);
    // The same path as before the undo, so anything that refers to the component by its path still
    // finds it.
    EXPECT_EQ(Component()->GetIDPath(), path);
    EXPECT_EQ(PointsOf(Component()), (TPoints{{0, 0}}));
}

TEST_F(DrawComponentTest, ALineWhoseFirstStepLeftTheHistoryGoesAtOnceWithItsSecondPoint)
{
    CurrentSet(tdtLines);
    ASSERT_TRUE(Mediator().StartNewComponent());
    for (int i = 0; i < 6; ++i)
        Press(100 * i, 0);
    // The double click's extra point pushes the first point's step out of the six.
    DoubleClick(500, 0);
    ASSERT_EQ(PointsOf(Component()).size(), 6u);
    // Seven presses were recorded. The seventh pushed out the oldest of six, and the stop then
    // took the seventh back: 7 - 1 - 1 = 5.
    ASSERT_EQ(History().Count(), 5) << "the second to the sixth point";
    // Takes back the sixth, fifth, fourth and third points, leaving x = 0 and x = 100.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Undo());
    EXPECT_EQ(PointsOf(Component()), (TPoints{{0, 0}, {100, 0}}));
    // The first point has no command of its own any more, so the second point's command must
    // remove the whole component and keep its snapshot.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(History().GetCursor(), -1);
    EXPECT_EQ(Components(), 0) << "one point cannot stay a line";
    auto* second = dynamic_cast<TCaAddPointUndoCommand*>(History().GetCommandByIndex(0));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(dynamic_cast<TCaComponentMemenTo*>(second->GetAfterDataObjList().front().get()), nullptr);

    // That snapshot carries the first point as well, so one redo restores both.
    ASSERT_TRUE(Redo());
    ASSERT_EQ(Components(), 1);
    EXPECT_EQ(PointsOf(Component()), (TPoints{{0, 0}, {100, 0}}));
}

TEST_F(DrawComponentTest, APointInsertedAtTheFrontIsRedoneAtTheFront)
{
    CurrentSet(tdtLines);
    ASSERT_TRUE(Mediator().StartNewComponent());
    Press(0, 0);
    Press(100, 0);
    DoubleClick(100, 0);
    TCaDigitizerShape* shape = ShapeOf(Component());
    // Inserts (-100, 0) at index 0 directly on the shape. This bypasses the drawing clicks, so the
    // test builds the matching command by hand below.
    const int at = shape->InsertPoint(0, -100, 0, TCaDigitizerPoint::StaticClass());
    ASSERT_EQ(at, 0);
    auto command = std::make_unique<TCaAddPointUndoCommand>();
    command->SetImageMediator(&Mediator());
    command->AddAfterDataObject(shape->GetPointList()->GetPoint(0));
    // Redo needs the position. Appended at the end instead, the line would read (0, 0), (100, 0),
    // (-100, 0).
    command->SetInsertIndex(0);
    // The history takes ownership here; the local pointer is empty afterwards.
    ASSERT_GE(History().AddCommand(std::move(command)), 0);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(PointsOf(Component()), (TPoints{{0, 0}, {100, 0}}));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(PointsOf(Component()), (TPoints{{-100, 0}, {0, 0}, {100, 0}}));
}

TEST_F(DrawComponentTest, ADeviceIsListedOnlyWhenTheNewPointLiesExactlyOnIt)
{
    TCaComponentSet* devices = AddSet(QStringLiteral("插座"));
    TCaComponent* device = Place(devices);
    Draw(device, TCaShapePoint::StaticClass(), {{100, 100}});
    TBitmap32 buffer(300, 300);
    FPage->DrawToBuffer(TRect{0, 0, 300, 300}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);

    CurrentSet(tdtLines);
    ASSERT_TRUE(Mediator().StartNewComponent());
    Press(0, 100);
    // The segment from (0, 100) to (101, 100) runs right over the device at (100, 100), yet this
    // command must list nothing: the new point counts, not the segment leading to it.
    Press(101, 100);
    Press(100, 100);
    ASSERT_EQ(History().Count(), 3);
    auto* off = dynamic_cast<TCaAddPointUndoCommand*>(History().GetCommandByIndex(1));
    auto* on = dynamic_cast<TCaAddPointUndoCommand*>(History().GetCommandByIndex(2));
    ASSERT_TRUE(off && on);
    EXPECT_TRUE(off->DeviceObjList().empty()) << "one unit away";
    EXPECT_EQ(on->DeviceObjList(), std::vector<TObject*>{device});
    EXPECT_EQ(on->GetComponentIdPathList(), QStringList{device->GetIDPath()});
    EXPECT_EQ(on->BeforeVerticalPipeCount(), 1) << "a horizontal device is kept as it was";
}

TEST_F(DrawComponentTest, TheAnchorMayMoveExceptDuringTheRubberBandsOfSomeOperations)
{
    TCaImageMediator& m = Mediator();
    const TOpFunc fixed[] = {opMouseZoom, opLevel, opCrop, opNote, opFlipCopy, opDisposeAreaNum, opPatchCopy, opNoteShape};
    // Walks the enum by its numeric values, so it covers just the operations from opNone to
    // opRotateByPoint. An operation added beyond that range needs a new upper bound.
    for (int op = opNone; op <= opRotateByPoint; ++op) {
        const bool isFixed = std::find(std::begin(fixed), std::end(fixed), TOpFunc(op)) != std::end(fixed);
        m.SetOpFunc(TOpFunc(op));
        m.SetOperationState(opsPrepare);
        // While an operation is only prepared the anchor may move, even for the ones listed above;
        // they differ from the rest in opsDoing alone.
        EXPECT_TRUE(m.CanChangeLastMousePos()) << op;
        m.SetOperationState(opsDoing);
        EXPECT_EQ(m.CanChangeLastMousePos(), !isFixed) << op;
        m.SetOperationState(opsNone);
    }
    m.SetOpFunc(opNone);
}
