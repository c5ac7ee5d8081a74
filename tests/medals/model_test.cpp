// The decoration tables and model: levels from experience, level caps, property values, the
// owned list a list reply brings, lookups by instance id and the scouted fleet's decorations.

#include "medals_env.h"

#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"

#include "lineup.pb.h"

namespace {

using namespace medalstest;

class ModelTest : public MedalsEnv {};

TEST_F(ModelTest, LevelsFollowTheStepsOfTheQuality) {
    // Quality 2 steps: 20 to level 2, 30 more to level 3; quality 3 steps are twice those.
    struct Case {
        long long exp;
        int quality, level;
    } cases[] = {{0, 2, 1}, {19, 2, 1}, {20, 2, 2}, {49, 2, 2}, {50, 2, 3}, {39, 3, 1}, {40, 3, 2},
                 {0, 1, 1}, {999999, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        EXPECT_EQ(MedalDecExpDataLib::getLevelByExp(c.exp, c.quality), c.level);
    }
    // Inside level 2 of quality 2 with 35: 15 gathered of the 30 it needs; no level from feeding a quality 1.
    EXPECT_EQ(MedalDecExpDataLib::getCurrentLVLExp(35, 2), 15);
    EXPECT_EQ(MedalDecExpDataLib::getExpForUpgradeByExp(35, 2), 30);
    EXPECT_EQ(MedalDecExpDataLib::getLevelUp(35, 15, 2), 1);
    EXPECT_EQ(MedalDecExpDataLib::getLevelUp(0, 5000, 1), 0);
    EXPECT_EQ(MedalDecSalvageDataLib::getCostById(0), 5000);
    EXPECT_EQ(MedalDecSalvageDataLib::getCostById(4), 80000);
}

TEST_F(ModelTest, CapsFollowThePlayersLevelAtOnce) {
    struct Case {
        int level, kind, cap;
    } cases[] = {{39, GUNNER, 0}, {40, GUNNER, 20}, {49, GUNNER, 20}, {50, GUNNER, 25}, {99, GUNNER, 45},
                 {100, GUNNER, 50}, {120, GUNNER, 60}, {100, LIFELINE, 50}, {120, LIFELINE, 50},
                 {40, SCRAP, 1}, {120, SCRAP, 1}, {39, SCRAP, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.kind));
        givenPlayer(c.level);
        EXPECT_EQ(DecorationDataSystem::getDecMaxLVL(c.kind), c.cap);
        EXPECT_EQ(DecorationDataSystem::unlock(), c.level >= 40);
    }
}

TEST_F(ModelTest, PropertyValuesGrowWithTheLevelAndPercentKindsAreHundredths) {
    struct Case {
        int kind;
        int level;
        const char* shown;
    } cases[] = {{SHARP, 1, "1.5%"}, {SHARP, 10, "15%"}, {BULWARK, 3, "45"}, {LIFELINE, 0, "0"}};
    for (const Case& c : cases) {
        auto r = MedalDecDataLib::getDataById(c.kind);
        ASSERT_TRUE(r);
        EXPECT_EQ(DecorationDataSystem::getPropValue(*r, c.level), c.shown);
    }
    EXPECT_FALSE(MedalDecDataLib::getDataById(99999));
}

TEST_F(ModelTest, TheListReplyIsTheOwnedStateAndLookupsPreferIt) {
    EXPECT_EQ(DecorationDataSystem::getPkgData(), nullptr);
    EXPECT_FALSE(DecorationDataSystem::isFull());
    sendList({{"a", WARD, 40, "501"}, {"b", WARD, 200, ""}}, 3);
    ASSERT_NE(DecorationDataSystem::getPkgData(), nullptr);
    EXPECT_EQ(DecorationDataSystem::getPkgData()->soulscene(), 3);
    ASSERT_EQ(DecorationDataSystem::getDecList().size(), 2u);
    // Two instances of one kind are two records, each with its own experience and level.
    auto a = DecorationDataSystem::getDecDataBySid("a");
    auto b = DecorationDataSystem::getDecDataBySid("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->lvl, 2);
    EXPECT_EQ(b->lvl, 4);
    EXPECT_EQ(a->equipedshipid, "501");
    b->name = "changed";
    EXPECT_NE(MedalDecDataLib::getDataById(WARD)->name, "changed");

    // A scouted fleet's decorations: ships with an id, in ship and slot order; the owned list wins.
    DseScoutSoldier scout;
    for (const char* id : {"0", "s2"}) {
        ScoutShip* ship = scout.add_ship();
        ship->set_id(id);
        SoulData* d = ship->mutable_soullist()->add_list();
        d->set_id(std::string(id) == "0" ? "hidden" : "a");
        d->set_soulid(ADMIRAL);
        d->set_point(0);
        SoulData* e = ship->mutable_soullist()->add_list();
        e->set_id("x" + std::string(id));
        e->set_soulid(SHARP);
    }
    MarineSystem::viewOtherPlayer("20000017");
    serverSends(scout);
    ASSERT_NE(MarinePanel::instance(), nullptr) << "the viewed line-up";
    EXPECT_EQ(DecorationDataSystem::getDecDataBySid("a")->id, WARD);
    EXPECT_EQ(DecorationDataSystem::getDecDataBySid("xs2")->id, SHARP);
    EXPECT_FALSE(DecorationDataSystem::getDecDataBySid("hidden"));
    EXPECT_FALSE(DecorationDataSystem::getDecDataBySid("nowhere"));
    frames(30);
    tap(MarinePanel::instance()->getChild("top"));
    ASSERT_EQ(MarinePanel::instance(), nullptr);

    sendList(many(299));
    EXPECT_FALSE(DecorationDataSystem::isFull());
    sendList(many(300));
    EXPECT_TRUE(DecorationDataSystem::isFull());
    // Every list reply replaces the last whole.
    EXPECT_FALSE(DecorationDataSystem::getDecDataBySid("b"));
}

}  // namespace
