// Slanted components drawn through the tests' window: the hand-over from the first click, the
// settings dialog before each component (answered by a script), the slope written into the
// parameters, the undo records, and the ways the drawing ends.
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaUserFunctions.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "Drawing/controller/unCaControllerDialogsIntf.h"
#include "Drawing/controller/unCaDisposeSlantComponentCommand.h"
#include "RiserTestSupport.h"
#include <cmath>

using namespace controllertest;

namespace {

// Drives the slanted-pipe command through the window and the mediator, with a scripted dialog in
// place of the real one. SetUp installs a factory for dialogs that all read one static script, so
// a test changes the answers between clicks and afterwards reads what the command passed in. The
// command object is shared by the tests, so the sets and the riser flag put on it have to be
// cleared in TearDown. SlantSet supplies the expressions a drawn pipe starts with, and FirstClick
// delivers the click by which the mediator makes the command current. The expectations then look
// at the finished components, their parameters and the undo history.
const QString kSlantLength = QStringLiteral("[总线长]/_COS(_DTOR([水平夹角]))/[单位换算系数]");

// What the dialog is told and what it answers.
struct TSlantScript {
    // The answers. With Ok false Execute reports a cancel; SetAngle chooses whether the angle or
    // the end height settles the slope. With these defaults the first pipe ends up with 2800 and
    // 30 in its expressions.
    bool Ok = true;
    double Start = 2800;
    double Angle = 30;
    double End = 3600;
    bool SetAngle = true;
    // From here on the dialog writes and the test reads.
    int Shown = 0;
    QPoint At;
    TCaComponentSet* Set = nullptr;
    // -1 means the command sent no preset; the heights and angles used here are not negative.
    double PresetAngle = -1;
    double PresetEnd = -1;
};

// The cached command keeps its dialog from one test to the next: the script outlives them all.
TSlantScript& Script()
{
    // SetUp assigns over this one object instead of replacing it, so the references held by
    // FScript and by an older dialog show the new values.
    static TSlantScript script;
    return script;
}

class TScriptedSlantDialog : public ICaSlantComponentSettingDialog {
public:
    // Keeps a reference, not a copy: answers changed after the dialog was built count from its
    // next call on.
    explicit TScriptedSlantDialog(TSlantScript& AScript) : FScript(AScript) {}
    void InitData(TCaComponentSet* ASet) override { FScript.Set = ASet; }
    void MoveTo(int X, int Y) override { FScript.At = QPoint(X, Y); }
    bool Execute() override
    {
        // Counted before the answer is given, so a cancelled dialog counts as shown too.
        ++FScript.Shown;
        return FScript.Ok;
    }
    double GetComponentStartHeight() const override { return FScript.Start; }
    double GetComponentAngle() const override { return FScript.Angle; }
    double GetComponentEndHeight() const override { return FScript.End; }
    // The presets go to fields of their own. If they were written to Angle and End, they would
    // overwrite the scripted answers, and a preset could not be told from an answer.
    void SetComponentAngle(double Value) override { FScript.PresetAngle = Value; }
    void SetComponentEndHeight(double Value) override { FScript.PresetEnd = Value; }
    bool GetSetAngle() const override { return FScript.SetAngle; }

private:
    TSlantScript& FScript;
};

class TSlantForm : public TDrawingForm {
public:
    using TDrawingForm::TDrawingForm;
    // Leaves a text in Calls instead of opening a menu; the test of the C key looks for it.
    void ShowReplaceSizePopMenu() override { Calls << QStringLiteral("size menu"); }
};

class SlantCommandTest : public RiserFixture {
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so the base set-up runs only because
        // it is called by name.
        RiserFixture::SetUpTestSuite();
        // The program's window installs the functions the length expression uses.
        InstallCalcUserFunctions(*GlobalCalcObj());
    }
    void SetUp() override
    {
        RiserFixture::SetUp();
        // The reset comes before any click can show the dialog, as the script still holds the
        // answers and counters of the test before.
        Script() = TSlantScript{};
        // The lambda captures nothing and asks for the script when it runs, so it does not depend
        // on this fixture object.
        TCaControllerDialogs::SlantComponentSettingCreator = [] { return std::make_unique<TScriptedSlantDialog>(Script()); };
        Mediator().SetImageForm(&FSlantForm);
        // The list hands out a command by its class name; the cast yields null if the object is of
        // another type.
        FCommand = dynamic_cast<TCaDisposeSlantComponentCommand*>(
            TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaDisposeSlantComponentCommand")));
        ASSERT_NE(FCommand, nullptr) << "registered under its class name";
        FSet = SlantSet();
        Sets()->SetCurrentCompSet(FSet);
    }
    void TearDown() override
    {
        // The command stops being the current one before its sets are taken away.
        Mediator().SetCommand(nullptr);
        // The cached command outlives the test: it forgets this test's sets and dialog.
        FCommand->SetComponentSet(nullptr);
        FCommand->SetDefaultPipeCompSet(nullptr);
        // The riser test switches this on; left on, it would carry over to the pipes of the next
        // test.
        FCommand->SetAutoCreateVertPipe(false);
        TCaControllerDialogs::SlantComponentSettingCreator = nullptr;
        RiserFixture::TearDown();
    }
    // A pipe set drawn slanted as lines, starting at 2000 and ending at 3000, its angle from the two.
    TCaComponentSet* SlantSet(const QString& ASpec = QStringLiteral("给排水"),
                              const QString& ASubClass = QStringLiteral("给水管"))
    {
        TCaComponentSet* set = MakeSet(QStringLiteral("斜管"), ASpec, ASubClass, tdtLines, {cdSlant});
        // Everything is written to template component 0 before the set is used, because drawn
        // pipes start from these expressions. The second pipe of the two-pipe test still shows the
        // template's angle text.
        TCaCompParamList* params = set->GetTemplateComponent(0)->GetParamList();
        params->InitCompParam();
        // The line type is held in three places: as a list text in this parameter, on the template
        // component and on the set. All three are given the same value here.
        params->SetParamExpr(ParamCodeDigitizerType, TCaCompParam::ChsDigitizerTypeList().value(int(tdtLines)));
        // The angle follows from the two heights and the drawn length: with a length of 1000 it is
        // the arctangent of (3000 - 2000) / 1000, that is 45 degrees.
        const std::pair<const char*, const char*> numbers[] = {{"安装高度", "2000"}, {"终点标高", "3000"},
                                                               {"水平夹角", "_RTOD(_ARCTAN(([终点标高]-[安装高度])/[总线长]))"},   {"管线长度", "[总线长]"},
                                                               {"单位换算系数", "1"}};
        for (const auto& [code, expr] : numbers) {
            const QString c = QString::fromUtf8(code);
            // A parameter is added only if the list lacks its code, so no code is added twice. The
            // expression is set in either case and so also replaces what InitCompParam put there.
            if (params->IndexOfCode(c) < 0)
                params->AddParam(c, c, QString::fromUtf8(expr), false, QStringLiteral("计算参数"), ptNumber, pitCommon,
                                 etEditBox);
            params->SetParamExpr(c, QString::fromUtf8(expr));
        }
        set->GetTemplateComponent(0)->SetDigitizerType(tdtLines);
        set->SetDigitizerType(tdtLines);
        return set;
    }
    // The first click of a drawing of the current set, as the drawing view hands it over.
    void FirstClick(int X, int Y)
    {
        TCaImageMediator& m = Mediator();
        // A failed assertion leaves only this helper, not the calling test; several tests
        // therefore check the current command right after the call.
        ASSERT_TRUE(m.StartNewComponent());
        Press(X, Y);
    }
    std::vector<TCaComponent*> Slanted() const
    {
        // A component without points is left out, so a drawing that was only begun does not count
        // as a pipe. The order of the page is kept, and the tests rely on it to take the first
        // entry as the pipe drawn first.
        std::vector<TCaComponent*> result;
        for (int i = 0; i < Components(); ++i)
            if (Component(i)->GetCompDirect() == cdSlant && Component(i)->GetPointCount() > 0)
                result.push_back(Component(i));
        return result;
    }
    double Value(TCaComponent* AComp, const QString& ACode) const
    {
        // Gives the calculated number, not the expression text, so the project has to be
        // calculated before lengths and angles are read.
        return AComp->GetParamList()->GetParamValueByCode(ACode);
    }

    TSlantScript& FScript = Script();
    TSlantForm FSlantForm{Mediator()};
    TCaDisposeSlantComponentCommand* FCommand = nullptr;
    TCaComponentSet* FSet = nullptr;
};

} // namespace

// Each step spoils one condition: the direction, the install height, the presence of a set, and
// last the absence of a dimension. FSet is made current again before the last step, so that only
// the dimension can explain the refusal.
TEST_F(SlantCommandTest, OnlyASlantedLineSetWithAnInstallHeightHandsTheClickOver)
{
    TCaImageMediator& m = Mediator();
    EXPECT_TRUE(m.CanExecuteDisposeSlantCompCommmand());
    TCaComponentSet* flat = MakeSet(QStringLiteral("平管"), QStringLiteral("给排水"), QStringLiteral("给水管"), tdtLines,
                                    {cdHorizontal});
    flat->SetDigitizerType(tdtLines);
    Sets()->SetCurrentCompSet(flat);
    EXPECT_FALSE(m.CanExecuteDisposeSlantCompCommmand()) << "horizontal";
    TCaComponentSet* noHeight = MakeSet(QStringLiteral("无标高"), QStringLiteral("给排水"), QStringLiteral("给水管"),
                                        tdtLines, {cdSlant});
    noHeight->SetDigitizerType(tdtLines);
    // Makes sure the parameter was there at first. Otherwise the set would lack it from the start,
    // and Delete would be given -1.
    ASSERT_GE(noHeight->GetTemplateComponent(0)->GetParamList()->IndexOfCode(QStringLiteral("安装高度")), 0);
    noHeight->GetTemplateComponent(0)->GetParamList()->Delete(
        noHeight->GetTemplateComponent(0)->GetParamList()->IndexOfCode(QStringLiteral("安装高度")));
    Sets()->SetCurrentCompSet(noHeight);
    EXPECT_FALSE(m.CanExecuteDisposeSlantCompCommmand()) << "no install height";
    Sets()->SetCurrentCompSet(nullptr);
    EXPECT_FALSE(m.CanExecuteDisposeSlantCompCommmand()) << "no set";

    Sets()->SetCurrentCompSet(FSet);
    ASSERT_TRUE(m.NewDimension(FPage, 0, QStringLiteral("mm"), false, false));
    EXPECT_FALSE(m.CanExecuteDisposeSlantCompCommmand()) << "a dimension is drawn";
}

// Goes through the click cycle twice. The first click of a pair shows the dialog and sets the
// start point, the second one finishes the pipe, and the command stays current for the next pair.
// The first pipe is settled by the angle, the second by its end height.
TEST_F(SlantCommandTest, TwoSlantedPipesDrawnInARowEachWithItsSlopeAndOneUndoRecord)
{
    TCaImageMediator& m = Mediator();
    FirstClick(0, 0);
    ASSERT_EQ(m.GetCommand(), FCommand);
    EXPECT_EQ(FScript.Shown, 1);
    EXPECT_EQ(FScript.At, QPoint(0, 0));
    EXPECT_EQ(FScript.Set, FSet);
    // 3000 is the end height in SlantSet; the scripted answer of 3600 must not turn up here.
    EXPECT_EQ(FScript.PresetEnd, 3000) << "preset from the slant template";
    // The hint shows whether a first point is waiting: it speaks of continuing now and of starting
    // again once the pipe is finished.
    EXPECT_EQ(FCommand->GetDrawingHint(), QStringLiteral("单击继续画构件[斜管]，右键结束"));
    FSlantForm.LeftDown(100, 0);
    ASSERT_EQ(Slanted().size(), 1u);
    EXPECT_EQ(FCommand->GetDrawingHint(), QStringLiteral("单击开始画构件[斜管]，右键结束"));
    EXPECT_EQ(m.GetCommand(), FCommand) << "stays current";

    // The second one with the end height: the angle keeps the template's text.
    FScript.SetAngle = false;
    // The new answers are in place before the click that shows the dialog again.
    FScript.Start = 1500;
    FSlantForm.LeftDown(0, 50);
    EXPECT_EQ(FScript.Shown, 2) << "the dialog comes before every component";
    FSlantForm.LeftDown(100, 50);
    const std::vector<TCaComponent*> pipes = Slanted();
    ASSERT_EQ(pipes.size(), 2u);

    TCaComponent* first = pipes[0];
    EXPECT_EQ(PointsOf(first), (std::vector<TGPointF>{{0, 0}, {100, 0}}));
    EXPECT_NE(dynamic_cast<TCaDigitizerPoint*>(ShapeOf(first)->GetPointList()->GetPoint(1)), nullptr);
    // The answers are written as plain numbers: 2800 replaces the template's 2000, and 30 replaces
    // the arctangent expression.
    EXPECT_EQ(Expr(first, QStringLiteral("安装高度")), QStringLiteral("2800"));
    EXPECT_EQ(Expr(first, QStringLiteral("水平夹角")), QStringLiteral("30"));
    EXPECT_EQ(first->GetParamList()->GetItemByCode(QStringLiteral("安装高度"))->GetUnits(), QStringLiteral("mm"));
    EXPECT_EQ(first->GetParamList()->GetItemByCode(QStringLiteral("水平夹角"))->GetUnits(), QStringLiteral("度"));
    TCaComponent* second = pipes[1];
    EXPECT_EQ(Expr(second, QStringLiteral("安装高度")), QStringLiteral("1500"));
    EXPECT_EQ(Expr(second, QStringLiteral("终点标高")), QStringLiteral("3600"));
    // With the heights given, the angle remains an expression and is calculated from 3600 - 1500 =
    // 2100 over the drawn length.
    EXPECT_EQ(Expr(second, QStringLiteral("水平夹角")), QStringLiteral("_RTOD(_ARCTAN(([终点标高]-[安装高度])/[总线长]))"));
    for (TCaComponent* pipe : pipes) {
        TCaCompParam* length = pipe->GetParamList()->GetItemByCode(QStringLiteral("管线长度"));
        ASSERT_NE(length, nullptr);
        // Both the expression and its default change from the bare drawn length to the slanted
        // one. At 30 degrees and a factor of 1, a drawn length of 100 gives 100 / 0.866, about
        // 115.47.
        EXPECT_EQ(length->GetParamExpr(), kSlantLength);
        EXPECT_EQ(length->GetDefExpr(), kSlantLength);
    }
    (void)FPrj->Calc();
    // Both pipes run 100 to the right on the page, so this one total serves for the two of them.
    const double total = LinearTotal(second);
    ASSERT_GT(total, 0);
    // The angle is taken from the calculated parameter, which ties the length to the angle
    // expression. For the first pipe below the angle is the fixed answer, 30 degrees or pi / 6.
    EXPECT_NEAR(Value(second, QStringLiteral("管线长度")),
                total / std::cos(Value(second, QStringLiteral("水平夹角")) * M_PI / 180) /
                    Value(second, QStringLiteral("单位换算系数")),
                0.01);
    EXPECT_NEAR(Value(first, QStringLiteral("管线长度")),
                total / std::cos(M_PI / 6) / Value(first, QStringLiteral("单位换算系数")), 0.01);
    // Four clicks leave two records, so points are not recorded singly and one undo removes a
    // whole pipe.
    EXPECT_EQ(HistoryClasses(), (QStringList{QStringLiteral("TCaAddShapeUndoCommand"),
                                             QStringLiteral("TCaAddShapeUndoCommand")}));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Slanted().size(), 1u);
}

// A line without length gets no slope: the expressions of the template survive, with 2000 instead
// of the answered 2800 and a pipe length without the cosine.
TEST_F(SlantCommandTest, TwoPointsOnOneSpotGiveNoSlope)
{
    FirstClick(0, 0);
    ASSERT_EQ(Mediator().GetCommand(), FCommand);
    // The window refuses a second click on the first point; the command itself takes it.
    FCommand->AddMousePoint(mbLeft, 0, 0, 0, TGPointF{0, 0});
    // Looks for two points whatever the direction, so the result does not depend on the component
    // being marked as slanted.
    const std::vector<TCaComponent*> made = [&] {
        std::vector<TCaComponent*> result;
        for (int i = 0; i < Components(); ++i)
            if (Component(i)->GetPointCount() == 2)
                result.push_back(Component(i));
        return result;
    }();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(LinearTotal(made[0]), 0);
    EXPECT_EQ(Expr(made[0], QStringLiteral("安装高度")), QStringLiteral("2000"));
    EXPECT_EQ(Expr(made[0], QStringLiteral("管线长度")), QStringLiteral("[总线长]"));
}

// The dialog comes with the first click, so a cancel must leave nothing half done: no stored
// point, no component, no undo record, and no current command.
TEST_F(SlantCommandTest, ACancelledDialogEndsSlantedDrawing)
{
    FScript.Ok = false;
    FirstClick(10, 10);
    EXPECT_EQ(FScript.Shown, 1);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(FCommand->CommandPointList()->Count(), 0);
    EXPECT_TRUE(FSlantForm.Calls.contains(QStringLiteral("refresh")));
    EXPECT_TRUE(Slanted().empty());
    EXPECT_EQ(History().Count(), 0);
}

// The system number is taken away only after one pipe is finished. The next two clicks must
// neither create a pipe nor add their points to the one drawn before, so its points are checked as
// well as the count.
TEST_F(SlantCommandTest, WithoutASystemNumberThePreviousPipeKeepsItsPoints)
{
    FirstClick(0, 0);
    FSlantForm.LeftDown(100, 0);
    ASSERT_EQ(Slanted().size(), 1u);
    TCaComponent* drawn = Slanted().front();
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    loops->SetCurLoop(nullptr);
    // Created after the first pipe, so the single text it holds comes from the two clicks that
    // follow.
    TMessages messages;
    FSlantForm.LeftDown(0, 50);
    FSlantForm.LeftDown(100, 50);
    EXPECT_EQ(Slanted().size(), 1u);
    EXPECT_EQ(PointsOf(drawn), (std::vector<TGPointF>{{0, 0}, {100, 0}}));
    ASSERT_EQ(messages.Texts.size(), 1);
    EXPECT_TRUE(messages.Texts[0].startsWith(QStringLiteral("没有选择"))) << messages.Texts[0].toStdString();
}

TEST_F(SlantCommandTest, TheRightButtonEndsAndCDropsTheFirstPoint)
{
    FirstClick(0, 0);
    ASSERT_EQ(FCommand->CommandPointList()->Count(), 1);
    quint16 key = 67;
    // 67 is the letter C. It drops the waiting point and asks for the size menu but keeps the
    // command current, while the right button further down drops the point and ends the command as
    // well.
    FCommand->KeyDown(key, 0);
    EXPECT_EQ(FCommand->CommandPointList()->Count(), 0);
    EXPECT_TRUE(FSlantForm.Calls.contains(QStringLiteral("size menu")));
    EXPECT_EQ(Mediator().GetCommand(), FCommand);

    // The next click opens the dialog again as a first point.
    FSlantForm.LeftDown(20, 20);
    EXPECT_EQ(FScript.Shown, 2);
    ASSERT_EQ(FCommand->CommandPointList()->Count(), 1);
    // Emptied so that a refresh found below was caused by the right button and not by an earlier
    // step.
    FSlantForm.Calls.clear();
    FCommand->MouseUp(mbRight, 0, 30, 30, TGPointF{30, 30});
    EXPECT_EQ(FCommand->CommandPointList()->Count(), 0);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_TRUE(FSlantForm.Calls.contains(QStringLiteral("refresh")));
    EXPECT_TRUE(Slanted().empty());
}

TEST_F(SlantCommandTest, TheRubberLineRunsFromTheFirstPointToTheMouse)
{
    // In Windows order the lowest byte is red. If the bytes were taken over unswapped, the line
    // would come out blue.
    FSet->SetCompColor(0x0000FF);
    TBitmap32 buffer(200, 100);
    buffer.Clear(0);
    // Without a first point nothing may be painted, so the pixels checked later come from the
    // rubber line alone.
    FCommand->DrawToBuffer(buffer, 0, 0, TGPointF{});
    EXPECT_EQ(buffer.Pixel(50, 40), 0u) << "no point yet";
    FirstClick(10, 40);
    TGPointF mouse{190, 40};
    FCommand->MouseMove(0, 190, 40, mouse);
    FCommand->DrawToBuffer(buffer, 190, 40, mouse);
    // 100,40 is the middle of the line from 10,40 to 190,40; 100,80 lies well below it and must
    // keep the cleared value. Only the presence and the tint of the line are checked, not its
    // exact colour.
    const TColor32 mid = buffer.Pixel(100, 40);
    EXPECT_NE(AlphaComponent(mid), 0);
    EXPECT_GT(RedComponent(mid), BlueComponent(mid)) << "the set's colour, red in Windows order";
    EXPECT_EQ(buffer.Pixel(100, 80), 0u);
}

TEST_F(SlantCommandTest, RisersAndSystemNumbersGoWithTheSlantedPipeAndItsUndo)
{
    RegisterLongFireRules();
    TCaComponentSet* fireSlant = SlantSet(kLongFire, QStringLiteral("消防管"));
    TCaComponentSet* risers = MakeSet(QStringLiteral("立管"), kLongFire, QStringLiteral("消防管"), tdtLines,
                                      {cdHorizontal, cdVertical});
    // The hydrant stands exactly where the pipe will end and has a system number of its own, XH-0,
    // which the pipe has to replace.
    TCaDigitizerShape* hydrant = Device(MakeSet(QStringLiteral("消火栓"), kLongFire, QStringLiteral("消火栓箱"), tdtPoint,
                                                {cdHorizontal}),
                                        {100, 0}, QStringLiteral("XH-0"));
    TCaComponent* device = CompOf(hydrant);
    Sets()->SetCurrentCompSet(fireSlant);
    FCommand->SetComponentSet(fireSlant);
    FirstClick(0, 0);
    ASSERT_EQ(Mediator().GetCommand(), FCommand);
    // The riser set and the flag are in place before the second click, which finishes the pipe and
    // adds the riser with it.
    FCommand->SetDefaultPipeCompSet(risers);
    FCommand->SetAutoCreateVertPipe(true);
    FSlantForm.LeftDown(100, 0);
    ASSERT_EQ(Slanted().size(), 1u);
    TCaComponent* pipe = Slanted().front();
    // The riser is counted on the hydrant's component, not on the pipe.
    ASSERT_EQ(device->Count(), 1) << "a riser to the hydrant at the pipe's end";
    EXPECT_EQ(device->GetLoopIDPath(), pipe->GetLoopIDPath());
    EXPECT_NE(device->GetLoopIDPath(), QStringLiteral("XH-0"));

    // A single undo takes back the pipe, the riser and the changed system number, so all three
    // belong to one step.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(Slanted().empty());
    EXPECT_EQ(device->Count(), 0);
    EXPECT_EQ(device->GetLoopIDPath(), QStringLiteral("XH-0"));
}
