/*
 * Places and draws text on a bitmap, level or turned, mostly labels that run along a line of a
 * drawing, together with helpers for thick lines, bitmap rotation and coordinates. A label goes
 * through two stages: layout measures it, picks its anchor in drawing units and turns that into
 * pixels, and drawing then only reads the result, so that bands can share one label. Between
 * layouts a label keeps its measurements and, when laid out without a clip, its character runs,
 * which are reused while text, font and angle stay the same. Measuring happens on bitmaps that
 * each thread keeps for itself. Ampersands are doubled on the way to the text output, which would
 * otherwise drop a single one.
 */
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;

// The bitmap's font turned for rotated output: thin weight, angle in whole tenths of a degree.
QFont TurnedFont(const TBitmap32& Bitmap)
{
    QFont f = Bitmap.Font.ToQFont();
    f.setWeight(QFont::Thin);
    return f;
}

// Truncates towards zero, so 12.39 becomes 12.3. An angle of less than a tenth of a degree becomes
// exactly 0, which the label code takes as text that is not turned.
double TenthsOfDegree(double Angle)
{
    return std::trunc(Angle * 10) / 10;
}

int Sign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Pixel positions round half to even.
int RoundPixel(double v)
{
    return TruncPixel(std::nearbyint(v));
}

// Lines of a text broken at CR LF, CR or LF; a final line break adds no empty line.
QStringList SplitLines(const QString& Text)
{
    // CR LF has to come first in the pattern: tried after a single CR it would count as two breaks
    // and add an empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = Text.split(breaks);
    // Just one empty entry is removed, so a text ending in two breaks keeps one empty line. An
    // empty text leaves an empty list, which callers must check before they divide by the number
    // of lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

quint32 AlignmentOfKind(int AKind)
{
    switch (AKind) {
    case 0:
        return DT_LEFT;
    case 1:
        return DT_RIGHT;
    default:
        return DT_CENTER;
    }
}

// Drawing coordinate to whole buffer pixel: the origin offset is in drawing units and is magnified
// too, while CurOffset is in pixels. With offset 10, value 5, magnification 2 and CurOffset 4 the
// result is (10 + 5) * 2 - 4 = 26.
int ToPixel(double OriOffset, double V, double m, double CurOffset)
{
    return TruncPixel((OriOffset + V) * m - CurOffset);
}

} // namespace

QString DoubleAmpersands(const QString& Text)
{
    QString s = Text;
    return s.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Returns the number of lines; note that Height comes before Width in the parameters. Only CR LF
// separates lines here, whereas SplitLines also breaks at a lone CR or LF. The width is that of
// the widest part, and the height is the text height times the number of parts.
int GetMultiLineTextSize(const TBitmap32& Bitmap, const QString& Text, int& Height, int& Width)
{
    static const QLatin1String crlf("\r\n");
    if (!Text.contains(crlf)) {
        Width = Bitmap.TextWidth(Text);
        Height = Bitmap.TextHeight(Text);
        return 1;
    }
    const QStringList parts = Text.split(crlf);
    Width = 0;
    for (const QString& part : parts)
        Width = std::max(Width, Bitmap.TextWidth(part));
    Height = int(parts.size()) * Bitmap.TextHeight(Text);
    return int(parts.size());
}

void DrawTextInRect(TBitmap32& Bitmap, const TRect& Rect, quint32 Flags, const QString& Text)
{
    if (Bitmap.Empty())
        return;
    QPainter& p = Bitmap.Painter();
    // The painter is kept between uses with whatever state the last user left, so hints, font and
    // pen are all set again here.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Bitmap.Font.ToQFont());
    p.setPen(ToQColor(Color32(Bitmap.Font.Color)));
    // DrawTextFlags may write to its rectangle, so it gets a copy. DT_CALCRECT is masked out
    // because with it nothing would be drawn.
    TRect r = Rect;
    DrawTextFlags(p, r, Flags & ~quint32(DT_CALCRECT), DoubleAmpersands(Text));
}

void TextOutRotated(TBitmap32& Bitmap, int X, int Y, double Angle, const QString& Text)
{
    Bitmap.TextoutFont(X, Y, DoubleAmpersands(Text), TurnedFont(Bitmap), TenthsOfDegree(Angle));
}

void TextOutRotatedLines(
    TBitmap32& Bitmap, int X, int Y, double Angle, double TotalHeight, const QString& Text, double Offset)
{
    const QFont font = TurnedFont(Bitmap);
    const QStringList lines = SplitLines(Text);
    if (lines.isEmpty())
        return;
    const int n = int(lines.size());
    double s, c;
    SinCosSnapped(Angle * kDegToRad, s, c);
    // A cosine that is only rounding noise must count as zero: Sign would otherwise make 1 or -1
    // of it and shift the text by the whole Offset. The same holds for the sine below.
    if (std::fabs(c) <= 1e-6)
        c = 0;
    double minusS = -s;
    if (std::fabs(minusS) <= 1e-6)
        minusS = 0;
    // Offset moves the start by whole steps along the axes, not along the text: at 0 degrees by
    // +Offset in x alone, at 90 degrees by -Offset in y alone.
    int x = X + RoundPixel(Offset * Sign(c));
    int y = Y + RoundPixel(Offset * Sign(minusS));
    const double lineHeight = TotalHeight / n;
    for (const QString& line : lines) {
        Bitmap.TextoutFont(x, y, DoubleAmpersands(line), font, TenthsOfDegree(Angle));
        x += RoundPixel(lineHeight * s);
        y += RoundPixel(lineHeight * c);
    }
}

double LineAngleDegrees(double X1, double Y1, double X2, double Y2)
{
    return VectorAngle(1, 0, X2 - X1, Y2 - Y1) / kDegToRad;
}

// True when no line still has separate characters to draw. Runs merged earlier are skipped, so
// repeated calls are cheap; the result is false when a run was too large to merge. Lines that are
// not turned have no characters in their run and count as done.
bool MergeTextAlongLine(TTextAlongLine& ALabel)
{
    bool all = true;
    for (TTextAlongLine::TLine& line : ALabel.Lines) {
        if (line.Run.Merged.Rows.empty() && !line.Run.Glyphs.empty())
            TBitmap32::MergeGlyphRun(line.Run);
        all = all && (!line.Run.Merged.Rows.empty() || line.Run.Glyphs.empty());
    }
    return all;
}

void LayoutTextAlongLine(double OriOffsetX, double OriOffsetY, double CurOffsetX, double CurOffsetY,
    double Magnification, const TGPointF& APoint1, const TGPointF& APoint2, const QString& AText, int AFontSize,
    TColor AFontColor, const QString& AFontName, int AKind, double AOffsetAlong, double AOffsetAcross,
    const TRect* AClip, TTextAlongLine& ALabel)
{
    const double len = GPointDistance(APoint1, APoint2);
    // A line of no length counts as one drawn to the right, at angle 0, which also avoids dividing
    // by its length.
    double w = 0, u = 1, v = 0;
    if (len != 0) {
        w = LineAngleDegrees(APoint1.x, APoint1.y, APoint2.x, APoint2.y);
        u = (APoint2.x - APoint1.x) / len;
        v = (APoint2.y - APoint1.y) / len;
    }
    // What the label laid out before keeps for this one.
    const bool same = ALabel.Width >= 0 && ALabel.Font.Size == AFontSize && ALabel.Font.Name == AFontName
        && ALabel.Source == AText;
    // Runs may be carried over only if the earlier layout had no clip and this one has none
    // either, since a clipped layout lacks the characters outside its clip.
    const bool keepLines = same && ALabel.Whole && !AClip;
    const TTextAlongLine::TPlace place { OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, APoint1.x,
        APoint1.y, APoint2.x, APoint2.y, AKind, AOffsetAlong, AOffsetAcross, AFontColor };
    // Nothing has changed, so the earlier layout stands. Merging waits until this second request,
    // so its cost falls only on labels that are asked for again in the same place.
    if (keepLines && ALabel.Place == place) {
        (void)MergeTextAlongLine(ALabel);
        return;
    }
    ALabel.Place = place;
    // Measured in the label's font on a bitmap of this thread: the buffer's pixels play no part.
    thread_local TBitmap32 measure;
    measure.Font.Size = AFontSize;
    measure.Font.Color = AFontColor;
    measure.Font.Name = AFontName;
    ALabel.Font = measure.Font;
    int H = 0, W = 0;
    if (same) {
        H = ALabel.Height;
        W = ALabel.Width;
    } else {
        GetMultiLineTextSize(measure, AText, H, W);
        ALabel.Source = AText;
        ALabel.Height = H;
        ALabel.Width = W;
    }
    // Set only after keepLines has been worked out, which needs the value of the layout before.
    ALabel.Whole = !AClip;

    const double m = Magnification;
    // The offsets are given in pixels and ToPixel will magnify the anchor, so they are divided
    // first: 6 pixels at magnification 2 are 3 drawing units here and 6 pixels again in the
    // buffer.
    const double a = AOffsetAlong / m, b = AOffsetAcross / m;
    const TGPointF mid { (APoint1.x + APoint2.x) / 2, (APoint1.y + APoint2.y) / 2 };
    const TGPointF dir { u, v }, normal { v, -u }; // normal: above a line drawn to the right
    auto at = [](const TGPointF& p, double k1, const TGPointF& d1, double k2, const TGPointF& d2) {
        return TGPointF { p.x + k1 * d1.x + k2 * d2.x, p.y + k1 * d1.y + k2 * d2.y };
    };
    // Between 90 and 270 degrees the text would stand on its head. It is then turned by another
    // half turn and its anchor is taken from the other end of the text.
    const bool upright = w < 90 || w > 270;
    TGPointF anchor;
    // The anchor is the top left corner of the text as it is read. For kind 2 on a line from (0,
    // 0) to (100, 0), with W 40, H 12, magnification 1 and no offsets, it is (50 - 20, 0 - 12) =
    // (30, -12), so the text sits centred on top of the line.
    switch (AKind) {
    case 0:
        anchor = upright ? at(at(APoint1, H / m, normal, a, dir), b, normal, 0, dir)
                         : at(at(APoint1, W / m, dir, a, dir), b, normal, 0, dir);
        break;
    case 1:
        anchor = upright ? at(at(APoint2, -W / m, dir, H / m, normal), -a, dir, b, normal)
                         : at(APoint2, -a, dir, b, normal);
        break;
    case 2:
        anchor = upright ? at(at(mid, -W / (2 * m), dir, H / m, normal), b, normal, 0, dir)
                         : at(mid, W / (2 * m), dir, b, normal);
        break;
    default:
        break;
    }
    if (!upright)
        w += 180; // so that the text reads from left to right
    const int X = ToPixel(OriOffsetX, anchor.x, m, CurOffsetX);
    const int Y = ToPixel(OriOffsetY, anchor.y, m, CurOffsetY);
    // Holds the earlier lines while the new ones are built; it stays empty when their runs must
    // not be reused.
    std::vector<TTextAlongLine::TLine> kept;
    if (keepLines)
        kept.swap(ALabel.Lines);
    ALabel.Lines.clear();
    // An empty range, so that the min and max below can widen it. If no line has any coverage it
    // stays empty, and drawing skips the label.
    ALabel.Top = HUGE_VAL;
    ALabel.Bottom = -HUGE_VAL;
    ALabel.InRect = w == 0;
    bool allTurned = !ALabel.InRect;
    if (ALabel.InRect) {
        ALabel.Rect = { X, Y, X + W, Y + H };
        ALabel.Flags = DT_WORDBREAK | AlignmentOfKind(AKind);
        ALabel.Text = AText;
    } else {
        // As TextOutRotatedLines sets them.
        const QFont font = kept.empty() ? TurnedFont(measure) : kept.front().LineFont;
        const QStringList lines = SplitLines(AText);
        double s, c;
        SinCosSnapped(w * kDegToRad, s, c);
        if (std::fabs(c) <= 1e-6)
            c = 0;
        int x = X, y = Y;
        const double lineHeight = lines.isEmpty() ? 0 : double(H) / double(lines.size());
        for (const QString& line : lines) {
            TTextAlongLine::TLine& out = ALabel.Lines.emplace_back();
            out.X = x;
            out.Y = y;
            out.Angle = TenthsOfDegree(w);
            // Doubled here because the line goes to the character output as it is. The rectangle
            // case stores the text unchanged, since DrawTextInRect doubles the ampersands itself.
            out.Text = DoubleAmpersands(line);
            out.LineFont = font;
            if (out.Angle != 0) {
                const size_t k = ALabel.Lines.size() - 1;
                // A run is placed from its own origin, so it still fits after the label has moved
                // or changed colour; only another angle needs a new layout. The text is known to
                // be the same, because lines are kept only in that case.
                if (k < kept.size() && kept[k].Angle == out.Angle)
                    out.Run = std::move(kept[k].Run);
                else
                    TBitmap32::LayoutTurnedText(x, y, out.Text, font, out.Angle, AClip, !AClip, out.Run);
                if (out.Run.Top < out.Run.Bottom) {
                    ALabel.Top = std::min(ALabel.Top, double(y) + out.Run.Top);
                    ALabel.Bottom = std::max(ALabel.Bottom, double(y) + out.Run.Bottom);
                }
            } else {
                allTurned = false;
            }
            x += RoundPixel(lineHeight * s);
            y += RoundPixel(lineHeight * c);
        }
    }
    // Lines that are not turned have no run to tell their rows, so the estimate for the whole
    // label replaces what the turned lines gave. The range is emptied first because
    // TextAlongLineRows only widens it.
    if (!allTurned) {
        ALabel.Top = HUGE_VAL;
        ALabel.Bottom = -HUGE_VAL;
        TextAlongLineRows(OriOffsetY, CurOffsetY, Magnification, APoint1, APoint2, AText, AFontSize, AFontName,
            AKind, AOffsetAlong, AOffsetAcross, ALabel.Top, ALabel.Bottom);
    }
}

// Only hints to the processor; nothing is changed. Without a clip it fetches the line records
// themselves, with a clip the merged coverage that those records point to. Lines that are not
// merged are passed over in the second case.
void PrefetchTextAlongLine(const TTextAlongLine& ALabel, const TRect* AClip)
{
    if (AClip && (ALabel.Bottom < AClip->Top || ALabel.Top > AClip->Bottom))
        return;
    for (const TTextAlongLine::TLine& line : ALabel.Lines) {
        const TGlyphRun::TMerged& merged = line.Run.Merged;
        if (!AClip) {
            __builtin_prefetch(&line.Angle);
            __builtin_prefetch(&merged);
            continue;
        }
        const qint64 rows = qint64(merged.Rows.size());
        if (rows == 0)
            continue;
        // The rows of the clip, and about where their coverage lies (rows hold alike): the
        // processor's own guess fetches short runs of lines too late, and the rest of a label
        // beyond the clip is not needed.
        const qint64 top = qint64(line.Y) + merged.Top;
        // Rows relative to the first merged row: with 50 rows starting at 100 and a clip of 120 to
        // 130 they are 20 to 30. A clip that misses the run gives two equal ends and is skipped.
        const qint64 from = std::clamp<qint64>(AClip->Top - top, 0, rows);
        const qint64 to = std::clamp<qint64>(AClip->Bottom - top, 0, rows);
        if (from >= to)
            continue;
        const auto fetch = [](const void* AData, size_t AFrom, size_t ATo) {
            const char* at = static_cast<const char*>(AData);
            // At most 2048 bytes per block are asked for, in steps of 64.
            for (size_t k = AFrom; k < std::min(ATo, AFrom + 2048); k += 64)
                __builtin_prefetch(at + k);
        };
        fetch(merged.Rows.data(), size_t(from) * sizeof(merged.Rows[0]), size_t(to) * sizeof(merged.Rows[0]));
        const size_t bytes = merged.Alphas.size();
        // The byte range is estimated in proportion to the rows: rows 20 to 30 of 50 in 5000 bytes
        // give 2000 to 3000, widened by 64 on both sides. The test for 64 keeps the unsigned start
        // from wrapping below zero.
        const size_t a0 = bytes * size_t(from) / size_t(rows), a1 = bytes * size_t(to) / size_t(rows);
        fetch(merged.Alphas.data(), a0 >= 64 ? a0 - 64 : 0, std::min(bytes, a1 + 64));
    }
}

// Only reads ALabel, so threads may draw the same label into views of their own. Buffer keeps the
// label's font afterwards, even if the label misses the clip and nothing is drawn.
void DrawTextAlongLine(TBitmap32& Buffer, const TTextAlongLine& ALabel)
{
    Buffer.Font.Size = ALabel.Font.Size;
    Buffer.Font.Color = ALabel.Font.Color;
    // Bands draw the same labels at once: a copy would count the shared name's references
    // from every thread.
    const QString& name = ALabel.Font.Name;
    // Equal data pointers and sizes prove equal names without comparing the characters.
    const bool same = Buffer.Font.Name.constData() == name.constData() && Buffer.Font.Name.size() == name.size();
    if (!same && Buffer.Font.Name != name)
        Buffer.Font.Name = name;
    // A band meets most labels of the lines it draws not at all.
    const TRect& clip = Buffer.ClipRect();
    if (ALabel.Bottom < clip.Top || ALabel.Top > clip.Bottom)
        return;
    if (ALabel.InRect) {
        DrawTextInRect(Buffer, ALabel.Rect, ALabel.Flags, ALabel.Text);
        return;
    }
    for (const TTextAlongLine::TLine& line : ALabel.Lines) {
        if (line.Angle != 0)
            Buffer.DrawGlyphRun(line.Run, line.X, line.Y, Color32(Buffer.Font.Color));
        else
            Buffer.TextoutFont(line.X, line.Y, line.Text, line.LineFont, 0);
    }
}

void DrawTextAlongLine(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
    double CurOffsetY, double Magnification, const TGPointF& APoint1, const TGPointF& APoint2,
    const QString& AText, int AFontSize, TColor AFontColor, const QString& AFontName, int AKind,
    double AOffsetAlong, double AOffsetAcross)
{
    // The label's room is kept from label to label.
    thread_local TTextAlongLine label;
    // Laid out for this buffer's clip, so characters outside it are left out and no run can serve
    // a later label; at most the measurements are reused, when text and font repeat.
    LayoutTextAlongLine(OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, APoint1, APoint2, AText,
        AFontSize, AFontColor, AFontName, AKind, AOffsetAlong, AOffsetAcross, &Buffer.ClipRect(), label);
    DrawTextAlongLine(Buffer, label);
    // Lets go of the character masks but keeps the vector's memory for the next label.
    label.Lines.clear();
}

// Estimates the rows a label can touch without laying out its characters. ATop and ABottom are
// only widened, so one range can gather several labels; the caller must start it off, for instance
// as an empty range.
void TextAlongLineRows(double OriOffsetY, double CurOffsetY, double Magnification, const TGPointF& APoint1,
    const TGPointF& APoint2, const QString& AText, int AFontSize, const QString& AFontName, int AKind,
    double AOffsetAlong, double AOffsetAcross, double& ATop, double& ABottom)
{
    thread_local TBitmap32 measure;
    measure.Font.Size = AFontSize;
    measure.Font.Name = AFontName;
    int H = 0, W = 0;
    GetMultiLineTextSize(measure, AText, H, W);
    const double len = GPointDistance(APoint1, APoint2);
    const double sine = len != 0 ? std::fabs(APoint2.y - APoint1.y) / len : 0;
    // From the point the label is set at: along the line half its width (in the middle) or its
    // whole width (at an end), across its height beside the offset; a line height more covers
    // glyphs that overshoot their advance, and two pixels the rounding of the anchor.
    const TGPointF at = AKind == 0 ? APoint1
        : AKind == 1               ? APoint2
                                   : TGPointF { (APoint1.x + APoint2.x) / 2, (APoint1.y + APoint2.y) / 2 };
    const double along = (AKind == 2 ? W / 2.0 : double(W)) + std::fabs(AOffsetAlong);
    // For kind 2 with W 40, H 12 and no offsets, a level line gives 0 + 24 + 2 = 26 rows on either
    // side, an upright one 20 + 24 + 2 = 46.
    const double reach = along * sine + 2.0 * H + std::fabs(AOffsetAcross) + std::fabs(AOffsetAlong) + 2;
    const double row = (OriOffsetY + at.y) * Magnification - CurOffsetY;
    // A position that is not a finite number leaves the caller's range as it was.
    if (!std::isfinite(row) || !std::isfinite(reach))
        return;
    ATop = std::min(ATop, row - reach);
    ABottom = std::max(ABottom, row + reach);
}

void DrawTextAtLineMiddle(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
    double CurOffsetY, double Magnification, const TGPointF& APoint1, const TGPointF& APoint2,
    const QString& AText, int AFontSize, TColor AFontColor, const QString& AFontName, int AKind,
    double AOffsetAlong, double AOffsetAcross)
{
    const double B = GPointDistance(APoint1, APoint2) != 0
        ? LineAngleDegrees(APoint1.x, APoint1.y, APoint2.x, APoint2.y)
        : 0;
    const double s = B == 0 ? 0 : std::sin(B * kDegToRad);
    const double c = B == 0 ? 1 : std::cos(B * kDegToRad);
    Buffer.Font.Size = AFontSize;
    Buffer.Font.Color = AFontColor;
    Buffer.Font.Name = AFontName;
    int H = 0, W = 0;
    GetMultiLineTextSize(Buffer, AText, H, W);

    const double m = Magnification;
    const double a = AOffsetAlong / m, b = AOffsetAcross / m;
    const TGPointF mid { (APoint1.x + APoint2.x) / 2, (APoint1.y + APoint2.y) / 2 };
    TGPointF anchor;
    // The text stays level, so the quarter in which the line points decides which corner of the
    // text box lies at the middle: top left below 90 degrees, top right below 180, bottom right
    // below 270 and bottom left beyond. The offsets are then added along and across the line.
    if (B < 90)
        anchor = { mid.x + a * c + b * s, mid.y + a * s + b * c };
    else if (B < 180)
        anchor = { mid.x - W / m + a * c - b * s, mid.y + a * s - b * c };
    else if (B < 270)
        anchor = { mid.x - W / m + a * c + b * s, mid.y - H / m + a * s + b * c };
    else
        anchor = { mid.x + a * c - b * s, mid.y - H / m + a * s - b * c };
    const int X = ToPixel(OriOffsetX, anchor.x, m, CurOffsetX);
    const int Y = ToPixel(OriOffsetY, anchor.y, m, CurOffsetY);
    if (B != 0)
        TextOutRotated(Buffer, X, Y, 0, AText);
    else
        DrawTextInRect(Buffer, { X, Y, X + W, Y + H }, AlignmentOfKind(AKind), AText);
}

void DrawThickLine(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, double ALineWidth,
    TColor AColor, int AAlpha)
{
    const TColor32 color = SetAlpha(Color32(AColor), AAlpha);
    TCaBufferDraw draw;
    draw.SetBorderChecked(true);
    draw.SetOverFlowUsedGdiPlusDraw(true);
    draw.DrawLine(Buffer, X1, Y1, X2, Y2, color, color, ALineWidth);
}

// Text is changed in place: the caller gets it back with its ampersands doubled, and passing that
// string again would double them once more. Unlike DrawTextInRect this honours DT_CALCRECT, and
// Rect then receives the size.
void CanvasTextRect(QPainter& Canvas, TRect& Rect, QString& Text, quint32 TextFormat)
{
    Text = DoubleAmpersands(Text);
    DrawTextFlags(Canvas, Rect, TextFormat, Text);
}

// Y is the top of the text cell, whereas drawText expects the baseline, hence the added ascent.
void CanvasTextOut(QPainter& Canvas, int X, int Y, const QString& Text)
{
    // The canvas output shows a doubled ampersand as one, like the rectangle text drawing.
    Canvas.drawText(QPointF(X, Y + Canvas.fontMetrics().ascent()), StripPrefixes(DoubleAmpersands(Text)));
}

// Angle is in radians. The result is as large as the box around the turned source, cut to whole
// pixels: 100 x 50 turned by a quarter becomes 50 x 100. The pointer returned is never null, but
// the bitmap is empty if a side comes to 0.
std::unique_ptr<TBitmap32> RotateBitmap32(const TBitmap32& Source, double Angle)
{
    const double W = Source.Width(), H = Source.Height();
    const double c = std::fabs(std::cos(Angle)), s = std::fabs(std::sin(Angle));
    const double newW = W * c + H * s, newH = H * c + W * s;
    auto result = std::make_unique<TBitmap32>();
    result->SetSize(TruncPixel(newW), TruncPixel(newH));
    result->DrawMode = dmBlend;
    if (result->Empty() || Source.Empty())
        return result;
    QTransform t;
    // The steps act on the source in reverse order: its centre moves to the origin, is turned
    // there, and then moves to the centre of the result, as W / 2 + (newW - W) / 2 is newW / 2.
    t.translate(W / 2 + (newW - W) / 2, H / 2 + (newH - H) / 2);
    t.rotate(-Angle / kDegToRad); // counter-clockwise on screen
    t.translate(-W / 2, -H / 2);
    QPainter p(&result->Image());
    // Source pixels replace those of the result, alpha included; the corners that the turned
    // source does not reach stay transparent from SetSize.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setTransform(t);
    p.drawImage(0, 0, Source.Image());
    return result;
}

// The scale applies to the coordinate alone, not to the origin offset: X 5, scale 2, offset 10,
// magnification 3 and CurOffset 4 give (10 + 10) * 3 - 4 = 56. The result is not rounded.
double DrawingToBufferX(double X, double OriOffsetX, double CurOffsetX, double Magnification, double HScale)
{
    return (OriOffsetX + X * HScale) * Magnification - CurOffsetX;
}

double DrawingToBufferY(double Y, double OriOffsetY, double CurOffsetY, double Magnification, double VScale)
{
    return (OriOffsetY + Y * VScale) * Magnification - CurOffsetY;
}
