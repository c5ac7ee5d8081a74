/*
 * Pins down the string, number, duration, cost and power helpers by their results on ordinary and
 * extreme input. Text positions count characters from zero, not bytes, and -1 means not found.
 * Search texts follow Lua's pattern syntax, with % as the escape sign. The duration tests get
 * their unit words through the locale table, so their fixture writes and loads one first, and the
 * last test reads its result from the captured log.
 */
#include "frame/Config_LocaleText.h"
#include "frame/StringUtils.h"
#include "support/FrameEnv.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Each character takes three bytes, so byte offsets into this text go in steps of three, and a
// helper that counted bytes would see 9.
const std::string kHan = "\xE6\xB5\xB7\xE5\x86\x9B\xE8\x88\xB0";  // three Chinese characters

TEST(StringTest, LengthsCountCharacters) {
    EXPECT_EQ(String::length(kHan), 3);
    EXPECT_EQ(String::length("abc"), 3);
    EXPECT_EQ(String::length(""), 0);
    for (const std::string& s : {kHan, std::string("abc"), std::string("a\xC3\xA9z"), std::string()})
        EXPECT_EQ(String::utfStrlen(s), String::length(s)) << s;
}

TEST(StringTest, SliceAndCharAtWalkCharacters) {
    const std::string five = "ab" + kHan;  // a b X Y Z
    EXPECT_EQ(String::slice(five, -2), kHan.substr(3));
    // The end is exclusive: characters 1 and 2, which are 1 + 3 = 4 bytes.
    EXPECT_EQ(String::slice(five, 1, 3), five.substr(1, 4));  // b and the first three-byte character
    EXPECT_EQ(String::slice(five, 4, 2), "");
    // A start before the beginning is moved up to it.
    EXPECT_EQ(String::slice(five, -99), five);
    EXPECT_EQ(String::charAt(five, 2), kHan.substr(0, 3));
    EXPECT_EQ(String::charAt(five, 5), "");
    // Unlike slice, charAt does not count negative positions from the end.
    EXPECT_EQ(String::charAt(five, -1), "");
}

TEST(StringTest, IndexOfUsesPatternsAndCharacterPositions) {
    EXPECT_EQ(String::indexOf("a.b", "%."), 1);
    // An unescaped dot matches any character, so the a at 0 is found.
    EXPECT_EQ(String::indexOf("a.b", "."), 0);
    // The result is the last dot itself; read as any character, it would have been the c at 4.
    EXPECT_EQ(String::lastIndexOf("a.b.c", "."), 3);
    EXPECT_EQ(String::indexOf(kHan + "x9", "%d"), 4);
    // The start is a position to search from, and the result still counts from the beginning of
    // the text. The -2 below starts at the same 4, counted from the end.
    EXPECT_EQ(String::indexOf("abcabc", "b", 2), 4);
    EXPECT_EQ(String::indexOf("abcabc", "b", -2), 4);
    EXPECT_EQ(String::indexOf("abc", "z"), -1);
    EXPECT_EQ(String::indexOf("abc", "[bc]+$"), 1);
    EXPECT_EQ(String::indexOf("abc", "^b"), -1);
    EXPECT_EQ(String::indexOf("aXb", "%u"), 1);
    EXPECT_EQ(String::indexOf("abc", "[b"), -1);  // malformed: no match, no failure
    EXPECT_EQ(String::lastIndexOf("abc", "z"), -1);
}

TEST(StringTest, AMatchAtTheEndOfTheTextIsThePositionAfterItsLastCharacter) {
    EXPECT_EQ(String::indexOf("abc", "$"), 3);
    EXPECT_EQ(String::indexOf("ab" + kHan, "$"), 5);
    EXPECT_EQ(String::indexOf("", ""), 0);
    // Patterns that match empty at the end: the last match is there, and the search ends.
    for (const char* p : {"", "x*", "$"}) {
        EXPECT_EQ(String::lastIndexOf("abc", p), 3) << p;
        EXPECT_EQ(String::lastIndexOf(kHan, p), 3) << p;
        EXPECT_EQ(String::lastIndexOf("", p), 0) << p;
    }
    // The match at 1 takes in all of "bcb", yet the b at 3 is found: the search goes on from
    // inside an earlier match, not after its end.
    EXPECT_EQ(String::lastIndexOf("abcb", "b%a*"), 3);
}

TEST(StringTest, QuantifiersInARowDoNotRetryEverySplit) {
    // Each of these tries every way to split forty letters over seven stars without a bound.
    const std::string as(40, 'a');
    // No time is measured. A matcher that retried the splits would show up as a test that does not
    // finish.
    EXPECT_EQ(String::indexOf(as, "a*a*a*a*a*a*a*b"), -1);
    EXPECT_EQ(String::indexOf(as + "b", "a*a*a*a*a*a*a*b"), 0);
    EXPECT_EQ(String::lastIndexOf(as, "a-a-a-a-a-a-a-$"), 40);
    EXPECT_EQ(String::replace(as, "a*a*a*a*a*a*a*b", "-"), as);
    EXPECT_EQ(String::indexOf(as + "c", "[ab]*a*a*a*a*a*c"), 0);
}

TEST(StringTest, ReplaceAndCase) {
    // A lone . or [ is replaced literally; as a pattern, the dot would have turned all five
    // characters into dashes.
    EXPECT_EQ(String::replace("a.b.c", ".", "-"), "a-b-c");
    EXPECT_EQ(String::replace("[x]", "[", "("), "(x]");
    EXPECT_EQ(String::replace("a1b22", "%d+", "#"), "a#b#");
    // The pattern matches empty before a, before b and at the end, which gives three dashes.
    EXPECT_EQ(String::replace("ab", "x*", "-"), "-a-b-");
    // In the replacement too, % is the escape sign, so %% puts in a single one.
    EXPECT_EQ(String::replace("50", "0", "%%"), "5%");
    EXPECT_EQ(String::toUpperCase("ab" + kHan), "AB" + kHan);
    EXPECT_EQ(String::toLowerCase("AbC"), "abc");
}

TEST(StringTest, TextMetrics) {
    // The widest line counts: "ab" is 20, the second line has four characters and is 40.
    EXPECT_EQ(String::getTextWidth("ab\n" + kHan + "x", 10), 40);
    EXPECT_EQ(String::getTextHeight("a\nb\nc", 12), 36);
}

TEST(IntUtilTest, CoverageAndShort) {
    EXPECT_EQ(IntUtil::coverage(5, 3), "005");
    EXPECT_EQ(IntUtil::coverage(7), "07");
    EXPECT_EQ(IntUtil::coverage(123), "123");
    // W stands for 10000 and K for 1000. Parts that are zero are left out and the rest is not
    // padded, so 10500 is 1W500 and 1001 is 1K1.
    struct Case {
        long long n;
        const char* text;
    } cases[] = {{12345, "1W2K345"}, {10000, "1W"}, {2050, "2K50"}, {999, "999"},
                 {20000, "2W"},      {1000, "1K"},  {1001, "1K1"},  {10500, "1W500"}};
    for (const auto& c : cases) EXPECT_EQ(IntUtil::short_(c.n), c.text) << c.n;
}

class DateUtilTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        writeRes("normal/localize/localText.txt", "k\tt\nh\nd\td\nh\th\nm\tm\ns\ts\nday\tday\n");
        Config_LocaleText::init();
    }
};

TEST_F(DateUtilTest, DurationsAsText) {
    const auto d = DateUtil::timeToDate(86400 + 3661);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.hours, 1);
    EXPECT_EQ(d.minutes, 1);
    EXPECT_EQ(d.seconds, 1);

    EXPECT_EQ(DateUtil::encodeHour(3661), "01:01:01");
    EXPECT_EQ(DateUtil::encodeHour(86400 + 3661), "1d01:01:01");
    // The flag folds days into the hours: 24 + 1 = 25.
    EXPECT_EQ(DateUtil::encodeHour(86400 + 3661, true), "25:01:01");

    // With a day in the duration, the seconds are left out unless the flag asks for them; 61 s
    // shows them anyway.
    EXPECT_EQ(DateUtil::encodeDate(86400 + 3661), "1d1h1m");
    EXPECT_EQ(DateUtil::encodeDate(86400 + 3661, true), "1d1h1m1s");
    EXPECT_EQ(DateUtil::encodeDate(61), "1m1s");

    EXPECT_EQ(DateUtil::secondsToString(-61, {}, {}, "", true), "-1m1s");
    EXPECT_EQ(DateUtil::secondsToString(-61), "1m1s");
    EXPECT_EQ(DateUtil::dhms(86400 + 2 * 3600 + 3 * 60 + 4), "1 day 2 h");
    // The smallest duration has no positive counterpart; its parts still come out.
    EXPECT_EQ(DateUtil::secondsToString(std::numeric_limits<long long>::min(), {}, {}, "", true, 1), "-106751991167300d");
    EXPECT_EQ(DateUtil::secondsToString(std::numeric_limits<long long>::max(), {}, {}, "", false, 1), "106751991167300d");
}

TEST(CostAndPowerTest, Formulas) {
    EXPECT_EQ(CostUtil::speedUpCost(0), 1);
    EXPECT_EQ(CostUtil::speedUpCost(3600), 1);
    EXPECT_EQ(CostUtil::speedUpCost(3601), 2);
    EXPECT_EQ(QuorlUtils::getPowerBy(1000, 500, 3000, 2000, 3000), 2600);
    // Durations and values no long long holds stay in range instead of overflowing.
    constexpr long long kMax = std::numeric_limits<long long>::max();
    // Each hour begun costs 1. Rounding up by adding 3599 before the division would overflow here.
    EXPECT_EQ(CostUtil::speedUpCost(kMax), kMax / 3600 + 1);
    EXPECT_EQ(CostUtil::speedUpCost(std::numeric_limits<long long>::min()), 1);
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(QuorlUtils::getPowerBy(1e300, 0, 0, 0, 0), kMax);
    EXPECT_EQ(QuorlUtils::getPowerBy(-1e300, 0, 0, 1, 1), std::numeric_limits<long long>::min());
    EXPECT_EQ(QuorlUtils::getPowerBy(0, inf, 0, 0, 0), kMax);
    // Infinity minus infinity is NaN, which has no defined conversion to an integer; the result is
    // set to 0.
    EXPECT_EQ(QuorlUtils::getPowerBy(inf, -inf, 0, 0, 0), 0);  // no number
    EXPECT_EQ(QuorlUtils::getPowerBy(std::nan(""), 1, 1, 1, 1), 0);
    // A type local to this test is enough for getPower, which reads these members by name.
    struct Unit {
        double attack = 1000, defend = 500, maxblood = 3000, crit = 2000, uncrit = 3000;
    };
    EXPECT_EQ(QuorlUtils::getPower(Unit{}), 2600);
}

class CharTransToolTest : public testsupport::FrameEnv {};

TEST_F(CharTransToolTest, LogsEachByteEscaped) {
    EXPECT_EQ(CharTransTool::a2to_utf8("a\xE6"), "");
    // The byte E6 must come out as two digits even where char is signed, and half a character is
    // logged like any other byte.
    EXPECT_EQ(platform::Log::captured(), (std::vector<std::string>{"tans,%61", "tans,%E6"}));
}

}  // namespace
