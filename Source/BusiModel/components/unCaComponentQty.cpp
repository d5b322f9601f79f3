// The quantity texts, totals and quantity expressions of a project component.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unParenthesizeExpr.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"

namespace {

// Turns a component's calculated parameters into display text, numeric totals and readable
// expressions. A parameter's own result is multiplied by the shadow and region factors and, for
// totals, by the number of floors; the expression methods write the same kinds of factor out as
// text. TotalNumber and CodeTotalNumber carry the arithmetic for most of the text and value
// getters, so a change there reaches them together. A per-thread KnownTotals scope can supply
// totals worked out earlier in place of a new calculation. The last part resolves links to the
// component set and other items, and passes on data changes.
const QString CalcResultGroup = QStringLiteral("计算结果");
const QString ErrorText = QStringLiteral("错误");
const QString TimesSign = QStringLiteral("×");
const QString ResvLenCode = QStringLiteral("预留长度");
const QString FloorLinkCode = QStringLiteral("是否与楼层数关联");

bool ResultNumber(TCaCompParam* AParam, double& AValue) { return AParam->GetParamResultValue(AValue); }

QString Segment(const TCaCompParam* AParam, const QString& AValue, bool AWithUnit)
{
    return AParam->GetName() + QLatin1Char(':') + AValue + (AWithUnit ? AParam->GetUnits() : QString());
}

// "0" until the first segment, then the segments joined by "/".
void AppendSegment(QString& AText, bool& AFirst, const QString& ASegment)
{
    if (AFirst)
        AText = ASegment;
    else
        AText += QLatin1Char('/') + ASegment;
    AFirst = false;
}

} // namespace

// The group test matters only for the listing methods. The lookups by code skip it, so a parameter
// outside the result group still has a total when asked for by its code.
bool TCaComponent::IsQtyParam(const TCaCompParam* AParam) const
{
    return AParam->GetParamType() == ptNumber && AParam->GetGroup() == CalcResultGroup && AParam->GetIsChecked();
}

// The component itself counts once on top of its shadows: 2 shadows and a region coefficient of
// 1.5 give (2 + 1) × 1.5 = 4.5. Floors are left out here because only totals use them.
double TCaComponent::QtyFactor() { return double(GetShadowCount() + 1) * GetRegionCoefficientCount(); }

// Joins the checked number parameters of the result group, without the floor factor. With no such
// parameter the text stays "0". A result that is not a number gets no units and no factor: it
// appears as the raw result or as ErrorText, depending on ARawResult.
QString TCaComponent::QtyText(bool ARawResult)
{
    QString text = QStringLiteral("0");
    bool first = true;
    for (int i = 0; i < FParamList->Count(); ++i) {
        TCaCompParam* param = FParamList->GetParam(i);
        if (!IsQtyParam(param))
            continue;
        double value = 0;
        if (ResultNumber(param, value))
            AppendSegment(text, first, Segment(param, FloatToXMLStr(value * QtyFactor()), true));
        else
            AppendSegment(text, first, Segment(param, ARawResult ? param->GetParamResult() : ErrorText, false));
    }
    return text;
}

QString TCaComponent::GetQty() { return QtyText(false); }

QString TCaComponent::GetDisPlayQty() { return QtyText(true); }

// Lists the same parameters as QtyText, but takes each figure through GetTotalCalcResult, so
// floors are counted in. The lookup goes by code, not by the parameter at hand.
QString TCaComponent::GetTotalQty()
{
    QString text = QStringLiteral("0");
    bool first = true;
    for (int i = 0; i < FParamList->Count(); ++i) {
        TCaCompParam* param = FParamList->GetParam(i);
        if (IsQtyParam(param))
            AppendSegment(text, first, Segment(param, GetTotalCalcResult(param->GetCode()), true));
    }
    return text;
}

QString TCaComponent::GetDisPlayTotalQty()
{
    QString text = QStringLiteral("0");
    bool first = true;
    try {
        for (int i = 0; i < FParamList->Count(); ++i) {
            TCaCompParam* param = FParamList->GetParam(i);
            if (!IsQtyParam(param))
                continue;
            const QString total = GetTotalCalcResult(param->GetCode());
            // A total that is ErrorText is shown without units, which GetTotalQty does not leave
            // off.
            AppendSegment(text, first, Segment(param, total, !SameText(total, ErrorText)));
        }
    } catch (...) {
        // What was built so far is shown.
    }
    return text;
}

// Returns false and leaves AValue untouched when the result is not a number. Otherwise a result of
// 5 with 1 shadow, region coefficient 1 and 3 floors gives 10 without floors and 30 with them.
bool TCaComponent::TotalNumber(TCaCompParam* AParam, bool AWithFloor, double& AValue)
{
    double value = 0;
    if (!ResultNumber(AParam, value))
        return false;
    value *= QtyFactor();
    if (AWithFloor)
        value *= GetFloorNum();
    AValue = value;
    return true;
}

QString TCaComponent::TotalOf(TCaCompParam* AParam, bool AWithFloor)
{
    double value = 0;
    return TotalNumber(AParam, AWithFloor, value) ? FloatToXMLStr(value) : ErrorText;
}

// Looks up by code and sorts out the cases before TotalNumber does the sum. False means "no
// number", which the text getters turn into ErrorText.
bool TCaComponent::CodeTotalNumber(const QString& AParamCode, bool ACheckedOnly, bool AWithFloor, double& AValue)
{
    TCaCompParam* param = FParamList->GetItemByCode(AParamCode);
    // A missing parameter, or an unchecked one when only checked ones count, is a valid zero and
    // not an error. This comes before the type test, so an unchecked text parameter also gives 0
    // when ACheckedOnly is set.
    if (!param || (ACheckedOnly && !param->GetIsChecked())) {
        AValue = 0;
        return true;
    }
    if (param->GetParamType() != ptNumber)
        return false;
    return TotalNumber(param, AWithFloor, AValue);
}

QString TCaComponent::GetTotalCalcResult(const QString& AParamCode)
{
    double value = 0;
    return CodeTotalNumber(AParamCode, true, true, value) ? FloatToXMLStr(value) : ErrorText;
}

namespace {
// The innermost live scope of this thread. Being thread_local, it lets threads run their own
// passes without seeing each other's totals.
thread_local TCaComponent::TKnownTotals* KnownTotals = nullptr;
}

// Scopes nest: the new one remembers the one it covers and the destructor puts that back. They
// must therefore end in reverse order of creation, on the thread that made them. Only the
// innermost is asked, so an inner scope for another code hides the outer one until it ends.
TCaComponent::TKnownTotals::TKnownTotals(const QString& AParamCode)
    : FParamCode(AParamCode), FOuter(KnownTotals)
{
    KnownTotals = this;
}

TCaComponent::TKnownTotals::~TKnownTotals() { KnownTotals = FOuter; }

void TCaComponent::TKnownTotals::Add(const TCaComponent* AComp, const TTotalValues& ATotals)
{
    // Totals that are not numbers are not kept. Find then misses and GetTotalCalcValue works the
    // case out again, reporting the failure itself.
    if (!ATotals.TotalIsNumber)
        return;
    FTotals.emplace_back(AComp, ATotals.Total);
    // The index holds positions for the list as it was, so it is emptied here and rebuilt by the
    // next Find that needs it.
    FByComp.clear();
}

// Tuned for callers that ask in the order the totals were added. After A, B, C are read, FNext is
// 3 and out of range, so a new pass starting with A hits position 0 directly. Only a request out
// of order pays for the index. The totals are those given to Add; later changes to a component's
// parameters do not show.
bool TCaComponent::TKnownTotals::Find(const TCaComponent* AComp, const QString& AParamCode, double& AValue)
{
    if (AParamCode != FParamCode)
        return false;
    const auto isAt = [this, AComp](size_t AIndex) { return AIndex < FTotals.size() && FTotals[AIndex].first == AComp; };
    // The next one, or the first when a new pass over the components starts.
    size_t at = isAt(FNext) ? FNext : 0;
    if (!isAt(at)) {
        // Filled from the back so that, for a component added more than once, the lowest position
        // is inserted last and wins.
        if (FByComp.isEmpty())
            for (size_t i = FTotals.size(); i-- > 0;)
                FByComp.insert(FTotals[i].first, i);
        const auto found = FByComp.constFind(AComp);
        if (found == FByComp.cend())
            return false;
        at = *found;
    }
    AValue = FTotals[at].second;
    // Moves the guess on after an indexed hit too, so a pass that starts in the middle is
    // sequential again from the next component.
    FNext = at + 1;
    return true;
}

// The numeric counterpart of GetTotalCalcResult. Both the kept totals, which come from
// GetTotalCalcValues, and a fresh one go through FloatTextValue, so the caller gets the same
// number either way.
bool TCaComponent::GetTotalCalcValue(const QString& AParamCode, double& AValue)
{
    if (KnownTotals && KnownTotals->Find(this, AParamCode, AValue))
        return true;
    double value = 0;
    return CodeTotalNumber(AParamCode, true, true, value) && FloatTextValue(value, AValue);
}

// Applies the usual factors to the quota value in place of the result. The checked state plays no
// part, so an unchecked number parameter still yields its quota total.
QString TCaComponent::GetTotalQuotaCalcResult(const QString& AParamCode)
{
    TCaCompParam* param = FParamList->GetItemByCode(AParamCode);
    if (!param)
        return QStringLiteral("0");
    if (param->GetParamType() != ptNumber)
        return ErrorText;
    return FloatToXMLStr(FParamList->GetParamQuotaValueByCode(AParamCode) * QtyFactor() * GetFloorNum());
}

// Differs from GetTotalCalcResult in two ways: unchecked parameters count, and one that is not a
// number type gives "0". ErrorText remains only for a number parameter whose result cannot be read
// as a number.
QString TCaComponent::GetTotalCalcResultErr(const QString& AParamCode)
{
    TCaCompParam* param = FParamList->GetItemByCode(AParamCode);
    if (!param || param->GetParamType() != ptNumber)
        return QStringLiteral("0");
    return TotalOf(param, true);
}

// Gives in one call what GetTotalCalcValue and GetEathFloorCalcValue would calculate, so its rules
// must stay in step with CodeTotalNumber.
TCaComponent::TTotalValues TCaComponent::GetTotalCalcValues(const QString& AParamCode)
{
    TTotalValues values;
    TCaCompParam* param = FParamList->GetItemByCode(AParamCode);
    if (!param) {
        // A missing parameter is a valid total for both, as in CodeTotalNumber; the values keep
        // their defaults.
        values.TotalIsNumber = values.EachFloorIsNumber = true;
        return values;
    }
    // The steps of TotalNumber, the parameter's result read once for both totals.
    double eachFloor = 0;
    const bool number = param->GetParamType() == ptNumber && ResultNumber(param, eachFloor);
    if (number) {
        eachFloor *= QtyFactor();
        values.EachFloorIsNumber = FloatTextValue(eachFloor, values.EachFloor);
    }
    // Being unchecked affects only the total; the per-floor value above is still filled. The test
    // precedes the number test, so an unchecked parameter of any type has a valid total.
    if (!param->GetIsChecked())
        values.TotalIsNumber = true;
    else if (number)
        values.TotalIsNumber = FloatTextValue(eachFloor * GetFloorNum(), values.Total);
    return values;
}

// One floor's share, shadows and regions included. Unchecked parameters count here, unlike in
// GetTotalCalcResult.
QString TCaComponent::GetEathFloorCalcResult(const QString& AParamCode)
{
    double value = 0;
    return CodeTotalNumber(AParamCode, false, false, value) ? FloatToXMLStr(value) : ErrorText;
}

bool TCaComponent::GetEathFloorCalcValue(const QString& AParamCode, double& AValue)
{
    double value = 0;
    return CodeTotalNumber(AParamCode, false, false, value) && FloatTextValue(value, AValue);
}

QString TCaComponent::GetParamUnit(const QString& AParamCode) const
{
    TCaCompParam* param = FParamList->GetItemByCode(AParamCode);
    return param ? param->GetUnits() : QString();
}

QString TCaComponent::GetResvLenNoUnit() const
{
    TCaCompParam* param = FParamList->GetItemByCode(ResvLenCode);
    return param ? param->GetParamResult() : QString();
}

// An empty result stays empty, so that no unit stands alone without a figure.
QString TCaComponent::GetResvLen() const
{
    const QString result = GetResvLenNoUnit();
    return result.isEmpty() ? result : result + GetParamUnit(ResvLenCode);
}

// Looks at the group alone, so it can be true while GetQty still shows "0" because the parameters
// are unchecked or not numbers.
bool TCaComponent::CanSummary() const
{
    for (int i = 0; i < FParamList->Count(); ++i)
        if (FParamList->GetParam(i)->GetGroup() == CalcResultGroup)
            return true;
    return false;
}

// --- Floors ------------------------------------------------------------------------------------

bool TCaComponent::GetIsSummaryQty()
{
    // Under a note component, the note's own setting decides: any expression other than "是", an
    // empty one included, means the quantity is not multiplied by floors. The region test below is
    // then not reached.
    auto* owner = Supports<TCaComponent>(FOwner);
    if (owner && owner->GetDigitizerType() == tdtNote)
        return owner->GetParamList()->GetParamExprByCode(FloorLinkCode) != QStringLiteral("是");
    TCaComponent* root = RootComponent();
    // Otherwise the root component decides for its whole tree, and only if it has region shapes at
    // all.
    return !root->FRegionShapeIDPathList.isEmpty() && root->GetRegionShapeIsSumQty();
}

// A component without a floor counts as one floor, so the total equals the per-floor value.
qint32 TCaComponent::LikeFloorCount()
{
    ICaFloor* floor = GetCompFloor();
    return floor ? floor->GetNum() : 1;
}

// The floor factor of the totals: 1 when the quantity is already a summary, otherwise the floor's
// count. WithExprFactors makes the same choice when it writes the factor as text.
qint32 TCaComponent::GetFloorNum() { return GetIsSummaryQty() ? 1 : LikeFloorCount(); }

// --- Expressions -------------------------------------------------------------------------------

QString TCaComponent::WithExprFactors(QString AExpr, bool AWithFloor, bool AParenShadow)
{
    // Factors are added from the inside out, and a factor of 1 is not written. The parentheses
    // keep the value right: "5+2" with 2 shadows must read as (5+2)×3 = 21, whereas 5+2×3 would be
    // 11. AParenShadow is turned off only where the text is a plain reserved length.
    const qint32 shadows = GetShadowCount();
    if (shadows > 0)
        AExpr = (AParenShadow ? ParenthesizeExpr(AExpr) : AExpr) + TimesSign + IntToStr(shadows + 1);
    const double regions = GetRegionCoefficientCount();
    if (regions > 1)
        AExpr = ParenthesizeExpr(AExpr) + TimesSign + FloatToXMLStr(regions);
    if (AWithFloor) {
        const qint32 floors = LikeFloorCount();
        if (floors > 1)
            AExpr = GetIsSummaryQty() ? ParenthesizeExpr(AExpr) : ParenthesizeExpr(AExpr) + TimesSign + IntToStr(floors);
    }
    return AExpr;
}

// Uses only the first quantity parameter and stops there even if its expression is empty; later
// ones are not tried. Floors are left out, in line with GetQty.
QString TCaComponent::GetQtyCalcExpr()
{
    for (int i = 0; i < FParamList->Count(); ++i) {
        TCaCompParam* param = FParamList->GetParam(i);
        if (!IsQtyParam(param))
            continue;
        const QString expr = param->GetParamMathExpr();
        return expr.isEmpty() ? expr : WithExprFactors(expr, false);
    }
    return QString();
}

// The expression that goes with GetTotalCalcResult, floors included. A missing, unchecked or
// non-number parameter gives an empty text here, not "0" or an error.
QString TCaComponent::GetQtyCalcExprByCode(const QString& ACode)
{
    TCaCompParam* param = FParamList->GetItemByCode(ACode);
    if (!param || !param->GetIsChecked() || param->GetParamType() != ptNumber)
        return QString();
    const QString expr = param->GetParamMathExpr();
    return expr.isEmpty() ? expr : WithExprFactors(expr, true);
}

// Tells what GetQtyCalcExprByCode would return without translating the expression, by looking at
// the raw one. The tests on the parameter must match that method's, or the two would disagree.
TCaComponent::TQtyExprShape TCaComponent::GetQtyCalcExprShape(const QString& ACode)
{
    TCaCompParam* param = FParamList->GetItemByCode(ACode);
    if (!param || !param->GetIsChecked() || param->GetParamType() != ptNumber)
        return TQtyExprShape::None;
    const QString expr = param->GetParamExpr();
    if (expr.isEmpty())
        return TQtyExprShape::None;
    // Only names in brackets can translate to nothing; any other first token keeps its first
    // character (or becomes "×", "÷"), and the factors put the text in parentheses.
    if (expr.front() == QLatin1Char('[') || expr.front() == ErrorText.front())
        return TQtyExprShape::Unknown;
    return TQtyExprShape::Text;
}

// Shows the reserved-length share of a total, and only if the parameter's expression uses that
// length. Its checked state is not asked.
QString TCaComponent::GetReversedLenQtyCalcExprBySumCode(const QString& ASumCode)
{
    TCaCompParam* param = FParamList->GetItemByCode(ASumCode);
    if (!param || param->GetParamType() != ptNumber ||
        !param->GetParamExpr().contains(QStringLiteral("[预留长度]")))
        return QString();
    const QString expr = GetResvLenNoUnit();
    // An empty or zero length goes back bare, so that no text such as "0×3" appears.
    if (expr.isEmpty() || expr == QStringLiteral("0"))
        return expr;
    return WithExprFactors(expr, true, false);
}

// Writes the expression with the drawn line's segments in place of one length. Needs a checked
// number parameter with a translatable expression, and falls back to GetQtyCalcExprByCode when no
// line is found.
QString TCaComponent::GetQtyCalcExprInLine(const QString& ASumCode)
{
    TCaCompParam* param = FParamList->GetItemByCode(ASumCode);
    if (!param || !param->GetIsChecked() || param->GetParamType() != ptNumber || param->GetParamMathExpr().isEmpty())
        return QString();
    // The program's unit table; before it is loaded, the plain conversion of the length units.
    auto exchange = [](const QString& AUnits) {
        return UnitExchanger ? UnitExchanger->UnitsExchange(QStringLiteral("mm"), AUnits) : UnitConvertRate(QStringLiteral("mm"), AUnits);
    };
    // Starts with the rate from mm to the parameter's own unit. If the expression names a length
    // parameter that exists, that parameter's unit is used instead, since the segments stand for
    // its value. The loop does not stop at a hit, so the last matching mark wins.
    double factor = exchange(param->GetUnits());
    const QString expr = param->GetParamExpr();
    for (const auto& [mark, code] : {std::pair{u"[管线长度]", u"管线长度"}, {u"[管长]", u"管长"}, {u"[管线长]", u"管长"}})
        if (expr.contains(QString::fromUtf16(mark)))
            if (TCaCompParam* lengthParam = FParamList->GetItemByCode(QString::fromUtf16(code)))
                factor = exchange(lengthParam->GetUnits());
    // The drawn run: this component's own first drawn line, else that of the nearest owner
    // component with drawn sections.
    TCaShapeLine* line = nullptr;
    // Stays 0 when the line is the component's own; only a line borrowed from an owner supplies
    // its digitizer value.
    double digitizerValue = 0;
    // Considers only the first shape. Null means there is none, or that it is not a digitizer
    // shape.
    auto firstDrawn = [](TCaComponent* AComp) -> TCaShapeGraphic* {
        // The graphic is used after this local list is gone, so the list must not own its shapes.
        TObjectList shapes(false);
        AComp->GetSectionShapeList()->GetShapeList(&shapes);
        auto* shape = shapes.Count() > 0 ? dynamic_cast<TCaDigitizerShape*>(shapes.Items(0)) : nullptr;
        return shape ? shape->ShapeGraphic() : nullptr;
    };
    if (GetDigitizerType() == tdtLines)
        line = dynamic_cast<TCaShapeLine*>(firstDrawn(this));
    if (!line)
        for (auto* owner = dynamic_cast<TCaComponent*>(FOwner); owner; owner = dynamic_cast<TCaComponent*>(owner->GetOwner()))
            if (TCaShapeGraphic* graphic = firstDrawn(owner)) {
                // The nearest owner with a graphic ends the search even if that graphic is not a
                // line. The line is then null and the fallback below applies; owners further up
                // are not asked.
                line = dynamic_cast<TCaShapeLine*>(graphic);
                digitizerValue = line ? line->GetDigitizerValue() : 0;
                break;
            }
    if (!line)
        return GetQtyCalcExprByCode(ASumCode);
    // The segments are written with the same factor that GetSpecExpr receives, so both parts of
    // the expression are in one unit.
    const QString segments = line->GetLengthExprInSeg(factor);
    return WithExprFactors(param->GetSpecExpr(segments, factor, digitizerValue), true);
}

// With 2 shadows, floor F1, loop W1 and location L1 give "F1-W1-L1(3)"; the number counts the
// component itself. Without shadows there are no brackets.
QString TCaComponent::GetDispName()
{
    QString text = GetFloor() + QLatin1Char('-') + GetLoop() + QLatin1Char('-') + GetLocation();
    const qint32 shadows = GetShadowCount();
    if (shadows > 0)
        text += QLatin1Char('(') + IntToStr(shadows + 1) + QLatin1Char(')');
    return text;
}

// --- Links and lookups -------------------------------------------------------------------------

QString TCaComponent::GetComponentSetIDPath() const { return RootComponent()->FComponentSetIDPath; }

void TCaComponent::SetComponentSetIDPath(const QString& Value)
{
    // The path must be stored before the lookup, which reads it back through the root component.
    // On a component that is not the root, the lookup thus follows the root's path.
    FComponentSetIDPath = Value;
    FComponentSetPointer.store(FindComponentSetByIDPath(), std::memory_order_release);
}

// Gives null unless the path is filled, the tree's root is a project that can find items, and the
// item found is a component set. A component outside a project therefore has no set.
TObject* TCaComponent::FindComponentSetByIDPath() const
{
    const QString path = GetComponentSetIDPath();
    TObject* root = path.isEmpty() ? nullptr : const_cast<TCaComponent*>(this)->GetRoot();
    auto* find = Supports<ICaProject>(root) ? Supports<ICaIDItem>(root) : nullptr;
    TObject* found = find ? find->FindItemByIDPath(path) : nullptr;
    // A component set is what answers the set interface of its components.
    return Supports<ICaPrjCompSet>(found) ? found : nullptr;
}

// Looks the set up on first use and keeps it. Null is not remembered as an answer, so a set that
// appears later is found by a later call. Threads that arrive together may both search; the
// release store and acquire load make the kept pointer visible in an orderly way.
TObject* TCaComponent::GetComponentSet()
{
    TObject* kept = FComponentSetPointer.load(std::memory_order_acquire);
    if (!kept) {
        kept = FindComponentSetByIDPath();
        FComponentSetPointer.store(kept, std::memory_order_release);
    }
    return kept;
}

void TCaComponent::SetTempCompIdPath(const QString& Value)
{
    if (FTempCompIdPath != Value)
        FTempCompIdPath = Value;
    // Dropped even when the path is unchanged, so setting the same path again also discards the
    // kept pointer.
    FTempCompPointer = nullptr;
}

// Resolves a script name to the object that answers it: project, component list, this component,
// its host or its linked pipe, and otherwise whatever the base class knows. Null means the name is
// known but its target is absent.
ICaTextScript* TCaComponent::GetTextScriptIntfByName(const QString& AName)
{
    if (SameText(AName, QStringLiteral("xm")) || AName == QStringLiteral("项目")) {
        auto* project = Supports<ICaTextScript>(GetRoot());
        // The root may be this very component when it is not inside a project. Without the
        // comparison the call would come back here with the same name and never end.
        return project && project != static_cast<ICaTextScript*>(this) ? project->GetTextScriptIntfByName(AName) : nullptr;
    }
    // The whole name, prefix included, is handed to the list, which has to take it apart itself.
    if (AName.startsWith(QStringLiteral("构件列表\\"))) {
        auto* list = Supports<ICaTextScript>(GetComponentList());
        return list ? list->GetTextScriptIntfByName(AName) : nullptr;
    }
    if (SameText(AName, QStringLiteral("gj")) || AName == QStringLiteral("构件"))
        return this;
    if (SameText(AName, QStringLiteral("sz")) || AName == QStringLiteral("宿主"))
        return Supports<ICaTextScript>(GetHostComponent());
    if (SameText(AName, QStringLiteral("关联管"))) {
        ICaIDItem* find = FPipeCompIDPath.isEmpty() ? nullptr : GetFindIntf();
        return find ? Supports<ICaTextScript>(find->FindItemByIDPath(FPipeCompIDPath)) : nullptr;
    }
    return TCaBasePrjComp::GetTextScriptIntfByName(AName);
}

// Searches the quantity lines and the direct sub-components, not deeper levels. The lines' ID must
// match exactly, while sub-component IDs ignore case. The pointer returned for a sub-component
// stays owned by FItems.
TObject* TCaComponent::FindItemByID(const QString& AID)
{
    if (auto* lines = FCompQtyStatList.get(); lines && lines->GetID() == AID)
        return lines;
    for (const auto& sub : FItems.Items)
        if (SameText(sub->GetID(), AID))
            return sub.get();
    return nullptr;
}

// Asks the sources in turn and stops at the first that returns true, so the later ones then add
// nothing to AItemList.
bool TCaComponent::FindItemByClassName(const QString& AClassName, QList<TObject*>& AItemList)
{
    if (TCaBasePrjComp::FindItemByClassName(AClassName, AItemList))
        return true;
    if (FParamList->FindItemByClassName(AClassName, AItemList))
        return true;
    if (FSectionShapeList->FindItemByClassName(AClassName, AItemList))
        return true;
    return FCompQtyStatList && FCompQtyStatList->FindItemByClassName(AClassName, AItemList);
}

// --- Directions and re-filing ------------------------------------------------------------------

bool TCaComponent::UpdateCompSet(const QString& ANewName)
{
    // False means only that the component has no set. A set whose owner is not a set list still
    // gives true, with nothing re-filed. The cast relies on component sets being TCaBaseItem
    // objects.
    TObject* set = GetComponentSet();
    if (!set)
        return false;
    auto* owner = Supports<ICaComponentSetList>(static_cast<TCaBaseItem*>(set)->GetOwner());
    if (owner)
        owner->UpdateData(this, ANewName);
    return true;
}

bool TCaComponent::DataChange(bool AIsNameChange, const QString& ANewName)
{
    // A name change is passed on in steps: terminals first, then the set, the images, and the
    // host, vertical and cabinet notices. A missing set or a failed image reload does not stop the
    // rest, as those results are dropped.
    if (AIsNameChange) {
        NotifyTerminalsDel();
        (void)UpdateCompSet(ANewName);
        if (TCaComponentImage* image = GetComponentImage()) {
            (void)image->ReloadPictureImage();
            (void)image->ReloadThumbnailImage();
            (void)image->ReloadIconImage();
        }
        NotifyHostCompDuctChange();
        NotifyTerminateVerticalnameChange();
        NotifyTerminateCabinetsNameChange();
    }
    // Runs last and for every kind of change, so on a rename the summary is updated after the
    // component has been re-filed.
    UpdateCompSummary(true, true);
    return true;
}

// Has the pipe rules of this component's speciality set its reserved length against the owner,
// taken as the device. Nothing happens without an owner component or without rules for the
// speciality. The rules object lives for this call only, and the text list passed to it is not
// read afterwards.
void TCaComponent::ReGetResvlen()
{
    TCaComponent* device = dynamic_cast<TCaComponent*>(FOwner);
    if (!device)
        return;
    std::unique_ptr<TCaBaseVerticalPipe> rules =
        TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(GetCompSpec());
    if (!rules)
        return;
    QStringList resvLen;
    rules->SetResvLen(device, this, resvLen);
}
