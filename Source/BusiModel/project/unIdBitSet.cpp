/*
 * Keeps a growable bit array in 64-bit words and saves or loads it as plain bytes. A hint marks a
 * prefix of set bits that the words may not hold yet. Code that changes words or exports them
 * first writes that run into them, while single-bit reads and the search for a clear bit allow for
 * it without writing. The const search and export still update mutable members, so they are not
 * pure reads when threads share an array.
 */
#include "BusiModel/project/unIdBitSet.h"
#include <QIODevice>
#include <bit>
#include <cstring>

namespace {

constexpr quint64 AllSet = ~quint64(0);

[[noreturn]] void IndexError() { throw EBitsError(QStringLiteral("Bits index out of range")); }

} // namespace

void TBits::Materialize() const
{
    if (FDone >= FHint)
        return;
    const size_t words = size_t((qint64(FHint) + WordBits - 1) / WordBits);
    if (FWords.size() < words)
        FWords.resize(words, 0);
    // Fills one word per pass: a run from 60 to 70 sets bits 60 to 63 of word 0, then bits 0 to 5
    // of word 1. A full word takes AllSet because shifting a 64-bit value by 64 is undefined.
    for (qint32 i = FDone; i < FHint;) {
        const qint32 offset = i % WordBits;
        const qint32 count = qMin(WordBits - offset, FHint - i);
        const quint64 ones = count == WordBits ? AllSet : ((quint64(1) << count) - 1) << offset;
        FWords[size_t(i / WordBits)] |= ones;
        i += count;
    }
    FDone = FHint;
    FClearFrom = qMax(FClearFrom, FHint);
}

void TBits::SetSize(qint32 Value)
{
    if (Value < 0)
        IndexError();
    Materialize();
    const size_t words = size_t((qint64(Value) + WordBits - 1) / WordBits);
    if (Value < Size()) {
        if (FWords.size() > words)
            FWords.resize(words);
        // Clears the tail of the last word kept, so growing again shows clear bits: a length of 70
        // keeps the low 6 bits of word 1.
        if (Value % WordBits && size_t(Value / WordBits) < FWords.size())
            FWords[size_t(Value / WordBits)] &= (quint64(1) << (Value % WordBits)) - 1;
        FHint = qMin(FHint, Value);
        FDone = qMin(FDone, Value);
        FClearFrom = qMin(FClearFrom, Value);
    } else if (FWords.size() < words) {
        FWords.resize(words, 0);
    }
    FSize = Value;
}

bool TBits::Bit(qint32 index) const
{
    if (index < 0)
        IndexError();
    if (index < FHint)
        return true;
    if (index >= Size() || size_t(index / WordBits) >= FWords.size())
        return false;
    return (FWords[size_t(index / WordBits)] >> (index % WordBits)) & 1;
}

void TBits::SetBit(qint32 index, bool Value)
{
    if (index < 0 || index >= MaxBits)
        IndexError();
    if (Value && index < FHint)
        return;   // already set
    if (index >= Size()) {
        if (!Value)
            return;
        SetSize(index + 1);
    }
    Materialize();
    const size_t w = size_t(index / WordBits);
    if (FWords.size() <= w)
        FWords.resize(w + 1, 0);
    const quint64 mask = quint64(1) << (index % WordBits);
    if (Value) {
        FWords[w] |= mask;
        FClearFrom = qMax(FClearFrom, index + 1);
    } else {
        FWords[w] &= ~mask;
        // Must come before the hint drops. With FSize 0 and a hint of 10, clearing bit 3 stores
        // length 10 and then hint 3; otherwise bits 4 to 9 would fall outside the length.
        FSize = Size();   // the length no longer follows the hint
        FHint = qMin(FHint, index);
    }
}

qint32 TBits::OpenBit() const
{
    // The words hold every bit at or above the hint.
    size_t w = size_t(FHint / WordBits);
    // Bits below the hint may be missing from this word, so they are counted as set here; later
    // words need no such mask.
    quint64 below = (FHint % WordBits) ? (quint64(1) << (FHint % WordBits)) - 1 : 0;
    for (; w < FWords.size(); ++w, below = 0) {
        const quint64 word = FWords[w] | below;
        if (word != AllSet) {
            FHint = qMin(Size(), qint32(qint64(w) * WordBits + std::countr_one(word)));
            return FHint;
        }
    }
    FHint = Size();
    return FHint;
}

qint32 TBits::TakeOpenBitSlow()
{
    const qint32 bit = OpenBit();
    // OpenBit left the hint at this bit, so SetBit does not return early. With all MaxBits bits
    // taken it throws, and the hint stays put.
    SetBit(bit, true);
    FHint = bit + 1;
    return bit;
}

QByteArray TBits::ToBytes() const
{
    Materialize();
    QByteArray bytes(qsizetype((qint64(Size()) + 7) / 8), Qt::Uninitialized);
    if (FWords.size() * 8 < size_t(bytes.size()))
        FWords.resize((size_t(bytes.size()) + 7) / 8, 0);
    if constexpr (std::endian::native == std::endian::little) {
        if (!bytes.isEmpty())
            std::memcpy(bytes.data(), FWords.data(), size_t(bytes.size()));
    } else {
        for (qsizetype k = 0; k < bytes.size(); ++k)
            bytes[k] = char(FWords[size_t(k / 8)] >> (8 * (k % 8)));
    }
    return bytes;
}

void TBits::FromBytes(const QByteArray& Bytes)
{
    if (qint64(Bytes.size()) * 8 > MaxBits)
        throw EBitsError(QStringLiteral("The identifier bit set is too long (%1 bytes)").arg(Bytes.size()));
    FWords.assign(size_t((Bytes.size() + 7) / 8), 0);
    if constexpr (std::endian::native == std::endian::little) {
        if (!Bytes.isEmpty())
            std::memcpy(FWords.data(), Bytes.constData(), size_t(Bytes.size()));
    } else {
        for (qsizetype k = 0; k < Bytes.size(); ++k)
            FWords[size_t(k / 8)] |= quint64(quint8(Bytes[k])) << (8 * (k % 8));
    }
    // The length comes back in whole bytes: 70 bits are saved as 9 bytes and load as 72.
    FSize = qint32(Bytes.size() * 8);
    FHint = 0;
    FDone = 0;
    // Loaded bits may be set anywhere, so TakeOpenBit searches the words until the hint reaches
    // this length.
    FClearFrom = FSize;
}

TIdBitSet::TIdBitSet() { FBitSet.SetBit(0, true); }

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
        // Asks for at most one byte over the limit, enough for FromBytes to reject the data before
        // changing the array.
        const QByteArray part = Stream->read(qMin<qint64>(1 << 20, MaxBytes + 1 - bytes.size()));
        if (part.isEmpty())
            break;
        bytes += part;
        if (bytes.size() > MaxBytes)
            break;
    }
    ABits.FromBytes(bytes);
}
