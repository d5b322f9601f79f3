#pragma once
// A hash table from text keys to text values with a fixed number of buckets; the lookup
// cache of the rule libraries.
#include "BusiModel/foundation/unObject.h"
#include <memory>
#include <vector>

class TCaHashTableString : public TObject {
public:
    struct TEntry {
        std::unique_ptr<TEntry> Next;
        QString Key;
        QString Value;
    };
    // A place in a chain: the head of a bucket or the Next of an entry.
    using TLink = std::unique_ptr<TEntry>;

    // The reserved-length rules use 1024 buckets; a count below 1 gives one bucket.
    explicit TCaHashTableString(int Size);
    ~TCaHashTableString() override;
    TCaHashTableString(const TCaHashTableString&) = delete;
    TCaHashTableString& operator=(const TCaHashTableString&) = delete;

    // The link holding the first entry of the key (compared exactly), or the empty link at
    // the end of the key's chain.
    virtual TLink* FindLink(const QString& Key);
    virtual quint32 HashOf(const QString& Key) const;
    virtual void Hook() { }

    // Puts a new entry at the head of the key's chain; an older entry of the key stays,
    // hidden behind the new one.
    void Add(const QString& Key, const QString& Value);
    // True and the value of the newest entry of the key; false (value untouched) otherwise.
    bool ValueOf(const QString& Key, QString& Value);
    // Replaces the value of the newest entry of the key; false when the key is missing.
    bool Modify(const QString& Key, const QString& Value);
    // Frees every entry; the bucket count stays.
    void Clear();
    int BucketCount() const { return FBucketCount; }

protected:
    // The buckets come with the first entry: most tables of the model (the caches of every
    // summary and line) stay empty, and a table that never held one needs no walk to clear.
    std::vector<TLink> Buckets;

private:
    TLink& Bucket(const QString& Key);
    int FBucketCount;
    // Entries added since the last Clear.
    qsizetype FAdded = 0;
};
