/*
 * Carries the main window's queries and commands over to the drawing view. Nearly every method is
 * a single call on FView and keeps no state of its own, so results and side effects are those of
 * the view. The exceptions are the start, pause and stop queries, which ask the mediator reached
 * through TfrmImage, and the two methods that take a kind or an action name, which check it before
 * they pass it on.
 */
#include "Shell/unCaShellImageView.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

// The view is itself the widget; the conversion to QWidget compiles only because its full class is
// included here.
QWidget* TCaFrmImageView::GetWidget() { return FView; }
TCaImageProxy* TCaFrmImageView::GetCaImageProxy() { return FView->CaImageProxy(); }
bool TCaFrmImageView::GetIsCAD() { return FView->IsCAD(); }
bool TCaFrmImageView::GetIsShapeSelect() { return FView->GetIsShapeSelect(); }
// The controller's current command decides until the view has its own drawing tools.
bool TCaFrmImageView::CanStartDraw() { return TfrmImage::CaImageMediator().AllowStart(); }
// Asked of the class, not of FView, so the answer follows the shared mediator and is the same for
// every adapter, whichever view it wraps.
bool TCaFrmImageView::CanPauseDraw() { return TfrmImage::CaImageMediator().AllowPause(); }
bool TCaFrmImageView::CanStopDraw() { return TfrmImage::CaImageMediator().AllowStop(); }
bool TCaFrmImageView::GetIsMinScale() { return FView->IsMinScale(); }
void TCaFrmImageView::PanImage() { FView->PanImage(); }
void TCaFrmImageView::MouseZoomImage() { FView->MouseZoomImage(); }
void TCaFrmImageView::ZoomIn() { FView->ZoomIn(); }
void TCaFrmImageView::ZoomOut() { FView->ZoomOut(); }
void TCaFrmImageView::ZoomToFit() { FView->ZoomToFit(); }
// Passes the view's own result back; the interface's default would answer false without trying.
bool TCaFrmImageView::CreateNewComponent(bool ReInit) { return FView->CreateNewComponent(ReInit); }
void TCaFrmImageView::StopDrawing(bool blDoubleClick) { FView->StopDrawing(blDoubleClick); }
void TCaFrmImageView::ParentVisibleChange(bool Value) { FView->ParentVisibleChange(Value); }
void TCaFrmImageView::UpdateFrm() { FView->UpdateFrm(); }

bool TCaFrmImageView::CanFlipShape() { return FView->CanFlipShape(); }
void TCaFrmImageView::SetRegionShapeVisible(bool Value) { FView->SetRegionShapeVisible(Value); }
void TCaFrmImageView::RotateSelectedShapeLeft() { FView->RotateSelectedShapeLeft(); }
void TCaFrmImageView::RotateSelectedShapeRight() { FView->RotateSelectedShapeRight(); }
void TCaFrmImageView::RotateSelectedShapeFlipHorz() { FView->RotateSelectedShapeFlipHorz(); }
void TCaFrmImageView::RotateSelectedShapeFlipVert() { FView->RotateSelectedShapeFlipVert(); }
void TCaFrmImageView::RotateSelectedShapeByThreePoints() { FView->RotateSelectedShapeByThreePoints(); }
void TCaFrmImageView::RotateSelectedShapeByPoint() { FView->RotateSelectedShapeByPoint(); }
void TCaFrmImageView::RotateImageLeft() { FView->RotateImageLeft(); }
void TCaFrmImageView::RotateImageRight() { FView->RotateImageRight(); }
void TCaFrmImageView::RotateImage180() { FView->RotateImage180(); }
void TCaFrmImageView::LevelImage() { FView->LevelImage(); }
void TCaFrmImageView::FlipHorzImage() { FView->FlipHorzImage(); }
void TCaFrmImageView::FlipVertImage() { FView->FlipVertImage(); }
void TCaFrmImageView::InvertImage() { FView->InvertImage(); }
void TCaFrmImageView::CropAsNewImage() { FView->CropAsNewImage(); }
void TCaFrmImageView::AutoDispose() { FView->AutoDispose(); }
void TCaFrmImageView::PipeCalcResult() { FView->PipeCalcResult(); }
void TCaFrmImageView::CalcDuctArea() { FView->CalcDuctArea(); }
// Unlike the start, pause and stop queries, this one is answered by the wrapped view itself.
bool TCaFrmImageView::CanContinueDraw() { return FView->CanContinueDraw(); }
// The view's result is dropped on purpose, as the interface returns nothing; a caller cannot learn
// from this call whether a scale was made. CreateRuler does the same.
void TCaFrmImageView::CreateBluePrintScale() { (void)FView->CreateBluePrintScale(); }
void TCaFrmImageView::CreateRuler() { (void)FView->CreateRuler(); }
void TCaFrmImageView::CreateAxis() { FView->CreateAxis(); }
void TCaFrmImageView::CreateNote() { FView->CreateNote(); }
// The kinds 1 to 4 are the digitizer types point, lines, segment and area.
void TCaFrmImageView::CreateDigitizerComponent(int AKind)
{
    // The range is checked before the cast, so the view never receives a value outside the four
    // types: 3 reaches it as the segment type, while 0 or 5 does nothing and reports nothing.
    if (AKind >= tdtPoint && AKind <= tdtArea)
        (void)FView->CreateDigitizerComponent(TDigitizerType(AKind));
}
void TCaFrmImageView::ExecuteViewAction(const QString& AName)
{
    // The comparison is exact and respects case, so "actnewsection" matches neither branch. An
    // unknown name is ignored without a sign to the caller; a new view action needs its own branch
    // here before it can be run by name.
    if (AName == QLatin1String("actNewSection"))
        FView->actNewSectionExecute();
    else if (AName == QLatin1String("actNewRegionShape"))
        FView->actNewRegionShapeExecute();
}
void TCaFrmImageView::PauseDrawing() { FView->PauseDrawing(); }
void TCaFrmImageView::PicDigitizerExecute() { FView->PicDigitizerExecute(); }
void TCaFrmImageView::actAddCADLineExecute() { FView->actAddCADLineExecute(); }
void TCaFrmImageView::actExtendCADLineExecute() { FView->actExtendCADLineExecute(); }
void TCaFrmImageView::actPruneCADLineExecute() { FView->actPruneCADLineExecute(); }
void TCaFrmImageView::actMoveCADEntityExecute() { FView->actMoveCADEntityExecute(); }
void TCaFrmImageView::actCopyCADEntityExecute() { FView->actCopyCADEntityExecute(); }
void TCaFrmImageView::actDeleteCADEntityExecute() { FView->actDeleteCADEntityExecute(); }
void TCaFrmImageView::actModifyEntityLayerExecute() { FView->actModifyEntityLayerExecute(); }
