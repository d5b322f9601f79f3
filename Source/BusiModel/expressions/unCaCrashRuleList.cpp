/*
 * Loads clash rules per discipline from an XML file and decides whether two rules both admit a
 * pair of sub-classes. Element events reach the top list first, which hands a known Spec element
 * to the matching discipline list; that list files a rule for each SubClass element. A lookup
 * takes the same path, first the discipline and then the code. CrashRulesAllow weighs two such
 * rules in both directions.
 */
#include "BusiModel/expressions/unCaCrashRuleList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QRegularExpression>
#include <QStringBuilder>

namespace {

// Being noreturn, it lets the int methods that call it go without a return value.
[[noreturn]] void RaiseNotImplemented() { throw ENotImplemented(QStringLiteral("方法未实现！")); }

} // namespace

// --- TCaCrashRuleItem ----------------------------------------------------------------

int TCaCrashRuleItem::WriteToStream(QIODevice* Stream)
{
    // The attribute names written here are the ones ReadAttributes looks up, so the two must
    // change together.
    const QString node = ElementNameOr(QStringLiteral("CrashRule"));
    WriteText(Stream, QString(QLatin1Char('<') % node % XMLAttrText("Code", FCode) % XMLAttrText("CrashWithOther", BoolToXMLStr(FCrashWithOther)) %
                          XMLAttrText("Self-Crash", BoolToXMLStr(FSelfCrash)) % XMLAttrText("Especial", FEspecial) %
                          QLatin1String("></") % node % QLatin1Char('>')));
    return 0;
}

void TCaCrashRuleItem::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // These three values are fetched and converted into locals before a field changes, so an
    // exception on the way leaves the rule as it was. Especial may be absent and then becomes
    // empty.
    QString code = Attrs.GetValueFromName("Code");
    const bool withOther = XMLStrToBool(Attrs.GetValueFromName("CrashWithOther"));
    const bool self = XMLStrToBool(Attrs.GetValueFromName("Self-Crash"));
    FCode = std::move(code);
    FCrashWithOther = withOther;
    FSelfCrash = self;
    FEspecial = Attrs.ValueFromNameDef("Especial", QString());
}

void TCaCrashRuleItem::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    // A source of another class leaves these fields alone. Assigning a new code does not refile a
    // rule that a list already holds, because the table key is set in AddRule.
    if (auto* s = Supports<const TCaCrashRuleItem>(Src)) {
        FCode = s->FCode;
        FCrashWithOther = s->FCrashWithOther;
        FSelfCrash = s->FSelfCrash;
        FEspecial = s->FEspecial;
    }
}

bool TCaCrashRuleItem::Equals(const TObject* Item) const
{
    auto* s = Supports<const TCaCrashRuleItem>(Item);
    // The class names must match too, so a derived rule differs from a plain one. Especial is
    // compared as raw text: "A,B" and "B,A" are unequal.
    return s && s->ClassName() == ClassName() && FCode == s->FCode && FCrashWithOther == s->FCrashWithOther &&
           FSelfCrash == s->FSelfCrash && FEspecial == s->FEspecial;
}

QStringList TCaCrashRuleItem::EspecialItems() const
{
    static const QRegularExpression separators(QStringLiteral("[,，;；、|]"));
    QStringList items;
    // For example, "风管, 水管；；桥架" splits into four parts; the empty one is dropped and the space
    // before 水管 trimmed, which leaves three items.
    for (const QString& part : FEspecial.split(separators)) {
        const QString item = Trim(part);
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

bool TCaCrashRuleItem::IsEspecial(const QString& ASubClass) const
{
    const QString subClass = Trim(ASubClass);
    // Whole items are compared, case included: 水管 does not match an item 给水管. A blank sub-class is
    // never special.
    return !subClass.isEmpty() && EspecialItems().contains(subClass);
}

// --- TCaSpecCrashRuleList ------------------------------------------------------------

TCaSpecCrashRuleList::TCaSpecCrashRuleList() = default;

// The table holds plain pointers to rules that FItems owns, so it is emptied before the members
// are destroyed.
TCaSpecCrashRuleList::~TCaSpecCrashRuleList() { FCrashRuleHashTable.Clear(); }

TCaCrashRuleItem* TCaSpecCrashRuleList::GetCrashRuleByCode(const QString& ACode) const
{
    // The cast relies on AddRule filing nothing but crash rules in the table.
    return static_cast<TCaCrashRuleItem*>(FCrashRuleHashTable.Find(ACode));
}

TCaCrashRuleItem* TCaSpecCrashRuleList::AddRule(std::unique_ptr<TCaCrashRuleItem> ARule)
{
    TCaCrashRuleItem* rule = ARule.get();
    FItems.push_back(std::move(ARule));
    // ARule must not be null. A rule without a code stays reachable by index but not by code.
    if (!rule->GetCode().isEmpty())
        FCrashRuleHashTable.Add(rule->GetCode(), rule);
    return rule;
}

TCaCrashRuleItem* TCaSpecCrashRuleList::GetItem(int Index) const
{
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr;
}

int TCaSpecCrashRuleList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // The parent list sends this marker with the attributes of the Spec element itself.
    if (Name == SelfAttrMarker) {
        FCode = Attrs.GetValueFromName("Code");
    } else if (SameText(Name, QStringLiteral("SubClass"))) {
        auto rule = std::make_unique<TCaCrashRuleItem>();
        TObject* none = nullptr;
        // Read before it is filed, so that the table gets its code; a rule whose attributes
        // fail is not kept.
        rule->StartElement(SelfAttrMarker, Attrs, none);
        // The list already owns the rule; Child merely points at it.
        Child = AddRule(std::move(rule));
    }
    return 0;
}

int TCaSpecCrashRuleList::EndElement(const QString& Name, int& PopAction)
{
    // Only the end of its own element makes this list ask to be left; the end of a SubClass does
    // not.
    if (SameText(Name, QStringLiteral("Spec")))
        PopAction = 1;
    return 0;
}

// --- TCaCrashRuleList ----------------------------------------------------------------

const QStringList& TCaCrashRuleList::SpecCodes()
{
    // The order is tied to the case numbers in GetSpecList, so a new or moved code needs the same
    // change there.
    static const QStringList codes{QStringLiteral("电气"), QStringLiteral("弱电"), QStringLiteral("消防"),
                                   QStringLiteral("给排水"), QStringLiteral("通风空调")};
    return codes;
}

TCaCrashRuleList::TCaCrashRuleList(const QString& AFileName)
    : FElectricCrashRuleList(std::make_unique<TCaSpecCrashRuleList>()),
      FWeakElectricCrashRuleList(std::make_unique<TCaSpecCrashRuleList>()),
      FFireControlCrashRuleList(std::make_unique<TCaSpecCrashRuleList>()),
      FWaterCrashRuleList(std::make_unique<TCaSpecCrashRuleList>()),
      FAirConditionCrashRuleList(std::make_unique<TCaSpecCrashRuleList>()),
      FStorageOper(std::make_unique<TCaStorageOper>())
{
    // The owner is set before loading because the element events have to arrive at this list.
    FStorageOper->SetOwenr(this);
    // Without the file the list stays empty; a damaged file has been reported.
    (void)LoadFromFile(AFileName);
}

TCaCrashRuleList::TCaCrashRuleList() : TCaCrashRuleList(GetDefaultSysFile()) { }

TCaCrashRuleList::~TCaCrashRuleList() = default;

QString TCaCrashRuleList::GetDefaultSysFile() { return SysDataPath() + CaConsts::CrashRuleListFile; }

int TCaCrashRuleList::LoadFromFile() { return LoadFromFile(GetDefaultSysFile()); }

int TCaCrashRuleList::LoadFromFile(const QString& AFileName)
{
    try {
        return FStorageOper->LoadFromFile(AFileName);
    } catch (const EAbort&) {
        // An abort ends quietly, while other program errors are shown first; both give -1. Nothing
        // here removes rules filed before the failure.
        return -1;
    } catch (const ECaException& e) {
        ShowMessageBox(QStringLiteral("读取碰撞规则文件出错：") + e.Message(), QString(), mbiError);
        return -1;
    }
}

TCaSpecCrashRuleList* TCaCrashRuleList::GetSpecList(const QString& ASpec) const
{
    // 消防 has index 2 and gives the fire control list; an unknown code has index -1 and gives null.
    switch (SpecCodes().indexOf(ASpec)) {
    case 0: return FElectricCrashRuleList.get();
    case 1: return FWeakElectricCrashRuleList.get();
    case 2: return FFireControlCrashRuleList.get();
    case 3: return FWaterCrashRuleList.get();
    case 4: return FAirConditionCrashRuleList.get();
    default: return nullptr;
    }
}

TCaCrashRuleItem* TCaCrashRuleList::GetItemByCode(const QString& ASpec, const QString& ACode) const
{
    TCaSpecCrashRuleList* spec = GetSpecList(ASpec);
    return spec ? spec->GetCrashRuleByCode(ACode) : nullptr;
}

int TCaCrashRuleList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, QStringLiteral("Spec"))) {
        // A Spec with an unknown code leaves Child unset, so no discipline list receives it.
        if (TCaSpecCrashRuleList* spec = GetSpecList(Attrs.GetValueFromName("Code"))) {
            TObject* none = nullptr;
            spec->StartElement(SelfAttrMarker, Attrs, none);
            Child = spec;
        }
    }
    return 0;
}

int TCaCrashRuleList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("CrashRule")))
        PopAction = 1;
    return 0;
}

int TCaCrashRuleList::ReadFromStream(QIODevice*) { RaiseNotImplemented(); }
int TCaCrashRuleList::ReadFromXMLNode(const QDomElement&) { RaiseNotImplemented(); }
int TCaCrashRuleList::SaveToXMLNode(QDomElement) { RaiseNotImplemented(); }
int TCaCrashRuleList::ReadFromXMLSysNode(const QDomElement&) { RaiseNotImplemented(); }
int TCaCrashRuleList::SaveToXMLSysNode(QDomElement) { RaiseNotImplemented(); }

bool CrashRulesAllow(const TCaCrashRuleItem* ARuleA, const QString& ASubClassA, const TCaCrashRuleItem* ARuleB,
                     const QString& ASubClassB)
{
    if (!ARuleA || !ARuleB)
        return false;
    // Identity counts here, not equal content: one shared rule is decided by its self-clash flag
    // alone, and its Especial text is not consulted.
    if (ARuleA == ARuleB)
        return ARuleA->GetSelfCrash();
    // Either side can veto. If rule A lists 桥架 as special and B's sub-class is 桥架, the answer is
    // false even when B has no exceptions.
    return ARuleA->GetCrashWithOther() && !ARuleA->IsEspecial(ASubClassB) && ARuleB->GetCrashWithOther() &&
           !ARuleB->IsEspecial(ASubClassA);
}
