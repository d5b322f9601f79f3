#pragma once
// Conversion between drawing units and the pixels of a CAD page at scale 1.
class ICaCadCoord {
public:
    virtual void CADToBitmapCoords(double X, double Y, double& ABitmapX, double& ABitmapY) = 0;
    virtual void BitmapToCADCoords(double X, double Y, double& ACadX, double& ACadY) = 0;

protected:
    ~ICaCadCoord() = default;
};
