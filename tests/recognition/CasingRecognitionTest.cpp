// Wall-crossing casings on a real CAD page: walls picked on the view, pipes drawn as line
// components, the casings placed and sized from the reserved-length rules.
#include "CircuitRecognitionSupport.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/recognition/unCaIdentifyCasingCommand.h"
#include <QFile>
#include <numbers>

namespace {

using namespace circuittest;

// Runs TCaIdentifyCasingCommand from start to finish on small floor plans and reads back the
// components it places. TRule entries become a rule file that the fixture loads into the project,
// a plan is shown, pipes are drawn as line components, and a point set is made current. Run() then
// starts the command, picks a sample wall and right-clicks, and that last click reads the current
// set, so the set must be chosen before it. Results are judged by Casings(), by the last message
// in Asked and by the command's state.
struct TRule {
    QString Spec, Key, Value;
};

// The reserved-length rule file with the entries of "计算规则" / "穿墙套管规格型号设置".
QByteArray RuleFile(const QList<TRule>& ARules)
{
    // Entries of one speciality are joined into a single list element: two rules for "给排水" give
    // one ResvLenRuleList holding two RULE elements.
    QMap<QString, QString> bodies;
    for (const TRule& r : ARules)
        bodies[r.Spec] += U("<RULE CODE=\"计算规则\" NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"穿墙套管规格型号设置\" "
                            "DISP=\"穿墙套管规格型号设置\"><DECIDE CONDNAME=\"s\"><CONDVAL VAL=\"%1\" DISP=\"%1\"><DECIDE "
                            "CONDNAME=\"\" DEFARATE=\"\">%2</DECIDE></CONDVAL></DECIDE></CONDVAL></DECIDE></RULE>")
                              .arg(r.Key, r.Value);
    QString text = U("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Spec>");
    // The two-argument arg() replaces both markers in one pass, so a percent sign inside a body is
    // not taken for a marker.
    for (auto it = bodies.cbegin(); it != bodies.cend(); ++it)
        text += U("<ResvLenRuleList CODE=\"%1\">%2</ResvLenRuleList>").arg(it.key(), it.value());
    // The bytes have to agree with the encoding named in the XML header.
    return StringToAnsi(text + U("</Spec>"));
}

// Walls as blocks "墙" (400 square) at (0, 0) and (5000, 0), a block "柱" of the same layer at
// (9000, 0), and a "墙" on another layer at (12000, 0).
const QByteArray BlockFloor = R"({
  "layers": [{"name": "墙", "color": 2}, {"name": "其它", "color": 3}],
  "blocks": [{"name": "墙", "size": 400}, {"name": "柱", "size": 400}],
  "inserts": [{"block": "墙", "at": [0, 0], "layer": "墙"},
              {"block": "墙", "at": [5000, 0], "layer": "墙"},
              {"block": "柱", "at": [9000, 0], "layer": "墙"},
              {"block": "墙", "at": [12000, 0], "layer": "其它"}]
})";

// Walls as lines: faces at x 0 and 200, faces at x 3000 and 3500, and a closed polyline of
// four points from (6000, -1000) to (7000, 1000) whose closing side is x 6000.
const QByteArray LineFloor = R"({
  "layers": [{"name": "墙线", "color": 2}],
  "lines": [{"from": [0, -1000], "to": [0, 1000], "layer": "墙线"},
            {"from": [200, -1000], "to": [200, 1000], "layer": "墙线"},
            {"from": [3000, -1000], "to": [3000, 1000], "layer": "墙线"},
            {"from": [3500, -1000], "to": [3500, 1000], "layer": "墙线"}],
  "polylines": [{"points": [[6000, -1000], [7000, -1000], [7000, 1000], [6000, 1000]], "layer": "墙线", "closed": true}]
})";

// The three texts that tell the command what a component is; KindSet() writes them to a set and
// its template.
struct TPipeKind {
    QString Spec, Category, SubClass;
};
const TPipeKind WaterPipe{U("给排水"), U("给排水、采暖管道"), U("给水管")};
const TPipeKind Conduit{U("电气"), U("配管、配线"), U("电气配管")};
const TPipeKind RoundDuct{U("通风空调"), U("圆形风管"), U("风管")};
const TPipeKind RectDuct{U("通风空调"), U("矩形风管"), U("风管")};

class CasingRecognitionTest : public CircuitRecognitionTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because Rules() below already works on the project.
        CircuitRecognitionTest::SetUp();
        // A spot clear of both plans: the farthest block sits at x 12000 and the line walls end at
        // x 7000.
        FEmptyX = 20000;
        FEmptyY = 3000;
        // Default rules for the tests: pipes and conduits get a casing one size larger, so DN 50
        // gives 65, and round ducts an opening of their own diameter.
        Rules({{U("给排水"), U("水管道穿墙套管规格型号设置"), U("大于管道1个规格型号的管径")},
               {U("电气"), U("电管道穿墙套管规格型号设置"), U("大于管道1个规格型号的管径")},
               {U("通风空调"), U("圆形风管穿墙套管规格型号设置"), U("按圆形风管管径")}});
    }
    // Replaces the whole rule list, so a test that calls this again has to repeat any default it
    // still needs. It returns void because the ASSERT macros require that; a failed one leaves
    // this helper but not the calling test.
    void Rules(const QList<TRule>& ARules)
    {
        const QString path = FDir.filePath(U("rules.rul"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(RuleFile(ARules));
        // Closed before loading, so that the buffered bytes are in the file when it is read.
        file.close();
        // Emptied first, so that the rules loaded by SetUp() do not linger beside the new ones.
        FPrj->GetSpecResvLenRuleList()->Clear();
        ASSERT_EQ(FPrj->GetSpecResvLenRuleList()->LoadFromFile(path), 0);
    }
    // A set with text parameters of the kind.
    TCaComponentSet* KindSet(const QString& AName, TDigitizerType AType, const TPipeKind& AKind,
                             const std::vector<TParamValue>& AParams)
    {
        TCaComponentSet* set = AddSet(AName, AType, {}, AKind.SubClass);
        set->SetCompSpec(AKind.Spec);
        set->SetCompCategory(AKind.Category);
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        temp->SetCompSpec(AKind.Spec);
        temp->SetCompCategory(AKind.Category);
        // The code also serves as the parameter's name, and the value goes in as an expression.
        for (const TParamValue& p : AParams)
            temp->GetParamList()->AddParam(p.Code, p.Code, p.Expr, false, U("属性"), ptText, pitInput, etEditBox);
        // Evaluates the expressions just added; the checks read parameter results, not
        // expressions.
        temp->Calc();
        return set;
    }
    // A line component of the kind drawn through the CAD points.
    TCaComponent* Pipe(const TPipeKind& AKind, const std::vector<TParamValue>& AParams, std::vector<TGPointF> APoints)
    {
        // The counter keeps the names apart, "管1", "管2" and so on, so pipes of the same kind still
        // get a set each.
        TCaComponent* comp = Place(KindSet(U("管") + QString::number(++FSets), tdtLines, AKind, AParams));
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(comp->GetSectionShapeList());
        // Taken before the move below, which hands the section to the list and leaves the
        // unique_ptr null.
        TCaSectionShape* raw = section.get();
        EXPECT_GE(comp->GetSectionShapeList()->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(FCadPage->NewDigitizerShape(TCaShapeLine::StaticClass()));
        for (const TGPointF& p : APoints) {
            // Tests give CAD coordinates, while the shape stores canvas coordinates.
            const TGPointF c = Canvas(p.x, p.y);
            shape->GetPointList()->AddPoint(c.x, c.y, nullptr);
        }
        // The section gets its geometry through this link, so it is set before Calc() and after
        // the points are in.
        raw->SetRelation(shape);
        comp->Calc();
        return comp;
    }
    TCaComponent* Water(const QString& ASize, const QString& ALaid, std::vector<TGPointF> APoints,
                        const QString& AHeight = U("2800"))
    {
        // The size, the laying and the height are the inputs that decide whether a crossing gets a
        // casing and which size it has.
        return Pipe(WaterPipe, {{U("公称管径D_0"), ASize}, {U("敷设方式"), ALaid}, {U("安装高度"), AHeight}}, std::move(APoints));
    }
    // The pipe casing set, made current.
    TCaComponentSet* CasingSet()
    {
        // The start values differ from what the command should write: "规格" is empty and "是否超高" is
        // "是", while a placed casing is expected to show a size and "否".
        TCaComponentSet* set =
            KindSet(U("钢套管"), tdtPoint, {U("给排水"), U("零星构件"), U("套管")}, {{U("规格"), U("")}, {U("是否超高"), U("是")}});
        Sets()->SetCurrentCompSet(set);
        return set;
    }
    TCaComponentSet* DuctCasingSet()
    {
        // A duct casing carries an area and a perimeter instead of a "规格"; the perimeter starts
        // empty so that a computed value stands out.
        TCaComponentSet* set = KindSet(U("风管套管"), tdtPoint, {U("通风空调"), U("零星构件"), U("套管")},
                                       {{U("套管面积"), U("0")}, {U("套管周长"), U("")}, {U("是否超高"), U("是")}});
        Sets()->SetCurrentCompSet(set);
        return set;
    }
    TCaIdentifyCasingCommand* StartCasing()
    {
        // The event may be unset or may refuse the name. Both give null here, and callers check
        // for it before they use the command.
        if (!Mediator().SetBaseCADCommandEvent || !Mediator().SetBaseCADCommandEvent(U("TCaIdentifyCasingCommand")))
            return nullptr;
        return dynamic_cast<TCaIdentifyCasingCommand*>(Mediator().GetCommand());
    }
    // The casings on the page, in list order.
    std::vector<TCaComponent*> Casings() const
    {
        // Pipes are line components, so the point type is enough to pick out the casings.
        std::vector<TCaComponent*> out;
        TCaComponentList* comps = FPrj->GetCaComponentList();
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i)); c && c->GetDigitizerType() == tdtPoint)
                out.push_back(c);
        return out;
    }
    // Picks the wall at the CAD point and runs the recognition with one right click.
    void Run(double X, double Y)
    {
        // Also kept in FCommand, because the tests look at the state and the wall list after the
        // command has finished. The sample is checked before the right click: without one, the
        // command would merely ask for a wall and place nothing.
        TCaIdentifyCasingCommand* c = FCommand = StartCasing();
        ASSERT_NE(c, nullptr);
        Click(X, Y);
        ASSERT_NE(c->WallEntity(), nullptr) << "no wall under the click";
        RightClick();
    }
    static QString Param(TCaComponent* AComp, const char* ACode)
    {
        return AComp->GetParamList()->GetParamResultByCode(U(ACode));
    }
    // The project's decimals of "mm", two without.
    qint8 MmDigits() const
    {
        // The value is set again when the lookup fails, so whatever the call left in it does not
        // count.
        qint32 digits = -2;
        if (!FPrj->GetPrecList()->GetPrecisionByKey(U("mm"), digits))
            digits = -2;
        return qint8(digits);
    }
    // The factor 1000 brings the floor height to the scale of the "安装高度" texts, such as 2800.
    QString Floor() const { return FloatToStr(FCadPage->GetFloorHeight() * 1000); }
    int FSets = 0;
    // Set by Run() and not owned by the fixture; null until then.
    TCaIdentifyCasingCommand* FCommand = nullptr;
};

TEST_F(CasingRecognitionTest, BlockWallsGiveOneCasingPerPipeAtTheCentre)
{
    ShowPlan(BlockFloor);
    CasingSet();
    // Into the first block and back out and in again: one casing.
    Water(U("DN50"), U("CE"), {{-1000, 100}, {1000, 100}, {1000, -100}, {-1000, -100}});
    // Crosses the same block as the pipe above but gets its own casing: merging is per pipe, not
    // per wall.
    Water(U("100"), U("SCE"), {{0, -1000}, {0, 1000}});
    // Other laying, and no laying at the floor height: none.
    Water(U("50"), U("WC"), {{4000, 0}, {6000, 0}});
    // Without a laying text the height decides. At the floor height the pipe gets nothing, while
    // the next one, at the default 2800, gets a casing.
    Water(U("50"), U(""), {{4000, 50}, {6000, 50}}, Floor());
    Water(U("32"), U(""), {{5000, -1000}, {5000, 1000}});
    // Blocks of another name or layer: none.
    Water(U("50"), U("CE"), {{9000, -1000}, {9000, 1000}});
    Water(U("50"), U("CE"), {{12000, -1000}, {12000, 1000}});
    Run(0, 0);
    const std::vector<TCaComponent*> made = Casings();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(Asked.back(), U("识别成功！共识别穿墙套管3个。"));
    const char* why[] = {"DN50 in the first block", "100 in the first block", "32 in the second block"};
    // The casings sit at the block centres, even though the first pipe runs 100 off the centre
    // line.
    const double xs[] = {0, 0, 5000};
    // One size up from each pipe: 50 to 65, 100 to 125, 32 to 40.
    const char* sizes[] = {"65", "125", "40"};
    for (size_t i = 0; i < made.size(); ++i) {
        const std::vector<TGPointF> at = PointsOf(made[i]);
        ASSERT_EQ(at.size(), 1u) << why[i];
        ExpectAt(at[0], xs[i], 0, why[i]);
        EXPECT_EQ(Param(made[i], "规格"), U(sizes[i])) << why[i];
        EXPECT_EQ(Param(made[i], "是否超高"), U("否")) << why[i];
        // The mounting height is taken over from the pipe.
        EXPECT_EQ(Param(made[i], "安装高度"), U("2800")) << why[i];
    }
    EXPECT_EQ(FCommand->GetCommandState(), cmsFinish);
    EXPECT_TRUE(FCommand->WallList().empty()) << "the finished command drops its lists";
}

TEST_F(CasingRecognitionTest, LineWallFacesNearerThanTheDistanceAreOneWall)
{
    ShowPlan(LineFloor);
    CasingSet();
    // Faces 200 apart: one casing at the first face; 500 apart: two; the closing side of the
    // polyline is no wall.
    Water(U("25"), U("CE"), {{-500, 0}, {6500, 0}});
    // Starts inside the closed polyline and leaves through its side at x 7000, which is a wall
    // although the sample was a single line.
    Water(U("25"), U("CE"), {{6500, 500}, {7500, 500}});
    // Picks the face at x 0 well away from the first pipe, which runs along y 0, so the click
    // finds the wall.
    Run(0, 500);
    const std::vector<TCaComponent*> made = Casings();
    ASSERT_EQ(made.size(), 4u);
    // The first pipe meets x 0, 200, 3000, 3500 and 6000. 200 joins the face at 0 and 6000 is
    // skipped, which leaves three, and the second pipe adds 7000.
    const TGPointF expected[] = {{0, 0}, {3000, 0}, {3500, 0}, {7000, 500}};
    for (size_t i = 0; i < made.size(); ++i)
        ExpectAt(PointsOf(made[i]).at(0), expected[i].x, expected[i].y, "crossing in order");
    EXPECT_EQ(Asked.back(), U("识别成功！共识别穿墙套管4个。"));
}

// With a limit of 100 the faces at x 0 and 200 are too far apart to join, so the crossing that
// gave one casing before now gives two.
TEST_F(CasingRecognitionTest, TheWallDistanceRuleDecidesWhatIsOneWall)
{
    ShowPlan(LineFloor);
    Rules({{U("给排水"), U("水管道穿墙套管规格型号设置"), U("大于管道1个规格型号的管径")},
           {U("给排水"), U("生成套管最大穿墙距离(mm)"), U("100")}});
    // The distance rule is filed under this speciality, so it is made the current one.
    FPrj->SetCurPrjSepc(U("给排水"));
    CasingSet();
    // Ends at x 1000, so that just the first two faces are met.
    Water(U("25"), U("CE"), {{-500, 0}, {1000, 0}});
    Run(200, 500);
    EXPECT_EQ(Casings().size(), 2u);
}

TEST_F(CasingRecognitionTest, ADuctCasingSetTakesOnlyDuctsAndSizesTheOpening)
{
    ShowPlan(BlockFloor);
    TCaComponentSet* casings = DuctCasingSet();
    // The water pipe and the conduit both cross the first block with a laying that counts. Only
    // the current set's kind keeps them out.
    Water(U("50"), U("CE"), {{0, -1000}, {0, 1000}});
    Pipe(Conduit, {{U("配管规格"), U("SC20")}, {U("敷设方式"), U("CE")}}, {{-1000, 0}, {1000, 0}});
    Pipe(RoundDuct, {{U("风管形状"), U("圆形")}, {U("风管直径"), U("500")}, {U("敷设方式"), U("CE")}},
         {{4000, 0}, {6000, 0}});
    Run(0, 0);
    const std::vector<TCaComponent*> made = Casings();
    ASSERT_EQ(made.size(), 1u);
    ExpectAt(PointsOf(made[0]).at(0), 5000, 0, "the duct's block");
    EXPECT_EQ(made[0]->GetComponentSet(), casings) << "a duct casing stays in the current set";
    // The rule takes the duct's own diameter, so the perimeter is 500 * pi, about 1570.8, rounded
    // to the project's decimals.
    EXPECT_EQ(Param(made[0], "套管周长"), FloatToStr(RoundFloat(500 * std::numbers::pi, MmDigits())));
}

TEST_F(CasingRecognitionTest, OneUndoRemovesTheCasings)
{
    ShowPlan(BlockFloor);
    CasingSet();
    Water(U("50"), U("CE"), {{0, -1000}, {0, 1000}});
    Water(U("50"), U("CE"), {{5000, -1000}, {5000, 1000}});
    // Counted after the pipes are drawn, so the comparison after the undo covers just what the
    // recognition added.
    const int before = FPrj->GetCaComponentList()->Count();
    Run(0, 0);
    ASSERT_EQ(Casings().size(), 2u);
    QString error;
    // One call has to take back both casings, so they must have been recorded as a single step.
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), before);
    EXPECT_TRUE(Casings().empty());
}

// A refused right click leaves the command running, so the user can correct the choice and go on.
// The pipe is there so that an empty result comes from the refusal and not from a lack of
// crossings.
TEST_F(CasingRecognitionTest, RefusalsKeepTheCommandAndPlaceNothing)
{
    ShowPlan(BlockFloor);
    Water(U("50"), U("CE"), {{0, -1000}, {0, 1000}});
    TCaIdentifyCasingCommand* c = StartCasing();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetDrawingHint(), U("请选择墙，右键开始识别，ESC取消！"));
    // No sample.
    CasingSet();
    RightClick();
    EXPECT_EQ(Asked.back(), U("请选择墙！"));
    EXPECT_NE(c->GetCommandState(), cmsFinish);
    // A second click on the sample unpicks it; anything else is ignored.
    Click(0, 0);
    ASSERT_NE(c->WallEntity(), nullptr);
    Click(0, 0);
    EXPECT_EQ(c->WallEntity(), nullptr);
    // Picked a third time: the right click below must get past the check for a sample to reach the
    // check of the current set.
    Click(0, 0);
    // A line set as the current set, then none.
    Sets()->SetCurrentCompSet(KindSet(U("给水管"), tdtLines, WaterPipe, {}));
    RightClick();
    EXPECT_EQ(Asked.back(), U("当前构件不是点构件，不能布置穿墙套管！"));
    EXPECT_NE(c->GetCommandState(), cmsFinish);
    EXPECT_TRUE(Casings().empty());
}

// Water has no rules here but the conduit in the same block does. Still neither gets a casing: one
// missing speciality stops the whole placement, and the message names it. Unlike a refusal, this
// ends the command.
TEST_F(CasingRecognitionTest, ASpecialityWithoutRulesIsReportedAndNothingPlaced)
{
    ShowPlan(BlockFloor);
    Rules({{U("电气"), U("电管道穿墙套管规格型号设置"), U("大于管道1个规格型号的管径")}});
    CasingSet();
    Water(U("50"), U("CE"), {{0, -1000}, {0, 1000}});
    Pipe(Conduit, {{U("配管规格"), U("SC20")}, {U("敷设方式"), U("CE")}}, {{-1000, 0}, {1000, 0}});
    Run(0, 0);
    EXPECT_TRUE(Casings().empty());
    EXPECT_TRUE(Asked.back().contains(U("给排水"))) << Asked.back().toStdString();
    EXPECT_EQ(FCommand->GetCommandState(), cmsFinish);
    EXPECT_TRUE(FCommand->WallList().empty()) << "the finished command drops its lists";
}

TEST_F(CasingRecognitionTest, PipeCasingsGoIntoASetOfTheirSizeFoundOrMade)
{
    // This naming rule builds the name of a casing set from its "规格", which gives the sets made
    // for the sizes a name.
    const QString rules = FDir.filePath(U("names.rul"));
    testsupport::WriteFileBytes(rules, StringToAnsi(U(
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<AutoNameRuleList><RULE CODE=\"给排水\" NAME=\"给排水\" LX=\"F\">"
        "<DECIDE CONDNAME=\"构件大类\"><CONDVAL VAL=\"零星构件\" DISP=\"零星构件\"><DECIDE CONDNAME=\"构件小类\">"
        "<CONDVAL VAL=\"套管\" DISP=\"套管\"><DECIDE CONDNAME=\"参数项目\"><CONDVAL VAL=\"规格\" DISP=\"规格\">"
        "<DECIDE CONDNAME=\"\" CONNECTSIGN=\"\">规格</DECIDE></CONDVAL></DECIDE></CONDVAL></DECIDE></CONDVAL></DECIDE>"
        "</RULE></AutoNameRuleList>")));
    // A global list, so it is dropped again after the run and does not affect the naming in other
    // tests.
    AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
    ASSERT_EQ(AutoNameRuleList->LoadFromFile(rules), 0);
    ShowPlan(BlockFloor);
    TCaComponentSet* base = CasingSet();
    Water(U("50"), U("CE"), {{0, -1000}, {0, 1000}});
    Water(U("100"), U("CE"), {{-1000, 0}, {1000, 0}});
    Water(U("50"), U("CE"), {{5000, -1000}, {5000, 1000}});
    // Each pipe above brought its own set, so the count is taken after them.
    const int sets = Sets()->Count();
    Run(0, 0);
    AutoNameRuleList.reset();
    const std::vector<TCaComponent*> made = Casings();
    ASSERT_EQ(made.size(), 3u);
    // The pipes of 50, 100 and 50 need sizes 65, 125 and 65, so two sets are new and the first and
    // third casing share one.
    EXPECT_EQ(Sets()->Count(), sets + 2) << "one set per size, the second DN 50 finds the first's";
    EXPECT_EQ(made[0]->GetComponentSet(), made[2]->GetComponentSet());
    EXPECT_NE(made[0]->GetComponentSet(), made[1]->GetComponentSet());
    for (TCaComponent* m : made) {
        auto* set = dynamic_cast<TCaComponentSet*>(m->GetComponentSet());
        ASSERT_NE(set, nullptr);
        EXPECT_NE(set, base);
        EXPECT_EQ(set->GetCompSpec(), base->GetCompSpec());
        EXPECT_FALSE(set->GetName().isEmpty());
        // The size must be in the set's template as well as in the placed casing, or the two would
        // disagree.
        EXPECT_EQ(set->GetTemplateComponent(0)->GetParamList()->GetParamResultByCode(U("规格")), Param(m, "规格"));
    }
    EXPECT_EQ(Sets()->GetCurrentCompSet(), base) << "the size sets do not become current";
}

// A progress window whose steps fail from the Nth on.
class TFailingProgress : public IBusyProgressUi {
public:
    explicit TFailingProgress(int AFailAt) : FFailAt(AFailAt) { }
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { }
    void HideMsgForm(bool) override { ++Hidden; }
    void ShowBusyProgress(const QString& AText, bool, bool) override { Shown << AText; }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int) override { }
    void StepBusyProgressBy(int) override
    {
        // Counts the steps across both progress phases and goes on throwing once the limit is
        // reached.
        if (++FSteps >= FFailAt)
            throw std::runtime_error("磁盘已满");
    }
    QStringList Shown;
    int Hidden = 0;

private:
    int FFailAt;
    int FSteps = 0;
};

TEST_F(CasingRecognitionTest, ALayoutThatFailsReportsItsErrorAndStillCloses)
{
    ShowPlan(BlockFloor);
    CasingSet();
    Water(U("50"), U("CE"), {{0, -1000}, {0, 1000}});
    Water(U("50"), U("CE"), {{5000, -1000}, {5000, 1000}});
    // Three steps while recognising, then one per crossing: the second crossing fails.
    TFailingProgress progress(5);
    // The global pointer will refer to a local object, so the old one is put back before the test
    // reads its results and returns.
    IBusyProgressUi* old = GetBusyProgressUi();
    SetBusyProgressUi(&progress);
    Run(0, 0);
    SetBusyProgressUi(old);
    // Both texts show that the failure came in the layout phase, after the recognition had ended.
    EXPECT_EQ(progress.Shown, (QStringList{U("正在识别穿墙套管，请稍候...."), U("正在布置套管构件，请稍候....")}));
    EXPECT_EQ(Casings().size(), 1u);
    ASSERT_FALSE(Asked.isEmpty());
    // The message carries the text of the exception and the number of casings already placed.
    EXPECT_EQ(Asked.back(), U("布置穿墙套管出错：磁盘已满（已布置1个）"));
    EXPECT_EQ(FCommand->GetCommandState(), cmsFinish);
    QString error;
    // The undo step has to be closed even though the layout was cut short.
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_TRUE(Casings().empty()) << "the casing placed before the failure is in the undo step";
}

// --- Sizes ---------------------------------------------------------------------------------------

TEST_F(CasingRecognitionTest, SizesFollowTheRules)
{
    // The command needs a shown plan to start, although the sizes are computed straight from
    // components without any crossing.
    ShowPlan(BlockFloor);
    TCaIdentifyCasingCommand* c = StartCasing();
    ASSERT_NE(c, nullptr);
    struct TCase {
        const char* Why;
        QList<TRule> Rules;
        TPipeKind Kind;
        std::vector<TParamValue> Params;
        // Chooses the kind of answer: false gives a pipe size, true the perimeter of a duct
        // opening.
        bool Duct;
        QString Size;
    };
    const QString water = U("水管道穿墙套管规格型号设置"), electric = U("电管道穿墙套管规格型号设置");
    const QString one = U("大于管道1个规格型号的管径"), two = U("大于管道2个规格型号的管径");
    // Steps run through the standard sizes, so 50 goes over 65 to 70; when too few larger ones are
    // left the answer is 250. "PC1.5" is read as 1.5, and the next size is 15. Ducts give a
    // perimeter: (300 + 200) * pi for a round one, and for rectangles 2 * (400 + 200) = 1200 or 2
    // * (400 + 200.5 + 200) = 1601. Values that cannot be read give an empty text.
    const std::vector<TCase> cases = {
        {"DN 150, two steps: only 200 is greater", {{U("给排水"), water, two}}, WaterPipe, {{U("公称管径D_0"), U("DN150")}}, false, U("250")},
        {"DN 200, one step", {{U("给排水"), water, one}}, WaterPipe, {{U("公称管径D_0"), U("200")}}, false, U("250")},
        {"DN 50, two steps", {{U("给排水"), water, two}}, WaterPipe, {{U("公称管径D_0"), U("50")}}, false, U("70")},
        {"DN25 kept as it is", {{U("给排水"), water, U("按管道实际管径")}}, WaterPipe, {{U("公称管径D_0"), U("DN25")}}, false, U("25")},
        {"no rule list entry", {}, WaterPipe, {{U("公称管径D_0"), U("DN32")}}, false, U("32")},
        {"no digits", {{U("给排水"), water, one}}, WaterPipe, {{U("公称管径D_0"), U("DN")}}, false, U("")},
        {"conduit size, one step", {{U("电气"), electric, one}}, Conduit, {{U("导管规格"), U("SC20")}}, false, U("25")},
        {"the conduit's own size after an empty nominal size", {{U("电气"), electric, one}}, Conduit,
         {{U("公称管径D_0"), U("")}, {U("配管规格"), U("PC1.5")}}, false, U("15")},
        {"round duct by its diameter", {{U("通风空调"), U("圆形风管穿墙套管规格型号设置"), U("按圆形风管管径")}}, RoundDuct,
         {{U("风管形状"), U("圆形")}, {U("风管直径"), U("500")}}, true, FloatToStr(RoundFloat(500 * std::numbers::pi, MmDigits()))},
        {"round duct +200", {{U("通风空调"), U("圆形风管穿墙套管规格型号设置"), U("按圆形风管管径+200")}}, RoundDuct,
         {{U("风管形状"), U("圆形")}, {U("风管直径"), U("300")}}, true, FloatToStr(RoundFloat(500 * std::numbers::pi, MmDigits()))},
        {"round duct without a rule: +100", {}, RoundDuct, {{U("风管形状"), U("圆形")}, {U("风管直径"), U("400")}}, true,
         FloatToStr(RoundFloat(500 * std::numbers::pi, MmDigits()))},
        {"rectangular +200", {{U("通风空调"), U("矩形风管穿墙套管规格型号设置"), U("按矩形风管宽高+200")}}, RectDuct,
         {{U("风管形状"), U("矩形")}, {U("风管宽度"), U("400")}, {U("风管高度"), U("200.5")}}, true, U("1601")},
        {"rectangular by its sides", {{U("通风空调"), U("矩形风管穿墙套管规格型号设置"), U("按矩形风管宽高")}}, RectDuct,
         {{U("风管形状"), U("矩形")}, {U("风管宽度"), U("400")}, {U("风管高度"), U("200")}}, true, U("1200")},
        {"a width that is no number", {}, RectDuct, {{U("风管形状"), U("矩形")}, {U("风管宽度"), U("宽")}, {U("风管高度"), U("200")}},
         true, U("")},
        {"another shape", {}, RectDuct, {{U("风管形状"), U("椭圆")}}, true, U("")},
    };
    for (const TCase& k : cases) {
        // A case without rules still loads an unrelated entry for each speciality. That way the
        // list exists and just the casing entry is missing, which leads to the default and not to
        // the missing-speciality message.
        Rules(k.Rules.isEmpty() ? QList<TRule>{{U("给排水"), U("其它"), U("")}, {U("电气"), U("其它"), U("")},
                                               {U("通风空调"), U("其它"), U("")}}
                                : k.Rules);
        TCaComponent* comp = Place(KindSet(U("件") + QString::number(++FSets), tdtLines, k.Kind, k.Params));
        // The size is read from parameter results, so they are evaluated first.
        comp->Calc();
        EXPECT_EQ(c->GetCasingSpec(comp, k.Duct), k.Size) << k.Why;
    }
}

TEST_F(CasingRecognitionTest, LargerStepsAndDigits)
{
    // Made without a page or a view, since the size lookups work from their arguments alone.
    TCaIdentifyCasingCommand c;
    struct TCase {
        const char* Size;
        int Steps;
        const char* Larger;
    } cases[] = {{"15", 1, "20"}, {"60", 1, "65"}, {"65", 1, "70"}, {"65", 2, "80"}, {"150", 2, "150"},
                 {"200", 1, "200"}, {"10", 13, "200"}, {"10", 14, "10"}, {"abc", 1, "abc"}};
    // The next size is the Nth one greater than the input, which need not be a standard size: 60
    // gives 65. From 10 there are 13 larger sizes up to 200, so 14 steps run off the end and the
    // input comes back unchanged, as does a text that is no number. Water and electric pipes agree
    // on all these cases.
    for (const TCase& k : cases) {
        EXPECT_EQ(c.GetLargerWaterPipeSpec(U(k.Size), k.Steps), U(k.Larger)) << k.Size << " " << k.Steps;
        EXPECT_EQ(c.GetLargerElectricPipeSpec(U(k.Size), k.Steps), U(k.Larger)) << k.Size << " " << k.Steps;
    }
    EXPECT_EQ(TCaIdentifyCasingCommand::GetSpecDigits(U("DN25")), U("25"));
    // Digits and points are kept and joined across whatever stood between them, so 1.5 and 2
    // become 1.52.
    EXPECT_EQ(TCaIdentifyCasingCommand::GetSpecDigits(U("φ1.5x2")), U("1.52"));
    EXPECT_EQ(TCaIdentifyCasingCommand::GetSpecDigits(U("SC")), U(""));
}

} // namespace
