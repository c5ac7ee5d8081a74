// The lucky goddess against the stand-in: opened from the harbour behind its deferred-open flag,
// the free draw running the light to the slot won, the ten-draw blinking, the price checks, where
// an answer lands on the wheel, the winners feed, and the cumulative-reward and pool-detail screens.

#include "luckydraws_env.h"

#include "frame/Config.h"
#include "frame/Constants.h"
#include "luckydraws/LuckGirlPanel.h"
#include "luckydraws/LuckGirlSystem.h"
#include "luckydraws/LuckgirlRewardPanel.h"
#include "player/BagTenOpenPanel.h"
#include "player/ClientDropDataLib.h"
#include "player/ItemsShowPanel.h"
#include "toolkit/List.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using namespace luckytest;
using namespace Constants;

class LuckGirlTest : public LuckyEnv {
protected:
    void openWheel() {
        ASSERT_NO_FATAL_FAILURE(tapActivity("btn_luck_girl"));
        EXPECT_TRUE(LuckGirlSystem::openFlag());
        ASSERT_TRUE(playUntil([] { return LuckGirlPanel::isOpen(); })) << "the wheel screen";
        play(3);
    }
    // The wheel, then its pool details from the bottom link.
    void openDetails() {
        ASSERT_NO_FATAL_FAILURE(openWheel());
        ASSERT_NO_FATAL_FAILURE(touchBegin(in(wheel()->getChild("bottom"), "txt_yulan_1")));
        play(3);
        ASSERT_NE(LuckgirlXiangqingPanel::instance(), nullptr) << "the pool details";
    }
    static LuckGirlPanel* wheel() { return LuckGirlPanel::instance(); }
    static engine::Node* slot(int i) { return in(wheel()->getChild("item_list"), "item_" + std::to_string(i)); }
    static engine::Node* left(std::string_view n) { return in(wheel()->getChild("left"), n); }
    // The prize pool's number: the digits standing in the layout's holder, "" while none.
    static std::string pool() {
        engine::Node* holder = in(wheel()->getChild("right"), "txt_gem");
        auto* digits = holder ? dynamic_cast<engine::BitmapLabel*>(holder->getChildByName("pool")) : nullptr;
        return digits ? digits->string() : std::string();
    }
    static void touchBegin(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(testsupport::boxCentre(n));
        touch.ended(testsupport::boxCentre(n));
    }
};

TEST_F(LuckGirlTest, TheHarbourOpensTheWheelOnThePoolReply) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    EXPECT_FALSE(LuckGirlSystem::openFlag());
    EXPECT_TRUE(LuckGirlSystem::isOpen());
    EXPECT_FALSE(covered());
    EXPECT_EQ(text(left("txt_pirce_blue")), "20");
    EXPECT_EQ(text(left("txt_pirce_red")), "180");
    // The slots are pool 70005 in index order; a diamond slot is named by its share of the pool.
    for (int i = 1; i <= LuckGirlPanel::SLOTS; ++i) EXPECT_TRUE(shown(slot(i))) << i;
    EXPECT_EQ(text(in(slot(1), "item_name")), "5%" + lang("panel_reward_txt_comment_6"));
    EXPECT_TRUE(shown(in(slot(1), "red")));
    EXPECT_EQ(text(in(slot(1), "txt_red")), "5%");
    EXPECT_FALSE(shown(in(slot(2), "red")));
    EXPECT_EQ(text(in(slot(3), "item_count", "txt_num")), "2");
    // Never drawn for free: ready at once.
    EXPECT_EQ(text(left("txt_free")), lang("panel_luckgirl_txt_comment_23"));
    // The pool and the feed come with the pool request the opening sends.
    ASSERT_TRUE(playUntil([] { return !pool().empty(); }));
    EXPECT_EQ(pool(), "50000");
    // In the pool's bitmap font at 0.7, from the left of the layout's label, which stays empty.
    engine::Node* holder = in(wheel()->getChild("right"), "txt_gem");
    auto* digits = dynamic_cast<engine::BitmapLabel*>(holder->getChildByName("pool"));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->fntFile(), std::string(Config::RES_PATH) + "fnt/gloden_number.fnt");
    EXPECT_FLOAT_EQ(digits->scaleX(), 0.7f);
    EXPECT_EQ(digits->anchorPoint().x, 0);
    EXPECT_EQ(text(holder), "");
    // The idle light walks one slot a second.
    const int lit = wheel()->litSlot();
    playSeconds(1.05);
    EXPECT_EQ(wheel()->litSlot(), lit % 12 + 1);
    EXPECT_TRUE(shown(in(slot(wheel()->litSlot()), "effect")));
    // The feed: region, name, and a diamond prize's share and amount in gold.
    ASSERT_NE(wheel()->feed(), nullptr);
    const std::string first = shownText(in(wheel()->feed()->getItemAt(1)->view().get(), "txt_rank"));
    EXPECT_NE(first.find("Tobin Crane"), std::string::npos) << first;
    EXPECT_NE(first.find("5%"), std::string::npos) << first;
    EXPECT_NE(first.find("3000"), std::string::npos) << first;

    // A pool reply while the flag is down opens nothing more.
    LuckGirlSystem::GetlData();
    play(15);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
}

TEST_F(LuckGirlTest, TheFreeDrawRunsTheLightToTheSlotWonAndOpensTheItemsPopup) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    tapNode(left("btn_blue"));
    ASSERT_TRUE(playUntil([] { return wheel()->running(); })) << "the run";
    EXPECT_EQ(sent("DceLuckyGoddessForFree"), 1);
    EXPECT_EQ(sent("DceLuckyGoddnessForCharge"), 0);
    EXPECT_TRUE(covered());
    const auto& answer = LuckGirlSystem::LuckyGoddessData();
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(answer->droplist.size(), 1u);
    const int target = LuckGirlSystem::slotOf(answer->droplist[0]);
    EXPECT_EQ(wheel()->resultSlot(), target);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }, 30 * 20)) << "the items popup";
    EXPECT_EQ(wheel()->litSlot(), target);
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Medals));
    EXPECT_EQ(BagChestOpenPanel::instance()->rowCount(), 1);
    EXPECT_TRUE(LuckGirlPanel::isCanFresh());
    // Until the next pool reply the free draw still reads as ready.
    EXPECT_EQ(text(left("txt_free")), lang("panel_luckgirl_txt_comment_23"));
}

TEST_F(LuckGirlTest, TheTenDrawBlinksTheWheelAndOpensTheGridPopup) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    tapNode(left("btn_red"));
    ASSERT_TRUE(playUntil([] { return wheel()->running(); })) << "the blinking";
    EXPECT_EQ(sent("DceLuckyGoddnessForCharge"), 1);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(left("btn_red"))->isEnabled());
    EXPECT_FALSE(dynamic_cast<engine::Button*>(left("btn_blue"))->isEnabled());
    EXPECT_FALSE(LuckGirlPanel::isCanFresh());
    ASSERT_TRUE(playUntil([] { return BagTenOpenPanel::instance() != nullptr; }, 30 * 8)) << "the grid popup";
    EXPECT_EQ(testsupport::sheetsOf(*BagTenOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Medals, true));
    EXPECT_FALSE(covered());
    EXPECT_TRUE(dynamic_cast<engine::Button*>(left("btn_red"))->isEnabled());
    EXPECT_EQ(LuckGirlSystem::LuckyGoddessData()->reallist.size(), 10u);
    // Its close brings the single light back.
    BagTenOpenPanel::instance()->closePanel();
    play(3);
    int lit = 0;
    for (int i = 1; i <= 12; ++i) lit += shown(in(slot(i), "effect")) ? 1 : 0;
    EXPECT_EQ(lit, 1);
}

// A pool reply during a paid draw's animation is kept and shown only when the animation ends.
TEST_F(LuckGirlTest, APoolReplyDuringAPaidDrawShowsAtItsEnd) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    ASSERT_TRUE(playUntil([] { return pool() == "50000"; }));
    tapNode(left("btn_red"));
    ASSERT_TRUE(playUntil([] { return wheel()->running(); }));
    LuckGirlSystem::CashFresh();
    ASSERT_TRUE(playUntil([] { return LuckGirlSystem::LuckyGoddessResponseData().diamonds != 50000; }));
    const int kept = LuckGirlSystem::LuckyGoddessResponseData().diamonds.value_or(0);
    EXPECT_NE(kept, 50000);
    EXPECT_EQ(pool(), "50000");
    ASSERT_TRUE(playUntil([] { return !wheel()->running(); }, 30 * 8));
    EXPECT_EQ(pool(), std::to_string(kept));
    EXPECT_EQ(in(wheel()->getChild("right"), "txt_gem")->children().size(), 1u) << "the new number replaces the old";
}

// The ten-draw check uses ten times the single price, whatever the ten-draw price says.
TEST_F(LuckGirlTest, ShortOfDiamondsTheClientRefusesBeforeAsking) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    PlayerOptData::setCash(199);
    tapNode(left("btn_red"));
    play(3);
    EXPECT_EQ(lastToast(), lang("panel_luckgirl_txt_comment_25"));
    EXPECT_EQ(sent("DceLuckyGoddnessForCharge"), 0);
    EXPECT_TRUE(LuckGirlPanel::isCanFresh());
    LuckGirlSystem::CostTen(1);
    play(3);
    EXPECT_EQ(sent("DceLuckyGoddnessForCharge"), 1);
}

TEST_F(LuckGirlTest, AnAnswerLandsOnItsRowInTheWheelThenTheSecondListElseTheFirstSlot) {
    const auto wheelRows = ClientDropDataLib::getDataListByid(ClientDropDataLib::POOL_GODDESS_WHEEL);
    const auto second = ClientDropDataLib::getDataListByid(ClientDropDataLib::POOL_GODDESS_PLACE);
    ASSERT_EQ(wheelRows.size(), 12u);
    ASSERT_GE(second.size(), 3u);
    const auto drop = [](const ClientDropRow& r) { return LuckGirlSystem::Drop{r.type, r.item, r.count}; };
    EXPECT_EQ(LuckGirlSystem::slotOf(drop(wheelRows[4])), 5);
    EXPECT_EQ(LuckGirlSystem::slotOf(drop(second[2])), 3);
    EXPECT_EQ(LuckGirlSystem::slotOf({DROP_TYPE_GOLD, 0, 1}), 1);
    EXPECT_EQ(LuckGirlSystem::slotOf(drop(wheelRows[11])), 12);
}

TEST_F(LuckGirlTest, TheDrawRewardsShowThePointsAndTheClaims) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    ASSERT_NO_FATAL_FAILURE(touchBegin(in(wheel()->getChild("bottom"), "txt_duihuan_1")));
    ASSERT_TRUE(playUntil([] { return LuckgirlRewardPanel::instance() != nullptr; })) << "the reward screen";
    play(2);
    LuckgirlRewardPanel* rewards = LuckgirlRewardPanel::instance();
    EXPECT_EQ(text(rewards->getChild("txt_jifen")), lang("panel_luckgirl_reward_4", 12));
    const auto claim = [&](int card) {
        return dynamic_cast<engine::Button*>(in(in(rewards->getChild("item_" + std::to_string(card)), "btn"), "btn_red"));
    };
    EXPECT_FALSE(claim(1)->isEnabled());
    EXPECT_EQ(text(in(in(rewards->getChild("item_1"), "btn"), "txt_name")), lang("panel_luckgirl_reward_7"));
    EXPECT_TRUE(claim(2)->isEnabled());  // 12 points of 30: the server decides
    EXPECT_EQ(text(in(rewards->getChild("item_2"), "title")), lang("panel_luckgirl_reward_5", 30));
    tapNode(claim(2));
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_luckgirl_reward_9"); })) << lastToast();
    EXPECT_TRUE(claim(2)->isEnabled());
    EXPECT_FALSE(covered());
}

TEST_F(LuckGirlTest, ThePoolDetailsListBestQualityFirstWithChestsOpened) {
    ASSERT_NO_FATAL_FAILURE(openDetails());
    LuckgirlXiangqingPanel* details = LuckgirlXiangqingPanel::instance();
    const auto& entries = details->entries();
    ASSERT_FALSE(entries.empty());
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const int qa = entries[i - 1].view.quality.value_or(0), qb = entries[i].view.quality.value_or(0);
        EXPECT_TRUE(qa > qb || (qa == qb && entries[i - 1].pos < entries[i].pos)) << i;
    }
    // The bronze chest (row 24, an item of item type 1) stands as its own pool's rows (2001).
    bool chest = false;
    std::set<int> opened;
    for (const auto& e : entries) {
        chest = chest || e.pos == 24;
        if (e.id == 2001) opened.insert(e.pos);
    }
    EXPECT_FALSE(chest);
    EXPECT_EQ(opened, (std::set<int>{30, 31, 32}));
    // Five to a row.
    ASSERT_NE(details->list(), nullptr);
    ListItem* row = details->list()->getItemAt(1);
    ASSERT_NE(row, nullptr);
    for (int c = 1; c <= 5; ++c) EXPECT_TRUE(shown(in(row->view().get(), "item_" + std::to_string(c)))) << c;
}

// A detail pool of its own (9100) beside the shipped tables: a gold row, two items and a chest
// whose contents are pool 71002, whose best item outranks every other entry.
class LuckGirlLastPoolsTest : public LuckGirlTest {
protected:
    void adjust(nlohmann::json& j) const override {
        for (auto& e : j["switches"])
            if (e["index"] == 16) e["para"] = "20|180|\n|9100";
    }
    void beforeLaunch() override {
        const std::string config = std::string(VELMORA_RES_DIR) + "/normal/config/";
        std::string drops = readAll(config + "ClientDropData.txt");
        ASSERT_NE(drops.find("\n75\t"), std::string::npos) << "the shipped rows end at index 75";
        drops += "76\t9100\t3\t0\t100\tgold\n"
                 "77\t9100\t1\t1303\t1\tquality 3\n"
                 "78\t9100\t1\t1990\t1\tthe chest\n"
                 "79\t9100\t1\t1301\t1\tquality 2\n"
                 "80\t71002\t1\t1302\t1\tquality 2\n"
                 "81\t71002\t1\t1246\t1\tquality 5\n";
        std::string items = readAll(config + "item.txt");
        // A copy of the bronze chest (1002) that opens pool 71002.
        const std::size_t row = items.find("\n1002\t") + 1;
        std::string chest = items.substr(row, items.find('\n', row) - row);
        std::size_t at = 0;
        for (int column = 1; column < 5; ++column) at = chest.find('\t', at) + 1;
        chest.replace(at, chest.find('\t', at) - at, "71002");
        chest.replace(0, 4, "1990");
        items += chest + "\n";
        writeFile(writableDir() + "res/normal/config/ClientDropData.txt", drops);
        writeFile(writableDir() + "res/normal/config/item.txt", items);
    }
    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// Entries of the pools 71001, 71002 and 71008 come last whatever their quality, in the order the
// rest keep: best quality first, then by row.
TEST_F(LuckGirlLastPoolsTest, EntriesOfTheLastPoolsComeAfterEveryOtherEntry) {
    ASSERT_NO_FATAL_FAILURE(openDetails());
    LuckgirlXiangqingPanel* details = LuckgirlXiangqingPanel::instance();
    std::vector<std::pair<int, int>> order;  // pool, row
    for (const auto& e : details->entries()) order.emplace_back(e.id, e.pos);
    const std::vector<std::pair<int, int>> expected{{9100, 77}, {9100, 79}, {9100, 76}, {71002, 81}, {71002, 80}};
    ASSERT_EQ(order.size(), expected.size());
    // The rest by quality: 1303 (3) before 1301 (2); the gold row has the least.
    EXPECT_EQ(order, expected);
}

class LuckGirlPointsTest : public LuckGirlTest {
protected:
    void adjust(nlohmann::json& j) const override { j["luckydraws"]["goddess"]["points"] = 40; }
};

// A claim the server grants toasts; the card's mark waits for the next reward data.
TEST_F(LuckGirlPointsTest, AGrantedClaimToastsAndTheMarkFollowsTheNextData) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    LuckGirlSystem::DceGoddessRewardData();
    ASSERT_TRUE(playUntil([] { return LuckgirlRewardPanel::instance() != nullptr; }));
    engine::Node* card = LuckgirlRewardPanel::instance()->getChild("item_2");
    auto* claim = dynamic_cast<engine::Button*>(in(in(card, "btn"), "btn_red"));
    tapNode(claim);
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_luckgirl_reward_8"); })) << lastToast();
    EXPECT_TRUE(claim->isEnabled());
    LuckGirlSystem::DceGoddessRewardData();
    ASSERT_TRUE(playUntil([&] { return !claim->isEnabled(); }));
    EXPECT_EQ(text(in(in(card, "btn"), "txt_name")), lang("panel_luckgirl_reward_7"));
    EXPECT_EQ(LuckGirlSystem::rewardlist(), (std::vector<int>{1, 2}));
}

class LuckGirlWaitTest : public LuckGirlTest {
protected:
    // The last free draw 8 s short of six hours ago, by the server's clock (the client's follows
    // the server's at every heartbeat, so the wait stays well within one).
    void adjust(nlohmann::json& j) const override {
        j["luckydraws"]["goddess"]["lastfreetime"] = static_cast<long long>(std::time(nullptr)) - 21600 + 8;
    }
};

// Until six hours have passed the single draw is paid and the countdown shows the wait; then the
// free draw is ready and the same button asks for it.
TEST_F(LuckGirlWaitTest, TheFreeDrawCountsDownToReady) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    const std::string wait = text(left("txt_free"));
    EXPECT_EQ(wait.substr(0, 7), "00:00:0") << wait;
    EXPECT_FALSE(LuckGirlSystem::freeReady());
    playSeconds(9);
    EXPECT_EQ(text(left("txt_free")), lang("panel_luckgirl_txt_comment_23"));
    tapNode(left("btn_blue"));
    ASSERT_TRUE(playUntil([] { return sent("DceLuckyGoddessForFree") == 1; }));
    EXPECT_EQ(sent("DceLuckyGoddnessForCharge"), 0);
}

}  // namespace
