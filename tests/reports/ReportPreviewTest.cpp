// The print preview as the user works it, offscreen, over a real project and template folders
// of the test's own: the lists clicked and double-clicked, the menus and actions triggered, the
// questions answered by the test, and the window looked at in screenshots.
#include "../commform/CommFormTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Forms/reports/engine/unReport.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/reports/unDmPrint.h"
#include "Forms/reports/unFrmReportPreview.h"
#include "Forms/reports/unReportPreviewControl.h"
#include "ReportFolderTestSupport.h"
#include "ReportTestSupport.h"
#include "TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace reporttest;
using summarytreetest::U;

namespace {

// Progress sink that shows nothing and keeps the texts it is given, so a test can tell how often
// the form bound data or loaded a report. Nothing clears it between steps, so tests take a count
// first and compare the growth afterwards.
class TBusyCount : public IBusyProgressUi {
public:
    // Texts in the order shown, duplicates kept, because Count relies on the repeats.
    QStringList Shown;
    void ShowMsgWithProgress(const QString& text, int, int) override { Shown << text; }
    void ShowMsgText(const QString& text, int, bool) override { Shown << text; }
    // Hiding and stepping bring no countable text and are ignored.
    void HideMsgForm(bool) override { }
    void ShowBusyProgress(const QString& text, bool, bool) override { Shown << text; }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int) override { }
    void StepBusyProgressBy(int) override { }
    // Counts whole texts that are equal to AText. A text with a prefix or other punctuation
    // doesn't count.
    int Count(const QString& AText) const { return int(Shown.count(AText)); }
};

// Has to match the form's progress text to the character, dots included, or the bind counts stay
// at zero.
const QString SBind = QStringLiteral("正在提取汇总数据，请稍候....");

// Gives each test a project, a template library in a temporary folder, and hooks that record
// messages and answer questions. A test copies its templates and adds its components first, then
// calls Open, then works the window.
class ReportPreviewTest : public ReportProjectTest {
protected:
    // The folder is made before the window and the print module, because its constructor redirects
    // ReportPath() and the library paths derive from that.
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        FFolder = std::make_unique<TReportFolder>();
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which
        // therefore has to cope with members that were not created yet.
        ASSERT_TRUE(FFolder->IsValid());
        ASSERT_TRUE(QDir().mkpath(Summary()));
        ASSERT_TRUE(QDir().mkpath(Library() + U("工程量汇总报表")));
        // QFile::copy doesn't overwrite and reports false when the target exists; the folder is
        // new, so false here means that the shipped dictionary could not be copied.
        ASSERT_TRUE(QFile::copy(Shipped(U("Print.dict")), Library() + U("Print.dict")));
        // The address of a member is handed out here, so TearDown has to withdraw it before the
        // fixture dies.
        SetBusyProgressUi(&Busy);
        // The setter returns the handler in force before, which TearDown puts back.
        FPrevBox = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown << text; });
        // Records the text, then takes the next queued answer. With an empty queue the answer is
        // No, so a question the test did not foresee changes nothing that needs a Yes.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Asked << text;
            return Answers.isEmpty() ? qint32(mrNo) : Answers.takeFirst();
        });
        FPrint = std::make_unique<TdmPrint>();
    }
    // Undoes SetUp from the user of things to the things used: the window goes first, while the
    // print module, hooks and folder still exist.
    void TearDown() override
    {
        FForm.reset();
        FPrint.reset();
        // The printing hooks are static and the tests' lambdas capture locals by reference. Left
        // in place, they would reach the next test with references to variables that are gone.
        TfrmReportPreview::Printing() = {};
        SetMessageDlgHook(nullptr);
        SetMessageBoxProc(FPrevBox);
        SetBusyProgressUi(nullptr);
        // The folder's destructor gives ReportPath() its former value and deletes the copied
        // templates.
        FFolder.reset();
        // The chosen result code is global, so a test that changed it would otherwise decide the
        // starting choice of the next one.
        ReportSumCode.clear();
        ReportProjectTest::TearDown();
    }
    // Usable from the moment SetUp has made FFolder until TearDown drops it.
    QString Library() const { return FFolder->Library(); }
    QString Summary() const { return Library() + U("汇总报表/"); }
    // Path of a template or dictionary in the data folder. Tests read from there and make their
    // changes in the temporary copies.
    static QString Shipped(const QString& AName) { return testsupport::DataDir() + U("/报表/打印模板库/") + AName; }
    // The assertion leaves this helper alone, not the calling test, which then goes on without the
    // template. Copying one name twice in a test fails as well, as the target exists.
    void CopyTemplate(const QString& AName)
    {
        ASSERT_TRUE(QFile::copy(Shipped(U("汇总报表/") + AName + U(".fr3")), Summary() + AName + U(".fr3")));
    }
    // The window as the main window opens it, laid out at a size of its own.
    TfrmReportPreview& Open()
    {
        // The fixture owns the window, so the returned reference holds until TearDown or another
        // call of Open.
        FForm = std::make_unique<TfrmReportPreview>();
        // Clears a maximized or full-screen state, so that the size set next takes effect and
        // screenshots come out alike.
        FForm->setWindowState(Qt::WindowNoState);
        FForm->resize(1280, 860);
        // The project has to be known before InitData fills the lists. Tests expect the entries
        // and the first report as soon as Open returns, so templates and components must be there
        // beforehand.
        FForm->Initialize(FPrj.get());
        FForm->InitData();
        FForm->show();
        return *FForm;
    }
    // The names from top to bottom, whatever their ticks, so one comparison covers content and
    // order.
    static QStringList Entries(const QListWidget* AList)
    {
        QStringList names;
        for (int i = 0; i < AList->count(); ++i)
            names << AList->item(i)->text();
        return names;
    }
    // Works like a user's mouse: the first click makes the row current, the double click then
    // opens it. ARow must exist, as its item is used without a check.
    static void DoubleClick(QListWidget* AList, int ARow)
    {
        // visualItemRect is in viewport coordinates, so the events go to the viewport and not to
        // the list widget itself.
        const QRect r = AList->visualItemRect(AList->item(ARow));
        QTest::mouseClick(AList->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(AList->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    // Summaries enough for a report of several pages.
    void AddSummaries(int ACount)
    {
        // All components stand on one floor, so the page count grows with the number of summaries
        // and not with floors.
        TCaBluePrint* page = AddFloor(U("1"));
        // Names are padded to three digits: i = 0 gives 灯具000 with quantity 1, i = 119 gives 灯具119
        // with quantity 120. The padding makes text order equal number order, which the
        // comparisons of last names per page depend on.
        for (int i = 0; i < ACount; ++i)
            (void)Comp(AddSet(U("灯具%1").arg(i, 3, 10, QChar(u'0'))), U("%1").arg(i + 1), page);
    }
    // Finds a zoom entry by its exact caption. It returns null for an unknown one, and callers use
    // the result at once, so the caption must be one the menu holds.
    QAction* ZoomItem(const char* ACaption) const
    {
        for (QAction* a : FForm->pmZoom->actions())
            if (a->text() == U(ACaption))
                return a;
        return nullptr;
    }

    std::unique_ptr<TReportFolder> FFolder;
    TBusyCount Busy;
    TMessageBoxProc FPrevBox;
    // Texts of plain message boxes, in order. Tests clear it where they need to see just the next
    // step.
    QStringList Shown;
    // Texts that came through the message dialog hook. Besides questions these include notices
    // such as the one asking to select a report first, so such notices are looked for here and not
    // in Shown.
    QStringList Asked;
    // Answers used up from the front, one per dialog. They have to be queued before the action,
    // because the hook runs inside it.
    QList<qint32> Answers;
    std::unique_ptr<TdmPrint> FPrint;
    std::unique_ptr<TfrmReportPreview> FForm;
};

} // namespace

TEST_F(ReportPreviewTest, FolderWithoutTemplatesLeavesTheListEmptyAndThePreviewBlank)
{
    // A file that is no template, to show that the list picks by file type and doesn't take
    // whatever lies in the folder.
    testsupport::WriteFileBytes(Summary() + U("说明.txt"), "x");
    TfrmReportPreview& form = Open();
    EXPECT_EQ(form.windowTitle(), U("打印预览"));
    EXPECT_EQ(form.clbPrnList->count(), 0);
    EXPECT_EQ(form.Preview->PageCount(), 0);
    EXPECT_TRUE(form.CurrentReport().isEmpty());
    EXPECT_TRUE(Shown.isEmpty());
    // With no report loaded the button carries the page width caption; once a report is shown it
    // reads 100%, as the next test checks.
    EXPECT_EQ(form.btnZoom->text(), U("页宽(&W)"));
    EXPECT_FALSE(form.tlbPrnList->isVisible());
    EXPECT_EQ(form.pgcReport->tabText(0), U("汇总报表"));
    EXPECT_EQ(form.pgcReport->tabText(1), U("按系统汇总报表"));
    EXPECT_EQ(form.actSavePrnList->toolTip(), U("将当前打印列表保存成方案"));
    EXPECT_FALSE(form.actEdit->isVisible());
    EXPECT_FALSE(form.cbbCalcResult->isVisible());

    // widgetForAction finds the tool button that belongs to the action, so the click takes the
    // user's way through the toolbar.
    QTest::mouseClick(form.tlbCommon->widgetForAction(form.actExport), Qt::LeftButton);
    EXPECT_EQ(Asked, QStringList{U("导出报表前，请先选中一张报表。")});
}

TEST_F(ReportPreviewTest, EntriesAreSortedTheFirstShownAndMissingTemplatesRemoved)
{
    // Copied in another order than the expected one, so that a list merely kept in copying order
    // would not pass.
    for (const char* name : {"汇总表", "楼层汇总表", "清单项目汇总表"})
        CopyTemplate(U(name));
    AddSummaries(3);
    TfrmReportPreview& form = Open();
    // This agrees with the order of the first characters' code points: 楼 is U+697C, 汇 U+6C47, 清
    // U+6E05. Sorting by pinyin would put 汇 (hui) before 楼 (lou).
    const QStringList sorted{U("楼层汇总表"), U("汇总表"), U("清单项目汇总表")};
    EXPECT_EQ(Entries(form.clbPrnList), sorted);
    EXPECT_EQ(form.CurrentReport(), U("楼层汇总表"));
    EXPECT_GE(form.Preview->PageCount(), 1);
    // The result box belongs to the kind of report: shown for the floor summary, hidden again
    // below once the plain summary is opened.
    EXPECT_TRUE(form.cbbCalcResult->isVisible());
    EXPECT_EQ(form.btnZoom->text(), U("100%"));
    EXPECT_TRUE(form.clbPrnList->isEnabled());
    // New entries start ticked. The tests that print or clear by ticks build on this.
    for (int i = 0; i < form.clbPrnList->count(); ++i)
        EXPECT_EQ(form.clbPrnList->item(i)->checkState(), Qt::Checked);

    DoubleClick(form.clbPrnList, 1);
    EXPECT_EQ(form.CurrentReport(), U("汇总表"));
    EXPECT_FALSE(form.cbbCalcResult->isVisible());

    // A template gone from its folder: the entry goes with the message; the preview stays.
    ASSERT_TRUE(QFile::remove(Summary() + U("清单项目汇总表.fr3")));
    // The file was removed while the window was open, so the entry is still listed at row 2 and
    // its absence is noticed when the entry is opened.
    DoubleClick(form.clbPrnList, 2);
    EXPECT_EQ(Shown, QStringList{U("模板库中没有找到名为\"清单项目汇总表\"的模板，无法生成报表。\r系统已自动将它从打印列表中移除。")});
    EXPECT_EQ(Entries(form.clbPrnList), (QStringList{U("楼层汇总表"), U("汇总表")}));
    EXPECT_EQ(form.CurrentReport(), U("汇总表"));

    // A page load appends only what the list lacks, compared ignoring case.
    form.LoadSummaryReports();
    // Two entries and not four: both files are still in the folder, yet neither is added a second
    // time, and the removed template has no file to bring it back.
    EXPECT_EQ(Entries(form.clbPrnList), (QStringList{U("楼层汇总表"), U("汇总表")}));
}

TEST_F(ReportPreviewTest, DeletingTheShownEntryClearsThePreviewAnotherLeavesIt)
{
    for (const char* name : {"汇总表", "楼层汇总表", "定额项目汇总表"})
        CopyTemplate(U(name));
    AddSummaries(3);
    TfrmReportPreview& form = Open();
    ASSERT_EQ(Entries(form.clbPrnList), (QStringList{U("定额项目汇总表"), U("楼层汇总表"), U("汇总表")}));
    ASSERT_EQ(form.CurrentReport(), U("定额项目汇总表"));
    // Kept to show that deleting a different entry leaves the prepared pages alone.
    const int pages = form.Preview->PageCount();
    ASSERT_GE(pages, 1);

    // Another entry, with the Delete key: the preview keeps its report.
    form.clbPrnList->setCurrentRow(2);
    // Must be queued first, since an empty queue would answer No. Moving to row 2 did not load
    // that report; the first one is still in the preview.
    Answers << mrYes;
    // The key goes to the window and not to the list, so Delete has to work without the list being
    // the receiver.
    QTest::keyClick(&form, Qt::Key_Delete);
    EXPECT_EQ(Asked, QStringList{U("您确定要将报表\"汇总表\"从当前打印列表中移除吗？")});
    EXPECT_EQ(Entries(form.clbPrnList), (QStringList{U("定额项目汇总表"), U("楼层汇总表")}));
    EXPECT_EQ(form.Preview->PageCount(), pages);

    // No keeps the entry.
    form.clbPrnList->setCurrentRow(0);
    Answers << mrNo;
    // Row 0 is the entry shown in the preview. After No it stays current, so the second trigger
    // below acts on the same entry.
    form.actDelTpl->trigger();
    EXPECT_EQ(form.clbPrnList->count(), 2);

    Answers << mrYes;
    form.actDelTpl->trigger();
    EXPECT_EQ(Entries(form.clbPrnList), QStringList{U("楼层汇总表")});
    // Removing the shown entry doesn't load the one that moves up; the preview stays blank until
    // the user opens something.
    EXPECT_EQ(form.Preview->PageCount(), 0);
    EXPECT_TRUE(form.CurrentReport().isEmpty());
}

TEST_F(ReportPreviewTest, SpecialityClickBindsOnlyWhenTheChoiceChanges)
{
    CopyTemplate(U("汇总表"));
    // Two specialities, one component each, give the tree two children below the project node.
    TCaBluePrint* page = AddFloor(U("1"));
    (void)Comp(AddSet(U("灯具"), U("电气")), U("2"), page);
    (void)Comp(AddSet(U("水管"), U("给排水")), U("3"), page);
    TfrmReportPreview& form = Open();
    QTreeWidget* tree = form.frmSpecList->tvSpecList;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), U("工程数据"));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), U("电气"));
    // The project node is current from the start, which is why the first click on it below counts
    // as no change.
    EXPECT_EQ(tree->currentItem(), root);
    // Opening has already bound at least once, so the checks below count from here: root +0,
    // second child +1, the same child again +1, back to root +2.
    const int binds = Busy.Count(SBind);
    ASSERT_GE(binds, 1);

    auto click = [&](QTreeWidgetItem* AItem) {
        // The item has to be visible: for one in a collapsed branch the rectangle is invalid and
        // the click would miss it.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(AItem).center());
    };
    click(root);
    EXPECT_EQ(Busy.Count(SBind), binds);
    click(root->child(1));
    EXPECT_EQ(ReportSpec, U("给排水"));
    EXPECT_EQ(Busy.Count(SBind), binds + 1);
    EXPECT_EQ(form.CurrentReport(), U("汇总表"));
    click(root->child(1));
    EXPECT_EQ(Busy.Count(SBind), binds + 1);
    click(root);
    // An empty speciality means no restriction: the project node stands for all of them.
    EXPECT_TRUE(ReportSpec.isEmpty());
    EXPECT_EQ(Busy.Count(SBind), binds + 2);
}

TEST_F(ReportPreviewTest, ZoomItemsNeedASelectedEntry)
{
    CopyTemplate(U("汇总表"));
    AddSummaries(120);
    TfrmReportPreview& form = Open();
    // Three pages are the least that leave a page in the middle, which the check after moving back
    // from the last page needs.
    ASSERT_GE(form.Preview->PageCount(), 3);
    EXPECT_FALSE(form.actFirst->isEnabled());
    EXPECT_TRUE(form.actNext->isEnabled());
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, U("report_preview_100.png")).isEmpty());
    // Taken at 100% as the yardstick for the half-size page below.
    const int width100 = form.Preview->PageLabel()->pixmap().width();

    // Without a current entry the zoom item does nothing, though a report is still on view: both
    // the factor and the caption stay.
    form.clbPrnList->setCurrentItem(nullptr);
    ZoomItem("50%")->trigger();
    EXPECT_EQ(form.Preview->Zoom(), 1.0);
    EXPECT_EQ(form.btnZoom->text(), U("100%"));

    form.clbPrnList->setCurrentRow(0);
    ZoomItem("50%")->trigger();
    // Exact comparison is fine here, as 0.5 and 1.0 have exact binary forms.
    EXPECT_EQ(form.Preview->Zoom(), 0.5);
    EXPECT_EQ(form.btnZoom->text(), U("50%"));
    EXPECT_TRUE(ZoomItem("50%")->isChecked());
    EXPECT_FALSE(ZoomItem("100%")->isChecked());
    // Two pixels of play allow for rounding when the page is scaled.
    EXPECT_NEAR(form.Preview->PageLabel()->pixmap().width(), width100 / 2, 2);

    // The page moves and their enabled states.
    form.actLast->trigger();
    EXPECT_EQ(form.Preview->PageNo(), form.Preview->PageCount());
    EXPECT_TRUE(form.actFirst->isEnabled());
    EXPECT_FALSE(form.actNext->isEnabled());
    // One back from the last of at least three pages is neither first nor last, so moves in both
    // directions are enabled.
    form.actPrev->trigger();
    EXPECT_TRUE(form.actNext->isEnabled());
    EXPECT_TRUE(form.actPrev->isEnabled());
    form.actFirst->trigger();
    EXPECT_EQ(form.Preview->PageNo(), 1);
    // The outline holds one row per page.
    EXPECT_EQ(form.Preview->Outline()->count(), form.Preview->PageCount());
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, U("report_preview_50.png")).isEmpty());
}

TEST_F(ReportPreviewTest, FindRestartsFromTheTopOnceAndTellsWhenNothingHoldsTheText)
{
    for (const char* name : {"汇总表", "楼层汇总表", "定额项目汇总表"})
        CopyTemplate(U(name));
    TfrmReportPreview& form = Open();
    ASSERT_EQ(Entries(form.clbPrnList), (QStringList{U("定额项目汇总表"), U("楼层汇总表"), U("汇总表")}));
    // Types the text into the box and triggers the action, so the search history fills as it does
    // for a user.
    auto find = [&](const QString& AText) {
        form.cbbFindReport->setEditText(AText);
        form.actFindReport->trigger();
    };
    find(U("楼层"));
    EXPECT_EQ(form.clbPrnList->currentRow(), 1);
    // Only the entry above the position holds it: found again from the top.
    find(U("定额"));
    EXPECT_EQ(form.clbPrnList->currentRow(), 0);
    EXPECT_TRUE(Shown.isEmpty());
    // The names of all three entries hold this text. From row 0 the answer is row 1, so the search
    // starts after the current entry and not on it.
    find(U("汇总"));
    EXPECT_EQ(form.clbPrnList->currentRow(), 1);
    find(U("报表"));
    EXPECT_EQ(Shown, QStringList{U("未找到名称中含有\"报表\"的报表。")});
    // One history entry for each of the four different texts, including the one that was not
    // found.
    EXPECT_EQ(form.cbbFindReport->count(), 4);
    // Blank text is no search: the message count stays at one.
    find(U("  "));
    EXPECT_EQ(Shown.size(), 1);
}

TEST_F(ReportPreviewTest, ResultBoxWithoutTheQuantityAppendsItAndSelectsTheFirst)
{
    CopyTemplate(U("汇总表"));
    // The component has a length and a count but no quantity of its own, so the quantity entry has
    // to come from the form.
    TCaComponentSet* set = AddSet(U("电线"));
    TCaBluePrint* page = AddFloor(U("1"));
    (void)CompWith(set, {{"长度", "3"}, {"根数", "2"}}, page);
    TfrmReportPreview& form = Open();
    QStringList items;
    for (int i = 0; i < form.cbbCalcResult->count(); ++i)
        items << form.cbbCalcResult->itemText(i);
    // The first entry must be a real result and the last the added quantity; with a single entry
    // the checks below could not tell them apart.
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.last(), U("工程量"));
    EXPECT_EQ(items.count(U("工程量")), 1);
    EXPECT_EQ(form.cbbCalcResult->currentIndex(), 0);
    // The selection also reaches the global code that the reports read, not just the box.
    EXPECT_EQ(ReportSumCode, items.first());
}

TEST_F(ReportPreviewTest, PrintListActionsMoveAndTick)
{
    for (const char* name : {"汇总表", "楼层汇总表", "定额项目汇总表"})
        CopyTemplate(U(name));
    TfrmReportPreview& form = Open();
    form.clbPrnList->setCurrentRow(2);
    // The current row follows the moved entry: from row 2 it goes to 1, then to 0. Had it stayed
    // at row 2, the second move would have undone the first.
    form.actUp->trigger();
    EXPECT_EQ(Entries(form.clbPrnList), (QStringList{U("定额项目汇总表"), U("汇总表"), U("楼层汇总表")}));
    form.actUp->trigger();
    // At the top already, so this one changes nothing.
    form.actUp->trigger();
    EXPECT_EQ(Entries(form.clbPrnList), (QStringList{U("汇总表"), U("定额项目汇总表"), U("楼层汇总表")}));
    form.clbPrnList->setCurrentRow(2);
    form.actDown->trigger();
    EXPECT_EQ(form.clbPrnList->currentRow(), 2);
    form.clbPrnList->item(1)->setCheckState(Qt::Unchecked);
    // Inverts each tick: rows 0 and 2 were ticked and row 1 was not, so row 1 is now the ticked
    // one.
    form.actPrnCounterCheck->trigger();
    EXPECT_EQ(form.clbPrnList->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.clbPrnList->item(1)->checkState(), Qt::Checked);
    form.actPrnNoneCheck->trigger();
    EXPECT_EQ(form.clbPrnList->item(1)->checkState(), Qt::Unchecked);
    form.actPrnAllCheck->trigger();
    EXPECT_EQ(form.clbPrnList->item(2)->checkState(), Qt::Checked);
}

TEST_F(ReportPreviewTest, PrintingTheWholeListSkipsAMissingTemplateAndPausesBeforeLaterReports)
{
    for (const char* name : {"汇总表", "楼层汇总表", "定额项目汇总表"})
        CopyTemplate(U(name));
    AddSummaries(3);
    QTemporaryDir out;
    QStringList log;
    // Both flags are captured by reference, so changing them later switches the hooks without
    // installing them anew.
    bool dialogAnswer = true;
    bool printers = true;
    TReportPrinting& printing = TfrmReportPreview::Printing();
    printing.HasPrinters = [&] { return printers; };
    printing.MakePrinter = [] {
        // Writes PDF, so the test needs no printer and can look at the result.
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        return p;
    };
    printing.PrinterDialog = [&](QPrinter&, QWidget*) {
        log << U("dialog");
        return dialogAnswer;
    };
    // Logs the wait instead of taking it, so the test sees its length and place without losing the
    // two seconds.
    printing.Pause = [&](int AMs) { log << U("pause %1").arg(AMs); };
    printing.Print = [&](const TCaReport& AReport, QPrinter& APrinter) {
        const QString name = ExtractFileTitle(AReport.FileName());
        // Gives each report a file of its own; under a shared name a later report would replace
        // the earlier one.
        APrinter.setOutputFileName(out.filePath(name + U(".pdf")));
        log << U("print ") + name;
        return AReport.Print(APrinter);
    };
    TfrmReportPreview& form = Open();
    ASSERT_EQ(Entries(form.clbPrnList), (QStringList{U("定额项目汇总表"), U("楼层汇总表"), U("汇总表")}));
    // Removed after opening, so the middle entry is still listed when the whole list is printed.
    ASSERT_TRUE(QFile::remove(Summary() + U("楼层汇总表.fr3")));

    // Prints with the option at AOption: 0 for the report in preview, 1 for the ticked entries, 2
    // for the whole list. The result is the number of modal windows answered.
    auto printWith = [&](int AOption) {
        // Set up before the click, because the click doesn't return until the modal window is
        // closed.
        TModalAnswer answer([&](QWidget* AModal) {
            auto* radio = qobject_cast<TfrmRadio*>(AModal);
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->windowTitle(), U("打印报表"));
            EXPECT_EQ(radio->rgItems->title(), U("打印选项"));
            EXPECT_EQ(radio->rgItems->Items(),
                      (QStringList{U("打印当前预览的报表"), U("打印当前选中的报表"), U("打印列表中所有报表")}));
            EXPECT_EQ(radio->rgItems->ItemIndex(), 0);
            QTest::mouseClick(radio->rgItems->Item(AOption), Qt::LeftButton);
            QTest::mouseClick(radio->btnYes, Qt::LeftButton);
        });
        QTest::mouseClick(form.tlbCommon->widgetForAction(form.actPrint), Qt::LeftButton);
        return answer.Count;
    };
    EXPECT_EQ(printWith(2), 1);
    // One printer dialog serves the whole run. The pause comes before the second printed report,
    // and the entry without a template in between causes neither a print nor a pause.
    EXPECT_EQ(log, (QStringList{U("dialog"), U("print 定额项目汇总表"), U("pause 2000"), U("print 汇总表")}));
    EXPECT_EQ(Shown, QStringList{U("模板库中没有找到名为\"楼层汇总表\"的模板，无法生成报表。\r系统已自动将它从打印列表中移除。")});
    EXPECT_EQ(Entries(form.clbPrnList), (QStringList{U("定额项目汇总表"), U("汇总表")}));
    // PDF files begin with these four characters, which shows that the report was really printed
    // to the file.
    for (const char* pdf : {"定额项目汇总表.pdf", "汇总表.pdf"})
        EXPECT_TRUE(testsupport::ReadFileBytes(out.filePath(U(pdf))).startsWith("%PDF")) << pdf;

    // Cancelling the first report's printer dialog prints nothing further.
    log.clear();
    dialogAnswer = false;
    EXPECT_EQ(printWith(2), 1);
    // Neither a print nor a pause follows the refused dialog, although two entries remain.
    EXPECT_EQ(log, QStringList{U("dialog")});

    // Only the ticked entries; none ticked tells the user.
    log.clear();
    dialogAnswer = true;
    // The option named for selected reports goes by ticks, not by the highlighted row: with row 0
    // unticked just the second entry is printed, without a pause as it is the first.
    form.clbPrnList->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(printWith(1), 1);
    EXPECT_EQ(log, (QStringList{U("dialog"), U("print 汇总表")}));
    form.actPrnNoneCheck->trigger();
    Shown.clear();
    // The option window still comes up; the lack of ticks is told after the choice is made.
    EXPECT_EQ(printWith(1), 1);
    EXPECT_EQ(Shown, QStringList{U("请选择要打印的报表。")});

    // Without printers nothing is asked.
    Shown.clear();
    printers = false;
    // Closes a window should one appear, so a wrong path shows as a count other than 0 and doesn't
    // block the test.
    TModalAnswer none([](QWidget* AModal) { AModal->close(); });
    form.actPrint->trigger();
    EXPECT_EQ(none.Count, 0);
    EXPECT_EQ(Shown, QStringList{U("没有安装打印机不能打印,请先添加打印机！")});
}

TEST_F(ReportPreviewTest, DesignSavesOnlyATemplateTheLayerReadsAndShowsItAgain)
{
    CopyTemplate(U("汇总表"));
    AddSummaries(2);
    TfrmReportPreview& form = Open();
    const QString file = Summary() + U("汇总表.fr3");
    // The file's bytes are kept to prove that a refused edit writes nothing.
    const QByteArray before = testsupport::ReadFileBytes(file);
    ASSERT_TRUE(form.Preview->GetReport());
    ASSERT_TRUE(form.Preview->GetReport()->PageTexts(0).contains(U("汇总表")));

    form.clbPrnList->setCurrentItem(nullptr);
    form.actDesign->trigger();
    EXPECT_EQ(Asked, QStringList{U("请先选中要进行设计的报表。")});

    // A broken edit is refused with the layer's message; the editor stays until cancelled.
    Asked.clear();
    form.clbPrnList->setCurrentRow(0);
    // Noted while the editor is open and read after the modal call has returned, hence declared
    // outside the block.
    bool stayedOpen = false;
    {
        // The block ends this answerer before the next one is made for the second edit.
        TModalAnswer answer([&](QWidget* AModal) {
            auto* editor = qobject_cast<TfrmTemplateEditor*>(AModal);
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->memTemplate->toPlainText().contains(U("<Report")));
            // Taking out the closing tags leaves the XML unbalanced, so the text cannot be read as
            // a template.
            editor->memTemplate->setPlainText(editor->memTemplate->toPlainText().replace(U("</Page>"), U("")));
            QTest::mouseClick(editor->btnSave, Qt::LeftButton);
            stayedOpen = editor->isVisible();
            // The refused save leaves the editor open, so it has to be cancelled for the trigger
            // below to return.
            QTest::mouseClick(editor->btnCancel, Qt::LeftButton);
        });
        form.actDesign->trigger();
        EXPECT_EQ(answer.Count, 1);
    }
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].startsWith(U("报表模板"))) << Asked[0].toStdString();
    EXPECT_EQ(testsupport::ReadFileBytes(file), before);

    // A good edit shows on the pages prepared again.
    {
        TModalAnswer answer([&](QWidget* AModal) {
            auto* editor = qobject_cast<TfrmTemplateEditor*>(AModal);
            ASSERT_NE(editor, nullptr);
            // The pattern includes the end of the opening tag and the closing tag, so it changes
            // texts that are exactly 汇总表 and not longer ones that contain it.
            editor->memTemplate->setPlainText(
                editor->memTemplate->toPlainText().replace(U(">汇总表</Text>"), U(">工程汇总表</Text>")));
            QTest::mouseClick(editor->btnSave, Qt::LeftButton);
        });
        form.actDesign->trigger();
        EXPECT_EQ(answer.Count, 1);
    }
    EXPECT_TRUE(testsupport::ReadFileBytes(file).contains(U(">工程汇总表</Text>").toUtf8()));
    ASSERT_TRUE(form.Preview->GetReport());
    // Tests for the longer title: the old one is part of it and would be found either way.
    EXPECT_TRUE(form.Preview->GetReport()->PageTexts(0).contains(U("工程汇总表")));
    EXPECT_EQ(form.CurrentReport(), U("汇总表"));

    // A template gone from its folder cannot be designed.
    Asked.clear();
    ASSERT_TRUE(QFile::remove(file));
    form.actDesign->trigger();
    // The path appears in the platform's own notation, so the expected text is converted the same
    // way.
    EXPECT_EQ(Asked, QStringList{U("未找到模板\"") + QDir::toNativeSeparators(file) + U("\"，无法进行报表设计。")});
}

TEST_F(ReportPreviewTest, ClearingTheListByTicks)
{
    for (const char* name : {"汇总表", "楼层汇总表", "定额项目汇总表"})
        CopyTemplate(U(name));
    TfrmReportPreview& form = Open();
    ASSERT_EQ(form.CurrentReport(), U("定额项目汇总表"));
    form.clbPrnList->item(1)->setCheckState(Qt::Unchecked);
    // Options: 0 empties the list, 1 removes the ticked entries, 2 the unticked ones.
    auto clearWith = [&](int AOption) {
        TModalAnswer answer([&](QWidget* AModal) {
            auto* radio = qobject_cast<TfrmRadio*>(AModal);
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->windowTitle(), U("删除报表"));
            EXPECT_EQ(radio->rgItems->title(), U("删除选项"));
            QTest::mouseClick(radio->rgItems->Item(AOption), Qt::LeftButton);
            QTest::mouseClick(radio->btnYes, Qt::LeftButton);
        });
        form.actClearPrnList->trigger();
    };
    Answers << mrYes;
    clearWith(1);
    EXPECT_EQ(Asked, QStringList{U("是否删除选中的报表")});
    // Rows 0 and 2 were ticked and go; the unticked row 1 stays. Row 0 was the shown report, so
    // the preview goes blank with it.
    EXPECT_EQ(Entries(form.clbPrnList), QStringList{U("楼层汇总表")});
    EXPECT_EQ(form.Preview->PageCount(), 0);
    EXPECT_TRUE(form.CurrentReport().isEmpty());

    // Nothing unticked is left to delete... after ticking it: no question.
    Asked.clear();
    form.actPrnAllCheck->trigger();
    clearWith(2);
    EXPECT_TRUE(Asked.isEmpty());
    Answers << mrYes;
    clearWith(0);
    EXPECT_EQ(Asked, QStringList{U("是否清空打印列表")});
    EXPECT_EQ(form.clbPrnList->count(), 0);
}

TEST_F(ReportPreviewTest, ChangingTheResultBindsTheActiveViewAgainAndShowsTheReport)
{
    CopyTemplate(U("楼层汇总表"));
    // The quantity is among the component's own results here, so it is not appended again: the box
    // has two entries and starts on the quantity.
    TCaBluePrint* page = AddFloor(U("1"));
    (void)CompWith(AddSet(U("电线")), {{"工程量", "3"}, {"长度", "2"}}, page);
    TfrmReportPreview& form = Open();
    ASSERT_EQ(form.CurrentReport(), U("楼层汇总表"));
    ASSERT_TRUE(form.cbbCalcResult->isVisible());
    ASSERT_EQ(form.cbbCalcResult->currentText(), U("工程量"));
    ASSERT_EQ(form.cbbCalcResult->count(), 2);
    // Opening has shown these texts already, so the checks below look for exactly one more of
    // each.
    const int rebinds = Busy.Count(U("正在重新提取数据，请稍候...."));
    const int loads = Busy.Count(U("正在加载报表..."));
    form.cbbCalcResult->setFocus();
    // Steps to the other of the two entries whichever comes first. A key press counts as a user's
    // choice, for which a combo box also emits activated; setCurrentIndex doesn't.
    QTest::keyClick(form.cbbCalcResult, form.cbbCalcResult->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(ReportSumCode, U("长度"));
    EXPECT_EQ(Busy.Count(U("正在重新提取数据，请稍候....")), rebinds + 1);
    EXPECT_EQ(Busy.Count(U("正在加载报表...")), loads + 1);
    EXPECT_EQ(form.CurrentReport(), U("楼层汇总表"));
}

TEST_F(ReportPreviewTest, PageSetUpTurnsTheShownReport)
{
    CopyTemplate(U("汇总表"));
    AddSummaries(60);
    TfrmReportPreview& form = Open();
    // Page set-up changes the prepared report and not the template, so the file has to hold the
    // same bytes at the end.
    const QByteArray before = testsupport::ReadFileBytes(Summary() + U("汇总表.fr3"));
    bool cancel = false;
    QStringList seen;
    // Notes the orientation it is offered, then turns the layout even when it is about to report a
    // cancel, so the form has to discard the change itself.
    TfrmReportPreview::Printing().PageSetupDialog = [&](QPageLayout& ALayout, QWidget*) {
        seen << (ALayout.orientation() == QPageLayout::Landscape ? U("landscape") : U("portrait"));
        ALayout.setOrientation(QPageLayout::Landscape);
        return !cancel;
    };
    form.clbPrnList->setCurrentItem(nullptr);
    form.actPage->trigger();
    EXPECT_EQ(Asked, QStringList{U("请先选中要预览的报表")});
    // The selection is checked before the dialog is called.
    EXPECT_TRUE(seen.isEmpty());

    form.clbPrnList->setCurrentRow(0);
    const int portraitPages = form.Preview->PageCount();
    const QSize portrait = form.Preview->PageLabel()->pixmap().size();
    cancel = true;
    form.actPage->trigger();
    EXPECT_EQ(form.Preview->PageLabel()->pixmap().size(), portrait);
    cancel = false;
    form.actPage->trigger();
    // The second call is offered portrait again, so nothing of the cancelled change was kept.
    EXPECT_EQ(seen, (QStringList{U("portrait"), U("portrait")}));
    const QSize landscape = form.Preview->PageLabel()->pixmap().size();
    EXPECT_GT(landscape.width(), landscape.height());
    // A page turned on its side is lower and holds fewer rows, so the same 60 summaries need more
    // pages.
    EXPECT_GT(form.Preview->PageCount(), portraitPages);
    EXPECT_TRUE(form.Preview->GetReport()->Template().Landscape);
    EXPECT_EQ(testsupport::ReadFileBytes(Summary() + U("汇总表.fr3")), before);
}

namespace {

QString ToolOutput(const QString& AProgram, const QStringList& AArguments)
{
    // Returns an empty text if the program fails to start or takes longer than a minute; error
    // output and exit code are not looked at. Destroying the QProcess ends one that still runs.
    QProcess p;
    p.start(AProgram, AArguments);
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The last summary name a prepared page shows.
QString LastNameOn(const TCaReport& AReport, int APage)
{
    // Each match replaces the one before, so the last remains; it is empty if the page shows no
    // such name. Pages count from 0 here.
    QString last;
    for (const QString& text : AReport.PageTexts(APage))
        if (text.startsWith(U("灯具")))
            last = text;
    return last;
}

} // namespace

TEST_F(ReportPreviewTest, PageSetUpLaysTheReportOutOnTheChosenPaperAndPrintsOnIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing (scripts/install-deps.sh installs it)";
    CopyTemplate(U("汇总表"));
    AddSummaries(120);
    QTemporaryDir out;
    const QString pdf = out.filePath(U("汇总表.pdf"));
    QPageLayout chosen;
    TReportPrinting& printing = TfrmReportPreview::Printing();
    // Takes over the paper the test has put into chosen. The margins come last, because Qt checks
    // them against the page in force, and they are read in the unit of ALayout.
    printing.PageSetupDialog = [&](QPageLayout& ALayout, QWidget*) {
        ALayout.setPageSize(chosen.pageSize());
        ALayout.setOrientation(chosen.orientation());
        ALayout.setMargins(chosen.margins());
        return true;
    };
    printing.HasPrinters = [] { return true; };
    printing.MakePrinter = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    };
    printing.PrinterDialog = [](QPrinter&, QWidget*) { return true; };
    TfrmReportPreview& form = Open();
    form.clbPrnList->setCurrentRow(0);
    const int a4Pages = form.Preview->PageCount();
    ASSERT_GE(a4Pages, 2);
    // The names run in order, so a page that holds fewer rows ends on an earlier one.
    const QString a4Last = LastNameOn(*form.Preview->GetReport(), 0);

    // Puts paper, orientation and equal margins in millimetres into chosen, runs the page set-up,
    // and returns the new page count.
    auto setUp = [&](QPageSize::PageSizeId APaper, QPageLayout::Orientation AOrientation, double AMargin = 10) {
        chosen = QPageLayout(QPageSize(APaper), AOrientation, QMarginsF(AMargin, AMargin, AMargin, AMargin),
                             QPageLayout::Millimeter);
        form.actPage->trigger();
        return form.Preview->PageCount();
    };
    // A4 across holds fewer rows a page; A3 across is as high as A4 upright and twice as wide.
    EXPECT_GT(setUp(QPageSize::A4, QPageLayout::Landscape), a4Pages);
    // Thanks to the padded numbers, a smaller text is an earlier name: page one ends sooner
    // because fewer rows fit.
    EXPECT_LT(LastNameOn(*form.Preview->GetReport(), 0), a4Last);
    EXPECT_EQ(setUp(QPageSize::A3, QPageLayout::Landscape), a4Pages);
    EXPECT_EQ(LastNameOn(*form.Preview->GetReport(), 0), a4Last);
    const TCaReportTemplate& page = form.Preview->GetReport()->Template();
    // In this test A3 is stored as 8 and JIS B5 as 13.
    EXPECT_EQ(page.PaperSize, 8);
    EXPECT_TRUE(page.Landscape);
    const QSize shown = form.Preview->PageLabel()->pixmap().size();
    // A3 across measures 420 by 297 mm, a ratio of about 1.414.
    EXPECT_NEAR(double(shown.width()) / shown.height(), 420.0 / 297, 0.01);
    // B5 upright: fewer rows a page than on A4.
    EXPECT_GE(setUp(QPageSize::JisB5, QPageLayout::Portrait), a4Pages);
    EXPECT_LT(LastNameOn(*form.Preview->GetReport(), 0), a4Last);
    EXPECT_EQ(form.Preview->GetReport()->Template().PaperSize, 13);
    // Margins that leave no room keep the report as it is shown.
    const int b5Pages = form.Preview->PageCount();
    Asked.clear();
    // Margins of 200 mm on both sides take 400 mm. That fits the width of 420 but not the height
    // of 297, so the layout is refused and the B5 pages stay.
    EXPECT_EQ(setUp(QPageSize::A3, QPageLayout::Landscape, 200), b5Pages);
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].endsWith(U("页边距大于纸张（第 3 行）"))) << Asked[0].toStdString();
    EXPECT_EQ(form.Preview->GetReport()->Template().PaperSize, 13);

    ASSERT_EQ(setUp(QPageSize::A3, QPageLayout::Landscape), a4Pages);
    // The two names mark the page break in the preview; the printed file must break at the same
    // place.
    const QString lastOnFirst = LastNameOn(*form.Preview->GetReport(), 0);
    const QString onSecond = LastNameOn(*form.Preview->GetReport(), 1);
    ASSERT_FALSE(lastOnFirst.isEmpty());
    // Confirms without choosing, so the preselected first option prints the report in preview.
    TModalAnswer answer([](QWidget* AModal) {
        auto* radio = qobject_cast<TfrmRadio*>(AModal);
        ASSERT_NE(radio, nullptr);
        QTest::mouseClick(radio->btnYes, Qt::LeftButton);
    });
    QTest::mouseClick(form.tlbCommon->widgetForAction(form.actPrint), Qt::LeftButton);
    EXPECT_EQ(answer.Count, 1);
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    // In points of 1/72 inch, A3 across is 420 / 25.4 * 72 = 1190.55 by 841.89. The pattern also
    // accepts these rounded to whole points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+(1190\\.\\d+|1191) x (841\\.\\d+|842) pts \\(A3\\)"))))
        << info.toStdString();
    // The line end belongs to the pattern, so that a count of 3 doesn't match 30.
    EXPECT_TRUE(info.contains(U("Pages:           %1\n").arg(a4Pages))) << info.toStdString();
    // Asks for page 1 alone, as pdftotext counts from 1, and has the text written to standard
    // output.
    const QString first =
        ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                  QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(first.contains(lastOnFirst)) << first.toStdString();
    EXPECT_FALSE(first.contains(onSecond)) << first.toStdString();
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, U("report_preview_a3_landscape.png")).isEmpty());
}

TEST_F(ReportPreviewTest, WithoutAPrinterThePageSetUpOffersThePapersItself)
{
    // QPrinter falls back to PDF when no printer is installed; the native format therefore means
    // there is one.
    if (QPrinter(QPrinter::HighResolution).outputFormat() == QPrinter::NativeFormat)
        GTEST_SKIP() << "a printer is installed: the platform's page set-up asks it";
    CopyTemplate(U("汇总表"));
    AddSummaries(30);
    TfrmReportPreview& form = Open();
    form.clbPrnList->setCurrentRow(0);
    // Refilled each time the dialog opens, so it holds the papers of the latest one.
    QStringList papers;
    // Opens the page set-up, sets paper, orientation and left margin, and leaves by OK or Cancel.
    // No dialog hook is installed in this test, so the form's own window comes up.
    auto choose = [&](const char* APaper, bool ALandscape, double ALeft, bool AOk) {
        TModalAnswer answer([&](QWidget* AModal) {
            auto* dialog = qobject_cast<TfrmPaperSetup*>(AModal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), U("页面设置"));
            papers.clear();
            for (int i = 0; i < dialog->cbbPaper->count(); ++i)
                papers << dialog->cbbPaper->itemText(i);
            // Matches the beginning of the entry, so a caption may carry more after the paper's
            // name.
            dialog->cbbPaper->setCurrentIndex(dialog->cbbPaper->findText(U(APaper), Qt::MatchStartsWith));
            QTest::mouseClick(ALandscape ? dialog->rbLandscape : dialog->rbPortrait, Qt::LeftButton);
            dialog->edtLeftMargin->setValue(ALeft);
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text().startsWith(AOk ? U("确定") : U("取消"))) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    // The dialog closes with this click, so its other buttons are not looked at
                    // any more.
                    break;
                }
        });
        QTest::mouseClick(form.tlbCommon->widgetForAction(form.actPage), Qt::LeftButton);
        EXPECT_EQ(answer.Count, 1);
    };
    choose("A3", true, 25, true);
    // Read right after the first change. The later checks fetch the template again instead of
    // using this reference.
    const TCaReportTemplate& page = form.Preview->GetReport()->Template();
    EXPECT_EQ(page.PaperSize, 8);
    EXPECT_TRUE(page.Landscape);
    EXPECT_EQ(page.LeftMargin, 25);
    EXPECT_TRUE(papers.contains(U("A4")));
    EXPECT_TRUE(papers.contains(U("JIS B5")));
    // The dialog opens on the paper in force; cancelling keeps it.
    choose("A5", false, 10, false);
    EXPECT_EQ(form.Preview->GetReport()->Template().PaperSize, 8);
    choose("JIS B5", false, 10, true);
    EXPECT_EQ(form.Preview->GetReport()->Template().PaperSize, 13);
    EXPECT_FALSE(form.Preview->GetReport()->Template().Landscape);
}

TEST_F(ReportPreviewTest, SystemNumberReportScreenshots)
{
    CopyTemplate(U("系统回路汇总表"));
    // Enough summaries for three pages, so the screenshots show a report with following pages and
    // the outline filled.
    AddSummaries(75);
    TfrmReportPreview& form = Open();
    ASSERT_EQ(form.CurrentReport(), U("系统回路汇总表"));
    EXPECT_TRUE(form.cbbCalcResult->isVisible());
    EXPECT_GE(form.Preview->PageCount(), 3);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, U("report_preview_system_100.png")).isEmpty());
    ZoomItem("50%")->trigger();
    EXPECT_EQ(form.btnZoom->text(), U("50%"));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, U("report_preview_system_50.png")).isEmpty());
}
