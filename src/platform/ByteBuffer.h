#pragma once
// Bytes of frame headers and bodies. Integers are written and read in network byte order
// (big-endian). Reads advance a read position and never run past the end: a read that would
// gives nothing and leaves the position where it was.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::string_view bytes) : m_bytes(bytes) {}

    void writeU16(uint16_t v);
    void writeU32(uint32_t v);
    void writeI32(int32_t v);
    void append(std::string_view bytes) { m_bytes.append(bytes); }
    void append(const void* data, std::size_t size);

    std::optional<uint16_t> readU16();
    std::optional<uint32_t> readU32();
    std::optional<int32_t> readI32();
    // The next n bytes, or nothing when fewer remain.
    std::optional<std::string> readBytes(std::size_t n);

    std::size_t readPosition() const { return m_read; }
    // Moves the read position (for example back to re-read a header); false past the end.
    bool setReadPosition(std::size_t pos);
    std::size_t remaining() const { return m_bytes.size() - m_read; }
    // Drops the bytes already read, so the buffer holds only what is still to come.
    void discardRead();

    const char* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }
    std::string_view bytes() const { return m_bytes; }
    void clear();

private:
    std::string m_bytes;
    std::size_t m_read = 0;
};

}  // namespace platform
