#pragma once
// The frame every result screen shares: backdrop, the top animation ("shengli" or "shibai"), the
// sound and the three buttons; the two sides of a fight between players; and the table of result
// screens the battle controller opens by name. Each screen adds itself to the table from its own
// load().

#include "battle/BattleSystem.h"
#include "toolkit/BasePanel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BattleOver {

struct Screen {
    std::function<void(const BattleSystem::BattleResult&)> open;
    std::function<void()> close;  // closes the open instance; nothing when none is open
};
// Adds or replaces the screen of that name.
void registerScreen(std::string_view name, Screen screen);
// Opens the screen of that name for the fight just shown; an unknown name is logged.
void openScreen(std::string_view name, const BattleSystem::BattleResult& record);
// Closes the screen of that name; nothing when it is not open or unknown.
void closeScreen(std::string_view name);

// --- what the screens read of features around them ------------------------------------------
// One side of a fight between players.
struct Side {
    std::string name;
    long long power = 0;  // fleet power
    int camp = 0;
};
// The arena fight as stored when its fight button was pressed; ranks and scores are those of the
// two rows of the arena list (a smaller rank is a better place).
struct ArenaValue {
    std::string name;
    long long power = 0;
    int camp = 0;
    int targetRank = 0;
    int selfRank = 0;
    int targetScore = 0;
    int selfScore = 0;
};
// One arena reward band: from `rank` on, until the next band's rank.
struct ArenaBand {
    int rank = 0;
    int score = 0;
    int match = 0;
    int honor = 0;
};

// --- rules -----------------------------------------------------------------------------------
// The band whose rank is at most `rank` while the next band's rank is above it; the last band
// when none matches; none for an empty table.
std::optional<ArenaBand> bandFor(const std::vector<ArenaBand>& bands, int rank);
// A reward raised by the VIP bonus: value + ceil(value * percent / 100); percent 0 leaves it.
long long withVipBonus(long long value, int percent);
// The player's side (name, fleet power, camp).
Side playerSide();
// The attacker's and the defender's side of the mail replay being shown.
std::pair<Side, Side> mailReplaySides();
// A target listed with fleet power 0 is shown with the player's power scaled by percent (105 on
// defeat screens, 95 on victory screens), the fraction cut.
Side shownTarget(Side target, int percent);

// --- drawing ---------------------------------------------------------------------------------
// Fills the side nodes `left_item` and `right_item` of the panel's layout: `img_camp` the camp
// emblem ("Justice-insets" camp 1, "Iron-insets" camp 2, "Glory-insets" otherwise, from the atlas
// "panel_choose_camp/panel_choose_camp", which the screen loads), `txt_zhandouli` the fleet power
// in the digits font, left-aligned at 0.9 scale, `txt_name` the name. A missing node is logged
// once by the panel and skipped.
void drawSides(BasePanel& panel, const Side& left, const Side& right);

// Fills `item1Container` with one `itemLite` cell per drop whose lookup gives a reward (gold,
// diamonds and research points by their kind's picture and word), in order, three to a row going
// down, the grid dragged up and down. The campaign victory screen colours the names by quality
// and marks part pieces; the arena screen keeps the layout's look.
void fillDropGrid(BasePanel& panel, const std::vector<BattleSystem::BattleDrop>& drops, bool qualityLook);

// --- the frame -------------------------------------------------------------------------------
// Empties the table and the hooks and loads the result screens (each registers itself); no
// screen open (load time, restart, tests).
void load();
// The shared frame: backdrop, animation, the three buttons, music stopped and the result sound;
// a victory sets UnlockSystem's BattleWin. The fight-again button gets its caption and
// visibility; replay closes the panel (its own closePanel) before replaying.
void buildFrame(BasePanel& panel, bool win, std::string_view fightCaption, bool fightVisible);
// 0.2 s after opening: the first-battle flag at player level 1 or 2, else the flag off and the
// next tutorial step. Timed on the panel's layout, so it stops when the panel closes.
void startTutorialHook(BasePanel& panel);
// The last closing step of every result screen: pause the tutorial, forget its overlay.
void tutorialOnClose();
void setText(engine::Node* group, std::string_view name, const std::string& text);

}  // namespace BattleOver
