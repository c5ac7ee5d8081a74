/*
 * Draws the campaign map of one area: a background picture and, above it, a layer of names, icons,
 * routes and stars. MAINWORLD_SHOW_CAMPAIGN leads to gotoArea, which rebuilds both and calls
 * switchType; MAINWORLD_SWITCH_BATTLE calls switchType alone, which refills the layer for normal
 * or special campaigns. Progress comes from MainWorldSystem. While UnlockSystem's CampaignOpen
 * flag is set, the current campaign is drawn for the unlock animation, and the redraw then clears
 * the flag. Only one scene is live at a time.
 */
#include "campaign/MainWorldCampaignScene.h"

#include "campaign/AreaDataLib.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageDataLib.h"
#include "campaign/StageSpecialDataLib.h"
#include "campaign/UnlockSystem.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "tutorial/TutorialManager.h"
#include "lineup/FormationOptData.h"
#include "lineup/MarineSystem.h"
#include "toolkit/LoadingFrame.h"
#include "tutorial/TutorialRegistry.h"

#include <cstdio>

namespace {

struct State {
    // The live scene, not owned; clear and the destructor reset it.
    MainWorldCampaignScene* shown = nullptr;
};
State& st() {
    static State s;
    return s;
}

const std::string& worldPath() {
    static const std::string p(Config::RES_BATTLE_WORLD_PATH);
    return p;
}
const std::string& format() {
    static const std::string f(Config::RES_FORMAT);
    return f;
}

// Releases all three atlases whichever area was shown, so the caller need not remember the area.
// They cover areas 10 to 21.
void releaseAreaAtlases() {
    for (int i = 1; i <= 3; ++i) {
        const std::string base = worldPath() + "area_map_" + std::to_string(i);
        FileManager::releaseAtlas(base + ".plist", base + format());
    }
}

constexpr engine::Color3B kYellow{255, 255, 0};
constexpr engine::Color3B kLockedGrey{204, 204, 204};
constexpr engine::Color3B kSpecialLockedGrey{125, 125, 125};

}  // namespace

MainWorldCampaignScene* MainWorldCampaignScene::shown() { return st().shown; }

// Null without a live scene or once the icon is gone. The scene holds the icon weakly, so the
// returned pointer lasts only as long as the map layer keeps the button, that is until the next
// redraw.
engine::Button* MainWorldCampaignScene::getGuidestep() {
    return st().shown ? st().shown->m_guide.lock().get() : nullptr;
}

// Four areas share an atlas: 10 to 13 give 1, 14 to 17 give 2. Area 9 has offset -1, hence quarter
// -1 and atlas 0, where plain division would round to 0 and give 1.
int MainWorldCampaignScene::areaAtlasIndex(int area) {
    const int offset = area - 10;
    // Floor division, so areas below 10 do not share atlas 1.
    const int quarter = offset >= 0 ? offset / 4 : -((-offset + 3) / 4);
    return quarter + 1;
}

// The thresholds are all, two thirds and one third of the possible stars. Multiplying avoids the
// rounding of integer division: of 10 stars, 7 give 2 (21 >= 20), 4 give 1 (12 >= 10) and 3 give
// 0. Zero of zero counts as full and gives 3.
int MainWorldCampaignScene::starRating(int won, int possible) {
    if (won == possible) return 3;
    if (won * 3 >= possible * 2) return 2;
    if (won * 3 >= possible) return 1;
    return 0;
}

MainWorldCampaignScene::MainWorldCampaignScene() {
    // A second object leaves m_built false, so its clear and destructor do not touch the live
    // scene's listeners or atlases.
    if (st().shown) return;  // one map at a time
    m_built = true;
    LoadingFrame_Hide();
    FileManager::loadAtlasBase(worldPath() + "campainIcon");
    st().shown = this;
    if (UnlockSystem::shared().CampaignOpen) {
        // The delays add up: the scene switch event comes at 0.5 seconds, the unlock animation at
        // 2.2 and the formations at 3.7. The sequence runs on m_container itself, because
        // clearArea removes that node's children.
        m_container->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5),
            engine::CallFunc::create([] { EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH); }),
            engine::DelayTime::create(1.7), engine::CallFunc::create([] { UnlockSystem::CampaignUnlockAnimation(); }),
            engine::DelayTime::create(1.5), engine::CallFunc::create([] {
                // The unlock popup's go button asked for the formations after the battle.
                if (FormationOptData::getNeedGoTo()) {
                    // Reset before the formations open, so that one request opens them once.
                    FormationOptData::setNeedGoTo(false);
                    MarineSystem::SetMarineSystem_Open(true, true);
                }
            })));
    }
    // The order matters: the tutorial steps come last because their campaign icon target is found
    // through getGuidestep, which has a button only after gotoArea has drawn the area.
    EventManager::addEventListener(EventDefines::MAINWORLD_SHOW_CAMPAIGN, this, [this](const int& area) {
        MainWorldSystem::checkAreaVisible(area);
        MainWorldSystem::checkAreaEnable(area);
        gotoArea(area);
        TutorialManager::CleanPanel();
        TutorialManager::RunStep();
    });
    EventManager::addEventListener(EventDefines::MAINWORLD_SWITCH_BATTLE, this, [this](const int& type) {
        switchType(type);
    });
}

MainWorldCampaignScene::~MainWorldCampaignScene() {
    if (!m_built) return;
    EventManager::removeEventListener(EventDefines::MAINWORLD_SHOW_CAMPAIGN, this);
    EventManager::removeEventListener(EventDefines::MAINWORLD_SWITCH_BATTLE, this);
    // After clear another scene may already be registered, so the pointer is reset only if it is
    // still this one.
    if (st().shown == this) st().shown = nullptr;
}

// The nodes are dropped before the atlases that hold their images are released.
void MainWorldCampaignScene::clearArea() {
    m_container->removeAllChildren();
    m_areaPicture.reset();
    m_elements.reset();
    releaseAreaAtlases();
}

void MainWorldCampaignScene::clearCampaign() {
    // The layer does not exist before the first gotoArea.
    if (m_elements) m_elements->removeAllChildren();
}

void MainWorldCampaignScene::gotoArea(int area) {
    clearArea();
    const std::string atlas = worldPath() + "area_map_" + std::to_string(areaAtlasIndex(area));
    FileManager::loadAtlasBase(atlas);
    auto picture = FileManager::loadImg("#area_map_" + std::to_string(area) + format()).sprite;
    FileManager::coverScreenWithoutArt(*picture);
    m_areaPicture = picture;
    m_areaPicture->setName("areaPicture");
    m_container->addChild(m_areaPicture);
    m_elements = engine::Node::create();
    m_elements->setName("elements");
    m_container->addChild(m_elements, 1);
    // Must follow the creation of m_elements, since switchType returns at once without a layer.
    switchType(MainWorldSystem::getCurrentBattleType());

    m_areaPicture->setTouchHandler([this](engine::Node&, const engine::Touch& t) {
        if (t.phase == engine::TouchPhase::Began) {
            m_touchX = t.location.x;
            return true;
        }
        if (t.phase == engine::TouchPhase::Moved) {
            const float x = t.location.x;
            // The distance is taken from the previous touch event, not from the start of the drag.
            // A move from 200 to 190 gives 10 and calls downArea; a step of 5 or less does
            // nothing, but still becomes the new starting point.
            const float before = m_touchX;
            m_touchX = x;
            if (before - x > 5) MainWorldSystem::downArea();
            else if (x - before > 5) MainWorldSystem::upArea();
        }
        return true;
    });
}

void MainWorldCampaignScene::addName(const std::string& name, double x, double y, engine::Color3B color) {
    const std::string font(Config::RES_FONT_UI_PATH);
    auto label = engine::Label::create(name, font, 24, {300, 35.7f}, engine::TextAlign::Center);
    label->setColor(color);
    auto shadow = engine::Label::create(name, font, 24, {300, 35.7f}, engine::TextAlign::Center);
    shadow->setColor({0, 0, 0});
    // Half of the label's 300 by 35.7 box centres the shadow on the text, and 3 less in y puts it
    // slightly lower; z -1 keeps it behind.
    shadow->setPosition(150, 35.7f / 2 - 3);
    label->addChild(shadow, -1);
    // Table positions count y downward and the engine upward, hence the minus sign here and in the
    // other add methods. The name stands 70 above the icon's point: y 200 becomes -130.
    label->setPosition(static_cast<float>(x), static_cast<float>(-y + 70));
    label->setName("campaignName");
    m_elements->addChild(label, 100);
}

// The looping "in progress" mark on the campaign the player stands at.
void MainWorldCampaignScene::addInProgress(double x, double y) {
    auto marker = engine::SkeletonNode::create(worldPath() + "guankachixu.xml", "guankachixu");
    marker->setName("inProgress");
    marker->setPosition(static_cast<float>(x), static_cast<float>(-y));
    m_elements->addChild(marker, 3);
    marker->play("normal", 1);
}

std::shared_ptr<engine::Button> MainWorldCampaignScene::addIcon(const std::string& icon, double x, double y) {
    auto button = engine::Button::create("#" + icon + format(), "#" + icon + "_h" + format());
    button->setPosition(static_cast<float>(x), static_cast<float>(-y));
    button->setName("campaignIcon");
    m_elements->addChild(button, 1);
    return button;
}

// Draws the route picture of a campaign, if it has one. With selfDrawing the line grows on screen
// after a pause; otherwise it appears finished.
void MainWorldCampaignScene::addRoute(int campaign, bool selfDrawing) {
    const CampaignRow* row = CampaignDataLib::getDataById(campaign);
    if (!row || row->arrowIcon.empty()) return;
    FileManager::loadAtlasBase(worldPath() + row->arrowIcon);
    auto anim = std::make_shared<engine::Animation>();
    for (int i = 1; i <= row->count; ++i) {
        // Twelve bytes hold any 32-bit int with its sign and the closing zero. Frame 7 becomes
        // "007".
        char digits[12];
        std::snprintf(digits, sizeof digits, "%03d", i);
        // A frame missing from the cache is left out, so the animation can be shorter than the
        // row's count.
        if (auto f = engine::SpriteFrameCache::instance().getSpriteFrame(row->arrowIcon + "_" + digits + format()))
            anim->frames.push_back(f);
    }
    auto route = engine::Sprite::create("#" + row->arrowIcon + "_001" + format());
    route->setName("route");
    route->setPosition(static_cast<float>(row->arrowIconX), static_cast<float>(-row->arrowIconY));
    route->setFlippedX(row->flipType == 1);
    route->setFlippedY(row->flipType == 2);
    route->setRotation(static_cast<float>(row->angle));
    m_elements->addChild(route, 2);
    // The still first frame remains as the route, and the division below never meets a count of
    // zero.
    if (anim->frames.empty()) return;
    // The total time is fixed, so the frame delay depends on the frames found: 10 frames in 0.5
    // seconds take 0.05 each. A total of 0.001 brings a known route to its last frame practically
    // at once.
    const double total = selfDrawing ? 0.5 : 0.001;
    anim->delayPerFrame = total / static_cast<double>(anim->frames.size());
    if (selfDrawing) {
        route->runAction(engine::Sequence::create(engine::DelayTime::create(1.5), engine::Animate::create(anim)));
    } else {
        route->runAction(engine::Animate::create(anim));
    }
}

// Places up to three small stars below the icon; with slots, each place also gets a background
// just beneath its star. filled 2 puts stars in places 1 and 2 and leaves the third empty.
void MainWorldCampaignScene::addStars(double x, double y, int filled, const std::string& star, bool slots) {
    const std::string common(Config::UI_COMMON_PATH);
    for (int slot = 1; slot <= 3; ++slot) {
        auto make = [&](const std::string& image, int z, const char* name) {
            auto sprite = engine::Sprite::create(common + image + format());
            sprite->setScale(0.4f);
            const float width = sprite->contentSize().width;
            // slot - 2 gives -1, 0 and 1, so the row is centred on x. The step is the image width
            // at the 0.4 scale: a width of 50 puts the stars at x - 20, x and x + 20.
            sprite->setPosition(static_cast<float>(x + (slot - 2) * 0.4 * width), static_cast<float>(-y - 30));
            sprite->setName(name);
            m_elements->addChild(sprite, z);
        };
        if (slots) make("game_success_star_bg", 99, "starSlot");
        if (slot <= filled) make(star, 100, "star");
    }
}

// Leaves the current campaign's name and place for the unlock animation. iconX and iconY keep the
// table's downward y, while the holder, an empty node marked with TAG_HOLDER, stands at the
// converted position.
void MainWorldCampaignScene::handOff(const std::string& name, double x, double y) {
    auto& u = UnlockSystem::shared();
    u.campaign_name = name;
    u.iconX = x;
    u.iconY = y;
    auto holder = engine::Node::create();
    holder->setPosition(static_cast<float>(x), static_cast<float>(-y));
    m_elements->addChild(holder, 0, UnlockSystem::TAG_HOLDER);
}

// A campaign beyond the current one gets only a grey name, with no icon to press. The current one
// normally carries the progress mark; while an unlock is pending it gets the self-drawing route
// and the grey picture instead.
void MainWorldCampaignScene::drawNormal(int campaign, bool pending) {
    const CampaignRow* row = CampaignDataLib::getDataById(campaign);
    if (!row) return;
    const bool open = campaign <= MainWorldSystem::getCurrentCampaign();
    addName(row->name, row->iconX, row->iconY, open ? kYellow : kLockedGrey);
    if (!open) return;
    const bool current = campaign == MainWorldSystem::getCurrentCampaign();
    if (current) {
        handOff(row->name, row->iconX, row->iconY);
        if (!pending) addInProgress(row->iconX, row->iconY);
    }
    auto icon = addIcon(row->icon, row->iconX, row->iconY);
    icon->onClicked([campaign](engine::Button&) {
        AudioManager::playSound(AudioManager::SOUND_BTN);
        MainWorldSystem::sendEnterCampaign(campaign, MainWorldSystem::BATTLE_TYPE_NORMAL);
    });
    addRoute(campaign, current && pending);
    const auto& won = MainWorldSystem::getwinCampaignList();
    // Only a won campaign shows stars, rated from the sum over its stages.
    if (std::find(won.begin(), won.end(), campaign) != won.end()) {
        const StarSum sum = StageDataLib::getAreaAllStarByCampaign(campaign);
        addStars(row->iconX, row->iconY, starRating(sum.won, sum.possible), "Silver-star_03", true);
    }
    if (current && pending) {
        // The icon is handed over before addGrayPic is called, and handOff has already placed the
        // holder by then.
        UnlockSystem::shared().campaignIcon = icon;
        UnlockSystem::addGrayPic();
    }
    if (m_guide.expired() && !m_guideSet) m_guide = icon;
}

// Follows drawNormal, but the name comes from the special stage's row, checkSpecial decides what
// is open, and the stars are the record's own number rather than a rating.
void MainWorldCampaignScene::drawSpecial(int campaign, bool pending) {
    const CampaignRow* row = CampaignDataLib::getDataById(campaign);
    const StageSpecialRow* special = StageSpecialDataLib::getDataByCampaignId(campaign);
    if (!row || !special) return;
    if (!MainWorldSystem::checkSpecial(campaign)) {
        addName(special->name, row->iconX, row->iconY, kSpecialLockedGrey);
        return;
    }
    addName(special->name, row->iconX, row->iconY, kYellow);
    const bool current = campaign == MainWorldSystem::getCurrentSpecialCampaign();
    if (current) {
        handOff(special->name, row->iconX, row->iconY);
        if (!pending) addInProgress(row->iconX, row->iconY);
    }
    const auto& map = MainWorldSystem::getSpecialList();
    const auto it = map.find(campaign);
    // The click handler captures this value, so oldStar receives the stars as they stood when the
    // map was drawn.
    const int star = it != map.end() ? it->second.star() : 0;
    auto icon = addIcon(row->icon, row->iconX, row->iconY);
    icon->onClicked([special, star](engine::Button&) {
        AudioManager::playSound(AudioManager::SOUND_BTN);
        MainWorldStageSelectSpecialPanel::open(special);
        MainWorldSystem::oldStar() = star;
    });
    addRoute(campaign, current && pending);
    // A campaign without a won star shows no empty slots either.
    if (it != map.end() && it->second.serverData && star > 0) {
        addStars(row->iconX, row->iconY, star, "game_success_star", true);
    }
    if (current && pending) {
        UnlockSystem::shared().campaignIcon = icon;
        UnlockSystem::addGrayPic();
    }
    if (m_guide.expired() && !m_guideSet) m_guide = icon;
}

// Refills the layer for the area being looked at. The guide is forgotten first, since its button
// has just been removed.
void MainWorldCampaignScene::switchType(int mode) {
    if (!m_elements) return;
    clearCampaign();
    m_guide.reset();
    m_guideSet = false;
    const int area = MainWorldSystem::getLookArea();
    if (auto* ui = MainWorldCampaignUI::shown()) {
        const AreaRow* row = AreaDataLib::getDataById(area);
        ui->setTitle(row ? row->name : "");
    }
    // Read once, so that every campaign of the walk is drawn under the same state; the flag is
    // cleared only after the loop, and the next redraw is an ordinary one.
    const bool pending = UnlockSystem::shared().CampaignOpen;
    for (int campaign : StageDataLib::getCampaignListByArea(area)) {
        // A number without a row does not count as the first campaign. If the first one drawn is
        // locked it has no icon, and the guide stays empty.
        if (!CampaignDataLib::getDataById(campaign)) continue;
        if (mode == MainWorldSystem::BATTLE_TYPE_SPECIAL) drawSpecial(campaign, pending);
        else drawNormal(campaign, pending);
        // Only the first campaign of the walk names the guide button.
        m_guideSet = true;
    }
    if (pending) UnlockSystem::shared().CampaignOpen = false;
}

void MainWorldCampaignScene::clear() {
    if (!m_built) {
        SceneSystem::ScreenObject::clear();
        return;
    }
    clearCampaign();
    // The listeners go before the base class clears its nodes, so that no map event can start a
    // redraw on them.
    EventManager::removeEventListener(EventDefines::MAINWORLD_SHOW_CAMPAIGN, this);
    EventManager::removeEventListener(EventDefines::MAINWORLD_SWITCH_BATTLE, this);
    SceneSystem::ScreenObject::clear();
    if (st().shown == this) st().shown = nullptr;
    releaseAreaAtlases();
    // Loaded by the constructor and kept through every change of area, so it is released only
    // here.
    const std::string icons = worldPath() + "campainIcon";
    FileManager::releaseAtlas(icons + ".plist", icons + format());
}

void MainWorldCampaignScene::registerPair() {
    SceneSystem::setPair(
        SceneSystem::Pair::MainWorldCampaign, [] { return std::make_unique<MainWorldCampaignScene>(); },
        [] { return std::make_unique<MainWorldCampaignUI>(); });
}

void MainWorldCampaignScene::load() {
    st() = State{};
    // Registered as a lookup, not as a fixed button, because each redraw replaces the icons.
    TutorialRegistry::registerTarget(TutorialRegistry::names::CampaignIcon,
                                     [](int) -> engine::Node* { return getGuidestep(); });
    registerPair();
}
