// The viewer window on a real scene offscreen: the painted view stands in for the GL one, and
// the mouse, the wheel, the reset, the floor face, picking and the project's notifications work
// on the scene the manager built.
#include "View3DSupport.h"
#include "View3D/un3DSceneView.h"
#include <QAction>
#include <QGuiApplication>
#include <QTest>

namespace view3dtest {
namespace {

// The drawing view of the tests: the components it was asked to locate.
class TLocatingForm : public testsupport::TImageFormStub {
public:
    bool LocateShapeAndShowClear(TCaComponent* AComp, bool ASelectKindred, bool ANotify) override
    {
        // Appending the ID lets a test check both which component was asked for and that it was
        // asked for once; the two flags keep the last call's values.
        Located << AComp->GetID();
        Kindred = ASelectKindred;
        Notified = ANotify;
        return true;
    }
    QStringList Located;
    bool Kindred = false, Notified = false;
};

// Counts the updates it is sent and never asks for a refresh itself.
class TCountingObserver : public ICaFrmObserver {
public:
    void UpdateFrm() override { ++Updates; }
    bool NeedRefresh() override { return false; }
    int Updates = 0;
};

class ViewerTest : public View3DFixture {
protected:
    void SetUp() override
    {
        View3DFixture::SetUp();
        Mediator().SetImageForm(&FForm);
        FConduit = Conduit({{0, 0}, {400, 0}});
        // Height 0 puts the tube at scene y = 0, where the picking tests look for it.
        SetParam(FConduit, QStringLiteral("安装高度"), QStringLiteral("0"));
        Render();
        FViewer = Manager().Viewer();
        FViewer->showNormal();
        FViewer->resize(640, 480);
        // The tests need the window really shown and laid out. If this fails, GoogleTest skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FViewer));
        FView = FViewer->Viewer();
    }
    void TearDown() override
    {
        // Unhooked here because the form is a member of the fixture and dies with it, after
        // TearDown.
        Mediator().SetImageForm(nullptr);
        View3DFixture::TearDown();
    }
    // The view pixel the scene point lies on.
    QPoint PixelOf(const QVector3D& APoint) const
    {
        const T3DCamera& cam = FViewer->Scene().Camera;
        // The view matrix is applied first, then the projection; map also divides by w, so the
        // visible range is -1 to 1 on each axis. The size is the view's own, not the window's.
        const QVector3D ndc = (cam.ProjectionMatrix(FView->width(), FView->height()) * cam.ViewMatrix()).map(APoint);
        // The y axis is flipped, as pixels count downwards. In a 640 by 480 view, (0.5, 0.5) gives
        // x = 1.5 / 2 * 640 = 480 and y = 0.5 / 2 * 480 = 120.
        return QPoint(qRound((ndc.x() + 1) / 2 * FView->width()), qRound((1 - ndc.y()) / 2 * FView->height()));
    }
    // A double click as the window system gives it: the test's double click event, then the
    // button's release.
    void DoubleClick(QPoint AAt)
    {
        QTest::mouseDClick(FView, Qt::LeftButton, Qt::NoModifier, AAt);
        QTest::mouseRelease(FView, Qt::LeftButton, Qt::NoModifier, AAt);
    }
    // The three positions tell the gestures apart: an orbit moves the camera, a pan moves the
    // container. The comparison is exact, so "unchanged" means not touched at all, without
    // rounding tolerance.
    struct TView {
        QVector3D Camera, Target, Container;
        bool operator==(const TView&) const = default;
    };
    TView ViewNow() const
    {
        const T3DScene& s = FViewer->Scene();
        return {s.Camera.Position, s.Reference->Position, s.Container->Position};
    }

    TLocatingForm FForm;
    TCaComponent* FConduit = nullptr;
    Tfrm3DViewer* FViewer = nullptr;
    QWidget* FView = nullptr;
};

TEST_F(ViewerTest, WindowHasItsCaptionToolsAndTheGLViewOnlyWhereGLWorks)
{
    EXPECT_EQ(FViewer->windowTitle(), QStringLiteral("三维展示"));
    // The offscreen platform is ruled out first, so no GL context is tried there. The two casts
    // below must then give opposite answers.
    const bool gl = QGuiApplication::platformName() != QStringLiteral("offscreen") && CanCreateGLContext();
    EXPECT_EQ(FViewer->HasGLView(), gl);
    EXPECT_EQ(dynamic_cast<T3DPaintedView*>(FView) != nullptr, !gl);
    EXPECT_EQ(dynamic_cast<T3DGLView*>(FView) != nullptr, gl);
    EXPECT_EQ(FViewer->actReset->text(), QStringLiteral("重置位置"));
    EXPECT_EQ(FViewer->actViewFloorFace->text(), QStringLiteral("显示楼地面"));
    EXPECT_EQ(FViewer->actHideFloorFace->text(), QStringLiteral("隐藏楼地面"));
}

TEST_F(ViewerTest, FloorOfTubesWithLabelsIsDrawnInTheTemplatesColours)
{
    // Frees the viewer made in SetUp, so FViewer and FView must not be used in this test; it works
    // with the new viewer below.
    FManager.reset();
    // Without the fixture's conduit only the nine runs made here are in the scene, which the label
    // count at the end relies on.
    FPrj->GetCaComponentList()->Remove(FConduit);
    const std::pair<const char16_t*, qint32> kinds[] = {{u"照明配管", 0x00FFFF}, {u"插座配管", 0x00FF00}, {u"动力配管", 0xFF00FF}};
    std::vector<TCaComponent*> runs;
    for (int k = 0; k < 3; ++k) {
        TCaComponentSet* set = SetOf(QString::fromUtf16(kinds[k].first));
        set->GetTemplateComponent(0)->SetDigitizerColor(kinds[k].second);
        for (int i = 0; i < 3; ++i) {
            // Runs start 150 apart and each reaches 100 further, which leaves a gap of 50 between
            // neighbours. The last one, k = 2 and i = 2, starts at 150 * 8 = 1200.
            const double y = 150.0 * (3 * k + i);
            TCaComponent* run = Line(set, {{0, y}, {600, y}, {600, y + 100}});
            SetParams(run, {{u"预留长度", u"0"}, {u"导管材质", u"SC"}, {u"导管规格", u"10"}, {u"构件名称", kinds[k].first},
                            {u"安装高度", k == 1 ? u"1000" : u"3000"}});
            run->SetShowLineHint(true);
            runs.push_back(run);
        }
    }
    Render();
    Tfrm3DViewer* viewer = Manager().Viewer();
    viewer->showNormal();
    viewer->resize(960, 640);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // A look from above and in front, as a user turns it.
    viewer->Scene().Camera.Position = QVector3D(6, 95, 42);
    viewer->Scene().Reference->Position = QVector3D(6, 40, 10);
    const QImage shot = viewer->grab().toImage();
    // Kept for looking at by eye; the result of the save is not checked. The suffix keeps the
    // pictures of the two kinds of view apart.
    shot.save(QStringLiteral("/tmp/h195-floor-%1.png").arg(viewer->HasGLView() ? QStringLiteral("gl") : QStringLiteral("painted")));
    // Each run's colour is on the picture.
    for (const auto& [name, colour] : kinds) {
        // Red is the low byte: 0x00FFFF becomes red 255, green 255, blue 0, so a matching pixel
        // needs red and green above 60 and blue below 40.
        const QColor want(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        bool found = false;
        // Every second pixel in both directions is enough to hit a tube, and both loops end at the
        // first match.
        for (int y = 0; y < shot.height() && !found; y += 2)
            for (int x = 0; x < shot.width() && !found; x += 2) {
                const QColor c = shot.pixelColor(x, y);
                // Lit surfaces are darker than the colour: its full channels bright, its empty ones dark.
                const auto like = [](int AHave, int AWant) { return AWant ? AHave > 60 : AHave < 40; };
                found = like(c.red(), want.red()) && like(c.green(), want.green()) && like(c.blue(), want.blue());
            }
        EXPECT_TRUE(found) << QString::fromUtf16(name).toStdString();
    }
    // Three kinds of three runs, each with three points and so two segments: 3 * 3 * 2 = 18
    // labels.
    EXPECT_EQ(Labels(viewer->Container()).size(), 18u);
}

TEST_F(ViewerTest, OrbitWithShiftAndPanWithAKeyChangeNothing)
{
    const TView before = ViewNow();
    FViewer->ViewerMouseDown(Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, 100, 100);
    FViewer->ViewerMouseMove(Qt::LeftButton, Qt::ShiftModifier, 150, 130);
    FViewer->ViewerMouseUp(Qt::LeftButton, 150, 130);
    EXPECT_TRUE(ViewNow() == before);
    FViewer->ViewerMouseDown(Qt::RightButton, Qt::RightButton, Qt::ControlModifier, 100, 100);
    FViewer->ViewerMouseMove(Qt::RightButton, Qt::ControlModifier, 180, 160);
    EXPECT_TRUE(ViewNow() == before);
    // Only the container is compared here, because a move with the left button held may turn the
    // camera.
    FViewer->ViewerMouseMove(Qt::RightButton | Qt::LeftButton, Qt::NoModifier, 180, 160);
    EXPECT_EQ(ViewNow().Container, before.Container) << "panning needs the right button alone";
    // Without a key: the orbit turns the camera about its target, the pan moves the container.
    FViewer->ViewerMouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, 100, 100);
    FViewer->ViewerMouseMove(Qt::LeftButton, Qt::NoModifier, 110, 100);
    EXPECT_NE(ViewNow().Camera, before.Camera);
    // The distance stays the same in an orbit; the tolerance allows for float rounding.
    EXPECT_NEAR(FViewer->Scene().Camera.DistanceToTarget(), (before.Camera - before.Target).length(), 1e-3);
    FViewer->ViewerMouseDown(Qt::RightButton, Qt::RightButton, Qt::NoModifier, 100, 100);
    FViewer->ViewerMouseMove(Qt::RightButton, Qt::NoModifier, 140, 100);
    EXPECT_NE(ViewNow().Container, before.Container);
}

TEST_F(ViewerTest, ResetBringsBackTheViewRecordedWhenShown)
{
    // SetUp has shown the viewer and nothing has moved since, so this is the view the reset must
    // restore.
    const TView shown = ViewNow();
    FViewer->ViewerMouseDown(Qt::RightButton, Qt::RightButton, Qt::NoModifier, 100, 100);
    FViewer->ViewerMouseMove(Qt::RightButton, Qt::NoModifier, 200, 150);
    FViewer->FormMouseWheel(360, 300, 200);
    FViewer->ViewerMouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, 100, 100);
    FViewer->ViewerMouseMove(Qt::LeftButton, Qt::NoModifier, 130, 90);
    // Makes sure the gestures really changed the view; otherwise a reset that does nothing would
    // pass.
    ASSERT_FALSE(ViewNow() == shown);
    // The depth of view is not part of TView, so it is changed and checked separately; 900 just
    // has to differ from the 400 expected back.
    FViewer->Scene().Camera.DepthOfView = 900;
    FViewer->actReset->trigger();
    EXPECT_TRUE(ViewNow() == shown);
    EXPECT_EQ(FViewer->Scene().Camera.DepthOfView, 400);
}

TEST_F(ViewerTest, WheelKeepsTheWorldPointUnderTheMouse)
{
    // Away from the middle of the view, so that zooming shifts the world point under the mouse and
    // the container has to make up for it.
    const QPoint at(420, 170);
    const double before = FViewer->Scene().Camera.DistanceToTarget();
    const QVector3D p1 = FViewer->MouseWorldPos(at.x(), at.y(), false);
    FViewer->FormMouseWheel(120, at.x(), at.y());
    // A turn of 120 brings the camera closer by the factor 1.1^-0.5, about 0.953.
    EXPECT_NEAR(FViewer->Scene().Camera.DistanceToTarget(), before * std::pow(1.1, -0.5), 1e-3);
    const QVector3D p2 = FViewer->MouseWorldPos(at.x(), at.y(), false);
    // The container moved by what the point under the mouse moved: it stays under it.
    const QVector3D moved = FViewer->Scene().Container->Position;
    // The container's position is taken as the shift itself, which holds only when it started at
    // the origin.
    EXPECT_NEAR((moved - (p2 - p1)).length(), 0, 1e-3);
    // Rules out a pass in which neither the point nor the container moved.
    EXPECT_GT(moved.length(), 0.01f);
}

TEST_F(ViewerTest, PickFindsTheTubeUnderThePixelAndNothingBesideIt)
{
    // The conduit is drawn along page y = 0 at height 0, so its axis has scene y and z of 0, and x
    // = 4 falls within its length.
    const QPoint onTube = PixelOf(QVector3D(4, 0, 0));
    EXPECT_EQ(FViewer->PickObject(onTube.x(), onTube.y()), Pipes(FViewer->Container())[0]) << onTube.x() << "," << onTube.y();
    EXPECT_EQ(FViewer->PickObject(onTube.x(), onTube.y() + 40), nullptr);
}

TEST_F(ViewerTest, DoubleClickedTubeClosesTheViewerAndIsLocated)
{
    const QPoint onTube = PixelOf(QVector3D(4, 0, 0));
    DoubleClick(onTube);
    EXPECT_FALSE(FViewer->isVisible());
    // Comparing the whole list also proves that the component was located just once.
    EXPECT_EQ(FForm.Located, QStringList{FConduit->GetID()});
    EXPECT_TRUE(FForm.Kindred);
    EXPECT_TRUE(FForm.Notified);
}

TEST_F(ViewerTest, MoveBetweenDoubleClickAndReleasePicksNothing)
{
    const QPoint onTube = PixelOf(QVector3D(4, 0, 0));
    // The handlers are called directly, as DoubleClick leaves no room for a move before the
    // release.
    FViewer->ViewerMouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, onTube.x(), onTube.y());
    FViewer->ViewerDblClick();
    // The move goes to the same pixel, so even one that covers no distance cancels the pick. It
    // also shows that the pick is not done by ViewerDblClick itself.
    FViewer->ViewerMouseMove(Qt::NoButton, Qt::NoModifier, onTube.x(), onTube.y());
    FViewer->ViewerMouseUp(Qt::LeftButton, onTube.x(), onTube.y());
    EXPECT_TRUE(FViewer->isVisible());
    EXPECT_TRUE(FForm.Located.isEmpty());
}

TEST_F(ViewerTest, DoubleClickOnEmptySpaceClearsTheSelectionAndNotifies)
{
    TCountingObserver observer;
    FPrj->Attach(&observer);
    auto* shape = dynamic_cast<TCaBaseShape*>(FPage->GetDigitizerShapeList()->GetShape(0));
    // Selected beforehand so that the clearing can be seen.
    shape->SetSelected(true);
    DoubleClick(QPoint(5, 5));
    EXPECT_TRUE(FViewer->isVisible());
    EXPECT_TRUE(FForm.Located.isEmpty());
    EXPECT_FALSE(shape->GetSelected());
    EXPECT_EQ(observer.Updates, 1);
    // The observer is a local that the project points to, so it must be detached before the test
    // returns. The checks above are EXPECTs, which do not leave the function early.
    FPrj->Detach(&observer);
}

TEST_F(ViewerTest, FloorFaceActionsRemakeAFaceARenderDeleted)
{
    ASSERT_NE(FViewer->FloorFace(), nullptr);
    EXPECT_FALSE(FViewer->FloorFace()->Visible);
    FViewer->actViewFloorFace->trigger();
    EXPECT_TRUE(FViewer->FloorFace()->Visible);
    // This render drops the face, so the next show action has to make a new one and add it to the
    // container.
    Render();
    EXPECT_EQ(FViewer->FloorFace(), nullptr);
    FViewer->actViewFloorFace->trigger();
    ASSERT_NE(FViewer->FloorFace(), nullptr);
    EXPECT_TRUE(FViewer->FloorFace()->Visible);
    EXPECT_GE(FViewer->Container()->IndexOfChild(FViewer->FloorFace()), 0);
    FViewer->actHideFloorFace->trigger();
    EXPECT_FALSE(FViewer->FloorFace()->Visible);
}

TEST_F(ViewerTest, NotificationReRendersWhenShownAndWaitsWhenHidden)
{
    SetParam(FConduit, QStringLiteral("安装高度"), QStringLiteral("1000"));
    FPrj->NotifyObservers(nullptr);
    // Height 1000 becomes scene y = 20, a factor of 1/50. The pipe is fetched again because the
    // notification rendered the scene anew.
    EXPECT_EQ(Pipes(FViewer->Container())[0]->Position.y(), 20);
    EXPECT_FALSE(FViewer->NeedRefresh());
    FViewer->close();
    SetParam(FConduit, QStringLiteral("安装高度"), QStringLiteral("2000"));
    FPrj->NotifyObservers(nullptr);
    EXPECT_TRUE(FViewer->NeedRefresh());
    // A render would have put the pipe at 2000 / 50 = 40; staying at 20 shows that a closed viewer
    // only notes that it needs a refresh.
    EXPECT_EQ(Pipes(FViewer->Container())[0]->Position.y(), 20);
    EXPECT_FALSE(FViewer->GetCadencerEnabled());
}

TEST_F(ViewerTest, FreedViewerLeavesTheProjectItObserved)
{
    const int observers = FPrj->ObserverCount();
    FManager.reset();
    EXPECT_EQ(FPrj->ObserverCount(), observers - 1);
    // Had the freed viewer stayed attached, this would call into a deleted object. TearDown's own
    // reset of the manager then finds it empty and does nothing.
    FPrj->NotifyObservers(nullptr);
}

} // namespace
} // namespace view3dtest
