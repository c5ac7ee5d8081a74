// The arena's state from the server's replies: the fight list at the ranks around the top ten,
// the one-shot opening of the hub, the pirate and transport slots and the honour brackets.

#include "arena_env.h"

#include "support/ScreenEnv.h"

namespace {

using namespace arenatest;

class ArenaStateTest : public ArenaEnv {};

TEST_F(ArenaStateTest, TheFightListTakesTheTopTenOnlyAboveRankTenAndFindsTheOwnRow) {
    struct Case {
        int rank;
        std::vector<std::string> uids;
        int position;
    };
    const Fleet shared{"20000007", 8};  // in the top ten and a target
    const Fleet above{"30000001", 12}, enemy{"30000002", 14}, own{kOwnUid, 11};
    std::vector<std::string> withTop;
    for (const auto& f : topTen()) withTop.push_back(f.uid);
    withTop.insert(withTop.end(), {"30000001", "30000002"});
    for (const Case& c : {Case{9, withTop, 9}, Case{10, {"20000007", "30000001", "30000002"}, 10},
                          Case{11, {"20000007", kOwnUid, "30000001", "30000002"}, 2},
                          Case{0, {"20000007", "30000001", "30000002"}, 0}}) {
        SCOPED_TRACE(c.rank);
        sendData(c.rank);
        std::vector<Fleet> targets{shared, above};
        if (c.rank == 11) targets.push_back(own);
        targets.push_back(enemy);  // a target who is also an enemy shows as an enemy
        sendList(topTen(), targets, {enemy});
        EXPECT_EQ(uids(), c.uids);
        EXPECT_EQ(ArenaPanel::index(), c.position);
        for (const auto& r : ArenaSystem::getItemList()) {
            if (r.serverData.uid() == "20000007") {
                EXPECT_EQ(r.type, ArenaSystem::ROW_TARGET);
            }
            if (r.serverData.uid() == "30000002") {
                EXPECT_EQ(r.type, ArenaSystem::ROW_ENEMY);
            }
        }
        EXPECT_EQ(ArenaSystem::getTop10List().size(), 10u);
    }
}

TEST_F(ArenaStateTest, AListBeforeAnyStandingReadsAsEmptyAndOpensNothing) {
    ArenaPanel::setIndex(4);
    sendList(topTen(), {{"30000001", 12}}, {});
    EXPECT_EQ(uids(), std::vector<std::string>{"30000001"});
    EXPECT_EQ(ArenaPanel::index(), 4);
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
    EXPECT_EQ(ArenaSystem::remainCount(), 0);
}

TEST_F(ArenaStateTest, TheHubOpensOnceOnTheFirstAnswerThatGrantsIt) {
    PlayerOptData::setLevel(30);
    ArenaSystem::SetOpenArenaPanel(true);
    sendData(120);
    sendEnter(0);  // refused: nothing opens, the flag stays
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
    sendList({}, {{"30000001", 110}}, {});
    ASSERT_NE(ActiveGamePanel::instance(), nullptr);
    ActiveGamePanel::closePanelOnClick();
    BasePanel::flushClosed();

    ArenaSystem::SetOpenArenaPanel(true);
    sendEnter(1);
    ActiveGamePanel* hub = ActiveGamePanel::instance();
    ASSERT_NE(hub, nullptr);
    sendList({}, {{"30000001", 110}}, {});
    EXPECT_EQ(ActiveGamePanel::instance(), hub);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
    ActiveGamePanel::closePanelOnClick();
    BasePanel::flushClosed();
    sendList({}, {{"30000001", 110}}, {});
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
}

TEST_F(ArenaStateTest, SlotsStartAtTwoLoseTheirFightsAndCloseBelowTheirGate) {
    PlayerOptData::setLevel(30);
    sendSlots({{1, 2}, {7, 1}, {5, 1}, {5, 1}});
    EXPECT_EQ(ArenaSystem::GetPirate1Count(), 0);
    EXPECT_EQ(ArenaSystem::GetPirateAllCount(), 4);
    EXPECT_EQ(ArenaSystem::GetLine2Count(), 0);
    EXPECT_EQ(ArenaSystem::GetLineAllCount(), 4);
    // Below the slots' gate (level 20 for every slot of the sample table) all read 0.
    PlayerOptData::setLevel(19);
    sendSlots({});
    EXPECT_EQ(ArenaSystem::GetPirateAllCount() + ArenaSystem::GetLineAllCount(), 0);
    // A level-up changes nothing until the next list.
    PlayerOptData::setLevel(20);
    EXPECT_EQ(ArenaSystem::GetPirateAllCount(), 0);
}

TEST_F(ArenaStateTest, ARankFindsTheBracketItStartsInAndOutsideTheTableTheLast) {
    for (auto [rank, start] : {std::pair{1, 1}, {10, 1}, {11, 11}, {100, 51}, {101, 101}, {5000, 101}, {0, 101}})
        EXPECT_EQ(ArenaScoreDataLib::getDataById(rank)->rank, start) << rank;
    PlayerOptData::setViplevel(0);
    EXPECT_EQ(ArenaScoreDataLib::honourFor(60), 120);
    PlayerOptData::setViplevel(3);  // 6 per cent: 7.2 more, rounded up
    EXPECT_EQ(ArenaScoreDataLib::honourFor(60), 128);
}

}  // namespace
