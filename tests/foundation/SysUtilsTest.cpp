/*
 * Pins the basic text, number, date, path and list functions to exact results, mostly with tables
 * of inputs and expected outputs. Where one result can be reached in two ways, the simpler way is
 * the measure for the other: FloatTextValue against formatting and parsing, the comma text readers
 * for bytes against the one for texts. Bad input is reported in different ways, by a false result,
 * by the position of the bad character, by a default or by an exception, and the tests hold each
 * function to its own way. Many of the expected values are limits of a format, so a small change
 * of rounding or blank handling shows up here.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unTextAfterBackslash.h"
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <QDir>
#include <gtest/gtest.h>
#include <limits>

TEST(SysUtils, CompareTextIgnoresOnlyAsciiCase)
{
    EXPECT_TRUE(SameText("abcZ", "ABCz"));
    EXPECT_FALSE(SameText(QString::fromUtf8("ä"), QString::fromUtf8("Ä")));
    EXPECT_FALSE(SameText("ab", "abc"));
    // By character code the small a (97) comes after the capital B (66). The result is negative
    // only because case is folded before the order is decided.
    EXPECT_LT(CompareText("a", "B"), 0);
    EXPECT_EQ(CompareText("", ""), 0);
    // The same on views of parts of texts.
    const QString flag = QStringLiteral("1\\ab\\12");
    // Positions 2 and 3 of the text hold "ab". The view is not a text of its own and has no
    // terminator, so the comparison must respect its length.
    EXPECT_EQ(CompareText(QStringView(flag).mid(2, 2), u"AB"), 0);
    EXPECT_GT(CompareText(QStringView(flag).mid(2, 2), u"A"), 0);
    EXPECT_LT(CompareText(QStringView(flag).right(2), u"9"), 0) << "texts, not numbers";
}

// The digit is a power of ten: 2 rounds to hundreds, -2 to hundredths. 1250 is 12.5 hundreds and
// goes to the even 12, giving 1200, while 1350 is 13.5 hundreds and goes to 14, giving 1400.
TEST(SysUtils, RoundToTakesHalvesToTheEvenMultiple)
{
    const struct {
        double Value;
        int Digit;
        double Rounded;
    } cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, -2, 0.12}, {0.135, -2, 0.14}, {1234.5678, -2, 1234.57},
        {1250, 2, 1200}, {1350, 2, 1400}, {7, 1, 10}, {0, -20, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundTo(c.Value, c.Digit), c.Rounded) << c.Value << " " << c.Digit;
    // The digit -20 is still accepted in the table above; one step beyond, on either side, raises.
    EXPECT_THROW(RoundTo(1, 21), ERangeError);
    EXPECT_THROW(RoundTo(1, -21), ERangeError);
}

TEST(SysUtils, EndsTextIgnoresOnlyAsciiCase)
{
    struct Case { const char* sub; const char* text; bool ends; };
    // An empty ending fits every text, and an ending longer than the text never fits. Letters
    // outside ASCII must match exactly, even where the ASCII letters beside them may differ in
    // case.
    const Case cases[] = {
        {".dwg", "plan.DWG", true}, {".DWG", "plan.dwg", true}, {"", "plan.dwg", true},
        {"", "", true}, {".dwg", ".dwg", true}, {"x.dwg", ".dwg", false},
        {".dwg", "plan.dxf", false}, {".dwg", "plan.dwg.bak", false},
        {"ä.txt", "aÄ.txt", false}, {"ä.TXT", "aä.txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndsText(QString::fromUtf8(c.sub), QString::fromUtf8(c.text)), c.ends)
            << c.sub << " / " << c.text;
}

TEST(SysUtils, LineBreaksBecomeLineFeeds)
{
    // A carriage return followed by a line feed counts as one break, and each of them alone counts
    // as one too. The end of the text, \r\r\n, is therefore a lone return and a pair, which gives
    // two line feeds.
    EXPECT_EQ(LineFeedBreaks(QStringLiteral("a\r\nb\rc\nd\r\r\n")), QStringLiteral("a\nb\nc\nd\n\n"));
    EXPECT_EQ(LineFeedBreaks(QString()), QString());
}

TEST(SysUtils, TextAfterBackslashIsTheRestAfterTheFirstOne)
{
    // Only the first backslash splits, so later ones stay in the rest. Without a backslash the
    // whole text comes back, whereas a backslash at the end gives an empty rest.
    const struct {
        const char16_t *Text, *Rest;
    } cases[] = {{u"A\\B\\C", u"B\\C"}, {u"ABC", u"ABC"}, {u"AB\\", u""}, {u"", u""}, {u"\\", u""},
                 {u"\\A", u"A"}, {u"工程\\一层", u"一层"}};
    for (const auto& c : cases)
        EXPECT_EQ(TextAfterBackslash(QString::fromUtf16(c.Text)), QString::fromUtf16(c.Rest))
            << QString::fromUtf16(c.Text).toStdString();
}

TEST(SysUtils, TrimDropsBlanksAndControlCharactersOnly)
{
    // The control character at the end goes together with the blanks, while the blank between the
    // letters stays.
    EXPECT_EQ(Trim(QStringLiteral(" \t\r\n a b \x01")), QStringLiteral("a b"));
    EXPECT_EQ(Trim(QStringLiteral(" \t ")), QString());
    // The ideographic space is not a blank of this kind.
    EXPECT_EQ(Trim(QString::fromUtf8("\u3000x\u3000")), QString::fromUtf8("\u3000x\u3000"));
}

TEST(SysUtils, FloatToStrGeneralFormat)
{
    struct Case { double v; const char* text; };
    // Fifteen significant digits are kept. Plain notation reaches down to 0.0001 and up to fifteen
    // digits before the point; beyond that the exponent form is used, without a plus sign or
    // leading zeros. A negative zero loses its sign.
    const Case cases[] = {
        {0.0001, "0.0001"}, {0.00001, "1E-5"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E15"}, {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {-2.5, "-2.5"}, {0.0, "0"}, {-0.0, "0"},
        {120.5, "120.5"}, {1.0 / 3.0, "0.333333333333333"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.v), QString::fromLatin1(c.text)) << c.text;
}

// FloatTextValue must give the number that writing a value and parsing the text would give, which
// is not always the value itself: 0.1 + 0.2 is written as 0.3 and so comes back as the double
// nearest to 0.3.
TEST(SysUtils, FloatTextValueIsTheNumberTheTextOfFloatToStrReadsAs)
{
    const double cases[] = {0.0,
                            -0.0,
                            1,
                            -7,
                            0.1 + 0.2,
                            1.0 / 3,
                            -2.0 / 3,
                            1.234 * 3,
                            123456.7890123456,
                            0.000123456789012345678,
                            1e-5,
                            -1.5e-7,
                            999999999999999.0,
                            1e15,
                            1e15 + 1,
                            -123456789012345678.0,
                            1e20,
                            1.7976931348623157e308,
                            4.9406564584124654e-324,
                            2.2250738585072014e-308,
                            0.30000000000000004,
                            12345.678949999999,
                            5e-324 * 3,
                            -0.1 * 3};
    for (double v : cases) {
        double parsed = 0;
        const bool textIsNumber = TryStrToFloat(FloatToStr(v), parsed);
        // No case comes out as -1, so a result that was never set cannot pass for a match.
        double value = -1;
        ASSERT_EQ(FloatTextValue(v, value), textIsNumber) << FloatToStr(v).toStdString();
        // The bytes are compared because == takes 0.0 and -0.0 for equal. A negative zero is
        // written as "0", so the expected result is the positive zero.
        EXPECT_EQ(std::memcmp(&value, &parsed, sizeof value), 0)
            << FloatToStr(v).toStdString() << " bit for bit, the sign of a zero too";
    }
    // Every value rounded to 0..6 decimals, and those values scaled as totals are.
    for (int p = 0; p <= 6; ++p)
        for (double raw : {1.23456789, -98765.4321987, 0.5, 2.675, 1e14 / 7, 3.0000005})
            for (double factor : {1.0, 3.0, 1.1, 0.7}) {
                // For 1.23456789 and two decimals this gives 123 / 100 = 1.23, and with the factor
                // 3.0 about 3.69. The factor brings back the small binary errors that the 15
                // digits then have to remove.
                const double scale = std::pow(10.0, p);
                const double v = std::nearbyint(raw * scale) / scale * factor;
                double parsed = 0;
                double value = 0;
                ASSERT_TRUE(TryStrToFloat(FloatToStr(v), parsed));
                ASSERT_TRUE(FloatTextValue(v, value));
                EXPECT_EQ(std::memcmp(&value, &parsed, sizeof value), 0) << FloatToStr(v).toStdString();
            }
    double value = 7;
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(FloatTextValue(v, value)) << "\"NAN\", \"INF\" and \"-INF\" are no numbers";
}

TEST(SysUtils, ParsesNumbersStrictly)
{
    double d = 0;
    // Blanks on both sides are accepted here, although ValFloat reports a blank after the number
    // as a bad character.
    EXPECT_TRUE(TryStrToFloat(" 1.5E-7 ", d));
    EXPECT_DOUBLE_EQ(d, 1.5e-7);
    EXPECT_FALSE(TryStrToFloat("inf", d));
    EXPECT_FALSE(TryStrToFloat("1,5", d));
    EXPECT_FALSE(TryStrToFloat("", d));
    EXPECT_THROW(StrToFloat("x"), EConvertError);

    qint64 v = 0;
    EXPECT_EQ(ValInt("  -12", v), 0);
    EXPECT_EQ(v, -12);
    // The dollar sign and 0x both introduce hexadecimal digits: 1F is 1 × 16 + 15 = 31.
    EXPECT_EQ(ValInt("$1F", v), 0);
    EXPECT_EQ(v, 31);
    EXPECT_EQ(ValInt("0x10", v), 0);
    EXPECT_EQ(v, 16);
    // The result is the position of the first bad character counted from 1, so the letter after
    // "12" gives 3; 0 stands for success. An empty text is bad at position 1.
    EXPECT_EQ(ValInt("12a", v), 3);
    EXPECT_EQ(ValInt("", v), 1);
    qint32 i = 0;
    // 4294967296 is 2 to the power of 32 and does not fit into a 32-bit integer; it is refused and
    // not cut down to its low bits.
    EXPECT_FALSE(TryStrToInt("4294967296", i));
    EXPECT_EQ(StrToIntDef("x", 7), 7);
    EXPECT_THROW(StrToInt("x"), EConvertError);
}

TEST(SysUtils, BooleanTextsOfTheDesktopPlatform)
{
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false), "0");
    EXPECT_EQ(BoolToStr(true, true), "True");
    EXPECT_EQ(BoolToStr(false, true), "False");

    struct Case { const char* text; bool valid; bool value; };
    // The two words are taken in any case of letters, and other texts must be numbers, with
    // anything but zero meaning true. That is why " 2.5" is valid, while "True " with its trailing
    // blank is neither the word nor a number.
    const Case cases[] = {{"True", true, true},  {"tRUE", true, true},   {"False", true, false}, {"FALSE", true, false},
                          {"-1", true, true},    {"0", true, false},     {" 2.5", true, true},   {"0.0", true, false},
                          {"yes", false, false}, {"T", false, false},    {"", false, false},     {"True ", false, false},
                          {"是", false, false}};
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a valid text that leaves the variable
        // untouched is noticed.
        bool b = !c.value;
        EXPECT_EQ(TryStrToBool(QString::fromUtf8(c.text), b), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(b, c.value) << c.text;
            EXPECT_EQ(StrToBool(QString::fromUtf8(c.text)), c.value) << c.text;
        } else {
            EXPECT_THROW(StrToBool(QString::fromUtf8(c.text)), EConvertError) << c.text;
        }
    }
}

// The code counts from 1, and where the text ends too early it points just past the end: "1e"
// gives 3 and three blanks give 4. Too large a number is no error but becomes infinity, and too
// small a one becomes zero with its sign kept.
TEST(SysUtils, ValFloatGivesThePositionOfTheFirstBadCharacter)
{
    struct Case { const char* text; int code; double value; };
    const Case cases[] = {{"1.5", 0, 1.5}, {"  -2.5E3", 0, -2500}, {"+.5", 0, 0.5}, {"7.", 0, 7}, {"1e-310", 0, 1e-310},
                          {"1E400", 0, HUGE_VAL}, {"-1e-400", 0, -0.0}, {"", 1, 0}, {"   ", 4, 0}, {"-", 2, 0},
                          {".", 2, 0}, {"1,5", 2, 0}, {"1e", 3, 0}, {"1e+", 4, 0}, {"2.5 ", 4, 0}, {"inf", 1, 0},
                          // Whole numbers up to 15 digits and just beyond, the sign kept.
                          {"007", 0, 7}, {" +12", 0, 12}, {"-0", 0, -0.0}, {"999999999999999", 0, 999999999999999.0},
                          {"-1234567890123456", 0, -1234567890123456.0},
                          {"123456789012345678901", 0, 123456789012345678901.0}, {"12 ", 3, 0}};
    for (const Case& c : cases) {
        // On an error the variable must keep this value, which is checked in the other branch.
        double v = 99;
        EXPECT_EQ(ValFloat(QString::fromLatin1(c.text), v), c.code) << c.text;
        if (c.code == 0) {
            EXPECT_EQ(v, c.value) << c.text;
            // Needed beside the comparison above, because 0.0 and -0.0 compare as equal.
            EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
        } else {
            EXPECT_EQ(v, 99) << c.text;
        }
    }
    // The decimal separator does not follow the C locale.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since the next call of setlocale may overwrite the text its pointer refers
    // to.
    const std::string saved = old ? old : "C";
    // Runs only where this locale is installed. It writes numbers with a decimal comma, so a
    // parser that follows the C locale would stop at the point.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        double v = 0;
        EXPECT_EQ(ValFloat("1.25", v), 0);
        EXPECT_EQ(v, 1.25);
        EXPECT_TRUE(TryStrToFloat("0.5", v));
        EXPECT_EQ(v, 0.5);
        // The locale belongs to the whole process and must be put back for the tests that run
        // afterwards.
        std::setlocale(LC_NUMERIC, saved.c_str());
    }
}

// Day 0 is 30 December 1899 at midnight, so 1 January 1900 is day 2, and noon adds half a day:
// 2.5.
TEST(SysUtils, DaysSince1899)
{
    EXPECT_DOUBLE_EQ(DateTimeToDays(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(DateTimeToDays(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(DaysToDateTime(2.5), QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
}

// Both separators are read, but the resulting paths hold forward slashes only.
TEST(SysUtils, PathsAcceptBothSeparators)
{
    EXPECT_EQ(ExtractFileName("a\\b/c.xml"), "c.xml");
    EXPECT_EQ(ExtractFilePath("a\\b\\c.xml"), "a/b/");
    // The dot belongs to the folder name, so the file has no extension.
    EXPECT_EQ(ExtractFileExt("a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("c.tar.gz"), ".gz");
    EXPECT_EQ(ChangeFileExt("x/y.xml", ".bak"), "x/y.bak");
    EXPECT_EQ(IncludeTrailingPathDelimiter("a\\b"), "a/b/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("a/b//"), "a/b");
}

TEST(SysUtils, ExpandFileNameFromTheCurrentFolder)
{
    const QString cwd = QDir::currentPath();
    // The step back through ".." is resolved on the text alone, so the folders a and b need not
    // exist.
    EXPECT_EQ(ExpandFileName("a\\b/../c.xml"), cwd + "/a/c.xml");
    EXPECT_EQ(ExpandFileName("/x//y/./z.xml"), "/x/y/z.xml");
    // An empty name stays empty and does not turn into the current folder.
    EXPECT_EQ(ExpandFileName(""), "");
}

TEST(SysUtils, NameValueLinesAndCommaText)
{
    QStringList lines{"A=1", "b=2"};
    EXPECT_EQ(ValueOfName(lines, "B"), "2");
    SetValueOfName(lines, "c", "3");
    // Setting an empty value removes the line, and the name is found without regard to case, so
    // "A=1" disappears.
    SetValueOfName(lines, "a", "");
    EXPECT_EQ(lines, (QStringList{"b=2", "c=3"}));
}

namespace {

// FromCommaTextUtf8Views as a list of texts.
QStringList CommaTextViewsOf(const QByteArray& Utf8)
{
    // The store starts with an entry from an earlier use, so anything left in it that slips into
    // the result makes the comparison fail.
    QStringList store {QStringLiteral("left from before")};
    QStringList items;
    // Views do not own their characters, so they are copied into texts while the store and the
    // bytes are still there.
    for (QStringView v : FromCommaTextUtf8Views(Utf8, store))
        items.append(v.toString());
    return items;
}

} // namespace

// No items at all are written as an empty text, so a single empty item needs the quoted form to be
// told apart from it. In longer lists the commas already show that an empty item is there.
TEST(SysUtils, CommaTextWritesEmptyValuesEmptyExceptAlone)
{
    struct Case {
        QStringList Items;
        QString Text;
    };
    const Case cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a"}, "a"},
        {{"a", ""}, "a,"},
        {{"", "a"}, ",a"},
        {{"", ""}, ","},
        {{"a", "", "b"}, "a,,b"},
        {{"a", "b c", "d\"e", ""}, "a,\"b c\",\"d\"\"e\","},
        {{"x,y", "tab\there", "\""}, "\"x,y\",\"tab\there\",\"\"\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(ToCommaText(c.Items), c.Text);
        EXPECT_EQ(FromCommaText(c.Text), c.Items);
        EXPECT_EQ(FromCommaTextUtf8(c.Text.toUtf8()), c.Items);
        EXPECT_EQ(CommaTextViewsOf(c.Text.toUtf8()), c.Items);
    }
}

// Reading takes more forms than writing produces: quoted empty items, blanks as separators and
// control characters treated like blanks. A blank after a comma is skipped, so "a, " ends with one
// empty item.
TEST(SysUtils, CommaTextReadsTheQuotedEmptyFormAndBlankSeparators)
{
    struct Case {
        QString Text;
        QStringList Items;
    };
    const Case cases[] = {
        {"a,\"\"", {"a", ""}},
        {"\"\",a", {"", "a"}},
        {"\"\",\"\"", {"", ""}},
        {"a b", {"a", "b"}},
        {"  a , b ", {"a", "b"}},
        {"a, ", {"a", ""}},
        {"1\\2,构件,1\\30", {"1\\2", "构件", "1\\30"}},
        {"a,,", {"a", "", ""}},
        {"\x01" "a,b", {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(FromCommaText(c.Text), c.Items);
        EXPECT_EQ(FromCommaTextUtf8(c.Text.toUtf8()), c.Items);
        EXPECT_EQ(CommaTextViewsOf(c.Text.toUtf8()), c.Items);
    }
    // Bytes that are no UTF-8 read as the whole text converted would.
    for (const QByteArray& bytes : {QByteArray("a\xE6,b"), QByteArray("\xE6\x9E,\x84"), QByteArray("a\xE6 b")}) {
        // In the second sample a comma stands inside the three bytes of one character. Splitting
        // first and converting afterwards has to give the same items as converting the whole text
        // first.
        EXPECT_EQ(FromCommaTextUtf8(bytes), FromCommaText(QString::fromUtf8(bytes))) << bytes.toHex().constData();
        EXPECT_EQ(CommaTextViewsOf(bytes), FromCommaText(QString::fromUtf8(bytes))) << bytes.toHex().constData();
    }
}

TEST(SysUtils, CommaTextViewsReadLongListsAsTheWholeTextWouldWhereverTheirMarksFall)
{
    // Lists are scanned a block of bytes at a time: every mark at every place of the blocks
    // and of the tail after them, alone and after a comma, reads as the general reader does.
    const QByteArray marks[] = {",", " ", "\"", "\t", "\x01", "构", "\xE6"};
    for (int length = 1; length <= 40; ++length)
        for (int at = 0; at < length; ++at)
            for (const QByteArray& mark : marks)
                for (const bool withComma : {false, true}) {
                    QByteArray bytes;
                    // The filling is digits with a backslash at every seventh place, starting at
                    // index 3: five bytes read 012\4. It holds no separator, so each split comes
                    // from the mark or the comma.
                    for (int i = 0; i < length; ++i)
                        bytes.append(i % 7 == 3 ? '\\' : char('0' + i % 10));
                    bytes.replace(at, 1, mark);
                    // The comma replaces the byte in the middle. It may hit the mark itself or cut
                    // through the bytes of the Chinese character, which adds cases with broken
                    // UTF-8.
                    if (withComma)
                        bytes.replace(length / 2, 1, ",");
                    EXPECT_EQ(CommaTextViewsOf(bytes), FromCommaText(QString::fromUtf8(bytes)))
                        << bytes.toHex().constData();
                }
}

TEST(SysUtils, StringToAnsiUsesCodePage936)
{
    EXPECT_EQ(StringToAnsi(QStringLiteral("Tavrol.PM&Gain")), QByteArray("Tavrol.PM&Gain"));
    // Each of the two characters takes two bytes in this code page: d6d0 and cec4.
    EXPECT_EQ(StringToAnsi(QStringLiteral("中文")), QByteArray::fromHex("d6d0cec4"));
    // Characters outside the code page become one "?" each.
    EXPECT_EQ(StringToAnsi(QStringLiteral("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(StringToAnsi(QString()), QByteArray());
}

// Here the result is again a text and not bytes: whatever the code page can hold comes back
// unchanged, full-width brackets included.
TEST(SysUtils, ToAnsiTextMarksWhatCodePage936CannotHold)
{
    EXPECT_EQ(ToAnsiText("plain"), "plain");
    EXPECT_EQ(ToAnsiText(QString::fromUtf8("一层平面图（A区）")), QString::fromUtf8("一层平面图（A区）"));
    // A character outside the code page, also one made of a surrogate pair, becomes one "?".
    EXPECT_EQ(ToAnsiText(QString::fromUtf8("图\xF0\x9F\x98\x80纸")), QString::fromUtf8("图?纸"));
    // The literal is split before the b, because b is a hexadecimal digit too and would otherwise
    // be read as part of the escape in front of it.
    EXPECT_EQ(ToAnsiText(QString::fromUtf8("a\xE0\xB8\x81" "b")), "a?b"); // Thai
    EXPECT_EQ(ToAnsiText(QString()), QString());
}
