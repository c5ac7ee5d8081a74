// The camp battle's HUD names the player, as the harbour's does.

#include "campbattle_env.h"

#include "support/TextCheck.h"

namespace {

using namespace camptest;

class CampHudNameTest : public CampEnv {};

TEST_F(CampHudNameTest, TheHudShowsThePlayersName) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    engine::Node* name = hud("topLeft", "txt_userName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(shown(name));
    EXPECT_EQ(testsupport::shownText(name), "Captain Ardent");
}

}  // namespace
