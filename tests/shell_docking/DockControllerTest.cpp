// The dock controller on a real main window: forms swapped on the drawing board, docks
// collapsed to edge buttons and slid out over the window, layouts saved and restored.
#include "DockTestWindow.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Counts the direct children of the dock's content widget that carry the given object name; deeper
// descendants are left out. The dock must have a content widget. A result of 1 after repeated
// docking shows that a form was reused and not embedded twice.
int ChildCount(QDockWidget* ADock, const QString& AName)
{
    int n = 0;
    for (QObject* c : ADock->widget()->children())
        if (c->objectName() == AName)
            ++n;
    return n;
}

// The window with its floating docks painted where they lie, as the user sees it.
void SaveDesktopShot(QMainWindow& AWindow, const QString& AName)
{
    // Pending layout and show events are handled first, so that the picture has the current state.
    QApplication::processEvents();
    // Grabbing the window renders it and its child widgets, but a floating dock is a top-level
    // window of its own and has to be painted on top by hand.
    QImage image = AWindow.grab().toImage();
    QPainter p(&image);
    for (QDockWidget* dock : AWindow.findChildren<QDockWidget*>())
        if (dock->isFloating() && dock->isVisible()) {
            // Converts the dock's screen position to window coordinates: with the window at (100,
            // 50), a dock at (900, 200) is painted at (800, 150).
            const QRect r(dock->frameGeometry().topLeft() - AWindow.mapToGlobal(QPoint(0, 0)), dock->size());
            p.fillRect(r, dock->palette().window());
            p.drawPixmap(r.topLeft(), dock->grab());
            p.setPen(Qt::darkGray);
            // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so it
            // is drawn one smaller to stay on the dock's own area.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    p.end();
    // The screenshot helper takes a widget, so the finished image is put on a label of exactly its
    // size.
    QLabel label;
    label.setPixmap(QPixmap::fromImage(image));
    label.resize(image.size());
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(label, AName).isEmpty());
}
}

// Showing one form in the image dock hides the form shown there before, without removing it. Both
// remain children of the dock's content widget, and a later call only switches between them.
TEST(DockController, ShowFormOnDockEmbedsAFormOnceAndThenOnlyShowsIt)
{
    TDockTestWindow window;
    window.show();
    QStringList docked;
    // Records the name of the form at each notification. The third call shows a form that is
    // already embedded and still adds an entry, hence three names for two forms.
    window.Controller->OnAfterFormDocked = [&](QWidget* AForm) { docked.append(AForm->objectName()); };
    // Created without a parent; once docked it belongs to the dock's content widget, which deletes
    // it.
    TfrmCompSubtotal* subtotal = new TfrmCompSubtotal;
    window.Controller->ShowFormOnDock(subtotal);
    EXPECT_EQ(subtotal->parentWidget(), window.ImageDock->widget());
    EXPECT_TRUE(subtotal->isVisible());
    EXPECT_FALSE(window.View->isVisible());
    EXPECT_TRUE(subtotal->windowTitle().isEmpty());
    EXPECT_FALSE(subtotal->isWindow());

    window.Controller->ShowFormOnDock(window.View);
    EXPECT_FALSE(subtotal->isVisible());
    EXPECT_TRUE(window.View->isVisible());
    window.Controller->ShowFormOnDock(subtotal);
    EXPECT_EQ(ChildCount(window.ImageDock, QStringLiteral("frmCompSubtotal")), 1);
    EXPECT_EQ(ChildCount(window.ImageDock, QStringLiteral("frmImage")), 1);
    EXPECT_TRUE(subtotal->isVisible());
    EXPECT_FALSE(window.View->isVisible());
    EXPECT_EQ(docked, (QStringList{"frmCompSubtotal", "frmImage", "frmCompSubtotal"}));
}

TEST(DockController, DockFormIntoIgnoresNullAndFindsAFormByName)
{
    TDockTestWindow window;
    QDockWidget* dock = window.D("LoopDock");
    // There is nothing to check afterwards: the call just has to return without touching the null
    // form.
    DockFormInto(nullptr, dock, alClient, true);
    auto* first = new QLabel(QStringLiteral("a"));
    first->setObjectName(QStringLiteral("frmSame"));
    DockFormInto(first, dock, alClient, false);
    EXPECT_EQ(first->parentWidget(), dock->widget());
    // The window is never shown in this test, so isVisible would be false for every form. isHidden
    // tells whether the form itself was hidden.
    EXPECT_TRUE(first->isHidden());
    // Another form of the same name: the one there is shown, the new one stays out.
    QLabel second(QStringLiteral("b"));
    second.setObjectName(QStringLiteral("frmSame"));
    DockFormInto(&second, dock, alClient, true);
    EXPECT_EQ(second.parentWidget(), nullptr);
    EXPECT_FALSE(first->isHidden());
}

// Follows one dock through the whole cycle: collapsed to a button, slid out, hidden when the
// pointer leaves, and finally docked again. The navigator on the left is there to check the second
// strip.
TEST(DockController, AutoHideCollapsesToAnEdgeButtonAndSlidesOutWhilePointedAt)
{
    TDockTestWindow window;
    window.show();
    QApplication::processEvents();
    QDockWidget* bookmarks = window.D("ComponentStoreDock");
    QDockWidget* navigator = window.D("NavigatorDock");
    window.Controller->SetDockSite_AutoHide(bookmarks, Qt::RightDockWidgetArea, true);
    window.Controller->SetDockSite_AutoHide(navigator, Qt::LeftDockWidgetArea, true);
    QApplication::processEvents();
    EXPECT_TRUE(window.Controller->IsAutoHide(bookmarks));
    EXPECT_FALSE(bookmarks->isVisible());
    QToolButton* button = window.Controller->AutoHideButton(bookmarks);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("构件库"));
    EXPECT_EQ(button->parentWidget(), window.Controller->EdgeStrip(Qt::RightDockWidgetArea));
    EXPECT_EQ(window.toolBarArea(window.Controller->EdgeStrip(Qt::RightDockWidgetArea)), Qt::RightToolBarArea);
    EXPECT_EQ(window.toolBarArea(window.Controller->EdgeStrip(Qt::LeftDockWidgetArea)), Qt::LeftToolBarArea);
    EXPECT_TRUE(button->isVisible());
    SaveDesktopShot(window, QStringLiteral("docking_edge_strip.png"));

    // Pointing at the button slides the dock over the window's right side.
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    // The enter event is sent by hand, so that the slide does not depend on the platform producing
    // one when the cursor is moved.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(button, &enter);
    QApplication::processEvents();
    EXPECT_TRUE(window.Controller->IsSlidOut(bookmarks));
    EXPECT_TRUE(bookmarks->isVisible());
    const QRect win(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QRect strip(window.Controller->EdgeStrip(Qt::RightDockWidgetArea)->mapToGlobal(QPoint(0, 0)),
                      window.Controller->EdgeStrip(Qt::RightDockWidgetArea)->size());
    // QRect::right() is the last column inside the rectangle. With a strip starting at x = 1250
    // the dock ends at 1249, touching the strip without covering it.
    EXPECT_EQ(bookmarks->geometry().right(), strip.left() - 1);
    // The dock starts below the ribbon and reaches down to the window's bottom edge.
    EXPECT_EQ(bookmarks->geometry().top(), win.top() + window.Ribbon->height());
    EXPECT_EQ(bookmarks->geometry().bottom(), win.bottom());
    SaveDesktopShot(window, QStringLiteral("docking_slid_out.png"));

    // While the pointer is over it the dock stays; once it has left, the dock hides.
    QCursor::setPos(bookmarks->geometry().center());
    window.Controller->CheckPointer();
    EXPECT_TRUE(bookmarks->isVisible());
    // A point 200 pixels left of the window's centre is clear of both the slid-out dock and the
    // strip on the right.
    QCursor::setPos(win.center() - QPoint(200, 0));
    window.Controller->CheckPointer();
    EXPECT_FALSE(bookmarks->isVisible());
    // Sliding in only hides the dock; it stays auto-hidden until ClearAutoHide.
    EXPECT_TRUE(window.Controller->IsAutoHide(bookmarks));

    // Switched off, the dock sits in its area again and the button goes.
    window.Controller->ClearAutoHide(bookmarks);
    EXPECT_FALSE(window.Controller->IsAutoHide(bookmarks));
    EXPECT_FALSE(bookmarks->isFloating());
    EXPECT_TRUE(bookmarks->isVisible());
    EXPECT_EQ(window.dockWidgetArea(bookmarks), Qt::RightDockWidgetArea);
    EXPECT_EQ(window.Controller->AutoHideButton(bookmarks), nullptr);
    window.Controller->ClearAutoHide(navigator);
    // The navigator's was the last button on the left strip, and an empty strip is not shown.
    EXPECT_FALSE(window.Controller->EdgeStrip(Qt::LeftDockWidgetArea)->isVisible());
}

TEST(DockController, NotImmediatelyLeavesTheDockSlidOutUntilThePointerLeaves)
{
    TDockTestWindow window;
    window.show();
    QDockWidget* overview = window.D("OverviewDock");
    // With false as the last argument the dock becomes auto-hidden but starts slid out, and the
    // pointer check hides it later. With true it collapses at once.
    window.Controller->SetDockSite_AutoHide(overview, Qt::RightDockWidgetArea, false);
    EXPECT_TRUE(window.Controller->IsSlidOut(overview));
    // The pointer goes near the window's left side, opposite the dock.
    QCursor::setPos(window.mapToGlobal(QPoint(10, 300)));
    window.Controller->CheckPointer();
    EXPECT_FALSE(overview->isVisible());
}

TEST(DockController, RibbonGroupsFollowMinize)
{
    TDockTestWindow window;
    window.show();
    window.Controller->MinizeRibbonToolBar(true);
    EXPECT_FALSE(window.Ribbon->GroupsVisible());
    // Only the groups fold away; the tabs stay on screen.
    EXPECT_TRUE(window.Ribbon->Tabs->isVisible());
    window.Controller->MinizeRibbonToolBar(false);
    EXPECT_TRUE(window.Ribbon->GroupsVisible());
}

// The saved layout holds docks in chosen areas, a hidden dock, an auto-hidden one and one with
// auto-hide off. Each of these is then changed, so that the checks can only pass if loading really
// puts it back.
TEST(DockController, DocksMovedSavedMovedAgainAndLoadedComeBackAsSaved)
{
    QTemporaryDir dir;
    TDockTestWindow window;
    window.show();
    QApplication::processEvents();
    QDockWidget* loop = window.D("LoopDock");
    QDockWidget* store = window.D("ComponentStoreDock");
    QDockWidget* bookmarks = window.D("BookmarksDock");
    QDockWidget* estimating = window.D("EstimatingDock");
    // Auto-hide is off for this dock when the layout is saved and is switched on afterwards.
    // Loading therefore has to remove a button as well as create one.
    window.Controller->ClearAutoHide(window.D("OverviewDock"));
    window.addDockWidget(Qt::RightDockWidgetArea, loop);
    window.addDockWidget(Qt::BottomDockWidgetArea, store);
    estimating->hide();
    window.Controller->SetDockSite_AutoHide(bookmarks, Qt::RightDockWidgetArea, true);
    QApplication::processEvents();
    const QString file = dir.filePath(QStringLiteral("saved.cfg"));
    ASSERT_TRUE(window.Docking->SaveLayoutFile(file));

    window.addDockWidget(Qt::LeftDockWidgetArea, loop);
    window.addDockWidget(Qt::TopDockWidgetArea, store);
    estimating->show();
    window.Controller->ClearAutoHide(bookmarks);
    window.Controller->SetDockSite_AutoHide(window.D("OverviewDock"), Qt::RightDockWidgetArea, true);
    QApplication::processEvents();
    // Makes sure the dock really left the right side; otherwise finding it there after loading
    // would prove nothing.
    ASSERT_EQ(window.dockWidgetArea(loop), Qt::LeftDockWidgetArea);

    ASSERT_TRUE(window.Docking->LoadLayoutFile(file));
    QApplication::processEvents();
    EXPECT_EQ(window.dockWidgetArea(loop), Qt::RightDockWidgetArea);
    EXPECT_EQ(window.dockWidgetArea(store), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(estimating->isVisible());
    EXPECT_TRUE(window.Controller->IsAutoHide(bookmarks));
    EXPECT_FALSE(bookmarks->isVisible());
    EXPECT_FALSE(window.Controller->IsAutoHide(window.D("OverviewDock")));
    EXPECT_NE(window.Controller->AutoHideButton(bookmarks), nullptr);
    EXPECT_EQ(window.Controller->AutoHideButton(window.D("OverviewDock")), nullptr);
    // Its auto-hide off again, the bookmarks dock goes back to the area it came from.
    window.Controller->ClearAutoHide(bookmarks);
    EXPECT_EQ(window.dockWidgetArea(bookmarks), Qt::RightDockWidgetArea);
    EXPECT_FALSE(bookmarks->isFloating());
}

TEST(DockController, ADockFreedWhileAutoHiddenTakesItsButtonAlong)
{
    TDockTestWindow window;
    window.show();
    auto* extra = new QDockWidget(QStringLiteral("临时"), &window);
    extra->setObjectName(QStringLiteral("ExtraDock"));
    window.addDockWidget(Qt::LeftDockWidgetArea, extra);
    window.Controller->SetDockSite_AutoHide(extra, Qt::LeftDockWidgetArea, true);
    window.Controller->ClearAutoHide(extra);
    // Switched on, off and on again, so that the clean-up is tried on a dock that has been
    // registered more than once.
    window.Controller->SetDockSite_AutoHide(extra, Qt::LeftDockWidgetArea, true);
    ASSERT_NE(window.Controller->AutoHideButton(extra), nullptr);
    // The name is read while the dock still exists. After the delete the pointer must not be
    // handed to the controller, so the button is looked up by name.
    const QString buttonName = window.Controller->AutoHideButton(extra)->objectName();
    delete extra;
    QApplication::processEvents();
    EXPECT_EQ(window.findChild<QToolButton*>(buttonName), nullptr);
    EXPECT_FALSE(window.Controller->EdgeStrip(Qt::LeftDockWidgetArea)->isVisible());
    // The layout data is built from the controller's own records, so an entry left behind for the
    // deleted dock would show up here.
    const TCaDockLayoutData data = window.Controller->SaveDockLayout();
    for (const TCaAutoHideEntry& e : data.AutoHide)
        EXPECT_NE(e.DockName, QStringLiteral("ExtraDock"));
}

// The dock is put back directly through Qt, without a call to ClearAutoHide. The controller has to
// notice the change itself, drop the auto-hide state and remove the button.
TEST(DockController, ADockDockedAgainByItsFloatButtonIsNoLongerAutoHidden)
{
    TDockTestWindow window;
    window.show();
    QDockWidget* store = window.D("ComponentStoreDock");
    store->show();
    window.Controller->SetDockSite_AutoHide(store, Qt::RightDockWidgetArea, false);
    ASSERT_TRUE(window.Controller->IsSlidOut(store));
    // What the title bar's float button does.
    store->setFloating(false);
    EXPECT_FALSE(window.Controller->IsAutoHide(store));
    EXPECT_EQ(window.Controller->AutoHideButton(store), nullptr);
    EXPECT_EQ(window.dockWidgetArea(store), Qt::RightDockWidgetArea);
}

TEST(DockController, ADockSlidesOutOfItsEdgeToItsFullWidth)
{
    TDockTestWindow window;
    window.show();
    QApplication::processEvents();
    QDockWidget* overview = window.D("OverviewDock");
    window.Controller->SlideOut(overview);
    // This is the reference for the rest of the test: the geometry of the dock fully out, read
    // before a slide time is set.
    const QRect full = overview->geometry();
    window.Controller->SlideIn(overview);
    // A very narrow dock would leave hardly any distance on which to observe the slide.
    ASSERT_GT(full.width(), 100);

    window.Controller->SetSlideDuration(120);
    // The pointer stays on the dock's edge button, so that the dock stays out.
    QToolButton* button = window.Controller->AutoHideButton(overview);
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    window.Controller->SlideOut(overview);
    EXPECT_TRUE(overview->isVisible());
    // Read right after SlideOut, the dock is still to the right of its final place, so the slide
    // has not simply jumped to its end.
    EXPECT_GT(overview->x(), full.x());
    // It moves leftwards out from behind the strip at its full size.
    QList<int> lefts;
    // Each poll records x and checks that the size is already the final one; the wait ends once
    // the geometry matches the reference.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        lefts.append(overview->x());
        EXPECT_EQ(overview->size(), full.size());
        return overview->geometry() == full;
    }, 3000));
    // Read backwards the positions must be ascending, which means x never grew during the slide:
    // 1100, 1040, 1000 passes, 1040, 1100, 1000 does not. Equal neighbours are allowed, since two
    // polls may see the same position.
    EXPECT_TRUE(std::is_sorted(lefts.rbegin(), lefts.rend()));
    // Slid in halfway through a slide, it stops and keeps its full width for the next time.
    window.Controller->SlideIn(overview);
    window.Controller->SlideOut(overview);
    window.Controller->SlideIn(overview);
    EXPECT_FALSE(overview->isVisible());
    // With no slide time SlideOut reaches the final geometry before it returns, so it can be
    // compared without waiting. A position or width kept from the interrupted slide would show up
    // here.
    window.Controller->SetSlideDuration(0);
    window.Controller->SlideOut(overview);
    EXPECT_EQ(overview->geometry(), full);
}
