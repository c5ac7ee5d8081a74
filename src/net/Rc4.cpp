/*
 * Turns a key into a 256-entry permutation and XORs data with the keystream drawn from it. Coding
 * and decoding are the same operation, so both ends must pass the same number of bytes to stay in
 * step.
 */
#include "net/Rc4.h"

#include <utility>

namespace rc4 {

State::State(std::string_view key) {
    for (int i = 0; i < 256; ++i) m_s[i] = static_cast<std::uint8_t>(i);
    // The loop below takes a remainder by key.size(), which must not be zero.
    if (key.empty()) return;
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<std::uint8_t>(j + m_s[i] + static_cast<std::uint8_t>(key[i % key.size()]));
        std::swap(m_s[i], m_s[j]);
    }
}

std::string State::code(std::string_view data) {
    std::string out(data);
    for (char& c : out) {
        m_i = static_cast<std::uint8_t>(m_i + 1);
        m_j = static_cast<std::uint8_t>(m_j + m_s[m_i]);
        std::swap(m_s[m_i], m_s[m_j]);
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ m_s[static_cast<std::uint8_t>(m_s[m_i] + m_s[m_j])]);
    }
    return out;
}

}  // namespace rc4
