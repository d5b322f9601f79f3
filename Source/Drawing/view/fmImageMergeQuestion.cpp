// Before picked CAD lines become components the user confirms the largest gap to join over;
// regions drawn for a recognition start it with the right button.
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmMergeDistance.h"

void TfrmImage::EnquireNeedMerge()
{
    TCaImageMediator& m = CaImageMediator();
    const TPickupMetafile pm = m.GetPickupMetafileState();
    if (pm != pmLinePick && pm != pmLinePickWithMarker)
        return;
    // The window is made once and reused. Its OK handler leads back to MergeDistanceFormOKClick,
    // where the recognition starts.
    if (!FfrmMergeDistance) {
        FfrmMergeDistance = new TfrmMergeDistance(this);
        FfrmMergeDistance->setWindowFlag(Qt::Window);
        FfrmMergeDistance->MergeDistanceOKClickEvent = [this] { MergeDistanceFormOKClick(); };
    }
    FfrmMergeDistance->setWindowTitle(pm == pmLinePick ? QStringLiteral("选择识别设置")
                                                       : QStringLiteral("管线&标识识别设置"));
    // Runs at each opening, so a reused window takes up the present mediator and recogniser before
    // it is shown.
    FfrmMergeDistance->InitData(&m, FCaImageCADOper.get());
    FfrmMergeDistance->show();
}

void TfrmImage::MergeDistanceFormOKClick()
{
    if (!FfrmMergeDistance)
        return;
    TCaImageMediator& m = CaImageMediator();
    // The pick state from before the question must be back first, because the tests below read it
    // from the mediator to choose the recognition.
    m.SetPickupMetafileState(FfrmMergeDistance->OldPMState);
    // The line recognitions themselves belong to the recogniser; the view only hands over.
    if (m.GetPickupMetafileState() == pmLinePick)
        FCaImageCADOper->LinePickSelect();
    // The state is read afresh, so this test goes by what LinePickSelect left behind.
    if (m.GetPickupMetafileState() == pmLinePickWithMarker) {
        FCaImageCADOper->LinePickWithMarker(FCaImageCADOper->GetCADImage());
        SetImageCursor(crCrossHairs);
        RefreshView();
    }
}

// The choice goes by the recogniser's last pick state, not by the mediator's present one. States
// without a case here do nothing.
void TfrmImage::RegionRightRelease()
{
    TCaImageMediator& m = CaImageMediator();
    switch (FCaImageCADOper->LastPickState()) {
    case pmPoint:
        RecognizePointCompsInRegion();
        m.ShowLabelAfterCADPick();
        break;
    case pmMultiPoint: FCaImageCADOper->DisposePartToMainEntityList(FAreaPointList); break;
    case pmOneKeyIdentify:
        FCaImageCADOper->OneKeyIdentifyStart(&FAreaPointList);
        m.ShowLabelAfterCADPick();
        break;
    default: break;
    }
}

TfrmMergeDistance* TfrmImage::MergeDistanceForm() const { return FfrmMergeDistance.data(); }

void TfrmImage::MeasureMergeDistance()
{
    const double distance = FCaImageCADOper->MeasureDistance(QPointF(FMouseDownPoint.x, FMouseDownPoint.y));
    // A negative distance means there is no result and leaves the window's value alone; zero is
    // passed on as a measurement.
    if (distance >= 0 && FfrmMergeDistance)
        FfrmMergeDistance->SetMeasuredDistance(distance);
}
