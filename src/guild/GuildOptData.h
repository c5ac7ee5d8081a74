#pragma once
// The client's memory of the guild: the paged list of guilds a player without a guild browses
// (the guilds applied to first, by index, then the loaded pages, then the more row while pages
// remain), the last search result, the own guild with its members, applicants and log, the time
// the player last left a guild, and the flags by which the guild building, the reply handlers
// and the guild screens tell each other which screen is to open or is open. Filled by the reply
// handlers; the open screens are asked to redraw when their data arrives. Nothing is stored on
// the device.

#include "guild.pb.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DseGuildData;
class DseSearchGuild;

// A guild row of the list, or the search result. The applied list and the guild list share the
// same records, so a mark set on one shows in the other.
struct GuildRecord {
    GuildData data;
    bool isApply = false;
    int camp = 0;           // search result only
    bool isBottom = false;  // the more row: id "0", index 0, name "0"
};
using GuildRecordPtr = std::shared_ptr<GuildRecord>;

namespace GuildOptData {

// What a reply brought the guild's screens (EVENT_GUILD_DATA_FLAG's payload), each screen redrawing
// what it shows of it where it is open: a further page of the guild list, the list's first page, a
// guild marked or unmarked as applied to, a search's result, the guild's own data, its members,
// its applicants.
enum class GuildNews { ListPage, FirstPage, Applied, Search, Data, Members, Applicants };

inline constexpr int PAGE_SIZE = 50;

void load();

// --- records and lists ---------------------------------------------------------------------
GuildRecordPtr newRecord(const GuildData& data, bool isApply, int camp = 0);
const std::vector<GuildRecordPtr>& getGuildList();
// Row number counted from 1, the more row included; null past the end.
GuildRecordPtr getGuildByIndex(int row);
GuildRecordPtr getGuildById(const std::string& id);
bool isApplyById(const std::string& id);
const std::vector<GuildRecordPtr>& getApplyGuildList();
GuildRecordPtr getSearchData();
const std::vector<GuildMemberData>& getMemberList();
const GuildMemberData* getMemberByIndex(int row);
const std::vector<GuildApplyData>& getApplylist();
const std::vector<GuildLogData>& getLogList();

// --- filled from replies -------------------------------------------------------------------
void processApplyData(const google::protobuf::RepeatedPtrField<GuildData>& guilds);
void processListData(const google::protobuf::RepeatedPtrField<GuildData>& guilds);
void setQuitTime(long long t);
long long getQuitTime();
void insertDataById(const std::string& guildId);
void removeDataById(const std::string& guildId);
void processSearchData(const DseSearchGuild& msg);
void processData(const DseGuildData& msg);
void processMemberList(const google::protobuf::RepeatedPtrField<GuildMemberData>& members);
void processApprovalList(const google::protobuf::RepeatedPtrField<GuildApplyData>& applicants);

// --- the own guild -------------------------------------------------------------------------
// None until a DseGuildData came; empty once one said the player has no guild.
std::optional<std::string> getGuildId();
void setGuildId(std::optional<std::string> id);
std::optional<std::string> getGuildName();
void setGuildName(std::optional<std::string> v);
int getGuildMedal();
void setGuildMedal(int v);
int getGuildLevel();
void setGuildLevel(int v);
std::optional<std::string> getGuildDeclaration();
void setGuildDeclaration(std::optional<std::string> v);
std::optional<std::string> getGuildNotify();
void setGuildNotify(std::optional<std::string> v);
int getGuildMembercount();
void setGuildMembercount(int v);
int getGuildDonatetimes();
void setGuildDonatetimes(int v);
int getGuildPos();
void setGuildPos(int v);
long long getGuildDismisstime();
void setGuildDismisstime(long long v);
int getGuildDismisstype();
void setGuildDismisstype(int v);
int getNeedCheck();
void setNeedCheck(int v);
int getGuildExp();
void setGuildExp(int v);
// The player's guild points, the currency of the guild shop; 0 before the first DseGuildData.
long long getGuildPoint();
void setGuildPoint(long long v);

// --- paging, requests and open marks -------------------------------------------------------
void setGuildListPage(int page);
int getGuildListPage();
void setIsAllData(bool on);
bool getIsAllData();
void setIsToOpenJoin(bool on);
bool getIsToOpenJoin();
void setIsToOpenManage(bool on);
bool getIsToOpenManage();
void setJoinIsOpen(bool on);
bool getJoinIsOpen();
void setManageIsOpen(bool on);
bool getManageIsOpen();
void setInfoIsOpen(bool on);
bool getInfoIsOpen();
void setMemberIsOpen(bool on);
bool getMemberIsOpen();
void setShopIsOpen(bool on);
bool getShopIsOpen();
void setContriIsOpen(bool on);
bool getContriIsOpen();

}  // namespace GuildOptData
