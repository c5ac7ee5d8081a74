// The end of the camp battle against the stand-in: the end request once a second from the end
// time until the result comes, under an overlay that stays until it does, the end summary with
// its tallies, prestige and camp order, and the way home.

#include "campbattle_env.h"

#include "frame/Toasts.h"
#include "net/PacketIds.h"
#include "player/PlayerOptData.h"

namespace {

using namespace camptest;

class EndTest : public CampEnv {
protected:
    EndTest() { m_time = at(20, 29, 40); }
};

TEST_F(EndTest, TheEndTimeAsksForTheResultAndTheSummaryLeadsHome) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_EQ(sent("DceCampBattleResult"), 0);
    // The countdown shows minutes and seconds, red in the last five minutes.
    seconds(1.1);
    const std::string left = text(hud("leftTimePanel", "txt_leftTime"));
    EXPECT_EQ(left.size(), 5u) << left;
    EXPECT_EQ(hud("leftTimePanel", "txt_leftTime")->color(), (engine::Color3B{255, 39, 41}));
    ASSERT_TRUE(playUntil([] { return CampBattleEndPanel::instance() != nullptr; }, 30 * 30));
    EXPECT_GE(PlayerOptData::getOldServerTime(), at(20, 30));
    EXPECT_EQ(sent("DceCampBattleResult"), 1);
    EXPECT_FALSE(CampBattleSystem::battle().isOpen());
    play(15);
    EXPECT_FALSE(covered());
    CampBattleEndPanel* end = CampBattleEndPanel::instance();
    EXPECT_EQ(text(end->getChild("txt_rank")), lang("ui_campBattle_end_zgRank", 3));
    EXPECT_EQ(text(end->getChild("txt_defCount")), lang("ui_campBattle_end_defCount", 1));
    // No merit in this battle: no prestige, whatever the rank's row holds.
    EXPECT_EQ(CampBattleSystem::battle().getScore(), 0);
    EXPECT_EQ(text(end->getChild("txt_sw")), lang("ui_campBattle_end_sw", 0));
    // The camps in rank order: camp 2 has the most resource, then camp 1, then camp 3.
    const auto slotY = [end](int camp) { return end->getChild("camp" + std::to_string(camp))->position().y; };
    EXPECT_GT(slotY(2), slotY(1));
    EXPECT_GT(slotY(1), slotY(3));
    seconds(3);
    EXPECT_EQ(sent("DceCampBattleResult"), 1) << "no request once the result came";
    EXPECT_NE(CampBattleUI::getInstance(), nullptr) << "the map stays behind the summary";
    tapNode(toolkit::findWidget(end->getChild("btn_return"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr && CampBattleUI::getInstance() == nullptr; }));
    EXPECT_EQ(CampBattleEndPanel::instance(), nullptr);
}

class SilentEndTest : public EndTest {};

// Without a result the end request goes out once a tick under an overlay that has no time-out,
// and the state request still goes out every 10 s beside it; the result takes the overlay down.
TEST_F(SilentEndTest, WithoutAResultTheEndRequestRepeatsWithTheSyncUnderAnOverlayThatStays) {
    int asked = 0;  // by the server's count: the log keeps only its latest lines
    int syncs = 0;
    server().on(ID_DceCampBattleResult, [&asked](standin::Connection&, google::protobuf::Message&) { ++asked; });
    const auto state = server().reply(ID_DceCampBattleData);
    server().on(ID_DceCampBattleData, [&syncs, state](standin::Connection& c, google::protobuf::Message& m) {
        ++syncs;
        state(c, m);
    });
    ASSERT_NO_FATAL_FAILURE(enterMap());
    followClientClock();  // the heartbeat does not set the clock back before the end
    ASSERT_TRUE(playUntil([&asked] { return asked > 0; }, 30 * 30));
    const int first = asked;
    const int syncsAtEnd = syncs;
    for (int frame = 0; frame < 30 * 25; ++frame) {
        play(1);
        ASSERT_TRUE(covered()) << "frame " << frame;
    }
    EXPECT_GE(asked, first + 24) << "one end request a second";
    EXPECT_LE(asked, first + 26);
    EXPECT_GE(syncs, syncsAtEnd + 2) << "the state every 10 s as before";
    EXPECT_NE(lastToast(), lang("loading_frame_error_1"));
    EXPECT_TRUE(CampBattleSystem::battle().isOpen());

    server().sendToAll(DseCampBattleResult{});
    ASSERT_TRUE(playUntil([] { return CampBattleEndPanel::instance() != nullptr; }, 30 * 3));
    play(15);
    EXPECT_FALSE(covered());
    const int last = asked;
    seconds(3);
    EXPECT_EQ(asked, last) << "no request once the result came";
}

class AwayEndTest : public EndTest {};

// The server gone at the end: the end request and its overlay wait for the connection, so the
// connection alert takes the player's taps; back, one end request brings the summary.
TEST_F(AwayEndTest, TheServerGoneAtTheEndLeavesTheConnectionAlertUsable) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_NO_FATAL_FAILURE(
        endWhileTheServerIsAway(ID_DceCampBattleResult, [] { return CampBattleEndPanel::instance() != nullptr; }));
    EXPECT_FALSE(CampBattleSystem::battle().isOpen());
}

}  // namespace
