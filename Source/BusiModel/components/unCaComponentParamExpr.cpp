// What a component parameter does with its expression by its code: reading and setting it
// through the owner component, the notices a change sends, and the display and math forms.
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/components/unCaSpreadCompView.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <typeinfo>

namespace {

// Handles the expression of a parameter according to its code. Name, location and loop texts
// belong to the owner component, which is asked on reading and told on setting; other codes keep
// their text in FParamExpr. Setting follows a fixed order: codes with their own handling return
// early, then come the test for an unchanged text, number checks, storing, sum codes, the up
// notice, notices to the owner by code and the summary. The display and math forms start from
// GetParamExpr, so they see the owner's text too.
const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");
const QString ResvLenRef = QStringLiteral("[预留长度]");
const QString WireCountRef = QStringLiteral("[根数]");
const QString UnitRateTerm = QStringLiteral("[总线长]/[单位换算系数]");

// The codes whose text the component gives: the name, the location, the loop and the system
// number (a loop text too). Asked on every reference: most codes differ from these in length
// or first letter.
enum class TAsked { None, Name, Location, Loop };
bool IsCode(const QString& ACode, const QString& AOther)
{
    // The size test comes first, so front() is not reached for an empty code when the other code
    // has letters.
    return ACode.size() == AOther.size() && ACode.front() == AOther.front() && ACode == AOther;
}
TAsked AskedOf(const QString& ACode)
{
    if (IsCode(ACode, ParamCodeCompName))
        return TAsked::Name;
    if (IsCode(ACode, ParamCodeLocation))
        return TAsked::Location;
    if (IsCode(ACode, ParamCodeLoop) || IsCode(ACode, ParamCodeSysNumber))
        return TAsked::Loop;
    return TAsked::None;
}
bool AsksComponent(const QString& ACode) { return AskedOf(ACode) != TAsked::None; }

// The owner as a project component, when it is one.
TCaComponent* ProjectComponent(TObject* AOwner) { return dynamic_cast<TCaComponent*>(AOwner); }

// Replaces AFrom by ATo wherever it stands, comparing A to Z without case.
QString ReplaceText(const QString& AText, const QString& AFrom, const QString& ATo)
{
    // An empty search text would be found at every position without moving on, and the loop below
    // would not end.
    if (AFrom.isEmpty())
        return AText;
    QString result;
    // Upper-casing A to Z alone keeps the length, so positions found in the copy are valid in the
    // original text.
    const QString upperText = UpperCaseAscii(AText);
    const QString upperFrom = UpperCaseAscii(AFrom);
    int from = 0;
    for (int at = upperText.indexOf(upperFrom); at >= 0; at = upperText.indexOf(upperFrom, from)) {
        // Goes on behind the match, so inserted text is not searched again: dn20-DN20 with DN20
        // replaced by DN25 gives DN25-DN25.
        result += AText.mid(from, at - from) + ATo;
        from = at + AFrom.size();
    }
    return result + AText.mid(from);
}

QString ReplaceFirst(const QString& AText, const QString& AFrom, const QString& ATo)
{
    // Unlike ReplaceText this respects case and changes one place at most.
    const int at = AText.indexOf(AFrom);
    return at < 0 ? AText : AText.left(at) + ATo + AText.mid(at + AFrom.size());
}

} // namespace

// --- Reading and setting -------------------------------------------------------------------

QString TCaCompParam::GetParamExpr() const
{
    // Read for every reference of every calculation: only these codes ask the component.
    const TAsked asked = AskedOf(FCode);
    if (asked == TAsked::None)
        return FParamExpr.GetExpr();
    TObject* owner = GetOwnerComponent();
    auto* intf = Supports<ICaComponent>(owner);
    auto* comp = intf ? Supports<TCaBaseComponent>(owner) : nullptr;
    // An owner that is no component leaves the stored text in use; without an owner the name is
    // empty.
    if (asked == TAsked::Name)
        return intf ? intf->GetName() : (owner ? FParamExpr.GetExpr() : QString());
    if (comp && asked == TAsked::Loop)
        return comp->GetLoop();
    if (comp && asked == TAsked::Location)
        return comp->GetLocation();
    return FParamExpr.GetExpr();
}

bool TCaCompParam::ShowsOwnExpr() const
{
    // The type is compared exactly, so an object of a derived class answers false whatever its
    // code.
    return typeid(*this) == typeid(TCaCompParam) && !AsksComponent(FCode);
}

void TCaCompParam::SetParamExpr(const QString& Value)
{
    TObject* owner = GetOwnerComponent();
    auto* intf = Supports<ICaComponent>(owner);
    auto* comp = intf ? dynamic_cast<TCaBaseComponent*>(owner) : nullptr;
    if (FCode == ParamCodeCompName) {
        if (!owner)
            return;
        FParamExpr.SetExpr(Value);
        // A new name can move the component to another set, which replaces its parameters,
        // this one among them: nothing of this parameter is touched afterwards.
        if (comp)
            comp->SetName(Value);
        // From here only locals are used: intf belongs to the component and not to this parameter,
        // which may be gone.
        if (intf) {
            intf->NotifyHostCompDuctChange();
            intf->NotifyTerminateVerticalnameChange();
        }
        return;
    }
    // The loop is handed to the component and not stored here, so without a base component as
    // owner the value is dropped.
    if (IsLoopParamCode(FCode)) {
        if (comp) {
            comp->SetLoopIDPath(Value);
            intf->NotifyTerminalsLoopChange(Value);
        }
        return;
    }
    if (FCode == ParamCodeLocation) {
        // Only a different text is the user's own: a new parameter passing on the location
        // shown leaves it to the shapes.
        if (comp && Value != comp->GetLocation())
            comp->SetLocation(Value);
        return;
    }
    // These two skip the test for an unchanged text, the number checks and the notices below; a
    // slanted run works out its angle and end height again each time.
    if (FCode == ParamCodeHorAngle || FCode == ParamCodeEndHeight) {
        FParamExpr.SetExpr(Value);
        if (auto* run = dynamic_cast<TCaComponent*>(owner); run && run->GetCompDirect() == cdSlant)
            run->UpdateSlantCompAngleAndEndHeight(FCode);
        return;
    }
    const QString old = FParamExpr.GetExpr();
    // An unchanged text sends no notices, which also ends chains in which components set each
    // other's parameters.
    if (Value == old)
        return;
    if (FParamType == ptNumber) {
        const TCaFloatValidator& validator = FloatValidator();
        // Checked before anything is stored, so a refused value leaves the old expression and
        // sends no notice.
        switch (validator.Validate(Value)) {
        case 1:
            (void)MessageDlg(QStringLiteral("数值长度不可超过") + IntToStr(validator.GetMaxLength()) + QStringLiteral("！"), mtWarning,
                             MsgDlgButtons({mbOK}));
            return;
        case 2:
            (void)MessageDlg(QStringLiteral("整数长度不可超过") + IntToStr(validator.GetIntegerDigits()) + QStringLiteral("！"),
                             mtWarning, MsgDlgButtons({mbOK}));
            return;
        default:
            break;
        }
    }
    TCaComponent* prjComp = ProjectComponent(owner);
    // Yes gives the direct sub-components a quantity parameter and No takes it away; any other
    // text does neither. This happens before the value itself is stored.
    if ((FCode == ParamCodeCalcSupport || FCode == ParamCodeCalcClamp) && prjComp) {
        for (int i = 0; i < prjComp->Count(); ++i) {
            if (Value == Yes)
                AddSubCompQtyParam(prjComp->GetItem(i));
            else if (Value == No)
                DeleteSubCompQtyParam(prjComp->GetItem(i));
        }
        if (Value == Yes)
            prjComp->SetShowLingXingRemark(GetCanShowSpreadComp());
    }
    if (FCode == ParamCodeInstallHeight) {
        double height = 0;
        // A height must be a plain number and the owner must accept it. For 2800 the owner is
        // asked; a text such as [A]+100 is refused at once, and the old expression is put back.
        FCanChange = TryStrToFloat(Value, height) && (!intf || intf->NotifyStdHeightChanged(Value));
        FParamExpr.SetExpr(FCanChange ? Value : old);
    } else if (FCode == ParamCodeInstallPos) {
        FParamExpr.SetExpr(Value);
        if (auto* base = dynamic_cast<TCaBasePrjComp*>(owner))
            base->NotifyUpdateInstallPosHeight(Value);
    } else if (FCode == ParamCodeNominalDia) {
        FParamExpr.SetExpr(Value);
        auto* temp = Supports<ICaTemplateComponent>(owner) ? dynamic_cast<TCaBaseComponent*>(owner) : nullptr;
        // Renames the parts of a template whose name contains the old diameter: a change from DN20
        // to DN25 turns a part named X dn20 into X DN25. An empty old text would match every name,
        // and an empty new one would cut the size out.
        if (temp && !Value.isEmpty() && !old.isEmpty())
            for (int i = 0; i < temp->Count(); ++i)
                if (auto* sub = dynamic_cast<TCaBaseItem*>(temp->GetItem(i)))
                    if (UpperCaseAscii(sub->GetName()).contains(UpperCaseAscii(old)))
                        sub->SetName(ReplaceText(sub->GetName(), old, Value));
    } else {
        FParamExpr.SetExpr(Value);
    }
    // Must follow the storing, because UpdateQtyStatSumCode compares the quantity lines with the
    // current expression.
    if (prjComp)
        UpdateQtyStatSumCode();
    if (FParamType == ptNumber)
        Notify(this, upMsg);
    if (intf) {
        // The flag chooses the direction: a new laying mode or wiring form goes to the vertical
        // components the owner lists, a new trap type to the owner's own vertical sub-components.
        if (FCode == ParamCodeLayMode || FCode == ParamCodeWiringForm)
            intf->NotifyVerticalPipeNeedChanged(Value, false);
        else if (FCode == ParamCodeTrapType)
            intf->NotifyVerticalPipeNeedChanged(Value, true);
        if (FCode == ParamCodeWireSpec || FCode == ParamCodeWiringSpec) {
            // Text that is no integer counts as 0. Terminals below the threshold are removed
            // first, so the wire data sent next reaches those that remain.
            intf->NotifyRelationTerminalsNeedChanged(StrToIntDef(Value, 0));
            intf->NotifyTerminalsUpdateWireInfo();
        } else if (FCode == ParamCodeWireCount) {
            intf->NotifyTerminalsUpdateWireInfo();
        }
        if (FCode == ParamCodeCompType)
            intf->NotifyHostCompDuctChange();
        else if (FCode == ParamCodeDuctHeight || FCode == ParamCodeDuctWidth || FCode == ParamCodeDuctDia)
            intf->NotifyCompDuctChange();
    }
    // Comes last, so the summary is formed from the stored value after the notices have gone out.
    if (IsCompSummaryRelative())
        UpdateCompSummary(FCode == ParamCodeLayMode);
}

void TCaCompParam::SetParamExprSilent(const QString& Value)
{
    // Goes without the number checks and the notices to the owner by code, and writes to
    // FParamExpr even for codes whose text the owner gives. Sum codes and the up notice of numbers
    // are kept.
    if (Value == FParamExpr.GetExpr())
        return;
    FParamExpr.SetExpr(Value);
    if (ProjectComponent(GetOwnerComponent()))
        UpdateQtyStatSumCode();
    if (FParamType == ptNumber)
        Notify(this, upMsg);
}

// --- Quantity parameters of sub-components ---------------------------------------------------

void TCaCompParam::AddSubCompQtyParam(TObject* ASubComp)
{
    auto* sub = ProjectComponent(ASubComp);
    // A quantity already there is left as it is, so setting Yes again adds no second one.
    if (!sub || sub->ParamByCode(ParamCodeQuantity))
        return;
    TCaBasePrjComp* temp = sub->GetTempComp();
    // The new parameter is a copy of the one in the template; without a template, or without a
    // quantity in it, nothing is added.
    TCaCompParam* source = temp ? temp->GetParamList()->GetItemByCode(ParamCodeQuantity) : nullptr;
    if (!source)
        return;
    auto param = std::make_unique<TCaCompParam>();
    param->Assign(source);
    // Points the copy at the list it is about to join.
    param->SetOwner(sub->GetParamList());
    // The list takes the parameter; it refuses none here, the code being new to it.
    if (sub->GetParamList()->Add(param.get()) >= 0)
        (void)param.release();
}

void TCaCompParam::DeleteSubCompQtyParam(TObject* ASubComp)
{
    auto* sub = ProjectComponent(ASubComp);
    const int index = sub ? sub->GetParamList()->IndexOfCode(ParamCodeQuantity) : -1;
    if (index < 0)
        return;
    sub->GetParamList()->Delete(index);
    // With the parameter gone, the summary is updated first. The down notice stays below the
    // sub-component, the up notice also reaches an owner that sums, and the root is calculated
    // last, after the old results were dropped.
    sub->UpdateCompSummary(true, true);
    sub->Notify(sub, downMsg);
    sub->Notify(sub, upMsg);
    if (auto* root = Supports<ICaSummary>(sub->GetRoot()))
        (void)root->Calc();
}

void TCaCompParam::UpdateQtyStatSumCode()
{
    // Only parameters of the result group feed the sum codes of quantity lines.
    if (!SameText(FGroup.Text(), QStringLiteral("结果")))
        return;
    auto* comp = ProjectComponent(GetOwnerComponent());
    auto* lines = comp ? Supports<IList>(comp->GetCompQtyStatList()) : nullptr;
    if (!lines)
        return;
    const QString expr = GetParamExpr();
    for (int i = 0; i < lines->Count(); ++i) {
        auto* line = Supports<ICaCompQtyStat>(lines->GetItem(i));
        if (!line)
            continue;
        QList<TObject*> items;
        line->GetAllQtyStatItems(items);
        for (TObject* obj : items) {
            auto* item = Supports<ICaCompQtyStat>(obj);
            if (!item)
                continue;
            const QString sumCode = item->GetSumCode();
            // Items whose quantity expression already equals this one are left alone. Of the
            // others, those filed under the code are assigned the code again, and those filed
            // under the name are assigned the name.
            const bool exprDiffers = !SameText(item->GetQtyExpr(), expr);
            if (!SameText(sumCode, FCode) && SameText(sumCode, GetName()) && exprDiffers)
                item->AssignSumCode(GetName());
            if (SameText(sumCode, FCode) && exprDiffers)
                item->AssignSumCode(FCode);
        }
    }
}

// --- Display and math forms ------------------------------------------------------------------

QString TCaCompParam::GetParamChsExpr()
{
    QString text = GetParamExpr();
    if (TCaCompParamList* list = GetParamList()) {
        // Sized to the list beforehand, since GetSortIndexArray fills it with one index for each
        // parameter.
        std::vector<qint32> order(size_t(list->Count()));
        list->GetSortIndexArray(order);
        for (qint32 index : order) {
            // Stops at this parameter, so only those sorted before it appear by name; a bracketed
            // code of a later one stays as it is.
            TCaCompParam* p = list->GetParam(index);
            if (p == this)
                break;
            text = ReplaceText(text, QLatin1Char('[') + p->GetCode() + QLatin1Char(']'), p->GetName());
        }
    }
    return ToFullWidthOperators(text);
}

void TCaCompParam::SetParamChsExpr(const QString& Value)
{
    TCaCompParamList* list = GetParamList();
    if (!list)
        return;
    QString text = Value;
    std::vector<qint32> order(size_t(list->Count()));
    list->GetSortIndexArray(order);
    for (qint32 index : order) {
        TCaCompParam* p = list->GetParam(index);
        if (p == this)
            break;
        const QString bracketed = QLatin1Char('[') + p->GetCode() + QLatin1Char(']');
        // A code that already stands in brackets somewhere is skipped, or [A]*2 would become
        // [[A]]*2. A bare A*2 becomes [A]*2.
        if (!text.contains(bracketed))
            text = ReplaceText(text, p->GetCode(), bracketed);
    }
    // Goes through the full setter, so the checks and notices apply to text typed in the display
    // form as well.
    SetParamExpr(ToHalfWidthOperators(text));
}

QString TCaCompParam::GetParamMathExprNoReservedLen()
{
    if (FCaCalcErr != ceCorrect)
        return QStringLiteral("错误");
    TCaCompParamList* list = GetParamList();
    if (!list)
        return GetParamExpr();
    // Removes the reserved length only where a plus stands directly before it; a text that begins
    // with it keeps it.
    QString text = ReplaceText(GetParamExpr(), QStringLiteral("+") + ResvLenRef, QString());
    if (text.contains(ParamCodeUnitRate))
        text = ReplaceText(text, QLatin1Char('[') + ParamCodeUnitRate + QLatin1Char(']'), FloatToStr(GetUnitConvertRate()));
    return TransToMathExprFor(this, list, text);
}

QString TCaCompParam::GetReservedLenParamMathExpr()
{
    TCaCompParamList* list = GetParamList();
    if (!list || !GetParamExpr().contains(ResvLenRef))
        return QString();
    // A reference that comes back unchanged was not resolved and is answered as empty, so callers
    // do not show the bare brackets.
    const QString result = TransToMathExprFor(this, list, ResvLenRef);
    return result == ResvLenRef ? QString() : result;
}

QString TCaCompParam::GetSpecExpr(const QString& AMark, double AFactor, double ARefLength)
{
    TCaCompParamList* list = GetParamList();
    if (!list)
        return QString();
    const QString expr = GetParamExpr();
    static const QString lengthTerms[] = {QStringLiteral("[管线长度]"), QStringLiteral("[管长]"), QStringLiteral("[管线长]"),
                                          QStringLiteral("[父构件!管线长度]"), UnitRateTerm};
    QString term;
    int p = 0;
    // The order of the terms decides, not their place in the expression. The position is kept
    // counting from 1, so that 0 can mean no length term.
    for (const QString& t : lengthTerms)
        if (const int at = expr.indexOf(t); at >= 0) {
            term = t;
            p = at + 1;
            break;
        }
    double d = ARefLength * AFactor;
    // A reference length of 0 makes the linear total stand in, times the factor and rounded to the
    // precision of that parameter. A given length of 12.5 with factor 2 is used as 25.
    if (TCaCompParam* total = list->GetItemByCode(ParamCodeLinearTotal); total && ARefLength == 0)
        d = RoundFloat(total->GetParamValue() * AFactor, qint8(total->GetPrecesion(QStringLiteral("ParamValue"))));
    const int q = expr.indexOf(WireCountRef) + 1;
    if (p == 0)
        return TransToMathExprFor(this, list, expr);
    const QString L = term == UnitRateTerm ? FloatToStr(d) : TransToMathExprFor(this, list, term);
    const QString N = q > 0 ? TransToMathExprFor(this, list, WireCountRef) : QString();
    // A length term that is no plain number counts as differing from the drawn length.
    double length = 0;
    // Compared at two decimals, so 12.504 and 12.5 count as the same length.
    const bool differs = !TryStrToFloat(L, length) || RoundFloat(d, 2) != RoundFloat(length, 2);
    auto* comp = Supports<ICaComponent>(GetOwnerComponent());
    QString result;
    // A differing length gives the plain math form without the mark, except for slanted
    // components, which are marked regardless.
    if (differs && comp && !comp->GetIsSlantComp()) {
        result = TransToMathExprFor(this, list, expr);
    } else {
        const QString marked = L + QLatin1Char('{') + AMark + QLatin1Char('}');
        QString text;
        // The wire count is to stand before the marked length. With mark A, length 12.5 and count
        // 3, [管长]*[根数] has its two places swapped and becomes 3*12.5{A}, while [根数]*[管长] gets the
        // mark where the length stands.
        if (N.isEmpty() || q < p)
            text = ReplaceFirst(expr, term, marked);
        else
            text = ReplaceFirst(ReplaceFirst(expr, WireCountRef, marked), term, N);
        result = TransToMathExprFor(this, list, text);
    }
    // Changes the first multiplication sign only; later ones stay as asterisks.
    return ReplaceFirst(result, QStringLiteral("*"), QStringLiteral("×"));
}
