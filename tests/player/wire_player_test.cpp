/*
 * Connects the client's network core to a test peer and checks the player messages in both
 * directions. Messages the peer sends must change the clocks, the player record, the bag and the
 * home flags; calls to the SocketSender builders must arrive at the peer as frames with the right
 * fields. A steps() call between sending and checking lets the message travel and be handled. The
 * systems behind it are static, so they are loaded anew around the tests.
 */
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "harbour/CanUseSystem.h"
#include "harbour/HarbourHandlers.h"
#include "net/HeartBeat.h"
#include "player/BagSystem.h"
#include "game/CoreLinks.h"
#include "player/PersonInfSystem.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "player/WarehouseOptData.h"
#include "support/GamePeer.h"

#include "auth.pb.h"
#include "player.pb.h"
#include "toolkit.pb.h"

#include <string>
#include <vector>

namespace {

using testsupport::GamePeer;

class PlayerWireTest : public testsupport::NetEnv {
protected:
    // The player data is loaded before connectCore(), because a load after it could wipe the clock
    // that the connection has set.
    void SetUp() override {
        NetEnv::SetUp();
        CanUseSystem::load();
        PlayerOptData::load();
        WarehouseOptData::load();
        WarehouseSystem::load();
        PersonInfSystem::load();
        connectCore();  // the connection sets and reads the player's clock
    }
    void TearDown() override {
        // The network goes down first, so no connection is left to change the player's clock while
        // the data is reloaded.
        NetEnv::TearDown();
        PlayerOptData::load();
        WarehouseOptData::load();
        WarehouseSystem::load();
        CanUseSystem::load();
    }
    // The next frame of the type the client sent, parsed.
    template <class M>
    M sentMessage(const std::string& name) {
        M m;
        // Takes exactly one frame from the peer, so a test must call this once per sent message
        // and in the order of sending. If the frame has another name, the message comes back with
        // its defaults, which the callers notice by checking a field that is not 0.
        for (const auto& f : peer().expectFrames(1)) {
            if (f.name() == name) {
                EXPECT_TRUE(m.ParseFromString(f.body));
            }
        }
        return m;
    }
};

TEST_F(PlayerWireTest, AuthHeartbeatAndNewDaySetBothClocks) {
    clock().setUtcOffsetSeconds(7 * 3600);  // the device an hour west of the server
    connectAndAuth();                      // zone 8, time 1767225600
    EXPECT_EQ(PlayerOptData::getTimeZone(), 8);
    EXPECT_EQ(PlayerOptData::getOldServerTime(), 1767225600);
    // The display time adds the difference between the two zones: server +8 less device +7 is one
    // hour, or 3600 seconds.
    EXPECT_EQ(PlayerOptData::getServerTime(), 1767225600 + 3600);

    DseHeartbeat beat;
    beat.set_time(1767300000);
    peer().send(beat);
    steps(1);
    // A heartbeat replaces the server time outright, and the display time follows with the same
    // hour added.
    EXPECT_EQ(PlayerOptData::getOldServerTime(), 1767300000);
    EXPECT_EQ(PlayerOptData::getServerTime(), 1767300000 + 3600);

    // The new day's answer is logged with the display time it finds and the message.
    const std::int64_t before = PlayerOptData::getServerTime();
    DseNewDay day;
    day.set_time(1767312000);
    day.set_res(true);
    peer().send(day);
    steps(1);
    // The line is logged before the clocks are set: it shows 1767303600, the heartbeat's time plus
    // the hour, and not 1767315600, which holds afterwards.
    EXPECT_TRUE(platform::Log::contains("DseNewDay: " + std::to_string(before) + " " + day.ShortDebugString()));
    EXPECT_EQ(PlayerOptData::getOldServerTime(), 1767312000);
    EXPECT_EQ(PlayerOptData::getServerTime(), 1767312000 + 3600);
    // The device's zone is put back to 0, so that the hour's difference does not outlast this
    // test.
    clock().setUtcOffsetSeconds(0);
}

TEST_F(PlayerWireTest, TheFirstRecordEntersTheGameAndTheClocksTickOncePerSecond) {
    connectAndAuth();
    DseUserData m;
    m.set_level(20);
    m.set_name("Aurora");
    m.set_oil(120);
    m.set_electric(20);
    m.set_dataday(42);
    peer().send(m);
    steps(1);
    EXPECT_EQ(PlayerOptData::getName(), "Aurora");
    EXPECT_EQ(PlayerOptData::getDataDay(), 42);
    EXPECT_TRUE(MainSystem::running());

    const std::int64_t raw = PlayerOptData::getOldServerTime();
    const std::int64_t shown = PlayerOptData::getServerTime();
    // Both clocks must advance by the same ten seconds, or the zone difference between them would
    // drift.
    seconds(10);
    EXPECT_EQ(PlayerOptData::getOldServerTime(), raw + 10);
    EXPECT_EQ(PlayerOptData::getServerTime(), shown + 10);

    // A pushed record with a higher level is noticed once the level was known.
    m.set_level(21);
    // The same message goes out again with only its level changed, from 20 to 21, so nothing else
    // can raise the flag.
    peer().send(m);
    steps(1);
    EXPECT_TRUE(PlayerOptData::getLevelUpFlag());
}

TEST_F(PlayerWireTest, ABagListRebuildsTheBagAndTellsTheScreens) {
    connectAndAuth();
    int refreshes = 0;
    // Counts the refreshes, to show that one list from the server tells the screens once and not
    // once per item.
    EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, "test", [&] { ++refreshes; });
    DsePropList list;
    auto* p = list.add_proplist();
    p->set_id(1301);
    p->set_count(4);
    peer().send(list);
    steps(1);
    EXPECT_TRUE(WarehouseOptData::getflag());
    ASSERT_EQ(WarehouseOptData::getBagitemList().size(), 1u);
    EXPECT_EQ(WarehouseOptData::getBagitemList()[0].serverData.count, 4);
    EXPECT_EQ(refreshes, 1);
    // The listener refers to a counter local to this test, so it is removed before that counter is
    // gone.
    EventManager::removeEventListener(EventDefines::EVENT_REFRESH_ITEM, "test");
}

TEST_F(PlayerWireTest, BuildersSendTheirFields) {
    connectAndAuth();
    SocketSender::BagItemUse(1002, 1);
    steps(1);
    EXPECT_EQ(sentMessage<DceUseProp>("DceUseProp").useten(), 1);
    // Read before the second call, so that the check below counts the overlay of that call alone.
    const int overlays = recorded().overlayShows;
    SocketSender::BagItemUse(1002);  // the id alone: one item, not the last call's ten
    steps(1);
    const auto use = sentMessage<DceUseProp>("DceUseProp");
    // The id proves that the right frame was parsed; without it a default message would pass the
    // check for a useten of 0.
    EXPECT_EQ(use.id(), 1002);
    EXPECT_EQ(use.useten(), 0);
    EXPECT_EQ(recorded().overlayShows, overlays + 1);

    SocketSender::BagItemSell(1301, 7);
    steps(1);
    const auto sell = sentMessage<DceSellProp>("DceSellProp");
    EXPECT_EQ(sell.id(), 1301);
    EXPECT_EQ(sell.count(), 7);

    SocketSender::DceUsePaperPieceGift(1201, 601);
    steps(1);
    const auto pick = sentMessage<DceUsePaperPieceGift>("DceUsePaperPieceGift");
    EXPECT_EQ(pick.giftid(), 1201);
    EXPECT_EQ(pick.selectid(), 601);

    SocketSender::getBagItemData();
    SocketSender::UpdateOil();
    SocketSender::UpdateElectric();
    steps(1);
    // The earlier frames were taken one by one above, so the next three are these requests, in the
    // order of the calls.
    EXPECT_EQ(GamePeer::names(peer().expectFrames(3)),
              (std::vector<std::string>{"DcePropList", "DceUpdateOil", "DceUpdateElectric"}));
}

TEST_F(PlayerWireTest, TheBadgeMessageSetsTheHomeFlags) {
    HarbourHandlers::registerHarbourHandlers();  // the badge message is the harbour's
    connectAndAuth();
    DseActiveTips tips;
    tips.set_guard(true);
    tips.set_captainsys(true);
    tips.set_buyoil(true);  // not read
    peer().send(tips);
    steps(1);
    EXPECT_TRUE(CanUseSystem::getGuardUseFlag());
    // The message's captainsys field is the one that sets this flag, although the names differ.
    EXPECT_TRUE(CanUseSystem::getJianzhangUseFlag());
    // The message never mentions the ship, and a field left out must not light its badge.
    EXPECT_FALSE(CanUseSystem::getShipUseFlag());
}

}  // namespace
