// The description of a quota's applied automatic conversions: rounding of the input by mode,
// and conversions without numbers to work with.
#include "BusiModel/bills/unCaListing.h"
#include <gtest/gtest.h>

namespace {

QString AutoInfo(const char* AInput, const char* ABase, const char* ADelta, const char* AMode)
{
    TCaQuota quota;
    auto adjust = std::make_unique<TCaAdjust>();
    adjust->SetOwner(quota.AdjustList());
    adjust->SetAdjustType(QStringLiteral("A"));
    adjust->SetExpr(QStringLiteral("X"));
    adjust->SetInput(QString::fromUtf8(AInput));
    adjust->SetBase(QString::fromUtf8(ABase));
    adjust->SetDelta(QString::fromUtf8(ADelta));
    adjust->SetMode(QString::fromUtf8(AMode));
    EXPECT_GE(quota.AdjustList()->IOwningList::Add(std::move(adjust)), 0);
    return quota.GetAdjustInfo();
}

TEST(QuotaAdjustInfo, InputRoundedByMode)
{
    const struct {
        const char* Input;
        const char* Base;
        const char* Delta;
        const char* Mode;
        const char* Info;
    } cases[] = {
        {"25", "16", "5", "靠上取整", "自动换算：+X*1.8"},
        {"2.1", "0", "1", "靠上取整", "自动换算：+X*3"},
        {"3", "0", "1", "靠上取整", "自动换算：+X*3"},
        // The integer part plus one only for a fraction above zero: −2.5 gives −2.
        {"-2.5", "0", "1", "靠上取整", "自动换算：-X*2"},
        {"12.5", "16", "2", "四舍五入", "自动换算：-X*2"},
        // Halves go to the even neighbour.
        {"2.5", "0", "1", "四舍五入", "自动换算：+X*2"},
        {"3.5", "0", "1", "四舍五入", "自动换算：+X*4"},
        {"-2.5", "0", "1", "四舍五入", "自动换算：-X*2"},
        {"2.6", "0", "1", "四舍五入", "自动换算：+X*3"},
        // Any other mode keeps the input.
        {"2.5", "0", "1", "", "自动换算：+X*2.5"},
        {"16", "16", "5", "靠上取整", "自动换算：+X*0"},
        // The sign follows the unrounded input: 15.5 rounds to 16 yet lies below the base.
        {"15.5", "16", "1", "靠上取整", "自动换算：-X*0"},
        {"0.1", "0", "3", "", "自动换算：+X*0.0333333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoInfo(c.Input, c.Base, c.Delta, c.Mode), QString::fromUtf8(c.Info))
            << c.Input << " " << c.Base << " " << c.Delta << " " << c.Mode;
}

TEST(QuotaAdjustInfo, ConversionsWithoutNumbersAddNothing)
{
    const struct {
        const char* Input;
        const char* Base;
        const char* Delta;
    } cases[] = {{"25", "16", "0"}, {"", "16", "5"}, {"a", "16", "5"}, {"25", "", "5"}, {"25", "16", "x"},
                 {"INF", "16", "5"}, {"25", "NAN", "5"}};
    for (const auto& c : cases)
        EXPECT_EQ(AutoInfo(c.Input, c.Base, c.Delta, "靠上取整"), QString()) << c.Input << " " << c.Base << " " << c.Delta;
}

} // namespace
