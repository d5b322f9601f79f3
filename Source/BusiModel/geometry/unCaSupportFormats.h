#pragma once
// The file formats a blueprint page or a component picture is read from, by extension, and
// the small file functions that read and write pictures through the image class registered
// for a file's extension.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/geometry/unBitmap32.h"
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

class QIODevice;

// A picture that cannot be read, or a file whose extension names no known format.
class EInvalidGraphic : public ECaException { using ECaException::ECaException; };

// The image edits a page made from a file of the format allows (bit n = member n).
enum TFileOperation : quint8 { foRotate, foFlip, foCrop, foZoom, foLevel, foInvert, foAll };
using TFileOperations = quint8;
constexpr TFileOperations FileOperations(std::initializer_list<TFileOperation> Ops)
{
    TFileOperations set = 0;
    for (TFileOperation op : Ops)
        set = TFileOperations(set | (1u << op));
    return set;
}
constexpr bool HasFileOperation(TFileOperations Set, TFileOperation Op) { return (Set >> Op) & 1u; }

// One registered format.
struct TFileFormat {
    const TClassRef* ImageClass = nullptr; // a TCaBaseImage class
    QString Extension;                     // lower case, without the dot
    QString Description;                   // shown in file dialogs; may be empty
    qint32 DescResID = 0;
    TFileOperations Operations = 0;
    bool GDISupport = false;
};
using PFileFormat = TFileFormat*;

// The description of the CAD drawing rows; a format is a CAD format when its record has it.
inline const QString CadImagesDescription = QStringLiteral("CAD Images");

// Formats in registration order. Every lookup scans from the last record to the first, so a
// later registration of an extension hides an earlier one. Extensions are given with or
// without one leading dot and compared in lower case.
class TSupportFormatsList {
public:
    TSupportFormatsList() = default;
    TSupportFormatsList(const TSupportFormatsList&) = delete;
    TSupportFormatsList& operator=(const TSupportFormatsList&) = delete;

    void Add(const QString& Ext, const QString& Desc, qint32 DescID, const TClassRef* AClass,
             TFileOperations AOperations, bool AGDISupport);
    // None for an empty or unregistered extension.
    const TClassRef* FindExt(const QString& AExt) const;
    // The registry's own record (not to be freed by the caller).
    bool GetFileFormat(const QString& AExt, PFileFormat& AFileFormat) const;
    bool IsSupportFormat(const QString& AExt) const;
    // False for a name without extension.
    bool IsSupportFile(const QString& AFileName) const;
    bool IsCADFormat(const QString& AExt) const;
    bool IsCADFile(const QString& AFileName) const;
    // The registered class of exactly that name (letter case counts).
    const TClassRef* FindClassName(const QString& ClassName) const;
    // Removes every record whose image class is AClass or derives from it.
    void Remove(const TClassRef* AClass);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    // The filter of an open-file dialog over the formats of AImageClass and its descendants
    // ("Desc (*.ext)|*.ext|..."), led by an "All" entry when more than one format is taken,
    // and the joined patterns ("*.ext;*.ext"). With AGDIFilter only formats the picture
    // readers take. Records without a description are left out.
    void BuildFilterStrings(const TClassRef* AImageClass, QString& Descriptions, QString& Filters,
                            bool AGDIFilter) const;

private:
    TFileFormat* Find(const QString& AExt) const;
    std::vector<std::unique_ptr<TFileFormat>> FItems;
};

// The one registry, made on first use.
TSupportFormatsList& SupportFormatsList();
// Fills the registry with the formats of the image classes TCaImageClassRegistry holds under
// "TCaCadImage", "TCaJpegImage" and "TCaBmpImage", in that order (what was there before is
// dropped). A library that registers one of these classes over its stand-in calls it again.
void RegisterPictureFormats();

// Names of the pictures the blueprint, CAD and page code write.
inline const QString ImageFileExt = QStringLiteral(".jpg");
inline const QString BitmapFileExt = QStringLiteral(".bmp");

// Reads a picture file into ABitmap (made when absent, else cleared to opaque black): an
// empty bitmap takes the picture's size, a sized one receives the picture's top-left part
// unscaled. Raises EInvalidGraphic "不支持的文件扩展名！(.ext)" for an unknown extension;
// any other failure answers false.
bool LoadImageToBitmap32(std::unique_ptr<TBitmap32>& ABitmap, const QString& AFileName);
// Write a bitmap (or encoded picture data) in the format of the file's extension; the file
// is replaced only by a complete picture. An unknown extension raises as above, any other
// failure answers false.
bool SaveBitmap32ToImageFile(const TBitmap32& ABitmap, const QString& AFileName);
bool TrySaveBitmap32ToImageFile(const TBitmap32* ABitmap, const QString& AFileName);
bool SaveStreamToImageFile(QIODevice* AStream, const QString& AFileName);
// True when the file is gone afterwards; a read-only file is made writable and deleted.
bool ForceDeleteFile(const QString& AFileName);
// Copies ASource over ADest, a read-only ADest included; ADest is replaced only by a
// complete copy. AFailIfExists fails when ADest exists and cannot be made writable. False
// when the source does not exist or the copy failed.
bool ForceCopyFile(const QString& ASource, const QString& ADest, bool AFailIfExists);

class TColorBuild {
public:
    // A random display colour (0x00BBGGRR), each channel 0 to 254.
    static TColor GetRandomColor();
};
