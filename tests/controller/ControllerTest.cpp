// What the project and the model use of the drawing controller: commands by class name, the
// undo history, the controller's current command and project, the clipboard's project.
#include "BusiModel/project/unProjectRegistry.h"
#include "Drawing/controller/unCaBaseCommand.h"
#include "Drawing/controller/unCaClipProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <gtest/gtest.h>

namespace {

class TTestCommand : public TCaBaseCommand {
public:
    CA_CLASS(TTestCommand, TCaBaseCommand)
    bool CanStart() override { return Startable; }
    bool Startable = true;
};

TEST(CommandTest, StatesFollowStartPointsStopAndReset)
{
    TTestCommand cmd;
    std::vector<QString> events;
    cmd.OnBeforeCommandStart = [&](TCaBaseCommand*) { events.push_back(QStringLiteral("before start")); };
    cmd.OnAfterCommandStart = [&](TCaBaseCommand*) { events.push_back(QStringLiteral("after start")); };
    cmd.OnBeforeCommandStop = [&](TCaBaseCommand*) { events.push_back(QStringLiteral("before stop")); };
    cmd.OnAfterCommandStop = [&](TCaBaseCommand*) { events.push_back(QStringLiteral("after stop")); };
    EXPECT_EQ(cmd.GetCommandState(), cmsNone);
    EXPECT_TRUE(cmd.Start());
    EXPECT_EQ(cmd.GetCommandState(), cmsPrepare);
    cmd.OnValidatePoint = [](TCaBaseCommand*, const QPointF& p) { return p.x() >= 0; };
    cmd.AddMousePoint(QPointF(-1, 0));
    EXPECT_EQ(cmd.GetCommandState(), cmsPrepare) << "a refused point changes nothing";
    cmd.AddMousePoint(QPointF(1, 2));
    EXPECT_EQ(cmd.GetCommandState(), cmsDoing);
    EXPECT_EQ(cmd.GetPoints(), QList<QPointF>({QPointF(1, 2)}));
    EXPECT_TRUE(cmd.Execute());
    cmd.Stop();
    EXPECT_EQ(cmd.GetCommandState(), cmsFinish);
    EXPECT_TRUE(cmd.GetPoints().isEmpty());
    cmd.AddMousePoint(QPointF(3, 4));
    cmd.Reset();
    EXPECT_EQ(cmd.GetCommandState(), cmsNone);
    EXPECT_TRUE(cmd.GetPoints().isEmpty());
    EXPECT_EQ(events, std::vector<QString>({"before start", "after start", "before stop", "after stop"}));
}

TEST(CommandTest, TheFactoryMakesRegisteredCommandsAndTheListKeepsOneOfEach)
{
    TCaCommandFactory& factory = TCaCommandFactory::GetInstance();
    EXPECT_GE(factory.RegisterCommand<TTestCommand>(), 0);
    ASSERT_NE(factory.CreateCommandByName(QStringLiteral("TTestCommand")), nullptr);
    EXPECT_EQ(factory.CreateCommandByName(QStringLiteral("TNoCommand")), nullptr);

    TCaCommandList& list = TCaCommandList::GetInstance();
    list.Clear();
    TCaBaseCommand* first = list.GetCommand(QStringLiteral("TTestCommand"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.GetCommand(QStringLiteral("TTestCommand")), first);
    EXPECT_EQ(list.GetCommand(QStringLiteral("TNoCommand")), nullptr);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    factory.UnregisterCommand<TTestCommand>();
    EXPECT_EQ(factory.CreateCommandByName(QStringLiteral("TTestCommand")), nullptr);
}

std::unique_ptr<TCaBaseUndoCommand> Undoable(TObject* AComp = nullptr)
{
    auto cmd = std::make_unique<TCaAddShapeUndoCommand>();
    if (AComp)
        cmd->AddBeforeDataObject(AComp);
    else
        cmd->SetCanUndo(true);
    return cmd;
}

TEST(UndoHistoryTest, KeepsSixStepsAndACommandThatCannotUndoEmptiesIt)
{
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    history.Clear();
    TObject comp;
    EXPECT_TRUE(Undoable(&comp)->CanUndo()) << "a recorded component makes it undoable";
    EXPECT_FALSE(std::make_unique<TCaAddShapeUndoCommand>()->CanUndo());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(history.AddCommand(Undoable()), std::min(i, 5));
    EXPECT_EQ(history.Count(), TCaUndoCommandList::MaxUndoSteps);
    EXPECT_EQ(history.AddCommand(std::make_unique<TCaBaseUndoCommand>()), -1);
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.GetCursor(), -1);

    history.PushBufferCommand(Undoable());
    history.PushBufferCommand(Undoable());
    ASSERT_NE(history.GetCurBufferCommand(), nullptr);
    history.PopBufferCommand(false);
    history.PopBufferCommand(true);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.GetCurBufferCommand(), nullptr);
    history.PushBufferCommand(Undoable());
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.GetCurBufferCommand(), nullptr);
}

TEST(UndoHistoryTest, AComponentFreedElsewhereIsForgottenByEveryStep)
{
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    history.Clear();
    TObject gone, kept;
    auto both = std::make_unique<TCaAddShapeUndoCommand>();
    both->AddBeforeDataObject(&gone);
    both->AddBeforeDataObject(&kept);
    auto* raw = both.get();
    ASSERT_EQ(history.AddCommand(std::move(both)), 0);
    history.PushBufferCommand(Undoable(&gone));
    history.ForgetDataObject(&gone);
    EXPECT_EQ(raw->GetBeforeDataObjects(), std::vector<TObject*>{&kept});
    EXPECT_TRUE(dynamic_cast<TCaAddShapeUndoCommand*>(history.GetCurBufferCommand())->GetBeforeDataObjects().empty());
    history.Clear();
}

TEST(ImageMediatorTest, ANewCommandStopsThePreviousOneAndResetsTheOperation)
{
    RegisterProjectClasses();
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    mediator.Clear();
    TCaClipProject prj;
    mediator.SetDataObj(&prj);
    EXPECT_EQ(mediator.GetDataObj(), &prj);
    EXPECT_EQ(mediator.GetCurBluePrint(), nullptr) << "no pages";
    TTestCommand first, second;
    mediator.SetCommand(&first);
    mediator.StartCommand();
    EXPECT_EQ(first.GetCommandState(), cmsPrepare);
    mediator.SetOpFunc(7);
    second.Startable = false;
    mediator.SetCommand(&second);
    EXPECT_EQ(first.GetCommandState(), cmsFinish);
    EXPECT_EQ(mediator.GetOpFunc(), 0);
    mediator.StartCommand();
    EXPECT_EQ(second.GetCommandState(), cmsNone) << "a command that cannot start stays";
    mediator.Clear();
    EXPECT_EQ(mediator.GetDataObj(), nullptr);
    EXPECT_EQ(mediator.GetCommand(), nullptr);
    EXPECT_EQ(prj.ClassName(), QStringLiteral("TCaClipProject"));
}

} // namespace
