// The campaign star ranking through the whole client against the stand-in: the campaign map's
// rank button, the first 50 fleets of a longer list under the own place and stars, the place
// marks of the rows, the special campaign's gold star with the player among its fleets, a list
// that arrives unasked, the stars a new win brings, and the way to the medals. The player's stars
// are those of his stage records: 8 on the normal stages, 2 on the special one.

#include "profile/profile_env.h"

#include "campaign/MainWorldCampaignScene.h"
#include "battle/BattleScene.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "engine/Sprite.h"
#include "net/RankLists.h"
#include "profile/MainWorldRankPanel.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"

#include <gmock/gmock.h>

namespace {

using profiletest::ProfileTest;
using ::testing::HasSubstr;

// Each test sets its expectations by the scenario that adjust() writes before the client starts,
// then reads the widgets back. The order is fixed: openRanking() taps a button of the campaign
// map's UI, so openMap() must have run, and that in turn needs the harbour's HUD. Rows are read
// from the open panel through row(), while the kept list, place and score are statics of
// MainWorldRankPanel that are read with or without a panel. The derived fixtures run this adjust()
// first and then overwrite the part they vary.
class StarRankingTest : public ProfileTest {
protected:
    void adjust() override {
        // The two lists take different forms: a bare count of 120 fleets, and seven fleets written
        // out. The written scores run from 30 down to 13, all above the player's 2 special stars,
        // which puts him eighth. Old Harlan's empty guild is there for the check that row 2 hides
        // its guild label.
        scenario()["profile"]["stars"] = nlohmann::json::parse(R"({
            "normal": {"count": 120},
            "special": {"players": [
                {"name": "Mira Vance", "score": 30, "guild": "Iron Tide", "militaryrank": 12, "head": 203},
                {"name": "Old Harlan", "score": 28, "guild": ""},
                {"name": "Juno Reyes", "score": 20}, {"name": "Tess Marlow", "score": 18},
                {"name": "Ivo Brandt", "score": 16}, {"name": "Lena Ortiz", "score": 14},
                {"name": "Silas Crane", "score": 13}]}})");
    }
    // A failed ASSERT leaves this helper only, not the test that called it. Callers therefore wrap
    // it in ASSERT_NO_FATAL_FAILURE; otherwise the test would go on and openRanking() would
    // dereference a null shown().
    void openMap() {
        tap(hud("bottomRight", "btn_campaign/btn_campaign"));
        ASSERT_TRUE(playUntil([] { return MainWorldCampaignUI::shown() != nullptr && MainWorldCampaignScene::getGuidestep(); }))
            << "the campaign map";
        play(10);
    }
    void openRanking() {
        tap(MainWorldCampaignUI::shown()->root()->getChild("btn_rank"));
        // The panel is not taken for granted right after the tap: the list is requested from the
        // server, so its instance is awaited over frames.
        ASSERT_TRUE(playUntil([] { return MainWorldRankPanel::instance() != nullptr; })) << "the ranking";
        play(10);
    }
    // The index counts from 1, so row(1) is the first place, while rankList() counts from 0. Null
    // when the list gives no item for the index, which is why the tests scroll before asking for a
    // row further down.
    static engine::Node* row(int index) {
        ListItem* item = MainWorldRankPanel::instance()->list()->getItemAt(index);
        return item ? item->view().get() : nullptr;
    }
    static std::string text(engine::Node* root, std::string_view name) { return labelText(toolkit::findWidget(root, name)); }
    // An empty string stands for a null node, a node that is no sprite and a sprite without a
    // frame, so missing art fails the comparison with a readable message instead of crashing the
    // test.
    static std::string frameOf(engine::Node* n) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        return s && s->spriteFrame() ? s->spriteFrame()->name : std::string();
    }
    // For art hung into a holder node as its child. Only the first child is looked at.
    static std::string childFrame(engine::Node* holder) {
        return holder && !holder->children().empty() ? frameOf(holder->children().front().get()) : std::string();
    }
    // Drags the list up by whole rows, as the finger does.
    void scrollRows(int rows) {
        List* list = MainWorldRankPanel::instance()->list();
        engine::Node* area = panelWidget("huadong");
        // The finger goes down at the node's own origin, turned into world coordinates because
        // onTouch() is given world positions here.
        const engine::Vec2 c = area->convertToWorldSpace({0, 0});
        float y = c.y;
        list->onTouch(engine::TouchPhase::Began, c.x, y);
        // One unit per move, and the row height is cut to a whole number first: with a height of
        // 100, five rows would be 500 moves. The growing y carries the content up and later rows
        // into view.
        for (int i = 0; i < rows * static_cast<int>(MainWorldRankPanel::ROW_HEIGHT); ++i)
            list->onTouch(engine::TouchPhase::Moved, c.x, ++y);
        list->onTouch(engine::TouchPhase::Ended, c.x, y);
        // The list may glide on after the finger lifts. Rows are read only once it rests.
        ASSERT_TRUE(playUntil([list] { return !list->isGliding(); }));
    }
};

TEST_F(StarRankingTest, TheNormalCampaignShowsFiftyOfItsFleetsUnderTheOwnPlace) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openMap());
    ASSERT_NO_FATAL_FAILURE(openRanking());
    EXPECT_EQ(received("DceRankList"), 1);
    EXPECT_FALSE(busy()) << "no overlay for a ranking";
    MainWorldRankPanel* p = MainWorldRankPanel::instance();
    EXPECT_EQ(p->type(), RankLists::CAMPAIGN_NORMAL);
    EXPECT_EQ(MainWorldRankPanel::rankList().size(), 50u) << "of 120";
    // The player is not among the 50, so no row of his own is added; compare the special list,
    // where he makes the eighth.
    EXPECT_EQ(p->rowCount(), 50);
    EXPECT_EQ(labelText(panelWidget("comment_1")), lang("panel_rank_txt_comment_5"));
    // A text takes the place of a number here, since the player is outside the list. In the
    // special campaign the same label reads "8".
    EXPECT_EQ(labelText(panelWidget("comment_2")), lang("panel_rank_txt_comment_2")) << "place 121";
    // The true place is kept although the label does not show it: 120 fleets with more stars, plus
    // one.
    EXPECT_EQ(MainWorldRankPanel::rank(), 121) << "below the 120 fleets";
    EXPECT_EQ(labelText(panelWidget("comment_3")), Config_LocaleText::lang("panel_rank_txt_comment_3", 8));
    EXPECT_THAT(childFrame(panelWidget("star_img")), HasSubstr("Silver-star_03.png"));
    EXPECT_EQ(testsupport::screenFaults(nullptr, {}), "");

    engine::Node* first = row(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first, "player_name"), "Alder Ashdown");
    EXPECT_EQ(text(first, "star_number"), "298");
    EXPECT_EQ(text(first, "player_level"), Config_LocaleText::lang("panel_rank_txt_comment_4", 60));
    EXPECT_THAT(childFrame(toolkit::findWidget(first, "level_img")), HasSubstr("1_03.png"));
    EXPECT_FALSE(visible(toolkit::findWidget(first, "level_comment")));
    EXPECT_THAT(frameOf(toolkit::findWidget(first, "background")), HasSubstr("A-copy-of-the-list_03.png"));
    EXPECT_THAT(childFrame(toolkit::findWidget(first, "star_img")), HasSubstr("Silver-star_03.png"));
    EXPECT_THAT(childFrame(toolkit::findWidget(first, "head_img")), HasSubstr("Picture-2-202.png"));
    EXPECT_EQ(text(first, "guild"), "[ Iron Tide ]");
    EXPECT_FALSE(visible(toolkit::findWidget(first, "vip_img")));
    EXPECT_THAT(childFrame(toolkit::findWidget(first, "junxian_img")), HasSubstr("junxian_8.png")) << "the ladder's top";
    engine::Node* fourth = row(4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(visible(toolkit::findWidget(fourth, "guild"))) << "no guild";

    // Rows 7 and 11 further down: the seventh mark on the fourth background, then a number.
    ASSERT_NO_FATAL_FAILURE(scrollRows(5));
    engine::Node* seventh = row(7);
    ASSERT_NE(seventh, nullptr);
    EXPECT_THAT(childFrame(toolkit::findWidget(seventh, "level_img")), HasSubstr("7_03.png"));
    // The background does not count along with the mark: row 7 has the seventh mark but the fourth
    // background.
    EXPECT_THAT(frameOf(toolkit::findWidget(seventh, "background")), HasSubstr("A-copy-of-the-list4_03.png"));
    // This adds to the five rows already scrolled, so the list now stands nine rows up and the
    // eleventh is within reach.
    ASSERT_NO_FATAL_FAILURE(scrollRows(4));
    engine::Node* eleventh = row(11);
    ASSERT_NE(eleventh, nullptr);
    // The reverse of row 1, where the picture shows and the number label is hidden.
    EXPECT_FALSE(visible(toolkit::findWidget(eleventh, "level_img")));
    EXPECT_EQ(text(eleventh, "level_comment"), "11");

    // Below level 35 the medal button only tells when it opens.
    tap(toolkit::findWidget<engine::Button>(panelWidget("medalBtn"), "btn_blue"));
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("ui_main_function_scientific", 35));
    play(10);
    EXPECT_EQ(received("DceMedalData"), 0);
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn"), "btn_red"));
    EXPECT_EQ(MainWorldRankPanel::instance(), nullptr);
    EXPECT_FALSE(MainWorldRankPanel::openFlag());
}

TEST_F(StarRankingTest, TheSpecialCampaignsListAndOneNobodyAskedToSee) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openMap());
    tap(toolkit::findWidget<engine::Button>(MainWorldCampaignUI::shown()->root()->getChild("btn_special"), "btn_redLab"));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; }));
    play(10);
    ASSERT_NO_FATAL_FAILURE(openRanking());
    MainWorldRankPanel* p = MainWorldRankPanel::instance();
    EXPECT_EQ(p->type(), RankLists::CAMPAIGN_SPECIAL);
    // The player's 2 stars stand eighth, below the seven fleets, in his own row.
    EXPECT_EQ(p->rowCount(), 8);
    EXPECT_EQ(labelText(panelWidget("comment_2")), "8");
    ASSERT_EQ(MainWorldRankPanel::rankList().size(), 8u);
    // Index 7 is the eighth place, the one that row(8) would show.
    EXPECT_EQ(MainWorldRankPanel::rankList()[7].name(), "Captain Ardent");
    EXPECT_EQ(MainWorldRankPanel::rankList()[7].score(), 2);
    EXPECT_EQ(MainWorldRankPanel::rankList()[7].rank(), 8);
    EXPECT_THAT(childFrame(panelWidget("star_img")), HasSubstr("game_success_star.png"));
    EXPECT_THAT(childFrame(toolkit::findWidget(row(1), "star_img")), HasSubstr("game_success_star.png"));
    EXPECT_THAT(childFrame(toolkit::findWidget(row(1), "head_img")), HasSubstr("Picture-2-203.png"));
    EXPECT_THAT(childFrame(toolkit::findWidget(row(1), "junxian_img")), HasSubstr("junxian_3.png")) << "rank 12's badge";
    EXPECT_FALSE(visible(toolkit::findWidget(row(2), "guild")));

    // A list that comes while the screen is open changes the kept state, not the rows on show;
    // after the close, one that comes unasked opens nothing.
    SocketSender::GetRankList(RankLists::CAMPAIGN_NORMAL);
    // The size tells which list has arrived: 8 entries for the special one kept so far, 50 for the
    // normal one.
    ASSERT_TRUE(playUntil([] { return MainWorldRankPanel::rankList().size() == 50; }));
    EXPECT_EQ(MainWorldRankPanel::rank(), 121);
    EXPECT_EQ(p->rowCount(), 8);
    tap(panelWidget("close"));
    EXPECT_EQ(MainWorldRankPanel::instance(), nullptr);
    SocketSender::GetRankList(RankLists::CAMPAIGN_SPECIAL);
    ASSERT_TRUE(playUntil([] { return MainWorldRankPanel::rankList().size() == 8; }));
    // The list is already in by now; these frames give a panel the chance to appear before the
    // test says that none did.
    play(10);
    EXPECT_EQ(MainWorldRankPanel::instance(), nullptr);
    // The kept score goes with the list that came last: 2 stars for the special campaign, not the
    // normal one's 8.
    EXPECT_EQ(MainWorldRankPanel::score(), 2);
}

// The last stage of the first campaign won anew with three stars: the normal ranking's stars
// follow, and so does the place.
class StarRankingAfterAWinTest : public StarRankingTest {
protected:
    void adjust() override {
        StarRankingTest::adjust();
        // Replaces the normal list whole, the count of 120 included. With 6 stars the player
        // passes only Tess Marlow's 5 and is fourth; with 9 he draws level with Juno Reyes and is
        // third, behind 12 and 10.
        scenario()["profile"]["stars"]["normal"] = nlohmann::json::parse(R"({"players": [
            {"name": "Mira Vance", "score": 12}, {"name": "Old Harlan", "score": 10}, {"name": "Juno Reyes", "score": 9},
            {"name": "Tess Marlow", "score": 5}]})");
        // Its first two stages won with three stars each; the third still to win.
        scenario()["campaign"]["won"] = nlohmann::json::array();
        scenario()["campaign"]["last"] = 100102;
        // These records are the source of the own stars: 3 + 3 = 6 before the fight. The JSON
        // library turns each inner list of name and value pairs into an object.
        scenario()["campaign"]["stages"] = nlohmann::json::array(
            {{{"stageID", 100101}, {"star", 3}, {"todayCount", 0}}, {{"stageID", 100102}, {"star", 3}, {"todayCount", 0}}});
    }
};

TEST_F(StarRankingAfterAWinTest, ANewWinsStarsMoveTheOwnStarsAndPlace) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openMap());
    ASSERT_NO_FATAL_FAILURE(openRanking());
    EXPECT_EQ(labelText(panelWidget("comment_3")), Config_LocaleText::lang("panel_rank_txt_comment_3", 6));
    EXPECT_EQ(labelText(panelWidget("comment_2")), "4") << "above Tess Marlow's 5";
    // The ranking is closed before the map under it, and opened afresh after the fight so that it
    // asks for the list again.
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn"), "btn_red"));
    tap(MainWorldCampaignUI::shown()->root()->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));
    play(10);

    // The stage's fight, through its opening talk a line at a time.
    ASSERT_NO_FATAL_FAILURE(openStageList());
    tap(stageButton(100103, "btn_25_fight", "btn_fight"));
    for (int line = 0; line < 20 && !SceneSystem::currentSceneAs<BattleScene>(); ++line) {
        // Each round waits at most 300 frames for a talk line or the battle. The result is not
        // asserted, as a round that runs out merely uses up one of the twenty; the won screen
        // below is the real check.
        playUntil([this] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr || named("talkDim"); }, 30 * 10);
        if (engine::Node* dim = named("talkDim")) tap(dim);
    }
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "level 31's popup";
    // The popup lies over the result screen, so it has to go before that screen's close button is
    // tapped.
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    play(30);
    tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() == nullptr && MainWorldCampaignUI::shown(); }));
    play(10);
    // The stage list may have come back with the map. It is closed if so, to leave the map's rank
    // button free.
    if (MainWorldStageSelectNormalPanel* list = MainWorldStageSelectNormalPanel::shown()) {
        tap(toolkit::findWidget<engine::Button>(list->getChild("topRight"), "btn_close"));
        ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() == nullptr; }));
    }
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; }));
    play(30);
    ASSERT_NO_FATAL_FAILURE(openRanking());
    // The three stars of stage 100103 on top of the six: 9.
    EXPECT_EQ(labelText(panelWidget("comment_3")), Config_LocaleText::lang("panel_rank_txt_comment_3", 9));
    EXPECT_EQ(labelText(panelWidget("comment_2")), "3") << "level with Juno Reyes, above her";
    EXPECT_EQ(text(row(3), "player_name"), "Captain Ardent");
    EXPECT_EQ(text(row(3), "star_number"), "9");
}

class StarRankingAt35Test : public StarRankingTest {
protected:
    void adjust() override {
        StarRankingTest::adjust();
        // Exactly the level named in the other test's toast, which shows that the limit itself
        // already opens the medals.
        player()["level"] = 35;
    }
};

TEST_F(StarRankingAt35Test, TheMedalButtonAsksForTheMedalsUnderTheOverlay) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openMap());
    ASSERT_NO_FATAL_FAILURE(openRanking());
    tap(toolkit::findWidget<engine::Button>(panelWidget("medalBtn"), "btn_blue"));
    // Looked at before any waiting, since the overlay goes away again by itself.
    EXPECT_TRUE(busy());
    ASSERT_TRUE(playUntil([] { return received("DceMedalData") == 1; }));
    ASSERT_TRUE(playUntil([] { return !busy(); })) << "gone with the medal screen or after three seconds";
}

}  // namespace
