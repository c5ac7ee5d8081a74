#include "harbour/BaseBuildingDIO.h"

#include "engine/Action.h"
#include "engine/Touch.h"
#include "frame/Config.h"
#include "frame/FileManager.h"
#include "harbour/BuildingSystem.h"

namespace {
// The view has no size of its own; it takes touches over what it shows and over its highlight
// picture, hidden at rest, so that a touch on the drawn building reaches it.
class BuildingNode : public engine::Node {
public:
    std::weak_ptr<engine::Sprite> highlight;
    bool hitTest(engine::Vec2 world) override {
        if (engine::Node::hitTest(world)) return true;
        auto img = highlight.lock();
        if (!img) return false;
        const engine::Size s = img->contentSize();
        return engine::Rect(0, 0, s.width, s.height).containsPoint(img->convertToNodeSpace(world));
    }
};
}  // namespace

BaseBuildingDIO::BaseBuildingDIO(const BuildingRecord& record) : m_optData(record) {
    auto node = engine::make<BuildingNode>();
    m_dio = node;
    m_dio->setName("building_" + std::to_string(record.id));

    const std::string icon = record.baseData ? record.baseData->icon : std::string();
    m_img = FileManager::loadImg(std::string(Config::RES_BASE_PATH) + icon).sprite;
    m_img->setName("img");
    m_img->setVisible(false);
    m_dio->addChild(m_img);
    node->highlight = m_img;

    if (record.id == BUILD_SHIPFACTORY) {
        m_bracket = FileManager::loadImg("#Bracket.png").sprite;
        m_bracket->setName("Bracket");
        m_bracket->setPosition(50, 25);
        m_bracket->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(3, {-27, 2}), engine::MoveTo::create(3, {50, 25}))));
        m_dio->addChild(m_bracket);
    }

    const int id = record.id;
    std::weak_ptr<engine::Sprite> weakImg = m_img;
    m_dio->setTouchHandler([id, weakImg](engine::Node&, const engine::Touch& t) {
        auto img = weakImg.lock();
        if (!img) return false;
        switch (t.phase) {
            case engine::TouchPhase::Began:
                img->setVisible(true);
                return true;
            case engine::TouchPhase::Moved:
                return true;
            case engine::TouchPhase::Ended: {
                img->setVisible(false);
                if (t.cancelled) return true;
                const engine::Size s = img->contentSize();
                const engine::Vec2 p = img->convertToNodeSpace(t.location);
                if (engine::Rect(0, 0, s.width, s.height).containsPoint(p)) BuildingSystem::onBuildingTap(id);
                return true;
            }
        }
        return true;
    });
    m_dio->setTouchEnabled(true);
}

void BaseBuildingDIO::resetContentSize() { m_dio->setContentSize(m_img->contentSize()); }
