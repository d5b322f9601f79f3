#include "BusiModel/expressions/unRule.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <new>

namespace {

TRuleBranch* BranchAt(const TRuleBranches& branches, int index)
{
    if (index < 0 || index >= int(branches.size()))
        return nullptr;
    return branches[size_t(index)].get();
}

int IndexOfIn(const TRuleBranches& branches, const QString& name, const QString& value)
{
    for (size_t i = 0; i < branches.size(); ++i)
        if (SameText(branches[i]->BranchName(), name) && SameText(branches[i]->BranchValue(), value))
            return int(i);
    return -1;
}

QString BranchTextAt(const TRuleBranches& branches, int index)
{
    const TRuleBranch* b = BranchAt(branches, index);
    return b ? b->BranchName() + QLatin1Char('=') + b->BranchValue() : QString();
}

} // namespace

// --- TRuleBranch -------------------------------------------------------------------

TRuleBranch::TRuleBranch(const QString& name, const QString& value) : FBranchName(name), FBranchValue(value) { }

TRuleBranch::~TRuleBranch() { ReleaseRuleBranches(FBranches); }

void ReleaseRuleBranches(TRuleBranches& Branches)
{
    TRuleBranches pending = std::move(Branches);
    Branches.clear();
    while (!pending.empty()) {
        std::unique_ptr<TRuleBranch> b = std::move(pending.back());
        pending.pop_back();
        for (auto& child : b->FBranches)
            pending.push_back(std::move(child));
        b->FBranches.clear();
        // b goes here, without children.
    }
}

std::unique_ptr<TRuleBranch> TRuleBranch::CreateRuleBranch(const QString& name, const QString& value)
{
    return std::make_unique<TRuleBranch>(name, value);
}

void TRuleBranch::NotifyChanged()
{
    // Every branch knows its rule: one step, whatever the depth.
    if (FOwnerRule)
        FOwnerRule->NotifyChanged();
}

void TRuleBranch::SetValue(const QString& Value)
{
    ReleaseRuleBranches(FBranches);
    FValue = Value;
    NotifyChanged();
}

QString TRuleBranch::GetValue() const { return FBranches.empty() ? FValue : QString(); }

void TRuleBranch::SetDefValue(const QString& Value)
{
    ReleaseRuleBranches(FBranches);
    FDefValue = Value;
    NotifyChanged();
}

QString TRuleBranch::GetDefValue() const { return FBranches.empty() ? FDefValue : QString(); }

void TRuleBranch::SetBranchValue(const QString& Value)
{
    FBranchValue = Value;
    NotifyChanged();
}

QString TRuleBranch::GetBranchText(int index) const { return BranchTextAt(FBranches, index); }

TRuleBranch* TRuleBranch::AddBranch(const QString& name, const QString& value)
{
    if (!FBranches.empty() && SameText(FBranches.front()->FBranchName, name))
        if (TRuleBranch* existing = BranchAt(FBranches, IndexOfIn(FBranches, name, value)))
            return existing;
    return AppendBranch(name, value);
}

TRuleBranch* TRuleBranch::AppendBranch(const QString& name, const QString& value)
{
    if (FBranches.empty()) {
        FValue.clear();
        FDefValue.clear();
    } else if (!SameText(FBranches.front()->FBranchName, name)) {
        throw EAssertionFailed(QStringLiteral("分支必须遵循\"branchName相同，branchValue各异\"的规则,本层BranchName: ")
                               + FBranchName);
    }
    if (FDepth >= MaxRuleDepth)
        throw ERuleTooDeep(QStringLiteral("规则的分支超过%1层，无法再添加下一层分支").arg(MaxRuleDepth));
    std::unique_ptr<TRuleBranch> child = CreateRuleBranch(name, value);
    child->FParentBranch = this;
    child->FOwnerRule = FOwnerRule;
    child->FDepth = FDepth + 1;
    FBranches.push_back(std::move(child));
    NotifyChanged();
    return FBranches.back().get();
}

void TRuleBranch::DelBranch(int index)
{
    if (index < 0 || index >= int(FBranches.size()))
        return;
    TRuleBranches gone;
    gone.push_back(std::move(FBranches[size_t(index)]));
    FBranches.erase(FBranches.begin() + index);
    ReleaseRuleBranches(gone);
    NotifyChanged();
}

IRuleBranch* TRuleBranch::GetBranch(int index) const { return BranchAt(FBranches, index); }

QString TRuleBranch::GetBranchName(int index) const
{
    const TRuleBranch* b = BranchAt(FBranches, index);
    return b ? b->FBranchName : QString();
}

QString TRuleBranch::GetBranchValue(int index) const
{
    const TRuleBranch* b = BranchAt(FBranches, index);
    return b ? b->FBranchValue : QString();
}

int TRuleBranch::IndexOfBranch(const QString& name, const QString& value) const
{
    return IndexOfIn(FBranches, name, value);
}

void TRuleBranch::ClearBranch()
{
    ReleaseRuleBranches(FBranches);
    NotifyChanged();
}

TRuleBranch* TRuleBranch::Branch(int index) const { return BranchAt(FBranches, index); }

// --- TRule -------------------------------------------------------------------------

TRule::TRule(const QString& code, const QString& name) : FCode(code), FName(name) { }

TRule::~TRule() { ReleaseRuleBranches(FBranches); }

void TRule::NotifyChanged()
{
    if (FRuleList)
        FRuleList->RulesChanged();
}

void TRule::SetCode(const QString& Value)
{
    FCode = Value;
    NotifyChanged();
}

void TRule::SetName(const QString& Value)
{
    FName = Value;
    NotifyChanged();
}

void TRule::SetValue(const QString& Value)
{
    FValue = Value;
    NotifyChanged();
}

void TRule::SetDefValue(const QString& Value)
{
    FDefValue = Value;
    NotifyChanged();
}

std::unique_ptr<TRuleBranch> TRule::CreateRuleBranch(const QString& name, const QString& value)
{
    return std::make_unique<TRuleBranch>(name, value);
}

QString TRule::GetBranchText(int index) const { return BranchTextAt(FBranches, index); }

TRuleBranch* TRule::AddBranch(const QString& name, const QString& value)
{
    if (TRuleBranch* existing = BranchAt(FBranches, IndexOfIn(FBranches, name, value)))
        return existing;
    return AppendBranch(name, value);
}

TRuleBranch* TRule::AppendBranch(const QString& name, const QString& value)
{
    if (!FBranches.empty() && !SameText(FBranches.front()->FBranchName, name))
        return nullptr;
    std::unique_ptr<TRuleBranch> branch = CreateRuleBranch(name, value);
    branch->FParentBranch = nullptr;
    branch->FOwnerRule = this;
    FBranches.push_back(std::move(branch));
    NotifyChanged();
    return FBranches.back().get();
}

void TRule::DelBranch(int index)
{
    if (index < 0 || index >= int(FBranches.size()))
        return;
    TRuleBranches gone;
    gone.push_back(std::move(FBranches[size_t(index)]));
    FBranches.erase(FBranches.begin() + index);
    ReleaseRuleBranches(gone);
    NotifyChanged();
}

IRuleBranch* TRule::GetBranch(int index) const { return BranchAt(FBranches, index); }

QString TRule::GetBranchName(int index) const
{
    const TRuleBranch* b = BranchAt(FBranches, index);
    return b ? b->BranchName() : QString();
}

QString TRule::GetBranchValue(int index) const
{
    const TRuleBranch* b = BranchAt(FBranches, index);
    return b ? b->BranchValue() : QString();
}

int TRule::IndexOfBranch(const QString& name, const QString& value) const { return IndexOfIn(FBranches, name, value); }

void TRule::ClearBranch()
{
    ReleaseRuleBranches(FBranches);
    NotifyChanged();
}

TRuleBranch* TRule::Branch(int index) const { return BranchAt(FBranches, index); }

bool TRule::ElseBranchApplies(const QString&, const QString&, const TCondSet*) const { return true; }

bool TRule::CondSetHolds(const TCondSet* condSet, const QString& name, const QString& value)
{
    // Name and value are compared apart rather than as one joined "name=value" text, so a
    // "=" inside a name cannot make two different pairs look alike.
    const int n = condSet->Count();
    for (int k = 0; k < n; ++k)
        if (SameText(condSet->GetCondNameByIndex(k), name) && SameText(condSet->GetCondValByIndex(k), value))
            return true;
    return false;
}

bool TRule::GetConclusion(const TCondSet* condSet, QString& conclusion) const
{
    conclusion.clear();
    try {
        if (FBranches.empty()) {
            conclusion = GetValue();
            return true;
        }
        if (!condSet)
            return false;
        // The node whose level is being tried: none stands for the rule itself.
        const TRuleBranch* node = nullptr;
        const TRuleBranches* level = &FBranches;
        const TRuleBranch* fallback = nullptr;
        int i = 0;
        while (!level->empty() && i < int(level->size())) {
            const TRuleBranch* b = (*level)[size_t(i)].get();
            if (b->BranchValue() == ElseCondVal) {
                if (ElseBranchApplies(b->BranchName(), b->BranchValue(), condSet))
                    fallback = b;
            } else if (CondSetHolds(condSet, b->BranchName(), b->BranchValue())) {
                node = b;
                level = &b->FBranches;
                fallback = nullptr;
                i = -1;
            }
            ++i;
            if (fallback && i == int(level->size())) {
                node = fallback;
                level = &fallback->FBranches;
                fallback = nullptr;
                i = 0;
            }
        }
        if (node && node->BranchCount() == 0) {
            QString value = node->GetValue();
            conclusion = std::move(value);
            return true;
        }
    } catch (const EAbort&) {
        // A stop the user asked for, and running out of memory, are not "no conclusion".
        conclusion.clear();
        throw;
    } catch (const std::bad_alloc&) {
        conclusion.clear();
        throw;
    } catch (...) {
        conclusion.clear();
    }
    return false;
}

// --- TRuleList ---------------------------------------------------------------------

TRuleList::TRuleList() = default;

TRuleList::~TRuleList() = default;

std::unique_ptr<TRule> TRuleList::CreateRule(const QString& code, const QString& name)
{
    return std::make_unique<TRule>(code, name);
}

TRule* TRuleList::AppendRule(std::unique_ptr<TRule> rule)
{
    rule->FRuleList = this;
    FItems.push_back(std::move(rule));
    RulesChanged();
    return FItems.back().get();
}

TRule* TRuleList::AddItem(const QString& code, const QString& name)
{
    if (TRule* existing = GetItem(IndexOf(code)))
        return existing;
    return AppendRule(CreateRule(code, name));
}

void TRuleList::DelItem(int index)
{
    if (index < 0 || index >= int(FItems.size()))
        return;
    FItems.erase(FItems.begin() + index);
    RulesChanged();
}

TRule* TRuleList::GetItem(int index) const
{
    if (index < 0 || index >= int(FItems.size()))
        return nullptr;
    return FItems[size_t(index)].get();
}

int TRuleList::IndexOf(const QString& code) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i]->GetCode(), code))
            return int(i);
    return -1;
}

void TRuleList::Clear()
{
    FItems.clear();
    RulesChanged();
}

int TRuleList::LoadFromFile(const QString&) { throw EAssertionFailed(QStringLiteral("Abstract Error")); }

int TRuleList::SaveToFile(const QString&) { throw EAssertionFailed(QStringLiteral("Abstract Error")); }

QString RuleLookupKey(quint8 kind, const QStringList& parts)
{
    // Each text is preceded by its length, so the joined key can be split back unambiguously.
    QString key = QString::number(kind) + QLatin1Char('#');
    for (const QString& p : parts)
        key += QString::number(p.size()) + QLatin1Char(':') + p;
    return key;
}
