// The window messages: panel progress (1136), the component tools (1128, 1130) and the
// floating parameter window (1125, 1126).
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "Shell/unCaWindowMessages.h"
#include "ShellTestSupport.h"

using namespace shelltest;

namespace {

// Receives progress like a panel would and notes each message together with the value of the
// shared counter at that moment.
class TProgressSink : public QObject {
public:
    bool event(QEvent* AEvent) override
    {
        // Other events go on to QObject, which needs them for its own work. The check also makes
        // the cast below valid, since events of this type carry a TCaWindowMessageEvent.
        if (AEvent->type() != PanelSetProgressEventType)
            return QObject::event(AEvent);
        auto* message = static_cast<TCaWindowMessageEvent*>(AEvent);
        // Written as "WParam:LParam", so kind 1 with progress 40 gives "1:40".
        Received << QStringLiteral("%1:%2").arg(message->WParam).arg(message->LParam);
        CounterSeen = SubTotalProgressCounter.load();
        return true;
    }
    QStringList Received;
    // Starts at 99, which is neither 0 nor -1, so a 0 can only have been read during a delivery.
    int CounterSeen = 99;
};

// sendEvent() delivers at once and does not take the event over, so it can live on the stack and
// its effects can be checked right after the call. The result tells whether the target consumed
// it.
bool Send(QObject* ATarget, QEvent::Type AType, int AWParam, int ALParam)
{
    TCaWindowMessageEvent message(AType, AWParam, ALParam);
    return QCoreApplication::sendEvent(ATarget, &message);
}

}

TEST_F(ShellTest, ProgressGoesToThePanelOfItsKindAndTheGateRestsAtMinusOne)
{
    TProgressSink table, subtotal;
    Win->SetProgressPanel(1, &table);
    Win->SetProgressPanel(3, &subtotal);
    struct TCase {
        int WParam;
        const char* Table;
        const char* Subtotal;
    };
    // Panels are registered for 1 and 3 only. The other values reach no panel but must still be
    // consumed and must still reset the counter.
    const TCase cases[] = {{1, "1:40", ""}, {3, "", "3:40"}, {6, "", ""}, {0, "", ""}, {2, "", ""}};
    for (const TCase& c : cases) {
        table.Received.clear();
        subtotal.Received.clear();
        // Set to a value that is neither of the expected ones, so the -1 afterwards is known to
        // come from this message.
        SubTotalProgressCounter.store(5);
        EXPECT_TRUE(Send(Win.get(), PanelProgressEventType, c.WParam, 40)) << "consumed: " << c.WParam;
        EXPECT_EQ(table.Received.join(QString()), QString::fromLatin1(c.Table)) << c.WParam;
        EXPECT_EQ(subtotal.Received.join(QString()), QString::fromLatin1(c.Subtotal)) << c.WParam;
        EXPECT_EQ(SubTotalProgressCounter.load(), -1) << c.WParam;
    }
    // For the row with value 1 the counter goes from 5 to 0 before the panel is told and to -1
    // once it has answered.
    EXPECT_EQ(table.CounterSeen, 0) << "the gate is 0 while the panel is told";
}

// Adds an open project with a page in the model layout, a point set, a line set and two tools, of
// which just one carries the tag 999.
class ComponentToolsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        OpenProject();
        Page = AddPage(QStringLiteral("一层.dwg"), QStringLiteral("模型"));
        Lamps = AddSet(QStringLiteral("灯具"), tdtPoint);
        Pipes = AddSet(QStringLiteral("配管"), tdtLines);
        Tool.setText(QStringLiteral("识别灯具"));
        Tool.setObjectName(QStringLiteral("actPickLamp"));
        Tool.setData(999);
        Other.setText(QStringLiteral("属性"));
        // The hook returns Tools as it is when the window asks, so a test changes the list and
        // sends the message again.
        Win->OnGetComponentSetActions = [this] { return Tools; };
        Win->OnUpdateComponentSetActions = [this] { ++PanelUpdates; };
    }
    // The set and the tools must be in place before the message is sent, because the window reads
    // both while handling it.
    void Choose(TCaComponentSet* ASet, QList<QAction*> ATools, int AValue)
    {
        TCaImageMediator::GetInstance().SetCurComponentSet(ASet);
        Tools = ATools;
        EXPECT_TRUE(Send(Win.get(), WM_UpdateCompTools, 0, AValue));
    }
    int ToolsTab() const { return Win->CompToolsTab(); }

    TCaBluePrint* Page = nullptr;
    TCaComponentSet* Lamps = nullptr;
    TCaComponentSet* Pipes = nullptr;
    QAction Tool;
    QAction Other;
    QList<QAction*> Tools;
    int PanelUpdates = 0;
};

TEST_F(ComponentToolsTest, ASetWithToolsShowsThemAndOneWithoutHidesTheTab)
{
    int triggered = 0;
    QObject::connect(&Tool, &QAction::triggered, [&triggered] { ++triggered; });
    Choose(Lamps, {&Tool, &Other}, 0);
    EXPECT_EQ(PanelUpdates, 1);
    EXPECT_TRUE(Ribbon().IsTabVisible(ToolsTab()));
    EXPECT_EQ(Ribbon().ActiveTab(), ToolsTab()) << "value 0 activates the tools";
    EXPECT_EQ(Win->GetLastCompSet(), Lamps->GetIDPath());
    auto* mirror = qobject_cast<TCaRibbonButton*>(Win->FCompToolBarItem->FindItemByCaption(QStringLiteral("识别灯具")));
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(Win->FCompToolBarItem->Items().size(), 1) << "only the tools of tag 999";
    EXPECT_EQ(mirror->Action()->objectName(), QStringLiteral("actPickLamp"));
    // The tool and its mirror share an objectName, and the window finds the mirror, not the
    // panel's own action.
    EXPECT_EQ(Win->FindAction(QStringLiteral("actPickLamp")), mirror->Action());
    mirror->click();
    EXPECT_EQ(triggered, 1) << "the mirror runs the panel's tool";
    EXPECT_FALSE(Act("actLineYC")->isVisible()) << "points, no lines";
    EXPECT_FALSE(Act("actPipeYC")->isVisible());

    // The same set again with a value other than -1, 0, 1 changes nothing.
    Ribbon().SetActiveTab(0);
    Choose(Lamps, {&Tool}, 2);
    EXPECT_EQ(Ribbon().ActiveTab(), 0);
    EXPECT_EQ(Win->FCompToolBarItem->Items().size(), 1);

    // A set without tools on the CAD model page hides the tab, and "首页" takes its place.
    Ribbon().SetActiveTab(ToolsTab());
    // Other has no tag 999, so a list holding nothing else counts as having no tools.
    Choose(Pipes, {&Other}, 2);
    EXPECT_FALSE(Ribbon().IsTabVisible(ToolsTab()));
    EXPECT_EQ(Ribbon().TabCaption(Ribbon().ActiveTab()), QStringLiteral("首页"));
}

TEST_F(ComponentToolsTest, TheExtensionCommandsFollowTheSet)
{
    // The double ampersand is how Qt writes a literal one in a caption. The mirror keeps it, so it
    // is looked up below in the same form.
    QAction ductMarker(QStringLiteral("风管&&标识识别"));
    ductMarker.setObjectName(QStringLiteral("actDuctMarker"));
    ductMarker.setData(999);
    Choose(Pipes, {&Tool}, 1);
    EXPECT_TRUE(Act("actLineYC")->isVisible()) << "a set drawn as lines";
    EXPECT_FALSE(Act("actPipeYC")->isVisible());
    EXPECT_FALSE(Ribbon().FindGroup(QStringLiteral(" 构件操作"))->isHidden());
    EXPECT_NE(Ribbon().ActiveTab(), ToolsTab()) << "only value 0 activates";

    // The duct marker tool makes the difference: with it the set gets actPipeYC instead of
    // actLineYC, though the set itself is the same.
    Choose(Pipes, {&Tool, &ductMarker}, 1);
    EXPECT_TRUE(Act("actPipeYC")->isVisible());
    EXPECT_FALSE(Act("actLineYC")->isVisible());

    // A hidden tool hides its mirror.
    ductMarker.setVisible(false);
    Choose(Pipes, {&Tool, &ductMarker}, 1);
    auto* mirror =
        qobject_cast<TCaRibbonButton*>(Win->FCompToolBarItem->FindItemByCaption(QStringLiteral("风管&&标识识别")));
    ASSERT_NE(mirror, nullptr);
    EXPECT_FALSE(mirror->Action()->isVisible());
    // A hidden marker counts as absent, so the choice falls back to the line extension while the
    // mirror still exists.
    EXPECT_TRUE(Act("actLineYC")->isVisible());
}

TEST_F(ComponentToolsTest, NoToolsOffTheModelLayoutOrWithoutASet)
{
    // In each refused case the set or the layout is wrong while the tool is valid. The same tool
    // with both right shows the tab again, so the tool was not the cause.
    Page->SetLayout(QStringLiteral("布局1"));
    Choose(Lamps, {&Tool}, 0);
    EXPECT_FALSE(Ribbon().IsTabVisible(ToolsTab()));
    Page->SetLayout(QStringLiteral("模型"));
    Choose(nullptr, {&Tool}, 0);
    EXPECT_FALSE(Ribbon().IsTabVisible(ToolsTab()));
    Choose(Lamps, {&Tool}, 0);
    EXPECT_TRUE(Ribbon().IsTabVisible(ToolsTab()));
    EXPECT_TRUE(Send(Win.get(), WM_HideCompTools, 0, 0));
    EXPECT_FALSE(Ribbon().IsTabVisible(ToolsTab()));
}

TEST_F(ShellTest, TheFloatingParameterWindowOpensAtTheClientsTopRight)
{
    Win->resize(1200, 800);
    Win->show();
    QApplication::processEvents();
    QWidget floating;
    floating.resize(240, 300);
    // The window borrows the pointer, so it is set back to null before the local widget is
    // destroyed.
    Win->FrmCompParamSetting = &floating;
    QList<int> inits;
    Win->OnInitCompParamData = [&inits](int AIndex) { inits << AIndex; };
    EXPECT_TRUE(Send(Win.get(), WM_ShowCompParamSetting, 1, 7));
    EXPECT_TRUE(floating.isVisible());
    EXPECT_EQ(inits, QList<int>({7}));
    // The widget has no parent, so its position is in screen coordinates. In a client area 1200
    // wide its left edge lies at 1200 - 240 = 960, level with the top.
    EXPECT_EQ(floating.pos(), Win->mapToGlobal(QPoint(Win->width() - 240, 0)));
    Send(Win.get(), WM_ShowCompParamSetting, 2, 8);
    EXPECT_EQ(inits, QList<int>({7})) << "a visible window answers WParam 1 only";
    // WParam 1 loads the data again even when the window is already up, so 9 is added where 8 was
    // ignored.
    Send(Win.get(), WM_ShowCompParamSetting, 1, 9);
    EXPECT_EQ(inits, QList<int>({7, 9}));
    Send(Win.get(), WM_HideCompParamSetting, 0, 0);
    EXPECT_FALSE(floating.isVisible());
    Win->FrmCompParamSetting = nullptr;
}
