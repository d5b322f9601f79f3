/*
 * Registers the four concrete tube renderers with the factory; their abstract base is left out.
 */
#include "View3D/unCa3DObjectRender.h"
#include "View3D/unCaTube3DObjectRender.h"

void RegisterView3DClasses()
{
    TCa3DObjectRenderFactory::GetInstance()
        .RegisterOwnClasses<TCaPipe3DObjectRender, TCaLead3DObjectRender, TCaWaterPipe3DObjectRender,
                            TCaCircleAirhose3DObjectRender>();
}
