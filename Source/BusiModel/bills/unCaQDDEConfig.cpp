/*
 * Holds a tree that is read from XML, written back and searched for the configuration that fits a
 * component. A configuration list owns configurations; each of these owns a condition list and
 * bill item entries, which in turn own quota entries. Reading and saving walk down the tree, each
 * level handing a child element to the next, and they return 0 throughout. Matching goes the same
 * way: the list asks each configuration in turn, which asks its conditions, which query the
 * component through ICaQDDEMatchComp. Number tests of a condition end in StringValueCompare.
 */
#include "BusiModel/bills/unCaQDDEConfig.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDomDocument>
#include <algorithm>
#include <initializer_list>

namespace {

QString U(const char16_t* AText) { return QString::fromUtf16(AText); }

// The attribute's text into the field, only when the element carries it.
void ReadAttr(const QDomElement& ANode, const QString& AName, QString& AField)
{
    if (ANode.hasAttribute(AName))
        AField = ANode.attribute(AName);
}

QDomElement AppendChildElement(QDomElement& AParent, const QString& AName)
{
    // A QDomElement is a handle to a shared node. The returned child therefore stays attached to
    // the parent, and SaveToXMLNode can take its element by value and still write into the
    // document.
    QDomElement child = AParent.ownerDocument().createElement(AName);
    AParent.appendChild(child);
    return child;
}

// Every child element of the node that a new T reads, handed to AAppend in document order.
template <class T, class F> void ReadChildren(const QDomElement& ANode, F AAppend)
{
    // Tag names are not checked: whatever child element turns up becomes a T. A node whose
    // children are of several kinds needs its own loop, as in TCaQDDEConfigItem::ReadFromXMLNode.
    for (QDomElement e = ANode.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        auto child = std::make_unique<T>();
        (void)child->ReadFromXMLNode(e);
        AAppend(std::move(child));
    }
}

// Operators are stored as text and compared exactly with these six. Another spelling, such as ">="
// for "≥", matches none of them and makes a number test fail.
const QString Equal = QStringLiteral("=");
const QString NotEqual = U(u"≠");
const QString Greater = QStringLiteral(">");
const QString GreaterEqual = U(u"≥");
const QString Less = QStringLiteral("<");
const QString LessEqual = U(u"≤");

bool NumberOf(const QString& AText, double& AValue) { return TryStrToFloat(AText, AValue); }

bool Among(const QString& AText, std::initializer_list<const char16_t*> AList)
{
    return std::any_of(AList.begin(), AList.end(), [&](const char16_t* s) { return AText == U(s); });
}

} // namespace

// --- entries ------------------------------------------------------------------------------

void TCaQDDEEntry::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    // A source of another type gives only what the base class copies; the fields below stay as
    // they are.
    if (auto* s = dynamic_cast<const TCaQDDEEntry*>(Src)) {
        FDispCode = s->FDispCode;
        FAdjCoefExpr = s->FAdjCoefExpr;
        FUnits = s->FUnits;
        FSumCode = s->FSumCode;
    }
}

void TCaQDDEEntry::ReadEntryAttrs(const QDomElement& ANode, const QString& ACodeAttr)
{
    ReadAttr(ANode, ACodeAttr, FDispCode);
    ReadAttr(ANode, QStringLiteral("Coef"), FAdjCoefExpr);
    // The name is kept by the base item, so it goes through the setter, under the same rule as
    // ReadAttr: no attribute, no change.
    if (ANode.hasAttribute(QStringLiteral("Name")))
        SetName(ANode.attribute(QStringLiteral("Name")));
    ReadAttr(ANode, QStringLiteral("Units"), FUnits);
    ReadAttr(ANode, QStringLiteral("SumCode"), FSumCode);
}

void TCaQDDEEntry::SaveEntryAttrs(QDomElement& ANode, const QString& ACodeAttr) const
{
    // Empty fields are written too. Reading the element into an object already in use then
    // overwrites old values, which an absent attribute would not do.
    ANode.setAttribute(ACodeAttr, FDispCode);
    ANode.setAttribute(QStringLiteral("Coef"), FAdjCoefExpr);
    ANode.setAttribute(QStringLiteral("Name"), GetName());
    ANode.setAttribute(QStringLiteral("Units"), FUnits);
    ANode.setAttribute(QStringLiteral("SumCode"), FSumCode);
}

void TCaQDDEQuota::Assign(const TObject* Src)
{
    TCaQDDEEntry::Assign(Src);
    if (auto* s = dynamic_cast<const TCaQDDEQuota*>(Src)) {
        FAdjustInfo = s->FAdjustInfo;
        FMainEquipInfo = s->FMainEquipInfo;
    }
}

int TCaQDDEQuota::ReadFromXMLNode(const QDomElement& ANode)
{
    // Only the attribute holding the number differs between the two kinds of entry: "DECode" here,
    // "QDCode" for a bill item entry.
    ReadEntryAttrs(ANode, QStringLiteral("DECode"));
    ReadAttr(ANode, QStringLiteral("Adjust"), FAdjustInfo);
    ReadAttr(ANode, QStringLiteral("MainEquip"), FMainEquipInfo);
    return 0;
}

int TCaQDDEQuota::SaveToXMLNode(QDomElement ANode)
{
    SaveEntryAttrs(ANode, QStringLiteral("DECode"));
    ANode.setAttribute(QStringLiteral("Adjust"), FAdjustInfo);
    ANode.setAttribute(QStringLiteral("MainEquip"), FMainEquipInfo);
    return 0;
}

bool TCaQDDEListing::HasExistQuota(const QString& ACode) const
{
    return std::any_of(Items().begin(), Items().end(), [&](const auto& q) { return q->GetDispCode() == ACode; });
}

void TCaQDDEListing::Assign(const TObject* Src)
{
    TCaQDDEEntry::Assign(Src);
    if (auto* s = dynamic_cast<const TCaQDDEListing*>(Src)) {
        FQDinfo = s->FQDinfo;
        AppendCopiesOf(*s);
    }
}

int TCaQDDEListing::ReadFromXMLNode(const QDomElement& ANode)
{
    // Drops the quota entries of an earlier read, since the children below are appended. The text
    // fields are not reset here; they change only where the element has the attribute.
    Clear();
    ReadEntryAttrs(ANode, QStringLiteral("QDCode"));
    ReadAttr(ANode, QStringLiteral("QDinfo"), FQDinfo);
    // Append hands back the stored entry, so the owner is set once the list has taken it over.
    ReadChildren<TCaQDDEQuota>(ANode, [this](std::unique_ptr<TCaQDDEQuota> q) { Append(std::move(q))->SetOwner(this); });
    return 0;
}

int TCaQDDEListing::SaveToXMLNode(QDomElement ANode)
{
    SaveEntryAttrs(ANode, QStringLiteral("QDCode"));
    ANode.setAttribute(QStringLiteral("QDinfo"), FQDinfo);
    for (const auto& q : Items())
        (void)q->SaveToXMLNode(AppendChildElement(ANode, QStringLiteral("DE")));
    return 0;
}

// --- condition -----------------------------------------------------------------------------

bool TCaQDDECondition::StringValueCompare(double AValue) const
{
    double bound = 0;
    // An equality operator takes precedence: once it is set, the range fields are not looked at,
    // even if the equality value is no number.
    if (!FEqualOper.isEmpty()) {
        if (!NumberOf(FEqualValue, bound))
            return false;
        // The comparison is exact, without a tolerance.
        if (FEqualOper == Equal)
            return AValue == bound;
        if (FEqualOper == NotEqual)
            return AValue != bound;
        return false;
    }
    double up = 0;
    const bool hasDown = !FRangeOperDown.isEmpty();
    const bool hasUp = !FRangeOperUp.isEmpty();
    if (hasDown && hasUp) {
        // Both bounds must be numbers; one unreadable bound fails the range instead of leaving it
        // open on that side.
        if (!NumberOf(FRangeDown, bound) || !NumberOf(FRangeUp, up))
            return false;
        const bool downOpen = FRangeOperDown == Greater;
        const bool downClosed = FRangeOperDown == GreaterEqual;
        const bool upOpen = FRangeOperUp == Less;
        const bool upClosed = FRangeOperUp == LessEqual;
        if (!(downOpen || downClosed) || !(upOpen || upClosed))
            return false;
        // With "> 100" and "≤ 200", 100 fails, 100.5 and 200 pass, and 200.5 fails.
        const bool aboveDown = downOpen ? bound < AValue : bound <= AValue;
        const bool belowUp = upOpen ? AValue < up : AValue <= up;
        return aboveDown && belowUp;
    }
    if (hasDown) {
        if (!NumberOf(FRangeDown, bound))
            return false;
        if (FRangeOperDown == Greater)
            return AValue > bound;
        if (FRangeOperDown == GreaterEqual)
            return AValue >= bound;
        return false;
    }
    if (hasUp) {
        if (!NumberOf(FRangeUp, up))
            return false;
        if (FRangeOperUp == Less)
            return AValue < up;
        if (FRangeOperUp == LessEqual)
            return AValue <= up;
        return false;
    }
    // No operator is set, so there is nothing to meet: such a condition rejects every number.
    return false;
}

bool TCaQDDECondition::SpecialCompCharact(const ICaQDDEMatchComp* AComp) const
{
    if (!AComp)
        return false;
    QString spec, category, subClass;
    AComp->DefinedFindPath(spec, category, subClass);
    // Fetches a parameter as a number. It is false for text that is no number, so the guards below
    // reject a component whose dimension cannot be read.
    const auto value = [AComp](const char16_t* ACode, double& AValue) {
        return NumberOf(AComp->GetParamResultByCode(U(ACode)), AValue);
    };
    double a = 0, b = 0;
    if (FCharactType == U(u"半周长(m)")) {
        if (subClass != U(u"配电箱") || !value(u"构件宽度", a) || !value(u"构件高度", b))
            return false;
        // The characteristic is in metres, hence the division: width 600 and height 400 give 1,
        // which is compared with the bound.
        return StringValueCompare((a + b) / 1000);
    }
    if (FCharactType == U(u"高 + 宽")) {
        if (subClass != U(u"电缆桥架") || !value(u"桥架宽度", a) || !value(u"桥架高度", b))
            return false;
        // No division here, unlike the half perimeter: 200 and 100 are compared as 300.
        return StringValueCompare(a + b);
    }
    if (FCharactType == U(u"周长") || FCharactType == U(u"长边")) {
        // This one tests the category, where the other computed characteristics test the subclass.
        if (category != U(u"矩形风管") || !value(u"风管宽度", a) || !value(u"风管高度", b))
            return false;
        // For a 500 by 300 duct the perimeter is 1600 and the long side 500.
        return StringValueCompare(FCharactType == U(u"周长") ? (a + b) * 2 : std::max(a, b));
    }
    if (FCharactType == U(u"明暗配")) {
        // The four conduit subclasses qualify by name alone; the earthing device also needs the
        // laying environment parameter.
        const bool applies = Among(subClass, {u"配管", u"电气配管", u"钢管", u"硬质PVC管"}) ||
                             (subClass == U(u"接地装置") && AComp->HasParamCode(U(u"敷设环境")));
        if (!applies)
            return false;
        const bool exposed = AComp->GetIsOutLay();
        // A value other than "明配" asks for a component that is not exposed.
        return FEqualValue == U(u"明配") ? exposed : !exposed;
    }
    if (FCharactType == U(u"控制电缆芯数")) {
        if (subClass != U(u"电缆"))
            return false;
        const QString size = AComp->GetParamResultByCode(U(u"电缆规格"));
        // The core count is what stands before the first "*": "7*1.5" gives 7, and "4*25+1*16"
        // gives 4. A size without "*" fails.
        const qsizetype star = size.indexOf(QLatin1Char('*'));
        if (star < 0 || !NumberOf(size.left(star), a))
            return false;
        return StringValueCompare(a);
    }
    return false;
}

bool TCaQDDECondition::MatchCompCharact(const ICaQDDEMatchComp* AComp) const
{
    if (!AComp)
        return false;
    // False does not end the test. It also stands for a characteristic that is not a computed one,
    // so the search among the component's own parameters follows.
    if (SpecialCompCharact(AComp))
        return true;
    // Parameter names are compared without a bracketed suffix: "Width[mm]" looks for "Width".
    const qsizetype bracket = FCharactType.indexOf(QLatin1Char('['));
    const QString name = bracket < 0 ? FCharactType : FCharactType.left(bracket);
    const QStringList parts = FromDelimitedText(FEqualValue, QLatin1Char('*'));
    // Empty parts are left out because every text contains the empty string, so they would test
    // nothing.
    QStringList filled;
    for (const QString& p : parts)
        if (!p.isEmpty())
            filled.append(p);
    // Several parameters may bear the name; unless a branch returns, the next one is tried.
    for (int i = 0, n = AComp->ParamCount(); i < n; ++i) {
        if (AComp->ParamName(i) != name)
            continue;
        const QString value = AComp->ParamResult(i);
        double number = 0;
        // A numeric parameter is judged as a number only and never reaches the text tests. A text
        // parameter, in turn, can meet "=" or "≠" but no range.
        if (NumberOf(value, number)) {
            if (StringValueCompare(number))
                return true;
            continue;
        }
        // Parts are looked up as substrings, in any order: "BV*2.5" gives "BV" and "2.5", and both
        // occur in "BV-3*2.5".
        const auto occurs = [&value](const QString& p) { return value.contains(p); };
        if (FEqualOper == Equal) {
            if (parts.size() == 1) {
                if (value == FEqualValue)
                    return true;
            } else {
                // Every part must occur; one missing part fails the whole condition.
                return std::all_of(filled.begin(), filled.end(), occurs);
            }
        } else if (FEqualOper == NotEqual) {
            if (parts.size() == 1) {
                if (value != FEqualValue)
                    return true;
            } else if (parts.size() > 1 && !std::all_of(filled.begin(), filled.end(), occurs)) {
                // One missing part is enough to differ: "BV-3*2.5" meets "≠ BV*4" because "4" does
                // not occur in it.
                return true;
            }
        }
    }
    // Also reached when the component has no parameter of that name, so even "≠" fails then.
    return false;
}

void TCaQDDECondition::ClearPropertyValue()
{
    // With the three operators empty, StringValueCompare rejects every number and GetConditionStr
    // returns an empty text until new ones are set.
    FEqualOper.clear();
    FRangeOperDown.clear();
    FRangeOperUp.clear();
    FEqualValue.clear();
    FRangeDown.clear();
    FRangeUp.clear();
}

QString TCaQDDECondition::GetConditionStr() const
{
    const QChar blank = QLatin1Char(' ');
    // The cases come in the same order as in StringValueCompare, so the text shows the part of the
    // condition that the number test uses.
    if (!FEqualOper.isEmpty())
        return FCharactType + blank + FEqualOper + blank + FEqualValue;
    const bool hasDown = !FRangeOperDown.isEmpty();
    const bool hasUp = !FRangeOperUp.isEmpty();
    if (hasDown && hasUp) {
        // The lower bound is written to the left of the characteristic, so its operator is turned
        // round: "> 100" with "≤ 200" reads "100 < X ≤ 200".
        const QString mirrored = FRangeOperDown == Greater ? Less : LessEqual;
        return FRangeDown + blank + mirrored + blank + FCharactType + blank + FRangeOperUp + blank + FRangeUp;
    }
    if (hasDown)
        return FCharactType + blank + FRangeOperDown + blank + FRangeDown;
    if (hasUp)
        return FCharactType + blank + FRangeOperUp + blank + FRangeUp;
    return QString();
}

void TCaQDDECondition::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    if (auto* s = dynamic_cast<const TCaQDDECondition*>(Src)) {
        FCharactType = s->FCharactType;
        FEqualOper = s->FEqualOper;
        FRangeOperDown = s->FRangeOperDown;
        FRangeOperUp = s->FRangeOperUp;
        FEqualValue = s->FEqualValue;
        FRangeDown = s->FRangeDown;
        FRangeUp = s->FRangeUp;
    }
}

int TCaQDDECondition::ReadFromXMLNode(const QDomElement& ANode)
{
    Clear();
    // Absent attributes keep the field's former value. ReadChildren reads into a new condition,
    // where that value is empty and so counts as not set.
    ReadAttr(ANode, QStringLiteral("CharactType"), FCharactType);
    ReadAttr(ANode, QStringLiteral("EqualOper"), FEqualOper);
    ReadAttr(ANode, QStringLiteral("RangeOperDown"), FRangeOperDown);
    ReadAttr(ANode, QStringLiteral("RangeOperUp"), FRangeOperUp);
    ReadAttr(ANode, QStringLiteral("EqualValue"), FEqualValue);
    ReadAttr(ANode, QStringLiteral("RangeDown"), FRangeDown);
    ReadAttr(ANode, QStringLiteral("RangeUp"), FRangeUp);
    return 0;
}

int TCaQDDECondition::SaveToXMLNode(QDomElement ANode)
{
    // All seven fields are written, used or not. An empty operator comes back empty, which the
    // tests take as not set.
    ANode.setAttribute(QStringLiteral("CharactType"), FCharactType);
    ANode.setAttribute(QStringLiteral("EqualOper"), FEqualOper);
    ANode.setAttribute(QStringLiteral("RangeOperDown"), FRangeOperDown);
    ANode.setAttribute(QStringLiteral("RangeOperUp"), FRangeOperUp);
    ANode.setAttribute(QStringLiteral("EqualValue"), FEqualValue);
    ANode.setAttribute(QStringLiteral("RangeDown"), FRangeDown);
    ANode.setAttribute(QStringLiteral("RangeUp"), FRangeUp);
    return 0;
}

// --- condition list ------------------------------------------------------------------------

bool TCaQDDEConditionList::MatchCompCharact(const ICaQDDEMatchComp* AComp) const
{
    // A null component passes only an empty list, since each condition rejects null.
    return std::all_of(Items().begin(), Items().end(), [AComp](const auto& c) { return c->MatchCompCharact(AComp); });
}

TCaQDDECondition* TCaQDDEConditionList::GetConditionByCharactType(const QString& ACharactType) const
{
    // With two conditions on the same characteristic, the first is returned. The list keeps
    // ownership, so the pointer must not outlive the condition.
    for (const auto& c : Items())
        if (c->GetCharactType() == ACharactType)
            return c.get();
    return nullptr;
}

QString TCaQDDEConditionList::GetConditionStr() const
{
    QStringList texts;
    // A condition without an operator adds an empty text, which shows up as two adjoining
    // semicolons when it stands between others.
    for (const auto& c : Items())
        texts.append(c->GetConditionStr());
    return texts.join(QLatin1Char(';'));
}

void TCaQDDEConditionList::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    if (auto* s = dynamic_cast<const TCaQDDEConditionList*>(Src))
        AppendCopiesOf(*s);
}

int TCaQDDEConditionList::ReadFromXMLNode(const QDomElement& ANode)
{
    Clear();
    ReadChildren<TCaQDDECondition>(ANode, [this](std::unique_ptr<TCaQDDECondition> c) { Append(std::move(c)); });
    return 0;
}

int TCaQDDEConditionList::SaveToXMLNode(QDomElement ANode)
{
    // The tag "Condition" is for the reader of the file; ReadFromXMLNode accepts any tag.
    for (const auto& c : Items())
        (void)c->SaveToXMLNode(AppendChildElement(ANode, QStringLiteral("Condition")));
    return 0;
}

// --- configuration -------------------------------------------------------------------------

TCaQDDEConfigItem::TCaQDDEConfigItem() : FConditionList(std::make_unique<TCaQDDEConditionList>()) { }

TCaQDDEConfigItem::~TCaQDDEConfigItem() = default;

bool TCaQDDEConfigItem::HasExistListing(const QString& ACode) const
{
    // Compares the numbers of the bill item entries only, not those of the quota entries below
    // them.
    return std::any_of(Items().begin(), Items().end(), [&](const auto& l) { return l->GetDispCode() == ACode; });
}

QString TCaQDDEConfigItem::GetConditionStr()
{
    FConditionStr = FConditionList->GetConditionStr();
    return FConditionStr;
}

void TCaQDDEConfigItem::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* s = dynamic_cast<const TCaQDDEConfigItem*>(Src);
    if (!s)
        return;
    // The condition list object stays the same and takes copies, so pointers from GetConditionList
    // remain valid. Both this call and the next one add to what is there.
    FConditionList->Assign(s->FConditionList.get());
    AppendCopiesOf(*s);
}

int TCaQDDEConfigItem::ReadFromXMLNode(const QDomElement& ANode)
{
    // Empties the bill item entries; the condition list empties itself when its own element is
    // read.
    Clear();
    for (QDomElement e = ANode.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // The two kinds of children are told apart by tag, so their order does not matter, and
        // elements with other tags are skipped.
        if (e.tagName() == QLatin1String("ConditionList")) {
            (void)FConditionList->ReadFromXMLNode(e);
        } else if (e.tagName() == QLatin1String("QD")) {
            auto listing = std::make_unique<TCaQDDEListing>();
            (void)listing->ReadFromXMLNode(e);
            Append(std::move(listing))->SetOwner(this);
        }
    }
    return 0;
}

int TCaQDDEConfigItem::SaveToXMLNode(QDomElement ANode)
{
    (void)FConditionList->SaveToXMLNode(AppendChildElement(ANode, QStringLiteral("ConditionList")));
    // Entries follow the condition list, which gets its element even when it is empty.
    for (const auto& l : Items())
        (void)l->SaveToXMLNode(AppendChildElement(ANode, QStringLiteral("QD")));
    return 0;
}

// --- configuration list --------------------------------------------------------------------

TCaQDDEConfigItem* TCaQDDEConfigList::MatchCompCharact(const ICaQDDEMatchComp* AComp) const
{
    // Order matters: a configuration without conditions fits every component, so those placed
    // after it are never reached. The result still belongs to the list.
    for (const auto& c : Items())
        if (c->MatchCompCharact(AComp))
            return c.get();
    return nullptr;
}

void TCaQDDEConfigList::AssignConfigItem(const TCaQDDEConfigList* ASource)
{
    if (!ASource)
        return;
    // Clearing first makes this a replacement, whereas the Assign methods of the items add to what
    // they hold.
    Clear();
    AppendCopiesOf(*ASource);
}

int TCaQDDEConfigList::ReadFromXMLNode(const QDomElement& ANode)
{
    Clear();
    // Document order becomes list order, and with it the priority used by MatchCompCharact.
    ReadChildren<TCaQDDEConfigItem>(ANode, [this](std::unique_ptr<TCaQDDEConfigItem> c) { Append(std::move(c)); });
    return 0;
}

int TCaQDDEConfigList::SaveToXMLNode(QDomElement ANode)
{
    for (const auto& c : Items())
        (void)c->SaveToXMLNode(AppendChildElement(ANode, QStringLiteral("Config")));
    return 0;
}
