/*
 * Records source and copy pairs in an ordered list, with two hashes that answer lookups in either
 * direction; each change to the list must be matched in both.
 */
#include "Drawing/controller/base/unAddObjectList.h"
#include <algorithm>

void TAddObjectList::Index(const TEntry& AEntry)
{
    if (!FDstOfSrc.contains(AEntry.Src))
        FDstOfSrc.insert(AEntry.Src, AEntry.Dst);
    if (!FSrcOfDst.contains(AEntry.Dst))
        FSrcOfDst.insert(AEntry.Dst, AEntry.Src);
}

void TAddObjectList::Add(TObject* ASrcObj, TObject* ADstObj)
{
    if (FDstOfSrc.contains(ASrcObj))
        return;
    FEntries.push_back({ASrcObj, ADstObj});
    Index(FEntries.back());
}

void TAddObjectList::Remove(TObject* ASrcObj)
{
    if (!FDstOfSrc.contains(ASrcObj))
        return;
    std::erase_if(FEntries, [ASrcObj](const TEntry& e) { return e.Src == ASrcObj; });
    // Rebuilt because a later entry may now come first: with A-X and B-X, removing A makes X lead
    // to B.
    FDstOfSrc.clear();
    FSrcOfDst.clear();
    for (const TEntry& e : FEntries)
        Index(e);
}

void TAddObjectList::Clear()
{
    FEntries.clear();
    FDstOfSrc.clear();
    FSrcOfDst.clear();
}
