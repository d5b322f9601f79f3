/*
 * Runs TrimRight over pairs of input and expected result: trailing blanks and control characters
 * go, leading and inner ones stay, and a text of nothing else becomes empty.
 */
#include "BusiModel/foundation/unSysUtils.h"
#include <gtest/gtest.h>

TEST(SysUtils, TrimRightDropsOnlyTrailingBlanksAndControls)
{
    const struct {
        QString In, Out;
    } cases[] = {
        {QStringLiteral("  灯具 \t\r\n"), QStringLiteral("  灯具")},
        {QStringLiteral("a\nb"), QStringLiteral("a\nb")},
        {QStringLiteral(" \x01\x1f "), QString()},
        {QString(), QString()},
        {QStringLiteral("x\u3000"), QStringLiteral("x\u3000")}, // a CJK blank is text
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimRight(c.In), c.Out) << c.In.toStdString();
}
