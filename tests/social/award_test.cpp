// The award centre as the player meets it: the awards the server pushes at login show the home
// HUD's award button; it opens the list, newest first; accepting one or all shows the rewards
// received and credits each of them, and the centre closes once nothing waits.

#include "mail_env.h"

#include "net/Transport.h"
#include "player/PlayerOptData.h"

namespace {

using socialtest::MailEnv;

// Presses through the award centre against the test server and waits for what comes back: an
// accept goes out from a row or from the panel, its answer opens the reward panel, and the waiting
// list shrinks to match. Those effects need not land together, so the tests poll for them with
// playUntil. AwardTest holds the shared helpers, whose list readers need openAwards first; the
// fixtures derived from it change the scenario the server plays from.
class AwardTest : public MailEnv {
protected:
    static engine::Node* awardButton() {
        BaseUI* ui = BaseUI::current();
        return ui ? ui->widget("topRight", "btn_award_center") : nullptr;
    }
    void openAwards() {
        // The awards come from the server after the login, so the button is looked up anew on each
        // poll until it shows.
        ASSERT_TRUE(playUntil([] { return awardButton() && awardButton()->isVisible(); }));
        press(toolkit::findWidget(awardButton(), "btn"));
        ASSERT_TRUE(playUntil([] { return AwardCenterPanel::instance() != nullptr; }));
        play(5);
    }
    static List* awardList() { return AwardCenterPanel::instance()->list(); }
    static std::vector<std::string> titles() {
        std::vector<std::string> out;
        // Read from the drawn cells in list order, not from the award records, so a wrong order or
        // text on screen is caught.
        for (ListItem* c : cells(awardList())) out.push_back(text(toolkit::findWidget(c->view().get(), "txt_content"), "txt_title"));
        return out;
    }
    void accept(int row) {
        ListItem* c = cells(awardList()).at(static_cast<size_t>(row));
        pressIn(c->view().get(), "btn_accept", "btn_red");
    }
    static int slotsShown(engine::Node* root, int n) {
        int shownSlots = 0;
        // The slots are named from item_1 up, and shown adds 1 for a visible one: three slots with
        // the last hidden give 2.
        for (int i = 1; i <= n; ++i) shownSlots += shown(root, "item_" + std::to_string(i));
        return shownSlots;
    }
};

TEST_F(AwardTest, TheAwardButtonOpensTheAwardsNewestFirstWithTheirTexts) {
    openAwards();
    EXPECT_EQ(topLayout(), "panel_awardCenter");
    // The season award is the second entry of the scenario's list, yet it stands first on screen.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Arena season reward", "Server compensation"}));
    EXPECT_EQ(text(AwardCenterPanel::instance()->getChild("txt_content"), "txt_right"),
              lang("AwardCenterPanel_txt_right") + ":2");
    ListItem* season = cells(awardList()).at(0);
    engine::Node* content = toolkit::findWidget(season->view().get(), "txt_content");
    EXPECT_EQ(text(content, "txt_content"), "You finished the arena season in place 3. Well sailed!");
    // Three of its five rewards; a currency carries its amount in the name.
    EXPECT_EQ(slotsShown(season->view().get(), 3), 3);
    engine::Node* first = toolkit::findWidget(season->view().get(), "item_1");
    EXPECT_EQ(text(first, "item_name"), "100 diamonds");
    EXPECT_FALSE(shown(first, "item_count"));
    engine::Node* second = toolkit::findWidget(season->view().get(), "item_2");
    EXPECT_EQ(text(second, "item_name"), "Skill manual");
    EXPECT_EQ(text(toolkit::findWidget(second, "item_count"), "txt_num"), "2");
    EXPECT_TRUE(shown(second, "item_count"));
}

TEST_F(AwardTest, AcceptingOneShowsItsRewardsAndTheListFollowsTheServer) {
    openAwards();
    accept(0);
    accept(0);  // within the button's half-second lock: nothing more is sent
    ASSERT_TRUE(playUntil([] { return AwardAcceptPanel::instance() != nullptr; }));
    EXPECT_EQ(received("DceGetAward"), 1);
    AwardAcceptPanel* got = AwardAcceptPanel::instance();
    ASSERT_EQ(got->rows().size(), 1u);
    EXPECT_EQ(got->rows()[0].size(), 5u);
    EXPECT_EQ(text(got->layout(), "txt_name"), lang("AwardAcceptPanel_txt_title"));
    ListItem* rewards = cells(got->list()).at(0);
    EXPECT_EQ(slotsShown(rewards->view().get(), 5), 5);
    EXPECT_FALSE(shown(toolkit::findWidget(rewards->view().get(), "item_5"), "item_count")) << "a count of exactly 1";
    // OK decides by what still waits, so the list must have followed the server before the press:
    // one award left keeps the centre open.
    ASSERT_TRUE(playUntil([] { return AwardCenterPanel::instance()->awards().size() == 1; }));
    pressIn(got->layout(), "btn_ok", "btn_red");
    EXPECT_EQ(AwardAcceptPanel::instance(), nullptr);
    ASSERT_NE(AwardCenterPanel::instance(), nullptr) << "an award still waits";
    EXPECT_EQ(titles(), (std::vector<std::string>{"Server compensation"}));
    // An accept-all after a single accept still carries that accept's id.
    AwardCenterSystem::acceptAllAward();
    // Read back straight from the request without playing on, so id a2 is the one the season
    // award's accept left in it.
    auto* req = Transport::GetPkgAs<DceGetAward>(ID_DceGetAward);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->id(), "a2");
    EXPECT_TRUE(req->all());
}

TEST_F(AwardTest, AcceptingAllClosesTheCentreOnceNothingWaits) {
    openAwards();
    pressIn(AwardCenterPanel::instance()->layout(), "btn_acceptAll", "btn_red");
    ASSERT_TRUE(playUntil([] { return AwardAcceptPanel::instance() != nullptr; }));
    AwardAcceptPanel* got = AwardAcceptPanel::instance();
    // Seven rewards: a row of five and a row of two.
    ASSERT_EQ(got->rows().size(), 2u);
    EXPECT_EQ(got->rows()[1].size(), 2u);
    ListItem* second = cells(got->list()).at(1);
    EXPECT_EQ(slotsShown(second->view().get(), 5), 2);
    // Waited for before OK, because the centre closes with that press once its list is empty.
    ASSERT_TRUE(playUntil([] { return AwardCenterPanel::instance()->awards().empty(); }));
    pressIn(got->layout(), "btn_ok", "btn_red");
    EXPECT_EQ(AwardAcceptPanel::instance(), nullptr);
    EXPECT_EQ(AwardCenterPanel::instance(), nullptr);
    EXPECT_FALSE(AwardCenterSystem::isOpen());
    // The button is given two seconds to go, since it belongs to the HUD and not to the centre
    // just closed.
    playSeconds(2);
    EXPECT_FALSE(awardButton()->isVisible()) << "no award waits";
}

// An arena season award that leaves its place to the server names the place the player holds.
class AwardSeasonPlaceTest : public AwardTest {
protected:
    nlohmann::json chatScenario() const override {
        nlohmann::json s = AwardTest::chatScenario();
        // Entry 1 is the season award; without its param the place has to come from the rank of
        // 125 set below, not the 3 of the usual scenario.
        s["mail"]["awards"][1].erase("param");
        s["arena"] = {{"rank", 125}};
        return s;
    }
};

TEST_F(AwardSeasonPlaceTest, TheSeasonAwardNamesThePlayersArenaPlace) {
    openAwards();
    engine::Node* content = toolkit::findWidget(cells(awardList()).at(0)->view().get(), "txt_content");
    EXPECT_EQ(text(content, "txt_content"), "You finished the arena season in place 125. Well sailed!");
}

// An award of every kind of reward the record or the bag keeps: gold, diamonds, oil and senior
// papers (virtual goods 1 and 27), and an item.
class AwardKindsTest : public AwardTest {
protected:
    nlohmann::json chatScenario() const override {
        nlohmann::json s = AwardTest::chatScenario();
        s["player"]["oil"] = 40;
        s["player"]["lastoilrecoverytime"] = kServerNoon;  // no refill meanwhile
        s["player"]["seniorpaper"] = 1;
        // Replaces the whole list, so row 0 is this one award and the amounts the test expects
        // come from it alone.
        s["mail"]["awards"] = nlohmann::json::parse(R"([{"id": "a9", "awardid": 1, "ago": 60, "drops": [
            {"type": 3, "id": 0, "count": 5000}, {"type": 4, "id": 0, "count": 100}, {"type": 8, "id": 1, "count": 30},
            {"type": 8, "id": 27, "count": 2}, {"type": 1, "id": 1402, "count": 2}]}])");
        return s;
    }
    static int held(int item) {
        const WarehouseItem* w = WarehouseOptData::getBagitemById(item);
        // An item absent from the bag counts as 0, so the difference also works for a first one.
        return w ? w->serverData.count : 0;
    }
};

TEST_F(AwardKindsTest, AnAcceptedAwardCreditsEachOfItsRewards) {
    openAwards();
    const long long gold = PlayerOptData::getGold();
    const int cash = PlayerOptData::getCash();
    // Exact starting values make the sums readable: 40 oil and 30 more give 70, 1 paper and 2 more
    // give 3.
    ASSERT_EQ(PlayerOptData::getOil(), 40);
    ASSERT_EQ(PlayerOptData::getSeniorpaper(), 1);
    const int books = held(1402);
    accept(0);
    ASSERT_TRUE(playUntil([] { return AwardAcceptPanel::instance() != nullptr; }));
    // Once the oil has changed, the other three amounts of the player's record are read without a
    // further wait; the bag is polled on its own.
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getOil() == 70; })) << "oil: " << PlayerOptData::getOil();
    EXPECT_EQ(PlayerOptData::getSeniorpaper(), 3);
    EXPECT_EQ(PlayerOptData::getGold(), gold + 5000);
    EXPECT_EQ(PlayerOptData::getCash(), cash + 100);
    EXPECT_TRUE(playUntil([books] { return held(1402) == books + 2; })) << "the bag follows the accept";
}

TEST_F(AwardTest, ARefusedAcceptClosesTheCentreWithTheAlert) {
    openAwards();
    // No row carries this id, so the request goes through the system directly; the refusal closes
    // the centre although the awards were not accepted.
    AwardCenterSystem::acceptAward("gone");
    ASSERT_TRUE(playUntil([] { return AwardCenterPanel::instance() == nullptr; }));
    EXPECT_EQ(alertText(), lang("AwardAcceptSystem_txt_error"));
    EXPECT_FALSE(AwardCenterSystem::isOpen());
}

}  // namespace
