#pragma once
// The one store of the two Christmas events (the wish tree, switch index 18, and the treasure
// exchange, 19): what their replies carry, replaced whole by each message. Its reply handlers
// decide whether a reply builds a screen, redraws the open one or only toasts; the server decides
// every price, reward, score and limit.

#include "player/ItemsShowPanel.h"

#include <optional>
#include <vector>

class DseChritmasLottery;
class DseChritmasLotteryStart;
class DseChristmasScroeExchange;
class DseChristmasMineral;
class DseChristmasMineralStart;

namespace ChristmasOptData {

// What a reply brought the tree's screen (EVENT_CHRISTMAS_TREE_FLAG's payload): the tree's state
// (the screen opens, or redraws where open), an exchange (it redraws), a wish's drops (it plays
// them).
enum class TreeNews { State, Exchange, Wish };

inline constexpr int TREASURE_KINDS = 5;

// Empty store; fills the Christmas reply rows.
void load();

// Whether each screen is on the panel stack; set by the screens alone.
void setTreeIsOpen(bool open);
void setTreatureIsOpen(bool open);
bool treeIsOpen();
bool treatureIsOpen();

void setStartTime(int time);
int getStartTime();
void setCanfree(bool on);
bool getCanfree();
void setLastfree(int n);
int getLastfree();
void setScore(int score);
int getScore();
void setIsStart(bool on);
bool getIsStart();
void setList(std::vector<bool> claimed);
// The claimed flag of exchange row id (counted from 1); nothing beyond the list.
std::optional<bool> getIsHaveById(int rowId);
// The rewards of the last successful wish, in server order.
const std::vector<RewardRecord>& getDropList();
// Treasures held, element k-1 for kind k.
const std::vector<int>& getCountList();
// Exchanges left of treasure row id: -1 without limit, 0 none; nothing beyond the list.
std::optional<int> getLastTimeById(int rowId);

// The reply operations.
void readTreeData(const DseChritmasLottery& msg);
void readTreeStart(const DseChritmasLotteryStart& msg);
void readExchangeData(const DseChristmasScroeExchange& msg);
void readTreatureData(const DseChristmasMineral& msg);
void readTreatureStart(const DseChristmasMineralStart& msg);

void registerChristmasHandlers();

}  // namespace ChristmasOptData

namespace SocketSender {
// Each shows the busy overlay in mode 1 after sending.
// The home screen's wish-tree button: asks for the tree state.
void ChritmasLottery();
// 1 one wish, 2 ten, 3 fifty.
void DceChritmasLotteryStart(int lotterytype);
void DceChristmasScroeExchange(int rowId);
// The home screen's treasure button: asks for the treasure state.
void DceChristmasMineral();
void DceChristmasMineralStart(int rowId);
}  // namespace SocketSender
