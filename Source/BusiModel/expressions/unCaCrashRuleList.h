#pragma once
// Collision rules: per speciality and component subclass, whether components of that subclass
// are tested for collisions with other subclasses and with one another, and which subclasses
// are exempt. Read from "系统数据/CrashRuleList.xml"; the program never writes that file.
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include <QStringList>
#include <memory>
#include <vector>

class TCaStorageOper;

// The collision rule of one component subclass.
class TCaCrashRuleItem : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaCrashRuleItem, TCaPersistentBaseItem)
    Q_PROPERTY(bool CrashWithOther READ GetCrashWithOther WRITE SetCrashWithOther)
    Q_PROPERTY(bool SelfCrash READ GetSelfCrash WRITE SetSelfCrash)
    Q_PROPERTY(QString Especial READ GetEspecial WRITE SetEspecial)

public:
    TCaCrashRuleItem() = default;

    // One element named by NodeName ("CrashRule" when none is set) with Code, CrashWithOther,
    // Self-Crash and Especial.
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("SubClass"); }
    // Code, CrashWithOther and Self-Crash are required; Especial may be missing.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    bool GetCrashWithOther() const { return FCrashWithOther; }
    void SetCrashWithOther(bool Value) { FCrashWithOther = Value; }
    bool GetSelfCrash() const { return FSelfCrash; }
    void SetSelfCrash(bool Value) { FSelfCrash = Value; }
    QString GetEspecial() const { return FEspecial; }
    void SetEspecial(const QString& Value) { FEspecial = Value; }

    // The exempt subclasses: the items of Especial, split at "," "，" ";" "；" "、" and "|",
    // trimmed, empty items left out.
    QStringList EspecialItems() const;
    // Whether the subclass is one of the exempt items (the whole item, exactly); never for a
    // blank subclass.
    bool IsEspecial(const QString& ASubClass) const;

private:
    bool FCrashWithOther = false;
    bool FSelfCrash = false;
    QString FEspecial;
};

// The rules of one speciality, in file order, with a table from subclass to rule.
class TCaSpecCrashRuleList : public TObject, public IShSAXReader {
public:
    TCaSpecCrashRuleList();
    ~TCaSpecCrashRuleList() override;
    TCaSpecCrashRuleList(const TCaSpecCrashRuleList&) = delete;
    TCaSpecCrashRuleList& operator=(const TCaSpecCrashRuleList&) = delete;

    // The rule filed under the subclass (exact); none for a blank subclass or no rule.
    TCaCrashRuleItem* GetCrashRuleByCode(const QString& ACode) const;
    // Appends a rule; the first rule of a code answers for it.
    TCaCrashRuleItem* AddRule(std::unique_ptr<TCaCrashRuleItem> ARule);
    int Count() const { return int(FItems.size()); }
    TCaCrashRuleItem* GetItem(int Index) const;
    QString GetCode() const { return FCode; }
    void SetCode(const QString& Value) { FCode = Value; }

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    QString FCode;
    std::vector<std::unique_ptr<TCaCrashRuleItem>> FItems;
    TCaHashTableObject FCrashRuleHashTable;
};

// The collision rules of the five specialities, loaded when the list is created.
class TCaCrashRuleList : public TObject, public ICaPersistent {
public:
    // Loads the system file (LoadFromFile).
    TCaCrashRuleList();
    // Loads the given file instead of the system file.
    explicit TCaCrashRuleList(const QString& AFileName);
    ~TCaCrashRuleList() override;
    TCaCrashRuleList(const TCaCrashRuleList&) = delete;
    TCaCrashRuleList& operator=(const TCaCrashRuleList&) = delete;

    // "系统数据/CrashRuleList.xml" of the program's data folder.
    static QString GetDefaultSysFile();
    // Reads the system file: 0 on success, -1 when it is missing or damaged. A damaged file
    // is reported through the message hook and the rules read before the damage stay.
    [[nodiscard]] int LoadFromFile();
    [[nodiscard]] int LoadFromFile(const QString& AFileName);

    // The rule of the subclass in the speciality ("电气", "弱电", "消防", "给排水",
    // "通风空调", compared exactly); none for any other speciality or no rule.
    TCaCrashRuleItem* GetItemByCode(const QString& ASpec, const QString& ACode) const;
    // The rules of one of the five specialities; none for any other code.
    TCaSpecCrashRuleList* GetSpecList(const QString& ASpec) const;
    // The five speciality codes in the order the lists are kept.
    static const QStringList& SpecCodes();

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    // Raise "方法未实现！".
    int ReadFromStream(QIODevice* Stream) override;
    int ReadFromXMLNode(const QDomElement& Node) override;
    int SaveToXMLNode(QDomElement Node) override;
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    int SaveToXMLSysNode(QDomElement Node) override;

private:
    std::unique_ptr<TCaSpecCrashRuleList> FElectricCrashRuleList;
    std::unique_ptr<TCaSpecCrashRuleList> FWeakElectricCrashRuleList;
    std::unique_ptr<TCaSpecCrashRuleList> FFireControlCrashRuleList;
    std::unique_ptr<TCaSpecCrashRuleList> FWaterCrashRuleList;
    std::unique_ptr<TCaSpecCrashRuleList> FAirConditionCrashRuleList;
    std::unique_ptr<TCaStorageOper> FStorageOper;
};

// Whether two components, with the subclasses A and B and the rules found for them, are to
// be tested for a collision: not when either rule is missing; under one rule only when it
// allows collisions within its subclass; under two rules only when both allow collisions with
// others and neither exempts the other's subclass.
bool CrashRulesAllow(const TCaCrashRuleItem* ARuleA, const QString& ASubClassA, const TCaCrashRuleItem* ARuleB,
                     const QString& ASubClassB);
