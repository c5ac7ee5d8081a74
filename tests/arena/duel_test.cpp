// The duel's controller through the whole client against the stand-in: the HUD button's open
// rule to the second, the start's two requests by the day and hour, the refusals of the data
// reply, challenges, revenges, refreshes, worship, purchases and the purchase gate.

#include "duel_env.h"

#include "arena/BiwuRequests.h"
#include "arena/BiwuSystem.h"
#include "arena/BiwuTables.h"
#include "arena/GuardBiwuBuyTimesPanel.h"
#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "channels/ViplDataLib.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/ColorLabel.h"
#include "toolkit/BasePanel.h"
#include "frame/Config_LocaleText.h"
#include "harbour/BaseUI.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <functional>

namespace {

using namespace dueltest;

class TablesTest : public DuelEnv {};

// Walks the bands with the place that must come next: after a band from 4 to 10 the following one
// has to start at 11. A gap, an overlap or a wrong order all fail on homeID, with the row's id in
// the message.
TEST_F(TablesTest, TheRewardBandsFollowEachOtherAndBothWorshipGearsHaveARow) {
    int next = 1;
    for (const auto& [id, row] : GlobalArenaRewardDataLib::getListData()) {
        EXPECT_EQ(row.homeID, next) << id;
        EXPECT_GE(row.endID, row.homeID) << id;
        EXPECT_EQ(row.gold.size(), 3u) << id;
        EXPECT_EQ(row.prestige.size(), 3u) << id;
        next = row.endID + 1;
    }
    // An empty table would pass the loop without a single check. Any valid row moves next to at
    // least 2, so this proves there was one.
    EXPECT_GT(next, 1);
    for (int gear : {1, 2}) {
        const GlobalArenaWorshipRow* row = GlobalArenaWorshipDataLib::getDataById(gear);
        ASSERT_NE(row, nullptr) << gear;
        // The item count of a gear equals its number: 1 for the first, 2 for the second.
        EXPECT_EQ(row->count, gear);
        EXPECT_GT(row->costValue, 0);
        EXPECT_EQ(row->name, lang("Config_GlobalArenaWorship_1_" + std::to_string(row->id)));
        // rfind with position 0 returns 0 just when the name begins with the prefix, which would
        // mean the text key itself was left standing as the name.
        EXPECT_NE(row->name.rfind("Config_", 0), 0u) << "the option's name has a text";
    }
}

class BeforeOpenTest : public DuelEnv {
protected:
    // Two seconds early, so the client's own clock passes the open moment during the test.
    BeforeOpenTest() { m_time = kOpen - 2; }
};

TEST_F(BeforeOpenTest, TheButtonShowsFromTheOpenMomentWithoutAMessage) {
    EXPECT_EQ(BiwuSystem::openMoment(), kOpen);
    // Moves to the last second before opening, where a rule that is off by a second would already
    // show the button.
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getOldServerTime() >= kOpen - 1; }));
    play(5);
    EXPECT_FALSE(shown(button()));
    // The open moment is the server's midnight: the client asks for the new day, and the
    // stand-in's answer sets the clock back to its own standing time once; the HUD asks once a
    // second.
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getOldServerTime() >= kOpen; }));
    // The clock set back by the day change has to reach the open moment again, and the HUD's check
    // adds its own delay. The limit of 30 * 10 steps leaves room for both.
    EXPECT_TRUE(playUntil([&] { return shown(button()); }, 30 * 10));
}

// The opening day is counted from the server's start on the display clock: on a device eight
// hours west of UTC that start falls on the server's next day, and the duel opens a day later.
class WestDeviceTest : public DuelEnv {
protected:
    // Half a minute past the usual open moment, so it is the device's offset that keeps the button
    // away, not the hour.
    WestDeviceTest() { m_time = kOpen + 30; }
};

TEST_F(WestDeviceTest, TheOpenMomentFollowsTheDisplayClocksStart) {
    platform::testClock()->setUtcOffsetSeconds(-8 * 3600);
    // The open moment is an optional value that stays empty at first, so the test waits for it
    // before comparing. The offset was set before this wait.
    ASSERT_TRUE(playUntil([] { return BiwuSystem::openMoment().has_value(); }));
    EXPECT_EQ(BiwuSystem::openMoment(), kOpen + 86400);
    // Plays through several of the HUD's once-a-second checks, so a button that appears late would
    // be caught.
    play(30 * 3);
    EXPECT_FALSE(BiwuSystem::getBiwuCanUse());
    EXPECT_FALSE(shown(button()));
}

class LowLevelTest : public DuelEnv {
protected:
    // One below the required level, the closest value that must still be refused.
    LowLevelTest() { m_level = 64; }
};

TEST_F(LowLevelTest, BelowLevel65ThereIsNoButton) {
    play(40);
    EXPECT_FALSE(BiwuSystem::getBiwuCanUse());
    EXPECT_FALSE(shown(button()));
}

// The time is the server clock the test starts at, in seconds; rank tells whether the start is
// expected to ask for the ranking.
struct StartCase {
    long long time;
    bool rank;
};
class StartTest : public DuelEnv, public testing::WithParamInterface<StartCase> {
protected:
    StartTest() { m_time = GetParam().time; }
};

// The start sends two requests either way: the data request followed by the ranking inside the
// window, or the data request twice outside it. The ranking data must then be filled or empty to
// match.
TEST_P(StartTest, SundayFrom23TheRankingFollowsTheDataRequest) {
    ASSERT_NO_FATAL_FAILURE(start());
    const bool rank = GetParam().rank;
    EXPECT_EQ(sent("DceChallengeDataRequest"), rank ? 1 : 2);
    EXPECT_EQ(sent("DceChallengeRank"), rank ? 1 : 0);
    ASSERT_NE(BiwuSystem::getBiwuMainData(), nullptr);
    EXPECT_EQ(record().state, 2);
    EXPECT_EQ(record().champion.list_size(), 3);
    EXPECT_EQ(BiwuSystem::getBWPlayerData().size(), 3u);
    EXPECT_EQ(BiwuSystem::getRankData().empty(), !rank);
}

// 23:00 exactly is inside and 22:59 outside, which fixes the border. Monday at 23:30 is outside as
// well, so the day counts and not the hour alone.
INSTANTIATE_TEST_SUITE_P(Clock, StartTest,
                         testing::Values(StartCase{kSunday + 23 * 3600 + 1800, true}, StartCase{kSunday + 23 * 3600, true},
                                         StartCase{kSunday + 23 * 3600 - 60, false},
                                         StartCase{kSunday + 86400 + 23 * 3600 + 1800, false}));

struct RefusalCase {
    int state;
    bool sign;
    const char* toast;  // none: the duel opens
};
class RefusalTest : public DuelEnv, public testing::WithParamInterface<RefusalCase> {
protected:
    RefusalTest() { m_duel = {{"state", GetParam().state}, {"sign", GetParam().sign}}; }
};

TEST_P(RefusalTest, ARefusedDataReplyToastsOnlyWhenItAnswersTheButton) {
    ASSERT_NO_FATAL_FAILURE(start());
    const RefusalCase& c = GetParam();
    // The case without a toast: in phase 0 the duel opens although the player isn't signed up.
    if (!c.toast) {
        ASSERT_NE(BiwuSystem::getBiwuMainData(), nullptr);
        EXPECT_FALSE(record().sign);
        return;
    }
    // A refused reply must leave no record behind, as screens such as the worship popup take a
    // missing record as the sign not to open.
    EXPECT_EQ(BiwuSystem::getBiwuMainData(), nullptr);
    EXPECT_EQ(lastToast(), lang(c.toast));
    EXPECT_EQ(sent("DceChallengeDataRequest"), 2);
}

// Phase 4 is refused even with a sign-up, phase 2 is refused for lack of one, and phase 0 lets the
// unsigned player in.
INSTANTIATE_TEST_SUITE_P(Phases, RefusalTest,
                         testing::Values(RefusalCase{4, true, "panel_guard_biwu_comment_41"},
                                         RefusalCase{2, false, "panel_guard_biwu_comment_53"},
                                         RefusalCase{0, false, nullptr}));

class FightTest : public DuelEnv {};

TEST_F(FightTest, AChallengeReplacesTheOpponentsAndSetsTheCounters) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Kept as a copy, since the reply replaces the opponents and the list entry can't be compared
    // afterwards.
    const std::string uid = BiwuSystem::getBWPlayerData().at(0).uid();
    const int before = record().challengetime;
    ASSERT_NO_FATAL_FAILURE(ask([&] { SocketSender::getChallengeAction(uid); }));
    EXPECT_EQ(record().challengetime, before - 1);
    // The 100 points from before plus the 10 reported by addscore(). The place improves by one to
    // 49, and the challenge uses up one attempt.
    EXPECT_EQ(record().score, 110);
    EXPECT_EQ(record().rank, 49);
    EXPECT_NE(BiwuSystem::getBWPlayerData().at(0).uid(), uid);
    ASSERT_NE(BiwuSystem::lastAction(), nullptr);
    EXPECT_EQ(BiwuSystem::lastAction()->addscore(), 10);
}

TEST_F(FightTest, LeavingADuelBattleStartsTheDuelAgain) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeAction(BiwuSystem::getBWPlayerData().at(0).uid()); }));
    ASSERT_NE(BiwuSystem::lastAction(), nullptr);
    // The battle is set up from both sides' line-ups in the last challenge's reply, so the
    // challenge must have been answered first.
    BattleSystem::initBiwuBattleInit(BiwuSystem::lastAction()->selftac(), BiwuSystem::lastAction()->enemytac());
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the duel battle";
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_GLOBALARENA);
    // Counted before leaving the battle. Two more data requests show that the whole start ran
    // again, not a single refresh.
    const int asked = sent("DceChallengeDataRequest");
    BattleSystem::existBattle();
    ASSERT_TRUE(playUntil([asked] { return sent("DceChallengeDataRequest") == asked + 2; })) << "the duel again";
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr && LoadingFrame::overlay() == nullptr; }));
    EXPECT_FALSE(BiwuSystem::getBiwuPanelFlag());
}

// The lost revenge comes first, while both enemies are still listed. Result 1 is the loss: it
// costs an attempt but keeps the list at two. The win costs another attempt and leaves 31002
// alone.
TEST_F(FightTest, ALostRevengeKeepsTheEnemiesAndAWonOneReplacesThem) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeEnemyData(); }));
    ASSERT_EQ(BiwuSystem::getEnemyData().size(), 2u);
    const int before = record().challengetime;
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeRevenge("31002", "self"); }));
    EXPECT_EQ(BiwuSystem::lastRevenge()->result(), 1);
    EXPECT_EQ(record().challengetime, before - 1);
    EXPECT_EQ(BiwuSystem::getEnemyData().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeRevenge("31001", "self"); }));
    EXPECT_EQ(record().challengetime, before - 2);
    ASSERT_EQ(BiwuSystem::getEnemyData().size(), 1u);
    EXPECT_EQ(BiwuSystem::getEnemyData()[0].uid(), "31002");
    EXPECT_EQ(sent("DceChallengeRevenge"), 2);
}

// Each refresh must bring a new first opponent, so the uid is copied before each request. The free
// refresh sets refreshtime and the paid one must not move it.
TEST_F(FightTest, RefreshesWorshipAndTheHallOfHonour) {
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string first = BiwuSystem::getBWPlayerData().at(0).uid();
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeRefresh(); }));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_refresh_show_text_0"));
    EXPECT_NE(record().refreshtime, 0);
    EXPECT_NE(BiwuSystem::getBWPlayerData().at(0).uid(), first);
    const int refreshed = record().refreshtime;
    const std::string second = BiwuSystem::getBWPlayerData().at(0).uid();
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeRefreshCharge(); }));
    EXPECT_EQ(record().refreshtime, refreshed) << "a paid refresh keeps the free one's time";
    EXPECT_NE(BiwuSystem::getBWPlayerData().at(0).uid(), second);

    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeWorship(1); }));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_mobai_show_text_0"));
    EXPECT_FALSE(record().worship);
    // Gear 2 is refused though gear 1 was the one used: one worship covers both, and the record's
    // flag is already false.
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeWorship(2); }));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_mobai_show_text_1"));

    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeChampion(2); }));
    EXPECT_EQ(BiwuSystem::getRYDTPanleType(), 2);
    EXPECT_EQ(BiwuSystem::getRYDTData().size(), 3u);
}

class OutOfAttemptsTest : public DuelEnv {
protected:
    // No attempts left, but one purchase still open, so it is the VIP level that decides what the
    // gate does.
    OutOfAttemptsTest() { m_duel = {{"challengetime", 0}, {"buytime", 1}}; }
};

TEST_F(OutOfAttemptsTest, BelowVip8TheGateOnlyToasts) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeAction(BiwuSystem::getBWPlayerData().at(0).uid()); }));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_buytimes_show_text_panel_1"));
    EXPECT_EQ(record().challengetime, 0);
}

class BuyTest : public DuelEnv {
protected:
    // The same empty attempts and single purchase as in the test before, now at VIP 8, where the
    // gate opens the purchase popup.
    BuyTest() {
        m_vip = 8;
        m_duel = {{"challengetime", 0}, {"buytime", 1}};
    }
    // A coloured text is split over several labels, so their strings are joined in tree order. A
    // missing block or layer gives an empty text.
    static std::string text(const std::shared_ptr<ColorLabel>& block) {
        std::string out;
        // Held in a std::function because the lambda has to call itself by name. It stops at a
        // label and doesn't look at that label's children.
        std::function<void(engine::Node*)> walk = [&](engine::Node* x) {
            if (auto* l = dynamic_cast<engine::Label*>(x)) return void(out += l->string());
            for (const auto& c : x->children()) walk(c.get());
        };
        if (block && block->layer()) walk(block->layer().get());
        return out;
    }
    // The button is searched inside its group, and the popup must be open, since instance() is
    // used unchecked.
    void tapButton(const char* group, const char* button) {
        engine::Node* g = toolkit::findWidget(GuardBiwuBuyTimesPanel::instance()->layout(), group);
        engine::Node* b = toolkit::findWidget(g, button);
        ASSERT_NE(b, nullptr) << button;
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(testsupport::boxCentre(b));
        touch.ended(testsupport::boxCentre(b));
    }
};

// Runs the purchase through: a challenge without attempts opens the popup, buying turns 0 attempts
// and 1 purchase into 1 and 0, a second try is refused, and after closing the popup the next
// refused challenge just toasts.
TEST_F(BuyTest, ARefusedChallengeOpensThePurchaseWhichStaysOpenAndCountsDown) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeAction(BiwuSystem::getBWPlayerData().at(0).uid()); }));
    ASSERT_NE(GuardBiwuBuyTimesPanel::instance(), nullptr) << "the gate opens the purchase";
    GuardBiwuBuyTimesPanel* popup = GuardBiwuBuyTimesPanel::instance();
    EXPECT_EQ(text(popup->introduce()), lang("panel_oil_txt_introduce1") + "10" + lang("panel_oil_txt_introduce2") + "1" +
                                            lang("panel_guard_biwu_comment_57"));
    EXPECT_EQ(text(popup->times()), lang("panel_oil_txt_buy_times1") + "1" + lang("panel_oil_txt_buy_times2"));

    const int cash = PlayerOptData::getCash();
    ASSERT_NO_FATAL_FAILURE(ask([&] { tapButton("btn_buy", "btn_red"); }));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_buytimes_show_text_0"));
    EXPECT_EQ(record().challengetime, 1);
    EXPECT_EQ(record().buytime, 0);
    EXPECT_EQ(PlayerOptData::getCash(), cash - 10) << "the price the popup names";
    // The same pointer as before: the popup stays open and redraws its count instead of being
    // opened anew.
    ASSERT_EQ(GuardBiwuBuyTimesPanel::instance(), popup);
    EXPECT_EQ(text(popup->times()), lang("panel_oil_txt_buy_times1") + "0" + lang("panel_oil_txt_buy_times2"));

    // Below the highest VIP level the request still goes; the server's refusal names the VIP.
    ASSERT_LT(8, ViplDataLib::getMaxLevel());
    ASSERT_NO_FATAL_FAILURE(ask([&] { tapButton("btn_buy", "btn_red"); }));
    EXPECT_EQ(sent("DceChallengeBuy"), 2);
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_comment_54"));
    tapButton("btn_cancel", "btn_blue");
    play(3);
    BasePanel::flushClosed();
    EXPECT_EQ(GuardBiwuBuyTimesPanel::instance(), nullptr);

    // No purchases left: the gate of a refused challenge toasts.
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeAction("31001"); }));
    // The first challenge spends the attempt just bought, so this one finds none and meets the
    // gate with no purchases left either.
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeAction("31002"); }));
    EXPECT_EQ(BiwuSystem::lastAction()->result(), 0) << "a refusal keeps the last fight";
    EXPECT_EQ(record().challengetime, 0);
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_comment_54"));
    EXPECT_EQ(GuardBiwuBuyTimesPanel::instance(), nullptr);
}

// Too few diamonds for the price: refused with its toast, nothing bought.
class PoorBuyTest : public BuyTest {
protected:
    // Less than the price of 10, while VIP level, attempts and purchases stay as the base fixture
    // set them.
    PoorBuyTest() { m_player = {{"cash", 5}}; }
};

// The popup opens in spite of the small purse, as the gate doesn't look at the cash. The refusal
// comes with the tap on buy, and attempts, purchases and cash all stay as they were.
TEST_F(PoorBuyTest, TooFewDiamondsBuyNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeAction(BiwuSystem::getBWPlayerData().at(0).uid()); }));
    ASSERT_NE(GuardBiwuBuyTimesPanel::instance(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ask([&] { tapButton("btn_buy", "btn_red"); }));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_buytimes_show_text_1"));
    EXPECT_EQ(record().challengetime, 0);
    EXPECT_EQ(record().buytime, 1);
    EXPECT_EQ(PlayerOptData::getCash(), 5);
}

class TopVipTest : public DuelEnv {
protected:
    TopVipTest() {
        m_vip = 15;
        m_duel = {{"challengetime", 0}, {"buytime", 0}};
    }
};

// Completes the gate's cases for a player without attempts: below VIP 8 a toast, from 8 with a
// purchase left the popup, at 8 with none left the toast naming the VIP, and at the top level the
// toast about the limit.
TEST_F(TopVipTest, AtTheHighestVipWithNoPurchasesLeftTheGateNamesTheLimit) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Ties the fixture's 15 to the table: if a higher level were added, this fails first and shows
    // why the toast would differ.
    ASSERT_EQ(PlayerOptData::getViplevel(), ViplDataLib::getMaxLevel());
    ASSERT_NO_FATAL_FAILURE(ask([] { SocketSender::getChallengeAction(BiwuSystem::getBWPlayerData().at(0).uid()); }));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_buytimes_show_text_2"));
    EXPECT_EQ(GuardBiwuBuyTimesPanel::instance(), nullptr);
}

}  // namespace
