/*
 * Loads a picture from a file, holds it in memory, and scales, turns, crops, paints and saves it.
 * Loading looks at the bytes: EMF data is checked, converted to SVG and rendered to pixels, and
 * other data goes to Qt's image reader. Both paths end in one of two 32-bit pixel formats, which
 * the painting code counts on when it addresses pixels directly. Saving takes its format from the
 * file name, whatever the picture was loaded from. Methods that paint or transform do nothing
 * without a picture, while failed loads, saves and crops raise exceptions.
 */
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/geometry/unCaGdipImage.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cmath>
#include <emf2svg.h>
#include <uemf_safe.h>

namespace {
[[noreturn]] void RaiseSaveError() { throw ECaException(QStringLiteral("保存文件出错！")); }

[[noreturn]] void RaiseUnreadable(const QString& AFileName)
{
    throw EInvalidGraphic(QStringLiteral("无法读取图像文件(%1)").arg(QDir::toNativeSeparators(AFileName)));
}

// Pictures are held premultiplied, or as RGB32 when opaque, so that painting them is fast.
QImage ToDrawFormat(const QImage& AImage)
{
    if (AImage.isNull())
        return AImage;
    // Both formats take 4 bytes per pixel, which DrawToBitmap32 needs for its pointer arithmetic.
    return AImage.convertToFormat(AImage.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
}

// --- EMF pictures -----------------------------------------------------------------------
constexpr quint32 EMR_HEADER = 1;
constexpr quint32 EMR_EOF = 14;
constexpr quint32 EmfSignature = 0x464D4520; // " EMF"
// The header fields read without a further length check (up to offset 67) lie below this size.
constexpr int EmfHeaderSize = 88;
// At the limit on both sides the picture takes 20000 * 20000 * 4 bytes, about 1.6 GB.
constexpr int MaxEmfSide = 20000;

// Neither reader checks bounds, so callers must know that AOffset + 4 bytes exist. The data may be
// unaligned.
quint32 U32At(const QByteArray& AData, qsizetype AOffset) { return qFromLittleEndian<quint32>(AData.constData() + AOffset); }
qint32 I32At(const QByteArray& AData, qsizetype AOffset) { return qFromLittleEndian<qint32>(AData.constData() + AOffset); }

bool IsEmf(const QByteArray& AData)
{
    // The size test must come first, since it covers the reads at offsets 0 and 40.
    return AData.size() >= EmfHeaderSize && U32At(AData, 0) == EMR_HEADER && U32At(AData, 40) == EmfSignature;
}

// A part of the header record (offset and byte count) that lies inside it, or is absent.
// A text part of no length is read up to its end mark, so it must not point anywhere.
bool HeaderPartSound(const QByteArray& AData, quint32 AHeaderSize, qsizetype AOffsetAt, qsizetype ACountAt, quint32 AUnit)
{
    // A header too short to hold the two fields has no such part: with a header of 88 bytes, the
    // count at 88 would need 96.
    if (AHeaderSize < ACountAt + 8)
        return true;
    // Computed in 64 bits, so that neither the product here nor offset + count below can wrap
    // round.
    const quint64 count = quint64(U32At(AData, ACountAt)) * AUnit, offset = U32At(AData, AOffsetAt);
    // AUnit 2 marks the text part, which must have offset 0 when empty; for the part counted in
    // bytes the offset does not matter then.
    if (count == 0)
        return AUnit == 1 || offset == 0;
    return offset >= EmfHeaderSize && offset + count <= AHeaderSize;
}

// The converter trusts what the records say of themselves: every record must lie inside
// the data and pass the record checks of the EMF library, and the last one read must be the
// end record. The header's description and pixel format must lie inside the header.
bool EmfRecordsSound(const QByteArray& AData)
{
    // Relies on IsEmf having accepted the data, so at least 88 bytes are there.
    const quint32 headerSize = U32At(AData, 4);
    if (headerSize < EmfHeaderSize || headerSize > quint64(AData.size()) || !HeaderPartSound(AData, headerSize, 64, 60, 2)
        || !HeaderPartSound(AData, headerSize, 92, 88, 1))
        return false;
    qsizetype at = 0;
    while (at + 8 <= AData.size()) {
        const quint32 type = U32At(AData, at), size = U32At(AData, at + 4);
        // The order matters: the size is held against the bytes left before the library looks at
        // the record. A size below 8 is refused also because a size of 0 would keep the loop in
        // place.
        if (size < 8 || size % 4 != 0 || size > quint64(AData.size() - at) || !U_emf_record_safe(AData.constData() + at))
            return false;
        // Bytes after the end record are not looked at.
        if (type == EMR_EOF)
            return true;
        at += size;
    }
    return false;
}

// The EMF drawn at the size of its bounds (device pixels); null when it cannot be read.
QImage ReadEmfPicture(const QByteArray& AData)
{
    if (!EmfRecordsSound(AData))
        return {};
    // The bounds include their last pixel, hence the + 1: left 0 and right 99 give 100. 64 bits
    // keep extreme bounds from overflowing.
    const qint64 w = qint64(I32At(AData, 16)) - I32At(AData, 8) + 1;
    const qint64 h = qint64(I32At(AData, 20)) - I32At(AData, 12) + 1;
    if (w < 1 || h < 1 || w > MaxEmfSide || h > MaxEmfSide)
        return {};
    // The converter takes a writable buffer; calling data() on this copy detaches it, so the
    // caller's bytes stay as they are.
    QByteArray contents = AData;
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.svgDelimiter = true;
    // EMF+ records are left out: files that hold them carry plain EMF records too.
    options.emfplus = false;
    options.imgWidth = double(w);
    options.imgHeight = double(h);
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(contents.data(), size_t(contents.size()), &out, &outLength, &options);
    // The text is copied before the converter's buffer is freed, so the returns below have nothing
    // to release.
    const QByteArray svg = out ? QByteArray(out, qsizetype(outLength)) : QByteArray();
    free(out);
    if (!ok || svg.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    // The drawing fills exactly w by h, even where the SVG's proportions differ slightly.
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the drawing need not cover them all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, double(w), double(h)));
    return image;
}

QImage ReadRasterPicture(const QByteArray& AData)
{
    // Large scanned blueprints exceed Qt's default decoding limit of 256 MB.
    static const bool limitRaised = [] {
        // Runs once, at the first raster picture. The limit is in MB and applies to the whole
        // process; one already at 1024 or more is kept.
        if (QImageReader::allocationLimit() < 1024)
            QImageReader::setAllocationLimit(1024);
        return true;
    }();
    Q_UNUSED(limitRaised);
    QBuffer buffer;
    buffer.setData(AData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // An orientation noted in the file is not applied; the pixels stay as stored.
    reader.setAutoTransform(false);
    return reader.read();
}

// Writes AImage in the format the file's extension names, through a temporary file that
// replaces the target only when the whole picture was written.
void WritePictureFile(const QImage& AImage, const QString& AFileName)
{
    const QString file = NormalizePathSeparators(AFileName);
    const QList<QByteArray> formats =
        QImageWriter::imageFormatsForMimeType(LowerCaseAscii(GetImageMimeType(file)).toLatin1());
    // Checked before the target is touched, so an extension without an image writer leaves an
    // existing file as it was.
    if (formats.isEmpty() || AImage.isNull())
        RaiseSaveError();
    // A file left read-only makes the writer's open fail, which is raised.
    if (QFileInfo::exists(file))
        (void)ClearReadOnly(file);
    TAtomicFileWriter out(file);
    if (!out.Open())
        RaiseSaveError();
    QImageWriter writer(out.Device(), formats.first());
    if (!writer.write(AImage))
        RaiseSaveError();
    if (!out.Commit())
        RaiseSaveError();
}

// Reads from the stream's current position; the stream stays the caller's.
QImage DecodeStream(QIODevice* AStream)
{
    if (!AStream)
        throw EInvalidGraphic(QStringLiteral("无法读取图像数据"));
    QImageReader reader(AStream);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("无法读取图像数据"));
    return image;
}
} // namespace

// Drawing at 0.25 or less averages areas, 0.5 is smoothed, and 1 or more shows plain enlarged
// pixels.
TInterpolationMode InterpolationForScale(double AScale)
{
    if (AScale <= 0.25)
        return imHighQuality;
    if (AScale < 1)
        return imLowQuality;
    return imNearestNeighbor;
}

// Other extensions pass through with their case kept, so "GIF" gives "image/GIF"; WritePictureFile
// lower-cases the result before its lookup. A name without extension counts as bmp.
QString GetImageMimeType(const QString& AFileName)
{
    const QString ext = ExtractFileExt(AFileName).mid(1);
    QString type = ext;
    if (ext.isEmpty())
        type = QStringLiteral("bmp");
    else if (SameText(ext, QStringLiteral("jpg")) || SameText(ext, QStringLiteral("picture"))
             || SameText(ext, QStringLiteral("thumbnail")) || SameText(ext, QStringLiteral("icon")))
        type = QStringLiteral("jpeg");
    else if (SameText(ext, QStringLiteral("tif")))
        type = QStringLiteral("tiff");
    else if (SameText(ext, QStringLiteral("png")))
        type = QStringLiteral("png");
    else if (SameText(ext, QStringLiteral("emf")))
        type = QStringLiteral("emf");
    return QStringLiteral("image/") + type;
}

void TCaGdipImage::LoadFromFile(const QString& AFileName)
{
    // Cleared first, so a failed load leaves no picture and size 0 rather than the previous one.
    FImage = QImage();
    FWidth = FHeight = 0;
    QFile file(NormalizePathSeparators(AFileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("无法打开文件“%1”：%2").arg(QDir::toNativeSeparators(AFileName), file.errorString()));
    const QByteArray data = file.readAll();
    // The content decides, not the extension: an EMF named .png is still read as EMF.
    const QImage image = ToDrawFormat(IsEmf(data) ? ReadEmfPicture(data) : ReadRasterPicture(data));
    if (image.isNull())
        RaiseUnreadable(AFileName);
    FImage = image;
    FWidth = FImage.width();
    FHeight = FImage.height();
}

void TCaGdipImage::SaveToFile(const QString& AFileName)
{
    // Without a picture nothing is written and nothing raised, unlike the overload given a null
    // picture.
    if (!FImage.isNull())
        WritePictureFile(FImage, AFileName);
}

void TCaGdipImage::SaveToFile(const QString& AFileName, const QImage& ABitmap32) { WritePictureFile(ABitmap32, AFileName); }

// The picture is decoded and encoded anew, so a PNG stream saved under a .jpg name becomes a JPEG.
void TCaGdipImage::SaveToFile(const QString& AFileName, QIODevice* AStream) { WritePictureFile(DecodeStream(AStream), AFileName); }

void TCaGdipImage::LoadToDestBitmap(QImage& Buffer, double AScale)
{
    if (FImage.isNull())
        return;
    const int w = int(FWidth * AScale), h = int(FHeight * AScale);
    // Taken before Buffer is replaced: the new picture keeps the pixel format of the old Buffer.
    const QImage::Format format = Buffer.isNull() ? QImage::Format_ARGB32_Premultiplied : Buffer.format();
    // Sizes are cut to whole pixels, so a picture 3 wide at scale 0.25 gives 0 and leaves Buffer
    // null.
    if (w <= 0 || h <= 0) {
        Buffer = QImage();
        return;
    }
    Buffer = FImage.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(format);
}

// Stretches the picture over the whole Buffer without keeping proportions; transparent parts let
// the old content show.
void TCaGdipImage::FillToDestBitmap(QImage& Buffer)
{
    if (FImage.isNull() || Buffer.isNull())
        return;
    QPainter painter(&Buffer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(Buffer.rect(), FImage);
}

// The offsets and size are in source pixels; that part is stretched over the whole Buffer.
void TCaGdipImage::DrawPartToDestBitmap(int AOffsetX, int AOffsetY, int AWidth, int AHeight, QImage& Buffer)
{
    if (FImage.isNull() || Buffer.isNull())
        return;
    QPainter painter(&Buffer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(Buffer.rect()), FImage, QRectF(AOffsetX, AOffsetY, AWidth, AHeight));
}

void TCaGdipImage::DrawToBitmap32(double AScale, double AOffsetX, double AOffsetY, const QRect& AClientRect,
                                  QImage& vResult)
{
    if (FImage.isNull() || vResult.isNull() || AClientRect.width() <= 0 || AClientRect.height() <= 0)
        return;
    // Where the whole scaled picture would lie in vResult. The offsets are in scaled pixels, so a
    // larger offset moves the picture left or up.
    const QRect target(int(-AOffsetX - AClientRect.left()), int(-AOffsetY - AClientRect.top()), int(FWidth * AScale),
                       int(FHeight * AScale));
    const QRect visible = target & vResult.rect();
    // Also catches a target scaled down to no width or height, which the divisions below could not
    // take.
    if (visible.isEmpty())
        return;
    QPainter painter(&vResult);
    const TInterpolationMode mode = InterpolationForScale(AScale);
    if (mode != imHighQuality) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, mode == imLowQuality);
        painter.drawImage(target, FImage);
        return;
    }
    // Area average of the part that shows: the source pixels under the visible rectangle,
    // taken without a copy and reduced to the size they cover.
    const double kx = double(FImage.width()) / target.width(), ky = double(FImage.height()) / target.height();
    // Rounded outwards, with at least one pixel kept. Example: 1000 pixels shown 200 wide from
    // -100 in a vResult 50 wide give kx = 5, sx0 = 100 * 5 = 500 and sx1 = 150 * 5 = 750.
    const int sx0 = std::clamp(int(std::floor((visible.left() - target.left()) * kx)), 0, FImage.width() - 1);
    const int sy0 = std::clamp(int(std::floor((visible.top() - target.top()) * ky)), 0, FImage.height() - 1);
    const int sx1 = std::clamp(int(std::ceil((visible.right() + 1 - target.left()) * kx)), sx0 + 1, FImage.width());
    const int sy1 = std::clamp(int(std::ceil((visible.bottom() + 1 - target.top()) * ky)), sy0 + 1, FImage.height());
    // This image only borrows FImage's memory, so FImage must stay unchanged until the drawing is
    // done.
    const QImage part(FImage.constScanLine(sy0) + qsizetype(sx0) * 4, sx1 - sx0, sy1 - sy0, FImage.bytesPerLine(),
                      FImage.format());
    // Worked back from whole source pixels, not from the visible rectangle, so the picture does
    // not shift as it scrolls. In the example: left -100 + 500 / 5 = 0, width 250 / 5 = 50.
    const QRectF dest(target.left() + sx0 / kx, target.top() + sy0 / ky, (sx1 - sx0) / kx, (sy1 - sy0) / ky);
    // Scaling to a size of 0 would give a null image, hence the minimum of 1.
    const QSize size(std::max(1, int(std::lround(dest.width()))), std::max(1, int(std::lround(dest.height()))));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(dest, part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void TCaGdipImage::Rotate90()
{
    if (!FImage.isNull())
        FImage = FImage.transformed(QTransform().rotate(90));
}

void TCaGdipImage::Rotate180()
{
    // Mirroring on both axes equals a half turn and keeps the size.
    if (!FImage.isNull())
        FImage.mirror(true, true);
}

void TCaGdipImage::Rotate270()
{
    if (!FImage.isNull())
        FImage = FImage.transformed(QTransform().rotate(270));
}

void TCaGdipImage::FlipHorz()
{
    if (!FImage.isNull())
        FImage.mirror(true, false);
}

void TCaGdipImage::FlipVert()
{
    if (!FImage.isNull())
        FImage.mirror(false, true);
}

void TCaGdipImage::Invert()
{
    // InvertRgb leaves the alpha channel alone.
    if (!FImage.isNull())
        FImage.invertPixels(QImage::InvertRgb);
}

// AAngle is in radians, and a positive one turns clockwise. The result is opaque, with white where
// the turned picture does not reach.
void TCaGdipImage::LevelImage(double AAngle)
{
    if (FImage.isNull())
        return;
    const int w = FImage.width(), h = FImage.height();
    const double c = std::fabs(std::cos(AAngle)), s = std::fabs(std::sin(AAngle));
    // The box around the turned picture: 400 by 300 at a quarter turn gives 300 by 400.
    const int w2 = int(w * c + h * s), h2 = int(h * c + w * s);
    QImage level(std::max(w2, 1), std::max(h2, 1), QImage::Format_RGB32);
    level.fill(Qt::white);
    {
        QPainter painter(&level);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The origin moves to the middle before the turn, so the picture, drawn centred on the
        // origin, turns about its own centre.
        painter.translate(w2 / 2, h2 / 2);
        painter.rotate(AAngle * 180 / M_PI);
        painter.drawImage(QRect(-w / 2, -h / 2, w, h), FImage);
    }
    // The painter has ended with the block above; copying an image still being painted would
    // duplicate its pixels.
    FImage = level;
    FWidth = FImage.width();
    FHeight = FImage.height();
}

void TCaGdipImage::CreateCropNewImage(const QRect& ARect, const QString& AFileName)
{
    // A rectangle reaching even one pixel outside is refused, not trimmed.
    if (FImage.isNull() || ARect.isEmpty() || !FImage.rect().contains(ARect))
        throw EInvalidGraphic(QStringLiteral("裁剪区域超出图像范围"));
    // Works on a copy, so the held picture stays whole.
    WritePictureFile(FImage.copy(ARect).convertToFormat(QImage::Format_ARGB32), AFileName);
}

// An inch is 0.0254 m: 11811 dots per metre give about 300 dpi.
float TCaGdipImage::GetDpiX() const { return FImage.isNull() ? 0.0f : float(FImage.dotsPerMeterX() * 0.0254); }

float TCaGdipImage::GetDpiY() const { return FImage.isNull() ? 0.0f : float(FImage.dotsPerMeterY() * 0.0254); }
