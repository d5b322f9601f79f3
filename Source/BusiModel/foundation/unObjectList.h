#pragma once
// An ordered list of objects that owns them (freeing each one it drops) when it is made
// owning, and only refers to them otherwise.
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <algorithm>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The position of the object among owned items (a vector-like list of unique_ptr); -1 for none
// or an object not held.
template <class TOwnedItems> int IndexOfOwned(const TOwnedItems& Items, const TObject* AObj)
{
    if (!AObj)
        return -1;
    const auto it = std::find_if(Items.begin(), Items.end(), [AObj](const auto& p) {
        return static_cast<const TObject*>(p.get()) == AObj;
    });
    return it == Items.end() ? -1 : int(it - Items.begin());
}

// Moves the item at CurIndex to NewIndex; raises EListError for an index outside.
template <class T> void MoveOwned(std::vector<std::unique_ptr<T>>& Items, int CurIndex, int NewIndex)
{
    const int count = int(Items.size());
    if (CurIndex < 0 || CurIndex >= count)
        RaiseListIndexError(CurIndex);
    if (NewIndex < 0 || NewIndex >= count)
        RaiseListIndexError(NewIndex);
    std::unique_ptr<T> moving = std::move(Items[size_t(CurIndex)]);
    Items.erase(Items.begin() + CurIndex);
    Items.insert(Items.begin() + NewIndex, std::move(moving));
}

// Takes AItem into the owned items at AIndex (outside 0..Count: at the end) with the item's
// insertion hooks told the holder; answers the position.
template <class T> int InsertOwned(std::vector<std::unique_ptr<T>>& Items, TObject* AHolder, int AIndex, T* AItem)
{
    const int count = int(Items.size());
    if (AIndex < 0 || AIndex > count)
        AIndex = count;
    AItem->BeforeInsert(AHolder, AIndex);
    Items.emplace(Items.begin() + AIndex, AItem);
    AItem->AfterInsert(AHolder, AIndex);
    return AIndex;
}

// Takes the item at AIndex out of the owned items after its deletion hook; the caller owns it.
template <class T> std::unique_ptr<T> TakeOwned(std::vector<std::unique_ptr<T>>& Items, TObject* AHolder, int AIndex)
{
    Items[size_t(AIndex)]->BeforeDele(AHolder);
    std::unique_ptr<T> item = std::move(Items[size_t(AIndex)]);
    Items.erase(Items.begin() + AIndex);
    return item;
}

// Erases (frees) the item at AIndex; raises EListError for an index outside.
template <class T> void EraseOwned(std::vector<std::unique_ptr<T>>& Items, int AIndex)
{
    if (AIndex < 0 || AIndex >= int(Items.size()))
        RaiseListIndexError(AIndex);
    Items.erase(Items.begin() + AIndex);
}

// Takes the item at AIndex out without freeing it or telling it; the caller owns it.
template <class T> T* ReleaseOwned(std::vector<std::unique_ptr<T>>& Items, int AIndex)
{
    T* item = Items[size_t(AIndex)].release();
    Items.erase(Items.begin() + AIndex);
    return item;
}

// A new T made in the storage of the last spare object that is exactly a T (the spares
// passed over are freed), or in new storage when none is. A T whose default construction
// could raise is always made in new storage.
template <class T, class TBase> std::unique_ptr<T> RenewOwned(std::vector<std::unique_ptr<TBase>>& ASpares)
{
    if constexpr (std::is_nothrow_default_constructible_v<T>)
        while (!ASpares.empty()) {
            std::unique_ptr<TBase> spare = std::move(ASpares.back());
            ASpares.pop_back();
            if (typeid(*spare) != typeid(T))
                continue;
            T* storage = static_cast<T*>(spare.release());
            std::destroy_at(storage);
            return std::unique_ptr<T>(std::construct_at(storage));
        }
    return std::make_unique<T>();
}

class TObjectList {
public:
    explicit TObjectList(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
    ~TObjectList() { Clear(); }
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    // Appends (an owning list takes the object) and answers its index.
    int Add(TObject* AObj);
    // Raises EListError for an index outside the list; frees the object when owning.
    void Delete(int index);
    // Takes the object out without freeing it; nullptr when it is not in the list.
    TObject* Extract(TObject* AObj);
    void Clear();
    int Count() const { return int(FItems.size()); }
    // Raises EListError for an index outside the list.
    TObject* Items(int index) const;
    int IndexOf(const TObject* AObj) const;
    bool OwnsObjects() const { return FOwnsObjects; }

private:
    std::vector<TObject*> FItems;
    bool FOwnsObjects;
};
