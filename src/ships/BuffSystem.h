#pragma once
// The 24 attribute kinds that remould bonuses, advance effects, captains, parts, medals and
// formations raise: their constants, their two sets of display names (the normal wording and the
// remould screen's) and how an amount of each is shown.

#include <optional>
#include <string>

namespace BuffSystem {

inline constexpr int FIRE_ATK_CON = 1;
inline constexpr int FIRE_ATK_PER = 2;
inline constexpr int EXPL_ATK_CON = 3;
inline constexpr int EXPL_ATK_PER = 4;
inline constexpr int FIER_DEF_CON = 5;  // so spelled: its locale keys follow the constant
inline constexpr int FIRE_DEF_PER = 6;
inline constexpr int EXPL_DEF_CON = 7;
inline constexpr int EXPL_DEF_PER = 8;
inline constexpr int HP_CON = 9;
inline constexpr int HP_PER = 10;
inline constexpr int SPD_CON = 11;
inline constexpr int SPD_PER = 12;
inline constexpr int HIT_CON = 13;
inline constexpr int HIT_PER = 14;
inline constexpr int EVA_CON = 15;
inline constexpr int EVA_PER = 16;
inline constexpr int CRI_CON = 17;
inline constexpr int CRI_PER = 18;
inline constexpr int DECRI_CON = 19;
inline constexpr int DECRI_PER = 20;
inline constexpr int CRI_DMG_PER = 21;
inline constexpr int SKILL_USE_PER = 22;
inline constexpr int SKILL_DMG_PER = 23;
inline constexpr int SKILL_HIT_PER = 24;
inline constexpr int KIND_COUNT = 24;

struct BuffName {
    std::string name;
};

// Both tables empty: every lookup gives nothing until init. Fills the main loop's init row.
void load();
// Fills both tables from the locale texts; runs when the player enters the game.
void init();
// The kind's record in the normal table; nothing outside 1 to 24 or before init.
std::optional<BuffName> getBuffNameById(int kind);
// The same in the remould screen's table.
std::optional<BuffName> getBuffNameByIdForRemould(int kind);

// The locale key of a kind ("BUFFSYSTEM_HP_CON"), with "_2" for the remould wording; "" outside
// 1 to 24.
std::string keyOf(int kind, bool remould = false);

// An amount as the ship screens show it: divided by 100 with "%" (kinds 2, 4, 6, 8, 10, 21, 22),
// by 10 with "%" (13, 15, 17, 19, 23), else as stored; quotients without trailing zeros.
std::string formatAmount(int kind, int value);
// A number divided by 10^places in its shortest decimal form ("5", "3.5", "5.05").
std::string shortDecimal(long long value, int places);

}  // namespace BuffSystem
