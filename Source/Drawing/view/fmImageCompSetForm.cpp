// The view as the component-set panel sees it.
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unCaImageMainFormIntf.h"

void TfrmImage::SetAfterNewComponentHandler(std::function<void()> AHandler)
{
    OnAfterStartNewComponent = std::move(AHandler);
}

bool TfrmImage::GetIsPauseDrawing() { return FPauseDrawing; }

QObject* TfrmImage::GetMainMessageTarget() { return FMainForm ? FMainForm->GetMessageTarget() : nullptr; }
