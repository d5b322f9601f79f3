#pragma once
// Every class, form and hook the program registers before its window is made: the program
// and the build's layout maker register the same, so their windows are the same.
#include "App/unCaAppGlobals.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "Drawing/cad/edit/unCaCADEditRegistry.h"
#include "Drawing/controller/forms/unControllerForms.h"
#include "Drawing/controller/ui/unCaLocateShapeCommand.h"
#include "Forms/reports/unFrmLocateCompSummary.h"
#include "Shell/unCaRibbonSkin.h"
#include "View3D/unCa3DObjectRender.h"

inline void RegisterProgramClasses()
{
    RegisterAllClasses();
    RegisterControllerUiClasses();
    RegisterReportsClasses();
    RegisterControllerForms();
    RegisterCADEditClasses();
    RegisterView3DClasses();
    InstallFoundationUi();
    InstallFloorSettingFrame();
    InstallCompSetPropEditDialog();
    RegisterRibbonSkins();
}
