/*
 * Holds rules that need no particular battle: refusal texts, the opening window, the lobby
 * countdown, the report list and the ranking of camps. The functions work on the rows, times and
 * lists passed in, together with the player's level, the weekday and the days since opening.
 * OpeningWindow carries state between calls: checkNeedUpdate decides whether today is watched, and
 * step then switches isStart as time passes.
 */
#include "campbattle/CampBattleShared.h"

#include "campbattle/CampBattlePortOptData.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "welfare/ActivitySystem.h"

#include <algorithm>

namespace CampBattleShared {

void toastText(const std::string& text) { GlobalSystem::Wind_Words(nullptr, text, 255, 0, 0); }

void refusal(const std::string& base, int code) {
    const std::string key = base + std::to_string(code);
    // A text stored under the joined key wins, so base "err_" with code 3 looks for "err_3";
    // otherwise the base text is used with the code as its argument.
    toastText(Config_LocaleText::hasKey(key) ? Config_LocaleText::lang(key) : Config_LocaleText::lang(base, code));
}

std::vector<std::string> timeOfDay(const std::string& text) {
    std::vector<std::string> pieces;
    std::string cur;
    for (char c : text) {
        if (c == '|') {
            pieces.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    pieces.push_back(cur);
    // Drops what stands before the first bar: "1|20|30" gives 20 and 30, and text without a bar
    // gives an empty list. There is at least one piece here, so the erase is valid.
    pieces.erase(pieces.begin());
    return pieces;
}

bool OpeningWindow::openCondition(const CampBattleBaseRow& base) const {
    const auto days = ActivitySystem::daysSinceOpening();
    return days && *days >= base.beginDay && PlayerOptData::getLevel() >= base.reqLevel;
}

void OpeningWindow::checkNeedUpdate(const CampBattleBaseRow& base) {
    const auto days = ActivitySystem::daysSinceOpening();
    // The opening comes with its own message after the player record: ask again once it is known.
    watchPending = !days;
    if (!days) return;
    // Before the first day nothing is watched. On a later day that is not a battle day, watch
    // keeps its value.
    if (base.beginDay - *days > 0) watch = false;
    else if (base.checkIsOpen(CampBattleSystem::weekday())) watch = true;
}

void OpeningWindow::step(const CampBattleBaseRow& base, std::int64_t t) {
    if (watchPending) checkNeedUpdate(base);
    if (!watch || PlayerOptData::getLevel() < base.reqLevel) return;
    const auto start = CampBattleSystem::todayAt(base.startTime);
    const auto end = CampBattleSystem::todayAt(base.endTime);
    if (!start || !end) return;
    const std::int64_t d = *start - t;
    // Opens 300 seconds early: with a start at 1000, isStart turns true from 700 on.
    if (d > 0 && d <= 300) {
        isStart = true;
    } else if (d < 0) {
        if (*end - t < 0) {
            isStart = false;
            // Ends the watch for today; a further checkNeedUpdate is needed to set it again.
            watch = false;
        } else {
            isStart = true;
        }
    }
}

// Gives the seconds to the start, 0 while the battle runs, and -1 when it is over, not held today
// or has no readable start.
long long lobbyCountdown(const CampBattleBaseRow& base, const std::vector<std::string>& startTime,
                         const std::vector<std::string>& endTime, std::int64_t t) {
    long long left = -1;
    const auto start = CampBattleSystem::todayAt(startTime);
    const auto end = CampBattleSystem::todayAt(endTime);
    if (base.checkIsOpen(CampBattleSystem::weekday()) && start) {
        left = *start - t;
        if (left < 0) left = (end && *end - t < 0) ? -1 : 0;
    }
    return left;
}

void ReportList::add(const BroadcastEntry& entry, std::int64_t now) {
    while (static_cast<int>(m_list.size()) >= CampBattleSystem::REPORT_LIMIT) m_list.pop_back();
    BroadcastEntry e = entry;
    e.serverTime = now;
    // In front, so that reports of the same second also stand newest first.
    m_list.insert(m_list.begin(), std::move(e));
    // The stable sort keeps the new entry ahead of older ones with the same time.
    std::stable_sort(m_list.begin(), m_list.end(),
                     [](const BroadcastEntry& a, const BroadcastEntry& b) { return a.serverTime > b.serverTime; });
}

std::vector<BroadcastEntry> ReportList::get(int kind) const {
    if (kind == 0) return m_list;
    std::vector<BroadcastEntry> out;
    if (kind < 1 || kind > 3) return out;
    for (const BroadcastEntry& e : m_list) {
        // Kind 1 keeps id 11, kind 2 keeps id 12, and kind 3 keeps the rest.
        const bool keep = kind == 1 ? e.id == 11 : kind == 2 ? e.id == 12 : (e.id != 11 && e.id != 12);
        if (keep) out.push_back(e);
    }
    return out;
}

void rankCamps(std::vector<CampData>& rank, const CampBattlePortOptData* tieBreak) {
    auto holds = [tieBreak](const CampData& c) { return tieBreak && tieBreak->camp == c.campid(); };
    // More resource ranks first, then more ports, then the holder of the tieBreak port. Camps
    // still equal, or compared without a tieBreak, keep their incoming order.
    std::stable_sort(rank.begin(), rank.end(), [&](const CampData& a, const CampData& b) {
        if (a.resource() != b.resource()) return a.resource() > b.resource();
        if (a.portlist_size() != b.portlist_size()) return a.portlist_size() > b.portlist_size();
        return holds(a) && !holds(b);
    });
}

}  // namespace CampBattleShared
