// Amounts at a live server's size (live_scenario.h: gold of 19 digits, diamonds, oil, power, merit,
// scores and ranks of 10) on the screens that show them, reached as the player reaches them from
// the harbour, at the window's default size and at 960x640: each screen reads well (the node-tree
// and text checks find nothing) and each amount reads whole, on one line inside its box, at a
// readable size.

#include "client_env.h"
#include "hub_client.h"
#include "live_scenario.h"
#include "support/ScreenSizes.h"

#include "harbour/label_boxes.h"
#include "support/NodeCheck.h"
#include "support/TextCheck.h"

#include "arena/ActiveGamePanel.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campbattle/CampBattleUI.h"
#include "guard/GuardOilRankShowPanel.h"
#include "guild/GuildManagePanel.h"
#include "harbour/BuildingLib.h"
#include "harbour/ScienceCenterPanel.h"
#include "medals/DecorationGeneratePanel.h"
#include "toolkit/List.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using labelboxes::boxOf;
using labelboxes::textOf;
using labelboxes::within;

// Below this a text cannot be read.
constexpr float kReadable = 11;

// An amount on a screen: the labels of that name within the named groups, outer first (each row's,
// in a list), on the top panel, else on the screen below it; and what each reads.
struct Amount {
    std::vector<std::string> within;
    const char* label;
    const char* reads;  // a pattern of the whole text
};
class LiveAmountsTest;
struct Screen {
    std::string name;
    std::function<void(LiveAmountsTest&)> go;  // from the harbour
    std::vector<Amount> amounts;
    // The part of the screen the node-tree check reads; empty: the whole running scene.
    const char* checked = "";
};

class LiveAmountsTest : public testsupport::AtScreenSize<clienttest::HubClientTest> {
public:
    void SetUp() override {
        HubClientTest::SetUp();
        clienttest::live::toLiveSize(scenario());
        // The Christmas wish tree running.
        scenario()["switches"].push_back(
            {{"index", 18}, {"enable", true}, {"start", 1765000000}, {"end", 2000000000}, {"para", "20|180|850|0|0|70006"}});
    }
    using ClientTest::openStageList;
    using ClientTest::play;
    using ClientTest::stageButton;
    using ClientTest::tap;
    using HubClientTest::openHub;
    using HubClientTest::openOilField;
    using HubClientTest::tapHubCard;

    void waitFor(const std::function<bool()>& cond, const std::string& what) {
        ASSERT_TRUE(playUntil(cond)) << what;
        play(10);
    }
    void waitForTop(const std::string& layout) {
        waitFor([&] { return topLayout() == layout && !busy(); }, layout);
    }
    void tapIn(std::string_view group, std::string_view button) {
        tap(toolkit::findWidget<engine::Button>(panelWidget(group), button));
    }
    void tapHud(std::string_view group, std::string_view path) { tap(hud(group, path)); }
    void tapBuilding(int building) {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(building);
        ASSERT_NE(it, views.end()) << "building " << building;
        tap(it->second->dio());
    }
    // A draw's icon in the harbour's fold-out list of events.
    void openEvent(const char* icon, const std::string& layout) {
        const std::string button = std::string(icon) + "/btn";
        if (!visible(hud("topLeft", button))) {
            tapHud("topLeft", "btn_limt_active/btn");
            play(5);
        }
        tapHud("topLeft", button);
        waitForTop(layout);
    }

    // Each screen from the harbour, checked, and the harbour again.
    void check(const std::vector<Screen>& screens) {
        for (const Screen& s : screens) {
            SCOPED_TRACE(s.name);
            s.go(*this);
            if (HasFatalFailure()) return;
            play(30);
            engine::Node* root = *s.checked ? panelWidget(s.checked) : nullptr;
            EXPECT_EQ(testsupport::screenFaults(root), "");
            for (const std::string& f : testsupport::textFaults()) ADD_FAILURE() << f;
            for (const Amount& a : s.amounts) readsWhole(a);
            BasePanel::CloseAllPanel();
            play(5);
            if (CampBattleUI* camp = CampBattleUI::getInstance()) tap(camp->widget("bottomRight", "btn_return/btn_return"));
            // From the campaign's map, as its home button goes.
            if (!BaseScene::shown() || !SceneSystem::currentUIAs<BaseUI>()) SceneSystem::initBaseScene();
            ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>() && !busy(); }))
                << "back in the harbour";
            play(10);
        }
    }

private:
    // The visible nodes of that name under n whose outer groups include `groups` in that order.
    static void collect(engine::Node* n, const Amount& a, std::vector<std::string> path, std::vector<engine::Node*>& out) {
        if (!n || !n->isVisible()) return;
        if (n->name() == a.label) {
            std::size_t g = 0;
            for (const std::string& name : path)
                if (g < a.within.size() && name == a.within[g]) ++g;
            if (g == a.within.size()) out.push_back(n);
        }
        path.push_back(n->name());
        for (const auto& c : n->children()) collect(c.get(), a, path, out);
    }
    static engine::Rect screen() { return {{0, 0}, engine::Director::instance().visibleSize()}; }
    // Every such label the screen shows reads the whole amount on one line inside its box (the
    // holder's box for a number of a bitmap font), at a readable size.
    static void readsWhole(const Amount& a) {
        SCOPED_TRACE(a.label);
        std::vector<engine::Node*> found;
        collect(topPanel() ? topPanel()->layout() : nullptr, a, {}, found);
        if (found.empty()) collect(engine::Director::instance().runningScene(), a, {}, found);
        ASSERT_FALSE(found.empty()) << "shown";
        for (engine::Node* n : found) {
            if (auto* l = dynamic_cast<engine::Label*>(n)) {
                EXPECT_TRUE(std::regex_match(l->string(), std::regex(a.reads))) << l->string();
                EXPECT_EQ(l->lines().size(), 1u) << l->string();
                EXPECT_TRUE(within(textOf(l), boxOf(l))) << l->string();
                EXPECT_GE(l->drawnFontSize(), kReadable) << l->string();
                continue;
            }
            engine::BitmapLabel* digits = nullptr;
            for (const auto& c : n->children())
                if (!digits) digits = dynamic_cast<engine::BitmapLabel*>(c.get());
            ASSERT_NE(digits, nullptr) << "digits in " << n->name();
            EXPECT_TRUE(std::regex_match(digits->string(), std::regex(a.reads))) << digits->string();
            const engine::Rect drawn = boxOf(digits), holder = boxOf(n);
            EXPECT_GE(drawn.minX(), holder.minX() - 1) << digits->string();
            EXPECT_LE(drawn.maxX(), holder.maxX() + 1) << digits->string();
            EXPECT_TRUE(within(drawn, screen()));
            if (digits->textLabel()) {
                EXPECT_GE(engine::BitmapLabel::kTextSize * digits->scaleX(), kReadable);
            }
        }
    }
};

TEST_P(LiveAmountsTest, TheStageScreensTopBarShowsTheOilWhole) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    const std::vector<Amount> oil = {{{"top", "main"}, "txt_oil", R"(\d{10}/\d+)"}};
    check({
        {"panel_stageselect_normal", [](LiveAmountsTest& t) { t.openStageList(); }, oil},
        {"panel_stageselect_special", [](LiveAmountsTest& t) {
             t.tapHud("bottomRight", "btn_campaign/btn_campaign");
             t.waitFor([] { return MainWorldCampaignUI::shown() && MainWorldCampaignScene::getGuidestep(); }, "the campaign map");
             t.tap(toolkit::findWidget<engine::Button>(MainWorldCampaignUI::shown()->root()->getChild("btn_special"), "btn_redLab"));
             t.waitFor([] { return MainWorldCampaignScene::getGuidestep() != nullptr; }, "the special campaigns");
             t.tap(MainWorldCampaignScene::getGuidestep());
             t.waitForTop("panel_stageselect_special");
         }, oil},
        {"panel_battle_sweep", [](LiveAmountsTest& t) {
             t.openStageList();
             t.tap(stageButton(100102, "btn_sweep", "btn_sweep"));
             t.waitForTop("panel_battle_sweep");
         }, oil},
        {"panel_sweep_result", [](LiveAmountsTest& t) {
             t.openStageList();
             t.tap(stageButton(100102, "btn_sweep", "btn_sweep"));
             t.waitForTop("panel_battle_sweep");
             t.tapIn("btn_red_2", "btn_red");
             t.waitForTop("panel_sweep_result");
         }, oil},
        {"panel_guard_pirate", [](LiveAmountsTest& t) {
             t.openHub();
             t.tapHubCard(ActiveGamePanel::Card::Pirate);
             t.waitForTop("panel_guard_pirate");
         }, oil},
    });
}

TEST_P(LiveAmountsTest, TheHarbourScreensShowGoldAndDiamondsWhole) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    const Amount gold = {{"total", "total_gold"}, "txt_gold", R"(\d{19})"};
    check({
        {"panel_supply", [](LiveAmountsTest& t) { t.tapHud("topLeft", "gold_btn"); t.waitForTop("panel_supply"); },
         {{{"up"}, "txt_gem", R"(\d{10})"}, {{"up"}, "txt_coin", R"(\d{19})"}}},
        {"panel_science_center", [](LiveAmountsTest& t) { t.tapBuilding(BUILD_TECH); t.waitForTop("panel_science_center"); },
         {gold, {{"total", "total_item"}, "txt_item", R"(\d+)"}}},
        {"panel_get_good_from", [](LiveAmountsTest& t) {
             t.tapBuilding(BUILD_TECH);
             t.waitForTop("panel_science_center");
             t.tap(ScienceCenterPanel::instance()->layout()->getChildByName("link_get"));
             t.waitForTop("panel_get_good_from");
         }, {gold}},
    });
}

TEST_P(LiveAmountsTest, TheRankingsShowEachPlaceScoreAndPowerWhole) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    check({
        {"panel_arena", [](LiveAmountsTest& t) {
             t.openHub();
             t.tap(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Arena), "liteBack"));
             t.waitForTop("panel_arena");
         }, {{{"huadong"}, "tet_rank", R"(\d+)"}, {{"huadong"}, "txt_score", R"(Score: \d+)"}}},
        {"panel_campBattleRankList merit", [](LiveAmountsTest& t) {
             t.waitFor([] { return visible(hud("topLeft", "btn_pacific")); }, "the harbour's camp battle button");
             t.tapHud("topLeft", "btn_pacific/btn");
             t.waitFor([] { return CampBattleUI::getInstance() != nullptr && !busy(); }, "the port map");
             t.tap(CampBattleUI::getInstance()->widget("bottomRight", "btn_paihangbang/btn_paihangbang"));
             t.waitForTop("panel_campBattleRankList");
             t.tapIn("btn_zhangong", "btn");
             t.play(10);
         }, {{{"panel_zhangongRank", "huadong"}, "ft_number", R"(\d+)"},
             // the player's own merit below the list, each row's beside its name
             {{"panel_zhangongRank"}, "txt_zhangong", R"((Merit:)?\d{10})"}}},
        {"guard_oilfield_rank", [](LiveAmountsTest& t) {
             t.openOilField();
             t.tapIn("rankBt", "btn");
             t.waitFor([] { return GuardOilRankShowPanel::instance() && GuardOilRankShowPanel::instance()->rowCount() > 0; }, "the ranking");
         }, {{{"huadong"}, "stageV", R"(\d{10})"}}},
        // The card of the first member of the guild screen's member tab, tapped by the name.
        {"panel_guildMember", [](LiveAmountsTest& t) {
             auto firstRow = [] {
                 List* members = GuildManagePanel::instance() ? GuildManagePanel::instance()->memberList() : nullptr;
                 return members && !members->getDisplayItems().empty() ? members->getDisplayItems().front().item : nullptr;
             };
             t.tapBuilding(BUILD_STAFF);
             t.waitForTop("panel_guildManage");
             t.tapIn("btn_2", "btn");
             t.waitFor([&] { return firstRow() != nullptr; }, "the members");
             t.tap(toolkit::findWidget(firstRow()->view().get(), "name"));
             t.waitForTop("panel_guildMember");
         }, {{{}, "powerV", R"(\d{10})"}}},
    });
}

// The draws' lists of prizes and winners are not what this reads: the slot machine's is checked
// by the part of the screen that holds its diamonds.
TEST_P(LiveAmountsTest, TheDrawsAndTheShopShowTheDiamondsWhole) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    check({
        {"panel_laohuji", [](LiveAmountsTest& t) { t.openEvent("btn_laohuji", "panel_laohuji"); },
         {{{"bottom"}, "txt_gem", R"(\d{10})"}}, "bottom"},
        {"panel_zhaocaimao", [](LiveAmountsTest& t) { t.openEvent("btn_zhaocaimao", "panel_zhaocaimao"); },
         {{{"middle"}, "txt_own", R"(\d{10})"}}},
        {"panel_tanbao", [](LiveAmountsTest& t) { t.openEvent("btn_tanbao", "panel_tanbao"); },
         {{{"left"}, "txt_gem_2", R"(\d{10})"}}},
        {"panel_wishTree", [](LiveAmountsTest& t) { t.openEvent("btn_christmasTree", "panel_wishTree"); },
         {{{}, "ownV", R"(\d{10})"}}},
        {"panel_shop_for_type_3", [](LiveAmountsTest& t) {
             t.tapHud("bottomLeft", "btn_shop/btn_shop");
             t.waitForTop("panel_shop_for_type_3");
         }, {{{"baoshi"}, "number", R"(\d{10})"}}},
    });
}

// A player of level 55, whom the captain hall and the medals' search serve.
TEST_P(LiveAmountsTest, TheCaptainHallAndTheMedalSearchShowTheDiamondsWhole) {
    player()["level"] = 55;
    ASSERT_NO_FATAL_FAILURE(logIn());
    check({
        {"panel_jianzhang", [](LiveAmountsTest& t) {
             t.tapBuilding(BUILD_CENTER);
             t.waitForTop("panel_jianzhang");
         }, {{{"panel_zhaomu", "up"}, "shuliang", R"(\d{10})"}}},
        {"panel_decoration_generate", [](LiveAmountsTest& t) {
             t.tapHud("bottomRight", "btn_dec/btn");
             t.waitFor([] { return DecorationGeneratePanel::instance() != nullptr && !busy(); }, "the search screen");
         }, {{{}, "txt_gold_v", R"(\d[\d,.KMB]*)"}, {{}, "txt_gem_v", R"(\d[\d,.KMB]*)"}}},
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, LiveAmountsTest, testsupport::kScreenSizes, testsupport::screenSizeName);

}  // namespace
