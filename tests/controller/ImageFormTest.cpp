// The drawing window as the controller and its commands reach it: the tests' own window hands
// mouse input to the current command by the drawing view's rules; the assistant forms and a
// command's own form are shown and hidden through the controller.
#include "ControllerTestSupport.h"
#include "BusiModel/components/unCaSpreadCompView.h"
#include <QObject>

using namespace controllertest;

namespace {

// A docked assistant form.
class TAssistantForm : public QObject, public ICaAssitantFrm {
public:
    explicit TAssistantForm(QStringList& ALog, QString AName) : FLog(ALog), FName(std::move(AName)) {}
    void ShowForm() override { FLog << FName + QStringLiteral(" shown"); }
    void HideForm() override { FLog << FName + QStringLiteral(" hidden"); }

private:
    // Refers to the test's list and does not own it, so the list must be declared before the forms
    // and outlive them. Sharing one list is what makes the order of calls between forms visible.
    QStringList& FLog;
    QString FName;
};

class TCommandForm : public ICaCommandForm {
public:
    explicit TCommandForm(QStringList& ALog) : FLog(ALog) {}
    void ShowForm(bool AShow) override { FLog << (AShow ? QStringLiteral("command form shown") : QStringLiteral("command form hidden")); }
    void SetOwnerCommand(TObject*) override { }

private:
    QStringList& FLog;
};

// Hands out the form the test sets. The pointer is not owned, and null means the command has no
// form.
class TFormCommand : public TTestCommand {
    CA_CLASS(TFormCommand, TTestCommand)
public:
    ICaCommandForm* GetCommandForm() override { return Form; }
    ICaCommandForm* Form = nullptr;
};

class ImageFormTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FPage = AddPage();
        Mediator().SetImageForm(&FForm);
    }
    TTestImageForm FForm{Mediator()};
    TCaBluePrint* FPage = nullptr;
};

// What a right release does depends on the command: one that can pause goes back to cmsPrepare and
// stays current, any other is stopped and dropped. In neither case is the release passed on as a
// mouse event.
TEST_F(ImageFormTest, ARightReleaseEndsAPlainCommandUnlessItCanPause)
{
    TCaImageMediator& m = Mediator();
    TTestCommand cmd;
    cmd.SetIFrmImage(&FForm);
    m.SetCommand(&cmd);
    (void)cmd.Start();
    FForm.LeftDown(10, 20);
    FForm.LeftUp(10, 20);
    // The number after the action is the mouse button: 0 for left, 1 for right, as in the entry
    // ruled out at the end.
    EXPECT_EQ(cmd.Calls, QStringList({"down 0 10,20", "up 0 10,20"}));

    cmd.Pausable = true;
    FForm.RightUp(30, 40);
    EXPECT_EQ(m.GetCommand(), &cmd);
    EXPECT_EQ(cmd.Calls.back(), QStringLiteral("pause"));
    EXPECT_EQ(cmd.GetCommandState(), cmsPrepare);

    cmd.Pausable = false;
    FForm.RightUp(30, 40);
    EXPECT_EQ(m.GetCommand(), nullptr);
    EXPECT_EQ(cmd.Calls.back(), QStringLiteral("stop"));
    EXPECT_EQ(cmd.GetCommandState(), cmsFinish);
    EXPECT_FALSE(cmd.Calls.contains(QStringLiteral("up 1 30,40"))) << "a plain command gets no right release";
}

// The window must notice that the command finished during the event it was just given, and clear
// it at once. Clearing stops the command a second time, which must not fire the finished event
// again.
TEST_F(ImageFormTest, ACommandFinishingInItsMouseDownIsDropped)
{
    TCaImageMediator& m = Mediator();
    TTestCommand cmd;
    cmd.FinishOnMouseDown = true;
    int finished = 0;
    cmd.OnAfterCommandFinishedEvent = [&](TObject*) { ++finished; };
    m.SetCommand(&cmd);
    (void)cmd.Start();
    FForm.LeftDown(5, 5);
    EXPECT_EQ(m.GetCommand(), nullptr);
    EXPECT_EQ(cmd.Calls, QStringList({"down 0 5,5", "stop"})) << "dropped through SetCommand, which stops it";
    EXPECT_EQ(finished, 1) << "stopping a finished command fires nothing more";
    // The release belonging to that press arrives with no command set and has to go nowhere, so
    // the log stays at two entries.
    FForm.LeftUp(5, 5);
    EXPECT_EQ(cmd.Calls.size(), 2) << "no command, nothing received";
}

TEST_F(ImageFormTest, TheMouseReachesTheCommandAtThePointOfThePage)
{
    TCaImageMediator& m = Mediator();
    // With a scale other than 1, raw window pixels passed on by mistake can be told from page
    // points.
    FProxy.SetScale(2);
    std::vector<TGPointF> points;
    struct TPointCommand : TTestCommand {
        std::vector<TGPointF>* Points = nullptr;
        void MouseDown(TMouseButton, TShiftState, int, int, TGPointF P) override { Points->push_back(P); }
    } pointCmd;
    pointCmd.Points = &points;
    m.SetCommand(&pointCmd);
    FForm.LeftDown(40, 60);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, FProxy.MouseToBluePrintPointX(40));
    EXPECT_EQ(points[0].y, FProxy.MouseToBluePrintPointY(60));
    // The command lives on the stack, so the controller must let go of it before it is destroyed.
    m.SetCommand(nullptr);
}

TEST_F(ImageFormTest, TheAssistantFormsAnswerThenTheCommandsOwnForm)
{
    TCaImageMediator& m = Mediator();
    QStringList log;
    m.NotifyAssitantFrm(false);
    EXPECT_TRUE(log.isEmpty()) << "no form, no command";

    TAssistantForm params(log, QStringLiteral("params"));
    QObject plain;
    // Held by a smart pointer so that it can be freed in the middle of the test while still
    // registered.
    auto sets = std::make_unique<TAssistantForm>(log, QStringLiteral("sets"));
    m.AddAssistantObj(&params);
    m.AddAssistantObj(&plain);
    m.AddAssistantObj(sets.get());
    // Registered a second time, yet it must answer once only, as the log below shows.
    m.AddAssistantObj(&params);
    m.NotifyAssitantFrm(false);
    EXPECT_EQ(log, QStringList({"params hidden", "sets hidden"})) << "a form that is no assistant is skipped";

    log.clear();
    // Frees the form without telling the controller, whose list has to cope with an entry that no
    // longer exists.
    sets.reset();
    TCommandForm form(log);
    TFormCommand cmd;
    cmd.Form = &form;
    m.SetCommand(&cmd);
    m.NotifyAssitantFrm(true);
    EXPECT_EQ(log, QStringList({"params shown", "command form shown"})) << "a freed form is skipped";
    // Both the command and its form are locals, so the controller drops the command while they
    // still exist.
    m.SetCommand(nullptr);
}

TEST_F(ImageFormTest, ComponentsAskTheControllersWindowWhetherSpreadComponentsShow)
{
    TCaImageMediator& m = Mediator();
    EXPECT_FALSE(GetCanShowSpreadComp());
    FForm.ShowSpread = true;
    EXPECT_TRUE(GetCanShowSpreadComp());
    // ShowSpread is still true on the form, so the false that follows comes from the missing
    // window alone.
    m.SetImageForm(nullptr);
    EXPECT_FALSE(GetCanShowSpreadComp()) << "no window";
    m.SetImageForm(&FForm);
    // Code holding the window as a plain TObject must be able to reach its window interface by a
    // cast and arrive at the same object.
    EXPECT_EQ(dynamic_cast<IImageForm*>(static_cast<TObject*>(&FForm)), &FForm);
}

} // namespace
