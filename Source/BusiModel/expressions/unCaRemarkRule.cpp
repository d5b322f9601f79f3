/*
 * Keeps the label rules and answers label builders' lookups through two caches.
 * GetRemarkRuleHashTable first searches a small per-thread memory without a lock, then the list's
 * shared table under its mutex. RulesChanged empties the shared table and gives the list a new
 * generation number, which makes the threads' remembered answers stop matching. The branch class
 * adds the shown text DISP to reading, saving and copying, and the CreateRule and CreateRuleBranch
 * overrides make the nodes remark types.
 */
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <array>

std::unique_ptr<TCaRemarkRuleList> RemarkRuleList;

namespace {

const QLatin1String sRootElement("CustomizeMarkList");

// A number for each state of each list's lookup cache, never given twice, so that what a thread
// remembers of a list is never taken for what another list (at the same address) answers.
std::atomic<quint64> LookupGenerations { 0 };

// What this thread looked up lately: the labels of the lines ask the same few rules for every
// line, from several threads at once, and they waited for each other at the cache's lock.
struct TRecentLookup {
    // List, Generation, Obj and the three texts form the key, Found the answer. A fresh entry has
    // Generation 0, which matches no list because the numbers handed out start at 1.
    const TCaRemarkRuleList* List = nullptr;
    quint64 Generation = 0;
    TObject* Obj = nullptr;
    QString First, Middle, Last;
    TObject* Found = nullptr;
};
constexpr size_t kRecentLookups = 8;

} // namespace

// --- TCaRemarkRuleBranch -----------------------------------------------------------

std::unique_ptr<TRuleBranch> TCaRemarkRuleBranch::CreateRuleBranch(const QString& name, const QString& value)
{
    // Children made through this override are remark branches too; a plain rule branch would have
    // no place for DISP.
    return std::make_unique<TCaRemarkRuleBranch>(name, value);
}

bool TCaRemarkRuleBranch::GetBranchRuleByCode(const QString& Code, TCaRuleBranch*& Branch) const
{
    return FindBranchByCode(*this, Code, Branch);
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
    // The marker stands for the branch's own CONDVAL. Both attributes are read before either is
    // set, so a read that raises changes nothing.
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
    // The base copy knows nothing of the shown text, so it is added here when the source is a
    // remark branch.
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
    return FindBranchByCode(*this, Code, Branch);
}

// --- TCaRemarkRuleList -------------------------------------------------------------

TCaRemarkRuleList::TCaRemarkRuleList()
    : TCaRuleFileList(sRootElement), FLookupGeneration(LookupGenerations.fetch_add(1) + 1)
{
}

std::unique_ptr<TRule> TCaRemarkRuleList::CreateRule(const QString& code, const QString& name)
{
    return std::make_unique<TCaRemarkRule>(code, name);
}

void TCaRemarkRuleList::RulesChanged()
{
    // Emptied before the base call, so whatever that call sets off can no longer get an old rule
    // or branch from the cache.
    ClearRemarkRuleHashTable();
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
    // One memory per thread, shared by all remark rule lists that thread asks, which is why each
    // entry names its list.
    thread_local std::array<TRecentLookup, kRecentLookups> recent;
    thread_local size_t next = 0;
    // Read before the lookup on purpose: if the cache is emptied in between, the answer is stored
    // under the old number and does not match later. Reading it afterwards could label an old
    // pointer as current.
    const quint64 generation = FLookupGeneration.load(std::memory_order_acquire);
    for (const TRecentLookup& r : recent)
        if (r.List == this && r.Generation == generation && r.Obj == Obj && r.First == First && r.Middle == Middle
            && r.Last == Last)
            return r.Found;
    TObject* found = nullptr;
    {
        const QMutexLocker lock(&FRemarkRuleHashTableLock);
        found = CachedRuleLookup<TCaRemarkRule, TCaRemarkRuleBranch>(
            FRemarkRuleHashTableList, Obj, First, Middle, Last);
    }
    // A miss is not remembered, as the shared cache does not keep it either.
    if (found) {
        recent[next] = TRecentLookup { this, generation, Obj, First, Middle, Last, found };
        // The entries form a ring: after slot 7 comes slot 0, so the ninth remembered answer
        // replaces the first.
        next = (next + 1) % kRecentLookups;
    }
    return found;
}

void TCaRemarkRuleList::ClearRemarkRuleHashTable()
{
    const QMutexLocker lock(&FRemarkRuleHashTableLock);
    FRemarkRuleHashTableList.Clear();
    // Takes a new number from the shared counter instead of adding one to its own. With a first
    // list at 1 and a second at 2, clearing the first gives it 3, so no two cache states share a
    // number.
    FLookupGeneration.store(LookupGenerations.fetch_add(1) + 1, std::memory_order_release);
}

void TCaRemarkRuleList::CheckDefaultFile()
{
    CheckProjectRuleFile(GetDefaultSysFile(), GetDefaultFile());
}

void TCaRemarkRuleList::Assign(const TObject* Source)
{
    if (const auto* src = dynamic_cast<const TCaRemarkRuleList*>(Source))
        AssignRules(*src);
}
