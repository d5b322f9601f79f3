/*
 * Loads the picture of a drawing page, shows it through a loader and converts between window
 * pixels and page units. A load first creates an image object for the file's format, then a loader
 * that refers to it, and after that takes over size, scale, layers and colour modes. Scroll
 * positions are kept in page units, so drawing and mouse conversion multiply by the same scale.
 * Buffered CAD pages skip the file and are restored from a snapshot held by the project. Drawing
 * and snapping can end in events that ask the window to load the file again.
 */
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/cad/unCaCadDrawingIntf.h"
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

// Null when no project is open or the document is of another class; callers test for it.
TCaProject* OpenProject() { return dynamic_cast<TCaProject*>(GetDocProject()); }

TCaBluePrintList* BluePrintListOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList()) : nullptr;
}

// The page's permissions from its format's operations.
void SetPermissions(TCaBluePrint* ABluePrint, TFileOperations AOperations)
{
    // foAll stands for each single operation, so a format that lists foAll alone gets all six
    // permissions.
    auto has = [AOperations](TFileOperation AOp) {
        return HasFileOperation(AOperations, AOp) || HasFileOperation(AOperations, foAll);
    };
    ABluePrint->SetCanFlip(has(foFlip));
    ABluePrint->SetCanRotate(has(foRotate));
    ABluePrint->SetCanZoom(has(foZoom));
    ABluePrint->SetCanLevel(has(foLevel));
    ABluePrint->SetCanCrap(has(foCrop));
    ABluePrint->SetCanInvert(has(foInvert));
}

// One clamping pass of ScrollTo along one axis.
double ClampCanvasOffset(float AOffset, double AScale, qint32 AScreen, double AImageSize)
{
    // The offset comes in window pixels and is clamped and returned in page units, so AScale must
    // not be zero. The canvas is twice the image size.
    double offset = AOffset / AScale;
    const float sw = float(AScreen / AScale);
    const double cw = 2 * AImageSize;
    float upper;
    float lower;
    // Canvas larger than the window: with an image of 1000, scale 0.5 and a window of 800 pixels,
    // sw is 1600 and cw 2000, so the offset must lie between -400 and 0. A request for -300 pixels
    // is -600 units and becomes -400.
    if (cw > sw) {
        upper = 0;
        lower = float(-(cw - sw));
    } else {
        // Canvas smaller than the window: both limits meet at the centred position, so the
        // requested offset has no effect. An image of 500 in the same window gives cw 1000 and
        // both limits 300.
        upper = float((sw - cw) / 2);
        lower = float(-(cw + upper - sw));
    }
    if (offset > upper)
        offset = upper;
    else if (offset < lower)
        offset = lower;
    return offset;
}

} // namespace

TCaImageProxy::TCaImageProxy() = default;

TCaImageProxy::~TCaImageProxy()
{
    // The loader holds a plain pointer to the image, so it is released while the image still
    // exists.
    FreeCaBaseImageLoad();
    FreeCaBaseImage();
}

void TCaImageProxy::FreeCaBaseImage()
{
    // Counts even when there was no image to free, so a changed stamp tells that work begun
    // earlier must check again, not that a picture was lost.
    ++FImageStamp;
    FCaBaseImage.reset();
}

void TCaImageProxy::FreeCaBaseImageLoad()
{
    ++FImageStamp;
    FCaBaseImageLoad.reset();
}

void TCaImageProxy::Clear()
{
    FState = ipsNone;
    FreeCaBaseImage();
    FreeCaBaseImageLoad();
    FIsLoaded = false;
    FWidth = 0;
    FHeight = 0;
    // Set directly, so OnScaleChange does not fire here. The window size and the zoom limits are
    // kept for the next page.
    FScale = 1.0;
    FOriOffsetHorz = 0;
    FOriOffsetVert = 0;
    FOriOffsetX = 0;
    FOriOffsetY = 0;
    // Only an empty folder goes; render files of buffered pages keep it.
    QDir().rmdir(GetTmpJpgFilePathForBuffer());
}

void TCaImageProxy::SetScale(double Value)
{
    if (Value == FScale)
        return;
    // Stored before the event so that a handler reads the new value. The scroll position stays the
    // same in page units, while its pixel value from GetOffsetHorz changes with the scale;
    // clamping waits for the next ScrollTo.
    FScale = Value;
    if (OnScaleChange)
        OnScaleChange(this);
}

double TCaImageProxy::GetDispScale()
{
    // IsCAD() is true only with an image present, so the pointer may be used. A factor of 0 falls
    // back to the plain scale instead of dividing; a scale of 2 with a factor of 4 gives 0.5.
    if (IsCAD() && FCaBaseImage->DispInterScale() != 0)
        return FScale / FCaBaseImage->DispInterScale();
    return FScale;
}

double TCaImageProxy::GetScaleMax()
{
    if (!IsCAD())
        return FScaleMax;
    TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // FScaleMax is ignored for CAD images, and without graphics settings the result is 0. A
    // setting of 50 with a factor of 2 gives 100, or 10 when the open project's version is
    // "1.00.0006" or later.
    double result = double(setting ? setting->GetCadScaleMax() : 0) * FCaBaseImage->DispInterScale();
    if (TCaProject* project = OpenProject(); project && CompareStr(project->GetFileVersion(), QStringLiteral("1.00.0006")) >= 0)
        result /= 10;
    return result;
}

bool TCaImageProxy::IsCAD() const
{
    // Compares the exact class name, so a subclass with its own name would not count as CAD.
    // Methods here rely on a true answer to use FCaBaseImage without another null test.
    return FCaBaseImage && FCaBaseImage->ClassName() == QLatin1String("TCaCadImage");
}

bool TCaImageProxy::IsLoading() const { return FCaBaseImage && FCaBaseImage->IsLoading(); }

QString TCaImageProxy::GetTmpJpgFilePathForBuffer()
{
    // The stored path is checked on disk at each call because Clear() may have removed the folder;
    // it is then made again.
    if (FTmpJpgFilePathForBuffer.isEmpty() || !QFileInfo(FTmpJpgFilePathForBuffer).isDir()) {
        FTmpJpgFilePathForBuffer = IncludeTrailingPathDelimiter(TempPath()) + ImageProxyBufferFolder;
        QDir().mkpath(FTmpJpgFilePathForBuffer);
    }
    return FTmpJpgFilePathForBuffer;
}

// --- Coordinates -------------------------------------------------------------------------

double TCaImageProxy::GetOffsetX() const { return -(GetOffsetHorz() + FOriOffsetX * FScale); }

// The negated window position of the page's top edge. With height 1000, scale 0.5 and a scroll of
// -200 pixels, the top edge is at -200 + 250 = 50, so the result is -50.
double TCaImageProxy::GetOffsetY() const { return -(GetOffsetVert() + FOriOffsetY * FScale); }

float TCaImageProxy::MouseToBluePrintPointX(float X) const
{
    // Undoes scroll and canvas margin in pixels first, then divides by the scale. With width 1000,
    // scale 0.5 and a scroll of -200 pixels, pixel 300 gives (300 + 200 - 250) / 0.5 = 500.
    return float((X - GetOffsetHorz() - FOriOffsetX * FScale) / FScale);
}

float TCaImageProxy::MouseToBluePrintPointY(float Y) const
{
    return float((Y - GetOffsetVert() - FOriOffsetY * FScale) / FScale);
}

int TCaImageProxy::BluePrintPointToMouseX(float x) const
{
    // The inverse of MouseToBluePrintPointX apart from the lost fraction: results of 0.7 and -0.7
    // both become pixel 0.
    return int(std::trunc(x * FScale + GetOffsetHorz() + FOriOffsetX * FScale));
}

int TCaImageProxy::BluePrintPointToMouseY(float y) const
{
    return int(std::trunc(y * FScale + GetOffsetVert() + FOriOffsetY * FScale));
}

// --- Scrolling ---------------------------------------------------------------------------

void TCaImageProxy::ScrollTo(float AOffsetHorz, float AOffsetVert)
{
    // Kept in page units; GetOffsetHorz multiplies by the scale again to give pixels. Both axes
    // are stored before OnScroll, so a handler sees a complete position.
    FOriOffsetHorz = ClampCanvasOffset(AOffsetHorz, FScale, FScreenWidth, FWidth);
    FOriOffsetVert = ClampCanvasOffset(AOffsetVert, FScale, FScreenHeight, FHeight);
    if (OnScroll)
        OnScroll(this);
}

void TCaImageProxy::Scroll(double Dx, double Dy)
{
    // A positive Dx moves the canvas to the left, a positive Dy moves it up. ScrollTo does the
    // clamping, so scrolling past an edge stops there.
    ScrollTo(float(GetOffsetHorz() - Dx), float(GetOffsetVert() - Dy));
}

// --- Loading -----------------------------------------------------------------------------

bool TCaImageProxy::LoadImageFile(const QString& AFileName, const QString& ALayout, TFileOperations& AOperations)
{
    // The old pair goes before the new format is even looked up, so after an unsupported extension
    // the proxy holds no image at all.
    FreeCaBaseImageLoad();
    FreeCaBaseImage();
    const QString ext = ExtractFileExt(AFileName);
    const auto unsupported = [&ext] {
        return EInvalidGraphic(QStringLiteral("不支持的文件扩展名！(%1)").arg(ext));
    };
    PFileFormat format = nullptr;
    if (!SupportFormatsList().GetFileFormat(ext, format) || !format)
        throw unsupported();
    AOperations = format->Operations;
    if (!format->ImageClass)
        throw unsupported();
    if (OnBeforeLoadFile)
        OnBeforeLoadFile(this);
    ++FImageStamp;
    // The member is set before the file is read, so IsLoading() and GetCaBaseImage() already
    // answer for the new image during the read. If the read throws, the image stays without a
    // loader, which is why other methods test both.
    FCaBaseImage = NewInstanceAs<TCaBaseImage>(format->ImageClass);
    if (!FCaBaseImage)
        throw unsupported();
    if (TCaProject* project = OpenProject())
        FCaBaseImage->SetPrjVersion(project->GetEXEVer());
    if (OnProgress)
        FCaBaseImage->SetOnProgress(OnProgress);
    // From here on OnAfterLoadFile fires on each way out, also when the read throws. It runs
    // inside a destructor, so an exception leaving the handler would end the program.
    struct TAfterLoad {
        TCaImageProxy* Proxy;
        ~TAfterLoad()
        {
            if (Proxy->OnAfterLoadFile)
                Proxy->OnAfterLoadFile(Proxy);
        }
    } afterLoad{this};
    StepBusyProgressBy(1);
    FCaBaseImage->LoadFromFile(AFileName, ALayout);
    StepBusyProgressBy(1);
    // An image can be read without an exception and still have no size; it is turned into an error
    // before a loader is made for it.
    if (FCaBaseImage->Width() == 0 || FCaBaseImage->Height() == 0)
        throw EFOpenError(QStringLiteral("图纸文件长度或宽度为零，不能打开！\r\n%1").arg(AFileName));
    // The loader class depends on the image class and is looked up in the drawing settings'
    // tactic.
    TCaImageLoadTactic* tactic = TCaDrawSetting::GetInstance().GetImageLoadTctic();
    const TClassRef* loadClass = tactic ? tactic->FindLoadClass(format->ImageClass) : nullptr;
    ++FImageStamp;
    FCaBaseImageLoad = NewInstanceAs<TCaBaseImageLoad>(loadClass);
    if (!FCaBaseImageLoad)
        throw unsupported();
    // The loader gets a plain pointer; ownership stays with FCaBaseImage, which therefore has to
    // live as long as the loader uses it.
    FCaBaseImageLoad->SetCaBaseImage(FCaBaseImage.get());
    StepBusyProgressBy(1);
    return true;
}

void TCaImageProxy::ShowLoadedImage(TCaBluePrint* ACaBluePrint)
{
    if (!FCaBaseImage || !FCaBaseImageLoad)
        throw EInvalidOperation(QStringLiteral("没有载入的图纸"));
    // The angle is set before Load() and the size is read after it, so TakeImageSize sees the
    // image as both have left it.
    FCaBaseImage->SetRotateAngle(ACaBluePrint->GetRotateAngle());
    FCaBaseImageLoad->Load();
    TakeImageSize();
    // Must come before the layers and colour modes: ApplyBluePrintLayers, SetBlackWhiteMode and
    // SetWhiteBackground return at once while this is false.
    FIsLoaded = true;
    ACaBluePrint->SetImageOpen(true);
    ApplyDefaultScale(ACaBluePrint);
    ACaBluePrint->SetBluePrintState(bpsNormal);
    ApplyBluePrintLayers(ACaBluePrint);
    if (TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting()) {
        SetBlackWhiteMode(setting->GetBlackWhiteMode());
        SetWhiteBackground(setting->GetWhiteBackground());
    }
    // The first argument comes from the page's own flag, not from FIsLoaded.
    // SaveBluePrintLoadParam sets that flag, so a page opened through a bookmark is not reported
    // as a first load.
    if (OnOriginBitmapChange)
        OnOriginBitmapChange(!ACaBluePrint->GetIsLoaded(), FBluePrintListChanged);
}

void TCaImageProxy::TakeImageSize()
{
    FWidth = FCaBaseImage->Width();
    FHeight = FCaBaseImage->Height();
    // Half the image size is the margin that centres the image on its double-sized canvas: a width
    // of 1000 gives a canvas of 2000 with the image from 500 to 1500. The scroll position starts
    // again at 0.
    FOriOffsetX = FWidth * 0.5;
    FOriOffsetY = FHeight * 0.5;
    FOriOffsetHorz = 0;
    FOriOffsetVert = 0;
}

bool TCaImageProxy::LoadReallyBluePrint(TCaBluePrint* ACaBluePrint)
{
    if (!ACaBluePrint)
        return false;
    ShowBusyProgress(QStringLiteral("正在加载图纸，请稍候...."), false, true);
    SetBusyProgressMax(5);
    StepBusyProgressBy(1);
    // Declared after the progress display is opened, so success and failure alike clear the shared
    // CAD entities manager and close the display.
    struct TEnd {
        ~TEnd()
        {
            TCaCADEntitiesManager::GetInstance().Clear();
            HideBusyProgress(true);
        }
    } end;
    LastLoadError.clear();
    try {
        TFileOperations operations = 0;
        LoadImageFile(ACaBluePrint->GetImageFile(), ACaBluePrint->GetLayout(), operations);
        StepBusyProgressBy(1);
        SetPermissions(ACaBluePrint, operations);
        ShowLoadedImage(ACaBluePrint);
    } catch (const ECaException& e) {
        // Only this kind of exception leaves a text for the user; for other standard exceptions
        // LastLoadError stays empty as cleared above.
        LastLoadError = e.Message();
        ACaBluePrint->SetBluePrintState(bpsError);
        return false;
    } catch (const std::exception&) {
        ACaBluePrint->SetBluePrintState(bpsError);
        return false;
    }
    // Outside the try block, so an exception from the report would reach the caller and not mark
    // the loaded page as bpsError.
    ReportLoadWarning(ACaBluePrint);
    return true;
}

bool TCaImageProxy::LoadBluePrint(TCaBluePrint* ACaBluePrint)
{
    // The state becomes ipsLoaded on return even when the load failed; success is told by the
    // result and the page's own state.
    FState = ipsLoading;
    struct TLoaded {
        TCaImageProxy* Proxy;
        ~TLoaded() { Proxy->FState = ipsLoaded; }
    } loaded{this};
    bool result = false;
    // The buffer is tried only when the flag is set. If no buffered copy can be restored, the page
    // is read from its file.
    if (FIsBufferChangeCAD && LoadBufferBluePrint(ACaBluePrint)) {
        result = true;
    } else {
        result = LoadReallyBluePrint(ACaBluePrint);
        if (ACaBluePrint)
            FLastCadBluePrintIdPath = ACaBluePrint->GetIDPath();
    }
    // The page gets whatever image the proxy now holds, which is null when loading stopped before
    // one was made.
    if (ACaBluePrint)
        ACaBluePrint->SetCaBaseImage(FCaBaseImage.get());
    return result;
}

bool TCaImageProxy::LoadBufferBluePrint(TCaBluePrint* ACaBluePrint)
{
    TCaProject* project = OpenProject();
    if (!project || !ACaBluePrint || !project->GetCadBufferListObj())
        return false;
    TCaCadBuffer* buffer = project->GetCadBufferListObj()->FindCadBufferByIdPath(ACaBluePrint->GetIDPath());
    if (!buffer)
        return false;
    // Nothing is freed until a buffer is found, so the earlier false returns leave the shown image
    // untouched.
    FreeCaBaseImageLoad();
    FreeCaBaseImage();
    FCaBaseImage = NewInstanceAs<TCaBaseImage>(TCaImageClassRegistry::GetInstance().GetClassByName(QStringLiteral("TCaCadImage")));
    FCaBaseImageLoad = NewInstanceAs<TCaBaseImageLoad>(TCaImageClassRegistry::GetInstance().GetClassByName(QStringLiteral("TCaCadLoad")));
    // Image and loader are kept as a pair or not at all, which lets LoadBluePrint fall back to the
    // file from a clean start.
    if (!FCaBaseImage || !FCaBaseImageLoad) {
        FreeCaBaseImageLoad();
        FreeCaBaseImage();
        return false;
    }
    // The callback captures this, which holds because the proxy owns the image. Images made by
    // LoadImageFile do not get this callback.
    FCaBaseImage->SetOnNeedBufferRefresh([this](TObject* Sender) { DoNeedBufferRefresh(Sender); });
    if (OnProgress)
        FCaBaseImage->SetOnProgress(OnProgress);
    FCaBaseImageLoad->SetCaBaseImage(FCaBaseImage.get());
    // Restoring comes after image and loader exist and are joined, since the snapshot is put back
    // into this proxy.
    buffer->ImageProxyMemenTo()->RestoreTo(this);
    if (OnAfterLoadBufferBluePrint)
        OnAfterLoadBufferBluePrint(ACaBluePrint);
    return true;
}

bool TCaImageProxy::ScroolBluePrint(TCaBluePrint* ACaBluePrint)
{
    if (!ACaBluePrint)
        return false;
    try {
        // Shows the image already in memory without reading the file, so that image must belong to
        // this page. With nothing loaded, ShowLoadedImage throws and the page becomes bpsError.
        ShowLoadedImage(ACaBluePrint);
    } catch (const std::exception&) {
        ACaBluePrint->SetBluePrintState(bpsError);
        return false;
    }
    return true;
}

void TCaImageProxy::Load(TCaBluePrint* ABluePrint)
{
    if (!ABluePrint || !FCaBaseImage)
        return;
    if (OnBeforeLoadFile)
        OnBeforeLoadFile(this);
    FState = ipsLoading;
    // OnAfterLoadFile still sees ipsLoading; the state changes after the handler returns. Both
    // steps also run when the read throws.
    struct TEnd {
        TCaImageProxy* Proxy;
        ~TEnd()
        {
            if (Proxy->OnAfterLoadFile)
                Proxy->OnAfterLoadFile(Proxy);
            Proxy->FState = ipsLoaded;
        }
    } end{this};
    // Reads into the existing image object, so the loader's pointer stays valid and ImageStamp
    // does not move.
    FCaBaseImage->LoadFromFile(ABluePrint->GetImageFile(), ABluePrint->GetLayout());
    if (IsCAD())
        StepBusyProgressBy(1);
    ABluePrint->SetBluePrintState(bpsNormal);
    FLastCadBluePrintIdPath = ABluePrint->GetIDPath();
    // Needed here for raster pages too, because ApplyBluePrintLayers returns before its own call
    // unless a CAD image is loaded.
    ABluePrint->SetCaBaseImage(FCaBaseImage.get());
    ApplyBluePrintLayers(ABluePrint);
    ReportLoadWarning(ABluePrint);
}

bool TCaImageProxy::LoadBookMark(qint32 ABluePrintID, double AOffsetHorz, double AOffsetVert, double AZoom)
{
    TCaBluePrintList* list = BluePrintListOf(OpenProject());
    if (!list)
        return false;
    const QString oldID = list->GetCurrentID();
    const QString newID = QString::number(ABluePrintID);
    bool changed = false;
    if (oldID != newID) {
        list->SetCurrentID(newID);
        changed = true;
    }
    auto* page = dynamic_cast<TCaBluePrint*>(list->GetCurBluePrint());
    if (!page) {
        // An unknown page number leaves the list on the page that was current before.
        list->SetCurrentID(oldID);
        return false;
    }
    list->ClearSelectState();
    page->Expand(false);
    page->SetSelected(true);
    // The view is stored on the page before loading, because ShowLoadedImage reads the page's
    // loaded flag for its event and itself puts the proxy's scroll back to 0.
    SaveBluePrintLoadParam(page, AZoom, AOffsetHorz, AOffsetVert);
    // The file is read only when the page changes; a bookmark on the current page reuses the image
    // in memory.
    const bool result = changed ? LoadReallyBluePrint(page) : ScroolBluePrint(page);
    if (FCaBaseImageLoad)
        FCaBaseImageLoad->SetAllowTemporaryImage(false);
    FLastCadBluePrintIdPath = page->GetIDPath();
    return result;
}

void TCaImageProxy::ResetLoadParam()
{
    if (!FCaBaseImage)
        return;
    // Takes the size again and puts the scroll back to 0, but leaves the scale alone.
    TakeImageSize();
    if (FCaBaseImageLoad)
        FCaBaseImageLoad->SetCaBaseImage(FCaBaseImage.get());
}

void TCaImageProxy::SaveBluePrintLoadParam(TCaBluePrint* ABluePrint, double AZoom, double AOffsetHorz, double AOffsetVert)
{
    if (!ABluePrint)
        return;
    ABluePrint->SetIsLoaded(true);
    ABluePrint->SetZoom(AZoom);
    ABluePrint->SetOffsetHorz(AOffsetHorz);
    ABluePrint->SetOffsetVert(AOffsetVert);
}

void TCaImageProxy::ApplyDefaultScale(TCaBluePrint* ABluePrint)
{
    double scale = 0;
    // A scale already set on the page wins; the image's own default is used only when the page has
    // none and the image can supply one.
    if (!ABluePrint->IsScaleSetted() && FCaBaseImage && FCaBaseImage->GetDefaultScale(scale))
        ABluePrint->SetHorizontalScale(scale);
}

// --- Drawing -----------------------------------------------------------------------------

void TCaImageProxy::DrawToBuffer(QImage& Buffer)
{
    // FIsLoaded alone is not enough, since a load frees image and loader without resetting it.
    // Offsets are cut to whole pixels.
    if (FIsLoaded && !Buffer.isNull() && FCaBaseImage && FCaBaseImageLoad)
        DrawToView(Buffer, FScale, std::trunc(GetOffsetX()), std::trunc(GetOffsetY()));
}

void TCaImageProxy::DrawThroughLoader(TLoaderDraw ADraw, bool AAfterDraw, QImage& Buffer, double AScale,
                                      double AOffsetX, double AOffsetY)
{
    // A failed render leaves the buffer as it was; the window keeps running.
    try {
        // ADraw is a pointer to a loader method, so the three views share one error path. If it
        // throws, the step after drawing is skipped as well.
        if (FCaBaseImageLoad)
            (FCaBaseImageLoad.get()->*ADraw)(Buffer, AScale, AOffsetX, AOffsetY);
        if (AAfterDraw)
            DoAfterDrawToBuffer(this);
    } catch (const std::exception&) {
    }
}

void TCaImageProxy::DrawToView(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    DrawThroughLoader(&TCaBaseImageLoad::DrawToView, true, Buffer, AScale, AOffsetX, AOffsetY);
}

void TCaImageProxy::DrawToMagGlass(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    DrawThroughLoader(&TCaBaseImageLoad::DrawToMagGlass, true, Buffer, AScale, AOffsetX, AOffsetY);
}

void TCaImageProxy::DrawToOverview(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY)
{
    // Passes false, so drawing the overview does not ask for a reload or fire the temporary image
    // events.
    DrawThroughLoader(&TCaBaseImageLoad::DrawToOverview, false, Buffer, AScale, AOffsetX, AOffsetY);
}

void TCaImageProxy::InvalidateLoad()
{
    if (FCaBaseImageLoad)
        FCaBaseImageLoad->UnLoad();
}

void TCaImageProxy::SetZoomFactor(double AFactor)
{
    if (FCaBaseImageLoad)
        FCaBaseImageLoad->SetZoomFactor(AFactor);
}

void TCaImageProxy::SetWhiteBackground(bool Value)
{
    if (!FIsLoaded || !IsCAD())
        return;
    FCaBaseImage->SetWhiteBackground(Value);
    // Makes the loader drop what it prepared with the previous background.
    InvalidateLoad();
}

void TCaImageProxy::SetBlackWhiteMode(bool Value)
{
    if (!FIsLoaded || !IsCAD())
        return;
    FCaBaseImage->SetBlackWhiteMode(Value);
    InvalidateLoad();
}

// --- Snapping ----------------------------------------------------------------------------

bool TCaImageProxy::SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY,
                              QString& APointType, bool IfSnapInsertPoint)
{
    if (!FCaBaseImage)
        return false;
    // Changes the caller's variable: at scale 2 a radius of 5 comes back as 10, and passing it in
    // again makes 20. Set it afresh before each call.
    ARadius *= FScale;
    const bool result = FCaBaseImage->SnapPoint(OrgX, OrgY, ARadius, NewX, NewY, APointType, IfSnapInsertPoint);
    DoAfterSnapPoint(this);
    return result;
}

TCaPoint* TCaImageProxy::SnapPoint(double OrgX, double OrgY, double& ARadius)
{
    if (!FCaBaseImage)
        return nullptr;
    ARadius *= FScale;
    TCaPoint* result = FCaBaseImage->SnapPoint(OrgX, OrgY, ARadius);
    DoAfterSnapPoint(this);
    return result;
}

void TCaImageProxy::DoAfterDrawToBuffer(TObject*)
{
    // A needed reload goes first and ends the method, so no temporary image event is sent for
    // outdated content. While a load is running no second one is requested.
    if (FCaBaseImage && FCaBaseImage->GetNeedLoad() && !FCaBaseImage->IsLoading()) {
        if (OnNeedLoadFile)
            OnNeedLoadFile(this);
        return;
    }
    if (!FCaBaseImageLoad)
        return;
    // Without an OnDrawTemporaryImage handler, a temporary image also falls through to the second
    // test.
    if (FCaBaseImageLoad->GetIsTemporaryImage() && OnDrawTemporaryImage)
        OnDrawTemporaryImage(this);
    else if (FCaBaseImageLoad->GetAllowTemporaryImage() && OnStopGoogleAction)
        OnStopGoogleAction(this);
}

void TCaImageProxy::DoAfterSnapPoint(TObject*)
{
    if (FCaBaseImage && FCaBaseImage->GetNeedLoad() && !FCaBaseImage->IsLoading() && OnNeedLoadFile)
        OnNeedLoadFile(this);
}

void TCaImageProxy::DoNeedBufferRefresh(TObject* Sender)
{
    // The loader's view data goes before the event, so a handler that redraws at once does not get
    // the old view.
    if (FCaBaseImageLoad)
        FCaBaseImageLoad->UnLoadViewData();
    if (OnBufferChanged)
        OnBufferChanged(Sender);
}

// --- CAD layers --------------------------------------------------------------------------

void TCaImageProxy::ApplyBluePrintLayers(TCaBluePrint* ABluePrint)
{
    if (!ABluePrint || !FIsLoaded || !IsCAD())
        return;
    TCaLayersItemList* layers = ABluePrint->GetLayersItemList();
    // A page with stored layer items imposes them on the drawing; an empty list is filled from the
    // drawing instead, and then no entities are hidden.
    if (layers && layers->Count() > 0) {
        ApplyLayerSettings(ABluePrint);
        HideBluePrintEntities(ABluePrint);
    } else {
        FillBluePrintLayers(ABluePrint);
    }
    // The page's edits are done again on the image just read, not on the one it showed before.
    ABluePrint->SetCaBaseImage(FCaBaseImage.get());
    ABluePrint->CADEditRedo();
}

void TCaImageProxy::FillBluePrintLayers(TCaBluePrint* ABluePrint)
{
    if (TCaLayersItemList* layers = ABluePrint->GetLayersItemList())
        layers->FillFromDrawing(CadDrawingOf(FCaBaseImage.get()));
}

bool TCaImageProxy::ApplyLayerSettings(TCaBluePrint* ABluePrint)
{
    // Used without a null test, so call this only for a loaded CAD image, as ApplyBluePrintLayers
    // does.
    ICaCadDrawing* drawing = CadDrawingOf(FCaBaseImage.get());
    TCaLayersItemList* layers = ABluePrint->GetLayersItemList();
    bool result = true;
    for (int i = 0; layers && i < layers->Count(); ++i) {
        TCaLayersItem* item = layers->GetLayersItem(i);
        if (!item)
            continue;
        bool found = false;
        for (int l = 0; l < drawing->LayerCount(); ++l) {
            // This is a copy: the changes reach the drawing only through SetLayer below. Fields
            // not assigned here keep the drawing's values.
            TCaCadLayerInfo layer = drawing->Layer(l);
            if (layer.Name != item->GetName())
                continue;
            // The items keep the colour as the layer list fills it (a Windows colour).
            layer.Color = Color32(item->GetColor());
            layer.Frozen = item->GetFrozen();
            layer.Plotting = item->GetIsPlotting();
            layer.Visible = item->GetVisible();
            drawing->SetLayer(l, layer);
            found = true;
            break;
        }
        // One unmatched item makes the result false, but the remaining items are still applied. An
        // empty list gives true.
        result = result && found;
    }
    return result;
}

bool TCaImageProxy::HideBluePrintEntities(TCaBluePrint* ABluePrint)
{
    ICaCadDrawing* drawing = CadDrawingOf(FCaBaseImage.get());
    bool result = true;
    for (const QString& handle : ABluePrint->GetEntitiesItemList()) {
        if (handle.isEmpty())
            continue;
        bool found = false;
        for (int e = 0; e < drawing->EntityCount(); ++e) {
            ICaCadEntity* entity = drawing->Entity(e);
            // Handles are compared as decimal text: an entity with handle 31 matches "31", not the
            // hexadecimal "1F".
            if (entity && QString::number(entity->Handle()) == handle) {
                // Entities are hidden here but not shown again; removing a handle from the page's
                // list has no effect on a drawing already changed.
                entity->SetVisible(false);
                found = true;
                break;
            }
        }
        result = result && found;
    }
    return result;
}

// --- Snapshot ----------------------------------------------------------------------------

TCaImageProxyViewData TCaImageProxy::GetViewData() const
{
    // Values are passed by position, so their order must match the structure; note that screen
    // height comes before screen width. Two swapped numbers would still compile.
    return {FScaleMax, FScaleMin, FWidth, FHeight, FScale, FOriOffsetHorz, FOriOffsetVert,
            FOriOffsetX, FOriOffsetY, FIsLoaded, FScreenHeight, FScreenWidth};
}

void TCaImageProxy::SetViewData(const TCaImageProxyViewData& AData)
{
    // Writes the fields directly: no events fire, nothing is clamped, and image and loader stay as
    // they are. A caller that needs the window to follow must refresh it.
    FScaleMax = AData.ScaleMax;
    FScaleMin = AData.ScaleMin;
    FWidth = AData.Width;
    FHeight = AData.Height;
    FScale = AData.Scale;
    FOriOffsetHorz = AData.OriOffsetHorz;
    FOriOffsetVert = AData.OriOffsetVert;
    FOriOffsetX = AData.OriOffsetX;
    FOriOffsetY = AData.OriOffsetY;
    FIsLoaded = AData.IsLoaded;
    FScreenHeight = AData.ScreenHeight;
    FScreenWidth = AData.ScreenWidth;
}
