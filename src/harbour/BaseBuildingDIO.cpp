#include "harbour/BaseBuildingDIO.h"

#include "engine/Action.h"
#include "engine/Touch.h"
#include "frame/Config.h"
#include "frame/FileManager.h"
#include "harbour/BuildingSystem.h"
#include "toolkit/TouchRules.h"

namespace {

// Without the harbour art nothing shows the building itself: its highlight picture (a
// placeholder) stands in for it, at rest too, over this box of the view. Each box holds the
// building's name plate and stays clear of its neighbours and of the home HUD.
struct StandIn {
    int id;
    engine::Rect box;
};
constexpr StandIn kStandIns[] = {
    {BUILD_CENTER, {-90, -74, 180, 130}},      {BUILD_STAFF, {-90, -74, 180, 134}},
    {BUILD_TECH, {-90, -74, 180, 110}},        {BUILD_SHIPFACTORY, {-90, -74, 180, 104}},
    {BUILD_YARD, {-90, -30, 180, 104}},        {BUILD_OILFACTORY, {-88, -72, 176, 128}},
};
// Its colour at rest: the highlight, shown over it while pressed, is brighter.
constexpr engine::Color3B kStandInRest{190, 190, 190};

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
    if (m_img->isPlaceholder())
        for (const StandIn& s : kStandIns)
            if (s.id == record.id) {
                m_img->setContentSize(s.box.size);
                m_img->setPosition(s.box.midX(), s.box.midY());
                m_standIn = engine::Sprite::createWithFrame(m_img->spriteFrame());
                m_standIn->setName("standin");
                m_standIn->setContentSize(s.box.size);
                m_standIn->setPosition(m_img->position());
                m_standIn->setColor(kStandInRest);
                m_dio->addChild(m_standIn);
            }
    m_dio->addChild(m_img);
    node->highlight = m_img;

    if (record.id == BUILD_SHIPFACTORY) {
        auto bracket = FileManager::loadImg("#Bracket.png").sprite;
        // Without its art the crane would be a tile wandering over the yard's stand-in.
        if (bracket->isPlaceholder()) bracket->setVisible(false);
        m_bracket = bracket;
        m_bracket->setName("Bracket");
        m_bracket->setPosition(50, 25);
        m_bracket->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(3, {-27, 2}), engine::MoveTo::create(3, {50, 25}))));
        m_dio->addChild(m_bracket);
    }

    const int id = record.id;
    std::weak_ptr<engine::Sprite> weakImg = m_img;
    toolkit::TapRules highlight;
    highlight.claims = [weakImg](const engine::Touch&) { return !weakImg.expired(); };
    highlight.pressed = [weakImg](bool down) {
        if (auto img = weakImg.lock()) img->setVisible(down);
    };
    toolkit::onTapped(m_dio.get(), [id] { BuildingSystem::onBuildingTap(id); }, std::move(highlight));
}

void BaseBuildingDIO::resetContentSize() { m_dio->setContentSize(m_img->contentSize()); }
