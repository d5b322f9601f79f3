#include "BusiModel/foundation/unCaHashTableString.h"

TCaHashTableString::TCaHashTableString(int Size) : Buckets(size_t(Size < 1 ? 1 : Size)) { }

TCaHashTableString::~TCaHashTableString() { Clear(); }

quint32 TCaHashTableString::HashOf(const QString& Key) const
{
    quint32 h = 0;
    for (QChar c : Key)
        h = ((h << 2) | (h >> 30)) ^ c.unicode();
    return h;
}

TCaHashTableString::TLink* TCaHashTableString::FindLink(const QString& Key)
{
    TLink* link = &Buckets[HashOf(Key) % quint32(Buckets.size())];
    while (*link && (*link)->Key != Key)
        link = &(*link)->Next;
    return link;
}

void TCaHashTableString::Add(const QString& Key, const QString& Value)
{
    TLink& head = Buckets[HashOf(Key) % quint32(Buckets.size())];
    auto entry = std::make_unique<TEntry>();
    entry->Key = Key;
    entry->Value = Value;
    entry->Next = std::move(head);
    head = std::move(entry);
}

bool TCaHashTableString::ValueOf(const QString& Key, QString& Value)
{
    const TLink* link = FindLink(Key);
    if (!*link)
        return false;
    Value = (*link)->Value;
    return true;
}

bool TCaHashTableString::Modify(const QString& Key, const QString& Value)
{
    TLink* link = FindLink(Key);
    if (!*link)
        return false;
    (*link)->Value = Value;
    return true;
}

void TCaHashTableString::Clear()
{
    // Entry by entry: freeing a long chain through its links would recurse once per entry.
    for (TLink& head : Buckets)
        while (head)
            head = std::move(head->Next);
}
