#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCoverageMask.h"
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// Default desktop system colours as 0xRRGGBB, by system colour index.
constexpr quint32 kSystemColors[] = {
    0xC8C8C8,
    0x000000,
    0x99B4D1,
    0xBFCDDB,
    0xF0F0F0,
    0xFFFFFF,
    0x646464,
    0x000000,
    0x000000,
    0x000000,
    0xB4B4B4,
    0xF4F7FC,
    0xABABAB,
    0x0078D7,
    0xFFFFFF,
    0xF0F0F0,
    0xA0A0A0,
    0x6D6D6D,
    0x000000,
    0x000000,
    0xFFFFFF,
    0x696969,
    0xE3E3E3,
    0x000000,
    0xFFFFE1,
    0x000000,
    0x0066CC,
    0xB9D1EA,
    0xD7E4F2,
    0x3399FF,
    0xF0F0F0,
};

constexpr double kPixelRange = 16777216.0; // 2^24

qint64 FloorDiv(qint64 a, qint64 b) // b > 0
{
    qint64 q = a / b;
    if ((a % b) != 0 && a < 0)
        --q;
    return q;
}

qint64 CeilDiv(qint64 a, qint64 b)
{
    return -FloorDiv(-a, b);
} // b > 0

// Walks the pixels of the line from (x1, y1) to (x2, y2) that lie in the clip rectangle:
// plot(x, y, k) with k the step index from the start (used for stipple phases).
template <class F> void WalkLine(int x1, int y1, int x2, int y2, bool last, const TRect& clip, F&& plot)
{
    if (clip.Width() <= 0 || clip.Height() <= 0)
        return;
    const qint64 dx = qint64(x2) - x1, dy = qint64(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    // Work in (major, minor) coordinates.
    // Relative to the clip's low corner (a0, b0), which the walk adds back when it plots.
    const qint64 a0 = xMajor ? clip.Left : clip.Top, b0 = xMajor ? clip.Top : clip.Left;
    const qint64 a1 = (xMajor ? x1 : y1) - a0, b1 = (xMajor ? y1 : x1) - b0;
    const qint64 da = xMajor ? dx : dy, db = xMajor ? dy : dx;
    const qint64 aSize = xMajor ? clip.Width() : clip.Height(), bSize = xMajor ? clip.Height() : clip.Width();
    const qint64 ada = std::llabs(da), adb = std::llabs(db);
    const qint64 sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
    const qint64 n = ada;
    qint64 kFirst = 0, kLast = last ? n : n - 1;
    if (kLast < kFirst)
        return;
    // Major axis: 0 <= a1 + sa*k <= aSize-1.
    if (sa > 0) {
        kFirst = std::max(kFirst, -a1);
        kLast = std::min(kLast, aSize - 1 - a1);
    } else {
        kFirst = std::max(kFirst, a1 - (aSize - 1));
        kLast = std::min(kLast, a1);
    }
    if (kLast < kFirst)
        return;
    // Minor offset off(k) = floor((2k*adb + ada) / (2ada)) must lie in [lo, hi].
    const qint64 lo = sb > 0 ? -b1 : b1 - (bSize - 1);
    const qint64 hi = sb > 0 ? bSize - 1 - b1 : b1;
    if (hi < 0 || (adb == 0 && lo > 0))
        return;
    if (adb > 0) {
        kFirst = std::max(kFirst, CeilDiv(2 * lo * ada - ada, 2 * adb));
        kLast = std::min(kLast, CeilDiv(2 * (hi + 1) * ada - ada, 2 * adb) - 1);
        if (kLast < kFirst)
            return;
    }
    const qint64 den = 2 * std::max<qint64>(ada, 1);
    const qint64 num = 2 * kFirst * adb + ada;
    qint64 q = FloorDiv(num, den), r = num - q * den;
    for (qint64 k = kFirst; k <= kLast; ++k) {
        const qint64 a = a0 + a1 + sa * k, b = b0 + b1 + sb * q;
        if (xMajor)
            plot(int(a), int(b), k);
        else
            plot(int(b), int(a), k);
        r += 2 * adb;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

// Line ends as whole pixels; false when the line cannot reach any bitmap.
bool PixelEnds(int& X1, int& Y1, int& X2, int& Y2)
{
    if (std::abs(qint64(X1)) <= kPixelRange && std::abs(qint64(Y1)) <= kPixelRange
        && std::abs(qint64(X2)) <= kPixelRange && std::abs(qint64(Y2)) <= kPixelRange)
        return true;
    double x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
    if (!ClipLineToPixelRange(x1, y1, x2, y2))
        return false;
    X1 = TruncPixel(x1);
    Y1 = TruncPixel(y1);
    X2 = TruncPixel(x2);
    Y2 = TruncPixel(y2);
    return true;
}

// Text measures of this thread, so that measuring a label does not take Qt's font database
// lock (every engine look-up of a QFont takes it, and bands measure labels on many threads at
// once). A font is named by its family, pixel size and weight.
struct TMeasureKey {
    QString Family;
    int PixelSize;
    int Weight;
    QString Text;
    bool operator==(const TMeasureKey&) const = default;
};

size_t qHash(const TMeasureKey& Key, size_t Seed = 0)
{
    return qHashMulti(Seed, Key.Family, Key.PixelSize, Key.Weight, Key.Text);
}

// Advances shared by the threads of a band redraw: each band that draws a shape measures its
// labels, and a label's text is mostly one no thread has measured (a length, a name). Measured
// once, it serves the other bands; Qt takes its font database lock for every measure.
class TSharedAdvances {
public:
    static TSharedAdvances& Instance()
    {
        static TSharedAdvances advances;
        return advances;
    }
    bool Find(const TMeasureKey& Key, double& Advance) const
    {
        const TShard& shard = ShardOf(Key);
        const std::lock_guard lock(shard.Lock);
        const auto it = shard.Advances.constFind(Key);
        if (it == shard.Advances.cend())
            return false;
        Advance = *it;
        return true;
    }
    void Insert(const TMeasureKey& Key, double Advance)
    {
        TShard& shard = ShardOf(Key);
        const std::lock_guard lock(shard.Lock);
        if (shard.Advances.size() >= kMaxTexts)
            shard.Advances.clear();
        shard.Advances.insert(Key, Advance);
    }

private:
    // Many small tables, each with its own lock, so that threads seldom wait for each other.
    struct TShard {
        mutable std::mutex Lock;
        QHash<TMeasureKey, double> Advances;
    };
    static constexpr size_t kShards = 64;
    static constexpr qsizetype kMaxTexts = 2048; // per shard
    const TShard& ShardOf(const TMeasureKey& Key) const { return FShards[qHash(Key) % kShards]; }
    TShard& ShardOf(const TMeasureKey& Key) { return FShards[qHash(Key) % kShards]; }
    TShard FShards[kShards];
};

// A character's glyph outline: contours of x, y pairs, flattened finely.
struct TTextOutline {
    std::vector<float> XY;
    std::vector<quint32> Ends; // one past each contour's last point
};

class TTextMeasures {
public:
    static TTextMeasures& Local()
    {
        thread_local TTextMeasures measures;
        return measures;
    }
    double Advance(const QFont& Font, const QString& Text)
    {
        TMeasureKey key { Font.family(), Font.pixelSize(), Font.weight(), Text };
        const auto it = FAdvances.constFind(key);
        if (it != FAdvances.cend())
            return *it;
        double advance = 0;
        TSharedAdvances& shared = TSharedAdvances::Instance();
        if (!shared.Find(key, advance)) {
            advance = QFontMetricsF(Font).horizontalAdvance(Text);
            shared.Insert(key, advance);
        }
        if (FAdvances.size() >= kMaxAdvances)
            FAdvances.clear();
        return *FAdvances.insert(std::move(key), advance);
    }
    // Ascent and line height.
    std::pair<double, double> Lines(const QFont& Font)
    {
        TMeasureKey key { Font.family(), Font.pixelSize(), Font.weight(), QString() };
        const auto it = FLines.constFind(key);
        if (it != FLines.cend())
            return *it;
        if (FLines.size() >= kMaxTexts)
            FLines.clear();
        const QFontMetricsF metrics(Font);
        return *FLines.insert(std::move(key), { metrics.ascent(), metrics.height() });
    }

    // A character's outline, laid out by Qt once per thread and font (fallback fonts
    // included), unturned, with the top left of its cell at (0, 0).
    struct TGlyphOutline {
        TTextOutline Shape;
        double Advance = 0;
        double Left = HUGE_VAL, Top = HUGE_VAL, Right = -HUGE_VAL, Bottom = -HUGE_VAL;
    };
    using TFontGlyphs = QHash<char32_t, TGlyphOutline>;
    // The font's characters, to be asked of GlyphIn while no other font is looked up.
    TFontGlyphs& GlyphsOf(const QFont& Font)
    {
        TMeasureKey key { Font.family(), Font.pixelSize(), Font.weight(), QString() };
        auto font = FGlyphs.find(key);
        if (font == FGlyphs.end()) {
            if (FGlyphs.size() >= kMaxFonts)
                FGlyphs.clear();
            font = FGlyphs.insert(std::move(key), TFontGlyphs());
        }
        return *font;
    }
    // The character of Text at At (N code units) in the font of AGlyphs.
    static const TGlyphOutline& GlyphIn(TFontGlyphs& AGlyphs, const QFont& Font, char32_t Code, const QString& Text,
        qsizetype At, qsizetype N, double Ascent)
    {
        auto it = AGlyphs.find(Code);
        if (it == AGlyphs.end()) {
            if (AGlyphs.size() >= kMaxTexts)
                AGlyphs.clear();
            it = AGlyphs.insert(Code, Glyph(Font, Text.mid(At, N), Ascent));
        }
        return *it;
    }

private:
    static TGlyphOutline Glyph(const QFont& Font, const QString& AChar, double Ascent)
    {
        QPainterPath path;
        path.addText(QPointF(0, Ascent), Font, AChar);
        // Flattened at four times the size, so that curves stay within an eighth of a pixel.
        constexpr double kFine = 4;
        TGlyphOutline glyph;
        for (const QPolygonF& contour : path.toSubpathPolygons(QTransform::fromScale(kFine, kFine))) {
            for (const QPointF& pt : contour) {
                glyph.Shape.XY.push_back(float(pt.x() / kFine));
                glyph.Shape.XY.push_back(float(pt.y() / kFine));
            }
            glyph.Shape.Ends.push_back(quint32(glyph.Shape.XY.size() / 2));
        }
        for (size_t k = 0; k + 1 < glyph.Shape.XY.size(); k += 2) {
            glyph.Left = std::min(glyph.Left, double(glyph.Shape.XY[k]));
            glyph.Right = std::max(glyph.Right, double(glyph.Shape.XY[k]));
            glyph.Top = std::min(glyph.Top, double(glyph.Shape.XY[k + 1]));
            glyph.Bottom = std::max(glyph.Bottom, double(glyph.Shape.XY[k + 1]));
        }
        glyph.Advance = QFontMetricsF(Font).horizontalAdvance(AChar);
        return glyph;
    }

    static constexpr qsizetype kMaxTexts = 4096;
    // Labels are mostly texts of their own (lengths): a band measures thousands per redraw.
    static constexpr qsizetype kMaxAdvances = 16384;
    static constexpr qsizetype kMaxFonts = 64;
    QHash<TMeasureKey, double> FAdvances;
    QHash<TMeasureKey, std::pair<double, double>> FLines;
    QHash<TMeasureKey, TFontGlyphs> FGlyphs;
};

} // namespace

// A character's coverage turned by a whole degree with its origin at a quarter-pixel offset,
// as alphas over pixels [Left, Left + Width) x [Top, Top + Height) from the origin's whole pixel.
struct TGlyphMask {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    // Rows of pixels Stride wide, padded with nothing covered to whole groups of four, so that a
    // row's pixels are blended four at a time.
    int Stride = 0;
    // Per row RowBytes() apart, in one block so that a character is fetched at once: the first
    // and one past the last column with coverage (two qint16), then the alphas.
    std::vector<quint8> Rows;
    size_t RowBytes() const { return 4 + size_t(Stride); }
};

namespace {

// A font by its number (FontNumber), a character, a whole degree and a quarter-pixel offset.
struct TGlyphMaskKey {
    quint32 Font;
    char32_t Code;
    qint16 Degrees;
    quint8 QuarterX, QuarterY;
    bool operator==(const TGlyphMaskKey&) const = default;
};

size_t qHash(const TGlyphMaskKey& Key, size_t Seed = 0)
{
    return qHashMulti(Seed, Key.Font, quint32(Key.Code), Key.Degrees, Key.QuarterX, Key.QuarterY);
}

// A number for each font (family, pixel size, weight) that turned text has used, the same on
// every thread; none (false) once too many fonts have been numbered.
bool FontNumber(const QFont& Font, quint32& ANumber)
{
    struct TLast {
        QString Family;
        int PixelSize = -1, Weight = -1;
        quint32 Number = 0;
    };
    thread_local TLast last;
    const QString family = Font.family();
    if (last.PixelSize == Font.pixelSize() && last.Weight == Font.weight() && last.Family == family) {
        ANumber = last.Number;
        return true;
    }
    static std::mutex lock;
    static QHash<TMeasureKey, quint32> numbers;
    constexpr qsizetype kMaxFonts = 1 << 16;
    TMeasureKey key { family, Font.pixelSize(), Font.weight(), QString() };
    {
        const std::lock_guard guard(lock);
        auto it = numbers.constFind(key);
        if (it == numbers.cend()) {
            if (numbers.size() >= kMaxFonts)
                return false;
            it = numbers.insert(key, quint32(numbers.size()));
        }
        ANumber = *it;
    }
    last = TLast { family, key.PixelSize, key.Weight, ANumber };
    return true;
}

// Rendered characters shared by the threads of a band redraw: a label's characters come back
// at the same few angles and offsets in every band and every redraw, and rendering each anew
// from its outline was most of a label's cost. Bounded: a full shard forgets its masks (those
// in use stay alive with their users).
class TGlyphMasks {
public:
    static TGlyphMasks& Instance()
    {
        static TGlyphMasks masks;
        return masks;
    }
    // Each thread keeps the masks it has used in front of the shared ones, so that the bands
    // seldom take a lock.
    // The shared table alone.
    std::shared_ptr<const TGlyphMask> FindInShared(const TGlyphMaskKey& Key) const
    {
        const TShard& shard = FShards[qHash(Key) % kShards];
        const std::lock_guard lock(shard.Lock);
        return shard.Masks.value(Key);
    }
    std::shared_ptr<const TGlyphMask> FindShared(const TGlyphMaskKey& Key) const
    {
        thread_local QHash<TGlyphMaskKey, std::shared_ptr<const TGlyphMask>> front;
        const auto known = front.constFind(Key);
        if (known != front.cend())
            return *known;
        std::shared_ptr<const TGlyphMask> mask = FindInShared(Key);
        if (!mask)
            return nullptr;
        if (front.size() >= kFrontMasks)
            front.clear();
        return *front.insert(Key, std::move(mask));
    }
    void Insert(const TGlyphMaskKey& Key, std::shared_ptr<const TGlyphMask> Mask)
    {
        TShard& shard = FShards[qHash(Key) % kShards];
        const size_t bytes = Mask->Rows.size() + kBytesPerEntry;
        const std::lock_guard lock(shard.Lock);
        if (shard.Bytes + bytes > kMaxBytesPerShard) {
            shard.Masks.clear();
            shard.Bytes = 0;
        }
        if (!shard.Masks.contains(Key))
            shard.Bytes += bytes;
        shard.Masks.insert(Key, std::move(Mask));
    }

private:
    struct TShard {
        mutable std::mutex Lock;
        QHash<TGlyphMaskKey, std::shared_ptr<const TGlyphMask>> Masks;
        size_t Bytes = 0;
    };
    static constexpr size_t kShards = 64;
    static constexpr size_t kBytesPerEntry = 160;
    static constexpr size_t kMaxBytesPerShard = size_t(1) << 20; // 64 MiB in all
    static constexpr qsizetype kFrontMasks = 65536; // pointers only: about 3 MiB a thread
    TShard FShards[kShards];
};

std::shared_ptr<const TGlyphMask> RenderGlyphMask(const TTextOutline& AShape, const QTransform& ATurn, double AOffsetX,
    double AOffsetY)
{
    auto mask = std::make_shared<TGlyphMask>();
    std::vector<double> turned(AShape.XY.size());
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (size_t i = 0; i + 1 < AShape.XY.size(); i += 2) {
        const double x = AShape.XY[i], y = AShape.XY[i + 1];
        turned[i] = ATurn.m11() * x + ATurn.m21() * y + AOffsetX;
        turned[i + 1] = ATurn.m12() * x + ATurn.m22() * y + AOffsetY;
        minX = std::min(minX, turned[i]);
        maxX = std::max(maxX, turned[i]);
        minY = std::min(minY, turned[i + 1]);
        maxY = std::max(maxY, turned[i + 1]);
    }
    if (!(minX <= maxX && minY <= maxY))
        return mask;
    mask->Left = int(std::floor(minX));
    mask->Top = int(std::floor(minY));
    mask->Width = int(std::floor(maxX)) - mask->Left + 1;
    mask->Height = int(std::floor(maxY)) - mask->Top + 1;
    thread_local TCoverageMask coverage;
    coverage.Begin(mask->Left, mask->Top, mask->Width, mask->Height);
    for (size_t c = 0; c < AShape.Ends.size(); ++c) {
        const size_t start = c == 0 ? 0 : AShape.Ends[c - 1], end = AShape.Ends[c];
        for (size_t i = start; i < end; ++i) {
            const size_t j = i + 1 < end ? i + 1 : start;
            coverage.AddEdge(turned[2 * i], turned[2 * i + 1], turned[2 * j], turned[2 * j + 1]);
        }
    }
    coverage.Resolve(false);
    mask->Stride = (mask->Width + 3) & ~3;
    mask->Rows.assign(mask->RowBytes() * size_t(mask->Height), 0);
    for (int y = 0; y < mask->Height; ++y) {
        quint8* row = mask->Rows.data() + size_t(y) * mask->RowBytes();
        qint16 span[2] = { 0, 0 };
        int first = mask->Width, end = 0;
        for (int x = 0; x < mask->Width; ++x) {
            const quint8 a = quint8(std::lround(std::clamp(coverage.At(x, y), 0.0f, 1.0f) * 255));
            row[4 + x] = a;
            if (a) {
                first = std::min(first, x);
                end = x + 1;
            }
        }
        if (first < end) {
            span[0] = qint16(first);
            span[1] = qint16(end);
        }
        std::memcpy(row, span, sizeof span);
    }
    return mask;
}

// The characters of Text turned by AngleDegrees (counter-clockwise on screen) about the text's
// top left, set at the whole pixel (X, Y), appended to ARun with their places taken from there:
// each character's coverage rendered at the nearest whole degree and quarter pixel, placed at
// its exact origin's whole pixel. A run so depends on the text, font and angle alone. Characters
// whose box misses AClip are passed over. AShared: masks looked up in the shared table only,
// not in this thread's front one (a thread that lives for one layout only).
void LayoutGlyphs(const QFont& Font, const QString& Text, double Ascent, int X, int Y, double AngleDegrees,
    const TRect* AClip, bool AShared, TGlyphRun& ARun)
{
    TTextMeasures& measures = TTextMeasures::Local();
    QTransform turn;
    turn.rotate(-AngleDegrees);
    int degrees = int(std::lround(AngleDegrees)) % 360;
    if (degrees < 0)
        degrees += 360;
    QTransform glyphTurn;
    glyphTurn.rotate(-degrees);
    quint32 font = 0;
    const bool numbered = FontNumber(Font, font);
    TTextMeasures::TFontGlyphs& glyphs = measures.GlyphsOf(Font);
    TGlyphMasks& masks = TGlyphMasks::Instance();
    double advance = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const qsizetype n = Text.at(i).isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
        const char32_t code = n == 2 ? QChar::surrogateToUcs4(Text.at(i), Text.at(i + 1)) : Text.at(i).unicode();
        const TTextMeasures::TGlyphOutline& glyph = TTextMeasures::GlyphIn(glyphs, Font, code, Text, i, n, Ascent);
        const double x = advance;
        advance += glyph.Advance;
        i += n - 1;
        if (glyph.Shape.Ends.empty())
            continue;
        const QPointF origin = turn.map(QPointF(x, 0));
        if (AClip) {
            // A box around the turned glyph, whatever its angle.
            const double reach = std::max({ std::fabs(glyph.Left), std::fabs(glyph.Right) })
                + std::max({ std::fabs(glyph.Top), std::fabs(glyph.Bottom) }) + 2;
            const double ox = X + origin.x(), oy = Y + origin.y();
            if (oy + reach < AClip->Top || oy - reach > AClip->Bottom || ox + reach < AClip->Left
                || ox - reach > AClip->Right)
                continue;
        }
        const double qx = std::floor(origin.x() * 4 + 0.5) / 4, qy = std::floor(origin.y() * 4 + 0.5) / 4;
        const double wholeX = std::floor(qx), wholeY = std::floor(qy);
        if (!(std::fabs(wholeX) < 1e9 && std::fabs(wholeY) < 1e9))
            continue;
        const int px = int(wholeX), py = int(wholeY);
        const TGlyphMaskKey key { font, code, qint16(degrees), quint8((qx - wholeX) * 4), quint8((qy - wholeY) * 4) };
        std::shared_ptr<const TGlyphMask> mask
            = !numbered ? nullptr : AShared ? masks.FindInShared(key) : masks.FindShared(key);
        if (!mask) {
            mask = RenderGlyphMask(glyph.Shape, glyphTurn, key.QuarterX / 4.0, key.QuarterY / 4.0);
            if (numbered)
                masks.Insert(key, mask);
        }
        if (mask->Height > 0) {
            ARun.Top = std::min(ARun.Top, py + mask->Top);
            ARun.Bottom = std::max(ARun.Bottom, py + mask->Top + mask->Height);
        }
        const int top = mask->Top, bottom = mask->Top + mask->Height;
        ARun.Glyphs.push_back({ px, py, top, bottom, std::move(mask) });
    }
}

} // namespace

TPixel32 PremultiplyColor32(TColor32 c)
{
    return qPremultiply(c);
}

TColor32 SetAlpha(TColor32 c, int Alpha)
{
    return (c & 0x00FFFFFF) | (quint32(std::clamp(Alpha, 0, 255)) << 24);
}

TColor32 Color32(TColor WinColor)
{
    quint32 bgr = quint32(WinColor);
    if (WinColor < 0) {
        const quint32 index = bgr & 0xFF;
        const quint32 rgb = index < std::size(kSystemColors) ? kSystemColors[index] : 0;
        return 0xFF000000u | rgb;
    }
    return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

TColor WinColor(TColor32 c)
{
    return TColor(quint32(RedComponent(c)) | quint32(GreenComponent(c)) << 8 | quint32(BlueComponent(c)) << 16);
}

QColor ToQColor(TColor32 c)
{
    return QColor(RedComponent(c), GreenComponent(c), BlueComponent(c), AlphaComponent(c));
}

int TruncPixel(double V)
{
    if (std::isnan(V))
        return 0;
    return int(std::clamp(std::trunc(V), -2147483648.0, 2147483647.0));
}

bool ClipLineToPixelRange(double& X1, double& Y1, double& X2, double& Y2)
{
    if (std::isnan(X1) || std::isnan(Y1) || std::isnan(X2) || std::isnan(Y2))
        return false;
    // Liang-Barsky against the square +-2^24.
    const double dx = X2 - X1, dy = Y2 - Y1;
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!(edge(-dx, X1 + kPixelRange) && edge(dx, kPixelRange - X1) && edge(-dy, Y1 + kPixelRange)
            && edge(dy, kPixelRange - Y1)))
        return false;
    const double sx = X1, sy = Y1;
    if (t0 > 0) {
        X1 = sx + t0 * dx;
        Y1 = sy + t0 * dy;
    }
    if (t1 < 1) {
        X2 = sx + t1 * dx;
        Y2 = sy + t1 * dy;
    }
    return true;
}

QString StripPrefixes(const QString& Text)
{
    QString out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] == QLatin1Char('&')) {
            if (i + 1 < Text.size() && Text[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += Text[i];
    }
    return out;
}

void DrawTextFlags(QPainter& Painter, TRect& Rect, quint32 Flags, const QString& Text)
{
    QString text = Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    int qtFlags = 0;
    if (!(Flags & DT_NOPREFIX))
        qtFlags |= Qt::TextShowMnemonic;
    if (Flags & DT_SINGLELINE)
        qtFlags |= Qt::TextSingleLine;
    else if (Flags & DT_WORDBREAK)
        qtFlags |= Qt::TextWordWrap;
    if (Flags & DT_CENTER)
        qtFlags |= Qt::AlignHCenter;
    else if (Flags & DT_RIGHT)
        qtFlags |= Qt::AlignRight;
    else
        qtFlags |= Qt::AlignLeft;
    if (Flags & DT_VCENTER)
        qtFlags |= Qt::AlignVCenter;
    else if (Flags & DT_BOTTOM)
        qtFlags |= Qt::AlignBottom;
    else
        qtFlags |= Qt::AlignTop;
    const QRect r(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    if (Flags & DT_CALCRECT) {
        const QRect need = Painter.fontMetrics().boundingRect(
            (Flags & DT_WORDBREAK) ? r : QRect(Rect.Left, Rect.Top, 0, 0), qtFlags, text);
        Rect.Right = Rect.Left + need.width();
        Rect.Bottom = Rect.Top + need.height();
        return;
    }
    Painter.drawText(r, qtFlags, text);
}

int TFont32::PixelSize() const
{
    if (Size < 0)
        return -Size;
    return int(std::lround(Size * 96.0 / 72.0));
}

QFont TFont32::ToQFont() const
{
    QFont f(Name);
    f.setPixelSize(std::max(1, PixelSize()));
    return f;
}

TBitmap32::TBitmap32(int AWidth, int AHeight)
{
    SetSize(AWidth, AHeight);
}

TBitmap32::TBitmap32(const TBitmap32& Other)
    : Font(Other.Font)
    , DrawMode(Other.DrawMode)
    , FImage(Other.FImage.copy())
    , FClip(Other.FClip)
    , FStipple(Other.FStipple)
    , FStippleCounter(Other.FStippleCounter)
{
}

TBitmap32::TBitmap32(TBitmap32&& Other) noexcept
{
    *this = std::move(Other);
}

TBitmap32& TBitmap32::operator=(const TBitmap32& Other)
{
    if (this != &Other)
        *this = TBitmap32(Other);
    return *this;
}

TBitmap32& TBitmap32::operator=(TBitmap32&& Other) noexcept
{
    if (this == &Other)
        return *this;
    // A painter is bound to its image object, so neither side keeps one.
    EndPaint();
    Other.EndPaint();
    Font = std::move(Other.Font);
    DrawMode = Other.DrawMode;
    FImage = std::move(Other.FImage);
    FClip = Other.FClip;
    FStipple = std::move(Other.FStipple);
    FStippleCounter = Other.FStippleCounter;
    Other.FImage = QImage();
    Other.FClip = TRect();
    return *this;
}

TBitmap32::TBitmap32() = default;
TBitmap32::~TBitmap32() = default;

TBitmap32 TBitmap32::View(TBitmap32& Buffer, const TRect& Clip)
{
    TBitmap32 view;
    view.Font = Buffer.Font;
    view.DrawMode = Buffer.DrawMode;
    if (Buffer.Empty())
        return view;
    QImage& image = Buffer.Image(); // its own painter ends: the views paint now
    view.FImage = QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    const TRect& c = Buffer.FClip;
    view.FClip = { std::max(c.Left, Clip.Left), std::max(c.Top, Clip.Top), std::min(c.Right, Clip.Right),
        std::min(c.Bottom, Clip.Bottom) };
    if (view.FClip.Width() <= 0 || view.FClip.Height() <= 0)
        view.FClip = { c.Left, c.Top, c.Left, c.Top };
    return view;
}

QImage& TBitmap32::Image()
{
    EndPaint();
    return FImage;
}

QPainter& TBitmap32::Painter()
{
    if (!FPainter) {
        FPainter = std::make_unique<QPainter>();
        if (!FImage.isNull()) {
            FPainter->begin(&FImage);
            if (FClip.Left != 0 || FClip.Top != 0 || FClip.Right != Width() || FClip.Bottom != Height())
                FPainter->setClipRect(QRect(FClip.Left, FClip.Top, FClip.Width(), FClip.Height()));
        }
    }
    return *FPainter;
}

void TBitmap32::EndPaint()
{
    FPainter.reset();
}

void TBitmap32::SetSize(int AWidth, int AHeight)
{
    EndPaint();
    if (AWidth <= 0 || AHeight <= 0) {
        FImage = QImage();
        FClip = TRect();
        return;
    }
    FImage = QImage(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    FImage.fill(0);
    FClip = BoundsRect();
}

void TBitmap32::Clear(TColor32 FillColor)
{
    if (FImage.isNull())
        return;
    const TPixel32 p = PremultiplyColor32(FillColor);
    if (FClip.Left == 0 && FClip.Top == 0 && FClip.Right == Width() && FClip.Bottom == Height()) {
        FImage.fill(p);
        return;
    }
    for (int y = FClip.Top; y < FClip.Bottom; ++y)
        std::fill_n(PixelRow(y) + FClip.Left, FClip.Width(), p);
}

TColor32 TBitmap32::Pixel(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height())
        return 0;
    return qUnpremultiply(reinterpret_cast<const TPixel32*>(FImage.constScanLine(Y))[X]);
}

void TBitmap32::SetPixel(int X, int Y, TColor32 Value)
{
    if (X < FClip.Left || Y < FClip.Top || X >= FClip.Right || Y >= FClip.Bottom)
        return;
    PixelRow(Y)[X] = PremultiplyColor32(Value);
}

void TBitmap32::SetPixelTS(int X, int Y, TColor32 Value)
{
    if (X < FClip.Left || Y < FClip.Top || X >= FClip.Right || Y >= FClip.Bottom)
        return;
    TPixel32& p = PixelRow(Y)[X];
    p = PixelOver(PremultiplyColor32(Value), p);
}

void TBitmap32::FillRectTS(const TRect& Rect, TColor32 Value)
{
    const int l = std::max(Rect.Left, FClip.Left), r = std::min(Rect.Right, FClip.Right);
    const int t = std::max(Rect.Top, FClip.Top), b = std::min(Rect.Bottom, FClip.Bottom);
    if (l >= r || t >= b || AlphaComponent(Value) == 0)
        return;
    const TPixel32 src = PremultiplyColor32(Value);
    const quint32 keep = 255 - AlphaComponent(Value);
    for (int y = t; y < b; ++y) {
        TPixel32* row = PixelRow(y);
        if (keep == 0)
            std::fill(row + l, row + r, src);
        else
            for (int x = l; x < r; ++x)
                row[x] = src + MulPixel(row[x], keep);
    }
}

void TBitmap32::FrameRectTS(const TRect& Rect, TColor32 Value)
{
    if (Rect.Width() <= 0 || Rect.Height() <= 0)
        return;
    // Four sides that share no pixel, so that a translucent corner is blended once.
    FillRectTS({ Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1 }, Value);
    if (Rect.Height() > 1)
        FillRectTS({ Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom }, Value);
    if (Rect.Height() > 2) {
        FillRectTS({ Rect.Left, Rect.Top + 1, Rect.Left + 1, Rect.Bottom - 1 }, Value);
        if (Rect.Width() > 1)
            FillRectTS({ Rect.Right - 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1 }, Value);
    }
}

void TBitmap32::BlendMasks(
    const TCoverageMask* Fill, TColor32 FillColor, const TCoverageMask* Stroke, TColor32 StrokeColor)
{
    if (FImage.isNull())
        return;
    // Row by row, the fill and then the stroke, so that each row is fetched once.
    const TCoverageMask* masks[2]
        = { AlphaComponent(FillColor) ? Fill : nullptr, AlphaComponent(StrokeColor) ? Stroke : nullptr };
    const TColor32 colors[2] = { FillColor, StrokeColor };
    const TCoverageMask* shape = masks[0] ? masks[0] : masks[1];
    if (!shape)
        return;
    const int left = shape->Left();
    const int xFirst = std::max(0, FClip.Left - left), xLast = std::min(shape->Width(), FClip.Right - left) - 1;
    const int myFirst = std::max(0, FClip.Top - shape->Top());
    const int myEnd = std::min(shape->Height(), FClip.Bottom - shape->Top());
    // Shapes lie anywhere on a buffer far larger than the caches: each row's pixels would be
    // waited for when first read. They are fetched a few rows early instead.
    constexpr int kRowsAhead = 4;
    uchar* const bits = FImage.bits();
    const qsizetype bpl = FImage.bytesPerLine();
    auto rowAt = [&](int my) { return reinterpret_cast<TPixel32*>(bits + (shape->Top() + my) * bpl) + left; };
    auto fetchRow = [&](int my) {
        int from, to;
        float tail;
        const float* cells;
        if (my >= myEnd || !shape->RowSpan(my, from, to, tail, cells))
            return;
        const char* first = reinterpret_cast<const char*>(rowAt(my) + std::max(from, xFirst));
        const char* last = reinterpret_cast<const char*>(rowAt(my) + std::min(to, xLast));
        for (const char* p = first; p <= last; p += 64)
            __builtin_prefetch(p, 1);
        __builtin_prefetch(last, 1);
    };
    for (int my = myFirst; my < std::min(myFirst + kRowsAhead, myEnd); ++my)
        fetchRow(my);
    for (int my = myFirst; my < myEnd; ++my) {
        fetchRow(my + kRowsAhead);
        TPixel32* row = nullptr;
        for (int m = 0; m < 2; ++m) {
            int from, to;
            float tail;
            const float* cells;
            if (!masks[m] || !masks[m]->RowSpan(my, from, to, tail, cells))
                continue;
            if (!row)
                row = rowAt(my);
            const TColor32 color = colors[m];
            const float alpha = float(AlphaComponent(color));
            const TPixel32 opaque = 0xFF000000u | color;
            int x = std::max(from, xFirst);
            const int end = std::min(to, xLast);
#if defined(__SSE2__)
            const __m128 alpha4 = _mm_set1_ps(alpha), one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f);
            const __m128i opaque4 = _mm_set1_epi32(int(opaque));
            for (; x + 3 <= end; x += 4) {
                const __m128 c = _mm_min_ps(_mm_loadu_ps(cells + x), one);
                const __m128i a = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(alpha4, c), half));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF)
                    continue;
                __m128i* p = reinterpret_cast<__m128i*>(row + x);
                _mm_storeu_si128(p, BlendOpaqueAt4(opaque4, a, _mm_loadu_si128(p)));
            }
#endif
            for (; x <= end; ++x) {
                const quint32 a = quint32(alpha * std::min(cells[x], 1.0f) + 0.5f);
                if (a)
                    row[x] = BlendOpaqueAt(opaque, a, row[x]);
            }
            const quint32 tailAlpha = std::min(quint32(alpha * tail + 0.5f), 255u);
            if (tailAlpha) {
                x = std::max(to + 1, xFirst);
#if defined(__SSE2__)
                const __m128i a = _mm_set1_epi32(int(tailAlpha));
                for (; x + 3 <= xLast; x += 4) {
                    __m128i* p = reinterpret_cast<__m128i*>(row + x);
                    _mm_storeu_si128(p, BlendOpaqueAt4(opaque4, a, _mm_loadu_si128(p)));
                }
#endif
                for (; x <= xLast; ++x)
                    row[x] = BlendOpaqueAt(opaque, tailAlpha, row[x]);
            }
        }
    }
}

void TBitmap32::LineS(int X1, int Y1, int X2, int Y2, TColor32 Value, bool L)
{
    if (FImage.isNull() || !PixelEnds(X1, Y1, X2, Y2))
        return;
    uchar* bits = FImage.bits();
    const qsizetype bpl = FImage.bytesPerLine();
    const TPixel32 p = PremultiplyColor32(Value);
    WalkLine(X1, Y1, X2, Y2, L, FClip,
        [&](int x, int y, qint64) { reinterpret_cast<TPixel32*>(bits + y * bpl)[x] = p; });
}

void TBitmap32::LineTS(int X1, int Y1, int X2, int Y2, TColor32 Value, bool L)
{
    if (FImage.isNull() || AlphaComponent(Value) == 0 || !PixelEnds(X1, Y1, X2, Y2))
        return;
    uchar* bits = FImage.bits();
    const qsizetype bpl = FImage.bytesPerLine();
    const TPixel32 src = PremultiplyColor32(Value);
    const quint32 keep = 255 - AlphaComponent(Value);
    if (keep == 0) {
        WalkLine(X1, Y1, X2, Y2, L, FClip,
            [&](int x, int y, qint64) { reinterpret_cast<TPixel32*>(bits + y * bpl)[x] = src; });
        return;
    }
    WalkLine(X1, Y1, X2, Y2, L, FClip, [&](int x, int y, qint64) {
        TPixel32& p = reinterpret_cast<TPixel32*>(bits + y * bpl)[x];
        p = src + MulPixel(p, keep);
    });
}

void TBitmap32::SetStipple(const QList<TColor32>& Pattern)
{
    FStipple = Pattern;
    FStippleCounter = 0;
}

namespace {

// The steps of a stippled line between its first and last steps that can touch the clip.
struct TDashWalk {
    // Plain pointers: every use of a thread's own object asks whether it is set up.
    const TPixel32* Opaque;
    const float* Alphas;
    uchar* Bits;
    qsizetype Bpl;
    double A1, B1, Sa, Slope;
    int ALo, AHi, BLo, BHi;
    qint64 KFirst, KLast, Phase, Period;
};

// The steps walk one way or the other: each way its own loop, so that no step asks which.
template <bool XMajor> __attribute__((always_inline)) inline void WalkDashes(const TDashWalk& W)
{
    const TPixel32* const opaqueAt = W.Opaque;
    const float* const alphaAt = W.Alphas;
    uchar* const bits = W.Bits;
    const qsizetype bpl = W.Bpl;
    const double a1 = W.A1, b1 = W.B1, sa = W.Sa, slope = W.Slope;
    const int aLo = W.ALo, aHi = W.AHi, bLo = W.BLo, bHi = W.BHi;
    const qint64 period = W.Period;
    auto plot = [&](int major, int minor, qint64 phase, double weight) __attribute__((always_inline)) {
        if (weight <= 0 || minor < bLo || minor >= bHi || major < aLo || major >= aHi)
            return;
        const quint32 a = quint32(double(alphaAt[phase]) * weight + 0.5);
        if (a == 0)
            return;
        TPixel32& p = XMajor ? reinterpret_cast<TPixel32*>(bits + minor * bpl)[major]
                             : reinterpret_cast<TPixel32*>(bits + major * bpl)[minor];
        p = BlendOpaqueAt(opaqueAt[phase], a, p);
    };
    qint64 phase = W.Phase;
    for (qint64 k = W.KFirst; k <= W.KLast; ++k) {
        const int a = int(std::floor(a1 + sa * double(k)));
        const double b = b1 + slope * double(k);
        // Pixels a few steps ahead are fetched early: a steep line meets a new row every step,
        // a flat one the next pixels of its two rows every sixteen.
        if (!XMajor) {
            const int ahead = std::clamp(a + int(sa) * 8, aLo, aHi - 1);
            __builtin_prefetch(bits + ahead * bpl + std::clamp(int(b), bLo, bHi - 1) * 4, 1);
        } else {
            const int ahead = std::clamp(a + int(sa) * 16, aLo, aHi - 1);
            const int row = std::clamp(int(b + slope * 16), bLo, bHi - 1);
            __builtin_prefetch(bits + row * bpl + ahead * 4, 1);
            __builtin_prefetch(bits + std::min(row + 1, bHi - 1) * bpl + ahead * 4, 1);
        }
        int bi = int(b);
        if (bi > b)
            --bi;
        const double frac = b - bi;
        plot(a, bi, phase, 1 - frac);
        plot(a, bi + 1, phase, frac);
        if (++phase == period)
            phase = 0;
    }
}

void WalkDashesPlain(const TDashWalk& W, bool XMajor)
{
    if (XMajor)
        WalkDashes<true>(W);
    else
        WalkDashes<false>(W);
}

#if defined(__x86_64__) || defined(__i386__)
// The same steps where the processor has AVX2, four at a time: the same operations in the same
// order (no fused multiply-add), so the same alphas; the eight pixels of four steps are read at
// once and blended as BlendOpaqueAt does (an alpha of 255 gives the opaque colour itself). A
// pixel outside the clip or of alpha 0 is neither read nor written. The last steps, and
// buffers too large for 32-bit offsets, go one by one.
__attribute__((target("avx2"))) void WalkDashesAvx2(const TDashWalk& W, bool XMajor, bool Offsets32)
{
    TDashWalk rest = W;
    if (Offsets32) {
        const __m256d a1 = _mm256_set1_pd(W.A1), b1 = _mm256_set1_pd(W.B1), sa = _mm256_set1_pd(W.Sa),
                      slope = _mm256_set1_pd(W.Slope), one = _mm256_set1_pd(1.0), half = _mm256_set1_pd(0.5),
                      steps = _mm256_set_pd(3, 2, 1, 0);
        const __m128i aLo = _mm_set1_epi32(W.ALo - 1), aHi = _mm_set1_epi32(W.AHi),
                      bLo = _mm_set1_epi32(W.BLo - 1), bHi = _mm_set1_epi32(W.BHi), zero = _mm_setzero_si128();
        const __m128i bpl = _mm_set1_epi32(int(W.Bpl)), four = _mm_set1_epi32(4);
        const __m128i nextMinor = XMajor ? bpl : four;
        uchar* const bits = W.Bits;
        const qsizetype rowBytes = W.Bpl;
        const int sa1 = int(W.Sa);
        qint64 phase = W.Phase;
        qint64 k = W.KFirst;
        alignas(32) qint32 offsets[8];
        alignas(32) quint32 pixels[8];
        for (; k + 3 <= W.KLast; k += 4) {
            const __m256d kd = _mm256_add_pd(_mm256_set1_pd(double(k)), steps);
            const __m128i a = _mm256_cvttpd_epi32(_mm256_floor_pd(_mm256_add_pd(a1, _mm256_mul_pd(sa, kd))));
            const __m256d b = _mm256_add_pd(b1, _mm256_mul_pd(slope, kd));
            const __m256d bFloor = _mm256_floor_pd(b);
            const __m128i bi = _mm256_cvttpd_epi32(bFloor);
            const __m256d frac = _mm256_sub_pd(b, bFloor);
            qint64 p[4];
            for (int j = 0; j < 4; ++j) {
                p[j] = phase;
                if (++phase == W.Period)
                    phase = 0;
            }
            const __m256d alpha = _mm256_set_pd(double(W.Alphas[p[3]]), double(W.Alphas[p[2]]),
                double(W.Alphas[p[1]]), double(W.Alphas[p[0]]));
            const __m128i al0 = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(alpha, _mm256_sub_pd(one, frac)), half));
            const __m128i al1 = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(alpha, frac), half));
            // Inside the clip along both axes, each pixel of the step's two.
            const __m128i major = a;
            const __m128i majorIn = _mm_and_si128(_mm_cmpgt_epi32(major, aLo), _mm_cmplt_epi32(major, aHi));
            const __m128i bi1 = _mm_add_epi32(bi, _mm_set1_epi32(1));
            const __m128i in0 = _mm_and_si128(majorIn, _mm_and_si128(_mm_cmpgt_epi32(bi, bLo), _mm_cmplt_epi32(bi, bHi)));
            const __m128i in1 = _mm_and_si128(majorIn, _mm_and_si128(_mm_cmpgt_epi32(bi1, bLo), _mm_cmplt_epi32(bi1, bHi)));
            const __m256i write = _mm256_set_m128i(_mm_andnot_si128(_mm_cmpeq_epi32(al1, zero), in1),
                _mm_andnot_si128(_mm_cmpeq_epi32(al0, zero), in0));
            const int mask = _mm256_movemask_ps(_mm256_castsi256_ps(write));
            // Fetched early as the walk one by one does: a steep line meets a new row every step,
            // a flat one the next pixels of its two rows every sixteen.
            if (!XMajor) {
                for (int j = 0; j < 4; ++j) {
                    const int ahead = std::clamp(
                        int(std::floor(W.A1 + W.Sa * double(k + j))) + sa1 * 8, W.ALo, W.AHi - 1);
                    const int col = std::clamp(int(W.B1 + W.Slope * double(k + j)), W.BLo, W.BHi - 1);
                    __builtin_prefetch(bits + ahead * rowBytes + col * 4, 1);
                }
            } else {
                const int ahead = std::clamp(int(std::floor(W.A1 + W.Sa * double(k))) + sa1 * 16, W.ALo, W.AHi - 1);
                const int row = std::clamp(int(W.B1 + W.Slope * double(k) + W.Slope * 16), W.BLo, W.BHi - 1);
                __builtin_prefetch(bits + row * rowBytes + ahead * 4, 1);
                __builtin_prefetch(bits + std::min(row + 1, W.BHi - 1) * rowBytes + ahead * 4, 1);
            }
            if (mask == 0)
                continue;
            const __m128i off0 = XMajor ? _mm_add_epi32(_mm_mullo_epi32(bi, bpl), _mm_mullo_epi32(major, four))
                                        : _mm_add_epi32(_mm_mullo_epi32(major, bpl), _mm_mullo_epi32(bi, four));
            const __m256i off = _mm256_set_m128i(_mm_add_epi32(off0, nextMinor), off0);
            const __m256i dst = _mm256_mask_i32gather_epi32(
                _mm256_setzero_si256(), reinterpret_cast<const int*>(bits), off, write, 1);
            const __m256i opaque = _mm256_set_epi32(int(W.Opaque[p[3]]), int(W.Opaque[p[2]]), int(W.Opaque[p[1]]),
                int(W.Opaque[p[0]]), int(W.Opaque[p[3]]), int(W.Opaque[p[2]]), int(W.Opaque[p[1]]), int(W.Opaque[p[0]]));
            const __m256i blended = _mm256_set_m128i(
                BlendOpaqueAt4(_mm256_extracti128_si256(opaque, 1), al1, _mm256_extracti128_si256(dst, 1)),
                BlendOpaqueAt4(_mm256_castsi256_si128(opaque), al0, _mm256_castsi256_si128(dst)));
            _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), off);
            _mm256_store_si256(reinterpret_cast<__m256i*>(pixels), blended);
            for (unsigned m = unsigned(mask); m; m &= m - 1) {
                const int j = __builtin_ctz(m);
                *reinterpret_cast<quint32*>(bits + offsets[j]) = pixels[j];
            }
        }
        rest.KFirst = k;
        rest.Phase = phase;
    }
    if (XMajor)
        WalkDashes<true>(rest);
    else
        WalkDashes<false>(rest);
}
#endif

} // namespace

void TBitmap32::LineFSP(double X1, double Y1, double X2, double Y2, bool L)
{
    if (FImage.isNull() || FStipple.isEmpty() || !ClipLineToPixelRange(X1, Y1, X2, Y2))
        return;
    const qint64 period = FStipple.size();
    const double dx = X2 - X1, dy = Y2 - Y1;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const double a1 = xMajor ? X1 : Y1, b1 = xMajor ? Y1 : X1;
    const double da = xMajor ? dx : dy, db = xMajor ? dy : dx;
    // The clip along each axis: [lo, hi).
    const int aLo = xMajor ? FClip.Left : FClip.Top, aHi = xMajor ? FClip.Right : FClip.Bottom;
    const int bLo = xMajor ? FClip.Top : FClip.Left, bHi = xMajor ? FClip.Bottom : FClip.Right;
    const qint64 n = qint64(std::fabs(da));
    const double sa = da < 0 ? -1 : 1;
    const double slope = n > 0 ? db / std::fabs(da) : 0;
    qint64 kFirst = 0, kLast = L ? n : n - 1;
    // Keep the steps whose pixels can touch the clip; the counter still advances over the rest.
    auto clampRange = [&](double start, double step, double lo, double hi) {
        if (step == 0) {
            if (start <= lo - 1 || start >= hi)
                kLast = -1;
            return;
        }
        double k0 = (lo - 1 - start) / step, k1 = (hi - start) / step;
        if (k0 > k1)
            std::swap(k0, k1);
        // Compared as doubles first: a tiny step gives bounds far beyond any integer.
        if (std::floor(k0) > double(kFirst))
            kFirst = k0 > double(kLast) ? kLast + 1 : qint64(std::floor(k0));
        if (std::ceil(k1) < double(kLast))
            kLast = k1 < double(kFirst) ? kFirst - 1 : qint64(std::ceil(k1));
    };
    clampRange(a1, sa, aLo, aHi);
    clampRange(b1, slope, bLo, bHi);
    if (kLast < kFirst) {
        FStippleCounter = (FStippleCounter + (L ? n + 1 : n)) % period;
        return;
    }
    // The stipple as opaque pixels with their alphas.
    thread_local std::vector<TPixel32> opaque;
    thread_local std::vector<float> alphas;
    opaque.resize(size_t(period));
    alphas.resize(size_t(period));
    for (qint64 i = 0; i < period; ++i) {
        opaque[size_t(i)] = 0xFF000000u | FStipple.at(i);
        alphas[size_t(i)] = float(AlphaComponent(FStipple.at(i)));
    }
    const TDashWalk walk { opaque.data(), alphas.data(), FImage.bits(), FImage.bytesPerLine(), a1, b1, sa, slope, aLo,
        aHi, bLo, bHi, kFirst, kLast, (FStippleCounter + kFirst) % period, period };
#if defined(__x86_64__) || defined(__i386__)
    if (PixelKernel() >= pkAvx2)
        WalkDashesAvx2(walk, xMajor, FImage.sizeInBytes() < (qsizetype(1) << 31));
    else
#endif
        WalkDashesPlain(walk, xMajor);
    FStippleCounter = (FStippleCounter + (L ? n + 1 : n)) % period;
}

// Rounded up, so that a rectangle of the measured size holds the text without wrapping it.
int TBitmap32::TextWidth(const QString& Text) const
{
    return int(std::ceil(TTextMeasures::Local().Advance(Font.ToQFont(), Text)));
}

int TBitmap32::TextHeight(const QString& Text) const
{
    Q_UNUSED(Text);
    return int(std::ceil(TTextMeasures::Local().Lines(Font.ToQFont()).second));
}

void TBitmap32::Textout(int X, int Y, const QString& Text)
{
    TextoutFont(X, Y, Text, Font.ToQFont(), 0);
}

void TBitmap32::TextoutFont(int X, int Y, const QString& Text, const QFont& AFont, double AngleDegrees)
{
    if (FImage.isNull())
        return;
    const QString text = StripPrefixes(Text);
    TTextMeasures& measures = TTextMeasures::Local();
    const auto [ascent, lineHeight] = measures.Lines(AFont);
    QTransform turn;
    turn.translate(X, Y);
    if (AngleDegrees != 0)
        turn.rotate(-AngleDegrees); // counter-clockwise on screen
    // Text wholly outside the clip is left out before its glyphs are rendered: a turned text
    // renders every glyph anew, and a band of a redraw would do so for each label near it. The
    // box is generous (a line height on every side of the advance).
    const QRectF box = turn.mapRect(
        QRectF(-lineHeight, -lineHeight, measures.Advance(AFont, text) + 2 * lineHeight, 3 * lineHeight));
    if (box.right() < FClip.Left || box.left() > FClip.Right || box.bottom() < FClip.Top
        || box.top() > FClip.Bottom)
        return;
    if (AngleDegrees != 0) {
        // The run keeps its room from text to text.
        thread_local TGlyphRun run;
        LayoutGlyphs(AFont, text, ascent, X, Y, AngleDegrees, &FClip, false, run);
        DrawGlyphRun(run, X, Y, Color32(Font.Color));
        run.Glyphs.clear();
        run.Top = INT_MAX;
        run.Bottom = INT_MIN;
        return;
    }
    QPainter& p = Painter();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(AFont);
    p.setPen(ToQColor(Color32(Font.Color)));
    p.setTransform(turn);
    p.drawText(QPointF(0, ascent), text);
    p.resetTransform();
}

void TBitmap32::LayoutTurnedText(int X, int Y, const QString& Text, const QFont& AFont, double AngleDegrees,
    const TRect* AClip, bool AShared, TGlyphRun& ARun)
{
    LayoutGlyphs(AFont, StripPrefixes(Text), TTextMeasures::Local().Lines(AFont).first, X, Y, AngleDegrees, AClip,
        AShared, ARun);
}

namespace {
#if defined(__x86_64__) || defined(__i386__)
#define CA_GLYPH_AVX512 1
// MulPixels8 on sixteen pixels: the same steps, lane for lane, on the widest registers.
__attribute__((target("avx512f,avx512bw"), always_inline)) inline __m512i MulPixels16(__m512i P, __m512i A)
{
    // The masked forms with every lane set: the plain ones leave GCC 12 warning of undefined
    // sources.
    constexpr __mmask16 all = 0xFFFF;
    const __m512i zero = _mm512_setzero_si512(), round = _mm512_set1_epi16(0x80);
    const __m512i a16 = _mm512_or_si512(A, _mm512_maskz_slli_epi32(all, A, 16));
    __m512i lo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(P, zero), _mm512_maskz_unpacklo_epi32(all, a16, a16));
    __m512i hi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(P, zero), _mm512_maskz_unpackhi_epi32(all, a16, a16));
    lo = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(lo, _mm512_srli_epi16(lo, 8)), round), 8);
    hi = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(hi, _mm512_srli_epi16(hi, 8)), round), 8);
    return _mm512_packus_epi16(lo, hi);
}

// Pixels [X0, X1) of a row at the coverages Cover[X0..X1), sixteen at a time: masked loads and
// stores keep to the row and the mask, and a pixel at coverage 0 comes out as it was.
__attribute__((target("avx512f,avx512vl,avx512bw"))) void BlendCoverageRow16(
    TPixel32* Row, const quint8* Cover, int X0, int X1, TPixel32 Opaque)
{
    const __m512i opaque = _mm512_set1_epi32(int(Opaque)), full = _mm512_set1_epi32(255);
    for (int x = X0; x < X1; x += 16) {
        const __mmask16 lanes = __mmask16((1u << std::min(16, X1 - x)) - 1);
        const __m512i a = _mm512_maskz_cvtepu8_epi32(0xFFFF, _mm_maskz_loadu_epi8(lanes, Cover + x));
        if (_mm512_test_epi32_mask(a, a) == 0)
            continue;
        TPixel32* at = Row + x;
        const __m512i dst = _mm512_maskz_loadu_epi32(lanes, at);
        _mm512_mask_storeu_epi32(
            at, lanes, _mm512_add_epi32(MulPixels16(opaque, a), MulPixels16(dst, _mm512_sub_epi32(full, a))));
    }
}
#endif

std::atomic<quint8> WidestPixelKernel { pkAvx512 };
} // namespace

TPixelKernel PixelKernel()
{
    static const TPixelKernel has = [] {
#if defined(__x86_64__) || defined(__i386__)
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
            && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw"))
            return pkAvx512;
        if (__builtin_cpu_supports("avx2"))
            return pkAvx2;
#endif
        return pkScalar;
    }();
    return TPixelKernel(std::min(quint8(has), WidestPixelKernel.load(std::memory_order_relaxed)));
}

void LimitPixelKernel(TPixelKernel AWidest) { WidestPixelKernel.store(AWidest, std::memory_order_relaxed); }

namespace {
// Pixels [X0, X1) of a row blended in Opaque at the coverages Cover[X0..X1) scaled by Alpha;
// Cover may be read up to GroupsEnd (nothing covered there), in groups of four.
struct TSpanBlend {
    TPixel32 Opaque;
    quint32 Alpha;
#if defined(CA_GLYPH_AVX512)
    bool Wide;
#endif
#if defined(__SSE2__)
    __m128i Opaque4, Zero;
#endif
    explicit TSpanBlend(TColor32 Color)
        : Opaque(0xFF000000u | Color), Alpha(AlphaComponent(Color))
#if defined(CA_GLYPH_AVX512)
        , Wide(PixelKernel() == pkAvx512)
#endif
#if defined(__SSE2__)
        , Opaque4(_mm_set1_epi32(int(Opaque))), Zero(_mm_setzero_si128())
#endif
    {
    }
    __attribute__((always_inline)) void operator()(
        TPixel32* Row, const quint8* Cover, int X0, int X1, int GroupsEnd) const
    {
        int bx = X0;
        if (Alpha == 255) {
#if defined(CA_GLYPH_AVX512)
            if (Wide) {
                BlendCoverageRow16(Row, Cover, X0, X1, Opaque);
                return;
            }
#endif
#if defined(__SSE2__)
            // A pixel the mask does not cover is blended at alpha 0, which leaves it as it is.
            for (; bx < X1 && bx + 4 <= GroupsEnd; bx += 4) {
                quint32 c4;
                std::memcpy(&c4, Cover + bx, 4);
                if (c4 == 0)
                    continue;
                const __m128i a = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(c4)), Zero), Zero);
                __m128i* at = reinterpret_cast<__m128i*>(Row + bx);
                _mm_storeu_si128(at, BlendOpaqueAt4(Opaque4, a, _mm_loadu_si128(at)));
            }
#else
            (void)GroupsEnd;
#endif
            for (; bx < X1; ++bx)
                if (const quint32 a = Cover[bx])
                    Row[bx] = BlendOpaqueAt(Opaque, a, Row[bx]);
            return;
        }
        for (; bx < X1; ++bx)
            Blend1(Row[bx], Cover[bx]);
    }
    __attribute__((always_inline)) void Blend1(TPixel32& APixel, quint32 ACover) const
    {
        const quint32 a = Alpha == 255 ? ACover : (ACover * Alpha + 127) / 255;
        if (a)
            APixel = BlendOpaqueAt(Opaque, a, APixel);
    }
};

// Merged coverage: every row of the run met by the clip blended once, then the pixels that
// later characters cover again.
void DrawMergedRun(uchar* Bits, qsizetype Bpl, const TRect& Clip, const TGlyphRun::TMerged& AMerged, qint64 X,
    qint64 Y, const TSpanBlend& Blend)
{
    using TRow = TGlyphRun::TMerged::TRow;
    const qint64 top = Y + AMerged.Top;
    const qint64 y0 = std::max<qint64>(Clip.Top, top);
    const qint64 y1 = std::min<qint64>(Clip.Bottom, top + qint64(AMerged.Rows.size()));
    if (y0 >= y1)
        return;
    // The rows' pixels are seldom in the cache (runs lie all over the buffer): all are asked
    // for at once, rather than each waited for in turn.
    for (qint64 y = y0; y < y1; ++y) {
        const TRow& r = AMerged.Rows[size_t(y - top)];
        const qint64 x0 = std::max<qint64>(Clip.Left, X + r.First);
        const qint64 x1 = std::min<qint64>(Clip.Right, X + r.First + r.Length);
        if (x0 >= x1)
            continue;
        const TPixel32* row = reinterpret_cast<const TPixel32*>(Bits + y * Bpl);
        for (qint64 x = x0; x < x1; x += 16)
            __builtin_prefetch(row + x, 1);
        __builtin_prefetch(row + x1 - 1, 1);
    }
    for (qint64 y = y0; y < y1; ++y) {
        const TRow& r = AMerged.Rows[size_t(y - top)];
        const qint64 left = X + r.First;
        const qint64 x0 = std::max<qint64>(Clip.Left, left), x1 = std::min<qint64>(Clip.Right, left + r.Length);
        const quint8* cover = AMerged.Alphas.data() + r.Offset - left;
        if (x0 >= x1)
            continue;
        // Whole groups of four from the row's first column, within the clip.
        const qint64 groupsEnd = std::min<qint64>(Clip.Right, left + r.Padded());
        Blend(reinterpret_cast<TPixel32*>(Bits + y * Bpl), cover, int(x0), int(x1), int(groupsEnd));
    }
    for (const TGlyphRun::TMerged::TOverlap& o : AMerged.Overlaps) {
        const qint64 px = X + o.X, py = Y + o.Y;
        if (py >= Clip.Top && py < Clip.Bottom && px >= Clip.Left && px < Clip.Right)
            Blend.Blend1(reinterpret_cast<TPixel32*>(Bits + py * Bpl)[px], o.A);
    }
}
} // namespace

namespace {
// What all merged runs hold; bounded, as a view of very many labels would otherwise keep
// some two kilobytes for every label on it.
std::atomic<qint64> MergedBytes { 0 };
constexpr qint64 kMaxMergedBytes = qint64(256) << 20;

bool TakeMergedBytes(size_t ABytes)
{
    if (MergedBytes.fetch_add(qint64(ABytes), std::memory_order_relaxed) + qint64(ABytes) <= kMaxMergedBytes)
        return true;
    MergedBytes.fetch_sub(qint64(ABytes), std::memory_order_relaxed);
    return false;
}
} // namespace

TGlyphRun::TMerged::TShare::TShare(const TShare& Other) : FBytes(Other.FBytes)
{
    MergedBytes.fetch_add(qint64(FBytes), std::memory_order_relaxed);
}

TGlyphRun::TMerged::TShare& TGlyphRun::TMerged::TShare::operator=(const TShare& Other)
{
    MergedBytes.fetch_add(qint64(Other.FBytes) - qint64(FBytes), std::memory_order_relaxed);
    FBytes = Other.FBytes;
    return *this;
}

TGlyphRun::TMerged::TShare& TGlyphRun::TMerged::TShare::operator=(TShare&& Other) noexcept
{
    if (this != &Other) {
        MergedBytes.fetch_sub(qint64(FBytes), std::memory_order_relaxed);
        FBytes = std::exchange(Other.FBytes, 0);
    }
    return *this;
}

TGlyphRun::TMerged::TShare::~TShare() { MergedBytes.fetch_sub(qint64(FBytes), std::memory_order_relaxed); }

void TBitmap32::MergeGlyphRun(TGlyphRun& ARun)
{
    TGlyphRun::TMerged& merged = ARun.Merged;
    merged = TGlyphRun::TMerged();
    if (ARun.Top >= ARun.Bottom)
        return;
    qint64 left = std::numeric_limits<qint64>::max(), right = std::numeric_limits<qint64>::min();
    for (const TGlyphRun::TGlyph& glyph : ARun.Glyphs)
        if (glyph.Mask->Width > 0 && glyph.Mask->Height > 0) {
            left = std::min(left, qint64(glyph.X) + glyph.Mask->Left);
            right = std::max(right, qint64(glyph.X) + glyph.Mask->Left + glyph.Mask->Width);
        }
    const qint64 width = right - left, height = qint64(ARun.Bottom) - ARun.Top;
    // A row's columns are kept in 16 bits; the characters serve as well for larger runs.
    constexpr qint64 kMaxPixels = qint64(1) << 22, kReach = 32767;
    if (width <= 0 || height <= 0 || width > kMaxPixels / height || left < -kReach || right > kReach
        || ARun.Top < -kReach || ARun.Bottom > kReach)
        return;
    if (MergedBytes.load(std::memory_order_relaxed) >= kMaxMergedBytes)
        return;
    // The coverage so far, all zero between runs: only the spans written are cleared again.
    thread_local std::vector<quint8> grid;
    // Sixteen more, for the last row's groups of sixteen.
    if (grid.size() < size_t(width * height) + 16)
        grid.resize(size_t(width * height) + 16, 0);
    thread_local std::vector<std::pair<qint32, qint32>> spans;
    spans.assign(size_t(height), { qint32(width), 0 });
    for (const TGlyphRun::TGlyph& glyph : ARun.Glyphs) {
        const TGlyphMask& mask = *glyph.Mask;
        const qint64 gx = qint64(glyph.X) + mask.Left - left;
        for (int y = 0; y < mask.Height; ++y) {
            const quint8* record = mask.Rows.data() + size_t(y) * mask.RowBytes();
            qint16 span[2];
            std::memcpy(span, record, sizeof span);
            if (span[0] >= span[1])
                continue;
            const qint64 gy = qint64(glyph.Y) + mask.Top + y - ARun.Top;
            quint8* row = grid.data() + gy * width + gx;
            auto overlap = [&](int x, quint8 a) {
                merged.Overlaps.push_back({ qint16(gx + x + left), qint16(gy + ARun.Top), a });
            };
            int x = span[0];
#if defined(__SSE2__)
            // Sixteen columns at a time while the mask's bytes last: the coverage goes where
            // nothing is yet, and a column covered already is an overlap (seldom).
            const size_t bytesLeft = mask.Rows.size() - size_t(y) * mask.RowBytes();
            const __m128i zero = _mm_setzero_si128();
            for (; x < span[1] && size_t(4 + x + 16) <= bytesLeft; x += 16) {
                const int lanes = std::min(16, span[1] - x);
                const int valid = lanes == 16 ? 0xFFFF : (1 << lanes) - 1;
                const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                const __m128i c = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 4 + x)),
                    _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                        _mm_set1_epi8(char(lanes))));
                const __m128i free = _mm_cmpeq_epi8(g, zero);
                int both = ~(_mm_movemask_epi8(free) | _mm_movemask_epi8(_mm_cmpeq_epi8(c, zero))) & valid;
                for (; both; both &= both - 1) {
                    const int k = __builtin_ctz(both);
                    overlap(x + k, record[4 + x + k]);
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(g, _mm_and_si128(c, free)));
            }
#endif
            for (; x < span[1]; ++x) {
                const quint8 a = record[4 + x];
                if (!a)
                    continue;
                if (!row[x])
                    row[x] = a;
                else
                    overlap(x, a);
            }
            auto& s = spans[size_t(gy)];
            s.first = std::min(s.first, qint32(gx + span[0]));
            s.second = std::max(s.second, qint32(gx + span[1]));
        }
    }
    size_t bytes = 0;
    for (const auto& s : spans)
        if (s.first < s.second)
            bytes += size_t(s.second - s.first + 3) & ~size_t(3);
    const size_t held = bytes + size_t(height) * sizeof(TGlyphRun::TMerged::TRow)
        + merged.Overlaps.size() * sizeof(TGlyphRun::TMerged::TOverlap);
    if (!TakeMergedBytes(held)) {
        for (qint64 y = 0; y < height; ++y)
            if (spans[size_t(y)].first < spans[size_t(y)].second)
                std::fill(grid.data() + y * width + spans[size_t(y)].first,
                    grid.data() + y * width + spans[size_t(y)].second, quint8(0));
        merged = TGlyphRun::TMerged();
        return;
    }
    merged.Share = TGlyphRun::TMerged::TShare(held);
    merged.Top = ARun.Top;
    merged.Rows.resize(size_t(height));
    merged.Alphas.reserve(bytes);
    for (qint64 y = 0; y < height; ++y) {
        const auto [first, end] = spans[size_t(y)];
        TGlyphRun::TMerged::TRow& r = merged.Rows[size_t(y)];
        r = { qint16(first + left), 0, quint32(merged.Alphas.size()) };
        if (first >= end)
            continue;
        r.Length = quint16(end - first);
        quint8* row = grid.data() + y * width;
        merged.Alphas.insert(merged.Alphas.end(), row + first, row + end);
        merged.Alphas.resize((merged.Alphas.size() + 3) & ~size_t(3), 0);
        std::fill(row + first, row + end, quint8(0));
    }
    ARun.Glyphs.clear();
    ARun.Glyphs.shrink_to_fit();
}

void TBitmap32::DrawGlyphRun(const TGlyphRun& ARun, int X, int Y, TColor32 Color)
{
    if (FImage.isNull() || qint64(Y) + ARun.Bottom <= FClip.Top || qint64(Y) + ARun.Top >= FClip.Bottom)
        return;
    const TRect& clip = FClip;
    const TSpanBlend blend(Color);
    // The pixels as the buffer's own blending writes them, its painter left open.
    uchar* const bits = FImage.bits();
    const qsizetype bpl = FImage.bytesPerLine();
    if (!ARun.Merged.Rows.empty()) {
        DrawMergedRun(bits, bpl, clip, ARun.Merged, X, Y, blend);
        return;
    }
    const size_t count = ARun.Glyphs.size();
    // Only the characters that meet the clip's rows are fetched; the masks lie all over memory,
    // so the next ones are fetched while this one is blended.
    const TGlyphRun::TGlyph* const glyphs = ARun.Glyphs.data();
    auto meets = [&](const TGlyphRun::TGlyph& G) {
        return qint64(Y) + G.Y + G.Bottom > clip.Top && qint64(Y) + G.Y + G.Top < clip.Bottom;
    };
    for (size_t k = 0; k < count; ++k) {
        const TGlyphRun::TGlyph& glyph = glyphs[k];
        if (!meets(glyph))
            continue;
        if (k + 2 < count && meets(glyphs[k + 2]))
            __builtin_prefetch(glyphs[k + 2].Mask.get());
        if (k + 1 < count && meets(glyphs[k + 1]))
            __builtin_prefetch(glyphs[k + 1].Mask->Rows.data());
        const TGlyphMask& mask = *glyph.Mask;
        // Far beyond the clip a place would not fit an int.
        if (std::abs(qint64(X) + glyph.X) > kPixelRange || std::abs(qint64(Y) + glyph.Y) > kPixelRange)
            continue;
        const int px = X + glyph.X, py = Y + glyph.Y;
        const int left = px + mask.Left;
        const int y0 = std::max(clip.Top, py + mask.Top), y1 = std::min(clip.Bottom, py + mask.Top + mask.Height);
        // Groups of four within the mask's padded row and the clip.
        const int groupsEnd = std::min(clip.Right, left + mask.Stride);
        for (int y = y0; y < y1; ++y) {
            const size_t my = size_t(y - py - mask.Top);
            const quint8* record = mask.Rows.data() + my * mask.RowBytes();
            qint16 span[2];
            std::memcpy(span, record, sizeof span);
            const int x0 = std::max(clip.Left, left + span[0]), x1 = std::min(clip.Right, left + span[1]);
            if (x0 >= x1)
                continue;
            blend(reinterpret_cast<TPixel32*>(bits + y * bpl), record + 4 - left, x0, x1, groupsEnd);
        }
    }
}
