#pragma once
// Pure helpers for text, durations and numbers. Texts are UTF-8; character positions count
// characters, not bytes, and start at 0. Patterns follow the script-style pattern syntax:
// "." any character, "%a %d %l %s %u %w %x %p %c" classes (upper case for the complement),
// "%" before any other character for that character, "[...]" sets, the quantifiers "*", "+",
// "-" (shortest) and "?", and the anchors "^" and "$". A malformed pattern matches nothing.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace String {

// Bytes that are not in 0x80 to 0xC1.
int length(std::string_view text);
std::string slice(std::string_view text, int from = 0);
std::string slice(std::string_view text, int from, int to);
// Character position of the first match at or after `from` (negative counts from the end),
// or -1.
int indexOf(std::string_view text, std::string_view pattern, int from = 0);
// Position of the last match at or after `from`, or -1; a pattern "." matches a dot only.
int lastIndexOf(std::string_view text, std::string_view pattern, int from = 0);
std::string charAt(std::string_view text, int position);
// Every match replaced; a pattern of a single ".", "[" or "]" stands for that character.
// In the replacement "%%" is a "%" and "%0" the match.
std::string replace(std::string_view text, std::string_view pattern, std::string_view replacement);
std::string toLowerCase(std::string_view text);
std::string toUpperCase(std::string_view text);
// Characters by the length each lead byte announces.
int utfStrlen(std::string_view text);
// The widest line in characters, and the number of lines, times the font size.
double getTextWidth(std::string_view text, double fontSize);
double getTextHeight(std::string_view text, double fontSize);

}  // namespace String

namespace IntUtil {

// The number's text padded on the left with "0" to `width` characters.
std::string coverage(long long number, int width = 2);
// Compact form: whole ten thousands with "W", whole thousands of the rest with "K", then the
// rest when above 0 (12345 gives 1W2K345). ("short" itself is a reserved word.)
std::string short_(long long number);

}  // namespace IntUtil

namespace DateUtil {

struct Date {
    long long day = 0;  // whole days
    int hours = 0;      // 0 to 23
    int minutes = 0;    // 0 to 59
    int seconds = 0;    // 0 to 59
};

Date timeToDate(long long seconds);
// Days "d", hours "h", minutes "m" when above 0; seconds "s" when above 0 and either the flag
// is set or any of days, hours and minutes is 0. The unit words are locale texts.
std::string encodeDate(long long seconds, bool withSeconds = false);
std::string encodeDate(const Date& date, bool withSeconds = false);
// HH:MM:SS, preceded by the days and the "d" text when there are whole days; with noDays the
// days are added to the hours instead.
std::string encodeHour(long long seconds, bool noDays = false);
// The absolute duration split over the units from the largest down; each unit with a count
// above 0 gives count + separator + name; the first `mostParts` of them joined by the
// separator; with `withSign` a negative duration begins with "-". Empty sizes or names take the
// defaults: 1, 60, 3600, 86400 seconds with the "s", "m", "h", "d" texts.
std::string secondsToString(long long seconds, const std::vector<long long>& sizes = {},
                            const std::vector<std::string>& names = {}, std::string_view separator = "",
                            bool withSign = false, int mostParts = 2);
// Days with the "day" text, sign shown, at most two parts.
std::string dhms(long long seconds, std::string_view separator = " ");

}  // namespace DateUtil

namespace CostUtil {

// One unit per started hour, at least 1.
long long speedUpCost(long long seconds);

}  // namespace CostUtil

namespace QuorlUtils {

long long getPowerBy(double attack, double defence, double hitPoints, double critical, double antiCritical);

template <class Unit>
long long getPower(const Unit& u) {
    return getPowerBy(u.attack, u.defend, u.maxblood, u.crit, u.uncrit);
}

}  // namespace QuorlUtils

namespace CharTransTool {

// Logs "tans," and the percent-escaped form of each byte, one line per byte; returns "".
std::string a2to_utf8(std::string_view text);

}  // namespace CharTransTool
