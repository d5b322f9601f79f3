/*
 * Splits an item into small interfaces for identity, child list, named properties and tree node,
 * and joins them in one class; code that holds one of them can reach another by dynamic_cast.
 * TBaseItem supplies the shared state: owner, children and flags. Its list calls hooks on the
 * child being inserted or deleted, so a derived class can react, or refuse beforehand by raising.
 * Ownership runs down through FItems, while FOwner only points up.
 */
#pragma once
// The light item tree: owner, owned children, display flags and published properties.
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unPropUtils.h"
#include <QObject>
#include <memory>
#include <vector>

// The object behind an interface.
struct IInterfaceRef {
    virtual ~IInterfaceRef() = default;
    // Gives one address to compare, since pointers to different interfaces of the same object
    // differ.
    virtual TObject* GetObject() = 0;
};

// A child list. Add and Insert take ownership of the object when they succeed.
struct IList {
    virtual ~IList() = default;
    virtual int Add(TObject* AObj) = 0;
    virtual void Insert(int index, TObject* AObj) = 0;
    virtual void Delete(int index) = 0;
    virtual int Remove(TObject* AObj) = 0;
    virtual TObject* Extract(TObject* AObj) = 0;
    virtual void Move(int CurIndex, int NewIndex) = 0;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual int IndexOf(const TObject* AObj) const = 0;
    virtual TObject* GetItem(int index) const = 0;
    virtual void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) = 0;
};

// A list that owns its children: the unique_ptr forms hand an object over in one call. The
// list holds it once the call succeeds; an object the list refuses (Add answers -1, Insert
// leaves the count as it was, or either raises) is freed.
struct IOwningList : IList {
    using IList::Add;
    using IList::Insert;
    template <class T> int Add(std::unique_ptr<T> AObj)
    {
        // AObj keeps the object during the call, so its destructor frees a refused one; only an
        // index of 0 or more makes it let go, since the list is then the owner.
        const int index = Add(static_cast<TObject*>(AObj.get()));
        if (index >= 0)
            (void)AObj.release();
        return index;
    }
    template <class T> void Insert(int index, std::unique_ptr<T> AObj)
    {
        // Insert has no result, so the count decides: 3 before and 4 after means taken, 3 and 3
        // means refused, and AObj then frees the object.
        const int before = Count();
        Insert(index, static_cast<TObject*>(AObj.get()));
        if (Count() != before)
            (void)AObj.release();
    }
};

// Property access by name. Status 0 success, 1 failure.
struct IObjOperate {
    virtual ~IObjOperate() = default;
    virtual TFieldInfo GetPropInfo(const QString& propname) const = 0;
    virtual bool HasProperty(const QString& name) const = 0;
    virtual int EnumProperties(TEPropertyList* proplst) const = 0;
    virtual int GetProp(const QString& PropName, QVariant& value) const = 0;
    virtual int GetEditProp(const QString& PropName, QVariant& value) const = 0;
    virtual int SetProp(const QString& PropName, const QVariant& value) = 0;
};

// The tree-node operations.
struct IBaseItem {
    virtual ~IBaseItem() = default;
    virtual void Assign(const TObject* src) = 0;
    virtual bool Equals(const TObject* Item) const = 0;
    virtual TObject* GetRoot() = 0;
    virtual void SetOwner(TObject* AOwner) = 0;
    virtual TObject* GetOwner() const = 0;
    virtual int GetLayer() const = 0;
    virtual bool GetExpanded() const = 0;
    virtual void Expand(bool Recurse) = 0;
    virtual void Collapse(bool Recurse) = 0;
    virtual bool HasChild() const = 0;
    virtual bool GetSelected() const = 0;
    virtual void SetSelected(bool val) = 0;
    virtual qint32 GetTag() const = 0;
    virtual void SetTag(qint32 val) = 0;
};

// Raises the assertion failure of an insertion or deletion by a list that is not the owner.
void CheckSenderIsOwner(const TObject* Sender, const TObject* Owner, bool Insertion);

class TBaseItem : public TObject, public IInterfaceRef, public IOwningList, public IObjOperate, public IBaseItem {
    // Q_GADGET gives the class a meta-object without QObject, so its Q_PROPERTY entries can be
    // found by name. Expanded has no WRITE and changes through Expand, Collapse or Assign.
    Q_GADGET
    CA_CLASS(TBaseItem, TObject)
    Q_PROPERTY(bool Selected READ GetSelected WRITE SetSelected)
    Q_PROPERTY(qint32 Tag READ GetTag WRITE SetTag)
    Q_PROPERTY(bool Expanded READ GetExpanded)

public:
    TBaseItem() = default;
    ~TBaseItem() override;
    // The unique_ptr children cannot be copied; Assign carries over the plain state instead.
    TBaseItem(const TBaseItem&) = delete;
    TBaseItem& operator=(const TBaseItem&) = delete;

    // Runs before the child enters the list; Index is its coming position. An override that raises
    // stops the insertion, and one that does not call the base drops the owner check.
    virtual void BeforeInsert(TObject* Sender, int Index);
    virtual void AfterInsert(TObject* Sender, int Index);
    // Called by Delete, Remove and Clear while the child is still in the list, but not by Extract
    // or the destructor.
    virtual void BeforeDele(TObject* Sender);

    TObject* GetObject() override { return this; }

    void Assign(const TObject* src) override;
    bool Equals(const TObject* Item) const override;
    TObject* GetRoot() override;
    void SetOwner(TObject* AOwner) override;
    TObject* GetOwner() const override { return FOwner; }
    int GetLayer() const override;
    bool GetExpanded() const override { return FExpanded; }
    void Expand(bool Recurse) override;
    void Collapse(bool Recurse) override;
    bool HasChild() const override { return FItems != nullptr; }
    bool GetSelected() const override { return FSelected; }
    void SetSelected(bool val) override { FSelected = val; }
    qint32 GetTag() const override { return FTag; }
    void SetTag(qint32 val) override { FTag = val; }

    TFieldInfo GetPropInfo(const QString& propname) const override;
    bool HasProperty(const QString& name) const override;
    int EnumProperties(TEPropertyList* proplst) const override;
    int GetProp(const QString& PropName, QVariant& value) const override;
    int GetEditProp(const QString& PropName, QVariant& value) const override;
    int SetProp(const QString& PropName, const QVariant& value) override;

    using IOwningList::Add;
    using IOwningList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override;
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    // Orders this list alone; the children's own lists keep their order.
    void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) override;

protected:
    // Null for a root. GetRoot and GetLayer follow it upward until null, so owners must not form a
    // ring.
    TBaseItem* FOwner = nullptr;
    // Null stands for no children; FreeListIfEmpty restores that after a removal. Pointers to the
    // children stay valid when the vector grows, because only the unique_ptrs move.
    std::unique_ptr<std::vector<std::unique_ptr<TBaseItem>>> FItems;
    bool FExpanded = false;
    bool FSelected = false;
    qint32 FTag = 0;

private:
    void FreeListIfEmpty();
};
