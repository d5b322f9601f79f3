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
    EXPECT_EQ(re.MatchPos(7), -1);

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
