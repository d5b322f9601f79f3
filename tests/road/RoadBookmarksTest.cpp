// The bookmarks panel "书签" as a user works it from the main window over the sample project:
// new bookmarks from its buttons and from the drawing view's keys, with and without a snapshot;
// the moves, renaming, finding, going to one, its snapshot window, deleting with its files, and
// the list kept in order through saving and reopening the project.
#include "RoadSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Platform/unShortCut.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/fmBookmark.h"
#include "Shell/fmBookmarkCapture.h"
#include "Shell/fmBookmarkFind.h"
#include "Shell/fmBookmarkNew.h"
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMenu>
#include <QToolBar>
#include <QToolBox>

namespace road {
namespace {

// Each test drives the running main window with mouse and key events, then compares what the panel
// shows with what the project holds. RowNames reads the panel and ListNames the project, so an
// order or name kept in just one of them fails. A dialog's reply is queued on Answers before the
// click or key that opens the dialog, and the test then waits for it to be used. The samples start
// with WaitForSamplePage and ShowPanel, because a bookmark takes its page and view from the
// drawing on show.
class RoadBookmarksTest : public TRoad {
protected:
    // The shortcut settings come from a singleton, so a key set by one test would still be bound
    // in the next. Both bookmark keys go back to 0 before the base class tears the window down.
    void TearDown() override
    {
        TShortKey* keys = TCaDrawSetting::GetInstance().GetShortKey();
        keys->SetCreateBookmark(0);
        keys->SetFindBookmark(0);
        TRoad::TearDown();
    }
    // This and the next helpers look their object up through Main() at the time of the call and
    // keep no pointer, so they still serve after Restart.
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TfrmBookmark* Panel() const { return Main()->FBookmarkForm; }
    QListWidget* Rows() const { return Panel()->BookmarkListBox; }
    TCaBookmarkList* List() const { return Project()->GetBookmarkList(); }
    // AIndex is a position in the project's list, so after a move or a deletion the same index can
    // mean another bookmark. Code that needs one bookmark's data later has to read it out first.
    TCaBookmark* Bookmark(int AIndex) const { return dynamic_cast<TCaBookmark*>(List()->GetBookmark(AIndex)); }
    void WaitForSamplePage()
    {
        // Project() is tested first, so no page is asked for while no project is open. An open
        // image is not enough: the view must also have finished loading, since new bookmarks copy
        // its scale and offsets.
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Project() ? TCaImageMediator::GetInstance().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !Main()->FImageForm->IsLoad();
        })) << "the sample project's first page never showed";
        // qWait keeps the event loop running, so work queued by the load can finish before the
        // first click.
        QTest::qWait(100);
    }
    // "书签" of the ribbon's view tab shows the panel.
    void ShowPanel()
    {
        // The ribbon is clicked just for a hidden panel, which lets a test call this again at any
        // point to get the panel back in front.
        if (!Panel()->isVisible()) {
            ASSERT_TRUE(ClickRibbon("actBookmark"));
        }
        ASSERT_TRUE(WaitUntil([this] { return Panel()->isVisible(); }, 5000)) << "the bookmarks panel did not show";
        // raise brings the dock in front of others tabbed with it; a visible flag alone would not
        // make the buttons reachable for the mouse.
        Main()->BookmarksDock->raise();
        QTest::qWait(50);
    }
    QWidget* Button(QAction* AAction) const { return Panel()->ToolBar->widgetForAction(AAction); }
    // The real tool button is clicked instead of triggering the action, so a missing or disabled
    // button fails here by name and not later as a dialog that never came.
    void ClickButton(QAction* AAction)
    {
        QWidget* button = Button(AAction);
        ASSERT_NE(button, nullptr) << AAction->text().toStdString();
        ASSERT_TRUE(button->isEnabled()) << AAction->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The name typed into "新建书签" as an input method commits it, the snapshot box set, "确定".
    static void TypeNewBookmark(QWidget* AWindow, const QString& AName, bool ASnap)
    {
        auto* dialog = qobject_cast<TfrmBookmarkNew*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        // The box has to start unchecked, because the click below toggles it: with ASnap true, a
        // box already set would end up cleared.
        EXPECT_FALSE(dialog->chkSnap->isChecked());
        // insert replaces selected text, so selecting everything first removes whatever name the
        // dialog offers.
        dialog->edtName->selectAll();
        dialog->edtName->insert(AName);
        // The click goes 6 pixels from the left edge, onto the box itself. A check box reacts over
        // its indicator and label, and the centre of a wide widget may lie beyond both.
        if (ASnap)
            QTest::mouseClick(dialog->chkSnap, Qt::LeftButton, {}, QPoint(6, dialog->chkSnap->height() / 2));
        EXPECT_EQ(dialog->chkSnap->isChecked(), ASnap);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    }
    // A bookmark made through "增加".
    void NewBookmark(const QString& AName, bool ASnap)
    {
        // The reply has to be waiting before the button is clicked, since the dialog is modal and
        // the test cannot go on to answer it by itself.
        Answers.Then([AName, ASnap](QWidget* AWindow) { TypeNewBookmark(AWindow, AName, ASnap); });
        ClickButton(Panel()->actBookmarkNew);
        WaitAnswered();
    }
    // The click lands 30 pixels left of the row's centre to keep away from the right edge, where a
    // press can open the snapshot. Checking the current row afterwards makes a missed click fail
    // here.
    void SelectRow(int ARow)
    {
        QListWidgetItem* item = Rows()->item(ARow);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(Rows()->viewport(), Qt::LeftButton, {}, Rows()->visualItemRect(item).center() - QPoint(30, 0));
        ASSERT_EQ(Rows()->currentRow(), ARow);
    }
    QStringList RowNames() const
    {
        QStringList names;
        for (int i = 0; i < Rows()->count(); ++i)
            names << Rows()->item(i)->text();
        return names;
    }
    QStringList ListNames() const
    {
        QStringList names;
        for (int i = 0; i < List()->Count(); ++i)
            names << List()->GetBookmark(i)->GetName();
        return names;
    }
    // Callers append the GUID and the extension directly, without adding a separator.
    QString Folder() const { return TfrmBookmark::BookmarkFolder(Project()); }
    // "保存" of the application menu.
    void SaveProject()
    {
        QMenu* menu = Main()->rbnMain->ApplicationMenu();
        QAction* save = Action("actProjectSave");
        // The action is waited for, as it may become enabled a little after the change that made
        // the project dirty.
        ASSERT_TRUE(WaitUntil([&] { return save->isEnabled(); }, 5000));
        Answers.ThenMessage(U("工程保存完毕!"));
        // popup returns at once, unlike exec, so the test can go on to click the entry. The menu
        // must be exposed first for actionGeometry to give a place that can be hit.
        menu->popup(Main()->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
        WaitAnswered();
        ASSERT_FALSE(Project()->GetDirty());
    }
};

// The mean difference of the colour channels of two pictures of one size.
double MeanDifference(const QImage& A, const QImage& B)
{
    // Both pictures are brought to one pixel format first, so a difference in storage does not
    // count as a difference in colour.
    const QImage a = A.convertToFormat(QImage::Format_RGB32);
    const QImage b = B.convertToFormat(QImage::Format_RGB32);
    // 255 is the largest mean possible, so pictures of different sizes fail whatever limit the
    // caller sets.
    if (a.size() != b.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // The sum runs over three channels per pixel. For one pixel of (10, 20, 30) against (16, 20,
    // 27) it is 6 + 0 + 3 = 9, giving 3. Two null pictures give 0 / 0, which is not a number and
    // so fails a less-than check too.
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

TEST_F(RoadBookmarksTest, NewBookmarksRefuseANameDifferingOnlyInCaseAndAnEmptyOneAndKeepTheView)
{
    WaitForSamplePage();
    ShowPanel();
    EXPECT_TRUE(Panel()->actBookmarkNew->isEnabled());
    // With no bookmark there is nothing to delete, rename, find or move, so just "增加" may be
    // enabled.
    for (QAction* action : {Panel()->actBookmarkDelete, Panel()->actBookmarkProperties, Panel()->actBookmarkFind,
                            Panel()->actBookmarkUp, Panel()->actBookmarkDown})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    // Captions and hints of the buttons.
    EXPECT_EQ(Panel()->actBookmarkNew->text(), U("增加"));
    EXPECT_EQ(Panel()->actBookmarkNew->toolTip(), U("新建书签"));
    EXPECT_EQ(Panel()->actBookmarkFind->toolTip(), U("查找书签"));

    NewBookmark(U("Hall"), true);
    ASSERT_EQ(List()->Count(), 1);
    TCaBookmark* hall = Bookmark(0);
    TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    // A new bookmark records the page on show and the view's scale and offsets. The view is left
    // alone between creating it and comparing, so exact values can be expected.
    EXPECT_EQ(hall->BluePrintID, page->GetID().toInt());
    EXPECT_DOUBLE_EQ(hall->Zoom, Main()->FImageForm->GetScale());
    EXPECT_DOUBLE_EQ(hall->OffsetHorz, Main()->FImageForm->GetOffsetHorz());
    EXPECT_DOUBLE_EQ(hall->OffsetVert, Main()->FImageForm->GetOffsetVert());
    EXPECT_TRUE(hall->HasSnap);
    // The snapshot is named after the GUID and not the bookmark's name, so renaming does not touch
    // the file.
    const QString jpg = Folder() + hall->GetGUID() + U(".jpg");
    EXPECT_EQ(QDir::cleanPath(hall->ImageFile), QDir::cleanPath(jpg));
    // A QImage loaded from a missing or unreadable file is null, so this checks both that the file
    // exists and that it holds a picture.
    EXPECT_FALSE(QImage(jpg).isNull()) << jpg.toStdString();
    EXPECT_TRUE(Project()->GetDirty());
    EXPECT_EQ(RowNames(), QStringList{U("Hall")});
    Shot(QStringLiteral("panel"), Main()->BookmarksDock);

    // "hall" is refused, then an empty name; the dialog stays open until it is cancelled.
    Answers.Then([this](QWidget* AWindow) {
        // The message replies are queued in the order the clicks below bring the messages up: the
        // repeated name first, then the empty one.
        Answers.ThenMessage(U("相同名称的书签已存在！"));
        Answers.ThenMessage(U("书签名称不能为空！"));
        Answers.ThenClick(U("取消"));
        auto* dialog = qobject_cast<TfrmBookmarkNew*>(AWindow);
        ASSERT_NE(dialog, nullptr);
        // The spaces around the name and the small h both have to be disregarded for this to count
        // as the existing "Hall".
        dialog->edtName->insert(U("  hall "));
        Shot(QStringLiteral("new-dialog"), dialog);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        // The dialog is the active modal window again once the message box has closed. Typing the
        // next name earlier would reach a blocked window.
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == AWindow; }));
        dialog->edtName->clear();
        dialog->edtName->insert(U("   "));
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == AWindow; }));
        QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    ClickButton(Panel()->actBookmarkNew);
    // The dialog is closed by the handler's own click on btnCancel, so the end is recognised by no
    // modal window being left, and the queue is then cleared for the next dialog.
    ASSERT_TRUE(WaitUntil([&] { return !QApplication::activeModalWidget(); }));
    Answers.Clear();
    EXPECT_EQ(List()->Count(), 1);

    // The drawing view's own key for a new bookmark opens the same dialog; this one keeps no picture.
    TShortKey* keys = TCaDrawSetting::GetInstance().GetShortKey();
    // F8: the shipped settings give F7 to "zoom to fit".
    keys->SetCreateBookmark(platform::ShortCut(platform::VirtualKeyOf(Qt::Key_F8), 0));
    Answers.Then([](QWidget* AWindow) { TypeNewBookmark(AWindow, U("二层走廊"), false); });
    auto* canvas = Main()->FImageForm->Image;
    // The shortcut is the drawing view's, so the canvas gets the focus and the key press rather
    // than the panel.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_F8);
    WaitAnswered();
    // The new bookmark goes to the end of the list, behind "Hall".
    ASSERT_EQ(ListNames(), (QStringList{U("Hall"), U("二层走廊")}));
    EXPECT_FALSE(Bookmark(1)->HasSnap);
    EXPECT_FALSE(QFileInfo::exists(Folder() + Bookmark(1)->GetGUID() + U(".jpg")));
}

TEST_F(RoadBookmarksTest, ANewBookmarkNeedsTheDrawingViewShowing)
{
    WaitForSamplePage();
    ShowPanel();
    // A result of the navigator's "工程结果" group takes the board's place.
    auto* navigator = Main()->FNavigatorForm;
    // The group has to be the open page of the navigator before its list can be seen and clicked.
    navigator->RzGroupBar1->setCurrentWidget(navigator->rzgrpGCJG);
    ASSERT_TRUE(WaitUntil([navigator] { return navigator->rzgrpGCJG->isVisible(); }, 5000));
    // value(0) gives null when nothing matches, so a missing entry fails at the assertion below
    // instead of crashing.
    QListWidgetItem* item = navigator->rzgrpGCJG->findItems(U("构件汇总"), Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(navigator->rzgrpGCJG->viewport(), Qt::LeftButton, {},
                      navigator->rzgrpGCJG->visualItemRect(item).center());
    // This is the precondition of the test: while the drawing view still showed, the button would
    // open the dialog for a new name instead of the message.
    ASSERT_TRUE(WaitUntil([this] { return !Main()->FImageForm->isVisible(); }, 5000)) << "the view still shows";
    ShowPanel();
    Answers.ThenMessage(U("请切换到图板窗体再创建书签！"));
    ClickButton(Panel()->actBookmarkNew);
    WaitAnswered();
    // The refusal comes before anything is added, so the list stays empty.
    EXPECT_EQ(List()->Count(), 0);
}

TEST_F(RoadBookmarksTest, MovesRenamingAndFindingFollowTheRowsAndTheModel)
{
    WaitForSamplePage();
    ShowPanel();
    for (const char* name : {"一层", "二层走廊", "Roof"})
        NewBookmark(U(name), false);
    ASSERT_EQ(RowNames(), (QStringList{U("一层"), U("二层走廊"), U("Roof")}));

    // "上移" is off on the first row, "下移" on the last.
    const struct {
        // Up and Down are the expected states of the two move buttons when Row is selected; only
        // the middle of the three rows can go both ways.
        int Row;
        bool Up;
        bool Down;
    } states[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    // The order of the states matters: the loop ends with row 2 selected, and the move after it
    // starts from that selection.
    for (const auto& s : states) {
        SCOPED_TRACE(s.Row);
        SelectRow(s.Row);
        EXPECT_EQ(Panel()->actBookmarkUp->isEnabled(), s.Up);
        EXPECT_EQ(Panel()->actBookmarkDown->isEnabled(), s.Down);
        // The tool button is checked as well as the action, since the button is what the user
        // sees.
        EXPECT_EQ(Button(Panel()->actBookmarkUp)->isEnabled(), s.Up);
        EXPECT_TRUE(Panel()->actBookmarkDelete->isEnabled());
    }
    // "上移" on the last row: it moves and stays selected, in the rows and in the project.
    ClickButton(Panel()->actBookmarkUp);
    EXPECT_EQ(RowNames(), (QStringList{U("一层"), U("Roof"), U("二层走廊")}));
    EXPECT_EQ(ListNames(), RowNames());
    EXPECT_EQ(Rows()->currentRow(), 1);
    SelectRow(0);
    // From 一层, Roof, 二层走廊 the first row changes places with the second, giving Roof, 一层, 二层走廊. The
    // selection follows the moved bookmark to row 1.
    ClickButton(Panel()->actBookmarkDown);
    EXPECT_EQ(ListNames(), (QStringList{U("Roof"), U("一层"), U("二层走廊")}));
    EXPECT_EQ(RowNames(), ListNames());
    EXPECT_EQ(Rows()->currentRow(), 1);

    // "属性" takes an empty name and a repeated one without a word.
    const auto rename = [this](const QString& AName) {
        Answers.Then([this, AName](QWidget* AWindow) {
            auto* input = qobject_cast<QInputDialog*>(AWindow);
            ASSERT_NE(input, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_EQ(input->windowTitle(), U("修改书签名称"));
            EXPECT_EQ(input->labelText(), U("请输入名称"));
            Shot(QStringLiteral("rename-dialog"), input);
            // QInputDialog creates its line edit internally and has no accessor for it, so it is
            // looked up among the children.
            auto* edit = input->findChild<QLineEdit*>();
            edit->clear();
            edit->insert(AName);
            QTest::mouseClick(FindButton(input, U("确定")), Qt::LeftButton);
        });
        ClickButton(Panel()->actBookmarkProperties);
        WaitAnswered();
    };
    SelectRow(0);
    rename(U("  "));
    EXPECT_EQ(ListNames(), (QStringList{U(""), U("一层"), U("二层走廊")}));
    rename(U("一层"));
    EXPECT_EQ(ListNames(), (QStringList{U("一层"), U("一层"), U("二层走廊")}));
    EXPECT_EQ(RowNames(), ListNames());

    // "查找": "层" keeps every name holding it; "Z" none, and "确定" asks for a choice.
    Bookmark(0)->SetName(U("Roof"));
    // The name was changed in the model directly, without the panel's dialog, so the panel is
    // filled again from the project. The list is now Roof, 一层, 二层走廊.
    Panel()->InitData(Project());
    QStringList found;
    Answers.Then([this, &found](QWidget* AWindow) {
        auto* find = qobject_cast<TfrmBookmarkFind*>(AWindow);
        ASSERT_NE(find, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(find->lstBookmark->count(), 3);
        // The list is filtered as the text changes, with no button to press, so the rows can be
        // read straight after insert. Of the three names, 一层 and 二层走廊 remain.
        find->edtName->insert(U("层"));
        for (int i = 0; i < find->lstBookmark->count(); ++i)
            found << find->lstBookmark->item(i)->text();
        Shot(QStringLiteral("find-dialog"), find);
        find->edtName->clear();
        find->edtName->insert(U("roof"));
        // "roof" must not find "Roof": unlike the check for repeated names, the filter
        // distinguishes case.
        EXPECT_EQ(find->lstBookmark->count(), 0) << "the filter ignores case";
        // The filter has emptied the list, so nothing can be chosen, and "确定" has to complain and
        // leave the dialog open.
        Answers.ThenMessage(U("请选择书签！"));
        QTest::mouseClick(find->btnOk, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeModalWidget() == AWindow; }));
        find->edtName->clear();
        find->edtName->insert(U("走廊"));
        ASSERT_EQ(find->lstBookmark->count(), 1);
        // Return in the name field accepts the single match without a click on its row.
        QTest::keyClick(find->edtName, Qt::Key_Return);
    });
    // The view's own key for finding, as a user sets it in the options.
    TCaDrawSetting::GetInstance().GetShortKey()->SetFindBookmark(platform::ShortCut(platform::VirtualKeyOf(Qt::Key_F9), 0));
    // Row 0 is selected first so that arriving at row 2 in the end can only come from the search.
    SelectRow(0);
    EXPECT_TRUE(Panel()->actBookmarkFind->isEnabled());
    auto* canvas = Main()->FImageForm->Image;
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_F9);
    WaitAnswered();
    EXPECT_EQ(found, (QStringList{U("一层"), U("二层走廊")}));
    // The chosen bookmark's row is selected.
    EXPECT_EQ(Rows()->currentRow(), 2);
}

TEST_F(RoadBookmarksTest, GoingToABookmarkShowsItsPageAndAGonePageOffersToDeleteIt)
{
    WaitForSamplePage();
    ShowPanel();
    auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
    auto* first = dynamic_cast<TCaBluePrint*>(pages->GetItem(0));
    NewBookmark(U("一层"), false);
    NewBookmark(U("别处"), false);
    // The second points at a page the project no longer has.
    Bookmark(1)->BluePrintID = 987654;
    // The page on show must be the first one, as both bookmarks were made on it and the first is
    // expected to lead back there.
    ASSERT_EQ(TCaImageMediator::GetInstance().GetCurBluePrint(), first);

    // A double click on the first loads its page and view.
    Main()->FImageForm->ZoomIn();
    // The zoom has moved the view off the one stored in the bookmark, so going there has something
    // to restore.
    QTest::qWait(100);
    QListWidgetItem* row = Rows()->item(0);
    QTest::mouseDClick(Rows()->viewport(), Qt::LeftButton, {}, Rows()->visualItemRect(row).center() - QPoint(30, 0));
    ASSERT_TRUE(WaitUntil([&] { return !Main()->FImageForm->IsLoad(); }));
    EXPECT_EQ(TCaImageMediator::GetInstance().GetCurBluePrint()->GetID().toInt(), Bookmark(0)->BluePrintID);

    // The gone page: "否" keeps the bookmark, "是" deletes it.
    for (const char* answer : {"否", "是"}) {
        // "否" has to come first: it leaves the bookmark in place for the second round, while "是"
        // removes row 1.
        SCOPED_TRACE(answer);
        Answers.Then([answer](QWidget* AWindow) {
            EXPECT_EQ(WindowText(AWindow), U("书签对应的图纸已不存在，是否要删除选中的书签？删除后将不能恢复！"));
            QTest::mouseClick(FindButton(AWindow, U(answer)), Qt::LeftButton);
        });
        SelectRow(1);
        // The item is fetched again in each round, because a pointer to a row is dead once the
        // panel rebuilds its list.
        row = Rows()->item(1);
        QTest::mouseDClick(Rows()->viewport(), Qt::LeftButton, {}, Rows()->visualItemRect(row).center() - QPoint(30, 0));
        WaitAnswered();
    }
    EXPECT_EQ(ListNames(), QStringList{U("一层")});
    EXPECT_EQ(RowNames(), ListNames());
}

TEST_F(RoadBookmarksTest, TheSnapshotOpensFromItsIconAndSavesACopyWithTheJpgRule)
{
    WaitForSamplePage();
    ShowPanel();
    NewBookmark(U("有快照"), true);
    NewBookmark(U("无快照"), false);
    QImage view;
    // The view has not changed since the bookmarks were made, so drawing it now gives the picture
    // the snapshot should show.
    Main()->FImageForm->DrawToBookMark(view);
    Rows()->viewport()->update();
    QTest::qWait(50);
    const int right = Panel()->GetShotRight();
    // The clicks below go to right - 8, which has to fall inside the row.
    ASSERT_GT(right, 16);
    EXPECT_EQ(right, Rows()->viewport()->width() - 2);

    // A press at the right edge of the row without a snapshot opens nothing.
    QRect plain = Rows()->visualItemRect(Rows()->item(1));
    QTest::mouseClick(Rows()->viewport(), Qt::LeftButton, {}, QPoint(right - 8, plain.center().y()));
    // Nothing is expected to open, so there is no condition to wait for; the fixed pause gives a
    // wrongly opened window time to appear.
    QTest::qWait(150);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Answers.Unexpected.isEmpty());

    // The icon of the first: the snapshot window shows the view's picture; a copy is saved twice,
    // once to a name without the extension, once over the same file.
    QTemporaryDir folder;
    const QString copy = QDir(folder.path()).filePath(U("副本"));
    QImage shown;
    Answers.Then([&, this](QWidget* AWindow) {
        auto* capture = qobject_cast<TfrmBookmarkCapture*>(AWindow);
        ASSERT_NE(capture, nullptr) << WindowText(AWindow).toStdString();
        shown = capture->imgShot->pixmap().toImage();
        Shot(QStringLiteral("capture-dialog"), capture);
        for (const char* replace : {"", "是"}) {
            Answers.Then([copy](QWidget* AFiles) {
                auto* files = qobject_cast<QFileDialog*>(AFiles);
                ASSERT_NE(files, nullptr) << WindowText(AFiles).toStdString();
                EXPECT_EQ(files->nameFilters(), QStringList{U("JPEG Image File (*.jpg)")});
                TypeFilePath(files, copy);
                // The queued call runs accept after this handler has returned. Accepting can bring
                // up the question about replacing the file, which needs its own reply while accept
                // is still running.
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            });
            if (*replace)
                Answers.ThenClick(U(replace));
            Answers.ThenMessage(U("保存成功！"));
            QTest::mouseClick(capture->btnSaveAs, Qt::LeftButton);
            // Both conditions are needed: the replies are used up, and the capture window is in
            // front again to take the next click.
            ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && QApplication::activeModalWidget() == AWindow; }));
        }
        QTest::mouseClick(capture->btnOk, Qt::LeftButton);
    });
    QRect withSnap = Rows()->visualItemRect(Rows()->item(0));
    QTest::mouseClick(Rows()->viewport(), Qt::LeftButton, {}, QPoint(right - 8, withSnap.center().y()));
    WaitAnswered();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), view.size());
    // Jpg compression loses detail, so the pictures are held to a small mean difference rather
    // than to equality; the saved copy below gets a slightly wider limit.
    EXPECT_LT(MeanDifference(shown, view), 6.0);
    EXPECT_TRUE(QFileInfo(copy + U(".jpg")).isFile());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_LT(MeanDifference(QImage(copy + U(".jpg")), view), 8.0);

    const struct {
        const char* Name;
        const char* Saved;
    } names[] = {{"a", "a.jpg"}, {"a.jpg", "a.jpg"}, {"a.jpg.bak", "a.jpg.bak.jpg"}, {"a.jpg.jpg", "a.jpg.jpg.jpg"},
                 {"a.JPG", "a.JPG.jpg"}};
    // The expected names fit one rule: .jpg is added unless the part after the first dot is
    // exactly jpg in small letters. So a.jpg stays, while a.jpg.jpg and a.JPG both get another
    // ending.
    for (const auto& n : names)
        EXPECT_EQ(TfrmBookmarkCapture::JpgFileName(U(n.Name)), U(n.Saved)) << n.Name;
}

TEST_F(RoadBookmarksTest, DeletingRemovesBothFilesAndTheOrderOutlivesSavingAndReopening)
{
    WaitForSamplePage();
    ShowPanel();
    NewBookmark(U("甲"), true);
    NewBookmark(U("乙"), false);
    NewBookmark(U("丙"), true);
    // The move makes the order differ from the order of creation. Without it, a list reloaded in
    // creation order would pass as well.
    SelectRow(2);
    ClickButton(Panel()->actBookmarkUp);
    ASSERT_EQ(ListNames(), (QStringList{U("甲"), U("丙"), U("乙")}));
    SaveProject();
    // The GUID is read before the deletion, because afterwards index 0 is 丙 and the paths of 甲
    // could no longer be built.
    const QString guid = Bookmark(0)->GetGUID();
    const QString xml = Folder() + guid + U(".xml");
    const QString jpg = Folder() + guid + U(".jpg");
    ASSERT_TRUE(QFileInfo(xml).isFile()) << xml.toStdString();
    ASSERT_TRUE(QFileInfo(jpg).isFile());

    // "否" keeps it, "是" takes it away with its files.
    SelectRow(0);
    // The refusal is tried first, while all three bookmarks are there; the same row then stays
    // selected for the real deletion.
    Answers.ThenClick(U("否"));
    ClickButton(Panel()->actBookmarkDelete);
    WaitAnswered();
    EXPECT_EQ(List()->Count(), 3);
    Answers.Then([](QWidget* AWindow) {
        EXPECT_EQ(WindowText(AWindow), U("是否要删除选中的书签？删除后将不能恢复！"));
        QTest::mouseClick(FindButton(AWindow, U("是")), Qt::LeftButton);
    });
    ClickButton(Panel()->actBookmarkDelete);
    WaitAnswered();
    EXPECT_EQ(ListNames(), (QStringList{U("丙"), U("乙")}));
    EXPECT_EQ(RowNames(), ListNames());
    EXPECT_FALSE(QFileInfo::exists(xml));
    EXPECT_FALSE(QFileInfo::exists(jpg));
    EXPECT_TRUE(Project()->GetDirty());
    // The deletion made the project dirty again, so it is saved before closing; the reopened
    // project should then hold the two that remain.
    SaveProject();

    // Closed and opened again: the panel lists them in the same order, snapshots kept.
    Restart();
    WaitForSamplePage();
    ShowPanel();
    // The panel may be filled some time after the page shows, so its two rows are waited for.
    ASSERT_TRUE(WaitUntil([&] { return Rows()->count() == 2; }, 5000));
    EXPECT_EQ(RowNames(), (QStringList{U("丙"), U("乙")}));
    EXPECT_EQ(ListNames(), RowNames());
    EXPECT_TRUE(Bookmark(0)->HasSnap);
    EXPECT_FALSE(Bookmark(1)->HasSnap);
    EXPECT_FALSE(QImage(Folder() + Bookmark(0)->GetGUID() + U(".jpg")).isNull());
}

} // namespace road
