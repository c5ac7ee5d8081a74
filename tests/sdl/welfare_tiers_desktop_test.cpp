// The recharge rewards and the spending rebate as a player reaches them on the desktop: the whole
// client in a real window against the in-process stand-in of the sample scenario, on a server
// opened yesterday with the rebate event running. From the harbour's recharge-rewards icon to the
// tab and a tier's claim with its gift popup; then from the rebate icon to its tab and its rules.
// The saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "engine/Widgets.h"
#include "harbour/BaseUI.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/XfflPanels.h"

namespace {

// 2026-03-02 12:00 in the server's zone (UTC+8); the server opened the day before.
constexpr long long kNow = 1772424000;

class WelfareTiersDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    WelfareTiersDesktopTest() : HarbourDesktopEnv("velmora-welfare-tiers") {}
    void adjustScenario(standin::Scenario& s) override {
        s.time = kNow;
        s.player["serverstarttime"] = kNow - 86400;
        auto& record = s.raw["welfare"]["record"];
        record["rechargecount"] = 300;
        record["rechargelist"] = {1};
        record["costcount"] = 600;
        s.raw["switches"] = nlohmann::json::array({{{"index", 12}, {"start", kNow - 3600}, {"end", kNow + 5 * 86400}}});
    }
    engine::Node* hud(std::string_view path) {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        return ui ? ui->widget("topLeft", path) : nullptr;
    }
    // An event icon of the fold-out list, opened first.
    void clickEventIcon(const std::string& icon) {
        if (!hud(icon + "/btn") || !hud(icon + "/btn")->isVisibleInTree()) {
            click(hud("btn_limt_active/btn"));
            play(10);
        }
        click(hud(icon + "/btn"));
    }
    void settle() {
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        play(15);
    }
};

TEST_F(WelfareTiersDesktopTest, ThePlayerClaimsARechargeTierAndReadsTheRebateRules) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    clickEventIcon("btn_fl");
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); })) << "the welfare centre";
    settle();
    ActivityPanel* centre = ActivityPanel::instance();
    EXPECT_EQ(centre->shownTab(), 9);
    ASSERT_NE(centre->live.rechargeRewards, nullptr);
    const sdltest::Picture tiers = shot("2-recharge-rewards.png");
    EXPECT_EQ(sdltest::clearedSamples(tiers, 1136, 640), 0);
    EXPECT_GT(changed(tiers, harbour, centre->live.rechargeRewards->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "");

    // Tier 2 (300 gems) is reached: its claim brings the gift popup over the centre.
    ListItem* second = centre->tabLists[9]->getItemAt(2);
    ASSERT_NE(second, nullptr);
    click(toolkit::findWidget(toolkit::findWidget(second->view().get(), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the gift popup";
    settle();
    const sdltest::Picture gift = shot("3-recharge-gift.png");
    EXPECT_GT(changed(gift, tiers, ActivityShowPanel::instance()->layout()->cascadeBoundingBox(), 24), 20);
    EXPECT_EQ(testsupport::screenFaults(), "");
    click(toolkit::findWidget(ActivityShowPanel::instance()->getChild("btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() == nullptr; }));
    click(centre->getChild("close"));
    ASSERT_TRUE(playUntil([] { return !ActivityPanel::isopen(); }));
    play(20);

    clickEventIcon("btn_xffl");
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); })) << "the welfare centre again";
    settle();
    centre = ActivityPanel::instance();
    EXPECT_EQ(centre->shownTab(), 11);
    ASSERT_NE(centre->live.spendingRebate, nullptr);
    const sdltest::Picture rebate = shot("4-spending-rebate.png");
    EXPECT_EQ(testsupport::screenFaults(), "");
    click(toolkit::findWidget(centre->live.spendingRebate, "huodong_desc"));
    ASSERT_TRUE(playUntil([] { return XfflDescPanel::instance() != nullptr; })) << "the rules";
    settle();
    const sdltest::Picture rules = shot("5-rebate-rules.png");
    EXPECT_GT(changed(rules, rebate, XfflDescPanel::instance()->layout()->cascadeBoundingBox(), 24), 20);
    EXPECT_EQ(testsupport::screenFaults(), "");
}

}  // namespace
