/*
 * Packs a folder tree into a zip file and unpacks one again, both through libarchive. Packing
 * first collects a list of entries, then writes them to an atomic writer that is committed last.
 * Unpacking reads the zip file twice: the first pass decodes and checks the names, the second
 * writes the contents and finds its names by position in that list. Errors of libarchive and of
 * the files it works on are raised as EArchiveError, while unusable arguments are answered by a
 * return code. Both directions report through DoProgress.
 */
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "Platform/unPlatform.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "BusiModel/foundation/unAtomicWrite.h"
#include <QStringDecoder>
#include <archive.h>
#include <archive_entry.h>
#include <algorithm>
#include <memory>

namespace {

// Frees the reader on every way out, including the exceptions that the read functions raise.
struct TReadFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
// Freeing a writer that was not closed may still write to its file handle, so the handle has to
// outlive the holder.
struct TWriteFree {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct TEntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using TEntryPtr = std::unique_ptr<archive_entry, TEntryFree>;

constexpr qint64 IoBlock = 256 * 1024;
// Progress is reported at least once per this many bytes of a large file.
constexpr qint64 ProgressBytes = 8 * 1024 * 1024;

// libarchive gives null when it has recorded no message for the last failure.
QString ArchiveMessage(archive* a)
{
    const char* msg = archive_error_string(a);
    return msg ? QString::fromLocal8Bit(msg) : QStringLiteral("unknown error");
}

// Both texts go into one arg call: they are filled in together, so a file name holding "%2" is not
// taken for a placeholder.
[[noreturn]] void RaiseReadError(const QString& zipFile, const QString& why)
{
    throw EArchiveError(QStringLiteral("无法解压文件“%1”：%2").arg(QDir::toNativeSeparators(zipFile), why));
}

// Also used when a source file cannot be read; the reason then names that file.
[[noreturn]] void RaiseWriteError(const QString& zipFile, const QString& why)
{
    throw EArchiveError(QStringLiteral("无法写入压缩文件“%1”：%2").arg(QDir::toNativeSeparators(zipFile), why));
}

// The entry's path relative to the target folder, "/" separated; raises when the entry
// would leave the folder (absolute paths, drive letters, "..").
QString SafeRelativePath(const QString& zipFile, const QString& entryName)
{
    const QString name = NormalizePathSeparators(entryName);
    // "C:x" is refused as well as "C:/x": without a slash it still names a drive.
    const bool driveLetter = name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
    const auto refuse = [&] {
        RaiseReadError(zipFile, QStringLiteral("压缩包中的路径“%1”超出了解压目录，已拒绝解压").arg(entryName));
    };
    // Tested before the split, which drops empty parts and would turn "/a" into a harmless-looking
    // "a".
    if (name.startsWith(QLatin1Char('/')) || driveLetter)
        refuse();
    QStringList parts;
    // "a//./b/" becomes "a/b", and "./" becomes an empty text, which UnZipFile skips. ".." is
    // refused wherever it stands, even in "a/../b", which would stay inside.
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            refuse();
        parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

// The slash is part of the compared prefix, so "/out2/a" is not inside "/out". A root such as "/"
// already ends with one. The comparison is plain text, so both paths must be canonical.
bool IsInside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// One pass over the entries of a zip file.
class TZipReader {
public:
    // Format, options and password are set before the archive is opened, so they hold from the
    // first header on. When a step raises, the members already built close the file and free the
    // archive.
    TZipReader(const QString& zipFile, const QString& password, const char* options = nullptr)
        : FZipFile(zipFile), FFile(zipFile)
    {
        if (!FFile.open(QIODevice::ReadOnly))
            RaiseReadError(zipFile, FFile.errorString());
        FArchive.reset(archive_read_new());
        archive* a = FArchive.get();
        archive_read_support_format_zip(a);
        // libarchive's codes fall with severity (OK 0, WARN -20, FAILED -25), so a warning passes
        // and anything worse raises.
        if (options && archive_read_set_options(a, options) < ARCHIVE_WARN)
            RaiseReadError(zipFile, ArchiveMessage(a));
        if (!password.isEmpty())
            archive_read_add_passphrase(a, password.toUtf8().constData());
        if (archive_read_open_fd(a, FFile.handle(), IoBlock) != ARCHIVE_OK)
            RaiseReadError(zipFile, ArchiveMessage(a));
    }
    archive* Archive() const { return FArchive.get(); }
    // The next entry, or nullptr at the end.
    archive_entry* Next()
    {
        // The entry belongs to the archive and is reused by the next call: whatever is needed from
        // it must be copied before then.
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(FArchive.get(), &entry);
        if (r == ARCHIVE_EOF)
            return nullptr;
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN)
            RaiseReadError(FZipFile, ArchiveMessage(FArchive.get()));
        return entry;
    }
    // Counts the bytes taken from the zip file itself, not the unpacked ones, so it is to be
    // compared with the size of the zip file.
    qint64 BytesRead() const { return archive_filter_bytes(FArchive.get(), -1); }
    [[noreturn]] void Raise() const { RaiseReadError(FZipFile, ArchiveMessage(FArchive.get())); }

private:
    QString FZipFile;
    QFile FFile; // declared before the archive, which reads from its handle
    std::unique_ptr<archive, TReadFree> FArchive;
};

bool IsAscii(const QByteArray& bytes)
{
    // Without the cast, a signed char would hold byte 0xE4 as -28 and pass for ASCII.
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// The decoder keeps state between calls, so each name needs a fresh one. A replacement character
// in the result counts as failure too.
bool Decode(const QByteArray& bytes, QStringDecoder& decoder, QString& text)
{
    text = decoder.decode(bytes);
    return !decoder.hasError() && !text.contains(QChar::ReplacementCharacter);
}

// The names of a zip file's entries, in order. Names flagged as UTF-8 are UTF-8. The
// others are in the code page of the system that made the zip file: UTF-8 on Linux and
// macOS, code page 936 from Chinese Windows. The flag is not visible through libarchive
// directly: a flagged name reads the same with and without a legacy code page set.
QStringList ReadEntryNames(const QString& zipFile, const QString& password)
{
    // Both readers walk the same file in step, so that the two readings of one entry can be
    // compared.
    TZipReader raw(zipFile, password);
    TZipReader legacy(zipFile, password, "zip:hdrcharset=CP936");
    QList<QByteArray> bytes;
    QList<bool> flagged;
    for (;;) {
        archive_entry* e = raw.Next();
        archive_entry* l = legacy.Next();
        if (!e || !l)
            break;
        const char* name = archive_entry_pathname(e);
        const char* legacyName = archive_entry_pathname(l);
        if (!name)
            RaiseReadError(zipFile, QStringLiteral("压缩包中有无法识别的文件名"));
        bytes.append(QByteArray(name));
        // Example in a UTF-8 locale: an unflagged name with bytes D6 D0 stays so in the raw
        // reading but becomes E4 B8 AD in the legacy one, so it is not flagged. Plain ASCII names
        // read alike and count as flagged, which does no harm because both code pages decode them
        // equally.
        flagged.append(legacyName && bytes.last() == QByteArray(legacyName));
    }

    // One code page is chosen for all unflagged names together. D6 D0 is invalid UTF-8 and settles
    // it for GBK. C4 A3 is valid in both, but as UTF-8 it is only U+0123, so GBK wins unless
    // another name speaks against it. E4 B8 AD is U+4E2D, at least 0x800, and keeps UTF-8 as long
    // as no name is invalid in it.
    bool anyLegacy = false, anyInvalidUtf8 = false, anyWideUtf8 = false, allGbk = true;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (flagged[i] || IsAscii(bytes[i]))
            continue;
        anyLegacy = true;
        QStringDecoder utf8(QStringDecoder::Utf8);
        QStringDecoder gbk("GBK");
        QString text;
        if (!Decode(bytes[i], utf8, text))
            anyInvalidUtf8 = true;
        else if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x800; }))
            anyWideUtf8 = true;
        if (!Decode(bytes[i], gbk, text))
            allGbk = false;
    }
    // Chinese text in UTF-8 takes three bytes a character; pairs of code page 936 bytes can
    // pass for two-byte UTF-8 characters (Greek, Hebrew...), never for Chinese ones.
    const bool legacyIsGbk = anyLegacy && (anyInvalidUtf8 || (!anyWideUtf8 && allGbk));

    // One name per entry, in entry order: UnZipFile relies on the positions.
    QStringList names;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (legacyIsGbk && !flagged[i]) {
            QStringDecoder gbk("GBK");
            names.append(gbk.decode(bytes[i]));
        } else {
            names.append(QString::fromUtf8(bytes[i]));
        }
    }
    return names;
}

} // namespace

// --- TCaCompression ----------------------------------------------------------------------

TCaCompression::TCaCompression(QString zipFile) : FZipFile(std::move(zipFile)) {}

void TCaCompression::AddDirectory(const QString& folder)
{
    // AddEntries joins root and folder without a separator, hence the trailing delimiter here and
    // the empty start folder.
    AddEntries(IncludeTrailingPathDelimiter(folder), QString());
}

// The folder argument is empty or ends with "/", so "a/" and "b.txt" give "a/b.txt". A folder is
// listed before its contents, which is how empty folders get into the zip file.
void TCaCompression::AddEntries(const QString& root, const QString& folder)
{
    const QFileInfoList entries = QDir(root + folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : entries) {
        const QString name = folder + fi.fileName();
        if (fi.isDir()) {
            if (fi.isSymLink())
                continue; // a linked folder may loop back into the tree
            FEntries.append({name + QLatin1Char('/'), fi.filePath(), true});
            AddEntries(root, name + QLatin1Char('/'));
        } else if (fi.isFile()) {
            // The package itself, when it lies in the folder it packs (its old content stays
            // until the new one replaces it), is not packed into itself.
            if (fi.absoluteFilePath() == QFileInfo(FZipFile).absoluteFilePath())
                continue;
            // A link to a file passes isFile and is packed as the content it points to.
            FEntries.append({name, fi.filePath(), false});
        }
    }
}

void TCaCompression::Compress()
{
    platform::EnsureUtf8CType();
    TAtomicFileWriter out(FZipFile);
    if (!out.Open())
        RaiseWriteError(FZipFile, out.ErrorString());
    // Declared after the atomic writer and therefore destroyed before it, while the handle is
    // still open.
    std::unique_ptr<archive, TWriteFree> holder(archive_write_new());
    archive* a = holder.get();
    const auto check = [&](int r) {
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN)
            RaiseWriteError(FZipFile, ArchiveMessage(a));
    };
    // The options below address the "zip" module by name, so the format comes first.
    check(archive_write_set_format_zip(a));
    check(archive_write_set_options(a, "zip:hdrcharset=UTF-8"));
    if (!FPassword.isEmpty()) {
        // The password alone encrypts nothing; the method must be chosen as well.
        check(archive_write_set_options(a, "zip:encryption=zipcrypt"));
        check(archive_write_set_passphrase(a, FPassword.toUtf8().constData()));
    }
    // Keeps the last block at its real length instead of padding it to a full one.
    check(archive_write_set_bytes_in_last_block(a, 1));
    check(archive_write_open_fd(a, out.Handle()));

    // Progress in packing counts uncompressed source bytes; folders add nothing.
    qint64 total = 0;
    for (const TEntry& e : FEntries)
        if (!e.IsDir)
            total += QFileInfo(e.Source).size();
    qint64 done = 0;
    qint64 lastReport = 0;
    const auto progress = [&] {
        lastReport = done;
        if (FOnProgress)
            FOnProgress(done, total);
    };
    QByteArray buffer(IoBlock, Qt::Uninitialized);
    for (const TEntry& e : FEntries) {
        TEntryPtr entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), e.Name.toUtf8().constData());
        if (e.IsDir) {
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            archive_entry_set_perm(entry.get(), 0755);
            archive_entry_set_size(entry.get(), 0);
            archive_entry_set_mtime(entry.get(), QFileInfo(e.Source).lastModified().toSecsSinceEpoch(), 0);
            check(archive_write_header(a, entry.get()));
        } else {
            // Opened before the header is written, because the header already states the size, and
            // an unreadable file then raises first.
            QFile in(e.Source);
            if (!in.open(QIODevice::ReadOnly))
                RaiseWriteError(FZipFile, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(e.Source), in.errorString()));
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0644);
            archive_entry_set_size(entry.get(), in.size());
            archive_entry_set_mtime(entry.get(), QFileInfo(in).lastModified().toSecsSinceEpoch(), 0);
            check(archive_write_header(a, entry.get()));
            for (;;) {
                const qint64 n = in.read(buffer.data(), buffer.size());
                if (n < 0)
                    RaiseWriteError(FZipFile, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(e.Source), in.errorString()));
                if (n == 0)
                    break;
                if (archive_write_data(a, buffer.constData(), size_t(n)) != n)
                    RaiseWriteError(FZipFile, ArchiveMessage(a));
                done += n;
                // A 20 MB file reports at 8 MB and 16 MB, then once more when its entry is
                // finished.
                if (done - lastReport >= ProgressBytes)
                    progress();
            }
        }
        check(archive_write_finish_entry(a));
        progress();
    }
    // Closing writes the zip directory at the end of the file, so it must come before Commit.
    check(archive_write_close(a));
    if (!out.Commit())
        RaiseWriteError(FZipFile, out.ErrorString());
}

// --- TZipper -----------------------------------------------------------------------------

void TZipper::DoProgress(qint64 value, qint64 maximum)
{
    // The pointer turns null when the window is destroyed, and the event queue takes ownership of
    // the event.
    if (FProgressFormHandle)
        QCoreApplication::postEvent(FProgressFormHandle.data(), new TZipProgressEvent(value, maximum));
    ProcessAppMessages();
}

int TZipper::UnZipFile(const QString& zipFile, const QString& destFolder, const QString& password)
{
    if (zipFile.isEmpty() || destFolder.isEmpty())
        return 1;
    const QString zipPath = NormalizePathSeparators(zipFile);
    if (!QFileInfo(zipPath).isFile())
        return 1;
    const QString folder = ExcludeTrailingPathDelimiter(destFolder);
    if (!QDir().mkpath(folder))
        return 1;
    platform::EnsureUtf8CType();
    // Taken after mkpath, since only an existing path has a canonical form. IsInside compares it
    // with canonical parents, so links in the target path itself do no harm.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const qint64 zipSize = QFileInfo(zipPath).size();

    // Look at every name before anything is written: a zip file with an entry that would
    // leave the folder is refused as a whole.
    QStringList paths;
    for (const QString& name : ReadEntryNames(zipPath, password))
        paths.append(SafeRelativePath(zipPath, name));

    TZipReader reader(zipPath, password);
    archive* a = reader.Archive();
    QByteArray buffer(IoBlock, Qt::Uninitialized);
    qsizetype index = 0;
    while (archive_entry* entry = reader.Next()) {
        if (index >= paths.size())
            RaiseReadError(zipPath, QStringLiteral("压缩包的目录不完整"));
        // The index moves on before any entry is skipped, otherwise later files would get their
        // neighbours' names.
        const QString rel = paths.at(index++);
        const auto type = archive_entry_filetype(entry);
        if (rel.isEmpty() || (type != AE_IFDIR && type != AE_IFREG)) {
            // Links and devices are never unpacked.
            archive_read_data_skip(a);
            continue;
        }
        const QString target = root + QLatin1Char('/') + rel;
        if (type == AE_IFDIR) {
            if (!QDir().mkpath(target))
                RaiseReadError(zipPath, QStringLiteral("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(target)));
            continue;
        }
        // A zip file need not list a folder before its files, or at all.
        const QString parent = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(parent))
            RaiseReadError(zipPath, QStringLiteral("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(parent)));
        // A link already in the folder must not lead the file elsewhere.
        if (!IsInside(QFileInfo(parent).canonicalFilePath(), root))
            RaiseReadError(zipPath, QStringLiteral("压缩包中的路径“%1”超出了解压目录，已拒绝解压").arg(rel));
        // The check of the parent does not cover the last part of the path, which may itself be a
        // link.
        if (QFileInfo(target).isSymLink())
            QFile::remove(target);
        TAtomicFileWriter out(target);
        if (!out.Open())
            RaiseReadError(zipPath, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), out.ErrorString()));
        qint64 sinceReport = 0;
        for (;;) {
            const la_ssize_t n = archive_read_data(a, buffer.data(), size_t(buffer.size()));
            // Stricter than Next: even a warning while reading data raises. This file is then not
            // committed, but those unpacked earlier remain.
            if (n < 0)
                reader.Raise();
            if (n == 0)
                break;
            if (!out.Write(QByteArrayView(buffer.constData(), n)))
                RaiseReadError(zipPath, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), out.ErrorString()));
            sinceReport += n;
            if (sinceReport >= ProgressBytes) {
                sinceReport = 0;
                DoProgress(reader.BytesRead(), zipSize);
            }
        }
        if (!out.Commit())
            RaiseReadError(zipPath, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), out.ErrorString()));
        // Set after Commit, when the file has its final name. A file that cannot be opened just
        // keeps its time of writing.
        if (archive_entry_mtime_is_set(entry)) {
            QFile written(target);
            if (written.open(QIODevice::ReadOnly))
                written.setFileTime(QDateTime::fromSecsSinceEpoch(archive_entry_mtime(entry)),
                                    QFileDevice::FileModificationTime);
        }
        DoProgress(reader.BytesRead(), zipSize);
    }
    // Ends at the full size even if the reader did not need every byte.
    DoProgress(zipSize, zipSize);
    return 0;
}

int TZipper::ZipDir(const QString& zipFile, const QString& folder, const QString& password)
{
    const QString dir = ExcludeTrailingPathDelimiter(folder);
    // The destination is tested last because that test may create its folder.
    if (dir.isEmpty() || !QFileInfo(dir).isDir() || IsBadZipDestFile(zipFile))
        return 0;
    const QString zipPath = NormalizePathSeparators(zipFile);
    // The old package stays until the new one is complete (the temporary-name write replaces
    // it then), so that a kill, a cancel or a read error of a source file keeps it. Whether it
    // can be replaced at all is checked before anything is written.
    if (!CanReplaceFile(zipPath))
        return 0;
    TCaCompression compression(zipPath);
    compression.SetPassword(password);
    compression.SetOnProgress([this](qint64 value, qint64 maximum) { DoProgress(value, maximum); });
    // The list is complete before Compress opens its temporary file, so that file is not packed
    // even when it lies in the folder.
    compression.AddDirectory(dir);
    compression.Compress();
    return 1;
}

TZipper& Zipper()
{
    // Created at the first call; its progress window is shared by all callers.
    static TZipper zipper;
    return zipper;
}

bool IsBadZipDestFile(const QString& path)
{
    if (path.isEmpty())
        return true;
    const QString p = NormalizePathSeparators(path);
    const QString folder = ExtractFilePath(p);
    // A bare "a.zip" is refused, as it has no folder part.
    if (folder.isEmpty() || ExtractFileName(p).isEmpty())
        return true;
    // Not a pure test: a missing folder is created, so after false the folder exists.
    return !QFileInfo(folder).isDir() && !QDir().mkpath(folder);
}
