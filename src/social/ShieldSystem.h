#pragma once
// The black list: the players the player has blocked (at most 50), as the server reports them.
// Blocked players' chat lines are dropped and their earlier lines marked; lists of players show
// a blocked mark. Blocking and unblocking are asked of the server; a blocked player enters the
// list with the server's next list, an unblocked one leaves it with the reply.

#include "frame/EventManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DseBlackList;
class DseBlackListOpt;

namespace engine {
class Node;
}

struct ShieldEntry {
    std::string uid;
    std::string name;
    int head = 0;
    bool isfriend = false;
    bool issameguild = false;
    int level = 0;
    int battleNum = 0;  // fleet power
    int militaryranktype = 0;
    int viplevel = 0;
};

namespace ShieldSystem {

inline constexpr size_t LIMIT = 50;
// Dispatched, without an argument, whenever the list changed.
inline constexpr Event<void> EVENT_SHIELD_DATA{"ShieldData"};
inline constexpr int OPT_ADD = 0;
inline constexpr int OPT_REMOVE = 1;

// Empty list, no mark.
void load();

// The entries in the order they first arrived.
const std::vector<ShieldEntry>& shieldList();
bool checkShield(std::string_view uid);
const ShieldEntry* find(std::string_view uid);
// True while fewer than 50 players are listed.
bool checkLimit();
// Asks to block the player; with 50 listed, the toast "panel_chat_shield_limit" and nothing is
// sent.
void add(const std::string& uid);
// Asks to unblock the player; always sent.
void deleteShield(const std::string& uid);
// The confirmation of blocking the player, or of lifting his block when he is listed now; its OK
// asks for it (add or deleteShield). An overlay that leaves the screen below visible.
void confirmToggle(const std::string& uid, const std::string& name);

// Applies the server's list: entries it names are updated in place or appended.
void updateShield(const DseBlackList& msg);
// Applies the reply to a block or unblock, whatever its result: the mark of the open card shows
// the block asked for, an unblocked player leaves the list, and the result's toast is shown.
void shieldListOpt(const DseBlackListOpt& msg);
// Marks every chat record of the world, guild, private and camp channels again and refreshes
// the chat screen's lists.
void updateChatData();

// The blocked mark of the list row whose player card is open; the friends and guild screens set
// and clear it.
void setCurSign(const std::shared_ptr<engine::Node>& mark);
engine::Node* curSign();

}  // namespace ShieldSystem
