#pragma once
// The lucky cat (activity 20): a diamond price for a draw, a diamond prize back, played on a
// five-digit rolling counter. The server decides the draws left, the price and the prize; the
// controller checks the price and the draws left, asks, and keeps the latest values.

#include "frame/TimeText.h"

class LuckyCatData;

namespace ZhaocaimaoSystem {

struct Values {
    int count = 0;     // draws left
    int cost = 0;      // price of the next draw
    int cash = 0;      // the balance after the latest draw, as the server counts it
    int lastcash = 0;  // prize of the latest draw
    int oldcash = 0;   // the diamonds when the latest draw was asked for, less its price
    int gem = 0;       // the price of that draw
    int lastcashforlock = 0;  // the prize the screen last judged the chains by
};
const Values& values();
void setLastcashforlock(int v);

void OpenPanel();
// One draw: price check, then draws-left check, then the request behind the no-image overlay.
void zhaocai();
void setValue(const LuckyCatData& data);
// The prize of the latest draw: cash less oldcash.
int getCash();

bool isOnline();
GlobalSystem::TimeLeft timeLeft();

// Zeroes the values, fills the two handler rows and the harbour's strip entry of activity 20.
void load();

}  // namespace ZhaocaimaoSystem
