// Running out of oil on the way to a fight: at a stage card, at a special stage, at a sweep and
// when the server refuses the fight for lack of oil. The player is offered the oil item of the
// bag (the use-or-buy popup in its oil mode) when the bag the client last saw holds one, and the
// oil purchase window otherwise. Then the refill after a fight from a full tank, and the day's oil
// purchases.

#include "client_env.h"

#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "frame/ColorLabel.h"
#include "harbour/OilPanel.h"
#include "player/BagPanel.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"

namespace {

using clienttest::ClientTest;

class OilTest : public ClientTest {
protected:
    // Too little oil for any stage; and, when asked, a bag without the oil item.
    void shortOfOil(bool oilItemInBag) {
        player()["oil"] = 3;
        if (oilItemInBag) return;
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : scenario()["bag"]["items"])
            if (item["id"] != 1076) items.push_back(item);
        scenario()["bag"]["items"] = items;
    }
    // The player looks into the bag once, so the client knows what it holds.
    void lookInBag() {
        tap(hud("bottomRight", "btn_paper/btn_warehouse"));
        ASSERT_TRUE(playUntil([] { return BagPanel::instance() != nullptr; })) << "the bag";
        play(5);
        tap(BagPanel::instance()->getChild("btn_close"));
        ASSERT_TRUE(playUntil([] { return BagPanel::instance() == nullptr; }));
    }
    // The use-or-buy popup in its oil mode, showing the oil item and how many the bag holds.
    void expectOilItemOffered(int held) {
        ASSERT_TRUE(playUntil([] { return AlertLueduolingBuy::instance() != nullptr; }, 30 * 5)) << "the use-or-buy popup";
        EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 3);
        engine::Node* item = AlertLueduolingBuy::instance()->getChild("item_panel");
        EXPECT_EQ(labelText(toolkit::findWidget(item, "txt_name")), ItemDataLib::getItemById(1076)->name);
        EXPECT_EQ(labelText(toolkit::findWidget(item, "txt_count")), std::to_string(held));
        EXPECT_EQ(OilPanel::instance(), nullptr);
    }
    void expectOilPurchase() {
        ASSERT_TRUE(playUntil([] { return OilPanel::instance() != nullptr; }, 30 * 5)) << "the oil window";
        EXPECT_EQ(AlertLueduolingBuy::instance(), nullptr);
    }
};

TEST_F(OilTest, AStageCardShortOfOilOffersTheOilItemAndItsUseRefillsTheOil) {
    shortOfOil(true);
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(lookInBag());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    tap(stageButton(100101, "btn_25_fight", "btn_fight"));
    ASSERT_NO_FATAL_FAILURE(expectOilItemOffered(2));
    EXPECT_EQ(received("DceBattleStart"), 0);

    // Using it: the server spends one and gives its 25 oil.
    engine::Node* use = AlertLueduolingBuy::instance()->getChild("btn_red");
    tap(toolkit::findWidget<engine::Button>(use, "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getOil() == 28; })) << "the record after the use";
    EXPECT_EQ(received("DceUseProp"), 1);
}

TEST_F(OilTest, ASpecialStageShortOfOilWithoutTheOilItemOpensTheOilWindow) {
    shortOfOil(false);
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignUI::shown() != nullptr; })) << "the campaign map";
    play(10);
    tap(toolkit::findWidget<engine::Button>(MainWorldCampaignUI::shown()->root()->getChild("btn_special"), "btn_redLab"));
    ASSERT_TRUE(playUntil([this] { return logged("standin: stage list type 2"); })) << "the special campaigns";
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; }));
    play(10);
    tap(MainWorldCampaignScene::getGuidestep());
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectSpecialPanel::shown() != nullptr; })) << "the special stage";
    play(5);
    engine::Node* fight = MainWorldStageSelectSpecialPanel::shown()->getChild("btn_fight");
    tap(toolkit::findWidget<engine::Button>(fight, "btn_red"));
    ASSERT_NO_FATAL_FAILURE(expectOilPurchase());
    EXPECT_EQ(received("DceBattleStart"), 0);
}

TEST_F(OilTest, ASweepShortOfOilWithoutTheOilItemOpensTheOilWindow) {
    shortOfOil(false);
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    tap(stageButton(100102, "btn_sweep", "btn_sweep"));
    ASSERT_TRUE(playUntil([] { return BattleSweepPanel::instance() != nullptr; })) << "the sweep choice";
    play(5);
    tap(toolkit::findWidget<engine::Button>(BattleSweepPanel::instance()->getChild("btn_red_2"), "btn_red"));
    ASSERT_NO_FATAL_FAILURE(expectOilPurchase());
    EXPECT_EQ(received("DceBattleStart"), 0);
}

TEST_F(OilTest, AFightTheServerRefusesForLackOfOilOffersTheOilItem) {
    scenario()["battle"]["refuse"] = {{"100102", 3}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(lookInBag());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    tap(stageButton(100102, "btn_25_fight", "btn_fight"));
    ASSERT_TRUE(playUntil([this] { return logged("standin: -> DseBattleStart"); })) << "the refusal";
    ASSERT_NO_FATAL_FAILURE(expectOilItemOffered(2));
    EXPECT_EQ(SceneSystem::currentSceneAs<BattleScene>(), nullptr);
    EXPECT_FALSE(SceneSystem::isLock());
}

// A full tank runs no refill, so its last refill lies far back (here at 0). A stage fight from
// full takes the stage's 6 oil and starts the refill then: the client's ticks after it find no
// refill due, and the stage list keeps reading 114 until 300 s have passed.
TEST_F(OilTest, AFightFromAFullTankWaitsAStepForItsFirstRefill) {
    player()["oil"] = 120;
    player()["lastoilrecoverytime"] = 0;
    player()["exp"] = 1000;  // no level-up, whose oil would fill the tank again
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_EQ(labelText(MainWorldStageSelectNormalPanel::shown()->getChild("txt_oil")), "120/120");
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    play(30);
    tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() == nullptr && MainWorldStageSelectNormalPanel::shown(); }))
        << "the stage list";
    playSeconds(5);
    EXPECT_EQ(PlayerOptData::getLevel(), 30);
    EXPECT_EQ(labelText(MainWorldStageSelectNormalPanel::shown()->getChild("txt_oil")), "114/120");
    EXPECT_EQ(PlayerOptData::getOil(), 114);
}

// The oil purchases of a day are those the VIP level allows: two at VIP 0. The window counts them
// down, and a purchase past them is refused with its toast, nothing taken or given.
TEST_F(OilTest, TheDaysOilPurchasesAreThoseOfTheVipLevel) {
    player()["viplevel"] = 0;
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("topLeft", "oil_btn"));
    ASSERT_TRUE(playUntil([] { return OilPanel::instance() != nullptr; })) << "the oil purchase";
    play(5);
    const auto left = [] {
        const auto& block = OilPanel::instance()->times();
        return block && block->labelList().size() > 1 ? block->labelList()[1]->string() : std::string();
    };
    EXPECT_EQ(left(), "2");
    engine::Node* buy = toolkit::findWidget(OilPanel::instance()->getChild("btn_buy"), "btn_red");
    for (int oil : {125, 150}) {
        tap(buy);
        ASSERT_TRUE(playUntil([oil] { return PlayerOptData::getOil() == oil; })) << oil;
        play(5);
        EXPECT_EQ(lastToast(), lang("panel_oil_txt_windword_1"));
    }
    EXPECT_EQ(left(), "0");
    const int cash = PlayerOptData::getCash();
    tap(buy);
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_oil_txt_windword_5"); })) << "the refusal";
    play(10);
    EXPECT_EQ(PlayerOptData::getOil(), 150);
    EXPECT_EQ(PlayerOptData::getCash(), cash);
    EXPECT_EQ(left(), "0");
}

}  // namespace
