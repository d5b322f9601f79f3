// The tools that work on many pages at once, reached as a user reaches them in the sample
// project: "图纸管理" and "导出图纸" from the pages panel's tool bar, "楼层关系" from its row
// menu, "批量旋转" and "批重命名" from the ribbon. The sample is put back afterwards.
#include "RoadPageSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Shell/forms/fmBatchRenamePage.h"
#include "Shell/forms/fmBatchRotate.h"
#include "Shell/forms/fmBluePrintFloor.h"
#include "Shell/forms/fmExportPage.h"
#include "Shell/forms/fmFloorList.h"
#include "Shell/forms/fmPagesAdmin.h"
#include <QComboBox>
#include <QContextMenuEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

namespace {

using road::U;

QByteArray FileBytes(const QString& APath)
{
    // A file that can't be opened gives the same empty array as an empty file. A caller that
    // compares contents should first make sure that one side isn't empty.
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window an answer left open (a failed step) is cancelled, so the walk goes on.
auto CancelLeftOpen(QWidget* AWindow)
{
    // The guard acts when the handler's scope ends, which includes the early return of a failed
    // ASSERT. It must be kept in a named variable, or it would fire at once. The QPointer turns
    // null if the window has been deleted meanwhile, and a dialog closed in the regular way is no
    // longer visible; in both cases nothing happens.
    return qScopeGuard([window = QPointer<QWidget>(AWindow)] {
        if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible()) {
            // Reported as a failure too, so that a dialog that didn't close by its own button is
            // noticed even when the checks before it held.
            ADD_FAILURE() << "left open: " << dialog->windowTitle().toStdString();
            dialog->reject();
        }
    });
}

// A click on a grid cell as a user clicks it.
void ClickCell(TZephraGrid* AGrid, int ACol, int ARow)
{
    // ARow counts the title rows, so callers add TitleRows() to a page's index.
    QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->CellRect(ACol, ARow).center());
}

// The tests compare two sides: PageNames reads the project's model, while the panel's list holds
// what the user sees and may follow a little later.
class RoadPageTools : public road::TRoadPagesKeepingSample {
protected:
    TfrmPages* Panel() const { return Main()->FPagesFormObj; }
    TCaProject* Project() const { return dynamic_cast<TCaProject*>(GetDocProject()); }
    // Needs an open project. PageNames tests for one before it calls this, so it can also be used
    // in a message when the project never opened.
    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList()); }
    QStringList PageNames() const
    {
        QStringList names;
        for (int i = 0; Project() && i < Pages()->Count(); ++i)
            names << Pages()->GetBluePrint(i)->GetName();
        return names;
    }
    // A click on the panel's tool button of the action.
    [[nodiscard]] bool ClickPanelTool(QAction* AAction)
    {
        // Null when the action has no button on this tool bar, which is reported as false.
        QWidget* button = Panel()->PagesToolbar->widgetForAction(AAction);
        if (!button || !road::WaitUntil([&] { return button->isVisible() && button->isEnabled(); }, 5000))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    // The picture page's row clicked as a user opens it; true once it is shown and loaded.
    [[nodiscard]] bool OpenPicturePage(const QString& AName)
    {
        // Unlike road::OpenPage this sends a single click, and it accepts only a page that ends up
        // as a picture.
        QListWidget* list = Panel()->lbList;
        const QList<QListWidgetItem*> rows = list->findItems(AName, Qt::MatchExactly);
        if (rows.isEmpty())
            return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.first()).center());
        TfrmImage* view = Main()->FImageForm;
        // The name shows that the page has changed; the remaining conditions show that its picture
        // has replaced what the view held before and that loading is over.
        return road::WaitUntil([&] {
            TCaBluePrint* page = road::CurrentPage();
            return page && page->GetName() == AName && page->GetBluePrintState() == bpsNormal &&
                   view->CaImageProxy()->GetIsLoaded() && !view->CaImageProxy()->IsCAD() && !view->IsLoad();
        });
    }
    // The time of the newest file of the project folder.
    static QDateTime NewestFileTime()
    {
        QStringList files;
        QDateTime newest;
        // Subfolders are searched as well, so a save is noticed wherever in the project folder it
        // writes.
        QDirIterator it(GetDocSavePath(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QDateTime when = QFileInfo(it.next()).lastModified();
            // The first file is taken unconditionally because the time is still invalid then. A
            // folder without files gives an invalid time.
            if (!newest.isValid() || when > newest)
                newest = when;
        }
        return newest;
    }
    void WaitForSample()
    {
        // Exactly two pages are awaited, since the tests address them by index: "一层平面图" first,
        // "二层平面图" second.
        ASSERT_TRUE(road::WaitUntil([&] { return Project() && Panel()->lbList->count() == 2 && road::CurrentPage(); }))
            << PageNames().join(u',').toStdString();
    }
};

} // namespace

// Checks the same change in four places: the dialog's grid, the project's page list, the pages
// panel, and the project read anew after a restart.
TEST_F(RoadPageTools, PagesAdminMovesAndRenamesAndTheReopenedProjectKeepsThem)
{
    WaitForSample();
    Answers.Then([&](QWidget* AWindow) {
        const auto cancel = CancelLeftOpen(AWindow);
        auto* dialog = qobject_cast<TfrmPagesAdmin*>(AWindow);
        ASSERT_NE(dialog, nullptr) << road::WindowText(AWindow).toStdString();
        EXPECT_EQ(dialog->windowTitle(), U("图纸管理"));
        TZephraGrid* grid = dialog->zqgPages;
        // Page p stands in grid row title + p, so title is the first page's row and title + 1 the
        // second's.
        const int title = grid->TitleRows();
        // The second page focused and moved up: the focus goes with it.
        ClickCell(grid, 2, title + 1);
        ASSERT_EQ(grid->Row(), title + 1);
        QTest::mouseClick(dialog->ToolBar->widgetForAction(dialog->actMoveUp), Qt::LeftButton);
        // The row number drops by one because the focus follows the moved page, and the name in
        // that row proves that the page itself moved.
        EXPECT_EQ(grid->Row(), title);
        EXPECT_EQ(grid->GetCellText(2, title), U("二层平面图"));
        // Renamed in its cell: spaces only are refused, then a new name is taken.
        Answers.ThenClick(U("确定"));
        QTest::keyClick(grid, Qt::Key_F2);
        TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
        ASSERT_TRUE(editor && editor->isVisible());
        // Selects the old name so that the typed text replaces it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("   "));
        QTest::keyClick(editor, Qt::Key_Return);
        // The refusal's message has to be answered before the cell is read; the old name must
        // still stand there.
        ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0; }));
        EXPECT_EQ(grid->GetCellText(2, title), U("二层平面图"));
        // After the message the cell is clicked again to have the focus in the grid, and the
        // editor is fetched anew instead of relying on the earlier pointer.
        ClickCell(grid, 2, title);
        QTest::keyClick(grid, Qt::Key_F2);
        editor = grid->GetInplaceEditor();
        ASSERT_TRUE(editor && editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Level 2"));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grid->GetCellText(2, title), QStringLiteral("Level 2"));
        Shot(QStringLiteral("1-pages-admin"), dialog);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickPanelTool(Panel()->actShowPagesAdmin));
    // The new name in the model shows that OK has been carried out, which may be later than the
    // last answer.
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0 && PageNames().first() == QStringLiteral("Level 2"); }))
        << Answers.Seen.join(u'|').toStdString();
    EXPECT_EQ(PageNames(), QStringList({QStringLiteral("Level 2"), U("一层平面图")}));
    // Polled, because the panel's list is refreshed separately from the model.
    EXPECT_TRUE(road::WaitUntil([&] { return Panel()->lbList->count() == 2 && Panel()->lbList->item(0)->text() == QStringLiteral("Level 2"); }));
    Shot(QStringLiteral("2-applied"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();

    // The program started again opens the project with the new order and name.
    Restart();
    // The project and the panel are fetched through the helpers again; no pointer from before the
    // restart is used.
    ASSERT_TRUE(road::WaitUntil([&] { return Project() && Panel()->lbList->count() == 2; }));
    EXPECT_EQ(PageNames(), QStringList({QStringLiteral("Level 2"), U("一层平面图")}));
}

// The floor is taken off the page and another one given, and afterwards the link is checked from
// both ends.
TEST_F(RoadPageTools, PageFloorsFromTheRowMenuMoveAPageToAnotherFloor)
{
    WaitForSample();
    ASSERT_TRUE(OpenPicturePage(U("一层平面图")));
    QListWidget* list = Panel()->lbList;
    const QPoint at = list->visualItemRect(list->item(0)).center();
    // QTest's right click on a widget sends no context menu event, so the event is made by hand.
    // It carries the point twice, in the viewport's coordinates and in the screen's.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menuEvent);
    QMenu* menu = Panel()->PageListPopup;
    ASSERT_TRUE(road::WaitUntil([&] { return menu->isVisible(); }));
    // A hidden or disabled action would have no place to click, or would swallow the click, and
    // the dialog would not come.
    ASSERT_TRUE(Panel()->actFloor->isVisible() && Panel()->actFloor->isEnabled());
    Answers.Then([&](QWidget* AWindow) {
        const auto cancel = CancelLeftOpen(AWindow);
        auto* dialog = qobject_cast<TfrmBluePrintFloor*>(AWindow);
        ASSERT_NE(dialog, nullptr) << road::WindowText(AWindow).toStdString();
        QListWidget* pages = dialog->lstBoxBluePrintList;
        // The page is selected first; the floor list beside it then shows the one floor expected
        // for this page.
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualItemRect(pages->item(0)).center());
        ASSERT_EQ(dialog->lstBoxFloorList->count(), 1);
        // A second floor is refused.
        Answers.ThenClick(U("确定"));
        // The page has a floor already, so the button brings up a message instead of the floor
        // picker. The same button opens the picker further down, once the list is empty.
        QTest::mouseClick(dialog->BtnAddFloor, Qt::LeftButton);
        ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0; }));
        // Removed after the question, then floor 2 picked in "楼层列表".
        QListWidget* floors = dialog->lstBoxFloorList;
        // The floor has to be selected before it can be removed.
        QTest::mouseClick(floors->viewport(), Qt::LeftButton, {}, floors->visualItemRect(floors->item(0)).center());
        Answers.ThenClick(U("是"));
        QTest::mouseClick(dialog->BtnRemoveFloor, Qt::LeftButton);
        // Waits for the emptied list as well as for the answer, since the next click on the add
        // button depends on it.
        ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0 && floors->count() == 0; }));
        // Queued from within the first dialog's handler, because the picker opens on top of it.
        // Its guard covers the picker alone.
        Answers.Then([&](QWidget* APicker) {
            const auto cancel = CancelLeftOpen(APicker);
            auto* picker = qobject_cast<TfrmFloorList*>(APicker);
            ASSERT_NE(picker, nullptr) << road::WindowText(APicker).toStdString();
            // The floor is looked up by its text, so its position in the box doesn't matter.
            picker->comboxFloorList->setCurrentIndex(picker->comboxFloorList->findText(QStringLiteral("2")));
            Shot(QStringLiteral("2-floor-list"), picker);
            QTest::mouseClick(picker->BtnOK, Qt::LeftButton);
        });
        QTest::mouseClick(dialog->BtnAddFloor, Qt::LeftButton);
        ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0 && floors->count() == 1; }));
        Shot(QStringLiteral("1-page-floors"), dialog);
        QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
    });
    // The menu stayed open while the answer was prepared; the click now goes to the place where
    // the menu draws the action.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Panel()->actFloor).center());
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0; })) << Answers.Seen.join(u'|').toStdString();
    TCaBluePrint* page = Pages()->GetBluePrint(0);
    // The page knows its floors and a floor knows its pages. Both records have to change together,
    // so the new floor must list the page and the old one must not.
    EXPECT_EQ(page->GetFloorList(), QStringList{QStringLiteral("2")});
    auto* floorList = dynamic_cast<TCaFloorList*>(Project()->GetCompBusiType()->GetFloorList());
    EXPECT_TRUE(floorList->GetFloorByName(QStringLiteral("2"))->GetBluePrintIDpathList().contains(page->GetIDPath()));
    EXPECT_FALSE(floorList->GetFloorByName(QStringLiteral("1"))->GetBluePrintIDpathList().contains(page->GetIDPath()));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

// The picture page is exported into a folder that doesn't exist yet, typed with a space on either
// side. The spaces tell apart what is used as the path and what is remembered.
TEST_F(RoadPageTools, ExportCopiesTheCurrentPagesFileAndKeepsTheFolder)
{
    WaitForSample();
    ASSERT_TRUE(OpenPicturePage(U("一层平面图")));
    const QString history = SysDataPath() + QStringLiteral("History.xml");
    const QByteArray before = FileBytes(history);
    // An empty array would also mean an unreadable file, and the comparison at the end would then
    // prove nothing.
    ASSERT_FALSE(before.isEmpty());
    const QTemporaryDir out;
    // The name lies inside the temporary folder but isn't created, which brings up the question
    // answered with "是" below.
    const QString target = out.filePath(QStringLiteral("pages"));
    Answers.Then([&](QWidget* AWindow) {
        const auto cancel = CancelLeftOpen(AWindow);
        auto* dialog = qobject_cast<TfrmExportPage*>(AWindow);
        ASSERT_NE(dialog, nullptr) << road::WindowText(AWindow).toStdString();
        ASSERT_EQ(dialog->RzCheckTree->topLevelItemCount(), 2);
        // Only the current page is ticked when the dialog opens, so one file is exported without a
        // change to the tree.
        EXPECT_EQ(dialog->RzCheckTree->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(dialog->RzCheckTree->topLevelItem(1)->checkState(0), Qt::Unchecked);
        dialog->edtBrowseFolder->setFocus();
        dialog->edtBrowseFolder->selectAll();
        QTest::keyClicks(dialog->edtBrowseFolder, QStringLiteral(" ") + target + QStringLiteral(" "));
        Shot(QStringLiteral("1-export"), dialog);
        Answers.ThenClick(U("是"));    // "目录不存在,是否要新建？"
        Answers.ThenClick(U("确定"));  // done
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickPanelTool(Panel()->actPageExport));
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0; })) << Answers.Seen.join(u'|').toStdString();
    EXPECT_TRUE(Answers.Seen.join(u'|').contains(U("选择的文件已成功导出到指定的目录！")));
    // The file is found under the path without the typed spaces, it is named after the page, and
    // its bytes equal the source's, so the picture is copied and not encoded again.
    EXPECT_EQ(FileBytes(target + QStringLiteral("/一层平面图.png")), FileBytes(road::CurrentPage()->GetImageFile()));
    // Only the folder's element changed in the history file.
    const QByteArray after = FileBytes(history);
    // The expected text is built from the old bytes by replacing this one element, so a change
    // anywhere else in the file fails the comparison.
    const qsizetype at = before.indexOf("<EXPORTPAGEPATH");
    ASSERT_GE(at, 0);
    const qsizetype close = before.indexOf('>', at);
    // The element may stand in either of two forms. In "<EXPORTPAGEPATH/>" the character before
    // the bracket is a slash and the end is close + 1. Otherwise it runs to its closing tag, whose
    // 17 characters are added to reach the position behind it.
    const qsizetype end = before[close - 1] == '/' ? close + 1 : before.indexOf("</EXPORTPAGEPATH>", at) + 17;
    // The spaces stay in the remembered folder, exactly as typed.
    const QByteArray expected =
        before.left(at) + "<EXPORTPAGEPATH> " + target.toUtf8() + " </EXPORTPAGEPATH>" + before.mid(end);
    EXPECT_EQ(after, expected);
    // The fixture copies back just the sample's folder, so the history file gets its old bytes
    // here.
    QFile restore(history);
    ASSERT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
    restore.write(before);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

// Three things are compared before and after: the picture file's size, the width the view reports,
// and the time of the newest project file.
TEST_F(RoadPageTools, BatchRotationTurnsThePictureAndTheViewShowsIt)
{
    WaitForSample();
    ASSERT_TRUE(OpenPicturePage(U("一层平面图")));
    TCaBluePrint* picture = road::CurrentPage();
    const QDateTime saved = NewestFileTime();
    // File times may be kept in whole seconds. The pause of more than one second makes sure that a
    // later save has a greater time, as the strict comparison below needs.
    QTest::qWait(1100);
    const QSize size = QImage(picture->GetImageFile()).size();
    // A square picture has the same size after a quarter turn, and the test could not tell whether
    // it was turned.
    ASSERT_NE(size.width(), size.height());
    Answers.Then([&](QWidget* AWindow) {
        const auto cancel = CancelLeftOpen(AWindow);
        auto* dialog = qobject_cast<TfrmBatchRotate*>(AWindow);
        ASSERT_NE(dialog, nullptr) << road::WindowText(AWindow).toStdString();
        // The click goes near the left edge, onto the round mark, because the middle of a wide
        // radio button may lie beside its text and have no effect.
        QTest::mouseClick(dialog->rbRight, Qt::LeftButton, {}, QPoint(6, dialog->rbRight->height() / 2));
        Shot(QStringLiteral("1-batch-rotate"), dialog);
        QTest::mouseClick(dialog->btnStart, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPicRotateBatch"));
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    // The file is read from disk again. Width and height have changed places: 800 x 600 would
    // become 600 x 800.
    EXPECT_EQ(QImage(picture->GetImageFile()).size(), size.transposed()) << "the picture turned";
    TfrmImage* view = Main()->FImageForm;
    // The view has to load the changed file anew. Its width, rounded since it isn't a whole-number
    // type, must now equal the old height.
    EXPECT_TRUE(road::WaitUntil([&] {
        return view->CaImageProxy()->GetIsLoaded() && !view->IsLoad() &&
               qRound(view->CaImageProxy()->GetWidth()) == size.height();
    })) << "the view shows the turned page";
    EXPECT_GT(NewestFileTime(), saved) << "the project was saved";
    Shot(QStringLiteral("2-turned"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

// Walks from the last page back to the first, renaming both, and compares the view's cross hair
// setting before, during and after the dialog.
TEST_F(RoadPageTools, BatchRenamingRenamesPageByPageAndGivesTheCrossHairBack)
{
    WaitForSample();
    // The dialog starts at the current page, so the second one is opened to begin at the end of
    // the list.
    ASSERT_TRUE(road::OpenPage(Main(), U("二层平面图")));
    TfrmImage* view = Main()->FImageForm;
    ASSERT_TRUE(view->GetNeedDrawCross());
    // Starts true, so the later check for false also fails when the handler never got as far as
    // reading it.
    bool crossWhileOpen = true;
    Answers.Then([&](QWidget* AWindow) {
        const auto cancel = CancelLeftOpen(AWindow);
        auto* dialog = qobject_cast<TfrmBatchRenamePage*>(AWindow);
        ASSERT_NE(dialog, nullptr) << road::WindowText(AWindow).toStdString();
        crossWhileOpen = view->GetNeedDrawCross();
        EXPECT_EQ(dialog->edtNewFileName->text(), U("二层平面图"));
        // The last page's "保存/下一张" renames it and stays on it.
        dialog->edtNewFileName->selectAll();
        QTest::keyClicks(dialog->edtNewFileName, QStringLiteral("Level 2"));
        QTest::mouseClick(dialog->btnNext, Qt::LeftButton);
        // The index counts from 0, so 1 is the second and last page; there is no further page to
        // go to.
        EXPECT_EQ(dialog->CurrentIndex(), 1);
        // "保存/上一张" shows the first page; its own name is taken unchanged.
        QTest::mouseClick(dialog->btnPrior, Qt::LeftButton);
        EXPECT_EQ(dialog->edtNewFileName->text(), U("一层平面图"));
        dialog->edtNewFileName->selectAll();
        // The text is inserted directly because QTest's key clicks pass characters on as Latin-1,
        // which can't hold these.
        dialog->edtNewFileName->insert(U("首层"));
        Shot(QStringLiteral("1-batch-rename"), dialog);
        QTest::mouseClick(dialog->btnPrior, Qt::LeftButton);
        // On the first page the button renames and stays, just as the other one did on the last
        // page.
        EXPECT_EQ(dialog->CurrentIndex(), 0);
        QTest::mouseClick(dialog->btnExit, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPicRenameBatch"));
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_FALSE(crossWhileOpen);
    EXPECT_TRUE(view->GetNeedDrawCross());
    // Both names have changed and the order has not.
    EXPECT_EQ(PageNames(), QStringList({U("首层"), QStringLiteral("Level 2")}));
    // The renaming marks the project as changed.
    EXPECT_TRUE(Project()->GetDirty());
    EXPECT_TRUE(road::WaitUntil([&] { return Panel()->lbList->item(1)->text() == QStringLiteral("Level 2"); }))
        << "the pages panel shows the new names";
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}
