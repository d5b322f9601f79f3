/*
 * Stores the reserved-length rules and answers lookups by three keys. The branch and rule classes
 * add their own attributes to what the base classes read, save and copy, both for parser events
 * (StartElement) and for DOM nodes. In the list, GetResvRuleOperValue is the widest query: it
 * finds an entry with GetResvRuleFromHashTable, checks the entry's flag, and takes the text from
 * GetResvlenRuleHashTableStr, which keeps found texts in a cache. RulesChanged empties that cache,
 * so a change to the rules has to reach it before the next lookup. GetInstance creates the shared
 * list and fills it from the system file.
 */
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unMatchStarPattern.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {

// SaveToFile in the base list writes this as the root element, and on reading, its end tag
// finishes the list.
const QLatin1String sListElement("ResvLenRuleList");

QString NotImplementedMessage() { return QStringLiteral("方法未实现！"); }

bool AttrBool(const TCaSAXAttributes& Attrs, const char* Name) { return XMLStrToBool(Attrs.ValueFromNameDef(Name, QString())); }

// A missing or unreadable attribute sets the flag to false, so a value the object held before the
// read does not survive it.
void ReadDomBool(const QDomElement& Node, const char* Name, bool& Value)
{
    bool b = false;
    Value = GetXMLAttrBool(Node, QString::fromLatin1(Name), b) == 0 ? b : false;
}

// Returns a reference to the pointer itself, so that GetInstance can fill it and
// FreeAndNilInstance can empty it. The static is built on the first call.
std::unique_ptr<TCaResvLenRuleList>& Instance()
{
    static std::unique_ptr<TCaResvLenRuleList> instance;
    return instance;
}

} // namespace

QString ResvLenRuleSysFile()
{
    return SysDataPath() + CaConsts::ResvLenRuleDir + CaConsts::DefaultResvLenRuleFile;
}

QString ResvLenRuleProjectFile()
{
    if (!DocumentOpen())
        return QString();
    return GetDocSavePath() + CaConsts::ResvLenRuleDir + CaConsts::PrjResvLenRuleFile;
}

QString ResvLenRuleBakFile()
{
    if (!DocumentOpen())
        return QString();
    return GetDocSavePath() + CaConsts::ResvLenRuleDir + CaConsts::PrjResvLenRuleBackupFile;
}

// --- TCaResvLenRuleBranch ----------------------------------------------------------

std::unique_ptr<TRuleBranch> TCaResvLenRuleBranch::CreateRuleBranch(const QString& name, const QString& value)
{
    // The value lookup casts children to this class and skips others, so new branches have to be
    // of this type to be found.
    return std::make_unique<TCaResvLenRuleBranch>(name, value);
}

int TCaResvLenRuleBranch::WriteToStream(QIODevice*) { throw ENotImplemented(NotImplementedMessage()); }

void TCaResvLenRuleBranch::SetDispName(const QString& Value)
{
    FDispName = Value;
    NotifyChanged();
}

void TCaResvLenRuleBranch::SetSubStract(qint32 Value)
{
    FSubStract = Value;
    NotifyChanged();
}

void TCaResvLenRuleBranch::SetMax(bool Value)
{
    FMax = Value;
    NotifyChanged();
}

void TCaResvLenRuleBranch::SetMin(bool Value)
{
    FMin = Value;
    NotifyChanged();
}

void TCaResvLenRuleBranch::SetSum(bool Value)
{
    FSum = Value;
    NotifyChanged();
}

// An entry with children is written without the flags and SUBSTRACT. Reading it back through
// ReadCondValNode therefore gives false for the three flags and -1 for SubStract, whatever the
// object held. The base call adds VAL and the nested DECIDE.
int TCaResvLenRuleBranch::SaveToXMLSysNode(QDomElement Node)
{
    SetXMLAttrStr(Node, QStringLiteral("DISP"), FDispName);
    if (BranchCount() == 0) {
        SetXMLAttrBool(Node, QStringLiteral("MAX"), FMax);
        SetXMLAttrBool(Node, QStringLiteral("MIN"), FMin);
        SetXMLAttrBool(Node, QStringLiteral("SUM"), FSum);
        SetXMLAttrInt(Node, QStringLiteral("SUBSTRACT"), FSubStract);
    }
    return TCaRuleBranch::SaveToXMLSysNode(Node);
}

// ReadLevelNode calls this once the branch is appended and before it reads the nested DECIDE. VAL
// is not read here because the branch was already created with it.
void TCaResvLenRuleBranch::ReadCondValNode(const QDomElement& CondVal)
{
    GetXMLAttrStr(CondVal, QStringLiteral("DISP"), FDispName);
    ReadDomBool(CondVal, "MAX", FMax);
    ReadDomBool(CondVal, "MIN", FMin);
    ReadDomBool(CondVal, "SUM", FSum);
    qint32 subStract = -1;
    // A number that cannot be read becomes -1, which keeps "not given" apart from a 0 written in
    // the file.
    FSubStract = GetXMLAttrInt(CondVal, QStringLiteral("SUBSTRACT"), subStract) == 0 ? subStract : -1;
    NotifyChanged();
}

int TCaResvLenRuleBranch::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // The parent sends the marker straight after appending this branch, together with the
    // attributes of its CONDVAL. Real element names, such as a nested DECIDE or CONDVAL, go to the
    // base.
    if (Name != SelfAttrMarker)
        return TCaRuleBranch::StartElement(Name, Attrs, Child);
    FValue.clear();
    const QString value = Attrs.GetValueFromName("VAL");
    FDispName = Attrs.GetValueFromName("DISP");
    FMax = AttrBool(Attrs, "MAX");
    FMin = AttrBool(Attrs, "MIN");
    FSum = AttrBool(Attrs, "SUM");
    qint32 subStract = -1;
    // Text that TryStrToInt rejects gives -1, the same result as in ReadCondValNode, so both ways
    // of reading agree.
    FSubStract = TryStrToInt(Attrs.ValueFromNameDef("SUBSTRACT", QString()), subStract) ? subStract : -1;
    SetBranchValue(value);
    return 0;
}

void TCaResvLenRuleBranch::Assign(const TObject* Source)
{
    // The base call replaces the children, and each copied child runs its own Assign, so their
    // flags come across as well. With a plain TCaRuleBranch as source, just the base part is
    // copied and the fields below keep their values.
    TCaRuleBranch::Assign(Source);
    const auto* src = dynamic_cast<const TCaResvLenRuleBranch*>(Source);
    if (!src || src == this)
        return;
    FDispName = src->FDispName;
    FSubStract = src->FSubStract;
    FMax = src->FMax;
    FMin = src->FMin;
    FSum = src->FSum;
    NotifyChanged();
}

// --- TCaResvLenRule ----------------------------------------------------------------

std::unique_ptr<TRuleBranch> TCaResvLenRule::CreateRuleBranch(const QString& name, const QString& value)
{
    return std::make_unique<TCaResvLenRuleBranch>(name, value);
}

int TCaResvLenRule::WriteToStream(QIODevice*) { throw ENotImplemented(NotImplementedMessage()); }

void TCaResvLenRule::SetMax(bool Value)
{
    FMax = Value;
    NotifyChanged();
}

void TCaResvLenRule::SetMin(bool Value)
{
    FMin = Value;
    NotifyChanged();
}

void TCaResvLenRule::SetSum(bool Value)
{
    FSum = Value;
    NotifyChanged();
}

void TCaResvLenRule::SetEspecial(const QString& Value)
{
    // The text is stored unchecked; GetResvRuleOperValue splits it at the first dash when a value
    // is looked up.
    FEspecial = Value;
    NotifyChanged();
}

int TCaResvLenRule::SaveToXMLSysNode(QDomElement Node)
{
    TCaRule::SaveToXMLSysNode(Node);
    SetXMLAttrBool(Node, QStringLiteral("MAX"), FMax);
    SetXMLAttrBool(Node, QStringLiteral("MIN"), FMin);
    SetXMLAttrBool(Node, QStringLiteral("SUM"), FSum);
    SetXMLAttrStr(Node, QStringLiteral("Especial"), FEspecial);
    return 0;
}

int TCaResvLenRule::ReadFromXMLSysNode(const QDomElement& Node)
{
    // The base reads code, name, LX and the branches. Its LX keeps the former value when the
    // attribute cannot be read, while the three flags below fall back to false.
    TCaRule::ReadFromXMLSysNode(Node);
    ReadDomBool(Node, "MAX", FMax);
    ReadDomBool(Node, "MIN", FMin);
    ReadDomBool(Node, "SUM", FSum);
    GetXMLAttrStr(Node, QStringLiteral("Especial"), FEspecial);
    NotifyChanged();
    return 0;
}

int TCaResvLenRule::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // The base handles DECIDE and CONDVAL alone, and its result is passed on unchanged. Just the
    // marker call, which carries the attributes of the RULE element, has something to add here.
    const int result = TCaRule::StartElement(Name, Attrs, Child);
    if (Name == SelfAttrMarker) {
        FMax = AttrBool(Attrs, "MAX");
        FMin = AttrBool(Attrs, "MIN");
        FSum = AttrBool(Attrs, "SUM");
        FEspecial = Attrs.ValueFromNameDef("Especial", QString());
        NotifyChanged();
    }
    return result;
}

void TCaResvLenRule::Assign(const TObject* Source)
{
    TCaRule::Assign(Source);
    const auto* src = dynamic_cast<const TCaResvLenRule*>(Source);
    if (!src || src == this)
        return;
    FMax = src->FMax;
    FMin = src->FMin;
    FSum = src->FSum;
    FEspecial = src->FEspecial;
    NotifyChanged();
}

// --- TCaResvLenRuleList ------------------------------------------------------------

TCaResvLenRuleList::TCaResvLenRuleList() : TCaRuleFileList(sListElement) { }

std::unique_ptr<TRule> TCaResvLenRuleList::CreateRule(const QString& code, const QString& name)
{
    // The lookups cast items to TCaResvLenRule and pass over other classes, so the rules the list
    // creates must be of this type.
    return std::make_unique<TCaResvLenRule>(code, name);
}

void TCaResvLenRuleList::RulesChanged()
{
    // The cache is emptied before the base call, so whatever that call sets off cannot be given a
    // text from the old rules.
    ClearResvlenRuleHashTableStr();
    TRuleList::RulesChanged();
}

TCaResvLenRule* TCaResvLenRuleList::GetRuleByCode(const QString& ACode) const
{
    return dynamic_cast<TCaResvLenRule*>(FindRuleByCode(ACode));
}

// Walks rules, entries and children until the first child that matches. Several rules may share a
// code: when one lacks the entry or the child, the search goes on with the next.
QString TCaResvLenRuleList::GetResvlenRuleHashTableStr(const QString& AKeyFirst, const QString& AKeyMiddle,
                                                       const QString& AKeyLast)
{
    const QString key = RuleLookupKey(0, {AKeyFirst, AKeyMiddle, AKeyLast});
    QString cached;
    // The return value of ValueOf decides whether there is a hit, not the text, since an empty
    // text is a valid result.
    if (FResvlenRuleHashTableStrList.ValueOf(key, cached))
        return cached;
    const bool valve = AKeyMiddle == DuctValveDeductKey;
    for (int r = 0; r < Count(); ++r) {
        const auto* rule = dynamic_cast<const TCaResvLenRule*>(GetItem(r));
        if (!rule || !SameText(rule->GetCode(), AKeyFirst))
            continue;
        for (int e = 0; e < rule->BranchCount(); ++e) {
            const TCaResvLenRuleBranch* entry = rule->Entry(e);
            if (!entry || entry->BranchCount() == 0 || !SameText(entry->BranchValue(), AKeyMiddle))
                continue;
            for (int c = 0; c < entry->BranchCount(); ++c) {
                const auto* child = dynamic_cast<const TCaResvLenRuleBranch*>(entry->Branch(c));
                if (!child)
                    continue;
                QString result;
                if (!valve) {
                    if (!SameText(child->BranchValue(), AKeyLast))
                        continue;
                    result = child->GetValue();
                } else {
                    if (!MatchStarPattern(child->BranchValue(), AKeyLast))
                        continue;
                    // The first matching pattern settles the answer, even with a SubStract other
                    // than 1. With "A*" (SubStract 0) placed before "AB*" (SubStract 1), the name
                    // "AB1" gives "", and the second pattern is not tried. The order of the
                    // children therefore matters.
                    result = child->GetSubStract() == 1 ? child->GetValue() : QString();
                }
                FResvlenRuleHashTableStrList.Add(key, result);
                // Must be set along with Add, because ClearResvlenRuleHashTableStr skips the
                // clearing while this flag is false. A search without a match is not stored and
                // runs again next time.
                FCacheFilled = true;
                return result;
            }
        }
    }
    return QString();
}

// The keys are compared as whole texts at each level, at the valve key too, so a child "A*" is
// found there just by the text "A*". The returned object remains part of the list.
TObject* TCaResvLenRuleList::GetResvRuleFromHashTable(const QString& AKeyFirst, const QString& AKeyMiddle,
                                                      const QString& AKeyLast) const
{
    for (int r = 0; r < Count(); ++r) {
        auto* rule = dynamic_cast<TCaResvLenRule*>(GetItem(r));
        if (!rule || !SameText(rule->GetCode(), AKeyFirst))
            continue;
        if (AKeyMiddle.isEmpty())
            return rule;
        for (int e = 0; e < rule->BranchCount(); ++e) {
            TCaResvLenRuleBranch* entry = rule->Entry(e);
            if (!entry || !SameText(entry->BranchValue(), AKeyMiddle))
                continue;
            if (AKeyLast.isEmpty())
                return entry;
            for (int c = 0; c < entry->BranchCount(); ++c)
                if (SameText(entry->Branch(c)->BranchValue(), AKeyLast))
                    return entry->Branch(c);
        }
    }
    return nullptr;
}

void TCaResvLenRuleList::GetResvlenRuleOper(const QString& ACode, QStringList& AOperList) const
{
    // An unknown code leaves the list empty, and GetResvRuleOperValue then does the plain lookup.
    // Flags of several rules with one code are strung together: MAX and SUM in the first and MAX
    // in the second give MAX, SUM, MAX.
    AOperList.clear();
    for (int r = 0; r < Count(); ++r) {
        const auto* rule = dynamic_cast<const TCaResvLenRule*>(GetItem(r));
        if (!rule || !SameText(rule->GetCode(), ACode))
            continue;
        if (rule->GetMax())
            AOperList << QStringLiteral("MAX");
        if (rule->GetMin())
            AOperList << QStringLiteral("MIN");
        if (rule->GetSum())
            AOperList << QStringLiteral("SUM");
    }
}

QString TCaResvLenRuleList::GetResvRuleOperValue(const QString& AKeyFirst, const QString& AKeyMiddle,
                                                 const QString& AKeyLast, const QStringList& AOperList)
{
    if (AOperList.isEmpty())
        return GetResvlenRuleHashTableStr(AKeyFirst, AKeyMiddle, AKeyLast);
    const QString op = AOperList.first();
    // Especial comes from the first rule with the code, while the terms below may be found in a
    // later rule of the same code.
    const TCaResvLenRule* rule = GetRuleByCode(AKeyFirst);
    if (!rule)
        return QString();
    // A term counts only when its entry (not the rule) carries the operator's flag.
    const auto term = [&](const QString& middle, const QString& last) {
        // With an empty middle key the lookup returns the rule itself; the cast to a branch then
        // gives null and the term is empty.
        const auto* entry = dynamic_cast<const TCaResvLenRuleBranch*>(GetResvRuleFromHashTable(AKeyFirst, middle, last));
        const bool flagged = entry
                             && ((op == QLatin1String("MAX") && entry->GetMax()) || (op == QLatin1String("MIN") && entry->GetMin())
                                 || (op == QLatin1String("SUM") && entry->GetSum()));
        return flagged ? GetResvlenRuleHashTableStr(AKeyFirst, middle, last) : QString();
    };
    const QString s1 = term(AKeyMiddle, AKeyLast);
    QString s2;
    const QString especial = rule->GetEspecial();
    if (!especial.isEmpty()) {
        const qsizetype dash = especial.indexOf(QLatin1Char('-'));
        // Just the first dash splits: "A-B-C" gives the middle key "A" and the last key "B-C".
        // Without a dash the middle key is empty, so s2 stays empty.
        s2 = dash < 0 ? term(QString(), especial) : term(especial.left(dash), especial.mid(dash + 1));
    }
    // With "100" and "50", SUM gives "100+50" and MAX gives "_MAX(100,50)". The result is text and
    // nothing is calculated here.
    if (!s1.isEmpty() && !s2.isEmpty()) {
        if (op == QLatin1String("SUM"))
            return s1 + QLatin1Char('+') + s2;
        return QLatin1Char('_') + op + QLatin1Char('(') + s1 + QLatin1Char(',') + s2 + QLatin1Char(')');
    }
    // A single term is returned bare, without the operator; two empty terms give "".
    return s1.isEmpty() ? s2 : s1;
}

void TCaResvLenRuleList::ClearResvlenRuleHashTableStr()
{
    if (FCacheFilled)
        FResvlenRuleHashTableStrList.Clear();
    FCacheFilled = false;
}

QString TCaResvLenRuleList::GetDefaultSysFile() const { return ResvLenRuleSysFile(); }

QString TCaResvLenRuleList::GetDefaultFile() const { return ResvLenRuleProjectFile(); }

QString TCaResvLenRuleList::GetBakFile() const { return ResvLenRuleBakFile(); }

void TCaResvLenRuleList::CheckDefaultFile()
{
    CheckProjectRuleFile(GetDefaultSysFile(), GetDefaultFile(), GetBakFile());
}

void TCaResvLenRuleList::Assign(const TObject* Src)
{
    // A null source or one of another class leaves this list unchanged.
    if (const auto* src = dynamic_cast<const TCaResvLenRuleList*>(Src))
        AssignRules(*src);
}

TCaResvLenRuleList* TCaResvLenRuleList::GetInstance()
{
    std::unique_ptr<TCaResvLenRuleList>& instance = Instance();
    if (!instance) {
        // The pointer is set before loading, so a load that throws still leaves a list in place,
        // and later calls return it without trying the file again.
        instance = std::make_unique<TCaResvLenRuleList>();
        // The system file holds the lists of all specialities; this list takes what it can
        // read of it, and a damaged file leaves it with what came before the fault.
        try {
            instance->LoadFromFile(instance->GetDefaultSysFile());
        } catch (const ECaException&) {
        }
    }
    return instance.get();
}

// Pointers obtained from GetInstance are invalid after this. The next GetInstance call builds a
// new list and reads the system file again.
void TCaResvLenRuleList::FreeAndNilInstance() { Instance().reset(); }
