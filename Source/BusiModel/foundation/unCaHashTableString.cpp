/*
 * Keeps text entries in bucket chains, newest first. The bucket array comes with the first Add, so
 * ValueOf and Modify test for an empty array before they call FindLink, whose Bucket call would
 * otherwise create it. After Clear the array stays, and lookups then walk empty chains.
 */
#include "BusiModel/foundation/unCaHashTableString.h"

TCaHashTableString::TCaHashTableString(int Size) : FBucketCount(Size < 1 ? 1 : Size) { }

TCaHashTableString::~TCaHashTableString() { Clear(); }

quint32 TCaHashTableString::HashOf(const QString& Key) const
{
    // Rotates left by two bits, then mixes in each UTF-16 unit, so case and order count: "AB"
    // gives 0x41, then 0x104 ^ 0x42 = 0x146.
    quint32 h = 0;
    for (QChar c : Key)
        h = ((h << 2) | (h >> 30)) ^ c.unicode();
    return h;
}

TCaHashTableString::TLink& TCaHashTableString::Bucket(const QString& Key)
{
    if (Buckets.empty())
        Buckets.resize(size_t(FBucketCount));
    return Buckets[HashOf(Key) % quint32(FBucketCount)];
}

TCaHashTableString::TLink* TCaHashTableString::FindLink(const QString& Key)
{
    // Walks the links rather than the entries, so a missing key ends at an empty link that the
    // callers can test.
    TLink* link = &Bucket(Key);
    while (*link && (*link)->Key != Key)
        link = &(*link)->Next;
    return link;
}

void TCaHashTableString::Add(const QString& Key, const QString& Value)
{
    TLink& head = Bucket(Key);
    auto entry = std::make_unique<TEntry>();
    entry->Key = Key;
    entry->Value = Value;
    entry->Next = std::move(head);
    head = std::move(entry);
    ++FAdded;
}

bool TCaHashTableString::ValueOf(const QString& Key, QString& Value)
{
    // Asking an empty table leaves it as it is: readers on several threads may ask it.
    if (Buckets.empty())
        return false;
    const TLink* link = FindLink(Key);
    if (!*link)
        return false;
    Value = (*link)->Value;
    return true;
}

bool TCaHashTableString::Modify(const QString& Key, const QString& Value)
{
    if (Buckets.empty())
        return false;
    TLink* link = FindLink(Key);
    if (!*link)
        return false;
    (*link)->Value = Value;
    return true;
}

void TCaHashTableString::Clear()
{
    if (FAdded == 0)
        return;
    FAdded = 0;
    // Entry by entry: freeing a long chain through its links would recurse once per entry.
    for (TLink& head : Buckets)
        while (head)
            head = std::move(head->Next);
}
