// The library set's parameter frame: the input parameters of all its components in order,
// values typed into the grid kept in the frame's copies with only the system-number
// conversion, and the cells' buttons and pick lists.
#include "SetPickerSupport.h"
#include "../view/GridTypingSupport.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmSysCompSetProperties.h"

using namespace setpickers;

namespace {

// Zero-based column positions in the parameter grid. The first test ties them to the titles 序号,
// 参数名称 and 参数值.
constexpr int ColIndex = 0;
constexpr int ColCode = 1;
constexpr int ColExpr = 2;

// Gives each test a project with two loops and one custom set whose two components share the
// parameter 回路.
class SysCompSetPropertiesTest : public SetPickerTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be tested here before FPrj is used.
        SetPickerTest::SetUp();
        if (HasFatalFailure())
            return;
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->GetLoopList(U("电气")));
        ASSERT_NE(loops, nullptr);
        // The ID path is kept because the frame stores it in place of the loop's code, such as
        // 电气/WL1, when that code is entered.
        FWL1 = loops->GetLoop(loops->AddLoop(U("WL1")))->GetIDPath();
        FWL2 = loops->GetLoop(loops->AddLoop(U("WL2")))->GetIDPath();
        // 回路 is given to both components on purpose: the frame must list it once, at the place
        // where it first occurs.
        FSet = AddCustomSet("双管灯", "电气", "灯具", "荧光灯", {{"点", "安装高度", "回路"}, {"点", "回路", "管道壁厚H", "灯管数"}});
    }
    // Reads the texts from row 1 down, since row 0 holds the titles; six parameters give six
    // texts.
    static QStringList Column(const TZephraGrid* AGrid, int ACol)
    {
        QStringList texts;
        for (int r = 1; r < AGrid->RowCount(); ++r)
            texts << AGrid->GetCellText(ACol, r);
        return texts;
    }
    // The grid row of the parameter of that code; -1 when none.
    static int RowOf(const TZephraGrid* AGrid, const QString& ACode)
    {
        for (int r = 1; r < AGrid->RowCount(); ++r)
            if (AGrid->GetCellText(ColCode, r) == ACode)
                return r;
        return -1;
    }
    // Returns void because ASSERT_TRUE can only be used in a function without a return value.
    void Show(TfrmSysCompSetProperties& AFrame)
    {
        AFrame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AFrame));
    }

    QString FWL1;
    QString FWL2;
    // SetUp builds it again for every test, so a test may change its parameters without affecting
    // the others.
    TCaSysComponentSet* FSet = nullptr;
};

} // namespace

TEST_F(SysCompSetPropertiesTest, TheInputParametersOfAllComponentsStandInComponentOrder)
{
    TfrmSysCompSetProperties frame;
    // A new frame starts read-only, which is why the tests that edit call SetReadOnly(false)
    // first.
    EXPECT_TRUE(frame.GetReadOnly());
    ASSERT_TRUE(frame.InitData(FSet));
    // InitData alone fills both loop lists, before any RefreshData. They run in parallel: the code
    // at one index belongs to the ID path at the same index.
    EXPECT_EQ(frame.LoopCodeList(), U({"电气/WL1", "电气/WL2"}));
    EXPECT_EQ(frame.LoopIDPathList(), QStringList({FWL1, FWL2}));
    frame.RefreshData();
    Show(frame);
    testsupport::SaveWidgetScreenshot(frame, U("sys_comp_set_properties.png"));
    TZephraGrid* grid = frame.zqgParamExpr;
    const QStringList titles = U({"序号", "参数名称", "参数值"});
    for (int c = ColIndex; c <= ColExpr; ++c)
        EXPECT_EQ(grid->Columns()->GetColumn(c)->Title()->Caption(), titles.at(c));
    // The components contribute 安装高度, 回路 and then 回路, 管道壁厚H, 灯管数; the second 回路 adds no row, so
    // four rows follow the two leading ones.
    EXPECT_EQ(Column(grid, ColCode), U({"构件名称", "数字化类型", "安装高度", "回路", "管道壁厚H", "灯管数"}));
    EXPECT_EQ(Column(grid, ColIndex), U({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(grid->GetCellText(ColExpr, 1), U("双管灯"));
    EXPECT_EQ(frame.GetCompName(), U("双管灯"));
    EXPECT_FALSE(grid->CanDrawExpandCell(ColCode, 1)) << "the set's own row opens nothing";
    // Read-only after creation: nothing can be edited.
    for (int r = 1; r < grid->RowCount(); ++r)
        EXPECT_FALSE(grid->GetCellCanEdit(ColExpr, r)) << r;

    // Another set rebinds; none empties the grid.
    frame.InitData(LibrarySet("照明配电箱"));
    // The grid is checked only after this call, because RefreshData is what builds the rows for
    // the newly bound set.
    frame.RefreshData();
    EXPECT_EQ(grid->GetCellText(ColExpr, 1), U("照明配电箱"));
    frame.Clear();
    EXPECT_EQ(frame.TemplateParamList(), nullptr);
    EXPECT_EQ(frame.DataView()->Count(), 0);
    // Joining the texts makes the check hold both for a grid without data rows and for one whose
    // remaining rows are blank.
    EXPECT_EQ(Column(grid, ColCode).join(QString()), QString());
}

TEST_F(SysCompSetPropertiesTest, TypedValuesAreStoredInTheCopiesWithOnlyTheSystemNumberConverted)
{
    TfrmSysCompSetProperties frame;
    frame.SetReadOnly(false);
    frame.InitData(FSet);
    frame.RefreshData();
    frame.resize(420, 300);
    Show(frame);
    TZephraGrid* grid = frame.zqgParamExpr;
    // Typing below depends on this cell being editable; the name column stays locked even when the
    // frame is not read-only.
    ASSERT_TRUE(grid->GetCellCanEdit(ColExpr, RowOf(grid, U("管道壁厚H"))));
    EXPECT_FALSE(grid->GetCellCanEdit(ColCode, RowOf(grid, U("管道壁厚H"))));

    viewtest::TypeAndEnter(grid, ColExpr, RowOf(grid, U("管道壁厚H")), U("0"));
    EXPECT_EQ(frame.TemplateParamList()->FindParamByCode(U("管道壁厚H"))->GetParamExpr(), U("0")) << "accepted here";
    // Text that is no number is stored unchanged as well, so the frame does not check the value's
    // form.
    viewtest::TypeAndEnter(grid, ColExpr, RowOf(grid, U("安装高度")), U("abc"));
    EXPECT_EQ(frame.TemplateParamList()->FindParamByCode(U("安装高度"))->GetParamExpr(), U("abc"));
    // The only typed value here that changes on its way into the copy: the listed code 电气/WL2
    // becomes the ID path at its index.
    viewtest::TypeAndEnter(grid, ColExpr, RowOf(grid, U("回路")), U("电气/WL2"));
    EXPECT_EQ(frame.TemplateParamList()->FindParamByCode(U("回路"))->GetParamExpr(), FWL2) << "the code's ID path";
    // A text that is no listed code has no path: it is kept as typed.
    viewtest::TypeAndEnter(grid, ColExpr, RowOf(grid, U("回路")), U("WL9"));
    EXPECT_EQ(frame.TemplateParamList()->FindParamByCode(U("回路"))->GetParamExpr(), U("WL9"));
    // The library set itself is untouched.
    EXPECT_EQ(FSet->GetSysComp(1)->GetParamList()->GetItemByCode(U("管道壁厚H"))->GetParamExpr(), U("1"));

    // UpdateFrm leaves the grid as it is; RefreshData builds it again from the set.
    const QStringList typed = Column(grid, ColExpr);
    frame.UpdateFrm();
    EXPECT_EQ(Column(grid, ColExpr), typed);
    // The copy is checked besides the cell texts, because an unchanged grid alone would not show
    // that the stored value survived.
    EXPECT_EQ(frame.TemplateParamList()->FindParamByCode(U("管道壁厚H"))->GetParamExpr(), U("0"));
    frame.RefreshData();
    // The set still holds 1, so rebuilding from it discards the typed 0.
    EXPECT_EQ(frame.TemplateParamList()->FindParamByCode(U("管道壁厚H"))->GetParamExpr(), U("1"));
}

TEST_F(SysCompSetPropertiesTest, ButtonsAndPickListsFollowTheParametersEditType)
{
    // The edit types are set on the set's own parameters before the frame is bound, so that the
    // copies it builds carry them.
    FSet->GetSysComp(1)->GetParamList()->GetItemByCode(U("灯管数"))->SetParamEditType(etPopuWindow);
    FSet->GetSysComp(0)->GetParamList()->GetItemByCode(U("安装高度"))->SetParamEditType(etCanEditItem);
    TfrmSysCompSetProperties frame;
    frame.SetReadOnly(false);
    frame.InitData(FSet);
    frame.RefreshData();
    TZephraGrid* grid = frame.zqgParamExpr;
    // 回路 drops down without an edit type being set here, 安装高度 does so through etCanEditItem, and
    // etPopuWindow gives 灯管数 the ellipsis. The remaining rows have no button.
    const struct {
        const char* Code;
        TZephraButtonStyle Style;
    } cases[] = {
        {"构件名称", tgbsNone}, {"数字化类型", tgbsNone}, {"回路", tgbsDropDown},
        {"安装高度", tgbsDropDown}, {"灯管数", tgbsEllipsis}, {"管道壁厚H", tgbsNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        const int row = RowOf(grid, U(c.Code));
        // Stops on -1 for a code that is not listed, and on the title row, before the row is used.
        ASSERT_GT(row, 0);
        EXPECT_EQ(grid->GetCellButtonStyle(ColExpr, row), c.Style);
    }
    QStringList picks;
    quint32 rows = 5;
    // The handler is called directly, so no drop-down has to open. It fills picks and may change
    // rows, which starts at 5 to show whether it was touched.
    grid->OnPickListGetOption(grid, ColExpr, RowOf(grid, U("回路")), U("ParamExpr"), picks, rows);
    // The list offers readable codes, not ID paths; the conversion happens when a value is
    // entered.
    EXPECT_EQ(picks, U({"电气/WL1", "电气/WL2"}));
    EXPECT_EQ(rows, 5u) << "the drop-down keeps the grid's row count";
}

TEST_F(SysCompSetPropertiesTest, TheLastColumnFillsTheFrame)
{
    TfrmSysCompSetProperties frame;
    TZephraGridColumns* columns = frame.zqgParamExpr->Columns();
    // The last column gets what the fixed 30 and 112 and a further 25 leave, but at least 120. A
    // width of 600 gives 433; a width of 200 would leave 33, so 120 applies.
    for (const auto& [width, last] : {std::pair{600, 600 - 30 - 112 - 25}, std::pair{200, 120}}) {
        frame.resize(width, 300);
        // Called by hand because the frame is never shown here, and Qt holds back the resize event
        // of a hidden widget until it is shown.
        frame.FrameResize();
        EXPECT_EQ(columns->GetColumn(0)->Width(), 30);
        EXPECT_EQ(columns->GetColumn(1)->Width(), 112);
        EXPECT_EQ(columns->GetColumn(2)->Width(), last) << width;
    }
}
