/*
 * Drives a TCaCustomHint through its delay, its hide time and its end, and checks the window that
 * it puts up. ShowHint makes the window at once but leaves it hidden until the delay has run, so a
 * test can take hold of HintWindow() before anything is on the screen. The delays need a running
 * event loop, which qWaitFor and qWait supply; a check made without one in between tells what
 * happens synchronously. QPointer turns null when a window is deleted, and TShowCounter keeps its
 * count beyond that moment.
 */
#include "TestSupport.h"
#include "CommForm/unCaCustomHint.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Counts how often a window was put on the screen.
class TShowCounter : public QObject {
public:
    // The counter is no child of the window, so Shows can still be read after the window has been
    // deleted.
    explicit TShowCounter(QWidget* AWindow) : Window(AWindow) { AWindow->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Show)
            ++Shows;
        // False passes the event on; true would swallow it and change the behaviour under test.
        return false;
    }
    QPointer<QWidget> Window;
    int Shows = 0;
};

// The null test comes first because there is no window before the first showing or after a hint
// was hidden.
bool WindowUp(const TCaCustomHint& AHint) { return AHint.HintWindow() && AHint.HintWindow()->isVisible(); }

} // namespace

TEST(CustomHint, StartsWantedWithItsDefaultTimes)
{
    TCaCustomHint hint;
    EXPECT_EQ(hint.GetDelay(), 500);
    EXPECT_EQ(hint.GetHideAfter(), -1);
    EXPECT_TRUE(hint.ShowingHint());
    EXPECT_EQ(hint.HintWindow(), nullptr);
}

TEST(CustomHint, TheWindowSitsBelowTheItemAndIsSizedByTheLinesOrTheTitle)
{
    struct TCase {
        const char* Title;
        QStringList Lines;
    };
    const TCase cases[] = {
        {"回路：WL1\r\n主要管线：BV-2.5\r\n备注：照明", {U("回路：WL1"), U("主要管线：BV-2.5"), U("备注：照明")}},
        {"一层照明平面图（局部放大）.dwg", {}},
    };
    const QRect item(100, 200, 80, 18);
    for (const TCase& c : cases) {
        TCaCustomHint hint;
        hint.SetTitle(U(c.Title));
        hint.ShowHint(item, c.Lines);
        TCaHintWindow* window = hint.HintWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetTitle(), U(c.Title));
        EXPECT_EQ(window->windowTitle(), U(c.Title));
        EXPECT_EQ(window->HintParent(), &hint);
        // The item ends at 200 + 18 = 218, so the window starts 7 pixels under it and shares its
        // left edge.
        EXPECT_EQ(window->pos(), QPoint(100, 225));

        const QFontMetrics fm = window->fontMetrics();
        // A default QSize is -1 by -1, not 0 by 0. Three lines therefore add up to 3 * fm.height()
        // - 1, and the window is expected to be 3 * fm.height() + 4 high. The width is that of the
        // widest line.
        QSize text;
        if (c.Lines.isEmpty()) {
            text = fm.size(0, U(c.Title));
        } else {
            for (const QString& line : c.Lines)
                text = QSize(std::max(text.width(), fm.horizontalAdvance(line)), text.height() + fm.height());
        }
        EXPECT_EQ(window->size(), text + QSize(5, 5)) << c.Title;
        EXPECT_EQ(hint.Rect().left(), 100);
        EXPECT_EQ(hint.Rect().top(), 225);
        EXPECT_EQ(hint.Rect().right(), 100 + text.width() + 5);
        // For a title alone the rectangle ends where the window does: 225 + height + 5 is 200 +
        // height + 30. With lines it reaches 25 pixels further down.
        EXPECT_EQ(hint.Rect().bottom(), c.Lines.isEmpty() ? 200 + text.height() + 30 : 225 + text.height() + 30);
        EXPECT_EQ(hint.GetLines(), c.Lines);
    }
}

TEST(CustomHint, QuickShowingsShowOnlyTheLast)
{
    TCaCustomHint hint;
    hint.SetDelay(80);
    std::vector<std::unique_ptr<TShowCounter>> windows;
    for (const char* name : {"图纸一", "图纸二", "图纸三"}) {
        hint.SetTitle(U(name));
        hint.ShowHint(QRect(10, 10, 60, 18));
        windows.push_back(std::make_unique<TShowCounter>(hint.HintWindow()));
    }
    // No event loop has run since the loop above, so the replaced windows were deleted directly
    // inside ShowHint.
    EXPECT_TRUE(windows[0]->Window.isNull()) << "an older window goes at once";
    EXPECT_TRUE(windows[1]->Window.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return WindowUp(hint); }, 5000));
    EXPECT_EQ(hint.HintWindow()->GetTitle(), U("图纸三"));
    EXPECT_EQ(windows[0]->Shows + windows[1]->Shows, 0);
    EXPECT_EQ(windows[2]->Shows, 1);

    // While one is up, the next replaces it without a new delay.
    hint.SetDelay(60000);
    // With a delay of a minute and no event loop before the checks, the window can only be up if
    // ShowHint itself showed it.
    hint.SetTitle(U("图纸四"));
    hint.ShowHint(QRect(10, 30, 60, 18));
    EXPECT_TRUE(windows[2]->Window.isNull());
    EXPECT_TRUE(WindowUp(hint));
    EXPECT_EQ(hint.HintWindow()->GetTitle(), U("图纸四"));
}

TEST(CustomHint, HideAfterTakesTheWindowDownWhileTheHintIsStillWanted)
{
    TCaCustomHint hint;
    hint.SetDelay(10);
    hint.SetHideAfter(3000);
    hint.SetTitle(U("回路：N1"));
    hint.ShowHint(QRect(10, 10, 60, 18), {U("回路：N1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return WindowUp(hint); }, 5000));
    QElapsedTimer up;
    up.start();
    QPointer<TCaHintWindow> window = hint.HintWindow();
    // Half a second short of the 3000 ms hide time, the window must still stand. Nothing here
    // calls HideHint, so the hide time alone takes it down later.
    QTest::qWait(2500);
    EXPECT_TRUE(window && window->isVisible()) << "gone after " << up.elapsed() << " ms";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 15000));
    EXPECT_GE(up.elapsed(), 3000);
    EXPECT_FALSE(hint.ShowingHint());
}

TEST(CustomHint, HidingDuringTheDelayShowsNothing)
{
    TCaCustomHint hint;
    hint.SetDelay(50);
    hint.SetTitle(U("备注"));
    hint.ShowHint(QRect(10, 10, 60, 18));
    TShowCounter window(hint.HintWindow());
    hint.HideHint();
    EXPECT_FALSE(hint.ShowingHint());
    // The wish to show ends at once, but the window may go a little later, unlike one that is
    // replaced by a new showing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Window.isNull(); }, 5000));
    EXPECT_EQ(window.Shows, 0);
    EXPECT_EQ(hint.HintWindow(), nullptr);
}

TEST(CustomHint, HideHintTakesAShownWindowDown)
{
    TCaCustomHint hint;
    hint.SetDelay(0);
    hint.SetTitle(U("回路：WL2"));
    hint.ShowHint(QRect(10, 10, 60, 18));
    ASSERT_TRUE(QTest::qWaitFor([&] { return WindowUp(hint); }, 5000));
    QTest::qWait(300);
    QPointer<TCaHintWindow> window = hint.HintWindow();
    hint.HideHint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
    // The next showing waits its delay again.
    hint.SetDelay(100);
    // The title set earlier still serves. As the old window is gone, this showing starts hidden,
    // whereas a replacement for a visible window appears immediately.
    hint.ShowHint(QRect(10, 10, 60, 18));
    EXPECT_TRUE(hint.ShowingHint());
    EXPECT_FALSE(hint.HintWindow()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowUp(hint); }, 5000));
}

TEST(CustomHint, FreeingTheHintFreesItsWindow)
{
    QWidget owner;
    QPointer<TCaHintWindow> window;
    {
        auto* hint = new TCaCustomHint(&owner);
        hint->SetDelay(0);
        hint->ShowHint(QRect(10, 10, 60, 18), {U("图纸")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return WindowUp(*hint); }, 5000));
        window = hint->HintWindow();
        // The owner is still alive here, so it is the end of the hint, not that of its parent,
        // that must take the window along.
        delete hint;
    }
    EXPECT_TRUE(window.isNull());
}

TEST(CustomHint, TheWindowDoesNotTakeTheFocus)
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(edit);
    form.show();
    form.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClicks(edit, "WL");

    auto* hint = new TCaCustomHint(&form);
    hint->SetDelay(0);
    hint->SetTitle(U("回路：WL1\r\n主要管线：BV-2.5\r\n备注：照明插座"));
    hint->ShowHint(QRect(form.mapToGlobal(QPoint(0, 0)), QSize(80, 18)),
                   {U("回路：WL1"), U("主要管线：BV-2.5"), U("备注：照明插座")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return WindowUp(*hint); }, 5000));
    // Lets a pending change of activation or focus arrive, so that the checks below see the
    // settled state.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &form);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, "1");
    EXPECT_EQ(edit->text(), "WL1");
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*hint->HintWindow(), "custom_hint.png").isEmpty());
}
