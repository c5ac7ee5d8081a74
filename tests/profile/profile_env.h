#pragma once
// The whole client of one channel build in the harbour, against the stand-in game server and
// web service (whose activity address the version answer names), with the home menu's buttons
// and the settings screen at hand.

#include "channels/channel_env.h"

#include "engine/Audio.h"
#include "profile/PersonInfPanel.h"
#include "profile/RenamePanel.h"
#include "profile/SystemSetingPanel.h"

#include <string>

namespace profiletest {

class ProfileTest : public channeltest::ChannelTest {
protected:
    int m_channel = 1;
    int channel() const override { return m_channel; }
    // Changes to the scenario before the server starts.
    virtual void adjust() {}
    void beforeLaunch() override {
        standin::VersionReply v;
        const std::string base = web().base();
        v.activeUrl = base.substr(0, base.size() - 1);
        web().setVersionReply(v);
        ChannelTest::beforeLaunch();
    }
    // The harbour with no busy overlay left from its entry requests.
    void enterHarbour() {
        adjust();
        if (m_channel == 1 || m_channel == 44) {
            ASSERT_NO_FATAL_FAILURE(logIn());
        } else {
            ASSERT_NO_FATAL_FAILURE(channelLogIn());
        }
        ASSERT_TRUE(playUntil([] { return !busy(); }));
    }
    // A button of the home menu, folding the menu out first.
    void menu(std::string_view path) {
        if (!visible(hud("bottomRight", path))) {
            tap(hud("bottomRight", "sys_btn/open_btn/btn"));
            play(30);
        }
        tap(hud("bottomRight", path));
    }
    // The role's rename from the player card, opening the card from the portrait first.
    void openRoleRename() {
        if (!PersonInfPanel::instance()) {
            engine::Node* holder = hud("topLeft", "headImg");
            tap(holder ? holder->getChildByName("portrait") : nullptr);
            ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; })) << "the player card";
            play(5);
        }
        tap(toolkit::findWidget<engine::Button>(panelWidget("btn_rename"), "btn_red"));
        ASSERT_NE(RenamePanel::instance(), nullptr) << "the rename from the card";
    }
    void openSettings() {
        menu("gongneng_btn/sys_btn/btn");
        ASSERT_TRUE(playUntil([] { return SystemSetingPanel::instance() != nullptr; })) << "the settings screen";
        play(5);
    }
    // The button of a settings row ("btn_4" holds "btn_red").
    static engine::Button* rowButton(std::string_view row) {
        engine::Node* g = panelWidget(row);
        if (!g) return nullptr;
        for (const char* b : {"btn_red", "btn_blue"})
            if (auto* button = toolkit::findWidget<engine::Button>(g, b)) return button;
        return nullptr;
    }
    static engine::HeadlessAudio& audio() { return static_cast<engine::HeadlessAudio&>(engine::audio()); }
};

}  // namespace profiletest
