#pragma once
// The identifiers a project has handed out: bit i set means number i belongs to an item.
// Number 0 means "no identifier" and is set from the start, so it is never handed out.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unObject.h"
#include <QtGlobal>
#include <bit>
#include <vector>

class QIODevice;

// A bit index outside 0 .. TBits::MaxBits - 1, or a stored bit set too long to hold.
class EBitsError : public ECaException { using ECaException::ECaException; };

// A bit array that grows when a bit beyond its length is set. Its length is the number of
// bits stored, not a limit. Every bit below a hint is set, and the lowest clear bit is searched
// from there. Above the highest bit ever set in the words, handing out the lowest clear bit
// is only moving the hint: the words catch up with that run of set bits when they are next
// read or changed. So numbers handed out one after another cost about as much as a counter.
class TBits {
public:
    static constexpr qint32 MaxBits = 0x7FFFFFFF;

    qint32 Size() const { return qMax(FSize, FHint); }
    // Bits cut off are cleared; new bits are clear. EBitsError outside 0 .. MaxBits.
    void SetSize(qint32 Value);
    // Bits at or beyond the length are clear. EBitsError for a negative index.
    bool Bit(qint32 index) const;
    // Grows the array when index is at or beyond the length. EBitsError outside 0 .. MaxBits - 1.
    void SetBit(qint32 index, bool Value);
    // The lowest clear bit; the length when every bit is set.
    qint32 OpenBit() const;
    // The lowest clear bit (the length when every bit is set), set.
    qint32 TakeOpenBit()
    {
        if (FHint >= FClearFrom && FHint < MaxBits)
            return FHint++;
        return TakeOpenBitSlow();
    }

    // Byte k holds bits 8k to 8k+7, the lowest in the least significant bit; as many bytes as
    // the length needs.
    QByteArray ToBytes() const;
    // The length becomes eight times the byte count.
    void FromBytes(const QByteArray& Bytes);

private:
    static constexpr qint32 WordBits = 64;
    qint32 TakeOpenBitSlow();
    // Sets the bits of the run [FDone, FHint) in the words. The value does not change.
    void Materialize() const;

    mutable std::vector<quint64> FWords;
    // The length unless the hint is beyond it.
    qint32 FSize = 0;
    // Every bit below it is set.
    mutable qint32 FHint = 0;
    // The words hold every set bit below it that lies below the hint.
    mutable qint32 FDone = 0;
    // Every bit of the words at or above it is clear.
    mutable qint32 FClearFrom = 0;
};

class TIdBitSet : public TObject {
    CA_CLASS(TIdBitSet, TObject)
public:
    TIdBitSet();

    // The lowest free number, taken.
    qint32 GetID() { return FBitSet.TakeOpenBit(); }
    // The lowest free number, not taken.
    qint32 GetCurrentFreeID() const { return FBitSet.OpenBit(); }
    void ReleaseID(qint32 id) { FBitSet.SetBit(id, false); }
    // Marks a number read from a file as used.
    void SetIDBit(qint32 id) { FBitSet.SetBit(id, true); }
    qint32 GetSetSize() const { return FBitSet.Size(); }

    TBits& BitSet() { return FBitSet; }
    const TBits& BitSet() const { return FBitSet; }

private:
    TBits FBitSet;
};

// Writes the bytes of the bit array at the stream's position. EWriteError when not all are written.
void SaveBitsToStream(const TBits& ABits, QIODevice* Stream);
// Reads every byte from the stream's position to its end into the bit array. EBitsError when
// there are more than the array can hold (the array is then unchanged).
void LoadBitsFromStream(TBits& ABits, QIODevice* Stream);
