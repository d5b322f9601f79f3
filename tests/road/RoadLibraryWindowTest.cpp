// The component library window as a user works it: "系统构件库" locked until the unlock word is
// typed, then edited; "自定义构件库" with a new component, copy and paste from the context menu,
// the search, a namesake system set and its four-button question, a store that cannot be
// written; every store file reread after the step that changed it.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/ui/unInputBox.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "CommForm/compviews/unCaPartsTreeView.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Forms/component_forms/unFrmSysCompProperties.h"
#include "Forms/library_forms/unCaCompStoreClipBoard.h"
#include "Forms/library_forms/unFrmCompStoreExImport.h"
#include "Forms/library_forms/unFrmComponentStoreTreeFrame.h"
#include "Forms/library_forms/unFrmImportCompSetView.h"
#include "Forms/library_forms/unFrmImportSysComp.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QToolBar>

namespace road {
namespace {

// The codes RowOf compares with GetCode() to tell the tree's speciality, set and component rows
// apart. The name alone is not enough: the new set and the component in it both show "新构件".
const QString SpecCode = QStringLiteral("专业");
const QString SetCode = QStringLiteral("构件分类");
const QString CompCode = QStringLiteral("构件");

// Fixture for both walks. A step queues its replies in Answers before the click that opens the
// window, in the order the windows will come, and the whole walk itself runs as the reply to the
// library window. The helpers holding ASSERT_ macros return void, as gtest requires, so a fatal
// failure leaves that helper or reply and not the whole test.
class RoadLibraryWindowTest : public TRoad {
protected:
    // Built from the store's present path at each call, so after SetRootPath it names the file
    // under the new root; the step with the unwritable store relies on that.
    static QString StoreFile(TCaComponentStore* AStore)
    {
        return StorageFilePath(AStore->GetLoadSavePath(), AStore->GetStorageFileName());
    }
    // Reads the file from disk rather than asking the store in memory, which is what shows that a
    // step was saved. A file that cannot be opened gives an empty text, in which no name is found.
    static QString FileText(TCaComponentStore* AStore)
    {
        QFile file(StoreFile(AStore));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Finds the first row with both the name and the code. Row 0 is passed over, rows without a
    // node are skipped, and -1 means not found. Rows shift with each edit or search, so callers
    // look the row up again just before clicking.
    static int RowOf(TfrmComponentStore* AForm, const QString& AName, const QString& ACode)
    {
        TZephraGrid* grid = AForm->zqgComponentStore;
        for (int r = 1; r < grid->RowCount(); ++r)
            if (TCaPartsBaseViewItem* node = AForm->NodeOfRow(r); node && node->GetCode() == ACode && grid->GetCellText(0, r) == AName)
                return r;
        return -1;
    }
    // Selects the row with a left click even when the right button is wanted, so the context menu
    // finds the row already current. A row out of view is scrolled to with up to three rows above
    // it: row 10 makes row 7 the top one, row 2 gives max(1, -1) = 1.
    static void ClickRow(TfrmComponentStore* AForm, int ARow, Qt::MouseButton AButton = Qt::LeftButton)
    {
        TZephraGrid* grid = AForm->zqgComponentStore;
        // Stops on the -1 of a failed RowOf before it is used as a grid position.
        ASSERT_GT(ARow, 0);
        // Brought into view as the scroll bar would.
        if (ARow < grid->TopRow() || !grid->viewport()->rect().contains(grid->CellRect(1, ARow)))
            grid->SetTopRow(std::max(1, ARow - 3));
        ASSERT_TRUE(WaitUntil([grid, ARow] { return grid->viewport()->rect().contains(grid->CellRect(1, ARow)); }, 5000));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, ARow).center());
        ASSERT_TRUE(WaitUntil([grid, ARow] { return grid->Row() == ARow; }));
        if (AButton == Qt::RightButton)
            QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->CellRect(1, ARow).center());
    }
    // Clicks the button on the tool bar instead of triggering the action, so the action must be
    // enabled and really have a widget on tbTools; widgetForAction gives null for an action that
    // is not there.
    static void ClickTool(TfrmComponentStore* AForm, QAction* AAction)
    {
        ASSERT_TRUE(WaitUntil([AAction] { return AAction->isEnabled(); }, 5000)) << AAction->text().toStdString();
        QWidget* button = AForm->tbTools->widgetForAction(AAction);
        ASSERT_NE(button, nullptr) << AAction->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The context menu of the row, and its item clicked.
    static void MenuItem(TfrmComponentStore* AForm, int ARow, QAction* AItem)
    {
        ClickRow(AForm, ARow, Qt::RightButton);
        QMenu* menu = AForm->popMenu;
        // The right click has to return with the menu still open, since the item is clicked from
        // here. The item's place is taken from actionGeometry, which is in the menu's own
        // coordinates.
        ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }, 5000));
        ASSERT_TRUE(AItem->isEnabled()) << AItem->text().toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(AItem).center());
        ASSERT_TRUE(WaitUntil([menu] { return !menu->isVisible(); }, 5000));
    }
    // Accepts the properties dialog as it comes up. The name is left alone, which is why callers
    // then look for "新构件".
    void AnswerProperties()
    {
        Answers.Then([](QWidget* ADialog) {
            auto* dialog = qobject_cast<TfrmSysCompProperties*>(ADialog);
            ASSERT_NE(dialog, nullptr) << WindowText(ADialog).toStdString();
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        });
    }
    void AnswerPassword(const QString& AText, const QString& AShot = QString())
    {
        // The texts are captured by value because the reply runs after this method has returned.
        // An empty AShot means no picture is taken.
        Answers.Then([this, AText, AShot](QWidget* AWindow) {
            auto* box = qobject_cast<TfrmInputBox*>(AWindow);
            ASSERT_NE(box, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_EQ(box->windowTitle(), U("密码输入框"));
            EXPECT_EQ(box->lblPrompt->text(), U("请输入解锁密码"));
            QTest::keyClicks(box->edtText, AText);
            if (!AShot.isEmpty())
                Shot(AShot, box);
            QTest::mouseClick(box->btnOk, Qt::LeftButton);
        });
    }
    // Files below the user's folders whose bytes hold AText.
    static QStringList FilesHolding(const QByteArray& AText)
    {
        QStringList found;
        // On Linux AppConfigLocation lies below GenericConfigLocation, so a file there can be
        // listed twice; the caller only asks whether the list is empty.
        for (auto kind : {QStandardPaths::AppDataLocation, QStandardPaths::AppConfigLocation, QStandardPaths::GenericConfigLocation}) {
            QDirIterator it(QStandardPaths::writableLocation(kind), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                // The size is tested first, so a file of 64 MiB or more is never read into memory.
                if (file.size() < 64 * 1024 * 1024 && file.open(QIODevice::ReadOnly) && file.readAll().contains(AText))
                    found << file.fileName();
            }
        }
        return found;
    }
};

} // namespace

TEST_F(RoadLibraryWindowTest, TheSystemLibraryOpensLockedAndTheUnlockLastsForOneWindow)
{
    TCaComponentStore* sys = CurSysCompStore();
    ASSERT_NE(sys, nullptr);
    // Taken from the install settings, so the test follows whatever word is set there. It needs a
    // lower-case letter, or toUpper() below would give the right word again.
    const QString word = InstallSettings().SysStoreUnlockPassword;
    // Tells the wait after the ribbon click that the reply has run; without it, "no modal window"
    // would also hold before the library window had come up.
    bool walked = false;
    Answers.Then([&](QWidget* AWindow) {
        walked = true;
        auto* form = AWindow->findChild<TfrmComponentStore*>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(AWindow->windowTitle(), U("系统构件库"));
        // A component row is made current first, so that the disabled actions speak for the lock
        // and not for an empty selection.
        ClickRow(form, RowOf(form, U("JDG20"), CompCode));
        Shot(U("1-system-library-locked"), AWindow);
        for (QAction* a : {form->AcNewItem, form->actNewSubItem, form->AcDeleteItem, form->actDeleteType, form->actQDDEGuid,
                           form->actLibManager, form->actMoveUp, form->actMoveDown})
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_FALSE(form->actAddFromSysCompStore->isVisible());

        // A wrong word and the right one in capitals ask again; blanks around the right one unlock.
        AnswerPassword(U("wrong"), U("2-unlock-box"));
        Answers.ThenClick(U("确定"));
        AnswerPassword(word.toUpper());
        Answers.ThenClick(U("确定"));
        AnswerPassword(U(" ") + word + U(" "));
        // The unlock box is asked for by a key combination, so the grid gets the focus first. The
        // five replies queued above are then used in turn: wrong word, error, capitals, error,
        // word with blanks.
        form->zqgComponentStore->setFocus();
        QTest::keyClick(form->zqgComponentStore, Qt::Key_Backspace, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_TRUE(WaitUntil([form] { return !form->getIsReadOnly(); }));
        // One error for each of the two refused entries and none for the third, which shows that
        // the blanks around the word are ignored.
        EXPECT_EQ(Answers.Seen.count(U("密码错误，请重新输入！")), 2) << Answers.Seen.join(U("|")).toStdString();
        EXPECT_FALSE(form->actAddFromSysCompStore->isVisible());

        // Unlocked: a new component of "电气", saved, then deleted again.
        ClickRow(form, RowOf(form, U("电气"), SpecCode));
        AnswerProperties();
        ClickTool(form, form->AcNewItem);
        ASSERT_TRUE(WaitUntil([sys] { return sys->IndexOfNameAndSpec(U("新构件"), U("电气")) >= 0; }));
        EXPECT_TRUE(FileText(sys).contains(U("NM=\"新构件\"")));
        ClickRow(form, RowOf(form, U("新构件"), CompCode));
        // The reply to the confirmation is queued before the delete is clicked, as the box opens
        // during that click.
        Answers.ThenClick(U("是"));
        ClickTool(form, form->AcDeleteItem);
        ASSERT_TRUE(WaitUntil([sys] { return sys->IndexOfNameAndSpec(U("新构件"), U("电气")) < 0; }));
        EXPECT_FALSE(FileText(sys).contains(U("NM=\"新构件\"")));
        Shot(U("3-system-library-unlocked"), AWindow);
        QTest::mouseClick(form->btnExit, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPartsLibrary"));
    ASSERT_TRUE(WaitUntil([&] { return walked && !QApplication::activeModalWidget(); }));

    // Opened again: locked again.
    bool again = false;
    Answers.Then([&](QWidget* AWindow) {
        again = true;
        auto* form = AWindow->findChild<TfrmComponentStore*>();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->getIsReadOnly());
        EXPECT_FALSE(form->AcNewItem->isEnabled());
        QTest::mouseClick(form->btnExit, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPartsLibrary"));
    ASSERT_TRUE(WaitUntil([&] { return again && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U("|")).toStdString();
    // Covers the windows met in both openings: the word must not turn up in any text they showed.
    for (const QString& text : std::as_const(Answers.Seen))
        EXPECT_FALSE(text.contains(word)) << text.toStdString();
    EXPECT_EQ(FilesHolding(word.toUtf8()), QStringList()) << "the word is written nowhere";
}

TEST_F(RoadLibraryWindowTest, TheCustomLibraryIsEditedAndSavedAfterEveryStep)
{
    TCaComponentStore* custom = CurUserCompStore();
    TCaComponentStore* sys = CurSysCompStore();
    ASSERT_NE(custom, nullptr);
    ASSERT_NE(sys, nullptr);
    // The user's own pipe, a copy of the system's.
    auto own = std::make_unique<TCaSysComponentSet>();
    // Name and source are set after Assign, so nothing copied from the system set can replace
    // them.
    own->SetOwner(custom);
    own->Assign(sys->GetSet(sys->IndexOfName(U("JDG20"))));
    own->SetName(U("路试管"));
    own->SetCompSetSoure(ctCustomStore);
    ASSERT_GE(custom->IOwningList::Add(std::move(own)), 0);

    bool walked = false;
    Answers.Then([&](QWidget* AWindow) {
        walked = true;
        auto* form = AWindow->findChild<TfrmComponentStore*>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(AWindow->windowTitle(), U("自定义构件库"));
        EXPECT_TRUE(form->actAddFromSysCompStore->isVisible());
        EXPECT_TRUE(form->actAddFromSysCompStore->isEnabled());
        EXPECT_TRUE(form->actLibManager->isEnabled());

        // "新构件" on the speciality row.
        ClickRow(form, RowOf(form, U("电气"), SpecCode));
        AnswerProperties();
        ClickTool(form, form->AcNewItem);
        ASSERT_TRUE(WaitUntil([custom] { return custom->IndexOfNameAndSpec(U("新构件"), U("电气")) >= 0; }));
        EXPECT_TRUE(FileText(custom).contains(U("NM=\"新构件\"")));

        // Copied from the context menu, pasted into the new set: it takes the set's name.
        MenuItem(form, RowOf(form, U("路试管"), CompCode), form->AcCopy);
        EXPECT_EQ(form->GetClipBoard()->CopyCount(), 1);
        MenuItem(form, RowOf(form, U("新构件"), SetCode), form->AcPaste);
        TCaSysComponentSet* fresh = custom->GetSet(custom->IndexOfNameAndSpec(U("新构件"), U("电气")));
        // One component came with the new set and the paste appended the other, so index 1 is the
        // copy of "路试管" under its new name.
        ASSERT_EQ(fresh->Count(), 2);
        EXPECT_EQ(fresh->GetSysComp(1)->GetName(), U("新构件"));
        // And as a sub-component of the pipe, twice: distinct names.
        for (int i = 0; i < 2; ++i) {
            // Pasting on a component row asks where to paste, unlike on a set row. Item 1, counted
            // from zero, is the sub-component choice. One AcCopy serves all three pastes.
            Answers.Then([this](QWidget* ADialog) {
                auto* radio = qobject_cast<TfrmRadio*>(ADialog);
                ASSERT_NE(radio, nullptr) << WindowText(ADialog).toStdString();
                EXPECT_EQ(radio->windowTitle(), U("粘贴构件"));
                QTest::mouseClick(radio->rgItems->Item(1), Qt::LeftButton);
                Shot(U("4-paste-options"), radio);
                QTest::mouseClick(radio->btnYes, Qt::LeftButton);
            });
            MenuItem(form, RowOf(form, U("路试管"), CompCode), form->AcPaste);
        }
        TCaSysComponent* pipe = custom->GetSet(custom->IndexOfName(U("路试管")))->GetSysComp(0);
        // Exactly two holds only because the copied "JDG20" brought no sub-components of its own.
        ASSERT_EQ(pipe->Count(), 2);
        EXPECT_EQ(pipe->GetSubComp(0)->GetName(), U("路试管"));
        EXPECT_EQ(pipe->GetSubComp(1)->GetName(), U("路试管[1]"));
        EXPECT_TRUE(FileText(custom).contains(U("路试管[1]")));

        // A search text stops the moves; cleared, the set row moves again.
        ClickRow(form, RowOf(form, U("新构件"), SetCode));
        form->edtSearch->setFocus();
        QTest::keyClicks(form->edtSearch, "JDG");
        ASSERT_TRUE(WaitUntil([form] { return form->edtSearch->text() == U("JDG"); }));
        EXPECT_FALSE(form->actMoveUp->isEnabled());
        EXPECT_FALSE(form->actMoveDown->isEnabled());
        form->edtSearch->clear();
        ClickRow(form, RowOf(form, U("新构件"), SetCode));
        ClickTool(form, form->actMoveUp);
        const QString text = FileText(custom);
        // "路试管" was added before the window opened and "新构件" after it, so a single move up swaps
        // them in the file.
        EXPECT_LT(text.indexOf(U("NM=\"新构件\"")), text.indexOf(U("NM=\"路试管\""))) << "moved in front and saved";

        // A system set whose namesake is here: the four-button question, renamed.
        const QString yes = MsgDlgButtonCaption(mbYes);
        // The system library gets a set of that name for the walk; "系统构件" picks it by a search.
        auto added = std::make_unique<TCaSysComponentSet>();
        added->SetOwner(sys);
        added->Assign(fresh);
        added->SetName(U("新构件"));
        // The list takes over the unique_ptr, so a plain pointer is kept for finding the set
        // again.
        TCaSysComponentSet* namesake = added.get();
        ASSERT_GE(sys->IOwningList::Add(std::move(added)), 0);
        // Takes the set out of the system library when the walk ends, also when an ASSERT leaves
        // it early.
        const auto takeBack = qScopeGuard([sys, namesake] { static_cast<IList*>(sys)->Remove(namesake); });
        Answers.Then([this](QWidget* ADialog) {
            auto* choice = qobject_cast<TfrmImportSysComp*>(ADialog);
            ASSERT_NE(choice, nullptr) << WindowText(ADialog).toStdString();
            TfrmImportCompSetView* view = choice->frmImportCompSetView;
            // Chinese comes through an input method, which QTest cannot drive: the committed text is inserted.
            view->actSearchWords->setFocus();
            view->actSearchWords->insert(U("新构件"));
            ASSERT_TRUE(WaitUntil([view] { return view->lstCompSet->count() == 1; }));
            if (view->lstCompSet->item(0)->checkState() != Qt::Checked)
                view->lstCompSet->item(0)->setCheckState(Qt::Checked);
            Shot(U("5-system-sets"), choice);
            QTest::mouseClick(choice->btnOK, Qt::LeftButton);
        });
        Answers.Then([this](QWidget* ABox) {
            // The captions are looked up without the shortcut mark: "覆盖(&O)" is searched as
            // "覆盖(O)".
            for (const char* caption : {"全部覆盖(&A)", "覆盖(&O)", "自动命名(&R)"})
                EXPECT_NE(FindButton(ABox, U(caption).remove(QLatin1Char('&'))), nullptr) << caption;
            EXPECT_TRUE(WindowText(ABox).contains(U("[新构件]存在同名构件，请选择下列操作"))) << WindowText(ABox).toStdString();
            Shot(U("6-namesake-question"), ABox);
            QTest::mouseClick(FindButton(ABox, U("自动命名")), Qt::LeftButton);
        });
        ClickTool(form, form->actAddFromSysCompStore);
        // Checked without a wait, relying on ClickTool returning only once both queued windows are
        // answered.
        EXPECT_EQ(MsgDlgButtonCaption(mbYes), yes);
        EXPECT_EQ(yes, U("是(&Y)"));
        EXPECT_GE(custom->IndexOfNameAndSpec(U("新构件[1]"), U("电气")), 0);
        EXPECT_TRUE(FileText(custom).contains(U("NM=\"新构件[1]\"")));

        // Deleting the set row takes the set and its components.
        ClickRow(form, RowOf(form, U("新构件[1]"), SetCode));
        Answers.Then([](QWidget* ABox) {
            EXPECT_NE(FindButton(ABox, U("是(Y)")), nullptr) << "the program's own captions again";
            QTest::mouseClick(FindButton(ABox, U("是")), Qt::LeftButton);
        });
        ClickTool(form, form->AcDeleteItem);
        ASSERT_TRUE(WaitUntil([custom] { return custom->IndexOfNameAndSpec(U("新构件[1]"), U("电气")) < 0; }));
        EXPECT_FALSE(FileText(custom).contains(U("NM=\"新构件[1]\"")));

        // "导入导出": the package window opens on this library.
        Answers.Then([this](QWidget* ADialog) {
            auto* packages = qobject_cast<TfrmCompStoreExImport*>(ADialog);
            ASSERT_NE(packages, nullptr) << WindowText(ADialog).toStdString();
            EXPECT_EQ(packages->windowTitle(), U("构件库导入导出"));
            EXPECT_GT(packages->frmSysComponentStoreFrame->ItemCount(), 0);
            Shot(U("7-packages"), packages);
            QTest::mouseClick(packages->btnExit, Qt::LeftButton);
        });
        ClickTool(form, form->actLibManager);

        // A store that cannot be written: the error box names the file, the window goes on.
        const QString root = custom->GetRootPath();
        QTemporaryDir blockedDir;
        // A plain file stands where the store's folder should be. No path below it can be created,
        // whatever rights the user running the test has.
        QFile blocker(blockedDir.filePath(U("blocked")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        custom->SetRootPath(blocker.fileName() + U("/"));
        const QString file = StoreFile(custom);
        Answers.Then([&file](QWidget* ABox) {
            EXPECT_TRUE(WindowText(ABox).contains(U("保存构件库出错："))) << WindowText(ABox).toStdString();
            EXPECT_TRUE(WindowText(ABox).contains(file)) << WindowText(ABox).toStdString();
            QTest::mouseClick(FindButton(ABox, U("确定")), Qt::LeftButton);
        });
        ClickRow(form, RowOf(form, U("新构件"), SetCode));
        ClickTool(form, form->actMoveDown);
        // The library window is itself modal, so waiting for no modal window would never end here;
        // only a message box still on top counts.
        ASSERT_TRUE(WaitUntil([this] {
            QWidget* modal = QApplication::activeModalWidget();
            return Answers.Pending() == 0 && !(modal && modal->inherits("TMessageFormEx"));
        }));
        // Put back before the window closes, so that the last check reads the file in its usual
        // place.
        custom->SetRootPath(root);
        EXPECT_TRUE(form->AcNewItem->isEnabled()) << "the window stays usable";
        Shot(U("6-custom-library"), AWindow);
        QTest::mouseClick(form->btnExit, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actUserPartsLibrary"));
    ASSERT_TRUE(WaitUntil([&] { return walked && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U("|")).toStdString();
    EXPECT_TRUE(FileText(custom).contains(U("NM=\"路试管\""))) << "saved where it was";
}

} // namespace road
