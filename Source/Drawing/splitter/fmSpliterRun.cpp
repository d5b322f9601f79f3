// The splitter hands its pieces on: the preview of a single piece, the batch save at the end of
// a batch. Whatever happens there, the splitter comes back empty of pieces and usable.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/splitter/fmBatchSave.h"
#include "Drawing/splitter/fmSpliter.h"
#include "Drawing/splitter/fmSplitPreview.h"
#include "Drawing/view/unImgView32.h"

namespace {

void ShowFailure(const ECaException& AError) { MessageDlg(AError.Message(), mtError, MsgDlgButtons({mbOK})); }

} // namespace

// Shows the first piece of the list in a modal preview. With no image or an empty list the preview
// is skipped, but AfterPieceWindow still resets the splitter.
void TfrmSpliter::PreviewFirstPiece(bool APolygon)
{
    if (HasKitImage() && !FSplitPieceList.empty()) {
        FNeedDrawCross = false;
        ShowBusyProgress(QStringLiteral("正在生成预览图，请稍候...."), false, true);
        SetBusyProgressMax(4);
        try {
            TfrmSplitPreview preview(this);
            preview.FCutPictureName = FCutPictureName;
            for (int i = 0; i < 3; ++i)
                StepBusyProgressBy(1);
            if (preview.InitData(FSplitPieceList.front().get(), FFileName, FCurCADLayoutIndex, CadImage(), APolygon)) {
                preview.SetIsCurrentImage(FIsCurrentImage);
                preview.SetBluePrintList(FBluePrintList);
                // The busy box has to go before exec(), which blocks until the preview closes. The
                // refused InitData and both handlers hide it as well.
                HideBusyProgress(true);
                preview.exec();
                // The name is lent to the preview above and taken back only once it has run, so a
                // later preview starts from the name used last.
                FCutPictureName = preview.FCutPictureName;
            } else {
                HideBusyProgress(true);
            }
        } catch (const ECaException& e) {
            HideBusyProgress(true);
            ShowFailure(e);
        } catch (const std::exception&) {
            HideBusyProgress(true);
        }
    }
    AfterPieceWindow();
}

void TfrmSpliter::EndBatch(bool APolygon)
{
    // The split flags fall before the batch window opens, so the splitter is out of split mode
    // even if that window fails or is cancelled.
    SetIsSplitting(false);
    FIsMutiSplit = false;
    FContinueSplitting = false;
    FIsCanDrawHint = false;
    FStartSplitting = false;
    FPrepareToSplit = false;
    bool closeToo = false;
    if (!FSplitPieceList.empty() && HasKitImage()) {
        FNeedDrawCross = false;
        try {
            TfrmBatchSave batch(this);
            if (FIsCurrentImage) {
                batch.SetIsCurrentImage(true);
                batch.SetBluePrintList(FBluePrintList);
            }
            // The batch gets the address of the list, not a copy, so the pieces must stay until
            // batch is destroyed at the end of the try block; AfterPieceWindow clears them after
            // that.
            batch.InitData(&FSplitPieceList, FFileName, FCurCADLayoutIndex, CadImage(), APolygon);
            closeToo = batch.exec() == QDialog::Accepted && FIsCurrentImage;
        } catch (const ECaException& e) {
            ShowFailure(e);
        } catch (const std::exception&) {
        }
    }
    AfterPieceWindow();
    if (closeToo)
        close();
}

void TfrmSpliter::AfterPieceWindow()
{
    FSplitPieceList.clear();
    RepaintView();
    setEnabled(true);
    activateWindow();
    Image->setFocus();
    FNeedDrawCross = true;
}
