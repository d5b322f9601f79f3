#pragma once
// Remark rules: which parameters of a run component its label shows, per speciality (the
// rule), category (first level), optionally subclass (second level), as parameter items
// (condition "参数项目") whose conclusion is "T" to show the parameter or "F" to hide it.
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/expressions/unCaRule.h"
#include <QMutex>
#include <atomic>
#include <memory>

// A branch with the text the rule editor shows for it (DISP of its CONDVAL).
class TCaRemarkRuleBranch : public TCaRuleBranch {
    Q_GADGET
    CA_CLASS(TCaRemarkRuleBranch, TCaRuleBranch)
    Q_PROPERTY(QString DispName READ GetDispName WRITE SetDispName)

public:
    using TCaRuleBranch::TCaRuleBranch;

    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override;
    // The first child whose value is the code (ASCII case ignored).
    bool GetBranchRuleByCode(const QString& Code, TCaRuleBranch*& Branch) const override;
    // Raises ENotImplemented: remark rules are saved only through a DOM document.
    int WriteToStream(QIODevice* Stream) override;
    int SaveToXMLSysNode(QDomElement Node) override;
    // Reads VAL and DISP (both required) of its own CONDVAL; everything else as the base.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // As the base, with the shown texts of every branch below.
    void Assign(const TObject* Source) override;

    QString GetDispName() const { return FDispName; }
    void SetDispName(const QString& Value);

protected:
    void ReadCondValNode(const QDomElement& CondVal) override;

private:
    QString FDispName;
};

// The remark rule of one speciality (its code).
class TCaRemarkRule : public TCaRule {
    Q_GADGET
    CA_CLASS(TCaRemarkRule, TCaRule)

public:
    using TCaRule::TCaRule;

    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override;
    // The first first-level branch whose value is the code (ASCII case ignored).
    bool GetBranchRuleByCode(const QString& Code, TCaRuleBranch*& Branch) const override;
};

// The remark rules of the program, kept in "标注展示规则.rul" (document element
// CustomizeMarkList, one RULE per rule).
class TCaRemarkRuleList : public TCaRuleFileList {
    Q_GADGET
    CA_CLASS(TCaRemarkRuleList, TCaRuleFileList)
    Q_PROPERTY(QString CurrentFile READ GetCurrentFile WRITE SetCurrentFile)

public:
    TCaRemarkRuleList();

    std::unique_ptr<TRule> CreateRule(const QString& code, const QString& name) override;
    // Empties the lookup cache too, so it never answers a rule or branch that has changed
    // or gone.
    void RulesChanged() override;

    // The first rule whose code is the code (ASCII case ignored); none when there is none.
    TCaRemarkRule* GetRuleByCode(const QString& Code) const;
    // The cached lookup of a label builder: without an object, the rule of the speciality
    // (First); with a rule, its branch of the category (Middle); with a branch, its child of
    // the subclass (Last). None when nothing is found (a miss is not cached). Line labels
    // look rules up from several drawing bands at once: the cache is filled under a lock.
    TObject* GetRemarkRuleHashTable(TObject* Obj, const QString& First, const QString& Middle, const QString& Last);
    void ClearRemarkRuleHashTable();
    // While a project is open and its copy of the rules is missing: copies the system file.
    void CheckDefaultFile();
    // From another remark rule list: its version and copies of all its rules.
    void Assign(const TObject* Source);

    // The system file: SysDataPath + "字串展示规则/标注展示规则.rul".
    QString GetDefaultSysFile() const;
    // The open project's copy; "" while no project document is open.
    QString GetDefaultFile() const;
    // The list keeps no backup: always "".
    QString GetBakFile() const { return QString(); }

private:
    TCaHashTableObject FRemarkRuleHashTableList;
    QMutex FRemarkRuleHashTableLock;
    // Changes whenever the cache is emptied: what threads remember of it holds until then.
    std::atomic<quint64> FLookupGeneration;
};

// The program's remark rules; start-up creates and loads them, shut-down frees them.
extern std::unique_ptr<TCaRemarkRuleList> RemarkRuleList;
