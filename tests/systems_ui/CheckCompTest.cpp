// The members of a system number (rows, ticks, locating, deleting) and the main-material
// dialog, over a real project with blueprints.
#include "LoopUiTestSupport.h"
#include "TestProject.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/systems/ui/unFrmCheckCompInSelectLoop.h"
#include "BusiModel/systems/ui/unFrmLoopCompSet.h"
#include "BusiModel/systems/ui/unFrmLoopInfo.h"
#include "BusiModel/systems/ui/unFrmPrjSelCompSetFrame.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace loopui;

namespace {

// Runs the member list dialog of a system number, the row list behind it and the main-material
// dialog against real project data. SetUp builds N1 with the sub-number N1-1 in the electric list;
// the tests then add pages and members through AddPage and AddOnPages before a dialog reads them,
// because IniData and InitData are what fill the windows. Clicks go through ClickCell to the
// grid's viewport, so a dialog is shown first. Messages and locate requests are caught by a
// recorder and by FImage, and the undo history is a singleton shared beyond any one test.
class CheckCompTest : public LoopUiTest {
protected:
    void SetUp() override
    {
        LoopUiTest::SetUp();
        FN1 = AddLoop(Loops(), U("N1"));
        FN11 = AddLoop(FN1, U("N1-1"));
    }
    // Puts a new page into the project's list and returns a borrowed pointer to it. The raw
    // pointer is taken before the move, since the unique_ptr is empty afterwards.
    TCaBluePrint* AddPage(const QString& AName)
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        page->SetName(AName);
        TCaBluePrint* raw = page.get();
        EXPECT_GE(pages->IOwningList::Add(std::move(page)), 0);
        return raw;
    }
    // Each page adds one ID path to the component, so passing two pages makes a member that stands
    // on both. The deletion test relies on that difference.
    TCaComponent* AddOnPages(TCaLoop* ALoop, const QString& AName, std::initializer_list<TCaBluePrint*> APages)
    {
        TCaComponent* comp = AddMember(ALoop, AName);
        for (TCaBluePrint* page : APages)
            comp->AddBluePrintIDPath(page->GetIDPath());
        return comp;
    }
    // Reads a column from row 1 on, because row 0 is the title row.
    QStringList Column(TfrmCheckCompInSelectLoop& ADialog, int ACol)
    {
        QStringList texts;
        for (int row = 1; row < ADialog.Grid()->GetRowCount(); ++row)
            texts << ADialog.Grid()->GetCellText(ACol, row);
        return texts;
    }
    // The cell rectangle is in viewport coordinates, so the click must go to the viewport and not
    // to the grid. Pending events are run before the caller checks the result.
    void ClickCell(TZephraGrid* AGrid, int ACol, int ARow)
    {
        const QRect rect = AGrid->CellRect(ACol, ARow);
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }

    TCaLoop* FN1 = nullptr;
    TCaLoop* FN11 = nullptr;
    // Notes in Located each component it is asked for, even while Findable is false.
    TImageFormStub FImage;
};


} // namespace

TEST_F(CheckCompTest, TheRowListTakesOnlyRowsAndSortsByItsKeys)
{
    TCaLoopCompList list;
    TCaLoop other;
    // A list of rows takes no other kind of object: a system number and a null pointer both give
    // -1 and leave it empty.
    EXPECT_EQ(list.Add(&other), -1);
    EXPECT_EQ(list.Add(nullptr), -1);
    const struct {
        const char* Page;
        const char* Name;
    } rows[] = {{"b2", "灯"}, {"A1", "开关"}, {"C3", "插座"}, {"a1", "灯"}};
    for (const auto& r : rows) {
        auto row = std::make_unique<TCaCheckCompInSelectLoopViewItem>();
        row->SetBluePrintName(U(r.Page));
        row->SetCompName(U(r.Name));
        // The list takes a raw pointer, so the unique_ptr gives up the row here and must not free
        // it as well.
        ASSERT_GE(list.Add(row.release()), 0);
    }
    const auto pages = [&list] {
        QStringList texts;
        for (int i = 0; i < list.Count(); ++i)
            texts << static_cast<TCaCheckCompInSelectLoopViewItem*>(list.GetItem(i))->GetBluePrintName();
        return texts;
    };
    // The page order ignores letter case, so A1 and a1 stand together before b2. A plain code
    // comparison would put C3 ahead of a1, as the next sort shows.
    list.SortByBluePrint();
    EXPECT_EQ(pages(), QStringList({U("A1"), U("a1"), U("b2"), U("C3")}));
    list.Sort({U("BluePrintName")}, {0});
    EXPECT_EQ(pages(), QStringList({U("A1"), U("C3"), U("a1"), U("b2")})) << "case-sensitive";
    // The second argument holds a direction for each key, 0 ascending and 1 descending. The names
    // order by their first characters, 开 (5F00), 插 (63D2), 灯 (706F), which gives A1 and C3; the
    // two rows named 灯 are then split by page descending, b2 before a1.
    list.Sort({U("CompName"), U("BluePrintName")}, {0, 1});
    EXPECT_EQ(pages(), QStringList({U("A1"), U("C3"), U("b2"), U("a1")})) << "by code of the names, then pages descending";
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(4), nullptr);
    EXPECT_EQ(list.Remove(nullptr), -1);
    EXPECT_EQ(list.Extract(nullptr), nullptr);
    auto extra = std::make_unique<TCaCheckCompInSelectLoopViewItem>();
    // An index past the end appends: with four rows in the list, 99 becomes 4.
    list.Insert(99, extra.get());
    EXPECT_EQ(list.IndexOf(extra.get()), 4);
    // Extract hands the row back without deleting it. It has to leave the list before extra goes
    // out of scope, or both would hold the same row.
    EXPECT_EQ(list.Extract(extra.get()), extra.get());
    list.Delete(0);
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(CheckCompTest, TheDialogListsTheMembersByPageAndLocatesAClickedOne)
{
    TMessageRecorder messages;
    TCaBluePrint* b = AddPage(U("b层"));
    TCaBluePrint* a = AddPage(U("A层"));
    // The lamp is added first but its page sorts second, so the expected order below can only come
    // from sorting by page.
    TCaComponent* lamp = AddOnPages(FN11, U("灯"), {b});
    AddOnPages(FN11, U("开关"), {a});
    TfrmCheckCompInSelectLoop dialog;
    dialog.IniData(FPrj.get(), FN11);
    dialog.GetImageForm(&FImage);
    EXPECT_EQ(dialog.windowTitle(), U("查看回路构件(电气/N1/N1-1)"));
    EXPECT_EQ(Column(dialog, 2), QStringList({U("A层"), U("b层")}));
    EXPECT_EQ(Column(dialog, 3), QStringList({U("开关"), U("灯")}));
    EXPECT_EQ(Column(dialog, 0), QStringList({U("1"), U("2")}));
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    dialog.show();
    QApplication::processEvents();

    // Row 2 is the lamp on b层. Clicking the name column asks the image form for exactly that
    // component and shows no message.
    ClickCell(dialog.Grid(), 3, 2);
    EXPECT_EQ(FImage.Located, std::vector<TCaComponent*>({lamp}));
    EXPECT_TRUE(messages.Texts.isEmpty());
    // The stub now reports no shape, so the same click on the other row must end in a message. The
    // request itself is still recorded, which is why Located holds two entries below.
    FImage.Findable = false;
    ClickCell(dialog.Grid(), 3, 1);
    EXPECT_EQ(messages.Texts, QStringList({U("该构件找不到对应的图形！")}));
    // The title row locates nothing.
    dialog.LocateRowComp(0);
    EXPECT_EQ(FImage.Located.size(), 2u);

    // A system number without members shows an empty list.
    TfrmCheckCompInSelectLoop empty;
    // N1 has no members of its own. Those of its sub-number N1-1 are not counted in, so the list
    // is empty although N1-1 has two.
    empty.IniData(FPrj.get(), FN1);
    EXPECT_EQ(empty.windowTitle(), U("查看回路构件(电气/N1)"));
    EXPECT_EQ(empty.Rows()->Count(), 0);
    EXPECT_FALSE(empty.DeleteButton()->isEnabled());
}

TEST_F(CheckCompTest, TicksFollowTheSelectAllBoxAndItFollowsTheTicks)
{
    TCaBluePrint* a = AddPage(U("A"));
    AddOnPages(FN11, U("灯"), {a});
    AddOnPages(FN11, U("开关"), {a});
    TfrmCheckCompInSelectLoop dialog;
    dialog.IniData(FPrj.get(), FN11);
    dialog.GetImageForm(&FImage);
    dialog.show();
    QApplication::processEvents();
    const auto ticked = [&dialog] {
        std::vector<bool> ticks;
        for (int i = 0; i < dialog.Rows()->Count(); ++i)
            ticks.push_back(static_cast<TCaCheckCompInSelectLoopViewItem*>(dialog.Rows()->GetItem(i))->GetSelected());
        return ticks;
    };
    // Column 1 holds the ticks. One of two rows ticked enables deleting but leaves the select-all
    // box clear; the box turns on with the last missing tick.
    ClickCell(dialog.Grid(), 1, 1);
    EXPECT_EQ(ticked(), std::vector<bool>({true, false}));
    EXPECT_FALSE(dialog.SelectAllBox()->isChecked());
    EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
    ClickCell(dialog.Grid(), 1, 2);
    EXPECT_TRUE(dialog.SelectAllBox()->isChecked());
    // Unticking a row clears the box from code, and that must not act like a user clearing it, or
    // row 2 would lose its tick too.
    ClickCell(dialog.Grid(), 1, 1);
    EXPECT_FALSE(dialog.SelectAllBox()->isChecked());
    EXPECT_EQ(ticked(), std::vector<bool>({false, true})) << "the other row keeps its tick";
    QTest::mouseClick(dialog.SelectAllBox(), Qt::LeftButton);
    EXPECT_EQ(ticked(), std::vector<bool>({true, true}));
    QTest::mouseClick(dialog.SelectAllBox(), Qt::LeftButton);
    EXPECT_EQ(ticked(), std::vector<bool>({false, false}));
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    Screenshot(dialog, U("check_comp_dialog.png"));
}

TEST_F(CheckCompTest, DeletingRemovesTickedTopLevelMembersOfOnePageOnly)
{
    TMessageRecorder messages;
    TCaBluePrint* a = AddPage(U("A"));
    TCaBluePrint* b = AddPage(U("B"));
    TCaComponent* lamp = AddOnPages(FN11, U("灯"), {a});
    TCaComponent* both = AddOnPages(FN11, U("桥架"), {a, b});
    TCaComponent* keep = AddOnPages(FN11, U("开关"), {b});
    // The sub-component belongs to keep and is also made a member of the system number. So it can
    // appear in the dialog without being in the project's own component list, which is why that
    // list counts 3 and not 4 below.
    auto sub = std::make_unique<TCaComponent>();
    sub->SetName(U("端子"));
    sub->SetOwner(keep);
    TCaComponent* part = sub.get();
    ASSERT_GE(keep->IOwningList::Add(std::move(sub)), 0);
    part->AddBluePrintIDPath(b->GetIDPath());
    FN11->AddComp(part);
    TObserverStub other;
    FPrj->Attach(&other);
    // One undoable step is put in and the dirty flag is cleared, so the checks after the deletion
    // see a real change and not the starting state.
    auto command = std::make_unique<TCaAddShapeUndoCommand>();
    command->SetCanUndo(true);
    TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
    FPrj->SetDirty(false);

    TfrmCheckCompInSelectLoop dialog;
    dialog.IniData(FPrj.get(), FN11);
    // Nothing is ticked yet, so this ends with a request to select something and never reaches the
    // question.
    dialog.DeleteSelected();
    EXPECT_EQ(messages.Texts, QStringList({U("请选择要删除的构件！")}));
    for (int i = 0; i < dialog.Rows()->Count(); ++i) {
        auto* row = static_cast<TCaCheckCompInSelectLoopViewItem*>(dialog.Rows()->GetItem(i));
        row->SetSelected(row->GetOwnerComp() != keep);
    }
    messages.Texts.clear();
    // With No as the answer the question is asked but all three top-level components stay.
    messages.Answer = mrNo;
    dialog.DeleteSelected();
    EXPECT_EQ(messages.Texts, QStringList({U("确认删除选中的构件?(注：子构件无法单独删除)")}));
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), 3);
    messages.Answer = mrYes;
    // The ID is read before the deletion, as lamp must not be used once the component is gone. The
    // check afterwards therefore looks for the ID and not for the pointer.
    const QString lampID = lamp->GetID();
    dialog.DeleteSelected();
    IList* comps = FPrj->GetCaComponentList();
    EXPECT_FALSE(IDsOf(*comps).contains(lampID));
    EXPECT_GE(comps->IndexOf(both), 0) << "on two pages";
    EXPECT_GE(comps->IndexOf(keep), 0);
    EXPECT_EQ(keep->IndexOf(part), 0) << "a sub-component is not deleted alone";
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_GE(other.Updates, 1);
    EXPECT_EQ(dialog.Rows()->Count(), FN11->CompCount());
    EXPECT_EQ(dialog.HintLabel()->text(), U("提示：子构件无法单独删除"));
    // The observer is a local object and the project outlives it, so it has to be detached before
    // the test returns.
    FPrj->Detach(&other);
}

TEST_F(CheckCompTest, TheMaterialDialogBindsASetOnlyToASystemNumberWithoutSubNumbers)
{
    TMessageRecorder messages;
    TCaComponentSet* wire = AddSet(U("BV-2.5"), U("电气"), U("配管配线"), U("导线"));
    AddSet(U("灯具A"), U("电气"), U("照明器具"), U("灯具"));
    AddSet(U("水管"), U("给排水"), U("管道"), U("给水管"));
    TCaLoop* wl1 = AddLoop(Loops(), U("WL1"));
    TfrmLoopCompSet dialog;
    dialog.InitData(FPrj.get());
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), U("编辑主材"));
    EXPECT_EQ(dialog.GetCurLoop(), FN1);
    // The picker lists the sets of all three entries, including the one for water supply, although
    // the current system number is electric.
    EXPECT_EQ(dialog.Picker()->lvCompSet->count(), 3);

    dialog.Picker()->lvCompSet->setCurrentRow(0);
    ASSERT_EQ(dialog.Picker()->GetCurSelCompSet(), wire);
    dialog.BindMaterial();
    EXPECT_EQ(FN1->GetMainMaterialCompSet(), nullptr) << "N1 has sub-numbers";
    // The grid shows the title, N1, N1-1 and WL1, so row 3 is WL1. It has no sub-numbers yet and
    // can take the set.
    dialog.Grid()->SetRow(3);
    ASSERT_EQ(dialog.GetCurLoop(), wl1);
    dialog.BindMaterial();
    EXPECT_EQ(wl1->GetMainMaterialCompSet(), wire);
    EXPECT_EQ(dialog.Grid()->GetCellText(2, 3), U("BV-2.5"));

    // Adding: a sub-number of the current one, a sibling beside it; deleting.
    dialog.OnShowModal = [](QDialog& ADialog) {
        auto& box = dynamic_cast<TfrmLoopInfo&>(ADialog);
        box.edtText->setText(box.windowTitle() == U("新建电气工程子回路") ? U(" WL1-1 ") : U("WL2"));
        box.CheckAndAccept();
        return box.result();
    };
    dialog.ActAddChildLoopExecute();
    EXPECT_EQ(wl1->Count(), 1);
    EXPECT_EQ(wl1->GetLoop(0)->GetCode(), U("WL1-1"));
    // WL1 is still current after its sub-number was added, so WL2 becomes a third top-level entry
    // and not a second child of WL1.
    dialog.ActAddLoopExecute();
    EXPECT_EQ(Loops().Count(), 3);
    EXPECT_EQ(Loops().GetLoop(2)->GetCode(), U("WL2"));
    AddMember(wl1->GetLoop(0), U("灯"));
    dialog.ActDelLoopExecute();
    EXPECT_EQ(messages.Texts.last(), U("该电气回路的子电气回路中存在构件，不能删除!"));
    EXPECT_EQ(Loops().Count(), 3);
    Screenshot(dialog, U("loop_material_dialog.png"));

    // The picker's search ignores a change of letter case only.
    const int builds = dialog.Picker()->GetTreeBuilds();
    dialog.Picker()->PrjCompSetSearchWord->setText(U("BV"));
    EXPECT_EQ(dialog.Picker()->lvCompSet->count(), 1);
    dialog.Picker()->PrjCompSetSearchWord->setText(U("bv"));
    EXPECT_EQ(dialog.Picker()->GetTreeBuilds(), builds + 1);
}
