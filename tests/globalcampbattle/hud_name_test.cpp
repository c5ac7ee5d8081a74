// The cross-server map's HUD names the player, as the camp battle's and the harbour's do.

#include "globalcamp_env.h"

#include "support/TextCheck.h"

namespace {

using namespace globaltest;

class GlobalHudNameTest : public GlobalEnv {};

TEST_F(GlobalHudNameTest, TheHudShowsThePlayersName) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    engine::Node* name = ghud("topLeft", "txt_userName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(shown(name));
    EXPECT_EQ(testsupport::shownText(name), "Captain Ardent");
}

}  // namespace
