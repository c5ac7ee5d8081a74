// The end of the camp battle against the stand-in: the end request once a second from the end
// time until the result comes, the overlay's time-out that lets the player leave when it does
// not, the end summary with its tallies, prestige and camp order, and the way home.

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

TEST_F(SilentEndTest, WithoutAResultTheEndRequestRepeatsAndTheOverlayStillTimesOut) {
    server().on(ID_DceCampBattleResult, [](standin::Connection&, google::protobuf::Message&) {});
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return sent("DceCampBattleResult") > 0; }, 30 * 30));
    EXPECT_TRUE(covered());
    const int first = sent("DceCampBattleResult");
    seconds(3);
    EXPECT_EQ(sent("DceCampBattleResult"), first + 3) << "one end request a second";
    const int syncs = sent("DceCampBattleData");
    // The overlay does not stay for good: its time-out lets the player go home.
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("loading_frame_error_1"); }, 30 * 12));
    EXPECT_EQ(sent("DceCampBattleData"), syncs) << "no state request while the end is asked for";
    play(10);
    EXPECT_TRUE(CampBattleSystem::battle().isOpen());
}

TEST_F(SilentEndTest, AfterItsTimeOutTheEndRequestsGoOnWithoutHoldingThePlayer) {
    int asked = 0;  // by the server's count: the log keeps only its latest lines
    server().on(ID_DceCampBattleResult, [&asked](standin::Connection&, google::protobuf::Message&) { ++asked; });
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_NO_FATAL_FAILURE(endWithoutAnswer(asked));
    // The map is the player's again: the way home is open.
    tapNode(hud("bottomRight", "btn_return/btn_return"));
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr && CampBattleUI::getInstance() == nullptr; }));
}

}  // namespace
