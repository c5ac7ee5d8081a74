// The slot machine against the stand-in: opened from the harbour's strip, its spins with their
// price checks and the server's refusals, the reels stopping 3, 2, 1 on the test clock, the result
// popup's effects and counter, the matching rules, and the reward and rules screens.

#include "luckydraws_env.h"

#include "frame/Constants.h"
#include "luckydraws/LaohujiDuihuanPanel.h"
#include "luckydraws/LaohujiPanel.h"
#include "luckydraws/LaohujiSystem.h"
#include "player/GiftDataLib.h"
#include "player/ItemsShowPanel.h"
#include "support/NodeCheck.h"
#include "support/TapCheck.h"
#include "toolkit/List.h"

#include "luckydraws.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <vector>

namespace {

using namespace luckytest;
using namespace Constants;

class LaohujiTest : public LuckyEnv {
protected:
    void openReels() {
        ASSERT_NO_FATAL_FAILURE(tapActivity("btn_laohuji"));
        ASSERT_TRUE(playUntil([] { return LaohujiPanel::instance() != nullptr; })) << "the reels screen";
        play(3);
    }
    static LaohujiPanel* reels() { return LaohujiPanel::instance(); }
    static engine::Node* reel(int i) { return reels()->getChild("item_" + std::to_string(i)); }
    static std::string counter() { return text(in(reels()->getChild("bottom"), "txt_gem")); }
    void tapSpin(const char* button) { tapNode(in(reels()->getChild(button), "btn")); }
    // Runs a spin from the tap to the end of the popup's effects.
    void spinToTheEnd(const char* button) {
        if (LaohujiGetPanel::instance()) {
            LaohujiGetPanel::instance()->closePanel();
            play(3);
        }
        tapSpin(button);
        ASSERT_TRUE(playUntil([] { return LaohujiGetPanel::instance() != nullptr; }, 30 * 5)) << "the result popup";
        ASSERT_TRUE(playUntil([] { return !covered(); }, 30 * 5)) << "the effects' end";
    }
};

TEST_F(LaohujiTest, TheHarbourOpensTheReelsOnTheServersStateAndRanking) {
    ASSERT_NO_FATAL_FAILURE(openReels());
    EXPECT_EQ(sent("DceOnearmedBanditDataRequest"), 1);
    EXPECT_FALSE(covered());
    engine::Node* red = reels()->getChild("btn_red");
    EXPECT_EQ(text(in(red, "txt_4")), lang("panel_laohuji_comment_7", 3));
    EXPECT_FALSE(shown(in(red, "txt_2")));
    EXPECT_FALSE(shown(in(red, "gem")));
    EXPECT_EQ(counter(), "680");
    EXPECT_EQ(text(in(reels()->getChild("bottom"), "txt_jifen")), "120");
    // At rest: a virtual item, 300 diamonds and 400 science points.
    EXPECT_EQ(text(in(reel(1), "txt_shuliang")), "X5");
    EXPECT_EQ(text(in(reel(2), "txt_shuliang")), "X300");
    EXPECT_EQ(text(in(reel(3), "txt_shuliang")), "X400");
    // The ranking in the order received: medals for the first three, the place from the fourth.
    List* rank = reels()->rankList();
    ASSERT_NE(rank, nullptr);
    for (int i = 1; i <= 4; ++i) {
        ListItem* row = rank->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        const bool medal = i <= 3;
        EXPECT_EQ(named(row->view().get(), "medal") != nullptr, medal) << i;
        EXPECT_EQ(shown(in(row->view().get(), "txt_position")), !medal) << i;
    }
    EXPECT_EQ(text(in(rank->getItemAt(4)->view().get(), "txt_position")), lang("panel_tanbao_right_rank", 4));
    EXPECT_EQ(text(in(rank->getItemAt(4)->view().get(), "player_name")), "Captain Ardent");

    // The harbour's icon counts the event's days down.
    BasePanel::CloseAllPanel();
    play(35);
    const std::string left = shownText(BaseUI::current()->widget("topLeft", "btn_laohuji/time"));
    EXPECT_NE(left.find(lang("panel_reward_txt_yyhd_5")), std::string::npos) << left;
    ASSERT_NO_FATAL_FAILURE(openReels());

    // A second data reply builds no second screen.
    LaohujiSystem::OpenPanel();
    play(20);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
}

// The red spin as the data reply leaves it, with none or all of the day's free spins used: it tells
// the free spins left, with no price line ("per spin" and no price), or its price, diamond and "per
// spin". The tip under the buttons stands clear of the rewards button, and the button's glow draws
// no second plate behind it without its art.
class LaohujiFreeSpinsTest : public LaohujiTest, public ::testing::WithParamInterface<int> {
protected:
    void adjust(nlohmann::json& j) const override { j["luckydraws"]["slot"]["free"] = GetParam(); }
};

TEST_P(LaohujiFreeSpinsTest, TheRedSpinTellsItsFreeSpinsOrItsPriceAndTheTipClearsTheRewardsButton) {
    ASSERT_NO_FATAL_FAILURE(openReels());
    engine::Node* red = reels()->getChild("btn_red");
    const bool freeLeft = GetParam() < LaohujiSystem::FREE_SPINS;
    EXPECT_EQ(shownText(red), lang("panel_laohuji_comment_3") +
                                  (freeLeft ? lang("panel_laohuji_comment_7", LaohujiSystem::FREE_SPINS - GetParam())
                                            : std::to_string(LaohujiSystem::RED_PRICE) + lang("panel_laohuji_comment_4")));
    EXPECT_EQ(shown(in(red, "gem")), !freeLeft);

    engine::Director::instance().measureDrawn();
    engine::Node* rewards = in(reels()->getChild("bottom"), "btn_duihuan");
    const auto tip = testsupport::drawnBox(reels()->getChild("txt_tishi"));
    const auto button = testsupport::drawnBox(in(rewards, "btn_yellow"));
    ASSERT_TRUE(tip.has_value() && button.has_value());
    EXPECT_LT(button->maxY(), tip->minY()) << "the tip's line stands above the rewards button";
    EXPECT_FALSE(testsupport::drawnBox(in(rewards, "effect")).has_value()) << "the glow draws nothing without its art";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

INSTANTIATE_TEST_SUITE_P(Used, LaohujiFreeSpinsTest, ::testing::Values(0, 3));

TEST_F(LaohujiTest, AFreeSpinStopsTheReelsThreeTwoOneAndKeepsTheCounter) {
    ASSERT_NO_FATAL_FAILURE(openReels());
    tapSpin("btn_red");
    ASSERT_TRUE(playUntil([] { return LaohujiSystem::requestResult().has_value(); })) << "the spin answer";
    EXPECT_TRUE(LaohujiSystem::isfree());
    EXPECT_TRUE(covered());
    // Spinning: the pictures give way to the spin until reel 3 stops after 1 s.
    EXPECT_FALSE(shown(in(reel(3), "img")));
    EXPECT_TRUE(shown(in(reel(1), "effect")));
    playSeconds(1.1);
    EXPECT_TRUE(shown(in(reel(3), "img")));
    EXPECT_FALSE(shown(in(reel(2), "img")));
    playSeconds(0.5);
    EXPECT_TRUE(shown(in(reel(2), "img")));
    EXPECT_FALSE(shown(in(reel(1), "img")));
    EXPECT_EQ(counter(), "680");  // free: nothing taken
    ASSERT_TRUE(playUntil([] { return LaohujiGetPanel::instance() != nullptr; }, 30 * 2));
    EXPECT_TRUE(shown(in(reel(1), "img")));
    // The first spin of the scenario's seed: a blueprint, diamonds and gold, no two alike, so the
    // reels show the counts as drawn.
    EXPECT_EQ(text(in(reel(1), "txt_shuliang")), "X2");
    EXPECT_EQ(text(in(reel(2), "txt_shuliang")), "X10");
    EXPECT_EQ(text(in(reel(3), "txt_shuliang")), "X2000");
    ASSERT_TRUE(playUntil([] { return !covered(); }, 30 * 5));
    // At the effects' end each popup reel shows what it won.
    const auto& drops = LaohujiSystem::requestData();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(text(in(LaohujiGetPanel::instance()->getChild("item_" + std::to_string(i)), "txt_count")),
                  std::to_string(drops[static_cast<std::size_t>(i - 1)].count));
    EXPECT_TRUE(LaohujiSystem::udpategem());
    EXPECT_EQ(counter(), std::to_string(PlayerOptData::getCash()));
}

TEST_F(LaohujiTest, APaidSpinLowersTheCounterAtOnceAndTheRepeatSpinsTheSameKind) {
    ASSERT_NO_FATAL_FAILURE(openReels());
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(spinToTheEnd("btn_red"));
    EXPECT_EQ(sent("DceOnearmedBanditRequest"), 3);
    LaohujiGetPanel::instance()->closePanel();
    play(3);
    const int before = PlayerOptData::getCash();
    tapSpin("btn_blue");
    ASSERT_TRUE(playUntil([] { return !LaohujiSystem::isfree() && LaohujiSystem::playType() == LaohujiSystem::BLUE &&
                                      !LaohujiSystem::udpategem(); }));
    EXPECT_EQ(counter(), std::to_string(before - 500));
    ASSERT_TRUE(playUntil([] { return LaohujiGetPanel::instance() != nullptr && !covered(); }, 30 * 6));
    // The repeat asks for a blue spin again, behind its own price check.
    PlayerOptData::setCash(499);
    const int blue = sent("DceOnearmedBanditRequest");
    tapNode(in(LaohujiGetPanel::instance()->getChild("btn_blue"), "btn_blue"));
    play(3);
    EXPECT_EQ(LaohujiGetPanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), lang("panel_laohuji_wind_1"));
    EXPECT_EQ(sent("DceOnearmedBanditRequest"), blue);
}

TEST_F(LaohujiTest, TheClientsPriceChecksAndTheServersRefusals) {
    ASSERT_NO_FATAL_FAILURE(openReels());
    // With free spins left a red spin goes whatever the diamonds; the blue spin never is free.
    PlayerOptData::setCash(0);
    int spins = sent("DceOnearmedBanditRequest");
    tapSpin("btn_blue");
    play(3);
    EXPECT_EQ(lastToast(), lang("panel_laohuji_wind_1"));
    EXPECT_EQ(sent("DceOnearmedBanditRequest"), spins);
    EXPECT_FALSE(covered());
    PlayerOptData::setCash(499);
    tapSpin("btn_blue");
    play(3);
    EXPECT_EQ(sent("DceOnearmedBanditRequest"), spins);
    tapSpin("btn_red");
    play(3);
    EXPECT_EQ(sent("DceOnearmedBanditRequest"), ++spins);

    // The server refuses a blue spin it cannot charge: the overlay goes and the toast shows.
    ASSERT_TRUE(playUntil([] { return LaohujiGetPanel::instance() != nullptr && !covered(); }, 30 * 6));
    LaohujiGetPanel::instance()->closePanel();
    standin::playerRecord(server()).set_cash(100);
    PlayerOptData::setCash(500);
    tapSpin("btn_blue");
    ASSERT_TRUE(playUntil([] { return LaohujiSystem::requestResult() == 4; }));
    EXPECT_FALSE(covered());
    EXPECT_EQ(lastToast(), lang("panel_laohuji_wind_1"));
    play(90);
    EXPECT_EQ(LaohujiGetPanel::instance(), nullptr);
}

// A late answer: the overlay times out while the reels spin and the player closes the screen before
// the popup. The next opening shows the player's diamonds, and its refreshes go on copying them.
TEST_F(LaohujiTest, ASpinCutShortByACloseLeavesTheCounterFollowingTheDiamonds) {
    ASSERT_NO_FATAL_FAILURE(openReels());
    PlayerOptData::setCash(1000);
    tapSpin("btn_blue");
    frames(30 * 8);  // the stand-in reads the request only now
    ASSERT_TRUE(playUntil([] { return LaohujiSystem::requestResult().has_value(); })) << "the spin answer";
    ASSERT_TRUE(playUntil([] { return !covered(); }, 30 * 3)) << "the overlay's time-out";
    ASSERT_EQ(LaohujiGetPanel::instance(), nullptr) << "still spinning";
    tapNode(reels()->getChild("close"));
    play(3);
    ASSERT_EQ(reels(), nullptr);
    play(30 * 3);
    EXPECT_EQ(LaohujiGetPanel::instance(), nullptr) << "the spin went with the screen";
    ASSERT_NO_FATAL_FAILURE(openReels());
    EXPECT_EQ(counter(), std::to_string(PlayerOptData::getCash()));
    EXPECT_TRUE(LaohujiSystem::udpategem());
}

// Which reels match and what they show before the win effect, from answers as the server sends them.
TEST_F(LaohujiTest, MatchingReelsAndTheirCountsBeforeTheEffect) {
    struct Case {
        int result;
        std::vector<std::pair<int, int>> reels;  // type, count (the ids differ)
        std::set<int> matching;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {1, {{4, 10}, {4, 10}, {3, 7}}, {1, 2}, {"5", "5", "7"}},
        {2, {{4, 40}, {3, 9}, {4, 60}}, {1, 3}, {"6.6666666666667", "9", "10"}},
        {3, {{5, 300}, {5, 60}, {5, 90}}, {1, 2, 3}, {"10", "2", "3"}},
        {1, {{4, 10}, {3, 8}, {3, 8}}, {2, 3}, {"10", "4", "4"}},
        {2, {{4, 10}, {3, 12}, {5, 18}}, {2, 3}, {"10", "2", "3"}},
        {0, {{4, 10}, {4, 10}, {4, 10}}, {}, {"10", "10", "10"}},
    };
    for (const Case& c : cases) {
        DseOnearmedBanditRequest m;
        m.set_result(c.result);
        int id = 1;
        for (const auto& [type, count] : c.reels) {
            DropData* d = m.mutable_droplist()->add_droplist();
            d->set_type(type);
            d->set_id(id++);
            d->set_count(count);
        }
        LaohujiSystem::setRequestData(m);
        SCOPED_TRACE(c.result);
        EXPECT_EQ(LaohujiSystem::matchingReels(), c.matching);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(LaohujiSystem::preEffectCount(i), c.shown[static_cast<std::size_t>(i - 1)]) << i;
    }
}

TEST_F(LaohujiTest, TheRewardScreenListsThePoolsAndTheRankTiers) {
    ASSERT_NO_FATAL_FAILURE(openReels());
    tapNode(in(in(reels()->getChild("bottom"), "btn_duihuan"), "btn_yellow"));
    play(5);
    LaohujiDuihuanPanel* rewards = LaohujiDuihuanPanel::instance();
    ASSERT_NE(rewards, nullptr);
    EXPECT_FALSE(shown(reels()->layout()));  // a full screen hides the reels
    // Pool 1 has seven rows: a full line, then one cell and five hidden.
    List* pool = rewards->list(1);
    ASSERT_NE(pool, nullptr);
    ListItem* second = pool->getItemAt(2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(shown(in(second->view().get(), "item_1")));
    for (int c = 2; c <= 6; ++c) EXPECT_FALSE(in(second->view().get(), "item_" + std::to_string(c))->isVisible()) << c;
    // Currency rows carry their amount in the name and show no count badge.
    engine::Node* diamonds = in(pool->getItemAt(1)->view().get(), "item_1");
    EXPECT_EQ(text(in(diamonds, "item_name")), "10" + lang("panel_reward_txt_comment_2"));
    EXPECT_FALSE(in(diamonds, "item_count")->isVisible());
    EXPECT_TRUE(shown(rewards->getChild("huadong2")));
    EXPECT_FALSE(shown(rewards->getChild("txt_jiangli")));
    // Only the selected tab, the disabled one, shows the selected picture.
    auto tabLooksSelected = [rewards](int t) {
        auto* b = dynamic_cast<engine::Button*>(in(rewards->getChild("btn_" + std::to_string(t)), "btn"));
        return b && b->spriteFrame() && b->spriteFrame()->name == "Treasure-2-labels-in-the-background_03.png";
    };
    EXPECT_TRUE(tabLooksSelected(1));
    EXPECT_FALSE(tabLooksSelected(2));
    EXPECT_FALSE(tabLooksSelected(3));

    // Tab 3: the rank tiers, the first four entries of each gift.
    tapNode(in(rewards->getChild("btn_3"), "btn"));
    play(2);
    EXPECT_TRUE(tabLooksSelected(3));
    EXPECT_FALSE(tabLooksSelected(1));
    EXPECT_TRUE(shown(rewards->getChild("huadong")));
    EXPECT_TRUE(shown(rewards->getChild("txt_jiangli")));
    EXPECT_FALSE(shown(rewards->getChild("huadong2")));
    List* tiers = rewards->list(3);
    const std::string first = shownText(in(tiers->getItemAt(1)->view().get(), "jiangli"));
    EXPECT_EQ(std::count(first.begin(), first.end(), '*'), 4) << first;
    EXPECT_EQ(text(in(tiers->getItemAt(3)->view().get(), "txt_mingci_2")), "3~5");
    EXPECT_TRUE(shown(in(tiers->getItemAt(5)->view().get(), "txt_other")));
    EXPECT_FALSE(shown(in(tiers->getItemAt(5)->view().get(), "txt_mingci_1")));
    auto* tab3 = dynamic_cast<engine::Button*>(in(rewards->getChild("btn_3"), "btn"));
    EXPECT_FALSE(tab3->isEnabled());

    // The view link shows the ranking's medal item, and the tab stays.
    tapNode(in(rewards->getChild("btn_4"), "btn"));
    play(3);
    ASSERT_TRUE(BagChestOpenPanel::instance() != nullptr);
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Own));
    BagChestOpenPanel::close();
    play(2);
    EXPECT_TRUE(shown(rewards->getChild("huadong")));
    tapNode(in(rewards->getChild("btn_1"), "btn"));
    play(2);
    EXPECT_FALSE(shown(rewards->getChild("txt_jiangli")));
    tapNode(rewards->getChild("close"));
    play(3);
    EXPECT_EQ(LaohujiDuihuanPanel::instance(), nullptr);
    EXPECT_TRUE(shown(reels()->layout()));
}

// A gift entry without a display record (an item the tables lack) is one of the first four and
// writes nothing: the fifth entry is still left out.
TEST_F(LaohujiTest, ARankGiftsEntryItCannotShowTakesOneOfTheFourPlaces) {
    std::ofstream(writableDir() + "/giftData.txt") << "index\tid\ttype\titem\tcount\tremarks\n"
                                                       "int\tint\tint\tint\tint\tstring\n"
                                                       "92\t389\t4\t0\t500\t\n"
                                                       "93\t389\t1\t999999\t1\t\n"
                                                       "94\t389\t3\t0\t100000\t\n"
                                                       "95\t389\t1\t1002\t5\t\n"
                                                       "96\t389\t5\t0\t1000\t\n";
    GiftDataLib::processData(writableDir() + "/", "giftData.txt");
    ASSERT_NO_FATAL_FAILURE(openReels());
    tapNode(in(in(reels()->getChild("bottom"), "btn_duihuan"), "btn_yellow"));
    play(5);
    LaohujiDuihuanPanel* rewards = LaohujiDuihuanPanel::instance();
    ASSERT_NE(rewards, nullptr);
    tapNode(in(rewards->getChild("btn_3"), "btn"));
    play(2);
    const std::string first = shownText(in(rewards->list(3)->getItemAt(1)->view().get(), "jiangli"));
    EXPECT_EQ(std::count(first.begin(), first.end(), '*'), 3) << first;
    EXPECT_EQ(first.find(lang("panel_reward_txt_comment_3")), std::string::npos) << "the fifth entry: " << first;
}

TEST_F(LaohujiTest, TheRulesLinkOpensTheRulesAsTheTouchBegins) {
    ASSERT_NO_FATAL_FAILURE(openReels());
    engine::Node* link = in(reels()->getChild("shuoming"), "down");
    ASSERT_NE(link, nullptr);
    engine::Director::instance().touchDispatcher().began(testsupport::boxCentre(link));
    EXPECT_NE(LaohujiDescPanel::instance(), nullptr);
    engine::Director::instance().touchDispatcher().ended(testsupport::boxCentre(link));
    play(3);
    ASSERT_NE(LaohujiDescPanel::instance(), nullptr);
    EXPECT_TRUE(shown(reels()->layout()));  // a popup over the reels
    EXPECT_EQ(text(LaohujiDescPanel::instance()->getChild("comment_title")), lang("panel_laohuji_desc_10"));
    EXPECT_NE(named(LaohujiDescPanel::instance()->getChild("huadong"), "help_content"), nullptr);
}

// The rules have no tap action: a tap on their text leaves it where it stands.
TEST_F(LaohujiTest, ATapOnTheRulesTextLeavesItWhereItIs) {
    ASSERT_NO_FATAL_FAILURE(openReels());
    tapNode(in(reels()->getChild("shuoming"), "down"));
    play(3);
    ASSERT_NE(LaohujiDescPanel::instance(), nullptr);
    engine::Node* text = named(LaohujiDescPanel::instance()->getChild("huadong"), "help_content");
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->children().empty());
    EXPECT_EQ(testsupport::tapMoves(text->children().front().get(), [this] { playSeconds(1); }), "");
    EXPECT_NE(LaohujiDescPanel::instance(), nullptr);
}

}  // namespace
