/*
 * Tests the sweep from the pressed card to the result screen: how many battles it may run, what
 * stops it, the request it sends and what the reply does to the card. The fixture writes a VIP
 * table for the day's sweep limit and puts one stage in the list of BattleSweepSystem, behind an
 * empty entry at index 0. A sweep runs in a set order: the isOpen flag, openPanel, a button that
 * settles kind and expected count, then the result, which adds that count to the stage's attempts.
 */
#include "controller_env.h"

#include "channels/ViplDataLib.h"

#include "harbour/OilPanel.h"
#include "player/UseOrBuyPanel.h"
#include "profile/PlayerLevelUpPanel.h"

#include <fstream>

namespace {

using campaigntest::CampaignEnv;
namespace BSS = BattleSweepSystem;

class StageSweepTest : public CampaignEnv {
protected:
    // The deployment's VIP table with one row, the player's level 0, whose sweeps a day are n
    // (-1: no limit).
    void sweepsPerDay(int n) {
        // The row has twelve tab-separated columns: level 0, ten zeros for columns 2 to 11, and n
        // as the twelfth. A heading line and a line of column kinds come before it in the file.
        std::string row = "0";
        for (int column = 2; column <= 11; ++column) row += "\t0";
        row += "\t" + std::to_string(n) + "\n";
        std::string head = "level", kinds = "whole";
        // The comma makes both appends part of the loop, so headings and kinds stay the same
        // length.
        for (int column = 2; column <= 12; ++column) head += "\tc" + std::to_string(column), kinds += "\twhole";
        std::ofstream(writableDir() + "vip.txt", std::ios::binary) << head << "\n" << kinds << "\n" << row;
        ViplDataLib::processData(writableDir(), "vip.txt");
    }
    void SetUp() override {
        CampaignEnv::SetUp();
        ViplDataLib::load();
        PlayerOptData::setViplevel(0);
        // No sweep limit by default, so a test that does not set one is held back by attempts or
        // oil alone.
        sweepsPerDay(-1);
        PlayerOptData::setOil(100);
    }
    void TearDown() override {
        // Loaded again so that the one-row table does not outlast the test.
        ViplDataLib::load();
        CampaignEnv::TearDown();
    }
    // A capped stage (10 oil, 5 a day, 2 refills) with two attempts gone before the day's first
    // sweep, so that three are left, and `used` more gone, as the only card.
    MainStageOptData capped(int used, int bought = 0) {
        MainStageOptData s(StageDataLib::getDataById(100103), record(100103, 2 + used, 3, bought), false);
        auto& list = BSS::stageList();
        list.clear();
        // An empty entry takes the place of the campaign's own card, which puts the stage at index
        // 1, as in an opened list.
        list.emplace_back();
        list.push_back(s);
        return s;
    }
    // Unlike capped, used is the full count for today: 0 leaves five attempts, 4 leaves one.
    MainStageOptData fiveADay(int used) {
        MainStageOptData s(StageDataLib::getDataById(100202), record(100202, used), false);
        auto& list = BSS::stageList();
        list.clear();
        list.emplace_back();
        list.push_back(s);
        return s;
    }
    // openPanel uses the flag up, so it is set anew for each opening.
    void openSweep(const MainStageOptData& s, bool fromBack = false) {
        BSS::isOpen() = true;
        BSS::openPanel(s, CampaignDataLib::getDataById(2), fromBack);
    }
    static engine::Label* label(BasePanel* p, const char* name) { return p ? p->need<engine::Label>(name) : nullptr; }
    // The groups share the inner name txt_name, so the group is found first. A missing panel,
    // group or label gives an empty text, which then fails the comparison instead of crashing the
    // test.
    static std::string caption(BasePanel* p, const char* group) {
        auto* g = p ? p->need(group) : nullptr;
        auto* l = g ? toolkit::findWidget<engine::Label>(g, "txt_name") : nullptr;
        return l ? l->string() : "";
    }
    static engine::Node* groupButton(BasePanel* p, const char* group) {
        auto* g = p ? p->need(group) : nullptr;
        return g ? toolkit::findWidget<engine::Button>(g, "btn_red") : nullptr;
    }
    // Drops get the counts 10, 11, 12 and so on. With drops = 0 the reply has no drop list at all.
    static DseBattleStart battle(int gold, int exp, int drops) {
        DseBattleStart b;
        b.set_type(1);
        b.set_gold(gold);
        b.set_exp(exp);
        for (int i = 0; i < drops; ++i) {
            DropData* d = b.mutable_droplist()->add_droplist();
            d->set_type(3);
            d->set_count(10 + i);
        }
        return b;
    }
};

TEST_F(StageSweepTest, MultipleCountIsTheSmallestOfFiveAttemptsAndSweeps) {
    struct Case {
        int perDay, used, sweepsUsed, expected;
    };
    // The count is the smallest of 5, the attempts left and the sweeps left. No sweep limit leaves
    // the 3 attempts; 10 - 8 gives 2 sweeps; used = 2 leaves 1 attempt. With 12 of 10 sweeps used
    // the result is 0, not -2.
    const Case cases[] = {{-1, 0, 0, 3}, {10, 0, 8, 2}, {10, 2, 0, 1}, {10, 0, 10, 0}, {10, 0, 12, 0}};
    for (const Case& c : cases) {
        sweepsPerDay(c.perDay);
        PlayerOptData::setSweepCount(c.sweepsUsed);
        const auto five = BSS::getSweepCount(capped(c.used), BSS::SWEEP_TYPE_FIVE);
        EXPECT_EQ(five.count, c.expected) << c.perDay << "/" << c.used << "/" << c.sweepsUsed;
        EXPECT_EQ(five.text, lang("panel_sweep_btn_saodang", c.expected));
        // The caption for a single sweep reads 1 even in the cases where no sweep is left.
        EXPECT_EQ(BSS::getSweepCount(capped(c.used), BSS::SWEEP_TYPE_ONE).text, lang("panel_sweep_btn_saodang", 1));
    }
    PlayerOptData::setSweepCount(0);
    // The limit is still 10 from the last case, so 5 attempts and 10 sweeps leave the cap of 5.
    EXPECT_EQ(BSS::getSweepCount(fiveADay(0), BSS::SWEEP_TYPE_FIVE).count, 5);
}

TEST_F(StageSweepTest, ChecksShowEveryFailingMessage) {
    sweepsPerDay(3);
    PlayerOptData::setSweepCount(3);
    PlayerOptData::setOil(5);
    // No sweep, no attempt and too little oil at once: the check goes on after the first failure,
    // giving two toasts and the oil panel.
    EXPECT_FALSE(BSS::sweepCheck(capped(3)));
    EXPECT_EQ(toasts(), (std::vector<std::string>{lang("panel_sweep_windword_1"), lang("panel_sweep_windword_2")}));
    EXPECT_NE(OilPanel::instance(), nullptr);
    EXPECT_EQ(AlertLueduolingBuy::instance(), nullptr);

    // More sweeps used than the day allows counts as none left.
    PlayerOptData::setSweepCount(4);
    PlayerOptData::setOil(100);
    // Toasts pile up over the test, so the new one is told by the growth of the list.
    const size_t before = toasts().size();
    EXPECT_FALSE(BSS::sweepCheck(capped(0)));
    ASSERT_EQ(toasts().size(), before + 1);
    EXPECT_EQ(lastToast(), lang("panel_sweep_windword_1"));

    PlayerOptData::setSweepCount(0);
    PlayerOptData::setOil(30);
    EXPECT_TRUE(BSS::sweepCheck(capped(0), 3));  // oil exactly 3 x 10
    // Four sweeps would need 40 of the 30 oil. With two of item 1076 in the bag, the failed check
    // opens AlertLueduolingBuy, which stayed closed earlier when the bag had none.
    givenBag(1076, 2);
    EXPECT_FALSE(BSS::sweepCheck(capped(0), 4));
    ASSERT_NE(AlertLueduolingBuy::instance(), nullptr);
    EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 3);
}

TEST_F(StageSweepTest, NoAttemptLeftOffersAPurchaseOrToasts) {
    openSweep(capped(3));  // refills left: the purchase offer
    EXPECT_EQ(BattleSweepPanel::instance(), nullptr);
    EXPECT_NE(BuyStageCountPanel::instance(), nullptr);
    // Closed and flushed so that the offer is out of the way before the next opening.
    BuyStageCountPanel::close();
    BasePanel::flushClosed();

    openSweep(capped(3, 2));  // every refill bought
    EXPECT_EQ(lastToast(), lang("battleResult_saodang"));
    // The day's sweeps are now used up as well, 2 of 2, and the toast changes to the second
    // wording.
    sweepsPerDay(2);
    PlayerOptData::setSweepCount(2);
    openSweep(capped(3, 2));
    EXPECT_EQ(lastToast(), lang("battleResult_saodang_2"));

    // Without the card's flag nothing happens.
    BSS::openPanel(capped(0), nullptr, false);
    // The stage has three attempts left, so it is the spent flag alone that keeps the panel shut.
    EXPECT_EQ(BattleSweepPanel::instance(), nullptr);
}

// A stage whose card reads "No limit" (dayAtkCount -1) sweeps as often as the day's sweeps allow,
// however often it was fought today, and its result counts no attempts.
TEST_F(StageSweepTest, AStageWithoutADailyLimitSweepsFromItsCard) {
    online();
    PlayerOptData::setLevel(20);
    PlayerOptData::setSweepCount(0);
    ASSERT_EQ(StageDataLib::getDataById(100101)->dayAtkCount, -1);
    openStageList({MainStageOptData(StageDataLib::getDataById(100101), record(100101, 7, 3), false)});
    frames(2);
    EXPECT_EQ(cardText(stageCard(2), "liteFront", "txt_fight"), lang("panel_stageselect_normal_noLimit"));
    engine::Node* sweep = toolkit::findWidget(toolkit::findWidget(stageCard(2), "liteFront"), "btn_sweep");
    tap(toolkit::findWidget<engine::Button>(sweep, "btn_sweep"));
    auto* panel = BattleSweepPanel::instance();
    ASSERT_NE(panel, nullptr) << lastToast();
    // Seven fights today do not count against a stage without a limit, so the multiple sweep
    // offers the full 5.
    EXPECT_EQ(caption(panel, "btn_red_1"), lang("panel_sweep_btn_saodang", 5));
    tap(groupButton(panel, "btn_red_1"));
    EXPECT_EQ(toasts(), std::vector<std::string>{});
    const auto req = lastSent<DceBattleStart>("DceBattleStart");
    EXPECT_EQ(req.targetid(), "100101");
    // The multiple sweep goes out as 2, whatever the number of battles it stands for.
    EXPECT_EQ(req.sweep(), 2);

    DseBattleStartBySweep reply;
    for (int i = 0; i < 5; ++i) *reply.add_battlelist() = battle(100, 50, 1);
    serverSends(reply);
    BasePanel::flushClosed();
    auto* result = BattleSweepResultPanel::instance();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(label(result, "txt_num")->string(), lang("panel_stageselect_normal_noLimit"));
    EXPECT_EQ(cardText(stageCard(2), "liteFront", "txt_fight"), lang("panel_stageselect_normal_noLimit"));
    // Even after five more fights, the next sweep is offered at full size.
    EXPECT_EQ(caption(result, "btn_again"), lang("panel_sweep_btn_saodang", 5));
}

TEST_F(StageSweepTest, NoSweepLeftShowsOnlyAnOkButton) {
    sweepsPerDay(5);
    PlayerOptData::setSweepCount(5);
    // Three attempts remain but the day's 5 sweeps are used. The panel still opens, with a message
    // in place of the choice, whereas a stage without attempts does not get this far.
    openSweep(capped(0));
    auto* panel = BattleSweepPanel::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(label(panel, "saodang")->string(), lang("panel_sweep_windword_1"));
    EXPECT_EQ(caption(panel, "btn_red_2"), lang("alert_ok"));
    EXPECT_FALSE(panel->need("btn_red_1")->isVisible());
    tap(groupButton(panel, "btn_red_2"));
    BasePanel::flushClosed();
    EXPECT_EQ(BattleSweepPanel::instance(), nullptr);
}

TEST_F(StageSweepTest, MultipleSweepSendsAndTheResultCountsItsBattles) {
    online();
    PlayerOptData::setSweepCount(0);
    const MainStageOptData stage = capped(0);
    // The list has to be on screen, because the test later reads the redrawn card and not just its
    // data.
    openStageList({stage});
    openSweep(stage, true);
    auto* panel = BattleSweepPanel::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(label(panel, "saodang")->string(), lang("panel_sweep_txt_saodangcount"));
    EXPECT_EQ(caption(panel, "btn_red_1"), lang("panel_sweep_btn_saodang", 3));
    tap(groupButton(panel, "btn_red_1"));
    const auto req = lastSent<DceBattleStart>("DceBattleStart");
    EXPECT_EQ(req.type(), 1);
    EXPECT_EQ(req.targetid(), "100103");
    EXPECT_EQ(req.sweep(), 2);
    EXPECT_EQ(BSS::type(), BSS::SWEEP_TYPE_FIVE);

    // Four rewards make two rows; a battle without rewards has its title only.
    DseBattleStartBySweep reply;
    *reply.add_battlelist() = battle(200, 100, 4);
    *reply.add_battlelist() = battle(210, 110, 0);
    serverSends(reply);
    // The reply is written to the log whole, both battles with their rewards.
    const auto lines = platform::Log::captured();
    // The three texts must stand in one log line, so a reply split over several entries would not
    // pass.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("DseBattleStartBySweep") != std::string::npos && l.find("gold: 200") != std::string::npos &&
               l.find("gold: 210") != std::string::npos;
    }));
    BasePanel::flushClosed();
    EXPECT_EQ(BattleSweepPanel::instance(), nullptr);
    auto* result = BattleSweepResultPanel::instance();
    ASSERT_NE(result, nullptr);
    // The entry in the shared list is the one that is updated; the local stage is an earlier copy.
    const MainStageOptData& card = BSS::stageList()[1];
    // Two attempts gone and three expected make 5, although the reply holds two battles.
    EXPECT_EQ(card.todayCount(), 5);  // the expected count, not the records received
    // The stage's card is drawn again with the attempts spent, on the side the sweep came from.
    EXPECT_EQ(cardText(stageCard(2), "liteFront", "txt_fight"), lang("panel_stageselect_normal_fightNum", "0/5"));
    EXPECT_TRUE(backShown(stageCard(2)));
    EXPECT_EQ(label(result, "txt_num")->string(), "0/5");
    EXPECT_EQ(label(result, "txt_num")->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(label(result, "txt_sweepNum")->string(), lang("panel_sweep_txt_saodangcount1"));

    ASSERT_NE(result->listNode(), nullptr);
    const auto& rows = result->listNode()->children();
    ASSERT_EQ(rows.size(), 4u);  // title, 2 reward rows, title
    // A row holds three rewards, so the fourth starts the second row in item_1 and the places
    // after it stay hidden.
    auto* second = dynamic_cast<LayoutLoader::Group*>(rows[2].get());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->getChild("item_1")->isVisible());
    EXPECT_FALSE(second->getChild("item_2")->isVisible());
    auto* title = dynamic_cast<LayoutLoader::Group*>(rows[3].get());
    // Titles number the battles from 1, and the battle without rewards keeps its number and its
    // gold.
    EXPECT_EQ(title->getChild<engine::Label>("txt_battle")->string(), lang("panel_sweep_result_title", 2));
    EXPECT_EQ(title->getChild<engine::Label>("txt_gold")->string(), "210");

    // Sweep again with no attempt left: the caption reads 5 and, on this type-3 stage, stays usable
    // to reach the purchase offer.
    EXPECT_EQ(caption(result, "btn_again"), lang("panel_sweep_btn_saodang", 5));
    tap(groupButton(result, "btn_again"));
    EXPECT_NE(BuyStageCountPanel::instance(), nullptr);
}

TEST_F(StageSweepTest, SweepAgainIsGreyedOnAPlainStageWithNothingLeft) {
    PlayerOptData::setSweepCount(0);
    fiveADay(4);  // a plain card: 5 a day, 4 used
    BSS::isOpen() = true;
    // The list's own entry is passed here, not a copy.
    BSS::openPanel(BSS::stageList()[1], CampaignDataLib::getDataById(2), false);
    ASSERT_NE(BattleSweepPanel::instance(), nullptr);
    tap(groupButton(BattleSweepPanel::instance(), "btn_red_2"));  // offline: the request is lost
    // The kind of sweep is settled by the press itself, so it holds even though the request is not
    // delivered.
    EXPECT_EQ(BSS::type(), BSS::SWEEP_TYPE_ONE);
    // No reply can arrive offline, so the result is opened by hand. It adds the one expected
    // battle to the 4 used.
    BSS::openSweepResultPanel({battle(1, 1, 0)});
    auto* result = BattleSweepResultPanel::instance();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(BSS::stageList()[1].todayCount(), 5);
    EXPECT_EQ(label(result, "txt_num")->string(), "0/5");
    // The caption follows the kind of the last sweep: 1 after a single one, where the multiple
    // sweep in the test before gives 5.
    EXPECT_EQ(caption(result, "btn_again"), lang("panel_sweep_btn_saodang", 1));
    auto* again = dynamic_cast<engine::Button*>(groupButton(result, "btn_again"));
    ASSERT_NE(again, nullptr);
    // This stage offers no refill to buy, so the button is disabled, unlike on the capped stage.
    EXPECT_FALSE(again->isEnabled());
}

TEST_F(StageSweepTest, LevelReachedBySweepShowsTheLevelUp) {
    PlayerOptData::setLevel(21);
    PlayerOptData::setLevelUpFlag(true);
    capped(0);
    BSS::isOpen() = true;
    BSS::openPanel(BSS::stageList()[1], nullptr, false);
    // Takes the place of a button press by settling one battle as the expected count.
    BSS::getRealBattleCount(1);
    BSS::openSweepResultPanel({battle(1, 1, 1)});
    ASSERT_NE(PlayerLevelUpPanel::instance(), nullptr);
    EXPECT_EQ(PlayerLevelUpPanel::instance()->level(), 21);
    // Showing the level-up uses the flag up, so it does not appear again with the next result.
    EXPECT_FALSE(PlayerOptData::getLevelUpFlag());
    EXPECT_EQ(BSS::stageList()[1].todayCount(), 3);  // the two before the sweep and its one
}

}  // namespace
