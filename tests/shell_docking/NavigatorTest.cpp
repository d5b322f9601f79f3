// The navigator on the real window: one group open at a time, each group's opening steps,
// the ribbon's groups through the groups, and the results items bound to the actions.
#include "DockTestWindow.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QToolBox>
#include <gtest/gtest.h>

namespace {
// Reads the selection rather than the current item, so an empty result means that nothing is
// highlighted even if the list still has a current row.
QStringList SelectedCaptions(QListWidget* AList)
{
    QStringList result;
    for (QListWidgetItem* item : AList->selectedItems())
        result.append(item->text());
    return result;
}

// Opens a group the way a user does, by a mouse click, where other tests call
// SetNavigateGroupOpenIndex. AIndex runs from 0 to 3, top to bottom. A failed assertion leaves
// just this helper; the calling test carries on.
void ClickGroupHeader(TfrmNavigator* ANavigator, int AIndex)
{
    // The group headers are the tool box's buttons, in group order.
    QList<QAbstractButton*> headers;
    // QToolBoxButton is private to Qt and cannot be named as a type, so the buttons are picked by
    // class name among all the buttons inside the groups.
    for (QAbstractButton* b : ANavigator->RzGroupBar1->findChildren<QAbstractButton*>())
        if (b->inherits("QToolBoxButton"))
            headers.append(b);
    ASSERT_EQ(headers.size(), 4);
    // findChildren promises no visual order. Sorting by y makes index 0 the topmost header
    // whichever group is open.
    std::sort(headers.begin(), headers.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->y() < b->y(); });
    QTest::mouseClick(headers[AIndex], Qt::LeftButton);
    QApplication::processEvents();
}

// Needs the list's group to be open, because the click lands on the item's place on screen. The
// caption must match exactly one item.
void ClickItem(QListWidget* AList, const QString& ACaption)
{
    const QList<QListWidgetItem*> items = AList->findItems(ACaption, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list widget itself.
    QTest::mouseClick(AList->viewport(), Qt::LeftButton, {}, AList->visualItemRect(items[0]).center());
    QApplication::processEvents();
}
}

TEST(Navigator, GroupsCaptionsAndStartState)
{
    TDockTestWindow window;
    window.show();
    QApplication::processEvents();
    TfrmNavigator* nav = window.Navigator;
    EXPECT_EQ(TfrmNavigator().windowTitle(), QStringLiteral("导航栏"));
    ASSERT_EQ(nav->RzGroupBar1->count(), 4);
    const QStringList captions{"图纸管理", "工程设置", "工程绘制", "工程结果"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nav->RzGroupBar1->itemText(i), captions[i]);
    EXPECT_EQ(nav->GetCurOpenedGroupIndex(), 0);
    EXPECT_EQ(window.Pages->parentWidget(), nav->grpPages);
    EXPECT_TRUE(window.Pages->isVisible());
    QStringList settings;
    for (int i = 0; i < nav->rzgrpGCGK->count(); ++i)
        settings.append(nav->rzgrpGCGK->item(i)->text());
    EXPECT_EQ(settings, (QStringList{"概况", "楼层设置", "定额规则", "工程精度", "导线穿管配置", "主要设备"}));
}

// The ribbon's groups depend on the path taken and not just on the open group: opening the results
// hides them, and they stay hidden until the drawing group is opened.
TEST(Navigator, ResultsHideTheRibbonGroupsUntilDrawingOpens)
{
    TDockTestWindow window;
    window.show();
    QApplication::processEvents();
    TfrmNavigator* nav = window.Navigator;
    struct TStep {
        int Group;
        bool GroupsVisible;
    };
    // Group 1 occurs twice with opposite answers. After 3 and 0 it leaves the ribbon groups
    // hidden; after 2 has brought them back it leaves them visible.
    const TStep steps[] = {{3, false}, {0, false}, {1, false}, {3, false}, {2, true}, {1, true}};
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.Group);
        ClickGroupHeader(nav, s.Group);
        EXPECT_EQ(nav->GetCurOpenedGroupIndex(), s.Group);
        EXPECT_EQ(window.Ribbon->GroupsVisible(), s.GroupsVisible);
        EXPECT_TRUE(window.Ribbon->Tabs->isVisible());
        // Every group shows the drawing view on the drawing board.
        EXPECT_TRUE(window.View->isVisible());
    }
}

// Drives the docking code directly by index, and checks which panels move into the opened group
// and which docks are hidden or shown along the way.
TEST(Navigator, GroupOpeningSteps)
{
    TDockTestWindow window;
    window.show();
    QApplication::processEvents();
    TfrmNavigator* nav = window.Navigator;
    QDockWidget* compSet = window.D("ComponentSetDock");
    ASSERT_TRUE(compSet->isVisible());

    window.Docking->SetNavigateGroupOpenIndex(2);
    EXPECT_EQ(window.Loop->parentWidget(), nav->rzgrpGCGJ);
    EXPECT_TRUE(window.Loop->isVisible());
    EXPECT_TRUE(compSet->isVisible());

    // The settings group hides the component-set dock and the drawing group brings it back, which
    // is the baseline for the auto-hide case that follows.
    window.Docking->SetNavigateGroupOpenIndex(1);
    EXPECT_FALSE(compSet->isVisible());
    window.Docking->SetNavigateGroupOpenIndex(2);
    EXPECT_TRUE(compSet->isVisible());
    // An auto-hidden component-set dock stays hidden.
    window.Controller->SetDockSite_AutoHide(compSet, Qt::LeftDockWidgetArea, true);
    // Leaving for group 3 and returning to 2 repeats the step that showed the dock a moment ago;
    // the auto-hide state must win over it.
    window.Docking->SetNavigateGroupOpenIndex(3);
    window.Docking->SetNavigateGroupOpenIndex(2);
    EXPECT_FALSE(compSet->isVisible());

    // "图纸管理" with the page-switch dock showing: that dock is put away first.
    QDockWidget* pageSwitch = window.D("PageSwitchDock");
    // The pages panel is moved into the other dock first, so that opening group 0 has to fetch it
    // back into grpPages.
    DockFormInto(window.Pages.get(), pageSwitch, alClient, true);
    pageSwitch->show();
    window.Docking->SetNavigateGroupOpenIndex(0);
    EXPECT_EQ(nav->GetCurOpenedGroupIndex(), 0);
    EXPECT_FALSE(pageSwitch->isVisible());
    // The dock is not merely closed: it becomes auto-hidden on the right side, so the controller
    // still knows where it belongs.
    EXPECT_TRUE(window.Controller->IsAutoHide(pageSwitch));
    EXPECT_EQ(window.Controller->AutoHideSide(pageSwitch), Qt::RightDockWidgetArea);
    EXPECT_EQ(window.Pages->parentWidget(), nav->grpPages);
    EXPECT_TRUE(window.Pages->isVisible());
}

// Clicking an item that is already selected changes no selection, so an action bound to selection
// changes would run once. Two clicks must give two entries in Triggered.
TEST(Navigator, ItemsRunTheirActionsAlsoWhenSelectedAlready)
{
    TDockTestWindow window;
    window.show();
    QApplication::processEvents();
    TfrmNavigator* nav = window.Navigator;
    ClickGroupHeader(nav, 3);
    ClickItem(nav->rzgrpGCJG, QStringLiteral("构件汇总"));
    ClickItem(nav->rzgrpGCJG, QStringLiteral("构件汇总"));
    EXPECT_EQ(window.Triggered, (QStringList{"actFrmSumCompList", "actFrmSumCompList"}));
    EXPECT_EQ(SelectedCaptions(nav->rzgrpGCJG), QStringList{"构件汇总"});
    ClickGroupHeader(nav, 1);
    ClickItem(nav->rzgrpGCGK, QStringLiteral("导线穿管配置"));
    EXPECT_EQ(window.Triggered.last(), QStringLiteral("actPipeFromLead"));
    // Opening a group clears its own selection.
    ClickGroupHeader(nav, 3);
    EXPECT_TRUE(SelectedCaptions(nav->rzgrpGCJG).isEmpty());
    ClickGroupHeader(nav, 1);
    EXPECT_TRUE(SelectedCaptions(nav->rzgrpGCGK).isEmpty());
}

// The highlighted item follows the form shown on the drawing board. Showing the subtotal form
// selects its caption; going back to the drawing view clears the selection and hides the form
// without deleting it.
TEST(Navigator, SetItemSelectedFollowsTheFormOnTheDrawingBoard)
{
    TDockTestWindow window;
    window.show();
    QApplication::processEvents();
    TfrmNavigator* nav = window.Navigator;
    auto* subtotal = new TfrmCompSubtotal;
    window.Docking->ShowFormOnImageDock(subtotal);
    EXPECT_EQ(SelectedCaptions(nav->rzgrpGCJG), QStringList{"构件小计"});
    EXPECT_TRUE(subtotal->isVisible());
    window.Docking->ShowFormOnImageDock(window.View);
    EXPECT_TRUE(SelectedCaptions(nav->rzgrpGCJG).isEmpty());
    EXPECT_FALSE(subtotal->isVisible());

    // The caption is looked up by class name. A name with no entry comes back unchanged, as
    // TfrmOther does.
    EXPECT_EQ(TfrmNavigator::ItemCaptionOfClass(QStringLiteral("TfrmCompSummaryList")), QStringLiteral("构件汇总"));
    EXPECT_EQ(TfrmNavigator::ItemCaptionOfClass(QStringLiteral("TfrmPrjQDDE")), QStringLiteral("工程清单定额"));
    EXPECT_EQ(TfrmNavigator::ItemCaptionOfClass(QStringLiteral("TfrmOther")), QStringLiteral("TfrmOther"));
}

TEST(Navigator, ScreenshotsOfEachGroup)
{
    TDockTestWindow window;
    window.show();
    QApplication::processEvents();
    TfrmNavigator* nav = window.Navigator;
    QDockWidget* navDock = window.D("NavigatorDock");
    navDock->raise();
    // A width of 240 is requested before the pictures are taken, so the four are made from the
    // same layout.
    window.resizeDocks({navDock}, {240}, Qt::Horizontal);
    QApplication::processEvents();
    ASSERT_TRUE(nav->isVisible());
    const char* names[] = {"pages", "settings", "drawing", "results"};
    for (int i = 0; i < 4; ++i) {
        ClickGroupHeader(nav, i);
        // An empty result counts as a failed save. The names become navigator_pages.png,
        // navigator_settings.png and so on, in group order.
        EXPECT_FALSE(testsupport::SaveWidgetScreenshot(window, QStringLiteral("navigator_%1.png")
                                                                   .arg(QString::fromLatin1(names[i])))
                         .isEmpty());
    }
}
