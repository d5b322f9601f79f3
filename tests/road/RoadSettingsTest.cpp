// The settings dialogs as a user reaches them from the ribbon over the sample project: "工程精度"
// and "系统精度", the options "设置" over a settings file of three tables, and "导线穿管配置"
// over a hardware handbook the project carries. The shared data files are put back after.
#include "RoadSupport.h"
#include "../view/GridTypingSupport.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/db/unCaPipeFromLeadTable.h"
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmEditNote.h"
#include "Drawing/view/fmImage.h"
#include "HardwareDb.h"
#include "Shell/forms/UnCaDispRule.h"
#include "Shell/forms/fmDefParam.h"
#include "Shell/forms/fmPipeFromLead.h"
#include "Shell/forms/fmPrjPrecisions.h"
#include "Shell/forms/fmSysPrecisions.h"
#include "Shell/forms/unCaRemarkDispRule.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace road {
namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray Bytes(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The old content is replaced in full, so a shorter text leaves no tail of a longer one. Nothing
// is reported when the file cannot be opened.
void Write(const QString& AFile, const QByteArray& ABytes)
{
    QFile f(AFile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(ABytes);
}

// Each test queues a lambda that works the dialog, clicks the ribbon button that opens it, waits
// until the answer has run and then checks what is left in memory and on disk. Message boxes
// raised by a click inside a dialog are queued from within that lambda, just before the click.
class RoadSettingsTest : public TRoad {
protected:
    void SetUp() override
    {
        // The copies are taken before the base set-up, so they hold the content from before the
        // main window of this test has run.
        for (const QString& file : {SysDataPath() + CaConsts::SysStbFileName, TCaDrawSetting::DrawSettingFilePath(),
                                    SysDataPath() + CaConsts::StrShowRuleDir + CaConsts::RemarkRuleFile,
                                    TfrmSysPrecisions::SystemFile()})
            FSaved.insert(file, Bytes(file));
        TRoad::SetUp();
    }
    void TearDown() override
    {
        // The base is torn down first, so anything it still writes to these files is overwritten
        // by the saved bytes.
        TRoad::TearDown();
        for (auto it = FSaved.cbegin(); it != FSaved.cend(); ++it)
            Write(it.key(), it.value());
        for (const QString& file : FRemove)
            QFile::remove(file);
    }
    // Path to original content, for the shared files that tests change in place.
    QMap<QString, QByteArray> FSaved;
    // Files a test created itself; they are deleted at the end instead of being written back.
    QStringList FRemove;

    TCaProject* Project() const { return Main()->GetCurProject(); }
    void WaitForSamplePage()
    {
        // All three must hold: a current page, its image open, and the image form no longer
        // loading. Without a project the page is null and the wait goes on.
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Project() ? TCaImageMediator::GetInstance().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !Main()->FImageForm->IsLoad();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }
    // The message box of the text is answered with its button ("OK", "Yes", "No").
    void ThenBox(const QString& AText, const char* AButton)
    {
        // The lambda runs after ThenBox has returned, so the text is captured by value. AButton is
        // copied as a bare pointer and must outlive the call, as the string literals passed here
        // do.
        Answers.Then([AText, AButton](QWidget* AWindow) {
            EXPECT_EQ(WindowText(AWindow), AText);
            const QString plain = U(AButton);
            // "OK" becomes "确定", "Yes" becomes "是" and anything else "否". That caption is looked
            // for first, then the English one as given.
            const QString own = plain == QLatin1String("OK") ? U("确定") : plain == QLatin1String("Yes") ? U("是") : U("否");
            QAbstractButton* button = FindButton(AWindow, own) ? FindButton(AWindow, own) : FindButton(AWindow, plain);
            EXPECT_NE(button, nullptr) << AButton << " in " << WindowText(AWindow).toStdString();
            // With no matching button the dialog is rejected, so the test fails instead of hanging
            // in an open modal box.
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            else if (auto* dialog = qobject_cast<QDialog*>(AWindow))
                dialog->reject();
        });
    }
    // The file chooser is answered with the file.
    void ThenFile(const QString& AFile)
    {
        Answers.Then([AFile](QWidget* AWindow) {
            auto* files = qobject_cast<QFileDialog*>(AWindow);
            ASSERT_NE(files, nullptr) << WindowText(AWindow).toStdString();
            TypeFilePath(files, AFile);
            // QFileDialog::accept is protected, but as a slot it can be called by name.
            QMetaObject::invokeMethod(files, "accept");
        });
    }
    // The grid row of the first row whose condition cell reads AText.
    static int RowOf(TfrmPrecisionsBase* AForm, const QString& AText)
    {
        // Starts below the header row, so a hit is at least 1; callers assert that the result is
        // above 0, which also catches the -1 for no match.
        for (int row = 1; row < AForm->Grid()->RowCount(); ++row)
            if (AForm->Grid()->GetCellText(0, row) == AText)
                return row;
        return -1;
    }
};

// The editable column of both the precision grids and the settings grid; column 0 of the precision
// grids holds the condition text.
constexpr int ValueCol = 2;

// Typing into a cell of a dialog's grid, the dialog active again after a message box.
void TypeValue(QWidget* AForm, TZephraGrid* AGrid, int ACol, int ARow, const QString& AText)
{
    QApplication::setActiveWindow(AForm->window());
    // The row brought into view, as a user scrolls to it.
    AGrid->SetRow(ARow);
    AGrid->setFocus();
    // Pending activation, focus and scroll events are handled before the cell is typed into.
    QApplication::processEvents();
    viewtest::TypeAndEnter(AGrid, ACol, ARow, AText);
}

} // namespace

TEST_F(RoadSettingsTest, TheProjectPrecisionsRefuseBadDecimalsAndCancelOrImportLeaveThemAsBefore)
{
    WaitForSamplePage();
    TCaPrecisionList* list = Project()->GetPrecList();
    // The flag is compared with its value at the start, so the test does not depend on the sample
    // project opening unmarked.
    const bool dirtyBefore = Project()->GetDirty();
    // The system's default rules taken over first: an import, which neither marks nor
    // recalculates the project.
    TCaPrecisionList system;
    ASSERT_TRUE(system.LoadPreRuleFromFile(TfrmSysPrecisions::SystemFile()));
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmPrjPrecisions*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        // Queued before the click, because the box opens while the click is still being handled
        // and would otherwise find no answer.
        ThenBox(U("更新为当前系统默认精度规则, 是否确定?"), "Yes");
        QTest::mouseClick(form->btnDefault, Qt::LeftButton);
        EXPECT_EQ(form->Tabs()->count(), system.Count());
        // Taking over the defaults does not count as an edit; a typed value does, as the next
        // dialog shows.
        EXPECT_FALSE(form->GridModified());
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actProjectPrec"));
    WaitAnswered();
    ASSERT_GT(list->Count(), 0);
    EXPECT_TRUE(list->Equals(&system));
    EXPECT_EQ(Project()->GetDirty(), dirtyBefore);
    TCaPrecisionList before;
    // A copy is needed because list points at the project's own rules and changes along with them.
    before.Assign(list);

    // Bad decimals are refused, 0 and 3 are stored as powers; "取消" and Yes restores.
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmPrjPrecisions*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(form->windowTitle(), U("工程精度"));
        EXPECT_EQ(form->Tabs()->count(), list->Count());
        TZephraGrid* grid = form->Grid();
        EXPECT_EQ(grid->GetCellText(0, 1), U("项目名"));
        const int m3 = RowOf(form, U("m3"));
        ASSERT_GT(m3, 0);
        // The rule holds the power of ten of the last kept digit, the grid the number of decimals:
        // "-3" is shown as "3", a typed "5" is stored as "-5", and "0" stays "0" without a sign.
        EXPECT_EQ(form->RowNode(m3)->GetValue(), U("-3"));
        EXPECT_EQ(grid->GetCellText(ValueCol, m3), U("3"));
        EXPECT_EQ(grid->GetEditText(ValueCol, m3), U("3"));
        EXPECT_GT(RowOf(form, U("默认")), 0);
        Shot(QStringLiteral("1-project-precisions"), form);
        const int metre = RowOf(form, U("m"));
        ASSERT_GT(metre, 0);
        // Each input breaks one check: 15 is above 14, 2.5 is no integer, -1 is below zero. The
        // stored "-2" survives each refusal, so one row serves for all three.
        for (const auto& [typed, message] : {std::pair{"15", "只能保留到小数点后14位！"}, std::pair{"2.5", "请输入一个整数！"},
                                             std::pair{"-1", "请输入一个大于或等于零的整数！"}}) {
            ThenBox(U(message), "OK");
            TypeValue(form, grid, ValueCol, metre, U(typed));
            EXPECT_EQ(form->RowNode(metre)->GetValue(), U("-2")) << typed;
        }
        // Zero is the lowest accepted value, so no box is queued for it.
        TypeValue(form, grid, ValueCol, metre, U("0"));
        EXPECT_EQ(form->RowNode(metre)->GetValue(), U("0"));
        EXPECT_EQ(grid->GetCellText(ValueCol, metre), U("0"));
        TypeValue(form, grid, ValueCol, m3, U("5"));
        EXPECT_EQ(form->RowNode(m3)->GetValue(), U("-5"));
        EXPECT_TRUE(form->GridModified());
        ThenBox(U("确定要取消吗？当前所做的修改将全部撤消！"), "Yes");
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actProjectPrec"));
    WaitAnswered();
    EXPECT_TRUE(list->Equals(&before));

    // "确定" without edits neither marks the project nor changes its rules.
    Answers.Then([](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmPrjPrecisions*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actProjectPrec"));
    WaitAnswered();
    EXPECT_EQ(Project()->GetDirty(), dirtyBefore);
    EXPECT_TRUE(list->Equals(&before));

    // A ".txt" is refused; a precision file is imported, and "取消" puts the rules back.
    QTemporaryDir tmp;
    // The ".txt" gets the bytes of the real system precision file, so its refusal must come from
    // the file name and not from the content.
    const QString txt = tmp.filePath(QStringLiteral("精度.txt"));
    Write(txt, Bytes(TfrmSysPrecisions::SystemFile()));
    const QString prs = tmp.filePath(QStringLiteral("另一精度.prs"));
    {
        // A list of a single item makes the import visible as exactly one tab with a known
        // caption.
        TCaPrecisionList one;
        auto item = std::make_unique<TCaPrecisionItem>();
        item->SetCode(U("ParamValue"));
        item->SetName(U("只一项"));
        // The item is moved into the list, so its code and name have to be set before this call.
        one.AddItem(std::move(item));
        ASSERT_TRUE(one.SavePreRuleToFile(prs));
    }
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmPrjPrecisions*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        ThenFile(txt);
        ThenBox(U("请选择正确的精度备份文件！"), "OK");
        QTest::mouseClick(form->btnImport, Qt::LeftButton);
        // After the refusal the tabs still show the project's own rules.
        EXPECT_EQ(form->Tabs()->count(), list->Count());
        ThenFile(prs);
        // The answers are queued in the order the windows open: first the file chooser, then the
        // question.
        ThenBox(U("确定要导入指定的项目精度文件吗?"), "Yes");
        QTest::mouseClick(form->btnImport, Qt::LeftButton);
        ASSERT_EQ(form->Tabs()->count(), 1);
        EXPECT_EQ(form->Tabs()->tabText(0), U("只一项"));
        EXPECT_FALSE(form->GridModified());
        Shot(QStringLiteral("2-imported"), form);
        // No question is queued here: the import left GridModified false, whereas the typed edits
        // earlier made "取消" ask.
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actProjectPrec"));
    WaitAnswered();
    EXPECT_TRUE(list->Equals(&before));
    EXPECT_EQ(Project()->GetDirty(), dirtyBefore);
}

TEST_F(RoadSettingsTest, TheSystemPrecisionsAreSavedIntoTheSystemFileOnOk)
{
    WaitForSamplePage();
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmSysPrecisions*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(form->windowTitle(), U("系统精度"));
        Shot(QStringLiteral("1-system-precisions"), form);
        const int metre = RowOf(form, U("m"));
        ASSERT_GT(metre, 0);
        TypeValue(form, form->Grid(), ValueCol, metre, U("4"));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actSysPrecision"));
    WaitAnswered();
    TCaPrecisionList saved;
    // The file is read into a new list, so the check covers what was written and not what the
    // dialog held.
    ASSERT_TRUE(saved.LoadPreRuleFromFile(TfrmSysPrecisions::SystemFile()));
    // Walks to the first item's first branch, whose first child is the "m" rule. Its name is
    // checked before the value, so a changed order in the file shows as such.
    TCaRuleBranch* param = saved.GetItem(0)->GetPreRule()->CaBranch(0);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->CaBranch(0)->BranchValue(), U("m"));
    // The typed 4 decimals are stored as the power -4.
    EXPECT_EQ(param->CaBranch(0)->GetValue(), U("-4"));
}

TEST_F(RoadSettingsTest, TheOptionsCheckTheirValuesAskForDuplicateKeysAndApplyOnOk)
{
    WaitForSamplePage();
    // The shipped settings table and two more, the last one hidden.
    const QString stbPath = SysDataPath() + CaConsts::SysStbFileName;
    {
        TCaStbFile stb;
        // Zero means success here, and likewise for SetProp, the save and the load of the remark
        // rules.
        ASSERT_EQ(stb.ReadFromXMLFile(stbPath), 0);
        for (const char* name : {"附加一", "附加二"}) {
            auto table = std::make_unique<TCaStbRecordSet>();
            table->SetName(U(name));
            table->SetCaption(U(name));
            table->SetInverted(true);
            table->AddField(U("PropName"), true, false);
            table->AddField(U("Caption"), false, true);
            table->AddField(U("Value"), false, true);
            TCaStbRecord* rec = table->Append();
            ASSERT_EQ(rec->SetProp(U("PropName"), U("Note")), 0);
            ASSERT_EQ(rec->SetProp(U("Caption"), U("说明")), 0);
            ASSERT_EQ(rec->SetProp(U("Value"), U("无")), 0);
            // Visibility is set while the table is still held here; the Append below moves it into
            // the file object.
            table->SetVisible(QLatin1String(name) != QLatin1String("附加二"));
            stb.Append(std::move(table));
        }
        ASSERT_EQ(stb.SaveToXMLFile(), 0);
        // The file was written through a local object, so the running program has to load it again
        // to see the two added tables.
        ReloadSysStbFile(stbPath);
    }
    // The first leaf of the remark rules, made to read "TRUE".
    const auto firstLeaf = [](TCaRemarkRuleList& AList) -> TCaRemarkRuleBranch* {
        // Takes the first rule that has a branch and follows first children down to one without
        // any; rules without branches are passed over, and null means none had one. Used on the
        // list in memory and on the reloaded file, it reaches the same position in both.
        for (int r = 0; r < AList.Count(); ++r) {
            TRuleBranch* branch = AList.GetItem(r)->BranchCount() > 0 ? AList.GetItem(r)->Branch(0) : nullptr;
            while (branch && branch->BranchCount() > 0)
                branch = branch->Branch(0);
            if (branch)
                return dynamic_cast<TCaRemarkRuleBranch*>(branch);
        }
        return nullptr;
    };
    TCaRemarkRuleBranch* leaf = firstLeaf(*RemarkRuleList);
    ASSERT_NE(leaf, nullptr);
    // Set in memory only, to start from a known checked state whatever the shipped rules say.
    leaf->SetValue(U("TRUE"));
    const QString leafName = leaf->GetDispName();

    const auto typeValue = [](TfrmDefParam* AForm, const char* AKey, const char* AText) {
        // The row is found by its key, so the order of the settings does not matter. A failed
        // assert leaves the lambda, and the caller's check of the value then fails.
        const int row = AForm->RowOfKey(0, U(AKey));
        ASSERT_GT(row, 0) << AKey;
        TypeValue(AForm, AForm->SettingsGrid(0), 2, row, U(AText));
    };
    const auto value = [](TfrmDefParam* AForm, const char* AKey) {
        QVariant v;
        // Reads the table behind the grid and not the cell's text, which shows whether a typed
        // value was really taken.
        AForm->SettingsTable(0)->GetProp(U(AKey), v);
        return v.toString();
    };
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmDefParam*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(form->windowTitle(), U("系统参数维护"));
        // Three tables take pages 0 to 2 and the three fixed pages follow at 3 to 5. The hidden
        // table keeps its page, with just the tab invisible, so the later indexes do not shift.
        ASSERT_EQ(form->pgcMain->count(), 6);
        EXPECT_TRUE(form->pgcMain->isTabVisible(1));
        EXPECT_FALSE(form->pgcMain->isTabVisible(2));
        EXPECT_EQ(form->pgcMain->tabText(3), U("快捷键"));
        EXPECT_EQ(form->pgcMain->tabText(4), U("图形"));
        EXPECT_EQ(form->pgcMain->tabText(5), U("自定义标注"));
        Shot(QStringLiteral("1-settings"), form);
        ThenBox(U("自动备份时间间隔最少要10分钟且最多10000分钟。"), "OK");
        typeValue(form, "AutoBackUpInterval", "5");
        // 5 is below the minimum of 10, so the previous 30 stays.
        EXPECT_EQ(value(form, "AutoBackUpInterval"), U("30"));
        // The surrounding blanks are dropped: " 45 " is stored as "45".
        typeValue(form, "AutoBackUpInterval", " 45 ");
        EXPECT_EQ(value(form, "AutoBackUpInterval"), U("45"));
        // 0 and 11 lie just outside 1 to 10 and "x" is no number; all three get the same message
        // and leave the 3 in place.
        for (const char* bad : {"0", "11", "x"}) {
            ThenBox(U("自动备份副本数量在1-10之间。"), "OK");
            typeValue(form, "AutoBackUpCount", bad);
        }
        EXPECT_EQ(value(form, "AutoBackUpCount"), U("3"));
        ThenBox(U("请输入0-100000之间的整数。"), "OK");
        typeValue(form, "ComponentCount", "0");
        // The upper limit itself is accepted, so no box is queued for it.
        typeValue(form, "ComponentCount", "100000");
        EXPECT_EQ(value(form, "ComponentCount"), U("100000"));
        ThenBox(U("组合拾别距离不能小于10厘米。"), "OK");
        typeValue(form, "Distance", "9.5");
        // This value is saved by OK further down and is what the cancelled second dialog must
        // leave behind.
        typeValue(form, "Distance", "12");
        EXPECT_EQ(value(form, "Distance"), U("12"));
        // The three snap angles and the straightening follow each other.
        typeValue(form, "SnapAngle45", "否");
        // One angle switched off leaves OrthoLine on; it goes off once the last of the three is
        // off.
        EXPECT_EQ(value(form, "OrthoLine"), U("是"));
        typeValue(form, "SnapAngleHorz", "否");
        typeValue(form, "SnapAngleVert", "否");
        EXPECT_EQ(value(form, "OrthoLine"), U("否"));
        // The other direction: switching OrthoLine on switches all three angles back on.
        typeValue(form, "OrthoLine", "是");
        for (const char* snap : {"SnapAngleHorz", "SnapAngleVert", "SnapAngle45"})
            EXPECT_EQ(value(form, snap), U("是")) << snap;

        form->pgcMain->setCurrentIndex(4);
        QSlider* memory = form->Slider(U("ImageLoadMemoryPercent"));
        ASSERT_NE(memory, nullptr);
        memory->setFocus();
        // Home moves a slider to its minimum, which is 10 here.
        QTest::keyClick(memory, Qt::Key_Home);
        EXPECT_EQ(memory->value(), 10);
        EXPECT_EQ(form->lblMemory->text(), U("当前内存值:50.00M"));
        Shot(QStringLiteral("2-graphic"), form);
        // The note defaults open in the note editor, its text editable, OK writes them.
        Answers.Then([this](QWidget* AEditor) {
            auto* editor = qobject_cast<TfrmEditNote*>(AEditor);
            ASSERT_NE(editor, nullptr) << WindowText(AEditor).toStdString();
            EXPECT_EQ(editor->windowTitle(), U("默认便签设置"));
            // isVisibleTo tells whether the box would show along with the editor, so it tests the
            // box's own state and not that of the windows around it.
            EXPECT_FALSE(editor->cbAutoCenter->isVisibleTo(editor));
            EXPECT_TRUE(editor->cbAutoSize->isVisibleTo(editor));
            EXPECT_FALSE(editor->mmNoteText->isReadOnly());
            editor->mmNoteText->setPlainText(U("路试便签"));
            Shot(QStringLiteral("2b-note-defaults"), editor);
            editor->accept();
        });
        QTest::mouseClick(form->btnNoteSetting, Qt::LeftButton);
        // The note text is already in the shared draw settings when the editor closes, while the
        // options dialog is still open and unconfirmed.
        EXPECT_EQ(TCaDrawSetting::GetInstance().GetNoteSetting()->GetText(), U("路试便签"));
        Answers.Then([](QWidget* AEditor) {
            auto* editor = qobject_cast<TfrmEditNote*>(AEditor);
            ASSERT_NE(editor, nullptr) << WindowText(AEditor).toStdString();
            EXPECT_EQ(editor->windowTitle(), U("默认标签设置"));
            // The same editor class serves the label defaults, here without the auto-size box and
            // with its text locked.
            EXPECT_FALSE(editor->cbAutoSize->isVisibleTo(editor));
            EXPECT_TRUE(editor->mmNoteText->isReadOnly());
            editor->reject();
        });
        QTest::mouseClick(form->btnLabelSetting, Qt::LeftButton);

        // Two fields of one key: the question names it, and No stays on the key tab.
        form->pgcMain->setCurrentIndex(3);
        for (const char* field : {"ZoomIn", "ZoomOut"}) {
            TCaHotKeyEdit* edit = form->KeyField(U(field));
            ASSERT_NE(edit, nullptr);
            // The click gives the field the focus, as a user would, before the key is pressed in
            // it.
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_Q);
        }
        Shot(QStringLiteral("3-short-keys"), form);
        // Leaving the key page first gives the later check its meaning: index 3 after "No" can
        // come only from the dialog switching back.
        form->pgcMain->setCurrentIndex(0);
        // The key's name is read from the field itself, so the expected question follows however
        // the field writes the key.
        ThenBox(QStringLiteral("快捷键 ") + form->KeyField(U("ZoomOut"))->text() + QStringLiteral(" 重复，要保存吗？"), "No");
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->pgcMain->currentIndex(), 3);
        QTest::mouseClick(form->KeyField(U("ZoomOut")), Qt::LeftButton);
        // W removes the clash with ZoomIn, so the final OK raises no question and none is queued
        // for it.
        QTest::keyClick(form->KeyField(U("ZoomOut")), Qt::Key_W);

        // The leaf read "TRUE": a checked box; a click clears it.
        form->pgcMain->setCurrentIndex(5);
        TZephraGrid* marks = form->zqgCustomizeMark;
        int row = -1;
        for (int r = 1; r < marks->RowCount() && row < 0; ++r)
            if (marks->GetCellText(0, r) == leafName)
                row = r;
        ASSERT_GT(row, 0);
        TCaRemarkRuleNode* node = nullptr;
        // A std::function, because the lambda calls itself. It searches depth first and stops at
        // the first hit, comparing the branch pointer, since a display name need not be unique.
        std::function<void(TCaRemarkRuleNode*)> find = [&](TCaRemarkRuleNode* ANode) {
            for (int i = 0; i < ANode->Count() && !node; ++i) {
                if (ANode->Child(i)->RuleBranch() == leaf)
                    node = ANode->Child(i);
                find(ANode->Child(i));
            }
        };
        find(form->RuleRoot());
        ASSERT_NE(node, nullptr);
        QVariant mark;
        node->GetProp(U("UseMark"), mark);
        EXPECT_TRUE(mark.toBool());
        Shot(QStringLiteral("4-remarks"), form);
        marks->setFocus();
        // Column 1 holds the check box, and CellRect is used in viewport coordinates.
        QTest::mouseClick(marks->viewport(), Qt::LeftButton, {}, marks->CellRect(1, row).center());
        QApplication::processEvents();
        // The box accepts "TRUE" as checked but writes the short form "F" when cleared.
        EXPECT_EQ(node->GetValue(), U("F"));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actSetting"));
    WaitAnswered();
    TCaStbFile stored;
    ASSERT_EQ(stored.ReadFromXMLFile(stbPath), 0);
    QVariant interval;
    stored.TableByName(CaConsts::SysDefCode)->GetProp(U("AutoBackUpInterval"), interval);
    EXPECT_EQ(interval.toString(), U("45"));
    // The setting is in minutes and the timer in milliseconds: 45 * 60000 = 2700000.
    EXPECT_EQ(Main()->tmrAutoBackUp->interval(), 45 * 60000);
    EXPECT_TRUE(Main()->tmrAutoBackUp->isActive());
    EXPECT_EQ(TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetImageLoadMemoryPercent(), 10);
    EXPECT_EQ(leaf->GetValue(), U("F"));
    // The rules are loaded again from their default file, so the cleared mark is proved on disk as
    // well as in the leaf in memory.
    TCaRemarkRuleList rules;
    ASSERT_EQ(rules.LoadFromFile(rules.GetDefaultSysFile()), 0);
    ASSERT_NE(firstLeaf(rules), nullptr);
    EXPECT_EQ(firstLeaf(rules)->GetValue(), U("F"));

    // "取消" after edits: the file and the settings in memory are as before.
    const QByteArray file = Bytes(stbPath);
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmDefParam*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        typeValue(form, "Distance", "30");
        // The edit did reach the dialog's table, so the old value found afterwards shows that "取消"
        // dropped it.
        EXPECT_EQ(value(form, "Distance"), U("30"));
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actSetting"));
    WaitAnswered();
    EXPECT_EQ(Bytes(stbPath), file);
    QVariant distance;
    SysStbFile->TableByName(CaConsts::SysDefCode)->GetProp(U("Distance"), distance);
    EXPECT_EQ(distance.toString(), U("12"));
}

TEST_F(RoadSettingsTest, TheConduitTableEditsTheProjectsOwnHandbook)
{
    WaitForSamplePage();
    const QString folder = IncludeTrailingPathDelimiter(Project()->GetLoadSavePath()) + CaConsts::HardwareManualDir;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString own = folder + U("五金手册.FDB");
    // A handbook left by an earlier run would bring its own rows; the test relies on starting with
    // an empty table.
    QFile::remove(own);
    // The call returns an error text, and an empty one means the database was created.
    ASSERT_EQ(CreateHardwareDatabase(own, {}), QString());
    FRemove << own;
    const QString system = SysDataPath() + U("五金手册.FDB");
    const QByteArray systemBytes = Bytes(system);
    const auto rows = [](const QString& APath) {
        TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(APath);
        std::unique_ptr<TDBDataSet> count = db ? db->Query(U("SELECT COUNT(*) FROM \"TEquPipeFromLead\"")) : nullptr;
        // -1 stands for a database that did not open or a query without a result, so a failure
        // cannot pass for an empty table.
        return count && !count->Eof() ? count->Field(0).toInt() : -1;
    };
    const auto add = [this](TfrmPipeFromLead* AForm, const char* AType, int AFrom, int ATo, const char* ASize) {
        AForm->edtWireType->setText(U(AType));
        // Section and pipe type are the same for every row, so rows differ by wire type, count and
        // size. An ATo of 0 leaves the upper count blank.
        AForm->edtWireSection->setText(U("2.5"));
        AForm->cmbNumber->setCurrentText(QString::number(AFrom));
        AForm->cmbNumberTo->setCurrentText(ATo > 0 ? QString::number(ATo) : QString());
        AForm->edtPipeType->setText(U("PVC"));
        AForm->edtDiameter->setText(U(ASize));
        QTest::mouseClick(AForm->btnAdd, Qt::LeftButton);
    };
    const auto numbers = [](TfrmPipeFromLead* AForm, const char* AType) {
        // Lists the counts of one wire type in the table's row order, so the comparisons check the
        // order too.
        QStringList list;
        for (int r = 0; r < AForm->Table()->rowCount(); ++r)
            if (AForm->Table()->Text(r, TCaPipeFromLeadTable::colWireType) == U(AType))
                list << AForm->Table()->Text(r, TCaPipeFromLeadTable::colNumber);
        return list.join(QLatin1Char(','));
    };

    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmPipeFromLead*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(form->windowTitle(), U("导线穿管最小管径关系表"));
        EXPECT_EQ(form->Table()->rowCount(), 0);
        add(form, "BV", 2, 4, "20");
        EXPECT_EQ(numbers(form, "BV"), U("2,3,4"));
        // The range 3 to 5 overlaps the existing 2 to 4: 3 and 4 are each reported in turn, and
        // only 5 is added.
        ThenBox(U("根数为3的BV-2.5对应PVC管的管径已经存在"), "OK");
        ThenBox(U("根数为4的BV-2.5对应PVC管的管径已经存在"), "OK");
        add(form, "BV", 3, 5, "20");
        EXPECT_EQ(numbers(form, "BV"), U("2,3,4,5"));
        // A range given backwards, 5 to 2, adds the same rows in the same order as 2 to 5.
        add(form, "BVR", 5, 2, "25");
        EXPECT_EQ(numbers(form, "BVR"), U("2,3,4,5"));
        // 20.5 is no integer, while 0 and -3 are not above zero. Each is refused before a row is
        // added, so "BX" stays without rows.
        for (const char* bad : {"20.5", "0", "-3"}) {
            ThenBox(U("请在导管规格中输入大于0的整数！"), "OK");
            add(form, "BX", 2, 0, bad);
        }
        EXPECT_EQ(numbers(form, "BX"), QString());
        // A count of 9 typed into the grid is refused.
        QTableView* grid = form->grdPipeFromLead;
        QApplication::setActiveWindow(form);
        grid->setFocus();
        const QRect cell = grid->visualRect(form->Table()->index(0, TCaPipeFromLeadTable::colNumber));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        // The cell editor is created by the double click as a child of the viewport; null means
        // that no editing started.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("9"));
        // Queued before Return, because committing the 9 raises the box. The cell then keeps the 2
        // of the first "BV" row.
        ThenBox(U("请控制导线根数范围在1到8之间"), "OK");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(form->Table()->Text(0, TCaPipeFromLeadTable::colNumber), U("2"));
        Shot(QStringLiteral("1-conduit-table"), form);
        ThenBox(U("取消将不会保存对数据的修改，确定取消吗？"), "Yes");
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPipeFromLead"));
    WaitAnswered();
    // The rows added in the dialog were not kept in the database after "取消".
    EXPECT_EQ(rows(own), 0);

    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmPipeFromLead*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        // The table is empty again after the cancelled round, so the same range 2 to 4 meets no
        // duplicates and gives three rows.
        add(form, "BV", 2, 4, "20");
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPipeFromLead"));
    WaitAnswered();
    EXPECT_EQ(rows(own), 3);
    // Unchanged bytes show that the edits went to the project's own handbook and not to the shared
    // one.
    EXPECT_EQ(Bytes(system), systemBytes);
}

} // namespace road
