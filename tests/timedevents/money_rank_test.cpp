// The big-spender ranking through the whole client against the stand-in: the HUD's icon shows
// while event 8 is on, asks for ranking 4 and the reply opens the screen with the period, the
// ranking's end and the reward day, the seven tiers and the list; a later reply changes nothing on
// the open screen.

#include "game/client_env.h"

#include "engine/Label.h"
#include "net/RankLists.h"
#include "support/NodeCheck.h"
#include "support/ScreenSizes.h"
#include "toolkit/List.h"
#include "timedevents/MoneyRankPanel.h"
#include "timedevents/YYActivitySystem.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using clienttest::ClientTest;
using clienttest::kServerTime;

// 2025-12-31 10:00:00 UTC: the ranking closes two days before, the rewards come on 1 January.
constexpr long long kEnd = 1767175200;

void collect(engine::Node* n, std::string& out) {
    if (!n) return;
    // The black shadows repeat each run.
    if (auto* l = dynamic_cast<engine::Label*>(n); l && l->isVisible() && l->color() != engine::Colors::Black)
        out += l->string();
    for (const auto& c : n->children()) collect(c.get(), out);
}
std::string textIn(engine::Node* n) {
    std::string out;
    collect(n, out);
    return out;
}

class MoneyRankTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        scenario()["switches"].push_back({{"index", YYActivitySystem::THRANK}, {"enable", true},
                                          {"start", kServerTime - 3600}, {"end", kEnd}, {"para", "2"}});
        scenario()["moneyRank"] = {{"list",
                                    {{{"name", "Mira Vance"}, {"head", 1203}, {"guild", "Tide"}},
                                     {{"name", "Old Harlan"}, {"head", 1101}, {"guild", "Reef"}},
                                     {{"name", "Juno Reyes"}, {"head", 1102}},
                                     {{"name", "Tess Marlow"}, {"head", 1103}, {"guild", "Gale"}},
                                     {{"name", "Ivo Brandt"}, {"head", 1104}, {"guild", "Keel"}}}}};
        ASSERT_NO_FATAL_FAILURE(logIn());
    }

    void openRanking() {
        if (!visible(hud("topLeft", "btn_money_rank/btn"))) {
            tap(hud("topLeft", "btn_limt_active/btn"));
            play(10);
        }
        ASSERT_TRUE(visible(hud("topLeft", "btn_money_rank/btn"))) << "the ranking's icon";
        tap(hud("topLeft", "btn_money_rank/btn"));
        ASSERT_TRUE(playUntil([] { return MoneyRankPanel::instance() != nullptr; })) << "the ranking screen";
        play(5);
    }
    static engine::Node* row(int index) {
        ListItem* item = MoneyRankPanel::instance()->list()->getItemAt(index);
        return item ? item->view().get() : nullptr;
    }
};

TEST_F(MoneyRankTest, TheIconAsksForTheRankingAndTheReplyOpensTheScreen) {
    ASSERT_NO_FATAL_FAILURE(openRanking());
    EXPECT_EQ(received("DceRankList"), 1);
    EXPECT_EQ(topLayout(), MoneyRankPanel::LAYOUT);
    EXPECT_FALSE(YYActivitySystem::getYYActivityMoneyRankFlag()) << "disarmed once open";

    EXPECT_EQ(textIn(panelWidget("comment_2")),
              lang("panel_yy_activite_money_rank_2") + Config_LocaleText::lang("panel_yy_activite_money_rank_6", 12, 29, 24) +
                  lang("panel_yy_activite_money_rank_7") + Config_LocaleText::lang("panel_yy_activite_money_rank_8", 1, 1) +
                  lang("panel_yy_activite_money_rank_9"));
    EXPECT_NE(textIn(panelWidget("active_time")).find("12"), std::string::npos);

    // Tier 1's gift has three entries: the first after the title, the other two in the second block.
    const std::string first = textIn(panelWidget("comment_jiangli_1_1"));
    EXPECT_EQ(first.rfind(lang("panel_yy_activite_money_rank_jiangli_1"), 0), 0u);
    EXPECT_NE(first.find("   "), std::string::npos);
    EXPECT_EQ(std::count(first.begin(), first.end(), ';'), 1);
    const std::string second = textIn(panelWidget("comment_jiangli_1_2"));
    EXPECT_EQ(std::count(second.begin(), second.end(), ';'), 2);
    // Tier 3's gift has one entry: its second block stays empty.
    EXPECT_EQ(textIn(panelWidget("comment_jiangli_3_2")), "");
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(textIn(panelWidget("comment_jiangli_" + std::to_string(i) + "_1"))
                      .rfind(lang("panel_yy_activite_money_rank_jiangli_" + std::to_string(i)), 0),
                  0u)
            << i;
}

TEST_F(MoneyRankTest, RowsShowPlacePicturesNumbersHeadsAndGuildLines) {
    ASSERT_NO_FATAL_FAILURE(openRanking());
    struct Case {
        int index;
        bool picture;
        const char* name;
        const char* guild;  // null: no guild line
    };
    for (const Case& c : {Case{1, true, "Mira Vance", "Tide"}, Case{2, true, "Old Harlan", "Reef"},
                          Case{3, true, "Juno Reyes", nullptr}, Case{4, false, "Tess Marlow", "Gale"}}) {
        SCOPED_TRACE(c.index);
        engine::Node* r = row(c.index);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(visible(named("rank_img", r)), c.picture);
        EXPECT_EQ(named("rank_img", r)->children().size(), c.picture ? 1u : 0u);
        EXPECT_EQ(visible(named("rank_number", r)), !c.picture);
        if (!c.picture) {
            EXPECT_EQ(labelText(named("rank_number", r)), std::to_string(c.index));
        }
        EXPECT_EQ(labelText(named("rank_name", r)), c.name);
        EXPECT_EQ(named("head_img", r)->children().size(), 1u);
        EXPECT_EQ(visible(named("ground_name", r)), c.guild != nullptr);
        if (c.guild) {
            EXPECT_EQ(labelText(named("ground_name", r)), std::string("\xE3\x80\x90") + c.guild + "\xE3\x80\x91");
        }
        EXPECT_FLOAT_EQ(named("rank_name", r)->position().y, c.guild ? MoneyRankPanel::NAME_Y : 0);
    }
    EXPECT_TRUE(platform::Log::contains("#Picture-12-1203.png"));
    for (int place = 1; place <= 3; ++place)
        EXPECT_TRUE(platform::Log::contains("money_rank_" + std::to_string(place) + ".png")) << place;

    // Scrolled by one, the row that showed the guildless third player shows the fourth with his
    // guild line and the name back on the upper line; the fifth shows its number.
    MoneyRankPanel::instance()->list()->updateItemsByRange(2, false);
    play(2);
    engine::Node* third = row(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(labelText(named("rank_name", third)), "Juno Reyes");
    engine::Node* fourth = row(4);
    EXPECT_TRUE(visible(named("ground_name", fourth)));
    EXPECT_FLOAT_EQ(named("rank_name", fourth)->position().y, MoneyRankPanel::NAME_Y);
    EXPECT_EQ(labelText(named("rank_number", row(5))), "5");
}

TEST_F(MoneyRankTest, ALaterReplyIsStoredAndLeavesTheOpenScreenAsItWas) {
    ASSERT_NO_FATAL_FAILURE(openRanking());
    // The stand-in answers a second request with the same list.
    SocketSender::GetRankList(RankLists::BIG_SPENDER);
    ASSERT_TRUE(playUntil([] { return received("DceRankList") == 2; }));
    play(10);
    EXPECT_NE(MoneyRankPanel::instance(), nullptr);
    ASSERT_NE(YYActivitySystem::getTHRankData(), nullptr);
    EXPECT_EQ(YYActivitySystem::getTHRankData()->list_size(), 5);
    EXPECT_EQ(labelText(named("rank_name", row(1))), "Mira Vance");
    tap(panelWidget("close"));
    play(5);
    EXPECT_EQ(MoneyRankPanel::instance(), nullptr);
}

class EmptyMoneyRankTest : public MoneyRankTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        scenario()["switches"].push_back({{"index", YYActivitySystem::THRANK}, {"enable", true},
                                          {"start", kServerTime - 3600}, {"end", kEnd}, {"para", "2"}});
        scenario()["moneyRank"] = {{"list", nlohmann::json::array()}};
        ASSERT_NO_FATAL_FAILURE(logIn());
    }
};

TEST_F(EmptyMoneyRankTest, AnEmptyRankingShowsTheTextsAndTiersOverAnEmptyList) {
    ASSERT_NO_FATAL_FAILURE(openRanking());
    EXPECT_EQ(row(1), nullptr);
    EXPECT_NE(textIn(panelWidget("comment_1")), "");
    EXPECT_NE(textIn(panelWidget("comment_jiangli_7_1")), "");
}

// A live server's ranking: twenty players, the longest names a player may type and names of 60
// lines, guild names too, on the window's default size and on the 3:2 screen.
class LiveMoneyRankTest : public testsupport::AtScreenSize<MoneyRankTest> {
protected:
    static constexpr int kRows = 20;
    void SetUp() override {
        ClientTest::SetUp();
        scenario()["switches"].push_back({{"index", YYActivitySystem::THRANK}, {"enable", true},
                                          {"start", kServerTime - 3600}, {"end", kEnd}, {"para", "2"}});
        std::string tall;
        for (int line = 1; line <= 60; ++line) tall += (line > 1 ? "\n" : "") + std::string("Line ") + std::to_string(line);
        auto list = nlohmann::json::array();
        for (int i = 1; i <= kRows; ++i)
            list.push_back({{"name", i % 2 ? tall : std::string(16, 'W')}, {"head", 1101}, {"guild", i % 3 ? tall : ""}});
        scenario()["moneyRank"] = {{"list", list}};
        ASSERT_NO_FATAL_FAILURE(logIn());
    }
    // What the last frame drew of the text under the holder, its runs' black shadows aside.
    static std::optional<engine::Rect> textBox(engine::Node* n) {
        std::optional<engine::Rect> out;
        if (!n || !n->isVisible()) return out;
        auto* l = dynamic_cast<engine::Label*>(n);
        if (l && l->color() != engine::Colors::Black)
            if (const auto r = engine::Director::instance().drawnRect(*l)) out = *r;
        for (const auto& c : n->children())
            if (const auto r = textBox(c.get())) out = out ? out->unionWith(*r) : *r;
        return out;
    }
    // A finger drags the ranking up until its last row is built, and lets it settle.
    void dragToTheLastRow() {
        List* list = MoneyRankPanel::instance()->list();
        // The list's region is centred on its clip.
        const engine::Vec2 centre = panelWidget("list")->parent()->convertToWorldSpace({0, 0});
        auto& touch = engine::Director::instance().touchDispatcher();
        for (int tries = 0; tries < 20 && !list->getItemAt(kRows); ++tries) {
            touch.began({centre.x, centre.y - 150});
            for (int step = 1; step <= 10; ++step) {
                touch.moved({centre.x, centre.y - 150 + 30.0f * static_cast<float>(step)});
                play(1);
            }
            touch.ended({centre.x, centre.y + 150});
            play(20);
        }
        ASSERT_NE(list->getItemAt(kRows), nullptr) << "the last row";
        play(60);
    }
};

// The period, the dates, the rule and the seven tiers stand one under another, each block below
// the lines the one above it wrapped to, within the panel; the ranking's long names stay in their
// rows at both ends of the list.
TEST_P(LiveMoneyRankTest, EachTextStandsBelowTheLinesAboveItAndTheRankingReadsAtBothEnds) {
    ASSERT_NO_FATAL_FAILURE(openRanking());
    engine::Director::instance().measureDrawn();
    const auto frame = engine::Director::instance().drawnRect(*panelWidget("frame"));
    ASSERT_TRUE(frame.has_value());
    std::vector<std::string> blocks{"active_time", "comment_2", "comment_1"};
    for (int i = 1; i <= 7; ++i)
        for (int k = 1; k <= 2; ++k) blocks.push_back("comment_jiangli_" + std::to_string(i) + "_" + std::to_string(k));
    std::optional<engine::Rect> above;
    std::string aboveName;
    int shown = 0;
    for (const std::string& name : blocks) {
        const auto box = textBox(panelWidget(name));
        if (!box) continue;  // a tier whose gift has one entry leaves its second block empty
        ++shown;
        EXPECT_TRUE(box->minX() >= frame->minX() && box->maxX() <= frame->maxX() && box->minY() >= frame->minY() &&
                    box->maxY() <= frame->maxY())
            << name << " stands within the panel";
        if (above) {
            EXPECT_GE(above->minY(), box->maxY()) << aboveName << " runs into " << name;
        }
        above = box;
        aboveName = name;
    }
    EXPECT_GE(shown, 14);
    EXPECT_EQ(testsupport::screenFaults(), "") << "the ranking's start";
    ASSERT_NO_FATAL_FAILURE(dragToTheLastRow());
    EXPECT_EQ(testsupport::screenFaults(), "") << "the ranking's end";
}

INSTANTIATE_TEST_SUITE_P(Screens, LiveMoneyRankTest, testsupport::kScreenSizes, testsupport::screenSizeName);

}  // namespace
