/*
 * Checks the supply window and the logic behind it: the yield shown, the free and paid counts, the
 * price, the recovery request, the badge and the button lock. The fixture reloads the static
 * modules, fills small tables, fixes the server clock and gives the player known values, so each
 * text can be worked out by hand. Requests are counted from the log, and server answers are stood
 * in for by calling SupplyPanel::Wind_Words() with a result code. Time moves either by running the
 * main tick for some seconds or by calling the one function that a tick would call. Changes to the
 * player reach the window when it opens or on the event sent each second.
 */
#include "support/RankTables.h"
#include "support/ScreenEnv.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "harbour.pb.h"
#include "harbour/CanUseSystem.h"
#include "harbour/CenterAddDataLib.h"
#include "harbour/SupplyPanel.h"
#include "channels/ViplDataLib.h"
#include "harbour/SupplySystem.h"
#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"

#include <gtest/gtest.h>

#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A fixed clock, so that the times below are exact differences from it and not dependent on when
// the test runs.
constexpr std::int64_t kNow = 1'700'000'000;

// A socket that stands connected and takes every frame.
struct StandingSocket : TransportSocket {
    bool connect(const std::string&, int) override { return true; }
    platform::Socket::State checkConnect() override { return platform::Socket::State::Connected; }
    // Reports all bytes as taken, in keeping with pendingSend() being 0, so the transport never
    // has a remainder to send later.
    platform::Socket::SendResult send(std::string_view bytes) override { return {true, bytes.size(), {}}; }
    std::size_t pendingSend() const override { return 0; }
    bool flush() override { return true; }
    // An empty result: nothing ever arrives, so a test has to bring about the effect of an answer
    // itself.
    platform::Socket::ReceiveResult receive(std::string&) override { return {}; }
    void close() override {}
};

// The texts and colours of the labels under a node, in tree order, without the black shadows.
void collect(engine::Node* n, std::vector<std::pair<std::string, engine::Color3B>>& out) {
    // A missing widget gives an empty list, so callers check the size before they index into it.
    if (!n) return;
    // Shadows are recognised by colour alone, so a real label in pure black would be left out as
    // well.
    if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() != engine::Colors::Black)
        out.emplace_back(l->string(), l->color());
    for (const auto& c : n->children()) collect(c.get(), out);
}

// Sample tables: level 10 supplies 3000 gold; VIP 2 adds 10% and allows 5 paid supplies a day.
class SupplyTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        // Must come before the tables and player values below, because loading puts the modules
        // back to their initial state.
        loadModules();
        UserExpDataLib::processData("normal/config/", "exp.txt");
        CenterAddDataLib::processData("normal/config/", "centerAddData.txt");
        ProtocolMgr::load();
        Transport::load();
        m_transport = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 9);
        vipTable(m_paidPerDay);
        PlayerOptData::setLevel(10);
        PlayerOptData::setViplevel(2);
        PlayerOptData::setServerTime(kNow);
        // 100 s into the recovery period of 7200 s, which leaves 7100 s, or 01:58:20, on the
        // countdown.
        PlayerOptData::setLastcenterrecoverytime(kNow - 100);
        PlayerOptData::setCentergoldcount(3);
    }
    void TearDown() override {
        MainSystem::load();
        MainSystem::resetRows();
        testsupport::dropRankTables();
        // The transport goes before the modules it works with are loaded afresh. They are static
        // and outlive the fixture, so without the reloads the next test would start with this
        // one's state.
        m_transport.reset();
        Transport::load();
        ProtocolMgr::load();
        loadModules();
        ScreenEnv::TearDown();
    }
    static void loadModules() {
        MainSystem::load();
        MainSystem::resetRows();
        PlayerOptData::load();
        UserExpDataLib::load();
        CenterAddDataLib::load();
        CanUseSystem::load();
        SupplySystem::load();
        ViplDataLib::load();
        SupplyPanel::load();
    }
    // Counts log lines, so the number adds up over the test: a later check expects the running
    // total, not the requests since the last check.
    static int sent(const std::string& name) { return platform::Log::count("message sent..." + name); }
    // The game connection made (no auth reply will come: its watchdog is stopped), which a
    // timer's request needs.
    static void connect() {
        // The factory has to be set before Connect(), which makes its socket through it. The step
        // that follows lets the transport notice that the socket stands connected.
        Transport::setSocketFactory([] { return std::make_unique<StandingSocket>(); });
        Transport::Connect();
        Transport::step();
        Transport::stopAuthWatchdog();
        // A fatal failure leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_EQ(Transport::GetState(), Transport::STATE_CONNECTED);
    }
    static std::vector<std::pair<std::string, engine::Color3B>> labels(std::string_view group, std::string_view name) {
        std::vector<std::pair<std::string, engine::Color3B>> out;
        collect(widget(group, name), out);
        return out;
    }
    // Gives null when the widget is missing or is not a button.
    static engine::Button* button(std::string_view group, std::string_view name) {
        return dynamic_cast<engine::Button*>(widget(group, name));
    }

    // The deployment's VIP table as this test wants it: only level 2, which allows `paidPerDay`
    // paid supplies a day and adds 10% (and buys oil 6 times).
    void vipTable(int paidPerDay) {
        // Two heading rows, then the single data row: level 2, 300, 6 oil purchases, the paid
        // supplies, 10 percent. The columns are separated by tabs and read in this order.
        writeFile(writableDir() + "vip.txt", "level\tcostCash\tdayBuyOilCnt\tdayCenterAddCnt\tdayCenterAddPer\n"
                                             "whole\twhole\twhole\twhole\twhole\n2\t300\t6\t" +
                                                 std::to_string(paidPerDay) + "\t10\n");
        ViplDataLib::processData(writableDir(), "vip.txt");
    }
    static void writeFile(const std::string& path, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, which writes out and
        // closes the file, so the table can be read straight away. Binary mode keeps the line ends
        // as written.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::unique_ptr<Transport> m_transport;
    // SetUp() builds the first VIP table from this value; changing it later has no effect until
    // vipTable() is called again.
    int m_paidPerDay = 5;
};

TEST_F(SupplyTest, RecoveryGoesOutOnceTheTickReachesThePeriodAndRepeatsUntilTheRecordMovesIt) {
    ASSERT_NO_FATAL_FAILURE(connect());
    // Starts a whole period at 0 s, in place of the 100 s that SetUp() gives.
    PlayerOptData::setLastcenterrecoverytime(kNow);
    // Puts the clock on the main tick, so each simulated second moves the server time on by one.
    MainSystem::setTickRow("PlayerOptData.addServerTime", PlayerOptData::addServerTime);
    MainSystem::init();
    seconds(7199);
    EXPECT_EQ(sent("DceCenterRecovery"), 0);
    seconds(1);
    // The 7200th second reaches the period. The record has not moved by the next tick, so the
    // request is still due and goes out again.
    EXPECT_EQ(sent("DceCenterRecovery"), 1);
    seconds(1);
    EXPECT_EQ(sent("DceCenterRecovery"), 2);
    // Stands in for the server's answer: with the record at the present time the next request is
    // 7200 s away, and five more seconds send nothing.
    PlayerOptData::setLastcenterrecoverytime(PlayerOptData::getOldServerTime());
    seconds(5);
    EXPECT_EQ(sent("DceCenterRecovery"), 2);

    // Due while the connection is closed: nothing waits in the send queue, and the first tick
    // after the reconnect asks once.
    PlayerOptData::setLastcenterrecoverytime(PlayerOptData::getOldServerTime() - 7200);
    Transport::Close(true);
    seconds(5);
    EXPECT_EQ(sent("DceCenterRecovery"), 2);
    ASSERT_NO_FATAL_FAILURE(connect());
    seconds(1);
    // One more, not six: the five ticks that passed while the connection was closed left nothing
    // behind to be sent.
    EXPECT_EQ(sent("DceCenterRecovery"), 3);
}

TEST_F(SupplyTest, FullChargesSendNoRecoveryAndShowTheFullText) {
    PlayerOptData::setCentergoldcount(6);
    PlayerOptData::setLastcenterrecoverytime(kNow - 90000);
    SupplySystem::Autosupply();
    EXPECT_EQ(sent("DceCenterRecovery"), 0);
    SupplySystem::openPanel();
    EXPECT_EQ(text("middle_up", "txt_next_time"), lang("panel_supply_txt_supply_enough"));
}

TEST_F(SupplyTest, WindowShowsTheYieldBreakdownCountsAndCountdown) {
    SupplySystem::openPanel();
    ASSERT_EQ(topLayout(), "panel_supply");
    EXPECT_EQ(text("Left_up", "txt_name1"), "10");
    EXPECT_EQ(text("Left_up", "txt_name2"), "3000");
    EXPECT_EQ(text("Left_middle", "txt_name2"), "300");
    // Level 10 yields 3000, VIP 2 adds 10 percent of it, 300, and the window shows the sum.
    EXPECT_EQ(text("middle_up", "txt_supply_earnings"), "3300");
    EXPECT_FALSE(shown(widget("Left_down"))) << "no military bonus, no military line";
    EXPECT_EQ(text("middle_up", "txt_next_time"), "01:58:20");
    const auto free = labels("middle_up", "txt_surplus_times");
    // The count is made of two labels, the number left in its own colour and the total after the
    // slash, so they are checked one by one.
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].first, "3");
    EXPECT_EQ(free[0].second, (engine::Color3B{101, 229, 110}));
    EXPECT_EQ(free[1].first, "/6");
    const auto paid = labels("middle_down", "txt_surplus_times");
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].first, "5");
    EXPECT_EQ(paid[1].first, "/5");
    EXPECT_EQ(text("middle_down", "txt_supply_consume"), "10");
    EXPECT_EQ(text("comment_vip"), lang("panel_supply_txt_vip_comment"));
    EXPECT_TRUE(button("btn_normal_supply", "btn_blue")->isEnabled());
    EXPECT_TRUE(button("btn_strong_supply", "btn_red")->isEnabled());

    // A second passes: the countdown follows the clock.
    PlayerOptData::addServerTime();
    EventManager::dispatchGameEvent(EventDefines::EVENT_SECOND_REFRESH);
    EXPECT_EQ(text("middle_up", "txt_next_time"), "01:58:19");
}

TEST_F(SupplyTest, MilitaryPrivilegesAddTheirLine) {
    // Two gold rights: 3000 * 100 / 1000 + 50 = 350; the oil right does not count.
    testsupport::holdRankWithRights(writableDir(), {{"3", 1, 100}, {"3", 2, 50}, {"5", 2, 900}});
    SupplySystem::openPanel();
    EXPECT_EQ(text("middle_up", "txt_supply_earnings"), "3685");  // ceil(3350 * 1.1)
    EXPECT_TRUE(shown(widget("Left_down")));
    // The military line carries its own share of the VIP bonus: 350 * 1.1 = 385. With the 3000 and
    // 300 of the other two lines that makes up the 3685.
    EXPECT_EQ(text("Left_down", "txt_name2"), "385");
    EXPECT_EQ(text("Left_down", "txt_name1"), lang("Config_MilitaryRank_3_1"));
}

TEST_F(SupplyTest, PriceOfTheNextPaidSupply) {
    struct Case {
        int bought, perDay;
        std::string price;
    } cases[] = {
        {0, 5, "10"},    // first row covers purchases 1 and 2
        {2, 5, "20"},    // third purchase: row with count 5
        {25, 30, "10"},  // beyond every row: priced by row 1
        {5, 5, "0"},     // none left
    };
    for (const Case& c : cases) {
        m_paidPerDay = c.perDay;
        vipTable(c.perDay);
        PlayerOptData::setCostcashcount(c.bought);
        SupplySystem::openPanel();
        EXPECT_EQ(text("middle_down", "txt_supply_consume"), c.price) << c.bought;
        // The window is closed and flushed so that the next case opens a new one, priced from its
        // own purchase count.
        SupplyPanel::close();
        BasePanel::flushClosed();
    }
}

TEST_F(SupplyTest, NothingLeftGreysTheCountsAndDisablesTheButtons) {
    PlayerOptData::setCentergoldcount(0);
    // All 5 paid supplies of the day are used, so 5 - 5 leaves 0.
    PlayerOptData::setCostcashcount(5);
    SupplySystem::openPanel();
    const auto free = labels("middle_up", "txt_surplus_times");
    const auto paid = labels("middle_down", "txt_surplus_times");
    ASSERT_FALSE(free.empty());
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(free[0].second, (engine::Color3B{155, 163, 163}));
    EXPECT_EQ(paid[0].first, "0");
    EXPECT_EQ(paid[0].second, (engine::Color3B{155, 163, 163}));
    EXPECT_FALSE(button("btn_normal_supply", "btn_blue")->isEnabled());
    EXPECT_FALSE(button("btn_strong_supply", "btn_red")->isEnabled());
}

TEST_F(SupplyTest, FreeSupplySendsDisablesAndTheReplyToastsAndReenables) {
    // Set by hand so that the check after the tap can see it cleared by the sending itself.
    CanUseSystem::setSupplyUseFlag(true);
    runTutorial();
    SupplySystem::openPanel();
    EXPECT_EQ(tutorialSteps(), 1);  // opening
    tap("btn_normal_supply", "btn_blue");
    EXPECT_EQ(tutorialSteps(), 2);  // then the free supply
    ASSERT_EQ(sent("DceGetCenterGold"), 1);
    // The request says which supply is meant: type 1 is the free one, type 2 the paid one.
    EXPECT_EQ(Transport::GetPkgAs<DceGetCenterGold>(ID_DceGetCenterGold)->type(), 1);
    EXPECT_FALSE(button("btn_normal_supply", "btn_blue")->isEnabled());
    EXPECT_FALSE(CanUseSystem::getSupplyUseFlag());

    SupplyPanel::Wind_Words(0);
    EXPECT_EQ(lastToast(), lang("panel_supply_txt_windword_1"));
    EXPECT_TRUE(button("btn_normal_supply", "btn_blue")->isEnabled());
}

TEST_F(SupplyTest, PaidSupplySendsOnlyWhileSuppliesAreLeft) {
    SupplySystem::openPanel();
    tap("btn_strong_supply", "btn_red");
    ASSERT_EQ(sent("DceGetCenterGold"), 1);
    EXPECT_EQ(Transport::GetPkgAs<DceGetCenterGold>(ID_DceGetCenterGold)->type(), 2);
    SupplyPanel::close();
    BasePanel::flushClosed();

    // The VIP row allows fewer than were bought: the button stays usable and only toasts.
    PlayerOptData::setCostcashcount(7);
    SupplySystem::openPanel();
    tap("btn_strong_supply", "btn_red");
    EXPECT_EQ(sent("DceGetCenterGold"), 1);
    EXPECT_EQ(lastToast(), lang("panel_supply_txt_windword_3"));
}

// A second paid tap before the server has answered the first pays nothing more, and the button
// looks it, through the second's rebuilds too; the answer lets the next one pay.
TEST_F(SupplyTest, OnePaidSupplyAtATimeUntilTheServerAnswers) {
    SupplySystem::openPanel();
    tap("btn_strong_supply", "btn_red");
    EXPECT_FALSE(button("btn_strong_supply", "btn_red")->isEnabled());
    // The window is rebuilt each second, so the wait for an answer has to be remembered outside
    // the button, or the rebuild would enable it again.
    EventManager::dispatchGameEvent(EventDefines::EVENT_SECOND_REFRESH);
    EXPECT_FALSE(button("btn_strong_supply", "btn_red")->isEnabled()) << "the rebuild";
    tap("btn_strong_supply", "btn_red");
    EXPECT_EQ(sent("DceGetCenterGold"), 1);
    // Any answer ends the wait, not just a success: code 3 is one of the refusals, and the next
    // tap pays again.
    SupplyPanel::Wind_Words(3);
    EXPECT_TRUE(button("btn_strong_supply", "btn_red")->isEnabled());
    tap("btn_strong_supply", "btn_red");
    EXPECT_EQ(sent("DceGetCenterGold"), 2);
}

TEST_F(SupplyTest, ResultToastsEvenWithTheWindowClosedAndNoneForUnknownCodes) {
    // The number in the text key is one above the result code, so code 1 uses windword_2.
    const std::pair<int, const char*> known[] = {{1, "panel_supply_txt_windword_2"},
                                                 {2, "panel_supply_txt_windword_3"},
                                                 {3, "panel_supply_txt_windword_4"}};
    for (auto [code, key] : known) {
        SupplyPanel::Wind_Words(code);
        EXPECT_EQ(lastToast(), lang(key)) << code;
    }
    // The last toast would still be the one for code 3, so the number of live toasts is compared
    // to show that code 7 adds none.
    const auto before = GlobalSystem::liveToasts().size();
    SupplyPanel::Wind_Words(7);
    EXPECT_EQ(GlobalSystem::liveToasts().size(), before);
}

TEST_F(SupplyTest, BadgeFollowsTheFreeChargesEachTickAndStaysOffBelowLevelNine) {
    int dispatched = 0;
    // The listener writes to a local variable, so it must be removed before the test ends.
    EventManager::addEventListener(EventDefines::EVENT_MAIN_UI_FALG, this, [&] { ++dispatched; });
    SupplySystem::BtnLimitRefresh();
    EXPECT_TRUE(CanUseSystem::getSupplyUseFlag());
    EXPECT_EQ(dispatched, 1);

    PlayerOptData::setCentergoldcount(0);
    SupplySystem::BtnLimitRefresh();
    EXPECT_FALSE(CanUseSystem::getSupplyUseFlag());
    EXPECT_EQ(dispatched, 3);

    // Four charges would light the badge, but level 8 is below the limit, which takes precedence.
    PlayerOptData::setCentergoldcount(4);
    PlayerOptData::setLevel(8);
    SupplySystem::BtnLimitRefresh();
    EXPECT_FALSE(CanUseSystem::getSupplyUseFlag());
    EventManager::removeEventListener(EventDefines::EVENT_MAIN_UI_FALG, this);
}

TEST_F(SupplyTest, LockCountsDownOneHundredEightyTicksThenReleases) {
    // The lock comes before the window opens, and it disables the button although 3 free charges
    // are left.
    SupplyPanel::setBtnLimit(true);
    SupplySystem::openPanel();
    EXPECT_FALSE(button("btn_normal_supply", "btn_blue")->isEnabled());
    EXPECT_TRUE(shown(widget("middle_up", "txt_btn_limite")));
    // One call stands for one second. After 179 the lock still holds and keeps the badge off; the
    // 180th call releases it and, with charges left at level 10, lights the badge in the same
    // call.
    for (int i = 0; i < 179; ++i) SupplySystem::BtnLimitRefresh();
    EXPECT_TRUE(SupplyPanel::getBtnLimit());
    EXPECT_FALSE(CanUseSystem::getSupplyUseFlag());
    SupplySystem::BtnLimitRefresh();
    EXPECT_FALSE(SupplyPanel::getBtnLimit());
    EXPECT_EQ(SupplySystem::getSconds(), 0);
    EXPECT_TRUE(CanUseSystem::getSupplyUseFlag());
}

}  // namespace
