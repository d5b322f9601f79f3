#pragma once
// Decision rules: a tree of branches, one condition name per level, walked with a condition
// set to find a conclusion text.
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QLatin1String>
#include <QStringList>
#include <memory>
#include <vector>

class TCondSet;
class TRule;
class TRuleList;

// The value of the branch a level falls back to when none of its other branches matches.
// Compared exactly (case matters).
inline constexpr QLatin1String ElseCondVal("ELSECONDVAL");

// The deepest a rule may nest: a branch at this level takes no children. Real rules nest a
// handful of levels; the limit keeps a damaged file (or a runaway edit) from building a tree
// that the recursive walks over it could not handle. Adding below it raises ERuleTooDeep.
inline constexpr int MaxRuleDepth = 256;
class ERuleTooDeep : public ECaException {
    using ECaException::ECaException;
};

// A rule and its branches, walked alike.
struct IRuleBranch : IInterfaceRef {
    virtual TObject* AddBranch(const QString& name, const QString& value) = 0;
    virtual void DelBranch(int index) = 0;
    virtual IRuleBranch* GetBranch(int index) const = 0;
    virtual QString GetBranchName(int index) const = 0;
    virtual QString GetBranchValue(int index) const = 0;
    virtual int IndexOfBranch(const QString& name, const QString& value) const = 0;
    virtual void ClearBranch() = 0;
    virtual int BranchCount() const = 0;
};

using TRuleBranches = std::vector<std::unique_ptr<class TRuleBranch>>;

// One branch: it stands for a value of its level's condition and either leads to the next
// level (its children) or is a leaf holding the conclusion and its default.
class TRuleBranch : public TObject, public IRuleBranch {
    Q_GADGET
    CA_CLASS(TRuleBranch, TObject)
    Q_PROPERTY(QString BranchName READ BranchName)
    Q_PROPERTY(QString BranchValue READ BranchValue WRITE SetBranchValue)
    Q_PROPERTY(QString Value READ GetValue WRITE SetValue)
    Q_PROPERTY(QString DefValue READ GetDefValue WRITE SetDefValue)

public:
    TRuleBranch(const QString& name, const QString& value);
    ~TRuleBranch() override;
    TRuleBranch(const TRuleBranch&) = delete;
    TRuleBranch& operator=(const TRuleBranch&) = delete;

    // Makes a child of this branch's own kind.
    virtual std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value);
    // Writing the conclusion or its default drops the children: the branch becomes a leaf.
    virtual void SetValue(const QString& Value);
    virtual QString GetValue() const;
    virtual void SetDefValue(const QString& Value);
    virtual QString GetDefValue() const;
    virtual QString GetBranchText(int index) const;

    TObject* GetObject() override { return this; }
    // Raises EAssertionFailed when the children test another condition name.
    TRuleBranch* AddBranch(const QString& name, const QString& value) override;
    void DelBranch(int index) override;
    IRuleBranch* GetBranch(int index) const override;
    QString GetBranchName(int index) const override;
    QString GetBranchValue(int index) const override;
    int IndexOfBranch(const QString& name, const QString& value) const override;
    void ClearBranch() override;
    int BranchCount() const override { return int(FBranches.size()); }

    QString BranchName() const { return FBranchName; }
    QString BranchValue() const { return FBranchValue; }
    void SetBranchValue(const QString& Value);
    // The child at the index; none for a leaf or an index outside.
    TRuleBranch* Branch(int index) const;
    // The rule the branch belongs to (at any level); none for a branch made on its own.
    TRule* OwnerRule() const { return FOwnerRule; }
    // The branch this one is a child of; none on a rule's first level.
    TRuleBranch* ParentBranch() const { return FParentBranch; }
    // 1 for a branch of a rule's first level (or one made on its own), one more per level.
    int Depth() const { return FDepth; }

protected:
    // Tells the rule list above (when there is one) that its rules changed.
    void NotifyChanged();
    // Appends a child even when one with the same name and value exists (readers and copies
    // keep every branch they are given); raises as AddBranch for another condition name.
    TRuleBranch* AppendBranch(const QString& name, const QString& value);

    QString FBranchName;
    QString FBranchValue;
    QString FValue;
    QString FDefValue;

private:
    friend class TRule;
    friend void ReleaseRuleBranches(TRuleBranches& Branches);
    TRuleBranch* FParentBranch = nullptr;
    TRule* FOwnerRule = nullptr;
    int FDepth = 1;
    TRuleBranches FBranches;
};

// Destroys the branches and everything below them without recursion (a tree of any depth),
// leaving the list empty.
void ReleaseRuleBranches(TRuleBranches& Branches);

// A rule: a code, a name, and the first level of branches. A rule without branches answers
// its own Value.
class TRule : public TObject, public IRuleBranch {
    Q_GADGET
    CA_CLASS(TRule, TObject)
    Q_PROPERTY(QString Code READ GetCode WRITE SetCode)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(QString Value READ GetValue WRITE SetValue)
    Q_PROPERTY(QString DefValue READ GetDefValue WRITE SetDefValue)

public:
    TRule(const QString& code, const QString& name);
    ~TRule() override;
    TRule(const TRule&) = delete;
    TRule& operator=(const TRule&) = delete;

    virtual void SetValue(const QString& Value);
    virtual QString GetValue() const { return FValue; }
    virtual void SetDefValue(const QString& Value);
    virtual QString GetDefValue() const { return FDefValue; }
    virtual std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value);
    virtual QString GetBranchText(int index) const;
    // Walks the branches with the condition set; true with the conclusion, or false with an
    // empty text. Never raises.
    virtual bool GetConclusion(const TCondSet* condSet, QString& conclusion) const;

    TObject* GetObject() override { return this; }
    // None (nothing added) when the first level tests another condition name.
    TRuleBranch* AddBranch(const QString& name, const QString& value) override;
    void DelBranch(int index) override;
    IRuleBranch* GetBranch(int index) const override;
    QString GetBranchName(int index) const override;
    QString GetBranchValue(int index) const override;
    int IndexOfBranch(const QString& name, const QString& value) const override;
    void ClearBranch() override;
    int BranchCount() const override { return int(FBranches.size()); }

    QString GetCode() const { return FCode; }
    void SetCode(const QString& Value);
    QString GetName() const { return FName; }
    void SetName(const QString& Value);
    TRuleBranch* Branch(int index) const;
    TRuleList* RuleList() const { return FRuleList; }
    // Tells the owning list that the rule or one of its branches changed.
    void NotifyChanged();

protected:
    // Appends a first-level branch even when one with the same name and value exists; none
    // (nothing added) for another condition name, as AddBranch.
    TRuleBranch* AppendBranch(const QString& name, const QString& value);
    // Whether an else branch (name, value) of a level may become that level's fallback for
    // the set; always here.
    virtual bool ElseBranchApplies(const QString& branchName, const QString& branchValue,
                                   const TCondSet* condSet) const;
    // Whether the set holds the condition name = value (ASCII case ignored).
    static bool CondSetHolds(const TCondSet* condSet, const QString& name, const QString& value);

    QString FCode;
    QString FName;
    QString FValue;
    QString FDefValue;

private:
    friend class TRuleList;
    TRuleList* FRuleList = nullptr;
    TRuleBranches FBranches;
};

// The rules of one library, in insertion order, keyed by code (ASCII case ignored).
class TRuleList : public TObject {
    Q_GADGET
    CA_CLASS(TRuleList, TObject)
    Q_PROPERTY(QString Ver READ GetVer WRITE SetVer)

public:
    TRuleList();
    ~TRuleList() override;
    TRuleList(const TRuleList&) = delete;
    TRuleList& operator=(const TRuleList&) = delete;

    virtual std::unique_ptr<TRule> CreateRule(const QString& code, const QString& name);
    // The rule with that code (its name unchanged), or a new one appended.
    virtual TRule* AddItem(const QString& code, const QString& name);
    virtual void DelItem(int index);
    virtual TRule* GetItem(int index) const;
    virtual int IndexOf(const QString& code) const;
    virtual void Clear();
    virtual int Count() const { return int(FItems.size()); }
    // Given by each library; raise EAssertionFailed here.
    virtual int LoadFromFile(const QString& FileName);
    virtual int SaveToFile(const QString& FileName);

    // Runs after every change of the list, of a rule or of a branch below one. Lists that
    // cache lookups over their rules empty the caches here (calling this one too).
    virtual void RulesChanged() { ++FChangeStamp; }
    // Grows with every change; a cache filled under one stamp is stale under another.
    quint64 ChangeStamp() const { return FChangeStamp; }

    QString GetVer() const { return FVer; }
    void SetVer(const QString& Value) { FVer = Value; }

protected:
    // Appends a rule; the list owns it from now on.
    TRule* AppendRule(std::unique_ptr<TRule> rule);

    QString FVer;

private:
    std::vector<std::unique_ptr<TRule>> FItems;
    quint64 FChangeStamp = 0;
};

// The key of a cached lookup over rules: the kind of lookup and its key texts, each kept
// apart, so that ("ab", "c") and ("a", "bc"), or a rule lookup and a branch lookup with the
// same texts, never share a key.
QString RuleLookupKey(quint8 kind, const QStringList& parts);
