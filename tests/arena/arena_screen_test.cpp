// The arena screen: what each row of the fight list offers, the reward countdown on the own row
// to the second, the challenge's request and a refused start, and the line-up views.

#include "arena_env.h"

#include "battle/BattleSystem.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <set>

#include "battle.pb.h"
#include "lineup.pb.h"

namespace {

using namespace arenatest;

class ArenaScreenTest : public ArenaEnv {
protected:
    void openArena(int ownRank, const std::vector<Fleet>& top, const std::vector<Fleet>& targets,
                   const std::vector<Fleet>& enemies = {}, int remain = 5, bool settle = true) {
        PlayerOptData::setLevel(30);
        sendData(ownRank, remain);
        sendList(top, targets, enemies);
        ArenaPanel::open();
        ASSERT_NE(ArenaPanel::GetPanel(), nullptr);
        if (settle) frames(5);
    }
    static ArenaPanel& panel() { return *ArenaPanel::GetPanel(); }
    // The built cell of the uid on the page shown, or null.
    static engine::Node* cellOf(const std::string& uid) {
        const auto& rows = panel().page() == ArenaPanel::Page::TopTen ? ArenaSystem::getTop10List() : ArenaSystem::getItemList();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].serverData.uid() == uid) {
                ListItem* item = panel().list()->getItemAt(static_cast<int>(i) + 1);
                return item ? item->view().get() : nullptr;
            }
        return nullptr;
    }
    // "fight", "look", "countdown" or "none".
    static std::string offer(engine::Node* cell) {
        if (!cell) return "unbuilt";
        if (shown(toolkit::findWidget(cell, "btn_fight"))) return "fight";
        if (shown(toolkit::findWidget(cell, "btn_look"))) return "look";
        if (shown(toolkit::findWidget(cell, "comment_panel"))) return "countdown";
        return "none";
    }
    static std::string labelOf(engine::Node* cell, std::string_view group, std::string_view name) {
        auto* l = dynamic_cast<engine::Label*>(toolkit::findWidget(toolkit::findWidget(cell, group), name));
        return l ? l->string() : "<none>";
    }
    static std::string countdownOf(engine::Node* cell) {
        auto* l = dynamic_cast<engine::Label*>(toolkit::findWidget(toolkit::findWidget(cell, "comment_panel"), "comment_2"));
        return l ? l->string() : "<none>";
    }
};

TEST_F(ArenaScreenTest, EachRowOffersWhatItsRankAllows) {
    // Own rank 5: the top ten are listed; the better four can only be looked at, the worse
    // challenged.
    openArena(5, topTen(), {}, {});
    EXPECT_EQ(ArenaSystem::getItemList().size(), 10u);
    // Scrolled to the row above the own place: ranks 4 to 6 at least are built.
    std::set<std::string> seen;
    for (int rank = 1; rank <= 10; ++rank) {
        engine::Node* cell = cellOf("2000000" + std::to_string(rank - 1));
        if (!cell) continue;
        EXPECT_EQ(offer(cell), rank < 5 ? "look" : "fight") << rank;
        seen.insert(offer(cell));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"look", "fight"}));
    EXPECT_EQ(labelOf(cellOf("20000005"), "btn_fight", "txt_name"), lang("panel_arena_fight"));
    ArenaPanel::closePanelOnClick();
    BasePanel::flushClosed();

    // Own rank 200: a row ranked 150 can be challenged, one at 300 offers nothing; an enemy is
    // challenged with its own caption.
    openArena(200, {}, {{"30000150", 150}, {kOwnUid, 200}}, {{"30000300", 300}});
    EXPECT_EQ(offer(cellOf("30000150")), "fight");
    EXPECT_EQ(offer(cellOf(kOwnUid)), "countdown");
    EXPECT_EQ(offer(cellOf("30000300")), "none");
    EXPECT_EQ(labelOf(cellOf("30000300"), "btn_fight", "txt_name"), lang("panel_arena_fight_1"));
}

TEST_F(ArenaScreenTest, TheRewardCountdownRollsOverAtTenInTheEvening) {
    struct Case {
        int h, m, s;
        std::vector<std::string> shown;  // at opening, then after each second
    };
    for (const Case& c : {Case{21, 59, 59, {"00:00:01", "00:00:00", "23:59:59"}}, Case{22, 0, 0, {"24:00:00", "23:59:59"}}}) {
        SCOPED_TRACE(c.h);
        clockAt(at(c.h, c.m, c.s));
        openArena(11, {}, {{"30000001", 10}, {kOwnUid, 11}}, {}, 5, false);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(countdownOf(cellOf(kOwnUid)), c.shown[i]) << i;
            seconds(1);
        }
        ArenaPanel::closePanelOnClick();
        BasePanel::flushClosed();
    }
}

TEST_F(ArenaScreenTest, AChallengeSendsItsFightAndARefusalWithFiveAsksForTheStandingAgain) {
    openArena(11, {}, {{"30000001", 10, {"0", "0", "0"}, "Brand"}, {kOwnUid, 11}});
    sent();
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(cellOf("30000001"), "btn_fight"), "btn_red"));
    const auto req = lastSent<DceBattleStart>("DceBattleStart");
    EXPECT_EQ(req.type(), BattleSystem::BATTLE_TYPE_ARENA);
    EXPECT_EQ(req.targetid(), "30000001");
    EXPECT_EQ(req.rank(), 10);
    EXPECT_EQ(req.selfrank(), 11);
    EXPECT_TRUE(SceneSystem::isLock());
    EXPECT_EQ(LoadingFrame::overlay(), nullptr) << "the touch lock alone waits for the reply";
    ASSERT_TRUE(ArenaSystem::getArena_value().has_value());
    EXPECT_EQ(ArenaSystem::getArena_value()->name, "Brand");

    DseBattleStart refused;
    refused.set_type(BattleSystem::BATTLE_TYPE_ARENA);
    refused.set_result(5);
    serverSends(refused);
    EXPECT_EQ(lastToast(), lang("battleResult_5"));
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_EQ(sent(), std::vector<std::string>{"DceEnterArena"});
    // The fresh list rebuilds the open screen's fight page.
    sendList({}, {{"30000002", 9}, {kOwnUid, 11}}, {});
    EXPECT_NE(cellOf("30000002"), nullptr);
}

TEST_F(ArenaScreenTest, AComputerFleetHasNoLineupAPlayersIsAskedFor) {
    openArena(3, {{"101", 1}, {"20000001", 2}, {kOwnUid, 3}}, {});
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(cellOf("101"), "btn_look"), "btn_blue"));
    EXPECT_EQ(lastToast(), lang("panel_arena_txt_comment_5"));
    EXPECT_EQ(labelOf(cellOf("101"), "name_panel", "name"), ArenaNPCDataLib::getDataById(101)->name);
    sent();
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(cellOf("20000001"), "btn_look"), "btn_blue"));
    EXPECT_EQ(lastSent<DceScoutSoldier>("DceScoutSoldier").uid(), "20000001");
}

}  // namespace
