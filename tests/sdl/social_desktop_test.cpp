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

#include <optional>
#include <string>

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

// Four awards, two built at a time in a window with room for two and a half: dragged far past
// the end and let go, the list rests with its last award at the bottom and rows up to the
// window's top edge, with no empty strip above them.
class AwardCentreEndDesktopTest : public SocialDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override {
        SocialDesktopTest::adjustScenario(scenario);
        auto& awards = scenario.raw["mail"]["awards"];
        awards = nlohmann::json::array();
        for (int i = 1; i <= 4; ++i)
            awards.push_back({{"id", "a" + std::to_string(i)}, {"awardid", 1}, {"ago", 600 * i},
                              {"drops", {{{"type", 3}, {"id", 0}, {"count", 1000 * i}}}}});
    }
};

TEST_F(AwardCentreEndDesktopTest, AtItsEndTheListShowsRowsUpToTheWindowsTop) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    engine::Node* award = hud("topRight", "btn_award_center");
    ASSERT_TRUE(playUntil([&] { return award->isVisible(); })) << "the award button";
    click(toolkit::findWidget<engine::Button>(award, "btn"));
    ASSERT_TRUE(playUntil([] { return AwardCenterPanel::instance() != nullptr; })) << "the award centre";
    play(30);
    AwardCenterPanel* centre = AwardCenterPanel::instance();
    ASSERT_EQ(centre->awards().size(), 4u);
    List* list = centre->list();
    ASSERT_NE(list, nullptr);
    list->updateBoundingBox_();
    const engine::Rect window = list->boundingBox_;

    // From the left of the lowest row (its texts, clear of its button) up 450 points: the 185
    // to the end and far past it.
    const engine::Vec2 from{window.origin.x + 150, window.origin.y + 30};
    drag(from, {from.x, from.y + 450});
    play(30);
    ASSERT_FALSE(list->isGliding());
    shot("award-centre-end.png");
    EXPECT_EQ(list->getTailIndex(), 4);
    const std::optional<float> top = drawnRowsTop(*list);
    ASSERT_TRUE(top.has_value()) << "no row drawn";
    EXPECT_GE(*top, window.maxY() - 1) << "an empty strip of " << window.maxY() - *top << " above the rows";
}

}  // namespace
