/*
 * Keeps accounts, recent servers and the device identity on top of two plain text calls, get and
 * set. Account changes read the four parallel lists into Lists, edit them at one common index and
 * write them back whole; server changes do the same with the six numbered places. The device
 * identity lives in a static State that loadDeviceIdentity fills, so that call comes before the
 * getters mean anything.
 */
#include "login/LoginAccounts.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "login/LoginValidators.h"
#include "platform/Clock.h"
#include "platform/HostBridge.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"

#include <algorithm>
#include <string>

namespace LoginSystem {
namespace {

// Held in memory only. loadDeviceIdentity starts it afresh, and the setters below change it
// without touching the store.
struct State {
    std::string deviceName = "unknown";
    std::string uniqueCode;
    bool firstStart = false;
};
State& state() {
    static State s;
    return s;
}

constexpr const char* kAndroidVelmora = "com/tolvane/games/velmora/Velmora";
constexpr const char* kIosUdid = "OpenUDIDIOS";
constexpr const char* kStringSig = "()Ljava/lang/String;";

std::string keyOf(const char* stem, int n, const char* tail) {
    return std::string(stem) + std::to_string(n) + tail;
}

// The calls run from the inside out: spaces go first, and CountLimit sees the text only after all
// the other steps.
std::string cleanDeviceName(std::string_view raw) {
    return CountLimit(QuestionLimit(Comma_2Trim(CommaTrim(UnderlineTrim(SpaceTrim(raw))))));
}

// Asks the host for a text without arguments: a static Java method on Android, a class method on
// iOS. A failed call gives "", which callers treat as no answer.
std::string hostText(bool android, const char* method) {
    platform::BridgeResult r = android ? platform::HostBridge::callStaticMethod(kAndroidVelmora, method, {}, kStringSig)
                                       : platform::HostBridge::callClassMethod(kIosUdid, method);
    return r.ok ? r.value.text() : std::string();
}

// Ids compare as numbers; two texts that are no number count as equal.
bool sameId(const std::string& a, const std::string& b) {
    std::optional<double> x = Convert::asNumber(a), y = Convert::asNumber(b);
    if (!x && !y) return true;
    // At least one side is a number here, so a number and a text that is none always differ.
    return x && y && *x == *y;
}

// One index across the four vectors describes one account, so whatever inserts or erases must do
// it in all four at the same place.
struct Lists {
    std::vector<std::string> openid, account, channel, bind;
    void read() {
        openid = getOpenIdList();
        account = getUserNameList();
        channel = getChannelList();
        bind = getIsBindList();
        // Parallel lists: keep every position addressable even if one list came up short.
        std::size_t n = std::max({openid.size(), account.size(), channel.size(), bind.size()});
        // With three openids but two bind flags, bind grows to three with "" at the end.
        // eraseFirst relies on this when it erases the same index from each list.
        openid.resize(n), account.resize(n), channel.resize(n), bind.resize(n);
    }
    void write() const {
        set(OPENID_LIST, joinList(openid));
        set(ACCOUNT_LIST, joinList(account));
        set(CHANNEL_LIST, joinList(channel));
        set(ISBIND_LIST, joinList(bind));
    }
    // Compares the exact text, unlike server ids, and removes the first match only. The result
    // tells the caller whether there is anything to write.
    bool eraseFirst(const std::string& id) {
        for (std::size_t i = 0; i < openid.size(); ++i) {
            if (openid[i] != id) continue;
            openid.erase(openid.begin() + i), account.erase(account.begin() + i);
            channel.erase(channel.begin() + i), bind.erase(bind.begin() + i);
            return true;
        }
        return false;
    }
};

}  // namespace

std::string REGION_ID(int n) { return keyOf("RegionId_", n, "_Key"); }
std::string REGION_NAME(int n) { return keyOf("RegionName_", n, "_Key"); }
std::string REGION_STATE(int n) { return keyOf("RegionState_", n, "_Key"); }

std::string get(std::string_view key) { return platform::KeyValueStore::getString(std::string(key)); }
void set(std::string_view key, std::string_view value) { platform::KeyValueStore::setString(std::string(key), value); }

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> items;
    std::size_t from = 0;
    // For "a||b" this loop yields "a" and "", and leaves "b" for the check after it.
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', from)) {
        items.emplace_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    // In "a|b|" the start has reached the end of the text by now, so the closing bar adds no
    // third, empty item.
    if (from < text.size()) items.emplace_back(text.substr(from));
    return items;
}

// The bar after the last item too is what keeps empty ones: {a, ""} becomes "a||" and splits back
// into the same two. No items give "". An item must not contain "|", since nothing escapes it.
std::string joinList(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += item + "|";
    return out;
}

std::vector<std::string> getOpenIdList() { return splitList(get(OPENID_LIST)); }
std::vector<std::string> getUserNameList() { return splitList(get(ACCOUNT_LIST)); }
std::vector<std::string> getChannelList() { return splitList(get(CHANNEL_LIST)); }
std::vector<std::string> getIsBindList() { return splitList(get(ISBIND_LIST)); }

void addOpenIdToUserList(const std::string& openid, const std::string& account, bool visitor,
                         const std::string& kind, const std::string& bind) {
    if (visitor) {
        // An openid shorter than 7 bytes is taken whole. The visitor goes to its own keys and to
        // the current ones, and the named lists are left alone.
        const std::string name = Config_LocaleText::lang("panel_login_mian_text_1") + openid.substr(0, 7);
        set(OPENID_VISITOR, openid);
        set(OPENID, openid);
        set(ACCOUNT, name);
        set(ACCOUNT_VISITOR, name);
        set(CHANNEL_VISITOR, kind);
        set(CHANNEL_CUR, kind);
        set(ISBIND_VISITOR, bind);
        set(ISBIND_CUR, bind);
        return;
    }
    Lists lists;
    lists.read();
    // Dropping the old entry first keeps an openid from standing twice: with A, B, C stored,
    // adding C gives C, A, B. Its name, channel and bind flag are replaced by the new ones.
    lists.eraseFirst(openid);
    lists.openid.insert(lists.openid.begin(), openid);
    lists.account.insert(lists.account.begin(), account);
    lists.channel.insert(lists.channel.begin(), kind);
    lists.bind.insert(lists.bind.begin(), bind);
    lists.write();
    set(OPENID, openid);
    set(ACCOUNT, account);
    set(CHANNEL_CUR, kind);
    set(ISBIND_CUR, bind);
}

// The openid alone decides; the name is not looked at. After a current visitor is forgotten,
// OPENID still holds its id while OPENID_VISITOR is empty, so checkVisitor turns false.
void deleteOpenIdToUserList(const std::string& openid, const std::string&, bool visitor) {
    if (visitor) {
        for (std::string_view key : {OPENID_VISITOR, ACCOUNT_VISITOR, CHANNEL_VISITOR, ISBIND_VISITOR}) set(key, "");
        return;
    }
    Lists lists;
    lists.read();
    // An unknown openid leaves the stored lists untouched.
    if (lists.eraseFirst(openid)) lists.write();
}

// No value means there is no such position. Position 5 always has a value, which is "" when no
// visitor is stored.
std::optional<std::string> getOpenIdFromUserListByIndex(int position) {
    if (position == 5) return get(OPENID_VISITOR);
    std::vector<std::string> ids = getOpenIdList();
    // The range is checked before the step from 1-based to 0-based: position 2 reads ids[1].
    if (position < 1 || position > static_cast<int>(ids.size())) return std::nullopt;
    return ids[position - 1];
}

bool checkVisitor() { return get(OPENID_VISITOR) == get(OPENID); }

std::vector<ServerRecord> recentServers() {
    std::vector<ServerRecord> out;
    for (int n = 1; n <= RECENT_SERVERS; ++n) out.push_back({get(REGION_ID(n)), get(REGION_NAME(n)), get(REGION_STATE(n))});
    return out;
}

// Writes all six places every time. Places past the end of the list are blanked, so no old server
// stays behind, and records after the sixth are ignored.
void writeRecentServers(const std::vector<ServerRecord>& servers) {
    for (int n = 1; n <= RECENT_SERVERS; ++n) {
        ServerRecord r = n <= static_cast<int>(servers.size()) ? servers[n - 1] : ServerRecord{};
        set(REGION_ID(n), r.id);
        set(REGION_NAME(n), r.name);
        set(REGION_STATE(n), r.state);
    }
}

// The server's earlier entry is left out before it goes to the front: with 3, 7, 9 stored, adding
// "07" gives 07, 3, 9. When six other servers are stored, the sixth falls off, because
// writeRecentServers stops at six.
void AddServer(const std::string& id, const std::string& name, const std::string& state) {
    std::vector<ServerRecord> servers, stored = recentServers();
    for (const ServerRecord& r : stored)
        if (!sameId(r.id, id)) servers.push_back(r);
    while (servers.size() < RECENT_SERVERS) servers.push_back({});
    servers.insert(servers.begin(), {id, name, state});
    writeRecentServers(servers);
}

void DelServer(const std::string& id) {
    std::vector<ServerRecord> servers = recentServers();
    for (auto it = servers.begin(); it != servers.end(); ++it) {
        if (sameId(it->id, id)) {
            servers.erase(it);
            break;
        }
    }
    servers.insert(servers.begin(), ServerRecord{});
    writeRecentServers(servers);
}

void loadDeviceIdentity() {
    State& s = state();
    // Clears what an earlier call worked out, so the name is "unknown" again until the host
    // supplies one.
    s = State{};
    s.uniqueCode = get(UNIQUECODE);
    const std::string target = platform::Platform::target();
    // Linux keeps what the player chose, as the Mac does (the Windows road asks for the default
    // server at every start, and its answer overwrites the stored one), but asks for the default
    // while none is stored: the Mac's road never does, and its login screen names no server
    // until one is picked, even after a login.
    if (target == "linux") {
        s.firstStart = get(REGION).empty();
        return;
    }
    if (target == "windows") {
        s.firstStart = true;
        // The seconds of the clock serve as the code only when neither an account nor a stored
        // code exists. It is set in memory and not stored here.
        if (get(OPENID).empty() && s.uniqueCode.empty())
            s.uniqueCode = std::to_string(platform::clock().wallSeconds());
        return;
    }
    const bool android = target == "android";
    // Other platforms keep the name "unknown", the stored code and a first-start flag of false.
    if (!android && target != "ios") return;
    // A name that is empty after cleaning does not replace "unknown".
    if (std::string name = cleanDeviceName(hostText(android, "getDeviceName")); !name.empty()) s.deviceName = name;
    // On phones a first start means that no account is current. A fresh code is stored at once so
    // that later starts reuse it; if the host gave none, "" is stored and the next start asks
    // again.
    if (get(OPENID).empty()) {
        if (s.uniqueCode.empty()) {
            s.uniqueCode = hostText(android, android ? "getUUID" : "_generateFreshOpenUDID");
            set(UNIQUECODE, s.uniqueCode);
        }
        s.firstStart = true;
    }
}

std::string getDeviceName() { return state().deviceName; }
std::string GetModel() { return state().deviceName; }
std::string getUniqueCode() { return state().uniqueCode; }
std::string GetUniqueCode() { return state().uniqueCode; }
void setUniqueCode(const std::string& code) { state().uniqueCode = code; }
bool isFirstStart() { return state().firstStart; }
void setFirstStart(bool first) { state().firstStart = first; }

}  // namespace LoginSystem
