/*
 * Creates a vertical component under a device for the pipe or wire that a drawn line stands for,
 * and fills in its expressions. The line shape leads to its component, CreateVerticalSubComponent
 * supplies the new one, and AddVerticalSubCompForPipe attaches it, sets reserve length and
 * elevations, calculates it and then keeps or drops it by its length. The other helpers build
 * expression texts, choose reserve-length rules, count cable heads and test wires and shapes. A
 * registry sorted by speciality creates the handler object for a speciality.
 */
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <cmath>

namespace {

// These names are written into expression texts, for example "[关联管!安装高度]/[单位换算系数]", so they must
// match the names the evaluator resolves.
const QString cUnitFactor = QStringLiteral("单位换算系数");
const QString cPipeObj = QStringLiteral("关联管");
const QString cParentObj = QStringLiteral("父构件");
// The evaluator's object-property separator as the program sets it at start-up.
const QString cObjSep = QStringLiteral("!");

// When a component has both codes, the first one wins; the result is null when it has neither.
TCaCompParam* FirstParamOf(const TCaBaseComponent* AComp, const QString& ACode1, const QString& ACode2)
{
    TCaCompParam* param = TCaBaseVerticalPipe::ParamOf(AComp, ACode1);
    return param ? param : TCaBaseVerticalPipe::ParamOf(AComp, ACode2);
}

} // namespace

// Climbs from the drawn shape to its section shape, from there to the owning list and then to the
// component that owns the list. A missing link or an unexpected type at any step gives null, which
// AddVerticalSubCompForPipe turns into a false result.
TCaBaseComponent* TCaBaseVerticalPipe::GetPipeCompByLineShape(TObject* ALineShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ALineShape);
    TCaBaseItem* section = shape ? shape->GetSectionShape() : nullptr;
    auto* list = section ? dynamic_cast<TCaBaseItem*>(section->GetOwner()) : nullptr;
    return list ? dynamic_cast<TCaBaseComponent*>(list->GetOwner()) : nullptr;
}

bool TCaBaseVerticalPipe::AddVerticalSubCompToDeviceComp(TObject* ACompSet, TCaBaseComponent* ADeviceComp,
    TObject* ALineShape, const TQuerySameSubHandleMode& AQuery, bool& AStop, QString& AErrMsg,
    bool AAllowZeroLength, bool AIsDoOnlyOnePipe)
{
    return AddVerticalSubCompForPipe(ACompSet, ADeviceComp, GetPipeCompByLineShape(ALineShape), AQuery, AStop,
        AErrMsg, AAllowZeroLength, AIsDoOnlyOnePipe);
}

bool TCaBaseVerticalPipe::AddVerticalSubCompToDeviceComp(TCaBaseComponent* ADeviceComp, TObject* ALineShape,
    const TQuerySameSubHandleMode& AQuery, bool& AStop, QString& AErrMsg, bool AIsDoOnlyOnePipe)
{
    // Without a component set, a vertical of zero length is allowed and stays under the device.
    return AddVerticalSubCompToDeviceComp(
        nullptr, ADeviceComp, ALineShape, AQuery, AStop, AErrMsg, true, AIsDoOnlyOnePipe);
}

bool TCaBaseVerticalPipe::AddVerticalSubCompToDeviceComp(
    TObject* ACompSet, TCaBaseComponent* ADeviceComp, TObject* ALineShape, bool AIsDoOnlyOnePipe)
{
    bool stop = false;
    QString errMsg;
    // The stop flag and the error text end here, so this caller learns the outcome from the return
    // value alone. A vertical of zero length is dropped.
    return AddVerticalSubCompToDeviceComp(
        ACompSet, ADeviceComp, ALineShape, nullptr, stop, errMsg, false, AIsDoOnlyOnePipe);
}

// Reads the calculated value, so the component must have been calculated first. A component
// without the length parameter counts as length 0.
double TCaBaseVerticalPipe::GetVerticalLength(TCaBaseComponent* AVerticalComp)
{
    TCaCompParam* length = ParamOf(AVerticalComp, GetPipeLengthFieldName());
    return length ? length->GetParamValue() : 0;
}

// True means that a vertical component was created, even if it was then dropped for having zero
// length. False means that a component was missing, the pair was refused or nothing was created.
bool TCaBaseVerticalPipe::AddVerticalSubCompForPipe(TObject* ACompSet, TCaBaseComponent* ADeviceComp,
    TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery, bool& AStop, QString& AErrMsg,
    bool AAllowZeroLength, bool AIsDoOnlyOnePipe)
{
    if (!ADeviceComp || !APipeComp || !CanCreateVerticalPipe(APipeComp, ADeviceComp))
        return false;
    QString loopIDPath;
    std::unique_ptr<TCaBaseComponent> created = CreateVerticalSubComponent(
        ACompSet, ADeviceComp, APipeComp, AQuery, AStop, loopIDPath, AErrMsg, AIsDoOnlyOnePipe);
    if (!created)
        return false;
    TCaBaseComponent* vertical = created.get();
    // The vertical is attached before its expressions are set, because SetResvLen finds the
    // project through the root and counts owner levels up to the device. After release() the
    // device's list holds the component, and "vertical" is just a plain pointer to it.
    vertical->SetOwner(ADeviceComp);
    ADeviceComp->Add(created.release());
    CopyFromPipe(APipeComp, vertical);
    QStringList operList;
    SetResvLen(ADeviceComp, vertical, operList);
    vertical->SetLoopIDPath(loopIDPath);
    SetVerticalPipeLengthExpr(APipeComp, ADeviceComp, vertical);
    SetElevationExprs(APipeComp, ADeviceComp, vertical);
    ClearPipeClipAndQuantity(vertical);
    AdjustLength(APipeComp, vertical);
    auto* verticalComp = dynamic_cast<TCaComponent*>(vertical);
    auto* pipeComp = dynamic_cast<TCaComponent*>(APipeComp);
    // This link from the vertical to its pipe is set before the calculation; the link back from
    // the pipe is added once the vertical is known to stay.
    if (verticalComp && pipeComp)
        verticalComp->SetPipeCompIDPath(pipeComp->GetIDPath());
    // The pipe's count expression is carried over unless its input type is pitCommon.
    TCaCompParam* count = ParamOf(APipeComp, QStringLiteral("根数"));
    if (count && count->GetParamInputType() != pitCommon)
        SetExprIfHas(vertical, QStringLiteral("根数"), count->GetParamExpr());
    // The length test below reads a calculated value, so the calculation has to come after all the
    // expressions are in place.
    vertical->Calc();
    if (AAllowZeroLength || GetVerticalLength(vertical) != 0) {
        if (verticalComp && pipeComp)
            pipeComp->AddVerticalSubComp(verticalComp->GetIDPath());
        AfterVerticalKept(APipeComp, vertical);
        AddCableHeadCount(ADeviceComp, APipeComp, vertical);
    } else {
        // The hook runs while the vertical is still attached. After Remove the pointer is not used
        // again, and the cable head is counted on the pipe itself instead.
        BeforeVerticalDropped(APipeComp, vertical);
        ADeviceComp->Remove(vertical);
        AddCableHeadCount(ADeviceComp, APipeComp, APipeComp);
    }
    return true;
}

TCaResvLenRuleList* TCaBaseVerticalPipe::CurrentResvLenRules(TObject* AComp)
{
    auto* comp = dynamic_cast<TCaBaseComponent*>(AComp);
    auto* project = comp ? Supports<ICaProject>(comp->GetRoot()) : nullptr;
    return project ? dynamic_cast<TCaResvLenRuleList*>(project->GetResvLenRuleListOf(QString())) : nullptr;
}

// Sets the reserve length on the component and then on its sub-components at every depth, so a
// wire inside a conduit is reached too. Without a project at the root nothing changes. AResvLen
// carries the rule operators from one lookup to the next.
void TCaBaseVerticalPipe::SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList& AResvLen)
{
    auto* device = dynamic_cast<TCaBaseComponent*>(ADevice);
    auto* comp = dynamic_cast<TCaBaseComponent*>(AVerSubComp);
    auto* project = comp ? Supports<ICaProject>(comp->GetRoot()) : nullptr;
    if (!project)
        return;
    TCaResvLenRuleList* current = CurrentResvLenRules(comp);
    if (current)
        current->CheckDefaultFile();
    if (ParamOf(comp, QStringLiteral("预留长度")) && IsWireComp(comp)) {
        // The lookup keys are the wire's sub-class, then the device's category, then the device's
        // sub-class.
        const QString subClass = SubClassOf(comp), category = CategoryOf(device), deviceSubClass = SubClassOf(device);
        QString text = GetResvLenRuleText(current, subClass, category, deviceSubClass, AResvLen);
        auto* deviceComp = dynamic_cast<TCaComponent*>(device);
        auto* set = deviceComp ? Supports<ICaPrjCompSet>(deviceComp->GetComponentSet()) : nullptr;
        // A set copied from another speciality falls back on that speciality's rules.
        if (text.isEmpty() && set && !set->GetOriCompSpec().isEmpty() && set->GetOriCompSpec() != device->GetCompSpec())
            text = GetResvLenRuleText(dynamic_cast<TCaResvLenRuleList*>(project->GetResvLenRuleListOf(set->GetOriCompSpec())),
                subClass, category, deviceSubClass, AResvLen);
        ApplyResvLenRuleText(device, comp, text);
    }
    for (int i = 0; i < comp->Count(); ++i)
        SetResvLen(ADevice, comp->GetSubComp(i), AResvLen);
}

// Switches off the pipe-clip calculation and deletes the quantity parameter "工程量" of the first
// sub-component. If there is no such sub-component or parameter, it stops after the clip setting
// and no totals are refreshed.
void TCaBaseVerticalPipe::ClearPipeClipAndQuantity(TCaBaseComponent* AVerticalComp)
{
    SetExprIfHas(AVerticalComp, QStringLiteral("是否计算管卡"), QStringLiteral("否"));
    TCaBaseComponent* first = AVerticalComp && AVerticalComp->Count() > 0 ? AVerticalComp->GetSubComp(0) : nullptr;
    TCaCompParamList* params = first ? first->GetParamList() : nullptr;
    const int at = params ? params->IndexOfCode(QStringLiteral("工程量")) : -1;
    if (at < 0)
        return;
    params->Delete(at);
    // The deletion changes what the totals are built from, so the summary is updated first, then
    // the messages go down and up the tree, and last a project root that can summarise is
    // recalculated.
    if (auto* comp = dynamic_cast<TCaComponent*>(first))
        comp->UpdateCompSummary(true, true);
    first->Notify(first, downMsg);
    first->Notify(first, upMsg);
    TObject* root = first->GetRoot();
    if (Supports<ICaProject>(root))
        if (auto* summary = dynamic_cast<ICaSummary*>(root))
            summary->Calc();
}

// Null-tolerant lookup that the other helpers rely on: a null component, a missing parameter list
// and an unknown code all give null.
TCaCompParam* TCaBaseVerticalPipe::ParamOf(const TCaBaseComponent* AComp, const QString& ACode)
{
    return AComp && AComp->GetParamList() ? AComp->GetParamList()->GetItemByCode(ACode) : nullptr;
}

QString TCaBaseVerticalPipe::ExprOf(const TCaBaseComponent* AComp, const QString& ACode)
{
    TCaCompParam* param = ParamOf(AComp, ACode);
    return param ? param->GetParamExpr() : QString();
}

// Components that are not TCaBasePrjComp give an empty text, which then serves as the rule key.
QString TCaBaseVerticalPipe::SubClassOf(const TCaBaseComponent* AComp)
{
    const auto* prj = dynamic_cast<const TCaBasePrjComp*>(AComp);
    return prj ? prj->GetCompSubClass() : QString();
}

QString TCaBaseVerticalPipe::CategoryOf(const TCaBaseComponent* AComp)
{
    const auto* prj = dynamic_cast<const TCaBasePrjComp*>(AComp);
    return prj ? prj->GetCompCategory() : QString();
}

// A TCaComponent answers by its own flag. Other components are recognised by their parameters: a
// reserve length together with one of the two conduit material codes.
bool TCaBaseVerticalPipe::IsPipeComp(const TCaBaseComponent* AComp)
{
    if (const auto* comp = dynamic_cast<const TCaComponent*>(AComp))
        return comp->GetIsPipe();
    return ParamOf(AComp, QStringLiteral("预留长度"))
        && (ParamOf(AComp, QStringLiteral("导管材质")) || ParamOf(AComp, QStringLiteral("配管材质")));
}

QString TCaBaseVerticalPipe::PipeRef(const QString& ACode)
{
    return QStringLiteral("[") + cPipeObj + cObjSep + ACode + QStringLiteral("]");
}

// Repeats the parent step once per level: 2 levels and "安装高度" give "[父构件!父构件!安装高度]". Zero or a
// negative level count is treated as 1.
QString TCaBaseVerticalPipe::ParentRef(const QString& ACode, int ALevels)
{
    return QStringLiteral("[") + (cParentObj + cObjSep).repeated(std::max(ALevels, 1)) + ACode
        + QStringLiteral("]");
}

QString TCaBaseVerticalPipe::UnitDivision()
{
    return QStringLiteral("/[") + cUnitFactor + QStringLiteral("]");
}

// Builds a reference to a parameter of the parent, or an empty text if the device lacks it. The
// unit factor is appended when the units differ: a parameter in mm against the default base m gets
// "/[单位换算系数]", one in m does not. The 0.01 tolerance keeps rounding in the rate from counting as a
// difference.
QString TCaBaseVerticalPipe::GetDeviceParamRef(
    const TCaBaseComponent* ADeviceComp, const QString& ACode, const QString& ABaseUnit)
{
    TCaCompParam* param = ParamOf(ADeviceComp, ACode);
    if (!param)
        return QString();
    const QString base = ABaseUnit.isEmpty() ? QStringLiteral("m") : ABaseUnit;
    QString ref = ParentRef(ACode);
    if (std::fabs(UnitConvertRate(base, param->GetUnits()) - 1) > 0.01)
        ref += UnitDivision();
    return ref;
}

// Replaces the height and width signs of a rule with references to the device. With one level,
// "高+宽" becomes "([父构件!构件高度]/[单位换算系数]+[父构件!构件宽度]/[单位换算系数]){箱体半周长预留}". The opening parenthesis
// comes from the height and the closing one from the width, so the height stands first in such a
// rule. A rule with neither sign is returned unchanged.
QString TCaBaseVerticalPipe::ResvLenRuleToExpr(const QString& ARuleText, int ALevels)
{
    static const QString cHigh = QStringLiteral("高");
    static const QString cWide = QStringLiteral("宽");
    if (!ARuleText.contains(cHigh) && !ARuleText.contains(cWide))
        return ARuleText;
    const QString prefix = (cParentObj + cObjSep).repeated(std::max(ALevels, 1));
    QString text = ARuleText;
    text.replace(cHigh,
        QStringLiteral("([") + prefix + QStringLiteral("构件高度]/[") + cUnitFactor + QStringLiteral("]"));
    text.replace(cWide,
        QStringLiteral("[") + prefix + QStringLiteral("构件宽度]/[") + cUnitFactor
            + QStringLiteral("]){箱体半周长预留}"));
    return text;
}

// Counts the parent steps from the line component to the device: a direct child gives 1, a child
// of that child gives 2. If the device is not among the owners, the count runs on to the last
// owner that is a component.
int TCaBaseVerticalPipe::OwnerLevelsTo(const TCaBaseComponent* ALineComp, const TCaBaseComponent* ADeviceComp)
{
    int levels = 1;
    if (!ALineComp)
        return levels;
    for (auto* owner = dynamic_cast<const TCaBaseComponent*>(ALineComp->GetOwner());
         owner && owner != ADeviceComp; owner = dynamic_cast<const TCaBaseComponent*>(owner->GetOwner()))
        ++levels;
    return levels;
}

QString TCaBaseVerticalPipe::GetResvLenRuleText(TCaResvLenRuleList* ARules, const QString& AKeyFirst,
                                                const QString& AKeyMiddle, const QString& AKeyLast,
                                                QStringList& AOperList)
{
    if (!ARules)
        return QString();
    // The rule list fills AOperList for the first key. If it stays empty, the value comes from the
    // plain three-key table, otherwise the operators decide which value applies.
    ARules->GetResvlenRuleOper(AKeyFirst, AOperList);
    return AOperList.isEmpty() ? ARules->GetResvlenRuleHashTableStr(AKeyFirst, AKeyMiddle, AKeyLast)
                               : ARules->GetResvRuleOperValue(AKeyFirst, AKeyMiddle, AKeyLast, AOperList);
}

bool TCaBaseVerticalPipe::IsWireComp(const TCaBaseComponent* AComp)
{
    if (const auto* comp = dynamic_cast<const TCaComponent*>(AComp))
        return comp->GetIsWire();
    if (!ParamOf(AComp, QStringLiteral("预留长度")))
        return false;
    // Without the TCaComponent flag, any one of these model or section codes marks a wire, as long
    // as the reserve length is present too. The trolley line "滑触线" is accepted by its sub-class
    // because it may have none of them.
    for (const char16_t* code : {u"导线型号", u"配线型号", u"电缆型号", u"母线规格", u"母线型号", u"导线截面"})
        if (ParamOf(AComp, QString::fromUtf16(code)))
            return true;
    return SubClassOf(AComp) == QStringLiteral("滑触线");
}

// Works from a given rule list, so it needs no project and has no fallback to another speciality.
// Components that are not wires are skipped but still searched for wires below them.
void TCaBaseVerticalPipe::SetResvLenByRules(TCaResvLenRuleList* ARules, TCaBaseComponent* ADeviceComp,
                                            TCaBaseComponent* ALineComp, QStringList& AOperList)
{
    if (!ALineComp)
        return;
    if (IsWireComp(ALineComp))
        ApplyResvLenRuleText(ADeviceComp, ALineComp,
                             GetResvLenRuleText(ARules, SubClassOf(ALineComp), CategoryOf(ADeviceComp),
                                                SubClassOf(ADeviceComp), AOperList));
    for (int i = 0; i < ALineComp->Count(); ++i)
        SetResvLenByRules(ARules, ADeviceComp, ALineComp->GetSubComp(i), AOperList);
}

bool TCaBaseVerticalPipe::ApplyResvLenRuleText(
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* ALineComp, const QString& ARuleText)
{
    // No matching rule leaves the present reserve length as it is, rather than clearing it.
    if (ARuleText.isEmpty())
        return false;
    return SetExprIfHas(ALineComp, QStringLiteral("预留长度"),
        ResvLenRuleToExpr(ARuleText, OwnerLevelsTo(ALineComp, ADeviceComp)));
}

// Returns false and changes nothing when the component lacks the parameter, so callers can use it
// without checking the code first. The default expression is replaced on request only.
bool TCaBaseVerticalPipe::SetExprIfHas(
    TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr, bool AAlsoDefault)
{
    TCaCompParam* param = ParamOf(AComp, ACode);
    if (!param)
        return false;
    if (AAlsoDefault)
        param->SetDefExpr(AExpr);
    param->SetParamExpr(AExpr);
    return true;
}

// Gives the height of a sloping pipe at the device: its installation height at the first point,
// its end elevation at the second, and in between the installation height plus distance times the
// tangent of the slope. A distance of 2.5 gives "[关联管!安装高度]+2.5*_TAN(_DTOR([关联管!水平夹角]))". A device
// off the segment gives an empty text.
QString TCaBaseVerticalPipe::SlantEndPointHeightExpr(
    const TGPointF& ADevicePt, const TGPointF& AP1, const TGPointF& AP2, double ADistance)
{
    if (!IsPointOnLineSegPts(AP1, AP2, ADevicePt, 0, 0))
        return QString();
    // Drawn coordinates are floating-point values, so the end points are matched within 1e-6 on
    // each axis instead of exactly.
    const auto same = [](const TGPointF& a, const TGPointF& b) {
        return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
    };
    if (same(ADevicePt, AP1))
        return PipeRef(QStringLiteral("安装高度")) + UnitDivision();
    if (same(ADevicePt, AP2))
        return PipeRef(QStringLiteral("终点标高")) + UnitDivision();
    return PipeRef(QStringLiteral("安装高度")) + QStringLiteral("+") + FloatToStr(RoundTo(ADistance, -2))
        + QStringLiteral("*_TAN(_DTOR([") + cPipeObj + cObjSep + QStringLiteral("水平夹角]))");
}

void TCaBaseVerticalPipe::SetSlantStartEndPointHeightExpr(const TGPointF& ADevicePt, const TGPointF& AP1,
    const TGPointF& AP2, double ADistance, TCaBaseComponent* AVerticalComp)
{
    SetExprIfHas(AVerticalComp, QStringLiteral("起点标高"), ParentRef(QStringLiteral("安装高度")), true);
    if (!ParamOf(AVerticalComp, QStringLiteral("终点标高")))
        return;
    // An empty text means that the device is not on the pipe's line; the end elevation then keeps
    // its expression.
    const QString end = SlantEndPointHeightExpr(ADevicePt, AP1, AP2, ADistance);
    if (!end.isEmpty())
        SetExprIfHas(AVerticalComp, QStringLiteral("终点标高"), end, true);
}

void TCaBaseVerticalPipe::SetElevationExprs(TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp)
{
    auto* pipe = dynamic_cast<TCaBaseComponent*>(APipeComp);
    if (pipe && pipe->GetCompDirect() == cdSlant)
        SetSlantStartEndPointHeightExpr(ADeviceComp, APipeComp, AVerticalComp);
    else
        SetStartEndPointHeightExpr(APipeComp, ADeviceComp, AVerticalComp);
}

void TCaBaseVerticalPipe::SetSlantStartEndPointHeightExpr(TObject* ADeviceComp, TObject* APipeComp, TObject* AVerticalComp)
{
    auto* pipe = dynamic_cast<TCaBaseComponent*>(APipeComp);
    auto* vertical = dynamic_cast<TCaBaseComponent*>(AVerticalComp);
    TGPointF devicePt, p1, p2;
    // Without drawn points the place along the slope is unknown, so just the start elevation is
    // tied to the device and the end elevation stays untouched.
    if (!FirstPoints(dynamic_cast<TCaBaseComponent*>(ADeviceComp), pipe, devicePt, p1, &p2)) {
        SetExprIfHas(vertical, QStringLiteral("起点标高"), ParentRef(QStringLiteral("安装高度")), true);
        return;
    }
    SetSlantStartEndPointHeightExpr(devicePt, p1, p2, GetSlantDistance(pipe, &p1, &devicePt), vertical);
}

TCaDigitizerShape* TCaBaseVerticalPipe::FirstShapeOf(TCaBaseComponent* AComp)
{
    auto* comp = dynamic_cast<TCaComponent*>(AComp);
    TCaSectionShapeList* sections = comp ? comp->GetSectionShapeList() : nullptr;
    return sections && sections->Count() > 0 ? sections->GetSection(0)->GetDigitizerShape() : nullptr;
}

namespace {

// AOk is combined with its earlier value, so one missing point keeps it false through the calls
// that follow. A missing point is returned as a default TGPointF.
TGPointF PointOf(TCaDigitizerShape* AShape, int AIndex, bool& AOk)
{
    TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    auto* point = points && points->Count() > AIndex ? dynamic_cast<TCaPoint*>(points->GetItem(AIndex)) : nullptr;
    AOk = AOk && point;
    return point ? TGPointF { point->GetX(), point->GetY() } : TGPointF {};
}

} // namespace

// The points are usable only when the result is true. The line's second point is required just
// when ALineP2 is given.
bool TCaBaseVerticalPipe::FirstPoints(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, TGPointF& ADevicePt,
    TGPointF& ALineP1, TGPointF* ALineP2)
{
    TCaDigitizerShape* deviceShape = FirstShapeOf(ADeviceComp);
    TCaDigitizerShape* lineShape = FirstShapeOf(APipeComp);
    bool ok = deviceShape && lineShape;
    ADevicePt = PointOf(deviceShape, 0, ok);
    ALineP1 = PointOf(lineShape, 0, ok);
    if (ALineP2)
        *ALineP2 = PointOf(lineShape, 1, ok);
    return ok;
}

double TCaBaseVerticalPipe::GetSlantDistance(TCaBaseComponent* APipeComp, const TGPointF* AP1, const TGPointF* AP2)
{
    if (!APipeComp || !AP1 || !AP2)
        return 0;
    auto* project = Supports<ICaProject>(APipeComp->GetRoot());
    auto* pages = project ? Supports<ICaBluePrintList>(project->GetBluePrintList()) : nullptr;
    auto* page = pages ? Supports<ICaBluePrint>(pages->GetCurBluePrint()) : nullptr;
    if (!page)
        return 0;
    // The axes may have different scales, so each difference is scaled before the length is taken:
    // differences of 3 and 4 at scale 2 on both axes give 10.
    return std::hypot((AP2->x - AP1->x) * page->GetHorizontalScale(), (AP2->y - AP1->y) * page->GetVerticalScale());
}

// Empty text becomes "1" and "2" becomes "3". Text that is no whole number, such as a formula, is
// kept, since it can't be raised by one. The sum is taken in 64 bits, so 2147483647 does not
// overflow.
QString TCaBaseVerticalPipe::IncCableHeadText(const QString& AText)
{
    if (AText.isEmpty())
        return QStringLiteral("1");
    qint32 count = 0;
    if (TryStrToInt(AText, count))
        return QString::number(qint64(count) + 1);
    return AText;
}

// Raises the cable head count by one, on the target itself for a cable, or on its first
// sub-component with a cable model for a cable conduit. Other sub-classes give false and nothing
// is recalculated. True doesn't prove that a count was raised, because the cable may lack the
// "电缆头" parameter.
bool TCaBaseVerticalPipe::AddCableHeadCount(
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, TCaBaseComponent* ATarget)
{
    if (!APipeComp || !ATarget)
        return false;
    const QString subClass = SubClassOf(APipeComp);
    TCaBaseComponent* counted = nullptr;
    if (SameText(subClass, QStringLiteral("电缆")))
        counted = ATarget;
    else if (SameText(subClass, QStringLiteral("电缆导管"))) {
        for (int i = 0; i < ATarget->Count() && !counted; ++i)
            if (ParamOf(ATarget->GetSubComp(i), QStringLiteral("电缆型号")))
                counted = ATarget->GetSubComp(i);
    } else
        return false;
    // The new count starts from the result text, not the expression, so a formula that works out
    // to a whole number is replaced by a plain number.
    if (TCaCompParam* heads = ParamOf(counted, QStringLiteral("电缆头")))
        heads->SetParamExpr(IncCableHeadText(heads->GetParamResult()));
    if (ADeviceComp)
        ADeviceComp->Calc();
    ATarget->Calc();
    return true;
}

// Decides by model and cross-section whether a wire needs a terminal. With a minimum of 10, "10"
// passes and "6" does not; text that is not a number counts as 0 and fails. ASpec receives the
// specification parameter even when its size is too small, and null when the check ends earlier.
bool TCaBaseVerticalPipe::WireNeedTerminal(
    const TCaBaseComponent* AWire, double AMinNorm, const QStringList& AModels, TCaCompParam** ASpec)
{
    if (ASpec)
        *ASpec = nullptr;
    // A wire without a model parameter skips this filter. The model is upper-cased before the
    // search, so AModels must hold upper-case names.
    if (TCaCompParam* model = FirstParamOf(AWire, QStringLiteral("导线型号"), QStringLiteral("配线型号")))
        if (!AModels.contains(model->GetParamExpr().toUpper()))
            return false;
    TCaCompParam* spec = FirstParamOf(AWire, QStringLiteral("导线规格"), QStringLiteral("配线规格"));
    if (!spec)
        return false;
    if (ASpec)
        *ASpec = spec;
    const double norm = StrToFloatDef(spec->GetParamExpr().trimmed(), 0);
    return norm > 0 && (norm > AMinNorm || std::fabs(norm - AMinNorm) < 1e-10);
}

// Copies the expression rather than its value, and does nothing unless both parameters exist.
void TCaBaseVerticalPipe::CopyWireCount(const TCaBaseComponent* AWire, TCaBaseComponent* ATerminal)
{
    TCaCompParam* count = ParamOf(AWire, QStringLiteral("根数"));
    TCaCompParam* wires = ParamOf(ATerminal, QStringLiteral("导线数量"));
    if (count && wires)
        wires->SetParamExprSilent(count->GetParamExpr());
}

bool TCaBaseVerticalPipe::IsLineShape(TObject* AShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    return shape && dynamic_cast<TCaShapeLine*>(shape->ShapeGraphic());
}

// A point device must be drawn as a point graphic and also have the horizontal direction.
bool TCaBaseVerticalPipe::IsPointDevice(TObject* ADeviceComp, TObject* AShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    auto* device = dynamic_cast<TCaBaseComponent*>(ADeviceComp);
    return shape && dynamic_cast<TCaShapePoint*>(shape->ShapeGraphic()) && device
        && device->GetCompDirect() == cdHorizontal;
}

bool TCaBaseVerticalPipe::SameSpeciality(TObject* APipeComp, TObject* ADeviceComp)
{
    auto* pipe = dynamic_cast<TCaBaseComponent*>(APipeComp);
    auto* device = dynamic_cast<TCaBaseComponent*>(ADeviceComp);
    return pipe && device && SameText(pipe->GetCompSpec(), device->GetCompSpec());
}

TCaVerticalPipeFactory& TCaVerticalPipeFactory::GetInstance()
{
    static TCaVerticalPipeFactory instance;
    return instance;
}

// Returns the position of the new entry, or -1 for a null class, a class not derived from
// TCaBaseVerticalPipe or a speciality already registered. The position isn't a lasting handle,
// because a later entry may be inserted before it.
int TCaVerticalPipeFactory::RegisterClass(const TClassRef* AClass, const QString& ASpeciality)
{
    if (!AClass || !AClass->InheritsFrom(TCaBaseVerticalPipe::StaticClass()))
        return -1;
    int at = 0;
    if (Search(ASpeciality, at) >= 0)
        return -1;
    // Inserting at the place Search reports keeps the list sorted, which the binary search depends
    // on.
    FClassList.insert(FClassList.begin() + at, TVerticalPipeFormat { ASpeciality, AClass });
    return at;
}

void TCaVerticalPipeFactory::UnregisterClass(const QString& ASpeciality)
{
    const int at = IndexOfSpeciality(ASpeciality);
    if (at >= 0)
        FClassList.erase(FClassList.begin() + at);
}

int TCaVerticalPipeFactory::IndexOfSpeciality(const QString& ASpeciality) const
{
    int insertAt = 0;
    return Search(ASpeciality, insertAt);
}

// Binary search in CompareStr order. AInsertAt is written only when the speciality is absent: with
// "A" and "C" stored, looking for "B" returns -1 and sets it to 1.
int TCaVerticalPipeFactory::Search(const QString& ASpeciality, int& AInsertAt) const
{
    int low = 0, high = Count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int c = CompareStr(FClassList[size_t(middle)].Speciality, ASpeciality);
        if (c == 0)
            return middle;
        if (c < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    // Where the search ended: before the entry at high when lower than it, else after it.
    AInsertAt
        = high < 0 ? 0 : (CompareStr(ASpeciality, FClassList[size_t(high)].Speciality) < 0 ? high : high + 1);
    return -1;
}

QString TCaVerticalPipeFactory::GetSpeciality(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FClassList[size_t(AIndex)].Speciality : QString();
}

// Each successful call makes a new object that belongs to the caller; an unregistered speciality
// gives null.
std::unique_ptr<TCaBaseVerticalPipe> TCaVerticalPipeFactory::CreateVerticalPipeInstanceBySpeciality(
    const QString& ASpeciality) const
{
    const int at = IndexOfSpeciality(ASpeciality);
    return at < 0 ? nullptr : NewInstanceAs<TCaBaseVerticalPipe>(FClassList[size_t(at)].VerticalPipeClass);
}
