#pragma once
// The indicators of one speciality as the editing grid shows them: the list's own objects,
// not owned.
#include "BusiModel/foundation/unBaseItem.h"
#include <vector>

class TCaNormItem;

class TCaSpecNormItemList : public TObject, public IList {
    CA_CLASS(TCaSpecNormItemList, TObject)
public:
    // The index of an indicator appended; -1 (nothing taken) for any other object.
    int Add(TObject* AObj) override;
    // Below 0 or beyond the count appends; other objects are ignored.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override { FItems.clear(); }
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    // nullptr outside 0..Count-1.
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override {}

private:
    std::vector<TCaNormItem*> FItems;
};
