#include "arena/RankLists.h"

#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "platform/Log.h"

#include "common.pb.h"

namespace SocketSender {

void GetRankList(int type, std::optional<int> camp) {
    if (auto* m = prototype<::DceRankList>(ID_DceRankList)) {
        m->set_type(type);
        m->set_camp(camp.value_or(0));
        send(m);
    }
}

}  // namespace SocketSender

namespace RankLists {

namespace {

void onRankList(google::protobuf::Message& m) {
    if (const auto* msg = dynamic_cast<const DseRankList*>(&m)) route(*msg);
}

}  // namespace

void registerRankHandlers() { BasicWatcher::setHandler(ID_DseRankList, onRankList); }

bool route(const DseRankList& msg) {
    platform::Log::writef("{} {}", msg.GetTypeName(), msg.ShortDebugString());
    switch (msg.type()) {
        // The whole reply: the oil-field guard (GuardOptData.processGuardRank), the campaign star
        // rankings (GuardSystem.setMainWorldRankList, openMainWorldRankPanel), the camp battle
        // merit (CampBattleRankListPanel.addItemToList) and the cross-server merit
        // (GlobalCampBattleRankListPanel.updateRankList).
        case GUARD:
        case CAMPAIGN_NORMAL:
        case CAMPAIGN_SPECIAL:
        case CAMP_BATTLE:
        case GLOBAL_CAMP_BATTLE:
        // Its `data`: the big-spender event (YYActivitySystem.setTHRankData).
        case BIG_SPENDER:
        // `data.list`: the treasure hunt, the limited-time warship and captain draws
        // (TanbaoSystem, XianshizhanjianSystem, LimitCaptainPanel.setRankData).
        case TREASURE_HUNT:
        case LIMITED_SHIP:
        case LIMITED_CAPTAIN:
            platform::Log::writef("RankLists: ranking {} has no screen yet", msg.type());
            return false;
        default: return false;
    }
}

}  // namespace RankLists
