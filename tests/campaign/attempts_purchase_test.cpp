/*
 * Checks the sale of extra daily attempts: when StageCountSystem::BuyCheck lets a fight go on or
 * opens BuyStageCountPanel, what that window shows, and what the result does to the stage cards.
 * Each test builds a MainStageOptData from a table row and a server record and passes it to
 * BuyCheck. The answer then arrives either as a DseResetStageCount from the peer or by a direct
 * call of StageCountSystem::Result. The window and BattleSweepSystem::stageList() are shared
 * static state, so entries have to sit at the positions the assertions read and a window has to be
 * gone before the next is examined.
 */
#include "controller_env.h"

#include "campaign/UnlockSystem.h"
#include "frame/ColorLabel.h"

namespace {

using campaigntest::CampaignEnv;

class AttemptsPurchaseTest : public CampaignEnv {
protected:
    // The stage list as the stage screen shares it: its description slot, then the cards.
    static void givenCards(const MainStageOptData& stage) {
        // This is the shared list itself, not a copy. The empty first entry stands for the
        // description slot, which is why the tests find the stage at index 1 and a stage pushed
        // afterwards at index 2.
        auto& list = BattleSweepSystem::stageList();
        list.clear();
        list.emplace_back();
        list.push_back(stage);
    }
    // Ends every run with a bar so that a search can match a whole run: "|20|" is found in
    // "a|20|b|" but not in "a|120|b|". The leading bar comes from the run before, so a number in
    // the very first run would not match. A null block gives an empty string.
    static std::string joined(const std::shared_ptr<ColorLabel>& block) {
        std::string out;
        if (block)
            for (const auto& l : block->labelList()) out += l->string() + "|";
        return out;
    }
    static const StageRow* sellsRefills() { return StageDataLib::getDataById(100103); }  // 5 a day, 2 refills
    // Searches inside the named group of the open window. Without a window it returns null, which
    // tap() reports as a failure instead of dereferencing it.
    static engine::Node* button(const char* group, const char* name) {
        auto* panel = BuyStageCountPanel::instance();
        if (!panel) return nullptr;
        return toolkit::findWidget<engine::Button>(panel->need(group), name);
    }
};

TEST_F(AttemptsPurchaseTest, OfferOnlyWhenAttemptsAreUsedUpAndRefillsRemain) {
    struct Case {
        const char* what;
        const StageRow* row;
        StageData server;
        bool proceeds;
    };
    // The record arguments are stage id, attempts used today, stars and refills bought. The last
    // two rows differ only in refills bought, 2 of 2 against 1 of 2. The row that opens the window
    // has to stay last: its window is not closed here, and the rows above expect none.
    const Case cases[] = {
        {"stage sells no refills", StageDataLib::getDataById(100102), record(100102, 5), true},
        {"attempts left", sellsRefills(), record(100103, 2), true},
        {"every refill bought", sellsRefills(), record(100103, 5, 3, 2), true},
        {"used up, refills left", sellsRefills(), record(100103, 5, 3, 1), false},
    };
    for (const Case& c : cases) {
        const MainStageOptData stage(c.row, c.server, false);
        // True means the caller may go on with the fight; false means the purchase was offered
        // instead.
        EXPECT_EQ(StageCountSystem::BuyCheck(stage, CampaignDataLib::getDataById(1)), c.proceeds) << c.what;
        EXPECT_EQ(BuyStageCountPanel::instance() != nullptr, !c.proceeds) << c.what;
    }
}

TEST_F(AttemptsPurchaseTest, WindowShowsThePriceOfTheNextRefillAndTheRefillsLeft) {
    StageCountSystem::BuyCheck(MainStageOptData(sellsRefills(), record(100103, 5, 3, 0), false), nullptr);
    ASSERT_NE(BuyStageCountPanel::instance(), nullptr);
    auto* title = BuyStageCountPanel::instance()->getChild<engine::Label>("txt_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "Not enough attempts") << "the layout's own title, in English";
    EXPECT_NE(joined(BuyStageCountPanel::instance()->price()).find("|20|"), std::string::npos);
    EXPECT_NE(joined(BuyStageCountPanel::instance()->left()).find("|2|"), std::string::npos);
    // Without closing and flushing, the checks below could read the window built for the first
    // refill (price 20, 2 left) instead of the one for the second (price 50, 1 left).
    BuyStageCountPanel::close();
    BasePanel::flushClosed();

    StageCountSystem::BuyCheck(MainStageOptData(sellsRefills(), record(100103, 5, 3, 1), false), nullptr);
    ASSERT_NE(BuyStageCountPanel::instance(), nullptr);
    EXPECT_NE(joined(BuyStageCountPanel::instance()->price()).find("|50|"), std::string::npos);
    EXPECT_NE(joined(BuyStageCountPanel::instance()->left()).find("|1|"), std::string::npos);
}

TEST_F(AttemptsPurchaseTest, SuccessRefillsTheCardOnTheSideThePlayerUsed) {
    online();
    const MainStageOptData stage(sellsRefills(), record(100103, 5, 3, 0), false);
    openStageList({stage});
    // The label counts attempts left, not used: 5 of 5 used reads "0/5", and after the refill it
    // reads "5/5". Position 2 is the first stage, as the campaign's own card takes position 1.
    EXPECT_EQ(cardText(stageCard(2), "liteFront", "txt_fight"), lang("panel_stageselect_normal_fightNum", "0/5"));
    // The third argument says that the player acted from the back of the card. It has to outlast
    // the request and its reply, since the redrawn card is expected to show its back.
    EXPECT_FALSE(StageCountSystem::BuyCheck(stage, CampaignDataLib::getDataById(1), true));
    tap(button("btn_buy", "btn_red"));
    EXPECT_EQ(lastSent<DceResetStageCount>("DceResetStageCount").stageid(), 100103);

    DseResetStageCount reply;
    reply.set_stageid(100103);
    reply.set_res(0);
    serverSends(reply);
    EXPECT_EQ(lastToast(), lang("BuyStageCountPanel_txt_wind_0"));
    BasePanel::flushClosed();
    EXPECT_EQ(BuyStageCountPanel::instance(), nullptr);
    const MainStageOptData& card = BattleSweepSystem::stageList()[1];
    EXPECT_EQ(card.todayCount(), 0);
    EXPECT_EQ(card.todayBuyCount(), 1);
    // The stage's card is drawn again with the day's attempts back, on the side the player used.
    EXPECT_EQ(cardText(stageCard(2), "liteFront", "txt_fight"), lang("panel_stageselect_normal_fightNum", "5/5"));
    EXPECT_TRUE(backShown(stageCard(2)));
}

// The refill is the card's: its fight button then fights the stage rather than offering the
// refill again for the attempts the stage list arrived with.
TEST_F(AttemptsPurchaseTest, AfterARefillTheCardsFightButtonFights) {
    online();
    // Well above the 10 oil this stage costs, so the day's attempts are the limit the test runs
    // into.
    PlayerOptData::setOil(100);
    const auto& spent = MainStageOptData::processData(1, {record(100101, 3), record(100102, 3), record(100103, 5, 3, 0)});
    UnlockSystem::LocalAddStageTalk_Current(spent.back());
    openStageList(spent);
    // Looks the button up again on each call, because the refill redraws the card and a pointer
    // kept from the first tap could refer to a removed node. Three records put stage 100103 at
    // position 4, after the campaign's card.
    const auto fightButton = [] {
        engine::Node* front = toolkit::findWidget(stageCard(4), "liteFront");
        return toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight");
    };
    tap(fightButton());
    ASSERT_NE(BuyStageCountPanel::instance(), nullptr) << "the day's attempts are used up";
    tap(button("btn_buy", "btn_red"));
    DseResetStageCount reply;
    reply.set_stageid(100103);
    reply.set_res(0);
    serverSends(reply);
    BasePanel::flushClosed();
    ASSERT_EQ(BuyStageCountPanel::instance(), nullptr);

    tap(fightButton());
    EXPECT_EQ(BuyStageCountPanel::instance(), nullptr) << "no second offer";
    EXPECT_EQ(lastSent<DceBattleStart>("DceBattleStart").targetid(), "100103");
}

TEST_F(AttemptsPurchaseTest, RefusalKeepsTheWindowAndTheCounters) {
    const MainStageOptData stage(sellsRefills(), record(100103, 5, 3, 0), false);
    givenCards(stage);
    StageCountSystem::BuyCheck(stage, nullptr);
    // One BuyCheck serves all three codes, so each refusal has to leave the window open for the
    // next.
    for (int res : {1, 2, 3}) {
        StageCountSystem::Result(res);
        EXPECT_EQ(lastToast(), lang("BuyStageCountPanel_txt_wind_" + std::to_string(res)));
        EXPECT_NE(BuyStageCountPanel::instance(), nullptr);
    }
    StageCountSystem::Result(9);  // unknown code: nothing more
    EXPECT_NE(BuyStageCountPanel::instance(), nullptr);
    EXPECT_EQ(BattleSweepSystem::stageList()[1].todayCount(), 5);
    EXPECT_EQ(BattleSweepSystem::stageList()[1].todayBuyCount(), 0);
    tap(button("btn_cancel", "btn_blue"));
    BasePanel::flushClosed();
    EXPECT_EQ(BuyStageCountPanel::instance(), nullptr);
}

// A check of another stage while the purchase is under way must not move the refill to that stage.
TEST_F(AttemptsPurchaseTest, SuccessRefillsTheStageBoughtFromEvenAfterOtherChecks) {
    const MainStageOptData bought(sellsRefills(), record(100103, 5, 3, 0), false);
    const MainStageOptData other(StageDataLib::getDataById(100203), record(100203, 1, 3, 0), false);
    const MainStageOptData spentToo(StageDataLib::getDataById(100203), record(100203, 3, 3, 0), false);
    givenCards(bought);
    // The list now holds the description slot, the stage being bought at index 1 and the other
    // stage at index 2.
    BattleSweepSystem::stageList().push_back(other);
    EXPECT_FALSE(StageCountSystem::BuyCheck(bought, nullptr));
    EXPECT_TRUE(StageCountSystem::BuyCheck(other, nullptr, true));  // attempts left: no offer
    EXPECT_FALSE(StageCountSystem::BuyCheck(spentToo, nullptr));    // a window is up already
    StageCountSystem::Result(0);
    EXPECT_EQ(BattleSweepSystem::stageList()[1].todayCount(), 0);
    EXPECT_EQ(BattleSweepSystem::stageList()[1].todayBuyCount(), 1);
    // The check of the other stage passed true for the back side; the purchase has to keep the
    // false it began with.
    EXPECT_FALSE(BattleSweepSystem::stageList()[1].isback);
    EXPECT_EQ(BattleSweepSystem::stageList()[2].todayCount(), 1);
    EXPECT_EQ(BattleSweepSystem::stageList()[2].todayBuyCount(), 0);
}

}  // namespace
