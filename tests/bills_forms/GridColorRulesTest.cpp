// The display colour rules on the plain grids of the related bills dialog and of the workbench's
// summary tree and summary pages: the program's own rule file loaded, the real windows shown
// and clicked, and each cell's font, text colour and painted background checked.
#include "SelQDDEWindowTest.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "Forms/bills/unFrmPrjListing.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

using namespace summarytreetest;

// Colours compare and print as their RGB value alone.
static void PrintTo(const QColor& AColor, std::ostream* AOut) { *AOut << AColor.name().toStdString(); }

namespace {

// The colours of the program's "系统数据/ColorDefine.xml".
const QColor IndexBack(240, 240, 240);
// The rule file is loaded for real, so a colour changed there has to be changed here too, or the
// checks fail.
const QColor CurCellBack(192, 224, 255);
const QColor SelectedBack(0, 120, 215);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

// One cell seen two ways: Bold, Text and Back come from the rule lookup, Painted from a pixel of
// the rendered view. Comparing both tells a rule that is computed wrongly from one that the view
// does not paint.
struct TCellLook {
    bool Bold = false;
    QColor Text;
    QColor Back;
    // The background as the view painted it, beside the cell's text.
    QColor Painted;
};

class GridColorRulesTest : public SelQDDEWindowTest {
protected:
    void SetUp() override
    {
        SelQDDEWindowTest::SetUp();
        // The list is a global, so it is moved aside and not copied; TearDown moves it back for
        // the tests that run later in the same process.
        FOldRules = std::move(ColorRuleList);
        ColorRuleList = std::make_unique<TCaColorList>();
        // If the file does not load, the assertion leaves SetUp at once. GoogleTest then skips the
        // test body but still runs TearDown, so the old rules come back.
        ASSERT_TRUE(ColorRuleList->LoadPreRuleFromFile(testsupport::DataDir() + U("/系统数据/ColorDefine.xml")));
    }
    void TearDown() override
    {
        // The base fixture is torn down first, while the rules its windows were shown with are
        // still in place.
        SelQDDEWindowTest::TearDown();
        ColorRuleList = std::move(FOldRules);
    }
    // Asks the rules for the cell and then photographs it. The call has side effects: it scrolls
    // the view, moves the pointer and takes away the focus, so a test that needs the focus must
    // set it again.
    static TCellLook Look(QAbstractItemView* AView, const QModelIndex& AIndex)
    {
        TCellLook look;
        // Font and colours go in with starting values and are changed in place. A cell that no
        // rule touches therefore comes back with the view's own font and text colour on white,
        // which is what the tests call plain.
        QFont font = AView->font();
        look.Text = AView->palette().color(QPalette::Text);
        look.Back = White;
        ViewCellColorParams(AView, AIndex, font, look.Text, look.Back);
        look.Bold = font.bold();
        // Away from the pointer and the focus: the style's hover tint and focus frame are no
        // colours of the rules.
        AView->scrollTo(AIndex);
        QTest::mouseMove(AView->window(), QPoint(1, 1));
        AView->clearFocus();
        // The picture and visualRect both use viewport coordinates after the scrolling, so the
        // scroll has to come before the two of them.
        const QImage shot = AView->viewport()->grab().toImage();
        const QRect rect = AView->visualRect(AIndex);
        // The sample lies 5 pixels in from the right edge, halfway down: a cell with left edge 100
        // and width 80 has right() 179 and is read at x = 174. The cell's text must end before
        // that point, or the pixel shows ink and not background.
        look.Painted = shot.pixelColor(rect.right() - 5, rect.center().y());
        return look;
    }
    static TCellLook Look(QTableWidget* AGrid, int ARow, int ACol) { return Look(AGrid, AGrid->model()->index(ARow, ACol)); }
    static TCellLook Look(QTreeWidget* ATree, QTreeWidgetItem* AItem, int ACol)
    {
        return Look(ATree, ATree->indexFromItem(AItem, ACol));
    }
    // The expected background is checked twice, against the rule's answer and against the painted
    // pixel. Bold is not checked here; a test that cares about it looks at the field itself.
    static void ExpectLook(const TCellLook& ALook, const QColor& AText, const QColor& ABack)
    {
        EXPECT_EQ(ALook.Text.name().toStdString(), AText.name().toStdString());
        EXPECT_EQ(ALook.Back.name().toStdString(), ABack.name().toStdString());
        EXPECT_EQ(ALook.Painted.name().toStdString(), ABack.name().toStdString());
    }
    // A model that returns nothing for the font role yields a default QFont, which is not bold, so
    // a header without a title rule reads as false.
    static bool HeaderBold(QAbstractItemView* AView, int ACol)
    {
        return AView->model()->headerData(ACol, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
    }
    // Needs an item in the cell and a cell inside the visible viewport, since the click goes to
    // the centre of the item's rectangle.
    static void ClickCell(QTableWidget* AGrid, int ARow, int ACol)
    {
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->visualItemRect(AGrid->item(ARow, ACol)).center());
    }
    // The condition gets its owner before it is moved into the list; after the move the local
    // pointer is empty. A failed assertion leaves this helper but not the calling test.
    static void AddParam(TCaCompSummary* ASummary, const QString& AName, const QString& AValue)
    {
        auto cond = std::make_unique<TCaInputParamCond>();
        cond->SetCondName(AName);
        cond->SetValue(AValue);
        cond->SetOwner(ASummary->GetInputParamCondList());
        ASSERT_GE(ASummary->GetInputParamCondList()->IOwningList::Add(std::move(cond)), 0);
    }
    std::unique_ptr<TCaColorList> FOldRules;
};

TEST_F(GridColorRulesTest, TheRelatedBillsDialogsGridsTakeTheRules)
{
    TCaCompSummary* a = SummaryOf(Comp(AddSet(U("管A")), U("3")));
    TCaCompSummary* b = SummaryOf(Comp(AddSet(U("管B")), U("3")));
    TCaListing* first = Bind(a, U("030411001"));
    (void)Bind(b, U("030411001"));
    TfrmPrjListing dialog;
    // True means that project bill items of this code exist and the dialog has something to show,
    // here the two bound above.
    ASSERT_TRUE(dialog.InitAppendData(U("030411001"), a->GetCompQtyStatList()));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.zqgPrjListing->rowCount(), 2);

    for (QTableWidget* grid : {dialog.zqgPrjListing, dialog.zqgRelaComp}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // The title rule makes the titles bold; the row numbers are grey, the other cells plain.
        EXPECT_TRUE(HeaderBold(grid, 1));
        ExpectLook(Look(grid, 0, 0), Black, IndexBack);
    }
    ExpectLook(Look(dialog.zqgRelaComp, 0, 1), Black, White);

    // The current cell follows the clicks; the row stays unhighlighted around it, as the rules say.
    ClickCell(dialog.zqgPrjListing, 1, 2);
    // The second binding of 030411001 got number 002, so row 1 holds 030411001002.
    ASSERT_EQ(dialog.GetCurSelPrjListing()->GetDispCode(), U("030411001002"));
    ExpectLook(Look(dialog.zqgPrjListing, 1, 2), Black, CurCellBack);
    // The neighbour in the same row and the cell above in the same column both stay white, so the
    // colour belongs to one cell and not to a row or column.
    ExpectLook(Look(dialog.zqgPrjListing, 1, 1), Black, White);
    ExpectLook(Look(dialog.zqgPrjListing, 0, 2), Black, White);

    // A selected bill item takes the selection rule in its row, the current cell aside.
    first->SetSelected(true);
    // The flag was set on the bill item and not through the grid, so the test asks for the repaint
    // itself.
    dialog.zqgPrjListing->viewport()->update();
    // Row 0 belongs to the first bill item, while the current cell is still in row 1; the two
    // rules do not meet in this cell.
    const TCellLook selected = Look(dialog.zqgPrjListing, 0, 2);
    ExpectLook(selected, White, SelectedBack);
    EXPECT_FALSE(selected.Bold);
    // The row number keeps its grey even in a selected row: the index rule wins over the selection
    // rule.
    ExpectLook(Look(dialog.zqgPrjListing, 0, 0), Black, IndexBack);
    testsupport::SaveWidgetScreenshot(dialog, U("prjlisting-colour-rules.png"));
}

TEST_F(GridColorRulesTest, TheSummaryTreeAndTheSummaryPagesTakeTheRules)
{
    TCaCompSummary* pipe = SummaryOf(Comp(AddSet(U("电线管")), U("3")));
    TCaCompSummary* cable = SummaryOf(Comp(AddSet(U("电缆")), U("4")));
    // The quantity "1/" is an unfinished expression, which gives this summary the error result
    // looked for further down.
    TCaComponent* broken = Comp(AddSet(U("线槽")), U("1/"));
    ASSERT_NE(pipe, nullptr);
    // The hidden laying comes first: the shown rows still find their own parameters.
    AddParam(cable, U("敷设方式"), U("暗敷"));
    AddParam(cable, U("管径"), U("25"));
    Open();
    QTreeWidget* tree = form->zqgCompSummary;
    EXPECT_TRUE(HeaderBold(tree, 0));
    ClickSummary(U("电缆"));
    QTreeWidgetItem* cableRow = tree->currentItem();
    ASSERT_NE(cableRow, nullptr);
    ASSERT_EQ(cableRow->text(0), U("电缆"));
    const QModelIndex current = tree->currentIndex();
    ExpectLook(Look(tree, current), Black, CurCellBack);
    // The click may land in column 0 or 1, so the other one is found as 1 - column: 0 gives 1 and
    // 1 gives 0.
    ExpectLook(Look(tree, current.siblingAtColumn(1 - current.column())), Black, White);
    // Without the count, a tree lacking this row would pass, because the check inside the loop
    // would never run.
    int pipes = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == U("电线管")) {
            ++pipes;
            ExpectLook(Look(tree, *it, 0), Black, White);
        }
    EXPECT_EQ(pipes, 1);

    QTreeWidget* params = form->zqgInputParamCondList;
    ASSERT_EQ(params->topLevelItemCount(), 1);
    EXPECT_EQ(params->topLevelItem(0)->text(1), U("管径"));
    EXPECT_TRUE(HeaderBold(params, 1));
    ExpectLook(Look(params, params->topLevelItem(0), 0), Black, IndexBack);
    ExpectLook(Look(params, params->topLevelItem(0), 1), Black, White);
    TCaInputParamCondList* conds = cable->GetInputParamCondList();
    // Flags one condition by its name and clears the flag on the rest, whatever their positions.
    for (int i = 0; i < conds->Count(); ++i)
        conds->GetCond(i)->SetSelected(conds->GetCond(i)->GetCondName() == U("管径"));
    params->viewport()->update();
    // Shown row 0 stands for condition 1, as condition 0 is hidden. A lookup by row number would
    // find the unselected laying condition and leave the cell white.
    ExpectLook(Look(params, params->topLevelItem(0), 2), White, SelectedBack);

    // The error result stays red over the rules.
    form->pgcComp->setCurrentWidget(form->tsCompSumProperty);
    ClickSummary(SummaryOf(broken)->GetName());
    QTreeWidget* props = form->zqgCompSumProperty;
    ASSERT_GT(props->topLevelItemCount(), 0);
    EXPECT_TRUE(HeaderBold(props, 3));
    int errors = 0;
    for (int r = 0; r < props->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = props->topLevelItem(r);
        SCOPED_TRACE(row->text(1).toStdString());
        const bool isError = row->text(3).contains(U("错误"));
        errors += isError ? 1 : 0;
        ExpectLook(Look(props, row, 0), Black, IndexBack);
        ExpectLook(Look(props, row, 1), Black, White);
        // An error changes the text colour alone; the background still follows the rules and stays
        // white.
        ExpectLook(Look(props, row, 3), isError ? QColor(Qt::red) : Black, White);
    }
    EXPECT_GT(errors, 0);
    SummaryOf(broken)->GetCompSumCondList()->GetCond(0)->SetSelected(true);
    props->viewport()->update();
    ExpectLook(Look(props, props->topLevelItem(0), 1), White, SelectedBack);
    testsupport::SaveWidgetScreenshot(*form, U("selqdde-colour-rules.png"));
}

TEST_F(GridColorRulesTest, WithoutRulesThePlainViewsKeepTheirOwnLook)
{
    (void)SummaryOf(Comp(AddSet(U("电缆")), U("4")));
    // The rules go before the window opens, so it never sees them. TearDown puts the saved list
    // back over the empty pointer.
    ColorRuleList.reset();
    Open();
    ClickSummary(U("电缆"));
    QTreeWidget* tree = form->zqgCompSummary;
    QFont font = tree->font();
    // Dark green and yellow are not among the expected colours of the rules, so an assignment by
    // the lookup would show in the comparison below.
    QColor text(Qt::darkGreen);
    QColor back(Qt::yellow);
    ViewCellColorParams(tree, tree->currentIndex(), font, text, back);
    EXPECT_EQ(text, QColor(Qt::darkGreen));
    EXPECT_EQ(back, QColor(Qt::yellow));
    EXPECT_FALSE(tree->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
    // The style's selection shows again.
    const QImage shot = tree->viewport()->grab().toImage();
    const QRect rect = tree->visualRect(tree->currentIndex().siblingAtColumn(1));
    const QColor painted = shot.pixelColor(rect.right() - 5, rect.center().y());
    const QColor highlight = tree->palette().color(QPalette::Highlight);
    // The three channel differences are added up and may reach 3, which leaves room for rounding
    // in the style's painting: (1, 121, 214) against (0, 120, 215) gives 1 + 1 + 1 = 3 and passes.
    EXPECT_LE(qAbs(painted.red() - highlight.red()) + qAbs(painted.green() - highlight.green()) +
                  qAbs(painted.blue() - highlight.blue()),
              3)
        << painted.name().toStdString();
}

} // namespace
