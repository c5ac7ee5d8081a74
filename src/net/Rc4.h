#pragma once
// RC4 as published: a key schedule over 256 entries with the key bytes repeated, then a
// keystream XORed over the data; the stream position carries over from one call to the next.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rc4 {

class State {
public:
    explicit State(std::string_view key);
    std::string code(std::string_view data);

private:
    std::array<std::uint8_t, 256> m_s{};
    std::uint8_t m_i = 0;
    std::uint8_t m_j = 0;
};

inline State make(std::string_view key) { return State(key); }

}  // namespace rc4
