#include "unCaRemarkRule.h"
#include "unAppPaths.h"
#include "unCaConsts.h"
#include "unCaDocumentIntf.h"
#include "unCaExceptions.h"
#include "unFileUtils.h"
#include "unSysUtils.h"
#include <QDir>
#include <QFileInfo>

std::unique_ptr<TCaRemarkRuleList> RemarkRuleList;

namespace {

const QLatin1String sRootElement("CustomizeMarkList");

template <class TOwner> bool FindChildByCode(const TOwner& owner, const QString& code, TCaRuleBranch*& branch)
{
    for (int i = 0; i < owner.BranchCount(); ++i) {
        TCaRuleBranch* b = owner.CaBranch(i);
        if (b && SameText(b->BranchValue(), code)) {
            branch = b;
            return true;
        }
    }
    branch = nullptr;
    return false;
}

// What a cached lookup was given: the kind of object decides which step it is.
enum TRemarkLookup : quint8 { rlRule, rlCategory, rlSubClass };

} // namespace

// --- TCaRemarkRuleBranch -----------------------------------------------------------

std::unique_ptr<TRuleBranch> TCaRemarkRuleBranch::CreateRuleBranch(const QString& name, const QString& value)
{
    return std::make_unique<TCaRemarkRuleBranch>(name, value);
}

bool TCaRemarkRuleBranch::GetBranchRuleByCode(const QString& Code, TCaRuleBranch*& Branch) const
{
    return FindChildByCode(*this, Code, Branch);
}

int TCaRemarkRuleBranch::WriteToStream(QIODevice*) { throw ENotImplemented(QStringLiteral("方法未实现！")); }

void TCaRemarkRuleBranch::SetDispName(const QString& Value)
{
    FDispName = Value;
    NotifyChanged();
}

int TCaRemarkRuleBranch::SaveToXMLSysNode(QDomElement Node)
{
    SetXMLAttrStr(Node, QStringLiteral("DISP"), FDispName);
    return TCaRuleBranch::SaveToXMLSysNode(Node);
}

void TCaRemarkRuleBranch::ReadCondValNode(const QDomElement& CondVal)
{
    QString disp;
    GetXMLAttrStr(CondVal, QStringLiteral("DISP"), disp);
    SetDispName(disp);
}

int TCaRemarkRuleBranch::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (Name == SelfAttrMarker) {
        const QString value = Attrs.GetValueFromName("VAL");
        const QString disp = Attrs.GetValueFromName("DISP");
        SetBranchValue(value);
        SetDispName(disp);
        return 0;
    }
    return TCaRuleBranch::StartElement(Name, Attrs, Child);
}

void TCaRemarkRuleBranch::Assign(const TObject* Source)
{
    TCaRuleBranch::Assign(Source);
    if (const auto* src = dynamic_cast<const TCaRemarkRuleBranch*>(Source); src && src != this)
        SetDispName(src->FDispName);
}

// --- TCaRemarkRule -----------------------------------------------------------------

std::unique_ptr<TRuleBranch> TCaRemarkRule::CreateRuleBranch(const QString& name, const QString& value)
{
    return std::make_unique<TCaRemarkRuleBranch>(name, value);
}

bool TCaRemarkRule::GetBranchRuleByCode(const QString& Code, TCaRuleBranch*& Branch) const
{
    return FindChildByCode(*this, Code, Branch);
}

// --- TCaRemarkRuleList -------------------------------------------------------------

TCaRemarkRuleList::TCaRemarkRuleList() : TCaRuleFileList(sRootElement) { }

std::unique_ptr<TRule> TCaRemarkRuleList::CreateRule(const QString& code, const QString& name)
{
    return std::make_unique<TCaRemarkRule>(code, name);
}

void TCaRemarkRuleList::RulesChanged()
{
    FRemarkRuleHashTableList.Clear();
    TRuleList::RulesChanged();
}

QString TCaRemarkRuleList::GetDefaultSysFile() const
{
    return SysDataPath() + CaConsts::StrShowRuleDir + CaConsts::RemarkRuleFile;
}

QString TCaRemarkRuleList::GetDefaultFile() const
{
    if (!DocumentOpen())
        return QString();
    return GetDocSavePath() + CaConsts::StrShowRuleDir + CaConsts::RemarkRuleFile;
}

TCaRemarkRule* TCaRemarkRuleList::GetRuleByCode(const QString& Code) const
{
    return dynamic_cast<TCaRemarkRule*>(FindRuleByCode(Code));
}

TObject* TCaRemarkRuleList::GetRemarkRuleHashTable(TObject* Obj, const QString& First, const QString& Middle,
                                                   const QString& Last)
{
    // The key holds the object asked and each key text apart, so lookups of different steps
    // or of texts that join alike never share an entry.
    TRemarkLookup kind = rlRule;
    QStringList parts{First};
    if (Obj) {
        kind = dynamic_cast<TCaRemarkRule*>(Obj) ? rlCategory : rlSubClass;
        parts = {QString::number(quintptr(Obj), 16), First, Middle, Last};
    }
    const QString key = RuleLookupKey(kind, parts);
    if (TObject* cached = FRemarkRuleHashTableList.Find(key))
        return cached;

    TCaRuleBranch* branch = nullptr;
    TObject* found = nullptr;
    if (!Obj)
        found = GetRuleByCode(First);
    else if (auto* rule = dynamic_cast<TCaRemarkRule*>(Obj))
        found = rule->GetBranchRuleByCode(Middle, branch) ? branch : nullptr;
    else if (auto* parent = dynamic_cast<TCaRemarkRuleBranch*>(Obj))
        found = parent->GetBranchRuleByCode(Last, branch) ? branch : nullptr;
    if (found)
        FRemarkRuleHashTableList.Add(key, found);
    return found;
}

void TCaRemarkRuleList::ClearRemarkRuleHashTable() { FRemarkRuleHashTableList.Clear(); }

void TCaRemarkRuleList::CheckDefaultFile()
{
    if (!DocumentOpen())
        return;
    const QString file = GetDefaultFile();
    if (QFileInfo::exists(file))
        return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    CopyFileReplacing(GetDefaultSysFile(), file);
}

void TCaRemarkRuleList::Assign(const TObject* Source)
{
    if (const auto* src = dynamic_cast<const TCaRemarkRuleList*>(Source))
        AssignRules(*src);
}
