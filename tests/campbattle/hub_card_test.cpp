// The challenge hub's camp battle card: open from the begin day counted from the server's opening,
// to the second; a tap enters the port map and the map closes the hub.

#include "campbattle_env.h"

#include "arena/ActiveGamePanel.h"

#include <functional>

namespace {

using namespace camptest;
using Card = ActiveGamePanel::Card;

class HubCardTest : public CampEnv {
protected:
    long long m_opening = 0;  // the server's opening; 0 keeps the scenario's
    void adjust(nlohmann::json& j) const override {
        if (m_opening) j["player"]["serverstarttime"] = m_opening;
    }
    static engine::Node* card() { return ActiveGamePanel::instance()->cardNode(Card::CampBattle); }
    static std::string textUnder(engine::Node* n) {
        std::string out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* x) {
            if (auto* l = dynamic_cast<engine::Label*>(x)) out += l->string();
            for (const auto& c : x->children()) walk(c.get());
        };
        if (n) walk(n);
        return out;
    }
    static std::string status() { return textUnder(toolkit::findWidget(card(), "comment")); }
    static bool grey() {
        engine::Node* holder = toolkit::findWidget(card(), "imageContainer");
        return holder && holder->findChild<engine::Node>("picture_grey") != nullptr;
    }
    void tapCard() { tapHubCard(Card::CampBattle); }
};

// The begin day (3) is reached the second three whole days have passed since the opening.
class DayBeforeTest : public HubCardTest {
protected:
    DayBeforeTest() { m_opening = m_time - 3 * 86400 + 1; }
};
class DayOfTest : public HubCardTest {
protected:
    DayOfTest() { m_opening = m_time - 3 * 86400; }
};

TEST_F(DayBeforeTest, ASecondShortOfTheBeginDayTheCardIsLockedAndATapOnlyToasts) {
    ASSERT_NO_FATAL_FAILURE(openHub());
    EXPECT_EQ(CampBattleBaseDataLib::getData().beginDay, 3);
    EXPECT_EQ(status(), lang("panel_active_game_campBattle_desc_2_1", 1));
    EXPECT_TRUE(grey());
    tapCard();
    EXPECT_EQ(lastToast(), lang("panel_active_game_txt_comment_1"));
    play(10);
    EXPECT_EQ(sent("DceEnterCampBattle"), 0);
    EXPECT_NE(ActiveGamePanel::instance(), nullptr);
}

TEST_F(DayOfTest, OnTheBeginDayTheCardEntersTheMapAndTheMapClosesTheHub) {
    ASSERT_NO_FATAL_FAILURE(openHub());
    EXPECT_EQ(status(), lang("panel_active_game_campBattle_desc_2_3", "20:00"));
    EXPECT_FALSE(grey());
    tapCard();
    EXPECT_TRUE(covered());
    ASSERT_TRUE(playUntil([] { return CampBattleUI::getInstance() != nullptr; })) << "the port map";
    EXPECT_EQ(sent("DceEnterCampBattle"), 1);
    BasePanel::flushClosed();
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
}

}  // namespace
