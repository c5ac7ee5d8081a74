// The event tab screen, built directly (nothing in the client opens it) over the running client:
// its tabs follow the ranking's and the super exchange's switches at opening, the seven-day tab is
// always there; a tab already selected is not built again; the ranking names the players of the
// stored list, which the client's own ranking reply stored; the super exchange reads its switch
// record and the stored points; the result toasts.

#include "timedevents/timed_env.h"

#include "frame/Toasts.h"
#include "net/RankLists.h"
#include "support/NodeCheck.h"
#include "support/StandinEnv.h"
#include "timedevents/YYactivityPanel.h"
#include "welfare/WelfareTables.h"

#include "common.pb.h"

namespace {

using namespace timedtest;

class EventTabsTest : public TimedTest {
protected:
    // The selected tab's content layout, and a widget of it.
    static engine::Node* content() {
        engine::Node* host = panelWidget("panel_node");
        return host && !host->children().empty() ? host->children().front().get() : nullptr;
    }
    static engine::Node* part(std::string_view name) { return content() ? toolkit::findWidget(content(), name) : nullptr; }
    static engine::Node* mark(int k) { return panelWidget("bookmark_" + std::to_string(k)); }
    static bool selected(int k) {
        return visible(named("panel_open", mark(k))) && !visible(named("panel_close", mark(k))) &&
               visible(named("name_open", mark(k)));
    }
    void openTabs() {
        YYactivityPanel::open();
        ASSERT_TRUE(playUntil([] { return YYactivityPanel::instance() != nullptr; }));
        play(5);
    }
};

TEST_F(EventTabsTest, WithBothEventsClosedOnlyTheSevenDayTabShows) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openTabs());
    EXPECT_EQ(topLayout(), YYactivityPanel::LAYOUT);
    EXPECT_EQ(YYactivityPanel::instance()->shownTabs(), std::vector<std::string>{"panel_yy_activite_title_3"});
    EXPECT_TRUE(visible(mark(1)));
    for (int k = 2; k <= 5; ++k) EXPECT_FALSE(visible(mark(k))) << k;
    EXPECT_TRUE(selected(1));
    EXPECT_EQ(labelText(named("name_open", mark(1))), lang("panel_yy_activite_title_3"));
    // The seven rows of the table, each with its day's title; a claim tap only disables the button.
    EXPECT_EQ(labelText(named("txt_name", part("btn"))), lang("panel_yy_activite_seven_day_btn_1"));
    engine::Node* first = named("noraml_name", panelWidget("panel_node"));
    EXPECT_EQ(labelText(first), lang("panel_yy_activite_seven_day_title_1"));
    EXPECT_EQ(labelText(named("vip_comment", panelWidget("panel_node"))),
              Config_LocaleText::lang("panel_yy_activite_seven_day_vip_comment", SevendaysexchangeDataLib::getListById(1)->viplevel));
    auto* claim = dynamic_cast<engine::Button*>(named("btn_red", named("btn", first->parent())));
    ASSERT_NE(claim, nullptr);
    const int sent = received("DceSevenDaysExchange");
    tap(claim);
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_EQ(received("DceSevenDaysExchange"), sent) << "the tab sends no claim";
    EXPECT_EQ(testsupport::screenFaults(), "");

    tap(panelWidget("close"));
    EXPECT_EQ(YYactivityPanel::instance(), nullptr);
}

TEST_F(EventTabsTest, TheRankingTabLeadsAndNamesThePlayersOfTheStoredList) {
    addSwitch(YYActivitySystem::THRANK, kServerTime - 86400, kServerTime + 5 * 86400, "2");
    ASSERT_NO_FATAL_FAILURE(logIn());
    // The ranking's own reply, unasked by its button: stored, nothing opens.
    SocketSender::GetRankList(RankLists::BIG_SPENDER);
    ASSERT_TRUE(playUntil([] { return YYActivitySystem::getTHRankData() != nullptr; })) << "the ranking reply";
    EXPECT_EQ(topPanel(), nullptr);
    const RankPlayerList list = *YYActivitySystem::getTHRankData();
    ASSERT_GE(list.list_size(), 3);

    ASSERT_NO_FATAL_FAILURE(openTabs());
    EXPECT_EQ(YYactivityPanel::instance()->shownTabs(),
              (std::vector<std::string>{"panel_yy_activite_title_1", "panel_yy_activite_title_3"}));
    EXPECT_TRUE(visible(mark(2)));
    EXPECT_FALSE(visible(mark(3)));
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(selected(2));
    // The period: the start's date and the end moved back by the parameter's 2 days, server dates.
    EXPECT_EQ(labelText(part("comment_time")),
              Config_LocaleText::lang("panel_yy_activite_money_rank_1", 12, 14, 12, 18, 24));
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(list.list(i).name());
    std::vector<std::string> shown;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (n->name() == "rank_name" && visible(n)) shown.push_back(labelText(n));
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(panelWidget("panel_node"));
    // The rows the list's window shows lead with ranks 1 to 3, named by the stored list.
    ASSERT_GE(shown.size(), names.size());
    shown.resize(names.size());
    EXPECT_EQ(shown, names) << "ranks 1 to 3 of the table's rows";
    EXPECT_TRUE(visible(named("rank_img", panelWidget("panel_node"))));
    EXPECT_FALSE(visible(named("rank_number", panelWidget("panel_node"))));

    const int builds = YYactivityPanel::instance()->builds();
    tap(mark(1));
    EXPECT_EQ(YYactivityPanel::instance()->builds(), builds) << "the selected tab is not built again";
    tap(mark(2));
    EXPECT_EQ(YYactivityPanel::instance()->currentTab(), 2);
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(1));
    EXPECT_NE(named("noraml_name", panelWidget("panel_node")), nullptr) << "the seven-day content";
    YYactivityPanel::instance()->closePanel();
    EXPECT_EQ(YYactivityPanel::instance(), nullptr);
}

TEST_F(EventTabsTest, TheSuperExchangeTabReadsItsRecordAndTheStoredPoints) {
    addSwitch(YYActivitySystem::DHSUPER, kServerTime - 86400, kServerTime + 5 * 86400, "1|100|10");
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openTabs());
    EXPECT_EQ(YYactivityPanel::instance()->shownTabs(),
              (std::vector<std::string>{"panel_yy_activite_title_2", "panel_yy_activite_title_3"}));
    EXPECT_EQ(labelText(part("time")), Config_LocaleText::lang("panel_yy_activite_money_rank_1", 12, 14, 12, 19, 24));
    EXPECT_EQ(labelText(part("comment")), Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_1", "100", "10"));
    EXPECT_EQ(labelText(part("total")), Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_2", 0))
        << "no stored data: no points";
    // No stored data: a limited row has all its uses left (row 3: once).
    EXPECT_EQ(YYactivityPanel::getDHCountById(3), 1);
    // The rows of the exchange table, drawn as the super exchange draws them; a tap sends the row's
    // exchange and disables its button.
    engine::Node* price = named("comment_2", named("list", panelWidget("panel_node")));
    EXPECT_EQ(labelText(price), "Price: 100 points");  // row 1
    auto* exchange = dynamic_cast<engine::Button*>(named("btn_red", price->parent()));
    ASSERT_NE(exchange, nullptr);
    const int sent = received("DceConsumeExchange");
    tap(exchange);
    EXPECT_FALSE(exchange->isEnabled());
    ASSERT_TRUE(playUntil([&] { return received("DceConsumeExchange") == sent + 1; }));

    // The result toasts: codes 0 to 3 have one, others none.
    YYactivityPanel::Wind_Words(2);
    EXPECT_EQ(lastToast(), lang("panel_yy_activite_yy_show_word_2"));
    const std::string before = lastToast();
    YYactivityPanel::Wind_Words(4);
    EXPECT_EQ(lastToast(), before);

    // The get-points button leaves for the shop: the screen closes and the shop's data is asked.
    const int shop = received("DceShopData");
    tap(toolkit::findWidget<engine::Button>(part("btn"), "btn"));
    EXPECT_EQ(YYactivityPanel::instance(), nullptr);
    ASSERT_TRUE(playUntil([shop] { return received("DceShopData") > shop; })) << "the shop's data asked";
}

// The tab's exchange waits for its result, and the result draws the rows again: a reply lost with
// the connection leaves the button disabled only until the client has connected again, and the
// answered exchange brings it back with the new points.
TEST_F(EventTabsTest, AnExchangeOfTheTabIsEnabledAgainByTheNextConnectionAndByItsResult) {
    addSwitch(YYActivitySystem::DHSUPER, kServerTime - 86400, kServerTime + 5 * 86400, "1|100|10");
    scenario()["superExchange"] = {{"spyscore", 800}, {"used", nlohmann::json::array()}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openTabs());
    const auto button = [] {
        engine::Node* price = named("comment_2", named("list", panelWidget("panel_node")));  // row 1's
        return price ? dynamic_cast<engine::Button*>(named("btn_red", price->parent())) : nullptr;
    };
    ASSERT_NE(button(), nullptr);
    const auto exchanges = [] { return received("DceConsumeExchange") - received("DceConsumeExchangeData"); };
    testsupport::dropOnNext(game(), ID_DceConsumeExchange);
    tap(button());
    ASSERT_TRUE(playUntil([&] { return exchanges() == 1; }));
    EXPECT_FALSE(button()->isEnabled());
    ASSERT_TRUE(playUntil([&] { return button()->isEnabled(); }, 30 * 15)) << "still disabled after the client connected again";
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; })) << "the reconnect's busy overlay";

    tap(button());
    ASSERT_TRUE(playUntil([&] { return exchanges() == 2; }));
    ASSERT_TRUE(playUntil([&] { return button()->isEnabled(); }, 30 * 5)) << "still disabled after the result";
    EXPECT_EQ(labelText(part("total")), Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_2", 700));
}

}  // namespace
