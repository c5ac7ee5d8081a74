// The battle's effect sheets and factories.
#include "fixture_battle_env.h"

#include "frame/Config.h"

namespace {

class EffectsTest : public fixture::BattleEnv {
protected:
    void SetUp() override {
        BattleEnv::SetUp();
        // Loaded afresh, so a test starts with the preloaded sheets and no skill sheets.
        EffectSystem::load();
    }
};

TEST_F(EffectsTest, SkillSheetsAreLoadedPerAnimatedActionAndClearedWithThePreloaded) {
    // Gunfire and torpedo have no animation: nothing to load.
    EffectSystem::initSkillEffect({fixture::SKILL_GUN, fixture::SKILL_TORPEDO, fixture::SKILL_GUN});
    EXPECT_TRUE(EffectSystem::skillSheets().empty());
    // One entry per action, repeats included.
    EffectSystem::initSkillEffect({fixture::SKILL_CARRIER, fixture::SKILL_GUN, fixture::SKILL_CARRIER});
    const std::string carrier = std::string(Config::RES_BATTLE_SKILL_PATH) + "skill_carrier";
    EXPECT_EQ(EffectSystem::skillSheets(), (std::vector<std::string>{carrier, carrier}));
    EffectSystem::clearEffect();
    EXPECT_TRUE(EffectSystem::skillSheets().empty());
    // clearEffect() empties the skill list only; the 19 preloaded sheets stay, with "VS" last.
    EXPECT_EQ(EffectSystem::preloadedSheets().size(), 19u);
    EXPECT_EQ(EffectSystem::preloadedSheets().back(), std::string(Config::RES_BATTLE_EFFECT_PATH) + "VS");
}

TEST_F(EffectsTest, FactoriesPickTheirSheetAndScaleTheirLength) {
    // A given number picks that sheet. Without one the choice is random between 1 and 2, so the
    // third burn is reached only by asking for it.
    EXPECT_EQ(EffectSystem::getHurtEff(3)->name(), "battle_burn3");
    for (int i = 0; i < 30; ++i) {
        const std::string random = EffectSystem::getHurtEff()->name();
        ASSERT_TRUE(random == "battle_burn1" || random == "battle_burn2") << random;
        const float s = EffectSystem::getTorpedoHit()->scaleX();
        ASSERT_GE(s, 0.8f);
        ASSERT_LE(s, 1.0f);
    }
    // A hit played once lasts PF x 1 s and then removes itself.
    BattleSystem::setBattleSpeed(3, false);
    auto parent = engine::Node::create();
    // Attached to the running scene so that frames() advances the hit's actions.
    engine::Director::instance().runningScene()->addChild(parent);
    auto hit = EffectSystem::getShipHitEff(1);
    parent->addChild(hit);
    // At speed 3 the one second shrinks to a third, 10 frames at 30 a second: the hit is still
    // attached after 8 frames and gone after 8 + 2.
    frames(8);
    EXPECT_EQ(hit->parent(), parent.get());
    frames(2);
    EXPECT_EQ(hit->parent(), nullptr);
    parent->removeFromParent();
}

}  // namespace
