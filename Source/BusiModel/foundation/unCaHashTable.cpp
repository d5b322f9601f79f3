#include "BusiModel/foundation/unCaHashTable.h"
#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

TCaHashTable::TCaHashTable(quint32) { }

namespace {
std::atomic<quint64> GIDPathGeneration{1};
} // namespace

quint64 TCaHashTable::IDPathGeneration() { return GIDPathGeneration.load(std::memory_order_acquire); }

TCaHashTable::~TCaHashTable() { Clear(); }

quint32 TCaHashTable::HashOf(const QString& Key) const
{
    quint32 h = 0;
    for (QChar c : Key)
        h = ((h << 2) | (h >> 30)) ^ quint32(c.unicode());
    return h;
}

bool TCaHashTable::KeyEquals(const TSlot& Slot, QStringView Key)
{
    if (Slot.Len == HeapKey)
        return *Slot.HeapText() == Key;
    if (Slot.Len != Key.size())
        return false;
    const QChar* text = Key.constData();
    for (int i = 0; i < Slot.Len; ++i)
        if (text[i].unicode() != uchar(Slot.Inline[i]))
            return false;
    return true;
}

bool TCaHashTable::SameKey(const TSlot& A, const TSlot& B)
{
    // A key is held in the slot or on the heap by its text alone.
    if (A.Len != B.Len)
        return false;
    if (A.Len == HeapKey)
        return *A.HeapText() == *B.HeapText();
    return std::memcmp(A.Inline, B.Inline, A.Len) == 0;
}

void TCaHashTable::FreeKey(TSlot& Slot)
{
    if (Slot.Len == HeapKey)
        delete Slot.HeapText();
    Slot.Len = EmptySlot;
}

template <class TEquals> qsizetype TCaHashTable::Probe(size_t Hash, TEquals Equals) const
{
    if (!FSlots)
        return -1;
    for (size_t i = Hash & FMask;; i = (i + 1) & FMask) {
        const TSlot& slot = FSlots[i];
        if (slot.Len == EmptySlot)
            return -1;
        if (slot.Hash == Hash && Equals(slot))
            return qsizetype(i);
    }
}

qsizetype TCaHashTable::Find(QStringView Key, size_t Hash) const
{
    return Probe(Hash, [Key](const TSlot& Slot) { return KeyEquals(Slot, Key); });
}

void TCaHashTable::PrefetchRun(size_t Hash) const
{
    // A key's probe run often goes on past its home slot, and each slot is a line of its own.
    if (FSlots) {
        __builtin_prefetch(&FSlots[Hash & FMask]);
        __builtin_prefetch(&FSlots[(Hash + 1) & FMask]);
    }
}

const TCaHashTable::TSlot* TCaHashTable::Held(QStringView Key, size_t Hash) const
{
    if (const qsizetype at = Find(Key, Hash); at >= 0)
        return &FSlots[size_t(at)];
    // The oldest add of a key is the one that stays.
    for (int q = 0; q < FQueued; ++q)
        if (const TSlot& slot = Queued(q); slot.Hash == Hash && KeyEquals(slot, Key))
            return &slot;
    return nullptr;
}

bool TCaHashTable::QueuedIsNew(int Index) const
{
    const TSlot& entry = Queued(Index);
    for (int q = 0; q < Index; ++q)
        if (Queued(q).Hash == entry.Hash && SameKey(Queued(q), entry))
            return false;
    return Probe(entry.Hash, [&entry](const TSlot& Slot) { return SameKey(Slot, entry); }) < 0;
}

int TCaHashTable::Count() const
{
    qsizetype count = FCount;
    for (int q = 0; q < FQueued; ++q)
        count += QueuedIsNew(q);
    return int(count);
}

void TCaHashTable::TSlotsFree::operator()(TSlot* p) const { ::operator delete(p, std::align_val_t(Align)); }

TCaHashTable::TSlots TCaHashTable::NewSlots(size_t Count, int Threads)
{
    // A project's index holds hundreds of thousands of items, and every lookup lands on a
    // random slot: on large pages the lookups do not also miss the address translation.
    constexpr size_t LargePage = size_t(2) << 20;
    const size_t bytes = Count * sizeof(TSlot);
    const size_t align = bytes >= LargePage ? LargePage : alignof(TSlot);
    void* p = ::operator new(bytes, std::align_val_t(align));
#ifdef MADV_HUGEPAGE
    if (align == LargePage)
        (void)madvise(p, bytes, MADV_HUGEPAGE);
#endif
    // Only the length byte of an empty slot is ever read. Writing it is the first touch of
    // every page, where the kernel clears the page: for a large table that is most of the
    // growth's time, so it is shared out in whole large pages.
    auto* first = static_cast<TSlot*>(p);
    const auto layOut = [first](size_t AFrom, size_t ATo) {
        for (size_t i = AFrom; i < ATo; ++i)
            first[i].Len = EmptySlot;
    };
    constexpr size_t SlotsPerPage = LargePage / sizeof(TSlot);
    const size_t pages = (Count + SlotsPerPage - 1) / SlotsPerPage;
    const size_t parts = bytes >= 8 * LargePage ? std::min(pages, size_t(std::max(Threads, 1))) : 1;
    const auto part = [&](size_t k) {
        layOut(std::min(Count, pages * k / parts * SlotsPerPage), std::min(Count, pages * (k + 1) / parts * SlotsPerPage));
    };
    std::vector<std::thread> running;
    for (size_t k = 1; k < parts; ++k)
        try {
            running.emplace_back(part, k);
        } catch (const std::system_error&) {
            part(k);
        }
    part(0);
    for (std::thread& t : running)
        t.join();
    return TSlots(first, TSlotsFree{align});
}

void TCaHashTable::Grow()
{
    const size_t oldSize = FSlots ? FMask + 1 : 0;
    GrowTo(oldSize ? oldSize * 2 : 64, 1);
}

void TCaHashTable::GrowTo(size_t newSize, int AThreads)
{
    const size_t oldSize = FSlots ? FMask + 1 : 0;
    TSlots old = std::move(FSlots);
    FSlots = NewSlots(newSize, AThreads);
    FMask = newSize - 1;
    for (size_t i = 0; i < oldSize; ++i) {
        if (old[i].Len == EmptySlot)
            continue;
        size_t j = old[i].Hash & FMask;
        while (FSlots[j].Len != EmptySlot)
            j = (j + 1) & FMask;
        FSlots[j] = old[i];
    }
}

void TCaHashTable::Add(QStringView Key, TObject* Value, quint8 Kind)
{
    if (!FQueue)
        FQueue = NewSlots(QueueLength);
    if (FQueued == QueueLength)
        EnterOldest();
    TSlot& slot = FQueue[(FQueueHead + FQueued) % QueueLength];
    slot.Hash = HashKey(Key);
    slot.Value = Value;
    slot.Kind = Kind;
    bool latin1 = Key.size() <= InlineChars;
    for (qsizetype c = 0; latin1 && c < Key.size(); ++c)
        latin1 = Key.at(c).unicode() < 0x100;
    if (latin1) {
        for (qsizetype c = 0; c < Key.size(); ++c)
            slot.Inline[c] = char(uchar(Key.at(c).unicode()));
        slot.Len = quint8(Key.size());
    } else {
        auto* text = new QString(Key.toString());
        std::memcpy(slot.Inline, &text, sizeof text);
        slot.Len = HeapKey;
    }
    ++FQueued;
    PrefetchRun(slot.Hash);
}

void TCaHashTable::EnterOldest()
{
    TSlot& entry = FQueue[FQueueHead];
    FQueueHead = (FQueueHead + 1) % QueueLength;
    --FQueued;
    Enter(entry);
}

void TCaHashTable::EnterQueued()
{
    while (FQueued > 0)
        EnterOldest();
}

void TCaHashTable::Enter(TSlot& Entry)
{
    // A key already held keeps its first value.
    const size_t hash = Entry.Hash;
    const auto same = [&Entry](const TSlot& Slot) { return SameKey(Slot, Entry); };
    // At most three quarters full, so that the probe runs stay short.
    const bool full = !FSlots || size_t(FCount + 1) * 4 > (FMask + 1) * 3;
    if (full && Probe(hash, same) >= 0) {
        FreeKey(Entry);
        return;
    }
    if (full)
        Grow();
    // Entries are moved back on removal, so a key not held ends its probe run at the first
    // empty slot, which is where it goes.
    size_t i = hash & FMask;
    for (;; i = (i + 1) & FMask) {
        const TSlot& probe = FSlots[i];
        if (probe.Len == EmptySlot)
            break;
        if (!full && probe.Hash == hash && same(probe)) {
            FreeKey(Entry);
            return;
        }
    }
    FSlots[i] = Entry;
    Entry.Len = EmptySlot;
    ++FCount;
}

void TCaHashTable::EraseAt(qsizetype Index)
{
    if (FIsIDPathIndex)
        GIDPathGeneration.fetch_add(1, std::memory_order_acq_rel);
    FreeKey(FSlots[size_t(Index)]);
    --FCount;
    // Moves back the entries after the gap whose home is not between the gap and them.
    size_t gap = size_t(Index);
    for (size_t j = (gap + 1) & FMask; FSlots[j].Len != EmptySlot; j = (j + 1) & FMask) {
        const size_t home = FSlots[j].Hash & FMask;
        const bool movable = gap <= j ? (home <= gap || home > j) : (home <= gap && home > j);
        if (movable) {
            FSlots[gap] = FSlots[j];
            FSlots[j].Len = EmptySlot;
            gap = j;
        }
    }
}

void TCaHashTable::Remove(QStringView Key)
{
    EnterQueued();
    const qsizetype at = Find(Key, HashKey(Key));
    if (at >= 0)
        EraseAt(at);
}

void TCaHashTable::Clear()
{
    for (; FQueued > 0; --FQueued, FQueueHead = (FQueueHead + 1) % QueueLength)
        FreeKey(FQueue[FQueueHead]);
    if (FSlots)
        for (size_t i = 0; i <= FMask; ++i)
            if (FSlots[i].Len != EmptySlot)
                FreeKey(FSlots[i]);
    FSlots.reset();
    FMask = 0;
    FCount = 0;
    if (FIsIDPathIndex)
        GIDPathGeneration.fetch_add(1, std::memory_order_acq_rel);
}

QList<TObject*> TCaHashTable::Values() const
{
    QList<TObject*> result;
    result.reserve(FCount);
    if (FSlots)
        for (size_t i = 0; i <= FMask; ++i)
            if (FSlots[i].Len != EmptySlot)
                result.append(FSlots[i].Value);
    for (int q = 0; q < FQueued; ++q)
        if (QueuedIsNew(q))
            result.append(Queued(q).Value);
    return result;
}

bool TCaHashTable::IsBlank(QStringView Key)
{
    return std::all_of(Key.cbegin(), Key.cend(), [](QChar c) { return c.isSpace(); });
}

bool TCaHashTable::RemoveValue(QStringView Key, const TObject* Value)
{
    if (IsBlank(Key))
        return false;
    EnterQueued();
    const qsizetype at = Find(Key, HashKey(Key));
    if (at < 0 || FSlots[size_t(at)].Value != Value)
        return false;
    EraseAt(at);
    return true;
}

void TCaHashTable::ValuesOf(const QString* Keys, qsizetype Count, TObject** Values, quint8* Kinds) const
{
    ValuesOfKeys(Keys, Count, Values, Kinds);
}

void TCaHashTable::ValuesOf(const QStringView* Keys, qsizetype Count, TObject** Values, quint8* Kinds) const
{
    ValuesOfKeys(Keys, Count, Values, Kinds);
}

template <class TKey>
void TCaHashTable::ValuesOfKeys(const TKey* Keys, qsizetype Count, TObject** Values, quint8* Kinds) const
{
    constexpr qsizetype Block = 32;
    size_t hashes[Block];
    for (qsizetype first = 0; first < Count; first += Block) {
        const qsizetype n = std::min(Block, Count - first);
        for (qsizetype k = 0; k < n; ++k) {
            hashes[k] = HashKey(Keys[first + k]);
            PrefetchRun(hashes[k]);
        }
        for (qsizetype k = 0; k < n; ++k) {
            TObject*& value = Values[first + k];
            value = nullptr;
            if (Kinds)
                Kinds[first + k] = 0;
            if (IsBlank(Keys[first + k]))
                continue;
            const TSlot* slot = Held(Keys[first + k], hashes[k]);
            if (!slot)
                continue;
            value = slot->Value;
            if (Kinds)
                Kinds[first + k] = slot->Kind;
            else if (value)
                __builtin_prefetch(value);
        }
    }
}

TObject* TCaHashTable::ValueOf(const QString& Key) const
{
    // A blank key names nothing.
    if (IsBlank(Key))
        return nullptr;
    const TSlot* slot = Held(Key, HashKey(Key));
    return slot ? slot->Value : nullptr;
}

bool TCaHashTable::Modify(QStringView Key, TObject*)
{
    Remove(Key);
    return true;
}

quint32 TCaItemIDPathHash::HashOf(const QString& Key) const
{
    if (Key.isEmpty())
        return 0;
    const QString last = Key.mid(Key.lastIndexOf(QLatin1Char('\\')) + 1);
    bool ok = false;
    const qint64 v = last.toLongLong(&ok);
    return ok ? quint32(v) : 0;
}

TObject* TCaItemIDPathHash::ValueOf(const QString& Key, int& ObjStatus) const
{
    ObjStatus = 0;
    return TCaHashTable::ValueOf(Key);
}
