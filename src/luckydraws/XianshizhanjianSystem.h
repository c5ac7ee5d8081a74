#pragma once
// The limited-time ship draw (switch index 13): draws for the featured warship's blueprints and
// pieces, a free draw 72000 s after the last free one (besides extra free draws the server
// grants) and paid draws at the event's price; every draw scores, and the server ranks the players
// (ranking type 6). The home screen's button arms the open flag and asks for the state and the
// ranking; the ranking's reply opens the event screen when the flag is armed.

#include "luckydraws/TanbaoItemCell.h"

#include <vector>

namespace XianshizhanjianSystem {

inline constexpr long long FREE_INTERVAL = 72000;

// A successful draw, copied.
struct Draw {
    int mode = 0;
    int score = 0;
    int paper = 0;  // first blueprint, 0 when none
    int piece = 0;  // first blueprint piece, 0 when none
};

// Flag clear, mode 1, values 0, no ranking; registers the switch, the handlers and the route.
void load();
void openFromHome();
void setOpen(bool on);
bool isOpen();
void OpenPanel();
void setRankData(std::vector<TanbaoItemCell::Entry> list);
const std::vector<TanbaoItemCell::Entry>& getRankData();
void setValue(int rank, int totalScore, int freeTimes, int lastFreeTime);
int rank();
int totalScore();
int freeTimes();
int lastFreeTime();
void setMode(int mode);
int mode();
// Free draws left: the extra ones, plus one once FREE_INTERVAL has passed since the last.
int freeCount();
// Seconds until the timed free draw (may be 0 or less when due).
long long freeWait();

// Free (mode 1) and paid (mode 2) draws behind the invisible overlay (mode 1); no local check.
void blueClicked();
void redClicked();
// Opens or refills the result dialog.
void OpenGetShip(const Draw& draw);
// The result dialog's draw-again: free while one is left and the last draw was free, else paid.
void AutoChouJiang();

// Fills the rows of DseLimitShipData and DseLimitShip.
void registerXianshizhanjianHandlers();

}  // namespace XianshizhanjianSystem

namespace SocketSender {
void DceLimitShipData();
void DceLimitShip(int mode);
}  // namespace SocketSender
