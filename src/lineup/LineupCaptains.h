#pragma once
// The captains of the line-up: who commands each fleet ship (an owned captain, or the one the
// server sent with a viewed player's ship), which of a captain's two skills work on that ship,
// and the captain configuration page that lists every captained ship with the count of working
// skills over the fleet.

#include "ships/ShipOptData.h"

#include <optional>
#include <vector>

struct CaptainRow;
namespace engine {
class Node;
}

namespace LineupCaptains {

// No list, no rows (load time, restart, tests).
void load();

struct Captain {
    const CaptainRow* row = nullptr;
    int id = 0;
    int level = 0;
    int rank = 0;
};
// The captain of the entry; nothing without one (or one the tables do not know).
std::optional<Captain> captainOf(const SoldierEntry& entry, bool viewed);
// The skills of the captain that work on the entry's ship (first, second).
std::pair<bool, bool> activeSkills(const Captain& c, const SoldierEntry& entry);
// The fleet entries that have a captain, in fleet order.
std::vector<SoldierEntry> captained(bool viewed);
// "working/2 x captained" over the captained entries.
std::string buffTitle(const std::vector<SoldierEntry>& list, bool viewed);

// Fills the page (its title and list) from the fleet; the list is made on first use and reset
// afterwards. refresh does the same for a page already shown once; closeList forgets the list.
void showList(engine::Node* page, bool viewed);
void refresh(engine::Node* page, bool viewed);
void closeList();
// The rows of the list as last filled (the tests read them).
const std::vector<SoldierEntry>& records();

}  // namespace LineupCaptains
