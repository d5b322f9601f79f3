#pragma once
// The generic list of business items and the registry that re-creates items by class name.
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unClassRegistry.h"
#include <QHash>
#include <memory>
#include <vector>

// An ordered list of items, owning them unless told otherwise. Only Insert runs the items'
// insertion hooks; every change marks the project modified.
class TCaBaseItemList : public TCaPersistentBaseItem, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaBaseItemList, TCaPersistentBaseItem)

public:
    TCaBaseItemList() = default;
    explicit TCaBaseItemList(bool OwnsObjects) : FOwnsObjects(OwnsObjects) { }
    ~TCaBaseItemList() override;

    void Assign(const TObject* Src) override;

    // The unique_ptr forms hand an item over in one call; they are for a list that owns its
    // items (a list made with OwnsObjects false never frees what it is given).
    using IOwningList::Add;
    using IOwningList::Insert;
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

// The registry of business item classes by class name.
class TCaBaseItemFactory : public TClassRegistry<TCaBaseItem> {
public:
    // A new item without owner (ID 0); none for an unknown name.
    std::unique_ptr<TCaBaseItem> CreateCaBaseItemByName(const QString& AClassName) const { return CreateByName(AClassName); }
};

// The one factory of the process.
TCaBaseItemFactory& BaseItemFactory();

// A reader's new child item: its owner set to AOwner, added to AList and, when it reads,
// handed its own element, after which it receives the reader's events (Child). Nothing when
// the list refuses it (the item is freed).
void AddReadingChild(TObject* AOwner, IOwningList& AList, std::unique_ptr<TCaBaseItem> AItem,
                     const TCaSAXAttributes& Attrs, TObject*& Child);
