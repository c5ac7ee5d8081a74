/*
 * Searches and rewrites UTF-8 text with a small backtracking pattern matcher, and builds duration,
 * number and cost values on top of plain arithmetic. A search runs from find through doMatch and
 * matchHere, which call each other, and shares one Pattern object holding the subject, the
 * pattern, the known failures and the work done. The matcher counts bytes, while the String
 * functions take character positions, so charStarts and charsBefore convert on the way in and out.
 * Duration texts split the seconds first and then fetch their unit words from the locale table. No
 * state survives a call.
 */
#include "frame/StringUtils.h"

#include "frame/Config_LocaleText.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

namespace {

// ---- Pattern matching, on bytes ----

struct Pattern {
    std::string_view s;  // subject
    std::string_view p;  // pattern
    // Nesting of doMatch calls. Plain pattern items are walked in a loop, so only quantified items
    // add to it.
    int depth = 0;
    // Pattern positions already known not to match from a subject position: without them,
    // quantifiers in a row ("a*a*a*b") retry the same splits exponentially often.
    std::vector<bool> failed;
    bool cut = false;  // the depth limit cut a branch short: failures found since may be wrong
    // Counted over all start positions of one find call, so the limit holds for the whole search
    // and not for each start.
    size_t steps = 0;

    // One row per subject position, each p.size() + 1 wide because pi may stand at the end of the
    // pattern. The caller must check si against the subject size first, or the index leaves the
    // table.
    bool knownToFail(size_t si, size_t pi) const { return !failed.empty() && failed[si * (p.size() + 1) + pi]; }
    void fails(size_t si, size_t pi) {
        // Short searches never need the memory; it is made once a search starts to work hard.
        if (cut || steps < 256) return;
        // The table also serves later start positions: whether p[pi..] matches at s[si..] does not
        // depend on where the search began.
        if (failed.empty()) failed.assign((s.size() + 1) * (p.size() + 1), false);
        failed[si * (p.size() + 1) + pi] = true;
    }
};

// Bounds the native call stack, since each quantified item that goes on to the rest of the pattern
// costs a doMatch and a matchHere frame.
constexpr int kMaxDepth = 200;
// Work a single search may take before it gives up as no match; the failure memory keeps real
// searches far below it.
constexpr size_t kMaxSteps = 1u << 22;

// End of the single-character class starting at pi; npos when malformed.
size_t classEnd(std::string_view p, size_t pi) {
    // A "%" takes the next byte with it, so "%d" is one item of two bytes; a "%" at the very end
    // is malformed.
    if (p[pi] == '%') return pi + 1 < p.size() ? pi + 2 : std::string_view::npos;
    if (p[pi] == '[') {
        size_t i = pi + 1;
        if (i < p.size() && p[i] == '^') ++i;
        // The first character of a set may be "]" itself.
        do {
            // Reached when the set is never closed, also after a "%" that steps past the end, as
            // in "[a%".
            if (i >= p.size()) return std::string_view::npos;
            if (p[i] == '%') ++i;
            ++i;
        } while (i >= p.size() || p[i] != ']');
        return i + 1;
    }
    return pi + 1;
}

// Takes unsigned bytes because the ctype functions are undefined for negative values other than
// EOF.
bool matchClass(unsigned char c, unsigned char cl) {
    bool r;
    switch (std::tolower(cl)) {
        case 'a': r = std::isalpha(c); break;
        case 'c': r = std::iscntrl(c); break;
        case 'd': r = std::isdigit(c); break;
        case 'l': r = std::islower(c); break;
        case 'p': r = std::ispunct(c); break;
        case 's': r = std::isspace(c); break;
        case 'u': r = std::isupper(c); break;
        case 'w': r = std::isalnum(c); break;
        case 'x': r = std::isxdigit(c); break;
        // A character that names no class stands for itself, so "%." matches only a dot. Returning
        // here also keeps the complement below from applying to it.
        default: return cl == c;
    }
    // An upper case class letter inverts the result: for '7', "%d" is true and "%D" is false.
    return std::isupper(cl) ? !r : r;
}

// p[pi] == '[', ec points at the closing ']'.
bool matchSet(unsigned char c, std::string_view p, size_t pi, size_t ec) {
    bool negate = false;
    size_t i = pi + 1;
    if (p[i] == '^') {
        negate = true;
        ++i;
    }
    // The first member that fits decides. "[^a-c]" on 'b' finds the range and returns false; on
    // 'x' it runs out of members and returns true.
    for (; i < ec; ++i) {
        if (p[i] == '%' && i + 1 < ec) {
            ++i;
            if (matchClass(c, static_cast<unsigned char>(p[i]))) return !negate;
        } else if (i + 2 < ec && p[i + 1] == '-') {
            if (static_cast<unsigned char>(p[i]) <= c && c <= static_cast<unsigned char>(p[i + 2])) return !negate;
            i += 2;
        } else if (static_cast<unsigned char>(p[i]) == c) {
            return !negate;
        }
    }
    return negate;
}

bool singleMatch(std::string_view p, size_t si, const Pattern& m, size_t pi, size_t ep) {
    // The end of the subject matches no item, not even ".". The loops over "*", "+" and "-" rely
    // on this to stop.
    if (si >= m.s.size()) return false;
    const unsigned char c = static_cast<unsigned char>(m.s[si]);
    switch (p[pi]) {
        case '.': return true;
        // Reading p[pi + 1] is in range because classEnd has already refused a "%" with nothing
        // after it.
        case '%': return matchClass(c, static_cast<unsigned char>(p[pi + 1]));
        case '[': return matchSet(c, p, pi, ep - 1);
        default: return static_cast<unsigned char>(p[pi]) == c;
    }
}

std::optional<size_t> matchHere(Pattern& m, size_t si, size_t pi);

// End of the match of p[pi..] at s[si..], or nothing.
std::optional<size_t> doMatch(Pattern& m, size_t si, size_t pi) {
    // The size check must come first, since it keeps the table lookup in range.
    if (si > m.s.size() || m.knownToFail(si, pi)) return std::nullopt;
    if (++m.steps > kMaxSteps) {
        m.cut = true;
        return std::nullopt;
    }
    if (++m.depth > kMaxDepth) {
        --m.depth;
        // A branch given up here might have matched, so from now on no failure is remembered;
        // otherwise a wrong failure could hide a real match.
        m.cut = true;
        return std::nullopt;
    }
    auto r = matchHere(m, si, pi);
    --m.depth;
    if (!r) m.fails(si, pi);
    return r;
}

// Walks plain items in the loop and calls doMatch only where a quantifier leaves a choice, so long
// literal patterns cost no depth.
std::optional<size_t> matchHere(Pattern& m, size_t si, size_t pi) {
    const std::string_view p = m.p;
    while (true) {
        if (++m.steps > kMaxSteps) {
            m.cut = true;
            return std::nullopt;
        }
        if (pi == p.size()) return si;
        // Only a "$" in last place is an anchor; elsewhere it is compared as an ordinary
        // character.
        if (p[pi] == '$' && pi + 1 == p.size()) return si == m.s.size() ? std::optional<size_t>(si) : std::nullopt;
        const size_t ep = classEnd(p, pi);
        if (ep == std::string_view::npos) return std::nullopt;
        const bool first = singleMatch(p, si, m, pi, ep);
        const char q = ep < p.size() ? p[ep] : '\0';
        // Tries the rest of the pattern with the item taken first; if that fails, the loop goes on
        // with the item skipped.
        if (q == '?') {
            if (first)
                if (auto r = doMatch(m, si + 1, ep + 1)) return r;
            pi = ep + 1;
            continue;
        }
        if (q == '*' || q == '+') {
            // Takes as many repeats as possible, then gives them back one at a time. For "a*ab" on
            // "aaab", n is 3; k = 3 leaves only "b" and fails, k = 2 leaves "ab" and matches.
            size_t n = 0;
            while (singleMatch(p, si + n, m, pi, ep)) ++n;
            const size_t least = q == '+' ? 1 : 0;
            // k runs from n down to least inclusive. The decrement inside the test lets the
            // unsigned counter include 0; for "+" with n = 0 the body never runs.
            for (size_t k = n + 1; k-- > least;)
                if (auto r = doMatch(m, si + k, ep + 1)) return r;
            return std::nullopt;
        }
        if (q == '-') {
            // Shortest first: the rest is tried before each further repeat, so "<.->" on "<a><b>"
            // ends after "<a>".
            for (size_t k = 0;; ++k) {
                if (auto r = doMatch(m, si + k, ep + 1)) return r;
                if (!singleMatch(p, si + k, m, pi, ep)) return std::nullopt;
            }
        }
        if (!first) return std::nullopt;
        ++si;
        pi = ep;
    }
}

struct Match {
    size_t begin;
    size_t end;
};

// First match at or after byte `init`.
std::optional<Match> find(std::string_view s, std::string_view pattern, size_t init) {
    // The "^" is cut off here and ties the match to `init`, not to the start of the whole text.
    bool anchor = !pattern.empty() && pattern.front() == '^';
    Pattern m;
    m.s = s;
    m.p = anchor ? pattern.substr(1) : pattern;
    // The position after the last byte is tried too, so an empty match or a lone "$" can succeed
    // there.
    for (size_t si = init; si <= s.size(); ++si) {
        m.depth = 0;
        if (auto e = doMatch(m, si, 0)) return Match{si, *e};
        // With the step budget spent, doMatch would refuse every later start at once, so the loop
        // ends.
        if (anchor || m.steps > kMaxSteps) break;
    }
    return std::nullopt;
}

// ---- Characters ----

bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Byte offsets of the character starts, plus the text size at the end.
std::vector<size_t> charStarts(std::string_view s) {
    // The extra last entry makes the character count size() - 1 and gives each character an end.
    // "é1" yields 0, 2, 3, and empty text yields just 0.
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || !isContinuation(static_cast<unsigned char>(s[i]))) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

// The character a byte offset falls in; the end of the text is the position after the last
// character.
int charsBefore(const std::vector<size_t>& starts, size_t byte) {
    // With starts 0, 2, 3, byte 1 lies inside the first character and gives 0, byte 2 gives 1 and
    // the end, byte 3, gives 2.
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), byte) - starts.begin()) - 1;
}

// The result lies in 0 to len, so it can index the starts directly. With len 5, -2 becomes 3, -9
// becomes 0 and 9 becomes 5.
int clampPosition(int pos, int len) {
    if (pos < 0) pos = std::max(0, len + pos);
    return std::min(pos, len);
}

std::string unitText(std::string_view key) { return Config_LocaleText::lang(key); }

}  // namespace

namespace String {

int length(std::string_view text) {
    int n = 0;
    for (unsigned char c : text)
        if (c < 0x80 || c > 0xC1) ++n;
    return n;
}

std::string slice(std::string_view text, int from) {
    return slice(text, from, static_cast<int>(charStarts(text).size()) - 1);
}

// `to` is exclusive and may be negative like `from`: "hello" from 1 to -1 gives "ell". An empty or
// reversed span gives "".
std::string slice(std::string_view text, int from, int to) {
    const auto starts = charStarts(text);
    const int len = static_cast<int>(starts.size()) - 1;
    const int a = clampPosition(from, len);
    const int b = clampPosition(to, len);
    if (b <= a) return {};
    return std::string(text.substr(starts[a], starts[b] - starts[a]));
}

int indexOf(std::string_view text, std::string_view pattern, int from) {
    const auto starts = charStarts(text);
    const int len = static_cast<int>(starts.size()) - 1;
    const int f = clampPosition(from, len);
    auto m = find(text, pattern, starts[f]);
    if (!m) return -1;
    return charsBefore(starts, m->begin);
}

int lastIndexOf(std::string_view text, std::string_view pattern, int from) {
    // An unescaped "." would match any character and so report the last position of the text.
    const std::string_view p = pattern == "." ? std::string_view("%.") : pattern;
    const int len = static_cast<int>(charStarts(text).size()) - 1;
    int last = -1;
    int pos = indexOf(text, p, from);
    while (pos >= 0) {
        last = pos;
        // Without this stop, an empty match at the end would repeat for ever, because pos + 1 is
        // clamped back to len.
        if (pos + 1 > len) break;
        pos = indexOf(text, p, pos + 1);
    }
    return last;
}

std::string charAt(std::string_view text, int position) {
    const auto starts = charStarts(text);
    // The last entry of starts is the end of the text, not a character, so that position gives ""
    // as well. Negative positions are not counted from the end here.
    if (position < 0 || position + 1 >= static_cast<int>(starts.size())) return {};
    return std::string(text.substr(starts[position], starts[position + 1] - starts[position]));
}

std::string replace(std::string_view text, std::string_view pattern, std::string_view replacement) {
    std::string p(pattern);
    if (pattern == "." || pattern == "[" || pattern == "]") p = "%" + p;
    std::string out;
    size_t si = 0;
    // An empty match at the end of the text counts too: "x*" replaced by "-" in "ab" gives
    // "-a-b-".
    while (si <= text.size()) {
        auto m = find(text, p, si);
        if (!m) break;
        out.append(text.substr(si, m->begin - si));
        for (size_t i = 0; i < replacement.size(); ++i) {
            // A "%" before any character other than "0" is dropped and that character kept; a
            // single "%" at the very end stays.
            if (replacement[i] == '%' && i + 1 < replacement.size()) {
                ++i;
                if (replacement[i] == '0') out.append(text.substr(m->begin, m->end - m->begin));
                else out += replacement[i];
            } else {
                out += replacement[i];
            }
        }
        if (m->end > m->begin) {
            si = m->end;
        } else {
            // An empty match moves on by one byte, keeping it.
            if (m->begin < text.size()) out += text[m->begin];
            // Moving past the match position is what ends the loop for patterns that can match
            // nothing; at the end of the text si becomes size + 1.
            si = m->begin + 1;
        }
        // find ties "^" to its start byte, so another round would treat the middle of the text as
        // a beginning.
        if (!p.empty() && p.front() == '^') {
            break;
        }
    }
    if (si < text.size()) out.append(text.substr(si));
    return out;
}

// Changes ASCII letters only, so the bytes of multi-byte characters stay intact and the C locale
// plays no part.
std::string toLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string toUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

int utfStrlen(std::string_view text) {
    int n = 0;
    size_t i = 0;
    // A stray continuation byte counts as one character, and one cut off at the end still counts,
    // since i may step past the size.
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t step = 1;
        if (c >= 252) step = 6;
        else if (c >= 248) step = 5;
        else if (c >= 240) step = 4;
        else if (c >= 224) step = 3;
        else if (c >= 192) step = 2;
        i += step;
        ++n;
    }
    return n;
}

// Each character counts as one full font size, whatever its glyph. "ab\ncde" at size 20 is 60 wide
// and 40 high; empty text is 0 wide but one line high.
double getTextWidth(std::string_view text, double fontSize) {
    int widest = 0;
    size_t start = 0;
    for (;;) {
        const size_t p = text.find('\n', start);
        widest = std::max(widest, utfStrlen(text.substr(start, p == std::string_view::npos ? p : p - start)));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return widest * fontSize;
}

double getTextHeight(std::string_view text, double fontSize) {
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    return static_cast<double>(lines) * fontSize;
}

}  // namespace String

namespace IntUtil {

std::string coverage(long long number, int width) {
    std::string s = std::to_string(number);
    // A longer number is never cut: 5 becomes "05", while 123 stays "123" at width 2.
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

std::string short_(long long number) {
    // From 1000 up at least one of w and k is above 0, so the text built below is never empty.
    // Zero parts are left out: 20000 gives "2W" and 10005 gives "1W5".
    if (number < 1000) return std::to_string(number);
    std::string out;
    const long long w = number / 10000;
    long long rest = number % 10000;
    const long long k = rest / 1000;
    rest %= 1000;
    if (w > 0) out += std::to_string(w) + "W";
    if (k > 0) out += std::to_string(k) + "K";
    if (rest > 0) out += std::to_string(rest);
    return out;
}

}  // namespace IntUtil

namespace DateUtil {

// 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds.
Date timeToDate(long long seconds) {
    Date d;
    d.day = seconds / 86400;
    d.hours = static_cast<int>((seconds % 86400) / 3600);
    d.minutes = static_cast<int>((seconds % 3600) / 60);
    d.seconds = static_cast<int>(seconds % 60);
    return d;
}

std::string encodeDate(long long seconds, bool withSeconds) { return encodeDate(timeToDate(seconds), withSeconds); }

std::string encodeDate(const Date& d, bool withSeconds) {
    std::string out;
    if (d.day > 0) out += std::to_string(d.day) + unitText("d");
    if (d.hours > 0) out += std::to_string(d.hours) + unitText("h");
    if (d.minutes > 0) out += std::to_string(d.minutes) + unitText("m");
    // Seconds fill in when a larger unit is absent: 93784 drops its 4 seconds, while 90004, with
    // no minutes, shows them. Zero seconds in all gives "".
    if (d.seconds > 0 && (withSeconds || d.day == 0 || d.hours == 0 || d.minutes == 0))
        out += std::to_string(d.seconds) + unitText("s");
    return out;
}

std::string encodeHour(long long seconds, bool noDays) {
    const Date d = timeToDate(seconds);
    long long hours = d.hours;
    std::string out;
    // 93784 seconds become "26:03:04" with noDays, else one day with its unit word and then
    // "02:03:04".
    if (noDays) hours += d.day * 24;
    else if (d.day > 0) out = std::to_string(d.day) + unitText("d");
    return out + IntUtil::coverage(hours) + ":" + IntUtil::coverage(d.minutes) + ":" + IntUtil::coverage(d.seconds);
}

std::string secondsToString(long long seconds, const std::vector<long long>& sizes,
                            const std::vector<std::string>& names, std::string_view separator, bool withSign,
                            int mostParts) {
    // Sizes and names are paired by index and must run from the smallest unit up, because the
    // split starts at the last one.
    std::vector<long long> units = sizes;
    std::vector<std::string> words = names;
    if (units.empty()) units = {1, 60, 3600, 86400};
    if (words.empty()) words = {unitText("s"), unitText("m"), unitText("h"), unitText("d")};

        // The magnitude in unsigned arithmetic: the smallest long long has no positive counterpart.
    unsigned long long rest = seconds < 0 ? 0ULL - static_cast<unsigned long long>(seconds)
                                          : static_cast<unsigned long long>(seconds);
    std::vector<std::string> parts;
    for (size_t i = units.size(); i-- > 0;) {
        // Skipping such a size avoids a division by zero and keeps negative sizes out of the
        // unsigned conversion.
        if (units[i] <= 0) continue;
        const auto unit = static_cast<unsigned long long>(units[i]);
        const unsigned long long count = rest / unit;
        rest %= unit;
        if (count > 0) parts.push_back(std::to_string(count) + std::string(separator) + (i < words.size() ? words[i] : ""));
    }
    std::string out = withSign && seconds < 0 ? "-" : "";
    // Only units with a count were collected, so mostParts counts shown parts: 86405 seconds with
    // two parts give the day and the 5 seconds.
    for (size_t i = 0; i < parts.size() && static_cast<int>(i) < mostParts; ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string dhms(long long seconds, std::string_view separator) {
    // Empty sizes select the default units, which the four names match in order.
    return secondsToString(seconds, {}, {unitText("s"), unitText("m"), unitText("h"), unitText("day")}, separator,
                           true, 2);
}

}  // namespace DateUtil

namespace CostUtil {

// 3600 seconds cost 1 and 3601 cost 2; zero and negative times still cost 1.
long long speedUpCost(long long seconds) {
    // Whole hours plus one for a started one, without adding to the seconds first.
    const long long hours = seconds <= 0 ? 0 : seconds / 3600 + (seconds % 3600 != 0 ? 1 : 0);
    return std::max(1LL, hours);
}

}  // namespace CostUtil

namespace QuorlUtils {

long long getPowerBy(double attack, double defence, double hitPoints, double critical, double antiCritical) {
    // Attack 100, defence 50, hit points 300, critical 3000 and antiCritical 0 give 100 + 50 + 100
    // + 50 * 0.15 = 257.5, floored to 257.
    const double power = std::floor(attack + defence + hitPoints / 3 + attack / 2 * (critical / 20000 + antiCritical / 30000));
    // Values no long long holds are held at its ends; a value that is no number is no power.
    if (std::isnan(power)) return 0;
    // The bound is 2 to the 63rd, which a double holds exactly, unlike the largest long long.
    // Converting a value outside the range would be undefined, so these checks come before the
    // cast.
    if (power >= 9223372036854775808.0) return std::numeric_limits<long long>::max();
    if (power < -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return static_cast<long long>(power);
}

}  // namespace QuorlUtils

namespace CharTransTool {

std::string a2to_utf8(std::string_view text) {
    // The loop takes bytes, not characters, so "é" is logged as C3 and then A9.
    for (unsigned char c : text) platform::Log::writef("tans,%{:02X}", c);
    return {};
}

}  // namespace CharTransTool
