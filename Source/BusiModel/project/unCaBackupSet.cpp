/*
 * Keeps ".bak" copies of a folder's files and a mark file that records their sizes and digests. A
 * save calls Invalidate, Copy and Mark in that order before it replaces live files; Restore goes
 * the other way, through Verify. The object holds just the folder path, so all state passes
 * between these calls on disk. Mark digests the copies, not the live files, so Copy must have
 * finished first.
 */
#include "BusiModel/project/unCaBackupSet.h"
#include "BusiModel/foundation/crypto/unFileDigest.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unRunOnThreads.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Platform/unFileLink.h"
#include "Platform/unFileSync.h"
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

const QString TCaBackupSet::MarkFileName = QStringLiteral("BackupSet.mf");

namespace {
const QByteArray MarkHeader = QByteArrayLiteral("CABACKUPSET 1");
const QByteArray MarkEnd = QByteArrayLiteral("END");
const QString BakSuffix = QStringLiteral(".bak");

// A relative name of the set: plain names joined by "/", nothing that leaves the folder.
bool IsPlainRelativeName(const QString& AName)
{
    // Each part is judged alone: "Sub/a.dat" is tested as "Sub" and then "a.dat", and one refused
    // part refuses the whole name.
    const QStringList parts = AName.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (!IsPlainStorageName(part))
            return false;
    return !parts.isEmpty();
}
} // namespace

TCaBackupSet::TCaBackupSet(const QString& AFolder) : FFolder(IncludeTrailingPathDelimiter(AFolder)) { }

QString TCaBackupSet::MarkFile() const { return FFolder + QStringLiteral("TmpData/") + MarkFileName; }

void TCaBackupSet::Invalidate() const
{
    const QString mark = MarkFile();
    if (!QFileInfo::exists(mark))
        return;
    // Without the folder sync, a power loss could bring the removed mark back, describing copies
    // that have since been overwritten.
    if (!QFile::remove(mark) || !platform::SyncFolder(QFileInfo(mark).absolutePath()))
        throw EInOutError(QStringLiteral("无法清除备份标记: ") + QDir::toNativeSeparators(mark));
}

void TCaBackupSet::Copy(const QStringList& ALiveFiles) const
{
    // All names are checked before the first copy is made, so a bad name leaves every ".bak" as it
    // was.
    for (const QString& name : ALiveFiles)
        if (!IsPlainRelativeName(name))
            throw EInOutError(QStringLiteral("备份文件名不合法: ") + name);
    // Each copy is a file of its own: a large project's are made on several threads at once.
    std::vector<char> copied(size_t(ALiveFiles.size()), 0);
    // Work order by falling size: sizes 5, 90 and 20 give the indexes 1, 2, 0. A missing file
    // counts as size 0.
    std::vector<qsizetype> largestFirst(copied.size());
    std::vector<qint64> sizes(copied.size());
    for (qsizetype i = 0; i < ALiveFiles.size(); ++i) {
        largestFirst[size_t(i)] = i;
        sizes[size_t(i)] = QFileInfo(FFolder + ALiveFiles[i]).size();
    }
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
                     [&](qsizetype a, qsizetype b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
    // k is the place in the work order, i the place in the caller's list. Each task writes its own
    // char in copied; a vector<bool> would pack several results into one byte and make the threads
    // race.
    RunOnThreads(copied.size(), std::clamp(QThread::idealThreadCount(), 1, 16), [&](size_t k) {
        const qsizetype i = largestFirst[k];
        const QString live = FFolder + ALiveFiles[i];
        copied[size_t(i)] = BackUpFile(live, live + BakSuffix);
    });
    // Failures are raised here, after the threads are done, and in list order, so the file named
    // does not depend on which thread failed first.
    for (qsizetype i = 0; i < ALiveFiles.size(); ++i)
        if (!copied[size_t(i)])
            throw EInOutError(QStringLiteral("无法备份工程文件: ") + QDir::toNativeSeparators(FFolder + ALiveFiles[i]));
}

bool TCaBackupSet::BackUpFile(const QString& ALive, const QString& ABak)
{
    return platform::LinkFileReplacing(ALive, ABak) || CopyFileReplacing(ALive, ABak);
}

void TCaBackupSet::Mark(const QStringList& ALiveFiles) const
{
    QStringList baks;
    for (const QString& name : ALiveFiles) {
        if (!IsPlainRelativeName(name))
            throw EInOutError(QStringLiteral("备份文件名不合法: ") + name);
        baks << FFolder + name + BakSuffix;
    }
    // The copies of a large project are read on several threads at once.
    const QList<TFileSha1> digests = FileSha1HexAll(baks, std::clamp(QThread::idealThreadCount(), 1, 16));
    // digests runs parallel to baks and so to ALiveFiles: index i means the same file in all
    // three. An empty Hex stands for a copy that could not be read.
    QList<TEntry> entries;
    for (qsizetype i = 0; i < ALiveFiles.size(); ++i) {
        if (digests[i].Hex.isEmpty())
            throw EInOutError(QStringLiteral("无法读取备份文件: ") + QDir::toNativeSeparators(baks[i]));
        entries << TEntry{ALiveFiles[i], digests[i].Size, digests[i].Hex};
    }
    const QByteArray text = MarkText(entries);
    const QString mark = MarkFile();
    QDir().mkpath(QFileInfo(mark).absolutePath());
    QString error;
    // The copies are on disk before the mark says so; the mark is on disk before any live file
    // is replaced.
    bool synced = true;
    QStringList folders;
    // Each folder is synced once: "a", "Sub/b" and "Sub/c" need two syncs. SyncFolder stands left
    // of the &&, so the remaining folders are still synced after one fails.
    for (const QString& name : ALiveFiles) {
        const QString folder = QFileInfo(FFolder + name).absolutePath();
        if (!folders.contains(folder)) {
            folders << folder;
            synced = platform::SyncFolder(folder) && synced;
        }
    }
    // The || chain stops at the first failure, so no mark is written when a folder sync failed.
    if (!synced || !AtomicWriteFile(mark, text, &error)
        || !platform::SyncFolder(QFileInfo(mark).absolutePath()))
        throw EInOutError(QStringLiteral("无法写入备份标记: ") + QDir::toNativeSeparators(mark) + QLatin1Char(' ') + error);
}

QByteArray TCaBackupSet::MarkText(const QList<TEntry>& AEntries)
{
    QByteArray text = MarkHeader + '\n';
    for (const TEntry& entry : AEntries)
        text += QByteArray::number(entry.Size) + '\t' + entry.Hash + '\t' + entry.Name.toUtf8() + '\n';
    return text + MarkEnd + '\n';
}

// On false, AEntries may still hold the entries read before the damaged line, so use it only after
// true.
bool TCaBackupSet::ReadMarkText(const QByteArray& AText, QList<TEntry>& AEntries, QString& AReason)
{
    AEntries.clear();
    const QString damaged = QStringLiteral("备份标记已损坏");
    if (AText.size() > MaxMarkSize) {
        AReason = damaged;
        return false;
    }
    // Two entries split into five pieces: header, two entries, end line, empty text. The loop
    // below then runs over 1 and 2. A mark without entries has three pieces, the least accepted.
    const QList<QByteArray> lines = AText.split('\n');
    // Header, entries, the end line and the empty text after the last line break.
    if (lines.size() < 3 || lines.first() != MarkHeader || lines.last() != QByteArray()
        || lines.at(lines.size() - 2) != MarkEnd) {
        AReason = damaged;
        return false;
    }
    static const QByteArray hexDigits = QByteArrayLiteral("0123456789abcdef");
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        if (fields.size() != 3) {
            AReason = damaged;
            return false;
        }
        TEntry entry;
        bool sized = false;
        // toLongLong also takes forms such as "+7" or "007"; writing the number back as "7" and
        // comparing refuses them.
        entry.Size = fields.at(0).toLongLong(&sized);
        entry.Hash = fields.at(1);
        entry.Name = QString::fromUtf8(fields.at(2));
        // Only the text this program writes: a plain decimal size, 40 lower-case hex digits.
        const bool plainSize = sized && entry.Size >= 0 && QByteArray::number(entry.Size) == fields.at(0);
        const bool hex = entry.Hash.size() == 40
            && std::all_of(entry.Hash.begin(), entry.Hash.end(), [](char c) { return hexDigits.contains(c); });
        // Invalid UTF-8 decodes to replacement characters, so encoding the name again gives other
        // bytes and the line is refused.
        if (!plainSize || !hex || !IsPlainRelativeName(entry.Name) || entry.Name.toUtf8() != fields.at(2)) {
            AReason = damaged;
            return false;
        }
        AEntries << entry;
    }
    return true;
}

bool TCaBackupSet::Verify(QStringList& ALiveFiles, QString& AReason) const
{
    ALiveFiles.clear();
    QFile mark(MarkFile());
    if (!mark.open(QIODevice::ReadOnly)) {
        AReason = QStringLiteral("没有完整的备份");
        return false;
    }
    QList<TEntry> entries;
    // The size is tested before readAll, so an oversized mark is never loaded into memory.
    if (mark.size() > MaxMarkSize) {
        AReason = QStringLiteral("备份标记已损坏");
        return false;
    }
    if (!ReadMarkText(mark.readAll(), entries, AReason))
        return false;
    QStringList names;
    for (const TEntry& entry : entries) {
        const QString bak = FFolder + entry.Name + BakSuffix;
        qint64 actual = -1;
        // The order matters: FileSha1Hex sets actual, which is compared only afterwards. The
        // starting -1 can match no entry, since sizes read from a mark are never negative.
        if (!QFileInfo(bak).isFile() || FileSha1Hex(bak, actual) != entry.Hash || actual != entry.Size) {
            AReason = QStringLiteral("备份文件缺失或已损坏: ") + QDir::toNativeSeparators(bak);
            return false;
        }
        names << entry.Name;
    }
    // Filled only once every copy has passed; on any failure the caller's list stays empty.
    ALiveFiles = names;
    return true;
}

bool TCaBackupSet::Restore(const QString& AMainFileName, QString& AReason) const
{
    QStringList names;
    if (!Verify(names, AReason))
        return false;
    // The main file goes back last: until then it still names what it named before.
    std::stable_partition(names.begin(), names.end(), [&](const QString& name) { return name != AMainFileName; });
    // By now every copy has been verified. If one copy back fails, the files already restored stay
    // so; a new run reads only the mark and the ".bak" files, which this loop leaves alone.
    for (const QString& name : names)
        if (!CopyFileReplacing(FFolder + name + BakSuffix, FFolder + name)) {
            AReason = QStringLiteral("无法恢复工程文件: ") + QDir::toNativeSeparators(FFolder + name);
            return false;
        }
    return true;
}
