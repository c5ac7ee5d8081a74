// The opening prologue of a new player in a real window (software renderer on a private X server)
// against the in-process stand-in: after the login the scripted fight opens with the guide's
// words over it; a click on them starts the fight's rounds. The saved frames show both.

#include "HarbourDesktopEnv.h"

#include "battle/BattleSystem.h"
#include "battle/BattleUI.h"
#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "support/NodeCheck.h"
#include "toolkit/SceneSystem.h"

namespace {

class PrologueDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    PrologueDesktopTest() : HarbourDesktopEnv("velmora-prologue") {}
    void adjustScenario(standin::Scenario& scenario) override { withoutARole(scenario); }
};

TEST_F(PrologueDesktopTest, ANewPlayerSeesTheScriptedFightWithTheGuidesWords) {
    ASSERT_NO_FATAL_FAILURE(logInAsVisitor());

    ASSERT_TRUE(playUntil([] { return guideWords("demo_girl_words_1") != nullptr; })) << "the guide over the fight";
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_VIRTUAL);
    play(10);
    const sdltest::Picture words = shot("1-prologue-guide.png");
    EXPECT_EQ(sdltest::clearedSamples(words, 1136, 640), 0);
    engine::Node* box = guideWords("demo_girl_words_1")->findChild("panel_tutorial");
    ASSERT_NE(box, nullptr);
    const engine::Rect boxArea = box->cascadeBoundingBox();

    click(guideWords("demo_girl_words_1"));
    ASSERT_TRUE(playUntil([] { return guideWords("demo_girl_words_1") == nullptr; }));
    play(60);
    const sdltest::Picture fight = shot("2-prologue-fight.png");
    EXPECT_EQ(sdltest::clearedSamples(fight, 1136, 640), 0);
    // The dialogue box is gone from where it stood.
    EXPECT_GT(changed(fight, words, boxArea, 24), 60);
    EXPECT_NE(SceneSystem::currentUIAs<BattleUI>(), nullptr);
}

}  // namespace
