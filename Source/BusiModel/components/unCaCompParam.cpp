/*
 * Holds one parameter of a component: an expression, its calculated value and the texts and flags
 * that describe it. Calc evaluates the expression and sets FCalced; the result getters then add
 * the adjustment tag and round to the project's precision. A change clears FCalced through Notify
 * and passes the message up to the parameter list, while changes that touch the component summary
 * go through UpdateCompSummary. Names inside an expression are looked up in the parameter first
 * and then in its list. An element is written as one text and read back by attribute name, so both
 * sides must use the same names.
 */
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/foundation/unCaPreparedSave.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDomElement>
#include <QRegularExpression>
#include <QStringBuilder>
#include <cmath>
#include <typeinfo>

namespace {

// The index of the text in the list, which sets a field through Assign; false when unknown.
template <class TEnum> bool EnumOfText(const QStringList& AList, const QString& AText, TEnum& AValue)
{
    // The position in the list is the enumeration's ordinal, so each display list must keep the
    // order of its enumeration. An unknown text leaves AValue untouched.
    const qsizetype i = AList.indexOf(AText);
    if (i < 0)
        return false;
    AValue = TEnum(i);
    return true;
}

QString TextOfEnum(const QStringList& AList, int AOrdinal)
{
    // Stored ordinals can be as high as 255, beyond the end of a list, and then show as unknown.
    return AOrdinal >= 0 && AOrdinal < AList.size() ? AList[AOrdinal] : QStringLiteral("未知");
}

// An ordinal of a stored enumeration: a number that fits its one byte, else the reader's error.
quint8 StoredOrdinal(const QString& AText)
{
    const qint32 v = StrToInt(AText);
    // Checked before the narrowing, because a quint8 would turn 256 into 0 and pass it off as a
    // valid ordinal.
    if (v < 0 || v > 255)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(AText));
    return quint8(v);
}

// Unlike StoredOrdinal this never rejects the element: a missing, non-numeric or out of range
// attribute gives the default.
template <class TEnum> TEnum OptionalOrdinal(const TCaSAXAttributes& Attrs, const char* AName, TEnum ADefault)
{
    QString text;
    qint32 v = 0;
    if (!Attrs.TryGetValueFromName(AName, text) || !TryStrToInt(text, v) || v < 0 || v > 255)
        return ADefault;
    return TEnum(v);
}

} // namespace

// --- Display lists ---------------------------------------------------------------------

const QStringList& TCaCompParam::ChsParamTypeList()
{
    static const QStringList list{QStringLiteral("无"), QStringLiteral("数字"), QStringLiteral("文本"),
                                  QStringLiteral("解释型文本")};
    return list;
}

const QStringList& TCaCompParam::ChsParamEditTypeList()
{
    static const QStringList list{QStringLiteral("编辑框"), QStringLiteral("可编辑选项"), QStringLiteral("只读选项"),
                                  QStringLiteral("弹出窗体型")};
    return list;
}

const QStringList& TCaCompParam::ChsParamGroupList()
{
    static const QStringList list{ParamGroupDescription, ParamGroupCalcResult, ParamGroupCalcParam, ParamGroupGraphic,
                                  ParamGroupOther};
    return list;
}

const QStringList& TCaCompParam::ChsParamInputTypeList()
{
    static const QStringList list{QStringLiteral("一般参数"), QStringLiteral("构件输入参数"),
                                  QStringLiteral("构件布置参数")};
    return list;
}

const QStringList& TCaCompParam::ChsDigitizerTypeList()
{
    static const QStringList list{QStringLiteral("无"), QStringLiteral("点"), QStringLiteral("线"),
                                  QStringLiteral("线段"), QStringLiteral("面"), QStringLiteral("便签")};
    return list;
}

// --- Life cycle and identity ---------------------------------------------------------------

TCaCompParam::TCaCompParam() = default;

TCaCompParam::~TCaCompParam() = default;

// Null while the owner is no parameter list, which is why the callers test the result.
TCaCompParamList* TCaCompParam::GetParamList() const { return Supports<TCaCompParamList>(FOwner); }

TObject* TCaCompParam::GetOwnerComponent() const
{
    const TCaCompParamList* list = GetParamList();
    return list ? list->GetOwnerComponent() : nullptr;
}

void TCaCompParam::SetCode(const QString& Value)
{
    if (Value == FCode)
        return;
    TCaCompParamList* list = GetParamList();
    if (list && list->IndexOf(this) >= 0) {
        // The duplicate check comes before any change, so a refused code leaves the parameter and
        // the list as they were.
        if (list->IndexOfCode(Value) >= 0)
            throw EAssertionFailed(QStringLiteral("参数编号重复!"));
        FCode = Value;
        // Called after FCode is set, because the list is told about a parameter that already
        // carries its new code.
        list->ParamCodeChanged(this);
        Notify(this, upMsg);
    } else if (FState != stDel) {
        // A parameter that is not in a list just takes the code, without a duplicate check or a
        // message, unless it is marked as deleted.
        FCode = Value;
    }
    if (IsCompSummaryRelative())
        UpdateCompSummary(false);
}

void TCaCompParam::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaCompParam>(Src);
    if (!src)
        return;
    // Remembered before the base class copies, so that the list is told below only if the code
    // really became a different one.
    const QString oldCode = FCode;
    TCaPersistentBaseItem::Assign(Src);
    FDefExpr = src->FDefExpr;
    // The error's property stays this parameter's own.
    const QString errProp = Rare().ErrProp;
    FRare.CopyFrom(src->FRare);
    SetRare(&TRareTexts::ErrProp, errProp);
    FCaCalcErr = src->FCaCalcErr;
    FCalced = src->FCalced;
    FIsSumItem = src->FIsSumItem;
    FDispExprType = src->FDispExprType;
    FParamType = src->FParamType;
    FISLock = src->GetISLock();
    FGroup = src->FGroup;
    FDigits = src->FDigits;
    FDigitizerCode = src->FDigitizerCode;
    FUnits = src->FUnits;
    FParamEditType = src->FParamEditType;
    FParamInputType = src->FParamInputType;
    // The getter may first fill in the default laying methods of the source and store them there,
    // hence the const_cast. The copy so gets the choices that fit the source's direction.
    SetRare(&TRareTexts::DropDownItem, const_cast<TCaCompParam*>(src)->GetDropDownItem());
    // Read through the getter, so a copy of the component name parameter stores the flag as set
    // and keeps it even if its code changes later.
    FIsSumCharacter = src->GetIsSumCharacter();
    FIsChecked = src->FIsChecked;
    FIsChanged = src->FIsChanged;
    FParamExpr.Assign(&src->FParamExpr);
    if (FCode != oldCode)
        if (TCaCompParamList* list = GetParamList())
            list->ParamCodeChanged(this);
    // The component hears only of parameters that shape ducts. Its type and name concern the duct
    // of the host; height, width, diameter and outlet size concern its own.
    if (auto* comp = Supports<ICaComponent>(GetOwnerComponent())) {
        if (FCode == ParamCodeCompType || FCode == ParamCodeCompName)
            comp->NotifyHostCompDuctChange();
        else if (FCode == ParamCodeDuctHeight || FCode == ParamCodeDuctWidth || FCode == ParamCodeDuctDia ||
                 FCode == ParamCodeOutletSpec)
            comp->NotifyCompDuctChange();
    }
}

// The calculation state counts as well: two parameters with the same expression differ while only
// one of them is calculated. Expressions are compared as text, so "1+2" and "3" are different.
bool TCaCompParam::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaCompParam>(Item);
    return other && TCaPersistentBaseItem::Equals(Item) && FCalced == other->FCalced &&
           FParamExpr.GetExpr() == other->FParamExpr.GetExpr() && FDefExpr == other->FDefExpr &&
           Rare().CalcScript == other->Rare().CalcScript && FIsSumItem == other->FIsSumItem &&
           FDispExprType == other->FDispExprType && FParamType == other->FParamType && Rare().AdjTag == other->Rare().AdjTag &&
           FDigits == other->FDigits;
}

// Returns the parameter's counterpart in the target project. One that exists already is returned
// without taking over any values; otherwise a copy is made that the caller must place and own. An
// AddObj of another kind gives null.
TObject* TCaCompParam::AddToProject(TObject* DstProject, TObject*, TObject* AddObj)
{
    auto* added = Supports<TCaCompParam>(AddObj);
    if (AddObj && !added)
        return nullptr;
    TCaCompParam* counterpart = Supports<TCaCompParam>(ExistsProject(DstProject));
    if (!counterpart) {
        std::unique_ptr<TCaCompParam> made = NewInstanceAs<TCaCompParam>(ClassType());
        made->Assign(this);
        counterpart = made.release();   // the caller places it
    }
    if (added)
        added->SetOwner(counterpart->GetOwner());
    return counterpart;
}

void TCaCompParam::AfterInsert(TObject* Sender, int Index)
{
    TCaPersistentBaseItem::AfterInsert(Sender, Index);
    if (!IsCompSummaryRelative())
        return;
    // While a project loads, or without a project, the summary is left alone, so that reading a
    // file does not trigger an update for each parameter.
    if (ICaProject* prj = GetProject())
        if (prj->GetPrjStatus() != psLoading)
            UpdateCompSummary(false);
}

void TCaCompParam::BeforeDele(TObject* Sender)
{
    TCaPersistentBaseItem::BeforeDele(Sender);
    // Results that used this parameter no longer hold, so the list is told that it has to
    // calculate again.
    Notify(this, upMsg);
}

// --- Expression --------------------------------------------------------------------------

QString TCaCompParam::GetParamSimExpr() const { return RemoveBrackets(FParamExpr.GetExpr()); }

QString TCaCompParam::GetDefSimExpr() const { return RemoveBrackets(FDefExpr); }

QString TCaCompParam::GetParamMathExpr()
{
    TCaCompParamList* list = GetParamList();
    if (!list)
        return GetParamExpr();
    QString text = GetParamExpr();
    // The rate is put in as a number before the translation, since it depends on this parameter's
    // own unit: with a rate of 1000 the bracketed reference becomes 1000. Without a list the
    // expression is returned above with the reference still in it.
    if (text.contains(ParamCodeUnitRate))
        text.replace(QLatin1Char('[') + ParamCodeUnitRate + QLatin1Char(']'), FloatToStr(GetUnitConvertRate()),
                     Qt::CaseInsensitive);
    TFlagGuard building(FInMathExpr);
    return TransToMathExprFor(this, list, text);
}

// --- Values ------------------------------------------------------------------------------

double TCaCompParam::GetAdjTagValue() const { return AdjTagValue(Rare().AdjTag); }

double TCaCompParam::GetParamValue()
{
    // The sum is rounded, not its parts. With two decimals, 1.004 plus an adjustment of 0.004
    // gives 1.01, where parts rounded first would give 1.
    return RoundFloat(GetExprValue() + GetAdjTagValue(), qint8(GetPrecesion(ParamValuePropName())));
}

void TCaCompParam::SetParamValue(double Value)
{
    // The number becomes the expression, so a formula that stood there is replaced.
    SetParamExpr(FloatToStr(Value));
    Notify(this, upMsg);
}

// Uses a fixed rounding instead of the project's precision, so it can be finer than the displayed
// result.
double TCaCompParam::GetParamQuotaValue() const { return RoundFloat(GetExprValue() + GetAdjTagValue(), -6); }

const QString& TCaCompParam::ParamValuePropName()
{
    static const QString name = QStringLiteral("ParamValue");
    return name;
}

namespace {

// What the last precision of "ParamValue" was asked under. One per thread: readers of the
// model may run on several threads at once, and none of them writes the parameters.
struct TPrecisionMemo {
    // Holds a single answer, and a question with other units or another class replaces it. The
    // pointer only serves for comparison and is not followed.
    const void* Ctrl = nullptr;
    quint64 Generation = 0;
    const std::type_info* Class = nullptr;
    QString Units;
    int Value = 0;
};
thread_local TPrecisionMemo LastPrecision;

} // namespace

int TCaCompParam::GetPrecesion(const QString& PropName)
{
    // Every result reads the precision twice, and the project's answer goes through the
    // parameter's class, its units as a property and a hash of the three.
    auto* ctrl = PropName == ParamValuePropName() ? Supports<IPrecisionCtrl>(GetRoot()) : nullptr;
    // Other properties, and projects that do not keep their precision answers, take the ordinary
    // way without the memo.
    if (!ctrl || !ctrl->KeepsParamPrecision())
        return TCaPersistentBaseItem::GetPrecesion(PropName);
    // Read before the project is asked. If it moves on in the meantime, the answer is stored under
    // the old generation and asked for again next time.
    const quint64 generation = PrecisionAnswersGeneration();
    const std::type_info* cls = &typeid(*this);
    QString units = GetUnits();
    TPrecisionMemo& memo = LastPrecision;
    if (memo.Ctrl == ctrl && memo.Generation == generation && memo.Class == cls && memo.Units == units)
        return memo.Value;
    const int value = ctrl->GetPrecision(this, PropName);
    memo = TPrecisionMemo{ctrl, generation, cls, std::move(units), value};
    return value;
}

double TCaCompParam::NumberResult() { return RoundFloat(GetParamValue(), qint8(GetPrecesion(ParamValuePropName()))); }

bool TCaCompParam::GetParamResultValue(double& AValue)
{
    // A failed calculation gives no number at all, so callers have to check the return value
    // before they use AValue.
    if (FCaCalcErr != ceCorrect)
        return false;
    // Takes the number through FloatTextValue so that it agrees with the text from GetParamResult,
    // without going through that method. Other types must have a result text that reads as a
    // number.
    if (FParamType == ptNumber)
        return FloatTextValue(NumberResult(), AValue);
    return TryStrToFloat(GetParamResult(), AValue);
}

QString TCaCompParam::GetParamResult()
{
    if (FCaCalcErr != ceCorrect)
        return QStringLiteral("错误");
    switch (FParamType) {
    case ptNumber:
        return FloatToStr(NumberResult());
    // The script runs again at each read, because Calc does not evaluate text parameters. The
    // adjustment tag is not applied to it.
    case ptScriptText: {
        QString text;
        TCaTextCalcObj script;
        script.Calc(this, GetParamExpr(), text);
        return text;
    }
    default:
        // For plain text the tag is appended, not added: "A" with the tag "+2" reads "A+2".
        return GetParamExpr() + Rare().AdjTag;
    }
}

double TCaCompParam::GetUnitConvertRate()
{
    if (ICaProject* prj = GetProject())
        return UnitConvertRate(FUnits.Text(), prj->GetPrjUnits());
    return 1;
}

// --- Kind and display ----------------------------------------------------------------------

void TCaCompParam::SetParamType(TCaParamType Value)
{
    if (Value == FParamType)
        return;
    FParamType = Value;
    // Only a number has to be calculated; Calc marks the other types as done at once, so a change
    // to one of them needs no message.
    if (Value == ptNumber)
        Notify(this, upMsg);
}

QString TCaCompParam::GetChsParamType() const { return TextOfEnum(ChsParamTypeList(), FParamType); }

void TCaCompParam::SetChsParamType(const QString& Value)
{
    // The text is converted into a local value so that SetParamType still sees the old type and
    // can tell whether anything changed.
    TCaParamType type = FParamType;
    if (EnumOfText(ChsParamTypeList(), Value, type))
        SetParamType(type);
}

QString TCaCompParam::GetChsParamEditType() const { return TextOfEnum(ChsParamEditTypeList(), FParamEditType); }

void TCaCompParam::SetChsParamEditType(const QString& Value)
{
    EnumOfText(ChsParamEditTypeList(), Value, FParamEditType);
}

QString TCaCompParam::GetChsParamInputType() const
{
    return TextOfEnum(ChsParamInputTypeList(), GetParamInputType());
}

void TCaCompParam::SetChsParamInputType(const QString& Value)
{
    EnumOfText(ChsParamInputTypeList(), Value, FParamInputType);
}

TCaParamInputType TCaCompParam::GetParamInputType() const
{
    // The component name is an input whatever the field says. WriteToStream saves the field, not
    // this answer.
    return FCode == ParamCodeCompName ? pitInput : FParamInputType;
}

TCaDispExprType TCaCompParam::GetDispExprType()
{
    // The getter corrects the field itself, so reading it can change the model. ReadAttributes
    // applies the same rule when it loads this code.
    if (FCode == ParamCodeResvLen)
        FDispExprType = deDisp;
    return FDispExprType;
}

void TCaCompParam::SetGroup(const QString& Value)
{
    if (SameText(Value, FGroup.Text()))
        return;
    const bool wasResult = SameText(FGroup.Text(), ParamGroupCalcResult);
    FGroup = Value;
    // Entering and leaving the result group both matter. The argument true skips the relevance
    // test, because a parameter that has just left the group would fail it and the summary would
    // keep its old value.
    if (wasResult || SameText(Value, ParamGroupCalcResult))
        UpdateCompSummary(true);
}

void TCaCompParam::SetUnits(const QString& Value)
{
    if (Value == FUnits.Text())
        return;
    FUnits = Value;
    if (IsCompSummaryRelative())
        UpdateCompSummary(false);
}

bool TCaCompParam::GetIsSumCharacter() const { return FIsSumCharacter || FCode == ParamCodeCompName; }

void TCaCompParam::SetIsSumCharacter(bool Value)
{
    FIsSumCharacter = Value;
    // Forced for the same reason: once the flag is cleared, the parameter may no longer count as
    // relevant.
    UpdateCompSummary(true);
}

QString TCaCompParam::GetDropDownItem()
{
    // The default choices are picked by the component's direction at the first read and then
    // stored, so a later change of direction does not replace them here. Without a component the
    // list stays empty and the next read tries again.
    if (Rare().DropDownItem.isEmpty() && FCode == ParamCodeLayMode)
        if (auto* comp = Supports<ICaBaseComponent>(GetOwnerComponent()))
            SetRare(&TRareTexts::DropDownItem,
                    comp->GetCompDirect() == cdVertical ? DropDownVerLayMode : DropDownHorLayMode);
    return Rare().DropDownItem;
}

bool TCaCompParam::GetCanChangeCode() const
{
    // Only an answer for the caller; SetCode does not ask for it.
    return FCode != ParamCodeCompName && FCode != ParamCodeLoop && FCode != ParamCodeLocation &&
           FCode != ParamCodeSysNumber && FCode != ParamCodeWireCount;
}

bool TCaCompParam::IsCompSummaryRelative() const { return FGroup.Text() == ParamGroupCalcResult || GetIsSumCharacter(); }

void TCaCompParam::SetCalcScript(const QString& Value)
{
    // The lines are edited in a copy and stored as a whole, and only a real change makes the
    // results stale.
    QStringList script = Rare().CalcScript;
    const bool changed = ReplaceScriptLines(script, Value);
    SetRare(&TRareTexts::CalcScript, script);
    if (changed)
        Notify(this, upMsg);
}

// --- Calculation ---------------------------------------------------------------------------

int TCaCompParam::Calc()
{
    qint32 r = 0;
    FCaCalcErr = ceCorrect;
    SetRare(&TRareTexts::ErrProp, QString());
    // Text has nothing to calculate here, so it counts as done and the test below leaves with 0.
    if (FParamType != ptNumber)
        FCalced = true;
    if (FCalced || FRefCount > 0)
        return r;
    const bool sumCharacter = GetIsSumCharacter();
    // Taken before the calculation overwrites the value, and only for parameters that tell
    // summaries apart, since only they need the comparison below.
    const double before = sumCharacter ? GetExprValue() : 0;
    TFlagGuard calculating(FInCalc);
    FScriptResult = 0;
    QString errProp;
    r = CalcParamExpr(this, Rare().CalcScript, FScriptResult, FParamExpr, this, FCalced, FCaCalcErr, errProp);
    SetRare(&TRareTexts::ErrProp, errProp);
    // The tolerance keeps rounding noise away from the summary: a change from 2 to 2.0000005 is
    // ignored, one from 2 to 2.00001 updates it.
    if (sumCharacter && std::fabs(GetExprValue() - before) > 1e-6)
        UpdateCompSummary(false);
    return r;
}

qint32 TCaCompParam::CalcExpr(const QString& AExpr, double& AValue)
{
    TCaCompParamList* list = GetParamList();
    // Without a list there are no names to resolve, and -1 reports that nothing was calculated.
    return list ? CalcThrowAwayExpr(AExpr, list, AValue) : -1;
}

TCaCompParam* TCaCompParam::SiblingByCode(const QString& ACode) const
{
    TCaCompParamList* list = GetParamList();
    return list ? list->GetParam(list->IndexOfCode(ACode)) : nullptr;
}

double TCaCompParam::GetPaVal(const QString& ACode)
{
    TCaCompParam* p = SiblingByCode(ACode);
    // A missing code reads as 0, so the caller cannot tell it from a parameter whose value is 0.
    return p ? p->GetParamValue() : 0;
}

QString TCaCompParam::GetPaExpr(const QString& ACode)
{
    TCaCompParam* p = SiblingByCode(ACode);
    // The text "0" rather than an empty one, so that the answer can still stand as an expression.
    return p ? p->GetParamExpr() : QStringLiteral("0");
}

// --- Environment ---------------------------------------------------------------------------

bool TCaCompParam::GetValueByName(const QString& Name, double& Value)
{
    // The parameter's own names come first and hide equal names in the list. If one of them yields
    // no value, the list is asked after all.
    if (IsParamOwnName(Name) &&
        ParamOwnValue(Name, FUnits.Text(), GetProject(), true, Supports<ICaComponent>(GetOwnerComponent()), Value))
        return true;
    TCaCompParamList* list = GetParamList();
    return list && list->GetValueByName(Name, Value);
}

IScript* TCaCompParam::GetObjectByName(const QString& Name)
{
    // The self name must be caught here, since the list does not know which of its parameters is
    // asking.
    if (IsParamSelfName(Name))
        return this;
    TCaCompParamList* list = GetParamList();
    return list ? list->GetObjectByName(Name) : nullptr;
}

bool TCaCompParam::GetTextByName(const QString& Name, QString& Text)
{
    TCaCompParamList* list = GetParamList();
    return list && list->GetTextByName(Name, Text);
}

ICaTextScript* TCaCompParam::GetTextScriptIntfByName(const QString& Name)
{
    if (IsParamSelfName(Name))
        return this;
    TCaCompParamList* list = GetParamList();
    return list ? list->GetTextScriptIntfByName(Name) : nullptr;
}

// --- Messages ------------------------------------------------------------------------------

void TCaCompParam::Notify(TObject*, TMsgType Msg)
{
    // Any message makes the own value stale, but only upMsg travels on to the list.
    FCalced = false;
    if (Msg != upMsg)
        return;
    TCaCompParamList* list = GetParamList();
    // A list that is already marked as not calculated has nothing new to learn, so a row of
    // changes climbs the tree only once between two calculations.
    if (list && list->Calced())
        list->Notify(this, upMsg);
}

void TCaCompParam::ParamCodeChangedNotify(TObject* Src, const QString& OldCode, const QString& NewCode, TMsgType Msg)
{
    if (Msg == downMsg) {
        // The renamed parameter itself is passed over; only expressions that refer to it are
        // rewritten.
        if (Src == this)
            return;
        // The brackets belong to the search text, so renaming A to B turns "[A]*2" into "[B]*2"
        // but leaves "[AB]" alone.
        const QString oldRef = QLatin1Char('[') + OldCode + QLatin1Char(']');
        QString expr = GetParamExpr();
        if (!expr.contains(oldRef))
            return;
        expr.replace(oldRef, QLatin1Char('[') + NewCode + QLatin1Char(']'), Qt::CaseInsensitive);
        SetParamExpr(expr);
        Notify(this, upMsg);
        return;
    }
    TCaCompParamList* list = GetParamList();
    // On the way up the message goes to the list, except when the list sent it, which would
    // otherwise send it round in a circle.
    if (list && Src != list)
        list->ParamCodeChangedNotify(Src, OldCode, NewCode, upMsg);
}

void TCaCompParam::UpdateCompSummary(bool AGroupChanged)
{
    // A caller that has just changed the group or the flag passes true, as the test would then see
    // only the new state.
    if (!AGroupChanged && !IsCompSummaryRelative())
        return;
    TObject* comp = GetOwnerComponent();
    // A project component and a library component are told through different interfaces; under any
    // other owner nothing happens.
    if (auto* prjComp = Supports<ICaComponent>(comp))
        prjComp->CompSummaryParamChanged();
    else if (auto* sysComp = Supports<ICaSysComponent>(comp))
        sysComp->CompSummaryParamChanged();
}

// --- Persistence ---------------------------------------------------------------------------

int TCaCompParam::WriteToStream(QIODevice* Stream)
{
    if ((FCode == ParamCodeInnerDia || FCode == ParamCodeOuterDia) && FParamInputType != pitInput) {
        // The writer corrects the model here: that is the main thread's save.
        if (ThreadPreparesSave()) {
            NoteSaveNeedsMainThread();
            return 0;
        }
        FParamInputType = pitInput;
    }
    static const QString own = QStringLiteral("CP");
    // A node name set from outside replaces the usual element name, and the end tag must repeat
    // the same one.
    const QString& name = FNodeName.isEmpty() ? own : FNodeName.Text();
    const TRareTexts& rare = Rare();
    // The whole element in one text: start tag, expression and end tag.
    QString text;
    text.reserve(640 + FDefExpr.size());
    text.append(QLatin1Char('<'));
    text.append(name);
    AppendXMLBoolAttr(text, "CA", FCalced);
    // The class name itself, not a copy: threads writing at once would all count its references.
    AppendXMLAttr(text, "ParamType", ClassType()->ClassName());
    AppendXMLAttr(text, "DE", FDefExpr);
    // The script lines are packed into one attribute as comma text, which ReadAttributes unpacks
    // with FromCommaText.
    AppendXMLAttr(text, "CS", ToCommaText(rare.CalcScript));
    AppendXMLAttr(text, "CD", FCode);
    AppendXMLBoolAttr(text, "IS", FIsSumItem);
    AppendXMLIntAttr(text, "DET", FDispExprType);
    AppendXMLIntAttr(text, "PT", FParamType);
    AppendXMLIntAttr(text, "PET", FParamEditType);
    AppendXMLIntAttr(text, "PIT", FParamInputType);
    AppendXMLIntAttr(text, "ET", FCaCalcErr);
    AppendXMLAttr(text, "EP", rare.ErrProp);
    AppendXMLAttr(text, "AT", rare.AdjTag);
    AppendXMLBoolAttr(text, "LK", FISLock);
    AppendXMLAttr(text, "GP", FGroup.Text());
    AppendXMLAttr(text, "UT", FUnits.Text());
    AppendXMLIntAttr(text, "DIT", FDigits);
    AppendXMLAttr(text, "DGC", FDigitizerCode.Text());
    AppendXMLAttr(text, "NT", rare.Notes);
    AppendXMLAttr(text, "DDI", rare.DropDownItem);
    AppendXMLBoolAttr(text, "ISC", FIsSumCharacter);
    AppendXMLBoolAttr(text, "ICD", FIsChanged);
    AppendXMLBoolAttr(text, "ICK", FIsChecked);
    text.append(QLatin1Char('>'));
    // The expression follows as a child element, which ReadChildElement takes in again.
    FParamExpr.AppendXML(text);
    text.append(QLatin1String("</"));
    text.append(name);
    text.append(QLatin1Char('>'));
    WriteText(Stream, text);
    return 0;
}

void TCaCompParam::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // Everything is read before anything is stored: a damaged element changes nothing.
    const bool calced = XMLStrToBool(Attrs.GetValueFromName("CA"));
    const QString defExpr = Attrs.GetValueFromName("DE");
    const QStringList script = FromCommaText(Attrs.GetValueFromName("CS"));
    const QString code = Attrs.GetValueFromName("CD");
    const bool isSumItem = XMLStrToBool(Attrs.GetValueFromName("IS"));
    TCaDispExprType dispType = deDisp;
    // For this code the stored display type is not even read, so a damaged value there cannot make
    // the element fail.
    if (code != ParamCodeResvLen)
        dispType = TCaDispExprType(StoredOrdinal(Attrs.GetValueFromName("DET")));
    const auto paramType = TCaParamType(StoredOrdinal(Attrs.GetValueFromName("PT")));
    // The edit and input types may be missing and then get a default, whereas the ordinals read by
    // StoredOrdinal raise an error if they are damaged.
    const auto editType = OptionalOrdinal(Attrs, "PET", etEditBox);
    const auto inputType = OptionalOrdinal(Attrs, "PIT", pitCommon);
    const auto calcErr = TCaCalcError(StoredOrdinal(Attrs.GetValueFromName("ET")));
    const QString errProp = Attrs.GetValueFromName("EP");
    const QString adjTag = Attrs.GetValueFromName("AT");
    const bool lock = XMLStrToBool(Attrs.GetValueFromName("LK"));
    const QString group = Attrs.GetValueFromName("GP");
    const QString units = Attrs.GetValueFromName("UT");
    const qint32 digits = StrToInt(Attrs.GetValueFromName("DIT"));
    const QString digitizerCode = Attrs.GetValueFromName("DGC");

    FCalced = calced;
    FDefExpr = defExpr;
    SetRare(&TRareTexts::CalcScript, script);
    // The field is set directly, without the duplicate check and the messages of SetCode. The name
    // always follows the code.
    FCode = code;
    FName = code;
    FIsSumItem = isSumItem;
    FDispExprType = dispType;
    FParamType = paramType;
    FParamEditType = editType;
    FParamInputType = inputType;
    FCaCalcErr = calcErr;
    SetRare(&TRareTexts::ErrProp, errProp);
    SetRare(&TRareTexts::AdjTag, adjTag);
    FISLock = lock;
    FGroup = group;
    FUnits = units;
    FDigits = digits;
    FDigitizerCode = digitizerCode;
    SetRare(&TRareTexts::Notes, Attrs.ValueFromNameDef("NT", QString()));
    SetRare(&TRareTexts::DropDownItem, Attrs.ValueFromNameDef("DDI", QString()));
    FIsSumCharacter = XMLStrToBool(Attrs.ValueFromNameDef("ISC", QString()));
    FIsChanged = XMLStrToBool(Attrs.ValueFromNameDef("ICD", QString()));
    // Without the attribute a parameter counts as checked.
    FIsChecked = XMLStrToBool(Attrs.ValueFromNameDef("ICK", QStringLiteral("T")));
}

void TCaCompParam::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (!SameText(Name, QStringLiteral("EXPR")))
        return;
    TObject* none = nullptr;
    // The expression first receives the attributes of its element and then, as Child, whatever is
    // nested inside. It is a member of this parameter, not a new object.
    FParamExpr.StartElement(SelfAttrMarker, Attrs, none);
    Child = &FParamExpr;
}

// Reads fewer attributes than ReadAttributes: the script, the edit and display types, the error
// state, the notes and the summary flags keep their present values.
int TCaCompParam::ReadFromXMLNode(const QDomElement& Node)
{
    QString text;
    GetXMLAttrStr(Node, QStringLiteral("DE"), FDefExpr);
    GetXMLAttrStr(Node, QStringLiteral("CD"), FCode);
    FName = FCode;
    // Numbers that are missing or no numbers keep the field.
    qint32 v = 0;
    if (GetXMLAttrStr(Node, QStringLiteral("PT"), text) == 0 && TryStrToInt(text, v) && v >= 0 && v <= 255)
        FParamType = TCaParamType(v);
    if (GetXMLAttrStr(Node, QStringLiteral("PIT"), text) == 0 && TryStrToInt(text, v) && v >= 0 && v <= 255)
        FParamInputType = TCaParamInputType(v);
    QString adjTag = Rare().AdjTag;
    GetXMLAttrStr(Node, QStringLiteral("AT"), adjTag);
    SetRare(&TRareTexts::AdjTag, adjTag);
    GetXMLAttrStr(Node, QStringLiteral("GP"), text);
    FGroup = text;
    GetXMLAttrStr(Node, QStringLiteral("LK"), text);
    FISLock = XMLStrToBool(text);
    GetXMLAttrStr(Node, QStringLiteral("UT"), text);
    FUnits = text;
    if (GetXMLAttrStr(Node, QStringLiteral("DIT"), text) == 0 && TryStrToInt(text, v))
        FDigits = v;
    GetXMLAttrStr(Node, QStringLiteral("DGC"), text);
    FDigitizerCode = text;
    const QDomElement expr = Node.firstChildElement(QStringLiteral("EXPR"));
    // The expression is replaced only if the child element exists and has its attribute; otherwise
    // the present one stays.
    if (!expr.isNull() && GetXMLAttrStr(expr, QStringLiteral("EX"), text) == 0)
        FParamExpr.SetExpr(text);
    return 0;
}
