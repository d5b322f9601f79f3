#pragma once
// Undo snapshots: one records the state of an object and can write it back later.
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QString>
#include <memory>
#include <vector>

class TCaMemenTo : public TObject {
public:
    TCaMemenTo() = default;
    virtual void MemenTo(TObject* ADataItem) = 0;
    virtual void RestoreTo(TObject* ADataItem) = 0;
    virtual bool EqualsDataItem(TObject* ADataItem) = 0;
};

// The state every business item has. Subclasses call the inherited MemenTo and RestoreTo
// first and add their own fields.
class TCaBaseItemMemoTo : public TCaMemenTo {
public:
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject* ADataItem) override;
    virtual TObject* GetOwner() const { return FOwner; }

    void SetOwner(TObject* AOwner) { FOwner = AOwner; }
    QString ID() const { return QString::number(FID); }
    quint32 IDValue() const { return FID; }
    QString IDPath() const { return FIDPath; }

protected:
    quint32 FID = 0;
    QString FIDPath;
    TObject* FOwner = nullptr;
    QString FCode;
    QString FName;
    bool FExpanded = false;
    bool FSelected = false;
    qint32 FTag = 0;
};

// The owned sub-snapshots of a snapshot, all of class T: anything else is refused (Add -1,
// Insert nothing) and stays with the caller. A position outside 0..Count appends.
template <class T> class TCaMemenToList {
public:
    int Add(TCaMemenTo* AItem)
    {
        if (!dynamic_cast<T*>(AItem))
            return -1;
        Insert(Count(), AItem);
        return Count() - 1;
    }
    void Insert(int AIndex, TCaMemenTo* AItem)
    {
        auto* item = dynamic_cast<T*>(AItem);
        if (!item)
            return;
        if (AIndex < 0 || AIndex > Count())
            AIndex = Count();
        FItems.emplace(FItems.begin() + AIndex, item);
    }
    void Append(std::unique_ptr<T> AItem) { FItems.push_back(std::move(AItem)); }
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
    // None when the snapshot is not in the list.
    std::unique_ptr<T> Extract(const TCaMemenTo* AItem)
    {
        const int index = IndexOf(AItem);
        if (index < 0)
            return nullptr;
        std::unique_ptr<T> item = std::move(FItems[size_t(index)]);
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
        std::unique_ptr<T> item = std::move(FItems[size_t(CurIndex)]);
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
    // None outside the list.
    T* GetItem(int AIndex) const { return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr; }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    std::vector<std::unique_ptr<T>> FItems;
};
