#pragma once
// A piece of a drawing the splitter cuts out (a framed rectangle or a clicked polygon, in the
// splitter's bitmap coordinates, y down) and what saving a piece does to a loaded copy of the
// drawing: which entities belong to it, cutting the rest away, pruning the paper layouts that
// show none of it, and the mark written into the saved file.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include <QString>
#include <memory>
#include <vector>

class TCaCadImage;

class TCaSplitPiece {
public:
    TCaSplitPiece() = default;
    TCaSplitPiece(const TCaSplitPiece&) = delete;
    TCaSplitPiece& operator=(const TCaSplitPiece&) = delete;
    TCaSplitPiece(TCaSplitPiece&&) = default;
    TCaSplitPiece& operator=(TCaSplitPiece&&) = default;

    // The piece takes the point over.
    void AddPoint(std::unique_ptr<TGPointF> APoint);
    void ClearPointList() { FPointList.clear(); }
    // Start, end and polygon cleared; the name and FRect stay.
    void Reset();
    int PointCount() const { return int(FPointList.size()); }
    const TGPointF& Point(int AIndex) const { return *FPointList.at(size_t(AIndex)); }
    TArrayGPointF Points() const;
    // FRect from the start and end points, each pair of sides in order.
    void NormalizeRect();

    QString FName;
    double FStartX = 0, FStartY = 0, FEndX = 0, FEndY = 0;
    // Bitmap coordinates: Left <= Right and Top <= Bottom (y grows downwards).
    TFRect FRect{0, 0, 0, 0};

private:
    std::vector<std::unique_ptr<TGPointF>> FPointList;
};

// The splitter's finished pieces, in the order they were named.
using TCaSplitPieceList = std::vector<std::unique_ptr<TCaSplitPiece>>;

// Whether an entity of a copy of the drawing belongs to the piece: its box's corners converted
// through the splitter's image and truncated, inside the rectangle (bounds included) or, with
// APolygon, inside or on the polygon. An improper box never belongs.
class TCaSplitMembership {
public:
    TCaSplitMembership(TCaCadImage* ACadImage, const TCaSplitPiece& APiece, bool APolygon);
    bool Belongs(const TsgDXFEntity* AEntity) const;

private:
    struct TImpl;
    std::shared_ptr<const TImpl> FImpl;
};

// Takes out of the model space of AImage every entity that does not belong to the piece; a
// viewport outside it stays when its box is degenerate. The entities taken out are handed back
// in order, for the caller to free when it likes (freeing most of a large drawing costs more
// than writing the rest). Large drawings are tested on several threads.
std::vector<std::unique_ptr<TsgDXFEntity>> CutDrawingToPiece(TsgCADImage* AImage, TCaCadImage* ACadImage,
                                                             const TCaSplitPiece& APiece, bool APolygon);

// The region a piece is saved with: the polygon's bounding rectangle, or the piece's FRect.
TFRect SplitPieceRegion(const TCaSplitPiece& APiece, bool APolygon);

// The name a picked entity offers: a text's text, the texts of a multi-line text's lines joined
// in order, nothing for anything else; trimmed.
QString SplitPickedText(const TsgDXFEntity* AEntity);

// AFolder (ending in a separator) + AName, with ".dxf" appended unless the name already ends in
// exactly ".dxf".
QString SplitTargetPath(const QString& AFolder, const QString& AName);

// The six bytes at offset 16 of a saved piece: "klcf_M" for model space, "klcf_L" for a layout.
inline constexpr qint64 SplitMarkOffset = 16;
QByteArray SplitMark(bool AModel);
// Writes the mark over bytes 16 to 21 of the file, its length unchanged; EWriteError when the
// file cannot be opened or is too short.
void WriteSplitMark(const QString& AFileName, bool AModel);
// Writes the image as a DXF file and marks it by whether its current layout is model space;
// EWriteError when either fails.
void SaveSplitDrawing(TsgCADImage* AImage, const QString& AFileName);

// --- Paper layouts of a piece ------------------------------------------------------------
// Deletes the paper layouts of AImage whose last viewport shows model space outside ARegion
// (bitmap coordinates of ACadImage, top the smaller y), and the empty ones; model space stays
// and is current afterwards.
void RemoveLayoutsOutsideRegion(TCaCadImage* ACadImage, TsgCADImage* AImage, const TFRect& ARegion);

namespace unCaSplitLayouts {
// A viewport's box is invalid when left > right or bottom > top.
bool IsInvalidFRect(const TFRect& ARect);
bool IsViewTargetAtOrigin(const TsgDXFViewport* AViewport);
// The part of model space the viewport shows (left, top, right, bottom; top the larger y); all
// zero for an invalid box.
TFRect GetViewportModelRect(const TsgDXFViewport* AViewport);
// The corners converted through the splitter's image and truncated.
TFRect ModelRectToBitmapRect(TCaCadImage* ACadImage, const TFRect& AModelRect);
bool ViewportHitsRegion(const TFRect& ABitmapRect, const TFRect& ARegion);
} // namespace unCaSplitLayouts
