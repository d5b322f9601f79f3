// The filter dialog "过滤条件" over a real project: floors with pages, system numbers with
// member components on those pages, summaries; what each frame offers as the others are
// checked, the key words, the three conditions of "确定", and a screenshot.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/forms/unFrmFilterCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "TestSupport.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The literals must hold UTF-8 bytes in the built program. Otherwise the Chinese texts here would
// neither match tree items nor find specialities and pages by name.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// The tree as indented lines, one blank per level; "[x]" before a checked node.
QStringList Lines(const QTreeWidget* ATree)
{
    QStringList lines;
    // The type is spelled out as std::function because the lambda calls itself through the
    // captured name, which a plain auto variable would not allow.
    const std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* AItem, int ADepth) {
        // The mark comes after the indentation, so a checked floor reads " [x]1层". A partially
        // checked node gets no mark, since only Qt::Checked counts. Hidden or collapsed state is
        // not looked at.
        lines << QString(ADepth, QLatin1Char(' ')) + (AItem->checkState(0) == Qt::Checked ? U("[x]") : QString()) +
                     AItem->text(0);
        for (int i = 0; i < AItem->childCount(); ++i)
            walk(AItem->child(i), ADepth + 1);
    };
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        walk(ATree->topLevelItem(i), 0);
    return lines;
}

// Searches all levels for the whole text, so "WL1" finds neither "WL1-1" nor "WL10". The text is
// given without the indentation that Lines() adds. Gives null when the node is not in the tree,
// and the first hit when several nodes carry the same text.
QTreeWidgetItem* Find(const QTreeWidget* ATree, const QString& AText)
{
    const QList<QTreeWidgetItem*> found = ATree->findItems(AText, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

class FilterDialogTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp() builds a project, so the tests share these
    // registrations.
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
        RegisterQuantitiesClasses();
        RegisterControllerClasses();
    }

    // Floors 1层 (page P1), 2层 (P2), 3层 (P3, nothing drawn); P4 belongs to no floor.
    // 电气: WL1 (members only below it, in WL1-1), WL10, AWL1, WL2 (no members), WL20;
    // 给排水: JL1; 弱电: RD1 without members.
    void SetUp() override
    {
        FPrj = std::make_unique<TCaProject>();
        // The specialities come before any loop, because Loops() fetches a loop list by its
        // speciality and dereferences the result at once.
        for (const char* spec : {"电气", "给排水", "弱电"})
            FPrj->GetCompBusiType()->AddCompSpec(U(spec));
        FPrj->SetCurPrjSepc(U("电气"));
        TCaBluePrint* p1 = AddPage(U("P1"));
        TCaBluePrint* p2 = AddPage(U("P2"));
        TCaBluePrint* p3 = AddPage(U("P3"));
        TCaBluePrint* p4 = AddPage(U("P4"));
        AddFloor(U("1"), U("1层"), p1);
        AddFloor(U("2"), U("2层"), p2);
        AddFloor(U("3"), U("3层"), p3);

        TCaLoopList& elec = Loops("电气");
        TCaLoop* wl1 = AddLoop(elec, U("WL1"));
        // AddLoop() returns an index, which GetLoop() turns into the loop itself. WL1-1 is made
        // through WL1 and so becomes its child.
        TCaLoop* wl11 = wl1->GetLoop(wl1->AddLoop(U("WL1-1")));
        TCaLoop* wl10 = AddLoop(elec, U("WL10"));
        TCaLoop* awl1 = AddLoop(elec, U("AWL1"));
        AddLoop(elec, U("WL2"));
        TCaLoop* wl20 = AddLoop(elec, U("WL20"));
        TCaLoop* jl1 = AddLoop(Loops("给排水"), U("JL1"));
        AddLoop(Loops("弱电"), U("RD1"));

        // Each page gives its own outcome: P1 holds only BV-2.5, P2 holds WDZ-YJY, 插座 and 水管, P4
        // holds 灯, and P3 stays empty. The expected trees below depend on this spread, so moving a
        // member to another page or loop changes many of them.
        FBV = AddMember(wl11, U("BV-2.5"), p1);
        FWDZ = AddMember(wl10, U("WDZ-YJY"), p2);
        AddMember(awl1, U("灯"), p4);
        AddMember(wl20, U("插座"), p2);
        AddMember(jl1, U("水管"), p2);
        // The repeated BV-2.5 and the unused 未用 are deliberate test data. The order matters too:
        // AllNames lists the entries in this sequence.
        for (const char* name : {"BV-2.5", "WDZ-YJY", "灯", "插座", "水管", "BV-2.5", "未用"})
            AddSummary(U(name));
        // Checks that the members are really tied to their loops and floors. A fatal failure here
        // keeps the test body from running, so a broken fixture shows up as such and not as a
        // puzzling difference between trees.
        ASSERT_EQ(FBV->GetLoop(), U("电气/WL1/WL1-1"));
        ASSERT_NE(FBV->GetCompFloor(), nullptr);
    }
    void TearDown() override
    {
        // The dialog was given a bare pointer to the project, so it goes first.
        FDlg.reset();
        FPrj.reset();
    }

    TCaBluePrint* AddPage(const QString& AName)
    {
        auto* list = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetOwner(list);
        // The list takes ownership here; the raw pointer taken before the move is what the rest of
        // the function and the callers use. The qualified call picks the Add of IOwningList
        // whatever the derived list declares under that name.
        EXPECT_GE(list->IOwningList::Add(std::move(page)), 0);
        raw->SetName(AName);
        return raw;
    }
    void AddFloor(const QString& ACode, const QString& AName, TCaBluePrint* APage)
    {
        auto* floors = dynamic_cast<TCaFloorList*>(FPrj->GetCompBusiType()->GetFloorList());
        // A fatal assertion needs a function returning void. It ends only AddFloor(), and SetUp()
        // would carry on after it.
        ASSERT_NE(floors, nullptr);
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(ACode);
        floor->SetFloorName(AName);
        ASSERT_GE(floors->Add(std::move(floor)), 0);
        // The page names its floor; the project gives the floors their pages.
        const QStringList names{ACode};
        // The page refers to the floor by its code, "1", not by its display name "1层". This has to
        // be set before the project works out which pages belong to which floor.
        APage->SetFloorList(&names);
        FPrj->HandleBluePrintAndFloorRelation();
    }
    // The speciality must already have been added to the project: the pointer from the cast is
    // dereferenced without a check.
    TCaLoopList& Loops(const char* ASpec) const { return *dynamic_cast<TCaLoopList*>(FPrj->GetLoopList(U(ASpec))); }
    static TCaLoop* AddLoop(TCaLoopList& AList, const QString& ACode) { return AList.GetLoop(AList.AddLoop(ACode)); }
    // A member is tied up from both sides: it stores the ID path of its loop, and the loop gets it
    // in its own list. The floor is never set directly but follows from the page, so BV-2.5 on P1
    // belongs to floor 1 and 灯 on P4 to none.
    TCaComponent* AddMember(TCaLoop* ALoop, const QString& AName, TCaBluePrint* APage)
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->SetName(AName);
        comp->SetOwner(FPrj->GetCaComponentList());
        TCaComponent* raw = comp.get();
        EXPECT_GE(FPrj->GetCaComponentList()->IOwningList::Add(std::move(comp)), 0);
        raw->SetLoopIDPath(ALoop->GetIDPath());
        ALoop->AddComp(raw);
        raw->AddBluePrintIDPath(APage->GetIDPath());
        return raw;
    }
    // Makes a new entry on each call without looking for the same name, which is how SetUp() gets
    // two summaries called BV-2.5.
    void AddSummary(const QString& AName)
    {
        TCaCompSummaryList* list = FPrj->GetCompSummaryListObj();
        auto summary = std::make_unique<TCaCompSummary>();
        summary->SetOwner(list);
        summary->SetName(AName);
        EXPECT_GE(list->IOwningList::Add(std::move(summary)), 0);
    }

    // Opening again destroys the previous dialog, so a condition list obtained from it must be
    // copied beforehand if it is still needed. Without AConds the dialog starts with nothing
    // checked.
    TFrmFilterCond& Open(const TFilterCondList* AConds = nullptr)
    {
        FDlg = std::make_unique<TFrmFilterCond>();
        FDlg->InitData(FPrj.get(), AConds);
        FDlg->show();
        return *FDlg;
    }
    // These three read the current dialog, so they may be used only after FDlg has been set.
    QTreeWidget* FloorTree() const { return FDlg->frmFloorFilter1->CTVFloor(); }
    QTreeWidget* LoopTree() const { return FDlg->frmLoopFilter1->CTVLoop(); }
    QTreeWidget* NameTree() const { return FDlg->frmCompSummaryFilter1->CTVCompSummary(); }
    // A click on the node's check box, as the user gives it.
    static void Toggle(QTreeWidget* ATree, const char* AText)
    {
        QTreeWidgetItem* item = Find(ATree, U(AText));
        ASSERT_NE(item, nullptr) << AText;
        // Changing the state makes the tree emit itemChanged, as a real click does, and the tests
        // read the other frames straight afterwards. A partially checked node becomes checked.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // Types the key words and presses Enter.
    static void Search(TfrmFilterFrame* AFrame, const QString& AText)
    {
        // Setting the text alone does not press Enter, so the key click is needed to start the
        // search. Emptying the box is different: the tests call clear() with no key press and
        // expect the full offer back.
        AFrame->edtFastQuery->setText(AText);
        QTest::keyClick(AFrame->edtFastQuery, Qt::Key_Return);
    }

    // The project is declared before the dialog, so even without TearDown() the members would be
    // destroyed in the right order, dialog first.
    std::unique_ptr<TCaProject> FPrj;
    std::unique_ptr<TFrmFilterCond> FDlg;
    // Both point into the project's component list and are not owned here; they are valid until
    // FPrj is reset.
    TCaComponent* FBV = nullptr;
    TCaComponent* FWDZ = nullptr;
};

// Leading blanks give the level, as in Lines(). 其它层 is not one of the floors added in SetUp(); the
// dialog offers it by itself.
const QStringList AllFloors{U("楼层"), U(" 1层"), U(" 2层"), U(" 3层"), U(" 其它层")};
// The loops stand in the order they were added, not sorted: WL10 comes before AWL1.
const QStringList AllLoops{U("系统编号"), U(" 电气"),   U("  WL1"),    U("   WL1-1"),
                           U("  WL10"),   U("  AWL1"),  U("  WL20"),   U(" 给排水"),
                           U("  JL1")};
const QStringList AllNames{U("构件名称"), U(" BV-2.5"), U(" WDZ-YJY"), U(" 灯"), U(" 插座"), U(" 水管")};

TEST_F(FilterDialogTest, WithoutFloorsTheProjectsUseLimitsTheOffer)
{
    TFrmFilterCond& dlg = Open();
    EXPECT_EQ(dlg.windowTitle(), U("过滤条件"));
    // A child widget counts as visible only when its window is shown, so this check says something
    // only because Open() has called show().
    EXPECT_FALSE(dlg.frmCompSetFilter1->isVisible());
    EXPECT_EQ(dlg.frmFloorFilter1->edtFastQuery->placeholderText(), U("输入关键字搜索"));
    EXPECT_EQ(dlg.frmLoopFilter1->edtFastQuery->toolTip(), U("输入关键字搜索，空格区分多关键字"));
    EXPECT_EQ(Lines(FloorTree()), AllFloors);
    // 弱电 and WL2 carry no components; WL1 does through WL1-1; two summaries named BV-2.5
    // give one entry, and the summary without components is not offered.
    EXPECT_EQ(Lines(LoopTree()), AllLoops);
    EXPECT_EQ(Lines(NameTree()), AllNames);
}

TEST_F(FilterDialogTest, CheckedFloorsNarrowLoopsAndNames)
{
    Open();
    // The spy is created after Open(), so signals from the first filling of the trees are not
    // counted.
    QSignalSpy floorDone(FDlg->frmFloorFilter1, &TfrmFilterFrame::CascadeComplete);
    Toggle(FloorTree(), "1层");
    EXPECT_EQ(floorDone.count(), 1);
    // WL1 has no member of its own on this floor and is listed only as the parent of WL1-1.
    EXPECT_EQ(Lines(LoopTree()), (QStringList{U("系统编号"), U(" 电气"), U("  WL1"), U("   WL1-1")}));
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("构件名称"), U(" BV-2.5")}));

    // "其它层" offers what lies on pages of no floor.
    Toggle(FloorTree(), "1层");
    // 1层 was unchecked just before, so 其它层 is the only floor in force. Only P4 belongs to no
    // floor, and it holds 灯 in AWL1.
    Toggle(FloorTree(), "其它层");
    EXPECT_EQ(Lines(LoopTree()), (QStringList{U("系统编号"), U(" 电气"), U("  AWL1")}));
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("构件名称"), U(" 灯")}));

    // Unchecking every floor lifts the restriction.
    Toggle(FloorTree(), "其它层");
    EXPECT_EQ(Lines(LoopTree()), AllLoops);
    EXPECT_EQ(Lines(NameTree()), AllNames);
    // Four toggles give four signals: unchecking completes a cascade just as checking does.
    EXPECT_EQ(floorDone.count(), 4);
}

TEST_F(FilterDialogTest, FloorsWithoutComponentsOfferNothingNotEvenCheckedItems)
{
    Open();
    // The marks are set while both items are still offered. The floor then removes them, whereas a
    // key word search leaves checked items in the tree.
    Toggle(NameTree(), "BV-2.5");
    Toggle(LoopTree(), "WL1-1");
    Toggle(FloorTree(), "3层");
    EXPECT_EQ(Lines(LoopTree()), QStringList{U("系统编号")});
    EXPECT_EQ(Lines(NameTree()), QStringList{U("构件名称")});
}

TEST_F(FilterDialogTest, AKeyPressOnTheTreeIsOneUserChange)
{
    Open();
    QSignalSpy floorDone(FDlg->frmFloorFilter1, &TfrmFilterFrame::CascadeComplete);
    // The root's mark goes to every floor: one change, one completed cascade.
    FloorTree()->setFocus();
    // The space key acts on the current item of the focused tree, so both must be set before the
    // key press.
    FloorTree()->setCurrentItem(Find(FloorTree(), U("楼层")));
    QTest::keyClick(FloorTree(), Qt::Key_Space);
    // Five nodes change state, the root and four floors, yet the frame reports a single cascade.
    EXPECT_EQ(floorDone.count(), 1);
    EXPECT_EQ(Lines(FloorTree()), (QStringList{U("[x]楼层"), U(" [x]1层"), U(" [x]2层"), U(" [x]3层"), U(" [x]其它层")}));
    // With 其它层 among the checked floors, P4 is covered as well, so no loop drops out.
    EXPECT_EQ(Lines(LoopTree()), AllLoops);
    // Rebuilding the other frames' trees tells nobody of a change.
    QSignalSpy loopDone(FDlg->frmLoopFilter1, &TfrmFilterFrame::CascadeComplete);
    QSignalSpy nameDone(FDlg->frmCompSummaryFilter1, &TfrmFilterFrame::CascadeComplete);
    FDlg->UpdateByFloors();
    FDlg->UpdateByLoops();
    FDlg->RefreshFloors();
    EXPECT_EQ(loopDone.count(), 0);
    EXPECT_EQ(nameDone.count(), 0);
    EXPECT_EQ(floorDone.count(), 1);
}

TEST_F(FilterDialogTest, CheckedItemsStayCheckedWhileStillOffered)
{
    Open();
    Toggle(NameTree(), "BV-2.5");
    Toggle(LoopTree(), "WL1-1");
    Toggle(FloorTree(), "1层");
    // The mark on WL1-1 does not climb to WL1, although it is the only child shown. The name tree
    // differs: its root is marked once the single entry below it is checked.
    EXPECT_EQ(Lines(LoopTree()), (QStringList{U("系统编号"), U(" 电气"), U("  WL1"), U("   [x]WL1-1")}));
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("[x]构件名称"), U(" [x]BV-2.5")}));
    // Floor 2 adds its loops and names; the marks made before stay.
    Toggle(FloorTree(), "2层");
    EXPECT_EQ(Find(LoopTree(), U("WL1-1"))->checkState(0), Qt::Checked);
    EXPECT_EQ(Find(NameTree(), U("BV-2.5"))->checkState(0), Qt::Checked);
    // JL1 has its only member on floor 2, so finding it proves that the loop tree has really
    // grown.
    ASSERT_NE(Find(LoopTree(), U("JL1")), nullptr);
    // The checked loop still limits the names.
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("[x]构件名称"), U(" [x]BV-2.5")}));
}

TEST_F(FilterDialogTest, CheckedLoopsNarrowNamesUntilEveryLoopIsUnchecked)
{
    Open();
    QSignalSpy loopDone(FDlg->frmLoopFilter1, &TfrmFilterFrame::CascadeComplete);
    Toggle(LoopTree(), "WL10");
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("构件名称"), U(" WDZ-YJY")}));
    // A loop's mark goes down to the loops below it, in one cascade.
    Toggle(LoopTree(), "WL1");
    EXPECT_EQ(Find(LoopTree(), U("WL1-1"))->checkState(0), Qt::Checked);
    // BV-2.5 comes in through WL1-1, WDZ-YJY through WL10, which is still checked: several checked
    // loops add up.
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("构件名称"), U(" BV-2.5"), U(" WDZ-YJY")}));
    // Unchecking WL1 has to clear WL1-1 too. If that mark stayed, the names would still be limited
    // to BV-2.5 once WL10 is unchecked.
    Toggle(LoopTree(), "WL1");
    Toggle(LoopTree(), "WL10");
    EXPECT_EQ(Lines(NameTree()), AllNames);
    EXPECT_EQ(loopDone.count(), 4);

    // The root takes every node with it.
    Toggle(LoopTree(), "系统编号");
    EXPECT_EQ(loopDone.count(), 5);
    QStringList checked = AllLoops;
    // Puts the mark after the indentation: "  WL1" has 5 characters and 3 when trimmed, so "[x]"
    // goes in at position 2 and gives "  [x]WL1". This works because the texts have no trailing
    // blanks.
    for (qsizetype i = 0; i < checked.size(); ++i)
        checked[i].insert(int(checked[i].size() - checked[i].trimmed().size()), U("[x]"));
    EXPECT_EQ(Lines(LoopTree()), checked);
    EXPECT_EQ(Lines(NameTree()), AllNames);
}

TEST_F(FilterDialogTest, LoopKeyWordsOfferMatchingLoopsAndKeepCheckedOnes)
{
    Open();
    Toggle(LoopTree(), "JL1");
    Search(FDlg->frmLoopFilter1, U("wl1"));
    // Matching ignores case and accepts the key word anywhere in the code, so AWL1 is found and
    // WL20 is not. JL1 does not match either, but it is checked and stays, together with its
    // parent 给排水.
    EXPECT_EQ(Lines(LoopTree()), (QStringList{U("系统编号"), U(" 电气"), U("  WL1"), U("   WL1-1"), U("  WL10"),
                                              U("  AWL1"), U(" 给排水"), U("  [x]JL1")}));
    // Blanks alone are key words matching no loop: only checked ones stay.
    Search(FDlg->frmLoopFilter1, U("   "));
    EXPECT_EQ(Lines(LoopTree()), (QStringList{U("系统编号"), U(" 给排水"), U("  [x]JL1")}));
    // Clearing the box offers everything again.
    FDlg->frmLoopFilter1->edtFastQuery->clear();
    QStringList all = AllLoops;
    // JL1 is the last line of AllLoops and the only one whose mark differs.
    all.last() = U("  [x]JL1");
    EXPECT_EQ(Lines(LoopTree()), all);
}

TEST_F(FilterDialogTest, NameAndFloorKeyWords)
{
    Open();
    Search(FDlg->frmCompSummaryFilter1, U("bv wdz"));
    // One matching word is enough: no name contains both "bv" and "wdz".
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("构件名称"), U(" BV-2.5"), U(" WDZ-YJY")}));
    Search(FDlg->frmCompSummaryFilter1, U("  "));
    // Here blanks alone offer everything, as they do for the floors below; the loop frame treats
    // the same input as words that match nothing.
    EXPECT_EQ(Lines(NameTree()), AllNames);

    Search(FDlg->frmCompSummaryFilter1, U("wdz"));
    FDlg->frmCompSummaryFilter1->edtFastQuery->clear();
    EXPECT_EQ(Lines(NameTree()), AllNames);

    Search(FDlg->frmFloorFilter1, U("2"));
    EXPECT_EQ(Lines(FloorTree()), (QStringList{U("楼层"), U(" 2层")}));
    Search(FDlg->frmFloorFilter1, U("  "));
    EXPECT_EQ(Lines(FloorTree()), AllFloors);
    // A checked floor stays offered; emptying the box offers every floor again.
    Toggle(FloorTree(), "1层");
    Search(FDlg->frmFloorFilter1, U("2"));
    EXPECT_EQ(Lines(FloorTree()), (QStringList{U("楼层"), U(" [x]1层"), U(" 2层")}));
    // The key word only changes which floors are offered. The names follow the checked floor, 1层,
    // and not 2层, which matches the search but is unchecked.
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("构件名称"), U(" BV-2.5")}));
    FDlg->frmFloorFilter1->edtFastQuery->clear();
    EXPECT_EQ(Lines(FloorTree()), (QStringList{U("楼层"), U(" [x]1层"), U(" 2层"), U(" 3层"), U(" 其它层")}));
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("构件名称"), U(" BV-2.5")}));
}

TEST_F(FilterDialogTest, OkGivesThreeConditionsThatFilterAndReopen)
{
    // Nothing checked: three empty conditions that let everything pass.
    Open();
    FDlg->btnOK->click();
    EXPECT_EQ(FDlg->result(), QDialog::Accepted);
    // This list belongs to the dialog and goes with it, so the checks on it come before the next
    // Open().
    TFilterCondList* conds = FDlg->FilterCondList();
    ASSERT_EQ(conds->Count(), 3);
    // The order is fixed as names, floors, loops; the indexes 0, 1 and 2 further down rely on it.
    EXPECT_EQ(conds->GetCond(0)->GetCondType(), ctCompSummary);
    EXPECT_EQ(conds->GetCond(1)->GetCondType(), ctFloor);
    EXPECT_EQ(conds->GetCond(2)->GetCondType(), ctLoop);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(conds->GetCond(i)->Count(), 0);
    EXPECT_TRUE(conds->Filter(FBV));
    EXPECT_TRUE(conds->Filter(FWDZ));

    Open();
    Toggle(FloorTree(), "1层");
    Toggle(LoopTree(), "WL1");
    Toggle(NameTree(), "BV-2.5");
    FDlg->btnOK->click();
    TFilterCondList kept;
    // The conditions are copied so that they outlast the dialog, which is destroyed on the next
    // line before they are read.
    kept.Assign(FDlg->FilterCondList());
    FDlg.reset();
    QStringList codes;
    // The call replaces what the list held, so the same variable serves all three conditions.
    kept.GetCond(0)->GetCondCodeSet(&codes);
    EXPECT_EQ(codes, QStringList{U("BV-2.5")});
    kept.GetCond(1)->GetCondCodeSet(&codes);
    // The floor condition carries the display name "1层", not the code "1".
    EXPECT_EQ(codes, QStringList{U("1层")});
    kept.GetCond(2)->GetCondCodeSet(&codes);
    // Loops are given as full paths from the speciality down, and the mark on WL1 adds WL1-1 as an
    // entry of its own.
    EXPECT_EQ(codes, (QStringList{U("电气/WL1"), U("电气/WL1/WL1-1")}));
    // FBV meets all three conditions. FWDZ meets none of them: its name is WDZ-YJY, its floor is 2
    // and its loop is WL10.
    EXPECT_TRUE(kept.Filter(FBV));
    EXPECT_FALSE(kept.Filter(FWDZ));

    // The dialog opened with those conditions shows their marks.
    Open(&kept);
    EXPECT_EQ(Lines(FloorTree()), (QStringList{U("楼层"), U(" [x]1层"), U(" 2层"), U(" 3层"), U(" 其它层")}));
    // The conditions also narrow the trees at once: with 1层 checked from the start, the other
    // loops are not offered.
    EXPECT_EQ(Lines(LoopTree()), (QStringList{U("系统编号"), U(" 电气"), U("  [x]WL1"), U("   [x]WL1-1")}));
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("[x]构件名称"), U(" [x]BV-2.5")}));

    // "取消" gives nothing.
    FDlg->btnCancel->click();
    EXPECT_EQ(FDlg->result(), QDialog::Rejected);
    // An empty list lets the caller tell a cancelled dialog from one accepted with nothing
    // checked, which gives three empty conditions.
    EXPECT_EQ(FDlg->FilterCondList()->Count(), 0);
}

TEST_F(FilterDialogTest, LoopTextsAreMatchedWholeLevelByLevel)
{
    // A speciality whose code begins with another's, with a member on floor 3.
    FPrj->GetCompBusiType()->AddCompSpec(U("电气调整试验"));
    auto* pages = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
    AddMember(AddLoop(Loops("电气调整试验"), U("TS1")), U("调试"), pages->GetBluePrintByName(U("P3")));
    // The summary is needed besides the component, because the names offered are taken from the
    // summary list.
    AddSummary(U("调试"));
    Open();
    Toggle(FloorTree(), "3层");
    // 电气 is the beginning of 电气调整试验, so comparing by prefix would wrongly offer it here, although
    // it has no member on floor 3.
    EXPECT_EQ(Lines(LoopTree()), (QStringList{U("系统编号"), U(" 电气调整试验"), U("  TS1")}));
    EXPECT_EQ(Lines(NameTree()), (QStringList{U("构件名称"), U(" 调试")}));
    // On floor 2 lie members of WL10 and WL20, none of WL1 or WL2.
    Toggle(FloorTree(), "3层");
    Toggle(FloorTree(), "2层");
    // The same holds one level down: "电气/WL1" is a prefix of "电气/WL10", and "电气/WL2" of "电气/WL20",
    // but neither shorter loop may appear.
    EXPECT_EQ(Lines(LoopTree()),
              (QStringList{U("系统编号"), U(" 电气"), U("  WL10"), U("  WL20"), U(" 给排水"), U("  JL1")}));
}

TEST_F(FilterDialogTest, TheCallerMayNarrowTheLoopsAndHideTheFloors)
{
    FDlg = std::make_unique<TFrmFilterCond>();
    // Takes the specialities and then the full loop paths, and is called before InitData() fills
    // the trees.
    FDlg->InitLoopList({U("电气")}, {U("电气/WL10"), U("电气/WL1/WL1-1")});
    FDlg->SetFloorFrameVisible(false);
    FDlg->InitData(FPrj.get(), nullptr);
    FDlg->show();
    EXPECT_FALSE(FDlg->frmFloorFilter1->isVisible());
    // WL1 was not named but appears as the parent of WL1-1. The tree keeps the project's order, so
    // WL10 comes last although it was given first.
    EXPECT_EQ(Lines(LoopTree()), (QStringList{U("系统编号"), U(" 电气"), U("  WL1"), U("   WL1-1"), U("  WL10")}));
    // The names come from the summary list the caller gives.
    TCaCompSummaryList custom;
    auto summary = std::make_unique<TCaCompSummary>();
    summary->SetOwner(&custom);
    summary->SetName(U("灯"));
    ASSERT_GE(custom.IOwningList::Add(std::move(summary)), 0);
    TFrmFilterCond dlg;
    dlg.InitData(FPrj.get(), nullptr, &custom);
    // This dialog is never shown; InitData() alone fills the trees. The other names have
    // components in the project, but they are missing from the given list and so are not offered.
    EXPECT_EQ(Lines(dlg.frmCompSummaryFilter1->CTVCompSummary()), (QStringList{U("构件名称"), U(" 灯")}));
}

TEST_F(FilterDialogTest, TheComponentSetFrameTreesSetsByClassification)
{
    auto* sets = dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList());
    ASSERT_NE(sets, nullptr);
    // A failed assertion inside the lambda leaves only the lambda, not the test.
    const auto addSet = [&](const char* AName, const char* ASpec, const char* ACategory, const char* ASub) {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(sets);
        set->SetName(U(AName));
        set->SetCompSpec(U(ASpec));
        set->SetCompCategory(U(ACategory));
        set->SetCompSubClass(U(ASub));
        ASSERT_GE(sets->IOwningList::Add(std::move(set)), 0);
    };
    addSet("灯A", "电气", "灯具", "吸顶灯");
    addSet("灯B", "电气", "灯具", "吸顶灯");
    addSet("灯A", "电气", "灯具", "吸顶灯"); // the same set again is not listed twice
    addSet("管A", "给排水", "管道", "钢管");
    TFilterCond cond;
    cond.SetCondType(ctCompSet);
    // The entry describes a subclass by its whole path, speciality, category and subclass, and
    // names no single set.
    auto entry = std::make_unique<TTreeViewItem>();
    entry->SetNodeType(ntSubClass);
    entry->SetSpec(U("电气"));
    entry->SetCategory(U("灯具"));
    entry->SetSubClass(U("吸顶灯"));
    entry->SetOwner(&cond);
    ASSERT_GE(cond.IOwningList::Add(std::move(entry)), 0);

    TfrmCompSetFilter frame;
    frame.InitData(sets, &cond);
    // The nodes show their own marks: the subclass entry checks the subclass and its sets.
    EXPECT_EQ(Lines(frame.CTV1()), (QStringList{U("电气"), U(" 灯具"), U("  [x]吸顶灯"), U("   [x]灯A"),
                                                U("   [x]灯B"), U("给排水"), U(" 管道"), U("  钢管"), U("   管A")}));
    // Only sets enter the condition, each once.
    QStringList names;
    frame.GetFilterCond()->GetCondCodeSet(&names);
    // The checked subclass adds no code of its own, so the two sets are the whole result.
    EXPECT_EQ(names, (QStringList{U("灯A"), U("灯B")}));
    EXPECT_EQ(frame.GetFilterCond()->GetCondType(), ctCompSet);
    // A frame given no list keeps what it shows.
    frame.InitData(nullptr, nullptr);
    // The nine lines are those of the tree above, four under 电气 and three under 给排水 plus the two
    // specialities themselves.
    EXPECT_EQ(Lines(frame.CTV1()).size(), 9);
}

TEST_F(FilterDialogTest, WithoutAProjectTheDialogStaysEmpty)
{
    TFrmFilterCond dlg;
    dlg.InitData(nullptr, nullptr);
    // The three refresh calls are made directly because they are public and must also cope with a
    // dialog that has no project.
    dlg.UpdateByFloors();
    dlg.UpdateByLoops();
    dlg.RefreshFloors();
    EXPECT_EQ(dlg.frmFloorFilter1->CTVFloor()->topLevelItemCount(), 0);
    EXPECT_EQ(dlg.frmLoopFilter1->CTVLoop()->topLevelItemCount(), 0);
    // Runs the OK action without a button click, as the dialog is not shown. The three conditions
    // are built even though the trees are empty.
    dlg.actOKExecute();
    EXPECT_EQ(dlg.FilterCondList()->Count(), 3);
}

TEST_F(FilterDialogTest, Screenshot)
{
    Open();
    Toggle(FloorTree(), "1层");
    Toggle(FloorTree(), "2层");
    Toggle(LoopTree(), "WL1");
    Toggle(NameTree(), "BV-2.5");
    // A set size keeps the picture's dimensions from following the layout's own choice. The
    // picture is not compared with a reference; the test only asks that the helper returns a
    // non-empty result.
    FDlg->resize(760, 420);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FDlg, U("filter_cond.png")).isEmpty());
}

} // namespace
