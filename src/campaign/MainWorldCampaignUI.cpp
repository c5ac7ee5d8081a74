/*
 * Builds the campaign map's HUD from a layout and wires its buttons to MainWorldSystem, the
 * ranking, the line-up and the way back to the harbour. The constructor reads the current battle
 * type once, so the active tab, the star total's visibility and the ranking list stay fixed for
 * the life of the object. It then registers the HUD, which lets other code reach the setters
 * through shown(). clear() releases the atlases the constructor loaded and drops the layout, after
 * which the setters do nothing.
 */
#include "campaign/MainWorldCampaignUI.h"

#include "campaign/MainWorldSystem.h"
#include "engine/Director.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ColorLabel.h"
#include "frame/FileManager.h"
#include "tutorial/TutorialManager.h"
#include "frame/Toasts.h"
#include "lineup/MarineSystem.h"
#include "net/RankLists.h"
#include "player/PlayerOptData.h"
#include "profile/MainWorldRankPanel.h"
#include "toolkit/TouchRules.h"

namespace {

struct State {
    MainWorldCampaignUI* shown = nullptr;
};
State& st() {
    static State s;
    return s;
}

// Shared by the constructor, which loads each entry, and clear(), which releases each, so an atlas
// added here is covered on both sides.
const char* const kAtlases[] = {"ui_mainworldcampaign/ui_mainworldcampaign", "panel_tutorial/panel_tutorial"};

// A null node or one that is no label fails the cast and is skipped, so the layout may lack any of
// these texts.
void setLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

// Transparent until touched; acts at the end of the touch.
void bottomImage(engine::Node* image, std::function<void()> act) {
    if (!image) return;
    image->setOpacity(0);
    toolkit::TapRules look;
    look.pressed = [image](bool down) {
        if (down) AudioManager::playSound(AudioManager::SOUND_BTN);
        // The layout's art serves only as the pressed look: full opacity while the finger is down,
        // invisible again afterwards.
        image->setOpacity(down ? 255 : 0);
    };
    toolkit::onTapped(image, std::move(act), std::move(look));
}

}  // namespace

MainWorldCampaignUI* MainWorldCampaignUI::shown() { return st().shown; }
void MainWorldCampaignUI::load() { st() = State{}; }

MainWorldCampaignUI::MainWorldCampaignUI() {
    for (const char* atlas : kAtlases) FileManager::loadAtlasBase(std::string(Config::UI_PATH) + atlas);
    m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "ui_mainworldcampaign");
    // Without a layout the object stays empty and does not register itself; the setters check
    // m_root for this case.
    if (!m_root) return;
    m_container->addChild(m_root);
    st().shown = this;

    const auto size = engine::Director::instance().visibleSize();
    const bool special = MainWorldSystem::getCurrentBattleType() == MainWorldSystem::BATTLE_TYPE_SPECIAL;
    auto tab = [&](const char* group, const char* text, bool current, std::function<void()> act) {
        auto* g = dynamic_cast<LayoutLoader::Group*>(m_root->getChild(group));
        if (!g) return;
        setLabel(g->getChild("txt_name"), Config_LocaleText::lang(text));
        if (auto* button = g->getChild<engine::Button>("btn_redLab")) {
            // The third image is the disabled look. The current mode's tab is disabled below, so
            // this image marks it as selected and a tap cannot request the mode already open.
            button->setImages("#Challenge-the-TAB-button_03.png", "#Challenge-the-TAB-button_03.png",
                              "#Challenge-the-TAB-button2_03.png");
            button->setEnabled(!current);
            button->onClicked([act = std::move(act)](engine::Button&) { act(); });
        }
    };
    tab("btn_normal", "ui_mainWorld_battle_normal", !special, [] { MainWorldSystem::sendEnterNormal(); });
    tab("btn_special", "ui_mainWorld_battle_special", special, [] { MainWorldSystem::sendEnterSpecial(); });
    if (auto* allStar = m_root->getChild("all_star")) allStar->setVisible(!special);

    // The layout's origin is the screen centre, so half the width less 50 follows the right edge
    // on any screen.
    if (auto* topRight = m_root->getChild("topRight")) topRight->setPositionX(size.width / 2 - 50);
    if (auto* close = m_root->getChild<engine::Button>("btn_close")) {
        close->onClicked([](engine::Button&) {
            // Leaving the map at level 2 must not leave the tutorial paused in the harbour.
            if (PlayerOptData::getLevel() == 2) TutorialManager::SetPause(false);
            TutorialManager::setFirst(false);
            TutorialManager::CleanPanel();
            MainWorldSystem::clearLookArea();
            SceneSystem::initBaseScene();
            AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
        });
    }

    setLabel(m_root->getChild("txt_mapButton"), Config_LocaleText::lang("ui_mainWorld_map"));
    setLabel(m_root->getChild("txt_rank"), Config_LocaleText::lang("ui_mainWorld_rank"));
    setLabel(m_root->getChild("txt_change"), Config_LocaleText::lang("ui_mainWorld_change"));
    bottomImage(m_root->getChild("mapButton"), [] { MainWorldSystem::initWorld(); });
    // The mode is captured by value because the tap comes long after the constructor's locals are
    // gone.
    bottomImage(m_root->getChild("btn_rank"), [special] {
        MainWorldRankPanel::request(special ? RankLists::CAMPAIGN_SPECIAL : RankLists::CAMPAIGN_NORMAL);
    });
    bottomImage(m_root->getChild("btn_change"), [] {
        MarineSystem::SetMarineSystem_Open(true, true);
    });

    // An arrow and its locked twin share one x because setUpAndDownEnable swaps one for the other
    // in place. At a visible width of 960 the pairs sit at -457 and 456.
    const float leftX = -size.width / 2 + 23, rightX = size.width / 2 - 24;
    for (const char* name : {"btn_areaLeft", "areaLeft_l"})
        if (auto* n = m_root->getChild(name)) n->setPositionX(leftX);
    for (const char* name : {"btn_areaRight", "areaRight_l"})
        if (auto* n = m_root->getChild(name)) n->setPositionX(rightX);
    if (auto* left = m_root->getChild<engine::Button>("btn_areaLeft"))
        left->onClicked([](engine::Button&) { MainWorldSystem::upArea(); });
    if (auto* right = m_root->getChild<engine::Button>("btn_areaRight"))
        right->onClicked([](engine::Button&) { MainWorldSystem::downArea(); });
    if (auto* lockedLeft = m_root->getChild("areaLeft_l")) lockedLeft->setVisible(false);
    if (auto* lockedRight = m_root->getChild("areaRight_l")) {
        lockedRight->setVisible(false);
        lockedRight->setTouchSwallowEnabled(true);
        toolkit::onTapped(lockedRight, [] { GlobalSystem::globalWindWords(Config_LocaleText::lang("ui_mainWorld_notOpen")); });
    }
}

MainWorldCampaignUI::~MainWorldCampaignUI() {
    // Compared first, since a newer HUD may already have registered itself when this one is
    // destroyed; its pointer must survive.
    if (st().shown == this) st().shown = nullptr;
}

// Side 1 is left and any other value is right. Showing a side shows both the arrow and its locked
// twin, so setUpAndDownEnable has to follow to leave just one of them.
void MainWorldCampaignUI::setUpAndDownVisible(int side, bool visible) {
    if (!m_root) return;
    const char* names[2] = {side == 1 ? "btn_areaLeft" : "btn_areaRight", side == 1 ? "areaLeft_l" : "areaRight_l"};
    for (const char* name : names)
        if (auto* n = m_root->getChild(name)) n->setVisible(visible);
}

// Leaves one of the two nodes visible, the arrow or its locked twin. This also brings back a side
// hidden by setUpAndDownVisible, so hide a side after this call, not before it.
void MainWorldCampaignUI::setUpAndDownEnable(int side, bool enabled) {
    if (!m_root) return;
    auto* button = m_root->getChild(side == 1 ? "btn_areaLeft" : "btn_areaRight");
    auto* locked = m_root->getChild(side == 1 ? "areaLeft_l" : "areaRight_l");
    if (button) button->setVisible(enabled);
    if (locked) locked->setVisible(!enabled);
}

void MainWorldCampaignUI::setTitle(const std::string& text) {
    if (m_root) setLabel(m_root->getChild("txt_title"), text);
}

void MainWorldCampaignUI::setStar(int won, int possible) {
    auto* holder = m_root ? m_root->getChild("all_star") : nullptr;
    if (!holder) return;
    // The line is rebuilt on each call; without this the new total would be drawn over the old
    // one.
    holder->removeAllChildren();
    auto line = ColorLabel::create(400, 20, 18);
    const std::string font(Config::RES_FONT_UI_PATH);
    const std::string star = "game_success_star.png";
    // The pieces are appended from left to right: 12 won of 45 reads "12", star, "/45", star.
    line->addString(std::to_string(won), font, {255, 255, 255});
    line->addStarImg(star, 0.5f);
    line->addString("/" + std::to_string(possible), font, {255, 255, 255});
    line->addStarImg(star, 0.5f);
    line->layer()->setName("starLine");
    holder->addChild(line->layer());
}

void MainWorldCampaignUI::clear() {
    SceneSystem::ScreenObject::clear();
    for (const char* atlas : kAtlases) {
        const std::string base = std::string(Config::UI_PATH) + atlas;
        // Loading takes the bare base name, but releasing needs the plist and the image named
        // separately.
        FileManager::releaseAtlas(base + ".plist", base + std::string(Config::RES_FORMAT));
    }
    if (st().shown == this) st().shown = nullptr;
    m_root.reset();
}
