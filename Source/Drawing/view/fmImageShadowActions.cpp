// The context menu's shadow layouts ("生成影子"): the current shape becomes the shadow template
// and the controller's placement starts, by hand, by spacing or by number. Each one empties the
// undo history, also when its dialog is cancelled.
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmSetShadow.h"

namespace {

std::unique_ptr<TCaBaseUndoCommand> UndoEntry(const char* AClassName)
{
    return TCaUndoCommandFactory::GetInstance().CreateCommandByName(QString::fromLatin1(AClassName));
}

// A null entry is ignored, so the layouts run the same when the factory returns none. Otherwise
// the list takes over ownership.
void AddEntry(std::unique_ptr<TCaBaseUndoCommand> AEntry)
{
    if (AEntry)
        (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(AEntry));
}

} // namespace

void TfrmImage::actShadowManualDisposeExecute()
{
    // All three layouts create the entry before the placement starts and add it afterwards.
    std::unique_ptr<TCaBaseUndoCommand> entry = UndoEntry("TCaManualDisposeShadowUndoCommand");
    CaImageMediator().ShadowManualDispose();
    AddEntry(std::move(entry));
}

void TfrmImage::actShadowAreaDisposeExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return;
    const double verScale = page->GetVerticalScale();
    const double horScale = page->GetHorizontalScale();
    std::unique_ptr<TCaBaseUndoCommand> entry = UndoEntry("TCaAreaDisposeShadowUndoCommand");
    auto dialog = std::make_unique<TfrmSetShadowInterval>(this);
    BeforeModalDialog();
    // The entered intervals are divided by the page's scales before the controller gets them: an
    // interval of 3000 at a horizontal scale of 100 is passed on as 30. A cancelled dialog skips
    // this call, but the entry below is still added.
    if (dialog->exec() == QDialog::Accepted)
        m.ShadowAreaDisposeDistance(dialog->FHorInterval / horScale, dialog->FVerInterval / verScale);
    AddEntry(std::move(entry));
    dialog.reset();
    AfterModalDialog();
}

void TfrmImage::actShadowNumberDisposeExecute()
{
    auto dialog = std::make_unique<TfrmSetShadowNumber>(this);
    std::unique_ptr<TCaBaseUndoCommand> entry = UndoEntry("TCaNumberDisposeShadowUndoCommand");
    BeforeModalDialog();
    // The answer is kept so that AfterModalDialog can run before the placement starts. The row and
    // column numbers are still read from the dialog, which lives until the method ends.
    const bool ok = dialog->exec() == QDialog::Accepted;
    AfterModalDialog();
    if (ok)
        CaImageMediator().ShadowAreaDisposeNum(dialog->FRowNum, dialog->FColNum);
    AddEntry(std::move(entry));
}
