// The undo history as the model uses it.
#include "Drawing/controller/unCaUndoCommand.h"
#include <gtest/gtest.h>

namespace {

// Gives a command for the history. With an object, CanUndo depends on whether that object could be
// recorded; without one, the flag is set directly, so no component is needed.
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
    EXPECT_FALSE(Undoable(&comp)->CanUndo()) << "only a component can be recorded";
    EXPECT_FALSE(std::make_unique<TCaAddShapeUndoCommand>()->CanUndo());
    // The results run 0, 1, 2, 3, 4, 5, 5, 5: from the seventh command on, the oldest step makes
    // room.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(history.AddCommand(Undoable()), std::min(i, 5));
    EXPECT_EQ(history.Count(), TCaUndoCommandList::MaxUndoSteps);
    EXPECT_EQ(history.AddCommand(std::make_unique<TCaBaseUndoCommand>()), -1);
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.GetCursor(), -1);

    history.PushBufferCommand(Undoable());
    history.PushBufferCommand(Undoable());
    ASSERT_NE(history.GetCurBufferCommand(), nullptr);
    // Popping with false discards the buffered command and popping with true moves it into the
    // history, so two pushes leave one step.
    history.PopBufferCommand(false);
    history.PopBufferCommand(true);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.GetCurBufferCommand(), nullptr);
    // A command still in the buffer must go with Clear too.
    history.PushBufferCommand(Undoable());
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.GetCurBufferCommand(), nullptr);
}

} // namespace
