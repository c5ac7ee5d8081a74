#include "campaign/MainWorldUI.h"

#include "campaign/MainWorldSystem.h"
#include "engine/Director.h"
#include "toolkit/GlobalSystem.h"

MainWorldUI::MainWorldUI() {
    m_closeBtn = engine::Button::create("#push_-figure_up_clouse_btn.png", "#push_-figure_up_clouse_btn_a.png");
    m_closeBtn->setName("closeBtn");
    // The root sits at the display centre: the right edge is half the visible width away, the
    // top is that of the usable screen (within the art height on 4:3 screens).
    const auto size = engine::Director::instance().visibleSize();
    m_closeBtn->setPosition(size.width / 2 - 45, GlobalSystem::getTopAndBottom().top - 45);
    m_closeBtn->onClicked([](engine::Button&) { MainWorldSystem::reLoadCampaign(); });
    m_container->addChild(m_closeBtn);
}

void MainWorldUI::clear() {
    SceneSystem::ScreenObject::clear();
    m_closeBtn.reset();
}
