// What the camp battle does when things go wrong: a fight result closed early cancels its pending
// steps, a camp-shop purchase without an answer holds its overlay (no second purchase while it is
// in flight) until a reconnect takes it down, a fight notice with too few
// texts and a state without times are read safely, and a tap on a camp centre acts on nothing.

#include "campbattle_env.h"

#include "net/PacketIds.h"
#include "shop/ShopTables.h"
#include "support/StandinEnv.h"

#include <cstdint>
#include <limits>

namespace {

using namespace camptest;

class FaultsTest : public CampEnv {};

TEST_F(FaultsTest, AFightResultClosedEarlyRunsNoneOfItsLaterSteps) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return port(6) && port(6)->camp == 3; }, 30 * 25));
    play(2);
    tapPort(6);
    ASSERT_TRUE(playUntil([] { return CampBattleOverPanel::instance() != nullptr; }, 30 * 2));
    seconds(1);
    tapAt({3, 3});  // outside the screen's content
    play(2);
    EXPECT_EQ(CampBattleOverPanel::instance(), nullptr);
    // The outcome (3 s) and the close (5.5 s) would have run on the removed layout.
    seconds(6);
    EXPECT_EQ(CampBattleOverPanel::instance(), nullptr);
    EXPECT_NE(CampBattleUI::getInstance(), nullptr);
}

TEST_F(FaultsTest, ATapOnACampCentreNextToTheFleetSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(CampBattleSystem::battle().checkCanOpt(1)) << "the centre lies next to the fleet's port";
    tapPort(1);
    play(3);
    EXPECT_EQ(sent("DceCampBattleMove"), 0);
    EXPECT_FALSE(covered());
}

class BrokenNoticeTest : public CampEnv {
protected:
    void adjust(nlohmann::json& j) const override {
        j["campbattle"]["timetable"] = nlohmann::json::array({{{"at", 5}, {"notice", {"Hale Everett", "Gull Point", "0"}}}});
    }
};

TEST_F(BrokenNoticeTest, AFightNoticeWithTooFewTextsIsDropped) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    seconds(12);
    EXPECT_EQ(CampBattleDeadMsgPanel::instance(), nullptr);
    EXPECT_TRUE(CampBattleUI::getInstance()->quickMessages().empty());
    EXPECT_EQ(platform::Log::count("CampBattleSystem: a fight notice with 3 texts, 5 expected"), 1);
}

TEST_F(FaultsTest, AStateWithoutTimesOfDayNeverAsksForTheEnd) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    DseCampBattleData bare;  // no times, no camps
    server().sendToAll(bare);
    seconds(2);
    EXPECT_TRUE(CampBattleSystem::battle().getEndTime().empty());
    EXPECT_EQ(CampBattleSystem::battle().getServerCampList().size(), 3u) << "three empty camps";
    EXPECT_EQ(text(hud("ziyuan", "txt_port1")), "0");
    EXPECT_EQ(sent("DceCampBattleResult"), 0);
}

// A cool-down that ended before the reach of an int from now is over: the difference taken in
// whole seconds of the wire does not wrap into a cool-down of years.
TEST_F(FaultsTest, ACoolDownThatEndedLongAgoHoldsNoMove) {
    server().on<DceEnterCampBattle>(ID_DceEnterCampBattle, [](standin::Connection& c, const auto&) {
        DseEnterCampBattle in;
        in.set_res(0);
        c.send(in);
        DseCampBattleData state;
        state.set_starttime("|20|00");
        state.set_endtime("|20|30");
        state.set_portid(4);
        state.set_cd(std::numeric_limits<std::int32_t>::min());
        CampData* camp = state.add_camplist();
        camp->set_campid(1);
        for (int id : {1, 4, 5}) camp->add_portlist()->set_portid(id);
        c.send(state);
    });
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_EQ(CampBattleSystem::battle().getCdTime(), 0);
    EXPECT_TRUE(CampBattleSystem::battle().actionReady());
    tapPort(5);
    EXPECT_EQ(sent("DceCampBattleMove"), 1);
    EXPECT_NE(lastToast(), lang("ui_campBattle_opt_movError"));
}

class ShopWaitTest : public CampEnv {
protected:
    ShopWaitTest() { m_time = at(19, 0); }
};

TEST_F(ShopWaitTest, ACampShopPurchaseWithoutAnAnswerHoldsItsOverlayUntilTheConnectionIsMadeAgain) {
    server().on(ID_DceBuy, [](standin::Connection&, google::protobuf::Message&) {});
    CampBattleSystem::enter();  // what the harbour's button calls, here outside its window
    ASSERT_TRUE(playUntil([] { return CampBattleRankListPanel::getInstance() != nullptr; }));
    play(15);
    CampBattleRankListPanel::getInstance()->buy(*ShopDataLib::getShopDataById(102));
    EXPECT_TRUE(covered());
    seconds(12);
    EXPECT_TRUE(covered()) << "no time-out: the purchase is still in flight";
    EXPECT_NE(lastToast(), lang("loading_frame_error_1"));
    testsupport::breakConnections(server());
    ASSERT_TRUE(playUntil([] { return !covered(); }, 30 * 12)) << "the reconnect's auth answer";
    EXPECT_NE(lastToast(), lang("loading_frame_error_1"));
    EXPECT_EQ(sent("DceBuy"), 1);
}

}  // namespace
