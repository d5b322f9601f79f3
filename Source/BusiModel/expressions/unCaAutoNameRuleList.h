#pragma once
// Automatic-naming rules: per speciality (the rule), category (first level) and subclass
// (second level), further kinds below where the generator asks for them, and a level of
// parameter items (condition "参数项目") whose leaves name a parameter and the sign that joins
// it to the next part of the name. Kept in "字串展示规则/构件自动命名规则.rul".
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include <memory>

// An entry of a naming rule; a leaf carries the connect sign written after its parameter.
class TCaAutoNameRuleBranch : public TCaRemarkRuleBranch {
    Q_GADGET
    CA_CLASS(TCaAutoNameRuleBranch, TCaRemarkRuleBranch)
    Q_PROPERTY(QString ConnectSign READ GetConnectSign WRITE SetConnectSign)

public:
    using TCaRemarkRuleBranch::TCaRemarkRuleBranch;

    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override;
    // CONDVAL with VAL and DISP; a leaf's DECIDE has CONDNAME "" and CONNECTSIGN and the
    // value as text.
    int WriteToStream(QIODevice* Stream) override;
    // From the DECIDE inside the entry's CONDVAL: a leaf when it has CONNECTSIGN.
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    // Into the entry's own CONDVAL.
    int SaveToXMLSysNode(QDomElement Node) override;
    // VAL and DISP of its own CONDVAL; a DECIDE pushes its condition name and, for a leaf,
    // gives the connect sign (required then); a nested CONDVAL is a child entry; any other
    // element stops the read.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // As the remark branch, with the connect signs.
    void Assign(const TObject* Source) override;
    // As the persistent branch, and equal connect signs.
    bool Equals(const TObject* Obj) const override;

    QString GetConnectSign() const { return FConnectSign; }
    void SetConnectSign(const QString& Value);

private:
    QString FConnectSign;
};

// The naming rule of one speciality.
class TCaAutoNameRule : public TCaRule {
    Q_GADGET
    CA_CLASS(TCaAutoNameRule, TCaRule)

public:
    using TCaRule::TCaRule;

    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override;
    // The first first-level entry whose value is the code (ASCII case ignored).
    bool GetBranchRuleByCode(const QString& Code, TCaRuleBranch*& Branch) const override;
};

// The naming rules, kept in a rule file with the document element AutoNameRuleList.
class TCaAutoNameRuleList : public TCaRuleFileList {
    Q_GADGET
    CA_CLASS(TCaAutoNameRuleList, TCaRuleFileList)
    Q_PROPERTY(QString CurrentFile READ GetCurrentFile WRITE SetCurrentFile)

public:
    TCaAutoNameRuleList();

    std::unique_ptr<TRule> CreateRule(const QString& code, const QString& name) override;
    // Empties the lookup cache too.
    void RulesChanged() override;

    // The first rule whose code is the code (ASCII case ignored); none when none.
    TCaAutoNameRule* GetRuleByCode(const QString& ACode) const;
    // The cached lookup of the generator: without an object, the rule of the speciality
    // (AKeyFirst); with a rule, its entry of the category (AKeyMiddle); with an entry, its
    // child of the subclass (AKeyLast). None when nothing is found (a miss is not cached).
    TObject* GetAutoNameRuleHashTable(TObject* ARule, const QString& AKeyFirst, const QString& AKeyMiddle,
                                      const QString& AKeyLast);
    void ClearAutoNameRuleHashTable();
    // From another naming-rule list: its version and full copies of its rules.
    void Assign(const TObject* Source);

    // SysDataPath + "字串展示规则/构件自动命名规则.rul".
    static QString GetDefaultSysFile();
    // The open project's copy; "" while no project document is open.
    static QString GetDefaultFile();
    static QString GetBakFile() { return QString(); }

private:
    TCaHashTableObject FAutoNameRuleHashTableList;
};

// The program's naming rules; start-up creates them and loads the system file when it
// exists, shut-down frees them.
extern std::unique_ptr<TCaAutoNameRuleList> AutoNameRuleList;
