#pragma once
// Free-form text log of the client: every line goes to stderr and to an in-memory capture
// that tests read. Never pass a secret (login secret, password, token, auth line) to it.
//
// A line costs a copy into the capture and one into the stderr buffer; nothing is allocated
// per line once the thread's format buffer has grown to its longest line. The capture is a
// fixed ring (the oldest lines give way), and stderr is written when the frame ends (the
// director calls flush through platform::endFrame), when its buffer is full, at exit and on a
// crash.

#include <fmt/format.h>

#include <concepts>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace Log {

// Writes one line.
void write(std::string_view line);

namespace detail {
// The calling thread's format buffer, emptied; a fresh one of the caller's when it is already
// in use further up the stack (a formatter that logs).
class LineBuffer {
public:
    LineBuffer();
    ~LineBuffer();
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    fmt::memory_buffer& get() { return *m_buffer; }

private:
    fmt::memory_buffer* m_buffer;
    fmt::memory_buffer m_own;  // inline storage; only used when nested
    bool m_borrowed;
};
}  // namespace detail

// Writes one line formatted with {fmt}, into a buffer the thread reuses.
template <class... Args>
void writef(fmt::format_string<Args...> f, Args&&... args) {
    detail::LineBuffer line;
    fmt::format_to(fmt::appender(line.get()), f, std::forward<Args>(args)...);
    write(std::string_view(line.get().data(), line.get().size()));
}

// A line put together by hand on the stack, then written: for a line written for every frame or
// message, where running a format would cost more than the rest of the line's way to stderr.
//     (Log::Line() << "length: " << n << ", type: " << name).write();
class Line {
public:
    Line() {}  // not `= default`: Line() would zero the room first
    Line& operator<<(std::string_view text) {
        if (m_long.empty() && text.size() <= sizeof m_text - m_size) {
            std::memcpy(m_text + m_size, text.data(), text.size());
            m_size += text.size();
        } else {
            spill(text);
        }
        return *this;
    }
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Line& operator<<(T n) {
        const fmt::format_int digits(n);
        return *this << std::string_view(digits.data(), digits.size());
    }
    void write() const { Log::write(m_long.empty() ? std::string_view(m_text, m_size) : std::string_view(m_long)); }

private:
    // A line longer than the stack's room goes on in a string.
    void spill(std::string_view text) {
        if (m_long.empty()) m_long.assign(m_text, m_size);
        m_long += text;
    }

    char m_text[256];
    std::size_t m_size = 0;
    std::string m_long;
};

// Whether lines also go to stderr (on by default; tests may turn it off).
void setEcho(bool on);
// Hands the lines buffered for stderr to it now.
void flush();

// The capture: the newest lines written since the last clear, oldest first. It holds at most
// kCaptureLines lines and kCaptureBytes bytes of text; a longer line is kept cut to
// kCaptureLineBytes.
inline constexpr std::size_t kCaptureLines = 65536;
inline constexpr std::size_t kCaptureBytes = std::size_t{4} << 20;
inline constexpr std::size_t kCaptureLineBytes = std::size_t{256} << 10;
std::vector<std::string> captured();
// True when some captured line contains the text.
bool contains(std::string_view text);
// Number of captured lines that contain the text.
int count(std::string_view text);
void clear();

}  // namespace Log

}  // namespace platform
