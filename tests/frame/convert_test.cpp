#include "frame/Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

TEST(ConvertTest, AsNumber) {
    struct Case {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"7", 7},          {" -2.5 ", -2.5}, {"1e3", 1000}, {"0x1F", 31}, {".5", 0.5}, {"5.", 5},
        {"", std::nullopt}, {"abc", std::nullopt}, {"7x", std::nullopt}, {"|1|2", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt}, {"-", std::nullopt},
        {"1e", std::nullopt}, {"0x", std::nullopt},
        // Enough hexadecimal digits overflow to infinity, which is no number either.
        {"0x" + std::string(300, 'f'), std::nullopt}, {"-0x" + std::string(300, 'F'), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Convert::asNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ConvertTest, AsWholeDropsTheFractionAndNeverThrows) {
    EXPECT_EQ(Convert::asWhole("7.9"), 7);
    EXPECT_EQ(Convert::asWhole("-7.9"), -7);
    EXPECT_EQ(Convert::asWhole("1e30"), std::nullopt);
    EXPECT_EQ(Convert::asWhole("x"), std::nullopt);
    EXPECT_EQ(Convert::wholeOr("x", -1), -1);
    EXPECT_EQ(Convert::intOr("4294967296", 3), 3);
    EXPECT_EQ(Convert::intOr("42"), 42);
    EXPECT_EQ(Convert::numberOr("", 1.5), 1.5);
    EXPECT_EQ(Convert::numberText(3.0), "3");
    EXPECT_EQ(Convert::numberText(0.1), "0.1");
}

// A whole-number text reads as exactly that number across the whole 64-bit range, where a double
// would round it (2^53 + 1) or overflow it (the largest value); one past either end is none.
TEST(ConvertTest, AsWholeReadsIntegerTextExactly) {
    constexpr long long lo = std::numeric_limits<long long>::min(), hi = std::numeric_limits<long long>::max();
    const struct {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"9007199254740993", 9007199254740993LL},
        {"-9007199254740993", -9007199254740993LL},
        {"9223372036854775807", hi},
        {"-9223372036854775808", lo},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x7FFFFFFFFFFFFFFF", hi},
        {"-0x8000000000000000", lo},
        {"0x8000000000000000", std::nullopt},
        // The fraction goes, the exponent moves the point, all without rounding.
        {"9007199254740993.99", 9007199254740993LL},
        {"-9007199254740993.5", -9007199254740993LL},
        {"922337203685477580.7e1", hi},
        {"9.223372036854775807e18", hi},
        {"9.223372036854775808e18", std::nullopt},
        {"12e-1", 1},
        {"1e-99999999999", 0},
        {"0e99999999999", 0},
        {"1e99999999999", std::nullopt},
        {"-0.5", 0},
        {"000000000000000000000042", 42},
        // Blanks around it and one sign, as a number takes them; nothing else.
        {" \t+42\n", 42},
        {"-7", -7},
        {"+-7", std::nullopt},
        {"- 7", std::nullopt},
        {"4 2", std::nullopt},
        {"0x", std::nullopt},
        {"0x-1", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Convert::asWhole(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(Convert::asInt("2147483648"), std::nullopt);
    EXPECT_EQ(Convert::asInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(Convert::asInt("4294967297"), std::nullopt) << "not wrapped to 1";
}

// A field that keeps the nearest value it can hold: a number past either end of the range reads
// as that end, marked; a text that is no number is none.
TEST(ConvertTest, AsWholeClampedKeepsANumberPastTheRangeAtItsEnd) {
    constexpr long long lo = std::numeric_limits<long long>::min(), hi = std::numeric_limits<long long>::max();
    const struct {
        const char* text;
        long long value;
        bool clamped;
    } cases[] = {
        {"9223372036854775807", hi, false},   {"-9223372036854775808", lo, false}, {"42.9", 42, false},
        {"9223372036854775808", hi, true},    {"-9223372036854775809", lo, true},  {"18446744073709551616", hi, true},
        {"0x8000000000000000", hi, true},     {"-0x10000000000000000", lo, true},  {"1e99999999999", hi, true},
        {"-9.223372036854775809e18", lo, true},
    };
    for (const auto& c : cases) {
        const auto v = Convert::asWholeClamped(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->value, c.value) << c.text;
        EXPECT_EQ(v->clamped, c.clamped) << c.text;
    }
    for (const char* none : {"", "x", "0x", "0x-1", "0xfg", "inf", "1e", "--1"})
        EXPECT_FALSE(Convert::asWholeClamped(none).has_value()) << '"' << none << '"';
}

// A whole value prints without a fraction; any other with at most 14 significant digits.
TEST(ConvertTest, NumberTextKeepsFourteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {40.0 / 6, "6.6666666666667"}, {0.1 + 0.2, "0.3"}, {-1.0 / 3, "-0.33333333333333"},
        {12.5, "12.5"}, {1250, "1250"}, {-7, "-7"}, {2.0 / 3 * 1e6, "666666.66666667"},
    };
    for (const auto& c : cases) EXPECT_EQ(Convert::numberText(c.value), c.text) << c.value;
}

// A number that no int holds is no int: neither a wrapped value nor an undefined conversion.
TEST(ConvertTest, IntConversionsKeepToTheRangeOfAnInt) {
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::optional<int> truncated, nearest;
    } cases[] = {
        {2.5, 2, 3},
        {-2.5, -2, -2},
        {-0.6, 0, -1},
        // The double just below one half, and its negative: floor(x + 0.5) would round the sum.
        {0.49999999999999994, 0, 0},
        {-0.49999999999999994, 0, 0},
        {-0.5, 0, 0},
        {-1.5, -1, -1},
        {2147483647.4, hi, hi},
        {2147483647.5, hi, std::nullopt},
        {-2147483648.9, lo, std::nullopt},
        {-2147483649.0, std::nullopt, std::nullopt},
        {8888888881.0, std::nullopt, std::nullopt},
        {1e300, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt},
        {std::nan(""), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert::asInt(c.value), c.truncated) << c.value;
        EXPECT_EQ(Convert::nearestInt(c.value), c.nearest) << c.value;
    }
    EXPECT_EQ(Convert::asInt("8888888881"), std::nullopt);
    EXPECT_EQ(Convert::asInt(" -2147483648 "), lo);
    EXPECT_EQ(Convert::asInt("2147483647.9"), hi);
    EXPECT_EQ(Convert::narrowInt(4294967296LL), std::nullopt);
    EXPECT_EQ(Convert::narrowInt(-7), -7);
}

}  // namespace
