#include "game/CoreLinks.h"

#include "battle/BattleSystem.h"
#include "channels/ChannelAdapters.h"
#include "channels/IosAdsupportSystem.h"
#include "frame/ModelManager.h"
#include "frame/StartUp.h"
#include "frame/TimeText.h"
#include "frame/TutorialBridge.h"
#include "toolkit/Velmora.h"
#include "login/LoginAccounts.h"
#include "login/LoginSystem.h"
#include "net/NetServices.h"
#include "player/PlayerOptData.h"
#include "profile/AlarmSystem.h"
#include "profile/ExitGamePanel.h"
#include "social/RadioSystem.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialManager.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivitySystem.h"

#include <optional>
#include <string>

void connectCore() {
    // The app: run's time-limited events and reminders, the back key.
    AppHooks& app = appHooks();
    app = AppHooks{};
    app.playerLevel = PlayerOptData::getLevel;
    app.channelExit = Channels::exitByChannel;
    app.scheduleReminders = AlarmSystem::Send_12_1230_18;
    app.openExitPanel = ExitGamePanel::create;
    app.registerActivities = YYActivitySystem::init;

    // Start-up's version request and funnel reports carry the device values the login module read.
    StartUp::Hooks& startUp = StartUp::hooks();
    startUp = StartUp::Hooks{};
    startUp.deviceName = LoginSystem::getDeviceName;
    startUp.uniqueCode = LoginSystem::getUniqueCode;
    startUp.adsActivate = IosAdsupportSystem::Activate;
    startUp.adsGetClick = IosAdsupportSystem::GetClick;

    // The scene manager's switches.
    SceneSystem::Hooks& scenes = SceneSystem::hooks();
    scenes = SceneSystem::Hooks{};
    scenes.applyBattleSpeed = BattleSystem::setSavedBattleSpeed;
    scenes.battleIsArena = [] { return BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_ARENA; };
    scenes.startLogin = LoginSystem::StartRequest;
    scenes.clearRadio = RadioSystem::clearList;

    // The panels and the harbour builder read where the tutorial stands.
    TutorialBridge::Hooks& tutorial = TutorialBridge::hooks();
    tutorial = TutorialBridge::Hooks{};
    tutorial.isRun = TutorialManager::isRun;
    tutorial.branchType = [] { return TutorialManager::state().branch_type; };
    tutorial.first = [] { return TutorialManager::state().first; };
    tutorial.init = TutorialManager::init;

    // The feature switches run on the player's clock, channel and server opening time.
    ModelManager::Sources& switches = ModelManager::sources();
    switches = ModelManager::Sources{};
    switches.serverTime = [] { return static_cast<long long>(PlayerOptData::getServerTime()); };
    switches.playerChannel = [] { return std::to_string(PlayerOptData::getChannel()); };
    switches.serverStartTime = [] { return std::optional<long long>(PlayerOptData::getserverstarttime()); };
    switches.openingEventStart = ActivitySystem::getRawServerStartTime;

    // The connection sets the player's clock from the server and reads it for the new-day check.
    NetServices::PlayerClock& clock = NetServices::playerClock();
    clock = NetServices::PlayerClock{};
    clock.setTimeZone = PlayerOptData::setTimeZone;
    clock.setServerTime = PlayerOptData::setServerTime;
    clock.getServerTime = PlayerOptData::getServerTime;
    clock.getTimeZone = PlayerOptData::getTimeZone;
    clock.getDataDay = PlayerOptData::getDataDay;

    // Time texts shift server times by the player's zone.
    GlobalSystem::setServerZoneSource(PlayerOptData::getTimeZone);

    // The panel stack takes no snapshot while the welfare centre is open.
    BasePanel::welfareOpen() = ActivityPanel::isopen;
}
