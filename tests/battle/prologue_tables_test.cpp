/*
 * Starts the scripted fight, which needs no outcome or rounds from the test, and follows it to its
 * end. It first checks the two fleets, then the round data built for them, and last the order in
 * which the actions are played. The fight has no battle result, so it must close with a guide
 * dialogue and no result screen.
 */
#include "fixture_battle_env.h"

#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/SceneSystem.h"

#include <algorithm>

using namespace fixture;

namespace {

class PrologueTest : public BattleEnv {};

TEST_F(PrologueTest, TheScriptedFightPlaysFromItsTwoTables) {
    BattleSystem::startVirtualBattle();
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_VIRTUAL);

    // Ship 9 (isMine 3) is in neither fleet; positions 5 and 2 give slots 2 and 1.
    auto l = BattleSystem::getLeftTeam();
    auto r = BattleSystem::getRightTeam();
    ASSERT_TRUE(l && r);
    EXPECT_EQ(l->name, "Allied Fleet");
    EXPECT_EQ(r->name, "Enemy Fleet");
    ASSERT_EQ(l->list.size(), 2u);
    EXPECT_EQ(l->list[0]->id(), "2");
    EXPECT_EQ(l->list[0]->pos, 1);
    EXPECT_EQ(l->list[1]->id(), "1");
    EXPECT_EQ(l->list[1]->pos, 2);
    // The captain is the same object as the list entry, not a copy; here it is ship 1, second in
    // slot order.
    EXPECT_EQ(l->captainOptData, l->list[1]);
    EXPECT_EQ(l->list[1]->dataType, BattleShipOptData::TYPE_VIRTUAL);
    ASSERT_TRUE(l->list[1]->baseData);
    EXPECT_EQ(l->list[1]->baseData->modelId, 12);
    EXPECT_EQ(r->list.size(), 2u);
    EXPECT_EQ(r->uid, "1");
    EXPECT_EQ(BattleSystem::getBattleResult(), nullptr);

    // The list row reaches ship 3 with a hit and ship 4 with a critical; status 3 is a miss.
    const DseBattleInfo& info = VirtualBattleRoundDataLib::getRoundData();
    // Asserted, because the lines below index into both rounds.
    ASSERT_EQ(info.info().roundlist_size(), 2);
    // The second action of round 1, which appears as "action 3" in the trace below.
    const BattleAction& miss = info.info().roundlist(0).actionlist(1);
    EXPECT_FALSE(miss.targetlist(0).hit());
    const BattleAction& strike = info.info().roundlist(1).actionlist(0);
    ASSERT_EQ(strike.targetlist_size(), 2);
    EXPECT_EQ(strike.targetlist(0).id(), "3");
    EXPECT_TRUE(strike.targetlist(0).hit());
    EXPECT_FALSE(strike.targetlist(0).cri());
    EXPECT_TRUE(strike.targetlist(1).cri());
    EXPECT_EQ(strike.targetlist(1).maxhp(), 1500);
    EXPECT_EQ(strike.targetlist(1).damage(), 1500);

    seconds(1.1);
    sceneEnds();  // the first guide dialogue's tap
    playThrough();
    EXPECT_EQ(actions(), (std::vector<std::string>{"round 1/2", "action 2", "action 3", "round 2/2", "action 1"}));
    // The guide's second words stand in for a result screen.
    int second = 0;
    // Counts by text as well as by node name, so a dialogue with other words is passed over and a
    // second copy of this one would fail the test.
    for (const auto& child : SceneSystem::uiLayer()->children()) {
        auto* text = child->name() == "demo_girl_dialogue" ? child->findChild<engine::Label>("demo_girl_text") : nullptr;
        if (text && text->string() == Config_LocaleText::lang("demo_girl_words_2")) ++second;
    }
    EXPECT_EQ(second, 1);
    EXPECT_EQ(resultScreen(), "");
}

}  // namespace
