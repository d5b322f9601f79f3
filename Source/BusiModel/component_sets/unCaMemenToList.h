#pragma once
// The owned child snapshots of a snapshot that takes snapshots of one class only (TSnap):
// Add answers -1 and Insert does nothing for any other, which the caller keeps; a position
// outside 0..Count appends.
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <memory>
#include <vector>

template <class TSnap> class TCaMemenToList {
public:
    int Add(TCaMemenTo* AItem)
    {
        if (!dynamic_cast<TSnap*>(AItem))
            return -1;
        Insert(Count(), AItem);
        return Count() - 1;
    }
    void Insert(int AIndex, TCaMemenTo* AItem)
    {
        auto* item = dynamic_cast<TSnap*>(AItem);
        if (!item)
            return;
        if (AIndex < 0 || AIndex > Count())
            AIndex = Count();
        FItems.emplace(FItems.begin() + AIndex, item);
    }
    // A position outside the list does nothing.
    void Delete(int AIndex)
    {
        if (AIndex >= 0 && AIndex < Count())
            FItems.erase(FItems.begin() + AIndex);
    }
    int Remove(const TCaMemenTo* AItem)
    {
        const int index = IndexOf(AItem);
        Delete(index);
        return index;
    }
    // The snapshot taken out of the list; none when it is not there.
    std::unique_ptr<TSnap> Extract(const TCaMemenTo* AItem)
    {
        const int index = IndexOf(AItem);
        if (index < 0)
            return nullptr;
        std::unique_ptr<TSnap> item = std::move(FItems[size_t(index)]);
        FItems.erase(FItems.begin() + index);
        return item;
    }
    // A list index error for a position outside the list.
    void Move(int CurIndex, int NewIndex)
    {
        if (CurIndex < 0 || CurIndex >= Count())
            RaiseListIndexError(CurIndex);
        if (NewIndex < 0 || NewIndex >= Count())
            RaiseListIndexError(NewIndex);
        std::unique_ptr<TSnap> item = std::move(FItems[size_t(CurIndex)]);
        FItems.erase(FItems.begin() + CurIndex);
        FItems.insert(FItems.begin() + NewIndex, std::move(item));
    }
    int IndexOf(const TCaMemenTo* AItem) const
    {
        for (int i = 0; i < Count(); ++i)
            if (FItems[size_t(i)].get() == AItem)
                return i;
        return -1;
    }
    int Count() const { return int(FItems.size()); }
    // None outside the list.
    TSnap* GetItem(int AIndex) const { return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr; }
    void Clear() { FItems.clear(); }

protected:
    std::vector<std::unique_ptr<TSnap>> FItems;
};
