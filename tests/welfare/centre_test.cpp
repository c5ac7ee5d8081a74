// The welfare centre in the running client against the stand-in: opened from the harbour and by
// each open mode, the tabs a player sees by level, VIP level and record, the red dots and the home
// badge, the refresh ids of the replies, the toasts of a closed screen, the reward-received popup,
// the mystery-shop countdown and the tutorial's tab calls.

#include "welfare_env.h"

#include "ReplyKit.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "harbour/BaseUI.h"
#include "toolkit/BasePanel.h"
#include "frame/StartUp.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"

#include "player.pb.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace welfaretest {
namespace {

using Mode = ActivitySystem::Mode;

class WelfareCentreTest : public WelfareEnv {
protected:
    // The player section of the scenario; a fixture below changes it.
    virtual nlohmann::json player() const { return {{"name", "Captain Ardent"}, {"level", 25}, {"viplevel", 0}}; }
    std::string scenario() const override {
        auto s = nlohmann::json::parse(WelfareEnv::scenario());
        const nlohmann::json p = player();
        for (const auto& [k, v] : p.items()) s["player"][k] = v;
        return s.dump();
    }

    // --- moves --------------------------------------------------------------------------------
    static void tapAt(engine::Vec2 p) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(p);
        touch.ended(p);
    }
    static void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        tapAt(testsupport::boxCentre(n));
    }
    // The harbour's welfare button, as the player taps it.
    bool tapWelfareButton() {
        BaseUI* ui = BaseUI::current();
        engine::Node* b = ui ? ui->widget("bottomRight", "btn_huodong/btn") : nullptr;
        if (!b || !b->isVisibleInTree()) return false;
        tapAt(testsupport::boxCentre(b));
        return playUntil([] { return ActivityPanel::isopen() && LoadingFrame::overlay() == nullptr; });
    }

    // --- what the player sees -----------------------------------------------------------------
    // The shown row of the tab column for a tab, or null while it has none in view.
    static ActivityRow* tabRow(int tab) {
        ActivityPanel* p = ActivityPanel::instance();
        if (!p || !p->tabList()) return nullptr;
        const auto& visible = p->visibleTabs();
        ActivityRow* found = nullptr;
        p->tabList()->runFuncDisplayItems([&](ListItem* item, int index) {
            if (item && index >= 1 && index <= static_cast<int>(visible.size()) && visible[size_t(index - 1)] == tab)
                found = dynamic_cast<ActivityRow*>(item);
        });
        return found;
    }
    // Whether a tab's row shows its red dot; none without a shown row.
    static std::optional<bool> dotOf(int tab) {
        ActivityRow* row = tabRow(tab);
        if (!row) return std::nullopt;
        engine::Node* flag = toolkit::findWidget(row->layout_.get(), "flag");
        return flag && flag->isVisible();
    }
    // The highlighted tabs.
    static std::vector<int> highlighted() {
        std::vector<int> out;
        if (const ActivityPanel* p = ActivityPanel::instance())
            for (const auto& t : p->tabs())
                if (t.isActive) out.push_back(t.id);
        return out;
    }
    static ActivityPanel& centre() { return *ActivityPanel::instance(); }
    static int shownTab() { return ActivityPanel::isopen() ? centre().shownTab() : 0; }
    static int sentData() { return platform::Log::count("message sent...DceActivityData"); }
    // Closes the centre by its button, as the player does.
    void tapClose() {
        auto* close = centre().getChild("close");
        tapNode(close);
        play(2);
    }
    bool reopen(Mode mode = Mode::First) {
        if (ActivityPanel::isopen()) ActivityPanel::closeActivityPanel();
        play(2);
        return openCentre(mode);
    }
    // Arms the popup as a claim does, claims, and waits for the reply's data.
    bool claimWithPopup(int id, int itemId) {
        ActivitySystem::setActivityShowPanelFlag(true);
        ActivitySystem::setActivityShowPanelItemId(itemId);
        SocketSender::getActivityGift(id);
        return playUntil([] { return ActivityShowPanel::instance() != nullptr && LoadingFrame::overlay() == nullptr; });
    }
    static engine::Node* popupCell(int k) {
        ActivityShowPanel* p = ActivityShowPanel::instance();
        return p ? toolkit::findWidget(p->getChild("middle"), "item_" + std::to_string(k)) : nullptr;
    }
    static std::string cellName(int k) {
        auto* l = toolkit::findWidget<engine::Label>(popupCell(k), "item_name");
        return l ? l->string() : std::string();
    }
    // The player's level and VIP level, on the server's record too, which later player data repeat.
    void setPlayer(int level, int vip) {
        if (DseUserData* r = standin::recordOf(server())) {
            r->set_level(level);
            r->set_viplevel(vip);
        }
        PlayerOptData::setLevel(level);
        PlayerOptData::setViplevel(vip);
    }
    static bool homeBadge() {
        engine::Node* b = BaseUI::current() ? BaseUI::current()->widget("bottomRight", "hav_flag_1") : nullptr;
        return b && b->isVisible();
    }
};

TEST_F(WelfareCentreTest, HarbourButtonOpensOnTheFirstShownTabAndTheCloseButtonClosesIt) {
    ASSERT_TRUE(tapWelfareButton());
    EXPECT_EQ(centre().visibleTabs(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 10, 12, 13}));
    EXPECT_EQ(shownTab(), 1);
    EXPECT_EQ(highlighted(), std::vector<int>{1});
    ASSERT_NE(tabRow(1), nullptr);
    auto* name = toolkit::findWidget<engine::Label>(tabRow(1)->layout_.get(), "item_name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->string(), lang("panel_reward_txt_comment_title_1"));
    EXPECT_EQ(centre().contentArea(), centre().getChild("panel_1"));

    tapClose();
    EXPECT_FALSE(ActivityPanel::isopen());
}

TEST_F(WelfareCentreTest, EachOpenModeShowsItsTabWithOnlyItsHighlight) {
    struct Case {
        Mode mode;
        int tab;
    };
    // Recharge rewards and spending rebate have no row here (countdown over, event closed): their
    // content shows all the same.
    for (const Case c : {Case{Mode::MonthSignIn, 6}, Case{Mode::RechargeRewards, 9}, Case{Mode::SpendingRebate, 11}}) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(reopen(c.mode));
        EXPECT_EQ(shownTab(), c.tab);
        EXPECT_EQ(highlighted(), std::vector<int>{c.tab});
        if (ActivityRow* first = tabRow(1)) {
            engine::Node* light = toolkit::findWidget(toolkit::findWidget(first->layout_.get(), "item"), "light_box");
            EXPECT_FALSE(light && light->isVisible()) << "the first tab's row lost its highlight";
        }
    }
}

TEST_F(WelfareCentreTest, TutorialTabCallsBuildTheirTabsAndMoveTheHighlightThere) {
    ASSERT_TRUE(openCentre());
    struct Case {
        int n, tab;
    };
    for (const Case c : {Case{5, 5}, Case{6, 7}, Case{4, 7}}) {
        ActivityPanel::showPanelByIndex(c.n);
        EXPECT_EQ(shownTab(), c.tab) << c.n;
        EXPECT_EQ(highlighted(), std::vector<int>{c.tab});
    }
}

TEST_F(WelfareCentreTest, AReplyRebuildsTheTabOfItsIdWhereverThePlayerIs) {
    ASSERT_TRUE(openCentre());
    ASSERT_NE(tabRow(2), nullptr);
    tapNode(tabRow(2)->view().get());
    play(2);
    EXPECT_EQ(shownTab(), 2);
    EXPECT_EQ(highlighted(), std::vector<int>{2});
    EXPECT_EQ(dotOf(5), true) << "today's sign-in is waiting";

    SocketSender::getActivityGift(3);
    ASSERT_TRUE(playUntil([] { return shownTab() == 5 && data() && data()->signin_received(); }));
    play(5);
    EXPECT_EQ(highlighted(), std::vector<int>{5}) << "the column lights what the content shows";
    EXPECT_EQ(dotOf(5), false);

    // A refusal rebuilds its tab too, then shows its toast.
    ActivityPanel::showPanelByIndex(6);
    SocketSender::getActivityGift(3);
    EXPECT_TRUE(toasted(lang("panel_reward_txt_window_1")));
    EXPECT_EQ(shownTab(), 5);
    // An id without a tab of this screen rebuilds nothing.
    ActivityPanel::showPanelByIndex(6);
    SocketSender::getActivityGift(12);
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    play(5);
    EXPECT_EQ(shownTab(), 7);
}

TEST_F(WelfareCentreTest, AClosedScreenShowsNoToastAndBuildsNothing) {
    // The sign-in: the oil supply is outside its hours at the fixture's clock.
    SocketSender::getActivityGift(3);
    ASSERT_TRUE(playUntil([] { return data() && data()->signin() == 3; }));
    play(10);
    EXPECT_EQ(testsupport::newestToast(), "");
    EXPECT_FALSE(ActivityPanel::isopen());
}

TEST_F(WelfareCentreTest, SignInPopupShowsTheGiftOfTheDayAndItsButtonClosesOnlyThePopup) {
    ASSERT_TRUE(openCentre());
    ASSERT_TRUE(claimWithPopup(3, 3));
    ActivityShowPanel* p = ActivityShowPanel::instance();
    EXPECT_EQ(p->kind(), 3);
    auto* title = p->getChild<engine::Label>("txt_introduce");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), lang("panel_reward_show_title_txt_comment"));
    // Day 3 gives one reward: the other cells are hidden.
    EXPECT_TRUE(popupCell(1)->isVisible());
    EXPECT_EQ(cellName(1), "6000" + lang("panel_reward_txt_comment_1"));
    for (int k = 2; k <= 4; ++k) EXPECT_FALSE(popupCell(k)->isVisible()) << k;
    // The border is drawn over everything else.
    ASSERT_FALSE(p->layout()->children().empty());
    EXPECT_EQ(p->layout()->children().back().get(), p->getChild("frame"));

    // A second popup while one is shown is ignored.
    ActivityShowPanel::open(4, 3);
    EXPECT_EQ(ActivityShowPanel::instance(), p);

    tapNode(toolkit::findWidget(p->getChild("btn_red"), "btn_red"));
    play(2);
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
    EXPECT_TRUE(ActivityPanel::isopen());
}

TEST_F(WelfareCentreTest, InvitationPreviewHasItsTitleAndItsCellsOpenTheRewardList) {
    ActivityShowPanel::open(ActivityShowPanel::PREVIEW, 331);
    ActivityShowPanel* p = ActivityShowPanel::instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getChild<engine::Label>("txt_introduce")->string(), lang("panel_reward_show_title_txt_comment_1"));
    EXPECT_FALSE(popupCell(4)->isVisible());
    tapNode(popupCell(1));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Medals));
    EXPECT_EQ(BagChestOpenPanel::instance()->rowCount(), 1);
    BagChestOpenPanel::close();
    play(2);
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr) << "closing the list closes the preview";
}

TEST_F(WelfareCentreTest, MysteryShopCountdownAsksAtEachExpiryUntilTheTabIsLeft) {
    ASSERT_TRUE(openCentre());
    ActivityPanel::refreshPanel(11);
    ASSERT_EQ(shownTab(), 8);
    // What the mystery-shop tab does once built: its layout is the live view, its countdown runs.
    ActivityPanel& p = centre();
    p.live.misteryShop = p.loadTab("panel_activity_misteryShop");
    p.misteryShopCountdown = {2, true};
    const int before = sentData();
    seconds(2.5);
    EXPECT_EQ(sentData(), before) << "two seconds left, then zero";
    seconds(1);
    EXPECT_EQ(sentData(), before + 1);
    EXPECT_EQ(ActivitySystem::getRefreshFlag(), 11);
    ASSERT_TRUE(playUntil([] { return ActivitySystem::getRefreshFlag() == 0 && LoadingFrame::overlay() == nullptr; }));
    EXPECT_EQ(shownTab(), 8) << "the data's refresh rebuilt the mystery shop";

    // The answer had no new period: the tab runs its countdown from zero again, and the next
    // tick asks again.
    p.live.misteryShop = p.loadTab("panel_activity_misteryShop");
    p.misteryShopCountdown = {0, true};
    seconds(1.2);
    EXPECT_EQ(sentData(), before + 2) << "expired again: asked at the next tick";
    ASSERT_TRUE(playUntil([] { return ActivitySystem::getRefreshFlag() == 0 && LoadingFrame::overlay() == nullptr; }));

    // Leaving the tab stops the countdown: nothing is asked when it would have ended.
    p.live.misteryShop = p.loadTab("panel_activity_misteryShop");
    p.misteryShopCountdown = {1, true};
    ASSERT_NE(tabRow(2), nullptr);
    const int left = sentData();
    tapNode(tabRow(2)->view().get());
    seconds(30);
    EXPECT_EQ(sentData(), left);
}

// A player for whom only the oil supply and the monthly sign-in remain.
class WelfareFewTabsTest : public WelfareCentreTest {
protected:
    nlohmann::json player() const override { return {{"name", "Captain Ardent"}, {"level", 5}, {"viplevel", 0}}; }
    nlohmann::json welfareRecord() const override {
        return {{"first_recharge", true},  {"start_received_days", 30}, {"recv_growup_id", 5},
                {"oil_noon", false},       {"oil_evening", false},      {"monthsigntake", 4},
                {"monthsign_cantake", true}};
    }
    // Both clocks at raw t, the device in the server's zone.
    static void at(long long t) {
        platform::testClock()->setUtcOffsetSeconds(PlayerOptData::getTimeZone() * 3600);
        PlayerOptData::setServerTime(t);
    }
    // Raw seconds of the server's wall time h:m:s on a day.
    static long long wall(int h, int m, int s) {
        return 1767225600 + 86400 - PlayerOptData::getTimeZone() * 3600LL + h * 3600 + m * 60 + s;
    }
};

TEST_F(WelfareFewTabsTest, TabsFollowLevelVipLevelAndChannel) {
    ASSERT_TRUE(openCentre());
    EXPECT_EQ(centre().visibleTabs(), (std::vector<int>{2, 6}));
    EXPECT_EQ(shownTab(), 2);
    EXPECT_EQ(highlighted(), std::vector<int>{2});

    struct Case {
        int level, vip, channel;
        std::vector<int> tabs;
    };
    const Case cases[] = {
        {7, 0, 0, {2, 6, 7}},
        {8, 0, 0, {2, 5, 6, 7}},
        {10, 1, 0, {2, 3, 5, 6, 7, 12, 13}},
        {10, 0, StartUp::APPSTORE_SERVER, {2, 5, 6, 7}},
        {21, 0, 0, {2, 5, 6, 7, 12, 13}},
        {22, 0, 0, {2, 5, 6, 7, 8, 12, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setPlayer(c.level, c.vip);
        StartUp::globals().LOGIN_CHANNEL = c.channel;
        ASSERT_TRUE(reopen());
        EXPECT_EQ(centre().visibleTabs(), c.tabs);
        EXPECT_EQ(centre().tabs().size(), c.channel == StartUp::APPSTORE_SERVER ? 11u : 13u);
    }
}

TEST_F(WelfareFewTabsTest, OilDotFollowsTheServersHourWhenTheDotsAreComputed) {
    at(wall(13, 59, 59));
    ASSERT_TRUE(openCentre());
    EXPECT_EQ(dotOf(2), true);
    EXPECT_EQ(dotOf(6), true);
    // The dots are computed at opening and at every refresh, not every second.
    at(wall(14, 0, 0));
    play(5);
    EXPECT_EQ(dotOf(2), true);
    SocketSender::getActivityGift(12);  // a reply of no tab of this screen still recomputes them
    ASSERT_TRUE(playUntil([] { return dotOf(2) == false; }));
    at(wall(18, 0, 0));
    SocketSender::getActivityGift(12);
    ASSERT_TRUE(playUntil([] { return dotOf(2) == true; }));
}

// The same player with both oil supplies taken: only the monthly sign-in remains to claim.
class WelfareOnlyMonthTest : public WelfareFewTabsTest {
protected:
    nlohmann::json welfareRecord() const override {
        auto r = WelfareFewTabsTest::welfareRecord();
        r["oil_noon"] = true;
        r["oil_evening"] = true;
        return r;
    }
};

TEST_F(WelfareOnlyMonthTest, ClosingPublishesTheWelfareFlagToTheHomeBadge) {
    ASSERT_TRUE(openCentre());
    tapClose();
    EXPECT_TRUE(CanUseSystem::getActivityUseFlag()) << "the monthly sign-in waits";
    EXPECT_TRUE(homeBadge());

    SocketSender::DceMonthSignTake(5);  // the calendar's next day
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    BagChestOpenPanel::close();
    SocketSender::ActivityData();
    ASSERT_TRUE(playUntil([] { return data() && !data()->monthsign_cantake() && LoadingFrame::overlay() == nullptr; }));
    ASSERT_TRUE(openCentre());
    tapClose();
    EXPECT_FALSE(CanUseSystem::getActivityUseFlag());
    EXPECT_FALSE(homeBadge());
}

// A player who has recharged and has a VIP level.
class WelfareRechargedTest : public WelfareCentreTest {
protected:
    nlohmann::json player() const override { return {{"name", "Captain Ardent"}, {"level", 25}, {"viplevel", 3}}; }
    nlohmann::json welfareRecord() const override {
        auto r = WelfareCentreTest::welfareRecord();
        r["have_recharge"] = true;
        r["first_recharge"] = false;
        r["vip"] = false;
        return r;
    }
};

TEST_F(WelfareRechargedTest, VipGiftPopupShowsTheLevelsGiftAndLeavesTheTabWithItsClaim) {
    ASSERT_TRUE(openCentre());
    EXPECT_EQ(dotOf(3), true);
    ASSERT_TRUE(claimWithPopup(4, 3));
    EXPECT_EQ(ActivityShowPanel::instance()->kind(), 4);
    EXPECT_TRUE(popupCell(2)->isVisible());
    EXPECT_FALSE(popupCell(3)->isVisible());
    EXPECT_EQ(cellName(1), "30" + lang("panel_reward_txt_comment_2"));
    EXPECT_EQ(shownTab(), 3);
    ActivityShowPanel::closeByOther();
    play(2);
    EXPECT_TRUE(ActivityPanel::isopen());
    EXPECT_EQ(dotOf(3), false);
}

TEST_F(WelfareRechargedTest, FirstChargePopupClosesTheCentreWithIt) {
    ASSERT_TRUE(openCentre());
    EXPECT_EQ(dotOf(1), true);
    ASSERT_TRUE(claimWithPopup(7, 0));
    EXPECT_EQ(ActivityShowPanel::instance()->kind(), 7);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(popupCell(k)->isVisible()) << k;
    tapNode(toolkit::findWidget(ActivityShowPanel::instance()->getChild("btn_red"), "btn_red"));
    play(2);
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
    EXPECT_FALSE(ActivityPanel::isopen());
    EXPECT_TRUE(CanUseSystem::getActivityUseFlag()) << "the VIP gift and the sign-in still wait";
}

}  // namespace
}  // namespace welfaretest
