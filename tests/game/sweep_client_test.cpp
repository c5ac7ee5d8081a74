// Sweeping as the level-30 player does against the stand-in: a stage without a daily limit sweeps
// as its card reads it, and the result window shows the sweeps left after the sweep.

#include "client_env.h"

#include "support/NodeCheck.h"

namespace {

using clienttest::ClientTest;

class SweepClientTest : public ClientTest {
protected:
    // The stage card's sweep button, then the window's single (btn_red_2) or multiple (btn_red_1)
    // sweep, until the result window shows.
    void sweep(int stageId, const char* button) {
        tap(stageButton(stageId, "btn_sweep", "btn_sweep"));
        ASSERT_TRUE(playUntil([] { return BattleSweepPanel::instance() != nullptr; })) << "the sweep window";
        play(5);
        tap(toolkit::findWidget<engine::Button>(BattleSweepPanel::instance()->getChild(button), "btn_red"));
        ASSERT_TRUE(playUntil([] { return BattleSweepResultPanel::instance() != nullptr; })) << "the result";
        play(10);  // the window grows to its size
    }
    static std::string resultText(const char* widget) {
        return labelText(BattleSweepResultPanel::instance()->getChild(widget));
    }
    void closeResult() {
        if (PlayerLevelUpPanel::instance()) {
            ASSERT_NO_FATAL_FAILURE(closeLevelUp());
            play(15);
        }
        tap(toolkit::findWidget<engine::Button>(BattleSweepResultPanel::instance()->getChild("btn_red"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return BattleSweepResultPanel::instance() == nullptr; })) << topLayout();
        play(5);
    }
};

// Stage 100101 has no daily limit (-1): its card reads "No limit", and it sweeps five battles at
// once however often it was fought, the result reading "No limit" as the card does.
TEST_F(SweepClientTest, AStageWithoutADailyLimitSweepsFiveAtOnce) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    const int before = received("DceBattleStart");
    ASSERT_NO_FATAL_FAILURE(sweep(100101, "btn_red_1"));
    EXPECT_EQ(received("DceBattleStart"), before + 1);
    int battles = 0;
    for (const auto& row : BattleSweepResultPanel::instance()->listNode()->children())
        battles += toolkit::findWidget(row.get(), "txt_battle") != nullptr;
    EXPECT_EQ(battles, 5);
    EXPECT_EQ(resultText("txt_num"), lang("panel_stageselect_normal_noLimit"));
    EXPECT_EQ(resultText("txt_sweepNum"), "24");
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// VIP level 3 sweeps 25 times a day: each sweep's result shows what is left after it.
TEST_F(SweepClientTest, TheResultShowsTheSweepsLeftAfterEachSweep) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    for (int done = 1; done <= 3; ++done) {
        ASSERT_NO_FATAL_FAILURE(sweep(100102, "btn_red_2"));
        EXPECT_EQ(resultText("txt_sweepNum"), std::to_string(25 - done)) << done;
        ASSERT_NO_FATAL_FAILURE(closeResult());
    }
    tap(stageButton(100102, "btn_sweep", "btn_sweep"));
    ASSERT_TRUE(playUntil([] { return BattleSweepPanel::instance() != nullptr; }));
    EXPECT_EQ(labelText(BattleSweepPanel::instance()->getChild("saodang")),
              lang("panel_sweep_txt_saodang") + "22" + lang("panel_sweep_txt_ci"));
}

}  // namespace
