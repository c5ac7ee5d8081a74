// The search screen, the quick and senior search popups and their result screens, opened as the
// player opens them, against the in-process peer.

#include "medals_env.h"

#include "engine/ClippingNode.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "lineup/MarinePanel.h"
#include "medals/DecorationGeneratePanel.h"
#include "medals/DecorationInfoPanel.h"
#include "medals/DecorationListPanel.h"
#include "medals/DecorationResultPanels.h"
#include "medals/DecorationSearchPanels.h"
#include "medals/DecorationSmallPanels.h"
#include "medals/DecorationUpgradePanel.h"

#include <algorithm>

namespace {

using namespace medalstest;

class SearchTest : public MedalsEnv {
protected:
    static engine::Node* screen() { return DecorationGeneratePanel::instance()->layout(); }
    std::string kindName(int kind) { return MedalDecDataLib::getDataById(kind)->name; }
};

TEST_F(SearchTest, FromOutsideTheListsAreAskedForAndTheScreenOpensOnTheListReply) {
    givenPlayer(45, 1234567, 0);
    PlayerOptData::setCash(999999);
    DecorationGenerateSystem::openPanel(false);
    DecorationGenerateSystem::openPanel(false);  // a second press before the reply opens no second screen
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceSoulList", "DceShipList", "DceSoldierList", "DceSoulList",
                                                      "DceShipList", "DceSoldierList"}));
    EXPECT_EQ(DecorationGeneratePanel::instance(), nullptr);
    sendList({{"a", WARD, 0, ""}, {"b", SHARP, 0, "501"}, {"c", GUNNER, 0, ""}}, 1);
    ASSERT_NE(DecorationGeneratePanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_decoration_generate");
    EXPECT_EQ(text(find(screen(), "title")), lang("DecGeneratePanel_txt_title_1"));
    EXPECT_EQ(text(find(screen(), "txt_count")), "10000");
    EXPECT_EQ(text(find(screen(), "txt_gold_v")), "1234K");
    EXPECT_EQ(text(find(screen(), "txt_gem_v")), "999999");
    // The free decorations, from the last record to the first; the scene's lit images only.
    const auto& free = DecorationGeneratePanel::instance()->unequipped();
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].sid, "c");
    EXPECT_EQ(free[1].sid, "a");
    EXPECT_FALSE(shown(find(screen(), "txt_tips")));
    EXPECT_TRUE(shown(find(screen(), "img_1_1")));
    EXPECT_FALSE(shown(find(screen(), "img_1_0")));
    EXPECT_TRUE(shown(find(screen(), "img_0_0")));

    // The next list reply refreshes it in place: the scene moved, everything worn leaves the list empty.
    sendList({{"b", SHARP, 0, "501"}}, 3);
    EXPECT_EQ(DecorationGeneratePanel::instance()->scene(), 3);
    EXPECT_EQ(text(find(screen(), "title")), lang("DecGeneratePanel_txt_title_3"));
    EXPECT_EQ(text(find(screen(), "txt_count")), "40000");
    EXPECT_TRUE(shown(find(screen(), "txt_tips")));
    EXPECT_TRUE(DecorationGeneratePanel::instance()->unequipped().empty());

    // Closed, later lists only feed the model.
    tap(find(screen(), "btn_close"));
    BasePanel::flushClosed();
    sendList({{"a", WARD, 0, ""}});
    EXPECT_EQ(DecorationGeneratePanel::instance(), nullptr);
    EXPECT_EQ(DecorationDataSystem::getDecList().size(), 1u);
}

TEST_F(SearchTest, TheSingleSearchChecksTheStoreAndTheGoldBeforeItSends) {
    givenPlayer(45, 4999);
    openSearch(many(300), 0);
    press(screen(), "btn_explore", "btn_red");
    EXPECT_EQ(lastToast(), lang("DecGeneratePanel_txt_tips_count_limit"));
    press(screen(), "btn_explore_ten", "btn_red");
    EXPECT_EQ(DecorationQuickPanel::instance(), nullptr);
    press(screen(), "btn_explore_senior", "btn_blue");
    EXPECT_EQ(DecorationSeniorPanel::instance(), nullptr);
    EXPECT_TRUE(sentNames().empty());

    sendList(many(3), 0);
    press(screen(), "btn_explore", "btn_red");
    EXPECT_EQ(lastToast(), lang("DecGeneratePanel_txt_tips_gold_not_enough"));
    EXPECT_TRUE(sentNames().empty());
    // Gold equal to the cost passes; the search goes out behind the overlay, which times out.
    PlayerOptData::setGold(5000);
    const int shows = recorded().overlayShows;
    press(screen(), "btn_explore", "btn_red");
    EXPECT_EQ(lastSent<DceSoul>("DceSoul").type(), 1);
    EXPECT_EQ(recorded().overlayShows, shows + 1);
}

TEST_F(SearchTest, TheSingleSearchReplyIsToldByItsCode) {
    givenPlayer(45, 50000);
    openSearch(many(2), 0);
    struct Case {
        int type, res;
        std::vector<int> found;
        std::string toast;
    } cases[] = {
        {1, 0, {WARD, ADMIRAL}, lang("DecGeneratePanel_txt_tips") + kindName(WARD)},
        {1, 0, {}, ""},  // a success that found nothing names nothing
        {1, -2, {}, lang("DecGeneratePanel_txt_tips_gold_not_enough")},
        {1, -1, {}, "ERROR"},
        {1, -3, {}, "ERROR"},
        {1, 7, {}, ""},  // any other code: nothing
        {2, 0, {WARD}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.res));
        PlayerOptData::setGold(1000000);
        GlobalSystem::loadToasts();
        sendSoul(c.type, c.res, c.found);
        EXPECT_EQ(lastToast(), c.toast);
        // Every reply refreshes the balances; none moves the scene or the list.
        EXPECT_EQ(text(find(screen(), "txt_gold_v")), "1000K");
        EXPECT_EQ(DecorationGeneratePanel::instance()->unequipped().size(), 2u);
        EXPECT_EQ(topLayout(), "panel_decoration_generate");
    }
}

TEST_F(SearchTest, TheQuickTenSearchShowsEveryReplyAsItsResult) {
    givenPlayer(45, 100000, 7);
    openSearch(many(2), 0);
    press(screen(), "btn_explore_ten", "btn_red");
    ASSERT_NE(DecorationQuickPanel::instance(), nullptr);
    engine::Node* quick = DecorationQuickPanel::instance()->layout();
    press(quick, "content", "btn_ten");
    EXPECT_EQ(lastSent<DceSoul>("DceSoul").type(), 2);
    // A second press within half a second does nothing.
    press(quick, "content", "btn_ten");
    EXPECT_TRUE(sentNames().empty());

    // A failure code opens the result screen all the same, untold.
    sendSoul(2, -2);
    EXPECT_EQ(lastToast(), "");
    ASSERT_NE(DecorationResultPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_decoration_result");
    DecorationResultPanel::instance()->closePanel();
    BasePanel::flushClosed();

    // Seven found: cells 1 to 7 and the note under cell 7; no gold line for a quick search.
    sendSoul(2, 0, {WARD, WARD, GUNNER, SHARP, SWIFT, ADMIRAL, BULWARK});
    DecorationResultPanel* result = DecorationResultPanel::instance();
    ASSERT_NE(result, nullptr);
    engine::Node* r = result->layout();
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(shown(find(r, "item_" + std::to_string(i))), i <= 7) << i;
    EXPECT_EQ(text(find(find(r, "item_6"), "name")), kindName(ADMIRAL));
    ASSERT_NE(result->note(), nullptr);
    EXPECT_EQ(result->note()->position().x, find(r, "item_7")->position().x);
    EXPECT_FALSE(shown(find(r, "txt_gold_v")));
    EXPECT_FALSE(shown(find(r, "item_txt")));

    // Eight: the note under cell 7 (the last row's left cell); ten: none; nothing found: none.
    sendSoul(2, 0, std::vector<int>(8, WARD));
    EXPECT_EQ(result->note()->position().x, find(r, "item_7")->position().x);
    EXPECT_EQ(result->note()->position().y, find(r, "item_7")->position().y - 50);
    sendSoul(2, 0, std::vector<int>(10, WARD));
    EXPECT_EQ(result->note(), nullptr);
    sendSoul(2, 0, {});
    EXPECT_EQ(result->note(), nullptr);
    EXPECT_FALSE(shown(find(r, "item_1")));
    EXPECT_EQ(DecorationResultPanel::instance(), result);  // refreshed, not opened again

    // Again runs the quick ten-search with its checks.
    waitLock();
    tap(r, "btn_blue", "btn_blue");
    EXPECT_EQ(lastSent<DceSoul>("DceSoul").type(), 2);
}

TEST_F(SearchTest, TheQuickSearchesCheckGoldAndVipInOrder) {
    givenPlayer(45, 4500, 9);
    openSearch(many(2), 0);  // one search costs 5000
    press(screen(), "btn_explore_ten", "btn_red");
    engine::Node* quick = DecorationQuickPanel::instance()->layout();
    press(quick, "content", "btn_ten");
    EXPECT_EQ(lastToast(), lang("DecGeneratePanel_txt_tips_gold_not_enough"));
    waitLock();
    // 0.9 times the cost is enough for the fifty, which needs VIP 10.
    press(quick, "content", "btn_fifty");
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("DecGeneratePanel_txt_tips_vip_limit", 10));
    waitLock();
    PlayerOptData::setViplevel(10);
    press(quick, "content", "btn_fifty");
    EXPECT_EQ(lastSent<DceSoul>("DceSoul").type(), 5);
}

TEST_F(SearchTest, TheFiftyResultShowsAPartialSearchAndItsGold) {
    givenPlayer(45, 2000000, 10);
    openSearch(many(2), 0);
    press(screen(), "btn_explore_ten", "btn_red");
    DecorationQuickPanel* quick = DecorationQuickPanel::instance();
    press(quick->layout(), "content", "btn_fifty");
    sentNames();
    // Out of gold after 23 searches: the found ones still show, with the stop note and the gold spent.
    PlayerOptData::setGold(2000000 - 103500);
    sendSoul(5, -2, {WARD, SHARP, ADMIRAL}, {5, 10, 3, 4, 1}, 120, 23);
    DecorationFiftyResultPanel* fifty = DecorationFiftyResultPanel::instance();
    ASSERT_NE(fifty, nullptr);
    engine::Node* info = find(fifty->content(), "info");
    EXPECT_TRUE(shown(find(info, "txt_tip")));
    EXPECT_EQ(text(find(info, "txt_gold_desc")), Config_LocaleText::lang("Deco_fifty_result_money_desc1", 23));
    EXPECT_EQ(text(find(info, "txt_gold_v")), Config_LocaleText::lang("Deco_fifty_result_money_desc2", 103500));
    EXPECT_EQ(text(find(info, "txt_exp")), Config_LocaleText::lang("Deco_fifty_result_exp_desc", 120));
    EXPECT_EQ(text(find(info, "txt_item_desc2")), Config_LocaleText::lang("DecResultPanel_txt_fifty_result_2", 10));
    EXPECT_TRUE(shown(find(info, "txt_item_desc1")));
    // The experience first as the scrap kind, then what was found; an odd count leaves the last right cell empty.
    EXPECT_EQ(fifty->cells(), (std::vector<int>{SCRAP, WARD, SHARP, ADMIRAL}));
    // Where the player reads it: the block, shorter than the list's window, hangs from the window's
    // top, and every line of it stands inside the window.
    steps(5);
    const engine::Rect window =
        static_cast<engine::ClippingNode*>(find(fifty->layout(), "list")->parent())->worldClippingRegion();
    engine::Node* items = find(fifty->content(), "items");
    ASSERT_TRUE(items && !items->children().empty());
    const engine::Rect firstRow = find(items->children().front().get(), "bg")->cascadeBoundingBox();
    EXPECT_NEAR(firstRow.maxY(), window.maxY() - 3, 1) << "the first row at the window's top";
    for (const char* line : {"txt_tip", "txt_gold_desc", "txt_gold_v", "txt_item_desc1", "txt_item_desc5", "txt_exp"}) {
        const engine::Rect box = find(info, line)->cascadeBoundingBox();
        EXPECT_TRUE(box.minX() >= window.minX() && box.maxX() <= window.maxX() && box.minY() >= window.minY() &&
                    box.maxY() <= window.maxY())
            << line << " at (" << box.minX() << "," << box.minY() << " " << box.size.width << "x" << box.size.height
            << ") of the window (" << window.minX() << "," << window.minY() << " " << window.size.width << "x"
            << window.size.height << ")";
    }
    sendSoul(5, 0, {WARD, SHARP, ADMIRAL}, {5, 10, 3, 4, 1}, 0, 50);
    EXPECT_EQ(DecorationFiftyResultPanel::instance(), fifty);
    EXPECT_EQ(fifty->cells(), (std::vector<int>{WARD, SHARP, ADMIRAL}));
    EXPECT_FALSE(shown(find(find(fifty->content(), "info"), "txt_tip")));
    // Any other code is a result too.
    fifty->closePanel();
    BasePanel::flushClosed();
    GlobalSystem::loadToasts();
    sendSoul(5, -1, {WARD});
    EXPECT_EQ(lastToast(), "");
    ASSERT_NE(DecorationFiftyResultPanel::instance(), nullptr);
    EXPECT_EQ(DecorationFiftyResultPanel::instance()->cells(), (std::vector<int>{WARD}));
}

TEST_F(SearchTest, SeniorSearchesNeedAnEarlySceneAndTokensOrDiamonds) {
    givenPlayer(45, 5000000, 12);
    PlayerOptData::setCash(499);
    givenBag({{DecorationSearch::TOKEN_ITEM, 9}});
    openSearch(many(300), 3);
    // Scene 3: the scene test comes before the store test.
    press(screen(), "btn_explore_senior", "btn_blue");
    EXPECT_EQ(lastToast(), lang("DecGeneratePanel_txt_tips_senior"));
    sendList(many(2), 2);
    press(screen(), "btn_explore_senior", "btn_blue");
    DecorationSeniorPanel* senior = DecorationSeniorPanel::instance();
    ASSERT_NE(senior, nullptr);
    EXPECT_EQ(text(find(find(senior->layout(), "title"), "txt_count")), "9");
    engine::Node* content = find(senior->layout(), "content");
    // Nine tokens and 499 diamonds cannot pay ten searches.
    tap(find(content, "btn_ten"));
    EXPECT_EQ(lastToast(), lang("DecGeneratePanel_txt_tips_gem_not_enough"));
    waitLock();
    // Five tokens short of 45 are made up by 2000 diamonds, not by 1999.
    givenBag({{DecorationSearch::TOKEN_ITEM, 5}});
    PlayerOptData::setCash(1999);
    tap(find(content, "btn_fifty"));
    EXPECT_EQ(lastToast(), lang("DecGeneratePanel_txt_tips_gem_not_enough"));
    waitLock();
    PlayerOptData::setCash(2000);
    tap(find(content, "btn_fifty"));
    EXPECT_EQ(lastSent<DceSoul>("DceSoul").type(), 6);
    waitLock();

    // Senior fifty result: "senior" and 50 whatever the count, qualities 1 and 2 hidden.
    sendSoul(6, 0, {WARD}, {1, 2, 3, 4, 5}, 0, 17);
    DecorationFiftyResultPanel* fifty = DecorationFiftyResultPanel::instance();
    ASSERT_NE(fifty, nullptr);
    engine::Node* info = find(fifty->content(), "info");
    EXPECT_EQ(text(find(info, "txt_gold_desc")),
              lang("DecGeneratePanel_txt_senior") + Config_LocaleText::lang("Deco_fifty_result_money_desc1", 50));
    EXPECT_FALSE(shown(find(info, "txt_item_desc1")));
    EXPECT_FALSE(shown(find(info, "txt_item_desc2")));
    EXPECT_TRUE(shown(find(info, "txt_item_desc3")));
    fifty->closePanel();

    // Senior ten: the bonus line with at most four, their cells and the gold spent.
    PlayerOptData::setGold(4000000);
    sendSoul(4, 0, std::vector<int>(10, WARD), {SHARP, SWIFT, ADMIRAL, GUNNER, BULWARK, WARD});
    DecorationResultPanel* ten = DecorationResultPanel::instance();
    ASSERT_NE(ten, nullptr);
    for (int i = 11; i <= 14; ++i) EXPECT_TRUE(shown(find(ten->layout(), "item_" + std::to_string(i))));
    EXPECT_EQ(text(find(find(ten->layout(), "item_14"), "name")), kindName(GUNNER));
    EXPECT_TRUE(shown(find(ten->layout(), "item_bar")));
    EXPECT_EQ(shownText(find(ten->layout(), "item_txt")),
              lang("DecResultPanel_txt_item_txt_0") + "4" + lang("DecResultPanel_txt_item_txt_1") + "4" +
                  lang("DecResultPanel_txt_item_txt_2"));
    EXPECT_EQ(text(find(ten->layout(), "txt_gold_v")), "1000000");
    EXPECT_EQ(ten->note(), nullptr);
    // An empty second list: no line, no bar.
    sendSoul(4, 0, std::vector<int>(10, WARD), {});
    EXPECT_FALSE(shown(find(ten->layout(), "item_bar")));
    EXPECT_FALSE(shown(find(ten->layout(), "item_11")));
    ten->closePanel();
    BasePanel::flushClosed();
    // A failure code of the ten-search is shown as its result, untold.
    GlobalSystem::loadToasts();
    sendSoul(4, 3, {WARD}, {});
    ASSERT_NE(DecorationResultPanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), "");
    DecorationResultPanel::instance()->closePanel();
    BasePanel::flushClosed();

    // Senior single: a failure keeps the screen, told as a failure; a success closes it with its toast.
    sendSoul(3, -1);
    EXPECT_EQ(lastToast(), "ERROR");
    EXPECT_NE(DecorationSeniorPanel::instance(), nullptr);
    sendSoul(3, 0, {WARD});
    EXPECT_EQ(DecorationSeniorPanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), lang("DecSeniorPanel_txt_desc_0") + lang("DecResultPanel_txt_desc_1"));
}

TEST_F(SearchTest, AListedDecorationOpensItsCardAndTheRulesLinkItsPopup) {
    givenPlayer(45);
    openSearch({{"a", SCRAP, 100, ""}, {"b", WARD, 40, ""}});
    // The first cell is the last free record.
    ListItem* cell = DecorationGeneratePanel::instance()->list()->getItemAt(1);
    ASSERT_NE(cell, nullptr);
    tap(cell->view().get());
    ASSERT_NE(DecorationInfoPanel::instance(), nullptr);
    engine::Node* card = DecorationInfoPanel::instance()->layout();
    EXPECT_EQ(DecorationInfoPanel::instance()->record().sid, "b");
    EXPECT_EQ(text(find(find(card, "content"), "lvl")), lang("DecListPanel_txt_item_lvl") + "2/20");
    EXPECT_EQ(text(find(find(card, "btn_cancel"), "txt_name")), lang("DecInfoPanel_txt_btn_cacel"));
    tap(card, "btn_cancel", "btn_blue");
    BasePanel::flushClosed();
    EXPECT_EQ(DecorationInfoPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_decoration_generate");
    tap(find(screen(), "descLabel"));
    ASSERT_NE(DecorationDescPanel::instance(), nullptr);
    DecorationDescSystem::openPanel();  // one rules popup at a time
    EXPECT_EQ(topLayout(), "panel_decoration_desc");
}

}  // namespace

namespace {

using namespace medalstest;

class InfoCardTest : public MedalsEnv {};

TEST_F(InfoCardTest, TheCallersSecondActionRunsAfterTheCardClosesAndAPreviewOnlyCloses) {
    givenPlayer(45);
    sendList({{"a", WARD, 40, "501"}});
    int changes = 0;
    DecorationInfoSystem::openPanel(*DecorationDataSystem::getDecDataBySid("a"), nullptr, [&] {
        EXPECT_EQ(DecorationInfoPanel::instance(), nullptr);
        ++changes;
    }, lang("DecEquipPanel_txt_change"));
    engine::Node* card = DecorationInfoPanel::instance()->layout();
    EXPECT_EQ(text(find(find(card, "btn_cancel"), "txt_name")), lang("DecEquipPanel_txt_change"));
    tap(card, "btn_cancel", "btn_blue");
    EXPECT_EQ(changes, 1);
    BasePanel::flushClosed();

    // A reward preview of a feed-only kind below level 40: its level from the kind's own experience
    // (50 of quality 2: level 3), the cap 0, one enabled button that closes.
    givenPlayer(30);
    auto row = MedalDecDataLib::getDataById(CLASP);
    row->lvl = 1;
    DecorationInfoPanel::open(*row, nullptr, {}, "", true);
    card = DecorationInfoPanel::instance()->layout();
    EXPECT_EQ(text(find(find(card, "content"), "lvl")), lang("DecListPanel_txt_item_lvl") + "3/0");
    EXPECT_FALSE(shown(find(card, "btn_cancel")));
    auto* one = toolkit::findWidget<engine::Button>(find(card, "btn_upgrade"), "btn_red");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->isEnabled());
    EXPECT_EQ(text(find(find(card, "btn_upgrade"), "txt_name")), lang("panel_paper_quality_btn_txt_1"));
    tap(card, "btn_upgrade", "btn_red");
    BasePanel::flushClosed();
    EXPECT_EQ(DecorationInfoPanel::instance(), nullptr);
    EXPECT_EQ(DecorationUpgradePanel::instance(), nullptr);
}

}  // namespace

namespace {

using namespace medalstest;

class SearchTabsTest : public MedalsEnv {};

TEST_F(SearchTabsTest, TheTabsLeadBetweenSearchAndListAndTheFleetButtonOpensTheLineUpOnItsMedals) {
    givenPlayer(45);
    openSearch({{"a", WARD, 0, ""}});
    engine::Node* search = DecorationGeneratePanel::instance()->layout();
    // This screen's own tab is pressed and takes no touch.
    EXPECT_FALSE(toolkit::findWidget<engine::Button>(find(search, "btn_tab1"), "btn")->isEnabled());
    tap(search, "btn_tab2", "btn");
    BasePanel::flushClosed();
    EXPECT_EQ(DecorationGeneratePanel::instance(), nullptr);
    EXPECT_FALSE(DecorationGenerateSystem::isOpen());
    ASSERT_NE(DecorationListPanel::instance(), nullptr);
    // Back on the stored list at once: nothing asked of the server.
    tap(DecorationListPanel::instance()->layout(), "btn_tab1", "btn");
    BasePanel::flushClosed();
    EXPECT_TRUE(sentNames().empty());
    ASSERT_NE(DecorationGeneratePanel::instance(), nullptr);
    EXPECT_EQ(DecorationListPanel::instance(), nullptr);
    // The button closes the screen and asks for the line-up's lists; the fleet list opens the
    // line-up on its medals.
    tap(DecorationGeneratePanel::instance()->layout(), "btn_equip", "btn");
    BasePanel::flushClosed();
    EXPECT_EQ(DecorationGeneratePanel::instance(), nullptr);
    const auto asked = sentNames();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "DceSoldierList"), asked.end());
    serverSends(DseSoldierList{});
    ASSERT_NE(MarinePanel::instance(), nullptr);
    EXPECT_TRUE(MarinePanel::instance()->decorationView());
    MarinePanel::onCloseBtnClicked();
    DecorationGenerateSystem::openPanel(true);
    tap(DecorationGeneratePanel::instance()->layout(), "btn_equip", "btn");
    serverSends(DseSoldierList{});
    EXPECT_NE(MarinePanel::instance(), nullptr);
}

TEST_F(SearchTabsTest, AListWithTheSameSceneOnlyBouncesItsImages) {
    givenPlayer(45);
    openSearch({{"a", WARD, 0, ""}}, 2);
    engine::Node* search = DecorationGeneratePanel::instance()->layout();
    sendList({{"a", WARD, 0, ""}}, 2);
    EXPECT_EQ(text(find(search, "title")), lang("DecGeneratePanel_txt_title_2"));
    EXPECT_LT(find(search, "img_2")->scale(), 1.0f);  // shrinking for its bounce
    steps(3);
    EXPECT_FLOAT_EQ(find(search, "img_2")->scale(), 1.0f);
    EXPECT_TRUE(shown(find(search, "img_2_1")));
    EXPECT_FALSE(shown(find(search, "img_3_1")));
}

}  // namespace
