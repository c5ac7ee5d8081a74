/*
 * Checks the research screen from the server messages that feed it to the texts, colours and
 * buttons on its cards, and the badge that lights the research centre's flag in the harbour. A tap
 * on the building raises an open flag and sends two requests; the science list that answers builds
 * the screen and clears the flag, while a list that comes with the flag clear updates the stored
 * levels only. Cards compare their costs with the player's gold and the research items in the bag,
 * and do so again on a refresh event or a new bag list. The cost table, the science records, the
 * bag and the player are shared static state, so a test sets them before the step that reads them.
 */
#include "harbour_env.h"

#include "frame/EventDefines.h"
#include "harbour/ScienceCenterPanel.h"

namespace {

using harbourtest::HarbourEnv;

constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

class ScienceCentreTest : public HarbourEnv {
protected:
    // Builds the server's list by position: entry 0 is the level of science 1, and so on. With {3,
    // 0, 0, 0, 0} science 1 is at level 3.
    static DseScienceList levels(std::vector<int> l) {
        DseScienceList m;
        for (int v : l) m.add_levels(v);
        return m;
    }
    // The research centre's tap and the science list that answers it.
    void openWith(std::vector<int> l) {
        // Follows the real order, because the list alone would open nothing: the tap has to raise
        // the open flag first. The caller must have gone online and set a level of 14 or more,
        // below which the tap is refused.
        enterHarbour();
        tapBuilding(BUILD_TECH);
        EXPECT_EQ(sent(), (std::vector<std::string>{"DcePropList", "DceScienceList"}));
        serverSends(levels(std::move(l)));
        ASSERT_NE(ScienceCenterPanel::instance(), nullptr);
    }
    // Science ids start at 1 and the cards at index 0. The screen must be open, as its instance is
    // dereferenced here.
    static const ScienceCenterPanel::Card& card(int id) {
        return ScienceCenterPanel::instance()->cards().at(static_cast<size_t>(id - 1));
    }
    // A node under a hidden parent counts as not shown, and so does a null one.
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
};

TEST_F(ScienceCentreTest, PricesAboveTenThousandShowInThousands) {
    struct Case {
        int price;
        const char* text;
    };
    // 10000 itself is still written in full; from 10001 the price is divided by 1000 and the rest
    // dropped, so 125999 gives 125K and not 126K.
    for (const Case& c : {Case{999, "999"}, Case{10000, "10000"}, Case{10001, "10K"}, Case{12000, "12K"},
                          Case{125999, "125K"}})
        EXPECT_EQ(ScienceCenterPanel::priceText(c.price), c.text) << c.price;
}

TEST_F(ScienceCentreTest, BadgeNeedsLevelFourteenAndAnAffordableNextLevel) {
    struct Case {
        int playerLevel;
        long long gold;
        int items;
        std::vector<int> sciences;
        bool badge;
    };
    // Each refused case up to level 20 falls short on one point while the rest is sufficient: the
    // player's level, the gold, the level cap or the items. The pair with 4 and 5 items differs in
    // nothing else, which fixes the limit at exactly 5.
    const std::vector<Case> cases = {
        {13, 1000000, 100, {0, 0, 0, 0, 0}, false},   // below the badge level
        {14, 1000000, 0, {0, 0, 0, 0, 0}, true},      // level 1 costs gold only
        {14, 100, 0, {0, 0, 0, 0, 0}, false},         // 200 gold is the cheapest
        {20, 1000000, 100, {20, 20, 20, 20, 20}, false},  // level 21 is above the player
        {20, 1000000, 4, {9, 9, 9, 9, 9}, false},     // level 10 asks for 5 research items
        {20, 1000000, 5, {9, 9, 9, 9, 9}, true},
        {60, 1000000000, 1000, {50, 50, 50, 50, 50}, false},  // every science finished
    };
    for (const Case& c : cases) {
        // Player and bag come first, because the badge is read straight after processData() and
        // has to reflect them.
        givenPlayer(c.playerLevel, c.gold);
        givenResearchItems(c.items);
        ScienceOptData::processData(c.sciences);
        EXPECT_EQ(CanUseSystem::getScienceUseFlag(), c.badge) << c.playerLevel << " " << c.gold << " " << c.items;
    }
}

TEST_F(ScienceCentreTest, BadgeLightsTheResearchCentreFlag) {
    givenPlayer(14, 1000000);
    enterHarbour();
    ScienceOptData::processData({0, 0, 0, 0, 0});
    EXPECT_TRUE(BaseScene::shown()->titleList().at(BUILD_TECH)->flagImg()->isVisible());
    givenPlayer(13, 1000000);
    // Works the badge out again from the levels already stored, so a change of player level shows
    // without a new science list.
    ScienceOptData::tips();
    EXPECT_FALSE(BaseScene::shown()->titleList().at(BUILD_TECH)->flagImg()->isVisible());
}

TEST_F(ScienceCentreTest, ABagListThatBringsTheMissingResearchItemLightsTheFlagAtOnce) {
    online();
    givenPlayer(20, 1000000);
    enterHarbour();
    // One item short of the 5 needed, so the flag must be dark before the bag list arrives;
    // otherwise the last check would prove nothing.
    givenResearchItems(4);
    ScienceOptData::processData({9, 9, 9, 9, 9});  // level 10 asks for 5 research items
    engine::Node* flag = BaseScene::shown()->titleList().at(BUILD_TECH)->flagImg();
    ASSERT_FALSE(flag->isVisible());
    DsePropList bag;
    PropData* item = bag.add_proplist();
    item->set_id(ScienceDataLib::RESEARCH_ITEM);
    item->set_count(5);
    // The bag list is the only thing that happens between the two checks. No science list, tap or
    // refresh event helps the flag along.
    serverSends(bag);
    EXPECT_TRUE(flag->isVisible());
}

TEST_F(ScienceCentreTest, CardsShowLevelsBonusesAndNextPrices) {
    online();
    givenPlayer(30, 15000);
    givenResearchItems(3);
    // By position this gives ammunition 0, aviation 9, machinery 3 and steel 50, which puts a
    // first level, a level needing items, a middle one and a finished one on the same screen.
    openWith({0, 9, 3, 0, 50});
    EXPECT_FALSE(ScienceSystem::isOpenFlag());
    ASSERT_EQ(ScienceCenterPanel::instance()->cards().size(), 5u);

    // Ammunition at 0: gold only, at y -100, affordable.
    const auto& ammo = card(ScienceDataLib::AMMO);
    EXPECT_EQ(ammo.level->string(), lang("banshuduiying_dengji") + ":0");
    EXPECT_EQ(ammo.effect->string(), lang("panel_science_science_danyao"));
    EXPECT_EQ(ammo.value->string(), "+0");
    EXPECT_FALSE(shown(ammo.needItem));
    // The gold line sits at -100 when it stands alone and at -80 when the item line is shown with
    // it, as on the aviation card.
    EXPECT_FLOAT_EQ(ammo.needGold->position().y, -100);
    EXPECT_EQ(ammo.goldText->string(), "300");
    EXPECT_TRUE(ammo.button->isEnabled());

    // Aviation at 9: level 10 costs 20200 gold and 5 items; neither is held.
    const auto& air = card(ScienceDataLib::AIR);
    // Bonuses grow by a fixed step for each level: aviation 9 * 10 = 90, machinery 3 * 4 = 12,
    // steel 50 * 30 = 1500.
    EXPECT_EQ(air.value->string(), "+90");
    EXPECT_TRUE(shown(air.needItem));
    EXPECT_FLOAT_EQ(air.needGold->position().y, -80);
    // 20200 is above ten thousand, so it is shortened to 20K. It is red because the player holds
    // 15000, and the item count is red because 3 are held of 5.
    EXPECT_EQ(air.goldText->string(), "20K");
    EXPECT_EQ(air.goldText->color(), kRed);
    EXPECT_EQ(air.itemText->string(), "X5");
    EXPECT_EQ(air.itemText->color(), kRed);
    EXPECT_FALSE(air.button->isEnabled());

    EXPECT_EQ(card(ScienceDataLib::MACHINE).value->string(), "+12");
    // Steel at its last level: no prices, no button.
    const auto& steel = card(ScienceDataLib::IRON);
    EXPECT_EQ(steel.value->string(), "+1500");
    EXPECT_FALSE(shown(steel.needGold));
    EXPECT_FALSE(shown(steel.needItem));
    EXPECT_FALSE(shown(steel.buttonGroup));

    auto* total = ScienceCenterPanel::instance()->getChild("total");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(toolkit::findWidget<engine::Label>(toolkit::findWidget(total, "total_gold"), "txt_gold")->string(),
              "15000");
    EXPECT_EQ(toolkit::findWidget<engine::Label>(toolkit::findWidget(total, "total_item"), "txt_item")->string(), "3");

    // A second science list while open builds no second screen.
    ScienceSystem::SetScienceSystem_Open(true);
    serverSends(levels({0, 9, 3, 0, 50}));
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
}

TEST_F(ScienceCentreTest, UpgradeSendsAndEachReplyReenablesWithItsToast) {
    online();
    givenPlayer(30, 1000000);
    openWith({0, 0, 0, 0, 0});
    tap(card(ScienceDataLib::IRON).button);
    EXPECT_EQ(lastSent<DceUpgradeScience>("DceUpgradeScience").id(), ScienceDataLib::IRON);
    // Stays off until a reply comes, so one upgrade can't be asked for twice in the meantime.
    EXPECT_FALSE(card(ScienceDataLib::IRON).button->isEnabled());

    struct Case {
        int res;
        std::string toast;
    };
    // Result 0 is success, and its toast ends with the gain of one steel level, 30. The other
    // listed codes have a text each, except 4, which stands for a code without one: it shows no
    // toast but must still give the button back.
    const std::vector<Case> cases = {
        {0, lang("panel_science_science_txt_windword_add_5") + "+30"},
        {1, lang("panel_science_science_txt_windword_2")},
        {2, lang("panel_science_science_txt_windword_3")},
        {3, lang("panel_science_science_txt_windword_4")},
        {5, lang("panel_science_science_txt_windword_5")},
        {10, lang("panel_science_science_txt_windword_6")},
        {4, ""},
    };
    for (const Case& c : cases) {
        GlobalSystem::loadToasts();
        // Each reply turns the button on, so it is put off again by hand; otherwise only the first
        // case would test anything.
        card(ScienceDataLib::IRON).button->setEnabled(false);
        DseUpgradeScience reply;
        reply.set_id(ScienceDataLib::IRON);
        reply.set_res(c.res);
        serverSends(reply);
        EXPECT_EQ(lastToast(), c.toast) << c.res;
        EXPECT_TRUE(card(ScienceDataLib::IRON).button->isEnabled()) << c.res;
        if (c.res == 0) {
            EXPECT_EQ(lastToastColor(), (engine::Color3B{0, 255, 0}));
        } else if (!c.toast.empty()) {
            EXPECT_EQ(lastToastColor(), kWhite) << c.res;
        }
    }
}

TEST_F(ScienceCentreTest, RefreshFollowsGoldAndTheLastUpgrade) {
    online();
    givenPlayer(60, 100);
    givenResearchItems(1000);
    // Steel starts one below its last level, so a single upgrade finishes it. Ammunition's next
    // level costs 300 gold against the 100 held, hence the red price.
    openWith({0, 0, 0, 0, 49});
    // The reference is kept across the refresh below, so the test relies on a refresh changing the
    // cards in place and not building new ones.
    const auto& ammo = card(ScienceDataLib::AMMO);
    EXPECT_EQ(ammo.goldText->color(), kRed);
    EXPECT_FALSE(ammo.button->isEnabled());

    PlayerOptData::setGold(1000000000);
    // The cards are checked only after this event, which is what makes them read the new gold.
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
    EXPECT_EQ(ammo.goldText->color(), kWhite);
    EXPECT_TRUE(ammo.button->isEnabled());

    // Steel's last upgrade: the refresh after the new list takes its prices and button away.
    tap(card(ScienceDataLib::IRON).button);
    EXPECT_EQ(lastSent<DceUpgradeScience>("DceUpgradeScience").id(), ScienceDataLib::IRON);
    DseUpgradeScience reply;
    reply.set_id(ScienceDataLib::IRON);
    reply.set_res(0);
    serverSends(reply);
    // The reply reports the result and the list carries the new level 50, so both are sent, in
    // that order.
    serverSends(levels({0, 0, 0, 0, 50}));
    const auto& steel = card(ScienceDataLib::IRON);
    EXPECT_EQ(steel.value->string(), "+1500");
    EXPECT_FALSE(shown(steel.needGold));
    EXPECT_FALSE(shown(steel.buttonGroup));
    EXPECT_EQ(steel.costGold, 0);
}

TEST_F(ScienceCentreTest, GoldOnlyLevelKeepsItsItemCountForTheRefresh) {
    const std::string dir = writableDir() + "/harbour_science/";
    platform::FileSystem::makeDirs(dir);
    std::FILE* f = std::fopen((dir + "scienceData.txt").c_str(), "w");
    // Two heading lines come before the data. The row for level 1 has the same three numbers for
    // each of the five sciences, and the last of them, 7, is the item count that the card is
    // checked for below.
    std::fputs("level\ta\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\n"
               "desc\td\td\td\td\td\td\td\td\td\td\td\td\td\td\td\n"
               "1\t100\t0\t7\t100\t0\t7\t100\t0\t7\t100\t0\t7\t100\t0\t7\n",
               f);
    // Closing writes out the buffered text, so it has to come before processData() reads the file.
    std::fclose(f);
    // Replaces the shared cost table, and does so before the screen opens, because the cards take
    // their costs from it.
    ScienceDataLib::processData(dir, "scienceData.txt");
    online();
    givenPlayer(30, 1000);
    openWith({0, 0, 0, 0, 0});
    // Only the gold line shows, yet the card keeps the level's item count of 7, and the refresh that
    // follows the science list compares it with the bag: no research items, the button is off.
    EXPECT_FALSE(shown(card(ScienceDataLib::AMMO).needItem));
    EXPECT_EQ(card(ScienceDataLib::AMMO).costCount, 7);
    EXPECT_FALSE(card(ScienceDataLib::AMMO).button->isEnabled());
    // A bag list with seven of them turns it on.
    DsePropList bag;
    PropData* items = bag.add_proplist();
    items->set_id(ScienceDataLib::RESEARCH_ITEM);
    items->set_count(7);
    // No refresh event is sent by hand here: the arrival of the bag list is enough to make the
    // open card compare 7 with 7.
    serverSends(bag);
    EXPECT_TRUE(card(ScienceDataLib::AMMO).button->isEnabled());
}

TEST_F(ScienceCentreTest, ClosedScreenIgnoresRepliesAndRefreshes) {
    online();
    givenPlayer(30, 1000000);
    openWith({0, 0, 0, 0, 0});
    tap(ScienceCenterPanel::instance()->getChild("top"));
    // Closing is completed by the flush, so the instance is checked only after it.
    BasePanel::flushClosed();
    EXPECT_EQ(ScienceCenterPanel::instance(), nullptr);
    DseUpgradeScience reply;
    reply.set_id(1);
    // With the screen open, result 1 would show a toast, as the upgrade test proves, so an empty
    // text here means that the reply was ignored.
    reply.set_res(1);
    serverSends(reply);
    EXPECT_EQ(lastToast(), "");
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
    // A list while the flag is clear updates the records only.
    serverSends(levels({3, 0, 0, 0, 0}));
    EXPECT_EQ(ScienceCenterPanel::instance(), nullptr);
    EXPECT_EQ(ScienceOptData::getOptDataById(1)->serverData, 3);
}

}  // namespace
