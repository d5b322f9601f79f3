// Pulling a loose line end onto a device or onto another line's nearer end, through the
// tests' window: the two stages, the targets refused, the risers a device gets, and undo.
#include "Drawing/controller/unCaMoveEndpointCommand.h"
#include "RiserTestSupport.h"

using namespace controllertest;

namespace {

// Each test starts from one horizontal pipe, (0, 0) to (20, 0), and drives the cached command
// through mouse events on the form, then reads back the line's points and the undo history.
class MoveEndpointTest : public RiserFixture {
protected:
    void SetUp() override
    {
        RiserFixture::SetUp();
        RegisterLongFireRules();
        FCommand = dynamic_cast<TCaMoveEndpointCommand*>(
            TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaMoveEndpointCommand")));
        ASSERT_NE(FCommand, nullptr) << "registered under its class name";
        FPipes = MakeSet(QStringLiteral("消防管"), kLongFire, QStringLiteral("消防管"), tdtLines, {cdHorizontal, cdVertical});
        FLine = Run(FPipes, 3.0, {{0, 0}, {20, 0}});
    }
    void TearDown() override
    {
        // The command lives in a singleton list and outlasts the test, while a handler may capture
        // test locals by reference. It has to be cleared before the command can start again.
        FCommand->OnBeforeCommandStartEvent = {};
        Mediator().SetCommand(nullptr);
        TCaVerticalPipeFactory::GetInstance().UnregisterClass(kLongFire);
        RiserFixture::TearDown();
    }
    std::vector<TGPointF> LinePoints() const { return PointsOf(CompOf(FLine)); }
    TCaMoveEndpointCommand* FCommand = nullptr;
    TCaComponentSet* FPipes = nullptr;
    TCaDigitizerShape* FLine = nullptr;
};

TEST_F(MoveEndpointTest, AnEndPulledOntoAHydrantGivesItARiserThatUndoTakesAway)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* hydrant = Device(MakeSet(QStringLiteral("消火栓"), kLongFire, QStringLiteral("消火栓箱"), tdtPoint,
                                                {cdHorizontal}),
                                        {30, 0});
    // Starts as true so that the check below also fails when the event never fires.
    bool currentAtStart = true;
    FCommand->OnBeforeCommandStartEvent = [&](TObject*) { currentAtStart = m.GetCommand() == FCommand; };
    m.SetBaseSelectAndCreateCommand();
    ASSERT_EQ(m.GetCommand(), FCommand);
    EXPECT_FALSE(currentAtStart) << "started before it becomes current";
    EXPECT_EQ(FCommand->GetDrawingHint(), QStringLiteral("请选择需要延伸的线端点！右键或ESC退出"));

    FForm.LeftDown(20, 0);
    EXPECT_EQ(FCommand->GetMovePoint(), nullptr) << "presses do nothing";
    FForm.LeftUp(20, 0);
    ASSERT_NE(FCommand->GetMovePoint(), nullptr);
    EXPECT_EQ(FCommand->GetMoveshape(), FLine);
    EXPECT_EQ(FCommand->GetDrawingHint(), QStringLiteral("请选择端点要连接的点构件或线构件！右键或ESC退出"));

    // Makes sure the pipe qualifies for a riser at all, so the count on the hydrant afterwards
    // says something about the pull.
    ASSERT_TRUE(m.LineCanCreateVerticalPipe(CompOf(FLine), FLine));
    FForm.LeftUp(30, 0);
    EXPECT_EQ(LinePoints(), (std::vector<TGPointF>{{0, 0}, {30, 0}}));
    EXPECT_EQ(CompOf(hydrant)->Count(), 1) << "the riser for this pipe";
    EXPECT_EQ(FCommand->GetMovePoint(), nullptr) << "back to the first stage";
    EXPECT_EQ(m.GetCommand(), FCommand);
    // The move and the riser share one history entry, which is why a single Undo restores the line
    // and empties the device.
    EXPECT_EQ(HistoryClasses(), QStringList{QStringLiteral("TCaMovePointUndoCommand")});

    ASSERT_TRUE(Undo());
    EXPECT_EQ(LinePoints(), (std::vector<TGPointF>{{0, 0}, {20, 0}}));
    EXPECT_EQ(CompOf(hydrant)->Count(), 0) << "the device as it was";

    FForm.RightUp(0, 0);
    EXPECT_EQ(m.GetCommand(), nullptr) << "the right button ends it";
}

TEST_F(MoveEndpointTest, OnlyAnExactEndIsChosenAndTheLineItselfIsNoTarget)
{
    TCaImageMediator& m = Mediator();
    m.SetBaseSelectAndCreateCommand();
    // One unit short of the end at x = 20 is already a miss.
    FForm.LeftUp(19, 0);
    EXPECT_EQ(FCommand->GetMovePoint(), nullptr) << "off the end";
    FForm.LeftUp(0, 0);
    ASSERT_NE(FCommand->GetMovePoint(), nullptr) << "the first vertex";
    TCaPoint* chosen = FCommand->GetMovePoint();
    // (10, 0) lies on the moved line between its own ends. The click is refused without dropping
    // the first stage's choice, so the same point can still be given a real target.
    FForm.LeftUp(10, 0);
    EXPECT_EQ(FCommand->GetMovePoint(), chosen) << "the moved line itself keeps the chosen end";
    EXPECT_EQ(LinePoints(), (std::vector<TGPointF>{{0, 0}, {20, 0}}));
    EXPECT_EQ(History().Count(), 0);
}

TEST_F(MoveEndpointTest, AnEndGoesToTheNearerEndOfATargetLineAndTheFirstOnATie)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* tie = Run(FPipes, 3.0, {{10, 40}, {30, 40}});
    (void)Run(FPipes, 3.0, {{100, 80}, {5, 80}});
    m.SetBaseSelectAndCreateCommand();
    FForm.LeftUp(20, 0);
    // x = 20 is 10 away from both 10 and 30. The last vertex wins only when strictly nearer, so
    // the tie goes to (10, 40).
    FForm.LeftUp(20, 40);
    EXPECT_EQ(LinePoints(), (std::vector<TGPointF>{{0, 0}, {10, 40}})) << "equal distances: the first vertex";
    EXPECT_EQ(PointsOf(CompOf(tie)), (std::vector<TGPointF>{{10, 40}, {30, 40}})) << "the target stays";
    FForm.LeftUp(0, 0);
    // x = 50 is 50 from the first vertex at 100 and 45 from the last at 5, so the end lands on (5,
    // 80).
    FForm.LeftUp(50, 80);
    EXPECT_EQ(LinePoints(), (std::vector<TGPointF>{{5, 80}, {10, 40}})) << "the strictly nearer last vertex";
    EXPECT_EQ(History().Count(), 2) << "one step per extension";
}

} // namespace
