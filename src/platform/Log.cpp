#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace platform::Log {

namespace {

// Lines are short; a frame's worth fits many times over, so the buffer fills only in a flood.
constexpr std::size_t kEchoBytes = 64 * 1024;
// A thread's format buffer that grew past this for one long line is given back afterwards.
constexpr std::size_t kKeptFormatBytes = 64 * 1024;

void writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDERR_FILENO, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // nowhere to report it
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Left unset until written: the ring is not touched (or paged in) before it is used.
struct Entry {
    std::uint32_t offset;
    std::uint32_t size;
};
static_assert(kCaptureBytes <= UINT32_MAX && kCaptureLineBytes <= kCaptureBytes / 4);

// The capture keeps the texts end to end in a fixed arena, in the order written, starting over
// at the front when the end is reached; the entry ring says where each line lies, oldest first.
// Every line takes at least one byte of the arena, so no two lines share a place.
// Lines may come from helper threads (HTTP, stand-in peers), so everything is locked.
struct State {
    std::mutex mutex;
    std::unique_ptr<char[]> arena{new char[kCaptureBytes]};
    std::unique_ptr<Entry[]> entries{new Entry[kCaptureLines]};
    std::size_t first = 0;  // the oldest entry
    std::size_t count = 0;
    std::size_t pos = 0;    // where the next text goes
    bool echo = true;
    std::size_t echoSize = 0;
    char echoBuffer[kEchoBytes];
};

std::atomic<State*> g_state{nullptr};

std::size_t footprint(const Entry& e) { return std::max<std::size_t>(e.size, 1); }

const Entry& oldest(const State& s) { return s.entries[s.first]; }

void dropOldest(State& s) {
    s.first = (s.first + 1) % kCaptureLines;
    --s.count;
}

void capture(State& s, std::string_view line) {
    const std::size_t size = std::min(line.size(), kCaptureLineBytes);
    const std::size_t room = std::max<std::size_t>(size, 1);
    if (s.count == kCaptureLines) dropOldest(s);
    std::size_t at = s.pos;
    if (at + room > kCaptureBytes) {
        // Start over at the front; what the last lap left beyond this point is the oldest.
        while (s.count > 0 && oldest(s).offset >= at) dropOldest(s);
        at = 0;
    }
    // The oldest lines lie right after the write point: drop those the new text covers.
    while (s.count > 0 && oldest(s).offset < at + room && oldest(s).offset + footprint(oldest(s)) > at) dropOldest(s);
    std::memcpy(s.arena.get() + at, line.data(), size);
    s.entries[(s.first + s.count) % kCaptureLines] = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)};
    ++s.count;
    s.pos = at + room;
}

std::string_view lineAt(const State& s, std::size_t i) {
    const Entry& e = s.entries[(s.first + i) % kCaptureLines];
    return {s.arena.get() + e.offset, e.size};
}

void flushLocked(State& s) {
    writeAll(s.echoBuffer, s.echoSize);
    s.echoSize = 0;
}

void echo(State& s, std::string_view line) {
    if (s.echoSize + line.size() + 1 > kEchoBytes) {
        flushLocked(s);
        if (line.size() + 1 > kEchoBytes) {
            writeAll(line.data(), line.size());
            writeAll("\n", 1);
            return;
        }
    }
    std::memcpy(s.echoBuffer + s.echoSize, line.data(), line.size());
    s.echoSize += line.size();
    s.echoBuffer[s.echoSize++] = '\n';
}

// A crash must not lose the lines of its last frame, which tell what led to it.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[std::size(kCrashSignals)];

void onCrash(int sig, siginfo_t* info, void*) {
    // No lock: the crashed thread may hold it. What is buffered is written as it stands.
    if (State* s = g_state.load(std::memory_order_relaxed); s && s->echoSize <= kEchoBytes) {
        writeAll(s->echoBuffer, s->echoSize);
        s->echoSize = 0;
    }
    // What was there before (the default, or a sanitizer's report) takes it from here: a sent
    // signal is sent again, a fault happens again when this returns.
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        if (kCrashSignals[i] == sig) sigaction(sig, &g_previous[i], nullptr);
    if (!info || info->si_code <= 0 || sig == SIGABRT) raise(sig);
}

void installFlushes() {
    std::atexit([] { flush(); });
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
        struct sigaction a {};
        a.sa_sigaction = onCrash;
        a.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&a.sa_mask);
        sigaction(kCrashSignals[i], &a, &g_previous[i]);
    }
}

State& state() {
    // Never destroyed: helper threads and exit handlers may still write while the process ends.
    static State* const s = [] {
        auto* made = new State;
        g_state.store(made);
        installFlushes();
        return made;
    }();
    return *s;
}

// Lines are still written while the process ends (exit handlers, destructors of statics), after
// the thread's own buffer is gone: the flag, which needs no destructor, outlives it.
thread_local bool t_bufferGone = false;

struct ThreadBuffer {
    fmt::memory_buffer buffer;
    ~ThreadBuffer() { t_bufferGone = true; }
};

fmt::memory_buffer* threadBuffer() {
    if (t_bufferGone) return nullptr;
    thread_local ThreadBuffer b;
    return &b.buffer;
}

thread_local bool t_bufferInUse = false;

}  // namespace

namespace detail {

LineBuffer::LineBuffer() : m_buffer(&m_own), m_borrowed(!t_bufferInUse) {
    if (!m_borrowed) return;
    if (fmt::memory_buffer* b = threadBuffer()) {
        t_bufferInUse = true;
        m_buffer = b;
        m_buffer->clear();
    } else {
        m_borrowed = false;
    }
}

LineBuffer::~LineBuffer() {
    if (!m_borrowed) return;
    if (m_buffer->capacity() > kKeptFormatBytes) *m_buffer = fmt::memory_buffer();
    t_bufferInUse = false;
}

}  // namespace detail

void write(std::string_view line) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo) echo(s, line);
    capture(s, line);
}

void setEcho(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!on) flushLocked(s);
    s.echo = on;
}

void flush() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    flushLocked(s);
}

std::vector<std::string> captured() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    out.reserve(s.count);
    for (std::size_t i = 0; i < s.count; ++i) out.emplace_back(lineAt(s, i));
    return out;
}

bool contains(std::string_view text) { return count(text) > 0; }

int count(std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (std::size_t i = 0; i < s.count; ++i)
        if (lineAt(s, i).find(text) != std::string_view::npos) ++n;
    return n;
}

void clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.first = 0;
    s.count = 0;
    s.pos = 0;
}

}  // namespace platform::Log
