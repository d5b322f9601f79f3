/*
 * Sets up the 3D model action: the first run creates the render manager and draws with
 * rtBluePrint, later runs reuse it and keep its current render type.
 */
#include "Shell/unCaActionManager.h"
#include "Shell/unMainForm.h"
#include "View3D/unCa3DObjectRenderManager.h"

void TfrmMain::Add3DViewHandlers()
{
    ActionManager1->SetHandler(QStringLiteral("actShow3DModelExecute"), [this] { actShow3DModelExecute(); });
}

void TfrmMain::actShow3DModelExecute()
{
    if (!F3DManager) {
        F3DManager = std::make_unique<TCa3DObjectRenderManager>();
        F3DManager->Render3D(GetCurProject(), rtBluePrint);
    } else {
        F3DManager->Render3D(GetCurProject(), F3DManager->FCurRenderType);
    }
}
