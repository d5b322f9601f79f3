// A reading thread's table taken into the project's index at once gives what adding its live
// entries one by one, in the order they were made, gave: the same keys, values and kinds, with
// the first value kept for a key already held. The checks before the taking agree with the
// entry-by-entry checks they replace.
#include "BusiModel/foundation/unCaHashTable.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

namespace {

struct TLogged {
    QString Key;
    TObject* Value;
    quint8 Kind;
};

// A table filled as a reader fills its own, with the log of every add.
struct TReaderTable {
    TCaItemIDPathHash Table;
    std::vector<TLogged> Log;
    void Add(const QString& AKey, TObject* AValue, quint8 AKind)
    {
        Table.Add(AKey, AValue, AKind);
        Log.push_back({AKey, AValue, AKind});
    }
    bool Live(const TLogged& AEntry, const TObject* AExcept) const
    {
        return AEntry.Value != AExcept && Table.ValueOf(AEntry.Key) == AEntry.Value;
    }
};

// Every key's value and kind, and the count.
struct TSeen {
    int Count = 0;
    std::vector<TObject*> Values;
    std::vector<quint8> Kinds;
    bool operator==(const TSeen&) const = default;
};
void PrintTo(const TSeen& ASeen, std::ostream* AOut)
{
    *AOut << ASeen.Count << " keys:";
    for (size_t k = 0; k < ASeen.Values.size(); ++k)
        *AOut << ' ' << k << '=' << ASeen.Values[k] << '/' << int(ASeen.Kinds[k]);
}
TSeen SeenIn(const TCaHashTable& ATable, const std::vector<QString>& AKeys)
{
    TSeen seen;
    seen.Count = ATable.Count();
    seen.Values.resize(AKeys.size());
    seen.Kinds.resize(AKeys.size());
    ATable.ValuesOf(AKeys.data(), qsizetype(AKeys.size()), seen.Values.data(), seen.Kinds.data());
    return seen;
}

} // namespace

TEST(HashTableTake, TakingATableEqualsAddingItsLiveEntriesInOrder)
{
    std::vector<TObject> objects(16);
    TObject* const standIn = &objects[15];
    std::vector<QString> keys;
    for (int i = 0; i < 300; ++i) {
        keys.push_back(QStringLiteral("1\\5\\%1").arg(i));
        if (i % 9 == 0)
            keys.push_back(QStringLiteral("1\\5\\") + QString(50, QChar(u'7')) + QString::number(i));   // held apart
        if (i % 13 == 0)
            keys.push_back(QStringLiteral("1\\5\\构件%1").arg(i));
        if (i % 17 == 0)
            keys.push_back(QStringLiteral("1\\6\\%1").arg(i));   // outside the list
    }
    keys.push_back(QStringLiteral("   "));
    keys.push_back(QStringLiteral("1\\5"));   // the stand-in's own entry
    // Sizes from a few slots to growth on the taking; the project's index holds some keys already.
    for (const int round : {0, 1, 2, 3, 4, 5, 6, 7}) {
        const size_t pool = round < 4 ? size_t(12 + round * 9) : keys.size();
        quint32 seed = 777 + quint32(round);
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
        TReaderTable reader;
        TCaHashTable before, after;
        for (int i = 0; i < int(pool) / 3; ++i) {
            const QString& key = keys[next() % pool];
            const size_t v = next() % 8;
            before.Add(key, &objects[v], quint8(v % 3));
            after.Add(key, &objects[v], quint8(v % 3));
        }
        reader.Add(keys.back(), standIn, 0);
        for (int step = 0; step < int(pool) * 4; ++step) {
            const QString& key = keys[next() % pool];
            if (next() % 4 == 0) {
                reader.Table.Remove(key);
            } else {
                // An item is always entered with the same kind.
                const size_t v = next() % 14;
                reader.Add(key, &objects[v], quint8(v % 3));
            }
        }
        const QString prefix = QStringLiteral("1\\5\\");
        bool inside = true, anyHeld = false;
        for (const TLogged& entry : reader.Log)
            if (reader.Live(entry, standIn)) {
                inside = inside && entry.Key.startsWith(prefix);
                anyHeld = anyHeld || before.ValueOf(entry.Key);
            }
        EXPECT_EQ(reader.Table.KeysStartWith(prefix, standIn), inside) << round;
        EXPECT_EQ(before.HoldsAnyOf(reader.Table, standIn), anyHeld) << round;
        TCaHashTable nothing;
        EXPECT_FALSE(nothing.HoldsAnyOf(reader.Table, standIn));

        for (const TLogged& entry : reader.Log)
            if (reader.Live(entry, standIn))
                before.Add(entry.Key, entry.Value, entry.Kind);
        after.Take(reader.Table, standIn);
        ASSERT_EQ(SeenIn(after, keys), SeenIn(before, keys)) << round;
        EXPECT_EQ(reader.Table.Count(), 0);
        EXPECT_TRUE(reader.Table.KeysStartWith(QStringLiteral("x"), nullptr));
        // The taken table goes on as any other.
        after.Add(QStringLiteral("1\\5\\new"), &objects[3], 2);
        after.Remove(keys[0]);
        before.Add(QStringLiteral("1\\5\\new"), &objects[3], 2);
        before.Remove(keys[0]);
        std::vector<QString> more = keys;
        more.push_back(QStringLiteral("1\\5\\new"));
        ASSERT_EQ(SeenIn(after, more), SeenIn(before, more)) << round;
    }
}

TEST(HashTableTake, ChecksSeeKeysStillWaitingToEnter)
{
    TObject a, b;
    TCaItemIDPathHash reader, index;
    // Fewer adds than the table lets wait, so none has entered its slots yet.
    reader.Add(QStringLiteral("1\\5\\9"), &a);
    index.Add(QStringLiteral("1\\5\\9"), &b);
    EXPECT_TRUE(index.HoldsAnyOf(reader, nullptr));
    EXPECT_TRUE(reader.KeysStartWith(QStringLiteral("1\\5\\"), nullptr));
    reader.Add(QStringLiteral("2\\1"), &a);
    EXPECT_FALSE(reader.KeysStartWith(QStringLiteral("1\\5\\"), nullptr));
    EXPECT_TRUE(reader.KeysStartWith(QStringLiteral("1\\5\\"), &a));
    index.Take(reader, nullptr);
    EXPECT_EQ(index.ValueOf(QStringLiteral("1\\5\\9")), &b);
    EXPECT_EQ(index.ValueOf(QStringLiteral("2\\1")), &a);
    EXPECT_EQ(index.Count(), 2);
    // A key held without a value is not held as ValueOf sees it.
    TCaItemIDPathHash other;
    other.Add(QStringLiteral("2\\1"), &b);
    index.Add(QStringLiteral("3"), nullptr);
    other.Add(QStringLiteral("3"), &b);
    EXPECT_TRUE(index.HoldsAnyOf(other, nullptr));
    EXPECT_FALSE(index.HoldsAnyOf(other, &b));   // both held with the one left out
    TCaItemIDPathHash onlyNull;
    onlyNull.Add(QStringLiteral("3"), &a);
    EXPECT_FALSE(index.HoldsAnyOf(onlyNull, nullptr));
    index.Reserve(100000);
    EXPECT_EQ(index.ValueOf(QStringLiteral("2\\1")), &a);
    EXPECT_EQ(index.Count(), 3);
}

// A table reserved large enough to lay its slots out on threads holds what one grown entry by
// entry holds: every slot starts empty (a slot left unwritten would show as an entry of
// Values), before and after further adds and removals, for uneven splits of its pages.
TEST(HashTableTake, ReservingOnThreadsKeepsWhatGrowingEntryByEntryKeeps)
{
    struct TCase {
        qsizetype Entries, Reserved;
        int Threads;
    };
    const TCase cases[] = {{0, 200000, 4}, {5000, 200000, 1}, {5000, 200000, 3}, {70000, 250000, 16}, {300, 600000, 7}};
    std::vector<TObject> objects(64);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Entries << " entries, " << c.Reserved << " reserved, " << c.Threads << " threads");
        TCaItemIDPathHash grown, reserved;
        std::vector<QString> keys;
        const auto add = [&](qsizetype AFrom, qsizetype ATo) {
            for (qsizetype i = AFrom; i < ATo; ++i) {
                keys.push_back(QStringLiteral("1\\%1\\%2").arg(i % 97).arg(i * 7919));
                TObject* value = &objects[size_t(i % 64)];
                grown.Add(keys.back(), value, quint8(i % 5));
                reserved.Add(keys.back(), value, quint8(i % 5));
            }
        };
        add(0, c.Entries / 2);
        reserved.Reserve(c.Reserved, c.Threads);
        add(c.Entries / 2, c.Entries);
        EXPECT_EQ(SeenIn(reserved, keys), SeenIn(grown, keys));
        for (size_t k = 0; k < keys.size(); k += 3) {
            grown.Remove(keys[k]);
            reserved.Remove(keys[k]);
        }
        add(c.Entries, c.Entries + 1000);
        keys.push_back(QStringLiteral("never added"));
        EXPECT_EQ(SeenIn(reserved, keys), SeenIn(grown, keys));
        QList<TObject*> a = grown.Values(), b = reserved.Values();
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(b, a);
        EXPECT_EQ(qsizetype(b.size()), qsizetype(reserved.Count()));
    }
}
