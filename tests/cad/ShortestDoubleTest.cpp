#include "Drawing/cad/kit/unsgShortestDouble.h"
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Ours(double v)
{
    char buf[48];
    return std::string(buf, sgShortestDouble(buf, v));
}

std::string Library(double v)
{
    char buf[48];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Counts the values that differ, naming the first few.
struct TCompare {
    int Bad = 0;
    void operator()(double v)
    {
        for (const double x : {v, -v}) {
            const std::string ours = Ours(x), library = Library(x);
            if (ours != library && ++Bad <= 10)
                ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint64_t>(x) << ": " << ours
                              << " instead of " << library;
        }
    }
};

double FromBits(std::uint64_t ABits) { return std::bit_cast<double>(ABits); }

TEST(ShortestDoubleTest, EveryBinaryExponentAndItsEdgesAsTheLibraryWritesThem)
{
    TCompare compare;
    // The smallest, the next, a middle and the largest significand of every exponent, subnormals
    // included: each exponent takes its own power of ten and its own boundaries.
    constexpr std::uint64_t top = (std::uint64_t(1) << 52) - 1;
    for (std::uint64_t e = 0; e < 2047; ++e)
        for (const std::uint64_t m : {std::uint64_t(0), std::uint64_t(1), std::uint64_t(2), top / 2, top - 1, top})
            compare(FromBits((e << 52) | m));
    for (const double v : {5e-324, 1e-323, 2.2250738585072009e-308, 2.2250738585072014e-308,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::epsilon(), 0.1, 0.2, 0.3,
                           1.0 / 3, 2.0 / 3, 123456.789, 9007199254740993.0, 1e15, 1e16, 1e17, 1e21, 1e22, 1e23})
        compare(v);
    for (int p = -325; p <= 309; ++p) {   // powers of ten and their neighbours
        const double v = std::pow(10.0, p);
        compare(v);
        compare(std::nextafter(v, 0.0));
        compare(std::nextafter(v, std::numeric_limits<double>::infinity()));
    }
    EXPECT_EQ(compare.Bad, 0);
}

TEST(ShortestDoubleTest, RandomValuesAsTheLibraryWritesThem)
{
    TCompare compare;
    std::mt19937_64 random(20261228);
    for (int i = 0; i < 300000; ++i)
        compare(FromBits((random() & ~(std::uint64_t(0x7FF) << 52)) | (std::uint64_t(random() % 2047) << 52)));
    // Coordinates as drawings hold them: full-length digits around the units the files use...
    for (int i = 0; i < 200000; ++i)
        compare(double(random() >> 11) * std::ldexp(1.0, int(random() % 80) - 60));
    // ...and short decimals, where a shorter candidate and trailing zeros come in.
    for (int i = 0; i < 200000; ++i)
        compare(double(std::int64_t(random() % 2000001) - 1000000) * std::pow(10.0, int(random() % 40) - 25));
    EXPECT_EQ(compare.Bad, 0);
}

TEST(ShortestDoubleTest, ZerosAndTheNonFiniteAsTheLibraryWritesThem)
{
    for (const double v : {0.0, -0.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(Ours(v), Library(v));
    EXPECT_EQ(Ours(0.5), "0.5");
    EXPECT_EQ(Ours(-1e-7), "-1e-07");
    EXPECT_EQ(Ours(1.5e300), "1.5e+300");
    EXPECT_EQ(Ours(123456789012345678901.0), "123456789012345683968");   // exact digits in the plain form
}

} // namespace
