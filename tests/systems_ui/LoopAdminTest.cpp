// The system-number administration window over a real project: naming rules, the actions,
// grid editing and its refusals, cell copy and paste, drag fill, search, texts picked in the
// drawing, the panel's "编辑" action and a screenshot.
#include "LoopUiTestSupport.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "BusiModel/systems/ui/unFrmLoopAdmin.h"
#include "BusiModel/systems/ui/unFrmLoopInfo.h"
#include "BusiModel/expressions/unCondSet.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

using namespace loopui;

namespace {

// Drives the administration window for system numbers through its actions, its grid editor and
// simulated mouse and key input, then checks the project's lists and the recorded messages. Admin
// builds the window on first use, so entries added before that call are loaded with it, while
// entries added behind its back need UpdateFrm. Select makes an entry current, which most actions
// start from. Modal dialogs never wait: the hook set in Admin answers them from FAnswer and
// FTyping and records what they showed. Row 0 is the title row, so the first entry is row 1.
class LoopAdminTest : public LoopUiTest {
protected:
    // The window works on the project's lists, so it is destroyed before the base class takes its
    // own state down.
    void TearDown() override
    {
        FAdmin.reset();
        LoopUiTest::TearDown();
    }
    // The window on the electric speciality; dialogs answer with FAnswer after FTyping is typed.
    TfrmLoopAdmin& Admin()
    {
        if (!FAdmin) {
            FAdmin = std::make_unique<TfrmLoopAdmin>();
            // The hook is in place before any action can open a dialog; a real modal loop would
            // block the test.
            FAdmin->OnShowModal = [this](QDialog& ADialog) {
                Shown << ADialog.windowTitle();
                if (auto* info = dynamic_cast<TfrmLoopInfo*>(&ADialog)) {
                    // The offered name and the path are recorded before anything is typed, so a
                    // test can check the proposal even when it overwrites or cancels it.
                    Offered << info->edtText->text();
                    Paths << info->lbpath->text();
                    if (FAnswer != QDialog::Accepted)
                        return FAnswer;
                    if (!FTyping.isEmpty())
                        info->edtText->setText(FTyping);
                    // With FTyping empty the offered name is accepted as it stands. The dialog's
                    // own checks still run, and its result tells whether they passed.
                    info->CheckAndAccept();
                    return info->result();
                }
                // Other dialogs, such as the choice of a pipeline, get the bare answer and nothing
                // is filled in.
                return FAnswer;
            };
            FAdmin->InitData(FPrj.get(), U("电气"));
            FAdmin->show();
            QApplication::processEvents();
        }
        return *FAdmin;
    }
    // Takes the project's list or a single system number, as both hold their direct children as a
    // list. Deeper levels are not included.
    QStringList Names(TObject* AContainer) const
    {
        QStringList names;
        auto* list = dynamic_cast<IList*>(AContainer);
        for (int i = 0; i < list->Count(); ++i)
            names << dynamic_cast<TCaLoop*>(list->GetItem(i))->GetName();
        return names;
    }
    // The row is looked up at each call, since adding, moving and collapsing shift the rows. A
    // failed ASSERT here leaves only this helper, and the test goes on.
    void Select(TCaLoop* ALoop, int ACol = TfrmLoopAdmin::colCode)
    {
        Admin().SetCurrentCell(Admin().RowOfLoop(ALoop), ACol);
        ASSERT_EQ(Admin().CurrentLoop(), ALoop);
    }

    std::unique_ptr<TfrmLoopAdmin> FAdmin;
    int FAnswer = QDialog::Accepted;
    QString FTyping;
    QStringList Shown, Offered, Paths;
    TMessageRecorder Messages;
};

TEST_F(LoopAdminTest, NamingRules)
{
    TCaLoopList& loops = Loops();
    for (const char* name : {"WL3", "WL4", "A", "12", "13", "WL1234567890", "K09"})
        AddLoop(loops, U(name));
    // A free name is kept. A taken one counts its number up past the taken ones: WL3 skips WL4 and
    // becomes WL5, and 12 skips 13 and becomes 14. Without a number a 1 is appended. The ten-digit
    // number is not counted up but gets -1 behind it. Taken means equal in any letter case, so k09
    // clashes with K09 and becomes k10, keeping its own case.
    struct {
        const char* Pasted;
        const char* Expected;
    } const cases[] = {{"WL3", "WL5"}, {"A", "A1"}, {"12", "14"}, {"WL1234567890", "WL1234567890-1"},
                       {"free", "free"}, {"k09", "k10"}, {"a", "a1"}};
    for (const auto& c : cases)
        EXPECT_EQ(TfrmLoopAdmin::PasteLoopName(&loops, U(c.Pasted)), U(c.Expected)) << c.Pasted;
    // Next numbers: the larger of one past the reference and one past the largest sibling.
    TCaLoopList& water = Loops("给排水");
    for (const char* name : {"WL1", "WL3", "WL2"})
        AddLoop(water, U(name));
    // One past the reference is 2 and one past the largest sibling, WL3, is 4, so WL4 is proposed.
    EXPECT_EQ(TfrmLoopAdmin::NextLoopName(&water, U("WL1")), U("WL4"));
    // A reference without a number gets a 1 appended, while the bare number 7 comes back
    // unchanged.
    EXPECT_EQ(TfrmLoopAdmin::NextLoopName(&water, U("X")), U("X1"));
    EXPECT_EQ(TfrmLoopAdmin::NextLoopName(&water, U("7")), U("7"));
}

TEST_F(LoopAdminTest, SpecialitiesAndColumns)
{
    AddLoop(Loops("给排水"), U("J1"));
    TfrmLoopAdmin& admin = Admin();
    QStringList specs;
    for (int i = 0; i < admin.lstBoxSpecList->count(); ++i)
        specs << admin.lstBoxSpecList->item(i)->text();
    EXPECT_EQ(specs.last(), U("其它"));
    EXPECT_EQ(specs.first(), U("电气"));
    EXPECT_FALSE(admin.zqgLoop->isColumnHidden(TfrmLoopAdmin::colMainMaterial));
    const QRect rect = admin.lstBoxSpecList->visualItemRect(admin.lstBoxSpecList->findItems(U("给排水"), Qt::MatchExactly).first());
    // A click on the list switches the project's current speciality as well as the grid. The
    // main-material and laying columns are hidden for water supply.
    QTest::mouseClick(admin.lstBoxSpecList->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(FPrj->GetCurPrjSpec(), U("给排水"));
    EXPECT_TRUE(admin.zqgLoop->isColumnHidden(TfrmLoopAdmin::colMainMaterial));
    EXPECT_TRUE(admin.zqgLoop->isColumnHidden(TfrmLoopAdmin::colVerLayType));
    // The title row and J1.
    EXPECT_EQ(admin.RowCount(), 2);
    EXPECT_EQ(admin.CellText(1, TfrmLoopAdmin::colCode), U("J1"));
    EXPECT_EQ(admin.CellText(1, TfrmLoopAdmin::colSno), U("1"));
}

TEST_F(LoopAdminTest, AddSiblingAndChild)
{
    TCaLoopList& loops = Loops();
    TfrmLoopAdmin& admin = Admin();
    // An empty list offers nothing and appends to the list itself.
    FTyping = U("WL1");
    admin.actAcNewLoop->trigger();
    ASSERT_EQ(Offered, QStringList{QString()});
    // From here the offered name itself is accepted, so the list shows whether the proposal was
    // right.
    FTyping.clear();
    AddLoop(loops, U("WL3"));
    AddLoop(loops, U("WL2"));
    // The two entries were added directly to the list, so the window has to be told to read it
    // again.
    admin.UpdateFrm();
    Select(loops.GetLoop(0));
    admin.actAcNewLoop->trigger();
    // The reference is WL1, but WL3 is the largest sibling, so the offer is WL4. The new entry
    // goes to the end of the list and not right behind WL1.
    EXPECT_EQ(Offered.last(), U("WL4"));
    EXPECT_EQ(Shown.last(), U("新建电气回路"));
    EXPECT_EQ(Names(&loops), (QStringList{U("WL1"), U("WL3"), U("WL2"), U("WL4")}));
    EXPECT_EQ(admin.CurrentLoop(), loops.GetLoop(3));
    EXPECT_EQ(loops.GetCurLoop(), loops.GetLoop(3));
    // A child below a long path: the label is cut at 24 units, the hint keeps it whole.
    TCaLoop* parent = loops.GetLoop(0);
    parent->SetCode(U("很长很长的回路名称一二三四五"));
    admin.UpdateFrm();
    Select(parent);
    FTyping = U("C1");
    admin.actAcNewChildLoop->trigger();
    EXPECT_EQ(Shown.last(), U("新建子电气回路"));
    EXPECT_EQ(Paths.last(), U("所属电气回路: 很长很长的回路名称一二三四…"));
    ASSERT_EQ(parent->Count(), 1);
    EXPECT_EQ(parent->GetLoop(0)->GetName(), U("C1"));
    EXPECT_EQ(admin.CurrentLoop(), parent->GetLoop(0));
    // Cancel adds nothing.
    FAnswer = QDialog::Rejected;
    // C1 is current, so an accepted dialog would have added to its parent; both levels are counted
    // to show that neither grew.
    admin.actAcNewLoop->trigger();
    EXPECT_EQ(parent->Count(), 1);
    EXPECT_EQ(loops.Count(), 4);
}

TEST_F(LoopAdminTest, DeleteMoveAndLevelRefusals)
{
    TCaLoopList& loops = Loops();
    TCaLoop* a = AddLoop(loops, U("A"));
    TCaLoop* b = AddLoop(loops, U("B"));
    TCaLoop* b1 = AddLoop(b, U("B1"));
    AddMember(b1, U("comp"));
    TfrmLoopAdmin& admin = Admin();
    Select(a);
    // A is the first top-level entry, so all three moves are refused: nothing stands above it, it
    // has no parent to leave, and there is no entry before it to become its parent.
    admin.actMoveUp->trigger();
    admin.actMoveLeft->trigger();
    admin.actMoveRight->trigger();
    EXPECT_EQ(Messages.Texts, (QStringList{U("已经是最顶层，无法再上移！"), U("已经是最高级，无法再升级！"), U("已经是最低级，无法再降级！")}));
    Select(b);
    // B has no members itself; the one in B1 below it is enough to block the deletion.
    admin.actAcDelete->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("该电气回路的子电气回路中存在构件，不能删除!"));
    admin.actMoveUp->trigger();
    EXPECT_EQ(Names(&loops), (QStringList{U("B"), U("A")}));
    // A level up keeps members and sub-tree and empties the undo history.
    Select(b->GetLoop(0));
    // B1 lands directly behind its former parent and not at the end of the list.
    admin.actMoveLeft->trigger();
    EXPECT_EQ(Names(&loops), (QStringList{U("B"), U("B1"), U("A")}));
    // The entry is read from the list again because a change of level replaces the object; b1 must
    // not be used after the move.
    TCaLoop* moved = loops.GetLoop(1);
    EXPECT_EQ(moved->CompCount(), 1);
    EXPECT_EQ(admin.CurrentLoop(), moved);
    // Deleting asks; No keeps, Yes removes.
    Select(loops.GetLoop(2));
    Messages.Answer = mrNo;
    admin.actAcDelete->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("确定删除该电气回路吗？"));
    EXPECT_EQ(loops.Count(), 3);
    Messages.Answer = mrYes;
    admin.actAcDelete->trigger();
    EXPECT_EQ(Names(&loops), (QStringList{U("B"), U("B1")}));
    // A was the last row, so the current row falls back to B1 in row 2.
    EXPECT_EQ(admin.CurrentRow(), 2);
}

TEST_F(LoopAdminTest, CopyAndPaste)
{
    TCaLoopList& loops = Loops();
    TCaLoop* wl3 = AddLoop(loops, U("WL3"));
    AddLoop(wl3, U("S1"));
    AddMember(wl3, U("comp"));
    AddLoop(loops, U("WL4"));
    TCaLoop* p = AddLoop(loops, U("P"));
    AddLoop(p, U("A1"));
    TfrmLoopAdmin& admin = Admin();
    Select(wl3);
    admin.actCopy->trigger();
    // The copy takes the sub-numbers along but not the members.
    EXPECT_EQ(admin.PasteLoop()->CompCount(), 0);
    // WL3 and WL4 are both taken on this level, so the copy becomes WL5. It is placed directly
    // behind its source and made current.
    admin.actPaste->trigger();
    EXPECT_EQ(Names(&loops), (QStringList{U("WL3"), U("WL5"), U("WL4"), U("P")}));
    EXPECT_EQ(Names(loops.GetLoop(1)), QStringList{U("S1")});
    EXPECT_EQ(loops.GetLoop(1)->CompCount(), 0);
    EXPECT_EQ(admin.CurrentLoop(), loops.GetLoop(1));
    Select(p);
    admin.actSubPaste->trigger();
    // P is selected again so that the second paste also goes into P, wherever the first one left
    // the current row.
    Select(p);
    admin.actSubPaste->trigger();
    // Only names below P count here. The first copy can stay WL3, and the second becomes WL4
    // although a WL4 exists on the top level.
    EXPECT_EQ(Names(p), (QStringList{U("A1"), U("WL3"), U("WL4")}));
}

TEST_F(LoopAdminTest, GridEditingAndRefusals)
{
    TCaLoopList& loops = Loops();
    TCaLoop* wl1 = AddLoop(loops, U("wl1"));
    TCaLoop* wl2 = AddLoop(loops, U("WL2"));
    TfrmLoopAdmin& admin = Admin();
    // Three reasons to refuse a name: only blanks, a sibling's name in another letter case, and 51
    // characters where 50 are allowed. Each must leave the old name in place.
    struct {
        const char* Value;
        const char* Message;
    } const refused[] = {{"  ", "回路名称不能为空！"}, {"wl2", "该系统编号名称已存在！"},
                         {"123456789012345678901234567890123456789012345678901", "名称超过50个字，请输入其它名称！"}};
    for (const auto& c : refused) {
        EXPECT_FALSE(admin.SetCellValue(wl1, U("Code"), U(c.Value)));
        EXPECT_EQ(Messages.Texts.last(), U(c.Message));
        EXPECT_EQ(wl1->GetName(), U("wl1"));
    }
    // Changing only the letter case of an entry's own name is allowed, as the entry is not
    // compared with itself.
    EXPECT_TRUE(admin.SetCellValue(wl1, U("Code"), U("WL1")));
    EXPECT_EQ(wl1->GetName(), U("WL1"));
    // Through the grid's editor as a user would: the editor shows the bare name.
    loops.SetIsAddNotes(true);
    wl2->SetNotes(U("n"));
    admin.UpdateFrm();
    Select(wl2);
    EXPECT_EQ(admin.CellText(2, TfrmLoopAdmin::colCode), U("WL2(n)"));
    // The grid's editor is a line edit created by editItem, so it can only be looked up after that
    // call. Return commits the text, and the events are run before the name is checked.
    QTreeWidgetItem* item = admin.zqgLoop->currentItem();
    admin.zqgLoop->editItem(item, TfrmLoopAdmin::colCode);
    auto* editor = admin.zqgLoop->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), U("WL2"));
    editor->setText(U("WL7"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(wl2->GetName(), U("WL7"));
    // Notes that make a taken displayed code are put back.
    AddLoop(loops, U("WL1(x)"));
    // With notes shown in names, the note x would turn WL1 into WL1(x), which the new sibling
    // already displays. The edit is refused and the note goes back to empty.
    EXPECT_FALSE(admin.SetCellValue(wl1, U("Notes"), U("x")));
    EXPECT_TRUE(Messages.Texts.last().endsWith(U("\"系统编号名称已存在！"))) << Messages.Texts.last().toStdString();
    EXPECT_EQ(wl1->GetNotes(), QString());
    // Laying methods keep only their code.
    EXPECT_TRUE(admin.SetCellValue(wl1, U("HorLayType"), U("SC(穿焊接钢管敷设)")));
    EXPECT_EQ(wl1->GetStoredHorLayType(), U("SC"));
}

TEST_F(LoopAdminTest, CellCopyAndPaste)
{
    TCaLoopList& loops = Loops();
    TCaLoop* a = AddLoop(loops, U("A"));
    TCaLoop* b = AddLoop(loops, U("B"));
    a->SetNotes(U("note"));
    TfrmLoopAdmin& admin = Admin();
    Select(a, TfrmLoopAdmin::colNotes);
    // The copy takes the current cell and the paste writes to the same column of another row. This
    // pass uses the keys, the next one the actions.
    QTest::keyClick(admin.zqgLoop, Qt::Key_C, Qt::ControlModifier);
    Select(b, TfrmLoopAdmin::colNotes);
    QTest::keyClick(admin.zqgLoop, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b->GetNotes(), U("note"));
    // A name a sibling has is refused.
    Select(a, TfrmLoopAdmin::colCode);
    admin.actCellCopy->trigger();
    Select(b, TfrmLoopAdmin::colCode);
    // Both entries are on the same level, so pasting A's name over B would give two of the same
    // name; B keeps its own.
    admin.actCellPaste->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("回路已存在！"));
    EXPECT_EQ(b->GetName(), U("B"));
}

TEST_F(LoopAdminTest, DragFillNamesLeafRowsDownwardOnly)
{
    TCaLoopList& loops = Loops();
    TCaLoop* wl1 = AddLoop(loops, U("WL1"));
    AddLoop(loops, U("A"));
    TCaLoop* parent = AddLoop(loops, U("P"));
    AddLoop(parent, U("P1"));
    AddLoop(loops, U("B"));
    AddLoop(loops, U("C"));
    TfrmLoopAdmin& admin = Admin();
    Select(wl1);
    // Rows: WL1, A, P, P1, B, C. Drag with the mouse from WL1 to C.
    QWidget* viewport = admin.zqgLoop->viewport();
    // Works out the point from the current row's rectangle and adds whole row heights, so it
    // depends on rows of equal height and on the current row being visible. It follows the current
    // row, so a later call for row 1 still gives row 1.
    const auto cellCentre = [&](int ARow) {
        const QRect rect = admin.zqgLoop->visualItemRect(admin.zqgLoop->currentItem());
        return QPoint(admin.zqgLoop->columnViewportPosition(TfrmLoopAdmin::colCode) + 60,
                      rect.center().y() + (ARow - admin.CurrentRow()) * rect.height());
    };
    const QPoint start = cellCentre(1);
    const QPoint end = cellCentre(6);
    QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    // A move event carries no button of its own; the held left button is given in the button
    // state, which marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    // The marked range is the target rows 2 to 6. The source row 1 is not part of it.
    EXPECT_TRUE(admin.IsDragHighlighted(2));
    EXPECT_TRUE(admin.IsDragHighlighted(6));
    EXPECT_FALSE(admin.IsDragHighlighted(1));
    Screenshot(admin, QStringLiteral("loop_admin_drag.png"));
    QMouseEvent release(QEvent::MouseButtonRelease, end, viewport->mapToGlobal(end), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(viewport, &release);
    EXPECT_EQ(admin.CurrentCol(), 1);
    EXPECT_EQ(admin.RowCount(), 7);
    EXPECT_FALSE(admin.IsDragHighlighted(2));
    // A, B and C are renamed WL2, WL3 and WL4. P has sub-numbers and P1 stands a level lower, so
    // both keep their names and use up no number.
    EXPECT_EQ(Names(&loops), (QStringList{U("WL1"), U("WL2"), U("P"), U("WL3"), U("WL4")}));
    EXPECT_EQ(Names(parent), QStringList{U("P1")});
    // With Ctrl held a click selects nothing.
    Select(loops.GetLoop(4));
    const int before = admin.CurrentRow();
    ASSERT_NE(before, 1);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, cellCentre(1));
    EXPECT_EQ(admin.CurrentRow(), before);
    // Upward changes nothing.
    Select(loops.GetLoop(4));
    // Called directly with the start below the end, from row 6 to row 1.
    admin.DragFill(admin.CurrentRow(), 1);
    EXPECT_EQ(Names(&loops), (QStringList{U("WL1"), U("WL2"), U("P"), U("WL3"), U("WL4")}));
}

TEST_F(LoopAdminTest, SetDataInsertsPickedTexts)
{
    TCaLoopList& loops = Loops();
    TCaLoop* w = AddLoop(loops, U("W"));
    TCaLoop* x = AddLoop(loops, U("X"));
    AddLoop(loops, U("Y"));
    TfrmLoopAdmin& admin = Admin();
    Select(x, TfrmLoopAdmin::colMainMaterial);
    // The main-material column takes no picked texts, so only the message follows.
    admin.SetData({U("a")});
    EXPECT_EQ(Messages.Texts.last(), U("<主要管线>列不支持CAD文字识别！"));
    Select(x);
    admin.SetData({U("a"), U("b"), U("W"), U("c")});
    // W is already taken and is left out. Each of the others goes in directly behind X and pushes
    // the earlier ones down, so a, b, c end up as c, b, a.
    EXPECT_EQ(Names(&loops), (QStringList{U("W"), U("X"), U("c"), U("b"), U("a"), U("Y")}));
    // Notes go into the rows from the current one on.
    Select(w, TfrmLoopAdmin::colNotes);
    // Two notes fill two rows, again in reverse: the last text goes into the current row and the
    // first into the one below.
    admin.SetData({U("n1"), U("n2")});
    EXPECT_EQ(loops.GetLoop(0)->GetNotes(), U("n2"));
    EXPECT_EQ(loops.GetLoop(1)->GetNotes(), U("n1"));
}

TEST_F(LoopAdminTest, SearchNotesAndCollapse)
{
    TCaLoopList& loops = Loops();
    TCaLoop* wl1 = AddLoop(loops, U("WL1"));
    TCaLoop* child = AddLoop(wl1, U("WL1-1"));
    AddLoop(loops, U("N1"));
    wl1->Collapse(false);
    TfrmLoopAdmin& admin = Admin();
    admin.actQueryLoop->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("查询信息为空,请确认后操作!"));
    // The search ignores letter case and matches part of a name, so wl finds WL1 and then WL1-1
    // but not N1.
    QTest::keyClicks(admin.queryLoopText, QStringLiteral("wl"));
    QTest::keyClick(admin.queryLoopText, Qt::Key_Return);
    EXPECT_EQ(admin.CurrentLoop(), wl1);
    admin.actQueryLoop->trigger();
    EXPECT_EQ(admin.CurrentLoop(), child);
    // After the last match the window asks whether to start over. The answer is set beforehand,
    // and Yes leads back to WL1.
    Messages.Answer = mrYes;
    admin.actQueryLoop->trigger();
    EXPECT_EQ(Messages.Texts.last(), U("在该专业中已是最后一个匹配的系统编号，是否重新查找？"));
    EXPECT_EQ(admin.CurrentLoop(), wl1);
    // Notes in names: a clash puts the box back.
    wl1->SetNotes(U("x"));
    AddLoop(loops, U("WL1(x)"));
    // Showing notes would turn WL1 with the note x into WL1(x), which another entry is already
    // called. Both the box and the list's flag return to off.
    admin.chkAddNotes->click();
    EXPECT_EQ(Messages.Texts.last(), U("加上备注后，\"WL1(x)\"出现重复，请修改后再点击!"));
    EXPECT_FALSE(admin.chkAddNotes->isChecked());
    EXPECT_FALSE(loops.GetIsAddNotes());
    // Collapse all keeps the top-level ancestor current.
    Select(child);
    admin.actCollapseAll->trigger();
    EXPECT_EQ(admin.CurrentLoop(), wl1);
    // The title row, WL1, N1 and WL1(x); the sub-number is hidden below its parent.
    EXPECT_EQ(admin.RowCount(), 4);
}

TEST_F(LoopAdminTest, PanelEditOpensOneWindow)
{
    TCaLoop* wl1 = AddLoop(Loops(), U("WL1"));
    AddLoop(wl1, U("WL1-1"));
    AddLoop(Loops(), U("WL2"))->SetNotes(U("照明"));
    TfrmLoop panel;
    panel.InitData(FPrj.get());
    ASSERT_TRUE(panel.actEdit->isEnabled());
    panel.actEdit->trigger();
    auto* admin = panel.findChild<TfrmLoopAdmin*>(QStringLiteral("frmLoopAdmin"));
    ASSERT_TRUE(admin);
    EXPECT_TRUE(admin->isVisible());
    EXPECT_EQ(admin->windowTitle(), U("系统编号管理"));
    // A second trigger must find the open window and use it again, so the panel still has only one
    // such child.
    panel.actEdit->trigger();
    EXPECT_EQ(panel.findChildren<TfrmLoopAdmin*>().size(), 1);
    EXPECT_EQ(admin->LoopList(), &Loops());
    admin->resize(820, 420);
    Screenshot(*admin, QStringLiteral("loop_admin.png"));
    // Clearing the panel leaves the window in place but takes the list away from it. Only the
    // title row remains, so the window holds nothing of the project's list any more.
    panel.Clear();
    EXPECT_EQ(admin->LoopList(), nullptr);
    EXPECT_EQ(admin->RowCount(), 1);
}

} // namespace

namespace {

TEST_F(LoopAdminTest, BindingCancelledLeavesTheCellEmptyAndLevelMovesClearUndo)
{
    TCaLoop* a = AddLoop(Loops(), U("A"));
    TCaLoop* b = AddLoop(Loops(), U("B"));
    TfrmLoopAdmin& admin = Admin();
    Select(a, TfrmLoopAdmin::colMainMaterial);
    FAnswer = QDialog::Rejected;
    // Emits the grid's signal directly, which opens the selection dialog without a real double
    // click. The hook then answers it with a refusal.
    admin.zqgLoop->itemDoubleClicked(admin.zqgLoop->currentItem(), TfrmLoopAdmin::colMainMaterial);
    EXPECT_EQ(Shown.last(), U("选择管线"));
    EXPECT_EQ(a->GetMainMaterialCompSet(), nullptr);
    EXPECT_EQ(admin.CellText(1, TfrmLoopAdmin::colMainMaterial), QString());
    // A level down replaces the system number: the undo history goes.
    TCaUndoCommandList::GetInstance().Clear();
    auto step = std::make_unique<TCaAddShapeUndoCommand>();
    step->SetCanUndo(true);
    TCaUndoCommandList::GetInstance().AddCommand(std::move(step));
    ASSERT_EQ(TCaUndoCommandList::GetInstance().Count(), 1);
    Select(b);
    // B becomes a child of the entry before it, A.
    admin.actMoveRight->trigger();
    EXPECT_EQ(Names(a), QStringList{U("B")});
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
}

} // namespace

namespace {

TEST_F(LoopAdminTest, LayingMethodsShowTheirDescriptions)
{
    // The option list is global, so the old one is kept aside and put back at the end. A fatal
    // check in this body would return before that, so only non-fatal ones are used here; the
    // ASSERT in Select leaves only Select.
    auto* old = SysOptionList.release();
    SysOptionList = std::make_unique<TOptionList>();
    SysOptionList->AddItem(U("水平敷设方式"))->AddItem(U("SC(穿焊接钢管敷设)"), U("SC(穿焊接钢管敷设)"));
    TCaLoop* a = AddLoop(Loops(), U("A"));
    a->SetHorLayType(U("SC"));
    a->SetVerLayType(U("PC"));
    TfrmLoopAdmin& admin = Admin();
    // Without a main pipeline nothing is shown; the stored codes stay.
    EXPECT_EQ(admin.CellText(1, TfrmLoopAdmin::colHorLayType), QString());
    EXPECT_EQ(a->GetStoredHorLayType(), U("SC"));
    Select(a);
    // The text with its description replaces the stored PC by the bare code SC, even though the
    // cell itself would show nothing without a main pipeline.
    EXPECT_TRUE(admin.SetCellValue(a, U("VerLayType"), U("SC(穿焊接钢管敷设)")));
    EXPECT_EQ(a->GetStoredVerLayType(), U("SC"));
    SysOptionList.reset(old);
}

} // namespace
