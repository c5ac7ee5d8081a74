// The widgets and moves the steps reach by name: the client's module list registers every one of
// them, and a name no screen registered finds nothing and does nothing.

#include "game/client_env.h"

#include "arena/ActiveGamePanel.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTargets.h"
#include "tutorial/TutorialRegistry.h"

namespace {

namespace reg = TutorialRegistry;

class RegistryTest : public clienttest::ClientTest {};

TEST_F(RegistryTest, TheModuleListRegistersEveryNameTheStepsUse) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (std::string_view name : reg::names::kTargets) EXPECT_TRUE(reg::hasTarget(name)) << "unregistered: " << name;
    for (std::string_view name : reg::names::kActions) EXPECT_TRUE(reg::hasAction(name)) << "unregistered: " << name;
    for (std::string_view name : reg::names::kNumbers) EXPECT_TRUE(reg::hasNumber(name)) << "unregistered: " << name;
    for (std::string_view name : reg::names::kTexts) EXPECT_TRUE(reg::hasText(name)) << "unregistered: " << name;
}

// The arena can leave the challenge hub open beneath it: the step that leads on to the line-up
// closes the hub by its name before pointing at the line-up button.
TEST_F(RegistryTest, TheStepAfterTheArenaClosesTheHubLeftOpen) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_ship"), "btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    TutorialManager::state().model = true;
    TutorialManager::setMainStep(93);
    TutorialManager::RunStep();
    play(5);
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
    ASSERT_NE(TutorialManager::state().currentOverlay, nullptr) << "the line-up button";
    EXPECT_EQ(TutorialManager::state().currentOverlay->parent(), TutorialManager::hudContainer());
}

TEST(Registry, AnUnregisteredNameFindsNothingAndDoesNothing) {
    EXPECT_EQ(reg::target("NoSuchPanel.widget", 1), nullptr);
    EXPECT_FALSE(reg::act("NoSuchPanel.close"));
    EXPECT_FALSE(reg::hasTarget("NoSuchPanel.widget"));
    EXPECT_EQ(reg::number("NoSuchRecord.value"), 0);
    EXPECT_EQ(reg::text("NoSuchRecord.value"), "");
}

}  // namespace
