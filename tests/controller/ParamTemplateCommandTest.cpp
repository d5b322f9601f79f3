// Copying a parameter template onto clicked and boxed components of a real project: which
// targets take it, the messages, missing parameters and sub-components, the host question and
// its remember box.
#include "ControllerTestSupport.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/unCaParamTemplateCommand.h"

using namespace controllertest;

namespace {

const QString kHeight = QStringLiteral("安装高度");
const QString kCount = QStringLiteral("个数");

// A template is a list of entries, each a parameter code, an equals sign and the ID path of the
// component to copy from. The tests start the command with such a list, click or box targets, and
// compare parameter expressions and the messages caught.
class ParamTemplateCommandTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        AddPage();
        Mediator().SetImageForm(&FForm);
        FLamps = AddSet(QStringLiteral("灯具"));
        FOther = AddSet(QStringLiteral("插座"));
        // Takes the place of the message dialog: the text is recorded, the remember box is ticked
        // according to Remember, and RememberAnswer is returned. No test has to wait for a user.
        SetMessageDlgRememberHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, bool& ATicked) {
            FMessages.Texts << AText;
            ATicked = Remember;
            return RememberAnswer;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        SetMessageDlgRememberHook(nullptr);
        ControllerFixture::TearDown();
    }
    static void AddParam(TCaComponent* AComp, const QString& ACode, const QString& AExpr)
    {
        AComp->GetParamList()->AddParam(ACode, ACode, AExpr, false, QStringLiteral("计算参数"), ptNumber, pitCommon,
                                        etEditBox);
    }
    static QString Expr(TCaComponent* AComp, const QString& ACode)
    {
        TCaCompParam* p = AComp->GetParamList()->GetItemByCode(ACode);
        // A missing parameter gives a marker text, so a comparison fails readably instead of going
        // through a null pointer.
        return p ? p->GetParamExpr() : QStringLiteral("<none>");
    }
    // A component of the set drawn as a line from (X, Y) to (X + 20, Y), with "安装高度".
    TCaComponent* Lamp(TCaComponentSet* ASet, double X, double Y, const QString& AHeight)
    {
        TCaComponent* comp = Place(ASet);
        // An empty height means the component gets no such parameter at all, as needed for the
        // case where copying has to create it.
        if (!AHeight.isEmpty())
            AddParam(comp, kHeight, AHeight);
        // The line is 20 long, so a click at x + 10 meets its middle.
        Draw(comp, TCaShapeLine::StaticClass(), {{X, Y}, {X + 20, Y}});
        return comp;
    }
    static TCaComponent* AddSub(TCaComponent* AOwner, const QString& AName, const QString& ACount)
    {
        auto owned = std::make_unique<TCaComponent>();
        owned->SetName(AName);
        owned->SetOwner(AOwner);
        // From here the unique_ptr no longer deletes the component; the raw pointer goes to the
        // owner's list, and the check on Add shows that it was accepted.
        TCaComponent* sub = owned.release();
        EXPECT_GE(AOwner->Add(sub), 0);
        AddParam(sub, kCount, ACount);
        return sub;
    }
    // The cached command with a template of the entries, current as the dialog leaves it.
    TCaParamTemplateCommand* Start(TCaComponent* ASource, const QStringList& AEntries)
    {
        // The command object is cached and shared between tests, so it is wired to this test's
        // form and reset first. The entries and the source path follow, and only then does the
        // command become current, so the first click meets a complete template.
        TCaImageMediator& m = Mediator();
        auto* command = dynamic_cast<TCaParamTemplateCommand*>(
            TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaParamTemplateCommand")));
        EXPECT_NE(command, nullptr);
        command->SetImageMediator(&m);
        command->SetImageProxy(&FProxy);
        command->SetIFrmImage(&FForm);
        (void)command->Reset();
        (void)command->Start();
        for (const QString& entry : AEntries)
            command->GetTemplate()->Add(entry);
        command->GetTemplate()->SetComponentIDPath(ASource->GetIDPath());
        m.SetCommand(command);
        return command;
    }
    void ClickAt(double X, double Y)
    {
        // Press and release at the same point count as a click; Box releases at the opposite
        // corner instead.
        FForm.LeftDown(int(X), int(Y));
        FForm.LeftUp(int(X), int(Y));
    }
    void Box(double X1, double Y1, double X2, double Y2)
    {
        FForm.LeftDown(int(X1), int(Y1));
        FForm.LeftUp(int(X2), int(Y2));
    }

    TTestImageForm FForm{Mediator()};
    TMessages FMessages;
    TCaComponentSet* FLamps = nullptr;
    TCaComponentSet* FOther = nullptr;
    bool Remember = false;
    qint32 RememberAnswer = mrYes;
};

} // namespace

TEST_F(ParamTemplateCommandTest, AClickedTargetOfAnotherSetOrDirectionIsRefusedWithItsMessage)
{
    TCaComponent* source = Lamp(FLamps, 0, 0, QStringLiteral("3"));
    TCaComponent* other = Lamp(FOther, 0, 100, QStringLiteral("1"));
    TCaComponent* vertical = Lamp(FLamps, 0, 200, QStringLiteral("1"));
    vertical->SetCompDirect(cdVertical);
    TCaComponent* same = Lamp(FLamps, 0, 300, QStringLiteral("1"));
    // The entry says that the height is to be read from the source component.
    TCaParamTemplateCommand* command = Start(source, {kHeight + QLatin1Char('=') + source->GetIDPath()});
    EXPECT_EQ(command->GetDrawingHint(), QStringLiteral("请点选或框选\"灯具\"构件即可复制属性，右键停止"));

    // Each row is one line at its own height on the page. The first differs in set, the second
    // only in direction, and the third in neither, so only its height changes from 1 to 3.
    struct TCase {
        TCaComponent* Target;
        double Y;
        const char* Message; // "" none
        const char* Height;
    } const cases[] = {
        {other, 100, "请点选\"灯具\"类型的构件！", "1"},
        {vertical, 200, "请点选相同走向的构件！", "1"},
        {same, 300, "", "3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Y);
        FMessages.Texts.clear();
        ClickAt(10, c.Y);
        // Joining the texts catches a second message as well; an empty string stands for no
        // message.
        EXPECT_EQ(FMessages.Texts.join(u'|'), QString::fromUtf8(c.Message)) << "one target gives no completion";
        EXPECT_EQ(Expr(c.Target, kHeight), QString::fromUtf8(c.Height));
    }
    EXPECT_EQ(Mediator().GetCommand(), command) << "the command stays current";

    // The right button stops it; the template is emptied.
    FForm.RightUp(10, 300);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    // The pointer is still usable after the mediator has dropped the command, because the command
    // list keeps the object.
    EXPECT_EQ(command->GetTemplate()->GetCount(), 0);
}

TEST_F(ParamTemplateCommandTest, ABoxSkipsOtherTargetsLeavesTheSourceAndCreatesMissingParameters)
{
    TCaComponent* source = Lamp(FLamps, 0, 0, QStringLiteral("3"));
    TCaComponent* sourceClip = AddSub(source, QStringLiteral("管卡"), QStringLiteral("5"));
    TCaComponent* withClip = Lamp(FLamps, 0, 20, QStringLiteral("1"));
    TCaComponent* targetClip = AddSub(withClip, QStringLiteral("管卡"), QStringLiteral("2"));
    TCaComponent* bare = Lamp(FLamps, 0, 40, QString());
    TCaComponent* other = Lamp(FOther, 0, 60, QStringLiteral("1"));
    TCaComponent* vertical = Lamp(FLamps, 0, 80, QStringLiteral("1"));
    vertical->SetCompDirect(cdVertical);
    TCaComponent* outside = Lamp(FLamps, 0, 500, QStringLiteral("1"));
    // The second entry names the clip below the source, not the source itself, so it is meant for
    // a sub-component of each target.
    Start(source, {kHeight + QLatin1Char('=') + source->GetIDPath(), kCount + QLatin1Char('=') + sourceClip->GetIDPath()});

    // The box reaches from y = -5 to 90 and takes in the lines at 0, 20, 40, 60 and 80; the one at
    // 500 stays out.
    Box(-5, -5, 50, 90);
    // Of the five lines caught, the source is not counted and the other set and the vertical one
    // are skipped without a message of their own. The lines at 20 and 40 remain, which makes 2.
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("完成！已成功复制属性到2个\"灯具\"构件中！")});
    EXPECT_EQ(Expr(source, kHeight), QStringLiteral("3"));
    EXPECT_EQ(Expr(withClip, kHeight), QStringLiteral("3"));
    EXPECT_EQ(Expr(targetClip, kCount), QStringLiteral("5")) << "the sub-component of the same name";
    EXPECT_EQ(Expr(bare, kHeight), QStringLiteral("3")) << "created on the target";
    EXPECT_EQ(bare->Count(), 0) << "a target without the sub-component keeps that entry unchanged";
    EXPECT_EQ(Expr(other, kHeight), QStringLiteral("1"));
    EXPECT_EQ(Expr(vertical, kHeight), QStringLiteral("1"));
    EXPECT_EQ(Expr(outside, kHeight), QStringLiteral("1"));

    // A template emptied meanwhile is refused.
    Mediator().GetCommand();
    auto* command = dynamic_cast<TCaParamTemplateCommand*>(Mediator().GetCommand());
    ASSERT_NE(command, nullptr);
    // The command stays current after the box, so its template can be emptied behind its back
    // before the next click.
    command->GetTemplate()->Clear();
    FMessages.Texts.clear();
    ClickAt(10, 20);
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("请重新设置属性模板！")});
}

TEST_F(ParamTemplateCommandTest, TheHostQuestionsRememberBoxEndsTheBatchOrCopiesOnWithoutAsking)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* pipes = AddSet(QStringLiteral("给水管"));
    // Speciality and category must match the host entry given to the source below, or the pipe
    // would not be accepted as its host.
    pipes->SetCompSpec(QStringLiteral("给排水"));
    pipes->SetCompCategory(QStringLiteral("管道"));
    pipes->GetTemplateComponent(0)->GetParamList()->InitCompParam();
    pipes->GetTemplateComponent(0)->SetDigitizerType(tdtLines);
    pipes->SetDigitizerType(tdtLines);
    TCaComponent* host = Place(pipes);
    Draw(host, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    // The source sits on the pipe; the targets stand free.
    TCaComponent* source = Place(FLamps);
    AddParam(source, kHeight, QStringLiteral("3"));
    source->SetIsParasitic(true);
    source->ReadHostCategoryList(TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("给排水,管道,1")}});
    TCaDigitizerShape* sourceShape = Draw(source, TCaShapePoint::StaticClass(), {});
    ASSERT_EQ(m.AddParasiticPoint(sourceShape, 10, 0, TCaParasiticPoint::StaticClass(), 1), 1);
    // The question is asked because the source has a host and the targets have none, so this
    // difference must really exist before the cases run.
    ASSERT_EQ(source->GetHostComponent(), host);
    TCaComponent* a = Lamp(FLamps, 0, 200, QStringLiteral("1"));
    TCaComponent* b = Lamp(FLamps, 0, 220, QStringLiteral("1"));
    Start(source, {kHeight + QLatin1Char('=') + source->GetIDPath()});
    const QString question = QStringLiteral("宿主构件不同（目标构件没有宿主，但来源构件有宿主），是否继续设置？");

    struct TCase {
        bool Ticked;
        qint32 Answer;
        int Asked;
        const char* A;
        const char* B;
    } const cases[] = {
        {true, mrNo, 1, "1", "1"},  // No, remembered: the batch ends
        {true, mrYes, 1, "3", "3"}, // Yes, remembered: the rest without asking
        {false, mrNo, 2, "1", "1"}, // No each time
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Asked * 10 + c.Answer);
        // The second case leaves both heights at 3, so each case puts them back to 1 first.
        for (TCaComponent* t : {a, b})
            t->GetParamList()->SetParamExpr(kHeight, QStringLiteral("1"));
        Remember = c.Ticked;
        RememberAnswer = c.Answer;
        FMessages.Texts.clear();
        // Covers the targets at 200 and 220 and keeps clear of the pipe and the source at y = 0.
        Box(-5, 190, 50, 230);
        // Only the host question is counted, so a completion message does not disturb the numbers.
        EXPECT_EQ(FMessages.Texts.count(question), c.Asked);
        EXPECT_EQ(Expr(a, kHeight), QString::fromUtf8(c.A));
        EXPECT_EQ(Expr(b, kHeight), QString::fromUtf8(c.B));
    }
}

TEST_F(ParamTemplateCommandTest, ACopiedSystemNumberReachesTheLinesVerticalPipe)
{
    FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("导线"));
    // The loop list fetched next is the one of the current speciality, so this has to be set
    // first.
    FPrj->SetCurPrjSepc(QStringLiteral("电气"));
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    ASSERT_NE(loops, nullptr);
    TCaLoop* wl1 = loops->GetLoop(loops->AddLoop(QStringLiteral("WL1")));
    TCaLoop* wl2 = loops->GetLoop(loops->AddLoop(QStringLiteral("WL2")));
    loops->SetCurLoop(wl1);
    // Done on the template before any lamp is placed, so that the placed components have the
    // system number parameter.
    FLamps->GetTemplateComponent(0)->GetParamList()->InitCompParam();
    FLamps->GetTemplateComponent(0)->SetDigitizerType(tdtLines);
    const QString code = QStringLiteral("系统编号");
    TCaComponent* source = Lamp(FLamps, 0, 0, QStringLiteral("3"));
    TCaComponent* line = Lamp(FLamps, 0, 100, QStringLiteral("1"));
    TCaComponent* riser = Place(FLamps);
    // The riser is tied to the line by ID path only and is never drawn, so the click below cannot
    // reach it directly.
    line->AddVerticalSubComp(riser->GetIDPath());
    ASSERT_NE(source->GetParamList()->GetItemByCode(code), nullptr);
    source->GetParamList()->SetParamExpr(code, wl2->GetIDPath());
    // Read back instead of reusing the loop's path, so the comparison uses the text as the
    // parameter keeps it.
    const QString copied = Expr(source, code);
    ASSERT_NE(copied, Expr(line, code));
    // Line and riser must start with another number, otherwise the final checks would hold without
    // any copying.
    ASSERT_NE(copied, Expr(riser, code));
    ASSERT_EQ(line->GetDigitizerType(), tdtLines);

    Start(source, {code + QLatin1Char('=') + source->GetIDPath()});
    ClickAt(10, 100);
    EXPECT_EQ(Expr(line, code), copied);
    EXPECT_EQ(Expr(riser, code), copied) << "passed on to the line's vertical pipe";
}
