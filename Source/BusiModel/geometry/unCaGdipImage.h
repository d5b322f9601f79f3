#pragma once
// One raster picture held at full size, as the blueprint raster images and the component
// picture files need it: read from a file (JPEG, PNG, BMP, and EMF through an SVG
// rendering), written in the format a file's extension names, drawn whole or in part into a
// drawing buffer at a zoom, turned, mirrored, levelled and cut.
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include <QImage>
#include <QRect>
#include <QString>

class QIODevice;

// How a zoomed picture is resampled: the values of the picture interpolation modes.
enum TInterpolationMode : quint8 {
    imLowQuality = 1,      // bilinear
    imHighQuality = 2,     // area average
    imNearestNeighbor = 5,
};
// High quality up to a zoom of 0.25, low quality below 1, nearest neighbour from 1 on.
TInterpolationMode InterpolationForScale(double AScale);

// "image/" + the type of the file's extension: jpg, picture, thumbnail and icon are JPEG,
// tif is TIFF, a name without extension is BMP, any other extension stands as written.
QString GetImageMimeType(const QString& AFileName);

class TCaGdipImage {
public:
    TCaGdipImage() = default;
    TCaGdipImage(const TCaGdipImage&) = delete;
    TCaGdipImage& operator=(const TCaGdipImage&) = delete;

    // Replaces the picture. A missing file raises EInOutError, one that cannot be read as a
    // picture EInvalidGraphic.
    void LoadFromFile(const QString& AFileName);
    // Write the held picture (nothing without one), a bitmap, or the picture encoded in
    // AStream, in the format of GetImageMimeType(AFileName). The file is replaced only by a
    // complete picture; any failure raises "保存文件出错！" and leaves the old file.
    void SaveToFile(const QString& AFileName);
    void SaveToFile(const QString& AFileName, const QImage& ABitmap32);
    void SaveToFile(const QString& AFileName, QIODevice* AStream);
    // Buffer becomes the picture scaled to trunc(Width x AScale) x trunc(Height x AScale).
    void LoadToDestBitmap(QImage& Buffer, double AScale);
    // The whole picture stretched over the whole Buffer.
    void FillToDestBitmap(QImage& Buffer);
    // The source rectangle (AOffsetX, AOffsetY, AWidth, AHeight) stretched over Buffer.
    void DrawPartToDestBitmap(int AOffsetX, int AOffsetY, int AWidth, int AHeight, QImage& Buffer);
    // The picture at AScale, its top left at (-AOffsetX, -AOffsetY) of the client area
    // AClientRect, resampled as InterpolationForScale says. Nothing for an empty AClientRect.
    void DrawToBitmap32(double AScale, double AOffsetX, double AOffsetY, const QRect& AClientRect, QImage& vResult);
    // Clockwise quarter turns and mirrors; Width and Height stay as read at load.
    void Rotate90();
    void Rotate180();
    void Rotate270();
    void FlipHorz();
    void FlipVert();
    // Inverts the colours; alpha is kept.
    void Invert();
    // Turns the picture by AAngle (radians, clockwise on screen) onto a white picture just
    // large enough to hold it; Width and Height become its size.
    void LevelImage(double AAngle);
    // Writes the part ARect of the picture to AFileName. A rectangle that is not inside the
    // picture raises EInvalidGraphic.
    void CreateCropNewImage(const QRect& ARect, const QString& AFileName);
    // Resolution of the picture; 0 without one.
    float GetDpiX() const;
    float GetDpiY() const;

    void SetOnProgress(const TPictureProgressEvent&) { }
    bool Empty() const { return FImage.isNull(); }
    qint32 Width() const { return FWidth; }
    qint32 Height() const { return FHeight; }
    // The held picture (ARGB32 premultiplied, or RGB32 when it has no alpha).
    const QImage& GdipImage() const { return FImage; }

private:
    QImage FImage;
    qint32 FWidth = 0;
    qint32 FHeight = 0;
};
