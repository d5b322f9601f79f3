/*
 * Collects the calculation texts and quantities of components and joins them into one remark text,
 * with parts for horizontal, vertical, slanted, reserved and added length. AddComponent runs once
 * per component and adds to the running texts and sums; GetRemarkExpr then renders them and
 * CheckError compares the two totals. Counted items bypass the direction texts and go to a point
 * container that merges equal values. The shape flags, the quota flag and the precision are
 * overwritten rather than summed, so rendering follows the component added last. Clear must come
 * before an unrelated group is collected.
 */
#include "BusiModel/quantities/unCaCompRemarkExpr.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <cmath>

namespace {

const QString ErrorPart = QStringLiteral("错误");
const QString PlusSign = QStringLiteral("＋");
// Stands for a calculation text that is not shown: any text other than ErrorPart.
const QString SomeText = QStringLiteral("0");

// An empty side adds no sign, so a text can be built up from nothing: "" and "a" give "a", then
// "a" and "b" give "a＋b".
QString Join(const QString& A, const QString& B)
{
    if (B.isEmpty())
        return A;
    if (A.isEmpty())
        return B;
    return A % PlusSign % B;
}

// The number a total text holds; false for "错误" and other texts.
bool TotalNumber(const QString& AText, double& AValue)
{
    AValue = 0;
    if (TryStrToFloat(AText, AValue))
        return true;
    AValue = 0;
    return false;
}

// The number of the component's total of the code; false (and 0) for "错误".
bool TotalValue(TCaComponent* AComp, const QString& ACode, double& AValue)
{
    if (AComp->GetTotalCalcValue(ACode, AValue))
        return true;
    // Zero on failure lets the caller add the value to its sums without checking the result.
    AValue = 0;
    return false;
}

// Weights such as kg and t count here as well as pieces, so a sum in these units is shown as value
// times count and not as a length.
bool IsCountUnit(const QString& AUnits)
{
    return SameTextAsAny(AUnits, {u"kg", u"套", u"个", u"台", u"只", u"项", u"t", u"吨", u"千克"});
}

// Splits a key at its last "*": a point value may itself hold "*", a floor count never does.
void SplitKey(const QString& AKey, QString& AValue, QString& AFloors)
{
    const qsizetype star = AKey.lastIndexOf(QLatin1Char('*'));
    AValue = star < 0 ? AKey : AKey.left(star);
    AFloors = star < 0 ? QString() : AKey.mid(star + 1);
}

} // namespace

// --- Point counts -----------------------------------------------------------------------------------

void TCalcExprContainer::Add(const QString& ACompSum, const QString& AFloorNum, qint32 ACompCount)
{
    // An entry reads value*floors=count. Adding "3.5" on 2 floors with count 1 stores "3.5*2=1";
    // adding it again with count 4 turns that into "3.5*2=5". The same value on another floor
    // count has its own entry.
    const QString key = ACompSum % QLatin1Char('*') % AFloorNum;
    for (QString& entry : FCalcExprInfoList) {
        const qsizetype eq = entry.lastIndexOf(QLatin1Char('='));
        if (SameText(entry.left(eq), key)) {
            // The sum is made in 64 bits so that two large counts do not overflow; a count that is
            // no number is taken as 0.
            entry = entry.left(eq + 1) % IntToStr(qint64(StrToIntDef(entry.mid(eq + 1), 0)) + ACompCount);
            return;
        }
    }
    FCalcExprInfoList.append(key % QLatin1Char('=') % IntToStr(ACompCount));
}

QString TCalcExprContainer::GetExpr() const
{
    QString text;
    for (const QString& entry : FCalcExprInfoList) {
        // The count is after the last "=", the key before it (a value may hold "=").
        const qsizetype eq = entry.lastIndexOf(QLatin1Char('='));
        QString value, floors;
        SplitKey(entry.left(eq), value, floors);
        const QString count = entry.mid(eq + 1);
        QString piece = value % QStringLiteral("×") % count;
        // A floor factor of 1, or one that is no number, is left out: "3.5*2=5" gives "3.5×5×2",
        // but "3.5*1=5" gives "3.5×5".
        if (StrToIntDef(floors, 0) >= 2)
            piece += QStringLiteral("×") % floors;
        // Each piece goes in front, so the entry added last is shown first and one sign is left
        // over at the end, which is cut off below.
        text = piece % PlusSign % text;
    }
    if (text.endsWith(PlusSign))
        text.chop(PlusSign.size());
    return text;
}

// --- The builder ------------------------------------------------------------------------------------

TCaCompRemarkExpr::TCaCompRemarkExpr() noexcept = default;

TCaCompRemarkExpr::~TCaCompRemarkExpr() = default;

// Resets texts, sums and counts only. The show style, the precision and the shape flags keep their
// values.
void TCaCompRemarkExpr::Clear()
{
    for (QString* text : {&FHorExpr, &FVerExpr, &FSlantExpr, &FReservedLenExpr, &FPlusLenExpr})
        text->clear();
    for (double* qty : {&FHorQty, &FVerQty, &FSlantQty, &FReservedLenQty, &FPlusQty, &FAllQty, &FComponentQty})
        *qty = 0;
    FCompCount = 0;
    FPointExpr.Clear();
}

bool TCaCompRemarkExpr::Is2008Library()
{
    TCaComponentStore* store = CurSysCompStore();
    return store && store->GetStorageFileName() == CaConsts::CompStore08File;
}

void TCaCompRemarkExpr::AddComponent(TObject* ACompObj, const QString& ASumCode)
{
    auto* comp = dynamic_cast<TCaComponent*>(ACompObj);
    double total = 0;
    const bool number = comp && comp->GetTotalCalcValue(ASumCode, total);
    AddComponent(ACompObj, ASumCode, number, number ? total : 0);
}

void TCaCompRemarkExpr::AddComponent(TObject* ACompObj, const QString& ASumCode, const QString& ATotal)
{
    double total = 0;
    const bool number = TotalNumber(ATotal, total);
    AddComponent(ACompObj, ASumCode, number, total);
}

// Does the work for both other overloads, which differ only in where the total comes from. An
// object that is no component, or has no parameter for the sum code, is skipped before any state
// changes.
void TCaCompRemarkExpr::AddComponent(TObject* ACompObj, const QString& ASumCode, bool AIsNumber, double ATotal)
{
    auto* comp = dynamic_cast<TCaComponent*>(ACompObj);
    TCaCompParamList* params = comp ? comp->GetParamList() : nullptr;
    TCaCompParam* sumParam = params ? params->GetItemByCode(ASumCode) : nullptr;
    if (!sumParam)
        return;
    if (ICaProject* prj = comp->GetProject())
        if (auto* precision = dynamic_cast<IPrecisionCtrl*>(prj))
            FPrecision = precision->GetPrecision(this, QStringLiteral("ParamValue"));

    const TDigitizerType drawType = comp->GetDigitizerType();
    const TCaCompDirection direct = comp->GetCompDirect();
    auto* set = dynamic_cast<TCaComponentSet*>(comp->ComponentSetForReading());
    FRealPointComp = drawType == tdtPoint && direct == cdHorizontal;
    FIsPointShape = FRealPointComp || (IsCountUnit(sumParam->GetUnits()) && (!set || set->GetDigitizerType() != tdtNote));
    IsPipe = !params->GetParamExprByCode(ParamCodeRunPipeMaterial).isEmpty() ||
             (drawType == tdtNone && params->GetParamExprByCode(ParamCodeCompName) == QStringLiteral("喷淋支管"));
    // For a pipe the unit no longer matters: it is a point shape only when its owner is a "水喷头".
    if (IsPipe) {
        auto* owner = dynamic_cast<TCaComponent*>(comp->GetOwner());
        FIsPointShape = owner && owner->GetCompSubClass() == QStringLiteral("水喷头");
    }
    FIsQuotaQty = SameText(ASumCode, QStringLiteral("定额工程量"));

    FComponentQty += AIsNumber ? ATotal : 0;
    // Tests the running sum, not this component's total, so a zero component is passed over only
    // while nothing has been collected. The flags above are already set by then.
    if (FIsQuotaQty && FComponentQty == 0)
        return;

    const bool is2008 = Is2008Library();
    // The quota quantity of a 2008 library is read from the plain quantity, because reserved and
    // added length are summed separately at the end; point shapes keep the quota code.
    const QString code = FIsQuotaQty && FIsPointShape ? QStringLiteral("定额工程量")
                         : FIsQuotaQty && is2008      ? ParamCodeQuantity
                                                      : ASumCode;
    QString main;
    if (FShowStyle == ssSeg && (direct == cdHorizontal || direct == cdSlant)) {
        // Vertical point shapes need the real text even in the simple style, as their part is
        // shown there too.
        main = comp->GetQtyCalcExprInLine(code);
    } else if (FShowStyle != ssSimple || (direct == cdVertical && FIsPointShape)) {
        main = comp->GetQtyCalcExprByCode(code);
    } else {
        // The simple style shows the text nowhere else: only whether there is one, and
        // whether it is "错误", counts, and building it costs more than the rest of a record.
        switch (comp->GetQtyCalcExprShape(code)) {
        case TCaComponent::TQtyExprShape::None:
            break;
        case TCaComponent::TQtyExprShape::Text:
            main = SomeText;
            break;
        case TCaComponent::TQtyExprShape::Unknown:
            main = comp->GetQtyCalcExprByCode(code);
            break;
        }
    }
    double q = 0;
    if (!main.isEmpty()) {
        // Most often the code is the sum code, whose total is known.
        bool number = AIsNumber;
        if (code == ASumCode)
            q = AIsNumber ? ATotal : 0;
        else
            number = TotalValue(comp, code, q);
        // A total that is no number shows as "错误" and adds 0; a total of 0 drops its text, so no
        // empty term appears in the remark.
        if (!number)
            main = ErrorPart;
        else if (q == 0)
            main.clear();
    }

    QString reserved = params->GetParamExprByCode(ParamCodeTotalResvLen);
    double rv = 0;
    if (!reserved.isEmpty()) {
        const bool number = TotalValue(comp, ParamCodeTotalResvLen, rv);
        // The order matters: the simple style hides the text first, and an error then puts "错误"
        // back, so errors stay visible in every style.
        if (FShowStyle == ssSimple)
            reserved.clear();
        if (!number)
            reserved = ErrorPart;
    }
    QString plus = params->GetParamExprByCode(ParamCodeAddLen);
    double av = 0;
    if (!plus.isEmpty() && !TotalValue(comp, ParamCodeAddLen, av))
        plus = ErrorPart;

    TCaCompParam* codeParam = params->GetItemByCode(code);
    auto addPoint = [&](const QString& AValue) {
        // The component itself counts along with its shadows: 2 shadows and a region coefficient
        // of 2 give (2 + 1) × 2 = 6. FCompCount holds the latest count, while the container adds
        // them up.
        const double count = (comp->GetShadowCount() + 1) * comp->GetRegionCoefficientCount();
        FCompCount = qint32(std::lround(count));
        FPointExpr.Add(AValue, IntToStr(comp->GetFloorNum()), FCompCount);
    };
    const QString simplePart = main == ErrorPart ? ErrorPart : QString();
    switch (direct) {
    case cdHorizontal:
        if (FIsPointShape)
            addPoint(!codeParam ? QString() : IsPipe ? codeParam->GetParamMathExpr() : codeParam->GetParamResult());
        else
            FHorExpr = FShowStyle != ssSimple ? Join(FHorExpr, main) : simplePart;
        FHorQty += q;
        break;
    case cdVertical:
        FVerExpr = FShowStyle != ssSimple || FIsPointShape ? Join(FVerExpr, main) : QString();
        FVerQty += q;
        break;
    case cdSlant: {
        TCaBaseComponent* root = comp->GetRootComp();
        if ((FIsPointShape && drawType == tdtLines) ||
            (drawType == tdtNone && root && root->GetDigitizerType() == tdtLines))
            addPoint(codeParam ? codeParam->GetParamResult() : QString());
        else
            FSlantExpr = FShowStyle != ssSimple ? Join(FSlantExpr, main) : simplePart;
        FSlantQty += q;
        break;
    }
    default:
        break;
    }
    FReservedLenExpr = Join(FReservedLenExpr, reserved);
    FReservedLenQty += rv;
    FPlusLenExpr = FShowStyle == ssSimple ? QString() : Join(FPlusLenExpr, plus);
    FPlusQty += av;
    FAllQty += q;
    // Here q leaves out reserved and added length when it was read from the plain quantity, so
    // they are added to make the sum comparable with the quota total.
    if (FIsQuotaQty && is2008)
        FAllQty += rv + av;
}

QString TCaCompRemarkExpr::GetRemarkExpr()
{
    // With nothing but points to show, the bare counts are returned, without brackets, label or
    // quantity.
    if (FIsPointShape && FVerExpr.isEmpty() && FReservedLenExpr.isEmpty() && FPlusLenExpr.isEmpty() && !IsPipe)
        return FPointExpr.GetExpr();
    QString p = FShowStyle == ssSimple ? QString() : FPointExpr.GetExpr();
    // Real points take the place of the horizontal text. Clearing p keeps the Join below from
    // showing them twice, and a second call gives the same result.
    if (FRealPointComp) {
        FHorExpr = p;
        p.clear();
    }
    QString result;
    // A text with quantity 7.5 gives "(2.5×3)[水平:7.5]", no text gives "[水平:7.5]", and neither text
    // nor quantity gives no part. A text with quantity 0 is still shown, which keeps "错误" visible.
    auto part = [&](const QString& AExpr, const QString& ALabel, double AQty) {
        const QString value = FloatToStr(RoundFloat(AQty, qint8(FPrecision)));
        QString piece;
        if (!AExpr.isEmpty())
            piece = QLatin1Char('(') % AExpr % QStringLiteral(")[") % ALabel % QLatin1Char(':') % value % QLatin1Char(']');
        else if (AQty != 0)
            piece = QLatin1Char('[') % ALabel % QLatin1Char(':') % value % QLatin1Char(']');
        if (!piece.isEmpty())
            result = result.isEmpty() ? piece : result % PlusSign % piece;
    };
    part(Join(p, FHorExpr), QStringLiteral("水平"), FHorQty);
    part(FVerExpr, QStringLiteral("垂直"), FVerQty);
    part(FSlantExpr, QStringLiteral("倾斜"), FSlantQty);
    if (FIsQuotaQty && Is2008Library()) {
        part(FReservedLenExpr, QStringLiteral("预留长度"), FReservedLenQty);
        part(FPlusLenExpr, QStringLiteral("附加长度"), FPlusQty);
    }
    return result;
}

// True when the components' own totals and the sum of the collected parts agree to within 0.00001,
// thus when the remark accounts for the whole quantity.
bool TCaCompRemarkExpr::CheckError() const { return std::fabs(FComponentQty - FAllQty) < 0.00001; }
