#pragma once
// Reserved-length rules of one speciality: the extra length a run (wire, cable, pipe, duct)
// gets where it meets a device, and the general calculation settings, looked up by three
// keys: the rule's code (the run's subclass, or "计算规则"), a first-level entry (the
// device's category, or a setting group) and its child (the device's subclass, or a
// setting), whose conclusion is an expression text.
#include "BusiModel/foundation/unCaHashTableString.h"
#include "BusiModel/expressions/unCaRule.h"
#include <memory>

// The middle key of the length by which a duct is shortened at an air valve: its entries
// are star patterns of valve names and count only with SubStract = 1.
inline const QString DuctValveDeductKey = QStringLiteral("风管自动扣风阀的长度");

// The reserved-length rule files: the system file, and the open project's file and its backup
// ("" while no project document is open).
QString ResvLenRuleSysFile();
QString ResvLenRuleProjectFile();
QString ResvLenRuleBakFile();

class TCaResvLenRuleBranch : public TCaRuleBranch {
    Q_GADGET
    CA_CLASS(TCaResvLenRuleBranch, TCaRuleBranch)
    Q_PROPERTY(QString DispName READ GetDispName WRITE SetDispName)
    Q_PROPERTY(qint32 SubStract READ GetSubStract WRITE SetSubStract)
    Q_PROPERTY(bool Max READ GetMax WRITE SetMax)
    Q_PROPERTY(bool Min READ GetMin WRITE SetMin)
    Q_PROPERTY(bool Sum READ GetSum WRITE SetSum)

public:
    using TCaRuleBranch::TCaRuleBranch;

    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override;
    // Raises ENotImplemented: the rules are written only through a DOM document.
    int WriteToStream(QIODevice* Stream) override;
    // VAL and DISP; a leaf also MAX, MIN, SUM and SUBSTRACT.
    int SaveToXMLSysNode(QDomElement Node) override;
    // Reads VAL and DISP (required), MAX, MIN, SUM and SUBSTRACT of its own CONDVAL;
    // everything else as the base.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // From another entry: everything, children included.
    void Assign(const TObject* Source) override;

    QString GetDispName() const { return FDispName; }
    void SetDispName(const QString& Value);
    // 1: the valve deduction applies; -1 when not given.
    qint32 GetSubStract() const { return FSubStract; }
    void SetSubStract(qint32 Value);
    bool GetMax() const { return FMax; }
    void SetMax(bool Value);
    bool GetMin() const { return FMin; }
    void SetMin(bool Value);
    bool GetSum() const { return FSum; }
    void SetSum(bool Value);

protected:
    void ReadCondValNode(const QDomElement& CondVal) override;

private:
    QString FDispName;
    qint32 FSubStract = -1;
    bool FMax = false;
    bool FMin = false;
    bool FSum = false;
};

class TCaResvLenRule : public TCaRule {
    Q_GADGET
    CA_CLASS(TCaResvLenRule, TCaRule)
    Q_PROPERTY(bool Max READ GetMax WRITE SetMax)
    Q_PROPERTY(bool Min READ GetMin WRITE SetMin)
    Q_PROPERTY(bool Sum READ GetSum WRITE SetSum)
    Q_PROPERTY(QString Especial READ GetEspecial WRITE SetEspecial)

public:
    using TCaRule::TCaRule;

    std::unique_ptr<TRuleBranch> CreateRuleBranch(const QString& name, const QString& value) override;
    int WriteToStream(QIODevice* Stream) override;
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    int SaveToXMLSysNode(QDomElement Node) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    void Assign(const TObject* Source) override;

    // The operators the rule offers for combining two entries.
    bool GetMax() const { return FMax; }
    void SetMax(bool Value);
    bool GetMin() const { return FMin; }
    void SetMin(bool Value);
    bool GetSum() const { return FSum; }
    void SetSum(bool Value);
    // "middle-last": a second entry of the rule combined with the looked-up one.
    QString GetEspecial() const { return FEspecial; }
    void SetEspecial(const QString& Value);

    TCaResvLenRuleBranch* Entry(int index) const { return dynamic_cast<TCaResvLenRuleBranch*>(Branch(index)); }

private:
    bool FMax = false;
    bool FMin = false;
    bool FSum = false;
    QString FEspecial;
};

// The reserved-length rules of one speciality (element ResvLenRuleList).
class TCaResvLenRuleList : public TCaRuleFileList {
    Q_GADGET
    CA_CLASS(TCaResvLenRuleList, TCaRuleFileList)

public:
    TCaResvLenRuleList();

    std::unique_ptr<TRule> CreateRule(const QString& code, const QString& name) override;
    // Empties the value cache too: a cached text never outlives the rules it came from.
    void RulesChanged() override;

    // The first rule whose code is the code (ASCII case ignored).
    TCaResvLenRule* GetRuleByCode(const QString& ACode) const;
    // The conclusion of the child Last of the entry Middle of the rules First, cached; ""
    // when none matches. At the valve key the children are star patterns of Last and count
    // only with SubStract 1.
    QString GetResvlenRuleHashTableStr(const QString& AKeyFirst, const QString& AKeyMiddle, const QString& AKeyLast);
    // The rule (Middle empty), the entry (Last empty) or the entry's child that the keys
    // address; none when there is none. Not cached.
    TObject* GetResvRuleFromHashTable(const QString& AKeyFirst, const QString& AKeyMiddle, const QString& AKeyLast) const;
    // Fills the list with "MAX", "MIN", "SUM" as the rules of the code offer them, in order.
    void GetResvlenRuleOper(const QString& ACode, QStringList& AOperList) const;
    // The looked-up entry combined with the rule's Especial entry by the first operator of
    // the list: "a+b" for SUM, "_MAX(a,b)" / "_MIN(a,b)" otherwise; an entry takes part only
    // when it carries that operator's flag. Without an operator, the plain value lookup.
    QString GetResvRuleOperValue(const QString& AKeyFirst, const QString& AKeyMiddle, const QString& AKeyLast,
                                 const QStringList& AOperList);
    void ClearResvlenRuleHashTableStr();

    // SysDataPath + "预留长度规则/默认计算规则.rul".
    QString GetDefaultSysFile() const;
    // The open project's rule file and its backup; "" while no project document is open.
    QString GetDefaultFile() const;
    QString GetBakFile() const;
    // Gives the open project its own rule file (and backup) from the system file when it
    // has none.
    void CheckDefaultFile();

    // From another list of this kind: its version and copies of its rules.
    void Assign(const TObject* Src);

    // The process-wide list, loaded from the system file on the first call.
    static TCaResvLenRuleList* GetInstance();
    static void FreeAndNilInstance();

private:
    TCaHashTableString FResvlenRuleHashTableStrList{1024};
    // Whether the cache holds anything: reading a file changes the rules at every element,
    // and emptying 1,024 buckets each time would cost more than the reading.
    bool FCacheFilled = false;
};
