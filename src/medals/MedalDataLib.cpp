/*
 * Keeps the medal chain's table and the chain state in one function-local record, and derives the
 * bonus totals, the next medal and the badge from them. Medal ids run from 1, so the lit count is
 * also the id of the last lit medal and count + 1 is the next one. open() only raises a flag and
 * sends the request; processServerData() stores the answer and then opens, animates or redraws the
 * panel. The panel reads its figures back through the getters, so the state has to be stored
 * before the panel is called.
 */
#include "medals/MedalDataLib.h"

#include "frame/CanUseFlags.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "medals/MedalPanel.h"
#include "medals/MedalRequests.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

#include "medals.pb.h"

#include <fmt/format.h>

namespace MedalDataLib {

using Table = ListedTable<MedalRow, "decoration.txt">;

namespace {

// toOpen lasts from open() until the answer has opened the panel; open is set by the panel's
// constructor and cleared when it closes.
struct State {
    int junior = 0, senior = 0, medal = 0;
    bool toOpen = false, open = false;
};
State& st() {
    static State s;
    return s;
}

// Both keys are the same for kinds 1 to 4; from kind 5 on the total and the single medal have
// different texts.
struct Kind {
    const char* total;
    const char* name;
};
constexpr Kind kKinds[8] = {
    {"BUFFSYSTEM_FIRE_ATK_CON_2", "BUFFSYSTEM_FIRE_ATK_CON_2"}, {"BUFFSYSTEM_EXPL_ATK_CON_2", "BUFFSYSTEM_EXPL_ATK_CON_2"},
    {"BUFFSYSTEM_FIER_DEF_CON_2", "BUFFSYSTEM_FIER_DEF_CON_2"}, {"BUFFSYSTEM_EXPL_DEF_CON_2", "BUFFSYSTEM_EXPL_DEF_CON_2"},
    {"BUFFSYSTEM_HP_CON_2", "BUFFSYSTEM_HP_CON"},               {"BUFFSYSTEM_HIT_CON_2", "BUFFSYSTEM_HIT_CON"},
    {"BUFFSYSTEM_EVA_CON_2", "BUFFSYSTEM_EVA_CON"},             {"BUFFSYSTEM_CRI_CON_2", "BUFFSYSTEM_CRI_CON"},
};

}  // namespace

void load() {
    Table::load();
    st() = State{};
}

void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

const MedalRow* getDataByMedal(int id) { return Table::find(id); }
// Null once the last medal is lit, so callers must test it.
const MedalRow* getNextMedalData() { return getDataByMedal(st().medal + 1); }
const std::map<int, MedalRow>& rows() { return Table::rows(); }

bool percentKind(int kind) { return kind >= 6 && kind <= 8; }

std::string percentText(int tenths) {
    if (tenths % 10 == 0) return fmt::format("{}%", tenths / 10);
    return fmt::format("{:g}%", tenths / 10.0);
}

std::string totalKey(int kind) { return kind >= 1 && kind <= 8 ? kKinds[kind - 1].total : ""; }
std::string nameKey(int kind) { return kind >= 1 && kind <= 8 ? kKinds[kind - 1].name : ""; }

// The sign always comes first; MedalPanel::medalAction cuts off that one character to write its
// own.
std::string valueText(int kind, int value) {
    return "+" + (percentKind(kind) ? percentText(value) : std::to_string(value));
}

Totals getTotalDataByMedal() {
    // Slot 0 stays unused so that the kind is the index. Percent kinds are summed in tenths and
    // formatted once at the end: 15 and 5 make 20, shown as "2%".
    long long sums[9] = {};
    for (int id = 1; id <= st().medal; ++id)
        if (const MedalRow* r = getDataByMedal(id); r && r->decorationType >= 1 && r->decorationType <= 8)
            sums[r->decorationType] += r->buffValue;
    Totals t;
    t.huogong = sums[1];
    t.baogong = sums[2];
    t.huofang = sums[3];
    t.baofang = sums[4];
    t.shengming = sums[5];
    t.mingzhong = percentText(static_cast<int>(sums[6]));
    t.shanbi = percentText(static_cast<int>(sums[7]));
    t.baoji = percentText(static_cast<int>(sums[8]));
    return t;
}

void processServerData(const DseMedalData& msg) {
    // Read before the new count overwrites it; the comparison below needs the old one.
    const int before = st().medal;
    st().junior = msg.juniorstar();
    st().senior = msg.seniorstar();
    st().medal = msg.medal();
    if (PlayerOptData::getLevel() < UNLOCK_LEVEL) return;
    const MedalRow* next = getNextMedalData();
    // With no next medal the badge goes off. Otherwise only stars count, not gold: 10 junior stars
    // against a cost of 12 leave it off.
    CanUseSystem::setMedalUseFlag(next && (next->costType == 1 ? st().junior : st().senior) >= next->costStars);
    // Only a chain that moved on is a lighting; a repeated or older state just redraws.
    if (st().open) {
        if (st().medal > before) MedalPanel::medalAction();
        else MedalPanel::updateUi();
    }
    if (st().toOpen) {
        MedalPanel::open();
        st().toOpen = false;
    }
}

void setJuniorstar(int v) { st().junior = v; }
int getJuniorstar() { return st().junior; }
void setSeniorstar(int v) { st().senior = v; }
int getSeniorstar() { return st().senior; }
void setMedal(int v) { st().medal = v; }
int getMedal() { return st().medal; }
void setIsToOpen(bool v) { st().toOpen = v; }
bool getIsToOpen() { return st().toOpen; }
void setIsOpen(bool v) { st().open = v; }
bool getIsOpen() { return st().open; }

void open() {
    if (PlayerOptData::getLevel() < UNLOCK_LEVEL) {
        GlobalSystem::toastKey("ui_main_function_scientific", UNLOCK_LEVEL);
        return;
    }
    LoadingFrame_SetCallback_falg(2);
    LoadingFrame_Show();
    // Raised before the request goes out, so that the answer finds it.
    setIsToOpen(true);
    SocketSender::getMedalData();
}

}  // namespace MedalDataLib
