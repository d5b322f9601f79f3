// The water pipe circuit recognition as the user works it on a real CAD page: a pipe and a size
// text picked by clicks, the settings dialog answered, the traced run cut at devices and
// branches and sized by its marks, and the placed pipes with their sets, system number, pipe
// sizes from the handbook and one undo step.
#include "CircuitRecognitionSupport.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "Drawing/recognition/forms/unFrmIdentifyWaterCircuitSetting.h"
#include "Drawing/recognition/unCaIdentifyWaterCircuitCommand.h"
#include <QLabel>
#include <QLineEdit>

using namespace circuittest;

namespace {

// A riser (line 0) with a branch on another layer ending on its middle (line 1), a collinear
// pipe after a gap of 2500 (line 2) and one after a further gap of 3500 (line 3); "DN100" under
// the riser, "DN25" by the branch.
const QByteArray Riser = R"({
  "layers": [{"name": "给排水-给水", "color": 3}, {"name": "给排水-支管", "color": 3}],
  "lines": [{"from": [0, 0], "to": [10000, 0], "layer": "给排水-给水"},
            {"from": [5000, 3000], "to": [5000, 0], "layer": "给排水-支管"},
            {"from": [12500, 0], "to": [14000, 0], "layer": "给排水-给水"},
            {"from": [17500, 0], "to": [19000, 0], "layer": "给排水-给水"}],
  "texts": [{"text": "DN100", "at": [2000, -160], "height": 100, "layer": "给排水-给水"},
            {"text": "DN25", "at": [5030, 1500], "height": 100, "layer": "给排水-给水"}]
})";

// A pipe from basin 0 through basins 1, 2 and 3 to basin 4, "DN25" by its first stretch and
// "De110" by its last; a "DN70" on another layer by its middle.
const QByteArray ThroughBasins = R"({
  "layers": [{"name": "给排水-给水", "color": 3}, {"name": "标注", "color": 7}],
  "blocks": [{"name": "洗脸盆", "size": 200}],
  "inserts": [{"block": "洗脸盆", "at": [0, 0], "layer": "给排水-给水"},
              {"block": "洗脸盆", "at": [2000, 0], "layer": "给排水-给水"},
              {"block": "洗脸盆", "at": [4000, 0], "layer": "给排水-给水"},
              {"block": "洗脸盆", "at": [6000, 0], "layer": "给排水-给水"},
              {"block": "洗脸盆", "at": [8000, 0], "layer": "给排水-给水"}],
  "lines": [{"from": [100, 0], "to": [7900, 0], "layer": "给排水-给水"}],
  "texts": [{"text": "DN25", "at": [900, 80], "height": 100, "layer": "给排水-给水"},
            {"text": "De110", "at": [6900, 80], "height": 100, "layer": "给排水-给水"},
            {"text": "DN70", "at": [4900, 80], "height": 100, "layer": "标注"}]
})";

// Gives each test its own application folder with a small pipe table, the shipped naming rules and
// known helper settings. A run then goes through fixed stages: StartWater starts the command,
// clicks pick a line and perhaps a size text, TraceWater right-clicks and answers the dialog, and
// a second right click places the pipes. WaterLoops and PipeSet must come before StartWater, as
// placing needs a system number and a current pipe set to derive others from.
class WaterCircuitTest : public CircuitRecognitionTest {
protected:
    void SetUp() override
    {
        // The base comes first because the helper used at the end of this method is reached
        // through its view.
        CircuitRecognitionTest::SetUp();
        FOldAppPath = AppPath();
        // The system data path follows the application path, so from here on the handbook is
        // looked for in the temporary folder.
        SetAppPath(FApp.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        // Each row holds material, DN, outer diameter, wall and inner diameter. The four decimals
        // of the DN 25 row test the rounding. The row "PPR管" has the DN of another row but sizes
        // of 1, so a lookup by the wrong material name would show.
        ASSERT_EQ(CreateHardwareDatabase(SysDataPath() + U("五金手册.FDB"), {}, {},
                                         {{U("给水用PP-R"), 100, 110, 10.0, 90},
                                          {U("给水用PP-R"), 25, 25, 2.3456, 20.3088},
                                          {U("PPR管"), 25, 1, 1, 1}}),
                  QString());
        // The sets made for new diameters are named by these rules, as in "PPRDN100". LoadFromFile
        // returns 0 on success.
        AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
        ASSERT_EQ(AutoNameRuleList->LoadFromFile(testsupport::DataDir() +
                                                 U("/系统数据/字串展示规则/构件自动命名规则.rul")),
                  0);
        // The helper remembers the last dialog settings. -1 means that no diameter is remembered
        // yet, in which case the dialog takes the one of the current set.
        FImageOper()->SetPipeDiameter(-1);
        FImageOper()->SetIsChangeLoop(true);
        FImageOper()->SetBySameColor(true);
    }
    void TearDown() override
    {
        // Undoes SetUp backwards: the database is let go while its folder still exists, the path
        // is put back, and the base is taken down last.
        AutoNameRuleList.reset();
        TUniDACFactory::FreeInstance();
        SetAppPath(FOldAppPath);
        CircuitRecognitionTest::TearDown();
    }
    TCaImageCADOper* FImageOper() { return FView->CaImageCADOper(); }
    // JL1 is current and JL2 is spare, so a test that chooses JL2 in the dialog can see the pipes,
    // the devices and the current loop change over.
    void WaterLoops()
    {
        FPrj->GetCompBusiType()->AddCompSpec(U("给排水"));
        FPrj->SetCurPrjSepc(U("给排水"));
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        ASSERT_NE(loops, nullptr);
        FWL1 = loops->GetLoop(loops->AddLoop(U("JL1")));
        FWL2 = loops->GetLoop(loops->AddLoop(U("JL2")));
        loops->SetCurLoop(FWL1);
    }
    // A water pipe set of the material and DN, named as the naming rules name it, made current.
    TCaComponentSet* PipeSet(const QString& AMaterial, int ADN)
    {
        TCaComponentSet* set = AddSet(U("管道"), tdtLines, {}, U("给水管"));
        set->SetCompSpec(U("给排水"));
        set->SetCompCategory(U("管道"));
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        temp->SetCompSpec(U("给排水"));
        temp->SetCompCategory(U("管道"));
        TCaCompParamList* params = temp->GetParamList();
        // Material and DN are inputs. Wall, outer and inner diameter start at 0, so any other
        // value found in them later was filled in from the pipe table.
        params->AddParam(U("管道材质"), U("管道材质"), AMaterial, false, U("属性"), ptText, pitInput, etEditBox);
        params->AddParam(U("公称管径D_0"), U("公称管径D_0"), IntToStr(ADN), false, U("属性"), ptNumber, pitInput, etEditBox);
        for (const char* code : {"管道壁厚H", "外径", "内径"})
            params->AddParam(U(code), U(code), U("0"), false, U("属性"), ptNumber, pitDispose, etEditBox);
        params->AddParam(U("构件类型"), U("构件类型"), U("给水管"), false, U("属性"), ptText, pitDispose, etEditBox);
        // Calc runs after the last parameter is added, since the tests read calculated results and
        // not just the expressions.
        temp->Calc();
        set->SetName(AMaterial + U("DN") + IntToStr(ADN));
        Sets()->SetCurrentCompSet(set);
        return set;
    }
    // Starts the command by its class name through the mediator. The result is null if no handler
    // is set, the handler refuses, or another command is current, so callers check it. Each run
    // needs a new call.
    TCaIdentifyWaterCircuitCommand* StartWater()
    {
        if (!Mediator().SetBaseCADCommandEvent || !Mediator().SetBaseCADCommandEvent(U("TCaIdentifyWaterCircuitCommand")))
            return nullptr;
        return dynamic_cast<TCaIdentifyWaterCircuitCommand*>(Mediator().GetCommand());
    }
    // The right click that opens the settings, answered with the loop, the default DN and the options.
    void TraceWater(const QString& ALoop, const QString& ADN, bool ASameColor = true, bool AChangeLoop = true)
    {
        // Shows that the dialog really opened. Otherwise a right click that opened nothing would
        // pass unnoticed, with none of the answers given.
        bool asked = false;
        // The answer is set up before the right click, because a modal dialog keeps that click
        // from returning until it is closed.
        WhenModal<TfrmIdentifyWaterCircuitSetting>([&](TfrmIdentifyWaterCircuitSetting* d) {
            asked = true;
            // The entries carry the speciality in front, as in "给排水/JL1", so the loop is found by
            // the end of the text.
            d->cbLoop->setCurrentIndex(d->cbLoop->findText(ALoop, Qt::MatchEndsWith));
            d->etPipeDiameter->setText(ADN);
            d->cbChangeLoop->setChecked(AChangeLoop);
            d->cbSameColor->setChecked(ASameColor);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        RightClick();
        EXPECT_TRUE(asked);
    }
    // Searches the tree below each root and returns the first hit; null means that the trace did
    // not reach the entity.
    static TCaWaterLine* FindWater(TCaIdentifyWaterCircuitCommand* C, const TsgDXFEntity* E)
    {
        for (const auto& root : C->LineList())
            if (TCaWaterLine* l = root->FindLineByEntity(E))
                return l;
        return nullptr;
    }
    static QString DN(TCaComponent* AComp) { return AComp->GetParamList()->GetParamResultByCode(U("公称管径D_0")); }
    // Returns all sets of the name and not just the first, so that a test can see whether a set
    // was made twice.
    std::vector<TCaComponentSet*> Named(const QString& AName) const
    {
        std::vector<TCaComponentSet*> out;
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetName() == AName)
                out.push_back(Sets()->GetSet(i));
        return out;
    }
    // A click on a spot of the entity that picks it.
    void ClickEntity(const char* AKey)
    {
        Repaint();
        TsgDXFEntity* e = ByHandle(AKey);
        ASSERT_NE(e, nullptr);
        const QRectF b = e->Box();
        // Tries a grid of 19 by 19 spots inside the box, leaving out its edges, and stops at the
        // first that works.
        for (int j = 1; j < 20; ++j)
            for (int i = 1; i < 20; ++i) {
                const TGPointF c = Canvas(b.left() + b.width() * i / 20, b.top() + b.height() * j / 20);
                // The spot as the click hits it, on a whole pixel.
                const QPoint at = FView->DrawingToScreen(c.x, c.y);
                const TGPointF hit = FView->ScreenToDrawing(at.x(), at.y());
                // Asks beforehand what this very pixel would pick. The box of a text also covers
                // spots where nothing or another entity is hit, and a click there would change the
                // wrong thing.
                if (FImageOper()->PickupEntity(hit.x, hit.y) == e) {
                    QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, at);
                    QApplication::processEvents();
                    return;
                }
            }
        // Reached when no spot of the grid picks the entity; the test is marked as failed but runs
        // on.
        ADD_FAILURE() << "no spot picks " << AKey;
    }
    void Basins()
    {
        TCaComponentSet* basins = AddSet(U("洗脸盆"), tdtPoint, {}, U("卫生器具"));
        // The components sit on the five basin blocks of the drawing, at x 0, 2000, 4000, 6000 and
        // 8000, so FBasins[i] stands at 2000 times i.
        for (int i = 0; i < 5; ++i)
            FBasins.push_back(Device(basins, 2000.0 * i, 0));
    }

    QTemporaryDir FApp;
    QString FOldAppPath;
    std::vector<TCaComponent*> FBasins;
};

TEST(WaterCircuitCommand, MarksAreTheDigitsAfterDnElseDe)
{
    struct TCase {
        const char* Text;
        bool Ok;
        int Number;
    };
    // The mark may stand anywhere in the text and in either case: "node12" contains "de12" and
    // gives 12. The digits must follow directly, so "dn 25" fails, and they end at the first other
    // character, so "De110x10" gives 110. Once DN is found, De is no longer tried, even if no
    // digits follow, as in "DNde32".
    const TCase cases[] = {{"DN25", true, 25},    {"De32", true, 32},     {"dn 25", false, 0}, {"DN", false, 0},
                           {"node12", true, 12},  {"给水DN100 i=0.003", true, 100}, {"De110x10", true, 110},
                           {"dn25de32", true, 25}, {"DNde32", false, 0},  {"", false, 0},    {"PPR", false, 0}};
    for (const TCase& c : cases) {
        int n = 0;
        EXPECT_EQ(TCaIdentifyWaterCircuitCommand::ReadMarkNumber(U(c.Text), n), c.Ok) << c.Text;
        // After a failure the number is not checked, so callers should not read it.
        if (c.Ok) {
            EXPECT_EQ(n, c.Number) << c.Text;
        }
    }
}

TEST(WaterCircuitCommand, PipeMaterialsOfTheDrawingMapToThoseOfThePipeTable)
{
    struct TCase {
        const char* Material;
        const char* Kind;
        const char* Table;
    };
    // For PVC-U the kind of pipe decides between the drain and the supply table. A rainwater pipe
    // is neither and keeps the plain name, as does a material without a mapping.
    const TCase cases[] = {{"PPR", "", "给水用PP-R"},           {"PVC-U", "排水管", "排水用PVC-U"},
                           {"PVC-U", "给水管", "给水用PVC-U"},   {"PVC-U", "雨水管", "PVC-U"},
                           {"镀锌钢管", "给水管", "镀锌钢管"}};
    for (const TCase& c : cases)
        EXPECT_EQ(TCaIdentifyWaterCircuitCommand::PipeTableMaterial(U(c.Material), U(c.Kind)), U(c.Table)) << c.Material;
}

TEST(WaterCircuitCommand, APieceCutKeepsItsDiameterAndTheLineAnswersThePieceItWasReachedBy)
{
    TCaWaterLine line;
    line.AddLineSeg(0, 0, 10, 0, 25);
    // Cutting the piece at x 4 gives two pieces. Both keep the 25, but the new one does not count
    // as matched by a text.
    const std::vector<TWaterLineSeg*> out = line.BreakLineSeg(0, {{4, 0}});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]->PipeDiameter, 25);
    EXPECT_FALSE(out[1]->IsMatchText);
    out[0]->PipeDiameter = 40;
    // With start index 0 the line answers with out[1], still 25; with 1 it answers with out[0],
    // which was just set to 40.
    line.FStartIndex = 0;
    EXPECT_EQ(line.PipeDiameter(), 25);
    line.FStartIndex = 1;
    EXPECT_EQ(line.PipeDiameter(), 40);
    // Setting the diameter on the line reaches all its pieces, not just the one it answers with.
    line.SetPipeDiameter(50);
    EXPECT_EQ(out[0]->PipeDiameter, 50);
    EXPECT_EQ(out[1]->PipeDiameter, 50);
    auto son = std::make_unique<TCaWaterLine>();
    // The grandson is added first, because ownership of the son passes to the line on the next
    // statement.
    son->AddSonLine(std::make_unique<TCaWaterLine>());
    line.AddSonLine(std::move(son));
    line.Son(0)->FIsBreak = true;
    // The line, its son and its grandson make 3, although the son is excluded.
    EXPECT_EQ(line.Count(), 3) << "excluded lines count";
}

TEST_F(WaterCircuitTest, ARiserIsCutByItsBranchJoinedAcrossAGapAndPlacedBySetsPerDiameterInOneUndoStep)
{
    WaterLoops();
    ShowPlan(Riser);
    // DN 32 occurs nowhere in the drawing, so the sets for DN 100 and DN 25 both have to be made
    // during placing.
    TCaComponentSet* base = PipeSet(U("PPR"), 32);
    const int setsBefore = Sets()->Count();
    TCaIdentifyWaterCircuitCommand* command = StartWater();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetDrawingHint(), U("请选择一根管线和一个管径标识，右键开始识别，ESC取消！"));
    // With nothing picked the right click asks for a line, opens no dialog and leaves the command
    // running.
    RightClick();
    EXPECT_EQ(Asked, QStringList{U("请选择至少一根管线！")});
    EXPECT_EQ(Mediator().GetCommand(), command);

    // One line at most: a second is ignored, the same one unpicks.
    Click(1000, 0);
    Click(13000, 0);
    ASSERT_EQ(command->OriginalLineList().size(), 1u);
    EXPECT_EQ(command->OriginalLineList()[0], ByHandle("line 0"));
    Click(1000, 0);
    EXPECT_TRUE(command->OriginalLineList().empty());
    Click(1000, 0);
    Screen().save(ScreenshotPath(U("water_picked")));

    // The branch lies on another layer: only without the colour filter is it a candidate.
    TraceWater(U("JL2"), U("40"), false);
    EXPECT_EQ(command->GetDrawingHint(), U("右键开始布置构件，ESC取消"));
    ASSERT_EQ(command->LineList().size(), 1u);
    EXPECT_EQ(command->TextMarkList().size(), 2u);
    TCaWaterLine* root = command->LineList()[0].get();
    // The default of 40 from the dialog is not used, as both the riser and the branch have a mark
    // of their own.
    EXPECT_EQ(root->PipeDiameter(), 100);
    ASSERT_EQ(root->LineSegCount(), 2) << "cut where the branch ends";
    ExpectAt(root->LineSeg(0)->Point1, 5000, 0, "the branch point");
    ASSERT_EQ(root->SonCount(), 2);
    TCaWaterLine* joined = root->Son(0);
    EXPECT_EQ(joined->LineEntity(), ByHandle("line 2"));
    EXPECT_TRUE(joined->IsMergeWithParent()) << "a gap of 2500 joins";
    EXPECT_EQ(joined->SonCount(), 0) << "a gap of 3500 does not";
    EXPECT_EQ(root->Son(1)->LineEntity(), ByHandle("line 1"));
    // The branch is drawn from y 3000 down to the riser, so it is reached at its second point,
    // index 1.
    EXPECT_EQ(root->Son(1)->StartIndex(), 1);
    EXPECT_EQ(root->Son(1)->PipeDiameter(), 25);
    EXPECT_EQ(FindWater(command, ByHandle("line 3")), nullptr);
    // The riser, the joined pipe and the branch. The riser counts once although it is cut into two
    // pieces.
    EXPECT_EQ(root->Count(), 3);
    Screen().save(ScreenshotPath(U("water_traced")));

    RightClick();
    EXPECT_EQ(command->GetCommandState(), cmsFinish);
    // JL1 was current before; placing makes the loop chosen in the dialog the current one.
    EXPECT_EQ(CurLoop(), FWL2);
    std::vector<TCaComponent*> runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    // The riser gives two pipes, cut at 5000. The joined pipe starts at 10000 and not at 12500, so
    // the gap is closed. The branch keeps the direction in which it was drawn.
    const struct {
        double X0, Y0, X1, Y1;
        const char* DN;
    } expected[] = {{0, 0, 5000, 0, "100"}, {5000, 0, 10000, 0, "100"}, {10000, 0, 14000, 0, "100"},
                    {5000, 3000, 5000, 0, "25"}};
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::vector<TGPointF> p = PointsOf(runs[i]);
        ASSERT_EQ(p.size(), 2u) << i;
        ExpectAt(p[0], expected[i].X0, expected[i].Y0, "start");
        ExpectAt(p[1], expected[i].X1, expected[i].Y1, "end");
        EXPECT_EQ(DN(runs[i]), U(expected[i].DN)) << i;
        EXPECT_EQ(runs[i]->GetLoopIDPath(), FWL2->GetIDPath()) << i;
    }
    const std::vector<TCaComponentSet*> dn100 = Named(U("PPRDN100"));
    // Three pipes of DN 100 share one set, made once.
    ASSERT_EQ(dn100.size(), 1u);
    EXPECT_EQ(runs[0]->GetComponentSet(), dn100[0]);
    EXPECT_EQ(runs[2]->GetComponentSet(), dn100[0]);
    TCaTemplateComponent* temp = dn100[0]->GetTemplateComponent(0);
    // Taken from the row for DN 100: outer diameter 110, wall 10, inner diameter 90.
    EXPECT_EQ(temp->GetParamList()->GetParamResultByCode(U("管道壁厚H")), U("10"));
    EXPECT_EQ(temp->GetParamList()->GetParamResultByCode(U("外径")), U("110"));
    EXPECT_EQ(temp->GetParamList()->GetParamResultByCode(U("内径")), U("90"));
    const std::vector<TCaComponentSet*> dn25 = Named(U("PPRDN25"));
    ASSERT_EQ(dn25.size(), 1u);
    EXPECT_EQ(runs[3]->GetComponentSet(), dn25[0]);
    temp = dn25[0]->GetTemplateComponent(0);
    // The expression is read here and not the result, as the rounding is done when the value is
    // written: 2.3456 becomes 2.346 and 20.3088 becomes 20.309.
    EXPECT_EQ(temp->GetParamList()->GetItemByCode(U("管道壁厚H"))->GetParamExpr(), U("2.346")) << "rounded to 3 decimals";
    EXPECT_EQ(temp->GetParamList()->GetItemByCode(U("内径"))->GetParamExpr(), U("20.309"));
    EXPECT_EQ(Sets()->Count(), setsBefore + 2);
    EXPECT_EQ(base->GetTemplateComponent(0)->GetParamList()->GetParamResultByCode(U("公称管径D_0")), U("32"))
        << "the current set is not changed";

    // A second run of DN 25 reuses the set made for DN 25.
    command = StartWater();
    ASSERT_NE(command, nullptr);
    // Starts from the branch this time, which adds a single pipe: 4 and 1 make 5.
    Click(5000, 2000);
    TraceWater(U("JL2"), U("40"), false);
    RightClick();
    runs = Runs();
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[4]->GetComponentSet(), dn25[0]);
    EXPECT_EQ(Named(U("PPRDN25")).size(), 1u);

    QString error;
    // The steps are undone last first: this one takes the fifth pipe, the next the four of the
    // first run together.
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_EQ(Runs().size(), 4u) << "one undo takes one run";
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_TRUE(Runs().empty());
}

TEST_F(WaterCircuitTest, APipeThroughThreeDevicesGivesFourPiecesSizedByTheirMarksAndMovesTheEndDevices)
{
    WaterLoops();
    ShowPlan(ThroughBasins);
    Basins();
    // The last basin is in the target loop from the start, so it has no change to record; the
    // check of the undo step relies on this.
    FBasins[4]->SetLoopIDPath(FWL2->GetIDPath());
    PipeSet(U("PPR"), 32);
    TCaIdentifyWaterCircuitCommand* command = StartWater();
    ASSERT_NE(command, nullptr);
    Click(1000, 0);
    // The size text picked: marks only on its layer; a second click unpicks it, a third picks again.
    ClickEntity("text 0");
    ASSERT_NE(command->TextEntity(), nullptr);
    ClickEntity("text 0");
    EXPECT_EQ(command->TextEntity(), nullptr);
    ClickEntity("text 0");
    ASSERT_EQ(command->TextEntity(), ByHandle("text 0"));
    Screen().save(ScreenshotPath(U("water_text_picked")));
    TraceWater(U("JL2"), U("40"));
    EXPECT_EQ(command->TextEntity(), nullptr);
    // With a text picked, its layer limits the marks: DN25 and De110 remain.
    ASSERT_EQ(command->TextMarkList().size(), 2u) << "DN70 lies on another layer";
    for (const auto& mark : command->TextMarkList())
        EXPECT_NE(mark->Number(), 70);
    TCaWaterLine* root = command->LineList()[0].get();
    // The line is drawn from 100 to 7900, between the edges of the outer basins, but its pieces
    // run from centre to centre. The three basins in between cut it into four.
    ASSERT_EQ(root->LineSegCount(), 4);
    // DN25 at x 900 belongs to the first piece and De110 at 6900 to the last. The two pieces
    // between them have no mark and take the larger, 110.
    const int dns[] = {25, 110, 110, 110};
    const double xs[] = {0, 2000, 4000, 6000, 8000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(root->LineSeg(i)->PipeDiameter, dns[i]) << i;
        ExpectAt(root->LineSeg(i)->Point0, xs[i], 0, "on the device");
        ExpectAt(root->LineSeg(i)->Point1, xs[i + 1], 0, "on the device");
    }
    EXPECT_TRUE(root->LineSeg(0)->IsMatchText);
    EXPECT_FALSE(root->LineSeg(1)->IsMatchText) << "between two marks: the larger";
    EXPECT_TRUE(root->LineSeg(3)->IsMatchText);

    RightClick();
    const std::vector<TCaComponent*> runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(DN(runs[size_t(i)]), IntToStr(dns[i])) << i;
    // Just the devices at the two ends of the run follow it into the new loop.
    EXPECT_EQ(FBasins[0]->GetLoopIDPath(), FWL2->GetIDPath()) << "the start device moves";
    EXPECT_EQ(FBasins[2]->GetLoopIDPath(), FWL1->GetIDPath()) << "devices inside the line stay";
    // The command at the cursor is the one carried out last, here the placing of the pipes.
    auto* step = dynamic_cast<TCaAddShapeUndoCommand*>(
        TCaUndoCommandList::GetInstance().GetCommandByIndex(TCaUndoCommandList::GetInstance().GetCursor()));
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->GetBeforeCompLoopList().size(), 1u) << "the end device already in JL2 is not recorded";
    // What is recorded is the loop the device had before, since that is what the undo has to put
    // back.
    EXPECT_EQ(step->GetBeforeCompLoopList()[0].LoopIdPath, FWL1->GetIDPath());

    QString error;
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_TRUE(Runs().empty());
    // The undo has to restore the device as well as remove the pipes; otherwise the basin would
    // stay in JL2 with no pipe.
    EXPECT_EQ(FBasins[0]->GetLoopIDPath(), FWL1->GetIDPath()) << "the device's loop is back";
}

TEST_F(WaterCircuitTest, ALineWithoutMarksTakesTheDefaultAndExcludingTheRootPlacesNothing)
{
    WaterLoops();
    ShowPlan(Riser);
    PipeSet(U("PPR"), 32);
    TCaIdentifyWaterCircuitCommand* command = StartWater();
    ASSERT_NE(command, nullptr);
    Click(18000, 0);
    TraceWater(U("JL1"), U("40"));
    EXPECT_EQ(FImageOper()->PipeDiameter(), 40) << "the helper keeps the default";
    RightClick();
    std::vector<TCaComponent*> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(DN(runs[0]), U("40"));
    // The test table has no row for DN 40, yet the set is made and named all the same.
    EXPECT_EQ(dynamic_cast<TCaComponentSet*>(runs[0]->GetComponentSet())->GetName(), U("PPRDN40"));

    command = StartWater();
    ASSERT_NE(command, nullptr);
    Click(18000, 0);
    TraceWater(U("JL1"), U("40"));
    // Once the line is traced, a click on it no longer picks but excludes it.
    Click(18000, 0);
    ASSERT_TRUE(command->LineList()[0]->IsBreak());
    Asked.clear();
    RightClick();
    // Nothing is left to place, so a message appears and the command still ends; the one pipe
    // counted next comes from the first run.
    EXPECT_EQ(Asked, QStringList{U("没有要识别的回路")});
    EXPECT_EQ(Runs().size(), 1u);
    EXPECT_EQ(command->GetCommandState(), cmsFinish);
}

TEST_F(WaterCircuitTest, TheDialogShowsTheRememberedSettingsAndKeepsThemOnOkOnly)
{
    WaterLoops();
    ShowPlan(Riser);
    PipeSet(U("PPR"), 32);
    {
        TfrmIdentifyWaterCircuitSetting dialog;
        dialog.InitData(FPrj.get(), FImageOper());
        EXPECT_EQ(dialog.windowTitle(), U("管道回路识别设置"));
        EXPECT_EQ(dialog.Label1->text(), U("系统编号："));
        EXPECT_EQ(dialog.Label2->text(), U("默认管径："));
        EXPECT_EQ(dialog.cbChangeLoop->text(), U("连接的设备自动随管线变换系统编号"));
        EXPECT_EQ(dialog.cbSameColor->text(), U("只识别本图层下的相同颜色"));
        EXPECT_EQ(dialog.btnOK->text(), U("确定"));
        EXPECT_EQ(dialog.btnCancel->text(), U("取消"));
        // The helper holds -1, so the dialog falls back to the DN of the current set.
        EXPECT_EQ(dialog.etPipeDiameter->text(), U("32")) << "from the current set's template";
        EXPECT_EQ(dialog.cbLoop->currentText(), U("给排水/JL1"));
        dialog.show();
        QApplication::processEvents();
        EXPECT_FALSE(testsupport::SaveWidgetScreenshot(dialog, U("water_circuit_setting.png")).isEmpty());
        // Zero, a negative number, a fraction, letters and an empty field are all refused with the
        // same message, and the dialog stays open for another try.
        for (const char* bad : {"0", "-3", "2.5", "abc", ""}) {
            Asked.clear();
            dialog.etPipeDiameter->setText(U(bad));
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
            EXPECT_EQ(Asked, QStringList{U("请在默认管径中输入大于0的整数")}) << bad;
            EXPECT_TRUE(dialog.isVisible());
        }
        dialog.etPipeDiameter->setText(U("50"));
        dialog.cbSameColor->setChecked(false);
        // The diameter is valid by now, so the missing loop alone keeps OK from closing the
        // dialog.
        dialog.cbLoop->setCurrentIndex(-1);
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "no system number: OK does nothing";
        dialog.btnCancel->click();
        // The fields were changed to 50 and unchecked, but the helper is written on an accepted OK
        // and not while the user edits.
        EXPECT_EQ(FImageOper()->PipeDiameter(), -1) << "Cancel keeps nothing";
        EXPECT_TRUE(FImageOper()->BySameColor());
    }
    TfrmIdentifyWaterCircuitSetting dialog;
    dialog.InitData(FPrj.get(), FImageOper());
    dialog.etPipeDiameter->setText(U("50"));
    dialog.cbSameColor->setChecked(false);
    dialog.cbChangeLoop->setChecked(false);
    dialog.cbLoop->setCurrentIndex(dialog.cbLoop->findText(U("JL2"), Qt::MatchEndsWith));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.Loop(), FWL2);
    EXPECT_EQ(FImageOper()->PipeDiameter(), 50);
    EXPECT_FALSE(FImageOper()->BySameColor());
    EXPECT_FALSE(FImageOper()->IsChangeLoop());
    // A new dialog reads the helper first: 50 appears although the template of the current set
    // still says 32.
    TfrmIdentifyWaterCircuitSetting again;
    again.InitData(FPrj.get(), FImageOper());
    EXPECT_EQ(again.etPipeDiameter->text(), U("50")) << "the remembered default";
    EXPECT_FALSE(again.cbSameColor->isChecked());
}

TEST_F(WaterCircuitTest, ThePipeTableIsAskedByBoundValuesAndAMissingDatabaseGivesNothing)
{
    QString out, wall, in;
    EXPECT_TRUE(TCaIdentifyWaterCircuitCommand::ReadPipeLineSpec(QString(), U("给水用PP-R"), U("100"), out, wall, in));
    // The three output texts come in the order outer diameter, wall, inner diameter.
    EXPECT_EQ(QStringList({out, wall, in}), QStringList({U("110"), U("10"), U("90")}));
    // The material is known but has no row for DN 40, and the answer is false.
    EXPECT_FALSE(TCaIdentifyWaterCircuitCommand::ReadPipeLineSpec(QString(), U("给水用PP-R"), U("40"), out, wall, in));
    // The quotes in the material are part of the compared value and not of the query, so the text
    // matches no row.
    EXPECT_FALSE(
        TCaIdentifyWaterCircuitCommand::ReadPipeLineSpec(QString(), U("x' OR '1'='1"), U("100"), out, wall, in));
    // A DN that is not a number gives false and no exception.
    EXPECT_FALSE(TCaIdentifyWaterCircuitCommand::ReadPipeLineSpec(QString(), U("给水用PP-R"), U("DN"), out, wall, in));
    // The connection is let go first, because an open database file cannot be removed on every
    // platform.
    TUniDACFactory::FreeInstance();
    ASSERT_TRUE(QFile::remove(SysDataPath() + U("五金手册.FDB")));
    EXPECT_FALSE(TCaIdentifyWaterCircuitCommand::ReadPipeLineSpec(QString(), U("给水用PP-R"), U("100"), out, wall, in));
}

TEST_F(WaterCircuitTest, TheShippedHandbookSizesThePlasticWaterPipesFromDn15To150)
{
    // Drops the connection to the small test table, so that the next lookup opens the shipped
    // file.
    TUniDACFactory::FreeInstance();
    const QString own = SysDataPath() + U("五金手册.FDB");
    // QFile::copy does not overwrite, so the test's own database has to go first.
    ASSERT_TRUE(QFile::remove(own));
    ASSERT_TRUE(QFile::copy(testsupport::DataDir() + U("/系统数据/五金手册.FDB"), own)) << "run mkhardwaredb data/系统数据";
    // The copy takes over the permissions of the source, which may be read-only; the owner gets
    // read and write access before the database is opened.
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);
    for (const char* material : {"给水用PP-R", "给水用PVC-U", "排水用PVC-U"})
        for (const int dn : {15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150}) {
            QString out, wall, in;
            ASSERT_TRUE(TCaIdentifyWaterCircuitCommand::ReadPipeLineSpec(QString(), U(material), IntToStr(dn), out, wall,
                                                                         in))
                << material << " DN" << dn;
            // Ties the three columns together: the outer diameter less twice the wall must be the
            // inner one, as in 110 - 2 * 10 = 90. The tolerance covers just the floating-point
            // error of the conversion from text.
            EXPECT_NEAR(out.toDouble() - 2 * wall.toDouble(), in.toDouble(), 1e-9) << material << " DN" << dn;
        }
}

} // namespace
