#pragma once
// The broadcast router and ticker. Every server broadcast (DseBroadcast) becomes a broadcast
// entry: plain texts, templates filled from their parameters, and idle tips. The router puts
// entries into the chat channels (world, camp, cross-server camp), hands camp-battle entries to
// their report lists, and queues entries for the banner: the ticker strip of the home HUD or of
// a camp-battle HUD, on which one entry at a time scrolls from right to left in 20 s. When the
// queue is empty on the home HUD an idle tip takes the banner.
//
// The HUDs own their strips; the router owns the queue, the run flag and the drawing on a strip.

#include "engine/Geometry.h"
#include "social/BroadcastEntry.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class DseBroadcast;

namespace engine {
class Node;
}

namespace RadioSystem {

inline constexpr int PLAIN_PRIORITY = 100;
inline constexpr int TIP_PRIORITY = 1;
inline constexpr double SCROLL_SECONDS = 20;
// The banner's text size, and the height on the strip its line is centred at.
inline constexpr float FONT_SIZE = 18;
inline constexpr float LINE_Y = 15;
// The idle-tip rule: after this many whole days of the server only tips with isSys 0 are drawn.
inline constexpr int SYSTEM_TIP_DAYS = 3;
// The hex colours of the camps 0 to 3 in camp broadcasts.
inline constexpr const char* COLOR_16_LIST[] = {"c1c1c1", "00c6ff", "ff2729", "00f445"};

// The camp broadcast ids (both camp battles use the same sets): camp broadcasts, those that also
// go to the camp chat, those that also go to the report list.
bool isCampRadio(int id);
bool isNeedRadio(int id);
bool isReportRadio(int id);

// Empty queue, run flag clear; fills the tick row "RadioSystem.showRadio".
void load();

// Routes, queues and sorts one server broadcast, then starts the banner if it is free.
void addRadio(const DseBroadcast& msg);
// The formatted slots of a template from its raw parameters; may change slots of `color`.
std::map<int, std::string> getParam(const std::vector<std::string>& param, int id, std::map<int, std::string>& color);
// Starts the head of the queue on the first strip there is while no banner runs; once a second
// and after each banner.
void showRadio();
// Draws the entry on the strip and scrolls it; mode 1 home HUD, 2 a camp HUD (drawn alike).
void showRadioToUI(const BroadcastEntry& entry, engine::Node* strip, int mode);
// Drops the entry being shown from the queue (the banner's end).
void deleteRadio();
void setRunFlag(bool run);
bool getRunFlag();
// Run flag cleared and queue emptied (every scene change).
void clearList();

// The queue as it stands, head first.
std::vector<BroadcastEntry> queue();

// The colour of an item quality in broadcasts; none outside 1 to 5.
std::optional<std::string> itemQualityColor(int quality);
// Six hex digits "RRGGBB" to a colour; white for anything else (a sign, a blank, "0x", more or
// fewer digits).
engine::Color3B hexColor(const std::string& text);

}  // namespace RadioSystem
