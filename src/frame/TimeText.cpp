#include "frame/TimeText.h"

#include "platform/Clock.h"

#include <fmt/format.h>

#include <cstdlib>

namespace GlobalSystem {

namespace {

struct State {
    std::function<int()> zoneSource;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::string formatDate(long long seconds, int mode) {
    if (seconds < 0) seconds = 0;
    const long long hours = seconds / 3600;
    const long long minutes = (seconds % 3600) / 60;
    const long long secs = seconds % 60;
    if (mode == 1) return fmt::format("{:02}:{:02}", minutes, secs);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
}

std::string getTimeZoneStr(int zoneHours) {
    if (zoneHours == 0) return "UTC";
    return fmt::format("UTC{}{:02}:00", zoneHours > 0 ? '+' : '-', std::abs(zoneHours));
}

int deviceOffset(int64_t timestamp) { return platform::clock().utcOffsetSeconds(timestamp); }

// The device's offset at the instant converted, not at 1970: in a zone with summer time, or one
// whose offset has changed since, that offset would put every display time an hour or more out.
int64_t timeZoneChange(int64_t timestamp, int zoneHours) {
    return timestamp + static_cast<int64_t>(zoneHours) * 3600 - deviceOffset(timestamp);
}

int64_t timeZoneChange(int64_t timestamp) { return timeZoneChange(timestamp, serverZone()); }

std::tm serverWallTime(int64_t timestamp, int zoneHours) {
    const std::time_t t = static_cast<std::time_t>(timestamp + static_cast<int64_t>(zoneHours) * 3600);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

std::string formatServerTime(int64_t timestamp, int zoneHours, std::string_view format) {
    const std::tm tm = serverWallTime(timestamp, zoneHours);
    const std::string f(format);
    char buf[256];
    const size_t n = std::strftime(buf, sizeof buf, f.c_str(), &tm);
    return std::string(buf, n);
}

void setServerZoneSource(std::function<int()> source) { state().zoneSource = std::move(source); }

int serverZone() {
    const auto& source = state().zoneSource;
    return source ? source() : 0;
}

}  // namespace GlobalSystem
