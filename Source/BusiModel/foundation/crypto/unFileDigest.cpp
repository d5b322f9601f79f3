#include "BusiModel/foundation/crypto/unFileDigest.h"
#include "BusiModel/foundation/unRunOnThreads.h"
#include <QFile>
#include <algorithm>
#include <cryptopp/sha.h>
#include <vector>

QByteArray FileSha1Hex(const QString& AFile, qint64& ASize)
{
    ASize = -1;
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QByteArray();
    CryptoPP::SHA1 sha;
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 size = 0;
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            return QByteArray();
        if (got == 0)
            break;
        sha.Update(reinterpret_cast<const CryptoPP::byte*>(block.constData()), size_t(got));
        size += got;
    }
    QByteArray digest(int(CryptoPP::SHA1::DIGESTSIZE), Qt::Uninitialized);
    sha.Final(reinterpret_cast<CryptoPP::byte*>(digest.data()));
    ASize = size;
    return digest.toHex();
}

QList<TFileSha1> FileSha1HexAll(const QStringList& AFiles, int AThreads)
{
    std::vector<TFileSha1> digests(size_t(AFiles.size()));
    // The largest first, so that one large file does not start last.
    std::vector<qsizetype> order(digests.size());
    std::vector<qint64> sizes(digests.size());
    for (qsizetype i = 0; i < AFiles.size(); ++i) {
        order[size_t(i)] = i;
        sizes[size_t(i)] = QFile(AFiles[i]).size();
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
    RunOnThreads(order.size(), AThreads, [&](size_t k) {
        TFileSha1& entry = digests[size_t(order[k])];
        entry.Hex = FileSha1Hex(AFiles[order[k]], entry.Size);
    });
    return QList<TFileSha1>(digests.begin(), digests.end());
}
