/*
 * Holds the water speciality's rules for vertical pipes: which component set to use, how long the
 * pipe is, at what elevations it starts and ends, and what happens to the reserved length. Length
 * and elevation are written as expression text that refers to parameters of the pipe and device,
 * so they are evaluated later rather than computed here. Creation first picks or makes a set of
 * the diameter the device needs, then leaves the building to CreateVerticalFromSet. The pipe and
 * device classifiers steer both the length and the diameter rules.
 */
#include "BusiModel/systems/unCaWaterVerticalPipe.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/systems/unCaVerticalSubComp.h"
#include <QRegularExpression>

namespace {

const QString cInstallHeight = QStringLiteral("安装高度");
const QString cLength = QStringLiteral("垂直长度");
const QString cDeviceType = QStringLiteral("构件类型");

bool SubClassIn(const TCaBaseComponent* AComp, const QStringList& ATexts)
{
    return ATexts.contains(TCaBaseVerticalPipe::SubClassOf(AComp));
}

QString Abs(const QString& AExpr)
{
    return QStringLiteral("_ABS(") + AExpr + QStringLiteral(")");
}

} // namespace

bool TCaWaterVerticalPipe::LineCanCreateVerticalPipe(TObject* ALine, TObject* AShape)
{
    return ALine && IsLineShape(AShape);
}

bool TCaWaterVerticalPipe::DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape)
{
    return IsPointDevice(ADevice, AShape);
}

bool TCaWaterVerticalPipe::CanCreateVerticalPipe(TObject* APipeComp, TObject* ADeviceComp)
{
    return SameSpeciality(APipeComp, ADeviceComp);
}

bool TCaWaterVerticalPipe::IsDrainPipe(const TCaBaseComponent* APipe)
{
    return SubClassIn(APipe, { QStringLiteral("排水管"), QStringLiteral("雨水管") });
}

bool TCaWaterVerticalPipe::IsSupplyPipe(const TCaBaseComponent* APipe)
{
    return SubClassIn(
        APipe, { QStringLiteral("热回水管"), QStringLiteral("热给水管"), QStringLiteral("给水管") });
}

bool TCaWaterVerticalPipe::IsGasPipe(const TCaBaseComponent* APipe)
{
    return TCaBaseVerticalPipe::SubClassOf(APipe) == QStringLiteral("燃气管");
}

// Matches by exact sub-class or by the category "设备". Length and diameter rules both ask this
// first, so a water tank on a drain pipe is treated as equipment: it gets the height difference as
// length and no diameter of its own.
bool TCaWaterVerticalPipe::IsWaterEquipment(const TCaBaseComponent* ADevice)
{
    const auto* prj = dynamic_cast<const TCaBasePrjComp*>(ADevice);
    return SubClassIn(ADevice, { QStringLiteral("水箱"), QStringLiteral("供暖器具"), QStringLiteral("水嘴") })
        || (prj && prj->GetCompCategory() == QStringLiteral("设备"));
}

bool TCaWaterVerticalPipe::IsDrainAccessory(const TCaBaseComponent* ADevice)
{
    return TCaBaseVerticalPipe::SubClassOf(ADevice) == QStringLiteral("排水附件");
}

// Goes by the component's name, whereas GetToiletKind reads the "构件类型" expression. A toilet whose
// type says nothing useful is therefore still a toilet, of kind wtkOtherToilet.
bool TCaWaterVerticalPipe::IsToilet(const TCaBaseComponent* ADevice)
{
    if (!ADevice)
        return false;
    const QString name = ADevice->GetName();
    return name.contains(QStringLiteral("大便器")) || name.contains(QStringLiteral("坐便器"));
}

// Looks in the calculated result of the parameter, not its expression, and one contained word is
// enough.
bool TCaWaterVerticalPipe::DeviceTypeContains(const TCaBaseComponent* ADevice, const QStringList& AWords)
{
    TCaCompParam* type = TCaBaseVerticalPipe::ParamOf(ADevice, cDeviceType);
    if (!type)
        return false;
    const QString result = type->GetParamResult();
    for (const QString& word : AWords)
        if (result.contains(word))
            return true;
    return false;
}

TWaterTrapKind TCaWaterVerticalPipe::GetTrapKind(const TCaBaseComponent* ADevice)
{
    const QString kind = TCaBaseVerticalPipe::ExprOf(ADevice, QStringLiteral("存水弯类型"));
    if (SameText(kind, QStringLiteral("S")))
        return wtkS;
    if (SameText(kind, QStringLiteral("P")))
        return wtkP;
    return wtkOther;
}

TWaterToiletKind TCaWaterVerticalPipe::GetToiletKind(const TCaBaseComponent* ADevice)
{
    const QString type = TCaBaseVerticalPipe::ExprOf(ADevice, cDeviceType);
    if (type.contains(QStringLiteral("蹲式")))
        return wtkSquat;
    if (type.contains(QStringLiteral("坐便器")) || type.contains(QStringLiteral("坐式")))
        return wtkSeated;
    return wtkOtherToilet;
}

bool TCaWaterVerticalPipe::HasTrap(const TCaBaseComponent* ADevice)
{
    TCaCompParam* trap = TCaBaseVerticalPipe::ParamOf(ADevice, QStringLiteral("是否带存水弯"));
    return trap && SameText(trap->GetParamResult(), QStringLiteral("是"));
}

// Returns expression text, not a number. Tests run from special to general and the first match
// wins: slanted pipe, equipment, then for drain pipes the device type, the toilet name and a
// default. Supply, gas and other pipes end at the plain height difference between device and pipe.
QString TCaWaterVerticalPipe::GetPipeLengthExpr(
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const QString& ABaseUnit)
{
    if (APipeComp && APipeComp->GetCompDirect() == cdSlant)
        return QStringLiteral("_ABS([终点标高]-[起点标高])/[单位换算系数]");
    const QString unit = ABaseUnit.isEmpty() ? QStringLiteral("m") : ABaseUnit;
    // Falls back to "0" so that the expressions built from p stay well formed when the pipe has no
    // installation height.
    const QString p = TCaBaseVerticalPipe::ParamOf(APipeComp, cInstallHeight)
        ? PipeRef(cInstallHeight) + UnitDivision()
        : QStringLiteral("0");
    const QString a = GetDeviceParamRef(ADeviceComp, cInstallHeight, unit);
    const QString t = GetDeviceParamRef(ADeviceComp, QStringLiteral("存水弯长度"), unit);
    const QString aMinusP = Abs(a + QStringLiteral("-") + p);
    // The trap length is subtracted outside _ABS, from the distance and not from the signed
    // height. With p = -0.3 and t = 0.1 the result is 0.3 - 0.1 = 0.2. If there is no trap length
    // the term is left out, so no dangling minus remains.
    const QString pMinusT = Abs(p) + (t.isEmpty() ? QString() : QStringLiteral("-") + t);
    if (IsWaterEquipment(ADeviceComp))
        return aMinusP;
    if (IsDrainPipe(APipeComp)) {
        const TWaterTrapKind trap = GetTrapKind(ADeviceComp);
        if (DeviceTypeContains(ADeviceComp, { QStringLiteral("地漏") }))
            return HasTrap(ADeviceComp) ? pMinusT : Abs(p);
        if (DeviceTypeContains(ADeviceComp, { QStringLiteral("排水栓") })) {
            if (!HasTrap(ADeviceComp))
                return Abs(p);
            // The offset of 0.1 is applied inside _ABS and 0.15 is added after it: p = -0.4 gives
            // 0.5 + 0.15 = 0.65. Trap kinds other than S use the height difference to the device.
            return trap == wtkS ? QStringLiteral("_ABS(") + p + QStringLiteral("-0.1)+0.15") : aMinusP;
        }
        if (DeviceTypeContains(ADeviceComp,
                { QStringLiteral("洗脸盆"), QStringLiteral("洗涤盆"), QStringLiteral("洗涤槽") }))
            return trap == wtkS ? Abs(p) : aMinusP;
        if (DeviceTypeContains(ADeviceComp, { QStringLiteral("浴盆"), QStringLiteral("立式小便器") }))
            return pMinusT;
        if (DeviceTypeContains(ADeviceComp, { QStringLiteral("扫除口"), QStringLiteral("挂斗式小便器") }))
            return Abs(p);
        // Reached only if none of the type words above matched. Squat toilets and those of unknown
        // kind share the expression with the trap length taken off.
        if (IsToilet(ADeviceComp))
            return GetToiletKind(ADeviceComp) == wtkSeated ? Abs(p) : pMinusT;
        // The fixed default is 500 mm expressed in the unit of the length: with "m" the rate is
        // 1000 and the text becomes 0.5, with "mm" it stays 500.
        return trap == wtkS ? Abs(p) : FloatToStr(500 / UnitConvertRate(unit, QStringLiteral("mm")));
    }
    return aMinusP;
}

void TCaWaterVerticalPipe::SetVerticalPipeLengthExpr(
    TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp)
{
    if (TCaCompParam* length
        = TCaBaseVerticalPipe::ParamOf(dynamic_cast<TCaBaseComponent*>(AVerticalComp), cLength))
        length->SetParamExpr(GetPipeLengthExpr(dynamic_cast<TCaBaseComponent*>(ADeviceComp),
            dynamic_cast<TCaBaseComponent*>(APipeComp), length->GetUnits()));
}

void TCaWaterVerticalPipe::SetStartEndPointHeightExpr(TObject* APipeComp, TObject*, TObject* AVerticalComp)
{
    auto* pipe = dynamic_cast<TCaBaseComponent*>(APipeComp);
    auto* vertical = dynamic_cast<TCaBaseComponent*>(AVerticalComp);
    const QString start = TCaBaseVerticalPipe::ParamOf(pipe, cInstallHeight)
        ? PipeRef(cInstallHeight) + UnitDivision()
        : QString();
    TCaBaseVerticalPipe::SetExprIfHas(vertical, QStringLiteral("起点标高"), start);
    TCaCompParam* end = TCaBaseVerticalPipe::ParamOf(vertical, QStringLiteral("终点标高"));
    if (!end)
        return;
    TCaCompParam* length = TCaBaseVerticalPipe::ParamOf(vertical, cLength);
    // The end elevation is defined through the length, so without that parameter its expression is
    // emptied and no old formula stays behind.
    if (!length) {
        end->SetParamExpr(QString());
        return;
    }
    const QString endUnits = end->GetUnits().isEmpty() ? QStringLiteral("m") : end->GetUnits();
    // Start plus length, with the length converted to the end elevation's unit. A length in m and
    // an end in mm gives "+[垂直长度]*1000" after the start reference.
    end->SetParamExpr(start + QStringLiteral("+[") + cLength + QStringLiteral("]*")
        + FloatToStr(UnitConvertRate(length->GetUnits(), endUnits)));
}

void TCaWaterVerticalPipe::SetVerticalPipeRelativeParamExpr(
    TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp)
{
    SetVerticalPipeLengthExpr(APipeComp, ADeviceComp, AVerticalComp);
    SetElevationExprs(APipeComp, ADeviceComp, AVerticalComp);
}

// An empty result means no particular diameter is called for, and GetDiameterCompSet then keeps
// the set it was given. Equipment and pipes that are neither drain nor supply end up there.
QString TCaWaterVerticalPipe::GetDeviceNominalDiameter(
    const TCaBaseComponent* ADevice, const TCaBaseComponent* APipe)
{
    if (IsWaterEquipment(ADevice))
        return QString();
    if (IsDrainPipe(APipe)) {
        if (IsToilet(ADevice))
            return QStringLiteral("110");
        if (!IsDrainAccessory(ADevice))
            return QStringLiteral("50");
        TCaCompParam* spec = TCaBaseVerticalPipe::ParamOf(ADevice, QStringLiteral("构件规格"));
        // The second parameter is consulted only if the first does not exist; a first one that
        // exists but is empty leads to the empty result below.
        if (!spec)
            spec = TCaBaseVerticalPipe::ParamOf(ADevice, QStringLiteral("规格型号"));
        if (!spec || spec->GetParamExpr().isEmpty())
            return QString();
        static const QRegularExpression cTrailingDigits(QStringLiteral("(\\d+)$"));
        const QRegularExpressionMatch match = cTrailingDigits.match(spec->GetParamExpr());
        qint32 value = 0;
        // Takes the digits at the very end of the text: "DN75" gives "75". Text that ends
        // otherwise, such as "75mm", or digits too large for an integer give "50".
        return match.hasMatch() && TryStrToInt(match.captured(1), value) ? match.captured(1)
                                                                         : QStringLiteral("50");
    }
    if (IsSupplyPipe(APipe))
        return IsToilet(ADevice) ? QStringLiteral("20") : QStringLiteral("15");
    return QString();
}

QString TCaWaterVerticalPipe::DiameterSetName(
    const QString& ASetName, const QString& AHas, const QString& ANeeded)
{
    // contains() is true for an empty text, so the check for an empty AHas has to come first. An
    // empty result tells the caller that the name does not show the diameter.
    if (AHas.isEmpty() || !ASetName.contains(AHas, Qt::CaseInsensitive))
        return QString();
    QString name = ASetName;
    // Replaces every occurrence: "PVC110" with 110 to 50 becomes "PVC50".
    return name.replace(AHas, ANeeded, Qt::CaseInsensitive);
}

QString TCaWaterVerticalPipe::GetVerSubCompResvLen(const TCaBaseComponent* AComp, bool AIsPipe)
{
    if (!AComp || AIsPipe)
        return QString();
    TCaCompParam* resv = TCaBaseVerticalPipe::ParamOf(AComp, QStringLiteral("预留长度"));
    QString result = resv ? resv->GetParamResult() : QString();
    // Searches depth first and stops at the first non-empty result, so a parent's value takes
    // precedence over its children's.
    for (int i = 0; i < AComp->Count() && result.isEmpty(); ++i)
        result = GetVerSubCompResvLen(AComp->GetSubComp(i));
    return result;
}

void TCaWaterVerticalPipe::SetLineCompResvLen(TCaBaseComponent* AComp, const QString& AText)
{
    if (!AComp)
        return;
    TCaBaseVerticalPipe::SetExprIfHas(AComp, QStringLiteral("预留长度"), AText);
    // Children are updated and calculated before the parent's own Calc, so the parent is
    // calculated over a finished subtree.
    for (int i = 0; i < AComp->Count(); ++i)
        SetLineCompResvLen(AComp->GetSubComp(i), AText);
    AComp->Calc();
}

std::unique_ptr<TCaBaseComponent> TCaWaterVerticalPipe::CreateVerticalSubComponent(TObject* ACompSet,
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode&, bool& AStop,
    QString& ALoopIDPath, QString& AErrMsg, bool)
{
    AStop = false;
    TObject* set = ACompSet;
    // Without a given set the diameter choice is skipped, and CreateVerticalFromSet falls back on
    // the pipe's own set.
    if (auto* given = dynamic_cast<TCaComponentSet*>(ACompSet))
        set = GetDiameterCompSet(given, ADeviceComp, APipeComp);
    return CreateVerticalFromSet(set, APipeComp, ALoopIDPath, AErrMsg);
}

void TCaWaterVerticalPipe::AfterVerticalKept(TCaBaseComponent* APipeComp, TCaBaseComponent*)
{
    // With the vertical component kept, the line itself carries no reserve; actual pipes are left
    // untouched.
    if (!IsPipeComp(APipeComp))
        SetLineCompResvLen(APipeComp, QStringLiteral("0"));
}

void TCaWaterVerticalPipe::BeforeVerticalDropped(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp)
{
    // Counterpart of AfterVerticalKept: the line takes over the reserved length of the component
    // about to go, so this has to run while that component can still be read. If no value is
    // found, the line's expression is set to empty text.
    if (!IsPipeComp(APipeComp))
        SetLineCompResvLen(APipeComp, GetVerSubCompResvLen(AVerticalComp, IsPipeComp(AVerticalComp)));
}

namespace {

const QString cDiameter = QStringLiteral("公称管径D_0");

// A copy of ASet named AName in its list, its vertical and horizontal templates of ADiameter.
TCaComponentSet* CreateDiameterCompSet(TCaComponentSetList* AList, const TCaComponentSet* ASet, const QString& AName,
                                       const QString& ADiameter)
{
    TCaComponentSet* set = AList->CreateComponentSet(ASet, AName);
    // Both directions get the new diameter, so horizontal components made from the copy match the
    // vertical ones. A direction without a template is skipped.
    for (const TCaCompDirection direct : {cdVertical, cdHorizontal})
        if (TCaTemplateComponent* temp = set->GetTemplateComponentByDirect(direct)) {
            TCaBaseVerticalPipe::SetExprIfHas(temp, cDiameter, ADiameter);
            temp->Calc();
        }
    return set;
}

} // namespace

QString TCaWaterVerticalPipe::GetTemplateDiameter(const TCaComponentSet* ASet)
{
    TCaTemplateComponent* temp = ASet ? ASet->GetTemplateComponentByDirect(cdVertical) : nullptr;
    if (!temp)
        return QString();
    // Calculated first because the result is read, not the expression; the call therefore updates
    // the set's template as well.
    temp->Calc();
    TCaCompParam* diameter = ParamOf(temp, cDiameter);
    return diameter ? diameter->GetParamResult() : QString();
}

// Returns ASet itself if it already fits or nothing can be chosen; otherwise an existing set of
// the needed diameter or a new copy in the same list. Callers may thus get a set that was added to
// the project's list by this call.
TCaComponentSet* TCaWaterVerticalPipe::GetDiameterCompSet(TCaComponentSet* ASet, const TCaBaseComponent* ADevice,
                                                          const TCaBaseComponent* APipe)
{
    auto* list = ASet ? dynamic_cast<TCaComponentSetList*>(ASet->GetOwner()) : nullptr;
    const QString needed = GetDeviceNominalDiameter(ADevice, APipe);
    if (!list || needed.isEmpty() || !ASet->GetTemplateComponentByDirect(cdVertical))
        return ASet;
    const QString has = GetTemplateDiameter(ASet);
    if (SameText(has, needed))
        return ASet;
    const QString spec = ASet->GetCompSpec();
    QString name = DiameterSetName(ASet->GetName(), has, needed);
    if (!name.isEmpty()) {
        TCaComponentSet* found = list->FindItemByNameAndSpec(name, spec);
        // A matching name is not enough: the template's diameter is checked too. For a needed 15,
        // "PPR20" leads to "PPR15", which is reused only if its template really has 15; otherwise
        // the copy gets a unique name.
        if (found && SameText(GetTemplateDiameter(found), needed))
            return found;
        if (found)
            name = list->GetUniqueCompName(name, spec);
        return CreateDiameterCompSet(list, ASet, name, needed);
    }
    name = ASet->GetName();
    // Used when the name does not contain the diameter. "A" is followed by "A[1]", then "A[1][1]",
    // until a name is free or its set has the needed diameter. A copy made earlier is thus found
    // again instead of being made twice.
    for (;;) {
        name += QStringLiteral("[1]");
        TCaComponentSet* found = list->FindItemByNameAndSpec(name, spec);
        if (!found)
            return CreateDiameterCompSet(list, ASet, name, needed);
        if (SameText(GetTemplateDiameter(found), needed))
            return found;
    }
}

// Judges a component set by its direction and digitizer type, where the two-argument overload
// looks at a line and its shape.
bool TCaWaterVerticalPipe::LineCanCreateVerticalPipe(TObject* APipeCompSet) { return IsRiserLineCompSet(APipeCompSet); }
