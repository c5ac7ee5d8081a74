#pragma once
// What the screens of both camp battles draw alike: labels and holders filled by name, touch
// areas, the vertical lists of their rankings and reports, and a player's row of a merit ranking.

#include "engine/Node.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/List.h"

#include "common.pb.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace CampBattleViews {

using Config_LocaleText::lang;

void setText(engine::Node* label, const std::string& text);
void show(engine::Node* node, bool on);
// The widget of that name under the root, or null.
engine::Node* in(engine::Node* root, std::string_view name);

// A vertical list of `count()` rows, `rows` of them built at a time, inertial, without the entry
// animation; a tap on a row does nothing.
std::shared_ptr<List> makeList(engine::Node* area, float width, float height, int rows, List::CreateItemFunc make,
                               std::function<int()> count, std::function<std::any(int)> at);

// How a merit ranking draws a player's row: the camp battle's lobby gives the prestige of the
// place and the player's guild; the cross-server list marks the first three places and names the
// camp in its colour where the guild would stand.
struct MeritRowStyle {
    bool prestige;
    bool placeMarks;
    bool campForGuild;
};
// Fills a row of the layouts campBattleRankListLite and globalCampBattleScoreListLite.
void fillMeritRow(engine::Node* row, const RankPlayer& player, const MeritRowStyle& style);

}  // namespace CampBattleViews
