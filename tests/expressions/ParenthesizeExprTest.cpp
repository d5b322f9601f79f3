/*
 * Checks when an expression is wrapped in parentheses and when it is left bare as a number.
 */
#include "TestSupport.h"
#include "BusiModel/expressions/unParenthesizeExpr.h"
#include <gtest/gtest.h>

TEST(ParenthesizeExpr, WrapsEverythingButNumberTexts)
{
    struct Case { const char* expr; const char* result; };
    // Parentheses already present do not count, so (1+2) is wrapped again; a leading minus or an
    // inner blank also causes wrapping.
    const Case cases[] = {
        {"", ""},
        {"12.5", "12.5"}, {"0", "0"}, {"7", "7"},
        // the last character is not looked at
        {"12a", "12a"}, {"a", "a"},
        // a "#" ends the look
        {"3#x+y", "3#x+y"}, {"#a+b", "#a+b"},
        {"1+2", "(1+2)"}, {"-1", "(-1)"}, {"1.5×2", "(1.5×2)"}, {"(1+2)", "((1+2))"},
        {"[管长]+1.5", "([管长]+1.5)"}, {"1 2", "(1 2)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParenthesizeExpr(QString::fromUtf8(c.expr)), QString::fromUtf8(c.result)) << c.expr;
}
