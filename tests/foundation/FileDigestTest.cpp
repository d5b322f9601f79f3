// File digests against Qt's own SHA-1, for sizes around the read block, read one at a time and
// many on several threads.
#include "BusiModel/foundation/crypto/unFileDigest.h"
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Repeatable content, so a test can build the same bytes again for the expected digest. The part i
// * 131 repeats every 256 bytes; i / 977 shifts it, so blocks read twice or in the wrong order
// change the digest. The first MiB starts with 0, the second with 1048576 / 977 = 1073, which is
// stored as 49.
QByteArray Bytes(qint64 ASize)
{
    QByteArray bytes(ASize, Qt::Uninitialized);
    for (qint64 i = 0; i < ASize; ++i)
        bytes[i] = char((i * 131 + i / 977) & 0xFF);
    return bytes;
}

QString Write(const QTemporaryDir& ADir, int AIndex, const QByteArray& ABytes)
{
    const QString name = ADir.path() + QStringLiteral("/文件%1.xml.bak").arg(AIndex);
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(ABytes), ABytes.size());
    return name;
}

} // namespace

TEST(FileDigestTest, EqualsQtsSha1AcrossBlockBoundariesOnOneThreadAndMany)
{
    QTemporaryDir dir;
    // SHA-1 works on 64-byte blocks, and 55 bytes is the longest input whose padding still fits in
    // one. The larger sizes lie around 1 MiB, and the last has three full MiB and a short rest.
    const qint64 sizes[] = {0, 1, 55, 64, (1 << 20) - 1, 1 << 20, (1 << 20) + 1, 3 * (1 << 20) + 17};
    QStringList files;
    QList<QByteArray> expected;
    for (int i = 0; i < int(std::size(sizes)); ++i) {
        const QByteArray bytes = Bytes(sizes[i]);
        files << Write(dir, i, bytes);
        expected << QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        // Starts at a value that is neither a size nor the -1 for a missing file, so the call has
        // to set it.
        qint64 size = -2;
        EXPECT_EQ(FileSha1Hex(files.last(), size), expected.last()) << sizes[i];
        EXPECT_EQ(size, sizes[i]);
    }
    // One thread, fewer threads than the eight files, and more threads than files.
    for (const int threads : {1, 3, 16}) {
        const QList<TFileSha1> all = FileSha1HexAll(files, threads);
        ASSERT_EQ(all.size(), files.size());
        // Results must stand in the order of the files, whichever thread finishes first.
        for (qsizetype i = 0; i < files.size(); ++i) {
            EXPECT_EQ(all[i].Hex, expected[i]) << threads << " threads, file " << i;
            EXPECT_EQ(all[i].Size, sizes[i]);
        }
    }
}

TEST(FileDigestTest, AMissingFileIsEmptyWithSizeMinusOneAndTheOthersStillRead)
{
    QTemporaryDir dir;
    const QString present = Write(dir, 1, Bytes(100));
    qint64 size = 0;
    EXPECT_TRUE(FileSha1Hex(dir.path() + QStringLiteral("/无"), size).isEmpty());
    EXPECT_EQ(size, -1);
    // A folder reads as no file.
    EXPECT_TRUE(FileSha1Hex(dir.path(), size).isEmpty());
    // The missing file keeps its place in the result, so the entries still match the list by
    // index.
    const QList<TFileSha1> all = FileSha1HexAll({dir.path() + QStringLiteral("/无"), present}, 4);
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all[0].Hex.isEmpty());
    EXPECT_EQ(all[0].Size, -1);
    EXPECT_EQ(all[1].Hex, QCryptographicHash::hash(Bytes(100), QCryptographicHash::Sha1).toHex());
}
