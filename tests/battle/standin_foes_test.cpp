// Every foe of the in-process stand-in fights with its own fleet: a stage's the NPC ships of its
// table row, an arena or plunder computer's or player's the ships its row shows, a player the
// scenario lets the player view the fleet that view shows, an oil-field stage's its defence row's;
// each ship at the hit points and speed of the rows the client reads, so the client finds every
// row.
#include "fixture_battle_env.h"

#include "support/StandinEnv.h"

#include "Scenario.h"
#include "battle/BattleHandlers.h"
#include "battle/BattleRequests.h"
#include "frame/MainSystem.h"
#include "lineup/LineupRequests.h"
#include "net/PacketIds.h"

#include "lineup.pb.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Arena rows: a computer admiral (a uid under 10 characters: NPC-table ships), a player of the
// ship table with an empty position, and a player whose fleet the scenario lets the player view
// (the flagship second), whose row lists less than that fleet. The player has the stamina and the
// oil that a plunder raid and a pirate fight cost.
constexpr const char* kScenario = R"({
  "arena": {"rank": 20, "players": [
    {"uid": "104", "rank": 3, "level": 30, "ships": ["5006", "5006", "5002"]},
    {"uid": "3000000017", "name": "Mira Vance", "rank": 5, "level": 47, "power": 8000, "ships": ["1100", "0", "1001"]},
    {"uid": "3000000018", "name": "Old Harlan", "rank": 6, "level": 41, "power": 7000, "ships": ["20505"]}]},
  "lineup": {"others": {"3000000018": {"level": 41, "captain": "v2", "ships": [
    {"id": "v1", "shipid": 40700, "level": 35, "name": "Harrier"},
    {"id": "v2", "shipid": 20505, "level": 40, "name": "Dauntless"}]}}},
  "guard": {"curstage": 4, "maxstage": 4},
  "player": {"electric": 5, "oil": 100}})";

class StandinFoesTest : public fixture::SceneEnv {
protected:
    void SetUp() override {
        SceneEnv::SetUp();
        auto scenario = standin::parseScenario(kScenario);
        ASSERT_TRUE(scenario.has_value());
        testsupport::startStandin(server, registerBattleHandlers, *scenario);
        if (HasFatalFailure()) return;
        server->watch(ID_DseBattleStart, [this](standin::Connection&, const google::protobuf::Message& m) {
            if (const auto* start = dynamic_cast<const DseBattleStart*>(&m)) fought.push_back(*start);
        });
        server->watch(ID_DseScoutSoldier, [this](standin::Connection&, const google::protobuf::Message& m) {
            if (const auto* view = dynamic_cast<const DseScoutSoldier*>(&m)) viewed.push_back(*view);
        });
        ASSERT_TRUE(GameConnection::start());
        ASSERT_TRUE(playUntil([] { return MainSystem::inited(); }));
    }
    void TearDown() override {
        testsupport::stopStandin(server);
        SceneEnv::TearDown();
    }
    bool playUntil(const std::function<bool()>& cond, int maxFrames = 30 * 60) {
        return testsupport::playUntil(*server, cond, maxFrames, 20);
    }

    // The foe of the next fight the client asks for, as the client set it up (the fight's right
    // fleet), once the server has answered.
    BattleTeamOptData::Ptr foeOf(const std::function<void()>& ask) {
        const std::size_t before = fought.size();
        const BattleTeamOptData::Ptr last = BattleSystem::getRightTeam();
        ask();
        if (!playUntil([&] {
                return fought.size() > before && BattleScene::current() && BattleSystem::getRightTeam() &&
                       BattleSystem::getRightTeam() != last;
            }))
            return nullptr;
        return BattleSystem::getRightTeam();
    }
    // The foe's ship table ids by position, "0" for an empty one.
    static std::vector<int> shipIds(const DseBattleStart& m) {
        std::vector<int> out;
        for (const BattleShip& s : m.deftac().shiplist()) out.push_back(s.id() == "0" ? 0 : s.shipid());
        return out;
    }

    std::unique_ptr<standin::Server> server;
    std::vector<DseBattleStart> fought;
    std::vector<DseScoutSoldier> viewed;
};

TEST_F(StandinFoesTest, AStageOrAnArenaRowsFoeFightsWithItsOwnShipsAtTheirRowsFigures) {
    struct Case {
        const char* what;
        int type;
        const char* target;
        std::vector<int> ships;  // by position
        bool npc;
    };
    const Case cases[] = {
        {"a normal stage", BattleSystem::BATTLE_TYPE_MAIN_PVE, "100202", {5004, 0, 5005}, true},
        {"the last normal stage", BattleSystem::BATTLE_TYPE_MAIN_PVE, "110302", {5008, 5007, 5006}, true},
        {"a special stage", BattleSystem::BATTLE_TYPE_MAIN_SPECIAL, "100003", {5008, 5007, 5007}, true},
        {"a pirate slot's stage", BattleSystem::BATTLE_TYPE_PRESSURE, "2", {5003, 5001, 5001, 5002}, true},
        {"an arena admiral", BattleSystem::BATTLE_TYPE_ARENA, "104", {5006, 5006, 5002}, true},
        {"an arena player", BattleSystem::BATTLE_TYPE_ARENA, "3000000017", {1100, 0, 1001}, false},
        // The stand-in's own plunder targets: a computer fleet and a player.
        {"a plunder computer fleet", BattleSystem::BATTLE_TYPE_ROBBERY, "103", {5001}, true},
        {"a plunder player", BattleSystem::BATTLE_TYPE_ROBBERY, "2000020100", {1001, 1100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BattleTeamOptData::Ptr foe = foeOf([&] { SocketSender::enterBattle(c.type, c.target, 0, 20); });
        ASSERT_NE(foe, nullptr);
        ASSERT_EQ(fought.back().result(), 0);
        EXPECT_EQ(shipIds(fought.back()), c.ships);
        int speed = 0;
        for (const auto& rec : foe->list) {
            SCOPED_TRACE(rec->serverData.shipid());
            ASSERT_TRUE(rec->baseData.has_value()) << "the client finds the ship's row";
            EXPECT_EQ(rec->dataType, c.npc ? BattleShipOptData::TYPE_NPC : BattleShipOptData::TYPE_PLAYER);
            const int shipid = rec->serverData.shipid();
            const int hp = c.npc ? NpcDataLib::getDataById(shipid)->hp : ShipDataLib::getShipDataById(shipid)->hp;
            const int spd = c.npc ? NpcDataLib::getDataById(shipid)->spd : ShipDataLib::getShipDataById(shipid)->spd;
            EXPECT_EQ(rec->serverData.hp(), hp);
            EXPECT_EQ(rec->serverData.maxhp(), hp);
            EXPECT_EQ(rec->serverData.speed(), spd);
            speed += spd;
        }
        EXPECT_EQ(foe->speed, speed) << "the speed of the opening's title";
        ASSERT_NE(foe->captainOptData, nullptr);
        EXPECT_EQ(foe->captainOptData->pos, 1) << "the first ship leads";
        // The fight is played against that fleet: its flagship takes the hits.
        ASSERT_TRUE(playUntil([] { return BattleSystem::flags().isStart; }));
        ASSERT_TRUE(playUntil([] { return !resultScreen().empty(); }));
        EXPECT_TRUE(BattleScene::state().unitsById.at("e1")->isDead());
        closeResultScreens();
    }
    // A pirate fleet goes under its special stage's id, which names it on the client; a plunder
    // target under its own uid.
    EXPECT_EQ(fought[3].deftac().uid(), "200107");
    EXPECT_EQ(fought[6].deftac().uid(), "103");
    EXPECT_EQ(fought[7].deftac().uid(), "2000020100");
    EXPECT_EQ(fought[7].deftac().name(), "Garrick Vell");
    EXPECT_FALSE(platform::Log::contains("ShipDataLib is not exist"));
}

TEST_F(StandinFoesTest, AViewedPlayerFightsWithTheFleetItsViewShows) {
    SocketSender::GetScoutSoldier("3000000018");
    ASSERT_TRUE(playUntil([this] { return !viewed.empty(); }));
    ASSERT_EQ(viewed[0].res(), 0);

    const BattleTeamOptData::Ptr foe =
        foeOf([] { SocketSender::enterBattle(BattleSystem::BATTLE_TYPE_ARENA, "3000000018", 6, 20); });
    ASSERT_NE(foe, nullptr);
    const TacticInfo& fleet = fought.back().deftac();
    EXPECT_EQ(fleet.name(), "Old Harlan");
    EXPECT_EQ(foe->name, "Old Harlan");
    // Ship by ship what the view showed: the hull, its own name and its hit points at its level.
    const auto& shown = viewed[0];
    ASSERT_EQ(fleet.shiplist_size(), 2);
    ASSERT_GE(shown.ship_size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fleet.shiplist(i).shipid(), shown.ship(i).shipid());
        EXPECT_EQ(fleet.shiplist(i).name(), shown.ship(i).name());
        EXPECT_EQ(fleet.shiplist(i).maxhp(), shown.ship(i).maxhp());
        EXPECT_EQ(fleet.shiplist(i).hp(), shown.ship(i).maxhp());
    }
    ASSERT_NE(foe->captainOptData, nullptr);
    EXPECT_EQ(foe->captainOptData->serverData.name(), "Dauntless");
    EXPECT_EQ(foe->captainOptData->dataType, BattleShipOptData::TYPE_PLAYER);
}

TEST_F(StandinFoesTest, AnOilFieldStageFightsWithItsDefenceRowsFleet) {
    const BattleTeamOptData::Ptr foe = foeOf([] { SocketSender::enterOilBattle(); });
    ASSERT_NE(foe, nullptr);
    EXPECT_EQ(shipIds(fought.back()), (std::vector<int>{5001, 5002, 5001, 5002})) << "stage 5's fleet";
    for (const auto& rec : foe->list) EXPECT_EQ(rec->serverData.maxhp(), NpcDataLib::getDataById(rec->serverData.shipid())->hp);
}

}  // namespace
