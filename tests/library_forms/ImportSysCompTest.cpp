// "选择构件类" over a small system library of its own: the used classification only, the first
// node's sets checked, the marks as the sets' flags, the search ignoring case and the tree not.
#include "../component_forms/SetPickerSupport.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/library_forms/unFrmImportCompSetView.h"
#include "Forms/library_forms/unFrmImportSysComp.h"
#include <QCheckBox>
#include <QPushButton>

using namespace setpickers;

namespace {

// Fixture that gives each test a store of its own with six sets and makes it the current system
// store while the dialog is open. Tests act on the dialog through ToggleRow and the tree helpers,
// then compare three views of the same choice: the marks in the list (Checked), the flags on the
// sets, and what the dialog hands back (Selected).
class ImportSysCompTest : public SetPickerTest {
protected:
    void SetUp() override
    {
        SetPickerTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the failure has to
        // be asked for here before going on.
        if (HasFatalFailure())
            return;
        // Read before the store is replaced below, so that TearDown can put the former one back.
        FOldSys = Sys();
        FStore = std::make_unique<TCaComponentStore>();
        // The order of these calls is the index order in the store, which the tests rely on:
        // GetSet(1) is PVC管. Two sets get no component: 空类 is alone in its category 线, while 线槽
        // shares 电气/管/钢管 with JDG管.
        Add("JDG管", "电气", "管", "钢管", true);
        Add("PVC管", "电气", "管", "塑料管", true);
        Add("空类", "电气", "线", "空线", false);
        Add("线槽", "电气", "管", "钢管", false);
        Add("水管", "给排水", "管", "钢管", true);
        Add("Pipe", "给排水", "Pipe", "pipe", true);
        // A classification that no set uses; the tree is expected to leave it out.
        FStore->GetCompTypeList()->AddCompSubClass(U("通风空调"), U("风管"), U("矩形"));
        SetCurSysCompStore(FStore.get());
        // Answers in place of a message box, so no test waits for a user, and keeps the texts for
        // comparison.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Told << AText;
            return qint32(mrOk);
        });
        // InitData gets no store as an argument, so the test store must already be current. The
        // window has to be exposed because the tests click at pixel positions.
        FForm = std::make_unique<TfrmImportSysComp>();
        FForm->InitData();
        FForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    }
    void TearDown() override
    {
        // The form goes first, as its list refers to sets that FStore owns. The old store is made
        // current again before FStore is freed, so the current store does not point at a deleted
        // object.
        FForm.reset();
        SetMessageDlgOwnedHook({});
        SetCurSysCompStore(FOldSys);
        FStore.reset();
        SetPickerTest::TearDown();
    }
    void Add(const char* AName, const char* ASpec, const char* ACategory, const char* ASubClass, bool AWithComponent)
    {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(FStore.get());
        set->SetName(U(AName));
        set->SetCompSpec(U(ASpec));
        set->SetCompCategory(U(ACategory));
        set->SetCompSubClass(U(ASubClass));
        // The pointer is taken before the move, because the set is still needed to receive its
        // component once the store owns it.
        TCaSysComponentSet* raw = set.get();
        ASSERT_GE(FStore->IOwningList::Add(std::move(set)), 0);
        if (AWithComponent) {
            auto comp = std::make_unique<TCaSysComponent>();
            comp->SetOwner(raw);
            comp->SetFName(U(AName));
            ASSERT_GE(raw->IOwningList::Add(std::move(comp)), 0);
        }
    }
    TfrmImportCompSetView& View() const { return *FForm->frmImportCompSetView; }
    QStringList Checked() const
    {
        QStringList names;
        // Reads the check marks of the widget itself, not the flags of the sets, so a test can
        // tell whether the two agree.
        for (int i = 0; i < View().lstCompSet->count(); ++i)
            if (View().lstCompSet->item(i)->checkState() == Qt::Checked)
                names << View().lstCompSet->item(i)->text();
        return names;
    }
    void ToggleRow(const QString& AText)
    {
        // Exactly one match is demanded before first() is used, which would be invalid on an empty
        // list.
        const QList<QListWidgetItem*> found = View().lstCompSet->findItems(AText, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << AText.toStdString();
        // A press on the mark toggles it as the user's click does.
        const QRect rect = View().lstCompSet->visualItemRect(found.first());
        // Ten pixels in from the left edge of the row lies on the check mark. The rectangle is in
        // viewport coordinates, so the click goes to the viewport and not to the list.
        QTest::mouseClick(View().lstCompSet->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 10, rect.center().y()));
    }
    QStringList Selected() const
    {
        QList<TCaSysComponentSet*> sets;
        FForm->GetSelectedCompSetList(sets);
        QStringList names;
        for (const TCaSysComponentSet* set : sets)
            names << set->GetName();
        return names;
    }

    TCaComponentStore* FOldSys = nullptr;
    std::unique_ptr<TCaComponentStore> FStore;
    std::unique_ptr<TfrmImportSysComp> FForm;
    QStringList Told;
};

} // namespace

TEST_F(ImportSysCompTest, TheTreeHoldsOnlyUsedClassificationAndTheFirstNodesSetsStartChecked)
{
    EXPECT_EQ(FForm->windowTitle(), U("选择构件类"));
    EXPECT_EQ(TreeTexts(View().tvStoreView),
              U({"电气", "  管", "    钢管", "    塑料管", "给排水", "  管", "    钢管", "  Pipe", "    pipe"}))
        << "unused specialities, categories and subclasses are gone; a set without components makes no node";
    // The root is not a row of the tree: its first child is already the top row 电气.
    const TCaImportTreeViewItem* spec = View().RootItem()->Child(0);
    EXPECT_EQ(spec->FNodeType, 2);
    EXPECT_EQ(spec->GetCode(), U("专业"));
    EXPECT_EQ(spec->Child(0)->GetCode(), U("构件大类"));
    EXPECT_EQ(spec->Child(0)->Child(0)->GetCode(), U("构件小类"));
    EXPECT_FALSE(spec->FDelFlag);
    EXPECT_EQ(View().tvStoreView->currentItem()->text(0), U("电气"));
    // A speciality node matches on the speciality alone, so 空类 is listed although its category 线
    // has no node.
    EXPECT_EQ(Rows(View().lstCompSet), U({"JDG管", "PVC管", "空类", "线槽"}))
        << "a set without components is listed under a node it shares";
    EXPECT_EQ(Checked(), Rows(View().lstCompSet));
    EXPECT_TRUE(View().chkSelect->isChecked());
    EXPECT_EQ(View().lstCompSet->visualItemRect(View().lstCompSet->item(0)).height(), TfrmImportCompSetView::ItemHeight);
    // This covers 水管 and Pipe too, which the current node does not list. Five sets stay flagged
    // after the toggle below, yet only the three listed ones are returned.
    for (int i = 0; i < FStore->Count(); ++i)
        EXPECT_TRUE(FStore->GetSet(i)->GetSelected()) << "every set of the store is marked";

    ToggleRow(U("PVC管"));
    EXPECT_FALSE(FStore->GetSet(1)->GetSelected());
    EXPECT_FALSE(View().chkSelect->isChecked());
    QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    EXPECT_TRUE(Told.isEmpty());
    EXPECT_EQ(FForm->result(), QDialog::Accepted);
    EXPECT_EQ(Selected(), U({"JDG管", "空类", "线槽"}));
}

TEST_F(ImportSysCompTest, UncheckingAllKeepsTheDialogOpenWithItsMessage)
{
    // The box starts checked, so one click clears it and with it the marks of the listed sets.
    View().chkSelect->click();
    EXPECT_TRUE(Checked().isEmpty());
    EXPECT_FALSE(FStore->GetSet(0)->GetSelected());
    QTest::mouseClick(FForm->btnOK, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{U("请选择要添加的构件类！")});
    EXPECT_TRUE(FForm->isVisible());
    EXPECT_TRUE(Selected().isEmpty());
    // A single mark brings the box back once every listed set is marked.
    for (const QString& row : Rows(View().lstCompSet))
        ToggleRow(row);
    EXPECT_TRUE(View().chkSelect->isChecked());
}

TEST_F(ImportSysCompTest, ATreeClickListsTheNodesSetsOnlyAndReturnsOnlyThem)
{
    ClickNode(View().tvStoreView, Node(View().tvStoreView, U({"电气", "管", "塑料管"})));
    EXPECT_EQ(Rows(View().lstCompSet), QStringList{U("PVC管")});
    ClickNode(View().tvStoreView, Node(View().tvStoreView, U({"给排水", "管", "钢管"})));
    EXPECT_EQ(Rows(View().lstCompSet), QStringList{U("水管")}) << "the speciality is part of the match";
    // JDG管 and the others were never unmarked, so the flag alone does not decide the result; the
    // node shown limits it.
    EXPECT_EQ(Selected(), QStringList{U("水管")}) << "sets of other nodes are not returned";
}

TEST_F(ImportSysCompTest, TheSearchIgnoresCaseAndAMissEmptiesTreeAndList)
{
    Type(View().actSearchWords, QStringLiteral("pvc"));
    EXPECT_EQ(TreeTexts(View().tvStoreView), U({"电气", "  管", "    塑料管"}));
    EXPECT_EQ(View().tvStoreView->currentItem()->text(0), U("塑料管")) << "the first leaf of the found subclass";
    EXPECT_EQ(Rows(View().lstCompSet), QStringList{U("PVC管")});
    // Emptied between searches, so that the next one is made with its own words only.
    Erase(View().actSearchWords);
    Type(View().actSearchWords, QStringLiteral("PIPE"));
    EXPECT_EQ(TreeTexts(View().tvStoreView), U({"给排水", "  Pipe", "    pipe"}));
    EXPECT_EQ(Rows(View().lstCompSet), QStringList{U("Pipe")});
    Erase(View().actSearchWords);
    Type(View().actSearchWords, QStringLiteral("zzz"));
    EXPECT_EQ(View().tvStoreView->topLevelItemCount(), 0);
    EXPECT_EQ(View().lstCompSet->count(), 0);
}

TEST_F(ImportSysCompTest, TheNodesMatchIsCaseSensitive)
{
    // A node built by hand, outside the tree, asks the store directly and leaves the dialog's
    // selection out of it.
    TCaImportTreeViewItem node;
    // Type 4 compares all three levels. Speciality and category fit here, so the capitals in PIPE
    // are the only reason for the empty result.
    node.FNodeType = 4;
    node.FSpec = U("给排水");
    node.FCategory = U("Pipe");
    node.FSubClass = U("PIPE");
    QList<TCaSysComponentSet*> sets;
    node.FetchCompSetList(sets, FStore.get());
    EXPECT_TRUE(sets.isEmpty());
    node.FSubClass = U("pipe");
    node.FetchCompSetList(sets, FStore.get());
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(sets[0]->GetName(), U("Pipe"));
    // Type 1 ignores the three names and takes the whole store. The list still holds one set from
    // the call before and ends with six, not seven, so it is refilled and not appended to.
    node.FNodeType = 1;
    node.FetchCompSetList(sets, FStore.get());
    EXPECT_EQ(sets.size(), FStore->Count());
    // A type that stands for no level yields nothing, and the six sets of the previous call are
    // gone from the list.
    node.FNodeType = 5;
    node.FetchCompSetList(sets, FStore.get());
    EXPECT_TRUE(sets.isEmpty());
    EXPECT_EQ(View().RootItem()->GetItemByName(U("电气")), View().RootItem()->Child(0));
    // The whole name has to match; a leading part such as 电 finds no node.
    EXPECT_EQ(View().RootItem()->GetItemByName(U("电")), nullptr);
}

TEST_F(ImportSysCompTest, Screenshot)
{
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    // The picture is only written for viewing, not compared with another.
    EXPECT_TRUE(FForm->grab().save(dir + QStringLiteral("/import-sys-comp.png")));
}
