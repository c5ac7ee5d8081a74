// Friends, mail and the award centre as a player reaches them on the desktop: the whole client in
// a real window (software renderer on a private X server) against the in-process stand-in game
// server and web service of the sample scenario, its player raised to the friends' level. Mouse
// clicks take the player from the harbour to the mail screen, the friends screen and the award
// centre; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "engine/Widgets.h"
#include "harbour/BaseUI.h"
#include "social/AwardCenterPanel.h"
#include "social/EmailPanel.h"
#include "social/FriendsPanel.h"
#include "support/NodeCheck.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace {

class SocialDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    SocialDesktopTest() : HarbourDesktopEnv("velmora-social") {}
    // The player at the friends' level, with a supply crate of shells to claim.
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 25;
        scenario.raw["mail"]["prop"].push_back({{"id", "p3"}, {"mailid", 40}, {"ago", 60},
                                                {"param", {"Captain Ardent", "1401"}},
                                                {"props", {{{"id", 1401}, {"count", 3}}}}});
    }

    engine::Node* hud(std::string_view group, std::string_view path) {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        return ui ? ui->widget(group, path) : nullptr;
    }
    void closeTop() {
        BasePanel::CloseAllPanel();
        play(20);
    }
    void settle() {
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        play(10);
    }
};

TEST_F(SocialDesktopTest, ThePlayerOpensMailFriendsAndTheAwardCentreFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The home menu shows the mail button; the screen opens on the system list.
    ASSERT_NO_FATAL_FAILURE(openMail());
    ASSERT_NE(EmailPanel::instance()->list(), nullptr);
    EXPECT_EQ(EmailPanel::instance()->rows().size(), 4u);
    const sdltest::Picture mail = shot("2-mail.png");
    EXPECT_EQ(sdltest::clearedSamples(mail, 1136, 640), 0);
    EXPECT_GT(changed(mail, harbour, EmailPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "");
    click(toolkit::findWidget<engine::Button>(EmailPanel::instance()->getChild("btn_box"), "btn"));
    play(20);
    EXPECT_EQ(EmailPanel::instance()->tab(), EmailPanel::TAB_PROP);
    EXPECT_EQ(EmailPanel::instance()->rows().size(), 3u);
    shot("3-mail-attachments.png");
    EXPECT_EQ(testsupport::screenFaults(), "");
    closeTop();

    // The friends button asks for the four lists; the screen opens on the friend list.
    ASSERT_NO_FATAL_FAILURE(openFriends());
    ASSERT_NE(FriendsPanel::instance()->list(1), nullptr);
    EXPECT_EQ(FriendsPanel::instance()->list(1)->getDisplayItems().size(), 2u);
    const sdltest::Picture friends = shot("4-friends.png");
    EXPECT_EQ(sdltest::clearedSamples(friends, 1136, 640), 0);
    EXPECT_GT(changed(friends, harbour, FriendsPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "");
    click(toolkit::findWidget<engine::Button>(FriendsPanel::instance()->getChild("btn_4"), "btn"));
    settle();
    EXPECT_EQ(FriendsPanel::instance()->tab(), 4);
    shot("5-friends-stamina.png");
    EXPECT_EQ(testsupport::screenFaults(), "");
    closeTop();

    // The awards the server pushed at login show the award button.
    engine::Node* award = hud("topRight", "btn_award_center");
    ASSERT_TRUE(playUntil([&] { return award->isVisible(); })) << "the award button";
    click(toolkit::findWidget<engine::Button>(award, "btn"));
    ASSERT_TRUE(playUntil([] { return AwardCenterPanel::instance() != nullptr; })) << "the award centre";
    play(30);
    EXPECT_EQ(AwardCenterPanel::instance()->awards().size(), 2u);
    const sdltest::Picture awards = shot("6-award-centre.png");
    EXPECT_EQ(sdltest::clearedSamples(awards, 1136, 640), 0);
    EXPECT_EQ(testsupport::screenFaults(), "");
}

}  // namespace
