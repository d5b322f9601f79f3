// Switching the component set while drawing: the sibling sets the menus list with their size
// captions, the wire-count section of automatically named wiring runs, and what choosing an
// item starts.
#include "LineLibrarySupport.h"
#include "ViewLoopedSupport.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/project/unCaBluePrint.h"
#include <QAction>
#include <QMenu>

using namespace viewtest;

namespace {

using TChildParams = std::vector<std::pair<const char*, const char*>>;

// Build refills the one menu in FMenu, so actions and submenus taken from an earlier Build must
// not be used after the next one.
class ViewReplaceSpecTest : public LoopedDrawingTest {
protected:
    // DrawRun leaves a run in progress, so it is stopped before the base class takes the drawing
    // down.
    void TearDown() override
    {
        Mediator().StopNewComponent();
        LoopedDrawingTest::TearDown();
    }
    TCaComponentSet* Line(const QString& AName, const QString& ACategory, const QString& ASubClass,
                          const std::vector<TParamValue>& AParams = {})
    {
        TCaComponentSet* set = AddSet(AName, tdtLines, {}, ASubClass);
        set->SetCompCategory(ACategory);
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        // The category goes on the template component as well as on the set, so that both agree
        // whichever of them is read.
        temp->SetCompCategory(ACategory);
        for (const TParamValue& p : AParams)
            temp->GetParamList()->AddParam(p.Code, p.Code, p.Expr, false, QStringLiteral("属性"), ptText, pitInput, etEditBox);
        // Calculated once all parameters are in, so that their results are there to be read.
        temp->Calc();
        return set;
    }
    static void AddChild(TCaComponentSet* ASet, const char* AName, const TChildParams& AParams)
    {
        TCaTemplateComponent* temp = ASet->GetTemplateComponent(0);
        auto comp = std::make_unique<TCaTemplateComponent>();
        comp->SetName(QString::fromUtf8(AName));
        for (const auto& [code, expr] : AParams)
            comp->GetParamList()->AddParam(QString::fromUtf8(code), QString::fromUtf8(code), QString::fromUtf8(expr), false,
                                           QStringLiteral("属性"), ptText, pitInput, etEditBox);
        comp->Calc();
        // The owner is set while comp still holds the object; after the move into the template's
        // list the pointer is null. The qualified call below picks the Add of IOwningList,
        // whatever Add the component class itself declares.
        comp->SetOwner(temp);
        (void)temp->IOwningList::Add(std::move(comp));
    }
    static QString AutoName(TCaComponentSet* ASet)
    {
        // The template's parameters are gathered into a temporary list, the generator works on
        // that list, and the finished name is read back from it. The set itself is not renamed.
        TCaTemplateParamList names;
        names.AddCompSysInputParam(ASet->GetTemplateComponent(0));
        (void)TComponentNameGenerator().GenComponentNameExpr(&names);
        return names.GetAutoName();
    }
    // A wire-and-conduit run of the wire count, named automatically unless a name is given.
    TCaComponentSet* WireRun(const char* ACount, const QString& AName = QString())
    {
        TCaComponentSet* set = Line(QStringLiteral("run"), QStringLiteral("配管、配线"), QStringLiteral("导线-导管"));
        // The order of the two calls matters: the tests read the wire as item 0 of the template
        // and the conduit as item 1.
        AddChild(set, "BV", {{"导线型号", "BV"}, {"导线规格", "2.5"}, {"根数", ACount}});
        AddChild(set, "SC", {{"导管材质", "SC"}, {"导管规格", "15"}});
        // Named after both children are in, because the automatic name is generated from the
        // template's content; "run" is just a placeholder until then.
        set->SetName(AName.isEmpty() ? AutoName(set) : AName);
        return set;
    }
    // The menu built for the set as the context menu builds it.
    QMenu& Build(TCaComponentSet* ASet)
    {
        Mediator().SetCurComponentSet(ASet);
        FMenu.clear();
        // QMenu::clear removes the actions but leaves submenus that are children of the menu, so
        // those of the previous build are deleted here. findChildren returns a list of its own,
        // which makes deleting inside the loop possible.
        for (QMenu* sub : FMenu.findChildren<QMenu*>())
            delete sub;
        View().BuildReplaceSpecMenu(&FMenu, ASet);
        return FMenu;
    }
    static QStringList Names(const QMenu& AMenu)
    {
        QStringList result;
        for (const QAction* item : AMenu.actions())
            result << item->objectName();
        return result;
    }
    static QMenu* Counts(const QMenu& AMenu)
    {
        // The count section is recognised by its object name, not its caption. Null means that the
        // menu has no such section.
        for (QAction* item : AMenu.actions())
            if (item->objectName() == QStringLiteral("OtherCompSet"))
                return item->menu();
        return nullptr;
    }
    // A run of the current set drawn by two clicks, the drawing going on.
    void DrawRun(QPoint AFrom, QPoint ATo)
    {
        // The current component set must be chosen before this call, since the new component is
        // made from it. A failed ASSERT leaves only this helper, and the test goes on.
        ASSERT_TRUE(View().CreateNewComponent(true));
        QTest::mouseClick(View().Image, Qt::LeftButton, Qt::NoModifier, AFrom);
        QTest::mouseClick(View().Image, Qt::LeftButton, Qt::NoModifier, ATo);
        ASSERT_EQ(Mediator().GetOpFunc(), opDraw);
    }
    static TGPointF FirstPointOf(TCaBaseShape* AShape)
    {
        // Needs a shape with at least one point. The coordinates are copied out, so the result
        // does not depend on the shape afterwards.
        TCaPoint* p = AShape->GetPointList()->GetPoint(0);
        return TGPointF{p->GetX(), p->GetY()};
    }

    TLineLibrary FLibrary;
    QMenu FMenu;
};

} // namespace

TEST_F(ViewReplaceSpecTest, SizeCaptionsFollowTheCategoryAndSubClass)
{
    // "名称" is the name given to each set below, so it stands for the fallback when a needed size
    // is missing. A rectangular duct needs width and height; a pipe gets by with its diameter,
    // "DN25", but not with its material alone.
    const struct {
        const char* Category;
        const char* SubClass;
        // Empty values leave no gap: the first duct has an empty 保温材质 and its caption ends at 镀锌.
        // Blanks inside a value are kept, as " 橡胶" gives " 橡胶-φ20".
        std::vector<TParamValue> Params;
        // For a cable tray 构件类型 decides which sizes are read: 槽式 takes 桥架宽度 and 桥架高度, 托盘式 takes
        // 托盘宽度 and 托盘高度. Without the type even a full pair of sizes falls back to the name.
        const char* Caption;
    } cases[] = {
        {"圆形风管", "", {{"风管直径", "400"}, {"风管材质", "镀锌"}, {"保温材质", ""}}, "φ400 镀锌"},
        {"圆形风管", "", {{"风管直径", "400"}, {"风管壁厚H", "0.5"}, {"保温材质", "岩棉"}}, "φ400 壁厚0.5mm 岩棉"},
        {"圆形风管", "", {{"风管材质", "镀锌"}}, "名称"},
        {"矩形风管", "", {{"风管宽度", "500"}, {"风管高度", "320"}}, "500*320"},
        {"矩形风管", "", {{"风管宽度", "500"}}, "名称"},
        {"水管", "软管", {{"软管材质", " 橡胶"}, {"软管规格", "20"}}, " 橡胶-φ20"},
        {"管网", "软管", {{"软管材质", "橡胶"}}, "名称"},
        {"管道", "给水", {{"管道材质", "PPR"}, {"公称管径D_0", "25"}, {"连接方式", "热熔"}}, "PPR DN25 热熔"},
        {"管道", "给水", {{"公称管径D_0", "25"}}, "DN25"},
        {"管道", "给水", {{"管道材质", "PPR"}}, "名称"},
        {"线槽", "线槽", {{"线槽材质", "PVC"}, {"线槽宽度", "100"}, {"线槽高度", "50"}}, "PVC 100*50"},
        {"电缆桥架", "电缆桥架", {{"构件类型", "槽式"}, {"桥架宽度", "200"}, {"桥架高度", "100"}}, "槽式 200*100"},
        {"电缆桥架", "电缆桥架", {{"构件类型", "托盘式"}, {"托盘宽度", "300"}, {"托盘高度", "150"}}, "托盘式 300*150"},
        {"电缆桥架", "电缆桥架", {{"构件类型", "槽式"}, {"桥架宽度", "200"}}, "名称"},
        {"电缆桥架", "电缆桥架", {{"构件类型", "槽式"}}, "名称"},
        {"电缆桥架", "电缆桥架", {{"桥架宽度", "200"}, {"桥架高度", "100"}}, "名称"},
        {"灯具", "", {{"风管直径", "400"}}, "名称"},
    };
    for (const auto& c : cases) {
        TCaComponentSet* set = Line(QStringLiteral("名称"), QString::fromUtf8(c.Category), QString::fromUtf8(c.SubClass), c.Params);
        EXPECT_EQ(View().GetCompSetSizeCaption(set), QString::fromUtf8(c.Caption)) << c.Category << " " << c.Caption;
    }
}

TEST_F(ViewReplaceSpecTest, SiblingSetsAreListedByNameWithTheCurrentOneTicked)
{
    TCaComponentSet* current = Line(QStringLiteral("b管"), QStringLiteral("管道"), QStringLiteral("给水"),
                                    {{"管道材质", "PPR"}, {"公称管径D_0", "25"}});
    TCaComponentSet* upper = Line(QStringLiteral("A管"), QStringLiteral("管道"), QStringLiteral("给水"));
    // This set and the next three each miss the list for one reason: another subclass, another
    // category, a crossing pipe, and a point set instead of a line set.
    Line(QStringLiteral("c管"), QStringLiteral("管道"), QStringLiteral("排水"));
    Line(QStringLiteral("d管"), QStringLiteral("水管"), QStringLiteral("给水"));
    Line(QStringLiteral("e管"), QStringLiteral("管道"), QStringLiteral("给水"))->SetIsCrossingPipe(true);
    TCaComponentSet* point = AddSet(QStringLiteral("f管"), tdtPoint, {}, QStringLiteral("给水"));
    point->SetCompCategory(QStringLiteral("管道"));
    TCaComponentSet* otherCase = Line(QStringLiteral("C管"), QStringLiteral("管道"), QStringLiteral("给水"));
    // A different spec does not keep a set out: this one is expected as the third entry.
    otherCase->SetCompSpec(QStringLiteral("电气"));
    QMenu& menu = Build(current);
    ASSERT_EQ(menu.actions().size(), 3) << Names(menu).join(',').toStdString();
    // The expected order A, b, C ignores case; by character code C would come before b. It also
    // follows the set name and not the caption, since "PPR DN25" stands between A管 and C管.
    EXPECT_EQ(menu.actions()[0]->statusTip(), upper->GetIDPath());
    EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("PPR DN25"));
    EXPECT_EQ(menu.actions()[1]->statusTip(), current->GetIDPath());
    EXPECT_EQ(menu.actions()[1]->objectName(), current->GetCode());
    EXPECT_EQ(menu.actions()[2]->statusTip(), otherCase->GetIDPath());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(menu.actions()[i]->isChecked(), i == 1) << i;
    // No count section for a pipe.
    EXPECT_EQ(Counts(menu), nullptr);
    // The context menu's item names the subclass.
    View().UpdateReplaceSpecMenu(current);
    QAction* item = View().MenuItem(QStringLiteral("ReplaceSpec"));
    EXPECT_EQ(item->text(), QStringLiteral("更换给水规格"));
    EXPECT_EQ(item->menu()->actions().size(), 3);
    EXPECT_TRUE(View().CanReplaceSize(current));
    // This set has the same category and subclass as current, so it is its drawing type that rules
    // it out.
    EXPECT_FALSE(View().CanReplaceSize(point));
    EXPECT_FALSE(View().CanReplaceSize(nullptr));
}

TEST_F(ViewReplaceSpecTest, TheCountSectionOffersEveryCountButTheCurrentOne)
{
    // Counts run from 1 to 8 without the run's own: for "3" the list skips from 2 to 4. The order
    // is compared too.
    for (const auto& [count, offered] : std::vector<std::pair<const char*, QList<int>>>{
             {"8", {1, 2, 3, 4, 5, 6, 7}}, {"3", {1, 2, 4, 5, 6, 7, 8}}, {"1", {2, 3, 4, 5, 6, 7, 8}}}) {
        TCaComponentSet* set = WireRun(count);
        ASSERT_FALSE(set->GetName().isEmpty());
        QMenu& menu = Build(set);
        const QStringList names = Names(menu);
        // Only the last four names are compared, because the sets made in earlier rounds stay in
        // the project and can be listed as siblings ahead of them.
        EXPECT_EQ(names.mid(names.size() - 4), (QStringList{"Splitter1", "OtherCompSet", "Splitter2", "NewCompSet"}))
            << count;
        QMenu* counts = Counts(menu);
        ASSERT_NE(counts, nullptr);
        EXPECT_EQ(menu.actions().constLast()->statusTip(), QStringLiteral("BV"));
        QList<int> shown;
        for (QAction* item : counts->actions()) {
            // An item's name is an underscore, the count, an underscore and the conduit size.
            // Skipping the empty piece before the first underscore leaves exactly two.
            const QStringList pieces = item->objectName().split('_', Qt::SkipEmptyParts);
            ASSERT_EQ(pieces.size(), 2) << item->objectName().toStdString();
            shown << pieces[0].toInt();
            EXPECT_EQ(item->statusTip(), QStringLiteral("BV"));
            // The caption is the automatic name of the run with that count and conduit size.
            TCaComponentSet* like = WireRun(pieces[0].toUtf8().constData());
            TCaTemplateComponent* temp = like->GetTemplateComponent(0);
            // WireRun gives the conduit size 15, so item 1 gets the size from the menu item
            // instead and is recalculated before AutoName reads it.
            dynamic_cast<TCaBaseComponent*>(temp->GetItem(1))->GetParamList()->SetParamExpr(QStringLiteral("导管规格"), pieces[1]);
            dynamic_cast<TCaBaseComponent*>(temp->GetItem(1))->GetParamList()->Calc();
            EXPECT_EQ(item->text(), AutoName(like)) << item->objectName().toStdString();
        }
        EXPECT_EQ(shown, offered) << count;
        EXPECT_EQ(counts->title(), QStringLiteral("切换导线根数"));
    }
}

TEST_F(ViewReplaceSpecTest, ARenamedRunGetsNoCountSection)
{
    // Built like the run of 3 in the test above, with only the name differing, so the name alone
    // takes away the section, its splitters and the NewCompSet item.
    TCaComponentSet* set = WireRun("3", QStringLiteral("我的照明线"));
    QMenu& menu = Build(set);
    EXPECT_EQ(Names(menu), QStringList{set->GetCode()});
}

TEST_F(ViewReplaceSpecTest, ChoosingTheTickedSetStartsANewRunAtTheLastPoint)
{
    TCaComponentSet* set = Line(QStringLiteral("PPR管"), QStringLiteral("管道"), QStringLiteral("给水"));
    Mediator().SetCurComponentSet(set);
    DrawRun({100, 100}, {300, 200});
    TCaBaseShape* first = Mediator().GetCurBaseShape();
    TCaPoint* lastPoint = first->GetPointList()->GetPoint(first->GetPointList()->Count() - 1);
    // The coordinates are copied before the menu item is triggered, as choosing it ends this run
    // and starts another.
    const TGPointF last{lastPoint->GetX(), lastPoint->GetY()};
    const int shapes = ShapeCount();
    QMenu& menu = Build(set);
    ASSERT_EQ(menu.actions().size(), 1);
    menu.actions()[0]->trigger();
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(ShapeCount(), shapes + 1);
    TCaBaseShape* next = Mediator().GetCurBaseShape();
    ASSERT_NE(next, first);
    // One point means that the new run has just its start, taken over from the end of the first
    // run, and waits for the next click.
    ASSERT_EQ(next->GetPointList()->Count(), 1);
    EXPECT_NEAR(FirstPointOf(next).x, last.x, 1e-9);
    EXPECT_NEAR(FirstPointOf(next).y, last.y, 1e-9);
    EXPECT_EQ(Mediator().GetCaComponent(next)->GetComponentSet(), set);
}

TEST_F(ViewReplaceSpecTest, ACountItemMakesItsSetOnceAndReusesIt)
{
    TCaComponentSet* set = WireRun("3");
    Mediator().SetCurComponentSet(set);
    DrawRun({100, 100}, {300, 100});
    const int sets = Sets()->Count();
    QAction* four = nullptr;
    // The underscore after the 4 closes the count, so the prefix matches that count whatever
    // conduit size follows.
    for (QAction* item : Counts(Build(set))->actions())
        if (item->objectName().startsWith(QStringLiteral("_4_")))
            four = item;
    ASSERT_NE(four, nullptr);
    const QString caption = four->text();
    four->trigger();
    ASSERT_EQ(Sets()->Count(), sets + 1);
    // The new set is expected at the end of the list, so its index equals the count taken before.
    TCaComponentSet* made = Sets()->GetSet(sets);
    EXPECT_EQ(made->GetName(), caption);
    EXPECT_EQ(Mediator().GetCurCaComponetSet(), made);
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    TCaTemplateComponent* temp = made->GetTemplateComponent(0);
    auto* wire = dynamic_cast<TCaBaseComponent*>(temp->GetItem(0));
    auto* conduit = dynamic_cast<TCaBaseComponent*>(temp->GetItem(1));
    // section keeps empty fields, unlike the split used above: field 0 is empty, field 1 is "4",
    // and the size starts at field 2.
    const QString size = four->objectName().section('_', 2);
    EXPECT_EQ(wire->GetParamList()->GetParamResultByCode(QStringLiteral("根数")), QStringLiteral("4"));
    EXPECT_EQ(conduit->GetName(), QStringLiteral("SC-") + size);
    EXPECT_EQ(conduit->GetParamList()->GetParamResultByCode(QStringLiteral("导管规格")), size);
    EXPECT_EQ(Mediator().GetCaComponent(Mediator().GetCurBaseShape())->GetComponentSet(), made) << "the new run";

    // The same count again, from the first set: the set made before serves.
    Mediator().SetCurComponentSet(set);
    DrawRun({100, 300}, {300, 300});
    for (QAction* item : Counts(Build(set))->actions())
        if (item->objectName().startsWith(QStringLiteral("_4_")))
            item->trigger();
    EXPECT_EQ(Sets()->Count(), sets + 1);
    EXPECT_EQ(Mediator().GetCurCaComponetSet(), made);
}

TEST_F(ViewReplaceSpecTest, ChoosingDoesNothingUnlessANewRunIsBeingDrawn)
{
    TCaComponentSet* set = Line(QStringLiteral("PPR管"), QStringLiteral("管道"), QStringLiteral("给水"));
    TCaComponentSet* other = Line(QStringLiteral("PE管"), QStringLiteral("管道"), QStringLiteral("给水"));
    Mediator().SetCurComponentSet(set);
    // A section being added to a component already drawn.
    Mediator().SetOpFunc(opNewSection);
    ASSERT_TRUE(Mediator().GetInDrawing());
    const int shapes = ShapeCount();
    QMenu& menu = Build(set);
    ASSERT_EQ(menu.actions().size(), 2);
    // The first item is PE管, since E sorts before P. It is not the current set, so the checks
    // below would notice a switch.
    menu.actions()[0]->trigger();
    EXPECT_EQ(Mediator().GetCurCaComponetSet(), set);
    EXPECT_EQ(Mediator().GetOpFunc(), opNewSection);
    EXPECT_EQ(ShapeCount(), shapes);
    (void)other;
    // The mode was set by hand without a real operation behind it, so it is put back by hand
    // before TearDown.
    Mediator().SetOpFunc(opNone);
}
