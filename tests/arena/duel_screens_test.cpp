// The duel's worship popup, reward preview and prestige exchange on the whole client against the
// stand-in: the duel record asked for as the main screen asks for it, each screen opened as its
// button opens it, the player's taps, and the stand-in's answers.

#include "support/ClientStandinEnv.h"
#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"

#include "arena/BiwuRequests.h"
#include "arena/BiwuSystem.h"
#include "arena/BiwuTables.h"
#include "arena/BiwuViews.h"
#include "arena/GuardBiwuDHPanel.h"
#include "arena/GuardBiwuMobaiPanel.h"
#include "arena/GuardBiwuYulanPanel.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "player/WarehouseOptData.h"
#include "shop/ShopRequests.h"
#include "shop/ShopTables.h"
#include "shop/ShopTradePanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

class DuelScreensEnv : public testsupport::ClientStandinEnv {
protected:
    // Both start as empty objects, because a default json value is null and would be written to
    // the scenario as null instead of {}.
    nlohmann::json m_duel = nlohmann::json::object();
    nlohmann::json m_shop = nlohmann::json::object();
    // With 0 as the start, the prestige after one worship equals the gear's reward exactly, which
    // the worship test relies on.
    int m_prestige = 0;
    // Takes the sample scenario and assigns over single keys. The duel, shop and bag entries are
    // replaced whole, not merged, so whatever the sample holds there is gone. If the sample can't
    // be read, the text is empty and json::parse throws.
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str());
        j["player"]["level"] = 70;
        j["player"]["prestige"] = m_prestige;
        j["duel"] = m_duel;
        j["shop"] = m_shop;
        // Becomes {"items": [{"id": 1001, "count": 2}, {"id": 1301, "count": 4}]}. The exchange
        // test needs both: the 4 is the number it expects on goods 202, and 1001 is also the id of
        // the captain sold as goods 204.
        j["bag"] = {{"items", {{{"id", 1001}, {"count", 2}}, {{"id", 1301}, {"count", 4}}}}};
        return j.dump();
    }
    static std::string lang(std::string_view key) { return Config_LocaleText::lang(key); }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
    static std::string lastToast() { return testsupport::newestToast(); }
    // A null node and a node that is no label both give "<no label>", since dynamic_cast of null
    // is null. A missing widget then fails the comparison with a readable text instead of
    // crashing.
    static std::string text(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string("<no label>");
    }
    // Null counts as not shown, so EXPECT_FALSE(shown(...)) also holds when the widget isn't there
    // at all.
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    // Presses and releases at the centre of the node's box through the touch dispatcher, so the
    // tap takes the same way as a player's finger. The assertion ends this helper alone; the
    // caller runs on unless it checks for fatal failures.
    static void tap(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(testsupport::boxCentre(n));
        touch.ended(testsupport::boxCentre(n));
    }
    // The comma closes the message name, so a longer name that begins with the same letters isn't
    // counted with it.
    static int received(const std::string& type) { return platform::Log::count("type: " + type + ","); }
    // A request, played until its reply came and took the busy overlay down.
    template <class F>
    void ask(F&& send, const std::string& reply) {
        // Counted before sending, because the log may already hold replies of this type from
        // earlier in the test; the wait is for one more than these.
        const int before = received(reply);
        send();
        ASSERT_TRUE(playUntil([&] { return received(reply) > before && LoadingFrame::overlay() == nullptr; })) << reply;
        play(3);
    }
    // The duel record, as the main screen's challenge tab asks for it.
    void record() {
        // A failed ASSERT inside ask() returns from ask() and no further. ASSERT_NO_FATAL_FAILURE
        // carries the stop on to this method, and the tests wrap record() in it for the same
        // reason.
        ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeData(); }, "DseChallengeDataRequest"));
        ASSERT_NE(BiwuSystem::getBiwuMainData(), nullptr);
    }
    // Flushing after a few more steps completes the closing of panels, so instance() and
    // topPanel() can be read reliably afterwards.
    void closed() {
        play(3);
        BasePanel::flushClosed();
    }
};

// --- worship ---------------------------------------------------------------------------------

class WorshipTest : public DuelScreensEnv {
protected:
    // Reads through instance() without a check, so the popup has to be open; the tests assert that
    // first.
    static engine::Node* w(std::string_view name) { return toolkit::findWidget(GuardBiwuMobaiPanel::instance()->layout(), name); }
};

// Follows one worship from start to end: no popup without a duel record, the champion and both
// gears' numbers once it is there, then the second gear tapped. The champion's values, such as 73
// and 3000, aren't set by this fixture, which leaves the duel entry empty.
TEST_F(WorshipTest, ShowsTheChampionAndAWorshipGrantsPrestigeAndDisablesBothGears) {
    GuardBiwuMobaiPanel::open();
    EXPECT_EQ(GuardBiwuMobaiPanel::instance(), nullptr) << "no duel record, no champion";
    ASSERT_NO_FATAL_FAILURE(record());
    GuardBiwuMobaiPanel::open();
    ASSERT_NE(GuardBiwuMobaiPanel::instance(), nullptr);
    EXPECT_EQ(text(w("comment_2")), lang("panel_guard_biwu_comment_5", 3));
    EXPECT_EQ(text(w("comment_1")), lang("panel_guard_biwu_comment_36"));
    EXPECT_EQ(text(w("name_1")), lang("panel_guard_biwu_comment_6", 7));
    EXPECT_EQ(text(w("name_2")), "Aldous");
    EXPECT_EQ(text(w("lv_2")), "73");
    EXPECT_EQ(text(w("num_2")), "3000");
    // The expected costs and rewards are read from the table rows of gears 1 and 2, so new numbers
    // in the table don't break the test.
    const GlobalArenaWorshipRow* one = GlobalArenaWorshipDataLib::getDataById(1);
    const GlobalArenaWorshipRow* two = GlobalArenaWorshipDataLib::getDataById(2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(text(toolkit::findWidget(w("100Bt"), "txt_name")), lang("panel_guard_biwu_btn_name_18", one->costValue));
    EXPECT_EQ(text(toolkit::findWidget(w("1000Bt"), "txt_name")), lang("panel_guard_biwu_btn_name_18", two->costValue));
    EXPECT_EQ(text(w("pointV3")), "+" + std::to_string(two->addPrestige));
    EXPECT_EQ(text(w("contributeV3")), "+" + std::to_string(two->count));
    EXPECT_EQ(text(w("contribute2")), ItemDataLib::getItemById(one->addItemID)->name);
    // Both gears are asserted enabled before the tap; otherwise finding them disabled later
    // wouldn't show that the worship did it.
    ASSERT_TRUE(GuardBiwuMobaiPanel::instance()->gearButton(1)->isEnabled());
    ASSERT_TRUE(GuardBiwuMobaiPanel::instance()->gearButton(2)->isEnabled());

    ASSERT_NO_FATAL_FAILURE(ask([] { tap(GuardBiwuMobaiPanel::instance()->gearButton(2)); }, "DseChallengeWorship"));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_mobai_show_text_0"));
    EXPECT_EQ(sent("DceChallengeWorship"), 1);
    // Gear 1 was never tapped, yet it is disabled too: the two gears share a single worship.
    EXPECT_FALSE(GuardBiwuMobaiPanel::instance()->gearButton(1)->isEnabled());
    EXPECT_FALSE(GuardBiwuMobaiPanel::instance()->gearButton(2)->isEnabled());
    // Polled, as the new prestige need not be there at the moment the worship reply is handled.
    // From a start of 0 it must reach exactly the second row's addPrestige.
    EXPECT_TRUE(playUntil([&] { return PlayerOptData::getPrestige() == two->addPrestige; })) << "the gear's prestige";

    tap(w("returnBt"));
    closed();
    EXPECT_EQ(GuardBiwuMobaiPanel::instance(), nullptr);
}

class WorshipDoneTest : public DuelScreensEnv {
protected:
    // False means the worship is used up, the same value the record takes after a successful
    // worship. Grade 5 lies outside the grades that have a name of their own.
    WorshipDoneTest() { m_duel = {{"worship", false}, {"grade", 5}}; }
};

// Grade 5 must fall back to the first grade's text, comment_35. Compare the previous popup test,
// where the record's grade 1 reads as comment_36: grades count from 0.
TEST_F(WorshipDoneTest, WithWorshipSpentTheGearsOpenDisabledAndAnUnknownGradeReadsAsTheFirst) {
    ASSERT_NO_FATAL_FAILURE(record());
    GuardBiwuMobaiPanel::open();
    ASSERT_NE(GuardBiwuMobaiPanel::instance(), nullptr);
    EXPECT_FALSE(GuardBiwuMobaiPanel::instance()->gearButton(1)->isEnabled());
    EXPECT_FALSE(GuardBiwuMobaiPanel::instance()->gearButton(2)->isEnabled());
    EXPECT_EQ(text(toolkit::findWidget(GuardBiwuMobaiPanel::instance()->layout(), "comment_1")),
              lang("panel_guard_biwu_comment_35"));
}

// Works on the number alone, so it runs without the client. 203 gives set 2 and portrait 3; 112
// gives set 1 and portrait 2, not 12, so the middle digit stays out of the name.
TEST(DuelPortraitTest, TheLargePortraitIsTheCampSetAndTheLastDigit) {
    EXPECT_EQ(BiwuViews::personFrame(203), "#person-2-3.png");
    EXPECT_EQ(BiwuViews::personFrame(112), "#person-1-2.png");
}

// --- reward preview --------------------------------------------------------------------------

class PreviewTest : public DuelScreensEnv {
protected:
    static GuardBiwuYulanPanel* p() { return GuardBiwuYulanPanel::instance(); }
    static engine::Node* w(std::string_view name) { return toolkit::findWidget(p()->layout(), name); }
    // The title and contents of the shown rows, by row.
    static std::vector<std::vector<std::string>> rows() {
        std::vector<std::vector<std::string>> out;
        for (const auto& d : p()->list()->getDisplayItems()) {
            // A display slot can be without an item. Skipping it means an index into the result
            // counts filled rows, not slots.
            if (!d.item) continue;
            engine::Node* v = d.item->view().get();
            // Column 0 is the title, column 1 the gold line and column 2 the prestige line, which
            // is how the tests index the result.
            out.push_back({text(toolkit::findWidget(v, "txt_title")), text(toolkit::findWidget(v, "txt_content")),
                           text(toolkit::findWidget(v, "txt_content1"))});
        }
        return out;
    }
};

// Pages run from 1 to 3 and the opening page is the grade plus one, so grade 1 opens page 2. The
// arrow that would lead past either end is hidden.
TEST_F(PreviewTest, OpensOnTheGradesPageAndTheArrowsTurnThePages) {
    ASSERT_NO_FATAL_FAILURE(record());  // grade 1, place 50, score 100, phase 2
    GuardBiwuYulanPanel::open();
    ASSERT_NE(p(), nullptr);
    EXPECT_EQ(p()->page(), 2);
    EXPECT_TRUE(shown(w("leftBtn")) && shown(w("rightBtn")));
    EXPECT_EQ(text(w("txt_currentLevel")), lang("panel_guard_biwu_comment_36"));
    EXPECT_EQ(text(w("txt_levelTitle")), lang("panel_guard_biwu_comment_50", lang("panel_guard_biwu_comment_65"), 50, 100));
    EXPECT_TRUE(shown(w("txt_levelTitle")));
    auto shownRows = rows();
    // Asserted before rows 0 and 2 are indexed, since reading past the end of the vector would be
    // undefined.
    ASSERT_GE(shownRows.size(), 3u);
    EXPECT_EQ(shownRows[0], (std::vector<std::string>{lang("panel_guard_biwu_comment_59", 1), lang("panel_guard_biwu_comment_62", "400000"),
                                                      lang("panel_guard_biwu_comment_63", "800")}));
    // The third row covers places 4 to 10 and uses the text for a range, while the first row
    // stands for place 1 alone and uses another key.
    EXPECT_EQ(shownRows[2][0], lang("panel_guard_biwu_comment_61", 4, 10));

    tap(w("leftBtn"));
    EXPECT_EQ(p()->page(), 1);
    EXPECT_FALSE(shown(w("leftBtn")));
    EXPECT_TRUE(shown(w("rightBtn")));
    EXPECT_EQ(text(w("txt_right")), lang("panel_guard_biwu_comment_32"));
    EXPECT_EQ(rows()[0][1], lang("panel_guard_biwu_comment_62", "300000"));
    // Two taps lead from page 1 over 2 to 3. No steps are played between them, so each tap has to
    // turn the page at once.
    tap(w("rightBtn"));
    tap(w("rightBtn"));
    EXPECT_EQ(p()->page(), 3);
    EXPECT_FALSE(shown(w("rightBtn")));
    EXPECT_EQ(text(w("txt_left")), lang("panel_guard_biwu_comment_32"));
    EXPECT_EQ(rows()[1][2], lang("panel_guard_biwu_comment_63", "800"));
}

// The order matters: right after the tap the preview must already be gone and the exchange open.
// closed() then flushes the closed preview, and the exchange must still be the top panel, not
// swept away with it.
TEST_F(PreviewTest, TheExchangeLinkClosesThePreviewBeforeTheExchangeOpens) {
    ASSERT_NO_FATAL_FAILURE(record());
    GuardBiwuYulanPanel::open();
    ASSERT_NE(p(), nullptr);
    engine::Node* link = p()->layout()->getChildByTag(BiwuViews::LINK_TAG);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(text(link), lang("panel_guard_biwu_btn_name_16"));
    tap(link);
    EXPECT_EQ(GuardBiwuYulanPanel::instance(), nullptr);
    ASSERT_NE(GuardBiwuDHPanel::instance(), nullptr);
    closed();
    EXPECT_EQ(BasePanel::topPanel(), GuardBiwuDHPanel::instance());
    EXPECT_EQ(sent("DceShopData"), 0) << "the link sends nothing";
}

struct StatusCase {
    int state;
    const char* key;  // none: no status line
};
// The environment already brings in the GoogleTest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second one.
class PreviewStatusTest : public DuelScreensEnv, public testing::WithParamInterface<StatusCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() works here.
    // Rank 0 marks a player without a place.
    PreviewStatusTest() { m_duel = {{"state", GetParam().state}, {"rank", 0}, {"grade", 2}}; }
};

// Phase 3 shows comment_52, phases 1 and 2 share comment_51, and phase 0 hides the line. Grade 2
// opens page 3 and puts comment_66 into the text, where grade 1 used comment_65.
TEST_P(PreviewStatusTest, AnUnplacedPlayerSeesTheLineOfThePhase) {
    ASSERT_NO_FATAL_FAILURE(record());
    GuardBiwuYulanPanel::open();
    ASSERT_NE(GuardBiwuYulanPanel::instance(), nullptr);
    EXPECT_EQ(GuardBiwuYulanPanel::instance()->page(), 3);
    engine::Node* status = toolkit::findWidget(GuardBiwuYulanPanel::instance()->layout(), "txt_levelTitle");
    if (!GetParam().key) {
        EXPECT_FALSE(shown(status));
        return;
    }
    EXPECT_TRUE(shown(status));
    EXPECT_EQ(text(status), lang(GetParam().key, lang("panel_guard_biwu_comment_66")));
}

INSTANTIATE_TEST_SUITE_P(Phases, PreviewStatusTest,
                         testing::Values(StatusCase{3, "panel_guard_biwu_comment_52"}, StatusCase{1, "panel_guard_biwu_comment_51"},
                                         StatusCase{2, "panel_guard_biwu_comment_51"}, StatusCase{0, nullptr}));

// --- exchange --------------------------------------------------------------------------------

class ExchangeTest : public DuelScreensEnv {
protected:
    // Goods ids are strings because JSON object keys are. Three bought today of goods 203, with a
    // daily limit of 5, leave 2. The 250 prestige pays for goods 202 and 201 and then falls short
    // for 203.
    ExchangeTest() {
        m_prestige = 250;
        m_shop = {{"today", {{"203", 3}}}};
    }
    static GuardBiwuDHPanel* p() { return GuardBiwuDHPanel::instance(); }
    static std::vector<int> ids() {
        std::vector<int> out;
        for (const ShopRow* r : p()->goods()) out.push_back(r->id);
        return out;
    }
    // The cell showing the goods, or null.
    static engine::Node* cell(int id) {
        // Display indexes start at 1 and goods at 0, hence the subtraction and the range check
        // before it. The cell is looked up anew on every call, because the list is redrawn when
        // shop data arrives.
        for (const auto& d : p()->list()->getDisplayItems())
            if (d.item && d.index >= 1 && d.index <= static_cast<int>(p()->goods().size()) &&
                p()->goods()[static_cast<std::size_t>(d.index - 1)]->id == id)
                return d.item->view().get();
        return nullptr;
    }
    // Cells repeat the same widget names, so the search has to start at the cell of the wanted
    // goods and not at the panel's layout.
    static engine::Node* in(int id, std::string_view name) {
        engine::Node* c = cell(id);
        return c ? toolkit::findWidget(c, name) : nullptr;
    }
    static engine::Button* buyButton(int id) {
        return toolkit::findWidget<engine::Button>(in(id, "btn_vip_buy"), "btn");
    }
    // The main screen's exchange button: the shop data asked for, the screen open at once.
    void openAsTheMainScreenDoes() {
        // The bag, as the bag screen asked for it earlier.
        SocketSender::getBagItemData();
        // The bag must be in before the panel opens, as the cells show how many of an item the
        // player holds.
        ASSERT_TRUE(playUntil([] { return WarehouseOptData::getflag(); })) << "the bag";
        SocketSender::getShopItemData();
        // Opened without waiting for the shop data. A test can so see the first drawing, made
        // before the purchase counts are known, and has to wait itself if it needs the counts.
        GuardBiwuDHPanel::open();
        ASSERT_NE(p(), nullptr);
    }
    // A tap on the goods' buy button, played to the purchase's reply.
    void buyAndWait(int id) {
        // Taken before the tap so the wait is for this purchase's reply. The helper doesn't judge
        // the reply; the caller finds success or refusal in the toast, limits and prestige.
        const int replies = received("DseBuy");
        ASSERT_NE(buyButton(id), nullptr) << id;
        tap(buyButton(id));
        ASSERT_TRUE(playUntil([replies] { return received("DseBuy") == replies + 1; })) << "the reply";
        play(10);
    }
};

TEST_F(ExchangeTest, OpensWithWhatItHasAndRedrawsWhenTheShopDataArrives) {
    ASSERT_NO_FATAL_FAILURE(openAsTheMainScreenDoes());
    EXPECT_EQ(ids(), (std::vector<int>{202, 203, 201, 204, 206})) << "enabled duel goods by order";
    EXPECT_EQ(text(toolkit::findWidget(p()->layout(), "count")), "250");
    EXPECT_EQ(text(toolkit::findWidget(p()->layout(), "title")), lang("panel_guard_biwu_btn_name_16"));
    // Still the full limit of 5. This check must stay ahead of any playing, since the shop data
    // would turn it into 5 - 3 = 2.
    EXPECT_EQ(text(in(203, "count_limt")), lang("panel_shoptrade_txt_title_litm_count", 5));
    ASSERT_TRUE(playUntil([] { return text(in(203, "count_limt")) == lang("panel_shoptrade_txt_title_litm_count", 2); }))
        << "the shop data's three bought today";
    // The bag's steel shows its count; the captain sharing an item's id is no bag item.
    EXPECT_TRUE(shown(in(202, "red_tips")));
    EXPECT_EQ(text(toolkit::findWidget(in(202, "red_tips"), "txt_num")), "4");
    EXPECT_EQ(text(toolkit::findWidget(in(204, "vip_name_bg"), "comment_1")), ActivityPanel::getItemByData(17, 1001, 1)->name);
    EXPECT_FALSE(shown(in(204, "red_tips")));
    EXPECT_FALSE(shown(in(204, "count_limt")));
    EXPECT_EQ(text(toolkit::findWidget(in(201, "btn_vip_buy"), "comment")), "100");
}

// Prestige is followed through the purchases: 250 - 60 = 190 after goods 202, 190 - 100 = 90 after
// goods 201. The last 90 is too little for goods 203, though its daily limit still allows two.
TEST_F(ExchangeTest, PurchasesGoDirectOrThroughTheTradeScreenAndFollowTheLimits) {
    ASSERT_NO_FATAL_FAILURE(openAsTheMainScreenDoes());
    ASSERT_TRUE(playUntil([] { return text(in(203, "count_limt")) == lang("panel_shoptrade_txt_title_litm_count", 2); }));

    // One a day: bought at once; the next shop data sells it out.
    ASSERT_NO_FATAL_FAILURE(buyAndWait(202));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_duihuan_show_text_2"));
    ASSERT_TRUE(playUntil([] { return shown(in(202, "count_limt_img")); })) << "sold out";
    EXPECT_FALSE(shown(in(202, "count_limt")));
    EXPECT_FALSE(buyButton(202)->isEnabled());
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getPrestige() == 190; }));

    // The server's refusal of one more: the shop's toast, the list as it was.
    SocketSender::ShopItemBuyById(202, 1);
    // Sent past the panel, because the buy button of the sold-out goods is disabled and a tap
    // couldn't reach the server's own refusal.
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_shop_txt_windword_4"); }));

    // Once only: bought at once, gone from the list once the shop data counts it.
    ASSERT_NO_FATAL_FAILURE(buyAndWait(201));
    ASSERT_TRUE(playUntil([] {
        const auto now = ids();
        return std::find(now.begin(), now.end(), 201) == now.end();
    }));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getPrestige() == 90; }));
    // Goods 202, its refused repeat and goods 201: a refused purchase counts as sent too.
    EXPECT_EQ(sent("DceBuy"), 3);

    // Too little prestige: the toast, no request.
    platform::Log::clear();
    // The log was cleared just before, so the count of sent purchases starts again from zero and
    // the 0 below stands for this tap alone.
    ASSERT_NE(buyButton(203), nullptr);
    tap(buyButton(203));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_duihuan_show_text_1"));
    EXPECT_EQ(ShopTradePanel::instance(), nullptr);
    // Gives a request that was wrongly sent the time to show up before its absence is checked.
    play(5);
    EXPECT_EQ(sent("DceBuy"), 0);
}

class RichExchangeTest : public ExchangeTest {
protected:
    // Runs after the base constructor, so 1000 replaces the 250 while the shop entry stays. The
    // prestige can then no longer be what stops the purchase.
    RichExchangeTest() { m_prestige = 1000; }
};

// Goods limited to one are bought by the tap itself; goods 203 allows more, so the tap opens the
// trade screen and nothing is sent yet.
TEST_F(RichExchangeTest, ADailyLimitAboveOneOpensTheTradeScreenInPrestige) {
    ASSERT_NO_FATAL_FAILURE(openAsTheMainScreenDoes());
    tap(buyButton(203));
    ASSERT_NE(ShopTradePanel::instance(), nullptr);
    EXPECT_EQ(sent("DceBuy"), 0);
}

}  // namespace

// --- how they read ---------------------------------------------------------------------------

namespace {

// Built on the exchange fixture to reuse its way of opening and its shop data; the worship and
// preview screens need just the duel record.
class DuelScreensCheckTest : public ExchangeTest {
protected:
    void check(const char* what) {
        play(5);
        // An EXPECT, so a fault on one screen doesn't keep the later ones from being checked, and
        // the failure prints the fault text with the screen's name.
        EXPECT_EQ(testsupport::screenFaults(), "") << "on " << what;
    }
};

TEST_F(DuelScreensCheckTest, NoLabelIsCoveredOverlappedOrOffItsScreen) {
    ASSERT_NO_FATAL_FAILURE(record());
    GuardBiwuMobaiPanel::open();
    check("the worship popup");
    // Each screen is closed before the next opens, so the check doesn't mix the labels of two
    // panels.
    BasePanel::CloseAllPanel();
    GuardBiwuYulanPanel::open();
    check("the reward preview");
    BasePanel::CloseAllPanel();
    ASSERT_NO_FATAL_FAILURE(openAsTheMainScreenDoes());
    // Waits for the redraw with the purchase counts, so the layout checked is the one the player
    // is left with.
    ASSERT_TRUE(playUntil([] { return text(in(203, "count_limt")) == lang("panel_shoptrade_txt_title_litm_count", 2); }));
    check("the exchange");
}

}  // namespace
