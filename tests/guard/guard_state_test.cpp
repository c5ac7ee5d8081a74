// The oil field's record and replies as the client reads them from the wire: a running sweep's
// progress and a finished one settled, the counts left, each result code's toast, the chest list,
// the purchase prices and the sweep dialog's typed stage, and the new day asked at midnight. The
// whole module list, connected to the in-process peer, on the test clock.

#include "arena/arena_env.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "guard/BuyGuardPanel.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOilFieldPopups.h"
#include "guard/GuardOptData.h"
#include "guard/GuardSystem.h"
#include "guard/GuardTables.h"
#include "guard/QuestionDataLib.h"
#include "player/PlayerOptData.h"

#include "guard.pb.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace arenatest;
using Config_LocaleText::lang;

class GuardStateTest : public ArenaEnv {
protected:
    void sendRun(int cur, int max, int sweepstart = 0, int sweepend = 0, long long sweeptime = 0) {
        DseEnterGuard m;
        m.set_curstage(cur);
        m.set_maxstage(max);
        m.set_sweepstart(sweepstart);
        m.set_sweepend(sweepend);
        m.set_sweeptime(static_cast<int>(sweeptime));
        serverSends(m);
    }
    static const GuardOptData& record() { return *GuardOptData::getGuardData(); }
    int count(const std::string& name) {
        int n = 0;
        for (const auto& s : sent()) n += s == name;
        return n;
    }
    // The toast a reply shows, or "" for none.
    std::string toastOf(const google::protobuf::Message& m) {
        GlobalSystem::loadToasts();
        serverSends(m);
        return lastToast();
    }
};

TEST_F(GuardStateTest, ARunningSweepShowsTheStagesItHasClearedAndAFinishedOneIsSettled) {
    const long long now = at(12, 0, 0);
    struct Case {
        long long began;
        bool running;
        int curstage;
        long long left;
    };
    // Stages 11 to 20: 300 s. 100 s gone is 3.33 stages, 105 s is 3.5 and rounds up; a start
    // in the future counts as none gone.
    for (const Case c : {Case{now - 100, true, 13, 200}, Case{now - 105, true, 14, 195}, Case{now + 50, true, 10, 300},
                         Case{now - 300, false, 20, 0}}) {
        SCOPED_TRACE(c.began - now);
        clockAt(now);
        sent();
        sendRun(9, 25, 11, 20, c.began);
        EXPECT_EQ(record().isInSkip, c.running);
        EXPECT_EQ(record().data.curstage(), c.curstage);
        if (c.running) {
            EXPECT_NEAR(GuardOilFieldPanel::diffTime(), c.left, 1);
            EXPECT_EQ(count("DceGuardStage"), 0);
        } else {
            const auto settle = lastSent<DceGuardStage>("DceGuardStage");
            EXPECT_EQ(settle.endid(), 0);
            EXPECT_FALSE(settle.sweep());
        }
    }
    // Nobody asked for the screen: the records opened nothing.
    EXPECT_EQ(GuardOilFieldPanel::instance(), nullptr);
}

TEST_F(GuardStateTest, BattlesAndResetsLeftAreCountedAsTheServerSentThem) {
    DseEnterGuard m;
    m.set_buychangecnt(1);
    m.set_changecnt(2);
    m.set_costbuychangecnt(0);
    m.set_buyresetcount(0);
    m.set_resetcount(2);
    serverSends(m);
    EXPECT_EQ(record().battleTimes, 1);
    EXPECT_EQ(record().resetTimes, 0);
    m.set_changecnt(4);  // not clamped
    serverSends(m);
    EXPECT_EQ(record().battleTimes, -1);
}

TEST_F(GuardStateTest, EachResultCodeShowsItsToast) {
    const std::string none;
    for (int vip : {12, 13}) {
        PlayerOptData::setViplevel(vip);
        const std::string limit = lang(vip < 13 ? "panel_oil_txt_windword_5" : "panel_oil_txt_windword_4");
        const std::vector<std::pair<std::pair<int, int>, std::string>> buys = {
            {{0, 3}, lang("panel_oilfiled_skip_7")}, {{0, 2}, lang("panel_oil_txt_windword_1")}, {{1, 2}, limit},
            {{3, 2}, limit}, {{2, 2}, lang("panel_oil_txt_windword_2")}, {{4, 2}, lang("panel_oilfiled_buy_7")},
            {{5, 3}, lang("panel_oilfiled_buy_8")}, {{9, 2}, none}};
        for (const auto& [codeType, toast] : buys) {
            SCOPED_TRACE("buy " + std::to_string(codeType.first) + " vip " + std::to_string(vip));
            DseBuyGuard m;
            m.set_res(codeType.first);
            m.set_type(codeType.second);
            EXPECT_EQ(toastOf(m), toast);
        }
        const std::vector<std::pair<int, std::string>> resets = {
            {0, lang("panel_oilfiled_reset_0")}, {1, lang("panel_oilfiled_reset_1")}, {2, lang("panel_oil_txt_windword_2")},
            {3, limit}, {4, lang("panel_oilfiled_buy_7")}, {7, none}};
        for (const auto& [code, toast] : resets) {
            SCOPED_TRACE("reset " + std::to_string(code) + " vip " + std::to_string(vip));
            DseResetGuard m;
            m.set_res(code);
            EXPECT_EQ(toastOf(m), toast);
        }
    }

    // A refused sweep is explained from the target and the record.
    struct Stage {
        int cur, max, endID;
        bool sweep;
        int res;
        std::string toast;
    };
    for (const Stage& c : {Stage{8, 25, 30, true, 1, lang("panel_oilfiled_skip_5", 25)},
                           Stage{8, 20, 5, true, 1, lang("panel_oilfiled_skip_4", 9)},
                           Stage{20, 20, 5, true, 1, lang("panel_oilfiled_skip_4", 20)},
                           Stage{8, 20, 12, true, 1, none},
                           Stage{8, 20, 12, true, 0, lang("panel_oilfiled_skip_6")},
                           Stage{8, 20, 0, false, 0, lang("panel_oilfiled_txt_btn_3")}}) {
        SCOPED_TRACE(std::to_string(c.endID) + " of " + std::to_string(c.cur) + "/" + std::to_string(c.max));
        sendRun(c.cur, c.max);
        DseGuardStage m;
        m.set_res(c.res);
        m.set_endid(c.endID);
        m.set_sweep(c.sweep);
        EXPECT_EQ(toastOf(m), c.toast);
    }
}

TEST_F(GuardStateTest, TheChestListTakesTheStagesWithAChestInOrder) {
    const auto& chests = DefenceStageRewardData::getDropList();
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0].id, 5);
    EXPECT_EQ(chests[1].id, 10);
    EXPECT_FALSE(chests[0].itemData.empty());
    EXPECT_EQ(&DefenceStageRewardData::getDropList(), &chests);  // built once
}

TEST_F(GuardStateTest, PurchasePricesFollowTheRecord) {
    DseEnterGuard m;
    for (auto [bought, price] : {std::pair{0, 200}, {1, 500}, {2, 1000}, {3, 0}}) {
        m.set_buyresetcount(bought);
        serverSends(m);
        EXPECT_EQ(BuyGuardPanel::price(BuyGuardPanel::MODE_RESET), price) << bought;
    }
    m.set_buychangecnt(4);
    serverSends(m);
    EXPECT_EQ(BuyGuardPanel::price(BuyGuardPanel::MODE_BATTLE), 50);
    m.set_curstage(13);
    m.set_sweepend(20);
    serverSends(m);
    EXPECT_EQ(BuyGuardPanel::price(BuyGuardPanel::MODE_FINISH), 7);
    // Opening it twice keeps the first.
    BuyGuardPanel::open(BuyGuardPanel::MODE_BATTLE);
    BuyGuardPanel* first = BuyGuardPanel::instance();
    BuyGuardPanel::open(BuyGuardPanel::MODE_RESET);
    EXPECT_EQ(BuyGuardPanel::instance(), first);
    EXPECT_EQ(first->mode(), BuyGuardPanel::MODE_BATTLE);
}

TEST_F(GuardStateTest, TheSweepDialogSendsTheTypedStageAsAWholeNumber) {
    sendRun(2, 8);
    for (auto [typed, stage] : {std::pair{"abc", 0}, {"7", 7}, {"250", 250}, {"6.5", 7}}) {
        SCOPED_TRACE(typed);
        sent();
        GuardSkipPanel::open();
        ASSERT_NE(GuardSkipPanel::instance(), nullptr);
        EXPECT_EQ(GuardSkipPanel::instance()->box()->text(), "8");
        GuardSkipPanel::instance()->box()->setText(typed);
        tap(GuardSkipPanel::instance()->layout(), "confirmBt", "btn_red");
        EXPECT_EQ(GuardSkipPanel::instance(), nullptr);
        const auto m = lastSent<DceGuardStage>("DceGuardStage");
        EXPECT_EQ(m.endid(), stage);
        EXPECT_TRUE(m.sweep());
        seconds(3.5);  // the peer does not answer: the busy overlay times out
    }
    GuardSkipPanel::open();
    GuardSkipPanel::instance()->box()->setText("");
    tap(GuardSkipPanel::instance()->layout(), "confirmBt", "btn_red");
    EXPECT_NE(GuardSkipPanel::instance(), nullptr) << "an empty box does nothing";
    EXPECT_EQ(count("DceGuardStage"), 0);
}

// The server's own rank message opens the screen only while the oil-field flag is set.
TEST_F(GuardStateTest, TheServersRankMessageOpensTheScreenOnceWhenFlagged) {
    sendRun(3, 6);
    DseGetGuardRank rank;
    rank.set_rank(4);
    serverSends(rank);
    EXPECT_EQ(GuardOilFieldPanel::instance(), nullptr);
    GuardSystem::setGuardOilPanelFlag(true);
    serverSends(rank);
    ASSERT_NE(GuardOilFieldPanel::instance(), nullptr);
    EXPECT_TRUE(GuardOptData::getIsOpen());
    EXPECT_FALSE(GuardSystem::getGuardOilPanelFlag());
    GuardOilFieldPanel::onCloseBtnClicked();
    serverSends(rank);
    EXPECT_EQ(GuardOilFieldPanel::instance(), nullptr);
}

// The new day is asked at the second 00:00:00 of the display clock, each time the clock shows
// it; a clock set over midnight by a reply asks nothing that day.
TEST_F(GuardStateTest, TheNewDayIsAskedAtEachMidnightSecondTheClockShows) {
    clockAt(at(23, 59, 58));
    seconds(1.5);
    EXPECT_EQ(count("DceNewDay"), 0);
    seconds(2);
    EXPECT_EQ(count("DceNewDay"), 1);
    clockAt(at(23, 59, 59));
    seconds(3);
    EXPECT_EQ(count("DceNewDay"), 1);

    clockAt(at(23, 0, 0) + 86400);
    seconds(2);
    clockAt(at(0, 0, 40) + 2 * 86400);  // a reply that jumps over midnight
    seconds(2);
    EXPECT_EQ(count("DceNewDay"), 0);
}


// A cell whose number no int holds (a bad row of an update archive) reads as the reader's other bad
// cells do, 0, and never as an undefined conversion; the others round to the nearest, halves upward.
TEST_F(GuardStateTest, TableCellsBeyondTheRangeOfAnIntReadAsBadCells) {
    const std::string folder = writableDir() + "tables/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "defenceStageData.txt")
        << "id\tconditionsType\tcoefficient\tfleet1\tfleet2\tfleet3\tfleet4\tfleet5\tfleet6\tpower\tboss\n"
           "int\tint\tint\tval\tval\tval\tval\tval\tval\tint\tint\n"
           "7\t8888888881\t2.5\t5001\t0\t0\t0\t0\t0\t1200\t-2147483648.6\n"
           "8888888881\t-2.5\tabc\t5001\t0\t0\t0\t0\t0\t1200\t1e300\n";
    std::ofstream(folder + "questionLibData.txt") << "id\tquestion\tanswerA\tanswerB\tanswerC\n"
                                                     "int\tval\tval\tval\tval\n"
                                                     "-8888888881\tq\ta\tb\tc\n";
    DefenceStageData::processData(folder, "defenceStageData.txt");
    QuestionDataLib::processData(folder, "questionLibData.txt");

    const DefenceStageRow* seven = DefenceStageData::getDataById(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->conditionsType, 0);
    EXPECT_EQ(seven->coefficient, 3);
    EXPECT_EQ(seven->boss, 0) << "below the least int once rounded";
    const DefenceStageRow* bad = DefenceStageData::getDataById(0);
    ASSERT_NE(bad, nullptr) << "the row whose id no int holds is row 0, as a row without an id";
    EXPECT_EQ(bad->conditionsType, -2);
    EXPECT_EQ(bad->coefficient, 0);
    EXPECT_EQ(bad->boss, 0);
    EXPECT_NE(QuestionDataLib::getQuestionDataById(0), nullptr);
}

}  // namespace
