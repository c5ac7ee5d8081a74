/*
 * Builds the content of the three defeat screens, whose differences lie in a small variant table
 * and in switches on the kind. The screen's constructor reaches fill(), which lays the shared
 * frame first, then the part for its kind, then the three shortcuts, and last the opening
 * animation and the tutorial hook. Figures come from the stored fight record, while the battle
 * type is read live from BattleSystem, so fill() has to run while that type still belongs to the
 * fight being shown. A shortcut leaves the battle and hands its own screen over as the step to run
 * afterwards.
 */
#include "campaign/BattleOverLostPanel.h"

#include "arena/ArenaSystem.h"
#include "arena/PlunderSystem.h"
#include "campaign/BattleOver.h"

#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "lineup/LineupRequests.h"
#include "lineup/MarineSystem.h"
#include "parts/PartsSystem.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "ships/ShipRequests.h"
#include "ships/ShipSystem.h"

#include <string>
#include <vector>

using Config_LocaleText::lang;
using Kind = BattleOverDefeatPanel::Kind;

namespace {

// Lowers the level, gold and experience row to make room for the oil-field line.
constexpr float kGuardShift = 25;
// A target listed with fleet power 0 is shown a little stronger than the player.
constexpr int kTargetPowerPercent = 105;

// What differs by kind before any content is filled. The campaign row lists no camp atlas because
// its content does not draw the two sides; a kind that calls drawSides needs "panel_choose_camp"
// here for the emblems.
struct Variant {
    std::vector<std::string> atlases;
    const char* fightCaption;
};

// The rows are function statics, so the returned reference stays valid after the call. The
// constructor passes its own parameter, as the base class is initialised before m_kind exists.
const Variant& variant(Kind kind) {
    static const Variant kCampaign{{"panel_game_over/panel_game_over"}, "panel_game_over_fight"};
    static const Variant kArena{{"panel_game_over/panel_game_over", "panel_choose_camp/panel_choose_camp"},
                                "panel_game_over_fight_4"};
    static const Variant kPlunder{{"panel_game_over/panel_game_over", "panel_choose_camp/panel_choose_camp"},
                                  "panel_game_over_fight_2"};
    switch (kind) {
        case Kind::Arena: return kArena;
        case Kind::Plunder: return kPlunder;
        // Campaign leaves the switch and shares the final return, which also gives a result for a
        // value outside the enum.
        case Kind::Campaign: break;
    }
    return kCampaign;
}

bool mailReplay() { return BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_EMAIL_REPLAY; }

// Decides the fight-again button for buildFrame. Arena skips checkFightisShow altogether; the
// campaign and plunder kinds leave the answer to it.
bool fightShown(Kind kind) {
    // The arena offers its challenge again at any level; a mail replay has nothing to fight again.
    if (kind == Kind::Arena) return !mailReplay();
    return BattleSystem::checkFightisShow();
}

// One row per shortcut button. The action is a plain function pointer, so the table can be static
// and its actions cannot capture a panel that is closed by the time they run.
struct Shortcut {
    const char* node;
    const char* icon;
    const char* captionWidget;
    const char* caption;
    void (*run)();
};

// The parts screen, opened by the lists it asks for.
void openParts() { PartsSystem::requestOpen(); }

// The dock on its training tab, opened by the lists it asks for.
void openTrain() {
    // The tab choice comes before the requests and before the dock is opened, so it is already in
    // place when the dock appears.
    ShipSystem::SetDock_Train_Open(true);
    SocketSender::getShipList();
    SocketSender::getSoliderList();
    SocketSender::getBagItemData();
    ShipSystem::SetShipSystem_Open(ShipSystem::SHIPSYSTEM_DOCK);
}

// The fleet line-up on its formation view.
void openFleet() { MarineSystem::SetMarineSystem_Open(true, true); }

}  // namespace

// --- shared defeat screen ------------------------------------------------------------------------

BattleOverDefeatPanel::BattleOverDefeatPanel(Kind kind, const BattleSystem::BattleResult& record)
    : BasePanel(layoutOf(kind), 0, variant(kind).atlases), m_kind(kind), m_record(record) {}

void BattleOverDefeatPanel::fill() {
    BattleOver::buildFrame(*this, false, variant(m_kind).fightCaption, fightShown(m_kind));
    if (engine::Node* back = getChild("liteContainerBack")) back->setVisible(false);
    BattleOver::setText(layout(), "txt_tip", lang("panel_game_over_getUp"));
    switch (m_kind) {
        case Kind::Campaign: fillCampaign(); break;
        case Kind::Arena: fillArena(); break;
        case Kind::Plunder: {
            // Without a stored target an empty Side is used: no name and power 0, which
            // shownTarget turns into 105 percent of the player's power. A player at 1999 gives
            // 2098.95, shown as 2098.
            BattleOver::drawSides(*this, BattleOver::playerSide(),
                                  BattleOver::shownTarget(PlunderSystem::get_value().value_or(BattleOver::Side{}),
                                                          kTargetPowerPercent));
            break;
        }
    }
    fillShortcuts();
    initPanelAnimation();
    BattleOver::startTutorialHook(*this);
    // Mail replays use the arena kind too, so the battle type is checked as well; a replayed fight
    // gives no toast.
    if (m_kind == Kind::Arena && BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_ARENA)
        GlobalSystem::toastKey("arenaBattleResult_2");
}

void BattleOverDefeatPanel::fillCampaign() {
    BattleOver::setText(layout(), "txt_player_lvl",
                        lang("banshuduiying_dengji") + ":" + std::to_string(PlayerOptData::getLevel()));
    BattleOver::setText(layout(), "txt_gold", std::to_string(m_record.gold));
    BattleOver::setText(layout(), "txt_exp", std::to_string(m_record.exp));
    // From here on the content is for oil-field fights; the other campaign fights keep the
    // layout's own positions.
    if (BattleSystem::getBattleType() != BattleSystem::BATTLE_TYPE_GUARD_OIL) return;
    // The strip and everything on it move down together.
    engine::Node* strip = getChild("numBack");
    // Read before the loop moves the strip, since the red line is placed from the old position.
    // With the strip at y 300, it ends at 275 and the line at 320.
    const engine::Vec2 stripAt = strip ? strip->position() : engine::Vec2{};
    for (const char* name : {"numBack", "txt_player_lvl", "goldBack", "txt_gold", "expBack", "txt_exp"})
        if (engine::Node* n = getChild(name)) n->setPosition(n->position() - engine::Vec2{0, kGuardShift});
    auto line = LayoutLoader::ShadowLabel::create(lang("panel_oilfiled_battle_result_2"), "", 24, {},
                                                  engine::TextAlign::Center);
    line->setName("guard_result");
    line->setColor({255, 0, 0});
    // The saved position is in the coordinates of the strip's parent, so the line is added there.
    // Without a strip it goes on the layout, unpositioned.
    if (strip && strip->parent()) {
        line->setPosition(stripAt + engine::Vec2{0, 20});
        strip->parent()->addChild(line);
    } else if (layout()) {
        layout()->addChild(line);
    }
}

void BattleOverDefeatPanel::fillArena() {
    engine::Node* comment = need("rongyu_comment");
    engine::Node* honour = need("rongoyu");
    // A replay shows the two sides named by the mail, which need not include the player, and hides
    // the honour texts because nothing was won or lost.
    if (mailReplay()) {
        const auto sides = BattleOver::mailReplaySides();
        BattleOver::drawSides(*this, sides.first, sides.second);
        if (comment) comment->setVisible(false);
        if (honour) honour->setVisible(false);
        return;
    }
    const auto value = ArenaSystem::getArena_value();
    BattleOver::Side target;
    // With no stored arena fight the target keeps its defaults, and its power of 0 is replaced by
    // the scaled player power.
    if (value) target = {value->name, value->power, value->camp};
    BattleOver::drawSides(*this, BattleOver::playerSide(), BattleOver::shownTarget(target, kTargetPowerPercent));
    BattleOver::setText(layout(), "rongyu_comment", lang("panel_game_over_pvp_5"));
    BattleOver::setText(layout(), "rongoyu", "+" + std::to_string(m_record.honour));
}

void BattleOverDefeatPanel::fillShortcuts() {
    static const Shortcut kShortcuts[] = {
        {"optBack1", "jianchuanpeijian", "txt_opt1", "panel_game_over_part", openParts},
        {"optBack2", "jianchuanxunlian", "txt_opt2", "panel_game_over_train", openTrain},
        {"optBack3", "jianchuangenghuan", "txt_opt3", "panel_game_over_getShip", openFleet},
    };
    for (const auto& s : kShortcuts) {
        engine::Node* node = need(s.node);
        // A missing holder costs just its own shortcut, caption included; the loop goes on with
        // the next row.
        if (!node) continue;
        // The holder is empty in the layout: the icon itself is the touchable shortcut.
        node->removeChildByName("btn");
        const std::string file = std::string(Config::RES_ICON_PATH) + s.icon + std::string(Config::RES_FORMAT);
        auto button = engine::Button::create(file);
        button->setName("btn");
        node->addChild(button);
        BattleOver::setText(layout(), s.captionWidget, lang(s.caption));
        // The function pointer is copied into the handler, which therefore depends neither on the
        // loop variable nor on the panel. It is passed to existBattle so that leaving the battle
        // comes before the new screen.
        onClicked(button.get(), [run = s.run] {
            BattleSystem::existBattle([run] { run(); });
        });
    }
}

// Runs from the screen's closing(). The replay flag is reset for each kind, while the plunder
// refresh is asked for only after a plunder fight.
void BattleOverDefeatPanel::clearDefeat() {
    BattleSystem::flags().onemoreplay_flag_lost = false;
    if (m_kind == Kind::Plunder) {
        PlunderSystem::setRefresh(true);
    }
}
