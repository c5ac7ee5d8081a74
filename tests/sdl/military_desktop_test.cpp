// The military rank as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in of the sample
// scenario, its player at the second rank with the honour for the third. Mouse clicks go from the
// harbour's rank button to the rank screen, a promotion with its rank-up popup, and the
// privileges list; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "engine/Widgets.h"
#include "harbour/BaseUI.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryPanel.h"
#include "profile/MilitaryPopups.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace {

class MilitaryDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    MilitaryDesktopTest() : HarbourDesktopEnv("velmora-military") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["militaryranktype"] = 11;
        scenario.player["militaryrankhon"] = 500;
        scenario.player["gold"] = "100000";
    }
    engine::Node* hud(std::string_view group, std::string_view path) {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        return ui ? ui->widget(group, path) : nullptr;
    }
    static engine::Button* button(engine::Node* root, std::string_view name) {
        return toolkit::findWidget<engine::Button>(toolkit::findWidget(root, name), name);
    }
};

TEST_F(MilitaryDesktopTest, TheRankScreenAPromotionAndThePrivilegesFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    playUntil([] { return LoadingFrame::overlay() == nullptr; });
    play(10);
    const sdltest::Picture harbour = shot("1-harbour.png");

    click(toolkit::findWidget<engine::Button>(hud("topLeft", "btn_junxian"), "btn_vip"));
    ASSERT_TRUE(playUntil([] { return MilitaryPanel::instance() != nullptr; })) << "the rank screen";
    play(30);
    const sdltest::Picture screen = shot("2-military.png");
    EXPECT_EQ(sdltest::clearedSamples(screen, 1136, 640), 0);
    EXPECT_GT(changed(screen, harbour, MilitaryPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "");

    ListItem* next = MilitaryPanel::instance()->list()->getItemAt(3);
    ASSERT_NE(next, nullptr);
    click(button(next->view().get(), "btn_red"));
    ASSERT_TRUE(playUntil([] { return MilitaryUpgrade::instance() != nullptr; })) << "the rank-up popup";
    playUntil([] { return LoadingFrame::overlay() == nullptr; });
    play(10);
    const sdltest::Picture upgrade = shot("3-rank-up.png");
    EXPECT_GT(changed(upgrade, screen, MilitaryUpgrade::instance()->layout()->cascadeBoundingBox(), 24), 30);
    EXPECT_EQ(PlayerOptData::getMilitaryranktype(), 12);
    click(button(MilitaryUpgrade::instance()->layout(), "btn_red"));
    ASSERT_TRUE(playUntil([] { return MilitaryUpgrade::instance() == nullptr; }));
    play(10);

    click(button(MilitaryPanel::instance()->layout(), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return MilitaryDescPanel::instance() != nullptr; })) << "the privileges list";
    play(20);
    const sdltest::Picture desc = shot("4-privileges.png");
    EXPECT_GT(changed(desc, upgrade, MilitaryDescPanel::instance()->layout()->cascadeBoundingBox(), 24), 30);
    EXPECT_EQ(MilitaryDescPanel::instance()->rows().size(), 10u);
}

}  // namespace
