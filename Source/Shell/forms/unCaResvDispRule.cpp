/*
 * Mirrors reserved-length rules as a tree of editable rows and copies the edits back. The root's
 * InitData makes one row per rule, and the node's InitData then recurses through the branches,
 * each branch row keeping a plain pointer to its branch. ApplyData goes down the same tree, where
 * only rows without children write. The rules must therefore stay alive for as long as rows may
 * still be applied.
 */
#include "Shell/forms/unCaResvDispRule.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <functional>

bool TCaResvRuleNode::Equals(const TObject*) const
{
    throw ECaException(QStringLiteral("TCaResvRuleNode.Equals方法未实现!"));
}

int TCaResvRuleNode::GetProp(const QString& PropName, QVariant& value) const
{
    if (SameText(PropName, QStringLiteral("COL"))) {
        value = FDispName;
        return 0;
    }
    return TBaseItem::GetProp(PropName, value);
}

bool TCaResvRuleNode::IsRuleRow() const { return dynamic_cast<const TCaResvRuleRoot*>(GetOwner()) != nullptr; }

// Having no children is not enough to be a leaf here: a rule without branches gives a childless
// row too, so the owner is checked as well.
bool TCaResvRuleNode::IsSubtractLeaf() const
{
    return Count() == 0 && GetOwner() && !IsRuleRow() && !dynamic_cast<const TCaResvRuleRoot*>(this) && FHasSub;
}

TCaResvRuleNode* TCaResvRuleNode::AddRow()
{
    auto row = std::make_unique<TCaResvRuleNode>();
    TCaResvRuleNode* raw = row.get();
    row->SetOwner(this);
    (void)IOwningList::Add(std::move(row));
    return raw;
}

void TCaResvRuleNode::InitData(TCaResvLenRuleBranch* ABranch)
{
    if (!ABranch)
        return;
    FRuleBranch = ABranch;
    FBranchName = ABranch->BranchName();
    FBranchValue = ABranch->BranchValue();
    FDispName = ABranch->GetDispName();
    if (ABranch->BranchCount() > 0) {
        for (int i = 0; i < ABranch->BranchCount(); ++i) {
            TCaResvRuleNode* row = AddRow();
            // A branch of another type arrives as null and leaves an empty row; its missing branch
            // pointer makes the write-back skip it.
            row->InitData(dynamic_cast<TCaResvLenRuleBranch*>(ABranch->Branch(i)));
            row->Expand(false);
        }
        return;
    }
    FValue = ABranch->GetValue();
    FDefValue = ABranch->GetDefValue();
    // Three states are packed into two flags: 1 gives FHasSub and FSubtract true, 0 gives true and
    // false, -1 gives both false. ApplyDatassub turns them back into 1, 0 and -1.
    const qint32 sub = ABranch->GetSubStract();
    FHasSub = sub != -1;
    FSubtract = sub == 1;
}

void TCaResvRuleNode::ApplyData()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaResvRuleNode* row = Child(i))
            row->ApplyDatassub();
}

void TCaResvRuleNode::ApplyDatassub()
{
    // A row with sub-rows only passes the call on, because InitData loaded no value into it and
    // writing would blank its branch.
    if (Count() > 0) {
        for (int i = 0; i < Count(); ++i)
            if (TCaResvRuleNode* row = Child(i))
                row->ApplyDatassub();
        return;
    }
    if (!FRuleBranch)
        return;
    FRuleBranch->SetDefValue(FDefValue);
    FRuleBranch->SetValue(FValue);
    FRuleBranch->SetDispName(FDispName);
    FRuleBranch->SetSubStract(FHasSub ? (FSubtract ? 1 : 0) : -1);
}

bool TCaResvRuleRoot::Equals(const TObject*) const
{
    throw ECaException(QStringLiteral("TCaResvRuleRoot.Equals方法未实现!"));
}

void TCaResvRuleRoot::InitData(TCaResvLenRuleList* AList)
{
    if (!AList)
        return;
    Clear();
    FRule = nullptr;
    for (int i = 0; i < AList->Count(); ++i) {
        auto* rule = dynamic_cast<TCaResvLenRule*>(AList->GetItem(i));
        if (!rule)
            break;
        Expand(false);
        FRule = rule;
        FCode = rule->GetCode();
        FName = rule->GetName();
        // The rule row gets no branch pointer; its ApplyData only forwards to its children.
        TCaResvRuleNode* ruleRow = AddRow();
        ruleRow->SetBranchName(rule->GetCode());
        ruleRow->SetBranchValue(rule->GetName());
        ruleRow->SetDispName(rule->GetName());
        ruleRow->Expand(false);
        for (int b = 0; b < rule->BranchCount(); ++b) {
            TCaResvRuleNode* row = ruleRow->AddRow();
            row->InitData(rule->Entry(b));
            row->Expand(false);
        }
    }
}

void TCaResvRuleRoot::ApplyData()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaResvRuleNode* row = Child(i))
            row->ApplyData();
}

namespace {

// AStep may change a row but must not add or remove rows, since the walk goes by index.
void ForEachLeaf(const TCaResvRuleNode* ANode, const std::function<void(TCaResvRuleNode*)>& AStep)
{
    for (int i = 0; i < ANode->Count(); ++i) {
        TCaResvRuleNode* row = ANode->Child(i);
        if (!row)
            continue;
        if (row->IsSubtractLeaf())
            AStep(row);
        ForEachLeaf(row, AStep);
    }
}

} // namespace

void TCaResvRuleRoot::SetAllSubtract(bool AValue)
{
    ForEachLeaf(this, [AValue](TCaResvRuleNode* ARow) { ARow->SetSubtract(AValue); });
}

bool TCaResvRuleRoot::AllLeavesSubtracted() const
{
    bool all = true;
    ForEachLeaf(this, [&all](TCaResvRuleNode* ARow) { all = all && ARow->GetSubtract(); });
    return all;
}
