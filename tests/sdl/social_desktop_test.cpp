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
    // From the harbour's award button to the centre with its four awards.
    void openCentre() {
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        engine::Node* award = hud("topRight", "btn_award_center");
        ASSERT_TRUE(playUntil([&] { return award->isVisible(); })) << "the award button";
        click(toolkit::findWidget<engine::Button>(award, "btn"));
        ASSERT_TRUE(playUntil([] { return AwardCenterPanel::instance() != nullptr; })) << "the award centre";
        play(30);
        ASSERT_EQ(AwardCenterPanel::instance()->awards().size(), 4u);
        ASSERT_NE(AwardCenterPanel::instance()->list(), nullptr);
    }
    // The "Accept" button of the built row that shows that award, or null.
    static engine::Button* acceptOf(int index) {
        for (const List::DisplayItem& d : AwardCenterPanel::instance()->list()->getDisplayItems())
            if (d.item && d.index == index)
                return toolkit::findWidget<engine::Button>(toolkit::findWidget(d.item->view().get(), "btn_accept"), "btn_red");
        return nullptr;
    }
};

// Opened, the list shows rows down to the window's foot: the third award half in view, not an
// empty strip below the first two.
TEST_F(AwardCentreEndDesktopTest, OpenedTheListShowsRowsDownToTheWindowsFoot) {
    ASSERT_NO_FATAL_FAILURE(openCentre());
    List* list = AwardCenterPanel::instance()->list();
    list->updateBoundingBox_();
    const engine::Rect window = list->boundingBox_;
    shot("award-centre-open.png");
    std::optional<float> bottom;
    for (const auto& d : list->getDisplayItems())
        if (auto r = d.item ? testsupport::drawnBox(d.item->view().get()) : std::nullopt)
            bottom = std::min(bottom.value_or(r->minY()), r->minY());
    ASSERT_TRUE(bottom.has_value()) << "no row drawn";
    EXPECT_LE(*bottom, window.minY() + 1) << "an empty strip of " << *bottom - window.minY() << " below the rows";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

TEST_F(AwardCentreEndDesktopTest, AtItsEndTheListShowsRowsUpToTheWindowsTop) {
    ASSERT_NO_FATAL_FAILURE(openCentre());
    AwardCenterPanel* centre = AwardCenterPanel::instance();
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

// A drag begun on the second row's "Accept" scrolls the list to its end; the button moved with its
// row and was under the finger at the release, yet accepts nothing.
TEST_F(AwardCentreEndDesktopTest, ADragBegunOnARowsAcceptScrollsTheListAndAcceptsNothing) {
    ASSERT_NO_FATAL_FAILURE(openCentre());
    AwardCenterPanel* centre = AwardCenterPanel::instance();
    engine::Button* accept = acceptOf(2);
    ASSERT_NE(accept, nullptr);
    const std::optional<engine::Vec2> at = sdltest::drawnClickPoint(accept);
    ASSERT_TRUE(at.has_value()) << "the second row's button is not drawn";
    drag(*at, {at->x, at->y + 150});
    play(30);
    EXPECT_EQ(centre->list()->getTailIndex(), 4) << "the list did not scroll";
    shot("award-centre-dragged-from-accept.png");
    EXPECT_EQ(AwardAcceptPanel::instance(), nullptr) << "an award was accepted";
    EXPECT_EQ(centre->awards().size(), 4u);
}

// "Accept" on the first row, and at once a press on "Accept all" held while the reply's popup
// opens over it: the press is the engine's to cancel, and lifting the finger accepts no more.
TEST_F(AwardCentreEndDesktopTest, APressHeldWhileTheReplysPopupOpensOverItAcceptsNothing) {
    ASSERT_NO_FATAL_FAILURE(openCentre());
    engine::Button* accept = acceptOf(1);
    engine::Node* all = AwardCenterPanel::instance()->getChild("btn_acceptAll");
    ASSERT_NE(accept, nullptr);
    const std::optional<engine::Vec2> one = sdltest::drawnClickPoint(accept);
    const std::optional<engine::Vec2> every = sdltest::drawnClickPoint(toolkit::findWidget<engine::Button>(all, "btn_red"));
    ASSERT_TRUE(one && every);
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, *one);
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, *one);
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, *every);
    ASSERT_TRUE(playUntil([] { return AwardAcceptPanel::instance() != nullptr; })) << "the first award's popup";
    play(5);
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, *every);
    play(30);
    shot("award-centre-popup-over-a-press.png");
    ASSERT_NE(AwardCenterPanel::instance(), nullptr);
    EXPECT_EQ(AwardCenterPanel::instance()->awards().size(), 3u) << "the held \"Accept all\" acted";
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
}

}  // namespace
