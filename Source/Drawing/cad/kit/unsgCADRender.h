#pragma once
// Drawing a loaded drawing into the page buffer: the current layout through the image's
// DrawMatrix (drawing units to buffer pixels), in horizontal bands drawn at once. Drawing only
// reads the model; what it needs beyond the model (the spatial index of a layout, the fonts of
// the text styles) is made before the bands start and only read by them.
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgSpatialIndex.h"
#include <QHash>
#include <QPainter>
#include <array>
#include <atomic>
#include <limits>
#include <map>

// Set while a background round renders: only that drawing stops between entities when the abort
// flag is raised during it (unCaDrawAbort.h).
std::atomic<bool>& sgAbortableRender();

// The family of the fonts drawn for texts whose style's font is not installed.
extern const char* const sgCJKFontFamily;

struct TsgCADFontInfo {
    QString Family;
    double CapRatio = 0.7;   // cap height per pixel of font size
    // The widest character's advance and the lines' height (ascent and descent), per pixel of
    // font size, two at least: what a text's glyphs may cover beyond the box its entity keeps.
    double Advance = 2, Depth = 2;
};

// What the bands share: made before they start, then only read.
struct TsgCADRenderCache {
    struct TGroupIndex {
        // The group's entities and their boxes as the index was built from them, by item number.
        std::vector<const TsgDXFEntity*> Entities;
        std::vector<TFRect> Boxes;
        // What the index's boxes of texts and inserts were widened by: the fonts' reach and
        // the blocks' box stamp then.
        std::array<double, 3> TextReach{};
        quint32 BoxStamp = 0;
        // The entities' change stamp when the index was last found to match the group.
        quint64 Changes = 0;
        TsgSpatialIndex Index;
    };
    std::map<const TsgDXFGroup*, TGroupIndex> Indexes;
    QHash<QString, TsgCADFontInfo> Fonts;   // by style name, upper case
    TsgCADFontInfo DefaultFont;
    const TsgCADFontInfo& FontOf(const QString& AStyle) const;
    // The largest of the fonts' advance, depth and size per text height (cap height).
    std::array<double, 3> TextReach{};
    // How far the glyphs of a block's texts (and of the blocks it inserts) may reach beyond
    // the block's box, in its units; for the blocks' box stamp ReachStamp.
    std::map<const TsgDXFGroup*, double> BlockReach;
    quint32 ReachStamp = 0;
};

class TsgHairLines;

// The pen the band's painter holds, so that it is set only when it changes.
struct TsgCADPenState {
    quint32 Color = 0;
    double Width = -1;   // -1: not known (someone else set the pen)
    // Hair-line pens of the colours met lately, made once each: RecentCount of them in use,
    // the oldest (NextRecent) replaced when all are.
    std::array<std::pair<quint32, QPen>, 16> Recent{};
    size_t RecentCount = 0, NextRecent = 0;
    // Hair lines in this pen not yet handed to the painter.
    std::vector<QLineF> Lines;
};

// What a band's last curves worked out, kept for the next one that asks the same: the step of
// the last curve drawn and its cosine and sine (cos 0 = 1, sin 0 = 0 at first), the last
// bulge's included angle with the sine and cosine of its half, the last segment count, and the
// drawing scales of the last matrices (none at first: NaN never matches).
struct TsgCADArcStep {
    // The turns of the curves' steps by the bits of the step (a band's circles, arcs and bulges
    // take steps of many sizes in turn); an unused entry holds the step 0, whose turn it is.
    struct TTurn {
        quint64 Bits = 0;
        double Cos = 1, Sin = 0;
    };
    static constexpr int TurnCount = 64;
    TTurn Turns[TurnCount];
    // The start of a bulge's arc seen from its centre is the chord's way turned back by
    // (StartCos, StartSin): the half angle's cosine times the bulge's sign, and its sine's size.
    struct TBulge {
        double Bulge = 0, Angle = 0, HalfSin = 0, HalfCos = 1, StartCos = 1, StartSin = 0;
    };
    TBulge Bulge;
    double SegRadius = std::numeric_limits<double>::quiet_NaN(), SegSweep = 0;
    int SegCount = 0;
    // The scales and the stretch of the last two linear parts asked (the first the later one):
    // an insert's entities ask of its matrix between the layout's entities.
    struct TScales {
        double M11 = std::numeric_limits<double>::quiet_NaN(), M12 = 0, M21 = 0, M22 = 0;
        double Vertical = 0, Horizontal = 0;
    };
    TScales Scales[2];
    struct TStretch {
        double M11 = std::numeric_limits<double>::quiet_NaN(), M12 = 0, M21 = 0, M22 = 0;
        double Stretch = 0, Bound = 0;
    };
    TStretch Stretches[2];
};

// The state one entity is drawn in; each band has its own.
struct TsgCADDrawContext {
    const TsgCADImage* Image = nullptr;
    const TsgCADRenderCache* Cache = nullptr;
    QPainter* Painter = nullptr;
    // Drawing code that sets the painter's pen itself sets Pen->Width to -1.
    TsgCADPenState* Pen = nullptr;
    // The buffer drawn into (a band's view of it); none when drawing into another canvas.
    TBitmap32* Target = nullptr;
    // Whether the painter clips to Target's clip alone (no viewport), so that a dot may be
    // set in Target's pixels directly.
    bool DirectDots = false;
    // Where hair lines of an opaque colour are set in Target's pixels directly, as the painter
    // would draw them (with DirectDots only).
    TsgHairLines* HairLines = nullptr;
    // Drawing units to pixels, the transforms of the inserts drawn now included.
    QTransform Matrix;
    // The pixels drawn, a little widened.
    QRectF PixelClip;
    // The entity's colour as drawn (0xAARRGGBB, draw mode applied).
    quint32 Color = 0xFFFFFFFFu;
    // What by-block colours resolve to inside the insert drawn now (as stored, no draw mode).
    quint32 BlockColor = 0xFFFFFFFFu;
    int Depth = 0;
    // The band's list of points, kept from one entity to the next (none: a list of each call's own).
    QPolygonF* Scratch = nullptr;
    // The band's curve steps, bulges and scales kept (none: each curve works its own out).
    TsgCADArcStep* Arc = nullptr;
    // The entity handed to the image's drawing now and its kind, as the walk found it once
    // (another entity's kind is asked for).
    const TsgDXFEntity* KindEntity = nullptr;
    TsgCADEntities Kind = ceEntity;
    // Pixels per drawing unit along the drawing's y axis.
    double VerticalScale() const { return std::hypot(Matrix.m21(), Matrix.m22()); }
    double HorizontalScale() const { return std::hypot(Matrix.m11(), Matrix.m12()); }
};

// A colour of the drawing as it is drawn: the draw mode applied, and the background's own
// colour shown in the default colour.
quint32 sgDrawColor(const TsgCADImage& AImage, quint32 AColor);
// The box through the matrix: the bits of QTransform::mapRect of its rectangle (from its
// left-bottom corner to its right-top one), a turned or sheared matrix mapped inline.
QRectF sgMapBox(const QTransform& AMatrix, const TFRect& ABox);
// The matrix the insert's block is drawn through in the cell (ACol, ARow) of its array inside
// AParent: the bits, and the type found from them, of QTransform's translate to the point,
// rotate by the angle, translate to the cell, scale, translate by the block's offset, times AParent.
QTransform sgInsertMatrix(const TsgDXFInsert& AInsert, const TsgDXFBlock& ABlock, int ACol, int ARow,
                          const QTransform& AParent);
// The most the matrix stretches a length (its largest singular value, a little over); infinite
// for a perspective. A text whose height times this is below half a pixel draws nothing.
double sgMatrixStretch(const QTransform& AMatrix);
// The kit's own drawing of one entity in AContext (its colour set in AContext.Color).
void sgDrawEntityDefault(TsgCADDrawContext& AContext, const TsgDXFEntity* AEntity);
// The spline's curve as points (about ASegmentsPerSpan per knot span).
QList<TFPoint> sgFlattenSpline(const TsgDXFSpline& ASpline, int ASegmentsPerSpan = 16);

// Prepares the cache of AImage's current layout (call before the bands) and draws it into the
// buffer's clip, the background first (in AArea only when given), in ABandCount bands (0 or
// less: one per core).
void sgRenderImage(const TsgCADImage& AImage, TsgCADRenderCache& ACache, TBitmap32& ABuffer, int ABandCount,
                   const QRect* AArea = nullptr);
// Draws one band of a prepared cache (the band procedure of sgRenderImage).
void sgRenderBand(const TsgCADImage& AImage, const TsgCADRenderCache& ACache, TBitmap32& ABandView,
                  const QRect& ABandRect, const QRect* AArea = nullptr);
// Whether drawing the entity through AMatrix (drawing units to pixels) covers any of APixels
// (a few pixels: drawn into a scratch picture of their size).
bool sgEntityCovers(const TsgCADImage& AImage, const TsgCADRenderCache& ACache, const TsgDXFEntity* AEntity,
                    const QTransform& AMatrix, const QRect& APixels);
