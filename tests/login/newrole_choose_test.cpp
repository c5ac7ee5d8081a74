/*
 * Follows a new player's role creation on the client side, from ChooseSystem::ChoosePanelOpen to
 * the prologue step. No server takes part: requests are counted in the log or read back from
 * Transport, and replies are made by calling ChooseSystem's handlers directly. PrologueSteps
 * records the dispatched demo steps, and shown() merges them with the open screens into one list
 * to compare. Panels, transport and player data are static, so the fixture reloads them around
 * each test.
 */
#include "newrole_support.h"
#include "support/ScreenEnv.h"

#include "frame/Config_LocaleText.h"
#include "login.pb.h"
#include "login/ChooseSystem.h"
#include "login/LoginRequests.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class NewRoleTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        ProtocolMgr::load();
        Transport::load();
        m_transport = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 9);
        PlayerOptData::load();
        BasicWatcher::resetRows();
        ChooseSystem::load();
        ChooseCampPanel::load();
        ChoosePersonPanel::load();
        m_prologue = std::make_unique<logintest::PrologueSteps>();
    }
    void TearDown() override {
        // closeScreens() uses m_prologue, so it has to run before the pointer is reset.
        closeScreens();
        m_prologue.reset();
        ChooseCampPanel::load();
        ChoosePersonPanel::load();
        m_transport.reset();
        Transport::load();
        ProtocolMgr::load();
        PlayerOptData::load();
        BasicWatcher::resetRows();
        ScreenEnv::TearDown();
    }
    static void player(int camp, int head, int level) {
        PlayerOptData::setCamp(camp);
        PlayerOptData::setHead(head);
        PlayerOptData::setLevel(level);
    }
    // Counts log lines, so the number grows through a test; a check on one step compares it with
    // the count taken before.
    static int sent(const char* type) { return platform::Log::count(std::string("message sent...") + type); }
    bool busy() {
        // The overlay goes away only HIDE_DELAY after a hide, so time has to pass that point
        // before its absence means anything.
        seconds(LoadingFrame::HIDE_DELAY + 0.2);
        return LoadingFrame::overlay() != nullptr;
    }
    // Checks that a handler is registered for the reply's id, then hands the message fields
    // straight to ChooseSystem, without going through the network.
    static void reply(int res, const std::string& name, int head, int camp) {
        DseSetRole m;
        m.set_res(res);
        m.set_name(name);
        m.set_head(head);
        m.set_camp(camp);
        ASSERT_TRUE(BasicWatcher::filled(ID_DseSetRole));
        ChooseSystem::onSetRole(m.res(), m.name(), m.head(), m.camp());
    }

    std::vector<std::string> shown() const { return logintest::newRoleShown(*m_prologue); }
    // Also clears the recorded steps, so the next shown() starts from an empty list.
    void closeScreens() {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        m_prologue->steps.clear();
    }
    static bool first() { return TutorialManager::state().first; }

private:
    std::unique_ptr<Transport> m_transport;
    std::unique_ptr<logintest::PrologueSteps> m_prologue;
};

TEST_F(NewRoleTest, TheRoleStepStartsAtTheFirstMissingPiece) {
    // One row is a player state and its expected outcome. The demo step starts at level 1 or while
    // the prologue flag is set; a finished role at level 7 with the flag off opens nothing.
    struct Case {
        int camp, head, level;
        bool first;
        std::vector<std::string> shown;
        int weakCampRequests;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, true, {}, 1},             // no camp: ask for the recommended one
        {0, 102, 1, true, {}, 1},           // a head without a camp still asks for the camp
        {2, 0, 1, true, {"person 2"}, 0},   // camp but no portrait: straight to the portrait
        {3, 301, 1, false, {"demo 5"}, 0},  // complete at level 1: on to the first stage
        {3, 301, 7, false, {}, 0},          // complete, beyond the prologue: nothing
        {3, 301, 7, true, {"demo 5"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.camp) + "/" + std::to_string(c.head) + "/" + std::to_string(c.level));
        closeScreens();
        TutorialManager::setFirst(c.first);
        player(c.camp, c.head, c.level);
        // Earlier rows have already logged requests, so only the difference belongs to this one.
        const int before = sent("DceGetWeakCamp");
        ChooseSystem::ChoosePanelOpen();
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(sent("DceGetWeakCamp") - before, c.weakCampRequests);
        // The overlay appears just when a request is waiting for its answer; opening a screen or a
        // demo step needs none.
        EXPECT_EQ(LoadingFrame::overlay() != nullptr, c.weakCampRequests > 0);
        // Hiding is delayed, so a second passes before the next row; otherwise its overlay check
        // could see this one's.
        LoadingFrame_Hide();
        seconds(1);
    }
}

TEST_F(NewRoleTest, TheRecommendationOpensTheCampScreenAndAnAcceptedRoleHandsBack) {
    player(0, 0, 1);
    ChooseSystem::ChoosePanelOpen();
    // Plays the server's answer to the request above: camp 2 is recommended, which ends the wait
    // and opens the camp screen with 2 selected.
    ChooseSystem::onWeakCamp(2);
    EXPECT_FALSE(busy());
    EXPECT_EQ(shown(), (std::vector<std::string>{"camp 2"}));

    // Head 203 is the third portrait of camp 2, and the last argument travels as byweak.
    ChooseSystem::setRole("Sea.Wolf", 203, 2, true);
    const auto* role = Transport::GetPkgAs<DceSetRole>(ID_DceSetRole);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->name(), "Sea.Wolf");
    EXPECT_EQ(role->head(), 203);
    EXPECT_EQ(role->camp(), 2);
    EXPECT_TRUE(role->byweak());
    EXPECT_EQ(sent("DceSetRole"), 1);

    ChoosePersonPanel::open(2);  // the camp's confirm
    // The overlay is put up by hand so that busy() can show that the reply takes it down.
    LoadingFrame_Show();
    reply(0, "Sea.Wolf", 203, 2);
    EXPECT_FALSE(busy());
    EXPECT_EQ(PlayerOptData::getName(), "Sea.Wolf");
    EXPECT_EQ(PlayerOptData::getHead(), 203);
    EXPECT_EQ(PlayerOptData::getCamp(), 2);
    EXPECT_TRUE(first());
    EXPECT_EQ(shown(), (std::vector<std::string>{"demo 5"}));  // both screens closed

    // A reply that accepts but confirms no camp starts that step again.
    closeScreens();
    reply(0, "Sea.Wolf", 203, 0);
    // One request came from ChoosePanelOpen at the start; the second comes from this reply, whose
    // camp 0 leaves the role incomplete.
    EXPECT_EQ(sent("DceGetWeakCamp"), 2);
}

TEST_F(NewRoleTest, RefusedRolesKeepTheScreens) {
    player(1, 0, 1);
    ChooseCampPanel::open(1);
    ChoosePersonPanel::open(1);
    const std::vector<std::string> open{"camp 1", "person 1"};
    LoadingFrame_Show();
    // Result 2 is a refused name: the wait ends and a toast explains it, but the player's data and
    // both screens stay as they were.
    reply(2, "", 0, 0);
    EXPECT_FALSE(busy());
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("panel_chooseperson_txt_windword"));
    EXPECT_EQ(shown(), open);
    EXPECT_EQ(PlayerOptData::getHead(), 0);

    LoadingFrame_SetCallback_falg(true);
    LoadingFrame_Show();
    // A result without a message of its own is only logged; unlike result 2, it does not hide the
    // overlay.
    reply(5, "", 0, 0);
    EXPECT_TRUE(busy());  // the overlay's own time-out ends the wait
    EXPECT_TRUE(platform::Log::contains("DseSetRole res 5"));
    EXPECT_EQ(shown(), open);
}

TEST_F(NewRoleTest, TheUnusedPortraitEntryAndTheNameCheckRequest) {
    // This entry opens the portrait screen with the random flag set, which is what puts "assigned"
    // before "person".
    ChooseSystem::ChoosePersonPanel(3);
    EXPECT_EQ(shown(), (std::vector<std::string>{"assigned person 3"}));
    SocketSender::CheckPlayerName("Sea.Wolf");
    EXPECT_EQ(Transport::GetPkgAs<DceCheckPlayerName>(ID_DceCheckPlayerName)->name(), "Sea.Wolf");
    EXPECT_TRUE(BasicWatcher::filled(ID_DseCheckPlayerName));
    EXPECT_TRUE(BasicWatcher::filled(ID_DseGetWeakCamp));
}

}  // namespace
