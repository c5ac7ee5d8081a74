// The medal chain: the ways in, the chain-state message, the badge, lighting the next medal with
// its refusals and the animation that moves the row on, against the in-process peer.

#include "medals_env.h"

#include "frame/Config_LocaleText.h"
#include "harbour/CanUseSystem.h"
#include "medals/MedalDataLib.h"
#include "medals/MedalPanel.h"

namespace {

using namespace medalstest;

class ChainTest : public MedalsEnv {
protected:
    void sendChain(int junior, int senior, int lit) {
        DseMedalData m;
        m.set_juniorstar(junior);
        m.set_seniorstar(senior);
        m.set_medal(lit);
        serverSends(m);
    }
    void sendRefusal(int res) {
        DseGetMedal m;
        m.set_res(res);
        serverSends(m);
    }
    // Opens the chain screen as the harbour's button does.
    void openChain(int junior, int senior, int lit) {
        MedalDataLib::open();
        EXPECT_EQ(sentNames(), std::vector<std::string>{"DceMedalData"});
        sendChain(junior, senior, lit);
        ASSERT_NE(MedalPanel::instance(), nullptr);
        steps(4);
        EXPECT_EQ(LoadingFrame::overlay(), nullptr);  // the screen hid the busy overlay
    }
    static MedalPanel& panel() { return *MedalPanel::instance(); }
    static std::string win(std::string_view name) { return text(find(find(panel().layout(), "medalWin"), name)); }
    static engine::Color3B colour(std::string_view name) { return find(find(panel().layout(), "medalWin"), name)->color(); }
    void touchNext() { tap(panel().spriteAt(4)); }
};

TEST_F(ChainTest, BelowLevelThirtyFiveNothingIsAskedAndTheStateIsOnlyKept) {
    givenPlayer(34);
    MedalDataLib::open();
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("ui_main_function_scientific", 35));
    EXPECT_TRUE(sentNames().empty());
    MedalDataLib::setIsToOpen(true);
    sendChain(9, 9, 1);
    EXPECT_EQ(MedalPanel::instance(), nullptr);
    EXPECT_EQ(MedalDataLib::getMedal(), 1);
    EXPECT_FALSE(CanUseSystem::getMedalUseFlag());
}

TEST_F(ChainTest, TheScreenOpensOnTheChainStateWithItsTotalsAndNextCost) {
    // Medal 3 is explosive attack 150 for 3 senior stars and 10000 gold; 1 and 2 are gunfire
    // attack 120 and accuracy 1.5%.
    givenPlayer(35, 9999);
    openChain(9, 4, 2);
    EXPECT_FALSE(MedalDataLib::getIsToOpen());
    EXPECT_TRUE(MedalDataLib::getIsOpen());
    EXPECT_TRUE(CanUseSystem::getMedalUseFlag());  // stars cover it; gold is not asked
    EXPECT_EQ(win("huogongV"), "+120");
    EXPECT_EQ(win("mingzhongV"), "+1.5%");
    EXPECT_EQ(win("baojiV"), "+0%");
    EXPECT_EQ(win("dangqian"), lang("BUFFSYSTEM_EXPL_ATK_CON_2"));
    EXPECT_EQ(win("dangqianV"), "+150");
    EXPECT_EQ(win("number"), "3");
    EXPECT_EQ(colour("number"), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(colour("money"), (engine::Color3B{255, 0, 0}));
    touchNext();
    EXPECT_EQ(lastToast(), lang("panel_medal_noCoin"));
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(ChainTest, NotEnoughStarsOfTheKindTheNextMedalCostsIsRefusedBeforeSending) {
    // Medal 5 costs 5 senior stars: 9 junior and 4 senior are not enough.
    givenPlayer(40, 100000);
    openChain(9, 4, 4);
    EXPECT_FALSE(CanUseSystem::getMedalUseFlag());
    EXPECT_EQ(colour("number"), (engine::Color3B{255, 0, 0}));
    touchNext();
    EXPECT_EQ(lastToast(), lang("panel_medal_noStar"));
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(ChainTest, LightingSendsOnceARefusalReenablesAndTheNextStateAnimatesTheRow) {
    givenPlayer(40, 100000);
    openChain(12, 4, 0);
    // Nothing lit: the places before the next medal are empty, the first balls and lightnings hidden.
    EXPECT_EQ(panel().spriteAt(2)->opacity(), 0);
    EXPECT_EQ(panel().spriteAt(3)->opacity(), 0);
    EXPECT_EQ(panel().ball(2)->opacity(), 0);
    EXPECT_EQ(panel().ball(3)->opacity(), 0);
    EXPECT_EQ(panel().lightning(2)->opacity(), 0);
    touchNext();
    EXPECT_EQ(sentNames(), std::vector<std::string>{"DceGetMedal"});
    touchNext();  // untouchable until the answer
    EXPECT_TRUE(sentNames().empty());
    // Each refusal of the server toasts its own text and lets the medal be touched again; it looks
    // locked while it waits and not once refused.
    const std::pair<int, const char*> refusals[] = {{1, "panel_medal_limit"}, {2, "panel_medal_noCoin"}, {3, "panel_medal_noStar"}};
    for (const auto& [res, key] : refusals) {
        EXPECT_EQ(panel().spriteAt(4)->color(), (engine::Color3B{128, 128, 128})) << res;
        sendRefusal(res);
        EXPECT_EQ(lastToast(), lang(key)) << res;
        EXPECT_EQ(panel().spriteAt(4)->color(), (engine::Color3B{255, 255, 255})) << res;
        touchNext();
        EXPECT_EQ(sentNames(), std::vector<std::string>{"DceGetMedal"}) << res;
    }

    // The lit state: the ring of six moves on once, from its second medal to its third; the new next
    // medal, the fourth, becomes touchable after the move.
    EXPECT_EQ(panel().current(), 2);
    DseGetMedal ok;
    ok.set_res(0);
    serverSends(ok);
    sendChain(9, 4, 1);
    EXPECT_EQ(panel().current(), 3);
    EXPECT_FALSE(panel().touchable(4));
    EXPECT_EQ(panel().sprite(3)->color(), (engine::Color3B{255, 255, 255})) << "the answer came: lit, not locked";
    steps(25);
    EXPECT_TRUE(panel().touchable(4));
    EXPECT_EQ(panel().spriteAt(4)->position().x, 0);
    EXPECT_EQ(panel().spriteAt(3)->position().x, -110);
    EXPECT_EQ(panel().ball(3)->opacity(), 255);
    EXPECT_EQ(panel().lightning(2)->opacity(), 255);
    EXPECT_EQ(win("huogongV"), "+120");

    // A state that does not move the chain on (a repeat, an older one) only redraws.
    sendChain(9, 4, 1);
    sendChain(9, 4, 0);
    EXPECT_EQ(panel().current(), 3);
}

TEST_F(ChainTest, SevenLightingsWrapTheRingAndKeepThePlaces) {
    givenPlayer(40, 1000000);
    openChain(99, 99, 0);
    for (int lit = 1; lit <= 7; ++lit) {
        sendChain(99, 99, lit);
        steps(25);
    }
    EXPECT_EQ(panel().current(), 3) << "2, then seven on round the ring of six";
    EXPECT_EQ(panel().spriteAt(3)->position().x, -110);
    EXPECT_EQ(panel().spriteAt(4)->position().x, 0);
    EXPECT_EQ(panel().spriteAt(5)->position().x, 110);
    EXPECT_TRUE(panel().touchable(4));
    // Closing drops the screen's state; the chain state stays.
    MedalPanel::onCloseBtnClicked();
    EXPECT_FALSE(MedalDataLib::getIsOpen());
    EXPECT_EQ(MedalDataLib::getMedal(), 7);
}

}  // namespace
