// The whole client against the stand-in: screens of other features set the home HUD's marks as
// they close, and the HUD on show redraws them at once.

#include "client_env.h"

#include "arena/ActiveGamePanel.h"
#include "harbour/CanUseSystem.h"

namespace {

using clienttest::ClientTest;

class HudBadgesClientTest : public ClientTest {};

TEST_F(HudBadgesClientTest, TheChallengeHubAndTheShopRedrawTheirMarksOnTheHudAsTheyClose) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    struct Case {
        const char* what;
        const char* button;  // on the HUD
        const char* group;   // of the mark
        const char* mark;
        bool (*flag)();
        void (*clear)(bool);
    };
    const Case cases[] = {
        {"the challenge hub", "bottomRight/btn_ship/btn", "bottomRight", "hav_flag_5", CanUseSystem::getGuardUseFlag,
         CanUseSystem::setGuardUseFlag},
        {"the shop", "bottomLeft/btn_shop/btn_shop", "bottomLeft", "shop_flag", CanUseSystem::getShopUseFlag,
         CanUseSystem::setShopUseFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path(c.button);
        const auto slash = path.find('/');
        tap(hud(path.substr(0, slash), path.substr(slash + 1)));
        ASSERT_TRUE(playUntil([] { return topPanel() != nullptr; })) << "the screen opens";
        play(30);  // its opening grows it in
        c.clear(false);  // whatever the login left, the close sets the mark again
        tap(panelWidget("btn_close"));
        ASSERT_TRUE(playUntil([] { return topPanel() == nullptr; })) << "its close button";
        ASSERT_TRUE(c.flag()) << "the level-30 player has attempts and tickets left";
        engine::Node* mark = hud(c.group, c.mark);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible()) << "the HUD on show redraws the mark";
    }
}

}  // namespace
