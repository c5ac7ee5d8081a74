// The shared ranking request and reply, against the stand-in: the request's camp, the reply
// logged and routed by its type, and the types no ranking has.

#include "game/client_env.h"

#include "net/PacketIds.h"
#include "net/RankLists.h"
#include "net/Transport.h"
#include "platform/Log.h"

#include "common.pb.h"

namespace {

using clienttest::ClientTest;

class RankListTest : public ClientTest {};

TEST_F(RankListTest, EveryRankingIsAskedWithItsCampAndItsReplyIsLoggedAndRouted) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (int type = RankLists::GUARD; type <= RankLists::LIMITED_CAPTAIN; ++type) {
        SCOPED_TRACE(type);
        platform::Log::clear();
        if (type == RankLists::CAMP_BATTLE) SocketSender::GetRankList(type, 2);
        else SocketSender::GetRankList(type);
        // The reply is logged whole before it is routed; the rankings of features not built yet
        // go no further.
        ASSERT_TRUE(playUntil([&] { return platform::Log::contains("DseRankList data {"); })) << "the reply";
        const bool built = type == RankLists::GUARD || type == RankLists::CAMPAIGN_NORMAL ||
                           type == RankLists::CAMPAIGN_SPECIAL || type == RankLists::TREASURE_HUNT ||
                           type == RankLists::LIMITED_SHIP || type == RankLists::LIMITED_CAPTAIN ||
                           type == RankLists::CAMP_BATTLE || type == RankLists::GLOBAL_CAMP_BATTLE;
        EXPECT_NE(platform::Log::contains("RankLists: ranking " + std::to_string(type) + " has no screen yet"), built);
        const auto* sent = Transport::GetPkgAs<DceRankList>(ID_DceRankList);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->type(), type);
        EXPECT_EQ(sent->camp(), type == RankLists::CAMP_BATTLE ? 2 : 0);
    }
}

TEST_F(RankListTest, ARankingOfNoKnownTypeIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (int type : {0, 10}) {
        DseRankList m;
        m.set_type(type);
        EXPECT_FALSE(RankLists::route(m)) << type;
        EXPECT_FALSE(platform::Log::contains("RankLists: ranking " + std::to_string(type))) << type;
    }
}

}  // namespace
