/*
 * Builds vertical components from a set's template and adds terminals to a cabinet for the wires
 * that need them. CreateVerticalChannelFromSet wraps CreateVerticalFromSet, and both hand
 * ownership of an unattached component to the caller. CreateCabinetTerminals instead attaches what
 * it makes to the device and returns a count. It first creates and links the terminals, then fills
 * in their remaining parameters and calculates them.
 */
#include "BusiModel/systems/unCaVerticalSubComp.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include <vector>

std::unique_ptr<TCaBaseComponent> CreateVerticalFromSet(
    TObject* ACompSet, TCaBaseComponent* APipeComp, QString& ALoopIDPath, QString& AErrMsg)
{
    // Cleared up front so that a null result with an empty message means there was no pipe or no
    // set to work with, and a null result with text means the set could not supply a vertical
    // component.
    AErrMsg.clear();
    if (!APipeComp)
        return nullptr;
    auto* set = dynamic_cast<TCaComponentSet*>(ACompSet);
    if (!set)
        if (auto* pipe = dynamic_cast<TCaComponent*>(APipeComp))
            set = dynamic_cast<TCaComponentSet*>(pipe->GetComponentSet());
    if (!set)
        return nullptr;
    std::unique_ptr<TCaBaseItem> item
        = set->HasVerticalTemplate() ? set->CreateComponent(cdVertical, false) : nullptr;
    auto* made = dynamic_cast<TCaBaseComponent*>(item.get());
    if (!made) {
        AErrMsg = QStringLiteral("构件分类“%1”不存在垂直走向管线，\r\n无法新增！").arg(set->GetName());
        return nullptr;
    }
    // The cast pointer is checked before release, so a component of the wrong type is still freed
    // by item. From here made is the sole handle until vertical takes it over.
    item.release();
    std::unique_ptr<TCaBaseComponent> vertical(made);
    vertical->SetDigitizerType(tdtNone);
    ALoopIDPath = APipeComp->GetLoopIDPath();
    return vertical;
}

std::unique_ptr<TCaBaseComponent> CreateVerticalChannelFromSet(
    TObject* ACompSet, TCaBaseComponent* APipeComp, QString& ALoopIDPath, QString& AErrMsg)
{
    std::unique_ptr<TCaBaseComponent> vertical = CreateVerticalFromSet(ACompSet, APipeComp, ALoopIDPath, AErrMsg);
    if (vertical) {
        auto* set = dynamic_cast<TCaComponentSet*>(ACompSet);
        // The flag follows ACompSet itself. When the component came from the pipe's own set
        // because ACompSet was none, the answer is "否".
        TCaBaseVerticalPipe::SetExprIfHas(vertical.get(), QStringLiteral("是否竖直通道"),
            set && set->GetCanSetIsVertChannels() ? QStringLiteral("是") : QStringLiteral("否"));
    }
    return vertical;
}

bool IsRiserLineCompSet(TObject* ACompSet)
{
    auto* set = dynamic_cast<TCaComponentSet*>(ACompSet);
    return set && (set->GetDirection() == cdHorizontal || set->GetDirection() == cdSlant)
           && set->GetDigitizerType() == tdtLines;
}

int CreateCabinetTerminals(TObject* ACompSet, TCaBaseComponent* ADeviceComp, TCaBaseComponent* AComp,
                           TCaBaseComponent* APipeComp)
{
    auto* project = APipeComp ? Supports<ICaProject>(APipeComp->GetRoot()) : nullptr;
    auto* sets = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr;
    if (!project || !sets || !ADeviceComp || !AComp)
        return 0;
    // Only cabinets and boxes hold terminal blocks; asking for the terminal set would make one.
    if (auto* device = dynamic_cast<TCaComponent*>(ADeviceComp); device && !device->IsCabinets())
        return 0;
    // A set moved from another speciality falls back on that speciality's rules.
    auto* set = dynamic_cast<TCaComponentSet*>(ACompSet);
    // The former speciality counts only if one is recorded and it differs from the present one;
    // otherwise the second lookup would repeat the same question.
    const bool hasFormer = set && !set->GetOriCompSpec().isEmpty() && set->GetOriCompSpec() != set->GetCompSpec();
    qint32 minNorm = 6;
    if (!project->GetRuleGenTerminalsMinWireNorm(minNorm, QString()) && hasFormer)
        project->GetRuleGenTerminalsMinWireNorm(minNorm, set->GetOriCompSpec());
    QStringList models;
    project->GetRuleGenTerminalsNeedCalculateWireSize(models, QString());
    if (models.isEmpty() && hasFormer)
        project->GetRuleGenTerminalsNeedCalculateWireSize(models, set->GetOriCompSpec());
    TCaComponentSet* terminals = sets->GetTerminalsCompSet(ADeviceComp->GetCompSpec());
    if (!terminals)
        return 0;

    // AComp itself comes first, then its direct children; deeper levels are not visited.
    std::vector<TCaBaseComponent*> wires{AComp};
    for (int i = 0; i < AComp->Count(); ++i)
        wires.push_back(AComp->GetSubComp(i));
    std::vector<TCaBaseComponent*> made;
    for (TCaBaseComponent* wire : wires) {
        TCaCompParam* spec = nullptr;
        // On true, spec has to point at the wire's parameter, because its expression is copied to
        // the terminal below.
        if (!TCaBaseVerticalPipe::WireNeedTerminal(wire, minNorm, models, &spec))
            continue;
        std::unique_ptr<TCaBaseItem> item = terminals->CreateComponent(cdHorizontal, false);
        auto* terminal = dynamic_cast<TCaBaseComponent*>(item.get());
        if (!terminal)
            continue;
        // Ownership passes from item to the device, which takes the terminal through Add. The
        // terminal's ID path is read for the wire only after it has its place there.
        item.release();
        terminal->SetOwner(ADeviceComp);
        ADeviceComp->Add(terminal);
        TCaBaseVerticalPipe::SetExprIfHas(terminal, QStringLiteral("单根导线截面"), spec->GetParamExpr());
        TCaBaseVerticalPipe::CopyWireCount(wire, terminal);
        if (auto* wireComp = dynamic_cast<TCaComponent*>(wire))
            wireComp->AddRelationTerminal(terminal->GetIDPath());
        made.push_back(terminal);
    }
    for (TCaBaseComponent* terminal : made) {
        terminal->SetDigitizerType(tdtNone);
        if (TCaCompParam* process = TCaBaseVerticalPipe::ParamOf(terminal, QStringLiteral("施工工艺")))
            process->SetParamExprSilent(QStringLiteral("焊铜"));
        TCaBaseVerticalPipe::SetExprIfHas(terminal, QStringLiteral("箱柜名称"), ADeviceComp->GetName());
        terminal->SetLoopIDPath(ADeviceComp->GetLoopIDPath());
        // Records the pipe's path on the terminal; TCaVerPipeRelationList::CreateItem compares
        // such a path with a pipe's to tell whether a component belongs to another one. APipeComp
        // is not null here, because without it project would have been null.
        if (auto* terminalComp = dynamic_cast<TCaComponent*>(terminal))
            terminalComp->SetPipeCompIDPath(APipeComp->GetIDPath());
        // Calculated last, once the parameters set above are in place.
        terminal->Calc();
    }
    return int(made.size());
}
