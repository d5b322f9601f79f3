#pragma once
// Text-keyed tables of objects that they do not own.
#include "unObject.h"
#include <QHash>
#include <QString>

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
    bool Contains(const QString& Key) const { return Buckets.contains(Key); }

protected:
    QHash<QString, TObject*> Buckets;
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
