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

#include <cstddef>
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
    fmt::format_to(std::back_inserter(line.get()), f, std::forward<Args>(args)...);
    write(std::string_view(line.get().data(), line.get().size()));
}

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
