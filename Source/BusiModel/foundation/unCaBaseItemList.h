#pragma once
// The generic list of business items and the registry that re-creates items by class name.
#include "BusiModel/foundation/unCaPersistent.h"
#include <QHash>
#include <memory>
#include <vector>

// An ordered list of items, owning them unless told otherwise. Only Insert runs the items'
// insertion hooks; every change marks the project modified.
class TCaBaseItemList : public TCaPersistentBaseItem, public IList {
    Q_GADGET
    CA_GADGET_META

public:
    TCaBaseItemList() = default;
    explicit TCaBaseItemList(bool OwnsObjects) : FOwnsObjects(OwnsObjects) { }
    ~TCaBaseItemList() override;

    void Assign(const TObject* Src) override;

    // Appends without checks or hooks (the caller has set the owner); returns the index.
    int Add(TObject* AObj) override;
    // AObj must be a TCaBaseItem owned by this list (EInvalidCast / the assertion of
    // BeforeInsert otherwise, before anything changes). Out-of-range indices append.
    void Insert(int index, TObject* AObj) override;
    // EListError for an index out of range.
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    // Sorts by the properties read through each item's GetPropInfo/GetProp: texts ordinal,
    // numbers as numbers, other kinds equal; bit 0 of an option word means descending.
    void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) override;

    // AName, or AName with "[1]" appended as often as needed to differ from every item name.
    QString GetUniqueName(const QString& AName) const;
    bool OwnsObjects() const { return FOwnsObjects; }

protected:
    std::vector<TObject*> FItems;
    bool FOwnsObjects = true;

private:
    void CheckIndex(int index) const;
    void Release(TObject* obj) const;
};

// A class reference: the class name and how to make a new item of the class.
struct TCaBaseItemClass {
    QString ClassName;
    TCaBaseItem* (*Construct)();
};

// The class reference of T (T's gadget class name).
template <class T> const TCaBaseItemClass* CaBaseItemClassOf()
{
    static const TCaBaseItemClass cls{QString::fromLatin1(T::staticMetaObject.className()),
                                      []() -> TCaBaseItem* { return new T(); }};
    return &cls;
}

// The registry of business item classes by class name (kept sorted by the upper-cased name).
class TCaBaseItemFactory : public TObject {
public:
    virtual QString GetClassKey(const QString& AClassName) const;
    // The index where it was placed; -1 when a class of that name is registered already.
    virtual int RegisterClass(const TCaBaseItemClass* AClass);
    virtual void UnregisterClass(const TCaBaseItemClass* AClass);
    virtual int Count() const { return int(FClassList.size()); }
    virtual int IndexOf(const QString& AClassName) const;
    virtual const TCaBaseItemClass* GetClass(int Index) const;
    virtual const TCaBaseItemClass* GetClassByName(const QString& AClassName) const;
    // A new item without owner (ID 0); none for an unknown name.
    virtual std::unique_ptr<TCaBaseItem> CreateCaBaseItemByName(const QString& AClassName) const;

    template <class T> int RegisterClass() { return RegisterClass(CaBaseItemClassOf<T>()); }
    template <class T> void UnregisterClass() { UnregisterClass(CaBaseItemClassOf<T>()); }

private:
    // Binary search: the index of the key, or -(insertion point) - 1.
    int Find(const QString& Key) const;
    struct TEntry {
        QString Key;
        const TCaBaseItemClass* Class;
    };
    std::vector<TEntry> FClassList;
    // The classes under their names exactly as registered: what readers ask for.
    QHash<QString, const TCaBaseItemClass*> FByExactName;
};

// The one factory of the process.
TCaBaseItemFactory& BaseItemFactory();
