// The system-number templates dialog over real template folders and a real history file:
// exporting, the template list, importing by appending and replacing, deleting, renaming.
#include "LoopUiTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "BusiModel/systems/ui/unFrmLoopExImport.h"
#include "Forms/library_forms/unFrmNewSysCompSetTemplate.h"
#include "Forms/library_forms/unFrmTemplateDialogs.h"
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace loopui;

namespace {

// Runs the dialog against a temporary directory tree. Nested dialogs are answered by the hook
// installed in Dialog(), which is steered through FName, FChoice and Messages.Answer; a test sets
// these before it triggers an action and afterwards reads Shown and Messages.Texts.
class LoopExImportTest : public LoopUiTest {
protected:
    void SetUp() override
    {
        LoopUiTest::SetUp();
        // The application path is process-wide, so the old value is kept for TearDown to put back.
        FOldAppPath = AppPath();
        SetAppPath(FDir.path() + QStringLiteral("/app/"));
        QDir().mkpath(SysDataPath());
        // The slash at the end matters: file names are appended to FFolder directly, as in FFolder
        // + "t.xml".
        FFolder = FDir.path() + QStringLiteral("/templates/");
        QDir().mkpath(FFolder);
    }
    void TearDown() override
    {
        // The dialog was given the project pointer. Left to the fixture's destructor it would last
        // beyond the base TearDown.
        FDialog.reset();
        SetAppPath(FOldAppPath);
        LoopUiTest::TearDown();
    }
    // The file is closed when the QFile goes out of scope, so its content is complete once this
    // returns.
    static void Write(const QString& AFile, const QByteArray& ABytes)
    {
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
    }
    // Creates the dialog on the first call and returns the same one later. Template files and
    // system numbers should be in place before that first call, since the folder and the project
    // are loaded then and not again by this function.
    TFrmLoopExImport& Dialog()
    {
        if (!FDialog) {
            FDialog = std::make_unique<TFrmLoopExImport>();
            FDialog->OnShowModal = [this](QDialog& ADialog) {
                // Records the title before deciding how to answer, so dialogs that end up rejected
                // are listed too.
                Shown << ADialog.windowTitle();
                if (auto* exportDialog = dynamic_cast<TfrmNewSysCompSetTemplate*>(&ADialog)) {
                    exportDialog->ChooseFolder(FFolder);
                    exportDialog->edtFileName->setText(FName);
                    exportDialog->CheckAndAccept();
                    return exportDialog->result();
                }
                if (auto* choice = dynamic_cast<TfrmSameNameProcess*>(&ADialog)) {
                    // Keeps the state of the overwrite option, because the choice dialog cannot be
                    // examined after the import has finished.
                    ChoiceOverwriteEnabled = choice->rbOverwrite->isEnabled();
                    // A negative FChoice leaves the dialog on its own preset, which the append
                    // tests rely on.
                    if (FChoice >= 0)
                        choice->SetItemIndex(FChoice);
                    // Accepted without Confirm, which would change the process-wide choice.
                    return int(QDialog::Accepted);
                }
                if (auto* rename = dynamic_cast<TfrmRenameTemp*>(&ADialog)) {
                    rename->edtPageName->setText(FName);
                    rename->CheckAndAccept();
                    return rename->result();
                }
                // Dialogs of any other kind are cancelled.
                return int(QDialog::Rejected);
            };
            FDialog->ChooseFolder(FFolder);
            FDialog->InitData(FPrj.get());
        }
        return *FDialog;
    }
    // Works for the list and for a single system number alike, since both can be cast to IList. It
    // returns one level; children need a further call.
    static QStringList Names(TObject* AContainer)
    {
        QStringList names;
        auto* list = dynamic_cast<IList*>(AContainer);
        for (int i = 0; i < list->Count(); ++i)
            names << dynamic_cast<TCaLoop*>(list->GetItem(i))->GetName();
        return names;
    }
    static QStringList Items(const QListWidget* AList)
    {
        QStringList items;
        for (int i = 0; i < AList->count(); ++i)
            items << AList->item(i)->text();
        return items;
    }
    // The template "t" holding WL1 (WL1-1, WL1-2) and X.
    void WriteTemplate()
    {
        // The template is built in a list of its own, so writing it leaves the project's system
        // numbers alone.
        TCaLoopList list;
        TCaLoop* wl1 = AddLoop(list, U("WL1"));
        AddLoop(wl1, U("WL1-1"));
        AddLoop(wl1, U("WL1-2"));
        AddLoop(list, U("X"));
        ASSERT_EQ(list.SaveToFile(FFolder + QStringLiteral("t.xml")), 0);
    }

    QTemporaryDir FDir;
    QString FOldAppPath;
    QString FFolder;
    // Serves two branches of the hook: the file name for an export and the new name for a rename.
    QString FName = QStringLiteral("导出");
    // -1 keeps the preset of the choice dialog; 0 picks overwriting.
    int FChoice = -1;
    // Starts as true, so finding it false proves that the choice dialog was shown with overwriting
    // disabled.
    bool ChoiceOverwriteEnabled = true;
    QStringList Shown;
    TMessageRecorder Messages;
    std::unique_ptr<TFrmLoopExImport> FDialog;
};

TEST_F(LoopExImportTest, ExportWritesTheCheckedTreeAndReadsBack)
{
    TCaLoopList& loops = Loops();
    TCaLoop* wl1 = AddLoop(loops, U("WL1"));
    AddLoop(wl1, U("WL1-1"));
    AddLoop(wl1, U("WL1-2"))->SetNotes(U("n"));
    AddLoop(loops, U("WL2"));
    AddMember(wl1, U("comp"));
    // Two files that must stay out of the template list: one is well formed but has a different
    // root element, the other has the right root but is never closed.
    Write(FFolder + QStringLiteral("other.xml"), "<Other/>");
    Write(FFolder + QStringLiteral("broken.xml"), "<LoopList>");
    TFrmLoopExImport& dialog = Dialog();
    EXPECT_TRUE(Items(dialog.lv1).isEmpty()) << "other XML files are not templates";
    // Unticking WL2 and WL1-1 exports WL1 with WL1-2.
    dialog.ctPrjSpecLoop->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    dialog.ctPrjSpecLoop->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    // WL1 keeps one ticked child out of two. A partly ticked parent is still exported, otherwise
    // WL1-2 would have no place in the file.
    EXPECT_EQ(dialog.ctPrjSpecLoop->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
    dialog.actExport->trigger();
    EXPECT_EQ(Shown, QStringList{U("导出模板")});
    EXPECT_EQ(Messages.Texts.last(), U("导出完成！"));
    EXPECT_EQ(Items(dialog.lv1), QStringList{U("导出")});
    TCaLoopList read;
    ASSERT_EQ(read.LoadFromFile(FFolder + U("导出.xml")), 0);
    EXPECT_EQ(read.GetLoopSpecCode(), U("电气"));
    EXPECT_EQ(Names(&read), QStringList{U("WL1")});
    EXPECT_EQ(Names(read.GetLoop(0)), QStringList{U("WL1-2")});
    // The member added to WL1 and the note on WL1-2 do not go into the template; it carries the
    // structure and the names.
    EXPECT_EQ(read.GetLoop(0)->CompCount(), 0);
    EXPECT_EQ(read.GetLoop(0)->GetLoop(0)->GetNotes(), QString());
    // Nothing checked: nothing written.
    dialog.ctPrjSpecLoop->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    dialog.actExport->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("没有选择系统编号,请选择要导出的数据"));
    // Still the one export dialog from before: the empty selection is noticed before a file name
    // is asked for.
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_EQ(Loops().Count(), 2) << "the export leaves the project alone";
}

// Top-level names that are taken get the next free number: WL1 clashes, WL2 exists as well, so the
// import becomes WL3. X is free and keeps its name.
TEST_F(LoopExImportTest, ImportAppendsWithFreeNames)
{
    WriteTemplate();
    TCaLoopList& loops = Loops();
    AddLoop(loops, U("WL1"));
    AddLoop(loops, U("WL2"));
    TFrmLoopExImport& dialog = Dialog();
    // No row has been selected by hand, yet the tree below already shows the two top-level entries
    // of the template.
    ASSERT_EQ(Items(dialog.lv1), QStringList{U("t")});
    ASSERT_EQ(dialog.ctSysTemplate->topLevelItemCount(), 2);
    dialog.actImport->trigger();
    EXPECT_EQ(Shown, QStringList{U("导入处理方式")});
    EXPECT_EQ(Names(&loops), (QStringList{U("WL1"), U("WL2"), U("WL3"), U("X")}));
    // The children keep their names under the renamed parent; WL3 holds WL1-1 and WL1-2.
    EXPECT_EQ(Names(loops.GetLoop(2)), (QStringList{U("WL1-1"), U("WL1-2")}));
    EXPECT_EQ(dialog.ctPrjSpecLoop->topLevelItemCount(), 4);
    // X exists after the import and has no number to raise, so 1 is appended. A name that is free,
    // such as 7, comes back unchanged.
    EXPECT_EQ(FreeTopLevelLoopName(&loops, U("X")), U("X1"));
    EXPECT_EQ(FreeTopLevelLoopName(&loops, U("7")), U("7"));
}

TEST_F(LoopExImportTest, ImportIntoEmptyOrWithMembersOrReplacing)
{
    WriteTemplate();
    TCaLoopList& loops = Loops();
    TFrmLoopExImport& dialog = Dialog();
    // An empty speciality takes the tree as it is, without asking.
    dialog.ctSysTemplate->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    dialog.actImport->trigger();
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_EQ(Names(&loops), QStringList{U("WL1")});
    // Replacing with Yes leaves only the imported tree.
    AddLoop(loops, U("Old"));
    dialog.ctSysTemplate->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Overwriting is chosen in the first dialog and confirmed in the message that follows. Both
    // answers are needed before the old tree is dropped.
    FChoice = 0;
    Messages.Answer = mrYes;
    dialog.actImport->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("所覆盖的该专业系统编号会完全被替换, 是否覆盖?"));
    // Old and the WL1 from the first import are both gone; this WL1 is the newly imported one, as
    // it was not renamed.
    EXPECT_EQ(Names(&loops), (QStringList{U("WL1"), U("X")}));
    EXPECT_EQ(Names(loops.GetLoop(0)), (QStringList{U("WL1-1"), U("WL1-2")}));
    // With members only appending is offered.
    AddMember(loops.GetLoop(1), U("comp"));
    FChoice = -1;
    // Messages.Answer is still mrYes from the replacement, so the question about members is
    // answered with yes.
    dialog.actImport->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("该专业系统编号含有构件,只能追加导入,是否继续?"));
    EXPECT_FALSE(ChoiceOverwriteEnabled);
    // WL1 is taken and WL2 is free this time, so the copy becomes WL2, and X becomes X1.
    EXPECT_EQ(Names(&loops), (QStringList{U("WL1"), U("X"), U("WL2"), U("X1")}));
    // No to the member question imports nothing.
    Messages.Answer = mrNo;
    dialog.actImport->trigger();
    EXPECT_EQ(loops.Count(), 4);
}

TEST_F(LoopExImportTest, FoldersDeleteAndRename)
{
    WriteTemplate();
    // The history file starts with an empty entry for the template folders, so what is read back
    // later was written by SaveFolderList.
    Write(TCaWorkDirReader::FileName(), "<History><LOOPTEMPSAVEPATH/></History>");
    TFrmLoopExImport& dialog = Dialog();
    // Seven new folders besides the template folder exceed the five entries that the history
    // keeps.
    for (int i = 0; i < 7; ++i) {
        const QString folder = FDir.path() + QStringLiteral("/f%1/").arg(i);
        QDir().mkpath(folder);
        dialog.ChooseFolder(folder);
    }
    // This folder was already chosen when the dialog was created. Choosing it again moves it to
    // the front, ahead of f6.
    dialog.ChooseFolder(FFolder);
    const int widest = dialog.cbbBrowseFolder->fontMetrics().horizontalAdvance(FDir.path() + QStringLiteral("/templates/"));
    EXPECT_GE(dialog.cbbBrowseFolder->view()->minimumWidth(), widest + 40) << "the drop-down shows folders whole";
    dialog.SaveFolderList();
    EXPECT_EQ(dialog.cbbBrowseFolder->count(), 5);
    // A fresh combo box filled from the file shows that the order was saved, newest first, and
    // does not merely live in the dialog.
    QComboBox read;
    ReadFolderHistory(U("LOOPTEMPSAVEPATH"), &read, QString());
    EXPECT_EQ(read.count(), 5);
    EXPECT_EQ(read.itemText(0), FFolder);
    EXPECT_EQ(read.itemText(1), FDir.path() + QStringLiteral("/f6/"));
    // Rename and delete.
    dialog.lv1->setCurrentRow(0);
    // The hook types this into the rename dialog. The list entry and the file on disk must change
    // together.
    FName = QStringLiteral("新名");
    dialog.actChangeName->trigger();
    EXPECT_EQ(Items(dialog.lv1), QStringList{U("新名")});
    EXPECT_TRUE(QFile::exists(FFolder + U("新名.xml")));
    EXPECT_FALSE(QFile::exists(FFolder + U("t.xml")));
    Messages.Answer = mrYes;
    // No row is selected again after the rename, so the renamed template must still be the current
    // one.
    dialog.actDelTemplate->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("确定删除模板新名?"));
    EXPECT_TRUE(Items(dialog.lv1).isEmpty());
    EXPECT_FALSE(QFile::exists(FFolder + U("新名.xml")));
    EXPECT_EQ(dialog.ctSysTemplate->topLevelItemCount(), 0);
    // The list is empty now, so the action asks for a selection instead of a confirmation.
    dialog.actDelTemplate->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("请选中一个模板"));
}

TEST_F(LoopExImportTest, PanelActionOpensTheDialog)
{
    WriteTemplate();
    TCaLoop* wl1 = AddLoop(Loops(), U("WL1"));
    AddLoop(wl1, U("WL1-1"));
    AddLoop(Loops(), U("WL2"));
    TfrmLoop panel;
    QStringList titles;
    // The panel creates its own dialog, so the hook of the fixture does not apply. The dialog has
    // to be filled and captured inside this callback, while the panel is showing it.
    panel.OnShowModal = [&](QDialog& ADialog) {
        titles << ADialog.windowTitle();
        if (auto* dialog = dynamic_cast<TFrmLoopExImport*>(&ADialog)) {
            dialog->ChooseFolder(FFolder);
            dialog->lv1->setCurrentRow(0);
            dialog->LoadTemplate(U("t"));
            Screenshot(*dialog, QStringLiteral("loop_eximport.png"));
        }
        return int(QDialog::Rejected);
    };
    panel.InitData(FPrj.get());
    // Triggering a disabled QAction does nothing, so this is checked before the call that depends
    // on it.
    ASSERT_TRUE(panel.actExImport->isEnabled());
    panel.actExImport->trigger();
    EXPECT_EQ(titles, QStringList{U("系统编号导入导出")});
}

} // namespace

namespace {

TEST_F(LoopExImportTest, ImportSavesTheOpenDocumentEvenAfterNo)
{
    WriteTemplate();
    AddLoop(Loops(), U("Old"));
    int saves = 0;
    // Stands for an open document. Path and save function are process-wide and are cleared again
    // at the end of the test.
    SetDocSavePath(FDir.path() + QStringLiteral("/prj/"));
    // The save function reports success with 0; any save is counted through the reference to the
    // local variable.
    SetDocSaveProject([&saves] {
        ++saves;
        return 0;
    });
    TFrmLoopExImport& dialog = Dialog();
    FChoice = 0;
    Messages.Answer = mrNo;
    dialog.actImport->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("所覆盖的该专业系统编号会完全被替换, 是否覆盖?"));
    // Answering No keeps the project as it was, yet the document is saved once all the same.
    EXPECT_EQ(Names(&Loops()), QStringList{U("Old")});
    EXPECT_EQ(saves, 1);
    // A save that fails is reported.
    SetDocSaveProject([] { return 1; });
    dialog.actImport->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("工程保存失败！"));
    // No ASSERT stands in this test body, so the reset is reached even after a failed check and
    // the next test does not inherit the hook.
    SetDocSaveProject(nullptr);
    SetDocSavePath(QString());
}

} // namespace

namespace {

TEST_F(LoopExImportTest, ExportWritesShownNamesWithNotes)
{
    TCaLoopList& loops = Loops();
    AddLoop(loops, U("WL1"))->SetNotes(U("照明"));
    // Set before Dialog() is first called, because the tree texts are made when the project is
    // loaded.
    loops.SetIsAddNotes(true);
    TFrmLoopExImport& dialog = Dialog();
    ASSERT_EQ(dialog.ctPrjSpecLoop->topLevelItem(0)->text(0), U("WL1(照明)"));
    dialog.actExport->trigger();
    TCaLoopList read;
    ASSERT_EQ(read.LoadFromFile(FFolder + U("导出.xml")), 0);
    // The exported name is the text shown in the tree, with the note in brackets. The note has
    // become part of the name, and the notes field itself stays empty.
    EXPECT_EQ(Names(&read), QStringList{U("WL1(照明)")});
    EXPECT_EQ(read.GetLoop(0)->GetNotes(), QString());
}

} // namespace
