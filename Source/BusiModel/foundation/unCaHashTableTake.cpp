/*
 * Moves the keys of one table into another in bulk, working from the stored hashes. KeysStartWith
 * and HoldsAnyOf let a caller ask about the keys before Take empties their table. Each of the
 * three enters the waiting adds of the table it walks first, since the walk sees slots only.
 */
#include "BusiModel/foundation/unCaHashTable.h"
#include <algorithm>

bool TCaHashTable::IsBlankSlot(const TSlot& Slot)
{
    if (Slot.Len == HeapKey)
        return IsBlank(*Slot.HeapText());
    // The uchar cast keeps Latin-1 characters above 0x7F from turning negative. A key of length 0
    // is blank. Callers rule out EmptySlot first, as its 0xFF would run this loop past Inline.
    for (int i = 0; i < Slot.Len; ++i)
        if (!QChar(char16_t(uchar(Slot.Inline[i]))).isSpace())
            return false;
    return true;
}

bool TCaHashTable::SlotStartsWith(const TSlot& Slot, QStringView APrefix)
{
    if (Slot.Len == HeapKey)
        return Slot.HeapText()->startsWith(APrefix);
    // Also keeps the loop below within the characters the key really has.
    if (APrefix.size() > Slot.Len)
        return false;
    for (qsizetype i = 0; i < APrefix.size(); ++i)
        if (APrefix[i].unicode() != uchar(Slot.Inline[i]))
            return false;
    return true;
}

const TCaHashTable::TSlot* TCaHashTable::HeldSlot(const TSlot& Key) const
{
    // The probe wraps through FMask and ends at the first empty slot, so the table must never be
    // full. Hashes from another table can be compared because HashKey uses one global seed.
    if (FSlots)
        for (size_t i = Key.Hash & FMask; FSlots[i].Len != EmptySlot; i = (i + 1) & FMask)
            if (FSlots[i].Hash == Key.Hash && SameKey(FSlots[i], Key))
                return &FSlots[i];
    for (int q = 0; q < FQueued; ++q)
        if (const TSlot& slot = Queued(q); slot.Hash == Key.Hash && SameKey(slot, Key))
            return &slot;
    return nullptr;
}

void TCaHashTable::Reserve(qsizetype ACount, int AThreads)
{
    // The size the doubling would reach, in one growth.
    const size_t oldSize = FSlots ? FMask + 1 : 0;
    // Doubles until the entries fill at most three quarters: 48 fit in 64 slots, while 100 need
    // 256, since 400 exceeds 3 * 128. It never shrinks a table.
    size_t size = oldSize ? oldSize : 64;
    while (size_t(std::max<qsizetype>(ACount, 0)) * 4 > size * 3)
        size *= 2;
    if (size != oldSize)
        GrowTo(size, AThreads);
}

bool TCaHashTable::KeysStartWith(QStringView APrefix, const TObject* AExcept)
{
    EnterQueued();
    if (FSlots)
        for (size_t i = 0; i <= FMask; ++i)
            if (const TSlot& slot = FSlots[i]; slot.Len != EmptySlot && !(AExcept && slot.Value == AExcept) &&
                                               !IsBlankSlot(slot) && !SlotStartsWith(slot, APrefix))
                return false;
    return true;
}

bool TCaHashTable::HoldsAnyOf(TCaHashTable& AFrom, const TObject* AExcept) const
{
    AFrom.EnterQueued();
    if (!AFrom.FSlots)
        return false;
    // Each key's run here is fetched a block ahead of its probe.
    constexpr int Block = 16;
    const TSlot* block[Block];
    int waiting = 0;
    const auto anyHeld = [&] {
        // A key held here with a null value does not count as held.
        for (int k = 0; k < waiting; ++k)
            if (const TSlot* held = HeldSlot(*block[k]); held && held->Value)
                return true;
        waiting = 0;
        return false;
    };
    for (size_t i = 0; i <= AFrom.FMask; ++i) {
        const TSlot& slot = AFrom.FSlots[i];
        if (slot.Len == EmptySlot || (AExcept && slot.Value == AExcept) || IsBlankSlot(slot))
            continue;
        PrefetchRun(slot.Hash);
        block[waiting++] = &slot;
        if (waiting == Block && anyHeld())
            return true;
    }
    return anyHeld();
}

void TCaHashTable::Take(TCaHashTable& AFrom, const TObject* AExcept)
{
    // Comes before the test of FSlots, because adds may still be waiting in a table that has no
    // slots yet.
    AFrom.EnterQueued();
    if (AFrom.FSlots) {
        // What waits here is older than anything taken.
        EnterQueued();
        // FCount leaves out waiting adds, so both queues are entered before this sum. Growing here
        // once keeps the slots fetched below from being replaced halfway.
        Reserve(FCount + AFrom.FCount);
        constexpr int Block = 16;
        TSlot* block[Block];
        int waiting = 0;
        const auto enter = [&] {
            for (int k = 0; k < waiting; ++k)
                Enter(*block[k]);
            waiting = 0;
        };
        for (size_t i = 0; i <= AFrom.FMask; ++i) {
            TSlot& slot = AFrom.FSlots[i];
            if (slot.Len == EmptySlot || (AExcept && slot.Value == AExcept) || IsBlankSlot(slot))
                continue;
            PrefetchRun(slot.Hash);
            block[waiting++] = &slot;
            if (waiting == Block)
                enter();
        }
        // Enters the last block, which may be only partly filled.
        enter();
    }
    // Enter emptied the slots it took, so what is left are the keys not taken.
    AFrom.Clear();
}
