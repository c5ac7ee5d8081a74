#pragma once
// What the pay service tells the stand-in game server once a channel SDK has settled a purchase.

namespace standin {

class Server;

// Credits a recharge pack of the sample table to the player and pushes the new record to every
// connection: diamonds (with the first-purchase bonus the first time), the total recharge, the
// VIP level it reaches, the first-recharge list, and for the month card its 30 days.
void creditRecharge(Server& server, int packId);

}  // namespace standin
