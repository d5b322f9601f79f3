#pragma once
// What the CAD text search window asks of the window that shows the drawing; it knows nothing
// else of it.
#include <QList>
#include <QString>

#include "Drawing/controller/base/unCaCheckImageFormIntf.h"

class TsgDXFEntity;

// {F658789C-42EA-4257-B1CF-BDA5A7987CEB}
struct ILookupOper {
    virtual ~ILookupOper() = default;
    // Shows the entity and blinks it; its box in drawing units.
    virtual TCaEntityRect LocateEntity(TsgDXFEntity* AEntity) = 0;
    virtual void UpdateFrm() = 0;
    // Appends every matching text entity; AIsWhole false searches inside the region when one exists.
    virtual void FindText(const QString& AText, QList<TsgDXFEntity*>& AEntityList, bool AIsWhole) = 0;
    virtual void ClearPickState() = 0;
    virtual void LookupTextWithRegion() = 0;
};
