#pragma once
// The device's account store: the current account, the named accounts used on this device
// (four parallel "|"-terminated lists, most recent first), the one visitor account, the chosen
// server and the six most recent servers, plus the device name and unique code every web
// request carries. Everything is a text in the key-value store; a missing key reads as "".
// Other modules use the key globals below, never the key texts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LoginSystem {

// --- keys ---------------------------------------------------------------------------------------
inline constexpr std::string_view UNIQUECODE = "UniqueCodeKey";
inline constexpr std::string_view OPENID = "OpenIdKey";
inline constexpr std::string_view ACCOUNT = "AccountKey";
inline constexpr std::string_view CHANNEL_CUR = "Channel_cur";
inline constexpr std::string_view ISBIND_CUR = "IsBInd_cur";
inline constexpr std::string_view REGION = "RegionKey";
inline constexpr std::string_view REGIONNAME = "RegionNameKey";
inline constexpr std::string_view REGIONSTATE = "RegionStateKey";
inline constexpr std::string_view TOKEN_UNIQUE = "token_unique";
inline constexpr std::string_view OPENID_LIST = "openid_list";
inline constexpr std::string_view ACCOUNT_LIST = "AccountKey_list";
inline constexpr std::string_view CHANNEL_LIST = "Channel_list";
inline constexpr std::string_view ISBIND_LIST = "IsBind_list";
inline constexpr std::string_view OPENID_VISITOR = "OpenIdKey_visitor";
inline constexpr std::string_view ACCOUNT_VISITOR = "AccountKey_visitor";
inline constexpr std::string_view CHANNEL_VISITOR = "Channel_visitor";
inline constexpr std::string_view ISBIND_VISITOR = "IsBind_visitor";
inline constexpr std::string_view COOLPAD_CHANGEUSER = "CoolPad_ChangeUser";
inline constexpr int RECENT_SERVERS = 6;
// "RegionId_<n>_Key", "RegionName_<n>_Key", "RegionState_<n>_Key" for places 1 to 6.
std::string REGION_ID(int n);
std::string REGION_NAME(int n);
std::string REGION_STATE(int n);

// Reads and writes of the store.
std::string get(std::string_view key);
void set(std::string_view key, std::string_view value);

// --- list format ----------------------------------------------------------------------------------
// "a|b|c|" <-> {a, b, c}; empty items keep their place; a non-empty rest after the last "|" is
// one more item.
std::vector<std::string> splitList(std::string_view text);
std::string joinList(const std::vector<std::string>& items);

// --- accounts -------------------------------------------------------------------------------------
std::vector<std::string> getOpenIdList();
std::vector<std::string> getUserNameList();
std::vector<std::string> getChannelList();
std::vector<std::string> getIsBindList();

// Makes the account the current one; a named account also becomes the first of the lists
// (any earlier entry of the openid is dropped). A visitor is named "panel_login_mian_text_1"
// followed by the first 7 bytes of its openid; the name argument is not used then.
void addOpenIdToUserList(const std::string& openid, const std::string& account, bool visitor,
                         const std::string& kind, const std::string& bind);
// Forgets the account; the current-account keys stay as they are.
void deleteOpenIdToUserList(const std::string& openid, const std::string& account, bool visitor);
// Position 5 is the visitor's openid, otherwise the openid at that 1-based position.
std::optional<std::string> getOpenIdFromUserListByIndex(int position);
// True when the stored visitor openid equals the stored current one (both empty included).
bool checkVisitor();

// --- recent servers -------------------------------------------------------------------------------
struct ServerRecord {
    std::string id, name, state;
    bool operator==(const ServerRecord&) const = default;
};
// Places 1 to 6; a free place is all empty.
std::vector<ServerRecord> recentServers();
void writeRecentServers(const std::vector<ServerRecord>& servers);
// Puts the server at place 1; ids compare as numbers ("07" is 7; two non-numbers are equal).
void AddServer(const std::string& id, const std::string& name, const std::string& state);
void DelServer(const std::string& id);

// --- device identity ------------------------------------------------------------------------------
// Works out the device name, unique code and first-start flag for the platform now running.
void loadDeviceIdentity();
std::string getDeviceName();
std::string GetModel();
std::string getUniqueCode();
std::string GetUniqueCode();
void setUniqueCode(const std::string& code);
bool isFirstStart();
void setFirstStart(bool first);

}  // namespace LoginSystem
