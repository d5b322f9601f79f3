#pragma once
// The drawing of a blueprint page (a raster picture or a CAD drawing) and the loader that
// renders it for the main view, the magnifying glass and the overview. Concrete images
// and loaders derive from these bases; an operation a concrete class does not give raises
// the abstract-call error.
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unObject.h"
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
class TCaPoint;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// The stage of a picture's progress report.
enum TProgressStage : quint8 { pgsStarting, pgsRunning, pgsEnding };
using TPictureProgressEvent = std::function<void(TObject* Sender, TProgressStage Stage, quint8 PercentDone,
                                                 bool RedrawNow, const QRect& R, const QString& Msg)>;

// The load state of the image proxy.
enum TCaImageProxyState : quint8 { ipsNone, ipsLoading, ipsLoaded };

struct ICaImageIntf {
    virtual ~ICaImageIntf() = default;
    virtual double Width() = 0;
    virtual double Height() = 0;
    virtual void LoadFromFile(const QString& AFileName, const QString& ALayout) = 0;
    virtual void SaveToFile(const QString& AFileName) = 0;
    virtual void Rotate90() = 0;
    virtual void Rotate180() = 0;
    virtual void Rotate270() = 0;
};

struct ICaImageLoadIntf {
    virtual ~ICaImageLoadIntf() = default;
    virtual void GetOriginBitmap(QImage& Buffer) = 0;
    virtual void DrawToView(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) = 0;
    virtual void DrawToMagGlass(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) = 0;
    virtual void DrawToOverview(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) = 0;
};

// Drawing buffers are QImage::Format_ARGB32.
class TCaBaseImage : public TObject, public ICaImageIntf {
    CA_CLASS(TCaBaseImage, TObject)
public:
    CA_ABSTRACT(TCaBaseImage)
    TCaBaseImage() = default;
    TCaBaseImage(const TCaBaseImage&) = delete;
    TCaBaseImage& operator=(const TCaBaseImage&) = delete;

    virtual void SetOnProgress(const TPictureProgressEvent& Value);
    virtual float GetDpiX() { return 0; }
    virtual float GetDpiY() { return 0; }
    virtual qint32 GetRotateAngle() { return 0; }
    virtual void SetRotateAngle(qint32) { }
    virtual void SetOnNeedBufferRefresh(const TNotifyEvent& Value) { FOnBufferChanged = Value; }
    virtual void SetFileName(const QString& Value) { FFileName = Value; }
    virtual bool GetNeedLoad() { return false; }
    virtual void SetNeedLoad(bool) { }
    virtual void SetPrjVersion(const QString&) { }
    // Colour modes of CAD drawings; a raster image has none.
    virtual void SetWhiteBackground(bool) { }
    virtual void SetBlackWhiteMode(bool) { }

    double Width() override;
    double Height() override;
    // ALayout names the CAD layout to show.
    void LoadFromFile(const QString& AFileName, const QString& ALayout) override;
    virtual void LoadFromStream(QIODevice*, const QString&) { }
    void SaveToFile(const QString& AFileName) override;
    virtual void SaveToFile(const QString& AFileName, const QImage& ABitmap32);
    virtual void SaveToFile(const QString& AFileName, QIODevice* AStream);
    // Renders the image at a scale, moved by the offsets, into Buffer.
    virtual void GetBitmap32(double AScale, double AOffsetX, double AOffsetY, QImage& Buffer);
    virtual void LoadToDestBitmap(QImage& Buffer, double AScale);
    virtual void FillToDestBitmap(QImage& Buffer);
    virtual void DrawPartToDestBitmap(double AOffsetX, double AOffsetY, int AWidth, int AHeight, QImage& Buffer);
    void Rotate90() override;
    void Rotate180() override;
    void Rotate270() override;
    virtual void FlipHorz();
    virtual void FlipVert();
    virtual void Invert();
    // Turns the image so that a line at AAngle (radians) becomes level.
    virtual void LevelImage(double AAngle);
    // Writes the part ARect of the image as a new image file.
    virtual void CreateCropNewImage(const QRect& ARect, const QString& AFileName, int AWidth, int AHeight,
                                    bool AIsIcon);
    // Scale between image and drawing units, and the same for display.
    virtual double InterScale() { return 1.0; }
    virtual double DispInterScale() { return 1.0; }
    // True when a snap position lies within ARadius of (OrgX, OrgY); APointType names the
    // snap mark class. The base snaps nothing and leaves the arguments as they are.
    virtual bool SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY,
                           QString& APointType, bool IfSnapInsertPoint);
    // The point snapped to; the base has none.
    virtual TCaPoint* SnapPoint(double OrgX, double OrgY, double ARadius);
    // True when the image proposes a scale of its own in AScale.
    virtual bool GetDefaultScale(double& AScale);
    virtual bool IsLoading() { return false; }
    virtual bool Loaded() { return true; }
    virtual std::unique_ptr<TCaMemenTo> CreateMemenTo();
    virtual void SetNeedRegen(bool) { }

    QString GetPrjVersion() const { return FPrjVersion; }
    TNotifyEvent GetOnNeedBufferRefresh() const { return FOnBufferChanged; }
    QString GetFileName() const { return FFileName; }
    double GetEllapseTimeForDraw() const { return FEllapseTimeForDraw; }

protected:
    TNotifyEvent FOnBufferChanged;
    QString FPrjVersion;
    QString FFileName;
    // Time taken by the last drawing; kept by the concrete images.
    double FEllapseTimeForDraw = 0;
    TPictureProgressEvent FOnProgress;
};

// The snapshot of a base image holds nothing.
class TCaBaseImageMemenTo : public TCaMemenTo {
public:
    void MemenTo(TObject*) override { }
    void RestoreTo(TObject*) override { }
    bool EqualsDataItem(TObject*) override { return false; }
    virtual bool IsValid() { return true; }
};

// Renders one image (not owned) for the three views and caches what it rendered.
class TCaBaseImageLoad : public TObject, public ICaImageLoadIntf {
    CA_CLASS(TCaBaseImageLoad, TObject)
public:
    CA_ABSTRACT(TCaBaseImageLoad)
    TCaBaseImageLoad() = default;
    // Drops the image reference; the image is not freed.
    ~TCaBaseImageLoad() override;
    TCaBaseImageLoad(const TCaBaseImageLoad&) = delete;
    TCaBaseImageLoad& operator=(const TCaBaseImageLoad&) = delete;

    // Binds the image and takes its width and height (0 and 0 for none).
    virtual void SetCaBaseImage(TCaBaseImage* Value);
    virtual bool Loaded();
    virtual void Load();
    virtual void UnLoad();
    // Drops only the cached view data.
    virtual void UnLoadViewData();
    // The image at its own size.
    void GetOriginBitmap(QImage& Buffer) override;
    void DrawToView(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override;
    void DrawToMagGlass(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override;
    void DrawToOverview(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override;
    virtual std::unique_ptr<TCaMemenTo> CreateMemenTo();
    virtual void SetZoomFactor(double) { }

    TCaBaseImage* GetCaBaseImage() const { return FCaBaseImage; }
    double GetWidth() const { return FWidth; }
    double GetHeight() const { return FHeight; }
    bool GetAllowTemporaryImage() const { return FAllowTemporaryImage; }
    void SetAllowTemporaryImage(bool Value) { FAllowTemporaryImage = Value; }
    bool GetIsTemporaryImage() const { return FIsTemporaryImage; }
    bool GetIsRealBluePrint() const { return FIsRealBluePrint; }

protected:
    friend class TCaBaseImageLoadMemenTo;
    double FWidth = 0;
    double FHeight = 0;
    TCaBaseImage* FCaBaseImage = nullptr;
    bool FAllowTemporaryImage = false;
    bool FIsTemporaryImage = false;
    bool FIsRealBluePrint = false;
};

// The snapshot of a loader: its width and height, and where it keeps its render files.
class TCaBaseImageLoadMemenTo : public TCaMemenTo {
public:
    // Records the width and height of a loader; other objects are ignored.
    void MemenTo(TObject* ADataItem) override;
    // Writes the recorded width and height back into a loader.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }
    virtual void SetFilePath(const QString& Value) { FFilePath = Value; }
    virtual void SetFileName(const QString& Value) { FFileName = Value; }
    virtual bool IsValid() { return false; }

protected:
    double FWidth = 0;
    double FHeight = 0;
    QString FFilePath;
    QString FFileName;
};
