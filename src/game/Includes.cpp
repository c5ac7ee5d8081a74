/*
 * Puts the game's modules into their starting state, once for each run. includes() walks two
 * ordered tables of names and load functions: first the per-run services, one of which empties the
 * shared row tables, then the long module list, whose loads may fill those tables again. Control
 * passes strictly from top to bottom, so a row's position is what expresses its dependencies. A
 * module row with no load is skipped and its name logged, and the core's seams are connected last.
 * Both tables are built once and kept, while the record of what has loaded starts afresh in each
 * call.
 */
#include "game/Includes.h"

#include "game/CoreLinks.h"
#include "game/CoreRows.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "arena/PlunderSystem.h"
#include "arena/ArenaTables.h"
#include "arena/BiwuSystem.h"
#include "arena/BiwuTables.h"
#include "arena/GuardBiwuPanel.h"
#include "arena/PlunderScreens.h"
#include "guard/BuyGuardPanel.h"
#include "guard/GuardOilFieldPopups.h"
#include "guard/GuardOptData.h"
#include "guard/GuardSystem.h"
#include "guard/GuardTables.h"
#include "guard/QuestionDataLib.h"
#include "guard/GuardScreens.h"
#include "frame/AudioManager.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "toolkit/LoadingStartPanel.h"
#include "toolkit/LoadingSystem.h"
#include "toolkit/LoadingUI.h"
#include "frame/ModelManager.h"
#include "frame/EventManager.h"
#include "frame/GameTimer.h"
#include "toolkit/GlobalSystem.h"
#include "frame/GuiManager.h"
#include "frame/IODefines.h"
#include "frame/LibraryManager.h"
#include "frame/MainScene.h"
#include "frame/MainSystem.h"
#include "frame/TutorialBridge.h"
#include "tutorial/TutorialManager.h"
#include "toolkit/NoticePanel.h"
#include "toolkit/ResourceUpdate.h"
#include "frame/StartUp.h"
#include "toolkit/Velmora.h"
#include "lineup/FormationOptData.h"
#include "lineup/FormationPopups.h"
#include "lineup/FormationTables.h"
#include "lineup/MarineSystem.h"
#include "lineup/LineupScreens.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "net/NetServices.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/HostBridge.h"
#include "battle/BattleFieldSystem.h"
#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "battle/EffectSystem.h"
#include "battle/NpcDataLib.h"
#include "battle/SkillDataLib.h"
#include "shipgrowth/PaperOptData.h"
#include "shipgrowth/PaperPanel.h"
#include "shipgrowth/PaperSaleDataLib.h"
#include "shipgrowth/PaperSystem.h"
#include "shipgrowth/PaperTables.h"
#include "shipgrowth/TrainDataLib.h"
#include "ships/BigShipPanel.h"
#include "ships/BuffSystem.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipSystem.h"
// Slot machine, lucky goddess and lucky cat.
#include "luckydraws/LadyLuckDataLib.h"
#include "luckydraws/LaohujiPanel.h"
#include "luckydraws/LaohujiSystem.h"
#include "luckydraws/LuckGirlSystem.h"
#include "luckydraws/OnearmBanditClientDropLib.h"
#include "luckydraws/ZhaocaimaoPanel.h"
#include "luckydraws/ZhaocaimaoSystem.h"
#include "shop/ShopModels.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopScreens.h"
#include "medals/DecorationChangePanel.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationGeneratePanel.h"
#include "medals/DecorationInfoPanel.h"
#include "medals/DecorationListPanel.h"
#include "medals/DecorationResultPanels.h"
#include "medals/DecorationSearchPanels.h"
#include "medals/DecorationSmallPanels.h"
#include "toolkit/QualityDialogPanel.h"
#include "medals/DecorationSystems.h"
#include "medals/DecorationUpgradePanel.h"
#include "medals/MedalDataLib.h"
#include "medals/MedalPanel.h"
#include "medals/MedalTables.h"
#include "ships/ShipTables.h"
#include "ships/ShipScreens.h"
#include "captains/CaptainTables.h"
#include "captains/JianZhangOptData.h"
#include "captains/JianZhangSystem.h"
#include "captains/CaptainScreens.h"
#include "battle/ViewUnit.h"
#include "battle/VirtualBattle.h"
#include "battle/WeatherSystem.h"
#include "campaign/AreaDataLib.h"
#include "campbattle/CampBattlePortOptData.h"
#include "campbattle/CampBattleScene.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleUI.h"
#include "campbattle/CampBattleScreens.h"
#include "timedevents/EventOpenings.h"
#include "timedevents/ValentineDisplayDataLib.h"
#include "globalcampbattle/GlobalCampBattlePortOptData.h"
#include "globalcampbattle/GlobalCampBattleScene.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "globalcampbattle/GlobalCampBattleScreens.h"
#include "timedevents/Activity1111Panel.h"
#include "timedevents/ActivityLikeRecharge.h"
#include "timedevents/ActivtyGemPanel.h"
#include "timedevents/ConsumeExchangeDataLib.h"
#include "timedevents/MoneyRankPanel.h"
#include "timedevents/RechargeEveryDayDataLib.h"
#include "timedevents/SuperDHPanel.h"
#include "timedevents/YYActivitySystem.h"
#include "welfare/ActivitySystem.h"
#include "welfare/ActivityNextDayPanel.h"
#include "welfare/LimitDataLib.h"
#include "welfare/LimitWarPanel.h"
#include "welfare/OldPlayerBackPanel.h"
#include "welfare/OldPlayerBackSystem.h"
#include "welfare/SevenDayPanel.h"
#include "welfare/SevenDaySystem.h"
#include "welfare/SevendayOptData.h"
// Channel SDKs, recharge and VIP
#include "channels/CashDataLib.h"
#include "channels/ChannelAdapters.h"
#include "channels/IosAdsupportSystem.h"
#include "channels/PayInfoModelPanel.h"
#include "channels/PayShipModelPanel.h"
#include "channels/MonthCardPanel.h"
#include "channels/VipBagOpenPanel.h"
#include "channels/VipGiftBlingBlingLib.h"
#include "channels/VipIntroducePanel.h"
#include "channels/ViplDataLib.h"
#include "channels/VipPayPanel.h"
#include "campaign/AtlasMainPanel.h"
#include "campaign/AtlasSystem.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/ShipyardScreens.h"
#include "campaign/ShipCollectDataLib.h"
#include "player/ClientDropDataLib.h"
#include "campaign/BattleOver.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageCountSystem.h"
#include "campaign/StageDataLib.h"
#include "campaign/StageSpecialDataLib.h"
#include "campaign/UnlockSystem.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingLib.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "harbour/BuyOilDataLib.h"
#include "harbour/CanUseSystem.h"
#include "harbour/CenterAddDataLib.h"
#include "harbour/OilPanel.h"
#include "harbour/ScienceCenterPanel.h"
#include "harbour/ScienceDataLib.h"
#include "harbour/ScienceLib.h"
#include "harbour/ScienceOptData.h"
#include "harbour/ScienceSystem.h"
#include "harbour/SupplyPanel.h"
#include "harbour/SupplySystem.h"
#include "login/BindEmailPanel.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "login/ChooseSystem.h"
#include "login/LoginScene.h"
#include "login/PlayerNameDataLib.h"
#include "login/PlayerNameSystem.h"
#include "login/RegistBindEmailPanel.h"
#include "login/LoginScreens.h"
#include "luckydraws/BaoxiangDHPanel.h"
#include "luckydraws/BaoxiangDHSystem.h"
#include "luckydraws/CaptainActivityDataLib.h"
#include "luckydraws/ChestExchangeDataLib.h"
#include "luckydraws/DenglufanpaiSystem.h"
#include "luckydraws/LuckyWheelRewardDataLib.h"
#include "luckydraws/ShipActivityDataLib.h"
#include "luckydraws/TanbaoSystem.h"
#include "luckydraws/XianshizhanjianSystem.h"
#include "luckydraws/ZhuanPanSystem.h"
#include "luckydraws/ZhuanpanPanel.h"
#include "luckydraws/LuckyDrawScreens.h"
#include "timedevents/ChristmasOptData.h"
#include "timedevents/ChristmasShopDataLib.h"
#include "timedevents/ChristmasTreasurePanel.h"
#include "timedevents/ChristmasTreePanel.h"
#include "timedevents/ConsumeExchangeDataLib.h"
#include "timedevents/ValentineEvents.h"
#include "welfare/ConsumptionexchangeDataLib.h"
#include "welfare/WelfareTables.h"
#include "welfare/WelfareScreens.h"
#include "parts/PartTables.h"
#include "parts/PartsOptData.h"
#include "parts/PartsSystem.h"
#include "parts/PartScreens.h"
#include "player/BagSystem.h"
#include "player/BuffDataLib.h"
#include "player/EightSelectOnePanel.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "player/ItemsShowPanel.h"
#include "player/NameCheckDataLib.h"
#include "player/PersonInfSystem.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "player/VirtualDataLib.h"
#include "player/WarehouseOptData.h"
#include "player/WhereToGet.h"
#include "player/BagScreens.h"
#include "profile/AlarmSystem.h"
#include "profile/ContactGMPanel.h"
#include "profile/ExchangeGiftsPanel.h"
#include "profile/ExitGamePanel.h"
#include "profile/InvitationCodeSystem.h"
#include "profile/IosCommentSystem.h"
#include "profile/MilitaryPanel.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/MilitarySystem.h"
#include "profile/PersonInfPanel.h"
#include "profile/ShareSystem.h"
#include "profile/StrategyPanel.h"
#include "profile/SystemSetingPanel.h"
#include "profile/ProfileScreens.h"
#include "social/BroadcastTables.h"
#include "social/ChatMenuPanel.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"
#include "social/RadioSystem.h"
#include "social/ShieldSystem.h"
#include "guild/GuildAlertInput.h"
#include "guild/GuildContributePanel.h"
#include "guild/GuildCtrlPanel.h"
#include "guild/GuildInfoPanel.h"
#include "guild/GuildJoinPanel.h"
#include "guild/GuildManagePanel.h"
#include "guild/GuildMemberPanel.h"
#include "guild/GuildOptData.h"
#include "guild/GuildShopPanel.h"
#include "guild/GuildTables.h"
#include "social/AwardCenterPanel.h"
#include "social/AwardCenterSystem.h"
#include "social/EmailOptData.h"
#include "social/EmailPanel.h"
#include "social/EmailSystem.h"
#include "social/FriendSendMessage.h"
#include "social/FriendsSystem.h"
#include "social/MailTables.h"
#include "social/FriendsScreens.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/DemoSystem.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>
#include <string>

namespace Includes {

// An empty function that marks a module as having nothing to load, as opposed to nullptr, which
// marks one whose load is still absent. Neither does any work in includes(), but missing() tells
// them apart: {"json", stateless} is called and stays out of the log, while {"mime", nullptr} is
// skipped and named there. Keep it free of side effects, since dozens of rows share it and it runs
// once for each of those names.
void stateless() {}

namespace {

// The ordered rows that features fill from their own load(), wherever they stand in the list.
void resetRows() {
    // MainSystem::load stands near the end of modules(), after the tables, models and panels,
    // whose loads may already have filled rows by then. Emptying the rows there would throw away
    // this run's entries, so it is done here, before the first listed module. Left out altogether,
    // the old run's rows would still be present when a restart fills them.
    MainSystem::resetRows();
    // loadFeatureSwitches() shows why this is separate from BasicWatcher::load: "ModelManager"
    // stands among the managers and sets the DseFuncSwich handler and the
    // "ModelManager.updateOnline" step, and only later, in the network section, does
    // "BasicWatcher" get its own load. The order within a run is therefore reset, fill, load.
    // BasicWatcher::load must leave the rows alone, or those two would be gone before a reply
    // could use them.
    BasicWatcher::resetRows();
    // SceneSystem's own load comes in the controllers section, below the scenes, HUDs and panels.
    // A row that one of those adds from its load() must still be there afterwards, so the clearing
    // belongs here, ahead of them all.
    SceneSystem::resetRows();
    // TutorialBridge has no row of its own in either table, so a run loads it from here. That
    // places it ahead of TutorialManager::load and the rest of modules(), so anything those loads
    // hand to the bridge arrives after its own load.
    TutorialBridge::load();
}

// Requests, bridge callbacks and the open store of the old run must not reach the new one. The
// writable folder, the installed resources and the target are the host's and stay.
void loadHostServices() {
    // "platform" is the first row of runServices(), so this is the first load of a run. A request
    // started by a later load belongs to the new run and is not affected; further down the order,
    // this call could also hit requests that earlier rows had just made.
    platform::Http::load();
    // Bridge callbacks registered before this call do not last, so registration has to come later
    // in the run. ResourceUpdate::load, at the end of the same table, depends on that order.
    platform::HostBridge::load();
    // A load() that reads saved values does so after this line, because the other rows of both
    // tables run later. Nothing that refers to the old run's open store may be kept across a call
    // of includes().
    platform::KeyValueStore::load();
}

// Start-up's state only: the flow itself starts from the app's run.
void loadStartUp() { StartUp::reset(); }

}  // namespace

// Rows that includes() runs ahead of modules(), in this order and without a check for null or for
// repeated names. Give every row a callable load, and list a name here or in modules() but not in
// both: the two loops share no record of what has run, so it would be loaded twice. missing() does
// not look at this table either, so a nullptr here would be called, not reported.
const std::vector<Module>& runServices() {
    // "platform" comes first because it drops old requests and callbacks, and "rows" second so
    // that the shared tables are empty before a load in modules() can add to them.
    // GameConnection::load runs while ProtocolMgr, Transport and BasicWatcher still await their
    // own loads in modules(), so it cannot count on their state for this run; of the three, only
    // BasicWatcher has had its rows emptied by then. The initialiser is evaluated on the first
    // call only, so a restart walks the same vector again.
    static const std::vector<Module> list = {
        {"platform", loadHostServices},   {"rows", resetRows},                   {"IODefines", IODefines::load},         {"NetServices", NetServices::load},
        {"GameConnection", GameConnection::load}, {"MainScene", MainScene::load}, {"Velmora", Velmora::loadAppModule},
        // Start-up and the resource update are not in the list; they run before any listed module
        // is used, from the app's run. The update registers bridge callbacks: after "platform".
        {"StartUp", loadStartUp}, {"ResourceUpdate", ResourceUpdate::load},
    };
    return list;
}

// The main load order. Rows run from top to bottom, so a load() may use what the rows above it
// have set up, but not what stands below: the data tables come before the models, BasePanel before
// the panel rows, and the controllers last, when tables, models, scenes and panels have loaded. A
// new module goes below everything its load() needs. The number in a section label counts rows,
// not different names: the data tables are labelled 112, but SevendaysexchangeDataLib stands there
// twice, which makes 111 names.
const std::vector<Module>& modules() {
    // The string is a key for the repeat check and the log, and need not match the code that runs:
    // "ItemsShowPanel" calls BagChestOpenPanel::load. Where one load serves several names, the
    // first carries it and the others are stateless, as with BattleOver::load and the five
    // BattleOver rows after it. The repeat check compares names, not functions, so giving two
    // names the same load would run it twice. LuckyDrawScreens instead has a separate load
    // function for each of its panels, so each runs at its own place in the order.
    static const std::vector<Module> list = {
    // Utilities (16)
    {"utils", stateless}, {"json", stateless}, {"mime", nullptr}, {"GameTimer", GameTimer::load},
    {"LayoutLoader", LayoutLoader::load}, {"String", stateless}, {"Config", stateless}, {"Constants", stateless},
    {"IntUtil", stateless}, {"DateUtil", stateless}, {"CostUtil", stateless}, {"QuorlUtils", stateless},
    {"CharTransTool", stateless}, {"Config_LocaleText", Config_LocaleText::load}, {"ColorLabel", stateless},
    {"role_names", nullptr},
    // Events (2)
    {"EventDefines", stateless}, {"GameEvent", stateless},
    // Managers (7)
    {"LibraryManager", LibraryManager::load}, {"FileManager", FileManager::load}, {"EventManager", EventManager::load},
    {"GuiManager", GuiManager::load}, {"AudioManager", AudioManager::load}, {"TutorialManager", TutorialManager::load},
    {"ModelManager", loadFeatureSwitches},
    // Static data-table classes (112)
    {"BuildingLib", BuildingLib::load}, {"UserExpDataLib", UserExpDataLib::load}, {"GlobalArenaRewardDataLib", GlobalArenaRewardDataLib::load},
    {"GlobalArenaWorshipDataLib", GlobalArenaWorshipDataLib::load}, {"ValentineDataLib", ValentineEvents::load},
    {"ValentineDisplayDataLib", ValentineDisplayDataLib::load}, {"BuffDataLib", BuffDataLib::load}, {"SkillDataLib", SkillDataLib::load},
    {"ItemDataLib", ItemDataLib::load}, {"ActivityitemLib", ActivityitemLib::load}, {"GiftDataLib", GiftDataLib::load},
    {"ShipModelDataLib", ShipModelDataLib::load}, {"ShipDataLib", ShipDataLib::load}, {"ShipCollectDataLib", ShipCollectDataLib::load},
    {"ScienceDataLib", ScienceDataLib::load}, {"TrainDataLib", TrainDataLib::load}, {"PartsUpgradeDataLib", PartsUpgradeDataLib::load},
    {"PartDataLib", PartDataLib::load}, {"AreaDataLib", AreaDataLib::load}, {"PlayerNameDataLib", PlayerNameDataLib::load},
    {"CampaignDataLib", CampaignDataLib::load}, {"StageDataLib", StageDataLib::load}, {"NpcDataLib", NpcDataLib::load},
    {"ShopDataLib", ShopDataLib::load}, {"ArenaExchangeDataLib", ArenaExchangeDataLib::load}, {"PaperPieceDataLib", PaperPieceDataLib::load},
    {"PaperDataLib", PaperDataLib::load}, {"PaperSaleDataLib", PaperSaleDataLib::load}, {"PaperChargeDataLib", PaperChargeDataLib::load},
    {"PaperChargeCountDataLib", PaperChargeCountDataLib::load}, {"SpyDataLib", SpyDataLib::load}, {"BroadCastDataLib", BroadCastDataLib::load},
    {"SystemCastDataLib", SystemCastDataLib::load}, {"DefenceStageRewardData", DefenceStageRewardData::load}, {"DefenceStageData", DefenceStageData::load},
    {"ShipUpgradeLib", ShipUpgradeLib::load}, {"ScienceLib", ScienceLib::load}, {"RechargeRewardDataLib", RechargeRewardDataLib::load},
    {"CostRewardDataLib", CostRewardDataLib::load}, {"GrowUpDataLib", GrowUpDataLib::load}, {"QuestionDataLib", QuestionDataLib::load},
    {"MailDataLib", MailDataLib::load}, {"ArenaNPCDataLib", ArenaNPCDataLib::load}, {"StageSpecialDataLib", StageSpecialDataLib::load},
    {"PlayGameStageDataLib", PlayGameStageDataLib::load}, {"BuyOilDataLib", BuyOilDataLib::load}, {"ViplDataLib", ViplDataLib::load},
    {"CashDataLib", CashDataLib::load}, {"SevendaysexchangeDataLib", SevendaysexchangeDataLib::load}, {"ConsumeExchangeDataLib", ConsumeExchangeDataLib::load},
    {"ConsumptionexchangeDataLib", ConsumptionexchangeDataLib::load}, {"LevelRewardDataLib", LevelRewardDataLib::load}, {"MonthRewardDataLib", MonthRewardDataLib::load},
    {"SignInRewardDataLib", SignInRewardDataLib::load}, {"VipRewardDataLib", VipRewardDataLib::load}, {"ShipNamelDataLib", ShipNamelDataLib::load},
    {"NameCheckDataLib", NameCheckDataLib::load}, {"VirtualDataLib", VirtualDataLib::load}, {"CenterAddDataLib", CenterAddDataLib::load},
    {"VirtualBattleShipDataLib", VirtualBattleShipDataLib::load}, {"VirtualBattleRoundDataLib", VirtualBattleRoundDataLib::load}, {"LimitDataLib", LimitDataLib::load},
    {"GuildDataLib", GuildDataLib::load}, {"GuildContributeDataLib", GuildContributeDataLib::load}, {"ManualstarDataLib", ManualstarDataLib::load},
    {"ManualDataLib", ManualDataLib::load}, {"ManualUpdateDataLib", ManualUpdateDataLib::load}, {"MedalDataLib", MedalDataLib::load},
    {"PartspiecesDataLib", PartspiecesDataLib::load}, {"robNPCDataLib", robNPCDataLib::load}, {"DropDataLib", nullptr},
    {"ClientDropDataLib", ClientDropDataLib::load}, {"LuckyWheelRewardDataLib", LuckyWheelRewardDataLib::load},
    {"SevendaysexchangeDataLib", SevendaysexchangeDataLib::load}, {"RechargeEveryDayDataLib", RechargeEveryDayDataLib::load}, {"AwardDataLib", AwardDataLib::load},
    {"CampBattleBaseDataLib", CampBattleBaseDataLib::load}, {"CampBattleMapDataLib", CampBattleMapDataLib::load},
    {"CampBattleScoreDataLib", CampBattleScoreDataLib::load}, {"CampBattleLimitScoreDataLib", CampBattleLimitScoreDataLib::load},
    {"CampBattleNPCDataLib", CampBattleNPCDataLib::load}, {"GlobalCampBattleBaseDataLib", GlobalCampBattleBaseDataLib::load},
    {"GlobalCampBattleMapDataLib", GlobalCampBattleMapDataLib::load}, {"GlobalCampBattleScoreDataLib", GlobalCampBattleScoreDataLib::load},
    {"GlobalCampBattleBuffDataLib", GlobalCampBattleBuffDataLib::load}, {"GlobalCampBattleLevelDataLib", GlobalCampBattleLevelDataLib::load},
    {"GlobalCampBattleLimitScoreDataLib", GlobalCampBattleLimitScoreDataLib::load}, {"InvitersPointsRewardDataLib", InvitersPointsRewardDataLib::load},
    {"MedalDecDataLib", MedalDecDataLib::load}, {"MedalDecDropDataLib", MedalDecDropDataLib::load},
    {"MedalDecExpDataLib", MedalDecExpDataLib::load},
    {"MedalDecSalvageDataLib", MedalDecSalvageDataLib::load}, {"ShipActivityDataLib", ShipActivityDataLib::load},
    {"captainActivityDataLib", captainActivityDataLib::load}, {"FakeBroadcastNameDataLib", FakeBroadcastNameDataLib::load},
    {"MisteryShopDropLib", MisteryShopDropLib::load}, {"MilitaryRankDataLib", MilitaryRankDataLib::load}, {"MilitaryRightsDataLib", MilitaryRightsDataLib::load},
    {"ChristmasShopDataLib", ChristmasShopDataLib::load}, {"AdvancedBuffLib", AdvancedBuffLib::load}, {"MonthSignInLib", MonthSignInLib::load},
    {"ArenaScoreDataLib", ArenaScoreDataLib::load}, {"LadyLuckDataLib", LadyLuckDataLib::load}, {"VipGiftBlingBlingLib", VipGiftBlingBlingLib::load},
    {"ChestExchangeDataLib", ChestExchangeDataLib::load}, {"CaptainDataLib", CaptainDataLib::load}, {"CaptainPieceDataDataLib", CaptainPieceDataDataLib::load},
    {"CaptainUpgradeDataLib", CaptainUpgradeData::load}, {"CaptainRetireDataLib", CaptainRetireDataLib::load},
    {"CaptainExchangePriceDataLib", CaptainExchangePriceDataLib::load}, {"CaptainRecruitDataLib", CaptainRecruitDataLib::load},
    {"OnearmBanditClientDropLib", OnearmBanditClientDropLib::load},
    // Network (6)
    {"ProtocolMgr", ProtocolMgr::load}, {"PkgMap", stateless}, {"Transport", Transport::load},
    {"BasicWatcher", BasicWatcher::load}, {"SocketSender", stateless}, {"HeartBeat", HeartBeat::load},
    // Models (25)
    {"BuildingOptData", BuildingOptData::load}, {"PlayerOptData", PlayerOptData::load}, {"WarehouseOptData", WarehouseOptData::load},
    {"ShipOptData", ShipOptData::load}, {"BattleShipOptData", stateless}, {"BattleUnitActionOptData", stateless},
    {"BattleTeamOptData", stateless}, {"ShopOptData", ShopOptData::load}, {"SpyOptData", SpyOptData::load},
    {"PaperOptData", PaperOptData::load}, {"ScienceOptData", ScienceOptData::load}, {"PartsOptData", PartsOptData::load},
    {"EmailOptData", EmailOptData::load}, {"MainStageOptData", stateless}, {"DropOptData", stateless},
    {"GuildOptData", GuildOptData::load}, {"FormationOptData", FormationOptData::load}, {"GuardOptData", GuardOptData::load},
    {"ChatOptData", ChatOptData::load}, {"ChristmasOptData", ChristmasOptData::load}, {"PartspiecesOptData", PartspiecesOptData::load},
    {"SevendayOptData", SevendayOptData::load}, {"CampBattlePortOptData", CampBattlePortOptData::load},
    {"GlobalCampBattlePortOptData", GlobalCampBattlePortOptData::load}, {"JianZhangOptData", JianZhangOptData::load},
    // Channel login adapters (16)
    // One load registers every adapter with the login dispatcher and the shell's global functions.
    {"LoginCallBackFunForDL", Channels::load}, {"LoginCallBackFunForXunLei", stateless},
    {"LoginCallBackFunForMI", stateless}, {"LoginCallBackFunForVivo", stateless},
    {"LoginCallBackFunForWDJ", stateless}, {"LoginCallBackFunForJINLI", stateless}, {"platformBaidu", stateless},
    {"platformOppo", stateless}, {"platformHuawei", stateless}, {"PlatformQiHoo360", stateless},
    {"PlatformLenovo", stateless}, {"PlatformIOS91", stateless}, {"PlatformIOSItools", stateless},
    {"PlatformHaiMa", stateless}, {"LoginForKuaiyong", stateless}, {"LoginForTongbu", stateless},
    // Views (7)
    {"BaseBuildingDIO", stateless}, {"BaseBuildingTitleDIO", stateless}, {"ViewUnitTitle", stateless},
    {"ViewUnit", ViewUnit::load}, {"SkillBulletFire", stateless}, {"SkillBulletExplosion", stateless},
    {"SkillBulletTorpedo", stateless},
    // Scenes (7)
    {"BaseScene", BaseScene::load}, {"BattleScene", BattleScene::load}, {"MainWorldScene", MainWorldScene::load},
    {"MainWorldCampaignScene", MainWorldCampaignScene::load}, {"LoginScene", LoginScene::load}, {"CampBattleScene", CampBattleScene::load},
    {"GlobalCampBattleScene", GlobalCampBattleScene::load},
    // HUDs and panel bases (10)
    {"BaseUI", BaseUI::load}, {"BattleUI", stateless}, {"MainWorldUI", stateless}, {"MainWorldCampaignUI", MainWorldCampaignUI::load},
    {"BasePanel", BasePanel::load}, {"BasePanelLite", BasePanelLite::load}, {"LoadingUI", LoadingUI::load}, {"LoginUI", stateless},
    {"CampBattleUI", CampBattleUI::load}, {"GlobalCampBattleUI", GlobalCampBattleUI::load},
    // Panels (111)
    {"BagPanel", BagScreens::load}, {"ActivityNextDayPanel", ActivityNextDayPanel::load}, {"ShopPanel", ShopScreens::load},
    {"GuardBiwuPanel", GuardBiwuPanel::load}, {"VipBagOpenPanel", VipBagOpenPanel::load}, {"PaperPanel", PaperPanel::load},
    {"PartsPanel", PartScreens::load}, {"MarinePanel", LineupScreens::load}, {"FormationUpgrade", FormationUpgrade::load},
    {"FormationStarPanel", FormationStarPanel::load}, {"FormationGetPanel", FormationGetPanel::load}, {"EmailPanel", EmailPanel::load},
    {"BigShipPanel", BigShipPanel::load}, {"GetGoodFromPanel", GetGoodFromPanel::load}, {"SystemSetingPanel", SystemSetingPanel::load},
    {"GuardOilFieldPanel", GuardScreens::load}, {"ItemsShowPanel", BagChestOpenPanel::load}, {"GuardSkipPanel", GuardSkipPanel::load},
    {"BuyGuardPanel", BuyGuardPanel::load}, {"ChooseCampPanel", ChooseCampPanel::load}, {"ChoosePersonPanel", ChoosePersonPanel::load},
    {"VipIntroducePanel", VipIntroducePanel::load}, {"VipPayPanel", VipPayPanel::load}, {"SupplyPanel", SupplyPanel::load},
    {"ExitGamePanel", ExitGamePanel::load}, {"OilPanel", OilPanel::load}, {"ShipyardPanel", ShipyardScreens::load}, {"StrategyPanel", StrategyPanel::load},
    {"DockPanel", ShipScreens::load}, {"ScienceCenterPanel", ScienceCenterPanel::load}, {"ActivityPanel", WelfareScreens::load},
    {"PersonInfPanel", PersonInfPanel::load}, {"GuildJoinPanel", GuildJoinPanel::load}, {"GuildManagePanel", GuildManagePanel::load},
    {"GuildContributePanel", GuildContributePanel::load}, {"GuildCheckSettingPanel", GuildCheckSettingPanel::load}, {"GuildMemberPanel", GuildMemberPanel::load},
    {"GuildIconPanel", GuildIconPanel::load}, {"GuildCtrlPanel", GuildCtrlPanel::load}, {"GuildInfoPanel", GuildInfoPanel::load},
    {"GuildShopPanel", GuildShopPanel::load}, {"GuildAlertInput", GuildAlertInput::load}, {"GuildFriendPanel", GuildFriendPanel::load},
    {"FriendSendMessage", FriendSendMessage::load}, {"FriendsPanel", FriendsScreens::load}, {"ChatPanel", ChatPanel::load},
    {"ChatMenuPanel", ChatMenuPanel::load}, {"ChristmasTreePanel", ChristmasTreePanel::load}, {"ChristmasTreeDesPanel", RulesPopups::load},
    {"ChristmasTreasurePanel", ChristmasTreasurePanel::load}, {"PayShipModelPanel", PayShipModelPanel::load}, {"PayInfoModelPanel", PayInfoModelPanel::load},
    {"PayBigModelPanel", PayBigModelPanel::load}, {"MedalPanel", MedalPanel::load}, {"NoticePanel", NoticePanel::load},
    {"LimitWarPanel", LimitWarPanel::load}, {"EightSelectOnePanel", EightSelectOnePanel::load}, {"MonthCardPanel", MonthCardPanel::load},
    {"MoneyRankPanel", MoneyRankPanel::load}, {"SuperDHPanel", SuperDHPanel::load}, {"ActivtyGemPanel", ActivtyGemPanel::load},
    {"SevenDayPanel", SevenDayPanel::load}, {"TanbaoPanel", LuckyDrawScreens::loadTanbao}, {"XianshizhanjianPanel", LuckyDrawScreens::loadXianshizhanjian},
    {"LimitCaptainPanel", LuckyDrawScreens::loadLimitCaptain}, {"PlunderFightPanel", PlunderScreens::load}, {"ZhuanpanPanel", ZhuanpanPanel::load},
    {"Activity1111Panel", Activity1111Panel::load}, {"AtlasMainPanel", AtlasMainPanel::load}, {"MainWorldStageSelectNormalPanel", MainWorldStageSelectNormalPanel::load},
    {"MainWorldStageSelectSpecialPanel", MainWorldStageSelectSpecialPanel::load}, {"BattleOverWinPanel", BattleOver::load},
    {"BattleOverLostPanel", stateless}, {"BattleOverPvpWinPanel", stateless}, {"BattleOverPvpLostPanel", stateless},
    {"BattleOverQiangduoWinPanel", stateless}, {"BattleOverQiangduoLostPanel", stateless},
    {"ActiveGamePanel", ActiveGamePanel::load}, {"ArenaPanel", ArenaPanel::load}, {"AlertFrame", AlertFrame::load}, {"LoadingFrame", LoadingFrame::load},
    {"CampBattleRankListPanel", CampBattleScreens::load}, {"GlobalCampBattleRankListPanel", GlobalCampBattleScreens::load},
    {"AwardCenterPanel", AwardCenterPanel::load}, {"ActivityLikeRecharge", ActivityLikeRecharge::load}, {"AwardAcceptPanel", AwardAcceptPanel::load},
    {"DecorationQuickPanel", DecorationQuickPanel::load}, {"DecorationSeniorPanel", DecorationSeniorPanel::load},
    {"DecorationInfoPanel", DecorationInfoPanel::load}, {"DecorationGeneratePanel", DecorationGeneratePanel::load},
    {"DecorationListPanel", DecorationListPanel::load}, {"DecorationUpgradePanel", DecorationUpgradePanel::load},
    {"DecorationChangePanel", DecorationChangePanel::load}, {"DecorationResultPanel", DecorationResultPanel::load},
    {"DecorationFiftyResultPanel", DecorationFiftyResultPanel::load}, {"DecorationDescPanel", DecorationDescPanel::load},
    {"QualityDialogPanel", QualityDialogPanel::load}, {"DecorationShipInfoPanel", DecorationShipInfoPanel::load},
    {"InvitationCodePanel", InvitationCodePanel::load}, {"MilitaryPanel", MilitaryPanel::load}, {"FirstChargeAlert", FirstChargeAlert::load},
    {"OldPlayerBackPanel", OldPlayerBackPanel::load}, {"ZhaocaimaoPanel", ZhaocaimaoPanel::load}, {"DenglufanpaiPanel", LuckyDrawScreens::loadDenglufanpai},
    {"BaoxiangDHPanel", BaoxiangDHPanel::load}, {"LaohujiPanel", LaohujiPanel::load}, {"BindEmailPanel", BindEmailPanel::load},
    {"RegistBindEmailPanel", RegistBindEmailPanel::load}, {"LoadingStartPanel", LoadingStartPanel::load}, {"JianzhangPanel", CaptainScreens::load},
    {"AlertShare", AlertShare::load},
    // Feature controllers (73)
    {"BiwuSystem", BiwuSystem::load}, {"ShareSystem", ShareSystem::load}, {"IosCommentSystem", IosCommentSystem::load},
    {"WeatherSystem", WeatherSystem::load}, {"SceneSystem", SceneSystem::load}, {"DemoSystem", DemoSystem::load}, {"CanUseSystem", CanUseSystem::load},
    {"BuildingSystem", BuildingSystem::load}, {"WarehouseSystem", WarehouseSystem::load}, {"ShopSystem", ShopSystem::load},
    {"PaperSystem", PaperSystem::load}, {"PlayerNameSystem", PlayerNameSystem::load}, {"AtlasSystem", AtlasSystem::load},
    {"BattleSystem", BattleSystem::load}, {"MainSystem", MainSystem::load}, {"GlobalSystem", GlobalSystem::load},
    {"PersonInfSystem", PersonInfSystem::load}, {"SupplySystem", SupplySystem::load}, {"ShipSystem", ShipSystem::load},
    {"QualitySystem", stateless}, {"ScienceSystem", ScienceSystem::load}, {"PartsSystem", PartsSystem::load},
    {"MainWorldSystem", MainWorldSystem::load}, {"EmailSystem", EmailSystem::load}, {"RadioSystem", RadioSystem::load}, {"BuffSystem", BuffSystem::load},
    {"GuardSystem", GuardSystem::load}, {"MarineSystem", MarineSystem::load}, {"ActivitySystem", ActivitySystem::load},
    {"LoadingSystem", LoadingSystem::load}, {"LoginSystem", LoginScreens::load}, {"EffectSystem", EffectSystem::load}, {"ArenaSystem", ArenaSystem::load},
    {"ChooseSystem", ChooseSystem::load}, {"UnlockSystem", UnlockSystem::load}, {"AlarmSystem", AlarmSystem::load},
    {"YYActivitySystem", YYActivitySystem::load}, {"BattleSweepSystem", BattleSweepSystem::load}, {"StageCountSystem", StageCountSystem::load},
    {"PlunderSystem", PlunderSystem::load}, {"FriendsSystem", FriendsSystem::load}, {"BattleFieldSystem", BattleFieldSystem::load},
    {"SevenDaySystem", SevenDaySystem::load}, {"TanbaoSystem", TanbaoSystem::load}, {"XianshizhanjianSystem", XianshizhanjianSystem::load},
    {"RenameSystem", ProfileScreens::loadRenameAndRanking}, {"AwardCenterSystem", AwardCenterSystem::load}, {"ZhuanPanSystem", ZhuanPanSystem::load},
    {"CampBattleSystem", CampBattleSystem::load}, {"GlobalCampBattleSystem", GlobalCampBattleSystem::load}, {"DecorationQuickSystem", DecorationControllers::load},
    {"DecorationSeniorSystem", stateless}, {"DecorationInfoSystem", stateless},
    {"DecorationGenerateSystem", stateless}, {"DecorationListSystem", stateless},
    {"DecorationUpgradeSystem", stateless}, {"DecorationChangeSystem", stateless},
    {"DecorationDataSystem", DecorationDataSystem::load}, {"DecorationResultSystem", stateless},
    {"DecorationDescSystem", stateless}, {"DecorationShipInfoSystem", stateless},
    {"DecorationFiftyResultSystem", stateless},
    {"LuckGirlSystem", LuckGirlSystem::load}, {"InvitationCodeSystem", InvitationCodeSystem::load}, {"OldPlayerBackSystem", OldPlayerBackSystem::load},
    {"ShieldSystem", ShieldSystem::load}, {"MilitarySystem", MilitarySystem::load}, {"ZhaocaimaoSystem", ZhaocaimaoSystem::load},
    {"BaoxiangDHSystem", BaoxiangDHSystem::load}, {"IosAdsupportSystem", IosAdsupportSystem::load}, {"DenglufanpaiSystem", DenglufanpaiSystem::load},
    {"LaohujiSystem", LaohujiSystem::load}, {"JianZhangSystem", JianZhangSystem::load},
    };
    // Each call hands out the same vector, which includes() and missing() both walk, so the two
    // agree on what is listed. The names are string literals and the vector is const, so a view of
    // a name stays good after the caller's loop has ended.
    return list;
}

// Names the rows in modules() that have no load, each once and in list order. With the rows above,
// the result is mime, role_names, DropDataLib. It only reads the table and runs nothing, so it
// gives the same answer before, during or after includes(). An empty result means that each row
// has a load or is marked stateless.
std::vector<std::string_view> missing() {
    std::vector<std::string_view> out;
    // Filters repeats only; the order of the result comes from out. Iterating this set instead
    // would sort the names by character code, capitals first, and give DropDataLib, mime,
    // role_names, which no longer shows where in the load order the gaps are.
    std::set<std::string_view> seen;
    for (const Module& m : modules()) {
        // The null test comes first, so only names of rows without a load enter seen. A name with
        // two rows, one null and one with a load, is therefore still reported, even though
        // includes() runs the load it has. To supply a load, replace the nullptr in the existing
        // row; adding a second row would leave the name in the log.
        if (!m.load && seen.insert(m.name).second) out.push_back(m.name);
    }
    return out;
}

}  // namespace Includes

// Starts a run, and does so again after a restart in the same process, so each load it reaches has
// to cope with repeated calls and put old state back to its starting value. Nothing here catches
// exceptions: if a load throws, the rows after it and connectCore() are not reached.
void includes() {
    // The start and end markers bracket the loads. Log lines that a module writes from its load()
    // fall between them, and a start marker with no end marker after it means that a load, or
    // connectCore(), did not return normally.
    platform::Log::write("===========includes_Init_start==========");
    // This loop has to finish before the next one begins, because it empties the row tables that
    // loads in modules() fill. With the two swapped, the handler set by "ModelManager" would be
    // wiped in the same run that registered it.
    for (const Includes::Module& m : Includes::runServices()) m.load();
    // Lives for one call only. After a restart it starts empty, so each module loads again; a
    // static set would still hold the first run's names and skip the whole list. The service loop
    // does not write to it, so names loaded there are unknown to the check below.
    std::set<std::string_view> loaded;
    for (const Includes::Module& m : Includes::modules()) {
        // A row is passed over for either of two reasons: it has no load, or its name has already
        // been loaded in this call. insert() returns a pair whose second is false when the name
        // was already present: SevendaysexchangeDataLib gets true at its first row and loads, then
        // false at its second, lower in the same section, and is skipped. Because || stops at the
        // null test, a row without a load does not use up its name, and a later row of that name
        // with a load would still run.
        if (!m.load || !loaded.insert(m.name).second) continue;
        m.load();
    }
    // The answer does not depend on the loop above: missing() looks only for null loads in the
    // fixed table, not at what ran. The result is kept in a local because it is used three times
    // below, and fmt::join only refers to the vector, which must live until the text is formatted.
    const auto missing = Includes::missing();
    // Avoids a line with a zero count and an empty list. With the three null rows in modules() the
    // text reads "includes: 3 modules have no load yet: mime, role_names, DropDataLib". The count
    // is of different names, as missing() has dropped repeats. An absent load is only reported
    // here; it does not stop the run from starting.
    if (!missing.empty())
        platform::Log::writef("includes: {} modules have no load yet: {}", missing.size(), fmt::join(missing, ", "));
    // Until this call the core's seams have not been set for this run, so a load() in either table
    // must not depend on one. Coming last also means that the listed features have been through
    // their loads before the core can reach them by way of a seam. It stands outside the check
    // above, so it runs whether or not names were reported.
    connectCore();
    // Reached only when both loops and connectCore() have completed. It does not say that every
    // module has a load; the line naming those without one, if written, stands above it.
    platform::Log::write("===========includes_Init_end==========");
}
