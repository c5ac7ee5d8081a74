#include "frame/Convert.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Convert {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<double> parseHex(std::string_view s, bool negative) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        v = v * 16 + d;
    }
    // Enough digits overflow to infinity, which is no number.
    if (!std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

// Decimal: digits [. digits] [e [sign] digits], at least one digit in the mantissa.
bool isDecimal(std::string_view s) {
    size_t i = 0, digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}

// The whole part of a decimal number text (as isDecimal accepts) exactly, fraction dropped;
// nothing when it needs more than 64 bits.
std::optional<unsigned long long> decimalMagnitude(std::string_view s) {
    std::string digits;  // the mantissa's digits, without the point
    size_t i = 0, point = std::string_view::npos;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') point = digits.size();
        else digits += s[i];
    }
    // Where the point stands among the digits once the exponent has moved it.
    long long at = point == std::string_view::npos ? static_cast<long long>(digits.size()) : static_cast<long long>(point);
    if (i < s.size()) {
        ++i;
        const bool down = s[i] == '-';
        if (s[i] == '+' || s[i] == '-') ++i;
        long long exp = 0;
        for (; i < s.size(); ++i) exp = std::min(exp * 10 + (s[i] - '0'), 100000LL);  // beyond any 64-bit value
        at += down ? -exp : exp;
    }
    const size_t lead = std::min(digits.find_first_not_of('0'), digits.size());
    if (lead == digits.size()) return 0ULL;
    digits.erase(0, lead);
    at -= static_cast<long long>(lead);
    if (at <= 0) return 0ULL;
    if (at > 20) return std::nullopt;
    digits.resize(static_cast<size_t>(at), '0');
    unsigned long long v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return v;
}

// Hexadecimal digits exactly; nothing when they need more than 64 bits or are not all digits.
std::optional<unsigned long long> hexMagnitude(std::string_view s) {
    unsigned long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> asNumber(std::string_view text) {
    std::string_view s = trim(text);
    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        return parseHex(body.substr(2), negative);
    if (!isDecimal(body)) return std::nullopt;
    std::string copy(s);  // strtod needs a terminated text
    double v = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> asWhole(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double t = std::trunc(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (t >= 9223372036854775808.0 || t < -9223372036854775808.0) return std::nullopt;
    return static_cast<long long>(t);
}

std::optional<int> narrowInt(long long value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> asInt(double value) {
    const auto v = asWhole(value);
    return v ? narrowInt(*v) : std::nullopt;
}

std::optional<int> asInt(std::string_view text) {
    const auto v = asWhole(text);
    return v ? narrowInt(*v) : std::nullopt;
}

std::optional<int> nearestInt(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Not floor(value + 0.5): that sum rounds up for the double just below one half.
    const double down = std::floor(value);
    return asInt(value - down >= 0.5 ? down + 1 : down);
}

std::optional<Clamped> asWholeClamped(std::string_view text) {
    std::string_view body = trim(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    std::optional<unsigned long long> magnitude;
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        const std::string_view digits = body.substr(2);
        if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;
        magnitude = hexMagnitude(digits);
    } else if (isDecimal(body)) {
        magnitude = decimalMagnitude(body);
    } else {
        return std::nullopt;
    }
    // Read digit for digit: a double would round a number past 2^53 to a neighbour. No magnitude
    // here is a number of more than 64 bits.
    constexpr unsigned long long kMaxPositive = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    const unsigned long long limit = kMaxPositive + (negative ? 1 : 0);
    if (!magnitude || *magnitude > limit)
        return Clamped{negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max(), true};
    if (!negative) return Clamped{static_cast<long long>(*magnitude), false};
    return Clamped{*magnitude == kMaxPositive + 1 ? std::numeric_limits<long long>::min() : -static_cast<long long>(*magnitude), false};
}

std::optional<long long> asWhole(std::string_view text) {
    const auto v = asWholeClamped(text);
    if (!v || v->clamped) return std::nullopt;
    return v->value;
}

std::string numberText(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return fmt::format("{}", static_cast<long long>(value));
    return fmt::format("{:.14g}", value);
}

}  // namespace Convert
