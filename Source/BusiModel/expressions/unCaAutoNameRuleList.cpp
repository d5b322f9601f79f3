#include "unCaAutoNameRuleList.h"
#include "unAppPaths.h"
#include "unCaConsts.h"
#include "unCaDocumentIntf.h"
#include "unCaExceptions.h"
#include "unSysUtils.h"

std::unique_ptr<TCaAutoNameRuleList> AutoNameRuleList;

namespace {

const QLatin1String sRootElement("AutoNameRuleList");
const QLatin1String sDecide("DECIDE");
const QLatin1String sCondVal("CONDVAL");

QString Attr(const char* Name, const QString& Value)
{
    return QLatin1Char(' ') + QLatin1String(Name) + QLatin1String("=\"") + XMLEncodeStr(Value) + QLatin1Char('"');
}

// What a cached lookup was given: the kind of object decides which step it is.
enum TAutoNameLookup : quint8 { alRule, alCategory, alSubClass };

} // namespace

// --- TCaAutoNameRuleBranch -------------------------------------------------------------

std::unique_ptr<TRuleBranch> TCaAutoNameRuleBranch::CreateRuleBranch(const QString& name, const QString& value)
{
    return std::make_unique<TCaAutoNameRuleBranch>(name, value);
}

void TCaAutoNameRuleBranch::SetConnectSign(const QString& Value)
{
    FConnectSign = Value;
    NotifyChanged();
}

int TCaAutoNameRuleBranch::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QLatin1String("<CONDVAL") + Attr("VAL", BranchValue()) + Attr("DISP", GetDispName()) +
                          QLatin1Char('>'));
    if (BranchCount() == 0) {
        WriteText(Stream, QLatin1String("<DECIDE CONDNAME=\"\"") + Attr("CONNECTSIGN", FConnectSign) + QLatin1Char('>') +
                              XMLEncodeStr(StoredValue()));
    } else {
        WriteText(Stream, QLatin1String("<DECIDE") + Attr("CONDNAME", GetBranchName(0)) + QLatin1Char('>'));
        for (int i = 0; i < BranchCount(); ++i)
            WriteChild(Stream, Branch(i), QString(sCondVal));
    }
    WriteText(Stream, u"</DECIDE></CONDVAL>");
    return 0;
}

int TCaAutoNameRuleBranch::ReadFromXMLSysNode(const QDomElement& Node)
{
    if (!Node.hasAttribute(QStringLiteral("CONNECTSIGN")))
        return TCaRemarkRuleBranch::ReadFromXMLSysNode(Node);
    SetConnectSign(Node.attribute(QStringLiteral("CONNECTSIGN")));
    SetValue(Node.text());
    return 0;
}

int TCaAutoNameRuleBranch::SaveToXMLSysNode(QDomElement Node)
{
    SetXMLAttrStr(Node, QStringLiteral("VAL"), BranchValue());
    SetXMLAttrStr(Node, QStringLiteral("DISP"), GetDispName());
    if (BranchCount() > 0) {
        std::vector<TCaRuleBranch*> children;
        for (int i = 0; i < BranchCount(); ++i)
            children.push_back(CaBranch(i));
        SaveLevelNode(children, Node);
        return 0;
    }
    QDomDocument doc = Node.ownerDocument();
    QDomElement decide = doc.createElement(QString(sDecide));
    SetXMLAttrStr(decide, QStringLiteral("CONDNAME"), QString());
    SetXMLAttrStr(decide, QStringLiteral("CONNECTSIGN"), FConnectSign);
    if (!StoredValue().isEmpty())
        decide.appendChild(doc.createTextNode(StoredValue()));
    Node.appendChild(decide);
    return 0;
}

int TCaAutoNameRuleBranch::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (IsRuleElement(Name, sDecide)) {
        const QString cond = Attrs.GetValueFromName("CONDNAME");
        CondNameStack.Push(cond);
        if (cond.isEmpty())
            SetConnectSign(Attrs.GetValueFromName("CONNECTSIGN"));
        return 0;
    }
    if (Name == SelfAttrMarker || IsRuleElement(Name, sCondVal))
        return TCaRemarkRuleBranch::StartElement(Name, Attrs, Child);
    return -1;
}

void TCaAutoNameRuleBranch::Assign(const TObject* Source)
{
    TCaRemarkRuleBranch::Assign(Source);
    if (const auto* src = dynamic_cast<const TCaAutoNameRuleBranch*>(Source); src && src != this)
        SetConnectSign(src->FConnectSign);
}

bool TCaAutoNameRuleBranch::Equals(const TObject* Obj) const
{
    const auto* other = dynamic_cast<const TCaAutoNameRuleBranch*>(Obj);
    return other && other->FConnectSign == FConnectSign && TCaRemarkRuleBranch::Equals(Obj);
}

// --- TCaAutoNameRule -------------------------------------------------------------------

std::unique_ptr<TRuleBranch> TCaAutoNameRule::CreateRuleBranch(const QString& name, const QString& value)
{
    return std::make_unique<TCaAutoNameRuleBranch>(name, value);
}

bool TCaAutoNameRule::GetBranchRuleByCode(const QString& Code, TCaRuleBranch*& Branch) const
{
    for (int i = 0; i < BranchCount(); ++i) {
        TCaRuleBranch* b = CaBranch(i);
        if (b && SameText(b->BranchValue(), Code)) {
            Branch = b;
            return true;
        }
    }
    Branch = nullptr;
    return false;
}

// --- TCaAutoNameRuleList ---------------------------------------------------------------

TCaAutoNameRuleList::TCaAutoNameRuleList() : TCaRuleFileList(sRootElement) { }

std::unique_ptr<TRule> TCaAutoNameRuleList::CreateRule(const QString& code, const QString& name)
{
    return std::make_unique<TCaAutoNameRule>(code, name);
}

void TCaAutoNameRuleList::RulesChanged()
{
    FAutoNameRuleHashTableList.Clear();
    TRuleList::RulesChanged();
}

QString TCaAutoNameRuleList::GetDefaultSysFile()
{
    return SysDataPath() + CaConsts::StrShowRuleDir + CaConsts::AutoNameRuleFile;
}

QString TCaAutoNameRuleList::GetDefaultFile()
{
    if (!DocumentOpen())
        return QString();
    return GetDocSavePath() + CaConsts::StrShowRuleDir + CaConsts::AutoNameRuleFile;
}

TCaAutoNameRule* TCaAutoNameRuleList::GetRuleByCode(const QString& ACode) const
{
    return dynamic_cast<TCaAutoNameRule*>(FindRuleByCode(ACode));
}

TObject* TCaAutoNameRuleList::GetAutoNameRuleHashTable(TObject* ARule, const QString& AKeyFirst,
                                                       const QString& AKeyMiddle, const QString& AKeyLast)
{
    auto* rule = dynamic_cast<TCaAutoNameRule*>(ARule);
    auto* entry = dynamic_cast<TCaAutoNameRuleBranch*>(ARule);
    if (ARule && !rule && !entry)
        return nullptr;
    // The key holds the object asked and each key text apart, so lookups of different levels
    // or of texts that join alike never share an entry.
    const TAutoNameLookup kind = !ARule ? alRule : rule ? alCategory : alSubClass;
    const QStringList parts = ARule ? QStringList{QString::number(quintptr(ARule), 16), AKeyFirst, AKeyMiddle, AKeyLast}
                                    : QStringList{AKeyFirst};
    const QString key = RuleLookupKey(kind, parts);
    if (TObject* cached = FAutoNameRuleHashTableList.Find(key))
        return cached;

    TCaRuleBranch* branch = nullptr;
    TObject* found = nullptr;
    if (!ARule)
        found = GetRuleByCode(AKeyFirst);
    else if (rule)
        found = rule->GetBranchRuleByCode(AKeyMiddle, branch) ? branch : nullptr;
    else
        found = entry->GetBranchRuleByCode(AKeyLast, branch) ? branch : nullptr;
    if (found)
        FAutoNameRuleHashTableList.Add(key, found);
    return found;
}

void TCaAutoNameRuleList::ClearAutoNameRuleHashTable() { FAutoNameRuleHashTableList.Clear(); }

void TCaAutoNameRuleList::Assign(const TObject* Source)
{
    if (const auto* src = dynamic_cast<const TCaAutoNameRuleList*>(Source))
        AssignRules(*src);
}
