#pragma once
// The display tree of one precision rule, as the precision grid shows it: the root (the rule
// itself) is the first row, then one row per branch, recursively. Edits stay in the rows
// until ApplyData writes every leaf back into the branch it mirrors.
#include "BusiModel/foundation/unBaseItem.h"

class TCaRule;
class TRuleBranch;
class TCaRuleRoot;

class TCaRuleNode : public TBaseItem {
    Q_GADGET
    CA_CLASS(TCaRuleNode, TBaseItem)
    Q_PROPERTY(QString BranchName READ GetBranchName WRITE SetBranchName)
    Q_PROPERTY(QString BranchValue READ GetBranchValue WRITE SetBranchValue)
    Q_PROPERTY(QString Value READ GetValue WRITE SetValue)
    Q_PROPERTY(QString DefValue READ GetDefValue WRITE SetDefValue)

public:
    TCaRuleNode() = default;

    // Raises: rows are never compared.
    bool Equals(const TObject* Item) const override;
    bool HasProperty(const QString& name) const override;
    // "COL": the branch value (the root: its first condition name); "COL<n>" goes through the
    // root's condition names; a row answers its own condition name with its value.
    int GetProp(const QString& PropName, QVariant& value) const override;
    // Only "Value" and "DefValue" (any case), only on rows without sub-rows.
    int SetProp(const QString& PropName, const QVariant& value) override;
    // "COL<n>" becomes the n-th condition name of the root; other names stay.
    virtual QString Name2Col(const QString& AName) const;
    // A condition name of the root becomes "COL<n>"; other names stay.
    virtual QString PropName2ColName(const QString& AName) const;
    // Writes the rows' values back into the branches (a leaf: DefValue, then Value).
    virtual void ApplyData();
    // Fills the row (and its sub-rows) from the branch; nothing for none.
    void InitData(TRuleBranch* ABranch);

    QString GetBranchName() const { return FBranchName; }
    void SetBranchName(const QString& Value) { FBranchName = Value; }
    QString GetBranchValue() const { return FBranchValue; }
    void SetBranchValue(const QString& Value) { FBranchValue = Value; }
    QString GetValue() const { return FValue; }
    void SetValue(const QString& Value) { FValue = Value; }
    QString GetDefValue() const { return FDefValue; }
    void SetDefValue(const QString& Value) { FDefValue = Value; }

    TRuleBranch* RuleBranch() const { return FRuleBranch; }
    TCaRuleNode* Child(int AIndex) const { return dynamic_cast<TCaRuleNode*>(GetItem(AIndex)); }
    // The root of the tree this row hangs in (itself for the root).
    const TCaRuleRoot* RootNode() const;
    TCaRuleNode* AddRow();

protected:
    TRuleBranch* FRuleBranch = nullptr;

private:
    QString FBranchName;
    QString FBranchValue;
    QString FValue;
    QString FDefValue;
};

class TCaRuleRoot : public TCaRuleNode {
    Q_GADGET
    CA_CLASS(TCaRuleRoot, TCaRuleNode)
    Q_PROPERTY(QString Code READ GetCode WRITE SetCode)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(QStringList CondList READ GetCondList)

public:
    TCaRuleRoot() = default;

    bool Equals(const TObject* Item) const override;
    int GetProp(const QString& PropName, QVariant& value) const override;
    QString Name2Col(const QString& AName) const override;
    QString PropName2ColName(const QString& AName) const override;
    void ApplyData() override;
    // Rebuilds the tree from the rule; nothing for none.
    void InitData(TCaRule* ARule);
    void AddCondName(const QString& AName) { FCondList << AName; }

    QString GetCode() const { return FCode; }
    void SetCode(const QString& Value) { FCode = Value; }
    QString GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    QStringList GetCondList() const { return FCondList; }
    TCaRule* Rule() const { return FRule; }

private:
    QString FCode;
    QString FName;
    QStringList FCondList;
    TCaRule* FRule = nullptr;
};
