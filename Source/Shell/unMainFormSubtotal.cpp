// The subtotal page "构件小计" in the main window: what it reaches of the drawing view through
// the window, its progress relay and its project binding.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/quantities/forms/unCaNoteImageFormHooks.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "Drawing/view/fmImage.h"
#include "Shell/unMainForm.h"

// Needs the subtotal form; the image form is optional, and without it only the note hooks are left
// out.
void TfrmMain::WireCompSubtotal()
{
    if (!FCompSubtotalForm)
        return;
    FCompSubtotalForm->SetImageForm(FImageForm);
    if (TfrmImage* view = FImageForm) {
        auto hooks = std::make_unique<TCaNoteImageFormHooks>();
        hooks->OnShowImageDock = [this] { ShowFormOnImageDock(FImageForm); };
        // The view is captured as it is now, so a different image form would need this wiring to
        // run again.
        hooks->OnSetCurrentActiveForm = [view] { TfrmImage::SetCurrentActiveForm(view); };
        hooks->OnLoadBluePrint = [view](TObject* APage) {
            // A null object or one that is not a blueprint yields false and does not reach the
            // view.
            auto* page = dynamic_cast<TCaBluePrint*>(APage);
            return page && view->LoadBluePrint(page);
        };
        hooks->OnCreateNoteComponent = [view] { view->CreateNoteComponent(tdtNote); };
        hooks->OnImageLeftButtonDown = [view](int X, int Y) { view->ImageMouseDown(mbLeft, TShiftState(ssLeft), X, Y); };
        hooks->OnImageLeftButtonUp = [view](int X, int Y) { view->ImageMouseUp(mbLeft, TShiftState(), X, Y); };
        // The member keeps the hooks alive, as the form is given only a plain pointer. It is read
        // from the member because the move empties the local.
        FSubtotalImageBridge = std::move(hooks);
        FCompSubtotalForm->SetNoteImageForm(FSubtotalImageBridge.get());
    }
    SetProgressPanel(SubTotalProgressPanel, FCompSubtotalForm);
}

void TfrmMain::BindCompSubtotal(TCaProject* AProject)
{
    if (!FCompSubtotalForm)
        return;
    // A null project empties the page.
    if (AProject)
        FCompSubtotalForm->InitData(AProject);
    else
        FCompSubtotalForm->Clear();
}
