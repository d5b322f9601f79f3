/*
 * Separates the main window from the drawing view by an interface whose methods, apart from
 * GetWidget, have harmless default bodies. An implementation therefore overrides just what it
 * supports, and the window can call the rest without asking first. The adapter below holds a
 * pointer to the view and overrides the interface with calls to it. A new operation needs a
 * default here, an override in the adapter and a body that forwards it.
 */
#pragma once
// What the main window asks of the drawing view: the queries its action states read and the
// operations its commands call. TCaFrmImageView puts it over the drawing view; operations the
// view does not offer yet do nothing and queries it cannot answer answer false.
#include <QString>

// Only pointers to these classes appear below, so forward declarations are enough and users of the
// interface need not include the drawing headers.
class QWidget;
class TfrmImage;
class TCaImageProxy;
class TCaBluePrint;

// The one method without a default is GetWidget, so an implementation that supplies only a widget
// can already be created; it then reports that nothing can be drawn, flipped or continued.
struct ICaShellImageView {
    // Lets an implementation be destroyed correctly through a pointer to the interface.
    virtual ~ICaShellImageView() = default;
    virtual QWidget* GetWidget() = 0;
    // The default is null, so a caller must test the result before using it.
    virtual TCaImageProxy* GetCaImageProxy() { return nullptr; }

    // --- Queries of the action states --------------------------------------------------------
    virtual bool GetIsCAD() { return false; }
    virtual bool GetIsShapeSelect() { return false; }
    virtual bool CanFlipShape() { return false; }
    // The four drawing queries are independent of each other and default to false, so actions that
    // take their state from them stay off for a view without drawing support.
    virtual bool CanStartDraw() { return false; }
    virtual bool CanPauseDraw() { return false; }
    virtual bool CanStopDraw() { return false; }
    virtual bool CanContinueDraw() { return false; }
    virtual bool GetIsMinScale() { return false; }

    // --- Operations of the commands ----------------------------------------------------------
    virtual void PanImage() { }
    virtual void MouseZoomImage() { }
    virtual void ZoomIn() { }
    virtual void ZoomOut() { }
    virtual void ZoomToFit() { }
    // Returns nothing, as do the other Create commands below except CreateNewComponent; the caller
    // gets no word of success or failure.
    virtual void CreateBluePrintScale() { }
    virtual void CreateRuler() { }
    virtual void CreateAxis() { }
    virtual void CreateNote() { }
    // 1 point, 2 line, 3 segment, 4 area.
    virtual void CreateDigitizerComponent(int AKind) { (void)AKind; }
    // The view's own action of that name (actNewSection, actNewRegionShape).
    virtual void ExecuteViewAction(const QString& AName) { (void)AName; }
    // The cast to void in these defaults only marks the parameter as used and keeps the compiler
    // from warning about it; the value has no effect.
    virtual void SetRegionShapeVisible(bool Value) { (void)Value; }
    // False here means that nothing was created, which is also what a caller sees from an
    // implementation that does not override it.
    virtual bool CreateNewComponent(bool ReInit) { (void)ReInit; return false; }
    virtual void PauseDrawing() { }
    virtual void PicDigitizerExecute() { }
    virtual void StopDrawing(bool blDoubleClick) { (void)blDoubleClick; }
    virtual void RotateSelectedShapeLeft() { }
    virtual void RotateSelectedShapeRight() { }
    virtual void RotateSelectedShapeFlipHorz() { }
    virtual void RotateSelectedShapeFlipVert() { }
    virtual void RotateSelectedShapeByThreePoints() { }
    virtual void RotateSelectedShapeByPoint() { }
    virtual void RotateImageLeft() { }
    virtual void RotateImageRight() { }
    virtual void RotateImage180() { }
    virtual void LevelImage() { }
    virtual void FlipHorzImage() { }
    virtual void FlipVertImage() { }
    virtual void InvertImage() { }
    virtual void CropAsNewImage() { }
    virtual void AutoDispose() { }
    virtual void PipeCalcResult() { }
    virtual void CalcDuctArea() { }
    // From here on the names are those of the view's own action handlers, which the adapter calls
    // directly; ExecuteViewAction instead picks a handler by its name at run time.
    virtual void actAddCADLineExecute() { }
    virtual void actExtendCADLineExecute() { }
    virtual void actPruneCADLineExecute() { }
    virtual void actMoveCADEntityExecute() { }
    virtual void actCopyCADEntityExecute() { }
    virtual void actDeleteCADEntityExecute() { }
    virtual void actModifyEntityLayerExecute() { }
    // Its dock was shown (true) or hidden.
    virtual void ParentVisibleChange(bool Value) { (void)Value; }
    virtual void UpdateFrm() { }
    // Shows the page; false when it could not be loaded.
    virtual bool LoadBluePrint(TCaBluePrint* ABluePrint) { (void)ABluePrint; return false; }
};

// The drawing view as the main window sees it.
class TCaFrmImageView : public ICaShellImageView {
public:
    // Stores the pointer without a check or a transfer of ownership. The view must exist before
    // the adapter and outlive its use, since the forwarding methods dereference it without a test
    // for null. The constructor is explicit, so a view pointer never turns into an adapter
    // unnoticed.
    explicit TCaFrmImageView(TfrmImage* AView) : FView(AView) { }
    // The override on these declarations makes the compiler reject a signature that no longer
    // matches the interface; without it, a changed parameter would leave the do-nothing default in
    // force unnoticed.
    QWidget* GetWidget() override;
    TCaImageProxy* GetCaImageProxy() override;
    bool GetIsCAD() override;
    bool GetIsShapeSelect() override;
    // Start, pause and stop are answered from the shared mediator and not from FView, so two
    // adapters over different views give the same answer.
    bool CanStartDraw() override;
    bool CanPauseDraw() override;
    bool CanStopDraw() override;
    bool GetIsMinScale() override;
    void PanImage() override;
    void MouseZoomImage() override;
    void ZoomIn() override;
    void ZoomOut() override;
    void ZoomToFit() override;
    bool CreateNewComponent(bool ReInit) override;
    void StopDrawing(bool blDoubleClick) override;
    void ParentVisibleChange(bool Value) override;
    void UpdateFrm() override;
    bool LoadBluePrint(TCaBluePrint* ABluePrint) override;
    bool CanFlipShape() override;
    void SetRegionShapeVisible(bool Value) override;
    void RotateSelectedShapeLeft() override;
    void RotateSelectedShapeRight() override;
    void RotateSelectedShapeFlipHorz() override;
    void RotateSelectedShapeFlipVert() override;
    void RotateSelectedShapeByThreePoints() override;
    void RotateSelectedShapeByPoint() override;
    void RotateImageLeft() override;
    void RotateImageRight() override;
    void RotateImage180() override;
    void LevelImage() override;
    void FlipHorzImage() override;
    void FlipVertImage() override;
    void InvertImage() override;
    void CropAsNewImage() override;
    void AutoDispose() override;
    void PipeCalcResult() override;
    void CalcDuctArea() override;
    bool CanContinueDraw() override;
    void CreateBluePrintScale() override;
    void CreateRuler() override;
    void CreateAxis() override;
    void CreateNote() override;
    // Takes a plain int so that the interface does not depend on the digitizer's enum; the adapter
    // converts it and ignores values outside 1 to 4.
    void CreateDigitizerComponent(int AKind) override;
    void ExecuteViewAction(const QString& AName) override;
    void PauseDrawing() override;
    void PicDigitizerExecute() override;
    void actAddCADLineExecute() override;
    void actExtendCADLineExecute() override;
    void actPruneCADLineExecute() override;
    void actMoveCADEntityExecute() override;
    void actCopyCADEntityExecute() override;
    void actDeleteCADEntityExecute() override;
    void actModifyEntityLayerExecute() override;

private:
    // Not owned: the adapter never deletes it, and it is set once in the constructor, so another
    // view needs another adapter.
    TfrmImage* FView;
};
