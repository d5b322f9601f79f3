#pragma once
// The drawing view's CAD recognition object: it keeps the entities picked on the shown CAD
// page, the layers and entities hidden last and the area and search lists the view hands it.
// The recognition operations themselves build on this.
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadToBitmapMap.h"
#include <QPointF>
#include <QStringList>
#include <QRectF>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TCaAddShapeUndoCommand;
class TCaBaseCommand;
class TCaBaseCADCommand;
class TCaComponentSet;
class TCaComponent;
class TCaDigitizerShape;
class TCaProject;
class TCaBaseShape;
class TCaAddShapeUndoCommand;
class TCaBluePrint;
class TCaCADMainEquipmentMsg;
class TCaCadImage;
class TCaImageMediator;
class TCaImageProxy;
class TsgCADImage;
class TBitmap32;
class QImage;
class TCaLayersItemList;
class TsgDXFConverter;
class TsgDXFInsert;
class TsgDXFEntity;
struct IImageForm;
struct ICaCompInputParamPanel;
class TsgDXFEntity;
class TsgDXFConverter;
class TsgDXFPolyline;
class TSplashLine;
class TSplashHead;
struct TSplashCandidates;
struct TSplashHeadSet;

// --- Starting the CAD edit commands --------------------------------------------------------
// What starting a CAD edit command needs of the view, the controller, the proxy and the page;
// the controller's side gives it (the recognition target links neither).
struct ICaCADEditHost {
    virtual ~ICaCADEditHost() = default;
    virtual bool IsProxyLoaded() = 0;
    virtual IImageForm* ImageForm() = 0;
    // Resets the controller's CAD pick mode and hands the command the controller and the proxy.
    virtual void PrepareCommand(TCaBaseCommand* ACommand) = 0;
    // The current page's CAD command list takes the command; none when no page is current.
    virtual TCaBaseCommand* AddToCurrentBluePrint(std::unique_ptr<TCaBaseCommand> ACommand) = 0;
    // Makes the command current and starts it through the controller.
    virtual void SetCommand(TCaBaseCommand* ACommand) = 0;
    virtual bool StartCommand() = 0;
    virtual void SetCADSnapOperationNone() = 0;
};
// --- end of starting the CAD edit commands -------------------------------------------------

// The points of one line run in drawing units, held by value: emptying the list is all there is
// to freeing them, so a run merged into another never frees a point twice.
class TCaEntityPointLists : public TObject {
    CA_CLASS(TCaEntityPointLists, TObject)
public:
    std::vector<TGPointF> FPoints;
    // Shown in the previews and made into a component.
    bool FIsNeedShow = true;

    int Count() const { return int(FPoints.size()); }
    void Add(const TGPointF& APoint) { FPoints.push_back(APoint); }
    void ClearList() { FPoints.clear(); }
    // The segment from the first to the last point enters the rectangle; false with fewer
    // than two points.
    bool CheckInLine(const TGPointF& ALeftTop, const TGPointF& ARightBottom) const;
};

class TCaImageCADOper : public TObject {
    CA_CLASS(TCaImageCADOper, TObject)
public:
    // The view's image proxy and the controller; neither is owned.
    TCaImageCADOper(TObject* AImageProxy, TObject* AMediator);

    // Ends an area pick or an entity pick that is running: the picked entities are dropped.
    void StopPicking();
    // Frees every block of the list and empties it.
    template <typename T>
    static void ClearList(std::vector<std::unique_ptr<T>>& AList)
    {
        AList.clear();
    }

    TObject* ImageProxy() const { return FImageProxy; }
    TObject* Mediator() const { return FMediator; }
    std::vector<TObject*>& SelectedEntities() { return FSelectedEntities; }
    std::vector<std::vector<TsgDXFEntity*>>& PerdueLayerList() { return FPerdueLayerList; }
    std::vector<std::vector<TsgDXFEntity*>>& PerdueEntityList() { return FPerdueEntityList; }
    bool IsPicking() const { return FPicking; }
    void SetPicking(bool Value) { FPicking = Value; }

    std::function<void()> RepaintImageEvent;
    std::function<void()> OnUpdateRelativeFormEvent;

    // --- Starting the CAD edit commands (unCaImageCADOperEdit.cpp) ---------------------------
    // Each creates the named edit command and starts it on the current page; false when the
    // proxy has nothing loaded, no host is set or the class is not registered.
    void SetCADEditHost(ICaCADEditHost* AHost) { FCADEditHost = AHost; }
    bool DeleteCADEntity();
    bool MoveCADEntity();
    bool CopyCADEntity();
    bool AddCADLine();
    bool ExtendCADLine();
    bool PruneCADLine();
    bool ModifyCADEntityLayer();
    void OnBeforeBaseCommandStart(TObject* Sender);
    void OnAfterBaseCommandStart(TObject* Sender);
    void OnAfterBaseCommandExecute(TObject* Sender);
    // Hands a command (also one read from a file) the handlers above.
    void HookCommand(TCaBaseCommand* ACommand);

private:
    bool StartCADEditCommand(const QString& AClassName);
    ICaCADEditHost* FCADEditHost = nullptr;
    // --- end of starting the CAD edit commands ---------------------------------------------

    // --- Picking a CAD text (unCaImageCADOperPickWord.cpp) -----------------------------------
public:
    // A CAD page in model space, no drawing operation and no pick mode.
    bool CanPickCadWord() const;
    // Starts the text pick unless a command is current or it cannot pick; every request is
    // counted, with whether it came from the keyboard.
    bool SetPickCADWordCommand(bool FromShortCut);
    int PickCADWordRequests() const { return FPickCADWordRequests; }
    bool LastPickCADWordFromShortCut() const { return FPickCADWordFromShortCut; }

private:
    int FPickCADWordRequests = 0;
    bool FPickCADWordFromShortCut = false;
    // --- end of picking a CAD text -----------------------------------------------------------


    // --- Small rules of the picks (unCaImageCADOperRules.cpp) --------------------------------
public:
    // A block reference, a circle (arcs and ellipses too) or a closed polyline of more than 48 points.
    static bool JudgeEntity(const TsgDXFEntity* AEntity);
    // A box 5 to 1500 CAD units wide and high, bounds included.
    static bool IsFitInsertEntity(const TsgDXFEntity* AEntity);
    // Distance from the first point to the middle point; 0 without points.
    static double GetPolyLineDiameter(const TsgDXFPolyline* APolyline);
    // Entity families of the picks: LINE takes rays and solids, POLYLINE the light-weight ones
    // (not circles or splines), a block reference MTEXT, dimensions and tables, TEXT attributes.
    static bool IsLine(const TsgDXFEntity* E);
    static bool IsPolyline(const TsgDXFEntity* E);
    static bool IsCircle(const TsgDXFEntity* E);
    static bool IsInsert(const TsgDXFEntity* E);
    static bool IsMText(const TsgDXFEntity* E);
    static bool IsText(const TsgDXFEntity* E);
    // A box with no NaN and Left <= Right, Bottom <= Top.
    static bool IsValidBox(const TsgDXFEntity* E);

    // EntitySize = the larger side of the box in drawing units (0 for none).
    void SetEntitySize(const TsgDXFEntity* AEntity);
    double EntitySize() const { return FEntitySize; }
    // CAD coordinates to drawing units; the view sets it, identity until then.
    std::function<QPointF(double, double)> CADToDrawingEvent;
    // With IsPullIn: the point moved Length along Angle (radians) plus the block's rotation.
    QPointF AdjustPosition(const TsgDXFEntity* AEntity, const QPointF& ACadPoint) const;
    bool IsPullIn() const { return FIsPullIn; }
    void SetIsPullIn(bool Value) { FIsPullIn = Value; }
    double Angle() const { return FAngle; }
    void SetAngle(double Value) { FAngle = Value; }
    double Length() const { return FLength; }
    void SetLength(double Value) { FLength = Value; }
    // The pick mode a recognition started from (a TPickupMetafile value).
    int LastPickState() const { return FLastPickState; }
    void SetLastPickState(int Value) { FLastPickState = Value; }
    bool AutoAdjust() const { return FAutoAdjust; }
    void SetAutoAdjust(bool Value) { FAutoAdjust = Value; }

    // Like entities of a sample, visible ones only, in drawing order; empty for another kind.
    static std::vector<TsgDXFEntity*> SelectLikeInserts(const TsgDXFConverter& AConv, const TsgDXFEntity* ASample);
    static std::vector<TsgDXFEntity*> SelectLikeCircles(const TsgDXFConverter& AConv, const TsgDXFEntity* ASample);
    static std::vector<TsgDXFEntity*> SelectLikePolylines(const TsgDXFConverter& AConv, const TsgDXFEntity* ASample);
    // Block reference, circle, polyline, tried in that order.
    static std::vector<TsgDXFEntity*> SelectLikeEntities(const TsgDXFConverter& AConv, const TsgDXFEntity* ASample);

    // Toggles: an entity listed is taken out, else added; nil is ignored.
    void UpdateSelectedEntities(TsgDXFEntity* AEntity);
    void UpdateLineEntities(TsgDXFEntity* AEntity);
    void AddSplashHead(TsgDXFEntity* AEntity);
    // The sprinkler recognition (the right click of pmLinePickWithSplashHead), the toggles of its
    // result (a click at view pixels on a traced entity) and its generation in one undo step (the
    // number of components made).
    void LinePickWithSplashHead();
    void ProcessLineWithSplashHeadMark(int X, int Y, TsgDXFEntity* AEntity);
    int FixUpSplashHeadandLine();
    // The right click of the duct pick: every pair of lines at the picked sides' spacing (and
    // with the picked size text) becomes a duct component along its centre line.
    void DuctPick();
    // As the toggles, holding at most two: a third is not taken.
    void UpdateDuctSides(TsgDXFEntity* AEntity);
    std::vector<TObject*>& LineEntities() { return FLineEntities; }
    std::vector<TObject*>& SplashHeadList() { return FSplashHeadList; }
    std::vector<TObject*>& DuctSides() { return FDuctSides; }

    // The picked duct size text and its parsed size (height -1 for a round duct).
    TsgDXFEntity* Specification() const { return FSpecification; }
    // The size text is taken, or dropped when it already was the picked one.
    void ToggleSpecification(TsgDXFEntity* AEntity);
    int DuctWidth() const { return FDuctWidth; }
    int DuctHeight() const { return FDuctHeight; }
    void SetDuctSize(int AWidth, int AHeight)
    {
        FDuctWidth = AWidth;
        FDuctHeight = AHeight;
    }

    // True when lines were picked, else "请选择要识别的CAD线！".
    bool IsCanLinePick();
    // True with exactly one marker text and one CAD line, else "仅允许选择一个标识和一条CAD线，请确认!".
    bool IsCanLinePickWithMarker();

private:
    static void Toggle(std::vector<TObject*>& AList, TsgDXFEntity* AEntity);
    double FEntitySize = 0;
    bool FIsPullIn = false;
    double FAngle = 0;
    double FLength = 0;
    bool FAutoAdjust = false;
    int FLastPickState = 0;
    std::vector<TObject*> FLineEntities;
    std::vector<TObject*> FSplashHeadList;
    std::vector<TObject*> FDuctSides;
    TsgDXFEntity* FSpecification = nullptr;
    int FDuctWidth = 0;
    int FDuctHeight = 0;
    // --- end of the small rules of the picks -------------------------------------------------

private:
    TObject* FImageProxy;
    TObject* FMediator;
    std::vector<TObject*> FSelectedEntities;
    // The groups hidden, the last one the most recent; the entities are the drawing's.
    std::vector<std::vector<TsgDXFEntity*>> FPerdueLayerList;
    std::vector<std::vector<TsgDXFEntity*>> FPerdueEntityList;
    bool FPicking = false;
    // --- The helper's own state, conversions and picking (unCaImageCADOperHelper.cpp) ---------
public:
    using TOpenDistinguishEvent = std::function<bool(TsgDXFEntity* AEntity, int& DistinguishMode, bool& IsDuplicate)>;
    using TAfterDistinguishEvent = std::function<void()>;
    using TAfterCADLayEvent = std::function<void()>;
    using TRepaintImageEvent = std::function<void(bool AImmediate)>;
    using TUpdateRelativeFormEvent = std::function<void()>;
    using TEntityList = std::vector<TsgDXFEntity*>;

    ~TCaImageCADOper() override;

    TCaImageProxy* CaImageProxy() const;
    TCaImageMediator* CaImageMediator() const;
    TOpenDistinguishEvent OpenDistinguishEvent;
    TAfterDistinguishEvent AfterDistiguishEvent;
    // The view reloads its page after a buffer change.
    std::function<void()> ReloadBufferChangedPageEvent;

    // The CAD kit image of the shown page; none unless a CAD page is loaded.
    TsgCADImage* GetCADImage();
    TsgCADImage* CADImage() { return GetCADImage(); }
    // Drawing units to the page's canvas and back; the point unchanged without a CAD page.
    QPointF CADToCanvasCoords(double X, double Y) const;
    TFPoint CanvasToCADCoords(double X, double Y) const;
    int CanvasToBufferX(double X) const;
    int CanvasToBufferY(double Y) const;
    // The entity drawn at a canvas point in the last render; none without a CAD page.
    TsgDXFEntity* PickupEntity(double X, double Y);
    // The page around the entity rendered into a new picture; none when it cannot be.
    std::unique_ptr<QImage> CreateBitmapIcon(const TsgDXFEntity* AEntity);
    // "IdentifyByLayer" of the settings table is "是".
    static bool IsIdentifyByLayer();

    void ClearAssistantList();
    std::vector<std::unique_ptr<TEntityList>>& AssistantList() { return FAssistantList; }
    std::vector<std::unique_ptr<TCaEntityPointLists>>& List() { return FList; }
    TEntityList& MainEntityList() { return FMainEntityList; }
    TEntityList& ResultList() { return FResultList; }
    TEntityList& PickedEntityList() { return FPickedEntityList; }
    TsgDXFEntity* MainEntity() const { return FMainEntity; }
    void SetMainEntity(TsgDXFEntity* Value) { FMainEntity = Value; }

    double Distance() const { return FDistance; }
    void SetDistance(double Value) { FDistance = Value; }
    bool IsDuplicate() const { return FIsDuplicate; }
    void SetIsDuplicate(bool Value) { FIsDuplicate = Value; }
    bool IsMerge() const { return FIsMerge; }
    void SetIsMerge(bool Value) { FIsMerge = Value; }
    bool HasPaintedMergeDtc() const { return FHasPaintedMergeDtc; }
    void SetHasPaintedMergeDtc(bool Value) { FHasPaintedMergeDtc = Value; }
    ICaCompInputParamPanel* CompInputParamForm() const { return FCompInputParamForm; }
    void SetCompInputParamForm(ICaCompInputParamPanel* Value) { FCompInputParamForm = Value; }
    double AdjustLen() const { return FAdjustLen; }
    void SetAdjustLen(double Value) { FAdjustLen = Value; }
    // The branch tracing's lookups answer every entry: the walks over the whole lists, which the
    // lookups must choose exactly as.
    void SetPlainSplashWalk(bool Value) { FPlainSplashWalk = Value; }
    int RootNumber() const { return FRootNumber; }
    void SetRootNumber(int Value) { FRootNumber = Value; }
    bool IsChangeLoop() const { return FIsChangeLoop; }
    void SetIsChangeLoop(bool Value) { FIsChangeLoop = Value; }
    bool IsPointToPoint() const { return FIsPointToPoint; }
    void SetIsPointToPoint(bool Value) { FIsPointToPoint = Value; }
    bool IsMergeLines() const { return FIsMergeLines; }
    void SetIsMergeLines(bool Value) { FIsMergeLines = Value; }
    bool AutoBreak() const { return FAutoBreak; }
    void SetAutoBreak(bool Value) { FAutoBreak = Value; }
    bool BySameColor() const { return FBySameColor; }
    void SetBySameColor(bool Value) { FBySameColor = Value; }
    TCaCADMainEquipmentMsg* CadMainequipMsg() const { return FCadMainequipMsg; }
    void SetCadMainequipMsg(TCaCADMainEquipmentMsg* Value) { FCadMainequipMsg = Value; }
    int PipeDiameter() const { return FPipeDiameter; }
    void SetPipeDiameter(int Value) { FPipeDiameter = Value; }

    // --- The ruler ---
    // A mouse-down point (canvas); the page's shown snap point stands for it. -1 until the
    // second point, then the distance in drawing units.
    double MeasureDistance(const QPointF& APoint);
    bool HasMeasureDistanceHint() const;
    QString GetMeasureDistanceHint(const QString& AText) const;
    void SetMeasurePointListLengthZero() { FMeasurePointList.clear(); }
    // The dialog that armed the ruler takes the distance (the pick mode and the distance).
    std::function<void(int APickMode, double ADistance)> MeasuredDistanceEvent;
    const std::vector<QPointF>& MeasurePointList() const { return FMeasurePointList; }

    // --- Hints ---
    bool HasMultiplePickPointHint() const;
    static QString GetMultiplePickHint();
    bool HasLinePickHint() const;
    static QString GetLinePickHint();
    // pmLinePickWithColor and its preview; the text follows the mode.
    bool HasLinePickWithColorHint() const;
    QString GetLinePickWithColorHint() const;
    bool HasLinePickWithSplashHeadHint() const;
    static QString GetLinePickWithSplashHeadHint();
    bool HasLinePickWithSplashHeadMarkHint() const;
    static QString GetLinePickWithSplashHeadMarkHint();
    bool HasDuctPickHint() const;
    static QString GetDuctPickHint();

private:
    TCaCadImage* CadPage() const;
    TCaBluePrint* CurrentBluePrint() const;
    int PickMode() const;

    TsgDXFEntity* FMainEntity = nullptr;
    TEntityList FMainEntityList;
    std::vector<std::unique_ptr<TEntityList>> FAssistantList;
    TEntityList FResultList;
    TEntityList FPickedEntityList;
    double FDistance = 0;
    bool FIsDuplicate = false;
    bool FIsMerge = false;
    std::vector<QPointF> FMeasurePointList;
    bool FHasPaintedMergeDtc = true;
    std::vector<std::unique_ptr<TCaEntityPointLists>> FList;
    ICaCompInputParamPanel* FCompInputParamForm = nullptr;
    double FAdjustLen = 0;
    bool FPlainSplashWalk = false;
    int FRootNumber = -1;
    bool FIsChangeLoop = true;
    bool FIsPointToPoint = false;
    bool FIsMergeLines = true;
    bool FAutoBreak = false;
    bool FBySameColor = true;
    TCaCADMainEquipmentMsg* FCadMainequipMsg = nullptr;
    int FPipeDiameter = -1;

    // --- Overlays (unCaImageCADOperOverlays.cpp) ---------------------------------------------
public:
    // The pick overlays of the current mode; lists a mode does not serve are emptied.
    void DrawToBuffer(TBitmap32& Buffer);
    void DrawEntityRect(TBitmap32& Buffer, const TsgDXFEntity* AEntity);
    void DrawLineRect(TBitmap32& Buffer, const TFPoint& APoint1, const TFPoint& APoint2);
    void DrawRectsHandle(TBitmap32& Buffer);
    void DrawLayerRectsHandle(TBitmap32& Buffer);
    void DrawLineRectsHandle(TBitmap32& Buffer);

private:
    // A line by its ends, a polyline by its segments, anything else by its box.
    void MarkEntity(TBitmap32& Buffer, const TsgDXFEntity* AEntity);

    // --- Recognition commands (unCaImageCADOperCommands.cpp) ----------------------------------
public:
    // Starts the recognition command registered under the name on the current CAD page; an
    // unknown name starts nothing, a page without a CAD drawing is refused with a prompt.
    bool SetBaseCADCommand(const QString& ACommandName);
    // Wires, resets and starts the command and makes it the controller's current one.
    void StartCADCommand(TCaBaseCADCommand* ACommand);
    // A started command finished: the selection matrix goes (on a CAD page), then its lists.
    void OnBaseCADCommandFinished(TObject* Sender);
    void OnBeforeBaseCommandExecute(TObject* Sender);

private:
    // The commands outlive the helper in the command list: their finish handler checks it.
    std::shared_ptr<int> FLifeToken = std::make_shared<int>(0);
public:

    // --- Lookups (unCaImageCADOperLookups.cpp) -----------------------------------------------
public:
    struct TLookupIndexes;
    using TLookupIndexesRef = TLookupIndexes&;
    // The first point component of the page, in list order, whose first point lies in the box
    // (bounds included).
    static TCaBaseShape* NewPickShape(const QPointF& ATopLeft, const QPointF& ABottomRight, TCaBluePrint* ABluePrint);
    // The first point component of the page, in list order, within the tolerance of the
    // position: 1e-6 when exact, else its symbol's half side at the image zoom (1 at most).
    TCaBaseShape* FindPointShapeAt(double X, double Y, TCaBluePrint* APage, bool AExact);
    // The smallest block reference whose box, widened by 10, holds the point; none above an
    // area of 1,000,000.
    TsgDXFEntity* FindInsertAtPoint(const TFPoint& P);
    // The same over a drawing given (the shown page's for FindInsertAtPoint).
    TsgDXFEntity* FindInsertInDrawing(ICaCadDrawing* ADrawing, const TFPoint& P);
    // The indexes the lookups answer through (made on first use).
    TLookupIndexesRef LookupIndexes();
    // One point list per picked line entity; the number of entities walked.
    int BuildLinePointLists(std::vector<std::unique_ptr<TCaEntityPointLists>>& ATarget) const;
    // The run of a line (its two ends) or a polyline (its vertices) appended; false for others.
    static bool AddEntityRunPoints(const TObject* AEntity, TCaEntityPointLists& ARun);
    // The zoom FindPointShapeAt measures symbols at; the proxy's when unset.
    std::function<double()> ImageZoomEvent;

private:
    std::unique_ptr<TLookupIndexes> FLookup;
    // --- end of the helper's own state ---------------------------------------------------------

    // --- Lines by layer and colour (unCaImageCADOperColor.cpp) ----------------------------------
public:
    // Every line and polyline of the shown drawing (hidden ones too) on the sample's layer and,
    // when asked, of its colour becomes a picked line; their runs make the preview and the pick
    // mode becomes pmLinePickWithColorPreview. The number of lines collected; -1 without a
    // drawing or sample.
    int LinePickWithColor(TsgDXFEntity* AEntity, bool IsSameLayer, bool IsSameColor);
    // Broken pieces of the preview are joined before it shows (set by the line recognition).
    std::function<void()> MergeBrokenLinesEvent;
    // --- end of lines by layer and colour -----------------------------------------------------

    // --- Layers and entities of the CAD page (unCaImageCADOperLayers.cpp) ----------------------
public:
    // What the layer picks change: the shown CAD drawing and the current page's layer items and
    // hidden entity handles; none of the three without a current CAD page.
    struct TCADLayerTarget {
        TsgDXFConverter* Drawing = nullptr;
        TCaLayersItemList* LayerItems = nullptr;
        QStringList* HiddenHandles = nullptr;
    };
    enum TLayerDoing : quint8 { ldOnlyShowLayer, ldHideLayer, ldHideEntity };
    std::function<TCADLayerTarget()> GetCADLayerTarget;
    // The page's drawing changed its layers or entities and is to be drawn anew.
    std::function<void()> AfterCADLayEvent;
    std::vector<TsgDXFEntity*>& LayerEntityList() { return FLayerEntityList; }
    // Toggles the entity in the layer-pick list; none is ignored.
    void UpdateLayerSelEntities(TsgDXFEntity* AEntity);
    // Applies the pick; false (and a message) when nothing is picked, false without a target.
    bool StartLayerDoing(TLayerDoing ADoing);
    bool RestorePerdueLayerList();
    bool RestorePerdueEntityList();

private:
    std::vector<TsgDXFEntity*> FLayerEntityList;
    // --- end of layers and entities --------------------------------------------------------------

    // --- Line components from picked lines (unCaImageCADOperLinePick.cpp) ----------------------
public:
    // With merging on, joins the broken runs of the list over the current page's merge
    // distance; runs joined into another leave the list, the rest keep their order.
    void MergeBrokenLines(std::vector<std::unique_ptr<TCaEntityPointLists>>& AList);
    // Toggles every visible line and polyline of the drawing whose box lies in the rectangle
    // of buffer pixels, Left <= x < Right and Top <= y < Bottom, taken as given.
    void PickUpLineEntityWithRect(TsgCADImage* ACadImage, int Left, int Top, int Right, int Bottom);
    // One run per picked line or polyline, the broken ones joined, then LinePick.
    void LinePickSelect();
    // Makes the shown runs of the list into line components of the current set on the current
    // page, in one undo step; the closing steps run whatever happens. The number made.
    int LinePick();
    // One line component per shown run (none for a set that is not of lines); the page and
    // the set default to the current ones. The number made.
    int GenLineComps(bool KeepStep, std::vector<std::unique_ptr<TCaEntityPointLists>>& AList,
                     TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint, TCaComponentSet* ACompSet);
    // The sprinkler twin: every run is made and no system number is handed to the devices.
    int GenSplashLineComps(bool KeepStep, std::vector<std::vector<TGPointF>>& AList,
                           TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint, TCaComponentSet* ACompSet);
    // What a recognised sprinkler pipe piece calls to make its runs into components.
    using TGenLineCompEvent = std::function<void(bool KeepStep, std::vector<std::vector<TGPointF>>& AList,
                                                 TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint,
                                                 TCaComponentSet* ACompSet)>;
    // The project's speciality has a current system number; else the message, the drawing
    // stopped when asked, and false.
    bool CheckCurrentLoop(TCaProject* APrj, bool AStopDrawing = true);
    // A new component of the set in the project's list with its section and a digitizer shape
    // on the page; as the current one, the shape is made current and the component takes the
    // controller's remark flag. None when the set makes none.
    TCaComponent* NewLineComponent(TCaComponentSet* ASet, TCaBluePrint* APage, TCaDigitizerShape*& AShape,
                                   bool AAsCurrent = true);
    // A run point (drawing units) onto the current shape; a run end in a block's box ends on
    // the point component placed there.
    void AddRunPoint(const TGPointF& APoint, TCaBluePrint* ABluePrint, bool IsFirst, bool IsLast);

private:
    // LinePick and its twins: the runs of FList made in one undo step under the progress
    // caption, and the closing steps on every path. The number made.
    int CreateRunComps(const QString& ACaption, int AProgressMax, bool AKeepStep);
    // One line component per run ARun gives (none: skipped); APropagateLoop hands the run's
    // system number to its devices.
    int GenRunComps(bool KeepStep, int ACount, const std::function<const std::vector<TGPointF>*(int)>& ARun,
                    bool APropagateLoop, TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint,
                    TCaComponentSet* ACompSet);
public:
    // --- end of line components from picked lines ------------------------------------------------
    // --- Lines with a marker text (unCaImageCADOperMarker.cpp) -----------------------------------
public:
    // The sample line and its marker are the two picked entities: every visible line of the
    // sample's class (on its layer when identifying by layer) claimed by a text equal to the
    // marker's becomes a run of the preview; the pick mode becomes pmAfterLinePickWithMarker.
    void LinePickWithMarker(TsgCADImage* ACadImage);
    // Each marker, from the last to the first, claims the nearest remaining line (the earlier on
    // equal distances) into the picked lines; both lists lose what was claimed.
    void MatchMarkersToLines(TEntityList& ALines, TEntityList& AMarkers);
    // Makes the shown runs of the preview into line components in one undo step. The number made.
    int FixUpLinePickWithMarker();
    // A press at the canvas point: the first run whose first-to-last segment enters 12 canvas
    // units around it is hidden or shown again; else a clicked line or polyline becomes a run.
    void UpdateMergeLinePointList(const TGPointF& ABitmapPoint, TsgDXFEntity* AEntity);
    // A text's text; a multi-line text's texts joined; empty for anything else.
    static QString GetText(const TObject* AEntity);
    // Drawing units from the point to a line or to the open chain of a polyline-class entity's
    // points; -1 for anything else.
    static double PToLineDistance(const TGPointF& APoint, const TsgDXFEntity* AEntity);
    bool HasLinePickWithMarkerHint() const;
    static QString GetLinePickWithMarkerHint();
    // The previews of the marker and colour picks.
    bool HasLinePreviewHint() const;
    static QString GetLinePreviewHint();
    // --- end of lines with a marker text ---------------------------------------------------------
    // --- Vertical pipes at the devices of a run (unCaImageCADOperVerticalPipe.cpp) ---------------
public:
    // A vertical sub-component of ACompSet for each device met by the pipe shape's points, once
    // per consecutive stretch on one device, as the pipe's speciality rules allow; the pipe's
    // final state goes into the undo command. Always true.
    bool CreateVerticalPipe(TCaBaseShape* ABaseShape, TCaComponentSet* ACompSet, TCaBluePrint* ABluePrint,
                            TCaAddShapeUndoCommand* AUndoCommand, bool IsExact);
    // --- end of vertical pipes at the devices of a run -------------------------------------------
    // --- Point components from like samples (unCaImageCADOperPointComps.cpp) -------------------
public:
    using TAreaPointList = std::vector<std::unique_ptr<QPointF>>;
    // The right click of the multiple pick: at least two samples, one of them a symbol.
    void StartDoing();
    // Asks for the options and runs the whole-drawing recognition, or leaves the area pick to the view.
    void MultiplePick();
    // The main sample's like entities matched with like entities of the further samples.
    void CollectLikeEntities();
    void DisposeAllToMainEntityList();
    void DisposePartToMainEntityList(const TAreaPointList& AAreaPointList);
    // Append every visible entity of the drawing's entity section like the sample, the sample included.
    void SelectSameNameEntities(const TsgDXFEntity* AEntity, TEntityList& AEntityList);
    void SelectSameRadiusEntities(const TsgDXFEntity* AEntity, TEntityList& AEntityList);
    void SelectSameLineEntities(const TsgDXFEntity* AEntity, TEntityList& AEntityList);
    void SelectSameTextEntities(const QString& AText, TEntityList& AEntityList);
    // The likeness tests behind the selectors.
    static bool IsSameName(const TsgDXFEntity* AEntity, const TsgDXFEntity* ASample);
    static bool IsSameRadius(const TsgDXFEntity* AEntity, const TsgDXFEntity* ASample);
    static bool IsSamePolyline(const TsgDXFEntity* APolyline, const TsgDXFEntity* ASample);
    static bool IsSameText(const TsgDXFEntity* AEntity, const QString& AText);
    // The name a like block is known by: the block name of a reference, the text of a
    // multi-line text, the record name of anything else.
    static QString KitEntityName(const TsgDXFEntity* AEntity);
    // The distance of the box centres in real units (the page's scales applied).
    double GetEntityCentreDistance(const TsgDXFEntity* A, const TsgDXFEntity* B) const;
    bool IsAssistantInRange(const TsgDXFEntity* ACandidate, const TsgDXFEntity* AEntity) const;
    // The closed polygon of the points; a point on an edge is inside, an empty area holds none.
    static bool IsPointInArea(const QPointF& P, const TAreaPointList& AArea);
    // One point component of the current set per canvas point on the current page. Without an
    // undo command it makes one and adds it to the history; AOnPoint runs before each point.
    // IgnoreCount counts the hosted points without a host, dropped with their shapes; AHostScale
    // is the tolerance scale of the host search.
    bool DrawToGraphic32(const std::vector<QPointF>& APointList, int& IgnoreCount,
                         TCaAddShapeUndoCommand* AAddShapeUndoCommand, const std::function<void()>& AOnPoint = {},
                         double AHostScale = 1.0);
    // Takes off the page every other point component within EntitySize / 20 of the new shape or
    // the point; the undo command, when given, records them so that its undo brings them back.
    void RemoveShapesAtSamePosition(TCaBaseShape* AShape, double X, double Y, TCaAddShapeUndoCommand* AUndo = nullptr);
    // The count message of a run: n points, of which the ignored ones had no host.
    static QString PlacedCountMessage(int ACount, int AIgnored);
    // CADToCanvasCoords of the shown page as it stands, taken once for a run over many points.
    TCaCadToBitmapMap CanvasMap() const;

private:
    void SelectMainLikeEntities();
    void AddAssistantLikeEntities();
    void MatchMainWithAssistants();
    void RunPointPlacing(const TAreaPointList* AArea);
    TsgDXFConverter* EntitySection();
    // The page's point components by place while a placing run overwrites.
    struct TSamePlaceIndex;
    struct TSamePlaceIndexDeleter {
        void operator()(TSamePlaceIndex* AIndex) const;
    };
    std::unique_ptr<TSamePlaceIndex, TSamePlaceIndexDeleter> FSamePlaceIndex;
    // A run placing several groups through DrawToGraphic32: the same-position index is built
    // once for all of them and the region lists are brought up to date once at its end.
    void BeginPlacingRun();
    void EndPlacingRun();
    void BuildSamePlaceIndex(TCaBluePrint* APage);
    bool FInPlacingRun = false;
public:
    // An entity's place in the entity section and its box centre in real units (as
    // GetEntityCentreDistance measures), both taken in the walk that found it, so that the
    // matching does not go back to the entities.
    struct TSectionPlace {
        int At = 0;
        QPointF Centre;
    };

private:
    // The further samples between the walk of the drawing and their distances.
    struct TPendingAssistant {
        TsgDXFEntity* Sample;
        std::unique_ptr<TEntityList> List;
        std::vector<TSectionPlace> Index;
    };
    std::vector<TPendingAssistant> FPendingAssistants;
    // The places of the main list's and the further lists' entities.
    std::vector<TSectionPlace> FMainIndex;
    std::vector<std::vector<TSectionPlace>> FAssistantIndex;
    // --- end of point components from like samples ---------------------------------------------
    // --- One-key candidate blocks (unCaImageCADOperOneKey.cpp) --------------------------------
public:
    // True when one-key must skip the entity: not a plain block reference, labelled by an
    // attribute that reads as a number, or a block named like a dimension or arch tick.
    static bool FilterEntityContent(const TsgDXFEntity* AEntity);
    // The first attribute text that is not blank (untrimmed, and AFromAttrib set), else the
    // block's name; AFromAttrib is never cleared.
    static QString GetInsertEntityInfo(const TsgDXFInsert* AInsert, bool& AFromAttrib);
    // Empties both, then groups the qualifying top-level inserts by block name (case of a-z
    // ignored, first spelling kept) in order of first occurrence: AStrList[i] names group i.
    static void CollectFitInsert(const TsgDXFConverter* AConv, QStringList& AStrList, TCaCADMainEquipmentMsg& ACadMsg);
    void CollectFitInsert(QStringList& AStrList, TCaCADMainEquipmentMsg& ACadMsg);
    // The name of the insert's block, else the name the insert gives.
    static QString InsertBlockName(const TsgDXFInsert* AInsert);
    // --- end of one-key candidate blocks ---------------------------------------------------------
    // --- One-key identification run (unCaImageCADOperOneKeyRun.cpp) ----------------------------
public:
    // Keeps the overwrite flag and the groups; mode 0 runs over the whole page at once, any
    // other mode leaves the region pick to the view, which ends it with OneKeyIdentifyStart.
    void OneKeyIdentifyReady(int ADistinguishMode, bool AIsDuplicate, TCaCADMainEquipmentMsg* ACadMsg);
    // Places every group bound in the block-name index as point components of its set, in
    // one undo step; with a region only the inserts inside it, and the region is emptied.
    void OneKeyIdentifyStart(TAreaPointList* AAearList);
    // --- end of one-key identification run --------------------------------------------------------
    // --- Sprinkler networks (unCaImageCADOperSprinkler.cpp, unCaImageCADOperSprinklerTrace.cpp) --
public:
    // Every piece in existence (owned here: a piece registers itself on creation and leaves on
    // destruction), the roots generation starts from, the traced pieces in creation order and
    // the recognised heads (owned).
    const std::vector<TSplashLine*>& AllSplashLineList() const { return FAllSplashLineList; }
    const std::vector<TSplashLine*>& SplashLineList() const { return FSplashLineList; }
    const std::vector<TSplashLine*>& SplashLineItems() const { return FLineList; }
    const std::vector<TSplashHead*>& SplashHeads() const { return FEntityList; }
    // In pmLinePickWithSplashHeadMark: every piece not removed dashed, every head not removed framed.
    void DrawLinePickWithSplashHeadHandle(TBitmap32& Buffer);
    // Point components of the current set at the heads not removed whose entity still qualifies.
    void PlaceSplashHeads(const std::vector<TSplashHead*>& AHeads, TCaAddShapeUndoCommand* AUndoCommand);
    void NotifyAddSplashLine(TSplashLine* ASplashLine);
    void NotifyExtractSplashLine(TSplashLine* ASplashLine);
    // Frees every piece and head of the last recognition and empties the four lists.
    void ClearSplashNetwork();
    // Every piece without child pieces and without head is marked removed.
    void ProcessLineWithNoSplashHead();
    // Adds a point to an ordered chain of points along a straight run.
    static void AddChainPoint(std::vector<TGPointF>& AChain, const TGPointF& P);
    // A line's smaller box side, a polyline's the smaller of that and its width; 2 otherwise or for 0.
    static double GetLineWidthEstimate(const TsgDXFEntity* AEntity);
    // The point lies in the entity's box widened by AdjustLen / 15.
    bool IsPointNearEntityBox(double X, double Y, const TsgDXFEntity* AEntity) const;
    // The head samples without duplicates, and every like entity of the samples not too large.
    TEntityList CollectHeadEntities();
    void ComputeAdjustLen(const TEntityList& AHeads);
    // The picked trunk lines joined into runs (owned by the piece registry). Empty with no head
    // entity collected (AHeadsFound false).
    std::vector<TSplashLine*> BuildTrunkRuns(bool& AHeadsFound);
    void RecordCorePipes();
    // Grows the branches from the runs, attaches the heads and cuts the runs into roots.
    void TraceBranchesAndHeads(std::vector<TSplashHead*>& AHeadsOut, std::vector<TSplashLine*>& ARuns);
    // A new piece from A to B, child of AParent, with its entity, appended to the traced pieces.
    TSplashLine* AppendSplashLine(TSplashLine* AParent, const TGPointF& A, const TGPointF& B);
    // A new piece with the sprinkler line-component handler.
    TSplashLine* NewSplashLine();
    // Meeting of A with B near A's end (or start): the point and the code 0 (B's start), 1 (B's
    // end), -1 (inside B).
    bool SegmentsMeetNearEnd(const TGLineSeg& A, const TGLineSeg& B, bool AWithStart, TGPointF& P, double& ACode) const;
    // The entity cut at the junction into pieces that run away from it (all pieces made).
    std::vector<TSplashLine*> TraceEntityFromJunction(TsgDXFEntity* AEntity, const TGPointF& P, double T);

private:
    TEntityList CollectCollinearPieces(const TsgDXFEntity* ATrunk);
    void JoinTrunkPieces(std::vector<TGPointF>& AChain, std::vector<TsgDXFEntity*>& ACandidates,
                         std::vector<TsgDXFEntity*>& APieces, double AJoinDistance);
    TsgDXFEntity* FindEntityAtRunEnd(const TsgDXFEntity* ATrunk, const TEntityList& AOthers, const TEntityList& AHeads,
                                     const TGPointF& P) const;
    static bool IsRunEndConnected(const TsgDXFEntity* AEntity, const TsgDXFEntity* ATrunk, const TEntityList& AHeads,
                                  const TEntityList& APieces);
    // Visible lines and polylines on the layers of the picked trunk lines (any layer when not
    // recognising by layer) that are not in AExcept.
    TEntityList TrunkLayerLines(const TEntityList& AExcept);
    void GrowBranchLines(const std::vector<TSplashLine*>& ALines, TSplashCandidates& ACandidates,
                         TSplashHeadSet& AHeads, std::vector<TSplashLine*>& AOut, bool AFirstRound);
    void BridgeLineGap(TSplashLine* ALine, std::vector<TSplashLine*>& AOut, TSplashCandidates& ACandidates,
                       TSplashHeadSet& AHeads, double AMaxGap);
    bool IsCollinearAhead(const TSplashLine* ALine, const std::vector<TGPointF>& APoints, double& ADistance,
                          bool& AAtStart) const;
    bool IsRealGapWithin(const TGPointF& A, const TGPointF& B, double AMaxGap) const;
    // Drawing units beyond which two points are surely more than one real unit apart, per real unit.
    double DrawingPerRealBound() const;
    void AttachHeadsToSplashLines(const std::vector<TSplashLine*>& ALines, TSplashCandidates& ACandidates,
                                  std::vector<TSplashLine*>& AExtra, TSplashHeadSet& AHeads);
    void AttachRemainingHeads(std::vector<TSplashHead*>& AHeadsOut, TSplashHeadSet& AHeads);
    void SplitTrunkRuns(const std::vector<TSplashLine*>& ARuns);

    std::vector<TSplashLine*> FAllSplashLineList;
    std::vector<TSplashLine*> FSplashLineList;
    std::vector<TSplashLine*> FLineList;
    std::vector<TSplashHead*> FEntityList;
    // --- end of sprinkler networks ------------------------------------------------------------

    // --- Electric circuit recognition (unCaIdentifyCircuitCommand.cpp) ---------------------------
public:
    // What the circuit settings dialog answers on OK; Loop none when it names no system number.
    struct TCircuitSettings {
        TObject* Loop = nullptr;
        bool IsChangeLoop = true;
        bool IsPointToPoint = false;
        bool IsMergeLines = true;
        int RootNumber = -1;
        bool AutoBreak = false;
    };
    // Shows the settings dialog modally for the project; false on Cancel. The view sets it.
    std::function<bool(TObject* AProject, TCircuitSettings& ASettings)> OpenIdentifyCircuitSettingEvent;
    // --- end of electric circuit recognition ----------------------------------------------------
    // --- Ducts from two edges and a size text (unCaImageCADOperDuct.cpp) -------------------------
public:
    // Two edge entities of one duct, the earlier candidate first.
    using TDuctPair = std::array<TsgDXFEntity*, 2>;
    using TDuctPairList = std::vector<TDuctPair>;
    // A line's ends, a polyline's first two points, zeros for anything else.
    static TGLineSeg ConverToLineSeg(const TsgDXFEntity* AEntity);
    // The spacing of two edges of one duct (same layer object, parallel, overlapping); else -1.
    static double CheckIsDuctSides(const TsgDXFEntity* ALine1, const TsgDXFEntity* ALine2);
    // Appends the visible lines and two-point polylines of the drawing, on the sides' layers
    // when identifying by layer.
    void GetDuctLines(const std::vector<TObject*>& ADuctSides, TEntityList& ALineList);
    // Every pair of candidates at the width, as the walk of each candidate over the later ones
    // finds them and in its order; the candidates are used up.
    static void PairDuctSides(TEntityList& ACandidates, TDuctPairList& APairs, double AWidth);
    // The first line of a multi-line text, a text's text; empty for anything else.
    static QString GetDuctSpecText(const TsgDXFEntity* AEntity);
    // True (D a quarter of the spacing) when the text's box centre lies between the two edges;
    // else D is its distance to the nearer one.
    static bool GetSpecTextDistance(const TsgDXFEntity* AText, const TDuctPair& AEdges, double& D);
    // Keeps the pairs with a text of the picked size text between their edges or nearer than
    // twice the picked text's own distance.
    void FilterDuctsBySpecText(TDuctPairList& APairs);
    // The project's set of the size (a height of -1 or less sets none), made from a copy of
    // AModel when there is none; one found vertical is switched to horizontal. None without a
    // project or a model.
    TCaComponentSet* GetDuctSizeCompSet(TCaComponentSet* AModel, double AWidth, double AHeight);
    // The set of the size from the current set, made current.
    void SelectDuctCompSet(int AWidth, int AHeight);
    // The key words of the duct size a set's current template lacks ("宽度", "高度" or "直径"),
    // empty when it has them all.
    static QStringList MissingDuctSizeParams(const TCaComponentSet* ASet);
    // The size the report names: "宽度"×"高度", or "φ" and "直径" for a round duct.
    static QString DuctSizeText(const TCaComponentSet* ASet);
    // The centre line of a pair in page coordinates.
    void GetDuctCentreLine(const TDuctPair& APair, QPointF& AStart, QPointF& AEnd);
    // One line component of the current set per pair along its centre line, in one undo step;
    // false without a project, page, current loop or a line set.
    bool CreateDuctComponents(const TDuctPairList& APairs);
    void DrawDuctSidesHandle(TBitmap32& Buffer);
    // --- end of ducts from two edges and a size text ---------------------------------------------
    // --- Water pipe circuit recognition (unCaIdentifyWaterCircuitCommand.cpp) --------------------
public:
    // What the pipe circuit settings dialog answers on OK; Loop none when it names no system number.
    struct TWaterCircuitSettings {
        TObject* Loop = nullptr;
        bool IsChangeLoop = true;
        int PipeDiameter = -1;
        bool BySameColor = true;
    };
    // Shows the settings dialog modally for the project; false on Cancel. The view sets it.
    std::function<bool(TObject* AProject, TWaterCircuitSettings& ASettings)> OpenIdentifyWaterCircuitSettingEvent;
    // --- end of water pipe circuit recognition ----------------------------------------------------
};

