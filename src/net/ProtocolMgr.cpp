/*
 * Creates the packet map of the run and fills it with one empty message object for each packet
 * type. create() replaces the map held in the single static state and hands out a reference;
 * GetPkgMap() gives the same map to code that was not passed it. The types are listed twice: as
 * plain id and name pairs for types(), and as template calls in InitPkgMap(), which build the
 * objects. Handlers are not set here: they are added to the finished map later, so create() has to
 * come before the transport and the watcher, as GameConnection::start() does it.
 */
#include "net/ProtocolMgr.h"

#include "common.pb.h"
#include "auth.pb.h"
#include "arena.pb.h"
#include "battle.pb.h"
#include "campaign.pb.h"
#include "campbattle.pb.h"
#include "captains.pb.h"
#include "channels.pb.h"
#include "frame.pb.h"
#include "globalcampbattle.pb.h"
#include "guard.pb.h"
#include "guild.pb.h"
#include "harbour.pb.h"
#include "lineup.pb.h"
#include "login.pb.h"
#include "luckydraws.pb.h"
#include "medals.pb.h"
#include "parts.pb.h"
#include "player.pb.h"
#include "profile.pb.h"
#include "shipgrowth.pb.h"
#include "ships.pb.h"
#include "shop.pb.h"
#include "social.pb.h"
#include "timedevents.pb.h"
#include "toolkit.pb.h"
#include "tutorial.pb.h"
#include "welfare.pb.h"

#include <memory>

namespace ProtocolMgr {

namespace {

// Sole owner of the map. What create() and GetPkgMap() give out is borrowed and ends with the next
// create() or load().
struct State {
    std::unique_ptr<PkgMap> map;
};

// The static is built on the first call, so the map can be asked for at any point of start-up
// without depending on the order in which source files initialise their globals.
State& state() {
    static State s;
    return s;
}

// Takes id and text from one spelling, so they cannot drift apart: VELMORA_PKG(DceBuy) becomes
// {ID_DceBuy, "DceBuy"}. A name without a matching ID_ constant does not compile. The macro is
// undefined again after the table.
#define VELMORA_PKG(name) {ID_##name, #name}
// Data only: it builds no message, and InitPkgMap() does not read it, because a row holds no C++
// type to construct. The two lists therefore have to be kept in step by hand. Both now hold the
// same 462 names in the same order, 217 starting with Dce and then 245 starting with Dse. A name
// added only here shows in types() but has no prototype; one added only below works as a packet
// but does not show in types().
constexpr PkgType kTypes[] = {
    VELMORA_PKG(DceAccBind),
    VELMORA_PKG(DceActivity),
    VELMORA_PKG(DceActivityData),
    VELMORA_PKG(DceAddFriend),
    VELMORA_PKG(DceAllLastID),
    VELMORA_PKG(DceApplyList),
    VELMORA_PKG(DceArenaExchange),
    VELMORA_PKG(DceAutoEquipSoldier),
    VELMORA_PKG(DceAwardCenter),
    VELMORA_PKG(DceBattleReview),
    VELMORA_PKG(DceBattleStart),
    VELMORA_PKG(DceBlackList),
    VELMORA_PKG(DceBlackListOpt),
    VELMORA_PKG(DceBuy),
    VELMORA_PKG(DceBuyGuard),
    VELMORA_PKG(DceBuyOil),
    VELMORA_PKG(DceCampBattleData),
    VELMORA_PKG(DceCampBattleMove),
    VELMORA_PKG(DceCampBattleResult),
    VELMORA_PKG(DceCenterRecovery),
    VELMORA_PKG(DceChargePaper),
    VELMORA_PKG(DceChat),
    VELMORA_PKG(DceChatData),
    VELMORA_PKG(DceCheckPlayerName),
    VELMORA_PKG(DceChristmasMineral),
    VELMORA_PKG(DceChristmasMineralStart),
    VELMORA_PKG(DceChristmasScroeExchange),
    VELMORA_PKG(DceChritmasLottery),
    VELMORA_PKG(DceChritmasLotteryStart),
    VELMORA_PKG(DceClearCampBattleCD),
    VELMORA_PKG(DceComposeParts),
    VELMORA_PKG(DceConsumeExchange),
    VELMORA_PKG(DceConsumeExchangeData),
    VELMORA_PKG(DceCreateGuild),
    VELMORA_PKG(DceCreateShip),
    VELMORA_PKG(DceDayLimitFightData),
    VELMORA_PKG(DceDecomposeParts),
    VELMORA_PKG(DceDeleteFriend),
    VELMORA_PKG(DceDrawAllElectric),
    VELMORA_PKG(DceDrawElectric),
    VELMORA_PKG(DceEnterArena),
    VELMORA_PKG(DceEnterCampBattle),
    VELMORA_PKG(DceEnterGuard),
    VELMORA_PKG(DceEquipParts),
    VELMORA_PKG(DceEquipSoul),
    VELMORA_PKG(DceFriendList),
    VELMORA_PKG(DceGetAward),
    VELMORA_PKG(DceGetCenterGold),
    VELMORA_PKG(DceGetDayLimitFight),
    VELMORA_PKG(DceGetGuardRank),
    VELMORA_PKG(DceGetMailProp),
    VELMORA_PKG(DceGetMedal),
    VELMORA_PKG(DceGetTactic),
    VELMORA_PKG(DceGetWeakCamp),
    VELMORA_PKG(DceGhostShip),
    VELMORA_PKG(DceGhostShipData),
    VELMORA_PKG(DceGuardStage),
    VELMORA_PKG(DceGuideStep),
    VELMORA_PKG(DceGuildApply),
    VELMORA_PKG(DceGuildApplyList),
    VELMORA_PKG(DceGuildApproval),
    VELMORA_PKG(DceGuildBuyGift),
    VELMORA_PKG(DceGuildCancelApply),
    VELMORA_PKG(DceGuildData),
    VELMORA_PKG(DceGuildDemise),
    VELMORA_PKG(DceGuildDismiss),
    VELMORA_PKG(DceGuildDismissCancel),
    VELMORA_PKG(DceGuildDonate),
    VELMORA_PKG(DceGuildExpel),
    VELMORA_PKG(DceGuildFireDeputy),
    VELMORA_PKG(DceGuildInvite),
    VELMORA_PKG(DceGuildList),
    VELMORA_PKG(DceGuildMemberList),
    VELMORA_PKG(DceGuildQuit),
    VELMORA_PKG(DceGuildSetDeputy),
    VELMORA_PKG(DceGuildSetMedal),
    VELMORA_PKG(DceGuildUpgrade),
    VELMORA_PKG(DceHeartbeat),
    VELMORA_PKG(DceInvitedList),
    VELMORA_PKG(DceInviteFriend),
    VELMORA_PKG(DceLimitShip),
    VELMORA_PKG(DceLimitShipData),
    VELMORA_PKG(DceLuckyGoddessData),
    VELMORA_PKG(DceLuckyGoddessForFree),
    VELMORA_PKG(DceLuckyWheelActivity),
    VELMORA_PKG(DceLuckyWheelActivityData),
    VELMORA_PKG(DceMailList),
    VELMORA_PKG(DceMedalData),
    VELMORA_PKG(DceMilitaryRankGetDailyReward),
    VELMORA_PKG(DceMilitaryRankInfo),
    VELMORA_PKG(DceMilitaryRankUpgrad),
    VELMORA_PKG(DceMisteryShopRefresh),
    VELMORA_PKG(DceModifyDeclaration),
    VELMORA_PKG(DceModifyNotify),
    VELMORA_PKG(DceMonthCard),
    VELMORA_PKG(DceMonthSignTake),
    VELMORA_PKG(DceNewDay),
    VELMORA_PKG(DceOwnedPaper),
    VELMORA_PKG(DcePaperChargeCount),
    VELMORA_PKG(DcePaperList),
    VELMORA_PKG(DcePaperPieceList),
    VELMORA_PKG(DcePartPieceList),
    VELMORA_PKG(DcePartsList),
    VELMORA_PKG(DcePropList),
    VELMORA_PKG(DceQuestionAnswer),
    VELMORA_PKG(DceQuestionList),
    VELMORA_PKG(DceQuestionRank),
    VELMORA_PKG(DceRankList),
    VELMORA_PKG(DceRecElectricList),
    VELMORA_PKG(DceRecommandInviteList),
    VELMORA_PKG(DceRefuseAddFriend),
    VELMORA_PKG(DceRemouldParts),
    VELMORA_PKG(DceRemouldShip),
    VELMORA_PKG(DceRenameRole),
    VELMORA_PKG(DceRenameShip),
    VELMORA_PKG(DceResetGuard),
    VELMORA_PKG(DceResetStageCount),
    VELMORA_PKG(DceRetireShip),
    VELMORA_PKG(DceRobberyList),
    VELMORA_PKG(DceSalePaper),
    VELMORA_PKG(DceSaveTrain),
    VELMORA_PKG(DceScienceList),
    VELMORA_PKG(DceScoutSoldier),
    VELMORA_PKG(DceSearchGuild),
    VELMORA_PKG(DceSearchPlayer),
    VELMORA_PKG(DceSellProp),
    VELMORA_PKG(DceSendElectric),
    VELMORA_PKG(DceSendMail),
    VELMORA_PKG(DceSetCaption),
    VELMORA_PKG(DceSetRole),
    VELMORA_PKG(DceSetSoldier),
    VELMORA_PKG(DceSetTactic),
    VELMORA_PKG(DceSetVerifyOptions),
    VELMORA_PKG(DceSevenDaysExchange),
    VELMORA_PKG(DceSevenDaysExchangeData),
    VELMORA_PKG(DceShipList),
    VELMORA_PKG(DceShopData),
    VELMORA_PKG(DceSoldierList),
    VELMORA_PKG(DceSoul),
    VELMORA_PKG(DceSoulEat),
    VELMORA_PKG(DceSoulList),
    VELMORA_PKG(DceSpy),
    VELMORA_PKG(DceSpyData),
    VELMORA_PKG(DceStageList),
    VELMORA_PKG(DceTrain),
    VELMORA_PKG(DceUnEquipParts),
    VELMORA_PKG(DceUnEquipSoul),
    VELMORA_PKG(DceUpdateElectric),
    VELMORA_PKG(DceUpdateOil),
    VELMORA_PKG(DceUpgradeBuild),
    VELMORA_PKG(DceUpgradeParts),
    VELMORA_PKG(DceUpgradeScience),
    VELMORA_PKG(DceUpgradeShip),
    VELMORA_PKG(DceUpgradeSkill),
    VELMORA_PKG(DceUseProp),
    VELMORA_PKG(DceUserComeBackReward),
    VELMORA_PKG(DceUserData),
    VELMORA_PKG(DceGoddessReward),
    VELMORA_PKG(DceGoddessRewardData),
    VELMORA_PKG(DceLuckyCatDataRequest),
    VELMORA_PKG(DceLuckyCatRequest),
    VELMORA_PKG(DceLuckBoxPointExchange),
    VELMORA_PKG(DceLuckBoxPointExchangeOpen),
    VELMORA_PKG(DceLoginPokerOpen),
    VELMORA_PKG(DceLoginPokerAction),
    VELMORA_PKG(DceLoginPokerFinal),
    VELMORA_PKG(DceReductionParts),
    VELMORA_PKG(DceBonusFlyDataRequest),
    VELMORA_PKG(DceBonusFlyRequest),
    VELMORA_PKG(DceRechargeSevenDayRequest),
    VELMORA_PKG(DceRechargeSevenDayRequestData),
    VELMORA_PKG(DceEnterCenterCampBattle),
    VELMORA_PKG(DceCenterCampBattleData),
    VELMORA_PKG(DceCenterCampBattleMove),
    VELMORA_PKG(DceCenterCampBattleResult),
    VELMORA_PKG(DceClearCenterCampBattleCD),
    VELMORA_PKG(DceCenterCampBattleRankList),
    VELMORA_PKG(DceReductionPartsInfo),
    VELMORA_PKG(DceUsePaperPieceGift),
    VELMORA_PKG(DceOnearmedBanditDataRequest),
    VELMORA_PKG(DceOnearmedBanditRequest),
    VELMORA_PKG(DceValentineDataRequest),
    VELMORA_PKG(DceValentineGiveGift),
    VELMORA_PKG(DceCampBattleBuy),
    VELMORA_PKG(DceCenterCampBattleBuy),
    VELMORA_PKG(DceLuckyGoddnessForCharge),
    VELMORA_PKG(DceShipFormationInfo),
    VELMORA_PKG(DceShipFormationLevelUp),
    VELMORA_PKG(DceShipFormationChoose),
    VELMORA_PKG(DceRegSecondDayGift),
    VELMORA_PKG(DceBuySpyItem),
    VELMORA_PKG(DceChallengeDataRequest),
    VELMORA_PKG(DceChallengeSignUp),
    VELMORA_PKG(DceChallengeFight),
    VELMORA_PKG(DceChallengeAction),
    VELMORA_PKG(DceChallengeEnemyData),
    VELMORA_PKG(DceChallengeRevenge),
    VELMORA_PKG(DceChallengeRefresh),
    VELMORA_PKG(DceChallengeRank),
    VELMORA_PKG(DceChallengeChampion),
    VELMORA_PKG(DceChallengeWorship),
    VELMORA_PKG(DceChallengeBuy),
    VELMORA_PKG(DceChallengeRefreshCharge),
    VELMORA_PKG(DceBuyRecruitItem),
    VELMORA_PKG(DceCaptainData),
    VELMORA_PKG(DceCaptainList),
    VELMORA_PKG(DceCaptainPieceList),
    VELMORA_PKG(DceComposeCaptain),
    VELMORA_PKG(DceEquipCaptain),
    VELMORA_PKG(DceExchangeCaptain),
    VELMORA_PKG(DceFireCaptain),
    VELMORA_PKG(DceLimitCaptain),
    VELMORA_PKG(DceLimitCaptainData),
    VELMORA_PKG(DcePromoteCaptain),
    VELMORA_PKG(DceRecruitCaptain),
    VELMORA_PKG(DceUpgradeCaptain),
    VELMORA_PKG(DceLeaveGuard),
    VELMORA_PKG(DseAccBind),
    VELMORA_PKG(DseActiveTips),
    VELMORA_PKG(DseActivity),
    VELMORA_PKG(DseActivityData),
    VELMORA_PKG(DseAddFriend),
    VELMORA_PKG(DseAddMail),
    VELMORA_PKG(DseAddOwnedPaper),
    VELMORA_PKG(DseAddParts),
    VELMORA_PKG(DseAddShip),
    VELMORA_PKG(DseAllLastID),
    VELMORA_PKG(DseApplyList),
    VELMORA_PKG(DseArenaData),
    VELMORA_PKG(DseArenaExchange),
    VELMORA_PKG(DseArenaList),
    VELMORA_PKG(DseAuthState),
    VELMORA_PKG(DseAutoEquipSoldier),
    VELMORA_PKG(DseAwardCenter),
    VELMORA_PKG(DseBattleInfo),
    VELMORA_PKG(DseBattleReview),
    VELMORA_PKG(DseBattleStart),
    VELMORA_PKG(DseBattleStartBySweep),
    VELMORA_PKG(DseBlackList),
    VELMORA_PKG(DseBlackListOpt),
    VELMORA_PKG(DseBroadcast),
    VELMORA_PKG(DseBuy),
    VELMORA_PKG(DseBuyGuard),
    VELMORA_PKG(DseBuyOil),
    VELMORA_PKG(DseCampBattleData),
    VELMORA_PKG(DseCampBattleMove),
    VELMORA_PKG(DseCampBattleMsg),
    VELMORA_PKG(DseCampBattleResult),
    VELMORA_PKG(DseChargePaper),
    VELMORA_PKG(DseChat),
    VELMORA_PKG(DseChatData),
    VELMORA_PKG(DseChatMsg),
    VELMORA_PKG(DseChatMsgLog),
    VELMORA_PKG(DseCheckPlayerName),
    VELMORA_PKG(DseChristmasMineral),
    VELMORA_PKG(DseChristmasMineralStart),
    VELMORA_PKG(DseChristmasScroeExchange),
    VELMORA_PKG(DseChritmasLogin),
    VELMORA_PKG(DseChritmasLottery),
    VELMORA_PKG(DseChritmasLotteryDropList),
    VELMORA_PKG(DseChritmasLotteryStart),
    VELMORA_PKG(DseClearCampBattleCD),
    VELMORA_PKG(DseComposeParts),
    VELMORA_PKG(DseConsumeExchange),
    VELMORA_PKG(DseConsumeExchangeData),
    VELMORA_PKG(DseCreateGuild),
    VELMORA_PKG(DseCreateShip),
    VELMORA_PKG(DseDayLimitFightData),
    VELMORA_PKG(DseDecomposeParts),
    VELMORA_PKG(DseDeleteFriend),
    VELMORA_PKG(DseDelParts),
    VELMORA_PKG(DseDelShip),
    VELMORA_PKG(DseDrawAllElectric),
    VELMORA_PKG(DseDrawElectric),
    VELMORA_PKG(DseEnterArena),
    VELMORA_PKG(DseEnterCampBattle),
    VELMORA_PKG(DseEnterGuard),
    VELMORA_PKG(DseEquipParts),
    VELMORA_PKG(DseEquipSoul),
    VELMORA_PKG(DseFriendList),
    VELMORA_PKG(DseFuncSwich),
    VELMORA_PKG(DseGetAward),
    VELMORA_PKG(DseGetCenterGold),
    VELMORA_PKG(DseGetDayLimitFight),
    VELMORA_PKG(DseGetGuardRank),
    VELMORA_PKG(DseGetMailProp),
    VELMORA_PKG(DseGetMedal),
    VELMORA_PKG(DseGetTactic),
    VELMORA_PKG(DseGetWeakCamp),
    VELMORA_PKG(DseGhostShip),
    VELMORA_PKG(DseGhostShipData),
    VELMORA_PKG(DseGuardStage),
    VELMORA_PKG(DseGuildApply),
    VELMORA_PKG(DseGuildApplyList),
    VELMORA_PKG(DseGuildApproval),
    VELMORA_PKG(DseGuildBuyGift),
    VELMORA_PKG(DseGuildCancelApply),
    VELMORA_PKG(DseGuildData),
    VELMORA_PKG(DseGuildDemise),
    VELMORA_PKG(DseGuildDismiss),
    VELMORA_PKG(DseGuildDismissCancel),
    VELMORA_PKG(DseGuildDonate),
    VELMORA_PKG(DseGuildExpel),
    VELMORA_PKG(DseGuildFireDeputy),
    VELMORA_PKG(DseGuildInvite),
    VELMORA_PKG(DseGuildList),
    VELMORA_PKG(DseGuildMemberList),
    VELMORA_PKG(DseGuildQuit),
    VELMORA_PKG(DseGuildSetDeputy),
    VELMORA_PKG(DseGuildSetMedal),
    VELMORA_PKG(DseGuildUpgrade),
    VELMORA_PKG(DseHeartbeat),
    VELMORA_PKG(DseInvitedList),
    VELMORA_PKG(DseInviteFriend),
    VELMORA_PKG(DseLimitShip),
    VELMORA_PKG(DseLimitShipData),
    VELMORA_PKG(DseLuckyGoddessData),
    VELMORA_PKG(DseLuckyGoddessForCharge),
    VELMORA_PKG(DseLuckyGoddessForFree),
    VELMORA_PKG(DseLuckyWheelActivity),
    VELMORA_PKG(DseLuckyWheelActivityData),
    VELMORA_PKG(DseMailList),
    VELMORA_PKG(DseMedalData),
    VELMORA_PKG(DseMilitaryRankGetDailyReward),
    VELMORA_PKG(DseMilitaryRankInfo),
    VELMORA_PKG(DseMilitaryRankUpgrad),
    VELMORA_PKG(DseMisteryShopRefresh),
    VELMORA_PKG(DseModifyDeclaration),
    VELMORA_PKG(DseModifyNotify),
    VELMORA_PKG(DseMonthCard),
    VELMORA_PKG(DseMonthSignTake),
    VELMORA_PKG(DseNewDay),
    VELMORA_PKG(DseOwnedPaper),
    VELMORA_PKG(DseOwnedPaperFirstFlag),
    VELMORA_PKG(DsePaperChargeCount),
    VELMORA_PKG(DsePaperList),
    VELMORA_PKG(DsePaperPieceList),
    VELMORA_PKG(DsePartPieceList),
    VELMORA_PKG(DsePartsList),
    VELMORA_PKG(DsePropList),
    VELMORA_PKG(DseQuestionAnswer),
    VELMORA_PKG(DseQuestionList),
    VELMORA_PKG(DseQuestionRank),
    VELMORA_PKG(DseRankList),
    VELMORA_PKG(DseRecElectricList),
    VELMORA_PKG(DseRecommandInviteList),
    VELMORA_PKG(DseRefuseAddFriend),
    VELMORA_PKG(DseRemouldParts),
    VELMORA_PKG(DseRemouldShip),
    VELMORA_PKG(DseRenameRole),
    VELMORA_PKG(DseRenameShip),
    VELMORA_PKG(DseResetGuard),
    VELMORA_PKG(DseResetStageCount),
    VELMORA_PKG(DseRetireShip),
    VELMORA_PKG(DseRobberyList),
    VELMORA_PKG(DseSalePaper),
    VELMORA_PKG(DseScienceList),
    VELMORA_PKG(DseScoutSoldier),
    VELMORA_PKG(DseSearchGuild),
    VELMORA_PKG(DseSearchPlayer),
    VELMORA_PKG(DseSellProp),
    VELMORA_PKG(DseSendElectric),
    VELMORA_PKG(DseSendMail),
    VELMORA_PKG(DseSetCaption),
    VELMORA_PKG(DseSetRole),
    VELMORA_PKG(DseSetSoldier),
    VELMORA_PKG(DseSetTactic),
    VELMORA_PKG(DseSetVerifyOptions),
    VELMORA_PKG(DseSevenDaysExchange),
    VELMORA_PKG(DseSevenDaysExchangeData),
    VELMORA_PKG(DseShipList),
    VELMORA_PKG(DseShopData),
    VELMORA_PKG(DseSoldierList),
    VELMORA_PKG(DseSoul),
    VELMORA_PKG(DseSoulEat),
    VELMORA_PKG(DseSoulList),
    VELMORA_PKG(DseSpy),
    VELMORA_PKG(DseSpyData),
    VELMORA_PKG(DseStageData),
    VELMORA_PKG(DseStageList),
    VELMORA_PKG(DseStartServerActivity),
    VELMORA_PKG(DseTrain),
    VELMORA_PKG(DseUnEquipParts),
    VELMORA_PKG(DseUnEquipSoul),
    VELMORA_PKG(DseUpdateMail),
    VELMORA_PKG(DseUpdateParts),
    VELMORA_PKG(DseUpdateShip),
    VELMORA_PKG(DseUpgradeBuild),
    VELMORA_PKG(DseUpgradeParts),
    VELMORA_PKG(DseUpgradeScience),
    VELMORA_PKG(DseUpgradeShip),
    VELMORA_PKG(DseUpgradeSkill),
    VELMORA_PKG(DseUseProp),
    VELMORA_PKG(DseUserComeBack),
    VELMORA_PKG(DseUserComeBackReward),
    VELMORA_PKG(DseUserData),
    VELMORA_PKG(DseGoddessReward),
    VELMORA_PKG(DseGoddessRewardData),
    VELMORA_PKG(DseLuckyCatDataRequest),
    VELMORA_PKG(DseLuckyCatRequest),
    VELMORA_PKG(DseLuckBoxPointExchange),
    VELMORA_PKG(DseLuckBoxPointExchangeOpen),
    VELMORA_PKG(DseLoginPokerOpen),
    VELMORA_PKG(DseLoginPokerAction),
    VELMORA_PKG(DseLoginPokerFinal),
    VELMORA_PKG(DseReductionParts),
    VELMORA_PKG(DseBonusFlyDataRequest),
    VELMORA_PKG(DseBonusFlyRequest),
    VELMORA_PKG(DseRechargeSevenDayRequest),
    VELMORA_PKG(DseRechargeSevenDayRequestData),
    VELMORA_PKG(DseCenterCampBattleData),
    VELMORA_PKG(DseCenterCampBattleMove),
    VELMORA_PKG(DseCenterCampBattleMsg),
    VELMORA_PKG(DseCenterCampBattleResult),
    VELMORA_PKG(DseClearCenterCampBattleCD),
    VELMORA_PKG(DseEnterCenterCampBattle),
    VELMORA_PKG(DseReductionPartsInfo),
    VELMORA_PKG(DseUsePaperPieceGift),
    VELMORA_PKG(DseOnearmedBanditDataRequest),
    VELMORA_PKG(DseOnearmedBanditRequest),
    VELMORA_PKG(DseValentineDataRequest),
    VELMORA_PKG(DseValentineGiveGift),
    VELMORA_PKG(DseCampBattleBuy),
    VELMORA_PKG(DseCenterCampBattleBuy),
    VELMORA_PKG(DseAddSoulOwnedPaper),
    VELMORA_PKG(DseOwnedSoulPaperFirstFlag),
    VELMORA_PKG(DseLuckyGoddnessForCharge),
    VELMORA_PKG(DseShipFormationInfo),
    VELMORA_PKG(DseShipFormationLevelUp),
    VELMORA_PKG(DseShipFormationStarUp),
    VELMORA_PKG(DseShipFormationAddNotice),
    VELMORA_PKG(DseShipFormationChoose),
    VELMORA_PKG(DseShipFormationFistFlag),
    VELMORA_PKG(DseRegSecondDayGift),
    VELMORA_PKG(DseBuySpyItem),
    VELMORA_PKG(DseChallengeDataRequest),
    VELMORA_PKG(DseChallengeSignUp),
    VELMORA_PKG(DseChallengeFight),
    VELMORA_PKG(DseChallengeAction),
    VELMORA_PKG(DseChallengeEnemyData),
    VELMORA_PKG(DseChallengeRevenge),
    VELMORA_PKG(DseChallengeRefresh),
    VELMORA_PKG(DseChallengeRank),
    VELMORA_PKG(DseChallengeChampion),
    VELMORA_PKG(DseChallengeWorship),
    VELMORA_PKG(DseChallengeBuy),
    VELMORA_PKG(DseChallengeRefreshCharge),
    VELMORA_PKG(DseBuyRecruitItem),
    VELMORA_PKG(DseCaptainData),
    VELMORA_PKG(DseCaptainList),
    VELMORA_PKG(DseCaptainPieceList),
    VELMORA_PKG(DseComposeCaptain),
    VELMORA_PKG(DseEquipCaptain),
    VELMORA_PKG(DseExchangeCaptain),
    VELMORA_PKG(DseFireCaptain),
    VELMORA_PKG(DseLimitCaptain),
    VELMORA_PKG(DseLimitCaptainData),
    VELMORA_PKG(DsePromoteCaptain),
    VELMORA_PKG(DseRecruitCaptain),
    VELMORA_PKG(DseUpdateCaptain),
    VELMORA_PKG(DseUpgradeCaptain),
    VELMORA_PKG(DseCaptainFirstFlag),
};
#undef VELMORA_PKG

// The type is a template argument because make_unique needs the complete class, which is why the
// message headers are included above. Class and id are two separate arguments, and nothing checks
// that they belong together: a line that paired one class with the id of another would compile,
// and received bytes would then be decoded into the wrong class.
template <class T>
void add(PkgMap& map, std::uint16_t id) {
    // The result is not looked at. If the id is already taken, AddPkg() logs it and drops the new
    // object, and the remaining registrations go on.
    map.AddPkg(id, std::make_unique<T>());
}

}  // namespace

// Destroys the map with its prototypes and handlers. From then until the next create(),
// GetPkgMap() returns null, and pointers to messages taken from the old map are dangling, so
// whatever uses the map has to be gone first.
void load() { state().map.reset(); }

// Starts from nothing on each call: handlers set on an earlier map are not carried over and have
// to be registered again. References returned by an earlier call dangle afterwards.
PkgMap& create() {
    // The new map is made first, and the assignment then deletes the old one. From this line on
    // GetPkgMap() already returns the new map, still empty until the next line has run.
    state().map = std::make_unique<PkgMap>();
    InitPkgMap(*state().map);
    return *state().map;
}

// Null before the first create() and after load(), so a caller that can run at those times has to
// test it. The pointer does not pass ownership.
PkgMap* GetPkgMap() { return state().map.get(); }

// Views the constant table, so it can be called with no map in place and the span stays valid for
// the whole run.
std::span<const PkgType> types() { return kTypes; }

// Fills whichever map it is given, not just the one in the state. The order of the lines decides
// the order of ids(), and which line would win if two had the same id; lookups do not depend on
// it, since slots are reached by id. Run twice on one map, it changes nothing: each id is refused
// and logged the second time, and the first prototypes stay, so pointers to them remain good.
void InitPkgMap(PkgMap& map) {
    // The Dce names come first. They run in alphabetical order, ignoring case, down to
    // DceUserData, and a second run in a different order follows from DceGoddessReward. Look in
    // both runs before adding a name.
    add<DceAccBind>(map, ID_DceAccBind);
    add<DceActivity>(map, ID_DceActivity);
    add<DceActivityData>(map, ID_DceActivityData);
    add<DceAddFriend>(map, ID_DceAddFriend);
    add<DceAllLastID>(map, ID_DceAllLastID);
    add<DceApplyList>(map, ID_DceApplyList);
    add<DceArenaExchange>(map, ID_DceArenaExchange);
    add<DceAutoEquipSoldier>(map, ID_DceAutoEquipSoldier);
    add<DceAwardCenter>(map, ID_DceAwardCenter);
    add<DceBattleReview>(map, ID_DceBattleReview);
    add<DceBattleStart>(map, ID_DceBattleStart);
    add<DceBlackList>(map, ID_DceBlackList);
    add<DceBlackListOpt>(map, ID_DceBlackListOpt);
    // DceBuy is a class of its own, not a base for the other purchases: DceBuyGuard and DceBuyOil
    // follow here, while DceBuySpyItem, DceBuyRecruitItem and the names ending in Buy stand in the
    // second run. A lookup never falls back from one to another.
    add<DceBuy>(map, ID_DceBuy);
    add<DceBuyGuard>(map, ID_DceBuyGuard);
    add<DceBuyOil>(map, ID_DceBuyOil);
    // The CampBattle types have separate counterparts named CenterCampBattle in the second run.
    // They are different classes with their own prototypes and handlers, so a change for one
    // family does not reach the other.
    add<DceCampBattleData>(map, ID_DceCampBattleData);
    add<DceCampBattleMove>(map, ID_DceCampBattleMove);
    add<DceCampBattleResult>(map, ID_DceCampBattleResult);
    // Has no Dse type of the same name. Seven Dce names are like this: DceCenterRecovery,
    // DceGuideStep, DceSaveTrain, DceUpdateElectric, DceUpdateOil, DceCenterCampBattleRankList and
    // DceLeaveGuard. For these there is no handler to look for under the matching name; the other
    // 210 have a Dse namesake in the second block.
    add<DceCenterRecovery>(map, ID_DceCenterRecovery);
    add<DceChargePaper>(map, ID_DceChargePaper);
    // As with every type here, there is one object for the run. A field set for one message stays
    // set in it until it is overwritten or cleared, so optional fields deserve care when the same
    // type is sent again.
    add<DceChat>(map, ID_DceChat);
    add<DceChatData>(map, ID_DceChatData);
    add<DceCheckPlayerName>(map, ID_DceCheckPlayerName);
    // Both the spellings Christmas and Chritmas occur: three Dce names have the first, and the two
    // lottery names below have the second. A text search for one does not find the other.
    add<DceChristmasMineral>(map, ID_DceChristmasMineral);
    add<DceChristmasMineralStart>(map, ID_DceChristmasMineralStart);
    add<DceChristmasScroeExchange>(map, ID_DceChristmasScroeExchange);
    add<DceChritmasLottery>(map, ID_DceChritmasLottery);
    add<DceChritmasLotteryStart>(map, ID_DceChritmasLotteryStart);
    add<DceClearCampBattleCD>(map, ID_DceClearCampBattleCD);
    add<DceComposeParts>(map, ID_DceComposeParts);
    // The first of several pairs in which one name is the other plus Data. The two are independent
    // packets with their own ids, so registering or handling one does nothing for the other.
    add<DceConsumeExchange>(map, ID_DceConsumeExchange);
    add<DceConsumeExchangeData>(map, ID_DceConsumeExchangeData);
    add<DceCreateGuild>(map, ID_DceCreateGuild);
    add<DceCreateShip>(map, ID_DceCreateShip);
    add<DceDayLimitFightData>(map, ID_DceDayLimitFightData);
    add<DceDecomposeParts>(map, ID_DceDecomposeParts);
    add<DceDeleteFriend>(map, ID_DceDeleteFriend);
    add<DceDrawAllElectric>(map, ID_DceDrawAllElectric);
    add<DceDrawElectric>(map, ID_DceDrawElectric);
    add<DceEnterArena>(map, ID_DceEnterArena);
    add<DceEnterCampBattle>(map, ID_DceEnterCampBattle);
    // DceEnterGuard has a Dse namesake, while DceLeaveGuard, at the end of the Dce block, has
    // none.
    add<DceEnterGuard>(map, ID_DceEnterGuard);
    add<DceEquipParts>(map, ID_DceEquipParts);
    add<DceEquipSoul>(map, ID_DceEquipSoul);
    add<DceFriendList>(map, ID_DceFriendList);
    add<DceGetAward>(map, ID_DceGetAward);
    add<DceGetCenterGold>(map, ID_DceGetCenterGold);
    add<DceGetDayLimitFight>(map, ID_DceGetDayLimitFight);
    add<DceGetGuardRank>(map, ID_DceGetGuardRank);
    add<DceGetMailProp>(map, ID_DceGetMailProp);
    add<DceGetMedal>(map, ID_DceGetMedal);
    add<DceGetTactic>(map, ID_DceGetTactic);
    add<DceGetWeakCamp>(map, ID_DceGetWeakCamp);
    add<DceGhostShip>(map, ID_DceGhostShip);
    add<DceGhostShipData>(map, ID_DceGhostShipData);
    add<DceGuardStage>(map, ID_DceGuardStage);
    // One of the seven without a Dse namesake. The Guild names that follow are a different group,
    // although the first letters are close.
    add<DceGuideStep>(map, ID_DceGuideStep);
    // Nineteen names begin with DceGuild, and the Dse block repeats the same nineteen in the same
    // order. DceCreateGuild and DceSearchGuild belong to the subject too but stand under their own
    // first letters, so this stretch is not the whole set.
    add<DceGuildApply>(map, ID_DceGuildApply);
    add<DceGuildApplyList>(map, ID_DceGuildApplyList);
    add<DceGuildApproval>(map, ID_DceGuildApproval);
    add<DceGuildBuyGift>(map, ID_DceGuildBuyGift);
    add<DceGuildCancelApply>(map, ID_DceGuildCancelApply);
    add<DceGuildData>(map, ID_DceGuildData);
    add<DceGuildDemise>(map, ID_DceGuildDemise);
    add<DceGuildDismiss>(map, ID_DceGuildDismiss);
    add<DceGuildDismissCancel>(map, ID_DceGuildDismissCancel);
    add<DceGuildDonate>(map, ID_DceGuildDonate);
    add<DceGuildExpel>(map, ID_DceGuildExpel);
    add<DceGuildFireDeputy>(map, ID_DceGuildFireDeputy);
    add<DceGuildInvite>(map, ID_DceGuildInvite);
    add<DceGuildList>(map, ID_DceGuildList);
    add<DceGuildMemberList>(map, ID_DceGuildMemberList);
    add<DceGuildQuit>(map, ID_DceGuildQuit);
    add<DceGuildSetDeputy>(map, ID_DceGuildSetDeputy);
    add<DceGuildSetMedal>(map, ID_DceGuildSetMedal);
    add<DceGuildUpgrade>(map, ID_DceGuildUpgrade);
    // A different class from DseHeartbeat, the answer whose time HeartBeat::onHeartbeat() passes
    // to the player clock. Each has its own id and prototype.
    add<DceHeartbeat>(map, ID_DceHeartbeat);
    add<DceInvitedList>(map, ID_DceInvitedList);
    add<DceInviteFriend>(map, ID_DceInviteFriend);
    add<DceLimitShip>(map, ID_DceLimitShip);
    add<DceLimitShipData>(map, ID_DceLimitShipData);
    add<DceLuckyGoddessData>(map, ID_DceLuckyGoddessData);
    // Only the ForFree type is spelled Goddess on the Dce side. The ForCharge type comes much
    // later, as DceLuckyGoddnessForCharge.
    add<DceLuckyGoddessForFree>(map, ID_DceLuckyGoddessForFree);
    add<DceLuckyWheelActivity>(map, ID_DceLuckyWheelActivity);
    add<DceLuckyWheelActivityData>(map, ID_DceLuckyWheelActivityData);
    add<DceMailList>(map, ID_DceMailList);
    add<DceMedalData>(map, ID_DceMedalData);
    add<DceMilitaryRankGetDailyReward>(map, ID_DceMilitaryRankGetDailyReward);
    add<DceMilitaryRankInfo>(map, ID_DceMilitaryRankInfo);
    // The name ends in Upgrad in the class, the ID_ constant and the table above. The Dce names
    // beginning with Upgrade are separate types.
    add<DceMilitaryRankUpgrad>(map, ID_DceMilitaryRankUpgrad);
    add<DceMisteryShopRefresh>(map, ID_DceMisteryShopRefresh);
    add<DceModifyDeclaration>(map, ID_DceModifyDeclaration);
    add<DceModifyNotify>(map, ID_DceModifyNotify);
    add<DceMonthCard>(map, ID_DceMonthCard);
    add<DceMonthSignTake>(map, ID_DceMonthSignTake);
    add<DceNewDay>(map, ID_DceNewDay);
    add<DceOwnedPaper>(map, ID_DceOwnedPaper);
    add<DcePaperChargeCount>(map, ID_DcePaperChargeCount);
    add<DcePaperList>(map, ID_DcePaperList);
    // Three close names follow one another: PaperPieceList, PartPieceList and PartsList. They are
    // unrelated classes, and swapping the id of one for another would still compile.
    add<DcePaperPieceList>(map, ID_DcePaperPieceList);
    add<DcePartPieceList>(map, ID_DcePartPieceList);
    add<DcePartsList>(map, ID_DcePartsList);
    add<DcePropList>(map, ID_DcePropList);
    add<DceQuestionAnswer>(map, ID_DceQuestionAnswer);
    add<DceQuestionList>(map, ID_DceQuestionList);
    add<DceQuestionRank>(map, ID_DceQuestionRank);
    add<DceRankList>(map, ID_DceRankList);
    add<DceRecElectricList>(map, ID_DceRecElectricList);
    add<DceRecommandInviteList>(map, ID_DceRecommandInviteList);
    add<DceRefuseAddFriend>(map, ID_DceRefuseAddFriend);
    add<DceRemouldParts>(map, ID_DceRemouldParts);
    add<DceRemouldShip>(map, ID_DceRemouldShip);
    add<DceRenameRole>(map, ID_DceRenameRole);
    add<DceRenameShip>(map, ID_DceRenameShip);
    add<DceResetGuard>(map, ID_DceResetGuard);
    add<DceResetStageCount>(map, ID_DceResetStageCount);
    add<DceRetireShip>(map, ID_DceRetireShip);
    add<DceRobberyList>(map, ID_DceRobberyList);
    add<DceSalePaper>(map, ID_DceSalePaper);
    // No DseSaveTrain is registered; the Dse type with the nearest name is DseTrain, which is the
    // namesake of DceTrain.
    add<DceSaveTrain>(map, ID_DceSaveTrain);
    add<DceScienceList>(map, ID_DceScienceList);
    add<DceScoutSoldier>(map, ID_DceScoutSoldier);
    add<DceSearchGuild>(map, ID_DceSearchGuild);
    add<DceSearchPlayer>(map, ID_DceSearchPlayer);
    add<DceSellProp>(map, ID_DceSellProp);
    add<DceSendElectric>(map, ID_DceSendElectric);
    add<DceSendMail>(map, ID_DceSendMail);
    add<DceSetCaption>(map, ID_DceSetCaption);
    add<DceSetRole>(map, ID_DceSetRole);
    add<DceSetSoldier>(map, ID_DceSetSoldier);
    add<DceSetTactic>(map, ID_DceSetTactic);
    add<DceSetVerifyOptions>(map, ID_DceSetVerifyOptions);
    add<DceSevenDaysExchange>(map, ID_DceSevenDaysExchange);
    add<DceSevenDaysExchangeData>(map, ID_DceSevenDaysExchangeData);
    add<DceShipList>(map, ID_DceShipList);
    add<DceShopData>(map, ID_DceShopData);
    add<DceSoldierList>(map, ID_DceSoldierList);
    add<DceSoul>(map, ID_DceSoul);
    add<DceSoulEat>(map, ID_DceSoulEat);
    add<DceSoulList>(map, ID_DceSoulList);
    add<DceSpy>(map, ID_DceSpy);
    add<DceSpyData>(map, ID_DceSpyData);
    add<DceStageList>(map, ID_DceStageList);
    add<DceTrain>(map, ID_DceTrain);
    add<DceUnEquipParts>(map, ID_DceUnEquipParts);
    add<DceUnEquipSoul>(map, ID_DceUnEquipSoul);
    // Neither this type nor DceUpdateOil has a Dse namesake. The Dse names that begin with Update
    // are for Mail, Parts, Ship and Captain, and those in turn have no Dce namesake.
    add<DceUpdateElectric>(map, ID_DceUpdateElectric);
    add<DceUpdateOil>(map, ID_DceUpdateOil);
    add<DceUpgradeBuild>(map, ID_DceUpgradeBuild);
    add<DceUpgradeParts>(map, ID_DceUpgradeParts);
    add<DceUpgradeScience>(map, ID_DceUpgradeScience);
    add<DceUpgradeShip>(map, ID_DceUpgradeShip);
    add<DceUpgradeSkill>(map, ID_DceUpgradeSkill);
    add<DceUseProp>(map, ID_DceUseProp);
    // Its namesake is DseUserComeBackReward. The shorter DseUserComeBack is a further type that
    // exists only on the Dse side.
    add<DceUserComeBackReward>(map, ID_DceUserComeBackReward);
    // The alphabetical run of the Dce names ends here.
    add<DceUserData>(map, ID_DceUserData);
    add<DceGoddessReward>(map, ID_DceGoddessReward);
    add<DceGoddessRewardData>(map, ID_DceGoddessRewardData);
    // Request is part of the name on both sides: DseLuckyCatDataRequest is registered as well. The
    // prefix, not this word, tells the two apart, and the same holds for the BonusFly,
    // RechargeSevenDay, OnearmedBandit, Valentine and Challenge names that contain it.
    add<DceLuckyCatDataRequest>(map, ID_DceLuckyCatDataRequest);
    add<DceLuckyCatRequest>(map, ID_DceLuckyCatRequest);
    // Spelled LuckBox, without the y of the LuckyCat lines just above.
    add<DceLuckBoxPointExchange>(map, ID_DceLuckBoxPointExchange);
    add<DceLuckBoxPointExchangeOpen>(map, ID_DceLuckBoxPointExchangeOpen);
    add<DceLoginPokerOpen>(map, ID_DceLoginPokerOpen);
    add<DceLoginPokerAction>(map, ID_DceLoginPokerAction);
    add<DceLoginPokerFinal>(map, ID_DceLoginPokerFinal);
    // DceReductionPartsInfo is a second type and stands further down, after the CenterCampBattle
    // names, not next to this line.
    add<DceReductionParts>(map, ID_DceReductionParts);
    add<DceBonusFlyDataRequest>(map, ID_DceBonusFlyDataRequest);
    add<DceBonusFlyRequest>(map, ID_DceBonusFlyRequest);
    add<DceRechargeSevenDayRequest>(map, ID_DceRechargeSevenDayRequest);
    add<DceRechargeSevenDayRequestData>(map, ID_DceRechargeSevenDayRequestData);
    // Start of the counterparts to the CampBattle types above. Enter and Clear keep Center in the
    // middle of the name, as in DceEnterCenterCampBattle and DceClearCenterCampBattleCD, so a
    // search for the prefix DceCenterCampBattle does not list them. DceCenterCampBattleBuy is
    // apart from the rest, after DceCampBattleBuy.
    add<DceEnterCenterCampBattle>(map, ID_DceEnterCenterCampBattle);
    add<DceCenterCampBattleData>(map, ID_DceCenterCampBattleData);
    add<DceCenterCampBattleMove>(map, ID_DceCenterCampBattleMove);
    add<DceCenterCampBattleResult>(map, ID_DceCenterCampBattleResult);
    add<DceClearCenterCampBattleCD>(map, ID_DceClearCenterCampBattleCD);
    // Has neither a Dse namesake nor a counterpart without Center: no DceCampBattleRankList is
    // registered.
    add<DceCenterCampBattleRankList>(map, ID_DceCenterCampBattleRankList);
    add<DceReductionPartsInfo>(map, ID_DceReductionPartsInfo);
    add<DceUsePaperPieceGift>(map, ID_DceUsePaperPieceGift);
    add<DceOnearmedBanditDataRequest>(map, ID_DceOnearmedBanditDataRequest);
    add<DceOnearmedBanditRequest>(map, ID_DceOnearmedBanditRequest);
    add<DceValentineDataRequest>(map, ID_DceValentineDataRequest);
    add<DceValentineGiveGift>(map, ID_DceValentineGiveGift);
    add<DceCampBattleBuy>(map, ID_DceCampBattleBuy);
    add<DceCenterCampBattleBuy>(map, ID_DceCenterCampBattleBuy);
    // Spelled Goddness, and the Dse side has a type with this spelling. The Dse side also has
    // DseLuckyGoddessForCharge, with the other spelling, so a handler has to be set on the id that
    // is meant.
    add<DceLuckyGoddnessForCharge>(map, ID_DceLuckyGoddnessForCharge);
    // Three ShipFormation types on this side against six on the Dse side, where StarUp, AddNotice
    // and FistFlag are added.
    add<DceShipFormationInfo>(map, ID_DceShipFormationInfo);
    add<DceShipFormationLevelUp>(map, ID_DceShipFormationLevelUp);
    add<DceShipFormationChoose>(map, ID_DceShipFormationChoose);
    add<DceRegSecondDayGift>(map, ID_DceRegSecondDayGift);
    add<DceBuySpyItem>(map, ID_DceBuySpyItem);
    // Twelve Challenge types, repeated in the same order in the Dse block. ChallengeRefresh and
    // ChallengeRefreshCharge are separate packets, four lines apart in the list.
    add<DceChallengeDataRequest>(map, ID_DceChallengeDataRequest);
    add<DceChallengeSignUp>(map, ID_DceChallengeSignUp);
    add<DceChallengeFight>(map, ID_DceChallengeFight);
    add<DceChallengeAction>(map, ID_DceChallengeAction);
    add<DceChallengeEnemyData>(map, ID_DceChallengeEnemyData);
    add<DceChallengeRevenge>(map, ID_DceChallengeRevenge);
    add<DceChallengeRefresh>(map, ID_DceChallengeRefresh);
    add<DceChallengeRank>(map, ID_DceChallengeRank);
    add<DceChallengeChampion>(map, ID_DceChallengeChampion);
    add<DceChallengeWorship>(map, ID_DceChallengeWorship);
    add<DceChallengeBuy>(map, ID_DceChallengeBuy);
    add<DceChallengeRefreshCharge>(map, ID_DceChallengeRefreshCharge);
    add<DceBuyRecruitItem>(map, ID_DceBuyRecruitItem);
    // Twelve captain types up to DceUpgradeCaptain. Part of the names begin with Captain and part
    // end with it, so a search needs the bare word.
    add<DceCaptainData>(map, ID_DceCaptainData);
    add<DceCaptainList>(map, ID_DceCaptainList);
    add<DceCaptainPieceList>(map, ID_DceCaptainPieceList);
    add<DceComposeCaptain>(map, ID_DceComposeCaptain);
    add<DceEquipCaptain>(map, ID_DceEquipCaptain);
    add<DceExchangeCaptain>(map, ID_DceExchangeCaptain);
    add<DceFireCaptain>(map, ID_DceFireCaptain);
    add<DceLimitCaptain>(map, ID_DceLimitCaptain);
    add<DceLimitCaptainData>(map, ID_DceLimitCaptainData);
    add<DcePromoteCaptain>(map, ID_DcePromoteCaptain);
    add<DceRecruitCaptain>(map, ID_DceRecruitCaptain);
    add<DceUpgradeCaptain>(map, ID_DceUpgradeCaptain);
    // The last Dce name, and one of those without a Dse namesake. It stands outside the captain
    // group before it.
    add<DceLeaveGuard>(map, ID_DceLeaveGuard);
    // The Dse names begin here, 245 of them, with the same two runs: alphabetical down to
    // DseUserData, then a second run from DseGoddessReward. These are the types whose prototypes
    // are decoded into and passed to handlers. Registering a prototype here does not give the type
    // a handler, and without one the message goes no further than decoding.
    add<DseAccBind>(map, ID_DseAccBind);
    // Has no Dce namesake, which is true of 35 Dse types. Their handlers cannot count on a message
    // of the same name having been sent before.
    add<DseActiveTips>(map, ID_DseActiveTips);
    add<DseActivity>(map, ID_DseActivity);
    add<DseActivityData>(map, ID_DseActivityData);
    add<DseAddFriend>(map, ID_DseAddFriend);
    // DseAddMail, DseAddOwnedPaper, DseAddParts and DseAddShip have no Dce namesake, unlike
    // DseAddFriend just above.
    add<DseAddMail>(map, ID_DseAddMail);
    add<DseAddOwnedPaper>(map, ID_DseAddOwnedPaper);
    add<DseAddParts>(map, ID_DseAddParts);
    add<DseAddShip>(map, ID_DseAddShip);
    add<DseAllLastID>(map, ID_DseAllLastID);
    add<DseApplyList>(map, ID_DseApplyList);
    // Of the three DseArena names only DseArenaExchange has a Dce namesake. DseEnterArena, which
    // has one too, is further down under E.
    add<DseArenaData>(map, ID_DseArenaData);
    add<DseArenaExchange>(map, ID_DseArenaExchange);
    add<DseArenaList>(map, ID_DseArenaList);
    // Its handler is HeartBeat::onAuthState(), which the Transport constructor registers and which
    // is not a row of BasicWatcher. That constructor runs after create(), so the prototype is in
    // place by then. The handler casts to DseAuthState by reference, so this class must stay
    // paired with this id.
    add<DseAuthState>(map, ID_DseAuthState);
    add<DseAutoEquipSoldier>(map, ID_DseAutoEquipSoldier);
    add<DseAwardCenter>(map, ID_DseAwardCenter);
    add<DseBattleInfo>(map, ID_DseBattleInfo);
    add<DseBattleReview>(map, ID_DseBattleReview);
    add<DseBattleStart>(map, ID_DseBattleStart);
    // Separate from DseBattleStart, with its own handler slot. Neither this type nor DseBattleInfo
    // has a Dce namesake, while DseBattleReview and DseBattleStart do.
    add<DseBattleStartBySweep>(map, ID_DseBattleStartBySweep);
    add<DseBlackList>(map, ID_DseBlackList);
    add<DseBlackListOpt>(map, ID_DseBlackListOpt);
    add<DseBroadcast>(map, ID_DseBroadcast);
    add<DseBuy>(map, ID_DseBuy);
    add<DseBuyGuard>(map, ID_DseBuyGuard);
    add<DseBuyOil>(map, ID_DseBuyOil);
    add<DseCampBattleData>(map, ID_DseCampBattleData);
    add<DseCampBattleMove>(map, ID_DseCampBattleMove);
    // The one CampBattle name of this stretch without a Dce namesake; DseCenterCampBattleMsg,
    // further down, is in the same position.
    add<DseCampBattleMsg>(map, ID_DseCampBattleMsg);
    add<DseCampBattleResult>(map, ID_DseCampBattleResult);
    add<DseChargePaper>(map, ID_DseChargePaper);
    add<DseChat>(map, ID_DseChat);
    add<DseChatData>(map, ID_DseChatData);
    // DseChatMsg and DseChatMsgLog exist only on this side, next to DseChat and DseChatData, which
    // have namesakes. Two chat messages in a row are decoded into the same object, so a handler
    // that keeps text has to copy it out before it returns.
    add<DseChatMsg>(map, ID_DseChatMsg);
    add<DseChatMsgLog>(map, ID_DseChatMsgLog);
    add<DseCheckPlayerName>(map, ID_DseCheckPlayerName);
    add<DseChristmasMineral>(map, ID_DseChristmasMineral);
    add<DseChristmasMineralStart>(map, ID_DseChristmasMineralStart);
    add<DseChristmasScroeExchange>(map, ID_DseChristmasScroeExchange);
    // DseChritmasLogin, and DseChritmasLotteryDropList two lines below, have no Dce namesake, so
    // this side has four names with the Chritmas spelling against two on the other.
    add<DseChritmasLogin>(map, ID_DseChritmasLogin);
    add<DseChritmasLottery>(map, ID_DseChritmasLottery);
    add<DseChritmasLotteryDropList>(map, ID_DseChritmasLotteryDropList);
    add<DseChritmasLotteryStart>(map, ID_DseChritmasLotteryStart);
    add<DseClearCampBattleCD>(map, ID_DseClearCampBattleCD);
    add<DseComposeParts>(map, ID_DseComposeParts);
    add<DseConsumeExchange>(map, ID_DseConsumeExchange);
    add<DseConsumeExchangeData>(map, ID_DseConsumeExchangeData);
    add<DseCreateGuild>(map, ID_DseCreateGuild);
    add<DseCreateShip>(map, ID_DseCreateShip);
    add<DseDayLimitFightData>(map, ID_DseDayLimitFightData);
    add<DseDecomposeParts>(map, ID_DseDecomposeParts);
    add<DseDeleteFriend>(map, ID_DseDeleteFriend);
    // Shortened to Del here and in DseDelShip, while DseDeleteFriend above is written out. The two
    // Del types have no Dce namesake; the friend type has one.
    add<DseDelParts>(map, ID_DseDelParts);
    add<DseDelShip>(map, ID_DseDelShip);
    add<DseDrawAllElectric>(map, ID_DseDrawAllElectric);
    add<DseDrawElectric>(map, ID_DseDrawElectric);
    add<DseEnterArena>(map, ID_DseEnterArena);
    add<DseEnterCampBattle>(map, ID_DseEnterCampBattle);
    add<DseEnterGuard>(map, ID_DseEnterGuard);
    add<DseEquipParts>(map, ID_DseEquipParts);
    add<DseEquipSoul>(map, ID_DseEquipSoul);
    add<DseFriendList>(map, ID_DseFriendList);
    add<DseFuncSwich>(map, ID_DseFuncSwich);
    add<DseGetAward>(map, ID_DseGetAward);
    add<DseGetCenterGold>(map, ID_DseGetCenterGold);
    add<DseGetDayLimitFight>(map, ID_DseGetDayLimitFight);
    add<DseGetGuardRank>(map, ID_DseGetGuardRank);
    add<DseGetMailProp>(map, ID_DseGetMailProp);
    add<DseGetMedal>(map, ID_DseGetMedal);
    add<DseGetTactic>(map, ID_DseGetTactic);
    add<DseGetWeakCamp>(map, ID_DseGetWeakCamp);
    add<DseGhostShip>(map, ID_DseGhostShip);
    add<DseGhostShipData>(map, ID_DseGhostShipData);
    add<DseGuardStage>(map, ID_DseGuardStage);
    // The same nineteen Guild names as in the Dce block, in the same order, so each of them has
    // its namesake at the same place in the group.
    add<DseGuildApply>(map, ID_DseGuildApply);
    add<DseGuildApplyList>(map, ID_DseGuildApplyList);
    add<DseGuildApproval>(map, ID_DseGuildApproval);
    add<DseGuildBuyGift>(map, ID_DseGuildBuyGift);
    add<DseGuildCancelApply>(map, ID_DseGuildCancelApply);
    add<DseGuildData>(map, ID_DseGuildData);
    add<DseGuildDemise>(map, ID_DseGuildDemise);
    add<DseGuildDismiss>(map, ID_DseGuildDismiss);
    add<DseGuildDismissCancel>(map, ID_DseGuildDismissCancel);
    add<DseGuildDonate>(map, ID_DseGuildDonate);
    add<DseGuildExpel>(map, ID_DseGuildExpel);
    add<DseGuildFireDeputy>(map, ID_DseGuildFireDeputy);
    add<DseGuildInvite>(map, ID_DseGuildInvite);
    add<DseGuildList>(map, ID_DseGuildList);
    add<DseGuildMemberList>(map, ID_DseGuildMemberList);
    add<DseGuildQuit>(map, ID_DseGuildQuit);
    add<DseGuildSetDeputy>(map, ID_DseGuildSetDeputy);
    add<DseGuildSetMedal>(map, ID_DseGuildSetMedal);
    add<DseGuildUpgrade>(map, ID_DseGuildUpgrade);
    // Handled by HeartBeat::onHeartbeat(), a row of BasicWatcher. The cast there is to a
    // reference, so another class under this id would make the handler throw std::bad_cast on the
    // first answer.
    add<DseHeartbeat>(map, ID_DseHeartbeat);
    add<DseInvitedList>(map, ID_DseInvitedList);
    add<DseInviteFriend>(map, ID_DseInviteFriend);
    add<DseLimitShip>(map, ID_DseLimitShip);
    add<DseLimitShipData>(map, ID_DseLimitShipData);
    add<DseLuckyGoddessData>(map, ID_DseLuckyGoddessData);
    // One letter group away from DseLuckyGoddnessForCharge in the second run. Both are registered,
    // with separate ids and separate handler slots; only the other one has a Dce namesake.
    add<DseLuckyGoddessForCharge>(map, ID_DseLuckyGoddessForCharge);
    add<DseLuckyGoddessForFree>(map, ID_DseLuckyGoddessForFree);
    add<DseLuckyWheelActivity>(map, ID_DseLuckyWheelActivity);
    add<DseLuckyWheelActivityData>(map, ID_DseLuckyWheelActivityData);
    add<DseMailList>(map, ID_DseMailList);
    add<DseMedalData>(map, ID_DseMedalData);
    add<DseMilitaryRankGetDailyReward>(map, ID_DseMilitaryRankGetDailyReward);
    add<DseMilitaryRankInfo>(map, ID_DseMilitaryRankInfo);
    add<DseMilitaryRankUpgrad>(map, ID_DseMilitaryRankUpgrad);
    add<DseMisteryShopRefresh>(map, ID_DseMisteryShopRefresh);
    add<DseModifyDeclaration>(map, ID_DseModifyDeclaration);
    add<DseModifyNotify>(map, ID_DseModifyNotify);
    add<DseMonthCard>(map, ID_DseMonthCard);
    add<DseMonthSignTake>(map, ID_DseMonthSignTake);
    add<DseNewDay>(map, ID_DseNewDay);
    add<DseOwnedPaper>(map, ID_DseOwnedPaper);
    // One of four flag types without a Dce namesake. The others are in the second run:
    // DseOwnedSoulPaperFirstFlag, DseShipFormationFistFlag and DseCaptainFirstFlag. Note the
    // differing spelling of the formation one when searching.
    add<DseOwnedPaperFirstFlag>(map, ID_DseOwnedPaperFirstFlag);
    add<DsePaperChargeCount>(map, ID_DsePaperChargeCount);
    add<DsePaperList>(map, ID_DsePaperList);
    add<DsePaperPieceList>(map, ID_DsePaperPieceList);
    add<DsePartPieceList>(map, ID_DsePartPieceList);
    add<DsePartsList>(map, ID_DsePartsList);
    add<DsePropList>(map, ID_DsePropList);
    add<DseQuestionAnswer>(map, ID_DseQuestionAnswer);
    add<DseQuestionList>(map, ID_DseQuestionList);
    add<DseQuestionRank>(map, ID_DseQuestionRank);
    add<DseRankList>(map, ID_DseRankList);
    add<DseRecElectricList>(map, ID_DseRecElectricList);
    add<DseRecommandInviteList>(map, ID_DseRecommandInviteList);
    add<DseRefuseAddFriend>(map, ID_DseRefuseAddFriend);
    add<DseRemouldParts>(map, ID_DseRemouldParts);
    add<DseRemouldShip>(map, ID_DseRemouldShip);
    add<DseRenameRole>(map, ID_DseRenameRole);
    add<DseRenameShip>(map, ID_DseRenameShip);
    add<DseResetGuard>(map, ID_DseResetGuard);
    add<DseResetStageCount>(map, ID_DseResetStageCount);
    add<DseRetireShip>(map, ID_DseRetireShip);
    add<DseRobberyList>(map, ID_DseRobberyList);
    add<DseSalePaper>(map, ID_DseSalePaper);
    add<DseScienceList>(map, ID_DseScienceList);
    add<DseScoutSoldier>(map, ID_DseScoutSoldier);
    add<DseSearchGuild>(map, ID_DseSearchGuild);
    add<DseSearchPlayer>(map, ID_DseSearchPlayer);
    add<DseSellProp>(map, ID_DseSellProp);
    add<DseSendElectric>(map, ID_DseSendElectric);
    add<DseSendMail>(map, ID_DseSendMail);
    add<DseSetCaption>(map, ID_DseSetCaption);
    add<DseSetRole>(map, ID_DseSetRole);
    add<DseSetSoldier>(map, ID_DseSetSoldier);
    add<DseSetTactic>(map, ID_DseSetTactic);
    add<DseSetVerifyOptions>(map, ID_DseSetVerifyOptions);
    add<DseSevenDaysExchange>(map, ID_DseSevenDaysExchange);
    add<DseSevenDaysExchangeData>(map, ID_DseSevenDaysExchangeData);
    add<DseShipList>(map, ID_DseShipList);
    add<DseShopData>(map, ID_DseShopData);
    add<DseSoldierList>(map, ID_DseSoldierList);
    add<DseSoul>(map, ID_DseSoul);
    add<DseSoulEat>(map, ID_DseSoulEat);
    add<DseSoulList>(map, ID_DseSoulList);
    add<DseSpy>(map, ID_DseSpy);
    add<DseSpyData>(map, ID_DseSpyData);
    // DseStageData has no Dce namesake, while DseStageList does.
    add<DseStageData>(map, ID_DseStageData);
    add<DseStageList>(map, ID_DseStageList);
    add<DseStartServerActivity>(map, ID_DseStartServerActivity);
    add<DseTrain>(map, ID_DseTrain);
    add<DseUnEquipParts>(map, ID_DseUnEquipParts);
    add<DseUnEquipSoul>(map, ID_DseUnEquipSoul);
    // DseUpdateMail, DseUpdateParts and DseUpdateShip have no Dce namesake. They differ from the
    // Upgrade names below by a few letters only, and both DseUpdateShip and DseUpgradeShip exist,
    // so check the word when choosing an id for a handler.
    add<DseUpdateMail>(map, ID_DseUpdateMail);
    add<DseUpdateParts>(map, ID_DseUpdateParts);
    add<DseUpdateShip>(map, ID_DseUpdateShip);
    add<DseUpgradeBuild>(map, ID_DseUpgradeBuild);
    add<DseUpgradeParts>(map, ID_DseUpgradeParts);
    add<DseUpgradeScience>(map, ID_DseUpgradeScience);
    add<DseUpgradeShip>(map, ID_DseUpgradeShip);
    add<DseUpgradeSkill>(map, ID_DseUpgradeSkill);
    add<DseUseProp>(map, ID_DseUseProp);
    // Exists only on this side; the Reward type on the next line is the one with a Dce namesake.
    add<DseUserComeBack>(map, ID_DseUserComeBack);
    add<DseUserComeBackReward>(map, ID_DseUserComeBackReward);
    // Handled by BasicWatcher::onUserData(), which runs the steps that features have filled. This
    // is the last name of the alphabetical run.
    add<DseUserData>(map, ID_DseUserData);
    // The second run opens with the same fourteen names as its Dce counterpart, in the same order,
    // down to RechargeSevenDayRequestData. After that the two blocks no longer line up, so they
    // cannot be compared line by line.
    add<DseGoddessReward>(map, ID_DseGoddessReward);
    add<DseGoddessRewardData>(map, ID_DseGoddessRewardData);
    add<DseLuckyCatDataRequest>(map, ID_DseLuckyCatDataRequest);
    add<DseLuckyCatRequest>(map, ID_DseLuckyCatRequest);
    add<DseLuckBoxPointExchange>(map, ID_DseLuckBoxPointExchange);
    add<DseLuckBoxPointExchangeOpen>(map, ID_DseLuckBoxPointExchangeOpen);
    add<DseLoginPokerOpen>(map, ID_DseLoginPokerOpen);
    add<DseLoginPokerAction>(map, ID_DseLoginPokerAction);
    add<DseLoginPokerFinal>(map, ID_DseLoginPokerFinal);
    add<DseReductionParts>(map, ID_DseReductionParts);
    add<DseBonusFlyDataRequest>(map, ID_DseBonusFlyDataRequest);
    add<DseBonusFlyRequest>(map, ID_DseBonusFlyRequest);
    add<DseRechargeSevenDayRequest>(map, ID_DseRechargeSevenDayRequest);
    add<DseRechargeSevenDayRequestData>(map, ID_DseRechargeSevenDayRequestData);
    // In this block the Enter type follows the Clear type at the end of the group, where the Dce
    // block has it at the start. The order has no effect on lookups.
    add<DseCenterCampBattleData>(map, ID_DseCenterCampBattleData);
    add<DseCenterCampBattleMove>(map, ID_DseCenterCampBattleMove);
    // Has no Dce namesake. In the other direction, DceCenterCampBattleRankList has no partner in
    // this group.
    add<DseCenterCampBattleMsg>(map, ID_DseCenterCampBattleMsg);
    add<DseCenterCampBattleResult>(map, ID_DseCenterCampBattleResult);
    add<DseClearCenterCampBattleCD>(map, ID_DseClearCenterCampBattleCD);
    add<DseEnterCenterCampBattle>(map, ID_DseEnterCenterCampBattle);
    add<DseReductionPartsInfo>(map, ID_DseReductionPartsInfo);
    add<DseUsePaperPieceGift>(map, ID_DseUsePaperPieceGift);
    add<DseOnearmedBanditDataRequest>(map, ID_DseOnearmedBanditDataRequest);
    add<DseOnearmedBanditRequest>(map, ID_DseOnearmedBanditRequest);
    add<DseValentineDataRequest>(map, ID_DseValentineDataRequest);
    add<DseValentineGiveGift>(map, ID_DseValentineGiveGift);
    add<DseCampBattleBuy>(map, ID_DseCampBattleBuy);
    add<DseCenterCampBattleBuy>(map, ID_DseCenterCampBattleBuy);
    // The word order differs between this name and the next: AddSoulOwnedPaper, but
    // OwnedSoulPaperFirstFlag. Both are separate from DseAddOwnedPaper and DseOwnedPaperFirstFlag
    // in the first run, and neither has a Dce namesake.
    add<DseAddSoulOwnedPaper>(map, ID_DseAddSoulOwnedPaper);
    add<DseOwnedSoulPaperFirstFlag>(map, ID_DseOwnedSoulPaperFirstFlag);
    add<DseLuckyGoddnessForCharge>(map, ID_DseLuckyGoddnessForCharge);
    add<DseShipFormationInfo>(map, ID_DseShipFormationInfo);
    add<DseShipFormationLevelUp>(map, ID_DseShipFormationLevelUp);
    // DseShipFormationStarUp and DseShipFormationAddNotice have no Dce namesake, nor does
    // DseShipFormationFistFlag after DseShipFormationChoose. The other three of the group do.
    add<DseShipFormationStarUp>(map, ID_DseShipFormationStarUp);
    add<DseShipFormationAddNotice>(map, ID_DseShipFormationAddNotice);
    add<DseShipFormationChoose>(map, ID_DseShipFormationChoose);
    add<DseShipFormationFistFlag>(map, ID_DseShipFormationFistFlag);
    add<DseRegSecondDayGift>(map, ID_DseRegSecondDayGift);
    add<DseBuySpyItem>(map, ID_DseBuySpyItem);
    // The twelve Challenge types in the order of the Dce block, each with its namesake there.
    add<DseChallengeDataRequest>(map, ID_DseChallengeDataRequest);
    add<DseChallengeSignUp>(map, ID_DseChallengeSignUp);
    add<DseChallengeFight>(map, ID_DseChallengeFight);
    add<DseChallengeAction>(map, ID_DseChallengeAction);
    add<DseChallengeEnemyData>(map, ID_DseChallengeEnemyData);
    add<DseChallengeRevenge>(map, ID_DseChallengeRevenge);
    add<DseChallengeRefresh>(map, ID_DseChallengeRefresh);
    add<DseChallengeRank>(map, ID_DseChallengeRank);
    add<DseChallengeChampion>(map, ID_DseChallengeChampion);
    add<DseChallengeWorship>(map, ID_DseChallengeWorship);
    add<DseChallengeBuy>(map, ID_DseChallengeBuy);
    add<DseChallengeRefreshCharge>(map, ID_DseChallengeRefreshCharge);
    add<DseBuyRecruitItem>(map, ID_DseBuyRecruitItem);
    // Fourteen captain types, two more than on the Dce side: DseUpdateCaptain and
    // DseCaptainFirstFlag.
    add<DseCaptainData>(map, ID_DseCaptainData);
    add<DseCaptainList>(map, ID_DseCaptainList);
    add<DseCaptainPieceList>(map, ID_DseCaptainPieceList);
    add<DseComposeCaptain>(map, ID_DseComposeCaptain);
    add<DseEquipCaptain>(map, ID_DseEquipCaptain);
    add<DseExchangeCaptain>(map, ID_DseExchangeCaptain);
    add<DseFireCaptain>(map, ID_DseFireCaptain);
    add<DseLimitCaptain>(map, ID_DseLimitCaptain);
    add<DseLimitCaptainData>(map, ID_DseLimitCaptainData);
    add<DsePromoteCaptain>(map, ID_DsePromoteCaptain);
    add<DseRecruitCaptain>(map, ID_DseRecruitCaptain);
    // Update and Upgrade stand next to each other here as two packets. Only DseUpgradeCaptain has
    // a Dce namesake.
    add<DseUpdateCaptain>(map, ID_DseUpdateCaptain);
    add<DseUpgradeCaptain>(map, ID_DseUpgradeCaptain);
    // The last id of ids() when the map was empty before. A type appended after it needs its row
    // in the table above as well, and a received one also needs a handler set on its id.
    add<DseCaptainFirstFlag>(map, ID_DseCaptainFirstFlag);
}

}  // namespace ProtocolMgr
