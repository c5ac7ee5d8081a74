#pragma once
// The client's events, each with its payload's type. Every dispatcher and listener uses these
// constants; the two further events "ShieldData" and "bind_email" are declared by their screens
// (social/ShieldSystem, login/BindEmailPanel). The payloads' types are only declared here, so
// this header includes no feature.

#include "frame/EventManager.h"

#include <memory>

class BattleUnit;
class DseActivity;
class DseActivityData;
class DseAllLastID;
class DseArenaData;
class DseArenaExchange;
class DseArenaList;
class DseBattleInfo;
class DseBattleStart;
class DseCheckPlayerName;
class DseStageData;
class DseStageList;
class BattleAction;
struct BattleShipHit;
namespace ChatOptData {
struct LineNews;
}
namespace ChristmasOptData {
enum class TreeNews;
}
namespace GuildOptData {
enum class GuildNews;
}
namespace MainWorldSystem {
struct BakeData;
}
namespace SceneSystem {
struct SwitchStart;
}

namespace EventDefines {

inline constexpr Event<void> GAME_START{"GAME_START"};
inline constexpr Event<void> BASE_ENTER{"BASE_ENTER"};
inline constexpr Event<const DseArenaData*> ARENA_ENTER{"ARENA_ENTER"};
inline constexpr Event<const DseArenaList*> ARENA_LIST{"ARENA_LIST"};
inline constexpr Event<const DseArenaExchange*> ARENA_DUIHUAN{"ARENA_DUIHUAN"};
inline constexpr Event<const DseBattleStart*> BATTLE_ENTER{"BATTLE_ENTER"};
inline constexpr Event<const DseBattleInfo*> BATTLE_START{"BATTLE_START"};
inline constexpr Event<std::shared_ptr<const BattleAction>> BATTLE_ACTION_START{"BATTLE_ACTION_START"};
inline constexpr Event<void> BATTLE_ACTION_END{"BATTLE_ACTION_END"};
inline constexpr Event<BattleShipHit> BATTLE_SHIP_HIT{"BATTLE_SHIP_HIT"};
inline constexpr Event<BattleUnit> BATTLE_SHIP_HP{"BATTLE_SHIP_HP"};
inline constexpr Event<void> BATTLE_SKILLBACK_REMOVE{"BATTLE_SKILLBACK_REMOVE"};
inline constexpr Event<int> DEMO_STEP{"DEMO_STEP"};
// Welfare data came (welfare/ActivitySystem); the badges keep it (harbour/CanUseSystem).
// The record is valid during the dispatch only.
inline constexpr Event<const DseActivityData*> EVENT_ACTIVITY_DATA_FLAG{"EVENT_ACTIVITY_DATA_FLAG"};
inline constexpr Event<void> EVENT_ACTIVITY_FALG{"EVENT_ACTIVITY_FALG"};
inline constexpr Event<DseActivity> EVENT_ACTIVITY_REFRESH{"EVENT_ACTIVITY_REFRESH"};
inline constexpr Event<bool> EVENT_AWARD_FALG{"EVENT_AWARD_FALG"};
// The warehouse's list came (player/PlayerHandlers); the home HUD (harbour/BaseUI) redraws its bag
// mark. No payload.
inline constexpr Event<void> EVENT_BAG_FLAG{"EVENT_BAG_FLAG"};
// A camp line that is no broadcast came (social/ChatOptData); the camp battle's HUD
// (campbattle/CampBattleUI) redraws its chat mark. No payload.
inline constexpr Event<void> EVENT_CAMP_CHAT_FLAG{"EVENT_CAMP_CHAT_FLAG"};
// A building's mark was set by the record that knows its condition (shipgrowth/PaperOptData: the
// shipyard; captains/JianZhangOptData: the captains' hall); the harbour (harbour/BaseScene)
// redraws its buildings' marks. No payload.
inline constexpr Event<void> EVENT_BUILD_FLAG{"EVENT_BUILD_FLAG"};
// The server says the captains' hall is due its one-time offer (captains/CaptainHandlers); the
// home HUD (harbour/BaseUI) makes it at its next build. No payload.
inline constexpr Event<void> EVENT_CAPTAIN_FIRST_FLAG{"EVENT_CAPTAIN_FIRST_FLAG"};
// A private line came (social/ChatOptData) or the private tab was read (social/ChatPanel); the home
// HUD (harbour/BaseUI) and the camp battle's (campbattle/CampBattleUI) redraw their chat mark. No payload.
inline constexpr Event<void> EVENT_CHAT_FALG{"EVENT_CHAT_FALG"};
// A first charge is due its notice, 0.2 s after the record that showed it (player/PlayerOptData);
// the notice opens (FirstChargeAlert, in channels/MonthCardPanel). Payload: int, the pack id.
inline constexpr Event<int> EVENT_FIRST_CHARGE_FLAG{"EVENT_FIRST_CHARGE_FLAG"};
// The server says the formations are due their one-time offer (lineup/LineupHandlers); the home
// HUD (harbour/BaseUI) makes it at its next build. No payload.
inline constexpr Event<void> EVENT_FORMATION_FIRST_FLAG{"EVENT_FORMATION_FIRST_FLAG"};
// A chat line arrives while the chat screen is open (social/ChatOptData), its ChatOptData::LineNews
// the payload, before and after it goes into its buffer; the chat screen (social/ChatPanel) keeps
// its list's place, adds or redraws the channel's rows and lights another channel's tab.
inline constexpr Event<ChatOptData::LineNews> EVENT_CHAT_LINE_FLAG{"EVENT_CHAT_LINE_FLAG"};
// A reply of the Christmas tree came (timedevents/ChristmasOptData); the tree's screen
// (timedevents/ChristmasTreePanel) opens, redraws or plays a wish by its
// ChristmasOptData::TreeNews payload.
inline constexpr Event<ChristmasOptData::TreeNews> EVENT_CHRISTMAS_TREE_FLAG{"EVENT_CHRISTMAS_TREE_FLAG"};
// The Christmas treasure's state came (timedevents/ChristmasOptData); its screen
// (timedevents/ChristmasTreasurePanel) opens, or redraws where open. No payload.
inline constexpr Event<void> EVENT_CHRISTMAS_TREASURE_FLAG{"EVENT_CHRISTMAS_TREASURE_FLAG"};
inline constexpr Event<void> EVENT_FRIENDS_REFRESH{"EVENT_FRIENDS_REFRESH"};
// A cross-server camp line that is no broadcast came (social/ChatOptData); the cross-server HUD
// (globalcampbattle/GlobalCampBattleUI) redraws its chat mark. No payload. That channel is fed
// broadcast entries only (social/RadioSystem), so no line sends it today.
inline constexpr Event<void> EVENT_GLOBAL_CAMP_CHAT_FLAG{"EVENT_GLOBAL_CAMP_CHAT_FLAG"};
inline constexpr Event<void> EVENT_GUARD_FALG{"EVENT_GUARD_FALG"};
// The oil field's record came from the server (guard/GuardOptData); the defence screen
// (guard/GuardOilFieldPanel) takes a running sweep's countdown from it, then opens where it was
// asked to be shown or redraws where it is open. No payload.
inline constexpr Event<void> EVENT_GUARD_DATA_FLAG{"EVENT_GUARD_DATA_FLAG"};
// The oil field's ranking came from the server (guard/GuardOptData); the ranking screen
// (guard/GuardOilRankShowPanel) opens on it. No payload.
inline constexpr Event<void> EVENT_GUARD_RANK_FLAG{"EVENT_GUARD_RANK_FLAG"};
inline constexpr Event<bool> EVENT_GUILD_CHAT_FALG{"EVENT_GUILD_CHAT_FALG"};
// A guild reply came (guild/GuildOptData), its GuildOptData::GuildNews the payload; the join list
// (guild/GuildJoinPanel), the guild's screen (guild/GuildManagePanel), its info, contributions and
// members (guild/GuildInfoPanel, GuildContributePanel, GuildMemberPanel) redraw what they show of
// it where they are open.
inline constexpr Event<GuildOptData::GuildNews> EVENT_GUILD_DATA_FLAG{"EVENT_GUILD_DATA_FLAG"};
inline constexpr Event<void> EVENT_LUEDUOLING_REFRESH{"EVENT_LUEDUOLING_REFRESH"};
inline constexpr Event<void> EVENT_MAIL_FALG{"EVENT_MAIL_FALG"};
inline constexpr Event<void> EVENT_MAIN_UI_FALG{"EVENT_MAIN_UI_FALG"};
inline constexpr Event<void> EVENT_MARINE_REFRESH{"EVENT_MARINE_REFRESH"};
// The server says the medal atlas is due its one-time offer (campaign/CampaignHandlers); the home
// HUD (harbour/BaseUI) makes it at its next build from level 40. No payload.
inline constexpr Event<void> EVENT_MEDAL_FIRST_FLAG{"EVENT_MEDAL_FIRST_FLAG"};
inline constexpr Event<void> EVENT_MILITARY_FALG{"EVENT_MILITARY_FALG"};
inline constexpr Event<void> EVENT_MILITARY_REFRESH{"EVENT_MILITARY_REFRESH"};
inline constexpr Event<void> EVENT_MONTH_CARD_FALG{"EVENT_MONTH_CARD_FALG"};
inline constexpr Event<void> EVENT_MONTH_CARD_REFRESH{"EVENT_MONTH_CARD_REFRESH"};
// The monthly sign-in tab read whether a day can be taken (welfare/ActivityShopTabs); the home HUD
// (harbour/BaseUI) redraws its sign-in mark. No payload.
inline constexpr Event<void> EVENT_MONTH_SIGN_FLAG{"EVENT_MONTH_SIGN_FLAG"};
// The server says the blueprint atlas is due its one-time offer (campaign/CampaignHandlers); the
// home HUD (harbour/BaseUI) makes it at its next build from level 20. No payload.
inline constexpr Event<void> EVENT_PAPER_FIRST_FLAG{"EVENT_PAPER_FIRST_FLAG"};
inline constexpr Event<void> EVENT_PAPER_REFRESH{"EVENT_PAPER_REFRESH"};
// The parts list came (parts/PartsHandlers); the home HUD (harbour/BaseUI) redraws its parts mark.
// No payload.
inline constexpr Event<void> EVENT_PART_FLAG{"EVENT_PART_FLAG"};
// The player's level rose (player/PlayerOptData); the badges (harbour/CanUseSystem) light what it
// unlocks and the share code is asked for at its level (welfare/ActivityWeb). Payload: int, the new level.
inline constexpr Event<int> EVENT_PLAYER_LEVEL_UP{"EVENT_PLAYER_LEVEL_UP"};
// The quiz's countdown set its badge (guard/GuardQuestionSystem, each second; arena/ActiveGamePanel
// as its card is built), with the seconds it counts; the home HUD (harbour/BaseUI) redraws its quiz
// mark, the events grid (arena/ActiveGamePanel) its card's countdown from the seconds.
inline constexpr Event<long long> EVENT_QUESTION_FALG{"EVENT_QUESTION_FALG"};
inline constexpr Event<void> EVENT_REFRESH_ITEM{"EVENT_REFRESH_ITEM"};
inline constexpr Event<void> EVENT_REFRESH_ITEM_FOR_YYHD{"EVENT_REFRESH_ITEM_FOR_YYHD"};
inline constexpr Event<void> EVENT_REFRESH_PART_REFRESH{"EVENT_REFRESH_PART_REFRESH"};
inline constexpr Event<void> EVENT_SCIENCE_FALG{"EVENT_SCIENCE_FALG"};
inline constexpr Event<void> EVENT_SECOND_REFRESH{"EVENT_SECOND_REFRESH"};
// The player's senior blueprints changed (player/PlayerOptData); the welfare centre redraws its
// piece count (welfare/ActivityPanel). No payload.
inline constexpr Event<void> EVENT_SENIOR_PAPER_FLAG{"EVENT_SENIOR_PAPER_FLAG"};
inline constexpr Event<void> EVENT_SHOP_FALG{"EVENT_SHOP_FALG"};
// The soldier list came and set the fleet's badge (ships/ShipHandlers); the home HUD
// (harbour/BaseUI) redraws its fleet mark. No payload.
inline constexpr Event<void> EVENT_SOLDIER_FLAG{"EVENT_SOLDIER_FLAG"};
// The server's opening time arrived (welfare/ActivitySystem); a camp-battle reminder left waiting
// runs (profile/AlarmSystem) and the home HUD lays its event icons out again (harbour/BaseUI). No payload.
inline constexpr Event<void> EVENT_START_TIME_REFRESH{"EVENT_START_TIME_REFRESH"};
inline constexpr Event<void> EVENT_TRAIN_REFRESH{"EVENT_TRAIN_REFRESH"};
// The player's VIP level was set (player/PlayerOptData); a monthly sign-in tab that is built asks
// for the welfare data again (welfare/ActivityTabs, registered by welfare/ActivityPanel). No payload.
inline constexpr Event<void> EVENT_VIP_LEVEL_FLAG{"EVENT_VIP_LEVEL_FLAG"};
// An event of the registry was switched on or off (timedevents/YYActivitySystem); the home HUD
// (harbour/BaseUI) lays its event icons out again. No payload.
inline constexpr Event<void> EVENT_YY_ACTIVITY_FLAG{"EVENT_YY_ACTIVITY_FLAG"};
inline constexpr Event<void> FLUSH_WORLD_TIME{"FLUSH_WORLD_TIME"};
inline constexpr Event<const DseBattleStart*> GUARD_OIL_ENTER{"GUARD_OIL_ENTER"};
inline constexpr Event<MainWorldSystem::BakeData> MAINWORLD_BAKE{"MAINWORLD_BAKE"};
inline constexpr Event<const DseAllLastID*> MAINWORLD_ENTER{"MAINWORLD_ENTER"};
inline constexpr Event<const DseStageList*> MAINWORLD_OPEN_CAMPAIGN{"MAINWORLD_OPEN_CAMPAIGN"};
inline constexpr Event<const DseStageData*> MAINWORLD_UPDATE_STAGE{"MAINWORLD_UPDATE_STAGE"};
inline constexpr Event<int> MAINWORLD_SHOW_CAMPAIGN{"MAINWORLD_SHOW_CAMPAIGN"};
inline constexpr Event<int> MAINWORLD_SWITCH_BATTLE{"MAINWORLD_SWITCH_BATTLE"};
inline constexpr Event<void> MAINWORLD_UPDATEPROCESS{"MAINWORLD_UPDATEPROCESS"};
inline constexpr Event<DseCheckPlayerName> PLAYER_CHOOSE_NAME{"PLAYER_CHOOSE_NAME"};
inline constexpr Event<void> SCENE_SWITCH{"SCENE_SWITCH"};
inline constexpr Event<SceneSystem::SwitchStart> SCENE_SWITCH_START{"SCENE_SWITCH_START"};

}  // namespace EventDefines
