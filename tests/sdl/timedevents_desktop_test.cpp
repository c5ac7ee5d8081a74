// The time-limited events in the window: the gem recharge bonus and the 11.11 promotion switched
// on by the stand-in's list, each popup reached from its icon in the harbour's event list, its
// screenshot showing it over the harbour.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "engine/Widgets.h"
#include "harbour/BaseUI.h"
#include "timedevents/Activity1111Panel.h"
#include "timedevents/ActivtyGemPanel.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/SceneSystem.h"

#include <string>

namespace {

// Each popup goes through the same round: clickIcon presses its icon, playUntil waits for the
// panel's instance to exist, and a screenshot is compared with one picture of the bare harbour
// taken at the start. The first popup has to be closed before the second round, since both rounds
// share that picture.
class TimedEventsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    TimedEventsDesktopTest() : HarbourDesktopEnv("velmora-timedevents") {}
    void adjustScenario(standin::Scenario& scenario) override {
        // Assigning the array replaces the scenario's whole switch list, so these two entries are
        // the only ones left in it.
        scenario.raw["switches"] = nlohmann::json::array(
            {{{"index", YYActivitySystem::ZUANSHI}, {"enable", true}, {"start", 1762851600}, {"end", 2000000000}},
             {{"index", YYActivitySystem::ACTIVITY11}, {"enable", true}, {"start", 1762851600}, {"end", 2000000000}}});
    }
    // The icon of the event list, the list folded out first.
    void clickIcon(const std::string& path) {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        ASSERT_NE(ui, nullptr);
        engine::Node* icon = ui->widget("topLeft", path);
        ASSERT_NE(icon, nullptr) << path;
        // An icon already in view skips this click, so a list still out from an earlier call is
        // not clicked again.
        if (!icon->isVisibleInTree()) {
            click(ui->widget("topLeft", "btn_limt_active/btn"));
            play(15);
        }
        // A fatal assertion returns from this helper only, which is why the test wraps its calls
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(icon->isVisibleInTree()) << path;
        click(icon);
    }
};

TEST_F(TimedEventsDesktopTest, ThePlayerOpensTheGemBonusAndTheElevenElevenPopupFromTheirIcons) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_gem_activity/btn_war"));
    // Fatal on a timeout, because the lines below dereference the instance.
    ASSERT_TRUE(playUntil([] { return ActivtyGemPanel::instance() != nullptr; })) << "the gem bonus";
    play(30);
    const sdltest::Picture gem = shot("2-gem.png");
    EXPECT_EQ(sdltest::clearedSamples(gem, 1136, 640), 0);
    // Only the popup's own box is compared, so changes elsewhere, such as the unfolded list, don't
    // count towards the 60.
    EXPECT_GT(changed(gem, harbour, ActivtyGemPanel::instance()->layout()->cascadeBoundingBox(), 24), 60)
        << "the popup covers the harbour";
    click(ActivtyGemPanel::instance()->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return ActivtyGemPanel::instance() == nullptr; }));
    play(15);

    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_1111/btn"));
    ASSERT_TRUE(playUntil([] { return Activity1111Panel::instance() != nullptr; })) << "the 11.11 popup";
    play(30);
    const sdltest::Picture promotion = shot("3-1111.png");
    EXPECT_EQ(sdltest::clearedSamples(promotion, 1136, 640), 0);
    EXPECT_GT(changed(promotion, harbour, Activity1111Panel::instance()->layout()->cascadeBoundingBox(), 24), 60)
        << "the popup covers the harbour";
    click(Activity1111Panel::instance()->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return Activity1111Panel::instance() == nullptr; }));
}

}  // namespace
