#pragma once
// The list operations every node of a binding template shares: an ordered list that owns
// its children and takes only objects of its one child class.
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unObjectList.h"
#include <memory>
#include <vector>

template <class TChild> class TCaQDDEOwnedList : public IOwningList {
public:
    using IOwningList::Add;
    using IOwningList::Insert;

    // -1 for none or an object of another class; otherwise the new index.
    int Add(TObject* AObj) override
    {
        TChild* child = Accept(AObj);
        if (!child)
            return -1;
        FItems.emplace_back(child);
        return Count() - 1;
    }
    // An index below 0 or above Count appends; a refused object is ignored.
    void Insert(int index, TObject* AObj) override
    {
        TChild* child = Accept(AObj);
        if (!child)
            return;
        if (index < 0 || index > Count())
            index = Count();
        FItems.emplace(FItems.begin() + index, child);
    }
    // Nothing for an index out of range.
    void Delete(int index) override
    {
        if (index >= 0 && index < Count())
            FItems.erase(FItems.begin() + index);
    }
    // The child's former index, or -1 when it is not held.
    int Remove(TObject* AObj) override
    {
        const int index = IndexOf(AObj);
        if (index >= 0)
            FItems.erase(FItems.begin() + index);
        return index;
    }
    // The child handed over to the caller; none when it is not held.
    TObject* Extract(TObject* AObj) override
    {
        const int index = IndexOf(AObj);
        return index < 0 ? nullptr : ReleaseOwned(FItems, index);
    }
    // Raises EListError for an index outside the list.
    void Move(int CurIndex, int NewIndex) override { MoveOwned(FItems, CurIndex, NewIndex); }
    void Clear() override { FItems.clear(); }
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override { return IndexOfOwned(FItems, AObj); }
    // None for an index out of range.
    TObject* GetItem(int index) const override { return Item(index); }
    void Sort(const QStringList&, const QList<quint32>&) override { }

    TChild* Item(int index) const
    {
        return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
    }
    const std::vector<std::unique_ptr<TChild>>& Items() const { return FItems; }

protected:
    // Appends a copy (a new child given Assign) of each child of the source.
    void AppendCopiesOf(const TCaQDDEOwnedList<TChild>& ASource)
    {
        for (const auto& child : ASource.FItems) {
            auto copy = std::make_unique<TChild>();
            copy->Assign(child.get());
            Append(std::move(copy));
        }
    }
    // Appends a child made here.
    TChild* Append(std::unique_ptr<TChild> AChild)
    {
        FItems.push_back(std::move(AChild));
        return FItems.back().get();
    }

private:
    static TChild* Accept(TObject* AObj)
    {
        if constexpr (std::is_same_v<TChild, TObject>)
            return AObj;
        else
            return dynamic_cast<TChild*>(AObj);
    }

    std::vector<std::unique_ptr<TChild>> FItems;
};
