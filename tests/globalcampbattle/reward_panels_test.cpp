// The cross-server battle's own screens against the stand-in: the notice of the camp the battle
// centre assigned on entry, the reward list by bracket and battlefield with its paging and its
// refusals, and the full merit ranking.

#include "reward_panels_env.h"

#include "engine/Label.h"
#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "toolkit/LoadingFrame.h"

#include <map>
#include <vector>

namespace {

using namespace globaltest;

// --- random camp notice ----------------------------------------------------------------------------

class RandomCampTest : public RewardPanelsEnv {
protected:
    // The texts of the notice's coloured runs, joined by colour (a run may wrap onto a new line).
    static std::map<std::array<int, 3>, std::string> runs() {
        std::map<std::array<int, 3>, std::string> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n); l && !l->string().empty() && l->color() != engine::Colors::Black)
                out[{l->color().r, l->color().g, l->color().b}] += l->string();
            for (const auto& c : n->children()) walk(c.get());
        };
        if (GlobalCampBattleRandomCampPanel::instance()) walk(GlobalCampBattleRandomCampPanel::instance()->content());
        return out;
    }
    void enterWith(int camp) {
        ASSERT_NO_FATAL_FAILURE(enterBattle(0, camp, 301));
        ASSERT_TRUE(playUntil([] { return GlobalCampBattleUI::getInstance() != nullptr && !LoadingFrame::overlay(); }, 30 * 10))
            << "the map";
    }
};

TEST_F(RandomCampTest, AnAssignedCampIsAnnouncedOnceInItsColourAndNoCampIsNot) {
    ASSERT_NO_FATAL_FAILURE(enterWith(2));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRandomCampPanel::instance() != nullptr; }, 30 * 10)) << "the notice";
    EXPECT_FALSE(GlobalCampBattleSystem::isFirstEnter()) << "the map took the flag";
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::camp(), 2);
    GlobalCampBattleRandomCampPanel* notice = GlobalCampBattleRandomCampPanel::instance();
    EXPECT_EQ(text(notice->getChild("txt_title")), lang("ui_globalCampBattle_CampRandomTitle"));
    EXPECT_FALSE(shown(notice->getChild("txt_content")));
    EXPECT_EQ(text(toolkit::findWidget(notice->getChild("btn_ok"), "txt_name")), lang("panel_game_over_close"));
    // Camps 1 to 3 in their colours, the assigned camp 2 once more in its own.
    const auto coloured = runs();
    const std::string one = lang("panel_personinf_txt_camp_1"), two = lang("panel_personinf_txt_camp_2"),
                      three = lang("panel_personinf_txt_camp_3");
    EXPECT_EQ(coloured.at({0, 198, 255}), one);
    EXPECT_EQ(coloured.at({255, 39, 41}), two + two);
    EXPECT_EQ(coloured.at({0, 244, 69}), three);

    // A second opening while one is open changes nothing.
    GlobalCampBattleRandomCampPanel::open(3);
    play(2);
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::instance(), notice);
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::camp(), 2);

    tapNode(toolkit::findWidget(notice->getChild("btn_ok"), "btn_red"));
    play(3);
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::instance(), nullptr);
    // Later state messages and frames of the map do not bring it back.
    stateReply(2, 0, 0);
    play(30 * 3);
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::instance(), nullptr);

    // Entering again without a camp announces nothing; with a camp it announces it again.
    ASSERT_NO_FATAL_FAILURE(leaveMap());
    ASSERT_NO_FATAL_FAILURE(enterWith(0));
    play(30 * 3);
    EXPECT_FALSE(GlobalCampBattleSystem::isFirstEnter());
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::instance(), nullptr);
    ASSERT_NO_FATAL_FAILURE(leaveMap());
    ASSERT_NO_FATAL_FAILURE(enterWith(3));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRandomCampPanel::instance() != nullptr; }, 30 * 10));
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::camp(), 3);
    EXPECT_EQ(runs().at({0, 244, 69}), lang("panel_personinf_txt_camp_3") + lang("panel_personinf_txt_camp_3"));
}

// --- reward list -----------------------------------------------------------------------------------

class RewardListTest : public RewardPanelsEnv {
protected:
    // The centre's replies for the player's centre, rank and merit; then the reward list.
    // The centre refuses the entry (code 2): the lobby, whose reward button opens the list.
    void openFor(int centre, int rank, int merit) {
        ASSERT_NO_FATAL_FAILURE(enterBattle(2, 0, centre, rank, merit));
        ASSERT_TRUE(playUntil([] { return GlobalCampBattleRankListPanel::isOpen(); }, 30 * 10)) << "the lobby";
        play(10);
        EXPECT_EQ(GlobalCampBattleSystem::getCenterId(), centre);
        openFromLobby();
    }
    void openFromLobby() {
        engine::Node* top = GlobalCampBattleRankListPanel::getInstance()->getChild("top");
        tapNode(toolkit::findWidget(toolkit::findWidget(top, "btn_charge"), "btn"));
        ASSERT_TRUE(playUntil([] { return GlobalCampBattleRewardListPanel::instance() != nullptr; }, 30 * 3)) << "the reward list";
        play(5);
    }
    static engine::Node* w(std::string_view name) { return GlobalCampBattleRewardListPanel::instance()->getChild(name); }
    static std::string tier(int row, std::string_view widget) {
        return cell(GlobalCampBattleRewardListPanel::instance()->list(), row, widget);
    }
    static std::string bracket(int start, int end) { return std::to_string(start) + "-" + std::to_string(end) + lang("ui_globalCampBattle_RewardPanel_ji"); }
    static std::string open(int start) { return std::to_string(start) + lang("ui_globalCampBattle_RewardPanel_max"); }
    static std::string look(const std::string& b) { return b + "\n" + lang("ui_globalCampBattle_RewardPanel_look"); }
};

TEST_F(RewardListTest, ItOpensOnThePlayersBracketWithItsTiersAndArrows) {
    struct Case {
        int centre, page;
        std::string current, left, right;
    };
    const Case cases[] = {
        {301, 1, bracket(30, 59), "", look(bracket(60, 79))},
        {302, 2, bracket(60, 79), look(bracket(30, 59)), look(open(80))},
        {303, 3, open(80), look(bracket(60, 79)), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        ASSERT_NO_FATAL_FAILURE(openFor(c.centre, 7, 850));
        EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), c.page);
        EXPECT_EQ(text(w("txt_title")), lang("ui_globalCampBattle_RewardPanel_title"));
        EXPECT_EQ(text(w("txt_currentLevel")), lang("ui_globalCampBattle_RankPanel_title", c.current));
        EXPECT_EQ(text(w("txt_levelTitle")), lang("ui_globalCampBattle_RewardPanel_levelTitle", c.current));
        EXPECT_EQ(shown(w("leftBtn")), !c.left.empty());
        EXPECT_EQ(shown(w("txt_left")), !c.left.empty());
        if (!c.left.empty()) EXPECT_EQ(text(w("txt_left")), c.left);
        EXPECT_EQ(shown(w("rightBtn")), !c.right.empty());
        EXPECT_EQ(shown(w("txt_right")), !c.right.empty());
        if (!c.right.empty()) EXPECT_EQ(text(w("txt_right")), c.right);
        EXPECT_EQ(w("rightBtn")->rotation(), 180);
        EXPECT_EQ(text(w("txt_rank")), lang("ui_globalCampBattle_RewardPanel_rankTile", 7));
        EXPECT_EQ(text(w("txt_zhangong")), lang("ui_globalCampBattle_RewardPanel_zhangongTile", 850));
        tapNode(w("btn_close"));
        play(3);
        EXPECT_EQ(GlobalCampBattleRewardListPanel::instance(), nullptr);
        EXPECT_TRUE(shown(GlobalCampBattleRankListPanel::getInstance()->layout())) << "the lobby shows again";
        GlobalCampBattleRankListPanel::onCloseBtnClicked();
        play(3);
    }
}

TEST_F(RewardListTest, TiersGroupRanksOfEqualGoldAndTheLastStandsForEveryLaterRank) {
    // Battlefield 1: gold 500, 500, 300, 300, 200 for ranks 1 to 5 and 100 after them.
    ASSERT_NO_FATAL_FAILURE(openFor(301, 0, 0));
    EXPECT_EQ(text(w("txt_rank")), lang("ui_globalCampBattle_RewardPanel_rankTile", lang("panel_rank_txt_comment_2")));
    ASSERT_EQ(GlobalCampBattleRewardListPanel::instance()->tiers().size(), 4u);
    const std::vector<std::vector<std::string>> rows = {
        {lang("ui_globalCampBattle_RewardPanel_liteRank", "1~2"), lang("ui_globalCampBattle_RewardPanel_liteGold", 500),
         lang("ui_globalCampBattle_RewardPanel_liteSW", 50)},
        {lang("ui_globalCampBattle_RewardPanel_liteRank", "3~4"), lang("ui_globalCampBattle_RewardPanel_liteGold", 300),
         lang("ui_globalCampBattle_RewardPanel_liteSW", 30)},
        {lang("ui_globalCampBattle_RewardPanel_liteRank", "5"), lang("ui_globalCampBattle_RewardPanel_liteGold", 200),
         lang("ui_globalCampBattle_RewardPanel_liteSW", 10)},
        // Prestige 0: the gold only.
        {lang("ui_globalCampBattle_RewardPanel_max1", 5), lang("ui_globalCampBattle_RewardPanel_liteGold", 100), "<hidden>"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tier(i + 1, "txt_title"), rows[i][0]);
        EXPECT_EQ(tier(i + 1, "txt_content1"), rows[i][1]);
        EXPECT_EQ(tier(i + 1, "txt_content"), rows[i][2]);
    }
}

TEST_F(RewardListTest, PagingShowsTheOtherBracketsAndReopeningStartsOnThePlayersAgain) {
    ASSERT_NO_FATAL_FAILURE(openFor(301, 3, 120));
    tapNode(w("rightBtn"));
    play(3);
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 2);
    EXPECT_EQ(text(w("txt_currentLevel")), lang("ui_globalCampBattle_RankPanel_title", bracket(60, 79)));
    // Battlefield 2's tiers: 800 for ranks 1 and 2.
    EXPECT_EQ(tier(1, "txt_content1"), lang("ui_globalCampBattle_RewardPanel_liteGold", 800));
    EXPECT_EQ(tier(4, "txt_content"), lang("ui_globalCampBattle_RewardPanel_liteSW", 20));
    tapNode(w("rightBtn"));
    play(3);
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 3);
    EXPECT_FALSE(shown(w("rightBtn")));
    EXPECT_EQ(tier(1, "txt_content1"), lang("ui_globalCampBattle_RewardPanel_liteGold", 1000));
    // The player's own bracket stays on the bottom line.
    EXPECT_EQ(text(w("txt_levelTitle")), lang("ui_globalCampBattle_RewardPanel_levelTitle", bracket(30, 59)));
    tapNode(w("btn_close"));
    play(3);
    ASSERT_NO_FATAL_FAILURE(openFromLobby());
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 1);
    EXPECT_EQ(tier(1, "txt_content1"), lang("ui_globalCampBattle_RewardPanel_liteGold", 500));
}

TEST_F(RewardListTest, ACentreOutsideThePlayersChannelOpensWithoutAPage) {
    ASSERT_NO_FATAL_FAILURE(openFor(2, 0, 0));  // a bracket of channel 0
    EXPECT_TRUE(GlobalCampBattleRewardListPanel::instance()->tiers().empty());
    EXPECT_EQ(text(w("txt_currentLevel")), "");
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 0);
    // Left from no page finds no bracket: only the log line.
    platform::Log::clear();
    tapNode(w("leftBtn"));
    play(3);
    EXPECT_EQ(platform::Log::count("########Error!!! LevelList is nil , levelType=0, channel=3"), 1);
    EXPECT_TRUE(GlobalCampBattleRewardListPanel::instance()->tiers().empty());
    // Right steps onto the channel's first bracket.
    tapNode(w("rightBtn"));
    play(3);
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 1);
    EXPECT_EQ(GlobalCampBattleRewardListPanel::instance()->tiers().size(), 4u);
}


TEST_F(RewardListTest, TheMapsRewardButtonOpensItOnThePlayersBracket) {
    ASSERT_NO_FATAL_FAILURE(enterBattle(0, 1, 303, 2, 1200));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleUI::getInstance() != nullptr && !LoadingFrame::overlay(); }, 30 * 10))
        << "the map";
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRandomCampPanel::instance() != nullptr; }, 30 * 3)) << "the camp notice";
    tapNode(toolkit::findWidget(GlobalCampBattleRandomCampPanel::instance()->getChild("btn_ok"), "btn_red"));
    play(3);
    tapNode(GlobalCampBattleUI::getInstance()->widget("bottomRight", "btn_jiangli/btn_jiangli"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRewardListPanel::instance() != nullptr; }, 30 * 3)) << "the reward list";
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 3);
    EXPECT_EQ(text(w("txt_rank")), lang("ui_globalCampBattle_RewardPanel_rankTile", 2));
    EXPECT_EQ(text(w("txt_zhangong")), lang("ui_globalCampBattle_RewardPanel_zhangongTile", 1200));
}

// --- score list ------------------------------------------------------------------------------------

namespace score {

nlohmann::json fleet(const std::string& name, int camp, int score, int head, int rank) {
    return {{"name", name}, {"camp", camp}, {"score", score}, {"level", 45}, {"head", head}, {"power", 52000}, {"militaryrank", rank}};
}

}  // namespace score

class ScoreListTest : public RewardPanelsEnv {
protected:
    void adjust(nlohmann::json& j) const override {
        // Twelve fleets, sent best merit first: the first four cover the row's cases.
        nlohmann::json list = nlohmann::json::array({
            score::fleet("Hale Everett", 2, 2000, 203, 11),  // a portrait and a rank badge
            score::fleet("Tobin Marsh", 0, 1900, 0, 11),     // no camp, no portrait
            score::fleet("Iris Vane", 1, 1800, 50, 99),      // a portrait id below 100, a rank without a row
            score::fleet("Corin Hale", 3, 1700, 301, 12),
        });
        for (int i = 0; i < 8; ++i) list.push_back(score::fleet("Fleet " + std::to_string(i + 5), 1, 1000 - i, 101, 10));
        j["globalMerit"]["list"] = m_empty ? nlohmann::json::array() : list;
    }
    // The lobby of a closed battle, its merit page, then its details link.
    void openScoreList(int centre, int rank, int merit, size_t rows) {
        ASSERT_NO_FATAL_FAILURE(enterBattle(2, 0, centre, rank, merit));
        ASSERT_TRUE(playUntil([] { return GlobalCampBattleRankListPanel::isOpen(); }, 30 * 10)) << "the lobby";
        play(10);
        GlobalCampBattleRankListPanel* lobby = GlobalCampBattleRankListPanel::getInstance();
        tapNode(toolkit::findWidget(toolkit::findWidget(lobby->getChild("top"), "btn_zhangong"), "btn"));
        ASSERT_TRUE(playUntil([lobby] { return lobby->page() == 2 && !LoadingFrame::overlay(); }, 30 * 5)) << "the merit page";
        ASSERT_EQ(lobby->meritList().size(), rows);
        play(5);
        tapNode(toolkit::findWidget(lobby->getChild("panel_zhangongRank"), "rankBtn"));
        ASSERT_TRUE(playUntil([] { return GlobalCampBattleScoreListPanel::instance() != nullptr; }, 30 * 3)) << "the score list";
        play(5);
    }
    static engine::Node* w(std::string_view name) { return GlobalCampBattleScoreListPanel::instance()->getChild(name); }
    static engine::Node* row(int index, std::string_view widget) {
        ListItem* item = GlobalCampBattleScoreListPanel::instance()->list()->getItemAt(index);
        return item ? toolkit::findWidget(item->view().get(), widget) : nullptr;
    }
    bool m_empty = false;
};

TEST_F(ScoreListTest, EveryRowOfTheRankingShowsInOrderWithItsPlaceCampPortraitAndBadge) {
    ASSERT_NO_FATAL_FAILURE(openScoreList(302, 0, 450, 12));
    GlobalCampBattleScoreListPanel* screen = GlobalCampBattleScoreListPanel::instance();
    ASSERT_EQ(screen->rows().size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(std::any_cast<RankPlayer>(screen->rows()[i]).rank(), i + 1);
    // The bottom line is the player's own, from the state message: not ranked, even with rows.
    const std::string bracket = "60-79" + lang("ui_globalCampBattle_RewardPanel_ji");
    EXPECT_EQ(text(w("txt_title")), lang("ui_globalCampBattle_ScoreList_title"));
    EXPECT_EQ(text(w("txt_title_level")), lang("ui_globalCampBattle_RankPanel_title", bracket));
    EXPECT_EQ(text(w("txt_level")), bracket);
    EXPECT_EQ(text(w("txt_rank")), lang("panel_rank_txt_comment_2"));
    EXPECT_EQ(text(w("txt_zhangong")), "450");

    // Place 1: its numeral and mark; the camp's name in the camp's colour; portrait and badge.
    EXPECT_TRUE(shown(row(1, "level_img")));
    EXPECT_FALSE(shown(row(1, "level_comment")));
    EXPECT_FALSE(shown(row(1, "vip_img")));
    EXPECT_EQ(text(row(1, "player_name")), "Hale Everett");
    EXPECT_EQ(text(row(1, "txt_zhangong")), lang("ui_campBattle_zgRank_zgTitle") + "2000");
    EXPECT_EQ(text(row(1, "player_level")), lang("panel_rank_txt_comment_4", 45));
    EXPECT_EQ(text(row(1, "guild")), lang("panel_personinf_txt_camp_2"));
    EXPECT_EQ(dynamic_cast<engine::Label*>(row(1, "guild"))->color(), (engine::Color3B{255, 39, 41}));
    EXPECT_EQ(row(1, "camp")->children().size(), 1u);
    EXPECT_EQ(row(1, "head_img")->children().size(), 1u);
    EXPECT_EQ(row(1, "junxian_img")->children().size(), 1u);
    EXPECT_FLOAT_EQ(row(1, "junxian_img")->scaleX(), 0.6f);
    // Camp 0: no badge, no camp name; no portrait.
    EXPECT_TRUE(row(2, "camp")->children().empty());
    EXPECT_FALSE(shown(row(2, "guild")));
    EXPECT_TRUE(row(2, "head_img")->children().empty());
    // A portrait id below 100 gives no portrait; a rank without a row an empty badge.
    EXPECT_TRUE(row(3, "head_img")->children().empty());
    EXPECT_TRUE(row(3, "junxian_img")->children().empty());
    EXPECT_EQ(text(row(4, "guild")), lang("panel_personinf_txt_camp_3"));
    // Down the list: places 4 to 10 by numeral, later places as text.
    screen->list()->updateItemsByRange(9, false);
    play(2);
    EXPECT_TRUE(shown(row(10, "level_img")));
    EXPECT_FALSE(shown(row(10, "level_comment")));
    for (int place : {11, 12}) {
        EXPECT_FALSE(shown(row(place, "level_img"))) << place;
        EXPECT_EQ(text(row(place, "level_comment")), std::to_string(place));
        EXPECT_TRUE(shown(row(place, "level_comment")));
    }

    tapNode(w("close"));
    play(3);
    EXPECT_EQ(GlobalCampBattleScoreListPanel::instance(), nullptr);
    EXPECT_TRUE(shown(GlobalCampBattleRankListPanel::getInstance()->layout())) << "the lobby shows again";
}

class EmptyScoreListTest : public ScoreListTest {
protected:
    EmptyScoreListTest() { m_empty = true; }
};

TEST_F(EmptyScoreListTest, AnEmptyRankingShowsNoRowsAndTheBottomLineAllTheSame) {
    ASSERT_NO_FATAL_FAILURE(openScoreList(2, 7, 900, 0));  // a centre of another channel: no bracket
    EXPECT_TRUE(GlobalCampBattleScoreListPanel::instance()->rows().empty());
    EXPECT_EQ(text(w("txt_title_level")), "");
    EXPECT_EQ(text(w("txt_level")), "");
    EXPECT_EQ(text(w("txt_rank")), "7");
    EXPECT_EQ(text(w("txt_zhangong")), "900");
}

}  // namespace
