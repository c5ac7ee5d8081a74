// The stand-in's guilds: the server's guild list, the player's applications and own guild with
// its members, applicants, log, donations and ranks. From the scenario's "guild" section:
//   "guild": {"guilds": [{"id": "70001", "index": 1, "name": "Iron Tide", "declaration": "",
//                         "notify": "", "level": 3, "medal": 4, "camp": 1, "verify": 1, "exp": 2500,
//                         "members": [{"uid": "20001", "name": "Isolde Marr", "face": 103, "pos": 0,
//                                      "level": 24, "power": 5200, "online": true}],
//                         "applicants": [{"uid": "20004", "name": "Wren Dalby", "level": 9}],
//                         "logs": [{"name": "Isolde Marr", "type": 9, "param": [], "ago": 3600}],
//                         "extra": 0}, ...],
//             "mine": "70001", "pos": 2, "applied": ["70003"], "quitAgo": 0, "guildpoint": 500,
//             "joiner": {"uid": "20005", "name": "Ned Farrow", "level": 19, "chat": "Room for one more?"}}
// "extra" counts members that the list shows without rows. "mine" makes the player a member of
// that guild at position "pos". The joiner applies to a guild the player founds or joins, and
// says hello on the guild channel. Guild ids are five digits.
//
// Result codes: apply 3 already in a guild, 4 guild full, 5 left a guild less than 10800 s ago,
// 6 another camp, 7 five applications pending, 2 already applied; cancel 1 not applied; create 3
// already in a guild, 1 name taken, 2 bad name; approval 3 position too low, 6 applicant gone,
// 8 guild full; donation 1 no guild, 5 donated today; deputy 4 two deputies already, 3 not the
// leader; expel 3 position too low; quit 1 the leader of a guild with other members; upgrade 4
// too little exp, 6 top level, 3 position too low; badge 3 position too low. The levels' exp and
// member limits are those of "guild.txt", the donation tiers' guild exp and points those of
// "guildContribute.txt".
// What play changes stays with the player, kept in this section's form with a few more fields:
// "self" marks the player's own member row, "at" a log's time, "quitAt" the time he left a guild,
// "donatetimes" the donations of the day and "nextId" the id of the next guild founded.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"

#include "guild.pb.h"
#include "player.pb.h"
#include "social.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standin {

namespace {

// Answers the client's guild requests from one in-memory state: the guild list, the player's
// membership and pending applications, and his points. makeState builds that state from the
// "guild" section and guildSection writes it back in the same form. Each request finds the
// player's guild through mine and his rights through myPos, where a lower position means more
// rights, then changes the state and answers. A change is answered with a result code, not with
// new lists, so the guild's data, members and applicants go out only when asked for. Guilds are
// stored by value in a vector, so a Guild pointer or reference is good only until that vector
// grows or shrinks.
constexpr int kPageSize = 50;
constexpr std::int64_t kReapplyWait = 10800;
// Counts pending applications only: a guild that admits at once is entered even with five of them
// open.
constexpr std::size_t kApplyLimit = 5;

// One row of "guild.txt", keyed by its level in Tables. The exp is what a guild needs to rise to
// this level, so upgrade reads the row of the next level, not of the present one.
struct Level {
    int exp = 0, count = 0;  // guild exp needed, member limit
};
// What one donation yields: exp goes to the guild, point to the player's own balance and to his
// member row.
struct Tier {
    int exp = 0, point = 0;  // guild exp and guild points a donation gives
};
struct Tables {
    std::map<int, Level> levels;
    std::map<int, Tier> tiers;  // by donation type
};

// Builds both tables from the configuration folder, keyed by column 1. Should a key occur twice,
// the later row replaces the earlier.
Tables readTables() {
    using LibraryManager::intAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "guild.txt").rows)
        t.levels[intAt(f, 1)] = {intAt(f, 2), intAt(f, 3)};
    for (const auto& f : LibraryManager::parse(folder, "guildContribute.txt").rows)
        t.tiers[intAt(f, 1)] = {intAt(f, 5), intAt(f, 6)};
    return t;
}

// Highest level in the table, from the map's key order; 0 for an empty table, which makes upgrade
// answer 6 for a guild of any level from 0 up.
int topLevel(const Tables& t) { return t.levels.empty() ? 0 : t.levels.rbegin()->first; }

// The member limit of a guild's level, the levels below the first and above the top counting as those.
int memberLimit(const Tables& t, int level) {
    // Must come before the clamp, which needs a first and a last level. A limit of 0 makes every
    // guild count as full.
    if (t.levels.empty()) return 0;
    // With levels 1 to 10, a guild of level 0 gets the limit of level 1 and one of level 12 that
    // of level 10. A gap inside the table still finds no row and gives 0.
    const auto it = t.levels.find(std::clamp(level, t.levels.begin()->first, topLevel(t)));
    return it == t.levels.end() ? 0 : it->second.count;
}

// One guild with its rows. A verify of 1 admits whoever applies at once, 0 leaves him among the
// applicants. Member positions are 0 for the leader, 1 for a deputy and 2 for a plain member.
struct Guild {
    std::string id, name, declaration, notify;
    int index = 0, level = 1, medal = 1, camp = 1, verify = 0, exp = 0, extra = 0;
    std::vector<GuildMemberData> members;
    std::vector<GuildApplyData> applicants;
    std::vector<GuildLogData> logs;
    // The number checked against the level's limit and shown to the client. Three rows and an
    // extra of 20 make 23, though the member list carries only the three.
    int memberCount() const { return static_cast<int>(members.size()) + extra; }
};

struct Joiner {
    std::string uid, name, chat;
    int level = 1, face = 0, power = 0;
};

// Everything play can change. A quitTime of 0 means there is no wait before joining, and
// donatetimes is 0 until the player has donated. The applied list holds guild ids, matched by the
// player's row among each guild's applicants, so both sides have to be changed together.
struct GuildState {
    std::vector<Guild> guilds;  // by index
    std::string mine;           // the player's guild id, empty for none
    std::vector<std::string> applied;
    std::int64_t quitTime = 0;
    int donatetimes = 0;
    int guildpoint = 0;
    std::optional<Joiner> joiner;
    int nextId = 70001;
};

// Reads a scenario row or a kept one alike: fields a short scenario row leaves out get defaults,
// among them level 1, position 2 (plain member) and online.
GuildMemberData memberOf(const nlohmann::json& j) {
    GuildMemberData m;
    m.set_uid(textOr(j, "uid"));
    m.set_name(textOr(j, "name"));
    m.set_face(intOf(j, "face", 0));
    m.set_power(intOf(j, "power", 0));
    m.set_level(intOf(j, "level", 1));
    m.set_pos(intOf(j, "pos", 2));
    m.set_online(boolOf(j, "online", true));
    m.set_totalcontribute(intOf(j, "totalcontribute", 0));
    m.set_contribute(intOf(j, "contribute", 0));
    m.set_donatetype(intOf(j, "donatetype", 0));
    m.set_nodonatedaycount(intOf(j, "nodonatedaycount", 0));
    m.set_militaryranktype(intOf(j, "militaryranktype", 0));
    return m;
}

// The applicant's counterpart of memberOf; a row that names only uid, name and level is enough.
GuildApplyData applicantOf(const nlohmann::json& j) {
    GuildApplyData a;
    a.set_uid(textOr(j, "uid"));
    a.set_name(textOr(j, "name"));
    a.set_face(intOf(j, "face", 0));
    a.set_power(intOf(j, "power", 0));
    a.set_level(intOf(j, "level", 1));
    a.set_militaryrank(intOf(j, "militaryrank", 0));
    return a;
}

// The player's own member row, from the player record.
GuildMemberData ownRow(Server& server, int pos) {
    // The values are copied from the player record at the time of the call; only the position
    // comes from the caller.
    const DseUserData& r = playerRecord(server);
    GuildMemberData m;
    m.set_uid(server.uid());
    m.set_name(r.name());
    m.set_face(r.head());
    m.set_power(r.power());
    m.set_level(r.level());
    m.set_pos(pos);
    m.set_online(true);
    return m;
}

// Reads the scenario's section and the one guildSection keeps, which is why it accepts both
// relative times ("ago", "quitAgo") and absolute ones ("at", "quitAt"). Without a section the
// player starts with no guild in the list, and the first he founds gets the id 70001.
GuildState makeState(Server& server) {
    GuildState s;
    const nlohmann::json* section = sectionOf(server.scenario(), "guild");
    if (!section) return s;
    const nlohmann::json& g = *section;
    if (auto l = g.find("guilds"); l != g.end() && l->is_array())
        for (const auto& j : *l) {
            if (!j.is_object()) continue;
            Guild x;
            x.id = textOr(j, "id");
            // Without an index a guild takes its place among those accepted so far: after two
            // stored guilds the next one gets 3.
            x.index = intOf(j, "index", static_cast<int>(s.guilds.size()) + 1);
            x.name = textOr(j, "name");
            x.declaration = textOr(j, "declaration");
            x.notify = textOr(j, "notify");
            x.level = intOf(j, "level", 1);
            x.medal = intOf(j, "medal", 1);
            x.camp = intOf(j, "camp", 1);
            x.verify = intOf(j, "verify", 0);
            x.exp = intOf(j, "exp", 0);
            x.extra = intOf(j, "extra", 0);
            if (auto m = j.find("members"); m != j.end() && m->is_array())
                for (const auto& mj : *m) {
                    if (!mj.is_object()) continue;
                    x.members.push_back(memberOf(mj));
                    // A kept row marked as the player's takes the current uid, so memberIn still
                    // finds him if the stored uid differs. Otherwise the check at the end would
                    // add a second row for him.
                    if (boolOf(mj, "self")) x.members.back().set_uid(server.uid());
                }
            if (auto a = j.find("applicants"); a != j.end() && a->is_array())
                for (const auto& aj : *a)
                    if (aj.is_object()) x.applicants.push_back(applicantOf(aj));
            if (auto lg = j.find("logs"); lg != j.end() && lg->is_array())
                for (const auto& lj : *lg) {
                    if (!lj.is_object()) continue;
                    GuildLogData l;
                    l.set_name(textOr(lj, "name"));
                    const auto at = lj.find("at");
                    // A kept log has its absolute time and does not move. A scenario log counts
                    // back from now: an "ago" of 3600 puts it an hour before the state is built.
                    l.set_time(static_cast<std::int32_t>(at != lj.end() && at->is_number_integer()
                                                             ? at->get<std::int64_t>()
                                                             : server.now() - intOf(lj, "ago", 0)));
                    l.set_type(intOf(lj, "type", 0));
                    // Parameters travel as text, so a number such as 3 becomes "3" through dump,
                    // while a string is taken without the quotes dump would add.
                    if (auto pr = lj.find("param"); pr != lj.end() && pr->is_array())
                        for (const auto& v : *pr) l.add_param(v.is_string() ? v.get<std::string>() : v.dump());
                    x.logs.push_back(std::move(l));
                }
            // A guild without an id is dropped: nothing could address it, and an empty id in
            // "mine" means no guild.
            if (!x.id.empty()) s.guilds.push_back(std::move(x));
        }
    // create relies on this order: it takes the last guild's index plus one and appends, which
    // keeps the list sorted without another sort.
    std::sort(s.guilds.begin(), s.guilds.end(), [](const Guild& a, const Guild& b) { return a.index < b.index; });
    s.mine = textOr(g, "mine");
    // A member of a guild has no applications pending.
    if (auto a = g.find("applied"); s.mine.empty() && a != g.end() && a->is_array())
        for (const auto& v : *a)
            if (v.is_string()) s.applied.push_back(v.get<std::string>());
    // Sets the start of the wait: with "quitAgo" at 3600, another 7200 of the 10800 seconds
    // remain. A "quitAt" in the section is read after it and wins.
    if (const int ago = intOf(g, "quitAgo", 0); ago > 0) s.quitTime = server.now() - ago;
    if (auto at = g.find("quitAt"); at != g.end() && at->is_number_integer()) s.quitTime = at->get<std::int64_t>();
    s.guildpoint = intOf(g, "guildpoint", 0);
    s.donatetimes = intOf(g, "donatetimes", 0);
    // The fields are filled by position, so this order has to follow the declaration of Joiner:
    // three strings, then level, face and power.
    if (auto jn = g.find("joiner"); jn != g.end() && jn->is_object())
        s.joiner = Joiner{textOr(*jn, "uid"), textOr(*jn, "name"), textOr(*jn, "chat"), intOf(*jn, "level", 1),
                          intOf(*jn, "face", 0), intOf(*jn, "power", 0)};
    // The kept value matters when the newest guild has been dismissed: its id no longer appears in
    // the list, yet must not be given out again.
    s.nextId = intOf(g, "nextId", s.nextId);
    // Moves the next id past every guild present: with 70003 as the highest, the next founded
    // guild gets 70004. An id that does not start with a number counts as 0 and changes nothing.
    for (const Guild& x : s.guilds) s.nextId = std::max(s.nextId, std::atoi(x.id.c_str()) + 1);
    // The player's own row joins the scenario's guild, unless it was kept with it.
    for (Guild& x : s.guilds)
        if (x.id == s.mine && std::none_of(x.members.begin(), x.members.end(),
                                           [&](const GuildMemberData& m) { return m.uid() == server.uid(); }))
            x.members.insert(x.members.begin(), ownRow(server, intOf(g, "pos", 2)));
    return s;
}

// The section as play has left it, in the form makeState reads.
nlohmann::json guildSection(Server& server, const GuildState& s) {
    // A field added to the state has to be written here and read in makeState under the same key,
    // or it is lost when the section is kept.
    nlohmann::json guilds = nlohmann::json::array();
    for (const Guild& x : s.guilds) {
        nlohmann::json members = nlohmann::json::array(), applicants = nlohmann::json::array(),
                       logs = nlohmann::json::array();
        for (const GuildMemberData& m : x.members) {
            nlohmann::json row = {{"uid", m.uid()},
                                  {"name", m.name()},
                                  {"face", m.face()},
                                  {"power", m.power()},
                                  {"level", m.level()},
                                  {"pos", m.pos()},
                                  {"online", m.online()},
                                  {"totalcontribute", m.totalcontribute()},
                                  {"contribute", m.contribute()},
                                  {"donatetype", m.donatetype()},
                                  {"nodonatedaycount", m.nodonatedaycount()},
                                  {"militaryranktype", m.militaryranktype()}};
            // The mark makeState looks for to give this row the current uid.
            if (m.uid() == server.uid()) row["self"] = true;
            members.push_back(std::move(row));
        }
        for (const GuildApplyData& a : x.applicants)
            applicants.push_back({{"uid", a.uid()},     {"name", a.name()},   {"face", a.face()},
                                  {"power", a.power()}, {"level", a.level()}, {"militaryrank", a.militaryrank()}});
        // Logs are written with their absolute time under "at"; an "ago" would shift each time the
        // section is read back.
        for (const GuildLogData& l : x.logs) {
            nlohmann::json param = nlohmann::json::array();
            for (const std::string& p : l.param()) param.push_back(p);
            logs.push_back({{"name", l.name()}, {"type", l.type()}, {"param", param}, {"at", l.time()}});
        }
        guilds.push_back({{"id", x.id},         {"index", x.index},         {"name", x.name},
                          {"declaration", x.declaration}, {"notify", x.notify}, {"level", x.level},
                          {"medal", x.medal},   {"camp", x.camp},           {"verify", x.verify},
                          {"exp", x.exp},       {"extra", x.extra},         {"members", members},
                          {"applicants", applicants}, {"logs", logs}});
    }
    // The player's position has no key of its own here, since his member row carries it, and
    // makeState uses "pos" only when it has to create that row.
    nlohmann::json out = {{"guilds", guilds},          {"mine", s.mine},           {"applied", s.applied},
                          {"guildpoint", s.guildpoint}, {"donatetimes", s.donatetimes}, {"nextId", s.nextId}};
    // Left out when there is no wait to remember, so reading it back leaves the time at 0.
    if (s.quitTime > 0) out["quitAt"] = s.quitTime;
    if (s.joiner)
        out["joiner"] = {{"uid", s.joiner->uid},     {"name", s.joiner->name},   {"chat", s.joiner->chat},
                         {"level", s.joiner->level}, {"face", s.joiner->face},   {"power", s.joiner->power}};
    return out;
}

// Joins the two halves the handlers use: of() gives the changing guild state, table() the figures
// read from the configuration.
struct Store : LazyState<GuildState, makeState>, LazyTables<Tables, readTables> {};

// Returns a pointer into the guild vector, or null for an unknown id. It must not be used after a
// guild has been added or erased.
Guild* byId(GuildState& s, const std::string& id) {
    for (Guild& g : s.guilds)
        if (g.id == id) return &g;
    return nullptr;
}
// Null outside a guild, and also when the stored id matches no guild in the list; callers test for
// it before anything else.
Guild* mine(GuildState& s) { return s.mine.empty() ? nullptr : byId(s, s.mine); }

// Finds a listed member only: those counted in extra have no row, so they cannot be promoted or
// expelled. The pointer ends with the next insertion or removal in the member list.
GuildMemberData* memberIn(Guild& g, const std::string& uid) {
    for (GuildMemberData& m : g.members)
        if (m.uid() == uid) return &m;
    return nullptr;
}
// The player's position in the own guild; 3 (below every position) outside one.
int myPos(Server& server, GuildState& s) {
    Guild* g = mine(s);
    GuildMemberData* me = g ? memberIn(*g, server.uid()) : nullptr;
    // The 3 lets a rights check such as "greater than 1" turn away someone without a guild
    // together with a plain member.
    return me ? me->pos() : 3;
}

// The short form shared by the list, the search and the pending applications. The declaration goes
// into the announcement field; the camp is not part of it, so the search sets that itself.
void fillData(GuildData& d, const Guild& g) {
    d.set_index(g.index);
    d.set_id(g.id);
    d.set_name(g.name);
    d.set_annoucement(g.declaration);
    d.set_level(g.level);
    d.set_membercount(g.memberCount());
    d.set_medal(g.medal);
}

// Adds an entry at the end, stamped with the server's clock. The parameters depend on the type: 1,
// 2 and 4 (accepted, turned down, expelled) take the acting member's position and the other's
// name, 5 to 7 (deputy named, deputy removed, leadership handed over) the name alone, 0 the exp
// donated, 8 the position and new level, 3 and 9 (left, joined) none.
void addLog(Server& server, Guild& g, const std::string& name, int type, std::vector<std::string> params) {
    GuildLogData l;
    l.set_name(name);
    l.set_time(static_cast<std::int32_t>(server.now()));
    l.set_type(type);
    for (auto& p : params) l.add_param(std::move(p));
    g.logs.push_back(std::move(l));
}

void sendGuildData(Connection& c, GuildState& s) {
    auto& d = c.server().make<DseGuildData>(ID_DseGuildData);
    Guild* g = mine(s);
    // Outside a guild the message still goes out, with none of the fields below filled in, so the
    // request does not stay unanswered.
    if (!g) {
        c.send(d);
        return;
    }
    d.set_id(g->id);
    d.set_name(g->name);
    d.set_medal(g->medal);
    d.set_level(g->level);
    d.set_declaration(g->declaration);
    d.set_notify(g->notify);
    d.set_pos(myPos(c.server(), s));
    d.set_membercount(g->memberCount());
    d.set_donatetimes(s.donatetimes);
    d.set_verifyoption(g->verify);
    // Two different balances: the active points are the guild's exp, which upgrade checks, and the
    // guild points are the player's own, which the pay callback spends.
    d.set_activepoint(g->exp);
    d.set_guildpoint(s.guildpoint);
    for (const GuildLogData& l : g->logs) *d.add_loglist() = l;
    c.send(d);
}

void sendList(Connection& c, GuildState& s, int page) {
    auto& r = c.server().make<DseGuildList>(ID_DseGuildList);
    // Pages count from 1: page 2 starts at entry 50 and ends before 100. A page of 0 or less gives
    // the first one, and a page past the end an empty list.
    const int from = (std::max(page, 1) - 1) * kPageSize;
    for (int i = from; i < from + kPageSize && i < static_cast<int>(s.guilds.size()); ++i)
        fillData(*r.mutable_guildlist()->add_guildlist(), s.guilds[static_cast<std::size_t>(i)]);
    // The pending applications go out whole with each page. An id whose guild is gone is passed
    // over.
    for (const std::string& id : s.applied)
        if (const Guild* g = byId(s, id)) fillData(*r.mutable_applylist()->add_guildlist(), *g);
    r.set_quittime(static_cast<std::int32_t>(s.quitTime));
    r.set_page(page);
    c.send(r);
}

// Sends all rows as one page whatever their number. Members counted in extra are missing from it,
// so it can be shorter than the member count the client was told.
void sendMembers(Connection& c, GuildState& s) {
    auto& r = c.server().make<DseGuildMemberList>(ID_DseGuildMemberList);
    if (Guild* g = mine(s))
        for (const GuildMemberData& m : g->members) *r.add_memberlist() = m;
    r.set_page(1);
    c.send(r);
}

// Like the member list, everything is sent as page 1; outside a guild the list is empty.
void sendApplicants(Connection& c, GuildState& s) {
    auto& r = c.server().make<DseGuildApplyList>(ID_DseGuildApplyList);
    if (Guild* g = mine(s))
        for (const GuildApplyData& a : g->applicants) *r.add_applylist() = a;
    r.set_page(1);
    c.send(r);
}

// The scenario's joiner applies to the guild the player has just entered and greets it.
void joinerArrives(Connection& c, GuildState& s, Guild& g) {
    if (!s.joiner) return;
    const Joiner& j = *s.joiner;
    // A joiner who already applied or belongs to the guild gets no second row, which could happen
    // when the player leaves a guild and enters it again. The greeting below is sent either way.
    const bool known = std::any_of(g.applicants.begin(), g.applicants.end(),
                                   [&](const GuildApplyData& a) { return a.uid() == j.uid; }) ||
                       memberIn(g, j.uid);
    if (!known) {
        GuildApplyData a;
        a.set_uid(j.uid);
        a.set_name(j.name);
        a.set_face(j.face);
        a.set_power(j.power);
        a.set_level(j.level);
        g.applicants.push_back(std::move(a));
    }
    // Without a chat text the joiner applies silently.
    if (j.chat.empty()) return;
    auto& line = c.server().make<DseChatMsg>(ID_DseChatMsg);
    line.set_type(1);
    line.set_uid(j.uid);
    line.set_name(j.name);
    line.set_head(j.face);
    line.set_level(j.level);
    line.set_pos(2);
    line.set_time(static_cast<std::int32_t>(c.server().now()));
    line.set_content(j.chat);
    c.send(line);
}

// The common end of joining and founding. The guild must already be an element of the state's
// list, because everything later finds it there by id. Limits, camp and waiting time are the
// caller's business. The joiner comes last, once the player is a member.
void enter(Connection& c, GuildState& s, Guild& g, int pos) {
    s.mine = g.id;
    s.applied.clear();
    s.donatetimes = 0;
    g.members.push_back(ownRow(c.server(), pos));
    addLog(c.server(), g, playerRecord(c.server()).name(), 9, {});
    joinerArrives(c, s, g);
}

// The order of the checks decides which code is sent when several apply: a player already in a
// guild gets 3 even for an unknown id, which otherwise gives 1. On success, joined tells whether
// he is a member now or only an applicant.
int apply(Connection& c, GuildState& s, const Tables& t, const std::string& id, bool& joined) {
    joined = false;
    Guild* g = byId(s, id);
    if (!s.mine.empty()) return 3;
    if (!g) return 1;
    if (g->memberCount() >= memberLimit(t, g->level)) return 4;
    // Leaving 3600 seconds ago still refuses; at exactly 10800 the application goes through. The
    // first test skips the wait for a player with no leaving time.
    if (s.quitTime > 0 && c.server().now() - s.quitTime < kReapplyWait) return 5;
    if (g->camp != playerRecord(c.server()).camp()) return 6;
    if (std::find(s.applied.begin(), s.applied.end(), id) != s.applied.end()) return 2;
    // Such a guild skips the applicant list: the player becomes a plain member at once.
    if (g->verify == 1) {
        enter(c, s, *g, 2);
        joined = true;
        return 0;
    }
    if (s.applied.size() >= kApplyLimit) return 7;
    s.applied.push_back(id);
    GuildApplyData a;
    // The uid is what cancelling and founding look for when they withdraw this row again.
    a.set_uid(c.server().uid());
    a.set_name(playerRecord(c.server()).name());
    a.set_level(playerRecord(c.server()).level());
    g->applicants.push_back(std::move(a));
    return 0;
}

// Checks for an existing membership, then the name's length, then its uniqueness. The id is taken
// only after all three, so a refused attempt uses none up.
int create(Connection& c, GuildState& s, const std::string& name, int medal) {
    if (!s.mine.empty()) return 3;
    // Counts bytes, not characters: one letter that takes two bytes in UTF-8 is long enough.
    if (name.size() < 2) return 2;
    if (std::any_of(s.guilds.begin(), s.guilds.end(), [&](const Guild& g) { return g.name == name; })) return 1;
    Guild g;
    g.id = std::to_string(s.nextId++);
    g.index = s.guilds.empty() ? 1 : s.guilds.back().index + 1;
    g.name = name;
    // An out-of-range badge is moved to the nearest valid one here, whereas a later change of
    // badge refuses it.
    g.medal = std::clamp(medal, 1, 20);
    g.camp = playerRecord(c.server()).camp();
    // Withdraws the player's row from each guild he applied to. This has to happen before enter,
    // which empties the list of those ids.
    for (const std::string& id : s.applied)
        if (Guild* other = byId(s, id))
            other->applicants.erase(std::remove_if(other->applicants.begin(), other->applicants.end(),
                                                   [&](const GuildApplyData& a) { return a.uid() == c.server().uid(); }),
                                    other->applicants.end());
    s.guilds.push_back(std::move(g));
    // Takes the stored element, not the local one, which has been moved from. The founder gets
    // position 0, the leader's.
    enter(c, s, s.guilds.back(), 0);
    return 0;
}

// Type 0 accepts one applicant, 1 turns one down, 2 turns down everyone and ignores the uid.
// Leader and deputies may do this; anyone else gets 3.
int approve(Connection& c, GuildState& s, const Tables& t, const std::string& uid, int type) {
    Guild* g = mine(s);
    if (!g || myPos(c.server(), s) > 1) return 3;
    const std::string me = playerRecord(c.server()).name();
    const std::string myPosText = std::to_string(myPos(c.server(), s));
    if (type == 2) {
        // One log entry for each applicant, written before the list and its names are cleared.
        for (const GuildApplyData& a : g->applicants) addLog(c.server(), *g, me, 2, {myPosText, a.name()});
        g->applicants.clear();
        return 0;
    }
    auto it = std::find_if(g->applicants.begin(), g->applicants.end(), [&](const GuildApplyData& a) { return a.uid() == uid; });
    if (it == g->applicants.end()) return 6;
    // Only accepting needs room, so a full guild can still turn people down. The applicant stays
    // in the list after this refusal and can be accepted later.
    if (type == 0 && g->memberCount() >= memberLimit(t, g->level)) return 8;
    // A copy, because erasing the row ends the iterator while the name and figures are still
    // needed.
    const GuildApplyData a = *it;
    g->applicants.erase(it);
    if (type == 1) {
        addLog(c.server(), *g, me, 2, {myPosText, a.name()});
        return 0;
    }
    GuildMemberData m;
    m.set_uid(a.uid());
    m.set_name(a.name());
    m.set_face(a.face());
    m.set_power(a.power());
    m.set_level(a.level());
    m.set_pos(2);
    m.set_online(true);
    g->members.push_back(std::move(m));
    addLog(c.server(), *g, me, 1, {myPosText, a.name()});
    return 0;
}

// Quitting removes the player's row from the guild; dismissing removes the whole guild and is for
// the leader alone. Either way his membership ends and the waiting time starts.
int leave(Connection& c, GuildState& s, bool dismiss) {
    Guild* g = mine(s);
    if (!g) return 1;
    const int pos = myPos(c.server(), s);
    if (dismiss) {
        if (pos != 0) return 3;
        // Copied because g points into the vector being compacted: remove_if may move another
        // guild into that place while the comparison still needs the id.
        const std::string id = g->id;
        s.guilds.erase(std::remove_if(s.guilds.begin(), s.guilds.end(), [&](const Guild& x) { return x.id == id; }),
                       s.guilds.end());
    } else {
        // A leader with other listed members has to hand over the leadership or dismiss the guild
        // instead.
        if (pos == 0 && g->members.size() > 1) return 1;
        g->members.erase(std::remove_if(g->members.begin(), g->members.end(),
                                        [&](const GuildMemberData& m) { return m.uid() == c.server().uid(); }),
                         g->members.end());
        addLog(c.server(), *g, playerRecord(c.server()).name(), 3, {});
    }
    // Done last, since the position and the log entry above still depend on the membership.
    s.mine.clear();
    // Starts the wait that apply checks. It holds for joining only; founding a new guild does not
    // look at it.
    s.quitTime = c.server().now();
    return 0;
}

// The request's id picks the action: expel, name a deputy, remove a deputy, and otherwise hand
// over the leadership. The target must be a listed member other than the player, or the answer is
// 2.
int rank(Connection& c, GuildState& s, const std::string& uid, std::uint16_t request) {
    Guild* g = mine(s);
    if (!g) return 1;
    const int pos = myPos(c.server(), s);
    GuildMemberData* target = memberIn(*g, uid);
    if (!target || uid == c.server().uid()) return 2;
    const std::string me = playerRecord(c.server()).name();
    if (request == ID_DceGuildExpel) {
        // A member can expel only those below him: a deputy (1) may remove a plain member (2), but
        // not another deputy or the leader.
        if (pos > 1 || target->pos() <= pos) return 3;
        // Copied first, since the row that target points to is gone when the log entry is written.
        const std::string name = target->name();
        g->members.erase(std::remove_if(g->members.begin(), g->members.end(),
                                        [&](const GuildMemberData& m) { return m.uid() == uid; }),
                         g->members.end());
        addLog(c.server(), *g, me, 4, {std::to_string(pos), name});
        return 0;
    }
    if (pos != 0) return 3;
    if (request == ID_DceGuildSetDeputy) {
        // Only a plain member can be raised. This comes before the count, so naming a present
        // deputy again answers 2 even when both places are taken.
        if (target->pos() != 2) return 2;
        if (std::count_if(g->members.begin(), g->members.end(), [](const GuildMemberData& m) { return m.pos() == 1; }) >= 2)
            return 4;
        target->set_pos(1);
        addLog(c.server(), *g, me, 5, {target->name()});
        return 0;
    }
    if (request == ID_DceGuildFireDeputy) {
        if (target->pos() != 1) return 2;
        target->set_pos(2);
        addLog(c.server(), *g, me, 6, {target->name()});
        return 0;
    }
    // Handing the leadership over: the former leader becomes a plain member.
    target->set_pos(0);
    // Completes the exchange, so that the guild keeps exactly one leader after the handover.
    if (GuildMemberData* self = memberIn(*g, c.server().uid())) self->set_pos(2);
    addLog(c.server(), *g, me, 7, {target->name()});
    return 0;
}

// Raises three things at once: the guild's exp, the player's spendable points and the contribution
// in his member row. A tier of 100 exp and 20 points, for instance, adds 100 to the first and 20
// to each of the others.
int donate(Connection& c, GuildState& s, const Tables& t, int type) {
    Guild* g = mine(s);
    if (!g) return 1;
    const auto tier = t.tiers.find(type);
    if (tier == t.tiers.end()) return 2;
    // Checked after the tier, so an unknown type answers 2 and does not use up the donation.
    if (s.donatetimes > 0) return 5;
    s.donatetimes = 1;
    const Tier& d = tier->second;
    g->exp += d.exp;
    s.guildpoint += d.point;
    if (GuildMemberData* me = memberIn(*g, c.server().uid())) {
        me->set_donatetype(type);
        me->set_contribute(me->contribute() + d.point);
        me->set_totalcontribute(me->totalcontribute() + d.point);
    }
    addLog(c.server(), *g, playerRecord(c.server()).name(), 0, {std::to_string(d.exp)});
    return 0;
}

// Exp is a threshold, not a price: going from level 3 to 4 compares the guild's exp with the row
// of level 4 and takes nothing away.
int upgrade(Connection& c, GuildState& s, const Tables& t) {
    Guild* g = mine(s);
    if (!g || myPos(c.server(), s) > 1) return 3;
    if (g->level >= topLevel(t)) return 6;
    const auto next = t.levels.find(g->level + 1);
    // A level missing inside the table is answered like too little exp.
    if (next == t.levels.end() || g->exp < next->second.exp) return 4;
    // Raised before the log entry, which names the level reached.
    ++g->level;
    addLog(c.server(), *g, playerRecord(c.server()).name(), 8,
           {std::to_string(myPos(c.server(), s)), std::to_string(g->level)});
    return 0;
}

// Expel, deputy, fire and demise: each names a member by uid and is answered with its code alone.
template <class Request, class Answer, class State>
void onRank(Server& server, std::uint16_t request, std::uint16_t answer, State state) {
    // The request's id is captured because rank tells the four actions apart by it alone; the
    // message types share just the uid.
    server.on<Request>(request, [state, request, answer](Connection& c, const auto& req) {
        sendRes<Answer>(c, answer, rank(c, state(c), req.uid(), request));
    });
}

}  // namespace

// Wires the guild requests to the functions above. The handlers and callbacks share one store
// through the shared pointer, so a change made by one is seen by the next.
void registerGuildReplies(Server& server) {
    auto store = std::make_shared<Store>();
    // The return type is spelled out to hand back a reference; a plain lambda would return a copy,
    // and changes would be lost. The same holds for the tables below.
    auto state = [store](Connection& c) -> GuildState& { return store->of(c.server()); };
    auto tables = [store]() -> const Tables& { return store->table(); };
    // The callbacks below get no connection, so they keep this pointer to the server and must not
    // be called after it is gone.
    Server* srv = &server;
    server.keep("guild", [store, srv] { return guildSection(*srv, store->of(*srv)); });
    // Level 0 and an empty name stand for a player without a guild.
    server.guild().level = [store, srv] {
        Guild* g = mine(store->of(*srv));
        return g ? g->level : 0;
    };
    server.guild().name = [store, srv] {
        Guild* g = mine(store->of(*srv));
        return g ? g->name : std::string();
    };
    // Takes the price from the player's guild points, or returns false and takes nothing if he has
    // no guild or too few. The comparison is made in the wider type, so a price that passes it
    // also fits the int subtracted.
    server.guild().pay = [store, srv](long long price) {
        GuildState& s = store->of(*srv);
        if (!mine(s) || s.guildpoint < price) return false;
        s.guildpoint -= static_cast<int>(price);
        return true;
    };

    server.on<DceGuildData>(ID_DceGuildData, [state](Connection& c, const auto&) { sendGuildData(c, state(c)); });
    server.on<DceGuildList>(ID_DceGuildList, [state](Connection& c, const auto& req) {
        sendList(c, state(c), req.page());
    });
    server.on<DceSearchGuild>(ID_DceSearchGuild, [state](Connection& c, const auto& req) {
        GuildState& s = state(c);
        auto& r = c.server().make<DseSearchGuild>(ID_DseSearchGuild);
        // For an unknown id the reply goes out without guild data or camp.
        if (const Guild* g = byId(s, req.id())) {
            fillData(*r.mutable_data(), *g);
            r.set_camp(g->camp);
        }
        c.send(r);
    });
    server.on<DceApplyList>(ID_DceApplyList, [state](Connection& c, const auto&) {
        GuildState& s = state(c);
        auto& r = c.server().make<DseApplyList>(ID_DseApplyList);
        for (const std::string& id : s.applied)
            if (const Guild* g = byId(s, id)) fillData(*r.mutable_guildlist()->add_guildlist(), *g);
        c.send(r);
    });
    server.on<DceGuildMemberList>(ID_DceGuildMemberList, [state](Connection& c, const auto&) {
        sendMembers(c, state(c));
    });
    server.on<DceGuildApplyList>(ID_DceGuildApplyList, [state](Connection& c, const auto&) {
        sendApplicants(c, state(c));
    });
    server.on<DceGuildApply>(ID_DceGuildApply, [state, tables](Connection& c, const auto& req) {
        bool joined = false;
        // The request's uid is the guild's id here, not a player's. The joiner's greeting is sent
        // inside this call and so reaches the client before the answer.
        const int res = apply(c, state(c), tables(), req.uid(), joined);
        auto& r = c.server().make<DseGuildApply>(ID_DseGuildApply);
        r.set_res(res);
        r.set_uid(req.uid());
        // True only when the guild admitted the player at once; a pending application also answers
        // 0 but leaves this false.
        r.set_isverified(joined);
        c.send(r);
    });
    server.on<DceGuildCancelApply>(ID_DceGuildCancelApply, [state](Connection& c, const auto& req) {
        GuildState& s = state(c);
        auto it = std::find(s.applied.begin(), s.applied.end(), req.uid());
        // Worked out before the erase, after which the iterator can no longer be compared.
        const int res = it == s.applied.end() ? 1 : 0;
        if (res == 0) {
            s.applied.erase(it);
            // The guild's side of the withdrawal; without it a leftover row would remain among its
            // applicants.
            if (Guild* g = byId(s, req.uid()))
                g->applicants.erase(std::remove_if(g->applicants.begin(), g->applicants.end(),
                                                   [&](const GuildApplyData& a) { return a.uid() == c.server().uid(); }),
                                    g->applicants.end());
        }
        auto& r = c.server().make<DseGuildCancelApply>(ID_DseGuildCancelApply);
        r.set_res(res);
        r.set_uid(req.uid());
        c.send(r);
    });
    server.on<DceCreateGuild>(ID_DceCreateGuild, [state](Connection& c, const auto& req) {
        sendRes<DseCreateGuild>(c, ID_DseCreateGuild, create(c, state(c), req.name(), req.medal()));
    });
    server.on<DceGuildApproval>(ID_DceGuildApproval, [state, tables](Connection& c, const auto& req) {
        auto& r = c.server().make<DseGuildApproval>(ID_DseGuildApproval);
        r.set_res(approve(c, state(c), tables(), req.uid(), req.type()));
        r.set_type(req.type());
        c.send(r);
    });
    server.on<DceSetVerifyOptions>(ID_DceSetVerifyOptions, [state](Connection& c, const auto& req) {
        GuildState& s = state(c);
        Guild* g = mine(s);
        // A wrong option gets the same code 3 as a position too low. The guild is tested first, so
        // outsiders are refused before it is used.
        const bool may = g && myPos(c.server(), s) <= 1 && (req.option() == 0 || req.option() == 1);
        if (may) g->verify = req.option();
        sendRes<DseSetVerifyOptions>(c, ID_DseSetVerifyOptions, may ? 0 : 3);
    });
    onRank<DceGuildExpel, DseGuildExpel>(server, ID_DceGuildExpel, ID_DseGuildExpel, state);
    onRank<DceGuildSetDeputy, DseGuildSetDeputy>(server, ID_DceGuildSetDeputy, ID_DseGuildSetDeputy, state);
    onRank<DceGuildFireDeputy, DseGuildFireDeputy>(server, ID_DceGuildFireDeputy, ID_DseGuildFireDeputy, state);
    onRank<DceGuildDemise, DseGuildDemise>(server, ID_DceGuildDemise, ID_DseGuildDemise, state);
    server.on<DceGuildDonate>(ID_DceGuildDonate, [state, tables](Connection& c, const auto& req) {
        sendRes<DseGuildDonate>(c, ID_DseGuildDonate, donate(c, state(c), tables(), req.type()));
    });
    server.on<DceGuildSetMedal>(ID_DceGuildSetMedal, [state](Connection& c, const auto& req) {
        GuildState& s = state(c);
        Guild* g = mine(s);
        // Badges run from 1 to 20, the range founding clamps to; outside it the old badge stays.
        const bool may = g && myPos(c.server(), s) <= 1 && req.id() >= 1 && req.id() <= 20;
        if (may) g->medal = req.id();
        sendRes<DseGuildSetMedal>(c, ID_DseGuildSetMedal, may ? 0 : 3);
    });
    server.on<DceGuildQuit>(ID_DceGuildQuit, [state](Connection& c, const auto&) {
        sendRes<DseGuildQuit>(c, ID_DseGuildQuit, leave(c, state(c), false));
    });
    server.on<DceGuildDismiss>(ID_DceGuildDismiss, [state](Connection& c, const auto&) {
        sendRes<DseGuildDismiss>(c, ID_DseGuildDismiss, leave(c, state(c), true));
    });
    server.on<DceGuildUpgrade>(ID_DceGuildUpgrade, [state, tables](Connection& c, const auto&) {
        sendRes<DseGuildUpgrade>(c, ID_DseGuildUpgrade, upgrade(c, state(c), tables()));
    });
    server.on<DceModifyNotify>(ID_DceModifyNotify, [state](Connection& c, const auto& req) {
        GuildState& s = state(c);
        Guild* g = mine(s);
        const bool may = g && myPos(c.server(), s) <= 1;
        if (may) g->notify = req.notify();
        sendRes<DseModifyNotify>(c, ID_DseModifyNotify, may ? 0 : 3);
    });
    server.on<DceModifyDeclaration>(ID_DceModifyDeclaration, [state](Connection& c, const auto& req) {
        GuildState& s = state(c);
        Guild* g = mine(s);
        const bool may = g && myPos(c.server(), s) <= 1;
        if (may) g->declaration = req.delcartion();
        sendRes<DseModifyDeclaration>(c, ID_DseModifyDeclaration, may ? 0 : 3);
    });
    // Requests no flow of the client sends: answered, and read by no handler.
    server.on<DceGuildBuyGift>(ID_DceGuildBuyGift, [](Connection& c, const auto&) {
        sendRes<DseGuildBuyGift>(c, ID_DseGuildBuyGift, 0);
    });
    // Answered with success and without touching the guild state.
    server.on<DceGuildInvite>(ID_DceGuildInvite, [](Connection& c, const auto&) {
        sendRes<DseGuildInvite>(c, ID_DseGuildInvite, 0);
    });
    server.on<DceGuildDismissCancel>(ID_DceGuildDismissCancel, [](Connection& c, const auto&) {
        sendRes<DseGuildDismissCancel>(c, ID_DseGuildDismissCancel, 0);
    });
}

}  // namespace standin
