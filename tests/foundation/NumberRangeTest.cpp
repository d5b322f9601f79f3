// Numbers from files that end up in quantities or integers: held in range or refused.
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unNumberRange.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

TEST(NumberRange, TruncToInt32HoldsEveryDoubleToTheIntegerRange)
{
    constexpr qint32 max = std::numeric_limits<qint32>::max();
    constexpr qint32 min = std::numeric_limits<qint32>::min();
    // The fraction is dropped towards zero, so 2147483647.5 and -2147483648.9 land exactly on the
    // limits. Anything beyond a limit, the infinities included, gives that limit, and NaN, which
    // has no nearest integer, gives 0.
    const std::pair<double, qint32> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0, 0},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), max},
        {-std::numeric_limits<double>::infinity(), min},
        {1e20, max},
        {-1e20, min},
        {2147483647.5, max},
        {2147483648.0, max},
        {-2147483648.0, min},
        {-2147483648.9, min},
        {2147483646.9, 2147483646},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TruncToInt32(value), expected) << value;
}

TEST(NumberRange, CheckedNumbersPassWithinTheirRangeAndRaiseNamingTheAttributeOtherwise)
{
    // Both ends of the range belong to it: 0 and 10 pass and come back unchanged.
    EXPECT_EQ(CheckedXMLNumber(5, 0, 10, "Zoom", QStringLiteral("5")), 5);
    EXPECT_EQ(CheckedXMLNumber(0, 0, 10, "Zoom", QStringLiteral("0")), 0);
    EXPECT_EQ(CheckedXMLNumber(10, 0, 10, "Zoom", QStringLiteral("10")), 10);
    // NaN compares false with either bound, so a plain "below or above" test would let it through.
    // 1E309 exceeds the largest double, about 1.8E308, while 11 and -0.5 are ordinary numbers
    // outside 0 to 10.
    for (const char* text : {"NAN", "INF", "-INF", "1E309", "11", "-0.5"}) {
        SCOPED_TRACE(text);
        try {
            (void)CheckedXMLNumber(XMLStrToFloat(QLatin1String(text)), 0, 10, "HT", QLatin1String(text));
            // Reached only when nothing was raised. The failure is recorded without leaving the
            // loop, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const EXMLError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("HT"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String(text))) << e.Message().toStdString();
        }
    }
}

} // namespace
