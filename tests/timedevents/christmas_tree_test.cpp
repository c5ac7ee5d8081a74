// The Christmas wish tree through the whole client and the stand-in: the HUD icon asks for the tree
// state, whose reply builds the screen; wishes for free and for gems with their presentation and
// result popups; the exchange rows at their thresholds and claimed; the refusals.

#include "christmas_env.h"

#include "frame/ModelManager.h"
#include "player/BagTenOpenPanel.h"
#include "player/ItemsShowPanel.h"
#include "timedevents/ChristmasTreePanel.h"
#include "toolkit/RulesPopup.h"
#include "welfare/ActivityPanel.h"

namespace {

using namespace christmastest;

// Every helper looks the panel up again on each call, so none holds a node across a redraw or a
// close, and captureless lambdas given to playUntil can use them. The derived fixtures fill
// `change` or the periods before they call the base SetUp, because the scenario is adjusted there.
class ChristmasTreeTest : public ChristmasEnv {
protected:
    static ChristmasTreePanel* tree() { return ChristmasTreePanel::instance(); }
    // Null while the screen is closed.
    static engine::Node* w(std::string_view name) { return tree() ? tree()->getChild(name) : nullptr; }
    // Rows are counted from 1, as the exchange table's ids are in the tests below.
    static engine::Node* cell(int i) { return rowView(tree() ? tree()->list() : nullptr, i); }
    // The cast gives null when the node found is not a Button, so the tests assert it is non-null
    // before they read its state.
    static engine::Button* claimButton(int i) { return button(in(cell(i), "recieveBt", "btn")); }
    // A failed ASSERT here returns from this helper only; callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that the test stops as well. The request and the overlay are
    // checked before the wait for the reply, which takes the overlay down.
    void openFromHud() {
        ASSERT_NO_FATAL_FAILURE(tapActivity("btn_christmasTree"));
        EXPECT_EQ(sent("DceChritmasLottery"), 1);
        EXPECT_TRUE(covered());
        EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::One);
        ASSERT_TRUE(playUntil([] { return tree() != nullptr; }));
        EXPECT_TRUE(playUntil([] { return !covered(); })) << "the reply takes the overlay down";
    }
    // Only taps. The outcome comes later, so each caller waits for the lock, a popup or a toast.
    void wish(const char* group) { tapNode(in(w(group), "btn")); }
    static std::string rewardName(int type, int id, int count) {
        const auto d = ActivityPanel::getItemByData(type, id, count);
        return d ? (d->fullname.empty() ? d->name : d->fullname) : std::string("<none>");
    }
};

// The numbers run through the whole test: each wish is worth 10 points, so the score goes 0, 10
// (one free wish), 110 (ten more). The gems go 680, 680, then 500 after the ten for 180. At 110
// points row 1, which asks for 100, opens and row 2 stays shut.
TEST_F(ChristmasTreeTest, AFreeWishThenTenForGemsRaiseThePointsAndTheRowReachedIsClaimed) {
    ASSERT_NO_FATAL_FAILURE(openFromHud());
    EXPECT_EQ(topLayout(), "panel_wishTree");
    // 18 is the wish tree's switch; its record supplies the period that the date label must show.
    const auto record = ModelManager::getModelDataByID(18);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(text(w("data")), lang("panel_luckgirl_txt_comment_15") + YYActivitySystem::getActivityDateString(*record));
    EXPECT_EQ(text(w("scoreDes1")), lang("panel_christmasTree_score") + "0");
    EXPECT_EQ(text(w("ownV")), "680");
    // One free wish left: its count in place of the price; the others show theirs.
    EXPECT_TRUE(shown(in(w("wish1"), "timeV")));
    EXPECT_EQ(text(in(w("wish1"), "timeV")), "1");
    EXPECT_FALSE(shown(in(w("wish1"), "cost")));
    EXPECT_FALSE(shown(in(w("wish1"), "gem")));
    // The prices are the leading fields of TREE_PARA, "20|180|850|...". The 20 appears on wish1
    // only after the free wish is used.
    EXPECT_EQ(text(in(w("wish10"), "cost")), "180");
    EXPECT_EQ(text(in(w("wish50"), "cost")), "850");
    EXPECT_FALSE(shown(w("show")));
    // The rows: a reward of 1 without "*", of 3 with it; none reached at 0 points.
    EXPECT_EQ(text(in(cell(1), "name")), rewardName(1, 1002, 1));
    EXPECT_EQ(text(in(cell(2), "name")), rewardName(7, 103, 3) + "*3");
    EXPECT_EQ(text(in(cell(1), "score")), lang("panel_christmasTree_exchange", 100));
    ASSERT_NE(claimButton(1), nullptr);
    EXPECT_FALSE(claimButton(1)->isEnabled());
    EXPECT_FALSE(shown(in(cell(1), "already")));

    wish("wish1");
    EXPECT_EQ(sent("DceChritmasLotteryStart"), 1);
    ASSERT_TRUE(playUntil([] { return tree()->locked(); }));
    EXPECT_TRUE(shown(w("show")));
    // The presentation holds the screen's controls: a tap on the close button does nothing.
    ASSERT_TRUE(playUntil([] { return !covered(); }));
    // The lock must outlast the busy overlay. Otherwise the tap below would meet an unlocked
    // screen and close it.
    ASSERT_TRUE(tree()->locked());
    tapNode(w("closeBt"));
    EXPECT_NE(tree(), nullptr);
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr) << "the popup waits for the presentation";
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Goods));
    // By the time the popup is up, the lock is released and the score and price are already
    // redrawn.
    EXPECT_FALSE(tree()->locked());
    EXPECT_EQ(ChristmasOptData::getDropList().size(), 1u);
    EXPECT_EQ(text(w("scoreDes1")), lang("panel_christmasTree_score") + "10");
    EXPECT_FALSE(shown(in(w("wish1"), "timeV"))) << "no free wish left";
    EXPECT_TRUE(shown(in(w("wish1"), "cost")));
    EXPECT_EQ(text(in(w("wish1"), "cost")), "20");
    EXPECT_EQ(text(w("ownV")), "680") << "the free wish took no gems";
    BagChestOpenPanel::close();

    wish("wish10");
    ASSERT_TRUE(playUntil([] { return BagTenOpenPanel::instance() != nullptr; }));
    EXPECT_EQ(testsupport::sheetsOf(*BagTenOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Goods, true));
    // Ten, not eleven: the list holds the last wish's rewards and does not add to the earlier one.
    EXPECT_EQ(ChristmasOptData::getDropList().size(), 10u);
    EXPECT_EQ(text(w("scoreDes1")), lang("panel_christmasTree_score") + "110");
    // The gem count is waited for, while the score is read at once, so the test does not need both
    // to change in the same frame.
    ASSERT_TRUE(playUntil([] { return text(w("ownV")) == "500"; }));
    BagTenOpenPanel::close();
    ASSERT_NE(claimButton(1), nullptr);
    EXPECT_TRUE(claimButton(1)->isEnabled());
    EXPECT_FALSE(claimButton(2)->isEnabled());

    tapNode(claimButton(1));
    EXPECT_EQ(sent("DceChristmasScroeExchange"), 1);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Goods));
    EXPECT_TRUE(shown(in(cell(1), "already")));
    EXPECT_TRUE(shown(in(cell(1), "alreadyV")));
    EXPECT_FALSE(shown(in(cell(1), "recieveBt")));
    EXPECT_EQ(ChristmasOptData::getIsHaveById(1), std::optional<bool>(true));
    // An unknown id must give an empty optional; an optional holding false would fail here.
    EXPECT_EQ(ChristmasOptData::getIsHaveById(9), std::nullopt) << "beyond the list: not claimed";
    BagChestOpenPanel::close();
    // The claim's overlay has to be gone first, so that the tap reaches the icon.
    ASSERT_TRUE(playUntil([] { return !covered(); }));
    // A touch on a reward's icon shows what it is: an item in the reward list; gold, nothing.
    tapNode(in(cell(1), "icon"));
    ASSERT_TRUE(BagChestOpenPanel::instance() != nullptr);
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Own));
    BagChestOpenPanel::close();
    play(2);
    // Row 3's reward is gold. With the tree still the top layout, no popup has opened.
    tapNode(in(cell(3), "icon"));
    play(2);
    EXPECT_EQ(topLayout(), "panel_wishTree");
}

// A row is claimable exactly from its threshold; a claimed row shows its stamp whatever the score.
class ChristmasThresholdTest : public ChristmasTreeTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // GetParam is static, so the lambda can call it without a capture. Row 2 is marked claimed
        // although 99 or 100 points do not reach it, which shows that the stamp does not depend on
        // the score.
        change = [](nlohmann::json& j) {
            j["christmas"]["tree"]["score"] = GetParam();
            j["christmas"]["tree"]["exchanged"] = {false, true, false, false};
        };
        ChristmasTreeTest::SetUp();
    }
};

TEST_P(ChristmasThresholdTest, TheFirstRowOpensAtItsPoints) {
    ASSERT_NO_FATAL_FAILURE(openFromHud());
    ASSERT_NE(claimButton(1), nullptr);
    EXPECT_EQ(claimButton(1)->isEnabled(), GetParam() >= 100);
    EXPECT_FALSE(shown(in(cell(2), "recieveBt")));
    EXPECT_TRUE(shown(in(cell(2), "already")));
    EXPECT_EQ(text(in(cell(2), "alreadyV")), lang("panel_reward_txt_comment_vip_6"));
    EXPECT_FLOAT_EQ(in(cell(2), "alreadyV")->rotation(), -15);
}

// The values on either side of the threshold: 99 keeps the button disabled and 100 enables it, so
// a strict "greater than" would fail.
INSTANTIATE_TEST_SUITE_P(Points, ChristmasThresholdTest, testing::Values(99, 100));

class ChristmasNoGemsTest : public ChristmasTreeTest {
protected:
    void SetUp() override {
        // Both are needed: without a free wish, wish1 costs 20 gems, and there are none to pay
        // with.
        change = [](nlohmann::json& j) {
            j["player"]["cash"] = 0;
            j["christmas"]["tree"]["lastfree"] = 0;
        };
        ChristmasTreeTest::SetUp();
    }
};

TEST_F(ChristmasNoGemsTest, AWishWithoutGemsIsRefusedAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(openFromHud());
    wish("wish1");
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_misteryShop_notice2"); }));
    // Further frames after the refusal, so that a late presentation or popup would still be caught
    // by the checks below.
    play(30);
    EXPECT_FALSE(tree()->locked());
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    EXPECT_EQ(text(w("scoreDes1")), lang("panel_christmasTree_score") + "0");
    EXPECT_FALSE(covered());
}

// The tree's end has passed before the player asks: the server still says the tree runs, the screen
// is built and writes no countdown; a wish is refused as over.
class ChristmasOverTest : public ChristmasTreeTest {
protected:
    void SetUp() override {
        treePeriod.start = T0 - 3600;
        // The switch is over one second before the clock's start, which takes the icon off the
        // strip, while the forced `isstart` still lets the state build the screen.
        treePeriod.end = T0 - 1;
        change = [](nlohmann::json& j) { j["christmas"]["tree"]["isstart"] = true; };
        ChristmasTreeTest::SetUp();
    }
};

TEST_F(ChristmasOverTest, AScreenOpenedAfterTheEndWritesNoCountdownAndAWishIsRefused) {
    EXPECT_FALSE(onStrip("btn_christmasTree"));
    // Sent directly, as there is no icon to tap.
    SocketSender::ChritmasLottery();
    ASSERT_TRUE(playUntil([] { return tree() != nullptr; }));
    playSeconds(3);
    EXPECT_EQ(text(w("lastTime")), "");
    // The event-over toast belongs to a countdown that reaches its end while the screen is open;
    // this one never ran.
    EXPECT_EQ(toastsShowing(lang("panel_christmasTreature_finish")), 0);
    // The default 680 gems cover the price of 180, so the refusal can only be about the event's
    // end.
    wish("wish10");
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_christmasTreature_finish"); }));
    EXPECT_EQ(BagTenOpenPanel::instance(), nullptr);
}

class ChristmasNotStartedTest : public ChristmasTreeTest {
protected:
    void SetUp() override {
        // The switch stays on, so the icon is there and the request goes out; only the reply says
        // that the tree has not started.
        change = [](nlohmann::json& j) { j["christmas"]["tree"]["isstart"] = false; };
        ChristmasTreeTest::SetUp();
    }
};

TEST_F(ChristmasNotStartedTest, ATreeStateThatHasNotStartedBuildsNothing) {
    // Not openFromHud, which requires the screen to appear.
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_christmasTree"));
    ASSERT_TRUE(playUntil([] { return !covered(); }));
    // The overlay going down marks the reply; the extra second would reveal a screen built late.
    playSeconds(1);
    EXPECT_EQ(tree(), nullptr);
    EXPECT_FALSE(ChristmasOptData::getIsStart());
}

TEST_F(ChristmasTreeTest, AStateWhileOpenRedrawsTheScreenAndClosingForgetsIt) {
    ASSERT_NO_FATAL_FAILURE(openFromHud());
    // Kept to compare identity: the second state must reuse both the panel and its list.
    ChristmasTreePanel* first = tree();
    List* firstList = first->list();
    SocketSender::ChritmasLottery();
    ASSERT_TRUE(playUntil([] { return !covered(); }));
    play(5);
    EXPECT_EQ(tree(), first) << "redrawn, not built twice";
    EXPECT_EQ(tree()->list(), firstList);
    // The rules and the reward preview open over the tree.
    tapNode(w("instruction"));
    ASSERT_NE(ChristmasTreeDesPanel::instance(), nullptr);
    ChristmasTreeDesPanel::instance()->closePanel();
    play(2);
    tapNode(w("closeBt"));
    play(2);
    EXPECT_EQ(tree(), nullptr);
    EXPECT_FALSE(ChristmasOptData::treeIsOpen());
    // Opening once more shows that closing left nothing behind that stops a new build, list
    // included.
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_christmasTree"));
    ASSERT_TRUE(playUntil([] { return tree() != nullptr; }));
    EXPECT_NE(tree()->list(), nullptr);
}

}  // namespace
