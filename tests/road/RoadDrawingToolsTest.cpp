// Drawing-time tools in the real main window: the wire count and the set switched from the
// context menu's "更换…规格" while a run is drawn, the duct end caps of the ribbon's
// "计算风管堵头", the fittings of "自动布管件" over the whole project, and the shadow layouts of
// "生成影子".
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmAskForDispose.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmSetShadow.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>

namespace road {
namespace {

using TChildParams = std::vector<std::pair<const char*, const char*>>;

// The helpers work at two levels. Sets and finished components are put straight into the project,
// while drawing, menus and dialogs are driven by mouse and keys. Points are given in drawing
// coordinates and turned into screen positions at the moment of the click.
class RoadDrawingToolsTest : public TRoad {
protected:
    // An answer a failed step left waiting must not take the closing question's place.
    void TearDown() override
    {
        // A dialog still open after a failed step would keep input from the main window, so it is
        // closed before the base class tears the window down.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        Answers.Clear();
        TRoad::TearDown();
    }
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }

    void WaitForSamplePage()
    {
        // The project is tested before the mediator is asked for a page. The page must have its
        // image open and the view must have finished loading, since clicks and placed shapes
        // depend on both.
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Main()->GetCurProject() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !View()->IsLoad();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }
    // A line set of the project as the library makes one, with the template's parameters.
    TCaComponentSet* AddSet(const QString& AName, const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                            TDigitizerType AType = tdtLines, const TChildParams& AParams = {})
    {
        // The set stays in a unique_ptr until the project's list takes it over. The pointer
        // returned is a plain one for the test's use and must not be deleted.
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        set->SetCompCategory(ACategory);
        set->SetCompSubClass(ASubClass);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->GetParamList()->InitCompParam();
        temp->SetDigitizerType(AType);
        temp->SetDefaultParamQty();
        temp->SetCompCategory(ACategory);
        temp->SetCompSubClass(ASubClass);
        // The extra parameters go in after the defaults and before Calc, so the calculation sees
        // them all. The same text serves as the first two arguments of AddParam, and tests later
        // find a parameter by that code.
        for (const auto& [code, expr] : AParams) {
            TCaCompParam* p = temp->GetParamList()->AddParam(U(code), U(code), U(expr), false, QStringLiteral("属性"),
                                                             ptNumber, pitInput, etEditBox);
            // The duct cap area is given in mm2, which matches the numbers the duct test expects:
            // a 500 by 320 end is 160000.
            p->SetUnits(QString::fromUtf8(code) == QStringLiteral("风管堵头面积") ? QStringLiteral("mm2") : QStringLiteral("mm"));
        }
        temp->Calc();
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(AType);
        // The raw pointer is taken before release empties the unique_ptr; afterwards it is the
        // only handle left in this function.
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        Sets()->Add(set.release());
        return raw;
    }
    static void AddChild(TCaComponentSet* ASet, const char* AName, const TChildParams& AParams)
    {
        // The child goes under the set's first template component, so the set must already have
        // one, as AddSet provides. Unlike the parameters in AddSet, these are text, because values
        // such as BV and SC are not numbers.
        TCaTemplateComponent* temp = ASet->GetTemplateComponent(0);
        auto comp = std::make_unique<TCaTemplateComponent>();
        comp->SetName(U(AName));
        comp->SetCompDirect(cdHorizontal);
        for (const auto& [code, expr] : AParams)
            comp->GetParamList()->AddParam(U(code), U(code), U(expr), false, QStringLiteral("属性"), ptText, pitInput,
                                           etEditBox);
        comp->Calc();
        comp->SetOwner(temp);
        (void)temp->IOwningList::Add(std::move(comp));
    }
    // "BV" 2.5 wires of the count in "SC" 15, named automatically unless a name is given.
    TCaComponentSet* WireRun(const char* ACount, const QString& AName = QString())
    {
        TCaComponentSet* set = AddSet(QStringLiteral("run"), QStringLiteral("电气"), QStringLiteral("配管、配线"),
                                      QStringLiteral("导线-导管"));
        AddChild(set, "BV", {{"导线型号", "BV"}, {"导线规格", "2.5"}, {"根数", ACount}});
        AddChild(set, "SC", {{"导管材质", "SC"}, {"导管规格", "15"}});
        // A given name replaces the generated one and leaves the parameters alone. This is how a
        // test gets two sets with equal wires and different names.
        if (!AName.isEmpty()) {
            set->SetName(AName);
            return set;
        }
        // The name is generated last, when both children with their wire and conduit parameters
        // are in place. The generator works on the list passed to it, and the finished name is
        // read back from that list.
        TCaTemplateParamList names;
        names.AddCompSysInputParam(set->GetTemplateComponent(0));
        (void)TComponentNameGenerator().GenComponentNameExpr(&names);
        set->SetName(names.GetAutoName());
        return set;
    }
    // Builds a drawn component without any mouse work: the set creates the component, the page
    // creates the shape, and a section ties the two together. Without a page argument the current
    // page is used.
    TCaComponent* Place(TCaComponentSet* ASet, TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints,
                        TCaBluePrint* APage = nullptr)
    {
        TCaBluePrint* page = APage ? APage : Mediator().GetCurBluePrint();
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        // Ownership passes from the created item to the project's component list. The plain
        // pointer stays in use for the rest of the function and is what the caller receives.
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        // The page creates the shape and so settles which page it lies on. The points are added
        // before the section is related to the shape.
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        rawSection->SetRelation(shape);
        // The page's ID path is recorded on the component before Calc, so the calculation runs
        // with section, shape and page all in place.
        comp->AddBluePrintIDPath(page->GetIDPath());
        (void)comp->Calc();
        return comp;
    }
    QPoint OnScreen(double X, double Y) const { return View()->DrawingToScreen(X, Y); }
    void Click(Qt::MouseButton AButton, TGPointF AAt)
    {
        // The position is worked out anew for each click, so tests can keep to drawing coordinates
        // whatever part of the drawing is in view.
        const QPoint at = OnScreen(AAt.x, AAt.y);
        // repaint draws at once instead of waiting for the event loop, so the image is up to date
        // before the mouse reaches it. The events processed at the end let the click take effect
        // before the next step.
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, at);
        QTest::mouseClick(View()->Image, AButton, {}, at);
        QApplication::processEvents();
    }
    // The row of the set clicked in the "工程构件" list; true once drawing it may begin.
    [[nodiscard]] bool ChooseSet(const QString& AName)
    {
        // The list may lie behind another tab, so the visible tab with the right caption is
        // clicked first. Tab bars that are hidden are ignored.
        for (QTabBar* tabs : Main()->findChildren<QTabBar*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isVisible() && tabs->tabText(i) == U("工程构件"))
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        auto* list = Main()->findChild<QListWidget*>(QStringLiteral("lbCompSet"));
        // The row can turn up late, so the wait covers both the list being visible and the exact
        // name being in it. The names must match in full, since generated names may differ in a
        // single number.
        if (!list || !WaitUntil([&] { return list->isVisible() && !list->findItems(AName, Qt::MatchExactly).isEmpty(); }, 5000))
            return false;
        QListWidgetItem* row = list->findItems(AName, Qt::MatchExactly).first();
        // Scrolling comes before visualItemRect is read; a row outside the viewport would give a
        // point that the click cannot hit.
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        TCaImageMediator& m = Mediator();
        if (!WaitUntil([&] { return m.GetInDrawing() || Action("actStartDraw")->isEnabled(); }, 5000))
            return false;
        if (!m.GetInDrawing() && !ClickRibbon("actStartDraw"))
            return false;
        // Being in drawing mode does not prove the switch, because the earlier set could still be
        // current. The name is therefore part of the condition.
        return WaitUntil([&] { return m.GetInDrawing() && m.GetCurCaComponetSet() &&
                                      m.GetCurCaComponetSet()->GetName() == AName; }, 5000);
    }
    // The context menu opened over the point, and the submenu of its item opened as a user
    // opens it (the mouse resting on the item); none when the item is not shown.
    // While a run is drawn the first right click pauses it; the next one opens the menu.
    QMenu* OpenSubmenu(TGPointF AAt, const char* AItem, QString* ACaption = nullptr)
    {
        QMenu* menu = View()->popMenuImage;
        // Each try makes one right click and gives the menu 500 ms. A click that only pauses the
        // run is thus followed by another, within 5000 ms for the whole attempt.
        if (!WaitUntil([&] {
                Click(Qt::RightButton, AAt);
                return WaitUntil([menu] { return menu->isVisible(); }, 500);
            }, 5000))
            return nullptr;
        QAction* item = View()->MenuItem(QString::fromLatin1(AItem));
        if (!item || !item->isVisible() || !item->menu()) {
            // The menu is closed before giving up, so that it does not stay open and catch the
            // clicks of the next step.
            menu->hide();
            return nullptr;
        }
        if (ACaption)
            *ACaption = item->text();
        // Resting the mouse on the item normally opens its submenu. If nothing shows within 3000
        // ms, the Right key is pressed in the menu as a second way, and the result is null if that
        // fails too.
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        if (!WaitUntil([item] { return item->menu()->isVisible(); }, 3000)) {
            QTest::keyClick(menu, Qt::Key_Right);
            (void)WaitUntil([item] { return item->menu()->isVisible(); }, 3000);
        }
        return item->menu()->isVisible() ? item->menu() : nullptr;
    }
    // The item of the open menu clicked as a user clicks it, its submenu opened on the way.
    void ClickIn(QMenu* AMenu, QAction* AItem)
    {
        // The move makes the item the active one before the press, and for an item with a submenu
        // it starts the opening. Callers still wait for that submenu before they click inside it.
        QTest::mouseMove(AMenu, AMenu->actionGeometry(AItem).center());
        QTest::mouseClick(AMenu, Qt::LeftButton, {}, AMenu->actionGeometry(AItem).center());
        QApplication::processEvents();
    }
    static QAction* Named(QMenu* AMenu, const QString& AName)
    {
        // Only the menu's own items are searched, not those of its submenus. The result is null
        // when the name is absent, so a test asserts on it before relying on an optional item.
        for (QAction* item : AMenu->actions())
            if (item->objectName() == AName)
                return item;
        return nullptr;
    }
    static QList<int> Counts(QMenu* ACounts)
    {
        QList<int> result;
        // The count is the part between the first and second underscore of the object name:
        // "_4_20" splits into an empty part, "4" and "20", and gives 4. The order of the menu is
        // kept, so the comparisons check it as well.
        for (QAction* item : ACounts->actions())
            result << item->objectName().section('_', 1, 1).toInt();
        return result;
    }
    void StopDrawing()
    {
        // The image gets the focus first, then Esc twice. The 50 ms after each lets its effects
        // finish before the next key or the next step.
        View()->Image->setFocus();
        QTest::keyClick(View()->Image, Qt::Key_Escape);
        QTest::qWait(50);
        QTest::keyClick(View()->Image, Qt::Key_Escape);
        QTest::qWait(50);
    }
    // "生成影子" / "区域布置" opened over the point as a user opens it; the layouts submenu.
    QMenu* OpenShadowLayouts(TGPointF AAt)
    {
        // The menu is checked right after each click, and the click is repeated while it is not
        // showing. Null means that the menu, the shadow item or one of the two submenus did not
        // appear.
        if (!WaitUntil([&] {
                Click(Qt::RightButton, AAt);
                return View()->popMenuImage->isVisible();
            }, 5000))
            return nullptr;
        QMenu* menu = View()->popMenuImage;
        QAction* shadow = View()->MenuItem(QStringLiteral("NShadow"));
        QAction* area = View()->MenuItem(QStringLiteral("N12"));
        if (!shadow->isVisible())
            return nullptr;
        QTest::mouseMove(menu, menu->actionGeometry(shadow).center());
        if (!WaitUntil([shadow] { return shadow->menu()->isVisible(); }, 3000))
            return nullptr;
        // The inner item can be pointed at only once the outer submenu is visible, which is why
        // the two levels are opened one after the other, each with its own wait.
        QTest::mouseMove(shadow->menu(), shadow->menu()->actionGeometry(area).center());
        if (!WaitUntil([area] { return area->menu()->isVisible(); }, 3000))
            return nullptr;
        return area->menu();
    }
    // The next message box is written down and closed by its OK.
    void ThenNoteMessage(QStringList& ATexts)
    {
        // The list is held by reference and filled when the box appears, so it must outlive the
        // queued answer. The text is stored before the button is sought and so is kept even if no
        // button is found.
        Answers.Then([&ATexts](QWidget* ABox) {
            ATexts << WindowText(ABox);
            // The button's caption depends on the translation in use, so both the Chinese and the
            // English label are tried.
            QAbstractButton* ok = FindButton(ABox, U("确定"));
            if (!ok)
                ok = FindButton(ABox, U("OK"));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    }
    static TGPointF PointOf(TCaBaseShape* AShape, int AIndex)
    {
        // A negative index counts from the end: with three points, -1 becomes 2, the last one. The
        // list must hold enough points for the index asked for.
        TCaPoint* p = AShape->GetPointList()->GetPoint(AIndex < 0 ? AShape->GetPointList()->Count() + AIndex : AIndex);
        return {p->GetX(), p->GetY()};
    }
};

} // namespace

TEST_F(RoadDrawingToolsTest, TheWireCountAndTheSetAreSwitchedWhileARunIsDrawn)
{
    WaitForSamplePage();
    TCaImageMediator& m = Mediator();
    // The first and third sets have the same wires and conduit and differ only in name, so the
    // third can serve as a sibling in the menu. The second has another count.
    TCaComponentSet* three = WireRun("3");
    TCaComponentSet* eight = WireRun("8");
    TCaComponentSet* renamed = WireRun("3", U("我的照明线"));
    ASSERT_FALSE(three->GetName().isEmpty()) << "the shipped naming rules name the run";
    // The sets went straight into the project's list, so the form has to be updated before
    // ChooseSet can find their rows.
    Main()->FComponentSetFormObj->UpdateFrm();

    // A run of eight wires offers 1 to 7.
    ASSERT_TRUE(ChooseSet(eight->GetName()));
    Click(Qt::LeftButton, {700, 150});
    Click(Qt::LeftButton, {800, 150});
    QMenu* sub = OpenSubmenu({800, 150}, "ReplaceSpec");
    ASSERT_NE(sub, nullptr) << "更换规格 is not offered while drawing";
    QMenu* counts = Named(sub, QStringLiteral("OtherCompSet"))->menu();
    // The run's own count is left out of the offer. For eight wires that leaves 1 to 7, and for
    // three wires, further down, the gap is at 3.
    EXPECT_EQ(Counts(counts), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // The menu is hidden before Esc is sent, so that the key ends the drawing rather than closing
    // the menu.
    View()->popMenuImage->hide();
    StopDrawing();

    // A run of three: 1, 2 and 4 to 8, four wires in a conduit of 20 by the hardware database.
    ASSERT_TRUE(ChooseSet(three->GetName()));
    Click(Qt::LeftButton, {700, 250});
    Click(Qt::LeftButton, {900, 250});
    // The shape being drawn is remembered here, as its last point is where the run made by the
    // switch must begin.
    TCaBaseShape* first = m.GetCurBaseShape();
    QString caption;
    sub = OpenSubmenu({900, 250}, "ReplaceSpec", &caption);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(caption, U("更换导线-导管规格"));
    QAction* ticked = nullptr;
    for (QAction* item : sub->actions())
        if (item->isChecked())
            ticked = item;
    ASSERT_NE(ticked, nullptr);
    // The ticked item is matched by ID path, carried in its status tip. A name would be the weaker
    // proof, since items are also meant to be told apart when their parameters agree.
    EXPECT_EQ(ticked->statusTip(), three->GetIDPath());
    EXPECT_NE(Named(sub, renamed->GetCode()), nullptr) << "the renamed set is a sibling";
    counts = Named(sub, QStringLiteral("OtherCompSet"))->menu();
    EXPECT_EQ(Counts(counts), (QList<int>{1, 2, 4, 5, 6, 7, 8}));
    // The object name holds the wire count and then the conduit size, so finding "_4_20" checks
    // both choices in one lookup.
    QAction* four = Named(counts, QStringLiteral("_4_20"));
    ASSERT_NE(four, nullptr) << "4 × BV 2.5 go into SC 20";
    EXPECT_TRUE(four->text().contains(QStringLiteral("SC20"))) << four->text().toStdString();
    EXPECT_NE(Named(sub, QStringLiteral("NewCompSet")), nullptr);
    ClickIn(sub, Named(sub, QStringLiteral("OtherCompSet")));
    ASSERT_TRUE(WaitUntil([counts] { return counts->isVisible(); }, 3000));
    ShotWith(QStringLiteral("1-count-menu"), counts);
    // The caption and the number of sets are read before the click. Afterwards the current set
    // must bear that caption as its name, and the project must hold exactly one set more.
    const QString fourName = four->text();
    const int setCount = Sets()->Count();
    ClickIn(counts, four);
    ASSERT_TRUE(WaitUntil([&] { return m.GetCurCaComponetSet() && m.GetCurCaComponetSet()->GetName() == fourName; }, 5000));
    EXPECT_EQ(Sets()->Count(), setCount + 1);
    EXPECT_EQ(m.GetOpFunc(), opDraw);
    TCaBaseShape* next = m.GetCurBaseShape();
    // Were both pointers the same shape, the comparison of end and start below would not show that
    // a new run had begun.
    ASSERT_NE(next, first);
    EXPECT_EQ(PointOf(next, 0).x, PointOf(first, -1).x) << "the new run starts where the last one ended";
    EXPECT_EQ(PointOf(next, 0).y, PointOf(first, -1).y);
    // This click gives the new run a further point and moves the work to where the next menu is
    // opened.
    Click(Qt::LeftButton, {900, 450});
    Shot(QStringLiteral("2-switched-run"));

    // The ticked set chosen: a new run of the same set at the last point.
    TCaBaseShape* before = m.GetCurBaseShape();
    // Choosing the set already in use changes no name, so the sign that something happened is a
    // different current shape. Its first point must again be the last point of the run before it.
    sub = OpenSubmenu({900, 450}, "ReplaceSpec");
    ASSERT_NE(sub, nullptr);
    QAction* current = nullptr;
    for (QAction* item : sub->actions())
        if (item->isChecked())
            current = item;
    ASSERT_NE(current, nullptr);
    ClickIn(sub, current);
    ASSERT_TRUE(WaitUntil([&] { return m.GetCurBaseShape() && m.GetCurBaseShape() != before; }, 5000));
    EXPECT_EQ(m.GetCurCaComponetSet()->GetName(), fourName);
    EXPECT_EQ(PointOf(m.GetCurBaseShape(), 0).x, PointOf(before, -1).x);
    EXPECT_EQ(PointOf(m.GetCurBaseShape(), 0).y, PointOf(before, -1).y);
    Click(Qt::LeftButton, {700, 450});

    // Back to three wires: the caption names the first set, which serves again.
    sub = OpenSubmenu({700, 450}, "ReplaceSpec");
    ASSERT_NE(sub, nullptr);
    counts = Named(sub, QStringLiteral("OtherCompSet"))->menu();
    // Four is now the run's own count and is missing, while three is offered again.
    EXPECT_EQ(Counts(counts), (QList<int>{1, 2, 3, 5, 6, 7, 8}));
    QAction* back = nullptr;
    // Only the count is matched here, as the conduit size belonging to three wires is not what
    // this step checks.
    for (QAction* item : counts->actions())
        if (item->objectName().startsWith(QStringLiteral("_3_")))
            back = item;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), three->GetName());
    ClickIn(sub, Named(sub, QStringLiteral("OtherCompSet")));
    ASSERT_TRUE(WaitUntil([counts] { return counts->isVisible(); }, 3000));
    ClickIn(counts, back);
    // The pointers are compared, not the names: the very set made at the start must come back. The
    // total therefore stays at one above the earlier count, the one being the set of four wires.
    ASSERT_TRUE(WaitUntil([&] { return m.GetCurCaComponetSet() == three; }, 5000));
    EXPECT_EQ(Sets()->Count(), setCount + 1) << "no set was made for it";
    Click(Qt::LeftButton, {700, 650});
    Shot(QStringLiteral("3-back-to-three"));
    StopDrawing();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join('|').toStdString();
}

TEST_F(RoadDrawingToolsTest, DuctEndCapsFromTheRibbon)
{
    WaitForSamplePage();
    TCaBluePrint* first = Mediator().GetCurBluePrint();
    auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
    // The test needs a page other than the current one, so it takes whichever of the first two
    // pages is not being shown.
    TCaBluePrint* second = pages->GetBluePrint(1) == first ? pages->GetBluePrint(0) : pages->GetBluePrint(1);
    // The cap area starts at 7, which differs from all the expected results. A duct still showing
    // 7 was left alone, and one showing 0 was calculated and found closed.
    TCaComponentSet* rect = AddSet(U("矩形风管500*320"), U("通风空调"), U("矩形风管"), U("风管"), tdtLines,
                                   {{"风管宽度", "500"}, {"风管高度", "320"}, {"风管堵头面积", "7"}});
    TCaComponentSet* round = AddSet(U("圆形风管400"), U("通风空调"), U("圆形风管"), U("风管"), tdtLines,
                                    {{"风管直径", "400"}, {"风管堵头面积", "7"}});
    TCaComponentSet* fan = AddSet(U("风机1"), U("通风空调"), U("风机"), U("风机"), tdtPoint);
    TCaComponentSet* outlet = AddSet(U("风口1"), U("通风空调"), U("风口"), U("风口"), tdtPoint);
    const auto cap = [](TCaComponent* AComp) {
        return AComp->GetParamList()->GetItemByCode(U("风管堵头面积"))->GetParamExpr();
    };
    // Ducts are 500 wide: each keeps clear of the others' bands.
    TCaComponent* oneFree = Place(rect, TCaShapeLine::StaticClass(), {{100, 150}, {400, 150}});
    Place(fan, TCaShapePoint::StaticClass(), {{100, 150}});
    // Nothing touches either end, so two caps count: 2 × 160000 = 320000.
    TCaComponent* bothFree = Place(rect, TCaShapeLine::StaticClass(), {{700, 150}, {1000, 150}});
    // The air outlet at 100 does not close its end, while the fan at 400 does. One round cap
    // remains, with a radius of 200: π × 200² = 125663.706144.
    TCaComponent* circle = Place(round, TCaShapeLine::StaticClass(), {{100, 900}, {400, 900}});
    Place(outlet, TCaShapePoint::StaticClass(), {{100, 900}});
    Place(fan, TCaShapePoint::StaticClass(), {{400, 900}});
    TCaComponent* closed = Place(rect, TCaShapeLine::StaticClass(), {{700, 550}, {1000, 550}});
    // This duct begins where the previous one ends and closes it there, while the fan closes the
    // other end. Its own far end at 950 stays free, so it counts as a duct with a cap although the
    // test keeps no pointer to it.
    Place(rect, TCaShapeLine::StaticClass(), {{1000, 550}, {1000, 950}});
    Place(fan, TCaShapePoint::StaticClass(), {{700, 550}});
    TCaComponent* elsewhere = Place(rect, TCaShapeLine::StaticClass(), {{100, 100}, {300, 100}}, second);
    // The components were placed without the mouse, so the view is refreshed before the command
    // runs.
    View()->RefreshView(true);

    // Runs the command once and returns the text of its closing message. The answers are queued
    // before the ribbon click, in the order in which their windows appear.
    const auto run = [&](bool AAll, bool AOk) {
        Answers.Then([&, AAll, AOk](QWidget* AWindow) {
            auto* form = qobject_cast<TfrmAskForDispose*>(AWindow);
            ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_TRUE(form->Label1->text().startsWith(U("该功能计算风管的堵头面积。")));
            // The click goes 5 pixels in from the left edge at half height, where the control's
            // mark is, and not to the middle of a control that may be wider than its text.
            if (AAll)
                QTest::mouseClick(form->allProject, Qt::LeftButton, {}, QPoint(5, form->allProject->height() / 2));
            ShotWith(AAll ? QStringLiteral("3-ask-project") : QStringLiteral("3-ask-page"), form);
            QTest::mouseClick(AOk ? form->btnOk : form->btnCancel, Qt::LeftButton);
        });
        // A message is expected only after OK, so Cancel queues none and the result is empty. The
        // wait below keeps this local list alive until the queued answers have used it.
        QStringList done;
        if (AOk)
            ThenNoteMessage(done);
        EXPECT_TRUE(ClickRibbon("actCalcDuctArea"));
        EXPECT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
        return done.join(QLatin1Char(' '));
    };
    EXPECT_EQ(run(true, false), QString());
    EXPECT_EQ(cap(oneFree), U("7")) << "Cancel changes nothing";
    // Four ducts gain a cap on this page: the one with one free end, the one with two, the round
    // one and the vertical one. The closed duct adds nothing, and the other page is not touched.
    EXPECT_TRUE(run(false, true).contains(U("计算完毕！共4个风管增加算堵头面积！")));
    EXPECT_EQ(cap(oneFree), U("160000"));
    EXPECT_EQ(cap(bothFree), U("320000"));
    EXPECT_EQ(cap(circle), U("125663.706144")) << "the air outlet leaves its end open";
    EXPECT_EQ(cap(closed), U("0")) << "on a duct and on a fan";
    EXPECT_EQ(cap(elsewhere), U("7"));
    // The second run covers the whole project, so the duct on the other page makes it five. The
    // four from before are counted again, and the total is not just the newly changed ones.
    EXPECT_TRUE(run(true, true).contains(U("计算完毕！共5个风管增加算堵头面积！")));
    EXPECT_EQ(cap(elsewhere), U("320000"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join('|').toStdString();
}

TEST_F(RoadDrawingToolsTest, AutomaticFittingsOverTheWholeProject)
{
    WaitForSamplePage();
    TCaBluePrint* first = Mediator().GetCurBluePrint();
    auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
    TCaBluePrint* second = pages->GetBluePrint(1) == first ? pages->GetBluePrint(0) : pages->GetBluePrint(1);
    // The fitting counts all start at 0, and the pipe has a diameter and a height, so both
    // segments share the same data and differ only in direction.
    TCaComponentSet* pipe = AddSet(U("镀锌钢管"), U("给排水"), U("管道"), U("给水管"), tdtLines,
                                   {{"公称管径D_0", "100"}, {"安装高度", "3"}, {"弯头个数", "0"}, {"大小头个数", "0"},
                                    {"三通个数", "0"}, {"四通个数", "0"}, {"接头个数", "0"}, {"卡箍个数", "0"},
                                    {"管道材质", ""}});
    for (TCaBluePrint* page : {first, second}) {
        // Two pipes meet at a right angle in the point 300, 900, which calls for one elbow. The
        // same corner on both pages makes the two elbows that the closing message must report.
        Place(pipe, TCaShapeLine::StaticClass(), {{100, 900}, {300, 900}}, page);
        Place(pipe, TCaShapeLine::StaticClass(), {{300, 900}, {300, 700}}, page);
    }
    QStringList done;
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmAskForDispose*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_TRUE(form->cbBudget->isVisible());
        EXPECT_TRUE(form->cbLoop->isVisible());
        QTest::mouseClick(form->allProject, Qt::LeftButton, {}, QPoint(5, form->allProject->height() / 2));
        ShotWith(QStringLiteral("4-ask-fittings"), form);
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
    // This answer stands second in the queue, behind the one for the question, because the message
    // comes only after that form has been accepted.
    ThenNoteMessage(done);
    ASSERT_TRUE(ClickRibbon("actAutoDispose"));
    EXPECT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(done.join(' ').contains(U("共生成2个弯头"))) << done.join(' ').toStdString();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join('|').toStdString();
}

TEST_F(RoadDrawingToolsTest, ShadowsLaidOutBySpacingAndByNumber)
{
    WaitForSamplePage();
    TCaImageMediator& m = Mediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    // The scale is asserted first because the intervals expected further down are worked out from
    // it: 500 / 20 = 25 and 1.5 / 20 = 0.075.
    ASSERT_EQ(page->GetHorizontalScale(), 20);
    // A lamp of the sample page picked, then "生成影子" / "按间距布置".
    Click(Qt::LeftButton, {250, 300});
    ASSERT_NE(m.GetCurBaseShape(), nullptr);
    // The picked lamp is kept so that the test can check later that it became the master shape of
    // the layout.
    TCaBaseShape* lamp = m.GetCurBaseShape();
    // The old text is removed and the new one typed key by key, so the edit handles the input as
    // it would from a user. Setting the text directly would bypass that.
    const auto type = [](QLineEdit* AEdit, const QString& AText) {
        AEdit->setFocus();
        AEdit->selectAll();
        QTest::keyClick(AEdit, Qt::Key_Backspace);
        QTest::keyClicks(AEdit, AText);
    };
    QStringList refused;
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmSetShadowInterval*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        type(dialog->edtHor, QStringLiteral("0"));
        type(dialog->edtVer, QStringLiteral("1.5"));
        // The answer for the refusal is queued from inside the running one, right before OK is
        // pressed. The dialog stays open beneath the message, and the same dialog is then
        // corrected.
        ThenNoteMessage(refused);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&] { return !refused.isEmpty(); }, 5000));
        EXPECT_TRUE(dialog->isVisible());
        // Pasting into the edit does nothing.
        dialog->edtHor->selectAll();
        QTest::keyClick(dialog->edtHor, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QStringLiteral("77"));
        QTest::keyClick(dialog->edtHor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(dialog->edtHor->text(), QString());
        type(dialog->edtHor, QStringLiteral("500"));
        ShotWith(QStringLiteral("5-shadow-spacing"), dialog);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    QMenu* layouts = OpenShadowLayouts({250, 300});
    ASSERT_NE(layouts, nullptr) << "生成影子 is not offered";
    Shot(QStringLiteral("6-shadow-menu"));
    QTest::mouseClick(layouts, Qt::LeftButton, {}, layouts->actionGeometry(View()->MenuItem(QStringLiteral("N9"))).center());
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(refused, QStringList{U("请输入大于0的数字！")});
    EXPECT_EQ(m.GetOpFunc(), opDisposeAreaDistance);
    EXPECT_DOUBLE_EQ(m.GetIntervalX(), 500.0 / 20) << "500 mm at a scale of 20";
    EXPECT_DOUBLE_EQ(m.GetIntervalY(), 1.5 / 20);
    EXPECT_EQ(m.GetMasterShape(), lamp);
    // Leaving the layout mode here lets the next click pick the lamp again instead of placing
    // shapes.
    StopDrawing();

    // "按数量布置": one row refused, 2 × 2 accepted.
    Click(Qt::LeftButton, {250, 300});
    // The same list is used for both dialogs. If the first message stayed in it, the wait for the
    // second refusal would succeed at once.
    refused.clear();
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmSetShadowNumber*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        // With 1 row and 2 columns only the row count breaks the rule that both must exceed 1.
        // Correcting that edit alone is enough, and the columns keep their 2.
        type(dialog->edtRowNum, QStringLiteral("1"));
        type(dialog->edtColNum, QStringLiteral("2"));
        ThenNoteMessage(refused);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&] { return !refused.isEmpty(); }, 5000));
        type(dialog->edtRowNum, QStringLiteral("2"));
        ShotWith(QStringLiteral("7-shadow-number"), dialog);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    layouts = OpenShadowLayouts({250, 300});
    ASSERT_NE(layouts, nullptr);
    QTest::mouseClick(layouts, Qt::LeftButton, {}, layouts->actionGeometry(View()->MenuItem(QStringLiteral("N14"))).center());
    // Both the dialog's answer and the one queued within it must be used up and no modal window
    // left before the mediator is read.
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(refused, QStringList{U("输入的行列数必须都大于1！")});
    EXPECT_EQ(m.GetOpFunc(), opDisposeAreaNum);
    EXPECT_EQ(m.GetRowNum(), 2);
    EXPECT_EQ(m.GetColNum(), 2);
    StopDrawing();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join('|').toStdString();
}

} // namespace road
