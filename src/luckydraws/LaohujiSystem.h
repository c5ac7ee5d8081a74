#pragma once
// The slot machine (activity 31): three reels for diamonds. The server decides every outcome; the
// controller checks the price, asks, keeps the answers and hands them to the reels screen. Its
// state lives for the whole run and only the next answer replaces it.

#include "frame/TimeText.h"
#include "luckydraws/TanbaoItemCell.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

class DseOnearmedBanditDataRequest;
class DseOnearmedBanditRequest;

namespace LaohujiSystem {

inline constexpr int RED = 0;
inline constexpr int BLUE = 1;
inline constexpr int RED_PRICE = 50;
inline constexpr int BLUE_PRICE = 500;
inline constexpr int FREE_SPINS = 3;

struct Drop {
    int type = 0, id = 0, count = 0;
};
using Ranked = TanbaoItemCell::Entry;

// The last data message's values (free spins used, own score) and ranking.
struct Data {
    int free = 0;
    int score = 0;
};
const std::optional<Data>& data();
const std::vector<Ranked>& getRankData();
// The last spin answer.
std::optional<int> requestResult();
bool isfree();
const std::vector<Drop>& requestData();
// Kind of the last spin started by a button; the result popup's repeat spins it again.
std::optional<int> playType();
// While true the reels screen's counter follows the player's diamonds.
bool udpategem();
void setUdpategem(bool on);

void setData(const DseOnearmedBanditDataRequest& msg);
void setRequestData(const DseOnearmedBanditRequest& msg);

// The harbour's button: no-image overlay (time-out mode 3) and the data request; the reply opens
// the reels screen.
void OpenPanel();
void RedBtnLicked();
void BlueBtnLicked();
void OneMorePlay();

// Reels 1..3 that match (from the last answer): empty for result 0; else reel 1's type decides.
std::set<int> matchingReels();
// What reel n (1..3) shows before the win effect: its count, divided by 2, 6 or 30 on a match.
std::string preEffectCount(int reel);
// A number as the reels write it: whole without decimals, else up to 14 significant digits.
std::string numberText(double v);

bool isOnline();
GlobalSystem::TimeLeft timeLeft();

// Fills the two handler rows and the harbour's strip entry of activity 31; resets the state.
void load();

}  // namespace LaohujiSystem
