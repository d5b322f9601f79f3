#pragma once
// Typing into a tree grid's cell as a user does: a click on the cell, F2, the old text
// selected and replaced by the new one typed character by character (CJK too).
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace viewtest {

// Leaves the editor open on the typed text; the caller presses Enter (or checks first).
inline void TypeIntoCell(TZephraGrid* AGrid, int ACol, int ARow, const QString& AText)
{
    ASSERT_GT(ARow, 0);
    QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->CellRect(ACol, ARow).center(),
                      QApplication::doubleClickInterval() + 50);
    QApplication::processEvents();
    ASSERT_EQ(AGrid->Row(), ARow);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    TZephraGridInplaceEdit* editor = AGrid->GetInplaceEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(AGrid->EditorMode());
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    for (QChar c : AText)
        QTest::sendKeyEvent(QTest::KeyAction::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // A typed text opens the pick list of a drop-down cell; Esc closes it and keeps the text.
    if (editor->ListVisible())
        QTest::keyClick(editor, Qt::Key_Escape);
}

// Enter stores the text; an editor left open by a refused value is closed with Esc.
inline void TypeAndEnter(TZephraGrid* AGrid, int ACol, int ARow, const QString& AText)
{
    TypeIntoCell(AGrid, ACol, ARow, AText);
    if (::testing::Test::HasFatalFailure())
        return;
    TZephraGridInplaceEdit* editor = AGrid->GetInplaceEditor();
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    if (AGrid->EditorMode())
        QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
}

} // namespace viewtest
