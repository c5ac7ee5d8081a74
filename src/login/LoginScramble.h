#pragma once
// The password scramble the client and the web service share: a one-to-one map of the 62 ASCII
// letters and digits onto themselves; any other byte passes unchanged. Header-only, so the local
// stand-in of the web service reads passwords with the very same table.

#include <array>
#include <string>
#include <string_view>

namespace LoginScramble {

inline constexpr std::string_view kPlain = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view kScrambled = "2iadmfnTEZMUPLc1sOYIRAhB65DjxQ4lVz9equKFoWXNrv78CJb3wGS0gtkyHp";

inline std::string map(std::string_view text, std::string_view from, std::string_view to) {
    std::array<char, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<char>(i);
    for (std::size_t i = 0; i < from.size(); ++i) table[static_cast<unsigned char>(from[i])] = to[i];
    std::string out(text);
    for (char& c : out) c = table[static_cast<unsigned char>(c)];
    return out;
}

inline std::string scramble(std::string_view plain) { return map(plain, kPlain, kScrambled); }
inline std::string unscramble(std::string_view scrambled) { return map(scrambled, kScrambled, kPlain); }

}  // namespace LoginScramble
