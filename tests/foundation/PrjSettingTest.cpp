/*
 * Checks typed settings kept in an ini file of code page 936 text with CR LF line ends.
 * TCaPrjSetting converts between the file's text and the type of the QVariant it is given;
 * TCaIniFile below it holds the content and the modified flag. Changes stay in memory until
 * SaveSetting or UpdateFile runs, or until the settings object is destroyed, so the tests reopen
 * the file with a second object to see what was really stored. Several compare the whole file,
 * because lines that were not written to must survive unchanged.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/foundation/unIniFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The C++ escape stands for one backslash, which is an ordinary character of the section name and
// appears in the file as it is.
const QString SummarySection = U("构件小计\\构件汇总界面展示");
const QString ShowZeroKey = U("显示计算结果为0的项目");

class PrjSetting : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    // The non-ASCII file name makes each test open a path that plain ASCII handling would miss.
    QString Ini() const { return tmp.path() + U("/工程设置.ini"); }
    // Writes the file as the platform's ini routines did: code page 936, CR LF.
    void WriteIni(const char* utf8) const { WriteFileBytes(Ini(), StringToAnsi(U(utf8))); }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(PrjSetting, AbsentKeysGiveTheDefaultOfTheValuesType)
{
    TCaPrjSetting setting(Ini());
    // The variant passed to ReadValue is both input and output: its type selects the conversion,
    // its value is replaced. The start values differ from the expected defaults, so a variant left
    // untouched would be noticed.
    QVariant b = false, i = 7, ll = qint64(7), f = 2.5, t = U("x"), none;
    setting.ReadValue(SummarySection, ShowZeroKey, b);
    setting.ReadValue(SummarySection, ShowZeroKey, i);
    setting.ReadValue(SummarySection, ShowZeroKey, ll);
    setting.ReadValue(SummarySection, ShowZeroKey, f);
    setting.ReadValue(SummarySection, ShowZeroKey, t);
    setting.ReadValue(SummarySection, ShowZeroKey, none);
    EXPECT_EQ(b.typeId(), QMetaType::Bool);
    // An absent bool reads as true, while numbers fall back to 0 and texts to an empty string.
    EXPECT_TRUE(b.toBool());
    EXPECT_EQ(i.typeId(), QMetaType::Int);
    EXPECT_EQ(i.toInt(), 0);
    EXPECT_EQ(ll.typeId(), QMetaType::LongLong);
    EXPECT_EQ(ll.toLongLong(), 0);
    EXPECT_EQ(f.typeId(), QMetaType::Double);
    EXPECT_EQ(f.toDouble(), 0.0);
    EXPECT_EQ(t.typeId(), QMetaType::QString);
    EXPECT_EQ(t.toString(), QString());
    // A value without a type is read as text.
    EXPECT_EQ(none.typeId(), QMetaType::QString);
    // Reading creates nothing.
    EXPECT_FALSE(QFile::exists(Ini()));
}

TEST_F(PrjSetting, ValuesAreReadAsTheirTypeAsksAndBadTextsGiveTheDefault)
{
    // The lines cover blanks, hex prefixes, overflow, exponents, quotes and a second equals sign.
    // The cases below refer to them by key.
    WriteIni("[S]\r\n"
             "abc=abc\r\n"
             "zero=0\r\n"
             "two=2\r\n"
             "neg=-1\r\n"
             "spaced=   42   \r\n"
             "hex=$1F\r\n"
             "hex0x=0x10\r\n"
             "big=99999999999\r\n"
             "sci=1.5E3\r\n"
             "frac=-0.25\r\n"
             "nan=NAN\r\n"
             "inf=-INF\r\n"
             "comma=1,5\r\n"
             "quoted=\"  a b  \"\r\n"
             "single='x'\r\n"
             "empty=\r\n"
             "eq=a=b\r\n"
             "中文键=值\r\n");
    TCaPrjSetting setting(Ini());
    // v is taken by value, so each call converts a fresh variant. The second argument matters for
    // its type; its value is just a marker that must not come back by mistake.
    auto read = [&](const char* key, QVariant v) {
        setting.ReadValue(QStringLiteral("S"), U(key), v);
        return v;
    };
    // Outer blanks are dropped and both hex prefixes work: $1F is 1*16+15 = 31. The text
    // 99999999999 exceeds the 32-bit limit of 2147483647 and 1.5E3 is no integer text, so both
    // give 0.
    struct IntCase { const char* key; qint32 value; };
    for (const IntCase& c : {IntCase{"abc", 0}, IntCase{"zero", 0}, IntCase{"two", 2}, IntCase{"neg", -1},
                             IntCase{"spaced", 42}, IntCase{"hex", 31}, IntCase{"hex0x", 16}, IntCase{"big", 0},
                             IntCase{"sci", 0}, IntCase{"empty", 0}})
        EXPECT_EQ(read(c.key, 1).toInt(), c.value) << c.key;
    // The same text fits into 64 bits, so the limit depends on the variant's type and not on the
    // parser.
    EXPECT_EQ(read("big", qint64(1)).toLongLong(), 99999999999LL);
    // Out of the variant's range gives the default, not a truncated number.
    EXPECT_EQ(read("neg", QVariant::fromValue(quint32(5))).toUInt(), 0u);
    // Cutting the number to its low 16 bits would give -6145 here.
    EXPECT_EQ(read("big", QVariant::fromValue(qint16(5))).toInt(), 0);

    // A text is false when it is the number 0. Other numbers, -1 included, are true, and abc or an
    // empty text is no number and takes the default, which is true as well.
    struct BoolCase { const char* key; bool value; };
    for (const BoolCase& c : {BoolCase{"abc", true}, BoolCase{"zero", false}, BoolCase{"two", true},
                              BoolCase{"neg", true}, BoolCase{"empty", true}, BoolCase{"spaced", true}})
        EXPECT_EQ(read(c.key, false).toBool(), c.value) << c.key;

    // The decimal sign is the point whatever the locale: 1,5 is neither 1.5 nor 1 but an invalid
    // text, hence 0.
    struct FloatCase { const char* key; double value; };
    for (const FloatCase& c : {FloatCase{"sci", 1500}, FloatCase{"frac", -0.25}, FloatCase{"abc", 0},
                               FloatCase{"comma", 0}, FloatCase{"two", 2}, FloatCase{"inf", -INFINITY}})
        EXPECT_EQ(read(c.key, 9.0).toDouble(), c.value) << c.key;
    // NaN is unequal to itself, so it cannot stand in the table above, which uses EXPECT_EQ.
    EXPECT_TRUE(std::isnan(read("nan", 9.0).toDouble()));
    // A float variant stays a float and is not widened to double.
    EXPECT_EQ(read("frac", 9.0f).typeId(), QMetaType::Float);

    // One surrounding pair of quotes is removed and the blanks inside it are kept; this is how a
    // text with outer blanks can be stored.
    EXPECT_EQ(read("quoted", QString()).toString(), "  a b  ");
    EXPECT_EQ(read("single", QString()).toString(), "x");
    // The line is split at the first equals sign, so later ones belong to the value.
    EXPECT_EQ(read("eq", QString()).toString(), "a=b");
    EXPECT_EQ(read("two", QString()).toString(), "2");
    EXPECT_EQ(read("中文键", QString()).toString(), U("值"));
    // A text variant takes the text even when it held a number type's text before.
    EXPECT_EQ(read("two", QDate(2020, 1, 1)).typeId(), QMetaType::QString);

    // Section and key names ignore letter case.
    QVariant v = 0;
    setting.ReadValue(QStringLiteral("s"), QStringLiteral("TWO"), v);
    EXPECT_EQ(v.toInt(), 2);
}

TEST_F(PrjSetting, WrittenValuesSurviveSavingAndAreWrittenAsThePlatformsIniFilesHoldThem)
{
    {
        TCaPrjSetting setting(Ini());
        setting.WriteValue(SummarySection, ShowZeroKey, false);
        setting.WriteValue(QStringLiteral("N"), QStringLiteral("Int"), -12);
        setting.WriteValue(QStringLiteral("N"), QStringLiteral("Big"), qint64(1) << 40);
        // The sum is 0.30000000000000004 as a double. The file holds 0.3, so digits beyond the
        // usual 15 are dropped on writing.
        setting.WriteValue(QStringLiteral("N"), QStringLiteral("Float"), 0.1 + 0.2);
        // Large numbers go into exponent form as 1E20, without a plus sign or a decimal part.
        setting.WriteValue(QStringLiteral("N"), QStringLiteral("Huge"), 1e20);
        setting.WriteValue(QStringLiteral("N"), QStringLiteral("Text"), U("楼层 一"));
        // A date has no number form here and is stored as ISO text.
        setting.WriteValue(QStringLiteral("N"), QStringLiteral("Date"), QDate(2024, 5, 6));
        ASSERT_TRUE(setting.SaveSetting());
    }
    const QByteArray bytes = ReadFileBytes(Ini());
    // Sections and keys appear in the order of the writes, false becomes 0, and the text with an
    // inner blank gets no quotes.
    EXPECT_EQ(AnsiToString(bytes), U("[构件小计\\构件汇总界面展示]\r\n"
                                     "显示计算结果为0的项目=0\r\n"
                                     "[N]\r\n"
                                     "Int=-12\r\n"
                                     "Big=1099511627776\r\n"
                                     "Float=0.3\r\n"
                                     "Huge=1E20\r\n"
                                     "Text=楼层 一\r\n"
                                     "Date=2024-05-06\r\n"));
    EXPECT_EQ(bytes, StringToAnsi(AnsiToString(bytes))) << "the file is code page 936 text";
    // The literal holds UTF-8 bytes, so finding them would mean the file had been written in the
    // wrong encoding.
    EXPECT_FALSE(bytes.contains(QByteArray("显示")));

    TCaPrjSetting again(Ini());
    // Each start value differs from the one written, so a read that changes nothing cannot pass.
    QVariant show = true, i = 0, big = qint64(0), f = 0.0, t = QString();
    again.ReadValue(SummarySection, ShowZeroKey, show);
    again.ReadValue(QStringLiteral("N"), QStringLiteral("Int"), i);
    again.ReadValue(QStringLiteral("N"), QStringLiteral("Big"), big);
    again.ReadValue(QStringLiteral("N"), QStringLiteral("Float"), f);
    again.ReadValue(QStringLiteral("N"), QStringLiteral("Text"), t);
    EXPECT_FALSE(show.toBool());
    EXPECT_EQ(i.toInt(), -12);
    EXPECT_EQ(big.toLongLong(), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(f.toDouble(), 0.3);
    EXPECT_EQ(t.toString(), U("楼层 一"));
}

TEST_F(PrjSetting, WritingIntoAFileOfAnOlderInstallChangesOnlyTheLinesItWrites)
{
    // The comment line, the blanks around a value, the empty line and the line without an equals
    // sign are there to be lost by a writer that rebuilds the file from parsed keys.
    WriteIni("; 工程设置\r\n"
             "[构件小计\\构件汇总界面展示]\r\n"
             "显示计算结果为0的项目=1\r\n"
             "其它=  保留  \r\n"
             "\r\n"
             "[其它设置]\r\n"
             "A=1\r\n"
             "unknown line\r\n");
    const QByteArray before = ReadFileBytes(Ini());
    {
        TCaPrjSetting setting(Ini());
        setting.WriteValue(SummarySection, ShowZeroKey, true); // unchanged value: nothing to write
        ASSERT_TRUE(setting.SaveSetting());
        // Compared as bytes, so a changed line end or blank would show too.
        EXPECT_EQ(ReadFileBytes(Ini()), before);

        setting.WriteValue(U("构件小计\\构件汇总界面展示"), U("显示计算结果为0的项目"), false);
        // A new key goes behind the last key of its section but before the empty line that
        // separates it from the next section. The new section written below it lands at the end of
        // the file.
        setting.WriteValue(U("构件小计\\构件汇总界面展示"), QStringLiteral("New"), 3);
        setting.WriteValue(U("新节"), QStringLiteral("K"), QStringLiteral("v"));
        ASSERT_TRUE(setting.SaveSetting());
    }
    EXPECT_EQ(AnsiToString(ReadFileBytes(Ini())), U("; 工程设置\r\n"
                                                    "[构件小计\\构件汇总界面展示]\r\n"
                                                    "显示计算结果为0的项目=0\r\n"
                                                    "其它=  保留  \r\n"
                                                    "New=3\r\n"
                                                    "\r\n"
                                                    "[其它设置]\r\n"
                                                    "A=1\r\n"
                                                    "unknown line\r\n"
                                                    "[新节]\r\n"
                                                    "K=v\r\n"));
}

TEST_F(PrjSetting, UnsavedWritesReachTheFileWhenTheSettingsAreFreed)
{
    {
        // SaveSetting is left out on purpose; the closing brace destroys the object, and that has
        // to write the pending change.
        TCaPrjSetting setting(Ini());
        setting.WriteValue(QStringLiteral("S"), QStringLiteral("K"), 5);
    }
    TCaPrjSetting again(Ini());
    QVariant v = 0;
    again.ReadValue(QStringLiteral("S"), QStringLiteral("K"), v);
    EXPECT_EQ(v.toInt(), 5);
}

TEST_F(PrjSetting, SavingWithoutChangesCreatesNoFileAndAFailedSaveSaysSo)
{
    {
        // The block ends before the file is looked for, so the check covers the destructor as well
        // as the explicit save.
        TCaPrjSetting setting(Ini());
        EXPECT_TRUE(setting.SaveSetting());
    }
    EXPECT_FALSE(QFile::exists(Ini()));

    // The folder of the file is a file: nothing can be written there.
    WriteFileBytes(tmp.path() + "/blocked", "x");
    // The path leads through the plain file blocked as if it were a folder, so creating the ini
    // file fails.
    TCaPrjSetting setting(tmp.path() + U("/blocked/工程设置.ini"));
    setting.WriteValue(QStringLiteral("S"), QStringLiteral("K"), 1);
    EXPECT_FALSE(setting.SaveSetting());
    // A failed save must not clear the flag, or the change would be taken for stored. The
    // destructor then meets the same path with the change still pending and has to cope with it
    // quietly.
    EXPECT_TRUE(setting.IniFile()->Modified()) << "the change is kept for another attempt";
}

TEST_F(PrjSetting, TextsKeepTheirLineAndReadBackAsTheFileHoldsThem)
{
    TCaIniFile ini(Ini());
    // Each line break becomes one blank, with CR LF counted as one break: the value is stored as a
    // b c. Written raw, b and c would be lines of their own in the file.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Multi"), QStringLiteral("a\r\nb\nc"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Next"), QStringLiteral("n"));
    // U+20000 lies outside code page 936.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Rare"), U("甲\U00020000乙"));
    // Read before saving, the text already has the question mark: memory and file agree from the
    // moment of writing. The character takes two UTF-16 units but gives one question mark.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Rare"), QString()), U("甲?乙"));
    ASSERT_TRUE(ini.UpdateFile());

    TCaIniFile again(Ini());
    EXPECT_EQ(again.ReadString(QStringLiteral("S"), QStringLiteral("Multi"), QString()), "a b c");
    EXPECT_EQ(again.ReadString(QStringLiteral("S"), QStringLiteral("Next"), QString()), "n");
    EXPECT_EQ(again.ReadString(QStringLiteral("S"), QStringLiteral("Rare"), QString()), U("甲?乙"));
    // Reading alone must not mark the file as changed.
    EXPECT_FALSE(again.Modified());
}

TEST_F(PrjSetting, NamesIgnoreTheCaseOfAsciiLettersOnly)
{
    // Code page 936 contains these Greek and Cyrillic letters, so they reach the file intact and a
    // failed lookup is due to case alone.
    WriteIni("[Sect]\r\n"
             "Key=1\r\n"
             "Δ=greek\r\n"
             "[Ж]\r\n"
             "K=cyrillic\r\n");
    TCaIniFile ini(Ini());
    EXPECT_EQ(ini.ReadString(QStringLiteral("SECT"), QStringLiteral("kEY"), QString()), "1");
    EXPECT_EQ(ini.ReadString(QStringLiteral("sect"), U("Δ"), QString()), "greek");
    // The default comes back, which shows that δ does not find the key Δ.
    EXPECT_EQ(ini.ReadString(QStringLiteral("sect"), U("δ"), QStringLiteral("none")), "none");
    EXPECT_EQ(ini.ReadString(U("ж"), QStringLiteral("k"), QStringLiteral("none")), "none");

    // A name that differs from a stored one in a non-ASCII letter's case is another name.
    ini.WriteString(QStringLiteral("SECT"), U("δ"), QStringLiteral("small"));
    ASSERT_TRUE(ini.UpdateFile());
    // The write through SECT went into the existing section [Sect] as a second key beside Δ, so
    // both values can be read afterwards.
    TCaIniFile again(Ini());
    EXPECT_EQ(again.ReadString(QStringLiteral("Sect"), U("Δ"), QString()), "greek");
    EXPECT_EQ(again.ReadString(QStringLiteral("Sect"), U("δ"), QString()), "small");
    EXPECT_EQ(again.ReadString(U("Ж"), QStringLiteral("K"), QString()), "cyrillic");
}
