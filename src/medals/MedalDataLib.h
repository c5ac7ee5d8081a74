#pragma once
// The medal chain: its table ("decoration.txt", despite the name not the decorations) and the
// chain state the server last sent, the two star counts and how many medals are lit; the badge of
// the home screen's medal button follows from them.

#include "medals/MedalTables.h"

#include <map>
#include <optional>
#include <string>

class DseMedalData;

namespace MedalDataLib {

inline constexpr int UNLOCK_LEVEL = 35;

// The totals of the lit medals by attribute kind 1 to 8 (percent kinds as their text).
struct Totals {
    long long huogong = 0, baogong = 0, huofang = 0, baofang = 0, shengming = 0;
    std::string mingzhong, shanbi, baoji;
};

// Table rows kept; state and flags cleared (load time, restart, tests).
void load();
void processData(const std::string& folder, const std::string& fileName);

const MedalRow* getNextMedalData();
const MedalRow* getDataByMedal(int id);
const std::map<int, MedalRow>& rows();
Totals getTotalDataByMedal();
// A percent value in tenths written plainly: 15 is "1.5%", 20 is "2%".
std::string percentText(int tenths);
// Kinds 6 to 8 are in tenths of a percent.
bool percentKind(int kind);
// The locale key of a kind's total label and the one naming its next medal and gain; "" outside 1 to 8.
std::string totalKey(int kind);
std::string nameKey(int kind);
// "+120" or "+1.5%" as the kind writes it.
std::string valueText(int kind, int value);

// The chain-state message: stored; from level 35 the badge is set, the open screen animates when
// the lit count grew, and a pending open is made.
void processServerData(const DseMedalData& msg);

void setJuniorstar(int v);
int getJuniorstar();
void setSeniorstar(int v);
int getSeniorstar();
void setMedal(int v);
int getMedal();
void setIsToOpen(bool v);
bool getIsToOpen();
void setIsOpen(bool v);
bool getIsOpen();

// The ways in (the home HUD's medal button, the star ranking's): below level 35 a toast; otherwise
// the busy overlay (mode 2), the open-on-arrival flag and the chain-state request.
void open();

}  // namespace MedalDataLib
