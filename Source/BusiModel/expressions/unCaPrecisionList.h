#pragma once
// Precision rules: the number of decimals to which a property of an item is rounded and
// shown, chosen per property name by a rule over the asking item's class and, for component
// parameters, their unit. The project keeps one list inside its main file; a new project
// takes the rules of the system file "Precision.prs".
#include "BusiModel/foundation/unCaPersistent.h"
#include <QHash>
#include <typeinfo>
#include <memory>
#include <mutex>
#include <vector>

class TCaRule;
class TCondSet;

// The value given when no rule applies.
inline constexpr qint32 NoPrecision = -2;

// The cache key of a parameter's precision: the property asked, the parameter's class and
// its unit.
struct TCaPrecisionKey {
    QString PropName;
    QString ClassName;
    QString Unit;
    friend bool operator==(const TCaPrecisionKey&, const TCaPrecisionKey&) = default;
};
size_t qHash(const TCaPrecisionKey& Key, size_t Seed = 0) noexcept;

// One precision rule: the property it serves (Code), its display name and the rule whose
// conclusion is the precision as decimal text.
class TCaPrecisionItem : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaPrecisionItem, TCaPersistentBaseItem)

public:
    TCaPrecisionItem();
    ~TCaPrecisionItem() override;

    TCaRule* GetPreRule() const { return FPreRule.get(); }
    // The rule carries the same code and name (it writes them into the file too).
    void SetCode(const QString& Value) override;
    void SetName(const QString& Value) override;
    // Empties Val, then asks the rule; false without a rule or a conclusion.
    bool GetConclusion(const TCondSet* ACondSet, QString& Val) const;

    // Code, name and a copy of the source's rule (none when the source has none).
    void Assign(const TObject* Src) override;
    // Same class, code and name, and equal rules (or neither has one).
    bool Equals(const TObject* Item) const override;
    int LoadFromFile(const QString&) { return -1; }
    int SaveToFile(const QString&) { return -1; }

    // RULE with CODE and NAME; the DECIDE of the branches when the rule has any.
    int WriteToStream(QIODevice* Stream) override;
    // CODE and NAME of the element, then the rule in its DOM form.
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    int SaveToXMLSysNode(QDomElement Node) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    std::unique_ptr<TCaRule> FPreRule;
};

// Moves whenever a precision list is made, freed or drops its cached answers: an answer kept
// under the same value is the one the list still gives.
quint64 PrecisionAnswersGeneration();

class TCaPrecisionList : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaPrecisionList, TCaPersistentBaseItem)

public:
    TCaPrecisionList();
    ~TCaPrecisionList() override;

    int Count() const { return int(FItems.size()); }
    TCaPrecisionItem* GetItem(int Index) const;
    // Takes Src when it is a precision rule (true); otherwise the caller keeps it (false).
    bool AddItem(TObject* Src);
    // Appends the rule in one call and answers it.
    TCaPrecisionItem* AddItem(std::unique_ptr<TCaPrecisionItem> Item) { return Append(std::move(Item)); }
    void Clear();
    void ClearHashTable();

    // The precision of the property of the item. Answers for component parameters
    // ("TCaCompParam" and derived classes) are cached by property, class and unit.
    qint32 GetPrecisionFromHashTable(TObject* Sender, const QString& PropName);
    // The cached precision of the parameter value ("ParamValue" of a "TCaCompParam") with the
    // unit AKey; false when none is cached.
    bool GetPrecisionByKey(const QString& AKey, qint32& APrecision) const;
    bool GetPrecisionByKey(const QString& APropName, const QString& AClassName, const QString& AUnit,
                           qint32& APrecision) const;
    // The uncached answer: the first rule whose code is the property name (trimmed, ASCII
    // case ignored) asked with the item's conditions; NoPrecision without a rule or a
    // conclusion. A conclusion that is no integer raises EConvertError.
    qint32 GetPrecisionByRule(TObject* Sender, const QString& PropName) const;

    // Replaces the rules by those of the file; a file that cannot be read shows
    // "读取精度文件出错！" and leaves the rules as they were (false).
    [[nodiscard]] bool LoadPreRuleFromFile(const QString& FileName);
    // Writes the rules as a precision file; a failure shows "保存精度文件出错！" (false).
    [[nodiscard]] bool SavePreRuleToFile(const QString& FileName);

    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    int LoadFromFile(const QString&) { return -1; }
    int SaveToFile(const QString&) { return -1; }

    int WriteToStream(QIODevice* Stream) override;
    // Each child element of the node becomes a rule (appended).
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    // One RULE child per rule.
    int SaveToXMLSysNode(QDomElement Node) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    QString GetElementName() const override { return QStringLiteral("TCaPrecisionList"); }

    // The condition set a rule is asked with for the item ("PreCond").
    static std::unique_ptr<TCondSet> CreatePreCondSet(TObject* Sender);

private:
    // What the cache needs of a class of asking objects, found once per class.
    struct TSenderClass {
        QString ClassName;
        bool IsCompParam = false;
        const QMetaObject* Meta = nullptr;
        int UnitsIndex = -1;
    };
    TSenderClass SenderClass(TObject* Sender) const;
    TCaPrecisionItem* Append(std::unique_ptr<TCaPrecisionItem> Item);

    std::vector<std::unique_ptr<TCaPrecisionItem>> FItems;
    // Every answer counts, -1 too.
    QHash<TCaPrecisionKey, qint32> FPrecisionHashTable;
    mutable QHash<const std::type_info*, TSenderClass> FSenderClasses;
    // Readers on several threads fill both caches.
    mutable std::mutex FCacheLock;
};
