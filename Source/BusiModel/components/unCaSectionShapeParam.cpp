/*
 * Implements the parameters of a section shape and the list that owns them: their expressions,
 * calculated values, display texts and stored attributes. The list sorts parameters by the codes
 * their expressions refer to and calculates them in that order; a parameter asks the list for the
 * values of others. A change clears the calculated flags by messages that go up to the owner and
 * back down to the other parameters. Digitizer parameters of the number type read a property of
 * the section instead of a stored expression. A parameter needs its owner set before its code.
 */
#include "BusiModel/components/unCaSectionShapeParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <QVariant>

namespace {

// These texts serve as parameter codes, and SetDigitizerUnits finds its parameters by them. Stored
// parameters carry their code as text, so changing one here would leave already stored parameters
// unmatched.
const QString CodeArea = QStringLiteral("面积");
const QString CodeLinearTotal = QStringLiteral("总线长");
const QString CodePointCount = QStringLiteral("顶点数");
const QString CodeRegionCount = QStringLiteral("区域个数");
const QString CodeSegmentCount = QStringLiteral("线段数");

// An ordinal that a stored element may lack or hold as no number: ADefault then.
template <class TEnum> TEnum OrdinalOr(const TCaSAXAttributes& Attrs, const char* AName, TEnum ADefault)
{
    // The bounds are those of one byte: "3" becomes ordinal 3, while "256", "-1" and "x" give
    // ADefault. A value within the byte is cast without checking that the enum has a member for
    // it.
    QString text;
    qint32 v = 0;
    if (!Attrs.TryGetValueFromName(AName, text) || !TryStrToInt(text, v) || v < 0 || v > 255)
        return ADefault;
    return TEnum(v);
}

// An ordinal that must be there: the reader's error when it is missing or no number.
quint8 RequiredOrdinal(const TCaSAXAttributes& Attrs, const char* AName)
{
    const QString text = Attrs.GetValueFromName(AName);
    const qint32 v = StrToInt(text);
    // A number outside 0 to 255 is refused with an error, because the cast below would wrap it
    // silently: 257 would become 1.
    if (v < 0 || v > 255)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return quint8(v);
}

} // namespace

// --- Display lists -------------------------------------------------------------------------

const QStringList& TCaSectionShapeParam::ChsParamTypeList()
{
    // The position in this list is the ordinal of TCaParamType: GetChsParamType indexes it by the
    // type and SetChsParamType casts the found position back. The order must therefore follow the
    // enum.
    static const QStringList list{QStringLiteral("无"), QStringLiteral("数值"), QStringLiteral("文本")};
    return list;
}

const QStringList& TCaSectionShapeParam::ChsDigitizerTypeList()
{
    static const QStringList list{QStringLiteral("无"), QStringLiteral("点"), QStringLiteral("线"),
                                  QStringLiteral("线段"), QStringLiteral("面")};
    return list;
}

// --- Life cycle and identity -----------------------------------------------------------------

TCaSectionShapeParam::TCaSectionShapeParam() = default;

TCaSectionShapeParam::~TCaSectionShapeParam() = default;

// Null when the parameter has no owner or an owner that is not such a list. Callers test for this
// and fall back to a neutral result.
TCaSectionShapeParamList* TCaSectionShapeParam::GetParamList() const
{
    return Supports<TCaSectionShapeParamList>(FOwner);
}

// The component is the owner of the list, not the list itself, so the path from a parameter runs
// through two owners.
TObject* TCaSectionShapeParam::GetOwnerComponent() const
{
    TCaSectionShapeParamList* list = GetParamList();
    return list ? list->GetOwner() : nullptr;
}

// The code can change only while the parameter has a list, because uniqueness is tested there;
// without one the call does nothing. This is why NewParam sets the owner first. The duplicate test
// ignores letter case.
void TCaSectionShapeParam::SetCode(const QString& Value)
{
    if (Value == FCode)
        return;
    TCaSectionShapeParamList* list = GetParamList();
    if (!list)
        return;
    if (list->IndexOfCode(Value) >= 0)
        throw EAssertionFailed(QStringLiteral("参数编号重复!"));
    FCode = Value;
    Notify(this, upMsg);
}

// Announces the removal as a change, so that a calculated list does not keep results that may
// depend on this parameter.
void TCaSectionShapeParam::BeforeDele(TObject* Sender)
{
    TCaPersistentBaseItem::BeforeDele(Sender);
    Notify(this, upMsg);
}

// A source of another type leaves this parameter untouched. The fields below are written directly
// and not through their setters, so the calculated flag and error state copied from the source are
// not reset by a notification.
void TCaSectionShapeParam::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaSectionShapeParam>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    FParamExpr.Assign(&src->FParamExpr);
    FDefExpr = src->FDefExpr;
    // The error's property stays this parameter's own.
    const QString errProp = FRare.Get().ErrProp;
    FRare.CopyFrom(src->FRare);
    FRare.Set(&TRare::ErrProp, errProp);
    FCaCalcErr = src->FCaCalcErr;
    FCalced = src->FCalced;
    FIsSumItem = src->FIsSumItem;
    FDispExprType = src->FDispExprType;
    FParamType = src->FParamType;
    FISLock = src->FISLock;
    FGroup = src->FGroup;
    FDigits = src->FDigits;
    FDigitizerCode = src->FDigitizerCode;
    FUnits = src->FUnits;
}

// Compares what defines the value and its display, together with the calculated flag. Group,
// units, lock, digitizer code and error state are not compared here.
bool TCaSectionShapeParam::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaSectionShapeParam>(Item);
    return other && TCaPersistentBaseItem::Equals(Item) && FCalced == other->FCalced &&
           FParamExpr.GetExpr() == other->FParamExpr.GetExpr() && FDefExpr == other->FDefExpr &&
           FRare.Get().CalcScript == other->FRare.Get().CalcScript && FIsSumItem == other->FIsSumItem &&
           FDispExprType == other->FDispExprType && FParamType == other->FParamType &&
           GetAdjTag() == other->GetAdjTag() &&
           FDigits == other->FDigits;
}

// --- Expression, value, result -------------------------------------------------------------------

QString TCaSectionShapeParam::SectionPropText(const QString& AProp) const
{
    // GetProp reports success with 0; any other result, or a missing section, gives an empty text.
    auto* section = Supports<TCaBaseItem>(GetOwnerComponent());
    QVariant value;
    if (!section || section->GetProp(AProp, value) != 0)
        return QString();
    return MeasuredPropText(value);
}

QString TCaSectionShapeParam::PrjLengthUnit()
{
    ICaProject* prj = GetProject();
    return prj ? prj->GetPrjUnits() : QString();
}

QString TCaSectionShapeParam::GetParamExpr() const
{
    // The component name is read live from the component that owns the section, so a renamed
    // component shows at once and the stored expression of this code is not used. Any missing link
    // in that chain gives an empty text.
    if (FCode == ParamCodeCompName) {
        auto* section = Supports<TCaSectionShape>(GetOwnerComponent());
        auto* comp = section ? Supports<TCaBaseItem>(section->GetOwnerComponent()) : nullptr;
        QVariant name;
        return comp && comp->GetProp(QStringLiteral("Name"), name) == 0 ? name.toString() : QString();
    }
    return FParamExpr.GetExpr();
}

void TCaSectionShapeParam::SetParamExpr(const QString& Value)
{
    if (SameText(Value, FParamExpr.GetExpr()))
        return;
    // Setting the text alone does not clear the calculated flag; Notify does that, and it runs
    // here only for number parameters, whose value comes from the expression.
    FParamExpr.SetExpr(Value);
    if (FParamType == ptNumber)
        Notify(this, upMsg);
}

// Returns the parameters that come before this one in the reference order, not in list order. With
// an order of 2, 0, 1 and this parameter at index 1, the result holds parameters 2 and 0. Without
// a list it is empty.
std::vector<TCaSectionShapeParam*> TCaSectionShapeParam::EarlierInOrder() const
{
    std::vector<TCaSectionShapeParam*> earlier;
    TCaSectionShapeParamList* list = GetParamList();
    if (!list)
        return earlier;
    // Sized to the list beforehand, with one slot for each parameter's index.
    std::vector<qint32> order(size_t(list->Count()));
    list->GetSortIndexArray(order);
    for (qint32 i : order) {
        TCaSectionShapeParam* p = list->GetParam(i);
        if (p == this)
            break;
        earlier.push_back(p);
    }
    return earlier;
}

// Turns bracketed codes into names for display. Only parameters earlier in the order are replaced,
// so a reference to a later one keeps its bracketed code. With code W named Width, "[W]" becomes
// "Width".
QString TCaSectionShapeParam::GetParamChsExpr() const
{
    QString text = GetParamExpr();
    if (!GetParamList())
        return text;
    const std::vector<TCaSectionShapeParam*> earlier = EarlierInOrder();
    if (earlier.empty())
        return text;
    for (TCaSectionShapeParam* p : earlier)
        text.replace(QLatin1Char('[') % p->GetCode() % QLatin1Char(']'), p->GetName(), Qt::CaseInsensitive);
    return ToFullWidthOperators(text);
}

void TCaSectionShapeParam::SetParamChsExpr(const QString& Value)
{
    if (!GetParamList())
        return;
    QString text = Value;
    for (TCaSectionShapeParam* p : EarlierInOrder()) {
        const QString bracketed = QLatin1Char('[') % p->GetCode() % QLatin1Char(']');
        // A code already found in brackets is left alone, since replacing it again would turn
        // "[W]" into "[[W]]". The test covers the whole text: one bracketed occurrence leaves the
        // other occurrences of that code as they are.
        if (!text.contains(bracketed))
            text.replace(p->GetCode(), bracketed, Qt::CaseInsensitive);
    }
    // Goes through SetParamExpr so that an unchanged text is ignored and a changed number
    // expression is announced.
    SetParamExpr(ToHalfWidthOperators(text));
}

QString TCaSectionShapeParam::GetParamMathExpr()
{
    TCaSectionShapeParamList* list = GetParamList();
    return list ? TransToMathExprFor(this, list, GetParamExpr()) : GetParamExpr();
}

// Reads the last result of the expression and does not start a calculation. The adjustment is
// added before rounding: a result of 1.25 and an adjustment of 0.5 make 1.75, which is then
// rounded to the precision for "ParamValue".
double TCaSectionShapeParam::GetParamValue()
{
    return RoundFloat(FParamExpr.GetValue() + GetAdjTagValue(), qint8(GetPrecesion(QStringLiteral("ParamValue"))));
}

void TCaSectionShapeParam::SetParamValue(double Value)
{
    SetParamExpr(FloatToStr(Value));
    // SetParamExpr stays silent when the text is unchanged or the parameter is not a number; this
    // call clears the calculated flag in those cases too.
    Notify(this, upMsg);
}

// An error hides the value behind a fixed text. A number shows its adjusted and rounded value,
// while a text shows its expression with the adjustment tag appended as text: "A" with tag "-1"
// gives "A-1".
QString TCaSectionShapeParam::GetParamResult()
{
    if (FCaCalcErr != ceCorrect)
        return QStringLiteral("错误");
    if (FParamType == ptNumber)
        return FloatToStr(GetParamValue());
    return GetParamExpr() + GetAdjTag();
}

// --- Kind and display ----------------------------------------------------------------------------

void TCaSectionShapeParam::SetParamType(TCaParamType Value)
{
    if (Value == FParamType)
        return;
    FParamType = Value;
    if (Value == ptNumber)
        Notify(this, upMsg);
}

QString TCaSectionShapeParam::GetChsParamType() const
{
    return ChsParamTypeList().value(int(FParamType), QStringLiteral("未知"));
}

void TCaSectionShapeParam::SetChsParamType(const QString& Value)
{
    // An unknown text gives -1 and leaves the type as it is.
    const qsizetype i = ChsParamTypeList().indexOf(Value);
    if (i >= 0)
        SetParamType(TCaParamType(i));
}

void TCaSectionShapeParam::SetCalcScript(const QString& Value)
{
    // The script is edited as a copy and stored back through FRare.Set; Notify follows only when
    // the lines really changed, so saving the same script does not force a new calculation.
    QStringList script = FRare.Get().CalcScript;
    const bool changed = ReplaceScriptLines(script, Value);
    FRare.Set(&TRare::CalcScript, script);
    if (changed)
        Notify(this, upMsg);
}

// --- Calculation -----------------------------------------------------------------------------------

int TCaSectionShapeParam::Calc()
{
    FCaCalcErr = ceCorrect;
    FRare.Set(&TRare::ErrProp, QString());
    // Only numbers need evaluation; any other type counts as calculated at once.
    if (FParamType != ptNumber) {
        FCalced = true;
        return 0;
    }
    if (FCalced || FRefCount > 0)
        return 0;
    // Marks the parameter as being calculated until this method ends, also when an exception
    // leaves it. The list's GetValueByName refuses a parameter in this state, so an expression
    // that leads back to itself gets no half-finished value.
    TFlagGuard calculating(FInCalc);
    FScriptResult = 0;
    // CalcParamExpr fills this local text, which then goes into the rare block through Set. The
    // value, calculated flag and error state are passed as the fields themselves.
    QString errProp;
    const int r = CalcParamExpr(this, FRare.Get().CalcScript, FScriptResult, FParamExpr, this, FCalced, FCaCalcErr, errProp);
    FRare.Set(&TRare::ErrProp, errProp);
    return r;
}

// An unknown code counts as 0. Unlike GetValueByName, this does not check whether the parameter
// found has been calculated.
double TCaSectionShapeParam::GetPaVal(const QString& ACode) const
{
    TCaSectionShapeParamList* list = GetParamList();
    TCaSectionShapeParam* p = list ? list->GetItemByCode(ACode) : nullptr;
    return p ? p->GetParamValue() : 0;
}

QString TCaSectionShapeParam::GetPaExpr(const QString& ACode) const
{
    TCaSectionShapeParamList* list = GetParamList();
    TCaSectionShapeParam* p = list ? list->GetItemByCode(ACode) : nullptr;
    // The text "0" matches the 0 that GetPaVal gives for an unknown code, and keeps an expression
    // built from it complete.
    return p ? p->GetParamExpr() : QStringLiteral("0");
}

qint32 TCaSectionShapeParam::CalcExpr(const QString& AExpr, double& AValue)
{
    TCaSectionShapeParamList* list = GetParamList();
    // Without a list there is nothing to resolve names against, so -1 is returned and AValue is
    // not touched.
    return list ? CalcThrowAwayExpr(AExpr, list, AValue) : -1;
}

// --- Environment and messages ------------------------------------------------------------------

bool TCaSectionShapeParam::GetValueByName(const QString& Name, double& Value)
{
    // The parameter's own names are tried first and so win over a list parameter with the same
    // code. When no own value is found, the search goes on in the list.
    if (IsParamOwnName(Name)) {
        auto* section = Supports<TCaSectionShape>(GetOwnerComponent());
        if (ParamOwnValue(Name, FUnits, GetProject(), false, section ? section->GetOwnerComponentIntf() : nullptr, Value))
            return true;
    }
    TCaSectionShapeParamList* list = GetParamList();
    return list && list->GetValueByName(Name, Value);
}

IScript* TCaSectionShapeParam::GetObjectByName(const QString& Name)
{
    if (IsParamSelfName(Name))
        return this;
    // Names other than its own go up to the owner; the list passes them to its own owner in turn.
    auto* owner = Supports<IScript>(FOwner);
    return owner ? owner->GetObjectByName(Name) : nullptr;
}

void TCaSectionShapeParam::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    // Only an upward message climbs further. A message from the owner stops here, otherwise the
    // list and its parameters would notify each other endlessly.
    if (Msg != upMsg || !FOwner || Src == FOwner)
        return;
    auto* summary = Supports<ICaSummary>(FOwner);
    auto* message = Supports<IMessage>(FOwner);
    // An owner that is already uncalculated need not be told again. Of several changes in a row,
    // the first one clears the list's flag and the later ones end here.
    if (summary && message && summary->Calced())
        message->Notify(this, upMsg);
}

// --- Storing --------------------------------------------------------------------------------------

int TCaSectionShapeParam::WriteToStream(QIODevice*) { throw ECaException(QStringLiteral("方法未实现！")); }

QString TCaSectionShapeParam::CommonAttributesText() const
{
    // One text, grown once: a save writes this for every parameter of every section.
    QString text;
    const TRare& rare = FRare.Get();
    // The fixed part leaves room for attribute names, quotes and short numbers. It only saves
    // reallocations, and a longer text still fits because the string grows.
    text.reserve(160 + FDefExpr.size() + FCode.size() + rare.ErrProp.size() + rare.AdjTag.size() + FGroup.size()
                 + FUnits.size() + FDigitizerCode.size());
    // The attribute names must match those in ReadAttributes. The expression is not among them: it
    // is read from a child element, EXPR.
    AppendXMLAttr(text, "DE", FDefExpr);
    AppendXMLAttr(text, "CS", ToCommaText(rare.CalcScript));
    AppendXMLAttr(text, "CD", FCode);
    AppendXMLBoolAttr(text, "IS", FIsSumItem);
    AppendXMLIntAttr(text, "DET", FDispExprType);
    AppendXMLIntAttr(text, "PT", FParamType);
    AppendXMLIntAttr(text, "ET", FCaCalcErr);
    AppendXMLAttr(text, "EP", rare.ErrProp);
    AppendXMLAttr(text, "AT", rare.AdjTag);
    AppendXMLBoolAttr(text, "LK", FISLock);
    AppendXMLAttr(text, "GP", FGroup);
    AppendXMLAttr(text, "UT", FUnits);
    AppendXMLIntAttr(text, "DIT", FDigits);
    AppendXMLAttr(text, "DGC", FDigitizerCode);
    return text;
}

// Fields are set directly, without setters, so the stored calculated flag "CA" survives loading; a
// notification would clear it. The type "PT" is the one ordinal that must be present and valid,
// while several later attributes have defaults.
void TCaSectionShapeParam::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    FCalced = XMLStrToBool(Attrs.GetValueFromName("CA"));
    FDefExpr = Attrs.GetValueFromName("DE");
    FRare.Set(&TRare::CalcScript, FromCommaText(Attrs.GetValueFromName("CS")));
    FCode = Attrs.GetValueFromName("CD");
    // No name attribute is read, so the name takes the code.
    FName = FCode;
    FIsSumItem = XMLStrToBool(Attrs.GetValueFromName("IS"));
    FDispExprType = OrdinalOr(Attrs, "DET", deDefDisp);
    FParamType = TCaParamType(RequiredOrdinal(Attrs, "PT"));
    // A missing or damaged error state keeps what was not read yet.
    QString text;
    qint32 v = 0;
    // The upper bound is the last accepted error state, ceScriptError. The error's property is
    // read only together with a valid state, so it never stands beside a state it does not belong
    // to.
    if (Attrs.TryGetValueFromName("ET", text) && TryStrToInt(text, v) && v >= 0 && v <= ceScriptError) {
        FCaCalcErr = TCaCalcError(v);
        if (Attrs.TryGetValueFromName("EP", text))
            FRare.Set(&TRare::ErrProp, text);
    }
    if (Attrs.TryGetValueFromName("AT", text))
        FRare.Set(&TRare::AdjTag, text);
    FISLock = XMLStrToBool(Attrs.ValueFromNameDef("LK", QStringLiteral("F")));
    FGroup = Attrs.ValueFromNameDef("GP", ParamGroupOther);
    FUnits = Attrs.ValueFromNameDef("UT", QString());
    // Without a readable number the digits keep their current value.
    if (Attrs.TryGetValueFromName("DIT", text) && TryStrToInt(text, v))
        FDigits = v;
    FDigitizerCode = Attrs.ValueFromNameDef("DGC", QString());
}

void TCaSectionShapeParam::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name != QStringLiteral("EXPR"))
        return;
    // StartElement requires a child argument; its result is not used, because the expression
    // itself becomes the child that receives what follows.
    TObject* none = nullptr;
    FParamExpr.StartElement(SelfAttrMarker, Attrs, none);
    Child = &FParamExpr;
}

// --- Digitizer parameter --------------------------------------------------------------------------

QString TCaSectionShapeDigitizerParam::GetParamExpr() const
{
    // For a number the expression is the section's measured property named by FDigitizerCode, read
    // anew on every call. Other types use the stored expression.
    return FParamType == ptNumber ? SectionPropText(FDigitizerCode) : TCaSectionShapeParam::GetParamExpr();
}

void TCaSectionShapeDigitizerParam::SetParamExpr(const QString& Value)
{
    // A measured number cannot be overwritten, so the call is ignored for that type.
    if (FParamType != ptNumber)
        TCaSectionShapeParam::SetParamExpr(Value);
}

// Derives the value from the measured text and the adjustment tag on each call; types other than
// number count as 0.
double TCaSectionShapeDigitizerParam::GetParamValue()
{
    if (FParamType != ptNumber)
        return 0;
    return DigitizerParamValue(FCode, GetParamExpr(), GetAdjTag());
}

QString TCaSectionShapeDigitizerParam::GetParamResult()
{
    if (FParamType == ptNumber)
        return FloatToStr(GetParamValue());
    // Certain codes show their text without the adjustment tag, even when one is set.
    if (IsDigitizerBareResultCode(FCode))
        return GetParamExpr();
    return GetParamExpr() + GetAdjTag();
}

QString TCaSectionShapeDigitizerParam::GetUnits() const
{
    // The units depend on the code and on the project's length unit, not on a field of the
    // parameter. The cast is needed because PrjLengthUnit is not const.
    return DigitizerParamUnits(FCode, const_cast<TCaSectionShapeDigitizerParam*>(this)->PrjLengthUnit());
}

// --- The list ----------------------------------------------------------------------------------------

TCaSectionShapeParamList::TCaSectionShapeParamList() = default;

TCaSectionShapeParamList::~TCaSectionShapeParamList() = default;

TCaSectionShapeParam* TCaSectionShapeParamList::GetParam(int index) const
{
    // An index out of range gives null, so callers may pass the result of a failed search.
    return index < 0 || index >= Count() ? nullptr : FItems[size_t(index)].get();
}

TObject* TCaSectionShapeParamList::GetItem(int index) const { return GetParam(index); }

int TCaSectionShapeParamList::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

// Returns the first match, ignoring letter case, or -1. The duplicate checks and the reference
// order rely on it, so codes that differ only by case count as the same.
int TCaSectionShapeParamList::IndexOfCode(const QString& ACode) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i]->GetCode(), ACode))
            return int(i);
    return -1;
}

int TCaSectionShapeParamList::IndexOfName(const QString& AName) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i]->GetName(), AName))
            return int(i);
    return -1;
}

void TCaSectionShapeParamList::CheckCodeFree(const QString& ACode) const
{
    if (IndexOfCode(ACode) >= 0)
        throw ECaException(QStringLiteral("参数代号重复,无法新增!"));
}

void TCaSectionShapeParamList::CheckNameFree(const QString& AName) const
{
    if (IndexOfName(AName) >= 0)
        throw ECaException(QStringLiteral("参数名称重复,无法新增!"));
}

// Checks an object before it joins the list. Another type gives null, while a foreign owner or a
// duplicate code or name throws. The owner must already be this list, so set it before calling Add
// or Insert.
TCaSectionShapeParam* TCaSectionShapeParamList::CheckedParam(TObject* AObj) const
{
    auto* param = Supports<TCaSectionShapeParam>(AObj);
    if (!param)
        return nullptr;
    if (param->GetOwner() != this)
        throw ECaException(QStringLiteral("该参数父项不是自身,链接有问题，无法新增!"));
    CheckCodeFree(param->GetCode());
    CheckNameFree(param->GetName());
    return param;
}

void TCaSectionShapeParamList::Place(int index, TCaSectionShapeParam* AParam)
{
    // The index must lie between 0 and Count(), which Add and Insert ensure. From the insertion
    // on, the list owns the parameter and deletes it.
    AParam->BeforeInsert(this, index);
    FItems.insert(FItems.begin() + index, std::unique_ptr<TCaSectionShapeParam>(AParam));
    AParam->AfterInsert(this, index);
}

int TCaSectionShapeParamList::Add(TObject* AObj)
{
    // The check comes before the list takes ownership, so an object refused with -1 or an
    // exception still belongs to the caller.
    TCaSectionShapeParam* param = CheckedParam(AObj);
    if (!param)
        return -1;
    Place(Count(), param);
    return Count() - 1;
}

void TCaSectionShapeParamList::Insert(int index, TObject* AObj)
{
    TCaSectionShapeParam* param = CheckedParam(AObj);
    if (!param)
        return;
    // An index out of range appends: with three parameters, -1 and 7 both become 3.
    Place(index < 0 || index > Count() ? Count() : index, param);
}

std::unique_ptr<TCaSectionShapeParam> TCaSectionShapeParamList::Take(int index)
{
    // Must run while the parameter is still in its slot. BeforeDele can lead back to this list's
    // Notify, which walks all the items and would call through a null pointer if the slot had
    // already been emptied.
    FItems[size_t(index)]->BeforeDele(this);
    std::unique_ptr<TCaSectionShapeParam> taken = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    return taken;
}

void TCaSectionShapeParamList::Delete(int index)
{
    if (index >= 0 && index < Count())
        Take(index);
}

// Deletes the parameter and returns the index it had, or -1 when it is not in the list. After a
// hit AObj is no longer valid; Extract is the way to keep it.
int TCaSectionShapeParamList::Remove(TObject* AObj)
{
    if (!Supports<TCaBaseItem>(AObj))
        throw ECaException(QStringLiteral("TCaSectionShapeParamList的子项必须是TCaBaseItem或其派生类!"));
    const int index = IndexOf(AObj);
    if (index >= 0)
        Take(index);
    return index;
}

TObject* TCaSectionShapeParamList::Extract(TObject* AObj)
{
    if (!Supports<TCaBaseItem>(AObj))
        throw ECaException(QStringLiteral("TCaSectionShapeParamList的子项必须是TCaBaseItem或其派生类!"));
    const int index = IndexOf(AObj);
    // Ownership passes to the caller, who must delete the object.
    return index < 0 ? nullptr : Take(index).release();
}

void TCaSectionShapeParamList::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaSectionShapeParamList::Clear()
{
    // Goes through Take so that each parameter gets its BeforeDele, and from the end so that no
    // remaining items have to shift.
    while (Count() > 0)
        Take(Count() - 1);
}

void TCaSectionShapeParamList::SetParamExpr(const QString& ACode, const QString& AExpr)
{
    if (TCaSectionShapeParam* p = GetItemByCode(ACode))
        p->SetParamExpr(AExpr);
}

QString TCaSectionShapeParamList::GetParamExprByCode(const QString& ACode) const
{
    TCaSectionShapeParam* p = GetItemByCode(ACode);
    // Returns the display result, with adjustment tag or error text, and not the raw expression.
    return p ? p->GetParamResult() : QString();
}

QString TCaSectionShapeParamList::GetParamUnitByCode(const QString& ACode) const
{
    TCaSectionShapeParam* p = GetItemByCode(ACode);
    return p ? p->GetUnits() : QString();
}

// --- Builders -------------------------------------------------------------------------------------

template <class TParam>
std::unique_ptr<TParam> TCaSectionShapeParamList::NewParam(const QString& ACode, const QString& AGroup,
                                                           TCaParamType AParamType)
{
    auto param = std::make_unique<TParam>();
    // The owner has to come first, because SetCode does nothing without a list. The new parameter
    // is not yet among the items, so its own code cannot count as a duplicate.
    param->SetOwner(this);
    param->SetCode(ACode);
    param->SetName(ACode);
    param->SetGroup(AGroup);
    param->SetParamType(AParamType);
    return param;
}

void TCaSectionShapeParamList::InitSectionShapeParam()
{
    // Starts from an empty list, since codes already present would make the calls below throw. The
    // component name is added first, and InsertByGroup counts on a leading item when it places a
    // new group at index 1.
    Clear();
    AddParam(ParamCodeCompName, ParamCodeCompName, QString(), true, QStringLiteral("图形参数"), ptText);
    AddDigitizerParam(CodeArea, ParamGroupDigitizer, ptNumber, QStringLiteral("Area"));
    AddDigitizerParam(CodeLinearTotal, ParamGroupDigitizer, ptNumber, QStringLiteral("LinearTotal"));
    AddDigitizerParam(CodePointCount, ParamGroupDigitizer, ptNumber, QStringLiteral("PointCount"));
    for (const QString& code : {ModulusCodeArea, ModulusCodeLine, ModulusCodePoint})
        AddModulusParam(code, code, QStringLiteral("数字化系数"), ptNumber);
}

int TCaSectionShapeParamList::AddParam(const QString& ACode, const QString& AName, const QString& ADefExpr,
                                       bool AIsLock, const QString& AGroup, TCaParamType AParamType)
{
    CheckCodeFree(ACode);
    CheckNameFree(AName);
    auto param = NewParam<TCaSectionShapeParam>(ACode, AGroup, AParamType);
    param->SetDefExpr(ADefExpr);
    // Set without notification, as the parameter is still being built and not yet in the list.
    param->SetParamExprWithOutNotify(ADefExpr);
    param->SetIsSumItem(false);
    param->SetISLock(AIsLock);
    return IOwningList::Add(std::move(param));
}

int TCaSectionShapeParamList::AddDigitizerParam(const QString& ACode, const QString& AGroup, TCaParamType AParamType,
                                                const QString& ADigitizerCode)
{
    CheckCodeFree(ACode);
    auto param = NewParam<TCaSectionShapeDigitizerParam>(ACode, AGroup, AParamType);
    // Locked, and given no expression, because a digitizer number comes from the section's
    // property.
    param->SetISLock(true);
    param->SetDigitizerCode(ADigitizerCode);
    return IOwningList::Add(std::move(param));
}

int TCaSectionShapeParamList::AddModulusParam(const QString& ACode, const QString& AName, const QString& AGroup,
                                              TCaParamType AParamType)
{
    CheckCodeFree(ACode);
    CheckNameFree(AName);
    auto param = NewParam<TCaSectionShapeParam>(ACode, AGroup, AParamType);
    param->SetDefExpr(QStringLiteral("1"));
    param->SetParamExprWithOutNotify(QStringLiteral("1"));
    // Calculated before it is added, so it joins the list with its value already worked out from
    // the expression "1".
    param->Calc();
    return IOwningList::Add(std::move(param));
}

int TCaSectionShapeParamList::AddCompCharacterParam(const QString& ACode, const QString& AUnits, const QString& AExpr,
                                                    TCaParamType AParamType)
{
    CheckCodeFree(ACode);
    auto param = NewParam<TCaSectionShapeParam>(ACode, ParamGroupCharacter, AParamType);
    param->SetUnits(AUnits);
    param->SetParamExprWithOutNotify(AExpr);
    param->Calc();
    return IOwningList::Add(std::move(param));
}

// Keeps a group together by inserting after its last member: with groups A, B, B, C a new B goes
// to index 3. A group not yet present goes to index 1, behind the first item, or to the end when
// there are fewer than two items.
void TCaSectionShapeParamList::InsertByGroup(std::unique_ptr<TCaSectionShapeParam> AParam)
{
    int at = -1;
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->GetGroup() == AParam->GetGroup())
            at = i + 1;
    if (at < 0)
        at = Count() < 2 ? Count() : 1;
    IOwningList::Insert(at, std::move(AParam));
}

void TCaSectionShapeParamList::SetDigitizerUnits(const QString& ALengthUnits, const QString& AAreaUnits)
{
    if (TCaSectionShapeParam* p = GetItemByCode(CodeArea))
        p->SetUnits(AAreaUnits);
    if (TCaSectionShapeParam* p = GetItemByCode(CodeLinearTotal))
        p->SetUnits(ALengthUnits);
    // The region and segment counts are not among the parameters InitSectionShapeParam creates, so
    // a code that is not found is skipped.
    for (const QString& code : {CodePointCount, CodeRegionCount, CodeSegmentCount})
        if (TCaSectionShapeParam* p = GetItemByCode(code))
            p->SetUnits(QStringLiteral("个"));
}

QString TCaSectionShapeParamList::GetUniqueParamCode(const QString& ACode) const
{
    if (IndexOfCode(ACode) < 0)
        return ACode;
    // Tries numbered suffixes in turn: with "A" and "A_1" taken the result is "A_2". An empty text
    // means that all 99999 suffixes are in use, so callers must check for it.
    for (int i = 1; i <= 99999; ++i) {
        const QString code = ACode % QLatin1Char('_') % QString::number(i);
        if (IndexOfCode(code) < 0)
            return code;
    }
    return QString();
}

void TCaSectionShapeParamList::TransParamGroup()
{
    static const QList<QPair<QString, QString>> renames{{QStringLiteral("项目"), ParamGroupDescription},
                                                        {ParamGroupResult, ParamGroupCalcResult},
                                                        {ParamGroupDigitizer, ParamGroupGraphic},
                                                        {ParamGroupCharacter, ParamGroupCalcParam}};
    for (const auto& p : FItems)
        for (const auto& [from, to] : renames)
            if (p->GetGroup() == from) {
                p->SetGroup(to);
                // One rename per parameter: without the break, the new group would be compared
                // with the remaining pairs and could be renamed again.
                break;
            }
}

// --- Calculation, names, messages ------------------------------------------------------------------

void TCaSectionShapeParamList::GetSortIndexArray(std::vector<qint32>& AIndexes) const
{
    // The first function supplies each expression and the second maps a referenced code to its
    // index, with -1 for a name that is no parameter.
    SortIndexesByReferences(
        Count(), [this](int i) { return FItems[size_t(i)]->GetParamExpr(); },
        [this](const QString& AName) { return IndexOfCode(AName); }, AIndexes);
}

int TCaSectionShapeParamList::Calc()
{
    if (FCalced)
        return 0;
    // The order matters because GetValueByName refuses parameters that are not calculated yet, so
    // a referenced parameter has to come before the one that uses it.
    std::vector<qint32> order(static_cast<size_t>(Count()));
    GetSortIndexArray(order);
    TFlagGuard calculating(fInCalc);
    try {
        for (qint32 i : order)
            if (TCaSectionShapeParam* p = GetParam(i))
                p->Calc();
    } catch (...) {
        // A failed parameter ends the calculation quietly; the list stays uncalculated, so
        // the stale values are not taken for current ones.
        return 0;
    }
    FCalced = true;
    return 0;
}

bool TCaSectionShapeParamList::GetValueByName(const QString& Name, double& Value)
{
    // This name always resolves to 0 here, before any parameter with that code is looked up.
    if (SameText(Name, QStringLiteral("DIA"))) {
        Value = 0;
        return true;
    }
    TCaSectionShapeParam* p = GetItemByCode(Name);
    // Gives out finished values only. A parameter that is uncalculated or in the middle of its
    // calculation counts as not found, which also stops circular references.
    if (!p || !p->Calced() || p->GetInCalc())
        return false;
    Value = p->GetParamValue();
    return true;
}

IScript* TCaSectionShapeParamList::GetObjectByName(const QString& Name)
{
    auto* owner = Supports<IScript>(FOwner);
    return owner ? owner->GetObjectByName(Name) : nullptr;
}

QString TCaSectionShapeParamList::GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool AExpandAllExpr,
                                                TObject* Sender)
{
    if (AExprType != etParamName)
        return AOrgExpr;
    TCaSectionShapeParam* p = GetItemByCode(AOrgExpr);
    if (!p)
        return UnknownParamMathExpr(this, FOwner, Sender, AOrgExpr, AExpandAllExpr);
    const TCaDispExprType disp = p->GetDispExprType();
    // deNotDisp always shows the number and deDisp always the expression. Any other setting
    // follows AExpandAllExpr: the expression when it is true, the number when it is false.
    if (disp == deNotDisp || (!AExpandAllExpr && disp != deDisp))
        return FloatToStr(p->GetParamValue());
    return p->GetParamMathExpr();
}

void TCaSectionShapeParamList::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    if (Msg == upMsg) {
        auto* summary = Supports<ICaSummary>(FOwner);
        auto* message = Supports<IMessage>(FOwner);
        // The climb ends when the owner sent the message itself or is already uncalculated, and
        // the loop below is then not reached.
        if (FOwner == Src || !summary || !message || !summary->Calced())
            return;
        message->Notify(this, upMsg);
    }
    for (const auto& p : FItems)
        if (p.get() != Src)
            p->Notify(this, downMsg);
}

TObject* TCaSectionShapeParamList::GetOwnerComponent() const { return Supports<TCaSectionShape>(FOwner); }

void TCaSectionShapeParamList::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaSectionShapeParamList>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    fInCalc = src->fInCalc;
    Clear();
    for (const auto& item : src->FItems) {
        // Creating by class name keeps the kind of each parameter, so a digitizer parameter is
        // copied as one. An item the factory cannot make as a parameter is left out.
        std::unique_ptr<TCaBaseItem> made = BaseItemFactory().CreateCaBaseItemByName(item->ClassName());
        auto* param = Supports<TCaSectionShapeParam>(made.get());
        if (!param)
            continue;
        // The copy belongs to this list, not to the source's. It is appended directly, without the
        // duplicate checks and insert calls that Add makes.
        param->SetOwner(this);
        param->Assign(item.get());
        FItems.push_back(std::unique_ptr<TCaSectionShapeParam>(param));
        (void)made.release();
    }
}

bool TCaSectionShapeParamList::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaSectionShapeParamList>(Item);
    if (!other || !TCaPersistentBaseItem::Equals(Item) || FCalced != other->FCalced || fInCalc != other->fInCalc ||
        Count() != other->Count())
        return false;
    // Compared position by position, so the same parameters in another order are not equal.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (!FItems[i]->Equals(other->FItems[i].get()))
            return false;
    return true;
}

// --- Storing -----------------------------------------------------------------------------------------

int TCaSectionShapeParamList::WriteToStream(QIODevice*) { throw ECaException(QStringLiteral("方法未实现！")); }

void TCaSectionShapeParamList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    FCalced = XMLStrToBool(Attrs.GetValueFromName("CA"));
}

void TCaSectionShapeParamList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child,
                                                int&)
{
    // Its own element when the list is the root of what is read.
    if (Name == GetElementName()) {
        ReadAttributes(Attrs);
        return;
    }
    QString className;
    if (Name != QStringLiteral("CP") || !Attrs.TryGetValueFromName("ParamType", className))
        return;
    // The stored class name decides which kind of parameter is made. An unknown or unsuitable
    // class is skipped and Child stays as it was.
    std::unique_ptr<TCaBaseItem> made = BaseItemFactory().CreateCaBaseItemByName(className);
    auto* param = Supports<TCaSectionShapeParam>(made.get());
    if (!param)
        return;
    param->SetOwner(this);
    FItems.push_back(std::unique_ptr<TCaSectionShapeParam>(param));
    (void)made.release();
    param->ReadAttributes(Attrs);
    // The parameter becomes the child, so that its own nested element, the expression, can be read
    // by it.
    Child = param;
}
