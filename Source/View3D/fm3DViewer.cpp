/*
 * Holds one 3D scene in a top-level window and turns toolbar and mouse input into changes of that
 * scene's camera, container and floor face. Rotating and zooming move the camera, while panning
 * and the zoom correction move the container, so the camera's target stays where it is. Picking
 * runs after a double click and leads from the Tag of the hit object to a component on the
 * drawing. UpdateFrm leaves rendering to the manager given through InitData and postpones it while
 * the window is hidden.
 */
#include "View3D/fm3DViewer.h"
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "View3D/un3DSceneView.h"
#include "View3D/unCa3DObjectRenderManager.h"
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

Tfrm3DViewer::Tfrm3DViewer(QWidget* AParent) : QWidget(AParent, Qt::Window)
{
    setWindowTitle(QStringLiteral("三维展示"));
    resize(609, 462);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tlb1 = new QToolBar(this);
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto action = [this](const char* AName, const QString& ACaption, void (Tfrm3DViewer::*AHandler)()) {
        auto* act = new QAction(ACaption, this);
        act->setObjectName(QString::fromLatin1(AName));
        act->setToolTip(ACaption);
        connect(act, &QAction::triggered, this, AHandler);
        tlb1->addAction(act);
        return act;
    };
    actReset = action("actReset", QStringLiteral("重置位置"), &Tfrm3DViewer::actResetExecute);
    actViewFloorFace = action("actViewFloorFace", QStringLiteral("显示楼地面"), &Tfrm3DViewer::actViewFloorFaceExecute);
    actHideFloorFace = action("actHideFloorFace", QStringLiteral("隐藏楼地面"), &Tfrm3DViewer::actHideFloorFaceExecute);
    layout->addWidget(tlb1);
    FHasGL = CanCreateGLContext();
    if (FHasGL)
        FView = new T3DGLView(this, FScene);
    else
        FView = new T3DPaintedView(this, FScene);
    FView->setObjectName(QStringLiteral("Viewer"));
    layout->addWidget(FView, 1);
    FScene.Camera.DepthOfView = 500;
    FScene.Camera.FocalLength = 200;
}

// Detaching here keeps the project from notifying a window that no longer exists.
Tfrm3DViewer::~Tfrm3DViewer() { AttachTo(nullptr); }

// Any earlier attachment is dropped first, so the window is registered with one project at a time.
// Detach is called through the plain pointer FProject, so a project has to stay alive while it is
// attached; null just detaches.
void Tfrm3DViewer::AttachTo(TCaProject* AProject)
{
    if (FProject)
        FProject->Detach(this);
    FProject = AProject;
    if (FProject)
        FProject->Attach(this);
}

QWidget* Tfrm3DViewer::Viewer() const { return FView; }

void Tfrm3DViewer::ClearScene()
{
    FScene.Container->DeleteChildren();
    // DeleteChildren has just freed the plane. EnsureFloorFace tests this pointer, so a stale
    // value would make the floor actions write to freed memory.
    FPlane = nullptr;
}

// No timer starts here: enabling stores the flag and asks for one redraw, disabling only stores
// it.
void Tfrm3DViewer::SetCadencerEnabled(bool AValue)
{
    FCadencerEnabled = AValue;
    if (AValue)
        Redraw();
}

void Tfrm3DViewer::Redraw()
{
    if (auto* gl = dynamic_cast<T3DGLView*>(FView))
        gl->SceneChanged();
    else
        FView->update();
}

void Tfrm3DViewer::ShowViewer()
{
    // The face goes in first, so the container has at least one child when RecordResetView looks
    // for a position.
    MakeFloorFace();
    RecordResetView();
    showMaximized();
}

void Tfrm3DViewer::MakeFloorFace()
{
    auto* plane = FScene.Container->AddNewChild<T3DMultiPolygon>();
    plane->Contours = {{{0, 0, 0}, {500, 0, 0}, {500, 500, 0}, {0, 500, 0}}};
    plane->TopOnly = true;
    plane->ShowAxes = true;
    // The contour is drawn in local XY; this lays it flat. The new direction is opposite to up, so
    // SetDirection also turns up to (0, 0, 1), and the corner (500, 500, 0) lands at (500, 0, 500)
    // in the container.
    plane->SetDirection({0, -1, 0});
    plane->Position = QVector3D();
    plane->Visible = false;
    FPlane = plane;
}

T3DMultiPolygon* Tfrm3DViewer::EnsureFloorFace()
{
    // A render deletes the face with the rest of the scene; the actions make a new one.
    if (!FPlane)
        MakeFloorFace();
    return FPlane;
}

void Tfrm3DViewer::RecordResetView()
{
    T3DObject* container = FScene.Container;
    if (container->Count() == 0)
        return;
    // The oldest child sets the view. With it at (10, 20, 30), a reset puts the target there and
    // the camera at (10, 20, 130).
    const QVector3D first = container->Child(0)->Position;
    FPositionX = first.x();
    FPositionY = first.y();
    FPositionZ = first.z() + 100;
    FAsVector = QVector4D(first, 1);
    FContainerPosition = QVector4D(container->Position, 1);
}

void Tfrm3DViewer::actResetExecute()
{
    FScene.Camera.DepthOfView = 400;
    FScene.Camera.FocalLength = 200;
    if (FScene.Container->Count() > 0) {
        FScene.Camera.Position = QVector3D(float(FPositionX), float(FPositionY), float(FPositionZ));
        FScene.Reference->Position = FAsVector.toVector3D();
        FScene.Container->Position = FContainerPosition.toVector3D();
    }
    Redraw();
}

void Tfrm3DViewer::actViewFloorFaceExecute()
{
    EnsureFloorFace()->Visible = true;
    Redraw();
}

void Tfrm3DViewer::actHideFloorFaceExecute()
{
    EnsureFloorFace()->Visible = false;
    Redraw();
}

void Tfrm3DViewer::chkViewFloorClick()
{
    T3DMultiPolygon* plane = EnsureFloorFace();
    plane->Visible = !plane->Visible;
    Redraw();
}

void Tfrm3DViewer::closeEvent(QCloseEvent* AEvent)
{
    SetCadencerEnabled(false);
    QWidget::closeEvent(AEvent);
}

void Tfrm3DViewer::UpdateFrm()
{
    FNeedRefresh = false;
    // Nothing is rendered while hidden; the flag left set reports through NeedRefresh that an
    // update is still owed.
    if (!isVisible()) {
        FNeedRefresh = true;
        return;
    }
    if (FInUpdating)
        QThread::msleep(100);
    FInUpdating = true;
    // Clears the flag on every way out of the function, an exception during rendering included.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FInUpdating};
    QCoreApplication::processEvents();
    if (F3DManager)
        F3DManager->Render3D(dynamic_cast<TCaProject*>(GetDocProject()), F3DManager->FCurRenderType);
}

// Finds where the pixel's ray crosses a plane square to the view axis. The depth d reduces to n +
// c, so a near plane of 0.1 and c = 500 give 500.1. Dividing by the cosine between the pixel's ray
// r and the axis v gives the distance along r, which grows towards the edges of the view.
QVector3D Tfrm3DViewer::MouseWorldPos(int X, int Y, bool AUseDepthOfView) const
{
    const T3DCamera& cam = FScene.Camera;
    double c = cam.DistanceToTarget();
    if (AUseDepthOfView && cam.DepthOfView > c)
        c = cam.DepthOfView;
    const double n = cam.NearPlane();
    const double d = (n + c) * n / ((n + c) - c);
    const int w = FView->width(), h = FView->height();
    const QVector3D r = ScreenToVector(cam, w, h, X, h - Y).normalized();
    const QVector3D v = ScreenToVector(cam, w, h, w * 0.5, h * 0.5).normalized();
    const double t = d / (double(QVector3D::dotProduct(r, v)) / double(v.length() * r.length()));
    return cam.Position + r * float(t);
}

void Tfrm3DViewer::FormMouseWheel(int ADelta, int X, int Y)
{
    const QVector3D p1 = MouseWorldPos(X, Y, false);
    // A delta of 120 gives 1.1 to the power -0.5, about 0.953, so the camera comes nearly 5
    // percent closer; a negative delta moves it away.
    FScene.Camera.AdjustDistanceToTarget(std::pow(1.1, -ADelta / 240.0));
    const QVector3D p2 = MouseWorldPos(X, Y, false);
    // What lay under the pointer has slipped to another pixel; moving the container by the
    // difference brings it back.
    if (p1 != p2)
        FScene.Container->Position += p2 - p1;
    Redraw();
}

void Tfrm3DViewer::wheelEvent(QWheelEvent* AEvent)
{
    // The event is in window coordinates, which include the toolbar; picking and zooming count
    // from the view's own corner.
    const QPoint at = FView->mapFrom(this, AEvent->position().toPoint());
    FormMouseWheel(AEvent->angleDelta().y(), at.x(), at.y());
    AEvent->accept();
}

void Tfrm3DViewer::ViewerMouseDown(Qt::MouseButton, Qt::MouseButtons AButtons, Qt::KeyboardModifiers, int X, int Y)
{
    Fdx = X;
    Fdy = Y;
    if (AButtons & Qt::RightButton)
        lastMouseWorldPos = MouseWorldPos(X, Y, true);
}

void Tfrm3DViewer::ViewerMouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AKeys, int X, int Y)
{
    // These are old minus new, and the camera takes them as degrees: dragging 10 pixels to the
    // right turns it by -10.
    const int dx = Fdx - X, dy = Fdy - Y;
    Fdx = X;
    Fdy = Y;
    if ((AButtons & Qt::LeftButton) && !(AKeys & Qt::ShiftModifier)) {
        FScene.Camera.MoveAroundTarget(dy, dx);
        Redraw();
    } else if (AButtons == Qt::RightButton && AKeys == Qt::NoModifier) {
        const QVector3D p = MouseWorldPos(X, Y, true);
        // A null vector stands for no starting point, so nothing pans until a right press has
        // stored one.
        if (!lastMouseWorldPos.isNull() && p != lastMouseWorldPos) {
            FScene.Container->Position += p - lastMouseWorldPos;
            lastMouseWorldPos = p;
            Redraw();
        }
    }
    // Any move cancels a pending double click, so a drag does not end in a pick.
    FIsClick = false;
}

T3DObject* Tfrm3DViewer::PickObject(int X, int Y) const
{
    const int w = FView->width(), h = FView->height();
    const T3DCamera& cam = FScene.Camera;
    // Half a pixel's width at distance one. With a focal length of 200 the tangent is 0.5, so a
    // view 500 pixels high gives 0.001, which is 0.4 units at distance 400.
    const double pixel = 0.5 * 2 * std::tan(cam.FieldOfView(h) * M_PI / 360) / std::max(1, h);
    std::vector<T3DObject*> hits;
    // Nine rays, one per pixel of a 3 x 3 block, let thin objects be hit by a near miss.
    // ScreenToVector counts Y from the bottom, hence h minus the row.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            for (T3DObject* obj : FScene.Pick(cam.Position, ScreenToVector(cam, w, h, X + dx, h - (Y + dy)), pixel))
                if (std::find(hits.begin(), hits.end(), obj) == hits.end())
                    hits.push_back(obj);
    if (hits.size() <= 1)
        return hits.empty() ? nullptr : hits.front();
    // Several: the first the pixel itself lies on, in scene order.
    const std::vector<T3DObject*> centre = FScene.Pick(cam.Position, ScreenToVector(cam, w, h, X, h - Y), pixel);
    std::vector<T3DObject*> ordered;
    FScene.Walk([&](T3DObject* AObj) {
        if (std::find(hits.begin(), hits.end(), AObj) != hits.end())
            ordered.push_back(AObj);
    });
    for (T3DObject* obj : ordered)
        if (std::find(centre.begin(), centre.end(), obj) != centre.end())
            return obj;
    return ordered.front();
}

void Tfrm3DViewer::ViewerMouseUp(Qt::MouseButton AButton, int X, int Y)
{
    if (!FIsClick || AButton != Qt::LeftButton)
        return;
    FIsClick = false;
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    T3DObject* picked = PickObject(X, Y);
    if (picked && picked->HasMaterial()) {
        TCaComponentList* comps = project ? project->GetCaComponentList() : nullptr;
        // The Tag is looked up as decimal text, so 42 becomes "42". When no component matches, the
        // window stays open and the selection is left alone.
        auto* comp = comps ? dynamic_cast<TCaComponent*>(comps->GetCompObjByID_Recusly(QString::number(picked->Tag))) : nullptr;
        if (!comp)
            return;
        close();
        if (IImageForm* form = TCaImageMediator::GetInstance().GetImageForm())
            form->LocateShapeAndShowClear(comp, true, true);
        return;
    }
    if (TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint())
        page->ClearSelectState();
    if (project)
        project->NotifyObservers(nullptr);
}
