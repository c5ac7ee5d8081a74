/*
 * Hands one Server to each feature family in turn, so that each can store its handlers there
 * before requests come in. Server::on keeps one handler per request type, so where two families
 * register the same type the later line wins.
 */
#include "Server.h"

namespace standin {

// One line per feature, in the order the features are built.
void registerAllReplies(Server& server) {
    registerCoreReplies(server);
    registerPlayerReplies(server);
    registerSwitchReplies(server);
    registerBattleReplies(server);
    registerHarbourReplies(server);
    registerLoginReplies(server);
    registerCampaignReplies(server);
    registerSocialReplies(server);
    registerShipReplies(server);
    registerPartReplies(server);
    registerCaptainReplies(server);
    registerMedalReplies(server);
    registerShipGrowthReplies(server);
    registerChannelReplies(server);
    registerMailReplies(server);
    registerSlotGoddessCatReplies(server);
    registerShopReplies(server);
    registerLineupReplies(server);
    registerArenaReplies(server);
    registerTreasureWheelLimitReplies(server);
    registerPlunderReplies(server);
    registerGuardReplies(server);
    registerDuelReplies(server);
    registerCampBattleReplies(server);
    registerGlobalCampBattleReplies(server);
    registerGuildReplies(server);
    registerWelfareReplies(server);
    registerWelfareGiftReplies(server);
    registerProfileReplies(server);
    registerMoneyRankReplies(server);
    registerGuardRankReplies(server);
    // With a question section and a scenario time above 0, this puts in an empty heartbeat
    // handler. It replaces one registered by a line above, so moving it can change which heartbeat
    // handler stays.
    registerQuestionReplies(server);
    registerChristmasReplies(server);
    registerValentineRedBagReplies(server);
    registerTimedExchangeReplies(server);
    registerGlobalCampBattleRankReplies(server);
    registerFleetCheck(server);
}

}  // namespace standin
