#pragma once
// Small utilities every module may use: list slicing, dumps, file readers, error and debug
// logging, and a few geometry and text helpers.

#include "platform/Log.h"

#include <fmt/printf.h>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
}

namespace utils {

// Elements from position `from` up to but not including `to`, 1-based. `from` defaults to 1,
// `to` to size + 1; a negative position counts from the end (-1 is the last). Positions
// outside the list add nothing.
template <class T>
std::vector<T> table_slice(const std::vector<T>& list, std::optional<long long> from = std::nullopt,
                           std::optional<long long> to = std::nullopt) {
    const long long n = static_cast<long long>(list.size());
    long long a = from.value_or(1);
    long long b = to.value_or(n + 1);
    if (a < 0) a = n + a + 1;
    if (b < 0) b = n + b + 1;
    std::vector<T> out;
    for (long long i = std::max(a, 1LL); i < b && i <= n; ++i) out.push_back(list[static_cast<size_t>(i - 1)]);
    return out;
}

// Text dump of a table: one line per entry, each begun by `indent` blanks; array entries as
// their value in double quotes, object entries as key = "value"; a nested table as a line "{",
// its dump indented two more, and a line "}". A value that is not a table gives its text and a
// line break.
std::string table_print(const nlohmann::json& value, int indent = 0);

// "nil" for null, the dump for a table, a text unchanged, anything else as its text.
std::string to_string(const nlohmann::json& value);

// A JSON number read as an int: a whole number within int's range, or nothing (a fraction, a
// value out of range such as 1e30, or no number at all). Web replies read their whole numbers
// through it, so a reply with an out-of-range value is a bad reply rather than a wrapped one.
std::optional<int> jsonInt(const nlohmann::json& value);

// Files, resolved through the resource search paths (the writable folder first). A path ending
// in "/" is never a file.
bool checkFile(const std::string& path);
// Logs "FileCheck" with checkFile's answer and "readFile: " with the full path; nothing when
// the file is missing or unreadable.
std::optional<std::string> readFile(const std::string& path);
// The same for the protected data files (the host's reader gives their plain text).
std::optional<std::string> readFileByCryto(const std::string& path);

// "##########Error:" + text.
void errorLog(std::string_view text);

// Tag that begins every debug line.
inline constexpr std::string_view DEBUG_TAG = "[DEBUG] ";
bool debugEnabled();
void writeDebugLine(std::string_view text);

// One debug line: the message used as a printf-style format with the further values. A format
// that does not fit its values writes the message as it stands.
template <class... Args>
void debugLog(std::string_view message, const Args&... args) {
    if (!debugEnabled()) return;
    if constexpr (sizeof...(Args) == 0) {
        writeDebugLine(message);
    } else {
        std::string text;
        try {
            text = fmt::sprintf(message, args...);
        } catch (...) {
            text = std::string(message);
        }
        writeDebugLine(text);
    }
}
// A table message is dumped: "Table", "{", one "[key] => value" line per entry indented four
// blanks per level (nested tables as "[key] => Table" and their own braces), "}", an empty line.
void debugLog(const nlohmann::json& table);

// Half up to the given decimals.
double round(double number, int digits = 0);
// -1 or 1, each with chance one half.
int branch();
// Direction from the first point to the second in degrees: 0 along +x, growing clockwise
// (90 straight down); 0 for equal points.
double angleCompute(double x1, double y1, double x2, double y2);
// Into [0, 360).
double reAngle(double degrees);
// Angle between the lines of two directions, folded into [0, 90].
double intersectionAngle(double a, double b);
std::array<double, 2> centerCompute(double x1, double y1, double x2, double y2);
// H:MM:SS with the hours unpadded.
std::string converttimetostr(long long seconds);
// Every value, nested tables included, turned into a number in place (null when it is none);
// anything but a table gives null.
nlohmann::json tonumber_array(nlohmann::json& table);
// The text forms of the elements, joined.
std::string arrayToString(const std::vector<std::string>& list);
std::string arrayToString(const std::vector<double>& list);

// A sprite of the image ("#name.png" for a frame) drawn with additive blending.
std::shared_ptr<engine::Sprite> createLight(const std::string& image);

// Calls fn after the delay (seconds) from the engine's scheduler; an exception it throws is
// dropped.
void delayCall(double seconds, std::function<void()> fn);

// Calls a hook when it is set; an empty hook is skipped.
template <class F, class... A>
void callIf(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace utils
