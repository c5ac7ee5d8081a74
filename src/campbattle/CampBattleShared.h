#pragma once
// What the camp battle and the cross-server battle controllers do alike: the toasts, the time of
// day texts, the opening window of a settings row, the report list and the camp ranking.

#include "social/RadioSystem.h"

#include "common.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CampBattleBaseRow;
class CampBattlePortOptData;

namespace CampBattleShared {

// White on the alert layer, as every toast of both battles.
void toastText(const std::string& text);
// A server's refusal: the text of the base key followed by the code; a code without a text of its
// own shows the base key's text with the code.
void refusal(const std::string& base, int code);
// The pieces after the first of a "|"-separated time of day.
std::vector<std::string> timeOfDay(const std::string& text);

// When the harbour shows a battle's entry: the weekdays, level, days since opening and daily
// window of its settings row.
struct OpeningWindow {
    bool isStart = false;
    bool watch = false;
    bool watchPending = false;  // asked before the server's opening was known

    bool openCondition(const CampBattleBaseRow& base) const;
    void checkNeedUpdate(const CampBattleBaseRow& base);
    // The per-second step of the window.
    void step(const CampBattleBaseRow& base, std::int64_t now);
};

// The lobby's countdown to the state message's start: -1 outside the window, 0 once it runs.
long long lobbyCountdown(const CampBattleBaseRow& base, const std::vector<std::string>& start,
                         const std::vector<std::string>& end, std::int64_t now);

// At most REPORT_LIMIT reports, newest first.
class ReportList {
public:
    void add(const ::BroadcastEntry& entry, std::int64_t now);
    // 0 all, 1 attacks (id 11), 2 defences (12), 3 the others; any other kind none.
    std::vector<::BroadcastEntry> get(int kind) const;
    void clear() { m_list.clear(); }

private:
    std::vector<::BroadcastEntry> m_list;
};

// The camps in rank order: more resource, more ports, the holder of the tie-break port.
void rankCamps(std::vector<CampData>& camps, const CampBattlePortOptData* tieBreakPort);

}  // namespace CampBattleShared
