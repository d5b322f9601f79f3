// Wiring along trays in the real main window: a cable set chosen in "工程构件", a start on a
// tray between its vertices, an end on trunking refused, an end on the tray wiring along the
// trays with the cable's conduit-free set; then "设置起点" on a tray and one click wiring to it.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/geometry/unCaCommandPointList.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QListWidget>
#include <QMenu>
#include <QTabBar>

namespace road {
namespace {

// The helpers put sets and shapes straight into the project and the page, then work the window
// with the mouse. The pointers they return are not owned by the test: the project's lists and the
// page hold the objects.
class RoadTrayWiringTest : public TRoad {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }

    void WaitForSamplePage()
    {
        // A project, a current page, an opened image and a finished load are all needed, as later
        // clicks are turned into page positions through the view. The project is checked first, so
        // the page is not asked for without one.
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Main()->GetCurProject() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !View()->IsLoad();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }
    // A set of the electric speciality drawn as horizontal lines, as the library makes one.
    TCaComponentSet* AddSet(const QString& AName, const QString& ASubClass)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        set->SetCompSubClass(ASubClass);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->GetParamList()->InitCompParam();
        temp->SetDigitizerType(tdtLines);
        temp->SetDefaultParamQty();
        // Added just when InitCompParam and the defaults have not brought it, so the parameter is
        // not there twice. Draw needs it in place, because it sets the height by this code.
        if (!temp->GetParamList()->GetItemByCode(QStringLiteral("安装高度")))
            temp->GetParamList()->AddParam(QStringLiteral("安装高度"), QStringLiteral("安装高度"), QStringLiteral("0"),
                                           false, QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(tdtLines);
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        // The list takes over the set from release(); raw stays usable for the caller as long as
        // the set remains in the list.
        Sets()->Add(set.release());
        return raw;
    }
    // A conduit sub-component of the set's template.
    static void AddConduit(TCaComponentSet* ASet, const QString& AName)
    {
        // What marks this part as a conduit is its material parameter, "SC". It becomes a child of
        // the set's template, so a set without conduit is one whose template counts no children.
        auto sub = std::make_unique<TCaTemplateComponent>();
        sub->SetName(AName);
        sub->SetCompDirect(cdHorizontal);
        sub->GetParamList()->AddParam(QStringLiteral("导管材质"), QStringLiteral("导管材质"), QStringLiteral("SC"), false,
                                      QStringLiteral("属性"), ptText, pitInput, etEditBox);
        TCaTemplateComponent* temp = ASet->GetCurrentTemplate();
        sub->SetOwner(temp);
        ASSERT_GE(temp->IOwningList::Add(std::move(sub)), 0);
    }
    TCaDigitizerShape* Draw(TCaComponentSet* ASet, std::initializer_list<TGPointF> APoints)
    {
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        // The component leaves its base-class pointer here and is wrapped again under its own type
        // when the project's component list takes it.
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        // Differs from the "0" AddSet gives as default, so a wire with height 3 must have taken it
        // from the tray.
        comp->GetParamList()->SetParamExpr(QStringLiteral("安装高度"), QStringLiteral("3"));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        // The section is the link between component and drawn line: the component owns the
        // section, and the section is related to the shape the page made.
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapeLine::StaticClass()));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        // The relation is made once the points are in, and Calc runs after the page's path is
        // added too, so it works on a complete component.
        rawSection->SetRelation(shape);
        comp->AddBluePrintIDPath(page->GetIDPath());
        (void)comp->Calc();
        return shape;
    }
    static QStringList Points(const TCaDigitizerShape* AShape)
    {
        // Gives each vertex as "x,y" in drawing order, so a whole route can be compared with one
        // list. Whole coordinates print without decimals, as in "700,200".
        QStringList out;
        for (int i = 0; i < AShape->GetPointList()->Count(); ++i)
            out << QStringLiteral("%1,%2")
                       .arg(AShape->GetPointList()->GetPoint(i)->GetX())
                       .arg(AShape->GetPointList()->GetPoint(i)->GetY());
        return out;
    }
    // The page's line shapes of the set, drawn after the test began.
    std::vector<TCaDigitizerShape*> RunsOf(const QString& ASetName) const
    {
        std::vector<TCaDigitizerShape*> runs;
        TCaDigitizerShapeList* shapes = Mediator().GetCurBluePrint()->GetDigitizerShapeList();
        // The result keeps the page's order, which lets the test take the last entry as the newest
        // run.
        for (int i = 0; i < shapes->Count(); ++i) {
            // Other kinds of shape, shapes with no component and components with no such set each
            // turn into null here and are passed over. A line with a single point is no run yet.
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
            TCaComponent* comp = shape ? Mediator().GetCaComponent(shape) : nullptr;
            auto* set = comp ? dynamic_cast<TCaComponentSet*>(comp->GetComponentSet()) : nullptr;
            if (set && set->GetName() == ASetName && shape->GetPointList()->Count() > 1)
                runs.push_back(shape);
        }
        return runs;
    }
    // Drawing coordinates become whole screen pixels, so a click can land slightly beside the
    // point asked for; the start point's x is therefore checked with a tolerance of 1.
    QPoint OnScreen(double X, double Y) const { return View()->DrawingToScreen(X, Y); }
    void Click(Qt::MouseButton AButton, TGPointF AAt)
    {
        const QPoint at = OnScreen(AAt.x, AAt.y);
        View()->Image->repaint();
        // The pointer is moved there before the button is pressed, as a real mouse would be, so
        // the view sees the move before the click.
        QTest::mouseMove(View()->Image, at);
        QTest::mouseClick(View()->Image, AButton, {}, at);
        QApplication::processEvents();
    }
    // The row of the set clicked in the "工程构件" list; true once drawing it may begin.
    [[nodiscard]] bool ChooseSet(const QString& AName)
    {
        // The list sits behind a tab, so each visible tab bar is searched for it. The list is then
        // waited for, visible and holding the name exactly: "YJV" must not match "YJV+SC".
        for (QTabBar* tabs : Main()->findChildren<QTabBar*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isVisible() && tabs->tabText(i) == U("工程构件"))
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        auto* list = Main()->findChild<QListWidget*>(QStringLiteral("lbCompSet"));
        if (!list || !WaitUntil([&] { return list->isVisible() && !list->findItems(AName, Qt::MatchExactly).isEmpty(); }, 5000))
            return false;
        QListWidgetItem* row = list->findItems(AName, Qt::MatchExactly).first();
        // Scrolled to before its rectangle is read, since the rectangle is in viewport coordinates
        // and a row outside the viewport could not be clicked.
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        TCaImageMediator& m = Mediator();
        // The click on the row may already start the drawing; if it does not, the start button has
        // to become enabled, and it is pressed just in that case.
        if (!WaitUntil([&] { return m.GetInDrawing() || Action("actStartDraw")->isEnabled(); }, 5000))
            return false;
        if (!m.GetInDrawing() && !ClickRibbon("actStartDraw"))
            return false;
        // The set is checked along with the drawing state, because drawing could be on with
        // another set still current.
        return WaitUntil([&] { return m.GetInDrawing() && m.GetCurCaComponetSet() &&
                                      m.GetCurCaComponetSet()->GetName() == AName; }, 5000);
    }
    // The context menu opened over the point; its item clicked when it shows, else false.
    [[nodiscard]] bool ClickMenuItem(TGPointF AAt, const char* AItem)
    {
        Click(Qt::RightButton, AAt);
        QMenu* menu = View()->popMenuImage;
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        QAction* item = View()->MenuItem(QString::fromLatin1(AItem));
        if (!item || !item->isVisible()) {
            // The menu is taken down before giving up, so that an open popup does not catch the
            // clicks that follow.
            menu->hide();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        return true;
    }
    void StopDrawing()
    {
        View()->Image->setFocus();
        // Both keys go to the image itself, each followed by 50 ms of event handling, so the
        // second acts on the state the first has left.
        QTest::keyClick(View()->Image, Qt::Key_Escape);
        QTest::qWait(50);
        QTest::keyClick(View()->Image, Qt::Key_Escape);
        QTest::qWait(50);
    }
};

} // namespace

TEST_F(RoadTrayWiringTest, ACableLaidAlongTraysAndToAStartPoint)
{
    WaitForSamplePage();
    // With the prompt off and automatic laying on, a click on a tray is handed to the bridge
    // command without a question box, which no answer here waits for.
    TCaDrawSetting::GetInstance().SetPromptAutoDispose(false);
    TCaDrawSetting::GetInstance().SetAutoDispose(true);
    TCaComponentSet* trays = AddSet(QStringLiteral("桥架200X100"), QStringLiteral("电缆桥架"));
    TCaComponentSet* trunking = AddSet(QStringLiteral("线槽100X50"), QStringLiteral("金属线槽"));
    TCaComponentSet* cables = AddSet(QStringLiteral("YJV+SC"), QStringLiteral("电力电缆"));
    AddConduit(cables, QStringLiteral("SC"));
    // A set of the conduit-free name with other templates already stands in the project.
    TCaComponentSet* other = AddSet(QStringLiteral("YJV"), QStringLiteral("电力电缆"));
    // The extra parameter makes this template differ from the cable's conduit-free one, so the
    // plain name "YJV" is taken and the new set has to be called "YJV[1]".
    other->GetCurrentTemplate()->GetParamList()->AddParam(QStringLiteral("根数"), QStringLiteral("根数"),
                                                         QStringLiteral("4"), false, QStringLiteral("属性"), ptNumber,
                                                         pitInput, etEditBox);
    // The first tray ends at 1000,450 where the branch begins, so a route to 1000,800 must pass
    // from one component to the other. The trunking at y 850 touches neither.
    TCaDigitizerShape* tray = Draw(trays, {{700, 200}, {1000, 200}, {1000, 450}});
    TCaDigitizerShape* branch = Draw(trays, {{1000, 450}, {1000, 800}});
    Draw(trunking, {{700, 850}, {1000, 850}});
    // The sets went into the list behind the form's back; it is refreshed so that ChooseSet finds
    // their rows.
    Main()->FComponentSetFormObj->UpdateFrm();
    View()->RefreshView(true);
    Shot(QStringLiteral("trays-1-page"));

    ASSERT_TRUE(ChooseSet(QStringLiteral("YJV+SC"))) << "the cable set could not be drawn";
    // The start between two vertices of the tray: a vertex at the foot of the perpendicular.
    Click(Qt::LeftButton, {800, 203});
    TCaImageMediator& m = Mediator();
    ASSERT_TRUE(m.GetCommand() && m.GetCommand()->ClassNameIs(QStringLiteral("TCaAutoDisposeLineForBridgeCommand")))
        << "the tray did not hand the click over";
    // The click at 800,203 lies 3 below the side from 700,200 to 1000,200; its foot 800,200
    // becomes the second vertex and the command's first point.
    EXPECT_EQ(Points(tray), (QStringList{"700,200", "800,200", "1000,200", "1000,450"}));
    EXPECT_EQ(m.GetCommand()->CommandPointList()->Count(), 1);
    Shot(QStringLiteral("trays-2-start"));

    // An end on the trunking is refused naming the start's container twice.
    QString refusal;
    // Queued before the click that brings the box. The text is kept and compared afterwards, and
    // the box is closed even if it has no such button, so the test goes on.
    Answers.Then([&](QWidget* AWindow) {
        refusal = WindowText(AWindow);
        Shot(QStringLiteral("trays-3-refused"), AWindow);
        QAbstractButton* ok = FindButton(AWindow, U("确定"));
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            AWindow->close();
    });
    Click(Qt::LeftButton, {850, 850});
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(refusal.contains(U("起点为\"桥架\"，请在\"桥架\"选择终点！"))) << refusal.toStdString();
    // The refused end adds no point and the start survives, so the next click can still give a
    // valid end.
    EXPECT_EQ(m.GetCommand()->CommandPointList()->Count(), 1);

    // The end on the branch: the wire runs along both trays, in the conduit-free set beside
    // the other "YJV": "YJV[1]"; then drawing goes on by hand with the cable set.
    Click(Qt::LeftButton, {1000, 800});
    ASSERT_TRUE(WaitUntil([&] { return !RunsOf(QStringLiteral("YJV[1]")).empty(); }, 5000)) << "no wire was laid";
    const std::vector<TCaDigitizerShape*> wires = RunsOf(QStringLiteral("YJV[1]"));
    ASSERT_EQ(wires.size(), 1u);
    const QStringList route = Points(wires.front());
    // Either direction will do. The joint 1000,450 belongs to both trays but may appear just once
    // in the wire.
    EXPECT_TRUE(route == (QStringList{"800,200", "1000,200", "1000,450", "1000,800"}) ||
                route == (QStringList{"1000,800", "1000,450", "1000,200", "800,200"}))
        << route.join(' ').toStdString();
    TCaComponentSet* variant = Sets()->FindItemByNameAndSpec(QStringLiteral("YJV[1]"), QStringLiteral("电气"));
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->GetCurrentTemplate()->Count(), 0) << "the conduit went";
    EXPECT_EQ(Mediator().GetCaComponent(wires.front())->GetParamList()->GetParamExprByCode(QStringLiteral("安装高度")),
              QStringLiteral("3")) << "the tray's height";
    EXPECT_EQ(m.GetCommand(), nullptr) << "handed over to drawing by hand";
    EXPECT_TRUE(m.GetInDrawing());
    // The wire belongs to the variant, yet the set being drawn is still the one chosen, conduit
    // included.
    EXPECT_EQ(m.GetCurCaComponetSet(), cables);
    // The tray is back to its three vertices, which the count of four after the start point is set
    // relies on.
    EXPECT_EQ(Points(tray), (QStringList{"700,200", "1000,200", "1000,450"})) << "the assist vertex went";
    View()->RefreshView(true);
    Shot(QStringLiteral("trays-4-wired"));

    // "设置起点" on the tray's first side, beside the wire, then one click at the branch's end
    // wires from there to the start point.
    StopDrawing();
    // At x 750 the tray lies alone, since the wire begins at 800; the click and the menu therefore
    // meet the tray and not the wire.
    Click(Qt::LeftButton, {750, 202});
    ASSERT_TRUE(ClickMenuItem({750, 202}, "N23")) << "设置起点 is not offered";
    TCaComponent* start = m.GetCaComponent(tray);
    // -1 means that no start point is set; the same value on the branch shows later that just the
    // clicked tray received one.
    ASSERT_TRUE(WaitUntil([&] { return start->GetStartPointIndex() != -1; }, 5000));
    // A vertex at the foot of the perpendicular from where the menu opened (a screen pixel).
    ASSERT_EQ(tray->GetPointList()->Count(), 4);
    TCaPoint* startPoint = tray->GetPointList()->GetPoint(1);
    EXPECT_EQ(startPoint->GetY(), 200);
    EXPECT_NEAR(startPoint->GetX(), 750, 1);
    EXPECT_EQ(start->GetStartPointIndex(), 1);
    // Built from the vertex as it really stands, in the format Points uses, because its x may be
    // up to 1 away from 750.
    const QString startText = QStringLiteral("%1,%2").arg(startPoint->GetX()).arg(startPoint->GetY());
    EXPECT_EQ(m.GetCaComponent(branch)->GetStartPointIndex(), -1);
    Shot(QStringLiteral("trays-5-start-point"));

    ASSERT_TRUE(ChooseSet(QStringLiteral("YJV+SC")));
    // The first wire is already in this set, so success is one run more than before, not merely a
    // run found. It also shows that "YJV[1]" is used again for the second wire.
    const size_t before = RunsOf(QStringLiteral("YJV[1]")).size();
    Click(Qt::LeftButton, {1000, 800});
    ASSERT_TRUE(WaitUntil([&] { return RunsOf(QStringLiteral("YJV[1]")).size() == before + 1; }, 5000))
        << "no wire to the start point";
    const QStringList toStart = Points(RunsOf(QStringLiteral("YJV[1]")).back());
    // From the branch's end the wire goes back over the joint and the corner and stops at the
    // start point, short of the tray's own end at 700,200.
    EXPECT_TRUE((toStart == QStringList{"1000,800", "1000,450", "1000,200", startText}) ||
                (toStart == QStringList{startText, "1000,200", "1000,450", "1000,800"}))
        << toStart.join(' ').toStdString();
    View()->RefreshView(true);
    Shot(QStringLiteral("trays-6-to-start"));
    // Drawing is ended before the fixture closes the window.
    StopDrawing();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
