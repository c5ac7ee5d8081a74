#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace platform::Log {

namespace {

// Lines may come from helper threads (HTTP, stand-in peers), so the capture is locked.
struct State {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool echo = true;
};

State& state() {
    static State s;
    return s;
}

constexpr size_t kMaxCaptured = 100000;

}  // namespace

void write(std::string_view line) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.lines.size() >= kMaxCaptured) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCaptured / 2);
    s.lines.emplace_back(line);
}

void setEcho(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

std::vector<std::string> captured() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

bool contains(std::string_view text) { return count(text) > 0; }

int count(std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (const auto& l : s.lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

}  // namespace platform::Log
