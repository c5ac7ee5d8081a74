/*
 * Builds the controls laid over a fight and links them to the controller: taps go out to
 * BattleSystem and BattleScene, while the round text, end button and name toggle are changed
 * through the setters. The constructor reads the battle type, replay flag and speed once, so these
 * must be set before the HUD is made. clear() undoes the set-up, and the destructor calls it as
 * well.
 */
#include "battle/BattleUI.h"

#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/GuiManager.h"
#include "frame/SpriteHelpers.h"
#include "guard/GuardOptData.h"
#include "platform/Log.h"
#include "toolkit/BasePanel.h"
#include "toolkit/TouchRules.h"

#include <string>

namespace {

// Shared by the constructor and clear(), so that the atlas list added is the one removed.
std::vector<std::string> hudAtlas() { return {std::string(Config::UI_PATH) + "ui_mainbattle/ui_mainbattle"}; }

}  // namespace

// Logs a missing widget and returns null, so a changed layout costs one control and not the whole
// HUD. The setters call getChild directly and pass over a missing widget without a log line.
engine::Node* BattleUI::find(std::string_view name) const {
    engine::Node* n = m_root ? m_root->getChild(name) : nullptr;
    if (!n) platform::Log::writef("BattleUI: {} has no widget {}", LAYOUT, name);
    return n;
}

BattleUI::BattleUI() {
    // The atlas is registered before the layout that is loaded next.
    GuiManager::addResource(hudAtlas());
    m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + LAYOUT);
    m_container->setName("battleUI");
    m_container->addChild(m_root);

    GlobalSystem::setUIFromFreeSizeWindow(m_root.get());

    if (engine::Node* br = find("bottomRight")) br->setVisible(false);
    if (auto* close = dynamic_cast<engine::Button*>(find("btn_close")))
        close->onClicked([](engine::Button&) { BattleSystem::endBattle(); });
    if (engine::Node* replay = find("replay")) replay->setVisible(BattleSystem::flags().replay_flag);

    if (BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_GUARD_OIL) {
        const int stage = GuardOptData::nextStage();
        auto title = engine::Label::create(Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", stage),
                                           std::string(Config::RES_FONT_UI_PATH), 24);
        title->setName("txt_oil_stage");
        title->setColor(engine::Colors::White);
        // Held by its right end, 80 in from the right edge: centred there, its second half would
        // run past the window.
        title->setAnchorPoint({1, 0.5f});
        // Positions count from the middle of the screen, so half the width is the right edge: a
        // width of 1000 puts the title's right end at 500 - 80 = 420.
        title->setPosition(BattleScene::screenSize().width / 2 - 80, GlobalSystem::getTopAndBottom().top - 15);
        m_container->addChild(title);
    }

    for (int i = 1; i <= 3; ++i) {
        engine::Node* img = find("speed" + std::to_string(i));
        if (!img) continue;
        // Speed 1 is shown first because the stored speed can be 0, which setSpeed ignores;
        // without this default the images would keep the visibility the layout gave them.
        img->setVisible(i == 1);
        toolkit::onTapped(img, [this, i] { onSpeedTouched(i); });
    }
    setSpeed(BattleSystem::CURRENT_SPEED_TYPE());
    setRoundShow(false);

    engine::Node* nameToggle = find("btn_change_ship_name");
    if (nameToggle) {
        if (BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_VIRTUAL) {
            nameToggle->setVisible(false);
        } else {
            // The toggle is placed relative to the bottomLeft node, so it follows wherever the
            // window fitting above has put that corner: a corner at (-400, -300) gives (-280,
            // -277).
            if (engine::Node* bl = m_root->getChild("bottomLeft"))
                nameToggle->setPosition(bl->position() + engine::Vec2{120, 23});
            SetChangeShipName(false);
            if (auto* btn = dynamic_cast<engine::Button*>(nameToggle->getChildByName("btn")))
                btn->onClicked([](engine::Button&) { BattleScene::ChangeShipName(); });
        }
    }
}

BattleUI::~BattleUI() { clear(); }

// A tap steps 1 to 2 to 3 and back to 1, starting from the image that was tapped. If the next
// speed is refused, 1 and 2 both lead to 1: with speed 3 locked, a tap on 2 gives 1. From 3, a
// refusal of speed 1 changes nothing.
void BattleUI::onSpeedTouched(int shown) {
    int next = shown;
    if (shown == 1) next = BattleSystem::checkSpdUpLv(2) ? 2 : 1;
    else if (shown == 2) next = BattleSystem::checkSpdUpLv(3) ? 3 : 1;
    else if (shown == 3) {
        if (!BattleSystem::checkSpdUpLv(1)) return;
        next = 1;
    }
    BattleSystem::setBattleSpeed(next, true);
    setSpeed(next);
}

void BattleUI::setSpeed(int speed) {
    if (speed < 1 || speed > 3) return;
    for (int i = 1; i <= 3; ++i)
        if (engine::Node* img = m_root->getChild("speed" + std::to_string(i))) img->setVisible(i == speed);
}

void BattleUI::battleRoundChange(int roundNumber, int) {
    if (auto* l = dynamic_cast<engine::Label*>(m_root->getChild("txt_round")))
        l->setString(Config_LocaleText::lang("ui_mainBattle_round", std::to_string(roundNumber) + "/" +
                                                                        std::to_string(ROUND_DENOMINATOR)));
}

void BattleUI::setRoundShow(bool show) {
    for (const char* name : {"txt_round", "roundBack"})
        if (engine::Node* n = m_root->getChild(name)) n->setVisible(show);
}

void BattleUI::setEndButtonShow(bool show) {
    if (engine::Node* n = m_root->getChild("bottomRight")) n->setVisible(show);
}

void BattleUI::SetChangeShipName(bool on) {
    engine::Node* toggle = m_root->getChild("btn_change_ship_name");
    auto* label = toolkit::findWidget<engine::Label>(toggle, "txt_name");
    if (label)
        label->setString(Config_LocaleText::lang(on ? "panel_oilfiled_battle_ui_btn_changename_2"
                                                    : "panel_oilfiled_battle_ui_btn_changename"));
}

// Runs once, whether called directly or by the destructor; the flag keeps the atlas from being
// removed a second time.
void BattleUI::clear() {
    if (m_cleared) return;
    m_cleared = true;
    // Touch handlers capture this HUD: cut them before the tree can outlive it.
    for (int i = 1; i <= 3; ++i)
        if (engine::Node* img = m_root ? m_root->getChild("speed" + std::to_string(i)) : nullptr) img->setTouchHandler({});
    SceneSystem::ScreenObject::clear();
    if (m_container) m_container->removeAllChildren();
    // Comes last, after the widgets have been taken out of the container.
    GuiManager::removeResourceCache(hudAtlas());
}
