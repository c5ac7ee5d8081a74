/*
 * Shows a won arena fight or a mail replay, choosing between the two by the live battle type. The
 * constructor builds the frame, hides the honour texts, fills one of the two variants, then adds
 * drops, animation and tutorial hook. For an arena fight the stored ranks go through rewardFor,
 * which works out the places climbed and what the resulting place yields. That calculation touches
 * no panel, so it can be used without an open screen.
 */
#include "campaign/BattleOverPvpWinPanel.h"

#include "arena/ArenaSystem.h"
#include "arena/ArenaTables.h"
#include "channels/ViplDataLib.h"

#include "campaign/MainWorldSystem.h"

#include "engine/Label.h"
#include "engine/Placeholder.h"
#include "engine/Sprite.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"

#include <string>

using Config_LocaleText::lang;

namespace {

// A target listed with fleet power 0 is shown a little weaker than the player who beat it.
constexpr int kTargetPowerPercent = 95;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGreen{153, 252, 136};

bool mailReplay() { return BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_EMAIL_REPLAY; }

}  // namespace

// Beating a better-placed target takes over its rank; otherwise the player stays put. From rank 50
// against rank 42, climbed is 8 and the target's score and band count. From rank 42 against rank
// 50, climbed is -8 and the player's own score and band are used.
BattleOverPvpWinPanel::Reward BattleOverPvpWinPanel::rewardFor(const BattleOver::ArenaValue& value,
                                                               const std::vector<BattleOver::ArenaBand>& bands,
                                                               int vipPercent) {
    Reward r;
    r.climbed = value.selfRank - value.targetRank;
    const bool up = r.climbed > 0;
    r.score = up ? value.targetScore : value.selfScore;
    // An empty band table leaves honour at 0. A band honour of 15 with a 10 percent bonus gives 15
    // + ceil(1.5) = 17.
    if (auto band = BattleOver::bandFor(bands, up ? value.targetRank : value.selfRank))
        r.honour = BattleOver::withVipBonus(band->honor, vipPercent);
    return r;
}

void BattleOverPvpWinPanel::load() {
    SinglePanel::load();
    BattleOver::registerScreen(NAME, {open, closePanelOnClick});
}

BattleOverPvpWinPanel::BattleOverPvpWinPanel(const BattleSystem::BattleResult& record)
    : SinglePanel(LAYOUT, 0, {"panel_game_over/panel_game_over", "panel_choose_camp/panel_choose_camp"}),
      m_record(record) {
    // The star count of the fight is handed to the world map's state as the screen is built.
    MainWorldSystem::newStar() = m_record.star;
    BattleOver::buildFrame(*this, true, "panel_game_over_fight", BattleSystem::checkFightisShow());

    // Hidden first for both variants; fillArena shows them again once it has set their text, so
    // this loop must stay ahead of it.
    for (const char* name : {"honour_comment", "honour"})
        if (engine::Node* n = need(name)) n->setVisible(false);
    if (mailReplay()) fillMailReplay();
    else fillArena();
    // Arena fights and mail replays bring no drops; the grid still shows whatever the record has.
    BattleOver::fillDropGrid(*this, m_record.dropList, false);

    initPanelAnimation();
    BattleOver::startTutorialHook(*this);
    if (BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_ARENA)
        GlobalSystem::toastKey("arenaBattleResult_1");
}

// A replay has no rank change, so the arrow and the place count go and the text for an unchanged
// place is used.
void BattleOverPvpWinPanel::fillMailReplay() {
    const auto sides = BattleOver::mailReplaySides();
    BattleOver::drawSides(*this, sides.first, sides.second);
    for (const char* name : {"middle_arrow", "middle_mingci"})
        if (engine::Node* n = need(name)) n->setVisible(false);
    BattleOver::setText(layout(), "middle_comment", lang("panel_game_over_pvp_4"));
}

void BattleOverPvpWinPanel::fillArena() {
    const auto value = ArenaSystem::getArena_value();
    // Without a stored fight both ranks are 0, so climbed is 0 and the branch for an unchanged
    // place runs.
    const BattleOver::ArenaValue v = value.value_or(BattleOver::ArenaValue{});
    BattleOver::drawSides(*this, BattleOver::playerSide(),
                          BattleOver::shownTarget({v.name, v.power, v.camp}, kTargetPowerPercent));
    BattleOver::setText(layout(), "honour_comment", lang("panel_game_over_pvp_5"));
    BattleOver::setText(layout(), "honour", "+" + std::to_string(m_record.honour));
    for (const char* name : {"honour_comment", "honour"})
        if (engine::Node* n = getChild(name)) n->setVisible(true);

    const VipLevelRow* vipRow = ViplDataLib::current();
    // No VIP row means a bonus of 0 percent, which leaves the band honour as it is.
    const int vip = vipRow ? vipRow->honour : 0;
    std::vector<BattleOver::ArenaBand> bands;
    // Table order is kept because bandFor compares a band with the one that follows it.
    for (const ArenaScoreRow* row : ArenaScoreDataLib::getData()) bands.push_back({row->rank, row->score, row->match, row->honor});
    const Reward reward = rewardFor(v, bands, vip);
    if (reward.climbed > 0) {
        BattleOver::setText(layout(), "middle_comment", lang("panel_game_over_pvp_1"));
        BattleOver::setText(layout(), "middle_mingci", std::to_string(reward.climbed));
        // Its picture is the plain arrow that pages point with too: here it is the rise.
        if (auto* arrow = dynamic_cast<engine::Sprite*>(getChild("middle_arrow"))) arrow->setReading(std::string(engine::kArrowUp));
    } else {
        for (const char* name : {"middle_arrow", "middle_mingci"})
            if (engine::Node* n = need(name)) n->setVisible(false);
        BattleOver::setText(layout(), "middle_comment", lang("panel_game_over_pvp_4"));
    }

    // The reward line comes last, so a layout without its holder can return here and lose nothing
    // else.
    engine::Node* holder = need("middle_comment_2");
    if (!holder) return;
    // An earlier line is removed by name, so filling again does not stack two texts.
    holder->removeChildByName("reward_line");
    auto line = ColorLabel::create(490, 50, 20);
    const std::string font(Config::RES_FONT_UI_PATH);
    line->addString(lang("panel_game_over_pvp_2"), font, kWhite);
    // The numbers are separate green pieces between white texts, so the sentence is split over
    // three locale entries.
    line->addString(std::to_string(reward.score), font, kGreen);
    line->addString(lang("panel_game_over_pvp_3"), font, kWhite);
    line->addString(std::to_string(reward.honour), font, kGreen);
    line->addString(lang("panel_game_over_pvp_7"), font, kWhite);
    line->layer()->setName("reward_line");
    holder->addChild(line->layer());
}

// Resets the replay flag set for a victory, the counterpart of what the defeat screens do with
// theirs.
void BattleOverPvpWinPanel::closing() {
    BattleSystem::flags().onemoreplay_flag_win = false;
}

void BattleOverPvpWinPanel::closed() {
    BattleOver::tutorialOnClose();
}
