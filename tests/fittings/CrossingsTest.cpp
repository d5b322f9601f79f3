// Fittings at crossings, bends, tees and crosses on small drawn pages.
#include "FittingsTestSupport.h"

namespace {

// Checks the fixture itself, so that a lost class, parameter or shape link shows up here and not
// as a puzzling fitting in the tests below.
TEST_F(FittingsTest, TheFixtureGivesPipesTheirClassAndShapes)
{
    TCaComponent* pipe = Pipe(PipeSet(), 100);
    TCaDigitizerShape* shape = Line(pipe, {{0, 0}, {100, 0}});
    EXPECT_EQ(pipe->GetCompSpec(), U("给排水"));
    EXPECT_EQ(pipe->GetCompSubClass(), U("给水管"));
    EXPECT_EQ(pipe->GetParamList()->GetParamResultByCode(U("公称管径D_0")), U("100"));
    EXPECT_EQ(shape->GetOwnerComponent(), pipe);
}

// Height stays an expression text: "1.5+1.5" amounts to 3, yet such a pipe does not meet one whose
// text is "3".
struct TPipe {
    double Diameter;
    std::vector<TGPointF> Points;
    const char* Height = "3";
};

// OwnerOfFirst is an index into Pipes and is looked at only when records are expected. Where
// diameters differ, the wider pipe owns the fitting, whichever was drawn first.
struct TCrossingCase {
    const char* Name;
    std::vector<TPipe> Pipes;
    QStringList Expected;   // "kind size" in record order
    int OwnerOfFirst = 0;   // the pipe that owns the first record
};

TEST_F(FittingsTest, TwoToFiveArmsGiveTheRecordsOfTheirAngleAndDiameters)
{
    // Sizes name the larger diameter first, as in 100*80. The line to (200,8) deviates by about
    // 4.6 degrees and still counts as straight, so it gets a reducer and no elbow. In the X both
    // lines pass through (100,0) without a vertex there, giving four arms; a further pipe ending
    // at that point makes five, for which there is no fitting.
    const TCrossingCase cases[] = {
        {"equal in line", {{100, {{0, 0}, {100, 0}}}, {100, {{100, 0}, {200, 0}}}}, {}},
        {"equal at a right angle", {{100, {{0, 0}, {100, 0}}}, {100, {{100, 0}, {100, 100}}}}, {U("弯头 100")}},
        {"reducer in line", {{80, {{0, 0}, {100, 0}}}, {100, {{100, 0}, {200, 0}}}}, {U("大小头 100*80")}, 1},
        {"elbow at an angle", {{100, {{0, 0}, {100, 0}}}, {80, {{100, 0}, {100, 100}}}}, {U("弯头 100*80")}},
        {"within five degrees is in line", {{100, {{0, 0}, {100, 0}}}, {80, {{100, 0}, {200, 8}}}}, {U("大小头 100*80")}},
        {"an X is a cross", {{100, {{0, 0}, {200, 0}}}, {100, {{100, -100}, {100, 100}}}}, {U("正四通 100")}},
        {"other height texts do not meet", {{100, {{0, 0}, {200, 0}}}, {100, {{100, -100}, {100, 100}}, "1.5+1.5"}}, {}},
        {"a branch on a run is a tee", {{100, {{0, 0}, {200, 0}}}, {50, {{100, 0}, {100, 100}}}}, {U("异三通 100*50")}},
        {"three arms none in line", {{100, {{0, 0}, {100, 0}}}, {100, {{100, 0}, {150, 100}}}, {100, {{100, 0}, {50, 100}}}}, {}},
        {"five arms", {{100, {{0, 0}, {200, 0}}}, {100, {{100, -100}, {100, 100}}}, {100, {{100, 0}, {200, 100}}}}, {}},
        {"a bend of a polyline", {{100, {{0, 0}, {100, 0}, {100, 100}}}}, {U("弯头 100")}},
    };
    for (const TCrossingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        TCaComponentSet* set = PipeSet();
        std::vector<TCaComponent*> pipes;
        for (const TPipe& p : c.Pipes) {
            pipes.push_back(Pipe(set, p.Diameter, U(p.Height)));
            Line(pipes.back(), p.Points);
        }
        // The generator is a member that lives through all cases, while the project is new in
        // each, so the counts are cleared before each run.
        FGen.ResetCounts();
        FGen.DisposeBluePrint(FPage);
        EXPECT_EQ(Records(), c.Expected);
        if (!c.Expected.isEmpty()) {
            EXPECT_EQ(FGen.PipeAccessoryList().front()->GetOwnerComp(), pipes[size_t(c.OwnerOfFirst)]);
        }
        TearDown();
    }
}

TEST_F(FittingsTest, GroovedPipesGetClampsAndThreadedPipesNothingWhenBudgeting)
{
    TCaComponentSet* grooved = PipeSet(U("沟槽式镀锌钢管"));
    TCaComponent* bend = Pipe(grooved, 100);
    Line(bend, {{0, 0}, {100, 0}, {100, 100}});
    FGen.DisposeBluePrint(FPage);
    // The single bend gives one elbow plus two clamps, and the totals are written back to the
    // pipe's own parameters.
    EXPECT_EQ(Records(), (QStringList{U("弯头 100"), U("卡箍 100"), U("卡箍 100")}));
    EXPECT_EQ(bend->GetParamList()->GetParamResultByCode(U("弯头个数")), U("1"));
    EXPECT_EQ(bend->GetParamList()->GetParamResultByCode(U("卡箍个数")), U("2"));

    SetUp();
    TCaComponentSet* threaded = PipeSet(U("螺纹镀锌钢管"));
    TCaComponentSet* plain = PipeSet(U("焊接钢管"));
    TCaComponent* a = Pipe(threaded, 100);
    TCaComponent* b = Pipe(plain, 80);
    Line(a, {{0, 0}, {100, 0}});
    Line(b, {{100, 0}, {100, 100}});
    // The same page is run twice with only this flag changed. The elbow that appears in the second
    // run shows that the flag held it back and that the crossing itself was found.
    FGen.SetIsBudget(true);
    FGen.DisposeBluePrint(FPage);
    EXPECT_EQ(Records(), QStringList()) << "the elbow belongs to the threaded 100 pipe";
    FGen.SetIsBudget(false);
    FGen.DisposeBluePrint(FPage);
    EXPECT_EQ(Records(), QStringList{U("弯头 100*80")});
}

TEST_F(FittingsTest, ABendAtACrossingPointGetsNoBendElbow)
{
    TCaComponentSet* set = PipeSet();
    TCaComponent* bent = Pipe(set, 100);
    TCaComponent* other = Pipe(set, 100);
    // At (100,0) the arms to the left and right are in line although they belong to different
    // pipes. They form the run, and the second leg of the bent pipe becomes the branch.
    Line(bent, {{0, 0}, {100, 0}, {100, 100}});
    Line(other, {{100, 0}, {200, 0}});
    FGen.DisposeBluePrint(FPage);
    // The bend is a crossing of three arms: a tee, and no elbow.
    EXPECT_EQ(Records(), QStringList{U("正三通 100")});

}

TEST_F(FittingsTest, FireTeesAndCrossesFollowTheMechanicalTables)
{
    // Run1 comes from the left and Run2 leaves to the right of (100,0); Branch and Branch2 leave
    // it in opposite directions at right angles to the run.
    struct TCase {
        const char* Name;
        bool Fire;
        double Run1, Run2, Branch, Branch2;   // Branch2 0: a tee
        QStringList Expected;
    };
    // With a branch of 100 on a run of 50 the tee takes the branch's size, and each side of the
    // run needs a reducer 100*50. With a run of 100 and 80 one reducer brings the run to 100, and
    // the tee is then 100*50. Mechanical fittings appear only for fire pipes and within the table:
    // 150 accepts a branch of 65 but not 80, and a cross on 100 accepts 50 but not 65.
    const TCase cases[] = {
        {"fire 150 with 65", true, 150, 150, 65, 0, {U("机械三通 150*65")}},
        {"fire 150 with 80", true, 150, 150, 80, 0, {U("异三通 150*80")}},
        {"fire 100 with 100", true, 100, 100, 100, 0, {U("正三通 100")}},
        {"water 150 with 65", false, 150, 150, 65, 0, {U("异三通 150*65")}},
        {"branch wider than the run", false, 50, 50, 100, 0, {U("正三通 100"), U("大小头 100*50"), U("大小头 100*50")}},
        {"run of two diameters", false, 100, 80, 50, 0, {U("大小头 100*80"), U("异三通 100*50")}},
        {"fire cross 100/50", true, 100, 100, 50, 50, {U("机械四通 100*50")}},
        {"fire cross 100/65", true, 100, 100, 65, 65, {U("异四通 100*65")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        TCaComponentSet* set = PipeSet(U("钢管"), c.Fire ? U("消防") : U("给排水"));
        Line(Pipe(set, c.Run1), {{0, 0}, {100, 0}});
        Line(Pipe(set, c.Run2), {{100, 0}, {200, 0}});
        Line(Pipe(set, c.Branch), {{100, 0}, {100, 100}});
        if (c.Branch2 > 0)
            Line(Pipe(set, c.Branch2), {{100, 0}, {100, -100}});
        FGen.DisposeBluePrint(FPage);
        EXPECT_EQ(Records(), c.Expected);
        TearDown();
    }
}

TEST_F(FittingsTest, MechanicalTableEdges)
{
    // The smaller diameter comes first here and second in the calls below, so the order of the
    // arguments does not matter.
    EXPECT_TRUE(TCaImageIntelligentce::CanUseMechanicalTee(65, 150));
    EXPECT_FALSE(TCaImageIntelligentce::CanUseMechanicalTee(150, 80));
    // 125 accepts a branch of 80 while 150 does not, so the limit must be looked up by diameter
    // and cannot be derived from a neighbouring one.
    EXPECT_TRUE(TCaImageIntelligentce::CanUseMechanicalTee(125, 80));
    EXPECT_FALSE(TCaImageIntelligentce::CanUseMechanicalTee(90, 20)) << "a larger diameter outside the table";
    EXPECT_TRUE(TCaImageIntelligentce::CanUseMechanicalCross(300, 100));
    EXPECT_FALSE(TCaImageIntelligentce::CanUseMechanicalCross(50, 25));
    // Five degrees are about 0.08727 radians, so the two values lie just inside and just outside
    // the limit.
    EXPECT_TRUE(TCaImageIntelligentce::IsStraightAngle(M_PI - 0.0872));
    EXPECT_FALSE(TCaImageIntelligentce::IsStraightAngle(M_PI - 0.0873));
    // An angle just short of a full turn counts as zero too; the limit lies between 0.008 and
    // 0.009 radians.
    EXPECT_TRUE(TCaImageIntelligentce::IsZeroAngle(2 * M_PI - 0.008));
    EXPECT_FALSE(TCaImageIntelligentce::IsZeroAngle(0.009));
}

} // namespace
