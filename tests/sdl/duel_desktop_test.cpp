// The duel as a player reaches it on the desktop: the whole client in a real window (software
// renderer on a private X server) against the in-process stand-in of the sample scenario, the
// player raised to level 65 on a server opened long enough ago. A mouse click on the harbour's duel
// button opens the duel's main screen on its challenge page; the rank tab shows the ranking and the
// foes tab the foes. The
// saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "arena/BiwuSystem.h"
#include "arena/GuardBiwuPanel.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"

namespace {

class DuelDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    DuelDesktopTest() : HarbourDesktopEnv("velmora-duel") {}
    // Wednesday 7 January 2026, 12:00 in the server's zone: a day of challenges (on Sunday from
    // 23:00 the duel opens on its ranking).
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 65;
        scenario.time = 1767744000 - 8 * 3600 + 12 * 3600;
    }
};

TEST_F(DuelDesktopTest, TheDuelOpensFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_TRUE(playUntil([ui] { return ui->widget("topLeft", "btn_biwu")->isVisibleInTree(); })) << "the duel button";
    const sdltest::Picture harbour = shot("1-harbour.png");

    click(ui->widget("topLeft", "btn_biwu/btn"));
    ASSERT_TRUE(playUntil([] {
        return GuardBiwuPanel::instance() != nullptr && !BiwuSystem::getBiwuPanelFlag() && !LoadingFrame::overlay();
    })) << "the duel";
    play(30);
    GuardBiwuPanel* duel = GuardBiwuPanel::instance();
    EXPECT_EQ(GuardBiwuPanel::pageId(), BW_PANEL);
    const sdltest::Picture main = shot("2-duel.png");
    EXPECT_EQ(sdltest::clearedSamples(main, 1136, 640), 0);
    EXPECT_GT(changed(main, harbour, duel->layout()->cascadeBoundingBox(), 24), 60) << "the duel covers the harbour";
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the challenge page";

    click(toolkit::findWidget(duel->getChild("top"), "btn_3")->getChildByName("btn"));
    ASSERT_TRUE(playUntil([duel] { return duel->rankList() != nullptr && !LoadingFrame::overlay(); })) << "the ranking";
    play(15);
    const sdltest::Picture rank = shot("3-ranking.png");
    EXPECT_EQ(sdltest::clearedSamples(rank, 1136, 640), 0);
    EXPECT_GT(changed(rank, main, duel->layout()->cascadeBoundingBox(), 24), 20);
    EXPECT_FALSE(duel->rankList()->getDisplayItems().empty());
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the ranking";

    click(toolkit::findWidget(duel->getChild("top"), "btn_2")->getChildByName("btn"));
    ASSERT_TRUE(playUntil([duel] { return duel->foeList() != nullptr && !LoadingFrame::overlay(); })) << "the foes";
    play(15);
    const sdltest::Picture foes = shot("4-foes.png");
    EXPECT_EQ(sdltest::clearedSamples(foes, 1136, 640), 0);
    EXPECT_GT(changed(foes, rank, duel->layout()->cascadeBoundingBox(), 24), 20);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the foes";
}

}  // namespace
