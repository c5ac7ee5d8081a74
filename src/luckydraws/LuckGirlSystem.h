#pragma once
// The lucky goddess (activity 16): a wheel of twelve slots, a shared diamond prize pool, a free
// draw every six hours, paid single and ten draws, and four cumulative-draw rewards. The server
// decides everything; the controller checks the price, asks, keeps the answers and hands them to
// the wheel screen, the reward screens and the bag's result popups.

#include "frame/TimeText.h"

#include <optional>
#include <string>
#include <vector>

class DseLuckyGoddessData;
class DseGoddessRewardData;

namespace LuckGirlSystem {

inline constexpr int FREE_INTERVAL = 21600;  // six hours between free draws
inline constexpr int SHORT_OF_DIAMONDS = 1001;  // the client's own check, as a draw code

struct Drop {
    int type = 0, id = 0, count = 0;
};
struct Winner {
    int region = 0;
    std::string uid;
    int tiem = 0;
    std::string name;
    Drop drop;
};
struct Pool {
    int lastfreetime = 0;
    std::vector<Winner> data;
    int poolnum = 0;
};
// The last successful draw: the wheel slots won and, place by place, what was given.
struct DrawAnswer {
    std::vector<Drop> droplist;
    std::vector<Drop> reallist;
};
struct Response {
    std::optional<int> diamonds;
    std::vector<Winner> winnerlist;
};

// The deferred-open flag the harbour's button sets.
bool openFlag();
void setOpenFlag(bool on);
// The pool message: first kept when the screen opens, then every later one.
const std::optional<Pool>& getPkgData();
const std::optional<DrawAnswer>& LuckyGoddessData();
// The wheel slot won by the last draw's diamonds of this count: its pool percentage, or none when
// no real-list record matches (or the wheel list is shorter).
std::optional<int> wheelPercent(int count);
const Response& LuckyGoddessResponseData();
// True while the wheel screen is open: the reward views then name a diamond slot by its share.
bool isOpen();
void setIsOpen(bool on);
int points();
const std::vector<int>& rewardlist();
// Field 1 of the activity's parameters: the price of one draw.
int price();
// The free draw is ready once six hours have passed since the pool message's last free draw.
bool freeReady();

// The harbour's button: arms the deferred open and asks for the pool.
void openFromHarbour();
void GetlData();
void OpenPanel(const Pool& pool);
void CashFresh();
void RefreshCash();
void Free();
void CostTen(int n);
void OneMoreLuck();
void TenMoreLuck();
void setLuckyGoddess(DrawAnswer answer);
void OnceSuccese();
void TenSuccese();
void DceGoddessRewardData();
void setRewardData(const DseGoddessRewardData& msg);
void DceGoddessReward(int id);
// The wheel slot (1..12) an answer's first slot lands on: its row in pool 70005, else in 70004,
// else 1.
int slotOf(const Drop& d);

bool isOnline();
GlobalSystem::TimeLeft timeLeft();

// Resets the state and the goddess screens, fills the handler and tick rows and the harbour's
// strip entry of activity 16.
void load();

}  // namespace LuckGirlSystem
