// The dialogs that work on many pages at once, over a real project folder and drawing view:
// the page administration and its application by the pages panel, the page floors and the
// floor pick list, the export of page files with its folder in "History.xml", the batch
// rotation and the batch renaming.
#include "PagesPanelFixture.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "CommForm/unZephraGrid.h"
#include "Shell/forms/fmBatchRenamePage.h"
#include "Shell/forms/fmBatchRotate.h"
#include "Shell/forms/fmBluePrintFloor.h"
#include "Shell/forms/fmExportPage.h"
#include "Shell/forms/fmFloorList.h"
#include "Shell/forms/fmNewProjectHistory.h"
#include "Shell/forms/fmPagesAdmin.h"
#include "Shell/forms/unCaPagesAdminView.h"
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStringEncoder>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

using namespace pagestest;

namespace {

// Adds helpers for pages, floors and item names to the inherited project fixture. The tests count
// on that project starting with one page, "一层" (FPage), at index 0, so added pages begin at index
// 1.
class PageToolsTest : public PageCommandsTest {
protected:
    // Three more pages "b", "c", "d" after "一层", each with its own picture in the folder.
    void AddPages(const QStringList& ANames)
    {
        // The picture's file name is derived from the page name, "b" giving "b.png", so the names
        // passed in must differ if the pages are not to share a file.
        for (const QString& name : ANames)
            FolderPage(name, name + QStringLiteral(".png"));
    }
    // A page of a drawing file in the blueprint folder.
    TCaBluePrint* DrawingPage(const QString& AName, const QString& AFile)
    {
        const QString path = FFolder + CaConsts::BluePrintDir + AFile;
        // Group code 0 with the value EOF is the end marker of a DXF file, so this is a drawing
        // without content. It is written first so that the path exists when the page is added.
        testsupport::WriteFileBytes(path, "0\nEOF\n");
        TCaBluePrint* page = AddPage(path, AName);
        // The page's display name and its blueprint file name are separate values. The export rows
        // are built from the latter.
        page->SetBluePrintFileName(AFile);
        return page;
    }
    // Goes through Count() and GetItem(), which pass over items marked deleted. GetAllItemList()
    // is the call that returns those as well.
    QStringList ItemNames(const TCaPagesListView* AView) const
    {
        QStringList names;
        for (int i = 0; i < AView->Count(); ++i)
            names << dynamic_cast<TCaPagesListViewItem*>(AView->GetItem(i))->GetName();
        return names;
    }
    TCaFloorList* Floors() const { return dynamic_cast<TCaFloorList*>(FPrj->GetCompBusiType()->GetFloorList()); }
    TCaFloor* AddFloor(const QString& ACode, const QString& AName)
    {
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(ACode);
        floor->SetFloorName(AName);
        floor->SetOwner(Floors());
        // The plain pointer is taken before release() empties the unique_ptr. After Add() the list
        // holds the floor, and the caller may use the pointer only as long as the floor stays in
        // that list.
        TCaFloor* raw = floor.get();
        EXPECT_GE(Floors()->Add(floor.release()), 0);
        return raw;
    }
};

// --- The edit items -----------------------------------------------------------------------------

TEST_F(PageToolsTest, MovesStepOverDeletedItemsAndStopAtTheEnds)
{
    // The view starts as 一层,b,c,d in each case below. A new view is filled from the project each
    // time, so deletions and moves of one case do not reach the next.
    AddPages({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    const struct {
        const char* Deleted;  // items marked deleted, sent to the end unless InPlace
        bool InPlace;
        const char* Moved;
        bool Up;
        bool Moves;
        // The full order with the deleted items included. For "b" deleted and "d" moved up:
        // sending b to the end gives 一层,c,d,b, then d changes places with c, giving 一层,d,c,b.
        const char* Order;
    } cases[] = {
        {"", false, "b", true, true, "b,一层,c,d"},
        {"", false, "一层", true, false, "一层,b,c,d"},
        {"", false, "d", false, false, "一层,b,c,d"},
        {"", false, "c", false, true, "一层,b,d,c"},
        // The last shown page goes behind the hidden deleted ones: nothing visible changes.
        {"c,d", false, "b", false, true, "一层,c,d,b"},
        {"b", false, "d", true, true, "一层,d,c,b"},
        // A deleted item in the way is stepped over in both directions.
        {"b", true, "c", true, true, "c,一层,b,d"},
        {"c", true, "b", false, true, "一层,c,d,b"},
        {"b,c,d", true, "一层", false, true, "b,c,d,一层"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Moved);
        TCaPagesListView view;
        view.SetDataObject(Pages());
        view.InitData();
        for (const QString& name : U(c.Deleted).split(QLatin1Char(','), Qt::SkipEmptyParts))
            for (int i = 0; i < view.GetRootItem()->Count(); ++i)
                if (TCaPagesListViewItem* item = view.ItemAt(i); item->GetName() == name) {
                    // The state is set before the item is sent to the end. With "c,d" the list
                    // goes from 一层,b,c,d to 一层,b,d,c and then to 一层,b,c,d, so deleted items end up
                    // in the order they were deleted.
                    item->SetState(stDel);
                    if (!c.InPlace)
                        view.MoveDelItemToLast(item);
                    // The scan stops here because moving the item has shifted those behind it, and
                    // index i no longer points at the same place.
                    break;
                }
        // Looked up only after the deletions, since these may have changed the positions. A name
        // that is not found stops the test at the assertion instead of passing null to the move.
        TCaPagesListViewItem* moved = nullptr;
        for (int i = 0; i < view.GetRootItem()->Count(); ++i)
            if (view.ItemAt(i)->GetName() == U(c.Moved))
                moved = view.ItemAt(i);
        ASSERT_NE(moved, nullptr);
        // The return value tells whether the order changed at all, including a change that only
        // passes hidden items. It is false for the first item going up and the last going down.
        EXPECT_EQ(c.Up ? view.MoveUp(moved) : view.MoveDown(moved), c.Moves);
        QList<TObject*> all;
        view.GetAllItemList(all);
        QStringList order;
        for (TObject* item : all)
            order << dynamic_cast<TCaPagesListViewItem*>(item)->GetName();
        EXPECT_EQ(order.join(QLatin1Char(',')), U(c.Order));
        // Binding records two positions on the item: the new index from the view and the old one
        // from the project. For "b" moved up in the first case these are 0 and 1. The project
        // itself still has its old order at this point.
        ASSERT_EQ(view.DataViewBind(), 0);
        EXPECT_EQ(moved->GetNewIndex(), view.GetItemIndex(moved));
        EXPECT_EQ(moved->GetOldIndex(), Pages()->IndexOf(moved->GetDataObj()));
    }
    // A view that was never given a data object has nothing to bind and reports -1 instead of 0.
    TCaPagesListView empty;
    EXPECT_EQ(empty.DataViewBind(), -1);
}

// --- The dialog ---------------------------------------------------------------------------------

TEST_F(PageToolsTest, MovingFollowsTheFocusedRowOrMovesEveryCheckedRow)
{
    AddPages({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    TfrmPagesAdmin dialog;
    dialog.InitData(FPrj.get());
    TZephraGrid* grid = dialog.zqgPages;
    // Grid rows include the title rows, so the page at view index i is in row title + i. Column 0
    // shows the row number, column 1 the check and column 2 the name.
    const int title = grid->TitleRows();
    EXPECT_EQ(grid->Row(), title) << "the first page has the focus";
    EXPECT_FALSE(dialog.actMoveUp->isEnabled());
    EXPECT_TRUE(dialog.actMoveDown->isEnabled());
    // The dialog has to be shown and laid out before the clicks, because their positions come from
    // the cell rectangles.
    dialog.show();
    QApplication::processEvents();

    // No check: the focused page moves and the focus goes with it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, title + 2).center());
    // Without checks the move acts on the focused row, so the steps below mean nothing unless the
    // click really put the focus on "c".
    ASSERT_EQ(grid->Row(), title + 2);
    dialog.actMoveUp->trigger();
    EXPECT_EQ(ItemNames(dialog.PagesListView()), QStringList({U("一层"), U("c"), U("b"), U("d")}));
    // "c" went from index 2 to 1 and the focus followed, so triggering the action again would move
    // the same page.
    EXPECT_EQ(grid->Row(), title + 1);
    EXPECT_TRUE(dialog.IsModified());
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("pages-admin.png"));

    // Checks: with "b" and "d" checked the last target is the last row, so down is off; with "b"
    // alone checked it moves up and the focus stays where it is.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, title + 2).center());
    // The order is now 一层,c,b,d, so rows title + 2 and title + 3 are "b" and "d". The first click
    // checked b and this one checks d.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, title + 3).center());
    ASSERT_TRUE(dynamic_cast<TCaPagesListViewItem*>(dialog.PagesListView()->GetItem(2))->GetSelected());
    EXPECT_FALSE(dialog.actMoveDown->isEnabled()) << "the last checked row is the last row";
    // A second click on the same check cell clears it, which leaves "b" as the one checked row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, title + 3).center());
    // Read after the clicks, which may themselves move the focus. Only the effect of the move
    // action is compared below.
    const int focus = grid->Row();
    dialog.actMoveUp->trigger();
    EXPECT_EQ(ItemNames(dialog.PagesListView()), QStringList({U("一层"), U("b"), U("c"), U("d")}));
    EXPECT_EQ(grid->Row(), focus);
    QTest::mouseClick(dialog.btnSelAll, Qt::LeftButton);
    // With all rows checked the block touches both ends of the list, so there is no room in either
    // direction.
    EXPECT_FALSE(dialog.actMoveUp->isEnabled());
    EXPECT_FALSE(dialog.actMoveDown->isEnabled());
    QTest::mouseClick(dialog.btnSelNone, Qt::LeftButton);
    for (int i = 0; i < dialog.PagesListView()->Count(); ++i)
        EXPECT_FALSE(dynamic_cast<TCaPagesListViewItem*>(dialog.PagesListView()->GetItem(i))->GetSelected());
    // The row numbers count from 1 whatever the order.
    EXPECT_EQ(grid->GetCellText(0, title + 3), QStringLiteral("4"));
    EXPECT_EQ(PageNames(), QStringList({U("一层"), U("b"), U("c"), U("d")})) << "the project is untouched";
}

// Works on the dialog's view from start to end. Deleting hides an item there and a rename changes
// the item's name, while the pages of the project keep theirs until the panel applies the result.
TEST_F(PageToolsTest, DeletingMarksAndHidesAndRenamingIsChecked)
{
    AddPages({QStringLiteral("b"), QStringLiteral("c")});
    int toDock = 0;
    TfrmPagesAdmin dialog;
    // Counts the calls of the hook. The refused deletion must not reach it and the confirmed one
    // must reach it once, hence the 1 expected below.
    dialog.OnToImageDock = [&toDock] { ++toDock; };
    dialog.InitData(FPrj.get());
    TZephraGrid* grid = dialog.zqgPages;
    const int title = grid->TitleRows();
    // Fetched while "c" is still at index 2. After "b" is deleted the same item is at index 1, and
    // the pointer spares looking it up again.
    TCaPagesListViewItem* c = dynamic_cast<TCaPagesListViewItem*>(dialog.PagesListView()->GetItem(2));
    // Puts the focus on "b", the row the delete action works on when nothing is checked.
    grid->MoveColRow(2, title + 1, true, true);
    // Answer is the reply given to message boxes, and their texts are collected in Asked. With
    // "no" the question is asked but the list and the modified flag stay as they were.
    Answer = mrNo;
    dialog.actPageDeleteExecute();
    EXPECT_EQ(Asked.value(0), U("是否删除选中的图纸？\r\n图纸下面所有的图形元件都将一起被删除且不可恢复！"));
    EXPECT_EQ(dialog.PagesListView()->Count(), 3);
    EXPECT_FALSE(dialog.IsModified());
    // Something that could be undone: the deletion empties the history.
    FPage->SetHorizontalScale(1);
    Answer = mrYes;
    dialog.actPageDeleteExecute();
    EXPECT_EQ(toDock, 1);
    EXPECT_EQ(ItemNames(dialog.PagesListView()), QStringList({U("一层"), U("c")}));
    // Holds only because the confirmed deletion cleared the undo list after the scale was set
    // above.
    EXPECT_FALSE(TCaUndoCommandList::GetInstance().CanUndo());
    EXPECT_TRUE(dialog.IsModified());
    Asked.clear();

    // The rows run in sequence on one item, so Stored is carried over: the refused names leave
    // "c", then "B" is stored, and "b" is compared with that. Reordering the rows changes what
    // they test.
    const struct {
        const char* Typed;
        const char* Message;
        const char* Stored;
    } names[] = {
        {"   ", "图纸名称不能为空，请补充！", "c"},
        {"a/b", "图纸名称中含有非法字符！", "c"},
        {"..", "图纸名称中含有非法字符！", "c"},
        {"一层", "图纸名称与现有图纸名称重复,请修改！", "c"},
        {"B", "", "B"},          // the deleted page's name is free
        {"b", "", "b"},          // its own name in other case
        {" 二层 ", "", "二层"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.Typed);
        Asked.clear();
        // Row title + 1 shows "c" now that "b" is hidden.
        grid->SetEditText(2, title + 1, U(n.Typed));
        // Joining the texts makes a second, unexpected message fail the comparison too.
        EXPECT_EQ(Asked.join(QLatin1Char('|')), U(n.Message));
        EXPECT_EQ(c->GetName(), U(n.Stored));
        // A refused name leaves the item in the same state as an accepted one; neither marks it
        // deleted.
        EXPECT_EQ(c->GetState(), stEdit);
    }
    // "一层" in other case is another page's name.
    Asked.clear();
    // Renamed in the project itself and then loaded again, which discards the edits made in the
    // view. "b" is therefore back in row title + 1 and "c" behind it.
    FPage->SetName(QStringLiteral("Ab"));
    dialog.InitData(FPrj.get());
    grid->SetEditText(2, title + 1, QStringLiteral("aB"));
    EXPECT_EQ(Asked, QStringList({U("图纸名称与现有图纸名称重复,请修改！")}));
    EXPECT_EQ(PageNames(), QStringList({U("Ab"), U("b"), U("c")})) << "the dialog renames no page";
}

// --- Applied by the pages panel ---------------------------------------------------------------------

TEST_F(PageToolsTest, OkAppliesNamesOrderAndDeletionsAndSavesOnceCancelChangesNothing)
{
    AddPages({QStringLiteral("b"), QStringLiteral("c")});
    TCaBluePrint* b = Pages()->GetBluePrint(1);
    TCaBluePrint* c = Pages()->GetBluePrint(2);
    // "c" shares its picture with a page that stays; "b" has its own.
    TCaBluePrint* shared = AddPage(c->GetImageFile(), QStringLiteral("e"));
    // Each of the two pages gets an extra file named after its GUID, so that its removal along
    // with the page can be seen.
    for (TCaBluePrint* page : {b, c})
        testsupport::WriteFileBytes(FFolder + CaConsts::BluePrintDir + page->GetGUID() + QStringLiteral(".xml"), "<BluePrint/>");
    // The paths are collected now because b and c are gone from the project after "确定" and can no
    // longer be asked for them.
    const QString bImage = b->GetImageFile();
    const QString bSub = FFolder + CaConsts::BluePrintDir + b->GetGUID() + QStringLiteral(".xml");
    const QString cSub = FFolder + CaConsts::BluePrintDir + c->GetGUID() + QStringLiteral(".xml");
    // The pages were added to the project directly, so the panel's list is rebuilt before its
    // action is used.
    FPanel->CreateListItem(true);

    // Deletion and a rename, then "取消": nothing of the project changes.
    const auto work = [&](TfrmPagesAdmin* ADialog) {
        TZephraGrid* grid = ADialog->zqgPages;
        const int title = grid->TitleRows();
        // The rows start as 一层,b,c,e. Moving e up gives 一层,b,e,c; the first page becomes "first";
        // deleting row 1 removes b and leaves first,e,c; row 2 is then c. Each row number depends
        // on the steps before it.
        grid->MoveColRow(2, title + 3, true, true);
        ADialog->actMoveUpExecute();          // e before c
        grid->SetEditText(2, title + 0, QStringLiteral("first"));
        grid->MoveColRow(2, title + 1, true, true);
        ADialog->actPageDeleteExecute();      // b
        grid->MoveColRow(2, title + 2, true, true);
        ADialog->actPageDeleteExecute();      // c
    };
    int shown = 0;
    // The handler below captures this by reference, so changing it between the two runs switches
    // from "取消" to "确定" without a new handler.
    QDialog::DialogCode answer = QDialog::Rejected;
    FPanel->OnShowModal = [&](QDialog& ADialog) {
        auto* dialog = qobject_cast<TfrmPagesAdmin*>(&ADialog);
        // ASSERT_NE cannot be used here: it returns without a value, and this lambda returns an
        // int. The check for null further down keeps a wrong dialog from being used.
        EXPECT_NE(dialog, nullptr);
        ++shown;
        if (dialog)
            work(dialog);
        return int(answer);
    };
    // Answers the two deletion questions that each run of the steps above raises.
    Answer = mrYes;
    FPanel->actShowPagesAdmin->trigger();
    EXPECT_EQ(PageNames(), QStringList({U("一层"), U("b"), U("c"), U("e")}));
    EXPECT_EQ(Saves, 0);
    EXPECT_TRUE(QFileInfo::exists(bSub));

    // The same with "确定", in the same dialog found again.
    answer = QDialog::Accepted;
    // The reused dialog must be filled again from the unchanged project. If it kept the first
    // run's edits, the fixed row numbers would hit other pages.
    FPanel->actShowPagesAdmin->trigger();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(FPanel->findChildren<TfrmPagesAdmin*>().size(), 1);
    EXPECT_EQ(PageNames(), QStringList({U("first"), U("e")}));
    // The surviving page is the same object as before; it was moved within the list and not
    // created again.
    EXPECT_EQ(Pages()->GetBluePrint(1), shared);
    // One rename, one move and two deletions lead to a single save.
    EXPECT_EQ(Saves, 1);
    EXPECT_FALSE(QFileInfo::exists(bSub));
    EXPECT_FALSE(QFileInfo::exists(cSub));
    EXPECT_FALSE(QFileInfo::exists(bImage)) << "no page uses b's picture";
    // A picture is removed with its page only if no remaining page shows it. The file of "c" is
    // still used by "e", while its GUID file belonged to it alone and is gone.
    EXPECT_TRUE(QFileInfo::exists(shared->GetImageFile())) << "e still shows c's picture";
    EXPECT_EQ(FPanel->lbList->count(), 2);
}

// --- Page floors ----------------------------------------------------------------------------------

TEST_F(PageToolsTest, APageTakesOneFloorAndLosesItAgainOnBothSides)
{
    TCaFloor* first = AddFloor(QStringLiteral("1"), U("首层"));
    AddFloor(QStringLiteral("2"), U("二层"));
    TfrmBluePrintFloor dialog;
    dialog.InitBluePrintList(Pages());
    dialog.InitFloorList(Floors());
    dialog.show();
    QApplication::processEvents();

    // No page is selected yet, so the dialog asks for one and opens no pick list.
    dialog.acAddFloorExecute();
    EXPECT_EQ(Asked, QStringList({U("请选择图纸！")}));
    Asked.clear();
    QTest::mouseClick(dialog.lstBoxBluePrintList->viewport(), Qt::LeftButton, {},
                      dialog.lstBoxBluePrintList->visualItemRect(dialog.lstBoxBluePrintList->item(0)).center());
    // The pick list runs inside the click on the add button, which returns only after it has
    // closed. What happens in it must therefore be arranged before that click, and the offered
    // entries are copied out for the check afterwards.
    QStringList offered;
    WhenModal<TfrmFloorList>([&](TfrmFloorList* APicker) {
        for (int i = 0; i < APicker->comboxFloorList->count(); ++i)
            offered << APicker->comboxFloorList->itemText(i);
        APicker->comboxFloorList->setCurrentIndex(0);
        testsupport::SaveWidgetScreenshot(*APicker, QStringLiteral("floor-list.png"));
        QTest::mouseClick(APicker->BtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(dialog.BtnAddFloor, Qt::LeftButton);
    // The list offers the floor codes and not the names "首层" and "二层".
    EXPECT_EQ(offered, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // The binding is kept on both sides: the page stores the floor's code and the floor stores the
    // page's ID path. The two have to change together, so both are checked after adding and after
    // removing.
    EXPECT_EQ(FPage->GetFloorList(), QStringList{QStringLiteral("1")});
    // GetFloor() works with the interface type, hence the cast before the pointers are compared.
    EXPECT_EQ(FPage->GetFloor(), static_cast<ICaFloor*>(first));
    EXPECT_EQ(first->GetBluePrintIDpathList(), QStringList{FPage->GetIDPath()});
    EXPECT_TRUE(dialog.Modified());
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("page-floors.png"));

    // A second floor is refused.
    QTest::mouseClick(dialog.BtnAddFloor, Qt::LeftButton);
    // The refusal comes before the pick list opens; no action was arranged for that list here.
    EXPECT_EQ(Asked, QStringList({U("已经添加过楼层，不能继续添加！")}));
    Asked.clear();
    const auto otherPages = [this] {
        // The choices are rebuilt first so that the text can be found. The change handler is
        // called directly because selecting the index that is already current raises no change
        // signal, and this lambda runs twice.
        FPanel->GetDropDownList();
        FPanel->ComboBox1->setCurrentIndex(FPanel->ComboBox1->findText(U("其它图纸")));
        FPanel->ComboBox1Change();
        return FPanel->lbList->count();
    };
    // The page is on floor "1" at this point, so it is not among the pages without a floor.
    EXPECT_EQ(otherPages(), 0);
    // Removing asks, then leaves the page on no floor and the floor without the page.
    dialog.lstBoxFloorList->setCurrentRow(0);
    // Declining must leave the binding alone. The row stays selected, so the second click asks
    // about the same floor again.
    Answer = mrNo;
    QTest::mouseClick(dialog.BtnRemoveFloor, Qt::LeftButton);
    EXPECT_EQ(FPage->GetFloorList().size(), 1);
    Answer = mrYes;
    QTest::mouseClick(dialog.BtnRemoveFloor, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList({U("确定要删除吗？"), U("确定要删除吗？")}));
    EXPECT_TRUE(FPage->GetFloorList().isEmpty());
    EXPECT_EQ(FPage->GetFloor(), nullptr);
    EXPECT_TRUE(first->GetBluePrintIDpathList().isEmpty());
    EXPECT_EQ(dialog.lstBoxFloorList->count(), 0);
    // The pages panel now files the page under "其它图纸".
    ASSERT_EQ(otherPages(), 1);
    EXPECT_EQ(FPanel->lbList->item(0)->text(), U("一层"));

    // A code the floors cannot resolve stays on the page, on no floor.
    WhenModal<TfrmFloorList>([&](TfrmFloorList* APicker) {
        // Adds a code that neither of the two floors has, to get a choice that cannot be resolved.
        APicker->comboxFloorList->addItem(QStringLiteral("9"));
        APicker->comboxFloorList->setCurrentIndex(APicker->comboxFloorList->count() - 1);
        QTest::mouseClick(APicker->BtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(dialog.BtnAddFloor, Qt::LeftButton);
    // The page stores the picked code as it is. Looking up the floor for "9" finds none, so
    // GetFloor() is null and no floor's list of pages grows.
    EXPECT_EQ(FPage->GetFloorList(), QStringList{QStringLiteral("9")});
    EXPECT_EQ(FPage->GetFloor(), nullptr);
    EXPECT_TRUE(first->GetBluePrintIDpathList().isEmpty());
    // Closing the window keeps the binding.
    dialog.close();
    // The result is Rejected and the binding remains, because it was written to the page when the
    // floor was added and not on leaving the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(FPage->GetFloorList(), QStringList{QStringLiteral("9")});
}

TEST_F(PageToolsTest, ThePanelOpensThePageFloorsFromItsMenuAndRebuildsAfterOk)
{
    AddFloor(QStringLiteral("1"), U("首层"));
    FPanel->CreateListItem(true);
    // The row has to be selected before the popup and the action states are worked out, as both
    // depend on the selection.
    SelectPageRow(FPage);
    FPanel->PageListPopupPopup();
    EXPECT_TRUE(FPanel->actFloor->isVisible());
    EXPECT_TRUE(FPanel->PageListPopup->actions().contains(FPanel->actFloor));
    FPanel->UpdateActionStates();
    // Triggering a disabled action does nothing in Qt. Without this check the handler below would
    // not run, and the failure would be harder to read.
    ASSERT_TRUE(FPanel->actFloor->isEnabled());
    QString title;
    FPanel->OnShowModal = [&](QDialog& ADialog) {
        title = ADialog.windowTitle();
        auto* dialog = qobject_cast<TfrmBluePrintFloor*>(&ADialog);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        // The handler takes the place of the modal loop: it shows the dialog, clicks "确定" and
        // returns the result code, which the panel treats like that of a normal run.
        dialog->show();
        EXPECT_EQ(dialog->lstBoxBluePrintList->count(), 1);
        QTest::mouseClick(dialog->BtnOK, Qt::LeftButton);
        return dialog->result();
    };
    // Compared as "greater than" afterwards, so the test does not depend on how many rebuilds one
    // confirmation causes.
    const int before = FPanel->RecreateCount();
    FPanel->actFloor->trigger();
    EXPECT_EQ(title, U("楼层关系"));
    EXPECT_GT(FPanel->RecreateCount(), before);
}

// --- Export of page files ----------------------------------------------------------------------------

class PageExportTest : public PageToolsTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the new path is built from its temporary folder.
        PageToolsTest::SetUp();
        // The program's data folder is the test's own.
        FOldAppPath = AppPath();
        SetAppPath(FDir.filePath(QStringLiteral("app")));
        // Asked for only after the path was switched, so that the folder is made below the test's
        // directory. WriteHistory() needs it to exist.
        QDir().mkpath(SysDataPath());
    }
    void TearDown() override
    {
        // The application path is shared by the whole process, so it is put back before the base
        // fixture is taken down. Otherwise later tests would look for their data in a removed
        // folder.
        SetAppPath(FOldAppPath);
        PageToolsTest::TearDown();
    }
    QString FOldAppPath;
    void WriteHistory(const QByteArray& ABytes) { testsupport::WriteFileBytes(TfrmExportPage::HistoryFile(), ABytes); }
    // One string per top row, with "+" behind the file name if it is checked, so that one
    // comparison covers names, order and checks.
    QStringList Rows(const TfrmExportPage& ADialog) const
    {
        QStringList rows;
        for (int i = 0; i < ADialog.RzCheckTree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = ADialog.RzCheckTree->topLevelItem(i);
            rows << row->text(0) + (row->checkState(0) == Qt::Checked ? QStringLiteral("+") : QString());
        }
        return rows;
    }
};

// The folder element is empty and stands between two others. Comparing the whole file after an
// export then shows that the declaration, the blanks and the neighbouring elements are kept byte
// for byte.
const QByteArray History = "<?xml version='1.0' encoding='UTF-8'?>\n<History>\n <WORKDIR DEFAULT=\"T\"/>\n"
                           " <EXPORTPAGEPATH/>\n <QUICKBARLIST>\n  <Item Caption=\"\xE6\x96\xB0\xE5\xBB\xBA\">x</Item>\n"
                           " </QUICKBARLIST>\n</History>\n";

TEST_F(PageExportTest, OnePageFileIsOneRowAndTheCurrentPageIsChecked)
{
    // Two pages of one drawing (the model space and a layout) and a picture in other case.
    TCaBluePrint* model = DrawingPage(QStringLiteral("model"), QStringLiteral("plan.dxf"));
    // Three pages give two rows: "plan.dxf" and "PLAN.DXF" count as the same file, and the first
    // spelling is shown. The current page is the layout, so the row it shares with the model page
    // is the one checked at the start.
    TCaBluePrint* layout = AddPage(model->GetImageFile(), QStringLiteral("layout"));
    layout->SetBluePrintFileName(QStringLiteral("PLAN.DXF"));
    FPage->SetBluePrintFileName(QStringLiteral("page.png"));
    Pages()->SetCurrentID(layout->GetID());
    // A floor filter in the panel does not matter: the rows are the project's.
    TfrmExportPage dialog;
    EXPECT_EQ(Rows(dialog), QStringList({QStringLiteral("page.png"), QStringLiteral("plan.dxf+")}));
    EXPECT_EQ(dialog.edtBrowseFolder->text(), TCaWorkDirReader::GetMyPictureDir()) << "no history file";
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("export-pages.png"));
    QTest::mouseClick(dialog.btnCheckAll, Qt::LeftButton);
    EXPECT_EQ(Rows(dialog), QStringList({QStringLiteral("page.png+"), QStringLiteral("plan.dxf+")}));
    QTest::mouseClick(dialog.btnUncheckAll, Qt::LeftButton);
    EXPECT_EQ(Rows(dialog), QStringList({QStringLiteral("page.png"), QStringLiteral("plan.dxf")}));
    // A usable folder is given, so the missing selection is the only thing left to refuse.
    dialog.edtBrowseFolder->setText(FDir.path());
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList({U("没有选择要导出的文件，请先选择！")}));
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(PageExportTest, FilesAreCopiedIntoTheTrimmedFolderAndTheFolderIsKept)
{
    // Written before the dialog is created, because the folder field is filled from it on
    // construction.
    WriteHistory(History);
    FolderPage(QStringLiteral("b"), QStringLiteral("b.png"));
    // Points the first page at a file that does not exist. Its row can be checked, but there is
    // nothing to copy.
    FPage->SetBluePrintFileName(QStringLiteral("missing.png"));
    const QString target = FDir.filePath(QStringLiteral("out/new"));
    TfrmExportPage dialog;
    QTest::mouseClick(dialog.btnCheckAll, Qt::LeftButton);
    // An empty folder is asked for; a missing one is made on "是".
    dialog.edtBrowseFolder->setText(QStringLiteral("   "));
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList({U("请先输入保存图纸的目录！")}));
    Asked.clear();
    // The blanks serve two checks: the folder is created and filled under the trimmed path, while
    // the text goes into the history file as typed.
    dialog.edtBrowseFolder->setText(QStringLiteral("  ") + target + QStringLiteral("  "));
    Answers = {mrNo};
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(target));
    Answers = {mrYes};
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    // The first question was answered "no" and ended that attempt without a copy. The second led
    // to the new folder and the success message, with no word about the missing file.
    EXPECT_EQ(Asked, QStringList({U("目录不存在,是否要新建？"), U("目录不存在,是否要新建？"), U("选择的文件已成功导出到指定的目录！")}));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/b.png")));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/missing.png"))) << "a missing file is passed over";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Only the folder's element changed in the history file.
    QByteArray expected = History;
    expected.replace("<EXPORTPAGEPATH/>", "<EXPORTPAGEPATH>  " + target.toUtf8() + "  </EXPORTPAGEPATH>");
    EXPECT_EQ(testsupport::ReadFileBytes(TfrmExportPage::HistoryFile()), expected);
    TfrmExportPage again;
    EXPECT_EQ(again.edtBrowseFolder->text(), QStringLiteral("  ") + target + QStringLiteral("  "));
}

TEST_F(PageExportTest, AnExistingFileIsOverwrittenOrEndsTheExport)
{
    WriteHistory(History);
    FolderPage(QStringLiteral("b"), QStringLiteral("b.png"));
    FolderPage(QStringLiteral("c"), QStringLiteral("c.png"));
    // With the trailing delimiter, target + "b.png" is a full path, and the same text can be
    // compared with the question the dialog asks.
    const QString target = IncludeTrailingPathDelimiter(FDir.filePath(QStringLiteral("out")));
    QDir().mkpath(target);
    testsupport::WriteFileBytes(target + QStringLiteral("b.png"), "old");
    testsupport::WriteFileBytes(target + QStringLiteral("c.png"), "old");
    FPage->SetBluePrintFileName(QStringLiteral("missing.png"));
    const struct {
        qint32 Answer;
        // QDialog::Rejected is 0 and also the result of a dialog not yet finished, so an open
        // dialog needs a value of its own.
        int Result;           // -1: still open
        bool Done;            // the success message
        const char* B;        // "old" or "new"
    } cases[] = {
        {mrCancel, -1, false, "old"},
        {mrNo, QDialog::Rejected, false, "old"},
        {mrYes, QDialog::Accepted, true, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        // Reset in each round so that the content found afterwards comes from this case alone.
        testsupport::WriteFileBytes(target + QStringLiteral("b.png"), "old");
        Asked.clear();
        TfrmExportPage dialog;
        // Shown so that isVisible() can tell a dialog left open from a closed one.
        dialog.show();
        dialog.RzCheckTree->topLevelItem(0)->setCheckState(0, Qt::Checked);   // 一层's file is missing
        dialog.RzCheckTree->topLevelItem(1)->setCheckState(0, Qt::Checked);   // b
        dialog.edtBrowseFolder->setText(target);
        // The first reply answers the question about b.png. The "no" behind it would end the
        // export if a second overwrite question came up, and the success expected after "yes"
        // would then fail.
        Answers = {c.Answer, mrNo};
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        EXPECT_EQ(Asked.value(0), target + QStringLiteral("b.png\r\n文件已经存在，是否覆盖？"));
        EXPECT_EQ(Asked.contains(U("选择的文件已成功导出到指定的目录！")), c.Done);
        EXPECT_EQ(dialog.isVisible() ? -1 : dialog.result(), c.Result);
        // The new content is the picture's bytes, so the test only compares whether the file still
        // reads "old".
        EXPECT_EQ(testsupport::ReadFileBytes(target + QStringLiteral("b.png")) == "old", QByteArray(c.B) == "old");
        // The folder is stored only after a finished export. The history file is not reset between
        // rounds, so the successful case has to stay the last one.
        EXPECT_EQ(testsupport::ReadFileBytes(TfrmExportPage::HistoryFile()).contains(target.toUtf8()), c.Done);
    }
}

// Calls the two history functions directly, without a project or dialog, and compares whole files:
// whatever lies outside the one element must come back unchanged.
TEST(ExportPageHistory, TheFolderElementIsWrittenInPlaceAndReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("History.xml"));
    // This file is not UTF-8. The new text has to be written in the encoding the file declares, so
    // the Chinese sign is encoded with it, while 한, which GBK lacks, becomes the character
    // reference &#xd55c;.
    const QByteArray gbk = QStringEncoder("GBK")(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<History><A>甲</A></History>"));
    // The rows cover an absent element, which is added before the root's end tag; a name in lower
    // case, which is matched and keeps its spelling, with & and < escaped; a file with a byte
    // order mark, which is kept; and another encoding.
    const struct {
        QByteArray Before;
        QString Value;
        QByteArray After;
    } cases[] = {
        {"<History><A/></History>", QStringLiteral("D:/x"), "<History><A/><EXPORTPAGEPATH>D:/x</EXPORTPAGEPATH></History>"},
        {"<History>\n <exportpagepath>old</exportpagepath><A/></History>", QStringLiteral("a&b<"),
         "<History>\n <exportpagepath>a&amp;b&lt;</exportpagepath><A/></History>"},
        {"\xEF\xBB\xBF<History><EXPORTPAGEPATH/></History>", QStringLiteral("中文"),
         "\xEF\xBB\xBF<History><EXPORTPAGEPATH>\xE4\xB8\xAD\xE6\x96\x87</EXPORTPAGEPATH></History>"},
        {gbk, QStringLiteral("乙한"),
         QStringEncoder("GBK")(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<History><A>甲</A>"
                                              "<EXPORTPAGEPATH>乙&#xd55c;</EXPORTPAGEPATH></History>"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Before.toStdString());
        testsupport::WriteFileBytes(file, c.Before);
        ASSERT_TRUE(WriteHistoryElementText(file, QStringLiteral("EXPORTPAGEPATH"), c.Value));
        const QByteArray written = testsupport::ReadFileBytes(file);
        EXPECT_EQ(written, c.After);
        const QString read = ReadHistoryElementText(file, QStringLiteral("EXPORTPAGEPATH"));
        EXPECT_EQ(read, c.Value);
        // Writing back the text just read must give the same bytes, so repeated saving neither
        // escapes twice nor adds a second element.
        ASSERT_TRUE(WriteHistoryElementText(file, QStringLiteral("EXPORTPAGEPATH"), read));
        EXPECT_EQ(testsupport::ReadFileBytes(file), written);
    }
    // Damaged, too deep, or a root without an end tag: read as empty, never written.
    QByteArray deep = "<History>";
    // One hundred nested elements, each closed properly, so the depth is the only reason to refuse
    // this text.
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    for (int i = 0; i < 100; ++i)
        deep += "</a>";
    deep += "</History>";
    for (const QByteArray& bad : {QByteArray("<History><EXPORTPAGEPATH>x</History>"), deep, QByteArray("<History/>")}) {
        // The file is written again for each text and compared afterwards: a refused write must
        // leave the bytes as they were, even if the content is damaged.
        testsupport::WriteFileBytes(file, bad);
        EXPECT_TRUE(ReadHistoryElementText(file, QStringLiteral("EXPORTPAGEPATH")).isEmpty());
        EXPECT_FALSE(WriteHistoryElementText(file, QStringLiteral("EXPORTPAGEPATH"), QStringLiteral("x")));
        EXPECT_EQ(testsupport::ReadFileBytes(file), bad);
    }
    // Writing changes existing files only. A missing one is reported as a failure and is not
    // created.
    EXPECT_FALSE(WriteHistoryElementText(dir.filePath(QStringLiteral("none.xml")), QStringLiteral("EXPORTPAGEPATH"), QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.xml"))));
}

// --- Batch rotation ------------------------------------------------------------------------------

class BatchRotateTest : public PageToolsTest {
protected:
    // A page on its own picture AWidth x AHeight.
    TCaBluePrint* Picture(const QString& AName, int AWidth, int AHeight)
    {
        return AddPage(WritePng(AName + QStringLiteral(".png"), AWidth, AHeight), AName);
    }
    // Loads the picture from disk, so it shows what the rotation stored in the file and not a size
    // kept in memory.
    static QSize SizeOf(const TCaBluePrint* APage) { return QImage(APage->GetImageFile()).size(); }
    // The dialog over the panel's rows, run with "开始".
    void Run(TfrmBatchRotate& ADialog, bool AFromCurrent)
    {
        // The dialog takes its pages from the panel's view, and the tests add pages to the project
        // only. Without this rebuild the new pages would not be in the view.
        FPanel->CreateListItem(true);
        // A failed assertion leaves only this helper, not the calling test, whose own checks still
        // run.
        ASSERT_TRUE(ADialog.InitData(FPanel->BluePrintView()));
        (AFromCurrent ? ADialog.rbFromCurrent : ADialog.rbFromFirst)->setChecked(true);
        ADialog.show();
        // The run is complete when the click returns, so callers can read files, counters and
        // labels at once.
        QTest::mouseClick(ADialog.btnStart, Qt::LeftButton);
    }
};

TEST_F(BatchRotateTest, FromTheCurrentPageTurnsItAndThoseAfterInViewOrder)
{
    // The sides differ, so a quarter turn is visible in the size: 300 x 100 becomes 100 x 300.
    TCaBluePrint* b = Picture(QStringLiteral("b"), 300, 100);
    TCaBluePrint* c = Picture(QStringLiteral("c"), 300, 100);
    TCaBluePrint* d = Picture(QStringLiteral("d"), 300, 100);
    Pages()->SetCurrentID(c->GetID());
    TfrmBatchRotate dialog;
    dialog.rbRight->setChecked(true);
    Run(dialog, true);
    // The list holds the current page and those behind it. "b" stands before it and keeps its
    // size.
    EXPECT_EQ(dialog.RotateItemList(), QList<TCaBluePrint*>({c, d}));
    EXPECT_EQ(SizeOf(b), QSize(300, 100));
    EXPECT_EQ(SizeOf(c), QSize(100, 300));
    EXPECT_EQ(SizeOf(d), QSize(100, 300));
    // Two pages were turned, but the project is saved once, after the last of them.
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.lblPage->text(), U("保存工程文件..."));
    EXPECT_TRUE(dialog.btnStart->isEnabled());
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("batch-rotate.png"));
    // Without a current page nothing is taken from it, and the project is still saved.
    Pages()->SetCurrentID(QString());
    // A new dialog, so that the list filled by the run before cannot be mistaken for this one's.
    TfrmBatchRotate none;
    Run(none, true);
    EXPECT_TRUE(none.RotateItemList().isEmpty());
    EXPECT_EQ(Saves, 2);
}

TEST_F(BatchRotateTest, TheBarStepsByTheShareOfEachPageAndCadPagesStayAsTheyAre)
{
    const struct {
        // Step is the whole part of 100 divided by the number of pages. Four pages give 25 and the
        // bar ends at 100; three give 33 and it ends at 99.
        int Pictures;
        int Step;
    } cases[] = {{3, 25}, {2, 33}};   // with the first page: four and three pages
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pictures);
        // Deletes from the end down to the first page, so the count in each case is Pictures + 1
        // whatever the case before left.
        while (Pages()->Count() > 1)
            Pages()->Delete(Pages()->Count() - 1);
        for (int i = 0; i < c.Pictures; ++i)
            Picture(QStringLiteral("p%1").arg(i), 40, 20);
        TfrmBatchRotate dialog;
        dialog.rb180->setChecked(true);
        Run(dialog, false);
        EXPECT_EQ(dialog.Step(), c.Step);
        EXPECT_EQ(dialog.ProgressBar->value(), c.Step * (c.Pictures + 1));
    }
    // Only CAD pages: each is announced, none changes, and the project is saved.
    while (Pages()->Count() > 1)
        Pages()->Delete(Pages()->Count() - 1);
    const QString dxf = WriteCad(QStringLiteral("plan.dxf"));
    // The bytes are kept for comparison, as a drawing has no picture size to check.
    const QByteArray bytes = testsupport::ReadFileBytes(dxf);
    // The first page shows a picture by default. With it switched to the drawing, no page is left
    // that could be turned.
    FPage->SetImageFile(dxf);
    AddPage(dxf, QStringLiteral("layout"));
    // The runs above have already saved, so the expected number is counted from here.
    const int saves = Saves;
    TfrmBatchRotate dialog;
    Run(dialog, false);
    // CAD pages are taken into the list like others and are left alone only when their turn comes.
    EXPECT_EQ(dialog.RotateItemList().size(), 2);
    EXPECT_EQ(testsupport::ReadFileBytes(dxf), bytes);
    EXPECT_EQ(Saves, saves + 1);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(QLatin1Char('|')).toStdString();
}

TEST_F(BatchRotateTest, AFailedSaveKeepsTheDialogOpenWithItsButtons)
{
    // Makes the fixture's save report an error code instead of success.
    SaveCode = 1;
    TfrmBatchRotate dialog;
    Run(dialog, false);
    EXPECT_EQ(Asked, QStringList({U("保存出错！")}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.btnStart->isEnabled());
    EXPECT_TRUE(dialog.btnCancel->isEnabled());
    TfrmBatchRotate noList;
    // Without a view there are no pages to work on and InitData() returns false, which is why
    // Run() checks its result before it clicks.
    EXPECT_FALSE(noList.InitData(nullptr));
}

// --- Batch renaming ------------------------------------------------------------------------------

TEST_F(PageToolsTest, RenamingPageByPageChecksEachNameAndStaysAtTheEnds)
{
    AddPages({QStringLiteral("b"), QStringLiteral("c")});
    // The dialog opens on the project's current page, here index 2, the last one.
    Pages()->SetCurrentID(Pages()->GetBluePrint(2)->GetID());
    int statuses = 0;
    TfrmBatchRenamePage dialog;
    dialog.SetCaProject(FPrj.get());
    // Counts the status calls, which are made for a page only if it is the project's current one,
    // here "c".
    dialog.OnFileNameStatus = [&statuses](TCaBluePrint*) { ++statuses; };
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.CurrentIndex(), 2);
    EXPECT_EQ(dialog.edtNewFileName->text(), QStringLiteral("c"));
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("batch-rename.png"));
    // The last page's "保存/下一张" renames it and stays.
    FPrj->SetDirty(false);
    // The blanks are trimmed before the name is stored, so the page is called "C3".
    dialog.edtNewFileName->setText(QStringLiteral(" C3 "));
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    EXPECT_EQ(PageNames(), QStringList({U("一层"), U("b"), U("C3")}));
    EXPECT_EQ(dialog.CurrentIndex(), 2);
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_EQ(statuses, 1);
    // Refused names leave the page and the shown index.
    const struct {
        const char* Typed;
        const char* Message;
    } refused[] = {{"  ", "图纸名称不能为空，请补充！"}, {"x/y", "图纸名称中含有非法字符！"}, {"B", "图纸名称与现有图纸名称重复,请修改！"}};
    // The names are tried with the button for the previous page, since a refusal must hold back
    // the move as well. Index 2 has a page before it, so staying there can only come from the
    // refusal.
    for (const auto& r : refused) {
        Asked.clear();
        dialog.edtNewFileName->setText(U(r.Typed));
        QTest::mouseClick(dialog.btnPrior, Qt::LeftButton);
        EXPECT_EQ(Asked, QStringList({U(r.Message)}));
        EXPECT_EQ(dialog.CurrentIndex(), 2);
    }
    // Its own name in other case passes; an unchanged name still marks modified.
    Asked.clear();
    // Compared without regard to case, "c3" matches only the page being renamed, which does not
    // count as a duplicate. The name is stored and the dialog goes on to index 1.
    dialog.edtNewFileName->setText(QStringLiteral("c3"));
    QTest::mouseClick(dialog.btnPrior, Qt::LeftButton);
    EXPECT_EQ(dialog.CurrentIndex(), 1);
    // Cleared so that the flag found below comes from the two clicks that follow. The first saves
    // "b" unchanged and goes to index 0, the second saves "一层" and stays there.
    FPrj->SetDirty(false);
    QTest::mouseClick(dialog.btnPrior, Qt::LeftButton);
    QTest::mouseClick(dialog.btnPrior, Qt::LeftButton);
    EXPECT_EQ(dialog.CurrentIndex(), 0);
    EXPECT_EQ(PageNames(), QStringList({U("一层"), U("b"), U("c3")}));
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(statuses, 2) << "only the current page's status shows";
}

TEST_F(PageToolsTest, WithoutACurrentPageTheFirstSaveShowsPageOne)
{
    AddPages({QStringLiteral("b")});
    Pages()->SetCurrentID(QString());
    TfrmBatchRenamePage dialog;
    dialog.SetCaProject(FPrj.get());
    dialog.show();
    QApplication::processEvents();
    // -1 means that no page is shown, so there is no name to put into the field.
    EXPECT_EQ(dialog.CurrentIndex(), -1);
    EXPECT_TRUE(dialog.edtNewFileName->text().isEmpty());
    dialog.edtNewFileName->setText(QStringLiteral("typed"));
    // There is no page to save the typed text to, so it is dropped. The index goes from -1 to 0
    // and the field takes that page's name.
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    EXPECT_EQ(dialog.CurrentIndex(), 0);
    EXPECT_EQ(dialog.edtNewFileName->text(), U("一层"));
    EXPECT_EQ(PageNames(), QStringList({U("一层"), U("b")}));
}

} // namespace
