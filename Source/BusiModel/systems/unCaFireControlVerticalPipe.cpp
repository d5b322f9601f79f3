/*
 * Writes the length and the start and end elevations of a vertical pipe as expression text built
 * from the install heights of the horizontal pipe and the device, and hands the reserved length to
 * the line when a vertical pipe is dropped. SetVerticalPipeRelativeParamExpr runs the steps in
 * order: length, elevations, then the wiring form copied from the pipe. The laying code, reduced
 * to ceiling, floor or other, decides which heights enter the expressions and which end is tied to
 * the pipe. Components arrive as TObject and are cast here, and no state is kept between calls.
 */
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/systems/unCaVerticalSubComp.h"

namespace {

const QString cInstallHeight = QStringLiteral("安装高度");
const QString cStartHeight = QStringLiteral("起点标高");
const QString cEndHeight = QStringLiteral("终点标高");
const QString cResvLen = QStringLiteral("预留长度");
const QString cBoxMark = QStringLiteral("{箱体半周长预留}");

bool IsHydrant(const TCaBaseComponent* ADevice)
{
    const QString subClass = TCaBaseVerticalPipe::SubClassOf(ADevice);
    return SameText(subClass, QStringLiteral("室内消火栓")) || SameText(subClass, QStringLiteral("消火栓箱"));
}

// The pipe's install height in the pipe's units; empty (or AOtherwise) without it.
QString PipeHeight(const TCaBaseComponent* APipe, const QString& AOtherwise)
{
    return TCaBaseVerticalPipe::ParamOf(APipe, cInstallHeight)
        ? TCaBaseVerticalPipe::PipeRef(cInstallHeight) + TCaBaseVerticalPipe::UnitDivision()
        : AOtherwise;
}

} // namespace

// The match is exact and case-sensitive: "CC" is a ceiling code, while "cc" or an empty code ends
// as flmOther, for which GetPipeLengthExpr gives a length only with fire equipment.
TFireLayModeKind TCaFireControlVerticalPipe::GetLayModeKind(const QString& ALayCode)
{
    static const QStringList cCeiling { QStringLiteral("CC"), QStringLiteral("ACC"), QStringLiteral("ACE"),
        QStringLiteral("CE"), QStringLiteral("BE"), QStringLiteral("SCE") };
    if (cCeiling.contains(ALayCode))
        return flmCeiling;
    if (ALayCode == QStringLiteral("FC") || ALayCode == QStringLiteral("FE"))
        return flmFloor;
    return flmOther;
}

bool TCaFireControlVerticalPipe::LineCanCreateVerticalPipe(TObject*, TObject* AShape)
{
    return IsLineShape(AShape);
}

bool TCaFireControlVerticalPipe::DeviceCanCreateVerticalPipe(TObject* ADevice, TObject* AShape)
{
    return IsPointDevice(ADevice, AShape);
}

bool TCaFireControlVerticalPipe::CanCreateVerticalPipe(TObject* APipeComp, TObject* ADeviceComp)
{
    return CanCreateFireVerticalPipe(APipeComp, ADeviceComp);
}

bool TCaFireControlVerticalPipe::CanCreateFireVerticalPipe(TObject* APipeComp, TObject* ADeviceComp)
{
    return SameSpeciality(APipeComp, ADeviceComp);
}

bool TCaFireControlVerticalPipe::LineIsFirePipe(TObject* APipeComp, TObject* ALineShape)
{
    return IsLineShape(ALineShape)
        && SameText(TCaBaseVerticalPipe::SubClassOf(dynamic_cast<TCaBaseComponent*>(APipeComp)),
            QStringLiteral("消防管"));
}

bool TCaFireControlVerticalPipe::DeviceIsFireHydrant(TObject* ADeviceComp, TObject* ADeviceShape)
{
    return IsPointDevice(ADeviceComp, ADeviceShape)
        && IsHydrant(dynamic_cast<TCaBaseComponent*>(ADeviceComp));
}

QString TCaFireControlVerticalPipe::GetPipeLengthExpr(
    TCaBaseComponent* ADeviceComp, TCaBaseComponent* APipeComp, const QString& ABaseUnit)
{
    // A slanted pipe is measured between its two elevations alone; the device and the laying
    // method play no part.
    if (APipeComp && APipeComp->GetCompDirect() == cdSlant)
        return QStringLiteral("_ABS([终点标高]-[起点标高])/[单位换算系数]");
    const QString unit = ABaseUnit.isEmpty() ? QStringLiteral("m") : ABaseUnit;
    // The "0" for a missing pipe height keeps the text complete; without it the floor expression
    // would end in a bare minus.
    const QString pipe = PipeHeight(APipeComp, QStringLiteral("0"));
    const QString deviceHeight = GetDeviceParamRef(ADeviceComp, cInstallHeight, unit);
    // A missing device reference drops out together with its minus sign, so no operator is left
    // without an operand.
    const auto minus
        = [](const QString& ARef) { return ARef.isEmpty() ? QString() : QStringLiteral("-") + ARef; };
    QString expr;
    switch (GetLayModeKind(TCaBaseVerticalPipe::ExprOf(APipeComp, QStringLiteral("敷设方式")))) {
    case flmCeiling:
        expr = pipe + minus(deviceHeight)
            + minus(GetDeviceParamRef(ADeviceComp, QStringLiteral("构件高度"), unit));
        break;
    case flmFloor:
        expr = deviceHeight + QStringLiteral("-") + pipe;
        break;
    case flmOther:
        // Other laying codes give a length only for hydrants and fire equipment, and here the
        // device's own height is not taken off.
        if (IsHydrant(ADeviceComp)
            || SameText(TCaBaseVerticalPipe::CategoryOf(ADeviceComp), QStringLiteral("消防设备")))
            expr = pipe + minus(deviceHeight);
        break;
    }
    return expr.isEmpty() ? expr : QStringLiteral("_ABS(") + expr + QStringLiteral(")");
}

void TCaFireControlVerticalPipe::SetVerticalPipeLengthExpr(
    TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp)
{
    auto* vertical = dynamic_cast<TCaBaseComponent*>(AVerticalComp);
    TCaCompParam* length = TCaBaseVerticalPipe::ParamOf(vertical, GetPipeLengthFieldName());
    if (!length)
        length = TCaBaseVerticalPipe::ParamOf(vertical, QStringLiteral("管长"));
    // The length's own units serve as the base unit; when they are empty, GetPipeLengthExpr uses
    // "m".
    if (length)
        length->SetParamExpr(GetPipeLengthExpr(dynamic_cast<TCaBaseComponent*>(ADeviceComp),
            dynamic_cast<TCaBaseComponent*>(APipeComp), length->GetUnits()));
}

// Ties one end to the pipe's height and derives the other from the length. Normally the pipe is
// the upper end: with the pipe at 3 and a length of 1.9, the end is 3 and the start 3-1.9 = 1.1.
// With floor laying, or a device above the pipe, the pipe is the start and the end lies above it:
// 0 and a length of 1.1 give an end of 1.1.
void TCaFireControlVerticalPipe::SetStartEndPointHeightExpr(
    TObject* APipeComp, TObject* ADevComp, TObject* AVerticalComp)
{
    auto* pipe = dynamic_cast<TCaBaseComponent*>(APipeComp);
    auto* device = dynamic_cast<TCaBaseComponent*>(ADevComp);
    auto* vertical = dynamic_cast<TCaBaseComponent*>(AVerticalComp);
    if (!vertical)
        return;
    const TFireLayModeKind kind
        = GetLayModeKind(TCaBaseVerticalPipe::ExprOf(pipe, QStringLiteral("敷设方式")));
    // Stays false unless both install heights exist and their results parse as numbers; the laying
    // kind then decides alone.
    bool higher = false;
    TCaCompParam* pipeHeight = TCaBaseVerticalPipe::ParamOf(pipe, cInstallHeight);
    TCaCompParam* deviceHeight = TCaBaseVerticalPipe::ParamOf(device, cInstallHeight);
    double pipeValue = 0, deviceValue = 0;
    if (pipeHeight && deviceHeight && TryStrToFloat(pipeHeight->GetParamResult(), pipeValue)
        && TryStrToFloat(deviceHeight->GetParamResult(), deviceValue))
        higher = deviceValue > pipeValue;
    const QString start = PipeHeight(pipe, QString());
    TCaCompParam* endParam = TCaBaseVerticalPipe::ParamOf(vertical, cEndHeight);
    const QString endUnits
        = endParam && !endParam->GetUnits().isEmpty() ? endParam->GetUnits() : QStringLiteral("m");
    // Dereferences the parameter it looks up, so it may be called only with a length name that
    // ParamOf has found on the vertical pipe.
    const auto rate = [&](const QString& ALength) {
        return FloatToStr(
            UnitConvertRate(TCaBaseVerticalPipe::ParamOf(vertical, ALength)->GetUnits(), endUnits));
    };
    QString length = GetPipeLengthFieldName();
    if (kind != flmFloor && !higher) {
        TCaBaseVerticalPipe::SetExprIfHas(vertical, cEndHeight, start);
        if (!TCaBaseVerticalPipe::ParamOf(vertical, cStartHeight))
            return;
        if (!TCaBaseVerticalPipe::ParamOf(vertical, length))
            length
                = length == QStringLiteral("管线长度") ? QStringLiteral("管长") : QStringLiteral("管线长度");
        // With no length to subtract, the start of a fire pipe refers to the parent's install
        // height; for other pipes the start is emptied, so that no earlier expression stays
        // behind.
        if (TCaBaseVerticalPipe::ParamOf(vertical, length))
            TCaBaseVerticalPipe::SetExprIfHas(vertical, cStartHeight,
                start + QStringLiteral("-[") + length + QStringLiteral("]*") + rate(length));
        else if (SameText(TCaBaseVerticalPipe::SubClassOf(pipe), QStringLiteral("消防管")))
            TCaBaseVerticalPipe::SetExprIfHas(
                vertical, cStartHeight, ParentRef(cInstallHeight) + UnitDivision());
        else
            TCaBaseVerticalPipe::SetExprIfHas(vertical, cStartHeight, QString());
        return;
    }
    TCaBaseVerticalPipe::SetExprIfHas(vertical, cStartHeight, start);
    if (TCaBaseVerticalPipe::ParamOf(vertical, length))
        TCaBaseVerticalPipe::SetExprIfHas(vertical, cEndHeight,
            start + QStringLiteral("+[") + length + QStringLiteral("]*") + rate(length));
    else
        TCaBaseVerticalPipe::SetExprIfHas(vertical, cEndHeight, QString());
}

void TCaFireControlVerticalPipe::SetVerticalPipeRelativeParamExpr(
    TObject* APipeComp, TObject* ADeviceComp, TObject* AVerticalComp)
{
    SetVerticalPipeLengthExpr(APipeComp, ADeviceComp, AVerticalComp);
    SetElevationExprs(APipeComp, ADeviceComp, AVerticalComp);
    CopyFromPipe(dynamic_cast<TCaBaseComponent*>(APipeComp), dynamic_cast<TCaBaseComponent*>(AVerticalComp));
}

QString TCaFireControlVerticalPipe::GetVerSubCompResvLen(const TCaBaseComponent* AComp, bool AIsPipe)
{
    if (!AComp || AIsPipe)
        return QString();
    QString result;
    if (TCaCompParam* resv = TCaBaseVerticalPipe::ParamOf(AComp, cResvLen)) {
        result = resv->GetParamResult();
        // The mark joins only a non-empty result, since a mark on its own would end the search
        // below. A result of "0.3" with a marked expression becomes "0.3{箱体半周长预留}".
        if (!result.isEmpty() && resv->GetParamExpr().contains(cBoxMark))
            result += cBoxMark;
    }
    // Depth first, ending at the first sub-component that gives a text. AIsPipe falls back to
    // false in the recursion, so it excludes only the component the caller asked about.
    for (int i = 0; i < AComp->Count() && result.isEmpty(); ++i)
        result = GetVerSubCompResvLen(AComp->GetSubComp(i));
    return result;
}

// "0" with "+0.3" gives "0.3", "0.5" with "+0.3" gives "0.5+0.3", and an empty text with "-0.2"
// gives "0". Only the first character of the joined text is examined.
QString TCaFireControlVerticalPipe::AddResvLenText(const QString& AOld, const QString& AText)
{
    QString text = AOld.trimmed() == QStringLiteral("0") ? QString() : AOld;
    text += AText;
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    if (text.startsWith(QLatin1Char('-')))
        text = QStringLiteral("0");
    return text;
}

void TCaFireControlVerticalPipe::AddResvLenToLineComp(TCaBaseComponent* AComp, const QString& AText)
{
    if (!AComp)
        return;
    if (TCaCompParam* resv = TCaBaseVerticalPipe::ParamOf(AComp, cResvLen))
        resv->SetParamExpr(AddResvLenText(resv->GetParamExpr(), AText));
    for (int i = 0; i < AComp->Count(); ++i)
        AddResvLenToLineComp(AComp->GetSubComp(i), AText);
    // The sub-components have been extended and calculated by now, so the parent is calculated
    // after its parts.
    AComp->Calc();
}

std::unique_ptr<TCaBaseComponent> TCaFireControlVerticalPipe::CreateVerticalSubComponent(TObject* ACompSet,
    TCaBaseComponent*, TCaBaseComponent* APipeComp, const TQuerySameSubHandleMode&, bool& AStop,
    QString& ALoopIDPath, QString& AErrMsg, bool)
{
    // This speciality neither asks the user nor ends a run over several pipes: the query is unused
    // and the flag stays false.
    AStop = false;
    return CreateVerticalChannelFromSet(ACompSet, APipeComp, ALoopIDPath, AErrMsg);
}

void TCaFireControlVerticalPipe::CopyFromPipe(TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp)
{
    SetExprIfHas(AVerticalComp, QStringLiteral("配线形式"), ExprOf(APipeComp, QStringLiteral("配线形式")));
}

// Uses the same two parameter names, in the same order, as SetVerticalPipeLengthExpr; without
// either the length is 0.
double TCaFireControlVerticalPipe::GetVerticalLength(TCaBaseComponent* AVerticalComp)
{
    TCaCompParam* length = ParamOf(AVerticalComp, GetPipeLengthFieldName());
    if (!length)
        length = ParamOf(AVerticalComp, QStringLiteral("管长"));
    return length ? length->GetParamValue() : 0;
}

void TCaFireControlVerticalPipe::BeforeVerticalDropped(
    TCaBaseComponent* APipeComp, TCaBaseComponent* AVerticalComp)
{
    // A vertical component with "0.3" turns a line's "1" into "1+0.3". Nothing is handed over when
    // the text is empty or "0", or when either side is itself a pipe component.
    const QString resv = GetVerSubCompResvLen(AVerticalComp, IsPipeComp(AVerticalComp));
    if (!resv.isEmpty() && resv != QStringLiteral("0") && !IsPipeComp(APipeComp))
        AddResvLenToLineComp(APipeComp, QStringLiteral("+") + resv);
}

bool TCaFireControlVerticalPipe::LineCanCreateVerticalPipe(TObject* APipeCompSet) { return IsRiserLineCompSet(APipeCompSet); }

bool TCaFireControlVerticalPipe::LineIsFirePipe(TObject* APipeCompSet)
{
    auto* set = dynamic_cast<TCaComponentSet*>(APipeCompSet);
    return IsRiserLineCompSet(set) && SameText(set->GetCompSubClass(), QStringLiteral("消防管"));
}

void TCaFireControlVerticalPipe::SetResvLen(TObject* ADevice, TObject* AVerSubComp, QStringList& AResvLen)
{
    if (CurrentResvLenRules(AVerSubComp))
        TCaBaseVerticalPipe::SetResvLen(ADevice, AVerSubComp, AResvLen);
}
