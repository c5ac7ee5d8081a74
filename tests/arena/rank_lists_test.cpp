// The shared ranking request and reply, against the stand-in: the request's camp, the reply
// logged and routed by its type, and the types no ranking has.

#include "game/client_env.h"

#include "arena/RankLists.h"
#include "net/PacketIds.h"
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
        const std::string routed = "RankLists: ranking " + std::to_string(type) + " has no screen yet";
        ASSERT_TRUE(playUntil([&] { return platform::Log::contains(routed); })) << "the reply";
        const auto* sent = Transport::GetPkgAs<DceRankList>(ID_DceRankList);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->type(), type);
        EXPECT_EQ(sent->camp(), type == RankLists::CAMP_BATTLE ? 2 : 0);
        // The reply is logged whole before it is routed.
        EXPECT_TRUE(platform::Log::contains("DseRankList data {"));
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
