#pragma once
// Free-form text log of the client: every line goes to stderr and to an in-memory capture
// that tests read. Never pass a secret (login secret, password, token, auth line) to it.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace Log {

// Writes one line.
void write(std::string_view line);

// Writes one line formatted with {fmt}.
template <class... Args>
void writef(fmt::format_string<Args...> f, Args&&... args) {
    write(fmt::format(f, std::forward<Args>(args)...));
}

// Whether lines also go to stderr (on by default; tests may turn it off).
void setEcho(bool on);

// The capture: every line written since the last clear, oldest first.
std::vector<std::string> captured();
// True when some captured line contains the text.
bool contains(std::string_view text);
// Number of captured lines that contain the text.
int count(std::string_view text);
void clear();

}  // namespace Log

}  // namespace platform
