// The treasure hunt, the lucky wheel, the chest-points exchange, the card flip and the
// limited-time draws as a player reaches them on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario, whose switch list has the events running; the player is raised
// to level 55 for the captain draw. Mouse clicks on the harbour's activity icons open each screen;
// a hunt plays its chest into its result and a spin turns the pointer onto the stand-in's prize;
// the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "luckydraws/BaoxiangDHPanel.h"
#include "luckydraws/DenglufanpaiPanel.h"
#include "luckydraws/LimitCaptainPanel.h"
#include "luckydraws/TanbaoOpenPanels.h"
#include "luckydraws/TanbaoPanel.h"
#include "luckydraws/XianshizhanjianPanel.h"
#include "luckydraws/ZhuanpanPanel.h"
#include "toolkit/List.h"

#include <string>

namespace {

class TreasureWheelLimitDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    TreasureWheelLimitDesktopTest() : HarbourDesktopEnv("velmora-treasure-wheel-limit") {}
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 55; }
    BaseUI* ui() { return SceneSystem::currentUIAs<BaseUI>(); }
    // Folds the activity list out and clicks the icon.
    void clickIcon(const char* icon) {
        engine::Node* n = ui()->widget("topLeft", std::string(icon) + "/btn");
        ASSERT_NE(n, nullptr) << icon;
        if (!n->isVisibleInTree()) {
            click(ui()->widget("topLeft", "btn_limt_active/btn"));
            play(10);
        }
        ASSERT_TRUE(n->isVisibleInTree()) << icon << " shows while its event runs";
        click(n);
    }
    void closeTop(const char* button) {
        BasePanel* top = BasePanel::topPanel();
        ASSERT_NE(top, nullptr);
        click(top->getChild(button));
        ASSERT_TRUE(playUntil([top] { return BasePanel::topPanel() != top; }));
        play(5);
    }
};

TEST_F(TreasureWheelLimitDesktopTest, ThePlayerReachesTheDrawsFromTheHarbourAndPlaysThem) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The treasure hunt, then one hunt into its result.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_tanbao"));
    ASSERT_TRUE(playUntil([] { return TanbaoPanel::instance() != nullptr; })) << "the treasure hunt";
    play(15);
    TanbaoPanel* hunt = TanbaoPanel::instance();
    ASSERT_NE(hunt->rankList(), nullptr);
    EXPECT_NE(hunt->rankList()->getItemAt(7), nullptr) << "seven of the stand-in's eight hunters at a time";
    const sdltest::Picture hunting = shot("2-tanbao.png");
    EXPECT_EQ(sdltest::clearedSamples(hunting, 1136, 640), 0);
    EXPECT_GT(changed(hunting, harbour, hunt->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    click(toolkit::findWidget(toolkit::findWidget(hunt->getChild("left"), "blue"), "btn"));
    ASSERT_TRUE(playUntil([] { return TanbaoOpenOnePanel::instance() != nullptr; })) << "the chest and its result";
    play(10);
    EXPECT_EQ(TanbaoOpenOnePanel::instance()->rows(), 1);
    shot("3-tanbao-result.png");
    click(toolkit::findWidget(TanbaoOpenOnePanel::instance()->getChild("btn_buy"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return TanbaoOpenOnePanel::instance() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(closeTop("close"));

    // The lucky wheel: a bronze spin onto the stand-in's prize.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_lucky"));
    ASSERT_TRUE(playUntil([] { return ZhuanpanPanel::instance() != nullptr; })) << "the wheel";
    play(15);
    ZhuanpanPanel* wheel = ZhuanpanPanel::instance();
    shot("4-wheel.png");
    click(wheel->pointer());
    ASSERT_TRUE(playUntil([wheel] { return wheel->spinning(); })) << "the spin";
    ASSERT_TRUE(playUntil([wheel] { return !wheel->spinning(); }, 30 * 12)) << "the pointer stops";
    play(5);
    EXPECT_GT(wheel->lit(), 0);
    shot("5-wheel-stopped.png");
    ASSERT_NO_FATAL_FAILURE(closeTop("btn_close"));

    // The chest-points exchange with its rows.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_baoxiangdh"));
    ASSERT_TRUE(playUntil([] { return BaoxiangDHPanel::instance() != nullptr; })) << "the exchange";
    play(15);
    EXPECT_NE(BaoxiangDHPanel::instance()->list()->getItemAt(3), nullptr);
    shot("6-exchange.png");
    ASSERT_NO_FATAL_FAILURE(closeTop("close"));

    // The card flip on its third day.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_denglufanpai"));
    ASSERT_TRUE(playUntil([] { return DenglufanpaiPanel::instance() != nullptr; })) << "the card flip";
    play(40);
    shot("7-cards.png");
    ASSERT_NO_FATAL_FAILURE(closeTop("top"));

    // The limited-time ship and captain draws.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_shenjiang"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() != nullptr; })) << "the ship draw";
    play(40);
    shot("8-ship-draw.png");
    ASSERT_NO_FATAL_FAILURE(closeTop("close"));
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_limitCaptain"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainPanel::instance() != nullptr; })) << "the captain draw";
    play(40);
    shot("9-captain-draw.png");
}

}  // namespace
