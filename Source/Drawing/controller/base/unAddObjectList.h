#pragma once
// The copy/paste map of a project: each source item to the copy made of it, in the order the
// pairs were recorded.
#include "BusiModel/foundation/unObject.h"
#include <QHash>
#include <vector>

class TAddObjectList : public TObject {
public:
    CA_CLASS(TAddObjectList, TObject)
    // A source already recorded keeps its first copy.
    void Add(TObject* ASrcObj, TObject* ADstObj);
    // The copy of the first entry of that source; none when none.
    TObject* Exists(TObject* ASrcObj) const { return FDstOfSrc.value(ASrcObj, nullptr); }
    // The source of the first entry of that copy; none when none.
    TObject* GetSrcObj(TObject* ADstObj) const { return FSrcOfDst.value(ADstObj, nullptr); }
    // Deletes every entry of that source.
    void Remove(TObject* ASrcObj);
    void Clear();
    int Count() const { return int(FEntries.size()); }

private:
    struct TEntry {
        TObject* Src;
        TObject* Dst;
    };
    void Index(const TEntry& AEntry);
    std::vector<TEntry> FEntries;
    // First-match indexes over FEntries, so lookups answer as a walk in list order would.
    QHash<TObject*, TObject*> FDstOfSrc;
    QHash<TObject*, TObject*> FSrcOfDst;
};
