// The level-30 player of tests/game/level30.json in a real window (software renderer on a private
// X server) against the in-process stand-in: what a screen says was received or spent is what
// the HUD, the bag and the next screen show. The first-charge and VIP gifts, a pirate fight, an
// oil-field fight, the oil and gold purchases tapped twice in a row, and the limited war's goals
// of the stages the player has won. Every move is a mouse click where the widget is drawn.

#include "HarbourDesktopEnv.h"

#include "Scenario.h"
#include "support/StandinEnv.h"

#include "arena/ActiveGamePanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "frame/Config_LocaleText.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardPiratePanel.h"
#include "harbour/OilPanel.h"
#include "harbour/ScienceCenterPanel.h"
#include "luckydraws/ZhuanpanPanel.h"
#include "harbour/SupplyPanel.h"
#include "frame/ColorLabel.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "support/ScreenEnv.h"
#include "support/TapCheck.h"
#include "support/TextCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/LimitWarPanel.h"

#include "harbour.pb.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using Config_LocaleText::lang;
using testsupport::shownText;

class Level30CreditsTest : public sdltest::HarbourDesktopEnv {
protected:
    Level30CreditsTest() : HarbourDesktopEnv("velmora-level30-credits") {}
    // The level-30 scenario, changed by the fixture before the stand-in serves it (in its
    // constructor: the stand-in starts in SetUp).
    std::function<void(nlohmann::json&)> tweak;
    void adjustScenario(standin::Scenario& scenario) override { level30Scenario(scenario, tweak); }

    static BaseUI* ui() { return SceneSystem::currentUIAs<BaseUI>(); }
    // A figure of the HUD's top left: "txt_gold", "txt_gem", "txt_oil", "txt_user_lvl".
    static std::string hud(const char* label) { return shownText(ui()->widget("topLeft", label)); }
    static int held(int item) {
        const WarehouseItem* w = WarehouseOptData::getBagitemById(item);
        return w ? w->serverData.count : 0;
    }

    // Two clicks in a row, quicker than the server's answer: the stand-in reads nothing between.
    void doubleClick(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        const std::optional<engine::Vec2> at = sdltest::drawnClickPoint(widget);
        ASSERT_TRUE(at.has_value()) << "the last frame drew nothing for " << widget->name();
        for (int i = 0; i < 2; ++i) {
            sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, *at);
            frames(1);
            sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, *at);
            frames(1);
        }
    }

    static engine::Node* tabWidget(std::initializer_list<const char*> path) {
        engine::Node* n = ActivityPanel::instance()->contentArea()->children().front().get();
        for (const char* name : path) n = n ? toolkit::findWidget(n, name) : nullptr;
        return n;
    }
    // The reward popup, once the claim's answer has opened it; its OK button.
    void takeTheGift(const std::string& shotName) {
        ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
            << "the gift";
        play(40);  // the record and the bag that follow the answer
        shot(shotName);
        click(toolkit::findWidget(toolkit::findWidget(ActivityShowPanel::instance()->layout(), "btn_red"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() == nullptr; }));
        play(20);
    }

    // An icon of the events grid, the grid folded out first when it is closed.
    void clickEventIcon(const char* path) {
        engine::Node* icon = ui()->widget("topLeft", path);
        ASSERT_NE(icon, nullptr) << path;
        if (!icon->isVisibleInTree()) {
            click(ui()->widget("topLeft", "btn_limt_active/btn"));
            play(15);
        }
        click(icon);
    }

    void openHub() {
        click(ui()->widget("bottomRight", "btn_ship/btn"));
        ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
        play(15);
    }
    static engine::Node* hubCard(ActiveGamePanel::Card which) {
        return ActiveGamePanel::instance()->cardNode(which);
    }
    // The won fight's screen, with the level-up that the fight's experience brings closed.
    void winTheFight() {
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 180)) << "the won fight";
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());  // from 30 to 31
        play(30);
    }
    void leaveTheFight() {
        click(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    }
};

// The first-charge gift (100 diamonds, 20000 gold, 2 steel plates, 10 senior papers) and the VIP
// level 3 gift (30 diamonds, 9000 gold) reach the HUD and the bag with their popups.
TEST_F(Level30CreditsTest, TheFirstChargeAndVipGiftsReachTheHudAndTheBag) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_EQ(hud("txt_gold"), "480000");
    ASSERT_EQ(hud("txt_gem"), "680");
    ASSERT_EQ(held(1301), 0);
    ASSERT_NO_FATAL_FAILURE(openWelfareTab(1));
    click(tabWidget({"btn", "btn"}));
    ASSERT_NO_FATAL_FAILURE(takeTheGift("1-first-charge-gift.png"));
    EXPECT_FALSE(ActivityPanel::isopen()) << "the first-charge popup closes the welfare centre";
    EXPECT_EQ(hud("txt_gold"), "500000");
    EXPECT_EQ(hud("txt_gem"), "780");
    EXPECT_EQ(held(1301), 2);
    EXPECT_EQ(PlayerOptData::getSeniorpaper(), 10);

    ASSERT_NO_FATAL_FAILURE(openWelfareTab(3));
    click(tabWidget({"item_panel", "btn", "btn_red"}));
    ASSERT_NO_FATAL_FAILURE(takeTheGift("2-vip-gift.png"));
    EXPECT_EQ(hud("txt_gold"), "509000");
    EXPECT_EQ(hud("txt_gem"), "810");
    EXPECT_TRUE(tabWidget({"item_panel", "hav_flag"})->isVisibleInTree()) << "the VIP tab's taken stamp";
    shot("3-vip-taken.png");
}

// A pirate fight counts on the pirate screen and the hub, takes the difficulty's 10 oil (level 31,
// which it reaches, restores 35) and pays the 300 gold and the item its result shows.
TEST_F(Level30CreditsTest, APirateFightCountsSpendsTheOilAndPaysTheGold) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openHub());
    const std::string times = lang("panel_active_game_defence_desc_2_3");
    EXPECT_EQ(shownText(toolkit::findWidget(hubCard(ActiveGamePanel::Card::Pirate), "comment")),
              lang("panel_active_game_defence_desc_2", 6) + "6" + times);
    click(toolkit::findWidget(hubCard(ActiveGamePanel::Card::Pirate), "liteBack"));
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr; })) << "the pirates";
    play(20);
    auto card = [](int d) {
        return toolkit::findWidget(toolkit::findWidget(GuardPiratePanel::instance()->layout(), "middle"),
                                   "panel_" + std::to_string(d));
    };
    EXPECT_EQ(shownText(toolkit::findWidget(card(1), "lvl")), lang("panel_active_game_defence_desc_4", 2));
    click(toolkit::findWidget(card(1), "card_bg"));
    ASSERT_NO_FATAL_FAILURE(winTheFight());
    EXPECT_EQ(shownText(BattleOverWinPanel::instance()->getChild("txt_gold")), "300");
    engine::Node* box = BattleOverWinPanel::instance()->getChild("item1Container")->getChildByName("content");
    ASSERT_TRUE(box && box->children().size() == 1u) << "the stage's one item";
    ASSERT_NE(ItemDataLib::getItemById(1001), nullptr);
    EXPECT_EQ(shownText(toolkit::findWidget(box->children().front().get(), "txt_name")), ItemDataLib::getItemById(1001)->name);
    EXPECT_EQ(held(1001), 1);
    shot("4-pirate-won.png");
    leaveTheFight();
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the pirates again";
    play(30);
    EXPECT_EQ(shownText(toolkit::findWidget(card(1), "lvl")), lang("panel_active_game_defence_desc_4", 1));
    EXPECT_EQ(shownText(GuardPiratePanel::instance()->getChild("txt_oil")),
              "125/" + std::to_string(PlayerOptData::getOilMax()));
    shot("5-pirates-again.png");
    click(GuardPiratePanel::instance()->getChild("topRight"));
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() == nullptr; }));
    play(10);
    EXPECT_EQ(shownText(toolkit::findWidget(hubCard(ActiveGamePanel::Card::Pirate), "comment")),
              lang("panel_active_game_defence_desc_2", 5) + "5" + times);
    EXPECT_EQ(hud("txt_gold"), "480300");
    EXPECT_EQ(hud("txt_oil"), "125/" + std::to_string(PlayerOptData::getOilMax()));
    EXPECT_EQ(hud("txt_user_lvl"), "31");
    shot("6-hub-after.png");
}

// The oil field's first stage has no chest: its won fight shows the stage's 600 gold and the
// fight's 120 experience on the summary line and an empty Rewards box, and pays both.
TEST_F(Level30CreditsTest, AnOilFieldFightPaysTheGoldAndExperienceOfItsSummary) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openHub());
    engine::Node* defence = toolkit::findWidget(hubCard(ActiveGamePanel::Card::Defence), "liteBack");
    bringHubCardIntoView(defence);
    click(defence);
    ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the oil field";
    play(30);
    GuardOilFieldPanel* field = GuardOilFieldPanel::instance();
    EXPECT_EQ(shownText(field->getChild("money")), "600");
    EXPECT_FALSE(field->getChild("chest")->isVisibleInTree()) << "stage 1 has no chest";
    click(toolkit::findWidget<engine::Button>(field->getChild("startBt"), "btn"));
    ASSERT_NO_FATAL_FAILURE(winTheFight());
    BattleOverWinPanel* won = BattleOverWinPanel::instance();
    EXPECT_EQ(shownText(won->getChild("txt_gold")), "600");
    EXPECT_EQ(shownText(won->getChild("txt_exp")), "120");
    engine::Node* box = won->getChild("item1Container")->getChildByName("content");
    EXPECT_TRUE(box && box->children().empty()) << "no chest, no goods";
    shot("7-oil-field-won.png");
    leaveTheFight();
    ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the oil field again";
    play(30);
    EXPECT_EQ(hud("txt_gold"), "480600");
    EXPECT_EQ(hud("txt_user_lvl"), "31");
    EXPECT_EQ(PlayerOptData::getExp(), 25500 + 120 - 25575) << "what level 31 took of it";
}

// Buy oil and the paid gold supply tapped twice before the server answers buy once each.
TEST_F(Level30CreditsTest, PurchasesTappedTwiceInARowBuyOnce) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const auto oilBuys = testsupport::recordRequests<DceBuyOil>(*m_game, ID_DceBuyOil);
    const auto supplies = testsupport::recordRequests<DceGetCenterGold>(*m_game, ID_DceGetCenterGold);

    click(ui()->widget("topLeft", "oil_btn"));
    ASSERT_TRUE(playUntil([] { return OilPanel::instance() != nullptr; })) << "the oil purchase";
    play(20);
    // The purchases left, the green figure of the window's second line.
    auto left = [] {
        const auto& block = OilPanel::instance()->times();
        return block && block->labelList().size() > 1 ? block->labelList()[1]->string() : std::string();
    };
    ASSERT_EQ(left(), "5");
    ASSERT_NO_FATAL_FAILURE(doubleClick(toolkit::findWidget(OilPanel::instance()->getChild("btn_buy"), "btn_red")));
    const std::string oil = hud("txt_oil");
    ASSERT_TRUE(playUntil([&] { return hud("txt_oil") != oil; })) << "the oil bought";
    play(30);
    EXPECT_EQ(oilBuys->size(), 1u);
    EXPECT_EQ(hud("txt_oil"), "125/" + std::to_string(PlayerOptData::getOilMax()));
    EXPECT_EQ(hud("txt_gem"), "670") << "the first purchase's 10 diamonds";
    EXPECT_EQ(left(), "4");
    shot("8-oil-bought-once.png");
    click(toolkit::findWidget(OilPanel::instance()->getChild("btn_cancel"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return OilPanel::instance() == nullptr; }));
    play(10);

    click(ui()->widget("topLeft", "gold_btn"));
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() != nullptr; })) << "the gold supply";
    play(20);
    const long long gold = PlayerOptData::getGold();
    ASSERT_NO_FATAL_FAILURE(doubleClick(toolkit::findWidget(SupplyPanel::instance()->getChild("btn_strong_supply"), "btn_red")));
    ASSERT_TRUE(playUntil([gold] { return PlayerOptData::getGold() > gold; })) << "the supply paid";
    play(30);
    EXPECT_EQ(std::count_if(supplies->begin(), supplies->end(), [](const DceGetCenterGold& r) { return r.type() == 2; }), 1);
    shot("9-supply-paid-once.png");
}

// The limited war is a new player's: at level 31 and registered three days before the server's
// clock (his fourth day, three left), the goals of the stages he has won are claimable, and a
// claim pays its gift.
class Level30NewcomerTest : public Level30CreditsTest {
protected:
    Level30NewcomerTest() {
        tweak = [](nlohmann::json& j) {
            j["player"]["level"] = 31;
            j["player"]["exp"] = 0;
            j["player"]["regtime"] = j["auth"]["time"].get<long long>() - 3 * 86400;
        };
    }
};

TEST_F(Level30NewcomerTest, TheLimitedWarPaysTheGoalsOfTheStagesWon) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    play(30);
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_limitwar/btn_war"));
    ASSERT_TRUE(playUntil([] { return LimitWarPanel::instance() != nullptr; })) << "the goals";
    play(20);
    EXPECT_EQ(shownText(toolkit::findWidget(LimitWarPanel::instance()->layout(), "time")), "3" + lang("panel_limit_war_text_days"));
    auto claim = [](int goal) {
        ListItem* row = LimitWarPanel::instance()->list()->getItemAt(goal);
        return row ? toolkit::findWidget<engine::Button>(toolkit::findWidget(row->view().get(), "btn"), "btn_red") : nullptr;
    };
    ASSERT_NE(claim(1), nullptr);
    EXPECT_TRUE(claim(1)->isEnabled()) << "stage 100101 is won";
    EXPECT_TRUE(claim(3)->isEnabled()) << "stage 100103 is won";
    shot("10-limit-war.png");
    click(claim(1));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the goal's gift";
    play(40);
    shot("11-limit-war-gift.png");
    EXPECT_EQ(hud("txt_gold"), "485000");
    EXPECT_EQ(hud("txt_gem"), "700");
}

// The level-up popup names the oil that level 31 restores (35, from the level table), and the
// HUD has it once the popup closes: the pirates' 10 oil spent, the 35 restored.
TEST_F(Level30CreditsTest, TheLevelUpRestoresTheOilItsPopupNames) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_EQ(hud("txt_oil"), "100/" + std::to_string(PlayerOptData::getOilMax()));
    ASSERT_NO_FATAL_FAILURE(openHub());
    click(toolkit::findWidget(hubCard(ActiveGamePanel::Card::Pirate), "liteBack"));
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr; })) << "the pirates";
    play(20);
    click(toolkit::findWidget(toolkit::findWidget(toolkit::findWidget(GuardPiratePanel::instance()->layout(), "middle"),
                                                  "panel_1"),
                              "card_bg"));
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() && PlayerLevelUpPanel::closesOnTouch(); }, 30 * 180))
        << "the level-up";
    play(10);
    engine::Node* oilLine = toolkit::findWidget(PlayerLevelUpPanel::instance()->layout(), "panel_2");
    ASSERT_NE(oilLine, nullptr);
    EXPECT_EQ(shownText(toolkit::findWidget(oilLine, "comment_2")), "35");
    shot("12-level-up-oil.png");
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    play(30);
    leaveTheFight();
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the pirates again";
    play(30);
    EXPECT_EQ(shownText(GuardPiratePanel::instance()->getChild("txt_oil")),
              "125/" + std::to_string(PlayerOptData::getOilMax()))
        << "100 - 10 + 35";
}

// An upgrade in the research centre costs what its card shows: ammunition's first level, 300
// gold, leaves the HUD and the centre's total 300 lower and the card at level 1 with the next
// level's price.
TEST_F(Level30CreditsTest, AResearchUpgradeCostsTheGoldItsCardShows) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(BaseScene::getBuildingList().at(BUILD_TECH)->dio());
    ASSERT_TRUE(playUntil([] { return ScienceCenterPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the research centre";
    play(20);
    const ScienceCenterPanel::Card& ammo = ScienceCenterPanel::instance()->cards().front();
    ASSERT_EQ(ammo.id, 1);
    ASSERT_EQ(ammo.goldText->string(), "300");
    click(ammo.button);
    ASSERT_TRUE(playUntil([] { return testsupport::newestToast().rfind(lang("panel_science_science_txt_windword_add_1"), 0) == 0; }))
        << "the upgrade's toast";
    play(30);
    EXPECT_EQ(hud("txt_gold"), "479700");
    EXPECT_EQ(shownText(toolkit::findWidget(toolkit::findWidget(ScienceCenterPanel::instance()->layout(), "total_gold"),
                                            "txt_gold")),
              "479700");
    EXPECT_EQ(ammo.level->string(), lang("banshuduiying_dengji") + ":1");
    EXPECT_EQ(ammo.goldText->string(), "900") << "level 2's price";
    shot("13-research-paid.png");
}

// The bronze wheel's prize is the slot the pointer stops on: the toast names it and the slot is
// drawn lit (the level-30 player's first spin wins slot 1, 5000 gold, where the pointer comes to
// rest as it started), and the HUD has it.
TEST_F(Level30CreditsTest, TheWheelShowsThePrizeItPays) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_lucky/btn"));
    ASSERT_TRUE(playUntil([] { return ZhuanpanPanel::instance() != nullptr && !LoadingFrame::overlay(); })) << "the wheel";
    play(15);
    ZhuanpanPanel* wheel = ZhuanpanPanel::instance();
    const long long gold = PlayerOptData::getGold();
    shot("14-wheel.png");
    click(wheel->pointer());
    ASSERT_TRUE(playUntil([wheel] { return wheel->spinning(); })) << "the spin";
    ASSERT_TRUE(playUntil([wheel] { return !wheel->spinning(); }, 30 * 12)) << "the pointer stops";
    play(10);
    const int slot = wheel->lit();
    ASSERT_GE(slot, 1);
    engine::Node* prize = toolkit::findWidget(toolkit::findWidget(wheel->getChild("zhuanpan_list"), "item_" + std::to_string(slot)),
                                              "item_name");
    const std::string name = shownText(prize);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(name, "5000 gold");
    EXPECT_EQ(testsupport::newestToast(), lang("panel_zhuanpan_txt_wind_5") + name);
    shot("14-wheel-prize-toast.png");
    play(30 * 4);  // the toast gone, the slot stays lit
    const sdltest::Picture lit = shot("14-wheel-prize.png");
    // The slot's highlight is drawn: the first piece the renderer drew for it shows its colour.
    engine::Node* glow = toolkit::findWidget(toolkit::findWidget(wheel->getChild("zhuanpan_list"), "item_1"), "effect");
    ASSERT_TRUE(glow && glow->isVisibleInTree());
    std::optional<engine::Rect> drawn;
    for (const auto& piece : glow->children())
        visit(piece.get(), [&](engine::Node* n) {
            if (!drawn && n->children().empty()) drawn = testsupport::drawnBox(n);
        });
    ASSERT_TRUE(drawn.has_value()) << "the won slot is drawn lit";
    const engine::Vec2 mark{drawn->midX(), drawn->midY()};
    EXPECT_TRUE(sdltest::near(lit.at(mark), sdltest::Rgb{255, 236, 140}, 16)) << lit.at(mark);
    for (int k = 2; k <= 10; ++k)
        EXPECT_FALSE(toolkit::findWidget(toolkit::findWidget(wheel->getChild("zhuanpan_list"), "item_" + std::to_string(k)), "effect")
                         ->isVisibleInTree())
            << "slot " << k << " unlit";
    EXPECT_EQ(hud("txt_gold"), std::to_string(gold + 5000));
}

// The oil supply's text names the supply as a whole amount of oil: 60 and the oil rights of the
// player's military rank.
TEST_F(Level30CreditsTest, TheOilSupplyNamesAWholeAmountOfOil) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openWelfareTab(2));
    const std::string text = shownText(tabWidget({"comment"}));
    shot("15-oil-supply.png");
    EXPECT_EQ(text.find(".00"), std::string::npos) << text;
    EXPECT_NE(text.find(lang("panel_reward_txt_comment_oil_3_5") + " 60" + lang("panel_reward_txt_comment_oil_2_5")),
              std::string::npos)
        << text;
}

}  // namespace
