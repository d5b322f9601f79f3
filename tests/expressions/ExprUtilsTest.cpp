/*
 * Pins down the small text and number helpers that expressions depend on: rounding, operator
 * signs, units, splitting and joining, bracket names, numbering, font styles and Base64. Most
 * tests run a table of inputs through one helper and print the failing input with the message.
 * Several helpers write into a list the caller passes in, so those tests start from a filled list
 * to show whether old content is dropped, extended or kept. The unit conversion remembers its last
 * question, which is why its table is also run in pairs.
 */
#include "BusiModel/expressions/unCaExprUtils.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Digits is a power of ten, not a count of decimals: -2 rounds to hundredths, 0 to whole numbers
// and 1 to tens. So 1235 with 1 gives 1240, and 2.345 with -2 gives 2.35.
TEST(RoundFloat, HalvesAwayFromZeroJudgedAtSevenDecimals)
{
    struct TCase {
        double Value;
        int Digits;
        double Expected;
    };
    // Whether a value is a half is decided after a look at seven decimals. 2.49999996 becomes
    // 2.5000000 there and rounds up to 3, while 2.4999999 keeps its last 9 and goes down to 2. The
    // same step lets 1.005, stored slightly below its decimal value, reach 1.01.
    const TCase cases[] = {
        {2.345, -2, 2.35},  {-2.345, -2, -2.35}, {1e-11, -2, 0},      {-1e-10, 0, 0},
        {2.5, 0, 3},        {-0.5, 0, -1},       {0.5, 0, 1},         {-2.5, 0, -3},
        {1.5, 0, 2},        {2.4999999, 0, 2},   {2.49999996, 0, 3},  {-2.49999996, 0, -3},
        {-2.4999999, 0, -2}, {1.005, -2, 1.01},  {1.004, -2, 1},      {123.456, -1, 123.5},
        {1234, 1, 1230},    {1235, 1, 1240},     {-1235, 1, -1240},   {1234, 2, 1200},
        {149999, 5, 100000}, {150000, 5, 200000}, {0.123456789, -6, 0.123457}, {7, -3, 7},
    };
    for (const TCase& c : cases) {
        const double r = RoundFloat(c.Value, qint8(c.Digits));
        EXPECT_DOUBLE_EQ(r, c.Expected) << c.Value << " " << c.Digits;
    }
    // Rounding to tens gives the whole number itself, not 1229.99998.
    EXPECT_EQ(RoundFloat(1234, 1), 1230.0);
    EXPECT_EQ(RoundFloat(2.345, -2), 2.35);
    // NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(RoundFloat(std::nan(""), -2)));
    // Scaling 1e300 by 1e10 would pass the largest double, about 1.8e308, so the value has to come
    // back unchanged instead of as infinity.
    EXPECT_EQ(RoundFloat(1e300, -10), 1e300);
    EXPECT_EQ(RoundFloat(-HUGE_VAL, -2), -HUGE_VAL);
}

TEST(OperatorSigns, FullWidthAndBack)
{
    const QString stored = QStringLiteral("[A]*2-1+[B]/3");
    const QString shown = ToFullWidthOperators(stored);
    EXPECT_EQ(shown, QStringLiteral("[A]×2－1＋[B]÷3"));
    EXPECT_EQ(ToHalfWidthOperators(shown), stored);
    // Without "+" and "/", the two signs that are present must still be replaced.
    EXPECT_EQ(ToFullWidthOperators(QStringLiteral("[A]*2-1")), QStringLiteral("[A]×2－1"));
}

TEST(Units, SymbolsOfUnitNames)
{
    // The spelling 豪米 is accepted beside 毫米 in the square and cubic names. A name with no symbol,
    // such as 公里, and a text that is not a name, such as "M", come back as they are.
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("毫米"), QStringLiteral("mm")},     {QStringLiteral("厘米"), QStringLiteral("cm")},
        {QStringLiteral("米"), QStringLiteral("m")},        {QStringLiteral("平方豪米"), QStringLiteral("mm2")},
        {QStringLiteral("平方毫米"), QStringLiteral("mm2")}, {QStringLiteral("平方厘米"), QStringLiteral("cm2")},
        {QStringLiteral("平方米"), QStringLiteral("m2")},   {QStringLiteral("立方豪米"), QStringLiteral("mm3")},
        {QStringLiteral("立方毫米"), QStringLiteral("mm3")}, {QStringLiteral("立方厘米"), QStringLiteral("cm3")},
        {QStringLiteral("立方米"), QStringLiteral("m3")},   {QStringLiteral("公里"), QStringLiteral("公里")},
        {QStringLiteral("M"), QStringLiteral("M")},         {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitNameToSymbol(c.first), c.second) << c.first.toStdString();
    EXPECT_EQ(SquareUnitName(QStringLiteral("米")), QStringLiteral("平方米"));
}

TEST(Units, ConversionFactors)
{
    // Factor is what a value in From is multiplied by to be expressed in To.
    struct TCase {
        const char16_t* From;
        const char16_t* To;
        double Factor;
    };
    // The power is read from From and applied to the ratio of the lengths: 平方米 to 毫米 is 1000
    // squared, 1e6, and 厘米3 to mm is 10 cubed, 1000. To has to be a plain length; with a power
    // mark, as in mm2 to m2, it counts as unknown. An unknown unit on either side gives the factor
    // 1, so the value stays as it was.
    const TCase cases[] = {
        {u"平方米", u"毫米", 1e6}, {u"米", u"厘米", 100},   {u"m2", u"mm", 1e6},    {u"立方厘米", u"m", 1e-6},
        {u"件", u"m", 1},          {u"mm", u"M", 0.001},   {u"CM", u"mm", 10},     {u"m3", u"cm", 1e6},
        {u"平方公里", u"m", 1},     {u"米", u"个", 1},      {u"mm", u"mm", 1},      {u"", u"", 1},
        // Case, the marks of a power wherever they stand, units a power makes unknown.
        {u"Mm", u"m", 0.001},      {u"平方mm", u"m", 1e-6}, {u"cm2", u"米", 1e-4},  {u"厘米3", u"mm", 1000},
        {u"x平方米", u"mm", 1},    {u"2", u"mm", 1},        {u"mm2", u"m2", 1},     {u"立方米", u"立方米", 1},
        {u"立方米2", u"m", 1},     {u"mm", u"Cm", 0.1},     {u"米", u"", 1},        {u"平方", u"m", 1},
    };
    const auto expect = [](const TCase& c) {
        // The tolerance grows with the factor, because a fixed one would be far too loose for 1e-6
        // or needlessly tight for 1e6.
        EXPECT_NEAR(UnitConvertRate(QString::fromUtf16(c.From), QString::fromUtf16(c.To)), c.Factor, c.Factor * 1e-12)
            << QString::fromUtf16(c.From).toStdString() << " -> " << QString::fromUtf16(c.To).toStdString();
    };
    // Every case after every other and after itself: the last units asked are remembered.
    for (const TCase& before : cases)
        for (const TCase& c : cases) {
            // An answer remembered by too little shows up here: with the source unit alone as the
            // key, 米 to 厘米 (100) followed by 米 to 个 would wrongly give 100 instead of 1.
            expect(before);
            expect(c);
        }
    // Asked after the loop, so it also shows that looking up unknown names adds no entry.
    EXPECT_EQ(LengthUnitTable().size(), 6);
}

TEST(TextHelpers, SplitAndJoin)
{
    // The old entry must vanish: a split of non-empty text replaces the list.
    QStringList list{QStringLiteral("old")};
    SplitStrBySep(QStringLiteral("a;;b"), QStringLiteral(";"), list);
    EXPECT_EQ(list, QStringList({"a", "", "b"}));
    // One separator at the end adds no empty part, whereas empty parts in front or in the middle
    // are kept.
    SplitStrBySep(QStringLiteral("a;b;"), QStringLiteral(";"), list);
    EXPECT_EQ(list, QStringList({"a", "b"}));
    SplitStrBySep(QStringLiteral(";a"), QStringLiteral(";"), list);
    EXPECT_EQ(list, QStringList({"", "a"}));
    // Empty text leaves the list alone, so the result of the previous call is still there.
    SplitStrBySep(QString(), QStringLiteral(";"), list);
    EXPECT_EQ(list, QStringList({"", "a"}));

    QStringList parts{QStringLiteral("first")};
    // Unlike the split above, this one appends, ignores the case of the separator and keeps the
    // empty part after a final separator. Blanks stay too, as in "z ".
    AddSplitStrings(parts, QStringLiteral("xANDyandz and"), QStringLiteral("and"));
    EXPECT_EQ(parts, QStringList({"first", "x", "y", "z ", ""}));

    EXPECT_EQ(JoinStrings({"a", " ", "b", ""}, QStringLiteral(","), false), QStringLiteral("a,b"));
    // With true, a blank entry keeps its place as empty text, so four entries give three
    // separators; with false it is left out together with its separator.
    EXPECT_EQ(JoinStrings({"a", " ", "b", ""}, QStringLiteral(","), true), QStringLiteral("a,,b,"));
    EXPECT_EQ(JoinStrings({" ", "a"}, QStringLiteral(","), true), QStringLiteral(",a"));
    EXPECT_EQ(JoinStrings({}, QStringLiteral(","), true), QString());
}

TEST(TextHelpers, BracketNames)
{
    QStringList names{QStringLiteral("old")};
    // A second "[" starts the name anew, so [a[b]c] yields b. Repeated names are kept, in order,
    // and a "]" without an opening bracket is ignored.
    ExtractBracketNames(QStringLiteral("[长度]*2+[a[b]c]+[长度]-x]"), names);
    EXPECT_EQ(names, QStringList({QStringLiteral("长度"), "b", QStringLiteral("长度")}));
    // An unclosed bracket gives no name, but the list is still emptied first.
    ExtractBracketNames(QStringLiteral("[open"), names);
    EXPECT_TRUE(names.isEmpty());
}

TEST(TextHelpers, PaddingAndNumbering)
{
    EXPECT_EQ(PadStr(QStringLiteral("7"), QLatin1Char('0'), 3, true), QStringLiteral("007"));
    EXPECT_EQ(PadStr(QStringLiteral("7"), QLatin1Char(' '), 3, false), QStringLiteral("7  "));
    // Text longer than the width is returned whole, not cut.
    EXPECT_EQ(PadStrEx(QStringLiteral("1234"), QLatin1Char('0'), 3, true), QStringLiteral("1234"));
    // Leading zeros hold the width, so 009 becomes 010, and the number grows when it must, from 99
    // to 100. Text without a trailing number gets a 1, except empty text, which stays empty.
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("A009"), QStringLiteral("A010")}, {QStringLiteral("A99"), QStringLiteral("A100")},
        {QStringLiteral("X"), QStringLiteral("X1")},       {QString(), QString()},
        {QStringLiteral("回路9"), QStringLiteral("回路10")}, {QStringLiteral("L-007"), QStringLiteral("L-008")},
        {QStringLiteral("12"), QStringLiteral("13")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncTrailingNumber(c.first), c.second) << c.first.toStdString();
    // 400 nines are beyond any built-in number type here, even double, so the text must come back
    // unchanged.
    const QString huge = QStringLiteral("N") + QString(400, QLatin1Char('9'));
    EXPECT_EQ(IncTrailingNumber(huge), huge);
}

TEST(TextHelpers, FontStylesAndBase64)
{
    // The square brackets are optional, but style names are case-sensitive: "fsbold" sets nothing.
    EXPECT_EQ(FontStyleFromText(QStringLiteral("[fsBold,fsItalic]")), TFontStyles(fsBold | fsItalic));
    EXPECT_EQ(FontStyleFromText(QStringLiteral("fsItalic")), TFontStyles(fsItalic));
    EXPECT_EQ(FontStyleFromText(QStringLiteral("fsbold")), TFontStyles());
    // The length is given because the data begins with a zero byte; without it QByteArray would
    // stop there and be empty.
    const QByteArray data("\x00\x01grid state\xff", 13);
    const QString text = Base64EncodeStr(data);
    // 13 bytes make four groups of three and one byte over, hence 20 characters ending in "==".
    EXPECT_EQ(text, QStringLiteral("AAFncmlkIHN0YXRl/w=="));
    EXPECT_EQ(Base64DecodeStr(text), data);
    EXPECT_EQ(Base64EncodeStr(QByteArray("Man")), QStringLiteral("TWFu"));
}

} // namespace
