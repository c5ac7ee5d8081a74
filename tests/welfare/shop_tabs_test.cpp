// The mystery-shop and monthly sign-in tabs in the running client against the stand-in, on the
// test clock: the offer with its purchases and refusals, the refresh paid with a free refresh, the
// refresh items and diamonds, the free-refresh countdown that asks once when it runs out and then
// waits longer each time, and the calendar's days with their dialogs, the sign-in and its refusal.

#include "welfare_env.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "platform/Clock.h"
#include "player/PlayerOptData.h"
#include "support/NodeCheck.h"
#include "toolkit/BasePanel.h"
#include "toolkit/RulesPopup.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityTabs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace welfaretest {
namespace {

// 2026-01-01 10:00 UTC, a whole hour of the raw clock.
constexpr long long kHour = 1767225600 / 3600 + 10;

engine::Node* find(engine::Node* root, std::initializer_list<const char*> path) {
    engine::Node* n = root;
    for (const char* name : path) n = n ? toolkit::findWidget(n, name) : nullptr;
    return n;
}
std::string textOf(engine::Node* n) {
    auto* l = dynamic_cast<engine::Label*>(n);
    return l ? l->string() : "<no label>";
}
bool shown(engine::Node* n) {
    for (engine::Node* p = n; p; p = p->parent())
        if (!p->isVisible()) return false;
    return n != nullptr;
}

class WelfareTabsEnv : public WelfareEnv {
protected:
    // The raw clock at login, the player's VIP level, the bag's refresh items.
    virtual long long loginTime() const { return kHour * 3600 + 1800; }
    virtual int vip() const { return 15; }  // three free refreshes at most
    virtual int refreshItems() const { return 2; }
    virtual nlohmann::json shopRules() const { return nlohmann::json::object(); }
    virtual int serverZone() const { return 0; }

    nlohmann::json welfareRecord() const override {
        auto r = WelfareEnv::welfareRecord();
        nlohmann::json offer = nlohmann::json::array();
        for (int id = 1; id <= 5; ++id) offer.push_back({{"id", id}, {"hasbuy", id == 3}});
        r["misteryshop"] = {{"freetimes", 1}, {"lastfreetime", kHour}, {"shoplist", offer}};
        return r;
    }
    std::string scenario() const override {
        auto s = nlohmann::json::parse(WelfareEnv::scenario());
        s["auth"]["time"] = loginTime();
        s["auth"]["zone"] = serverZone();
        s["player"]["viplevel"] = vip();
        s["bag"] = {{"items", {{{"id", ActivityTabs::REFRESH_ITEM}, {"count", refreshItems()}}}}};
        s["welfare"]["misteryshop"] = shopRules();
        return s.dump();
    }

    static ActivityPanel& centre() { return *ActivityPanel::instance(); }
    // Taps the tab's button in the tab column, brought into view first.
    void chooseTab(int tab) {
        const auto& visible = centre().visibleTabs();
        const auto it = std::find(visible.begin(), visible.end(), tab);
        ASSERT_NE(it, visible.end()) << "tab " << tab << " is not shown";
        const int row = static_cast<int>(it - visible.begin()) + 1;
        List* list = centre().tabList();
        // The column scrolls on from where it stands: a row below the shown ones is brought to
        // the top (or as far as the column goes).
        if (!list->getItemAt(row)) {
            ASSERT_GT(row, list->getHeadIndex()) << "tab " << tab;
            list->rollListByindexForHead(row - list->getHeadIndex());
            ASSERT_TRUE(playUntil([&] { return list->getItemAt(row) && !list->isGliding(); })) << "tab " << tab;
        }
        play(10);
        ListItem* item = list->getItemAt(row);
        tap(item->view().get());
        play(2);
    }
    engine::Node* shop() { return centre().live.misteryShop; }
    engine::Node* box(const char* name) { return find(shop(), {"box", name}); }
    // The goods cell at the place in the offer, from 0.
    engine::Node* goods(int slot) {
        const auto it = centre().tabLists.find(8);
        if (it == centre().tabLists.end() || !it->second) return nullptr;
        ListItem* item = it->second->getItemAt(slot + 1);
        return item ? item->view().get() : nullptr;
    }
    void buy(int slot) { tap(find(goods(slot), {"butBt", "btn"})); }
    void refresh() { tap(find(shop(), {"box", "refreshBt", "btn_red"})); }
    // The refresh line's three sets: free counter, refresh items, diamond price.
    std::string costLine() {
        std::string out;
        if (shown(box("lastV")) && shown(box("last"))) out += "free " + textOf(box("last"));
        if (shown(box("item")) && shown(box("itemSprite")) && shown(box("itemV"))) out += "items " + textOf(box("itemV"));
        if (shown(box("buyTxt"))) out += "gems";
        return out;
    }
    // Waits for a rebuild of the shop tab after the reply.
    bool rebuilt(engine::Node* before) {
        return playUntil([&] { return shop() && shop() != before && LoadingFrame::overlay() == nullptr; });
    }
};

using WelfareMysteryShopTest = WelfareTabsEnv;

TEST_F(WelfareMysteryShopTest, OfferShowsItsGoodsAndBuysEachOnceWithTheRefusalsOfTheServer) {
    ASSERT_TRUE(openCentre());
    chooseTab(8);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(textOf(find(shop(), {"top", "title"})), lang("panel_misteryShop_1"));
    EXPECT_EQ(textOf(find(shop(), {"descr"})), lang("panel_misteryShop_ind"));
    EXPECT_EQ(textOf(box("refreshTxtV")), std::to_string(PlayerOptData::getSeniorpaper()));
    // One free refresh of three, the next due two hours after the last: 01:30:00 at login.
    EXPECT_EQ(costLine(), "free 1/3");
    EXPECT_EQ(textOf(box("time")), lang("panel_misteryShop_time"));
    EXPECT_EQ(textOf(box("timeV")), "01:30:00");

    // The third was bought; five items of a kind show their count, gold its amount in the name.
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(shown(find(goods(slot), {"saleOut"})), slot == 2) << slot;
    EXPECT_EQ(textOf(find(goods(0), {"number"})), "5");
    EXPECT_TRUE(shown(find(goods(0), {"numberBg"})));
    EXPECT_EQ(textOf(find(goods(1), {"name"})), "50000" + lang("panel_reward_txt_comment_1"));
    EXPECT_EQ(textOf(find(goods(1), {"number"})), "");
    EXPECT_FALSE(shown(find(goods(1), {"numberBg"})));
    EXPECT_EQ(textOf(find(goods(4), {"butBt", "txt"})), "150");
    // The picture of an item shows what it is.
    tap(find(goods(0), {"item"}));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Own));
    BagChestOpenPanel::close();
    play(2);

    // The fifth costs 150 diamonds of the player's 100: refused, and still on sale.
    const int before = sent("DceActivity");
    buy(4);
    EXPECT_TRUE(toasted(lang("panel_misteryShop_notice4")));
    const auto* req = Transport::GetPkgAs<DceActivity>(ID_DceActivity);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->id(), 11);
    EXPECT_EQ(req->type(), 4);
    EXPECT_FALSE(shown(find(goods(4), {"saleOut"})));
    // The first, for 50: bought, and the rebuilt grid shows it sold out.
    buy(0);
    EXPECT_TRUE(toasted(lang("panel_misteryShop_notice3")));
    ASSERT_TRUE(playUntil([&] { return shown(find(goods(0), {"saleOut"})); }));
    // Goods sold out send nothing.
    const int bought = sent("DceActivity");
    EXPECT_EQ(bought, before + 2);
    buy(0);
    buy(2);
    play(10);
    EXPECT_EQ(sent("DceActivity"), bought);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the mystery shop";
}

TEST_F(WelfareMysteryShopTest, RefreshTakesTheFreeOneThenTheItemsThenDiamondsAndSaysOnceWhenTheItemsAreGone) {
    ASSERT_TRUE(openCentre());
    chooseTab(8);
    engine::Node* view = shop();
    refresh();
    EXPECT_TRUE(toasted(lang("panel_misteryShop_notice1")));
    ASSERT_TRUE(rebuilt(view));
    EXPECT_EQ(costLine(), "items 2");
    // The next goods of the table: the offer moved on from the fifth.
    EXPECT_FALSE(shown(find(goods(2), {"saleOut"})));
    for (const std::string want : {"items 1", "gems"}) {
        view = shop();
        refresh();
        ASSERT_TRUE(rebuilt(view));
        EXPECT_EQ(costLine(), want);
    }
    EXPECT_EQ(testsupport::newestToast(), lang("panel_misteryShop_non"));
    EXPECT_EQ(textOf(box("buyTxt")), lang("panel_misteryShop_gem"));

    // 100 diamonds pay for two; the notice of the items does not come again.
    for (int k = 0; k < 2; ++k) {
        view = shop();
        refresh();
        EXPECT_TRUE(toasted(lang("panel_misteryShop_notice1")));
        ASSERT_TRUE(rebuilt(view));
        EXPECT_EQ(costLine(), "gems");
    }
    refresh();
    EXPECT_TRUE(toasted(lang("panel_misteryShop_notice2")));
}

class WelfareMysteryShopAtCapTest : public WelfareTabsEnv {
protected:
    nlohmann::json welfareRecord() const override {
        auto r = WelfareTabsEnv::welfareRecord();
        r["misteryshop"]["freetimes"] = 3;
        r["misteryshop"]["shoplist"] = nlohmann::json::array();
        return r;
    }
};

TEST_F(WelfareMysteryShopAtCapTest, FullFreeRefreshesCountNothingAndAnEmptyOfferStillNamesItsMerchant) {
    ASSERT_TRUE(openCentre());
    chooseTab(8);
    EXPECT_EQ(textOf(find(shop(), {"top", "title"})), lang("panel_misteryShop_101"));
    EXPECT_EQ(goods(0), nullptr);
    EXPECT_EQ(costLine(), "free 3/3");
    EXPECT_EQ(textOf(box("timeV")), "");
    EXPECT_EQ(textOf(box("time")), lang("panel_misteryShop_des"));
    EXPECT_FLOAT_EQ(box("time")->position().y, 212);
    EXPECT_FALSE(centre().misteryShopCountdown.running);
    // One taken at the cap: the two hours of the next start now.
    engine::Node* view = shop();
    refresh();
    ASSERT_TRUE(rebuilt(view));
    EXPECT_EQ(costLine(), "free 2/3");
    EXPECT_TRUE(centre().misteryShopCountdown.running);
    EXPECT_FLOAT_EQ(box("time")->position().y, 232);
}

// The next free refresh is 3 s away at login, and the server grants none.
class WelfareMysteryShopCountdownTest : public WelfareTabsEnv {
protected:
    long long loginTime() const override { return kHour * 3600 + 3597; }
    nlohmann::json shopRules() const override { return {{"accrue", false}}; }
    nlohmann::json welfareRecord() const override {
        auto r = WelfareTabsEnv::welfareRecord();
        r["misteryshop"]["freetimes"] = 0;
        r["misteryshop"]["lastfreetime"] = kHour - 1;
        return r;
    }
    void secondsPlayed(int n) { play(30 * n); }
};

TEST_F(WelfareMysteryShopCountdownTest, AtZeroItAsksEachSecondUntilLeavingTheTabStopsIt) {
    ASSERT_TRUE(openCentre());
    chooseTab(8);
    ASSERT_TRUE(centre().misteryShopCountdown.running);
    const int atStart = sent("DceActivityData");
    ASSERT_TRUE(playUntil([&] { return sent("DceActivityData") == atStart + 1; }, 30 * 10)) << "asked at zero";
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    EXPECT_EQ(textOf(box("timeV")), "00:00:00");
    // The answer has no new period: the rebuilt tab shows 00:00:00 and asks again at each tick.
    const int first = sent("DceActivityData");
    secondsPlayed(10);
    const int asked = sent("DceActivityData") - first;
    EXPECT_GE(asked, 8);
    EXPECT_LE(asked, 11);
    EXPECT_EQ(textOf(box("timeV")), "00:00:00");

    // Another tab, chosen between two requests (the overlay covers the screen while one is out):
    // no more asking.
    const int lastAsked = sent("DceActivityData");
    ASSERT_TRUE(playUntil([&] { return sent("DceActivityData") > lastAsked; }));
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    chooseTab(10);  // the row below the shop's, in full view
    ASSERT_EQ(centre().shownTab(), 10);
    const int left = sent("DceActivityData");
    secondsPlayed(60);
    EXPECT_EQ(sent("DceActivityData"), left);
}

// --- the monthly sign-in ------------------------------------------------------------------------

class WelfareMonthSignInTest : public WelfareTabsEnv {
protected:
    engine::Node* month() { return centre().live.monthSignIn; }
    engine::Node* day(int position) {
        const auto it = centre().tabLists.find(6);
        if (it == centre().tabLists.end() || !it->second) return nullptr;
        ListItem* item = it->second->getItemAt(position);
        return item ? item->view().get() : nullptr;
    }
    static std::string frameOf(engine::Node* n) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        return s && s->spriteFrame() ? s->spriteFrame()->name : "";
    }
    // A day's state as its cell shows it.
    std::string stateOf(int position) {
        engine::Node* cell = day(position);
        const std::string bg = frameOf(find(cell, {"bg"}));
        const bool yes = shown(find(cell, {"yes"}));
        const bool pulsing = find(cell, {"icon"}) && find(cell, {"icon"})->numberOfRunningActions() > 0;
        if (bg.find("already") != std::string::npos && yes && !pulsing) return "signed";
        if (bg.find("able") != std::string::npos && !yes && pulsing) return "today";
        if (bg.find("never") != std::string::npos && !yes && !pulsing) return "other";
        return "bg " + bg + (yes ? " yes" : "") + (pulsing ? " pulsing" : "");
    }
    static bool homeButtonShown() { return CanUseSystem::getMonthUseFlag(); }
};

TEST_F(WelfareMonthSignInTest, TheCalendarShowsTheDaysAndTodaysDialogSignsIt) {
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::MonthSignIn));
    ASSERT_NE(month(), nullptr);
    EXPECT_EQ(ActivityTabs::getYQMonth(), 1);
    EXPECT_EQ(textOf(find(month(), {"top", "month"})), "1" + lang("panel_seven_day_comment_1"));
    EXPECT_EQ(textOf(find(month(), {"dayV"})), "4");
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(stateOf(p), "signed") << p;
    EXPECT_EQ(stateOf(5), "today");
    EXPECT_EQ(stateOf(6), "other");
    // Day 5 names VIP 2; day 6 has none. 8000 gold carries no count badge.
    EXPECT_TRUE(shown(find(day(5), {"vip"})));
    EXPECT_EQ(textOf(find(day(5), {"vip"})), Config_LocaleText::lang("panel_monthSignIn_vip", 2));
    EXPECT_FALSE(shown(find(day(6), {"vip"})));
    EXPECT_FALSE(shown(find(day(5), {"tips"})));
    EXPECT_TRUE(homeButtonShown());
    // The rules: the single-text popup of the monthly sign-in.
    tap(find(month(), {"top", "instruction"}));
    ASSERT_TRUE(playUntil([] { return ChristmasTreeDesPanel::instance() != nullptr; })) << "the rules";
    EXPECT_EQ(ActivityYaoQingDescPanel::instance(), nullptr);
    EXPECT_EQ(ChristmasTreeDesPanel::instance()->kindCode(), 3);
    EXPECT_EQ(textOf(ChristmasTreeDesPanel::instance()->getChild("comment_title")), lang("panel_monthSignIn_txt1"));
    ChristmasTreeDesPanel::instance()->closePanel();
    play(2);

    // A later day: the preview, one button.
    auto dialog = [] { return BagChestOpenPanel::instance()->layout(); };
    tap(day(6));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Own));
    EXPECT_EQ(ActivityTabs::getYQIndex(), 6);
    EXPECT_EQ(textOf(find(dialog(), {"txt_name"})), lang("panel_monthSignIn_title"));
    EXPECT_FALSE(shown(find(dialog(), {"btn_one"})));
    EXPECT_FLOAT_EQ(find(dialog(), {"btn_buy"})->position().x, 0);
    EXPECT_EQ(textOf(find(dialog(), {"btn_buy", "txt_name"})), lang("panel_bagchestopen_btn_confirm"));
    BagChestOpenPanel::close();
    play(2);
    // Today's day, VIP 2 reached by the player's 15: signed through the dialog.
    tap(day(5));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    EXPECT_EQ(textOf(find(dialog(), {"txt_name"})), lang("panel_monthSignIn_title"));
    EXPECT_EQ(textOf(find(dialog(), {"btn_one", "txt_name"})), lang("panel_monthSignIn_close"));
    EXPECT_EQ(textOf(find(dialog(), {"btn_buy", "txt_name"})), lang("panel_christmasTree_toGet"));
    tap(find(BagChestOpenPanel::instance()->layout(), {"btn_buy", "btn_red"}));
    ASSERT_TRUE(playUntil([&] {
        return BagChestOpenPanel::instance() != nullptr && textOf(find(dialog(), {"txt_name"})) == lang("panel_monthSignIn_tit2");
    }))
        << "the rewards received";
    const auto* req = Transport::GetPkgAs<DceMonthSignTake>(ID_DceMonthSignTake);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->time(), 5);
    ASSERT_TRUE(playUntil([&] { return month() && textOf(find(month(), {"dayV"})) == "5"; })) << "the new record rebuilt it";
    EXPECT_EQ(stateOf(5), "signed");
    EXPECT_EQ(stateOf(6), "other");
    EXPECT_FALSE(homeButtonShown());
    BagChestOpenPanel::close();
    play(2);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the monthly sign-in";
}

// The day dialog's line names the day and what the VIP level takes on it.
class WelfareSignLineTest : public WelfareMonthSignInTest {
protected:
    int vip() const override { return 0; }
    virtual int signedDays() const { return 9; }
    nlohmann::json welfareRecord() const override {
        auto r = WelfareMonthSignInTest::welfareRecord();
        r["monthsigntake"] = signedDays();
        return r;
    }
    // The line's texts, and its orange runs each ended by "|".
    static void lineTexts(engine::Node* n, std::string& all, std::string& orange) {
        if (auto* l = dynamic_cast<engine::Label*>(n)) {
            all += l->string();
            const engine::Color3B c = l->color();
            if (c.r == 255 && c.g == 153 && c.b == 0) orange += l->string();
            else if (!orange.empty() && orange.back() != '|') orange += "|";
            return;  // a label's own children are its shadow
        }
        for (const auto& child : n->children()) lineTexts(child.get(), all, orange);
    }
    struct Case {
        int day;
        std::string all, orange;
    };
    void expectLines(const std::vector<Case>& cases) {
        ASSERT_TRUE(openCentre(ActivitySystem::Mode::MonthSignIn));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.day);
            tap(day(c.day));
            ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
            engine::Node* line = nullptr;
            for (const auto& n : BagChestOpenPanel::instance()->layout()->children())
                if (n->name() == "note") line = n.get();
            ASSERT_NE(line, nullptr);
            std::string all, orange;
            lineTexts(line, all, orange);
            if (!orange.empty() && orange.back() != '|') orange += "|";
            EXPECT_EQ(all, c.all);
            EXPECT_EQ(orange, c.orange);
            BagChestOpenPanel::close();
            play(2);
        }
    }
    static std::string dayText(int d) { return Config_LocaleText::lang("panel_monthSignIn_des6", d); }
    static std::string d7() { return lang("panel_monthSignIn_des7"); }
    static std::string d4() { return lang("panel_monthSignIn_des4"); }
    std::string later(int days) { return "(" + lang("panel_monthSignIn_des8") + std::to_string(days) + lang("alert_firstcharge_txt_6") + ")"; }
};

TEST_F(WelfareSignLineTest, BelowTheDaysVipLevel) {
    // Day 10 (today) and day 15 name VIP 2; day 12 none.
    const std::string vipTwo = "  " + lang("panel_monthSignIn_des2") + " VIP2 " + d7() + d4();
    expectLines({{10, dayText(10) + "(" + d7() + ")" + vipTwo, d7() + "| VIP2 |" + d4() + "|"},
                 {12, dayText(12) + later(3), "3|"},
                 {15, dayText(15) + later(6) + vipTwo, "6| VIP2 |" + d4() + "|"}});
}

class WelfareSignLineAtVipTest : public WelfareSignLineTest {
protected:
    int vip() const override { return 2; }
    int signedDays() const override { return 10; }
};

TEST_F(WelfareSignLineAtVipTest, AtTheDaysVipLevel) {
    const std::string reached = "  " + lang("panel_monthSignIn_des9") + d4();
    expectLines({{11, dayText(11) + " (" + d7() + ")", d7() + "|"},
                 {15, dayText(15) + later(5) + reached, "5|" + d4() + "|"}});
}

// 23:30 on 31 January by the device's clock; the server's zone is already in February.
class WelfareMonthSignInAtMonthEndTest : public WelfareMonthSignInTest {
protected:
    long long loginTime() const override { return 1769902200; }  // 2026-01-31 23:30 UTC
    int serverZone() const override { return 8; }
    nlohmann::json welfareRecord() const override {
        auto r = WelfareMonthSignInTest::welfareRecord();
        r["monthsigntake"] = 20;
        return r;
    }
};

TEST_F(WelfareMonthSignInAtMonthEndTest, TheMonthFollowsTheDevicesZoneAndALateSignInIsRefused) {
    platform::testClock()->setUtcOffsetSeconds(0);
    ASSERT_TRUE(openCentre(ActivitySystem::Mode::MonthSignIn));
    EXPECT_EQ(ActivityTabs::getYQMonth(), 1);
    ASSERT_EQ(stateOf(21), "today") << "in view: the grid opens on its fifth line";
    tap(day(21));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    tap(find(BagChestOpenPanel::instance()->layout(), {"btn_buy", "btn_red"}));
    EXPECT_TRUE(toasted(lang("panel_monthSignIn_timeOver")));
    EXPECT_EQ(textOf(find(month(), {"dayV"})), "20");
    EXPECT_EQ(stateOf(21), "today");
}

}  // namespace
}  // namespace welfaretest

namespace welfaretest {
namespace {

// The event and invitation tab layouts as loaded, with their sample texts, read well in the
// centre: nothing off the screen, under the tab column or over another text. The underlines are
// drawn over their links on purpose.
TEST_F(WelfareMysteryShopTest, TheEventAndInvitationTabLayoutsReadWell) {
    ASSERT_TRUE(openCentre());
    for (const char* name : {"panel_activity_newhd", "panel_activity_xfhd", "panel_activity_invitation_friends",
                             "panel_activity_invitation_rebate"}) {
        engine::Node* tab = centre().loadTab(name);
        ASSERT_NE(tab, nullptr);
        std::vector<engine::Node*> underlines;
        for (const char* u : {"lineLabel", "down_line"})
            if (engine::Node* n = toolkit::findWidget(tab, u)) underlines.push_back(n);
        play(2);
        EXPECT_EQ(testsupport::screenFaults(nullptr, underlines), "") << "on " << name;
    }
}

}  // namespace
}  // namespace welfaretest
