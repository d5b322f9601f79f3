#pragma once
// Walks the shapes of a page, turns each drawn component into scene objects with the renderer
// its kind chooses, and shows the result in the viewer window it owns.
#include "View3D/unCa3DObjectRender.h"
#include <memory>

class TCaProject;
class TCaBluePrint;
class TCaComponent;
class Tfrm3DViewer;

class TCa3DObjectRenderManager {
public:
    TCa3DObjectRenderManager();
    ~TCa3DObjectRenderManager();
    TCa3DObjectRenderManager(const TCa3DObjectRenderManager&) = delete;
    TCa3DObjectRenderManager& operator=(const TCa3DObjectRenderManager&) = delete;

    // Rebuilds the scene from the project's current page (or its selection, or every page) and
    // shows it; raises what a renderer raised, after the scene is shown as far as it was built.
    void Render3D(TCaProject* AProject, TRenderType RenderType);

    Tfrm3DViewer* Viewer() const { return FViewer.get(); }
    TCaProject* GetProject() const { return FProject; }
    bool GetFirstRender() const { return FFirstRender; }
    TRenderType FCurRenderType = rtBluePrint;

    // The renderer's class name and, for the pipe renderer, the pipe size.
    static QString GetRenderClassName(TCaComponent* AComp, QString& APipeSize);
    // The result of "导管规格", else "配管规格", else "软管规格"; "nil" without any of them.
    static QString GetPipeSize(TCaComponent* AComp);

private:
    void RenderShapes(TRenderType RenderType);
    void RenderComponent(TCaComponent* AComp);
    void ShowScene();

    bool FFirstRender = true;
    std::unique_ptr<Tfrm3DViewer> FViewer;
    TCaProject* FProject = nullptr;
    TCaBluePrint* FCurBluePrint = nullptr;
    double FScale = 1;
};
