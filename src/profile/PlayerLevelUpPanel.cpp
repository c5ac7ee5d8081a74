/*
 * Shows the new-level popup and times what follows it. The constructor fills the panel, plays the
 * sound and lays a disabled touch layer over the screen, then schedules two delayed steps:
 * followUps() after 0.5 s and armClosing() once the close button has slid in, 1.5 s after opening.
 * Until then neither the shadow nor the touch layer closes the panel. closing() takes the layer
 * away, and closed() moves the tutorial on and shows a waiting formation.
 */
#include "profile/PlayerLevelUpPanel.h"

#include "channels/IosAdsupportSystem.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/CanUseFlags.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "frame/StartUp.h"
#include "tutorial/TutorialManager.h"
#include "lineup/FormationOptData.h"
#include "lineup/FormationPopups.h"
#include "login/LoginAccounts.h"
#include "login/LoginWeb.h"
#include "platform/KeyValueStore.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "profile/IosCommentSystem.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TouchRules.h"

#include "welfare.pb.h"


using Config_LocaleText::lang;

namespace {

constexpr engine::Color3B kGold{255, 204, 0};

void setText(engine::Node* group, const char* name, const std::string& text) {
    if (auto* l = dynamic_cast<engine::Label*>(toolkit::findWidget(group, name))) l->setString(text);
}

// True on the APPSTORE_SERVER login channel; on the one package channel named here the stored
// channel value must also be "1".
bool ownAccounts() {
    const auto& g = StartUp::globals();
    if (g.LOGIN_CHANNEL == StartUp::APPSTORE_SERVER) return true;
    return g.LOGIN_PACKBAG_CHANNEL == StartUp::OLNA_AN_CN_SERVER &&
           platform::KeyValueStore::getString(std::string(LoginSystem::CHANNEL_CUR)) == "1";
}

bool firstRechargeTaken() {
    // Without an activity record the recharge counts as not taken, so level 13 still runs its
    // tutorial step.
    const DseActivityData* record = CanUseSystem::getActivityData();
    return record && record->first_recharge();
}

}  // namespace

// Walks from mark to mark. "Gain #FF0000+5# oil" gives "Gain " in gold, "+5" in red and " oil" in
// gold: the mark is at 5, the digits fill 6 to 11, the run's text starts at 12 and the scan goes
// on after the closing mark at 14.
std::vector<std::pair<std::string, engine::Color3B>> PlayerLevelUpPanel::descriptionPieces(const std::string& desc) {
    std::vector<std::pair<std::string, engine::Color3B>> out;
    std::size_t at = 0;
    while (at < desc.size()) {
        const std::size_t mark = desc.find('#', at);
        if (mark == std::string::npos) break;
        if (mark > at) out.emplace_back(desc.substr(at, mark - at), kGold);
        // A run: six hex digits of colour, its text, the closing mark. A run without its closing
        // mark, or with a colour that is no colour, reads as plain text.
        const std::optional<engine::Color3B> colour = GlobalSystem::hexColour(std::string_view(desc).substr(mark + 1, 6));
        // Searched from past the six digits. For a lone "#" at the end of the text this starts
        // beyond the end and finds nothing, so the run's substr below is reached only with
        // positions inside the text.
        const std::size_t end = desc.find('#', mark + 7);
        if (!colour || end == std::string::npos) {
            // The rest is taken whole, marks included, so a well-formed run later in it is not
            // coloured either.
            out.emplace_back(desc.substr(mark), kGold);
            return out;
        }
        out.emplace_back(desc.substr(mark + 7, end - mark - 7), *colour);
        at = end + 1;
    }
    if (at < desc.size()) out.emplace_back(desc.substr(at), kGold);
    return out;
}

PlayerLevelUpPanel::PlayerLevelUpPanel(int level) : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_level(level) {
    setShadowClose(false);
    fill();
    AudioManager::playSound(AudioManager::SOUND_BATTLE_LVL_UP);

    // Any touch anywhere closes it once armed; the popup's own controls still get the touch.
    m_touchLayer = engine::Node::create();
    m_touchLayer->setName("level_up_touch");
    const engine::Size v = engine::Director::instance().visibleSize();
    m_touchLayer->setContentSize(v);
    m_touchLayer->setAnchorPoint({0, 0});
    m_touchLayer->setTouchSwallowEnabled(false);
    // The end of a touch anywhere closes it (the layer covers the screen and lets the touch
    // through to what lies under it, so the touch need not end on the layer).
    toolkit::onTouchEnded(m_touchLayer.get(), guard([this] { closePanel(); }));
    m_touchLayer->setTouchEnabled(false);
    if (layout() && layout()->parent()) {
        // Puts the layer's corner at the screen's origin wherever the parent stands, so that its
        // visible-size area covers the screen.
        m_touchLayer->setPosition(layout()->parent()->convertToNodeSpace({0, 0}));
        layout()->parent()->addChild(m_touchLayer);
    }
    initPanelAnimation();

    if (layout()) {
        layout()->runAction(engine::Sequence::create(engine::DelayTime::create(kFollowUpDelay),
                                                     engine::CallFunc::create(guard([this] { followUps(); }))));
    }
    if (engine::Node* g = getChild("btn_close")) {
        // Read before the button is moved to the origin, since this is where its slide ends.
        const engine::Vec2 place = g->position();
        g->setVisible(false);
        g->setPosition(0, 0);
        // Hidden for 0.5 s, sliding for 0.5 s and resting for 0.5 s: together the 1.5 s after
        // which touches may close the popup.
        g->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::Show::create(),
                                              engine::MoveTo::create(0.5, place), engine::DelayTime::create(0.5),
                                              engine::CallFunc::create(guard([this] { armClosing(); }))));
    }
}

void PlayerLevelUpPanel::fill() {
    const UserExpRow* row = UserExpDataLib::getDataBylevel(m_level);
    const UserExpRow* before = UserExpDataLib::getDataBylevel(m_level - 1);
    if (engine::Node* bg = need("bg")) {
        const std::string base = std::string(Config::RES_BATTLE_EFFECT_PATH) + "shengjitexiao";
        if (auto bone = GlobalSystem::addAnimationByBone(base + std::string(Config::RES_FORMAT), base + ".plist",
                                                         base + ".xml", "shengjitexiao", true)) {
            bone->setSpeedScale(0.5f);
            bg->addChild(bone);
            bone->play("normal");
        }
    }
    engine::Node* p1 = need("panel_1");
    setText(p1, "comment_1", lang("panel_lvl_up_txt_comment_1"));
    setText(p1, "comment_3", std::to_string(m_level));
    engine::Node* p2 = need("panel_2");
    setText(p2, "comment_1", lang("panel_lvl_up_txt_comment_2"));
    setText(p2, "comment_2", std::to_string(row ? row->restoreOil : 0));
    setText(p2, "comment_3", lang("panel_lvl_up_txt_comment_3"));
    engine::Node* p3 = need("panel_3");
    engine::Node* p4 = need("panel_4");
    // Both rows are needed for the comparison: 5 slots before and 6 now shows panel_3, 6 and 6
    // hides it, and so does a missing row.
    const bool slots = row && before && row->poslevel != before->poslevel;
    if (slots) {
        setText(p3, "comment_1", lang("panel_lvl_up_txt_comment_4"));
        setText(p3, "comment_2", std::to_string(row->poslevel));
        setText(p3, "comment_3", lang("panel_lvl_up_txt_comment_5"));
    } else if (p3) {
        p3->setVisible(false);
        // Moves the description to the hidden panel's height, so that no gap stays above it.
        if (p4) p4->setPosition(p4->position().x, p3->position().y);
    }
    if (p4 && row) ColorLabel::centredIn(p4, 400, 30, descriptionPieces(row->desc));
    if (engine::Node* g = need("btn_close")) {
        toolkit::setCaption(g, lang("alert_ok"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [this] { closePanel(); });
    }
}

void PlayerLevelUpPanel::followUps() {
    TutorialManager::SetPause(false);
    // This test reads the player's current level, while the switch below uses the level the popup
    // was opened for.
    if (PlayerOptData::getLevel() == 2) {
        TutorialManager::setFirst(true);
        IosAdsupportSystem::GetDownAward();
    }
    switch (m_level) {
    case 3: case 4: case 5: case 6: case 8: case 9: case 10: case 12: case 14: case 17: case 18: case 19:
        TutorialManager::RunStep();
        break;
    case 13:
        if (!firstRechargeTaken()) TutorialManager::RunStep();
        break;
    case 15:
        TutorialManager::setMainStep(83);
        TutorialManager::RunStep();
        break;
    case 16: case 20: case 25: case 30:
        // Only raises the request, 0.5 s after opening; doJudge() is called from armClosing() a
        // second later, so the order of the two delays matters.
        IosCommentSystem::setNeedShow(true);
        break;
    default: break;
    }
}

void PlayerLevelUpPanel::armClosing() {
    m_armed = true;
    setTouchClose(true);
    IosCommentSystem::doJudge();
}

void PlayerLevelUpPanel::setTouchClose(bool on) {
    // The shadow and the layer are switched together, so closesOnTouch(), which reads only the
    // layer, speaks for both.
    setShadowClose(on);
    if (m_touchLayer) m_touchLayer->setTouchEnabled(on);
}

void PlayerLevelUpPanel::setSwallow(bool on) {
    // Calls before the arming are ignored, so they cannot shorten the wait.
    if (PlayerLevelUpPanel* p = instance(); p && p->m_armed) p->setTouchClose(on);
}

bool PlayerLevelUpPanel::closesOnTouch() {
    const PlayerLevelUpPanel* p = instance();
    return p && p->m_touchLayer && p->m_touchLayer->isTouchEnabled();
}

void PlayerLevelUpPanel::closing() {
    // The layer may be handling the touch that closes it: it lives on with the panel object.
    if (m_touchLayer) {
        m_touchLayer->setTouchEnabled(false);
        m_touchLayer->removeFromParent();
    }
}

void PlayerLevelUpPanel::closed() {
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
    if (m_level == 7 && ownAccounts()) LoginSystem::registeAndBindEmail();
    // Zero means no new formation. The value is reset once the panel is opened, so the next level
    // popup does not show it again.
    if (const int formation = FormationOptData::getNewFormation()) {
        FormationGetPanel::open(formation);
        FormationOptData::setNewFormation(0);
    }
}
