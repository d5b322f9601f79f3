#include "BusiModel/systems/unCaVerticalSubComp.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"

std::unique_ptr<TCaBaseComponent> CreateVerticalFromSet(
    TObject* ACompSet, TCaBaseComponent* APipeComp, QString& ALoopIDPath, QString& AErrMsg)
{
    AErrMsg.clear();
    if (!APipeComp)
        return nullptr;
    auto* set = dynamic_cast<TCaComponentSet*>(ACompSet);
    if (!set)
        if (auto* pipe = dynamic_cast<TCaComponent*>(APipeComp))
            set = dynamic_cast<TCaComponentSet*>(pipe->FindItemByIDPath(pipe->GetComponentSetIDPath()));
    if (!set)
        return nullptr;
    std::unique_ptr<TCaBaseItem> item
        = set->HasVerticalTemplate() ? set->CreateComponent(cdVertical, false) : nullptr;
    auto* made = dynamic_cast<TCaBaseComponent*>(item.get());
    if (!made) {
        AErrMsg = QStringLiteral("构件分类“%1”不存在垂直走向管线，\r\n无法新增！").arg(set->GetName());
        return nullptr;
    }
    item.release();
    std::unique_ptr<TCaBaseComponent> vertical(made);
    vertical->SetDigitizerType(tdtNone);
    ALoopIDPath = APipeComp->GetLoopIDPath();
    return vertical;
}

bool IsRiserLineCompSet(TObject* ACompSet)
{
    auto* set = dynamic_cast<TCaComponentSet*>(ACompSet);
    return set && (set->GetDirection() == cdHorizontal || set->GetDirection() == cdSlant)
           && set->GetDigitizerType() == tdtLines;
}
