// Every command of the main window's ribbon, application menu, quick-access bar and navigator
// either does something a user sees (a window, a dock, a mode of the drawing view) or is
// disabled with a hint; and the recognition tools of the component-set panel reach the ribbon.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/forms/unFrmDistinguishOption.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaShellImageView.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolBox>
#include <QWizard>

namespace road {
namespace {

// What a click on the command must show.
enum TKind : quint8 {
    // Walk passes this only if Answers.Seen grew during the click. The window's title is not
    // compared with the note.
    kModal,   // a modal window comes up (answered with its cancel or close button)
    // Walk needs the two Facts snapshots around the first click to differ. The second click is not
    // checked.
    kDock,    // a dock is shown or hidden (a second click puts it back)
    // A modal window also satisfies this kind, for commands that show either a panel or a message.
    kChange,  // the drawing view's mode, command, picture or the window's panels change
    // Walk never clicks such a command. It checks that it is off and that the tooltip and, where
    // there is an action, the status tip both carry "暂未提供".
    kPending, // disabled, its hint saying the command is not available yet
    // Found disabled, the command is accepted as it is. Found enabled, it falls to the default
    // case of Walk and must open a window or change a fact.
    kOff,     // disabled in this state of the project (the note says why); when on, it works
    kRuns,    // enabled and run; what it changes is not on this project (the note says why)
    // The button itself must be enabled but is not clicked. Such a row is found by the button's
    // text, since the button is walked without an action.
    kMenu,    // a drop-down menu of the ribbon; its items are walked one by one
    kSelected, // turns the selected shapes: off without a selection, else run (a symmetric
               // symbol may look the same after the turn)
};

// One expectation. Action is the object name of the QAction or, for kMenu, the caption of the
// drop-down button. The order of rows has no effect, because the walk follows the ribbon and looks
// each name up.
struct TCommand {
    const char* Action;
    TKind Kind;
    // Only printed when a check fails, so changing it cannot change a result.
    const char* Note;
};

// With the sample project open on its first page (a picture with a scale).
const TCommand Commands[] = {
    // 首页
    {"actProjectSummary", kModal, "工程概况"},
    {"actStairTools", kModal, "楼层设置"},
    {"actPrjComputeRule", kModal, "定额规则"},
    {"actProjectPrec", kModal, "工程精度"},
    {"actPipeFromLead", kModal, "导线穿管最小管径关系表"},
    {"actSetMainEquip", kChange, "the main-equipment table shows"},
    {"构件检查", kMenu, ""},
    {"actCheckRepeatCompSet", kModal, "询问"},
    {"actCrashCheck", kChange, "the collision panel shows"},
    {"actCheckPointComp", kChange, "the isolated point panel shows"},
    {"actCheckIsolatedLine", kChange, "the isolated line panel shows"},
    {"actCheckPointwithVerPipe", kChange, "the panel of points without risers or its message"},
    {"actCheckUnDrawPointComp", kOff, "needs a CAD page in the model layout"},
    {"actCheckCorePipe", kChange, "the main-pipe panel shows"},
    {"actPrjReCalc", kModal, "the recalculation question"},
    {"actSummaryReport", kModal, "打印预览"},
    {"actOneKeyPick", kOff, "needs a CAD page in the model layout"},
    {"actPipeCalcResult", kModal, "询问"},
    {"actAutoDispose", kModal, "询问"},
    {"actCalcDuctArea", kModal, "询问"},
    {"actNewRegionShape", kChange, "the region drawing starts"},
    {"actShowAllRegionShape", kRuns, "the sample has no regions to show"},
    {"actHideAllRegionShape", kRuns, "the sample has no regions to hide"},
    {"actDuctExtension", kChange, "the extension pick"},
    {"actMoveEndPoint", kChange, "the end-point command"},
    {"actPicScale", kModal, "比例尺"},
    {"actRuler", kChange, "the ruler"},
    {"AcOrthogonalAxis", kModal, "轴网"},
    {"actNote", kChange, "the note placement"},
    {"缩放", kMenu, ""},
    {"actPicZoom", kChange, "the zoom box"},
    {"actPicZoomtoFit", kChange, "the picture fits"},
    {"actPicZoomIn", kChange, "the picture grows"},
    {"actPicZoomOut", kChange, "the picture shrinks"},
    {"actPicMove", kChange, "the pan"},
    {"actStartDraw", kOff, "needs a current component class"},
    {"actPauseDraw", kOff, "needs a drawing under way"},
    {"actPicDigitizer", kOff, "needs a paused drawing"},
    {"actStopDraw", kOff, "needs a drawing under way"},
    {"actSplitter", kModal, "拆分图纸"},
    {"actSplitCurrentImage", kOff, "needs a CAD page in the model layout"},
    {"actShow3DModel", kRuns, "the 3D view of the page, or its message when nothing is drawable"},
    {"actTestExport", kPending, ""},
    {"actAnswerSetAndExport", kModal, "标准答案设置与导出"},
    // 工程
    {"actMergeProject", kModal, "合并工程"},
    {"actCompareProject", kModal, "比对工程"},
    {"actZipJob", kModal, "压缩工程"},
    {"actUnZipJob", kModal, "解压工程"},
    {"actExImportCompSet", kModal, "工程构件导入导出"},
    {"actLibExImportCompSet", kPending, ""},
    {"actSetPassWord", kModal, "设置密码"},
    {"actPrjSetting", kModal, "工程结果设置"},
    {"actNormContrast", kModal, "指标检查"},
    {"actBackupAdmin", kModal, "工程备份管理"},
    {"actCompileExPlain", kRuns, "starts the notes editor, stood in for by a program that ends at once"},
    // 图纸
    {"actAddPic", kModal, "添加图纸"},
    {"actPicRename", kModal, "the page's properties"},
    {"actPicRenameBatch", kModal, "批量更改图纸名称"},
    {"actPicRotateLeft", kChange, "the picture turns"},
    {"actPicRotateRight", kChange, "the picture turns"},
    {"actPicRotate180", kChange, "the picture turns"},
    {"actPicLevel", kChange, "the levelling pick"},
    {"actPicRotateBatch", kModal, "批量旋转图纸"},
    {"actPicFlipVert", kChange, "the picture flips"},
    {"actPicFlipHorz", kChange, "the picture flips"},
    {"actLayers", kOff, "needs a page of a loaded CAD drawing; then the layers dialog"},
    {"actPicInvertBackgroud", kPending, ""},
    {"actPicCropAsNew", kChange, "the crop pick"},
    // 工具
    {"actShapeRotateLeft", kSelected, "needs a selected shape"},
    {"actShapeRotateRight", kSelected, "needs a selected shape"},
    {"actShapeFlipVert", kSelected, "needs a selected shape"},
    {"actShapeFlipHorz", kSelected, "needs a selected shape"},
    {"actRotateSelShapesByPoint", kSelected, "needs a selected shape"},
    {"actRotateByThreePoints", kSelected, "needs a selected shape"},
    {"actNewShapeArea", kModal, "新建构件"},
    {"actNewShapeLine", kModal, "新建构件"},
    {"actNewShapePoint", kModal, "新建构件"},
    {"actAddCADLine", kOff, "needs a CAD page in model space"},
    {"actExtendCADLine", kOff, "needs a CAD page in model space"},
    {"actPruneCADLine", kOff, "needs a CAD page in model space"},
    {"actMoveCADEntity", kOff, "needs a CAD page in model space"},
    {"actCopyCADEntity", kOff, "needs a CAD page in model space"},
    {"actDeleteCADEntity", kOff, "needs a CAD page in model space"},
    {"actModifyEntityLayer", kOff, "needs a CAD page in model space"},
    // 视图
    {"actNavigate", kDock, "导航栏"},
    {"actFrmComponentSet", kDock, "工程构件"},
    {"actBookmark", kDock, "书签"},
    {"actPrincipleImageForm", kDock, "图纸查看"},
    {"actOverviewForm", kDock, "缩略图"},
    {"actPageSwitch", kDock, "图纸切换"},
    {"actResetLayout", kChange, "the start layout comes back"},
    {"actSaveLayout", kModal, "保存布局"},
    {"actLayoutAdmin", kModal, "预设布局管理"},
    // 系统维护
    {"actPartsLibrary", kModal, "系统构件库"},
    {"actUserPartsLibrary", kModal, "自定义构件库"},
    {"actSysPrecision", kModal, "系统精度"},
    {"actSetComputeRule", kModal, "定额规则"},
    {"actNormEdit", kModal, "指标维护"},
    {"actSetting", kModal, "系统参数维护"},
    {"actUpgradeComp", kOff, "its group is hidden"},
    // 帮助
    {"actHelp", kModal, "the missing help file"},
    {"actStandard", kModal, "the missing standards file"},
    {"actAbout", kModal, "关于"},
    {"actUpgrade", kModal, "the upgrade notice"},
    // Application menu and quick-access bar
    {"actProjectNew", kModal, "新建工程"},
    {"actProjectOpen", kModal, "the open dialog"},
    {"actProjectSave", kChange, "the project is saved"},
    {"actProjectSaveAs", kModal, "另存为"},
    {"actProjectClose", kChange, "the project closes (walked last)"},
    {"actUndo", kOff, "nothing to undo"},
    {"actRedo", kOff, "nothing to redo"},
};

// Gives the first row with this name, so a second row for the same command would never be read. An
// unknown name gives null, which Walk turns into a fatal failure: a command added to the ribbon
// needs a row here.
const TCommand* FindCommand(const QString& AName)
{
    for (const TCommand& c : Commands)
        if (AName == QString::fromUtf8(c.Action))
            return &c;
    return nullptr;
}

// The windows a cancel did not close (they were then closed by force).
QStringList& StuckWindows()
{
    // A static, because CloseAsCancelled is a free function without access to the fixture. It is
    // not emptied between tests of one process.
    static QStringList stuck;
    return stuck;
}

void PressCancel(QWidget* AWindow);

// A modal window answered as a user who changes nothing: its cancel, close or no button, else
// the window's own close. A window that stays up is written down and closed by force.
void CloseAsCancelled(QWidget* AWindow)
{
    // Pressing the button may delete the window. The QPointer then turns null, so the checks below
    // do not touch freed memory.
    QPointer<QWidget> window(AWindow);
    PressCancel(AWindow);
    QApplication::processEvents();
    // Only a window that is still the active modal one counts as stuck. If the cancel brought up a
    // further modal window on top, this one is neither written down nor forced.
    if (window && window->isVisible() && QApplication::activeModalWidget() == window) {
        StuckWindows() << window->windowTitle() + QLatin1Char(' ') + WindowText(window);
        // The qualified call skips any override of done() in the dialog's own class, so a dialog
        // that refuses to close there still goes away and the test does not hang in its event
        // loop.
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->QDialog::done(QDialog::Rejected);
        else
            window->close();
    }
}

// Tries the special dialogs first, then captions, then the window's own reject or close. It does
// not check that the window really went; CloseAsCancelled does that.
void PressCancel(QWidget* AWindow)
{
    if (auto* files = qobject_cast<QFileDialog*>(AWindow)) {
        files->reject();
        return;
    }
    // The wizard's cancel button is taken by its role, so its caption does not matter.
    if (auto* wizard = qobject_cast<QWizard*>(AWindow)) {
        QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
        return;
    }
    // The order is a preference. The refusing captions come first and "确定" and "OK" last, so a
    // window with "确定" and "取消" is cancelled, while a message with a lone "确定" is confirmed. A
    // disabled match is passed over for the next caption.
    for (const char* text : {"取消", "关闭", "否", "退出", "Cancel", "Close", "确定", "OK"})
        if (QAbstractButton* button = FindButton(AWindow, U(text)); button && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    // No usable button was found: a dialog is rejected, while a plain window has no reject and is
    // closed.
    if (auto* dialog = qobject_cast<QDialog*>(AWindow))
        dialog->reject();
    else
        AWindow->close();
}

// Walk is the centre of this fixture: it looks up the expectation, prepares an answer for a modal
// window, clicks, and compares Facts from before and after. Escape then clears the mode so that
// the next command starts from a neutral view.
class RoadCommandsTest : public TRoad {
protected:
    // One mediator serves the whole process, so a mode left on by one command is still on for the
    // next.
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    // Null once the project is closed, which is how the end of the first test recognises the
    // closing.
    TCaProject* Project() const { return Main()->GetCurProject(); }
    // Null while there is no image view. Facts and Escape check for this and skip their view part.
    QWidget* View() const { return Main()->GetImageView() ? Main()->GetImageView()->GetWidget() : nullptr; }

    // The sample project open and its first page shown.
    void WaitForSamplePage()
    {
        // The project is tested first because the page is only asked for once there is one. A
        // current page is not enough either: its image must be open before a picture can be
        // compared or clicked.
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }

    // What a user can see of the window besides modal windows, as facts.
    QStringList Facts() const
    {
        // The lists are compared as a whole, so one differing entry is enough to count as a
        // change, and the joined list can be printed when nothing changed.
        QStringList facts;
        TCaImageMediator& m = Mediator();
        facts << QStringLiteral("pick %1 op %2 state %3").arg(int(m.GetPickupMetafileState())).arg(int(m.GetOpFunc()))
                     .arg(int(m.GetOperationState()));
        // Only the class name is kept, so replacing a command by another of the same class does
        // not show up in this entry.
        facts << QStringLiteral("command ") + (m.GetCommand() ? m.GetCommand()->ClassName() : QString());
        for (QDockWidget* dock : Main()->findChildren<QDockWidget*>())
            facts << dock->windowTitle() + (dock->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        // Menus are left out because Walk itself pops one up for a menu item; counted here, it
        // could pass for an effect of the command.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != Main() && top->isVisible() && !qobject_cast<QMenu*>(top))
                facts << QStringLiteral("window ") + top->windowTitle();
        // The pixels of the view are reduced to one hash. Zooming, turning or flipping the picture
        // changes it without the test knowing the expected image.
        if (QWidget* view = View()) {
            const QImage picture = view->grab().toImage();
            facts << QStringLiteral("view %1").arg(qHashBits(picture.constBits(), size_t(picture.sizeInBytes())));
        }
        // The dirty flag is what makes saving visible: on a changed project, actProjectSave clears
        // it while the picture may stay the same.
        if (TCaProject* project = Project())
            facts << QStringLiteral("project dirty %1").arg(project->GetDirty());
        else
            facts << QStringLiteral("no project");
        return facts;
    }

    // Puts the view back to no command, as Esc does for a user.
    void Escape()
    {
        // The key is sent to the view directly, whichever widget has the focus. Without a view
        // there is nothing to reset.
        if (QWidget* view = View()) {
            QTest::keyClick(view, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }

    // One command by its ribbon button, menu item or quick-access button; a failure names it.
    void Walk(const QString& AName, QWidget* AButton, QMenu* AMenu, QAction* AAction)
    {
        // The callers pass four combinations: button and action for a ribbon or quick-access
        // button, button alone for a drop-down, menu and action for a menu item, and action alone
        // for a hidden command. The last always counts as disabled. AButton and AAction must not
        // both be null, as the hint is read from one of them.
        SCOPED_TRACE(AName.toStdString());
        const TCommand* command = FindCommand(AName);
        ASSERT_NE(command, nullptr) << "no expectation for " << AName.toStdString();
        // A button of a hidden group counts as disabled.
        const bool enabled = AButton ? AButton->isEnabled() && AButton->isVisible() : AMenu && AAction->isEnabled();
        const QString hint = AButton ? AButton->toolTip() : AAction->toolTip();
        // Noted before any check, so the list also holds the commands that are skipped as
        // disabled.
        Walked << AName;
        if (command->Kind == kPending) {
            EXPECT_FALSE(enabled);
            EXPECT_TRUE(hint.contains(U("暂未提供"))) << hint.toStdString();
            if (AAction) {
                EXPECT_TRUE(AAction->statusTip().contains(U("暂未提供")));
            }
            return;
        }
        // A command off in this state is enabled by the earlier steps at times; then it works.
        if ((command->Kind == kOff || command->Kind == kSelected) && !enabled)
            return;
        // From here on the command must be usable. A failure only leaves Walk; the ribbon loop
        // looks at HasFatalFailure to stop the test.
        ASSERT_TRUE(enabled) << "disabled without a hint: " << hint.toStdString();
        // The drop-down is not opened here, because the caller walks its items and each of those
        // calls pops the menu up itself.
        if (command->Kind == kMenu)
            return;
        // Seen keeps growing over the whole test, so only the difference tells whether this click
        // opened a window: 7 before and 8 after means one.
        const int seen = Answers.Seen.size();
        // This must come before the click. A modal window runs its own event loop inside the
        // click, which would not return until something answers the window.
        Answers.Then(CloseAsCancelled);
        // Taken right before the click and before the menu pops up, so that neither the
        // preparation nor the menu counts as an effect.
        const QStringList before = Facts();
        // popup() returns at once, whereas exec() would block here. The menu has to be exposed
        // before the click, since the item is hit by its position in the menu.
        if (AMenu) {
            AMenu->popup(Main()->mapToGlobal(QPoint(200, 200)));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(AMenu));
            QTest::mouseClick(AMenu, Qt::LeftButton, {}, AMenu->actionGeometry(AAction).center());
        } else {
            QTest::mouseClick(AButton, Qt::LeftButton);
        }
        // Leaves time for effects that arrive through timers or queued events before the second
        // snapshot.
        QTest::qWait(60);
        QApplication::processEvents();
        const bool modal = Answers.Seen.size() > seen;
        // An answer nobody used is dropped; otherwise it would be waiting for a window of a later
        // step.
        if (!modal)
            Answers.Clear();
        const QStringList after = Facts();
        // The remaining commands need an open project, which is why actProjectClose is kept out of
        // the menu and quick-access walks and done at the end.
        EXPECT_TRUE(Project()) << "the project was closed";
        // kPending and kMenu have already returned. Besides kChange, the default case takes a kOff
        // command that was found enabled.
        switch (command->Kind) {
        case kModal:
            EXPECT_TRUE(modal) << "no window came up (" << command->Note << ")";
            break;
        // For these it is enough that the command was enabled and the click came back with the
        // project still open.
        case kRuns:
        case kSelected:
            break;
        case kDock:
            EXPECT_NE(before, after) << "no dock changed";
            // Puts the dock back so that later commands meet the same layout. A dock command
            // therefore has to be walked by its button, since AButton is null for a menu item.
            QTest::mouseClick(AButton, Qt::LeftButton);
            QApplication::processEvents();
            break;
        default:
            EXPECT_TRUE(modal || before != after)
                << "nothing changed (" << command->Note << "): " << before.join(QLatin1Char('|')).toStdString();
            break;
        }
        // Ends a pick or drawing mode the command may have started, so the next snapshot does not
        // begin inside it.
        Escape();
    }

    // Names in the order walked. One that sits both on the ribbon and in a menu or bar appears
    // more than once.
    QStringList Walked;
};

} // namespace

// The stages share one running project, so their order matters: handlers, ribbon tabs, application
// menu, quick-access bar, navigator, and last the closing, after which the other commands have no
// project to work on.
TEST_F(RoadCommandsTest, EveryRibbonMenuAndQuickAccessCommandWorksOrIsDisabledWithAHint)
{
    WaitForSamplePage();
    // Has to be set before the ribbon walk reaches actCompileExPlain, which would otherwise start
    // the real editor.
    Main()->NotesEditorProgram = QStringLiteral("true");
    Shot("1-sample-page");
    TCaRibbon* ribbon = Main()->rbnMain;
    QTabBar* tabs = ribbon->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);

    // Every action either has a handler or says it is not available yet.
    TCaActionManager* manager = Main()->ActionManager1;
    // Goes through the manager's own list, so an action is checked here even if no visible tab or
    // menu leads to it.
    for (int i = 0; i < manager->ActionCount(); ++i) {
        QAction* action = manager->Action(i);
        EXPECT_TRUE(manager->HasHandler(manager->HandlerName(action)) || action->toolTip().contains(U("暂未提供")))
            << action->objectName().toStdString() << " has no handler and no hint";
    }

    QAction* close = Action("actProjectClose");
    for (int tab = 0; tab < ribbon->TabCount(); ++tab) {
        // A hidden tab cannot be clicked, so its commands are not walked.
        if (!tabs->isTabVisible(tab))
            continue;
        // The tab has to be really switched: Walk counts a button as enabled only if it is
        // visible, and the buttons of a tab that is not current are not.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        QApplication::processEvents();
        for (TCaRibbonGroup* group : ribbon->Groups(tab)) {
            for (QToolButton* item : group->Items()) {
                if (auto* button = qobject_cast<TCaRibbonButton*>(item)) {
                    // Passing no button makes Walk treat the command as disabled, so its row must
                    // be kPending, kOff or kSelected. actUpgradeComp is such a case.
                    if (group->isHidden() || !button->Action()->isVisible()) {
                        Walk(button->Action()->objectName(), nullptr, nullptr, button->Action());
                        continue;
                    }
                    Walk(button->Action()->objectName(), button, nullptr, button->Action());
                } else if (QMenu* menu = item->menu()) {
                    Walk(item->text(), item, nullptr, nullptr);
                    // Unlike in the application menu below, nothing is filtered out here: each
                    // entry needs an object name with a row in the table, and a separator would
                    // fail as unknown.
                    for (QAction* entry : menu->actions())
                        Walk(entry->objectName(), nullptr, menu, entry);
                }
                // An ASSERT inside Walk returns only from Walk, so without this check the loop
                // would carry on after a fatal failure.
                if (HasFatalFailure())
                    return;
            }
        }
    }
    Shot("2-after-ribbon");
    // The application menu and the quick-access bar, "关闭" last: it closes the project.
    QMenu* appMenu = ribbon->ApplicationMenu();
    // Separators and entries with a submenu have no command of their own to click.
    for (QAction* entry : appMenu->actions())
        if (!entry->isSeparator() && !entry->menu() && entry->objectName() != close->objectName())
            Walk(entry->objectName(), nullptr, appMenu, entry);
    // The bar's own button for the action is clicked, so its visibility and tooltip are what Walk
    // judges.
    for (QAction* entry : ribbon->QuickAccessBar()->actions())
        if (entry->objectName() != close->objectName())
            Walk(entry->objectName(), ribbon->QuickAccessBar()->widgetForAction(entry), nullptr, entry);
    // Guards against loops that ran over empty menus, which would pass without checking anything.
    EXPECT_TRUE(Walked.contains(QStringLiteral("actProjectSave")));

    // The navigator's settings items follow their commands: an unavailable one is disabled with the hint.
    auto* navigator = Main()->findChild<TfrmNavigator*>();
    ASSERT_NE(navigator, nullptr);
    // Only the state of the items is checked here, without a click: enabled, or disabled with the
    // hint.
    for (int i = 0; i < navigator->rzgrpGCGK->count(); ++i) {
        QListWidgetItem* item = navigator->rzgrpGCGK->item(i);
        const bool enabled = item->flags().testFlag(Qt::ItemIsEnabled);
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(enabled || item->toolTip().contains(U("暂未提供")));
    }
    // The settings list is on the second page of the tool box. Until that page is current the list
    // is not visible and its items cannot be clicked.
    navigator->RzGroupBar1->setCurrentIndex(1);
    ASSERT_TRUE(WaitUntil([navigator] { return navigator->rzgrpGCGK->isVisible(); }, 5000));
    QTest::qWait(100);
    for (const char* caption : {"概况", "楼层设置"}) {
        // value(0) gives null when no item has this caption, so the check below fails cleanly
        // instead of reading past an empty list.
        QListWidgetItem* item = navigator->rzgrpGCGK->findItems(U(caption), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << caption;
        const int seen = Answers.Seen.size();
        Answers.Then(CloseAsCancelled);
        // Item views take mouse events on their viewport, and visualItemRect is given in viewport
        // coordinates.
        QWidget* viewport = navigator->rzgrpGCGK->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, navigator->rzgrpGCGK->visualItemRect(item).center());
        QTest::qWait(60);
        EXPECT_GT(Answers.Seen.size(), seen) << caption << " opened nothing";
    }
    navigator->RzGroupBar1->setCurrentIndex(0);
    Shot("3-before-close");

    // "关闭" from the application menu: the project is closed.
    Answers.Then([](QWidget* AWindow) { QTest::mouseClick(FindButton(AWindow, U("否")), Qt::LeftButton); });
    // The entry is clicked directly instead of through Walk, which expects the project to stay
    // open.
    appMenu->popup(Main()->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(appMenu));
    QTest::mouseClick(appMenu, Qt::LeftButton, {}, appMenu->actionGeometry(close).center());
    EXPECT_TRUE(WaitUntil([this] { return Project() == nullptr; }, 5000));
    // Closing need not ask anything, so the prepared "否" may still be waiting.
    Answers.Clear();
    Shot("4-closed");
    // Checked last because the list fills up during the whole walk. Each entry names a window that
    // ignored its own cancel.
    EXPECT_TRUE(StuckWindows().isEmpty()) << "not closed by their cancel: " << StuckWindows().join(QLatin1Char('|')).toStdString();
}

} // namespace road

namespace road {
namespace {

// Twelve inserts of one lamp block on a floor plan, in millimetres, 3 m apart.
constexpr int LampColumns = 4;
// With the four columns this makes 3 x 4 = 12 inserts, the number the recognition must add.
constexpr int LampRows = 3;
// The last lamp lies at x = 2000 + 3 * 3000 = 11000 and y = 2000 + 2 * 3000 = 8000, inside the
// 14000 x 10000 outline of the walls. More rows, columns or spacing need a larger outline.
constexpr double LampSpacing = 3000;
// Both coordinates of the first lamp's centre, which is also the point the test picks.
constexpr double LampOrigin = 2000;

// Needs /usr/bin/python3 with the ezdxf module. A missing interpreter, a script error or a timeout
// all give false, which the test reports as a failed setup.
bool WriteLampPlan(const QString& AFile)
{
    // Each arg() fills the lowest remaining marker, everywhere it occurs, so the calls below must
    // keep the order rows, columns, origin, spacing. %3 and %4 appear twice, for x and y. Any
    // further percent sign followed by a digit in the script would be taken for a marker too.
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2010')
doc.header['$INSUNITS'] = 4
doc.layers.add('灯具')
doc.layers.add('墙')
lamp = doc.blocks.new('LAMP')
lamp.add_circle((0, 0), 200)
lamp.add_line((-200, -200), (200, 200))
lamp.add_line((-200, 200), (200, -200))
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (14000, 0), (14000, 10000), (0, 10000)], close=True, dxfattribs={'layer': '墙'})
for r in range(%1):
    for c in range(%2):
        msp.add_blockref('LAMP', (%3 + c * %4, %3 + r * %4), dxfattribs={'layer': '灯具'})
doc.saveas(sys.argv[1])
)")
                               .arg(LampRows)
                               .arg(LampColumns)
                               .arg(LampOrigin)
                               .arg(LampSpacing);
    // With -c the script itself is the argument, and the file name after it arrives as
    // sys.argv[1].
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, AFile});
    // The order matters: the exit code means something only once the process has finished.
    // waitForFinished also gives false if Python never started.
    return python.waitForFinished(60000) && python.exitCode() == 0 && QFileInfo::exists(AFile);
}

} // namespace

// Follows one path from file to undo: write the plan, add it as a page, choose a point class,
// recognise the lamps from one pick, take them back. Each step needs the state left by the one
// before, hence the many fatal checks.
TEST_F(RoadCommandsTest, LikeLampBlocksBecomeLampsFromTheRibbonAndOneUndoTakesThemAway)
{
    WaitForSamplePage();
    // Deletes the folder when it goes out of scope, so it is declared at test level and outlives
    // the page that was loaded from it.
    QTemporaryDir folder;
    const QString plan = QDir(folder.path()).filePath(QStringLiteral("lamps.dxf"));
    ASSERT_TRUE(WriteLampPlan(plan));
    TCaBluePrintList* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
    ASSERT_NE(pages, nullptr);
    // Also the index the new page will get: with 3 pages before, the added one is number 3 counted
    // from zero.
    const int pageCount = pages->Count();

    // "添加图纸": the folder chosen through "浏览", its one drawing's model space added.
    Answers.Then([this, &folder](QWidget* AWindow) {
        // A failed ASSERT in this answer leaves only the lambda. The wait for the new page after
        // the click then fails as well and ends the test.
        auto* wizard = qobject_cast<TfrmAddPages*>(AWindow);
        ASSERT_NE(wizard, nullptr) << WindowText(AWindow).toStdString();
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        ASSERT_EQ(wizard->currentId(), TfrmAddPages::wpLoadFiles);
        // Prepared inside the first answer, before "浏览" is pressed, because the file dialog comes
        // up during that click while the wizard is still open.
        Answers.Then([&folder](QWidget* AFiles) {
            auto* files = qobject_cast<QFileDialog*>(AFiles);
            ASSERT_NE(files, nullptr) << WindowText(AFiles).toStdString();
            files->setDirectory(folder.path());
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object. The directory set above becomes the choice.
            QMetaObject::invokeMethod(files, "accept");
        });
        QTest::mouseClick(wizard->btnBrowse, Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        ASSERT_EQ(wizard->currentId(), TfrmAddPages::wpSelectFiles);
        Shot("1-add-layouts", wizard);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        ASSERT_EQ(wizard->currentId(), TfrmAddPages::wpReady);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actAddPic"));
    // All three conditions are needed: the list has grown, the new page is the current one, and
    // its picture is open.
    ASSERT_TRUE(WaitUntil([&] {
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        return pages->Count() > pageCount && page == pages->GetBluePrint(pageCount) && page->GetImageOpen();
    })) << "the drawing did not become the shown page";
    TCaBluePrint* page = Mediator().GetCurBluePrint();
    EXPECT_TRUE(page->IsCAD());
    TfrmImage* view = Main()->FImageForm;
    // The CAD image may be shown later than the page is opened, and the pick below needs it to
    // convert coordinates.
    ASSERT_TRUE(WaitUntil([view] { return view->ShownCadImage() != nullptr; }));
    Shot("2-plan-shown");

    // On a CAD page in model space the CAD edit commands are on and each starts its command.
    for (const char* name : {"actAddCADLine", "actExtendCADLine", "actPruneCADLine", "actMoveCADEntity",
                             "actCopyCADEntity", "actDeleteCADEntity", "actModifyEntityLayer"}) {
        SCOPED_TRACE(name);
        // Waits because the commands need not be enabled at the very moment the page appears.
        ASSERT_TRUE(WaitUntil([this, name] { return Action(name)->isEnabled(); }, 5000));
        const int seen = Answers.Seen.size();
        Answers.Then(CloseAsCancelled);
        ASSERT_TRUE(ClickRibbon(name));
        QApplication::processEvents();
        const TCaBaseCommand* command = Mediator().GetCommand();
        // Either a window came up or the current command's class name contains "CAD". An unrelated
        // command still running does not pass.
        EXPECT_TRUE(Answers.Seen.size() > seen || (command && command->ClassName().contains(QStringLiteral("CAD"))))
            << (command ? command->ClassName().toStdString() : std::string("no command"));
        // Only the unused answer is dropped here; Escape then ends the command so that the next
        // one starts fresh.
        Answers.Clear();
        Escape();
    }

    // A lamp class of the component-set panel pressed: the component tools offer "图例识别".
    auto* panel = Main()->FComponentSetFormObj;
    ASSERT_NE(panel, nullptr);
    TCaComponentSet* lamps = nullptr;
    int row = -1;
    // Takes the first row that holds a component set digitized as a point and not slanted. Rows
    // without an item or with another kind of object are skipped, and the loop ends once a set is
    // found.
    for (int i = 0; i < panel->lbCompSet->count() && !lamps; ++i)
        if (auto* item = panel->ListRow(i))
            if (auto* set = dynamic_cast<TCaComponentSet*>(item->GetDataObj()))
                if (set->GetDigitizerType() == tdtPoint && set->GetDirection() != cdSlant) {
                    lamps = set;
                    row = i;
                }
    ASSERT_NE(lamps, nullptr) << "the sample has no point class in the panel";
    Answers.Then(CloseAsCancelled);
    QWidget* list = panel->lbCompSet->viewport();
    // Without scrolling, the rectangle of a row further down lies outside the viewport and the
    // click would miss it.
    panel->lbCompSet->scrollToItem(panel->lbCompSet->item(row));
    QTest::mouseClick(list, Qt::LeftButton, {}, panel->lbCompSet->visualItemRect(panel->lbCompSet->item(row)).center());
    QTest::qWait(100);
    Answers.Clear();
    // The very object found in the list must have become the current class, as the new lamps are
    // counted in it.
    ASSERT_EQ(Mediator().GetCurCaComponetSet(), lamps);
    // The button belongs to tools that appear only after a class is chosen, so it is waited for
    // before it is clicked.
    ASSERT_TRUE(WaitUntil([this] {
        TCaRibbonButton* button = RibbonButton("actPickupFormCAD");
        return button && button->isVisible();
    })) << "the component tools do not show 图例识别";
    Shot("3-component-tools");
    ASSERT_TRUE(ClickRibbon("actPickupFormCAD"));
    // The mode must already be on, or the click on the picture further down would not be taken as
    // the pick of a lamp.
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmPoint);

    // One lamp picked; the options answered with the whole page.
    const int before = lamps->Count();
    // Shows that the options dialog really came up, and tells in the failure message whether the
    // pick or the recognition went wrong.
    bool asked = false;
    Answers.Then([&asked](QWidget* AWindow) {
        auto* options = qobject_cast<TfrmDistinguishOption*>(AWindow);
        ASSERT_NE(options, nullptr) << WindowText(AWindow).toStdString();
        asked = true;
        // Clicks at the left edge, on the round mark. The centre of a wide radio button can lie
        // beyond its caption, where a click has no effect.
        QTest::mouseClick(options->rbWhole, Qt::LeftButton, {}, QPoint(6, options->rbWhole->height() / 2));
        QTest::mouseClick(options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QPointF canvas;
    // The pick point goes through two conversions: drawing units (2000, 2000) to canvas
    // coordinates here, then canvas to widget pixels in DrawingToScreen, which follows the current
    // zoom and position.
    view->ShownCadImage()->CADToCanvasCoords(LampOrigin, LampOrigin, canvas.rx(), canvas.ry());
    // repaint() draws at once, while update() would only queue it, so the view is up to date when
    // the point is converted and clicked.
    view->Image->repaint();
    QTest::mouseClick(view->Image, Qt::LeftButton, {}, view->DrawingToScreen(canvas.x(), canvas.y()));
    // Waits for at least twelve so that too many lamps do not end as a timeout; the exact check
    // follows.
    ASSERT_TRUE(WaitUntil([&] { return asked && lamps->Count() >= before + LampRows * LampColumns; }, 10000))
        << "asked " << asked << ", lamps " << lamps->Count() - before << "; windows "
        << Answers.Seen.join(QLatin1Char('|')).toStdString();
    // With 5 lamps before, exactly 17 are expected. The picked lamp is one of the twelve and must
    // not be added a second time.
    EXPECT_EQ(lamps->Count(), before + LampRows * LampColumns);
    Shot("4-twelve-lamps");

    // "撤消" on the quick-access bar takes all twelve away in one step.
    QToolBar* quick = Main()->rbnMain->QuickAccessBar();
    QAction* undo = nullptr;
    for (QAction* entry : quick->actions())
        if (entry->objectName() == QLatin1String("actUndo"))
            undo = entry;
    ASSERT_NE(undo, nullptr);
    // The recognition must have left something to undo; the button is clicked only once the action
    // is enabled.
    ASSERT_TRUE(WaitUntil([undo] { return undo->isEnabled(); }, 5000));
    QTest::mouseClick(quick->widgetForAction(undo), Qt::LeftButton);
    // A single click has to bring the count back to the start. If each lamp were its own undo
    // step, eleven would remain and the wait would fail.
    ASSERT_TRUE(WaitUntil([&] { return lamps->Count() == before; }, 5000)) << lamps->Count() - before << " left";
    Shot("5-undone");
}

} // namespace road
