/*
 * Checks a dictionary of categories that hold variables, first in memory, then as bytes and files.
 * Expected bytes are mostly spelled out in hex, so a writer and a reader that change together
 * still fail here. Each value in the format starts with a tag byte that tells its kind and width,
 * and the whole stands between a start byte 01 and an end byte 00. Listing turns a loaded
 * dictionary into texts that can be compared in one step. Every test builds its own dictionaries,
 * so the order of the tests doesn't matter.
 */
#include "Forms/reports/engine/unDictionary.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// fromHex skips characters that aren't hex digits, and adjacent literals are joined, so blanks and
// quotes in the arguments merely group the bytes.
QByteArray Hex(const char* h) { return QByteArray::fromHex(h); }

// Low byte first: 中, U+4E2D, becomes 2D 4E.
QByteArray Utf16Le(const QString& s)
{
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// Full names and types of every variable, category by category.
QStringList Listing(const TDictionary& d)
{
    QStringList out;
    for (int i = 0; i < d.ItemCount(); ++i) {
        const TCategory* c = d.GetItem(i);
        out << QStringLiteral("[%1]").arg(c->Name());
        for (int j = 0; j < c->ItemCount(); ++j) {
            const TVariable* v = c->GetItem(j);
            // The type is given as a number because a type without a name would otherwise show as
            // an empty text.
            out << QStringLiteral("%1=%2:%3").arg(v->chnName, v->engName).arg(int(v->varType));
        }
    }
    return out;
}

} // namespace

TEST(Dictionary, AddRenameAndFind)
{
    TDictionary d;
    ASSERT_TRUE(d.Add(U("汇总表")));
    EXPECT_FALSE(d.Add(U("汇总表")));
    TCategory* c = d.FindCategory(U("汇总表"));
    ASSERT_TRUE(c);

    auto v = std::make_unique<TVariable>(U("序号"), QStringLiteral("Sno"), vtString);
    // Add empties the unique_ptr when it succeeds, so the plain pointer has to be taken before.
    TVariable* added = v.get();
    ASSERT_TRUE(c->Add(v));
    EXPECT_FALSE(v);
    EXPECT_EQ(added->chnName, U("汇总表_序号"));

    auto again = std::make_unique<TVariable>(U("序号"), QStringLiteral("Other"), vtFloat);
    // The name alone decides, though the second name and the type differ. A refused variable stays
    // with the caller, its name still without the category prefix.
    EXPECT_FALSE(c->Add(again));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->chnName, U("序号"));
    EXPECT_EQ(c->ItemCount(), 1);

    EXPECT_EQ(d.FindVar(U("序号")), nullptr);
    EXPECT_EQ(d.FindVar(U("_序号")), nullptr);
    // The category must match in full; the tail of its name isn't enough.
    EXPECT_EQ(d.FindVar(U("总表_序号")), nullptr);
    EXPECT_EQ(d.FindVar(U("汇总表_序号")), added);

    ASSERT_TRUE(c->Add(U("单位_甲"), QStringLiteral("Units"), vtString));
    // Only the category part is replaced. The underscore inside 单位_甲 belongs to the variable's own
    // name and must survive.
    c->Rename(U("总表"));
    EXPECT_EQ(added->chnName, U("总表_序号"));
    EXPECT_EQ(c->GetItem(1)->chnName, U("总表_单位_甲"));
    EXPECT_EQ(d.FindVar(U("汇总表_序号")), nullptr);
    EXPECT_EQ(d.FindVar(U("总表_序号")), added);

    c->Delete(U("总表_序号"));
    EXPECT_EQ(c->ItemCount(), 1);
    d.Delete(U("总表"));
    EXPECT_EQ(d.ItemCount(), 0);
}

TEST(Dictionary, TypeNamesAndListAccess)
{
    TVariable v;
    EXPECT_EQ(v.TypeName(), U("文本型"));
    v.varType = vtFloat;
    EXPECT_EQ(v.TypeName(), U("数字型"));
    // A number outside the named types is allowed and has an empty type name.
    v.varType = TVarType(7);
    EXPECT_EQ(v.TypeName(), QString());

    TCategory c(QStringLiteral("K"));
    for (const char* n : {"a", "b", "c"})
        ASSERT_TRUE(c.Add(QString::fromLatin1(n), QString(), vtString));
    // The target is the index after the move: a, b, c becomes b, c, a.
    c.Move(0, 2);
    EXPECT_EQ(c.GetItem(0)->chnName, QStringLiteral("K_b"));
    EXPECT_EQ(c.GetItem(2)->chnName, QStringLiteral("K_a"));
    EXPECT_EQ(c.IndexOf(c.GetItem(1)), 1);
    // SetItem stores the name as given, while Add would put another K_ in front.
    c.SetItem(1, std::make_unique<TVariable>(QStringLiteral("K_x"), QString(), vtFloat));
    EXPECT_EQ(c.GetItem(1)->chnName, QStringLiteral("K_x"));
    EXPECT_THROW(c.GetItem(3), EListError);
    EXPECT_THROW(c.Move(0, 3), EListError);
}

TEST(Dictionary, WritesTheSmallestForms)
{
    TDictionary d;
    ASSERT_TRUE(d.Add(U("汇总表")));
    // Start byte, one category, a UTF-16 text of 3 characters (the count is in characters, not
    // bytes), no variables, end byte.
    EXPECT_EQ(d.SaveToBytes(), Hex("01" "0201" "1203000000") + Utf16Le(U("汇总表")) + Hex("0200" "00"));

    // Append adds no category prefix, so plain Sno is expected below. The empty second name takes
    // the UTF-16 form with count 0, not the short ASCII form.
    d.GetItem(0)->Append(std::make_unique<TVariable>(QStringLiteral("Sno"), QString(), TVarType(1)));
    const QByteArray bytes = d.SaveToBytes();
    EXPECT_TRUE(bytes.contains(Hex("0603536E6F" "1200000000" "0201"))) << bytes.toHex().constData();

    // Texts: UTF-8 when shorter with a byte above 0x7F, ASCII short and long, UTF-16 otherwise.
    struct Case { QString text; QByteArray head; };
    // The first text is 6 bytes in UTF-8 against 10 in UTF-16, and its count is in bytes. 300 is
    // 0x012C, low byte first; 255 is the last length that fits the short form. "a中" takes 4 bytes
    // either way, and the tie goes to UTF-16.
    const Case cases[] = {
        {QStringLiteral("abcd") + QChar(0xE9), Hex("1406000000")},
        {QString(300, u'x'), Hex("0C2C010000")},
        {QString(255, u'x'), Hex("06FF")},
        {U("a中"), Hex("1202000000")},
    };
    for (const Case& k : cases) {
        TDictionary one;
        ASSERT_TRUE(one.Add(k.text));
        // Skips the start byte and the two bytes of the category count, so the comparison starts
        // at the tag of the name.
        EXPECT_EQ(one.SaveToBytes().mid(3, k.head.size()), k.head) << k.text.left(8).toStdString();
    }
    // A count above 127 takes the two-byte form.
    TDictionary many;
    ASSERT_TRUE(many.Add(QStringLiteral("K")));
    for (int i = 0; i < 200; ++i)
        many.GetItem(0)->Append(std::make_unique<TVariable>());
    EXPECT_EQ(many.SaveToBytes().mid(1, 8), Hex("0201" "06014B" "03C800"));
}

TEST(Dictionary, ReadsEveryFormAndWritesTheSameBytesAgain)
{
    // One category "汇总表" (UTF-8 form), its count in the four-byte form, a variable whose
    // names use the long ASCII and the GBK short forms and whose type has the two-byte form.
    const QByteArray gbk = Hex("D0F2BAC5"); // 序号 in code page 936
    const QByteArray file = Hex("01" "0301 00" "1409000000") + U("汇总表").toUtf8() + Hex("0402000000")
                            + Hex("06") + char(gbk.size()) + gbk + Hex("0C03000000") + "Sno" + Hex("030100")
                            + Hex("1203000000") + Utf16Le(U("汇总表")) + Hex("06") + char(3) + "Sno"
                            + Hex("0400000000") + Hex("00");
    TDictionary d;
    ASSERT_TRUE(d.LoadFromBytes(file));
    // Names load as stored: 序号 gets no category prefix.
    EXPECT_EQ(Listing(d), (QStringList{U("[汇总表]"), U("序号=Sno:1"), U("汇总表=Sno:0")}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Print.dict"));
    ASSERT_TRUE(d.SaveToFile(path));
    EXPECT_EQ(d.Filename, path);
    const QByteArray written = ReadFileBytes(path);
    TDictionary back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(Listing(back), Listing(d));
    // Compared with the first save, not with the hand-made file, whose wide forms shrink on
    // writing: the count 04 02000000 becomes 02 02.
    EXPECT_EQ(back.SaveToBytes(), written);

    // Reading appends to what is held.
    ASSERT_TRUE(back.LoadFromFile(path));
    // Loading accepts a second category of the same name, which Add would refuse.
    EXPECT_EQ(back.ItemCount(), 2);
}

TEST(Dictionary, DamagedFiles)
{
    TDictionary three;
    ASSERT_TRUE(three.Add(QStringLiteral("A")));
    ASSERT_TRUE(three.Add(QStringLiteral("B")));
    ASSERT_TRUE(three.GetItem(0)->Add(QStringLiteral("v1"), QStringLiteral("E1"), vtString));
    ASSERT_TRUE(three.GetItem(1)->Add(QStringLiteral("v2"), QStringLiteral("E2"), vtFloat));
    ASSERT_TRUE(three.GetItem(1)->Add(QStringLiteral("v3"), QStringLiteral("E3"), vtString));
    ASSERT_TRUE(three.GetItem(1)->Add(QStringLiteral("v4"), QStringLiteral("E4"), vtString));
    const QByteArray good = three.SaveToBytes();
    // Position of the first letter of the name; the byte before it is the length, the one before
    // that the tag.
    const qsizetype third = good.indexOf("B_v3");
    ASSERT_GT(third, 0);

    // A variable that cannot be read: false, the categories before it kept, its own freed.
    struct Soft { const char* what; QByteArray bytes; };
    // The first cut leaves "B_" of a four-letter name. The second puts an empty text in place of
    // the two bytes of the type after E3. The third turns the length 4 into 127.
    const Soft soft[] = {
        {"cut in the third variable", good.left(third + 2)},
        {"a text where its type belongs", good.left(good.indexOf("E3") + 2) + Hex("0600") + good.mid(good.indexOf("E3") + 4)},
        {"a text count past the end", good.left(third - 1) + char(0x7F) + good.mid(third)},
    };
    for (const Soft& k : soft) {
        TDictionary d;
        EXPECT_FALSE(d.LoadFromBytes(k.bytes)) << k.what;
        // B is dropped whole, with v2 that was read without fault.
        EXPECT_EQ(Listing(d), (QStringList{QStringLiteral("[A]"), QStringLiteral("A_v1=E1:0")})) << k.what;
    }

    // Raised: wrong start or end byte, an unknown tag, an unreadable category.
    QByteArray noEnd = good;
    noEnd.chop(1);
    QByteArray badTag = good;
    // Two bytes before the text E2 is its tag.
    badTag[good.indexOf("E2") - 2] = char(0x09);
    const Soft hard[] = {
        {"start byte 0x02", Hex("02") + good.mid(1)},
        {"empty", QByteArray()},
        {"no end byte", noEnd},
        {"end byte 0x01", noEnd + Hex("01")},
        {"unknown tag", badTag},
        {"cut in a category name", good.left(good.indexOf('B') - 1)},
        {"an integer as category name", Hex("0101" "0201")},
        {"a text as count", Hex("01" "0600")},
    };
    for (const Soft& k : hard) {
        TDictionary d;
        EXPECT_THROW(d.LoadFromBytes(k.bytes), EDictionaryError) << k.what;
    }
    TDictionary d;
    EXPECT_THROW(d.LoadFromBytes(noEnd), EDictionaryError);
    // A throw doesn't undo the load, so a caller can't take the dictionary to be empty afterwards.
    EXPECT_EQ(d.ItemCount(), 2) << "categories read before the fault stay";

    QTemporaryDir dir;
    // A missing file raises on loading, while a path that can't be written just gives false on
    // saving.
    EXPECT_THROW(d.LoadFromFile(dir.filePath(QStringLiteral("missing.dict"))), EDictionaryError);
    EXPECT_FALSE(d.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/Print.dict"))));
}

TEST(Dictionary, KeepsAnUnknownTypeAsRead)
{
    TDictionary d;
    ASSERT_TRUE(d.LoadFromBytes(Hex("01" "0201" "0601" "4B" "0201" "0603" "4B5F61" "0600" "0205" "00")));
    EXPECT_EQ(int(d.FindVar(QStringLiteral("K_a"))->varType), 5);
    EXPECT_EQ(d.FindVar(QStringLiteral("K_a"))->TypeName(), QString());
    // Type 5 comes back unchanged. The only difference from the input is the empty text, read as
    // 06 00 and written in the UTF-16 form.
    EXPECT_EQ(d.SaveToBytes(), Hex("01" "0201" "0601" "4B" "0201" "0603" "4B5F61" "1200000000" "0205" "00"));
}
