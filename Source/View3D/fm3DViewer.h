#pragma once
// The window "三维展示": the scene the render manager builds, turned, panned and zoomed with
// the mouse, a floor face to show or hide, and a double click that finds a tube's component
// on the drawing.
#include "BusiModel/foundation/unBaseDataView.h"
#include "View3D/un3DScene.h"
#include <QWidget>

class QAction;
class QToolBar;
class TCaProject;
class TCa3DObjectRenderManager;

class Tfrm3DViewer : public QWidget, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit Tfrm3DViewer(QWidget* AParent = nullptr);
    ~Tfrm3DViewer() override;

    void InitData(TCa3DObjectRenderManager* AManager) { F3DManager = AManager; }
    // Observes the project until the window is freed or attached elsewhere.
    void AttachTo(TCaProject* AProject);
    TCaProject* AttachedProject() const { return FProject; }

    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }
    void UpdatebtnPressed() { }

    T3DScene& Scene() { return FScene; }
    T3DObject* Container() const { return FScene.Container; }
    T3DMaterialLibrary* MaterialLibrary() { return &FScene.Materials; }
    // Deletes everything under the container, the floor face too.
    void ClearScene();
    void SetCadencerEnabled(bool AValue);
    bool GetCadencerEnabled() const { return FCadencerEnabled; }
    // Shows the window maximised and records the reset view.
    void ShowViewer();
    void Redraw();
    bool HasGLView() const { return FHasGL; }
    QWidget* Viewer() const;
    T3DMultiPolygon* FloorFace() const { return FPlane; }

    // The world point under the viewer pixel; with AUseDepthOfView the depth of view when it
    // reaches further than the target.
    QVector3D MouseWorldPos(int X, int Y, bool AUseDepthOfView) const;

    // The viewer's input, in viewer pixels.
    void ViewerMouseDown(Qt::MouseButton AButton, Qt::MouseButtons AButtons, Qt::KeyboardModifiers AKeys, int X, int Y);
    void ViewerMouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AKeys, int X, int Y);
    void ViewerMouseUp(Qt::MouseButton AButton, int X, int Y);
    void ViewerDblClick() { FIsClick = true; }
    void FormMouseWheel(int ADelta, int X, int Y);
    // The object a click at the viewer pixel picks; none on empty space.
    T3DObject* PickObject(int X, int Y) const;

    QAction* actReset = nullptr;
    QAction* actViewFloorFace = nullptr;
    QAction* actHideFloorFace = nullptr;
    void actResetExecute();
    void actViewFloorFaceExecute();
    void actHideFloorFaceExecute();
    void chkViewFloorClick();

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;

private:
    void MakeFloorFace();
    void RecordResetView();
    T3DMultiPolygon* EnsureFloorFace();

    T3DScene FScene;
    QToolBar* tlb1 = nullptr;
    // A GL view, or where no GL context can be made a painted view of the same scene; both
    // hand their mouse input to the window.
    QWidget* FView = nullptr;
    bool FHasGL = false;
    int Fdx = 0, Fdy = 0;
    bool FIsClick = false;
    QVector3D lastMouseWorldPos;
    TCa3DObjectRenderManager* F3DManager = nullptr;
    TCaProject* FProject = nullptr;
    bool FNeedRefresh = false;
    bool FInUpdating = false;
    bool FCadencerEnabled = false;
    T3DMultiPolygon* FPlane = nullptr;
    double FPositionX = 0, FPositionY = 0, FPositionZ = 0;
    QVector4D FAsVector;
    QVector4D FContainerPosition;
};
