/*
 * Fills five labels with locale text, then closes itself after SHOW_SECONDS and opens the notice.
 */
#include "toolkit/LoadingStartPanel.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/NoticePanel.h"

LoadingStartPanel::LoadingStartPanel()
    : SinglePanel("panel_loading_start", 0, {std::string(Config::UI_PATH) + "ui_common/ui_common"}) {
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        if (auto* t = need<engine::Label>("txt_" + n)) t->setString(Config_LocaleText::lang("panel_loading_start_txt_" + n));
    }
    auto fire = guard([this] { Close(); });
    m_handle = engine::Director::instance().scheduler().scheduleOnce([fire](double) { fire(); }, SHOW_SECONDS);
}

void LoadingStartPanel::Close() {
    closePanel();
    // Opened with true, the notice goes on to the resource update when its button closes it.
    NoticePanel::open(true);
}

void LoadingStartPanel::closing() {
    // Cancels the timer if the splash closes before it fires; 0 means none is pending.
    if (m_handle) engine::Director::instance().scheduler().unschedule(m_handle);
    m_handle = 0;
}
