#pragma once
// The byte layout of the game connection, shared by the client, the test peer and the stand-in
// server. Every integer is in network byte order (big-endian).
//
// Client to server: u16 length (body + 6), u16 type, u32 constant 1, body.
// Server to client: u32 length (body + 4), u16 type, u16 index, body.
// Before the first frame the client sends the gateway header (plain ASCII) and the auth line
// (u16 byte count, then "a,<uid>,<secret>" with no terminator).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Wire {

inline constexpr std::size_t kHeaderSize = 8;
// The 16-bit outbound length counts 6 header bytes too.
inline constexpr std::size_t kMaxClientBody = 0xFFFF - 6;
// Inbound lengths outside these bounds cannot be a frame of the server: the stream is broken.
inline constexpr std::uint32_t kMinServerLength = 4;
inline constexpr std::uint32_t kMaxServerLength = 16u << 20;

struct ClientHeader {
    std::uint16_t length = 0;  // body + 6
    std::uint16_t type = 0;
    std::uint32_t constant = 0;
    std::size_t bodySize() const { return length >= 6 ? length - 6u : 0u; }
};

struct ServerHeader {
    std::uint32_t length = 0;  // body + 4
    std::uint16_t type = 0;
    std::uint16_t index = 0;
};

inline void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xFF));
}
inline void putU32(std::string& out, std::uint32_t v) {
    putU16(out, static_cast<std::uint16_t>(v >> 16));
    putU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}
inline std::uint16_t getU16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>((u[0] << 8) | u[1]);
}
inline std::uint32_t getU32(const char* p) {
    return (static_cast<std::uint32_t>(getU16(p)) << 16) | getU16(p + 2);
}

// Header of a client frame whose body has bodySize bytes (at most kMaxClientBody).
inline void appendClientHeader(std::string& out, std::uint16_t type, std::size_t bodySize) {
    putU16(out, static_cast<std::uint16_t>(bodySize + 6));
    putU16(out, type);
    putU32(out, 1);
}
inline void appendServerHeader(std::string& out, std::uint16_t type, std::uint16_t index, std::size_t bodySize) {
    putU32(out, static_cast<std::uint32_t>(bodySize + 4));
    putU16(out, type);
    putU16(out, index);
}

// p holds at least kHeaderSize bytes.
inline ClientHeader readClientHeader(const char* p) { return {getU16(p), getU16(p + 2), getU32(p + 4)}; }
inline ServerHeader readServerHeader(const char* p) { return {getU32(p), getU16(p + 4), getU16(p + 6)}; }

// "tgw_17_forward\r\nHost: <host>:<port>\r\n\r\n"
std::string gatewayHeader(std::string_view host, int port);
inline constexpr std::string_view kGatewayEnd = "\r\n\r\n";

// The auth line; nothing when the text is too long for its 16-bit count.
std::optional<std::string> authLine(std::string_view uid, std::string_view secret);

// A whole client frame, or nothing when the body is too long.
std::optional<std::string> clientFrame(std::uint16_t type, std::string_view body);
std::string serverFrame(std::uint16_t type, std::string_view body, std::uint16_t index = 0);

}  // namespace Wire
