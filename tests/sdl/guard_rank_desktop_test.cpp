// The oil-field ranking as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service. Mouse clicks take the player from the harbour's challenge button through the hub's
// oil-field card (dragged into view) to the defence screen, whose ranking button opens the day's
// ranking over it; its week tab shows the web service's weekly list. The saved frames show each.

#include "HarbourDesktopEnv.h"

#include "arena/ActiveGamePanel.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOilRankShowPanel.h"
#include "guard/GuardSystem.h"
#include "support/NodeCheck.h"
#include "toolkit/LoadingFrame.h"

namespace {

class GuardRankDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    GuardRankDesktopTest() : HarbourDesktopEnv("velmora-guard-rank") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 30;
        scenario.raw["guard"] = {{"curstage", 2}, {"maxstage", 4}};
        scenario.raw["guardRank"] = nlohmann::json::parse(R"({"rank": 2, "score": 26, "players": [
            {"name": "Mira Vance", "score": 30, "level": 41, "head": 305, "guild": "Iron Tide", "militaryrank": 12},
            {"name": "Captain", "score": 26, "level": 30, "guild": ""},
            {"name": "Juno Reyes", "score": 20, "level": 28, "guild": "Sea Wolves", "militaryrank": 10},
            {"name": "Tess Marlow", "score": 18, "level": 25}, {"name": "Ivo Brandt", "score": 12, "level": 22}]})");
    }
};

TEST_F(GuardRankDesktopTest, TheRankingOpensOverTheOilFieldFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    click(ui->widget("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(15);
    ActiveGamePanel* hub = ActiveGamePanel::instance();
    engine::Node* card = toolkit::findWidget(hub->cardNode(ActiveGamePanel::Card::Defence), "liteBack");
    ASSERT_NE(card, nullptr);
    const engine::Vec2 first = centre(toolkit::findWidget(hub->cardNode(hub->order().front()), "liteBack"));
    drag(first, {first.x - 400, first.y});
    click(card);
    ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the oil field";
    play(30);
    const sdltest::Picture field = shot("1-oilfield.png");

    click(toolkit::findWidget<engine::Button>(GuardOilFieldPanel::instance()->getChild("rankBt"), "btn"));
    ASSERT_TRUE(playUntil([] { return GuardOilRankShowPanel::instance() != nullptr; })) << "the ranking";
    play(30);
    GuardOilRankShowPanel* rank = GuardOilRankShowPanel::instance();
    EXPECT_EQ(rank->rowCount(), 5);
    const sdltest::Picture today = shot("2-ranking-today.png");
    EXPECT_EQ(sdltest::clearedSamples(today, 1136, 640), 0);
    EXPECT_GT(changed(today, field, rank->layout()->cascadeBoundingBox(), 24), 60) << "the ranking covers the oil field";
    EXPECT_EQ(testsupport::screenFaults(rank->layout()), "") << "on the day's ranking";

    click(toolkit::findWidget<engine::Button>(rank->getChild("btn_week"), "btn"));
    ASSERT_TRUE(playUntil([] { return !GuardSystem::getOilRankWeekList().empty(); })) << "the week's ranking";
    play(30);
    EXPECT_EQ(rank->tab(), GuardOilRankShowPanel::Tab::Week);
    const sdltest::Picture week = shot("3-ranking-week.png");
    EXPECT_EQ(sdltest::clearedSamples(week, 1136, 640), 0);
    EXPECT_GT(changed(week, today, rank->getChild("huadong")->cascadeBoundingBox(), 24), 20) << "the week's rows";
    EXPECT_EQ(testsupport::screenFaults(rank->layout()), "") << "on the week's ranking";
}

}  // namespace
