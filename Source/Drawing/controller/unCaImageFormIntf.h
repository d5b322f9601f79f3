#pragma once
// What the model and the controller ask of the drawing window that shows the current page; the
// drawing view implements it and is asked for it with dynamic_cast.
#include "BusiModel/foundation/unObject.h"

class TCaBaseImage;
class TCaImageMediator;

struct ICaImageForm {
    virtual ~ICaImageForm() = default;
    // The page shown is a CAD drawing.
    virtual bool GetIsCAD() = 0;
    // The loaded CAD drawing; none for a raster page.
    virtual TCaBaseImage* CADImage() = 0;
    virtual TCaImageMediator* GetCaImageMediator() = 0;
    // Stops the current drawing operation and a running locate command, then repaints.
    virtual void StopDrawing(bool ADoubleClick) = 0;
    virtual void StopCreateNewComponent() = 0;
    // Opens the component's page, selects its shape and scrolls it into view; false when the
    // component has no shape.
    virtual bool LocateShapeBy(TObject* AComponent, bool SelectKindred, bool Notify) = 0;
    // Whether the view shows spread components.
    virtual bool GetCanShowSpreadComp() { return false; }
};

// The drawing window of the process (not owned); none until the view registers itself.
ICaImageForm* GetImageForm();
void SetImageForm(ICaImageForm* AForm);
