#pragma once
// Time text and time zones: countdown text, the server's zone name, and the shift of server
// timestamps into the client's display clock.
//
// The server's wall time is taken as timestamp + zone * 3600 broken down as UTC, so it never
// depends on the zone of the machine or on the device offset of some other date. The display
// clock (timeZoneChange) moves a timestamp by the server's zone less the device's offset at
// that instant, for callers that read it with the device's local calendar.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace GlobalSystem {

// Remaining time of an event, split into its days, hours, minutes and seconds.
struct TimeLeft {
    long long days = 0, hours = 0, minutes = 0, seconds = 0;
};

// Hours, minutes and seconds, each at least two digits, joined by ":"; mode 1 leaves the hours
// out (minutes stay below 60). A negative duration shows as 00:00:00 (00:00 in mode 1).
std::string formatDate(long long seconds, int mode = 0);

// "UTC" for 0, else "UTC+08:00" / "UTC-05:00".
std::string getTimeZoneStr(int zoneHours);

// The device's offset from UTC at the given instant, in seconds (the platform clock's zone).
int deviceOffset(int64_t timestamp);

// timestamp + zone * 3600 - the device's offset.
int64_t timeZoneChange(int64_t timestamp, int zoneHours);
// The same with the server's zone from the zone source.
int64_t timeZoneChange(int64_t timestamp);

// The calendar date and time of day in the server's zone of a server timestamp.
std::tm serverWallTime(int64_t timestamp, int zoneHours);
// strftime of serverWallTime; by default "%Y-%m-%d %H:%M:%S".
std::string formatServerTime(int64_t timestamp, int zoneHours, std::string_view format = "%Y-%m-%d %H:%M:%S");

// Where the one-argument forms read the server's zone: the player's clock, which the app frame
// cannot see; the game layer sets it once per run (connectCore). 0 without a source.
void setServerZoneSource(std::function<int()> source);
int serverZone();

}  // namespace GlobalSystem
