/*
 * Covers how server messages reach their handlers: the registration table, the handlers that a
 * connection start puts into the package map, the ordered steps run for a player record, and the
 * shared request messages SocketSender hands out. Handlers and steps are replaced with recorders
 * first, then a record is sent through the peer or passed straight to onUserData(). The level in
 * that record picks the branch: 1 plays the prologue, while 0 and 7 enter the base and start the
 * main loop.
 */
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/SocketSender.h"
#include "net/Transport.h"
#include "support/GamePeer.h"

#include "parts.pb.h"
#include "player.pb.h"

#include <set>
#include <stdexcept>

namespace {

using testsupport::GamePeer;

class WatcherDispatchTest : public testsupport::NetEnv {};

TEST_F(WatcherDispatchTest, TheRegistrationTableCoversEveryServerTypeButTheAuthAndTheTenWithoutHandler) {
    const auto rows = BasicWatcher::rows();
    ASSERT_EQ(rows.size(), 235u);
    std::set<std::string> names;
    for (const auto& r : rows) names.insert(r.message);
    // A set as large as the row count means no message is registered twice.
    EXPECT_EQ(names.size(), 235u);
    EXPECT_TRUE(names.count("DceSetCaption"));
    EXPECT_FALSE(names.count("DseAuthState"));
    for (const char* none : {"DseAccBind", "DseAddParts", "DseApplyList", "DseChallengeFight", "DseChatData",
                             "DseChritmasLotteryDropList", "DseClearCampBattleCD", "DseGuildBuyGift",
                             "DseGuildDismissCancel", "DseGuildInvite"})
        EXPECT_FALSE(names.count(none)) << none;
    int serverTypes = 0;
    for (const auto& t : ProtocolMgr::types()) {
        // rfind with position 0 can match only at the start, so this passes over names without the
        // Dse prefix.
        if (std::string_view(t.name).rfind("Dse", 0) != 0) continue;
        ++serverTypes;
        EXPECT_EQ(std::string_view(t.name) == "DseAuthState" || names.count(t.name) ||
                      std::string_view(t.name) == "DseAccBind" || std::string_view(t.name) == "DseAddParts" ||
                      std::string_view(t.name) == "DseApplyList" || std::string_view(t.name) == "DseChallengeFight" ||
                      std::string_view(t.name) == "DseChatData" ||
                      std::string_view(t.name) == "DseChritmasLotteryDropList" ||
                      std::string_view(t.name) == "DseClearCampBattleCD" ||
                      std::string_view(t.name) == "DseGuildBuyGift" ||
                      std::string_view(t.name) == "DseGuildDismissCancel" || std::string_view(t.name) == "DseGuildInvite",
                  true)
            << t.name;
    }
    // The 235 rows include DceSetCaption, which leaves 234 server types; the auth and the ten
    // without a handler bring that to 245.
    EXPECT_EQ(serverTypes, 245);
    EXPECT_EQ(std::string(rows[0].message), "DseHeartbeat");
}

TEST_F(WatcherDispatchTest, InitRegistersTheFilledRowsOnceAndListsTheEmptyOnesInOneLine) {
    // The auth type has no row in the table, so setHandler refuses it, yet the map holds a handler
    // for it once the connection has started.
    EXPECT_FALSE(BasicWatcher::setHandler(ID_DseAuthState, [](google::protobuf::Message&) {}));
    // Filled before the start, so the row counts as ready: the map gets its handler and the
    // waiting list must not name it.
    EXPECT_TRUE(BasicWatcher::setHandler(ID_DseSellProp, [](google::protobuf::Message&) {}));
    startConnection();
    PkgMap& map = *ProtocolMgr::GetPkgMap();
    EXPECT_NE(map.GetPkgHandler(ID_DseSellProp), nullptr);
    EXPECT_NE(map.GetPkgHandler(ID_DseUserData), nullptr);
    EXPECT_NE(map.GetPkgHandler(ID_DseAuthState), nullptr);
    EXPECT_EQ(map.GetPkgHandler(ID_DseGuildInvite), nullptr);
    EXPECT_EQ(platform::Log::count("handlers wait for their features"), 1);
    EXPECT_TRUE(logged("registerGuildHandlers: DseGuildData"));
    EXPECT_FALSE(logged("registerPlayerHandlers: DseSellProp"));

    EXPECT_THROW(
        {
            try {
                BasicWatcher again;
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "use singleton!");
                // Rethrown so that EXPECT_THROW still sees it; the inner catch is there to compare
                // the text.
                throw;
            }
        },
        std::logic_error);
    EXPECT_EQ(&BasicWatcher::getInstance(), &BasicWatcher::getInstance());
    EXPECT_FALSE(logged("Already register Handler"));
}

TEST_F(WatcherDispatchTest, ThePlayerRecordEntersTheGameOnceAndRefreshesEveryTime) {
    std::vector<std::string> calls;
    // The recorders run after this loop has ended, so step is captured by value, while calls is
    // shared by reference to keep one common order.
    for (const char* step : BasicWatcher::userDataSteps())
        BasicWatcher::setUserDataStep(step, [&calls, step](google::protobuf::Message&) { calls.push_back(step); });
    // Events go into the same list as the steps, so the comparison also fixes where an event falls
    // between them.
    for (auto ev : {EventDefines::BASE_ENTER, EventDefines::EVENT_MONTH_CARD_REFRESH, EventDefines::EVENT_REFRESH_ITEM,
                    EventDefines::EVENT_MAIL_FALG})
        EventManager::addEventListener(ev, &calls, [&calls, ev] { calls.push_back(std::string(ev.name)); });
    BasicWatcher::setUserDataStep("DemoSystem.play", nullptr);  // the prologue is not built here
    connectAndAuth();

    DseUserData user;
    user.set_level(7);
    user.set_name("Ardent");
    peer().send(user);
    steps(1);
    EXPECT_TRUE(MainSystem::inited());
    EXPECT_TRUE(MainSystem::running());
    // Twenty entries. The eight from GlobalSystem.checkEnterGame to
    // AlarmSystem.Send_SevenDay_Back, BASE_ENTER included, belong to the first entry and must be
    // missing from the second list.
    const std::vector<std::string> first{"PlayerOptData.processData", "BuildingOptData.processData",
                                         "BuildingSystem.updateBuildings", "ModelManager.updateOnline",
                                         "ScienceOptData.tips", "WarehouseOptData.MilitaryTips",
                                         "PlayerOptData.FirstCharge", "GlobalSystem.checkEnterGame",
                                         "LoginRequestForXunLeiUpdataEnterData", "BASE_ENTER", "getCenterRecovery",
                                         "ActivitySystem.getTenPackage", "AlarmSystem.campBattleReminders",
                                         "AlarmSystem.globalCampBattleReminders", "AlarmSystem.Send_SevenDay_Back",
                                         "ActiveGamePanel.fun_NewAdd_update",
                                         "ActiveGamePanel.createLite_Defence_update", "EVENT_MONTH_CARD_REFRESH",
                                         "EVENT_REFRESH_ITEM", "EVENT_MAIL_FALG"};
    EXPECT_EQ(calls, first);

    calls.clear();
    // The same record again: the refreshes run a second time, while the twelve expected entries
    // and the single MainSystem.init line show that the entry does not repeat.
    peer().send(user);
    steps(1);
    const std::vector<std::string> later{"PlayerOptData.processData", "BuildingOptData.processData",
                                         "BuildingSystem.updateBuildings", "ModelManager.updateOnline",
                                         "ScienceOptData.tips", "WarehouseOptData.MilitaryTips",
                                         "PlayerOptData.FirstCharge", "ActiveGamePanel.fun_NewAdd_update",
                                         "ActiveGamePanel.createLite_Defence_update", "EVENT_MONTH_CARD_REFRESH",
                                         "EVENT_REFRESH_ITEM", "EVENT_MAIL_FALG"};
    EXPECT_EQ(calls, later);
    EXPECT_EQ(platform::Log::count("MainSystem.init"), 1);
}

TEST_F(WatcherDispatchTest, ALevelOnePlayerGetsThePrologueInsteadOfTheMainLoop) {
    int demo = 0, tenPackage = 0;
    BasicWatcher::setUserDataStep("DemoSystem.play", [&](google::protobuf::Message&) { ++demo; });
    BasicWatcher::setUserDataStep("ActivitySystem.getTenPackage", [&](google::protobuf::Message&) { ++tenPackage; });
    int baseEnter = 0;
    EventManager::addEventListener(EventDefines::BASE_ENTER, &baseEnter, [&] { ++baseEnter; });
    DseUserData user;
    user.set_level(1);
    // Called directly, with no connection, so the counters reflect this one call.
    BasicWatcher::onUserData(user);
    EXPECT_EQ(demo, 1);
    EXPECT_EQ(baseEnter, 0);
    EXPECT_EQ(tenPackage, 0);
    EXPECT_TRUE(MainSystem::inited());
    // Init has run, but the main loop is held back for the prologue, as BASE_ENTER is.
    EXPECT_FALSE(MainSystem::running());
}

// Only level 1 has the prologue: a record of level 0 enters the harbour with the main loop, as
// every other level does, rather than taking no road in at all.
TEST_F(WatcherDispatchTest, ALevelZeroPlayerStartsTheMainLoopAndEntersTheHarbour) {
    // Empty steps keep the real ones from running. The prologue's counter is set after the loop so
    // that the loop cannot overwrite it.
    for (const char* step : BasicWatcher::userDataSteps())
        BasicWatcher::setUserDataStep(step, [](google::protobuf::Message&) {});
    int demo = 0, baseEnter = 0;
    BasicWatcher::setUserDataStep("DemoSystem.play", [&demo](google::protobuf::Message&) { ++demo; });
    EventManager::addEventListener(EventDefines::BASE_ENTER, &baseEnter, [&] { ++baseEnter; });
    connectAndAuth();

    DseUserData user;
    user.set_level(0);
    peer().send(user);
    steps(1);
    EXPECT_TRUE(MainSystem::running());
    EXPECT_EQ(baseEnter, 1);
    EXPECT_EQ(demo, 0);
}

TEST_F(WatcherDispatchTest, BuildersKeepFieldsFromTheLastSendUnlessTheyClearFirst) {
    connectAndAuth();
    // A shared message that later requests of this type reuse; its fields stay until someone
    // changes or clears them.
    auto* use = SocketSender::prototype<DceUseProp>(ID_DceUseProp);
    use->set_id(11);
    use->set_useten(1);
    // The fields are fixed at this call: the first frame keeps id 11 although the same object gets
    // 12 next and 99 later.
    SocketSender::send(use);
    use->set_id(12);  // useten left as the last request had it
    SocketSender::send(use);
    use->set_id(99);  // after sending: the queued frame does not change

    auto* parts = SocketSender::cleared<DceDecomposeParts>(ID_DceDecomposeParts);
    parts->add_partsidlist("a");
    parts->add_partsidlist("b");
    SocketSender::send(parts);
    // Emptied again before it is refilled. Adding to a repeated field appends, so without the
    // clearing the second request would carry a, b and c.
    parts = SocketSender::cleared<DceDecomposeParts>(ID_DceDecomposeParts);
    parts->add_partsidlist("c");
    SocketSender::send(parts);
    steps(1);

    auto frames = peer().expectFrames(4);
    ASSERT_EQ(frames.size(), 4u);
    DceUseProp u1, u2;
    ASSERT_TRUE(u1.ParseFromString(frames[0].body));
    ASSERT_TRUE(u2.ParseFromString(frames[1].body));
    EXPECT_EQ(u1.id(), 11);
    EXPECT_EQ(u2.id(), 12);
    // Kept from the first request, since id alone was set before the second send.
    EXPECT_EQ(u2.useten(), 1);
    DceDecomposeParts p2;
    // Frames arrive in send order, two for the prop and two for the parts, so index 3 is the
    // second parts request.
    ASSERT_TRUE(p2.ParseFromString(frames[3].body));
    EXPECT_EQ(std::vector<std::string>(p2.partsidlist().begin(), p2.partsidlist().end()),
              std::vector<std::string>{"c"});
}

}  // namespace
