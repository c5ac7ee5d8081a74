// The Valentine gifts and the red envelopes as a player reaches them on the desktop: the whole
// client in a real window (software renderer on a private X server) against the in-process
// stand-in with both events running on 2026-02-14. Mouse clicks fold out the harbour's activity
// strip and open each event from its icon; a free rose and the day's envelope run to their
// results; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "timedevents/ActivityRedBagPanel.h"
#include "timedevents/ActivtyValentinesDayPanel.h"
#include "toolkit/LoadingFrame.h"

#include <string>

namespace {

class ValentineRedBagDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ValentineRedBagDesktopTest() : HarbourDesktopEnv("velmora-valentine-redbag") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.time = 1771041600;  // 2026-02-14 04:00 UTC: the fourth day of the envelopes
        scenario.raw["switches"] = nlohmann::json::array(
            {{{"index", 30}, {"enable", true}, {"start", 1770998400}, {"end", 1771603200}},
             {{"index", 25}, {"enable", true}, {"start", 1770652800}, {"end", 1771257600}}});
    }
};

TEST_F(ValentineRedBagDesktopTest, ThePlayerReachesBothEventsFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    play(40);  // the switches come after the player record
    const sdltest::Picture harbour = shot("1-harbour.png");

    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_qingrenjie"));
    ASSERT_TRUE(playUntil([] { return ActivtyValentinesDayPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the Valentine screen";
    play(20);
    const sdltest::Picture valentine = shot("2-valentine.png");
    EXPECT_EQ(sdltest::clearedSamples(valentine, 1136, 640), 0);
    EXPECT_GT(changed(valentine, harbour, ActivtyValentinesDayPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    click(toolkit::findWidget(ActivtyValentinesDayPanel::instance()->getChild("btn_free"), "btn"));
    ASSERT_TRUE(playUntil([] {
        auto* p = ActivtyValentinesDayPanel::instance();
        return p && !LoadingFrame::overlay() && toolkit::findWidget(p->getChild("item_panel"), "item_3")->isVisible();
    }, 30 * 10)) << "the rose's reward";
    play(20);
    const sdltest::Picture rewarded = shot("3-valentine-reward.png");
    EXPECT_GT(changed(rewarded, valentine, ActivtyValentinesDayPanel::instance()->getChild("item_panel")->cascadeBoundingBox(), 20), 5);
    BasePanel::CloseAllPanel();
    play(15);

    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_hong_bao"));
    ASSERT_TRUE(playUntil([] { return ActivityRedBagPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the envelopes";
    play(20);
    const sdltest::Picture envelopes = shot("4-red-envelopes.png");
    EXPECT_EQ(sdltest::clearedSamples(envelopes, 1136, 640), 0);
    EXPECT_GT(changed(envelopes, harbour, ActivityRedBagPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    engine::Node* day = ActivityRedBagPanel::instance()->getChild("panel_1");
    click(toolkit::findWidget(toolkit::findWidget(toolkit::findWidget(day, "panel_2"), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityRedBagShowPanel::instance() != nullptr && !LoadingFrame::overlay(); }, 30 * 10))
        << "the envelope's popup";
    play(20);
    const sdltest::Picture opened = shot("5-red-envelope-opened.png");
    EXPECT_GT(changed(opened, envelopes, ActivityRedBagShowPanel::instance()->layout()->cascadeBoundingBox(), 20), 30);
}

}  // namespace
