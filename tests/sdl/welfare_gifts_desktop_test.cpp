// The limited war and the seven-day exchange as a new player reaches them on the desktop: the
// whole client in a real window (software renderer on a private X server) against the in-process
// stand-in of the sample scenario, the player in the first days after registration with goals
// completed and the exchange in its second day. Clicks on the harbour's activity strip open them;
// a claim opens the reward popup; the saved frames show each.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/LimitWarPanel.h"
#include "welfare/SevenDayPanel.h"

#include <chrono>

#include <string>

namespace {

class WelfareGiftsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    WelfareGiftsDesktopTest() : HarbourDesktopEnv("velmora-welfare-gifts") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["regdaycount"] = 2;
        scenario.raw["player"]["regdaycount"] = 2;
        scenario.raw["limitwar"] = {{"completed", {1, 2, 3}}, {"received", {1}}};
        // The seven-day exchange from yesterday on, on the stand-in's own clock.
        const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch()).count();
        scenario.raw["switches"].push_back(
            {{"index", 10}, {"enable", true}, {"start", now - 86400}, {"end", now + 6 * 86400}});
        scenario.raw["sevenday"] = {{"rows", {{{"id", 1}, {"recvcommon", true}}, {{"id", 2}}, {{"id", 3}}, {{"id", 4}},
                                              {{"id", 5}}, {{"id", 6}}, {{"id", 7}}}}};
    }
    void openFromStrip(BaseUI* ui, const std::string& path) {
        engine::Node* button = ui->widget("topLeft", path);
        ASSERT_NE(button, nullptr) << path;
        if (!button->isVisibleInTree()) {
            click(ui->widget("topLeft", "btn_limt_active/btn"));
            play(15);
        }
        ASSERT_TRUE(button->isVisibleInTree()) << path;
        click(button);
    }
};

TEST_F(WelfareGiftsDesktopTest, ThePlayerReachesTheLimitedWarAndTheSevenDaysFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    play(40);
    const sdltest::Picture harbour = shot("1-harbour.png");

    ASSERT_NO_FATAL_FAILURE(openFromStrip(ui, "btn_limitwar/btn_war"));
    ASSERT_TRUE(playUntil([] { return LimitWarPanel::instance() != nullptr; })) << "the goals";
    play(20);
    const sdltest::Picture goals = shot("2-limit-war.png");
    EXPECT_EQ(sdltest::clearedSamples(goals, 1136, 640), 0);
    EXPECT_GT(changed(goals, harbour, LimitWarPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);

    List* list = LimitWarPanel::instance()->list();
    ASSERT_NE(list, nullptr);
    ListItem* second = list->getItemAt(2);
    ASSERT_NE(second, nullptr);
    click(toolkit::findWidget(toolkit::findWidget(second->view().get(), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the goal's gift";
    play(20);
    const sdltest::Picture gift = shot("3-limit-war-gift.png");
    EXPECT_GT(changed(gift, goals, ActivityShowPanel::instance()->layout()->cascadeBoundingBox(), 20), 30);
    BasePanel::CloseAllPanel();
    play(15);

    // The seven-day exchange on its second day.
    ASSERT_NO_FATAL_FAILURE(openFromStrip(ui, "btn_seven_day/btn"));
    ASSERT_TRUE(playUntil([] { return SevenDayPanel::instance() != nullptr; })) << "the seven days";
    play(20);
    const sdltest::Picture days = shot("4-seven-day.png");
    EXPECT_EQ(sdltest::clearedSamples(days, 1136, 640), 0);
    EXPECT_GT(changed(days, harbour, SevenDayPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
}

}  // namespace
