#include "BusiModel/foundation/unCaHashTable.h"

TCaHashTable::TCaHashTable(quint32) { }

TCaHashTable::~TCaHashTable() { Clear(); }

quint32 TCaHashTable::HashOf(const QString& Key) const
{
    quint32 h = 0;
    for (QChar c : Key)
        h = ((h << 2) | (h >> 30)) ^ quint32(c.unicode());
    return h;
}

void TCaHashTable::Add(const QString& Key, TObject* Value)
{
    // One lookup: the slot is created only when the key is new.
    const qsizetype before = Buckets.size();
    TObject*& slot = Buckets[KeyOf(Key)];
    if (Buckets.size() != before)
        slot = Value;
}

void TCaHashTable::Remove(const QString& Key) { Buckets.remove(KeyOf(Key)); }

void TCaHashTable::Clear() { Buckets.clear(); }

TObject* TCaHashTable::ValueOf(const QString& Key) const
{
    if (Key.trimmed().isEmpty())
        return nullptr;
    return Buckets.value(KeyOf(Key), nullptr);
}

bool TCaHashTable::Modify(const QString& Key, TObject*)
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
