// The electric circuit recognition as the user works it on a real CAD page: lines picked by
// clicks, the settings dialog answered, the traced runs, exclusions by clicks and the placed
// wire runs with their counts, system numbers and one undo step.
#include "CircuitRecognitionSupport.h"

using namespace circuittest;

namespace {

// Takes the command through its phases and checks each one. Left clicks collect picks in
// OriginalLineList; the right click opens the settings and turns them into trees in LineList;
// further left clicks exclude or readmit traced lines; the next right click places the runs and
// finishes. The same button thus means different things by phase, so the order of the clicks
// matters. Later tests vary one thing each: cancelling, missing loops, cutting at devices,
// straight runs and sets made for other counts. The last two call the mark conversion and the line
// class directly, without a page.
TEST_F(CircuitRecognitionTest, ALightingCircuitIsTracedFromOnePickAndPlacedWithItsCountsInOneUndoStep)
{
    Loops();
    ShowPlan(Lighting);
    Devices();
    TCaComponentSet* wires = WireSet();
    TCaIdentifyCircuitCommand* command = Start();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetDrawingHint(), U("请在要识别的回路中点选一根管线，右键开始识别，ESC取消！"));

    // Nothing picked: the message, and the command keeps running.
    RightClick();
    EXPECT_EQ(Asked, QStringList{U("请选择至少一根电气管线！")});
    EXPECT_EQ(Mediator().GetCommand(), command);

    // A click toggles the wire; a lamp is no line and is ignored.
    Click(1000, 0);
    // Three clicks in all: the first picks the wire, the second drops it, the third picks it
    // again.
    Click(1000, 0);
    EXPECT_TRUE(command->OriginalLineList().empty());
    Click(1000, 0);
    Click(4000, 50);
    ASSERT_EQ(command->OriginalLineList().size(), 1u);
    EXPECT_EQ(command->OriginalLineList()[0], ByHandle("line 0"));

    // Neither value is what the project already holds, WL1 and a count of 1, so the results below
    // show that the answers were used.
    Trace(U("WL2"), 5);
    EXPECT_TRUE(command->OriginalLineList().empty());
    ASSERT_EQ(command->LineList().size(), 1u);
    EXPECT_EQ(command->GetDrawingHint(), U("右键开始布置构件，ESC取消"));
    TCaElectricLine* root = command->LineList()[0].get();
    ASSERT_NE(root->BlockOnStartPoint(), nullptr);
    EXPECT_EQ(root->BlockOnStartPoint()->Comp(), FBox) << "the run starts at the box";
    EXPECT_EQ(root->IndexOfEndPoint(), 0) << "nothing is taken from the box";
    // Wires 1 and 2 start at (2100, 0) and (2000, 100), both on the edge of the lamp's box, which
    // reaches 100 from its centre.
    ASSERT_EQ(root->SonCount(), 2) << "the two wires at lamp A";
    EXPECT_EQ(root->Son(0)->LineEntity(), ByHandle("line 2")) << "candidates are walked from last to first";
    EXPECT_EQ(root->Son(1)->LineEntity(), ByHandle("line 1"));
    TCaElectricLine* l1 = root->Son(1);
    EXPECT_EQ(l1->RootNumber(), 3) << "the text mark";
    TCaElectricLine* l2 = root->Son(0);
    EXPECT_EQ(l2->RootNumber(), 2) << "the single-control switch";
    ASSERT_EQ(l1->SonCount(), 1);
    TCaElectricLine* l3 = l1->Son(0);
    EXPECT_EQ(l3->RootNumber(), 4) << "the block reading 4";
    // Wire 3 ends at 5000 and wire 4 starts at 7500, a gap of 2500; from 9000 to wire 5 at 12500
    // it is 3500.
    ASSERT_EQ(l3->SonCount(), 1) << "the gap of 2500 joins";
    TCaElectricLine* l4 = l3->Son(0);
    EXPECT_EQ(l4->LineEntity(), ByHandle("line 4"));
    EXPECT_TRUE(l4->IsMergeWithParent());
    EXPECT_EQ(l4->RootNumber(), 4) << "the count carried over";
    EXPECT_EQ(l4->SonCount(), 0) << "the gap of 3500 does not";
    EXPECT_EQ(Find(command, ByHandle("line 5")), nullptr);
    ASSERT_EQ(command->TextMarkList().size(), 0u);
    EXPECT_EQ(command->BlockMarkList().size(), 0u) << "25 and x3 are no marks";
    QImage traced = Screen();
    // The picture is for looking at; no check depends on it.
    traced.save(ScreenshotPath(U("circuit_traced")));

    // With a tree traced, the right click places the runs instead of opening the settings.
    RightClick();
    EXPECT_EQ(command->GetCommandState(), cmsFinish);
    EXPECT_EQ(CurLoop(), FWL2) << "the circuit's system number is made current";
    const std::vector<TCaComponent*> runs = Runs();
    ASSERT_EQ(runs.size(), 5u);
    // Box-A with the default count, A-switch, A-B, B onwards, the joined wire.
    const QStringList counts{Count(runs[0]), Count(runs[1]), Count(runs[2]), Count(runs[3]), Count(runs[4])};
    // The first run has no mark and takes the 5 from the dialog; 2 comes from the switch, 3 from
    // the text, 4 from the block, and the joined wire carries that 4 on.
    EXPECT_EQ(counts, (QStringList{U("5"), U("2"), U("3"), U("4"), U("4")}));
    for (TCaComponent* run : runs) {
        EXPECT_EQ(run->GetComponentSet(), wires);
        EXPECT_EQ(run->GetLoopIDPath(), FWL2->GetIDPath());
    }
    EXPECT_EQ(wires->GetTemplateComponent(0)->GetParamList()->GetParamResultByCode(U("根数")), U("4"))
        << "the template keeps the last count placed";
    // Wire 0 is drawn from 200 to 1900, up to the edges of the symbols, but placed from 0 to 2000:
    // ends at a device are moved to the device's point.
    std::vector<TGPointF> p = PointsOf(runs[0]);
    ASSERT_EQ(p.size(), 2u);
    ExpectAt(p[0], 0, 0, "on the box's point");
    ExpectAt(p[1], 2000, 0, "on lamp A's point");
    p = PointsOf(runs[1]);
    ASSERT_EQ(p.size(), 2u);
    ExpectAt(p[0], 2000, 0, "from lamp A");
    ExpectAt(p[1], 2000, 2000, "to the switch");
    p = PointsOf(runs[3]);
    ASSERT_EQ(p.size(), 2u);
    ExpectAt(p[0], 4000, 0, "from lamp B");
    // No device stands here, so the run keeps the drawn end.
    ExpectAt(p[1], 5000, 0, "to the wire's end");
    p = PointsOf(runs[4]);
    ASSERT_EQ(p.size(), 2u);
    // Drawn from 7500, placed from 5000, so the run covers the gap as well.
    ExpectAt(p[0], 5000, 0, "the joined wire starts where the gap starts");
    ExpectAt(p[1], 9000, 0, "");
    // The devices follow the circuit because Trace leaves the change of loop switched on.
    EXPECT_EQ(FLampA->GetLoopIDPath(), FWL2->GetIDPath());
    EXPECT_EQ(FLampB->GetLoopIDPath(), FWL2->GetIDPath());
    EXPECT_EQ(FSwitch->GetLoopIDPath(), FWL2->GetIDPath());
    EXPECT_EQ(FBox->GetLoopIDPath(), FWL1->GetIDPath()) << "the box keeps its own";

    QString error;
    // One call takes back the runs and the loops of the devices together.
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(FLampA->GetLoopIDPath(), FWL1->GetIDPath());
    EXPECT_EQ(FSwitch->GetLoopIDPath(), FWL1->GetIDPath());
}

TEST_F(CircuitRecognitionTest, ExcludingATracedLineExcludesEverythingBeyondIt)
{
    Loops();
    ShowPlan(Lighting);
    Devices();
    WireSet();
    TCaIdentifyCircuitCommand* command = Start();
    ASSERT_NE(command, nullptr);
    Click(1000, 0);
    Trace(U("WL1"), 2);
    // A point on wire 1, which is drawn from 2100 to 3900, clear of both lamps.
    Click(2500, 0);
    TCaElectricLine* l1 = Find(command, ByHandle("line 1"));
    ASSERT_NE(l1, nullptr);
    EXPECT_TRUE(l1->IsBreak());
    // Excluded by the first click, taken in again by the second, so wire 2 must still be placed.
    Click(2000, 1000);
    Click(2000, 1000);
    EXPECT_FALSE(Find(command, ByHandle("line 2"))->IsBreak()) << "a second click takes it in again";
    Screen().save(ScreenshotPath(U("circuit_excluded")));
    RightClick();
    const std::vector<TCaComponent*> runs = Runs();
    // Wires 3 and 4 hang below wire 1 in the tree and go with it, which leaves two of the five.
    ASSERT_EQ(runs.size(), 2u) << "box-A and A-switch only";
    ExpectAt(PointsOf(runs[1]).back(), 2000, 2000, "the switch run stays");
}

TEST_F(CircuitRecognitionTest, CancelEmptiesThePicksAndExcludingTheRootPlacesNothing)
{
    Loops();
    ShowPlan(Lighting);
    Devices();
    WireSet();
    TCaIdentifyCircuitCommand* command = Start();
    ASSERT_NE(command, nullptr);
    Click(1000, 0);
    // Trace always presses OK, so cancelling needs a handler of its own.
    WhenModal<TfrmIdentifyCircuitSettinig>([](TfrmIdentifyCircuitSettinig* d) { QTest::mouseClick(d->btnCancel, Qt::LeftButton); });
    RightClick();
    EXPECT_TRUE(command->OriginalLineList().empty());
    EXPECT_TRUE(command->LineList().empty());

    // Cancel has dropped the pick, so the wire has to be picked afresh.
    Click(1000, 0);
    Trace(U("WL1"), 2);
    // Now the same click falls on the traced root and excludes it, and with it the whole tree.
    Click(1000, 0);
    Asked.clear();
    const int steps = TCaUndoCommandList::GetInstance().Count();
    RightClick();
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(Asked, QStringList{U("没有要识别的回路")});
    // The count of steps is taken before the placing click, so one more is the step that click
    // opened, although nothing was placed in it.
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), steps + 1) << "the empty step stays";
}

TEST_F(CircuitRecognitionTest, WithoutASystemNumberTheMessageNamesTheSpecialitysCaption)
{
    // The speciality is set without calling Loops, so it exists but has no system numbers.
    FPrj->GetCompBusiType()->AddCompSpec(U("电气"));
    FPrj->SetCurPrjSepc(U("电气"));
    ShowPlan(Lighting);
    WireSet();
    TCaIdentifyCircuitCommand* command = Start();
    ASSERT_NE(command, nullptr);
    Click(1000, 0);
    Asked.clear();
    // The message comes in place of the dialog. Since the pick is kept, the user can add a loop
    // and go on without picking again.
    RightClick();
    EXPECT_EQ(Asked, QStringList{U("没有选择或设置电气回路，请先选择或设置电气回路！")});
    EXPECT_EQ(command->OriginalLineList().size(), 1u) << "the picks stay";
}

TEST_F(CircuitRecognitionTest, AutoBreakCutsARunPassingThreeDevicesIntoFourWithTheMarksCounts)
{
    Loops();
    ShowPlan(ThroughLamps);
    TCaComponentSet* lamps = AddSet(U("吸顶灯"), tdtPoint, {}, U("灯具"));
    Device(lamps, 2000, 0);
    Device(lamps, 4000, 0);
    Device(lamps, 6000, 0);
    WireSet();
    TCaIdentifyCircuitCommand* command = Start();
    ASSERT_NE(command, nullptr);
    Click(1000, 0);
    // The third argument switches on the cutting at devices, which is off by default in Trace.
    Trace(U("WL1"), 2, true);
    ASSERT_EQ(command->LineList().size(), 1u);
    TCaElectricLine* root = command->LineList()[0].get();
    // Three lamps inside the wire from 0 to 8000 give three cuts and so four pieces.
    ASSERT_EQ(root->LineSegCount(), 4);
    EXPECT_TRUE(root->AutoBreak());
    RightClick();
    const std::vector<TCaComponent*> runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    // Neighbouring values are the ends of one piece: piece 1 runs from 2000 to 4000.
    const double xs[] = {0, 2000, 4000, 6000, 8000};
    for (int i = 0; i < 4; ++i) {
        const std::vector<TGPointF> p = PointsOf(runs[size_t(i)]);
        ASSERT_EQ(p.size(), 2u);
        ExpectAt(p[0], xs[i], 0, "piece start");
        ExpectAt(p[1], xs[i + 1], 0, "piece end");
    }
    // The block mark crossing the wire gives the wire its count; the text its last stretch.
    EXPECT_EQ((QStringList{Count(runs[0]), Count(runs[1]), Count(runs[2]), Count(runs[3])}),
              (QStringList{U("4"), U("4"), U("4"), U("3")}));
}

// A wire inside one lamp's box, a wire on another layer 10 away, a wire lying back over the
// run and a collinear wire on the first layer after a gap.
const QByteArray Edges = R"({
  "layers": [{"name": "电气-照明", "color": 1}, {"name": "电气-动力", "color": 3}],
  "blocks": [{"name": "灯", "size": 200}],
  "inserts": [{"block": "灯", "at": [0, 0], "layer": "电气-照明"}],
  "lines": [{"from": [-50, 0], "to": [50, 0], "layer": "电气-照明"},
            {"from": [60, 0], "to": [1000, 0], "layer": "电气-动力"},
            {"from": [-300, 0], "to": [-200, 0], "layer": "电气-动力"},
            {"from": [2000, 0], "to": [2500, 0], "layer": "电气-照明"}]
})";

TEST_F(CircuitRecognitionTest, EndsInOneBoxNearEndsOnOtherLayersAndRunsLyingBack)
{
    Loops();
    // Between wire 1, which ends at 1000, and wire 3, which starts at 2000, and 60 off their line.
    FEmptyX = 1500;
    FEmptyY = 60;
    ShowPlan(Edges);
    TCaComponent* lamp = Device(AddSet(U("吸顶灯"), tdtPoint, {}, U("灯具")), 0, 0);
    WireSet();
    TCaIdentifyCircuitCommand* command = Start();
    ASSERT_NE(command, nullptr);
    // Wire 0 runs from -50 to 50, all inside the lamp's box of 100 to each side.
    Click(30, 0);
    ASSERT_EQ(command->OriginalLineList().size(), 1u);
    ASSERT_EQ(command->OriginalLineList()[0], ByHandle("line 0"));
    Trace(U("WL1"), 2);
    TCaElectricLine* root = command->LineList()[0].get();
    EXPECT_EQ(root->BlockOnStartPoint(), nullptr) << "the wire is part of the lamp's symbol";
    EXPECT_EQ(root->BlockOnLastPoint(), nullptr);
    ASSERT_EQ(root->SonCount(), 1);
    // Wire 1 starts at 60, 10 away from the end at 50. That counts as touching, so the layer does
    // not matter and it is no merge.
    TCaElectricLine* next = root->Son(0);
    EXPECT_EQ(next->LineEntity(), ByHandle("line 1")) << "10 away joins on another layer";
    EXPECT_FALSE(next->IsMergeWithParent());
    // Wire 3 is 1000 further on, less than the gap of 2500 that joins in the lighting plan, but it
    // lies on another layer than wire 1.
    EXPECT_EQ(next->SonCount(), 0) << "the wire lying back and the wire on the other layer do not join";
    RightClick();
    EXPECT_EQ(Runs().size(), 2u);
    EXPECT_EQ(lamp->GetLoopIDPath(), FWL1->GetIDPath());
}

TEST_F(CircuitRecognitionTest, PointToPointRunsGoStraightFromDeviceToDeviceAndEveryLineOnce)
{
    Loops();
    ShowPlan(Lighting);
    Devices();
    WireSet();
    TCaIdentifyCircuitCommand* command = Start();
    ASSERT_NE(command, nullptr);
    Click(1000, 0);
    // Trace has no argument for point-to-point, so the dialog is answered here; the loop and the
    // other options stay as it shows them.
    WhenModal<TfrmIdentifyCircuitSettinig>([](TfrmIdentifyCircuitSettinig* d) {
        d->etRootNumber->setValue(5);
        d->cbAutoBreak->setChecked(false);
        d->cbPointToPoint->setChecked(true);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    RightClick();
    ASSERT_EQ(command->LineList().size(), 1u);
    RightClick();
    const std::vector<TCaComponent*> runs = Runs();
    ASSERT_EQ(runs.size(), 5u);
    // The sides first (lamp A's wires, on from lamp B), then the run between the root's devices.
    const double ends[][4] = {{2000, 0, 2000, 2000}, {2000, 0, 4000, 0}, {4000, 0, 5000, 0}, {5000, 0, 9000, 0}, {0, 0, 2000, 0}};
    // The root's run comes last here, whereas the ordinary placing puts it first; the counts below
    // are therefore looked up by these positions.
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::vector<TGPointF> p = PointsOf(runs[i]);
        ASSERT_EQ(p.size(), 2u);
        ExpectAt(p[0], ends[i][0], ends[i][1], "start");
        ExpectAt(p[1], ends[i][2], ends[i][3], "end");
    }
    EXPECT_EQ(Count(runs[0]), U("2"));
    EXPECT_EQ(Count(runs[1]), U("3"));
    // The root's run has no mark and keeps the 5 from the dialog.
    EXPECT_EQ(Count(runs[4]), U("5"));
}

// A set joining a conduit with wires, named by the shipped naming rules, over a handbook with
// the conduit size for 4 wires only.
class CombinedSetCircuitTest : public CircuitRecognitionTest {
protected:
    // The application path is moved to a temporary directory before the handbook is created,
    // because SysDataPath is used to build its file name.
    void SetUp() override
    {
        CircuitRecognitionTest::SetUp();
        FOldAppPath = AppPath();
        SetAppPath(FApp.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        // One row only: four BV 2.5 wires need SC 25. The helper returns an error text, so an
        // empty string means success.
        ASSERT_EQ(CreateHardwareDatabase(SysDataPath() + U("五金手册.FDB"), {{U("BV"), U("2.5"), 4, U("SC"), U("25")}}),
                  QString());
        // The rule list is global, so TearDown has to empty it or the tests after this one would
        // name their sets by it.
        AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
        ASSERT_EQ(AutoNameRuleList->LoadFromFile(testsupport::DataDir() +
                                                 U("/系统数据/字串展示规则/构件自动命名规则.rul")),
                  0);
    }
    void TearDown() override
    {
        AutoNameRuleList.reset();
        // Done before the path goes back and before FApp deletes its directory together with the
        // fixture.
        TUniDACFactory::FreeInstance();
        SetAppPath(FOldAppPath);
        CircuitRecognitionTest::TearDown();
    }
    // Three BV 2.5 wires in an SC 20 conduit, made current.
    TCaComponentSet* CombinedSet()
    {
        // Named as its own naming rule names it, so that runs of 3 wires stay in it.
        TCaComponentSet* set = AddSet(U("BV-3×2.5+SC20"), tdtLines, {}, U("导线-导管"));
        set->SetCompCategory(U("配管、配线"));
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        temp->SetCompSpec(U("电气"));
        temp->SetCompCategory(U("配管、配线"));
        // Adds one part to the template, each parameter given as a code and an expression, and
        // hands it over to the template.
        const auto sub = [temp](const QString& AName, std::initializer_list<std::pair<const char*, const char*>> AParams) {
            auto comp = std::make_unique<TCaTemplateComponent>();
            comp->SetName(AName);
            for (const auto& [code, expr] : AParams)
                comp->GetParamList()->AddParam(U(code), U(code), U(expr), false, U("属性"), ptText, pitInput, etEditBox);
            comp->Calc();
            comp->SetOwner(temp);
            (void)temp->IOwningList::Add(std::move(comp));
        };
        // The order counts: the test reads the wire as item 0 and the conduit as item 1.
        sub(U("导线"), {{"导线型号", "BV"}, {"导线规格", "2.5"}, {"根数", "3"}});
        sub(U("导管"), {{"导管材质", "SC"}, {"导管规格", "20"}});
        Sets()->SetCurrentCompSet(set);
        return set;
    }
    // Collects every set of that name, not just the first, so that a size of 1 proves there is no
    // duplicate.
    std::vector<TCaComponentSet*> Named(const QString& AName) const
    {
        std::vector<TCaComponentSet*> out;
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetName() == AName)
                out.push_back(Sets()->GetSet(i));
        return out;
    }

    QTemporaryDir FApp;
    QString FOldAppPath;
};

TEST_F(CombinedSetCircuitTest, RunsOfAnotherCountGetASiblingSetMadeOnceWithTheTablesConduitSize)
{
    Loops();
    ShowPlan(Lighting);
    Devices();
    TCaComponentSet* base = CombinedSet();
    // Counted after the combined set is made, so the difference at the end covers only sets made
    // by the recognition.
    const int setsBefore = Sets()->Count();
    TCaIdentifyCircuitCommand* command = Start();
    ASSERT_NE(command, nullptr);
    Click(1000, 0);
    Trace(U("WL1"), 5);
    RightClick();
    const std::vector<TCaComponent*> runs = Runs();
    ASSERT_EQ(runs.size(), 5u);
    // Counts 5, 2, 3, 4, 4: the run of 3 stays in the set itself.
    EXPECT_EQ(runs[2]->GetComponentSet(), base);
    const std::vector<TCaComponentSet*> four = Named(U("BV-4×2.5+SC25"));
    ASSERT_EQ(four.size(), 1u) << "made once";
    EXPECT_EQ(runs[3]->GetComponentSet(), four[0]);
    EXPECT_EQ(runs[4]->GetComponentSet(), four[0]) << "and reused";
    TCaTemplateComponent* temp = four[0]->GetTemplateComponent(0);
    ASSERT_NE(temp, nullptr);
    auto* conduit = dynamic_cast<TCaBaseComponent*>(temp->GetItem(1));
    ASSERT_NE(conduit, nullptr);
    // The part was called 导管 when it was made, so its name has been renewed along with the size.
    EXPECT_EQ(conduit->GetName(), U("SC-25"));
    EXPECT_EQ(conduit->GetParamList()->GetParamResultByCode(U("导管规格")), U("25"));
    auto* wire = dynamic_cast<TCaBaseComponent*>(temp->GetItem(0));
    EXPECT_EQ(wire->GetParamList()->GetParamResultByCode(U("根数")), U("4"));
    // No row for 5 or 2 wires: the conduit keeps its own size.
    ASSERT_EQ(Named(U("BV-5×2.5+SC20")).size(), 1u);
    EXPECT_EQ(runs[0]->GetComponentSet(), Named(U("BV-5×2.5+SC20"))[0]);
    ASSERT_EQ(Named(U("BV-2×2.5+SC20")).size(), 1u);
    // One new set each for 5, 2 and 4 wires. The run of 3 uses the set itself and the second run
    // of 4 finds the one already made.
    EXPECT_EQ(Sets()->Count(), setsBefore + 3);
}

TEST(CircuitCommand, MarksConvertByTheRunTimesRules)
{
    struct TCase {
        const char* Text;
        bool Ok;
        int Number;
    };
    // A leading $, 0x or x means hexadecimal: $1A is 1 * 16 + 10 = 26 and 0x10 is 16. Fractions,
    // empty text and names are refused.
    const TCase cases[] = {{"3", true, 3}, {"-2", true, -2}, {"$1A", true, 26}, {"0x10", true, 16}, {"x3", true, 3},
                           {"3.5", false, 0}, {"", false, 0}, {"WL1", false, 0}};
    for (const TCase& c : cases) {
        int n = 0;
        EXPECT_EQ(TCaIdentifyCircuitCommand::MarkNumber(QString::fromUtf8(c.Text), n), c.Ok) << c.Text;
        // The number is compared only after a success; what a refused text leaves in it is not
        // laid down here.
        if (c.Ok) {
            EXPECT_EQ(n, c.Number) << c.Text;
        }
    }
}

TEST(CircuitCommand, BreakLineSegKeepsThePieceFirstThenTheNewOnesInOrder)
{
    TCaElectricLine line;
    line.AddLineSeg(0, 0, 10, 0, 3);
    line.AddLineSeg(10, 0, 10, 10, 3);
    // Three cuts at 2, 5 and 8 turn the piece from 0 to 10 into four. With the second piece the
    // line then has five.
    const std::vector<TElectricLineSeg*> out = line.BreakLineSeg(0, {{2, 0}, {5, 0}, {8, 0}});
    ASSERT_EQ(out.size(), 4u);
    ASSERT_EQ(line.LineSegCount(), 5);
    const double ends[][2] = {{0, 2}, {2, 5}, {5, 8}, {8, 10}};
    for (int i = 0; i < 4; ++i) {
        // The result holds the line's own pieces, not copies. They take places 0 to 3, and the
        // former piece 1 moves to place 4.
        EXPECT_EQ(line.LineSeg(i), out[size_t(i)]);
        EXPECT_EQ(line.LineSeg(i)->Point0.x, ends[i][0]);
        EXPECT_EQ(line.LineSeg(i)->Point1.x, ends[i][1]);
        // The new pieces inherit the count of the piece they were cut from.
        EXPECT_EQ(line.LineSeg(i)->RootNumber, 3);
    }
    EXPECT_EQ(line.LineSeg(4)->Point1.y, 10) << "the next piece untouched";
    // The count of a cut line: piece 1 when reached at its first point, else piece 0.
    line.LineSeg(0)->RootNumber = 7;
    // Only piece 0 now reads 7 while piece 1 still reads 3, so the two start ends give different
    // answers.
    line.FStartIndex = 0;
    EXPECT_EQ(line.RootNumber(), 3);
    line.FStartIndex = 1;
    EXPECT_EQ(line.RootNumber(), 7);
}

} // namespace
