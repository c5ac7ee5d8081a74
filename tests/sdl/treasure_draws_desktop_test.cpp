// The treasure hunt, the lucky wheel, the chest-points exchange, the card flip and the
// limited-time draws as a player reaches them on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario, whose switch list has the events running; the player is raised
// to level 55 for the captain draw. Mouse clicks on the harbour's activity icons open each screen;
// a hunt plays its chest into its result, a spin turns the pointer onto the stand-in's prize, an
// exchange and a card turn come back with the server's numbers, each limited-time draw opens its
// result; every frame saved is checked to show the screen it should.

#include "HarbourDesktopEnv.h"

#include "engine/Label.h"
#include "luckydraws/BaoxiangDHPanel.h"
#include "luckydraws/DenglufanpaiPanel.h"
#include "luckydraws/LimitCaptainGetPanel.h"
#include "luckydraws/LimitCaptainPanel.h"
#include "luckydraws/TanbaoOpenPanels.h"
#include "luckydraws/TanbaoPanel.h"
#include "luckydraws/TanbaoXiangqingPanel.h"
#include "luckydraws/XianshizhanjianDescPanel.h"
#include "luckydraws/XianshizhanjianPanel.h"
#include "luckydraws/XianshizhanjianShipGet.h"
#include "luckydraws/ZhuanpanPanel.h"
#include "frame/Config_LocaleText.h"
#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"

#include <string>

namespace {

class TreasureDrawsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    TreasureDrawsDesktopTest() : HarbourDesktopEnv("velmora-luckydraws") {}
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 55; }
    BaseUI* ui() { return SceneSystem::currentUIAs<BaseUI>(); }
    static engine::Node* in(engine::Node* root, std::string_view a, std::string_view b = "") {
        engine::Node* n = root ? toolkit::findWidget(root, a) : nullptr;
        return b.empty() || !n ? n : toolkit::findWidget(n, b);
    }
    static bool busy() { return LoadingFrame::overlay() != nullptr; }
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
    // A saved frame that is drawn everywhere and differs from the one before over the panel's box.
    sdltest::Picture screen(const std::string& name, const sdltest::Picture& before, BasePanel* panel, int least = 40) {
        sdltest::Picture now = shot(name);
        EXPECT_EQ(sdltest::clearedSamples(now, 1136, 640), 0) << name;
        if (panel && panel->layout()) {
            EXPECT_GT(changed(now, before, panel->layout()->cascadeBoundingBox(), 24), least) << name;
        }
        return now;
    }
};

TEST_F(TreasureDrawsDesktopTest, ThePlayerReachesTheDrawsFromTheHarbourAndPlaysThem) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("01-harbour.png");

    // The treasure hunt, its details with both tabs, one hunt and ten hunts into their results.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_tanbao"));
    ASSERT_TRUE(playUntil([] { return TanbaoPanel::instance() != nullptr; })) << "the treasure hunt";
    play(15);
    TanbaoPanel* hunt = TanbaoPanel::instance();
    ASSERT_NE(hunt->rankList(), nullptr);
    EXPECT_NE(hunt->rankList()->getItemAt(7), nullptr) << "seven of the stand-in's eight hunters at a time";
    const sdltest::Picture hunting = screen("02-tanbao.png", harbour, hunt, 60);
    click(in(hunt->getChild("btn_desc"), "btn_yello"));
    ASSERT_TRUE(playUntil([] { return TanbaoXiangqingPanel::instance() != nullptr; })) << "the details";
    play(10);
    TanbaoXiangqingPanel* details = TanbaoXiangqingPanel::instance();
    const sdltest::Picture pool = screen("03-tanbao-pool.png", hunting, details);
    click(in(details->getChild("btn_2"), "btn"));
    play(10);
    EXPECT_TRUE(details->getChild("txt_jiangli")->isVisibleInTree()) << "the rank-reward tab";
    screen("04-tanbao-rank-rewards.png", pool, details, 20);
    ASSERT_NO_FATAL_FAILURE(closeTop("close"));
    ASSERT_EQ(TanbaoPanel::instance(), hunt);
    click(in(in(hunt->getChild("left"), "blue"), "btn"));
    ASSERT_TRUE(playUntil([] { return TanbaoOpenOnePanel::instance() != nullptr; })) << "the chest and its result";
    play(10);
    EXPECT_EQ(TanbaoOpenOnePanel::instance()->rows(), 1);
    const sdltest::Picture one = screen("05-tanbao-one.png", hunting, TanbaoOpenOnePanel::instance());
    click(in(TanbaoOpenOnePanel::instance()->getChild("btn_buy"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return TanbaoOpenOnePanel::instance() == nullptr; }));
    play(5);
    click(in(in(hunt->getChild("left"), "red"), "btn"));
    ASSERT_TRUE(playUntil([] { return TanbaoOpenTenPanel::instance() != nullptr; })) << "ten hunts and their grid";
    play(10);
    EXPECT_EQ(TanbaoOpenTenPanel::instance()->rows(), 2) << "ten rewards, five to a row";
    screen("06-tanbao-ten.png", one, TanbaoOpenTenPanel::instance());
    click(in(TanbaoOpenTenPanel::instance()->getChild("btn_buy"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return TanbaoOpenTenPanel::instance() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(closeTop("close"));

    // The lucky wheel: a bronze spin onto the stand-in's prize.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_lucky"));
    ASSERT_TRUE(playUntil([] { return ZhuanpanPanel::instance() != nullptr; })) << "the wheel";
    play(15);
    ZhuanpanPanel* wheel = ZhuanpanPanel::instance();
    const sdltest::Picture still = screen("07-wheel.png", harbour, wheel, 60);
    click(wheel->pointer());
    ASSERT_TRUE(playUntil([wheel] { return wheel->spinning(); })) << "the spin";
    ASSERT_TRUE(playUntil([wheel] { return !wheel->spinning(); }, 30 * 12)) << "the pointer stops";
    play(5);
    const int slot = wheel->lit();
    ASSERT_GT(slot, 0);
    EXPECT_NEAR(wheel->pointer()->rotation(), 12 * 360 + (slot - 1) * 36, 0.01);
    const sdltest::Picture stopped = shot("08-wheel-stopped.png");
    EXPECT_EQ(sdltest::clearedSamples(stopped, 1136, 640), 0);
    if (slot != 1) {
        EXPECT_GT(changed(stopped, still, wheel->pointer()->cascadeBoundingBox(), 12), 3) << "the pointer turned";
    }
    ASSERT_NO_FATAL_FAILURE(closeTop("btn_close"));

    // The chest-points exchange: the pieces row, for 300 of the 900 points.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_baoxiangdh"));
    ASSERT_TRUE(playUntil([] { return BaoxiangDHPanel::instance() != nullptr; })) << "the exchange";
    play(15);
    BaoxiangDHPanel* chest = BaoxiangDHPanel::instance();
    ASSERT_NE(chest->list()->getItemAt(3), nullptr);
    const sdltest::Picture exchange = screen("09-exchange.png", harbour, chest, 60);
    click(in(in(chest->list()->getItemAt(2)->view().get(), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return !busy() && testsupport::newestToast() == Config_LocaleText::lang("panel_yy_activite_yy_show_word_0"); }))
        << "the exchange made";
    play(5);
    EXPECT_EQ(dynamic_cast<engine::Label*>(chest->getChild("total"))->string(),
              Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_2", 600));
    const sdltest::Picture exchanged = shot("10-exchanged.png");
    EXPECT_GT(changed(exchanged, exchange, chest->getChild("total")->cascadeBoundingBox(), 12), 0) << "the points line";
    ASSERT_NO_FATAL_FAILURE(closeTop("close"));

    // The card flip on its third day: today's card turns to the stand-in's number.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_denglufanpai"));
    ASSERT_TRUE(playUntil([] { return DenglufanpaiPanel::instance() != nullptr; })) << "the card flip";
    play(40);
    DenglufanpaiPanel* cards = DenglufanpaiPanel::instance();
    const sdltest::Picture faceDown = screen("11-cards.png", harbour, cards, 60);
    click(cards->card(3));
    ASSERT_TRUE(playUntil([] { return busy(); })) << "the turn";
    ASSERT_TRUE(playUntil([cards] { return !busy() && in(cards->card(3), "bg_2")->isVisibleInTree(); }, 30 * 5)) << "turned";
    play(5);
    const sdltest::Picture faceUp = shot("12-card-turned.png");
    EXPECT_EQ(sdltest::clearedSamples(faceUp, 1136, 640), 0);
    EXPECT_GT(changed(faceUp, faceDown, cards->card(3)->cascadeBoundingBox(), 8), 3) << "card 3 face up";
    ASSERT_NO_FATAL_FAILURE(closeTop("top"));

    // The limited-time ship draw: its free draw into the result dialog, then its rank rewards.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_shenjiang"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() != nullptr; })) << "the ship draw";
    play(40);
    XianshizhanjianPanel* ships = XianshizhanjianPanel::instance();
    const sdltest::Picture shipDraw = screen("13-ship-draw.png", harbour, ships, 60);
    click(in(in(ships->getChild("left"), "blue"), "btn"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianShipGet::instance() != nullptr; })) << "the ship's dialog";
    play(15);
    screen("14-ship-got.png", shipDraw, XianshizhanjianShipGet::instance());
    click(in(in(XianshizhanjianShipGet::instance()->getChild("panel_btn"), "btn_blue"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianShipGet::instance() == nullptr; }));
    play(5);
    click(in(ships->getChild("btn_desc"), "btn_yello"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianDescPanel::instance() != nullptr; })) << "the rank rewards";
    play(10);
    EXPECT_EQ(XianshizhanjianDescPanel::instance()->rows(), 5);
    screen("15-ship-rank-rewards.png", shipDraw, XianshizhanjianDescPanel::instance());
    ASSERT_NO_FATAL_FAILURE(closeTop("close"));
    ASSERT_NO_FATAL_FAILURE(closeTop("close"));

    // The limited-time captain draw: a paid draw into its card.
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_limitCaptain"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainPanel::instance() != nullptr; })) << "the captain draw";
    play(40);
    LimitCaptainPanel* captains = LimitCaptainPanel::instance();
    EXPECT_TRUE(in(captains->getChild("left"), "red")->isVisibleInTree()) << "level 55 may draw";
    const sdltest::Picture captainDraw = screen("16-captain-draw.png", harbour, captains, 60);
    click(in(in(captains->getChild("left"), "red"), "btn"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainGetPanel::instance() != nullptr; })) << "the captain's card";
    play(15);
    EXPECT_EQ(LimitCaptainGetPanel::instance()->captainId(), 5013);
    screen("17-captain-got.png", captainDraw, LimitCaptainGetPanel::instance());
}

// The limited-time warship's ranking after a first draw, as the player opens it again: the
// sample's three ranked captains, then the player with the free draw's 10 points, fourth, the rank
// the screen's own line gives.
TEST_F(TreasureDrawsDesktopTest, TheShipDrawsRankingHoldsThePlayerWhereItsRankSays) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("01-harbour.png");
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_shenjiang"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() != nullptr; })) << "the ship draw";
    play(40);
    click(in(in(XianshizhanjianPanel::instance()->getChild("left"), "blue"), "btn"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianShipGet::instance() != nullptr && !busy(); })) << "the dialog";
    play(15);
    click(in(in(XianshizhanjianShipGet::instance()->getChild("panel_btn"), "btn_blue"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianShipGet::instance() == nullptr; }));
    play(5);
    ASSERT_NO_FATAL_FAILURE(closeTop("close"));
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_shenjiang"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() != nullptr; })) << "the ship draw again";
    play(40);
    XianshizhanjianPanel* ships = XianshizhanjianPanel::instance();
    screen("02-ship-draw-ranking.png", harbour, ships, 60);
    const auto label = [](engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l && l->isVisibleInTree() ? l->string() : std::string();
    };
    engine::Node* left = ships->getChild("left");
    EXPECT_EQ(label(in(left, "value_1")), "4");
    EXPECT_EQ(label(in(left, "value_2")), "10");
    const std::pair<const char*, int> rows[] = {{"Mira Vance", 400}, {"Old Harlan", 300}, {"Juno Reyes", 200}, {"Captain Ardent", 10}};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        ListItem* item = ships->rankList()->getItemAt(i);
        ASSERT_NE(item, nullptr);
        engine::Node* cell = item->view().get();
        EXPECT_EQ(label(in(cell, "player_name")), rows[i - 1].first);
        EXPECT_EQ(label(in(cell, "count")), Config_LocaleText::lang("panel_xianshizhanjian_right_count", rows[i - 1].second));
        if (i > 2) {
            EXPECT_EQ(label(in(cell, "txt_position")), Config_LocaleText::lang("panel_tanbao_right_rank", i));
        }
    }
    EXPECT_EQ(ships->rankList()->getItemAt(5), nullptr) << "no one else ranked";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// The generator seeded so that the first bronze spin wins the fifth slot, 10000 gold.
class LuckyWheelDesktopTest : public TreasureDrawsDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override { scenario.raw["luckydraws"]["seed"] = 1; }
};

// A spin as the player sees it: the pointer turns and stops on the prize's slot, the prize is
// announced, and the gold counter shows it won.
TEST_F(LuckyWheelDesktopTest, ASpinStopsOnItsPrizeAnnouncesItAndThePlayerHasIt) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    auto gold = [this] { return std::stoll(dynamic_cast<engine::Label*>(ui()->widget("topLeft", "txt_gold"))->string()); };
    const long long before = gold();
    ASSERT_NO_FATAL_FAILURE(clickIcon("btn_lucky"));
    ASSERT_TRUE(playUntil([] { return ZhuanpanPanel::instance() != nullptr; })) << "the wheel";
    play(15);
    ZhuanpanPanel* wheel = ZhuanpanPanel::instance();
    engine::Node* fifth = in(wheel->getChild("zhuanpan_list"), "item_5");
    const std::string prize = dynamic_cast<engine::Label*>(in(fifth, "item_name"))->string();
    ASSERT_FALSE(prize.empty());
    const sdltest::Picture still = shot("wheel.png");

    click(wheel->pointer());
    ASSERT_TRUE(playUntil([wheel] { return wheel->spinning(); })) << "the spin";
    ASSERT_TRUE(playUntil([wheel] { return !wheel->spinning(); }, 30 * 12)) << "the pointer stops";
    play(5);
    const sdltest::Picture result = shot("wheel-result.png");
    EXPECT_EQ(wheel->lit(), 5);
    EXPECT_NEAR(wheel->pointer()->rotation(), 12 * 360 + 4 * 36, 0.01);
    EXPECT_GT(changed(result, still, wheel->pointer()->cascadeBoundingBox(), 12), 3) << "the pointer drawn turned";
    EXPECT_EQ(testsupport::newestToast(), Config_LocaleText::lang("panel_zhuanpan_txt_wind_5") + prize);
    EXPECT_EQ(gold(), before + 10000);
}

}  // namespace
