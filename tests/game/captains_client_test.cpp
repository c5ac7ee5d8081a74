// The whole client against the stand-in as a level-55 player with four captains: the captain hall
// from the harbour's command centre, ten senior recruits paid with tokens, a level-up and an
// assignment to a fleet ship, each answered by the stand-in from its own state.

#include "client_env.h"

#include "captains/JianXhangDuiHuanPanel.h"
#include "captains/JianXhangSpyPanel.h"
#include "captains/JianZhangChangePanel.h"
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangDuiHuanGetPanel.h"
#include "captains/JianZhangOpenOnePanel.h"
#include "captains/JianZhangJinShengPanel.h"
#include "captains/JianZhangRetiredPanel.h"
#include "captains/JianZhangShuomingPanel.h"
#include "captains/JianZhangOpenTenPanel.h"
#include "captains/JianZhangOptData.h"
#include "captains/JianZhangShopPanel.h"
#include "captains/JianZhangSystem.h"
#include "captains/JianZhangUpgradePanel.h"
#include "captains/JianzhangPanel.h"
#include "harbour/BuildingOptData.h"
#include "lineup/MarinePanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipOptData.h"
#include "support/NodeCheck.h"

#include <functional>

namespace {

using clienttest::ClientTest;

class CaptainsClientTest : public ClientTest {
protected:
    // The base SetUp must run first because it parses the scenario file that these lines edit. The
    // edits reach the server later, when logIn() starts it from the scenario as it then stands.
    void SetUp() override {
        ClientTest::SetUp();
        player()["level"] = 55;
        player()["gold"] = "2000000";
        // Added to whatever items the scenario file already lists. The two stacks, 8 + 2, add up
        // to the 10 that the tests wait for from JianZhangSystem::tokens(3).
        scenario()["bag"]["items"].push_back({{"id", 1270}, {"count", 8}});
        scenario()["bag"]["items"].push_back({{"id", 1271}, {"count", 2}});
        // Replaces the ships wholesale. The order of "fleet" sets the slots: 501 is slot 1, index
        // 0 of getSoliderList(), and 503 is slot 2, index 1.
        scenario()["ships"] = nlohmann::json::parse(R"({
            "list": [{"id": "501", "shipid": 20505, "level": 30, "name": "Resolute"},
                     {"id": "503", "shipid": 40700, "level": 12, "name": "Swift"}],
            "fleet": ["501", "503"], "captain": "501"})");
        // "fleet" names one captain, so 5013 holds slot 1 and slot 2 is left free for the
        // assignment test. Both last-recruit times equal kServerTime, the moment the server clock
        // starts, so the senior recruit is not free yet and has to be paid for.
        scenario()["captains"] = nlohmann::json::parse(R"({
            "list": [{"id": 5013, "level": 12, "rank": 2}, {"id": 4008, "level": 8, "rank": 1},
                     {"id": 3002, "level": 5, "rank": 1}, {"id": 2001, "level": 3, "rank": 1}],
            "pieces": {"95013": 40}, "junior": 5000, "senior": 200, "fleet": [5013],
            "juniorLast": 1765800000, "seniorLast": 1765800000})");
    }
    // Expects the harbour to be on screen. An ASSERT here returns from this helper alone, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void openHall() {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(BUILD_CENTER);
        ASSERT_NE(it, views.end());
        tap(it->second->dio());
        ASSERT_TRUE(playUntil([] { return JianzhangPanel::instance() != nullptr; })) << "the captain hall";
        play(5);
    }
    // Searches in two steps because names such as "btn_red" recur in many groups: the group
    // narrows the search first. A missing root or group gives null, so calls can be chained on
    // hallLayout() even with no hall open.
    static engine::Node* in(engine::Node* root, std::string_view group, std::string_view name) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        return g ? toolkit::findWidget(g, name) : nullptr;
    }
    // The button of a button group inside a node (the group and its button share the name).
    static engine::Button* button(engine::Node* root, std::string_view group) {
        return toolkit::findWidget<engine::Button>(root ? toolkit::findWidget(root, group) : nullptr, group);
    }
    // A recruit kind's button on the hall's recruit tab.
    static engine::Button* recruitButton(std::string_view kind, std::string_view name) {
        return toolkit::findWidget<engine::Button>(in(hallLayout(), "panel_zhaomu", kind), name);
    }
    static engine::Node* hallLayout() { return JianzhangPanel::instance() ? JianzhangPanel::instance()->layout() : nullptr; }
    // The tab's name belongs to a group node; what takes the touch is the "btn" inside it.
    void showTab(const char* tab) { tap(in(hallLayout(), tab, "btn")); }
    // The cell of an owned captain in the hall's list as shown, or null.
    static engine::Node* cellOf(int captainId) {
        // Finds nothing while the hall is closed, has no list, or shows a tab whose entries lack
        // the captain, so show the right tab first. Entries without a captain are skipped.
        JianzhangPanel* panel = JianzhangPanel::instance();
        if (!panel || !panel->list()) return nullptr;
        const auto& entries = panel->entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].captain && entries[i].captain->serverData.id() == captainId) {
                // Entries count from 0 and list items from 1: a captain at entries[2] is item 3.
                ListItem* item = panel->list()->getItemAt(static_cast<int>(i) + 1);
                return item ? item->view().get() : nullptr;
            }
        return nullptr;
    }
    // From the harbour: the line-up, the captain page of a slot and its change button.
    void openCaptainChoice(int slot) {
        // Needs the harbour HUD in reach, so close open panels before calling.
        tap(hud("bottomRight", "btn_marine/btn_marine"));
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
        play(10);
        // The page is entered through the first card whatever the slot, which leaves slot 1
        // selected. Another slot then takes one more tap on its entry; for slot 1 that tap is
        // skipped.
        tap(toolkit::findWidget(MarinePanel::instance()->cardOf(1), "jianzhang_bg_no"));
        if (slot != 1) tap(MarinePanel::instance()->slotEntry(slot));
        // The search is confined to the line-up's layout so that a node of the same name elsewhere
        // in the scene cannot match.
        engine::Node* page = named("jianzhang", MarinePanel::instance()->layout());
        ASSERT_NE(page, nullptr);
        tap(toolkit::findWidget<engine::Button>(in(page, "down", "btn_3"), "btn_red"));
        // Nothing is polled here: the choice has to open within the two frames that tap() plays.
        ASSERT_NE(JianZhangChangePanel::instance(), nullptr) << "the captain choice";
        play(5);
    }
};

TEST_F(CaptainsClientTest, TheCommandCentreOpensTheHallOnTheStandinsCaptains) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHall());
    EXPECT_EQ(topLayout(), "panel_jianzhang");
    // Counted from the log since start-up: login and opening the hall together must ask for the
    // captains exactly once.
    EXPECT_EQ(received("DceCaptainData"), 1);
    ASSERT_EQ(JianZhangOptData::getDataList().size(), 4u);
    EXPECT_EQ(JianZhangOptData::getDataList().front()->serverData.id(), 5013);
    EXPECT_EQ(JianZhangSystem::pkgData()->seniorcaptain(), 200);
    // The fleet list carries the captain of slot 1.
    ASSERT_FALSE(ShipOptData::getSoliderList().empty());
    EXPECT_EQ(ShipOptData::getSoliderList()[0].soliderdata.captainid(), 5013);
    // 1.2 seconds is 36 frames at 30 a second. The label is read once, without polling, so this is
    // all the time the token count gets to appear.
    playSeconds(1.2);
    EXPECT_EQ(labelText(toolkit::findWidget(in(JianzhangPanel::instance()->layout(), "panel_zhaomu", "down"), "3_txt")), "10");
}

TEST_F(CaptainsClientTest, TenSeniorRecruitsSpendTheTokensAndShowTenCaptains) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHall());
    // The tokens arrive with the bag, separately from the hall. Tapping before they are counted
    // could lead to the purchase screen, as the end of this test shows for an empty stock.
    ASSERT_TRUE(playUntil([] { return JianZhangSystem::tokens(3) == 10; })) << "the bag with the tokens";
    // Not free: the senior recruit popup, then its ten-recruit choice.
    tap(recruitButton("btn_gaoji", "btn_red"));
    ASSERT_NE(JianZhangShopPanel::instance(), nullptr);
    tap(in(JianZhangShopPanel::instance()->layout(), "10_choujiang", "person_bg"));
    ASSERT_TRUE(playUntil([] { return JianZhangOpenTenPanel::instance() != nullptr; })) << "the ten results";
    // Ten recruits travel as one request, not ten.
    EXPECT_EQ(received("DceRecruitCaptain"), 1);
    EXPECT_EQ(JianZhangShopPanel::instance(), nullptr);
    engine::Node* popup = JianZhangOpenTenPanel::instance()->layout();
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(toolkit::findWidget(popup, "item_" + std::to_string(i))->isVisible()) << i;
    // 10 tokens less the 10 spent leaves 0.
    EXPECT_EQ(labelText(toolkit::findWidget(popup, "txt_gem")), "X0");
    // The captains the stand-in gave are in the next list.
    EXPECT_GT(JianZhangOptData::getDataList().size(), 4u);
    // With no tokens left, ten more opens the purchase instead of sending.
    tap(in(popup, "btn_3", "btn_red"));
    EXPECT_EQ(topLayout(), "panel_jianzhang_spy");
    EXPECT_EQ(received("DceRecruitCaptain"), 1);
}

// Without intermediate tokens the hall offers tokens for diamonds, each offer naming the gold it
// brings: a senior token bought is the player's with that gold.
TEST_F(CaptainsClientTest, ABoughtTokenBringsTheGoldItsOfferNames) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHall());
    ASSERT_TRUE(playUntil([] { return JianZhangSystem::tokens(3) == 10; })) << "the bag with the tokens";
    tap(recruitButton("btn_zhongji", "btn_blue"));
    ASSERT_NE(JianXhangSpyPanel::instance(), nullptr) << "the token offers";
    engine::Node* offer = toolkit::findWidget(JianXhangSpyPanel::instance()->layout(), "item_panel_2");
    std::string named;
    // The offer's text is split over several labels, so their strings are joined depth first into
    // one. It is a std::function because the lambda calls itself, and it does not descend below a
    // label.
    std::function<void(engine::Node*)> read = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n)) named += l->string();
        else
            for (const auto& c : n->children()) read(c.get());
    };
    read(toolkit::findWidget(offer, "text"));
    ASSERT_EQ(named, lang("panel_shop_txt_spy_comment_3_002") + "20000" + lang("panel_shop_txt_spy_comment_3_003"));
    // Balances are taken just before the tap, so the differences below belong to this purchase:
    // 280 cash less and 20000 gold more, the figure read from the offer.
    const long long gold = PlayerOptData::getGold();
    const int cash = PlayerOptData::getCash();
    tap(toolkit::findWidget(offer, "bg"));
    ASSERT_TRUE(playUntil([] { return JianZhangSystem::tokens(3) == 11; })) << "the token bought";
    // The wait above watches the token count alone; these frames leave room for the cash and gold
    // to be updated too.
    play(10);
    EXPECT_EQ(PlayerOptData::getCash(), cash - 280);
    EXPECT_EQ(PlayerOptData::getGold(), gold + 20000);
}

TEST_F(CaptainsClientTest, ALevelUpAndAnAssignmentAreAnsweredByTheStandin) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHall());
    showTab("btn_jianzhang");
    tap(button(cellOf(4008), "btn_red"));
    ASSERT_NE(JianZhangUpgradePanel::instance(), nullptr);
    tap(in(JianZhangUpgradePanel::instance()->layout(), "btn_upgrade", "btn_red"));
    // The scenario gives 4008 level 8, so one level-up makes 9. Waiting on the client's data shows
    // that the reply was applied before the label is read.
    ASSERT_TRUE(playUntil([] { return JianZhangOptData::getDataById(4008)->level() == 9; })) << "the level-up";
    play(5);
    // Comparing the first character is enough because the level has one digit; the label may go on
    // after it.
    EXPECT_EQ(labelText(in(JianZhangUpgradePanel::instance()->layout(), "left", "txt_lvl")).substr(0, 1), "9");
    // Back to the bare harbour, where openCaptainChoice() begins.
    BasePanel::CloseAllPanel();
    play(5);

    // Moreau takes the destroyer of slot 2, from the line-up's captain page.
    ASSERT_NO_FATAL_FAILURE(openCaptainChoice(2));
    int moreau = 0;
    // Applies the panel's own sort for the ship of slot 2 to learn where the captain stands in the
    // list. The position counts from 1, so 0 is left to mean not found.
    const auto order = JianZhangChangePanel::sorted(ShipOptData::getSoliderList()[1]);
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->serverData.id() == 4008) moreau = static_cast<int>(i) + 1;
    ASSERT_GT(moreau, 0);
    ListItem* item = JianZhangChangePanel::instance()->list()->getItemAt(moreau);
    ASSERT_NE(item, nullptr);
    // The group is "btn_blue" but the button in it is named "btn_red", so button(), which expects
    // one name for both, does not fit.
    tap(in(item->view().get(), "btn_blue", "btn_red"));
    // The size test comes first so that index 1 is not read from a list that is too short.
    ASSERT_TRUE(playUntil([] { return ShipOptData::getSoliderList().size() > 1 &&
                                      ShipOptData::getSoliderList()[1].soliderdata.captainid() == 4008; }))
        << "the fleet list with the new captain";
    EXPECT_EQ(JianZhangChangePanel::instance(), nullptr);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the layout check a suite name of its own over the same
// scenario.
class CaptainScreensTreeTest : public CaptainsClientTest {};

// Each captain screen reads well: no label covered, outside its panel or over another.
TEST_F(CaptainScreensTreeTest, EveryCaptainScreenPassesTheNodeTreeCheck) {
    // screenFaults() returns its findings as text, so an empty string means a clean screen. The
    // checks are EXPECTs labelled with the screen, so one bad screen does not hide the others.
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHall());
    playSeconds(1.2);
    JianzhangPanel* hall = JianzhangPanel::instance();
    EXPECT_EQ(testsupport::screenFaults(), "") << "recruit tab";
    for (const char* tab : {"btn_jianzhang", "btn_hecheng", "btn_jiegu"}) {
        tap(in(hall->layout(), tab, "btn"));
        EXPECT_EQ(testsupport::screenFaults(), "") << tab;
    }
    // Relies on the loop above ending on "btn_jiegu", which leaves this tab's panel showing.
    tap(toolkit::findWidget(in(hall->layout(), "panel_jiegu", "btn_1"), "btn_red"));
    EXPECT_EQ(testsupport::screenFaults(), "") << "dismissal selection";
    struct Screen {
        const char* name;
        std::function<void()> open;
        const char* layout = nullptr;  // the screen on top once it opened
    };
    // The hall's own screens, opened where the player taps; the results come from replies.
    const Screen screens[] = {
        {"card", [this] { showTab("btn_jianzhang"); tap(toolkit::findWidget(cellOf(5013), "img_bg")); }, "panel_jianzhangdetail"},
        {"level-up", [this] { showTab("btn_jianzhang"); tap(button(cellOf(5013), "btn_red")); }, "panel_jianzhang_upgrade"},
        {"promotion", [this] { showTab("btn_jianzhang"); tap(button(cellOf(5013), "btn_blue")); }, "panel_jianzhang_jinsheng"},
        {"exchange", [this] { showTab("btn_jianzhang"); tap(button(toolkit::findWidget(hallLayout(), "panel_wode"), "btn_red")); }, "panel_jianzhang_duihuan"},
        {"purchase", [this] { showTab("btn_zhaomu"); tap(recruitButton("btn_zhongji", "btn_blue")); }, "panel_jianzhang_spy"},
        {"senior recruit", [this] { showTab("btn_zhaomu"); tap(recruitButton("btn_gaoji", "btn_red")); }, "panel_jianzhang_shop"},
        {"dismissal", [this] { showTab("btn_jiegu"); tap(button(cellOf(2001), "btn_blue")); }, "panel_jianzhang_retired"},
        {"help", [this] { showTab("btn_zhaomu"); tap(toolkit::findWidget(hallLayout(), "shuoming")); }, "panel_jianzhang_desc"},
        {"one recruited", [] { JianZhangOpenOnePanel::open(5021, true); }},
        {"ten recruited", [] { JianZhangOpenTenPanel::open({5013, 5021, 5025, 5026, 4008, 4013, 4016, 4024, 3002, 3005},
                                                           std::vector<bool>(10, true)); }},
        {"exchanged", [] { JianZhangDuiHuanGetPanel::open(4008, true); }},
    };
    for (const Screen& s : screens) {
        s.open();
        // The last three entries are opened directly with fixed captain ids and name no layout, so
        // the check of the top screen is skipped for them.
        if (s.layout) {
            EXPECT_EQ(topLayout(), s.layout) << s.name;
        }
        // 105 frames, so that the screen is judged after it has come in and not halfway.
        playSeconds(3.5);
        EXPECT_EQ(testsupport::screenFaults(), "") << s.name;
        // Closes the screen just checked but spares the hall, because most entries start by
        // tapping one of its tabs.
        if (BasePanel* top = BasePanel::topPanel(); top && top->layoutName() != "panel_jianzhang") top->closePanel();
        play(2);
    }
    // The captain choice, from the line-up's captain page.
    BasePanel::CloseAllPanel();
    play(5);
    // Slot 1 already has captain 5013, so this covers the choice for an occupied slot; the
    // assignment test uses the empty slot 2.
    ASSERT_NO_FATAL_FAILURE(openCaptainChoice(1));
    playSeconds(3.5);
    EXPECT_EQ(testsupport::screenFaults(), "") << "choice";
}

}  // namespace
