/*
 * Picks the component set from which an electric device's vertical sub-component is made and
 * supplies its slanted elevations and reserved length. Creation goes through one override that may
 * swap the line's set for a soft-pipe set and then hands over to the device base class. When a
 * vertical pipe is dropped, its reserved length is collected from the component tree and moved to
 * the line. The weak-current class reuses the electric one but calls higher base classes directly
 * where the electric behaviour must not apply.
 */
#include "BusiModel/systems/vertical_pipes/unCaElectricVerticalPipe.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unCaAutoDisposeLineForBridgeCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <cmath>

namespace {

const QString cElectric = QStringLiteral("电气");
const QString cCeiling = QStringLiteral("吊顶");
// Looked for in a reserved-length expression and appended to that expression's result, which then
// no longer reads as a plain number.
const QString cBoxMark = QStringLiteral("{箱体半周长预留}");

TCaBaseComponent* AsComp(TObject* AObj) { return dynamic_cast<TCaBaseComponent*>(AObj); }

// An empty text stands both for no component and for one that is no TCaBasePrjComp, so a
// comparison with the ceiling position fails for these.
QString InstallPositionOf(TCaBaseComponent* AComp)
{
    auto* prj = dynamic_cast<TCaBasePrjComp*>(AComp);
    return prj ? prj->GetInstallPosition() : QString();
}

// Device and line given, the device's set has an install position and the line is electric.
bool ElectricPairWithPosition(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp)
{
    if (!ADeviceComp || !APipeComp)
        return false;
    TCaComponentSet* set = TCaDeviceVerticalPipe::CompSetOf(ADeviceComp);
    return set && set->IsHasInstallPosition() && APipeComp->GetCompSpec() == cElectric;
}

bool HasVerticalSubItem(TCaBaseComponent* ADeviceComp)
{
    auto* comp = dynamic_cast<TCaComponent*>(ADeviceComp);
    return comp && comp->HasVerticalSubItem();
}

} // namespace

// The install position is tested for all three subclasses here, while IsNeedSynchronismSoftPipe
// tests it only for "电气配管". So "导线-导管" to a device that is not in a ceiling gives false here and
// true there, and "电气配线" to a ceiling device gives true here and false there.
bool TCaElectricVerticalPipe::IsNeedChangeSoftPipe(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp)
{
    if (!ElectricPairWithPosition(ADeviceComp, APipeComp))
        return false;
    const QString subClass = SubClassOf(APipeComp);
    return (subClass == QStringLiteral("导线-导管") || subClass == QStringLiteral("电气配线")
               || subClass == QStringLiteral("电气配管"))
        && InstallPositionOf(ADeviceComp) == cCeiling;
}

bool TCaElectricVerticalPipe::IsNeedSynchronismSoftPipe(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp)
{
    if (!ElectricPairWithPosition(ADeviceComp, APipeComp))
        return false;
    const QString subClass = SubClassOf(APipeComp);
    return subClass == QStringLiteral("导线-导管")
        || (subClass == QStringLiteral("电气配管") && InstallPositionOf(ADeviceComp) == cCeiling);
}

// The caller never owns the result: it is ASet itself, a set already in the list, or a new one
// that the list has taken over. ASet comes back unchanged when it is in no list or the copy gets
// no name.
TCaComponentSet* TCaElectricVerticalPipe::GetSoftPipeCompSet(TCaComponentSet* ASet)
{
    auto* list = ASet ? dynamic_cast<TCaComponentSetList*>(ASet->GetOwner()) : nullptr;
    if (!list)
        return ASet;
    std::unique_ptr<TCaComponentSet> soft = CopyCompSet(ASet);
    // The name is derived from the copy, so the copy must be changed before AutoNameOf sees it.
    soft->ModifyWireNumberAndSortPipe(true);
    const QString name = AutoNameOf(soft.get());
    // Without a naming rule there is no name to find the soft-pipe set by again.
    if (name.isEmpty())
        return ASet;
    soft->SetName(name);
    // On a hit the fresh copy is destroyed with the unique_ptr, so repeated calls for the same set
    // share one soft-pipe set instead of filling the list.
    if (TCaComponentSet* found = list->FindItemByNameAndSpec(name, soft->GetCompSpec()))
        return found;
    // Taken before release(), which leaves the unique_ptr empty.
    TCaComponentSet* made = soft.get();
    made->SetOwner(list);
    list->Add(soft.release());
    return made;
}

std::unique_ptr<TCaBaseComponent> TCaElectricVerticalPipe::CreateVerticalSubComponent(TObject* ACompSet,
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery,
    bool& AStop, QString& ALoopIDPath, QString& AErrMsg, bool AIsDoOnlyOnePipe)
{
    AStop = false;
    AErrMsg.clear();
    const bool soft = IsNeedChangeSoftPipe(ADeviceComp, APipeComp);
    const bool hasVertical = HasVerticalSubItem(ADeviceComp);
    // The device already has its vertical pipe and only one is wanted. This null result is no
    // error: AStop is false and AErrMsg is empty.
    if (soft && AIsDoOnlyOnePipe && hasVertical)
        return nullptr;
    if (!APipeComp)
        return nullptr;
    // A set given by the caller wins over the line's own set.
    TObject* set = ACompSet ? ACompSet : CompSetOf(APipeComp);
    auto* compSet = dynamic_cast<TCaComponentSet*>(set);
    if (compSet && dynamic_cast<TCaComponentSetList*>(compSet->GetOwner()) && AIsDoOnlyOnePipe && soft
        && !hasVertical)
        set = GetSoftPipeCompSet(compSet);
    return TCaDeviceVerticalPipe::CreateVerticalSubComponent(
        set, ADeviceComp, APipeComp, AQuery, AStop, ALoopIDPath, AErrMsg, AIsDoOnlyOnePipe);
}

// Returns true on every path; the outcome lies in ATrayMode and ACompSet. Both change only when a
// bridge command is active and no direct sub-component of the device has a subclass containing the
// command's container subclass. Deeper levels are not searched.
bool TCaElectricVerticalPipe::ChooseCompSet(
    TObject*& ACompSet, TCaBaseComponent* ADeviceComp, TCaBaseComponent*, bool& ATrayMode)
{
    ATrayMode = false;
    auto* command
        = dynamic_cast<TCaAutoDisposeLineForBridgeCommand*>(TCaImageMediator::GetInstance().GetCommand());
    if (!command)
        return true;
    const QString container = command->GetContainerSubClass();
    for (int i = 0; i < ADeviceComp->Count(); ++i)
        if (SubClassOf(ADeviceComp->GetSubComp(i)).contains(container))
            return true;
    ATrayMode = true;
    ACompSet = command->OldCompSet();
    return true;
}

void TCaElectricVerticalPipe::AfterVerticalAdded(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp)
{
    CopyWiringForm(APipeComp, AVerticalComp);
}

bool TCaElectricVerticalPipe::CopiesWireCount(
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, bool AIsDoOnlyOnePipe)
{
    // The count is held back only when both conditions meet: a "导线-导管" line in one-pipe mode gives
    // false, the same line outside that mode gives true.
    return !(AIsDoOnlyOnePipe && IsNeedSynchronismSoftPipe(ADeviceComp, APipeComp));
}

// Builds expression text and evaluates nothing: the rise is the distance times the tangent of the
// line's angle, added to the install height. A distance of 3 at 45 degrees ends 3 above that
// height.
QString TCaElectricVerticalPipe::SlantEndHeightExpr(double ADistance)
{
    return PipeRef(QStringLiteral("安装高度")) + QStringLiteral("+") + FloatToStr(RoundTo(ADistance, -2))
        + QStringLiteral("*_TAN(_DTOR(") + PipeRef(QStringLiteral("水平夹角")) + QStringLiteral("))");
}

void TCaElectricVerticalPipe::SetSlantStartEndPointHeightExpr(TObject* ADeviceComp, TObject* APipeComp, TObject* AVerticalComp)
{
    TCaBaseComponent* vertical = AsComp(AVerticalComp);
    // Set before the checks below, so the start elevation stands even when the end elevation is
    // left alone.
    SetExprIfHas(vertical, QStringLiteral("起点标高"), ParentRef(QStringLiteral("安装高度")), true);
    if (!ParamOf(vertical, QStringLiteral("终点标高")))
        return;
    TCaBaseComponent* pipe = AsComp(APipeComp);
    TGPointF devicePt, linePt;
    TCaDigitizerShape* lineShape = FirstShapeOf(pipe);
    if (!lineShape || !FirstPoints(AsComp(ADeviceComp), pipe, devicePt, linePt))
        return;
    // Dividing by the image scale keeps the reach constant on screen: a scale of 3 gives a radius
    // of 5 in drawing units.
    double radius = 15 / TCaImageMediator::GetInstance().GetImageScale();
    double x = 0, y = 0;
    QString pointType;
    // Only success counts here. The snapped x and y are not used; the distance is measured from
    // the points found by FirstPoints.
    if (!lineShape->SnapPoint(devicePt.x, devicePt.y, radius, x, y, pointType))
        return;
    SetExprIfHas(vertical, QStringLiteral("终点标高"),
        SlantEndHeightExpr(GetSlantDistance(pipe, &devicePt, &linePt)), true);
}

void TCaElectricVerticalPipe::SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList& AOperList)
{
    if (CurrentResvLenRules(AVerSubComp))
        TCaDeviceVerticalPipe::SetResvLen(ADevice, AVerSubComp, AOperList);
}

bool TCaElectricVerticalPipe::CableResultDiffers(const QString& AResult, const QString& ARuleValue)
{
    double result = 0, rule = 0;
    // Trimming serves only the number test, so "1.50" and " 1.5" count as equal, and the tolerance
    // absorbs floating-point noise. If either side is no number, the untrimmed texts are compared.
    if (TryStrToFloat(AResult.trimmed(), result) && TryStrToFloat(ARuleValue.trimmed(), rule))
        return std::fabs(result - rule) > 1e-9;
    return AResult != ARuleValue;
}

// Searches depth first and stops at the first non-empty result. A pipe component ends its branch,
// so nothing below it is searched either.
QString TCaElectricVerticalPipe::GetVerSubCompResvLen(TCaBaseComponent* AComp, TCaResvLenRuleList* ARules)
{
    if (!AComp)
        return QString();
    if (IsPipeComp(AComp))
        return QString();
    QString result;
    if (TCaCompParam* resv = ParamOf(AComp, QStringLiteral("预留长度"))) {
        result = resv->GetParamResult();
        if (!result.isEmpty() && resv->GetParamExpr().contains(cBoxMark)) {
            const QString subClass = SubClassOf(AComp);
            const bool cable = subClass == QStringLiteral("电缆导管") || subClass == QStringLiteral("电缆");
            const QString head = QStringLiteral("电力电缆终端头");
            // A cable loses the marker only when rules are given and its result equals the rule
            // value. With a result of "1.5", a rule of "1.50" returns "1.5", while a rule of "2"
            // returns "1.5" followed by the marker. Other subclasses always keep it.
            if (!cable || !ARules || CableResultDiffers(result, ARules->GetResvlenRuleHashTableStr(subClass, head, head)))
                result += cBoxMark;
        }
    }
    for (int i = 0; i < AComp->Count() && result.isEmpty(); ++i)
        result = GetVerSubCompResvLen(AComp->GetSubComp(i), ARules);
    return result;
}

void TCaElectricVerticalPipe::BeforeVerticalDropped(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp)
{
    // The project is needed only for the cable rules. Without one the rule list is null, and a
    // marked cable length keeps its marker.
    TCaProject* project = TestsCableMarker() ? ProjectOf(APipeComp) : nullptr;
    const QString resv = TestsCableMarker()
        ? GetVerSubCompResvLen(AVerticalComp, project ? project->GetCurResvLenRuleList() : nullptr)
        : FirstResvLenResult(AVerticalComp, true);
    // The leading plus makes the length a further term for the line.
    AddResvLenToLine(APipeComp, QStringLiteral("+") + resv);
}

bool TCaWeakCurrentVerticalPipe::DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape)
{
    auto* device = AsComp(ADevice);
    return TCaElectricVerticalPipe::DeviceCanCreateVerticalPipe(ADevice, AShape)
        && SameText(device->GetCompSpec(), Speciality());
}

// The line is ignored; a null device gives false.
bool TCaWeakCurrentVerticalPipe::CanCreateVerticalPipe(TObject*, TObject* ADeviceComp)
{
    auto* device = AsComp(ADeviceComp);
    return device && SameText(device->GetCompSpec(), Speciality());
}

std::unique_ptr<TCaBaseComponent> TCaWeakCurrentVerticalPipe::CreateVerticalSubComponent(TObject* ACompSet,
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery,
    bool& AStop, QString& ALoopIDPath, QString& AErrMsg, bool AIsDoOnlyOnePipe)
{
    // Calls the device base class past the electric override, so no soft-pipe set is looked up or
    // added and ACompSet is passed on as given, even when null.
    return TCaDeviceVerticalPipe::CreateVerticalSubComponent(
        ACompSet, ADeviceComp, APipeComp, AQuery, AStop, ALoopIDPath, AErrMsg, AIsDoOnlyOnePipe);
}

void TCaWeakCurrentVerticalPipe::SetSlantStartEndPointHeightExpr(TObject* ADeviceComp, TObject* APipeComp, TObject* AVerticalComp)
{
    // Skips the electric version, and with it the snap test for the end elevation.
    TCaBaseVerticalPipe::SetSlantStartEndPointHeightExpr(ADeviceComp, APipeComp, AVerticalComp);
}

void TCaWeakCurrentVerticalPipe::SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList& AOperList)
{
    // Skips the electric version's check for current reserved-length rules.
    TCaDeviceVerticalPipe::SetResvLen(ADevice, AVerSubComp, AOperList);
}
