// The recharge-reward, spending-rebate and invitation tabs in the running client against the
// stand-in: the tiers' states from the welfare record, each claim with its popup or toast and the
// tab rebuilt from the server's new record, the refusals, both countdowns on the server clock, the
// rebate switched off by its event's end, the rules and gift-box popups, and the invitation tabs
// built from the invitation service's answers with their claims.

#include "welfare_env.h"

#include "WebService.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/StartUp.h"
#include "net/HeartBeat.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "player/PlayerOptData.h"
#include "support/NodeCheck.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/BasePanel.h"
#include "toolkit/RulesPopup.h"
#include "welfare/ActivityTabs.h"
#include "welfare/ActivityWeb.h"
#include "welfare/XfflPanels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace welfaretest {
namespace {

using nlohmann::json;

// The server opened at 2026-01-01 00:00 in its zone (UTC+8); its recharge activity ends at the
// midnight after the seventh day. The login comes 2 days 5:07:40 before that end.
constexpr long long kOpened = 1767196800;
constexpr long long kRechargeEnd = kOpened + 7 * 86400;
constexpr long long kLogin = kRechargeEnd - (2 * 86400 + 5 * 3600 + 7 * 60 + 40);

engine::Node* find(engine::Node* root, std::initializer_list<const char*> path) {
    engine::Node* n = root;
    for (const char* name : path) n = n ? toolkit::findWidget(n, name) : nullptr;
    return n;
}
std::string textOf(engine::Node* n) {
    auto* l = dynamic_cast<engine::Label*>(n);
    return l ? l->string() : "<no label>";
}
bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
void touchAt(engine::Vec2 p, bool end = true) {
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(p);
    if (end) touch.ended(p);
}

class TierTabsEnv : public WelfareEnv {
protected:
    // What a test changes before the client starts.
    json record = {{"rechargecount", 300}, {"rechargelist", {1}}, {"costcount", 600}, {"costlist", {1}}};
    json refuse = json::object();
    long long rebateEnd = kLogin + 3 * 86400 + 4 * 3600 + 9 * 60 + 30;
    long long opened = kOpened;

    void SetUp() override {}
    void start() { WelfareEnv::SetUp(); }
    void TearDown() override {
        if (BaseUI::current()) WelfareEnv::TearDown();
    }
    long long serverTime() const override { return kLogin; }
    json welfareRecord() const override { return record; }
    std::string scenario() const override {
        auto s = json::parse(WelfareEnv::scenario());
        s["player"]["serverstarttime"] = opened;
        s["welfare"]["refuse"] = refuse;
        s["switches"] = json::array({{{"index", 12}, {"start", kLogin - 3600}, {"end", rebateEnd}}});
        return s.dump();
    }

    static ActivityPanel& centre() { return *ActivityPanel::instance(); }
    static List* rows(int tab) {
        const auto it = centre().tabLists.find(tab);
        return it == centre().tabLists.end() ? nullptr : it->second.get();
    }
    // The row object bound to the tier at the list position.
    static engine::Node* row(int tab, int index) {
        List* l = rows(tab);
        ListItem* item = l ? l->getItemAt(index) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    // "taken", "claimable" or "locked", from what the row shows.
    static std::string stateOf(engine::Node* r, const char* group) {
        if (!r) return "<no row>";
        if (shown(find(r, {"hav_flag"})) && !shown(find(r, {group}))) return "taken";
        auto* b = dynamic_cast<engine::Button*>(find(r, {group, "btn_red"}));
        if (!b || !shown(b)) return "<no button>";
        return b->isEnabled() ? "claimable" : "locked";
    }
    // Waits for the tab to be rebuilt: a new layout of the tab, no overlay.
    bool rebuilt(engine::Node* before, engine::Node* ActivityPanel::LiveViews::*view) {
        return playUntil([&] {
            return ActivityPanel::instance() && centre().live.*view && centre().live.*view != before &&
                   LoadingFrame::overlay() == nullptr;
        });
    }
};

TEST_F(TierTabsEnv, RechargeTiersShowTheirStatesAndAClaimOpensTheGiftThenTheTierIsTaken) {
    start();
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::RechargeRewards));
    engine::Node* tab = centre().live.rechargeRewards;
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(centre().shownTab(), 9);
    EXPECT_EQ(textOf(find(tab, {"time_comment"})), Config_LocaleText::lang("panel_reward_txt_yyhd_1", "2", "05", "07"));
    EXPECT_EQ(textOf(find(tab, {"gem_comment"})), "300");
    // Tier 1 taken, tier 2 exactly reached, tier 3 beyond the recharge.
    EXPECT_EQ(stateOf(row(9, 1), "btn"), "taken");
    EXPECT_EQ(stateOf(row(9, 2), "btn"), "claimable");
    EXPECT_EQ(stateOf(row(9, 3), "btn"), "locked");
    const auto sparkle = [](engine::Node* r, const char* cell) {
        engine::Node* img = find(r, {cell, "item_img"});
        return img && img->getChildByName("shine") != nullptr;
    };
    EXPECT_TRUE(sparkle(row(9, 2), "item_1"));
    EXPECT_TRUE(sparkle(row(9, 2), "item_2"));
    EXPECT_TRUE(sparkle(row(9, 1), "item_1"));
    EXPECT_FALSE(sparkle(row(9, 1), "item_2")) << "none on tier 1's second cell";

    tap(find(row(9, 2), {"btn", "btn_red"}));
    ASSERT_TRUE(rebuilt(tab, &ActivityPanel::LiveViews::rechargeRewards));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; }));
    EXPECT_EQ(ActivityShowPanel::instance()->kind(), 100);
    EXPECT_EQ(std::vector<int>(data()->rechargelist().begin(), data()->rechargelist().end()), (std::vector<int>{1, 2}));
    EXPECT_EQ(stateOf(row(9, 2), "btn"), "taken");
    EXPECT_EQ(stateOf(row(9, 3), "btn"), "locked");
}

TEST_F(TierTabsEnv, RefusedRechargeClaimShowsTheResultAndNoGift) {
    refuse = {{"100", 2}};
    start();
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::RechargeRewards));
    tap(find(row(9, 2), {"btn", "btn_red"}));
    EXPECT_TRUE(toasted(lang("panel_reward_txt_window_1")));
    play(10);
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
    EXPECT_FALSE(ActivitySystem::getActivityShowPanelFlag());
    EXPECT_EQ(stateOf(row(9, 2), "btn"), "claimable") << "rebuilt from the unchanged record";
}

TEST_F(TierTabsEnv, RechargeCountdownFollowsTheServerClockAndKeepsItsTextOnceOver) {
    start();
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::RechargeRewards));
    engine::Node* tab = centre().live.rechargeRewards;
    // The stand-in's clock stands still: no heartbeat sets it back while the client's runs on.
    HeartBeat::stopHeartBeat();
    PlayerOptData::setServerTime(kLogin + 38);
    play(30);
    EXPECT_EQ(textOf(find(tab, {"time_comment"})), Config_LocaleText::lang("panel_reward_txt_yyhd_1", "2", "05", "07"));
    EXPECT_TRUE(playUntil([&] {
        return textOf(find(tab, {"time_comment"})) == Config_LocaleText::lang("panel_reward_txt_yyhd_1", "2", "05", "06");
    }, 30 * 5)) << "the minutes turn within seconds";
    // Past the end, for one second of the home screen's updates: the open tab keeps its last text;
    // rebuilt, it shows zeros. (The new day's reply then sets the clock back to the stand-in's.)
    const std::string last = textOf(find(tab, {"time_comment"}));
    PlayerOptData::setServerTime(kRechargeEnd + 5);
    ASSERT_FALSE(ActivitySystem::getStartFlag());
    play(30);
    EXPECT_EQ(textOf(find(tab, {"time_comment"})), last);
    ActivityTabs::createYYHDPanel(centre());
    EXPECT_EQ(textOf(find(centre().live.rechargeRewards, {"time_comment"})), Config_LocaleText::lang("panel_reward_txt_yyhd_1", "0", "00", "00"));
}

TEST_F(TierTabsEnv, RebateListStartsAtTheFirstUnclaimedTierAndAClaimShowsTheRebateToast) {
    start();
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::SpendingRebate));
    engine::Node* tab = centre().live.spendingRebate;
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(textOf(find(tab, {"time_comment"})), Config_LocaleText::lang("panel_reward_txt_yyhd_1", "3", "04", "09"));
    EXPECT_EQ(textOf(find(tab, {"gem_comment"})), "600");
    EXPECT_EQ(rows(11)->getHeadIndex(), 2) << "tier 1 is claimed: tiers 2 and 3 at the top";
    EXPECT_EQ(stateOf(row(11, 2), "btn_lingqu"), "claimable");
    EXPECT_EQ(stateOf(row(11, 3), "btn_lingqu"), "locked");
    EXPECT_FALSE(shown(find(row(11, 2), {"item", "item_count"}))) << "a single box has no count badge";

    tap(find(row(11, 2), {"btn_lingqu", "btn_red"}));
    EXPECT_TRUE(toasted(lang("panel_reward_txt_xfhd_wind_1")));
    ASSERT_TRUE(rebuilt(tab, &ActivityPanel::LiveViews::spendingRebate));
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr) << "no gift popup for the rebate";
    EXPECT_EQ(stateOf(row(11, 2), "btn_lingqu"), "taken");
}

// Long after the server's first week the home screen no longer counts down, and the rebate's
// countdown keeps the text of its build.
TEST_F(TierTabsEnv, RebateCountdownStopsAfterTheRechargeActivity) {
    opened = kOpened - 30 * 86400;
    start();
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::SpendingRebate));
    ASSERT_FALSE(ActivitySystem::getStartFlag());
    engine::Node* tab = centre().live.spendingRebate;
    const std::string built = Config_LocaleText::lang("panel_reward_txt_yyhd_1", "3", "04", "09");
    EXPECT_EQ(textOf(find(tab, {"time_comment"})), built);
    HeartBeat::stopHeartBeat();
    PlayerOptData::setServerTime(kLogin + 28);
    play(30 * 5);  // the clock passes a whole minute of the rebate
    EXPECT_EQ(textOf(find(tab, {"time_comment"})), built);
}

TEST_F(TierTabsEnv, RebateRefusalsShowTheirToasts) {
    record["costcount"] = 100;
    record["costlist"] = json::array();
    refuse = {{"10", 3}};
    start();
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::SpendingRebate));
    EXPECT_EQ(rows(11)->getHeadIndex(), 1);
    tap(find(row(11, 1), {"btn_lingqu", "btn_red"}));
    EXPECT_TRUE(toasted(lang("panel_reward_txt_xfhd_wind_4")));
}

// The scroll start for a rebate list of the claimed tiers, as the tab computes it.
TEST_F(TierTabsEnv, RebateScrollStartKeepsTwoRowsInView) {
    record["costcount"] = 5000;
    record["costlist"] = {1, 2, 3};
    start();
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::SpendingRebate));
    EXPECT_EQ(rows(11)->getHeadIndex(), 1) << "every tier claimed: from the first";
    EXPECT_EQ(stateOf(row(11, 1), "btn_lingqu"), "taken");
    EXPECT_EQ(stateOf(row(11, 2), "btn_lingqu"), "taken");
}

TEST_F(TierTabsEnv, RebateGoesOffWithItsEventOnTheServerClock) {
    rebateEnd = kLogin + 20;
    start();
    ASSERT_TRUE(openCentre());
    const auto& v = centre().visibleTabs();
    EXPECT_NE(std::find(v.begin(), v.end(), 11), v.end());
    EXPECT_TRUE(YYActivitySystem::isOpen(12));
    ActivityPanel::closeActivityPanel();
    ASSERT_TRUE(playUntil([] { return !YYActivitySystem::isOpen(12); }));
    ASSERT_TRUE(openCentre());
    const auto& after = centre().visibleTabs();
    EXPECT_EQ(std::find(after.begin(), after.end(), 11), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), 9), after.end()) << "the recharge rewards still run";
    EXPECT_FALSE(CanUseSystem::getActivityXFFLUseFlag());
}

TEST_F(TierTabsEnv, RulesListEveryTierAndTheBoxShowsItsContentsOnce) {
    start();
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::SpendingRebate));
    engine::Node* link = find(centre().live.spendingRebate, {"huodong_desc"});
    touchAt(testsupport::boxCentre(link), false);
    ASSERT_NE(XfflDescPanel::instance(), nullptr) << "opens as the touch begins";
    engine::Director::instance().touchDispatcher().ended(testsupport::boxCentre(link));
    engine::Node* area = find(XfflDescPanel::instance()->layout(), {"huadong"});
    engine::Node* tiers = find(area, {"content", "sheet"});
    ASSERT_NE(tiers, nullptr);
    ASSERT_EQ(tiers->children().size(), 3u);
    // The highest tier first: tier 3's box (gift 2005) holds one line.
    engine::Node* top = tiers->children().front().get();
    EXPECT_GT(top->position().y, tiers->children().back()->position().y);
    EXPECT_TRUE(shown(find(top, {"desc", "item_1"})));
    EXPECT_FALSE(shown(find(top, {"desc", "item_2"})));
    EXPECT_NE(textOf(find(top, {"desc", "item_1"})).find("*2"), std::string::npos);
    play(10);
    EXPECT_EQ(testsupport::screenFaults(XfflDescPanel::instance()->layout()), "");
    // Pushed up past its end, the rules rest with the lowest tier's foot at the window's foot (within
    // the point or two the tiers' boxes stand above what they draw).
    const engine::Rect window = static_cast<engine::ClippingNode*>(area->parent())->worldClippingRegion();
    auto& touch = engine::Director::instance().touchDispatcher();
    const engine::Vec2 from{window.midX(), window.midY()};
    touch.began(from);
    for (int i = 1; i <= 30; ++i) {
        touch.moved({from.x, from.y + 20.f * static_cast<float>(i)});
        play(1);
    }
    touch.ended({from.x, from.y + 600});
    play(30);
    EXPECT_NEAR(tiers->children().back()->cascadeBoundingBox().minY(), window.minY(), 2);
    EXPECT_EQ(testsupport::screenFaults(XfflDescPanel::instance()->layout()), "") << "at the end";
    tap(find(XfflDescPanel::instance()->layout(), {"close"}));
    play(5);
    EXPECT_EQ(XfflDescPanel::instance(), nullptr);

    // Tier 2's box twice quickly: one popup with gift 2004's single reward.
    const size_t before = BasePanel::Panel_Stack().size();
    tap(find(row(11, 2), {"item"}));
    tap(find(row(11, 2), {"item"}));
    ASSERT_NE(XfflItemIntPanel::instance(), nullptr);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), before + 1);
    engine::Node* lines = find(XfflItemIntPanel::instance()->layout(), {"huadong", "content", "sheet"});
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->children().size(), 1u);
    EXPECT_TRUE(shown(find(lines->children().front().get(), {"mid", "item_1"})));
    EXPECT_FALSE(shown(find(lines->children().front().get(), {"mid", "item_2"})));
    play(10);
    EXPECT_EQ(testsupport::screenFaults(XfflItemIntPanel::instance()->layout()), "");
    tap(find(XfflItemIntPanel::instance()->layout(), {"btn_buy", "btn_red"}));
    play(5);
    EXPECT_EQ(XfflItemIntPanel::instance(), nullptr);
    EXPECT_TRUE(ActivityPanel::isopen());
}

// --- invitation tabs --------------------------------------------------------------------------------

class InvitationTabsTest : public WelfareEnv {
protected:
    void SetUp() override {
        ASSERT_GT(m_web.start(), 0);
        WelfareEnv::SetUp();
        auto& g = StartUp::globals();
        g.SERVER_ADDRESS = m_web.base();
        g.ActiveURL = "127.0.0.1:" + std::to_string(m_web.port());
        g.PayURL = "http://" + m_web.base();
        g.LOGIN_CHANNEL = StartUp::QQ_AN_SERVER;
        platform::KeyValueStore::setString(std::string(StartUp::OPENID), "open-77");
    }
    void TearDown() override {
        WelfareEnv::TearDown();
        m_web.stop();
    }
    static ActivityPanel& centre() { return *ActivityPanel::instance(); }
    // Chooses the tab as the tab column's tap does and waits for the answer to build it.
    bool choose(int tab) {
        const auto& v = centre().visibleTabs();
        if (std::find(v.begin(), v.end(), tab) == v.end()) return false;
        engine::Node* before = content();
        centre().tabs()[static_cast<size_t>(tab - 1)].fun(centre());
        return playUntil([&] { return content() && content() != before && LoadingFrame::overlay() == nullptr; });
    }
    static engine::Node* content() {
        auto& c = centre().contentArea()->children();
        return c.empty() ? nullptr : c.front().get();
    }
    static engine::Node* row(int index) {
        List* l = centre().tabLists[12].get();
        ListItem* item = l ? l->getItemAt(index) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    static std::string stateOf(engine::Node* r) {
        if (!r) return "<no row>";
        if (shown(find(r, {"hav_flag"})) && !shown(find(r, {"btn"}))) return "taken";
        auto* b = dynamic_cast<engine::Button*>(find(r, {"btn", "btn_red"}));
        return b && shown(b) ? (b->isEnabled() ? "claimable" : "locked") : "<no button>";
    }
    standin::WebService m_web;
};

TEST_F(InvitationTabsTest, InviteFriendsTabBuildsOnTheAnswerAndClaimsATier) {
    ASSERT_TRUE(openCentre());
    // The service's record: code VM7Q2K, score 120, three friends; tiers at 50, 100 and 500 points.
    ASSERT_TRUE(choose(12));
    EXPECT_EQ(m_web.requests("/inviteCode/get").size(), 1u);
    engine::Node* tab = content();
    EXPECT_EQ(textOf(find(tab, {"code"})), lang("ActivityInvitationFriendsPanel_code") + "VM7Q2K");
    EXPECT_EQ(textOf(find(tab, {"score"})), lang("ActivityInvitationFriendsPanel_score") + "120");
    EXPECT_EQ(textOf(find(tab, {"count"})), lang("ActivityInvitationFriendsPanel_count") + "3");
    EXPECT_EQ(textOf(find(row(1), {"title"})), Config_LocaleText::lang("ActivityInvitationRebatePanel_item_point", 50));
    EXPECT_EQ(stateOf(row(1)), "claimable");
    EXPECT_EQ(stateOf(row(2)), "claimable") << "a score equal to the points";
    EXPECT_EQ(stateOf(row(3)), "locked");
    EXPECT_EQ(ActivityPanel::getGuidestep(), centre().tabLists[12]->getItemAt(1));

    tap(find(row(1), {"btn", "btn_red"}));
    EXPECT_TRUE(toasted(lang("InvitationCodePanel_show_tips_1")));
    ASSERT_TRUE(playUntil([&] { return content() != tab && stateOf(row(1)) == "taken"; }));
    EXPECT_EQ(stateOf(row(2)), "claimable");

    // Taken again elsewhere: the service refuses and the tab stays.
    m_web.activity().forceCode("/inviteCode/score", 26);
    tap(find(row(2), {"btn", "btn_red"}));
    EXPECT_TRUE(toasted(lang("InvitationCodePanel_show_tips_6")));

    tap(find(content(), {"descLabel"}));
    EXPECT_TRUE(playUntil([] { return ActivityYaoQingDescPanel::instance() != nullptr; }));
}

TEST_F(InvitationTabsTest, RebateTabShowsTheDiamondsAndTakesWhatWaits) {
    ASSERT_TRUE(openCentre());
    ASSERT_TRUE(choose(13));
    engine::Node* tab = content();
    EXPECT_EQ(textOf(find(tab, {"item_panel_1", "comment_2"})), "300");
    EXPECT_EQ(textOf(find(tab, {"item_panel_2", "comment_2"})), "100");
    EXPECT_EQ(textOf(find(tab, {"item_panel_3", "comment_2"})), "200");
    EXPECT_FALSE(shown(find(tab, {"item_panel_1", "btn"})));
    auto* take = dynamic_cast<engine::Button*>(find(tab, {"item_panel_3", "btn", "btn_red"}));
    ASSERT_NE(take, nullptr);
    EXPECT_TRUE(take->isEnabled());

    tap(take);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    ASSERT_TRUE(playUntil([&] { return content() != tab; }));
    EXPECT_EQ(textOf(find(content(), {"item_panel_3", "comment_2"})), "0");
    EXPECT_EQ(textOf(find(content(), {"item_panel_2", "comment_2"})), "300");
    EXPECT_FALSE(dynamic_cast<engine::Button*>(find(content(), {"item_panel_3", "btn", "btn_red"}))->isEnabled());
}

TEST_F(InvitationTabsTest, FailedFetchKeepsThePreviousTab) {
    ASSERT_TRUE(openCentre());
    engine::Node* before = content();
    m_web.activity().forceCode("/inviteCode/get", 6);
    centre().tabs()[11].fun(centre());
    EXPECT_TRUE(toasted(lang("InvitationCodePanel_show_tips_2")));
    EXPECT_EQ(content(), before);
}

}  // namespace
}  // namespace welfaretest
