/*
 * Adds a vertical pipe between a line and a device and keeps its length, elevations and reserved
 * length in step with both. AddVerticalSubCompForPipe() runs the whole procedure: it accepts the
 * pair, picks a set, creates the part, hands it to the device, writes its expressions, calculates
 * it, and then keeps it or drops it for zero length. SetVerticalPipeRelativeParamExpr() rewrites
 * the expressions of an existing one. Derived classes change single steps through virtual methods,
 * while the order stays here. The static helpers read and write reserved lengths and copy or name
 * component sets.
 */
#include "BusiModel/systems/vertical_pipes/unCaDeviceVerticalPipe.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "BusiModel/systems/unCaVerticalSubComp.h"
#include "Drawing/controller/unCaImageMediator.h"

namespace {

const QString cInstallHeight = QStringLiteral("安装高度");
const QString cStartHeight = QStringLiteral("起点标高");
const QString cEndHeight = QStringLiteral("终点标高");
const QString cResvLen = QStringLiteral("预留长度");
const QString cBoxMark = QStringLiteral("{箱体半周长预留}");

TCaBaseComponent* AsComp(TObject* AObj) { return dynamic_cast<TCaBaseComponent*>(AObj); }

// The line's height in its own units; empty (or AOtherwise) without it.
QString PipeHeight(const TCaBaseComponent* APipe, const QString& AOtherwise)
{
    return TCaBaseVerticalPipe::ParamOf(APipe, cInstallHeight)
        ? TCaBaseVerticalPipe::PipeRef(cInstallHeight) + TCaBaseVerticalPipe::UnitDivision()
        : AOtherwise;
}

} // namespace

// Only the shape decides here; the line's component is not looked at.
bool TCaDeviceVerticalPipe::LineCanCreateVerticalPipe(TObject*, TObject* AShape) { return IsLineShape(AShape); }

bool TCaDeviceVerticalPipe::LineCanCreateVerticalPipe(TObject* APipeCompSet)
{
    return IsRiserLineCompSet(APipeCompSet);
}

bool TCaDeviceVerticalPipe::DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape)
{
    return IsPointDevice(ADevice, AShape);
}

bool TCaDeviceVerticalPipe::CanCreateVerticalPipe(TObject* APipeComp, TObject* ADeviceComp)
{
    return SameSpeciality(APipeComp, ADeviceComp);
}

QString TCaDeviceVerticalPipe::GetPipeLengthExpr(
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const QString& ABaseUnit)
{
    // Tested before the laying method, so a slanted line gets a length whatever its method is.
    if (APipeComp && APipeComp->GetCompDirect() == cdSlant)
        return QStringLiteral("_ABS([终点标高]-[起点标高])/[单位换算系数]");
    const QString unit = ABaseUnit.isEmpty() ? QStringLiteral("m") : ABaseUnit;
    const QString pipe = PipeHeight(APipeComp, QStringLiteral("0"));
    const QString deviceHeight = GetDeviceParamRef(ADeviceComp, cInstallHeight, unit);
    // A device parameter without a reference adds nothing, not even its minus sign.
    const auto minus = [](const QString& ARef) { return ARef.isEmpty() ? QString() : QStringLiteral("-") + ARef; };
    QString expr;
    switch (TCaFireControlVerticalPipe::GetLayModeKind(ExprOf(APipeComp, QStringLiteral("敷设方式")))) {
    case flmCeiling:
        // For a line at 3.5 m and a device 0.6 m high installed at 1.2 m this comes to |3.5 - 1.2
        // - 0.6| = 1.7 m, down to the device's top.
        expr = pipe + minus(deviceHeight) + minus(GetDeviceParamRef(ADeviceComp, QStringLiteral("构件高度"), unit));
        break;
    case flmFloor:
        // The line comes from below, so the device's own height does not count: installed at 1.2 m
        // over a line at 0.1 m gives 1.1 m.
        expr = deviceHeight + QStringLiteral("-") + pipe;
        break;
    case flmOther:
        break;
    }
    return expr.isEmpty() ? expr : QStringLiteral("_ABS(") + expr + QStringLiteral(")");
}

TCaCompParam* TCaDeviceVerticalPipe::LengthParamOf(TCaBaseComponent* AVerticalComp, TCaBaseComponent* APipeComp)
{
    return ParamOf(AVerticalComp, LengthFieldFor(APipeComp));
}

void TCaDeviceVerticalPipe::SetVerticalPipeLengthExpr(TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp)
{
    // The length parameter's own unit goes in, so that the device's terms are written for it. For
    // other laying methods the expression is empty, and that empty text replaces the old one.
    if (TCaCompParam* length = LengthParamOf(AsComp(AVerticalComp), AsComp(APipeComp)))
        length->SetParamExpr(GetPipeLengthExpr(AsComp(ADeviceComp), AsComp(APipeComp), length->GetUnits()));
}

void TCaDeviceVerticalPipe::SetStartEndPointHeightExpr(TObject* APipeComp, TObject*, TObject* AVerticalComp)
{
    TCaBaseComponent* pipe = AsComp(APipeComp);
    TCaBaseComponent* vertical = AsComp(AVerticalComp);
    if (!vertical)
        return;
    const QString h = PipeHeight(pipe, QString());
    const QString field = LengthFieldFor(pipe);
    TCaCompParam* length = ParamOf(vertical, field);
    TCaCompParam* end = ParamOf(vertical, cEndHeight);
    const QString endUnits = end && !end->GetUnits().isEmpty() ? end->GetUnits() : QStringLiteral("m");
    // Turns the length into the unit of the end elevation: with a length in mm and an elevation in
    // m, 1500 mm has to count as 1.5 m. The start elevation below uses the same factor.
    const QString rate = length ? FloatToStr(UnitConvertRate(length->GetUnits(), endUnits)) : QString();
    // Other laying methods are treated like the ceiling one: the end is at the line and the start
    // lies one length below it. A line at 3.5 m and a length of 1.7 m give a start of 1.8 m.
    if (TCaFireControlVerticalPipe::GetLayModeKind(ExprOf(pipe, QStringLiteral("敷设方式"))) != flmFloor) {
        SetExprIfHas(vertical, cEndHeight, h);
        if (!ParamOf(vertical, cStartHeight))
            return;
        // With a length but no end elevation, the start is cleared.
        SetExprIfHas(vertical, cStartHeight,
            !length ? StartHeightWithoutLength(pipe)
                    : end ? h + QStringLiteral("-[") + field + QStringLiteral("]*") + rate : QString());
        return;
    }
    // For floor laying the direction turns round: the start is at the line and the end one length
    // above, 0.1 + 1.1 = 1.2 m.
    SetExprIfHas(vertical, cStartHeight, h);
    if (!end)
        return;
    SetExprIfHas(vertical, cEndHeight, length ? h + QStringLiteral("+[") + field + QStringLiteral("]*") + rate : QString());
}

void TCaDeviceVerticalPipe::SetVerticalPipeRelativeParamExpr(
    TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp)
{
    // AddVerticalSubCompForPipe() takes the first two steps itself and does not call
    // AfterRefresh(), so work placed in that hook is done on a refresh and not when the pipe is
    // added.
    SetVerticalPipeLengthExpr(APipeComp, ADeviceComp, AVerticalComp);
    SetElevationExprs(APipeComp, ADeviceComp, AVerticalComp);
    AfterRefresh(AsComp(APipeComp), AsComp(ADeviceComp), AsComp(AVerticalComp));
}

void TCaDeviceVerticalPipe::AfterRefresh(TCaBaseComponent* APipeComp, TCaBaseComponent*, TCaBaseComponent* AVerticalComp)
{
    CopyWiringForm(APipeComp, AVerticalComp);
}

void TCaDeviceVerticalPipe::CopyWiringForm(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp)
{
    // If the line has no such parameter, the vertical pipe keeps its own value.
    if (TCaCompParam* form = ParamOf(APipeComp, QStringLiteral("配线形式")))
        SetExprIfHas(AVerticalComp, QStringLiteral("配线形式"), form->GetParamExpr());
}

std::unique_ptr<TCaBaseComponent> TCaDeviceVerticalPipe::CreateVerticalSubComponent(TObject* ACompSet,
    TCaBaseComponent*, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode&, bool& AStop,
    QString& ALoopIDPath, QString& AErrMsg, bool)
{
    // Both outputs are reset, so a caller that reuses its variables sees no stop flag or message
    // from an earlier pair.
    AStop = false;
    AErrMsg.clear();
    return CreateVerticalChannelFromSet(ACompSet ? ACompSet : CompSetOf(APipeComp), APipeComp, ALoopIDPath, AErrMsg);
}

bool TCaDeviceVerticalPipe::AcceptPair(TCaBaseComponent* APipeComp, TCaBaseComponent* ADeviceComp)
{
    return CanCreateVerticalPipe(APipeComp, ADeviceComp);
}

bool TCaDeviceVerticalPipe::ChooseCompSet(TObject*&, TCaBaseComponent*, TCaBaseComponent*, bool& ATrayMode)
{
    // The caller's set is accepted even when null; CreateVerticalSubComponent() then falls back to
    // the line's set.
    ATrayMode = false;
    return true;
}

bool TCaDeviceVerticalPipe::AddVerticalSubCompForPipe(TObject* ACompSet, TCaBaseComponent* ADeviceComp,
    TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode& AQuery, bool& AStop, QString& AErrMsg,
    bool AAllowZeroLength, bool AIsDoOnlyOnePipe)
{
    // A pair refused here, or by ChooseCompSet(), leaves AStop and AErrMsg as the caller had them.
    // True is also returned when the pipe was made and then dropped for zero length.
    if (!ADeviceComp || !APipeComp || !AcceptPair(APipeComp, ADeviceComp))
        return false;
    TObject* set = ACompSet;
    bool trayMode = false;
    if (!ChooseCompSet(set, ADeviceComp, APipeComp, trayMode))
        return false;
    QString loopIDPath;
    std::unique_ptr<TCaBaseComponent> created = CreateVerticalSubComponent(
        set, ADeviceComp, APipeComp, AQuery, AStop, loopIDPath, AErrMsg, AIsDoOnlyOnePipe);
    if (!created)
        return false;
    TCaBaseComponent* vertical = created.get();
    // The device takes ownership here, before expressions are written and calculated. The plain
    // pointer stays usable until the Remove() below.
    vertical->SetOwner(ADeviceComp);
    ADeviceComp->Add(created.release());
    if (!trayMode)
        AfterVerticalAdded(APipeComp, vertical);
    QStringList operList;
    SetResvLen(ADeviceComp, vertical, operList);
    vertical->SetLoopIDPath(loopIDPath);
    SetVerticalPipeLengthExpr(APipeComp, ADeviceComp, vertical);
    SetElevationExprs(APipeComp, ADeviceComp, vertical);
    ClearPipeClipAndQuantity(vertical);
    AfterHeightsSet(APipeComp, vertical);
    auto* verticalComp = dynamic_cast<TCaComponent*>(vertical);
    auto* pipeComp = dynamic_cast<TCaComponent*>(APipeComp);
    // The vertical pipe learns its line's path now; the line gets the path back only if the pipe
    // is kept.
    if (verticalComp && pipeComp)
        verticalComp->SetPipeCompIDPath(pipeComp->GetIDPath());
    TCaCompParam* count = ParamOf(APipeComp, QStringLiteral("根数"));
    // A count with the pitCommon input type is not copied.
    if (count && count->GetParamInputType() != pitCommon && CopiesWireCount(ADeviceComp, APipeComp, AIsDoOnlyOnePipe))
        SetExprIfHas(vertical, QStringLiteral("根数"), count->GetParamExpr());
    vertical->Notify(ADeviceComp, downMsg);
    // The length test below reads a calculated value, so the new expressions must be worked out
    // first.
    vertical->Calc();
    TCaCompParam* length = LengthParamOf(vertical, APipeComp);
    // A line at 3 m above a device 0.5 m high installed at 2.5 m gives length 0, and the pipe is
    // dropped unless AAllowZeroLength is set. A missing length parameter counts as zero.
    if (AAllowZeroLength || (length && length->GetParamValue() != 0)) {
        if (verticalComp && pipeComp)
            pipeComp->AddVerticalSubComp(verticalComp->GetIDPath());
        AfterVerticalKept(APipeComp, vertical);
        CreateCabinetTerminals(set, ADeviceComp, vertical, APipeComp);
        AddCableHeadCount(ADeviceComp, APipeComp, vertical);
    } else {
        // Must come before Remove(), because the hook may still read the pipe's reserved length.
        BeforeVerticalDropped(APipeComp, vertical);
        ADeviceComp->Remove(vertical);
        // With the vertical pipe gone, the line takes its place for the terminals and the cable
        // heads.
        CreateCabinetTerminals(set, ADeviceComp, APipeComp, APipeComp);
        AddCableHeadCount(ADeviceComp, APipeComp, APipeComp);
    }
    return true;
}

TCaProject* TCaDeviceVerticalPipe::ProjectOf(TCaBaseComponent* AComp)
{
    if (auto* project = dynamic_cast<TCaProject*>(TCaImageMediator::GetInstance().GetDataObj()))
        return project;
    return AComp ? dynamic_cast<TCaProject*>(AComp->GetRoot()) : nullptr;
}

TCaComponentSet* TCaDeviceVerticalPipe::CompSetOf(TCaBaseComponent* AComp)
{
    // A null component, or one of another class, fails the cast and gives null, so callers need
    // not test first.
    auto* comp = dynamic_cast<TCaComponent*>(AComp);
    return comp ? dynamic_cast<TCaComponentSet*>(comp->GetComponentSet()) : nullptr;
}

QString TCaDeviceVerticalPipe::FirstResvLenResult(TCaBaseComponent* AComp, bool AWithMarker)
{
    if (!AComp || IsPipeComp(AComp))
        return QString();
    QString result;
    if (TCaCompParam* resv = ParamOf(AComp, cResvLen)) {
        result = resv->GetParamResult();
        // The marker stands in the expression and not in the calculated result, so it is put back
        // on the end of the text.
        if (AWithMarker && !result.isEmpty() && resv->GetParamExpr().contains(cBoxMark))
            result += cBoxMark;
    }
    // The component's own result wins; children are tried in order until one gives a text. A pipe
    // ends the search in its branch.
    for (int i = 0; i < AComp->Count() && result.isEmpty(); ++i)
        result = FirstResvLenResult(AComp->GetSubComp(i), AWithMarker);
    return result;
}

void TCaDeviceVerticalPipe::AddResvLenToLine(TCaBaseComponent* AComp, const QString& AText)
{
    if (!AComp || IsPipeComp(AComp))
        return;
    // Each call appends again, so calling twice with the same text adds it twice; SetLineResvLen()
    // replaces the text and can be repeated.
    if (TCaCompParam* resv = ParamOf(AComp, cResvLen))
        resv->SetParamExpr(TCaFireControlVerticalPipe::AddResvLenText(resv->GetParamExpr(), AText));
    for (int i = 0; i < AComp->Count(); ++i)
        AddResvLenToLine(AComp->GetSubComp(i), AText);
    // Done after the children, so the deepest components are recalculated first and the line last.
    AComp->Notify(AComp, downMsg);
    AComp->Calc();
}

void TCaDeviceVerticalPipe::SetLineResvLen(TCaBaseComponent* AComp, const QString& AText)
{
    if (!AComp || IsPipeComp(AComp))
        return;
    SetExprIfHas(AComp, cResvLen, AText);
    for (int i = 0; i < AComp->Count(); ++i)
        SetLineResvLen(AComp->GetSubComp(i), AText);
    // As in AddResvLenToLine(), children are finished before their parent is recalculated.
    AComp->Notify(AComp, downMsg);
    AComp->Calc();
}

QString TCaDeviceVerticalPipe::AutoNameOf(TCaComponentSet* ASet)
{
    TCaTemplateComponent* temp = ASet ? ASet->GetTemplateComponent(0) : nullptr;
    if (!temp)
        return QString();
    TCaTemplateParamList params;
    // Only the first template feeds the naming rules; differences in later templates do not show
    // in the name.
    params.AddCompSysInputParam(temp);
    return TComponentNameGenerator().GenComponentNameExpr(&params) ? params.GetAutoName() : QString();
}

std::unique_ptr<TCaComponentSet> TCaDeviceVerticalPipe::CopyCompSet(TCaComponentSet* ASet)
{
    // The copy is not added to a project's list here; a caller that wants to keep it does that, as
    // GetAirOutletDuctSet() does.
    auto copy = std::make_unique<TCaComponentSet>();
    copy->AssignWithoutItem(ASet);
    return copy;
}
