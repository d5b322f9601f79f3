/*
 * Copies, moves, deletes, searches and compares files and folders, mostly after bringing the given
 * paths to one form. Whole trees are handed to the platform layer, while single files and listings
 * go through Qt directly. A search runs from SearchFiles, which splits the extension list, to
 * SearchPattern, which walks the folders; CopyFolderMissingFiles builds on that walk and
 * DeleteFilesExcept on ListFilesByExt. No state is carried from one call to the next.
 * HasDiskSpaceFor throws when the file to measure cannot be opened.
 */
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "Platform/unShell.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QFile>
#include "BusiModel/foundation/unAtomicWrite.h"
#include <algorithm>
#include <cstring>

// Hidden entries must be asked for, as QDir leaves them out by default; a caller that does not
// want them filters afterwards, as SearchPattern does.
static constexpr QDir::Filters AllEntriesFilter =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
static constexpr QDir::SortFlags NameOrder = QDir::Name | QDir::IgnoreCase;

static QFileInfoList SubFolderEntries(const QString& folder)
{
    return QDir(NormalizePathSeparators(folder))
        .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, NameOrder);
}

bool ShellCopyFolder(const QString& source, const QString& dest)
{
    const QString from = ExcludeTrailingPathDelimiter(source);
    const QString to = ExcludeTrailingPathDelimiter(dest);
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return false;
    return platform::CopyFolderTree(from, to);
}

bool ShellMoveFolder(const QString& source, const QString& dest)
{
    if (SameText(source, dest))
        return false;
    const QString from = ExcludeTrailingPathDelimiter(source);
    const QString to = ExcludeTrailingPathDelimiter(dest);
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return false;
    return platform::MoveFolderTree(from, to);
}

// Shared by the three deleting functions below, which differ on disk only by toTrash. A missing
// folder or a plain file gives false here, which RemoveFolderTree turns into true.
static bool DeleteFolder(const QString& folder, bool toTrash)
{
    const QString path = ExcludeTrailingPathDelimiter(folder);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    return platform::DeleteFolderTree(path, toTrash);
}

bool ShellDeleteFolder(const QString& folder) { return DeleteFolder(folder, true); }
bool DeleteFolderSilent(const QString& folder) { return DeleteFolder(folder, false); }
bool RemoveFolderTree(const QString& path) { return !DeleteFolder(path, false); }

void CopyFolderMissingFiles(const QString& source, const QString& dest)
{
    const QString from = IncludeTrailingPathDelimiter(source);
    const QString to = IncludeTrailingPathDelimiter(dest);
    QStringList files;
    // The full paths start with from, delimiter included, and the cut below relies on that: with
    // from /a/ the file /a/b/c.dwg loses 3 characters and leaves b/c.dwg to append to dest.
    SearchFiles(files, from, QStringLiteral(".*"), true, true);
    for (const QString& file : files) {
        const QString target = to + file.mid(from.size());
        if (QFileInfo::exists(target))
            continue;
        ProcessAppMessages();
        // QFile::copy creates no folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

void DeleteFilesExcept(const QString& folder, const QString& ext, const QString& text)
{
    // The listing is complete before the first removal, so deleting does not disturb it. The text
    // is matched against the whole path: when the folder's own name holds it, nothing is removed.
    for (const QString& path : ListFilesByExt(folder, ext))
        if (text.isEmpty() || !path.contains(text))
            QFile::remove(path);
}

bool CopyFileReplacing(const QString& source, const QString& dest)
{
    QFile in(NormalizePathSeparators(source));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    TAtomicFileWriter out(NormalizePathSeparators(dest));
    if (!out.Open())
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!out.Write(QByteArrayView(buffer.constData(), n)))
            return false;
    }
    // The returns above leave without Commit, so a read or write error does not put a partial copy
    // in place of dest.
    return out.Commit();
}

bool ClearReadOnly(const QString& file)
{
    const QFileInfo fi(NormalizePathSeparators(file));
    if (!fi.exists())
        return false;
    const QFile::Permissions perms = fi.permissions();
    if (perms & QFile::WriteOwner)
        return true;
    return QFile::setPermissions(fi.filePath(), perms | QFile::WriteOwner);
}

bool FileIsReadOnly(const QString& file)
{
    const QFileInfo fi(NormalizePathSeparators(file));
    if (!fi.exists() || fi.isDir())
        return false;
    // Both tests are needed: root may write a file whose owner bit is off, and another user's file
    // can have the bit on while this process may not write it.
    return !(fi.permissions() & QFile::WriteOwner) || !fi.isWritable();
}

// A folder that the search enters: a plain folder, neither hidden nor a link.
static bool IsPlainFolder(const QFileInfo& fi) { return fi.isDir() && !fi.isSymLink() && !fi.isHidden(); }

static void SearchPattern(QStringList& list, const QString& folder, const QString& ext, bool recurse,
                          bool fullPaths)
{
    const bool all = ext == QLatin1String(".*");
    const QFileInfoList entries = QDir(folder).entryInfoList(AllEntriesFilter, NameOrder);
    for (const QFileInfo& fi : entries) {
        if (fi.isDir() || fi.isHidden())
            continue;
        if (!all && !EndsText(ext, fi.fileName()))
            continue;
        const QString item = fullPaths ? folder + fi.fileName() : fi.fileName();
        // A file system that ignores letter case finds a file under *.dwg and *.DWG; list it once.
        if (!list.contains(item))
            list.append(item);
    }
    if (!recurse)
        return;
    // The sub-folders come from the one directory read above. Links are not entered, so a link
    // back to a parent folder cannot make the recursion endless.
    for (const QFileInfo& fi : entries)
        if (IsPlainFolder(fi))
            SearchPattern(list, folder + fi.fileName() + QLatin1Char('/'), ext, recurse, fullPaths);
}

void SearchFiles(QStringList& list, const QString& folder, const QString& extensions, bool recurse,
                 bool fullPaths)
{
    list.clear();
    const QStringList pieces = extensions.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (folder.isEmpty() || pieces.isEmpty())
        return;
    const QString dir = IncludeTrailingPathDelimiter(folder);
    QStringList exts;
    for (QString piece : pieces) {
        while (piece.startsWith(QLatin1Char(' ')))
            piece.remove(0, 1);
        // What stands before the last dot is dropped: *.dwg and .dwg both give .dwg, and a piece
        // without a dot is skipped below.
        const qsizetype dot = piece.lastIndexOf(QLatin1Char('.'));
        const QString ext = dot < 0 ? QString() : piece.mid(dot);
        if (ext.isEmpty() || ext == QLatin1String("."))
            continue;
        if (ext == QLatin1String(".*")) {
            // The wildcard covers the other extensions, so it replaces those collected so far and
            // the remaining pieces are not looked at: *.dwg|*.* searches once, for everything.
            exts = QStringList{ext};
            break;
        }
        if (!exts.contains(ext))
            exts.append(ext);
    }
    // Each extension walks the folders anew, so the result is grouped in the order the extensions
    // were given, not sorted as a whole.
    for (const QString& ext : exts)
        SearchPattern(list, dir, ext, recurse, fullPaths);
}

QStringList ListFilesByExt(const QString& folder, const QString& ext)
{
    QStringList result;
    const QString dir = IncludeTrailingPathDelimiter(folder.trimmed());
    if (!QFileInfo(dir).isDir())
        return result;
    const bool all = ext == QLatin1String(".*");
    for (const QFileInfo& fi : QDir(dir).entryInfoList(AllEntriesFilter, NameOrder)) {
        ProcessAppMessages();
        if (all || SameText(ExtractFileExt(fi.fileName()), ext))
            result.append(dir + fi.fileName());
    }
    return result;
}

void ListSubFolders(QStringList& list, const QString& folder, bool fullPaths)
{
    list.clear();
    if (folder.isEmpty())
        return;
    const QString dir = IncludeTrailingPathDelimiter(folder);
    for (const QFileInfo& fi : SubFolderEntries(dir))
        if (!fi.isHidden())
            list.append(fullPaths ? dir + fi.fileName() : fi.fileName());
}

void ListSubFolderPaths(const QString& folder, QStringList& list)
{
    const QString dir = IncludeTrailingPathDelimiter(folder);
    for (const QFileInfo& fi : SubFolderEntries(dir))
        list.append(dir + fi.fileName());
}

void ListSubFolderNames(const QString& folder, QStringList& list)
{
    for (const QFileInfo& fi : SubFolderEntries(folder))
        list.append(fi.fileName());
}

void GetSubDirNames(const QString& folder, QStringList& list)
{
    list.clear();
    ListSubFolderNames(folder, list);
}

bool IsSubFolderEntry(const QFileInfo& entry)
{
    const QString name = entry.fileName();
    return entry.isDir() && name != QLatin1String(".") && name != QLatin1String("..");
}

QString ExtractFileTitle(const QString& path)
{
    // Searches from the end for whichever of the four separators comes last, so a dot in a folder
    // name is not taken for an extension: dir.x/file stops at the slash and keeps file whole.
    qsizetype last = -1;
    for (qsizetype i = path.size() - 1; i >= 0 && last < 0; --i) {
        const QChar c = path.at(i);
        if (c == QLatin1Char('.') || c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
            last = i;
    }
    if (last >= 0 && path.at(last) == QLatin1Char(':'))
        return QString();
    const QString name = ExtractFileName(path);
    // For a/b.dwg the dot is at index 3 of 7 characters, so the 4 characters of .dwg are cut from
    // b.dwg and b is left.
    if (last >= 0 && path.at(last) == QLatin1Char('.'))
        return name.left(name.size() - (path.size() - last));
    return name;
}

QString TrimFileExt(const QString& text)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

QString LastFolderName(const QString& path) { return ExtractFileName(ExcludeTrailingPathDelimiter(path)); }

bool CheckFileNameValid(const QString& name)
{
    const QString ansi = ToAnsiText(name);
    if (ansi.isEmpty())
        return false;
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    // Names such as . and .. pass the character test, so this flag catches them; one other
    // character, as in a.b, clears it.
    bool onlyDots = true;
    for (QChar c : ansi) {
        if (bad.contains(c))
            return false;
        if (c != QLatin1Char('.'))
            onlyDots = false;
    }
    return !onlyDots;
}

bool HasDiskSpaceFor(const QString& file, const QString& dest)
{
    // Opened before the target is looked at, so a missing source throws even when dest is a
    // network path.
    QFile f(NormalizePathSeparators(file));
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\"").arg(file));
    const qint64 size = f.size();
    const QString target = NormalizePathSeparators(dest);
    // A network path has no known free space.
    if (target.startsWith(QLatin1String("//")))
        return false;
    const qint64 free = platform::FreeDiskBytes(target);
    return free >= 0 && free >= size;
}

bool FilesEqual(const QString& file1, const QString& file2, qint64 blockSize)
{
    QFile a(NormalizePathSeparators(file1));
    QFile b(NormalizePathSeparators(file2));
    if (!QFileInfo(a).isFile() || !QFileInfo(b).isFile() || a.size() != b.size())
        return false;
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    if (blockSize <= 0)
        blockSize = 64 * 1024 * 1024;
    // The block never exceeds a file that has content: 10 bytes with the default of 64 MiB need
    // only 10 per buffer. Two empty files get a block of 1, read 0 bytes and count as equal.
    blockSize = std::max<qint64>(1, std::min(blockSize, a.size()));
    QByteArray ba(blockSize, Qt::Uninitialized);
    QByteArray bb(blockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 na = a.read(ba.data(), blockSize);
        const qint64 nb = b.read(bb.data(), blockSize);
        if (na < 0 || nb < 0 || na != nb)
            return false;
        if (na == 0)
            return true;
        if (std::memcmp(ba.constData(), bb.constData(), size_t(na)) != 0)
            return false;
    }
}

QString GetSpecialFolderPath(qint32 csidl) { return platform::SpecialFolderPath(csidl); }

// A path that is not an existing file is dropped without a report, and the result of the start is
// discarded, so the caller cannot learn whether a program opened.
void OpenInSpreadsheet(const QString& file)
{
    const QString path = NormalizePathSeparators(file);
    // As the shell's open: a program that does not start shows nothing.
    if (QFileInfo(path).isFile())
        (void)platform::OpenWithDefaultProgram(path);
}
