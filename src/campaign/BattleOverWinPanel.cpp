/*
 * Builds the victory screen for one finished fight out of a copy of its result record. The
 * constructor picks the frame by battle type, then fills stars, first-win mark, amounts, drops and
 * the share group, and ends with the opening animation and the tutorial hook. Guard-oil fights
 * take a branch of their own, where a coloured line of text replaces the stars. The rest of the
 * program reaches the screen through the entry that load() registers, and closing it clears the
 * win replay flag and informs the tutorial.
 */
#include "campaign/BattleOverWinPanel.h"

#include "campaign/BattleOver.h"
#include "campaign/MainWorldSystem.h"

#include "campaign/BattleOverLostPanel.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"
#include "player/DropOptData.h"
#include "player/PlayerOptData.h"
#include "profile/ShareSystem.h"
#include "toolkit/QualitySystem.h"

#include <string>

using Config_LocaleText::lang;

namespace {

// Seconds used both as the gap between stars and as the time one star takes to land, so each star
// starts as the one before it settles: star 1 runs from 0.5 to 1.0, star 3 from 1.5 to 2.0.
constexpr double kStarStep = 0.5;

}  // namespace

void BattleOverWinPanel::load() {
    SinglePanel::load();
    BattleOver::registerScreen(NAME, {open, closePanelOnClick});
}

BattleOverWinPanel::BattleOverWinPanel(const BattleSystem::BattleResult& record)
    : SinglePanel(LAYOUT, 0, {"panel_game_over/panel_game_over", "alert_share/alert_share"}), m_record(record) {
    MainWorldSystem::newStar() = m_record.star;

    const int type = BattleSystem::getBattleType();
    const bool guard = type == BattleSystem::BATTLE_TYPE_GUARD_OIL;
    // A guard fight whose condition is not 1 counts as shown whatever checkFightisShow() says;
    // condition 1 is the case fillStars() words in red.
    const bool fightShown = BattleSystem::checkFightisShow() || (guard && m_record.condition != 1);
    BattleOver::buildFrame(*this, true, guard ? "panel_game_over_fight_3" : "panel_game_over_fight", fightShown);

    fillStars();
    if (engine::Node* mark = need("first_win_1")) {
        // The mark needs a main or special stage and both amounts strictly above twice their base.
        // With a base of 100, a gain of 201 passes and 200 does not.
        const bool stageFight = type == BattleSystem::BATTLE_TYPE_MAIN_PVE || type == BattleSystem::BATTLE_TYPE_MAIN_SPECIAL;
        const bool first = stageFight && m_record.exp > 2 * BattleSystem::getFirstBaseExpData() &&
                           m_record.gold > 2 * BattleSystem::getFirstBaseGoldData();
        mark->setVisible(first);
        // The node may be the label itself or a group that holds one called txt_name; both kinds
        // are served.
        if (auto* l = dynamic_cast<engine::Label*>(mark)) l->setString(lang("panel_game_over_win_first_1"));
        else BattleOver::setText(mark, "txt_name", lang("panel_game_over_win_first_1"));
    }
    BattleOver::setText(layout(), "txt_gold", std::to_string(m_record.gold));
    BattleOver::setText(layout(), "txt_exp", std::to_string(m_record.exp));
    BattleOver::setText(layout(), "txt_player_lvl",
                        lang("banshuduiying_dengji") + ":" + std::to_string(PlayerOptData::getLevel()));
    BattleOver::setText(layout(), "txt_tip", lang("panel_game_over_getList"));
    BattleOver::fillDropGrid(*this, m_record.dropList, true);
    fillShare();
    initPanelAnimation();
    BattleOver::startTutorialHook(*this);
}

void BattleOverWinPanel::fillStars() {
    const bool guard = BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_GUARD_OIL;
    // Only a value that is present and false turns the stars silver; an absent one keeps the
    // layout's picture.
    const bool silver = m_record.isSpecal.has_value() && !*m_record.isSpecal;
    for (int i = 1; i <= 3; ++i) {
        auto* star = getChild<engine::Sprite>("star" + std::to_string(i));
        if (!star) continue;
        star->setVisible(false);
        star->setLocalZOrder(100);
        if (silver) {
            star->setSpriteFrame("#Silver-star_03.png");
            star->setPosition(star->position() + engine::Vec2{2, 2});
        }
        if (guard) {
            if (engine::Node* back = getChild("starBack" + std::to_string(i))) back->setVisible(false);
        } else if (i <= m_record.star) {
            // The layout's own scale is read before the action enlarges the star, as the shrink
            // has to end there: 0.5 jumps to 1.5 and returns to 0.5. Stars above the earned number
            // stay hidden.
            const float size = star->scaleX();
            star->runAction(engine::Sequence::create(
                engine::DelayTime::create(i * kStarStep), engine::CallFunc::create([star, size] {
                    star->setVisible(true);
                    star->setOpacity(155);
                    star->setScale(size * 3);
                }),
                engine::Spawn::create(engine::FadeIn::create(kStarStep), engine::ScaleTo::create(kStarStep, size))));
        }
    }
    if (guard) {
        const bool missed = m_record.condition == 1;
        auto line = LayoutLoader::ShadowLabel::create(
            lang(missed ? "panel_oilfiled_battle_result_1" : "panel_oilfiled_battle_result_3"), "", 24, {},
            engine::TextAlign::Center);
        line->setName("guard_result");
        line->setColor(missed ? engine::Color3B{255, 0, 0} : engine::Color3B{0, 255, 0});
        // starBack2 was hidden in the loop above and serves only as a position. The line goes to
        // its parent, because a child of a hidden node would not be drawn.
        if (engine::Node* holder = getChild("starBack2")) {
            line->setPosition(holder->position());
            if (holder->parent()) holder->parent()->addChild(line);
        } else if (layout()) {
            layout()->addChild(line);
        }
    }
}

void BattleOverWinPanel::fillShare() {
    engine::Node* share = getChild("share");
    if (!share) return;
    BattleOver::setText(share, "txt_name", lang("btn_share_first"));
    share->setVisible(ShareSystem::needShow(BattleSystem::getBattleType()));
    auto* button = toolkit::findWidget<engine::Button>(share, "btn_share");
    onClicked(button, [share] {
        ShareSystem::showShareAlert(lang("Share_Dec_1"));
        // The whole group goes after one touch, so sharing is offered once per opening.
        share->setVisible(false);
    });
}

void BattleOverWinPanel::closing() {
    BattleSystem::flags().onemoreplay_flag_win = false;
}

void BattleOverWinPanel::closed() {
    BattleOver::tutorialOnClose();
}
