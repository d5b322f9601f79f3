#pragma once
// What snapping and picking read of the last render: the snap targets of the entities drawn in
// a pixel cell, and the selection matrix, which answers the entity drawn last at a pixel.
#include "Drawing/cad/kit/unsgCADImage.h"

// Object-snap modes, bits of TsgCADImage::SnapMask.
enum : quint32 {
    osInsert = 0x1,
    osEnd = 0x2,
    osCenter = 0x4,
    osNode = 0x8,
    osMiddle = 0x10,
    osNormal = 0x20,
    osNearest = 0x40,
    osIntersection = 0x80,
    osParallel = 0x10000,
};

// The order of the kinds. A cell keeps the target of the kind that comes first, of the entity
// drawn last among equals. A search takes the first tier that has a target within its radius:
// the points of their own (insert to intersection), then the parallels, then the nearest point,
// which lies wherever an entity is drawn and so comes last; the nearest cell wins within it.
int sgSnapRank(quint32 AMode);
int sgSnapTier(quint32 AMode);

struct TsgSnapData {
    TFPoint Point;   // drawing units
    const TsgDXFEntity* Entity = nullptr;   // the layout's entity (an insert for block contents)
    quint32 Mode = 0;   // the os... bit it was found by
};

// Filled by a render while the image's selection-matrix mode is on: the render's matrix and
// the pixels it drew. An element is the entity of the layout drawn last at that pixel, within
// Precision / 5 pixels of it.
class TsgSelectionMatrix {
public:
    explicit TsgSelectionMatrix(const TsgCADImage* AImage) : FImage(AImage) { }
    int Precision = 10;
    bool Filled() const { return FFilled; }
    void Fill(const QTransform& AMatrix, const QRect& AArea);
    void Clear() { FFilled = false; }
    // None outside the pixels of the last render or before one.
    TsgDXFEntity* Element(int X, int Y) const;

private:
    const TsgCADImage* FImage;
    QTransform FMatrix;
    QRect FArea;
    bool FFilled = false;
};
