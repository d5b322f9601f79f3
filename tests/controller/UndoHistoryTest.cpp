// The undo history's steps, its six-step limit and buffer, the registry of undo command
// classes and the loop records of the commands.
#include "ControllerTestSupport.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace controllertest;

// A command that answers as the test says and writes what happens to it into a shared log,
// so that freeing is checked by the command's number, never by its address.
class TScriptedUndoCommand : public TCaBaseUndoCommand {
    // Commands made through a factory report their class through this macro's metadata. The
    // scripted class is not put in any registry here, so tests build it directly.
    CA_CLASS(TScriptedUndoCommand, TCaBaseUndoCommand)
public:
    // Leaves Log null, so nothing is written, not even on destruction. The snapshot count test
    // relies on this form.
    TScriptedUndoCommand() = default;
    TScriptedUndoCommand(int AId, QStringList* ALog) : Id(AId), Log(ALog) {}
    // The log must outlive the command, because destruction still writes to it. A command owned by
    // the history therefore has to be freed before the fixture's Log goes away.
    ~TScriptedUndoCommand() override { Write(QStringLiteral("freed")); }

    // The flag is read on each call, so a test can turn a command already in the history into one
    // that refuses, through the raw pointer it kept.
    bool CanUndo() const override { return Undoable; }
    bool CanRedo() const override { return Redoable; }
    void DoBeforeUndo() override { Write(QStringLiteral("before undo")); }
    bool Undo(QString& ErrMsg) override { return Step(QStringLiteral("undo"), UndoResult, ErrMsg); }
    void DoAfterUndo() override { After(QStringLiteral("after undo"), AfterUndo); }
    void DoBeforeRedo() override { Write(QStringLiteral("before redo")); }
    bool Redo(QString& ErrMsg) override { return Step(QStringLiteral("redo"), RedoResult, ErrMsg); }
    void DoAfterRedo() override { After(QStringLiteral("after redo"), AfterRedo); }
    // Snapshots of the test's own, for the count.
    void AddSnapshots(int ABefore, int AAfter)
    {
        // Empty TObject instances are enough, since the count depends on how many entries each
        // list holds and not on what they are.
        for (int i = 0; i < ABefore; ++i)
            FBeforeDataObjList.push_back(std::make_unique<TObject>());
        for (int i = 0; i < AAfter; ++i)
            FAfterDataObjList.push_back(std::make_unique<TObject>());
    }

    int Id = 0;
    QStringList* Log = nullptr;
    bool Undoable = true;
    bool Redoable = true;
    bool UndoResult = true;
    bool RedoResult = true;
    QString Message;
    // Runs inside Undo or Redo, after the log entry and before the result is returned, so the
    // history is still in the middle of its step.
    std::function<void()> DuringStep;
    // Runs from DoAfterUndo, once the undo itself has returned. Unlike DuringStep, code here may
    // move the history again.
    std::function<void()> AfterUndo;
    std::function<void()> AfterRedo;

private:
    // Shared body of Undo and Redo. ErrMsg is written only when the step fails and a Message is
    // set; otherwise the caller's text stays as it was, which lets tests detect an unwanted write.
    bool Step(const QString& AWhat, bool AResult, QString& ErrMsg)
    {
        Write(AWhat);
        if (DuringStep)
            DuringStep();
        if (!AResult && !Message.isEmpty())
            ErrMsg = Message;
        return AResult;
    }
    // The entry is logged before the hook runs, so entries of a step nested in the hook follow the
    // outer "after" entry.
    void After(const QString& AWhat, const std::function<void()>& AHook)
    {
        Write(AWhat);
        if (AHook)
            AHook();
    }
    // Entries have the form "undo 2" or "freed 2": what happened, then the command's number. Tests
    // compare these strings literally, so the format must not change on its own.
    void Write(const QString& AWhat)
    {
        if (Log)
            *Log << QStringLiteral("%1 %2").arg(AWhat).arg(Id);
    }
};

// The history is one instance shared by all tests, so it is cleared before and after each one. The
// clearing in TearDown is needed for a second reason: the remaining commands point at this
// fixture's Log and write to it when freed, so they must go while Log still exists.
class UndoStepTest : public ::testing::Test {
protected:
    void SetUp() override { History().Clear(); }
    void TearDown() override { History().Clear(); }
    static TCaUndoCommandList& History() { return TCaUndoCommandList::GetInstance(); }

    std::unique_ptr<TScriptedUndoCommand> Make(int AId)
    {
        return std::make_unique<TScriptedUndoCommand>(AId, &Log);
    }
    // The raw pointer is taken before ownership moves into the history. It stays usable until the
    // history frees that command, for instance as the oldest step, as part of a redo tail or after
    // a failed step.
    TScriptedUndoCommand* Add(int AId)
    {
        auto command = Make(AId);
        TScriptedUndoCommand* raw = command.get();
        EXPECT_GE(History().AddCommand(std::move(command)), 0);
        return raw;
    }
    // The numbers of the commands in the history, oldest first.
    static std::vector<int> Ids()
    {
        std::vector<int> ids;
        // The cast result is used unchecked, so every command in the history must be a
        // TScriptedUndoCommand when this is called.
        for (int i = 0; i < History().Count(); ++i)
            ids.push_back(dynamic_cast<TScriptedUndoCommand*>(History().GetCommandByIndex(i))->Id);
        return ids;
    }
    // Gives -1 when the buffer has no current command, so test commands must not use -1 as their
    // number.
    static int BufferId()
    {
        auto* command = dynamic_cast<TScriptedUndoCommand*>(History().GetCurBufferCommand());
        return command ? command->Id : -1;
    }
    // QStringList::contains compares whole entries, so asking for 1 does not match "freed 10".
    bool Freed(int AId) const { return Log.contains(QStringLiteral("freed %1").arg(AId)); }

    QStringList Log;
};

// Commands 0 to 6 are added. The seventh pushes out command 0, leaving 1 to 6 at indexes 0 to 5
// with the cursor on the last. Six undos then move the cursor from 5 to -1 without removing
// anything.
TEST_F(UndoStepTest, SevenStepsKeepTheNewestSixAndSixUndoesTakeThemAllBack)
{
    for (int i = 0; i < 7; ++i)
        Add(i);
    EXPECT_EQ(History().Count(), 6);
    EXPECT_EQ(History().GetCursor(), 5);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(Freed(0)) << "the oldest is pushed out";
    QString msg;
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(History().Undo(msg)) << "undo " << i;
    EXPECT_EQ(History().GetCursor(), -1);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_TRUE(History().CanRedo());
    EXPECT_FALSE(History().Undo(msg)) << "a seventh undo";
    EXPECT_EQ(History().Count(), 6) << "everything undone stays as the redo tail";
    // The prefix "undo " leaves out "before undo" and "after undo" entries, so the six matches are
    // the real undo calls and the refused seventh added none.
    EXPECT_EQ(std::count_if(Log.begin(), Log.end(), [](const QString& s) { return s.startsWith(QStringLiteral("undo ")); }), 6);
}

TEST_F(UndoStepTest, ANewStepFreesTheRedoTailAndABarrierEmptiesTheHistoryButNotTheBuffer)
{
    for (int i = 0; i < 3; ++i)
        Add(i);
    QString msg;
    // Two undos move the cursor from 2 to 0, which turns commands 1 and 2 into the redo tail.
    // Adding command 3 frees that tail and puts the new step at index 1.
    ASSERT_TRUE(History().Undo(msg));
    ASSERT_TRUE(History().Undo(msg));
    ASSERT_EQ(History().GetCursor(), 0);
    Add(3);
    EXPECT_TRUE(Freed(1) && Freed(2));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 3}));
    EXPECT_EQ(History().Count(), 2);
    EXPECT_EQ(History().GetCursor(), 1);

    Add(4);
    Add(5);
    ASSERT_EQ(History().Count(), 4);
    // The buffer is kept apart from the steps, so this push returns index 0 although the history
    // already holds four commands.
    ASSERT_EQ(History().PushBufferCommand(Make(10)), 0);
    auto barrier = Make(9);
    // A command that cannot be undone acts as a barrier when added: steps before it could no
    // longer be taken back in order, so the whole history is dropped and -1 is returned.
    barrier->Undoable = false;
    EXPECT_EQ(History().AddCommand(std::move(barrier)), -1);
    EXPECT_TRUE(Freed(9)) << "the barrier itself is freed";
    EXPECT_EQ(History().Count(), 0);
    EXPECT_EQ(History().GetCursor(), -1);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(History().CanRedo());
    EXPECT_EQ(BufferId(), 10) << "the command under construction stays";

    EXPECT_EQ(History().AddCommand(nullptr), -1);
    // An unknown name yields a null command from the factory, so this takes the same path as the
    // explicit null above.
    EXPECT_EQ(History().AddCommand(TCaUndoCommandFactory::GetInstance().CreateCommandByName(QStringLiteral("nothing"))), -1);
    EXPECT_EQ(History().Count(), 0);
}

// Separates two outcomes that both return false. A step that runs and fails loses its command,
// while a command that refuses through CanUndo keeps its place and the cursor stays.
TEST_F(UndoStepTest, AFailedUndoCostsItsCommandItsPlaceAfterItsHookRan)
{
    Add(0);
    Add(1);
    TScriptedUndoCommand* third = Add(2);
    third->UndoResult = false;
    third->Message = QStringLiteral("增加的点已经不存在，不能撤消！");
    QString msg;
    // The cursor moves from 2 to 1 and command 2 is removed. It is freed here, so the third
    // pointer must not be used below.
    EXPECT_FALSE(History().Undo(msg));
    EXPECT_EQ(msg, QStringLiteral("增加的点已经不存在，不能撤消！"));
    EXPECT_EQ(History().Count(), 2);
    EXPECT_EQ(History().GetCursor(), 1);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1}));
    // The order matters: the after hook still runs on a failed undo, and the command is freed only
    // once its hook has finished.
    EXPECT_EQ(Log, (QStringList{"before undo 2", "undo 2", "after undo 2", "freed 2"}));

    Log.clear();
    // A marker text, to show that neither the empty redo nor the refused undo below writes to the
    // message.
    msg = QStringLiteral("kept");
    EXPECT_FALSE(History().Redo(msg)) << "no redo tail";
    EXPECT_EQ(History().GetCursor(), 1);
    EXPECT_EQ(History().Count(), 2);
    EXPECT_TRUE(Log.isEmpty());

    auto* second = dynamic_cast<TScriptedUndoCommand*>(History().GetCommandByIndex(1));
    second->Undoable = false;
    EXPECT_FALSE(History().Undo(msg)) << "the command refuses";
    EXPECT_EQ(msg, QStringLiteral("kept"));
    EXPECT_EQ(History().GetCursor(), 1);
    EXPECT_EQ(History().Count(), 2);
    EXPECT_TRUE(Log.isEmpty()) << "a refusal runs no hook";
}

TEST_F(UndoStepTest, RedoStepsForwardAndAFailedRedoDropsItsCommand)
{
    Add(0);
    TScriptedUndoCommand* second = Add(1);
    Add(2);
    QString msg;
    // Brings the cursor to -1 with all three commands as the redo tail, so the next redo starts
    // with command 0.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(History().Undo(msg));
    Log.clear();
    EXPECT_TRUE(History().Redo(msg));
    EXPECT_EQ(History().GetCursor(), 0);
    EXPECT_EQ(Log, (QStringList{"before redo 0", "redo 0", "after redo 0"}));

    // With the cursor at 0, the next redo asks command 1. Its refusal stops the step before any
    // hook, and command 2 behind it is not tried instead.
    second->Redoable = false;
    Log.clear();
    EXPECT_FALSE(History().Redo(msg));
    EXPECT_EQ(History().GetCursor(), 0) << "a refused redo leaves the cursor";
    EXPECT_TRUE(Log.isEmpty());

    second->Redoable = true;
    // Now the redo is allowed but fails, which drops command 1. The cursor stays at 0 because no
    // step was gained, and command 2 slides from index 2 to index 1.
    second->RedoResult = false;
    EXPECT_FALSE(History().Redo(msg));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2}));
    EXPECT_EQ(History().GetCursor(), 0);
    // The log was last cleared before the refused redo, which wrote nothing, so it holds just the
    // failed step. The second pointer is no longer valid after the "freed 1" entry.
    EXPECT_EQ(Log, (QStringList{"before redo 1", "redo 1", "after redo 1", "freed 1"}));
    // Command 2 is now directly after the cursor, so the redo tail remains usable after a failure
    // in front of it.
    EXPECT_TRUE(History().Redo(msg));
    EXPECT_EQ(History().GetCursor(), 1);
    EXPECT_FALSE(History().CanRedo());
}

// The stepping guard covers the command's own Undo or Redo but not the after hook. The hooks
// capture locals of this test by reference; that holds because freeing the commands in TearDown
// writes to the log and calls no hook.
TEST_F(UndoStepTest, AHookMayStepTheHistoryAgainButPendingEventsDuringAStepMayNot)
{
    Add(0);
    TScriptedUndoCommand* second = Add(1);
    QString msg;
    // The cursor has already moved from 1 to 0 when this hook runs, so the nested undo takes
    // command 0 and one outer call ends at -1.
    second->AfterUndo = [&] { EXPECT_TRUE(History().Undo(msg)) << "the hook takes the first step back too"; };
    EXPECT_TRUE(History().Undo(msg));
    EXPECT_EQ(History().GetCursor(), -1);
    auto* first = dynamic_cast<TScriptedUndoCommand*>(History().GetCommandByIndex(0));
    // The mirror case: the outer redo moves the cursor from -1 to 0, and the nested one from 0 to
    // 1.
    first->AfterRedo = [&] { EXPECT_TRUE(History().Redo(msg)); };
    EXPECT_TRUE(History().Redo(msg));
    EXPECT_EQ(History().GetCursor(), 1);

    // What pending events would ask while a command undoes or redoes.
    bool innerUndo = true, innerRedo = true;
    // The starting values differ from the expected ones, so the checks below fail if the lambda
    // does not run. The cursor does not take the value -2 in this test.
    int cursorInside = -2;
    // Without this reset, the outer undo would also take command 0 back and the cursor would end
    // at -1 instead of 0.
    second->AfterUndo = nullptr;
    second->DuringStep = [&] {
        EXPECT_TRUE(History().GetStepping());
        QString inner;
        innerUndo = History().Undo(inner);
        innerRedo = History().Redo(inner);
        cursorInside = History().GetCursor();
    };
    EXPECT_TRUE(History().Undo(msg));
    EXPECT_FALSE(innerUndo);
    EXPECT_FALSE(innerRedo);
    // The cursor still stands at 1 inside the step, since it moves only after the command's Undo
    // has returned.
    EXPECT_EQ(cursorInside, 1) << "the refused steps changed nothing";
    EXPECT_EQ(History().GetCursor(), 0);
    EXPECT_FALSE(History().GetStepping());
    // Set back to true so that the false below must come from the redo pass. DuringStep is shared
    // by both directions and runs again there.
    innerRedo = true;
    EXPECT_TRUE(History().Redo(msg));
    EXPECT_FALSE(innerRedo);
    EXPECT_EQ(History().GetCursor(), 1);
    EXPECT_EQ(History().Count(), 2);
}

TEST_F(UndoStepTest, TheBufferHandsOutItsFirstCommandAndCommitsItIntoTheHistory)
{
    // A null push is refused with -1, and popping an empty buffer does nothing with either flag.
    EXPECT_EQ(History().PushBufferCommand(nullptr), -1);
    History().PopBufferCommand(false);
    History().PopBufferCommand(true);
    EXPECT_EQ(History().Count(), 0);
    EXPECT_EQ(History().BufferCount(), 0);

    EXPECT_EQ(History().PushBufferCommand(Make(1)), 0);
    // The result is the command's index in the buffer. The current buffer command is the one
    // pushed first, so command 1 stays in front.
    EXPECT_EQ(History().PushBufferCommand(Make(2)), 1);
    EXPECT_EQ(BufferId(), 1);
    // With true the front command moves into the history as a step; with false, as below, it is
    // freed. Either way the next one becomes current.
    History().PopBufferCommand(true);
    EXPECT_EQ(Ids(), std::vector<int>{1});
    EXPECT_EQ(BufferId(), 2);
    History().PopBufferCommand(false);
    EXPECT_TRUE(Freed(2));
    EXPECT_EQ(BufferId(), -1);

    // Committing goes by the same rule as AddCommand: a command that cannot be undone is freed and
    // takes the existing history with it, here command 1.
    auto cannot = Make(3);
    cannot->Undoable = false;
    History().PushBufferCommand(std::move(cannot));
    History().CommitCurBufferCommand();
    EXPECT_TRUE(Freed(3));
    EXPECT_EQ(History().Count(), 0) << "a drag whose data do not match empties the history";

    History().PushBufferCommand(Make(4));
    Add(5);
    // Clear empties both the steps and the buffer, whereas DeleteAllCommands leaves the buffer
    // alone.
    History().Clear();
    EXPECT_TRUE(Freed(4) && Freed(5));
    EXPECT_EQ(History().BufferCount(), 0);
    EXPECT_EQ(History().GetCursor(), -1);
}

TEST_F(UndoStepTest, DroppingTheCurrentCommandStepsTheCursorBack)
{
    // On an empty history this does nothing, and the cursor stays at -1.
    History().DeleteCurCommmand();
    EXPECT_EQ(History().GetCursor(), -1);
    for (int i = 0; i < 3; ++i)
        Add(i);
    QString msg;
    // Moves the cursor from 2 to 1, so the command dropped next lies in the middle. Command 2
    // survives as the redo tail, and the cursor steps back to 0.
    ASSERT_TRUE(History().Undo(msg));
    History().DeleteCurCommmand();
    EXPECT_TRUE(Freed(1));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2}));
    EXPECT_EQ(History().GetCursor(), 0);
    // Frees what lies after the cursor, here command 2, and keeps the current command.
    History().DeleteRedoCommands();
    EXPECT_EQ(Ids(), std::vector<int>{0});
    History().PushBufferCommand(Make(7));
    History().DeleteAllCommands();
    EXPECT_EQ(History().Count(), 0);
    EXPECT_EQ(BufferId(), 7);
}

TEST_F(UndoStepTest, TheCountIsOfTheBeforeSnapshotsElseOfTheAfterSnapshots)
{
    // The two lists are not added together: 2 before and 5 after give 2. The after list counts
    // only if the before list is empty, so 0 and 5 give 5.
    const struct {
        int Before, After, Count;
    } cases[] = {{2, 5, 2}, {0, 5, 5}, {0, 0, 0}, {3, 0, 3}};
    for (const auto& c : cases) {
        TScriptedUndoCommand command;
        command.AddSnapshots(c.Before, c.After);
        EXPECT_EQ(command.GetCount(), c.Count) << c.Before << " before, " << c.After << " after";
    }
}

// The undo command classes and their bases, as the registry must hold them.
const char* const RealUndoCommands[][2] = {
    {"TCaAddPointUndoCommand", "TCaLoopChageUndoCommand"},
    {"TCaAddShapeUndoCommand", "TCaLoopChageUndoCommand"},
    {"TCaDeleteComponentUndoCommand", "TCaBaseUndoCommand"},
    {"TCaDeleteLineAndCompPointUndoCommand", "TCaBaseUndoCommand"},
    {"TCaDeletePointUndoCommand", "TCaBaseUndoCommand"},
    {"TCaMovePointUndoCommand", "TCaLoopChageUndoCommand"},
    {"TCaMoveShapeUndoCommand", "TCaBaseUndoCommand"},
};
// Classes that derive directly from TCaBaseUndoCommand and refuse both undo and redo, so adding
// one empties the history. A newly registered class must be entered in this table or the one
// above, or the registry comparison fails.
const char* const BarrierUndoCommands[] = {
    "TCaAddComponentSetUndoCommand", "TCaAddMorePointUndoCommand", "TCaAddPageUndoCommand",
    "TCaArcPointUndoCommand", "TCaAreaDisposeShadowUndoCommand", "TCaBatchCopyUndoCommand",
    "TCaBatchRenameUndoCommand", "TCaBatchRotateUndoCommand", "TCaBreakShapeUndoCommand",
    "TCaBrintToFrontUndoCommand", "TCaCollapseComponentSetUndoCommand", "TCaContinueDrawUndoCommand",
    "TCaCopyPasteBluePrintUndoCommand", "TCaCopyPasteComponentSetUndoCommand", "TCaCopyShapeUndoCommand",
    "TCaCreateNoteUndoCommand", "TCaCropImageUndoCommand", "TCaDeleteBluePrintUndoCommand",
    "TCaDeleteComponentSetUndoCommand", "TCaDeleteLabelUndoCommand", "TCaDeleteShapeUndoCommand",
    "TCaEditLabelUndoCommand", "TCaEditNoteUndoCommand", "TCaExpandComponentSetUndoCommand",
    "TCaFlipCopyUndoCommand", "TCaFlipHorzUndoCommand", "TCaFlipVertUndoCommand",
    "TCaHideLabelUndoCommand", "TCaHideShapeUndoCommand", "TCaInsertPointUndoCommand",
    "TCaInvertImageUndoCommand", "TCaLevelImageUndoCommand", "TCaLoadBluePrintUndoCommand",
    "TCaLockShapeUndoCommand", "TCaManualDisposeShadowUndoCommand", "TCaMergeShapeUndoCommand",
    "TCaNumberDisposeShadowUndoCommand", "TCaPasteShapeUndoCommand", "TCaRenamePageUndoCommand",
    "TCaResetPositionUndoCommand", "TCaRotate180UndoCommand", "TCaRotateLeftUndoCommand",
    "TCaRotateRightUndoCommand", "TCaRotateSelectedShapeByPointUndoCommand",
    "TCaRotateSelectedShapeFlipHorzUndoCommand", "TCaRotateSelectedShapeFlipVertUndoCommand",
    "TCaRotateSelectedShapeLeftUndoCommand", "TCaRotateSelectedShapeRightUndoCommand",
    "TCaRotateShapeByThreePointsUndoCommand", "TCaSendToBackUndoCommand", "TCaShowAllUndoCommand",
    "TCaShowComponentUndoCommand", "TCaShowLabelUndoCommand", "TCaSubtractAreaUndoCommand",
};

class UndoCommandFactoryTest : public ControllerFixture {};

TEST_F(UndoCommandFactoryTest, HoldsExactlyTheUndoCommandClassesInKeyOrderOnTheirBases)
{
    QStringList expected;
    for (const auto& real : RealUndoCommands)
        expected << QString::fromLatin1(real[0]);
    for (const char* barrier : BarrierUndoCommands)
        expected << QString::fromLatin1(barrier);
    // 7 real classes and 54 barriers. This catches a slip in the tables before they are compared
    // with the registry.
    ASSERT_EQ(expected.size(), 61);
    // The registry orders classes by their upper-cased names, so the expected list has to be
    // sorted by the same key and not by plain comparison.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return UpperCaseAscii(a) < UpperCaseAscii(b); });

    TCaUndoCommandFactory& factory = TCaUndoCommandFactory::GetInstance();
    QStringList registered;
    for (int i = 0; i < factory.Count(); ++i)
        registered << factory.GetClassByIndex(i)->ClassName();
    // Comparing whole lists catches a missing class, an extra one and one out of place alike.
    EXPECT_EQ(registered, expected);
    EXPECT_EQ(factory.GetClassByIndex(-1), nullptr);
    // With 61 classes the last valid index is 60, so 61 and -1 are the nearest indexes outside the
    // range and both give null.
    EXPECT_EQ(factory.GetClassByIndex(61), nullptr);
    EXPECT_EQ(factory.IndexOf(QStringLiteral("TCaBaseUndoCommand")), -1) << "the bases are not registered";
    EXPECT_EQ(factory.IndexOf(QStringLiteral("TCaLoopChageUndoCommand")), -1);

    for (const auto& real : RealUndoCommands) {
        TCaUndoCommandClass cls = factory.GetCommandClassByName(QString::fromLatin1(real[0]));
        ASSERT_NE(cls, nullptr) << real[0];
        EXPECT_EQ(cls->ClassParent()->ClassName(), QString::fromLatin1(real[1])) << real[0];
    }
    for (const char* barrier : BarrierUndoCommands)
        EXPECT_EQ(factory.GetCommandClassByName(QString::fromLatin1(barrier))->ClassParent(),
                  TCaBaseUndoCommand::StaticClass())
            << barrier;
}

TEST_F(UndoCommandFactoryTest, ASecondRegistrationIsRefusedAndNamesAreFoundInAnyCase)
{
    TCaUndoCommandFactory& factory = TCaUndoCommandFactory::GetInstance();
    const TCaUndoCommandClass cls = factory.GetCommandClassByName(QStringLiteral("TCaAddPointUndoCommand"));
    ASSERT_NE(cls, nullptr);
    // The refusal leaves the shared registry as it was, which matters because other tests count
    // its classes.
    EXPECT_EQ(factory.RegisterCommand(cls), -1);
    EXPECT_EQ(factory.Count(), 61);
    EXPECT_EQ(factory.GetCommandClassByName(QStringLiteral("tcaaddpointundocommand")), cls);
    EXPECT_EQ(factory.IndexOf(QStringLiteral("TCAADDPOINTUNDOCOMMAND")), factory.IndexOf(cls->ClassName()));
    std::unique_ptr<TCaBaseUndoCommand> made = factory.CreateCommandByName(QStringLiteral("tcaaddpointundocommand"));
    ASSERT_NE(made, nullptr);
    // The new command reports its class name as declared, not in the spelling used for the lookup.
    EXPECT_EQ(made->ClassName(), QStringLiteral("TCaAddPointUndoCommand"));
    EXPECT_EQ(factory.CreateCommandByName(QStringLiteral("TCaNoSuchUndoCommand")), nullptr);
    EXPECT_EQ(factory.IndexOf(QStringLiteral("TCaNoSuchUndoCommand")), -1);

    // A registry of its own: the sorted place of each class, and the removal.
    TCaUndoCommandFactory own;
    EXPECT_EQ(own.IndexOf(QStringLiteral("TCaShowAllUndoCommand")), -1) << "an empty registry";
    // Registered out of order on purpose: sorted insertion gives TCaAddPage at 0, TCaMovePoint at
    // 1 and TCaShowAll at 2. Removing the middle one moves the last from 2 to 1. A separate
    // registry keeps the removal away from the shared one.
    for (const char* name : {"TCaShowAllUndoCommand", "TCaAddPageUndoCommand", "TCaMovePointUndoCommand"})
        (void)own.RegisterCommand(factory.GetCommandClassByName(QString::fromLatin1(name)));
    EXPECT_EQ(own.GetClassByIndex(0)->ClassName(), QStringLiteral("TCaAddPageUndoCommand"));
    EXPECT_EQ(own.GetClassByIndex(1)->ClassName(), QStringLiteral("TCaMovePointUndoCommand"));
    own.UnregisterCommand(factory.GetCommandClassByName(QStringLiteral("TCaMovePointUndoCommand")));
    EXPECT_EQ(own.Count(), 2);
    EXPECT_EQ(own.IndexOf(QStringLiteral("TCaShowAllUndoCommand")), 1);
}

TEST_F(UndoCommandFactoryTest, EveryBarrierRefusesEveryStepAndEmptiesTheHistory)
{
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    for (const char* barrier : BarrierUndoCommands) {
        std::unique_ptr<TCaBaseUndoCommand> command =
            TCaUndoCommandFactory::GetInstance().CreateCommandByName(QString::fromLatin1(barrier));
        ASSERT_NE(command, nullptr) << barrier;
        // A marker text: a barrier's Undo and Redo return false without writing a message.
        QString msg = QStringLiteral("untouched");
        EXPECT_FALSE(command->CanUndo()) << barrier;
        EXPECT_FALSE(command->CanRedo()) << barrier;
        EXPECT_FALSE(command->Undo(msg)) << barrier;
        EXPECT_FALSE(command->Redo(msg)) << barrier;
        EXPECT_EQ(msg, QStringLiteral("untouched"));
        EXPECT_EQ(command->GetCount(), 0);

        // An undoable step goes in first so that there is something to empty. Index 0 also demands
        // that the history was empty at the start of the round, which the previous barrier has
        // ensured.
        auto step = std::make_unique<TCaAddShapeUndoCommand>();
        step->SetCanUndo(true);
        ASSERT_EQ(history.AddCommand(std::move(step)), 0);
        EXPECT_EQ(history.AddCommand(std::move(command)), -1) << barrier;
        EXPECT_EQ(history.Count(), 0) << barrier;
    }
}

TEST_F(UndoCommandFactoryTest, ALoopRestoreSkipsAComponentDeletedMeanwhile)
{
    AddPage();
    TCaComponentSet* set = AddSet();
    std::vector<TCaComponent*> comps{Place(set), Place(set), Place(set)};
    const QStringList before{"1\\10", "1\\11", "1\\12"};
    const QStringList after{"1\\20", "1\\21", "1\\22"};
    TCaLoopChageUndoCommand command;
    // Each record takes the loop path the component has at the moment of the call, so the path is
    // set before recording, first the old value and then the new one.
    for (size_t i = 0; i < comps.size(); ++i) {
        comps[i]->SetLoopIDPath(before[int(i)]);
        command.AddBeforeCompLoopList(comps[i]);
        comps[i]->SetLoopIDPath(after[int(i)]);
        command.AddAfterCompLoopList(comps[i]);
    }
    // A null component is ignored, so the list stays at three records.
    command.AddBeforeCompLoopList(nullptr);
    ASSERT_EQ(command.GetBeforeCompLoopList().size(), 3u);
    EXPECT_EQ(command.GetBeforeCompLoopList()[0].CompId, comps[0]->GetIDPath()) << "the ID path, not the bare ID";
    // Both ID paths are copied before the removal, because comps[0] is not to be touched
    // afterwards.
    const QString keptPath = comps[1]->GetIDPath();
    const QString gonePath = comps[0]->GetIDPath();

    FPrj->GetCaComponentList()->Remove(comps[0]);
    ASSERT_EQ(command.GetItemByIDPath(gonePath), nullptr);
    // The record of the removed component finds no target and is skipped, and the restore goes on:
    // the second goes back from 1\21 to 1\11 and the third from 1\22 to 1\12.
    command.RestoreBeforeCompLoop();
    auto* kept = dynamic_cast<TCaComponent*>(command.GetItemByIDPath(keptPath));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetLoopIDPath(), before[1]);
    EXPECT_EQ(comps[2]->GetLoopIDPath(), before[2]);
    command.RestoreAfterCompLoop();
    EXPECT_EQ(kept->GetLoopIDPath(), after[1]);
    EXPECT_EQ(comps[2]->GetLoopIDPath(), after[2]);

    // Lookup goes through the document's current project, so without one even a path that resolved
    // before gives null. The project is put back afterwards for the fixture's teardown.
    SetDocProject(nullptr);
    EXPECT_EQ(command.GetItemByIDPath(keptPath), nullptr) << "no open project";
    SetDocProject(FPrj.get());
}

} // namespace
