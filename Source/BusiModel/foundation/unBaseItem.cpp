/*
 * Implements a tree in which a parent owns its children through unique_ptr and a child points back
 * with a raw pointer. Joining takes two steps: SetOwner records the parent, then Add or Insert
 * stores the child, and the base BeforeInsert raises unless the two agree. Delete, Remove and
 * Clear ask BeforeDele in the same way. The child vector is kept between calls only while it has
 * entries, because HasChild tests just the pointer.
 */
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <algorithm>

TBaseItem::~TBaseItem()
{
    FOwner = nullptr;
    // The children are destroyed here without a call of BeforeDele, unlike in Clear.
    FItems.reset();
}

void CheckSenderIsOwner(const TObject* Sender, const TObject* Owner, bool Insertion)
{
    if (Sender == Owner)
        return;
    throw EAssertionFailed(Insertion ? QStringLiteral("插入操作的Sender不是对象的Owner")
                                     : QStringLiteral("删除操作的Sender不是对象的Owner"));
}

void TBaseItem::BeforeInsert(TObject* Sender, int) { CheckSenderIsOwner(Sender, FOwner, true); }

void TBaseItem::AfterInsert(TObject*, int) { }

void TBaseItem::BeforeDele(TObject* Sender) { CheckSenderIsOwner(Sender, FOwner, false); }

void TBaseItem::Assign(const TObject* src)
{
    // Only the display state is copied; owner and children stay as they are, and a source of
    // another type changes nothing.
    if (auto* s = dynamic_cast<const TBaseItem*>(src)) {
        FExpanded = s->FExpanded;
        FSelected = s->FSelected;
        FTag = s->FTag;
    }
}

bool TBaseItem::Equals(const TObject*) const
{
    // A derived class must override Equals before its items can be compared through it.
    throw EAssertionFailed(QStringLiteral("Abstract Error"));
}

TObject* TBaseItem::GetRoot()
{
    TBaseItem* cur = this;
    while (cur->FOwner)
        cur = cur->FOwner;
    return cur;
}

void TBaseItem::SetOwner(TObject* AOwner)
{
    if (!AOwner) {
        FOwner = nullptr;
        return;
    }
    // The check precedes the assignment, so a refused owner leaves the old one in place. The
    // owner's child list is not changed here.
    auto* owner = dynamic_cast<TBaseItem*>(AOwner);
    if (!owner)
        throw ECaException(QStringLiteral("Owner不是TBaseItem"));
    FOwner = owner;
}

int TBaseItem::GetLayer() const
{
    // The root has layer 0, its child 1, a grandchild 2.
    int n = 0;
    for (const TBaseItem* cur = FOwner; cur; cur = cur->FOwner)
        ++n;
    return n;
}

void TBaseItem::Expand(bool Recurse)
{
    FExpanded = true;
    if (Recurse && FItems)
        for (auto& c : *FItems)
            c->Expand(true);
}

void TBaseItem::Collapse(bool Recurse)
{
    FExpanded = false;
    if (Recurse && FItems)
        for (auto& c : *FItems)
            c->Collapse(true);
}

TFieldInfo TBaseItem::GetPropInfo(const QString& propname) const
{
    TFieldInfo info;
    // An empty PropName tells the caller that the property was not found.
    if (!GetPropInfoByName(this, propname, info))
        info.PropName.clear();
    return info;
}

bool TBaseItem::HasProperty(const QString& name) const { return HasPropByName(this, name); }
int TBaseItem::EnumProperties(TEPropertyList* proplst) const { return GetPublishedPropsText(this, proplst); }
int TBaseItem::GetProp(const QString& PropName, QVariant& value) const { return GetPropValue(this, PropName, value); }
// Goes through the virtual GetProp, so a class that overrides GetProp changes the edit value too.
int TBaseItem::GetEditProp(const QString& PropName, QVariant& value) const { return GetProp(PropName, value); }
int TBaseItem::SetProp(const QString& PropName, const QVariant& value) { return SetPropValue(this, PropName, value); }

int TBaseItem::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TBaseItem*>(AObj);
    if (!item)
        return -1;
    if (!FItems)
        FItems = std::make_unique<std::vector<std::unique_ptr<TBaseItem>>>();
    const int index = int(FItems->size());
    try {
        item->BeforeInsert(this, index);
    } catch (...) {
        // A raising BeforeInsert must not leave a fresh empty list behind, or HasChild would
        // answer true. The item is not stored yet, so it still belongs to the caller.
        FreeListIfEmpty();
        throw;
    }
    FItems->emplace_back(item);
    item->AfterInsert(this, index);
    return index;
}

void TBaseItem::Insert(int index, TObject* AObj)
{
    auto* item = dynamic_cast<TBaseItem*>(AObj);
    if (!item)
        return;
    if (!FItems)
        FItems = std::make_unique<std::vector<std::unique_ptr<TBaseItem>>>();
    const int count = int(FItems->size());
    // With 3 children, index 1 inserts before the second, while -1 or 7 becomes 3, which appends.
    const int pos = (index < 0 || index > count) ? count : index;
    try {
        item->BeforeInsert(this, pos);
    } catch (...) {
        FreeListIfEmpty();
        throw;
    }
    FItems->emplace(FItems->begin() + pos, item);
    item->AfterInsert(this, pos);
}

void TBaseItem::Delete(int index)
{
    if (!FItems || index < 0 || index >= int(FItems->size()))
        return;
    (*FItems)[size_t(index)]->BeforeDele(this);
    // Erasing destroys the child, so BeforeDele has to run first; if it raises, the list is
    // unchanged.
    FItems->erase(FItems->begin() + index);
    FreeListIfEmpty();
}

int TBaseItem::Remove(TObject* AObj)
{
    if (!FItems || !dynamic_cast<TBaseItem*>(AObj))
        return -1;
    const int index = IndexOf(AObj);
    if (index < 0)
        return -1;
    (*FItems)[size_t(index)]->BeforeDele(this);
    FItems->erase(FItems->begin() + index);
    FreeListIfEmpty();
    return index;
}

TObject* TBaseItem::Extract(TObject* AObj)
{
    if (!FItems)
        return nullptr;
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    // The release comes before the erase, which would otherwise destroy the object. BeforeDele is
    // not asked and the item's FOwner stays set; the caller owns the result.
    TBaseItem* item = (*FItems)[size_t(index)].release();
    FItems->erase(FItems->begin() + index);
    FreeListIfEmpty();
    return item;
}

void TBaseItem::Move(int CurIndex, int NewIndex)
{
    if (!FItems)
        return;
    const int n = int(FItems->size());
    if (CurIndex < 0 || CurIndex >= n || NewIndex < 0 || NewIndex >= n || CurIndex == NewIndex)
        return;
    auto item = std::move((*FItems)[size_t(CurIndex)]);
    FItems->erase(FItems->begin() + CurIndex);
    // NewIndex counts after the removal: A B C D with Move(0, 2) becomes B C D, then B C A D.
    FItems->insert(FItems->begin() + NewIndex, std::move(item));
}

void TBaseItem::Clear()
{
    if (!FItems)
        return;
    while (!FItems->empty()) {
        // Works from the back; when BeforeDele raises, that child and those before it remain.
        FItems->back()->BeforeDele(this);
        FItems->pop_back();
    }
    FItems.reset();
}

int TBaseItem::Count() const { return FItems ? int(FItems->size()) : 0; }

int TBaseItem::IndexOf(const TObject* AObj) const
{
    if (!FItems)
        return -1;
    for (size_t i = 0; i < FItems->size(); ++i)
        if ((*FItems)[i].get() == AObj)
            return int(i);
    return -1;
}

TObject* TBaseItem::GetItem(int index) const
{
    if (!FItems || index < 0 || index >= int(FItems->size()))
        return nullptr;
    return (*FItems)[size_t(index)].get();
}

void TBaseItem::Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions)
{
    if (!FItems)
        return;
    // A merge sort: the comparison may treat incomparable values as equal, which a
    // quicksort must not meet.
    std::stable_sort(FItems->begin(), FItems->end(), [&](const auto& a, const auto& b) {
        return ComparePropKeys(a.get(), b.get(), lstPropName, lstOptions) < 0;
    });
}

void TBaseItem::FreeListIfEmpty()
{
    if (FItems && FItems->empty())
        FItems.reset();
}
