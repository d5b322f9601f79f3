// The window as it opens: the ribbon's tabs, groups and items, the application menu and the
// quick-access bar, the sixteen docks and the status bar.
#include "Drawing/view/fmImage.h"
#include "ShellTestSupport.h"
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

using namespace shelltest;

namespace {

// Returns the captions in the order the ribbon holds the groups, hidden ones included, so a test
// can compare the arrangement as one list.
QStringList GroupCaptions(const TCaRibbon& ARibbon, int ATab)
{
    QStringList captions;
    for (TCaRibbonGroup* group : ARibbon.Groups(ATab))
        captions << group->Caption();
    return captions;
}

// Reads the text on the button, not that of its action, because the two can differ.
QStringList ItemTexts(const TCaRibbonGroup* AGroup)
{
    QStringList texts;
    for (QToolButton* item : AGroup->Items())
        texts << item->text();
    return texts;
}

}

TEST_F(ShellTest, TheRibbonKeepsItsTabsGroupsAndItems)
{
    const TCaRibbon& ribbon = Ribbon();
    QStringList tabs;
    for (int i = 0; i < ribbon.TabCount(); ++i)
        tabs << ribbon.TabCaption(i);
    // The order matters beyond this line: tabs are addressed by index here and in the next test,
    // where 帮助 has to be 6.
    EXPECT_EQ(tabs, QStringList({"首页", "工程", "图纸", "工具", "视图", "系统维护", "帮助", "布置构件"}));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(ribbon.IsTabVisible(i)) << i;
    EXPECT_FALSE(ribbon.IsTabVisible(7)) << "the component tools appear with a set that has tools";
    EXPECT_EQ(ribbon.ActiveTab(), 0);

    EXPECT_EQ(GroupCaptions(ribbon, 0),
              QStringList({"工程设置", "工程数据", "自动计算", "区域定义", "构件操作", "测量", "标注", "图板", "画图",
                           "图纸拆分", "三维模型", "考试相关"}));
    EXPECT_EQ(GroupCaptions(ribbon, 1), QStringList({"工程操作", "解压缩工程", "导入导出", "工程保护", "汇总设置",
                                                     "工程检查", "工程备份", "编制说明"}));
    // The leading space in " 构件操作" is part of the caption. It keeps this group apart from 构件操作 on
    // the first tab, since FindGroup looks groups up by caption across the tabs.
    EXPECT_EQ(GroupCaptions(ribbon, 7), QStringList({"智能布置", " 构件操作"}));
    // Shown: it holds the standard-answer window.
    EXPECT_FALSE(ribbon.FindGroup(QStringLiteral("考试相关"))->isHidden());
    // isHidden() tells whether the group itself was hidden. isVisible() would also be false for a
    // group on a page that is not in front.
    EXPECT_TRUE(ribbon.FindGroup(QStringLiteral("升级"))->isHidden());
    EXPECT_FALSE(ribbon.FindGroup(QStringLiteral("测量"))->isHidden());
    EXPECT_TRUE(ribbon.FindGroup(QStringLiteral(" 构件操作"))->isHidden());
    // Both extension actions start out invisible, like their group, until a component set calls
    // for them.
    EXPECT_FALSE(Act("actPipeYC")->isVisible());
    EXPECT_FALSE(Act("actLineYC")->isVisible());

    // Items in order, with the captions they are shown as.
    struct TCase {
        const char* Group;
        QStringList Texts;
    };
    // The texts are compared as ordered lists, so moving an item within its group fails as much as
    // renaming it.
    const TCase cases[] = {
        {"工程数据", {"构件检查", "重新计算", "汇总报表"}},
        {"自动计算", {"一键识别设备", "计算接线盒", "布置管件", "计算风管堵头"}},
        {"图板", {"缩放", "移动图板"}},
        {"画图", {"开始", "暂停", "继续", "停止"}},
        {"导入导出", {"工程构件导入导出", "构件库导入导出"}},
        {"汇总设置", {"工程结果"}},
        {"镜像", {"垂直镜像", "水平镜像"}},
        {"显示/隐藏窗体", {"导航栏", "工程构件", "书签", "图纸查看", "缩略图", "图纸切换"}},
        {"维护", {"系统构件库", "自定义构件库", "系统精度", "系统定额规则", "指标项"}},
        {"帮助", {"帮助", "规范", "关于本系统", "在线升级"}},
    };
    for (const TCase& c : cases) {
        TCaRibbonGroup* group = ribbon.FindGroup(QString::fromUtf8(c.Group));
        // Stops the test when a group is missing, because ItemTexts dereferences the group.
        ASSERT_NE(group, nullptr) << c.Group;
        EXPECT_EQ(ItemTexts(group), c.Texts) << c.Group;
    }
    // The item is looked up by the caption it shows. The cast gives null when nothing is found or
    // when the item is not a TCaRibbonButton, and the assertion catches both.
    auto* autoDispose = qobject_cast<TCaRibbonButton*>(
        ribbon.FindGroup(QStringLiteral("自动计算"))->FindItemByCaption(QStringLiteral("布置管件")));
    ASSERT_NE(autoDispose, nullptr);
    EXPECT_EQ(autoDispose->Action()->objectName(), QStringLiteral("actAutoDispose"));
    // The button says 布置管件 while its action says 自动布管件, so the caption belongs to the button and
    // searching by the action's text would miss it.
    EXPECT_EQ(autoDispose->Action()->text(), QStringLiteral("自动布管件"));
    auto* principle = qobject_cast<TCaRibbonButton*>(
        ribbon.FindGroup(QStringLiteral("显示/隐藏窗体"))->FindItemByCaption(QStringLiteral("图纸查看")));
    ASSERT_NE(principle, nullptr);
    // Another caption that differs from its action: the text of actPrincipleImageForm is 原理图, yet
    // the button reads 图纸查看, like the dock.
    EXPECT_EQ(principle->Action()->objectName(), QStringLiteral("actPrincipleImageForm"));

    // A caption of its own stays when the action changes.
    Act("actAutoDispose")->setEnabled(false);
    // Disabling the action notifies the button. The enabled state has to come through, but the
    // action's text must not overwrite the button's own caption.
    EXPECT_EQ(autoDispose->text(), QStringLiteral("布置管件"));
    EXPECT_FALSE(autoDispose->isEnabled());

    // The first item, 构件检查, opens a menu; the checks are its entries and are compared by
    // objectName in menu order.
    QToolButton* checks = ribbon.FindGroup(QStringLiteral("工程数据"))->Items().front();
    QStringList checkNames;
    for (QAction* action : checks->menu()->actions())
        checkNames << action->objectName();
    EXPECT_EQ(checkNames, QStringList({"actCheckRepeatCompSet", "actCrashCheck", "actCheckPointComp",
                                       "actCheckIsolatedLine", "actCheckPointwithVerPipe",
                                       "actCheckUnDrawPointComp", "actCheckCorePipe"}));
}

TEST_F(ShellTest, TheRibbonHidesGroupsTabsAndItsPages)
{
    TCaRibbon& ribbon = Ribbon();
    EXPECT_TRUE(ribbon.SetGroupVisible(QStringLiteral("测量"), false));
    EXPECT_TRUE(ribbon.FindGroup(QStringLiteral("测量"))->isHidden());
    // An unknown caption is reported by false and is no error, which is how a caller notices a
    // misspelt group.
    EXPECT_FALSE(ribbon.SetGroupVisible(QStringLiteral("没有这个组"), false));
    // Hiding a tab does not shift the others: the tab found by its caption can still be asked for
    // at index 6.
    ribbon.SetTabVisible(ribbon.TabIndexOf(QStringLiteral("帮助")), false);
    EXPECT_FALSE(ribbon.IsTabVisible(6));
    ribbon.SetMinimized(true);
    EXPECT_TRUE(ribbon.IsMinimized());
    // isVisible() is false for anything in a window that was never shown, so the window has to be
    // up before the minimized and the restored page can be told apart.
    Win->show();
    QApplication::processEvents();
    EXPECT_FALSE(ribbon.FindGroup(QStringLiteral("工程设置"))->isVisible());
    ribbon.SetMinimized(false);
    // Pending events are handled first so that the page is back before its visibility is read.
    QApplication::processEvents();
    EXPECT_TRUE(ribbon.FindGroup(QStringLiteral("工程设置"))->isVisible());
}

TEST_F(ShellTest, TheApplicationMenuAndTheQuickAccessBarHoldTheFileActions)
{
    QStringList menu;
    // Separators are skipped, and a submenu is listed by its title instead of an objectName. That
    // is why the list ends with 最近打开.
    for (QAction* action : Ribbon().ApplicationMenu()->actions())
        if (!action->isSeparator())
            menu << (action->menu() ? action->menu()->title() : action->objectName());
    EXPECT_EQ(menu, QStringList({"actProjectNew", "actProjectOpen", "actProjectSave", "actProjectSaveAs", "actZipJob",
                                 "actProjectClose", "最近打开"}));
    QStringList quick;
    // Nothing is filtered here, so a separator added to the bar would show up as an extra entry
    // and fail the comparison.
    for (QAction* action : Ribbon().QuickAccessBar()->actions())
        quick << action->objectName();
    EXPECT_EQ(quick, QStringList({"actProjectNew", "actProjectOpen", "actProjectSave", "actProjectClose", "actUndo",
                                  "actRedo"}));
    EXPECT_EQ(Ribbon().QuickAccessBar()->windowTitle(), QStringLiteral("快捷菜单"));
    Ribbon().SetDocumentName(QStringLiteral("住宅楼"));
    EXPECT_EQ(Ribbon().DocumentName(), QStringLiteral("住宅楼"));
}

TEST_F(ShellTest, TheDocksAndTheStatusBar)
{
    // Key is the objectName of the dock. QMainWindow::saveState() and restoreState() recognise
    // docks by that name, so a changed or repeated key would stop a stored layout from matching.
    struct TCase {
        const char* Caption;
        const char* Key;
    };
    const TCase docks[] = {
        {"图纸", "{3F955F75-0366-4A46-94F1-EE28C30AC400}"},   {"书签", "{B85DDCC1-9CC8-4790-AB67-91E265DCD4E8}"},
        {"缩略图", "{4C51EFA8-89C4-401E-AFF5-0CBA908B526C}"}, {"图板", "{8D835DD0-3964-4394-A451-D6E7565C940D}"},
        {"图纸切换", "{33CB4ABB-B5EE-4D59-8F7C-52B05A22DFE6}"}, {"构件表", "{51EF6ED3-D220-46FC-BDFF-E2115E824615}"},
        {"图形属性", "{487BDDFA-DB98-484E-A2AC-2E281B36231F}"}, {"构件库", "{9D5CB991-6BC1-4C09-A389-91D120128CD7}"},
        {"系统编号", "{370BF78D-EE0B-4274-878D-D1C34A82AEC4}"}, {"构件汇总", "{C953B3BC-09CD-472B-A8AC-976430308FDA}"},
        {"工程构件", "{9150DE66-0C8A-481A-B5AD-535CAB10917F}"}, {"构件输入参数", "{27D191B4-71E1-443D-9233-57E87FE102D6}"},
        {"工程清单定额", "{FAC6C497-97F3-4720-913D-BE634E2B23BA}"}, {"构件小计", "{16F2D177-C2AB-4CC5-880C-0574A4C4258E}"},
        {"图纸查看", "{9DE33975-04B8-4BBB-A20F-DD5F8E5F946A}"}, {"导航栏", "{4F3B010E-A896-44EF-863B-F1F677712421}"},
    };
    const auto all = Win->findChildren<QDockWidget*>();
    // The total is checked besides the table, so a dock that is added to the window but not to the
    // table is noticed.
    EXPECT_EQ(all.size(), 16);
    for (const TCase& c : docks) {
        QDockWidget* dock = Win->FindDock(QString::fromUtf8(c.Caption));
        ASSERT_NE(dock, nullptr) << c.Caption;
        EXPECT_EQ(dock->objectName(), QString::fromLatin1(c.Key));
        // The lookup is done from both sides: the caption leads to a dock with the right key, and
        // the key leads back to the same dock.
        EXPECT_EQ(Win->findChild<QDockWidget*>(QString::fromLatin1(c.Key)), dock);
    }
    EXPECT_EQ(Win->tabPosition(Qt::BottomDockWidgetArea), QTabWidget::South);
    EXPECT_EQ(Win->tabPosition(Qt::LeftDockWidgetArea), QTabWidget::South);
    EXPECT_EQ(Win->ImageDock->widget(), View.GetWidget());

    // A maximized window would not keep the size set next, and the widths below depend on it.
    Win->setWindowState(Qt::WindowNoState);
    Win->resize(1400, 800);
    Win->show();
    QApplication::processEvents();
    // Panels 3 and 4 are among these although they are hidden further down, so their width of 30
    // has to be set apart from their being shown.
    const int widths[] = {200, 100, 60, 30, 30};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Win->StatusPanels[i]->width(), widths[i]) << i;
    EXPECT_EQ(Win->StatusPanels[0], Win->ToolStatus);
    EXPECT_EQ(Win->StatusPanels[6], Win->FileNameStatus);
    EXPECT_EQ(Win->StatusPanels[7]->width(), 80);
    EXPECT_EQ(Win->StatusPanels[8]->width(), 200);
    EXPECT_EQ(Win->StatusPanels[9]->width(), 100);
    for (int i : {3, 4, 5})
        EXPECT_TRUE(Win->StatusPanels[i]->isHidden()) << i;
    EXPECT_EQ(qobject_cast<QLabel*>(Win->StatusPanels[3])->text(), QStringLiteral("Snap"));
    EXPECT_EQ(qobject_cast<QLabel*>(Win->StatusPanels[5])->text(), QStringLiteral("Freehand"));
    EXPECT_TRUE(Win->StatusProgressBar->isHidden());
    // Panels 0 to 2 take 200 + 100 + 60 and panels 7 to 9 take 80 + 200 + 100, together 740 of the
    // 1400 pixels. Up to 660 remain for the name before margins, well above the 300 asked for.
    EXPECT_GT(Win->FileNameStatus->width(), 300) << "the file name takes the room the others leave";
    Win->SetFileNameStatusText(QStringLiteral("一层平面.dwg"));
    EXPECT_EQ(Win->FileNameStatus->text(), QStringLiteral("一层平面.dwg"));
    // The name is set as text and as tooltip together, so changing one without the other fails
    // here.
    EXPECT_EQ(Win->FileNameStatus->toolTip(), QStringLiteral("一层平面.dwg"));
    Win->SetStatusPanelText(1, QStringLiteral("比例"));
    EXPECT_EQ(qobject_cast<QLabel*>(Win->StatusPanels[1])->text(), QStringLiteral("比例"));
}

TEST_F(ShellTest, ScreenshotsOfEveryTab)
{
    Win->setWindowState(Qt::WindowNoState);
    Win->resize(1600, 900);
    Win->show();
    // The flag is set before the update, as the update is what carries it over to the actions.
    ActionStateEnabled = true;
    Win->UpdateActionStates();
    for (int tab = 0; tab < Ribbon().TabCount(); ++tab) {
        // The last tab is hidden at the start, so each tab is made visible before it is activated.
        Ribbon().SetTabVisible(tab, true);
        Ribbon().SetActiveTab(tab);
        QApplication::processEvents();
        // An empty result counts as a failed picture. The tab index goes into the file name, so
        // the pictures do not overwrite each other.
        EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*Win, QStringLiteral("main_window_tab%1.png").arg(tab)).isEmpty());
    }
}

TEST_F(ShellTest, TheRealDrawingViewSitsOnTheDrawingBoard)
{
    // The view is created without a parent or a delete, because the window takes it into its dock
    // and frees it there.
    auto* view = new TfrmImage;
    // The adapter stays with the test. The window keeps only its address, so the adapter has to
    // outlive the window.
    TCaFrmImageView adapter(view);
    Win->SetImageView(&adapter);
    EXPECT_EQ(Win->ImageDock->widget(), view);
    EXPECT_EQ(Win->GetImageView(), &adapter);
    Win->setWindowState(Qt::WindowNoState);
    Win->resize(1200, 800);
    Win->show();
    QApplication::processEvents();
    EXPECT_TRUE(view->isVisible());
    // With no page loaded the adapter answers that it is not a CAD drawing, rather than failing.
    EXPECT_FALSE(adapter.GetIsCAD());
    // Without a page the view's commands do nothing and the states say so.
    Act("actPicZoomtoFit")->trigger();
    Act("actPicZoomIn")->trigger();
    ActionStateEnabled = true;
    Win->UpdateActionStates();
    // The zoom is disabled although ActionStateEnabled is true, so a missing page overrides the
    // flag. Help does not depend on a page and stays enabled.
    EXPECT_FALSE(Act("actPicZoomtoFit")->isEnabled());
    EXPECT_TRUE(Act("actHelp")->isEnabled());
    Win->FromEstmatingToImageDock();
    EXPECT_FALSE(Win->ImageDock->isHidden());
    // The window frees the view with its dock, before the services the view uses.
    Win.reset();
    // The old window is destroyed while the adapter is still in scope; a new one takes its place
    // so that the fixture holds a window again when the test ends.
    Win = std::make_unique<TfrmMain>();
}
