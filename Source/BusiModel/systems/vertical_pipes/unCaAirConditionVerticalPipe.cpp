/*
 * Fits vertical ducts and water pipes to equipment and air outlets by filling in steps that
 * TCaDeviceVerticalPipe leaves open. The inherited adding procedure asks ChooseCompSet() for a
 * set; for an outlet, GetAirOutletDuctSet() sizes a copy of the line's set and stores it in the
 * project unless one of that name is there. The reserved length then moves between line and
 * vertical pipe, depending on whether the pipe is kept. A later refresh ends in
 * ApplyAirOutletSize(), which renames and resizes ducts already on the device.
 */
#include "BusiModel/systems/vertical_pipes/unCaAirConditionVerticalPipe.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaVerticalSubComp.h"
#include <cmath>

namespace {

const QString cOutletSize = QStringLiteral("风口规格");
const QString cRectDuct = QStringLiteral("矩形风管");
const QString cRoundDuct = QStringLiteral("圆形风管");

int TruncNumber(const QString& AText) { return int(std::trunc(StrToFloat(AText))); }

// The first occurrence of AOld replaced; nothing for an empty AOld.
QString ReplaceFirst(const QString& AText, const QString& AOld, const QString& ANew)
{
    // indexOf() finds an empty text at 0, so without this test ANew would be put in front of
    // AText.
    const int at = AOld.isEmpty() ? -1 : int(AText.indexOf(AOld));
    return at < 0 ? AText : QString(AText).replace(at, AOld.size(), ANew);
}

TCaCompParam* ByKeyWord(TCaBaseComponent* AComp, const QString& AWord)
{
    return AComp && AComp->GetParamList() ? AComp->GetParamList()->GetItemByKeyWord(AWord) : nullptr;
}

// A missing parameter is skipped, so callers can pass the result of ByKeyWord() unchecked.
void SetNumber(TCaCompParam* AParam, int AValue)
{
    if (AParam)
        AParam->SetParamExpr(QString::number(AValue));
}

bool IsAirCategory(const QString& ACategory)
{
    // Part of the category is enough: "矩形风管" and "圆形风管" both pass.
    return ACategory.contains(QStringLiteral("风管")) || ACategory.contains(QStringLiteral("水管"));
}

} // namespace

bool TCaAirConditionVerticalPipe::DeviceIsAirPoint(TObject* ADeviceComp, TObject* ADeviceShape)
{
    return IsPointDevice(ADeviceComp, ADeviceShape);
}

bool TCaAirConditionVerticalPipe::DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape)
{
    return DeviceIsAirPoint(ADevice, AShape);
}

bool TCaAirConditionVerticalPipe::LineIsAirPipe(TObject* APipeComp, TObject* ALineShape)
{
    auto* pipe = dynamic_cast<TCaBaseComponent*>(APipeComp);
    return IsLineShape(ALineShape) && pipe && IsAirCategory(CategoryOf(pipe));
}

bool TCaAirConditionVerticalPipe::LineIsAirPipe(TObject* APipeCompSet)
{
    auto* set = dynamic_cast<TCaComponentSet*>(APipeCompSet);
    return set && IsAirCategory(set->GetCompCategory()) && IsRiserLineCompSet(set);
}

QString TCaAirConditionVerticalPipe::GetPipeLengthExpr(
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const QString& ABaseUnit)
{
    // A slanted line's length is the difference of its two end elevations; the device's heights
    // play no part.
    if (APipeComp && APipeComp->GetCompDirect() == cdSlant)
        return QStringLiteral("_ABS([终点标高]-[起点标高])/[单位换算系数]");
    const QString unit = ABaseUnit.isEmpty() ? QStringLiteral("m") : ABaseUnit;
    // With the line at 3.5 m and a device 0.5 m high installed at 1 m, the text works out to |3.5
    // - 1 - 0.5| = 2 m. A line without the height counts as 0, and a device parameter that gives
    // no reference drops out with its minus sign.
    QString expr = ParamOf(APipeComp, QStringLiteral("安装高度"))
        ? PipeRef(QStringLiteral("安装高度")) + UnitDivision()
        : QStringLiteral("0");
    for (const QString& code : { QStringLiteral("安装高度"), QStringLiteral("构件高度") }) {
        const QString term = GetDeviceParamRef(ADeviceComp, code, unit);
        if (!term.isEmpty())
            expr += QStringLiteral("-") + term;
    }
    return QStringLiteral("_ABS(") + expr + QStringLiteral(")");
}

TCaCompParam* TCaAirConditionVerticalPipe::LengthParamOf(TCaBaseComponent* AVerticalComp, TCaBaseComponent*)
{
    // The base class uses this both to write the length and to test it for zero, so the two steps
    // work on the same parameter.
    TCaCompParam* length = ParamOf(AVerticalComp, GetPipeLengthFieldName());
    return length ? length : ParamOf(AVerticalComp, QStringLiteral("管长"));
}

QString TCaAirConditionVerticalPipe::StartHeightWithoutLength(TCaBaseComponent* APipeComp)
{
    // SetStartEndPointHeightExpr() looks for "垂直长度" alone, so a vertical pipe that has just "管长"
    // takes its start height from here too. For lines other than ducts the start height becomes
    // empty.
    return CategoryOf(APipeComp).contains(QStringLiteral("风管")) ? ParentRef(QStringLiteral("安装高度")) + UnitDivision()
                                                                   : QString();
}

bool TCaAirConditionVerticalPipe::ChooseCompSet(
    TObject*& ACompSet, TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, bool& ATrayMode)
{
    ATrayMode = false;
    // Equipment matches by part of its category and replaces the given set with the line's; an
    // outlet must match exactly. Other devices keep the set the caller passed.
    const QString category = CategoryOf(ADeviceComp);
    if (category.contains(QStringLiteral("设备")))
        ACompSet = CompSetOf(APipeComp);
    else if (category == QStringLiteral("风口"))
        ACompSet = GetAirOutletDuctSet(ADeviceComp, APipeComp);
    // Refusing here matters: CreateVerticalSubComponent() would take the line's unsized set in
    // place of a null one.
    return ACompSet != nullptr;
}

void TCaAirConditionVerticalPipe::AfterHeightsSet(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp)
{
    // Runs after the vertical pipe has joined the device, so its root can be the project; without
    // a project nothing is notified.
    auto* vertical = dynamic_cast<TCaComponent*>(AVerticalComp);
    auto* project = vertical ? dynamic_cast<TCaProject*>(vertical->GetRoot()) : nullptr;
    if (project && CategoryOf(APipeComp).contains(QStringLiteral("风管")))
        vertical->NotifyFireVertPipeUpdateLengthAdjustValue(project->GetRuleGenFirePipeLengthAdjustValue());
}

void TCaAirConditionVerticalPipe::AfterVerticalKept(TCaBaseComponent* APipeComp, TCaBaseComponent*)
{
    // The vertical pipe has been through SetResvLen() by now, so the line's own reserve goes to 0
    // and is not counted twice.
    SetLineResvLen(APipeComp, QStringLiteral("0"));
}

void TCaAirConditionVerticalPipe::BeforeVerticalDropped(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp)
{
    // The pipe is about to be removed, so its reserve goes back to the line. An empty or "0"
    // result leaves the line's own value in place.
    const QString resv = FirstResvLenResult(AVerticalComp, false);
    if (!resv.isEmpty() && !SameText(resv, QStringLiteral("0")))
        SetLineResvLen(APipeComp, resv);
}

void TCaAirConditionVerticalPipe::AfterRefresh(TCaBaseComponent*, TCaBaseComponent* ADeviceComp, TCaBaseComponent*)
{
    // The base version is not called, so "配线形式" is not copied for this speciality.
    ApplyAirOutletSize(ADeviceComp);
}

void TCaAirConditionVerticalPipe::ParseOutletSize(const QString& AText, int ARoundHeight, int& AWidth, int& AHeight)
{
    // "320*250" gives 320 and 250; "200" with ARoundHeight -1 gives 200 and 200. The split is at
    // the first star, so a second one would end up in the height text.
    const int star = int(AText.indexOf(QLatin1Char('*')));
    if (star < 0) {
        AWidth = TruncNumber(AText);
        AHeight = ARoundHeight < 0 ? AWidth : ARoundHeight;
        return;
    }
    AWidth = TruncNumber(AText.left(star));
    AHeight = TruncNumber(AText.mid(star + 1));
}

TCaComponentSet* TCaAirConditionVerticalPipe::GetAirOutletDuctSet(TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp)
{
    TCaCompParam* size = ParamOf(ADeviceComp, cOutletSize);
    if (!size)
        return nullptr;
    int width = 0, height = 0;
    // A round outlet's duct is as high as it is wide.
    ParseOutletSize(size->GetParamExpr(), -1, width, height);
    TCaComponentSet* lineSet = CompSetOf(APipeComp);
    TCaProject* project = ProjectOf(ADeviceComp);
    auto* sets = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr;
    if (!lineSet || !sets)
        return nullptr;
    // The size goes into a copy, so the line's own set keeps its dimensions. The copy is freed on
    // return if a set of the same name is found below.
    std::unique_ptr<TCaComponentSet> duct = CopyCompSet(lineSet);
    for (int i = 0; i < duct->GetTemplateCount(); ++i) {
        TCaTemplateComponent* temp = duct->GetTemplateComponent(i);
        const QString category = CategoryOf(temp);
        if (category == cRectDuct) {
            SetNumber(ByKeyWord(temp, QStringLiteral("宽度")), width);
            if (height >= 0)
                SetNumber(ByKeyWord(temp, QStringLiteral("高度")), height);
        } else if (category == cRoundDuct)
            SetNumber(ByKeyWord(temp, QStringLiteral("直径")), width);
        // Calculated before AutoNameOf() builds the name from the first template.
        temp->Calc();
    }
    QString name = AutoNameOf(duct.get());
    // Without a naming rule the copy keeps its source's name, made unique.
    if (name.isEmpty())
        name = sets->GetUniqueName(lineSet->GetName(), lineSet->GetCompSpec());
    // The name decides identity: with a naming rule, a second outlet that leads to the same name
    // shares the set made for the first.
    for (int i = 0; i < sets->Count(); ++i)
        if (TCaComponentSet* found = sets->GetSet(i); found->GetName() == name) {
            // A vertical set is turned horizontal in place, which changes it for its other users
            // in the project as well.
            if (found->GetDirection() == cdVertical)
                found->SetDirection(cdHorizontal);
            return found;
        }
    duct->SetName(name);
    duct->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    // release() empties the unique_ptr when the list takes over the set, so the pointer to return
    // is kept first.
    TCaComponentSet* made = duct.get();
    made->SetOwner(sets);
    sets->Add(duct.release());
    return made;
}

QString TCaAirConditionVerticalPipe::ResizedDuctName(
    const QString& AName, const QString& AWidth, const QString& AHeight, int AWidthNew, int AHeightNew)
{
    const QString old = AWidth + QStringLiteral("*") + AHeight;
    if (AName.contains(old))
        return ReplaceFirst(AName, old, QString::number(AWidthNew) + QStringLiteral("*") + QString::number(AHeightNew));
    // Without "320*250" in it, a name such as "FG-320x250" becomes "FG-400x250" and then
    // "FG-400x200" for a new size of 400 by 200.
    return ReplaceFirst(ReplaceFirst(AName, AWidth, QString::number(AWidthNew)), AHeight, QString::number(AHeightNew));
}

void TCaAirConditionVerticalPipe::ApplyAirOutletSize(TCaBaseComponent* ADeviceComp)
{
    TCaCompParam* size = ParamOf(ADeviceComp, cOutletSize);
    if (!size)
        return;
    int a = 0, b = 0;
    ParseOutletSize(size->GetParamExpr(), 0, a, b);
    // Looks at the device's direct sub-components and goes no deeper.
    for (int i = 0; i < ADeviceComp->Count(); ++i) {
        TCaBaseComponent* sub = ADeviceComp->GetSubComp(i);
        const QString category = CategoryOf(sub);
        if (category == cRectDuct) {
            TCaCompParam* width = ByKeyWord(sub, QStringLiteral("宽度"));
            TCaCompParam* height = ByKeyWord(sub, QStringLiteral("高度"));
            // The old sizes must be read before the rename: they are what ResizedDuctName()
            // searches for, and the rename can replace the parameters.
            const QString w = width ? width->GetParamExpr() : QString();
            const QString h = height ? height->GetParamExpr() : QString();
            SetExprIfHas(sub, QStringLiteral("构件名称"), ResizedDuctName(sub->GetName(), w, h, a, b));
            // A new name can move the duct to another set, which gives it new parameters.
            SetNumber(ByKeyWord(sub, QStringLiteral("宽度")), a);
            if (b >= 0)
                SetNumber(ByKeyWord(sub, QStringLiteral("高度")), b);
        } else if (category == cRoundDuct) {
            TCaCompParam* diameter = ByKeyWord(sub, QStringLiteral("直径"));
            const QString d = diameter ? diameter->GetParamExpr() : QString();
            SetExprIfHas(sub, QStringLiteral("构件名称"), ReplaceFirst(sub->GetName(), d, QString::number(a)));
            // Looked up again instead of using the pointer above, which the rename may have made
            // stale.
            SetNumber(ByKeyWord(sub, QStringLiteral("直径")), a);
        }
        sub->Calc();
    }
}
