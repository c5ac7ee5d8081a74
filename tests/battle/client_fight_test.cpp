// The whole client, loaded from its module list, against the in-process stand-in game server: the
// player the battle reads is the one the server's DseUserData sent, the bag the one its list
// sent. Where a test needs another answer of the server it replaces the stand-in's reply.
#include "fixture_battle_env.h"

#include "profile/PlayerLevelUpPanel.h"

#include "support/StandinEnv.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/LayoutLoader.h"
#include "frame/MainSystem.h"
#include "harbour/OilPanel.h"
#include "net/PacketIds.h"
#include "player/ItemDataLib.h"
#include "player/PlayerRequests.h"
#include "player/UseOrBuyPanel.h"
#include "tutorial/TutorialManager.h"

#include "battle.pb.h"
#include "player.pb.h"

#include <google/protobuf/util/json_util.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class ClientFightTest : public fixture::BattleEnv {
protected:
    void TearDown() override {
        if (server) testsupport::stopStandin(server);
        BattleEnv::TearDown();
    }

    // The stand-in with the scenario's player and bag, and the client logged in to it: the
    // player record has come, and the bag list the client asked for.
    void enterGame(const std::string& scenarioJson) {
        PlayerOptData::load();  // nothing of the player but what the server sends
        auto scenario = standin::parseScenario(scenarioJson);
        ASSERT_TRUE(scenario.has_value());
        server = std::make_unique<standin::Server>(std::move(*scenario));
        standin::registerAllReplies(*server);
        ASSERT_TRUE(server->listen(0));
        IODefines::Values& io = IODefines::values();
        io.server_ip = "127.0.0.1";
        io.server_port = server->port();
        io.uid = server->uid();
        io.secret = server->secret();
        ASSERT_TRUE(GameConnection::start());
        ASSERT_TRUE(playUntil([] { return MainSystem::inited(); }));
        SocketSender::getBagItemData();  // as the harbour's bag button asks for it
        ASSERT_TRUE(playUntil([] { return WarehouseOptData::getflag(); }));
    }
    bool playUntil(const std::function<bool()>& cond, int maxFrames = 30 * 60) {
        return testsupport::playUntil(*server, cond, maxFrames, 20);
    }

    // The player record the server sends, from the scenario with another level.
    DseUserData record(int level) const {
        DseUserData m;
        EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(server->scenario().player.dump(), &m).ok());
        m.set_level(level);
        return m;
    }

    // The text of a label in a node of the battle scene's description layer ("" when none).
    static std::string sceneText(std::string_view node, std::string_view label) {
        engine::Node* desc = BattleScene::layer(BattleScene::LAYER_TYPE_DESC);
        auto* group = desc ? dynamic_cast<LayoutLoader::Group*>(findNamed(desc, node)) : nullptr;
        auto* l = group ? group->getChild<engine::Label>(label) : nullptr;
        return l ? l->string() : "";
    }
    static engine::Node* fightAgain() {
        auto* panel = BattleOverWinPanel::instance();
        return panel ? panel->need("btn_fight") : nullptr;
    }

    void fightAt(int level, int speed, bool fightAgainShown);
    void refusedForOil(const char* bag, bool item);

    std::unique_ptr<standin::Server> server;
};

// The stand-in's player (and bag, when given) at that level.
std::string scenario(int level, const char* bag = "") {
    return fmt::format(R"({{"player": {{"name": "Captain Ardent", "level": {}, "oil": 100}}{}}})", level, bag);
}

// A stage fight with "x3" stored from an earlier fight, played to its won screen: the speed and
// the offer to fight again are the player's level's, the fleet's name the player's.
void ClientFightTest::fightAt(int level, int speed, bool fightAgainShown) {
    platform::KeyValueStore::setString("BattleSpeed", "3");
    enterGame(scenario(level));
    ASSERT_EQ(PlayerOptData::getLevel(), level);

    BattleSystem::sendMainBattleStart(fixture::STAGE_ID);
    ASSERT_TRUE(playUntil([] { return fleetsPlaced() && BattleSystem::flags().isStart; }));
    EXPECT_EQ(BattleSystem::CURRENT_SPEED_TYPE(), speed);
    EXPECT_TRUE(SceneSystem::currentUIAs<BattleUI>()->root()->getChild("speed" + std::to_string(speed))->isVisible());
    EXPECT_EQ(platform::KeyValueStore::getString("BattleSpeed"), "3");  // kept for a higher level

    // The opening names the player's fleet as the server named the player.
    ASSERT_TRUE(playUntil([] { return !sceneText("speedTitleLeft", "txt_name").empty(); }));
    EXPECT_EQ(sceneText("speedTitleLeft", "txt_name"), "Captain Ardent");

    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }));
    ASSERT_NE(fightAgain(), nullptr);
    EXPECT_EQ(fightAgain()->isVisible(), fightAgainShown);
    if (!fightAgainShown) return;
    // Fight again: the same stage is asked for and the won screen gives way to the new fight.
    const int asked = platform::Log::count("standin: battle type 1 target 10101");
    tap(toolkit::findWidget<engine::Button>(fightAgain(), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() == nullptr && BattleSystem::flags().isStart; }));
    EXPECT_EQ(platform::Log::count("standin: battle type 1 target 10101"), asked + 1);
}

// Below level 20 the level table caps x3 at x2 and the won screen offers no fight again.
TEST_F(ClientFightTest, AtLevelTwelveTheFightPlaysAtX2WithoutFightAgain) { fightAt(12, 2, false); }

// From level 25 x3 plays, and from level 20 the won screen offers to fight again.
TEST_F(ClientFightTest, AtLevelThirtyTheFightPlaysAtX3AndCanBeFoughtAgain) { fightAt(30, 3, true); }

// The server's record after a won fight raises the level: the fight's end pauses the tutorial,
// starts the branch of the new level and shows the level-up, after the result screen.
TEST_F(ClientFightTest, ALevelUpInTheServersRecordDuringTheFightIsShownAtItsEnd) {
    // Oil, electric and supply charges full: the stand-in sends no record of its own meanwhile.
    enterGame(R"({"player": {"name": "Captain Ardent", "level": 16, "oil": 120, "electric": 20,
                             "centergoldcount": 6}})");
    auto fight = server->reply(ID_DceBattleStart);
    server->on(ID_DceBattleStart, [this, fight](standin::Connection& c, google::protobuf::Message& request) {
        fight(c, request);
        c.send(record(17));
    });

    BattleSystem::sendMainBattleStart(fixture::STAGE_ID);
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getLevel() == 17; }));
    EXPECT_TRUE(PlayerOptData::getLevelUpFlag());
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }));
    EXPECT_TRUE(TutorialManager::state().pause);
    EXPECT_EQ(TutorialManager::state().branch_type, TutorialManager::lvl_20);
    ASSERT_NE(PlayerLevelUpPanel::instance(), nullptr);
    EXPECT_EQ(PlayerLevelUpPanel::instance()->level(), 17);
    EXPECT_FALSE(PlayerOptData::getLevelUpFlag());
}

// A stage fight the server refuses for want of oil: with the oil item in the bag the use-or-buy
// popup offers it, without it the oil window opens; either over the screen the player is on.
void ClientFightTest::refusedForOil(const char* bag, bool item) {
    enterGame(scenario(30, bag));
    ASSERT_EQ(WarehouseOptData::getBagitemById(ItemDataLib::ITEM_OIL) != nullptr, item);
    server->on(ID_DceBattleStart, [](standin::Connection& c, google::protobuf::Message&) {
        DseBattleStart refused;
        refused.set_type(BattleSystem::BATTLE_TYPE_MAIN_PVE);
        refused.set_result(3);
        c.send(refused);
    });

    BattleSystem::sendMainBattleStart(fixture::STAGE_ID);
    ASSERT_TRUE(playUntil([] { return AlertLueduolingBuy::instance() || OilPanel::instance(); }));
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_FALSE(fleetsPlaced());
    BasePanel* shown = item ? static_cast<BasePanel*>(AlertLueduolingBuy::instance()) : OilPanel::instance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->layout()->parent(), SceneSystem::winLayer());
    if (item) {
        EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 3);
        EXPECT_EQ(OilPanel::instance(), nullptr);
    } else {
        EXPECT_EQ(AlertLueduolingBuy::instance(), nullptr);
    }
}

// The stand-in's sample bag holds the oil item.
TEST_F(ClientFightTest, OutOfOilWithTheOilItemOffersToUseIt) { refusedForOil("", true); }

TEST_F(ClientFightTest, OutOfOilWithoutTheOilItemOpensTheOilWindow) {
    refusedForOil(R"(, "bag": {"items": [{"id": 1001, "count": 2}]})", false);
}

}  // namespace
