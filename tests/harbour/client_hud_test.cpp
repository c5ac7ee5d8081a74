// The home harbour and its HUD in the running client: the module list, the game connection to the
// in-process stand-in and the harbour entered from its player record.
#include "support/ClientStandinEnv.h"

#include "campaign/MainWorldCampaignScene.h"
#include "engine/Widgets.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/CanUseSystem.h"
#include "harbour/OilPanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace {

class ClientHudTest : public testsupport::ClientStandinEnv {
protected:
    static engine::Node* hud(std::string_view group, std::string_view path) {
        return BaseUI::current() ? BaseUI::current()->widget(group, path) : nullptr;
    }
    static bool shown(std::string_view group, std::string_view path) {
        engine::Node* n = hud(group, path);
        return n && n->isVisible();
    }
    void press(std::string_view group, std::string_view path) {
        engine::Node* b = hud(group, path);
        ASSERT_NE(b, nullptr) << path;
        tap(b);
    }
};

// The sample player has no mail and nothing to exchange, only a free supply waiting (the login's
// recovery request tops it up): the menu marks the supply alone. The blueprint exchange costs
// belong to ship growth, not built yet; until then the server's badge message alone decides the
// exchange mark.
TEST_F(ClientHudTest, TheMenuMarksOnlyWhatWaits) {
    play(60);  // a few player records and ticks
    EXPECT_FALSE(CanUseSystem::getChargeUseFlag());
    EXPECT_FALSE(CanUseSystem::getMailUseFlag());
    ASSERT_TRUE(CanUseSystem::getSupplyUseFlag());
    press("bottomRight", "sys_btn/open_btn/btn");
    EXPECT_FALSE(shown("bottomRight", "sys_btn/hav_flag_1"));
    EXPECT_FALSE(shown("bottomRight", "sys_btn/hav_flag_9"));
    EXPECT_TRUE(shown("bottomRight", "sys_btn/hav_flag_10"));
    EXPECT_TRUE(shown("bottomRight", "sys_btn/hav_flag_7"));
}

TEST_F(ClientHudTest, TheCampaignButtonOpensTheCampaignMapFromTheServersProgress) {
    press("bottomRight", "btn_campaign/btn_campaign");
    EXPECT_EQ(sent("DceAllLastID"), 1);
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<MainWorldCampaignScene>() != nullptr; }));
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
}

TEST_F(ClientHudTest, TheRefineryOpensTheOilWindowOnTheStackedLayer) {
    const auto& views = BaseScene::getBuildingList();
    auto it = views.find(BUILD_OILFACTORY);
    ASSERT_NE(it, views.end());
    tap(it->second->dio());
    ASSERT_NE(OilPanel::instance(), nullptr);
    EXPECT_EQ(OilPanel::instance()->swallow()->parent(), SceneSystem::winLayer());
}

}  // namespace
