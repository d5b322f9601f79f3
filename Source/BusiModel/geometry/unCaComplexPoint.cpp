/*
 * Stores vertices that can bend an outline into a circular arc, with their undo snapshots and the
 * list that reads them from XML. A vertex keeps only its own coordinates and arc settings;
 * GetCircleParam derives the circle from the current neighbours on each call, and both the point
 * count and the arc positions rest on it. When reading, the list chooses the point class by name,
 * adds the new point and then hands it the element's attributes. Reading, assigning and restoring
 * write the fields directly, while edits go through setters that check the neighbours or send a
 * message.
 */
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <cmath>
#include <limits>
#include <numbers>

// --- TCaComplexPoint ---------------------------------------------------------------------

void TCaComplexPoint::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaComplexPoint*>(Src);
    if (!src || src == this)
        return;
    FX = src->FX;
    FY = src->FY;
    FIsArcPoint = src->FIsArcPoint;
    FDegreesPerPoint = src->FDegreesPerPoint;
    FSegmentNumber = src->FSegmentNumber;
    FPointArcStyle = src->FPointArcStyle;
}

bool TCaComplexPoint::Equals(const TObject* Item) const
{
    // Compares the raw segment numbers, so a stored 0 and a stored 2 differ although both draw two
    // segments.
    auto* other = dynamic_cast<const TCaComplexPoint*>(Item);
    return other && other->FX == FX && other->FY == FY && other->FIsArcPoint == FIsArcPoint &&
           other->FDegreesPerPoint == FDegreesPerPoint && other->FSegmentNumber == FSegmentNumber &&
           other->FPointArcStyle == FPointArcStyle;
}

int TCaComplexPoint::WriteToStream(QIODevice* Stream)
{
    WriteArcPointElement(Stream, QString(), QString());
    return 0;
}

void TCaComplexPoint::WriteArcPointElement(QIODevice* Stream, const QString& ALeading, const QString& ATrailing)
{
    // PointType carries the class name, from which TCaComplexPointList::StartElement creates the
    // same class again. Reading finds attributes by name, so a derived class can put its own
    // before or after these without disturbing them.
    const QString name = ElementNameOr(QStringLiteral("Point"));
    WriteText(Stream, QString(QLatin1Char('<') % name % ALeading % QLatin1String(" PointType=\"") % XMLEncodeStr(ClassName()) %
                              QLatin1String("\" X=\"") % FloatToXMLStr(FX) % QLatin1String("\" Y=\"") %
                              FloatToXMLStr(FY) % QLatin1String("\" ARC=\"") % BoolToXMLStr(FIsArcPoint) %
                              QLatin1String("\" DPP=\"") % FloatToXMLStr(FDegreesPerPoint) %
                              QLatin1String("\" SN=\"") % IntToStr(FSegmentNumber) % QLatin1String("\" PAS=\"") %
                              IntToStr(int(FPointArcStyle)) % QLatin1Char('"') % ATrailing % QLatin1String("></") % name %
                              QLatin1Char('>')));
}

int TCaComplexPoint::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (!SameText(Name, SelfAttrMarker))
        return -1;
    ReadArcAttributes(Attrs, false);
    return 0;
}

bool TCaComplexPoint::ReadArcAttributes(const TCaSAXAttributes& Attrs, bool AStrict)
{
    // Each value passes through text and then f or n, so every attr call must be followed by its
    // conversion before the next one. The range checks run in both modes; AStrict changes only how
    // missing and unreadable attributes are handled.
    QString text;
    double f = 0;
    qint32 n = 0;
    // A strict reading raises the reader's error for a missing attribute.
    const auto attr = [&](const char* AName) {
        if (!AStrict)
            return Attrs.TryGetValueFromName(AName, text);
        text = Attrs.GetValueFromName(AName);
        return true;
    };
    const auto real = [&] { return AStrict ? (f = XMLStrToFloatStrict(text), true) : TryXMLStrToFloat(text, f); };
    const auto integer = [&] { return AStrict ? (n = StrToInt(text), true) : TryStrToInt(text, n); };
    // A coordinate beyond any drawing would give every length through it as NaN or garbage.
    const auto coordinate = [&](const char* AName) {
        return UpdateToNewFileVer(CheckedXMLNumber(f, -MaxStoredCoordinate, MaxStoredCoordinate, AName, text));
    };
    if (!attr("X") || !real())
        return false;
    FX = coordinate("X");
    if (!attr("Y") || !real())
        return false;
    FY = coordinate("Y");
    if (!attr("ARC"))
        return false;
    // Set without SetIsArcPoint: while a list is being read the following vertex does not exist
    // yet, so the setter's neighbour test could refuse a valid arc.
    FIsArcPoint = XMLStrToBool(text);
    // A step of 0 is accepted as it stands; under paDegrees GetCircleParam then reports no arc and
    // the vertex counts as one plain point.
    if (!attr("DPP") || !real())
        return false;
    // An arc is drawn and measured with a point every DPP degrees or in SN segments: a step
    // that is no angle or an endless count of points would make no arc.
    FDegreesPerPoint = f == 0 ? 0 : CheckedXMLNumber(f, MinArcStepDegrees, 360, "DPP", text);
    if (!attr("SN") || !integer())
        return false;
    // A count of none or below draws no segment; only a count beyond any drawing is refused.
    FSegmentNumber = qint32(CheckedXMLNumber(n, std::numeric_limits<qint32>::min(), MaxArcSegments, "SN", text));
    if (!attr("PAS") || !integer())
        return false;
    // Stored as a byte; any style but paSegment divides the arc by degrees.
    FPointArcStyle = TCaPointArcStyle(quint8(n));
    return true;
}

void TCaComplexPoint::SetIsArcPoint(bool Value)
{
    if (Value == FIsArcPoint)
        return;
    auto* next = dynamic_cast<const TCaComplexPoint*>(Next());
    auto* prev = dynamic_cast<const TCaComplexPoint*>(Previous());
    // The test guards clearing the flag as well as setting it. In a list of two points next and
    // prev are the same vertex, which leaves no three points to define a circle.
    if (!next || !prev || next == prev || next->FIsArcPoint || prev->FIsArcPoint)
        return;
    FIsArcPoint = Value;
}

void TCaComplexPoint::SetDegreesPerPoint(double Value)
{
    if (Value == FDegreesPerPoint)
        return;
    FDegreesPerPoint = Value;
    if (FPointArcStyle == paDegrees)
        Notify(this, upMsg);
}

void TCaComplexPoint::SetSegmentNumber(int Value)
{
    if (Value == FSegmentNumber)
        return;
    // Anything below 2 becomes 2, because a single segment would be the straight chord between the
    // neighbours with no point in between.
    FSegmentNumber = Value > 1 ? Value : 2;
    if (FPointArcStyle == paSegment)
        Notify(this, upMsg);
}

void TCaComplexPoint::SetPointArcStyle(TCaPointArcStyle Value)
{
    if (Value == FPointArcStyle)
        return;
    FPointArcStyle = Value;
    Notify(this, upMsg);
}

int TCaComplexPoint::GetArcPointCount() const
{
    double cx, cy, r, start, at, per;
    int count = 0;
    // Without a usable arc the vertex itself is the one point drawn, hence 1. This includes a
    // degree step larger than the whole sweep.
    return GetCircleParam(cx, cy, r, start, at, per, count) ? count : 1;
}

bool TCaComplexPoint::GetCircleParam(double& ACircleCentreX, double& ACircleCentreY, double& ARadius,
                                     double& AStartAngle, double& AAnglePoint, double& APerAngle,
                                     int& APointCount) const
{
    if (!FIsArcPoint)
        return false;
    auto* p0 = dynamic_cast<const TCaComplexPoint*>(Previous());
    auto* p2 = dynamic_cast<const TCaComplexPoint*>(Next());
    if (!p0 || !p2)
        return false;
    if (!CircleCentreBy3Points(p0->FX, p0->FY, FX, FY, p2->FX, p2->FY, ACircleCentreX, ACircleCentreY))
        return false;
    // Radii from the centre to the previous and next vertex, the two ends of the arc. This vertex
    // only fixes the circle and the side on which the arc runs; it need not be among the computed
    // points.
    const double sx = p0->FX - ACircleCentreX, sy = p0->FY - ACircleCentreY;
    const double ex = p2->FX - ACircleCentreX, ey = p2->FY - ACircleCentreY;
    ARadius = std::hypot(sx, sy);
    const double between = VectorAngle(sx, sy, ex, ey);
    AStartAngle = VectorAngle(1, 0, sx, sy);
    AAnglePoint = VectorAngle(p0->FX - FX, p0->FY - FY, p2->FX - FX, p2->FY - FY);
    constexpr double pi = std::numbers::pi;
    // The angle at this vertex tells which of the two arcs between the neighbours passes through
    // it. With previous (-10,0), this (0,-10) and next (10,0) the centre is (0,0) and the angle 90
    // degrees, below pi, so the sweep is 360 - 180 = 180 degrees.
    const double sweep = AAnglePoint >= pi ? between : 2 * pi - between;
    if (FPointArcStyle != paSegment) {
        APerAngle = FDegreesPerPoint * pi / 180;
        // Written as a negation so that NaN is refused along with zero and negative steps, before
        // the division below.
        if (!(APerAngle > 0))
            return false;
        // Rounded down, so the last piece before the next vertex may be shorter: a sweep of 180
        // degrees at 50 per point gives 3 points, at 50, 100 and 150 degrees from the start.
        const double steps = std::trunc(sweep / APerAngle);
        // A tiny step over a large sweep: no more points than an int holds.
        APointCount = steps < double(std::numeric_limits<int>::max()) ? int(steps) : std::numeric_limits<int>::max();
    } else {
        APerAngle = sweep / GetSegmentNumber();
        if (!(APerAngle > 0))
            return false;
        // The ends of the arc are the neighbours' own points, so 4 segments need only 3 points
        // between them.
        APointCount = GetSegmentNumber() - 1;
    }
    return APointCount != 0;
}

TArrayGPointF TCaComplexPoint::GetArcPositions() const
{
    double cx, cy, r, start, at, per;
    int count = 0;
    TArrayGPointF points;
    if (!GetCircleParam(cx, cy, r, start, at, per, count))
        return points;
    // Must use the same test as the choice of sweep in GetCircleParam, or the points would run
    // along the wrong side of the circle.
    const double dir = at >= std::numbers::pi ? 1 : -1;
    points.reserve(count);
    // Starts at 1 because k = 0 would repeat the previous vertex.
    for (int k = 1; k <= count; ++k) {
        const double a = start + dir * k * per;
        // The sine is subtracted because angles are counted with y upwards while y grows downwards
        // here. In the 180 degree example with 4 segments, the angles 135, 90 and 45 give about
        // (-7.07,-7.07), (0,-10) and (7.07,-7.07).
        points.append(TGPointF{cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return points;
}

// --- TCaComplexPointMemenTo ----------------------------------------------------------------

void TCaComplexPointMemenTo::MemenTo(TObject* ADataItem)
{
    auto* point = Supports<TCaComplexPoint>(ADataItem);
    if (!point)
        return;
    TCaPointMemenTo::MemenTo(point);
    FIsArcPoint = point->FIsArcPoint;
    FDegreesPerPoint = point->FDegreesPerPoint;
    FSegmentNumber = point->FSegmentNumber;
    FPointArcStyle = point->FPointArcStyle;
}

void TCaComplexPointMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* point = dynamic_cast<TCaComplexPoint*>(ADataItem);
    if (!point)
        return;
    TCaPointMemenTo::RestoreTo(point);
    // Goes round SetIsArcPoint, whose answer depends on the neighbours' present state and could
    // refuse the saved flag while they still await their own restoring.
    point->FIsArcPoint = FIsArcPoint;
    point->FDegreesPerPoint = FDegreesPerPoint;
    point->FSegmentNumber = FSegmentNumber;
    point->FPointArcStyle = FPointArcStyle;
}

// --- TCaComplexPointList -------------------------------------------------------------------

int TCaComplexPointList::WriteToStream(QIODevice* Stream)
{
    WritePointListElement(Stream, QString(QLatin1String(" ID=\"") % IntToStr(FID) % QLatin1Char('"')));
    return 0;
}

int TCaComplexPointList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        // A list without a readable ID keeps the one it has.
        QString text;
        qint64 id = 0;
        // Parsed as 64 bits so that a number above the 32-bit range is recognised and passed over;
        // 0 and negative numbers are passed over too.
        if (Attrs.TryGetValueFromName("ID", text) && TryStrToInt64(text, id) && id > 0 && id <= qint64(0xFFFFFFFFu))
            ReadStoredID(Attrs);
        return 0;
    }
    if (!SameText(Name, QStringLiteral("Point")))
        return 0;
    QString pointType;
    Attrs.TryGetValueFromName("PointType", pointType);
    std::unique_ptr<TCaPoint> point;
    if (!pointType.isEmpty()) {
        point = TCaPointFactory::GetInstance().CreateCaPointByName(pointType);
        // A registered class that does not derive from ReadPointClass is dropped, and the point is
        // then created as ReadPointClass, like one with a missing or unknown name.
        if (point && point->ClassType()->InheritsFrom(ReadPointClass()))
            point->SetOwner(this);
        else
            point.reset();
    }
    if (!point)
        point = CreateCaPoint(ReadPointClass());
    // Taken before the move, which leaves point empty; the attributes are read through it once the
    // point is in the list.
    TCaPoint* raw = point.get();
    Add(std::move(point));
    TObject* none = nullptr;
    // The result is not looked at: a point whose attributes break off early stays in the list,
    // with default values for those not reached.
    raw->StartElement(SelfAttrMarker, Attrs, none);
    Child = raw;
    return 0;
}

std::unique_ptr<TCaPoint> TCaComplexPointList::CreateCaPoint(TCaPointClass APointType)
{
    std::unique_ptr<TCaPoint> point;
    // A null class skips the registry and gets the same fallback as an unregistered one, so the
    // result is never null.
    if (APointType)
        point = TCaPointFactory::GetInstance().CreateCaPointByName(APointType->ClassName());
    if (!point)
        point = std::make_unique<TCaComplexPoint>();
    point->SetOwner(this);
    return point;
}

void RegisterComplexPointClasses()
{
    // Enters the point and its snapshot class as a pair in the factory that the list above asks
    // for points by name.
    TCaPointFactory::GetInstance().RegisterOwnClass(TCaComplexPoint::StaticClass(),
                                                    TCaComplexPointMemenTo::StaticClass());
}
