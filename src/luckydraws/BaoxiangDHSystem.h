#pragma once
// The chest-points exchange (switch index 27): the server counts the player's chest points and
// the exchanges made of each row of "ChestExchange.txt"; the player trades points for a row's
// reward. Every open reply opens the screen (no flag); the server decides every exchange.

#include <map>

class DseLuckBoxPointExchangeOpen;

namespace BaoxiangDHSystem {

// What the last open reply said.
struct Data {
    int ownpoint = 0;
    std::map<int, int> times;  // row id: exchanges made
};

// No data; registers the switch and the handlers.
void load();
// The home screen's button: the invisible overlay (mode 3) and DceLuckBoxPointExchangeOpen.
void OpenPanel();
void setDHData(const DseLuckBoxPointExchangeOpen& msg);
const Data& getDHData();
// One exchange of the row, behind the overlay (mode 3).
void DceLuckBoxPointExchange(int rowId);

// Fills the rows of DseLuckBoxPointExchangeOpen and DseLuckBoxPointExchange.
void registerBaoxiangDHHandlers();

}  // namespace BaoxiangDHSystem

namespace SocketSender {
void DceLuckBoxPointExchangeOpen();
void DceLuckBoxPointExchange(int itemid);
}  // namespace SocketSender
