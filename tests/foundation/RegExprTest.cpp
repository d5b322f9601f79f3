/*
 * Checks the regular expression wrapper: where matches and groups lie, what bad patterns raise,
 * which line breaks it knows and how runaway patterns end. A TCaRegExpr compiles its pattern in
 * the constructor, Exec searches a subject, and Match and MatchPos then describe the last search,
 * so they have to be read before the next Exec.
 */
#include "BusiModel/foundation/regexpr/unRegExpr.h"
#include <gtest/gtest.h>

TEST(RegExpr, FindsFirstMatchWithGroupsInUtf16Units)
{
    TCaRegExpr re(QStringLiteral("管(\\d+)(x)?"));
    EXPECT_EQ(re.SubExprCount(), 2);
    ASSERT_TRUE(re.Exec(QStringLiteral("给排水😀管25,管32")));
    EXPECT_EQ(re.MatchPos(), 5);   // the emoji takes two UTF-16 units
    EXPECT_EQ(re.MatchLen(), 3);
    EXPECT_EQ(re.Match(), QStringLiteral("管25"));
    EXPECT_EQ(re.Match(1), QStringLiteral("25"));
    EXPECT_EQ(re.MatchPos(2), -1);   // an optional group that took no part
    EXPECT_EQ(re.Match(2), QString());
    // A group number that the pattern does not have gives -1 as well, not an error.
    EXPECT_EQ(re.MatchPos(7), -1);

    // A failed search clears the result of the earlier one, so old groups cannot be taken for new
    // ones.
    EXPECT_FALSE(re.Exec(QStringLiteral("管道")));
    EXPECT_EQ(re.MatchPos(), -1);
    EXPECT_EQ(re.Match(), QString());
}

TEST(RegExpr, BadPatternRaisesWithEngineMessage)
{
    try {
        TCaRegExpr re(QStringLiteral("(ab"));
        FAIL() << "no error raised";
    } catch (const ERegExprError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("(ab"))) << e.what();
    }
}

TEST(RegExpr, AnyLineBreakEndsALine)
{
    const struct {
        // Without (?m) the $ matches at the end or before one last line break, so the x after the
        // break makes the fourth subject fail.
        const char* Subject;
        bool Matches;
    } cases[] = {{"H=2.8\r\n", true}, {"H=2.8\n", true}, {"H=2.8\r", true}, {"H=2.8\r\nx", false}};
    TCaRegExpr re(QStringLiteral("^H=(\\d+(?:\\.\\d+)?)$"));
    for (const auto& c : cases) {
        EXPECT_EQ(re.Exec(QString::fromLatin1(c.Subject)), c.Matches) << c.Subject;
        if (c.Matches) {
            EXPECT_EQ(re.Match(1), QStringLiteral("2.8"));
        }
    }
    TCaRegExpr multi(QStringLiteral("(?m)^B$"));
    EXPECT_TRUE(multi.Exec(QStringLiteral("A\r\nB\r\nC")));
}

TEST(RegExpr, HostilePatternsEndWithTheLimitErrorNamingThePattern)
{
    const char* patterns[] = {"(a+)+$", "(a|aa)+$", "^(\\w+\\s?)*$"};
    // The closing ! keeps $ from matching, so the engine tries each way to split the 60 letters.
    // For (a+)+ that is 2^59 ways, which no search finishes without a limit.
    const QString subject = QString(60, QLatin1Char('a')) + QLatin1Char('!');
    for (const char* p : patterns) {
        TCaRegExpr re(QString::fromLatin1(p));
        try {
            re.Exec(subject);
            FAIL() << p << ": no limit reached";
        } catch (const ERegExprError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(p))) << e.what();
        }
        EXPECT_EQ(re.MatchPos(), -1) << "no groups after a failed match";
        // The same object matches again after the error.
        EXPECT_TRUE(re.Exec(QStringLiteral("aaa"))) << p;
    }
}
