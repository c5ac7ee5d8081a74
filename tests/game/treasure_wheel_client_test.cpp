// The treasure hunt and the lucky wheel of the whole client against the stand-in game server of
// the level-30 scenario, whose draws pick from their seeded pools: the counters the server keeps
// come back after a hunt, and a wheel spun runs on the test clock to the slot of the prize the
// server picked and cannot be spun twice.

#include "client_env.h"

#include "luckydraws/TanbaoOpenPanels.h"
#include "luckydraws/TanbaoPanel.h"
#include "luckydraws/ZhuanpanPanel.h"
#include "toolkit/List.h"

namespace {

using clienttest::ClientTest;

class TreasureWheelClientTest : public ClientTest {
protected:
    void openIcon(const char* icon) {
        const std::string button = std::string(icon) + "/btn";
        if (!visible(hud("topLeft", button))) {
            tap(hud("topLeft", "btn_limt_active/btn"));
            play(5);
        }
        ASSERT_TRUE(visible(hud("topLeft", button))) << icon << " while its event runs";
        tap(hud("topLeft", button));
    }
    static engine::Node* in(engine::Node* root, std::string_view a, std::string_view b = "") {
        engine::Node* n = root ? toolkit::findWidget(root, a) : nullptr;
        return b.empty() || !n ? n : toolkit::findWidget(n, b);
    }
};

TEST_F(TreasureWheelClientTest, AHuntComesBackWithTheServersCounters) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_tanbao"));
    ASSERT_TRUE(playUntil([] { return TanbaoPanel::instance() != nullptr; })) << "the treasure hunt";
    play(5);
    TanbaoPanel* p = TanbaoPanel::instance();
    engine::Node* left = p->getChild("left");
    EXPECT_EQ(labelText(in(left, "tanbaocount")), "12");
    EXPECT_NE(p->rankList()->getItemAt(7), nullptr);
    // One of the two free hunts left: the server counts it and sends its counters first.
    tap(in(in(left, "blue"), "btn"));
    ASSERT_TRUE(playUntil([] { return TanbaoOpenOnePanel::instance() != nullptr; })) << "the result";
    EXPECT_EQ(received("DceGhostShip") - received("DceGhostShipData"), 1);
    EXPECT_EQ(labelText(in(left, "tanbaocount")), "13");
    EXPECT_EQ(TanbaoPanel::freeTimesUsed(), 2);
    EXPECT_FALSE(busy());
}

TEST_F(TreasureWheelClientTest, AWheelRunsToTheSlotOfTheServersPrizeOncePerDay) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_lucky"));
    ASSERT_TRUE(playUntil([] { return ZhuanpanPanel::instance() != nullptr; })) << "the wheel";
    play(15);
    ZhuanpanPanel* w = ZhuanpanPanel::instance();
    tap(w->pointer());
    ASSERT_TRUE(playUntil([w] { return w->spinning(); })) << "the spin";
    ASSERT_TRUE(playUntil([w] { return !w->spinning(); }, 30 * 10)) << "the stop";
    play(3);
    const int slot = w->lit();
    ASSERT_GE(slot, 1);
    EXPECT_NEAR(w->pointer()->rotation(), 12 * 360 + (slot - 1) * 36, 0.01);
    // The toast names the prize of that slot.
    const std::string name = labelText(in(w->getChild("zhuanpan_list"), "item_" + std::to_string(slot), "item_name"));
    EXPECT_NE(lastToast().find(name), std::string::npos) << lastToast();
    // Spun today: the server refuses a second spin.
    tap(w->pointer());
    ASSERT_TRUE(playUntil([] { return !busy() && received("DceLuckyWheelActivity") - received("DceLuckyWheelActivityData") == 2; }));
    play(10);
    EXPECT_EQ(lastToast(), lang("panel_zhuanpan_txt_wind_2"));
}

}  // namespace
