/*
 * Mirrors a rule and its branches as a tree of editable rows and writes the edits back on request.
 * InitData of the root clears the tree and fills it depth first, while rows with sub-branches add
 * their condition names to the root's list. That list gives the numbered columns their meaning: a
 * row asked for "COL<n>" climbs to the root to translate it. The rule and branch pointers are
 * borrowed, so they must outlive the last ApplyData.
 */
#include "Shell/forms/UnCaDispRule.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {

const QString ColPrefix = QStringLiteral("COL");

// The index n of "COL<n>"; -1 for any other name.
int ColIndex(const QString& AName)
{
    if (AName.size() <= ColPrefix.size() || !AName.startsWith(ColPrefix))
        return -1;
    bool ok = false;
    const int n = AName.mid(ColPrefix.size()).toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

} // namespace

bool TCaRuleNode::Equals(const TObject*) const
{
    throw ECaException(QStringLiteral("TCaRuleNode.Equals方法未实现!"));
}

bool TCaRuleNode::HasProperty(const QString&) const { return false; }

const TCaRuleRoot* TCaRuleNode::RootNode() const
{
    // The climb follows the owners and ends with nullptr at one that is no TBaseItem; the name
    // functions then return their argument unchanged.
    const TObject* node = this;
    while (node) {
        if (auto* root = dynamic_cast<const TCaRuleRoot*>(node))
            return root;
        auto* item = dynamic_cast<const TBaseItem*>(node);
        node = item ? item->GetOwner() : nullptr;
    }
    return nullptr;
}

QString TCaRuleNode::Name2Col(const QString& AName) const
{
    const TCaRuleRoot* root = RootNode();
    return root ? root->Name2Col(AName) : AName;
}

QString TCaRuleNode::PropName2ColName(const QString& AName) const
{
    const TCaRuleRoot* root = RootNode();
    return root ? root->PropName2ColName(AName) : AName;
}

int TCaRuleNode::GetProp(const QString& PropName, QVariant& value) const
{
    if (PropName == ColPrefix) {
        value = FBranchValue;
        return 0;
    }
    // With the conditions A and B in the root's list, "COL1" becomes "B"; a row whose branch name
    // is B answers with its branch value, and other rows pass the name on to the base class.
    const QString name = Name2Col(PropName);
    if (!FBranchName.isEmpty() && name == FBranchName) {
        value = FBranchValue;
        return 0;
    }
    return TBaseItem::GetProp(name, value);
}

int TCaRuleNode::SetProp(const QString& PropName, const QVariant& value)
{
    if (Count() > 0)
        return -1;
    if (SameText(PropName, QStringLiteral("Value")))
        FValue = value.toString();
    else if (SameText(PropName, QStringLiteral("DefValue")))
        FDefValue = value.toString();
    else
        return -1;
    return 0;
}

TCaRuleNode* TCaRuleNode::AddRow()
{
    auto row = std::make_unique<TCaRuleNode>();
    TCaRuleNode* raw = row.get();
    // The owner must be set before the row is filled, since InitData finds the root through it.
    // The list owns the row; the returned pointer is valid as long as the row stays there.
    row->SetOwner(this);
    (void)IOwningList::Add(std::move(row));
    return raw;
}

void TCaRuleNode::InitData(TRuleBranch* ABranch)
{
    if (!ABranch)
        return;
    FRuleBranch = ABranch;
    FBranchName = ABranch->BranchName();
    FBranchValue = ABranch->BranchValue();
    if (ABranch->BranchCount() > 0) {
        // The name is added before the sub-rows are filled, so a parent's condition comes ahead of
        // those below it. RootNode is const, hence the cast.
        if (auto* root = const_cast<TCaRuleRoot*>(RootNode()))
            root->AddCondName(FBranchName);
        for (int i = 0; i < ABranch->BranchCount(); ++i) {
            TCaRuleNode* row = AddRow();
            row->InitData(ABranch->Branch(i));
            row->Expand(false);
        }
        return;
    }
    FValue = ABranch->GetValue();
    FDefValue = ABranch->GetDefValue();
}

void TCaRuleNode::ApplyData()
{
    // A row with sub-rows only passes the call down; its own Value and DefValue are not written.
    if (Count() > 0) {
        for (int i = 0; i < Count(); ++i)
            if (TCaRuleNode* row = Child(i))
                row->ApplyData();
        return;
    }
    if (!FRuleBranch)
        return;
    FRuleBranch->SetDefValue(FDefValue);
    FRuleBranch->SetValue(FValue);
}

bool TCaRuleRoot::Equals(const TObject*) const
{
    throw ECaException(QStringLiteral("TCaRuleRoot.Equals方法未实现!"));
}

QString TCaRuleRoot::Name2Col(const QString& AName) const
{
    const int n = ColIndex(AName);
    // An index past the list leaves the name as it is: with two conditions, "COL5" stays "COL5".
    return n >= 0 && n < FCondList.size() ? FCondList.at(n) : AName;
}

QString TCaRuleRoot::PropName2ColName(const QString& AName) const
{
    const int n = FCondList.indexOf(AName);
    return n >= 0 ? ColPrefix + QString::number(n) : AName;
}

int TCaRuleRoot::GetProp(const QString& PropName, QVariant& value) const
{
    if (PropName == ColPrefix) {
        const TCaRuleNode* first = Count() > 0 ? Child(0) : nullptr;
        value = first ? first->GetBranchName() : FName;
        return 0;
    }
    const QString name = Name2Col(PropName);
    // For a condition column the root answers with the condition's name, so the first row reads
    // like a heading over the values below.
    if (FCondList.contains(name)) {
        value = name;
        return 0;
    }
    return TBaseItem::GetProp(name, value);
}

void TCaRuleRoot::InitData(TCaRule* ARule)
{
    if (!ARule)
        return;
    Expand(false);
    Clear();
    FRule = ARule;
    FCode = ARule->GetCode();
    FName = ARule->GetName();
    // The old condition names must go before the rows are added, because the rows append theirs;
    // leftovers would shift the column numbers.
    FCondList.clear();
    SetValue(ARule->GetDefValue());
    SetDefValue(ARule->GetDefValue());
    for (int i = 0; i < ARule->BranchCount(); ++i) {
        TCaRuleNode* row = AddRow();
        row->InitData(ARule->Branch(i));
        row->Expand(false);
    }
}

void TCaRuleRoot::ApplyData()
{
    // A rule without branches is edited in the root row itself, so its values go straight to the
    // rule.
    if (Count() == 0) {
        if (FRule) {
            FRule->SetValue(GetValue());
            FRule->SetDefValue(GetDefValue());
        }
        return;
    }
    for (int i = 0; i < Count(); ++i)
        if (TCaRuleNode* row = Child(i))
            row->ApplyData();
}
