#pragma once
// Text-keyed tables of objects that they do not own.
#include "BusiModel/foundation/unObject.h"
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <cstring>
#include <memory>

class TCaHashTable : public TObject {
public:
    explicit TCaHashTable(quint32 Size = 0);
    ~TCaHashTable() override;

    virtual TObject* Lookup(const QString& Key) const { return ValueOf(Key); }
    virtual quint32 HashOf(const QString& Key) const;
    virtual void Hook() { }
    // The index's entries are written from a path held in a buffer, without a text of their own.
    // Kind is the adder's word on what the value is, kept beside it (see ValuesOf).
    virtual void Add(QStringView Key, TObject* Value, quint8 Kind);
    virtual void Remove(QStringView Key);
    void Add(QStringView Key, TObject* Value) { Add(Key, Value, 0); }
    void Add(const QString& Key, TObject* Value) { Add(QStringView(Key), Value, 0); }
    void Remove(const QString& Key) { Remove(QStringView(Key)); }

    void Clear();
    TObject* ValueOf(const QString& Key) const;
    bool Modify(QStringView Key, TObject* Value);
    bool Modify(const QString& Key, TObject* Value) { return Modify(QStringView(Key), Value); }
    void SetHashTableLength(int) { }
    int Count() const;
    bool Contains(const QString& Key) const { return Held(Key, HashKey(Key)) != nullptr; }
    // Every value held, in no particular order.
    QList<TObject*> Values() const;
    // Removes the key only while it holds Value; whether it did.
    bool RemoveValue(QStringView Key, const TObject* Value);
    bool RemoveValue(const QString& Key, const TObject* Value) { return RemoveValue(QStringView(Key), Value); }
    // ValueOf of Count keys into Values. A long run of lookups spends its time waiting on
    // memory: the slots of a block of keys, then the objects they hold, are fetched together.
    // Given Kinds, each key's kind as added goes there instead (0 where none is held), and
    // the objects are not fetched: a caller that only needs to know what they are does not
    // wait for them.
    void ValuesOf(const QString* Keys, qsizetype Count, TObject** Values, quint8* Kinds = nullptr) const;
    void ValuesOf(const QStringView* Keys, qsizetype Count, TObject** Values, quint8* Kinds = nullptr) const;

    TCaHashTable(const TCaHashTable&) = delete;
    TCaHashTable& operator=(const TCaHashTable&) = delete;

    // Changes whenever a key of any ID-path index may stop holding the value it held (a
    // removal, a clearing, an index freed); adds keep it, since a key already held keeps its
    // first value. While it stands, an item once found filed under a path is still alive.
    static quint64 IDPathGeneration();

    // --- Taking a reading thread's table at once ---------------------------------------------
    // A table filled on a reading thread holds each of its keys once, so entering its keys in
    // any order gives what adding them in the order they were made gives. Keys held with
    // AExcept (the reader's stand-in) and blank keys are left out of both.
    // Whether every such key here starts with APrefix.
    bool KeysStartWith(QStringView APrefix, const TObject* AExcept);
    // Whether a such key of AFrom is held here with a value (as ValueOf would find it).
    bool HoldsAnyOf(TCaHashTable& AFrom, const TObject* AExcept) const;
    // Enters those keys as Add does (a key held here keeps its value), growing once for all and
    // fetching their slots ahead; AFrom is left empty.
    void Take(TCaHashTable& AFrom, const TObject* AExcept);
    // Room for ACount entries without growing; a large table's new slots are laid out on up to
    // AThreads threads.
    void Reserve(qsizetype ACount, int AThreads = 1);

private:
    // Open addressing with linear probing, one cache line a slot. The ID paths of a project
    // are short Latin-1 texts: they are kept in the slot itself, so that a lookup in an index
    // of a million items touches one line instead of a bucket, a node and the key's text.
    // Longer or wider keys live on the heap. The hash is kept to grow without reading keys.
    static constexpr int InlineChars = 46;
    static constexpr quint8 EmptySlot = 0xFF;
    static constexpr quint8 HeapKey = 0xFE;
    struct alignas(64) TSlot {
        size_t Hash;
        TObject* Value;
        quint8 Len;   // EmptySlot, HeapKey, or the length of the inline key
        quint8 Kind;
        char Inline[InlineChars];
        QString* HeapText() const
        {
            QString* p;
            std::memcpy(&p, Inline, sizeof p);
            return p;
        }
    };
    static_assert(sizeof(TSlot) == 64);

    static size_t HashKey(QStringView Key) { return qHash(Key, QHashSeed::globalSeed()); }
    static bool IsBlank(QStringView Key);
    static bool KeyEquals(const TSlot& Slot, QStringView Key);
    static bool SameKey(const TSlot& A, const TSlot& B);
    static void FreeKey(TSlot& Slot);
    template <class TEquals> qsizetype Probe(size_t Hash, TEquals Equals) const;
    qsizetype Find(QStringView Key, size_t Hash) const;
    void PrefetchRun(size_t Hash) const;
    // The slot that holds the key, in the table or waiting to enter it.
    const TSlot* Held(QStringView Key, size_t Hash) const;
    template <class TKey> void ValuesOfKeys(const TKey* Keys, qsizetype Count, TObject** Values, quint8* Kinds) const;
    void Grow();
    void GrowTo(size_t ASize, int AThreads);
    void EraseAt(qsizetype Index);
    // An add lands on a random slot of a large table, a cache miss each: adds wait in a short
    // queue, in order, while their slots are fetched, and enter when the queue is full or
    // before anything else changes the table. Lookups see the waiting ones, so that nothing
    // tells them apart from entered ones and a lookup changes nothing.
    static constexpr int QueueLength = 16;
    const TSlot& Queued(int Index) const { return FQueue[(FQueueHead + Index) % QueueLength]; }
    // Whether the waiting add enters a key that neither the table nor an older add holds.
    bool QueuedIsNew(int Index) const;
    void EnterOldest();
    void EnterQueued();
    void Enter(TSlot& Entry);

    struct TSlotsFree {
        size_t Align;
        void operator()(TSlot* p) const;
    };
    using TSlots = std::unique_ptr<TSlot[], TSlotsFree>;
    static TSlots NewSlots(size_t Count, int Threads = 1);
    // Of the taking above.
    static bool IsBlankSlot(const TSlot& Slot);
    static bool SlotStartsWith(const TSlot& Slot, QStringView APrefix);
    const TSlot* HeldSlot(const TSlot& Key) const;

    TSlots FSlots;
    size_t FMask = 0;   // slot count - 1; no slots while 0 and FSlots is empty
    qsizetype FCount = 0;   // entered
    TSlots FQueue;
    int FQueueHead = 0;
    int FQueued = 0;

protected:
    bool FIsIDPathIndex = false;
};

// The project's index of items by ID path.
class TCaItemIDPathHash : public TCaHashTable {
public:
    explicit TCaItemIDPathHash(quint32 Size = 0) : TCaHashTable(Size) { FIsIDPathIndex = true; }
    using TCaHashTable::ValueOf;
    quint32 HashOf(const QString& Key) const override;
    TObject* ValueOf(const QString& Key, int& ObjStatus) const;
};

// The lookup cache of the rule libraries.
class TCaHashTableObject : public TCaHashTable {
public:
    using TCaHashTable::TCaHashTable;
    TObject* Find(const QString& Key) const { return ValueOf(Key); }
};
