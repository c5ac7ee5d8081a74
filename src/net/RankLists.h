#pragma once
// The rankings that share one request and one reply: DceRankList names a list by its type, and
// the one DseRankList handler routes each reply by that type to the feature that shows it. A
// feature takes its types from its own load() with setRoute; a reply of a type nobody took (or
// of an unknown type) is logged and goes no further.

#include <functional>

class DseRankList;

namespace RankLists {

// The ranking types of the features.
inline constexpr int TYPE_TANBAO = 5;
inline constexpr int TYPE_LIMIT_SHIP = 6;
inline constexpr int TYPE_LIMIT_CAPTAIN = 9;

using Route = std::function<void(const DseRankList& reply)>;
// False (logged) outside 1 to 9 or without a route.
bool setRoute(int type, Route route);

// The DseRankList handler: logs the reply, then hands it to the route of its type.
void onRankList(const DseRankList& reply);

// No routes; fills the DseRankList row. BasicWatcher::resetRows calls it.
void registerRankHandlers();

}  // namespace RankLists

namespace SocketSender {
// DceRankList with type and camp (0 when not given); no busy overlay.
void GetRankList(int type, int camp = 0);
}  // namespace SocketSender
