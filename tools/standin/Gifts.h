#pragma once
// The gifts of the sample tables (giftData.txt), as the game server pays them: a claimed gift's
// goods go to the player's record and bag.

#include <array>
#include <vector>

namespace standin {

class Server;

// A gift's goods (drop type, id, count) in the table's order; empty for an unknown gift.
const std::vector<std::array<int, 3>>& giftOf(Server& server, int giftId);
// Credits each of the gift's goods (grantReward); the caller sends the record and the bag.
void grantGift(Server& server, int giftId);

}  // namespace standin
