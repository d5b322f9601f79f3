#pragma once
// The one way from a drawing window to the image of the page it shows: owns the page's image
// and its loader, keeps zoom and scroll position, converts window pixels to page coordinates
// and back, loads pages and draws them. The page image edits are in unCaImageProxyEdit.cpp.
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/cad/unCaImageProxyMemenTo.h"
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TCaBluePrint;
class TCaPoint;

using TOriginBitmapChangeEvent = std::function<void(bool AFirstLoad, bool ABluePrintListChanged)>;
using TBeforeLoadFileEvent = std::function<void(TObject* Sender)>;
using TAfterLoadFileEvent = std::function<void(TObject* Sender)>;
using TOnAfterLoadBufferBluePrint = std::function<void(TCaBluePrint* ABluePrint)>;
// Asks whether a new or changed page stays.
using TCropCallBack = std::function<bool(TCaBluePrint* ABluePrint)>;
using TLevelCallBack = std::function<bool(TCaBluePrint* ABluePrint)>;
// Writes the cropped part of a CAD page as a file; may change the new page's name and extension.
using TCadCropCallBack = std::function<bool(TCaBaseImage* ACaBaseImage, TCaBaseImageLoad* ACaBaseImageLoad,
                                            const QRect& ARect, TCaBluePrint* AOldBluePrint, QString& APageName,
                                            QString& AExt)>;
class TCaNote;
// Lets the user fill in a new note; false drops it.
using TCreateNoteCallBack = std::function<bool(TCaNote* ANote)>;
class TBitmap32;

// The name of the loader's buffer folder inside the temporary folder.
inline const QString ImageProxyBufferFolder = QStringLiteral("QRTE BufferJPG/");

class TCaImageProxy : public TObject, public ICaImageProxyData {
    CA_CLASS(TCaImageProxy, TObject)
public:
    TCaImageProxy();
    ~TCaImageProxy() override;
    TCaImageProxy(const TCaImageProxy&) = delete;
    TCaImageProxy& operator=(const TCaImageProxy&) = delete;

    virtual void FreeCaBaseImage();
    virtual void FreeCaBaseImageLoad();

    // Back to nothing loaded; the buffer folder goes when it is empty.
    void Clear();

    // --- View state ------------------------------------------------------------------------
    double GetWidth() const { return FWidth; }
    double GetHeight() const { return FHeight; }
    qint32 GetScreenWidth() const { return FScreenWidth; }
    void SetScreenWidth(qint32 Value) { FScreenWidth = Value; }
    qint32 GetScreenHeight() const { return FScreenHeight; }
    void SetScreenHeight(qint32 Value) { FScreenHeight = Value; }
    double GetCanvasWidth() const { return 2 * FWidth; }
    double GetCanvasHeight() const { return 2 * FHeight; }
    double GetOffsetHorz() const { return FOriOffsetHorz * FScale; }
    double GetOffsetVert() const { return FOriOffsetVert * FScale; }
    double GetScale() const { return FScale; }
    // Fires OnScaleChange only for a new value; the window keeps the zoom within its limits.
    void SetScale(double Value);
    double GetDispScale();
    double GetOriOffsetHorz() const { return FOriOffsetHorz; }
    double GetOriOffsetVert() const { return FOriOffsetVert; }
    double GetOriOffsetX() const { return FOriOffsetX; }
    double GetOriOffsetY() const { return FOriOffsetY; }
    bool GetIsLoaded() const { return FIsLoaded; }
    void SetIsLoaded(bool Value) { FIsLoaded = Value; }
    // For a CAD image the drawing settings' limit, a tenth of it for projects from "1.00.0006" on.
    double GetScaleMax();
    void SetScaleMax(double Value) { FScaleMax = Value; }
    double GetScaleMin() const { return FScaleMin; }
    void SetScaleMin(double Value) { FScaleMin = Value; }
    bool IsCAD() const;
    bool IsLoading() const;
    TCaImageProxyState GetState() const { return FState; }
    TCaBaseImage* GetCaBaseImage() const override { return FCaBaseImage.get(); }
    TCaBaseImageLoad* GetCaBaseImageLoad() const override { return FCaBaseImageLoad.get(); }
    // Moves on whenever the image or its load is replaced or freed: work spread over several
    // turns of the event loop finds by it whether what it draws is still the one it began on.
    quint64 ImageStamp() const { return FImageStamp; }
    bool GetImageGoogleMode() const { return FImageGoogleMode; }
    void SetImageGoogleMode(bool Value) { FImageGoogleMode = Value; }
    QString GetLastCadBluePrintIdPath() const { return FLastCadBluePrintIdPath; }
    void SetLastCadBluePrintIdPath(const QString& Value) { FLastCadBluePrintIdPath = Value; }
    bool GetIsBufferChangeCAD() const { return FIsBufferChangeCAD; }
    void SetIsBufferChangeCAD(bool Value) { FIsBufferChangeCAD = Value; }
    bool GetBluePrintListChanged() const { return FBluePrintListChanged; }
    void SetBluePrintListChanged(bool Value) { FBluePrintListChanged = Value; }
    // Made (with its parents) when missing.
    QString GetTmpJpgFilePathForBuffer() override;

    // --- Coordinates -----------------------------------------------------------------------
    double GetOffsetX() const;
    double GetOffsetY() const;
    float MouseToBluePrintPointX(float X) const;
    float MouseToBluePrintPointY(float Y) const;
    // Truncated toward zero.
    int BluePrintPointToMouseX(float x) const;
    int BluePrintPointToMouseY(float y) const;

    // --- Scrolling -------------------------------------------------------------------------
    // The canvas's new position in window pixels; a canvas larger than the window keeps it
    // covered, a smaller one stands centred. Fires OnScroll every time.
    void ScrollTo(float AOffsetHorz, float AOffsetVert);
    void Scroll(double Dx, double Dy);

    // --- Loading ---------------------------------------------------------------------------
    bool LoadBluePrint(TCaBluePrint* ACaBluePrint);
    // Reads the page's image file; any failure marks the page bpsError and answers false.
    bool LoadReallyBluePrint(TCaBluePrint* ACaBluePrint);
    bool LoadBufferBluePrint(TCaBluePrint* ACaBluePrint);
    bool ScroolBluePrint(TCaBluePrint* ACaBluePrint);
    // Reads the page's file into the image in memory; failures pass through.
    void Load(TCaBluePrint* ABluePrint);
    // Makes a bookmarked page current and shows it at the bookmark's view.
    bool LoadBookMark(qint32 ABluePrintID, double AOffsetHorz, double AOffsetVert, double AZoom);
    void ResetLoadParam();
    static void SaveBluePrintLoadParam(TCaBluePrint* ABluePrint, double AZoom, double AOffsetHorz, double AOffsetVert);

    // --- Drawing ---------------------------------------------------------------------------
    void DrawToBuffer(QImage& Buffer);
    void DrawToView(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY);
    void DrawToMagGlass(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY);
    void DrawToOverview(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY);
    void InvalidateLoad();
    void SetZoomFactor(double AFactor);
    void SetWhiteBackground(bool Value);
    void SetBlackWhiteMode(bool Value);

    // --- Snapping --------------------------------------------------------------------------
    // ARadius is multiplied by Scale whenever an image exists, also without a hit.
    bool SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY, QString& APointType,
                   bool IfSnapInsertPoint);
    TCaPoint* SnapPoint(double OrgX, double OrgY, double& ARadius);

    // --- CAD layers of the page ------------------------------------------------------------
    void ApplyBluePrintLayers(TCaBluePrint* ABluePrint);

    // --- Page image edits (unCaImageProxyEdit.cpp) -----------------------------------------
    // The project folder's "图纸/"; an unnamed project is named "工程" first.
    static QString GetImagePath();
    static void SetCurrentBluePrint(TCaBluePrint* ABluePrint);
    // Removes the page; its picture goes only when no other page shows it. False when the
    // picture cannot be deleted.
    static bool DeleteBluePrint(TCaBluePrint* ACaBluePrint);
    // Moves the picture to ANewName in the page image folder, keeping its extension exactly.
    static bool RenameImageFile(TCaBluePrint* ACaBluePrint, const QString& ANewName);
    // Raises "保存工程失败！" for any failure of the document's save.
    static bool SaveProject();
    static double LineAngle(int X1, int Y1, int X2, int Y2);
    // Mirrors the shapes across the line through both points.
    static void FlipObjectsByLine(const std::vector<TObject*>* AList, int X1, int Y1, int X2, int Y2);
    bool CreateNewNote(int X1, int Y1, int X2, int Y2, const TCreateNoteCallBack& CreateNoteCallBack);
    static void ResetMaskAlpha(TBitmap32& ABitmap, quint32 AOldMask, quint32 ANewMask);
    void CreateInvertImage();
    void FlipHorzImage();
    void FlipVertImage();
    void RotateImage180();
    void RotateImageLeft();
    void RotateImageRight();
    void CreateLevelImage(int X1, int Y1, int X2, int Y2, const TLevelCallBack& QuerySaveLevel);
    // Makes a new page of the part of the current page's picture; an existing file of the page
    // image folder is never overwritten (the name gets "[1]" until it is free).
    void CreateCropNewImage(int X1, int Y1, int X2, int Y2, const TCropCallBack& QuerySaveCrop,
                            const TCadCropCallBack& ACadCropCallBack);
    // The part as a 32 x 32 icon in the temporary folder; "" for an empty part.
    QString CreateCropNewIcon(int X1, int Y1, int X2, int Y2, const TCropCallBack& QuerySaveCrop);
    // A 64 x 30 preview of a CAD page's area, widened by a quarter of its size on every side;
    // false for a raster page or an empty area.
    bool CreateBitmapIcon(double X1, double Y1, double X2, double Y2, QImage& ABitmap);

    // --- Snapshot --------------------------------------------------------------------------
    TCaImageProxyViewData GetViewData() const override;
    void SetViewData(const TCaImageProxyViewData& AData) override;

    TOriginBitmapChangeEvent OnOriginBitmapChange;
    TNotifyEvent OnScaleChange;
    TNotifyEvent OnScroll;
    TPictureProgressEvent OnProgress;
    TBeforeLoadFileEvent OnBeforeLoadFile;
    TAfterLoadFileEvent OnAfterLoadFile;
    TNotifyEvent OnStopGoogleAction;
    TNotifyEvent OnBufferChanged;
    TNotifyEvent OnNeedLoadFile;
    TOnAfterLoadBufferBluePrint OnAfterLoadBufferBluePrint;
    TNotifyEvent OnDrawTemporaryImage;
    // --- After each load of a page from its file: the CAD image's load warning, empty when the
    // drawing was read whole (unCaImageProxyWarning.cpp).
    std::function<void(const QString& AWarning)> OnLoadWarning;
    // Once a page's load differs from what the page kept of the entities the DWG converter
    // could not bring over, the page keeps the new count and, when there is a shortfall, the
    // user is told of it (the page is shown all the same).
    std::function<void(TCaBluePrint* APage, const QString& AMessage)> OnConvertShortfall;
    void ReportLoadWarning(TCaBluePrint* APage);
    // Why the last load of a page failed, as the reader or the DWG converter said it (a damaged
    // or unreadable file, what to do about it); empty after a load that succeeded or failed
    // without a reason of ours.
    QString LastLoadError;

protected:
    virtual void DoAfterDrawToBuffer(TObject* Sender);
    virtual void DoAfterSnapPoint(TObject* Sender);
    void DoNeedBufferRefresh(TObject* Sender);

private:
    using TLoaderDraw = void (TCaBaseImageLoad::*)(QImage&, double, double, double);
    void DrawThroughLoader(TLoaderDraw ADraw, bool AAfterDraw, QImage& Buffer, double AScale, double AOffsetX,
                           double AOffsetY);
    // Replaces image and loader by those of the file's format; out: the format's operations.
    bool LoadImageFile(const QString& AFileName, const QString& ALayout, TFileOperations& AOperations);
    // Sizes, offsets, default scale, layers and colour modes after the image is in memory.
    void ShowLoadedImage(TCaBluePrint* ACaBluePrint);
    void TakeImageSize();
    void ApplyDefaultScale(TCaBluePrint* ABluePrint);
    void FillBluePrintLayers(TCaBluePrint* ABluePrint);
    bool ApplyLayerSettings(TCaBluePrint* ABluePrint);
    bool HideBluePrintEntities(TCaBluePrint* ABluePrint);
    // The page image edit: runs AEdit on the current page; its failure raises ATooBig.
    void EditPageImage(const QString& ATooBig, const std::function<void(TCaBluePrint*)>& AEdit);
    void RotatePageImage(TImageRotateOption AOption);
    void FlipPageImage(bool AVertically);
    // The ordered part clamped to the picture; false when it is empty.
    bool PrepareCropRect(int X1, int Y1, int X2, int Y2, QRect& ARect) const;

    QString FLastCadBluePrintIdPath;
    bool FImageGoogleMode = false;
    bool FIsBufferChangeCAD = false;
    std::unique_ptr<TCaBaseImage> FCaBaseImage;
    std::unique_ptr<TCaBaseImageLoad> FCaBaseImageLoad;
    quint64 FImageStamp = 0;
    double FWidth = 0;
    double FHeight = 0;
    double FScale = 1.0;
    double FOriOffsetHorz = 0;
    double FOriOffsetVert = 0;
    double FOriOffsetX = 0;
    double FOriOffsetY = 0;
    bool FIsLoaded = false;
    qint32 FScreenHeight = 0;
    qint32 FScreenWidth = 0;
    bool FBluePrintListChanged = false;
    double FScaleMin = 0.15;
    double FScaleMax = 16.0;
    TCaImageProxyState FState = ipsNone;
    QString FTmpJpgFilePathForBuffer;
};
