// The shadow layouts of "生成影子": the spacing and count dialogs as a user types into them, and
// the view's three actions that start the placement and empty the undo history.
#include "ViewDragSupport.h"
#include "ViewLoopedSupport.h"
#include "Drawing/view/fmSetShadow.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

using namespace viewtest;

namespace {

// Works by key events so that the edits' key filter takes part, which setText would bypass. With
// an empty text only the Backspace is sent, which leaves the edit empty for the missing-input
// cases.
void TypeInto(QLineEdit* AEdit, const QString& AText)
{
    AEdit->setFocus();
    AEdit->selectAll();
    QTest::keyClick(AEdit, Qt::Key_Backspace);
    QTest::keyClicks(AEdit, AText);
}

} // namespace

TEST(ShadowDialogs, SpacingsAreRefusedUntilBothArePositiveNumbers)
{
    TMessages messages;
    // A text that is no number and a number that is not above zero get different messages. "0.0"
    // is refused by its value, and "1..2" can be typed, since the edit takes points, but fails as
    // a number on OK.
    const struct {
        QString Hor, Ver;
        const char* Message; // none: accepted
    } cases[] = {
        {"0", "10", "请输入大于0的数字！"},
        {"", "10", "请输入数字！"},
        {"1.5", "0.0", "请输入大于0的数字！"},
        {"1.5", "1..2", "请输入数字！"},
        {"1.5", "20", nullptr},
    };
    for (const auto& c : cases) {
        TfrmSetShadowInterval dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置影子图形间距"));
        TypeInto(dialog.edtHor, c.Hor);
        TypeInto(dialog.edtVer, c.Ver);
        // Cleared right before the click, so that only the messages caused by OK are compared.
        messages.Texts.clear();
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        const std::string at = (c.Hor + "/" + c.Ver).toStdString();
        if (c.Message) {
            EXPECT_EQ(messages.Texts, QStringList{QString::fromUtf8(c.Message)}) << at;
            // A refused input leaves the dialog open for correction.
            EXPECT_TRUE(dialog.isVisible()) << at;
        } else {
            EXPECT_TRUE(messages.Texts.isEmpty()) << at;
            EXPECT_EQ(dialog.result(), int(QDialog::Accepted)) << at;
            // The literals fit because 1.5 and 20 are the only accepted case; another one would
            // need its expected values in the table.
            EXPECT_FLOAT_EQ(dialog.FHorInterval, 1.5f);
            EXPECT_FLOAT_EQ(dialog.FVerInterval, 20.f);
        }
    }
}

TEST(ShadowDialogs, CountsMustBeWholeNumbersAboveOne)
{
    TMessages messages;
    // A 1 in either field fails even when the other is fine, and an empty field gets the message
    // about whole numbers instead. Two by two is the smallest layout that passes.
    const struct {
        QString Rows, Cols;
        const char* Message;
    } cases[] = {
        {"1", "3", "输入的行列数必须都大于1！"},
        {"3", "1", "输入的行列数必须都大于1！"},
        {"", "3", "请输入一个大于1的整数！"},
        {"3", "", "请输入一个大于1的整数！"},
        {"2", "2", nullptr},
    };
    for (const auto& c : cases) {
        TfrmSetShadowNumber dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置影子图形个数"));
        TypeInto(dialog.edtRowNum, c.Rows);
        TypeInto(dialog.edtColNum, c.Cols);
        messages.Texts.clear();
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        const std::string at = (c.Rows + "x" + c.Cols).toStdString();
        if (c.Message) {
            EXPECT_EQ(messages.Texts, QStringList{QString::fromUtf8(c.Message)}) << at;
            EXPECT_TRUE(dialog.isVisible()) << at;
        } else {
            EXPECT_TRUE(messages.Texts.isEmpty()) << at;
            EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
            EXPECT_EQ(dialog.FRowNum, 2);
            EXPECT_EQ(dialog.FColNum, 2);
        }
    }
    // Cancel closes the dialog without any check of the edits.
    TfrmSetShadowNumber cancelled;
    cancelled.show();
    QTest::mouseClick(cancelled.btnCancel, Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), int(QDialog::Rejected));
}

TEST(ShadowDialogs, TheEditsTakeDigitsAndNoPaste)
{
    TfrmSetShadowInterval spacing;
    TfrmSetShadowNumber counts;
    spacing.show();
    counts.show();
    // Gives the paste keys below something to insert; with an empty clipboard the check would pass
    // without proving anything.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    for (QLineEdit* edit : {spacing.edtHor, spacing.edtVer, counts.edtRowNum, counts.edtColNum}) {
        // The two spacings may have a decimal point, the two counts may not.
        const bool point = edit == spacing.edtHor || edit == spacing.edtVer;
        edit->setFocus();
        // The letter, the minus and the blank are dropped and the rest is kept in order: 12.5 in a
        // spacing edit and 125 in a count edit, which drops the point too.
        QTest::keyClicks(edit, QStringLiteral("1a-2.5 "));
        EXPECT_EQ(edit->text(), point ? QStringLiteral("12.5") : QStringLiteral("125")) << edit->objectName().toStdString();
        const QString before = edit->text();
        // Both usual paste shortcuts are tried, since blocking one would leave the other open.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(edit->text(), before) << "pasting does nothing";
        QTest::keyClick(edit, Qt::Key_Backspace);
        // One character goes, which leaves "12." or "12".
        EXPECT_EQ(edit->text(), before.chopped(1));
        // Copy and undo still work.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), before.chopped(1));
        // The copy has replaced the clipboard's text, so 99 is put back for the next edit's paste
        // check.
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    }
    // A full-width digit is a digit in Unicode, so a filter based on QChar::isDigit alone would
    // let it through.
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("５"));
    EXPECT_FALSE(ShadowEditKeyPasses(&wide, true)) << "a character above code 255";
    // The key is given as Qt::Key_unknown, so the decision can rest only on the code of the
    // event's character.
    for (int code : {3, 24, 26, 8, 13}) {
        QKeyEvent control(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(code)));
        EXPECT_TRUE(ShadowEditKeyPasses(&control, false)) << code;
    }
    // Refused although its code is a control code like those above, so control codes do not pass
    // as a group.
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(22)));
    EXPECT_FALSE(ShadowEditKeyPasses(&ctrlV, true));
}

namespace {

// Every test starts with one point shape as the current shape and a single entry in the undo
// history, so an emptied history can be told from one that was never filled.
class ViewShadowLayoutTest : public LoopedDrawingTest {
protected:
    void SetUp() override
    {
        LoopedDrawingTest::SetUp();
        FMaster = Draw(Place(AddSet(QStringLiteral("灯具"), tdtPoint)), TCaShapePoint::StaticClass(), {{500, 400}});
        // The actions take the page's current shape as the master of the shadows.
        FPage->SetCurBaseShape(FMaster);
        // The two scales differ so that a mix-up of the axes would show in the intervals.
        FPage->SetHorizontalScale(100);
        FPage->SetVerticalScale(50);
        // Drops whatever drawing the master may have recorded, so that the history holds exactly
        // the one entry added next.
        TCaUndoCommandList::GetInstance().Clear();
        TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TUndoableEntry>());
    }
    void TearDown() override
    {
        // The placement refers to the master shape, so it is ended before the base class takes the
        // drawing down. The undo list is a shared instance and would otherwise carry entries into
        // the next test.
        Mediator().StopShadowShape();
        TCaUndoCommandList::GetInstance().Clear();
        LoopedDrawingTest::TearDown();
    }
    static int History() { return TCaUndoCommandList::GetInstance().Count(); }
    TCaDigitizerShape* FMaster = nullptr;
};

} // namespace

TEST_F(ViewShadowLayoutTest, SpacingInMillimetresIsDividedByThePagesScales)
{
    TCaImageMediator& m = Mediator();
    // Registered before the trigger below, because the action does not return until the dialog is
    // closed.
    WhenModal<TfrmSetShadowInterval>([](TfrmSetShadowInterval* ADialog) {
        TypeInto(ADialog->edtHor, QStringLiteral("500"));
        TypeInto(ADialog->edtVer, QStringLiteral("500"));
        ADialog->grab().save(QStringLiteral("shadow_interval.png"));
        QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
    });
    View().Action(QStringLiteral("actShadowAreaDispose"))->trigger();
    EXPECT_EQ(m.GetOpFunc(), opDisposeAreaDistance);
    // Equal inputs give different intervals: 500 / 100 = 5 across and 500 / 50 = 10 down.
    EXPECT_DOUBLE_EQ(m.GetIntervalX(), 5);
    EXPECT_DOUBLE_EQ(m.GetIntervalY(), 10);
    EXPECT_EQ(m.GetMasterShape(), FMaster);
    EXPECT_EQ(History(), 0) << "the barrier emptied the history";
}

TEST_F(ViewShadowLayoutTest, CountsStartPlacementByNumberAndManualPlacementStartsAtOnce)
{
    TCaImageMediator& m = Mediator();
    WhenModal<TfrmSetShadowNumber>([](TfrmSetShadowNumber* ADialog) {
        TypeInto(ADialog->edtRowNum, QStringLiteral("2"));
        TypeInto(ADialog->edtColNum, QStringLiteral("3"));
        ADialog->grab().save(QStringLiteral("shadow_number.png"));
        QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
    });
    View().Action(QStringLiteral("actShadowNumberDispose"))->trigger();
    EXPECT_EQ(m.GetOpFunc(), opDisposeAreaNum);
    EXPECT_EQ(m.GetRowNum(), 2);
    EXPECT_EQ(m.GetColNum(), 3);
    EXPECT_EQ(History(), 0);
    // Ends the placement by number, so that the operation and master checked below come from the
    // manual action.
    m.StopShadowShape();

    // The history is already empty here; without a new entry the last check would hold even if the
    // manual action left the history alone.
    TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TUndoableEntry>());
    // Manual placement opens no dialog, so no steps are registered for it.
    View().Action(QStringLiteral("actShadowManualDispose"))->trigger();
    EXPECT_EQ(m.GetOpFunc(), opShadowShape);
    EXPECT_EQ(m.GetMasterShape(), FMaster);
    EXPECT_EQ(History(), 0);
}

TEST_F(ViewShadowLayoutTest, CancellingADialogStartsNothingButEmptiesTheHistory)
{
    TCaImageMediator& m = Mediator();
    WhenModal<TfrmSetShadowInterval>([](TfrmSetShadowInterval* ADialog) { QTest::mouseClick(ADialog->btnCancel, Qt::LeftButton); });
    View().Action(QStringLiteral("actShadowAreaDispose"))->trigger();
    EXPECT_EQ(m.GetOpFunc(), opNone);
    // The history is emptied whether or not the dialog is accepted, so a user who cancels still
    // loses the undo steps.
    EXPECT_EQ(History(), 0);
    // Refills the history for the second dialog, so that its own clearing is tested too.
    TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TUndoableEntry>());
    WhenModal<TfrmSetShadowNumber>([](TfrmSetShadowNumber* ADialog) { QTest::mouseClick(ADialog->btnCancel, Qt::LeftButton); });
    View().Action(QStringLiteral("actShadowNumberDispose"))->trigger();
    EXPECT_EQ(m.GetOpFunc(), opNone);
    EXPECT_EQ(m.GetMasterShape(), nullptr);
    EXPECT_EQ(History(), 0);
}
