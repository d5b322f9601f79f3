/*
 * Keeps three image files in step and grades typed numbers. The image class hands one base name
 * and one folder to its picture, thumbnail and icon files, then passes loading, saving, unloading
 * and deleting on to them. The memento takes a snapshot of the three files and writes it back into
 * an image. The validator stands apart: it judges a text by its characters, its length and the
 * place of its point.
 */
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unSysUtils.h"

TCaComponentImage::TCaComponentImage(TObject* AOwner)
    : FOwner(AOwner),
      FPictureFile(std::make_unique<TCaComponentImageFile>(this)),
      FThumbnailFile(std::make_unique<TCaComponentImageFile>(this)),
      FIconFile(std::make_unique<TCaComponentImageFile>(this))
{
    FPictureFile->SetLoadSize(300);
    FThumbnailFile->SetLoadSize(100);
    FIconFile->SetLoadSize(24);
}

TCaComponentImage::~TCaComponentImage() = default;

void TCaComponentImage::Assign(const TCaComponentImage* Source)
{
    // A null source changes nothing. The base name and the folder are not taken over from the
    // source.
    if (!Source)
        return;
    const auto take = [](TCaComponentImageFile& own, const TCaComponentImageFile& src) {
        const QString file = src.GetLoadFileName().isEmpty() ? src.GetFullFileName() : src.GetLoadFileName();
        if (!file.isEmpty())
            (void)own.LoadFromFile(file);
    };
    take(*FPictureFile, *Source->FPictureFile);
    take(*FThumbnailFile, *Source->FThumbnailFile);
    take(*FIconFile, *Source->FIconFile);
}

void TCaComponentImage::SetFileName(const QString& Value)
{
    FPictureFile->SetFileName(Value);
    FThumbnailFile->SetFileName(Value);
    FIconFile->SetFileName(Value);
}

void TCaComponentImage::SetLoadSavePath(const QString& Value)
{
    if (Value == FLoadSavePath)
        return;
    FLoadSavePath = Value;
    // An empty folder stays empty, so the sub-folder names are then used by themselves.
    const QString folder = Value.isEmpty() ? Value : IncludeTrailingPathDelimiter(NormalizePathSeparators(Value));
    FPictureFile->SetLoadSavePath(folder + CaConsts::PictureDir);
    FThumbnailFile->SetLoadSavePath(folder + CaConsts::ThumbnailDir);
    FIconFile->SetLoadSavePath(folder + CaConsts::IconDir);
}

TBitmap32* TCaComponentImage::LoadInto(TCaComponentImageFile& AFile, const QString& AFileName)
{
    return AFile.LoadFromFile(AFileName) ? AFile.GetImageFile() : nullptr;
}

bool TCaComponentImage::Reload(TCaComponentImageFile& AFile)
{
    const QString file = AFile.GetLoadFileName();
    return !file.isEmpty() && AFile.LoadFromFile(file);
}

bool TCaComponentImage::ReLoad()
{
    // Reload asks for the load file name after this unload, so unloading has to leave that name in
    // place. The answer is true even when a single reload returns false.
    UnLoad();
    ReloadPictureImage();
    ReloadThumbnailImage();
    ReloadIconImage();
    return true;
}

bool TCaComponentImage::Save()
{
    (void)FPictureFile->Save();
    (void)FThumbnailFile->Save();
    (void)FIconFile->Save();
    return true;
}

bool TCaComponentImage::UnLoad()
{
    UnloadPictureImage();
    UnloadThumbnailImage();
    UnloadIconImage();
    return true;
}

bool TCaComponentImage::DeleteAllFile()
{
    FPictureFile->DeleteFile(QString());
    FThumbnailFile->DeleteFile(QString());
    FIconFile->DeleteFile(QString());
    return true;
}

void TCaComponentImageMemoTo::MemenTo(TObject* ADataItem)
{
    // The base part is stored before the type test, so an item of another class still gets its
    // base snapshot.
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    auto* image = dynamic_cast<TCaComponentImage*>(ADataItem);
    if (!image)
        return;
    FLoadSavePath = image->FLoadSavePath;
    FPictureFile.MemenTo(image->FPictureFile.get());
    FThumbnailFile.MemenTo(image->FThumbnailFile.get());
    FIconFile.MemenTo(image->FIconFile.get());
}

void TCaComponentImageMemoTo::RestoreTo(TObject* ADataItem)
{
    TCaBaseItemMemoTo::RestoreTo(ADataItem);
    auto* image = dynamic_cast<TCaComponentImage*>(ADataItem);
    if (!image)
        return;
    FPictureFile.RestoreTo(image->FPictureFile.get());
    FThumbnailFile.RestoreTo(image->FThumbnailFile.get());
    FIconFile.RestoreTo(image->FIconFile.get());
}

qint32 TCaFloatValidator::Validate(const QString& AText) const
{
    QString digits = AText;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0)
        digits.remove(point, 1);
    // A sign, a letter or a second point ends the check with 0, ahead of the length tests.
    for (QChar c : digits)
        if (!c.isNumber())
            return 0;
    // At most 15 characters reach the conversion, which keeps the value well inside qint64. A
    // FMaxLength above 15 therefore loosens nothing.
    if (AText.size() > 15)
        return 1;
    qint64 value = 0;
    if (!TryStrToInt64(digits, value))
        return -1;
    if (AText.size() > FMaxLength)
        return 1;
    const qsizetype p = point + 1;   // 1-based, 0 when none
    // With 12 integer digits allowed, "123456789012.5" has its point at index 12, so p is 13 and
    // passes; one more digit before the point makes p 14 and gives 2. Without a point, p is 0 and
    // the text length is the digit count.
    if ((p > 0 && p > FIntegerDigits + 1) || (p == 0 && AText.size() > FIntegerDigits))
        return 2;
    return 0;
}

const TCaFloatValidator& FloatValidator()
{
    // Const, so the callers share the default limits of 15 and 12 and cannot change them here.
    static const TCaFloatValidator validator;
    return validator;
}
