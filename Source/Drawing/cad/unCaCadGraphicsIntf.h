/*
 * Lets pages use a drawing without knowing the class or the CAD library behind it. A drawing is
 * loaded first, since its size and rendering come from what was loaded; the setters for fill,
 * colours and mode then shape the next draw into a buffer the caller supplies.
 */
#pragma once
// A CAD drawing as the blueprint pages use it: loading, pixel size, rendering, colours,
// rotation and crop.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include <QRect>
#include <QString>

class QIODevice;

class ICaCadGraphic {
public:
    virtual double Width() = 0;
    virtual double Height() = 0;
    virtual void LoadFromFile(const QString& AFileName, const QString& ALayout) = 0;
    virtual void SaveToFile(const QString& AFileName) = 0;
    virtual void DrawCadToBuffer(TBitmap32& Buffer, double AScale, double AOffsetX, double AOffsetY) = 0;
    virtual void SetFillColor(TColor Value) = 0;
    virtual void SetWhiteBackground(bool Value) = 0;
    virtual void SetBlackWhiteMode(bool Value) = 0;
    virtual void SetProgress(TPictureProgressEvent Value) = 0;
    virtual void Rotate(double AAngle) = 0;
    virtual bool CreateCropNewImage(double AScale, double AOffsetX, double AOffsetY, const TRect& AClientRect,
                                    int AWidth, int AHeight, QIODevice* AStream, bool AIsIcon) = 0;
    virtual void SetCADScaleRange(double RangeMin, double RangeMax) = 0;
    virtual double InterScale() = 0;
    virtual void SetBufferCADWidth(int Value) = 0;
    virtual void SetBufferCADHeight(int Value) = 0;
    virtual void SetBufferZoomFactor(double Value) = 0;

protected:
    // Protected and not virtual, so a drawing cannot be deleted through this interface; its owner
    // must hold it by another type.
    ~ICaCadGraphic() = default;
};
