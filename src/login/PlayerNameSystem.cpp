#include "login/PlayerNameSystem.h"

#include "engine/Random.h"
#include "frame/MainSystem.h"
#include "login/PlayerNameDataLib.h"
#include "platform/Log.h"

#include <algorithm>

namespace PlayerNameSystem {
namespace {

// A draw that must differ from the previous one gives up after this many tries (a list of one
// row, or a table whose every pair is too long, would never end otherwise).
constexpr int kMaxTries = 1000;

struct Part {
    std::string text;
    int words = 0;
};

struct State {
    // Copies: the table may be replaced while the lists live.
    std::vector<PlayerNameRow> family2, family3, given2, given3;
    int group = 0;
    int familyPos = 1;
    int givenPos2 = 0, givenPos3 = 0;
    std::vector<int> usedMatch;
    Part family, given;
};
State& state() {
    static State s;
    return s;
}

const std::vector<PlayerNameRow>& familyList() { return state().group == 3 ? state().family3 : state().family2; }
const std::vector<PlayerNameRow>& givenList() { return state().group == 3 ? state().given3 : state().given2; }
int& givenPos() { return state().group == 3 ? state().givenPos3 : state().givenPos2; }

// A uniform position 1..n other than `previous` (unless no other exists).
int drawOther(int n, int previous) {
    if (n <= 1) return n;
    for (int i = 0; i < kMaxTries; ++i) {
        int pos = engine::Random::range(1, n);
        if (pos != previous) return pos;
    }
    return previous % n + 1;
}

void distribute(const PlayerNameRow& row, std::vector<PlayerNameRow>& to2, std::vector<PlayerNameRow>& to3) {
    if (row.sex == 1 || row.sex == 2) to2.push_back(row);
    if (row.sex == 1 || row.sex == 3) to3.push_back(row);
}

}  // namespace

void load() {
    state() = State{};
    MainSystem::setInitRow("PlayerNameSystem.init", init);
}

void init() {
    State& s = state();
    // Built afresh, so a second call does not enter every row twice.
    s.family2.clear(), s.family3.clear(), s.given2.clear(), s.given3.clear();
    std::vector<PlayerNameRow> given;
    for (int id = 1;; ++id) {
        const PlayerNameRow* row = PlayerNameDataLib::getNameDataById(id);
        if (!row) break;
        if (row->nametype == 1) distribute(*row, s.family2, s.family3);
        else if (row->nametype == 2) given.push_back(*row);
    }
    for (const PlayerNameRow& row : given) distribute(row, s.given2, s.given3);
}

void setSexName(int portrait) { state().group = portrait < 3 ? 2 : 3; }
int selectedGroup() { return state().group; }

bool checkFMList(int familyPosition) {
    const std::vector<int>& used = state().usedMatch;
    return std::find(used.begin(), used.end(), familyPosition) != used.end();
}

void getFamilyName() {
    const auto& list = familyList();
    if (list.empty()) return;
    State& s = state();
    s.familyPos = drawOther(static_cast<int>(list.size()), s.familyPos);
    const PlayerNameRow& row = list[s.familyPos - 1];
    s.family = {row.name, row.wordnumber};
}

void getPlayerName() {
    State& s = state();
    const auto& families = familyList();
    const PlayerNameRow* family =
        s.familyPos >= 1 && s.familyPos <= static_cast<int>(families.size()) ? &families[s.familyPos - 1] : nullptr;
    if (family && family->firstmatch != 0 && !checkFMList(s.familyPos)) {
        if (const PlayerNameRow* match = PlayerNameDataLib::getNameDataById(family->firstmatch)) {
            s.usedMatch.push_back(s.familyPos);
            s.given = {match->name, match->wordnumber};
            return;
        }
    }
    const auto& list = givenList();
    if (list.empty()) return;
    int& pos = givenPos();
    pos = drawOther(static_cast<int>(list.size()), pos);
    const PlayerNameRow& row = list[pos - 1];
    s.given = {row.name, row.wordnumber};
}

std::string getPalyerChooseName() {
    State& s = state();
    if (familyList().empty() || givenList().empty()) return {};
    for (int i = 0; i < kMaxTries; ++i) {
        getFamilyName();
        getPlayerName();
        if (s.family.words + s.given.words < 6) return s.family.text + "." + s.given.text;
    }
    platform::Log::write("PlayerNameSystem: no name part pair is short enough");
    return {};
}

const std::string& familyPart() { return state().family.text; }
const std::string& givenPart() { return state().given.text; }

}  // namespace PlayerNameSystem
