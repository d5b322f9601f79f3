// Pausing a drawing and starting a new digitizer component: the least the controller's answers
// need until the drawing-start work of the view builds them out (the new-digitizer wizard).
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::PauseDrawing()
{
    TCaImageMediator& m = CaImageMediator();
    FPauseDrawing = true;
    StopDrawing(false);
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (m.IsShapeDimensionRuler(shape)) {
        if (auto* drawing = dynamic_cast<TCaDrawingShape*>(shape); drawing && drawing->GetPointList()->Count() == 1)
            drawing->DeletePoint(0);
        m.SetOpFunc(opDraw);
        m.SetOperationState(opsPrepare);
    } else {
        CreateNewComponent(false);
    }
    FPauseDrawing = false;
    RefreshView();
}

bool TfrmImage::CreateDigitizerComponent(TDigitizerType AComponentType)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!m.GetDataObj() || !page || !m.BluePrintIsScaleSetted(page, opDraw, nullptr, AComponentType))
        return false;
    StopDrawing(false);
    return CreateNewComponent(true);
}
