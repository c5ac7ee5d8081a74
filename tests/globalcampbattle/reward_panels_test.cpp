// The cross-server battle's own screens against the stand-in: the notice of the camp the battle
// centre assigned on entry, the reward list by bracket and battlefield with its paging and its
// refusals, and the full merit ranking.

#include "reward_panels_env.h"

#include "engine/Label.h"
#include "support/NodeCheck.h"
#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "toolkit/LoadingFrame.h"

#include <map>
#include <vector>

namespace {

using namespace globaltest;

// --- random camp notice ----------------------------------------------------------------------------

class RandomCampTest : public RewardPanelsEnv {
protected:
    // Entry code 0 lets the player onto the map, and the assigned flag makes the entry announce
    // camp 2. The test's expected camp number and doubled colour run both follow from the camp set
    // here.
    void battle(nlohmann::json& b) const override {
        b["enter"] = 0;
        b["camp"] = 2;
        b["assigned"] = true;
        b["centerid"] = 301;
    }
    // The texts of the notice's coloured runs, joined by colour (a run may wrap onto a new line).
    static std::map<std::array<int, 3>, std::string> runs() {
        // Keyed by red, green and blue, so all labels of one colour fall into one entry in the
        // order the tree is walked. Camp 2's name stands twice in the notice and comes out as one
        // string holding the name two times.
        std::map<std::array<int, 3>, std::string> out;
        // The walk calls itself, which a lambda held by auto could not do by name, hence
        // std::function. It captures by reference and must not outlive this call.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            // Empty labels and the black body text are skipped. Only the adding depends on this
            // condition: the children of a skipped node are still visited, so a coloured run
            // inside a plain container is found.
            if (auto* l = dynamic_cast<engine::Label*>(n); l && !l->string().empty() && l->color() != engine::Colors::Black)
                out[{l->color().r, l->color().g, l->color().b}] += l->string();
            for (const auto& c : n->children()) walk(c.get());
        };
        // With no notice open the map stays empty, and a later at() on a colour throws, which
        // fails the test instead of comparing against an empty text.
        if (GlobalCampBattleRandomCampPanel::instance()) walk(GlobalCampBattleRandomCampPanel::instance()->content());
        return out;
    }
};

TEST_F(RandomCampTest, AnAssignedCampIsAnnouncedOnceInItsColourAndAnEntryWithoutOneIsNot) {
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    ASSERT_NE(GlobalCampBattleUI::getInstance(), nullptr) << "the map";
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRandomCampPanel::instance() != nullptr; }, 30 * 3)) << "the notice";
    // The flag is read after the notice has appeared: showing the notice uses it up, and this is
    // what keeps the map from announcing the same camp again.
    EXPECT_FALSE(GlobalCampBattleSystem::isFirstEnter()) << "the map took the flag";
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::camp(), 2);
    GlobalCampBattleRandomCampPanel* notice = GlobalCampBattleRandomCampPanel::instance();
    EXPECT_EQ(text(notice->getChild("txt_title")), lang("ui_globalCampBattle_CampRandomTitle"));
    EXPECT_FALSE(shown(notice->getChild("txt_content")));
    EXPECT_EQ(text(toolkit::findWidget(notice->getChild("btn_ok"), "txt_name")), lang("panel_game_over_close"));
    // Camps 1 to 3 in their colours, the assigned camp 2 once more in its own.
    const auto coloured = runs();
    // The text names all three camps and then the assigned one, so only this name is expected
    // doubled; camps 1 and 3 appear once each.
    const std::string two = lang("panel_personinf_txt_camp_2");
    EXPECT_EQ(coloured.at({0, 198, 255}), lang("panel_personinf_txt_camp_1"));
    EXPECT_EQ(coloured.at({255, 39, 41}), two + two);
    EXPECT_EQ(coloured.at({0, 244, 69}), lang("panel_personinf_txt_camp_3"));
    EXPECT_EQ(testsupport::screenFaults(), "") << "nothing covered, nothing outside the panel";

    // A second opening while one is open changes nothing.
    GlobalCampBattleRandomCampPanel::open(3);
    play(2);
    // Both checks are needed: the same pointer shows that the panel was not replaced, and camp 2
    // shows that the refused call did not write its 3 into the open one.
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::instance(), notice);
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::camp(), 2);

    // From this tap on the test asks instance() afresh and leaves the notice pointer alone,
    // because it no longer stands for an open panel.
    tapNode(toolkit::findWidget(notice->getChild("btn_ok"), "btn_red"));
    play(3);
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::instance(), nullptr);
    // The map's later frames and state requests do not bring it back.
    play(30 * 12);
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::instance(), nullptr);

    // The centre announces the camp once: entering again, without a camp, shows nothing.
    ASSERT_NO_FATAL_FAILURE(leaveMap());
    // The second entry runs on the same scenario values as the first, with the assigned flag still
    // set in battle(), so the missing notice is not the result of a different setup.
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    ASSERT_NE(GlobalCampBattleUI::getInstance(), nullptr) << "the map again";
    // This wait is as long as the one the notice was given to appear after the first entry, so its
    // absence afterwards means something.
    play(30 * 3);
    EXPECT_FALSE(GlobalCampBattleSystem::isFirstEnter());
    EXPECT_EQ(GlobalCampBattleRandomCampPanel::instance(), nullptr);
}

// --- reward list -----------------------------------------------------------------------------------

class RewardListTest : public RewardPanelsEnv {
protected:
    // The centre refuses the entry (code 2) and names the player's centre: the lobby.
    void battle(nlohmann::json& b) const override {
        b["enter"] = 2;
        // The three members are read while the scenario text is built, before the client starts. A
        // derived fixture therefore sets them in its constructor; a change in the test body would
        // come too late.
        b["centerid"] = m_centre;
        b["rank"] = m_rank;
        b["score"] = m_merit;
    }
    // Goes from the harbour through the refused entry to the lobby and on to the reward list. A
    // fatal assertion in here only leaves this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void openList() {
        ASSERT_NO_FATAL_FAILURE(enterBattle());
        ASSERT_NE(GlobalCampBattleRankListPanel::instance(), nullptr) << "the lobby";
        // The refused entry must still hand over the centre's number, since the reward list picks
        // its first page by it.
        EXPECT_EQ(GlobalCampBattleSystem::getCenterId(), m_centre);
        openFromLobby();
    }
    // Needs the lobby to be open already. It is kept apart from openList() so that a test can
    // close the list and open it again without a second entry.
    void openFromLobby() {
        engine::Node* top = GlobalCampBattleRankListPanel::getInstance()->getChild("top");
        // The search goes first to the button's group and then to "btn" inside it, because the
        // merit button under the same top node has a child of that name too.
        tapNode(toolkit::findWidget(toolkit::findWidget(top, "btn_charge"), "btn"));
        ASSERT_TRUE(playUntil([] { return GlobalCampBattleRewardListPanel::instance() != nullptr; }, 30 * 3)) << "the reward list";
        play(5);
    }
    // The defaults describe a player in the channel's first bracket, centre 301, who has rank 0,
    // shown as not ranked, and no merit.
    int m_centre = 301, m_rank = 0, m_merit = 0;
    // Reads the open panel without a null check, so it may be called only between opening and
    // closing the list.
    static engine::Node* w(std::string_view name) { return GlobalCampBattleRewardListPanel::instance()->getChild(name); }
    // Rows count from 1 here. A widget that exists but is not visible comes back as "<hidden>",
    // which lets a test compare hidden and shown cells in the same way.
    static std::string tier(int row, std::string_view widget) {
        return cell(GlobalCampBattleRewardListPanel::instance()->list(), row, widget);
    }
    // bracket(30, 59) gives "30-59" followed by the locale's level suffix.
    static std::string bracket(int start, int end) { return std::to_string(start) + "-" + std::to_string(end) + lang("ui_globalCampBattle_RewardPanel_ji"); }
    // The text of a bracket without an upper end: it takes the start level only, as in open(80)
    // for the third one.
    static std::string open(int start) { return lang("ui_globalCampBattle_RewardPanel_max", start); }
    // The text beside a paging arrow: the bracket it leads to, then the invitation to look on a
    // second line.
    static std::string look(const std::string& b) { return b + "\n" + lang("ui_globalCampBattle_RewardPanel_look"); }
};

// The player's centre is bracket 1, 2 or 3 of the channel's three.
class BracketTest : public RewardListTest, public ::testing::WithParamInterface<int> {
protected:
    // Parameters 1, 2 and 3 become centres 301, 302 and 303. Rank and merit are not zero, so the
    // bottom line has to show real numbers and not the text for an unranked player.
    BracketTest() {
        m_centre = 300 + GetParam();
        m_rank = 7;
        m_merit = 850;
    }
};

TEST_P(BracketTest, ItOpensOnThePlayersBracketWithItsArrows) {
    struct Case {
        std::string current, left, right;
    };
    const Case cases[] = {
        {bracket(30, 59), "", look(bracket(60, 79))},
        {bracket(60, 79), look(bracket(30, 59)), look(open(80))},
        {open(80), look(bracket(60, 79)), ""},
    };
    // The parameter counts from 1 and the array from 0. Parameter 2 takes the middle case: 60-79
    // in the title, 30-59 on the left and the open bracket from 80 on the right.
    const Case& c = cases[GetParam() - 1];
    ASSERT_NO_FATAL_FAILURE(openList());
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), GetParam());
    EXPECT_EQ(text(w("txt_title")), lang("ui_globalCampBattle_RewardPanel_title"));
    EXPECT_EQ(text(w("txt_currentLevel")), lang("ui_globalCampBattle_RankPanel_title", c.current));
    EXPECT_EQ(text(w("txt_levelTitle")), lang("ui_globalCampBattle_RewardPanel_levelTitle", c.current));
    // An empty text in the case stands for an end of the list: the arrow and its caption must then
    // both be hidden, and the caption's text is not compared.
    EXPECT_EQ(shown(w("leftBtn")), !c.left.empty());
    EXPECT_EQ(shown(w("txt_left")), !c.left.empty());
    if (!c.left.empty()) {
        EXPECT_EQ(text(w("txt_left")), c.left);
    }
    EXPECT_EQ(shown(w("rightBtn")), !c.right.empty());
    EXPECT_EQ(shown(w("txt_right")), !c.right.empty());
    if (!c.right.empty()) {
        EXPECT_EQ(text(w("txt_right")), c.right);
    }
    // This holds for the last bracket too, where the arrow is hidden, because rotation does not
    // depend on visibility.
    EXPECT_EQ(w("rightBtn")->rotation(), 180);
    EXPECT_EQ(text(w("txt_rank")), lang("ui_globalCampBattle_RewardPanel_rankTile", 7));
    EXPECT_EQ(text(w("txt_zhangong")), lang("ui_globalCampBattle_RewardPanel_zhangongTile", 850));
    tapNode(w("btn_close"));
    play(3);
    EXPECT_EQ(GlobalCampBattleRewardListPanel::instance(), nullptr);
    EXPECT_TRUE(shown(GlobalCampBattleRankListPanel::getInstance()->layout())) << "the lobby shows again";
}

// The values double as indexes into the test's three cases, so another value here needs another
// case there.
INSTANTIATE_TEST_SUITE_P(Brackets, BracketTest, ::testing::Values(1, 2, 3));

TEST_F(RewardListTest, TiersGroupRanksOfEqualGoldAndTheLastStandsForEveryLaterRank) {
    // Battlefield 1: gold 500, 500, 300, 300, 200 for ranks 1 to 5 and 100 after them; not ranked.
    ASSERT_NO_FATAL_FAILURE(openList());
    // Rank 0 is not printed as a number; the locale's text for an unranked player takes its place.
    EXPECT_EQ(text(w("txt_rank")), lang("ui_globalCampBattle_RewardPanel_rankTile", lang("panel_rank_txt_comment_2")));
    // Six gold values give four tiers: 500 twice, 300 twice, 200 once, and 100 for all later
    // ranks. The check is fatal because the loop below reads exactly four rows.
    ASSERT_EQ(GlobalCampBattleRewardListPanel::instance()->tiers().size(), 4u);
    // Each entry holds the title, the gold and the prestige text. A tier of one rank is titled "5"
    // and not "5~5", and the last one is worded from the rank it follows.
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
    // The expected rows count from 0 and the list's items from 1, hence the i + 1.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tier(i + 1, "txt_title"), rows[i][0]);
        EXPECT_EQ(tier(i + 1, "txt_content1"), rows[i][1]);
        EXPECT_EQ(tier(i + 1, "txt_content"), rows[i][2]);
    }
}

TEST_F(RewardListTest, PagingShowsTheOtherBracketsAndReopeningStartsOnThePlayersAgain) {
    ASSERT_NO_FATAL_FAILURE(openList());
    tapNode(w("rightBtn"));
    play(3);
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 2);
    EXPECT_EQ(text(w("txt_currentLevel")), lang("ui_globalCampBattle_RankPanel_title", bracket(60, 79)));
    // Battlefield 2's tiers: 800 for ranks 1 and 2.
    EXPECT_EQ(tier(1, "txt_content1"), lang("ui_globalCampBattle_RewardPanel_liteGold", 800));
    // The last tier of battlefield 2 still gives prestige, so its text shows, while the same row
    // of battlefield 1 hides it.
    EXPECT_EQ(tier(4, "txt_content"), lang("ui_globalCampBattle_RewardPanel_liteSW", 20));
    tapNode(w("rightBtn"));
    play(3);
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 3);
    // Page 3 is the channel's last bracket, so there is nothing further to page to.
    EXPECT_FALSE(shown(w("rightBtn")));
    EXPECT_EQ(tier(1, "txt_content1"), lang("ui_globalCampBattle_RewardPanel_liteGold", 1000));
    // The player's own bracket stays on the bottom line.
    EXPECT_EQ(text(w("txt_levelTitle")), lang("ui_globalCampBattle_RewardPanel_levelTitle", bracket(30, 59)));
    tapNode(w("btn_close"));
    play(3);
    // The lobby is still there after the close, so only the list is opened again. It was left on
    // page 3 and must come up on page 1, the player's own.
    ASSERT_NO_FATAL_FAILURE(openFromLobby());
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 1);
    EXPECT_EQ(tier(1, "txt_content1"), lang("ui_globalCampBattle_RewardPanel_liteGold", 500));
}

class ForeignCentreTest : public RewardListTest {
protected:
    ForeignCentreTest() { m_centre = 2; }  // a bracket of channel 0
};

// Centre 2 matches none of the channel's brackets 301 to 303, so the page stays 0 and both the
// tiers and the bracket title are empty.
TEST_F(ForeignCentreTest, ACentreOutsideThePlayersChannelOpensWithoutAPage) {
    ASSERT_NO_FATAL_FAILURE(openList());
    EXPECT_TRUE(GlobalCampBattleRewardListPanel::instance()->tiers().empty());
    EXPECT_EQ(text(w("txt_currentLevel")), "");
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 0);
    // Left from no page finds no bracket: only the log line.
    platform::Log::clear();
    tapNode(w("leftBtn"));
    play(3);
    // The log was cleared just before the tap, so the one line counted comes from this step. Its
    // levelType=0 shows that no page below 0 is looked up.
    EXPECT_EQ(platform::Log::count("########Error!!! LevelList is nil , levelType=0, channel=3"), 1);
    EXPECT_TRUE(GlobalCampBattleRewardListPanel::instance()->tiers().empty());
    // Right steps onto the channel's first bracket.
    tapNode(w("rightBtn"));
    play(3);
    // Paging right counts on from 0 to 1, so the player gets from the empty state to a filled
    // page.
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 1);
    EXPECT_EQ(GlobalCampBattleRewardListPanel::instance()->tiers().size(), 4u);
}


class MapRewardsTest : public RewardListTest {
protected:
    // Replaces the base class's section outright and does not read m_centre, m_rank or m_merit.
    // openList(), which expects the lobby and compares with m_centre, does not fit this fixture.
    void battle(nlohmann::json& b) const override {
        b["enter"] = 0;
        b["camp"] = 1;
        b["centerid"] = 303;
        b["rank"] = 2;
        b["score"] = 1200;
    }
};

TEST_F(MapRewardsTest, TheMapsRewardButtonOpensItOnThePlayersBracket) {
    ASSERT_NO_FATAL_FAILURE(enterBattle());
    ASSERT_NE(GlobalCampBattleUI::getInstance(), nullptr) << "the map";
    tapNode(GlobalCampBattleUI::getInstance()->widget("bottomRight", "btn_jiangli/btn_jiangli"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRewardListPanel::instance() != nullptr; }, 30 * 3)) << "the reward list";
    // Centre 303 is the third bracket of channel 3, so the list opens on page 3 from the map just
    // as it does from the lobby.
    EXPECT_EQ(GlobalCampBattleRewardListPanel::page(), 3);
    EXPECT_EQ(text(w("txt_rank")), lang("ui_globalCampBattle_RewardPanel_rankTile", 2));
    EXPECT_EQ(text(w("txt_zhangong")), lang("ui_globalCampBattle_RewardPanel_zhangongTile", 1200));
}

// --- score list ------------------------------------------------------------------------------------

namespace score {

// Level and power are the same for every fleet; the parameters are the values the rows are told
// apart by. No place is given, only the military rank, which is a different thing.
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
        // Adds "Fleet 5" to "Fleet 12" with merit 1000 down to 993, all below the 1700 of the
        // fourth fleet, so the whole list of twelve stays in falling order.
        for (int i = 0; i < 8; ++i) list.push_back(score::fleet("Fleet " + std::to_string(i + 5), 1, 1000 - i, 101, 10));
        // An explicit empty array keeps the field a list; a default json value would be null.
        j["globalMerit"]["list"] = m_empty ? nlohmann::json::array() : list;
    }
    void battle(nlohmann::json& b) const override {
        b["enter"] = 2;
        b["centerid"] = m_empty ? 2 : 302;  // an empty ranking: also a centre of another channel
        // The player's own rank goes against the list on purpose: 0 beside twelve rows, 7 beside
        // none. This shows that the bottom line does not take its rank from the list.
        b["rank"] = m_empty ? 7 : 0;
        b["score"] = m_empty ? 900 : 450;
    }
    // The lobby of a refused entry, its merit page, then its details link.
    void openScoreList(size_t rows) {
        // The row count passed in must match the ranking that adjust() put into the scenario: 12,
        // or 0 when m_empty is set.
        ASSERT_NO_FATAL_FAILURE(enterBattle());
        ASSERT_NE(GlobalCampBattleRankListPanel::instance(), nullptr) << "the lobby";
        GlobalCampBattleRankListPanel* lobby = GlobalCampBattleRankListPanel::getInstance();
        tapNode(toolkit::findWidget(toolkit::findWidget(lobby->getChild("top"), "btn_zhangong"), "btn"));
        // The page number alone is not enough: the loading frame has to be gone too before the
        // merit list is counted.
        ASSERT_TRUE(playUntil([lobby] { return lobby->page() == 2 && !LoadingFrame::overlay(); }, 30 * 5)) << "the merit page";
        ASSERT_EQ(lobby->meritList().size(), rows);
        play(5);
        tapNode(toolkit::findWidget(lobby->getChild("panel_zhangongRank"), "rankBtn"));
        ASSERT_TRUE(playUntil([] { return GlobalCampBattleScoreListPanel::instance() != nullptr; }, 30 * 3)) << "the score list";
        play(5);
    }
    static engine::Node* w(std::string_view name) { return GlobalCampBattleScoreListPanel::instance()->getChild(name); }
    // Gives null for a row the list does not hold, and shown() takes null as not visible. A check
    // that something is hidden therefore goes together with a check of something present in the
    // same row.
    static engine::Node* row(int index, std::string_view widget) {
        ListItem* item = GlobalCampBattleScoreListPanel::instance()->list()->getItemAt(index);
        return item ? toolkit::findWidget(item->view().get(), widget) : nullptr;
    }
    bool m_empty = false;
};

TEST_F(ScoreListTest, EveryRowOfTheRankingShowsInOrderWithItsPlaceCampPortraitAndBadge) {
    ASSERT_NO_FATAL_FAILURE(openScoreList(12));
    GlobalCampBattleScoreListPanel* screen = GlobalCampBattleScoreListPanel::instance();
    ASSERT_EQ(screen->rows().size(), 12u);
    // The rows are held as std::any, and the cast throws if one is not a RankPlayer. Their places
    // must run from 1 to 12 in the order the fleets were sent.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(std::any_cast<RankPlayer>(screen->rows()[i]).rank(), i + 1);
    // The bottom line is the player's own, from the state message: not ranked, even with rows.
    const std::string bracket = "60-79" + lang("ui_globalCampBattle_RewardPanel_ji");
    EXPECT_EQ(text(w("txt_title")), lang("ui_globalCampBattle_ScoreList_title"));
    EXPECT_EQ(text(w("txt_title_level")), lang("ui_globalCampBattle_RankPanel_title", bracket));
    EXPECT_EQ(text(w("txt_level")), bracket);
    // The scenario gives the player rank 0, which reads as not ranked here, although twelve fleets
    // are listed above.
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
    // The badge, the portrait and the rank mark are each added as a child of a holder node, so one
    // child means a picture is there and no child means none.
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
    EXPECT_EQ(testsupport::screenFaults(), "") << "nothing covered, nothing outside the panel";
    // Down the list: places 4 to 10 by numeral, later places as text.
    screen->list()->updateItemsByRange(9, false);
    play(2);
    // Place 10 is the last one with a numeral picture; 11 and 12 beside it pin the change to plain
    // text.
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
    // Set in the constructor because battle() and adjust() both read the flag while the scenario
    // is built.
    EmptyScoreListTest() { m_empty = true; }
};

TEST_F(EmptyScoreListTest, AnEmptyRankingShowsNoRowsAndTheBottomLineAllTheSame) {
    ASSERT_NO_FATAL_FAILURE(openScoreList(0));
    EXPECT_TRUE(GlobalCampBattleScoreListPanel::instance()->rows().empty());
    // Centre 2 is not in the player's channel, so there is no bracket to name and both bracket
    // texts stay empty, while rank and merit still show.
    EXPECT_EQ(text(w("txt_title_level")), "");
    EXPECT_EQ(text(w("txt_level")), "");
    EXPECT_EQ(text(w("txt_rank")), "7");
    EXPECT_EQ(text(w("txt_zhangong")), "900");
}

}  // namespace
