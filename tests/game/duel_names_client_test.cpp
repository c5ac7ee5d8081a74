// The duel's players of other servers named by the scenario, as every other player is: the
// opponents of the main screen, the enemies of the foes page, the ranking, and the foe a challenge
// fights, each shown under the scenario's name.

#include "client_env.h"

#include "arena/BiwuSystem.h"
#include "arena/BiwuViews.h"
#include "arena/GuardBiwuPanel.h"
#include "arena/GuradBiwuOverPanel.h"

#include <string>

namespace {

class DuelNamesTest : public clienttest::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        player()["level"] = 65;
        scenario()["duel"] = nlohmann::json::parse(R"({"ranks": 5, "enemies": ["31001", "31002"],
            "names": {"opponents": ["Vela Strand", "Orin Kade", "Mael Rusk", "Tamsin Vey"],
                      "enemies": ["Hadrik Sole", "Pell Marrow"],
                      "ranking": ["Ysolde Finch", "Corr Abbot", "Nim Halloway", "Brisk Tanner", "Edda Lune"]}})");
    }
    // A visible label under the node whose text holds the name.
    static bool shows(engine::Node* n, const std::string& name) {
        if (!n || !n->isVisible()) return false;
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->string().find(name) != std::string::npos) return true;
        for (const auto& c : n->children())
            if (shows(c.get(), name)) return true;
        return false;
    }
    void openDuel() {
        ASSERT_TRUE(playUntil([] { return visible(hud("topLeft", "btn_biwu")); })) << "the harbour's duel button";
        tap(hud("topLeft", "btn_biwu/btn"));
        ASSERT_TRUE(playUntil([] { return GuardBiwuPanel::instance() && !BiwuSystem::getBiwuPanelFlag() && !busy(); })) << "the duel";
        play(10);
    }
    void openTab(const char* tab, int page) {
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(panelWidget("top"), tab), "btn"));
        ASSERT_TRUE(playUntil([page] { return GuardBiwuPanel::pageId() == page && !busy(); })) << tab;
        play(10);
    }
};

TEST_F(DuelNamesTest, TheOtherServersPlayersBearTheScenariosNames) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDuel());
    engine::Node* screen = GuardBiwuPanel::instance()->layout();
    for (const char* name : {"Vela Strand", "Orin Kade", "Mael Rusk"}) EXPECT_TRUE(shows(screen, name)) << "an opponent, " << name;
    EXPECT_FALSE(shows(screen, "Rival ")) << "no name of the stand-in's own";

    ASSERT_NO_FATAL_FAILURE(openTab("btn_2", CD_PANEL));
    for (const char* name : {"Hadrik Sole", "Pell Marrow"}) EXPECT_TRUE(shows(screen, name)) << "an enemy, " << name;
    ASSERT_NO_FATAL_FAILURE(openTab("btn_3", PH_PANEL));
    for (const char* name : {"Ysolde Finch", "Corr Abbot", "Brisk Tanner"}) EXPECT_TRUE(shows(screen, name)) << "ranked, " << name;

    // A challenge of the first opponent fights him by that name.
    ASSERT_NO_FATAL_FAILURE(openTab("btn_1", BW_PANEL));
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_fight_1"), "btn"));
    ASSERT_TRUE(playUntil([] { return GuradBiwuOverPanel::instance() != nullptr; }, 30 * 120)) << "the fight's end";
    EXPECT_TRUE(shows(GuradBiwuOverPanel::instance()->layout(), "Vela Strand"));
}

}  // namespace
