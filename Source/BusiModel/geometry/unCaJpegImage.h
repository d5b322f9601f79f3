#pragma once
// Raster blueprint pictures and their loader. TCaJpegImage reads JPEG, PNG and EMF files
// and the extensionless picture, thumbnail and icon files; TCaBmpImage reads BMP files.
// TCaBitmapLoad keeps a reduced copy of the picture within the memory budget of the drawing
// settings and draws it into the main view, the magnifying glass and the overview.
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaGdipImage.h"
#include <memory>

// Pixels of the reduced copy per percent of ImageLoadMemoryPercent.
constexpr double PixelsPerLoadMemoryPercent = 1310720.0;

// What both raster images do: everything goes to the held picture.
class TCaGdipPictureImage : public TCaBaseImage {
public:
    void SetOnProgress(const TPictureProgressEvent& Value) override { FGraphic->SetOnProgress(Value); }
    float GetDpiX() override { return FGraphic->GetDpiX(); }
    float GetDpiY() override { return FGraphic->GetDpiY(); }
    double Width() override { return FGraphic->Width(); }
    double Height() override { return FGraphic->Height(); }
    // ALayout (a CAD layout) is ignored.
    void LoadFromFile(const QString& AFileName, const QString& ALayout) override;
    void SaveToFile(const QString& AFileName) override { FGraphic->SaveToFile(AFileName); }
    void SaveToFile(const QString& AFileName, const QImage& ABitmap32) override { FGraphic->SaveToFile(AFileName, ABitmap32); }
    void SaveToFile(const QString& AFileName, QIODevice* AStream) override { FGraphic->SaveToFile(AFileName, AStream); }
    // Buffer in the blueprint background colour with the picture drawn over it.
    void GetBitmap32(double AScale, double AOffsetX, double AOffsetY, QImage& Buffer) override;
    void LoadToDestBitmap(QImage& Buffer, double AScale) override { FGraphic->LoadToDestBitmap(Buffer, AScale); }
    void FillToDestBitmap(QImage& Buffer) override { FGraphic->FillToDestBitmap(Buffer); }
    void DrawPartToDestBitmap(double AOffsetX, double AOffsetY, int AWidth, int AHeight, QImage& Buffer) override;
    void Rotate90() override { FGraphic->Rotate90(); }
    void Rotate180() override { FGraphic->Rotate180(); }
    void Rotate270() override { FGraphic->Rotate270(); }
    void FlipHorz() override { FGraphic->FlipHorz(); }
    void FlipVert() override { FGraphic->FlipVert(); }
    void Invert() override { FGraphic->Invert(); }
    void LevelImage(double AAngle) override { FGraphic->LevelImage(AAngle); }
    // AWidth, AHeight and AIsIcon are ignored.
    void CreateCropNewImage(const QRect& ARect, const QString& AFileName, int AWidth, int AHeight,
                            bool AIsIcon) override;

    TCaGdipImage& Graphic() const { return *FGraphic; }

protected:
    TCaGdipPictureImage() = default;

private:
    std::unique_ptr<TCaGdipImage> FGraphic = std::make_unique<TCaGdipImage>();
};

class TCaJpegImage : public TCaGdipPictureImage {
    CA_CLASS(TCaJpegImage, TCaBaseImage)
};

class TCaBmpImage : public TCaGdipPictureImage {
    CA_CLASS(TCaBmpImage, TCaBaseImage)
};

class TCaBitmapLoad : public TCaBaseImageLoad {
    CA_CLASS(TCaBitmapLoad, TCaBaseImageLoad)
public:
    bool Loaded() override { return !FFitBitMap32.isNull(); }
    // Makes the reduced copy: the picture scaled by FitScale = sqrt(budget / pixels), never
    // above 1. Raises "无法打开图纸!" when the copy cannot be made (the copy stays empty).
    void Load() override;
    void UnLoad() override { FFitBitMap32 = QImage(); }
    // Raster pages keep no view data and no picture at their own size.
    void UnLoadViewData() override { }
    void GetOriginBitmap(QImage&) override { }
    // The reduced copy stretched to the picture's size times AScale, its top left at
    // (-AOffsetX, -AOffsetY); loads first when needed.
    void DrawToView(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override;
    void DrawToMagGlass(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override;
    void DrawToOverview(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY) override;

    double GetFitScale() const { return FFitScale; }
    const QImage& GetFitBitmap() const { return FFitBitMap32; }

private:
    void DrawFitBitmap(QImage& Buffer, double AScale, double AOffsetX, double AOffsetY);
    // Premultiplied, so that drawing it needs no conversion.
    QImage FFitBitMap32;
    double FFitScale = 1.0;
};

// Registers the raster images and their loader over the stand-ins of their names.
void RegisterRasterImageClasses();
