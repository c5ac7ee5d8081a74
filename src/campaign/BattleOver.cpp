#include "campaign/BattleOver.h"

#include "campaign/BattleOverLostPanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"

#include <map>
#include <string>

using Config_LocaleText::lang;

namespace {
std::string cfg(std::string_view a) { return std::string(a); }
}  // namespace

namespace BattleOver {

void setText(engine::Node* group, std::string_view name, const std::string& text) {
    if (!group) return;
    if (auto* l = toolkit::findWidget<engine::Label>(group, name)) l->setString(text);
}

void buildFrame(BasePanel& panel, bool win, std::string_view fightCaption, bool fightVisible) {
    panel.setShadowClose(false);
    if (engine::Node* shade = panel.getChild("shade")) {
        shade->removeAllChildren();
        auto bg = engine::Scale9Sprite::create("#bg_blue.png");
        bg->setContentSize(shade->contentSize());
        shade->addChild(bg);
    }
    const std::string anim = win ? "shengli" : "shibai";
    const std::string base = cfg(Config::RES_BATTLE_EFFECT_PATH) + anim;
    if (auto bone = GlobalSystem::addAnimationByBone(base + cfg(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                     anim, true)) {
        if (engine::Node* top = panel.getChild("animation")) top->addChild(bone);
        else if (panel.layout()) panel.layout()->addChild(bone);
        bone->play("normal");
    }

    if (engine::Node* g = panel.need("btn_replay")) {
        setText(g, "txt_name", lang("panel_game_over_replay"));
        panel.onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [&panel] {
            panel.closePanel();
            BattleSystem::replay();
        });
    }
    if (engine::Node* g = panel.need("btn_fight")) {
        setText(g, "txt_name", lang(fightCaption));
        g->setVisible(fightVisible);
        panel.onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [win] {
            auto& f = BattleSystem::flags();
            if (win) f.onemoreplay_flag_win = true;
            else f.onemoreplay_flag_lost = true;
            f.replay_flag = false;
            BattleSystem::quickFight();
        });
    }
    if (engine::Node* g = panel.need("btn_close")) {
        setText(g, "txt_name", lang("panel_game_over_close"));
        panel.onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [] { BattleSystem::existBattle(); });
    }
    AudioManager::playSound(win ? AudioManager::SOUND_BATTLE_WIN : AudioManager::SOUND_BATTLE_LOSE);
}

std::map<std::string, Screen, std::less<>>& screens() {
    static std::map<std::string, Screen, std::less<>> s;
    return s;
}

void registerScreen(std::string_view name, Screen screen) { screens()[std::string(name)] = std::move(screen); }

void load() {
    screens().clear();
    BattleOverWinPanel::load();
    BattleOverLostPanel::load();
    auto& h = BattleSystem::hooks();
    h.openResultPanel = [](std::string_view panel, const BattleSystem::BattleResult& r) {
        auto it = screens().find(panel);
        if (it != screens().end() && it->second.open) it->second.open(r);
        else platform::Log::writef("result screen {} is not available", panel);
    };
    // Other features close their own screens through the same hook: keep theirs behind ours.
    auto previous = h.closePanel;
    h.closePanel = [previous](std::string_view panel) {
        auto it = screens().find(panel);
        if (it != screens().end()) {
            if (it->second.close) it->second.close();
        } else if (previous) {
            previous(panel);
        }
    };
}

}  // namespace BattleOver
