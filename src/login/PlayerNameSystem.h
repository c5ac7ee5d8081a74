#pragma once
// Random role names: a family part and a given part joined by ".", drawn from the lists of the
// selected portrait group, at most 5 characters together; some family names come with a fixed
// given name the first time they are drawn. No two draws in a row repeat a family position, nor a
// given position within one list.

#include <string>
#include <vector>

namespace PlayerNameSystem {

void load();
// Builds the four lists (once per run; the main loop's init calls it).
void init();
// Portrait index below 3: group 2, else group 3.
void setSexName(int portrait);
int selectedGroup();  // 0 before the first setSexName
std::string getPalyerChooseName();
bool checkFMList(int familyPosition);
void getFamilyName();
void getPlayerName();

// The last draws.
const std::string& familyPart();
const std::string& givenPart();

}  // namespace PlayerNameSystem
