// The medals of the first three places as a player sees them on the desktop, without their art:
// the whole client in a real window against the in-process stand-in of the sample scenario, the
// player at level 65 on a day of duel challenges, the top spenders' ranking filled with twenty
// players whose names run to 60 lines. Each medal reads as its place, not as its picture's name:
// on the top spenders' ranking, on the slot machine's and on the duel's, where the place pictures
// of the first ten read their numbers and the badge over the first three reads as a medal.

#include "HarbourDesktopEnv.h"

#include "arena/BiwuSystem.h"
#include "arena/GuardBiwuPanel.h"
#include "luckydraws/LaohujiPanel.h"
#include "support/NodeCheck.h"
#include "timedevents/MoneyRankPanel.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"

#include <string>

namespace {

constexpr const char* kStar = "\xE2\x98\x85";

class RankMedalsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    RankMedalsDesktopTest() : HarbourDesktopEnv("velmora-rank-medals") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 65;
        scenario.time = 1767744000 - 8 * 3600 + 12 * 3600;  // a Wednesday of challenges
        std::string tall;
        for (int line = 1; line <= 60; ++line) tall += (line > 1 ? "\n" : "") + std::string("Harbour Line ") + std::to_string(line);
        auto list = nlohmann::json::array();
        for (int i = 1; i <= 20; ++i)
            list.push_back({{"name", i % 2 ? tall : std::string(16, 'W')}, {"head", 1101 + i % 4}, {"guild", i % 3 ? tall : ""}});
        scenario.raw["moneyRank"] = {{"list", list}};
    }
    static engine::Node* rowOf(List* list, int index) {
        ListItem* item = list ? list->getItemAt(index) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    static engine::Node* onlyChild(engine::Node* n) { return n && n->children().size() == 1 ? n->children().front().get() : nullptr; }
};

TEST_F(RankMedalsDesktopTest, TheFirstThreePlacesReadAsTheirPlaceOnEveryRanking) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    play(40);  // the switches come after the player record

    // The top spenders: medals 1 to 3, the number from the fourth, each name in its row.
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_money_rank"));
    ASSERT_TRUE(playUntil([] { return MoneyRankPanel::instance() != nullptr; })) << "the top spenders";
    play(30);
    shot("1-top-spenders.png");
    List* spenders = MoneyRankPanel::instance()->list();
    for (int place = 1; place <= 3; ++place)
        EXPECT_EQ(reads(onlyChild(toolkit::findWidget(rowOf(spenders, place), "rank_img"))), std::to_string(place)) << place;
    EXPECT_FALSE(toolkit::findWidget(rowOf(spenders, 4), "rank_img")->isVisible());
    EXPECT_EQ(testsupport::screenFaults(), "") << "the top spenders";
    // Dragged to its last rows, which show their numbers.
    const engine::Vec2 centre = MoneyRankPanel::instance()->getChild("list")->parent()->convertToWorldSpace({0, 0});
    for (int tries = 0; tries < 10 && !spenders->getItemAt(20); ++tries) drag({centre.x, centre.y - 150}, {centre.x, centre.y + 150});
    ASSERT_NE(spenders->getItemAt(20), nullptr);
    play(30);
    shot("1b-top-spenders-end.png");
    EXPECT_EQ(testsupport::screenFaults(), "") << "the top spenders' end";
    BasePanel::CloseAllPanel();
    play(15);

    // The slot machine's ranking: its medals stand in place of the place's text.
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_laohuji"));
    ASSERT_TRUE(playUntil([] { return LaohujiPanel::instance() != nullptr; })) << "the slot machine";
    play(20);
    shot("2-slot-machine.png");
    for (int place = 1; place <= 3; ++place)
        EXPECT_EQ(reads(named("medal", rowOf(LaohujiPanel::instance()->rankList(), place))), std::to_string(place)) << place;
    BasePanel::CloseAllPanel();
    play(15);

    // The duel's ranking: the place pictures of the first ten read their numbers, the badge over the
    // first three reads as a medal.
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_TRUE(playUntil([ui] { return ui->widget("topLeft", "btn_biwu")->isVisibleInTree(); })) << "the duel button";
    click(ui->widget("topLeft", "btn_biwu/btn"));
    ASSERT_TRUE(playUntil([] {
        return GuardBiwuPanel::instance() != nullptr && !BiwuSystem::getBiwuPanelFlag() && !LoadingFrame::overlay();
    })) << "the duel";
    play(15);
    GuardBiwuPanel* duel = GuardBiwuPanel::instance();
    click(toolkit::findWidget(duel->getChild("top"), "btn_3")->getChildByName("btn"));
    ASSERT_TRUE(playUntil([duel] { return duel->rankList() != nullptr && !LoadingFrame::overlay(); })) << "the ranking";
    play(15);
    shot("3-duel-ranking.png");
    for (int place = 1; place <= 4; ++place) {
        engine::Node* row = rowOf(duel->rankList(), place);
        ASSERT_NE(row, nullptr) << place;
        EXPECT_EQ(reads(toolkit::findWidget(row, "level_img")), std::to_string(place)) << place;
        engine::Node* badge = row->getChildByName("badge");
        EXPECT_EQ(badge != nullptr, place <= 3) << place;
        if (badge) {
            EXPECT_EQ(reads(badge), kStar) << place;
        }
    }
    EXPECT_EQ(testsupport::screenFaults(), "") << "the duel's ranking";
}

}  // namespace
