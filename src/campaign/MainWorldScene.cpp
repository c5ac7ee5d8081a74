/*
 * Draws the world map from one atlas. The constructor loads the atlas and places the background;
 * updateProcess then lays the current area's fading picture and the marks of won campaigns over
 * it. Positions come from the area and campaign tables, whose y runs opposite to the scene's and
 * is negated here. The newest scene is what shown() returns until it is cleared or destroyed.
 */
#include "campaign/MainWorldScene.h"

#include "campaign/AreaDataLib.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldUI.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/FileManager.h"

#include <string>

namespace {

MainWorldScene*& shownRef() {
    static MainWorldScene* s = nullptr;
    return s;
}

std::string atlasBase() { return std::string(Config::RES_BATTLE_WORLD_PATH) + "worldMap"; }

// A frame of the world-map atlas, or null when the atlas lacks it.
engine::Node::Ptr frameOrNull(const std::string& name) {
    const std::string ref = "#" + name + std::string(Config::RES_FORMAT);
    if (!FileManager::checkCashImageIsExist(ref)) return nullptr;
    return engine::Sprite::create(ref);
}

// List positions that get no won mark (counted from 1).
constexpr int kSkippedMarkA = 14;
constexpr int kSkippedMarkB = 29;

}  // namespace

MainWorldScene::MainWorldScene() {
    // Has to come first: the background and the later pictures are frames looked up in this atlas.
    FileManager::loadAtlasBase(atlasBase());
    auto bg = FileManager::loadImg("#base" + std::string(Config::RES_FORMAT)).sprite;
    FileManager::coverScreenWithoutArt(*bg);
    m_bg = bg;
    m_container->addChild(m_bg);
    shownRef() = this;
}

MainWorldScene::~MainWorldScene() {
    if (shownRef() == this) shownRef() = nullptr;
}

// Adds to what is already there and removes nothing, so a second call on the same scene would draw
// a second set.
void MainWorldScene::updateProcess(int currentArea, const std::vector<int>& wonCampaigns) {
    if (auto area = frameOrNull("area_" + std::to_string(currentArea))) {
        if (const AreaRow* row = AreaDataLib::getDataById(currentArea)) {
            area->setPosition(static_cast<float>(row->posX), static_cast<float>(-row->posY));
        }
        // One cycle lasts 3.5 seconds. It ends at full opacity and starts by fading to full again,
        // so between two dips the picture stays solid for 1.5 seconds.
        area->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(1, 255), engine::FadeTo::create(1, 0),
                                     engine::FadeTo::create(1, 255), engine::DelayTime::create(0.5))));
        m_container->addChild(area);
        m_area = area;
    }
    for (size_t i = 0; i < wonCampaigns.size(); ++i) {
        // Counts places in the won list, not campaign ids: index 13 is position 14 and gets no
        // mark, whichever campaign stands there.
        const int position = static_cast<int>(i) + 1;
        if (position == kSkippedMarkA || position == kSkippedMarkB) continue;
        const int campaign = wonCampaigns[i];
        auto mark = frameOrNull("chapter_win_" + std::to_string(campaign));
        if (!mark) continue;
        if (const CampaignRow* row = CampaignDataLib::getDataById(campaign)) {
            mark->setPosition(static_cast<float>(row->posX), static_cast<float>(-row->posY));
        }
        m_container->addChild(mark);
        m_campaignList.push_back(mark);
    }
}

void MainWorldScene::clear() {
    m_campaignList.clear();
    m_area.reset();
    SceneSystem::ScreenObject::clear();
    const std::string base = atlasBase();
    FileManager::releaseAtlas(base + ".plist", base + std::string(Config::RES_FORMAT));
    if (shownRef() == this) shownRef() = nullptr;
}

MainWorldScene* MainWorldScene::shown() { return shownRef(); }

void MainWorldScene::registerPair() {
    // The manager receives factories, so a new scene and HUD are built on each call of them.
    SceneSystem::setPair(
        SceneSystem::Pair::MainWorld, [] { return std::make_unique<MainWorldScene>(); },
        [] { return std::make_unique<MainWorldUI>(); });
}

void MainWorldScene::load() {
    shownRef() = nullptr;
    registerPair();
}
