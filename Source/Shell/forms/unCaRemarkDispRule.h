#pragma once
// The remark rules as the options dialog's tree grid shows them: a hidden root, one row per
// rule and below it one row per branch, recursively. "UseMark" reads and writes a leaf's
// "T"/"F"; ApplyData writes every leaf back into the branch it mirrors.
#include "BusiModel/foundation/unBaseItem.h"

class TCaRemarkRule;
class TCaRemarkRuleBranch;
class TCaRemarkRuleList;

class TCaRemarkRuleNode : public TBaseItem {
    Q_GADGET
    CA_CLASS(TCaRemarkRuleNode, TBaseItem)
    Q_PROPERTY(QString BranchName READ GetBranchName WRITE SetBranchName)
    Q_PROPERTY(QString BranchValue READ GetBranchValue WRITE SetBranchValue)
    Q_PROPERTY(QString Value READ GetValue WRITE SetValue)
    Q_PROPERTY(QString DefValue READ GetDefValue WRITE SetDefValue)
    Q_PROPERTY(QString DispName READ GetDispName WRITE SetDispName)

public:
    TCaRemarkRuleNode() = default;

    // Raises: rows are never compared.
    bool Equals(const TObject* Item) const override;
    // "COL" (any case): DispName; "UseMark": whether Value is "T"/"TRUE" (any case).
    int GetProp(const QString& PropName, QVariant& value) const override;
    // "UseMark" (any case) stores "T" or "F" into Value.
    int SetProp(const QString& PropName, const QVariant& value) override;
    // A rule row: writes each of its branch rows back.
    virtual void ApplyData();
    // Fills the row (and its sub-rows) from the branch; nothing for none.
    void InitData(TCaRemarkRuleBranch* ABranch);
    // The recursive write-back of one row.
    void ApplyDataSub();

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

    TCaRemarkRuleBranch* RuleBranch() const { return FRuleBranch; }
    TCaRemarkRuleNode* Child(int AIndex) const { return dynamic_cast<TCaRemarkRuleNode*>(GetItem(AIndex)); }
    TCaRemarkRuleNode* AddRow();

protected:
    TCaRemarkRuleBranch* FRuleBranch = nullptr;

private:
    QString FBranchName;
    QString FBranchValue;
    QString FValue;
    QString FDefValue;
    QString FDispName;
};

class TCaRemarkRuleRoot : public TCaRemarkRuleNode {
    Q_GADGET
    CA_CLASS(TCaRemarkRuleRoot, TCaRemarkRuleNode)
    Q_PROPERTY(QString Code READ GetCode WRITE SetCode)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)

public:
    TCaRemarkRuleRoot() = default;

    bool Equals(const TObject* Item) const override;
    // Rebuilds the tree from the list; nothing for none.
    void InitData(TCaRemarkRuleList* AList);
    void ApplyData() override;

    QString GetCode() const { return FCode; }
    void SetCode(const QString& Value) { FCode = Value; }
    QString GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    TCaRemarkRule* Rule() const { return FRule; }

private:
    QString FCode;
    QString FName;
    TCaRemarkRule* FRule = nullptr;
};
