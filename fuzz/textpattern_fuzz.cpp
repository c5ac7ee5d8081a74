// The text, duration and number helpers: character positions, the pattern search and replace,
// numeric texts, and the durations, prices and combat power made from the numbers in the input.
//
// Input: text, NUL, pattern, NUL, replacement; the text's first 40 bytes also give the numbers.

#include "support/FuzzEnv.h"

#include "frame/Convert.h"
#include "frame/StringUtils.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Cuts at NUL bytes into at most three views of the input, without copying. "ab", NUL, "b", NUL,
// "x", NUL, "y" gives "ab", "b" and "x"; what follows the third NUL is dropped. An input without a
// NUL is one piece, even when empty, and the caller pads the list to three.
std::vector<std::string_view> pieces(std::string_view all) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t nul = all.find('\0');
        out.push_back(all.substr(0, nul));
        if (nul == std::string_view::npos || out.size() == 3) return out;
        all.remove_prefix(nul + 1);
    }
}

// Reads the index-th T as if the bytes were an array of T. memcpy is used because the input has no
// alignment guarantee. A value that does not fit whole is zero: with 12 bytes, long long 0 is
// read, but long long 1 would need 16.
template <class T>
T numberAt(std::string_view bytes, size_t index) {
    T v{};
    if ((index + 1) * sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + index * sizeof(T), sizeof(T));
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    auto p = pieces(std::string_view(reinterpret_cast<const char*>(data), size));
    while (p.size() < 3) p.emplace_back();
    const std::string_view text = p[0], pattern = p[1], replacement = p[2];
    // Taken as signed so that negative positions are tried too: a first byte of 0xFF gives -1, and
    // an empty pattern gives 0.
    const int from = static_cast<int>(numberAt<signed char>(pattern, 0));

    String::length(text);
    String::utfStrlen(text);
    String::slice(text, from);
    String::slice(text, from, from + 3);
    String::charAt(text, from);
    String::indexOf(text, pattern, from);
    String::lastIndexOf(text, pattern, from);
    String::replace(text, pattern, replacement);
    String::toUpperCase(text);
    String::getTextWidth(text, 18);

    Convert::asNumber(text);
    Convert::asWhole(text);
    Convert::intOr(text);
    // Parses the text and formats the result again, so the formatter sees whatever number the
    // parser can produce.
    Convert::numberText(Convert::numberOr(text));

    const auto whole = numberAt<long long>(text, 0);
    IntUtil::short_(whole);
    // Byte 8 is the first one after the eight that make up whole; the remainder keeps the second
    // argument within 0 to 31.
    IntUtil::coverage(whole, numberAt<unsigned char>(text, 8) % 32);
    DateUtil::timeToDate(whole);
    DateUtil::encodeDate(whole, true);
    DateUtil::encodeHour(whole);
    DateUtil::secondsToString(whole, {}, {}, ":", true, 3);
    DateUtil::secondsToString(whole, {numberAt<long long>(text, 1), 7}, {"a", "b"}, "", false, 2);
    DateUtil::dhms(whole);
    CostUtil::speedUpCost(whole);
    // Five doubles take bytes 0 to 39. They are raw bit patterns, so NaN and huge values can
    // occur, and a short text leaves the later ones at zero.
    QuorlUtils::getPowerBy(numberAt<double>(text, 0), numberAt<double>(text, 1), numberAt<double>(text, 2),
                           numberAt<double>(text, 3), numberAt<double>(text, 4));
    return 0;
}
