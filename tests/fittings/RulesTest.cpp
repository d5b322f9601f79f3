// Sprinkler heads, devices that cut runs, continuous runs through mechanical tees, joints.
#include "FittingsTestSupport.h"
#include "RuleFileSupport.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>

namespace {

// Each test draws pipes, runs DisposeBluePrint on the page and compares the records that FGen then
// holds. The helpers add what the shared fixture is not asked for directly: a spacing rule, a
// sprinkler head and a filter for joints.
class FittingRulesTest : public FittingsTest {
protected:
    // The joint spacing of the fire speciality's rules, in metres.
    void SetSpacing(const QString& AMetres)
    {
        const QString path = FDir.filePath(QStringLiteral("rules.rul"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SpacingRuleFileBytes(QStringLiteral("消防"), QStringLiteral("自动生成接头管件"), AMetres));
        // LoadFromFile opens the file by its path, so the bytes have to be out of this QFile's
        // buffer first.
        file.close();
        ASSERT_EQ(FPrj->GetSpecResvLenRuleList()->LoadFromFile(path), 0);
        // The rule was written under this speciality, so the project has to be switched to the
        // same name for the spacing to count.
        FPrj->SetCurPrjSepc(QStringLiteral("消防"));
    }
    TCaComponent* Head(double ASubDiameter, TGPointF AAt)
    {
        TCaComponentSet* set = AddSet(U("喷头"), U("消防"), U("喷头"), U("水喷头"), {});
        TCaComponent* head = NewComp(set);
        // The diameter goes into the subcomponent, not the head itself. It becomes the second
        // number of a fitting such as 25*15.
        AddSubComp(head, {{"公称管径D_0", QString::number(ASubDiameter)}});
        Point(head, AAt);
        return head;
    }
    QList<TGPointF> JointPoints() const
    {
        // Points keep the order of the generator's list, and callers compare them by index or as a
        // whole list without sorting.
        QList<TGPointF> points;
        for (const auto& r : FGen.PipeAccessoryList())
            if (r->GetCrossType() == U("接头"))
                points << TGPointF{r->GetX(), r->GetY()};
        return points;
    }
};

TEST_F(FittingRulesTest, JointsCutAStraightStretchIntoEqualPieces)
{
    struct TCase {
        const char* Name;
        QString Spacing;   // empty: the default 6000
        double Length;
        QList<double> Xs;
    };
    // The expected points follow from rounding length / spacing up to a number of pieces, with one
    // joint fewer than pieces. 12500 / 6000 gives 3 pieces and joints at a third and two thirds;
    // 12000 / 6000 gives exactly 2 pieces and one joint; 5999 stays in one piece. A spacing of 0
    // switches joints off instead of being divided by.
    const TCase cases[] = {
        {"12000 gets one joint at its middle", {}, 12000, {6000}},
        {"12500 gets two", {}, 12500, {12500.0 / 3, 12500.0 * 2 / 3}},
        {"below the spacing none", {}, 5999, {}},
        {"a spacing of 3 metres is 3000", QStringLiteral("3"), 12000, {3000, 6000, 9000}},
        {"a spacing of 0 places none", QStringLiteral("0"), 12000, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case needs an empty project, so the fixture is rebuilt by hand. The framework also
        // calls SetUp before the body and TearDown after it, so both have to bear being called
        // twice in a row.
        SetUp();
        // An empty spacing loads no rule at all, which is a different case from a rule that says
        // "0".
        if (!c.Spacing.isEmpty())
            SetSpacing(c.Spacing);
        TCaComponent* pipe = Pipe(PipeSet(), 100);
        Line(pipe, {{0, 0}, {c.Length, 0}});
        FGen.DisposeBluePrint(FPage);
        const QList<TGPointF> joints = JointPoints();
        // Fatal on a mismatch, because the loop below indexes Xs by the number of joints found.
        ASSERT_EQ(joints.size(), c.Xs.size());
        for (int i = 0; i < joints.size(); ++i) {
            EXPECT_NEAR(joints[i].x, c.Xs[i], 1e-6);
            EXPECT_EQ(joints[i].y, 0);
        }
        if (!c.Xs.isEmpty()) {
            EXPECT_EQ(Records().first(), U("接头 100"));
        }
        TearDown();
    }
}

TEST_F(FittingRulesTest, APipeEndingAtAHeadGetsAnElbowAndAPipePassingItATee)
{
    struct TCase {
        const char* Name;
        double HeadDiameter;
        double PipeEnd;
        QString Expected;
    };
    // The head stays at 500, so PipeEnd alone decides the case: 1000 runs past it and 500 stops at
    // it. Equal diameters are written once (25), different ones as pipe*head (25*15).
    const TCase cases[] = {
        {"passing, same diameter", 25, 1000, U("正三通 25")},
        {"passing, head narrower", 15, 1000, U("异三通 25*15")},
        {"ending", 15, 500, U("弯头 25*15")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        TCaComponent* pipe = Pipe(PipeSet(U("钢管"), U("消防")), 25);
        Line(pipe, {{0, 0}, {c.PipeEnd, 0}});
        Head(c.HeadDiameter, {500, 0});
        FGen.DisposeBluePrint(FPage);
        EXPECT_EQ(Records(), QStringList{c.Expected});
        EXPECT_EQ(FGen.PipeAccessoryList().front()->GetX(), 500);
        // The fitting belongs to the pipe, not to the head that caused it.
        EXPECT_EQ(FGen.PipeAccessoryList().front()->GetOwnerComp(), pipe);
        TearDown();
    }
}

TEST_F(FittingRulesTest, AHeadWithoutADiameterOrWithoutAPipeGetsNothing)
{
    TCaComponent* pipe = Pipe(PipeSet(U("钢管"), U("消防")), 25);
    Line(pipe, {{0, 0}, {1000, 0}});
    // This head lies on the pipe but has no diameter. The next one has a diameter of 15 but lies
    // 400 away from the pipe, so the two reasons for making nothing are checked on one page.
    TCaComponent* bare = NewComp(AddSet(U("喷头"), U("消防"), U("喷头"), U("水喷头"), {}));
    Point(bare, {500, 0});
    Head(15, {500, 400});
    FGen.DisposeBluePrint(FPage);
    EXPECT_EQ(Records(), QStringList());
}

TEST_F(FittingRulesTest, TwoMechanicalTeesMakeOneRunAndAValveBetweenThemSplitsIt)
{
    for (const bool valve : {false, true}) {
        SCOPED_TRACE(valve ? "with a valve" : "without");
        SetUp();
        TCaComponentSet* set = PipeSet(U("钢管"), U("消防"));
        TCaComponent* run = Pipe(set, 150);
        Line(run, {{0, 0}, {20000, 0}});
        Line(Pipe(set, 65), {{5000, 0}, {5000, 100}});
        Line(Pipe(set, 65), {{15000, 0}, {15000, 100}});
        if (valve)
            Point(NewComp(AddSet(U("闸阀"), U("消防"), U("阀门"), U("阀门"), {})), {10000, 0});
        FGen.DisposeBluePrint(FPage);
        EXPECT_EQ(RecordsOf(run).count(U("机械三通 150*65")), 2);
        // The valve at 10000 lies between the tees at 5000 and 15000, so the single chain through
        // both becomes two. The tees themselves are the same in both cases.
        ASSERT_EQ(FGen.EngPointsList().size(), valve ? 2u : 1u);
        QList<double> xs;
        for (const TGPointF& p : JointPoints())
            xs << p.x;
        // Mechanical tees do not cut the run: 20000 / 6000 rounds up to 4 pieces of 5000, with
        // joints at 5000, 10000 and 15000. The valve leaves two stretches of 10000, each halved,
        // so no joint falls on 10000.
        EXPECT_EQ(xs, valve ? (QList<double>{5000, 15000}) : (QList<double>{5000, 10000, 15000}));
        TearDown();
    }
}

TEST_F(FittingRulesTest, ARunGrowingAtTheEndOfOneChainAndTheFrontOfAnotherJoinsThem)
{
    TCaComponentSet* set = PipeSet(U("钢管"), U("消防"));
    // The branches come first, so the tees at 50 and 250 make their chains before the one at 100.
    Line(Pipe(set, 65), {{50, 0}, {50, 100}});
    Line(Pipe(set, 65), {{250, 0}, {250, 100}});
    Line(Pipe(set, 150), {{0, 0}, {100, 0}});
    Line(Pipe(set, 150), {{100, 0}, {300, 0}});
    Line(Pipe(set, 65), {{100, 0}, {100, 100}});
    FGen.DisposeBluePrint(FPage);
    EXPECT_EQ(Records().count(U("机械三通 150*65")), 3);
    ASSERT_EQ(FGen.EngPointsList().size(), 1u);
    QList<double> xs;
    // The points are compared as stored, not sorted by position. The first chain gives 0, 50, 100;
    // the second, which grew at its front, adds 300 and then 250. The shared point 100 is kept
    // once.
    for (const TGPointF& p : FGen.EngPointsList().front()->Items())
        xs << p.x;
    EXPECT_EQ(xs, (QList<double>{0, 50, 100, 300, 250})) << "the front-grown chain's other points follow, in order";
}

TEST_F(FittingRulesTest, AVerticalPipePointDoesNotCutARun)
{
    TCaComponentSet* set = PipeSet();
    TCaComponent* pipe = Pipe(set, 100);
    Line(pipe, {{0, 0}, {12000, 0}});
    TCaComponentSet* riser = AddSet(U("立管"), U("给排水"), U("管道"), U("给水管"),
                                    {U("公称管径D_0"), U("起点标高"), U("终点标高")}, cdVertical);
    Point(NewComp(riser, {}, cdVertical), {6000, 0});
    FGen.DisposeBluePrint(FPage);
    // Cut at 6000, the pipe would be two stretches of 6000 that need no joint. One joint shows
    // that the full 12000 was measured.
    EXPECT_EQ(JointPoints().size(), 1);
    EXPECT_EQ(JointPoints().front().x, 6000);
}

} // namespace
