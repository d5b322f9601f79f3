// Crossing components on pipes, their fittings, and the heights of slant runs.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QVariant>
#include <cmath>

namespace {

// Keeps crossing components, the pipes they span and their elbows and clamps in step when a pipe
// changes. Pipes and crossings refer to each other by ID path in FSpanCompIDPathList, so nearly
// all of this needs a project to resolve the paths. A change goes from the pipe to its crossings,
// from each crossing to its other pipes, and on from there, while TDataType carries the old and
// new values and the user's answer. Sub-components are recognised by their composed names, so old
// names are used for finding and new ones for renaming. The rest keeps height, angle and end
// height of slant runs consistent and checks installation heights against a new standard height.
const QString DiameterCode = QStringLiteral("公称管径D_0");
const QString InstallHeightCode = QStringLiteral("安装高度");
const QString EndHeightCode = QStringLiteral("终点标高");
const QString AngleCode = QStringLiteral("水平夹角");
const QString TotalLengthCode = QStringLiteral("总线长");
const QString GroovedJoint = QStringLiteral("沟槽式连接");
const QString ElbowCountCode = QStringLiteral("弯头个数");
const QString ClampCountCode = QStringLiteral("卡箍个数");

// Default and current expression together.
void SetParamBoth(TCaCompParam* AParam, const QString& AExpr)
{
    // The default is written too, so that it doesn't keep the value from before the change.
    AParam->SetDefExpr(AExpr);
    AParam->SetParamExpr(AExpr);
}

// A code the list doesn't have is skipped silently, which lets callers set parameters that not
// every component carries.
void SetParamBoth(TCaCompParamList* AList, const QString& ACode, const QString& AExpr)
{
    if (TCaCompParam* param = AList->GetItemByCode(ACode))
        SetParamBoth(param, AExpr);
}

void RemoveParam(TCaCompParamList* AList, const QString& ACode)
{
    if (TCaCompParam* param = AList->GetItemByCode(ACode))
        (void)AList->Remove(param);
}

// The count of a fitting: set, or added as a number of pieces when missing.
void SetFittingCount(TCaCompParamList* AList, const QString& ACode, const QString& ACount)
{
    // An existing parameter keeps its units and group and only changes its value; a new one is set
    // up in full below.
    if (TCaCompParam* param = AList->GetItemByCode(ACode)) {
        SetParamBoth(param, ACount);
        return;
    }
    TCaCompParam* param =
        AList->AddParam(ACode, ACode, ACount, false, QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
    param->SetUnits(QStringLiteral("个"));
}

// The fitting takes its new name and count; it is drawn nowhere and has no height of its own.
void MakeFitting(TCaComponent* AFitting, const QString& AName, const QString& ACountCode, const QString& ACount)
{
    AFitting->SetName(AName);
    AFitting->SetDigitizerType(tdtNone);
    SetFittingCount(AFitting->GetParamList(), ACountCode, ACount);
    RemoveParam(AFitting->GetParamList(), InstallHeightCode);
}

void Recalc(TCaComponent* AComp, TObject* ASender)
{
    // Notify runs before Calc. This also brings in expressions that were set without notification.
    AComp->Notify(ASender, downMsg);
    (void)AComp->Calc();
}

} // namespace

// The name doubles as the key by which UpdateMixComp finds the elbow, so its format must match the
// stored names exactly. Material "PVC" and diameter 100 give "弯头 PVC DN100".
QString TCaComponent::ElbowName(const QString& AMaterial, double ADiameter)
{
    return QStringLiteral("弯头 ") + AMaterial + QStringLiteral(" DN") + FloatToStr(ADiameter);
}

QString TCaComponent::ClampName(const QString& AMaterial, double ADiameter)
{
    return QStringLiteral("卡箍 ") + AMaterial + QStringLiteral(" DN") + FloatToStr(ADiameter);
}

// Gives null for an empty path, for a component without a project, and for a path that leads to no
// component. Callers skip such entries.
TCaComponent* TCaComponent::ComponentAt(const QString& AIDPath)
{
    ICaIDItem* find = AIDPath.isEmpty() ? nullptr : GetFindIntf();
    return find ? dynamic_cast<TCaComponent*>(find->FindItemByIDPath(AIDPath)) : nullptr;
}

// A missing parameter reads as 0, so such a pipe matches a change only when the old diameter is 0
// as well.
double TCaComponent::NominalDiameter()
{
    TCaCompParam* param = FParamList->GetItemByCode(DiameterCode);
    return param ? param->GetParamValue() : 0;
}

// Looks at direct subs only and returns the first exact match; the tree below them is not
// searched.
TCaComponent* TCaComponent::SubCompNamed(const QString& AName) const
{
    for (const auto& item : FItems.Items)
        if (auto* sub = dynamic_cast<TCaComponent*>(item.get()); sub && sub->GetName() == AName)
            return sub;
    return nullptr;
}

// --- Passing a pipe change along -----------------------------------------------------------------

void TCaComponent::NotifySpanCompChange(const QString& SenderIDPath, TDataType& AData, bool CanShowMessage,
                                        const QString& CrossingPipeIdPath)
{
    if (FSpanCompIDPathList.isEmpty() || GetIsCrossingPipe() || !GetProjectIntf())
        return;
    // The question is asked once for all entries of this call.
    bool ask = CanShowMessage;
    // Iterates over a copy, so changes to the list during the nested updates can't disturb the
    // loop.
    const QStringList entries = FSpanCompIDPathList;
    for (const QString& path : entries) {
        // The crossing through which the change arrived is left out; otherwise the change would
        // run straight back.
        if (path == CrossingPipeIdPath)
            continue;
        TCaComponent* crossing = ComponentAt(path);
        if (crossing && crossing->GetIsCrossingPipe())
            UpdateCrossingPipeSpanComps(SenderIDPath, crossing, AData, ask);
    }
}

// Handles the pipes on one crossing. Both references carry the user's decision back to the caller,
// so it holds for the remaining pipes and crossings too.
void TCaComponent::UpdateCrossingPipeSpanComps(const QString& SenderIDPath, TCaComponent* ACrossing, TDataType& AData,
                                               bool& CanShowMessage)
{
    const QStringList entries = ACrossing->FSpanCompIDPathList;
    for (const QString& path : entries) {
        if (path == SenderIDPath)
            continue;
        TCaComponent* pipe = ComponentAt(path);
        // Only pipes still at the old diameter follow: for a change from 100 to 80, a pipe at 100
        // is updated and one at 65 is left alone. The comparison is exact.
        if (!pipe || pipe->NominalDiameter() != AData.OldDiameter)
            continue;
        if (AData.AllChange) {
            CanShowMessage = false;
            UpdateCrossingPipeOtherEnd(ACrossing, pipe, AData);
        } else if (CanShowMessage) {
            // Cleared before the question, so it is asked once whatever the answer. After a "no",
            // AllChange stays false and the remaining pipes are neither asked about nor changed.
            CanShowMessage = false;
            if (MessageDlg(QStringLiteral("是否同步更新跨越组合构件以及组合构件另一端的管？"), mtConfirmation,
                           MsgDlgButtons({mbYes, mbNo})) == mrYes) {
                // A "yes" is kept in the shared data, so later pipes take the first branch and are
                // updated silently.
                AData.AllChange = true;
                UpdateCrossingPipeOtherEnd(ACrossing, pipe, AData);
            }
        }
    }
}

// Updates the crossing first, then the pipe, then goes on from that pipe as the new sender. It is
// reached only with AllChange set, so the further pipes need no question and the message flag is
// passed as false.
void TCaComponent::UpdateCrossingPipeOtherEnd(TCaComponent* ACrossing, TCaComponent* APipe, TDataType& AData)
{
    UpdateMixComp(ACrossing, AData);
    APipe->SetName(AData.CompName);
    SetParamBoth(APipe->GetParamList(), ParamCodeCompName, AData.DefExpr);
    Recalc(APipe, APipe);
    APipe->NotifySpanCompChange(APipe->GetIDPath(), AData, false, ACrossing->GetIDPath());
}

// Updates the crossings of a horizontal pipe, but not the pipes at their other end, and asks
// nothing. A crossing follows only if another pipe on it still has the old diameter.
void TCaComponent::NotifyCrossingPipeUpdateForModifiedCompSet(const TDataType& AData)
{
    if (GetCompDirect() != cdHorizontal || GetIsCrossingPipe() || FSpanCompIDPathList.isEmpty() || !GetProjectIntf())
        return;
    const QString self = GetIDPath();
    const QStringList entries = FSpanCompIDPathList;
    for (const QString& path : entries) {
        TCaComponent* crossing = ComponentAt(path);
        if (!crossing)
            continue;
        for (const QString& other : crossing->FSpanCompIDPathList) {
            TCaComponent* pipe = other == self ? nullptr : ComponentAt(other);
            if (pipe && pipe->NominalDiameter() == AData.OldDiameter) {
                UpdateMixComp(crossing, AData);
                // One matching pipe is enough; without the break the crossing would be updated
                // once per match.
                break;
            }
        }
    }
}

// --- Fitting sets ---------------------------------------------------------------------------------------

TObject* TCaComponent::CheckElbowCompSet(const QString& AName, const QString& ASpec, const QString& AMaterial,
                                         const QString& ADiameter)
{
    ICaProject* prj = GetProjectIntf();
    auto* sets = prj ? Supports<ICaComponentSetList>(prj->GetComponentSetList()) : nullptr;
    if (!sets)
        return nullptr;
    // A set that already fits by name and spec is reused, so repeated updates don't create
    // another. Without a project the answer is null.
    if (TObject* found = sets->FindItemByNameAndSpec(AName, ASpec))
        return found;
    return CreateFittingCompSet(AName, ASpec, QStringLiteral("弯头"), AMaterial, ADiameter);
}

// Finds or creates the clamp set in the same way as the elbow set. UpdateMixComp also uses the
// result as the maker of a missing clamp.
TObject* TCaComponent::GetClampCompSet(const QString& AName, const QString& ASpec, const QString& AMaterial,
                                       const QString& ADiameter)
{
    ICaProject* prj = GetProjectIntf();
    auto* sets = prj ? Supports<ICaComponentSetList>(prj->GetComponentSetList()) : nullptr;
    if (!sets)
        return nullptr;
    if (TObject* found = sets->FindItemByNameAndSpec(AName, ASpec))
        return found;
    return CreateFittingCompSet(AName, ASpec, QStringLiteral("卡箍"), AMaterial, ADiameter);
}

TObject* TCaComponent::CreateFittingCompSet(const QString& AName, const QString& ASpec, const QString& AFittingType,
                                            const QString& AMaterial, const QString& ADiameter)
{
    // The project's set list reaches the current system library.
    ICaProject* prj = GetProjectIntf();
    auto* sets = prj ? Supports<ICaComponentSetList>(prj->GetComponentSetList()) : nullptr;
    return sets ? sets->CreateFittingCompSet(AName, ASpec, AFittingType, AMaterial, ADiameter) : nullptr;
}

// --- One crossing component ------------------------------------------------------------------------

void TCaComponent::UpdateMixComp(TCaComponent* AMixComp, const TDataType& AData)
{
    // Works in a fixed order: the crossing's own parameters, the existing subs, a recalculation,
    // the clamp added or removed to suit the connection, and last the counts on the run.
    if (!AMixComp)
        return;
    TCaCompParamList* params = AMixComp->GetParamList();
    SetParamBoth(params, QStringLiteral("构件材质"), AData.NewTextures);
    SetParamBoth(params, DiameterCode, FloatToStr(AData.NewDiameter));
    SetParamBoth(params, QStringLiteral("连接方式"), AData.ConnectMode);

    // The subs still carry names made of the old material and diameter, so those are needed to
    // find them, and the new ones to rename them.
    const QString oldElbow = ElbowName(AData.OldTextures, AData.OldDiameter);
    const QString oldClamp = ClampName(AData.OldTextures, AData.OldDiameter);
    const QString newElbow = ElbowName(AData.NewTextures, AData.NewDiameter);
    const QString newClamp = ClampName(AData.NewTextures, AData.NewDiameter);
    TCaComponent* elbow = nullptr;
    TCaComponent* clamp = nullptr;
    for (int i = 0; i < AMixComp->Count(); ++i) {
        auto* sub = dynamic_cast<TCaComponent*>(AMixComp->GetSubComp(i));
        if (!sub)
            continue;
        TCaCompParamList* subParams = sub->GetParamList();
        if (sub->GetName() == AData.OldCompName) {
            sub->SetName(AData.CompName);
            if (sub->GetCompDirect() == cdHorizontal) {
                SetParamBoth(subParams, QStringLiteral("说明"), QStringLiteral("水平走向"));
                RemoveParam(subParams, InstallHeightCode);
            } else if (sub->GetCompDirect() == cdVertical) {
                // A vertical part gives up its own heights and length, while a horizontal one
                // above loses only the installation height.
                for (const QString& code : {InstallHeightCode, QStringLiteral("起点标高"), EndHeightCode,
                                            QStringLiteral("垂直长度")})
                    RemoveParam(subParams, code);
                // A vertical part that holds a "管卡" gets its count set to 0.
                if (sub->SubCompNamed(QStringLiteral("管卡")))
                    SetParamBoth(subParams, QStringLiteral("个数"), QStringLiteral("0"));
            }
        } else if (sub->GetName() == oldElbow) {
            (void)CheckElbowCompSet(newElbow, AMixComp->GetCompSpec(), AData.NewTextures, FloatToStr(AData.NewDiameter));
            // The count is fixed at 4 for elbows and 8 for clamps, whatever the fitting had
            // before. The set was requested just above so that one exists under the new name.
            MakeFitting(sub, newElbow, ElbowCountCode, QStringLiteral("4"));
            elbow = sub;
        } else if (sub->GetName() == oldClamp && AData.ConnectMode == GroovedJoint) {
            (void)GetClampCompSet(newClamp, AMixComp->GetCompSpec(), AData.NewTextures, FloatToStr(AData.NewDiameter));
            // Reached only for a grooved connection. For other connections the clamp keeps its old
            // name, by which the block below finds and deletes it.
            MakeFitting(sub, newClamp, ClampCountCode, QStringLiteral("8"));
            clamp = sub;
        }
    }
    // Needed before the connection is read: GetParamResult reflects the new expression only once
    // it has been calculated.
    Recalc(AMixComp, this);

    if (TCaCompParam* connect = params->GetItemByCode(QStringLiteral("连接方式"))) {
        if (connect->GetParamResult() != GroovedJoint) {
            if (TCaComponent* old = AMixComp->SubCompNamed(oldClamp)) {
                // The pointer is dropped before the delete, so that linkCount below never sees a
                // deleted clamp.
                if (old == clamp)
                    clamp = nullptr;
                AMixComp->Delete(AMixComp->IndexOf(old));
            }
        } else if (!AMixComp->SubCompNamed(newClamp)) {
            // Grooved but without a clamp, for example after a change from another connection: a
            // new one is made from the set.
            auto* maker = Supports<ICaComponentMaker>(GetClampCompSet(newClamp, AMixComp->GetCompSpec(),
                                                                      AData.NewTextures, FloatToStr(AData.NewDiameter)));
            std::unique_ptr<TCaBaseItem> item = maker ? maker->CreateComponent(cdHorizontal, false) : nullptr;
            if (auto* made = dynamic_cast<TCaComponent*>(item.get())) {
                (void)item.release();
                // The item was released only after the cast succeeded; one of another type is
                // still freed by its unique_ptr. From here the pointer is wrapped again for Add
                // and used further only if Add accepts it.
                made->SetOwner(AMixComp);
                if (AMixComp->IOwningList::Add(std::unique_ptr<TCaComponent>(made)) >= 0) {
                    MakeFitting(made, made->GetName(), ClampCountCode, QStringLiteral("8"));
                    clamp = made;
                }
            }
        }
        Recalc(AMixComp, this);
    }

    // Searched by the new name, because the loop above has already renamed the run. Without a
    // horizontal run the counts are not linked.
    TCaComponent* run = AMixComp->SubCompNamed(AData.CompName);
    const bool horizontalRun = run && run->GetCompDirect() == cdHorizontal;
    auto linkCount = [&](TCaComponent* AFitting, const QString& ACountCode) {
        if (!AFitting || AMixComp->IndexOf(AFitting) < 0 || !horizontalRun)
            return;
        // The fitting's quantity refers to its own count, and the run gets the count's result. For
        // an elbow the quantity becomes "[弯头个数]" and the run's 弯头个数 becomes "4", provided the run
        // has that parameter.
        SetParamBoth(AFitting->GetParamList(), QStringLiteral("工程量"), QLatin1Char('[') + ACountCode + QLatin1Char(']'));
        TCaCompParam* count = AFitting->GetParamList()->GetItemByCode(ACountCode);
        SetParamBoth(run->GetParamList(), ACountCode, count ? count->GetParamResult() : QString());
    };
    linkCount(elbow, ElbowCountCode);
    linkCount(clamp, ClampCountCode);
    AMixComp->Notify(this, downMsg);
}

// --- Deleting ----------------------------------------------------------------------------------------

void TCaComponent::ClearSpanCompRelation(TCaComponent* AComp)
{
    if (!AComp || AComp->FSpanCompIDPathList.isEmpty() || !GetProjectIntf())
        return;
    const QString compPath = AComp->GetIDPath();
    // A crossing that goes away only has its path struck from the pipes it spans. For a pipe, the
    // crossings on it go as well, as below.
    if (AComp->GetIsCrossingPipe()) {
        for (const QString& path : AComp->FSpanCompIDPathList)
            if (TCaComponent* pipe = ComponentAt(path))
                pipe->FSpanCompIDPathList.removeAll(compPath);
        return;
    }
    // The copy is needed: AComp is normally among the pipes spanned by its own crossings, so the
    // inner loop shortens the original list.
    const QStringList entries = AComp->FSpanCompIDPathList;
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        TCaComponent* crossing = ComponentAt(entries[i]);
        if (!crossing)
            continue;
        // The path is read and struck from all spanned pipes while the crossing still exists; the
        // removal from its list comes last.
        const QString crossingPath = crossing->GetIDPath();
        for (const QString& path : crossing->FSpanCompIDPathList)
            if (TCaComponent* spanned = ComponentAt(path))
                spanned->FSpanCompIDPathList.removeAll(crossingPath);
        // The list that owns it is the first owner that is no component.
        TObject* owner = crossing->GetOwner();
        // Climbs through parent components, as a crossing may sit inside another component.
        while (auto* comp = dynamic_cast<TCaComponent*>(owner))
            owner = comp->GetOwner();
        // This object is excluded, so the method doesn't remove the component it is running on.
        if (auto* list = Supports<IList>(owner); list && crossing != this)
            (void)list->Remove(crossing);
    }
}

// --- Slant runs and the standard height ----------------------------------------------------------------

void TCaComponent::UpdateSlantCompAngleAndEndHeight(const QString& AParamCode)
{
    TCaCompParam* start = FParamList->GetItemByCode(InstallHeightCode);
    TCaCompParam* end = FParamList->GetItemByCode(EndHeightCode);
    TCaCompParam* angle = FParamList->GetItemByCode(AngleCode);
    TCaCompParam* total = FParamList->GetItemByCode(TotalLengthCode);
    // All four parameters are needed, and a total length of 0 is refused because the angle formula
    // divides by it.
    if (!start || !end || !angle || !total || total->GetParamValue() == 0)
        return;
    // With a height of 3, a length of 10 and an angle of 45 degrees the end height is 3 + 10 * 1 =
    // 13. The angle formula below reverses this: the arctangent of (13 - 3) / 10 is 45 degrees.
    const QString endFormula = QStringLiteral("[安装高度]+[总线长]*_TAN(_DTOR([水平夹角]))");
    if (SameText(AParamCode, InstallHeightCode)) {
        const QString result = angle->GetParamResult();
        // The angle may still hold the formula that depends on the end height. It is frozen at its
        // current result first; otherwise angle and end height would each be computed from the
        // other.
        if (angle->GetParamExpr() != result) {
            angle->SetParamExprWithOutNotify(result);
            angle->SetDefExpr(result);
        }
        end->SetParamExprWithOutNotify(endFormula);
    } else if (SameText(AParamCode, AngleCode)) {
        end->SetParamExprWithOutNotify(endFormula);
    } else if (SameText(AParamCode, EndHeightCode)) {
        // With the end height edited, the angle becomes the computed side. It is set without
        // notification, as the others are, so that a single recalculation follows once the
        // expressions agree.
        angle->SetParamExprWithOutNotify(QStringLiteral("_RTOD(_ARCTAN(([终点标高]-[安装高度])/[总线长]))"));
    } else {
        return;
    }
    Recalc(this, this);
}

void TCaComponent::NotifyVerticalPipeUpadateAfterModifySlantComp()
{
    // Only slant runs with vertical parts attached have anything to pass on.
    if (GetCompDirect() != cdSlant || FVerticalSubCompList.isEmpty() || !GetProjectIntf())
        return;
    std::unique_ptr<TCaBaseVerticalPipe> rules =
        TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(GetCompSpec());
    // The rules are chosen by the run's spec; a spec without rules of its own leaves the vertical
    // parts unchanged.
    if (!rules)
        return;
    const QString self = GetIDPath();
    for (const QString& path : FVerticalSubCompList) {
        TCaComponent* sub = ComponentAt(path);
        auto* owner = sub ? dynamic_cast<TCaComponent*>(sub->GetOwner()) : nullptr;
        // The list may name parts that no longer exist or now belong to another pipe; only those
        // that still point back at this run are changed.
        if (!owner || sub->GetPipeCompIDPath() != self)
            continue;
        rules->SetVerticalPipeRelativeParamExpr(this, owner, sub);
        Recalc(sub, sub);
    }
}

bool TCaComponent::NotifyStdHeightChanged(const QString& ANewValue)
{
    // False is returned only for the answer -2 below; components that aren't drawn as lines and
    // cases with nothing to check return true.
    if (GetDigitizerType() != tdtLines)
        return true;
    // Set before the check, so it holds even when the check doesn't apply.
    FIsStdHeightChanged = true;
    ICaFloor* floor = GetCompFloor();
    const QString layType = FParamList->GetParamExprByCode(ParamCodeLayMode);
    // On the floor "其它层", or without a floor, the check is made only for the lay modes "FC" and
    // "FE".
    const bool applies = (floor && floor->GetFloorName() != QStringLiteral("其它层")) || layType == QStringLiteral("FC") ||
                         layType == QStringLiteral("FE");
    if (!applies)
        return true;
    TCaCompParam* height = FParamList->GetItemByCode(InstallHeightCode);
    // Converts the floor height from metres to the parameter's unit: for a parameter in mm, 3.3 m
    // becomes 3300. The factor is 1 without a converter or parameter. The new value itself is
    // passed unconverted, and text that is no number counts as 0.
    const double factor = UnitExchanger && height ? UnitExchanger->UnitsExchange(QStringLiteral("m"), height->GetUnits()) : 1;
    const double floorHeight = (floor ? floor->GetHeight() : 0) * factor;
    const qint32 answer =
        CheckLayTypeMatchInstallHeight(layType, StrToFloatDef(ANewValue, 0), floorHeight, true, nullptr);
    // Both negative answers mark the component for modification, but only -2 also makes the method
    // return false; -1 lets it return true.
    if (answer == -2) {
        FNeedToModify = true;
        return false;
    }
    if (answer == -1)
        FNeedToModify = true;
    return true;
}
