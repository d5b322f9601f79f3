#pragma once
// An ordered list of objects that owns them (freeing each one it drops) when it is made
// owning, and only refers to them otherwise.
#include "BusiModel/foundation/unObject.h"
#include <vector>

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
