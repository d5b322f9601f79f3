#pragma once
// Options (named code/name pick lists) and condition sets, the questions put to the
// decision rules.
#include "BusiModel/foundation/unBaseItem.h"
#include <QStringList>
#include <memory>
#include <vector>

// One code/name pair of an option. The code is never empty.
class TOptionItem : public TObject {
public:
    // Raises EAssertionFailed for an empty code.
    TOptionItem(const QString& code, const QString& name);

    virtual void SetCode(const QString& Value);
    virtual void SetName(const QString& Value) { FName = Value; }
    QString GetCode() const { return FCode; }
    QString GetName() const { return FName; }

protected:
    QString FCode;
    QString FName;
};

// A named pick list of code/name items in insertion order; codes are unique.
class TOption : public TObject {
public:
    // Raises EAssertionFailed for an empty name.
    explicit TOption(const QString& name);
    ~TOption() override;
    TOption(const TOption&) = delete;
    TOption& operator=(const TOption&) = delete;

    // The forms in which codes and names are compared (unchanged here).
    virtual QString FormatCode(const QString& text) const { return text; }
    virtual QString FormatName(const QString& text) const { return text; }
    virtual std::unique_ptr<TOptionItem> CreateOptItem(const QString& code, const QString& name);

    // -2 for an empty code, -1 when the code exists, otherwise the new item's index.
    virtual int AddItem(const QString& code, const QString& name);
    virtual int IndexOf(const QString& code) const;
    // Raises EListError for an index outside the list.
    virtual TOptionItem* GetOptItem(int index) const;
    virtual void DelItem(const QString& code);
    virtual int Count() const { return int(FItems.size()); }
    virtual void Clear() { FItems.clear(); }
    virtual QString Code2Name(const QString& code) const;
    virtual QString Name2Code(const QString& name) const;
    // Append the codes (names) to the list; answer the list's size afterwards.
    virtual int GetCodeList(QStringList& list) const;
    virtual int GetNameList(QStringList& list) const;

    QString GetName() const { return FName; }

protected:
    QString FName;
    std::vector<std::unique_ptr<TOptionItem>> FItems;
};

// The options, kept sorted by the ASCII upper-case form of their names (unique in that form).
class TOptionList : public TObject {
public:
    TOptionList() = default;
    ~TOptionList() override;
    TOptionList(const TOptionList&) = delete;
    TOptionList& operator=(const TOptionList&) = delete;

    virtual QString FormatName(const QString& text) const;
    virtual std::unique_ptr<TOption> CreateOption(const QString& name);
    // Takes the option when it is inserted (answers its index); answers -1 and leaves it
    // with the caller when an option of that name exists.
    virtual int InsertSorted(TOption* option);
    // The same in one call: an option that is not inserted is freed.
    int InsertSorted(std::unique_ptr<TOption> option);

    virtual TOption* GetItem(int index) const;
    // None for an empty name or an existing one; otherwise the new option.
    virtual TOption* AddItem(const QString& name);
    virtual void DelItem(const QString& name);
    virtual void Delete(int index);
    virtual int IndexOf(const QString& name) const;
    virtual TOption* GetItemByName(const QString& name) const;
    virtual void Clear() { FItems.clear(); }
    virtual int Count() const { return int(FItems.size()); }

    QString GetVer() const { return FVer; }

protected:
    // Binary search over the sorted names: true with the index on a match; otherwise false
    // with high where the search ended.
    bool Search(const QString& key, int& index) const;

    QString FVer;
    std::vector<std::unique_ptr<TOption>> FItems;
};

// The system option lists; created and filled at start-up, freed at shut-down.
extern std::unique_ptr<TOptionList> SysOptionList;

// A named text value with a default.
class TCond : public TObject, public IObjOperate {
    Q_GADGET
    CA_CLASS(TCond, TObject)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(QString Value READ GetValue WRITE SetValue)
    Q_PROPERTY(QString DefValue READ GetDefValue WRITE SetDefValue)

public:
    TCond() = default;

    virtual void SetValue(const QString& Value) { FValue = Value; }
    virtual void Assign(const TObject* Source);
    // Appends the item names of the system option named as the condition.
    virtual int GetOptionNameList(QStringList& list) const;

    TFieldInfo GetPropInfo(const QString& propname) const override;
    bool HasProperty(const QString& name) const override;
    int EnumProperties(TEPropertyList* proplst) const override;
    int GetProp(const QString& PropName, QVariant& value) const override;
    int GetEditProp(const QString& PropName, QVariant& value) const override;
    int SetProp(const QString& PropName, const QVariant& value) override;

    QString GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    QString GetValue() const { return FValue; }
    QString GetDefValue() const { return FDefValue; }
    void SetDefValue(const QString& Value) { FDefValue = Value; }
    // Name "=" value.
    QString CondText() const { return FName + QLatin1Char('=') + FValue; }

protected:
    QString FName;
    QString FValue;
    QString FDefValue;
};

// An ordered group of conditions under a code and a name.
class TCondSet : public TObject, public IOwningList {
    Q_GADGET
    CA_CLASS(TCondSet, TObject)
    Q_PROPERTY(QString Code READ GetCode WRITE SetCode)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)

public:
    TCondSet(const QString& code, const QString& name);
    ~TCondSet() override;
    TCondSet(const TCondSet&) = delete;
    TCondSet& operator=(const TCondSet&) = delete;

    virtual std::unique_ptr<TCond> CreateCond();
    // -1 when a condition of that name (case matters) exists.
    virtual int AddCond(const QString& name, const QString& value, const QString& defValue);
    virtual int InsertCond(int index, const QString& name, const QString& value, const QString& defValue);
    virtual void DelCond(const QString& name);
    virtual int IndexOfName(const QString& name) const;
    virtual QString GetCondValue(const QString& name) const;
    virtual bool SetCondValue(const QString& name, const QString& value);
    virtual QString GetCondDefValue(const QString& name) const;
    virtual QString GetCondNameByIndex(int index) const;
    virtual QString GetCondValByIndex(int index) const;
    virtual QString GetCondText(int index) const;
    virtual void Assign(const TObject* Source);
    virtual void ReSetToDefVal();

    using IOwningList::Add;
    using IOwningList::Insert;
    // Add and Insert take the condition when they succeed; a non-condition raises
    // EAssertionFailed and stays with the caller.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override { FItems.clear(); }
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) override;

    QString GetCode() const { return FCode; }
    void SetCode(const QString& Value) { FCode = Value; }
    QString GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    // The condition at the index; none outside the set.
    TCond* Cond(int index) const;

protected:
    TCond* CondOf(TObject* AObj) const;

    QString FCode;
    QString FName;
    std::vector<std::unique_ptr<TCond>> FItems;
};
