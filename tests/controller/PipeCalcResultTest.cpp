// Passing boxes of conduits: at joints of conduits of different sets, at devices with one
// riser, and along long stretches; the report counts what was generated.
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "DrawingTestSupport.h"
#include "RuleFileSupport.h"
#include <QFile>
#include <QTemporaryDir>

using namespace controllertest;

namespace {

// Draws conduits and devices on a page, runs the passing box calculation over it and checks the
// boxes each conduit received and the text of the report. A test places lines with Conduit and
// points with Device, starts a run with RunOnPage, then reads the results back from the conduits'
// parameters with Boxes. Whatever should count must be on the page before the run. Where a table
// varies joints or spacing rules, the fixture is rebuilt for each row, so that lines and rules of
// one row cannot add to the counts of the next.
class PipeCalcResultTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        // Table tests call SetUp again on the same object. A pointer kept from the round before
        // would make Device reuse a set created before the rebuild; cleared, it makes Device build
        // a new one.
        FDeviceSet = nullptr;
    }
    // A set of conduits; every conduit of it gets the material and the size given.
    TCaComponentSet* ConduitSet(const QString& AName)
    {
        TCaComponentSet* set = AddSet(AName);
        set->SetCompSpec(QStringLiteral("给排水"));
        return set;
    }
    // The parameters go in before Calc, so that the calculation sees material, size and height.
    // The size is text and may be no number, which the error test relies on. The points are the
    // plan path in order, so the first and the last are the conduit's ends.
    TCaDigitizerShape* Conduit(TCaComponentSet* ASet, const QString& AMaterial, const QString& ASpec,
                               std::initializer_list<TGPointF> APoints, const QString& AHeight = QStringLiteral("3"))
    {
        TCaComponent* comp = Place(ASet);
        TCaCompParamList* params = comp->GetParamList();
        params->AddTestParam(ParamCodeConduitMaterial, AMaterial, QString(), QStringLiteral("属性"), ptText,
                             pitInput, etEditBox);
        params->AddTestParam(QStringLiteral("导管规格"), ASpec, QString(), QStringLiteral("属性"), ptText, pitInput,
                             etEditBox);
        params->AddTestParam(QStringLiteral("安装高度"), AHeight, QString(), QStringLiteral("属性"), ptNumber, pitInput,
                             etEditBox);
        (void)comp->Calc();
        comp->AddBluePrintIDPath(FPage->GetIDPath());
        return Draw(comp, TCaShapeLine::StaticClass(), APoints);
    }
    // A device at the point; with ARisers vertical sub-components that have a quantity.
    TCaDigitizerShape* Device(TGPointF AAt, int ARisers)
    {
        // The set is built on first use and shared by the devices of one round. Its vertical
        // template is what the risers below are created from.
        if (!FDeviceSet) {
            FDeviceSet = AddSet(QStringLiteral("接线箱"));
            auto temp = std::make_unique<TCaTemplateComponent>();
            temp->SetName(QStringLiteral("立管"));
            temp->SetCompDirect(cdVertical);
            temp->SetDigitizerType(tdtLines);
            FDeviceSet->AddTemplateComponent(std::move(temp));
        }
        TCaComponent* device = Place(FDeviceSet);
        for (int i = 0; i < ARisers; ++i) {
            std::unique_ptr<TCaBaseItem> item = FDeviceSet->CreateComponent(cdVertical, true);
            // CreateComponent hands out a base-typed owner, so ownership is released and taken up
            // again under the component type that the following calls need.
            auto riser = std::unique_ptr<TCaComponent>(dynamic_cast<TCaComponent*>(item.release()));
            riser->GetParamList()->AddTestParam(ParamCodeQuantity, QStringLiteral("1"), QString(),
                                                QStringLiteral("计算结果"), ptNumber, pitCommon, etEditBox);
            riser->SetOwner(device);
            // The move into the device empties riser, so the plain pointer is taken first; the
            // device owns the component when Calc runs on it.
            TCaComponent* raw = riser.get();
            EXPECT_GE(device->IOwningList::Add(std::move(riser)), 0);
            (void)raw->Calc();
        }
        // Checks the setup itself: a riser that the device does not count shows up here and not as
        // a puzzling box count later.
        EXPECT_EQ(device->VerticalSubItemCount(), ARisers);
        return Draw(device, TCaShapePoint::StaticClass(), {AAt});
    }
    // The passing boxes of the line's conduit; -1 without the parameter.
    int Boxes(TCaBaseShape* ALine) const
    {
        // The -1 keeps a missing parameter apart from a count of zero, so a test that expects 0
        // also proves that the run wrote the parameter.
        TCaCompParam* p = Mediator().GetCaComponent(ALine)->GetParamList()->GetItemByCode(QStringLiteral("过路盒"));
        return p ? StrToInt(p->GetParamExpr()) : -1;
    }
    // One run over the fixture's page; the report's text.
    QString RunOnPage()
    {
        // Declared before the run so that the report lands in it. The size check is an EXPECT
        // because a fatal assertion cannot be used in a function that returns a value; value(0)
        // then gives an empty text if no report came.
        TMessages messages;
        Mediator().SetPipeCalcResultOnCurBluePrint({FPage});
        EXPECT_EQ(messages.Texts.size(), 1);
        return messages.Texts.value(0);
    }
    static QString Report(int APassing)
    {
        // The three junction box counts are fixed at 0, so this text fits runs without switches,
        // sockets or lamps on electrical conduits.
        return QStringLiteral("计算完毕！本次计算共生成0个开关盒，0个插座盒，0个灯头盒，%1个过路盒。").arg(APassing);
    }
    // Returns void because the fatal assertions need it; a failing one leaves this helper but not
    // the calling test. Call it after SetUp, as the rules go into the current project.
    void SetSpacingRule(const QString& AMetres)
    {
        const QString path = FDir.filePath(QStringLiteral("rules.rul"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SpacingRuleFileBytes(QStringLiteral("电气"), QStringLiteral("自动生成过路盒"), AMetres));
        // Closed before loading, so that the buffered bytes are on disk when the rule list reads
        // the file.
        file.close();
        ASSERT_EQ(FPrj->GetSpecResvLenRuleList()->LoadFromFile(path), 0);
        // The project gets the same specialty that the rule was written under.
        FPrj->SetCurPrjSepc(QStringLiteral("电气"));
    }
    TCaComponentSet* FDeviceSet = nullptr;
    // Lives as long as the test object, over all its rounds; each round overwrites the rule file,
    // and the directory is removed at the end.
    QTemporaryDir FDir;
};

TEST_F(PipeCalcResultTest, TwoConduitsMeetingEndToEndGiveOneBoxOnTheSmallerSizeUnlessItIsAHose)
{
    // The first conduit has material SC and size 20 in each row, so size 15 makes the second one
    // smaller and size 25 makes it larger. A hose of size 15 is smaller too and still leaves the
    // box to the first.
    const struct {
        const char* Name;
        bool SameSet;
        const char *MaterialB, *SpecB;
        int Riser;   // risers of a device at the joint, -1 for none
        int BoxesA, BoxesB;
    } cases[] = {
        {"the smaller size owns the box", false, "SC", "15", -1, 0, 1},
        {"a larger size leaves it to the first", false, "SC", "25", -1, 1, 0},
        {"a metal hose never owns it", false, "金属软管", "15", -1, 1, 0},
        {"one set: no joint box", true, "SC", "15", -1, 0, 0},
        {"one set with a one-riser device at the joint", true, "SC", "15", 1, 1, 0},
        {"one set with a two-riser device", true, "SC", "15", 2, 0, 0},
        {"different sets with a one-riser device: the owner's conduit", false, "SC", "15", 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The framework has already called SetUp once and will call TearDown once after the body,
        // so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        TCaComponentSet* a = ConduitSet(QStringLiteral("配管A"));
        TCaComponentSet* b = c.SameSet ? a : ConduitSet(QStringLiteral("配管B"));
        TCaDigitizerShape* first = Conduit(a, QStringLiteral("SC"), QStringLiteral("20"), {{0, 0}, {1000, 0}});
        TCaDigitizerShape* second =
            Conduit(b, QString::fromUtf8(c.MaterialB), QString::fromUtf8(c.SpecB), {{1000, 0}, {2000, 0}});
        // The device sits exactly on the shared end point. With different sets, both the joint and
        // the one-riser device ask for a box, yet the total expected is one.
        if (c.Riser >= 0)
            Device({1000, 0}, c.Riser);
        EXPECT_EQ(RunOnPage(), Report(c.BoxesA + c.BoxesB));
        EXPECT_EQ(Boxes(first), c.BoxesA);
        EXPECT_EQ(Boxes(second), c.BoxesB);
    }
}

TEST_F(PipeCalcResultTest, AtAJointOfThreeTheSmallestNonHoseOwnsTheBoxAndAllHosesLeaveItToTheFirst)
{
    // Owner is the index in drawing order. In the first row the hose of size 15 is passed over and
    // PC 20 beats SC 25, giving 2. Among hoses alone size does not count: 25, 15, 20 gives 0.
    const struct {
        const char* Name;
        const char *M1, *S1, *M2, *S2, *M3, *S3;
        int Owner;
    } cases[] = {
        {"smallest non-hose", "SC", "25", "金属软管", "15", "PC", "20", 2},
        {"the first wins a tie", "SC", "20", "SC", "20", "SC", "25", 0},
        {"a hose first, the smaller of the others", "金属软管", "15", "SC", "32", "SC", "25", 2},
        {"all hoses", "金属软管", "25", "金属软管", "15", "金属软管", "20", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        // The elements of a braced list are evaluated from left to right, so the conduits are
        // drawn in index order, which "the first" depends on. They meet at (0, 0), the second one
        // with its last point and the others with their first.
        TCaDigitizerShape* lines[] = {
            Conduit(ConduitSet(QStringLiteral("一")), QString::fromUtf8(c.M1), QString::fromUtf8(c.S1), {{0, 0}, {0, 1000}}),
            Conduit(ConduitSet(QStringLiteral("二")), QString::fromUtf8(c.M2), QString::fromUtf8(c.S2), {{1000, 0}, {0, 0}}),
            Conduit(ConduitSet(QStringLiteral("三")), QString::fromUtf8(c.M3), QString::fromUtf8(c.S3), {{0, 0}, {-1000, 0}}),
        };
        EXPECT_EQ(RunOnPage(), Report(1));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Boxes(lines[i]), i == c.Owner ? 1 : 0) << i;
    }
}

TEST_F(PipeCalcResultTest, LongStretchesGetABoxForEveryFullSpacingBeyondTheFirst)
{
    TCaComponentSet* set = ConduitSet(QStringLiteral("配管"));
    // No rule is loaded, so the spacing is 30000 and the count is the length divided by it,
    // rounded up, less one. 30000 gives 0 and 30001 gives 1; 65000 / 30000 = 2.17, rounded up to
    // 3, gives 2.
    const struct {
        double Length;
        int Boxes;
    } cases[] = {{30000, 0}, {30001, 1}, {60000, 1}, {65000, 2}, {90001, 3}};
    std::vector<TCaDigitizerShape*> lines;
    double y = 0;
    for (const auto& c : cases) {
        // A bend in the middle: the plan length is what counts.
        lines.push_back(Conduit(set, QStringLiteral("SC"), QStringLiteral("20"),
                                {{0, y}, {c.Length / 2, y}, {c.Length / 2, y + c.Length / 2}}));
        // The tallest path rises 45000.5, so steps of 100000 keep the lines apart and no box can
        // come from a joint.
        y += 100000;
    }
    TCaDigitizerShape* slanted = Conduit(set, QStringLiteral("SC"), QStringLiteral("20"), {{0, y}, {20000, y}});
    TCaComponent* slantComp = Mediator().GetCaComponent(slanted);
    // The angle needs this direction to take effect: 20000 / cos 60 = 40000, which is over one
    // spacing and gives one box. The flat line below has the same angle without it.
    slantComp->SetCompDirect(cdSlant);
    slantComp->GetParamList()->AddTestParam(QStringLiteral("水平夹角"), QStringLiteral("60"), QString(),
                                            QStringLiteral("属性"), ptNumber, pitInput, etEditBox);
    (void)slantComp->Calc();
    TCaDigitizerShape* flat = Conduit(set, QStringLiteral("SC"), QStringLiteral("20"), {{0, y + 100000}, {20000, y + 100000}});
    TCaComponent* flatComp = Mediator().GetCaComponent(flat);
    flatComp->GetParamList()->AddTestParam(QStringLiteral("水平夹角"), QStringLiteral("60"), QString(),
                                           QStringLiteral("属性"), ptNumber, pitInput, etEditBox);
    (void)flatComp->Calc();

    // The lengths give 0 + 1 + 1 + 2 + 3 = 7, and the slanted conduit adds one.
    EXPECT_EQ(RunOnPage(), Report(7 + 1));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Boxes(lines[i]), cases[i].Boxes) << cases[i].Length;
    EXPECT_EQ(Boxes(slanted), 1) << "60 degrees doubles 20000 to 40000";
    EXPECT_EQ(Boxes(flat), 0) << "the angle counts only on a slanted conduit";

    (void)RunOnPage();
    EXPECT_EQ(Boxes(lines[3]), 2) << "a new run replaces the counts";
    // The mediator's total also starts afresh: 8 after the second run, not 16.
    EXPECT_EQ(Mediator().GetPassingBoxCount(), 8);
}

TEST_F(PipeCalcResultTest, TheSpacingComesFromTheRulesInMetres)
{
    // The conduit is 20000 long, below the default spacing of 30000, so a count above 0 shows that
    // the rule was used. 7.5 metres are 7500: 20000 / 7500 = 2.67, rounded up to 3, less one,
    // gives 2. Text, zero and negative values give no box.
    const struct {
        const char* Metres;
        int Boxes;
    } cases[] = {{"15", 1}, {"abc", 0}, {"7.5", 2}, {"0", 0}, {"-3", 0}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        TCaComponentSet* set = ConduitSet(QStringLiteral("配管"));
        TCaDigitizerShape* line = Conduit(set, QStringLiteral("SC"), QStringLiteral("20"), {{0, 0}, {20000, 0}});
        SetSpacingRule(QString::fromUtf8(c.Metres));
        (void)RunOnPage();
        EXPECT_EQ(Boxes(line), c.Boxes) << c.Metres;
    }
}

TEST_F(PipeCalcResultTest, ADeviceWithOneRiserGetsOneBoxOnThePageButNoneAtARunsEnd)
{
    TCaComponentSet* set = ConduitSet(QStringLiteral("配管"));
    TCaDigitizerShape* through = Conduit(set, QStringLiteral("SC"), QStringLiteral("20"), {{0, 0}, {10000, 0}});
    // Crosses the first conduit in mid-segment at (5000, 0), so the device there lies on both
    // lines without being a vertex of either. All lines are shorter than one spacing and of one
    // set, which leaves the devices as the sole source of boxes.
    TCaDigitizerShape* again = Conduit(set, QStringLiteral("SC"), QStringLiteral("20"), {{5000, -5000}, {5000, 5000}});
    TCaDigitizerShape* ending = Conduit(set, QStringLiteral("SC"), QStringLiteral("20"), {{0, 20000}, {10000, 20000}});
    Device({5000, 0}, 1);
    Device({10000, 20000}, 1);
    Device({3000, 0}, 2);
    EXPECT_EQ(RunOnPage(), Report(1));
    EXPECT_EQ(Boxes(through), 1);
    EXPECT_EQ(Boxes(again), 0) << "the device had its box on this page";
    EXPECT_EQ(Boxes(ending), 0) << "a device at the last point";
}

TEST_F(PipeCalcResultTest, TheReportShowsZerosWithoutRecalculatingAndAfterAnError)
{
    TCaComponentSet* set = ConduitSet(QStringLiteral("配管"));
    TCaDigitizerShape* line = Conduit(set, QStringLiteral("SC"), QStringLiteral("20"), {{0, 0}, {1000, 0}});
    TCaComponent* comp = Mediator().GetCaComponent(line);
    EXPECT_EQ(RunOnPage(), Report(0));
    EXPECT_FALSE(comp->Calced()) << "nothing generated, nothing recalculated";
    // Its 40000 give one box. The first conduit gets none, yet it is recalculated as well.
    Conduit(set, QStringLiteral("SC"), QStringLiteral("20"), {{0, 100}, {40000, 100}});
    EXPECT_EQ(RunOnPage(), Report(1));
    EXPECT_TRUE(comp->Calced()) << "recalculated after boxes were generated";

    // Three conduits whose sizes are no numbers: the run stops, the report still shows.
    Conduit(ConduitSet(QStringLiteral("甲")), QStringLiteral("SC"), QStringLiteral("大"), {{0, 5000}, {0, 6000}});
    // Joins the other two at (0, 5000) in a set of its own, so the owner of the joint has to be
    // found by comparing sizes.
    Conduit(ConduitSet(QStringLiteral("乙")), QStringLiteral("SC"), QStringLiteral("小"), {{0, 5000}, {1000, 5000}});
    Conduit(ConduitSet(QStringLiteral("丙")), QStringLiteral("SC"), QStringLiteral("中"), {{0, 5000}, {-1000, 5000}});
    TMessages messages;
    // The exception reaches the caller, and the report has been shown by then with the one box of
    // the 40000 conduit.
    EXPECT_THROW(Mediator().SetPipeCalcResultOnCurBluePrint({FPage}), std::exception);
    ASSERT_EQ(messages.Texts.size(), 1);
    EXPECT_EQ(messages.Texts.front(), Report(1));
}

TEST_F(PipeCalcResultTest, ANilEntryEndsTheRunAndWithoutAProjectNothingIsReported)
{
    TCaComponentSet* set = ConduitSet(QStringLiteral("配管"));
    TCaDigitizerShape* line = Conduit(set, QStringLiteral("SC"), QStringLiteral("20"), {{0, 0}, {40000, 0}});
    TMessages messages;
    // An object that is no page. It is passed over, as the second run shows by reaching the page
    // behind it; the null entry is what ends the first run.
    TObject stranger;
    Mediator().SetPipeCalcResultOnCurBluePrint({&stranger, nullptr, FPage});
    EXPECT_EQ(messages.Texts, QStringList{Report(0)});
    // Accepts 0 as well as -1, since a conduit that was not reached need not have the parameter.
    EXPECT_LT(Boxes(line), 1) << "the page after the nil entry is not reached";
    Mediator().SetPipeCalcResultOnCurBluePrint({&stranger, FPage});
    EXPECT_EQ(Boxes(line), 1);

    SetDocProject(nullptr);
    // Drops the reports of the two runs before, so that the check below sees the run without a
    // project alone.
    messages.Texts.clear();
    Mediator().SetPipeCalcResultOnCurBluePrint({FPage});
    EXPECT_TRUE(messages.Texts.isEmpty());
    // The project is put back before the fixture is torn down.
    SetDocProject(FPrj.get());
}

TEST_F(PipeCalcResultTest, ElectricalConduitsCountTheJunctionBoxesOfTheirDevices)
{
    TCaComponentSet* conduits = AddSet(QStringLiteral("电气配管"));
    conduits->SetCompSubClass(QStringLiteral("电气配管"));
    TCaComponentSet* plumbing = ConduitSet(QStringLiteral("给水管"));
    TCaComponentSet* switches = AddSet(QStringLiteral("开关"));
    switches->SetCompSubClass(QStringLiteral("开关"));
    Conduit(conduits, QStringLiteral("SC"), QStringLiteral("20"), {{0, 0}, {1000, 0}});
    Conduit(plumbing, QStringLiteral("SC"), QStringLiteral("20"), {{0, 500}, {1000, 500}});
    Draw(Place(switches), TCaShapePoint::StaticClass(), {{1000, 0}});
    // This switch ends a conduit whose set has no electrical subclass, so it adds no box and the
    // total stays at 1.
    Draw(Place(switches), TCaShapePoint::StaticClass(), {{1000, 500}});
    EXPECT_EQ(RunOnPage(), QStringLiteral("计算完毕！本次计算共生成1个开关盒，0个插座盒，0个灯头盒，0个过路盒。"));
    EXPECT_EQ(Mediator().GetSwitchBoxCount(), 1);
}

} // namespace
