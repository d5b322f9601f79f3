// The system-number panel over a real project: rows, tabs, the click zones, the hint, the
// action states and a screenshot.
#include "LoopUiTestSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/systems/ui/unFrmCheckCompInSelectLoop.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "CommForm/unCaCustomHint.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace loopui;

namespace {

// Counts the starts and still runs the real form, so the current, shown and started sets it
// reports afterwards are genuine.
class TCompSetFormStub : public TfrmComponentSet {
public:
    bool StartNewComponent(TObject* ACompSet) override
    {
        ++Starts;
        return TfrmComponentSet::StartNewComponent(ACompSet);
    }
    int Starts = 0;
};

// Runs one panel over a fixed tree of five system numbers. The panel is built at the first call of
// Panel(), so a test can prepare the project first; what it adds later reaches the rows through
// Rebind and the buttons through UpdateActions. ClickRow turns an object's row and an x position
// into a real mouse click, and the x position decides which zone of the row is hit.
class PanelTest : public LoopUiTest {
protected:
    void SetUp() override
    {
        // The base class must run first, since Loops() reads the project it creates.
        LoopUiTest::SetUp();
        // 电气: N1 (N1-1 (N1-1-1), N1-2), WL1
        TCaLoopList& loops = Loops();
        FN1 = AddLoop(loops, U("N1"));
        FN11 = AddLoop(FN1, U("N1-1"));
        FN111 = AddLoop(FN11, U("N1-1-1"));
        FN12 = AddLoop(FN1, U("N1-2"));
        FWL1 = AddLoop(loops, U("WL1"));
    }
    void TearDown() override
    {
        // The panel works on a raw pointer to the project, so it has to go before the base class
        // releases FPrj.
        FPanel.reset();
        LoopUiTest::TearDown();
    }
    TfrmLoop& Panel()
    {
        // Built once per test; the fixed size keeps the x positions of the clicks inside the rows.
        if (!FPanel) {
            FPanel = std::make_unique<TfrmLoop>();
            FPanel->resize(260, 420);
            FPanel->SetImageForm(&FImage);
            FPanel->SetCompSetForm(&FCompSetForm);
            FPanel->InitData(FPrj.get());
            FPanel->show();
            QApplication::processEvents();
        }
        return *FPanel;
    }
    TLoopListBox& Box(int ATab = TfrmLoop::tbsElectric) { return *Panel().ListBox(ATab); }
    QStringList Rows(int ATab = TfrmLoop::tbsElectric)
    {
        QStringList rows;
        for (int i = 0; i < Box(ATab).count(); ++i)
            rows << Box(ATab).item(i)->text();
        return rows;
    }
    // Gives -1 for an object without a row, for example one inside a collapsed subtree; ClickRow
    // then fails its assertion instead of clicking somewhere else.
    int RowOf(TObject* AObj, int ATab = TfrmLoop::tbsElectric)
    {
        for (int i = 0; i < Box(ATab).count(); ++i)
            if (Box(ATab).RowObject(i) == AObj)
                return i;
        return -1;
    }
    void ClickRow(int ARow, int AX, int ATab = TfrmLoop::tbsElectric, Qt::MouseButton AButton = Qt::LeftButton)
    {
        TLoopListBox& box = Box(ATab);
        // A failure here leaves ClickRow but not the calling test, because a fatal assertion
        // returns from the function it stands in.
        ASSERT_GE(ARow, 0);
        const QRect rect = box.visualItemRect(box.item(ARow));
        QTest::mouseClick(box.viewport(), AButton, {}, QPoint(AX, rect.center().y()));
        QApplication::processEvents();
    }
    // Measured from the right edge of the viewport, so it follows the width the rows really have:
    // a viewport 250 wide gives 240. The sub-visibility zone lies 16 further left, at 224.
    int EyeX(int ATab = TfrmLoop::tbsElectric) { return Box(ATab).viewport()->width() - 2 - 8; }

    TCaLoop* FN1 = nullptr;
    TCaLoop* FN11 = nullptr;
    TCaLoop* FN111 = nullptr;
    TCaLoop* FN12 = nullptr;
    TCaLoop* FWL1 = nullptr;
    TImageFormStub FImage;
    TCompSetFormStub FCompSetForm;
    // Declared after FImage and FCompSetForm, whose addresses it is given, so it is also destroyed
    // before them.
    std::unique_ptr<TfrmLoop> FPanel;
};

} // namespace

TEST_F(PanelTest, WithoutAProjectTheListActionsAreDisabledAndTheOthersDoNothing)
{
    // A panel of its own that has had no InitData, unlike the one Panel() returns.
    TfrmLoop panel;
    panel.show();
    panel.UpdateActions();
    for (QAction* action : {panel.actEdit, panel.AcNewLoop, panel.AcNewChildLoop, panel.AcDelete, panel.actExImport,
                            panel.actExpandAll, panel.actCollapseAll, panel.actQueryLoop})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    // isVisibleTo asks about the button's own state relative to the panel, so the answer does not
    // depend on the panel being on screen.
    EXPECT_FALSE(panel.ShowOrHideButton()->isVisibleTo(&panel));
    // These stay enabled without a project, so triggering them has to get by without data.
    for (QAction* action : {panel.AcProperties, panel.actMoveUp, panel.actMoveDown, panel.actCopy, panel.actSubPaste}) {
        EXPECT_TRUE(action->isEnabled()) << action->toolTip().toStdString();
        action->trigger();
    }
    EXPECT_EQ(panel.PasteLoop(), nullptr);
    EXPECT_EQ(panel.InitData(nullptr), 1);
    EXPECT_EQ(panel.GetDataObj(), nullptr);
}

TEST_F(PanelTest, TheRowsAreTheTreeInPreOrderWithoutCollapsedSubtrees)
{
    // Collapsed before the first call of Panel(), so the very first filling must already leave out
    // N1-1-1: five system numbers give four rows, and the collapsed N1-1 keeps its own.
    FN11->Collapse(false);
    EXPECT_EQ(Rows(), QStringList({U("N1"), U("N1-1"), U("N1-2"), U("WL1")}));
    EXPECT_EQ(Panel().Pages()->currentIndex(), int(TfrmLoop::tbsElectric));
    // The row height depends on the tab, 18 for the electric one and 16 for the water one; the
    // item rectangle below shows that the list really lays its rows out with that value.
    EXPECT_EQ(Box().RowHeight(), 18);
    EXPECT_EQ(Box(TfrmLoop::tbsWater).RowHeight(), 16);
    EXPECT_EQ(Box().visualItemRect(Box().item(0)).height(), 18);
    // Without a current system number the first row becomes current.
    EXPECT_EQ(Loops().GetCurLoop(), FN1);
    EXPECT_EQ(Box().currentRow(), 0);
    EXPECT_TRUE(Panel().AcNewChildLoop->isEnabled());
}

TEST_F(PanelTest, AProjectOfTheFiveFixedSpecialitiesShowsOnlyTheOtherNodeInTheOtherTab)
{
    // The classification always holds the speciality "其它", the fallback of other codes.
    TCaProject project;
    for (const char* spec : {"电气", "给排水", "消防", "通风空调", "弱电"})
        project.GetCompBusiType()->AddCompSpec(U(spec));
    project.SetCurPrjSepc(U("给排水"));
    TfrmLoop panel;
    // The project is declared before the panel and therefore outlives it.
    panel.InitData(&project);
    EXPECT_EQ(panel.Pages()->currentIndex(), int(TfrmLoop::tbsWater));
    panel.Pages()->setCurrentIndex(TfrmLoop::tbsOther);
    TLoopListBox* box = panel.ListBox(TfrmLoop::tbsOther);
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->item(0)->text(), U("其它"));
    // The list of this speciality is empty, so the one row above is the node of the speciality
    // itself and not a system number.
    EXPECT_EQ(dynamic_cast<TCaLoopList*>(project.GetLoopList(U("其它")))->Count(), 0);
    panel.Clear();
}

TEST_F(PanelTest, TheExpandZoneOpensAndClosesTheClickedSystemNumber)
{
    Panel();
    // Each layer indents a row by 16, and the expand zone lies around 8 after the indent. N1-1 is
    // on layer 1, so 16 + 8 = 24 hits it; on a top-level row the same x falls into the material
    // zone.
    ClickRow(RowOf(FN11), 16 + 8);
    EXPECT_FALSE(FN11->GetExpanded());
    EXPECT_EQ(Rows(), QStringList({U("N1"), U("N1-1"), U("N1-2"), U("WL1")}));
    EXPECT_EQ(Loops().GetCurLoop(), FN11);
    // The same click also ends any drawing or component creation in progress. The bound is at
    // least one because the number of calls does not matter.
    EXPECT_GE(FImage.Stops, 1);
    EXPECT_GE(FImage.StopCreates, 1);
    ClickRow(RowOf(FN11), 16 + 8);
    // The second click at the same place opens N1-1 again, and N1-1-1 returns as the fifth row.
    EXPECT_EQ(Rows().size(), 5);
}

TEST_F(PanelTest, AClickOnTheEyeHidesTheMembersAndNotifiesTheOtherObservers)
{
    TCaComponent* a = AddMember(FWL1, U("灯1"));
    TCaComponent* b = AddMember(FWL1, U("灯2"));
    TObserverStub other;
    // A second observer next to the panel shows that the change is announced through the project
    // and does not stay inside the panel.
    FPrj->Attach(&other);
    Panel();
    // Hiding proves something only if the system number starts out visible.
    ASSERT_TRUE(FWL1->GetVisible());
    ClickRow(RowOf(FWL1), EyeX());
    EXPECT_FALSE(FWL1->GetVisible());
    EXPECT_FALSE(a->GetVisible());
    EXPECT_FALSE(b->GetVisible());
    EXPECT_GE(other.Updates, 1);
    ClickRow(RowOf(FWL1), EyeX());
    EXPECT_TRUE(a->GetVisible());
    // The observer lives on the stack of this test while the project lasts until TearDown, so it
    // must be detached here.
    FPrj->Detach(&other);

    // The sub-visibility zone switches everything below.
    AddMember(FN111, U("灯3"));
    // The member was added directly to the model, so the panel has to read the project again.
    Panel().Rebind();
    // N1 has no members of its own; the switch has to travel down two layers, through N1-1, to
    // reach N1-1-1.
    ClickRow(RowOf(FN1), EyeX() - 16);
    EXPECT_FALSE(FN111->GetVisible());
    ClickRow(RowOf(FN1), EyeX() - 16);
    EXPECT_TRUE(FN111->GetVisible());
}

TEST_F(PanelTest, TwoSeparateClicksOnTheTextOpenTheInPlaceEditorWhichRenames)
{
    TMessageRecorder messages;
    Panel();
    QLineEdit* editor = Panel().InPlaceEditor();
    // N1 is current at the start, so the first click merely makes WL1 current. The second, on a
    // row that is already current, opens the editor.
    ClickRow(RowOf(FWL1), 60);
    EXPECT_FALSE(editor->isVisible());
    ClickRow(RowOf(FWL1), 60);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), U("WL1"));

    // Message is null where the name is accepted. The cases run in this order on the same system
    // number, so CodeAfter builds on the case before. Names are compared without regard to case:
    // "n1" collides with N1, while "wl1" is accepted because it matches nothing but WL1 itself.
    const struct {
        const char* Text;
        const char* Message;
        bool StaysOpen;
        const char* CodeAfter;
    } cases[] = {
        {"A/B", "系统编号不能含有字符“/”！", false, "WL1"},
        {"  ", "系统编号名称不能为空！", false, "WL1"},
        {"n1", "该系统编号名称已存在！", true, "WL1"},
        {"wl1", nullptr, false, "wl1"},
        {"WL9", nullptr, false, "WL9"},
    };
    for (const auto& c : cases) {
        messages.Texts.clear();
        // A turn can begin with either WL1 or N1 current, so both clicks are made each time; after
        // the pair the editor must be open in both situations.
        ClickRow(RowOf(FWL1), 60);
        ClickRow(RowOf(FWL1), 60);
        ASSERT_TRUE(editor->isVisible()) << c.Text;
        editor->setText(U(c.Text));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(messages.Texts, c.Message ? QStringList({U(c.Message)}) : QStringList()) << c.Text;
        EXPECT_EQ(editor->isVisible(), c.StaysOpen) << c.Text;
        EXPECT_EQ(FWL1->GetCode(), U(c.CodeAfter)) << c.Text;
        // After a duplicate name the editor stays open with the old code put back. Hiding it and
        // clicking N1 brings the next case back to a closed editor and another current row.
        if (editor->isVisible()) {
            EXPECT_EQ(editor->text(), U("WL1"));
            editor->hide();
            ClickRow(RowOf(FN1), 60);
        }
    }
    messages.Texts.clear();
    ClickRow(RowOf(FWL1), 60);
    ClickRow(RowOf(FWL1), 60);
    // One character above the limit of 50. This refusal also leaves the editor open, so the user
    // can correct the name.
    editor->setText(QString(51, QLatin1Char('x')));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(messages.Texts, QStringList({U("名称超过50个字，请输入其它名称！")}));
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(PanelTest, TheMaterialZoneStartsDrawingAndLiesOutOfReachAtLayerSeven)
{
    TCaComponentSet* wire = AddSet(U("BV-2.5"));
    FWL1->SetMainMaterial(wire);
    ASSERT_EQ(FWL1->GetMainMaterialCompSet(), wire);
    Panel();
    // WL1 is on layer 0, so x = 24 lies in the material zone behind the expand zone.
    ClickRow(RowOf(FWL1), 24);
    EXPECT_EQ(FCompSetForm.Starts, 1);
    // The counting stub passes the call on, so these three states come from the real form: the
    // main material was made current, shown and started.
    EXPECT_EQ(FCompSetForm.GetCurCompSet(), wire);
    EXPECT_EQ(FCompSetForm.GetShownCompSet(), wire);
    EXPECT_EQ(FCompSetForm.GetStartedCompSet(), wire);
    // Without main material the panel starts the current set.
    ClickRow(RowOf(FN1), 24);
    EXPECT_EQ(FCompSetForm.Starts, 2);

    TCaLoop* deep = FN111;
    // N1-1-1 is on layer 2, so five further system numbers, L3 to L7, lead down to layer 7.
    for (int layer = 3; layer <= 7; ++layer)
        deep = AddLoop(deep, U("L%1").arg(layer));
    ASSERT_EQ(deep->GetLayer(), 7);
    Panel().Rebind();
    // The clicks above have already been counted, so the comparison needs the present value and
    // not zero.
    const int starts = FCompSetForm.Starts;
    // The indent is 7 * 16 = 112, which makes the clicks land at 130, 136 and 142. The offset 24
    // started drawing on layer 0, but here it must start nothing and still make the row current.
    for (int x : {7 * 16 + 18, 7 * 16 + 24, 7 * 16 + 30})
        ClickRow(RowOf(deep), x);
    EXPECT_EQ(FCompSetForm.Starts, starts);
    EXPECT_EQ(Loops().GetCurLoop(), deep);
}

TEST_F(PanelTest, TheOtherTabMakesOtherCurrentAndItsNodesChooseTheirSpeciality)
{
    // This speciality has no tab of its own, so its system numbers appear in the other tab below a
    // node for the speciality.
    TCaLoop* x1 = AddLoop(Loops("智能化"), U("X1"));
    QStringList changed;
    Panel().OnAfterCurSpecChanged = [&](QObject*, const QString& ASpec) { changed << ASpec; };
    Panel().Pages()->setCurrentIndex(TfrmLoop::tbsOther);
    QApplication::processEvents();
    EXPECT_EQ(FPrj->GetCurPrjSpec(), U("其它"));
    // Comparing the whole list also shows that switching the tab reports the change exactly once.
    EXPECT_EQ(changed, QStringList({U("其它")}));
    EXPECT_EQ(Rows(TfrmLoop::tbsOther), QStringList({U("智能化"), U("X1"), U("其它")}));
    EXPECT_EQ(Box(TfrmLoop::tbsOther).RowHeight(), 16);

    changed.clear();
    // Row 0 is the node of a speciality, not a system number; a click on its text makes that
    // speciality the project's current one.
    ClickRow(0, 60, TfrmLoop::tbsOther);
    EXPECT_EQ(FPrj->GetCurPrjSpec(), U("智能化"));
    EXPECT_EQ(changed, QStringList({U("智能化")}));
    ClickRow(RowOf(x1, TfrmLoop::tbsOther), 60, TfrmLoop::tbsOther);
    EXPECT_EQ(Loops("智能化").GetCurLoop(), x1);
    // The node's expand zone closes the speciality.
    ClickRow(0, 8, TfrmLoop::tbsOther);
    // X1 disappears with its closed node, while the node of the empty speciality keeps its row.
    EXPECT_EQ(Rows(TfrmLoop::tbsOther), QStringList({U("智能化"), U("其它")}));

    // Back to a speciality tab.
    Panel().Pages()->setCurrentIndex(TfrmLoop::tbsWater);
    // The choice made in the other tab does not stick: a tab with a fixed speciality sets its own
    // again.
    EXPECT_EQ(FPrj->GetCurPrjSpec(), U("给排水"));
}

TEST_F(PanelTest, UpdateWhileHiddenAsksForARefreshAndLeavesTheMemberDialogAlone)
{
    // A hidden panel puts its update off and reports that through NeedRefresh; the update after
    // show() catches up and clears the mark.
    Panel().hide();
    Panel().UpdateFrm();
    EXPECT_TRUE(Panel().NeedRefresh());
    EXPECT_FALSE(Panel().CheckCompDialog()->NeedRefresh()) << "not asked while the panel is hidden";
    Panel().show();
    Panel().UpdateFrm();
    EXPECT_FALSE(Panel().NeedRefresh());

    // The current-system-number window chooses through the panel.
    TfrmCurSysLoop current;
    Panel().SetCurSysLoopForm(&current);
    current.InitData(FPrj.get());
    // The text is a path of codes from the top down, separated by a slash: N1 first, then its
    // child N1-1, which gives FN11. A path that leads nowhere leaves the current system number as
    // it was.
    current.OnSetSysLoop(U("N1/N1-1"));
    EXPECT_EQ(Loops().GetCurLoop(), FN11);
    current.OnSetSysLoop(U("N1/none"));
    EXPECT_EQ(Loops().GetCurLoop(), FN11);

    // Clear has to let go of the project, empty the rows and disable the actions together, since
    // without a project the actions have nothing to work on.
    Panel().Clear();
    EXPECT_EQ(Panel().GetDataObj(), nullptr);
    EXPECT_EQ(Box().count(), 0);
    EXPECT_FALSE(Panel().AcNewLoop->isEnabled());
}

TEST_F(PanelTest, HoveringASystemNumberPreparesItsHint)
{
    // Set before the panel is built; the note supplies the third line of the hint.
    FWL1->SetNotes(U("照明"));
    Panel();
    const QRect rect = Box().visualItemRect(Box().item(RowOf(FWL1)));
    QTest::mouseMove(Box().viewport(), rect.center());
    QApplication::processEvents();
    EXPECT_EQ(Panel().HintIndex(), RowOf(FWL1));
    // WL1 has no main material, yet its line stays in the hint with nothing after the colon.
    EXPECT_EQ(Panel().CustomHint()->GetLines(), QStringList({U("回路：WL1"), U("主要管线："), U("备注：照明")}));
    EXPECT_EQ(Panel().CustomHint()->GetDelay(), 1500);
    EXPECT_EQ(Panel().CustomHint()->GetHideAfter(), 5000);
    // The five rows take 5 * 18 = 90 from the top, so a point 3 above the lower edge lies below
    // the last row and belongs to no system number.
    QTest::mouseMove(Box().viewport(), QPoint(5, Box().viewport()->height() - 3));
    EXPECT_EQ(Panel().HintIndex(), -1);
}

TEST_F(PanelTest, TheShowOrHideButtonFollowsTheMembersAndSwitchesEverything)
{
    Panel();
    // No system number has a member yet, so there is nothing to show or hide.
    EXPECT_FALSE(Panel().ShowOrHideButton()->isVisible());
    // One member sits two layers below N1 and the other in a top-level system number, so the
    // switch must cover the whole tree and not just the top rows.
    TCaComponent* a = AddMember(FN111, U("灯"));
    TCaComponent* b = AddMember(FWL1, U("开关"));
    // The members were added behind the panel's back; the button appears once the action states
    // are worked out again.
    Panel().UpdateActions();
    EXPECT_TRUE(Panel().ShowOrHideButton()->isVisible());
    EXPECT_TRUE(Panel().ShowsAllVisible());
    Panel().actShowOrHide->trigger();
    EXPECT_FALSE(a->GetVisible());
    EXPECT_FALSE(b->GetVisible());
    EXPECT_FALSE(Panel().ShowsAllVisible());
    Panel().actShowOrHide->trigger();
    EXPECT_TRUE(a->GetVisible());
    EXPECT_TRUE(b->GetVisible());
    // The member action shows only for a system number with members.
    ClickRow(RowOf(FWL1), 60);
    Panel().UpdateActions();
    EXPECT_TRUE(Panel().actCheckComponent->isVisible());
    // N1-2 is the counterpart without members; N1 would also have none of its own, but it has them
    // further down.
    ClickRow(RowOf(FN12), 60);
    Panel().UpdateActions();
    EXPECT_FALSE(Panel().actCheckComponent->isVisible());
}

TEST_F(PanelTest, ScreenshotOfNestedHiddenAndMaterialBoundSystemNumbers)
{
    TCaComponentSet* wire = AddSet(U("BV-2.5"));
    FN12->SetMainMaterial(wire);
    AddMember(FN12, U("灯1"));
    AddMember(FN111, U("灯2"));
    AddMember(FWL1, U("插座"));
    // Hidden after its member was added, so the picture holds a hidden system number next to
    // visible ones.
    FWL1->SetVisible(false);
    TCaLoop* wl2 = AddLoop(Loops(), U("WL2"));
    AddLoop(wl2, U("WL2-1"));
    // Closes WL2 over its child WL2-1, which gives the picture a collapsed row beside the open N1.
    wl2->Collapse(false);
    Panel().Rebind();
    Panel().UpdateActions();
    // The test checks that a picture was saved, not how it looks; that is left to whoever opens
    // it.
    Screenshot(Panel(), U("loop_panel.png"));

    TCaLoop* x1 = AddLoop(Loops("智能化"), U("X1"));
    AddLoop(x1, U("X1-1"));
    AddMember(x1, U("探头"));
    AddLoop(Loops("其它"), U("Q1"));
    // The second picture needs the specialities without a tab of their own, filled just above, and
    // comes from the same panel after the tab change.
    Panel().Pages()->setCurrentIndex(TfrmLoop::tbsOther);
    Screenshot(Panel(), U("loop_panel_other.png"));
}
