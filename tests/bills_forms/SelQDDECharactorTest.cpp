// The workbench's characteristics of the current bill line, the summaries that share its bill
// and their parameters, the summary component grid and the business-type boxes, worked with
// clicks on the real window over a real project.
#include "SelQDDEWindowTest.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "TestQDDELibs.h"
#include "TestSupport.h"
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace summarytreetest;

namespace {

// The tests build a project, open the window on it and then follow the chain of selections: a
// summary row sets the bill lines, a bill line sets the characteristics and the summaries that
// share the bill, and a related summary sets the parameters. Each step depends on the one before,
// so the clicks must keep that order. Results are read back as grid rows joined with "|", and
// where a value is written the bill itself is checked too. The colour rules and the system library
// are global, so the tests that replace them put them back.
class SelQDDECharactorTest : public SelQDDEWindowTest {
protected:
    static void AddParam(TCaCompSummary* ASummary, const QString& AName, const QString& AValue, const QString& AUnits)
    {
        TCaInputParamCondList* conds = ASummary->GetInputParamCondList();
        auto cond = std::make_unique<TCaInputParamCond>();
        cond->SetCondName(AName);
        cond->SetValue(AValue);
        cond->SetUnits(AUnits);
        cond->SetOwner(conds);
        // A negative index would mean that the condition was not taken into the list, and the
        // later grid checks would then fail for the wrong reason.
        ASSERT_GE(conds->IOwningList::Add(std::move(cond)), 0);
    }
    // Three summaries sharing one bill with two characteristics; the first also has a quota.
    TCaListing* SharedBill()
    {
        TCaCompSummary* pipe = SummaryOf(Comp(AddSet(U("电线管")), U("3")));
        TCaCompSummary* cable = SummaryOf(Comp(AddSet(U("电缆")), U("4")));
        TCaCompSummary* tray = SummaryOf(Comp(AddSet(U("桥架")), U("5")));
        TCaListing* bill = Bind(pipe, U("030411001001"), {U("配管一")});
        // Binding the same bill object again, instead of making another with the same code, gives
        // one bill with three quantity flags.
        BindAgain(cable, bill);
        BindAgain(tray, bill);
        TCaCharactorItem* material = bill->CharactorList()->AddCharactorItem(U("材质"));
        // The content list holds the values to choose from; the content set next is the chosen
        // one. The second characteristic gets neither, so a test can fill it.
        material->ContentList() << U("钢管") << U("PVC");
        material->SetContent(U("钢管"));
        (void)bill->CharactorList()->AddCharactorItem(U("规格"));
        // Only the cable gets parameters. The pipe, which comes first among the related summaries,
        // shows an empty parameter grid, and choosing the cable must fill it.
        AddParam(cable, U("管径"), U("25"), U("mm"));
        AddParam(cable, U("敷设方式"), U("暗敷"), QString());
        return bill;
    }

};

TEST_F(SelQDDECharactorTest, ATopLevelBillLineShowsItsCharacteristicsAndTheSummariesSharingIt)
{
    TCaListing* bill = SharedBill();
    ASSERT_EQ(bill->GetQtyOrdersCount(), 3);
    Open();
    ASSERT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
    ClickSummary(U("电线管"));
    // The bill line and the creator row of a new bill line.
    ASSERT_EQ(form->zqgCalcQty->topLevelItemCount(), 2);
    // The characteristics page is brought up before the line is clicked, so its grids are on
    // screen when they are read and clicked.
    form->pgcSel->setCurrentWidget(form->tsListingCharater);
    ClickLine(form->zqgCalcQty->topLevelItem(0));

    // Each row reads number, name, content. The second characteristic has no content yet, so its
    // text ends with the separator.
    EXPECT_EQ(Rows(form->zqgListingCharactor, 3), (QStringList{U("1|材质|钢管"), U("2|规格|")}));
    // One row per quantity flag, in the order of the bill's flags.
    EXPECT_EQ(Rows(form->zqgRelatedSummary, 2), (QStringList{U("1|电线管"), U("2|电缆"), U("3|桥架")}));
    // The first related summary's parameters: over-height is hidden outside budget projects.
    EXPECT_TRUE(Rows(form->zqgRelatedSummaryParam, 3).isEmpty()) << Rows(form->zqgRelatedSummaryParam, 3).join(U(";")).toStdString();
    // Choosing the cable's row shows its parameters, never the laying.
    ClickCell(form->zqgRelatedSummary, 1, 2);
    // The cable has two parameters but one row is expected. The unit is joined to the name in
    // brackets, and the value stays a bare 25.
    EXPECT_EQ(Rows(form->zqgRelatedSummaryParam, 3), QStringList{U("1|管径(mm)|25")});
    testsupport::SaveWidgetScreenshot(*form, U("selqdde-charactor.png"));

    // A quota line shows neither characteristics nor related summaries.
    ClickLine(form->zqgCalcQty->topLevelItem(0)->child(0));
    EXPECT_TRUE(Rows(form->zqgListingCharactor, 3).isEmpty());
    EXPECT_TRUE(Rows(form->zqgRelatedSummary, 2).isEmpty());
    EXPECT_TRUE(Rows(form->zqgRelatedSummaryParam, 3).isEmpty());

    // A group row empties them too.
    ClickLine(form->zqgCalcQty->topLevelItem(0));
    // The line is selected again and the grid checked as filled, so the empty grids below are the
    // effect of the group row and not left over from the quota line.
    ASSERT_FALSE(Rows(form->zqgRelatedSummary, 2).isEmpty());
    QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                      form->zqgCompSummary->visualItemRect(form->zqgCompSummary->topLevelItem(0)).center());
    EXPECT_EQ(form->GetCurSummary(), nullptr);
    EXPECT_TRUE(Rows(form->zqgListingCharactor, 3).isEmpty());
    EXPECT_TRUE(Rows(form->zqgRelatedSummary, 2).isEmpty());
}

TEST_F(SelQDDECharactorTest, DoubleClickOnAParameterFillsTheCurrentCharacteristic)
{
    TCaListing* bill = SharedBill();
    Open();
    ClickSummary(U("电线管"));
    form->pgcSel->setCurrentWidget(form->tsListingCharater);
    ClickLine(form->zqgCalcQty->topLevelItem(0));

    // No parameter row under the pipe's summary.
    ClickCell(form->zqgRelatedSummaryParam, 1, 1, true);
    EXPECT_EQ(Asked, QStringList{U("请选择相关构件的参数值！")});
    EXPECT_EQ(bill->CharactorList()->Item(1)->GetContent(), QString());

    // The cable's diameter into "规格".
    Asked.clear();
    ClickCell(form->zqgRelatedSummary, 1, 2);
    // Row 2 is the characteristic without content. Choosing it decides where the double click
    // writes; the related summary chosen just before decides which parameters are offered.
    ClickCell(form->zqgListingCharactor, 1, 2);
    ClickCell(form->zqgRelatedSummaryParam, 1, 1, true);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
    // The value goes in without its unit: "25", not "25mm". The other characteristic must keep its
    // content.
    EXPECT_EQ(bill->CharactorList()->Item(1)->GetContent(), U("25"));
    EXPECT_EQ(bill->CharactorList()->Item(0)->GetContent(), U("钢管"));
    EXPECT_EQ(Rows(form->zqgListingCharactor, 3), (QStringList{U("1|材质|钢管"), U("2|规格|25")}));

    // A bill without characteristics: there is no characteristic to fill.
    bill->CharactorList()->Clear();
    // Clearing the model does not go through the window, so the grid is bound again by hand. The
    // cable's parameter row is still there, so the message is about the missing characteristic and
    // not about a missing parameter.
    form->BindListingCharactors();
    ClickCell(form->zqgRelatedSummaryParam, 1, 1, true);
    EXPECT_EQ(Asked, QStringList{U("请选择项目特征！")});
}

TEST_F(SelQDDECharactorTest, TheComponentGridListsTheSummaryComponentsWithErrorTotalsInRed)
{
    TCaComponentSet* pipe = AddSet(U("电线管"));
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(pipe, U("3"), page);
    Comp(pipe, U("2"), page);
    // The expression "1/" lacks its right operand, so this component's total can't be calculated.
    // The two before it are valid and give the rows that must not be red.
    TCaComponent* broken = Comp(pipe, U("1/"), page);
    TCaCompSummary* summary = SummaryOf(broken);
    ASSERT_EQ(summary->CompCount(), 3);
    Open();
    ClickSummary(U("电线管"));
    form->pgcComp->setCurrentWidget(form->tsCompSumProperty);
    TZephraGrid* grid = form->zqgCompSumSearch;
    // Row 0 holds the titles, so three components make four rows and the loop starts at 1.
    ASSERT_EQ(grid->RowCount(), 4);
    int errorRow = -1;
    for (int r = 1; r < grid->RowCount(); ++r) {
        EXPECT_EQ(grid->GetCellText(0, r), QString::number(r));
        EXPECT_EQ(grid->GetCellText(4, r), page->GetName()) << r;
        QFont font;
        QColor color(Qt::black), background(Qt::white);
        // The grid changes the colours passed in, which start as black on white; a red text colour
        // can therefore only come from the grid.
        grid->GetCellParams(5, r, font, color, background);
        const bool isError = grid->GetCellText(5, r).contains(U("错误"));
        if (isError)
            errorRow = r;
        // Checked in both directions: an error total must be red, and a valid total must not be.
        EXPECT_EQ(color == QColor(Qt::red), isError) << r << " " << grid->GetCellText(5, r).toStdString();
    }
    // Without this check the loop would also pass if no row showed an error at all.
    EXPECT_GT(errorRow, 0) << "the broken component's total shows no error";
    // The hidden columns stay hidden.
    EXPECT_EQ(grid->VisibleColumns().size(), 6u);
    testsupport::SaveWidgetScreenshot(*form, U("selqdde-components.png"));

    // A group row leaves the grid empty.
    QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                      form->zqgCompSummary->visualItemRect(form->zqgCompSummary->topLevelItem(0)).center());
    EXPECT_TRUE(Rows(grid, 2).isEmpty());
}

TEST_F(SelQDDECharactorTest, TheBusinessTypeBoxesFollowTheProjectsCopy)
{
    auto* types = dynamic_cast<TCaCompBusiType*>(FPrj->GetCompTypeList());
    ASSERT_NE(types, nullptr);
    // The first entry names the tuple type so that the list's type can be deduced; the other
    // braces convert to it. A speciality and a category are added before the subclass that hangs
    // under them.
    for (const auto& [spec, category, subClass] :
         {std::tuple{"电气", "配管", "电线管"}, {"电气", "配管", "钢管"}, {"电气", "灯具", "吸顶灯"}, {"给排水", "管道", "PPR管"},
          {"给排水", "配管", "套管"}}) {
        types->AddCompSpec(U(spec));
        types->AddCompCategory(U(spec), U(category));
        types->AddCompSubClass(U(spec), U(category), U(subClass));
    }
    QStringList specs;
    types->GetCompSpecList(specs);
    Open();
    EXPECT_TRUE(form->cbbSpec->isHidden());
    QStringList shown;
    for (int i = 0; i < form->cbbSpec->count(); ++i)
        shown << form->cbbSpec->itemText(i);
    EXPECT_EQ(shown, specs);
    ASSERT_FALSE(specs.isEmpty());
    // The copy is the window's own: the project's tree may change under it.
    EXPECT_NE(form->GetCompBusiType(), types);
    for (const QString& spec : specs) {
        SCOPED_TRACE(spec.toStdString());
        // Choosing a speciality refills the category box, and the category chosen there refills
        // the subclass box, so one change is enough to check all three.
        form->cbbSpec->setCurrentIndex(int(specs.indexOf(spec)));
        QStringList categories;
        types->GetCompCategoryList(spec, categories);
        ASSERT_EQ(form->cbbCategory->count(), categories.size());
        // The expected choice skips a leading "其它" when something follows it: "其它, 配管" gives index
        // 1, "其它" alone gives 0, and an empty list gives -1.
        const int chosen = categories.size() >= 2 && categories.first() == U("其它") ? 1 : (categories.isEmpty() ? -1 : 0);
        EXPECT_EQ(form->cbbCategory->currentIndex(), chosen);
        QStringList subClasses;
        if (chosen >= 0)
            types->GetCompSubClassList(categories[chosen], subClasses);
        EXPECT_EQ(form->cbbSubClass->count(), subClasses.size());
    }
    // A category's subclasses come from every speciality that has it.
    form->cbbSpec->setCurrentIndex(int(specs.indexOf(U("给排水"))));
    // Of the entries added above, this speciality has only "套管" under "配管"; "电线管" was added under
    // "电气" and must be offered as well.
    form->cbbCategory->setCurrentIndex(form->cbbCategory->findText(U("配管")));
    QStringList subClasses;
    for (int i = 0; i < form->cbbSubClass->count(); ++i)
        subClasses << form->cbbSubClass->itemText(i);
    EXPECT_TRUE(subClasses.contains(U("电线管")) && subClasses.contains(U("套管"))) << subClasses.join(U(",")).toStdString();
}

} // namespace

namespace {

TEST_F(SelQDDECharactorTest, TheNewGridsTakeTheDisplayColourRules)
{
    SharedBill();
    // A separate summary with a single broken component, used at the end to set the error colour
    // against the colour rules.
    TCaComponent* broken = Comp(AddSet(U("线槽")), U("1/"));
    // The global rules are moved aside and put back in the last line. The new ones are loaded
    // before the window opens.
    std::unique_ptr<TCaColorList> old = std::move(ColorRuleList);
    ColorRuleList = std::make_unique<TCaColorList>();
    ASSERT_TRUE(ColorRuleList->LoadPreRuleFromFile(testsupport::DataDir() + U("/系统数据/ColorDefine.xml")));
    Open();
    // Returns bold, text colour and background as the grid would paint the cell, starting from the
    // grid's own font and black on white.
    auto cell = [](TZephraGrid* AGrid, int ACol, int ARow) {
        QFont font = AGrid->font();
        QColor color(Qt::black);
        QColor background(Qt::white);
        AGrid->GetCellParams(ACol, ARow, font, color, background);
        return std::make_tuple(font.bold(), color, background);
    };
    ClickSummary(U("电线管"));
    ClickLine(form->zqgCalcQty->topLevelItem(0));
    // The cable's row is chosen because the pipe has no parameters, and the parameter grid needs a
    // first data row for the check of its number column.
    ClickCell(form->zqgRelatedSummary, 1, 2);
    for (TZephraGrid* grid : {form->zqgListingCharactor, form->zqgRelatedSummary, form->zqgRelatedSummaryParam,
                              form->zqgCompSumSearch}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // The "caption" rule makes titles bold, the "Index" rule greys the row numbers.
        EXPECT_TRUE(std::get<0>(cell(grid, 0, 0)));
        // The component grid's number column is checked further down, once the broken component's
        // summary is chosen.
        if (grid != form->zqgCompSumSearch) {
            EXPECT_EQ(std::get<2>(cell(grid, 0, 1)), QColor(240, 240, 240));
        }
    }
    // The error total stays red over the rules.
    ClickSummary(SummaryOf(broken)->GetName());
    ASSERT_EQ(form->zqgCompSumSearch->RowCount(), 2);
    EXPECT_EQ(std::get<2>(cell(form->zqgCompSumSearch, 0, 1)), QColor(240, 240, 240));
    // Both hold in the same row: the number cell takes its grey from the rules while the total
    // keeps its red text.
    EXPECT_EQ(std::get<1>(cell(form->zqgCompSumSearch, 5, 1)), QColor(Qt::red));
    ColorRuleList = std::move(old);
}

} // namespace

namespace {

TEST_F(SelQDDECharactorTest, AtCreationTheBoxesListTheSystemLibrarysBusinessTypes)
{
    TCaComponentStore sys;
    sys.GetCompTypeList()->AddCompSpec(U("消防"));
    sys.GetCompTypeList()->AddCompCategory(U("消防"), U("喷头"));
    // Set before the window is constructed, because the boxes are filled in the constructor; this
    // test never loads a project into the window.
    SetCurSysCompStore(&sys);
    {
        TfrmSelQDDE made;
        EXPECT_EQ(made.cbbSpec->findText(U("消防")), 0);
        made.cbbSpec->setCurrentIndex(0);
        EXPECT_EQ(made.cbbCategory->currentText(), U("喷头"));
        // The system library's tree is copied, not shared.
        sys.GetCompTypeList()->RemoveCompSpec(U("消防"));
        QStringList specs;
        made.GetCompBusiType()->GetCompSpecList(specs);
        EXPECT_TRUE(specs.contains(U("消防")));
    }
    // The window above has already left its scope, and the global pointer must not outlive the
    // local store.
    SetCurSysCompStore(nullptr);
    // Without a system library the boxes start empty.
    TfrmSelQDDE bare;
    EXPECT_EQ(bare.cbbSpec->count(), 0);
}

} // namespace
