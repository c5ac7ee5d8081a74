#include "battle/BattleSystem.h"
#include "engine/Director.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "toolkit/GlobalSystem.h"
#include "frame/IODefines.h"
#include "frame/LibraryManager.h"
#include "game/Includes.h"
#include "frame/MainScene.h"
#include "frame/MainSystem.h"
#include "frame/ModelManager.h"
#include "net/NetServices.h"
#include "frame/ScreenRule.h"
#include "toolkit/Velmora.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/PacketIds.h"
#include "platform/FileSystem.h"
#include "platform/HostBridge.h"
#include "platform/Platform.h"
#include "frame/LibraryManager.h"
#include "support/AppEnv.h"
#include "support/GamePeer.h"
#include "frame/StartUp.h"
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "player/PlayerOptData.h"
#include "profile/ExitGamePanel.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/SceneSystem.h"

#include "auth.pb.h"
#include "player.pb.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::AppEnv;

constexpr const char* kStart = "===========includes_Init_start==========";
constexpr const char* kEnd = "===========includes_Init_end==========";

// Position of the first captured line containing the text, or -1.
int lineOf(const std::string& text) {
    const auto lines = platform::Log::captured();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

class ScreenRuleTest : public testsupport::TestEnv {};

TEST_F(ScreenRuleTest, DesignSizeFollowsTheFrame) {
    struct Case {
        float w, h, designW, designH;
        bool is4x3;
    };
    const Case cases[] = {
        {1024, 768, 952.32f, 714.24f, true},
        {2048, 1536, 952.32f, 714.24f, true},
        {2048, 1535, 2048 / (1535 / 640.0f), 640, false},
        {1920, 1080, 1920 / (1080 / 640.0f), 640, false},
        {1136, 640, 1136, 640, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Config::CONFIG_SCREEN_AUTOSCALE(c.w, c.h);
        EXPECT_FLOAT_EQ(Config::CONFIG_SCREEN_WIDTH(), c.designW);
        EXPECT_FLOAT_EQ(Config::CONFIG_SCREEN_HEIGHT(), c.designH);
        EXPECT_EQ(Config::CONFIG_4_3(), c.is4x3);
    }
    EXPECT_NEAR(Config::CONFIG_SCREEN_WIDTH(), 1136, 1e-3);
}

TEST_F(ScreenRuleTest, DisplaySetUpFillsTheScreenWithoutBorders) {
    auto& d = engine::Director::instance();
    d.setFrameSize({2048, 1536});
    Config::applyScreenRule();
    EXPECT_FLOAT_EQ(d.designSize().width, 952.32f);
    EXPECT_FLOAT_EQ(d.designSize().height, 714.24f);
    EXPECT_EQ(d.resolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    d.setFrameSize({960, 640});
    Config::applyScreenRule();
}

TEST(ModuleListTest, HoldsTheFixedOrderWithOneRepeat) {
    const auto& list = Includes::modules();
    ASSERT_EQ(list.size(), 392u);
    EXPECT_EQ(list.front().name, "utils");
    EXPECT_EQ(list.back().name, "JianZhangSystem");
    auto at = [&](std::string_view name) {
        return std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.name == name; }) - list.begin();
    };
    EXPECT_LT(at("Config"), at("Config_LocaleText"));
    EXPECT_LT(at("LibraryManager"), at("BuildingLib"));
    EXPECT_LT(at("BasePanel"), at("BagPanel"));
    EXPECT_LT(at("ProtocolMgr"), at("HeartBeat"));
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& m) { return m.name == "SevendaysexchangeDataLib"; }), 2);
    const auto missing = Includes::missing();
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "SevendaysexchangeDataLib"), 0);  // built, both rows load it
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "GlobalSystem"), 0);
}

// The login pair is the current screen.
bool loginShown() {
    return SceneSystem::currentSceneAs<LoginScene>() != nullptr && SceneSystem::currentUIAs<LoginUI>() != nullptr;
}

class AppEntryTest : public AppEnv {};

// Every module of the app frame and the toolkit that keeps state loads from the list, and their
// state is fresh after it: an open panel or alert of the old run is forgotten.
TEST_F(AppEntryTest, ModuleListLoadsTheFrameAndToolkitModules) {
    const auto missing = Includes::missing();
    for (const char* name : {"ColorLabel", "GuiManager", "ModelManager", "BasePanelLite", "LoadingUI", "GetGoodFromPanel",
                             "ChristmasTreeDesPanel", "NoticePanel", "LoadingStartPanel", "QualitySystem", "LoadingSystem"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(missing.begin(), missing.end(), name), 0);
    }
    enterGame();
    ASSERT_NE(ChristmasTreeDesPanel::open(1), nullptr);
    ASSERT_NE(ActivityYaoQingDescPanel::open(1), nullptr);
    includes();
    EXPECT_EQ(ChristmasTreeDesPanel::instance(), nullptr);
    EXPECT_EQ(ActivityYaoQingDescPanel::instance(), nullptr);
    // The funnel's step of the first player record is registered by GlobalSystem's load.
    const auto steps = BasicWatcher::emptyUserDataSteps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "GlobalSystem.checkEnterGame"), 0);
}

// A fight closes the screens it was started from by their registrations: once the module list has
// loaded, every one of them has registered (a screen whose load no longer does would stay open
// over the fight).
TEST_F(AppEntryTest, EveryScreenFightsStartFromRegistersWithTheModuleList) {
    includes();
    for (BattleSystem::StartScreen screen : BattleSystem::kStartScreens) {
        SCOPED_TRACE(std::string(BattleSystem::startScreenName(screen)));
        EXPECT_TRUE(BattleSystem::startScreenRegistered(screen));
    }
}

// Rows that modules fill from their own load() must survive the loads after them: MainSystem's
// and BasicWatcher's loads come later in the list than several of the modules that fill them.
TEST_F(AppEntryTest, RowsFilledByEarlierModulesSurviveTheModuleList) {
    const auto rows = MainSystem::emptyRows();
    auto empty = [&](const std::string& callee) {
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) {
            return r.size() >= callee.size() && r.compare(r.size() - callee.size(), callee.size(), callee) == 0;
        });
    };
    for (const char* callee : {"ModelManager.updateOnline", "LoadingFrame_Schedule", "SceneSystem.rendUI",
                               "CanUseSystem.CheckGetOil", "CanUseSystem.init", "SceneSystem.rendScene"}) {
        SCOPED_TRACE(callee);
        EXPECT_FALSE(empty(callee));
    }
    EXPECT_TRUE(BasicWatcher::filled(ID_DseFuncSwich));
    const auto steps = BasicWatcher::emptyUserDataSteps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ModelManager.updateOnline"), 0);
}

TEST_F(AppEntryTest, HeadlessRunReachesTheMainSceneThroughTheStartUpHandOver) {
    // Before the first frame: modules loaded, start-up has the screen, no main scene.
    EXPECT_LT(lineOf(kStart), lineOf(kEnd));
    EXPECT_LT(lineOf(kEnd), lineOf("startup: skipped"));
    EXPECT_TRUE(logged("modules have no load yet: mime"));
    EXPECT_EQ(MainScene::rootScene(), nullptr);

    frames(30);
    auto* scene = engine::Director::instance().runningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "MainScene");
    EXPECT_EQ(platform::Log::count("####################init"), 1);
    EXPECT_TRUE(loginShown());
    EXPECT_FALSE(GameConnection::started());

    engine::Node* rootScene = MainScene::rootScene();
    ASSERT_NE(rootScene, nullptr);
    EXPECT_EQ(rootScene->parent()->parent(), scene);
    const engine::Size design = engine::Director::instance().designSize();
    EXPECT_FLOAT_EQ(rootScene->position().x, design.width / 2);
    EXPECT_FLOAT_EQ(rootScene->position().y, design.height / 2);
    std::vector<std::string> layers;
    for (const auto& child : rootScene->sortedChildren()) layers.push_back(child->name());
    EXPECT_THAT(layers, testing::ElementsAre("scene", "ui", "win", "alert", "loading"));
    EXPECT_EQ(MainScene::alertLayer(), rootScene->getChildByName("alert"));
}

// The game's start reads each data file once, however many indexes its table class keeps.
TEST_F(AppEntryTest, GameStartReadsEachDataFileOnce) {
    enterGame();
    int tables = 0;
    for (const LibraryManager::ListedFile& f : LibraryManager::dataFiles()) {
        if (!LibraryManager::isRegistered(f.file)) continue;
        SCOPED_TRACE(std::string(f.file));
        ++tables;
        EXPECT_EQ(platform::Log::count("readFile: " + platform::FileSystem::fullPath("normal/config/" + std::string(f.file))), 1);
    }
    EXPECT_GT(tables, 10);
}

// Headless, the client plays no sound: the sound library and its codecs are never loaded.
TEST_F(AppEntryTest, AHeadlessRunLoadsNoSoundLibrary) {
    enterGame();
    frames(30);
    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(mapped.empty());
    EXPECT_EQ(mapped.find("libSDL2_mixer"), std::string::npos);
}

TEST_F(AppEntryTest, RunOrdersItsStepsAroundTheStartUpModule) {
    // A fresh engine and modules, then run with hooks in place (as a feature's load() fills them).
    engine::Director::instance().reset();
    includes();
    std::vector<std::string> order;
    appHooks().registerActivities = [&] { order.push_back("activities"); };
    Velmora::setStartUpStandIn([&] {
        order.push_back("startup");
        EXPECT_TRUE(EventManager::hasEventListener(EventDefines::GAME_START));
    });
    appHooks().scheduleReminders = [&] { order.push_back("reminders"); };
    Velmora app;
    app.run();
    EXPECT_THAT(order, testing::ElementsAre("activities", "startup", "reminders"));
    frames(3);
    EXPECT_EQ(MainScene::rootScene(), nullptr);  // start-up has not handed over
    EventManager::dispatchGameEvent(EventDefines::GAME_START);
    EXPECT_NE(MainScene::rootScene(), nullptr);
}

TEST_F(AppEntryTest, RestartRunsEverythingAgainWithFreshState) {
    enterGame();
    // A mark of the old run in its root scene node: the new run builds its own.
    auto mark = engine::Node::create();
    mark->setName("old_run");
    MainScene::rootScene()->addChild(mark);
    GlobalSystem::globalWindWords("before");
    GlobalSystem::alertOK("before");
    int stale = 0;
    static constexpr Event<void> kSome{"SOME_EVENT"};
    EventManager::addEventListener(kSome, &stale, [&] { ++stale; });
    platform::Log::clear();

    GlobalSystem::restart();
    GlobalSystem::restart();  // asked twice: one restart
    EXPECT_TRUE(Velmora::restartPending());
    frames(1);
    EXPECT_FALSE(Velmora::restartPending());
    EXPECT_EQ(platform::Log::count(kStart), 1);
    EXPECT_EQ(platform::Log::count(kEnd), 1);
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);  // start-up owns the screen again
    EXPECT_TRUE(GlobalSystem::liveToasts().empty());
    EXPECT_FALSE(GlobalSystem::alertOpen());

    frames(1);
    auto* secondScene = engine::Director::instance().runningScene();
    ASSERT_NE(secondScene, nullptr);
    ASSERT_NE(MainScene::rootScene(), nullptr);
    EXPECT_EQ(MainScene::rootScene()->getChildByName("old_run"), nullptr);
    EXPECT_EQ(mark->parent(), nullptr);  // the old scene went with its run
    EXPECT_TRUE(loginShown());
    EXPECT_EQ(platform::Log::count("####################init"), 1);
    EventManager::dispatchGameEvent(kSome);
    EXPECT_EQ(stale, 0);
    // The new run is as usable as the first.
    GlobalSystem::alertOK("after");
    EXPECT_TRUE(GlobalSystem::alertOpen());
}

TEST_F(AppEntryTest, ExitEndsTheFrameLoop) {
    enterGame();
    GlobalSystem::exit();
    EXPECT_TRUE(Velmora::exitRequested());
    EXPECT_EQ(Velmora::loop(10), 0);
}

class SearchPathTest : public AppEnv {
protected:
    void beforeLaunch() override {
        m_installed = makeTempDir();
        platform::FileSystem::setInstalledResPath(m_installed);
    }
    std::string m_installed;
};

TEST_F(SearchPathTest, WritableResourcesComeBeforeTheInstalledOnes) {
    EXPECT_THAT(platform::FileSystem::searchPaths(), testing::ElementsAre(writableDir() + "res/", m_installed));
    writeFile(m_installed + "normal/layout/panel_x.layout", "installed");
    writeFile(writableDir() + "res/normal/layout/panel_x.layout", "updated");
    writeFile(m_installed + "normal/config/only.txt", "installed only");
    EXPECT_EQ(platform::FileSystem::readText("normal/layout/panel_x.layout").value_or(""), "updated");
    EXPECT_EQ(platform::FileSystem::readText("normal/config/only.txt").value_or(""), "installed only");
}

class DirectConnectionTest : public AppEnv {
protected:
    void beforeLaunch() override {
        Velmora::setDirectArgs({"--conect-net", "--server", "127.0.0.1", "--port", "9", "--uid", "u1", "--secret",
                                "never-in-the-log"});
    }
};

TEST_F(DirectConnectionTest, DesktopConnectsAtOnceInsteadOfTheLogin) {
    EXPECT_TRUE(IODefines::values().conectNet);
    enterGame();
    EXPECT_TRUE(GameConnection::started());
    EXPECT_EQ(SceneSystem::currentScene(), nullptr);
    EXPECT_FALSE(logged("####################init"));
    EXPECT_FALSE(logged("never-in-the-log"));
}

class PhoneEntryTest : public DirectConnectionTest {
protected:
    void beforeLaunch() override {
        DirectConnectionTest::beforeLaunch();
        platform::Platform::setTarget("android");
    }
    // The device's back key as the engine receives it; true when something took it.
    static bool pressBackKey() { return engine::Director::instance().backKeyPressed(); }
};

TEST_F(PhoneEntryTest, PhonesOpenTheLoginWhateverConectNetHolds) {
    enterGame();
    EXPECT_TRUE(loginShown());
    EXPECT_FALSE(GameConnection::started());
    const auto& calls = platform::HostBridge::calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) {
        return c.className == "com/tolvane/games/velmora/Velmora" && c.signature == "()V";
    }));
}

TEST_F(PhoneEntryTest, BackKeyWaitsForTheKeyLayerAndThePlayerLevel) {
    enterGame();
    EXPECT_FALSE(pressBackKey());  // within 0.5 s: no key layer yet
    seconds(0.5);
    EXPECT_TRUE(pressBackKey());
    EXPECT_EQ(ExitGamePanel::instance(), nullptr);  // on the login screen no player record has come: level 0

    PlayerOptData::setLevel(7);
    EXPECT_TRUE(pressBackKey());
    ExitGamePanel* open = ExitGamePanel::instance();
    ASSERT_NE(open, nullptr);
    pressBackKey();  // no second panel
    EXPECT_EQ(ExitGamePanel::instance(), open);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
    open->closePanel();

    PlayerOptData::setLevel(6);
    pressBackKey();
    EXPECT_EQ(ExitGamePanel::instance(), nullptr);

    PlayerOptData::setLevel(7);
    SceneSystem::setAllTouchEnable(false);  // a request or a scene change under way
    pressBackKey();
    EXPECT_EQ(ExitGamePanel::instance(), nullptr);
}

TEST_F(PhoneEntryTest, BackKeyOnTheUcChannelHandsTheExitToItsSdk) {
    PlayerOptData::setLevel(10);
    StartUp::globals().LOGIN_CHANNEL = StartUp::UC_SERVER;
    enterGame();
    seconds(0.5);
    platform::HostBridge::clearCalls();
    ASSERT_TRUE(pressBackKey());
    const auto& calls = platform::HostBridge::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, "com/tolvane/games/velmora/UCHelper");
    EXPECT_EQ(calls[0].method, "ucSdkExit");
    EXPECT_EQ(calls[0].signature, "(I)V");
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_FALSE(Velmora::exitRequested());  // the SDK decides
    platform::HostBridge::invokeCallback(calls[0].args[0].callback(), platform::BridgeArgs({platform::BridgeValue("0")}));
    frames(1);
    EXPECT_TRUE(Velmora::exitRequested());
    EXPECT_TRUE(logged("UCExitGame: 0"));
}

// The whole road into the game on a desktop direct connection: the module list, GAME_START, the
// connection to the in-process peer, its auth answer and a level-30 player record.
class GameEntryTest : public AppEnv {
protected:
    void beforeLaunch() override {
        m_peer = std::make_unique<testsupport::GamePeer>();
        Velmora::setDirectArgs({"--conect-net", "--server", "127.0.0.1", "--port", std::to_string(m_peer->port()),
                                "--uid", "10001", "--secret", "peer-secret-1"});
    }
    void TearDown() override {
        AppEnv::TearDown();
        m_peer.reset();
    }
    // Frames (the transport steps every 0.1 s) with the peer reading between them.
    bool until(const std::function<bool()>& cond) {
        for (int i = 0; i < 120 && !cond(); ++i) {
            frames(1);
            m_peer->pump();
        }
        return cond();
    }
    void enterAsLevel30() {
        enterGame();
        ASSERT_TRUE(until([&] { return m_peer->connected() || m_peer->accept(0.01); }));
        ASSERT_TRUE(until([&] { return m_peer->authText().has_value(); }));
        DseAuthState auth;
        auth.set_pass(true);
        auth.set_type(0);
        auth.set_leftmin(0);
        auth.set_time(1767225600);
        auth.set_zone(8);
        m_peer->send(auth);
        DseUserData user;
        user.set_level(30);
        user.set_guidestep(150);  // past the tutorial
        user.set_name("Captain");
        m_peer->send(user);
        ASSERT_TRUE(until([] { return MainSystem::running(); }));
    }
    std::unique_ptr<testsupport::GamePeer> m_peer;
};

// The module of a row's callee ("GuardSystem" of "GuardSystem.checkDays"). Callees that are not
// listed modules of their own stand for the listed module that owns them.
std::string ownerOf(std::string_view callee) {
    static const std::map<std::string_view, std::string_view> kOwners = {
        {"EVENT_SECOND_REFRESH", "EventManager"},
        {"LoadingFrame_Schedule", "LoadingFrame"},
        {"GuardQuestionPanel", "GuardOilFieldPanel"},  // the question screens load with the guard's
        {"PlunderPanel", "PlunderFightPanel"},  // the plunder screens load with the target list
        {"LuckGirlPanel", "LuckGirlSystem"},
        {"LuckgirlRewardPanel", "LuckGirlSystem"},
        {"SkillPanel", "PaperSystem"},  // the skill screen is ship growth's
        {"getCenterRecovery", "SupplySystem"},
        {"LoginRequestForXunLeiUpdataEnterData", "LoginCallBackFunForXunLei"},
        // The fillers of the reply handlers' rows, by the handler module or function they are in.
        {"BasicWatcher", "BasicWatcher"},
        {"RankLists", "BasicWatcher"},  // the one handler routes each type to its feature
        {"registerFeatureSwitchHandlers", "ModelManager"},
        {"PlayerHandlers", "PlayerOptData"},
        {"registerLoginHandlers", "LoginSystem"},
        {"HarbourHandlers", "BuildingSystem"},
        {"registerBattleHandlers", "BattleSystem"},
        {"registerCampaignHandlers", "MainWorldSystem"},
        {"ShipHandlers", "ShipSystem"},
        {"ShipGrowthHandlers", "PaperSystem"},
        {"CaptainHandlers", "JianZhangSystem"},
        {"PartsHandlers", "PartsSystem"},
        {"MedalHandlers", "MedalPanel"},
        {"LineupHandlers", "MarineSystem"},
        {"ShopHandlers", "ShopSystem"},
        {"SocialHandlers", "ChatOptData"},  // chat, with the friend invitation its player menu sends
        {"MailHandlers", "EmailSystem"},
        {"GuildHandlers", "GuildOptData"},
        {"ArenaHandlers", "ArenaSystem"},
        {"GuardHandlers", "GuardSystem"},
        {"ChannelHandlers", "VipPayPanel"},
        {"registerProfileHandlers", "RenameSystem"},
    };
    // The reminders run the cross-server battle's opening test, which that battle's settings own.
    if (callee == "AlarmSystem.globalCampBattleReminders") return "GlobalCampBattleSystem";
    const std::string_view module = callee.substr(0, std::min(callee.find('.'), callee.find("::")));
    auto it = kOwners.find(module);
    return std::string(it == kOwners.end() ? module : it->second);
}

// Every row the client fills once it is in the game: the main loop's tick and init rows and its
// step, the reply handlers and the player record's steps, and the data-table list. A row stays
// empty exactly when its owner is a module the list marks as not built; every other is filled.
TEST_F(GameEntryTest, RowsLeftEmptyAreThoseOfFeaturesNotBuilt) {
    ASSERT_NO_FATAL_FAILURE(enterAsLevel30());
    // Each list of empty rows is logged while it holds any.
    bool unboundFile = false;
    for (const auto& f : LibraryManager::dataFiles()) unboundFile = unboundFile || !LibraryManager::isRegistered(f.file);
    EXPECT_EQ(logged("MainSystem: rows wait for their features:"), !MainSystem::emptyRows().empty());
    EXPECT_EQ(logged("handlers wait for their features:"), !BasicWatcher::emptyRows().empty());
    EXPECT_EQ(logged("DseUserData steps wait for their features:"), !BasicWatcher::emptyUserDataSteps().empty());
    EXPECT_EQ(logged("data files have no table class yet:"), unboundFile);
    EXPECT_TRUE(logged("Gui init Complete ..."));  // the common atlases load at game entry

    const auto missing = Includes::missing();
    std::set<std::string> notBuilt(missing.begin(), missing.end()), listed;
    for (const auto& m : Includes::modules()) listed.insert(std::string(m.name));
    std::set<std::string> empty;
    std::vector<std::pair<std::string, std::string>> rows;  // owner, row as the empty lists name it
    for (const std::string& r : MainSystem::emptyRows()) empty.insert(r);
    for (std::size_t i = 0; i < MainSystem::tickRows().size(); ++i) {
        const std::string callee = MainSystem::tickRows()[i];
        rows.emplace_back(ownerOf(callee), "tick " + std::to_string(i + 1) + " " + callee);
    }
    for (std::size_t i = 0; i < MainSystem::initRows().size(); ++i) {
        const std::string callee = MainSystem::initRows()[i];
        rows.emplace_back(ownerOf(callee), "init " + std::to_string(i + 3) + " " + callee);
    }
    rows.emplace_back("SceneSystem", "step SceneSystem.rendScene");
    // A handler row belongs to the module of the function that fills it, but for the rows one
    // module fills for another.
    static const std::map<std::string_view, std::string_view> kFilledForOthers = {
        // The arena's handlers fill plunder's rows too.
        {"DsePartPieceList", "PlunderSystem"}, {"DseRobberyList", "PlunderSystem"}, {"DseComposeParts", "PlunderSystem"},
        // The camp battles' shared core fills the fight messages of each.
        {"DseCampBattleMsg", "CampBattleSystem"}, {"DseCampBattleMove", "CampBattleSystem"},
        {"DseCampBattleBuy", "CampBattleSystem"}, {"DseCenterCampBattleMsg", "GlobalCampBattleSystem"},
        {"DseCenterCampBattleMove", "GlobalCampBattleSystem"}, {"DseCenterCampBattleBuy", "GlobalCampBattleSystem"},
        // The welfare controller's rows of the welfare centre (counted with the centre's module).
        {"DseActivityData", "ActivityPanel"}, {"DseActivity", "ActivityPanel"}, {"DseMonthSignTake", "ActivityPanel"},
        {"DseMisteryShopRefresh", "ActivityPanel"},
        // The time-limited events' openings fill the Valentine and red-envelope rows.
        {"DseBonusFlyDataRequest", "ValentineDataLib"}, {"DseBonusFlyRequest", "ValentineDataLib"},
        {"DseValentineDataRequest", "ValentineDataLib"}, {"DseValentineGiveGift", "ValentineDataLib"},
    };
    const auto welfareCentre = [](std::string_view step) { return step == "ActivitySystem.getTenPackage"; };
    for (const auto& r : BasicWatcher::rows()) {
        const auto other = kFilledForOthers.find(r.message);
        rows.emplace_back(other != kFilledForOthers.end() ? std::string(other->second) : ownerOf(r.registrar),
                          std::string(r.registrar) + ": " + r.message);
    }
    for (const std::string& r : BasicWatcher::emptyRows()) empty.insert(r);
    for (const char* step : BasicWatcher::userDataSteps())
        rows.emplace_back(welfareCentre(step) ? std::string("ActivityPanel") : ownerOf(step), step);
    for (const std::string& s : BasicWatcher::emptyUserDataSteps()) empty.insert(s);
    // A table class named apart from its module: the captain level table's class and its module.
    static const std::map<std::string_view, std::string_view> kClassModules = {{"CaptainUpgradeData", "CaptainUpgradeDataLib"}};
    for (const auto& f : LibraryManager::dataFiles()) {
        const auto module = kClassModules.find(f.owner);
        rows.emplace_back(std::string(module != kClassModules.end() ? module->second : f.owner), std::string(f.file));
        if (!LibraryManager::isRegistered(f.file)) empty.insert(std::string(f.file));
    }

    for (const auto& [owner, row] : rows) {
        SCOPED_TRACE(row + " of " + owner);
        EXPECT_TRUE(listed.count(owner)) << "the owner is not a module of the list";
        EXPECT_EQ(empty.count(row) == 1, notBuilt.count(owner) == 1);
    }
}

// Each handler row names the function that fills it, as the row was filled in the running client.
TEST_F(GameEntryTest, EveryFilledRowNamesTheFunctionThatFilledIt) {
    ASSERT_NO_FATAL_FAILURE(enterAsLevel30());
    int filled = 0;
    for (const auto& r : BasicWatcher::rows()) {
        if (!BasicWatcher::filled(r.id)) continue;
        ++filled;
        EXPECT_EQ(BasicWatcher::filledBy(r.id), r.registrar) << r.message;
    }
    EXPECT_GT(filled, 0);
}

// The server's zone of the auth answer reaches everything that reads the player's clock: time
// texts, the feature switches' clock and the connection's new-day check.
TEST_F(GameEntryTest, TheServersZoneAndTimeReachTheCoresClocks) {
    const int64_t t = 1767225600;
    enterGame();
    EXPECT_EQ(GlobalSystem::timeZoneChange(t), t);  // no player yet: zone 0, device at UTC
    ASSERT_NO_FATAL_FAILURE(enterAsLevel30());
    EXPECT_EQ(GlobalSystem::serverZone(), 8);
    EXPECT_EQ(GlobalSystem::timeZoneChange(t), t + 8 * 3600);
    EXPECT_GE(ModelManager::sources().serverTime(), t + 8 * 3600);
    EXPECT_GE(NetServices::playerClock().getServerTime(), t + 8 * 3600);
    // Every call the connection makes up into the core is installed.
    const NetServices::Services& net = NetServices::services();
    const NetServices::PlayerClock& clock = NetServices::playerClock();
    for (bool installed : {bool(net.loadingSetMode), bool(net.loadingShow), bool(net.loadingHide),
                           bool(net.loadingNoImgHide), bool(net.alertRestart), bool(net.alertOK), bool(net.restart),
                           bool(clock.setTimeZone), bool(clock.setServerTime), bool(clock.getTimeZone),
                           bool(clock.getDataDay)})
        EXPECT_TRUE(installed);
}

// A passing auth answer carries only what a pass needs: the refusal's kind and minutes are left
// out, and they read as their defaults. The client is in, and the watchdog never reconnects.
TEST_F(GameEntryTest, APassingAuthAnswerWithoutTheRefusalFieldsLogsIn) {
    enterGame();
    ASSERT_TRUE(until([&] { return m_peer->connected() || m_peer->accept(0.01); }));
    ASSERT_TRUE(until([&] { return m_peer->authText().has_value(); }));
    DseAuthState auth;
    auth.set_pass(true);
    auth.set_time(1767225600);
    auth.set_zone(8);
    ASSERT_FALSE(auth.IsInitialized());
    m_peer->send(auth);
    DseUserData user;
    user.set_level(30);
    m_peer->send(user);
    ASSERT_TRUE(until([] { return MainSystem::running(); }));
    EXPECT_TRUE(logged("Login Success !"));
    EXPECT_EQ(GlobalSystem::serverZone(), 8);

    for (int i = 0; i < 240; ++i) {  // eight seconds: past the 5 s of the watchdog
        frames(1);
        m_peer->pump();
    }
    EXPECT_TRUE(m_peer->connected());
    EXPECT_FALSE(m_peer->accept(0.05));
    EXPECT_EQ(m_peer->acceptedCount(), 1);
}

// Start-up and login come before the tutorial's state is set up, so their panels leave the live
// screen behind them; in the game the first panel replaces the harbour with a still picture.
TEST_F(GameEntryTest, PanelsTakeTheSceneSnapshotOnlyOnceTheGameIsEntered) {
    enterGame();
    ASSERT_NE(ChristmasTreeDesPanel::open(1), nullptr);
    EXPECT_EQ(BasePanel::snapshot(), nullptr);
    EXPECT_TRUE(SceneSystem::sceneLayer()->isVisible());
    BasePanel::CloseAllPanel();

    ASSERT_NO_FATAL_FAILURE(enterAsLevel30());
    ASSERT_NE(ChristmasTreeDesPanel::open(1), nullptr);
    EXPECT_NE(BasePanel::snapshot(), nullptr);
    EXPECT_FALSE(SceneSystem::sceneLayer()->isVisible());
    BasePanel::CloseAllPanel();
    frames(1);
}

}  // namespace
