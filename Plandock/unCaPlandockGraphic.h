#pragma once
// The CAD graphic of the host library: a TCaCadGraphic (or a raster picture) rendered into the
// object's own bitmap at a zoom and offset, and cropped into streams.
#include "Drawing/cad/unCaCadGraphic.h"
#include "unPlandockIntf.h"
#include <QImage>
#include <QSize>
#include <memory>

class TCaPlandockGraphic : public plandock::ICaCadGraphic {
public:
    TCaPlandockGraphic();
    virtual ~TCaPlandockGraphic();

    // The drawing kit renders one drawing unit into one pixel at scale 1.
    static constexpr double DisplayFactor = 1.0;
    static constexpr double MaxPixels = 32767;

    long QueryInterface(const plandock::TGuid& AIid, void** AObject) override;
    quint32 AddRef() override { return quint32(-1); }
    quint32 Release() override { return quint32(-1); }

    int Width() override;
    int Height() override;
    void LoadFromFile(const char* AFileName) override;
    void SaveToFile(const char* AFileName) override;
    TBitmap32* DrawCadToBuffer(double AZoom, double AOffsetX, double AOffsetY, const TRect& AClientRect) override;
    void SetFillColor(TColor AValue) override { FFillColor = AValue; }
    void SetWhiteBackground(bool AValue) override;
    void SetBlackWhiteMode(bool AValue) override;
    void SetProgress(plandock::TProgressProc AValue) override;
    void Rotate(double AAngle) override;
    bool CreateCropNewImage(double AZoom, double AOffsetX, double AOffsetY, const TRect& AClientRect, int AWidth,
                            int AHeight, QIODevice* AStream) override;
    void SetCADScaleRange(double AShrinkPercent, double AGrowthPercent) override;

    // How often the rendering was fitted anew (the load's fit counts).
    int RefitCount() const { return FRefitCount; }
    double LastZoom() const { return FLastZoom; }
    double ShrinkLimit() const { return FShrinkLimit; }
    double GrowthLimit() const { return FGrowthLimit; }
    TColor FillColor() const { return FFillColor; }
    bool HasCadDrawing();
    TCaCadGraphic& Graphic() { return *FGraphic; }

private:
    // Fits the rendering to ASize when AZoom leaves the band around the last zoom; true then.
    bool RefitIfOutside(double AZoom, const QSize& ASize);
    void Fit(const QSize& ASize);
    // A bitmap of AClient's size filled with the fill colour, the picture stretched into
    // ATarget moved by AClient's top left.
    void Render(const QRect& ATarget, const TRect& AClient, TBitmap32& ABitmap);
    QRect Target(double AZoom, double AOffsetX, double AOffsetY, double AFit) const;

    std::unique_ptr<TCaCadGraphic> FGraphic;
    QImage FPicture;
    plandock::TProgressProc FProgress = nullptr;
    TColor FFillColor = 0xFFFFFF;
    double FScale = 1;
    double FLastZoom = 1;
    double FShrinkLimit = 0;
    double FGrowthLimit = 0;
    int FPixelWidth = 0;
    int FPixelHeight = 0;
    QSize FFitSize;
    int FRefitCount = 0;
    TBitmap32 FResult;
};
