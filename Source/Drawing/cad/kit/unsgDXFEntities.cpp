/*
 * Computes the boxes, point lists and colours of drawing entities, and copies entities and takes
 * them in and out of groups. Loads runs the class's DoLoads, which rebuilds derived data from the
 * defining points, and then moves on one change stamp shared by the whole process. An insert asks
 * its block for the box of its contents; the block loads its own entities, which may be inserts
 * again, and keeps the result for the converter's current box stamp. After an edit of the points,
 * boxes and computed lists stay as they were until the next load. AssignEntity goes up the class
 * chain, each level copying its own fields, and Clone builds on it.
 */
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <numbers>

namespace {

// For angles kept in degrees: arcs, texts and inserts. Ellipse parameters are radians already and
// must not go through it.
constexpr double DegToRad = std::numbers::pi / 180.0;
// Segments of a full turn when curves are turned into point lists.
constexpr int CircleSegments = 64;

// The palette: 1..9 fixed, 10..249 24 hues in five shades each full and half saturated,
// 250..255 greys. Built at compile time so that a colour look-up is one load: the steps below
// give what fabs, fmod and lround give for these non-negative values.
struct TPalette {
    // 0x00RRGGBB without alpha; sgPaletteColor puts the opaque byte on top.
    quint32 Colors[256] = {};
    constexpr TPalette()
    {
        constexpr quint32 first[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                       0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
        for (int i = 0; i < 10; ++i)
            Colors[i] = first[i];
        constexpr double shades[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
        for (int i = 10; i < 250; ++i) {
            // The integer division comes first, so ten neighbouring indices share a hue: 10..19
            // give 0, 20..29 give 15, 240..249 give 345 degrees.
            const double hue = (i - 10) / 10 * 15.0;
            // The last digit picks the shade in pairs and its parity the saturation: 12 and 13
            // both have brightness 0.8, 12 full and 13 half saturated.
            const double v = shades[(i % 10) / 2];
            const double s = (i % 2) ? 0.5 : 1.0;
            // h counts sixths of the colour circle, and hMod2 is h modulo 2, with the cast cutting
            // off the fraction. Index 30 has hue 30: h = 0.5, d = -0.5, c = 1, x = 0.5, m = 0,
            // which ends as 0xFF8000.
            const double h = hue / 60.0, hMod2 = h - 2.0 * double(qint64(h / 2.0)), d = hMod2 - 1;
            const double c = v * s, x = c * (1 - (d < 0 ? -d : d)), m = v - c;
            double r = 0, g = 0, b = 0;
            switch (int(h) % 6) {
            case 0: r = c, g = x; break;
            case 1: r = x, g = c; break;
            case 2: g = c, b = x; break;
            case 3: g = x, b = c; break;
            case 4: r = x, b = c; break;
            default: r = c, b = x; break;
            }
            // Rounds to the nearest whole number, halves upwards: 0.5 * 255 = 127.5 gives 128. The
            // cast alone would cut it to 127.
            const auto byte = [m](double f) {
                const double y = (f + m) * 255;
                const qint64 t = qint64(y);
                return quint32(y - double(t) >= 0.5 ? t + 1 : t);
            };
            Colors[i] = byte(r) << 16 | byte(g) << 8 | byte(b);
        }
        constexpr quint32 greys[6] = {0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, 0xFFFFFF};
        for (int i = 250; i < 256; ++i)
            Colors[i] = greys[i - 250];
    }
};
constexpr TPalette sPalette;

// Appends to APoints without clearing it, so a caller that rebuilds a list has to clear it first.
// Angles are radians; both ends are included, giving n + 1 points. From 350 to 10 degrees the
// sweep becomes 20, n = ceil(20 / 360 * 64) = 4, and five points are added. Equal angles give a
// sweep of zero and three coincident points, not a full turn.
void AddArcPoints(TsgVertexList<TFPoint>& APoints, const TFPoint& C, double ARadiusX, double ARadiusY, double AAxisAngle,
                  double AStart, double AEnd)
{
    // Only one turn is added, so an end more than a turn below the start still leaves a negative
    // sweep.
    if (AEnd < AStart)
        AEnd += 2 * std::numbers::pi;
    const double sweep = AEnd - AStart;
    const int n = std::max(2, int(std::ceil(sweep / (2 * std::numbers::pi) * CircleSegments)));
    const double ca = std::cos(AAxisAngle), sa = std::sin(AAxisAngle);
    for (int i = 0; i <= n; ++i) {
        const double t = AStart + sweep * i / n;
        // The point is found in the axes of the ellipse, then turned by the axis angle and moved
        // to the centre. With unequal radii t is the ellipse parameter, not the direction seen
        // from the centre.
        const double x = ARadiusX * std::cos(t), y = ARadiusY * std::sin(t);
        APoints.append({C.X + x * ca - y * sa, C.Y + x * sa + y * ca, C.Z});
    }
}

template <class TPoints>
TFRect BoxOf(const TPoints& APoints)
{
    TFRect r;
    for (const TFPoint& p : APoints)
        r.Add(p);
    return r;
}

// Null for a null source or one of an unrelated class; a source of a derived class passes too. The
// AssignEntity methods rely on this to skip the fields a source does not have.
template <class T> const T* Same(const TsgDXFEntity* ASource) { return dynamic_cast<const T*>(ASource); }

} // namespace

void TFRect::Add(double X, double Y)
{
    // A NaN taken as the first point would stay in the box: every later comparison with it is
    // false, so min and max would keep it.
    if (!std::isfinite(X) || !std::isfinite(Y))
        return;
    // The first point replaces the start values. Merging with them would pull the 1 and -1 of an
    // empty box into the result.
    if (IsEmpty()) {
        Left = Right = X;
        Top = Bottom = Y;
        return;
    }
    Left = std::min(Left, X);
    Right = std::max(Right, X);
    Bottom = std::min(Bottom, Y);
    Top = std::max(Top, Y);
}

void TFRect::Add(const TFRect& R)
{
    // An empty box still holds corner values, which would otherwise be added as if they were
    // points.
    if (R.IsEmpty())
        return;
    Add(R.Left, R.Bottom);
    Add(R.Right, R.Top);
}

TsgColorCAD TsgColorCAD::Index(int AIndex)
{
    if (AIndex == 0)
        return {ckByBlock, 0};
    if (AIndex == 256)
        return {ckByLayer, 0};
    // The sign is dropped: -7 is stored as 7.
    return {ckIndex, quint32(std::abs(AIndex))};
}

quint32 sgPaletteColor(int AIndex)
{
    // Index 0 gives white here, although the table holds black in that place.
    return 0xFF000000u | (AIndex > 0 && AIndex < 256 ? sPalette.Colors[AIndex] : 0xFFFFFFu);
}

// --- TsgDXFEntity -------------------------------------------------------------------

QRectF TsgDXFEntity::Box() const
{
    // The start values of an empty box would make a rectangle of negative width and height; a
    // default QRectF is handed out instead.
    if (FBox.IsEmpty())
        return {};
    return QRectF(FBox.Left, FBox.Bottom, FBox.Right - FBox.Left, FBox.Top - FBox.Bottom);
}

quint32 TsgDXFEntity::GetColor(quint32 ADefault) const
{
    // A by-layer entity without a layer falls back to ADefault, just as a by-block one does.
    switch (FColor.Active) {
    case TsgColorCAD::ckByLayer: return FLayer ? FLayer->RGBColor() : ADefault;
    case TsgColorCAD::ckByBlock: return ADefault;
    case TsgColorCAD::ckIndex: return sgPaletteColor(int(FColor.Value));
    case TsgColorCAD::ckRGB: return 0xFF000000u | FColor.Value;
    }
    return ADefault;
}

namespace {
// Starts at 1, so a holder that begins with 0 for "nothing seen yet" finds a difference at its
// first look.
std::atomic<quint64> sChangeStamp{1};
}

quint64 TsgDXFEntity::ChangeStamp() { return sChangeStamp.load(std::memory_order_acquire); }

// The release half pairs with the acquire in ChangeStamp: a thread that sees the new stamp also
// sees what was written before it. It does not guard boxes that are being written at that moment.
void TsgDXFEntity::NoteChange() { sChangeStamp.fetch_add(1, std::memory_order_acq_rel); }

void TsgDXFEntity::Loads(TsgDXFConverter* AConverter)
{
    DoLoads(AConverter);
    // Comes after DoLoads so that the new stamp stands for finished boxes; moved on earlier, it
    // could be remembered together with the old ones.
    NoteChange();
}

void TsgDXFEntity::DoLoads(TsgDXFConverter*)
{
    // A record kept as read: the box of its points.
    if (FExtra.empty())
        return;
    // TFRect::Add only ever grows a box, so it has to be emptied first or the old extent would
    // remain.
    FBox = {};
    // An X counts only when its Y follows directly with a code ten higher: in 10, 20, 30, 11, 21
    // the pairs 10/20 and 11/21 give two points and 30 is passed over. Values that do not parse as
    // numbers are skipped.
    for (size_t i = 0; i + 1 < FExtra.size(); ++i)
        if (FExtra[i].Code >= 10 && FExtra[i].Code <= 18 && FExtra[i + 1].Code == FExtra[i].Code + 10) {
            bool okX = false, okY = false;
            const double x = FExtra[i].Value.toDouble(&okX), y = FExtra[i + 1].Value.toDouble(&okY);
            if (okX && okY)
                FBox.Add(x, y);
        }
}

// Derived classes call this first and then copy their own fields if the source has them, so a
// source of another class still hands over layer, colour, visibility and box. The layer pointer is
// shared, not owned.
void TsgDXFEntity::AssignEntity(const TsgDXFEntity* ASource)
{
    if (!ASource || ASource == this)
        return;
    FLayer = ASource->FLayer;
    FColor = ASource->FColor;
    FVisible = ASource->FVisible;
    FBox = ASource->FBox;
    FEntName = ASource->FEntName;
    FExtra = ASource->FExtra;
    NoteChange();
}

std::unique_ptr<TsgDXFEntity> TsgDXFEntity::Clone() const
{
    // The instance is made from the run-time class, so cloning through a base pointer keeps the
    // full type; the virtual AssignEntity then fills in every level.
    std::unique_ptr<TsgDXFEntity> copy = NewInstanceAs<TsgDXFEntity>(ClassType());
    if (copy)
        copy->AssignEntity(this);
    return copy;
}

void TsgDXFPoint::DoLoads(TsgDXFConverter*)
{
    FBox = {};
    FBox.Add(Point);
}

void TsgDXFPoint::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFEntity::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFPoint>(ASource))
        Point = s->Point;
}

void TsgDXFLine::DoLoads(TsgDXFConverter*)
{
    FBox = {};
    FBox.Add(Point);
    FBox.Add(Point1);
}

void TsgDXFLine::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFEntity::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFLine>(ASource)) {
        Point = s->Point;
        Point1 = s->Point1;
    }
}

void TsgDXFSolid::DoLoads(TsgDXFConverter* AConverter)
{
    // Has to come first: the line's version empties the box before adding its two points.
    TsgDXFLine::DoLoads(AConverter);
    FBox.Add(Point2);
    FBox.Add(Point3);
}

void TsgDXFSolid::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFLine::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFSolid>(ASource)) {
        Point2 = s->Point2;
        Point3 = s->Point3;
    }
}

void TsgCADBasePolyline::DoLoads(TsgDXFConverter*) { FBox = BoxOf(PolyPoints); }

void TsgCADBasePolyline::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFEntity::AssignEntity(ASource);
    if (auto* s = Same<TsgCADBasePolyline>(ASource))
        PolyPoints = s->PolyPoints;
}

void TsgDXFPolyline::DoLoads(TsgDXFConverter*)
{
    FBox = BoxOf(PolyPoints);
    // A bulged segment bows out of its chord by up to half the chord times the bulge.
    for (qsizetype i = 0; i < PolyPoints.size() && i < Bulges.size(); ++i) {
        const double b = Bulges[i];
        // The bulge of the last vertex belongs to the closing segment, so it counts only for a
        // closed polyline, where the modulo below leads back to the first vertex.
        if (b == 0 || (i + 1 == PolyPoints.size() && !Closed()))
            continue;
        const TFPoint& a = PolyPoints[i];
        const TFPoint& c = PolyPoints[(i + 1) % PolyPoints.size()];
        const double mx = (a.X + c.X) / 2, my = (a.Y + c.Y) / 2, dx = c.X - a.X, dy = c.Y - a.Y;
        // From (0,0) to (2,0) with bulge 1, a half circle, s is 0.5 and the points (1,-1) and
        // (1,1) are added. Taking both sides makes the sign of the bulge irrelevant, at the price
        // of a box that also grows on the side away from the arc.
        const double s = b / 2;
        FBox.Add(mx + dy * s, my - dx * s);
        FBox.Add(mx - dy * s, my + dx * s);
    }
}

void TsgDXFPolyline::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgCADBasePolyline::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFPolyline>(ASource)) {
        Bulges = s->Bulges;
        VertexFlags = s->VertexFlags;
        Flags = s->Flags;
        Elevation = s->Elevation;
        ConstWidth = s->ConstWidth;
    }
}

void TsgDXFSpline::DoLoads(TsgDXFConverter* AConverter)
{
    // The control polygon holds the curve: its points stand for the curve in lists and boxes.
    PolyPoints = Controls.isEmpty() ? Fit : Controls;
    TsgCADBasePolyline::DoLoads(AConverter);
    // Kept apart from PolyPoints, which goes on holding the control or fit points. Edited
    // controls, knots or weights reach Curve with the next load.
    Curve = sgFlattenSpline(*this);
}

void TsgDXFSpline::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgCADBasePolyline::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFSpline>(ASource)) {
        Controls = s->Controls;
        Fit = s->Fit;
        Knots = s->Knots;
        Weights = s->Weights;
        Curve = s->Curve;
        Degree = s->Degree;
        Flags = s->Flags;
    }
}

void TsgDXFCircle::DoLoads(TsgDXFConverter*)
{
    PolyPoints.clear();
    AddArcPoints(PolyPoints, Point, Radius, Radius, 0, 0, 2 * std::numbers::pi);
    FBox = {};
    // Taken from the radius, so the box does not depend on where the computed points fall.
    FBox.Add(Point.X - Radius, Point.Y - Radius);
    FBox.Add(Point.X + Radius, Point.Y + Radius);
}

void TsgDXFCircle::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgCADBasePolyline::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFCircle>(ASource)) {
        Point = s->Point;
        Radius = s->Radius;
    }
}

TsgDXFArc::TStartTurn TsgDXFArc::TurnOf(double AStart)
{
    // The sine of -0.0 is -0.0; the test, true for both zeros, gives a plain 0 instead.
    return {AStart, AStart == 0 ? 1 : std::cos(AStart), AStart == 0 ? 0 : std::sin(AStart)};
}

void TsgDXFArc::DoLoads(TsgDXFConverter*)
{
    PolyPoints.clear();
    AddArcPoints(PolyPoints, Point, Radius, Radius, 0, StartAngle * DegToRad, EndAngle * DegToRad);
    FBox = BoxOf(PolyPoints);
    // The turn is stored under the start in radians, so whoever compares it has to form StartAngle
    // * DegToRad in the same way to get the same value.
    FStartTurn = TurnOf(StartAngle * DegToRad);
}

void TsgDXFArc::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFCircle::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFArc>(ASource)) {
        StartAngle = s->StartAngle;
        EndAngle = s->EndAngle;
        FStartTurn = s->FStartTurn;
    }
}

void TsgDXFEllipse::DoLoads(TsgDXFConverter*)
{
    PolyPoints.clear();
    // RadPt (0,4) with Ratio 0.5 gives radii 4 and 2 and an axis angle of a quarter turn:
    // parameter 0 lies 4 above the centre, a parameter of a quarter turn 2 to its left.
    const double major = std::hypot(RadPt.X, RadPt.Y);
    AddArcPoints(PolyPoints, Point, major, major * Ratio, std::atan2(RadPt.Y, RadPt.X), StartAngle, EndAngle);
    FBox = BoxOf(PolyPoints);
    FStartTurn = TurnOf(StartAngle);
    FAxisTurn = AxisOf(RadPt.X, RadPt.Y);
}

TsgDXFEllipse::TAxisTurn TsgDXFEllipse::AxisOf(double AX, double AY)
{
    // A RadPt of (0,0) gives angle 0, so the result is length 0 with cosine 1 and sine 0.
    const double axis = std::atan2(AY, AX);
    return {AX, AY, std::hypot(AX, AY), axis == 0 ? 1 : std::cos(axis), axis == 0 ? 0 : std::sin(axis)};
}

void TsgDXFEllipse::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFArc::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFEllipse>(ASource)) {
        RadPt = s->RadPt;
        Ratio = s->Ratio;
        FAxisTurn = s->FAxisTurn;
    }
}

void TsgDXFText::DoLoads(TsgDXFConverter*)
{
    FBox = {};
    // No glyph metrics here: wide (CJK) characters count one height, others six tenths.
    double units = 0;
    for (QChar c : Text)
        units += c.unicode() >= 0x2E80 ? 1.0 : 0.6;
    // An estimate: "Ab" at height 10 and width factor 1 is 1.2 units, so 12 wide. A factor of zero
    // or less counts as 1.
    const double w = units * Height * (Scale > 0 ? Scale : 1), h = Height;
    TFPoint base = Point;
    double dx = 0, dy = 0;
    // Without an alignment, or without a second point, Point is the lower left corner and the
    // shifts stay zero.
    if ((HAlign || VAlign) && HasPoint1) {
        base = Point1;
        if (HAlign == 1 || HAlign == 4)
            dx = -w / 2;
        else if (HAlign == 2)
            dx = -w;
        else if (HAlign == 3 || HAlign == 5) {
            // Takes back the switch to Point1: these two kinds start at Point and run from there
            // without a horizontal shift.
            base = Point;
        }
        if (VAlign == 2 || HAlign == 4)
            dy = -h / 2;
        else if (VAlign == 3)
            dy = -h;
    }
    // The shifts are measured along the text, so they are applied before the turn; the box then
    // encloses the four turned corners.
    const double a = Rotation * DegToRad, ca = std::cos(a), sa = std::sin(a);
    for (auto [x, y] : {std::pair{dx, dy}, {dx + w, dy}, {dx, dy + h}, {dx + w, dy + h}})
        FBox.Add(base.X + x * ca - y * sa, base.Y + x * sa + y * ca);
}

void TsgDXFText::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFEntity::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFText>(ASource)) {
        Point = s->Point;
        Point1 = s->Point1;
        Height = s->Height;
        Rotation = s->Rotation;
        Scale = s->Scale;
        ObliqueAngle = s->ObliqueAngle;
        Text = s->Text;
        Style = s->Style;
        HAlign = s->HAlign;
        VAlign = s->VAlign;
        HasPoint1 = s->HasPoint1;
    }
}

void TsgDXFAttdef::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFText::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFAttdef>(ASource)) {
        Tag = s->Tag;
        Prompt = s->Prompt;
        Flags = s->Flags;
    }
}

// --- Inserts ------------------------------------------------------------------------

TsgTurn sgRotateTurn(double ADegrees)
{
    // The cosine of a rounded quarter turn comes out as a tiny number instead of 0, which would
    // leave turned axes slightly skewed. Only the listed values are taken exactly; others, such as
    // 450 or -180, go through sine and cosine.
    if (ADegrees == 90 || ADegrees == -270)
        return {1, 0};
    if (ADegrees == 270 || ADegrees == -90)
        return {-1, 0};
    if (ADegrees == 180)
        return {0, -1};
    const double b = DegToRad * ADegrees;
    return {std::sin(b), std::cos(b)};
}

TsgTurn TsgDXFInsert::Turn() const
{
    // Bits are compared because == would take -0.0 for 0.0 and would not match a NaN with itself.
    // Before any load the start values agree: angle 0 with sine 0 and cosine 1.
    return std::bit_cast<quint64>(Angle) == std::bit_cast<quint64>(FTurnAngle) ? FTurn : sgRotateTurn(Angle);
}

void TsgDXFInsert::DoLoads(TsgDXFConverter* AConverter)
{
    FTurnAngle = Angle;
    FTurn = sgRotateTurn(Angle);
    FBox = {};
    if (TsgDXFBlock* block = Block(); block && AConverter) {
        // May load the whole block and, through nested inserts, further blocks. For a block
        // already being worked out it gives an empty box, and this insert then falls back to its
        // Point.
        const TFRect& inner = block->ContentsBox(AConverter);
        if (!inner.IsEmpty()) {
            const double a = Angle * DegToRad, ca = std::cos(a), sa = std::sin(a);
            // The number of steps to the last cell; a count below 1 is treated as 1, so a single
            // insert has zero steps.
            const double cols = std::max<int>(1, ColCount) - 1, rows = std::max<int>(1, RowCount) - 1;
            for (double x : {inner.Left, inner.Right})
                for (double y : {inner.Bottom, inner.Top})
                    for (auto [ox, oy] : {std::pair{0.0, 0.0}, {cols * ColSpacing, rows * RowSpacing}}) {
                        // Base point off, scale, array offset, then turn and move. The offset is
                        // therefore not scaled but does turn with the insert: three columns 10
                        // apart put the last one 20 along the turned axis, whatever Scale is.
                        const double lx = (x - block->Offset.X) * Scale.X + ox;
                        const double ly = (y - block->Offset.Y) * Scale.Y + oy;
                        FBox.Add(Point.X + lx * ca - ly * sa, Point.Y + lx * sa + ly * ca);
                    }
        }
    }
    for (const auto& attrib : Attribs) {
        attrib->Loads(AConverter);
        // Attribute boxes go in untransformed, as attributes are held in drawing coordinates and
        // not in those of the block. Those with the lowest flag bit set (invisible in DXF) are
        // loaded but left out.
        if (attrib->Visible() && !(attrib->Flags & 1))
            FBox.Add(attrib->FBoxRect());
    }
    if (FBox.IsEmpty())
        FBox.Add(Point);
}

void TsgDXFInsert::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFEntity::AssignEntity(ASource);
    auto* s = Same<TsgDXFInsert>(ASource);
    if (!s)
        return;
    Point = s->Point;
    Scale = s->Scale;
    Angle = s->Angle;
    // FTurnAngle and FTurn must be copied together; Turn trusts the second whenever the first
    // matches Angle.
    FTurnAngle = s->FTurnAngle;
    FTurn = s->FTurn;
    BlockName = s->BlockName;
    ColCount = s->ColCount;
    RowCount = s->RowCount;
    ColSpacing = s->ColSpacing;
    RowSpacing = s->RowSpacing;
    // The converter's block is shared by pointer, while attributes and an own block are copied in
    // depth below.
    FBlock = s->FBlock;
    Attribs.clear();
    for (const auto& a : s->Attribs) {
        auto copy = std::make_unique<TsgDXFAttrib>();
        copy->AssignEntity(a.get());
        Attribs.push_back(std::move(copy));
    }
    if (s->FOwnBlock) {
        FOwnBlock = std::make_unique<TsgDXFBlock>();
        for (int i = 0; i < s->FOwnBlock->Count(); ++i)
            FOwnBlock->AddEntity(s->FOwnBlock->Entities(i)->Clone());
    } else {
        // Block prefers an own block, so one left over from before would hide the FBlock just
        // copied.
        FOwnBlock.reset();
    }
}

void TsgDXFMText::DoLoads(TsgDXFConverter* AConverter)
{
    // The lines: paragraph breaks split them; formatting codes go, escaped characters stay.
    QStringList lines(QString{});
    // With this loop "{\fArial|b0;Ab}\PC" becomes the two lines "Ab" and "C".
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c == u'{' || c == u'}') {
            continue;
        }
        // A lone backslash at the very end has no code after it and stays as text.
        if (c != u'\\' || i + 1 >= Text.size()) {
            lines.last() += c;
            continue;
        }
        const QChar code = Text.at(++i);
        switch (code.unicode()) {
        case u'P': lines.append(QString{}); break;
        case u'~': lines.last() += u' '; break;
        case u'\\': case u'{': case u'}': lines.last() += code; break;
        case u'L': case u'l': case u'O': case u'o': case u'K': case u'k': break;
        case u'S': {   // stacked fraction up to ';': its parts side by side
            // "\S1^2;" gives "1/2". Setting i to the semicolon lets the loop step go past it;
            // without a semicolon the rest of the text is the fraction and the loop ends.
            const qsizetype end = Text.indexOf(u';', i + 1);
            QString part = Text.mid(i + 1, (end < 0 ? Text.size() : end) - i - 1);
            part.replace(u'^', u'/').replace(u'#', u'/');
            lines.last() += part;
            i = end < 0 ? Text.size() : end;
            break;
        }
        default: {   // \fArial|b0;, \H2.5;, \C1;... up to the semicolon
            const qsizetype end = Text.indexOf(u';', i + 1);
            i = end < 0 ? Text.size() : end;
            break;
        }
        }
    }
    // Each load makes new line texts and frees the earlier ones, so pointers to them must not be
    // held across a load.
    FOwnBlock = std::make_unique<TsgDXFBlock>();
    const double h = Height > 0 ? Height : 1;
    const double step = h * 5.0 / 3.0 * (LineSpacing > 0 ? LineSpacing : 1);
    const double angle = std::atan2(Direction.Y, Direction.X);
    const double ca = std::cos(angle), sa = std::sin(angle);
    // Attachment counts row by row from 1: 5 gives column 1 and row 1, the middle centre.
    const int col = (Attachment - 1) % 3, row = (Attachment - 1) / 3;
    // Three lines of height 3 with spacing 1 have step 5 and total 13. Attached in the middle, top
    // is 6.5 and the baselines lie at 3.5, -1.5 and -6.5.
    const double total = step * (lines.size() - 1) + h;
    const double top = row == 0 ? 0 : row == 1 ? total / 2 : total;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto text = std::make_unique<TsgDXFText>();
        // Layer and colour are copied at load time; a later change on the multi-line text reaches
        // its lines with the next load.
        text->SetLayer(FLayer);
        text->SetColor(FColor);
        text->Text = lines[i];
        text->Height = h;
        text->Style = Style;
        // Loaded twice: first unturned, so that the box's extent in X is the line's width, and
        // below, once turned and placed, for its final box. With Rotation set before this load the
        // width would be that of the turned box.
        text->Loads(AConverter);
        const double width = text->FBoxRect().IsEmpty() ? 0 : text->FBoxRect().Right - text->FBoxRect().Left;
        text->Rotation = angle / DegToRad;
        const double lx = col == 0 ? 0 : col == 1 ? -width / 2 : -width;
        const double ly = top - h - step * double(i);
        text->Point = {Point.X + lx * ca - ly * sa, Point.Y + lx * sa + ly * ca, Point.Z};
        text->Loads(AConverter);
        FOwnBlock->AddEntity(std::move(text));
    }
    FBox = {};
    for (int i = 0; i < FOwnBlock->Count(); ++i)
        FBox.Add(FOwnBlock->Entities(i)->FBoxRect());
    if (FBox.IsEmpty())
        FBox.Add(Point);
}

void TsgDXFMText::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFInsert::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFMText>(ASource)) {
        Height = s->Height;
        RefWidth = s->RefWidth;
        LineSpacing = s->LineSpacing;
        Attachment = s->Attachment;
        Text = s->Text;
        Style = s->Style;
        Direction = s->Direction;
    }
}

QString TsgDXFMText::GetText() const
{
    QString out;
    // The lines exist only once a load or a copy has made the block; before that the result is
    // empty.
    if (TsgDXFBlock* block = Block())
        for (int i = 0; i < block->Count(); ++i)
            if (auto* text = dynamic_cast<TsgDXFText*>(block->Entities(i)))
                out += text->Text;
    return out;
}

void TsgDXFDimension::DoLoads(TsgDXFConverter* AConverter)
{
    // The anonymous block is drawn as it is, in drawing coordinates.
    TsgDXFInsert::DoLoads(AConverter);
}

void TsgDXFDimension::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFInsert::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFDimension>(ASource)) {
        DimStyle = s->DimStyle;
        TextOverride = s->TextOverride;
        Measurement = s->Measurement;
        MeasurementScale = s->MeasurementScale;
        DimType = s->DimType;
    }
}

void TsgCADHatch::DoLoads(TsgDXFConverter*)
{
    FBox = {};
    PolyPoints.clear();
    // PolyPoints gets all loops end to end, with no mark where one stops; Boundaries keeps the
    // division.
    for (const auto& loop : Boundaries) {
        PolyPoints += loop;
        FBox.Add(BoxOf(loop));
    }
}

void TsgCADHatch::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgCADBasePolyline::AssignEntity(ASource);
    if (auto* s = Same<TsgCADHatch>(ASource)) {
        Boundaries = s->Boundaries;
        PatternName = s->PatternName;
        Solid = s->Solid;
    }
}

void TsgDXFImageEnt::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFEntity::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFImageEnt>(ASource))
        ImageDef = s->ImageDef;
}

void TsgDXFViewport::DoLoads(TsgDXFConverter*)
{
    FBox = {};
    FBox.Add(PSpaceCenter.X - PSpaceWidth / 2, PSpaceCenter.Y - PSpaceHeight / 2);
    FBox.Add(PSpaceCenter.X + PSpaceWidth / 2, PSpaceCenter.Y + PSpaceHeight / 2);
}

void TsgDXFViewport::AssignEntity(const TsgDXFEntity* ASource)
{
    TsgDXFEntity::AssignEntity(ASource);
    if (auto* s = Same<TsgDXFViewport>(ASource)) {
        PSpaceCenter = s->PSpaceCenter;
        PSpaceWidth = s->PSpaceWidth;
        PSpaceHeight = s->PSpaceHeight;
        MSpaceCenter = s->MSpaceCenter;
        MSpaceHeight = s->MSpaceHeight;
        ViewTarget = s->ViewTarget;
        ViewDirection = s->ViewDirection;
        ID = s->ID;
        Status = s->Status;
    }
}

// --- Groups -------------------------------------------------------------------------

TsgDXFEntity* TsgDXFGroup::AddEntity(std::unique_ptr<TsgDXFEntity> AEntity)
{
    if (!AEntity)
        return nullptr;
    // The group takes ownership and hands back a borrowed pointer. It stays good while the list
    // grows, as only the owning pointers move, and until the entity is removed. The group's box is
    // not touched; that takes UpdateBox or a load.
    FEntities.push_back(std::move(AEntity));
    NoteChange();
    return FEntities.back().get();
}

int TsgDXFGroup::IndexOfEntity(const TsgDXFEntity* AEntity) const
{
    // Looks for the very same object, not an equal one, in a linear search.
    for (size_t i = 0; i < FEntities.size(); ++i)
        if (FEntities[i].get() == AEntity)
            return int(i);
    return -1;
}

std::unique_ptr<TsgDXFEntity> TsgDXFGroup::Extract(TsgDXFEntity* AEntity)
{
    const int i = IndexOfEntity(AEntity);
    if (i < 0)
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the entity.
    std::unique_ptr<TsgDXFEntity> out = std::move(FEntities[size_t(i)]);
    FEntities.erase(FEntities.begin() + i);
    NoteChange();
    return out;
}

std::vector<std::unique_ptr<TsgDXFEntity>> TsgDXFGroup::ExtractEntities(const std::vector<char>& ATake)
{
    std::vector<std::unique_ptr<TsgDXFEntity>> taken;
    // A mask of another length takes nothing and leaves the group as it is.
    if (ATake.size() != FEntities.size())
        return taken;
    taken.reserve(size_t(std::count(ATake.begin(), ATake.end(), char(1))));
    // Next place for an entity that stays. With A, B, C, D and marks 0, 1, 0, 1, C moves to place
    // 1 and B and D are handed back. Until something is taken, a pointer is moved onto itself,
    // which leaves a unique_ptr unchanged.
    size_t kept = 0;
    for (size_t i = 0; i < FEntities.size(); ++i) {
        if (ATake[i])
            taken.push_back(std::move(FEntities[i]));
        else
            FEntities[kept++] = std::move(FEntities[i]);
    }
    // Cuts off the tail, where only moved-from, empty pointers are left.
    FEntities.resize(kept);
    if (!taken.empty())
        NoteChange();
    return taken;
}

void TsgDXFGroup::ClearEntities()
{
    FEntities.clear();
    NoteChange();
}

void TsgDXFGroup::DoLoads(TsgDXFConverter* AConverter)
{
    LoadsRange(AConverter, 0, Count());
    UpdateBox();
}

void TsgDXFGroup::LoadsRange(TsgDXFConverter* AConverter, int AFrom, int ATo)
{
    // Bounds outside the list are clipped. The stamp moves on once for the whole range, and the
    // group's own box is left alone.
    for (int i = std::max(0, AFrom); i < ATo && i < Count(); ++i)
        LoadsUnstamped(FEntities[size_t(i)].get(), AConverter);
    NoteChange();
}

void TsgDXFGroup::UpdateBox()
{
    FBox = {};
    // Large groups lie all over the heap: each entity is asked for a few ahead of its turn.
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < FEntities.size(); ++i) {
        // Only a hint to the processor; the result is the same without it.
        if (i + Ahead < FEntities.size())
            __builtin_prefetch(FEntities[i + Ahead].get());
        const TsgDXFEntity* e = FEntities[i].get();
        // Uses the boxes as they stand and loads nothing, so hiding or showing an entity changes
        // the group's box only when this runs again.
        if (e->Visible())
            FBox.Add(e->FBoxRect());
    }
    NoteChange();
}

const TFRect& TsgDXFBlock::ContentsBox(TsgDXFConverter* AConverter)
{
    static const TFRect none;
    // AConverter must not be null here; TsgDXFInsert::DoLoads tests it before the call.
    if (FContentsStamp == AConverter->BoxStamp())
        return FContents;
    // A block that holds itself, or references deeper than the limit, adds nothing more.
    if (FComputing || AConverter->FInsertDepth >= TsgDXFConverter::MaxInsertDepth)
        return none;
    // Set before the entities are loaded, because an insert of this same block among them comes
    // back into this method. It then gets the empty box and counts with its Point alone.
    FComputing = true;
    ++AConverter->FInsertDepth;
    FContents = {};
    for (const auto& e : FEntities) {
        LoadsUnstamped(e.get(), AConverter);
        // Attribute definitions are loaded but do not count; the attributes of each insert are
        // added by the insert itself.
        if (e->Visible() && e->EntType() != ceAttdef)
            FContents.Add(e->FBoxRect());
    }
    --AConverter->FInsertDepth;
    FComputing = false;
    // Stamped only when complete: set earlier, a nested call would pass the first test and take a
    // half-filled box as final.
    FContentsStamp = AConverter->BoxStamp();
    FBox = FContents;
    NoteChange();
    return FContents;
}

quint32 TsgDXFLayer::RGBColor() const
{
    // By-layer and by-block have no meaning for a layer's own colour; as built by Index they carry
    // the value 0, which the palette look-up turns into white.
    return LayerColor.Active == TsgColorCAD::ckRGB ? 0xFF000000u | LayerColor.Value
                                                   : sgPaletteColor(int(LayerColor.Value));
}
