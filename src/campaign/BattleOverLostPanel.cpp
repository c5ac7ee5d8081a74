#include "campaign/BattleOverLostPanel.h"

#include "campaign/BattleOver.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "player/PlayerOptData.h"

#include <string>

using Config_LocaleText::lang;

namespace {

// Lowers the level, gold and experience row to make room for the oil-field line.
constexpr float kGuardShift = 25;

struct Shortcut {
    const char* node;
    const char* icon;
    const char* captionWidget;
    const char* caption;
    std::function<void()> BattleOverLostPanel::Shortcuts::*run;
};

}  // namespace

BattleOverLostPanel* BattleOverLostPanel::s_open = nullptr;

BattleOverLostPanel::Shortcuts& BattleOverLostPanel::shortcuts() {
    static Shortcuts s;
    return s;
}

void BattleOverLostPanel::load() {
    s_open = nullptr;
    BattleOver::registerScreen(NAME, {open, closePanelOnClick});
}

void BattleOverLostPanel::open(const BattleSystem::BattleResult& record) {
    if (s_open) return;
    new BattleOverLostPanel(record);
}

void BattleOverLostPanel::closePanelOnClick() {
    if (s_open) s_open->closePanel();
}

BattleOverLostPanel::BattleOverLostPanel(const BattleSystem::BattleResult& record)
    : BasePanel(LAYOUT, 0, {"panel_game_over/panel_game_over"}), m_record(record) {
    s_open = this;
    BattleOver::buildFrame(*this, false, "panel_game_over_fight", BattleSystem::checkFightisShow());

    if (engine::Node* back = getChild("liteContainerBack")) back->setVisible(false);
    BattleOver::setText(layout(), "txt_tip", lang("panel_game_over_getUp"));
    BattleOver::setText(layout(), "txt_player_lvl",
                        lang("banshuduiying_dengji") + ":" + std::to_string(PlayerOptData::getLevel()));
    BattleOver::setText(layout(), "txt_gold", std::to_string(m_record.gold));
    BattleOver::setText(layout(), "txt_exp", std::to_string(m_record.exp));

    if (BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_GUARD_OIL) {
        engine::Node* row = getChild("info");
        if (row) row->setPosition(row->position() - engine::Vec2{0, kGuardShift});
        auto line = LayoutLoader::ShadowLabel::create(lang("panel_oilfiled_battle_result_2"), "", 24, {},
                                                      engine::TextAlign::Center);
        line->setName("guard_result");
        line->setColor({255, 0, 0});
        if (row && row->parent()) {
            line->setPosition(row->position() + engine::Vec2{0, kGuardShift + 20});
            row->parent()->addChild(line);
        } else if (layout()) {
            layout()->addChild(line);
        }
    }

    static const Shortcut kShortcuts[] = {
        {"optBack1", "jianchuanpeijian", "txt_opt1", "panel_game_over_part", &Shortcuts::openParts},
        {"optBack2", "jianchuanxunlian", "txt_opt2", "panel_game_over_train", &Shortcuts::openTrain},
        {"optBack3", "jianchuangenghuan", "txt_opt3", "panel_game_over_getShip", &Shortcuts::openFleet},
    };
    for (const auto& s : kShortcuts) {
        engine::Node* node = need(s.node);
        if (!node) continue;
        auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + s.icon + std::string(Config::RES_FORMAT));
        icon.sprite->setName("icon");
        node->addChild(icon.sprite);
        BattleOver::setText(layout(), s.captionWidget, lang(s.caption));
        auto* button = toolkit::findWidget<engine::Button>(node, "btn");
        onClicked(button, [run = s.run] {
            BattleSystem::existBattle([run] {
                if (auto& fn = shortcuts().*run) fn();
            });
        });
    }
    initPanelAnimation();
}

void BattleOverLostPanel::closePanel() {
    if (s_open != this) return BasePanel::closePanel();
    s_open = nullptr;
    BattleSystem::flags().onemoreplay_flag_lost = false;
    BasePanel::closePanel();
    if (auto& pause = BattleSystem::hooks().tutorialSetPause) pause(true);
}
