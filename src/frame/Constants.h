#pragma once
// Client-wide codes: the reward types of the reward record and the cost kinds.

namespace Constants {

// Reward types: the values of a reward record's `type`; each names the table its id is a row of.
inline constexpr int DROP_TYPE_NIL = 0;
inline constexpr int DROP_TYPE_ITEM = 1;
inline constexpr int DROP_TYPE_PARTS = 2;
inline constexpr int DROP_TYPE_GOLD = 3;
inline constexpr int DROP_TYPE_CASH = 4;
inline constexpr int DROP_TYPE_SCIENCE = 5;
inline constexpr int DROP_TYPE_PAPER = 6;
inline constexpr int DROP_TYPE_PAPERPIECE = 7;
inline constexpr int DROP_TYPE_VIRTUAL = 8;
inline constexpr int DROP_TYPE_PARTSPIECE = 10;
inline constexpr int DROP_TYPE_XUNZHANG = 11;
inline constexpr int DROP_TYPE_OIL = 12;
inline constexpr int DROP_TYPE_ACTIVITY = 13;
inline constexpr int DROP_TYPE_SHENGWANG = 14;
inline constexpr int DROP_TYPE_HONOR = 15;
inline constexpr int DROP_TYPE_GUARD_BIWU = 16;
inline constexpr int DROP_TYPE_CAPTAIN = 17;

// Cost kinds.
inline constexpr int COST_GOLD = 1;
inline constexpr int COST_FOOD = 2;
inline constexpr int COST_CASH = 3;

}  // namespace Constants
