// The one-line text question: the edit's limit, the selected default and both answers.
#include "UiTestSupport.h"
#include "BusiModel/foundation/ui/unInputTextQuery.h"
#include <QDialog>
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
    int maxLength = 0;
    bool centred = false;
    uitest::OnNextModal([&](QWidget* w) {
        seenCaption = w->windowTitle();
        seenPrompt = w->findChild<QLabel*>()->text();
        auto* edit = w->findChild<QLineEdit*>();
        maxLength = edit->maxLength();
        selected = edit->selectedText();
        centred = (w->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength() <= 2;
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "X");
        QTest::mouseClick(w->findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_TRUE(InputTextQuery(QStringLiteral("分部名称"), QStringLiteral("请输入:"), text));
    EXPECT_EQ(text, QStringLiteral("专业分部L01X"));
    EXPECT_EQ(seenCaption, QStringLiteral("分部名称"));
    EXPECT_EQ(seenPrompt, QStringLiteral("请输入:"));
    EXPECT_EQ(maxLength, 255);
    EXPECT_EQ(selected, QStringLiteral("专业分部L01"));
    EXPECT_TRUE(centred);

    uitest::OnNextModal([&](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>(), "abc");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputTextQuery(QStringLiteral("c"), QStringLiteral("p"), text));
    EXPECT_EQ(text, QStringLiteral("专业分部L01X"));
}

} // namespace
