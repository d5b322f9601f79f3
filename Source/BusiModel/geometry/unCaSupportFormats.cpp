/*
 * Maps file extensions to image classes and does all picture reading and writing through the class
 * found. A load or save takes the file's extension, looks up its class in the one shared registry,
 * makes an image of it and lets that image do the work. The registry answers nothing until
 * RegisterPictureFormats or Add has filled it. An unknown extension leaves as an exception, while
 * a library failure during the work itself comes back as false.
 */
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
// One leading dot dropped, lower case.
QString ExtKey(const QString& AExt)
{
    return LowerCaseAscii(AExt.startsWith(QLatin1Char('.')) ? AExt.mid(1) : AExt);
}

QString FileExtKey(const QString& AFileName) { return ExtKey(ExtractFileExt(AFileName)); }

[[noreturn]] void RaiseUnsupportedExt(const QString& AFileName)
{
    throw EInvalidGraphic(QStringLiteral("不支持的文件扩展名！(%1)").arg(ExtractFileExt(AFileName)));
}

// A new image of the class registered for the file's extension.
std::unique_ptr<TCaBaseImage> NewImageForFile(const QString& AFileName)
{
    const TClassRef* cls = SupportFormatsList().FindExt(FileExtKey(AFileName));
    if (!cls)
        RaiseUnsupportedExt(AFileName);
    std::unique_ptr<TCaBaseImage> image = NewInstanceAs<TCaBaseImage>(cls);
    // A registered class that yields no TCaBaseImage is reported just like an unknown extension.
    if (!image)
        RaiseUnsupportedExt(AFileName);
    return image;
}

// Runs a save through the image of the file's extension; false when the save failed.
template <class TSave> bool SaveThroughImage(const QString& AFileName, TSave Save)
{
    // Made outside the try: EInvalidGraphic is itself an ECaException, so inside it an unknown
    // extension would come back as a plain false instead of reaching the caller.
    std::unique_ptr<TCaBaseImage> image = NewImageForFile(AFileName);
    try {
        Save(*image);
        return true;
    } catch (const ECaException&) {
        return false;
    }
}
} // namespace

void TSupportFormatsList::Add(const QString& Ext, const QString& Desc, qint32 DescID, const TClassRef* AClass,
                              TFileOperations AOperations, bool AGDISupport)
{
    auto rec = std::make_unique<TFileFormat>();
    rec->ImageClass = AClass;
    rec->Extension = LowerCaseAscii(Ext);
    rec->Description = Desc;
    rec->DescResID = DescID;
    rec->Operations = AOperations;
    rec->GDISupport = AGDISupport;
    // Each record is its own allocation, so a pointer handed out by GetFileFormat survives growth
    // of the vector; Remove and Clear end its life.
    FItems.push_back(std::move(rec));
}

TFileFormat* TSupportFormatsList::Find(const QString& AExt) const
{
    const QString key = ExtKey(AExt);
    // Without this test an empty key would match a record registered with an empty extension.
    if (key.isEmpty())
        return nullptr;
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->Extension == key)
            return it->get();
    return nullptr;
}

const TClassRef* TSupportFormatsList::FindExt(const QString& AExt) const
{
    const TFileFormat* rec = Find(AExt);
    return rec ? rec->ImageClass : nullptr;
}

bool TSupportFormatsList::GetFileFormat(const QString& AExt, PFileFormat& AFileFormat) const
{
    // Set to null on a miss, so a pointer from an earlier call does not linger.
    AFileFormat = Find(AExt);
    return AFileFormat != nullptr;
}

bool TSupportFormatsList::IsSupportFormat(const QString& AExt) const { return Find(AExt) != nullptr; }

bool TSupportFormatsList::IsSupportFile(const QString& AFileName) const { return Find(FileExtKey(AFileName)) != nullptr; }

bool TSupportFormatsList::IsCADFormat(const QString& AExt) const
{
    const TFileFormat* rec = Find(AExt);
    // The description text decides, not the image class: any record added with this text counts as
    // CAD.
    return rec && rec->Description == CadImagesDescription;
}

bool TSupportFormatsList::IsCADFile(const QString& AFileName) const { return IsCADFormat(FileExtKey(AFileName)); }

const TClassRef* TSupportFormatsList::FindClassName(const QString& ClassName) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->ImageClass && (*it)->ImageClass->ClassName() == ClassName)
            return (*it)->ImageClass;
    return nullptr;
}

void TSupportFormatsList::Remove(const TClassRef* AClass)
{
    if (!AClass)
        return;
    // Records without a class stay. When a later record goes, an earlier one for the same
    // extension answers lookups again.
    std::erase_if(FItems, [&](const std::unique_ptr<TFileFormat>& rec) {
        return rec->ImageClass && rec->ImageClass->InheritsFrom(AClass);
    });
}

void TSupportFormatsList::BuildFilterStrings(const TClassRef* AImageClass, QString& Descriptions, QString& Filters,
                                             bool AGDIFilter) const
{
    QString d, f;
    int n = 0;
    // The last registered format comes first in the dialog. An extension registered twice is
    // listed twice, since hidden records are not skipped here.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        const TFileFormat& rec = **it;
        if (!rec.ImageClass || !AImageClass || !rec.ImageClass->InheritsFrom(AImageClass) || rec.Extension.isEmpty()
            || (AGDIFilter && !rec.GDISupport))
            continue;
        // The program has no string resources: a record without a description stays out.
        if (rec.Description.isEmpty())
            continue;
        if (n > 0) {
            d += QLatin1Char('|');
            f += QLatin1Char(';');
        }
        // The two-argument form of arg fills both places in one pass, so a "%2" inside a
        // description is not replaced.
        d += QStringLiteral("%1 (*.%2)|*.%2").arg(rec.Description, rec.Extension);
        f += QStringLiteral("*.%1").arg(rec.Extension);
        ++n;
    }
    // With png registered before bmp, f is "*.bmp;*.png" and the result starts "All
    // (*.bmp;*.png)|*.bmp;*.png|Bitmaps (*.bmp)|*.bmp|PNG Images".
    if (n > 1)
        d = QStringLiteral("%1 (%2)|%2|").arg(QStringLiteral("All"), f) + d;
    // Both outputs are overwritten even when nothing matched, and are then empty.
    Descriptions = d;
    Filters = f;
}

TSupportFormatsList& SupportFormatsList()
{
    static TSupportFormatsList instance;
    return instance;
}

void RegisterPictureFormats()
{
    const auto& reg = TCaImageClassRegistry::GetInstance();
    const TClassRef* cad = reg.GetClassByName(QStringLiteral("TCaCadImage"));
    const TClassRef* jpeg = reg.GetClassByName(QStringLiteral("TCaJpegImage"));
    const TClassRef* bmp = reg.GetClassByName(QStringLiteral("TCaBmpImage"));
    // Bits 0, 2 and 3 give 13. The set below holds only bit 6, which is 64, so
    // HasFileOperation(all, foRotate) is false and foAll has to be asked for by itself.
    const TFileOperations cadOps = FileOperations({foRotate, foCrop, foZoom});
    const TFileOperations all = FileOperations({foAll});
    TSupportFormatsList& list = SupportFormatsList();
    // Emptied first, so a repeated call does not pile up duplicates; records added by others must
    // be added again afterwards.
    list.Clear();
    list.Add(QStringLiteral("dwg"), CadImagesDescription, 0, cad, cadOps, false);
    list.Add(QStringLiteral("dxf"), CadImagesDescription, 0, cad, cadOps, false);
    list.Add(QStringLiteral("jpeg"), QStringLiteral("JPEG Images"), 0, jpeg, all, true);
    list.Add(QStringLiteral("jpg"), QStringLiteral("JPEG Images"), 0, jpeg, all, true);
    list.Add(QStringLiteral("png"), QStringLiteral("PNG Images"), 0, jpeg, all, true);
    list.Add(QStringLiteral("emf"), QStringLiteral("EMF Images"), 0, jpeg, all, false);
    // The rows with an empty description are found by every lookup but stay out of the dialog
    // filters.
    list.Add(QStringLiteral("picture"), QString(), 0, jpeg, all, true);
    list.Add(QStringLiteral("thumbnail"), QString(), 0, jpeg, all, true);
    list.Add(QStringLiteral("icon"), QString(), 0, jpeg, all, true);
    list.Add(QStringLiteral("bmp"), QStringLiteral("Bitmaps"), 0, bmp, all, true);
}

bool LoadImageToBitmap32(std::unique_ptr<TBitmap32>& ABitmap, const QString& AFileName)
{
    std::unique_ptr<TCaBaseImage> image = NewImageForFile(AFileName);
    try {
        // Loaded before ABitmap is touched: a failed load leaves the caller's bitmap as it was,
        // while a failure further down may leave it cleared or resized.
        image->LoadFromFile(AFileName, QString());
        if (ABitmap)
            ABitmap->Clear(clBlack32);
        else
            ABitmap = std::make_unique<TBitmap32>();
        // One zero side is enough to count as empty, and then both sides are taken from the
        // picture.
        if (ABitmap->Width() == 0 || ABitmap->Height() == 0)
            ABitmap->SetSize(int(image->Width()), int(image->Height()));
        image->DrawPartToDestBitmap(0, 0, ABitmap->Width(), ABitmap->Height(), ABitmap->Image());
        return true;
    } catch (const ECaException&) {
        return false;
    }
}

bool SaveBitmap32ToImageFile(const TBitmap32& ABitmap, const QString& AFileName)
{
    return SaveThroughImage(AFileName, [&](TCaBaseImage& image) { image.SaveToFile(AFileName, ABitmap.Image()); });
}

bool TrySaveBitmap32ToImageFile(const TBitmap32* ABitmap, const QString& AFileName)
{
    // A null bitmap answers false before the extension is looked at, so it raises nothing.
    return ABitmap && SaveBitmap32ToImageFile(*ABitmap, AFileName);
}

bool SaveStreamToImageFile(QIODevice* AStream, const QString& AFileName)
{
    return SaveThroughImage(AFileName, [&](TCaBaseImage& image) { image.SaveToFile(AFileName, AStream); });
}

bool ForceDeleteFile(const QString& AFileName)
{
    const QString file = NormalizePathSeparators(AFileName);
    // A file that is already missing counts as deleted.
    if (!QFileInfo::exists(file))
        return true;
    // A file left read-only is not removed, which the answer tells.
    (void)ClearReadOnly(file);
    return QFile::remove(file);
}

bool ForceCopyFile(const QString& ASource, const QString& ADest, bool AFailIfExists)
{
    if (!QFileInfo::exists(NormalizePathSeparators(ASource)))
        return false;
    // ClearReadOnly stands before the flag so that it runs for every existing ADest. The flag only
    // decides whether its failure ends the copy here; an existing ADest that can be made writable
    // is replaced either way.
    if (QFileInfo::exists(NormalizePathSeparators(ADest)) && !ClearReadOnly(ADest) && AFailIfExists)
        return false;
    return CopyFileReplacing(ASource, ADest);
}

TColor TColorBuild::GetRandomColor()
{
    QRandomGenerator* gen = QRandomGenerator::global();
    const quint32 r = gen->bounded(255u), g = gen->bounded(255u), b = gen->bounded(255u);
    // Red sits in the low byte: r 1, g 2, b 3 give 0x030201. The bound 255 is exclusive, so pure
    // white never comes out.
    return TColor(r | (g << 8) | (b << 16));
}
