// "管道跨越" in the real window: a pipe picked on the drawing view, the crossing from the view's
// context menu confirmed in its property dialog, then placed by two clicks on the pipe, which is
// cut there.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaPipeCrossingCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/component_forms/unFrmZudProperties.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include <QMenu>
#include <QPushButton>

namespace road {
namespace {

// Cuts a pipe on the sample project's page by placing a crossing on it, and checks the crossing's
// parts, the runs left over and the state of the commands afterwards. AddPipeSet, AddFittingSet
// and Draw prepare the model without the user interface; the pick, the menu, the dialog and the
// two placing clicks are real mouse events. The page must be loaded before anything is drawn, and
// the fitting sets are in the project before the crossing is started. RunsOf then counts what is
// left of the pipe by its set, since the cut changes the number of shapes on the page.
class RoadPipeCrossingTest : public TRoad {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }

    void WaitForSamplePage()
    {
        // Polled until there is a project, its current page has an open image and the view is no
        // longer loading; Draw needs that page and its scale.
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Main()->GetCurProject() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !View()->IsLoad();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }
    // A water pipe set of steel, DN 50, grooved.
    TCaComponentSet* AddPipeSet()
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(QStringLiteral("跨越钢管"));
        set->SetCompSpec(QStringLiteral("给排水"));
        // The category is given to the set here and to its template below, each of which holds its
        // own.
        set->SetCompCategory(QStringLiteral("管道"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(QStringLiteral("跨越钢管"));
        temp->SetCompDirect(cdHorizontal);
        temp->GetParamList()->InitCompParam();
        temp->SetDigitizerType(tdtLines);
        temp->SetCompCategory(QStringLiteral("管道"));
        // Material, diameter and connection as code and value. A code already there after
        // InitCompParam gets the new value, and one not there is added as a text parameter, so
        // each ends up present once, the diameter for example with "50".
        for (const auto& [code, expr] : {std::pair{"管道材质", "钢"}, std::pair{"公称管径D_0", "50"},
                                         std::pair{"连接方式", "沟槽式连接"}}) {
            const QString c = QString::fromUtf8(code);
            if (!temp->GetParamList()->GetItemByCode(c))
                temp->GetParamList()->AddParam(c, c, QString::fromUtf8(expr), false, QStringLiteral("描述"), ptText,
                                               pitCommon, etEditBox);
            else
                temp->GetParamList()->SetParamExpr(c, QString::fromUtf8(expr));
        }
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(tdtLines);
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        // release() gives the set up to the project's list. The pointer returned is the same
        // object, for comparing and drawing with, not for deleting.
        Sets()->Add(set.release());
        return raw;
    }
    // A fitting set of the project the crossing takes its elbows or clamps from.
    void AddFittingSet(const QString& AName)
    {
        // Only name, specification and a horizontal template are set. The name is what the test
        // later finds again among the parts of the crossing.
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("给排水"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->GetParamList()->InitCompParam();
        set->AddTemplateComponent(std::move(temp));
        set->SetOwner(Sets());
        Sets()->Add(set.release());
    }
    TCaComponent* Draw(TCaComponentSet* ASet, QPoint AFrom, QPoint ATo)
    {
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        // After release() the plain pointer is the only hold on the component until the list takes
        // it over in the Add below.
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapeLine::StaticClass()));
        for (const QPoint& p : {AFrom, ATo}) {
            // View pixels become drawing coordinates, so the pipe lies under the very pixels the
            // test clicks on later, as long as the view keeps its scale and position.
            const TGPointF d = View()->ScreenToDrawing(p.x(), p.y());
            shape->GetPointList()->AddPoint(d.x, d.y, nullptr);
        }
        rawSection->SetRelation(shape);
        // The page is entered before Calc, which runs when section, shape and page belong
        // together.
        comp->AddBluePrintIDPath(page->GetIDPath());
        (void)comp->Calc();
        return comp;
    }
    // Walks the shapes of the current page and keeps those whose component is of the given set and
    // which have at least two points. The pointers still belong to the page and are good only
    // until the shapes change, so the list is fetched after the cut.
    std::vector<TCaDigitizerShape*> RunsOf(TCaComponentSet* ASet) const
    {
        std::vector<TCaDigitizerShape*> runs;
        TCaDigitizerShapeList* shapes = Mediator().GetCurBluePrint()->GetDigitizerShapeList();
        for (int i = 0; i < shapes->Count(); ++i) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
            // A shape of another class gives null in the cast, and the mediator is then not asked
            // for its component.
            TCaComponent* comp = shape ? Mediator().GetCaComponent(shape) : nullptr;
            if (comp && comp->GetComponentSet() == ASet && shape->GetPointList()->Count() > 1)
                runs.push_back(shape);
        }
        return runs;
    }
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, AButton, {}, AAt);
        QApplication::processEvents();
    }
    // The result has to be checked by the caller: false means that the menu did not open within 5
    // seconds or does not offer the item. A menu left open is hidden before returning.
    [[nodiscard]] bool ClickMenuItem(QPoint AAt, const char* AItem)
    {
        Click(Qt::RightButton, AAt);
        QMenu* menu = View()->popMenuImage;
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        QAction* item = View()->MenuItem(QString::fromLatin1(AItem));
        if (!item || !item->isVisible()) {
            menu->hide();
            return false;
        }
        Shot(QStringLiteral("menu-") + QString::fromLatin1(AItem), menu);
        // actionGeometry is in the menu's own coordinates, which is what a click sent to the menu
        // needs.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        return true;
    }
};

} // namespace

TEST_F(RoadPipeCrossingTest, ACrossingChosenFromTheMenuIsPlacedOnThePipeByTwoClicks)
{
    WaitForSamplePage();
    TCaComponentSet* pipes = AddPipeSet();
    // An elbow and a clamp whose names carry the pipe's own values, steel and DN 50. Both names
    // are expected among the parts below.
    AddFittingSet(QStringLiteral("弯头 钢 DN50"));
    AddFittingSet(QStringLiteral("卡箍 钢 DN50"));
    TCaComponent* pipe = Draw(pipes, {60, 60}, {300, 60});
    View()->RefreshImage(true);
    // x = 180 is the middle of the pipe drawn from 60 to 300, and the menu is opened on the same
    // spot.
    Click(Qt::LeftButton, {180, 60});
    ASSERT_EQ(Mediator().GetCaComponent(Mediator().GetCurBaseShape()), pipe);
    Shot(QStringLiteral("1-pipe-picked"));

    // The answer must be waiting before the menu click, which brings the property dialog up.
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TfrmZudProperties*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        Shot(QStringLiteral("2-properties"), dialog);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickMenuItem({180, 60}, "N28")) << "管道跨越 is not offered";
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    // The cast gives null for no command as well as for one of another class, so the one check
    // covers both.
    auto* command = dynamic_cast<TCaPipeCrossingCommand*>(Mediator().GetCommand());
    ASSERT_NE(command, nullptr) << "the crossing command is current";
    TCaComponent* crossing = command->GetCrossingPipeComp();
    ASSERT_NE(crossing, nullptr);
    QStringList parts;
    for (int i = 0; i < crossing->Count(); ++i)
        parts << crossing->GetSubComp(i)->GetName();
    // Lists are compared in order: two pieces of the pipe's set first, then the elbow, then the
    // clamp.
    EXPECT_EQ(parts, (QStringList{QStringLiteral("跨越钢管"), QStringLiteral("跨越钢管"), QStringLiteral("弯头 钢 DN50"),
                                  QStringLiteral("卡箍 钢 DN50")}));

    // Both clicks lie on the pipe at y = 60. Cutting at x = 140 and 220 leaves the runs 60 to 140
    // and 220 to 300, and the 80 pixels between them go, hence the two runs expected below.
    Click(Qt::LeftButton, {140, 60});
    Shot(QStringLiteral("3-first-point"));
    Click(Qt::LeftButton, {220, 60});
    Shot(QStringLiteral("4-placed"));
    EXPECT_EQ(RunsOf(pipes).size(), 2u) << "the pipe is cut and the middle removed";
    // The second click also ends the command; no Esc or right click is sent to stop it.
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
