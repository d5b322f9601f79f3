// Delimited texts with a delimiter other than the comma: the same quoting and blank rules.
#include "BusiModel/foundation/unSysUtils.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

TEST(DelimitedText, StarSeparatedPartsFollowTheCommaRules)
{
    const struct {
        const char* Text;
        QStringList Parts;
    } cases[] = {
        {"", {}},
        {"BV", {"BV"}},
        {"铜芯*BV", {"铜芯", "BV"}},
        {"BV*", {"BV", ""}},
        {" a * b ", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"\"a*b c\"*d", {"a*b c", "d"}},
        {"a,b*c", {"a,b", "c"}},
        {"**", {"", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromDelimitedText(QString::fromUtf8(c.Text), QLatin1Char('*')), c.Parts) << c.Text;
    EXPECT_EQ(FromDelimitedText(QStringLiteral("a,b c"), QLatin1Char(',')), FromCommaText(QStringLiteral("a,b c")));
}

} // namespace
