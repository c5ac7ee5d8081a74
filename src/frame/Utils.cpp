/*
 * Turns JSON tables into readable text, reads files with logging, and supplies small number, angle
 * and scheduling helpers. Two recursive walkers do the dumping: printInto collects a string for
 * table_print, while dumpInto sends each line to the debug log, and both take the text of plain
 * values from valueText. The two file readers share readThrough and differ only in its last
 * platform call. Nothing is kept between calls except the random generator in branch.
 */
#include "frame/Utils.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "frame/Convert.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <filesystem>
#include <numbers>
#include <random>

namespace utils {

namespace {

// Strings come out bare, where dump() would quote and escape them. Numbers pass through double, so
// integers beyond 2^53 can lose their last digits.
std::string valueText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "nil";
    if (v.is_number()) return Convert::numberText(v.get<double>());
    return v.dump();
}

// A nested table is printed without its key: {"a":"x","b":["y"]} gives a = "x", then {, an
// indented "y" and }.
void printInto(std::string& out, const nlohmann::json& table, int indent) {
    const std::string pad(static_cast<size_t>(std::max(0, indent)), ' ');
    for (auto it = table.begin(); it != table.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_structured()) {
            out += pad + "{\n";
            printInto(out, v, indent + 2);
            out += pad + "}\n";
        } else if (table.is_array()) {
            out += pad + "\"" + valueText(v) + "\"\n";
        } else {
            out += pad + it.key() + " = \"" + valueText(v) + "\"\n";
        }
    }
}

void dumpInto(const nlohmann::json& table, int level) {
    const std::string pad(static_cast<size_t>(level) * 4, ' ');
    long long index = 0;
    for (auto it = table.begin(); it != table.end(); ++it) {
        ++index;
        // Array entries are numbered from 1, not from the JSON index 0.
        const std::string key = table.is_array() ? std::to_string(index) : it.key();
        const nlohmann::json& v = it.value();
        if (v.is_structured()) {
            writeDebugLine(pad + "[" + key + "] => Table");
            writeDebugLine(pad + "{");
            dumpInto(v, level + 1);
            writeDebugLine(pad + "}");
        } else {
            writeDebugLine(pad + "[" + key + "] => " + valueText(v));
        }
    }
}

std::optional<std::string> readThrough(const std::string& path, bool protectedFile) {
    // The check is for the log only; its answer doesn't decide whether the read is tried.
    platform::Log::writef("FileCheck {}", checkFile(path) ? "true" : "false");
    const std::string full = platform::FileSystem::fullPath(path);
    platform::Log::writef("readFile: {}", full);
    if (full.empty() || path.empty() || path.back() == '/') return std::nullopt;
    return protectedFile ? platform::FileSystem::readProtected(full) : platform::FileSystem::readText(full);
}

}  // namespace

std::string table_print(const nlohmann::json& value, int indent) {
    if (!value.is_structured()) return valueText(value) + "\n";
    std::string out;
    printInto(out, value, indent);
    return out;
}

std::optional<int> jsonInt(const nlohmann::json& value) {
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Must come before the signed test, since is_number_integer is also true for unsigned values.
    // Read as long long, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(hi)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v < lo || v > hi) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The range is checked before the cast because converting a double that doesn't fit an int
        // is undefined. 3.0 gives 3, while 2.5 and 1e30 give nothing.
        if (!std::isfinite(v) || v != std::trunc(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
            return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

std::string to_string(const nlohmann::json& value) {
    if (value.is_structured()) return table_print(value);
    return valueText(value);
}

bool checkFile(const std::string& path) {
    if (path.empty() || path.back() == '/') return false;
    if (platform::Platform::target() == "mac") {
        // The error_code overload makes a failed query answer false instead of throwing.
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    }
    const std::string full = platform::FileSystem::fullPath(path);
    return !full.empty() && platform::FileSystem::exists(full);
}

std::optional<std::string> readFile(const std::string& path) { return readThrough(path, false); }

std::optional<std::string> readFileByCryto(const std::string& path) { return readThrough(path, true); }

void errorLog(std::string_view text) { platform::Log::writef("##########Error:{}", text); }

bool debugEnabled() { return true; }

void writeDebugLine(std::string_view text) { platform::Log::writef("{}{}", DEBUG_TAG, text); }

void debugLog(const nlohmann::json& table) {
    if (!debugEnabled()) return;
    if (!table.is_structured()) {
        // A null message writes no line at all.
        if (!table.is_null()) writeDebugLine(valueText(table));
        return;
    }
    writeDebugLine("Table");
    writeDebugLine("{");
    dumpInto(table, 1);
    writeDebugLine("}");
    writeDebugLine("");
}

double round(double number, int digits) {
    const double scale = std::pow(10.0, digits);
    // Halves go towards positive infinity, also below zero: 2.5 gives 3 and -2.5 gives -2.
    return std::floor(number * scale + 0.5) / scale;
}

int branch() {
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 1)(gen) ? 1 : -1;
}

double reAngle(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0) r = 0;  // -1e-18 and the like round up to 360
    return r;
}

// From (0, 0) to (0, -5), dy is -5 and atan2(5, 0) gives 90, straight down.
double angleCompute(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0) return 0;
    // y grows upwards, so clockwise on screen is the negative mathematical sense.
    return reAngle(std::atan2(-dy, dx) * 180.0 / std::numbers::pi);
}

// Lines have no direction, so opposite headings count as equal. For 350 and 10 the difference is
// 340, folded to 20; a difference of 200 also gives 20, and 100 gives 80.
double intersectionAngle(double a, double b) {
    const double d = reAngle(a - b);
    if (d > 270) return 360 - d;
    if (d > 180) return d - 180;
    if (d > 90) return 180 - d;
    return d;
}

std::array<double, 2> centerCompute(double x1, double y1, double x2, double y2) {
    return {(x1 + x2) / 2, (y1 + y2) / 2};
}

std::string converttimetostr(long long seconds) {
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

// Changes the caller's table through the reference and returns a copy of it; the recursive calls
// need only the change in place. Booleans become null, as do strings that asNumber can't read.
nlohmann::json tonumber_array(nlohmann::json& table) {
    if (!table.is_structured()) return nullptr;
    for (auto& v : table) {
        if (v.is_structured()) {
            tonumber_array(v);
        } else if (v.is_number()) {
            // already a number
        } else if (v.is_string()) {
            auto n = Convert::asNumber(v.get<std::string>());
            v = n ? nlohmann::json(*n) : nlohmann::json(nullptr);
        } else {
            v = nullptr;
        }
    }
    return table;
}

std::string arrayToString(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& s : list) out += s;
    return out;
}

// No separator is put between the numbers, so the elements can't be told apart again.
std::string arrayToString(const std::vector<double>& list) {
    std::string out;
    for (double d : list) out += Convert::numberText(d);
    return out;
}

std::shared_ptr<engine::Sprite> createLight(const std::string& image) {
    auto sprite = engine::Sprite::create(image);
    sprite->setBlendFunc(engine::BlendFunc::additive());
    return sprite;
}

// An empty fn is never scheduled and a negative delay counts as 0. Whatever fn captures by
// reference or pointer must stay valid until it has run.
void delayCall(double seconds, std::function<void()> fn) {
    if (!fn) return;
    engine::Director::instance().scheduler().scheduleOnce(
        [fn = std::move(fn)](double) {
            try {
                fn();
            } catch (...) {
            }
        },
        std::max(0.0, seconds), false);
}

}  // namespace utils
