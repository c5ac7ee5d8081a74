// The exit confirmation from the back key: the rows of what is waiting by the player's level,
// the counts in green or red, the oil and stamina countdowns, OK that quits and Cancel.

#include "profile/profile_env.h"

#include "arena/ArenaTables.h"
#include "engine/Label.h"
#include "toolkit/Velmora.h"
#include "profile/ExitGamePanel.h"
#include "support/NodeCheck.h"

namespace {

using profiletest::ProfileTest;

TEST(ExitCountdown, FullOrDueReadsZeroElseTheTimeUntilFull) {
    struct Case {
        int value, max;
        long long since;
        int unit;
        const char* text;
    } cases[] = {
        {118, 120, 200, 300, "00:06:40"},    // two units missing, 200 s into the next
        {19, 20, 100, 1200, "00:18:20"},     // one unit of stamina missing
        {120, 120, 5000, 300, "00:00:00"},   // full
        {100, 120, 301, 300, "00:00:00"},    // a unit is due that the server has not recorded
        {100, 120, -50, 300, "01:40:50"},    // the client's clock behind the last recovery
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExitGamePanel::timeUntilFull(c.value, c.max, c.since, c.unit), c.text);
    }
}

class ExitTest : public ProfileTest {
protected:
    int m_level = 20;
    void adjust() override {
        player()["level"] = m_level;
        player()["arenaremaincount"] = 0;
        player()["guardcount"] = 2;
        player()["treasureremaincount"] = 3;
        player()["carriageremaincount"] = 1;
        player()["centergoldcount"] = 4;
    }
    // The back key's handler (the key layer that calls it is a phone's, tested with the app).
    static void backKey() { onGameExit(); }
    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        backKey();
        ASSERT_NE(ExitGamePanel::instance(), nullptr);
        play(5);
    }
    // The texts of a row's note, joined, and the colour of its count.
    static std::string note(int slot) {
        std::string out;
        collect(toolkit::findWidget(panelWidget("item_" + std::to_string(slot)), "str_note"), out);
        return out;
    }
    static void collect(engine::Node* n, std::string& out) {
        if (!n) return;
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() != engine::Color3B{0, 0, 0}) out += l->string();
        for (const auto& c : n->children()) collect(c.get(), out);
    }
    static bool hasColour(int slot, const std::string& text, engine::Color3B colour) {
        bool found = false;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->string() == text && l->color() == colour) found = true;
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(panelWidget("item_" + std::to_string(slot)));
        return found;
    }
};

TEST_F(ExitTest, AtLevelTwentyTheRowsFollowTheTableAndZeroIsRed) {
    ASSERT_EQ(PlayGameStageDataLib::levelGate(1), 20);
    ASSERT_EQ(PlayGameStageDataLib::levelGate(4), 20);
    EXPECT_EQ(labelText(panelWidget("txt_til")), lang("panel_exit_game_comment_11"));
    EXPECT_EQ(note(1).rfind(lang("panel_exit_game_comment_1"), 0), 0u);
    EXPECT_EQ(note(2).rfind(lang("panel_exit_game_comment_3"), 0), 0u);
    EXPECT_EQ(note(3), lang("panel_exit_game_comment_5") + "4" + lang("panel_exit_game_comment_10"));
    EXPECT_EQ(note(4), lang("panel_exit_game_comment_6") + "0" + lang("panel_exit_game_comment_10"));
    EXPECT_TRUE(hasColour(4, "0", {255, 0, 0})) << "no arena fights left reads red";
    EXPECT_TRUE(hasColour(3, "4", {92, 237, 47}));
    // No oil-field row below level 25: the pirates and the transport line move up.
    EXPECT_EQ(note(5), lang("panel_exit_game_comment_8") + "3" + lang("panel_exit_game_comment_10"));
    EXPECT_EQ(note(6), lang("panel_exit_game_comment_9") + "1" + lang("panel_exit_game_comment_10"));
    EXPECT_FALSE(visible(panelWidget("item_7")));
    // The countdowns of the first two rows, the count rows without one.
    EXPECT_EQ(labelText(named("text_time", panelWidget("item_1"))).rfind(lang("panel_exit_game_comment_2"), 0), 0u);
    EXPECT_TRUE(visible(named("text_time", panelWidget("item_2"))));
    EXPECT_FALSE(visible(named("text_time", panelWidget("item_3"))));
    EXPECT_EQ(testsupport::screenFaults(), "");

    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_cancel"), "btn_blue"));
    EXPECT_EQ(ExitGamePanel::instance(), nullptr);
    EXPECT_FALSE(Velmora::exitRequested());
    backKey();
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_ok"), "btn_red"));
    EXPECT_TRUE(Velmora::exitRequested());
}

class ExitLowLevelTest : public ExitTest {
protected:
    void adjust() override {
        m_level = 7;
        ExitTest::adjust();
    }
};

TEST_F(ExitLowLevelTest, AtLevelSevenOnlyTheOilShows) {
    EXPECT_EQ(note(1).rfind(lang("panel_exit_game_comment_1"), 0), 0u);
    for (int slot = 2; slot <= 7; ++slot) EXPECT_FALSE(visible(panelWidget("item_" + std::to_string(slot)))) << slot;
}

}  // namespace
