// Remark texts: the parts of a quantity by direction, the count texts of point components and
// the check that the parts add up to the components' total.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/quantities/unCaCompRemarkExpr.h"
#include "CondTestSupport.h"

using namespace condtest;

namespace {

class CompRemarkExprTest : public CondTest {
protected:
    void TearDown() override { SetCurSysCompStore(nullptr); }

    // A component whose sum code has the expression, in the units and direction.
    TCaComponent* Comp(const QString& AExpr, const QString& AUnits = U("m"), TCaCompDirection ADirect = cdHorizontal,
                       const QString& ACode = ParamCodeQuantity)
    {
        TCaComponent* comp = NewComp(U("构件"));
        comp->SetCompDirect(ADirect);
        AddResult(comp, ACode, AExpr, AUnits);
        return comp;
    }

    TCaComponent* PointComp(const QString& AValue)
    {
        TCaComponent* comp = Comp(AValue, U("个"));
        AddParam(comp, ParamCodeDigitizerType, TCaCompParam::ChsDigitizerTypeList()[tdtPoint]);
        return comp;
    }

    // Calculates the component (parameters, totals) and adds it.
    static void Add(TCaCompRemarkExpr& ARemark, TObject* AComp, const QString& ACode = ParamCodeQuantity)
    {
        if (auto* comp = dynamic_cast<TCaComponent*>(AComp))
            (void)comp->Calc();
        ARemark.AddComponent(AComp, ACode);
    }

    // Makes the system library in use the 2008 edition's.
    void Use2008Library()
    {
        F2008 = std::make_unique<TCaComponentStore>();
        F2008->SetStorageFileName(CaConsts::CompStore08File);
        SetCurSysCompStore(F2008.get());
    }

    std::unique_ptr<TCaComponentStore> F2008;
};

} // namespace

TEST_F(CompRemarkExprTest, PartsShowExpressionsOrOnlyTheirRoundedQuantities)
{
    TCaComponent* run = Comp(U("12.5+3"));
    TCaComponent* riser = Comp(U("3.2"), U("m"), cdVertical);
    TCaCompRemarkExpr remark;
    EXPECT_EQ(remark.GetShowStyle(), ssSimple);
    remark.SetShowStyle(ssTotal);
    Add(remark, run);
    Add(remark, riser);
    EXPECT_EQ(remark.GetRemarkExpr(), U("(12.5+3)[水平:15.5]＋(3.2)[垂直:3.2]"));
    EXPECT_TRUE(remark.CheckError());

    remark.Clear();
    EXPECT_EQ(remark.GetShowStyle(), ssTotal) << "clearing keeps the style";
    EXPECT_EQ(remark.GetRemarkExpr(), QString());
    remark.SetShowStyle(ssSimple);
    Add(remark, run);
    EXPECT_EQ(remark.GetRemarkExpr(), U("[水平:15.5]"));
    Add(remark, riser);
    EXPECT_EQ(remark.GetRemarkExpr(), U("[水平:15.5]＋[垂直:3.2]"));

    TCaComponent* slant = Comp(U("1.005"), U("m"), cdSlant);
    remark.Clear();
    remark.SetShowStyle(ssTotal);
    Add(remark, slant);
    EXPECT_EQ(remark.GetRemarkExpr(), U("(1.005)[倾斜:1.01]"));
    FPrj.FPrecisions.insert(U("ParamValue"), -1);
    remark.Clear();
    Add(remark, slant);
    EXPECT_EQ(remark.GetRemarkExpr(), U("(1.005)[倾斜:1]")) << "the project's rounding place";

    TTestItem notAComponent;
    remark.Clear();
    Add(remark, &notAComponent);
    Add(remark, nullptr);
    Add(remark, run, U("面积"));
    EXPECT_EQ(remark.GetRemarkExpr(), QString());
    EXPECT_TRUE(remark.CheckError());
}

TEST_F(CompRemarkExprTest, PointComponentsAreCountedByValueFloorsAndCount)
{
    TCaCompRemarkExpr remark;
    for (int i = 0; i < 4; ++i)
        Add(remark, PointComp(U("1")));
    EXPECT_TRUE(remark.GetIsPointShape());
    EXPECT_EQ(remark.GetRemarkExpr(), U("1×4"));
    EXPECT_TRUE(remark.CheckError());
    Add(remark, PointComp(U("2")));
    EXPECT_EQ(remark.GetRemarkExpr(), U("2×1＋1×4"));

    // A count unit makes a point of a line component too.
    remark.Clear();
    Add(remark, Comp(U("3"), U("套")));
    EXPECT_EQ(remark.GetRemarkExpr(), U("3×1"));

    TCalcExprContainer points;
    points.Add(U("1"), U("1"), 1);
    points.Add(U("1"), U("1"), 1);
    for (int i = 0; i < 3; ++i)
        points.Add(U("2"), U("3"), 1);
    EXPECT_EQ(points.Count(), 2);
    EXPECT_EQ(points.GetExpr(), U("2×3×3＋1×2"));
    points.Clear();
    points.Add(U("DN20*2"), U("4"), 2);
    points.Add(U("dn20*2"), U("4"), 1);
    points.Add(U("a=b"), U("1"), 5);
    EXPECT_EQ(points.GetExpr(), U("a=b×5＋DN20*2×3×4")) << "a value may hold \"*\" and \"=\"";
}

TEST_F(CompRemarkExprTest, ResultsInErrorShowErrorAndTheCheckTellsMissingQuantities)
{
    TCaCompRemarkExpr remark;
    remark.SetShowStyle(ssTotal);
    TCaComponent* broken = Comp(U("1/0+"));
    Add(remark, broken);
    Add(remark, Comp(U("2")));
    EXPECT_EQ(remark.GetRemarkExpr(), U("(错误＋2)[水平:2]"));
    EXPECT_TRUE(remark.CheckError()) << "the asked code itself is in error: nothing is missing";

    Use2008Library();
    TCaComponent* quota = Comp(U("5"), U("m"), cdHorizontal, U("定额工程量"));
    AddResult(quota, ParamCodeQuantity, U("1/0+"), U("m"));
    remark.Clear();
    Add(remark, quota, U("定额工程量"));
    EXPECT_EQ(remark.GetRemarkExpr(), U("(错误)[水平:0]"));
    EXPECT_FALSE(remark.CheckError()) << "the part's code is in error while the total is a number";

    TCaComponent* quotaBroken = Comp(U("1/0+"), U("m"), cdHorizontal, U("定额工程量"));
    remark.Clear();
    Add(remark, quotaBroken, U("定额工程量"));
    EXPECT_EQ(remark.GetRemarkExpr(), QString()) << "quota quantities adding up to 0 add no part";
    EXPECT_TRUE(remark.CheckError());
}

// The simple style tells from the expression alone whether a part has a text; it must count the
// same quantities, and show "错误" in the same places, as a style that builds the texts.
TEST_F(CompRemarkExprTest, SimpleStyleCountsThePartsATextStyleCounts)
{
    const char* const exprs[] = {"2", "-3", "1.5*2", "(1+1)/4", "[宽]", "[宽]*2", "[空]", "[空][空]", "1/0+", "0"};
    for (const char* expr : exprs) {
        TCaComponent* comp = Comp(U(expr));
        AddParam(comp, U("宽"), U("4"));
        AddParam(comp, U("空"), QString());
        TCaCompRemarkExpr simple;
        TCaCompRemarkExpr total;
        total.SetShowStyle(ssTotal);
        Add(simple, comp);
        Add(total, comp);
        QString expected = total.GetRemarkExpr();
        // Without its text, a part keeps only its quantity, unless the text is "错误".
        if (expected.startsWith(QLatin1Char('(')) && !expected.startsWith(U("(错误)")))
            expected = expected.mid(expected.indexOf(U(")[")) + 1);
        EXPECT_EQ(simple.GetRemarkExpr(), expected) << expr;
        EXPECT_EQ(simple.CheckError(), total.CheckError()) << expr;
    }
}
