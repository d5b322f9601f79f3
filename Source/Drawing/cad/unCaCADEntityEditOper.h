#pragma once
// The edits of the CAD edit commands on the entities of the current page's drawing: finding
// entities by point and by handle, the selection, deleting, moving, copying, adding lines,
// extending and trimming lines, changing layers, and the highlight of the selection. It works
// in memory only; the commands replay their edits after each load.
#include "BusiModel/geometry/unCaCommandPointList.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TBitmap32;
class TCaCadImage;

class TCaCADEntityEditOper : public TObject, public ICaOwner {
    CA_CLASS(TCaCADEntityEditOper, TObject)
public:
    explicit TCaCADEntityEditOper(TObject* AOwner = nullptr);
    ~TCaCADEntityEditOper() override;

    // ICaOwner
    void SetOwner(TObject* AOwner) override { FOwner = AOwner; }
    TObject* GetOwner() override { return FOwner; }

    // The drawing view's proxy and controller (not owned); the command sets them.
    TObject* ImageProxy() const { return FCaImageProxy; }
    void SetImageProxy(TObject* Value) { FCaImageProxy = Value; }
    TObject* ImageMediator() const { return FCaImageMediator; }
    void SetImageMediator(TObject* Value) { FCaImageMediator = Value; }

    // What the operator needs of the proxy, given by whoever wires the command to the view.
    // The proxy's current image when it is a CAD image, else none.
    std::function<TCaCadImage*()> OnGetProxyCadImage;
    // Loads the controller's current blueprint into the proxy (which replays its edits).
    std::function<void()> OnLoadCurBluePrint;
    // The proxy's image loader drops its view data; the view repaints its image.
    std::function<void()> OnUnLoadViewData;
    std::function<void()> OnRepaintImage;
    // A blueprint point in view pixels, as the proxy converts it.
    std::function<QPoint(double ABX, double ABY)> OnBluePrintPointToMouse;

    // The drawing of the proxy's current CAD image, loading the current blueprint first when
    // that image's drawing is not loaded; none without a CAD image.
    TsgCADImage* GetDrawImage();
    TCaCadImage* CadImage() const { return FCadImage; }
    // Binds the operator to the image; false for none.
    bool InitData(TCaCadImage* ACadImage);

    TsgDXFEntity* FindEntity(const TFPoint& APoint);
    // The top-level model-space entity whose handle, in decimal, is exactly the text.
    TsgDXFEntity* FindEntityByHandle(const QString& AHandle);

    void SelectSingleEntity(TsgDXFEntity* AEntity);
    void SelectSameLayerEntities(TsgDXFEntity* AEntity);
    void SelectSameLayerSameColorEntities(TsgDXFEntity* AEntity);
    void MoveSelectedEntiyToTempBackupEntityList();
    void DeleteSelectedEntities();
    void MoveSelectedEntities(const TCommandPoint* ABasePoint, const TCommandPoint* ADestPoint);
    void PasteSelectedEntities(const TCommandPoint* ABasePoint, const TCommandPoint* ADestPoint);
    void AddCADLineEntity(const TCommandPoint* AFirstPoint, const TCommandPoint* ALastPoint);
    void ChangeSelectedEntitiesLayer();
    void ExtendSelectedLineEntities(const TCommandPoint* APoint);
    void PruneSelectedLineEntities(const TCommandPoint* APoint);
    void DrawToBuffer(TBitmap32& Buffer);

    std::vector<TsgDXFEntity*>& SelectedCADEntityList() { return FSelectedCADEntityList; }
    std::vector<TsgDXFEntity*>& TempBackupCADEntityList() { return FTempBackupCADEntityList; }

    // Shifts the entity's defining points by (dx, dy) and reloads it; kinds without such
    // points stay as they are.
    static void OffsetEntity(TsgDXFConverter* AConverter, TsgDXFEntity* AEntity, double dx, double dy);

    static constexpr const char* NewLineLayerName = "NewCustomLine";
    static constexpr const char* NewEntityLayerName = "NewCustomEntity";

private:
    bool ToDrawingPoint(const TCommandPoint* APoint, TFPoint& AResult) const;
    // Both points in drawing units and the drawing's converter; none when either is missing.
    TsgDXFConverter* TwoPointEdit(const TCommandPoint* A, const TCommandPoint* B, TFPoint& AResult, TFPoint& BResult);
    void SelectByLayer(TsgDXFEntity* AEntity, bool ASameColor);
    void DrawEntityDashLine(TBitmap32& Buffer, const TFPoint& A, const TFPoint& B);
    void DrawEntityFrame(TBitmap32& Buffer, TsgDXFEntity* AEntity);

    TObject* FOwner = nullptr;
    ICaCoordTranslation* FICoordTranslation = nullptr;
    TCaCadImage* FCadImage = nullptr;
    TObject* FCaImageProxy = nullptr;
    TObject* FCaImageMediator = nullptr;
    std::vector<TsgDXFEntity*> FSelectedCADEntityList;
    std::vector<TsgDXFEntity*> FTempBackupCADEntityList;
};
