// The whole client against the stand-in, at the window's default size (1136x640) and at the
// narrowest screen (960x640): the question round and its result, the oil field with its rules and
// both rankings, filled as a live server fills them (sixteen wide letters and sixty-line names,
// long scores), stand within the window and pass the node check.

#include "game/hub_client.h"
#include "support/ScreenSizes.h"

#include "arena/ActiveGamePanel.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOilFieldPopups.h"
#include "guard/GuardOilRankShowPanel.h"
#include "guard/GuardQuestionPanel.h"
#include "guard/GuardQuestionShowPanel.h"
#include "support/NodeCheck.h"
#include "support/TapCheck.h"
#include "support/WindowEdges.h"
#include "toolkit/List.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using Card = ActiveGamePanel::Card;

std::string sixtyLines() {
    std::string name;
    for (int i = 1; i <= 60; ++i) name += (i > 1 ? "\n" : "") + std::string("Line ") + std::to_string(i);
    return name;
}

class GuardScreensFitTest : public testsupport::AtScreenSize<clienttest::HubClientTest> {
protected:
    // What is wrong with the screen as drawn now: labels past the window, then the node check.
    static std::string faults(engine::Node* layout) {
        return testsupport::labelsPastWindow() + testsupport::screenFaults(layout);
    }
};

TEST_P(GuardScreensFitTest, TheQuestionRoundAndItsResultStandInTheWindow) {
    // 12:39:10 on the server's clock: question 19 of the day's round, its ranking full.
    scenario()["auth"]["time"] = 1765756800LL - 8 * 3600 + 12 * 3600LL + 39 * 60LL + 10;
    nlohmann::json ranking = nlohmann::json::array();
    ranking.push_back({{"uid", "u1"}, {"name", "WWWWWWWWWWWWWWWW"}, {"score", 2147483647}});
    ranking.push_back({{"uid", "u2"}, {"name", sixtyLines()}, {"score", 1999999999}});
    for (int i = 3; i <= 12; ++i)
        ranking.push_back({{"uid", "u" + std::to_string(i)}, {"name", "MMMMMMMMMMMMMMMM"}, {"score", 1000000000 - i}});
    scenario()["question"] = {{"answers", {{"120", 3}}}, {"ranking", ranking}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(tapHubCard(Card::Question));
    ASSERT_TRUE(playUntil([] { return GuardQuestionPanel::instance() && GuardQuestionPanel::instance()->running(); }))
        << "the question round";
    play(20);
    EXPECT_EQ(faults(GuardQuestionPanel::instance()->layout()), "") << "the round";

    ASSERT_TRUE(playUntil([] { return GuardQuestionShowPanel::instance() != nullptr; }, 30 * 60)) << "the result";
    play(20);
    EXPECT_EQ(faults(GuardQuestionShowPanel::instance()->layout()), "") << "the result";
}

TEST_P(GuardScreensFitTest, TheOilFieldItsRulesAndItsRankingsStandInTheWindow) {
    scenario()["guard"] = {{"curstage", 3}, {"maxstage", 5}};
    nlohmann::json players = nlohmann::json::array();
    players.push_back({{"uid", "2000001700"}, {"name", "WWWWWWWWWWWWWWWW"}, {"score", 30}, {"level", 41},
                       {"guild", "WWWWWWWWWWWWWWWW"}, {"militaryrank", 12}});
    players.push_back({{"name", sixtyLines()}, {"score", 28}, {"guild", sixtyLines()}});
    for (int i = 0; i < 10; ++i) players.push_back({{"name", "MMMMMMMMMMMMMMMM"}, {"score", 20 - i}});
    scenario()["guardRank"] = {{"rank", 1999999999}, {"score", 2147483647}, {"players", players}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    web().guardRank().setOwnName("WWWWWWWWWWWWWWWW");
    ASSERT_NO_FATAL_FAILURE(openOilField());
    GuardOilFieldPanel* field = GuardOilFieldPanel::instance();
    EXPECT_EQ(faults(field->layout()), "") << "the oil field";

    tap(field->getChild("infoLabel"));
    ASSERT_NE(GuardoilfieldshowPanel::instance(), nullptr) << "the rules";
    play(20);
    EXPECT_EQ(faults(GuardoilfieldshowPanel::instance()->layout()), "") << "the rules";
    tap(toolkit::findWidget<engine::Button>(GuardoilfieldshowPanel::instance()->layout(), "close"));

    tap(toolkit::findWidget<engine::Button>(field->getChild("rankBt"), "btn"));
    ASSERT_TRUE(playUntil([] { return GuardOilRankShowPanel::instance() != nullptr; })) << "the ranking";
    play(20);
    GuardOilRankShowPanel* rank = GuardOilRankShowPanel::instance();
    EXPECT_EQ(faults(rank->layout()), "") << "the day's ranking";

    // The week's names as players made them, more rows than the list shows.
    std::vector<standin::GuardRankService::Row> week;
    for (int place = 1; place <= 12; ++place)
        week.push_back({place % 2 ? "WWWWWWWWWWWWWWWW" : sixtyLines(), place, {30, 29, 28, 27, 26, 25, 24}});
    web().guardRank().setRows(week);
    tap(toolkit::findWidget<engine::Button>(rank->getChild("btn_week"), "btn"));
    ASSERT_TRUE(playUntil([] { return platform::Http::pending() == 0 && GuardOilRankShowPanel::instance()->rowCount() > 0; }))
        << "the week's ranking";
    play(20);
    EXPECT_EQ(faults(rank->layout()), "") << "the week's ranking";
    // A name of sixty lines shows its first line, in its row.
    ListItem* second = nullptr;
    for (const auto& d : rank->list()->getDisplayItems())
        if (d.index == 2) second = d.item;
    ASSERT_NE(second, nullptr);
    auto* name = toolkit::findWidget<engine::Label>(second->view().get(), "comment_2");
    ASSERT_NE(name, nullptr);
    ASSERT_FALSE(name->lines().empty());
    EXPECT_EQ(name->lines().front().text, "Line 1");
    engine::Director::instance().measureDrawn();
    const auto drawn = testsupport::drawnBox(name);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_LE(drawn->size.height, GuardOilRankShowPanel::WEEK_ROW_HEIGHT) << "within its row";
}

INSTANTIATE_TEST_SUITE_P(Sizes, GuardScreensFitTest, testsupport::kScreenSizes, testsupport::screenSizeName);

}  // namespace
