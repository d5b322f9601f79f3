#pragma once
// The drawing buffer: a 32-bit bitmap (QImage, Format_ARGB32_Premultiplied) with the current
// font and the one-pixel line primitives that the drawing code relies on. Colours are given and
// read as 0xAARRGGBB; the pixel accessors convert.
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <climits>
#include <memory>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

class QPainter;
class TCoverageMask;
struct TGlyphMask;

// 32-bit colour 0xAARRGGBB.
using TColor32 = quint32;
// Windows colour 0x00BBGGRR; values with the top byte 0xFF name system colours.
using TColor = qint32;

constexpr TColor32 clBlack32 = 0xFF000000;
constexpr TColor32 clWhite32 = 0xFFFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clWindowText = TColor(0xFF000008);
// No colour at all (a layer or item that has none).
constexpr TColor clNone = 0x1FFFFFFF;

inline int AlphaComponent(TColor32 c)
{
    return int(c >> 24);
}
inline int RedComponent(TColor32 c)
{
    return int((c >> 16) & 0xFF);
}
inline int GreenComponent(TColor32 c)
{
    return int((c >> 8) & 0xFF);
}
inline int BlueComponent(TColor32 c)
{
    return int(c & 0xFF);
}
// The red, green and blue of c with the alpha clamped to 0..255.
TColor32 SetAlpha(TColor32 c, int Alpha);
// Windows colour to an opaque 32-bit colour; system colours are resolved.
TColor32 Color32(TColor WinColor);
// The red, green and blue of c as a Windows colour; the alpha is dropped.
TColor WinColor(TColor32 c);
QColor ToQColor(TColor32 c);

// Pixels of the buffer's own format: premultiplied 0xAARRGGBB.
using TPixel32 = quint32;
TPixel32 PremultiplyColor32(TColor32 c);
// Each channel of P times A / 255, rounded; A in 0..255.
inline TPixel32 MulPixel(TPixel32 P, quint32 A)
{
    quint32 t = (P & 0x00FF00FFu) * A;
    t = ((t + ((t >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    quint32 u = ((P >> 8) & 0x00FF00FFu) * A;
    u = (u + ((u >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
    return u | t;
}
// Src (premultiplied) over Dst.
inline TPixel32 PixelOver(TPixel32 Src, TPixel32 Dst)
{
    return Src + MulPixel(Dst, 255 - (Src >> 24));
}
// Opaque (0xFF, r, g, b) at alpha A (0..255) over Dst. Always inline: the compiler would
// otherwise call out for it from the hottest loops.
__attribute__((always_inline)) inline TPixel32 BlendOpaqueAt(TPixel32 Opaque, quint32 A, TPixel32 Dst)
{
    return A >= 255 ? Opaque : MulPixel(Opaque, A) + MulPixel(Dst, 255 - A);
}

#if defined(__SSE2__)
// Four pixels at once, each with its own alpha (32-bit lanes, 0..255): the same rounding as
// MulPixel and BlendOpaqueAt, channel by channel. Always inline: they run for every four pixels
// of the hottest loops.
__attribute__((always_inline)) inline __m128i MulPixels4(__m128i P, __m128i A)
{
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(0x80);
    const __m128i a16 = _mm_or_si128(A, _mm_slli_epi32(A, 16));
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(P, zero), _mm_unpacklo_epi32(a16, a16));
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(P, zero), _mm_unpackhi_epi32(a16, a16));
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), round), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), round), 8);
    return _mm_packus_epi16(lo, hi);
}
__attribute__((always_inline)) inline __m128i BlendOpaqueAt4(__m128i Opaque, __m128i A, __m128i Dst)
{
    return _mm_add_epi32(MulPixels4(Opaque, A), MulPixels4(Dst, _mm_sub_epi32(_mm_set1_epi32(255), A)));
}
#endif
#if defined(__x86_64__) || defined(__i386__)
// MulPixels4 on eight pixels, for the kernels of processors with AVX2: the same steps on the
// wider registers (two calls of MulPixels4 cost a fifth more of a band's time).
__attribute__((target("avx2"), always_inline)) inline __m256i MulPixels8(__m256i P, __m256i A)
{
    const __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi16(0x80);
    const __m256i a16 = _mm256_or_si256(A, _mm256_slli_epi32(A, 16));
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(P, zero), _mm256_unpacklo_epi32(a16, a16));
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(P, zero), _mm256_unpackhi_epi32(a16, a16));
    lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), round), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), round), 8);
    return _mm256_packus_epi16(lo, hi);
}
#endif

// The vector kernels that blend pixels (bands, characters): the widest the processor has is
// used unless the choice is limited. All give the same pixels; tests limit it to compare them.
enum TPixelKernel : quint8 { pkScalar, pkAvx2, pkAvx512 };
TPixelKernel PixelKernel();
void LimitPixelKernel(TPixelKernel AWidest);

// Rectangle with exclusive right and bottom edges.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// Point and rectangle of single-precision values, as shapes report their extent.
struct TFloatPoint {
    float X = 0;
    float Y = 0;
};

struct TFloatRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
};

// Flags of the rectangle text drawing.
enum : quint32 {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

// Draws Text into Rect with DT_ flags. Without DT_NOPREFIX "&&" shows as one "&" and a single
// "&" is dropped. With DT_CALCRECT nothing is drawn and Rect gets the size the text needs.
void DrawTextFlags(QPainter& Painter, TRect& Rect, quint32 Flags, const QString& Text);
// Text as plain text output shows it: "&&" as one "&", a single "&" dropped.
QString StripPrefixes(const QString& Text);

enum TDrawMode : quint8 { dmOpaque, dmBlend };

// The characters of a turned text: each one's rendered coverage and the whole pixel of its
// origin from the pixel the text is set at. Laid out once, it is blended into any band of the
// buffer by DrawGlyphRun, by several threads at once (it is only read), at that pixel or any
// other; it keeps its masks alive.
struct TGlyphRun {
    struct TGlyph {
        int X, Y;
        // The rows [Top, Bottom) of its mask from Y, so that a band passes over the characters
        // outside its rows without fetching their masks.
        int Top, Bottom;
        std::shared_ptr<const TGlyphMask> Mask;
    };
    std::vector<TGlyph> Glyphs;
    // The rows [Top, Bottom) its coverage reaches; Top >= Bottom when it has none.
    int Top = INT_MAX, Bottom = INT_MIN;
    // The characters' coverage in one mask (MergeGlyphRun), for a run that every band of a
    // redraw draws: a row of the buffer is then blended once for the run, not once for each
    // character whose box reaches it (their boxes overlap, and each blend waited for the one
    // before). A pixel that a later character covers too is blended again from Overlaps, in
    // the characters' order, so that the pixels are those of the characters drawn one by one.
    struct TMerged {
        struct TRow {
            // The alphas of columns [First, First + Length) from the run's origin, from Offset
            // in Alphas (one row after the other, each padded with nothing covered to whole
            // groups of four), so that a band starting inside the run finds its rows at once.
            qint16 First;
            quint16 Length;
            quint32 Offset;
            size_t Padded() const { return (size_t(Length) + 3) & ~size_t(3); }
        };
        struct TOverlap {
            qint16 X, Y;
            quint8 A;
        };
        int Top = 0; // the row of Rows[0] from the run's origin
        std::vector<TRow> Rows;
        std::vector<quint8> Alphas;
        std::vector<TOverlap> Overlaps;
        // The bytes of these counted against what all merged runs may hold together (a view
        // of very many labels keeps the rest as their characters).
        class TShare {
        public:
            TShare() = default;
            explicit TShare(size_t ABytes) : FBytes(ABytes) { }
            TShare(const TShare& Other);
            TShare(TShare&& Other) noexcept : FBytes(std::exchange(Other.FBytes, 0)) { }
            TShare& operator=(const TShare& Other);
            TShare& operator=(TShare&& Other) noexcept;
            ~TShare();

        private:
            size_t FBytes = 0;
        } Share;
    } Merged;
};

struct TFont32 {
    QString Name = QStringLiteral("Tahoma");
    int Size = 8; // points at 96 pixels per inch
    TColor Color = clWindowText;
    // Em height in pixels.
    int PixelSize() const;
    QFont ToQFont() const;
};

class TBitmap32 {
public:
    TBitmap32();
    TBitmap32(int AWidth, int AHeight);
    // A copy holds its own pixels; a moved-from bitmap is empty.
    TBitmap32(const TBitmap32& Other);
    TBitmap32(TBitmap32&& Other) noexcept;
    TBitmap32& operator=(const TBitmap32& Other);
    TBitmap32& operator=(TBitmap32&& Other) noexcept;
    ~TBitmap32();

    // A view of the rows of Clip (cut to Buffer's clip): it writes into Buffer's pixels and
    // draws nothing outside Clip, with a painter of its own. Buffer must outlive it and keep
    // its size; views of rows that do not overlap may be drawn on different threads at once.
    static TBitmap32 View(TBitmap32& Buffer, const TRect& Clip);

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    bool Empty() const { return FImage.isNull(); }
    TRect BoundsRect() const { return { 0, 0, Width(), Height() }; }
    // Every drawing operation keeps to this rectangle (the bounds, or a view's rows).
    const TRect& ClipRect() const { return FClip; }
    // New size, all pixels 0 (transparent).
    void SetSize(int AWidth, int AHeight);
    void Clear(TColor32 FillColor = clBlack32);

    TColor32 Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor32 Value);
    // Blends Value over the pixel; ignored outside the clip.
    void SetPixelTS(int X, int Y, TColor32 Value);
    // The rectangle filled with Value, or its one-pixel frame, blended and cut to the clip.
    void FillRectTS(const TRect& Rect, TColor32 Value);
    void FrameRectTS(const TRect& Rect, TColor32 Value);

    // The image for painting or handing on: ends the bitmap's own painter first.
    QImage& Image();
    const QImage& Image() const { return FImage; }
    // Row Y of premultiplied pixels, for the back ends' own fillers (no clip check).
    TPixel32* PixelRow(int Y) { return reinterpret_cast<TPixel32*>(FImage.scanLine(Y)); }
    // The bitmap's painter, opened on first use and kept until Image(), SetSize or the end:
    // clipped to ClipRect, state as the last user left it (set what you rely on).
    QPainter& Painter();
    void EndPaint();

    TFont32 Font;
    TDrawMode DrawMode = dmOpaque;

    // Blends FillColor and then StrokeColor over the pixels of their masks, the alphas scaled
    // by the coverage; a mask may be null, and two masks cover the same rectangle.
    void BlendMasks(
        const TCoverageMask* Fill, TColor32 FillColor, const TCoverageMask* Stroke, TColor32 StrokeColor);

    // One-pixel lines between whole pixels, clipped to the bitmap; L draws the last pixel.
    void LineS(int X1, int Y1, int X2, int Y2, TColor32 Value, bool L = false);
    void LineTS(int X1, int Y1, int X2, int Y2, TColor32 Value, bool L = false);
    // Anti-aliased line whose successive pixels take the successive stipple colours.
    void SetStipple(const QList<TColor32>& Pattern);
    void LineFSP(double X1, double Y1, double X2, double Y2, bool L = false);

    // Extent of Text in the current font (no prefix processing).
    int TextWidth(const QString& Text) const;
    int TextHeight(const QString& Text) const;
    // Plain text output with the top left of the text cell at (X, Y), in the current font.
    void Textout(int X, int Y, const QString& Text);
    void TextoutFont(int X, int Y, const QString& Text, const QFont& AFont, double AngleDegrees);
    // The characters that TextoutFont draws for a turned text (AngleDegrees not 0) at (X, Y)
    // appended to ARun, placed from (X, Y); those whose box misses AClip are left out (none with
    // a null AClip). AShared: for a thread that lays out once and ends (its own table of
    // rendered characters would serve nothing).
    static void LayoutTurnedText(int X, int Y, const QString& Text, const QFont& AFont, double AngleDegrees,
        const TRect* AClip, bool AShared, TGlyphRun& ARun);
    // ARun's characters merged into ARun.Merged, which DrawGlyphRun then draws in their place
    // (they are let go). A run too large to merge is left as it is.
    static void MergeGlyphRun(TGlyphRun& ARun);
    // ARun's characters set at (X, Y), blended in Color over the pixels of the clip, as
    // TextoutFont blends them.
    void DrawGlyphRun(const TGlyphRun& ARun, int X, int Y, TColor32 Color);

    void FillRectTS(int X1, int Y1, int X2, int Y2, TColor32 Value) { FillRectTS(TRect{X1, Y1, X2, Y2}, Value); }
    void FrameRectTS(int X1, int Y1, int X2, int Y2, TColor32 Value) { FrameRectTS(TRect{X1, Y1, X2, Y2}, Value); }

private:
    QImage FImage;
    TRect FClip;
    QList<TColor32> FStipple;
    qint64 FStippleCounter = 0;
    // Declared after the image, so that it ends before the image goes.
    std::unique_ptr<QPainter> FPainter;
};

// Whole-pixel coordinate of a double: truncated towards zero, kept inside the int range.
int TruncPixel(double V);
// Cuts a line whose ends lie beyond +-2^24 pixels down to that range, keeping its direction,
// so that whole-pixel ends never overflow. False when no part of it lies in that range.
bool ClipLineToPixelRange(double& X1, double& Y1, double& X2, double& Y2);
