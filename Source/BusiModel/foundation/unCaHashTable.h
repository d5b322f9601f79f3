#pragma once
// Text-keyed tables of objects that they do not own.
#include "BusiModel/foundation/unObject.h"
#include <QHash>
#include <QString>

// A key of a table together with its hash, computed once when the key is filed, so that
// growing a table of many thousand item paths never reads the key texts again.
struct TCaHashKey {
    QString Text;
    size_t Hash = 0;
    friend bool operator==(const TCaHashKey& a, const TCaHashKey& b) noexcept
    {
        return a.Hash == b.Hash && a.Text == b.Text;
    }
    friend size_t qHash(const TCaHashKey& k, size_t = 0) noexcept { return k.Hash; }
};

class TCaHashTable : public TObject {
public:
    explicit TCaHashTable(quint32 Size = 0);
    ~TCaHashTable() override;

    virtual TObject* Lookup(const QString& Key) const { return ValueOf(Key); }
    virtual quint32 HashOf(const QString& Key) const;
    virtual void Hook() { }
    virtual void Add(const QString& Key, TObject* Value);
    virtual void Remove(const QString& Key);

    void Clear();
    TObject* ValueOf(const QString& Key) const;
    bool Modify(const QString& Key, TObject* Value);
    void SetHashTableLength(int) { }
    int Count() const { return int(Buckets.size()); }
    bool Contains(const QString& Key) const { return Buckets.contains(KeyOf(Key)); }
    // Every value held, in no particular order.
    QList<TObject*> Values() const { return Buckets.values(); }

protected:
    static TCaHashKey KeyOf(const QString& Key) { return TCaHashKey{Key, qHash(Key, QHashSeed::globalSeed())}; }

    QHash<TCaHashKey, TObject*> Buckets;
};

// The project's index of items by ID path.
class TCaItemIDPathHash : public TCaHashTable {
public:
    using TCaHashTable::TCaHashTable;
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
