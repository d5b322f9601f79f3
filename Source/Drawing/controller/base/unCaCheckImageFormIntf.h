#pragma once
// What the check panels ask of the drawing window: the locates of their rows and the current
// main pipe it draws highlighted. The drawing window implements it beside IImageForm; the
// panels find it with dynamic_cast on the form they are given.
#include <QtGlobal>
#include <vector>

class TCaBaseShape;
class TCaCorePipeItem;
class TCaImageProxy;
class TsgDXFEntity;

// A box in drawing units.
struct TCaEntityRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    bool operator==(const TCaEntityRect&) const = default;
};

struct ICaCheckImageForm {
    virtual ~ICaCheckImageForm() = default;
    // Centres on the line's point AIndex, selects it and either prepares to extend the line
    // from there (AExtension) or ends the current command; blinks the point.
    virtual void LocateIsolatedLine(TCaBaseShape* AShape, int AIndex, bool AExtension) = 0;
    // Opens the item's page when needed, finds its CAD entity, remembers it as the current
    // main pipe, centres on it and blinks it.
    virtual void LocateCorePipe(const TCaCorePipeItem* AItem) = 0;
    // Forgets the current main pipe.
    virtual void ClearCurCorePipe() = 0;
    // Repaints.
    virtual void UpdateFrm() = 0;
    // Centres on the entity's box and blinks its corners; the box in drawing units.
    virtual TCaEntityRect LocateEntity(TsgDXFEntity* AEntity) = 0;
    // The entity of the shown drawing with that handle; none when none.
    virtual TsgDXFEntity* FindEntityByHandle(quint64 AHandle) = 0;
    // The entities of the shown drawing like ASample on which no point component lies.
    virtual void GetUnDrawPointCompEntityList(TsgDXFEntity* ASample, std::vector<TsgDXFEntity*>* AList) = 0;
    // Changes whenever a page is loaded: entities taken from an earlier drawing are never used.
    virtual quint64 GetDrawingSerial() const = 0;
    // The view's scale and offsets.
    virtual TCaImageProxy* GetCaImageProxy() = 0;
    // The blink mark at the point in drawing units.
    virtual void Splint(double X, double Y) = 0;
};
