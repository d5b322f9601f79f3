/*
 * Handles one picture in three forms: the stored file, the full picture as taken from outside, and
 * the square bitmap that is shown. LoadFromFile fills the last two and marks the item modified;
 * Save writes the full picture and drops both, so that the next GetImageFile reads the stored
 * file. Modified without a full picture means deletion, which Save carries out on the folder.
 * Changes pass through Changed, which moves the process-wide counter unless this thread holds a
 * quiet guard. The memento keeps names and flags and gets the pixels back from files.
 */
#include "BusiModel/geometry/unCaComponentImageFile.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include <QDir>
#include <QFileInfo>
#include <atomic>

namespace {
QString FolderOf(const QString& APath) { return IncludeTrailingPathDelimiter(NormalizePathSeparators(APath)); }

std::atomic<quint64> PictureCounter{1};
// A depth rather than a flag, so nested guards work: the counter stays still until the outermost
// guard of this thread is gone. Other threads have their own depth and go on moving it.
thread_local int QuietChanges = 0;

// A change of what the picture shows.
void Changed()
{
    if (QuietChanges == 0)
        BumpPictureGeneration();
}
} // namespace

quint64 PictureGeneration() { return PictureCounter.load(std::memory_order_acquire); }
void BumpPictureGeneration() { PictureCounter.fetch_add(1, std::memory_order_acq_rel); }
TQuietPictureChanges::TQuietPictureChanges() { ++QuietChanges; }
TQuietPictureChanges::~TQuietPictureChanges() { --QuietChanges; }

TCaComponentImageFile::~TCaComponentImageFile() = default;

void TCaComponentImageFile::Assign(TObject* Source)
{
    if (auto* src = dynamic_cast<TCaComponentImageFile*>(Source))
        SetImageFile(src->FImageFile.get());
}

QStringList TCaComponentImageFile::StoredFiles(const QString& AFolder) const
{
    QStringList files;
    if (AFolder.isEmpty() || !HasPlainFileName())
        return files;
    const QString folder = FolderOf(AFolder);
    // The whole folder is listed and the names are compared in code, so FFileName is not used as a
    // filter pattern. Sorting by name settles which file GetFullFileName takes when several
    // extensions are present.
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The exact base name with one extension: "x.y.png" belongs to "x.y", never to "x".
    for (const QString& name : names) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && QStringView(name).left(dot) == FFileName)
            files << folder + name;
    }
    return files;
}

QString TCaComponentImageFile::GetFullFileName() const
{
    const QStringList files = StoredFiles(FLoadSavePath);
    return files.isEmpty() ? QString() : files.first();
}

void TCaComponentImageFile::PrepareBitmap()
{
    // An existing bitmap object is reused, so a pointer handed out by GetImageFile survives a
    // redraw. Clearing to 0 makes it fully transparent before the new picture is blended in.
    if (!FImageFile)
        FImageFile = std::make_unique<TBitmap32>();
    FImageFile->SetSize(FLoadSize, FLoadSize);
    FImageFile->Clear(0);
    FImageFile->DrawMode = dmBlend;
}

void TCaComponentImageFile::DrawPicture(TCaGdipImage& APicture)
{
    // PrepareBitmap has to run first, because the bitmap is dereferenced here without a test.
    APicture.DrawPartToDestBitmap(0, 0, APicture.Width(), APicture.Height(), FImageFile->Image());
}

TBitmap32* TCaComponentImageFile::GetImageFile()
{
    // An unsaved new picture is drawn again from the full picture on every call, so it follows the
    // present FLoadSize whatever FLoaded says.
    const bool showsNewPicture = FIsModified && FFullPicture;
    if (showsNewPicture) {
        PrepareBitmap();
        DrawPicture(*FFullPicture);
    } else if (FIsModified) {
        // Delete leaves this state: modified, with no full picture. The bitmap object goes, and
        // pointers handed out earlier go with it.
        FImageFile.reset();
    }
    if (!FLoaded) {
        // Set before the lookup, so a folder without a matching file is searched once and not on
        // every access. It is written directly because SetLoaded would move the counter for a mere
        // read.
        FLoaded = true;
        // A new picture not yet saved is what shows, not the stored one.
        const QString file = showsNewPicture ? QString() : GetFullFileName();
        if (!file.isEmpty() && QFileInfo::exists(file)) {
            PrepareBitmap();
            TCaGdipImage stored;
            stored.LoadFromFile(file);
            DrawPicture(stored);
        }
    }
    return FImageFile.get();
}

void TCaComponentImageFile::SetImageFile(const TBitmap32* Value)
{
    if (!FImageFile && !Value)
        return;
    if (!FImageFile)
        FImageFile = std::make_unique<TBitmap32>();
    if (Value == FImageFile.get())
        return;
    // The pixels are copied, and a null value empties the bitmap without freeing it. FIsModified
    // and FFullPicture stay as they are, so Save does not write a bitmap set this way.
    if (Value)
        *FImageFile = *Value;
    else
        FImageFile->SetSize(0, 0);
    Changed();
}

void TCaComponentImageFile::SetLoadSize(qint32 Value)
{
    if (Value == FLoadSize)
        return;
    FLoadSize = Value;
    // Makes the next GetImageFile read the stored file again and draw it at the new size.
    FLoaded = false;
    Changed();
}

void TCaComponentImageFile::SetFileName(const QString& Value)
{
    if (Value != FFileName) {
        FFileName = Value;
        Changed();
    }
}

void TCaComponentImageFile::SetLoadSavePath(const QString& Value)
{
    if (Value != FLoadSavePath) {
        FLoadSavePath = Value;
        Changed();
    }
}

void TCaComponentImageFile::SetLoaded(bool Value)
{
    if (Value != FLoaded) {
        FLoaded = Value;
        Changed();
    }
}

void TCaComponentImageFile::SetIsModified(bool Value)
{
    if (Value != FIsModified) {
        FIsModified = Value;
        Changed();
    }
}

void TCaComponentImageFile::SetLoadFileName(const QString& Value)
{
    if (!SameText(Value, FLoadFileName))
        FLoadFileName = Value;
}

bool TCaComponentImageFile::LoadFromFile(const QString& AFileName)
{
    if (!QFileInfo::exists(NormalizePathSeparators(AFileName)))
        return false;
    if (!SupportFormatsList().IsSupportFile(AFileName))
        throw EInvalidGraphic(QStringLiteral("不支持的文件扩展名！(%1)").arg(ExtractFileExt(AFileName)));
    // Read into a new picture, so that a file that is no picture leaves the held one.
    auto picture = std::make_unique<TCaGdipImage>();
    // The picture class reports a bad file with the general exception; it is turned into
    // EInvalidGraphic here, before any member has changed.
    try {
        picture->LoadFromFile(AFileName);
    } catch (const ECaException&) {
        throw EInvalidGraphic(QStringLiteral("无效的图像文件，请检查文件！\r\n(%1)").arg(AFileName));
    }
    FFullPicture = std::move(picture);
    PrepareBitmap();
    DrawPicture(*FFullPicture);
    FLoaded = true;
    FLoadFileName = AFileName;
    FIsModified = true;
    // The extension of the source becomes that of the stored file: with FFileName "x", loading
    // "photo.png" makes Save write "x.png".
    FFileExt = ExtractFileExt(AFileName);
    Changed();
    return true;
}

void TCaComponentImageFile::WritePicture(const QString& AFolder)
{
    const QString target = FolderOf(AFolder) + FFileName + FFileExt;
    QDir().mkpath(FolderOf(AFolder));
    // Writing comes before deleting, so when the write throws, the older files are still there. If
    // the folder held "x.jpg" and the target is "x.png", the new file is written first and "x.jpg"
    // is removed afterwards.
    FFullPicture->SaveToFile(target);
    Changed();
    for (const QString& file : StoredFiles(AFolder))
        if (file != target)
            ForceDeleteFile(file);
}

bool TCaComponentImageFile::Save()
{
    if (!FIsModified)
        return true;
    if (FFileName.isEmpty())
        throw ECaException(QStringLiteral("FileName不能为空！"));
    // Base names come from GUIDs stored in project and library files: one that would reach
    // outside the folder or match other files writes and deletes nothing.
    if (!HasPlainFileName())
        return false;
    if (FLoadSavePath.isEmpty()) {
        FIsModified = false;
        FLoadFileName.clear();
        Changed();
        return false;
    }
    QDir().mkpath(FolderOf(FLoadSavePath));
    if (FFullPicture && !FFullPicture->Empty()) {
        WritePicture(FLoadSavePath);
        // An icon also goes to the icon folder of the project kept before, so that a
        // project saved under a new name keeps its icons; pictures and thumbnails do not.
        if (!PrevProjectPath().isEmpty() && LastFolderName(FLoadSavePath) + QLatin1Char('/') == IconFolderName) {
            const QString iconFolder = FolderOf(PrevProjectPath()) + CompLibFolderName + IconFolderName;
            // When the earlier project's icon folder is the one just written, the second write is
            // left out.
            if (iconFolder != FolderOf(FLoadSavePath))
                WritePicture(iconFolder);
        }
    } else {
        // A modified item without a picture to write is a deletion; the empty argument selects
        // FLoadSavePath.
        DeleteFile(QString());
    }
    // Reached only when nothing above has thrown, so a failed write leaves the item modified and
    // its picture held for another Save.
    FIsModified = false;
    FLoadFileName.clear();
    FImageFile.reset();
    FLoaded = false;
    FFullPicture.reset();
    Changed();
    return true;
}

bool TCaComponentImageFile::UnLoad()
{
    FLoaded = false;
    FImageFile.reset();
    // The full picture of a modified item is kept, since Save still has to write it and
    // GetImageFile can redraw from it.
    if (!FIsModified)
        FFullPicture.reset();
    Changed();
    return true;
}

bool TCaComponentImageFile::Delete()
{
    // Emptied rather than freed, so a bitmap pointer already handed out stays valid until
    // GetImageFile or Save drops the object.
    if (FImageFile)
        FImageFile->SetSize(0, 0);
    FFullPicture.reset();
    FIsModified = true;
    FLoadFileName.clear();
    Changed();
    return true;
}

void TCaComponentImageFile::DeleteFile(const QString& ASavePath)
{
    for (const QString& file : StoredFiles(ASavePath.isEmpty() ? FLoadSavePath : ASavePath))
        ForceDeleteFile(file);
    Changed();
}


void TCaComponentImageFileMemenTo::MemenTo(TObject* ADataItem)
{
    auto* item = dynamic_cast<TCaComponentImageFile*>(ADataItem);
    if (!item)
        return;
    FOwner = item->FOwner;
    FLoadSize = item->FLoadSize;
    FLoadSavePath = item->FLoadSavePath;
    FIsModified = item->FIsModified;
    FLoaded = item->FLoaded;
    FFileName = item->FFileName;
    FFileExt = item->FFileExt;
    FLoadFileName = item->FLoadFileName;
}

void TCaComponentImageFileMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* item = dynamic_cast<TCaComponentImageFile*>(ADataItem);
    if (!item)
        return;
    // The members are written directly below, past the setters, so the counter is moved here.
    Changed();
    item->FLoadSize = FLoadSize;
    item->FLoadSavePath = FLoadSavePath;
    item->FFileName = FFileName;
    item->FFileExt = FFileExt;
    if (FIsModified && !FLoadFileName.isEmpty() && QFileInfo::exists(NormalizePathSeparators(FLoadFileName))) {
        item->FIsModified = FIsModified;
        item->FLoaded = FLoaded;
        item->FLoadFileName = FLoadFileName;
        // The pixels were not recorded and are read from the source file again, which also derives
        // FFileExt anew from its name.
        item->LoadFromFile(FLoadFileName);
    } else {
        // Has to be cleared before UnLoad, which would otherwise keep the full picture of a
        // modified item and leave the undone picture in memory.
        item->FIsModified = false;
        item->FLoaded = false;
        item->FLoadFileName.clear();
        item->UnLoad();
    }
}

// StoredFiles and Save both ask this before they build a path from FFileName.
bool TCaComponentImageFile::HasPlainFileName() const { return CheckFileNameValid(FFileName); }
