// The plain rows' calculation texts come from the conditions, which keep them with their
// results until the summaries are recalculated.
#include "Forms/reports/unCaSummaryPlainView.h"
#include "ReportTestSupport.h"
#include "BusiModel/quantities/unCaCompSumCond.h"

using namespace reporttest;
using namespace summarytreetest;

namespace {

class SummaryPlainExprTest : public ReportProjectTest {
protected:
    // TotalQty and CalcExpr of the first row.
    std::pair<QString, QString> FirstRow()
    {
        TCaSummaryPlainView view;
        EXPECT_EQ(view.SetDataObject(Summaries()), 0);
        (void)view.DataViewBind();
        auto* row = dynamic_cast<TCaSummaryPlainViewItem*>(view.GetItem(0));
        EXPECT_TRUE(row);
        return row ? std::pair{row->GetTotalQty(), row->GetCalcExpr()} : std::pair<QString, QString>{};
    }
};

} // namespace

TEST_F(SummaryPlainExprTest, TheExpressionFollowsTheRecalculatedSummary)
{
    TCaComponent* comp = CompWith(AddSet(U("灯具")), {{"长度", "12"}}, AddFloor(U("1")));
    TCaCompSummary* summary = SummaryOf(comp);
    ASSERT_TRUE(summary);
    const QString before = summary->GetSumQtyExprByCodeErr(U("长度"));
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(FirstRow(), (std::pair{U("长度:12"), before}));
    // Read again: the kept text.
    EXPECT_EQ(FirstRow(), (std::pair{U("长度:12"), before}));

    comp->GetParamList()->SetParamExpr(U("长度"), U("3+4"));
    (void)comp->Calc();
    Summaries()->UpdateData(comp, true);
    Summaries()->SetCalcQtyFlag();
    summary = SummaryOf(comp);
    ASSERT_TRUE(summary);
    const QString after = summary->GetSumQtyExprByCodeErr(U("长度"));
    EXPECT_NE(after, before);
    EXPECT_EQ(FirstRow(), (std::pair{U("长度:7"), after}));
}
