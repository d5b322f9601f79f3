// Interactive commands: their steps, states and events, the registry of command classes, the
// cache of one instance per class, and the two-point command on a real page.
#include "ControllerTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"

using namespace controllertest;

namespace {

// Refuses points left of the Y axis and moves the others one unit down.
class TPickyCommand : public TCaBaseCommand {
    CA_CLASS(TPickyCommand, TCaBaseCommand)
public:
    void BeforeAddMousePoint(TMouseButton, TShiftState, int, int, TGPointF& APoint, bool& Accept) override
    {
        // Both arguments are references that the caller reads back. The point (2, 3) is accepted
        // and stored as (2, 4), while (-1, 0) is refused, so its shift has no effect.
        Accept = APoint.x >= 0;
        APoint.y += 1;
    }
};

// A pause whose step raises.
class TFailingPauseCommand : public TCaBaseCommand {
    CA_CLASS(TFailingPauseCommand, TCaBaseCommand)
public:
    bool DoPause() override { throw ECaException(QStringLiteral("暂停失败")); }
};

// Registered before TAlphaCommand although it sorts after it, so a registry that merely appended
// would fail the order check.
class TZetaCommand : public TCaBaseCommand {
    CA_CLASS(TZetaCommand, TCaBaseCommand)
};
class TAlphaCommand : public TCaBaseCommand {
    CA_CLASS(TAlphaCommand, TCaBaseCommand)
};
// Differs from TAlphaCommand only in letter case.
class TALPHACommand : public TCaBaseCommand {
    CA_CLASS(TALPHACommand, TCaBaseCommand)
};

// Counts its executions and the points it had then.
class TTwoPointCommand : public TCaBaseSelectAndCreateCommand {
    CA_CLASS(TTwoPointCommand, TCaBaseSelectAndCreateCommand)
public:
    bool DoExecute() override
    {
        // The points are copied during the step because the command's own list is empty again once
        // it has executed.
        ++Executed;
        for (int i = 0; i < CommandPointList()->Count(); ++i)
            Points.push_back({CommandPointList()->GetItem(i)->BitmapX, CommandPointList()->GetItem(i)->BitmapY});
        return true;
    }
    int Executed = 0;
    // Grows with every execution and is not cleared by Reset, so Points[1] is the second point of
    // the first execution.
    std::vector<TGPointF> Points;
};

// The handlers keep references to the caller's command and log, so both must live as long as the
// command can fire. The returned list is a copy taken before any event; callers read their own log
// instead.
QStringList Recorder(TCaBaseCommand& ACmd, QStringList& ALog)
{
    ACmd.OnBeforeCommandStartEvent = [&](TObject*) { ALog << "before start"; };
    ACmd.OnAfterCommandStartEvent = [&](TObject*) { ALog << "after start"; };
    ACmd.OnBeforeCommandExecuteEvent = [&](TObject*) { ALog << "before execute"; };
    ACmd.OnAfterCommandExecuteEvent = [&](TObject*) { ALog << "after execute"; };
    ACmd.OnBeforeCommandPauseEvent = [&](TObject*) { ALog << "before pause"; };
    ACmd.OnAfterCommandPauseEvent = [&](TObject*) { ALog << "after pause"; };
    ACmd.OnBeforeCommandStopEvent = [&](TObject*) { ALog << "before stop"; };
    ACmd.OnAfterCommandStopEvent = [&](TObject*) { ALog << "after stop"; };
    ACmd.OnAfterCommandFinishedEvent = [&](TObject* Sender) {
        ALog << (Sender == &ACmd ? "finished" : "finished by another");
    };
    return ALog;
}

TEST(CommandTest, StepsFireTheirEventsAroundTheStateChanges)
{
    TTestCommand cmd;
    QStringList log;
    Recorder(cmd, log);
    EXPECT_EQ(cmd.GetCommandState(), cmsNone);
    EXPECT_FALSE(cmd.StopIsFromPause());
    EXPECT_EQ(cmd.CommandForm(), nullptr);
    EXPECT_TRUE(cmd.Start());
    EXPECT_EQ(cmd.GetCommandState(), cmsPrepare);
    // The first accepted point, and not Execute, moves the command from cmsPrepare to cmsDoing.
    cmd.AddMousePoint(mbLeft, 0, 3, 4, TGPointF{1.5, 2.5});
    EXPECT_EQ(cmd.GetCommandState(), cmsDoing);
    EXPECT_TRUE(cmd.Execute());
    EXPECT_TRUE(cmd.Pause());
    EXPECT_EQ(cmd.GetCommandState(), cmsDoing) << "a pause keeps the state";
    EXPECT_TRUE(cmd.Stop());
    EXPECT_EQ(cmd.GetCommandState(), cmsFinish);
    EXPECT_EQ(cmd.CommandPointList()->Count(), 0) << "a stop clears the points";
    // "finished" stands between the two stop events because the change into cmsFinish happens
    // inside Stop, before its closing event.
    EXPECT_EQ(log, QStringList({"before start", "after start", "before execute", "after execute", "before pause",
                                "after pause", "before stop", "finished", "after stop"}));

    log.clear();
    // Gives Reset a point to remove. Reset then returns to cmsNone without any event, so the log
    // checked below holds just the entries of the double click.
    cmd.AddMousePoint(mbLeft, 0, 1, 1, TGPointF{});
    EXPECT_TRUE(cmd.Reset());
    EXPECT_EQ(cmd.GetCommandState(), cmsNone);
    EXPECT_EQ(cmd.CommandPointList()->Count(), 0);
    // The command was not started again after the reset, yet a double click still takes it from
    // cmsNone to cmsFinish.
    cmd.DblClick(nullptr);
    EXPECT_EQ(cmd.GetCommandState(), cmsFinish) << "a double click stops";
    EXPECT_EQ(log, QStringList({"before stop", "finished", "after stop"})) << "a reset fires nothing";
}

TEST(CommandTest, APointIsTakenAsBeforeAddMousePointLeavesIt)
{
    TPickyCommand cmd;
    cmd.AddMousePoint(mbLeft, 0, 7, 8, TGPointF{-1, 0});
    EXPECT_EQ(cmd.CommandPointList()->Count(), 0);
    EXPECT_EQ(cmd.GetCommandState(), cmsNone) << "a refused point changes nothing";
    cmd.AddMousePoint(mbLeft, 0, 7, 8, TGPointF{2, 3});
    ASSERT_EQ(cmd.CommandPointList()->Count(), 1);
    const PCommandPoint p = cmd.CommandPointList()->GetItem(0);
    // The mouse position 7, 8 is kept as it came in. The override changes just the bitmap point,
    // where y goes from 3 to 4.
    EXPECT_EQ((std::vector<double>{p->MouseX, p->MouseY, p->BitmapX, p->BitmapY}), (std::vector<double>{7, 8, 2, 4}));
    EXPECT_EQ(cmd.GetCommandState(), cmsDoing);
}

TEST(CommandTest, TheFinishedEventFiresOnlyOnAChangeIntoFinish)
{
    TTestCommand cmd;
    QStringList log;
    cmd.OnAfterCommandFinishedEvent = [&](TObject*) { log << "finished"; };
    cmd.SetCommandState(cmsFinish);
    // Setting the state it already has is no change, so the event does not fire a second time.
    cmd.SetCommandState(cmsFinish);
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(cmd.Stop());
    EXPECT_EQ(log.size(), 1) << "stopping a finished command";
    // Leaving cmsFinish makes the next entry into it count as a change again, which brings the
    // total to 2.
    cmd.SetCommandState(cmsDoing);
    cmd.SetCommandState(cmsFinish);
    EXPECT_EQ(log.size(), 2);
}

TEST(CommandTest, StopIsFromPauseHoldsInsideThePauseEventsOnlyAlsoWhenAStepRaises)
{
    TTestCommand cmd;
    QList<bool> seen;
    cmd.OnBeforeCommandPauseEvent = [&](TObject*) { seen << cmd.StopIsFromPause(); };
    cmd.OnAfterCommandPauseEvent = [&](TObject*) { seen << cmd.StopIsFromPause(); };
    cmd.OnBeforeCommandStopEvent = [&](TObject*) { seen << cmd.StopIsFromPause(); };
    EXPECT_TRUE(cmd.Pause());
    EXPECT_FALSE(cmd.StopIsFromPause());
    (void)cmd.Stop();
    // The first two values come from the events around Pause. The third comes from a direct Stop,
    // which must not look as if it came from a pause.
    EXPECT_EQ(seen, QList<bool>({true, true, false}));

    TFailingPauseCommand failing;
    bool inside = false;
    failing.OnBeforeCommandPauseEvent = [&](TObject*) { inside = failing.StopIsFromPause(); };
    // The exception passes through Pause to the caller. The flag has to be lowered on that way out
    // too, or a later Stop would still be taken for part of a pause.
    EXPECT_THROW((void)failing.Pause(), ECaException);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(failing.StopIsFromPause());
}

TEST(CommandFactoryTest, ClassesAreKeptSortedByUpperCaseNameAndOnceInAnyLetterCase)
{
    TCaCommandFactory& factory = TCaCommandFactory::GetInstance();
    // The factory is shared by the whole test program, so counts are compared with this starting
    // value, and both classes are removed again at the end.
    const int before = factory.Count();
    // Success returns the position in the list. The exact number depends on which other classes
    // are registered, so the test asks just for 0 or more; a refusal gives -1.
    EXPECT_GE(factory.RegisterCommand<TZetaCommand>(), 0);
    EXPECT_GE(factory.RegisterCommand(TAlphaCommand::StaticClass()), 0);
    EXPECT_EQ(factory.RegisterCommand<TAlphaCommand>(), -1) << "the same class again";
    EXPECT_EQ(factory.RegisterCommand<TALPHACommand>(), -1) << "a name differing in letter case only";
    EXPECT_EQ(factory.Count(), before + 2);
    QStringList keys;
    // Compares the keys the factory itself sorts by. The class names as written would not show the
    // order, since letter case does not count.
    for (int i = 0; i < factory.Count(); ++i)
        keys << factory.GetClassKey(factory.GetClassByIndex(i)->ClassName());
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(keys, sorted);
    // An index outside the list on either side gives null and does not raise.
    EXPECT_EQ(factory.GetClassByIndex(-1), nullptr);
    EXPECT_EQ(factory.GetClassByIndex(factory.Count()), nullptr);
    EXPECT_EQ(factory.GetCommandClassByName(QStringLiteral("talphacommand")), TAlphaCommand::StaticClass());
    EXPECT_GE(factory.IndexOf(QStringLiteral("TZETACOMMAND")), 0);

    std::unique_ptr<TCaBaseCommand> made = factory.CreateCommandByName(QStringLiteral("tzetacommand"));
    ASSERT_NE(made, nullptr);
    // The new command reports the name as its class declares it, not the lower-case spelling it
    // was asked for by.
    EXPECT_EQ(made->ClassName(), QStringLiteral("TZetaCommand"));
    EXPECT_EQ(made->GetCommandState(), cmsNone);
    EXPECT_EQ(factory.CreateCommandByName(QStringLiteral("TNoCommand")), nullptr);

    factory.UnregisterCommand<TZetaCommand>();
    factory.UnregisterCommand(TAlphaCommand::StaticClass());
    EXPECT_EQ(factory.IndexOf(QStringLiteral("TZetaCommand")), -1);
    EXPECT_EQ(factory.GetCommandClassByName(QStringLiteral("TAlphaCommand")), nullptr);
    EXPECT_EQ(factory.Count(), before);
}

TEST(CommandListTest, OneInstancePerClassAndNothingCachedForAnUnknownName)
{
    // The cache finds classes through the factory, so they must be registered before the first
    // GetCommand. They stay registered after this test.
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TTestCommand, TPickyCommand>();
    TCaCommandList& cache = TCaCommandList::GetInstance();
    // The cache is a singleton and may hold commands from earlier tests, which would spoil the
    // counts below.
    cache.Clear();
    TCaBaseCommand* first = cache.GetCommand(QStringLiteral("TTestCommand"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.GetCommand(QStringLiteral("ttestcommand")), first) << "any letter case";
    EXPECT_EQ(cache.GetCommand(QStringLiteral("TNoCommand")), nullptr);
    // Still 1 after the failed lookup, so an unknown name does not leave a null entry behind.
    EXPECT_EQ(cache.Count(), 1);
    TCaBaseCommand* other = cache.GetCommand(QStringLiteral("TPickyCommand"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->ClassName(), QStringLiteral("TPickyCommand"));
    EXPECT_EQ(cache.GetCommand(QStringLiteral("TTestCommand")), first);
    EXPECT_EQ(cache.Count(), 2);
    cache.Clear();
}

class TwoPointCommandTest : public ControllerFixture {
protected:
    // The base SetUp makes the project, so it runs first and the page follows. The command and the
    // mediator are then told about each other, and Start leaves the command ready for its first
    // point.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        AddPage();
        FCmd.SetImageMediator(&Mediator());
        Mediator().SetCommand(&FCmd);
        (void)FCmd.Start();
    }
    void TearDown() override
    {
        // FCmd is a member of this fixture, while the mediator lives on. It has to let go of the
        // command before the fixture is destroyed.
        Mediator().SetCommand(nullptr);
        ControllerFixture::TearDown();
    }
    TTwoPointCommand FCmd;
    TMessages FMessages;
};

TEST_F(TwoPointCommandTest, ASecondClickOnTheFirstPointIsRefusedThenAPairExecutesOnce)
{
    FCmd.MouseDown(mbLeft, ssLeft, 10, 10, TGPointF{10, 10});
    // The second click falls on the first point. It is answered with one message, and the first
    // point is kept, so the user can go on from there.
    FCmd.MouseDown(mbLeft, ssLeft, 10, 10, TGPointF{10, 10});
    EXPECT_EQ(FMessages.Texts, QStringList({QStringLiteral("不能在同一点！")}));
    EXPECT_EQ(FMessages.Buttons, std::vector<TMsgDlgButtons>({MsgDlgButtons({mbOK})}));
    EXPECT_EQ(FCmd.CommandPointList()->Count(), 1);
    EXPECT_EQ(FCmd.GetCommandState(), cmsDoing);
    FCmd.MouseDown(mbRight, ssRight, 20, 30, TGPointF{20, 30});
    EXPECT_EQ(FCmd.CommandPointList()->Count(), 1) << "the right button adds nothing";
    FCmd.MouseDown(mbLeft, ssLeft, 20, 30, TGPointF{20, 30});
    EXPECT_EQ(FCmd.Executed, 1);
    ASSERT_EQ(FCmd.Points.size(), 2u);
    EXPECT_EQ(FCmd.Points[1].x, 20);
    EXPECT_EQ(FCmd.Points[1].y, 30);
    // After a pair the command returns to cmsNone with no points, not to cmsFinish, so it can take
    // the next pair.
    EXPECT_EQ(FCmd.GetCommandState(), cmsNone);
    EXPECT_EQ(FCmd.CommandPointList()->Count(), 0);
    EXPECT_EQ(FMessages.Texts.size(), 1);
}

// A release counts when it differs from the first point (10, 10) in both x and y. (10, 50) shares
// x, (40, 10) shares y and (10, 10) shares both, so none of them executes; (40, 50) does.
TEST_F(TwoPointCommandTest, ADragReleaseKeepingTheFirstXOrYAddsNothing)
{
    struct TCase {
        TGPointF Release;
        int Executed;
    } cases[] = {{{10, 50}, 0}, {{40, 10}, 0}, {{10, 10}, 0}, {{40, 50}, 1}};
    for (const TCase& c : cases) {
        // A case that did not execute leaves its first point in the list, so the count and the
        // command are both reset before the next one.
        FCmd.Executed = 0;
        (void)FCmd.Reset();
        FCmd.MouseDown(mbLeft, ssLeft, 10, 10, TGPointF{10, 10});
        FCmd.MouseUp(mbRight, 0, int(c.Release.x), int(c.Release.y), c.Release);
        EXPECT_EQ(FCmd.CommandPointList()->Count(), 1) << "the right button";
        FCmd.MouseUp(mbLeft, 0, int(c.Release.x), int(c.Release.y), c.Release);
        EXPECT_EQ(FCmd.Executed, c.Executed) << c.Release.x << "," << c.Release.y;
        EXPECT_EQ(FCmd.CommandPointList()->Count(), c.Executed ? 0 : 1);
    }
    // Unlike a second click on the first point, a release that is not taken shows no message.
    EXPECT_TRUE(FMessages.Texts.isEmpty());
}

TEST_F(TwoPointCommandTest, PointsAreSnappedOntoThePageShapes)
{
    TCaDrawSetting::GetInstance().SetSnapPoint(true);
    TCaComponent* comp = Place(AddSet());
    Draw(comp, TCaShapePoint::StaticClass(), {{100, 100}});
    // Snapping keeps to what the last redraw of the page found.
    TBitmap32 buffer(200, 200);
    Pages()->GetCurrent()->DrawToBuffer(TRect{0, 0, 200, 200}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);
    TGPointF moved{103, 98};
    // The point is passed by reference and comes back moved onto the shape: (103, 98) becomes
    // (100, 100).
    FCmd.MouseMove(0, 103, 98, moved);
    EXPECT_EQ(moved.x, 100);
    EXPECT_EQ(moved.y, 100);
    EXPECT_EQ(FCmd.GetMousePoint().x, 100);
    FCmd.MouseDown(mbLeft, ssLeft, 103, 98, TGPointF{103, 98});
    ASSERT_EQ(FCmd.CommandPointList()->Count(), 1);
    EXPECT_EQ(FCmd.CommandPointList()->GetItem(0)->BitmapX, 100);
    // Just the bitmap point is snapped. The mouse position stays 103, where the button was
    // pressed.
    EXPECT_EQ(FCmd.CommandPointList()->GetItem(0)->MouseX, 103);
    FCmd.AddFirstPoint(mbLeft, 0, 0, 0, TGPointF{500, 500});
    EXPECT_EQ(FCmd.CommandPointList()->Count(), 1) << "a first point is there already";
    // Far from the drawn point, so it is taken as a second point and completes the pair with (100,
    // 100).
    FCmd.MouseDown(mbLeft, ssLeft, 400, 400, TGPointF{400, 400});
    EXPECT_EQ(FCmd.Executed, 1);
    (void)FCmd.Reset();
    // The same call that was ignored above is accepted now, because Reset has emptied the list.
    FCmd.AddFirstPoint(mbLeft, 0, 0, 0, TGPointF{500, 500});
    EXPECT_EQ(FCmd.CommandPointList()->Count(), 1);
}

} // namespace
