/*
 * Draws, hit-tests, moves and resizes a note box whose values live in the extended shape data,
 * with the note settings standing in for many of them when that data is absent. Changes to the box
 * go through SetLocation, which stores the rectangle and rebuilds the anchor points from it, so
 * the point list is derived data and the rectangle is the source. Hit tests work on the displayed
 * box, which differs from the stored one whenever the note scale differs from the magnification.
 * PointHit records the picked anchor in FSelectedPoint, and MovePoint then resizes by that anchor,
 * so a hit must come before a drag.
 */
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The pointer is dereferenced unchecked, so the draw settings must hold note settings before a
// fallback below is used.
const TNoteSetting& NoteSetting() { return *TCaDrawSetting::GetInstance().GetNoteSetting(); }

// Whole pixels, truncated toward zero.
int Trunc(double V) { return TruncPixel(V); }

} // namespace

// Virtual calls made during this constructor stop at this class, so a subclass's own
// CreateExtendShapeData is not reached from here.
TCaShapeNote::TCaShapeNote(TCaShapeData* AShapeData) { SetShapeData(AShapeData); }

// Gives null both when there is no extended data and when it is of another type; callers have to
// handle that.
TCaNoteShapeData* TCaShapeNote::NoteData() const { return dynamic_cast<TCaNoteShapeData*>(GetExtendShapeData()); }

std::unique_ptr<TCaExtendShapeData> TCaShapeNote::CreateExtendShapeData() const
{
    return std::make_unique<TCaNoteShapeData>();
}

// --- Properties ----------------------------------------------------------------------------

// The note data's value, or the fallback without note data.
template <class T, class TFallback>
T TCaShapeNote::NoteValue(T (TCaNoteShapeData::*AGetter)() const, TFallback AFallback) const
{
    // The fallback is a callable, not a value, so the settings are looked up only when the note
    // data is missing. T comes from the getter, and the fallback's result is converted to it.
    const TCaNoteShapeData* data = NoteData();
    return data ? (data->*AGetter)() : T(AFallback());
}

qint32 TCaShapeNote::GetSortOrder() const { return NoteValue(&TCaNoteShapeData::GetSortOrder, [] { return 0; }); }

QString TCaShapeNote::GetText() const
{
    return NoteValue(&TCaNoteShapeData::GetText, [] { return NoteSetting().GetText(); });
}

QString TCaShapeNote::GetReadOnlyText() const
{
    return NoteValue(&TCaNoteShapeData::GetReadOnlyText, [] { return QString(); });
}

quint8 TCaShapeNote::GetTransparency() const
{
    return NoteValue(&TCaNoteShapeData::GetTransparency, [] { return NoteSetting().GetTransparency(); });
}

QString TCaShapeNote::GetFontName() const
{
    return NoteValue(&TCaNoteShapeData::GetFontName, [] { return NoteSetting().GetFontName(); });
}

TColor TCaShapeNote::GetFontColor() const
{
    return NoteValue(&TCaNoteShapeData::GetFontColor, [] { return NoteSetting().GetFontColor(); });
}

TColor32 TCaShapeNote::GetBorderColor() const
{
    // The settings keep a TColor while the note data gives a TColor32, hence the conversion in the
    // fallback only.
    return NoteValue(&TCaNoteShapeData::GetBorderColor, [] { return Color32(NoteSetting().GetBorderColor()); });
}

qint32 TCaShapeNote::GetTextHeight() const
{
    return NoteValue(&TCaNoteShapeData::GetTextHeight, [] { return NoteSetting().GetTextHeight(); });
}

TAlignment TCaShapeNote::GetAlignment() const
{
    return NoteValue(&TCaNoteShapeData::GetAlignment, [] { return NoteSetting().GetAlignment(); });
}

bool TCaShapeNote::GetAutoSize() const
{
    return NoteValue(&TCaNoteShapeData::GetAutoSize, [] { return NoteSetting().GetAutoSize(); });
}

void TCaShapeNote::SetAutoSize(bool Value)
{
    if (TCaNoteShapeData* data = NoteData())
        data->SetAutoSize(Value);
}

bool TCaShapeNote::GetAutoCenter() const
{
    return NoteValue(&TCaNoteShapeData::GetAutoCenter, [] { return false; });
}

void TCaShapeNote::SetAutoCenter(bool Value)
{
    if (TCaNoteShapeData* data = NoteData())
        data->SetAutoCenter(Value);
}

TFloatRect TCaShapeNote::GetLocation() const
{
    return NoteValue(&TCaNoteShapeData::GetLocation, [] { return TFloatRect(); });
}

void TCaShapeNote::SetLocation(const TFloatRect& Value)
{
    TCaNoteShapeData* data = NoteData();
    if (!data)
        return;
    // Must be stored first: UpdatePointList reads the box back through GetLocation.
    data->SetLocation(Value);
    UpdatePointList();
}

// --- Geometry ------------------------------------------------------------------------------

double TCaShapeNote::GetNoteScale(double Magnification)
{
    // With Zoom on, 0.5 gives 0.5 and 2 gives 1; with Zoom off both give 1. The result is screen
    // pixels per unit of the stored box, not a zoom factor for positions.
    return TCaDrawSetting::GetInstance().GetZoom() && Magnification <= 1 ? Magnification : 1;
}

void TCaShapeNote::UpdatePointList()
{
    TCaPointList* list = GetPointList();
    if (!list)
        return;
    // The points are made anew, so pointers to earlier ones must not be kept across a SetLocation,
    // and selection marks have to be restored from FSelectedPoint.
    list->Clear();
    const TFloatRect location = GetLocation();
    // GetNotePointIndex uses the enum value as list index, so PointLocations has to run in enum
    // order for the lookups in PtInPoint and SetNotePointSelected to find the right anchor.
    for (TPointLocation loc : PointLocations) {
        const TFloatPoint p = GetNotePoint(location, loc);
        const int index = list->AddPoint(p.X, p.Y, TCaPoint::StaticClass());
        if (HasPointLocation(FSelectedPoint, loc) && index >= 0)
            list->GetPoint(index)->SetSelected(true);
    }
}

TFloatRect TCaShapeNote::DisplayBox(double AMagnification) const
{
    const TFloatRect r = GetLocation();
    // Narrowed to single precision here as in PtInRegion, MovePoint and DrawToBuffer, so that all
    // four work with the same scale.
    const double s = float(GetNoteScale(AMagnification));
    const double cx = (double(r.Left) + r.Right) / 2, cy = (double(r.Top) + r.Bottom) / 2;
    // Half the width in pixels, divided by the magnification to get back to image units. A box 100
    // wide at magnification 4 has scale 1 and a half width of 100 / 8 = 12.5, so it covers 25
    // image units, which is 100 pixels on screen.
    const double hw = (double(r.Right) - r.Left) * s / (2 * AMagnification);
    const double hh = (double(r.Bottom) - r.Top) * s / (2 * AMagnification);
    return {float(cx - hw), float(cy - hh), float(cx + hw), float(cy + hh)};
}

bool TCaShapeNote::HitAnchor(double APointX, double APointY, double AMagnification, TPointLocation& ALocation) const
{
    const TFloatRect box = DisplayBox(AMagnification);
    // Dividing by the magnification keeps the handle's reach constant in screen pixels.
    const double tolerance = TCaPoint::GetNodeSize() / AMagnification;
    for (TPointLocation loc : PointLocations) {
        const TFloatPoint p = GetNotePoint(box, loc);
        // On a small box several handles can overlap; the first in PointLocations order wins.
        // ALocation is left untouched when none is hit.
        if (std::abs(APointX - p.X) <= tolerance && std::abs(APointY - p.Y) <= tolerance) {
            ALocation = loc;
            return true;
        }
    }
    return false;
}

TCaPointHitState TCaShapeNote::PointHit(double APointX, double APointY, double AMagnification)
{
    // The former pick is dropped before testing, so a click that misses the handles also ends the
    // anchor selection, and at most one anchor is picked afterwards.
    FPointHitState = phNone;
    FSelectedPoint = 0;
    TPointLocation loc = plLeftTop;
    if (GetSelected() && !GetLocked() && HitAnchor(APointX, APointY, AMagnification, loc)) {
        FSelectedPoint = PointLocationBit(loc);
        SetNotePointSelected(loc);
        FPointHitState = phPoint;
    }
    if (FPointHitState == phNone && PtInRegion(APointX, APointY, AMagnification))
        FPointHitState = phShape;
    return FPointHitState;
}

TCaPointHitState TCaShapeNote::PointHitTest(double APointX, double APointY, double AMagnification)
{
    TPointLocation loc = plLeftTop;
    if (GetSelected() && !GetLocked() && HitAnchor(APointX, APointY, AMagnification, loc))
        return phPoint;
    return PtInRegion(APointX, APointY, AMagnification) ? phShape : phNone;
}

TCaPoint* TCaShapeNote::PtInPoint(float APointX, float APointY, float AMagnification) const
{
    TPointLocation loc = plLeftTop;
    if (!GetSelected() || GetLocked() || !HitAnchor(APointX, APointY, AMagnification, loc))
        return nullptr;
    const TCaPointList* list = GetPointList();
    const int index = GetNotePointIndex(loc);
    // The hit is tested on the displayed box, but the point returned lies on the stored box, so
    // its coordinates can be away from the clicked position when zoomed in.
    return list && index < list->Count() ? list->GetPoint(index) : nullptr;
}

bool TCaShapeNote::PtInRegion(double APointX, double APointY, double AMagnification)
{
    const TFloatRect r = GetLocation();
    const double s = float(GetNoteScale(AMagnification));
    const double cx = (double(r.Left) + r.Right) / 2, cy = (double(r.Top) + r.Bottom) / 2;
    // The 20 is in screen pixels, 10 for each side, and is therefore added after scaling. A box
    // 100 wide at magnification 2 gets (100 + 20) / 4 = 30 image units on each side of its centre.
    const double hw = ((double(r.Right) - r.Left) * s + 20) / (2 * AMagnification);
    const double hh = ((double(r.Bottom) - r.Top) * s + 20) / (2 * AMagnification);
    return APointX >= cx - hw && APointX <= cx + hw && APointY >= cy - hh && APointY <= cy + hh;
}

void TCaShapeNote::TakeInMousePoint(TFloatRect& ARect) const
{
    const TCaPoint* mouse = GetMousePoint();
    if (GetShapeState() != csDrawing || !mouse)
        return;
    const float x = float(mouse->GetX()), y = float(mouse->GetY());
    ARect.Left = std::min(ARect.Left, x);
    ARect.Top = std::min(ARect.Top, y);
    ARect.Right = std::max(ARect.Right, x);
    ARect.Bottom = std::max(ARect.Bottom, y);
}

TFloatRect TCaShapeNote::GetShapeRegion() const
{
    TFloatRect r = TCaDigitizerShapeGraphic::GetShapeRegion();
    TakeInMousePoint(r);
    return r;
}

TFloatRect TCaShapeNote::GetShapeRegionWithMagnification(double AMagnification) const
{
    TFloatRect r = DisplayBox(AMagnification);
    TakeInMousePoint(r);
    return r;
}

void TCaShapeNote::SetNotePointSelected(TPointLocation ALocation)
{
    TCaPointList* list = GetPointList();
    const int index = GetNotePointIndex(ALocation);
    if (list && index < list->Count())
        list->GetPoint(index)->SetSelected(true);
}

int TCaShapeNote::GetNoteSelectedPointCount() const { return std::popcount(unsigned(FSelectedPoint)); }

void TCaShapeNote::MoveShape(double DX, double DY)
{
    // The shift is in image units and needs no note scale: moving the centre by DX moves the
    // displayed box by the same DX at any magnification.
    TFloatRect r = GetLocation();
    r.Left = float(r.Left + DX);
    r.Right = float(r.Right + DX);
    r.Top = float(r.Top + DY);
    r.Bottom = float(r.Bottom + DY);
    SetLocation(r);
}

bool TCaShapeNote::MovePoint(int, double DX, double DY, double Magnification)
{
    // The box is s pixels per unit wide on screen while the mouse moves M pixels per unit.
    double c = DX * Magnification, d = DY * Magnification;
    // Turns the mouse shift into units of the stored box. At magnification 2 with scale 1, a DX of
    // 3 is 6 pixels and so changes the width by 6.
    const double s = float(GetNoteScale(Magnification));
    // The scale is 0 when Zoom is on and the magnification is 0; the test avoids dividing by it.
    if (s > 0) {
        c /= s;
        d /= s;
    }
    // The index argument is ignored, as the anchor comes from FSelectedPoint. Without exactly one
    // picked anchor nothing moves, yet the result is still true.
    if (GetNoteSelectedPointCount() != 1)
        return true;
    // With a single bit set, the number of zeros below it is the anchor's enum value.
    const auto loc = TPointLocation(std::countr_zero(unsigned(FSelectedPoint)));
    const TFloatRect from = GetLocation();
    double left = from.Left, top = from.Top, right = from.Right, bottom = from.Bottom;
    switch (loc) {
    case plLeftTop: left += c; top += d; break;
    case plLeftBottom: left += c; bottom += d; break;
    case plRightTop: top += d; right += c; break;
    case plRightBottom: right += c; bottom += d; break;
    case plLeftCenter: left += c; break;
    case plRightCenter: right += c; break;
    case plTopCenter: top += d; break;
    case plBottomCenter: bottom += d; break;
    }
    // Re-centres the box so that the opposite side stays where it is on screen.
    if (loc != plTopCenter && loc != plBottomCenter) {
        // For the right side with DX = 3 and c = 6, the stored edges shift by -1.5 and +4.5. The
        // centre moves 1.5 and the displayed half width grows by 6 / 4 = 1.5, so the left edge
        // stays and the right edge follows the mouse by 3. When c equals DX the correction is
        // zero.
        left += (DX - c) / 2;
        right += (DX - c) / 2;
    }
    if (loc != plLeftCenter && loc != plRightCenter) {
        top += (DY - d) / 2;
        bottom += (DY - d) / 2;
    }
    TFloatRect r{float(left), float(top), float(right), float(bottom)};
    // Taken before the swap, while loc still names the dragged corner or side.
    const TFloatPoint anchor = GetNotePoint(r, loc);
    bool swapped = false;
    if (r.Left > r.Right) {
        std::swap(r.Left, r.Right);
        swapped = true;
    }
    if (r.Top > r.Bottom) {
        std::swap(r.Top, r.Bottom);
        swapped = true;
    }
    if (swapped) {
        // The dragged anchor now stands on the other side: pick it there, on the new box, so
        // that the drag goes on with it.
        SetLocation(r);
        // At magnification 1 the displayed box equals the stored one, so the anchor's stored
        // coordinates can be used directly. PointHit reads the new box, which is why SetLocation
        // has to run before it.
        PointHit(anchor.X, anchor.Y, 1);
    }
    // After a swap this second call rebuilds the points, so that their selection marks follow the
    // newly picked anchor and not the former one.
    SetLocation(r);
    return true;
}

// --- Drawing -------------------------------------------------------------------------------

void TCaShapeNote::DrawToBuffer(const TRect&, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                double CurOffsetX, double CurOffsetY, double Magnification, double, double,
                                bool bDrawOverview)
{
    if (!GetDrawVisible())
        return;
    const QString text = GetDrawText();
    const QString readOnlyText = GetDrawReadOnlyText();
    Buffer.Font.Size = GetTextHeight();
    Buffer.Font.Color = GetFontColor();
    Buffer.Font.Name = GetFontName();

    const TFloatRect location = GetLocation();
    // A box without extent is skipped here, because the minimum of 10 pixels below would otherwise
    // make it visible.
    if (std::abs(double(location.Right) - location.Left) < 1e-10 ||
        std::abs(double(location.Bottom) - location.Top) < 1e-10)
        return;
    const double m = Magnification;
    const double s = float(GetNoteScale(m));
    const int w = std::max(Trunc((double(location.Right) - location.Left) * s), 10);
    const int h = std::max(Trunc((double(location.Bottom) - location.Top) * s), 10);

    // The overview scales the edges directly, whatever the Zoom option says. At magnification 1 or
    // more the ordinary layout about the centre is used even for an overview.
    const bool overview = bDrawOverview && m < 1;
    TRect box;
    if (overview) {
        Buffer.Font.Size = std::max(Trunc(Buffer.Font.Size * m), 1);
        box = {Trunc(location.Left * m), Trunc(location.Top * m), Trunc(location.Right * m),
               Trunc(location.Bottom * m)};
    } else {
        const double cx = (double(location.Left) + location.Right) / 2;
        const double cy = (double(location.Top) + location.Bottom) / 2;
        box.Left = Trunc(cx * m - w / 2.0);
        box.Top = Trunc(cy * m - h / 2.0);
        box.Right = box.Left + w;
        box.Bottom = box.Top + h;
    }
    // The offset is truncated once and added to all edges, so scrolling cannot change the box's
    // size by a rounding pixel.
    const int dx = Trunc(OriOffsetX * m - CurOffsetX), dy = Trunc(OriOffsetY * m - CurOffsetY);
    box = {box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};

    // The transparency value is used as alpha, so a larger value is more opaque.
    const int alpha = GetTransparency();
    const TColor32 fillColor = SetAlpha(GetDigitizerColor32(), alpha);
    const TColor32 borderColor = GetBorderColor();
    const TColor32 lineColor = SetAlpha(borderColor, alpha);
    // Only three sides are drawn here; the top side is the dashed line shared with the strip,
    // drawn last so that the strip's fill does not cover it.
    Buffer.FillRectTS(box, fillColor);
    Buffer.LineTS(box.Left, box.Top, box.Left, box.Bottom, lineColor);
    Buffer.LineTS(box.Right, box.Top, box.Right, box.Bottom, lineColor);
    Buffer.LineTS(box.Left, box.Bottom, box.Right, box.Bottom, lineColor);

    // Fixed in screen pixels, so the strip does not shrink with the box.
    constexpr int stripHeight = 20;
    const TRect strip{box.Left, box.Top - stripHeight, box.Right, box.Top};
    Buffer.FillRectTS(strip, fillColor);
    Buffer.LineTS(strip.Left, strip.Top, strip.Left, strip.Bottom, lineColor);
    Buffer.LineTS(strip.Right, strip.Top, strip.Right, strip.Bottom, lineColor);
    Buffer.LineTS(strip.Left, strip.Top, strip.Right, strip.Top, lineColor);
    BufferDraw().DrawDashLine(Buffer, box.Left, box.Top, box.Right, box.Top, borderColor, clBlack32);

    // Three circles in the thirds of the strip.
    const int third = Trunc((box.Right - box.Left) / 3.0);
    // A box 120 wide has thirds of 40 and circles of 20 - 5 = 15. Below a width of 18 the third is
    // at most 5, the diameter is not positive and no circles are drawn.
    const int diameter = std::min(third, 20) - 5;
    if (diameter > 0) {
        const double cx = (2.0 * box.Left + third) / 2, cy = (2.0 * box.Top - stripHeight) / 2;
        const int x1 = Trunc(cx - diameter / 2.0), y1 = Trunc(cy - diameter / 2.0);
        const int x2 = Trunc(cx + diameter / 2.0), y2 = Trunc(cy + diameter / 2.0);
        QPainter& painter = Buffer.Painter();
        // The painter belongs to the buffer, so its pen, brush and hints are put back afterwards
        // for later drawing.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        for (int i = 0; i < 3; ++i) {
            const int shift = i * third;
            // The circle fills the square [x1, x2) x [y1, y2), outline included.
            if (x2 - x1 <= 1 || y2 - y1 <= 1)
                painter.drawPoint(x1 + shift, y1);
            else
                painter.drawEllipse(QRect(x1 + shift, y1, x2 - x1 - 1, y2 - y1 - 1));
        }
        painter.restore();
    }

    if (GetSelected() && !bDrawOverview && !GetLocked()) {
        // The handles need the full box, so they are drawn before it is inset for the text.
        const TFloatRect corners{float(box.Left), float(box.Top), float(box.Right), float(box.Bottom)};
        for (TPointLocation loc : PointLocations) {
            const TFloatPoint p = GetNotePoint(corners, loc);
            DrawPointNode(Buffer, TGPointF{p.X, p.Y}, HasPointLocation(FSelectedPoint, loc) ? 0xFF7F7F7F : clWhite32);
        }
    }

    quint32 textFlags = DT_CENTER;
    if (GetAlignment() == taLeftJustify)
        textFlags = DT_LEFT;
    else if (GetAlignment() == taRightJustify)
        textFlags = DT_RIGHT;
    textFlags |= DT_WORDBREAK;
    int half = 0;
    if (overview) {
        box.Left += Trunc(m * 5);
        half = Trunc((box.Right - box.Left) / 2.0);
    } else {
        box = {box.Left + 5, box.Top + 5, box.Right - 5, box.Bottom - 5};
        // Half of the width before the inset. With w = 200 the read-only column is 100 wide and
        // the editable one gets the remaining 90.
        half = w / 2;
    }
    // The read-only text is left-aligned regardless of the note's alignment, which applies to the
    // editable text only.
    DrawTextInRect(Buffer, TRect{box.Left, box.Top, box.Left + half, box.Bottom}, DT_LEFT | DT_WORDBREAK,
                   readOnlyText);
    DrawTextInRect(Buffer, TRect{box.Left + half, box.Top, box.Right, box.Bottom}, textFlags, text);
}

void RegisterNoteComponentClasses()
{
    TCaExtendShapeDataFactory::GetInstance().RegisterOwnClasses<TCaNoteShapeData>();
    TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeNote>();
}
