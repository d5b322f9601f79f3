#pragma once
// The drawing model: entities of a DXF drawing in the class tree the rest of the program tests
// with dynamic_cast. Every entity answers its class name as its kind ("TsgDXFLine").
// Coordinates are the drawing's own (y up); boxes are computed by Loads from the points.
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/geometry/unCaCadDrawingData.h"
#include "Drawing/cad/kit/unsgEntityHeap.h"
#include "Drawing/cad/kit/unsgVertexList.h"
#include <QList>
#include <functional>
#include <QString>
#include <memory>
#include <vector>

class TsgDXFConverter;
class TsgDXFLayer;
class TsgDXFBlock;

struct TFPoint {
    double X = 0;
    double Y = 0;
    double Z = 0;
    bool operator==(const TFPoint&) const = default;
};

// Left <= Right, Bottom <= Top; empty until a point is added.
struct TFRect {
    double Left = 1;
    double Top = -1;
    double Right = -1;
    double Bottom = 1;
    bool IsEmpty() const { return Left > Right; }
    void Add(double X, double Y);
    void Add(const TFPoint& P) { Add(P.X, P.Y); }
    void Add(const TFRect& R);
    bool operator==(const TFRect&) const = default;
};

enum TsgCADEntities : quint8 {
    ceEntity, ceLine, cePoint, ceSolid, ceTrace, ceCircle, ceArc, ceEllipse, cePolyline, ceLWPolyline,
    cePenLine, ceSpline, ceText, ceAttdef, ceAttrib, ceMText, ceInsert, ceDimension, ceACADTable, ceHatch,
    ceLeader, ceMLine, ceTolerance, ceShape, ceViewport, ceImageEnt, ceBlock, ceLayout, ceLayer
};

// A colour as the file stores it: by layer, by block, an index of the 256-colour palette or a
// true colour (0x00RRGGBB).
struct TsgColorCAD {
    enum TKind : quint8 { ckByLayer, ckByBlock, ckIndex, ckRGB };
    TKind Active = ckByLayer;
    quint32 Value = 0;
    bool operator==(const TsgColorCAD&) const = default;
    static TsgColorCAD Index(int AIndex);
    static TsgColorCAD RGB(quint32 ARGB) { return {ckRGB, ARGB & 0xFFFFFFu}; }
};

// 0xFFRRGGBB of a palette index (1..255; others give white).
quint32 sgPaletteColor(int AIndex);

// A code/value pair kept as read (text form), for what the model does not take apart.
struct TsgDXFGroupRec {
    qint16 Code = 0;
    QString Value;
    bool operator==(const TsgDXFGroupRec&) const = default;
};
using TsgDXFGroupRecs = std::vector<TsgDXFGroupRec>;

class TsgDXFEntity : public TObject, public ICaCadEntity {
    CA_CLASS(TsgDXFEntity, TObject)
public:
    TsgDXFEntity() = default;
    ~TsgDXFEntity() override = default;
    // Entities of every kind live in the entity heap (unsgEntityHeap.h).
    static void* operator new(std::size_t ASize) { return sgEntityHeap::Allocate(ASize); }
    static void operator delete(void* APtr, std::size_t ASize) noexcept { sgEntityHeap::Free(APtr, ASize); }

    virtual TsgCADEntities EntType() const { return ceEntity; }
    // The DXF name of the record ("LINE"); for a kept record the name it was read with.
    virtual QString EntName() const { return FEntName; }
    void SetEntName(const QString& Value) { FEntName = Value; }

    // ICaCadEntity
    QString TypeName() const override { return ClassName(); }
    quint64 Handle() const override { return FHandle; }
    bool Visible() const override { return FVisible; }
    // Normalised: x and y are the smaller corner.
    QRectF Box() const override;
    void SetVisible(bool Value) override { FVisible = Value; }

    void SetHandle(quint64 Value) { FHandle = Value; }
    TsgDXFLayer* Layer() const { return FLayer; }
    void SetLayer(TsgDXFLayer* Value) { FLayer = Value; }
    TsgColorCAD Color() const { return FColor; }
    void SetColor(const TsgColorCAD& Value) { FColor = Value; }
    // The colour drawn: the layer's for by-layer, ADefault for by-block, the palette's for an index.
    quint32 GetColor(quint32 ADefault = 0xFFFFFFFFu) const;
    const TFRect& FBoxRect() const { return FBox; }

    // Recomputes what is derived from the points (the box, computed vertex lists).
    void Loads(TsgDXFConverter* AConverter);
    // Copies the drawing data of a source of the same class (not the handle).
    virtual void AssignEntity(const TsgDXFEntity* ASource);
    // A new entity of the same class with the same data and no handle.
    std::unique_ptr<TsgDXFEntity> Clone() const;

    // Groups of a record the model does not take apart, written back as they were.
    TsgDXFGroupRecs FExtra;

    // Moves on whenever any entity's box is written or any group's list of entities changes:
    // what was made from the boxes and lists of the groups is still current while it stays.
    static quint64 ChangeStamp();

protected:
    virtual void DoLoads(TsgDXFConverter* AConverter);
    // DoLoads of another entity, for callers that move the stamp on once for many.
    static void LoadsUnstamped(TsgDXFEntity* AEntity, TsgDXFConverter* AConverter) { AEntity->DoLoads(AConverter); }
    static void NoteChange();

    quint64 FHandle = 0;
    TsgDXFLayer* FLayer = nullptr;
    TsgColorCAD FColor;
    bool FVisible = true;
    TFRect FBox;
    QString FEntName;
};

class TsgDXFPoint : public TsgDXFEntity {
    CA_CLASS(TsgDXFPoint, TsgDXFEntity)
public:
    TsgCADEntities EntType() const override { return cePoint; }
    QString EntName() const override { return QStringLiteral("POINT"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    TFPoint Point;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

class TsgDXFLine : public TsgDXFEntity {
    CA_CLASS(TsgDXFLine, TsgDXFEntity)
public:
    TsgCADEntities EntType() const override { return ceLine; }
    QString EntName() const override { return QStringLiteral("LINE"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    TFPoint Point;
    TFPoint Point1;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

class TsgDXFSolid : public TsgDXFLine {
    CA_CLASS(TsgDXFSolid, TsgDXFLine)
public:
    TsgCADEntities EntType() const override { return ceSolid; }
    QString EntName() const override { return QStringLiteral("SOLID"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    TFPoint Point2;
    TFPoint Point3;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

class TsgDXFTrace : public TsgDXFSolid {
    CA_CLASS(TsgDXFTrace, TsgDXFSolid)
public:
    TsgCADEntities EntType() const override { return ceTrace; }
    QString EntName() const override { return QStringLiteral("TRACE"); }
};

// Kinds drawn through a list of points: polylines with their vertices, and curves with the
// points computed from them.
class TsgCADBasePolyline : public TsgDXFEntity {
    CA_CLASS(TsgCADBasePolyline, TsgDXFEntity)
public:
    void AssignEntity(const TsgDXFEntity* ASource) override;
    int PolyPointCount() const { return int(PolyPoints.size()); }
    TFPoint GetPolyPoint(int AIndex) const { return PolyPoints.at(AIndex); }
    TsgVertexList<TFPoint> PolyPoints;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

// A polyline: PolyPoints are its vertices, each with the bulge of the segment that starts there.
class TsgDXFPolyline : public TsgCADBasePolyline {
    CA_CLASS(TsgDXFPolyline, TsgCADBasePolyline)
public:
    TsgCADEntities EntType() const override { return cePolyline; }
    QString EntName() const override { return QStringLiteral("POLYLINE"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    bool Closed() const { return (Flags & 1) != 0; }
    TsgVertexList<double> Bulges;   // one per vertex, 0 for straight segments
    QList<quint16> VertexFlags; // POLYLINE only: group 70 of each vertex
    qint16 Flags = 0;
    double Elevation = 0;
    double ConstWidth = 0;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

class TsgDXFLWPolyline : public TsgDXFPolyline {
    CA_CLASS(TsgDXFLWPolyline, TsgDXFPolyline)
public:
    TsgCADEntities EntType() const override { return ceLWPolyline; }
    QString EntName() const override { return QStringLiteral("LWPOLYLINE"); }
};

// A line of a given pen width, made by the program (no DXF record of its own: written as a
// light-weight polyline).
class TsgDXFPenLine : public TsgDXFPolyline {
    CA_CLASS(TsgDXFPenLine, TsgDXFPolyline)
public:
    TsgCADEntities EntType() const override { return cePenLine; }
    QString EntName() const override { return QStringLiteral("LWPOLYLINE"); }
};

class TsgDXFSpline : public TsgCADBasePolyline {
    CA_CLASS(TsgDXFSpline, TsgCADBasePolyline)
public:
    TsgCADEntities EntType() const override { return ceSpline; }
    QString EntName() const override { return QStringLiteral("SPLINE"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    int ControlCount() const { return int(Controls.size()); }
    TFPoint GetControlPoint(int AIndex) const { return Controls.at(AIndex); }
    QList<TFPoint> Controls;
    QList<TFPoint> Fit;
    QList<double> Knots;
    QList<double> Weights;
    // The curve as points, computed by Loads for drawing.
    QList<TFPoint> Curve;
    qint16 Degree = 3;
    qint16 Flags = 0;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

class TsgDXFCircle : public TsgCADBasePolyline {
    CA_CLASS(TsgDXFCircle, TsgCADBasePolyline)
public:
    TsgCADEntities EntType() const override { return ceCircle; }
    QString EntName() const override { return QStringLiteral("CIRCLE"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    TFPoint Point;   // the centre
    double Radius = 0;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

// Angles in degrees, counter-clockwise from start to end.
class TsgDXFArc : public TsgDXFCircle {
    CA_CLASS(TsgDXFArc, TsgDXFCircle)
public:
    TsgCADEntities EntType() const override { return ceArc; }
    QString EntName() const override { return QStringLiteral("ARC"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    double StartAngle = 0;
    double EndAngle = 360;

    // The cosine and sine of a start in radians (1 and 0 for a zero of either sign), and the
    // start they belong to; the drawing takes those Loads found while its start is that one.
    struct TStartTurn {
        double Start = 0, Cos = 1, Sin = 0;
    };
    static TStartTurn TurnOf(double AStart);
    const TStartTurn& StartTurn() const { return FStartTurn; }

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
    TStartTurn FStartTurn;
};

// RadPt: the end of the major axis relative to the centre; Ratio: minor to major; the start
// and end parameters in radians (held in StartAngle and EndAngle).
class TsgDXFEllipse : public TsgDXFArc {
    CA_CLASS(TsgDXFEllipse, TsgDXFArc)
public:
    TsgDXFEllipse() { EndAngle = 6.283185307179586; }
    TsgCADEntities EntType() const override { return ceEllipse; }
    QString EntName() const override { return QStringLiteral("ELLIPSE"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    TFPoint RadPt;
    double Ratio = 1;

    // The major axis's length and the cosine and sine of its angle (1 and 0 for an angle of
    // zero), and the end of the axis (X, Y) they belong to; the drawing takes those Loads found
    // while RadPt's X and Y are those.
    struct TAxisTurn {
        double X = 0, Y = 0, Major = 0, Cos = 1, Sin = 0;
    };
    static TAxisTurn AxisOf(double AX, double AY);
    const TAxisTurn& AxisTurn() const { return FAxisTurn; }

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
    TAxisTurn FAxisTurn;
};

class TsgDXFText : public TsgDXFEntity {
    CA_CLASS(TsgDXFText, TsgDXFEntity)
public:
    TsgCADEntities EntType() const override { return ceText; }
    QString EntName() const override { return QStringLiteral("TEXT"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    TFPoint Point;    // insertion point
    TFPoint Point1;   // alignment point (used when HAlign or VAlign is set)
    double Height = 0;
    double Rotation = 0;
    double Scale = 1;   // width factor
    double ObliqueAngle = 0;
    QString Text;
    QString Style;
    quint8 HAlign = 0;
    quint8 VAlign = 0;
    bool HasPoint1 = false;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

class TsgDXFAttdef : public TsgDXFText {
    CA_CLASS(TsgDXFAttdef, TsgDXFText)
public:
    TsgCADEntities EntType() const override { return ceAttdef; }
    QString EntName() const override { return QStringLiteral("ATTDEF"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    QString Tag;
    QString Prompt;
    qint16 Flags = 0;
};

class TsgDXFAttrib : public TsgDXFAttdef {
    CA_CLASS(TsgDXFAttrib, TsgDXFAttdef)
public:
    TsgCADEntities EntType() const override { return ceAttrib; }
    QString EntName() const override { return QStringLiteral("ATTRIB"); }
};

// A reference to a block, placed at Point, scaled and turned (degrees); its attributes are
// its own.
// The sine and cosine QTransform::rotate turns a matrix by for ADegrees, the quarter and half
// turns it takes exactly included.
struct TsgTurn {
    double Sin = 0, Cos = 1;
};
TsgTurn sgRotateTurn(double ADegrees);

class TsgDXFInsert : public TsgDXFEntity {
    CA_CLASS(TsgDXFInsert, TsgDXFEntity)
public:
    TsgCADEntities EntType() const override { return ceInsert; }
    QString EntName() const override { return QStringLiteral("INSERT"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    TsgDXFBlock* Block() const { return FOwnBlock ? FOwnBlock.get() : FBlock; }
    void SetBlock(TsgDXFBlock* Value) { FBlock = Value; }
    int AttribCount() const { return int(Attribs.size()); }
    TsgDXFAttrib* Attrib(int AIndex) const { return Attribs.at(size_t(AIndex)).get(); }
    TFPoint Point;
    TFPoint Scale{1, 1, 1};
    double Angle = 0;
    QString BlockName;
    qint16 ColCount = 1, RowCount = 1;
    double ColSpacing = 0, RowSpacing = 0;
    std::vector<std::unique_ptr<TsgDXFAttrib>> Attribs;
    // sgRotateTurn(Angle): the one Loads worked out while Angle keeps the bits it had then (an
    // edit without a load still turns right), else worked out now; drawing never writes it.
    TsgTurn Turn() const;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
    TsgDXFBlock* FBlock = nullptr;   // the converter's
    std::unique_ptr<TsgDXFBlock> FOwnBlock;   // kinds that make their contents themselves
    double FTurnAngle = 0;   // the Angle FTurn is of
    TsgTurn FTurn;
};

// Multi-line text: Text as stored (with its formatting codes); its lines are plain texts held
// in its block, in order.
class TsgDXFMText : public TsgDXFInsert {
    CA_CLASS(TsgDXFMText, TsgDXFInsert)
public:
    TsgCADEntities EntType() const override { return ceMText; }
    QString EntName() const override { return QStringLiteral("MTEXT"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    // The lines' texts joined without separator.
    QString GetText() const;
    double Height = 0;
    double RefWidth = 0;
    double LineSpacing = 1;
    quint8 Attachment = 1;   // 1..9: top/middle/bottom x left/centre/right
    QString Text;
    QString Style;
    TFPoint Direction{1, 0, 0};

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

// Dimensions and tables are drawn through their anonymous blocks ("*D…", "*T…").
class TsgDXFDimension : public TsgDXFInsert {
    CA_CLASS(TsgDXFDimension, TsgDXFInsert)
public:
    TsgCADEntities EntType() const override { return ceDimension; }
    QString EntName() const override { return QStringLiteral("DIMENSION"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    QString DimStyle;
    QString TextOverride;
    double Measurement = 0;
    double MeasurementScale = 1;   // the linear factor the measurement is shown with
    qint16 DimType = 0;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

class TsgDXFTable : public TsgDXFInsert {
    CA_CLASS(TsgDXFTable, TsgDXFInsert)
public:
    TsgCADEntities EntType() const override { return ceACADTable; }
    QString EntName() const override { return QStringLiteral("ACAD_TABLE"); }
};

// Hatch: its boundary paths as closed point loops (arcs and curves flattened).
class TsgCADHatch : public TsgCADBasePolyline {
    CA_CLASS(TsgCADHatch, TsgCADBasePolyline)
public:
    TsgCADEntities EntType() const override { return ceHatch; }
    QString EntName() const override { return QStringLiteral("HATCH"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    QList<QList<TFPoint>> Boundaries;
    QString PatternName;
    bool Solid = false;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

// Kinds kept as their records with their defining points: leaders and multi-lines.
class TsgDXFLeader : public TsgCADBasePolyline {
    CA_CLASS(TsgDXFLeader, TsgCADBasePolyline)
public:
    TsgCADEntities EntType() const override { return ceLeader; }
    QString EntName() const override { return QStringLiteral("LEADER"); }
};

class TsgDXFMLine : public TsgCADBasePolyline {
    CA_CLASS(TsgDXFMLine, TsgCADBasePolyline)
public:
    TsgCADEntities EntType() const override { return ceMLine; }
    QString EntName() const override { return QStringLiteral("MLINE"); }
};

// A raster picture placed in the drawing; its definition (the picture file) is the converter's.
class TsgDXFImageEnt : public TsgDXFEntity {
    CA_CLASS(TsgDXFImageEnt, TsgDXFEntity)
public:
    TsgCADEntities EntType() const override { return ceImageEnt; }
    QString EntName() const override { return QStringLiteral("IMAGE"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    int ImageDef = -1;   // index in the converter's ImageDefs; -1 for none
};

// A view of model space on a paper layout.
class TsgDXFViewport : public TsgDXFEntity {
    CA_CLASS(TsgDXFViewport, TsgDXFEntity)
public:
    TsgCADEntities EntType() const override { return ceViewport; }
    QString EntName() const override { return QStringLiteral("VIEWPORT"); }
    void AssignEntity(const TsgDXFEntity* ASource) override;
    TFPoint PSpaceCenter;
    double PSpaceWidth = 0;
    double PSpaceHeight = 0;
    TFPoint MSpaceCenter;
    double MSpaceHeight = 0;
    TFPoint ViewTarget;
    TFPoint ViewDirection{0, 0, 1};
    qint16 ID = 0;
    qint16 Status = 0;

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
};

// Entities held in order, owned.
class TsgDXFGroup : public TsgDXFEntity {
    CA_CLASS(TsgDXFGroup, TsgDXFEntity)
public:
    int Count() const { return int(FEntities.size()); }
    // Inline: the renderer and the writer ask for every entity of a layout on every pass.
    TsgDXFEntity* Entities(int AIndex) const
    {
        return AIndex >= 0 && AIndex < Count() ? FEntities[size_t(AIndex)].get() : nullptr;
    }
    TsgDXFEntity* AddEntity(std::unique_ptr<TsgDXFEntity> AEntity);
    // The entity taken out of the group; none when it is not in it.
    std::unique_ptr<TsgDXFEntity> Extract(TsgDXFEntity* AEntity);
    // Takes out, in one pass, the entities whose place in ATake is set (as many places as
    // entities); the others keep their order. Handed back in order.
    std::vector<std::unique_ptr<TsgDXFEntity>> ExtractEntities(const std::vector<char>& ATake);
    int IndexOfEntity(const TsgDXFEntity* AEntity) const;
    void ClearEntities();
    // Loads of the entities AFrom to ATo - 1 only; UpdateBox after all are loaded.
    void LoadsRange(TsgDXFConverter* AConverter, int AFrom, int ATo);
    void UpdateBox();

protected:
    void DoLoads(TsgDXFConverter* AConverter) override;
    std::vector<std::unique_ptr<TsgDXFEntity>> FEntities;
};

class TsgDXFBlock : public TsgDXFGroup {
    CA_CLASS(TsgDXFBlock, TsgDXFGroup)
public:
    TsgCADEntities EntType() const override { return ceBlock; }
    QString EntName() const override { return QStringLiteral("BLOCK"); }
    QString Name;
    TFPoint Offset;   // the base point
    qint16 Flags = 0;
    // The box of the contents (drawing units of the block), computed once per load.
    const TFRect& ContentsBox(TsgDXFConverter* AConverter);

private:
    TFRect FContents;
    quint32 FContentsStamp = 0;
    bool FComputing = false;
};

// A layout: model space or a sheet of paper with its viewports.
class TsgDXFLayout : public TsgDXFGroup {
    CA_CLASS(TsgDXFLayout, TsgDXFGroup)
public:
    enum TPaperUnits : quint8 { puInches, puMillimeters, puPixels };
    TsgCADEntities EntType() const override { return ceLayout; }
    QString EntName() const override { return QStringLiteral("LAYOUT"); }
    bool IsModel() const { return FIsModel; }
    void SetIsModel(bool Value) { FIsModel = Value; }
    QString Name;
    TPaperUnits PaperUnits = puInches;
    qint16 TabOrder = 0;
    QString BlockName;   // "*Model_Space", "*Paper_Space", "*Paper_Space0"...

private:
    bool FIsModel = false;
};

class TsgDXFLayer : public TsgDXFEntity {
    CA_CLASS(TsgDXFLayer, TsgDXFEntity)
public:
    TsgCADEntities EntType() const override { return ceLayer; }
    QString EntName() const override { return QStringLiteral("LAYER"); }
    QString Name;
    TsgColorCAD LayerColor = TsgColorCAD::Index(7);
    QString LineType = QStringLiteral("Continuous");
    bool Frozen = false;
    bool IsOff = false;
    bool Locked = false;
    bool IsPlotting = true;
    qint16 LineWeight = -3;
    // 0xFFRRGGBB
    quint32 RGBColor() const;
};
