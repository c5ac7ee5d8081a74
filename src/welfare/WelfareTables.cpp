/*
 * Turns the cells of the welfare text files into row structs and serves them by key. Each row
 * constructor picks its cells by column number, with the key in column 1, so a change to a file's
 * columns needs the same change here. Each library namespace wraps one table: processData passes
 * it a file and the getters look rows up. They forward to a ListedTable, except
 * MonthRewardDataLib, which keeps its own state to hold a parsed time beside its table.
 */
#include "welfare/WelfareTables.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "platform/Clock.h"

#include <algorithm>
#include <optional>
#include <string_view>

using LibraryManager::intAt;
using LibraryManager::textAt;

namespace {

// A locale column: the text of the table's key for that column and the row's id cell.
std::string localeAt(const LibraryManager::Fields& f, int column, const std::string& table) {
    // The locale cell of the row itself is not read; only the column number and the id text in
    // column 1 go into the lookup.
    return Config_LocaleText::transConfig(table, column, textAt(f, 1));
}

}  // namespace

ActivityitemRow::ActivityitemRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)), name(localeAt(f, 2, table)), type(intAt(f, 3)), quality(intAt(f, 4)), canStack(intAt(f, 5)),
      pvTime(intAt(f, 6)), pvDate(textAt(f, 7)), saleType(intAt(f, 8)), saleValue(intAt(f, 9)), autoUse(intAt(f, 10)),
      icon(textAt(f, 11)), desc(localeAt(f, 12, table)) {
    // Set in the body because key is declared before id and so is initialised first; key(id) in
    // the list would read id too early. The other rows that have both read column 1 twice.
    key = id;
}

GiftDayRow::GiftDayRow(const LibraryManager::Fields& f, const std::string&) : key(intAt(f, 1)), reward_1(intAt(f, 2)) {}

// The time stays text here; getRegisterTime parses that of day 1 alone.
MonthRewardRow::MonthRewardRow(const LibraryManager::Fields& f, const std::string&)
    : key(intAt(f, 1)), day(intAt(f, 1)), reward_1(intAt(f, 2)), time(textAt(f, 3)) {}

GrowUpRow::GrowUpRow(const LibraryManager::Fields& f, const std::string&)
    : key(intAt(f, 1)), id(intAt(f, 1)), level(intAt(f, 2)), cash(intAt(f, 3)) {}

CashTierRow::CashTierRow(const LibraryManager::Fields& f, const std::string&)
    : key(intAt(f, 1)), id(intAt(f, 1)), cashCount(intAt(f, 2)), reward(intAt(f, 3)) {}

InvitersPointsRewardRow::InvitersPointsRewardRow(const LibraryManager::Fields& f, const std::string&)
    : key(intAt(f, 1)), id(intAt(f, 1)), point(intAt(f, 2)), reward(intAt(f, 3)) {}

SevendaysexchangeRow::SevendaysexchangeRow(const LibraryManager::Fields& f, const std::string&)
    : key(intAt(f, 1)), id(intAt(f, 1)), itemid(intAt(f, 2)), itemcount(intAt(f, 3)), vipitemid(intAt(f, 4)),
      vipitemcount(intAt(f, 5)), viplevel(intAt(f, 6)), playerlevel(intAt(f, 7)) {}

// The key is the goods index in column 1, not the shop id in column 2. Column 6 is not read: the
// cost starts at column 7.
MisteryShopDropRow::MisteryShopDropRow(const LibraryManager::Fields& f, const std::string&)
    : key(intAt(f, 1)), index(intAt(f, 1)), id(intAt(f, 2)), type(intAt(f, 3)), item(intAt(f, 4)), count(intAt(f, 5)),
      costType(intAt(f, 7)), costValue(intAt(f, 8)) {}

MonthSignInRow::MonthSignInRow(const LibraryManager::Fields& f, const std::string&)
    : key(intAt(f, 1)), id(intAt(f, 1)), month(intAt(f, 2)), index(intAt(f, 3)), type(intAt(f, 4)), item(intAt(f, 5)),
      count(intAt(f, 6)), vip(intAt(f, 7)), effect(intAt(f, 8)) {}

namespace ActivityitemLib {
using Table = ListedTable<ActivityitemRow, "activityitem.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const ActivityitemRow* getItemById(int id) { return Table::find(id); }
const std::map<int, ActivityitemRow>& getItemList() { return Table::rows(); }
}  // namespace ActivityitemLib

// The three gift-by-key tables share a row type, each with a table of its own.
namespace SignInRewardDataLib {
using Table = ListedTable<GiftDayRow, "signInReward.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const GiftDayRow* getListByGiftId(int day) { return Table::find(day); }
}  // namespace SignInRewardDataLib

namespace LevelRewardDataLib {
using Table = ListedTable<GiftDayRow, "levelReward.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const GiftDayRow* getListByGiftId(int level) { return Table::find(level); }
// A std::map iterates in rising key order, so callers meet the gifts from the lowest level up.
const std::map<int, GiftDayRow>& getDataList() { return Table::rows(); }
}  // namespace LevelRewardDataLib

namespace VipRewardDataLib {
using Table = ListedTable<GiftDayRow, "vipReward.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const GiftDayRow* getListByGiftId(int vipLevel) { return Table::find(vipLevel); }
}  // namespace VipRewardDataLib

namespace MonthRewardDataLib {
namespace {
// An empty registerTime means not parsed yet, which keeps it apart from a parsed result of 0.
struct State {
    DataTable<MonthRewardRow> table;
    std::optional<long long> registerTime;
};
State& st() {
    static State s;
    return s;
}

// Days from 1970-01-01 to a Gregorian date, in integers only. Years are counted from March, which
// puts the leap day last, and grouped in eras of 400 years, or 146097 days. For 2014-09-01: era 5,
// yoe 14, doy 184, doe 5297, so 730485 + 5297 - 719468 = 16314.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February belong to the March-based year that began the year before.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: year -1 gives era -1 and
    // yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The month becomes 0 for March up to 11 for February; m is unsigned, so adding -3 wraps round
    // to the right value. (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// "Y-M-D-h:m:s" read as the device's local wall time; 0 for another form, or for a field that no
// int holds.
long long parseLocal(const std::string& text) {
    int f[6] = {};
    std::string_view rest = text;
    for (int i = 0; i < 6; ++i) {
        // The search starts at 1 so that a leading sign is not taken for a separator. The last
        // field runs to the end of the text.
        const std::size_t end = i == 5 ? rest.size() : rest.find(i < 3 ? '-' : ':', 1);
        if (end == std::string_view::npos) return 0;
        const std::string_view piece = rest.substr(0, end);
        // Strips one sign at most for the digit check; a lone sign or an empty field leaves
        // nothing and is rejected.
        const std::string_view digits = piece.substr(!piece.empty() && (piece[0] == '-' || piece[0] == '+'));
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        const auto v = Convert::asInt(piece);
        if (!v) return 0;
        f[i] = *v;
        // Drops the field with its separator. For the last field end + 1 is past the end, and
        // remove_prefix must not be given more than the size.
        rest.remove_prefix(std::min(rest.size(), end + 1));
    }
    const int y = f[0], mo = f[1], d = f[2], h = f[3], mi = f[4], s = f[5];
    // The day is held to 31 whatever the month, so 2014-02-31 counts on to 3 March. Hours, minutes
    // and seconds have no range test and are simply added.
    if (mo < 1 || mo > 12 || d < 1 || d > 31) return 0;
    const long long wall = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600LL +
                           mi * 60LL + s;
    // The offset at the instant itself: taken at the wall time first, then at the instant it gives.
    const long long guess = wall - platform::clock().utcOffsetSeconds(wall);
    // With a constant offset of 28800, the wall time 2014-09-01 00:00:00, or 1409529600, gives
    // 1409500800. The second lookup changes the result only when the offset differs between the
    // two instants, as around a daylight-saving switch.
    return wall - platform::clock().utcOffsetSeconds(guess);
}
}  // namespace
void load() {
    // Clears the cached time together with the table, so day 1 is parsed again after a reload.
    st() = State{};
    LibraryManager::registerTable("monthReward.txt", processData);
}
void processData(const std::string& folder, const std::string& fileName) { st().table.processData(folder, fileName); }
const MonthRewardRow* getListByGiftId(int day) { return st().table.find(day); }
long long getRegisterTime() {
    // A 0 is cached as well, so a call before the table is filled would fix the answer at 0 until
    // load() runs again.
    if (!st().registerTime) {
        const MonthRewardRow* first = st().table.find(1);
        st().registerTime = first ? parseLocal(first->time) : 0;
    }
    return *st().registerTime;
}
}  // namespace MonthRewardDataLib

namespace GrowUpDataLib {
using Table = ListedTable<GrowUpRow, "growUpPlan.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const GrowUpRow* getListById(int step) { return Table::find(step); }
const std::map<int, GrowUpRow>& getDataList() { return Table::rows(); }
}  // namespace GrowUpDataLib

namespace RechargeRewardDataLib {
using Table = ListedTable<CashTierRow, "rechargeReward.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const CashTierRow* getListByGiftId(int id) { return Table::find(id); }
const std::map<int, CashTierRow>& getDataList() { return Table::rows(); }
}  // namespace RechargeRewardDataLib

namespace CostRewardDataLib {
using Table = ListedTable<CashTierRow, "costReward.txt">;
// Shares CashTierRow with the recharge rewards; the file name as template argument makes this a
// separate ListedTable type.
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const CashTierRow* getListByGiftId(int id) { return Table::find(id); }
const std::map<int, CashTierRow>& getDataList() { return Table::rows(); }
}  // namespace CostRewardDataLib

namespace InvitersPointsRewardDataLib {
using Table = ListedTable<InvitersPointsRewardRow, "InvitersPointsReward.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const InvitersPointsRewardRow* getDataByid(int id) { return Table::find(id); }
const std::map<int, InvitersPointsRewardRow>& getDataList() { return Table::rows(); }
}  // namespace InvitersPointsRewardDataLib

namespace SevendaysexchangeDataLib {
using Table = ListedTable<SevendaysexchangeRow, "Sevendaysexchange.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
// SevendayOptData keeps the returned pointer in its entries, so the row has to stay in place as
// long as they are used.
const SevendaysexchangeRow* getListById(int id) { return Table::find(id); }
const std::map<int, SevendaysexchangeRow>& getDataList() { return Table::rows(); }
}  // namespace SevendaysexchangeDataLib

namespace MisteryShopDropLib {
using Table = ListedTable<MisteryShopDropRow, "misteryShopDropData.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const MisteryShopDropRow* getDataByIndex(int index) { return Table::find(index); }
}  // namespace MisteryShopDropLib

namespace MonthSignInLib {
using Table = ListedTable<MonthSignInRow, "monthSignIn.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const MonthSignInRow* getDataByindex(int id) { return Table::find(id); }
// Ids have to run without gaps across all months: with rows 1, 2, 3 and 5 the walk stops at 4 and
// row 5 is in no month's list. The pointers lead into the table, and a month without rows gives an
// empty list.
std::vector<const MonthSignInRow*> getDayListByMonth(int month) {
    std::vector<const MonthSignInRow*> out;
    for (int id = 1;; ++id) {
        const MonthSignInRow* r = Table::find(id);
        if (!r) break;
        // The walk goes on past the month's last row, so the rows of a month need not stand
        // together.
        if (r->month == month) out.push_back(r);
    }
    return out;
}
}  // namespace MonthSignInLib
