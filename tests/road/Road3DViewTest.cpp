// "三维展示" on the ribbon of the real window over the sample project: the viewer opens on the
// page's runs, a double click on a tube closes it and the drawing view shows that run selected
// alone, and closing the project frees the view.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/view/unImgView32.h"
#include "View3D/fm3DViewer.h"
#include "View3D/unCa3DObjectRenderManager.h"

namespace road {
namespace {

// Draws two wire runs on the open page, opens the viewer from the ribbon and follows one run from
// its pipe back to its shape on the drawing. The helpers build on one another: WireSet registers a
// component class, DrawRun places a component of it on the current page, and PixelOf turns a scene
// point into a place to click. Component IDs tie the two views together, because a pipe's Tag is
// compared with its component's ID. The page has to be loaded before DrawRun, which reads the
// mediator's current blueprint and the view's screen mapping.
class Road3DViewTest : public TRoadPagesKeepingSample {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }

    TCaComponentSet* WireSet()
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(U("三维WL1"));
        set->SetCompSpec(U("电气"));
        set->SetCompCategory(U("配管、配线"));
        set->SetCompSubClass(U("电气配线"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(set->GetName());
        temp->SetCompDirect(cdHorizontal);
        temp->SetDigitizerType(tdtLines);
        temp->SetDigitizerColor(0x0000FF);
        for (const auto& [code, expr] : {std::pair{"安装高度", "3000"}, {"预留长度", "0"}, {"导线型号", "BV"}})
            temp->GetParamList()->AddParam(U(code), U(code), U(expr), false, U("属性"), ptText, pitDispose, etEditBox);
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(tdtLines);
        // Taken while the unique_ptr still holds the object, since release() empties it two lines
        // on. The caller gets a plain pointer to use, not to delete.
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        sets->Add(set.release());
        return raw;
    }
    TCaComponent* DrawRun(TCaComponentSet* ASet, std::initializer_list<QPoint> APixels)
    {
        // CreateComponent's result is released so it can be cast to the concrete type, and it is
        // wrapped in a unique_ptr again when the project's list takes it.
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(cdHorizontal, true).release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        comp->SetDigitizerType(tdtLines);
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(comp->GetSectionShapeList());
        // Moving the unique_ptr into the list hands over ownership but leaves the section at the
        // same address, so this pointer still serves for SetRelation below.
        TCaSectionShape* rawSection = section.get();
        (void)comp->GetSectionShapeList()->IOwningList::Add(std::move(section));
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapeLine::StaticClass()));
        // The points come in as view pixels and are stored in drawing coordinates, so a run's real
        // length depends on the view's mapping at the time of the call.
        for (const QPoint& p : APixels) {
            const TGPointF d = View()->ScreenToDrawing(p.x(), p.y());
            shape->GetPointList()->AddPoint(d.x, d.y, nullptr);
        }
        rawSection->SetRelation(shape);
        comp->AddBluePrintIDPath(page->GetIDPath());
        (void)comp->Calc();
        return comp;
    }
    // The viewer pixel a scene point is drawn at.
    static QPoint PixelOf(Tfrm3DViewer* AViewer, const QVector3D& APoint)
    {
        const T3DCamera& cam = AViewer->Scene().Camera;
        QWidget* view = AViewer->Viewer();
        // The view matrix applies first, then the projection. QMatrix4x4::map divides by w, so a
        // visible point comes out between -1 and 1 on both axes.
        const QVector3D ndc = (cam.ProjectionMatrix(view->width(), view->height()) * cam.ViewMatrix()).map(APoint);
        // Screen y grows downwards, hence 1 - y. In an 800 by 600 view, (0.5, 0.5) lands on pixel
        // (600, 150).
        return QPoint(qRound((ndc.x() + 1) / 2 * view->width()), qRound((1 - ndc.y()) / 2 * view->height()));
    }
};

} // namespace

TEST_F(Road3DViewTest, TheRibbonShowsThePagesRunsAndADoubleClickFindsOneOnTheDrawing)
{
    // The blueprint is asked for only once a project exists, and the wait lasts until the image is
    // open and no longer loading, because DrawRun needs both.
    ASSERT_TRUE(WaitUntil([this] {
        TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
        return page && page->GetImageOpen() && !View()->IsLoad();
    })) << "the sample project's first page never showed";
    TCaComponentSet* set = WireSet();
    // Three points make two segments, the number of labels expected below.
    TCaComponent* first = DrawRun(set, {{100, 100}, {400, 100}, {400, 300}});
    // A single straight segment with two nodes; the search for a clickable point relies on that.
    TCaComponent* second = DrawRun(set, {{100, 200}, {300, 200}});
    // Only the first run gets line hints, so the second adds nothing to the label count.
    first->SetShowLineHint(true);
    View()->RefreshImage(true);
    // The manager does not exist until the command runs, which is why the wait below tests the
    // pointer before asking for its viewer.
    EXPECT_EQ(Main()->Get3DManager(), nullptr);

    ASSERT_TRUE(ClickRibbon("actShow3DModel"));
    ASSERT_TRUE(WaitUntil([this] { return Main()->Get3DManager() && Main()->Get3DManager()->Viewer()->isVisible(); }))
        << Answers.Seen.join(u'|').toStdString();
    TCa3DObjectRenderManager* manager = Main()->Get3DManager();
    Tfrm3DViewer* viewer = manager->Viewer();
    EXPECT_EQ(viewer->windowTitle(), U("三维展示"));
    // The sample's own runs put pipes in the container too, so the two new IDs are searched for
    // among the tags rather than the pipes counted.
    std::vector<qint64> tags;
    int labels = 0;
    for (int i = 0; i < viewer->Container()->Count(); ++i) {
        T3DObject* obj = viewer->Container()->Child(i);
        if (dynamic_cast<T3DPipe*>(obj))
            tags.push_back(obj->Tag);
        labels += dynamic_cast<T3DFlatText*>(obj) ? 1 : 0;
    }
    EXPECT_EQ(labels, 2) << "the first run's two segments";
    ASSERT_NE(std::find(tags.begin(), tags.end(), first->GetID().toLongLong()), tags.end());
    ASSERT_NE(std::find(tags.begin(), tags.end(), second->GetID().toLongLong()), tags.end());
    Shot(QStringLiteral("1-viewer"), viewer);

    // Seen from the side the runs lie behind one another: the user turns the view to look down
    // on them, dragging down with the left button.
    QWidget* surface = viewer->Viewer();
    const QPoint centre = surface->rect().center();
    // A copy, not a reference, so it keeps the position from before the drag for the comparison
    // below.
    const QVector3D side = viewer->Scene().Camera.Position;
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, centre);
    // Seven moves, from 10 to 70 pixels below the centre; the release comes at the last of them,
    // so it adds no further movement.
    for (int dy = 10; dy <= 70; dy += 10)
        QTest::mouseMove(surface, centre + QPoint(0, dy));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, centre + QPoint(0, 70));
    ASSERT_GT(viewer->Scene().Camera.Position.y(), side.y() + 10) << "the drag did not turn the view";
    // A point of the second run that no run of the sample drawn before it covers, as a user
    // clicks where the run shows.
    T3DPipe* target = nullptr;
    for (int i = 0; i < viewer->Container()->Count(); ++i)
        if (viewer->Container()->Child(i)->Tag == second->GetID().toLongLong())
            target = dynamic_cast<T3DPipe*>(viewer->Container()->Child(i));
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->Nodes.size(), 2u);
    // QPoint(0, 0) counts as null, so the default value doubles as the mark for nothing found yet.
    QPoint at;
    // Tries the points at 1/20 to 19/20 of the segment, leaving out both ends, and stops at the
    // first that works. Step 5, for example, is a quarter of the way along.
    for (int step = 1; step < 20 && at.isNull(); ++step) {
        const QVector3D p = target->Nodes[0] + (target->Nodes[1] - target->Nodes[0]) * (step / 20.0f);
        // Nodes are in the pipe's own coordinates; AbsoluteMatrix takes the point into the scene
        // before it is projected.
        const QPoint pixel = PixelOf(viewer, target->AbsoluteMatrix().map(p));
        // Picking at the projected pixel returns whichever object is hit there, so a pipe in front
        // gives another pointer and the loop moves on.
        T3DObject* hit = viewer->PickObject(pixel.x(), pixel.y());
        if (hit == target)
            at = pixel;
    }
    ASSERT_FALSE(at.isNull()) << "the second run is covered everywhere";
    // The test's double click is one event; the window system's release follows it.
    QTest::mouseDClick(viewer->Viewer(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewer->Viewer(), Qt::LeftButton, Qt::NoModifier, at);
    // The viewer is hidden, not destroyed: the same pointer is waited on again when the command is
    // repeated.
    ASSERT_TRUE(WaitUntil([viewer] { return !viewer->isVisible(); }));
    const TCaShapeRefList& selected = Mediator().GetCurBluePrint()->CurSelectedShapeList();
    ASSERT_EQ(selected.size(), 1u);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(selected[0]);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(dynamic_cast<TCaComponent*>(shape->GetOwnerComponent())->GetID(), second->GetID());
    Shot(QStringLiteral("2-located"));

    // Again: the same manager shows the scene again.
    ASSERT_TRUE(ClickRibbon("actShow3DModel"));
    ASSERT_TRUE(WaitUntil([viewer] { return viewer->isVisible(); }));
    EXPECT_EQ(Main()->Get3DManager(), manager);
    viewer->close();

    // Queued before the command, so the answer is ready when a window appears. It presses "否" if
    // there is such a button and otherwise rejects the dialog.
    Answers.Then([](QWidget* AWindow) {
        if (QAbstractButton* no = FindButton(AWindow, U("否")))
            QTest::mouseClick(no, Qt::LeftButton);
        else if (auto* dialog = qobject_cast<QDialog*>(AWindow))
            dialog->reject();
    });
    // If the ribbon click reports failure, the action is triggered directly. The comma expression
    // then yields true, so the waits below decide whether the project really closed.
    ASSERT_TRUE(ClickRibbon("actProjectClose") || (Action("actProjectClose")->trigger(), true));
    ASSERT_TRUE(WaitUntil([&] { return !Main()->GetCurProject(); }));
    // From here on, manager and viewer point to freed objects and must not be used.
    EXPECT_EQ(Main()->Get3DManager(), nullptr) << "closing the project frees the 3D view";
    EXPECT_TRUE(WaitUntil([this] { return !Action("actShow3DModel")->isEnabled(); }));
}

} // namespace road
