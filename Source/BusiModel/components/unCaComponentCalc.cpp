// Calculation, labels, information texts and summary keys of the project component.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QScopeGuard>
#include <cmath>

namespace {

// Compared with == against a parameter's group in GetSumCondKeyValue, so a different spelling of
// the group name would drop its parameters from the key.
const QString GroupCalcResult = QStringLiteral("计算结果");
const QString SpecAirCondition = QStringLiteral("通风空调");

// Only the success of the parse counts here; the parsed number is thrown away.
bool IsNumber(const QString& AText)
{
    double value = 0;
    return TryStrToFloat(AText, value);
}

// Sorted as a string list sorts (ignoring case), then written as comma text.
QString SortedCommaText(QStringList AList)
{
    // Sorting makes the key independent of the order in which the parameters stand in their list,
    // so two components with the same entries compare as equal.
    std::sort(AList.begin(), AList.end(), [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
    return ToCommaText(AList);
}

} // namespace

// Returns null when the list has no parameter with this code. Components carry different
// parameters, so callers test the result before using it.
TCaCompParam* TCaComponent::ParamByCode(const QString& ACode) const
{
    const int index = FParamList->IndexOfCode(ACode);
    return index >= 0 ? FParamList->GetParam(index) : nullptr;
}

// --- Calculation -------------------------------------------------------------------------------

int TCaComponent::Calc()
{
    // A repeated call ends here, and so does a nested one that comes back to this component while
    // it is still calculating. 0 can therefore also mean that a calculation is still running
    // further up the stack.
    if (FCalced || FInCalc)
        return 0;
    FInCalc = true;
    // Clears the running mark on every way out, including an exception; a mark left set would turn
    // all later calls into no-ops.
    const auto running = qScopeGuard([this] { FInCalc = false; });
    // A list that cannot finish leaves its items in the calculation pool; the rest goes on.
    (void)FParamList->Calc();
    (void)FSectionShapeList->Calc();
    if (auto* lines = Supports<ICaSummary>(FCompQtyStatList.get()))
        (void)lines->Calc();
    // Sub-components follow the component's own parameters, shapes and quantity list; those
    // already calculated are passed over.
    for (const auto& sub : FItems.Items)
        if (!sub->Calced())
            (void)sub->Calc();
    // The running mark is still set during this notification, so a call of Calc that leads back to
    // this component returns at once.
    if (GetCompDirect() == cdSlant && GetDigitizerType() == tdtLines)
        NotifyVerticalPipeUpadateAfterModifySlantComp();
    // Set last, so an exception in an earlier step leaves the component uncalculated and a later
    // call tries again.
    FCalced = true;
    return 0;
}

// Hands the measured totals of the section shapes to the parameter list as expression text.
// Whatever expression stood under one of these codes before is replaced.
void TCaComponent::UpdateParmValue()
{
    FParamList->SetParamExpr(ParamCodeArea, FloatToStr(FSectionShapeList->GetArea()));
    FParamList->SetParamExpr(ParamCodeLinearTotal, FloatToStr(FSectionShapeList->GetLinearTotal()));
    FParamList->SetParamExpr(ParamCodePointCount, IntToStr(FSectionShapeList->GetPointCount()));
    FParamList->SetParamExpr(ParamCodeRegionCount, IntToStr(FSectionShapeList->Count()));
    FParamList->SetParamExpr(ParamCodeSegmentCount, IntToStr(FSectionShapeList->GetSegmentCount()));
}

QString TCaComponent::GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool AExpandAllExpr, TObject* Sender)
{
    // Answered before the sender test below, so the floor height is also available when the
    // component itself is the sender.
    if (SameText(AOrgExpr, ParamCodeFloorHeight)) {
        double value = 0;
        return GetValueByName(ParamCodeFloorHeight, value) ? FloatToStr(value) : QStringLiteral("0");
    }
    // The parameter list is given this component as sender further down. A request that comes back
    // with that sender stops here with an empty text instead of going round again.
    if (Sender == this)
        return QString();
    return FParamList->GetCaMathExpr(AOrgExpr, AExprType, AExpandAllExpr, this);
}

bool TCaComponent::GetValueByName(const QString& Name, double& Value)
{
    // The floor height is taken from the component directly, ahead of the base class lookup, which
    // handles the other names.
    if (SameText(Name, ParamCodeFloorHeight)) {
        Value = GetFloorHeight();
        return true;
    }
    return TCaBasePrjComp::GetValueByName(Name, Value);
}

// Gives the measured quantity as text: a count for points, a length for lines and segments, an
// area for areas, and an empty text for other types. GetLabelText parses this text back into a
// number.
QString TCaComponent::GetDigitalResult()
{
    switch (GetDigitizerType()) {
    case tdtPoint:
        return IntToStr(GetPointCount());
    case tdtLines:
    case tdtSegment:
        return FloatToStr(GetLinearTotal());
    case tdtArea:
        return FloatToStr(GetArea());
    default:
        return QString();
    }
}

// The grouping of types has to stay in step with GetDigitalResult, otherwise a label would join a
// quantity to the wrong unit. The unit comes from the parameter that holds the same total, and is
// empty if the component lacks it.
QString TCaComponent::GetDigitalResultUnit()
{
    QString code;
    switch (GetDigitizerType()) {
    case tdtPoint:
        code = ParamCodePointCount;
        break;
    case tdtLines:
    case tdtSegment:
        code = ParamCodeLinearTotal;
        break;
    case tdtArea:
        code = ParamCodeArea;
        break;
    default:
        return QString();
    }
    TCaCompParam* param = ParamByCode(code);
    return param ? param->GetUnits() : QString();
}

// --- Labels ------------------------------------------------------------------------------------

QString TCaComponent::GetLabelText()
{
    QString result = GetName() + QStringLiteral("\r\n");
    const TDigitizerType type = GetDigitizerType();
    // Points and components without a digitizer type show the remark alone, with no quantity.
    if (type != tdtNone && type != tdtPoint) {
        double value = 0;
        QString number;
        if (TryStrToFloat(GetDigitalResult(), value)) {
            number = FormatFloatGrouped(value, 2);
            // Whole numbers lose their decimals: a text ending in "12.00" becomes "12", while
            // "12.50" stays as it is.
            if (number.endsWith(QStringLiteral(".00")))
                number.chop(3);
        }
        result += number + UnitNameToSymbol(GetDigitalResultUnit()) + GetLabelRemark();
    } else {
        result += GetLabelRemark();
    }
    for (const auto& sub : FItems.Items) {
        auto* comp = dynamic_cast<TCaComponent*>(sub.get());
        TCaBasePrjComp* temp = comp ? comp->FindTempComp() : nullptr;
        // Such a sub-component writes a full label of its own, and recursively those below it. The
        // others appear only through the texts that RemarkPiece joins into this component's
        // remark.
        if (temp && temp->IsRootComp())
            result += QStringLiteral("\r\n") + comp->GetLabelText();
    }
    return result;
}

// Puts the non-empty pieces in a fixed order within one pair of brackets. With a vertical length
// of "3m" and a coefficient of "5%" the result is "(垂直长度:3m;附加系数:5%)"; with no piece at all it is
// empty, without brackets.
QString TCaComponent::GetLabelRemark()
{
    QString r;
    if (const QString v = GetVerticalLengthRemark(); !v.isEmpty())
        r += QStringLiteral("垂直长度:") + v;
    if (const QString t = GetResvLenRemark(); !t.isEmpty())
        r += (r.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("预留长度:") + t;
    if (const QString a = GetAddLengthRemark(); !a.isEmpty())
        r += (r.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("附加长度:") + a;
    if (const QString c = GetCoefficientRemark(); !c.isEmpty())
        r += (r.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("附加系数:") + c;
    return r.isEmpty() ? r : QStringLiteral("(") + r + QStringLiteral(")");
}

namespace {

// The component's own text; else, unless a sub-component is made from a root template, the
// texts of the sub-components joined by ",".
QString RemarkPiece(TCaComponent* AComp, QString (*AOwnText)(TCaComponent*))
{
    // An own text wins outright; the sub-components are then not looked at.
    if (QString own = AOwnText(AComp); !own.isEmpty())
        return own;
    QStringList parts;
    for (int i = 0; i < AComp->Count(); ++i) {
        auto* sub = dynamic_cast<TCaComponent*>(AComp->GetItem(i));
        if (!sub)
            continue;
        TCaBasePrjComp* temp = sub->FindTempComp();
        // Drops the texts collected so far as well, because GetLabelText gives this kind of
        // sub-component its own label block. Without one, subs with "3m" and "2m" give "3m,2m".
        if (temp && temp->IsRootComp())
            return QString();
        if (const QString text = AOwnText(sub); !text.trimmed().isEmpty())
            parts.append(text);
    }
    return parts.join(QLatin1Char(','));
}

// Keeps the parameter's result as written apart from trimming, and only checks that it is a
// number; the added length and the coefficient are reformatted from the parsed value instead.
QString OwnVerticalLength(TCaComponent* AComp)
{
    TCaCompParam* param = AComp->ParamByCode(ParamCodeVerticalLength);
    if (!param)
        return QString();
    const QString result = param->GetParamResult().trimmed();
    return !result.isEmpty() && IsNumber(result) ? result + param->GetUnits() : QString();
}

// Wraps the method in a plain function so that it fits the function pointer RemarkPiece takes. The
// text is used without a number test.
QString OwnResvLen(TCaComponent* AComp) { return AComp->GetResvLen(); }

QString OwnAddLength(TCaComponent* AComp)
{
    TCaCompParam* param = AComp->ParamByCode(ParamCodeAddLen);
    double value = 0;
    return param && TryStrToFloat(param->GetParamResult(), value) ? FloatToStr(value) + param->GetUnits() : QString();
}

// The percent sign is fixed here; the parameter's own unit is not used.
QString OwnCoefficient(TCaComponent* AComp)
{
    TCaCompParam* param = AComp->ParamByCode(ParamCodeAddCoefficient);
    double value = 0;
    return param && TryStrToFloat(param->GetParamResult(), value) ? FloatToStr(value) + QStringLiteral("%") : QString();
}

} // namespace

QString TCaComponent::GetVerticalLengthRemark() { return RemarkPiece(this, OwnVerticalLength); }

QString TCaComponent::GetResvLenRemark() { return RemarkPiece(this, OwnResvLen); }

QString TCaComponent::GetAddLengthRemark() { return RemarkPiece(this, OwnAddLength); }

QString TCaComponent::GetCoefficientRemark() { return RemarkPiece(this, OwnCoefficient); }

// A missing wire count parameter gives 0, which CanShowLineNums treats as nothing to show.
qint32 TCaComponent::GetLineNums()
{
    TCaCompParam* param = ParamByCode(ParamCodeWireCount);
    return param ? TruncToInt32(param->GetParamValue()) : 0;
}

bool TCaComponent::CanShowLineNums()
{
    const QString sub = GetCompSubClass();
    const bool wiring = sub == QStringLiteral("电气配线") || sub == QStringLiteral("消防导线") || sub == QStringLiteral("配线");
    // A single wire is not shown; the count has to reach 2.
    return wiring && GetDigitizerType() == tdtLines && GetLineNums() > 1;
}

QString TCaComponent::GetComponentInfo()
{
    QString result = GetName();
    switch (GetDigitizerType()) {
    case tdtPoint: {
        static const QString codes[] = {QStringLiteral("构件高度"), QStringLiteral("构件宽度"), QStringLiteral("构件厚度"),
                                        ParamCodeInstallHeight, QStringLiteral("存水弯长度")};
        // The lines follow the order of the codes. A missing parameter is left out, but one that
        // exists with an empty result still gets its line.
        for (const QString& code : codes)
            if (TCaCompParam* param = ParamByCode(code))
                result += QStringLiteral("\r\n") + code + QStringLiteral("：") + param->GetParamResult() + param->GetUnits();
        break;
    }
    case tdtLines:
    case tdtSegment:
        // The test is on the expression, not the result, so a parameter nobody filled in stays out
        // of the text. With both filled in, the form is "name laying(3m)".
        if (TCaCompParam* lay = ParamByCode(ParamCodeLayMode); lay && !lay->GetParamExpr().isEmpty())
            result += QStringLiteral(" ") + lay->GetParamResult();
        if (TCaCompParam* height = ParamByCode(ParamCodeInstallHeight); height && !height->GetParamExpr().isEmpty())
            result += QStringLiteral("(") + height->GetParamResult() + height->GetUnits() + QStringLiteral(")");
        break;
    default:
        break;
    }
    return result;
}

// --- Summary keys ------------------------------------------------------------------------------

QString TCaComponent::GetSumCondKeyValue()
{
    QStringList keys;
    const QString spec = GetCompSpec();
    for (int i = 0; i < FParamList->Count(); ++i) {
        TCaCompParam* param = FParamList->GetParam(i);
        // The key takes name, unit and specialty but not the value, so components with different
        // quantities can still share a key.
        if (param->GetGroup() == GroupCalcResult && param->GetIsChecked())
            keys.append(param->GetName() + param->GetUnits() + spec);
    }
    return SortedCommaText(keys);
}

QString TCaComponent::GetInputCondKeyValue()
{
    // Where the laying method comes from: the component, or an owner that carries it or is
    // no root template's component.
    TCaComponent* source = this;
    auto* owner = Supports<TCaComponent>(FOwner);
    // The source stays this component if it has the laying parameter or has no owner. It becomes
    // null only when the owner lacks the parameter and comes from a root template.
    if (!ParamByCode(ParamCodeLayMode) && owner) {
        if (owner->ParamByCode(ParamCodeLayMode)) {
            source = owner;
        } else {
            TCaBasePrjComp* temp = owner->GetTempComp();
            source = temp && temp->IsRootComp() ? nullptr : owner;
        }
    }
    QString material = ParamExpr(ParamCodeConduitMaterial);
    // The pipe material steps in when the conduit material parameter does not exist; one that
    // exists with an empty expression still counts, and leaves the material empty.
    if (!ParamByCode(ParamCodeConduitMaterial))
        material = ParamExpr(ParamCodePipeMaterial);

    QStringList keys;
    const QString outLay = BoolToStr(GetIsOutLay());
    TCaBasePrjComp* sourceTemp = source ? source->GetTempComp() : nullptr;
    TCaCompParam* sourceLay = source ? source->ParamByCode(ParamCodeLayMode) : nullptr;
    // The key holds the flag from GetIsOutLay in place of the laying text, so different laying
    // methods with the same flag are not told apart. It also needs a material and a source
    // template that has sub-components.
    if (sourceTemp && sourceTemp->Count() > 0 && sourceLay && !material.isEmpty())
        keys.append(sourceLay->GetName() + outLay + sourceLay->GetUnits());

    if (IsAirHoseComp()) {
        const QString sizeClass = GetDuctSizeClass();
        if (!sizeClass.isEmpty())
            keys.append(sizeClass);
        static const QStringList skipped = {ParamCodeDuctWidth, ParamCodeDuctHeight, ParamCodeDuctDia, ParamCodeCompName};
        for (int i = 0; i < FParamList->Count(); ++i) {
            TCaCompParam* param = FParamList->GetParam(i);
            // A size class stands in for the exact dimensions and the name, so ducts of different
            // sizes in one class can fall together. Without a class these parameters enter the key
            // like the others.
            if (!param->GetIsSumCharacter() || (!sizeClass.isEmpty() && skipped.contains(param->GetCode())))
                continue;
            keys.append(param->GetName() + param->GetParamResult() + param->GetUnits());
        }
    } else {
        for (int i = 0; i < FParamList->Count(); ++i) {
            TCaCompParam* param = FParamList->GetParam(i);
            if (!param->GetIsSumCharacter())
                continue;
            // The laying method again goes in as the flag rather than its text, and only for a
            // component with both a material and an owner.
            if (param->GetCode() != ParamCodeLayMode)
                keys.append(param->GetName() + param->GetParamResult() + param->GetUnits());
            else if (!material.isEmpty() && owner)
                keys.append(param->GetName() + outLay + param->GetUnits());
        }
    }
    FInputCondKeyValue = SortedCommaText(keys);
    return FInputCondKeyValue;
}

QString TCaComponent::GetSummaryUniqueKey()
{
    // Built once and then kept: a later parameter change shows in this key only after the field
    // has been emptied. GetInputCondKeyValue, in contrast, rebuilds its part on each call.
    if (FSummaryUniqueKey.isEmpty())
        FSummaryUniqueKey = GetSumCondKeyValue() + GetInputCondKeyValue();
    return FSummaryUniqueKey;
}

// --- Valve deduction ---------------------------------------------------------------------------

void TCaComponent::UpdateDuctValveDeductLength()
{
    QStringList parts;
    for (TCaComponent* valve : GetParasiticComponents()) {
        const double deduct = valve->GetValveDeductLength(this);
        // Valves without an effect on this duct return 0 and get no term in the expression.
        if (std::fabs(deduct) < 1e-10)
            continue;
        parts.append(FloatToStr(RoundFloat(deduct, -3)));
    }
    // Each remaining valve keeps its own term, and the terms are already negative: -0.2 and -0.32
    // give "-0.2+-0.32". With no terms the expression is set to empty, which clears an earlier
    // deduction.
    FParamList->SetParamExpr(ParamCodeValveDeduct, parts.join(QLatin1Char('+')));
}

namespace {

// The duct's value of ACode in metres as text, brought to three decimals.
QString DuctSizeInMetres(TCaComponent* ADuct, const QString& ACode)
{
    TCaCompParam* param = ADuct->ParamByCode(ACode);
    // A missing parameter or a failed calculation yields zero as text, so the rule it is put into
    // still has a number in that place.
    if (!param)
        return QStringLiteral("0");
    TExpr expr;
    expr.SetExpr(param->GetParamExpr());
    // Evaluates the expression afresh with the duct as context, rather than reading the
    // parameter's stored result.
    const double value = expr.Calc(ADuct) == 0 ? expr.GetValue() : 0;
    return FloatToStr(RoundFloat(value * UnitConvertRate(param->GetUnits(), QStringLiteral("m")), -3));
}

} // namespace

// Called on the valve, with the duct it sits on as argument. Returns the length to take off as a
// negative number, or 0 whenever the pair does not qualify, no rule is found or the rule cannot be
// calculated.
double TCaComponent::GetValveDeductLength(TCaComponent* ADuct)
{
    if (!ADuct || GetDigitizerType() != tdtPoint || !GetIsParasitic())
        return 0;
    const QString category = ADuct->GetCompCategory();
    if (ADuct->GetCompSpec() != SpecAirCondition
        || (!SameText(category, QStringLiteral("矩形风管")) && !SameText(category, QStringLiteral("圆形风管"))))
        return 0;
    if (GetCompSpec() != SpecAirCondition || GetCompSubClass() != QStringLiteral("风阀"))
        return 0;
    ICaProject* prj = GetProjectIntf();
    if (!prj)
        return 0;
    // The rule is looked up by the valve's type first and by its name only if that finds nothing.
    QString rule = prj->GetRuleDuctAutoDecWindValue(category, ParamExpr(ParamCodeCompType));
    if (rule.isEmpty())
        rule = prj->GetRuleDuctAutoDecWindValue(category, GetName());
    if (rule.isEmpty())
        return 0;
    // The codes are replaced in the rule's text by sizes in metres, because the calculation below
    // runs without a component that could resolve them.
    if (rule.contains(ParamCodeDuctDia))
        rule.replace(ParamCodeDuctDia, DuctSizeInMetres(ADuct, ParamCodeDuctDia));
    if (rule.contains(ParamCodeDuctHeight))
        rule.replace(ParamCodeDuctHeight, DuctSizeInMetres(ADuct, ParamCodeDuctHeight));
    TExpr expr;
    expr.SetExpr(rule);
    // The sign is turned here so that the duct can simply add the terms. A rule of diameter plus
    // 0.1, on a 400 mm duct, becomes 0.4+0.1 and returns -0.5.
    return expr.Calc(nullptr) == 0 ? -expr.GetValue() : 0;
}
