#pragma once
// The registry of time-limited events: which events the feature switches have online, their
// time left and the text of their period. Only the lucky draws' share is built: each draw's
// controller registers its switch index from its own load(); going on or off re-lays out the home
// screen's activity icons.

#include "frame/ModelManager.h"

#include <string>

namespace YYActivitySystem {

// Switch indexes of the lucky draws.
inline constexpr int TANBAO = 11;
inline constexpr int XIANSHIZHANJIAN = 13;
inline constexpr int ZHUANPAN = 14;
inline constexpr int DENGLUFANPAI = 26;
inline constexpr int BAOXIANGDH = 27;
inline constexpr int LIMIT_CAPTAIN = 32;
// The captain draw shows only when its event starts this long after the server's opening day.
inline constexpr long long LIMIT_CAPTAIN_DELAY = 1641600;

struct TimeLeft {
    long long days = 0, hours = 0, minutes = 0, seconds = 0;
};

// Registers the open flag of the index with the feature switches (off until switched on).
void registerOpenFlag(int index);
// The flag the switch check last set; false for an index nobody registered.
bool isOpen(int index);

bool getTanbaoIsOpenFlag();
bool getBaoxiangDHIsOpenFlag();
bool getZhuanpanIsOpenFlag();
bool getDenglufanpaiIsOpenFlag();
bool getXianshizhanjianIsOpenFlag();
// Online, and its raw start at least LIMIT_CAPTAIN_DELAY after 23:59:59 of the server's opening
// day (in the server's zone).
bool getLimitCaptainIsOpenFlag();

// The event's end (display clock) less the display clock; all 0 once it has passed or without a
// record.
TimeLeft timeLeft(int index);

// "M<month>D ~ M<month>D<hour>" from the device's local calendar of the record's raw start and
// end: the end hour is counted 1 to 24.
std::string getActivityDateString(const ModelManager::ActivityRecord& record);

// The parameter text with every line break removed, split at "|" (an empty text gives none).
std::vector<std::string> splitPara(const std::string& para);

}  // namespace YYActivitySystem
