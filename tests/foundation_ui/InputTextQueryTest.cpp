// The one-line text question: the edit's limit, the selected default and both answers.
#include "UiTestSupport.h"
#include "BusiModel/foundation/ui/unInputTextQuery.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(InputTextQueryTest, OkGivesTheEditedTextAndClosingKeepsIt)
{
    QString text = QStringLiteral("专业分部L01");
    QString seenPrompt, seenCaption, selected;
    bool centred = false;
    // The widgets belong to a dialog that is gone once the query returns, so what the checks need
    // is copied out while it is open.
    uitest::OnNextModal([&](QWidget* w) {
        seenCaption = w->windowTitle();
        seenPrompt = w->findChild<QLabel*>()->text();
        auto* edit = w->findChild<QLineEdit*>();
        selected = edit->selectedText();
        // Allows two pixels in total for the rounding of the two centre points.
        centred = (w->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength() <= 2;
        // The box opens with the whole text selected; End drops the selection, so X is appended
        // and does not replace the text.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "X");
        QTest::mouseClick(w->findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_TRUE(InputTextQuery(QStringLiteral("分部名称"), QStringLiteral("请输入:"), text));
    EXPECT_EQ(text, QStringLiteral("专业分部L01X"));
    EXPECT_EQ(seenCaption, QStringLiteral("分部名称"));
    EXPECT_EQ(seenPrompt, QStringLiteral("请输入:"));
    EXPECT_EQ(selected, QStringLiteral("专业分部L01"));
    EXPECT_TRUE(centred);

    // The second round starts from the text the first one stored. The keys typed before Escape
    // must not reach the variable.
    uitest::OnNextModal([&](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>(), "abc");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputTextQuery(QStringLiteral("c"), QStringLiteral("p"), text));
    EXPECT_EQ(text, QStringLiteral("专业分部L01X"));
}

TEST(InputTextQueryTest, TheBoxIsLaidOutInDialogUnitsWithOneOkButton)
{
    QString text = QStringLiteral("分部");
    uitest::OnNextModal([&](QWidget* w) {
        // Sizes follow the font: widths are quarters of the average character width and heights
        // are eighths of its height. With a width of 8, the 180 units of the box come to 180 * 8 /
        // 4 = 360 pixels.
        const QSize units = GetAverageCharSize(w->font());
        const int x = units.width(), y = units.height();
        auto* label = w->findChild<QLabel*>();
        auto* edit = w->findChild<QLineEdit*>();
        const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1) << "no Cancel button";
        QPushButton* ok = buttons.first();
        EXPECT_EQ(w->width(), MulDiv(180, x, 4));
        EXPECT_EQ(label->pos(), QPoint(MulDiv(8, x, 4), MulDiv(8, y, 8)));
        EXPECT_TRUE(label->wordWrap());
        EXPECT_LE(label->width(), MulDiv(164, x, 4));
        EXPECT_EQ(edit->x(), label->x());
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the row
        // below it before the gap of 5 is counted.
        EXPECT_EQ(edit->y(), label->geometry().bottom() + 1 + 5);
        EXPECT_EQ(edit->width(), MulDiv(164, x, 4));
        EXPECT_EQ(ok->size(), QSize(MulDiv(50, x, 4), MulDiv(14, y, 8)));
        EXPECT_EQ(ok->y(), edit->geometry().bottom() + 1 + 15);
        EXPECT_EQ(ok->x(), (w->width() - ok->width()) / 2);
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->text(), MsgDlgButtonCaption(mbOK));
        EXPECT_EQ(w->height(), ok->geometry().bottom() + 1 + 35);
        // Typing stops at 255 characters.
        edit->setText(QString(254, QLatin1Char('a')));
        QTest::keyClick(edit, Qt::Key_End);
        // With 254 characters present, b makes 255, and c and d are dropped.
        QTest::keyClicks(edit, "bcd");
        EXPECT_EQ(edit->text().size(), 255);
        EXPECT_TRUE(w->grab().save(uitest::ScreenshotPath(QDir::tempPath(), "input-text-query.png")));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_TRUE(InputTextQuery(QStringLiteral("保存图纸"), QStringLiteral("请输入保存的图纸名称："), text));
    EXPECT_EQ(text, QString(254, QLatin1Char('a')) + QLatin1Char('b'));
}

// QLineEdit::setMaxLength(255) alone would cut the 300 characters when they are set, so this
// guards the difference between limiting what is typed and shortening what is there.
TEST(InputTextQueryTest, ALongerValueIsShownWholeCannotGrowAndTheTitleBarKeepsIt)
{
    const QString long300 = QString(300, QLatin1Char('x'));
    QString text = long300;
    int shown = 0, afterTyping = 0, afterDelete = 0;
    uitest::OnNextModal([&](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>();
        shown = edit->text().size();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "yz");
        afterTyping = edit->text().size();
        // Deleting must still work above the limit: 300 becomes 299, and the two keys after it add
        // nothing because 299 is still over 255.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "yz");
        afterDelete = edit->text().size();
        // Closing by the title bar counts as a refusal, so the query returns false and the
        // variable keeps its 300 characters.
        w->close();
    });
    EXPECT_FALSE(InputTextQuery(QStringLiteral("c"), QStringLiteral("p"), text));
    EXPECT_EQ(shown, 300);
    EXPECT_EQ(afterTyping, 300) << "typing adds none";
    EXPECT_EQ(afterDelete, 299) << "still over 255 characters: nothing more can be typed";
    EXPECT_EQ(text, long300);
}

} // namespace
