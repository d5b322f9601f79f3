#pragma once
// A list that takes objects of one class only (IList): it frees them when made owning and only
// refers to them otherwise. Sorts by published properties keep equal items in their order.
#include "BusiModel/foundation/unBaseItem.h"
#include <algorithm>
#include <memory>
#include <vector>

template <class TItem> class TCaClassList : public TObject, public IList {
public:
    explicit TCaClassList(bool AOwnsItems) : FOwnsItems(AOwnsItems) { }
    ~TCaClassList() override { Clear(); }
    TCaClassList(const TCaClassList&) = delete;
    TCaClassList& operator=(const TCaClassList&) = delete;

    static bool Accepts(const TObject* AObj) { return dynamic_cast<const TItem*>(AObj) != nullptr; }
    // -1 for nil or another class.
    int Add(TObject* AObj) override
    {
        if (!Accepts(AObj))
            return -1;
        FItems.push_back(AObj);
        return Count() - 1;
    }
    // An index outside 0..Count appends; another class is refused.
    void Insert(int index, TObject* AObj) override
    {
        if (!Accepts(AObj))
            return;
        if (index < 0 || index > Count())
            FItems.push_back(AObj);
        else
            FItems.insert(FItems.begin() + index, AObj);
    }
    // An index outside the list does nothing.
    void Delete(int index) override
    {
        if (index < 0 || index >= Count())
            return;
        TObject* item = FItems[size_t(index)];
        FItems.erase(FItems.begin() + index);
        Release(item);
    }
    int Remove(TObject* AObj) override
    {
        const int index = AObj ? IndexOf(AObj) : -1;
        if (index >= 0)
            Delete(index);
        return index;
    }
    TObject* Extract(TObject* AObj) override
    {
        const int index = AObj ? IndexOf(AObj) : -1;
        if (index < 0)
            return nullptr;
        FItems.erase(FItems.begin() + index);
        return AObj;
    }
    void Move(int CurIndex, int NewIndex) override
    {
        if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count() || CurIndex == NewIndex)
            return;
        TObject* item = FItems[size_t(CurIndex)];
        FItems.erase(FItems.begin() + CurIndex);
        FItems.insert(FItems.begin() + NewIndex, item);
    }
    void Clear() override
    {
        std::vector<TObject*> items;
        items.swap(FItems);
        for (TObject* item : items)
            Release(item);
    }
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override
    {
        const auto it = std::find(FItems.begin(), FItems.end(), AObj);
        return it == FItems.end() ? -1 : int(it - FItems.begin());
    }
    // nullptr outside 0..Count-1.
    TObject* GetItem(int index) const override { return index >= 0 && index < Count() ? FItems[size_t(index)] : nullptr; }
    // Numbers as numbers, texts ordinally, other kinds equal; bit 0 of an option reverses its key.
    void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) override
    {
        std::stable_sort(FItems.begin(), FItems.end(), [&](const TObject* a, const TObject* b) {
            return ComparePropKeys(a, b, lstPropName, lstOptions) < 0;
        });
    }
    bool OwnsItems() const { return FOwnsItems; }

protected:
    // Appends without a check (the caller has checked the class).
    void Append(TObject* AObj) { FItems.push_back(AObj); }
    const std::vector<TObject*>& Items() const { return FItems; }

private:
    void Release(TObject* AObj)
    {
        if (FOwnsItems)
            std::unique_ptr<TObject>{AObj};
    }

    std::vector<TObject*> FItems;
    bool FOwnsItems;
};
