// The settings screen as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in. Mouse clicks open
// the home menu and the settings, switch the music off and open the gift-code screen; the saved
// frames show each.

#include "HarbourDesktopEnv.h"

#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "harbour/BaseUI.h"
#include "platform/KeyValueStore.h"
#include "profile/ExchangeGiftsPanel.h"
#include "profile/SystemSetingPanel.h"
#include "support/NodeCheck.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace {

class SettingsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    SettingsDesktopTest() : HarbourDesktopEnv("velmora-settings") {}
    engine::Node* hud(std::string_view group, std::string_view path) {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        return ui ? ui->widget(group, path) : nullptr;
    }
};

TEST_F(SettingsDesktopTest, ThePlayerSwitchesTheMusicOffAndOpensTheGiftCode) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    playUntil([] { return LoadingFrame::overlay() == nullptr; });
    const sdltest::Picture harbour = shot("1-harbour.png");

    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "sys_btn/open_btn"), "btn"));
    play(10);
    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "gongneng_btn/sys_btn"), "btn"));
    ASSERT_TRUE(playUntil([] { return SystemSetingPanel::instance() != nullptr; })) << "the settings screen";
    play(30);
    const sdltest::Picture settings = shot("2-settings.png");
    EXPECT_EQ(sdltest::clearedSamples(settings, 1136, 640), 0);
    EXPECT_GT(changed(settings, harbour, SystemSetingPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "");

    click(SystemSetingPanel::instance()->getChild("btn_2_open"));
    play(10);
    EXPECT_FALSE(platform::KeyValueStore::getBool(std::string(AudioManager::KEY_MUSIC_ON), true));
    const sdltest::Picture off = shot("3-music-off.png");
    EXPECT_GT(changed(off, settings, SystemSetingPanel::instance()->getChild("btn_2_close")->cascadeBoundingBox(), 24),
              0);

    click(toolkit::findWidget<engine::Button>(SystemSetingPanel::instance()->getChild("btn_7"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return ExchangeGiftsPanel::instance() != nullptr; })) << "the gift-code screen";
    play(30);
    const sdltest::Picture gifts = shot("4-gift-code.png");
    EXPECT_GT(changed(gifts, off, ExchangeGiftsPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "");
}

}  // namespace
