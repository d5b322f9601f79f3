#pragma once
// What the check panels ask of the drawing window: the locates of their rows and the current
// main pipe it draws highlighted. The drawing window implements it beside IImageForm; the
// panels find it with dynamic_cast on the form they are given.
class TCaBaseShape;
class TCaCorePipeItem;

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
};
