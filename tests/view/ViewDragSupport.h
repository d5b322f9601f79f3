#pragma once
// A left-button drag on a widget as the user makes it, and an undo entry that can be undone
// (so that a test sees whether a later entry emptied the history).
#include "Drawing/controller/unCaUndoCommand.h"
#include <QApplication>
#include <QTest>

namespace viewtest {

class TUndoableEntry : public TCaBaseUndoCommand {
public:
    bool CanUndo() const override { return true; }
};

inline void DragOn(QWidget* AWidget, QPoint AFrom, QPoint ATo)
{
    QTest::mousePress(AWidget, Qt::LeftButton, Qt::NoModifier, AFrom);
    QTest::mouseMove(AWidget, (AFrom + ATo) / 2);
    QTest::mouseMove(AWidget, ATo);
    QTest::mouseRelease(AWidget, Qt::LeftButton, Qt::NoModifier, ATo);
    QApplication::processEvents();
}

} // namespace viewtest
