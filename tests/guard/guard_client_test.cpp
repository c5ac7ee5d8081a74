// The whole client against the stand-in: the oil field from the challenge hub's card, its stages
// fought and moved on from the won screen, resets and purchases with their refusals, sweeps with
// their countdown, the pirates and the transport line, and the new-day request at midnight.

#include "game/hub_client.h"

#include "arena/ActiveGamePanel.h"
#include "battle/BattleSystem.h"
#include "battle/BattleUI.h"
#include "campaign/BattleOverWinPanel.h"
#include "frame/ColorLabel.h"
#include "frame/Toasts.h"
#include "guard/BuyGuardPanel.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOilFieldPopups.h"
#include "guard/GuardOptData.h"
#include "guard/GuardPiratePanel.h"
#include "guard/GuardSystem.h"
#include "harbour/OilPanel.h"
#include "net/PacketIds.h"
#include "player/BagPanel.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"
#include "support/StandinEnv.h"
#include "toolkit/Alerts.h"
#include "toolkit/AlertFrame.h"

#include "battle.pb.h"

#include <string>

namespace {

using Card = ActiveGamePanel::Card;

class GuardClientTest : public clienttest::HubClientTest {
protected:
    static std::string field(std::string_view name) {
        GuardOilFieldPanel* p = GuardOilFieldPanel::instance();
        return p ? labelText(toolkit::findWidget(p->layout(), name)) : std::string();
    }
    static engine::Button* fieldButton(std::string_view group, std::string_view button) {
        GuardOilFieldPanel* p = GuardOilFieldPanel::instance();
        return p ? toolkit::findWidget<engine::Button>(toolkit::findWidget(p->layout(), group), button) : nullptr;
    }
    static const DseEnterGuard* run() {
        const GuardOptData* r = GuardOptData::getGuardData();
        return r ? &r->data : nullptr;
    }
    static std::string stageTitle() {
        BattleUI* ui = battleHud();
        return ui ? labelText(named("txt_oil_stage", ui->container().get())) : std::string();
    }
    static std::string popupText(const std::shared_ptr<ColorLabel>& block) {
        std::string out;
        if (!block || !block->layer()) return out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            // The runs' black shadows repeat their texts.
            auto* l = dynamic_cast<engine::Label*>(n);
            if (l && !(l->color().r == 0 && l->color().g == 0 && l->color().b == 0)) out += l->string();
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(block->layer().get());
        return out;
    }
    void confirmPurchase() {
        ASSERT_NE(BuyGuardPanel::instance(), nullptr);
        tap(toolkit::findWidget<engine::Button>(BuyGuardPanel::instance()->getChild("btn_buy"), "btn_red"));
    }
};

TEST_F(GuardClientTest, TheDefenceCardOpensTheOilFieldOnItsRecord) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    EXPECT_EQ(received("DceEnterGuard"), 1);
    EXPECT_TRUE(GuardOptData::getIsOpen());
    EXPECT_FALSE(GuardOptData::getIsNeedOpen());
    EXPECT_EQ(topPanel(), GuardOilFieldPanel::instance());
    EXPECT_FALSE(visible(ActiveGamePanel::instance()->layout()));  // a full screen over the hub

    // Before stage 1: its condition, its gold, its enemy and two battles of two.
    EXPECT_EQ(field("stageV"), Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", 1));
    EXPECT_EQ(field("condition"), lang("panel_oilfiled_battle_condition1"));
    EXPECT_EQ(field("lastV"), " 2/2");
    EXPECT_EQ(field("money"), "600");
    EXPECT_EQ(field("name"), "Pirate Raider");
    EXPECT_EQ(field("resetLabel"), lang("panel_oilfiled_battle_ui_txt_4") + " 2");
    EXPECT_FALSE(visible(GuardOilFieldPanel::instance()->getChild("timeLabel")));
    EXPECT_FALSE(fieldButton("finishBt", "btn_red")->isEnabled());
    // Nothing cleared yet: nothing to sweep.
    tap(fieldButton("skipBt", "btn_red"));
    EXPECT_EQ(lastToast(), lang("panel_oilfiled_skip_9"));
    EXPECT_EQ(GuardSkipPanel::instance(), nullptr);

    tap(GuardOilFieldPanel::instance()->getChild("infoLabel"));
    ASSERT_NE(GuardoilfieldshowPanel::instance(), nullptr) << "the rules";
    tap(toolkit::findWidget<engine::Button>(GuardoilfieldshowPanel::instance()->layout(), "close"));
    EXPECT_EQ(GuardoilfieldshowPanel::instance(), nullptr);

    tap(toolkit::findWidget<engine::Button>(GuardOilFieldPanel::instance()->layout(), "close"));
    EXPECT_EQ(GuardOilFieldPanel::instance(), nullptr);
    EXPECT_FALSE(GuardOptData::getIsOpen());
}

// The won screen's next stage fights the stage after without a record in between: the flag moves
// the stage on once, when that fight starts; leaving reopens the oil field on the server's run.
TEST_F(GuardClientTest, AWonStageOffersTheNextAndLeavingReopensTheOilField) {
    scenario()["guard"] = {{"curstage", 3}, {"maxstage", 5}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    EXPECT_EQ(field("stageV"), Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", 4));
    EXPECT_EQ(field("condition"), Config_LocaleText::lang("panel_oilfiled_battle_condition4", 50));

    tap(fieldButton("startBt", "btn"));
    ASSERT_TRUE(playUntil([] { return battleHud() != nullptr; })) << "the fight";
    EXPECT_EQ(GuardOilFieldPanel::instance(), nullptr);
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
    EXPECT_EQ(stageTitle(), Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", 4));
    EXPECT_EQ(BattleSystem::getRightTeam()->name, "Pirate Gunboat");  // stage 4's flagship, the enemy side

    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    play(30);
    // The fight's experience takes the level-30 player to 31.
    EXPECT_EQ(PlayerOptData::getLevel(), 31);
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    engine::Node* next = BattleOverWinPanel::instance()->getChild("btn_fight");
    ASSERT_TRUE(visible(next));
    const int enters = received("DceEnterGuard");
    tap(toolkit::findWidget<engine::Button>(next, "btn_blue"));
    ASSERT_TRUE(playUntil([] { return stageTitle() == Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", 5); }))
        << "the next stage";
    EXPECT_EQ(received("DceEnterGuard"), enters);
    EXPECT_FALSE(GuardOptData::getIsFromBattle());
    EXPECT_EQ(BattleSystem::getRightTeam()->name, "Pirate Raider");

    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the second win";
    BattleSystem::existBattle();
    ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() != nullptr && !busy(); })) << "the oil field again";
    play(10);
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(run()->curstage(), 5);
    EXPECT_EQ(run()->maxstage(), 5);
    EXPECT_EQ(field("stageV"), Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", 6));
    EXPECT_EQ(field("lastV"), " 0/2");
    EXPECT_NE(ActiveGamePanel::instance(), nullptr);
}

// A refused next stage leaves no step pending: the stage after it is shown as the record has it.
TEST_F(GuardClientTest, ARefusedStartClearsTheNextStageStep) {
    scenario()["guard"] = {{"curstage", 2}, {"maxstage", 4}, {"refuse", 1}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    GuardOptData::setIsFromBattle(true);  // as the won screen's button leaves it
    tap(fieldButton("startBt", "btn"));
    ASSERT_TRUE(playUntil([] { return received("DceEnterGuard") == 2 && !busy(); })) << "the refusal's refresh";
    EXPECT_EQ(lastToast(), lang("panel_oilfiled_battle_err1"));
    EXPECT_FALSE(GuardOptData::getIsFromBattle());
    EXPECT_EQ(run()->curstage(), 2);
    EXPECT_FALSE(SceneSystem::isLock());
}

TEST_F(GuardClientTest, ABoughtBattleIsPaidAndCounted) {
    scenario()["guard"] = {{"curstage", 4}, {"maxstage", 6}, {"changecnt", 2}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    EXPECT_EQ(field("lastV"), " 0/2");
    // No battle left: the purchase, 10 diamonds, one more to buy at VIP 3.
    tap(fieldButton("startBt", "btn"));
    ASSERT_NE(BuyGuardPanel::instance(), nullptr);
    EXPECT_EQ(BuyGuardPanel::instance()->mode(), BuyGuardPanel::MODE_BATTLE);
    EXPECT_EQ(popupText(BuyGuardPanel::instance()->introduce()),
              lang("panel_oilfiled_buy_cost") + "10" + lang("panel_oilfiled_buy_3"));
    EXPECT_EQ(popupText(BuyGuardPanel::instance()->times()),
              lang("panel_oilfiled_buy_2") + "1" + lang("panel_oilfiled_txt_btn_9_1"));
    EXPECT_EQ(received("DceBattleStart"), 0);
    ASSERT_NO_FATAL_FAILURE(confirmPurchase());
    EXPECT_EQ(BuyGuardPanel::instance(), nullptr);
    ASSERT_TRUE(playUntil([] { return run() && run()->buychangecnt() == 1 && !busy(); })) << "the bought battle";
    EXPECT_EQ(lastToast(), lang("panel_oil_txt_windword_1"));
    EXPECT_EQ(field("lastV"), " 1/2");
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getCash() == 670; })) << "paid";
}

TEST_F(GuardClientTest, PurchasesBeyondTheVipLimitAreRefusedAndAFreeResetIsAskedFirst) {
    scenario()["guard"] = {{"curstage", 4}, {"maxstage", 6}, {"changecnt", 3}, {"buychangecnt", 1}, {"resetcount", 1}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    // The second battle bought today costs 20; VIP 3 may buy one only.
    tap(fieldButton("startBt", "btn"));
    ASSERT_NE(BuyGuardPanel::instance(), nullptr);
    EXPECT_EQ(popupText(BuyGuardPanel::instance()->introduce()),
              lang("panel_oilfiled_buy_cost") + "20" + lang("panel_oilfiled_buy_3"));
    EXPECT_EQ(popupText(BuyGuardPanel::instance()->times()),
              lang("panel_oilfiled_buy_2") + "0" + lang("panel_oilfiled_txt_btn_9_1"));
    ASSERT_NO_FATAL_FAILURE(confirmPurchase());
    ASSERT_TRUE(playUntil([] { return received("DceBuyGuard") == 1 && !busy(); }));
    EXPECT_EQ(lastToast(), lang("panel_oil_txt_windword_5"));  // below VIP 13

    // A free reset left: asked first, then the run starts again.
    tap(fieldButton("resetBt", "btn_red"));
    ASSERT_NE(AlertFrame::instance(), nullptr);
    tap(toolkit::findWidget<engine::Button>(AlertFrame::instance()->getChild("btn_ok"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return run() && run()->curstage() == 0 && !busy(); })) << "the reset";
    EXPECT_EQ(lastToast(), lang("panel_oilfiled_reset_0"));
    EXPECT_EQ(field("resetLabel"), "");
    EXPECT_EQ(field("gemLabel2"), "200");
    // None left: the purchase at 200, which VIP 3 may not buy.
    tap(fieldButton("resetBt", "btn_red"));
    ASSERT_NE(BuyGuardPanel::instance(), nullptr);
    EXPECT_EQ(BuyGuardPanel::instance()->mode(), BuyGuardPanel::MODE_RESET);
    ASSERT_NO_FATAL_FAILURE(confirmPurchase());
    ASSERT_TRUE(playUntil([] { return received("DceResetGuard") == 2 && !busy(); }));
    EXPECT_EQ(lastToast(), lang("panel_oil_txt_windword_5"));
}

// A sweep of three stages asks for the record at the 30-second mark while the screen is open and
// stops on the sweep button; one that runs out with the screen closed is settled by the client.
TEST_F(GuardClientTest, SweepsCountDownAndAreStoppedOrSettled) {
    scenario()["guard"] = {{"curstage", 2}, {"maxstage", 8}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    tap(fieldButton("skipBt", "btn_red"));
    ASSERT_NE(GuardSkipPanel::instance(), nullptr);
    engine::EditBox* box = GuardSkipPanel::instance()->box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "8");
    box->setText("12");  // beyond the highest stage cleared: the server's refusal explains it
    tap(toolkit::findWidget<engine::Button>(GuardSkipPanel::instance()->getChild("confirmBt"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return received("DceGuardStage") == 1 && !busy(); }));
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("panel_oilfiled_skip_5", 8));

    tap(fieldButton("skipBt", "btn_red"));
    GuardSkipPanel::instance()->box()->setText("4.5");  // rounds to 5: stages 3 to 5
    tap(toolkit::findWidget<engine::Button>(GuardSkipPanel::instance()->getChild("confirmBt"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuardOptData::getGuardData()->isInSkip && !busy(); })) << "the sweep";
    EXPECT_EQ(lastToast(), lang("panel_oilfiled_skip_6"));
    EXPECT_EQ(field("timeLabel"), lang("panel_reward_txt_yyhd_5") + " 00:01:30");
    EXPECT_TRUE(fieldButton("finishBt", "btn_red")->isEnabled());
    tap(fieldButton("startBt", "btn"));
    EXPECT_EQ(lastToast(), lang("panel_oilfiled_skip_10"));
    const int enters = received("DceEnterGuard");
    ASSERT_TRUE(playUntil([&] { return received("DceEnterGuard") == enters + 1; }, 30 * 40)) << "the 30-second refresh";
    tap(fieldButton("skipBt", "btn_red"));
    ASSERT_TRUE(playUntil([] { return !GuardOptData::getGuardData()->isInSkip && !busy(); })) << "stopped";
    EXPECT_EQ(lastToast(), lang("panel_oilfiled_txt_btn_3"));
    EXPECT_EQ(run()->curstage(), 5);

    tap(fieldButton("skipBt", "btn_red"));
    GuardSkipPanel::instance()->box()->setText("7");
    tap(toolkit::findWidget<engine::Button>(GuardSkipPanel::instance()->getChild("confirmBt"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuardOptData::getGuardData()->isInSkip && !busy(); })) << "a two-stage sweep";
    const int stages = received("DceGuardStage");
    GuardOilFieldPanel::onCloseBtnClicked();  // the countdown runs on without the screen
    const int enters2 = received("DceEnterGuard");
    ASSERT_TRUE(playUntil([&] { return received("DceGuardStage") == stages + 1; }, 30 * 70)) << "settled";
    play(10);
    EXPECT_EQ(received("DceGuardStage"), stages + 1);
    EXPECT_EQ(received("DceEnterGuard"), enters2);  // no refresh while the screen is closed
    EXPECT_FALSE(GuardOptData::getGuardData()->isInSkip);
    EXPECT_EQ(run()->curstage(), 7);
}

TEST_F(GuardClientTest, FinishingASweepForDiamondsClearsItsStages) {
    scenario()["guard"] = {{"curstage", 1}, {"maxstage", 9}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    tap(fieldButton("skipBt", "btn_red"));
    GuardSkipPanel::instance()->box()->setText("9");
    tap(toolkit::findWidget<engine::Button>(GuardSkipPanel::instance()->getChild("confirmBt"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuardOptData::getGuardData()->isInSkip && !busy(); })) << "the sweep";
    const int price = 9 - run()->curstage();
    EXPECT_EQ(field("gemLabel"), std::to_string(price));
    tap(fieldButton("finishBt", "btn_red"));
    ASSERT_NE(BuyGuardPanel::instance(), nullptr);
    EXPECT_EQ(popupText(BuyGuardPanel::instance()->introduce()),
              lang("panel_oilfiled_buy_cost") + std::to_string(price) + lang("panel_oilfiled_buy_4") + "9" +
                  lang("panel_oilfiled_buy_5"));
    ASSERT_NO_FATAL_FAILURE(confirmPurchase());
    ASSERT_TRUE(playUntil([] { return !GuardOptData::getGuardData()->isInSkip && run()->curstage() == 9 && !busy(); }));
    EXPECT_EQ(lastToast(), lang("panel_oilfiled_skip_7"));
    EXPECT_FALSE(fieldButton("finishBt", "btn_red")->isEnabled());
}

TEST_F(GuardClientTest, TheLastStageClearedLeavesOnlyResetAndTheOtherButtons) {
    scenario()["guard"] = {{"curstage", 12}, {"maxstage", 12}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    EXPECT_EQ(field("clear"), lang("panel_oilfiled_skip_13"));
    EXPECT_EQ(field("stageV"), Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", 12));
    EXPECT_EQ(field("condition"), lang("panel_oilfiled_battle_condition"));
    EXPECT_FALSE(visible(GuardOilFieldPanel::instance()->getChild("startBt")));
    EXPECT_FALSE(visible(GuardOilFieldPanel::instance()->getChild("boss")));
    tap(fieldButton("skipBt", "btn_red"));
    EXPECT_EQ(lastToast(), lang("panel_oilfiled_skip_8"));
}

// --- pirates and the transport line ---------------------------------------------------------

class PirateClientTest : public GuardClientTest {
protected:
    void openKind(Card c) {
        ASSERT_NO_FATAL_FAILURE(openHub());
        ASSERT_NO_FATAL_FAILURE(tapHubCard(c));
        ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr; })) << "the pirate screen";
        play(20);
    }
    static engine::Node* card(int d) {
        GuardPiratePanel* p = GuardPiratePanel::instance();
        return p ? toolkit::findWidget(toolkit::findWidget(p->layout(), "middle"), "panel_" + std::to_string(d)) : nullptr;
    }
    // Where a touch on the card lands: its backing picture.
    static engine::Node* cardFace(int d) { return toolkit::findWidget(card(d), "card_bg"); }
    static std::string cardText(int d, std::string_view name) { return labelText(toolkit::findWidget(card(d), name)); }
    static std::string title() {
        GuardPiratePanel* p = GuardPiratePanel::instance();
        return p ? labelText(toolkit::findWidget(p->layout(), "txt_title")) : std::string();
    }
};

TEST_F(PirateClientTest, EachKindFightsItsSlotsAndComesBackAfterTheBattle) {
    scenario()["guard"] = {{"pirates", {{"1", 2}}}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openKind(Card::Pirate));
    EXPECT_EQ(title(), lang("panel_pirate_text_title_1"));
    EXPECT_EQ(cardText(2, "comment_name"), lang("panel_pirate_text_disciple_lv_2_1"));
    EXPECT_EQ(cardText(2, "comment"), "10");
    EXPECT_EQ(cardText(1, "lvl"), Config_LocaleText::lang("panel_active_game_defence_desc_4", 0));
    EXPECT_EQ(cardText(2, "lvl"), Config_LocaleText::lang("panel_active_game_defence_desc_4", 2));
    EXPECT_EQ(labelText(named("txt_oil", GuardPiratePanel::instance()->layout())), "100/" + std::to_string(PlayerOptData::getOilMax()));

    // Slot 1 has no fights left today: the toast, nothing sent.
    tap(cardFace(1));
    EXPECT_EQ(lastToast(), lang("panel_pirate_text_cishu_over"));
    EXPECT_EQ(received("DceBattleStart"), 0);

    const long long gold = PlayerOptData::getGold();
    tap(cardFace(2));
    EXPECT_FALSE(busy()) << "the touch lock alone waits for the reply";
    EXPECT_TRUE(SceneSystem::isLock());
    ASSERT_TRUE(playUntil([] { return battleHud() != nullptr; })) << "the pirate fight";
    EXPECT_EQ(platform::Log::count("standin: pirate slot 2 fought"), 1);
    EXPECT_EQ(GuardPiratePanel::instance(), nullptr);
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_PRESSURE);

    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    BattleSystem::existBattle();
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr && !SceneSystem::isLock(); }))
        << "the pirates again";
    play(10);
    EXPECT_EQ(title(), lang("panel_pirate_text_title_1"));
    // The server counted the fight, took the slot's oil and paid the fight's gold; its experience
    // took the level-30 player to 31, which restores 35 oil.
    EXPECT_EQ(cardText(2, "lvl"), Config_LocaleText::lang("panel_active_game_defence_desc_4", 1));
    EXPECT_EQ(PlayerOptData::getLevel(), 31);
    EXPECT_EQ(PlayerOptData::getOil(), 100 - 10 + 35);
    EXPECT_EQ(PlayerOptData::getGold(), gold + 300);
    EXPECT_NE(ActiveGamePanel::instance(), nullptr);

    // The transport line over the same hub: its own title, names and slots.
    tap(toolkit::findWidget<engine::Button>(GuardPiratePanel::instance()->layout(), "topRight"));
    EXPECT_EQ(GuardPiratePanel::instance(), nullptr);
    ASSERT_NO_FATAL_FAILURE(tapHubCard(Card::TransportLine));
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr; })) << "the transport line";
    play(20);
    EXPECT_EQ(title(), lang("panel_pirate_text_title_2"));
    EXPECT_EQ(cardText(2, "comment_name"), lang("panel_pirate_text_disciple_lv_2_2"));
    tap(cardFace(2));
    ASSERT_TRUE(playUntil([] { return battleHud() != nullptr; })) << "the transport fight";
    EXPECT_EQ(platform::Log::count("standin: pirate slot 5 fought"), 1);
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_TRANSPORT);
}

// A fight refused with a code that has no message shows nothing; the reply's hide of the busy
// overlay, 0.3 s on, lowers the fight's touch lock, and the pirate screen takes touches again.
TEST_F(PirateClientTest, AFightRefusedWithoutAMessageIsLeftToTheRepliesHide) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openKind(Card::Pirate));
    int code = 0;
    refuseFights(code, BattleSystem::BATTLE_TYPE_PRESSURE);
    for (int refusal : {7, 8, 10, 12, 13}) {
        SCOPED_TRACE(refusal);
        code = refusal;
        GlobalSystem::loadToasts();
        tap(cardFace(2));
        EXPECT_TRUE(SceneSystem::isLock());
        const std::string handled = "BattleSystem result:" + std::to_string(refusal) + " type:4";
        ASSERT_TRUE(playUntil([&] { return logged(handled); }));
        EXPECT_TRUE(SceneSystem::isLock()) << "until the hide";
        playSeconds(LoadingFrame::HIDE_DELAY + 0.1);
        EXPECT_FALSE(SceneSystem::isLock());
        EXPECT_EQ(lastToast(), "");
        EXPECT_EQ(battleHud(), nullptr);
        EXPECT_NE(GuardPiratePanel::instance(), nullptr);
    }
}

// Too little oil offers the oil item when the bag is known to hold one, the oil purchase otherwise.
TEST_F(PirateClientTest, TooLittleOilOffersTheOilItemOrThePurchase) {
    player()["oil"] = 5;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openKind(Card::Pirate));
    tap(cardFace(3));  // the bag has not been asked for yet
    ASSERT_NE(OilPanel::instance(), nullptr);
    EXPECT_EQ(AlertLueduolingBuy::instance(), nullptr);
    BasePanel::CloseAllPanel();
    play(5);

    tap(hud("bottomRight", "btn_paper/btn_warehouse"));
    ASSERT_TRUE(playUntil([] { return BagPanel::instance() != nullptr; })) << "the bag, with item 1076";
    BasePanel::CloseAllPanel();
    play(5);
    ASSERT_NO_FATAL_FAILURE(openKind(Card::Pirate));
    tap(cardFace(3));
    ASSERT_NE(AlertLueduolingBuy::instance(), nullptr);
    EXPECT_EQ(received("DceBattleStart"), 0);
}

// A pirate fight from a full tank takes the slot's 10 oil and starts the refill then: back on the
// pirate screen the client's ticks find no refill due (the tank's last one lay far back).
TEST_F(PirateClientTest, AFightFromAFullTankWaitsAStepForItsFirstRefill) {
    player()["oil"] = 120;
    player()["lastoilrecoverytime"] = 0;
    player()["exp"] = 1000;  // no level-up, whose oil would fill the tank again
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openKind(Card::Pirate));
    tap(cardFace(2));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    BattleSystem::existBattle();
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr && !SceneSystem::isLock(); }))
        << "the pirates again";
    playSeconds(5);
    EXPECT_EQ(PlayerOptData::getLevel(), 30);
    EXPECT_EQ(labelText(named("txt_oil", GuardPiratePanel::instance()->layout())), "110/120");
    EXPECT_EQ(PlayerOptData::getOil(), 110);
}

// A slot without its table row is an empty card that fights nothing.
class PirateMissingSlotTest : public PirateClientTest {
protected:
    void beforeLaunch() override {
        PirateClientTest::beforeLaunch();
        writeFile(writableDir() + "res/normal/config/playGameStageData.txt",
                  "id\tstage\tweight\nint\tval\tval\n1\t|200107\t|100\n2\t|200107\t|100\n4\t|200107\t|100\n"
                  "5\t|200107\t|100\n6\t|200107\t|100\n");
    }
};

TEST_F(PirateMissingSlotTest, ShowsAnEmptyCard) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openKind(Card::Pirate));
    EXPECT_FALSE(visible(toolkit::findWidget(card(3), "comment_name")));
    EXPECT_FALSE(visible(toolkit::findWidget(card(3), "lvl")));
    EXPECT_TRUE(toolkit::findWidget(card(3), "comment_img")->children().empty());
    EXPECT_EQ(cardText(2, "comment"), "10");
    tap(cardFace(3));
    play(10);
    EXPECT_EQ(received("DceBattleStart"), 0);
    EXPECT_NE(GuardPiratePanel::instance(), nullptr);
}

// --- the new day ----------------------------------------------------------------------------

// The player's clock twenty seconds before the server's midnight (zone 8). The stand-in's clock
// stands still, so its answers set the client's clock back before midnight again and again: the
// new day is asked for once, when the date first changes.
TEST_F(GuardClientTest, MidnightAsksForTheNewDayOnce) {
    scenario()["auth"]["time"] = clienttest::kServerTime + 4 * 3600 - 20;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(playUntil([] { return received("DceNewDay") == 1; }, 30 * 30)) << "midnight";
    playSeconds(70);  // the heartbeats and the new day's answer set the clock back over midnight
    EXPECT_EQ(received("DceNewDay"), 1);
}

}  // namespace

// The record a sweep asks for at a stage's mark while the screen is open is a timer's request: one
// that falls due while the server is away goes out at the first tick after the reconnect, not at
// the next mark.
TEST_F(GuardClientTest, ASweepsRecordDueWhileTheServerIsAwayIsAskedForOnceItIsBack) {
    scenario()["guard"] = {{"curstage", 1}, {"maxstage", 8}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    tap(fieldButton("skipBt", "btn_red"));
    ASSERT_NE(GuardSkipPanel::instance(), nullptr);
    GuardSkipPanel::instance()->box()->setText("5");  // stages 2 to 5: marks at 90, 60 and 30 s left
    tap(toolkit::findWidget<engine::Button>(GuardSkipPanel::instance()->getChild("confirmBt"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuardOptData::getGuardData()->isInSkip && !busy(); })) << "the sweep";
    const long long left = GuardOilFieldPanel::diffTime();
    ASSERT_EQ(left, 120);
    const int enters = received("DceEnterGuard");
    {
        testsupport::ServerAway away(game());
        // Past the first mark with the server away: nothing can go, and the client says so.
        ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::diffTime() <= 85; }, 30 * 60));
        EXPECT_EQ(received("DceEnterGuard"), enters);
        ASSERT_TRUE(playUntil([] { return GlobalSystem::alertOpen(); }, 30 * 5)) << "the connection alert";
        away.back();
        play(15);
        AlertFrame* alert = AlertFrame::instance();
        ASSERT_NE(alert, nullptr);
        testsupport::tapDrawn(toolkit::findWidget(alert->getChild(GlobalSystem::ALERT_CANCEL), GlobalSystem::ALERT_CANCEL_BUTTON));
        ASSERT_TRUE(playUntil([&] { return received("DceEnterGuard") == enters + 1; }, 30 * 15)) << "the record due";
    }
    EXPECT_GT(GuardOilFieldPanel::diffTime(), 60) << "asked for before the next mark";
    play(30);
    EXPECT_EQ(received("DceEnterGuard"), enters + 1) << "once";
}
