/*
 * Keeps the record of used identifier numbers and moves it to and from a file in the project's
 * TmpData folder. Saving builds the whole content in memory and then hands it to an atomic write,
 * so a failure while the bits are being written out never touches the old file. Loading fills a
 * separate bit set and replaces the live one only after the read succeeded.
 */
#include "BusiModel/project/unCaProjectIDs.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

QString TmpDataDir(const QString& APrjPath) { return QDir(APrjPath).filePath(QStringLiteral("TmpData")); }

} // namespace

QString TCaProjectIDs::BitSetFileName(const QString& APrjPath)
{
    return TmpDataDir(APrjPath) + QStringLiteral("/GeneratorIDSet.bs");
}

void TCaProjectIDs::SetIDBit(qint64 id)
{
    // Checked on the 64-bit value, before the narrowing below: 4294967301 would otherwise wrap to
    // 5 and mark a number nobody asked for.
    if (id < 0 || id >= TBits::MaxBits)
        throw EBitsError(QStringLiteral("Bits index out of range"));
    IDBitSet.SetIDBit(qint32(id));
}

bool TCaProjectIDs::SaveBitSetToFile(const QString& APrjPath)
{
    // Without a folder the file would land in the working directory.
    if (APrjPath.isEmpty())
        throw EInOutError(QStringLiteral("The project has no folder to write \"GeneratorIDSet.bs\" into"));
    const QString dir = TmpDataDir(APrjPath);
    if (!QDir().mkpath(dir))
        throw EInOutError(QStringLiteral("Cannot create the folder \"%1\"").arg(dir));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveBitsToStream(IDBitSet.BitSet(), &buffer);
    QString error;
    if (!AtomicWriteFile(BitSetFileName(APrjPath), buffer.data(), &error))
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(BitSetFileName(APrjPath), error));
    return true;
}

bool TCaProjectIDs::OpenBitSetFromFile(const QString& APrjPath)
{
    if (APrjPath.isEmpty())
        return true;
    QDir().mkpath(TmpDataDir(APrjPath));
    QFile file(BitSetFileName(APrjPath));
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read into a local set, because a read that raises halfway may leave it partly filled.
    TBits bits;
    try {
        LoadBitsFromStream(bits, &file);
    } catch (const ECaException&) {
        return false;
    }
    // An empty or damaged file may have number 0 clear; handing it out would fail every new item.
    bits.SetBit(0, true);
    IDBitSet.BitSet() = std::move(bits);
    return true;
}
