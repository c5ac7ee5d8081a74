// The welfare centre's reward tabs in the running client against the stand-in, reached from the
// harbour's welfare button: each tab's claim with the popup or toast it brings and the tab rebuilt
// from the record the server sent, each refusal, the oil supply's two windows by the server clock,
// the growth fund's purchase and steps.

#include "support/ClientStandinEnv.h"
#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"
#include "support/StandinEnv.h"
#include "support/TapCheck.h"

#include "channels/VipIntroducePanel.h"
#include "channels/VipPayPanel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/TimeText.h"
#include "harbour/BaseUI.h"
#include "harbour/CanUseSystem.h"
#include "net/PacketIds.h"
#include "player/GiftDataLib.h"
#include "player/PlayerOptData.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/ActivityTabs.h"
#include "welfare/WelfareTables.h"

#include "welfare.pb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// 2027-01-01 00:00:00 in the server's zone (UTC+8), as raw seconds; at() a time of that day.
constexpr long long kMidnight = 1798732800;
constexpr long long at(int h, int m = 0, int s = 0) { return kMidnight + h * 3600 + m * 60 + s; }

class RewardTabsTest : public testsupport::ClientStandinEnv {
protected:
    // What a test changes before the client starts.
    json record = json::object();
    json player = {{"name", "Captain Ardent"}, {"level", 30}, {"viplevel", 0}, {"cash", 5000}};
    json refuse = json::object();
    long long time = at(10);

    std::string scenario() const override {
        return json{{"auth", {{"pass", true}, {"zone", 8}, {"time", time}}},
                    {"player", player},
                    {"welfare", {{"record", record}, {"refuse", refuse}}}}
            .dump();
    }
    // The tests set the members and then start the client themselves.
    void SetUp() override {}
    void start() { ClientStandinEnv::SetUp(); }
    void TearDown() override {
        if (started()) ClientStandinEnv::TearDown();
    }
    bool started() const { return BaseUI::current() != nullptr; }
    // The desktop's window (1136 by 640) in place of the 960-wide headless screen.
    bool desktopWindow = false;
    void beforeLaunch() override {
        if (desktopWindow) engine::Director::instance().setFrameSize({1136, 640});
    }

    // --- moves --------------------------------------------------------------------------------
    static void tapAt(engine::Vec2 p) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(p);
        touch.ended(p);
    }
    static void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->isVisibleInTree());
        tapAt(testsupport::boxCentre(n));
    }
    void drag(engine::Vec2 from, engine::Vec2 to) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(from);
        for (int i = 1; i <= 20; ++i) {
            touch.moved({from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20});
            frames(1);
        }
        touch.ended(to);
        play(30);
    }
    // The harbour's welfare button; the welfare centre opens on the welfare data.
    void openWelfare() {
        BaseUI* ui = BaseUI::current();
        ASSERT_NE(ui, nullptr);
        tapNode(ui->widget("bottomRight", "btn_huodong/btn"));
        ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen() && !LoadingFrame::overlay(); }));
    }
    // A tab's row in the column, scrolled into view as the player would, then tapped.
    void chooseTab(int tab) {
        ActivityPanel* p = ActivityPanel::instance();
        ASSERT_NE(p, nullptr);
        const auto& v = p->visibleTabs();
        const auto it = std::find(v.begin(), v.end(), tab);
        ASSERT_NE(it, v.end()) << "tab " << tab << " has no row";
        const int index = static_cast<int>(it - v.begin()) + 1;
        for (int tries = 0; tries < 16; ++tries) {
            if (ListItem* row = p->tabList()->getItemAt(index)) {
                engine::Node* view = row->view().get();
                const engine::Vec2 c = testsupport::boxCentre(view);
                if (c.y > 55 && c.y < 585) {
                    tapAt(c);
                    play(2);
                    return;
                }
            }
            // Up the column, by about half a row.
            const float x = testsupport::boxCentre(p->tabList()->getItemAt(p->tabList()->getHeadIndex())->view().get()).x;
            drag({x, 250}, {x, 330});
        }
        FAIL() << "tab " << tab << " never came into view";
    }
    // Waits for the toast and for the busy overlay to be gone.
    bool toasted(const std::string& text) {
        const bool ok = playUntil([&] { return testsupport::newestToast() == text; });
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        return ok;
    }

    // --- what the player sees -----------------------------------------------------------------
    static engine::Node* named(engine::Node* root, std::string_view name) {
        if (!root) return nullptr;
        if (root->name() == name) return root;
        for (const auto& c : root->children())
            if (engine::Node* n = named(c.get(), name)) return n;
        return nullptr;
    }
    // The shown tab's layout.
    static engine::Node* content() {
        ActivityPanel* p = ActivityPanel::instance();
        engine::Node* area = p ? p->contentArea() : nullptr;
        return area && !area->children().empty() ? area->children().front().get() : nullptr;
    }
    static engine::Node* in(std::string_view name) { return in(content(), name); }
    // Below the node (not the node itself: a group may hold a widget of its own name).
    static engine::Node* in(engine::Node* root, std::string_view name) {
        if (!root) return nullptr;
        for (const auto& c : root->children())
            if (engine::Node* n = named(c.get(), name)) return n;
        return nullptr;
    }
    static std::string text(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string();
    }
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    // Every visible label's text under a node, joined.
    static std::string shownText(engine::Node* node) {
        if (!node || !node->isVisible()) return {};
        if (auto* l = dynamic_cast<engine::Label*>(node)) return l->string();
        std::string out;
        for (const auto& c : node->children()) out += shownText(c.get());
        return out;
    }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
    static const DseActivityData* data() { return CanUseSystem::getActivityData(); }

    // The rows of the shown tab's list in view, by data index.
    struct Row {
        int index = 0;
        engine::Node* view = nullptr;
        std::string title() const { return text(named(view, "title")); }
        engine::Node* group() const { return named(view, "btn"); }
        engine::Button* button() const { return dynamic_cast<engine::Button*>(named(group(), "btn_red")); }
        bool taken() const { return shown(named(view, "hav_flag")) && !shown(group()); }
        bool claimable() const { return shown(group()) && button() && button()->isEnabled(); }
        bool locked() const { return shown(group()) && button() && !button()->isEnabled(); }
    };
    static std::vector<Row> rows(int tab) {
        std::vector<Row> out;
        ActivityPanel* p = ActivityPanel::instance();
        if (!p) return out;
        auto it = p->tabLists.find(tab);
        if (it == p->tabLists.end() || !it->second) return out;
        for (const auto& d : it->second->getDisplayItems())
            if (d.item) out.push_back({d.index, d.item->view().get()});
        std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.index < b.index; });
        return out;
    }
    // The names in a gift's reward cells, as the descriptor gives them.
    static std::vector<std::string> giftNames(int giftId) {
        std::vector<std::string> out;
        for (const GiftRow* g : GiftDataLib::getListByGiftId(giftId)) {
            if (out.size() == 4) break;
            const auto d = ActivityPanel::getItemByData(g->type, g->item, g->count);
            out.push_back(d ? d->name : "");
        }
        return out;
    }
    // The names the four reward cells under holder show (hidden cells left out).
    static std::vector<std::string> cellNames(engine::Node* holder) {
        std::vector<std::string> out;
        for (int k = 1; k <= 4; ++k) {
            engine::Node* cell = named(holder, "item_" + std::to_string(k));
            if (shown(cell)) out.push_back(text(named(cell, "item_name")));
        }
        return out;
    }
    // The digits the four big digit sprites show ("activity_num_<d>.png").
    static std::string figure() {
        std::string out;
        for (int k = 1; k <= 4; ++k) {
            auto* s = dynamic_cast<engine::Sprite*>(in("num_" + std::to_string(k)));
            const std::string name = s && s->spriteFrame() ? s->spriteFrame()->name : "";
            out += name.size() > 4 ? name.substr(name.size() - 5, 1) : "?";
        }
        return out;
    }
    // Claims sent so far (the welfare data request's lines share the prefix).
    static int sentClaims() { return sent("DceActivity") - sent("DceActivityData"); }
    void openOn(int tab) {
        start();
        openWelfare();
        chooseTab(tab);
    }
    // The reward popup of that kind, once the reply has come, showing the gift's rewards.
    bool popupShows(int kind, int giftId) {
        if (!playUntil([] { return ActivityShowPanel::instance() != nullptr; })) return false;
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        ActivityShowPanel* p = ActivityShowPanel::instance();
        EXPECT_EQ(p->kind(), kind);
        return cellNames(in(p->layout(), "middle")) == giftNames(giftId);
    }
    void pressPopupOk() {
        ActivityShowPanel* p = ActivityShowPanel::instance();
        ASSERT_NE(p, nullptr);
        tapNode(in(in(p->layout(), "btn_red"), "btn_red"));
        play(5);
    }
};

TEST_F(RewardTabsTest, FirstChargeBeforeAnyRechargeLeadsToTheRechargeScreen) {
    record = {{"have_recharge", false}};
    openOn(1);
    EXPECT_EQ(text(in(in("btn"), "txt_name")), lang("panel_reward_txt_comment_sc_3"));
    EXPECT_EQ(figure(), "5888") << "never the layout's own 9s";
    tapNode(in(in("btn"), "btn"));
    play(5);
    EXPECT_FALSE(ActivityPanel::isopen());
    EXPECT_NE(VipPayPanel::instance(), nullptr);
    EXPECT_EQ(sentClaims(), 0);
}

TEST_F(RewardTabsTest, FirstChargeClaimShowsItsGiftAndClosingThePopupClosesTheWelfareCentre) {
    record = {{"have_recharge", true}, {"first_recharge", false}};
    openOn(1);
    EXPECT_EQ(text(in(in("btn"), "txt_name")), lang("panel_reward_txt_comment_sc_4"));
    ASSERT_FALSE(giftNames(96).empty());
    EXPECT_EQ(cellNames(content()), giftNames(96));
    // The gift's gold (20000) reads as its amount and the gold text, whatever the descriptor says.
    ASSERT_GE(cellNames(content()).size(), 2u);
    EXPECT_EQ(cellNames(content())[1], "20000" + lang("panel_reward_txt_comment_1"));
    auto* btn = dynamic_cast<engine::Button*>(in(in("btn"), "btn"));
    tapNode(btn);
    EXPECT_FALSE(btn->isEnabled()) << "disabled on the tap";
    ASSERT_TRUE(popupShows(7, 96));
    EXPECT_TRUE(data()->first_recharge());
    pressPopupOk();
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
    EXPECT_FALSE(ActivityPanel::isopen());
}

// The claim of each tab turned down by the server: its toast, no popup, and the tab rebuilt from
// the unchanged record with its claim live again.
struct Refusal {
    const char* name;
    int tab, claimId, code;
    const char* toast;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
class RewardTabRefusalTest : public RewardTabsTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // What the player touches to claim on the shown tab (the claimable row's button on the list
    // tabs).
    static engine::Node* claimOf(int tab) {
        switch (tab) {
        case 1: return in(in("btn"), "btn");
        case 2: return in("oil_img");
        case 3: return in(in(in("item_panel"), "btn"), "btn_red");
        default:
            for (const Row& row : rows(tab))
                if (row.claimable()) return row.button();
            return nullptr;
        }
    }
    // Whether it takes a touch.
    static bool live(engine::Node* n) {
        if (auto* b = dynamic_cast<engine::Button*>(n)) return b->isVisibleInTree() && b->isEnabled();
        return n && n->isVisibleInTree() && n->isTouchEnabled();
    }
};

TEST_P(RewardTabRefusalTest, ShowsTheToastAndTheClaimComesBack) {
    const Refusal& r = GetParam();
    time = at(12, 30);  // the noon oil supply is open
    record = {{"have_recharge", true}, {"signin", 1}, {"start_received_days", 3}, {"level", 0}, {"buy_growup", true}};
    player["viplevel"] = 2;
    refuse[std::to_string(r.claimId)] = r.code;
    openOn(r.tab);
    engine::Node* claim = claimOf(r.tab);
    ASSERT_TRUE(live(claim));
    tapNode(claim);
    EXPECT_FALSE(live(claim)) << "no second claim while the first is out";
    EXPECT_TRUE(toasted(lang(r.toast)));
    play(5);
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
    EXPECT_FALSE(ActivitySystem::getActivityShowPanelFlag()) << "the refusal disarms the popup";
    EXPECT_TRUE(live(claimOf(r.tab))) << "rebuilt from the unchanged record";
}

INSTANTIATE_TEST_SUITE_P(EachTab, RewardTabRefusalTest,
                         ::testing::Values(Refusal{"FirstCharge", 1, 7, 4, "panel_reward_txt_window_3"},
                                           Refusal{"NoonOil", 2, 1, 2, "panel_reward_txt_window_1"},
                                           Refusal{"VipGift", 3, 4, 2, "panel_reward_txt_window_1"},
                                           Refusal{"OpenServer", 4, 6, 3, "panel_reward_txt_window_2"},
                                           Refusal{"SignIn", 5, 3, 2, "panel_reward_txt_window_1"},
                                           Refusal{"LevelReward", 7, 5, 4, "panel_reward_txt_window_3"},
                                           Refusal{"GrowthFundStep", 10, 9, 3, "panel_reward_txt_growup_window_7"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The oil supply by the server clock: at the second before and the second of each window edge.
struct Edge {
    const char* name;
    int hour;
    bool opens;  // the window begins at this hour (else it ends)
};
void PrintTo(const Edge& e, std::ostream* os) { *os << e.name; }
class OilWindowTest : public RewardTabsTest, public ::testing::WithParamInterface<Edge> {
protected:
    // Plays until the server clock reads t, then shows the oil tab afresh.
    void oilTabAt(long long t) {
        ASSERT_TRUE(playUntil([t] { return PlayerOptData::getOldServerTime() >= t; }, 30 * 30));
        ASSERT_EQ(PlayerOptData::getOldServerTime(), t);
        chooseTab(2);
    }
    bool open() const { return shown(in("oil_img")) && in("oil_img")->isTouchEnabled() && !shown(in("no_oil")) && shown(in("posimg")); }
    bool closed() const { return shown(in("no_oil")) && !shown(in("oil_img")) && !shown(in("hav_flag")) && !shown(in("posimg")); }
};

TEST_P(OilWindowTest, TheSecondBeforeAndTheSecondOf) {
    const Edge& e = GetParam();
    const long long edge = at(e.hour);
    time = edge - 4;
    start();
    openWelfare();
    oilTabAt(edge - 1);
    EXPECT_EQ(open(), !e.opens) << "at " << e.hour - 1 << ":59:59";
    EXPECT_EQ(closed(), e.opens);
    oilTabAt(edge);
    EXPECT_EQ(open(), e.opens) << "at " << e.hour << ":00:00";
    EXPECT_EQ(closed(), !e.opens);
}

INSTANTIATE_TEST_SUITE_P(Edges, OilWindowTest,
                         ::testing::Values(Edge{"NoonOpens", 12, true}, Edge{"NoonEnds", 14, false},
                                           Edge{"EveningOpens", 18, true}, Edge{"EveningEnds", 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardTabsTest, OilAtNoonIsTakenByATouchAndThenShowsTheStamp) {
    time = at(12, 30);
    record = {{"oil_noon", false}, {"oil_evening", true}};
    openOn(2);
    ASSERT_TRUE(shown(in("oil_img")));
    tapNode(in("oil_img"));
    EXPECT_FALSE(shown(in("oil_img"))) << "hidden on the touch";
    EXPECT_TRUE(toasted(lang("panel_reward_txt_window_0")));
    EXPECT_TRUE(data()->oil_noon());
    EXPECT_TRUE(shown(in("no_oil")));
    EXPECT_TRUE(shown(in("hav_flag")));
    EXPECT_EQ(text(in(in("hav_flag"), "comment")), lang("panel_mail_txt_porped"));
    EXPECT_FALSE(shown(in("oil_img")));
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr) << "the oil supply has no popup";
}

// The supply's amount in the text: 60 and the oil rights of the player's military rank, rounded up
// (the sample ladder's rank 14 holds the oil right of 10 flat and a gold right, which does not count).
TEST_F(RewardTabsTest, OilTextNamesTheSupplyWithTheRanksOilRights) {
    player["militaryranktype"] = 14;
    start();
    openWelfare();
    chooseTab(2);
    EXPECT_NE(shownText(in("comment")).find(lang("panel_reward_txt_comment_oil_3_5") +
                                            lang("panel_reward_txt_comment_oil_2_4", 70) +
                                            lang("panel_reward_txt_comment_oil_2_5")),
              std::string::npos);
}

TEST_F(RewardTabsTest, VipGiftIsClaimedAndClosingThePopupLeavesTheTabWithItsStamp) {
    player["viplevel"] = 3;
    openOn(3);
    engine::Node* gift = in("item_panel");
    EXPECT_EQ(text(in(gift, "title")), lang("panel_reward_txt_comment_vip_7", 3));
    const GiftDayRow* row = VipRewardDataLib::getListByGiftId(3);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(giftNames(row->reward_1).empty());
    EXPECT_EQ(cellNames(gift), giftNames(row->reward_1));
    tapNode(in(in(gift, "btn"), "btn_red"));
    ASSERT_TRUE(popupShows(4, row->reward_1));
    pressPopupOk();
    EXPECT_TRUE(ActivityPanel::isopen());
    gift = in("item_panel");
    EXPECT_TRUE(shown(in(gift, "hav_flag")));
    EXPECT_FALSE(shown(in(gift, "btn")));
}

// The claim's reply is lost with the connection (the server drops it instead of answering): the
// disabled claim button comes back once the client has connected again, on which that reply can
// no longer come, and the next tap claims.
TEST_F(RewardTabsTest, AClaimWhoseReplyIsLostIsEnabledAgainByTheNextConnection) {
    player["viplevel"] = 3;
    openOn(3);
    const auto claims = [] { return sent("DceActivity") - sent("DceActivityData"); };
    const auto button = [this] { return dynamic_cast<engine::Button*>(in(in(in("item_panel"), "btn"), "btn_red")); };
    ASSERT_NE(button(), nullptr);
    testsupport::dropOnNext(server(), ID_DceActivity);
    tapNode(button());
    ASSERT_TRUE(playUntil([&] { return claims() == 1; }));
    EXPECT_FALSE(button()->isEnabled());
    ASSERT_TRUE(playUntil([&] { return button() && button()->isEnabled(); }, 30 * 15))
        << "still disabled after the client connected again";
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; })) << "the reconnect's busy overlay";
    tapNode(button());
    ASSERT_TRUE(popupShows(4, VipRewardDataLib::getListByGiftId(3)->reward_1)) << "the second tap";
    EXPECT_EQ(claims(), 2);
}

TEST_F(RewardTabsTest, VipLevelWithoutAGiftShowsNoRewards) {
    player["viplevel"] = 15;
    openOn(3);
    EXPECT_EQ(VipRewardDataLib::getListByGiftId(15), nullptr);
    EXPECT_TRUE(cellNames(in("item_panel")).empty());
}

TEST_F(RewardTabsTest, DailySignInClaimsTheNextDayAndLocksTheRest) {
    record = {{"signin", 2}, {"signin_received", false}};
    openOn(5);
    EXPECT_TRUE(shown(in("comment")));
    EXPECT_TRUE(shown(in("title_bg_2")));
    EXPECT_FALSE(shown(in("title_bg_1")));
    auto list = rows(5);
    ASSERT_GE(list.size(), 3u);
    std::vector<int> claimable;
    for (const Row& r : list) {
        if (r.index <= 2) {
            EXPECT_TRUE(r.taken()) << "day " << r.index;
        } else if (r.index > 3) {
            EXPECT_TRUE(r.locked()) << "day " << r.index;
        }
        if (r.claimable()) claimable.push_back(r.index);
    }
    EXPECT_EQ(claimable, std::vector<int>{3});
    const Row day3 = *std::find_if(list.begin(), list.end(), [](const Row& r) { return r.index == 3; });
    EXPECT_EQ(day3.title(), lang("panel_reward_txt_comment_qd_3", 3));
    const int gift = SignInRewardDataLib::getListByGiftId(3)->reward_1;
    ASSERT_FALSE(giftNames(gift).empty());
    EXPECT_EQ(cellNames(day3.view), giftNames(gift));
    tapNode(day3.button());
    ASSERT_TRUE(popupShows(3, gift));
    pressPopupOk();
    list = rows(5);
    for (const Row& r : list) {
        if (r.index <= 3) {
            EXPECT_TRUE(r.taken()) << "day " << r.index;
        } else {
            EXPECT_TRUE(r.locked()) << "day " << r.index;
        }
    }
}

TEST_F(RewardTabsTest, OpenServerListsTheDaysLeftFromTheSecondSeriesForANewUser) {
    record = {{"start_received_days", 12}, {"start_today", false}, {"new_user", true}};
    openOn(4);
    auto list = rows(4);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().title(), lang("panel_reward_txt_comment_kf_1", 13));
    EXPECT_TRUE(list.front().claimable());
    for (size_t i = 1; i < list.size(); ++i) EXPECT_TRUE(list[i].locked());
    const int gift = MonthRewardDataLib::getListByGiftId(43)->reward_1;
    ASSERT_FALSE(giftNames(gift).empty());
    EXPECT_EQ(cellNames(list.front().view), giftNames(gift));
    tapNode(list.front().button());
    ASSERT_TRUE(popupShows(6, gift)) << "the row of the second series";
    pressPopupOk();
    list = rows(4);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().title(), lang("panel_reward_txt_comment_kf_1", 14));
    for (const Row& r : list) EXPECT_TRUE(r.locked()) << "today's gift is taken";
}

TEST_F(RewardTabsTest, LevelRewardsOnlyTheLowestUnclaimedLevelCanBeTaken) {
    // The sample table's levels above 5, up to the player's 17 reached.
    player["level"] = 17;
    record = {{"level", 5}};
    openOn(7);
    EXPECT_FALSE(shown(in("comment")));
    EXPECT_TRUE(shown(in("title_bg_1")));
    EXPECT_FALSE(shown(in("title_bg_2")));
    std::vector<int> levels;
    for (const auto& [level, row] : LevelRewardDataLib::getDataList())
        if (level > 5) levels.push_back(level);
    ASSERT_GE(levels.size(), 2u);
    ASSERT_LE(levels[1], 17) << "the sample table has two levels reached";
    auto list = rows(7);
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0].title(), lang("panel_reward_txt_comment_dj_2", levels[0]));
    EXPECT_TRUE(list[0].claimable());
    EXPECT_TRUE(list[1].locked()) << "reached, but not the lowest";
    tapNode(list[0].button());
    ASSERT_TRUE(popupShows(5, LevelRewardDataLib::getListByGiftId(levels[0])->reward_1));
    pressPopupOk();
    list = rows(7);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].title(), lang("panel_reward_txt_comment_dj_2", levels[1]));
    EXPECT_TRUE(list[0].claimable());
}

TEST_F(RewardTabsTest, GrowthFundIsBoughtThenItsStepsAreTakenInOrder) {
    player["level"] = 30;
    record = {{"buy_growup", false}, {"recv_growup_id", 0}};
    openOn(10);
    EXPECT_EQ(text(in("gem_count")), "998");
    EXPECT_EQ(figure(), "5888");
    auto list = rows(10);
    ASSERT_FALSE(list.empty());
    for (const Row& r : list) EXPECT_TRUE(r.locked()) << "step " << r.index << " before the purchase";

    tapNode(in(in("btn_2"), "btn"));
    EXPECT_TRUE(toasted(lang("panel_reward_txt_growup_window_0")));
    EXPECT_EQ(PlayerOptData::getCash(), 5000 - 998);
    list = rows(10);
    const GrowUpRow* first = GrowUpDataLib::getListById(1);
    ASSERT_NE(first, nullptr);
    ASSERT_LE(first->level, 30);
    EXPECT_TRUE(list[0].claimable());
    for (size_t i = 1; i < list.size(); ++i) EXPECT_TRUE(list[i].locked());

    tapNode(list[0].button());
    EXPECT_TRUE(toasted(lang("panel_reward_txt_growup_window_4", first->cash)));
    EXPECT_EQ(data()->recv_growup_id(), 1);
    list = rows(10);
    EXPECT_TRUE(list[0].taken());

    // Bought already: the server says so.
    tapNode(in(in("btn_2"), "btn"));
    EXPECT_TRUE(toasted(lang("panel_reward_txt_growup_window_1")));
}

TEST_F(RewardTabsTest, GrowthFundStepBeyondThePlayersLevelStaysLocked) {
    player["level"] = 8;
    record = {{"buy_growup", true}, {"recv_growup_id", 1}};
    start();
    const GrowUpRow* second = GrowUpDataLib::getListById(2);
    ASSERT_NE(second, nullptr);
    ASSERT_GT(second->level, 8) << "the sample table's second step is above level 8";
    openWelfare();
    chooseTab(10);
    auto list = rows(10);
    ASSERT_GE(list.size(), 2u);
    EXPECT_TRUE(list[0].taken());
    EXPECT_TRUE(list[1].locked());
}

// Every reward tab reads well in the desktop's window and on the 3:2 screen, whose narrower width
// leaves the tabs less room beside the column pinned to its left edge: no text covered, cut off or
// overlapping, and every row in view drawn right of the column and within the screen.
class RewardTabsScreens : public RewardTabsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardTabsScreens, EveryRewardTabReadsWell) {
    desktopWindow = GetParam();
    player["viplevel"] = 3;
    player["level"] = 30;
    record = {{"have_recharge", true}, {"signin", 2}, {"start_received_days", 2}, {"level", 5}, {"buy_growup", true}};
    time = at(12, 30);
    start();
    const float width = engine::Director::instance().visibleSize().width;
    ASSERT_EQ(width, desktopWindow ? 1136 : 960);
    openWelfare();
    for (int tab : {1, 2, 3, 4, 5, 7, 10}) {
        chooseTab(tab);
        EXPECT_EQ(testsupport::screenFaults(), "") << "on tab " << tab;
        engine::Director::instance().measureDrawn();
        const auto column = testsupport::drawnBox(ActivityPanel::instance()->getChild("list_bg"));
        ASSERT_TRUE(column.has_value());
        for (const Row& row : rows(tab)) {
            const auto drawn = testsupport::drawnBox(row.view);
            if (!drawn) continue;  // scrolled out of the list's window
            EXPECT_GE(drawn->minX(), column->maxX()) << "tab " << tab << " row " << row.index << " beside the column";
            EXPECT_LE(drawn->maxX(), width) << "tab " << tab << " row " << row.index << " within the screen";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardTabsScreens, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Window1136x640" : "Screen960x640"; });

}  // namespace
