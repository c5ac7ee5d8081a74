/*
 * Packs integers into one byte string, high byte first, and unpacks them from a separate read
 * position. Writes go to the end and never move that position, so one buffer can be filled and
 * read in turn.
 */
#include "platform/ByteBuffer.h"

namespace platform {

void ByteBuffer::writeU16(uint16_t v) {
    // 0x1234 is stored as the bytes 12 34.
    const char b[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    m_bytes.append(b, 2);
}

void ByteBuffer::writeU32(uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF),
                       static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
    m_bytes.append(b, 4);
}

void ByteBuffer::writeI32(int32_t v) { writeU32(static_cast<uint32_t>(v)); }

void ByteBuffer::append(const void* data, std::size_t size) {
    // A null pointer or a zero size appends nothing.
    if (data && size > 0) m_bytes.append(static_cast<const char*>(data), size);
}

std::optional<uint16_t> ByteBuffer::readU16() {
    if (remaining() < 2) return std::nullopt;
    // Unsigned bytes matter: a plain char holding 0xFF may be negative and would spoil the OR
    // below.
    auto b = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_read);
    m_read += 2;
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

std::optional<uint32_t> ByteBuffer::readU32() {
    if (remaining() < 4) return std::nullopt;
    auto b = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_read);
    m_read += 4;
    // Each byte is widened first, since 0x80 or more shifted left by 24 does not fit a signed int.
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

std::optional<int32_t> ByteBuffer::readI32() {
    auto v = readU32();
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<std::string> ByteBuffer::readBytes(std::size_t n) {
    if (remaining() < n) return std::nullopt;
    std::string out = m_bytes.substr(m_read, n);
    m_read += n;
    return out;
}

bool ByteBuffer::setReadPosition(std::size_t pos) {
    // A position equal to the size is allowed and means nothing is left to read.
    if (pos > m_bytes.size()) return false;
    m_read = pos;
    return true;
}

void ByteBuffer::discardRead() {
    // Positions saved before this call no longer match, as the remaining bytes move to the front.
    m_bytes.erase(0, m_read);
    m_read = 0;
}

void ByteBuffer::clear() {
    m_bytes.clear();
    m_read = 0;
}

}  // namespace platform
