#pragma once
// The rankings that share one request and one reply: DceRankList names a list by its type, and
// the one DseRankList handler routes each reply by that type to the feature that shows it. A
// feature takes its types from its own load() with setRoute; a reply of a type nobody took (or
// of an unknown type) is logged and goes no further.

#include <functional>

class DseRankList;

namespace RankLists {

// The rankings by type.
inline constexpr int GUARD = 1;
inline constexpr int CAMPAIGN_NORMAL = 2;
inline constexpr int CAMPAIGN_SPECIAL = 3;
inline constexpr int BIG_SPENDER = 4;
inline constexpr int TREASURE_HUNT = 5;
inline constexpr int LIMITED_SHIP = 6;
inline constexpr int CAMP_BATTLE = 7;  // the only one asked for one camp
inline constexpr int GLOBAL_CAMP_BATTLE = 8;
inline constexpr int LIMITED_CAPTAIN = 9;

using Route = std::function<void(const DseRankList& reply)>;
// False (logged) outside 1 to 9 or without a route.
bool setRoute(int type, Route route);

// The DseRankList handler: logs the reply, then hands it to the route of its type; false (and
// logged) for a ranking whose feature is not built yet, false for a type no ranking has.
bool route(const DseRankList& reply);

// No routes; fills the DseRankList row. BasicWatcher::resetRows calls it.
void registerRankHandlers();

}  // namespace RankLists

namespace SocketSender {
// DceRankList with type and camp (0 when not given); no busy overlay: the ranking screens open
// on the reply.
void GetRankList(int type, int camp = 0);
}  // namespace SocketSender
