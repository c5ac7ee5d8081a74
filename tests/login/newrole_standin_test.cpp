/*
 * Runs the new-role sequence against a game server that answers over a real connection, so the
 * camp and the role verdict come back as messages and not as direct handler calls. The test logs
 * in, empties the role data, opens the camp step and sends a role. Since answers arrive later, it
 * waits with until() before checking the screens.
 */
#include "flow_support.h"
#include "newrole_support.h"

#include "login/ChooseSystem.h"
#include "player/PlayerOptData.h"
#include "tutorial/TutorialManager.h"

namespace standin {
void registerLoginReplies(Server& server);
}

namespace logintest {
namespace {

class NewRoleStandinTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // m_game belongs to the base fixture, so the replies are registered only after its SetUp
        // has run.
        standin::registerLoginReplies(*m_game);
        ChooseSystem::load();
        ChooseCampPanel::load();
        ChoosePersonPanel::load();
        m_prologue = std::make_unique<PrologueSteps>();
        TutorialManager::setFirst(true);
    }
    void TearDown() override {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        m_prologue.reset();
        ChooseCampPanel::load();
        ChoosePersonPanel::load();
        FlowTest::TearDown();
    }
    std::vector<std::string> shown() const { return newRoleShown(*m_prologue); }

private:
    std::unique_ptr<PrologueSteps> m_prologue;
};

TEST_F(NewRoleStandinTest, ANewGuestGetsItsCampThenItsRoleFromTheServer) {
    LoginSystem::LoginRequest();
    ASSERT_TRUE(until([&] { return entered == 1; }));
    // Camp and head 0 at level 1 make the logged-in player look new, so the next call has to ask
    // for a camp.
    PlayerOptData::setCamp(0);
    PlayerOptData::setHead(0);
    PlayerOptData::setLevel(1);

    ChooseSystem::ChoosePanelOpen();
    ASSERT_TRUE(until([&] { return !shown().empty(); }));
    EXPECT_EQ(shown(), std::vector<std::string>{"camp 2"});
    EXPECT_FALSE(busy());

    ChoosePersonPanel::open(2);  // the camp's confirm
    ChooseSystem::setRole("Marsh.Flint", 203, 2, false);
    // The camp screen closes only once the server accepts the role, so its absence marks the
    // arrival of the answer.
    ASSERT_TRUE(until([&] { return ChooseCampPanel::instance() == nullptr; }));
    EXPECT_EQ(shown(), (std::vector<std::string>{"demo 5"}));
    EXPECT_EQ(PlayerOptData::getName(), "Marsh.Flint");
    EXPECT_EQ(PlayerOptData::getHead(), 203);
    EXPECT_EQ(PlayerOptData::getCamp(), 2);
    // Login, camp request and role all went over one connection, without a reconnect.
    EXPECT_EQ(m_game->connections(), 1u);
}

}  // namespace
}  // namespace logintest
