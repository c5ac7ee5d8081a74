#include "battle/ViewUnitTitle.h"

#include "battle/BattleSystem.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"

#include <algorithm>
#include <memory>

namespace {

std::string effectDir() { return std::string(Config::RES_BATTLE_EFFECT_PATH); }

// The name's box: one line, as wide as it may run before it meets the type icon of the ship
// that stands in the next row of the formation, a little higher and 238 points along.
constexpr engine::Size kNameBox{200, 26};

// What is left of the opening's zoom (3 s) once a plate's fade-in is due (1 s): a plate that is
// still not within the window then fades in all the same.
constexpr double kZoomLeft = 2.0;

}  // namespace

ViewUnitTitle::ViewUnitTitle(BattleShipOptData::Ptr data) : m_data(std::move(data)), m_container(engine::Node::create()) {}

ViewUnitTitle::Ptr ViewUnitTitle::create(BattleShipOptData::Ptr data) {
    Ptr t(new ViewUnitTitle(std::move(data)));
    t->build();
    return t;
}

std::string ViewUnitTitle::captainWrapped(const std::string& name) const {
    if (m_data && m_data->isCaptain) return Config_LocaleText::lang("ui_main_battleCaptainTile", name);
    return name;
}

engine::Label* ViewUnitTitle::nameLabel() const { return m_name.get(); }

void ViewUnitTitle::replaceName(const std::string& text) {
    // The old name leaves with the clip that keeps it in its box.
    if (m_name) (m_name->parent() != m_container.get() ? m_name->parent() : m_name.get())->removeFromParent(true);
    // A player names his own ships: the name stands in a box of one line over its ship, so that a
    // long or many-line name never runs over the titles of the ships beside it.
    auto label = LayoutLoader::ShadowLabel::create(text, std::string(Config::RES_FONT_UI_PATH), 18, kNameBox,
                                                   engine::TextAlign::Left, 2);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(32, 20);
    const int quality = m_data && m_data->baseData ? m_data->baseData->quality : 0;
    if (auto c = QualitySystem::getColorByQuality(quality)) label->setColor(*c);
    m_container->addChild(label, 0, NAME_TAG);
    TextBox::keep(label.get());
    m_name = label;
}

void ViewUnitTitle::build() {
    const int shipType = m_data && m_data->baseData ? m_data->baseData->shipType : 0;
    m_shipTypeIcon = GlobalSystem::getShipTypeIcon(shipType);
    m_shipTypeIcon->setScale(0.5f);
    m_shipTypeIcon->setPosition(10, 0);
    m_shipTypeIcon->setName("shipTypeIcon");
    m_container->addChild(m_shipTypeIcon);

    replaceName(captainWrapped(m_data && m_data->baseData ? m_data->baseData->name : std::string()));

    auto back = FileManager::loadImg(effectDir() + "battle_exp_bg.png", 80.f, -10.f);
    // Without art the bar keeps its own thin size instead of a 64-point box over the name.
    if (back.sprite->isPlaceholder()) back.sprite->setContentSize({100, 10});
    m_container->addChild(back.sprite);
    m_progress = engine::ProgressBar::create("#battle_exp_bg_up.png");
    if (m_progress->isPlaceholder()) m_progress->setContentSize({96, 8});
    m_progress->setPosition(80, -10);
    m_progress->setPercentage(0);
    m_progress->setName("hpBar");
    m_container->addChild(m_progress);

    m_container->setCascadeOpacityEnabled(true);
    m_container->setOpacity(0);
    std::weak_ptr<ViewUnitTitle> self = weak_from_this();
    m_container->runAction(engine::Sequence::create(engine::DelayTime::create(1.0), engine::CallFunc::create([self] {
                                                        auto t = self.lock();
                                                        if (!t) return;
                                                        if (t->inWindow()) {
                                                            t->fadeIn();
                                                            return;
                                                        }
                                                        // Zoomed in, the field's far side stands past
                                                        // the window's top: the plate of a ship there
                                                        // would fade in cut by the edge. It waits for
                                                        // the zoom, and no longer than the zoom lasts.
                                                        auto waited = std::make_shared<double>(0);
                                                        auto handle = std::make_shared<engine::Scheduler::Handle>();
                                                        *handle = t->m_container->scheduleUpdate([self, waited, handle](double dt) {
                                                            auto t2 = self.lock();
                                                            if (!t2) return;
                                                            *waited += dt;
                                                            if (!t2->inWindow() && *waited < kZoomLeft) return;
                                                            t2->m_container->unschedule(*handle);
                                                            t2->fadeIn();
                                                        });
                                                    })));
}

bool ViewUnitTitle::inWindow() {
    const engine::Director& d = engine::Director::instance();
    const engine::Node* n = m_container.get();
    while (n->parent()) n = n->parent();
    if (n != d.runningScene()) return true;
    // The name as far as its text runs in its box, and the bar under it.
    const float nameWidth = m_name ? std::min(m_name->textWidth(), kNameBox.width) : 0;
    const engine::Rect plate{0, -15, std::max(32 + nameWidth, 130.f), 15 + 20 + kNameBox.height / 2};
    const engine::Rect box = m_container->nodeToWorldTransform().applyToRect(plate);
    const engine::Vec2 o = d.visibleOrigin();
    const engine::Size s = d.visibleSize();
    return box.minX() >= o.x && box.minY() >= o.y && box.maxX() <= o.x + s.width && box.maxY() <= o.y + s.height;
}

void ViewUnitTitle::fadeIn() {
    std::weak_ptr<ViewUnitTitle> self = weak_from_this();
    m_container->runAction(engine::Sequence::create(engine::FadeIn::create(0.5), engine::CallFunc::create([self] {
                                                        auto t = self.lock();
                                                        if (!t) return;
                                                        t->m_progressTo = 0;
                                                        if (t->m_data) t->updateHP(t->m_data->serverData.hp(), t->m_data->serverData.maxhp());
                                                    })));
}

void ViewUnitTitle::updateHP(int hp, int maxhp) {
    if (maxhp == 0) {
        platform::Log::write("##########Error:ViewUnitTitle MaxHP is 0, id:" + (m_data ? m_data->id() : std::string()));
        return;
    }
    const int p = static_cast<int>(static_cast<long long>(hp) * 100 / maxhp);
    m_progress->stopAllActions();
    m_progress->runAction(
        engine::ProgressFromTo::create(BattleSystem::PLAYFRAMES() * 0.5, static_cast<float>(m_progressTo), static_cast<float>(p)));
    m_progressTo = p;
}

void ViewUnitTitle::setNameVisible(bool show) {
    if (m_shipTypeIcon) m_shipTypeIcon->setVisible(show);
}

void ViewUnitTitle::ChangeShipName(bool flag) {
    if (!m_data || m_data->dataType != BattleShipOptData::TYPE_PLAYER) return;
    const std::string className = m_data->baseData ? m_data->baseData->name : std::string();
    if (flag) {
        const std::string& own = m_data->serverData.name();
        if (own.empty()) {
            TextBox::set(nameLabel(), captainWrapped(Config_LocaleText::lang("shipOptData_name")));
            return;
        }
        replaceName(captainWrapped(own));
        return;
    }
    replaceName(captainWrapped(className));
}
