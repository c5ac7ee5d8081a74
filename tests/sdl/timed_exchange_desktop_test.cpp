// Recharge every day and the super exchange as a player reaches them on the desktop: the whole
// client in a real window (software renderer on a private X server) against the in-process
// stand-in of the sample scenario, where both events run. A click on each event's harbour icon
// asks for its state, whose reply opens the screen; the saved frame shows it over the harbour.

#include "HarbourDesktopEnv.h"

#include "engine/Widgets.h"
#include "harbour/BaseUI.h"
#include "timedevents/ActivityLikeRecharge.h"
#include "timedevents/SuperDHPanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <functional>
#include <string>

namespace {

class TimedExchangeDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    TimedExchangeDesktopTest() : HarbourDesktopEnv("velmora-timedexchange") {}

    // Clicks the event's icon in the harbour's fold-out list until the screen is up.
    void openFromIcon(const std::string& icon, const std::function<bool()>& open) {
        ASSERT_NO_FATAL_FAILURE(clickEventIcon(icon));
        ASSERT_TRUE(playUntil(open)) << icon;
        play(40);
    }
};

TEST_F(TimedExchangeDesktopTest, ThePlayerOpensRechargeEveryDayFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    ASSERT_NO_FATAL_FAILURE(openFromIcon("btn_recharge_every", [] { return ActivityLikeRecharge::instance() != nullptr; }));
    ActivityLikeRecharge* screen = ActivityLikeRecharge::instance();
    const sdltest::Picture shown = shot("2-recharge-every-day.png");
    EXPECT_GT(changed(shown, harbour, screen->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    ASSERT_NE(screen->list()->getItemAt(1), nullptr) << "the first day";
    click(screen->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return ActivityLikeRecharge::instance() == nullptr; }));
}

TEST_F(TimedExchangeDesktopTest, ThePlayerOpensTheSuperExchangeFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    ASSERT_NO_FATAL_FAILURE(openFromIcon("btn_duihuan", [] { return SuperDHPanel::instance() != nullptr; }));
    SuperDHPanel* screen = SuperDHPanel::instance();
    const sdltest::Picture shown = shot("2-super-exchange.png");
    EXPECT_GT(changed(shown, harbour, screen->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    ASSERT_NE(screen->list()->getItemAt(1), nullptr) << "the first exchange row";
    click(screen->getChild("close"));
    ASSERT_TRUE(playUntil([] { return SuperDHPanel::instance() == nullptr; }));
}

}  // namespace
