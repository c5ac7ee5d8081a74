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
    {ID_DseHeartbeat, "DseHeartbeat", "BasicWatcher"},
    {ID_DseRankList, "DseRankList", "registerRankHandlers"},
    {ID_DseFuncSwich, "DseFuncSwich", "registerFeatureSwitchHandlers"},
    {ID_DseUserData, "DseUserData", "BasicWatcher"},
    {ID_DseNewDay, "DseNewDay", "registerPlayerHandlers"},
    {ID_DsePropList, "DsePropList", "registerPlayerHandlers"},
    {ID_DseUseProp, "DseUseProp", "registerPlayerHandlers"},
    {ID_DseSellProp, "DseSellProp", "registerPlayerHandlers"},
    {ID_DseUsePaperPieceGift, "DseUsePaperPieceGift", "registerPlayerHandlers"},
    {ID_DseActiveTips, "DseActiveTips", "registerHarbourHandlers"},
    {ID_DseCheckPlayerName, "DseCheckPlayerName", "registerLoginHandlers"},
    {ID_DseGetWeakCamp, "DseGetWeakCamp", "registerLoginHandlers"},
    {ID_DseSetRole, "DseSetRole", "registerLoginHandlers"},
    {ID_DseUpgradeBuild, "DseUpgradeBuild", "registerHarbourHandlers"},
    {ID_DseGetCenterGold, "DseGetCenterGold", "registerHarbourHandlers"},
    {ID_DseBuyOil, "DseBuyOil", "registerHarbourHandlers"},
    {ID_DseScienceList, "DseScienceList", "registerHarbourHandlers"},
    {ID_DseUpgradeScience, "DseUpgradeScience", "registerHarbourHandlers"},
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
    {ID_DseShipList, "DseShipList", "registerShipsHandlers"},
    {ID_DseAddShip, "DseAddShip", "registerShipsHandlers"},
    {ID_DseUpdateShip, "DseUpdateShip", "registerShipsHandlers"},
    {ID_DseDelShip, "DseDelShip", "registerShipsHandlers"},
    {ID_DseCreateShip, "DseCreateShip", "registerShipsHandlers"},
    {ID_DseUpgradeShip, "DseUpgradeShip", "registerShipsHandlers"},
    {ID_DseRemouldShip, "DseRemouldShip", "registerShipsHandlers"},
    {ID_DseRetireShip, "DseRetireShip", "registerShipsHandlers"},
    {ID_DsePaperList, "DsePaperList", "registerShipGrowthHandlers"},
    {ID_DsePaperPieceList, "DsePaperPieceList", "registerShipGrowthHandlers"},
    {ID_DsePaperChargeCount, "DsePaperChargeCount", "registerShipGrowthHandlers"},
    {ID_DseChargePaper, "DseChargePaper", "registerShipGrowthHandlers"},
    {ID_DseSalePaper, "DseSalePaper", "registerShipGrowthHandlers"},
    {ID_DseTrain, "DseTrain", "registerShipGrowthHandlers"},
    {ID_DseUpgradeSkill, "DseUpgradeSkill", "registerShipGrowthHandlers"},
    {ID_DseCaptainList, "DseCaptainList", "registerCaptainsHandlers"},
    {ID_DseCaptainPieceList, "DseCaptainPieceList", "registerCaptainsHandlers"},
    {ID_DseCaptainData, "DseCaptainData", "registerCaptainsHandlers"},
    {ID_DseUpdateCaptain, "DseUpdateCaptain", "registerCaptainsHandlers"},
    {ID_DseUpgradeCaptain, "DseUpgradeCaptain", "registerCaptainsHandlers"},
    {ID_DseComposeCaptain, "DseComposeCaptain", "registerCaptainsHandlers"},
    {ID_DseFireCaptain, "DseFireCaptain", "registerCaptainsHandlers"},
    {ID_DsePromoteCaptain, "DsePromoteCaptain", "registerCaptainsHandlers"},
    {ID_DseExchangeCaptain, "DseExchangeCaptain", "registerCaptainsHandlers"},
    {ID_DseRecruitCaptain, "DseRecruitCaptain", "registerCaptainsHandlers"},
    {ID_DseBuyRecruitItem, "DseBuyRecruitItem", "registerCaptainsHandlers"},
    {ID_DseEquipCaptain, "DseEquipCaptain", "registerCaptainsHandlers"},
    {ID_DseCaptainFirstFlag, "DseCaptainFirstFlag", "registerCaptainsHandlers"},
    {ID_DsePartsList, "DsePartsList", "registerPartsHandlers"},
    {ID_DseUpdateParts, "DseUpdateParts", "registerPartsHandlers"},
    {ID_DseDelParts, "DseDelParts", "registerPartsHandlers"},
    {ID_DseUpgradeParts, "DseUpgradeParts", "registerPartsHandlers"},
    {ID_DseRemouldParts, "DseRemouldParts", "registerPartsHandlers"},
    {ID_DseDecomposeParts, "DseDecomposeParts", "registerPartsHandlers"},
    {ID_DseEquipParts, "DseEquipParts", "registerPartsHandlers"},
    {ID_DseUnEquipParts, "DseUnEquipParts", "registerPartsHandlers"},
    {ID_DseReductionPartsInfo, "DseReductionPartsInfo", "registerPartsHandlers"},
    {ID_DseReductionParts, "DseReductionParts", "registerPartsHandlers"},
    {ID_DseMedalData, "DseMedalData", "registerMedalsHandlers"},
    {ID_DseGetMedal, "DseGetMedal", "registerMedalsHandlers"},
    {ID_DseSoulList, "DseSoulList", "registerMedalsHandlers"},
    {ID_DseSoul, "DseSoul", "registerMedalsHandlers"},
    {ID_DseSoulEat, "DseSoulEat", "registerMedalsHandlers"},
    {ID_DseEquipSoul, "DseEquipSoul", "registerMedalsHandlers"},
    {ID_DseUnEquipSoul, "DseUnEquipSoul", "registerMedalsHandlers"},
    {ID_DseSoldierList, "DseSoldierList", "registerShipsHandlers"},
    {ID_DseSetSoldier, "DseSetSoldier", "registerShipsHandlers"},
    {ID_DseGetTactic, "DseGetTactic", "registerShipsHandlers"},
    {ID_DseSetTactic, "DseSetTactic", "registerLineupHandlers"},
    {ID_DseSetCaption, "DseSetCaption", "registerLineupHandlers"},
    {ID_DceSetCaption, "DceSetCaption", "registerLineupHandlers"},
    {ID_DseAutoEquipSoldier, "DseAutoEquipSoldier", "registerLineupHandlers"},
    {ID_DseScoutSoldier, "DseScoutSoldier", "registerLineupHandlers"},
    {ID_DseShipFormationInfo, "DseShipFormationInfo", "registerLineupHandlers"},
    {ID_DseShipFormationChoose, "DseShipFormationChoose", "registerLineupHandlers"},
    {ID_DseShipFormationLevelUp, "DseShipFormationLevelUp", "registerLineupHandlers"},
    {ID_DseShipFormationAddNotice, "DseShipFormationAddNotice", "registerLineupHandlers"},
    {ID_DseShipFormationStarUp, "DseShipFormationStarUp", "registerLineupHandlers"},
    {ID_DseShipFormationFistFlag, "DseShipFormationFistFlag", "registerLineupHandlers"},
    {ID_DseShopData, "DseShopData", "registerShopHandlers"},
    {ID_DseSpyData, "DseSpyData", "registerShopHandlers"},
    {ID_DseSpy, "DseSpy", "registerShopHandlers"},
    {ID_DseBuySpyItem, "DseBuySpyItem", "registerShopHandlers"},
    {ID_DseBuy, "DseBuy", "registerShopHandlers"},
    {ID_DseMailList, "DseMailList", "registerSocialHandlers"},
    {ID_DseUpdateMail, "DseUpdateMail", "registerSocialHandlers"},
    {ID_DseAddMail, "DseAddMail", "registerSocialHandlers"},
    {ID_DseSendMail, "DseSendMail", "registerSocialHandlers"},
    {ID_DseGetMailProp, "DseGetMailProp", "registerSocialHandlers"},
    {ID_DseBattleReview, "DseBattleReview", "registerSocialHandlers"},
    {ID_DseAwardCenter, "DseAwardCenter", "registerSocialHandlers"},
    {ID_DseGetAward, "DseGetAward", "registerSocialHandlers"},
    {ID_DseChat, "DseChat", "registerSocialHandlers"},
    {ID_DseChatMsg, "DseChatMsg", "registerSocialHandlers"},
    {ID_DseChatMsgLog, "DseChatMsgLog", "registerSocialHandlers"},
    {ID_DseBroadcast, "DseBroadcast", "registerSocialHandlers"},
    {ID_DseFriendList, "DseFriendList", "registerSocialHandlers"},
    {ID_DseRecommandInviteList, "DseRecommandInviteList", "registerSocialHandlers"},
    {ID_DseInvitedList, "DseInvitedList", "registerSocialHandlers"},
    {ID_DseRecElectricList, "DseRecElectricList", "registerSocialHandlers"},
    {ID_DseInviteFriend, "DseInviteFriend", "registerSocialHandlers"},
    {ID_DseAddFriend, "DseAddFriend", "registerSocialHandlers"},
    {ID_DseRefuseAddFriend, "DseRefuseAddFriend", "registerSocialHandlers"},
    {ID_DseDeleteFriend, "DseDeleteFriend", "registerSocialHandlers"},
    {ID_DseSendElectric, "DseSendElectric", "registerSocialHandlers"},
    {ID_DseDrawElectric, "DseDrawElectric", "registerSocialHandlers"},
    {ID_DseDrawAllElectric, "DseDrawAllElectric", "registerSocialHandlers"},
    {ID_DseSearchPlayer, "DseSearchPlayer", "registerSocialHandlers"},
    {ID_DseBlackList, "DseBlackList", "registerSocialHandlers"},
    {ID_DseBlackListOpt, "DseBlackListOpt", "registerSocialHandlers"},
    {ID_DseGuildData, "DseGuildData", "registerGuildHandlers"},
    {ID_DseGuildList, "DseGuildList", "registerGuildHandlers"},
    {ID_DseSearchGuild, "DseSearchGuild", "registerGuildHandlers"},
    {ID_DseCreateGuild, "DseCreateGuild", "registerGuildHandlers"},
    {ID_DseGuildApply, "DseGuildApply", "registerGuildHandlers"},
    {ID_DseGuildCancelApply, "DseGuildCancelApply", "registerGuildHandlers"},
    {ID_DseGuildMemberList, "DseGuildMemberList", "registerGuildHandlers"},
    {ID_DseGuildApplyList, "DseGuildApplyList", "registerGuildHandlers"},
    {ID_DseGuildApproval, "DseGuildApproval", "registerGuildHandlers"},
    {ID_DseSetVerifyOptions, "DseSetVerifyOptions", "registerGuildHandlers"},
    {ID_DseGuildDonate, "DseGuildDonate", "registerGuildHandlers"},
    {ID_DseGuildUpgrade, "DseGuildUpgrade", "registerGuildHandlers"},
    {ID_DseGuildSetMedal, "DseGuildSetMedal", "registerGuildHandlers"},
    {ID_DseModifyNotify, "DseModifyNotify", "registerGuildHandlers"},
    {ID_DseModifyDeclaration, "DseModifyDeclaration", "registerGuildHandlers"},
    {ID_DseGuildSetDeputy, "DseGuildSetDeputy", "registerGuildHandlers"},
    {ID_DseGuildFireDeputy, "DseGuildFireDeputy", "registerGuildHandlers"},
    {ID_DseGuildDemise, "DseGuildDemise", "registerGuildHandlers"},
    {ID_DseGuildExpel, "DseGuildExpel", "registerGuildHandlers"},
    {ID_DseGuildQuit, "DseGuildQuit", "registerGuildHandlers"},
    {ID_DseGuildDismiss, "DseGuildDismiss", "registerGuildHandlers"},
    {ID_DseChallengeDataRequest, "DseChallengeDataRequest", "registerArenaHandlers"},
    {ID_DseChallengeEnemyData, "DseChallengeEnemyData", "registerArenaHandlers"},
    {ID_DseChallengeRank, "DseChallengeRank", "registerArenaHandlers"},
    {ID_DseChallengeSignUp, "DseChallengeSignUp", "registerArenaHandlers"},
    {ID_DseChallengeAction, "DseChallengeAction", "registerArenaHandlers"},
    {ID_DseChallengeRevenge, "DseChallengeRevenge", "registerArenaHandlers"},
    {ID_DseChallengeRefresh, "DseChallengeRefresh", "registerArenaHandlers"},
    {ID_DseChallengeRefreshCharge, "DseChallengeRefreshCharge", "registerArenaHandlers"},
    {ID_DseChallengeChampion, "DseChallengeChampion", "registerArenaHandlers"},
    {ID_DseChallengeWorship, "DseChallengeWorship", "registerArenaHandlers"},
    {ID_DseChallengeBuy, "DseChallengeBuy", "registerArenaHandlers"},
    {ID_DseEnterArena, "DseEnterArena", "registerArenaHandlers"},
    {ID_DseArenaData, "DseArenaData", "registerArenaHandlers"},
    {ID_DseArenaList, "DseArenaList", "registerArenaHandlers"},
    {ID_DseArenaExchange, "DseArenaExchange", "registerArenaHandlers"},
    {ID_DsePartPieceList, "DsePartPieceList", "registerArenaHandlers"},
    {ID_DseRobberyList, "DseRobberyList", "registerArenaHandlers"},
    {ID_DseComposeParts, "DseComposeParts", "registerArenaHandlers"},
    {ID_DseEnterGuard, "DseEnterGuard", "registerGuardHandlers"},
    {ID_DseResetGuard, "DseResetGuard", "registerGuardHandlers"},
    {ID_DseBuyGuard, "DseBuyGuard", "registerGuardHandlers"},
    {ID_DseGuardStage, "DseGuardStage", "registerGuardHandlers"},
    {ID_DseGetGuardRank, "DseGetGuardRank", "registerGuardHandlers"},
    {ID_DseQuestionList, "DseQuestionList", "registerGuardHandlers"},
    {ID_DseQuestionAnswer, "DseQuestionAnswer", "registerGuardHandlers"},
    {ID_DseQuestionRank, "DseQuestionRank", "registerGuardHandlers"},
    {ID_DseEnterCampBattle, "DseEnterCampBattle", "registerCampBattleHandlers"},
    {ID_DseCampBattleData, "DseCampBattleData", "registerCampBattleHandlers"},
    {ID_DseCampBattleMsg, "DseCampBattleMsg", "registerCampBattleHandlers"},
    {ID_DseCampBattleMove, "DseCampBattleMove", "registerCampBattleHandlers"},
    {ID_DseCampBattleResult, "DseCampBattleResult", "registerCampBattleHandlers"},
    {ID_DseCampBattleBuy, "DseCampBattleBuy", "registerCampBattleHandlers"},
    {ID_DseEnterCenterCampBattle, "DseEnterCenterCampBattle", "registerGlobalCampBattleHandlers"},
    {ID_DseCenterCampBattleData, "DseCenterCampBattleData", "registerGlobalCampBattleHandlers"},
    {ID_DseCenterCampBattleMsg, "DseCenterCampBattleMsg", "registerGlobalCampBattleHandlers"},
    {ID_DseCenterCampBattleMove, "DseCenterCampBattleMove", "registerGlobalCampBattleHandlers"},
    {ID_DseCenterCampBattleResult, "DseCenterCampBattleResult", "registerGlobalCampBattleHandlers"},
    {ID_DseClearCenterCampBattleCD, "DseClearCenterCampBattleCD", "registerGlobalCampBattleHandlers"},
    {ID_DseCenterCampBattleBuy, "DseCenterCampBattleBuy", "registerGlobalCampBattleHandlers"},
    {ID_DseActivityData, "DseActivityData", "registerWelfareHandlers"},
    {ID_DseActivity, "DseActivity", "registerWelfareHandlers"},
    {ID_DseMonthSignTake, "DseMonthSignTake", "registerWelfareHandlers"},
    {ID_DseMisteryShopRefresh, "DseMisteryShopRefresh", "registerWelfareHandlers"},
    {ID_DseStartServerActivity, "DseStartServerActivity", "registerWelfareHandlers"},
    {ID_DseRegSecondDayGift, "DseRegSecondDayGift", "registerWelfareHandlers"},
    {ID_DseSevenDaysExchangeData, "DseSevenDaysExchangeData", "registerWelfareHandlers"},
    {ID_DseSevenDaysExchange, "DseSevenDaysExchange", "registerWelfareHandlers"},
    {ID_DseDayLimitFightData, "DseDayLimitFightData", "registerWelfareHandlers"},
    {ID_DseGetDayLimitFight, "DseGetDayLimitFight", "registerWelfareHandlers"},
    {ID_DseUserComeBack, "DseUserComeBack", "registerWelfareHandlers"},
    {ID_DseUserComeBackReward, "DseUserComeBackReward", "registerWelfareHandlers"},
    {ID_DseRechargeSevenDayRequestData, "DseRechargeSevenDayRequestData", "registerTimedEventsHandlers"},
    {ID_DseRechargeSevenDayRequest, "DseRechargeSevenDayRequest", "registerTimedEventsHandlers"},
    {ID_DseBonusFlyDataRequest, "DseBonusFlyDataRequest", "registerTimedEventsHandlers"},
    {ID_DseBonusFlyRequest, "DseBonusFlyRequest", "registerTimedEventsHandlers"},
    {ID_DseValentineDataRequest, "DseValentineDataRequest", "registerTimedEventsHandlers"},
    {ID_DseValentineGiveGift, "DseValentineGiveGift", "registerTimedEventsHandlers"},
    {ID_DseChritmasLogin, "DseChritmasLogin", "registerTimedEventsHandlers"},
    {ID_DseChritmasLottery, "DseChritmasLottery", "registerTimedEventsHandlers"},
    {ID_DseChritmasLotteryStart, "DseChritmasLotteryStart", "registerTimedEventsHandlers"},
    {ID_DseChristmasScroeExchange, "DseChristmasScroeExchange", "registerTimedEventsHandlers"},
    {ID_DseChristmasMineral, "DseChristmasMineral", "registerTimedEventsHandlers"},
    {ID_DseChristmasMineralStart, "DseChristmasMineralStart", "registerTimedEventsHandlers"},
    {ID_DseConsumeExchangeData, "DseConsumeExchangeData", "registerTimedEventsHandlers"},
    {ID_DseConsumeExchange, "DseConsumeExchange", "registerTimedEventsHandlers"},
    {ID_DseLuckyGoddessData, "DseLuckyGoddessData", "registerLuckyDrawsHandlers"},
    {ID_DseLuckyGoddessForFree, "DseLuckyGoddessForFree", "registerLuckyDrawsHandlers"},
    {ID_DseLuckyGoddnessForCharge, "DseLuckyGoddnessForCharge", "registerLuckyDrawsHandlers"},
    {ID_DseLuckyGoddessForCharge, "DseLuckyGoddessForCharge", "registerLuckyDrawsHandlers"},
    {ID_DseGoddessRewardData, "DseGoddessRewardData", "registerLuckyDrawsHandlers"},
    {ID_DseGoddessReward, "DseGoddessReward", "registerLuckyDrawsHandlers"},
    {ID_DseOnearmedBanditDataRequest, "DseOnearmedBanditDataRequest", "registerLuckyDrawsHandlers"},
    {ID_DseOnearmedBanditRequest, "DseOnearmedBanditRequest", "registerLuckyDrawsHandlers"},
    {ID_DseLuckyCatDataRequest, "DseLuckyCatDataRequest", "registerLuckyDrawsHandlers"},
    {ID_DseLuckyCatRequest, "DseLuckyCatRequest", "registerLuckyDrawsHandlers"},
    {ID_DseLuckyWheelActivityData, "DseLuckyWheelActivityData", "registerLuckyDrawsHandlers"},
    {ID_DseLuckyWheelActivity, "DseLuckyWheelActivity", "registerLuckyDrawsHandlers"},
    {ID_DseGhostShipData, "DseGhostShipData", "registerLuckyDrawsHandlers"},
    {ID_DseGhostShip, "DseGhostShip", "registerLuckyDrawsHandlers"},
    {ID_DseLoginPokerOpen, "DseLoginPokerOpen", "registerLuckyDrawsHandlers"},
    {ID_DseLoginPokerAction, "DseLoginPokerAction", "registerLuckyDrawsHandlers"},
    {ID_DseLoginPokerFinal, "DseLoginPokerFinal", "registerLuckyDrawsHandlers"},
    {ID_DseLuckBoxPointExchangeOpen, "DseLuckBoxPointExchangeOpen", "registerLuckyDrawsHandlers"},
    {ID_DseLuckBoxPointExchange, "DseLuckBoxPointExchange", "registerLuckyDrawsHandlers"},
    {ID_DseLimitShipData, "DseLimitShipData", "registerLuckyDrawsHandlers"},
    {ID_DseLimitShip, "DseLimitShip", "registerLuckyDrawsHandlers"},
    {ID_DseLimitCaptainData, "DseLimitCaptainData", "registerLuckyDrawsHandlers"},
    {ID_DseLimitCaptain, "DseLimitCaptain", "registerLuckyDrawsHandlers"},
    {ID_DseMonthCard, "DseMonthCard", "registerChannelsHandlers"},
    {ID_DseMilitaryRankInfo, "DseMilitaryRankInfo", "registerProfileHandlers"},
    {ID_DseMilitaryRankGetDailyReward, "DseMilitaryRankGetDailyReward", "registerProfileHandlers"},
    {ID_DseMilitaryRankUpgrad, "DseMilitaryRankUpgrad", "registerProfileHandlers"},
    {ID_DseRenameRole, "DseRenameRole", "registerProfileHandlers"},
    {ID_DseRenameShip, "DseRenameShip", "registerProfileHandlers"},
};

constexpr std::size_t kRowCount = std::size(kRows);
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
constexpr std::size_t kStepCount = std::size(kSteps);

struct State {
    std::unique_ptr<BasicWatcher> instance;
    std::array<PkgHandler, kRowCount> handlers;
    std::array<BasicWatcher::UserDataStep, kStepCount> steps;
};

State& st() {
    static State s;
    return s;
}

int rowIndex(std::uint16_t id) {
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (kRows[i].id == id) return static_cast<int>(i);
    return -1;
}

int stepIndex(std::string_view name) {
    for (std::size_t i = 0; i < kStepCount; ++i)
        if (name == kSteps[i]) return static_cast<int>(i);
    return -1;
}

void runStep(std::string_view name, google::protobuf::Message& msg) {
    const int i = stepIndex(name);
    if (i >= 0 && st().steps[static_cast<std::size_t>(i)]) st().steps[static_cast<std::size_t>(i)](msg);
}

}  // namespace

BasicWatcher& BasicWatcher::getInstance() {
    State& s = st();
    if (!s.instance) s.instance.reset(new BasicWatcher());
    return *s.instance;
}

BasicWatcher::BasicWatcher() {
    if (st().instance) throw std::logic_error("use singleton!");
    init();
}

void BasicWatcher::init() {
    State& s = st();
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (s.handlers[i]) Transport::RegisterHandler(kRows[i].id, s.handlers[i]);
    const auto rows = emptyRows();
    const auto steps = emptyUserDataSteps();
    if (!rows.empty())
        platform::Log::writef("BasicWatcher: {} of {} handlers wait for their features: {}", rows.size(), kRowCount,
                              fmt::join(rows, ", "));
    if (!steps.empty())
        platform::Log::writef("BasicWatcher: DseUserData steps wait for their features: {}", fmt::join(steps, ", "));
}

void BasicWatcher::load() { st().instance.reset(); }

void BasicWatcher::resetRows() {
    State& s = st();
    s.handlers.fill(nullptr);
    s.steps.fill(nullptr);
    setHandler(ID_DseHeartbeat, HeartBeat::onHeartbeat);
    setHandler(ID_DseUserData, onUserData);
    RankLists::registerRankHandlers();
}

bool BasicWatcher::setHandler(std::uint16_t id, PkgHandler handler) {
    const int i = rowIndex(id);
    if (i < 0 || !handler) {
        platform::Log::writef("BasicWatcher: no handler row for type {}", id);
        return false;
    }
    st().handlers[static_cast<std::size_t>(i)] = std::move(handler);
    return true;
}

std::span<const BasicWatcher::Row> BasicWatcher::rows() { return kRows; }

bool BasicWatcher::filled(std::uint16_t id) {
    const int i = rowIndex(id);
    return i >= 0 && bool(st().handlers[static_cast<std::size_t>(i)]);
}

std::vector<std::string> BasicWatcher::emptyRows() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (!st().handlers[i]) out.push_back(std::string(kRows[i].registrar) + ": " + kRows[i].message);
    return out;
}

bool BasicWatcher::setUserDataStep(std::string_view callee, UserDataStep step) {
    const int i = stepIndex(callee);
    if (i < 0) {
        platform::Log::writef("BasicWatcher: no DseUserData step {}", callee);
        return false;
    }
    st().steps[static_cast<std::size_t>(i)] = std::move(step);
    return true;
}

std::span<const char* const> BasicWatcher::userDataSteps() { return kSteps; }

std::vector<std::string> BasicWatcher::emptyUserDataSteps() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kStepCount; ++i)
        if (!st().steps[i]) out.emplace_back(kSteps[i]);
    return out;
}

void BasicWatcher::onUserData(google::protobuf::Message& message) {
    auto& msg = dynamic_cast<DseUserData&>(message);
    runStep("PlayerOptData.processData", msg);
    runStep("BuildingOptData.processData", msg);
    runStep("BuildingSystem.updateBuildings", msg);
    runStep("ModelManager.updateOnline", msg);
    runStep("ScienceOptData.tips", msg);
    runStep("WarehouseOptData.MilitaryTips", msg);
    runStep("PlayerOptData.FirstCharge", msg);

    if (!MainSystem::inited()) {
        MainSystem::setInited(true);
        runStep("GlobalSystem.checkEnterGame", msg);
        // The record just stored is the player's; its level decides the road in.
        const int level = msg.level();
        if (level != 1) {
            MainSystem::init();
            runStep("LoginRequestForXunLeiUpdataEnterData", msg);
            EventManager::dispatchGameEvent(EventDefines::BASE_ENTER);
            runStep("getCenterRecovery", msg);
        } else {
            // The prologue starts the main loop itself, with its scripted fight.
            runStep("DemoSystem.play", msg);
        }
        if (level > 6) runStep("ActivitySystem.getTenPackage", msg);
        runStep("AlarmSystem.campBattleReminders", msg);
        runStep("AlarmSystem.globalCampBattleReminders", msg);
        runStep("AlarmSystem.Send_SevenDay_Back", msg);
    }

    runStep("ActiveGamePanel.fun_NewAdd_update", msg);
    runStep("ActiveGamePanel.createLite_Defence_update", msg);
    EventManager::dispatchGameEvent(EventDefines::EVENT_MONTH_CARD_REFRESH);
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
    EventManager::dispatchGameEvent(EventDefines::EVENT_MAIL_FALG);
}
