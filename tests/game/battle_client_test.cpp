// A stage fight of the level-30 player, from the stage card to the result screen and fighting
// again: what the battle reads of the player comes from the player's own record.

#include "client_env.h"

#include "support/NodeCheck.h"

#include "battle/NpcDataLib.h"
#include "battle/ViewUnitTitle.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldScene.h"
#include "engine/Audio.h"
#include "engine/SpriteFrameCache.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "ships/ShipDataLib.h"

#include "net/PacketIds.h"

#include "battle.pb.h"

#include <SDL_image.h>

#include <set>

namespace {

class BattleTest : public clienttest::ClientTest {
protected:
    static engine::HeadlessAudio& audio() { return static_cast<engine::HeadlessAudio&>(engine::audio()); }
    static int music() { return AudioManager::currentMusic().value_or(0); }
    static int effects(std::string_view op, const std::string& file) {
        int n = 0;
        for (const auto& c : audio().calls()) n += c.op == op && c.file == file;
        return n;
    }
    // A new battle scene up in place of the one given.
    bool newFightUp(const std::weak_ptr<engine::Node>& before) {
        return playUntil([&] { return before.expired() && battleHud() != nullptr; });
    }
    static std::weak_ptr<engine::Node> sceneNow() {
        auto* scene = SceneSystem::currentScene();
        return scene ? std::weak_ptr<engine::Node>(scene->container()) : std::weak_ptr<engine::Node>();
    }
    // The names on the ship titles over the battle field, in drawing order.
    static std::vector<std::string> shipTitles() {
        std::vector<std::string> out;
        if (engine::Node* desc = BattleScene::layer(BattleScene::LAYER_TYPE_DESC))
            for (const auto& title : desc->children())
                for (const auto& part : title->children()) {
                    // The name stands in the clip of its box.
                    engine::Node* name =
                        part->tag() == ViewUnitTitle::NAME_TAG ? part.get() : part->getChildByTag(ViewUnitTitle::NAME_TAG);
                    if (auto* label = dynamic_cast<engine::Label*>(name)) out.push_back(label->string());
                }
        return out;
    }
};

// A stage fight the server refuses with a code the client only tells: the code's text, no
// battle, and the stage list still answering the next tap.
TEST_F(BattleTest, ARefusedFightTellsItsCodeAndLeavesTheStageListToThePlayer) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    int code = 0;
    refuseFights(code, BattleSystem::BATTLE_TYPE_MAIN_PVE);
    // 5 and 11 reopen the arena only while its screen is open (the arena's own tests).
    for (int refusal : {4, 5, 6, 9, 11}) {
        SCOPED_TRACE(refusal);
        code = refusal;
        const int asked = received("DceBattleStart");
        tap(stageButton(100101, "btn_25_fight", "btn_fight"));
        const std::string text = lang("battleResult_" + std::to_string(refusal));
        ASSERT_TRUE(playUntil([&] { return received("DceBattleStart") == asked + 1 && lastToast() == text; }))
            << "asked " << received("DceBattleStart") - asked << ", toast " << lastToast();
        ASSERT_TRUE(playUntil([] { return !busy(); }));
        EXPECT_FALSE(SceneSystem::isLock());
        EXPECT_EQ(SceneSystem::currentSceneAs<BattleScene>(), nullptr);
        EXPECT_NE(MainWorldStageSelectNormalPanel::shown(), nullptr);
    }
}

// A fleet emptied of its ships: the server refuses the fight as a fleet not ready, and no battle
// is fought with ships the player does not own.
TEST_F(BattleTest, AFleetWithoutAShipIsRefusedAsNotReady) {
    scenario()["ships"]["fleet"] = nlohmann::json::array();
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    const int asked = received("DceBattleStart");
    tap(stageButton(100101, "btn_25_fight", "btn_fight"));
    ASSERT_TRUE(playUntil([&] { return received("DceBattleStart") == asked + 1 && lastToast() == lang("battleResult_4"); }))
        << "toast " << lastToast();
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    EXPECT_EQ(SceneSystem::currentSceneAs<BattleScene>(), nullptr);
    EXPECT_NE(MainWorldStageSelectNormalPanel::shown(), nullptr);
}

// The server's fleets as it sent them: a ship that begins the fight at 0 hit points or below is
// not drawn and has no title; the fleets' speeds, sunk ships included, are equal, so the speed
// mark goes to the right-hand fleet.
TEST_F(BattleTest, ShipsThatBeginSunkAreLeftOutAndEqualSpeedsMarkTheRightFleet) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    game().on(ID_DceBattleStart, [](standin::Connection& c, google::protobuf::Message& request) {
        DseBattleStart m = standin::wonRecord(c, dynamic_cast<const DceBattleStart&>(request), {});
        auto* own = m.mutable_atktac()->mutable_shiplist();
        auto* enemy = m.mutable_deftac()->mutable_shiplist();
        ASSERT_EQ(own->size(), 3) << "the line-up";
        ASSERT_EQ(enemy->size(), 2);
        own->Mutable(0)->set_speed(30);
        own->Mutable(1)->set_speed(10);
        own->Mutable(1)->set_hp(-5);
        own->Mutable(2)->set_speed(0);
        own->Mutable(2)->set_hp(0);
        enemy->Mutable(0)->set_speed(25);
        enemy->Mutable(1)->set_speed(15);
        enemy->Mutable(1)->set_hp(0);
        c.send(m);
        c.send(DseBattleInfo());
    });
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([this] { return named("speedMark") != nullptr; })) << "the opening titles";

    engine::Node* mark = named("speedMark");
    EXPECT_EQ(mark->parent(), named("speedTitleRight"));
    EXPECT_EQ(mark->position(), (engine::Vec2{170, 26}));
    const std::string forty = Config_LocaleText::lang("ui_mainBattle_speedTitle", 40);
    EXPECT_EQ(labelText(toolkit::findWidget(named("speedTitleLeft"), "txt_speed")), forty);
    EXPECT_EQ(labelText(toolkit::findWidget(named("speedTitleRight"), "txt_speed")), forty);

    // One ship a side on the field: the two captains (the line-up's flagship first in it).
    const auto captain = [](const std::string& name) { return Config_LocaleText::lang("ui_main_battleCaptainTile", name); };
    EXPECT_EQ(BattleScene::layer(BattleScene::LAYER_TYPE_SHIP)->children().size(), 2u);
    EXPECT_EQ(shipTitles(), (std::vector<std::string>{captain(ShipDataLib::getShipDataById(20505)->name),
                                                      captain(NpcDataLib::getDataById(5001)->name)}));
}

// A player names his own ships: shown by the HUD's name toggle, a name of 60 lines or one far
// wider than its title stays in the title's box, clear of the other ships' titles.
TEST_F(BattleTest, APlayersLongShipNameStaysInItsTitle) {
    std::string name(60, 'W');
    for (int i = 2; i <= 60; ++i) name += "\nline " + std::to_string(i);
    ASSERT_NO_FATAL_FAILURE(logIn());
    game().on(ID_DceBattleStart, [name](standin::Connection& c, google::protobuf::Message& request) {
        DseBattleStart m = standin::wonRecord(c, dynamic_cast<const DceBattleStart&>(request), {});
        for (auto& ship : *m.mutable_atktac()->mutable_shiplist()) ship.set_name(name);
        c.send(m);
        c.send(DseBattleInfo());
    });
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return battleHud() != nullptr && !shipTitles().empty(); })) << "the ship titles";
    // The opening titles have gone up to the top edge.
    ASSERT_TRUE(playUntil([this] { return named("speedTitle") && named("speedTitle")->scale() < 0.71f; }));
    play(2);
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(battleHud()->root(), "btn_change_ship_name"), "btn"));
    play(2);
    // A word as wide as no title holds shows as far as it fits, cut with an ellipsis.
    const std::vector<std::string> titles = shipTitles();
    EXPECT_NE(std::find_if(titles.begin(), titles.end(),
                           [](const std::string& t) { return t.rfind("WWWWWWWW", 0) == 0 && t.find("\xE2\x80\xA6") != std::string::npos; }),
              titles.end())
        << "the own name shown";
    EXPECT_EQ(testsupport::screenFaults(BattleScene::layer(BattleScene::LAYER_TYPE_DESC)), "");
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// The carrier strike of the stand-in's fight (skill 301) has an animation sheet: it is loaded for
// the fight, for its replay and for the fight played again, each in its own new battle scene.
TEST_F(BattleTest, ReplayAndFightAgainHaveTheSkillSheetsOfTheirFight) {
    const std::string sheet = std::string(Config::RES_BATTLE_SKILL_PATH) + "skill_carrier";
    ASSERT_NO_FATAL_FAILURE(writeAtlas(sheet, "skill_carrier_frame.png"));
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return battleHud() != nullptr; }));
    EXPECT_TRUE(hasFrame("skill_carrier_frame.png")) << "the first showing";

    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    play(30);
    std::weak_ptr<engine::Node> before = sceneNow();
    tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_replay"), "btn_blue"));
    ASSERT_TRUE(newFightUp(before)) << "the replay";
    EXPECT_TRUE(hasFrame("skill_carrier_frame.png")) << "the replay";

    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen again";
    play(30);
    before = sceneNow();
    tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_fight"), "btn_blue"));
    ASSERT_TRUE(newFightUp(before)) << "the fight again";
    EXPECT_TRUE(hasFrame("skill_carrier_frame.png")) << "the fight again";
}

TEST_F(BattleTest, AtLevelThirtyTheBattleSpeedsUpToThreeAndAStageWinOffersToFightAgain) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return battleHud() != nullptr && shownSpeed() != 0; }));
    EXPECT_EQ(shownSpeed(), 1) << "nothing stored yet: the first fight runs at x1";

    // The level table opens x3 at level 25: both steps of the toggle are taken, with no toast.
    tap(battleHud()->root()->getChild("speed1"));
    EXPECT_EQ(shownSpeed(), 2);
    tap(battleHud()->root()->getChild("speed2"));
    EXPECT_EQ(shownSpeed(), 3);
    EXPECT_DOUBLE_EQ(BattleSystem::PLAYFRAMES(), BattleSystem::BATTLE_SPEED_X3);
    EXPECT_EQ(lastToast(), "");

    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    play(30);
    // Fight-again is offered from level 20 on.
    engine::Node* again = BattleOverWinPanel::instance()->getChild("btn_fight");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(visible(again));

    const int fightsBefore = received("DceBattleStart");
    const std::weak_ptr<engine::Node> firstHud = battleHud()->container();
    tap(toolkit::findWidget<engine::Button>(again, "btn_blue"));
    ASSERT_TRUE(playUntil([&] { return received("DceBattleStart") == fightsBefore + 1; })) << "the second fight";
    EXPECT_EQ(platform::Log::count("standin: battle type 1 target 100101"), 2);
    // The new fight's HUD applies the stored x3, which the player's level allows.
    ASSERT_TRUE(playUntil([&] { return firstHud.expired() && battleHud() && shownSpeed() != 0; })) << "its HUD";
    EXPECT_EQ(shownSpeed(), 3);
    EXPECT_DOUBLE_EQ(BattleSystem::PLAYFRAMES(), BattleSystem::BATTLE_SPEED_X3);
}

// Each scene switch plays its music: the harbour and the world map the main theme, the campaign
// map its own, a normal fight the battle music with the sea's sound looping under it.
TEST_F(BattleTest, TheHarbourAndTheMapsPlayTheirMusic) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_EQ(music(), AudioManager::MUSIC_MAIN_UI);
    EXPECT_TRUE(audio().isMusicLooping());

    tap(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<MainWorldCampaignScene>() != nullptr; }))
        << "the campaign map";
    EXPECT_EQ(music(), AudioManager::MUSIC_CHOOSE_CHECKPOINT_UI);
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    play(10);
    tap(named("mapButton"));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<MainWorldScene>() != nullptr; })) << "the world map";
    EXPECT_EQ(music(), AudioManager::MUSIC_MAIN_UI);
}

TEST_F(BattleTest, ANormalFightPlaysTheBattleMusicOverTheLoopingSea) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    const std::string sea =
        std::string(Config::RES_AUDIO_PATH) + std::string(AudioManager::soundFile(AudioManager::SOUND_BATTLE_HUANJING));
    EXPECT_EQ(effects("playEffectLooped", sea), 0);
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    EXPECT_EQ(music(), AudioManager::MUSIC_BATTLE_NORMAL_UI);
    EXPECT_EQ(effects("playEffectLooped", sea), 1);
}

TEST_F(BattleTest, TheFightShowsThePlayersFleetNameAndTakesTheLevelUpItBrought) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));

    // The opening titles: the player's fleet on the left, the campaign's on the right.
    ASSERT_TRUE(playUntil([this] { return named("speedTitleLeft") != nullptr; })) << "the opening titles";
    EXPECT_EQ(labelText(toolkit::findWidget(named("speedTitleLeft"), "txt_name")), "Captain Ardent");
    EXPECT_EQ(labelText(toolkit::findWidget(named("speedTitleRight"), "txt_name")), CampaignDataLib::getDataById(1)->team);

    // The fight's 120 experience lift the player from 25500 past the 25575 of level 31: the
    // server's record raises the level-up flag during the fight.
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getLevel() == 31; })) << "the record after the fight";
    EXPECT_TRUE(PlayerOptData::getLevelUpFlag());
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    play(5);
    EXPECT_EQ(labelText(BattleOverWinPanel::instance()->getChild("txt_player_lvl")), lang("banshuduiying_dengji") + ":31");
    // The end of the fight is where the level-up is shown, so the flag is taken there.
    EXPECT_FALSE(PlayerOptData::getLevelUpFlag());
}

// The level a fight reaches brings its oil: back on the stage list, the oil reads the 100 the
// player had, less the stage's 6, and the 35 of level 31. No refill falls due meanwhile (the
// scenario's last one was at the start).
TEST_F(BattleTest, TheLevelAFightReachesBringsItsOil) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_EQ(labelText(MainWorldStageSelectNormalPanel::shown()->getChild("txt_oil")), "100/120");
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    play(30);
    tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() == nullptr && MainWorldStageSelectNormalPanel::shown(); }))
        << "the stage list";
    play(10);
    EXPECT_EQ(PlayerOptData::getLevel(), 31);
    EXPECT_EQ(labelText(MainWorldStageSelectNormalPanel::shown()->getChild("txt_oil")), "129/120");
}

TEST_F(BattleTest, AStageWinShowsEveryRewardTheServerGave) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    play(5);
    // The scenario's win gives the oil item and the first blueprint: a cell for each.
    std::set<std::string> names;
    engine::Node* grid = BattleOverWinPanel::instance()->getChild("item1Container");
    ASSERT_NE(grid, nullptr);
    for (const auto& content : grid->children())
        for (const auto& cell : content->children()) names.insert(labelText(toolkit::findWidget(cell.get(), "txt_name")));
    EXPECT_EQ(names, (std::set<std::string>{ItemDataLib::getItemById(1076)->name, "Halcyon Blueprint"}));
}

}  // namespace
