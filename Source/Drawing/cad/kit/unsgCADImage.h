#pragma once
// A loaded drawing: its converter (the contents), its layouts with the current one, and how it
// is shown (draw matrix, background and default colour, draw mode). It answers the program's
// drawing interface over the entity section of model space and the layer table.
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include <QHash>
#include <QRect>
#include <QTransform>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <cmath>

class TBitmap32;
struct TsgCADDrawContext;
struct TsgCADRenderCache;
class TsgSelectionMatrix;
struct TsgSnapData;

enum TsgDXFDrawMode : quint8 { dmNormal, dmBlack, dmGray };

class TsgCADImage : public TObject, public ICaCadDrawing {
    CA_CLASS(TsgCADImage, TObject)
public:
    TsgCADImage();
    ~TsgCADImage() override;

    TsgDXFConverter* Converter() const { return FConverter.get(); }
    // Replaces the contents (the listeners of the old ones are told); the model layout current.
    void SetConverter(std::unique_ptr<TsgDXFConverter> AConverter);
    // Hands the contents over to another image (a reader's result taken over); this image is
    // left empty. The contents' listeners are not told: they stay the new owner's.
    std::unique_ptr<TsgDXFConverter> TakeConverter();

    // Reads a drawing file into the image; the base class reads none and raises.
    virtual void LoadFromFile(const QString& AFileName);

    int LayoutsCount() const { return FConverter->LayoutsCount(); }
    TsgDXFLayout* GetLayout(int AIndex) const { return FConverter->Layouts(AIndex); }
    TsgDXFLayout* CurrentLayout() const { return FCurrentLayout; }
    // Ignores a layout that is not one of this drawing's.
    void SetCurrentLayout(TsgDXFLayout* ALayout);
    // The box of the current layout's visible entities.
    TFRect GetExtents() const;

    // Turns the drawing about Z by ADegrees (counter-clockwise, added to the turn so far).
    void Rotate(double ADegrees) { FRotation = std::fmod(FRotation + ADegrees, 360.0); }
    double Rotation() const { return FRotation; }
    // The box of the current layout's extents as turned.
    TFRect DrawingBox() const;
    // Drawing units to the pixels of ARect: the turned drawing box stretched over it, y down.
    QTransform StretchMatrix(const QRectF& ARect) const;
    // DrawMatrix := StretchMatrix(ARect), then draws as DrawToBuffer, the background in ARect only.
    // ARecord false: a picture of its own (a crop), which snapping and picking do not read.
    void StretchDraw(TBitmap32& ABuffer, const QRect& ARect, int ABandCount = 0, bool ARecord = true);
    // The rows ARows of what StretchDraw draws into the buffer, the same pixels; with ARecord
    // the whole of ARect in the buffer is recorded as drawn, for the last rows of a picture
    // drawn in pieces.
    void StretchDrawRows(TBitmap32& ABuffer, const QRect& ARect, const QRect& ARows, bool ARecord);
    // The object-snap modes (a set of bits) snapping offers.
    quint32 SnapMask = 0;
    // Where the snapped point is drawn from (drawing units), if anywhere: the foot of the
    // perpendicular and the parallels start from it.
    std::optional<QPointF> SnapBase;

    QTransform DrawMatrix;
    quint32 BackgroundColor = 0xFF000000u;
    quint32 DefaultColor = 0xFFFFFFFFu;
    TsgDXFDrawMode DrawMode = dmNormal;

    // Draws the current layout into the buffer's clip through DrawMatrix, the background first,
    // in ABandCount bands at once (0 or less: one per core). See unsgCADRender.h.
    void DrawToBuffer(TBitmap32& ABuffer, int ABandCount = 0);
    // Draws one entity in the context's colour: the kit's drawing; a class of the program may
    // draw some kinds its own way. Called from several bands at once: reads only.
    virtual void DrawEntity(TsgCADDrawContext& AContext, const TsgDXFEntity* AEntity) const;

    // --- The last render: snapping and picking read what it drew (unsgSnapSelect.cpp) -------
    // The pixel of the last render's buffer that holds the drawing point (z 0).
    QPoint PixelCell(double X, double Y) const;
    // The pixels the last render drew; empty before the first.
    QRect LastRenderArea() const;
    // The snap targets of the entities drawn in the cells of ACells (pixels of the last
    // render), one per cell: of the kind first in order, the entity drawn last among them;
    // filtered by SnapMask. The nearest points and the parallels are those nearest ANear
    // (drawing units; the centre of ACells without it).
    void CollectSnapData(const QRect& ACells, QHash<QPoint, TsgSnapData>& AData,
                         const std::optional<QPointF>& ANear = std::nullopt) const;
    // The size in pixels of the buffer the next render draws into.
    QPoint VisibleArea;
    // The selection matrix, made on demand; the image's own.
    TsgSelectionMatrix* SelectionMatrix() const { return FSelectionMatrix.get(); }
    void SetSelectionMatrix(std::unique_ptr<TsgSelectionMatrix> AMatrix);
    // While on, every render fills the selection matrix.
    bool SelectionMatrixMode = false;

    // ICaCadDrawing: the layer table and the entity section of model space.
    int LayerCount() const override { return FConverter->LayersCount(); }
    TCaCadLayerInfo Layer(int AIndex) const override;
    bool SetLayer(int AIndex, const TCaCadLayerInfo& ALayer) override;
    int EntityCount() const override { return FConverter->GetCount(csEntities); }
    ICaCadEntity* Entity(int AIndex) const override;
    int AddFreeingListener(std::function<void()> AListener) override;
    void RemoveFreeingListener(int AId) override;

private:
    std::unique_ptr<TsgDXFConverter> FConverter;
    TsgDXFLayout* FCurrentLayout = nullptr;
    void RenderDone(const QTransform& AMatrix, const QRect& AArea);
    std::unique_ptr<TsgCADRenderCache> FRenderCache;
    double FRotation = 0;
    QTransform FLastMatrix;
    QRect FLastArea;
    std::unique_ptr<TsgSelectionMatrix> FSelectionMatrix;
    friend class TsgSelectionMatrix;
};
