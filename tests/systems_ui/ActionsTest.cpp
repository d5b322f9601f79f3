// The panel's actions over a real project: proposed and paste names, the input box checks,
// creating, renaming, deleting, moving, promoting, demoting, copying, searching.
#include "LoopUiTestSupport.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "BusiModel/systems/ui/unFrmLoopInfo.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace loopui;

namespace {

// Fixture that drives the panel's actions with no user present. A test builds its system numbers,
// calls Show(), then Select() and triggers an action; a modal input box is answered from Answers.
// The recorded lists grow over the whole test, so checks read their last entry.
class ActionsTest : public LoopUiTest {
protected:
    void SetUp() override
    {
        LoopUiTest::SetUp();
        FPanel = std::make_unique<TfrmLoop>();
        FPanel->resize(260, 420);
        // The input box is answered with Answer (nothing typed: the proposal stays).
        FPanel->OnShowModal = [this](QDialog& ADialog) {
            // A dialog of any other type is rejected and leaves nothing in the recorded lists.
            auto* box = dynamic_cast<TfrmLoopInfo*>(&ADialog);
            if (!box)
                return int(QDialog::Rejected);
            // Recorded before the answer overwrites the edit, so a box that ends up cancelled
            // still leaves its proposal, caption and path behind.
            Proposals << box->edtText->text();
            Captions << box->windowTitle();
            // isVisibleTo tells whether the label would show once the box does; isVisible would be
            // false while the box itself is hidden. A hidden path is recorded as an empty string.
            Paths << (box->lbpath->isVisibleTo(box) ? box->lbpath->text() : QString());
            // An empty queue plays the user cancelling, so a test that expects a name to be
            // accepted must queue one answer per box.
            if (Answers.isEmpty())
                return int(QDialog::Rejected);
            box->edtText->setText(Answers.takeFirst());
            // A refused text does not touch the result, which is Rejected in a fresh QDialog. The
            // hook therefore ends a refused box like a cancelled one instead of waiting for a
            // second answer.
            box->CheckAndAccept();
            return box->result();
        };
    }
    void TearDown() override
    {
        // The panel goes before the base teardown, the reverse of the order in SetUp.
        FPanel.reset();
        LoopUiTest::TearDown();
    }
    void Show()
    {
        FPanel->InitData(FPrj.get());
        FPanel->show();
    }
    void Select(TCaLoop* ALoop)
    {
        // Rows are matched by object, so the system number needs a row of its own: under a
        // collapsed parent it has none and the check below fails. That ASSERT leaves only this
        // helper; the calling test runs on.
        TLoopListBox* box = FPanel->CurrentListBox();
        for (int i = 0; i < box->count(); ++i)
            if (box->RowObject(i) == ALoop)
                box->setCurrentRow(i);
        ASSERT_EQ(FPanel->SelectedLoop(), ALoop);
    }
    // Lists the direct children in order, not deeper levels. Each item must be a TCaLoop, as the
    // cast result is used directly.
    static QStringList Codes(const TCaBaseItemList& AHolder)
    {
        QStringList codes;
        for (int i = 0; i < AHolder.Count(); ++i)
            codes << dynamic_cast<TCaLoop*>(AHolder.GetItem(i))->GetCode();
        return codes;
    }

    std::unique_ptr<TfrmLoop> FPanel;
    QStringList Proposals;
    QStringList Captions;
    QStringList Paths;
    QStringList Answers;
};

} // namespace

TEST_F(ActionsTest, TheProposedNameRaisesTheTrailingNumberPastEveryUsedOne)
{
    // The text before the trailing number must match for a sibling to count. For sample "12" the
    // siblings 12 and 15 give 15 + 1 = 16, not 13. For "WL1" only WL3 counts, since WLX and WL end
    // in no number, giving WL4, although WL1 itself is not in the list. A sample without a number
    // gets 1.
    const struct {
        std::vector<const char*> Siblings;
        const char* Sample;
        const char* Expected;
    } cases[] = {
        {{"N1", "WL1"}, "WL1", "WL2"},
        {{"N1", "WL1"}, "N1", "N2"},
        {{"N1-9"}, "N1-9", "N1-10"},
        {{"12", "15"}, "12", "16"},
        {{"其它"}, "其它", "其它1"},
        {{"SA-1", "L-1"}, "SA-1", "SA-2"},
        {{"WL3", "WLX", "WL"}, "WL1", "WL4"},
    };
    for (const auto& c : cases) {
        TCaLoopList& list = Loops();
        // The same project list serves each case, so it is emptied to keep earlier siblings from
        // raising the number.
        list.Clear();
        for (const char* sibling : c.Siblings)
            AddLoop(list, U(sibling));
        EXPECT_EQ(TfrmLoop::GetNextLoopName(&list, U(c.Sample)), U(c.Expected)) << c.Sample;
    }
}

TEST_F(ActionsTest, APasteNameIsTheFirstFreeOfTheNameAndItsNumberedForms)
{
    TCaLoop* target = AddLoop(Loops(), U("T"));
    // T has no children yet, so the name is free and comes back unchanged.
    EXPECT_EQ(TfrmLoop::GetPasteLoopName(target, U("N1")), U("N1"));
    AddLoop(target, U("N1"));
    AddLoop(target, U("N1[0]"));
    // N1 and N1[0] are taken; the numbered forms count from 0, so the next free one is N1[1].
    EXPECT_EQ(TfrmLoop::GetPasteLoopName(target, U("N1")), U("N1[1]"));
    EXPECT_EQ(TfrmLoop::GetPasteLoopName(target, U("n1")), U("n1[1]")) << "letter case of A to Z aside";
}

TEST_F(ActionsTest, TheInputBoxRefusesWithTheTextsAndChangesNothing)
{
    TMessageRecorder messages;
    TCaLoopList& list = Loops();
    TCaLoop* n1 = AddLoop(list, U("N1"));
    n1->SetNotes(U("照明"));
    // With notes switched on, GetCode() returns "N1(照明)". Both the bare code and this full form
    // must be refused as duplicates in the cases below.
    list.SetIsAddNotes(true);
    // The limits sit at 50 characters accepted and 51 refused. In modify mode " N1 " is trimmed to
    // the unchanged name, so the box closes as Rejected without a message, while "n1" counts as a
    // duplicate even though N1 is the one being edited.
    const struct {
        QString Text;
        int Oper;
        const char* Message;
        int Result;
    } cases[] = {
        {U("A/B"), loAdd, "系统编号不能含有字符“/”！", QDialog::Rejected},
        {U("   "), loAdd, "系统编号不能为空！", QDialog::Rejected},
        {U("n1"), loAdd, "同级的系统编号不能重复！", QDialog::Rejected},
        {U("N1(照明)"), loAdd, "同级的系统编号不能重复！", QDialog::Rejected},
        {QString(50, QLatin1Char('x')), loAdd, nullptr, QDialog::Accepted},
        {QString(51, QLatin1Char('x')), loAdd, "名称超过50个字，请输入其它名称！", QDialog::Rejected},
        {U(" N1 "), loModify, nullptr, QDialog::Rejected},
        {U("n1"), loModify, "同级的系统编号不能重复！", QDialog::Rejected},
    };
    for (const auto& c : cases) {
        messages.Texts.clear();
        TfrmLoopInfo box;
        box.InitOwnerLoop(&list);
        if (c.Oper == loModify)
            box.InitLoop(n1);
        box.InitCaption(U("新建电气回路"), U("电气回路"), c.Oper == loModify ? U("N1") : QString());
        box.SetLoopOper(TCaLoopOper(c.Oper));
        // -1 is neither Accepted nor Rejected, so finding it afterwards proves that the check left
        // the box open.
        box.setResult(-1);
        box.edtText->setText(c.Text);
        box.CheckAndAccept();
        EXPECT_EQ(messages.Texts, c.Message ? QStringList({U(c.Message)}) : QStringList()) << c.Text.toStdString();
        if (c.Message)
            EXPECT_EQ(box.result(), -1) << c.Text.toStdString() << ": stays open";
        else
            EXPECT_EQ(box.result(), c.Result) << c.Text.toStdString();
    }
    // Even the accepted 50-character name adds nothing here: the box only checks the text, and
    // creating is left to its caller.
    EXPECT_EQ(Codes(list), QStringList({U("N1(照明)")}));
}

TEST_F(ActionsTest, NewSystemNumbersTakeTheProposalBesideOrBelowTheSelection)
{
    TCaLoopList& list = Loops();
    TCaLoop* n1 = AddLoop(list, U("N1"));
    TCaLoop* wl1 = AddLoop(list, U("WL1"));
    AddLoop(n1, U("N1-9"));
    Show();
    Select(wl1);
    Answers << U("WL2");
    FPanel->AcNewLoop->trigger();
    EXPECT_EQ(Proposals.last(), U("WL2"));
    EXPECT_EQ(Captions.last(), U("新建电气回路"));
    EXPECT_EQ(Codes(list), QStringList({U("N1"), U("WL1"), U("WL2")}));
    // The new number must be current in the list and selected in the panel; the two are checked
    // separately.
    EXPECT_EQ(dynamic_cast<TCaLoop*>(list.GetCurLoop())->GetCode(), U("WL2"));
    EXPECT_EQ(FPanel->SelectedLoop(), list.GetCurLoop());

    Select(n1);
    // The surrounding blanks are trimmed before the name is stored as N1-10.
    Answers << U(" N1-10 ");
    FPanel->AcNewChildLoop->trigger();
    EXPECT_EQ(Proposals.last(), U("N1-10"));
    EXPECT_EQ(Captions.last(), U("新建子电气回路"));
    EXPECT_EQ(Paths.last(), U("所属电气回路: N1"));
    EXPECT_EQ(Codes(*n1), QStringList({U("N1-9"), U("N1-10")}));
    // The parent is expanded, so the new child has a visible row.
    EXPECT_TRUE(n1->GetExpanded());

    // A refused name leaves the list as it was; a cancelled box too.
    TMessageRecorder messages;
    Select(wl1);
    Answers << U("n1");
    FPanel->AcNewLoop->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("同级的系统编号不能重复！")}));
    EXPECT_EQ(list.Count(), 3);
    // The refused answer was already taken from the queue, so this second box finds none and is
    // cancelled.
    FPanel->AcNewLoop->trigger();
    EXPECT_EQ(list.Count(), 3);

    // With nothing selected the proposal is empty.
    list.Clear();
    // The list was emptied behind the panel's back, so its rows must be rebuilt before the next
    // action.
    FPanel->Rebind();
    FPanel->AcNewLoop->trigger();
    EXPECT_EQ(Proposals.last(), QString());
}

TEST_F(ActionsTest, RenamingByDialogRefusesLongNamesAndKeepsAnUnchangedOne)
{
    TMessageRecorder messages;
    TCaLoop* n1 = AddLoop(Loops(), U("N1"));
    AddLoop(Loops(), U("N2"));
    Show();
    Select(n1);
    Answers << QString(51, QLatin1Char('y'));
    FPanel->AcProperties->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("名称超过50个字，请输入其它名称！")}));
    EXPECT_EQ(n1->GetCode(), U("N1"));
    Answers << U("N3");
    FPanel->AcProperties->trigger();
    EXPECT_EQ(n1->GetCode(), U("N3"));
    EXPECT_EQ(Captions.last(), U("修改电气回路"));
}

TEST_F(ActionsTest, DeletingRefusesSystemNumbersWithMembersAndEmptiesTheUndoHistory)
{
    TMessageRecorder messages;
    TCaLoopList& list = Loops();
    TCaLoop* n1 = AddLoop(list, U("N1"));
    TCaLoop* n11 = AddLoop(n1, U("N1-1"));
    // The member hangs on N1-1, not on N1, so deleting N1 meets the check on sub-numbers and
    // deleting N1-1 the check on its own members, each with its own text.
    AddMember(n11, U("灯"));
    TCaLoop* n2 = AddLoop(list, U("N2"));
    TCaLoop* n3 = AddLoop(list, U("N3"));
    Show();
    Select(n1);
    FPanel->AcDelete->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("该电气回路的子电气回路中存在构件，不能删除!")}));
    EXPECT_EQ(Codes(list), QStringList({U("N1"), U("N2"), U("N3")}));
    Select(n11);
    messages.Texts.clear();
    FPanel->AcDelete->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("该电气回路中存在构件，不能删除!")}));

    auto command = std::make_unique<TCaAddShapeUndoCommand>();
    command->SetCanUndo(true);
    TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
    // Makes sure there is a history to lose; otherwise the count of 0 after the deletion would
    // prove nothing.
    ASSERT_EQ(TCaUndoCommandList::GetInstance().Count(), 1);
    // No: nothing happens.
    messages.Answer = mrNo;
    Select(n3);
    FPanel->AcDelete->trigger();
    EXPECT_EQ(list.Count(), 3);
    // A declined question leaves the undo history alone; only the confirmed deletion empties it.
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 1);
    messages.Answer = mrYes;
    messages.Texts.clear();
    FPanel->AcDelete->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("确定删除该电气回路吗？")}));
    EXPECT_EQ(Codes(list), QStringList({U("N1"), U("N2")}));
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
    // The last row went: the row before it is selected and current.
    EXPECT_EQ(FPanel->SelectedLoop(), n2);
    EXPECT_EQ(list.GetCurLoop(), n2);
}

TEST_F(ActionsTest, MovingPromotingAndDemotingKeepTheMembers)
{
    TMessageRecorder messages;
    TCaLoopList& list = Loops();
    TCaLoop* n1 = AddLoop(list, U("N1"));
    TCaLoop* n2 = AddLoop(list, U("N2"));
    TCaLoop* n21 = AddLoop(n2, U("N2-1"));
    TCaLoop* n22 = AddLoop(n2, U("N2-2"));
    AddLoop(n22, U("N2-2-1"));
    TCaComponent* lamp = AddMember(n22, U("灯"));
    Show();

    Select(n1);
    FPanel->actMoveUp->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("已经是最顶层，无法再上移！")}));
    FPanel->actMoveDown->trigger();
    EXPECT_EQ(Codes(list), QStringList({U("N2"), U("N1")}));
    Select(n1);
    messages.Texts.clear();
    FPanel->actMoveDown->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("已经是最底层，无法再下移！")}));
    FPanel->actMoveLeft->trigger();
    EXPECT_EQ(messages.Texts.last(), U("已经是最高级，无法再升级！"));

    Select(n21);
    messages.Texts.clear();
    // Demoting puts a system number under the sibling before it. N2-1 is the first child, so it
    // has none to go under.
    FPanel->actMoveRight->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("已经是最低级，无法再降级！")}));

    // Promote N2-2 with its member and sub-number: it follows N2 at the top.
    Select(n22);
    FPanel->actMoveLeft->trigger();
    EXPECT_EQ(Codes(list), QStringList({U("N2"), U("N2-2"), U("N1")}));
    // Read back by position instead of through n22, so the test does not depend on the move
    // keeping the same object.
    auto* promoted = list.GetLoop(1);
    EXPECT_EQ(Codes(*n2), QStringList({U("N2-1")}));
    EXPECT_EQ(Codes(*promoted), QStringList({U("N2-2-1")}));
    EXPECT_EQ(promoted->CompCount(), 1);
    // The member's stored ID path must follow its system number to the new level.
    EXPECT_EQ(lamp->GetLoopIDPath(), promoted->GetIDPath());
    EXPECT_EQ(list.GetCurLoop(), promoted);

    // Demote it again under N2.
    Select(promoted);
    FPanel->actMoveRight->trigger();
    EXPECT_EQ(Codes(list), QStringList({U("N2"), U("N1")}));
    // A demoted number is appended after the existing children of its new parent.
    EXPECT_EQ(Codes(*n2), QStringList({U("N2-1"), U("N2-2")}));
    EXPECT_EQ(n2->GetLoop(1)->CompCount(), 1);
    EXPECT_EQ(lamp->GetLoopIDPath(), n2->GetLoop(1)->GetIDPath());

    // Promoting a sub-number named as its parent is refused.
    TCaLoop* same = AddLoop(n1, U("N1"));
    // The child was added directly to the model, so the rows are rebuilt and expanded before
    // Select can find it.
    FPanel->Rebind();
    FPanel->actExpandAll->trigger();
    Select(same);
    messages.Texts.clear();
    FPanel->actMoveLeft->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("同级的系统编号不能重复！")}));
    EXPECT_EQ(Codes(*n1), QStringList({U("N1")}));
}

TEST_F(ActionsTest, ACopyPastedIntoSubNumbersOrBesideTakesAFreeName)
{
    TCaLoopList& list = Loops();
    TCaLoop* n1 = AddLoop(list, U("N1"));
    AddLoop(n1, U("N1-1"));
    TCaLoop* target = AddLoop(list, U("T"));
    AddLoop(target, U("N1"));
    AddLoop(target, U("N1[0]"));
    Show();
    Select(n1);
    FPanel->actCopy->trigger();
    ASSERT_NE(FPanel->PasteLoop(), nullptr);
    // The copy has to outlast a rebuild of the rows, since the paste comes after it.
    FPanel->Rebind();
    Select(target);
    FPanel->actSubPaste->trigger();
    EXPECT_EQ(Codes(*target), QStringList({U("N1"), U("N1[0]"), U("N1[1]")}));
    // Only the pasted top number is renamed; its sub-number keeps the code N1-1.
    EXPECT_EQ(Codes(*target->GetLoop(2)), QStringList({U("N1-1")}));
    EXPECT_EQ(list.GetCurLoop(), target->GetLoop(2));
    Select(n1);
    FPanel->actPaste->trigger();
    // Names need to be free only among siblings: N1[0] exists under T but not at the top level, so
    // it is used here. The paste lands right after the selected N1.
    EXPECT_EQ(Codes(list), QStringList({U("N1"), U("N1[0]"), U("T")}));
}

TEST_F(ActionsTest, TheSearchStepsThroughTheMatchesAndOffersARestartAfterTheLast)
{
    TMessageRecorder messages;
    TCaLoopList& list = Loops();
    TCaLoop* wl1 = AddLoop(list, U("WL1"));
    TCaLoop* n1 = AddLoop(list, U("N1"));
    TCaLoop* n1wl = AddLoop(n1, U("N1-wl"));
    TCaLoop* awl = AddLoop(list, U("AWL2"));
    // Hides the row of N1-wl, so the search has to expand N1 to select its second match.
    n1->Collapse(false);
    Show();
    FPanel->actQueryLoop->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("查询信息为空,请确认后操作!")}));
    // The match ignores letter case and may sit anywhere in the code: "wl" finds WL1, N1-wl and
    // AWL2, with children visited before the parent's next sibling.
    FPanel->QueryText()->setText(U("wl"));
    std::vector<TCaLoop*> shown;
    for (int i = 0; i < 3; ++i) {
        FPanel->actQueryLoop->trigger();
        shown.push_back(FPanel->SelectedLoop());
    }
    EXPECT_EQ(shown, std::vector<TCaLoop*>({wl1, n1wl, awl}));
    EXPECT_TRUE(n1->GetExpanded());
    EXPECT_EQ(list.GetCurLoop(), awl);
    messages.Texts.clear();
    // Answering yes to the restart question selects the first match again within the same trigger.
    messages.Answer = mrYes;
    FPanel->actQueryLoop->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("在该专业中已是最后一个匹配的系统编号，是否重新查找？")}));
    EXPECT_EQ(FPanel->SelectedLoop(), wl1);

    FPanel->QueryText()->setText(U("zz"));
    messages.Texts.clear();
    FPanel->actQueryLoop->trigger();
    EXPECT_EQ(messages.Texts, QStringList({U("在该专业中查无此编号!")}));
}

TEST_F(ActionsTest, ExpandAllAndCollapseAllReachEveryDepth)
{
    TCaLoopList& list = Loops();
    TCaLoop* n1 = AddLoop(list, U("N1"));
    TCaLoop* n11 = AddLoop(n1, U("N1-1"));
    TCaLoop* n111 = AddLoop(n11, U("N1-1-1"));
    AddLoop(n111, U("N1-1-1-1"));
    Show();
    FPanel->actCollapseAll->trigger();
    EXPECT_FALSE(n1->GetExpanded());
    // Checked on the object, because N1-1-1 has no row once its ancestors are collapsed.
    EXPECT_FALSE(n111->GetExpanded());
    EXPECT_EQ(FPanel->CurrentListBox()->count(), 1);
    FPanel->actExpandAll->trigger();
    EXPECT_TRUE(n111->GetExpanded());
    EXPECT_EQ(FPanel->CurrentListBox()->count(), 4);
}
