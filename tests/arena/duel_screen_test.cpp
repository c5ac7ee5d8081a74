// The duel's screens through the whole client against the stand-in: the main screen opened from the
// harbour's button in each phase, its counters, tiers, sign-up and refresh to the second, a fight
// and a revenge played to their result screens and watched, the foes, the ranking with its places
// and the hall of honour with the player's own titles.

#include "duel_env.h"

#include "arena/GuardBiwuDHPanel.h"
#include "arena/GuardBiwuMobaiPanel.h"
#include "arena/GuardBiwuPanel.h"
#include "arena/GuardBiwuYulanPanel.h"
#include "arena/GuradBiwuOverPanel.h"
#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "harbour/BaseScene.h"
#include "net/PacketIds.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "support/LinkCheck.h"
#include "support/NodeCheck.h"
#include "support/StandinEnv.h"
#include "support/TapCheck.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/Alerts.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include "arena.pb.h"

#include <cmath>
#include <initializer_list>

namespace {

using namespace dueltest;

// Plays the duel's screens as a player would and reads the outcome from the widgets, the client's
// data and the requests sent. A derived fixture describes its situation in its constructor by
// filling m_duel, m_player, m_time or m_vip; scenario() merges these into the sample JSON for the
// launch, so setting them in a test body comes too late. A test body then calls openDuel(), taps
// widgets found by name with w(), and waits in tapAndWait() for the reply before it checks. The
// timing tests step to an exact server second and then play two frames, so that the labels have
// followed the clock.
class DuelScreenEnv : public DuelEnv {
protected:
    static GuardBiwuPanel* panel() { return GuardBiwuPanel::instance(); }
    // A widget by its path of names from the main screen's layout.
    static engine::Node* w(std::initializer_list<const char*> path, engine::Node* from = nullptr) {
        // Without a starting node the search begins at the open duel screen's layout, and with no
        // duel screen open it begins at null. The result panels have their own layout, which has
        // to be passed as from.
        engine::Node* n = from ? from : (panel() ? panel()->layout() : nullptr);
        // Each name is searched below the widget found before it, so the path tells equal names
        // apart: comment_2 exists under both bottom and panel_main. A name that is not found turns
        // the rest of the path into null, which shown() and enabled() read as false, text() as
        // "<no label>", and tap() reports as a failure.
        for (const char* name : path) n = n ? toolkit::findWidget(n, name) : nullptr;
        return n;
    }
    // A null node and a node that is no label give the same marker text, so a wrong path appears
    // in the failure message of a comparison instead of crashing the test.
    static std::string text(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : "<no label>";
    }
    static std::string bottom() { return text(w({"bottom", "comment_2"})); }
    // Empty for null, for a node that is no sprite and for a sprite without a frame. Searching
    // such a result for part of a frame name finds nothing, so the check on it fails.
    static std::string frameOf(engine::Node* n) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        return s && s->spriteFrame() ? s->spriteFrame()->name : "";
    }
    // False also for null and for a node that is no button, so a path has to end on the button
    // itself, for example btn_3/btn and not its holder btn_3.
    static bool enabled(engine::Node* n) {
        auto* b = dynamic_cast<engine::Button*>(n);
        return b && b->isEnabled();
    }
    // The row cells of a list, in order.
    static std::vector<engine::Node*> rows(List* list) {
        // Entries without a built cell are skipped, so an index here is the place among the built
        // cells and not always the position in the list. The pointers do not keep the cells alive:
        // after something rebuilds the list, call rows() again.
        std::vector<engine::Node*> out;
        if (list)
            for (const auto& d : list->getDisplayItems())
                if (d.item) out.push_back(d.item->view().get());
        return out;
    }
    // A failed ASSERT leaves just the function it stands in. Callers therefore wrap this call in
    // ASSERT_NO_FATAL_FAILURE, or the test would run on without a duel screen. It can be called
    // again in one test once the panels are closed and the harbour's button is visible.
    void openDuel() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NE(panel(), nullptr) << "the duel screen";
    }
    // For taps that send a request. The condition done names what the reply should bring about; as
    // it holds an ASSERT, the call needs ASSERT_NO_FATAL_FAILURE around it, like openDuel().
    template <class F>
    void tapAndWait(engine::Node* n, F&& done) {
        tap(n);
        // Both halves are needed. A condition such as sent(...) == 1 can hold as soon as the
        // request has left, while the overlay still waits for the reply; the overlay alone says
        // nothing about what the reply changed.
        ASSERT_TRUE(playUntil([&] { return done() && LoadingFrame::overlay() == nullptr; }));
        play(3);
    }
};

// --- challenge page ------------------------------------------------------------------------------

class FightsPhaseTest : public DuelScreenEnv {};

TEST_F(FightsPhaseTest, TheOpponentsWithTheirFightButtonsAndTheCounters) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    EXPECT_EQ(GuardBiwuPanel::pageId(), BW_PANEL);
    EXPECT_FALSE(enabled(w({"top", "btn_1", "btn"}))) << "the current tab";
    EXPECT_TRUE(enabled(w({"top", "btn_2", "btn"})));
    EXPECT_TRUE(shown(w({"panel_main"})));
    EXPECT_FALSE(shown(w({"panel_kill"})));
    const auto& foes = BiwuSystem::getBWPlayerData();
    // An ASSERT and not an EXPECT, because the loop below indexes the three entries. Card item_1
    // belongs to foes[0], hence the i - 1.
    ASSERT_EQ(foes.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        engine::Node* card = w({"panel_main", ("item_" + std::to_string(i)).c_str()});
        const auto& o = foes[static_cast<size_t>(i - 1)];
        EXPECT_TRUE(shown(w({"panel_main", ("btn_fight_" + std::to_string(i)).c_str()}))) << i;
        EXPECT_EQ(text(w({"text", "name"}, card)), Config_LocaleText::lang("panel_guard_biwu_comment_24", o.region(), o.name()));
        EXPECT_EQ(text(w({"tier"}, card)), lang("panel_guard_biwu_comment_20") + lang("panel_guard_biwu_comment_23")) << i;
        EXPECT_FALSE(shown(w({"rank_img"}, card)));
    }
    // These starting values return in later tests: 10 attempts of 30, then 100 and "50". The foes
    // page shows the same four in its single bottom line, after the stamina.
    EXPECT_EQ(text(w({"panel_main", "comment_2"})), Config_LocaleText::lang("panel_guard_biwu_comment_2", 10, 30));
    EXPECT_EQ(text(w({"panel_main", "comment_3"})), Config_LocaleText::lang("panel_guard_biwu_comment_3", 100));
    EXPECT_EQ(text(w({"panel_main", "comment_4"})), Config_LocaleText::lang("panel_guard_biwu_comment_4", "50"));
    EXPECT_FALSE(shown(w({"panel_main", "btn_3"}))) << "no sign-up while the fights run";
    // No free refresh yet: it is due at once.
    EXPECT_TRUE(shown(w({"panel_main", "refresh_btn"})));
    // The refresh button stands alone while a refresh is free; refresh_text accompanies it while a
    // refresh is charged, and the bottom line then carries a countdown. RefreshTest follows the
    // change from one to the other.
    EXPECT_FALSE(shown(w({"panel_main", "refresh_text"})));
    EXPECT_EQ(bottom(), lang("panel_guard_biwu_comment_10"));
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// The rules link: its underline stands 2 below its text and as wide; a cancelled touch and one
// that ends off the link open nothing, a tap on it the duel's rules.
TEST_F(FightsPhaseTest, TheRulesLinkOpensTheRulesOnlyForATouchEndingOnIt) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    play(10);
    // The link and its underline are looked up as direct children of panel_main by node name, not
    // through w().
    engine::Node* link = w({"panel_main"})->getChildByName("rules");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(testsupport::underlineFaults(link, w({"panel_main"})->getChildByName("rules_line"), 2), "");
    const auto at = testsupport::clickPoint(link);
    ASSERT_TRUE(at.has_value());
    auto& touch = engine::Director::instance().touchDispatcher();
    // Two touches that must not count as a tap: one cancelled in place, one that begins on the
    // link and is released 150 away from it. The frames played afterwards give a wrongly opened
    // panel time to appear before the null check.
    touch.began(*at);
    touch.cancelled(*at);
    touch.began(*at);
    touch.moved({at->x, at->y - 150});
    touch.ended({at->x, at->y - 150});
    play(3);
    EXPECT_EQ(ActivityYaoQingDescPanel::instance(), nullptr);
    testsupport::tapDrawn(link);
    play(3);
    ASSERT_NE(ActivityYaoQingDescPanel::instance(), nullptr);
    // The title is compared as well, because an open panel alone would not show that it holds the
    // duel's rules.
    EXPECT_EQ(text(ActivityYaoQingDescPanel::instance()->getChild("comment_title")), lang("panel_guard_biwu_title"));
}

struct TierCase {
    int score;  // the opponents score this plus 20, 40 and 60
    // Locale keys in card order, so tiers[0] belongs to item_1, the opponent with score + 20.
    const char* tiers[3];
};
class TierTest : public DuelScreenEnv, public testing::WithParamInterface<TierCase> {
protected:
    // The test parameter is already available in the constructor, which lets the score reach the
    // scenario before the launch.
    TierTest() { m_duel = {{"score", GetParam().score}}; }
};

TEST_P(TierTest, TheOpponentsTierFollowsTheirScore) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text(w({"panel_main", ("item_" + std::to_string(i + 1)).c_str(), "tier"})),
                  lang("panel_guard_biwu_comment_20") + lang(GetParam().tiers[i]))
            << BiwuSystem::getBWPlayerData().at(static_cast<size_t>(i)).score();
}

// Both cases lie across a tier limit. From 1780 the opponents score 1800, 1820 and 1840: 1800
// still shows the lower tier, 1820 the next one. From 1180 they score 1200, 1220 and 1240, and the
// change again falls between the first and the second card. Moving a start score by 20 would shift
// which card changes.
INSTANTIATE_TEST_SUITE_P(Scores, TierTest,
                         testing::Values(TierCase{1780, {"panel_guard_biwu_comment_22", "panel_guard_biwu_comment_21",
                                                         "panel_guard_biwu_comment_21"}},
                                         TierCase{1180, {"panel_guard_biwu_comment_23", "panel_guard_biwu_comment_22",
                                                         "panel_guard_biwu_comment_22"}}));

class SignUpTest : public DuelScreenEnv {
protected:
    // State 0 is the phase in which the player can sign up, and sign says whether he has done so
    // already.
    SignUpTest() { m_duel = {{"state", 0}, {"sign", false}}; }
};

TEST_F(SignUpTest, SigningUpDisablesTheButtonWithTheDaysToSaturday) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    engine::Node* sign = w({"panel_main", "btn_3", "btn"});
    EXPECT_TRUE(shown(sign));
    EXPECT_TRUE(enabled(sign));
    EXPECT_EQ(text(w({"panel_main", "btn_3", "name"})), lang("panel_guard_biwu_btn_name_6"));
    EXPECT_TRUE(enabled(w({"panel_main", "btn_4", "btn"}))) << "worship with the champions shown";
    EXPECT_FALSE(shown(w({"panel_main", "comment_1"})));
    EXPECT_FALSE(shown(w({"panel_main", "btn_fight_1"})));
    ASSERT_NO_FATAL_FAILURE(tapAndWait(sign, [] { return sent("DceChallengeSignUp") == 1; }));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_signup_show_text_0"));
    EXPECT_FALSE(enabled(sign));
    // The number is the days left until Saturday: the scenario's day is Sunday 4 January, Saturday
    // is the 10th, so 6.
    EXPECT_EQ(text(w({"panel_main", "btn_3", "name"})), Config_LocaleText::lang("panel_guard_biwu_btn_name_8", 6)) << "Sunday";
    // Another data record, now signed up, keeps it disabled.
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"top", "btn_2", "btn"}), [] { return GuardBiwuPanel::pageId() == CD_PANEL; }));
    // Leaving the tab and returning makes the client ask for the data once more. The count of
    // three includes the requests sent while the duel opened.
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"top", "btn_1", "btn"}), [] { return sent("DceChallengeDataRequest") == 3; }));
    EXPECT_TRUE(shown(w({"panel_main"})));
    EXPECT_TRUE(record().sign);
    // The node found before the tab change is used again, so this relies on the challenge page
    // being hidden and shown rather than rebuilt. With record().sign true, the disabled button now
    // rests on the server's data and not just on the tap.
    EXPECT_FALSE(enabled(sign));
}

TEST_F(SignUpTest, TheButtonsOpenWorshipTheExchangeAndTheRewardPreview) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    tap(w({"panel_main", "btn_4", "btn"}));
    ASSERT_TRUE(playUntil([] { return GuardBiwuMobaiPanel::instance() != nullptr; })) << "worship";
    // Closes the opened panel together with the duel screen, so that the next openDuel() can start
    // from the harbour's button. Widgets have to be looked up anew afterwards.
    BasePanel::CloseAllPanel();
    play(3);
    ASSERT_NO_FATAL_FAILURE(openDuel());
    tap(w({"panel_main", "btn_2", "btn"}));
    ASSERT_TRUE(playUntil([] { return GuardBiwuYulanPanel::instance() != nullptr; })) << "the reward preview";
    BasePanel::CloseAllPanel();
    play(3);
    ASSERT_NO_FATAL_FAILURE(openDuel());
    // The count is cumulative and the duel has been opened three times by now, so the check
    // compares with the number just before the tap. No frame is played after the tap: the panel
    // and its request must both exist when the touch ends.
    const int asked = sent("DceShopData");
    tap(w({"panel_main", "btn_1", "btn"}));
    EXPECT_NE(GuardBiwuDHPanel::instance(), nullptr) << "the exchange opens at once";
    EXPECT_EQ(sent("DceShopData"), asked + 1);
}

class NoChampionsTest : public DuelScreenEnv {
protected:
    NoChampionsTest() { m_duel = {{"state", 3}, {"champions", 0}}; }
};

TEST_F(NoChampionsTest, AnEndedDuelWithoutChampionsShowsTheQuestionMarks) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    for (const char* card : {"item_1", "item_2", "item_3"}) {
        EXPECT_FALSE(shown(w({"panel_main", card, "text"}))) << card;
        // The picture holder has a child although no champion is there: the question mark. During
        // sign-up a card without a champion keeps this holder empty, as FewChampionsTest checks.
        EXPECT_FALSE(w({"panel_main", card, "item_img"})->children().empty()) << card;
    }
    // Worship needs at least one champion. The button stays visible in the layout's place but
    // cannot be pressed.
    EXPECT_FALSE(enabled(w({"panel_main", "btn_4", "btn"})));
    EXPECT_FALSE(shown(w({"panel_main", "refresh_btn"})));
    EXPECT_FALSE(shown(w({"panel_main", "comment_3"})));
    EXPECT_TRUE(shown(w({"panel_main", "btn_1"})));
    EXPECT_EQ(bottom(), lang("panel_guard_biwu_comment_10"));
}

// Waiting for the fights: the countdown to 09:00 on the server's wall clock, then a data request
// every second while the phase stays.
class WaitingTest : public DuelScreenEnv {
protected:
    WaitingTest() {
        m_time = kSunday + 8 * 3600 + 59 * 60 + 50;
        m_duel = {{"state", 1}};
    }
};

TEST_F(WaitingTest, TheCountdownEndsAt9AndThenTheDataIsAskedEverySecond) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    const long long nine = kSunday + 9 * 3600;
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getOldServerTime() == nine - 1; }));
    play(2);
    // The countdown shows one second less than remains: at 08:59:59 it already reads 00:00:00, and
    // at 09:00:00 the ordinary text takes its place.
    EXPECT_EQ(bottom(), Config_LocaleText::lang("panel_guard_biwu_comment_19", "00", "00", "00"));
    const int before = sent("DceChallengeDataRequest");
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getOldServerTime() == nine; }));
    play(2);
    EXPECT_EQ(bottom(), lang("panel_guard_biwu_comment_10"));
    EXPECT_EQ(sent("DceChallengeDataRequest"), before + 1);
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getOldServerTime() == nine + 2; }));
    play(2);
    // One request at 09:00:00, one at 09:00:01 and one at 09:00:02 make three since the count was
    // taken at 08:59:59.
    EXPECT_EQ(sent("DceChallengeDataRequest"), before + 3);
    EXPECT_TRUE(shown(w({"panel_main", "comment_2"})));
    // The clock alone does not start the fights: as long as the server reports the waiting phase,
    // the fight buttons stay hidden, even after 09:00.
    EXPECT_FALSE(shown(w({"panel_main", "btn_fight_1"})));
}

// The server gone after 09:00: the data is asked for only while the connection stands, so no
// overlay comes back over the connection alert, its Reconnect acts, and no request waits in the
// queue for each second away.
TEST_F(WaitingTest, TheServerGoneAfter9LeavesTheConnectionAlertUsable) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    const long long nine = kSunday + 9 * 3600;
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getOldServerTime() == nine; }));
    // The fraction of the running second is handed over with the time, so 41.3 on the monotonic
    // clock gives 0.3.
    const double mono = platform::clock().monotonicSeconds();
    server().followClock(nine, mono - std::floor(mono));  // the reconnect's auth keeps the clock
    // Records what reaches the server, whereas sent() counts lines in the log. A request held back
    // while the server is away therefore does not show here until it is delivered.
    const auto asked = testsupport::recordRequests<DceChallengeDataRequest>(server(), ID_DceChallengeDataRequest);
    // Just after a second's request has come, so that none is on its way when the server goes.
    ASSERT_TRUE(playUntil([&] { return !asked->empty(); }, 30 * 2));
    // The server is away from this line until away.back(). The waits are limits in frames at 30 a
    // second, so 30 * 5 allows five seconds for the alert.
    testsupport::ServerAway away(server());
    ASSERT_TRUE(playUntil([] { return GlobalSystem::alertOpen(); }, 30 * 5)) << "the connection alert";
    play(15);  // the overlay of the attempts goes 0.3 s after the alert opened
    int coveredFrames = 0;
    // Looks at every single frame of twenty seconds, because an overlay that flashes up for one
    // frame would already take the touches meant for the alert.
    for (int frame = 0; frame < 30 * 20; ++frame) {
        if (LoadingFrame::overlay()) ++coveredFrames;
        play(1);
    }
    EXPECT_EQ(coveredFrames, 0) << "frames of the twenty seconds in which the overlay covers the connection alert";
    // Both counts are taken before the server returns, so the checks below see just what the
    // reconnect brings.
    const std::size_t before = asked->size();
    const int logins = platform::Log::count("Login Success !");
    away.back();
    // The alert's Reconnect sits on the button that the constants call cancel.
    testsupport::tapDrawn(
        toolkit::findWidget(AlertFrame::instance()->getChild(GlobalSystem::ALERT_CANCEL), GlobalSystem::ALERT_CANCEL_BUTTON));
    ASSERT_TRUE(playUntil([&] { return platform::Log::count("Login Success !") > logins; }, 30 * 3)) << "Reconnect acts";
    play(10);
    // The ten frames since the login are a third of a second, in which at most one regular request
    // falls due. Requests queued during the absence would arrive together here and give twenty or
    // more.
    EXPECT_LE(asked->size() - before, 1u) << "no request queued for each second away";
    ASSERT_TRUE(playUntil([&] { return asked->size() >= before + 3; }, 30 * 4)) << "once a second again";
    EXPECT_NE(panel(), nullptr);
}

// A free refresh 600 s after the last is still charged; at 601 s it is free.
class RefreshTest : public DuelScreenEnv {
protected:
    // The last refresh lies 590 s before the launch, so the limit of 600 s is reached ten seconds
    // into the test, time enough to open the screen first.
    RefreshTest() { m_duel = {{"refreshtime", m_time - 590}}; }
    // The log line of the charged refresh begins with the free one's name.
    static int freeRefreshes() { return sent("DceChallengeRefresh") - sent("DceChallengeRefreshCharge"); }
};

TEST_F(RefreshTest, TheRefreshIsChargedUpTo600SecondsAndFreeAfter) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    const long long last = m_time - 590;
    engine::Node* refresh = w({"panel_main", "refresh_btn", "btn_blue"});
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getOldServerTime() == last + 599; }));
    play(2);
    // As with the countdown to 09:00, the label runs one second behind what remains: the free
    // refresh comes at 601 s, so 599 s reads 00:00:01 and 600 s reads 00:00:00 while the refresh
    // is still charged.
    EXPECT_EQ(bottom(), Config_LocaleText::lang("panel_guard_biwu_comment_30", "00", "00", "01"));
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getOldServerTime() == last + 600; }));
    play(2);
    EXPECT_TRUE(shown(w({"panel_main", "refresh_text"})));
    EXPECT_EQ(bottom(), Config_LocaleText::lang("panel_guard_biwu_comment_30", "00", "00", "00"));
    tap(refresh);
    EXPECT_EQ(sent("DceChallengeRefreshCharge"), 1);
    EXPECT_EQ(freeRefreshes(), 0);
    // A copy of the uid, taken before the reply is played, because the reply replaces the list of
    // opponents.
    const std::string before = BiwuSystem::getBWPlayerData().at(0).uid();
    // Waits for the second 601 and for the reply to the charged refresh together. That reply
    // leaves the free refresh's waiting time as it was; otherwise the tap below would be charged
    // again.
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getOldServerTime() == last + 601 && !LoadingFrame::overlay(); }));
    EXPECT_NE(BiwuSystem::getBWPlayerData().at(0).uid(), before) << "the charged refresh's opponents";
    play(2);
    EXPECT_FALSE(shown(w({"panel_main", "refresh_text"})));
    EXPECT_EQ(bottom(), lang("panel_guard_biwu_comment_10"));
    tap(refresh);
    EXPECT_EQ(freeRefreshes(), 1);
}

class GateTest : public DuelScreenEnv {
protected:
    // VIP 7 is the highest level that is still refused.
    GateTest() { m_vip = 7; }
};

TEST_F(GateTest, TheAddButtonBelowVip8OnlyToasts) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    tap(w({"panel_main", "btn_add"}));
    play(2);
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_buytimes_show_text_panel_1"));
    // The client refuses by itself: the toast appears without a purchase request to the server.
    EXPECT_EQ(sent("DceChallengeBuy"), 0);
}

// --- fights and their result ---------------------------------------------------------------------

class ResultTest : public DuelScreenEnv {
protected:
    static std::string outcome() {
        // The result is told by the name of the first node put into over_node: shengli for a win,
        // shibai for a loss. Both helpers use the open result panel directly, so wait for
        // GuradBiwuOverPanel::instance() before calling them.
        engine::Node* holder = w({"over_node"}, GuradBiwuOverPanel::instance()->layout());
        return holder && !holder->children().empty() ? holder->children().front()->name() : "";
    }
    static std::string over(const char* name) { return text(w({name}, GuradBiwuOverPanel::instance()->layout())); }
};

TEST_F(ResultTest, AFightIsWonWatchedAndLeftBackToTheDuel) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    // Copied, not referenced: the reply to the fight brings new opponents, and the checks on both
    // result screens still need the one who was fought. Index 1 belongs to btn_fight_2.
    const ChallengeChampionData foe = BiwuSystem::getBWPlayerData().at(1);
    ASSERT_NO_FATAL_FAILURE(
        tapAndWait(w({"panel_main", "btn_fight_2", "btn"}), [] { return GuradBiwuOverPanel::instance() != nullptr; }));
    EXPECT_EQ(sent("DceChallengeAction"), 1);
    EXPECT_EQ(outcome(), "shengli");
    EXPECT_EQ(over("emeny_info_2"), foe.name());
    EXPECT_EQ(over("emeny_info_1"), Config_LocaleText::lang("panel_guard_biwu_comment_28", foe.region()));
    EXPECT_EQ(over("mine_info_2"), PlayerOptData::getName());
    EXPECT_EQ(over("over_text"), Config_LocaleText::lang("panel_guard_biwu_comment_29", 10));
    // The challenge page behind it shows the new counters and opponents.
    EXPECT_EQ(text(w({"panel_main", "comment_2"})), Config_LocaleText::lang("panel_guard_biwu_comment_2", 9, 30));
    EXPECT_NE(BiwuSystem::getBWPlayerData().at(1).uid(), foe.uid());

    // Watching: the battle replaces the duel screen; its end shows the same result again.
    tap(w({"btn_3", "btn_blue"}, GuradBiwuOverPanel::instance()->layout()));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the duel battle";
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_GLOBALARENA);
    EXPECT_EQ(panel(), nullptr) << "the battle closed the duel screen";
    // The battle is played through to its end, hence the limit of 120 seconds instead of the usual
    // wait.
    ASSERT_TRUE(playUntil([] { return GuradBiwuOverPanel::instance() != nullptr; }, 30 * 120)) << "the battle's end";
    EXPECT_EQ(GuradBiwuOverPanel::mode(), 1);
    EXPECT_EQ(outcome(), "shengli");
    // The result after the battle still names the foe fought, although the list of opponents has
    // changed since.
    EXPECT_EQ(over("emeny_info_2"), foe.name());
    EXPECT_EQ(over("over_text"), Config_LocaleText::lang("panel_guard_biwu_comment_29", 10));

    // Confirm leaves the battle: the harbour, and the duel opens again with fresh data.
    const int asked = sent("DceChallengeDataRequest");
    tap(w({"btn_2", "btn_red"}, GuradBiwuOverPanel::instance()->layout()));
    ASSERT_TRUE(playUntil([] { return panel() != nullptr && BaseScene::shown() != nullptr; })) << "the duel again";
    // Opening the duel again asks for its data twice, so the counters shown are the server's and
    // not those kept from before the battle.
    EXPECT_EQ(sent("DceChallengeDataRequest"), asked + 2);
    EXPECT_EQ(GuradBiwuOverPanel::instance(), nullptr);
}

TEST_F(ResultTest, ALostRevengeShowsTheLossAndConfirmKeepsTheDuelScreen) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    // The page number alone is not enough to wait for, because rows() needs the list itself; the
    // foe list is checked as well.
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"top", "btn_2", "btn"}), [] { return GuardBiwuPanel::pageId() == CD_PANEL && panel()->foeList(); }));
    EXPECT_TRUE(shown(w({"panel_kill"})));
    EXPECT_FALSE(shown(w({"panel_main"})));
    EXPECT_FALSE(shown(w({"panel_kill", "comment"})));
    std::vector<engine::Node*> foes = rows(panel()->foeList());
    ASSERT_EQ(foes.size(), 2u);
    // Newest first; the fleet's third id is 0, so its third ship is hidden.
    EXPECT_EQ(text(w({"name_panel", "name"}, foes[0])), "Raider 31001");
    EXPECT_EQ(text(w({"name_panel", "level"}, foes[0])), "LV.72");
    EXPECT_TRUE(shown(w({"ship_panel_2"}, foes[0])));
    EXPECT_FALSE(shown(w({"ship_panel_3"}, foes[0])));
    // Stamina is read from the player's data and not written as a number, while the attempts and
    // the values after them are the scenario's 10, 30, 100 and "50".
    EXPECT_EQ(bottom(), Config_LocaleText::lang("panel_guard_biwu_comment_13", PlayerOptData::getElectric(),
                                                PlayerOptData::getElectricMax(), 10, 30, 100, "50"));
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the foes page";

    // The second foe wins its defence. The revenge names him and the player.
    const auto revenges = testsupport::recordRequests<DceChallengeRevenge>(server(), ID_DceChallengeRevenge);
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"btn_fight", "btn_red"}, foes[1]), [] { return GuradBiwuOverPanel::instance() != nullptr; }));
    EXPECT_EQ(sent("DceChallengeRevenge"), 1);
    ASSERT_EQ(revenges->size(), 1u);
    EXPECT_EQ((*revenges)[0].uid(), "31002");
    EXPECT_EQ((*revenges)[0].selfuid(), server().uid());
    EXPECT_EQ(outcome(), "shibai");
    EXPECT_EQ(over("emeny_info_2"), "Raider 31002");
    EXPECT_EQ(over("over_text"), Config_LocaleText::lang("panel_guard_biwu_comment_29", 0));
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the result";
    // A lost revenge leaves the foe on the list. A won one takes him off, as the end of this test
    // shows.
    EXPECT_EQ(BiwuSystem::getEnemyData().size(), 2u);
    tap(w({"btn_2", "btn_red"}, GuradBiwuOverPanel::instance()->layout()));
    play(5);
    // Completes the closing of the result panel, so that its instance reads null below.
    BasePanel::flushClosed();
    EXPECT_EQ(GuradBiwuOverPanel::instance(), nullptr);
    ASSERT_NE(panel(), nullptr) << "the duel screen stays";
    EXPECT_EQ(SceneSystem::currentSceneAs<BattleScene>(), nullptr);
    // The loss used up an attempt, 10 to 9, and changed neither 100 nor "50".
    EXPECT_EQ(bottom(), Config_LocaleText::lang("panel_guard_biwu_comment_13", PlayerOptData::getElectric(),
                                                PlayerOptData::getElectricMax(), 9, 30, 100, "50"));

    // The first foe is beaten: the foes page is rebuilt without it.
    foes = rows(panel()->foeList());
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"btn_fight", "btn_red"}, foes[0]), [] { return GuradBiwuOverPanel::instance() != nullptr; }));
    EXPECT_EQ(outcome(), "shengli");
    // Fetched again because the win rebuilt the list; the cells held before no longer belong to
    // it.
    foes = rows(panel()->foeList());
    ASSERT_EQ(foes.size(), 1u);
    EXPECT_EQ(text(w({"name_panel", "name"}, foes[0])), "Raider 31002");
}

// A fight and a revenge each cost a point of stamina. The player starts full, his last refill far
// back: what a fight takes stays taken, as no refill falls due within the first 1200 s after it.
class StaminaTest : public ResultTest {
protected:
    // These fields are laid over the player record of the sample scenario. A last refill at time 0
    // fits a player whose stamina is full at 20 of 20.
    StaminaTest() { m_player = {{"electric", 20}, {"lastelecrecoverytime", 0}}; }
    static std::string stamina() { return text(w({"panel_main", "comment_1"})); }
};

TEST_F(StaminaTest, AFightAndARevengeEachCostAPoint) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    EXPECT_EQ(stamina(), Config_LocaleText::lang("panel_guard_biwu_comment_1", 20, 20));
    ASSERT_NO_FATAL_FAILURE(
        tapAndWait(w({"panel_main", "btn_fight_1", "btn"}), [] { return GuradBiwuOverPanel::instance() != nullptr; }));
    tap(w({"btn_2", "btn_red"}, GuradBiwuOverPanel::instance()->layout()));
    // Three seconds of frames, after which the point must still be missing: 19 and not refilled to
    // 20.
    play(90);
    EXPECT_EQ(PlayerOptData::getElectric(), 19);
    EXPECT_EQ(stamina(), Config_LocaleText::lang("panel_guard_biwu_comment_1", 19, 20));

    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"top", "btn_2", "btn"}), [] { return GuardBiwuPanel::pageId() == CD_PANEL && panel()->foeList(); }));
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"btn_fight", "btn_red"}, rows(panel()->foeList()).at(0)),
                                       [] { return GuradBiwuOverPanel::instance() != nullptr; }));
    tap(w({"btn_2", "btn_red"}, GuradBiwuOverPanel::instance()->layout()));
    play(90);
    EXPECT_EQ(PlayerOptData::getElectric(), 18);
    // The sum of both fights: stamina 20 to 18, attempts 10 to 8, and 100 to 120, which is 10 for
    // each win. The last value goes from "50" to "49".
    EXPECT_EQ(bottom(), Config_LocaleText::lang("panel_guard_biwu_comment_13", 18, 20, 8, 30, 120, "49"));
}

// Without stamina the server refuses the fight with 2: the client offers the plunder tokens, and
// the attempts stay.
class NoStaminaTest : public ResultTest {
protected:
    // The last refill is set to the launch time, so none falls due during the test and the stamina
    // stays at 0.
    NoStaminaTest() { m_player = {{"electric", 0}, {"lastelecrecoverytime", m_time}}; }
};

TEST_F(NoStaminaTest, AFightIsRefusedAndThePlunderTokensOffered) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    ASSERT_NO_FATAL_FAILURE(
        tapAndWait(w({"panel_main", "btn_fight_1", "btn"}), [] { return AlertLueduolingBuy::instance() != nullptr; }));
    EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 1);
    EXPECT_EQ(GuradBiwuOverPanel::instance(), nullptr);
    EXPECT_EQ(sent("DceChallengeAction"), 1);
    // The request did go out once, so it is the server's refusal that keeps the attempts at 10.
    EXPECT_EQ(record().challengetime, 10);
    EXPECT_EQ(PlayerOptData::getElectric(), 0);
}

// --- ranking and hall of honour ------------------------------------------------------------------

class RankTest : public DuelScreenEnv {
protected:
    // With seven champions the position is 8 minus the sent place: place 7 stands at position 1,
    // place 4 at 4 and place 2 at 6. Positions 3 and 7 belong to others. Eleven ranks are the
    // fewest that include a place shown by number.
    RankTest() {
        // Seven champions, the player's at the sent places 2, 3, 4, 6 and 7: shown largest number
        // first, that is at the positions 1, 2, 4, 5 and 6.
        m_duel = {{"ranks", 11}, {"hall", 7}, {"hallOwn", {2, 3, 4, 6, 7}}};
    }
};

TEST_F(RankTest, ThePlacesTheHallOfHonourAndItsBrackets) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"top", "btn_3", "btn"}), [] { return panel()->rankList() != nullptr; }));
    EXPECT_EQ(GuardBiwuPanel::pageId(), PH_PANEL);
    EXPECT_FALSE(enabled(w({"top", "btn_3", "btn"})));
    EXPECT_EQ(text(w({"panel_rank", "title"})),
              Config_LocaleText::lang("panel_guard_biwu_comment_14", Config_LocaleText::lang("panel_guard_biwu_comment_15", 70, 79)));
    EXPECT_EQ(text(w({"panel_rank", "comment_1_1"})), "50");
    EXPECT_EQ(text(w({"panel_rank", "comment_2_2"})), "100");
    EXPECT_FALSE(shown(w({"panel_rank", "comment_3"})));
    // Scroll through every place: 3 decorated as third, 4 and 10 by picture, 11 by number.
    List* list = panel()->rankList();
    // Cells far from the visible part need not be built, so the list is first moved to the place
    // and then asked for its cell. Null means that it was not built. Use the returned cell before
    // moving on to the next place.
    auto row = [&](int place) {
        list->updateItemsByRange(place, false);
        ListItem* item = list->getItemAt(place);
        return item ? item->view().get() : nullptr;
    };
    // A null picture means that the place is written as a number instead of drawn.
    struct Place {
        int place;
        const char* picture;
        const char* background;
        bool badge;
    };
    // The places on both sides of each change: 3 is the last with its own background and a badge,
    // 4 the first without, 10 the last with a picture, 11 the first with a number. The branch for
    // null compares with "11", so another numbered place needs its own text there.
    for (const Place& p : {Place{3, "3_03", "A-copy-of-the-list3_03", true}, Place{4, "4_03", "A-copy-of-the-list4_03", false},
                           Place{10, "10_03", "A-copy-of-the-list4_03", false}, Place{11, nullptr, "A-copy-of-the-list4_03", false}}) {
        engine::Node* r = row(p.place);
        ASSERT_NE(r, nullptr) << p.place;
        EXPECT_EQ(shown(w({"level_img"}, r)), p.picture != nullptr) << p.place;
        if (p.picture) EXPECT_NE(frameOf(w({"level_img"}, r)).find(p.picture), std::string::npos) << frameOf(w({"level_img"}, r));
        else EXPECT_EQ(text(w({"level_comment"}, r)), "11");
        EXPECT_NE(frameOf(w({"background"}, r)).find(p.background), std::string::npos) << p.place;
        EXPECT_EQ(r->getChildByName("badge") != nullptr, p.badge) << p.place;
    }

    // The hall of honour of the player's bracket.
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"panel_rank"})->getChildByName("hall"), [] { return panel()->hallList() != nullptr; }));
    EXPECT_EQ(BiwuSystem::getRYDTPanleType(), 1);
    EXPECT_TRUE(shown(w({"panel_top"})));
    EXPECT_FALSE(shown(w({"panel_rank"})));
    EXPECT_EQ(text(w({"panel_top", "title"})), lang("panel_guard_biwu_comment_43"));
    // Both arrows are visible because a bracket lies on either side of type 1; at type 0 the left
    // one disappears.
    EXPECT_TRUE(shown(w({"panel_top", "btn_1"})));
    EXPECT_TRUE(shown(w({"panel_top", "btn_2"})));
    // Five is the number of places listed in hallOwn.
    EXPECT_EQ(text(w({"panel_top", "comment_1_1"})), "5");
    EXPECT_EQ(text(w({"panel_top", "comment_2_2"})), "3");
    std::vector<engine::Node*> hall = rows(panel()->hallList());
    ASSERT_FALSE(hall.empty());
    // The highest place comes first, so with seven champions the front row reads 7.
    EXPECT_EQ(text(w({"comment_1"}, hall.front())), Config_LocaleText::lang("panel_guard_biwu_comment_39", 7));
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the hall of honour";

    // Down to the lowest bracket: no left arrow.
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"panel_top", "btn_1"}), [] { return BiwuSystem::getRYDTPanleType() == 0; }));
    EXPECT_EQ(text(w({"panel_top", "title"})), lang("panel_guard_biwu_comment_42"));
    EXPECT_FALSE(shown(w({"panel_top", "btn_1"})));
    EXPECT_EQ(text(w({"panel_top", "comment_4"})), lang("panel_guard_biwu_comment_46"));
    // Back to the ranking without a request.
    const int asked = sent("DceChallengeChampion");
    tap(w({"panel_top"})->getChildByName("back"));
    // A few frames are enough here, as going back sends nothing; the unchanged request count below
    // confirms that the ranking is shown again from what the client already holds.
    play(3);
    EXPECT_TRUE(shown(w({"panel_rank"})));
    EXPECT_FALSE(shown(w({"panel_top"})));
    EXPECT_EQ(sent("DceChallengeChampion"), asked);
    EXPECT_EQ(GuardBiwuPanel::pageId(), PH_PANEL);
}

class FewChampionsTest : public DuelScreenEnv {
protected:
    FewChampionsTest() { m_duel = {{"state", 0}, {"champions", 2}}; }
};

TEST_F(FewChampionsTest, TwoChampionsLeaveTheThirdCardEmpty) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    EXPECT_EQ(text(w({"panel_main", "item_2", "text", "name"})), Config_LocaleText::lang("panel_guard_biwu_comment_24", 8, "Brigid"));
    EXPECT_TRUE(shown(w({"panel_main", "item_2", "rank_img"})));
    EXPECT_FALSE(shown(w({"panel_main", "item_3", "text"})));
    EXPECT_FALSE(shown(w({"panel_main", "item_3", "rank_img"})));
    // No placeholder in the third card, unlike in the ended duel without champions, where the
    // question mark fills it. The holder is used without a null check, so its name must exist in
    // the layout.
    EXPECT_TRUE(w({"panel_main", "item_3", "item_img"})->children().empty());
    EXPECT_TRUE(enabled(w({"panel_main", "btn_4", "btn"})));
}

class EmptyHallTest : public DuelScreenEnv {
protected:
    EmptyHallTest() { m_duel = {{"hall", 0}}; }
};

TEST_F(EmptyHallTest, AnEmptyHallToastsAndTheRankingStays) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"top", "btn_3", "btn"}), [] { return panel()->rankList() != nullptr; }));
    // An empty hall opens no list to wait for, so the request count serves as the condition, and
    // the missing overlay shows that the reply has come.
    ASSERT_NO_FATAL_FAILURE(tapAndWait(w({"panel_rank"})->getChildByName("hall"), [] { return sent("DceChallengeChampion") == 1; }));
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_buytimes_show_text_panel_3"));
    EXPECT_TRUE(shown(w({"panel_rank"})));
    EXPECT_FALSE(shown(w({"panel_top"})));
}

class EmptyRankTest : public DuelScreenEnv {
protected:
    EmptyRankTest() {
        m_time = kSunday + 23 * 3600 + 10;  // Sunday from 23:00 the start ends on the ranking
        m_duel = {{"ranks", 0}, {"hall", 0}};
    }
};

TEST_F(EmptyRankTest, AnEmptyRankingOffersNoHallOfHonour) {
    ASSERT_NO_FATAL_FAILURE(openDuel());
    // No tab was tapped: at this hour the duel opens on the ranking by itself.
    EXPECT_EQ(GuardBiwuPanel::pageId(), PH_PANEL);
    EXPECT_TRUE(shown(w({"panel_rank"})));
    EXPECT_EQ(text(w({"panel_rank", "comment_3"})), lang("panel_guard_biwu_comment_26"));
    EXPECT_FALSE(shown(w({"panel_rank", "comment_1"})));
    // The link to the hall is not merely hidden but absent, so the test looks for the child and
    // expects null.
    EXPECT_EQ(w({"panel_rank"})->getChildByName("hall"), nullptr);
}

}  // namespace
