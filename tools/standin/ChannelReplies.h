#pragma once
// What the pay service tells the stand-in game server once a channel SDK has settled a purchase.

namespace standin {

class PayService;
class Server;

// Credits a recharge pack of the sample table to the player and pushes the new record to every
// connection: diamonds (with the first-purchase bonus the first time), the total recharge, the
// VIP level it reaches, the first-recharge list, and for the month card its 30 days.
void creditRecharge(Server& server, int packId);

// Credits, from the server's own loop, every pack the pay service settled (a tenth of a second
// at most after the SDK's payment reached it).
void settlePurchases(Server& server, PayService& pay);

}  // namespace standin
