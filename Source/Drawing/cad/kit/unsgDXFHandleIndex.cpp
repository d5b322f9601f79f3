#include "Drawing/cad/kit/unsgDXFConverter.h"

void TsgDXFConverter::UpdateHandleIndex()
{
    const int count = GetCount(csEntities);
    if (!FHandleIndexValid || count < FHandleIndexCount) {
        FHandleIndex.clear();
        FHandleIndex.reserve(count);
        FHandleIndexCount = 0;
        FHandleIndexValid = true;
        AddFreeingListener([this] { FHandleIndexValid = false; });
    }
    // New entities are appended; the first of a handle wins, as a scan in order would find it.
    for (int i = FHandleIndexCount; i < count; ++i) {
        TsgDXFEntity* e = GetEntity(csEntities, i);
        if (!FHandleIndex.contains(e->Handle()))
            FHandleIndex.insert(e->Handle(), e);
    }
    FHandleIndexCount = count;
}

TsgDXFEntity* TsgDXFConverter::FindEntityByHandleText(const QString& AHandle)
{
    bool ok = false;
    const quint64 handle = AHandle.toULongLong(&ok, 10);
    // 0 is no handle: the records never written have it.
    if (!ok || handle == 0 || QString::number(handle) != AHandle)
        return nullptr;
    UpdateHandleIndex();
    TsgDXFEntity* e = FHandleIndex.value(handle);
    return e && e->Handle() == handle ? e : nullptr;
}
