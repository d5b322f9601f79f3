#pragma once
// The drawing view: the one window in which the current page is shown, zoomed and panned. It
// owns the image proxy, the component clipboard and the drawing-load error box, and registers
// itself with the controller as its IImageForm. Page loading, zoom, pan and bookmarks are in
// fmImageZoom.cpp.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/controller/base/unCaCheckImageFormIntf.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/component_forms/unCaCompSetImageFormIntf.h"
#include "Forms/checks/unCaVerticalPipeImageFormIntf.h"
#include "Drawing/view/unLookupOperIntf.h"
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QSlider;
class QTimer;
class QToolButton;
class TCaBaseCommand;
class TCaBaseImage;
class TCaBaseImageLoad;
class TsgDXFEntity;
class TCaBaseShape;
class TCaComponent;
class TCaBluePrint;
class TCaCompParamList;
class TCaPointList;
class TCaBookmark;
class TCaNote;
class TfrmCurSysLoop;
class TCaShadowShape;
class TCaSectionShape;
class TCaDigitizerShape;
class TCaImageIntelligentce;
class TCaShadowSectionShape;
class TCaClipBoard;
class TCaComponentSet;
class TCaGoogleViewCAD;
class TfrmOverview;
class TfrmPrincipleImage;
class TCaImageMediator;
class TCaImageProxy;
class TCaImageCADOper;
class TfrmMergeDistance;
class TfrmColorOption;
class TfrmPickCADMainEquipmentMsg;
class TCaCADMainEquipmentMsg;
class TFrmLinkImageError;
class TImgView32;
struct ICaImageMainForm;
class TCaDigitizerShape;
class TCaLayersItemList;
class TfrmLookupText;
struct TCaCorePipeItem;

// The view's private messages, posted to itself.
constexpr QEvent::Type WM_ReloadCurrentBluePrint = QEvent::Type(1132);
constexpr QEvent::Type WM_StartGoogleDraw = QEvent::Type(1133);
constexpr QEvent::Type WM_StopGoogleDraw = QEvent::Type(1134);

// Screen cursors of the view: none, default, cross-hair, open hand, closed hand.
constexpr int crNone = -1;
constexpr int crDefault = 0;
constexpr int crCrossHairs = 2;
constexpr int crHand = 3;
constexpr int crGrab = 4;

class TfrmImage : public QWidget, public IImageForm, public ICaFrmObserver,
                  public ICaCompSetImageForm, public ICaCheckImageForm,
                  public ICaVerticalPipeImageForm {
    Q_OBJECT
public:
    explicit TfrmImage(QWidget* AParent = nullptr);
    ~TfrmImage() override;

    // --- IImageForm ------------------------------------------------------------------------
    bool LocateShapeBy(TCaComponent* AComp, bool SelectKindred, bool Notify) override;
    bool GlitterShapeBy(TCaComponent* AComp) override;
    void StopDrawing(bool blDoubleClick) override;
    bool HasMagGlass() override { return FHasMagGlass; }
    double GetMagGlassZoom() override { return FMagGlassZoom; }
    bool CreateNewComponent(bool ReInit) override;
    // Both answer from the parameter input pane; without it no vertical pipe is made.
    bool AutoCreateVerticalPipe() override;
    void UpdateAllRelativeForm() override;
    TObject* GetDefaultPipe() override;
    bool GetIsRealBluePrint() override;
    void RefreshImage(bool AValue) override { RefreshView(AValue); }
    void FocusImage() override;
    TCaRemarkShowType GetRemarkShowStatus() override { return FRemarkShowStatus; }
    void ShowReplaceSizePopMenu() override;
    bool GetCanShowSpreadComp() override;
    void ReloadChangedBluePrint() override { ReloadCurrentBluePrint(); }
    bool GetIsUseLineLoop() override;
    bool CheckCanEditCADEntity() override;
    void GetImageOffset(int& ALeft, int& ATop) override { GetImageScreenPos(ALeft, ATop); }
    void StopCreateNewComponent() override;

    // --- ICaCompSetImageForm (fmImageCompSetForm.cpp) --------------------------------------
    void SetAfterNewComponentHandler(std::function<void()> AHandler) override;
    bool GetIsPauseDrawing() override;
    QObject* GetMainMessageTarget() override;
    bool GetIsCadBuffer() override { return FIsCadBuffer; }
    void StartSplashHeadPick() override { LinePickWithSplashHead(); }
    void StartNoteComponent() override { CreateNoteComponent(tdtNote); }
    void StartVirtualPipe() override { CreateVirtualPipeComponent(); }
    void StartCropAsNewIcon(std::function<void(const QString& AIconFile)> ACallBack) override
    {
        CropAsNewIcon(std::move(ACallBack));
    }
    // --- end of ICaCompSetImageForm ---------------------------------------------------------

    // --- ICaFrmObserver --------------------------------------------------------------------
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }

    // --- The view's own names --------------------------------------------------------------
    void RefreshView(bool AImmediate = false);
    void ReloadCurrentBluePrint();
    void GetImageScreenPos(int& X, int& Y);
    void SetImageCursor(int ACursor);
    int GetImageCursor() const { return FImageCursor; }
    bool IsShownInDock() const;
    static void SetCurrentActiveForm(QWidget* AForm);
    void ParentVisibleChange(bool Value);
    void Clear(bool IsClearClipBord, bool IsCloseImage, bool IsClearImageProxy);
    void ClearViewState();
    void ClearCurCorePipe() override { FCurCorePipe = nullptr; }
    bool GetIsShapeSelect();
    void OnBufferChanged() { RefreshView(); }
    void GetRealRegion(int& AWidth, int& AHeight) const;
    void GetImage32Rect(double& AScale, double& Ax, double& Ay, double& ALeft, double& ATop, double& ARight,
                        double& ABottom) const;
    void BeginWaitCursor();
    void EndWaitCursor();
    void UpdateLastMousePos(int X, int Y);

    // --- Page loading, zoom, pan, bookmarks (fmImageZoom.cpp) --------------------------------
    bool LoadBluePrint(TCaBluePrint* ABluePrint);
    bool LoadBookMark(TCaBookmark* ABookmark);
    void DrawToBookMark(QImage& ABitmap);
    double GetOffsetHorz() const;
    double GetOffsetVert() const;
    double GetScale() const;
    void ZoomToFit();
    void ZoomIn();
    void ZoomOut();
    double ZoomAt(double X, double Y, bool AIn);
    // After a scale change from s0 with the page's left and top at a, b: the drawing point at
    // view pixel (X, Y) stays there.
    double ZoomAround(double X, double Y, double s0, double a, double b);
    void ZoomToRect(int X, int Y);
    void MouseZoomImage();
    void StopMouseZoom();
    void ZoomToActualSize();
    void PanImage();
    void ShowMagGlass();
    void HideMagGlass();
    void ZoomMagGlass(bool AIn);
    void ShowScaleStatus(double ADispScale);
    void ShowPointStatus(double X, double Y);
    bool SaveImage(const QString& AFileName);
    // The unit label's text for a project length unit; other texts leave the label.
    void PrjUnitChanged(const QString& AUnit);
    // ScaleMin from the viewport and the image; ScaleMax 16.
    void UpdateScaleLimits();

    // --- Properties ------------------------------------------------------------------------
    TCaImageProxy* CaImageProxy() const { return FCaImageProxy.get(); }
    TCaClipBoard* CaClipBoard() const { return FCaClipBoard.get(); }
    TCaImageCADOper* CaImageCADOper() const { return FCaImageCADOper.get(); }
    TCaCADMainEquipmentMsg* CADMainEquipmentMsg() const { return FCADMainEquipmentMsg.get(); }
    std::vector<std::unique_ptr<QPointF>>& AreaPointList() { return FAreaPointList; }
    std::vector<std::unique_ptr<QPointF>>& LookupList() { return FLookupList; }
    TFrmLinkImageError* LinkImageError() const { return FrmLinkImageError.get(); }
    static TCaImageMediator& CaImageMediator();
    bool IsLoadedBitmap() const;
    bool IsCAD() const;
    bool IsLoad() const { return FIsLoad; }
    bool IsMinScale() const { return FIsMinScale; }
    bool GetImageGoogleMode() const { return FImageGoogleMode; }
    void SetImageGoogleMode(bool Value);
    void ShowGoogleBtn(bool Value);
    bool GetRetardUpdate() const { return FRetardUpdate; }
    void SetRetardUpdate(bool Value) { FRetardUpdate = Value; }
    bool GetCanOperComp() const { return FCanOperComp; }
    void SetCanOperComp(bool Value) { FCanOperComp = Value; }
    bool GetNeedDrawCross() const { return FNeedDrawCross; }
    void SetNeedDrawCross(bool Value) { FNeedDrawCross = Value; }
    double GetLastBluePrintScale() const { return FLastBluePrintScale; }
    void SetPageForm(ICaFrmObserver* Value) { FPageForm = Value; }
    void SetComponentSetForm(ICaFrmObserver* Value) { FComponentSetForm = Value; }
    void SetMainForm(ICaImageMainForm* Value) { FMainForm = Value; }
    // Stores the schematic drawings panel and hands it the view (fmPrincipleImage.cpp).
    void SetPrincipleImageForm(TfrmPrincipleImage* Value);
    TfrmPrincipleImage* PrincipleImageForm() const { return FPrincipleImageForm; }
    // Whether the shown page is a CAD drawing; set after every page load.
    static bool ShownPageIsCAD();
    static void SetShownPageIsCAD(bool Value);

    // Controls.
    TImgView32* Image;
    QLabel* MagMaskImage;
    QWidget* rzStatusRoolbar;
    QToolButton* btnShow;
    QWidget* pnlPoint;
    QLabel* lbl1;
    QLabel* lblPointStatusBar;
    QWidget* pnlScale;
    QLabel* lbl2;
    QLabel* lblScaleStatusBar;
    QWidget* pnlGridLineLength;
    QLabel* Label1;
    QComboBox* cbbGridLineLength;
    QLabel* lblUnit;
    QWidget* pnlRemark;
    QToolButton* btnShowRemark;
    QWidget* pnlFTools;
    QToolButton* btnShowMore;
    QWidget* pnlNull;
    QWidget* pnlbag;
    QWidget* pnlColor;
    QCheckBox* chkShowHint;
    QCheckBox* BlackOrWhite;
    QCheckBox* chkShowLXRemark;
    QCheckBox* chkShowWiringSituation;
    QSlider* rzTrackBar;
    std::vector<QLabel*> GoogleButtons;
    QMenu* CADPopMenu;
    QTimer* tmrMove;
    QTimer* tmr_DrawCAD;

    // --- Painting, magnifier and previews, progressive CAD drawing, overview ----------------
    //     (fmImagePaint.cpp, fmImagePreview.cpp, fmImageGoogle.cpp)
    void ImagePaintStage(TBitmap32& ABuffer, int AStage);
    void PaintPageShapes(TBitmap32& ABuffer, TCaBluePrint* ABluePrint);
    void PaintBluePrintShapes(TBitmap32& ABuffer);
    void PaintHintBox(TBitmap32& ABuffer, const QString& AHint);
    // The prompt box at the cursor C: "宋体" 12, blue on the info colour, framed in black.
    static void PaintHintBoxAt(TBitmap32& ABuffer, const QPoint& C, const QString& AHint);
    // The inverting cross-hair of a view AWidth x AHeight at C: four lines from 2 pixels in
    // to 17 short of C (AWhole: through C); nothing near the edges.
    static void PaintCrossAt(TBitmap32& ABuffer, const QPoint& C, int AWidth, int AHeight, bool AWhole);
    void PaintDrawingHint(TBitmap32& ABuffer);
    void PaintRubberBand(TBitmap32& ABuffer);
    void PaintCrossLine(TBitmap32& ABuffer);
    void PaintMoveIcon(TBitmap32& ABuffer);
    void PaintCurrentCommand(TBitmap32& ABuffer);
    void PaintOperationPreview(TBitmap32& ABuffer);
    void PaintPatchCopyPreview(TBitmap32& ABuffer, int X, int Y, double AScale);
    void PaintCopyPreview(TBitmap32& ABuffer, int X, int Y);
    void PaintMoveShapePreview(TBitmap32& ABuffer, int X, int Y, double AScale);
    void PaintMagGlass(TBitmap32& ABuffer);
    // The lens mask: an opaque disc, a fading rim and a soft shadow, FMagGlassWidth square.
    const TBitmap32& MagMask();
    // The icon of the set's digitizer type; a null image for none.
    static QImage GetDigitizerTypeIcon(const TCaComponentSet* ASet);
    // The digitizing value as the drawing prompt shows it: "12.00" as "12"; false for "0.00",
    // which is not shown.
    static bool DrawingHintValue(QString& AValue);
    // The settings' limit of shapes a progressive CAD view paints; 3000 when it cannot be read.
    static int ComponentCountLimit();
    // A repaint that keeps the page layer: what changed is only drawn over it (cursor, prompts).
    void RefreshOverlay();
    // The cursor in view pixels; tests may pin it.
    QPoint CursorPos() const;
    void SetCursorOverride(const QPoint* APos);
    // Times the page layer was drawn whole and shifted for a pan, since creation.
    int PageLayerFullDraws() const { return FPageLayerFullDraws; }
    // For comparisons: the shape being drawn drawn into the layer, the layer drawn whole on
    // every repaint while it is.
    void SetLayerHoldsDrawnShape(bool AValue)
    {
        FLayerHoldsDrawnShape = AValue;
        FPageLayerValid = false;
    }
    int PageLayerShifts() const { return FPageLayerShifts; }
    TfrmOverview* OverviewForm() const { return FOverviewForm; }
    void SetOverviewForm(TfrmOverview* Value) { FOverviewForm = Value; }
    // False when the form's dock is hidden or lies on a site that is not visible.
    static bool IsWidgetShownInDock(const QWidget* AForm);
    void RepaintOverview(bool AImmediate = false);
    TCaGoogleViewCAD* GoogleViewCad() const { return FGoogleViewCad.get(); }
    void SyncTrackBar();
    void ChangetbPosition();
    void actGoogleZoomInExecute();
    void actGoogleZoomOutExecute();
    void actGoogleUpExecute();
    void actGoogleDownExecute();
    void actGoogleLeftExecute();
    void actGoogleRightExecute();
    void rzTrackBarPressed();
    void rzTrackBarReleased();
    // The displayed scale of track bar position APosition (of 0..AMax) for the scale limits and
    // k, the displayed scale per view scale.
    static double TrackBarDispScale(int APosition, int AMax, double AScaleMin, double AScaleMax, double k);
    TGPointF FPatchCopyDownSnapPoint;
    bool FPatchCopyDownIsHasSnap = false;
    TGPointF FCopyDownSnapPoint;
    TGPointF FMoveDownSnapPoint;
    bool FDrawingRect = false;
    TRect FRect;
    bool FLineRect = false;
    // --- Answers to the controller's events, the duplicate check, scale, ruler, axis grid and
    //     the point dialogs (fmImageEvents.cpp, fmImageDuplicate.cpp, fmImageScale.cpp,
    //     fmImagePointDialogs.cpp) ---------------------------------------------------------
public:
    // Whether the shape just drawn lies exactly on a like component of the current page.
    bool IsCurrentShapeDuplicate();
    bool HasDuplicatePoint(TCaBaseShape* AShape);
    bool IsDuplicatePointOf(TCaBaseShape* AShape, TCaBaseShape* ACandidate);
    bool SameFirstPoint(TCaBaseShape* AShape, TCaBaseShape* ACandidate);
    bool HasDuplicateLine(TCaBaseShape* AShape);
    bool IsDuplicateLineOf(TCaBaseShape* ACandidate, TCaBaseShape* AShape);
    bool SamePolyline(TCaBaseShape* AShape, TCaBaseShape* ACandidate);
    // The corners of the polyline: repeated points and points on a straight run dropped.
    static void SimplifyPointList(const TCaPointList* ASource, TArrayGPointF& ATarget);
    static bool IsClosedPointList(const TCaPointList* AList);
    static bool SameParamValue(const TCaCompParamList* AList1, const TCaCompParamList* AList2, const QString& ACode);

    bool CreateBluePrintScale();
    bool QueryBluePrintScale();
    // The answer (mrYes or mrNo) of a question box with Yes and No.
    static int AskYesNo(const QString& AText);
    bool CreateRuler();
    void CreateAxis();
    // Ends the shape being drawn and starts the next one of the same kind.
    void PauseDrawing();
    bool CreateDigitizerComponent(TDigitizerType AComponentType);
    // The vertex confirmation of the before-add-point event.
    bool VerifyEntryPoint(TCaBaseShape* AShape, double P1X, double P1Y, int X, int Y, TGPointF& AMousePoint);
    // The segment length dialog for the picked side of the shape; true when it ended with OK.
    bool ShowSegmentEditDialog(TCaDigitizerShape* AShape);
    bool IsPausing() const { return FPauseDrawing; }
    bool GetShowAssistFrm() const { return FShowAssistFrm; }
    void SetShowAssistFrm(bool Value) { FShowAssistFrm = Value; }
    TGPointF GetLMouseDownPoint() const { return FLMouseDownPoint; }
    void SetLMouseDownPoint(const TGPointF& Value) { FLMouseDownPoint = Value; }

private:
    void HookMediator();
    void UnhookMediator();
    void OpFuncChange(TOpFunc AOldFunc, TOpFunc ANewFunc);
    void AfterEnterDrawing(TOpFunc ACurFunc);
    void AfterStopDrawing(TOpFunc ACurFunc);
    void CreateVerticalPipesOfRun(TCaBaseShape* AShape);
    void CreateLineVerticalPipes();
    void AfterAddPoint(TObject* Sender, bool bAdd);
    void AfterBluePrintScaleSetted();
    void AfterRemoveShape();
    bool FShowAssistFrm = false;
    bool FInOpFuncChange = false;
    TGPointF FLMouseDownPoint{0, 0};
    // --- end of the controller's answers ---------------------------------------------------

    // --- Mouse dispatch, starting drawing and the completions of the tool operations ---------
    //     (fmImageMouse.cpp, fmImageStartDrawing.cpp, fmImageComplete.cpp, fmImageLaterSteps.cpp)
public:
    void ImageMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageMouseMove(TShiftState Shift, int X, int Y);
    void ImageMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageDblClick();
    // AHandled in and out; (X, Y) in pixels of the image control.
    void ImageMouseWheel(TShiftState Shift, int WheelDelta, int X, int Y, bool& AHandled);
    void ImageMouseEnter();
    void ImageMouseLeave();
    void tmrMoveTimer();
    void ShowInfoMessage(const QString& AText);
    void SelectAtPoint(int X, int Y, TShiftState Shift);
    bool HitRegionFirstPoint(int X, int Y, TShiftState Shift);
    bool CanStartBoxSelect(const TGPointF& P, TShiftState Shift);
    static bool NeedSnapOnMove(TOpFunc AOpFunc);
    bool CanSelectOnRightClick();
    void CompleteRegionShape();
    // The magnification handed to the controller: the magnifier's factor times the scale.
    float Magnification() const;
    TGPointF ScreenToDrawing(int X, int Y) const;
    // Snaps P in place; false (P unchanged) when nothing was hit.
    bool SnapInPlace(TGPointF& P);
    // Opens the view's context menu at (X, Y) of the image control.
    void PopupImageMenu(int X, int Y);
    TGPointF GetMouseDownPoint() const { return FMouseDownPoint; }
    TGPointF GetMouseUpPoint() const { return FMouseUpPoint; }
    TGPointF GetMousePoint() const { return FMousePoint; }
    bool GetCanPopup() const { return FCanPopup; }
    bool GetIsMovingBluePrint() const { return FIsMovingBluePrint; }
    bool GetIsDblClickMouseDown() const { return FIsDblClickMouseDown; }
    int GetOldX() const { return FOldX; }
    int GetOldY() const { return FOldY; }
    QMenu* popMenuImage = nullptr;
    // The layout-parameter pane, wired by whoever shows it: its cell editing ends with the
    // first press on the page. Unset: nothing is being edited.
    std::function<bool()> CompInputParamInEditing;
    std::function<void()> CompInputParamEndEdit;
    // The current-system-number window: choosing a number there ends the shape being drawn.
    void SetCurLoopForm(TfrmCurSysLoop* AForm);
    TfrmCurSysLoop* CurSysLoop() const;

    // Starting drawing operations.
    bool CanStartDraw();
    bool CanPauseDraw();
    bool CanContinueDraw();
    bool CanStopDraw();
    bool CanPauseRegionShape();
    bool MoveShapeToCurrentPage(TCaBaseShape* AShape);
    void ActivateAndRefreshPanes();
    void CreateNote();
    void CreateNoteComponent(TDigitizerType AComponentType);
    void CreateVirtualPipeComponent();
    void PicDigitizerExecute();
    void actNewSectionExecute();
    void actSubstractSectionExecute();
    void actNewRegionShapeExecute();
    void actContinueWithExecute();
    // Continues the component; a sub-component goes on as a top-level copy of its own.
    void ContinueWith(TCaComponent* AComponent);
    void actChangeToDigitizerExecute();
    bool ShadowToComponent(TCaShadowShape* AShadow);
    void BeforeModalDialog();
    void AfterModalDialog();
    // Accepts or refuses a new note (the note edit dialog); unset: every note is kept.
    std::function<bool(TCaNote* ANote)> OnEditNewNote;
    std::function<void()> OnAfterStartNewComponent;

    // Completions of the tool operations.
    // A drawing point, and the press anchor, in pixels of the image control.
    QPoint DrawingToScreen(double X, double Y) const;
    QPoint AnchorScreenPos() const;
    bool HasDragExtent(int X, int Y);
    bool IsDragBeyondTolerance(int X, int Y);
    void CompletePanStep();
    void CompletePointDrag();
    void CompleteObjectDrag();
    void CompleteZoomWindow(int X, int Y);
    void CompleteLevel(int X, int Y);
    void CompleteCrop(int X, int Y);
    void CompleteCropIcon(int X, int Y);
    void CompleteNote(int X, int Y);
    void CompleteNoteShape(int X, int Y);
    void CompleteBoxSelect(int X, int Y, TShiftState Shift);
    void CompleteFlipCopy(int X, int Y);
    void CompleteShadowShape(int X, int Y);
    void CompleteDisposeAreaNum(int X, int Y);
    void CompletePatchCopy(int X, int Y);
    void CompleteShear(int X, int Y, TShiftState Shift);
    void CompletePaste();
    void CompleteMoveShape();
    void CancelShape(TCaBaseShape* AShape);
    void DragObjects(double X, double Y, TShiftState Shift);
    void MoveSelectedShapes();
    void ShearLineAtPoint(int X, int Y, TShiftState Shift);
    void SelectComponentAtPoint(TGPointF P, TShiftState Shift, bool IsOnlyLine);
    bool AllowMoveShape(TObject* AShape);

    // Steps other work of the view completes; until then each does the least that is safe.
    void DoubleClickAction();
    void ShowCompInfoHint(TCaBaseShape* AShape);
    void HideCompHint();
    void ShowWiringSituation(TCaBaseShape* AShape);
    void CopySelectedToClipBoard();
    // Pastes the clipboard onto the current page moved by (DX, DY); false when refused.
    bool PasteClipBoardBy(double DX, double DY);
    // Mirrors a copy of the selection about the line from the anchor to (X, Y).
    void FlipCopySelection(int X, int Y);
    // Reads the texts or the table inside the box of a pick mode.
    void PickStepBoxRead(TPickupMetafile AMode, int X, int Y, TShiftState Shift);
    void SetCompSummaryForm(ICaFrmObserver* Value) { FCompSummaryForm = Value; }
    void RotateSelectedAtPoint(const TGPointF& P);
    void FinishLevelImage(int X, int Y);
    void FinishCropAsNewImage(int X, int Y);
    QString FinishCropAsNewIcon(int X, int Y);
    void FinishCreateNote(int X, int Y);
    bool FitNoteShape(int X, int Y);
    void PlaceShadowAt(int X, int Y);
    void PlaceShadowsInRect(int X, int Y);
    void ShowRegionProperties(TCaBaseShape* AShape);
    void PickStepLeftPress(TPickupMetafile AMode, int X, int Y, bool& AHandled);
    void PickStepRightRelease(TPickupMetafile AMode);
    void PickLineEntity(int X, int Y);
    // Back to the point or multi-point pick that asked for the page scale.
    void ReturnFromScaling();
    std::function<void(const QString& AIconFile)> ONCropIconCallBack;
    double FRotateAngle = 0;

private:
    TGPointF FMouseDownPoint{0, 0};
    TGPointF FMouseUpPoint{0, 0};
    TGPointF FMousePoint{0, 0};
    TGPointF FShapeMovePoint{0, 0};
    TGPointF FPatchCopyUpSnapPoint{0, 0};
    bool FPatchCopyUpIsHasSnap = false;
    TGPointF FPasteDownSnapPoint{0, 0};
    TGPointF FMoveDstDownSnapPoint{0, 0};
    bool FIsDblClickMouseDown = false;
    bool FIsMouseMoveChangeValue = false;
    TCaBaseShape* FLastPassBaseShape = nullptr;
    ICaFrmObserver* FCompSummaryForm = nullptr;
    QPointer<TfrmCurSysLoop> FCurSysLoop;
    void MoveSelectionBy(double DX, double DY);
    void AnchorUpdate(int X, int Y);
    void LeftPressByOperation(TShiftState Shift, int X, int Y, TGPointF P);
    void PressCommonTail(TShiftState Shift, const TGPointF& P);
    void StartStep(bool AStarted, TShiftState Shift, int X, int Y, const TGPointF& P, bool ARegion = false);
    void AddPointTail(TShiftState Shift, int X, int Y, TGPointF P);
    void MoveByOperation(TShiftState Shift, int X, int Y, TGPointF P);
    void LeftRelease(TShiftState Shift, int X, int Y, TGPointF P);
    void RightRelease(TShiftState Shift, int X, int Y, TGPointF P);
    void MiddleRelease();
    // Clears the controller's command once it finished.
    void DropFinishedCommand();
    // --- end of the mouse dispatch ---------------------------------------------------------

    // --- Keys and short keys, the action list and context menu, the editing actions ---------
    //     (fmImageKeys.cpp, fmImageActions.cpp, fmImageEditActions.cpp, fmImageActionSteps.cpp)
public:
    // Key is a virtual-key code (Platform/unShortCut.h), in and out as the commands take it.
    void ImageKeyDown(quint16& Key, TShiftState Shift);
    void ImageKeyPress(QChar& Key);
    void ImageKeyUp(quint16& Key, TShiftState Shift);
    void ScrollView(int Dx, int Dy);
    // The action of that name ("actCopy"); none for another name.
    QAction* Action(const QString& AName) const;
    const std::vector<QAction*>& ActionList() const { return FActionList; }
    // The context menu's item of that name ("miCopy", "CutPicture"); none for another name.
    QAction* MenuItem(const QString& AName) const;
    void popMenuImagePopup();
    void StopClick();
    // Panes the short keys and actions reach: the component table and the bookmarks' actions.
    void SetEstimatingForm(QWidget* AForm) { FEstimatingForm = AForm; }
    void SetBookmarkActions(QAction* ANew, QAction* AFind)
    {
        FBookmarkNew = ANew;
        FBookmarkFind = AFind;
    }
    // The clipboard holds copied items, or a mirror copy runs.
    bool IsClipboardReady() const;
    void ClearPickState();
    // Handlers of the editing actions.
    void actAddPointExecute();
    void actAddMorePointExecute();
    void actDeletePointExecute();
    void actArcPointExecute();
    void actArcPropertiesExecute();
    void actSegmentEditExecute();
    void actBreakExecute();
    void actShearExecute();
    void actMergeExecute();
    void actLockExecute();
    void actHideExecute();
    void actResetLocationExecute();
    void actBringtoFrontExecute();
    void actSendtoBackExecute();
    void actShowLabelExecute();
    void actHideLabelExecute();
    void actEditLabelExecute();
    void actEditNoteExecute();
    void actHideNoteExecute();
    void actDeleteNoteExecute();
    void actMoveExecute();
    void actSelectAllExecute();
    void actSelComponentsExecute();
    // The nodes "批量选中构件" remembers for its next opening.
    TCaBaseItemList* GetLastSelList() { return &FLastSelList; }
    void actSelectCompExecute();
    void actStopExecute();
    void actAddStartPointExecute();
    void actDeleteStartPointExecute();
    void actBatchLoopExecute();
    void actBatchModifyParamExecute();
    void actBatchVerticalPipeSettingExecute();
    void actSummaryQtyExecute();
    void actRemoveSummaryQtyExecute();
    void actShowLineCompExecute();
    void actGotoItemExecute();
    void actVerSubCompCountExecute();
    void CompInputParamChanged();
    void actAddCADLineExecute();
    void actExtendCADLineExecute();
    void actDeleteCADEntityExecute();
    void actModifyEntityLayerExecute();
    void actMoveCADEntityExecute();
    void actPruneCADLineExecute();
    void actCopyCADEntityExecute();
    // --- Copy, paste and deletion of shapes (fmImageCopyPaste.cpp, fmImageDelete.cpp) ---
    // Fills the clipboard from the page's selection: 0 plain copy, 1 mirror copy, 2 continuous copy.
    void CopySelectionToClipboard(int AMode);
    // 0 done, -1 no project or page, -2 the page has no scale and none was set.
    int PasteClipboardToCurrentPage(bool AIsFlip);
    // Places a pasted shape P after its source S: 0 plain paste, 1 mirror copy, 2 continuous copy.
    void PlacePastedShape(TCaBaseShape* S, TCaBaseShape* P, int AMode);
    void ClearSelectionPickPoints();
    // The page asks which vertical pipes of the pipes being deleted go too.
    void ConfirmDeleteVerticalPipes(TObject* Sender, std::vector<std::unique_ptr<TObject>>& AList);
    void ClipboardAfterCopyItemAssign(TObject* ACopySrcItem, TObject* ACopyDestItem);
    void ClipboardAfterCopyItem(TObject* ACopySrcItem, TObject* ACopyDestItem);
    void ClipboardAfterCopyAllItem(TObjectList* ACopyItemList);
    void ClipboardAfterPasteItem(TObject* ACopySrcItem, TObject* AOwnerItem, TObject* APasteItem);
    void ClipboardAfterPatchPasteItem(TObject* ACopySrcItem, TObject* AOwnerItem, TObject* APasteItem);
    void ClipboardAfterFlipPasteItem(TObject* ACopySrcItem, TObject* AOwnerItem, TObject* APasteItem);
    void ClipboardAfterPasteAllItem(TObjectList* ACopyItemList);
    // Installs the view's clipboard handlers, the plain paste handler as the replaceable one.
    void HookClipBoard();
    // The end of the mirror axis in view pixels, as the mirror copy completion adjusted it.
    QPoint FFlipCopyEnd;
    // --- end of copy, paste and deletion ---
    // Handlers and questions that other work of the view completes; until then each does
    // nothing and each question answers false (fmImageActionSteps.cpp).
    void actPropertyExecute();
    void actCopyExecute();
    void actPasteExecute();
    void actFlipCopyObjectsExecute();
    void actPatchCopyExecute();
    void actStopPasteExecute();
    void actDeleteSectionExecute();
    void actDeleteObjectsExecute();
    void DeleteSelectedObjects();
    void actVerticalLengthExecute();
    void actShadowManualDisposeExecute();
    void actShadowAreaDisposeExecute();
    void actShadowNumberDisposeExecute();
    void actLookupTextExecute();
    void actPickCADWordExecute();
    void actZoomExecute();
    void actIsMarkExecute();
    void actBlackOrWhiteExecute();
    void actShowLXRemarkExecute();
    void actwiringSituationExecute();
    void actDisplaySelectedLayerExecute();
    void actHideSelectedLayerExecute();
    void actDisplayAllLayerExecute();
    void actHideAllLayerExecute();
    void actRestoreLastLayerExecute();
    void actDisplayAllCADEntityExecute();
    void actHideCADEntityExecute();
    void actRestoreLastEntityExecute();
    void actPipeCrossingExecute();
    void actToobarSettingExecute();
    void actAddToToolBarExecute();
    void actDefaultToolSettingExecute();
    void actGoogleLastEntityExecute();
    void actSetParamTemplateExecute();
    // The note and label edit dialog on ANote (ALabelMode: the text is read-only); true on OK.
    bool ShowNoteEditDialog(TCaNote* ANote, bool ALabelMode);
    bool CanGoToOtherPage(const TCaShapeRefList& AShapes);
    void FillOtherPageList(const TCaShapeRefList& AShapes);
    void BuildOtherPageMenu();
    // --- Specification switching while drawing (fmImageReplaceSpec.cpp) ---------------------
    bool CanReplaceSize(TCaComponentSet* ASet);
    void UpdateReplaceSpecMenu(TCaComponentSet* ASet);
    // The pop-up menu of the switching short key; made on first use, its items on every opening.
    QMenu* GetReplaceSizePopMenu();
    void ReplaceSizePopMenuPopup();
    void BuildReplaceSizeMenu();
    void BuildReplaceSpecMenu(QMenu* AParent, TCaComponentSet* ASet);
    void AddCountSwitchItems(TCaComponentSet* ASet, QMenu* AParent);
    QString GetCompSetSizeCaption(TCaComponentSet* ASet);
    void ReplaceSizeItemClick(QAction* ASender);
    void SwitchWireCountClick(QAction* ASender);
    void SameKindCompSetClick(QAction* ASender);
    // --- Batch calculations of the ribbon (fmImageAutoDispose.cpp) ---------------------------
    void AutoDispose();
    void PipeCalcResult();
    void CalcDuctArea();
    int CalcBluePrintDuctArea(TCaBluePrint* ABluePrint);
    void CalcShapeDuctArea(TCaBluePrint* ABluePrint, TCaDigitizerShape* AShape, int& ACount);
    void CheckDuctEnds(TCaBluePrint* ABluePrint, TCaDigitizerShape* AShape, int& ACount);
    bool IsDuctEndOpen(TCaBluePrint* ABluePrint, TCaDigitizerShape* AShape, double X, double Y);
    static bool IsAllAirOutlet(const TCaShapeRefList& AShapes);
    static void SetDuctEndCapArea(TCaComponent* AComp, int AOpenEnds);
    // The fitting generator, made on first use.
    TCaImageIntelligentce* ImageIntelligentce();
    bool CanPipeCrossing();
    // Whether "预留长度设置" applies to the selection; its hint becomes the kind text.
    bool UpdateResvLenMenu();
    void ResvLenSetClick();
    // The reserved-length dialog lives above the view: the main window installs its maker, which
    // returns it initialised with the view, the kind text, the rule name and the page.
    std::function<std::unique_ptr<QDialog>(QObject* AImageForm, const QString& AKind, const QString& ARuleName,
                                           TCaBluePrint* APage)>
        ResvLenSetCreator;
    std::vector<TCaBluePrint*> FBluePrintList;

private:
    // The pages a batch calculation works on: the current one, or every page in order.
    std::vector<TCaBluePrint*> DisposeBluePrints(bool AAllProject) const;
    QMenu* ReplaceSizePopMenu = nullptr;
    void CreateActionList();
    void CreateImageMenu();
    void ImageKeyDown(QKeyEvent* AEvent);
    void ImageKeyUp(QKeyEvent* AEvent);
    // AK's row of the short-key table, run when ARun is set; false when no row has that key.
    bool RunShortKey(quint16 K, bool ARun = true);
    // The key is one the view handles itself before the window's shortcuts see it.
    bool ImageOwnsKey(const QKeyEvent& AEvent);
    void ForwardKeyDown(quint16& Key, TShiftState Shift);
    // The start-point command prepared, switched and given one left press at P, then dropped.
    bool ClickStartPointCommand(bool ASet, const TGPointF& P);
    // One component's quantity switch; false when it or one of its brackets failed.
    bool SwitchSummaryQty(TCaComponent* AComponent, bool ARestore);
    // Hands a cached command the view, the controller and the image proxy.
    void PrepareViewCommand(TCaBaseCommand* ACommand);
    // The component-name nodes the batch selection dialog checked last.
    TCaBaseItemList FLastSelList;
    QHash<QString, QAction*> FActions;
    QHash<QString, QAction*> FMenuItems;
    std::vector<QAction*> FActionList;
    QWidget* FEstimatingForm = nullptr;
    QPointer<QAction> FBookmarkNew;
    QPointer<QAction> FBookmarkFind;
    // --- end of the keys, actions and menu -------------------------------------------------

    // --- Display options, grid precision, and the page and shape transforms
    //     (fmImageDisplayOptions.cpp, fmImageTransforms.cpp) -------------------------------
public:
    TCaRemarkShowType RemarkShowStatus() const { return FRemarkShowStatus; }
    // The mode, the button's caption and widths, then the mode applied (actIsMarkExecute).
    void SetRemarkShowStatus(TCaRemarkShowType Value);
    // The label menu's items: the mode by the item's tag (1 all, 2 lines, 3 points, 4 none).
    void N32Click(QObject* Sender);
    void cbbGridLineLengthChange();
    void FillGridLineLengthList();
    void SelectGridLineLength(double ALength);
    void AddMissingGridLineLength(double ALength);
    void GetGridLineLengthList(QStringList& AList) const;
    void SetCustomGridLineLength();
    // Adds the scale and precision to "GRIDLINEPRECLIST" of "SysData.stb", sorted by precision.
    static void AddGridLinePrecision(const QString& ACode, const QString& AName);
    bool GetCanShowWiringSituation();
    void chkShowHintClick();
    // The right press on an option box: its panel is remembered; inside the tool area the
    // removal menu pops up.
    void chkShowHintMouseDown(QWidget* Sender, TMouseButton Button, const QPoint& APos);
    void SetRegionShapeVisible(bool Value);
    void BlackOrWhiteClick();
    void cbxIconZoomClick() { }
    void pnlCompconentClick() { }
    QMenu* pmRemark = nullptr;
    QAction* N32 = nullptr;
    QAction* N33 = nullptr;
    QAction* N34 = nullptr;
    QAction* N35 = nullptr;
    QCheckBox* cbxIconZoom = nullptr;
    // --- The tool bar layout (fmImageToolSetting.cpp) ---
    // "ToolSetting.tsf" read and applied when it exists.
    void LoadToolSetting();
    // The named option panels move from the bag to the tool bar area; a last line "pnlbag"
    // opens the bag.
    void ApplyToolSetting(const QStringList& ANames);
    // False when the file could not be written.
    bool SaveToolSetting();
    void miRemoveToolObjClick();
    void btnShowMoreClick();
    bool GetToolbarHidden() const { return FToolbarHidden; }
    QMenu* pmToolSetting = nullptr;
    QMenu* pmRemove = nullptr;
    QAction* miRemoveToolObj = nullptr;
    QWidget* ToolObjToBeRemoved = nullptr;

    void LevelImage();
    bool QuerySaveLevel(TCaBluePrint* ABluePrint);
    void InvertImage();
    void CropAsNewImage();
    bool QuerySaveCrop(TCaBluePrint* ABluePrint);
    bool QueryCadCrop(TCaBaseImage* ACaBaseImage, TCaBaseImageLoad* ACaBaseImageLoad, const QRect& ARect,
                      TCaBluePrint* AOldBluePrint, QString& APageName, QString& AExt);
    void CropAsNewIcon(std::function<void(const QString& AIconFile)> ACallBack);
    // One entry per entity list: the picture of its inserts (the union of their boxes with
    // IsAll, else the first entity's), none for an empty list or a failed picture.
    void CreateBitmapIcon(const std::vector<std::vector<TsgDXFEntity*>>& AInsertList,
                          std::vector<std::unique_ptr<QImage>>& ABitmapList, bool IsAll);
    void FlipHorzImage();
    void FlipVertImage();
    void RotateImage180();
    void RotateImageLeft();
    void RotateImageRight();
    void RotateSelectedShapeLeft();
    void RotateSelectedShapeRight();
    void RotateSelectedShapeFlipVert();
    void RotateSelectedShapeFlipHorz();
    void RotateSelectedShapeByPoint();
    void FinishRotateByPoint(int X, int Y);
    void RotateSelectedShapeByThreePoints();
    void FlipCopy();
    bool CanFlipShape();
    QString GetCurImageFile();

private:
    void CreateDisplayOptions();
    void CreateToolSetting();
    // The frame of the page transforms: refused while the main window is busy; a failure
    // reloads the page and shows its message; the barrier undo entry is added in any case.
    void RunPageTransform(const char* AUndoClass, bool AClearLoaded, bool ADisableForms,
                          const std::function<void()>& AWork);
    void PageTransformLoaded();
    // --- end of display options and transforms ---------------------------------------------
    // --- Property dialogs of what the user points at (fmImageProperties.cpp) ----------------
public:
    void ShowShapeProperties(TCaBaseShape* AShape);
    void ShowComponentProperties(TCaSectionShape* ASectionShape);
    void ShowNoteComponentProperties(TCaSectionShape* ASectionShape);
    void ShowShadowComponentProperties(TCaShadowSectionShape* AShadowSectionShape);
    // True when the region dialog ended with OK.
    bool ShowRegionShapeProperties(TCaBaseShape* ABaseShape, bool NeedSCale);
    void ShowSelectedComponentsProperties(const TCaShapeRefList* AShapes);
    void ApplyBulkEdit(TCaBaseShape* AShape, bool AIsNameChange, bool AIsLoopChange, const QString& ACompName,
                       const QString& ALoopIDPath);
    void ShowVerticalPipe(TCaBaseShape* ABaseShape) override;
    // The note component dialog for a note component's text box just drawn; a cancelled
    // dialog takes the text box away again.
    void ShowNewNoteShapeProperties();

private:
    // The note component dialog over the section's component and the text box: true on OK;
    // false after Cancel (rolled back) or, with AOpened false, when it could not open.
    bool RunNoteShapeDialog(TCaSectionShape* ASectionShape, TCaDigitizerShape* AShape, bool& AOpened);
    // Made at the first change of a component's system number.
    std::shared_ptr<TCaImageIntelligentce> FCaImageIntelligentce;
    // --- end of the property dialogs ---------------------------------------------------------

protected:
    bool event(QEvent* AEvent) override;

private:
    void FormCreate();
    void FormDestroy();
    void CreateControls();
    void HookImageProxy();
    void HookImage();

    // Image proxy and project events (fmImageZoom.cpp).
    void OriginBitmapChange(bool AFirstShow, bool AListChanged);
    void AfterBluePrintLoaded(TCaBluePrint* ABluePrint);
    void AfterLoadBufferBluePrint(TCaBluePrint* ABluePrint);
    void CurrentBluePrintChanged(TCaBluePrint* ALastBluePrint);
    void SaveBluePrintToBuffer(TCaBluePrint* ABluePrint);
    void ScaleChange();
    void ImageProxyScroll();
    void NeedLoadFile();
    double GetFitScale() const;
    void UpdateIsMinScale();
    void StepScale(bool AIn);
    void ZoomAtCentre(bool AIn);
    void ShowLoadError(TCaBluePrint* ABluePrint);

    // Input (the least the zoom and pan need).
    void ImageMouseWheel(QWheelEvent* AEvent);
    void ImageMouseDown(QMouseEvent* AEvent);
    void ImageMouseMove(QMouseEvent* AEvent);
    void ImageMouseUp(QMouseEvent* AEvent);
    void ImageResize();
    void PostMouseClick(int X, int Y);

    std::unique_ptr<TCaImageProxy> FCaImageProxy;
    std::unique_ptr<TCaClipBoard> FCaClipBoard;
    std::unique_ptr<TFrmLinkImageError> FrmLinkImageError;
    std::unique_ptr<TCaImageCADOper> FCaImageCADOper;
    std::unique_ptr<TCaCADMainEquipmentMsg> FCADMainEquipmentMsg;
    std::vector<std::unique_ptr<QPointF>> FAreaPointList;
    std::vector<std::unique_ptr<QPointF>> FLookupList;
    ICaFrmObserver* FPageForm = nullptr;
    ICaFrmObserver* FComponentSetForm = nullptr;
    ICaImageMainForm* FMainForm = nullptr;
    TfrmPrincipleImage* FPrincipleImageForm = nullptr;
    TCaRemarkShowType FRemarkShowStatus = rstNone;
    bool FHasMagGlass = false;
    double FMagGlassZoom = 3.0;
    int FMagGlassWidth = 350;
    int FMagGlassHeight = 350;
    bool FImageGoogleMode = false;
    bool FIsMinScale = false;
    double FLastBluePrintScale = 0;
    bool FIsLoad = false;
    // The DWG shortfall the last load found, told once the page is shown.
    QString FPendingShortfall;
    bool FInPainting = false;
    bool FIsCadBuffer = false;
    bool FNeedRefresh = false;
    bool FRetardUpdate = false;
    bool FPauseDrawing = false;
    bool FToolbarHidden = false;
    bool FCanOperComp = true;
    bool FNeedDrawCross = true;
    bool FCanMoveShape = false;
    bool FCanPopup = true;
    bool FIsMovingBluePrint = false;
    bool FInMouseWheelScale = false;
    int FOldX = 0;
    int FOldY = 0;
    double FBitMapX = 0;
    double FBitMapY = 0;
    int FImageCursor = crNone;
    int FWaitCursors = 0;

    // --- Painting state (fmImagePaint.cpp, fmImageGoogle.cpp) -------------------------------
    struct TPageLayerKey {
        QString Page;
        int Width = 0, Height = 0;
        double Scale = 0, OffsetHorz = 0, OffsetVert = 0, ImageX = 0, ImageY = 0;
        quint64 Geometry = 0, Selection = 0, Refresh = 0;
        int PickMode = 0, GoogleStatus = 0;
        bool CAD = false;
        // A shape being drawn follows the cursor: it is left out of the layer and drawn over it.
        bool Drawing = false;
    };
    TPageLayerKey CurrentLayerKey(const TBitmap32& ABuffer) const;
    void DrawPageLayer(TBitmap32& ABuffer);
    void DrawPageLayerWhole();
    bool ShiftPageLayer(int Dx, int Dy);
    void DrawPageLayerPart(const TRect& APart);
    void PaintDisposeAreaShape(TBitmap32& ABuffer);
    void PaintSnapPoint(TBitmap32& ABuffer);
    // The current page's shapes into the layer (or a part of it), without the snap mark.
    void PaintLayerShapes(TBitmap32& ABuffer);
    void PaintHintBoxes(TBitmap32& ABuffer);
    // The regions being drawn for recognition and for the text search.
    void PaintPickRegion(TBitmap32& ABuffer);
    void PaintLookupRegion(TBitmap32& ABuffer);
    void PaintRegion(TBitmap32& ABuffer, const std::vector<std::unique_ptr<QPointF>>& APoints, bool AToCursor);
    // The prompts of the CAD pick modes among the prompt boxes, and those of the line picks.
    void PaintPickModeHints(TBitmap32& ABuffer);
    void PaintLinePickHints(TBitmap32& ABuffer);
    // The located sprinkler main pipe, dashed along its segments.
    void PaintCorePipe(TBitmap32& ABuffer);
    void PaintMagGlassShapes(TBitmap32& ALens, double M, int Cx, int Cy, int Hw, int Hh);
    void PaintMagGlassCopyPreview(TBitmap32& ALens, double M, int Cx, int Cy, int Hw, int Hh);
    void ApplyMagGlassMask(TBitmap32& ALens);
    void DrawPreviewShape(TBitmap32& ABuffer, TObject* AShape, double Dx, double Dy, double Rx, double Ry);
    // Pans by a third of the view region in each direction given (-1, 0, 1).
    void GooglePan(int AHorz, int AVert);
    void GoogleStartMessage();
    void GoogleStopMessage();
    TBitmap32 FPageLayer;
    TPageLayerKey FPageLayerKey;
    bool FPageLayerValid = false;
    quint64 FRefreshCount = 0;
    int FPageLayerFullDraws = 0;
    int FPageLayerShifts = 0;
    bool FLayerHoldsDrawnShape = false;
    // --- The snap of the mouse move being handled, so that the rubber band does not ask it again.
    struct TMoveSnap {
        bool Asked = false;
        bool Hit = false;
        TGPointF From{0, 0};
    };
    TMoveSnap FMoveSnap;
    // ---
    TCaBaseShape* LayerDrawnShape() const;
    void PaintDrawnShape(TBitmap32& ABuffer, TCaBaseShape* AShape);
    bool FHasCursorOverride = false;
    QPoint FCursorOverride;
    std::unique_ptr<TBitmap32> FMagMask;
    // --- Mouse-move throttle on Image while the magnifier is shown (unCaMouseMoveController.h).
    std::unique_ptr<class TCaMouseMoveController> FMouseMoveController;
    TfrmOverview* FOverviewForm = nullptr;
    std::unique_ptr<TCaGoogleViewCAD> FGoogleViewCad;
    int FChangetbPosition = -1;
    // --- Locating and blinking, CAD layers and entities, the CAD text search -----------------
    //     (fmImageLocate.cpp, fmImageOtherPages.cpp, fmImageCadLayers.cpp, fmImageLookupText.cpp)
public:
    bool LocateShapeAndShowClear(TCaComponent* AComp, bool SelectKindred, bool Notify) override;
    // Selects the sections of the component's root; the last section's shape or none.
    TCaDigitizerShape* LocateShape(TCaComponent* AComp, bool SelectKindred);
    // The entity's box in drawing units (zeros for none).
    TCaEntityRect LocateEntity(TsgDXFEntity* AEntity) override;
    void Wink(const TCaEntityRect& ARect);
    void LocateCorePipe(const TCaCorePipeItem* AItem) override;
    void WinkCorePipe(TsgDXFEntity* AEntity);
    void LocateIsolatedLine(TCaBaseShape* AShape, int AIndex, bool AExtension) override;
    // The inverting cross mark at a drawing point, arms in drawing units.
    void Splint(double X, double Y) override;
    void actGoogleLastEntityExecuteExecute(QObject* Sender);
    void GoToOtherPageClick(const QString& ACaption);
    void SelectCompSetShapes(TCaBluePrint* APage);
    // Pending events processed, 1 ms sleeps, until more than AMilliseconds passed.
    static void DelayWithMessages(int AMilliseconds);
    // The drawing point brought to the middle of the view.
    void CentreOn(double X, double Y);
    TsgDXFEntity* LastEntity() const { return FLastEntity; }
    QString LastBluePrintID() const { return FLastBluePrintID; }
    TsgDXFEntity* CurCorePipe() const { return FCurCorePipe; }
    TCaComponent* CurShapeComp() const { return FCurShapeComp; }
    QMenu* OtherPageMenu();
    // The first entity of the drawing (visible, top level) with the handle; none without a drawing.
    TsgDXFEntity* FindEntityByHandle(quint64 AHandle) override;
    quint64 GetDrawingSerial() const override { return FDrawingSerial; }
    TCaImageProxy* GetCaImageProxy() override { return CaImageProxy(); }
    // The CAD image of the shown page; none on a picture page.
    class TCaCadImage* ShownCadImage() const;
    // Layers and entities of the CAD page (no undo).
    bool SetAllEntitiesVisible(bool AVisible);
    bool SetListedLayersHidden(bool AHidden);
    static bool HasLayersItem(const TCaLayersItemList* AList, const QString& AName);
    // The CAD page drawn anew after its layers or entities changed.
    void CadLayersChanged();
    // A click of the layer picks toggles the entity under it; the right button applies them.
    void LayerPick(int X, int Y);
    void ConfirmLayerPick(TPickupMetafile AMode);
    // The CAD text search.
    void FindText(const QString& AText, QList<TsgDXFEntity*>& AEntityList, bool AIsWhole);
    void LookupTextWithRegion();
    // The right button in the region drawing: three corners or more show the search again.
    void ConfirmLookupRegion();
    TfrmLookupText* LookupTextForm() const;
    ILookupOper* LookupOper() const { return FLookupOper.get(); }
    QString LastSearchText() const { return FLastSearchText; }
    // The text of a single-line or multi-line text entity; false for other entities and for a
    // multi-line text without pieces.
    static bool EntityText(const TsgDXFEntity* AEntity, QString& AText);

private:
    // The recogniser's layer picks reach the current page and re-render the view.
    void HookCadLayers();
    // The mouse press and release of the image control go nowhere while a locate blinks.
    void DetachMouseHandlers();
    void AttachMouseHandlers();
    // A cross mark of the arms given in screen pixels at the screen point.
    void SplintAtScreen(QPoint P, double AUp, double ALeft, double ARight);
    void ShowPageForLocate(TCaBluePrint* APage, TCaComponent* AComp);
    bool LocateShapeByImpl(TCaComponent* AComp, bool SelectKindred, bool Notify, bool AShowClear);
    void ClearLastEntity();
    TsgDXFEntity* FLastEntity = nullptr;
    // Counts the page loads and clears (GetDrawingSerial).
    quint64 FDrawingSerial = 0;
    QString FLastBluePrintID;
    TsgDXFEntity* FCurCorePipe = nullptr;
    TCaComponent* FCurShapeComp = nullptr;
    QMenu* FOtherPageMenu = nullptr;
    int FMouseDetached = 0;
    // A child of the view: the view owns it.
    QPointer<QWidget> frmLookupText;
    std::unique_ptr<ILookupOper> FLookupOper;
    QString FLastSearchText;
    // --- end of locating, CAD layers and the text search --------------------------------------
    // --- CAD pick modes and point components from like symbols (fmImagePickup.cpp,
    // fmImagePointRecog.cpp) -------------------------------------------------------------------
public:
    bool GetIsCAD() const;
    // The rounded duct size of a text; false when it is not one ("x", "X", "×", "*" part
    // rectangular sizes, a diameter sign or a letter a round one with height -1).
    static bool ParseDuctSpecText(const QString& AText, int& AWidth, int& AHeight);
    // Parses the text as the size of the picked duct, the entity becoming (or ceasing to be)
    // the picked size text; "不是符合规范的规格！" when it is no size.
    bool ParseDuctSpec(const QString& AText, TsgDXFEntity* AEntity);
    // Inside or on the border of the polygon; false without points.
    static bool PointInRegion(const QPointF& P, const std::vector<std::unique_ptr<QPointF>>& AList);
    // Flag 1: every occurrence; flag 2: case ignored.
    static QString ReplaceText(const QString& AText, const QString& APattern, const QString& AReplace, int AFlags);
    TsgDXFEntity* GetEntityAtMouseDown();
    // Entities whose box lies in the rectangle of drawing units (left and top edges in), last first.
    std::vector<TsgDXFEntity*> GetEntitiesInRect(const QRectF& ARect);
    void MarkEntityRect(const TsgDXFEntity* AEntity);
    bool IsDrawingRect() const { return FDrawingRect; }
    TRect MarkedRect() const { return FRect; }
    void PointPick();
    void CheckPointPick();
    void MultiPointPick();
    void InsertPick();
    void MarkerLinePick();
    void SplashHeadPick();
    void SplashHeadMarkPick(int X, int Y);
    void DuctSidePick();
    // Lowest text line first, left to right within a line.
    static void SortTextEntities(std::vector<TsgDXFEntity*>& AList);
    // The texts inside the rectangle of the last press and release, in text order.
    QStringList PickRectTexts(bool ADecoded);
    void PickLineNameTexts();
    void PickSysNoTexts();
    // Like symbols of the one picked sample; false (with its message) without exactly one.
    bool SelectLikeOfSample();
    bool PickPointComp();
    // Positions of the like symbols in drawing units, kept to the region when asked.
    std::vector<QPointF> PointCompPositions(bool AInRegion);
    // Places one component of the current set at every position; AIgnored counts the positions
    // a hosted component found no host at.
    bool DisposePointComps(const std::vector<QPointF>& APositions, int& AIgnored);
    void RecognizePointComps();
    void RecognizePointCompsInRegion();
    void RemoveSamePlacePointComps(TCaBaseShape* ANewShape, double X, double Y);
    // Tables on the sheet (fmImageCADTables.cpp): corners in drawing units; false when no table
    // was read, the mode set back so that another rectangle can be dragged.
    bool PickMainEquipentMessage(double X1, double Y1, double X2, double Y2, int AMinLength);
    // Tries the line lengths from long to short; "无法识别您框选的区域！" when none reads.
    bool ReadLegendInRect(double X1, double Y1, double X2, double Y2);
    bool PickLoopMessage(double X1, double Y1, double X2, double Y2);
    static void RemoveNearPoints(std::vector<QPointF>& AList, double ATolerance, bool AOnY);
    static void SortPoints(std::vector<QPointF>& AList, bool AAscending, bool AOnY);
    static std::vector<QPointF> BuildTableLines(const std::vector<QPointF>& APoints, double ATolerance, bool AOnY);
    std::vector<TsgDXFEntity*>& SelectedEntities() { return FSelectedEntities; }
    bool IsDuplicate() const { return FIsDuplicate; }
    void SetIsDuplicate(bool Value) { FIsDuplicate = Value; }
    // The options of a recognition from a sample: range 0 the whole drawing, 1 a new region,
    // 2 the last region; false when cancelled.
    bool OpenDistinguishForm(TsgDXFEntity* AEntity, int& ARange, bool& ADuplicate, bool ADuplicateDefault);
    // The recogniser's multiple pick asks its options here (fmImagePointRecog.cpp).
    void HookPointRecognition();
    // The circuit recognition's settings dialog and the panels' command starts (fmImageCircuitRecog.cpp).
    void HookCircuitRecognition();

    // --- the merge question before a line recognition, and the right-button steps of regions
    void EnquireNeedMerge();
    void MergeDistanceFormOKClick();
    TfrmMergeDistance* MergeDistanceForm() const;
    void RegionRightRelease();
    void MeasureMergeDistance();
    // A press in the preview of the marker or colour pick toggles the recognised run there or
    // adds the line under it (fmImageMergeLinePick.cpp).
    void MergeLinePick();

private:
    QPointer<TfrmMergeDistance> FfrmMergeDistance;
    // ---

    // --- the recognition dialogs of the picks and the table reads (fmImageRecogDialogs.cpp) ---
public:
    // pmLinePickWithColor: the line under the press joins the picked lines and the colour
    // options show; anything else is refused.
    void ColorLinePick();
    // The sprinkler size dialog, then pmLinePickWithSplashHead (pmNone on Cancel).
    void LinePickWithSplashHead();
    // The like symbols of the one picked sample that carry no point component, into the check window.
    void CheckUnDrawPointComp();
    void GetUnDrawPointCompEntityList(TsgDXFEntity* ASample, std::vector<TsgDXFEntity*>* AList) override;
    bool HasPointCompInBox(const TsgDXFEntity* AEntity);
    // Release of the right button in pmPickInsert: the picked block replaces the legend row's.
    void PickInsertRightRelease();
    // After a table read: the legend dialog (not modal) or the loop table dialog (modal).
    void ShowMainEquipmentMsgForm(double X1, double Y1, double X2, double Y2, TShiftState AShift);
    void ShowPickLoopMsgForm(int X, int Y, TShiftState AShift);
    // A ruler click in pmColorRuler or pmMinLineRuler for the dialog that armed it; false when
    // none of them asked.
    bool MeasureForRecognitionDialog(TPickupMetafile AMode);
    TfrmColorOption* ColorOptionForm() const;
    TfrmPickCADMainEquipmentMsg* MainEquipmentMsgForm() const;

private:
    // The entity under the press behind the progress window of a pick (maximum 4), marked when asked.
    TsgDXFEntity* EntityAtMouseDownWithProgress(const QString& AText, int AStepBefore, int AStepAfter, bool AMark);
    QPointer<TfrmColorOption> FfrmColorOption;
    QPointer<TfrmPickCADMainEquipmentMsg> FfrmPickCADMainEquipmentMsg;
    // ---

private:
    bool PickGate(TPickupMetafile AMode);
    bool PickNeedsCAD();
    TsgDXFEntity* PickSampleEntity(TPickupMetafile AMode, const QString& ARefusal);
    void RunPointRecognition(bool AInRegion);
    std::vector<TsgDXFEntity*> FSelectedEntities;
    bool FIsDuplicate = false;
    // --- end of the CAD pick modes ------------------------------------------------------------
};
