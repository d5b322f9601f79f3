/*
 * Keeps naming rules as trees of branches, where a branch without children is a conclusion holding
 * a value and a connector sign. Rules come in through StartElement or, from a DOM node, through
 * ReadFromXMLSysNode, and go out through WriteToStream or SaveToXMLSysNode, so a change of format
 * touches all four. The list finds rules by code and caches look-ups by three keys until the rules
 * change.
 */
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"

// Starts out null; nothing here creates the list.
std::unique_ptr<TCaAutoNameRuleList> AutoNameRuleList;

namespace {

const QLatin1String sRootElement("AutoNameRuleList");
const QLatin1String sDecide("DECIDE");
const QLatin1String sCondVal("CONDVAL");

} // namespace

// --- TCaAutoNameRuleBranch -------------------------------------------------------------

std::unique_ptr<TRuleBranch> TCaAutoNameRuleBranch::CreateRuleBranch(const QString& name, const QString& value)
{
    // Children get this same class, so the connector sign is available at every depth of the tree.
    return std::make_unique<TCaAutoNameRuleBranch>(name, value);
}

void TCaAutoNameRuleBranch::SetConnectSign(const QString& Value)
{
    FConnectSign = Value;
    // Sent on every call, even when the sign stays the same, and after the assignment, so
    // listeners see the new sign.
    NotifyChanged();
}

int TCaAutoNameRuleBranch::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QLatin1String("<CONDVAL") + XMLAttrText("VAL", BranchValue()) + XMLAttrText("DISP", GetDispName()) +
                          QLatin1Char('>'));
    // A childless branch becomes a DECIDE with an empty CONDNAME: value "X" with sign "-" gives
    // CONNECTSIGN "-" and the text X.
    if (BranchCount() == 0) {
        WriteText(Stream, QLatin1String("<DECIDE CONDNAME=\"\"") + XMLAttrText("CONNECTSIGN", FConnectSign) + QLatin1Char('>') +
                              XMLEncodeStr(StoredValue()));
    } else {
        // The children share one DECIDE that carries only the first child's condition name, so
        // siblings must agree on it.
        WriteText(Stream, QLatin1String("<DECIDE") + XMLAttrText("CONDNAME", GetBranchName(0)) + QLatin1Char('>'));
        for (int i = 0; i < BranchCount(); ++i)
            WriteChild(Stream, Branch(i), QString(sCondVal));
    }
    WriteText(Stream, u"</DECIDE></CONDVAL>");
    return 0;
}

int TCaAutoNameRuleBranch::ReadFromXMLSysNode(const QDomElement& Node)
{
    // The presence of the attribute decides, not its content: an empty CONNECTSIGN still marks a
    // conclusion, while a node without it goes to the base reader.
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
    // An empty CONDNAME is read back as a conclusion, so saving such a level would lose its
    // children; the exception stops the save instead.
    if (BranchCount() > 0 && Branch(0)->BranchName().isEmpty())
        throw EWriteError(QStringLiteral("规则分支\"%1\"之下的条件名为空，规则文件无法保存").arg(BranchValue()));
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
    // Without a text node the element's text reads back as empty, so an empty value survives the
    // round trip.
    if (!StoredValue().isEmpty())
        decide.appendChild(doc.createTextNode(StoredValue()));
    Node.appendChild(decide);
    return 0;
}

int TCaAutoNameRuleBranch::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (IsRuleElement(Name, sDecide)) {
        const QString cond = Attrs.GetValueFromName("CONDNAME");
        // As the base: an empty CONDNAME makes a conclusion, which needs its connector.
        if (cond.isEmpty()) {
            // The sign arrives with the opening tag. Both cases push exactly one entry, keeping
            // the stack in step with the nesting of DECIDE elements.
            SetConnectSign(Attrs.GetValueFromName("CONNECTSIGN"));
            ReadState().CondNames.Push(ConclusionCondName());
        } else {
            ReadState().CondNames.Push(cond);
        }
        return 0;
    }
    if (Name == SelfAttrMarker || IsRuleElement(Name, sCondVal))
        return TCaRemarkRuleBranch::StartElement(Name, Attrs, Child);
    return -1;
}

void TCaAutoNameRuleBranch::Assign(const TObject* Source)
{
    // The base copies first; a source of another class then leaves the present sign untouched.
    TCaRemarkRuleBranch::Assign(Source);
    if (const auto* src = dynamic_cast<const TCaAutoNameRuleBranch*>(Source); src && src != this)
        SetConnectSign(src->FConnectSign);
}

bool TCaAutoNameRuleBranch::Equals(const TObject* Obj) const
{
    // The cast gives null for a null or foreign object, which makes the result false.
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
    return FindBranchByCode(*this, Code, Branch);
}

// --- TCaAutoNameRuleList ---------------------------------------------------------------

TCaAutoNameRuleList::TCaAutoNameRuleList() : TCaRuleFileList(sRootElement) { }

std::unique_ptr<TRule> TCaAutoNameRuleList::CreateRule(const QString& code, const QString& name)
{
    return std::make_unique<TCaAutoNameRule>(code, name);
}

void TCaAutoNameRuleList::RulesChanged()
{
    // Cached tables were built from the old rules, so they go before the base reacts to the
    // change.
    FAutoNameRuleHashTableList.Clear();
    TRuleList::RulesChanged();
}

QString TCaAutoNameRuleList::GetDefaultSysFile()
{
    return SysDataPath() + CaConsts::StrShowRuleDir + CaConsts::AutoNameRuleFile;
}

QString TCaAutoNameRuleList::GetDefaultFile()
{
    // Without an open document there is no save path to build on, so callers must expect an empty
    // name.
    if (!DocumentOpen())
        return QString();
    return GetDocSavePath() + CaConsts::StrShowRuleDir + CaConsts::AutoNameRuleFile;
}

TCaAutoNameRule* TCaAutoNameRuleList::GetRuleByCode(const QString& ACode) const
{
    // Null also when the rule found is of another class.
    return dynamic_cast<TCaAutoNameRule*>(FindRuleByCode(ACode));
}

TObject* TCaAutoNameRuleList::GetAutoNameRuleHashTable(TObject* ARule, const QString& AKeyFirst,
                                                       const QString& AKeyMiddle, const QString& AKeyLast)
{
    // A repeated look-up can be answered from the cache; code that alters rules without reaching
    // RulesChanged must call ClearAutoNameRuleHashTable.
    return CachedRuleLookup<TCaAutoNameRule, TCaAutoNameRuleBranch>(
        FAutoNameRuleHashTableList, ARule, AKeyFirst, AKeyMiddle, AKeyLast);
}

void TCaAutoNameRuleList::ClearAutoNameRuleHashTable() { FAutoNameRuleHashTableList.Clear(); }

void TCaAutoNameRuleList::Assign(const TObject* Source)
{
    // A source of any other class is ignored and the list keeps its rules.
    if (const auto* src = dynamic_cast<const TCaAutoNameRuleList*>(Source))
        AssignRules(*src);
}
