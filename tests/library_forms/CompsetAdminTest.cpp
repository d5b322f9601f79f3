// "工程构件类管理" worked as a user works it: the check tree by speciality, the filter of classes
// without drawn components, deleting the ticked ones and moving a class among its subclass.
#include "CompSetPanelSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/library_forms/unFrmCompsetAdmin.h"
#include "TestSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace compsettest;

namespace {

// A step the history keeps.
class TKeptStep : public TCaBaseUndoCommand {
public:
    bool CanUndo() const override { return true; }
};

// Fixture in which the library panel and the admin window work on the same project. The panel is
// attached to the project, so a test can check that a change made in the window reaches the panel
// as well.
class CompsetAdminTest : public CompSetPanelTest {
protected:
    void SetUp() override
    {
        CompSetPanelTest::SetUp();
        // Answers Yes to every question and notes its text. The hook captures this fixture, so
        // TearDown has to take it out again.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Told << AText;
            return mrYes;
        });
        // The subclass is made known to the project before a class of it is added below.
        FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("给排水"), QStringLiteral("管道"), QStringLiteral("给水管"));
        Lamp1 = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
        Lamp2 = AddClassSet(QStringLiteral("壁灯"), tdtPoint);
        Wire = AddClassSet(QStringLiteral("BV-2.5"), tdtLines, QStringLiteral("导线"));
        Pipe = AddClassSet(QStringLiteral("PPR20"), tdtLines, QStringLiteral("给水管"), QStringLiteral("管道"));
        // The pipe is put into a speciality other than that of the lamps and the wire, which gives
        // the filter something to separate.
        Pipe->SetCompSpec(QStringLiteral("给排水"));
        // The lamp "吸顶灯" is the one class with a drawn component, the other three have none.
        Place(Lamp1);
        Open();
        FPrj->Attach(&Panel());
        // The panel's update sorts the project's sets by name. It runs before InitData, so the
        // window starts from the sorted order.
        Panel().UpdateFrm();
        Admin = std::make_unique<TfrmCompsetAdmin>();
        Admin->InitData(FPrj.get());
        Admin->show();
        // The tests click at positions inside the tree, so the window has to be on screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Admin.get()));
    }
    void TearDown() override
    {
        // The window goes before the project it works on, and the panel is detached before the
        // base class clears up.
        Admin.reset();
        FPrj->Detach(&Panel());
        SetMessageDlgOwnedHook({});
        CompSetPanelTest::TearDown();
    }
    // The tree as indented texts with "+" for a ticked node.
    QStringList Tree() const
    {
        QStringList rows;
        // itemBelow walks the rows as they are displayed, so the children of a collapsed node
        // would be missing here. Two blanks stand for one level: a class at level 3 has six before
        // its mark.
        for (QTreeWidgetItem* item = Admin->ctPrjCompSet->topLevelItem(0); item; item = Admin->ctPrjCompSet->itemBelow(item))
            rows << QString(TfrmCompsetAdmin::Level(item) * 2, u' ') + (item->checkState(0) == Qt::Checked ? u'+' : u'-')
                        + item->text(0);
        return rows;
    }
    QTreeWidgetItem* Node(const QString& AText) const
    {
        const QList<QTreeWidgetItem*> found = Admin->ctPrjCompSet->findItems(AText, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void Select(const QString& AText)
    {
        QTreeWidgetItem* node = Node(AText);
        ASSERT_NE(node, nullptr) << AText.toStdString();
        // The click lands near the right end of the row, which selects it without touching the
        // check box at its left.
        const QRect r = Admin->ctPrjCompSet->visualItemRect(node);
        QTest::mouseClick(Admin->ctPrjCompSet->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    }
    QStringList SetNames() const
    {
        QStringList names;
        for (int i = 0; i < Sets()->Count(); ++i)
            names << Sets()->GetSet(i)->GetName();
        return names;
    }
    std::unique_ptr<TfrmCompsetAdmin> Admin;
    TCaComponentSet *Lamp1 = nullptr, *Lamp2 = nullptr, *Wire = nullptr, *Pipe = nullptr;
    QStringList Told;
};

} // namespace

TEST_F(CompsetAdminTest, TheTreeListsEverySpecialityTickedAndTheFilterShowsOne)
{
    EXPECT_EQ(Admin->windowTitle(), QStringLiteral("工程构件类管理"));
    ASSERT_GE(Admin->cbbSpec->count(), 3);
    EXPECT_EQ(Admin->cbbSpec->itemText(0), QStringLiteral("所有专业"));
    EXPECT_EQ(Admin->GetCurSpecStr(), QStringLiteral("所有专业"));
    // Sorted by the panel's update: BV-2.5, PPR20, 吸顶灯, 壁灯 in name order.
    const QStringList all = Tree();
    EXPECT_TRUE(all.contains(QStringLiteral("+电气"))) << all.join(u'|').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("      +吸顶灯")));
    EXPECT_TRUE(all.contains(QStringLiteral("+给排水")));
    // Seven rows belong to "电气": itself, "照明", "导线", "BV-2.5", "灯具" and the two lamps. Four belong
    // to "给排水", down to "PPR20".
    EXPECT_EQ(all.size(), 11) << all.join(u'|').toStdString();
    testsupport::SaveWidgetScreenshot(*Admin, QStringLiteral("compset_admin.png"));

    // Choosing one speciality leaves its branch of four rows, with the speciality itself at the
    // top.
    Admin->cbbSpec->setCurrentText(QStringLiteral("给排水"));
    EXPECT_EQ(Tree(), (QStringList{QStringLiteral("+给排水"), QStringLiteral("  +管道"), QStringLiteral("    +给水管"),
                                   QStringLiteral("      +PPR20")}));
    QTest::mouseClick(Admin->btnSelNone, Qt::LeftButton);
    EXPECT_EQ(Tree().first(), QStringLiteral("-给排水"));
    EXPECT_FALSE(Admin->actDel->isEnabled()) << "only with the filter of undrawn classes";
    QTest::mouseClick(Admin->btnSelAll, Qt::LeftButton);
    EXPECT_EQ(Tree().last(), QStringLiteral("      +PPR20"));
}

TEST_F(CompsetAdminTest, OnlyUndrawnClassesAreListedTickedAndDeletedAfterOneQuestion)
{
    // The history is one object for the whole process, so steps left by other tests are cleared
    // before one is added.
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    history.Clear();
    history.AddCommand(std::make_unique<TKeptStep>());
    ASSERT_EQ(history.Count(), 1);
    // This check box turns on the filter of undrawn classes, and with it the deleting.
    QTest::mouseClick(Admin->chkAddNotes, Qt::LeftButton);
    ASSERT_TRUE(Admin->chkAddNotes->isChecked());
    EXPECT_EQ(Node(QStringLiteral("吸顶灯")), nullptr) << "it has a drawn component";
    ASSERT_NE(Node(QStringLiteral("壁灯")), nullptr);
    for (const QString& row : Tree())
        EXPECT_TRUE(row.trimmed().startsWith(u'+')) << row.toStdString();
    EXPECT_TRUE(Admin->actDel->isEnabled());
    EXPECT_TRUE(Admin->tbDelete->isEnabled());
    // "壁灯" can be moved up in the unfiltered tree, so it is the filter that turns both moves off.
    Select(QStringLiteral("壁灯"));
    EXPECT_FALSE(Admin->actMoveUp->isEnabled());
    EXPECT_FALSE(Admin->actMoveDown->isEnabled());

    // Only the ticked ones go.
    Node(QStringLiteral("BV-2.5"))->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(Admin->tbDelete, Qt::LeftButton);
    EXPECT_EQ(Told, QStringList{QStringLiteral("确定删除所选的工程构件类？")});
    EXPECT_EQ(SetNames(), (QStringList{QStringLiteral("BV-2.5"), QStringLiteral("吸顶灯")}));
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_EQ(history.Count(), 0) << "no older step brings back a component of a gone class";
    // The tree was built anew after the deletion: "BV-2.5" has its tick back, and the branches
    // left empty are gone. "吸顶灯" stays hidden because the filter is still on.
    EXPECT_EQ(Tree(), (QStringList{QStringLiteral("+电气"), QStringLiteral("  +照明"), QStringLiteral("    +导线"),
                                   QStringLiteral("      +BV-2.5")}));
    EXPECT_EQ(ListTexts(), (QStringList{QStringLiteral("照明"), QStringLiteral("导线"), QStringLiteral("BV-2.5"),
                                        QStringLiteral("灯具"), QStringLiteral("吸顶灯")}))
        << "the panel was told";
}

TEST_F(CompsetAdminTest, AClassMovesAmongItsSubclassAndThePanelKeepsTheManualOrder)
{
    // Sorting has to be on at the start, or the check that the move turns it off would prove
    // nothing.
    ASSERT_TRUE(FPrj->Switches.IsSorting);
    const QStringList sorted = SetNames();
    ASSERT_EQ(sorted, (QStringList{QStringLiteral("BV-2.5"), QStringLiteral("PPR20"), QStringLiteral("吸顶灯"),
                                   QStringLiteral("壁灯")}));
    // The limits of a move are those of the subclass. "吸顶灯" is third in the project's list but
    // first among the "灯具", so it cannot go up.
    Select(QStringLiteral("吸顶灯"));
    EXPECT_FALSE(Admin->actMoveUp->isEnabled()) << "the first of its subclass";
    EXPECT_TRUE(Admin->actMoveDown->isEnabled());
    Select(QStringLiteral("壁灯"));
    EXPECT_TRUE(Admin->actMoveUp->isEnabled());
    EXPECT_FALSE(Admin->actMoveDown->isEnabled()) << "the last of its subclass";
    Select(QStringLiteral("灯具"));
    EXPECT_FALSE(Admin->actMoveUp->isEnabled()) << "not a class";

    Select(QStringLiteral("壁灯"));
    QTest::mouseClick(Admin->btnMoveUp, Qt::LeftButton);
    // The move turns sorting off. Otherwise the panel's update further down would sort by name and
    // put "吸顶灯" in front again.
    EXPECT_FALSE(FPrj->Switches.IsSorting);
    EXPECT_EQ(SetNames(), (QStringList{QStringLiteral("BV-2.5"), QStringLiteral("PPR20"), QStringLiteral("壁灯"),
                                       QStringLiteral("吸顶灯")}));
    // The selection follows the moved class to its new place, where it is the first of its
    // subclass and cannot go up any further.
    ASSERT_NE(Admin->ctPrjCompSet->currentItem(), nullptr);
    EXPECT_EQ(Admin->ctPrjCompSet->currentItem()->text(0), QStringLiteral("壁灯"));
    EXPECT_FALSE(Admin->actMoveUp->isEnabled());
    Panel().UpdateFrm();
    EXPECT_EQ(ListTexts(), (QStringList{QStringLiteral("照明"), QStringLiteral("导线"), QStringLiteral("BV-2.5"),
                                        QStringLiteral("灯具"), QStringLiteral("壁灯"), QStringLiteral("吸顶灯")}))
        << "the sets in the list's order, no longer sorted by name";
    QTest::mouseClick(Admin->btnExit, Qt::LeftButton);
    EXPECT_FALSE(Admin->isVisible());
}
