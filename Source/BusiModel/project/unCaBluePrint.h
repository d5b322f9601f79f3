#pragma once
// A blueprint page: one drawing of the project (a CAD drawing or a raster picture) with its
// scales, floor, the shapes and notes drawn on it and the CAD edits replayed after each load.
// It is stored in a file of its own beside its image; the page also answers the drawing
// view's picking, snapping and drawing in the order its shape lists are asked.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unShiftState.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <optional>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TCaDigitizerShapeList;
class TCaPointList;
class TCaShadowShapeList;
class TCaRegionShapeList;
class TCaExponentShapeList;
class TCaNoteList;
class TCaNote;
class TCaCADCommandList;
class TCaLayersItemList;
class TCaBaseImage;
class TCaFloor;

namespace unCaBluePrint {
// How the page's image was loaded.
enum TBluePrintState : quint8 { bpsNormal, bpsError };
} // namespace unCaBluePrint
using unCaBluePrint::bpsError;
using unCaBluePrint::bpsNormal;

enum TShapeSelectedType : quint8 { sstUnKnown, sstComponentSet };
enum TImageRotateOption : quint8 { iroLeft, iroRight, iro180 };

// Sender: the page; ADeleteList: the vertical-pipe relation lists gathered before deleting.
using TCaBeforeDeletePipeEvent = std::function<void(TObject* Sender, std::vector<std::unique_ptr<TObject>>& ADeleteList)>;
// A snap onto the drawing itself; ARadius may be narrowed. None when nothing is near.
using TSpecialSnapPoint = std::function<TCaPoint*(double OrgX, double OrgY, double& ARadius)>;

class TCaBluePrint : public TCaPersistentBaseItem, public ICaBaseShapeListener, public ICaStorage, public ICaBluePrint {
    Q_GADGET
    CA_CLASS(TCaBluePrint, TCaPersistentBaseItem)
    Q_PROPERTY(QString ImageFile READ GetImageFile WRITE SetImageFile)
    Q_PROPERTY(QString ImageFileInfo READ GetImageFileInfo)
    Q_PROPERTY(qint32 ImageId READ GetImageId WRITE SetImageId)
    Q_PROPERTY(QString BluePrintFileName READ GetBluePrintFileName WRITE SetBluePrintFileName)
    Q_PROPERTY(double HorizontalScale READ GetHorizontalScale WRITE SetHorizontalScale)
    Q_PROPERTY(double VerticalScale READ GetVerticalScale WRITE SetVerticalScale)
    Q_PROPERTY(QString LengthUnits READ GetLengthUnits)
    Q_PROPERTY(QString AreaUnits READ GetAreaUnits)
    Q_PROPERTY(bool ShowShape READ GetShowShape WRITE SetShowShape)
    Q_PROPERTY(bool ShowLabel READ GetShowLabel WRITE SetShowLabel)
    Q_PROPERTY(QString GUID READ GetGUID)
    Q_PROPERTY(QString ParentID READ GetParentID WRITE SetParentID)
    Q_PROPERTY(QString Layout READ GetLayout WRITE SetLayout)
    Q_PROPERTY(bool IsPrinciple READ GetIsPrinciple WRITE SetIsPrinciple)
    Q_PROPERTY(bool FromPrjCompSet READ GetFromPrjCompSet WRITE SetFromPrjCompSet)
    Q_PROPERTY(bool JointType READ GetJointType WRITE SetJointType)
    Q_PROPERTY(double MaxMergeDistance READ GetMaxMergeDistance WRITE SetMaxMergeDistance)
    Q_PROPERTY(qint32 RotateAngle READ GetRotateAngle WRITE SetRotateAngle)

public:
    TCaBluePrint();
    ~TCaBluePrint() override;

    // --- Owner and lookup ------------------------------------------------------------------
    // The page's ID alone gives the page; "ID\rest" is looked up in the digitizer, shadow,
    // region, note, assistant and exponent lists, in this order.
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    // The lists follow the page so that the ID paths of their shapes do.
    void SetOwner(TObject* AOwner) override;
    // The base item's check, then the digitised shapes, assistant shapes and notes go.
    void BeforeDele(TObject* Sender) override;
    // From another page: the base item data, file names, image number, the digitizer,
    // assistant and exponent lists, scales, precision, floors, label flag, layout and the
    // storage identity (as a copy of it).
    void Assign(const TObject* Src) override;
    // What the pages panel copies: no shapes and no floors.
    void AssignPropertyOfFloorAndAssistantShape(const TObject* Src);
    // Takes the source's file names and scales when this page has no scale, appends copies of
    // its assistant and digitised shapes, and its floors (the last one wins).
    void MergeProperties(const TObject* Src);

    // --- Scales and units ------------------------------------------------------------------
    bool IsHorizontalScaleSetted() const override { return FIsHorizontalScaleSetted; }
    bool IsVerticalScaleSetted() const override { return FIsVerticalScaleSetted; }
    bool IsScaleSetted() const { return FIsHorizontalScaleSetted || FIsVerticalScaleSetted; }
    // One set scale serves both directions; none gives 1.0.
    double GetHorizontalScale() const override;
    void SetHorizontalScale(double Value) override;
    double GetVerticalScale() const override;
    void SetVerticalScale(double Value) override;
    void ClearScaleSetted();
    // Both set: they change places.
    void ExchangeScales();
    QString GetLengthUnits() const override;
    void SetLengthUnits(const QString&) { }
    QString GetAreaUnits() const override;
    void SetAreaUnits(const QString&) { }
    // Always -5; the stored precision is only kept.
    int GetPrecision() const override { return -5; }
    void SetPrecision(int) { }
    qint32 GetStoredPrecision() const { return FPrecision; }
    bool IsCAD() const override;
    // The project's recorded program version text is below AVerStr (ordinal comparison).
    bool IsOldCADVerFile(const QString& AVerStr) const;
    // A scale (IsScale) or coordinate of a CAD page written from "V2.3.3" up to "V2.4.1".
    double UpdateToNewFileVer(double AVal, bool IsScale) const override;

    // --- Floors ----------------------------------------------------------------------------
    const QStringList& GetFloorList() const { return FFloorList; }
    ICaFloor* GetFloor() const override;
    TCaFloor* GetFloorByName(const QString& AFloorName) const;
    double GetFloorHeight() const override;
    void AddFloor(const QString& AFloor);
    void RemoveFloor(const QString& AFloor);
    void SetFloorList(const QStringList* AFloorList);
    void ClearFloorList();
    void SetFloor(TCaFloor* AFloor);
    void NotifyAllCompFloorChange();
    QString GetImageFileInfo() const;

    // --- Components on the page ------------------------------------------------------------
    void UpdateCompList();
    const std::vector<TObject*>& GetComponentList();

    // --- Storage ---------------------------------------------------------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return FStorageData->GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("BluePrint"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }
    void SetLoadSavePath(const QString& Value) { FLoadSavePath = Value; }
    QString GetLoadSavePath() const { return FLoadSavePath; }

    // <BluePrint ID NM BPFileName HSSET VSSET HS VS PRE LY FL RA IP JT [CS]><SData/><ShapeList/>
    // <ShadowShapeList/><ExponentShapeList/><RegionShapeList/><AssShapeList/><NoteList/>
    // <CADCommandList/></BluePrint>
    int WriteToStream(QIODevice* Stream) override;
    // "ID" and "NM" are required; every other attribute falls back to its default.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    // Replays the CAD edits on the loaded drawing; true.
    bool CADEditRedo();

    // --- Shapes (creating, removing, the current shape) ------------------------------------
    TCaBaseShape* NewDigitizerShape(TCaShapeGraphicClass ABaseShapeClass);
    TCaBaseShape* NewAssistantShape(TCaShapeGraphicClass ABaseShapeClass);
    TCaBaseShape* NewRegionShape(TCaShapeGraphicClass ABaseShapeClass);
    // The current shape stays.
    TCaBaseShape* NewExponentShape(TCaShapeGraphicClass ABaseShapeClass);
    void RemoveShape(TCaBaseShape* ABaseShape);
    void RemoveNote(TCaNote* ANote);
    void EndDraw(TCaBaseShape* ABaseShape);
    TCaBaseShape* GetCurBaseShape() const { return FCurBaseShape; }
    // The previous current shape becomes the last operation shape.
    void SetCurBaseShape(TCaBaseShape* Value);
    TCaBaseShape* GetLastOperationShape() const { return FLastOperationShape; }
    TObject* GetCurShape() const override;
    TCaNote* GetCurNote() const { return FCurNote; }
    void SetCurNote(TCaNote* Value) { FCurNote = Value; }
    bool HasSelectedShape() const override;
    TShapeSelectedType GetShapeSelectedType() const { return FShapeSelectedType; }
    void SetShapeSelectedType(TShapeSelectedType Value) { FShapeSelectedType = Value; }

    // --- Selection lists (emptied and refilled on each call; the page keeps them) ----------
    const TCaShapeRefList& CurSelectedShapeList();
    const TCaShapeRefList& CurAllSelectedShapeList();
    bool GetSelectShapeListInBufferRect(TCaShapeRefList& AList) const;
    const TCaShapeRefList& CurSelectedShadowShapeList();
    const TCaShapeRefList& CurSelectedRegionShapeList();
    const TCaShapeRefList& CurSelectedNoteList();
    void ClearSelectState();
    bool HasFlipShape() const;
    // Selects the visible drawn shapes on this page of the set's components.
    void SelectAllComponentShapeInCompSet(TObject* ACompSet);

    // --- Picking ---------------------------------------------------------------------------
    TCaBaseShape* PickShape(float APointX, float APointY, float AMagnification, TShiftState Shift);
    TCaBaseShape* PickShapeTest(float APointX, float APointY, float AMagnification);
    TCaNote* PickNote(float APointX, float APointY, float AMagnification, TShiftState Shift, bool OnlyInRect);
    TCaShapeRefList PickAllShape(TCaBaseShape* ASrcShape, float APointX, float APointY, float AMagnification);
    TCaBaseShape* PickLineShape(float APointX, float APointY, float AMagnification);
    TCaBaseShape* PickWaterPipeShape(TObject* ABaseShape, float APointX, float APointY, float AMagnification);
    TCaBaseShape* PickExponentShape(float APointX, float APointY, float AMagnification);
    TCaBaseShape* PickRegionFirstPointHit(float APointX, float APointY, float AMagnification);
    void PickAllDeviceShape(TCaBaseShape* APipeShape, TCaShapeRefList* ADeviceList, float AMagnification);
    void PickDeviceShapeByPoint(double X, double Y, float AMagnification, TCaShapeRefList* ADeviceShapeList);
    void PickDeviceShapes(TCaBaseShape* APipeShape, const TCaShapeRefList& APointShapeList, TCaShapeRefList* ADeviceList);
    TObject* GetBaseShapeByLabelIdPath(const QString& ALabelIdPath) const override;

    // --- Locations -------------------------------------------------------------------------
    TCaBaseShape* FindPointShape(TObject* APointObj, double AMagnification) const;
    QString GetPointLocation(TObject* APointObj, double AMagnification) override;
    QString GetLocationAndCompName(double AX, double AY) override;
    bool GetCompRegionShapeList(TObject* APointList, QStringList& AStrList) override;
    // No point of the list lies outside the polygon (a point on an edge is inside); an empty
    // list lies in every polygon.
    static bool IsCompInRegionArea(const TCaPointList& APointList, const TArrayGPointF& APolygon);
    void BaseShapeAfterDeletePoint(TObject* AShape) override;

    // --- Snapping --------------------------------------------------------------------------
    bool SnapPoint(double OrgX, double OrgY, double ARadius, double& NewX, double& NewY);
    void SetSnapPoint(double ASnapX, double ASnapY, const QString& APointType);
    bool GetSnapPoint(double& ASnapX, double& ASnapY) const;
    void ClearSnapPoint() { FIsDrawSnapPoint = false; }
    bool GetIsDrawSnapPoint() const { return FIsDrawSnapPoint; }
    void SetIsDrawSnapPoint(bool Value) { FIsDrawSnapPoint = Value; }
    TCaPoint* GetCurSnapPoint() const { return FSnapPoint.get(); }
    QString GetSnapPointType() const { return FSnapPointType; }
    const TSpecialSnapPoint& GetSpecialSnapPoint() const { return FSpecialSnapPoint; }
    void SetSpecialSnapPoint(TSpecialSnapPoint Value) { FSpecialSnapPoint = std::move(Value); }

    // --- Drawing and visibility ------------------------------------------------------------
    void DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                      double CurOffsetX, double CurOffsetY, double Magnification, double HScale, double VScale,
                      bool bDrawOverview);
    // The snap mark, when one is shown; DrawToBuffer draws it over the shapes.
    // The shape DrawToBuffer passes over (null for none).
    void SetLeftOutShape(const TCaBaseShape* AShape);
    // The buffer pixels the next drawings paint (null: the whole view port): the shape lists
    // then prepare and draw only what may paint there (TCaShapeList::BeginRedraw).
    void SetRedrawClip(const TRect* AClip) { FRedrawClip = AClip ? std::optional<TRect>(*AClip) : std::nullopt; }
    void DrawSnapPointToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                               double CurOffsetY, double Magnification);
    bool GetShowShape() const;
    void SetShowShape(bool Value);
    bool GetShowLabel() const;
    void SetShowLabel(bool Value);
    void SetRegionShapeVisible(bool Value);

    // --- ICaBaseShapeListener --------------------------------------------------------------
    // Drops the page's references to the shape and tells the owner list.
    void BaseShapeBeforeDelete(TObject* ABaseShape) override;
    // A digitised shape's points changed: its location text, and for a horizontal point
    // component also those of the shapes at its first point, are worked out again when asked.
    void BaseShapePointListChanged(TObject* ABaseShape) override { BaseShapeAfterPointChange(ABaseShape); }
    void BaseShapeAfterPointChange(TObject* ABaseShape);

    // --- Plain properties ------------------------------------------------------------------
    QString GetImageFile() const { return FImageFile; }
    void SetImageFile(const QString& Value) { FImageFile = Value; }
    qint32 GetImageId() const { return FImageId; }
    void SetImageId(qint32 Value) { FImageId = Value; }
    QString GetBluePrintFileName() const { return FBluePrintFileName; }
    void SetBluePrintFileName(const QString& Value) { FBluePrintFileName = Value; }
    TCaDigitizerShapeList* GetDigitizerShapeList() const { return FDigitizerShapeList.get(); }
    TCaAssistantShapeList* GetAssistantShapeList() const { return FAssistantShapeList.get(); }
    TCaShadowShapeList* GetShadowShapeList() const { return FShadowShapeList.get(); }
    TCaRegionShapeList* GetRegionShapeList() const { return FRegionShapeList.get(); }
    TCaExponentShapeList* GetExponentShapeList() const { return FExponentShapeList.get(); }
    TCaNoteList* GetNoteList() const { return FNoteList.get(); }
    TCaCADCommandList* GetBackupCADCommandList() const { return FBackupCADCommandList.get(); }
    TCaLayersItemList* GetLayersItemList() const { return FLayersItemList.get(); }
    QStringList& GetEntitiesItemList() { return FEntitiesItemList; }
    TCaBaseItemList* GetSelCorePipeList() const { return FSelCorePipeList.get(); }
    bool GetIsLoaded() const { return FIsLoaded; }
    void SetIsLoaded(bool Value) { FIsLoaded = Value; }
    double GetZoom() const { return FZoom; }
    void SetZoom(double Value) { FZoom = Value; }
    double GetOffsetHorz() const { return FOffsetHorz; }
    void SetOffsetHorz(double Value) { FOffsetHorz = Value; }
    double GetOffsetVert() const { return FOffsetVert; }
    void SetOffsetVert(double Value) { FOffsetVert = Value; }
    bool GetCanRotate() const { return FCanRotate; }
    void SetCanRotate(bool Value) { FCanRotate = Value; }
    bool GetCanFlip() const { return FCanFlip; }
    void SetCanFlip(bool Value) { FCanFlip = Value; }
    bool GetCanLevel() const { return FCanLevel; }
    void SetCanLevel(bool Value) { FCanLevel = Value; }
    bool GetCanZoom() const { return FCanZoom; }
    void SetCanZoom(bool Value) { FCanZoom = Value; }
    bool GetCanInvert() const { return FCanInvert; }
    void SetCanInvert(bool Value) { FCanInvert = Value; }
    bool GetCanCrap() const { return FCanCrap; }
    void SetCanCrap(bool Value) { FCanCrap = Value; }
    bool GetCanDigitizer() const { return FCanDigitizer; }
    void SetCanDigitizer(bool Value) { FCanDigitizer = Value; }
    bool GetImageOpen() const { return FImageOpen; }
    void SetImageOpen(bool Value) { FImageOpen = Value; }
    qint32 GetRotateAngle() const { return FRotateAngle; }
    void SetRotateAngle(qint32 Value) { FRotateAngle = Value; }
    TCaBaseImage* GetCaBaseImage() const { return FCaBaseImage; }
    void SetCaBaseImage(TCaBaseImage* Value) { FCaBaseImage = Value; }
    const TCaBeforeDeletePipeEvent& GetOnBeforeDeletePipeEvent() const { return FOnBeforeDeletePipeEvent; }
    void SetOnBeforeDeletePipeEvent(TCaBeforeDeletePipeEvent Value) { FOnBeforeDeletePipeEvent = std::move(Value); }
    std::vector<std::unique_ptr<TObject>>& GetDeletePipeList() { return FDeletePipeList; }
    QString GetLayout() const { return FLayout; }
    void SetLayout(const QString& Value) { FLayout = Value; }
    // The entities of the page's DWG the converter could not bring over, as the last load
    // found them ("KIND:count;…"); the user was told of them once. Empty for other drawings.
    QString GetConvertShortfall() const { return FConvertShortfall; }
    void SetConvertShortfall(const QString& Value) { FConvertShortfall = Value; }
    bool GetIsPrinciple() const { return FIsPrinciple; }
    void SetIsPrinciple(bool Value) { FIsPrinciple = Value; }
    unCaBluePrint::TBluePrintState GetBluePrintState() const { return FBluePrintState; }
    void SetBluePrintState(unCaBluePrint::TBluePrintState Value) { FBluePrintState = Value; }
    bool GetFromPrjCompSet() const { return FProjectComponentSetForm; }
    void SetFromPrjCompSet(bool Value) { FProjectComponentSetForm = Value; }
    bool GetJointType() const { return FJointType; }
    void SetJointType(bool Value) { FJointType = Value; }
    TObject* GetDefaultVertPipe() const { return FDefaultVertPipe; }
    void SetDefaultVertPipe(TObject* Value) { FDefaultVertPipe = Value; }
    double GetMaxMergeDistance() const { return FMaxMergeDistance; }
    void SetMaxMergeDistance(double Value) { FMaxMergeDistance = Value; }
    bool GetComponentAdd() const { return FComponentAdd; }
    void SetComponentAdd(bool Value) { FComponentAdd = Value; }

    // --- Editing many shapes at once (unCaBluePrintEdit.cpp) -------------------------------
    // The centre of the union of the shapes' rectangles; (0, 0) for none.
    static TFloatPoint GetObjectsCenter(const TCaShapeRefList& AShapeList);
    TFloatPoint GetObjectsCenter();
    void RotateSelectedShape(double Angle);
    void RotateSelectedShapeByPoint(double X, double Y, double Angle);
    void RotateSelectedShapeFlipVert();
    void RotateSelectedShapeFlipHorz();
    // Turns the image, saves it over the page's image file and turns every shape with it;
    // saving errors pass through.
    void RotateImageByCentre(TCaBaseImage* ACaBaseImage, TImageRotateOption AImageRotateOption);
    // A quarter turn (|sin| > sqrt(2)/2) also exchanges the scales.
    void RotateAllShapesByPoint(double X0, double Y0, double Angle, double DX, double DY);
    void FlipVertically(TCaBaseImage* ACaBaseImage);
    void FlipHorizontally(TCaBaseImage* ACaBaseImage);
    void FlipAllShapesVertically(double ACenterY);
    void FlipAllShapesHorizontally(double ACenterX);
    // Every digitised point moves AByte times as far from the first point of the first shape.
    void ResetPointListPosition(double AByte);
    // Point shapes go at once; the vertical-pipe relations of the pipes that stay in the list
    // are gathered for the user, crossing pipes are taken out with their component.
    void BeforeDeleteSelectedDigitizerShape(TCaShapeRefList& ADeleteShapeList);
    void CollectDeletedPipeRelations(TCaBaseShape* APipeShape, const TCaShapeRefList& APointShapeList);
    void DeletePipeWithCrossingPipe(TCaShapeRefList* ADeleteShapeList);
    // The same for all shapes of the components (those that are components).
    void BeforeDeleteCompList(const std::vector<TObject*>& ACompList);
    void BeforeDeleteComp(TObject* AComp);
    // A digitised shape about to go takes its label and its exponent mark with it.
    void RemoveShapeLabel(TObject* ABaseShape);
    void RemoveShapeExponentShape(TObject* ABaseShape);
    // Some point of the list lies less than 1 drawing unit away in both directions.
    static bool ExistPoint(const TGPointF& APoint, const std::vector<TGPointF>& AObjPointList);
    // The horizontal, non-parasitic components of point shapes that touch no line; true.
    bool GetIsolatedPointList(std::vector<TObject*>& ACompList);
    bool HasIsolatedComp();
    // Gives each tray, trunking and virtual-pipe shape without one its "配线状况" mark.
    void GenerateExponentShape();
    void CreateShadowShape();
    // The destination page for a pasted or merged shape (or for the page itself when AddObj
    // is none); the shape joins its list there. None for other objects.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // The copy of this page in DstProject, made once.
    TCaBluePrint* FindOrCreateDstBluePrint(TObject* DstProject, TObject* ADstOwner);
    // Base data, file names, image number, expansion, scales, precision and the storage
    // identity; no shapes, floors, layout or view.
    void AssignCopyProperties(const TObject* Src);
    std::array<TCaShapeList*, 5> TurnedLists() const;

private:
    const TCaBaseShape* FLeftOutShape = nullptr;
    std::optional<TRect> FRedrawClip;
    // Base data, file names, image number, expansion, scales and precision of another page.
    void AssignFileAndScales(const TCaBluePrint* ASrc);
    ICaProject* PrjIntf() const;
    void ReadBluePrintAttributes(const TCaSAXAttributes& Attrs);
    // The selected digitised shapes, non-parasitic ones first, or (AllRule) the rule of the
    // list of all selected shapes, appended to AList.
    void CollectSelectedDigitizer(TCaShapeRefList& AList, bool AllRule, bool InBufferOnly) const;
    // The rule of CurAllSelectedShapeList, into AList (emptied first).
    void CollectAllSelected(TCaShapeRefList& AList, bool InBufferOnly) const;

    // The point shapes of the digitizer list filed by their first point, so that a location
    // asks the few near the point instead of the whole page. Valid while the geometry
    // generation stands still, for one half side of the node square.
    struct TPointShapeIndex;
    // FindPointShape by walking the whole list (for what the index cannot answer).
    TCaBaseShape* ScanPointShape(double X, double Y, float AMagnification) const;
    // FindPointShape and GetPointLocation at a position, without a point to carry it.
    TCaBaseShape* PointShapeAt(double X, double Y, float AMagnification) const;
    QString RegionLocationAt(double X, double Y, double AMagnification) const;
    mutable std::mutex FPointShapeLock;
    mutable std::unique_ptr<TPointShapeIndex> FPointShapes;

    QString FBluePrintFileName;
    QString FImageFile;
    qint32 FImageId = 0;
    std::unique_ptr<TCaDigitizerShapeList> FDigitizerShapeList;
    std::unique_ptr<TCaAssistantShapeList> FAssistantShapeList;
    std::unique_ptr<TCaShadowShapeList> FShadowShapeList;
    std::unique_ptr<TCaRegionShapeList> FRegionShapeList;
    std::unique_ptr<TCaExponentShapeList> FExponentShapeList;
    bool FIsHorizontalScaleSetted = false;
    bool FIsVerticalScaleSetted = false;
    double FHorizontalScale = 1.0;
    double FVerticalScale = 1.0;
    qint32 FPrecision = -5;
    QStringList FFloorList;
    mutable TCaFloor* FFloor = nullptr;
    std::vector<TObject*> FCompList;
    std::vector<std::unique_ptr<TObject>> FDeletePipeList;
    TCaBeforeDeletePipeEvent FOnBeforeDeletePipeEvent;
    bool FShowLabel = false;
    TCaBaseShape* FCurBaseShape = nullptr;
    TCaNote* FCurNote = nullptr;
    TCaShapeRefList FCurSelectedShapeList;
    TCaShapeRefList FCurSelectedShadowShapeList;
    TCaShapeRefList FCurSelectedRegionShapeList;
    TCaShapeRefList FCurSelectedNoteList;
    TCaShapeRefList FCurAllSelectedShapeList;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    TSpecialSnapPoint FSpecialSnapPoint;
    std::unique_ptr<TCaPoint> FSnapPoint;
    bool FIsDrawSnapPoint = false;
    QString FSnapPointType;
    TCaBaseImage* FCaBaseImage = nullptr;
    bool FIsLoaded = false;
    double FOffsetHorz = 0;
    double FOffsetVert = 0;
    double FZoom = 1.0;
    bool FCanFlip = false;
    bool FCanRotate = false;
    bool FCanDigitizer = false;
    bool FCanZoom = false;
    bool FCanLevel = false;
    bool FCanCrap = false;
    bool FCanInvert = false;
    QString FLoadSavePath;
    bool FComponentAdd = false;
    bool FImageOpen = false;
    qint32 FRotateAngle = 0;
    std::unique_ptr<TCaNoteList> FNoteList;
    QString FLayout;
    QString FConvertShortfall;
    bool FIsPrinciple = false;
    std::unique_ptr<TCaLayersItemList> FLayersItemList;
    QStringList FEntitiesItemList;
    TShapeSelectedType FShapeSelectedType = sstUnKnown;
    unCaBluePrint::TBluePrintState FBluePrintState = bpsNormal;
    bool FProjectComponentSetForm = false;
    std::unique_ptr<TCaBaseItemList> FSelCorePipeList;
    std::unique_ptr<TCaCADCommandList> FBackupCADCommandList;
    bool FJointType = true;
    TCaBaseShape* FLastOperationShape = nullptr;
    TObject* FDefaultVertPipe = nullptr;
    double FMaxMergeDistance = 1000.0;
};

// A file name stored in a page file, reduced to a plain name in the page's folder: no folder,
// drive, "." or "..".
QString PlainBluePrintFileName(const QString& AStored);
