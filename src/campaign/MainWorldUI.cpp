#include "campaign/MainWorldUI.h"

#include "campaign/MainWorldSystem.h"
#include "engine/Director.h"

MainWorldUI::MainWorldUI() {
    m_closeBtn = engine::Button::create("#push_-figure_up_clouse_btn.png", "#push_-figure_up_clouse_btn_a.png");
    m_closeBtn->setName("closeBtn");
    // The root sits at the display centre: the corner is half the visible size away.
    const auto size = engine::Director::instance().visibleSize();
    m_closeBtn->setPosition(size.width / 2 - 45, size.height / 2 - 45);
    m_closeBtn->onClicked([](engine::Button&) { MainWorldSystem::reLoadCampaign(); });
    m_container->addChild(m_closeBtn);
}

void MainWorldUI::clear() {
    SceneSystem::ScreenObject::clear();
    m_closeBtn.reset();
}
