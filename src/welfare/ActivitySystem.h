#pragma once
// The welfare controller's hold of the server's opening time: the server sends it once after
// login, unasked, and the welfare countdowns, the camp battles' open conditions, the feature
// switches and the broadcast router count the days since the server opened from it.

#include <optional>

class DseStartServerActivity;

namespace ActivitySystem {

// Takes the first entry's start; an empty list changes nothing.
void setStartTime(const DseStartServerActivity& msg);
// The opening shifted as the display clock is; none before the message came.
std::optional<long long> getServerStartTime();
// The opening as the server sent it (raw clock).
std::optional<long long> getRawServerStartTime();
// Whole 24-hour periods from the opening to the display clock; none while unknown.
std::optional<long long> daysSinceOpening();

// The start time is kept across logins (a new server's message replaces it); fills the handler row.
void load();

}  // namespace ActivitySystem
