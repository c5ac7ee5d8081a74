/*
 * Builds the loading screen and moves its bar in steps driven by LoadingSystem, whose tick finds
 * the screen through current(). Each step animates from the last shown value to the ticker's
 * value; once that has reached 100, the next step either starts the second phase or goes to the
 * login scene. Construction registers the screen and starts the ticker, and clear() or the
 * destructor unregisters it.
 */
#include "toolkit/LoadingUI.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/GuiManager.h"
#include "toolkit/LoadingSystem.h"
#include "platform/Log.h"
#include "toolkit/BasePanel.h"

namespace {

LoadingUI*& currentUI() {
    static LoadingUI* p = nullptr;
    return p;
}

std::string atlas() { return std::string(Config::UI_PATH) + "panel_loading/panel_loading"; }

}  // namespace

LoadingUI::LoadingUI() {
    GuiManager::addResource({atlas()});
    m_container = toolkit::loadLayout("panel_loading");
    auto bar = engine::ProgressBar::create(std::string(Config::UI_PATH) + "panel_loading/loading_bg_up" +
                                           std::string(Config::RES_FORMAT));
    if (bar->isPlaceholder()) bar->setContentSize({600, 20});  // a bar's shape without its picture
    bar->setName("loading_bar");
    if (auto* slot = toolkit::findWidget(m_container.get(), "loading_exp")) {
        slot->addChild(bar);
    } else {
        platform::Log::write("LoadingUI: panel_loading has no loading_exp");
        m_container->addChild(bar);
    }
    m_bar = bar.get();
    currentUI() = this;
    LoadingSystem::init();
}

LoadingUI::~LoadingUI() {
    // A newer screen may already be registered, and its pointer must stay.
    if (currentUI() == this) currentUI() = nullptr;
}

std::unique_ptr<SceneSystem::ScreenObject> LoadingUI::create() { return std::make_unique<LoadingUI>(); }

LoadingUI* LoadingUI::current() { return currentUI(); }

void LoadingUI::update() {
    if (m_cleared) return;
    // From 0 the value goes to 60, then 120; the third tick finds m_last at 120 and switches to
    // flag 1 with both values at 0, and the sixth opens the login scene.
    if (m_last >= 100) {
        if (m_flag == 1) {
            LoadingSystem::unscheduler();
            SceneSystem::initLoginScene();
        } else if (m_flag == 2) {
            m_flag = 1;
            m_last = 0;
            LoadingSystem::setExpValue(0);
        }
        return;
    }
    if (auto* txt = toolkit::findWidget<engine::Label>(m_container.get(), "txt_loading"))
        txt->setString(Config_LocaleText::lang(m_flag == 1 ? "panel_loading_txt_jiazai" : "panel_loading_txt_gengxin"));
    const int value = LoadingSystem::getExpValue();
    if (m_bar) m_bar->runAction(engine::ProgressFromTo::create(1.0, static_cast<float>(m_last), static_cast<float>(value)));
    m_last = value;
}

void LoadingUI::clear() {
    if (m_cleared) return;
    m_cleared = true;
    if (currentUI() == this) currentUI() = nullptr;
    // Points into the layout without owning it, so it is dropped before the base clears.
    m_bar = nullptr;
    ScreenObject::clear();
    GuiManager::removeResourceCache({atlas()});
}

void LoadingUI::load() { currentUI() = nullptr; }
