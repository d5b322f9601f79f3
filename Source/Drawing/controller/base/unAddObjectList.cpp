#include "Drawing/controller/base/unAddObjectList.h"

void TAddObjectList::Add(TObject* ASrcObj, TObject* ADstObj)
{
    if (TObject* old = FDstOfSrc.value(ASrcObj, nullptr))
        FSrcOfDst.remove(old);
    FDstOfSrc.insert(ASrcObj, ADstObj);
    FSrcOfDst.insert(ADstObj, ASrcObj);
}

void TAddObjectList::Clear()
{
    FDstOfSrc.clear();
    FSrcOfDst.clear();
}
