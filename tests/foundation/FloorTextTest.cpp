#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include <gtest/gtest.h>

namespace {
QStringList L(std::initializer_list<const char*> items)
{
    QStringList r;
    for (const char* s : items)
        r.append(QString::fromUtf8(s));
    return r;
}
} // namespace

TEST(FloorText, IsValidFloorStr)
{
    struct Case { const char* text; bool valid; };
    const Case cases[] = {
        {"1", true}, {"B2-5,7", true}, {"b1", true}, {"00", true}, {"B0", true}, {"12-3", true},
        {"1,2,3", true}, {"B1-B3,5-7", true}, {"3-5,7", true}, {"1-1000", true}, {"B999-0", true},
        {"2000000000", true},   // a single storey is not a range: nothing to bound
        {"0", false}, {"", false}, {"1-2-3", false}, {"1,", false}, {",1", false}, {"1,,2", false},
        {"A1", false}, {"1 - 2", false}, {" 1", false}, {"1-", false}, {"-1", false}, {"BB1", false},
        {"1;2", false}, {"１", false}, {"1/2", false},
        // Ranges are bounded: at most 1,000 storeys, and both ends must be 32-bit numbers.
        {"1-2000000000", false}, {"1-1001", false}, {"B1-999", false}, {"5,1-1001", false},
        {"99999999999-1", false}, {"1-99999999999", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidFloorStr(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(FloorText, FloorRangeToList)
{
    struct Case { const char* text; QStringList floors; };
    const Case cases[] = {
        {"5-2", L({"5", "4", "3", "2"})},
        {"B2-1", L({"-2", "-1", "0", "1"})},
        {"b1-B3", L({"-1", "-2", "-3"})},
        {"3-3", L({"3"})},
        {"7", L({"7"})},
        {"b3", L({"-3"})},
        {"A1", L({"A1"})},   // a single storey is taken as it is
        {"", L({""})},
        // The last entry comes through the single-storey rule, which does not check duplicates;
        // earlier single entries are added once and only when they are numbers.
        {"1,3,1", L({"1", "3", "1"})},
        {"1,1,3", L({"1", "3"})},
        {"1,A,2", L({"1", "2"})},
        {"1-3,2,5", L({"1", "2", "3", "5"})},
        {"1-2,2-3", L({"1", "2", "2", "3"})},
        {"1,2,", L({"1", "2"})},
        {"B1,2-4", L({"-1", "2", "3", "4"})},
    };
    for (const Case& c : cases) {
        QStringList list = L({"old"});
        EXPECT_TRUE(FloorRangeToList(QString::fromUtf8(c.text), &list, true)) << c.text;
        EXPECT_EQ(list, c.floors) << c.text;
    }

    QStringList kept = L({"9"});
    EXPECT_TRUE(FloorRangeToList(QStringLiteral("1-2"), &kept, false));
    EXPECT_EQ(kept, L({"9", "1", "2"}));
    // Duplicate checks see what the list held before.
    kept = L({"9"});
    EXPECT_TRUE(FloorRangeToList(QStringLiteral("9,4"), &kept, false));
    EXPECT_EQ(kept, L({"9", "4"}));
    EXPECT_FALSE(FloorRangeToList(QStringLiteral("1-2"), nullptr, true));
}

TEST(FloorText, FloorRangeToListRefusesBadAndOversizedRanges)
{
    const char* bad[] = {"1-A", "A-1", "1-", "1-2000000000", "B2000000000-0", "1-1001", "3,1-99999999999",
                         "1-2-3"};
    for (const char* text : bad) {
        QStringList list;
        EXPECT_THROW(FloorRangeToList(QString::fromUtf8(text), &list, true), EConvertError) << text;
        EXPECT_LE(list.size(), 1) << text;   // nothing of the refused range was added
    }
    QStringList list;
    EXPECT_TRUE(FloorRangeToList(QStringLiteral("1000-1"), &list, true));
    EXPECT_EQ(list.size(), 1000);
    EXPECT_EQ(list.first(), QStringLiteral("1000"));
    EXPECT_EQ(list.last(), QStringLiteral("1"));
}

TEST(FloorText, FloorTextToList)
{
    struct Case { const char* text; bool ok; QStringList floors; };
    const Case cases[] = {
        {"3-1", true, L({"3", "2", "1"})},
        {"b2", true, L({"-2"})},
        {"1,1", true, L({"1", "1"})},   // no duplicate check
        {"1-3,5,b1", true, L({"1", "2", "3", "5", "-1"})},
        {"1,x", true, L({"1", "x"})},
        {"1,2-x,4", false, L({"1"})},   // what came before the error stays
        {"1-2000000000", false, L({})},
        {"4,1-5000", false, L({"4"})},
    };
    for (const Case& c : cases) {
        QStringList list;
        EXPECT_EQ(FloorTextToList(QString::fromUtf8(c.text), &list), c.ok) << c.text;
        EXPECT_EQ(list, c.floors) << c.text;
    }
    QStringList list = L({"0"});
    EXPECT_TRUE(FloorTextToList(QStringLiteral("1"), &list));   // never clears
    EXPECT_EQ(list, L({"0", "1"}));
    EXPECT_FALSE(FloorTextToList(QStringLiteral("1"), nullptr));
}

TEST(FloorText, IsFloorRangeAscending)
{
    struct Case { const char* text; bool ascending; };
    const Case cases[] = {
        {"1-3", true}, {"3-1", false}, {"1,3,5", true}, {"1,5,3", false}, {"1,1", false}, {"5", true},
        {"B1-B2", false}, {"B2-B1", true}, {"B2-1", true}, {"", false}, {"   ", false}, {"1-3,2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFloorRangeAscending(QString::fromUtf8(c.text)), c.ascending) << c.text;
    EXPECT_THROW(IsFloorRangeAscending(QStringLiteral("1,A")), EConvertError);
    EXPECT_THROW(IsFloorRangeAscending(QStringLiteral("1-x")), EConvertError);
    EXPECT_THROW(IsFloorRangeAscending(QStringLiteral("1-2000000000")), EConvertError);
}

TEST(FloorText, FirstFloorNoOf)
{
    struct Case { const char* text; qint32 first; };
    const Case cases[] = {{"B3-5", -3}, {"7,9", 7}, {"-2", 0}, {"", 0}, {"b2,3", -2}, {"A", 0}, {"12-3,1", 12},
                          {"99999999999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FirstFloorNoOf(QString::fromUtf8(c.text)), c.first) << c.text;
}

TEST(FloorText, NumberAndDisplayForms)
{
    struct Case { const char* in; const char* out; };
    const Case toText[] = {{"-3", "B3"}, {"0", "0"}, {"3", "3"}, {"abc", "abc"}, {"", ""},
                           {"-2147483648", "B2147483648"}};
    for (const Case& c : toText)
        EXPECT_EQ(FloorNoToText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    const Case toNumber[] = {{"B3", "-3"}, {"b3", "-3"}, {"3", "3"}, {"B1-B2", "-1-B2"}, {"AbB", "A-B"}};
    for (const Case& c : toNumber)
        EXPECT_EQ(FloorTextToNumberText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(FloorStrUpperB(QStringLiteral("b1-b2,B3")), QStringLiteral("B1-B2,B3"));

    const QStringList floors = L({"-1", "0", "2"});
    EXPECT_EQ(FloorNoListToText(&floors), QStringLiteral("B1,0,2"));
    EXPECT_EQ(FloorNoListToText(nullptr), QString());
}

TEST(FloorText, SortFloorList)
{
    struct Case { QStringList in; QStringList out; };
    const Case cases[] = {
        {L({"3", "0", "-1", "2"}), L({"0", "-1", "2", "3"})},
        {L({"5", "-2", "1"}), L({"-2", "1", "5"})},
        {L({"0", "2", "1"}), L({"0", "1", "2"})},
        // Comparing for a position stops at the first entry that is not a number.
        {L({"2", "x", "1"}), L({"2", "x", "1"})},
        {L({"3", "1", "x", "0"}), L({"0", "1", "3", "x"})},
        {L({}), L({})},
    };
    for (const Case& c : cases) {
        QStringList list = c.in;
        EXPECT_TRUE(SortFloorList(&list));
        EXPECT_EQ(list, c.out) << c.in.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_FALSE(SortFloorList(nullptr));
}

TEST(FloorText, ConvertFloorText)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"-2,3", "B2-3"}, {"1/2/-1", "1,2,B1"}, {"1/2,3", "1/2-3"}, {"5", "5"}, {"-1", "B1"},
        {"-3,-1", "B3-B1"}, {"1,2,3", "1-2,3"}, {"", ""}, {"1/", "1,"}, {"/-4", ",B4"},
    };
    QStringList lines;
    QStringList expected;
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertFloorText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
        lines.append(QString::fromUtf8(c.in));
        expected.append(QString::fromUtf8(c.out));
    }
    ConvertFloorTextList(&lines);
    EXPECT_EQ(lines, expected);
    ConvertFloorTextList(nullptr);
}

TEST(FloorText, SplitTextNoCase)
{
    struct Case { const char* text; const char* sep; QStringList pieces; };
    const Case cases[] = {
        {"aXbxc", "x", L({"a", "b", "c"})},
        {"OneSEPtwosepThree", "Sep", L({"One", "two", "Three"})},
        {"a,b,", ",", L({"a", "b", ""})},
        {",", ",", L({"", ""})},
        {"", ",", L({""})},
        {"abc", "", L({"abc"})},
        {"a\r\nb,c", ",", L({"ab", "c"})},
        {"1,\r\n2", ",\r\n", L({"1", "2"})},
        {"andANDand", "and", L({"", "", "", ""})},
        {"层1；层2", "；", L({"层1", "层2"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTextNoCase(QString::fromUtf8(c.text), QString::fromUtf8(c.sep)), c.pieces) << c.text;
}
