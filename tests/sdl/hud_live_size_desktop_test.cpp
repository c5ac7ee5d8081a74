// The home HUD and the player card of a player at a live server's size, in the window at its
// default size against the stand-in: a name of sixteen wide letters, gold of 19 digits and oil and
// diamonds of 10. The saved frames show them.

#include "HarbourDesktopEnv.h"

#include "profile/PersonInfPanel.h"
#include "support/NodeCheck.h"

#include <string>

namespace {

class HudLiveSizeDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    HudLiveSizeDesktopTest() : HarbourDesktopEnv("velmora-hud-live") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["name"] = "WWWWWWWWWWWWWWWW";
        scenario.player["gold"] = "9223372036854775807";
        scenario.player["cash"] = 2147483647;
        scenario.player["oil"] = 2147483647;
    }
};

// The pictures of oil, gold and diamonds read their word beside any amount, the name ends before
// VIP, and the card shows the gold whole on its own row.
TEST_F(HudLiveSizeDesktopTest, TheHudAndThePlayerCardKeepEachTextInItsPlace) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    playUntil([] { return LoadingFrame::overlay() == nullptr; });
    play(40);
    shot("hud-16-letter-name.png");
    EXPECT_EQ(reads(hud("topLeft", "oil_btn")), "Oil");
    EXPECT_EQ(reads(hud("topLeft", "gold_btn")), "Gold");
    EXPECT_EQ(testsupport::screenFaults(BaseUI::current()->root()), "");

    engine::Node* holder = hud("topLeft", "headImg");
    click(holder ? holder->getChildByName("portrait") : nullptr);
    ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; })) << "the player card";
    play(30);
    shot("card-19-digit-gold.png");
    engine::Node* card = PersonInfPanel::instance()->layout();
    EXPECT_EQ(testsupport::screenFaults(card), "");
    const auto gold = engine::Director::instance().drawnRect(*toolkit::findWidget(card, "txt_coin"));
    const auto fleet = engine::Director::instance().drawnRect(*toolkit::findWidget(card, "txt_marine"));
    ASSERT_TRUE(gold && fleet);
    EXPECT_FALSE(gold->intersects(*fleet)) << "the gold over the fleet size";
}

}  // namespace
