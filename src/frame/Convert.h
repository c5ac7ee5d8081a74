#pragma once
// The client's one set of numeric conversions. None of them throws: a text that is not a number
// gives nothing (or the caller's default).
//
// "as a number": the whole text (blanks around it allowed) is a decimal number, with optional
// sign, fraction and exponent, or a hexadecimal whole number "0x..."; infinities and NaN are not
// numbers.
// "as a whole number": a number as above with its fraction dropped (towards zero); values beyond
// the range of long long are not whole numbers. A text is read digit for digit, never through a
// double, so every whole number of that range reads as itself.

#include <optional>
#include <string>
#include <string_view>

namespace Convert {

std::optional<double> asNumber(std::string_view text);
std::optional<long long> asWhole(std::string_view text);
std::optional<long long> asWhole(double value);
// The same within the range of int: a value that an int does not hold is no whole number here,
// never a wrapped or undefined one.
std::optional<int> asInt(std::string_view text);
// "as a whole number" for a field that keeps the nearest value it can hold: a number text past
// the range of long long gives that range's end, with `clamped` set; nothing for a text that is
// not a number.
struct Clamped {
    long long value = 0;
    bool clamped = false;
};
std::optional<Clamped> asWholeClamped(std::string_view text);
std::optional<int> asInt(double value);  // fraction dropped, towards zero
std::optional<int> narrowInt(long long value);
// The nearest whole number within the range of int, halves upward (2.5 gives 3, -2.5 gives -2).
std::optional<int> nearestInt(double value);

inline double numberOr(std::string_view text, double fallback = 0) {
    return asNumber(text).value_or(fallback);
}
inline long long wholeOr(std::string_view text, long long fallback = 0) {
    return asWhole(text).value_or(fallback);
}
inline int intOr(std::string_view text, int fallback = 0) {
    return asInt(text).value_or(fallback);
}

// Plain text form of a number: whole values without a fraction ("3"), others with at most 14
// significant digits, trailing zeros dropped ("0.5", 40 / 6 as "6.6666666666667").
std::string numberText(double value);

}  // namespace Convert
