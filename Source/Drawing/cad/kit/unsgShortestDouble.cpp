#include "Drawing/cad/kit/unsgShortestDouble.h"
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

// The shortest digits are found as in the Schubfach method: the value and the two ends of the
// interval that rounds to it are scaled by one 128-bit power of ten, rounded to odd, and the
// digits are the one-shorter candidate or the nearest of the two at full length.

namespace {

using u128 = unsigned __int128;

constexpr int kMinPow = -292;   // the powers of ten the doubles need: 10^-292 .. 10^324
constexpr int kMaxPow = 324;

int FloorLog2Pow10(int e) { return (e * 1741647) >> 19; }
int FloorLog10Pow2(int e) { return (e * 1262611) >> 22; }
int FloorLog10ThreeQuartersPow2(int e) { return (e * 1262611 - 524031) >> 22; }

// A natural number in 32-bit limbs, lowest first: just enough to build the table once.
struct TBig {
    std::vector<std::uint32_t> L{1};
    void MulSmall(std::uint32_t m)
    {
        std::uint64_t carry = 0;
        for (auto& limb : L) {
            const std::uint64_t t = std::uint64_t(limb) * m + carry;
            limb = std::uint32_t(t);
            carry = t >> 32;
        }
        if (carry)
            L.push_back(std::uint32_t(carry));
    }
    int BitLength() const { return int(L.size() - 1) * 32 + std::bit_width(L.back()); }
    bool Bit(int i) const { return i >= 0 && i / 32 < int(L.size()) && (L[size_t(i / 32)] >> (i % 32)) & 1; }
};

// r >= d on limbs of equal count
bool NotLess(const std::vector<std::uint32_t>& r, const std::vector<std::uint32_t>& d)
{
    for (size_t i = r.size(); i-- > 0;)
        if (r[i] != d[i])
            return r[i] > d[i];
    return true;
}

// g(e) = floor(10^e * 2^(127 - FloorLog2Pow10(e))) + 1, so 2^127 < g < 2^128.
struct TPowers {
    std::array<u128, kMaxPow - kMinPow + 1> G{};
    TPowers()
    {
        TBig p;   // 10^e for e = 0, 1, ...
        for (int e = 0; e <= std::max(kMaxPow, -kMinPow); ++e) {
            if (e > 0)
                p.MulSmall(10);
            const int bits = p.BitLength();
            if (e <= kMaxPow) {
                // the top 128 bits of 10^e (10^e itself shifted up while it is shorter)
                u128 top = 0;
                for (int i = 0; i < 128; ++i)
                    top = (top << 1) | u128(p.Bit(bits - 1 - i));
                G[size_t(e - kMinPow)] = top + 1;
            }
            if (e > 0 && -e >= kMinPow) {
                // 2^(127 - FloorLog2Pow10(-e)) / 10^e: 10^e has FloorLog2Pow10(e)+1 bits, so the
                // quotient has 128; its bits come from a long division of a power of two.
                const int n = 127 - FloorLog2Pow10(-e);
                std::vector<std::uint32_t> d = p.L;
                d.push_back(0);
                std::vector<std::uint32_t> r(d.size(), 0);
                // r = 2^(bits - 1) < 10^e, then one quotient bit per remaining bit of 2^n
                r[size_t((bits - 1) / 32)] = 1u << ((bits - 1) % 32);
                u128 q = 0;
                for (int i = bits - 1; i < n; ++i) {
                    std::uint32_t carry = 0;
                    for (auto& limb : r) {
                        const std::uint32_t next = limb >> 31;
                        limb = (limb << 1) | carry;
                        carry = next;
                    }
                    q <<= 1;
                    if (NotLess(r, d)) {
                        std::uint64_t borrow = 0;
                        for (size_t j = 0; j < r.size(); ++j) {
                            const std::uint64_t t = std::uint64_t(r[j]) - d[j] - borrow;
                            r[j] = std::uint32_t(t);
                            borrow = (t >> 32) & 1;
                        }
                        q |= 1;
                    }
                }
                G[size_t(-e - kMinPow)] = q + 1;
            }
        }
    }
};

const TPowers& Powers()
{
    static const TPowers powers;
    return powers;
}

std::uint64_t RoundToOdd(u128 g, std::uint64_t cp)
{
    const u128 x = u128(std::uint64_t(g)) * cp;
    const u128 y = u128(std::uint64_t(g >> 64)) * cp;
    const std::uint64_t y0 = std::uint64_t(y) + std::uint64_t(x >> 64);
    const std::uint64_t y1 = std::uint64_t(y >> 64) + (y0 < std::uint64_t(x >> 64));
    return y1 | (y0 > 1);
}

// v = ADigits * 10^AExponent, finite and > 0
void ShortestDigits(std::uint64_t ABits, std::uint64_t& ADigits, int& AExponent)
{
    const std::uint64_t fraction = ABits & ((std::uint64_t(1) << 52) - 1);
    const int biased = int(ABits >> 52) & 0x7FF;
    std::uint64_t c;
    int q;
    if (biased != 0) {
        c = (std::uint64_t(1) << 52) | fraction;
        q = biased - 1075;
    } else {
        c = fraction;
        q = -1074;
    }
    const bool even = c % 2 == 0;
    const bool closerBelow = fraction == 0 && biased > 1;
    const std::uint64_t cbl = 4 * c - 2 + closerBelow;
    const std::uint64_t cb = 4 * c;
    const std::uint64_t cbr = 4 * c + 2;
    const int k = closerBelow ? FloorLog10ThreeQuartersPow2(q) : FloorLog10Pow2(q);
    const int h = q + FloorLog2Pow10(-k) + 1;
    const u128 g = Powers().G[size_t(-k - kMinPow)];
    const std::uint64_t vbl = RoundToOdd(g, cbl << h);
    const std::uint64_t vb = RoundToOdd(g, cb << h);
    const std::uint64_t vbr = RoundToOdd(g, cbr << h);
    const std::uint64_t lower = vbl + !even;
    const std::uint64_t upper = vbr - !even;
    // Both choices are made and one taken without a branch: which one holds is as good as random
    // for real coordinates, and a mispredicted branch cost more than the other choice.
    const std::uint64_t s = vb / 4;
    const std::uint64_t sp = s / 10;
    const bool upInside = lower <= 40 * sp;
    const bool wpInside = 40 * sp + 40 <= upper;
    const bool uInside = lower <= 4 * s;
    const bool wInside = 4 * s + 4 <= upper;
    const std::uint64_t mid = 4 * s + 2;
    const bool roundUp = vb > mid || (vb == mid && (s & 1) != 0);
    const std::uint64_t full = s + (uInside != wInside ? wInside : roundUp);
    const bool shorter = s >= 10 && upInside != wpInside;
    std::uint64_t digits = shorter ? sp + wpInside : full;
    int exponent = k + shorter;
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    ADigits = digits;
    AExponent = exponent;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kPow10[20] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
    10000000ull, 100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
    10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
    100000000000000000ull, 1000000000000000000ull, 10000000000000000000ull};

[[gnu::always_inline]] inline void Pair(char* AAt, std::uint32_t v) { std::memcpy(AAt, kPairs + v * 2, 2); }

// Eight digits of x < 10^8 at AAt, in two independent halves.
[[gnu::always_inline]] inline void Eight(char* AAt, std::uint32_t x)
{
    const std::uint32_t a = x / 10000, b = x % 10000;
    Pair(AAt, a / 100);
    Pair(AAt + 2, a % 100);
    Pair(AAt + 4, b / 100);
    Pair(AAt + 6, b % 100);
}

// Sixteen digits of x < 10^16 at AAt.
[[gnu::always_inline]] inline void Sixteen(char* AAt, std::uint64_t x)
{
    const auto high = std::uint32_t(x / 100000000);
    Eight(AAt, high);
    Eight(AAt + 8, std::uint32_t(x - std::uint64_t(high) * 100000000));
}

// Exactly ACount digits of v (zeros in front) ending at AEnd.
void WriteDigits(char* AEnd, std::uint64_t v, int ACount)
{
    while (ACount >= 8) {
        AEnd -= 8;
        Eight(AEnd, std::uint32_t(v % 100000000));
        v /= 100000000;
        ACount -= 8;
    }
    auto w = std::uint32_t(v);
    while (ACount >= 2) {
        AEnd -= 2;
        Pair(AEnd, w % 100);
        w /= 100;
        ACount -= 2;
    }
    if (ACount)
        *--AEnd = char('0' + w);
}

// v / 10^e for e in 1..16, each a division by a constant (a multiplication) rather than a divide
std::uint64_t DividePow10(std::uint64_t v, int e)
{
    switch (e) {
    case 1: return v / 10ull;
    case 2: return v / 100ull;
    case 3: return v / 1000ull;
    case 4: return v / 10000ull;
    case 5: return v / 100000ull;
    case 6: return v / 1000000ull;
    case 7: return v / 10000000ull;
    case 8: return v / 100000000ull;
    case 9: return v / 1000000000ull;
    case 10: return v / 10000000000ull;
    case 11: return v / 100000000000ull;
    case 12: return v / 1000000000000ull;
    case 13: return v / 10000000000000ull;
    case 14: return v / 100000000000000ull;
    case 15: return v / 1000000000000000ull;
    case 16: return v / 10000000000000000ull;
    default: return v / kPow10[e];
    }
}

int DigitCount(std::uint64_t v)
{
    const int guess = (std::bit_width(v) * 1233) >> 12;   // floor(log10(2^bits))
    return guess + (v >= kPow10[guess]);
}

} // namespace

char* sgShortestDouble(char* ABuffer, double AValue)
{
    const auto bits = std::bit_cast<std::uint64_t>(AValue);
    const int biased = int(bits >> 52) & 0x7FF;
    if (biased == 0x7FF || (bits << 1) == 0)   // NaN, infinities, zeros: as the library writes them
        return std::to_chars(ABuffer, ABuffer + 48, AValue).ptr;
    std::uint64_t digits;
    int k;
    ShortestDigits(bits, digits, k);
    const int n = DigitCount(digits);
    const int e = k + n - 1;   // the scientific exponent
    const int fixedLength = k >= 0 ? n + k : (-k < n ? n + 1 : 2 - k);
    const int sciLength = n + (n > 1) + 2 + (e >= 100 || e <= -100 ? 3 : 2);
    char* p = ABuffer;
    if (fixedLength <= sciLength) {
        // Fixed with zeros after the digits is written from the exact value, which only the
        // general code does.
        if (k > 0)
            return std::to_chars(ABuffer, ABuffer + 48, AValue).ptr;
        if (bits >> 63)
            *p++ = '-';
        if (k == 0) {
            WriteDigits(p + n, digits, n);
            return p + n;
        }
        if (-k < n) {
            const int whole = n + k;
            if (n >= 16) {
                // Coordinates mostly: the digits in one run, then the part after the point moved
                // one place on (sixteen bytes at most, which the buffer holds).
                const std::uint64_t low = digits % kPow10[16];
                Sixteen(p + n - 16, low);
                if (n == 17)
                    p[0] = char('0' + digits / kPow10[16]);
                char after[16];
                std::memcpy(after, p + whole, 16);
                std::memcpy(p + whole + 1, after, 16);
                p[whole] = '.';
                return p + n + 1;
            }
            // Both parts as sixteen digits from the left, padded with zeros after them: no
            // loops, and what lies past each part is overwritten or past the end.
            const std::uint64_t high = DividePow10(digits, -k);
            Sixteen(p, high * kPow10[16 - whole]);
            p[whole] = '.';
            Sixteen(p + whole + 1, (digits - high * kPow10[-k]) * kPow10[16 + k]);
            return p + n + 1;
        }
        *p++ = '0';
        *p++ = '.';
        WriteDigits(p - k, digits, -k);
        return p - k;
    }
    if (bits >> 63)
        *p++ = '-';
    if (n > 1) {
        const std::uint64_t first = DividePow10(digits, n - 1);
        p[0] = char('0' + first);
        p[1] = '.';
        Sixteen(p + 2, (digits - first * kPow10[n - 1]) * kPow10[17 - n]);
        p += n + 1;
    } else {
        *p++ = char('0' + digits);
    }
    *p++ = 'e';
    int a = e;
    if (a < 0) {
        *p++ = '-';
        a = -a;
    } else {
        *p++ = '+';
    }
    if (a >= 100) {
        *p++ = char('0' + a / 100);
        a %= 100;
    }
    *p++ = kPairs[size_t(a) * 2];
    *p++ = kPairs[size_t(a) * 2 + 1];
    return p;
}
