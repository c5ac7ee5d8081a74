#include "flow_support.h"

#include "login/ChooseSystem.h"
#include "player/PlayerOptData.h"

namespace standin {
void registerLoginReplies(Server& server);
}

namespace logintest {
namespace {

class NewRoleStandinTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        standin::registerLoginReplies(*m_game);
        ChooseSystem::load();
        m_screens = ChooseSystem::screens();
        m_prologue = ChooseSystem::prologue();
        auto& s = ChooseSystem::screens();
        s = ChooseSystem::Screens{};
        s.openCamp = [this](int camp) { opened.push_back("camp " + std::to_string(camp)); };
        s.closeCamp = [this] { opened.push_back("close camp"); };
        s.openPerson = [this](int camp) { opened.push_back("person " + std::to_string(camp)); };
        s.closePerson = [this] { opened.push_back("close person"); };
        auto& p = ChooseSystem::prologue();
        p = ChooseSystem::Prologue{};
        p.first = [] { return true; };
        p.setFirst = [](bool) {};
        p.demoStep = [this](int payload) { opened.push_back("demo " + std::to_string(payload)); };
    }
    void TearDown() override {
        ChooseSystem::screens() = m_screens;
        ChooseSystem::prologue() = m_prologue;
        FlowTest::TearDown();
    }
    std::vector<std::string> opened;

private:
    ChooseSystem::Screens m_screens;
    ChooseSystem::Prologue m_prologue;
};

TEST_F(NewRoleStandinTest, ANewGuestGetsItsCampThenItsRoleFromTheServer) {
    LoginSystem::LoginRequest();
    ASSERT_TRUE(until([&] { return entered == 1; }));
    PlayerOptData::setCamp(0);
    PlayerOptData::setHead(0);
    PlayerOptData::setLevel(1);

    ChooseSystem::ChoosePanelOpen();
    ASSERT_TRUE(until([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<std::string>{"camp 2"});
    EXPECT_FALSE(busy());

    opened.clear();
    ChooseSystem::setRole("Marsh.Flint", 203, 2, false);
    ASSERT_TRUE(until([&] { return opened.size() >= 3; }));
    EXPECT_EQ(opened, (std::vector<std::string>{"close person", "close camp", "demo 5"}));
    EXPECT_EQ(PlayerOptData::getName(), "Marsh.Flint");
    EXPECT_EQ(PlayerOptData::getHead(), 203);
    EXPECT_EQ(PlayerOptData::getCamp(), 2);
    EXPECT_EQ(m_game->connections(), 1u);
}

}  // namespace
}  // namespace logintest
