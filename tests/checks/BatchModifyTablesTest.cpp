// The classification tree and the tables of pending changes of the batch layout-parameter
// editor, on real components of real sets.
#include "../vertical_pipes/VerticalPipesTestSupport.h"
#include "BusiModel/foundation/unObjectList.h"
#include "Forms/checks/unCaBatchModifyTable.h"

namespace {

// Fixture for the tree and table tests. Comp files each component it places into List, so the
// order of the Comp calls is the order the tree sees, and the tests address components later by
// their index in List.
class BatchModifyTablesTest : public VerticalPipesTest {
protected:
    // A set already known under the same name and speciality is used again, so a second call for
    // 灯A gives another component of the same set. ACategory and ASubClass therefore count only in
    // the call that first creates the set.
    TCaComponent* Comp(const QString& AName, const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                       TCaCompDirection ADirect = cdHorizontal)
    {
        TCaComponentSet* set = Sets()->FindItemByNameAndSpec(AName, ASpec);
        if (!set)
            set = NewSet(AName, ASpec, ACategory, ASubClass, {{cdHorizontal, {{QStringLiteral("安装高度"), QStringLiteral("1")}}}});
        TCaComponent* comp = Place(set);
        // The sets made here have only a horizontal template, so the wanted direction is put on
        // the placed component itself, not taken from its set.
        comp->SetCompDirect(ADirect);
        List.Add(comp);
        return comp;
    }
    // The tree as indented lines "name:type".
    static void Lines(const TCaComponentTreeViewItem* ANode, int ADepth, QStringList& AOut)
    {
        // Two spaces per level, then the name and the numeric node type: a category at depth 2
        // reads "    照明:3". A node with an empty name still shows its colon and type.
        AOut << QString(ADepth * 2, QLatin1Char(' ')) + ANode->GetName() + QLatin1Char(':') + QString::number(ANode->GetNodeType());
        for (int i = 0; i < ANode->Count(); ++i)
            Lines(ANode->GetChild(i), ADepth + 1, AOut);
    }
    static QStringList Names(const TObjectList& AList)
    {
        QStringList names;
        // The cast is used without a test, so the list may hold nothing but TCaComponent objects.
        for (int i = 0; i < AList.Count(); ++i)
            names << dynamic_cast<TCaComponent*>(AList.Items(i))->GetName();
        return names;
    }

    // Built with false, like the result lists in the tests: the same components sit in several
    // lists at once, so no list may delete what it holds.
    TObjectList List{false};
};

TEST_F(BatchModifyTablesTest, TheTreeFilesComponentsInOrderOfFirstAppearance)
{
    TCaComponent* lamp = Comp(QStringLiteral("灯A"), QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("灯具"));
    Comp(QStringLiteral("管B"), QStringLiteral("给排水"), QStringLiteral("管道"), QStringLiteral("给水管"));
    Comp(QStringLiteral("灯C"), QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("灯具"));
    // Becomes item 3 of List, with 灯C at item 2. It belongs to a set that is already in the tree,
    // so it adds a member but no new line.
    Comp(QStringLiteral("灯A"), QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("灯具"));
    TCaComponent* bare = Comp(QStringLiteral("无类"), QStringLiteral("电气"), QString(), QString(), cdNone);
    TCaComponentTreeView tree;
    // Before the first InitComponentList there is no root at all, while a list that is empty still
    // gives one, as the end of this test shows.
    EXPECT_EQ(tree.GetRootNode(), nullptr);
    tree.InitComponentList(nullptr);
    EXPECT_EQ(tree.Count(), 0);
    tree.InitComponentList(&List);
    QStringList lines;
    Lines(tree.GetRootNode(), 0, lines);
    // 无类 was added after 管B but comes before it, because its speciality 电气 had already been opened
    // by 灯A. Its empty category and subclass get nodes of their own with empty names, so a set is
    // at type 5 on this branch too.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("全部:1"), QStringLiteral("  电气:2"), QStringLiteral("    照明:3"),
                                  QStringLiteral("      灯具:4"), QStringLiteral("        灯A:5"), QStringLiteral("        灯C:5"),
                                  QStringLiteral("    :3"), QStringLiteral("      :4"), QStringLiteral("        无类:5"),
                                  QStringLiteral("  给排水:2"), QStringLiteral("    管道:3"), QStringLiteral("      给水管:4"),
                                  QStringLiteral("        管B:5")}));
    // One reference component for all nodes.
    EXPECT_EQ(tree.GetRootNode()->GetCompObj(), lamp);
    // This node is 管道, which holds only 管B, yet its reference component is the lamp, the first
    // component of the whole list.
    EXPECT_EQ(tree.GetRootNode()->GetChild(1)->GetChild(0)->GetCompObj(), lamp);
    // A space inside the name is enough to miss, so callers must pass the name exactly as stored.
    EXPECT_EQ(tree.GetRootNode()->FindChildByName(QStringLiteral("电 气")), nullptr);

    // Membership by level; a cdNone component is a member but fetched nowhere.
    TCaComponentTreeViewItem* electric = tree.GetRootNode()->FindChildByName(QStringLiteral("电气"));
    // Goes down through 照明 and 灯具 to the set node 灯A, the level at which two components share one
    // node.
    TCaComponentTreeViewItem* lampClass = electric->GetChild(0)->GetChild(0)->GetChild(0);
    EXPECT_TRUE(electric->MatchComponent(bare));
    EXPECT_FALSE(electric->MatchComponent(nullptr));
    TObjectList hor(false), ver(false);
    electric->FetchComponentList(&hor, &ver);
    // The fetch returns components, not tree lines, so 灯A appears twice, in List order.
    EXPECT_EQ(Names(hor), (QStringList{QStringLiteral("灯A"), QStringLiteral("灯C"), QStringLiteral("灯A")}));
    EXPECT_EQ(ver.Count(), 0);
    // hor still holds three entries here and is not cleared by the test. The two names expected
    // next show that a fetch replaces the contents of its target lists.
    lampClass->FetchComponentList(&hor, &ver);
    EXPECT_EQ(Names(hor), (QStringList{QStringLiteral("灯A"), QStringLiteral("灯A")}));
    EXPECT_TRUE(lampClass->MatchComponent(lamp));
    dynamic_cast<TCaComponent*>(List.Items(3))->SetCompDirect(cdVertical);
    // A slanted component is still expected in the horizontal list below; only the cdVertical one
    // moves to ver.
    dynamic_cast<TCaComponent*>(List.Items(2))->SetCompDirect(cdSlant);
    electric->FetchComponentList(&hor, &ver);
    EXPECT_EQ(Names(hor), (QStringList{QStringLiteral("灯A"), QStringLiteral("灯C")}));
    EXPECT_EQ(Names(ver), QStringList{QStringLiteral("灯A")});
    electric->FetchComponentList(nullptr, &ver);
    EXPECT_EQ(ver.Count(), 1) << "nothing without both lists";

    // No selection: only "全部".
    TObjectList empty(false);
    TCaComponentTreeView none;
    none.InitComponentList(&empty);
    ASSERT_NE(none.GetRootNode(), nullptr);
    EXPECT_EQ(none.GetRootNode()->Count(), 0);
    EXPECT_EQ(none.GetRootNode()->GetCompObj(), nullptr);
}

TEST_F(BatchModifyTablesTest, AMoreSpecificLevelWinsWhateverTheOrderOfTyping)
{
    // Both lamps share every level above their sets, yet changes are applied to a alone. That lets
    // the check on b show that a pending change binds only its own component.
    TCaComponent* a = Comp(QStringLiteral("灯A"), QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("灯具"));
    TCaComponent* b = Comp(QStringLiteral("灯B"), QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("灯具"));
    TCaBatchModifyTable table;
    // One typed change: the level it is made at, the expression, whether the table should take it,
    // and the expression the single entry should hold afterwards.
    struct TStep {
        TCaComponentNodeType Level;
        const char* Value;
        bool Applied;
        const char* Stored;
    };
    // Category, then speciality (refused), then the category again, then a component set.
    const TStep steps[] = {{ntCategory, "2.5", true, "2.5"},
                           {ntSpec, "3", false, "2.5"},
                           {ntCategory, "2.8", true, "2.8"},
                           {ntCompSet, "3.1", true, "3.1"},
                           {ntSubClass, "1", false, "3.1"}};
    for (const TStep& s : steps) {
        // The old expression passed in differs at each step ("old2.5", "old3" and so on), so the
        // check below can tell that the entry keeps the one from its creation.
        EXPECT_EQ(table.ApplyMofify(QStringLiteral("安装高度"), QStringLiteral("old") + QString::fromUtf8(s.Value),
                                    QString::fromUtf8(s.Value), s.Level, a),
                  s.Applied)
            << s.Value;
        // Must stop the test on failure, since the next lines dereference item 0.
        ASSERT_EQ(table.Count(), 1);
        EXPECT_EQ(table.GetItem(0)->FNewExpr, QString::fromUtf8(s.Stored));
        EXPECT_EQ(table.GetItem(0)->FOldExpr, QStringLiteral("old2.5")) << "the first old expression stays";
    }
    EXPECT_EQ(table.GetItem(0)->FModifyLevel, ntCompSet);
    // The entry now stands at component-set level, so a subclass change is barred and one at the
    // same level is allowed.
    EXPECT_FALSE(table.CheckModifyPopedom(a, QStringLiteral("安装高度"), ntSubClass));
    EXPECT_TRUE(table.CheckModifyPopedom(a, QStringLiteral("安装高度"), ntCompSet));
    // Without an entry for the component no level is too broad, not even ntNone.
    EXPECT_TRUE(table.CheckModifyPopedom(b, QStringLiteral("安装高度"), ntNone));
    EXPECT_EQ(table.GetItem(-1), nullptr);
    EXPECT_EQ(table.GetItem(1), nullptr);
    // The level already stored comes first and the wanted one second: the same level may
    // overwrite, the broader ntAll may not.
    EXPECT_TRUE(TCaBatchModifyTable::CanModify(ntSpec, ntSpec));
    EXPECT_FALSE(TCaBatchModifyTable::CanModify(ntSpec, ntAll));

    // The changes of one code go to the front in reverse order, the others keep theirs.
    TCaBatchModifyTable moves;
    const char* codes[] = {"x", "h", "y", "h", "z", "h"};
    // AddItem keeps repeated codes as separate entries, unlike ApplyMofify above, which updated
    // its one entry. The running index becomes the new expression, so each entry can be recognised
    // after the move.
    for (int i = 0; i < 6; ++i)
        moves.AddItem(QString::fromLatin1(codes[i]), QString(), QString::number(i), ntAll, b);
    // The h entries stand at 1, 3 and 5. Putting each in front in turn gives h1, then h3 before
    // it, then h5 before both.
    moves.MoveItemToFirst(QStringLiteral("h"));
    QStringList order;
    for (int i = 0; i < moves.Count(); ++i)
        order << moves.GetItem(i)->FParamCode + moves.GetItem(i)->FNewExpr;
    EXPECT_EQ(order, (QStringList{QStringLiteral("h5"), QStringLiteral("h3"), QStringLiteral("h1"), QStringLiteral("x0"),
                                  QStringLiteral("y2"), QStringLiteral("z4")}));
}

TEST_F(BatchModifyTablesTest, NodesOfOneNameAndTypeShareTheirEntries)
{
    TCaTreeNodeModifyTable nodes;
    EXPECT_TRUE(nodes.ApplyMofify(QStringLiteral("照明"), QStringLiteral("安装高度"), QStringLiteral("2"), cdHorizontal, ntCategory));
    EXPECT_TRUE(nodes.ApplyMofify(QStringLiteral("照明"), QStringLiteral("安装高度"), QStringLiteral("3"), cdHorizontal, ntCategory));
    EXPECT_TRUE(nodes.ApplyMofify(QStringLiteral("照明"), QStringLiteral("安装高度"), QStringLiteral("4"), cdVertical, ntCategory));
    EXPECT_TRUE(nodes.ApplyMofify(QStringLiteral("照明"), QStringLiteral("安装高度"), QStringLiteral("5"), cdHorizontal, ntSubClass));
    // Four calls make three entries: the second call matches the first in name, code, direction
    // and type and only overwrites 2 with 3, while another direction or type opens a new entry.
    EXPECT_EQ(nodes.Count(), 3);
    // A category of that name under another speciality finds the same entry.
    TCaTreeNodeModifyItem* shared = nodes.FindItem(QStringLiteral("照明"), QStringLiteral("安装高度"), cdHorizontal, ntCategory);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->FExpr, QStringLiteral("3"));
    // The short search looks at name and type only. The vertical entry fits as well, but the
    // horizontal one was entered first and is the one returned.
    EXPECT_EQ(nodes.FindItem(QStringLiteral("照明"), ntCategory), shared);
    EXPECT_EQ(nodes.FindItem(QStringLiteral("照明"), ntSpec), nullptr);
    EXPECT_EQ(nodes.FindItem(QStringLiteral("照明"), QStringLiteral("根数"), cdHorizontal, ntCategory), nullptr);

    TCaSameParamViewItemList rows;
    auto row = std::make_unique<TCaSameParamViewItem>();
    row->SetCode(QStringLiteral("安装高度"));
    row->SetExpr(QStringLiteral("?"));
    rows.AddRow(std::move(row));
    // Lookup by code tells a miss in two ways: the expression of an unknown code is an empty
    // string, the item itself is null. A trailing space already makes a code unknown.
    EXPECT_EQ(rows.GetItemExprByCode(QStringLiteral("安装高度")), QStringLiteral("?"));
    EXPECT_EQ(rows.GetItemExprByCode(QStringLiteral("根数")), QString());
    EXPECT_EQ(rows.GetItemByCode(QStringLiteral("安装高度 ")), nullptr);
}

} // namespace
