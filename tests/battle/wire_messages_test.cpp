#include "fixture_two_vs_two.h"

#include "battle/BattleHandlers.h"
#include "battle/BattleRequests.h"
#include "battle/BattleSystem.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "support/GamePeer.h"

#include <string>
#include <vector>

namespace {

using testsupport::GamePeer;

class WireTest : public testsupport::NetEnv {
protected:
    void SetUp() override {
        NetEnv::SetUp();
        BattleSystem::load();
        connectAndAuth();
    }
    void TearDown() override {
        BattleSystem::load();
        NetEnv::TearDown();
    }

    // The battle requests the client has sent since the last call.
    std::vector<DceBattleStart> sent() {
        std::vector<DceBattleStart> out;
        peer().waitFor([] { return false; }, 0.2);
        for (const auto& f : peer().takeFrames()) {
            if (f.name() != "DceBattleStart") continue;
            DceBattleStart m;
            EXPECT_TRUE(m.ParseFromString(f.body));
            out.push_back(m);
        }
        return out;
    }
    void flush() {
        steps(1);
        (void)sent();
    }
};

TEST_F(WireTest, BuildersFillEveryFieldTheirRowNamesAndKeepTheRest) {
    flush();
    SocketSender::enterRobbertyBattle(8, "2000000001", 4101.9);
    SocketSender::enterSweepBattle(1, "10101", 0, 2);
    SocketSender::enterSweepBattle(1);  // nothing given: the previous values go out again
    SocketSender::enterOilBattle();
    SocketSender::enterBattle(3, "77", 12);
    steps(1);
    auto m = sent();
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].partpieceid(), 4101);
    EXPECT_EQ(m[0].sweep(), 0);
    EXPECT_EQ(m[1].targetid(), "10101");
    EXPECT_EQ(m[1].sweep(), 2);
    EXPECT_EQ(m[1].partpieceid(), 0);
    EXPECT_EQ(m[2].targetid(), "10101");
    EXPECT_EQ(m[2].sweep(), 2);
    EXPECT_EQ(m[3].type(), 9);
    EXPECT_EQ(m[3].targetid(), "");
    EXPECT_EQ(m[4].rank(), 12);
    EXPECT_EQ(m[4].selfrank(), 0);
    EXPECT_GE(recorded().overlayShows, 1);  // the oil fight's overlay
}

TEST_F(WireTest, TheServerOutcomeAndRoundsBecomeBattleEventsAndFightAgainAsksAgain) {
    std::vector<std::string> seen;
    EventManager::addEventListener(EventDefines::BATTLE_ENTER, &seen, [&](const std::any& a) {
        const auto* m = std::any_cast<const DseBattleStart*>(&a);
        seen.push_back("enter star " + std::to_string(m && *m ? (*m)->star() : -1));
    });
    EventManager::addEventListener(EventDefines::BATTLE_START, &seen, [&](const std::any& a) {
        const auto* m = std::any_cast<const DseBattleInfo*>(&a);
        seen.push_back("rounds " + std::to_string(m && *m ? (*m)->info().roundlist_size() : -1));
    });
    flush();
    BattleSystem::sendMainBattleStart(fixture::STAGE_ID);
    steps(1);
    auto req = sent();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].type(), 1);
    EXPECT_EQ(req[0].targetid(), "10101");
    EXPECT_EQ(BattleSystem::getBattleType(), 1);

    const int hidesBefore = recorded().overlayHides;
    peer().send(fixture::battleStart());
    peer().send(fixture::battleInfo());
    steps(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter star 3", "rounds 3"}));
    EXPECT_GT(recorded().overlayHides, hidesBefore);

    BattleSystem::quickFight();
    steps(1);
    req = sent();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].targetid(), "10101");
    EXPECT_EQ(req[0].type(), 1);
}

TEST_F(WireTest, SweepResultsGoToTheirScreenAsCopiesAndAnEmptyListOpensNothing) {
    std::vector<std::vector<DseBattleStart>> sweeps;
    BattleHandlers::hooks().openSweepResultPanel = [&](const std::vector<DseBattleStart>& l) { sweeps.push_back(l); };
    DseBattleStartBySweep none;
    peer().send(none);
    steps(2);
    EXPECT_TRUE(sweeps.empty());
    DseBattleStartBySweep two;
    *two.add_battlelist() = fixture::battleStart(1, 3);
    *two.add_battlelist() = fixture::battleStart(1, 2);
    peer().send(two);
    steps(2);
    ASSERT_EQ(sweeps.size(), 1u);
    ASSERT_EQ(sweeps[0].size(), 2u);
    EXPECT_EQ(sweeps[0][1].star(), 2);
}

}  // namespace
