#pragma once
// What the server says of the shop: the purchase limits (ShopOptData, goods bought once and today's
// purchases) from each shop-data reply, and the scouting state (SpyOptData) from each scouting-data
// reply. Both are replaced whole by every reply and keep no history.

#include "shop.pb.h"

#include <cstdint>
#include <optional>
#include <vector>

struct SpyRow;

namespace ShopOptData {

void load();
// Takes over both lists of the record; an absent record gives two empty lists.
void setData(const ShopData* data);
// The id when it was bought once (never offered again), else nothing.
std::optional<int> OnceItemById(int id);
// Today's purchase of the goods id, or null.
const ShopBuyData* DayItemById(int id);
bool getInit();
// What is left today of a daily-limited row: countLimit less today's count, countLimit itself
// without a purchase today (so -1 and -2 pass through).
int remaining(int id, int countLimit);

}  // namespace ShopOptData

namespace SpyOptData {

void load();
void setData(const DseSpyData& message);
// The last scouting state as it came; an empty record before the first.
const DseSpyData& GetServerData();
bool received();
// Entry t (from 1) of lasttimelist; nothing when the list is shorter.
std::optional<std::int64_t> lastTime(int tier);
// Seconds left of the free-draw cool-down of tier t at the server time; 0 or less: ready. A list
// without an entry for the tier counts as never drawn free.
std::int64_t remaining(int tier, std::int64_t now);
bool freeReady(int tier, std::int64_t now);

}  // namespace SpyOptData
