// Plunder's controller against the in-process peer: what each reply does to the raid state, and
// what goes over the wire for a raid.

#include "arena/arena_env.h"

#include "arena/PlunderFightPanel.h"
#include "arena/PlunderOpenTen.h"
#include "arena/PlunderPanel.h"
#include "arena/PlunderSystem.h"
#include "parts/PartsOptData.h"
#include "support/TutorialProbe.h"
#include "toolkit/LoadingFrame.h"

#include "battle.pb.h"

#include <string>
#include <vector>

namespace {

using arenatest::ArenaEnv;
using arenatest::Fleet;

// Drives the static PlunderSystem with calls and hand-built server replies, then compares the
// packets it sent, the data it stored and the panels it opened. That state outlives a single call,
// so order decides the result: asking for the plunder list makes the next piece list open the
// screen, asking for targets fixes the piece that refreshes and raids reuse, and a raid fixes the
// target of the next quick fight. Panels are looked up through static accessors as well, so a test
// that expects a second opening closes the first panel.
class PlunderStateTest : public ArenaEnv {
protected:
    void sendTargets(const std::vector<Fleet>& npcs, const std::vector<Fleet>& players) {
        DseRobberyList m;
        for (const auto& f : npcs) add(m.mutable_npclist(), f);
        for (const auto& f : players) add(m.mutable_playerlist(), f);
        serverSends(m);
    }
    void sendPieces(const std::vector<std::pair<int, int>>& pieces) {
        DsePartPieceList m;
        for (auto [id, count] : pieces) {
            PartPieceData* p = m.add_partpiecelist();
            p->set_id(id);
            p->set_count(count);
        }
        serverSends(m);
    }
    // Adds one battle per type, so the vector's length is the number of raids in the reply and an
    // empty vector sends a reply without battles.
    void sendSweep(const std::vector<int>& types) {
        DseBattleStartBySweep m;
        for (int t : types) m.add_battlelist()->set_type(t);
        serverSends(m);
    }
    static bool busy() { return LoadingFrame::overlay() != nullptr; }
    // Flattens the target list to "type:uid" strings, so one comparison covers order, kind and
    // identity. In the expected values 1 marks a computer fleet and 2 a player.
    std::vector<std::string> uids() {
        std::vector<std::string> out;
        for (const auto& t : PlunderSystem::getRobberyItemList()) out.push_back(std::to_string(t.type) + ":" + t.serverData.uid());
        return out;
    }
};

TEST_F(PlunderStateTest, APieceListOpensThePlunderScreenOnlyWhenAskedFor) {
    sendPieces({{100601, 2}});
    EXPECT_EQ(PlunderPanel::instance(), nullptr);
    ASSERT_NE(PartspiecesOptData::GetPartspiecesDataByPartId(6), nullptr);

    PlunderSystem::GetPlunderList();
    EXPECT_EQ(sent(), (std::vector<std::string>{"DcePartPieceList", "DcePropList"}));
    sendPieces({{100601, 3}});
    ASSERT_NE(PlunderPanel::instance(), nullptr);
    EXPECT_FALSE(busy());
    PlunderPanel::closePanelOnClick();
    sendPieces({{100601, 4}});  // the flag was used
    EXPECT_EQ(PlunderPanel::instance(), nullptr);
    // A new list replaces the stored count: after 2, 3 and 4 the piece holds 4, not 9.
    EXPECT_EQ(PartspiecesOptData::getDataByPartIdAndPieceId(6, 100601)->count(), 4);
}

// After a plunder battle the screen returns to the tab and part raided for; a tutorial branch
// opens it on part 6 whatever was remembered, and both use up the return flag.
TEST_F(PlunderStateTest, TheScreenReturnsToThePartRaidedForUnlessATutorialBranchRuns) {
    struct Case {
        bool branch;
        int type, part;
    };
    for (const Case c : {Case{false, 2, 202}, Case{true, 1, 6}}) {
        SCOPED_TRACE(c.branch);
        if (c.branch) testsupport::runTutorialBranch(6);
        // Both passes remember type 2 and part 202, so the branch alone accounts for the different
        // result. The values have to be in place before the reply, which is what opens the panel.
        PlunderSystem::setFrame_id(202);
        PlunderSystem::setPlunderType(2);
        PlunderSystem::setRefresh(true);
        PlunderSystem::GetPlunderList();
        sendPieces({{100601, 1}, {100604, 0}, {110301, 1}, {120201, 1}, {120202, 0}});
        PlunderPanel* p = PlunderPanel::instance();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->type(), c.type);
        EXPECT_EQ(p->framedPart(), c.part);
        EXPECT_EQ(p->selected(), 1);
        EXPECT_FALSE(PlunderSystem::refresh());
        // Without this the second pass would find the first pass's panel.
        PlunderPanel::closePanelOnClick();
    }
}

TEST_F(PlunderStateTest, TargetsListPlayersFirstAndRefillAnOpenList) {
    PlunderSystem::GetRobberyList(100604);
    EXPECT_EQ(lastSent<DceRobberyList>("DceRobberyList").partpieceid(), 100604);
    sendTargets({{"101"}, {"102"}, {"103"}}, {{"2000020100"}, {"2000020200"}});
    EXPECT_EQ(uids(), (std::vector<std::string>{"2:2000020100", "2:2000020200", "1:101", "1:102", "1:103"}));
    ASSERT_NE(PlunderFightPanel::isOpen(), nullptr);
    EXPECT_EQ(PlunderFightPanel::isOpen()->list()->getDisplayItems().size(), 3u);

    // The change button on the open list: same piece, the cooldown set again by the reply.
    PlunderSystem::setrefreshchange_count(1);
    PlunderSystem::RefreshRobbertyList();
    EXPECT_EQ(lastSent<DceRobberyList>("DceRobberyList").partpieceid(), 100604);
    // Brings the cooldown from 1 to 0 by hand, so the 1 read after the next reply can only have
    // been set by that reply.
    PlunderSystem::tickCooldown();
    EXPECT_EQ(PlunderSystem::getrefreshchange_count(), 0);
    sendTargets({{"104"}}, {});
    EXPECT_EQ(uids(), std::vector<std::string>{"1:104"});
    // The open list is refilled in place.
    EXPECT_EQ(PlunderFightPanel::isOpen()->list()->getDisplayItems().size(), 1u);
    EXPECT_EQ(PlunderSystem::getrefreshchange_count(), 1);
    seconds(1.5);  // the one-second tick counts it down, list open or not
    EXPECT_EQ(PlunderSystem::getrefreshchange_count(), 0);
}

TEST_F(PlunderStateTest, WhileTheTutorialRunsAnyTargetListHoldsItsThreeComputerFleets) {
    testsupport::runTutorial();
    for (bool empty : {true, false}) {
        if (empty) sendTargets({}, {});
        else sendTargets({{"101"}}, {{"2000020100"}});
        // The reply's content makes no difference: 101 and 2000020100 are dropped, and the order
        // is fixed at 100, 99, 98.
        EXPECT_EQ(uids(), (std::vector<std::string>{"1:100", "1:99", "1:98"}));
    }
    // Uid 100 was in neither reply, so its name, level and ships are filled in by the client.
    const RankPlayer& first = PlunderSystem::getRobberyItemList().front().serverData;
    EXPECT_EQ(first.name(), "Raider Vask");
    EXPECT_EQ(first.level(), 19);
    EXPECT_EQ(first.power(), 10000);
    EXPECT_EQ(first.camp(), 2);
    ASSERT_EQ(first.modelid_size(), 6);
    EXPECT_EQ(first.modelid(0), "500001");
}

TEST_F(PlunderStateTest, ARaidAsksForTheRememberedPieceAndTheAgainButtonReusesTheTarget) {
    PlayerOptData::setElectric(5);
    PlunderSystem::GetRobberyList(110302);
    sent();
    // Only the target is passed; piece 110302 comes from the GetRobberyList call above, which
    // therefore has to run first.
    PlunderSystem::RobbertyBattleStar("102");
    auto fight = lastSent<DceBattleStart>("DceBattleStart");
    EXPECT_EQ(fight.type(), 8);
    EXPECT_EQ(fight.targetid(), "102");
    EXPECT_EQ(fight.partpieceid(), 110302);
    EXPECT_EQ(fight.sweep(), 0);
    EXPECT_EQ(fight.rank(), 0);
    EXPECT_TRUE(busy());
    // The test sends no battle reply that could end the wait, so it hides the overlay itself
    // before the next request.
    LoadingFrame_Hide();

    PlunderSystem::QuickFight();
    fight = lastSent<DceBattleStart>("DceBattleStart");
    EXPECT_EQ(fight.targetid(), "102");
    EXPECT_EQ(fight.sweep(), 0);
    LoadingFrame_Hide();

    // Sweep 1 sets the ten-raid request apart from a single raid's 0, and its target replaces the
    // remembered 102 with 103.
    PlunderSystem::RobbertyTenBattleStar("103");
    fight = lastSent<DceBattleStart>("DceBattleStart");
    EXPECT_EQ(fight.targetid(), "103");
    EXPECT_EQ(fight.sweep(), 1);
    EXPECT_EQ(PlunderSystem::getPlunderUid(), "103");
}

TEST_F(PlunderStateTest, ASweepOfRaidsOpensTheTenRaidResultsAlsoAfterThePlunderScreenClosed) {
    PlunderSystem::GetPlunderList();
    sendPieces({{100601, 1}});
    ASSERT_NE(PlunderPanel::instance(), nullptr);
    sendSweep({});
    sendSweep({1, 1});  // a stage sweep goes to the campaign
    EXPECT_EQ(PlunderOpenTen::instance(), nullptr);
    sendSweep({8, 8, 8});
    ASSERT_NE(PlunderOpenTen::instance(), nullptr);
    EXPECT_EQ(PlunderOpenTen::instance()->raids(), 3);
    // Closed so that the panel found after the last sweep must be a new one.
    PlunderOpenTen::instance()->closePanel();

    // A sweep that comes back once the plunder screen has closed still shows what the raids won.
    PlunderPanel::closePanelOnClick();
    sendSweep({8, 8});
    ASSERT_NE(PlunderOpenTen::instance(), nullptr);
    EXPECT_EQ(PlunderOpenTen::instance()->raids(), 2);
}

}  // namespace
