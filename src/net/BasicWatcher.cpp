/*
 * Keeps the table of message types that can have a handler and, beside it, the handlers the
 * features supply. Features fill rows through setHandler after resetRows has emptied them; the
 * first getInstance then passes the filled rows to Transport and logs the empty ones. Player
 * records use a second registry: onUserData runs named steps, supplied through setUserDataStep, in
 * an order written out in that function. The handlers and steps live in a State object that
 * outlives the watcher instance, so load can drop the instance and the next getInstance registers
 * the same handlers again.
 */
#include "net/BasicWatcher.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "net/HeartBeat.h"
#include "net/PacketIds.h"
#include "net/RankLists.h"
#include "net/Transport.h"
#include "platform/Log.h"

#include "player.pb.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// The fixed order of the registrations: by feature group, each group in the order of its reply
// table. The row of DseBuySpyItem is filled by the shop only while SHOP_V_3 is on.
constexpr BasicWatcher::Row kRows[] = {
    {ID_DseHeartbeat, "DseHeartbeat", "BasicWatcher::resetRows"},
    {ID_DseRankList, "DseRankList", "RankLists::registerRankHandlers"},
    {ID_DseFuncSwich, "DseFuncSwich", "registerFeatureSwitchHandlers"},
    {ID_DseUserData, "DseUserData", "BasicWatcher::resetRows"},
    {ID_DseNewDay, "DseNewDay", "PlayerHandlers::registerPlayerHandlers"},
    {ID_DsePropList, "DsePropList", "PlayerHandlers::registerPlayerHandlers"},
    {ID_DseUseProp, "DseUseProp", "PlayerHandlers::registerPlayerHandlers"},
    {ID_DseSellProp, "DseSellProp", "PlayerHandlers::registerPlayerHandlers"},
    {ID_DseUsePaperPieceGift, "DseUsePaperPieceGift", "PlayerHandlers::registerPlayerHandlers"},
    {ID_DseActiveTips, "DseActiveTips", "HarbourHandlers::registerHarbourHandlers"},
    {ID_DseCheckPlayerName, "DseCheckPlayerName", "registerLoginHandlers"},
    {ID_DseGetWeakCamp, "DseGetWeakCamp", "registerLoginHandlers"},
    {ID_DseSetRole, "DseSetRole", "registerLoginHandlers"},
    {ID_DseUpgradeBuild, "DseUpgradeBuild", "HarbourHandlers::registerHarbourHandlers"},
    {ID_DseGetCenterGold, "DseGetCenterGold", "HarbourHandlers::registerHarbourHandlers"},
    {ID_DseBuyOil, "DseBuyOil", "HarbourHandlers::registerHarbourHandlers"},
    {ID_DseScienceList, "DseScienceList", "HarbourHandlers::registerHarbourHandlers"},
    {ID_DseUpgradeScience, "DseUpgradeScience", "HarbourHandlers::registerHarbourHandlers"},
    {ID_DseBattleStart, "DseBattleStart", "registerBattleHandlers"},
    {ID_DseBattleInfo, "DseBattleInfo", "registerBattleHandlers"},
    {ID_DseBattleStartBySweep, "DseBattleStartBySweep", "registerBattleHandlers"},
    {ID_DseAllLastID, "DseAllLastID", "registerCampaignHandlers"},
    {ID_DseStageList, "DseStageList", "registerCampaignHandlers"},
    {ID_DseStageData, "DseStageData", "registerCampaignHandlers"},
    {ID_DseResetStageCount, "DseResetStageCount", "registerCampaignHandlers"},
    {ID_DseOwnedPaper, "DseOwnedPaper", "registerCampaignHandlers"},
    {ID_DseAddOwnedPaper, "DseAddOwnedPaper", "registerCampaignHandlers"},
    {ID_DseAddSoulOwnedPaper, "DseAddSoulOwnedPaper", "registerCampaignHandlers"},
    {ID_DseOwnedPaperFirstFlag, "DseOwnedPaperFirstFlag", "registerCampaignHandlers"},
    {ID_DseOwnedSoulPaperFirstFlag, "DseOwnedSoulPaperFirstFlag", "registerCampaignHandlers"},
    {ID_DseShipList, "DseShipList", "ShipHandlers::registerShipsHandlers"},
    {ID_DseAddShip, "DseAddShip", "ShipHandlers::registerShipsHandlers"},
    {ID_DseUpdateShip, "DseUpdateShip", "ShipHandlers::registerShipsHandlers"},
    {ID_DseDelShip, "DseDelShip", "ShipHandlers::registerShipsHandlers"},
    {ID_DseCreateShip, "DseCreateShip", "ShipHandlers::registerShipsHandlers"},
    {ID_DseUpgradeShip, "DseUpgradeShip", "ShipHandlers::registerShipsHandlers"},
    {ID_DseRemouldShip, "DseRemouldShip", "ShipHandlers::registerShipsHandlers"},
    {ID_DseRetireShip, "DseRetireShip", "ShipHandlers::registerShipsHandlers"},
    {ID_DsePaperList, "DsePaperList", "ShipGrowthHandlers::registerShipGrowthHandlers"},
    {ID_DsePaperPieceList, "DsePaperPieceList", "ShipGrowthHandlers::registerShipGrowthHandlers"},
    {ID_DsePaperChargeCount, "DsePaperChargeCount", "ShipGrowthHandlers::registerShipGrowthHandlers"},
    {ID_DseChargePaper, "DseChargePaper", "ShipGrowthHandlers::registerShipGrowthHandlers"},
    {ID_DseSalePaper, "DseSalePaper", "ShipGrowthHandlers::registerShipGrowthHandlers"},
    {ID_DseTrain, "DseTrain", "ShipGrowthHandlers::registerShipGrowthHandlers"},
    {ID_DseUpgradeSkill, "DseUpgradeSkill", "ShipGrowthHandlers::registerShipGrowthHandlers"},
    {ID_DseCaptainList, "DseCaptainList", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseCaptainPieceList, "DseCaptainPieceList", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseCaptainData, "DseCaptainData", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseUpdateCaptain, "DseUpdateCaptain", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseUpgradeCaptain, "DseUpgradeCaptain", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseComposeCaptain, "DseComposeCaptain", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseFireCaptain, "DseFireCaptain", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DsePromoteCaptain, "DsePromoteCaptain", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseExchangeCaptain, "DseExchangeCaptain", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseRecruitCaptain, "DseRecruitCaptain", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseBuyRecruitItem, "DseBuyRecruitItem", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseEquipCaptain, "DseEquipCaptain", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DseCaptainFirstFlag, "DseCaptainFirstFlag", "CaptainHandlers::registerCaptainsHandlers"},
    {ID_DsePartsList, "DsePartsList", "PartsHandlers::registerPartsHandlers"},
    {ID_DseUpdateParts, "DseUpdateParts", "PartsHandlers::registerPartsHandlers"},
    {ID_DseDelParts, "DseDelParts", "PartsHandlers::registerPartsHandlers"},
    {ID_DseUpgradeParts, "DseUpgradeParts", "PartsHandlers::registerPartsHandlers"},
    {ID_DseRemouldParts, "DseRemouldParts", "PartsHandlers::registerPartsHandlers"},
    {ID_DseDecomposeParts, "DseDecomposeParts", "PartsHandlers::registerPartsHandlers"},
    {ID_DseEquipParts, "DseEquipParts", "PartsHandlers::registerPartsHandlers"},
    {ID_DseUnEquipParts, "DseUnEquipParts", "PartsHandlers::registerPartsHandlers"},
    {ID_DseReductionPartsInfo, "DseReductionPartsInfo", "PartsHandlers::registerPartsHandlers"},
    {ID_DseReductionParts, "DseReductionParts", "PartsHandlers::registerPartsHandlers"},
    {ID_DseMedalData, "DseMedalData", "MedalHandlers::registerMedalsHandlers"},
    {ID_DseGetMedal, "DseGetMedal", "MedalHandlers::registerMedalsHandlers"},
    {ID_DseSoulList, "DseSoulList", "MedalHandlers::registerMedalsHandlers"},
    {ID_DseSoul, "DseSoul", "MedalHandlers::registerMedalsHandlers"},
    {ID_DseSoulEat, "DseSoulEat", "MedalHandlers::registerMedalsHandlers"},
    {ID_DseEquipSoul, "DseEquipSoul", "MedalHandlers::registerMedalsHandlers"},
    {ID_DseUnEquipSoul, "DseUnEquipSoul", "MedalHandlers::registerMedalsHandlers"},
    {ID_DseSoldierList, "DseSoldierList", "ShipHandlers::registerShipsHandlers"},
    {ID_DseSetSoldier, "DseSetSoldier", "ShipHandlers::registerShipsHandlers"},
    {ID_DseGetTactic, "DseGetTactic", "ShipHandlers::registerShipsHandlers"},
    {ID_DseSetTactic, "DseSetTactic", "LineupHandlers::registerLineupHandlers"},
    {ID_DseSetCaption, "DseSetCaption", "LineupHandlers::registerLineupHandlers"},
    {ID_DceSetCaption, "DceSetCaption", "LineupHandlers::registerLineupHandlers"},
    {ID_DseAutoEquipSoldier, "DseAutoEquipSoldier", "LineupHandlers::registerLineupHandlers"},
    {ID_DseScoutSoldier, "DseScoutSoldier", "LineupHandlers::registerLineupHandlers"},
    {ID_DseShipFormationInfo, "DseShipFormationInfo", "LineupHandlers::registerLineupHandlers"},
    {ID_DseShipFormationChoose, "DseShipFormationChoose", "LineupHandlers::registerLineupHandlers"},
    {ID_DseShipFormationLevelUp, "DseShipFormationLevelUp", "LineupHandlers::registerLineupHandlers"},
    {ID_DseShipFormationAddNotice, "DseShipFormationAddNotice", "LineupHandlers::registerLineupHandlers"},
    {ID_DseShipFormationStarUp, "DseShipFormationStarUp", "LineupHandlers::registerLineupHandlers"},
    {ID_DseShipFormationFistFlag, "DseShipFormationFistFlag", "LineupHandlers::registerLineupHandlers"},
    {ID_DseShopData, "DseShopData", "ShopHandlers::registerShopHandlers"},
    {ID_DseSpyData, "DseSpyData", "ShopHandlers::registerShopHandlers"},
    {ID_DseSpy, "DseSpy", "ShopHandlers::registerShopHandlers"},
    {ID_DseBuySpyItem, "DseBuySpyItem", "ShopHandlers::registerShopHandlers"},
    {ID_DseBuy, "DseBuy", "ShopHandlers::registerShopHandlers"},
    {ID_DseMailList, "DseMailList", "MailHandlers::registerMailHandlers"},
    {ID_DseUpdateMail, "DseUpdateMail", "MailHandlers::registerMailHandlers"},
    {ID_DseAddMail, "DseAddMail", "MailHandlers::registerMailHandlers"},
    {ID_DseSendMail, "DseSendMail", "MailHandlers::registerMailHandlers"},
    {ID_DseGetMailProp, "DseGetMailProp", "MailHandlers::registerMailHandlers"},
    {ID_DseBattleReview, "DseBattleReview", "MailHandlers::registerMailHandlers"},
    {ID_DseAwardCenter, "DseAwardCenter", "MailHandlers::registerMailHandlers"},
    {ID_DseGetAward, "DseGetAward", "MailHandlers::registerMailHandlers"},
    {ID_DseChat, "DseChat", "SocialHandlers::registerSocialHandlers"},
    {ID_DseChatMsg, "DseChatMsg", "SocialHandlers::registerSocialHandlers"},
    {ID_DseChatMsgLog, "DseChatMsgLog", "SocialHandlers::registerSocialHandlers"},
    {ID_DseBroadcast, "DseBroadcast", "SocialHandlers::registerSocialHandlers"},
    {ID_DseFriendList, "DseFriendList", "MailHandlers::registerMailHandlers"},
    {ID_DseRecommandInviteList, "DseRecommandInviteList", "MailHandlers::registerMailHandlers"},
    {ID_DseInvitedList, "DseInvitedList", "MailHandlers::registerMailHandlers"},
    {ID_DseRecElectricList, "DseRecElectricList", "MailHandlers::registerMailHandlers"},
    {ID_DseInviteFriend, "DseInviteFriend", "SocialHandlers::registerSocialHandlers"},
    {ID_DseAddFriend, "DseAddFriend", "MailHandlers::registerMailHandlers"},
    {ID_DseRefuseAddFriend, "DseRefuseAddFriend", "MailHandlers::registerMailHandlers"},
    {ID_DseDeleteFriend, "DseDeleteFriend", "MailHandlers::registerMailHandlers"},
    {ID_DseSendElectric, "DseSendElectric", "MailHandlers::registerMailHandlers"},
    {ID_DseDrawElectric, "DseDrawElectric", "MailHandlers::registerMailHandlers"},
    {ID_DseDrawAllElectric, "DseDrawAllElectric", "MailHandlers::registerMailHandlers"},
    {ID_DseSearchPlayer, "DseSearchPlayer", "MailHandlers::registerMailHandlers"},
    {ID_DseBlackList, "DseBlackList", "SocialHandlers::registerSocialHandlers"},
    {ID_DseBlackListOpt, "DseBlackListOpt", "SocialHandlers::registerSocialHandlers"},
    {ID_DseGuildData, "DseGuildData", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildList, "DseGuildList", "GuildHandlers::registerGuildHandlers"},
    {ID_DseSearchGuild, "DseSearchGuild", "GuildHandlers::registerGuildHandlers"},
    {ID_DseCreateGuild, "DseCreateGuild", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildApply, "DseGuildApply", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildCancelApply, "DseGuildCancelApply", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildMemberList, "DseGuildMemberList", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildApplyList, "DseGuildApplyList", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildApproval, "DseGuildApproval", "GuildHandlers::registerGuildHandlers"},
    {ID_DseSetVerifyOptions, "DseSetVerifyOptions", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildDonate, "DseGuildDonate", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildUpgrade, "DseGuildUpgrade", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildSetMedal, "DseGuildSetMedal", "GuildHandlers::registerGuildHandlers"},
    {ID_DseModifyNotify, "DseModifyNotify", "GuildHandlers::registerGuildHandlers"},
    {ID_DseModifyDeclaration, "DseModifyDeclaration", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildSetDeputy, "DseGuildSetDeputy", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildFireDeputy, "DseGuildFireDeputy", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildDemise, "DseGuildDemise", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildExpel, "DseGuildExpel", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildQuit, "DseGuildQuit", "GuildHandlers::registerGuildHandlers"},
    {ID_DseGuildDismiss, "DseGuildDismiss", "GuildHandlers::registerGuildHandlers"},
    {ID_DseChallengeDataRequest, "DseChallengeDataRequest", "BiwuSystem::load"},
    {ID_DseChallengeEnemyData, "DseChallengeEnemyData", "BiwuSystem::load"},
    {ID_DseChallengeRank, "DseChallengeRank", "BiwuSystem::load"},
    {ID_DseChallengeSignUp, "DseChallengeSignUp", "BiwuSystem::load"},
    {ID_DseChallengeAction, "DseChallengeAction", "BiwuSystem::load"},
    {ID_DseChallengeRevenge, "DseChallengeRevenge", "BiwuSystem::load"},
    {ID_DseChallengeRefresh, "DseChallengeRefresh", "BiwuSystem::load"},
    {ID_DseChallengeRefreshCharge, "DseChallengeRefreshCharge", "BiwuSystem::load"},
    {ID_DseChallengeChampion, "DseChallengeChampion", "BiwuSystem::load"},
    {ID_DseChallengeWorship, "DseChallengeWorship", "BiwuSystem::load"},
    {ID_DseChallengeBuy, "DseChallengeBuy", "BiwuSystem::load"},
    {ID_DseEnterArena, "DseEnterArena", "ArenaHandlers::registerArenaHandlers"},
    {ID_DseArenaData, "DseArenaData", "ArenaHandlers::registerArenaHandlers"},
    {ID_DseArenaList, "DseArenaList", "ArenaHandlers::registerArenaHandlers"},
    {ID_DseArenaExchange, "DseArenaExchange", "ArenaHandlers::registerArenaHandlers"},
    {ID_DsePartPieceList, "DsePartPieceList", "ArenaHandlers::registerArenaHandlers"},
    {ID_DseRobberyList, "DseRobberyList", "ArenaHandlers::registerArenaHandlers"},
    {ID_DseComposeParts, "DseComposeParts", "ArenaHandlers::registerArenaHandlers"},
    {ID_DseEnterGuard, "DseEnterGuard", "GuardHandlers::registerGuardHandlers"},
    {ID_DseResetGuard, "DseResetGuard", "GuardHandlers::registerGuardHandlers"},
    {ID_DseBuyGuard, "DseBuyGuard", "GuardHandlers::registerGuardHandlers"},
    {ID_DseGuardStage, "DseGuardStage", "GuardHandlers::registerGuardHandlers"},
    {ID_DseGetGuardRank, "DseGetGuardRank", "GuardHandlers::registerGuardHandlers"},
    {ID_DseQuestionList, "DseQuestionList", "GuardHandlers::registerQuestionHandlers"},
    {ID_DseQuestionAnswer, "DseQuestionAnswer", "GuardHandlers::registerQuestionHandlers"},
    {ID_DseQuestionRank, "DseQuestionRank", "GuardHandlers::registerQuestionHandlers"},
    {ID_DseEnterCampBattle, "DseEnterCampBattle", "CampBattleSystem::load"},
    {ID_DseCampBattleData, "DseCampBattleData", "CampBattleSystem::load"},
    {ID_DseCampBattleMsg, "DseCampBattleMsg", "CampBattleCore::takeMessages"},
    {ID_DseCampBattleMove, "DseCampBattleMove", "CampBattleCore::takeMessages"},
    {ID_DseCampBattleResult, "DseCampBattleResult", "CampBattleSystem::load"},
    {ID_DseCampBattleBuy, "DseCampBattleBuy", "CampBattleCore::takeMessages"},
    {ID_DseEnterCenterCampBattle, "DseEnterCenterCampBattle", "GlobalCampBattleSystem::load"},
    {ID_DseCenterCampBattleData, "DseCenterCampBattleData", "GlobalCampBattleSystem::load"},
    {ID_DseCenterCampBattleMsg, "DseCenterCampBattleMsg", "CampBattleCore::takeMessages"},
    {ID_DseCenterCampBattleMove, "DseCenterCampBattleMove", "CampBattleCore::takeMessages"},
    {ID_DseCenterCampBattleResult, "DseCenterCampBattleResult", "GlobalCampBattleSystem::load"},
    {ID_DseClearCenterCampBattleCD, "DseClearCenterCampBattleCD", "GlobalCampBattleSystem::load"},
    {ID_DseCenterCampBattleBuy, "DseCenterCampBattleBuy", "CampBattleCore::takeMessages"},
    {ID_DseActivityData, "DseActivityData", "ActivitySystem::load"},
    {ID_DseActivity, "DseActivity", "ActivitySystem::load"},
    {ID_DseMonthSignTake, "DseMonthSignTake", "ActivitySystem::load"},
    {ID_DseMisteryShopRefresh, "DseMisteryShopRefresh", "ActivitySystem::load"},
    {ID_DseStartServerActivity, "DseStartServerActivity", "ActivitySystem::load"},
    {ID_DseRegSecondDayGift, "DseRegSecondDayGift", "ActivityNextDayPanel::load"},
    {ID_DseSevenDaysExchangeData, "DseSevenDaysExchangeData", "SevenDaySystem::load"},
    {ID_DseSevenDaysExchange, "DseSevenDaysExchange", "SevenDaySystem::load"},
    {ID_DseDayLimitFightData, "DseDayLimitFightData", "LimitWarPanel::load"},
    {ID_DseGetDayLimitFight, "DseGetDayLimitFight", "LimitWarPanel::load"},
    {ID_DseUserComeBack, "DseUserComeBack", "OldPlayerBackSystem::load"},
    {ID_DseUserComeBackReward, "DseUserComeBackReward", "OldPlayerBackSystem::load"},
    {ID_DseRechargeSevenDayRequestData, "DseRechargeSevenDayRequestData", "ActivityLikeRecharge::load"},
    {ID_DseRechargeSevenDayRequest, "DseRechargeSevenDayRequest", "ActivityLikeRecharge::load"},
    {ID_DseBonusFlyDataRequest, "DseBonusFlyDataRequest", "ActivitySystem::loadTimedEventOpenings"},
    {ID_DseBonusFlyRequest, "DseBonusFlyRequest", "ActivitySystem::loadTimedEventOpenings"},
    {ID_DseValentineDataRequest, "DseValentineDataRequest", "ActivitySystem::loadTimedEventOpenings"},
    {ID_DseValentineGiveGift, "DseValentineGiveGift", "ActivitySystem::loadTimedEventOpenings"},
    {ID_DseChritmasLogin, "DseChritmasLogin", "ChristmasOptData::registerChristmasHandlers"},
    {ID_DseChritmasLottery, "DseChritmasLottery", "ChristmasOptData::registerChristmasHandlers"},
    {ID_DseChritmasLotteryStart, "DseChritmasLotteryStart", "ChristmasOptData::registerChristmasHandlers"},
    {ID_DseChristmasScroeExchange, "DseChristmasScroeExchange", "ChristmasOptData::registerChristmasHandlers"},
    {ID_DseChristmasMineral, "DseChristmasMineral", "ChristmasOptData::registerChristmasHandlers"},
    {ID_DseChristmasMineralStart, "DseChristmasMineralStart", "ChristmasOptData::registerChristmasHandlers"},
    {ID_DseConsumeExchangeData, "DseConsumeExchangeData", "YYActivitySystem::load"},
    {ID_DseConsumeExchange, "DseConsumeExchange", "SuperDHPanel::load"},
    {ID_DseLuckyGoddessData, "DseLuckyGoddessData", "LuckGirlSystem::load"},
    {ID_DseLuckyGoddessForFree, "DseLuckyGoddessForFree", "LuckGirlSystem::load"},
    {ID_DseLuckyGoddnessForCharge, "DseLuckyGoddnessForCharge", "LuckGirlSystem::load"},
    {ID_DseLuckyGoddessForCharge, "DseLuckyGoddessForCharge", "LuckGirlSystem::load"},
    {ID_DseGoddessRewardData, "DseGoddessRewardData", "LuckGirlSystem::load"},
    {ID_DseGoddessReward, "DseGoddessReward", "LuckGirlSystem::load"},
    {ID_DseOnearmedBanditDataRequest, "DseOnearmedBanditDataRequest", "LaohujiSystem::load"},
    {ID_DseOnearmedBanditRequest, "DseOnearmedBanditRequest", "LaohujiSystem::load"},
    {ID_DseLuckyCatDataRequest, "DseLuckyCatDataRequest", "ZhaocaimaoSystem::load"},
    {ID_DseLuckyCatRequest, "DseLuckyCatRequest", "ZhaocaimaoSystem::load"},
    {ID_DseLuckyWheelActivityData, "DseLuckyWheelActivityData", "ZhuanPanSystem::registerZhuanPanHandlers"},
    {ID_DseLuckyWheelActivity, "DseLuckyWheelActivity", "ZhuanPanSystem::registerZhuanPanHandlers"},
    {ID_DseGhostShipData, "DseGhostShipData", "TanbaoSystem::registerTanbaoHandlers"},
    {ID_DseGhostShip, "DseGhostShip", "TanbaoSystem::registerTanbaoHandlers"},
    {ID_DseLoginPokerOpen, "DseLoginPokerOpen", "DenglufanpaiSystem::registerDenglufanpaiHandlers"},
    {ID_DseLoginPokerAction, "DseLoginPokerAction", "DenglufanpaiSystem::registerDenglufanpaiHandlers"},
    {ID_DseLoginPokerFinal, "DseLoginPokerFinal", "DenglufanpaiSystem::registerDenglufanpaiHandlers"},
    {ID_DseLuckBoxPointExchangeOpen, "DseLuckBoxPointExchangeOpen", "BaoxiangDHSystem::registerBaoxiangDHHandlers"},
    {ID_DseLuckBoxPointExchange, "DseLuckBoxPointExchange", "BaoxiangDHSystem::registerBaoxiangDHHandlers"},
    {ID_DseLimitShipData, "DseLimitShipData", "XianshizhanjianSystem::registerXianshizhanjianHandlers"},
    {ID_DseLimitShip, "DseLimitShip", "XianshizhanjianSystem::registerXianshizhanjianHandlers"},
    {ID_DseLimitCaptainData, "DseLimitCaptainData", "LimitCaptainPanel::registerLimitCaptainHandlers"},
    {ID_DseLimitCaptain, "DseLimitCaptain", "LimitCaptainPanel::registerLimitCaptainHandlers"},
    {ID_DseMonthCard, "DseMonthCard", "ChannelHandlers::registerChannelsHandlers"},
    {ID_DseMilitaryRankInfo, "DseMilitaryRankInfo", "MilitarySystem::load"},
    {ID_DseMilitaryRankGetDailyReward, "DseMilitaryRankGetDailyReward", "MilitarySystem::load"},
    {ID_DseMilitaryRankUpgrad, "DseMilitaryRankUpgrad", "MilitarySystem::load"},
    {ID_DseRenameRole, "DseRenameRole", "registerProfileHandlers"},
    {ID_DseRenameShip, "DseRenameShip", "registerProfileHandlers"},
};

// Sizes the arrays in State that run parallel to kRows: index i means the same message in the
// table, in handlers and in fillers.
constexpr std::size_t kRowCount = std::size(kRows);
// Pins the number of rows, so a row added or lost by accident stops the build. Change the number
// together with the table.
static_assert(kRowCount == 235);

// Steps of the DseUserData handler that belong to other features, in the order they run.
// The first-entry steps run only for the first player record of the run.
constexpr const char* kSteps[] = {
    "PlayerOptData.processData",
    "BuildingOptData.processData",
    "BuildingSystem.updateBuildings",
    "ModelManager.updateOnline",
    "ScienceOptData.tips",
    "WarehouseOptData.MilitaryTips",
    "PlayerOptData.FirstCharge",
    // first entry
    "GlobalSystem.checkEnterGame",
    "DemoSystem.play",                              // level 1
    "LoginRequestForXunLeiUpdataEnterData",         // checks the login channel itself
    "getCenterRecovery",
    "ActivitySystem.getTenPackage",                 // level above 6
    "AlarmSystem.campBattleReminders",              // runs the camp battle's opening test itself
    "AlarmSystem.globalCampBattleReminders",        // the same for the cross-server camp battle
    "AlarmSystem.Send_SevenDay_Back",
    // every record
    "ActiveGamePanel.fun_NewAdd_update",
    "ActiveGamePanel.createLite_Defence_update",
};
// Sizes the step array in State. The position in kSteps only links a name to its slot and sets the
// order of the reports; the running order comes from the calls in onUserData. A new step therefore
// needs both an entry in kSteps and a runStep call with the same spelling.
constexpr std::size_t kStepCount = std::size(kSteps);

// Everything the watcher remembers. The handlers, their fillers and the steps sit outside the
// instance on purpose of lifetime: they can be filled before a watcher exists and they remain when
// load destroys it.
struct State {
    std::unique_ptr<BasicWatcher> instance;
    // Indexed like kRows. An empty entry means that no feature has supplied a handler yet; such a
    // row is reported and not passed to Transport.
    std::array<PkgHandler, kRowCount> handlers;
    // The function that filled the row of the same index, as qualifiedName shortens it. It is
    // written together with the handler, and is meaningful only while that handler is set.
    std::array<std::string, kRowCount> fillers;
    // Indexed like kSteps. These are looked up anew on each player record, so unlike the handlers
    // they need no registration with Transport.
    std::array<BasicWatcher::UserDataStep, kStepCount> steps;
};

// "void BiwuSystem::{anonymous}::fill(int) [with ...]" -> "BiwuSystem::fill".
std::string qualifiedName(std::string_view pretty) {
    // The parameter list has to go first. It and anything after it may contain spaces, and the
    // search for the last space below would then cut inside the parameters instead of after the
    // return type. Without a parenthesis find gives npos and the whole text is kept.
    pretty = pretty.substr(0, pretty.find('('));
    // What stands before the last remaining space is the return type and specifiers such as
    // static. A name without any space, as a constructor has, is left whole.
    if (const std::size_t space = pretty.rfind(' '); space != std::string_view::npos) pretty.remove_prefix(space + 1);
    std::string out(pretty);
    constexpr std::string_view kAnonymous = "{anonymous}::";
    // Repeats until no marker is left, since anonymous namespaces can be nested. Each pass removes
    // one marker, so the loop ends.
    for (std::size_t at; (at = out.find(kAnonymous)) != std::string::npos;) out.erase(at, kAnonymous.size());
    return out;
}

// The state is created on the first call and not at program start, so a registration made during
// another source file's static initialisation still finds it constructed.
State& st() {
    static State s;
    return s;
}

// Gives the position of a message type in kRows, or -1 for a type without a row. The result is
// signed for that reason, and callers must test it before casting it to an index. The scan returns
// the first match, so a second row with the same id would never be reached through it.
int rowIndex(std::uint16_t id) {
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (kRows[i].id == id) return static_cast<int>(i);
    return -1;
}

// Compares the text of the names, not the pointers, so any spelling equal to an entry of kSteps
// finds its slot, with case and dots included. A name that is not listed gives -1.
int stepIndex(std::string_view name) {
    for (std::size_t i = 0; i < kStepCount; ++i)
        if (name == kSteps[i]) return static_cast<int>(i);
    return -1;
}

// Runs one step if a feature has supplied it. An empty slot is passed over without a log line,
// because init has already reported it; a name absent from kSteps is passed over just as silently,
// so a misspelled call here simply does nothing.
void runStep(std::string_view name, google::protobuf::Message& msg) {
    const int i = stepIndex(name);
    if (i >= 0 && st().steps[static_cast<std::size_t>(i)]) st().steps[static_cast<std::size_t>(i)](msg);
}

}  // namespace

// Creates the watcher on first use, and again on the first use after load. Creation is what
// registers the handlers, so the features should have filled their rows before this is called.
BasicWatcher& BasicWatcher::getInstance() {
    State& s = st();
    // The instance pointer is stored only after the constructor has returned. That lets the
    // constructor's own check pass, and it also means that nothing run from init may call
    // getInstance: it would find no instance and start constructing another.
    if (!s.instance) s.instance.reset(new BasicWatcher());
    return *s.instance;
}

BasicWatcher::BasicWatcher() {
    // Refuses a second watcher while one is held. The check stands before init, so a refused
    // construction leaves the registrations in Transport untouched.
    if (st().instance) throw std::logic_error("use singleton!");
    init();
}

// Hands the filled rows to Transport in table order, then logs what is still empty. Gaps are only
// reported and do not stop the start, so a feature that never registers shows up in the log and
// not as an error.
void BasicWatcher::init() {
    State& s = st();
    // The handler is passed without being moved out of State. It has to stay there, because filled
    // and filledBy test it and a later instance registers it again.
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (s.handlers[i]) Transport::RegisterHandler(kRows[i].id, s.handlers[i]);
    const auto rows = emptyRows();
    const auto steps = emptyUserDataSteps();
    // The line names the registrar and the message of each gap. With only the row of
    // DseChallengeBuy empty it reads "1 of 235 handlers wait for their features: BiwuSystem::load:
    // DseChallengeBuy".
    if (!rows.empty())
        platform::Log::writef("BasicWatcher: {} of {} handlers wait for their features: {}", rows.size(), kRowCount,
                              fmt::join(rows, ", "));
    if (!steps.empty())
        platform::Log::writef("BasicWatcher: DseUserData steps wait for their features: {}", fmt::join(steps, ", "));
}

// Drops the watcher but keeps handlers, fillers and steps. Nothing is registered here; that
// happens when getInstance next builds an instance. Calling it without an instance does nothing.
void BasicWatcher::load() { st().instance.reset(); }

// Brings both registries back to their starting state and fills the rows that belong to the
// network layer. It must run before the features register, since it wipes whatever they have set.
// The watcher instance is not touched, so the change reaches Transport only when a new one is
// built.
void BasicWatcher::resetRows() {
    State& s = st();
    s.handlers.fill(nullptr);
    s.fillers.fill({});
    s.steps.fill(nullptr);
    // These calls come after the clearing, or they would be wiped with the rest. They leave out
    // the call site, so its default applies; the table lists BasicWatcher::resetRows as the
    // registrar of both rows.
    setHandler(ID_DseHeartbeat, HeartBeat::onHeartbeat);
    setHandler(ID_DseUserData, onUserData);
    RankLists::registerRankHandlers();
}

// Puts a handler into the row of its message type and notes who did so. Setting a row twice
// replaces both handler and filler, so the last registration wins. The result is false when
// nothing was stored. With a watcher already built, the new handler waits in State until the next
// instance is constructed.
bool BasicWatcher::setHandler(std::uint16_t id, PkgHandler handler, platform::CallSite where) {
    const int i = rowIndex(id);
    // An empty handler is turned down just like an unknown type, with the same log text, and a
    // handler set earlier stays in place. Rows are therefore emptied through resetRows and not by
    // passing null.
    if (i < 0 || !handler) {
        platform::Log::writef("BasicWatcher: no handler row for type {}", id);
        return false;
    }
    st().handlers[static_cast<std::size_t>(i)] = std::move(handler);
    // Stored in the qualified form that the registrar column of kRows uses, so the actual filler
    // can be compared with the expected one. For example "static void BasicWatcher::resetRows()"
    // becomes "BasicWatcher::resetRows".
    st().fillers[static_cast<std::size_t>(i)] = qualifiedName(where.function_name());
    return true;
}

// Tells which function filled a row. An unknown type and an empty row both give an empty string,
// so use filled or rows to tell a gap from a type that the table lacks. The index test comes first
// and keeps -1 from being used as a position.
std::string BasicWatcher::filledBy(std::uint16_t id) {
    const int i = rowIndex(id);
    return i >= 0 && st().handlers[static_cast<std::size_t>(i)] ? st().fillers[static_cast<std::size_t>(i)] : std::string();
}

// The view refers to the constant table itself, so it stays valid for the whole run and can be
// kept by the caller.
std::span<const BasicWatcher::Row> BasicWatcher::rows() { return kRows; }

// Reports whether State holds a handler for the type, which is not the same as Transport having
// it: a handler set after the watcher was built counts as filled here. An unknown type gives
// false.
bool BasicWatcher::filled(std::uint16_t id) {
    const int i = rowIndex(id);
    return i >= 0 && bool(st().handlers[static_cast<std::size_t>(i)]);
}

// Lists the gaps in table order as "registrar: message", which points straight to the function
// expected to fill each one. While SHOP_V_3 is off, the row of DseBuySpyItem appears here without
// anything having been forgotten.
std::vector<std::string> BasicWatcher::emptyRows() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (!st().handlers[i]) out.push_back(std::string(kRows[i].registrar) + ": " + kRows[i].message);
    return out;
}

// Puts a feature's function into the slot of a named step; a second call for the same name
// replaces the first. Because runStep reads the slot each time, the step takes effect with the
// next player record, without a new watcher. An unknown name is logged and refused.
bool BasicWatcher::setUserDataStep(std::string_view callee, UserDataStep step) {
    const int i = stepIndex(callee);
    if (i < 0) {
        platform::Log::writef("BasicWatcher: no DseUserData step {}", callee);
        return false;
    }
    // Unlike setHandler this accepts an empty function, which clears the slot and makes onUserData
    // skip the step again.
    st().steps[static_cast<std::size_t>(i)] = std::move(step);
    return true;
}

// The names setUserDataStep accepts, as a view of the constant list that stays valid for the whole
// run.
std::span<const char* const> BasicWatcher::userDataSteps() { return kSteps; }

// Lists the names of the unfilled steps in the order of kSteps. It looks at the slots as they are
// now, while the log line from init shows only how they stood when the watcher was built.
std::vector<std::string> BasicWatcher::emptyUserDataSteps() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kStepCount; ++i)
        if (!st().steps[i]) out.emplace_back(kSteps[i]);
    return out;
}

// Handles a player record in three parts: steps for every record, the entry into the game for the
// first one, then the closing steps and refresh events for every record again. The message must be
// a DseUserData, since the reference cast throws std::bad_cast for any other type. The steps
// receive it as the base Message and have to cast it themselves.
void BasicWatcher::onUserData(google::protobuf::Message& message) {
    auto& msg = dynamic_cast<DseUserData&>(message);
    // Storing the record comes first, because the later steps and the entry below work from the
    // player data it leaves behind.
    runStep("PlayerOptData.processData", msg);
    runStep("BuildingOptData.processData", msg);
    runStep("BuildingSystem.updateBuildings", msg);
    runStep("ModelManager.updateOnline", msg);
    runStep("ScienceOptData.tips", msg);
    runStep("WarehouseOptData.MilitaryTips", msg);
    runStep("PlayerOptData.FirstCharge", msg);

    // The flag belongs to MainSystem and is set before any entry step runs. A further record that
    // arrives while those steps are at work, or after one of them has failed, is then treated as
    // an ordinary update and does not enter the game twice.
    if (!MainSystem::inited()) {
        MainSystem::setInited(true);
        runStep("GlobalSystem.checkEnterGame", msg);
        // The record just stored is the player's; its level decides the road in. The entry's own
        // rule holds here: the prologue for level 1, the main loop for every other level. The main
        // loop's "above level 1" would leave a record of level 0 with neither the prologue nor the
        // loop: no tick and no harbour, the player left on the login screen.
        const int level = msg.level();
        if (level != 1) {
            // The main loop is started before BASE_ENTER is dispatched, so listeners of that event
            // run with it already initialised. On the prologue road neither this call nor the
            // event is made here.
            MainSystem::init();
            runStep("LoginRequestForXunLeiUpdataEnterData", msg);
            EventManager::dispatchGameEvent(EventDefines::BASE_ENTER);
            runStep("getCenterRecovery", msg);
        } else {
            // The prologue starts the main loop itself, with its scripted fight.
            runStep("DemoSystem.play", msg);
        }
        // The limit is strict: level 6 skips the step and level 7 runs it. The level is the one in
        // the first record, so a player who passes 6 later in the run does not get the step from
        // here while the flag stays set.
        if (level > 6) runStep("ActivitySystem.getTenPackage", msg);
        // The reminders run on both roads, so a level 1 player in the prologue gets them as well.
        runStep("AlarmSystem.campBattleReminders", msg);
        runStep("AlarmSystem.globalCampBattleReminders", msg);
        runStep("AlarmSystem.Send_SevenDay_Back", msg);
    }

    // From here on every record is served again, the first one included, after its entry steps are
    // done.
    runStep("ActiveGamePanel.fun_NewAdd_update", msg);
    runStep("ActiveGamePanel.createLite_Defence_update", msg);
    // The refresh events go out last, when the steps above have finished with the record, so
    // listeners that redraw from the player data see the new values. They carry no data of their
    // own and are sent for each record, whether or not anything changed.
    EventManager::dispatchGameEvent(EventDefines::EVENT_MONTH_CARD_REFRESH);
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
    EventManager::dispatchGameEvent(EventDefines::EVENT_MAIL_FALG);
}
