#include "BusiModel/project/unIdBitSet.h"
#include <QIODevice>
#include <bit>

namespace {

constexpr qint32 WordBits = 64;
constexpr quint64 AllSet = ~quint64(0);

[[noreturn]] void IndexError() { throw EBitsError(QStringLiteral("Bits index out of range")); }

} // namespace

void TBits::SetSize(qint32 Value)
{
    if (Value < 0)
        IndexError();
    const size_t words = size_t((qint64(Value) + WordBits - 1) / WordBits);
    if (Value < FSize) {
        FWords.resize(words);
        if (Value % WordBits)
            FWords.back() &= (quint64(1) << (Value % WordBits)) - 1;
        FHint = qMin(FHint, Value);
    } else {
        FWords.resize(words, 0);
    }
    FSize = Value;
}

bool TBits::Bit(qint32 index) const
{
    if (index < 0)
        IndexError();
    if (index >= FSize)
        return false;
    return (FWords[size_t(index / WordBits)] >> (index % WordBits)) & 1;
}

void TBits::SetBit(qint32 index, bool Value)
{
    if (index < 0 || index >= MaxBits)
        IndexError();
    if (index >= FSize) {
        if (!Value)
            return;
        SetSize(index + 1);
    }
    quint64& word = FWords[size_t(index / WordBits)];
    const quint64 mask = quint64(1) << (index % WordBits);
    if (Value) {
        word |= mask;
    } else {
        word &= ~mask;
        FHint = qMin(FHint, index);
    }
}

qint32 TBits::OpenBit() const
{
    size_t w = size_t(FHint / WordBits);
    // Bits below the hint count as set even where the word still has to be looked at.
    quint64 below = (FHint % WordBits) ? (quint64(1) << (FHint % WordBits)) - 1 : 0;
    for (; w < FWords.size(); ++w, below = 0) {
        const quint64 word = FWords[w] | below;
        if (word != AllSet) {
            FHint = qMin(FSize, qint32(qint64(w) * WordBits + std::countr_one(word)));
            return FHint;
        }
    }
    FHint = FSize;
    return FSize;
}

QByteArray TBits::ToBytes() const
{
    QByteArray bytes(qsizetype((qint64(FSize) + 7) / 8), Qt::Uninitialized);
    for (qsizetype k = 0; k < bytes.size(); ++k)
        bytes[k] = char(FWords[size_t(k / 8)] >> (8 * (k % 8)));
    return bytes;
}

void TBits::FromBytes(const QByteArray& Bytes)
{
    if (qint64(Bytes.size()) * 8 > MaxBits)
        throw EBitsError(QStringLiteral("The identifier bit set is too long (%1 bytes)").arg(Bytes.size()));
    FWords.assign(size_t((Bytes.size() + 7) / 8), 0);
    for (qsizetype k = 0; k < Bytes.size(); ++k)
        FWords[size_t(k / 8)] |= quint64(quint8(Bytes[k])) << (8 * (k % 8));
    FSize = qint32(Bytes.size() * 8);
    FHint = 0;
}

TIdBitSet::TIdBitSet() { FBitSet.SetBit(0, true); }

qint32 TIdBitSet::GetID()
{
    const qint32 id = FBitSet.OpenBit();
    FBitSet.SetBit(id, true);
    return id;
}

void SaveBitsToStream(const TBits& ABits, QIODevice* Stream)
{
    const QByteArray bytes = ABits.ToBytes();
    if (!Stream || Stream->write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

void LoadBitsFromStream(TBits& ABits, QIODevice* Stream)
{
    if (!Stream)
        throw EBitsError(QStringLiteral("No stream to read the identifier bit set from"));
    // A sequential device has no size; read it in pieces and stop as soon as it is too long.
    QByteArray bytes;
    constexpr qint64 MaxBytes = TBits::MaxBits / 8;
    while (!Stream->atEnd()) {
        const QByteArray part = Stream->read(qMin<qint64>(1 << 20, MaxBytes + 1 - bytes.size()));
        if (part.isEmpty())
            break;
        bytes += part;
        if (bytes.size() > MaxBytes)
            break;
    }
    ABits.FromBytes(bytes);
}
