/*
 * Shows remark rules as an editable tree and writes the edits back. The root makes a row per rule,
 * and below it the nodes mirror the rule's branches recursively. Edits made through SetProp stay
 * in the rows until the root's ApplyData carries them down to the leaves, so the branches have to
 * exist until then.
 */
#include "Shell/forms/unCaRemarkDispRule.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {
const QString UseMark = QStringLiteral("UseMark");
}

bool TCaRemarkRuleNode::Equals(const TObject*) const
{
    throw ECaException(QStringLiteral("TCaRemarkRuleNode.Equals方法未实现!"));
}

int TCaRemarkRuleNode::GetProp(const QString& PropName, QVariant& value) const
{
    if (SameText(PropName, QStringLiteral("COL"))) {
        value = FDispName;
        return 0;
    }
    if (PropName == UseMark) {
        // The mark is held as XML text and converted only here and in SetProp, so ApplyDataSub can
        // return it to the branch in text form.
        value = XMLStrToBool(FValue);
        return 0;
    }
    return TBaseItem::GetProp(PropName, value);
}

int TCaRemarkRuleNode::SetProp(const QString& PropName, const QVariant& value)
{
    if (SameText(PropName, UseMark)) {
        FValue = BoolToXMLStr(value.toBool());
        return 0;
    }
    return TBaseItem::SetProp(PropName, value);
}

TCaRemarkRuleNode* TCaRemarkRuleNode::AddRow()
{
    auto row = std::make_unique<TCaRemarkRuleNode>();
    TCaRemarkRuleNode* raw = row.get();
    row->SetOwner(this);
    (void)IOwningList::Add(std::move(row));
    // The row belongs to this node; the caller may fill it but must not delete it.
    return raw;
}

void TCaRemarkRuleNode::InitData(TCaRemarkRuleBranch* ABranch)
{
    if (!ABranch)
        return;
    FRuleBranch = ABranch;
    FBranchName = ABranch->BranchName();
    FBranchValue = ABranch->BranchValue();
    FDispName = ABranch->GetDispName();
    // Only leaves carry a value. A branch with sub-branches returns before value and default are
    // read, and ApplyDataSub draws the same line.
    if (ABranch->BranchCount() > 0) {
        for (int i = 0; i < ABranch->BranchCount(); ++i) {
            TCaRemarkRuleNode* row = AddRow();
            row->InitData(dynamic_cast<TCaRemarkRuleBranch*>(ABranch->Branch(i)));
            row->Expand(false);
        }
        return;
    }
    FValue = ABranch->GetValue();
    FDefValue = ABranch->GetDefValue();
}

void TCaRemarkRuleNode::ApplyData()
{
    // A rule's row has no branch of its own, so the work starts with its children.
    for (int i = 0; i < Count(); ++i)
        if (TCaRemarkRuleNode* row = Child(i))
            row->ApplyDataSub();
}

void TCaRemarkRuleNode::ApplyDataSub()
{
    // For a group the call is only passed on; nothing is written to the group's own branch.
    if (Count() > 0) {
        for (int i = 0; i < Count(); ++i)
            if (TCaRemarkRuleNode* row = Child(i))
                row->ApplyDataSub();
        return;
    }
    if (!FRuleBranch)
        return;
    FRuleBranch->SetDefValue(FDefValue);
    FRuleBranch->SetValue(FValue);
    FRuleBranch->SetDispName(FDispName);
}

bool TCaRemarkRuleRoot::Equals(const TObject*) const
{
    throw ECaException(QStringLiteral("TCaRemarkRuleRoot.Equals方法未实现!"));
}

void TCaRemarkRuleRoot::InitData(TCaRemarkRuleList* AList)
{
    // A null list leaves the present tree standing, while an empty one clears it.
    if (!AList)
        return;
    Clear();
    FRule = nullptr;
    for (int i = 0; i < AList->Count(); ++i) {
        auto* rule = dynamic_cast<TCaRemarkRule*>(AList->GetItem(i));
        if (!rule)
            break;
        Expand(false);
        FRule = rule;
        FCode = rule->GetCode();
        FName = rule->GetName();
        TCaRemarkRuleNode* ruleRow = AddRow();
        // Rule rows are filled by hand because InitData of a node expects a branch, not a rule.
        ruleRow->SetBranchName(rule->GetCode());
        ruleRow->SetBranchValue(rule->GetName());
        ruleRow->SetDispName(rule->GetName());
        ruleRow->Expand(false);
        for (int b = 0; b < rule->BranchCount(); ++b) {
            TCaRemarkRuleNode* row = ruleRow->AddRow();
            row->InitData(dynamic_cast<TCaRemarkRuleBranch*>(rule->Branch(b)));
            row->Expand(false);
        }
    }
}

void TCaRemarkRuleRoot::ApplyData()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaRemarkRuleNode* row = Child(i))
            row->ApplyData();
}
