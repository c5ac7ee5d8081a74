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
