// The oil-field ranking through the whole client against the stand-in: the defence screen's
// ranking button, the day's rows with their place marks, guild brackets and insignia under the own
// place, the week tab fed by the web service (its order, a refused and a broken answer), a list
// without its record; and another player's fleet opened from the arena ranking and a guild row.

#include "game/hub_client.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "engine/Sprite.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOilRankShowPanel.h"
#include "guard/GuardOptData.h"
#include "guard/GuardSystem.h"
#include "lineup/MarineSystem.h"
#include "lineup/MarinePanel.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"

#include <string>
#include <vector>

namespace {

using clienttest::ClientTest;
using Tab = GuardOilRankShowPanel::Tab;

constexpr const char* kWeekAll = "/top/defendoilfield/week/all";
constexpr const char* kWeekOwn = "/top/defendoilfield/week/personal";

class GuardRankTest : public clienttest::HubClientTest {
protected:
    void SetUp() override {
        HubClientTest::SetUp();
        scenario()["guardRank"] = nlohmann::json::parse(R"({"rank": 50, "score": 17, "players": [
            {"uid": "2000001700", "name": "Mira Vance", "score": 30, "level": 41, "head": 305, "guild": "Iron Tide", "militaryrank": 12},
            {"name": "Old Harlan", "score": 28, "guild": ""},
            {"name": "Juno Reyes", "score": 26, "militaryrank": 9999},
            {"name": "Tess Marlow"}, {"name": "Ivo Brandt"}, {"name": "Lena Ortiz"}, {"name": "Silas Crane"},
            {"name": "Rook Adler"}, {"name": "Nell Quist"}, {"name": "Ada Fenn"}, {"name": "Bram Holt"}]})");
    }
    void tapRanking() {
        tap(toolkit::findWidget<engine::Button>(GuardOilFieldPanel::instance()->getChild("rankBt"), "btn"));
    }
    void openRanking() {
        ASSERT_NO_FATAL_FAILURE(openOilField());
        tapRanking();
        ASSERT_TRUE(playUntil([] { return GuardOilRankShowPanel::instance() != nullptr; })) << "the ranking";
        play(10);
    }
    void chooseWeek() {
        tap(toolkit::findWidget<engine::Button>(panel()->getChild("btn_week"), "btn"));
        ASSERT_TRUE(playUntil([this] { return web().requests(kWeekOwn).size() > m_weekAsks && platform::Http::pending() == 0; }))
            << "both weekly answers";
        ++m_weekAsks;
        play(2);
    }
    static GuardOilRankShowPanel* panel() { return GuardOilRankShowPanel::instance(); }
    static std::string own(const char* label) { return labelText(panel()->getChild(label)); }
    static engine::Node* row(int index) {
        ListItem* item = panel()->list() ? panel()->list()->getItemAt(index) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    static std::string text(engine::Node* root, std::string_view name) { return labelText(toolkit::findWidget(root, name)); }
    static std::string childFrame(engine::Node* holder) {
        if (!holder || holder->children().empty()) return {};
        auto* s = dynamic_cast<engine::Sprite*>(holder->children().front().get());
        return s && s->spriteFrame() ? s->spriteFrame()->name : std::string();
    }
    static engine::Color3B colour(const char* label) { return panel()->getChild(label)->color(); }
    // The weekly row's ten labels.
    static std::vector<std::string> weekRow(int index) {
        std::vector<std::string> out;
        for (int i = 1; i <= 10; ++i) out.push_back(text(row(index), "comment_" + std::to_string(i)));
        return out;
    }
    std::size_t m_weekAsks = 0;
};

TEST_F(GuardRankTest, TheRankingButtonShowsTheDaysDefendersOverTheOilField) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openRanking());
    EXPECT_EQ(received("DceRankList"), 1);
    EXPECT_FALSE(busy()) << "no overlay for a ranking";
    EXPECT_EQ(topPanel(), panel());
    EXPECT_TRUE(GuardOilFieldPanel::instance()->layout()->isVisibleInTree()) << "the oil field stays beneath";
    EXPECT_EQ(panel()->tab(), Tab::Today);
    EXPECT_EQ(panel()->rowCount(), 11);

    // Own place 50 is still a place, in gold.
    EXPECT_EQ(own("comment_1"), lang("panel_oilfiled_txt_comment_txt_1"));
    EXPECT_EQ(own("comment_2"), "50");
    EXPECT_EQ(colour("comment_2"), (engine::Color3B{255, 204, 0}));
    EXPECT_EQ(own("comment_3"), Config_LocaleText::lang("panel_oilfiled_txt_comment_txt_2", 17));

    engine::Node* first = row(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first, "player_name"), "Mira Vance");
    EXPECT_EQ(text(first, "guild"), "[ Iron Tide ]");
    EXPECT_EQ(text(first, "stageV"), Config_LocaleText::lang("panel_oilfiled_rank_txt_3", 30));
    EXPECT_EQ(text(first, "player_level"), Config_LocaleText::lang("panel_rank_txt_comment_4", 41));
    EXPECT_EQ(childFrame(toolkit::findWidget(first, "level_img")), "1_03.png");
    EXPECT_EQ(childFrame(toolkit::findWidget(first, "head_img")), "Picture-3-305.png");
    EXPECT_FALSE(toolkit::findWidget(first, "junxian_img")->children().empty()) << "a known rank's insignia";
    // No guild: no brackets; a rank id without a table row: no insignia.
    EXPECT_EQ(text(row(2), "guild"), "");
    EXPECT_TRUE(toolkit::findWidget(row(3), "junxian_img")->children().empty());
    EXPECT_EQ(childFrame(toolkit::findWidget(row(4), "level_img")), "4_03.png");
    EXPECT_EQ(testsupport::screenFaults(panel()->layout()), "") << "the day's ranking";

    // Place 11 is a number in text; the list builds its rows as they scroll into view.
    List* list = panel()->list();
    engine::Node* area = panel()->getChild("huadong");
    const engine::Vec2 c = area->convertToWorldSpace({0, 0});
    float y = c.y;
    list->onTouch(engine::TouchPhase::Began, c.x, y);
    for (int i = 0; i < 8 * static_cast<int>(GuardOilRankShowPanel::ROW_HEIGHT); ++i) list->onTouch(engine::TouchPhase::Moved, c.x, ++y);
    list->onTouch(engine::TouchPhase::Ended, c.x, y);
    ASSERT_TRUE(playUntil([list] { return !list->isGliding(); }));
    engine::Node* eleventh = row(11);
    ASSERT_NE(eleventh, nullptr);
    EXPECT_EQ(text(eleventh, "level_comment"), "11");
    EXPECT_FALSE(toolkit::findWidget(eleventh, "level_img")->isVisible());

    tap(toolkit::findWidget<engine::Button>(panel()->getChild("btn"), "btn_red"));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(topPanel(), GuardOilFieldPanel::instance());
}

// Two taps before the answer: the first answer opens the screen, the second only replaces the
// record, which the open screen does not redraw; reopened, it shows the latest.
TEST_F(GuardRankTest, ASecondAnswerReplacesTheRecordButNotTheOpenScreen) {
    scenario()["guardRank"] = nlohmann::json::parse(R"({"rank": 51, "score": 3, "players": []})");
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    tapRanking();
    tapRanking();
    ASSERT_TRUE(playUntil([] { return received("DceRankList") == 2 && GuardOilRankShowPanel::instance() != nullptr; }));
    play(10);
    EXPECT_EQ(panel()->rowCount(), 0) << "an empty list area";
    EXPECT_EQ(own("comment_2"), lang("panel_oilfiled_txt_comment_txt_0"));
    EXPECT_EQ(colour("comment_2"), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(own("comment_3"), Config_LocaleText::lang("panel_oilfiled_txt_comment_txt_2", 3));
    EXPECT_EQ(testsupport::screenFaults(panel()->layout()), "") << "an empty ranking";
}

// A list that comes without its record reads as an empty list, and place 0 as not ranked.
TEST_F(GuardRankTest, AListWithoutItsRecordShowsNoRows) {
    scenario()["guardRank"] = nlohmann::json::parse(R"({"rank": 0, "score": 0, "noData": true})");
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openRanking());
    ASSERT_NE(GuardOptData::getGuardRank(), nullptr);
    EXPECT_FALSE(GuardOptData::getGuardRank()->has_data());
    EXPECT_EQ(panel()->rowCount(), 0);
    EXPECT_EQ(own("comment_2"), lang("panel_oilfiled_txt_comment_txt_0"));
}

TEST_F(GuardRankTest, TheWeekTabAsksTheWebServiceAndOrdersItsRecordsByPlace) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    // A region and a uid that need encoding travel encoded.
    platform::KeyValueStore::setString("RegionKey", "north & east");
    web().guardRank().setOwnName("Juno Reyes");
    ASSERT_NO_FATAL_FAILURE(openRanking());
    ASSERT_NO_FATAL_FAILURE(chooseWeek());
    EXPECT_EQ(panel()->tab(), Tab::Week);

    const auto all = web().requests(kWeekAll);
    const auto mine = web().requests(kWeekOwn);
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(all[0].method, "POST");
    EXPECT_EQ(all[0].rawQuery, "region=north%20%26%20east");
    EXPECT_EQ(mine[0].param("region"), "north & east");
    EXPECT_EQ(mine[0].param("uid"), game().uid());

    // The service sends the best last: shown by place.
    ASSERT_EQ(panel()->rowCount(), 8);
    EXPECT_EQ(weekRow(1), (std::vector<std::string>{"1", "Mira Vance", "29", "28", "27", "26", "25", "24", "23", "182"}));
    EXPECT_EQ(text(row(2), "comment_2"), "Old Harlan");
    // The own line: Juno Reyes, third, 27 + 26 + ... + 21.
    EXPECT_EQ(own("comment_2"), "3");
    EXPECT_EQ(own("comment_3"), Config_LocaleText::lang("guard_oilfield_rank_week_score", "168"));
    EXPECT_EQ(testsupport::screenFaults(panel()->layout()), "") << "the week's ranking";

    // Back to the day's ranking as it was when the screen opened.
    tap(toolkit::findWidget<engine::Button>(panel()->getChild("btn_today"), "btn"));
    EXPECT_EQ(panel()->tab(), Tab::Today);
    EXPECT_EQ(text(row(1), "player_name"), "Mira Vance");
    EXPECT_EQ(own("comment_2"), "50");
}

// An answer the client reports as an error (a transport failure, a status of 400 and above) leaves
// what was kept; any other answer is read as the ranking, whatever its status.
TEST_F(GuardRankTest, AFailedWeeklyAnswerKeepsTheLastRankingAndAnyOtherIsRead) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    web().guardRank().setOwnName("Old Harlan");
    ASSERT_NO_FATAL_FAILURE(openRanking());
    ASSERT_NO_FATAL_FAILURE(chooseWeek());
    ASSERT_EQ(panel()->rowCount(), 8);
    ASSERT_EQ(GuardSystem::GetperserPersonData(), (std::pair<double, double>{2, 175}));

    auto answer = [this](std::optional<int> status, const std::string& week, const std::string& own) {
        web().guardRank().forceStatus(kWeekAll, status);
        web().guardRank().forceBody(kWeekAll, week);
        web().guardRank().forceStatus(kWeekOwn, status);
        web().guardRank().forceBody(kWeekOwn, own);
        ASSERT_NO_FATAL_FAILURE(chooseWeek());
    };
    answer(503, "Busy,1,;Down,2,;", "Busy,9,");
    EXPECT_EQ(panel()->rowCount(), 8);
    EXPECT_EQ(text(row(1), "comment_2"), "Mira Vance");
    EXPECT_EQ(GuardSystem::GetperserPersonData(), (std::pair<double, double>{2, 175}));
    EXPECT_TRUE(platform::Log::contains("GuardSystem: weekly list failed"));

    // A status the client does not report as an error is not looked at.
    answer(302, "Moved,1,;", "Moved,4,");
    EXPECT_EQ(GuardSystem::getOilRankWeekList(), (std::vector<GuardSystem::WeekRecord>{{"Moved", "1"}}));
    EXPECT_EQ(panel()->rowCount(), 1);
    EXPECT_EQ(GuardSystem::GetperserPersonData(), (std::pair<double, double>{4, 0}));
    answer(204, "", "");
    EXPECT_EQ(panel()->rowCount(), 0);
    EXPECT_EQ(GuardSystem::GetperserPersonData(), (std::pair<double, double>{0, 0}));

    // An answer without any ";" is an empty week; a short own line gives 0 for what it lacks.
    answer(std::nullopt, "<html>maintenance</html>", "Old Harlan,7,x");
    EXPECT_EQ(panel()->rowCount(), 0);
    EXPECT_EQ(GuardSystem::GetperserPersonData(), (std::pair<double, double>{7, 0}));
    EXPECT_EQ(own("comment_2"), "7");
    EXPECT_EQ(own("comment_3"), Config_LocaleText::lang("guard_oilfield_rank_week_score", "0"));
}

// The parsers on the answers the service may give, through the client's own functions.
TEST_F(GuardRankTest, WeekRecordsAreEndedBySemicolonsAndFieldsByCommas) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    using V = std::vector<GuardSystem::WeekRecord>;
    GuardSystem::getOilRankWeekData("7,1,a,;8,2,b,;");
    EXPECT_EQ(GuardSystem::getOilRankWeekList(), (V{{"7", "1", "a"}, {"8", "2", "b"}}));
    // Text after a record's last comma is no field.
    GuardSystem::getOilRankWeekData("7,2,x;8,1,y;tail");
    EXPECT_EQ(GuardSystem::getOilRankWeekList(), (V{{"8", "1"}, {"7", "2"}}));
    // A record without any comma is still a record; one without a number in its place goes last.
    GuardSystem::getOilRankWeekData("n,x,;lone;m,3,;");
    EXPECT_EQ(GuardSystem::getOilRankWeekList(), (V{{"m", "3"}, {"n", "x"}, {}}));
    // Sixty records: the first fifty of the reply, by place.
    std::string sixty;
    for (int i = 60; i >= 1; --i) sixty += "p" + std::to_string(i) + "," + std::to_string(i) + ",;";
    GuardSystem::getOilRankWeekData(sixty);
    const V& list = GuardSystem::getOilRankWeekList();
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list.front()[1], "11");
    EXPECT_EQ(list.back()[1], "60");

    GuardSystem::perserPersonData("a,12,c,d,e,f,g,h,i,340,");
    EXPECT_EQ(GuardSystem::GetperserPersonData(), (std::pair<double, double>{12, 340}));
    GuardSystem::perserPersonData("a,12,c");
    EXPECT_EQ(GuardSystem::GetperserPersonData(), (std::pair<double, double>{12, 0}));
}

// Another player's fleet, from the arena's ranking and from a guild member's card.
class OtherFleetTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        scenario()["arena"] = nlohmann::json::parse(R"({"rank": 3, "players": [
            {"uid": "2000001700", "name": "Mira Vance", "rank": 1, "level": 41, "score": 900, "power": 8000, "ships": ["20505"]},
            {"uid": "2000001800", "name": "Old Harlan", "rank": 2, "level": 38, "score": 800, "power": 7000, "ships": ["40700"]}]})");
        scenario()["lineup"]["others"]["2000001700"] = nlohmann::json::parse(R"({"level": 41, "captain": "m2",
            "ships": [{"id": "m1", "shipid": 40700, "level": 30, "name": "Gull"},
                      {"id": "m2", "shipid": 20505, "level": 41, "name": "Bastion"}]})");
    }
};

TEST_F(OtherFleetTest, TheArenaRankingsLookOpensThePlayersFleet) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(5);
    tap(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Arena), "liteBack"));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr; })) << "the arena";
    play(30);
    ArenaPanel* arena = ArenaPanel::GetPanel();
    // The ranking page: the ten best, each with its look.
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(toolkit::findWidget(arena->layout(), "top"), "btn_3"), "btn"));
    ASSERT_TRUE(playUntil([arena] { return arena->page() == ArenaPanel::Page::TopTen && arena->list() && !busy(); })) << "the ranking";
    play(10);
    const auto& rows = ArenaSystem::getTop10List();
    int index = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].serverData.uid() == "2000001700") index = static_cast<int>(i) + 1;
    ASSERT_GT(index, 0);
    ListItem* item = arena->list()->getItemAt(index);
    ASSERT_NE(item, nullptr);
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(item->view().get(), "btn_look"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the fleet";
    EXPECT_EQ(received("DceScoutSoldier"), 1);
    EXPECT_TRUE(MarinePanel::instance()->viewed());
    EXPECT_EQ(MarinePanel::instance()->cards().size(), 2u);
    EXPECT_EQ(MarinePanel::getItemByPos(2)->serverData.name(), "Bastion");
    EXPECT_EQ(MarineSystem::getRankLevel(), 41) << "the ranked player's level";
}

}  // namespace
