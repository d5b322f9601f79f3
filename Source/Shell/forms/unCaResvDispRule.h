#pragma once
// The display tree of one speciality's reserved-length rules, as the rule grid shows it: a
// hidden root, one row per rule and below it one row per branch, recursively. Edits stay in
// the rows until ApplyData writes every leaf back into the branch it mirrors.
#include "BusiModel/foundation/unBaseItem.h"

class TCaResvLenRuleBranch;
class TCaResvLenRule;
class TCaResvLenRuleList;

class TCaResvRuleNode : public TBaseItem {
    Q_GADGET
    CA_CLASS(TCaResvRuleNode, TBaseItem)
    Q_PROPERTY(QString BranchName READ GetBranchName WRITE SetBranchName)
    Q_PROPERTY(QString BranchValue READ GetBranchValue WRITE SetBranchValue)
    Q_PROPERTY(QString Value READ GetValue WRITE SetValue)
    Q_PROPERTY(QString DefValue READ GetDefValue WRITE SetDefValue)
    Q_PROPERTY(QString DispName READ GetDispName WRITE SetDispName)
    Q_PROPERTY(bool Subtract READ GetSubtract WRITE SetSubtract)

public:
    TCaResvRuleNode() = default;

    // Raises: rows are never compared.
    bool Equals(const TObject* Item) const override;
    // "COL" (any case) answers DispName.
    int GetProp(const QString& PropName, QVariant& value) const override;
    // A rule row: writes each of its branch rows back.
    virtual void ApplyData();
    // Fills the row (and its sub-rows) from the branch; nothing for none.
    void InitData(TCaResvLenRuleBranch* ABranch);
    // The recursive write-back of one row.
    void ApplyDatassub();

    QString GetBranchName() const { return FBranchName; }
    void SetBranchName(const QString& Value) { FBranchName = Value; }
    QString GetBranchValue() const { return FBranchValue; }
    void SetBranchValue(const QString& Value) { FBranchValue = Value; }
    QString GetValue() const { return FValue; }
    void SetValue(const QString& Value) { FValue = Value; }
    QString GetDefValue() const { return FDefValue; }
    void SetDefValue(const QString& Value) { FDefValue = Value; }
    QString GetDispName() const { return FDispName; }
    void SetDispName(const QString& Value) { FDispName = Value; }
    bool GetSubtract() const { return FSubtract; }
    void SetSubtract(bool Value) { FSubtract = Value; }

    TCaResvLenRuleBranch* RuleBranch() const { return FRuleBranch; }
    bool HasSub() const { return FHasSub; }
    // A row owned by the root (a rule row).
    bool IsRuleRow() const;
    // A leaf below a rule whose branch carries a subtract flag.
    bool IsSubtractLeaf() const;
    TCaResvRuleNode* Child(int AIndex) const { return dynamic_cast<TCaResvRuleNode*>(GetItem(AIndex)); }

    // A new expanded-later child row, owned by this row.
    TCaResvRuleNode* AddRow();

protected:

    TCaResvLenRuleBranch* FRuleBranch = nullptr;
    bool FHasSub = false;

private:
    QString FBranchName;
    QString FBranchValue;
    QString FValue;
    QString FDefValue;
    QString FDispName;
    bool FSubtract = false;
};

class TCaResvRuleRoot : public TCaResvRuleNode {
    Q_GADGET
    CA_CLASS(TCaResvRuleRoot, TCaResvRuleNode)
    Q_PROPERTY(QString Code READ GetCode WRITE SetCode)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)

public:
    TCaResvRuleRoot() = default;

    bool Equals(const TObject* Item) const override;
    // Rebuilds the tree from the list; nothing for none.
    void InitData(TCaResvLenRuleList* AList);
    void ApplyData() override;

    // Subtract of every eligible leaf.
    void SetAllSubtract(bool AValue);
    // Every eligible leaf subtracts (also when there is none).
    bool AllLeavesSubtracted() const;

    QString GetCode() const { return FCode; }
    void SetCode(const QString& Value) { FCode = Value; }
    QString GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    TCaResvLenRule* Rule() const { return FRule; }

private:
    QString FCode;
    QString FName;
    TCaResvLenRule* FRule = nullptr;
};
