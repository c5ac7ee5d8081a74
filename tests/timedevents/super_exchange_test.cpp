// The super exchange through the whole client against the stand-in: the HUD's icon shows while
// event 9 runs by the server clock, asks for the state with the opening armed and the reply opens
// the screen with the period, the rules, the spy score and the rows' prices and remaining uses; an
// exchange disables its button until the answer, whose toast tells the result and whose redraw
// shows the new state; the shop button leads to the shop.

#include "game/client_env.h"
#include "support/NodeCheck.h"
#include "support/StandinEnv.h"

#include "engine/Label.h"
#include "platform/Clock.h"
#include "player/PlayerOptData.h"
#include "shop/ShopPanel.h"
#include "timedevents/SuperDHPanel.h"
#include "timedevents/TimedEventRequests.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/List.h"

#include "timedevents.pb.h"

#include <string>

namespace {

using clienttest::ClientTest;
using clienttest::kServerTime;

constexpr int kIcon = 8;  // the HUD's super-exchange icon

// Exchanges the server saw (the data request's name starts with the exchange's).
int exchanges() {
    return platform::Log::count("standin: <- DceConsumeExchange") -
           platform::Log::count("standin: <- DceConsumeExchangeData");
}

void collect(engine::Node* n, std::string& out) {
    if (!n) return;
    if (auto* l = dynamic_cast<engine::Label*>(n); l && l->isVisible() && l->color() != engine::Colors::Black)
        out += l->string();
    for (const auto& c : n->children()) collect(c.get(), out);
}
std::string textIn(engine::Node* n) {
    std::string out;
    collect(n, out);
    return out;
}

bool iconListed() {
    for (int i : BaseUI::activityList())
        if (i == kIcon) return true;
    return false;
}

class SuperExchangeTest : public ClientTest {
protected:
    nlohmann::json section = {{"spyscore", 800}, {"used", {{1, 2}, {3, 1}}}};
    long long start = kServerTime - 3600, end = kServerTime + 3 * 86400;

    void launch() {
        scenario()["switches"].push_back({{"index", YYActivitySystem::DHSUPER}, {"enable", true}, {"start", start},
                                          {"end", end}, {"para", "0|10|100"}});
        scenario()["superExchange"] = section;
        ASSERT_NO_FATAL_FAILURE(logIn());
    }
    void openScreen() {
        if (!visible(hud("topLeft", "btn_duihuan/btn"))) {
            tap(hud("topLeft", "btn_limt_active/btn"));
            play(10);
        }
        ASSERT_TRUE(visible(hud("topLeft", "btn_duihuan/btn"))) << "the event's icon";
        tap(hud("topLeft", "btn_duihuan/btn"));
        ASSERT_TRUE(playUntil([] { return SuperDHPanel::instance() != nullptr; })) << "the screen";
        play(5);
    }
    static engine::Node* row(int index) {
        ListItem* item = SuperDHPanel::instance()->list()->getItemAt(index);
        return item ? item->view().get() : nullptr;
    }
    static engine::Button* buttonOf(engine::Node* r) { return dynamic_cast<engine::Button*>(named("btn_red", r)); }
    static std::string left(int n) { return Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_5", n); }
    static std::string total(int n) { return Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_2", n); }
    void exchange(int index) {
        const int before = exchanges();
        engine::Button* b = buttonOf(row(index));
        tap(b);
        ASSERT_TRUE(playUntil([before] { return exchanges() == before + 1; }));
        play(6);
    }
    void playTo(long long raw) {
        ASSERT_TRUE(playUntil([raw] { return PlayerOptData::getOldServerTime() >= raw; }, 30 * 60));
        ASSERT_EQ(PlayerOptData::getOldServerTime(), raw);
        play(1);
    }
};

TEST_F(SuperExchangeTest, TheIconOpensTheScoreAndTheRowsWithTheirRemainingUses) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    EXPECT_EQ(received("DceConsumeExchangeData"), 1);
    EXPECT_EQ(topLayout(), SuperDHPanel::LAYOUT);
    EXPECT_FALSE(YYActivitySystem::getYYActivitySuperDHFlag()) << "disarmed once open";
    EXPECT_EQ(textIn(panelWidget("total")), total(800));
    EXPECT_EQ(testsupport::screenFaults(), "") << "the screen reads well";
    EXPECT_EQ(textIn(panelWidget("comment_2")),
              lang("panel_yy_activite_yy_daduihuan_1_1") + Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_1_3", "10") +
                  lang("panel_yy_activite_yy_daduihuan_1_2") +
                  Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_1_3", "100"));
    EXPECT_NE(textIn(panelWidget("time")), lang("panel_yy_activite_money_rank_3"));
    EXPECT_FALSE(textIn(panelWidget("time")).empty());

    // Row 1: 5 allowed, 2 used; row 2 unlimited; row 3: 1 allowed, 1 used, still enabled.
    EXPECT_EQ(labelText(named("count", row(1))), left(3));
    EXPECT_EQ(labelText(named("comment_2", row(1))), Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_4", 100));
    EXPECT_NE(labelText(named("comment_1", row(1))).find("*1"), std::string::npos);
    EXPECT_FALSE(visible(named("count", row(2))));
    EXPECT_TRUE(visible(named("comment_2", row(2))));
    EXPECT_EQ(labelText(named("count", row(3))), left(0));
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(buttonOf(row(i))->isEnabled()) << i;

    // Scrolled on, the widget that showed the unlimited row shows row 4's 0 left (limit 0), and row
    // 5 its full limit (never used).
    SuperDHPanel::instance()->list()->updateItemsByRange(3, false);
    play(2);
    EXPECT_TRUE(visible(named("count", row(4))));
    EXPECT_EQ(labelText(named("count", row(4))), left(0));
    EXPECT_EQ(labelText(named("count", row(5))), left(3));
}

TEST_F(SuperExchangeTest, AnExchangeWaitsForItsAnswerAndTheRedrawShowsTheNewState) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    engine::Button* b = buttonOf(row(1));
    tap(b);
    EXPECT_FALSE(b->isEnabled()) << "until the answer";
    EXPECT_TRUE(buttonOf(row(2))->isEnabled()) << "the other rows stay enabled";
    tap(b);  // a second press before the answer sends nothing
    ASSERT_TRUE(playUntil([] { return exchanges() >= 1; }));
    play(6);
    EXPECT_EQ(exchanges(), 1);
    EXPECT_EQ(lastToast(), lang("panel_yy_activite_yy_show_word_0"));
    EXPECT_EQ(textIn(panelWidget("total")), total(700));
    EXPECT_EQ(labelText(named("count", row(1))), left(2));
    EXPECT_TRUE(buttonOf(row(1))->isEnabled());
    EXPECT_EQ(SuperDHPanel::instance()->getDHCountById(1), 2);
}

// The exchange's reply is lost with the connection (the server drops it instead of answering): the
// row's button stays disabled until the client has made a new connection, on which that reply can
// no longer come; the next press exchanges.
TEST_F(SuperExchangeTest, AnExchangeWhoseReplyIsLostIsEnabledAgainByTheNextConnection) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    testsupport::dropOnNext(game(), ID_DceConsumeExchange);
    tap(buttonOf(row(1)));
    ASSERT_TRUE(playUntil([] { return exchanges() == 1; }));
    EXPECT_FALSE(buttonOf(row(1))->isEnabled());
    ASSERT_TRUE(playUntil([] { return buttonOf(row(1))->isEnabled(); }, 30 * 15))
        << "still disabled after the client connected again";
    EXPECT_EQ(textIn(panelWidget("total")), total(800));
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; })) << "the reconnect's busy overlay";
    ASSERT_NO_FATAL_FAILURE(exchange(1));
    EXPECT_EQ(textIn(panelWidget("total")), total(700)) << "the second press";
}

TEST_F(SuperExchangeTest, RefusalsShowTheirToastsAndEnableTheButtonAgain) {
    section = {{"spyscore", 250}, {"used", {{3, 1}}}, {"refuse", {{"1", 3}}}};
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    struct Case {
        int row;
        const char* toast;
    };
    // Row 2 costs 300 points; row 3's one use is spent; row 1 the server calls over.
    for (const Case& c : {Case{2, "panel_yy_activite_yy_show_word_1"}, Case{3, "panel_yy_activite_yy_show_word_2"},
                          Case{1, "panel_yy_activite_yy_show_word_3"}}) {
        SCOPED_TRACE(c.row);
        ASSERT_NO_FATAL_FAILURE(exchange(c.row));
        EXPECT_EQ(lastToast(), lang(c.toast));
        EXPECT_TRUE(buttonOf(row(c.row))->isEnabled());
        EXPECT_EQ(textIn(panelWidget("total")), total(250));
    }
}

TEST_F(SuperExchangeTest, AnAnswerAfterClosingOnlyToastsAndALaterStateDoesNotRedraw) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // A state that arrives while open is stored; the open screen is left as it was.
    SocketSender::getConsumeExchangeData();
    ASSERT_TRUE(playUntil([] { return received("DceConsumeExchangeData") == 2; }));
    play(6);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u) << "no second screen";
    tap(buttonOf(row(1)));
    tap(panelWidget("close"));
    EXPECT_EQ(SuperDHPanel::instance(), nullptr);
    ASSERT_TRUE(playUntil([] { return exchanges() == 1; }));
    play(6);
    EXPECT_EQ(lastToast(), lang("panel_yy_activite_yy_show_word_0"));
    EXPECT_EQ(SuperDHPanel::instance(), nullptr);
    ASSERT_NE(YYActivitySystem::getDHSuperData(), nullptr);
    EXPECT_EQ(YYActivitySystem::getDHSuperData()->spyscore(), 700);
}

TEST_F(SuperExchangeTest, TheShopButtonClosesTheScreenForTheShop) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    tap(named("btn", panelWidget("btn")));
    EXPECT_EQ(SuperDHPanel::instance(), nullptr);
    ASSERT_TRUE(playUntil([] { return ShopPanel::isOpen(); })) << "the shop";
    EXPECT_GE(received("DceSpyData"), 1);
    EXPECT_GE(received("DceShopData"), 1);
}

// The icon by the server clock once the event is over: absent the second before
// the start, there from its second through the end's, gone after; in the server zones east and west.
class SuperExchangeEdgeTest : public SuperExchangeTest, public ::testing::WithParamInterface<int> {};

TEST_P(SuperExchangeEdgeTest, TheIconFollowsTheEventsSeconds) {
    scenario()["auth"]["zone"] = GetParam();
    platform::testClock()->setUtcOffsetSeconds(-GetParam() * 1800);
    // Within the first heartbeat's half minute, whose answer sets the clock back to the scenario's.
    start = kServerTime + 14;
    end = kServerTime + 19;
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_LT(PlayerOptData::getOldServerTime(), start - 1);
    ASSERT_NO_FATAL_FAILURE(playTo(start - 1));
    EXPECT_FALSE(iconListed());
    ASSERT_NO_FATAL_FAILURE(playTo(start));
    EXPECT_TRUE(iconListed());
    ASSERT_NO_FATAL_FAILURE(playTo(end));
    EXPECT_TRUE(iconListed()) << "the last second still counts";
    ASSERT_NO_FATAL_FAILURE(playTo(end + 1));
    EXPECT_FALSE(iconListed());
}

INSTANTIATE_TEST_SUITE_P(Zones, SuperExchangeEdgeTest, ::testing::Values(8, -5));

}  // namespace
