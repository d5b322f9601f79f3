// The page "构件小计" on a real project, headless: hierarchies and results offered, the options
// that hide each other, custom levels stored in the hierarchy file, the texts and colours of
// both grids, the threaded bind under a second request, a stop notice and freeing, locating,
// the export read back by openpyxl and the find dialog.
#include "../SubTotalTestSupport.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/forms/unFrmSumAsNoteComp.h"
#include "BusiModel/quantities/forms/unHiberarchySet.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "BusiModel/quantities/unHiberarchySubTotalShow.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unFrmSearch.h"
#include "CommForm/unZephraGrid.h"
#include "ImageFormStub.h"
#include "SubTotalPageSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <condition_variable>
#include <mutex>

using namespace subtotaltest;

namespace {

// Records the stages of the bind.
class TCountingSubtotal : public TfrmCompSubtotal {
public:
    using TfrmCompSubtotal::TfrmCompSubtotal;
    // Comparing this count with the number of refreshes tells a build that reached the grid from
    // one that was stopped on the way.
    void AfterDataBind() override
    {
        ++AfterBinds;
        TfrmCompSubtotal::AfterDataBind();
    }
    void EndShowData() override
    {
        ++EndShows;
        TfrmCompSubtotal::EndShowData();
    }
    int AfterBinds = 0;
    int EndShows = 0;
};

// Answers false to each request, which sends the page down its path for a component without a
// shape, and keeps the components asked for so that a test can check which one it was.
class TLocatingImage : public testsupport::TImageFormStub {
public:
    bool LocateShapeBy(TCaComponent* AComp, bool, bool) override
    {
        Located << AComp;
        return false;
    }
    QList<TCaComponent*> Located;
};

class CompSubtotalPageTest : public SubTotalTest {
protected:
    // The quantities are chosen to tell the lines apart: on the first floor a lamp of 2 in WL1 and
    // a pipe of 5 in WL2, on the second floor a lamp of 3 in WL1. Tests that need more components
    // add them before Open, which starts the first bind.
    void SetUp() override
    {
        SubTotalTest::SetUp();
        // Each test starts without hierarchy files.
        QFile::remove(THiberarchySubTotalShow().DefaultFileName());
        QFile::remove(THiberarchySubTotalShowEx().DefaultFileName());
        // Stands in for the message box: the text is recorded and OK is answered at once, so no
        // modal box waits for a user. The hook captures this fixture and must be taken out before
        // the fixture goes, which TearDown does.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Messages << AText;
            return qint32(mrOk);
        });
        AddFloor(U("1"), U("1层"));
        AddFloor(U("2"), U("2层"));
        First = AddPage(U("1层"));
        TCaBluePrint* second = AddPage(U("2层"));
        WL1 = AddLoop(U("WL1"));
        TCaLoop* wl2 = AddLoop(U("WL2"));
        Lamp = AddComp(U("灯"), First, WL1, U("2"));
        AddComp(U("管"), First, wl2, U("5"));
        AddComp(U("灯"), second, WL1, U("3"));
    }
    void TearDown() override
    {
        // The page works on the project and may still raise messages, so it is freed first, while
        // the hook and the base fixture's data are still in place.
        Page.reset();
        SetMessageDlgOwnedHook(nullptr);
        SubTotalTest::TearDown();
    }
    // InitData starts a bind that runs in a thread, so the rows can be read only after
    // WaitForBind. The page is shown and given a size because tests click on cells by their
    // rectangle and some read painted pixels.
    TCountingSubtotal& Open()
    {
        Page = std::make_unique<TCountingSubtotal>();
        Page->resize(1800, 600);
        Page->show();
        Page->InitData(Project.get());
        pagetest::WaitForBind(*Page);
        return *Page;
    }
    // Chooses a hierarchy as the user does.
    void Choose(const QString& AText)
    {
        // A failed ASSERT leaves only Choose, not the calling test, so the test goes on with the
        // old hierarchy and its own checks fail as well.
        const int at = Page->cbDisplay->findText(AText);
        ASSERT_GE(at, 0) << AText.toStdString();
        Page->cbDisplayDropDown();
        Page->cbDisplay->setCurrentIndex(at);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand after the index has been set.
        emit Page->cbDisplay->activated(at);
        pagetest::WaitForBind(*Page);
    }
    TZephraGrid* Report() const { return Page->frmSubTotalReportFrameX->zqgSubTotalReport; }
    // The names are trimmed before comparing, so padding around a cell's text does not matter. The
    // first match wins: "灯" occurs on both floors and gives the upper row. With one title row, the
    // view's index is this row minus 1; a missing name gives -1.
    int RowOf(const QString& AName) const
    {
        for (int row = Report()->TitleRows(); row < Report()->RowCount(); ++row)
            if (Report()->GetCellText(1, row).trimmed() == AName)
                return row;
        return -1;
    }

    std::unique_ptr<TCountingSubtotal> Page;
    QStringList Messages;
    TCaBluePrint* First = nullptr;
    TCaLoop* WL1 = nullptr;
    TCaComponent* Lamp = nullptr;
};

} // namespace

TEST_F(CompSubtotalPageTest, WithoutAHierarchyFileTheBuiltInsAreOfferedAndTheFirstShown)
{
    TCountingSubtotal& page = Open();
    // The entry for custom levels counts as an item of the combo and stands last, hence four
    // entries without any file.
    EXPECT_EQ(pagetest::Items(page.cbDisplay),
              (QStringList{U("楼层,回路,构件"), U("按回路根节点统计"), U("按回路分级统计"), U("自定义层次结构")}));
    EXPECT_EQ(page.cbDisplay->currentIndex(), 0);
    // The lines' results have no "工程量": their names, then it, the first selected.
    EXPECT_EQ(pagetest::Items(page.cbCaclResult), (QStringList{U("长度"), U("工程量")}));
    EXPECT_EQ(page.cbCaclResult->currentIndex(), 0);
    EXPECT_EQ(page.cbbLineShowStyle->currentText(), U("简约展示"));
    EXPECT_FALSE(page.IsWaiting());
    EXPECT_EQ(page.AfterBinds, 1);
    EXPECT_GE(RowOf(U("1层")), 1);
    EXPECT_GE(RowOf(U("灯")), 1);
    EXPECT_EQ(Report()->GetTitleText(3, 0), U("长度"));
    // The per-storey title is built on the chosen result: "长度" in column 3 gives "单层长度" in column
    // 5.
    EXPECT_EQ(Report()->GetTitleText(5, 0), U("单层长度"));
    for (QAction* action : {page.actExpand, page.actFilter, page.actExportEXCEl, page.actQuery})
        EXPECT_TRUE(action->isEnabled());
}

TEST_F(CompSubtotalPageTest, WithoutAProjectEveryActionAndComboIsDisabled)
{
    // InitData is not called, so the page has no project; this is the state the actions and combos
    // must start in.
    TfrmCompSubtotal page;
    for (QAction* action : {page.actExpand, page.actCollapse, page.actFilter, page.actClearFilter, page.actExportEXCEl,
                            page.actQuery, page.actShowByComp, page.actShowAllCalcResult, page.actCustomSum})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    for (QWidget* combo : std::initializer_list<QWidget*>{page.cbDisplay, page.cbCaclResult, page.cbbLineShowStyle})
        EXPECT_FALSE(combo->isEnabled());
    // Clearing a page that shows nothing is harmless.
    page.Clear();
    EXPECT_EQ(page.Project(), nullptr);
}

TEST_F(CompSubtotalPageTest, GradedLoopsHideTheResultAndCombinedOptionsUntilAnotherHierarchy)
{
    TCountingSubtotal& page = Open();
    // The option is switched on first. Otherwise the check after the choice would find it
    // unchecked anyway and would not show that graded loops clear it.
    page.ckbShowAllCalcResult->click();
    pagetest::WaitForBind(page);
    ASSERT_TRUE(page.ckbShowAllCalcResult->isChecked());
    Choose(U("按回路分级统计"));
    EXPECT_FALSE(page.ckbShowAllCalcResult->isChecked());
    EXPECT_FALSE(page.ckbCompStyle->isChecked());
    EXPECT_FALSE(page.ckbShowAllCalcResult->isVisible());
    EXPECT_FALSE(page.ckbCompStyle->isVisible());
    EXPECT_EQ(page.SortList(), (QStringList{U("按回路分级统计"), U("构件")}));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(page, U("subtotal_page_graded.png")).isEmpty());

    Choose(U("按回路根节点统计"));
    // Only the visibility comes back with the other hierarchy; nothing is checked here about the
    // option being ticked again.
    EXPECT_TRUE(page.ckbShowAllCalcResult->isVisible());
    EXPECT_TRUE(page.ckbCompStyle->isVisible());
    EXPECT_EQ(page.SortList(), (QStringList{U("按回路根节点统计"), U("构件")}));
}

TEST_F(CompSubtotalPageTest, CustomLevelsAreAddedOnceToComboAndFileAndCancelKeepsThePrevious)
{
    TCountingSubtotal& page = Open();
    // The answer object has to exist before Choose, because the dialog opens inside that call and
    // blocks it until the handler has clicked a button. With AConfirm the levels are moved over
    // one by one, in the order that later forms the hierarchy's name; without it the dialog is
    // cancelled. A count of 1 shows that the dialog came up exactly once.
    const auto chooseLevels = [&](bool AConfirm) {
        pagetest::TModalAnswer answer([&](QWidget* AModal) {
            auto* dialog = qobject_cast<TfrmHiberarchySet*>(AModal);
            ASSERT_NE(dialog, nullptr);
            if (!AConfirm) {
                dialog->btnCancel->click();
                return;
            }
            for (const QString& level : {U("楼层"), U("构件")}) {
                const QList<QListWidgetItem*> found = dialog->lsbSrc->findItems(level, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                dialog->lsbSrc->setCurrentItem(found.first());
                dialog->btnAdd->click();
            }
            dialog->btnOK->click();
        });
        Choose(U("自定义层次结构"));
        EXPECT_EQ(answer.Count, 1);
    };
    chooseLevels(true);
    // The new hierarchy goes in before the custom entry, which stays last, so four entries become
    // five.
    EXPECT_EQ(pagetest::Items(page.cbDisplay), (QStringList{U("楼层,回路,构件"), U("按回路根节点统计"), U("按回路分级统计"),
                                                            U("楼层,构件"), U("自定义层次结构")}));
    EXPECT_EQ(page.cbDisplay->currentText(), U("楼层,构件"));
    EXPECT_EQ(page.SortList(), (QStringList{U("楼层"), U("构件")}));
    EXPECT_GE(RowOf(U("1层")), 1);
    EXPECT_EQ(RowOf(U("电气/WL1")), -1) << "no loop level any more";
    THiberarchySubTotalShow stored;
    ASSERT_EQ(stored.LoadFromFile(stored.DefaultFileName()), 0);
    // The file holds the hierarchies made of levels, the built-in one and the new one. The two
    // loop statistics and the custom entry are offered in the combo but not stored.
    EXPECT_EQ(stored.HiberarchySubTotalList(), (QStringList{U("楼层,回路,构件"), U("楼层,构件")}));
    // With floors the per-storey column shows.
    EXPECT_TRUE(Report()->Columns()->GetColumn(5)->Visible());

    // The same levels again select the existing entry: the combo stays at five and the file keeps
    // a single "楼层,构件".
    chooseLevels(true);
    EXPECT_EQ(page.cbDisplay->count(), 5);
    THiberarchySubTotalShow again;
    ASSERT_EQ(again.LoadFromFile(again.DefaultFileName()), 0);
    EXPECT_EQ(again.HiberarchySubTotalList().count(U("楼层,构件")), 1);

    chooseLevels(false);
    // The user had moved to the custom entry to open the dialog, so after a cancel the combo must
    // go back to the hierarchy shown before.
    EXPECT_EQ(page.cbDisplay->currentText(), U("楼层,构件"));
}

TEST_F(CompSubtotalPageTest, PerStoreyAndSpaceColumnsFollowTheFloorLevelAndProjectType)
{
    // The project type is set before Open so that the first bind already works with it.
    static_cast<TCaPrjSurvey*>(Project->GetCaPrjSurvey())->SetPrjType(U("V2.7.0版本及以后"));
    TCountingSubtotal& page = Open();
    // The two columns take turns: with a floor level column 5 shows and column 2 is hidden,
    // without one it is the other way round. The pointers are kept over the changes of hierarchy,
    // which relies on the grid keeping its column objects.
    TZephraColumn* space = Report()->Columns()->GetColumn(2);
    TZephraColumn* storey = Report()->Columns()->GetColumn(5);
    EXPECT_FALSE(space->Visible()) << "the hierarchy has floors";
    Choose(U("按回路根节点统计"));
    EXPECT_TRUE(space->Visible());
    EXPECT_FALSE(storey->Visible());
    Choose(U("楼层,回路,构件"));
    EXPECT_FALSE(space->Visible());
    EXPECT_TRUE(storey->Visible());
    EXPECT_EQ(page.cbDisplay->currentText(), U("楼层,回路,构件"));
}

TEST_F(CompSubtotalPageTest, SelectingALineFillsTheDetailRowsAndErrorsDrawRed)
{
    // "未知量" is no known quantity, so the expression cannot be calculated. Name, floor and loop
    // match those of Lamp, so both components fall into one line and its detail has two rows. The
    // lamp on the second floor belongs to another line.
    TCaComponent* broken = AddComp(U("灯"), First, WL1, U("未知量*2"));
    TCountingSubtotal& page = Open();
    const int lamp = RowOf(U("灯"));
    ASSERT_GE(lamp, 1);
    QTest::mouseClick(Report()->viewport(), Qt::LeftButton, {}, Report()->CellRect(1, lamp).center());
    ASSERT_NE(page.SelectedNode(), nullptr);
    EXPECT_EQ(page.SelectedNode()->GetName(), U("灯"));
    TZephraGrid* detail = page.zqgComp;
    ASSERT_EQ(detail->RowCount() - detail->TitleRows(), 2);
    EXPECT_EQ(detail->GetCellText(0, 1), U("1"));
    EXPECT_EQ(detail->GetCellText(0, 2), U("2"));
    EXPECT_EQ(detail->GetTitleText(7, 0), U("工程量"));
    int errorRow = -1;
    for (int row = 1; row < detail->RowCount(); ++row) {
        QFont font;
        // GetCellParams changes the colours passed in, so black and white are the defaults that
        // remain where nothing applies.
        QColor text = Qt::black;
        QColor back = Qt::white;
        detail->GetCellParams(7, row, font, text, back);
        // Grid rows count the title, items of the view do not: grid row 1 is item 0.
        auto* item = dynamic_cast<TSimpleViewComp*>(page.DetailView()->GetItem(row - 1));
        ASSERT_NE(item, nullptr);
        if (item->GetRelateCaComponent() == broken) {
            errorRow = row;
            EXPECT_TRUE(item->GetDisPlayTotalQty().contains(U("错误"))) << item->GetDisPlayTotalQty().toStdString();
            EXPECT_EQ(text, QColor(Qt::red));
        } else {
            EXPECT_NE(text, QColor(Qt::red));
        }
    }
    EXPECT_GE(errorRow, 1);
    EXPECT_FALSE(detail->isHidden());
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(page, U("subtotal_page_detail.png")).isEmpty());

    // Combined components: no detail grid, and selecting does not fill it.
    page.ckbCompStyle->click();
    pagetest::WaitForBind(page);
    EXPECT_TRUE(detail->isHidden());
}

TEST_F(CompSubtotalPageTest, SummingALineThatReadsErrorWarnsAndOpensNoDialog)
{
    AddComp(U("灯"), First, WL1, U("未知量*2"));
    TCountingSubtotal& page = Open();
    auto* view = page.frmSubTotalReportFrameX->ActiveView();
    auto* lamp = dynamic_cast<TCaSubTotalViewItem*>(view->GetItem(RowOf(U("灯")) - 1));
    ASSERT_NE(lamp, nullptr);
    // One component that cannot be calculated turns the whole line to "错误", although Lamp's own
    // quantity of 2 is sound.
    ASSERT_EQ(lamp->GetTotalQty(), U("错误"));
    auto* pipe = dynamic_cast<TCaSubTotalViewItem*>(view->GetItem(RowOf(U("管")) - 1));
    ASSERT_NE(pipe, nullptr);
    TfrmSumAsNoteComp dialog;
    // The sound line stands first, so the refusal shows that the lines after it are checked too:
    // one bad line rejects the whole set.
    EXPECT_FALSE(dialog.InitData(Project.get(), {pipe, lamp}));
    EXPECT_EQ(Messages, QStringList{U("计算结果数据有误，无法执行！")});
    // A marked line that reads "错误" cannot be marked at all.
    lamp->SetSelected(true);
    EXPECT_FALSE(lamp->GetSelected());
    Messages.clear();
    // The same dialog object is used again after its refusal. Messages was emptied before, so an
    // empty list now means that this call raised no warning.
    EXPECT_TRUE(dialog.InitData(Project.get(), {pipe}));
    EXPECT_EQ(dialog.edtTotalQty->text(), U("5"));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CompSubtotalPageTest, TheSumTextIsGroupedAndTrimmed)
{
    // One case for each rule: thousands are grouped, at most six decimals remain (0.1234564
    // becomes 0.123456), trailing zeros and a bare decimal point are dropped, and a negative
    // number stands in brackets instead of having a minus sign.
    const struct {
        double Value;
        const char* Text;
    } cases[] = {{3.75, "3.75"}, {1234567.5, "1,234,567.5"}, {0.1234564, "0.123456"}, {-12.5, "(12.5)"}, {0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(SumAsNoteQtyText(c.Value), U(c.Text)) << c.Value;
}

TEST_F(CompSubtotalPageTest, LineTextsWithoutCalculationShowZeroTimesOneOrNothing)
{
    // A line whose only component has a result without expression: a unit, no calculation.
    AddComp(U("空"), First, WL1, QString());
    TCountingSubtotal& page = Open();
    TZephraDataProvider* provider = page.frmSubTotalReportFrameX->zdpSubTotalReport.get();
    auto* view = page.frmSubTotalReportFrameX->ActiveView();
    // A missing row would give -1 - 1 = -2, which the next check catches before the index reaches
    // the view.
    const int empty = RowOf(U("空")) - 1;
    ASSERT_GE(empty, 0);
    auto* node = dynamic_cast<TCaSubTotalViewItem*>(view->GetItem(empty));
    ASSERT_NE(node, nullptr);
    QString text;
    // The provider takes the view's index, not the grid's row, and reports success as 0. The text
    // reads as no quantity times one component.
    ASSERT_EQ(provider->GetText(empty, U("CalcExpr"), text), 0);
    EXPECT_EQ(text, U("0×1"));
    // A floor row has neither: its quantities are empty; a component row keeps its own.
    ASSERT_EQ(provider->GetText(RowOf(U("1层")) - 1, U("TotalQty"), text), 0);
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(provider->GetText(RowOf(U("1层")) - 1, U("Qty"), text), 0);
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(provider->GetText(RowOf(U("管")) - 1, U("TotalQty"), text), 0);
    EXPECT_EQ(text, U("5"));
}

TEST_F(CompSubtotalPageTest, ASecondRefreshStopsTheRunningBuildAndTheWaitEndsOnce)
{
    pagetest::TBuildHold hold;
    TCountingSubtotal& page = Open();
    // Open has already completed one bind, so EndShows is compared with its value at this point,
    // while AfterBinds is simply set back to 0.
    const int endsBefore = page.EndShows;
    page.AfterBinds = 0;
    // Armed only after Open, so the first bind runs through and the next one is held. WaitEntered
    // then makes sure that the build is really under way; without it the second request might come
    // before the first build had begun.
    hold.Arm(&page);
    page.RefreshViews();
    hold.WaitEntered();
    EXPECT_TRUE(page.IsWaiting());
    EXPECT_EQ(SubTotalBindBusy.load(), 1);
    // The second request stops the first: that build shows nothing, the second fills the grid.
    page.RefreshViews();
    pagetest::WaitForBind(page);
    // Two requests lead to one completed bind and one end of the wait: the stopped build reports
    // neither.
    EXPECT_EQ(page.AfterBinds, 1);
    EXPECT_EQ(page.EndShows - endsBefore, 1);
    EXPECT_FALSE(page.IsWaiting());
    EXPECT_GE(RowOf(U("灯")), 1);
    EXPECT_EQ(SubTotalBindBusy.load(), 0);
}

TEST_F(CompSubtotalPageTest, WaitDataBindReturnsOnlyAfterTheBuildStopped)
{
    pagetest::TBuildHold hold;
    TCountingSubtotal& page = Open();
    hold.Arm(&page);
    page.RefreshViews();
    hold.WaitEntered();
    // The test does not release the held build itself, so WaitDataBind has to stop it. The checks
    // follow without any further waiting, because the build must already be over when the call
    // returns; only then may the model be changed.
    page.WaitDataBind();
    EXPECT_EQ(SubTotalBindBusy.load(), 0);
    EXPECT_FALSE(page.IsWaiting());
    // The model may change now; the next refresh builds again.
    AddComp(U("管"), First, WL1, U("4"));
    page.UpdateFrm();
    pagetest::WaitForBind(page);
    EXPECT_FALSE(page.IsWaiting());
}

TEST_F(CompSubtotalPageTest, FreeingThePageDuringABuildNeitherHangsNorCrashes)
{
    pagetest::TBuildHold hold;
    TCountingSubtotal& page = Open();
    hold.Arm(&page);
    page.RefreshViews();
    hold.WaitEntered();
    // The page is freed while its build is held. The busy count is read straight after, so the
    // destructor itself must have waited for the build to end.
    Page.reset();
    EXPECT_EQ(SubTotalBindBusy.load(), 0);
    // The cancel flag is shared beyond this page; if it stayed set, it could stop the build of the
    // next one.
    EXPECT_FALSE(SubTotalCancelRequest.load());
    // Delivers what the build may have queued, so that a late notice to the freed page would show
    // up within this test.
    QCoreApplication::processEvents();
}

TEST_F(CompSubtotalPageTest, LocatingAComponentWithoutShapeTellsTheUser)
{
    TLocatingImage image;
    TCountingSubtotal& page = Open();
    page.SetImageForm(&image);
    const int lamp = RowOf(U("灯"));
    // Clicking the line fills the detail grid; only then is there a row whose cell in column 11
    // can be clicked to locate its component.
    QTest::mouseClick(Report()->viewport(), Qt::LeftButton, {}, Report()->CellRect(1, lamp).center());
    TZephraGrid* detail = page.zqgComp;
    ASSERT_GE(detail->RowCount(), 2);
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {}, detail->CellRect(11, 1).center());
    ASSERT_EQ(image.Located.size(), 1);
    EXPECT_EQ(image.Located.first(), Lamp);
    EXPECT_EQ(Messages, (QStringList{U("该构件找不到对应的图形！")}));
    // A failed attempt must leave no drawing command active.
    EXPECT_EQ(TCaImageMediator::GetInstance().GetCommand(), nullptr);
    // Another column locates nothing.
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {}, detail->CellRect(1, 1).center());
    EXPECT_EQ(image.Located.size(), 1);
}

TEST_F(CompSubtotalPageTest, ExportWritesTheVisibleColumnsUnderTheProjectsName)
{
    Project->SetName(U("样例"));
    TCountingSubtotal& page = Open();
    const QString file = Dir.path() + U("/out.xlsx");
    QString proposed;
    // The handler is in place before the action is triggered, because the save dialog blocks that
    // call. The name field is found by the object name it has in Qt's own file dialog; selecting
    // its text first makes the insert replace the proposal instead of adding to it. The proposal
    // is copied out for the check after the dialog has closed.
    pagetest::TModalAnswer answer([&](QWidget* AModal) {
        auto* dialog = qobject_cast<QFileDialog*>(AModal);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        proposed = edit->text();
        edit->selectAll();
        edit->insert(file);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    page.actExportEXCEl->trigger();
    EXPECT_EQ(proposed, U("样例_构件小计.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(file));
    const QStringList titles = pagetest::XlsxRow(file, 2);
    // Hidden columns are left out: the hierarchy has floors, so the grid's column 2 is not
    // exported and "长度", column 3 of the grid, comes directly after "构件信息".
    EXPECT_EQ(titles, (QStringList{U("序号"), U("构件信息"), U("长度"), U("单位"), U("单层长度"), U("计算式"), U("构件专业")}));
}

TEST_F(CompSubtotalPageTest, CtrlFOpensTheFindDialog)
{
    Open();
    // Caption and prompt are copied inside the handler, as the dialog is open only while the key
    // press is being handled.
    QString caption;
    QString prompt;
    pagetest::TModalAnswer answer([&](QWidget* AModal) {
        auto* dialog = qobject_cast<TfrmSearch*>(AModal);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().contains(U("查找内容")))
                prompt = label->text();
        dialog->btnCancel->click();
    });
    Report()->setFocus();
    // The key goes to the report grid, so this also checks that the shortcut works while the grid
    // has the focus.
    QTest::keyClick(Report(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(answer.Count, 1);
    EXPECT_EQ(caption, U("构件小计查询页面"));
    EXPECT_FALSE(prompt.isEmpty());
}

TEST_F(CompSubtotalPageTest, TheEmbeddedPageShowsTheCustomListWithoutDetailGridOrMenu)
{
    QWidget host;
    host.resize(800, 500);
    TCaCompSummaryList custom;
    custom.SetOwner(Project.get());
    // The custom list gets Lamp alone. The project has a lamp on each floor, so the single lamp
    // row counted below shows that the page reads this list and not the project's components.
    custom.UpdateDataSimple(Lamp);
    // Takes only the detail grid's bit out of the mask; the other bits of 0x7F stay set.
    const TShowControl controls = TShowControl(0x7F & ~ShowControlBit(scDetailGrid));
    TfrmCompSubtotal* page = TfrmCompSubtotal::CreateWithParent(&host, controls, &custom, Project.get());
    ASSERT_NE(page, nullptr);
    host.show();
    pagetest::WaitForBind(*page);
    EXPECT_TRUE(page->UseCustomData());
    EXPECT_TRUE(page->zqgComp->isHidden());
    EXPECT_EQ(page->cbDisplay->count(), 4);
    // Report and RowOf read the fixture's Page, which is empty in this test, so the grid is
    // fetched and searched directly.
    TZephraGrid* report = page->frmSubTotalReportFrameX->zqgSubTotalReport;
    int lamps = 0;
    for (int row = 1; row < report->RowCount(); ++row)
        lamps += report->GetCellText(1, row).trimmed() == U("灯") ? 1 : 0;
    EXPECT_EQ(lamps, 1);
    // A marked row offers no popup menu in the embedded page.
    for (int row = 1; row < report->RowCount(); ++row)
        if (report->GetCellText(1, row).trimmed() == U("灯")) {
            // Ctrl marks the row first, so that the right click meets a marked line.
            QTest::mouseClick(report->viewport(), Qt::LeftButton, Qt::ControlModifier, report->CellRect(1, row).center());
            QTest::mouseClick(report->viewport(), Qt::RightButton, {}, report->CellRect(1, row).center());
        }
    EXPECT_FALSE(page->pm1->isVisible());
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(host, U("subtotal_embedded.png")).isEmpty());
}

namespace {

// A cell as the grid paints it: the parameters the rules gave and a pixel of the painted
// background right of the text.
struct TPaintedCell {
    QColor Text;
    QColor Back;
    bool Bold = false;
    QColor Painted;
};

// Returns both what the rules ask for and what is drawn, so a test can notice a grid that works
// out a colour but does not paint it. The cell must lie within the viewport, and its rectangle
// fits the image only at a device pixel ratio of 1. The pixel is taken 3 short of the right edge,
// to stay clear of the border and of left-aligned text.
TPaintedCell CellLook(TZephraGrid* AGrid, int ACol, int ARow)
{
    TPaintedCell cell;
    QFont font;
    cell.Text = Qt::black;
    cell.Back = Qt::white;
    AGrid->GetCellParams(ACol, ARow, font, cell.Text, cell.Back);
    cell.Bold = font.bold();
    const QImage shot = AGrid->viewport()->grab().toImage();
    const QRect rect = AGrid->CellRect(ACol, ARow);
    cell.Painted = shot.pixelColor(rect.right() - 3, rect.center().y());
    return cell;
}

} // namespace

TEST_F(CompSubtotalPageTest, EveryKindOfRowTakesItsColourRule)
{
    std::unique_ptr<TCaColorList> oldRules = std::move(ColorRuleList);
    ColorRuleList = std::make_unique<TCaColorList>();
    ASSERT_TRUE(ColorRuleList->LoadPreRuleFromFile(testsupport::DataDir() + U("/系统数据/ColorDefine.xml")));
    // The rule list is shared by the whole program. The destructor puts the old one back however
    // the test is left from here on, also by the early return of a failed ASSERT. It refers to
    // oldRules, which is declared earlier and so outlives it.
    struct TRestore {
        std::unique_ptr<TCaColorList>& Old;
        ~TRestore() { ColorRuleList = std::move(Old); }
    } restore{oldRules};
    // The colours of the program's rule file.
    const QColor titleBack(240, 240, 240), curBack(192, 224, 255), markedBack(0, 120, 215);
    const QColor errorBack(255, 192, 192), errorText(192, 0, 0), white(Qt::white), black(Qt::black);

    TCaComponent* broken = AddComp(U("灯"), First, WL1, U("未知量*2"));
    AddComp(U("线"), First, WL1, U("4"));
    TCountingSubtotal& page = Open();
    TZephraGrid* report = Report();
    const int lamp = RowOf(U("灯")), pipe = RowOf(U("管")), wire = RowOf(U("线"));
    ASSERT_GE(lamp, 1);
    ASSERT_GE(pipe, 1);
    ASSERT_GE(wire, 1);
    const int name = 1, total = 3, expr = 6;

    // The user clicks the lamp's line, marks the wire's with Ctrl and walks with the arrow keys
    // to the pipe's line, which becomes the current one unmarked.
    QTest::mouseClick(report->viewport(), Qt::LeftButton, {}, report->CellRect(name, lamp).center());
    ASSERT_NE(page.SelectedNode(), nullptr);
    QTest::mouseClick(report->viewport(), Qt::LeftButton, Qt::ControlModifier, report->CellRect(name, wire).center());
    report->setFocus();
    // Starts from the wire's line, which the Ctrl click made current, and goes towards the pipe's.
    // The limit of ten steps ends the loop if the keys do not move the row; the checks below then
    // fail.
    for (int step = 0; step < 10 && report->Row() != pipe; ++step)
        QTest::keyClick(report, pipe > wire ? Qt::Key_Down : Qt::Key_Up);
    auto* wireNode = dynamic_cast<TCaSubTotalViewItem*>(page.frmSubTotalReportFrameX->ActiveView()->GetItem(wire - 1));
    ASSERT_NE(wireNode, nullptr);
    ASSERT_TRUE(wireNode->GetSelected());
    // The arrow keys change only the row, so the current cell is the pipe's name.
    ASSERT_EQ(report->Col(), name);
    ASSERT_EQ(report->Row(), pipe);

    // The cases also fix how far each rule reaches. The current colour covers one cell, so the
    // pipe's calculation stays white. The marked colour covers the wire's calculation too, though
    // the name was clicked. The error colours cover quantity and calculation, but not the lamp's
    // name.
    const struct {
        const char* What;
        int Col, Row;
        QColor Text, Back;
        bool Bold;
    } reportCells[] = {
        {"title", expr, 0, black, titleBack, true},
        {"plain line", expr, pipe, black, white, false},
        {"current cell", name, pipe, black, curBack, false},
        {"marked line", expr, wire, white, markedBack, false},
        {"line in error, calculation", expr, lamp, errorText, errorBack, true},
        {"line in error, quantity", total, lamp, errorText, errorBack, true},
        {"line in error, name", name, lamp, black, white, false},
    };
    for (const auto& c : reportCells) {
        SCOPED_TRACE(c.What);
        const TPaintedCell cell = CellLook(report, c.Col, c.Row);
        // Compared by name, that is as #rrggbb, so the way a colour is stored or its alpha cannot
        // make equal colours differ.
        EXPECT_EQ(cell.Text.name(), c.Text.name());
        EXPECT_EQ(cell.Back.name(), c.Back.name());
        EXPECT_EQ(cell.Painted.name(), c.Back.name());
        EXPECT_EQ(cell.Bold, c.Bold);
    }

    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(page, U("subtotal_page_colour_rules_lines.png")).isEmpty());

    // The lamp's rows below: the row numbers grey, the quantity in error red over the rules.
    QTest::mouseClick(report->viewport(), Qt::LeftButton, {}, report->CellRect(name, lamp).center());
    TZephraGrid* detail = page.zqgComp;
    ASSERT_EQ(detail->RowCount() - detail->TitleRows(), 2);
    int errorRow = -1, goodRow = -1;
    for (int row = 1; row < detail->RowCount(); ++row) {
        auto* item = dynamic_cast<TSimpleViewComp*>(page.DetailView()->GetItem(row - 1));
        ASSERT_NE(item, nullptr);
        (item->GetRelateCaComponent() == broken ? errorRow : goodRow) = row;
    }
    ASSERT_GE(errorRow, 1);
    ASSERT_GE(goodRow, 1);
    // Makes the floor cell of the sound row current, which the case "current cell" below depends
    // on.
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {}, detail->CellRect(1, goodRow).center());
    const int floor = 1, qty = 7, place = 3;
    // The error looks different here: the quantity is plain red (255, 0, 0) on white and not bold,
    // while the line above uses (192, 0, 0) on (255, 192, 192) in bold. The row number shares the
    // title's background without its bold type.
    const struct {
        const char* What;
        int Col, Row;
        QColor Text, Back;
        bool Bold;
    } detailCells[] = {
        {"title", qty, 0, black, titleBack, true},
        {"row number", 0, errorRow, black, titleBack, false},
        {"plain cell", place, goodRow, black, white, false},
        {"current cell", floor, goodRow, black, curBack, false},
        {"quantity in error", qty, errorRow, QColor(Qt::red), white, false},
        {"sound quantity", qty, goodRow, black, white, false},
    };
    for (const auto& c : detailCells) {
        SCOPED_TRACE(c.What);
        const TPaintedCell cell = CellLook(detail, c.Col, c.Row);
        EXPECT_EQ(cell.Text.name(), c.Text.name());
        EXPECT_EQ(cell.Back.name(), c.Back.name());
        EXPECT_EQ(cell.Painted.name(), c.Back.name());
        EXPECT_EQ(cell.Bold, c.Bold);
    }
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(page, U("subtotal_page_colour_rules_rows.png")).isEmpty());
}
