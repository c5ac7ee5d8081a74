// Sharing on the App Store build: the offer after a won stage, the share popup, the hand-over to
// the host and the share reward asked of the activity service; and the rules of the offers (the
// level, the three-day window, three a day of each kind, a new day, the first share).

#include "profile/profile_env.h"

#include "campaign/BattleOverWinPanel.h"
#include "frame/IODefines.h"
#include "platform/KeyValueStore.h"
#include "player/PlayerOptData.h"
#include "profile/ShareSystem.h"


namespace {

namespace kv = platform::KeyValueStore;
using profiletest::ProfileTest;

class ShareTest : public ProfileTest {
protected:
    void SetUp() override {
        m_channel = 44;
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
    }
    static std::string key(const std::string& what) { return IODefines::values().uid + what; }
    static long long now() { return PlayerOptData::getServerTime(); }
};

TEST_F(ShareTest, AWonStageOffersTheShareWhichTheHostPostsAndTheServiceRewards) {
    // The harbour stored the first game on this device.
    const std::string first = kv::getString(key("FIRST_GAME_TIME"));
    ASSERT_FALSE(first.empty());
    EXPECT_LE(std::abs(std::stoll(first) - now()), 60);

    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    play(30);
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());  // the fight's experience raised the level
    engine::Node* share = BattleOverWinPanel::instance()->getChild("share");
    ASSERT_TRUE(visible(share));
    EXPECT_EQ(kv::getInt(key("day_sharetimes1"), 3), 2) << "the offer is used when shown";

    // The player who shares: the popup, the host's post, its callback, the reward request.
    std::optional<platform::BridgeCall> posted;
    platform::HostBridge::setResponder("SSOUtil", "WxShared", [&posted](const platform::BridgeCall& call) {
        posted = call;
        return platform::BridgeResult{true, {}};
    });
    tap(toolkit::findWidget<engine::Button>(share, "btn_share"));
    EXPECT_FALSE(visible(share));
    ASSERT_NE(AlertShare::instance(), nullptr);
    EXPECT_EQ(ShareSystem::pendingText(), lang("Share_Dec_1"));
    // The reward lines are the layout's own, in English.
    EXPECT_EQ(AlertShare::instance()->getChild<engine::Label>("reward_1")->string(), "Each day's first share: level \xC3\x97 1000");
    EXPECT_EQ(AlertShare::instance()->getChild<engine::Label>("reward_2")->string(), "Extra for the first share: 100");
    tap(panelWidget("btn_circle"));
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(posted->dict.at("shareStr").text(), lang("Share_Dec_1"));
    EXPECT_FALSE(posted->dict.at("title").text().empty());
    EXPECT_EQ(posted->dict.at("urls").text().rfind("https://", 0), 0u);
    EXPECT_NE(AlertShare::instance(), nullptr) << "the popup stays open";
    platform::HostBridge::invokeCallback(posted->dict.at("callback").callback(), {});
    play(1);
    EXPECT_TRUE(kv::getBool(key("first_share"), false)) << "set at once, before any reply";
    ASSERT_TRUE(playUntil([&] { return web().requests("/share").size() == 1 && !busy(); }));
    const auto sent = web().requests("/share")[0];
    EXPECT_EQ(sent.param("uid"), IODefines::values().uid);
    EXPECT_EQ(sent.param("channel"), "44");

    // Once shared, no more offers; the settings screen's share still opens the popup.
    EXPECT_FALSE(ShareSystem::needShow(ShareSystem::SHARE_TYPE_MAIN_PVE));
    AlertShare::instance()->closePanel();
    play(5);
    ShareSystem::showShareAlert();
    EXPECT_NE(AlertShare::instance(), nullptr);
}

TEST_F(ShareTest, OffersFollowTheWindowTheDailyCountAndTheDay) {
    using namespace ShareSystem;
    // The window: a second less than three days after the first game, and three days.
    kv::setString(key("FIRST_GAME_TIME"), std::to_string(now() - kWindow + 30));
    EXPECT_TRUE(needShow(SHARE_TYPE_MAIN_PVE));
    kv::setString(key("FIRST_GAME_TIME"), std::to_string(now() - kWindow));
    EXPECT_FALSE(needShow(SHARE_TYPE_MAIN_PVE));
    kv::setString(key("FIRST_GAME_TIME"), std::to_string(now()));

    // Three of a kind a day; the other kinds keep theirs; a kind outside 1 to 3 never.
    EXPECT_TRUE(needShow(SHARE_TYPE_MAIN_PVE));
    EXPECT_TRUE(needShow(SHARE_TYPE_MAIN_PVE));
    EXPECT_FALSE(needShow(SHARE_TYPE_MAIN_PVE));
    EXPECT_TRUE(needShow(SHARE_TYPE_MAIN_SEPCIAL));
    EXPECT_TRUE(needShow(SHARE_TYPE_SHIP_ONE));
    EXPECT_FALSE(needShow(4));
    EXPECT_FALSE(kv::getString(key("day_sharetimes4")).size());

    // A new calendar day of the display clock gives every kind three again.
    kv::setString(key("shareday"), std::to_string(now() - 86400));
    EXPECT_TRUE(needShow(SHARE_TYPE_MAIN_PVE));
    EXPECT_EQ(kv::getInt(key("day_sharetimes1"), 0), 2);
    EXPECT_EQ(kv::getInt(key("day_sharetimes2"), 0), 3);
}

class ShareLowLevelTest : public ShareTest {
protected:
    void adjust() override { player()["level"] = 19; }
};

TEST_F(ShareLowLevelTest, BelowLevelTwentyNoOffer) { EXPECT_FALSE(ShareSystem::needShow(ShareSystem::SHARE_TYPE_MAIN_PVE)); }

class ShareOtherChannelTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
    }
};

TEST_F(ShareOtherChannelTest, AChannelOutsideTheFourOffersNothingAndWritesNothing) {
    EXPECT_FALSE(ShareSystem::needShow(ShareSystem::SHARE_TYPE_MAIN_PVE));
    const std::string uid = IODefines::values().uid;
    for (const char* k : {"FIRST_GAME_TIME", "shareday", "day_sharetimes1"}) EXPECT_TRUE(kv::getString(uid + k).empty()) << k;
}

}  // namespace
