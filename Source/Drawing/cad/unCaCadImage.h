#pragma once
// The image of a CAD page: one DWG or DXF drawing (a TCaCadGraphic) with the whole-pixel size
// and the rotation the rest of the program reads; it renders, snaps, converts and crops through
// the graphic. Its drawing interface answers from the loaded drawing's layers and entities.
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaCadDrawingData.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include <memory>

class TCaPoint;

class TCaCadImage : public TCaBaseImage, public ICaCadDrawing {
    CA_CLASS(TCaCadImage, TCaBaseImage)
public:
    // The view's background behind the drawing, as a Windows colour (red 9E, green 95, blue 8B).
    static constexpr TColor ViewFillColor = 0x008B959E;

    TCaCadImage();
    ~TCaCadImage() override;

    TCaCadGraphic* CadGraphic() const { return FCadGraphic.get(); }

    void SetOnProgress(const TPictureProgressEvent& Value) override;
    qint32 GetRotateAngle() override { return FRotateAngle; }
    // Applies a page's stored rotation to a drawing at rotation 0: 90, 180 and 270 only.
    void SetRotateAngle(qint32 Value) override;
    void SetOnNeedBufferRefresh(const TNotifyEvent& Value) override;
    void SetFileName(const QString& Value) override;
    bool GetNeedLoad() override { return FCadGraphic->GetNeedLoad(); }
    void SetNeedLoad(bool Value) override { FCadGraphic->SetNeedLoad(Value); }
    void SetPrjVersion(const QString& Value) override;
    void SetWhiteBackground(bool Value) override { FCadGraphic->SetWhiteBackground(Value); }
    void SetBlackWhiteMode(bool Value) override { FCadGraphic->SetBlackWhiteMode(Value); }
    void SetFillColor(TColor Value) { FCadGraphic->SetFillColor(Value); }
    bool GetWhiteBackground() const { return FCadGraphic->WhiteBackground(); }
    bool GetBlackWhiteMode() const { return FCadGraphic->BlackWhiteMode(); }

    double Width() override { return FWidth; }
    double Height() override { return FHeight; }
    // A reading error of the graphic goes on to the caller.
    void LoadFromFile(const QString& AFileName, const QString& ALayout) override;
    // A drawing made in memory, taken as a load from a file is.
    void LoadFromCadImage(std::unique_ptr<TsgCADImage> AImage, const QString& ALayout = QString());
    // The colour modes of the drawing settings: black and white first, then the background.
    void SetGraphicModeAndBackground();
    void SaveToFile(const QString&) override { }
    void SaveToFile(const QString&, const QImage&) override { }
    using TCaBaseImage::SaveToFile;
    // Renders through the graphic and keeps the time it took for the progressive drawing.
    void GetBitmap32(double AScale, double AOffsetX, double AOffsetY, QImage& Buffer) override;
    // What was drawn into ADrawn becomes Buffer's picture, in Buffer's format (a null Buffer
    // stays as it is).
    static void TakeDrawn(TBitmap32& ADrawn, QImage& Buffer);
    // Rows ATop up to ABottom of what GetBitmap32 draws into a buffer of ABuffer's size, for a
    // picture drawn in pieces: the piece's time is added to ASeconds, and the last piece
    // (ALast) makes the sum the drawing's time.
    virtual void GetBitmap32Rows(double AScale, double AOffsetX, double AOffsetY, TBitmap32& ABuffer, int ATop,
                                 int ABottom, bool ALast, double& ASeconds);
    void LoadToDestBitmap(QImage&, double) override { }
    void FillToDestBitmap(QImage&) override { }
    void DrawPartToDestBitmap(double, double, int, int, QImage&) override { }
    void Rotate90() override;
    void Rotate180() override;
    void Rotate270() override;
    void FlipHorz() override { }
    void FlipVert() override { }
    void Invert() override { }
    void LevelImage(double) override { }
    // The part ARect (bitmap coordinates) written to AFileName as a picture of the extension's
    // type; "截取图纸失败！" when the graphic cannot crop it.
    void CreateCropNewImage(const QRect& ARect, const QString& AFileName, int AWidth, int AHeight,
                            bool AIsIcon) override;
    // The same, and the written file loaded into ABmp.
    void CreateBitmapIcon(const QRect& ARect, const QString& AFileName, QImage& ABmp, int AWidth, int AHeight,
                          bool AIsIcon);
    double InterScale() override { return FCadGraphic->InterScale(); }
    double DispInterScale() override { return FCadGraphic->DispInterScale(); }
    double GetFitScale() { return FCadGraphic->GetFitScale(); }
    // APointType stays as it is.
    bool SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY, QString& APointType,
                   bool IfSnapInsertPoint) override;
    // The image's own point (never freed by the caller, overwritten by the next snap), or none.
    TCaPoint* SnapPoint(double OrgX, double OrgY, double ARadius) override;
    bool GetDefaultScale(double& AScale) override;
    bool IsLoading() override { return FCadGraphic->IsLoading(); }
    bool Loaded() override { return FCadGraphic->Loaded(); }
    std::unique_ptr<TCaMemenTo> CreateMemenTo() override;
    // --- The warning a DWG load left (some objects not read); empty otherwise (unCaCadImageWarning.cpp).
    QString GetLoadWarning() const;
    // The entities of kinds the DWG converter could not bring over (stored text of
    // TsgDWGImage::ShortfallText), and the message telling so; empty for a full load.
    QString GetConvertShortfall() const;
    QString GetConvertShortfallMessage() const;
    void SetNeedRegen(bool Value) override { FCadGraphic->SetNeedRegen(Value); }

    TColor GetBackgroundColor() const { return FCadGraphic->BackgroundColor(); }
    TColor GetDefaultColor() const { return FCadGraphic->DefaultColor(); }
    double GetGraphicWidth() const { return FCadGraphic->Width(); }
    double GetGraphicHeight() const { return FCadGraphic->Height(); }
    void CADToCanvasCoords(double X, double Y, double& NewX, double& NewY);
    void CanvasToCADCoords(double X, double Y, double& NewX, double& NewY);

    // ICaCadDrawing: the loaded drawing's; nothing without one.
    int LayerCount() const override;
    TCaCadLayerInfo Layer(int AIndex) const override;
    bool SetLayer(int AIndex, const TCaCadLayerInfo& ALayer) override;
    int EntityCount() const override;
    ICaCadEntity* Entity(int AIndex) const override;
    int AddFreeingListener(std::function<void()> AListener) override;
    void RemoveFreeingListener(int AId) override;
    void StartSelection() override { FCadGraphic->StartSelection(); }
    void StopSelection() override { FCadGraphic->StopSelection(); }

private:
    friend class TCaCadImageMemenTo;
    ICaCadDrawing* Drawing() const;
    void TakeGraphicSize();
    void TurnBy(double AGraphicAngle, qint32 AAngle, bool ASwap);

    std::unique_ptr<TCaPoint> FSnapPoint;
    qint32 FWidth = 0;
    qint32 FHeight = 0;
    std::unique_ptr<TCaCadGraphic> FCadGraphic;
    qint32 FRotateAngle = 0;
};

// The snapshot of a CAD image: its size, rotation and the graphic's snapshot, valid while the
// drawing settings' colour modes are those it was taken under.
class TCaCadImageMemenTo : public TCaBaseImageMemenTo {
    CA_CLASS(TCaCadImageMemenTo, TCaBaseImageMemenTo)
public:
    TCaCadImageMemenTo();
    ~TCaCadImageMemenTo() override;
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }
    bool IsValid() override;

private:
    qint32 FWidth = 0;
    qint32 FHeight = 0;
    std::unique_ptr<TCaCadGraphicMemenTo> FCadGraphicMemento;
    qint32 FRotateAngle = 0;
};

// Registers "TCaCadImage" in the image class registry over any class holding the name.
void RegisterCadImageClass();
