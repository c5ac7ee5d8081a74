#pragma once
// The one ranking request and the one ranking reply that nine rankings of eight features share:
// the request names the ranking by its type, and the reply's handler routes it by that type to
// the feature that shows it. A feature adds its route to the handler when it is built.

#include <optional>

class DseRankList;

namespace SocketSender {

// DceRankList {type, camp}; camp 0 when none is given (only the camp battle ranking, type 7,
// asks for one camp). No busy overlay: the ranking screens open on the reply.
void GetRankList(int type, std::optional<int> camp = std::nullopt);

}  // namespace SocketSender

namespace RankLists {

// The rankings by type.
inline constexpr int GUARD = 1;
inline constexpr int CAMPAIGN_NORMAL = 2;
inline constexpr int CAMPAIGN_SPECIAL = 3;
inline constexpr int BIG_SPENDER = 4;
inline constexpr int TREASURE_HUNT = 5;
inline constexpr int LIMITED_SHIP = 6;
inline constexpr int CAMP_BATTLE = 7;
inline constexpr int GLOBAL_CAMP_BATTLE = 8;
inline constexpr int LIMITED_CAPTAIN = 9;

// Fills the handler row of DseRankList; ArenaSystem::load calls it.
void registerRankHandlers();
// The reply's routing: logs the reply, then hands it to the ranking's feature; false for a type
// no ranking has, or whose feature is not built yet.
bool route(const DseRankList& msg);

}  // namespace RankLists
