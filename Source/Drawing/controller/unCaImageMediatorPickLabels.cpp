/*
 * Applies the remark display status of the image form to the components of the project after a CAD
 * pick. Line components take the setting as a flag of their own, whatever page is open. Other
 * components are walked down through their sections to the drawn shapes, and ShowLabel is called
 * for the shapes on the current page.
 */
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"

void TCaImageMediator::ShowLabelAfterCADPick()
{
    IImageForm* form = GetImageForm();
    TCaProject* prj = GetDataObj();
    if (!form || !prj)
        return;
    const TCaRemarkShowType status = form->GetRemarkShowStatus();
    if (status == rstNone)
        return;
    TCaBluePrint* page = GetCurBluePrint();
    TCaComponentList* comps = prj->GetCaComponentList();
    for (int i = 0; comps && i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i));
        if (!comp)
            continue;
        // Needs no page, so line hints are still updated when no blueprint is open.
        if (comp->GetDigitizerType() == tdtLines) {
            comp->SetShowLineHint(status == rstLine || status == rstAll);
            continue;
        }
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        for (int j = 0; page && sections && j < sections->Count(); ++j) {
            TCaDigitizerShape* shape = sections->GetSection(j)->GetDigitizerShape();
            // The owner test leaves shapes drawn on other pages untouched.
            if (shape && shape->GetOwner() == page->GetDigitizerShapeList())
                ShowLabel(page, shape, status == rstPoint || status == rstAll);
        }
    }
}
