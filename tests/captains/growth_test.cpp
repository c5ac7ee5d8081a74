// The captain card, the level-up and the promotion, opened from the roster as the player opens
// them, against the in-process peer: what each shows, what each checks before it sends, and the
// result codes; and a captain the list does not hold yet.

#include "captains_env.h"

#include "captains/JianZhangDescPanel.h"
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangJinShengPanel.h"
#include "captains/JianZhangUpgradePanel.h"
#include "engine/Widgets.h"
#include "player/UserExpDataLib.h"

namespace {

using namespace captainstest;

class GrowthTest : public CaptainsEnv {
protected:
    static engine::Node* card(std::string_view region, std::string_view name) {
        return find(find(JianZhangDetailPanel::instance()->content(), region), name);
    }
    void openRoster(const std::vector<Held>& captains, const std::map<int, int>& pieces = {}) {
        openHall(captains, pieces);
        tap(hall()->layout(), "btn_jianzhang", "btn");
    }
};

TEST_F(GrowthTest, TheCardOfAnOwnedCaptainShowsItsValuesShipSkillsAndBonuses) {
    openHall({{GRANT, 40, 2}}, {{pieceOf(GRANT), 50}});
    // Grant commands the battleship of slot 1 (Germany, BB): only its second skill works there.
    sendFleetWith({{"501", GRANT}, {"503", 0}});
    tap(hall()->layout(), "btn_jianzhang", "btn");
    tap(find(cell(1), "img_bg"));
    ASSERT_NE(JianZhangDetailPanel::instance(), nullptr);
    const CaptainRow& g = *CaptainDataLib::getDataBtId(GRANT);
    EXPECT_EQ(text(card("up", "value_4")), "40/" + std::to_string(UserExpDataLib::getDataBylevel(55)->captainLevelLimit));
    EXPECT_EQ(text(card("up", "value_5")), CaptainRules::valueText(*captainEntry(g.basicHp, 2) + 39 * *captainEntry(g.upgradeAddHp, 2)));
    EXPECT_EQ(text(card("up", "value_10")), lang("panel_jianzhang_junxian_2"));
    EXPECT_EQ(text(find(card("right_up", "slider"), "txt_name")), "50/50");
    EXPECT_TRUE(shown(JianZhangDetailPanel::instance()->getChild("flag")));
    engine::Node* down = find(find(JianZhangDetailPanel::instance()->content(), "right_up"), "down");
    EXPECT_TRUE(shown(find(down, "ship")));
    EXPECT_EQ(text(find(down, "jihuo")), "1");
    EXPECT_EQ(card("middle_up", "comment_3")->color(), CaptainViews::kGrey);
    EXPECT_EQ(card("middle_up", "comment_4")->color(), CaptainViews::kGreen);
    EXPECT_EQ(card("middle_down", "comment_1")->color(), CaptainViews::kGreen);  // rank 2 reached
    EXPECT_EQ(card("middle_down", "comment_2")->color(), CaptainViews::kGrey);
    EXPECT_FALSE(shown(card("middle_down", "comment_4")));
    EXPECT_EQ(text(card("middle_down", "jihuo_2")), "1");

    // A second open changes nothing; the server's update redraws the open card.
    JianZhangDetailPanel::open(1, 2, 1, VEHL);
    sendUpdateCaptain(GRANT, 40, 4);
    EXPECT_EQ(text(find(card("right_up", "slider"), "txt_name")), "MAX");
    EXPECT_EQ(text(card("middle_down", "jihuo_2")), "3");
    EXPECT_FALSE(shown(JianZhangDetailPanel::instance()->getChild("flag")));
}

// A captain good at battleships and battlecruisers (mask 3) names both on its card and in its
// second skill.
TEST_F(GrowthTest, TheCardNamesTheShipTypesTheCaptainIsGoodAt) {
    openHall();
    JianZhangDetailPanel::open(1, 2, 1, 5026);
    ASSERT_NE(JianZhangDetailPanel::instance(), nullptr);
    EXPECT_EQ(text(card("up", "value_3")), "Battleship、Battlecruiser");
    EXPECT_NE(JianZhangSystem::getBuffById_2(5026)->find("Battleship、Battlecruiser"), std::string::npos);
}

TEST_F(GrowthTest, APreviewShowsRankOneAndOneButtonThatCloses) {
    openHall({}, {{pieceOf(VEHL), 3}});
    tap(hall()->layout(), "btn_hecheng", "btn");
    tap(find(cell(1), "img_bg"));
    ASSERT_NE(JianZhangDetailPanel::instance(), nullptr);
    const CaptainRow& v = *CaptainDataLib::getDataBtId(VEHL);
    EXPECT_EQ(text(card("up", "value_4")), "1");
    EXPECT_EQ(text(card("up", "value_5")), captainCell(v.basicHp, 1));
    EXPECT_EQ(text(find(card("right_up", "slider"), "txt_name")), "0/" + captainCell(v.promoteCostSoul, 1));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(card("middle_down", "comment_" + std::to_string(k))->color(), CaptainViews::kGrey);
    EXPECT_TRUE(shown(find(find(find(JianZhangDetailPanel::instance()->content(), "right_up"), "down"), "no_ship")));
    EXPECT_FALSE(shown(JianZhangDetailPanel::instance()->getChild("btn_blue")));
    EXPECT_EQ(text(find(JianZhangDetailPanel::instance()->getChild("btn_red"), "txt_name")), lang("panel_jianzhang_detail_btn_3"));
    press("btn_red", "btn_red");
    EXPECT_EQ(JianZhangDetailPanel::instance(), nullptr);
}

// The card's sheet scrolls in its window: a drag moves it and it stays within the window; a tap
// on it does nothing, so the sheet stays where it is. Both modes, opened from the hall's lists.
TEST_F(GrowthTest, ATapOnTheCardsSheetLeavesItWhereItIsAndADragScrollsIt) {
    openHall({{GRANT, 40, 2}}, {{pieceOf(VEHL), 3}});
    const auto tapThenDrag = [this](const char* mode) {
        SCOPED_TRACE(mode);
        ASSERT_NE(JianZhangDetailPanel::instance(), nullptr);
        engine::Node* country = card("up", "value_1");
        ASSERT_NE(country, nullptr);
        EXPECT_EQ(testsupport::tapMoves(country, [this] { seconds(1); }), "");
        const engine::Vec2 before = country->convertToWorldSpace({0, 0});
        // The sheet is taller than its window: pushed up by 100 it rests there.
        const std::optional<engine::Vec2> at = testsupport::clickPoint(country);
        ASSERT_TRUE(at);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(*at);
        for (int step = 1; step <= 5; ++step) touch.moved(*at + engine::Vec2{0, 20.f * static_cast<float>(step)});
        touch.ended(*at + engine::Vec2{0, 100});
        seconds(1);
        EXPECT_FLOAT_EQ(country->convertToWorldSpace({0, 0}).y, before.y + 100);
        tap(top(), "top");
        EXPECT_EQ(JianZhangDetailPanel::instance(), nullptr);
    };
    tap(hall()->layout(), "btn_jianzhang", "btn");
    tap(find(cell(1), "img_bg"));
    tapThenDrag("owned");
    tap(hall()->layout(), "btn_hecheng", "btn");
    tap(find(cell(1), "img_bg"));
    tapThenDrag("preview");
}

TEST_F(GrowthTest, ACaptainJustReceivedButNotListedFallsBackToItsRowAndAsksForTheList) {
    openHall();
    JianZhangDetailPanel::open(1, 1, 1, VEHL);
    ASSERT_NE(JianZhangDetailPanel::instance(), nullptr);
    EXPECT_TRUE(JianZhangDetailPanel::instance()->waitingForList());
    EXPECT_EQ(text(card("up", "value_10")), lang("panel_jianzhang_junxian_1"));
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceCaptainList"}));
    auto* promote = toolkit::findWidget<engine::Button>(JianZhangDetailPanel::instance()->getChild("btn_red"), "btn_red");
    EXPECT_FALSE(promote->isEnabled());
    // The level-up and the promotion reached for it show the row and send nothing.
    JianZhangUpgradePanel::open(VEHL);
    ASSERT_NE(JianZhangUpgradePanel::instance(), nullptr);
    press("btn_upgrade", "btn_red");
    JianZhangUpgradePanel::instance()->closePanel();
    JianZhangJinShengPanel::open(VEHL);
    press("btn_upgrade", "btn_red");
    JianZhangJinShengPanel::instance()->closePanel();
    EXPECT_TRUE(sentNames().empty());
    // The list arrives: the card shows the owned captain and its buttons work.
    sendCaptains({{VEHL, 7, 2}});
    EXPECT_FALSE(JianZhangDetailPanel::instance()->waitingForList());
    EXPECT_EQ(text(card("up", "value_10")), lang("panel_jianzhang_junxian_2"));
    EXPECT_TRUE(promote->isEnabled());
}

TEST_F(GrowthTest, LevelUpChecksNextLevelCostsAndCapInThatOrder) {
    openRoster({{PENN, 20, 1}, {COLE, 60, 1}});
    const CaptainUpgradeRow& next = *CaptainUpgradeData::getDataBylevel(21);
    const int cap = UserExpDataLib::getDataBylevel(55)->captainLevelLimit;
    sendData(static_cast<int>(next.souls(2)));
    PlayerOptData::setGold(next.gold(2));
    tap(cell(1), "btn_red", "btn_red");
    ASSERT_NE(JianZhangUpgradePanel::instance(), nullptr);
    engine::Node* popup = top();
    EXPECT_EQ(shownText(find(find(popup, "right"), "value_6")), "20  21");
    engine::Node* gold = find(find(find(popup, "bottom"), "item_1"), "txt_name");
    EXPECT_EQ(text(gold), std::to_string(next.gold(2)) + lang("panel_reward_txt_comment_1"));
    EXPECT_EQ(gold->color(), CaptainViews::kWhite);

    // Exactly enough: both buttons send the same id, one level or all.
    press("btn_upgrade", "btn_red");
    auto req = lastSent<DceUpgradeCaptain>("DceUpgradeCaptain");
    EXPECT_EQ(req.id(), PENN);
    EXPECT_TRUE(req.has_all()) << "one level is sent as all = false, not left out";
    EXPECT_FALSE(req.all());
    reply<DseUpgradeCaptain>(3);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_upgrade_wind_4"));
    press("btn_auto", "btn_blue");
    EXPECT_TRUE(lastSent<DceUpgradeCaptain>("DceUpgradeCaptain").all());
    reply<DseUpgradeCaptain>(9);  // unknown codes show nothing

    // One gold or one soul short: the shortage toast, nothing sent.
    PlayerOptData::setGold(next.gold(2) - 1);
    press("btn_upgrade", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_upgrade_wind_8"));
    PlayerOptData::setGold(next.gold(2));
    sendData(static_cast<int>(next.souls(2)) - 1);
    press("btn_upgrade", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_upgrade_wind_8"));
    EXPECT_TRUE(sentNames().empty());

    // Success redraws from the updated record.
    sendData(99999);
    press("btn_upgrade", "btn_red");
    sentNames();
    sendUpdateCaptain(PENN, 21, 1);
    reply<DseUpgradeCaptain>(0);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_upgrade_wind_1"));
    EXPECT_EQ(text(find(find(popup, "left"), "txt_lvl")), "21" + lang("panel_jianzhang_upgrade_comment_8"));
    JianZhangUpgradePanel::instance()->closePanel();

    // At the cap, and at the table's last level ("MAX", no cost, the top-level toast first).
    sendUpdateCaptain(PENN, cap, 1);
    PlayerOptData::setGold(10000000);
    tap(cell(1), "btn_red", "btn_red");
    press("btn_upgrade", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_upgrande_exp_wind_1"));
    JianZhangUpgradePanel::instance()->closePanel();
    tap(cell(2), "btn_red", "btn_red");
    popup = top();
    EXPECT_EQ(shownText(find(find(popup, "right"), "value_6")), "MAX");
    EXPECT_FALSE(shown(find(find(popup, "bottom"), "item_1")));
    press("btn_auto", "btn_blue");
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_upgrade_wind_3"));
    EXPECT_TRUE(sentNames().empty());
    // A success after closing only toasts.
    JianZhangUpgradePanel::instance()->closePanel();
    reply<DseUpgradeCaptain>(0);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_upgrade_wind_1"));
}

TEST_F(GrowthTest, PromotionChecksPiecesThenGoldAndRedrawsOnSuccess) {
    const CaptainRow& g = *CaptainDataLib::getDataBtId(GRANT);
    const int pieces = static_cast<int>(*captainEntry(g.promoteCostSoul, 3));
    const long long gold = static_cast<long long>(*captainEntry(g.promoteCostGold, 3));
    openRoster({{GRANT, 10, 3}}, {{pieceOf(GRANT), pieces - 1}});
    PlayerOptData::setGold(gold - 1);
    tap(cell(1), "btn_blue", "btn_blue");
    ASSERT_NE(JianZhangJinShengPanel::instance(), nullptr);
    engine::Node* popup = top();
    engine::Node* right = find(popup, "right");
    // From rank 3 the next is rank 4 with the third bonus.
    EXPECT_EQ(shownText(find(right, "value_6")), "Commander  Captain");
    EXPECT_EQ(shownText(find(right, "value_7")), "Explosive attack+12%");  // kind 4 at 1200 hundredths
    EXPECT_EQ(find(find(popup, "bottom"), "txt_gold")->color(), CaptainViews::kRed);
    press("btn_upgrade", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_jinsheng_wind_8"));  // pieces come first
    sendPieces({{pieceOf(GRANT), pieces}});
    press("btn_upgrade", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_jinsheng_wind_9"));
    EXPECT_TRUE(sentNames().empty());
    PlayerOptData::setGold(gold);
    press("btn_upgrade", "btn_red");
    EXPECT_EQ(lastSent<DcePromoteCaptain>("DcePromoteCaptain").id(), GRANT);
    reply<DsePromoteCaptain>(4);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_jinsheng_wind_5"));
    press("btn_upgrade", "btn_red");
    sentNames();
    sendUpdateCaptain(GRANT, 10, 4);
    reply<DsePromoteCaptain>(0);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_jinsheng_wind_1"));
    // At rank 4: its rank alone, no bonus, no added values, gold "0", "MAX", nothing sent.
    EXPECT_EQ(shownText(find(right, "value_6")), lang("panel_jianzhang_junxian_4"));
    EXPECT_FALSE(shown(find(right, "value_7")));
    EXPECT_EQ(shownText(find(right, "value_1")).find(" + "), std::string::npos);
    EXPECT_EQ(text(find(find(popup, "bottom"), "txt_gold")), "0");
    EXPECT_EQ(text(find(find(find(popup, "bottom"), "slider"), "txt_name")), "MAX");
    press("btn_upgrade", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_jinsheng_wind_4"));
    EXPECT_TRUE(sentNames().empty());
    // The help link opens the short help above.
    tap(find(find(popup, "bottom"), "btn"));
    EXPECT_NE(JianZhangDescPanel::instance(), nullptr);
}

}  // namespace
