#pragma once
// The claims of the welfare centre's reward tabs (first charge, oil supply, VIP gift, open-server
// gifts, daily sign-in, level rewards, growth fund), checked against the player's record, the
// server clock and the sample tables as the game server checks them.

#include <optional>

class DseActivityData;

namespace standin {

class Server;

// The result code of a claim of one of those tabs, with the record changed when it is taken and
// what it pays (a tab's gift, the supply's oil, the growth fund's diamonds) on the player's record
// and bag; nothing for the claim of another tab. The scenario's "welfare" section may turn claims
// down by id: "refuse": {"3": 4}.
std::optional<int> claimRewardTab(Server& server, DseActivityData& record, int id, int type);

}  // namespace standin
