#include "Forms/library_forms/unFrmComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"

void TfrmComponentSet::StartNewComponent(TObject* ACompSet)
{
    FStartedCompSet = ACompSet ? ACompSet : FCurCompSet;
    auto* set = dynamic_cast<TCaComponentSet*>(FStartedCompSet);
    auto* loops = FProject ? dynamic_cast<TCaLoopList*>(FProject->CurLoopList()) : nullptr;
    auto* loop = loops ? dynamic_cast<TCaLoop*>(loops->GetCurLoop()) : nullptr;
    if (!set || !loop || loop->GetMainMaterialCompSet() != set)
        return;
    if (TCaTemplateComponent* temp = set->GetTemplateComponent(0))
        temp->GetParamList()->SetParamExpr(QStringLiteral("敷设方式"),
                                           temp->GetCompDirect() == cdVertical ? loop->GetVerLayType() : loop->GetHorLayType());
}
