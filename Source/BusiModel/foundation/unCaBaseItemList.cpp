/*
 * Keeps an ordered vector of item pointers and ties each change to the project's modified flag.
 * Removal takes the pointer out of the vector before Release, which deletes the object only if
 * FOwnsObjects is set, so an item's destructor never finds itself still listed. The changing
 * methods end in MarkProjectModified, even when a removal found nothing or a move went nowhere.
 * The free functions at the end provide the shared factory and attach items created while a file
 * is read.
 */
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QScopeGuard>
#include <algorithm>

TCaBaseItemList::~TCaBaseItemList()
{
    std::vector<TObject*> items;
    items.swap(FItems);
    for (TObject* obj : items)
        Release(obj);
}

void TCaBaseItemList::Release(TObject* obj) const
{
    if (FOwnsObjects)
        delete obj;   // the list owns its items
}

void TCaBaseItemList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void TCaBaseItemList::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    MarkProjectModified();
}

int TCaBaseItemList::Add(TObject* AObj)
{
    FItems.push_back(AObj);
    MarkProjectModified();
    return Count() - 1;
}

// Unlike Add, this requires a TCaBaseItem and runs its insert hooks. BeforeInsert receives this
// list as sender to check against the item's owner, and runs while the vector is unchanged, so an
// exception there leaves the list as it was.
void TCaBaseItemList::Insert(int index, TObject* AObj)
{
    auto* item = Supports<TCaBaseItem>(AObj);
    if (!item)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    // An index out of range appends: with 3 items, both -1 and 7 give position 3.
    const int pos = (index < 0 || index > Count()) ? Count() : index;
    item->BeforeInsert(this, pos);
    FItems.insert(FItems.begin() + pos, AObj);
    item->AfterInsert(this, pos);
    MarkProjectModified();
}

void TCaBaseItemList::Delete(int index)
{
    CheckIndex(index);
    TObject* obj = FItems[size_t(index)];
    FItems.erase(FItems.begin() + index);
    Release(obj);
    MarkProjectModified();
}

int TCaBaseItemList::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index >= 0) {
        FItems.erase(FItems.begin() + index);
        Release(AObj);
    }
    MarkProjectModified();
    return index;
}

TObject* TCaBaseItemList::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    TObject* result = nullptr;
    if (index >= 0) {
        // Nothing is released here, so the caller now holds the item; its owner pointer stays as
        // it was.
        result = FItems[size_t(index)];
        FItems.erase(FItems.begin() + index);
    }
    MarkProjectModified();
    return result;
}

void TCaBaseItemList::Move(int CurIndex, int NewIndex)
{
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex != NewIndex) {
        TObject* obj = FItems[size_t(CurIndex)];
        FItems.erase(FItems.begin() + CurIndex);
        // NewIndex is the final position: moving 0 to 2 in A B C D gives B C D, then B C A D.
        FItems.insert(FItems.begin() + NewIndex, obj);
    }
    MarkProjectModified();
}

void TCaBaseItemList::Clear()
{
    std::vector<TObject*> items;
    items.swap(FItems);
    for (TObject* obj : items)
        Release(obj);
    MarkProjectModified();
}

int TCaBaseItemList::IndexOf(const TObject* AObj) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AObj);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TObject* TCaBaseItemList::GetItem(int index) const
{
    return (index < 0 || index >= Count()) ? nullptr : FItems[size_t(index)];
}

namespace {

int CompareItemProps(const TObject* a, const TObject* b, const QStringList& keys, const QList<quint32>& options)
{
    if (!Supports<const TCaBaseItem>(a) || !Supports<const TCaBaseItem>(b))
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return ComparePropKeys(a, b, keys, options);
}

} // namespace

void TCaBaseItemList::Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions)
{
    // Checked up front because a list of one item never reaches the comparison, and so that a
    // wrong type throws before anything is reordered.
    for (TObject* obj : FItems)
        if (!Supports<TCaBaseItem>(obj))
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    // A merge sort: failed comparisons and NaN count as equal, which a quicksort must not meet.
    std::stable_sort(FItems.begin(), FItems.end(), [&](const TObject* a, const TObject* b) {
        return CompareItemProps(a, b, lstPropName, lstOptions) < 0;
    });
    MarkProjectModified();
}

QString TCaBaseItemList::GetUniqueName(const QString& AName) const
{
    QString name = AName;
    for (size_t i = 0; i < FItems.size();) {
        auto* item = Supports<const TCaBaseItem>(FItems[i]);
        if (!item)
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        if (item->GetName() == name) {
            name += QStringLiteral("[1]");
            // The longer name may match an item already passed, so the search restarts: with
            // "A[1]" and "A" present, "A" becomes "A[1][1]".
            i = 0;
        } else {
            ++i;
        }
    }
    return name;
}

TCaBaseItemFactory& BaseItemFactory()
{
    static TCaBaseItemFactory factory;
    return factory;
}

void AddReadingChild(TObject* AOwner, IOwningList& AList, std::unique_ptr<TCaBaseItem> AItem,
                     const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (!AItem)
        return;
    // Must precede SetOwner, which may assign an ID: deferral takes effect only while the ID is 0.
    AItem->DeferIDPathHash();
    AItem->SetOwner(AOwner);
    TCaBaseItem* raw = AItem.get();
    if (AList.Add(std::move(AItem)) < 0)
        return;
    // One that stores no ID, or fails before it reads it, enters under the ID it was given.
    auto enter = qScopeGuard([raw] { raw->EnterDeferredIDPathHash(); });
    // An item that reads nothing yet takes no events.
    if (auto* reader = Supports<IShSAXReader>(raw))
        StartOwnedChild(reader, raw, Attrs, Child);
}
