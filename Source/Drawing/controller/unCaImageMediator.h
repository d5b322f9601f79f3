#pragma once
// The process-wide controller between the drawing view, the image of the current page and the
// open project: the tool operation and its state, the selection mode, the CAD pick mode and
// the current interactive command. It reaches the model through the open document's project
// and owns none of it.
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unShiftState.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <QPoint>
#include <QPointer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class TCaBaseCommand;
class TCaProject;
class TCaBluePrint;
class TCaBaseShape;
class TCaDigitizerShape;
class TCaShadowShape;
class TCaSectionShape;
class TCaComponent;
class TCaComponentSet;
class TCaNote;
class TCaLoop;
class TCaPoint;
class TCaImageProxy;
class TCaDrawSetting;
class TCaClipBoard;
struct IImageForm;

enum TOperationState : quint8 { opsNone, opsPrepare, opsDoing };

enum TOpFunc : quint8 {
    opNone, opDraw, opPan, opDragPoint, opDragObject, opMouseZoom, opLevel, opCrop, opNewSection,
    opSubtractSection, opDigitizer, opNote, opMutiSelect, opNewComponent, opFlipCopy, opCropIcon,
    opShadowShape, opDisposeAreaDistance, opDisposeAreaNum, opPatchCopy, opRegionShape,
    opDrawRegionShape, opCopy, opNoteShape, opShear, opPrePaste, opPreMove, opMoveShape, opRotateByPoint
};

enum TSelectMode : quint8 { smNone, smPoint, smShape, smLineShape, smLabel };

enum TPickupMetafile : quint8 {
    pmNone, pmScaling, pmPoint, pmMultiPoint, pmLine, pmDoing, pmLastArea, pmPicking, pmSysNo,
    pmLoopPicking, pmOnlyShowLayer, pmHideLayer, pmLinePick, pmLinePickWithMarker,
    pmAfterLinePickWithMarker, pmLinePickWithSplashHead, pmLinePickWithSplashHeadMark,
    pmCheckUnDrawPoint, pmLinePickWithColor, pmLinePickWithColorPreview, pmBeforeLookupText,
    pmLookupText, pmDuctPick, pmExtension, pmProvisionalExtension, pmRuler, pmColorRuler,
    pmMinLineRuler, pmOneKeyIdentify, pmPickInsert, pmHideEntity
};

// Which of two merged pipes keeps its data.
enum TPipeReserve : quint8 { prFirst, prSecond };

using TOpFuncChangeEvent = std::function<void(TOpFunc AOldFunc, TOpFunc ANewFunc)>;
using TShapeChangeEvent = std::function<void(TObject* Sender)>;
using TBeforeAddPointEvent = std::function<void(TCaBaseShape* ABaseShape, double P1X, double P1Y, int X, int Y,
                                                TGPointF& AMousePoint, bool& bCanAdded)>;
using TAfterAddPointEvent = std::function<void(TObject* Sender, bool bAdd)>;
using TAfterSelectShapeEvent = std::function<void(TCaBaseShape* ABaseShape, TSelectMode ASelectMode)>;
using TAfterRemoveShapeEvent = std::function<void()>;
using TQueryBluePrintScaleSetted = std::function<bool()>;
using TAfterBluePrintScaleSetted = std::function<void()>;
using TAfterPrepareDrawingEvent = std::function<void(TOpFunc ACurFunc)>;
using TAfterEnterDrawingEvent = std::function<void(TOpFunc ACurFunc)>;
using TAfterStopDrawingEvent = std::function<void(TOpFunc ACurFunc)>;

// The key the drawing view holds down while it is pressed (0 when none): when it is the
// drawing settings' snap key, snapping is inverted.
quint16 GetHeldSnapKey();
void SetHeldSnapKey(quint16 AKey);

class TCaImageMediator : public TObject {
public:
    CA_CLASS(TCaImageMediator, TObject)
    static TCaImageMediator& GetInstance();
    TCaImageMediator();
    ~TCaImageMediator() override;
    TCaImageMediator(const TCaImageMediator&) = delete;
    TCaImageMediator& operator=(const TCaImageMediator&) = delete;

    // --- Access and queries (none or false when what they go through is missing) ----------
    // The open document's project.
    TCaProject* GetDataObj() const;
    TCaBluePrint* GetCurBluePrint() const;
    // The page viewed last.
    TCaBluePrint* GetLastBluePrint() const;
    TCaBaseShape* GetLastOperationShape() const;
    TCaComponent* GetCurCaComponet() const;
    TCaComponentSet* GetCurCaComponetSet() const;
    void SetCurComponentSet(TCaComponentSet* ACaComponentSet);
    // The shape's component (none without one) and its set become current; the shape's point
    // selection is cleared.
    void SetCurComponent(TCaBaseShape* ABaseShape);
    void SetCurBaseShapeCompSet();
    TCaBaseShape* GetCurBaseShape() const;
    // A different shape first ends the drawing of the previous one when it is drawing.
    void SetCurBaseShape(TCaBaseShape* Value);
    TCaNote* GetCurrentNote() const;
    void SetCurrentNote(TCaNote* Value);
    TCaNote* GetPickNote() const { return GetCurrentNote(); }
    // The current note, else the current shape; none when two or more shapes and notes are
    // selected in all.
    TObject* GetFocusObj() const;
    // The one selected digitizer shape, made current; none unless exactly one is selected.
    TCaBaseShape* GetSelectBaseShape();
    // A digitizer shape's component; a shadow shape's component found by its ID path.
    TCaComponent* GetCaComponent(TCaBaseShape* ABaseShape) const;
    TCaComponentSet* GetComponentSet(TCaBaseShape* ABaseShape) const;
    TCaSectionShape* GetSectionShape(TCaDigitizerShape* ABaseShape) const;
    // The component of the first selected digitizer shape that has one, in selection order.
    TCaComponent* GetFirstSelectedComponent() const;
    // The other digitizer shapes of the current page with the same graphic class; with
    // OnlyInRect only those of the page's last redraw.
    void GetSameDigitShapeList(TCaDigitizerShape* ADigitizerShape, TCaShapeRefList& AList, bool OnlyInRect) const;
    // The digitizer shapes of the current page drawn as lines.
    void GetLineShapeList(TCaShapeRefList& AList) const;
    void UpdateAllCompRegionShapeIDPathList() const;
    TCaDrawSetting* GetDrawSetting() const;
    bool GetVerifyPoint() const;
    bool HasShearLineCompHint() const { return FOpFunc == opShear; }
    QString GetShearLineCompHint() const;
    bool GetInDrawing() const { return IsOpFuncInDrawing(FOpFunc); }
    bool IsOpFuncInDrawing(TOpFunc AOpFunc) const { return FInDrawingSet.count(AOpFunc) > 0; }
    bool InDragingPoint() const { return FOpFunc == opDragPoint && FOperationState == opsDoing; }
    bool InDrawingDisposeArea() const { return FMasterShape != nullptr; }
    bool InDrawingRegionShape() const { return FOpFunc == opDrawRegionShape; }
    // The current command's CanStop, CanPause, CanStart; false without a command.
    virtual bool AllowStop();
    virtual bool AllowPause();
    virtual bool AllowStart();
    // An assistant shape only when it is a dimension; a note always; any other shape when it
    // is not being drawn, no dimension and not locked.
    bool AllowMoveShape(TObject* ABaseShape) const;

    // --- State ------------------------------------------------------------------------------
    TOperationState GetOperationState() const { return FOperationState; }
    // Fires its event even when the value is the same.
    void SetOperationState(TOperationState Value);
    TOpFunc GetOpFunc() const { return FOpFunc; }
    // The change event only for a new value; always drops the current command (except the
    // shape-locate command) and re-evaluates the CAD snap.
    void SetOpFunc(TOpFunc Value);
    // Whether the current page snaps to the CAD drawing's own entities in this operation.
    void SetCADSnapPoint(TOpFunc Value);
    TSelectMode GetSelectMode() const { return FSelectMode; }
    void SetSelectMode(TSelectMode Value) { FSelectMode = Value; }
    bool HasSelectShape() const { return FSelectMode == smShape || FSelectMode == smLineShape; }
    bool CanDigitizer() const;
    int GetLastPointIndex() const { return FLastPointIndex; }
    // The view's scale; 1 without an image proxy.
    double GetImageScale() const;
    // The scale picking works at: the image's, times the magnifier's zoom while it shows.
    double GetPickMagnification() const;
    void SetImageScale(double Value) { FImageScale = Value; }
    TPickupMetafile GetPickupMetafileState() const { return FPickupMetafileState; }
    void SetPickupMetafileState(TPickupMetafile Value);

    TCaBaseCommand* GetCommand() const { return FCommand; }
    // The previous command is stopped after the new one is stored; a new command ends the tool
    // operation (without its event) and, except while scaling, the CAD pick mode.
    void SetCommand(TCaBaseCommand* Value);
    // Drops the current command unless it is the shape-locate command.
    void ClearCurCommand();
    bool CurCommandCanBeCleared() const;
    virtual bool StartCommand();
    // Stops the command, then drops it (which stops it once more).
    virtual bool StopCommand();
    virtual bool PauseCommand();

    IImageForm* GetImageForm() const { return FIImageForm; }
    void SetImageForm(IImageForm* Value) { FIImageForm = Value; }
    TCaImageProxy* GetImageProxy() const { return FImageProxy; }
    void SetImageProxy(TCaImageProxy* Value) { FImageProxy = Value; }

    // Operation none, no current shape or note, no command, nothing selected on the page.
    void Clear();

    // --- Assistant forms --------------------------------------------------------------------
    // A form registers once; one freed meanwhile is skipped.
    void AddAssistantObj(QObject* AObj);
    void RemoveAssistantObj(QObject* AObj);
    // Shows or hides every registered assistant form, then the current command's own form.
    void NotifyAssitantFrm(bool ShowForm);

    // --- Snapping ---------------------------------------------------------------------------
    // Snaps onto the current page within 15 screen pixels when snapping is on; false otherwise.
    bool SnapPoint(double OrgX, double OrgY, double& NewX, double& NewY);
    void SetSnapPoint(double ASnapX, double ASnapY, const QString& APointType);
    void ClearSnapPoint();

    // --- Orthogonal drawing and grid steps (angles in degrees, counter-clockwise, y down) ----
    static double CalcAngle(double P1X, double P1Y, double X, double Y);
    // Each is false, ADiffAngle untouched, when its direction family is switched off.
    bool OrthoHorizontal(double AAngle, double AdjAngle, double& ADiffAngle) const;
    bool OrthoVertical(double AAngle, double AdjAngle, double& ADiffAngle) const;
    bool OrthoPositiveDiagonal(double AAngle, double AdjAngle, double& ADiffAngle) const;
    bool OrthoNegativeDiagonal(double AAngle, double AdjAngle, double& ADiffAngle) const;
    TGPointF OrthoLine(double P1X, double P1Y, double X, double Y) const;
    // A point shape keeps the point as it is.
    TGPointF OrthoLine(TCaBaseShape* ABaseShape, double P1X, double P1Y, double X, double Y) const;
    // M between its neighbours P1 and P2; ConfirmPoint when it is an exact intersection.
    TGPointF OrthoLineByTwoPoint(TCaBaseShape* ABaseShape, double P1X, double P1Y, double P2X, double P2Y, double X,
                                 double Y, bool& ConfirmPoint) const;
    // Shortens P1-M to whole grid steps of real length.
    TGPointF AdjustPointInGrid(TCaBaseShape* ABaseShape, double P1X, double P1Y, double X, double Y,
                               TShiftState Shift) const;
    // A new point of a shape after its last point P1: snap, else ortho and grid.
    TGPointF AdjustBluePrintPoint(TCaBaseShape* ABaseShape, double P1X, double P1Y, double X, double Y,
                                  TShiftState Shift);
    // The same for a point whose snap found nothing: ortho and grid alone.
    TGPointF ConstrainBluePrintPoint(TCaBaseShape* ABaseShape, double P1X, double P1Y, double X, double Y,
                                     TShiftState Shift);
    // Snap, else ortho; no grid and no settings changed.
    TGPointF AdjustBluePrintPoint(double P1X, double P1Y, double X, double Y, TShiftState Shift);
    QPoint AdjustBluePrintPointFlipCopy(double P1X, double P1Y, double X, double Y, TShiftState Shift);
    TGPointF AdjustBluePrintPointDraging(TCaBaseShape* ABaseShape, TCaPoint* ADragPoint, double X, double Y,
                                         TShiftState Shift);
    // The same for a dragged point whose snap found nothing: ortho and grid alone.
    TGPointF ConstrainBluePrintPointDraging(TCaBaseShape* ABaseShape, TCaPoint* ADragPoint, double X, double Y,
                                            TShiftState Shift);

    // --- Creating components, sections and shapes -----------------------------------------
    // A component of the current set on the current page with its section and shape, linked
    // and current; AMsg tells of a missing system number.
    bool NewComponent(QString& AMsg);
    TCaDigitizerShape* CreateDigitizerShape(TCaBluePrint* ABluePrint, TDigitizerType AType);
    TCaBaseShape* CreateShapeDimension(TCaBluePrint* ABluePrint);
    TCaBaseShape* CreateShapeAxis(TCaBluePrint* ABluePrint);
    // A new current section of the component, of the current system number.
    TCaSectionShape* CreateSectionShape(TCaComponent* AComponent);
    void SetRelationShapeWithSection(TCaSectionShape* ASection, TCaDigitizerShape* AShape);
    // The factories from values swallow errors: none when the object never reached its list.
    TCaComponent* CreateCaComponent(TCaProject* AProject, TCaBluePrint* ABluePrint, const QString& AName, TColor AColor,
                                    const QString& ADescription, const QString& ASpec, const QString& ACategory,
                                    const QString& ASubClass, TDigitizerType AType);
    TCaComponent* CreateCaComponent(TCaProject* AProject, TCaBluePrint* ABluePrint, TCaComponent* AOldComponent);
    TCaComponentSet* CreateComponentSet(TCaProject* AProject, TCaBluePrint* ABluePrint, const QString& AName,
                                        TColor AColor, const QString& ADescription, const QString& ASpec,
                                        const QString& ACategory, const QString& ASubClass, TDigitizerType AType);
    TCaComponentSet* CreateComponentSet(TCaProject* AProject, TCaBluePrint* ABluePrint, TObject* AOldSet,
                                        TDigitizerType AType);
    // The crossing combination set of the current set's speciality, made current, and a new
    // component of it started.
    TCaComponentSet* CreateMixComponentSet();
    void AddCompTypeToProject(TCaProject* AProject, TCaComponent*& AComponent);
    bool AddCompSetTypeToProject(TObject* ACompSet);
    void ShowLabel(TCaBluePrint* ABluePrint, TCaDigitizerShape* AShape, bool IsShow);
    // A tray or trunking line gets its wiring-situation shape when it has none.
    void EnsureTrayExponentShape(TObject* AShape, TCaComponent* AComponent);
    void SetRegionShapeVisible(bool Value);
    void DoSetWiringSituationVisible();
    // Labels after components were made from drawing entities, by the view's remark mode:
    // line components by their line-hint flag, the others by their shapes' labels on the
    // current page. Nothing for rstNone or without a view.
    void ShowLabelAfterCADPick();
    // Marks the open project modified.
    void ProjectDataChanged();

    // --- New sections, resumed digitizing and assistant shapes -----------------------------
    // blAdd false: the section is subtracted from the component.
    bool NewSection(bool blAdd);
    bool PicDigitizer();
    void ContinueWithComponent(TCaComponent* ACaComponent);
    bool NewDigitizerComponent(TCaProject* ACaProject, TCaBluePrint* ACaBluePrint, const QString& AName, TColor AColor,
                               const QString& ADescription, const QString& ASpec, const QString& ACategory,
                               const QString& ASubClass, TDigitizerType AType);
    bool NewDigitizerComponent(TCaProject* ACaProject, TCaBluePrint* ACaBluePrint, TCaComponent* AOldComponent);
    bool NewDigitizerComponentSet(TCaProject* ACaProject, TCaBluePrint* ACaBluePrint, const QString& AName,
                                  TColor AColor, const QString& ADescription, const QString& ASpec,
                                  const QString& ACategory, const QString& ASubClass, TDigitizerType AType);
    bool NewDigitizerComponentSet(TCaProject* ACaProject, TCaBluePrint* ACaBluePrint, TObject* AOldComponentSet,
                                  TDigitizerType ADigitizerType);
    // A scale dimension, or with AScale 0 a ruler.
    bool NewDimension(TCaBluePrint* ACaBluePrint, double AScale, const QString& AUnits, bool AAutoDeleted,
                      bool AapplyAllPages);
    // The next ruler after a finished one.
    bool NewDimension(TCaBluePrint* ACaBluePrint);
    bool NewAxis(TCaBluePrint* ACaBluePrint, const QString& AxisName, const QStringList& AHorizontalList,
                 const QStringList& AVerticalList);
    bool NewRegionShape();
    bool NewExponentShape(TCaBaseShape* AMasterShape);
    bool NewDisposeArea();
    // Ends the current drawing operation.
    void StopDrawing(bool blDoubleClick);

    // --- Parasitic components and their hosts ----------------------------------------------
    // The host segment under (X, Y), searched from the shape drawn last; X, Y move onto it and
    // APointList gets the segment's two points.
    bool FindHostSegment(TCaBaseShape* ABaseShape, double& X, double& Y, std::vector<TCaPoint*>& APointList,
                         TCaDigitizerShape*& AHostShape, double AScale);
    // The shape's point count after a parasitic point was added and attached; -1 otherwise.
    int AddParasiticPoint(TCaBaseShape* ABaseShape, double X, double Y, TCaPointClass APointType, double AScale);
    void SetParasiticAndHostRelation(TCaDigitizerShape* AParasiticShape, TCaDigitizerShape* AHostShape);
    // Whether a pasted parasitic shape's host was pasted too.
    bool CheckHostShapeInProject(TCaBaseShape* ABaseShape, bool ASetRelation);
    // A refused parasitic shape adds its component's name to the clipboard's messages.
    bool CheckCanPaste(TCaBaseShape* ABaseShape, TCaClipBoard* AClipBoard, bool ASetRelation, double DX, double DY);
    bool ReCreateVerSubCompRelation(TCaBaseShape* ABaseShape);
    bool CheckRelationPipeInProject(TCaBaseShape* ABaseShape, bool ASetRelation);
    void MoveParasiticPointsToShape(TCaDigitizerShape* AFromShape, TCaDigitizerShape* AToShape);
    QString GetVerPipeLengthFieldName(QString& AText, TCaComponent* AComponent);

    // --- Cached commands --------------------------------------------------------------------
    void SetForceDisposeParasiticCompCommand();
    void SetPipeCrossingCommand();
    void SetBridgeCommand(TShiftState Shift, int X, int Y, TGPointF& AMousePoint);
    void SetDisposeSlantCompCommand(TShiftState Shift, int X, int Y, TGPointF& AMousePoint);
    // The handler the tray wiring command gets; it does nothing.
    void AfterExecuteBridgeCommand(TObject* Sender);

    // --- Tool modes -------------------------------------------------------------------------
    void StartDrawing() { StartMode(opDraw, opsPrepare); }
    void StartPanImage() { StartMode(opPan, opsPrepare); }
    void StopPanImage() { StopMode(); }
    void StartDragPoint() { StartMode(opDragPoint, opsPrepare); }
    // Records the dragged points into the buffered undo command and commits it.
    void StopDragPoint();
    void StartMouseZoomImage() { StartMode(opMouseZoom, opsPrepare); }
    void StopMouseZoomImage() { StopMode(); }
    void StartLevelImage() { StartMode(opLevel, opsPrepare); }
    void StopLevelImage() { StopMode(); }
    void StartCropAsNewImage() { StartMode(opCrop, opsPrepare); }
    void StopCropAsNewImage() { StopMode(); }
    void StartCreateNote() { StartMode(opNote, opsPrepare); }
    void StopCreateNote() { StopMode(); }
    void StartFlipCopy() { StartMode(opFlipCopy, opsPrepare); }
    void StopFlipCopy() { StopMode(); }
    void StartCropAsNewIcon() { StartMode(opCropIcon, opsPrepare); }
    void StopCropAaNewIcon() { StopMode(); }
    void StartShadowShape() { StartMode(opShadowShape, opsPrepare); }
    // Also forgets the master shape and notifies the project's observers.
    void StopShadowShape();
    // Forgets the master shape and notifies the observers; the operation stays.
    void ClearShadowMasterShape();
    void StartDisposeAreaDistance() { StartMode(opDisposeAreaDistance, opsPrepare); }
    void StopDisposeAreaDistance() { StopMode(); }
    void StartDisposeAreaNum() { StartMode(opDisposeAreaNum, opsPrepare); }
    void StopDisposeAreaNum() { StopMode(); }
    void StartPatchCopy() { StartMode(opPatchCopy, opsPrepare); }
    void StopPatchCopy() { StopMode(); }
    // No current set, shape or selection and no CAD pick, then opRegionShape.
    void StartRegionShape();
    void StopRegionShape() { StopMode(); }
    void StartPaste() { StartMode(opCopy, opsPrepare); }
    void StopPaste() { StopMode(); }
    void StartShearLineComp() { StartMode(opShear, opsPrepare); }
    void StopShearLineComp() { StopMode(); }
    void StartPrePaste() { StartMode(opPrePaste, opsPrepare); }
    void StopPrePaste() { StopMode(); }
    void StartPreMove() { StartMode(opPreMove, opsPrepare); }
    void StartMove() { StartMode(opMoveShape, opsDoing); }
    void StopMove() { StopMode(); }
    // False, and nothing changes, without a current set and page.
    bool StartNewComponent();
    void StopNewComponent();
    void StartNewSection();
    void StartSubstractSection();
    // Continues digitizing the current component.
    void StartPicDigitizer();
    void StopDragShape() { SetOpFunc(opNone); }
    void StopDragLabel() { SetOpFunc(opNone); }
    void StopDragLabelPoint() { SetOpFunc(opNone); }
    // Records the dragged shapes into the buffered undo command and commits it.
    void StopDragObjects();
    void StopMutiSelect();
    // Toggles panning; true when panning started.
    bool PanImage();
    // The page's own scale check; a page without scale asks the event and, when the user sets
    // the scale now, remembers what to resume. False in that case too.
    bool BluePrintIsScaleSetted(TCaBluePrint* ABluePrint, TOpFunc AOpFunc, TCaBaseShape* ABaseShape,
                                TDigitizerType AComponentType);

    // --- Plain properties -------------------------------------------------------------------
    bool GetInSettingScale() const { return FInSettingScale; }
    TCaBaseShape* GetLastBaseShape() const { return FLastBaseShape; }
    void SetLastBaseShape(TCaBaseShape* Value) { FLastBaseShape = Value; }
    TOpFunc GetLastOpFunc() const { return FLastOpFunc; }
    void SetLastOpFunc(TOpFunc Value) { FLastOpFunc = Value; }
    TDigitizerType GetLastComponentType() const { return FLastComponentType; }
    void SetLastComponentType(TDigitizerType Value) { FLastComponentType = Value; }
    TCaDigitizerShape* GetMasterShape() const { return FMasterShape; }
    void SetMasterShape(TCaDigitizerShape* Value) { FMasterShape = Value; }
    TCaShadowShape* GetDisposeAreaShape() const { return FDisposeAreaShape.get(); }
    QString GetCurrentLoop() const { return FCurrentLoop; }
    void SetCurrentLoop(const QString& Value) { FCurrentLoop = Value; }
    int GetStartPointIndex() const { return FStartPointIndex; }
    void SetStartPointIndex(int Value) { FStartPointIndex = Value; }
    bool GetShowMainEquipmentForm() const { return FIsShowMainEquipmentForm; }
    void SetShowMainEquipmentForm(bool Value) { FIsShowMainEquipmentForm = Value; }
    bool GetShowLoopAdminForm() const { return FIsShowLoopAdmin; }
    void SetShowLoopAdminForm(bool Value) { FIsShowLoopAdmin = Value; }
    // How a system-number table picked from a drawing is read: the picked system numbers
    // become sub-numbers of the current one; the table is laid out horizontally.
    bool GetIsAsChildLoop() const { return FIsAsChildLoop; }
    void SetIsAsChildLoop(bool Value) { FIsAsChildLoop = Value; }
    bool GetIsHorizontalTable() const { return FIsHorizontalTable; }
    void SetIsHorizontalTable(bool Value) { FIsHorizontalTable = Value; }
    TCaLoop* GetSelectedLoop() const { return FSelectedLoop; }
    void SetSelectedLoop(TCaLoop* Value) { FSelectedLoop = Value; }
    bool GetShowLingXRemark() const { return FShowLingXRemark; }
    void SetShowLingXRemark(bool Value) { FShowLingXRemark = Value; }
    bool GetShowWiringSituation() const { return FShowWiringSituation; }
    void SetShowWiringSituation(bool Value) { FShowWiringSituation = Value; }

    // --- Adding points while drawing; stopping and selecting by click -------------------
    // (unCaImageMediatorAddPoint.cpp, unCaImageMediatorStop.cpp)
    // One click on the shape being drawn: the point is adjusted, added as the shape's point
    // class, recorded for undo, and the project recalculated. AMousePoint returns the point.
    void AddPointToBaseShape(TShiftState Shift, int X, int Y, TCaBaseShape* ABaseShape, TGPointF& AMousePoint);
    // The rubber area of a dispose run takes snapped plain points.
    void AddPointToDisposeAreaShape(TShiftState Shift, int X, int Y, TCaBaseShape* ABaseShape, TGPointF& AMousePoint);
    // A point component records each click as an added shape.
    void AddShapePointUndoCommand(TCaComponent* AComponent);
    TCaPointClass GetPointTypeByBaseShape(TCaBaseShape* ABaseShape) const;
    // True once a scale dimension with a length got its second point.
    bool DimensionFinished();
    // The spec rules of a parasitic valve or damper that follow its host.
    void DoSpecialDeal(TObject* ABaseShape);
    void SetStartPointBridgeCommand(TShiftState Shift, int X, int Y, TGPointF& AMousePoint);
    bool PickRegionFirstPointHit(TGPointF& AMousePoint, float Magnification, int X, int Y, TShiftState Shift);
    // The two ends of the segment picked last (at FLastPointIndex); none outside the shape.
    TCaPoint* GetSegmentFirstPoint(TCaDigitizerShape* ADigitizerShape) const;
    TCaPoint* GetSegmentSecondPoint(TCaDigitizerShape* ADigitizerShape) const;
    bool CanChangeLastMousePos() const;
    // Whether a click hands over to the slant-component or a tray command; neither is
    // available yet, so both answer false.
    bool CanExecuteDisposeSlantCompCommmand();
    bool CanExecuteBridgeCommand(TShiftState Shift, int X, int Y, TGPointF& AMousePoint, int& AKind);
    // Before the view shows another page: the drawing on this one ends.
    void BeforeCurrentBluePrintChange(TCaBluePrint* ABluePrint);
    // A left click outside drawing: what it hit becomes selected and current.
    void CheckSelectMode(TGPointF& AMousePoint, float Magnification, int X, int Y, TShiftState Shift);
    // True when the click was handled against the shapes already selected; ACount is their number.
    bool CheckSelectedShapeHit(TGPointF AMousePoint, float Magnification, int& ACount, TShiftState Shift);
    // Selects as a click would, without the point and note logic; the operation stays.
    void ImitateSelectComp(TGPointF& AMousePoint, float Magnification, TShiftState Shift, bool IsOnlyLine);
    // The system number of the selected component becomes the project's current one.
    void ReCheckPrjLoop();
    void CurShapeBeforeDelete(TCaBluePrint* ABluePrint, TCaBaseShape* ABaseShape);
    // The hit shape (none: nothing) becomes selected and its component current, as a click does.
    void SelectHitShape(TCaBluePrint* ABluePrint, TCaBaseShape* AShape, TGPointF AMousePoint, float Magnification,
                        TShiftState Shift);
    // --- end of adding points, stopping and selecting --------------------------------------
    // --- What the drawing view asks after a run is drawn (unCaImageMediatorViewNeeds.cpp) ---
    bool LineCanCreateLineVerticalPipe(TCaComponent* APipeComp, TCaBaseShape* ALineShape);
    // --- end of the view's needs -----------------------------------------------------------
    // --- Risers and system numbers at devices (unCaImageMediatorVerticalPipe.cpp) ---------
    // Each asks a rules object of the component's speciality made for the call; a speciality
    // without rules answers false and makes nothing.
    // The pipes through the device's point that may get a riser to it. A pipe passing between
    // two vertices gets the point as a vertex (the undo history is emptied then).
    TCaShapeRefList PickAllPipeShape(TCaBaseShape* ABaseShape, TCaPoint* ABreakPoint);
    void PickAllDeviceShape(TCaBaseShape* APipeShape, TCaShapeRefList* ADeviceList);
    bool LineCanCreateVerticalPipe(TCaComponent* APipeComp, TCaBaseShape* ALineShape);
    bool DeviceCanCreateVerticalPipe(TCaComponent* ADeviceComp, TCaBaseShape* ADeviceShape);
    // Vertical sub-components of the set ADefaultPipe for the devices on the run's vertices
    // from StartPointIndex on; the history's drawing records take them along.
    void CreateAllVerticalPipe(TCaBaseShape* ALineShape, TObject* ADefaultPipe);
    // Risers of the set where the run meets runs of another height, from StartPointIndex on;
    // several candidates at a vertex are offered in the connection dialog.
    void CreateAllLineVerticalPipe(TCaBaseShape* ALineShape, TCaComponentSet* AComponentSet);
    // Gives the devices on the run from StartPointIndex on the run's system number, recorded
    // in the undo command when one is given (a TCaLoopChageUndoCommand); true.
    bool ModifyPointLoopByLine(TCaBaseShape* ABaseShape, TObject* AUndoCommand);
    // Makes the component current, selects its shape on this page and starts a new section
    // under the loop.
    bool DigitizerWithLoop(TCaComponent* ACaComponent, const QString& ALoop);
    // --- end of risers ---------------------------------------------------------------------
    // --- Entering drawing from a first click (unCaImageMediatorTurnInto.cpp) ---------------
    // opDraw (opDrawRegionShape), then the state opsDoing: the change and enter events fire once.
    void TurnIntoDrawing();
    void TurnIntoDrawRegionShape();
    void SetInDoing() { SetOperationState(opsDoing); }
    // --- end of entering drawing -----------------------------------------------------------

    TOpFuncChangeEvent OnOpFuncChange;
    TShapeChangeEvent OnShapeChange;
    TBeforeAddPointEvent OnBeforeAddPoint;
    TAfterAddPointEvent OnAfterAddPoint;
    TAfterSelectShapeEvent OnAfterSelectShape;
    TAfterRemoveShapeEvent OnAfterRemoveShapeEvent;
    TQueryBluePrintScaleSetted OnQueryBluePrintScaleSetted;
    TAfterBluePrintScaleSetted OnAfterBluePrintScaleSetted;
    TAfterPrepareDrawingEvent OnAfterPrepareDrawingEvent;
    TAfterEnterDrawingEvent OnAfterEnterDrawingEvent;
    TAfterStopDrawingEvent OnAfterStopDrawingEvent;

    // ===== Action predicates, picking, edits of the selection, merging and box selection =====
    // (unCaImageMediatorActions.cpp, unCaImageMediatorPick.cpp, unCaImageMediatorEdit.cpp,
    // unCaImageMediatorMerge.cpp). Shape arguments may be none; every kind test is false then.

    // --- Shape kinds ---
    bool IsDigitizerShape(const TObject* ABaseShape) const;
    bool IsShadowShape(const TObject* ABaseShape) const;
    bool IsAssistantShape(const TObject* ABaseShape) const;
    bool IsRegionShape(const TObject* ABaseShape) const;
    bool IsShapePoint(const TObject* ABaseShape) const;
    bool IsShapeLine(const TObject* ABaseShape) const;
    bool IsShapeSegment(const TObject* ABaseShape) const;
    bool IsShapeNote(const TObject* ABaseShape) const;
    bool IsNoteShape(const TObject* ABaseShape) const { return IsShapeNote(ABaseShape); }
    // The middle of a note shape's box; the values are left alone for any other shape.
    void GetNoteCenter(const TObject* ABaseShape, double& cx, double& cy) const;
    // A digitised area, or any region shape.
    bool IsShapeArea(const TObject* ABaseShape) const;
    bool IsShapeDimension(const TObject* ABaseShape) const;
    // A measuring ruler: a dimension without a quota length.
    bool IsShapeDimensionRuler(const TObject* ABaseShape) const;
    bool IsShapeOrthogonalAxis(const TObject* ABaseShape) const;

    // --- Mode questions ---
    bool AllowStopDrawing(TObject* ABaseShape) const;
    bool AllowStopFlipCopy() const { return FOpFunc == opFlipCopy; }
    bool AllowStopShadowShape(TObject*) const { return FOpFunc == opShadowShape; }
    bool AllowStopRegionShape(TObject*) const { return FOpFunc == opRegionShape; }
    bool AllowStopPatchCopy(TObject*) const { return FOpFunc == opPatchCopy; }
    bool AllowStopFuncState() const;
    bool AllowNewComponent() const;
    bool AllowNewSection(TObject* ABaseShape) const;
    bool AllowPicDigitizer(TObject* ABaseShape) const;
    bool AllowPasteShape(TObject* ABaseShape) const;
    // No page, or nothing under the point: a box selection may start there.
    bool AllowMutiSelect(float APointX, float APointY, float AMagnification, TShiftState Shift) const;
    bool AllowSelComponents() const;
    bool AllowShowMove() const;
    bool AllowChangeToDigitizer(TObject* ABaseShape) const;
    // Actions that stay disabled.
    bool AllowContinueWith(TObject*) const { return false; }
    bool AllowIsAllLineShape(QString& spec) const
    {
        (void)spec;
        return false;
    }
    bool AllowShowLegend(TObject*) const { return false; }
    // An unlocked digitised shape whose side (FLastPointIndex), not a point, was picked last,
    // with both ends.
    bool AllowSegmentEdit(TObject* ABaseShape) const;

    // --- Shape questions ---
    bool AllowShowShapeProperty(TObject* ABaseShape) const;
    bool AllowShowRegionShapeProperty(TObject* ABaseShape) const;
    bool AllowShowShadowMemu(TObject* ABaseShape) const;
    bool AllowHideShape(TObject* ABaseShape) const;
    bool AllowLockShape(TObject* ABaseShape) const;
    bool AllowBringtoFront(TObject* ABaseShape) const;
    bool AllowSendtoBack(TObject* ABaseShape) const { return AllowBringtoFront(ABaseShape); }
    bool AllowAddMorePoint(TObject* ABaseShape) const;
    bool AllowAddPoint(TObject* ABaseShape) const;
    bool AllowArcPoint(TObject* ABaseShape) const;
    bool AllowArcProperties(TObject* ABaseShape) const;
    bool AllowBreakShape(TObject* ABaseShape) const;
    bool AllowShearShape(TObject* ABaseShape) const;
    bool AllowMergeShape(float APointX, float APointY, float AMagnification);
    bool AllowSetStartPoint(TObject* ABaseShape) const;
    bool AllowSetVerticalLength(TObject* ABaseShape) const;
    bool AllowSubstractSection(TObject* ABaseShape) const;
    bool AllowDeleteSection(TObject* ABaseShape) const;
    bool AllowGoToEstimating(TObject* ABaseShape) const;
    bool AllowCopyShape(TObject* ABaseShape) const;
    bool AllowDeleteSelectedObject(TObject* ABaseShape) const;
    bool AllowDeleteSelectedNote(TObject* ABaseShape) const;

    // --- Selection questions ---
    bool IsMutiSelected() const;
    bool IsAllowHideSelectedShape() const;
    bool AllowDeletePoint() const;
    bool AllowMoveObjects(const std::vector<TObject*>& ASelectList) const;
    bool AllowShowCompsProperty(const std::vector<TObject*>& Alist) const;
    // None: false; an empty list: true.
    bool AllowShowLabel(const std::vector<TObject*>* ALLSelShapeList) const;
    bool AllowCheckedLabel(const std::vector<TObject*>* ALLSelShapeList) const;
    bool IsRemoveSummaryQtyChecked() const;

    // --- Notes and labels ---
    bool AllowShowNoteProperty(TObject* = nullptr) const;
    bool AllowShowLabelProperty(TObject* = nullptr) const;
    bool AllowEditLabel(TObject* = nullptr) const { return AllowShowLabelProperty(); }
    bool AllowHideLabel(TObject* = nullptr) const { return AllowShowLabelProperty(); }
    bool AllowEditNote() const;
    bool AllowHideNote() const { return AllowEditNote(); }
    bool AllowDeleteNote() const { return AllowEditNote(); }
    bool AllowMoveNote() const { return GetCurrentNote() != nullptr; }
    bool AllowDragNotePoint() const { return GetCurrentNote() != nullptr; }

    // The point picked last on the current shape; -1 for none.
    void SetLastPointIndex(int Value) { FLastPointIndex = Value; }

    // --- Picking at a point ---
    // The lines of the current page starting (AFirstList) and ending (ALastList) in the node
    // square of the point, slanted ones left out; true when they are one pair of one set.
    bool PickShapeLineByFirstLastPoint(float APointX, float APointY, float AMagnification,
                                       TCaShapeRefList& AFirstList, TCaShapeRefList& ALastList) const;
    bool PickShapeLineByPoint(TCaBaseShape* ASrcShape, double APointX, double APointY, double AMagnification,
                              TCaShapeRefList& AShapeLineList, TCaBluePrint* ABluePrint) const;
    bool PickShapePointByPoint(double APointX, double APointY, double AMagnification,
                               TCaShapeRefList& AShapePointList, TCaBluePrint* ABluePrint) const;
    // The lines a vertical pipe may join at the point from ASrcShape at AHeight; trays win.
    bool PickDifHeightLineByPoint(TCaBaseShape* ASrcShape, double APointX, double APointY, double AMagnification,
                                  double AHeight, TCaShapeRefList& AShapeLineList, TCaBluePrint* ABluePrint) const;
    bool ExitsEqualPointAndDifHeight(TCaBaseShape* ABaseShape, double APointX, double APointY, double AHeight) const;
    // The component's height at its vertex AIndex of ACount; false where it has none.
    bool GetPointHeight(TCaComponent* AComponent, int AIndex, int ACount, double& AHeight) const;
    // -1 apart or not parallel, 0 on one line apart, 3 meeting at an end, 4 overlapping,
    // 5 collinear sharing an end, 6 the same segment.
    static int GetSegmentRelation(const TGPointF& A1, const TGPointF& A2, const TGPointF& B1, const TGPointF& B2);
    // Counts the switches, sockets and lamps at the conduit's vertices (each device once per
    // run, through ACalcedList) into its box parameters and the run's counters.
    bool AutoGenerateCalcResult(TCaBluePrint* ABluePrint, TCaBaseShape* ABaseShape, TCaComponent* ALineComp,
                                std::vector<TObject*>& ACalcedList);
    int GetSwitchBoxCount() const { return FSwitch; }
    int GetConnectionBoxCount() const { return FConnection; }
    int GetLampBoxCount() const { return FLampBox; }

    // --- Moving, deleting and rotating the selection ---
    void MoveShapePoint(double DX, double DY);
    void DeletePointShapeSelectPoint();
    // Records the undo of deleting the selected components; the view deletes them.
    void DeleteShape();
    void DeleteInDrawingBaseShape();
    void DeleteBaseShape();
    void ResetLocation();
    void RotateSelectedShapeLeft();
    void RotateSelectedShapeRight();
    void RotateSelectedShapeFlipVert();
    void RotateSelectedShapeFlipHorz();
    void RotateSelectedShapeByPoint(double X, double Y, double Angle);
    void StartRotateByPoint();
    void StopRotateByPoint();
    // Recalculates the open project and tells its observers.
    void CalcProject();
    // The document's own failures pass through.
    bool SaveProject();
    bool CheckCanAutoBackUp() const;

    // --- Merging, breaking and box selection ---
    void MergeShape(TCaShapeRefList& AFirstList, TCaShapeRefList& ALastList, TPipeReserve ReserveFlag);
    void BreakShape(TCaBaseShape* ABaseShape, TCaPoint* ABreakPoint, TCaShapeRefList* AObjectList);
    // Always false.
    bool MutiSelectObjects(double X1, double Y1, double X2, double Y2, TShiftState Shift);
    bool MouseInSelectedRegion(float APointX, float APointY, float AMagnification);
    // The first selected visible shape of the buffer that holds the point; ACount is how many
    // such shapes there are.
    TCaBaseShape* GetSelectedShapeAtPoint(float APointX, float APointY, float AMagnification, int& ACount);
    // The first selected node under the point; ACount is the number of selected shapes.
    TCaPoint* GetSelectedPointAtPoint(float APointX, float APointY, float AMagnification, int& ACount);
    // ===== end of the block =====
    // --- Splitting trays at their crossings (unCaImageMediatorBridges.cpp) -----------------
    // The trays of the kind of the first tray, trunking or virtual pipe of AShapeList (same
    // sub-class, or virtual pipes, at the same mounting height) get a vertex wherever two of
    // them cross. No undo entry records the new vertices.
    void BreakBridges(const TCaShapeRefList& AShapeList);
    // The kind of tray among the picked shapes: 0 none or a plug-in busway, 1 cable tray,
    // 2 trunking, 3 a tray joined to the recorded start-point tray, 4 virtual pipe, -1 a
    // virtual pipe clicked while one is drawn.
    int GetTrayKind(const TCaShapeRefList& APicked, TGPointF AMousePoint, double AMagnification);
    // Whether the tray's point at the click reaches a recorded start point over trays of its
    // sub-class and height; the one found becomes the active start-point tray.
    bool IsConnectedToStartTray(TCaComponent* ATray, TCaDigitizerShape* AShape, TGPointF AMousePoint,
                                double AMagnification);
    // Asks whether to wire along the word's trays, remembering the answer in the settings.
    bool AskAutoDispose(const QString& AWord);
    // --- end of splitting trays ------------------------------------------------------------
    // --- Selection queries and the tray connection test (unCaImageMediatorHints.cpp) -------
    bool HasSelectLabel() const;
    bool HasSelectedAnyDigitShape() const;
    // A note shape among the shapes; the scan stops at the first item that is not a shape.
    bool HasSelectedNoteShape(const TCaShapeRefList* AShapeList) const;
    // Among the selected digitizer shapes; true also without a page.
    bool HasSelectedNoteShape() const;
    // The widest wall (mm) casings are made for: the project's rule, else 300.
    double GetMaxLineWidth() const;
    // Whether the tray graph of the components routes A to B.
    bool HasConnectionBetweenPoint(TGPointF& A, TGPointF& B, const std::vector<TObject*>& AObjectList);
    bool CheckConnectedLines(TCaDigitizerShape* AShape, bool& HasStartPoint, TCaDigitizerShape*& StartPointShape,
                             const std::vector<TObject*>& AList);
    // --- end of selection queries ------------------------------------------------------------
    // --- Drawing prompts (unCaImageMediatorHints.cpp) ---------------------------------------
    // Each Has...Hint says whether its prompt applies now; its Get...Hint gives the text.
    bool HasDrawingHint() const;
    QString GetDrawingHint() const;
    // The current shape's running value (a length, an area); "" without a current shape.
    QString GetDrawingDigitalHint() const;
    bool HasManualDisposeHint() const;
    QString GetManualDisposeHint() const;
    bool HasMoveWithSnapPointHint() const;
    QString GetMoveWithSnapPointHint() const;
    bool HasFlipCopyHint() const;
    QString GetFlipCopyHint() const;
    bool HasCopyHint() const;
    QString GetCopyHint() const;
    bool HasPasteHint() const;
    QString GetPasteHint() const;
    bool HasBatchCopyHint() const;
    QString GetBatchCopyHint() const;
    bool HasDrawRegionShapeHint() const;
    QString GetDrawRegionShapeHint() const;
    bool HasDrawNoteHint() const;
    QString GetDrawNoteHint() const;
    bool HasRotateByPointHint() const;
    QString GetRotateByPointHint() const;
    bool HasCropIconHint() const;
    QString GetCropIconHint() const;
    bool HasCropImageHint() const;
    QString GetCropImageHint() const;
    bool HasCADIdentifyHint() const;
    QString GetCADIdentifyHint() const;

    // --- Line ends, three-point rotation, shadow copies, the summary question ---------------
    // (unCaImageMediatorShortcuts.cpp, unCaImageMediatorShadow.cpp)
    // Nothing without a current page. The line-end command starts before it becomes current,
    // the rotate command becomes current before it starts.
    void SetBaseSelectAndCreateCommand();
    void actRotateSelShapeByThreePointsCommand();
    // The selection's components all offer the function and agree on having "工程量".
    bool CanShowSummaryQtyFunc() const;
    // Placement of copies of the current drawn shape: manual, a grid of rows and columns, or
    // even spacings inside a drawn area. Nothing without a current drawn shape with a component.
    void ShadowManualDispose();
    void ShadowAreaDisposeNum(int ARowNum, int AColNum);
    void ShadowAreaDisposeDistance(double IntervalX, double IntervalY);
    // One copy centred on the point.
    void CreateShadowShape(double X, double Y);
    // The grid between the two corners; fewer than 2 rows or columns places nothing and keeps
    // the placement going.
    void DisposeShadowShapeNum(int X1, int Y1, int X2, int Y2);
    void DisposeShadowShapeDistance();
    int GetRowNum() const { return FRowNum; }
    int GetColNum() const { return FColNum; }
    double GetIntervalX() const { return FIntervalX; }
    double GetIntervalY() const { return FIntervalY; }
    bool GetIsAreaDispose() const { return FIsAreaDispose; }

    // --- CAD pick prompts, the conduit size, boxes of conduits, duct extension -----------
    // (unCaImageMediatorPickMode.cpp, unCaImageMediatorDuct.cpp, unCaPipeCalcResult.cpp)
    // Each prompt needs a current page and, except the duct one, a CAD page.
    bool HasPickPointHint() const;
    QString GetPickPointHint() const;
    bool HasCheckPointHint() const;
    QString GetCheckPointHint() const;
    bool HasPickSysNoHint() const;
    QString GetPickSysNoHint() const;
    bool HasPickInsertHint() const;
    QString GetPickInsertHint() const;
    bool HasPickLayerHint() const;
    // "" outside the three layer modes.
    QString GetPickLayerHint() const;
    bool HasPickLineHint() const;
    QString GetPickLineHint() const;
    bool HasPolygonPointHint() const;
    // ACount polygon points are placed; "" below 0.
    QString GetPolygonPointHint(int ACount) const;
    bool HasExtensionHint() const;
    // "" while two ducts are held (never between clicks).
    QString GetExtensionHint() const;
    // The conduit diameter from the hardware handbook of the open document; "" on any miss.
    QString ReadPipeSpecFromDB(const QString& ALeadType, const QString& ALeadSpec, const QString& ALeadAmount,
                               const QString& APipeMaterial) const;
    // Junction and passing boxes of the conduits on the pages (TCaBluePrint entries; a nil
    // entry ends the run), with a report of what was generated.
    void SetPipeCalcResultOnCurBluePrint(const std::vector<TObject*>& ABluePrintList);
    // The four box counters := 0.
    void ResetData();
    int GetPassingBoxCount() const { return FPassingBox; }
    // Duct extension. A free end handed over: a duct waits for the second duct, any other
    // line starts the line-end command on it.
    void PrepareToMoveIsolatedLine(TCaPoint* APoint, TCaDigitizerShape* AShape);
    void afterMoveIsoLatedLine(TObject* Sender);
    // The click of both extension modes: the duct under it is picked; the second extends both.
    void DuctExtension(TGPointF& AMousePoint);
    void ClearDuctCompList();
    void ClearDuctPoint();
    // Every pair of the components' ducts whose ends lie within the narrower width; no undo.
    void AutoDuctExtension(const std::vector<TObject*>& newDuctList);
    void DuctBaseShapeExtension(TCaBaseShape*& srcDuctShape, TCaBaseShape*& dstDuctShape, double widthest);
    int GetDuctCompCount() const { return int(FDuctCompList.size()); }
    TCaPoint* GetDuctPoint() const { return FDuctPoint; }
    // --- end of CAD pick prompts ------------------------------------------------------------

private:
    // The process-wide controller also answers the components' spread-component question.
    explicit TCaImageMediator(bool AProcessWide);
    void StartMode(TOpFunc AOpFunc, TOperationState AState);
    void StopMode();
    // Binds a cached command to this controller, the view and the proxy; none when the class
    // is not registered or no page is current.
    TCaBaseCommand* PrepareCachedCommand(const QString& AClassName);
    void NotifyProjectObservers() const;
    // Clears the page's selection and makes the shape current.
    void MakeCurrent(TCaBluePrint* ABluePrint, TCaBaseShape* AShape);
    bool ScaleChecked(TCaBluePrint* ABluePrint);
    bool BuildCrossingTemplate(TCaComponentSet* ASet);

    bool FInSettingScale = false;
    TCaBaseShape* FLastBaseShape = nullptr;
    TOpFunc FLastOpFunc = opNone;
    TDigitizerType FLastComponentType = tdtNone;
    TOperationState FOperationState = opsNone;
    TOpFunc FOpFunc = opNone;
    TSelectMode FSelectMode = smNone;
    int FLastPointIndex = -1;
    double FImageScale = 1.0;
    QString FCurrentLoop;
    TCaDigitizerShape* FMasterShape = nullptr;
    std::unique_ptr<TCaShadowShape> FDisposeAreaShape;
    bool FIsAreaDispose = false;
    double FIntervalX = -1.0;
    double FIntervalY = -1.0;
    int FRowNum = 1;
    int FColNum = 1;
    int FStartPointIndex = 0;
    TPickupMetafile FPickupMetafileState = pmNone;
    bool FIsShowMainEquipmentForm = false;
    bool FIsShowLoopAdmin = false;
    TCaLoop* FSelectedLoop = nullptr;
    bool FIsAsChildLoop = false;
    bool FIsHorizontalTable = false;
    TCaBaseCommand* FCommand = nullptr;
    IImageForm* FIImageForm = nullptr;
    TCaImageProxy* FImageProxy = nullptr;
    bool FShowWiringSituation = false;
    bool FShowLingXRemark = false;
    int FSwitch = 0;
    int FConnection = 0;
    int FLampBox = 0;
    int FPassingBox = 0;
    std::vector<TObject*> FTmpShapeList;
    std::vector<TObject*> FDuctCompList;
    TCaPoint* FDuctPoint = nullptr;
    std::vector<QPointer<QObject>> AssistFrmList;
    std::set<TOpFunc> FInDrawingSet;
    bool FAnswersSpreadComp = false;
    // --- Steps of the box run (unCaPipeCalcResult.cpp) ---
    void CalcSubConduits(TCaBluePrint* ABluePrint, TCaBaseShape* AShape, TCaComponent* AComp,
                         std::vector<TObject*>& ACalcedList);
    void CalcPassingBoxes(const TCaShapeRefList& ALines, const TCaShapeRefList& ADevices, const QStringList& AHeights,
                          TCaBluePrint* ABluePrint);
    TCaComponent* ChoosePassingBoxOwner(int ACount, TCaComponent* AOwn, const TCaShapeRefList& AOthers) const;
    void AddPassingBoxAtDevice(const TCaShapeRefList& ADevices, TCaComponent* AComp);
    void AddPassingBoxes(TCaComponent* AComp, int ACount);
    void AddPassingBoxesBySpacing(TCaBaseShape* ALine, const TCaShapeRefList& ADevices, TCaBluePrint* ABluePrint,
                                  int ASpacing);
    int GetPassingBoxSpacing() const;
    void ResetPassingBoxes(const TCaShapeRefList& ALines);
    // --- Steps of duct extension (unCaImageMediatorDuct.cpp) ---
    void PickDuctForExtension(TCaBaseShape* AShape);
    // AAutomatic: within AWidth only, and without undo records.
    void ExtendDuctPair(TCaDigitizerShape* ANew, TCaDigitizerShape* AOld, bool AAutomatic, double AWidth);
    void RecordDuctEndPoint(TCaDigitizerShape* ADuct, TCaPoint* APoint, int AIndex);
    // --- Recognition commands started from the panels ------------------------------------------
public:
    // The drawing view starts the recognition command registered under the name; unset
    // without a view. False when nothing started.
    std::function<bool(const QString& ACommandName)> SetBaseCADCommandEvent;
    // --- end of recognition commands from the panels --------------------------------------------
};
