#pragma once
// The copy/paste map of a project: each source item to the copy made of it.
#include "BusiModel/foundation/unObject.h"
#include <QHash>

class TAddObjectList : public TObject {
public:
    CA_CLASS(TAddObjectList, TObject)
    // A source copied again maps to its newest copy.
    void Add(TObject* ASrcObj, TObject* ADstObj);
    // The copy of a source; none when none.
    TObject* Exists(TObject* ASrcObj) const { return FDstOfSrc.value(ASrcObj, nullptr); }
    // The source of a copy; none when none.
    TObject* GetSrcObj(TObject* ADstObj) const { return FSrcOfDst.value(ADstObj, nullptr); }
    void Clear();
    int Count() const { return int(FDstOfSrc.size()); }

private:
    QHash<TObject*, TObject*> FDstOfSrc;
    QHash<TObject*, TObject*> FSrcOfDst;
};
