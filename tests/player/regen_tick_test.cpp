#include "frame/MainSystem.h"
#include "game/CoreLinks.h"
#include "harbour/CanUseSystem.h"
#include "player/PersonInfSystem.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "support/GamePeer.h"

#include "player.pb.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::GamePeer;

constexpr std::int64_t kAuthTime = 1767225600;  // the fixture's auth reply

class RegenTest : public testsupport::NetEnv {
protected:
    void SetUp() override {
        NetEnv::SetUp();
        CanUseSystem::load();
        PlayerOptData::load();
        WarehouseOptData::load();
        PersonInfSystem::load();
        connectCore();  // the connection sets and reads the player's clock
        connectAndAuth();
        // A record after the first: the test runs the seconds itself.
        MainSystem::setInited(true);
    }
    void TearDown() override {
        NetEnv::TearDown();
        PlayerOptData::load();
        WarehouseOptData::load();
    }
    void record(int oil, std::int64_t oilAgo, int electric, std::int64_t electricAgo) {
        DseUserData m;
        m.set_level(10);
        m.set_oil(oil);
        m.set_lastoilrecoverytime(static_cast<int>(kAuthTime - oilAgo));
        m.set_electric(electric);
        m.set_lastelecrecoverytime(static_cast<int>(kAuthTime - electricAgo));
        peer().send(m);
        steps(1);
        sent();
    }
    // The regeneration requests that went out since the last look.
    std::vector<std::string> sent() {
        peer().pump();
        std::vector<std::string> out;
        for (const auto& name : GamePeer::names(peer().takeFrames()))
            if (name == "DceUpdateOil" || name == "DceUpdateElectric") out.push_back(name);
        return out;
    }
    // One second of the main loop, and the requests it sent.
    std::vector<std::string> second() {
        MainSystem::tick();
        steps(1);
        return sent();
    }
};

using Names = std::vector<std::string>;

TEST_F(RegenTest, RequestsGoOutAtTheDueSecondAndAgainUntilTheServerAnswers) {
    record(119, 296, 19, 1198);
    EXPECT_EQ(second(), Names{});                                    // 297 s, 1199 s
    EXPECT_EQ(second(), Names{"DceUpdateElectric"});                 // 298 s, 1200 s
    EXPECT_EQ(second(), Names{"DceUpdateElectric"});                 // no answer: again
    EXPECT_EQ(second(), (Names{"DceUpdateOil", "DceUpdateElectric"}));  // 300 s
    EXPECT_EQ(PlayerOptData::getOldServerTime(), kAuthTime + 4);

    // The server refills to the caps: nothing more, however long ago the last recovery was.
    record(120, 10000, 20, 10000);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(second(), Names{});
    record(150, 10000, 25, 10000);  // above the caps
    EXPECT_EQ(second(), Names{});
    // A moved-on recovery time stops it too.
    record(100, -4, 10, -4);
    EXPECT_EQ(second(), Names{});
}

TEST_F(RegenTest, APlayerWhoNeverRefilledAsksAtTheFirstSecond) {
    record(0, kAuthTime, 0, kAuthTime);  // recovery times 0
    EXPECT_EQ(second(), (Names{"DceUpdateOil", "DceUpdateElectric"}));
}

}  // namespace
