/*
 * Opens the server choice panel with a JSON array in place of a web reply and checks which cells
 * it builds, in what order, and what a tap stores. The fixture builds the login scene first; a
 * test that needs recent servers writes them to the store before it opens the panel. Results are
 * read back from the panel's two cell lists, from the stored region keys and from the server line
 * on the login screen.
 */
#include "screen_support.h"

#include "login/LoginUI.h"
#include "login/ServerChoosePanel.h"

#include <nlohmann/json.hpp>

namespace {

using logintest::LoginScreenTest;
using nlohmann::json;

class ServerListTest : public LoginScreenTest {
protected:
    // The base fixture runs first, and the first-start flag is already off when the login scene is
    // built. The tap test needs the LoginUI tree that this leaves behind.
    void SetUp() override {
        LoginScreenTest::SetUp();
        LoginSystem::setFirstStart(false);
        SceneSystem::initLoginScene();
    }
    static void openWith(const json& content) { ServerChoosePanel::open(content); }
    static ServerChoosePanel* panel() { return ServerChoosePanel::instance(); }
    // Keeps the order of the cells, so comparing the result checks the sorting as well as the
    // content.
    static std::vector<std::string> ids(const std::vector<ServerChoosePanel::Cell>& cells) {
        std::vector<std::string> out;
        for (const auto& c : cells) out.push_back(c.id);
        return out;
    }
    // Places count from 1. Call it before openWith, since the panel builds its recent cells on
    // opening. The state is stored as text, while the answer carries it as a number.
    static void recent(int place, const std::string& id, const std::string& name, const std::string& state) {
        store(LoginSystem::REGION_ID(place), id);
        store(LoginSystem::REGION_NAME(place), name);
        store(LoginSystem::REGION_STATE(place), state);
    }
};

// The ids are out of order on purpose, and 12 tells number order from text order: greatest first
// gives 12, 7, 3 as numbers but 7, 3, 12 as text. Each of the three states occurs once.
const json kThree = json::parse(R"([
    {"regionId": 3, "regionName": "Cove", "regionState": 1},
    {"regionId": 12, "regionName": "Reef", "regionState": 2},
    {"regionId": 7, "regionName": "Strait", "regionState": 0}
])");

TEST_F(ServerListTest, ServersGreatestIdFirstWithTheButtonOfTheirState) {
    openWith(kThree);
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(panel()->isShadowClose());
    EXPECT_TRUE(panel()->recentCells().empty());
    ASSERT_EQ(ids(panel()->serverCells()), (std::vector<std::string>{"12", "7", "3"}));
    const auto& cells = panel()->serverCells();
    // The cells now stand as 12, 7, 3 with states 2, 0, 1, which gives red, "noraml" and green.
    EXPECT_EQ(cells[0].button->name(), "btn_red");
    EXPECT_EQ(cells[1].button->name(), "btn_noraml");
    EXPECT_EQ(cells[2].button->name(), "btn_green");
    EXPECT_EQ(labelText(cells[0].button, "txt_name"), "12" + lang("panel_login_regeion") + "\u2014Reef");
    for (const auto& c : cells) {
        int visible = 0;
        // Each cell carries all three buttons and shows one of them; isVisible adds 1 or 0 to the
        // sum.
        for (const char* b : {"btn_green", "btn_red", "btn_noraml"}) visible += toolkit::findWidget(c.node.get(), b)->isVisible();
        EXPECT_EQ(visible, 1);
    }
    // Two columns: the second cell right of the first on the same row, the third one row lower.
    EXPECT_LT(cells[0].node->position().x, cells[1].node->position().x);
    EXPECT_FLOAT_EQ(cells[0].node->position().y, cells[1].node->position().y);
    EXPECT_FLOAT_EQ(cells[2].node->position().x, cells[0].node->position().x);
    // y grows upwards, so the lower row has the smaller value.
    EXPECT_LT(cells[2].node->position().y, cells[0].node->position().y);

    openWith(kThree);  // a second answer while open builds nothing
    EXPECT_EQ(panel()->serverCells().size(), 3u);
}

TEST_F(ServerListTest, SixRecentServersTakeTheReplyNamesAndStayBeforeAllServers) {
    // Places 1 to 6 get the ids 21 to 26, then place 2 is overwritten. So 22 is gone and 12 stands
    // between 21 and 23: recent cells keep the order of their places, not of their ids.
    for (int i = 1; i <= 6; ++i) recent(i, std::to_string(20 + i), "Old" + std::to_string(i), "0");
    recent(2, "12", "Stale", "1");  // also in the answer: takes its name and state
    openWith(kThree);
    ASSERT_EQ(ids(panel()->recentCells()), (std::vector<std::string>{"21", "12", "23", "24", "25", "26"}));
    const auto& r = panel()->recentCells();
    EXPECT_EQ(r[1].name, "Reef");
    EXPECT_EQ(r[1].button->name(), "btn_red");
    EXPECT_EQ(r[0].name, "Old1");  // missing from the answer: kept as stored
    // The newer name and state are also written back to the store, not just drawn: place 2 goes
    // from "Stale" and "1" to "Reef" and "2".
    EXPECT_EQ(stored(LoginSystem::REGION_NAME(2)), "Reef");
    EXPECT_EQ(stored(LoginSystem::REGION_STATE(2)), "2");
    // Three rows of recent cells, then all servers from a new row lower down.
    EXPECT_FLOAT_EQ(r[4].node->position().y, r[5].node->position().y);
    EXPECT_LT(r[4].node->position().y, r[2].node->position().y);
    EXPECT_LT(panel()->serverCells()[0].node->position().y, r[5].node->position().y);
}

TEST_F(ServerListTest, TappingAServerChoosesItAndShowsItOnTheLoginScreen) {
    recent(1, "7", "Strait", "0");
    openWith(kThree);
    // A copy, not a reference: the tap closes the panel, and a reference into its cell list would
    // not outlive that.
    const auto cell = panel()->serverCells()[0];  // 12, Reef
    tap(cell.button);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(stored(LoginSystem::REGION), "12");
    EXPECT_EQ(stored(LoginSystem::REGIONNAME), "Reef");
    EXPECT_EQ(stored(LoginSystem::REGIONSTATE), "2");
    EXPECT_EQ(labelText(toolkit::findWidget(LoginUI::tree(), "btn_choose_server"), "txt_serve"),
              "12" + lang("panel_login_regeion") + "\u2014Reef");
    EXPECT_TRUE(LoginUI::tree()->isVisible());
    // Choosing changes the chosen server only; the recent list changes with a login.
    EXPECT_EQ(stored(LoginSystem::REGION_ID(1)), "7");
}

TEST_F(ServerListTest, ADragChoosesNothingAndAnOutsideTouchDoesNotClose) {
    openWith(kThree);
    const engine::Vec2 from = centreOf(panel()->serverCells()[0].button);
    drag(from, {from.x, from.y + 40});
    // Some frames pass so that a choice made by mistake would have taken effect before the checks.
    frames(15);
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(stored(LoginSystem::REGION), "");
    tapAt(corner());
    EXPECT_NE(panel(), nullptr);
    EXPECT_FALSE(panel()->getChild("btn_close")->isVisible()) << "a list to choose from closes by a choice";
}

TEST_F(ServerListTest, EmptyAnswerShowsOnlyTheTitle) {
    openWith(json::array());
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->recentCells().empty());
    EXPECT_TRUE(panel()->serverCells().empty());
    // Nothing to choose: it closes as panels do.
    EXPECT_TRUE(panel()->isShadowClose());
    EXPECT_TRUE(panel()->getChild("btn_close")->isVisible());
}

}  // namespace
