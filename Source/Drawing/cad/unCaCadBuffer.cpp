/*
 * Looks up saved page states by ID path or drawing file name with a linear, exact comparison,
 * passing over items that are not CAD buffers. Lookups return pointers the list still owns, so
 * deleting a buffer ends their use.
 */
#include "Drawing/cad/unCaCadBuffer.h"

TCaCadBuffer* TCaCadBufferList::FindCadBufferByIdPath(const QString& AIdPath) const
{
    for (TObject* obj : FItems)
        if (auto* buffer = dynamic_cast<TCaCadBuffer*>(obj); buffer && buffer->BluePrintIDPath() == AIdPath)
            return buffer;
    return nullptr;
}

TCaCadBuffer* TCaCadBufferList::FindCadBufferByBPFileName(const QString& BPFileName) const
{
    for (TObject* obj : FItems)
        if (auto* buffer = dynamic_cast<TCaCadBuffer*>(obj); buffer && buffer->BPFileName() == BPFileName)
            return buffer;
    return nullptr;
}

void TCaCadBufferList::DeleteCadBufferByIdPath(const QString& AIdPath)
{
    // Walks from the end, so among duplicates the newest position goes first, and returns at once
    // because Delete shifts the indexes.
    for (int i = Count() - 1; i >= 0; --i)
        if (auto* buffer = dynamic_cast<TCaCadBuffer*>(FItems[size_t(i)]); buffer && buffer->BluePrintIDPath() == AIdPath) {
            Delete(i);
            return;
        }
}
