/*
 * Checks how item numbers are handed out, given back and stored. TIdBitSet marks each number it
 * gives as a bit in a TBits, with bit 0 in use from the start, and TCaProjectIDs keeps such a set
 * in a file under the project's TmpData folder. The bytes in that file are those the stream
 * helpers here write and read, lowest number in the lowest bit. Saved sets are reopened to show
 * which number follows. TCaIDGenerator is a separate counter that remembers its last number and is
 * stored as text.
 */
#include "TestSupport.h"
#include "BusiModel/project/unCaProjectIDs.h"
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each GetID marks the number it returns, so the set is changed and a second call continues where
// this one stopped.
std::vector<qint32> Take(TIdBitSet& ASet, int ACount)
{
    std::vector<qint32> ids;
    for (int i = 0; i < ACount; ++i)
        ids.push_back(ASet.GetID());
    return ids;
}

// Gives the stored form as plain bytes, so that tests can compare it with literals.
QByteArray BytesOf(const TBits& ABits)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveBitsToStream(ABits, &buffer);
    return buffer.data();
}

// AStart moves the stream before loading, which lets a test put foreign bytes in front of the
// stored ones.
TBits BitsOf(const QByteArray& ABytes, qint64 AStart = 0)
{
    QBuffer buffer;
    // The data has to be set before open, because QBuffer ignores setData on an open buffer.
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(AStart);
    TBits bits;
    LoadBitsFromStream(bits, &buffer);
    return bits;
}

// Returns a marker text when nothing is raised, so a comparison with the expected message fails
// clearly instead of passing. Exceptions of types outside ECaException go through to the test
// framework.
template <class F> QString MessageOf(F&& AAction)
{
    try {
        AAction();
    } catch (const ECaException& e) {
        return e.Message();
    }
    return QStringLiteral("<nothing raised>");
}

TEST(IdBitSetTest, HandsOutTheLowestFreeNumberNeverZero)
{
    TIdBitSet fresh;
    // A fresh set already has length 1: bit 0 is counted and in use, which is why the first number
    // is 1.
    EXPECT_EQ(fresh.GetSetSize(), 1);
    EXPECT_EQ(fresh.GetCurrentFreeID(), 1);
    EXPECT_EQ(fresh.GetCurrentFreeID(), 1);   // looking takes nothing
    EXPECT_EQ(Take(fresh, 3), (std::vector<qint32>{1, 2, 3}));

    TIdBitSet marked;
    // Marking 5 stretches the length to 6 and leaves 1 to 4 clear. The five numbers taken next
    // fill that gap, then step over 5 to 6.
    marked.SetIDBit(5);
    EXPECT_EQ(marked.GetSetSize(), 6);
    EXPECT_EQ(Take(marked, 5), (std::vector<qint32>{1, 2, 3, 4, 6}));

    // A released number is the next one again, also below a long run of used numbers.
    TIdBitSet many;
    // Marks 1 to 200, so the length becomes 201 with bit 0 included.
    Take(many, 200);
    many.ReleaseID(130);
    many.ReleaseID(64);
    // 64 was released last but comes first because it is lower. With both gaps filled, the next
    // number is 201 and the length grows to 202.
    EXPECT_EQ(Take(many, 3), (std::vector<qint32>{64, 130, 201}));
    many.ReleaseID(5000);   // beyond the length: nothing to clear
    EXPECT_EQ(many.GetSetSize(), 202);
}

TEST(IdBitSetTest, BitsGrowShrinkAndRefuseIndicesOutsideTheirRange)
{
    TBits bits;
    // With no clear bit inside the length, OpenBit answers the length itself, here 0.
    EXPECT_EQ(bits.OpenBit(), 0);
    // Indices 63 and 64 lie on either side of a multiple of 64, where an error in locating a bit
    // would show.
    bits.SetBit(63, true);
    bits.SetBit(64, true);
    EXPECT_EQ(bits.Size(), 65);
    EXPECT_TRUE(bits.Bit(64));
    EXPECT_FALSE(bits.Bit(1000));
    // Fills 0 to 62; with 63 and 64 set above, all 65 bits are now in use.
    for (qint32 i = 0; i < 63; ++i)
        bits.SetBit(i, true);
    EXPECT_EQ(bits.OpenBit(), 65);   // all set: the length
    bits.SetSize(10);
    EXPECT_EQ(bits.OpenBit(), 10);
    // Bits 10 to 64 were set before the cut to 10. Growing to 70 must not bring them back.
    bits.SetSize(70);   // bits cut off come back clear
    EXPECT_FALSE(bits.Bit(63));
    EXPECT_EQ(bits.OpenBit(), 10);

    // The two values just outside the valid range, which runs from 0 to MaxBits - 1.
    for (qint32 bad : {-1, TBits::MaxBits})
        EXPECT_EQ(MessageOf([&] { bits.SetBit(bad, true); }), QStringLiteral("Bits index out of range")) << bad;
    EXPECT_THROW(bits.SetSize(-1), EBitsError);
    TCaProjectIDs ids;
    // The low 32 bits of this number are all zero. Narrowing it before the range check would
    // quietly mark bit 0 instead of raising.
    EXPECT_THROW(ids.SetIDBit(0x100000000LL), EBitsError);
    ids.SetIDBit(7);
    EXPECT_TRUE(ids.IDBitSet.BitSet().Bit(7));
}

TEST(IdBitSetTest, StoredBytesHoldTheLowestNumberInTheLowestBit)
{
    TIdBitSet set;
    Take(set, 8);   // bits 0 to 8
    EXPECT_EQ(set.GetSetSize(), 9);
    const QByteArray bytes = BytesOf(set.BitSet());
    // Nine set bits take two bytes: bits 0 to 7 fill the first as FF, and bit 8 is the lowest bit
    // of the second.
    EXPECT_EQ(bytes, QByteArray("\xFF\x01", 2));

    TIdBitSet back;
    back.BitSet() = BitsOf(bytes);
    // Only whole bytes are stored, so the length comes back rounded up from 9 to 16. The added
    // bits are clear and the next number is still 9.
    EXPECT_EQ(back.GetSetSize(), 16);
    for (qint32 i = 9; i < 16; ++i)
        EXPECT_FALSE(back.BitSet().Bit(i)) << i;
    EXPECT_EQ(back.GetID(), 9);

    // Reading starts at the stream's position; writing again gives the same bytes.
    const QByteArray stored("\x0B\x00\x80\x7F\xFF\xFF\xFF\xFF\xFF\x00\x01", 11);
    const TBits read = BitsOf("junk" + stored, 4);
    EXPECT_EQ(read.Size(), 88);
    EXPECT_EQ(read.OpenBit(), 2);
    EXPECT_EQ(BytesOf(read), stored);
    EXPECT_EQ(BytesOf(BitsOf(BytesOf(read))), stored);
    EXPECT_EQ(BitsOf(QByteArray()).Size(), 0);
}

// The bits handed out by moving the hint reach the words before anything reads or changes
// them: a run of random operations gives the same bits as a plain array of flags.
TEST(IdBitSetTest, TheHintAndTheWordsAgreeWithAPlainArray)
{
    TBits bits;
    std::vector<bool> model;
    // A fixed seed keeps the run repeatable, so a failing step number leads to the same state
    // again.
    quint32 seed = 12345;
    const auto next = [&seed](quint32 ARange) {
        seed = seed * 1103515245u + 12345u;
        // The unsigned multiplication wraps by definition. The low eight bits are dropped because
        // they repeat quickly in this kind of generator.
        return (seed >> 8) % ARange;
    };
    const auto modelSize = [&] { return qint32(model.size()); };
    // The plain rule OpenBit has to match: the first clear flag, or the length when all are set.
    const auto lowestClear = [&] {
        qint32 i = 0;
        while (i < modelSize() && model[size_t(i)])
            ++i;
        return i;
    };
    for (int step = 0; step < 4000; ++step) {
        // Of ten outcomes, five take a bit, one sets, one clears, one changes the length, one goes
        // through bytes and one only asks.
        const quint32 op = next(10);
        if (op < 5) {
            const qint32 bit = bits.TakeOpenBit();
            ASSERT_EQ(bit, lowestClear()) << step;
            if (bit >= modelSize())
                model.resize(size_t(bit) + 1, false);
            model[size_t(bit)] = true;
        } else if (op < 7) {
            const qint32 index = qint32(next(400));
            const bool value = op == 5;
            bits.SetBit(index, value);
            // Setting a bit beyond the length grows the set; clearing one there changes nothing,
            // so the model grows only for true.
            if (value && index >= modelSize())
                model.resize(size_t(index) + 1, false);
            if (index < modelSize())
                model[size_t(index)] = value;
        } else if (op == 7) {
            const qint32 size = qint32(next(400));
            bits.SetSize(size);
            model.resize(size_t(size), false);
        } else if (op == 8) {
            bits = BitsOf(BytesOf(bits));
            // A trip through bytes rounds the length up to a multiple of 8, for example 13 to (13
            // + 7) / 8 * 8 = 16.
            model.resize(size_t((modelSize() + 7) / 8 * 8), false);
        } else {
            ASSERT_EQ(bits.OpenBit(), lowestClear()) << step;
        }
        ASSERT_EQ(bits.Size(), modelSize()) << step;
        // Looks 70 positions past the end as well, where bits must read as clear.
        for (qint32 i = 0; i < modelSize() + 70; ++i)
            ASSERT_EQ(bits.Bit(i), i < modelSize() && model[size_t(i)]) << step << " bit " << i;
    }
}

class ProjectIDsTest : public ::testing::Test {
protected:
    QTemporaryDir FDir;
    // The trailing slash matters, since the TmpData part is appended directly to this path.
    QString PrjPath() const { return FDir.path() + QLatin1Char('/'); }
    QString FileName() const { return TCaProjectIDs::BitSetFileName(PrjPath()); }
};

TEST_F(ProjectIDsTest, TheBitSetIsWrittenIntoTmpDataAndReadBack)
{
    EXPECT_EQ(FileName(), PrjPath() + QStringLiteral("TmpData/GeneratorIDSet.bs"));
    TCaProjectIDs ids;
    EXPECT_EQ(ids.GenUniqueID(), 1);
    EXPECT_FALSE(ids.IsReGeneratingID());
    // After numbers 0 and 1, bit 20 is bit 4 of the third byte, which gives 03 00 10.
    ids.SetIDBit(20);
    EXPECT_TRUE(ids.SaveBitSetToFile(PrjPath()));
    EXPECT_EQ(testsupport::ReadFileBytes(FileName()), QByteArray("\x03\x00\x10", 3));
    // Writing again truncates.
    TCaProjectIDs small;
    EXPECT_TRUE(small.SaveBitSetToFile(PrjPath()));
    EXPECT_EQ(testsupport::ReadFileBytes(FileName()), QByteArray("\x01", 1));
    // Puts the three-byte file back for the reading part that follows.
    EXPECT_TRUE(ids.SaveBitSetToFile(PrjPath()));

    TCaProjectIDs opened;
    EXPECT_TRUE(opened.OpenBitSetFromFile(PrjPath()));
    EXPECT_EQ(opened.IDBitSet.GetSetSize(), 24);
    // The lowest free number after reading is 2, and taking it turns the first byte from 03 into
    // 07.
    EXPECT_EQ(opened.GenUniqueID(), 2);
    EXPECT_TRUE(opened.SaveBitSetToFile(PrjPath()));
    EXPECT_EQ(testsupport::ReadFileBytes(FileName()), QByteArray("\x07\x00\x10", 3));
}

TEST_F(ProjectIDsTest, MissingEmptyAndUnreadableFiles)
{
    // Missing: the fresh set, and the folder is made.
    TCaProjectIDs missing;
    missing.IDBitSet.SetIDBit(3);
    EXPECT_TRUE(missing.OpenBitSetFromFile(PrjPath()));
    EXPECT_TRUE(QFileInfo(PrjPath() + QStringLiteral("TmpData")).isDir());
    EXPECT_EQ(missing.GenUniqueID(), 1);

    // Empty: number 0 stays used, so new items still get numbers.
    testsupport::WriteFileBytes(FileName(), QByteArray());
    TCaProjectIDs empty;
    EXPECT_TRUE(empty.OpenBitSetFromFile(PrjPath()));
    // Without the reservation of bit 0 an empty file would make 0 the first number.
    EXPECT_EQ(empty.GenUniqueID(), 1);
    EXPECT_EQ(empty.GenUniqueID(), 2);

    // A byte with bit 0 clear reads the same way.
    testsupport::WriteFileBytes(FileName(), QByteArray("\x06", 1));
    // 0x06 marks 1 and 2 only. The next number must be 3, not the clear 0.
    TCaProjectIDs cleared;
    EXPECT_TRUE(cleared.OpenBitSetFromFile(PrjPath()));
    EXPECT_EQ(cleared.GenUniqueID(), 3);

    // Unreadable (a folder in its place): false, the set unchanged.
    QFile::remove(FileName());
    ASSERT_TRUE(QDir().mkpath(FileName()));
    TCaProjectIDs unreadable;
    unreadable.IDBitSet.SetIDBit(2);
    EXPECT_FALSE(unreadable.OpenBitSetFromFile(PrjPath()));
    // Number 2 was marked before the failed read and is still skipped: 1, then 3.
    EXPECT_EQ(unreadable.GenUniqueID(), 1);
    EXPECT_EQ(unreadable.GenUniqueID(), 3);
    // ... and it cannot be written either.
    EXPECT_THROW((void)unreadable.SaveBitSetToFile(PrjPath()), EInOutError);
}

TEST_F(ProjectIDsTest, WritingFailsLoudlyWhereNoFileCanBeMade)
{
    TCaProjectIDs ids;
    // A plain file takes the folder's name, so TmpData cannot be created inside the project
    // folder.
    testsupport::WriteFileBytes(PrjPath() + QStringLiteral("TmpData"), "a file where the folder belongs");
    EXPECT_THROW((void)ids.SaveBitSetToFile(PrjPath()), EInOutError);
    EXPECT_THROW((void)ids.SaveBitSetToFile(QString()), EInOutError);
    // An empty path is an error for saving, but opening with it still succeeds.
    EXPECT_TRUE(ids.OpenBitSetFromFile(QString()));
}

TEST(IDGeneratorTest, CountsUpToItsLimit)
{
    TCaIDGenerator gen;
    EXPECT_EQ(gen.MaxID(), 0u);
    EXPECT_EQ(gen.GetNewID(), 1u);
    EXPECT_EQ(gen.GetNewID(), 2u);
    EXPECT_EQ(gen.SaveToString(), QStringLiteral("2"));
    gen.ResetMaxID();
    EXPECT_EQ(gen.GetNewID(), 1u);

    gen.LoadFromString(QStringLiteral("4294967000"));   // 0xFFFFFED8: at the limit
    EXPECT_EQ(gen.GetNewID(), 0u);
    // One below the limit, so exactly one more number is given. After that the answer is 0 and
    // MaxID stays at the limit, so a caller must treat 0 as no number left.
    gen.LoadFromString(QString::number(0xFFFFFED7u));
    EXPECT_EQ(gen.GetNewID(), 0xFFFFFED8u);
    EXPECT_EQ(gen.GetNewID(), 0u);
    EXPECT_EQ(gen.GetNewID(), 0u);
    EXPECT_EQ(gen.MaxID(), 0xFFFFFED8u);
    EXPECT_EQ(gen.SaveToString(), QStringLiteral("4294967000"));
}

TEST(IDGeneratorTest, LoadsIntegerTextsOnly)
{
    struct Case {
        const char* Text;
        quint32 Value;
    };
    // The accepted range spans both signed and unsigned 32-bit texts. Negative ones wrap, so -1
    // becomes 0xFFFFFFFF, and a leading dollar sign marks hexadecimal: $10 is 16.
    for (const Case& c : {Case{"0", 0}, Case{"12", 12}, Case{"  7", 7}, Case{"-1", 0xFFFFFFFFu},
                          Case{"-2147483648", 0x80000000u}, Case{"4294967295", 0xFFFFFFFFu}, Case{"$10", 16}}) {
        TCaIDGenerator gen;
        gen.LoadFromString(QString::fromUtf8(c.Text));
        EXPECT_EQ(gen.MaxID(), c.Value) << c.Text;
        // Values above the handing-out limit also survive being saved and loaded again.
        TCaIDGenerator again;
        again.LoadFromString(gen.SaveToString());
        EXPECT_EQ(again.MaxID(), c.Value) << c.Text;
    }
    for (const char* bad : {"12a", "", "1.5", "4294967296", "-2147483649", "abc"}) {
        TCaIDGenerator gen;
        // A known value first, so the final check shows that a refused text resets the counter to
        // 0 and does not keep 99.
        gen.LoadFromString(QStringLiteral("99"));
        EXPECT_EQ(MessageOf([&] { gen.LoadFromString(QString::fromUtf8(bad)); }),
                  QStringLiteral("TRdIDGenerator LoadFromString Type Error: Not A Integer."))
            << bad;
        EXPECT_EQ(gen.MaxID(), 0u) << bad;
    }
}

} // namespace
