/*
 * Keeps the guild data that replies bring and tells the guild screens what changed. The process
 * functions store a reply in one shared State and most then dispatch a GuildNews. The guild list
 * is ordered in three parts: the guilds applied to, sorted by index, then the other guilds, then a
 * row for loading more while pages remain. The applied guilds also stand in a list of their own
 * that shares the same records, so both lists have to change together. Functions that add or move
 * rows take the last row out first and put it back at the end.
 */
#include "guild/GuildOptData.h"

#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "guild/GuildHandlers.h"

#include <algorithm>

using Config_LocaleText::lang;

namespace {

// All guild state in one value, so load() can reset it with a single assignment.
struct State {
    std::vector<GuildRecordPtr> guildList;
    std::vector<GuildRecordPtr> applyList;
    // True exactly while the guild list holds the row for loading more. Code that clears or edits
    // the list has to keep the two in step.
    bool hasBottom = false;
    int listPage = 1;
    bool allData = false;
    GuildRecordPtr search;
    long long quitTime = 0;

    // Unset until guild data arrives or a setter fills them, which differs from a guild whose text
    // is empty.
    std::optional<std::string> id, name, declaration, notify;
    int medal = 0, level = 0, membercount = 0, pos = 0, donatetimes = 0, dismisstype = 0, needCheck = 0, exp = 0;
    long long dismisstime = 0;
    std::optional<long long> guildPoint;

    std::vector<GuildMemberData> members;
    std::vector<GuildApplyData> applicants;
    std::vector<GuildLogData> logs;

    bool toOpenJoin = false, toOpenManage = false;
    bool joinOpen = false, manageOpen = false, infoOpen = false, memberOpen = false, shopOpen = false,
         contriOpen = false;
};

// Built at the first call, so it does not depend on the order in which other static objects are
// set up.
State& st() {
    static State s;
    return s;
}

// Changes the message it is given, so callers pass a copy rather than the reply itself.
void fillDeclaration(GuildData& d) {
    if (d.annoucement().empty()) d.set_annoucement(lang("panel_guild_noDeclaration"));
}

// Has to run before rows are appended or moved, or new guilds would land behind the row for
// loading more.
void removeBottom() {
    State& s = st();
    if (!s.hasBottom) return;
    s.guildList.erase(std::remove_if(s.guildList.begin(), s.guildList.end(),
                                     [](const GuildRecordPtr& r) { return r->isBottom; }),
                      s.guildList.end());
    s.hasBottom = false;
}

// Does nothing once the last page is in or when the row is already there, so calling it twice adds
// no second row. The id "0" only fills the field; lookups skip the row by its isBottom mark.
void addBottomIfNeeded() {
    State& s = st();
    if (s.allData || s.hasBottom) return;
    auto more = std::make_shared<GuildRecord>();
    more->isBottom = true;
    more->data.set_id("0");
    more->data.set_index(0);
    more->data.set_name("0");
    s.guildList.push_back(std::move(more));
    s.hasBottom = true;
}

// Where a guild of that index goes in the applied block: before the first applied guild with a
// greater index, else at the block's end. The block is the head of the guild list.
std::size_t appliedSlot(int index) {
    // With applied indexes 2, 5 and 9, index 7 gives slot 2, before the 9. Index 5 also gives slot
    // 2: an equal index goes behind the one already there.
    const auto& applied = st().applyList;
    for (std::size_t i = 0; i < applied.size(); ++i)
        if (applied[i]->data.index() > index) return i;
    return applied.size();
}

// One slot serves both lists because the applied block heads the guild list in the same order. The
// record must already be out of both, or it would appear twice and shift the slot. The bound keeps
// the insert inside a guild list shorter than the slot.
void putIntoAppliedBlock(const GuildRecordPtr& r) {
    State& s = st();
    const std::size_t at = appliedSlot(r->data.index());
    s.applyList.insert(s.applyList.begin() + static_cast<std::ptrdiff_t>(at), r);
    s.guildList.insert(s.guildList.begin() + static_cast<std::ptrdiff_t>(std::min(at, s.guildList.size())), r);
}

// Removes the first match only. For records the comparison is between pointers, so another record
// with the same guild id is left alone.
template <class T>
void eraseOne(std::vector<T>& v, const T& item) {
    if (auto it = std::find(v.begin(), v.end(), item); it != v.end()) v.erase(it);
}

// Skips the row for loading more, so its filler id cannot be taken for a guild. Gives null when
// the guild is not on a page loaded so far.
GuildRecordPtr listedById(const std::string& id) {
    for (const auto& r : st().guildList)
        if (!r->isBottom && r->data.id() == id) return r;
    return nullptr;
}

}  // namespace

namespace GuildOptData {

namespace {
// The guild's screens redraw what a reply brought, each where it is open.
void tell(GuildNews news) { EventManager::dispatchGameEvent(EventDefines::EVENT_GUILD_DATA_FLAG, news); }
}  // namespace

// Also clears the open marks and sets the list page back to 1.
void load() {
    st() = State{};
    GuildHandlers::registerGuildHandlers();
}

GuildRecordPtr newRecord(const GuildData& data, bool isApply, int camp) {
    auto r = std::make_shared<GuildRecord>();
    r->data = data;
    r->isApply = isApply;
    r->camp = camp;
    return r;
}

const std::vector<GuildRecordPtr>& getGuildList() { return st().guildList; }

GuildRecordPtr getGuildByIndex(int row) {
    const auto& l = st().guildList;
    return row >= 1 && static_cast<std::size_t>(row) <= l.size() ? l[static_cast<std::size_t>(row - 1)] : nullptr;
}

GuildRecordPtr getGuildById(const std::string& id) { return listedById(id); }

bool isApplyById(const std::string& id) {
    for (const auto& r : st().applyList)
        if (r->data.id() == id) return true;
    return false;
}

const std::vector<GuildRecordPtr>& getApplyGuildList() { return st().applyList; }
GuildRecordPtr getSearchData() { return st().search; }
const std::vector<GuildMemberData>& getMemberList() { return st().members; }

// The pointer leads into the stored vector and is good only until the next member list arrives, so
// look the member up again instead of keeping it.
const GuildMemberData* getMemberByIndex(int row) {
    const auto& l = st().members;
    return row >= 1 && static_cast<std::size_t>(row) <= l.size() ? &l[static_cast<std::size_t>(row - 1)] : nullptr;
}

const std::vector<GuildApplyData>& getApplylist() { return st().applicants; }
const std::vector<GuildLogData>& getLogList() { return st().logs; }

void processApplyData(const google::protobuf::RepeatedPtrField<GuildData>& guilds) {
    State& s = st();
    // The applied guilds start the list afresh, so they count only on page 1; on a later page they
    // would wipe the rows already loaded. For the same reason this has to run before
    // processListData() adds the first page.
    if (s.listPage != 1) return;
    std::vector<GuildData> sorted(guilds.begin(), guilds.end());
    // Sorted by index, as appliedSlot() relies on that order. Guilds with equal indexes keep the
    // order of the reply.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GuildData& a, const GuildData& b) { return a.index() < b.index(); });
    s.guildList.clear();
    s.applyList.clear();
    // Clearing the list took the row for loading more with it.
    s.hasBottom = false;
    for (GuildData& d : sorted) {
        fillDeclaration(d);
        auto r = newRecord(d, true);
        // The same record goes into both lists, so a changed mark shows in either.
        s.applyList.push_back(r);
        s.guildList.push_back(r);
    }
}

void processListData(const google::protobuf::RepeatedPtrField<GuildData>& guilds) {
    State& s = st();
    // A page that is not full is the last one. If the last page happens to be full, the row for
    // loading more stays until a shorter page comes.
    if (guilds.size() < PAGE_SIZE) s.allData = true;
    removeBottom();
    for (const GuildData& g : guilds) {
        // Guilds applied to already stand at the head of the list and would otherwise show twice.
        if (isApplyById(g.id())) continue;
        GuildData d = g;
        fillDeclaration(d);
        s.guildList.push_back(newRecord(d, false));
    }
    addBottomIfNeeded();
    tell(s.listPage != 1 ? GuildNews::ListPage : GuildNews::FirstPage);
}

void setQuitTime(long long t) { st().quitTime = t; }
long long getQuitTime() { return st().quitTime; }

// Marks a guild as applied to and moves it into the applied block. The search result may be a
// separate record for the same guild, so it is marked on its own.
void insertDataById(const std::string& guildId) {
    State& s = st();
    removeBottom();
    GuildRecordPtr listed = listedById(guildId);
    if (s.search && s.search->data.id() == guildId) {
        s.search->isApply = true;
        // A guild found by search and also listed is marked and moved as its list row below: left
        // where it was, unmarked, its row would still offer to apply to a guild already applied to,
        // and a tap there would send a second application.
        if (!listed) {
            // A repeated reply for the same guild finds it in the block and does not insert it
            // again.
            if (!isApplyById(guildId)) putIntoAppliedBlock(s.search);
            addBottomIfNeeded();
            tell(GuildNews::Applied);
            return;
        }
    }
    // Known neither from the list nor from the search: no row changes, so only the last row is put
    // back and no news goes out.
    if (!listed) {
        addBottomIfNeeded();
        return;
    }
    listed->isApply = true;
    // Out of both lists before the slot is worked out. With 2 and 9 applied, a listed guild of
    // index 5 gets slot 1, and the list then starts 2, 5, 9.
    eraseOne(s.guildList, listed);
    eraseOne(s.applyList, listed);
    putIntoAppliedBlock(listed);
    addBottomIfNeeded();
    tell(GuildNews::Applied);
}

// Undoes an application: the guild leaves the applied block and returns among the other guilds by
// its index.
void removeDataById(const std::string& guildId) {
    State& s = st();
    removeBottom();
    if (s.search && s.search->data.id() == guildId) s.search->isApply = false;
    s.applyList.erase(std::remove_if(s.applyList.begin(), s.applyList.end(),
                                     [&](const GuildRecordPtr& r) { return r->data.id() == guildId; }),
                      s.applyList.end());
    GuildRecordPtr listed = listedById(guildId);
    if (!listed) {
        addBottomIfNeeded();
        return;
    }
    listed->isApply = false;
    eraseOne(s.guildList, listed);
    // Rows still applied to are passed over, or the guild could land inside the block. With 2, 6,
    // 9 applied and 4, 8 behind them, removing 6 gives 2, 9, 4, 6, 8. With no greater index it
    // goes to the end, which is why the last row was taken out above.
    auto at = std::find_if(s.guildList.begin(), s.guildList.end(), [&](const GuildRecordPtr& r) {
        return !r->isApply && r->data.index() > listed->data.index();
    });
    s.guildList.insert(at, listed);
    addBottomIfNeeded();
    tell(GuildNews::Applied);
}

void processSearchData(const DseSearchGuild& msg) {
    State& s = st();
    // An id of one character or none means no guild was found. The earlier search result stays in
    // place and no news is sent.
    if (msg.data().id().size() <= 1) {
        GlobalSystem::toastKey("panel_guild_notFound");
        return;
    }
    GuildData d = msg.data();
    fillDeclaration(d);
    // A new record even when the guild is also listed, which is why the apply functions above
    // update both.
    s.search = newRecord(d, isApplyById(d.id()), msg.camp());
    tell(GuildNews::Search);
}

void processData(const DseGuildData& msg) {
    State& s = st();
    s.id = msg.id();
    // An empty id is stored, but the other fields keep their values and no screen is told.
    if (msg.id().empty()) return;
    s.name = msg.name();
    s.medal = msg.medal();
    s.level = msg.level();
    s.exp = msg.activepoint();
    s.declaration = msg.declaration().empty() ? lang("panel_guild_noDeclaration") : msg.declaration();
    s.notify = msg.notify().empty() ? lang("panel_guild_noNotify") : msg.notify();
    s.pos = msg.pos();
    s.membercount = msg.membercount();
    s.donatetimes = msg.donatetimes();
    s.dismisstime = msg.dismisstime();
    s.dismisstype = msg.dismisstype();
    s.needCheck = msg.verifyoption();
    s.guildPoint = msg.guildpoint();
    s.logs.clear();
    // Each entry goes in at the front, which turns the reply's order round: a, b, c is stored as
    // c, b, a.
    for (const GuildLogData& l : msg.loglist()) s.logs.insert(s.logs.begin(), l);
    tell(GuildNews::Data);
}

void processMemberList(const google::protobuf::RepeatedPtrField<GuildMemberData>& members) {
    State& s = st();
    // Replaces the whole list, which ends the life of pointers given out by getMemberByIndex().
    // The member card draws from its row number again on the news below.
    s.members.assign(members.begin(), members.end());
    tell(GuildNews::Members);
}

void processApprovalList(const google::protobuf::RepeatedPtrField<GuildApplyData>& applicants) {
    State& s = st();
    // Taken before the list is replaced, for the toast below.
    const bool hadAny = !s.applicants.empty();
    s.applicants.assign(applicants.begin(), applicants.end());
    // With the screen closed the applicants are stored quietly, with no redraw and no toast.
    if (!s.manageOpen) return;
    tell(GuildNews::Applicants);
    // The toast comes only when the list was empty before and still is. Going from one applicant
    // to none, as after refusing the last, stays silent.
    if (!hadAny && s.applicants.empty())
        GlobalSystem::toastKey("panel_guild_noApproval");
}

std::optional<std::string> getGuildId() { return st().id; }
void setGuildId(std::optional<std::string> id) { st().id = std::move(id); }
std::optional<std::string> getGuildName() { return st().name; }
void setGuildName(std::optional<std::string> v) { st().name = std::move(v); }
int getGuildMedal() { return st().medal; }
void setGuildMedal(int v) { st().medal = v; }
int getGuildLevel() { return st().level; }
void setGuildLevel(int v) { st().level = v; }
std::optional<std::string> getGuildDeclaration() { return st().declaration; }
void setGuildDeclaration(std::optional<std::string> v) { st().declaration = std::move(v); }
std::optional<std::string> getGuildNotify() { return st().notify; }
void setGuildNotify(std::optional<std::string> v) { st().notify = std::move(v); }
int getGuildMembercount() { return st().membercount; }
void setGuildMembercount(int v) { st().membercount = v; }
int getGuildDonatetimes() { return st().donatetimes; }
void setGuildDonatetimes(int v) { st().donatetimes = v; }
int getGuildPos() { return st().pos; }
void setGuildPos(int v) { st().pos = v; }
long long getGuildDismisstime() { return st().dismisstime; }
void setGuildDismisstime(long long v) { st().dismisstime = v; }
int getGuildDismisstype() { return st().dismisstype; }
void setGuildDismisstype(int v) { st().dismisstype = v; }
int getNeedCheck() { return st().needCheck; }
void setNeedCheck(int v) { st().needCheck = v; }
int getGuildExp() { return st().exp; }
void setGuildExp(int v) { st().exp = v; }
// Reads as 0 until a value has arrived.
long long getGuildPoint() { return st().guildPoint.value_or(0); }
void setGuildPoint(long long v) { st().guildPoint = v; }

// Set this before the replies for that page are processed: it decides whether the applied guilds
// restart the list and which news the page sends.
void setGuildListPage(int page) { st().listPage = page; }
int getGuildListPage() { return st().listPage; }
// Turning this off lets the row for loading more come back at the next list change; the list
// itself is not touched here.
void setIsAllData(bool on) { st().allData = on; }
bool getIsAllData() { return st().allData; }
void setIsToOpenJoin(bool on) { st().toOpenJoin = on; }
bool getIsToOpenJoin() { return st().toOpenJoin; }
void setIsToOpenManage(bool on) { st().toOpenManage = on; }
bool getIsToOpenManage() { return st().toOpenManage; }
void setJoinIsOpen(bool on) { st().joinOpen = on; }
bool getJoinIsOpen() { return st().joinOpen; }
void setManageIsOpen(bool on) { st().manageOpen = on; }
bool getManageIsOpen() { return st().manageOpen; }
void setInfoIsOpen(bool on) { st().infoOpen = on; }
bool getInfoIsOpen() { return st().infoOpen; }
void setMemberIsOpen(bool on) { st().memberOpen = on; }
bool getMemberIsOpen() { return st().memberOpen; }
void setShopIsOpen(bool on) { st().shopOpen = on; }
bool getShopIsOpen() { return st().shopOpen; }
void setContriIsOpen(bool on) { st().contriOpen = on; }
bool getContriIsOpen() { return st().contriOpen; }

}  // namespace GuildOptData
