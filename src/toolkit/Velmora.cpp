#include "toolkit/Velmora.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "toolkit/Alerts.h"
#include "frame/Config_LocaleText.h"
#include "frame/DirectConnect.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/LibraryManager.h"
#include "frame/MainScene.h"
#include "frame/ScreenRule.h"
#include "frame/StartUp.h"
#include "toolkit/StartUpFlow.h"
#include "net/GameConnection.h"
#include "net/SocketSender.h"
#include "net/Transport.h"
#include "platform/FileSystem.h"
#include "platform/Heap.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"

namespace {

constexpr const char* kUcHelper = "com/tolvane/games/velmora/UCHelper";
constexpr const char* kAndgameHelper = "com/tolvane/games/velmora/AndgameHelper";

// The app module's state: dropped and built again with every launch.
struct AppState {
    AppHooks hooks;
    std::unique_ptr<Velmora> app;
    Velmora* current = nullptr;  // the module-level reference set by the constructor
};

AppState& app() {
    static AppState s;
    return s;
}

// The process's own state: outlives restarts.
struct ProcessState {
    std::vector<std::string> directArgs;
    std::function<void()> startUpStandIn;
    Velmora::ModuleList modules = nullptr;
    bool restartPending = false;
    bool exitRequested = false;
};

ProcessState& process() {
    static ProcessState s;
    return s;
}

// Everything of the old run that the engine holds: the scene, every callback and action, the
// touch, the caches (so that files installed by an update are read afresh) and the sounds. The
// backend, its window and the frame count stay.
void tearDownEngine() {
    auto& d = engine::Director::instance();
    d.runWithScene(nullptr);
    d.touchDispatcher().reset();
    d.actionManager().removeAll();
    d.scheduler().unscheduleAll();
    d.resume();
    engine::audio().stopMusic();
    engine::audio().stopAllEffects();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::Font::clearCache();
}

// The screens first, in order, while everything they release still exists: the scene and the HUD
// (their clear gives back the atlases they loaded), then every panel, then the engine.
void tearDownRun() {
    SceneSystem::clearScene();
    BasePanel::load();
    BasePanelLite::load();
    tearDownEngine();
}

void doRestart() {
    process().restartPending = false;
    platform::Log::write("GlobalSystem.restart: the client starts again");
    tearDownRun();
    app().app.reset();
    Velmora::launch(process().modules);
}

}  // namespace

AppHooks& appHooks() { return app().hooks; }

Velmora::Velmora() { app().current = this; }

Velmora::~Velmora() {
    if (app().current == this) app().current = nullptr;
}

Velmora* Velmora::instance() { return app().current; }

void Velmora::run() {
    auto& director = engine::Director::instance();
    director.setAnimationInterval(1.0 / 30.0);

    // Writable "res/" (where updates are unpacked) first, then the installed "res/".
    platform::FileSystem::setSearchPaths(
        {platform::FileSystem::writablePath() + "res/", platform::FileSystem::installedResPath()});
    // Images, atlases, fonts and sounds the engine opens by itself are found the same way.
    engine::TextureCache::instance().setPathResolver(&platform::FileSystem::fullPath);

    // Before the start-up module: it reads texts while it loads.
    Config_LocaleText::init();
    EventManager::addEventListener(EventDefines::GAME_START, static_cast<EventManager::Listener<void>>(&start));

    AppHooks& h = appHooks();
    if (h.registerActivities) h.registerActivities();
    if (process().startUpStandIn) {
        // A copy: the stand-in may set another one while it runs.
        auto standIn = process().startUpStandIn;
        standIn();
    } else {
        StartUp::load();
    }
    if (h.scheduleReminders) h.scheduleReminders();
}

bool Velmora::enterScene(std::string_view name) {
    if (name != "MainScene") {
        platform::Log::writef("Velmora: no scene named {} under {}", name, packageRoot);
        return false;
    }
    auto scene = MainScene::create();
    SceneSystem::initViewFrame();
    // The device's back key (Escape in a window); the scene takes it only once its key layer is up.
    engine::Director::instance().setBackKeyHandler([] { return backKey(); });
    engine::Director::instance().runWithScene(scene);
    scene->onEnterRunning();
    return true;
}

void Velmora::launch(ModuleList modules) {
    platform::Heap::keepScreenBuilds();  // once for the process; a relaunch leaves it as it is
    Config::applyScreenRule();
    process().modules = modules;
    if (modules) modules();
    app().app = std::make_unique<Velmora>();
    app().app->run();
}

void Velmora::setDirectArgs(std::vector<std::string> args) { process().directArgs = std::move(args); }

void Velmora::setStartUpStandIn(std::function<void()> standIn) { process().startUpStandIn = std::move(standIn); }

long Velmora::loop(long frames) {
    auto& director = engine::Director::instance();
    long ran = 0;
    while ((frames < 0 || ran < frames) && !process().exitRequested) {
        if (director.runFrames(1) < 1) break;  // the backend reported a quit
        ++ran;
    }
    return ran;
}

void Velmora::loadAppModule() {
    // The host shell calls these by name.
    platform::HostBridge::registerCallback("gameOnResume", [](const platform::BridgeArgs&) { gameOnResume(); });
    platform::HostBridge::registerCallback("UCExitGame",
                                           [](const platform::BridgeArgs& a) { UCExitGame(a.text()); });
    platform::HostBridge::registerCallback("ANDGAMEExitGame",
                                           [](const platform::BridgeArgs& a) { ANDGAMEExitGame(a.text()); });
    // Presets of a desktop direct connection; nothing is built in.
    DirectConnect::configure(process().directArgs);
}

void Velmora::requestRestart() {
    if (process().restartPending) return;
    process().restartPending = true;
    engine::Director::instance().scheduler().scheduleOnce([](double) { doRestart(); }, 0);
}

bool Velmora::restartPending() { return process().restartPending; }

void Velmora::requestExit() {
    process().exitRequested = true;
    engine::Director::instance().end();
}

bool Velmora::exitRequested() { return process().exitRequested; }

void Velmora::endProcess() {
    tearDownRun();
    app().app.reset();
    StartUp::reset();  // its loading scene stays for the whole run
    if (const long held = engine::Node::liveCount(); held > 0)
        platform::Log::writef("velmora: {} nodes still held at exit", held);
}

void Velmora::shutdown() {
    app().app.reset();
    process().exitRequested = false;
    process().restartPending = false;
}

// --- global functions ---------------------------------------------------------------------------

void start() {
    LibraryManager::init();
    Velmora* a = Velmora::instance();
    if (!a || !a->enterScene("MainScene")) return;
    if (platform::Platform::isDesktop() && IODefines::values().conectNet && GameConnection::startDirect()) return;
    platform::Log::write("####################init");
    SceneSystem::initLoginScene();
}

bool backKey() {
    auto* scene = dynamic_cast<MainScene*>(engine::Director::instance().runningScene());
    if (!scene || !scene->takesKeys()) return false;
    onGameExit();
    return true;
}

void onGameExit() {
    const AppHooks& h = appHooks();
    const int level = h.playerLevel ? h.playerLevel() : 0;
    if (level <= 6) return;
    if (SceneSystem::isLock()) return;
    const int channel = StartUp::globals().LOGIN_CHANNEL;
    using namespace StartUp;
    switch (channel) {
        case UC_SERVER:
            platform::HostBridge::callStaticMethod(
                kUcHelper, "ucSdkExit",
                {platform::HostBridge::makeCallback([](const platform::BridgeArgs& a) { UCExitGame(a.text()); })},
                "(I)V");
            break;
        case M360_SERVER:
            GlobalSystem::alertNormal(Config_LocaleText::lang("system_alert_gameExit"), [] {
                if (appHooks().channelExit) appHooks().channelExit(M360_SERVER);
            });
            break;
        case KS_SERVER:
        case SOGOU_SERVER:
        case YOUKU_SERVER:
        case PPS_SERVER:
            if (h.channelExit) h.channelExit(channel);
            break;
        case ANDGAME_SERVER:
            platform::HostBridge::callStaticMethod(
                kAndgameHelper, "exit",
                {platform::HostBridge::makeCallback([](const platform::BridgeArgs& a) { ANDGAMEExitGame(a.text()); })},
                "(I)V");
            break;
        default:
            if (h.openExitPanel) h.openExitPanel();
            break;
    }
}

void UCExitGame(const std::string& result) {
    platform::Log::writef("UCExitGame: {}", result);
    GlobalSystem::exit();
}

void ANDGAMEExitGame(const std::string&) { GlobalSystem::exit(); }

void gameOnResume() {
    platform::Log::write("==========gameOnResume==========");
    // Before login there is no connection to carry the heartbeat; it would only wait in the queue.
    if (MainScene::rootScene() && Transport::GetState() != 0) SocketSender::heartBeat();
}

