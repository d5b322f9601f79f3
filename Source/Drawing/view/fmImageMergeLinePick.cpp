// The press in the preview of recognised runs: the run there is dropped or restored, or the
// line under the press joins the preview.
#include "BusiModel/foundation/unBusyProgress.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::MergeLinePick()
{
    if (!PickNeedsCAD())
        return;
    ShowBusyProgress(QStringLiteral("正在拾取图形，请稍候...."), false, true);
    SetBusyProgressMax(4);
    StepBusyProgressBy(2);
    TsgDXFEntity* entity = GetEntityAtMouseDown();
    StepBusyProgressBy(1);
    FCaImageCADOper->UpdateMergeLinePointList(TGPointF{FMouseDownPoint.x, FMouseDownPoint.y}, entity);
    HideBusyProgress(true);
}
