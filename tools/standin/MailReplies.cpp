// The stand-in's friends, letters, mail and award centre. Players come from the scenario's chat
// section ("players", those marked "friend" start as friends); the "mail" section adds:
//   "mail": {"friends": ["20002"], "invitations": [{"uid": "20004", "ago": 600}],
//            "gifts": [{"uid": "20001", "ago": 3600}], "drawnum": 0, "recommended": ["20003"],
//            "sys": [{"id": "m1", "mailid": 1, "ago": 120, "param": ["Captain"]},
//                    {"id": "m2", "mailid": 49, "param": ["20001", "Isolde Marr", "Hello"]},
//                    {"id": "m3", "mailid": 0, "text": "Title|Body"}],
//            "prop": [{"id": "p1", "mailid": 40, "param": ["Captain", "1401"], "props": [{"id": 1401, "count": 3}]}],
//            "reports": {"7001": {"attacker": "20003", "attackerWin": false}},
//            "awards": [{"id": "a1", "awardid": 1, "ago": 60, "drops": [{"type": 3, "id": 0, "count": 500}]}]}
// "ago" is seconds before the server's clock ("at", where given, the time itself). An arena season
// award (awardid 20) without a "param" names the place the player holds in the arena as the
// stand-in starts, the season it pays having ended there. What a claimed
// mail or an accepted award holds is credited as every reward is (grantReward). The awards
// waiting are sent when the client asks, after an accept, and with a passing auth answer.
// What play changes stays with the player, kept in this section's form with three more fields:
// "given" (stamina given today), "invited" (invitations sent) and "wholeFriends" (the "friends"
// list is every friend, the chat's marks are not added to it).
//
// Result codes. Friend accept: 0 friends now, 2 the list is full (50), 4 no such request. Refuse:
// 0, 1 no such request. Remove: 0, 1 not a friend, 2 no such player. Give stamina: 0, 1 given
// today already, 2 not a friend. Collect: 0, 2 no gift from that player, 4 no collections left.
// Letter: 0 sent, 1 not a friend, 2 longer than 60 characters, 3 no such player, 5 to oneself; a
// friend with a "reply" in the scenario answers with a letter. Claim: 0, 1 claimed already or no
// such mail. Replay: 0, 1 no such report. Award: 0, 1 no such award, 2 nothing waiting.

#include "BattleScript.h"
#include "ReplyKit.h"
#include "Server.h"

#include "frame/Constants.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "common.pb.h"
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

// Answers the requests on friends, stamina gifts, mail, battle replays and awards from one
// MailState per server. The state is built from the scenario's chat and mail sections, and
// mailSection writes it back in the form makeState reads, so the two must change together. A
// handler finds the player or entry by id, settles a code, changes the lists on success, replies,
// and for most changes sends the affected list again. Goods from mail and awards are credited
// through grantReward, after which the player's account is sent too.
constexpr int kFriendLimit = 50;
constexpr int kDrawLimit = 20;
// The limit itself is allowed: a text of 60 characters is sent and one of 61 is refused.
constexpr size_t kLetterLimit = 60;
// The mailid of a letter between players; its parameters are the sender's uid, the sender's name
// and the text, in that order.
constexpr int kLetter = 49;
constexpr int kArenaSeasonAward = 20;  // "awardCenterData.txt": its text names the place

// A player as the scenario's chat section describes him. The isFriend mark is used while the state
// is built; after that the friends list alone says who is a friend.
struct Person {
    std::string uid, name, reply;
    int head = 0, level = 1, power = 0;
    bool isFriend = false;
};

// What play can change about friends and mail, together with the people it refers to. The people
// list stays as makeState built it, so pointers into it hold while the other lists grow and
// shrink.
struct MailState {
    std::vector<Person> people;
    std::vector<std::string> friends;     // in the order they became friends
    std::set<std::string> given;          // stamina given today
    // One player may appear more than once, and each entry counts on its own.
    std::vector<std::pair<std::string, std::int64_t>> invitations, gifts;  // uid, time
    std::vector<std::string> recommended;
    int drawnum = 0;
    std::vector<MailData> sys, prop;
    nlohmann::json reports = nlohmann::json::object();
    std::vector<AwardData> awards;
    // The number for the next letter that arrives. It is kept between runs so that a letter
    // received later does not repeat the id of one already in the list.
    int nextMail = 1;
    std::set<std::string> invited;  // invitations sent
};

// Gives the array under a key, or an empty one when it is missing or of another kind, so that
// callers can loop without checks. The result is a reference into j, which must outlive the loop.
const nlohmann::json& arrayOf(const nlohmann::json& j, const char* key) {
    static const nlohmann::json none = nlohmann::json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : none;
}
std::vector<std::string> texts(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    // Entries that are not text are written out as JSON, so a uid given as the number 20001
    // becomes "20001" and still matches.
    for (const auto& v : arrayOf(j, key)) out.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    return out;
}

// The time of an entry: "at", else "ago" seconds before now.
std::int64_t timeOf(const nlohmann::json& j, std::int64_t now) {
    // An "at" that is not a whole number is passed over in favour of "ago".
    if (auto at = j.find("at"); at != j.end() && at->is_number_integer()) return at->get<std::int64_t>();
    // With the clock at 1000000 and an "ago" of 600 the entry dates from 999400; with neither
    // field it dates from now.
    return now - intOf(j, "ago", 0);
}

// Reads a mail in the form mailJson writes. A good without a count counts as one, and a mail
// without "props" simply has nothing to claim.
MailData mailOf(const nlohmann::json& j, std::int64_t now) {
    MailData m;
    m.set_id(textOr(j, "id"));
    m.set_mailid(intOf(j, "mailid", 0));
    m.set_text(textOr(j, "text"));
    m.set_time(static_cast<std::int32_t>(timeOf(j, now)));
    for (const std::string& p : texts(j, "param")) m.add_paramlist(p);
    for (const auto& p : arrayOf(j, "props")) {
        PropData* d = m.add_proplist();
        d->set_id(intOf(p, "id", 0));
        d->set_count(intOf(p, "count", 1));
    }
    return m;
}

// Takes the whole server rather than its scenario because it also needs the clock and the arena
// place. The chat section is read first, since the people and the marked friends come from there,
// and the mail section then adds to them.
MailState makeState(Server& server) {
    const Scenario& sc = server.scenario();
    // Read once, so that all the "ago" values of the scenario count back from the same moment.
    const std::int64_t now = server.now();
    MailState s;
    if (const nlohmann::json* chat = sectionOf(sc, "chat"))
        for (const auto& j : arrayOf(*chat, "players")) {
            if (!j.is_object()) continue;
            Person p;
            p.uid = textOr(j, "uid");
            p.name = textOr(j, "name");
            p.reply = textOr(j, "reply");
            p.head = intOf(j, "head", 0);
            p.level = intOf(j, "level", 1);
            p.power = intOf(j, "power", 0);
            auto f = j.find("friend");
            p.isFriend = f != j.end() && f->is_boolean() && f->get<bool>();
            if (p.uid.empty()) continue;
            // The uid is copied before the next line moves the person away.
            if (p.isFriend) s.friends.push_back(p.uid);
            s.people.push_back(std::move(p));
        }
    const nlohmann::json* mail = sectionOf(sc, "mail");
    // Without a mail section the friends marked in the chat section still stand.
    if (!mail) return s;
    const nlohmann::json& m = *mail;
    // A kept list is complete by itself, so the chat's marks are dropped. Otherwise a friend
    // removed in play, but still marked in the scenario, would be back at the next start.
    if (boolOf(m, "wholeFriends")) s.friends.clear();
    // A player both marked in the chat section and listed here is entered once. Removing a friend
    // erases a single entry, so a double one would leave him a friend.
    for (const std::string& uid : texts(m, "friends"))
        if (std::find(s.friends.begin(), s.friends.end(), uid) == s.friends.end()) s.friends.push_back(uid);
    // The uids are not checked against the people here; the functions that send these lists skip
    // those they cannot find.
    for (const auto& j : arrayOf(m, "invitations")) s.invitations.emplace_back(textOr(j, "uid"), timeOf(j, now));
    for (const auto& j : arrayOf(m, "gifts")) s.gifts.emplace_back(textOr(j, "uid"), timeOf(j, now));
    s.recommended = texts(m, "recommended");
    s.drawnum = intOf(m, "drawnum", 0);
    for (const std::string& uid : texts(m, "given")) s.given.insert(uid);
    for (const std::string& uid : texts(m, "invited")) s.invited.insert(uid);
    // Numbering starts at 1 even when the scenario gives 0 or less.
    s.nextMail = std::max(1, intOf(m, "nextMail", 1));
    for (const auto& j : arrayOf(m, "sys")) s.sys.push_back(mailOf(j, now));
    for (const auto& j : arrayOf(m, "prop")) s.prop.push_back(mailOf(j, now));
    if (auto r = m.find("reports"); r != m.end() && r->is_object()) s.reports = *r;
    for (const auto& j : arrayOf(m, "awards")) {
        AwardData a;
        a.set_id(textOr(j, "id"));
        a.set_awardid(intOf(j, "awardid", 0));
        a.set_time(static_cast<std::int32_t>(timeOf(j, now)));
        for (const std::string& p : texts(j, "param")) a.add_param(p);
        // The test is for the field, not for its content. A kept award has its "param" written
        // out, so after a restart it still names the place found the first time and not the one
        // held by then.
        if (a.awardid() == kArenaSeasonAward && !j.contains("param")) a.add_param(std::to_string(arenaRank(server)));
        for (const auto& d : arrayOf(j, "drops")) {
            DropData* drop = a.mutable_droplist()->add_droplist();
            drop->set_type(intOf(d, "type", 1));
            drop->set_id(intOf(d, "id", 0));
            drop->set_count(intOf(d, "count", 1));
        }
        s.awards.push_back(std::move(a));
    }
    return s;
}

// The state is made from the server, as makeState needs more than the scenario.
struct Store : LazyState<MailState, makeState> {};

// The counterpart of mailOf. The time is written as "at", so it reads back unchanged however far
// the clock has moved, which an "ago" would not.
nlohmann::json mailJson(const MailData& m) {
    nlohmann::json param = nlohmann::json::array(), props = nlohmann::json::array();
    for (const std::string& p : m.paramlist()) param.push_back(p);
    for (const PropData& p : m.proplist()) props.push_back({{"id", p.id()}, {"count", p.count()}});
    return {{"id", m.id()}, {"mailid", m.mailid()}, {"text", m.text()}, {"at", m.time()}, {"param", param}, {"props", props}};
}

// The section as play has left it, in the form makeState reads.
nlohmann::json mailSection(const MailState& s) {
    // Writes invitations and gifts with their own times, for the same reason as in mailJson.
    const auto timed = [](const std::vector<std::pair<std::string, std::int64_t>>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& [uid, time] : list) out.push_back({{"uid", uid}, {"at", time}});
        return out;
    };
    nlohmann::json sys = nlohmann::json::array(), prop = nlohmann::json::array(), awards = nlohmann::json::array();
    for (const MailData& m : s.sys) sys.push_back(mailJson(m));
    for (const MailData& m : s.prop) prop.push_back(mailJson(m));
    for (const AwardData& a : s.awards) {
        nlohmann::json param = nlohmann::json::array(), drops = nlohmann::json::array();
        for (const std::string& p : a.param()) param.push_back(p);
        for (const DropData& d : a.droplist().droplist()) drops.push_back({{"type", d.type()}, {"id", d.id()}, {"count", d.count()}});
        awards.push_back({{"id", a.id()}, {"awardid", a.awardid()}, {"at", a.time()}, {"param", param}, {"drops", drops}});
    }
    // These names are the ones makeState looks for, and a field missing here would fall back to
    // its default at the next start. The people are left out because they are read from the chat
    // section each time, and "wholeFriends" is set so that the friends list is taken as it stands.
    return {{"friends", s.friends},          {"wholeFriends", true},        {"given", s.given},
            {"invitations", timed(s.invitations)}, {"gifts", timed(s.gifts)}, {"recommended", s.recommended},
            {"drawnum", s.drawnum},          {"sys", sys},                  {"prop", prop},
            {"reports", s.reports},          {"awards", awards},            {"nextMail", s.nextMail},
            {"invited", s.invited}};
}

// Finds a player by uid, or gives null for one the chat section does not list. The pointer leads
// into the people list of the state passed in.
const Person* person(const MailState& s, const std::string& uid) {
    for (const Person& p : s.people)
        if (p.uid == uid) return &p;
    return nullptr;
}
bool isFriend(const MailState& s, const std::string& uid) {
    return std::find(s.friends.begin(), s.friends.end(), uid) != s.friends.end();
}

void fill(RelationData* r, const Person& p) {
    r->set_uid(p.uid);
    r->set_name(p.name);
    r->set_head(p.head);
    r->set_level(p.level);
    r->set_power(p.power);
}

// Sends the friends in the order they became friends, each with a mark of 1 when stamina was given
// to him. A friend who is not among the people has no details to show and is left out of the
// message, though he still counts towards the limit.
void sendFriends(Connection& c, const MailState& s) {
    auto& m = c.server().make<DseFriendList>(ID_DseFriendList);
    for (const std::string& uid : s.friends)
        if (const Person* p = person(s, uid)) {
            FriendData* f = m.add_friendlist();
            fill(f->mutable_info(), *p);
            f->set_issend(s.given.count(uid) ? 1 : 0);
        }
    c.send(m);
}

void sendInvitations(Connection& c, const MailState& s) {
    auto& m = c.server().make<DseInvitedList>(ID_DseInvitedList);
    for (const auto& [uid, time] : s.invitations)
        if (const Person* p = person(s, uid)) {
            InvitedData* d = m.add_invitedlist();
            fill(d->mutable_invitedinfo(), *p);
            d->set_invitedtime(static_cast<std::int32_t>(time));
        }
    c.send(m);
}

// Sends the waiting gifts together with the number of collections used, so the client gets both
// from one message.
void sendGifts(Connection& c, const MailState& s) {
    auto& m = c.server().make<DseRecElectricList>(ID_DseRecElectricList);
    m.set_drawnum(s.drawnum);
    for (const auto& [uid, time] : s.gifts)
        if (const Person* p = person(s, uid)) {
            ReceiveElecData* d = m.add_electriclist();
            fill(d->mutable_info(), *p);
            d->set_receivetime(static_cast<std::int32_t>(time));
        }
    c.send(m);
}

void sendRecommended(Connection& c, const MailState& s, const std::vector<std::string>& uids) {
    auto& m = c.server().make<DseRecommandInviteList>(ID_DseRecommandInviteList);
    // Counts the whole friends list, including those sendFriends leaves out.
    m.set_friendnum(static_cast<int>(s.friends.size()));
    for (const std::string& uid : uids)
        if (const Person* p = person(s, uid)) fill(m.add_recommandlist(), *p);
    c.send(m);
}

// The recommended players: the scenario's, or else everyone who is not a friend yet.
std::vector<std::string> recommendedOf(const MailState& s) {
    // A list given by the scenario is used as it is, friends included; the filter below applies to
    // the fallback alone.
    if (!s.recommended.empty()) return s.recommended;
    std::vector<std::string> out;
    for (const Person& p : s.people)
        if (!isFriend(s, p.uid)) out.push_back(p.uid);
    return out;
}

// Removes the first entry of that player and tells how many went, 0 or 1. With two gifts from the
// same player the first call leaves the second one to be collected separately.
int erase(std::vector<std::pair<std::string, std::int64_t>>& list, const std::string& uid) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == uid; });
    if (it == list.end()) return 0;
    list.erase(it);
    return 1;
}

void sendMailList(Connection& c, const MailState& s, int type) {
    auto& m = c.server().make<DseMailList>(ID_DseMailList);
    m.set_type(type);
    // Type 2 is the mail with goods; any other value gets the system mail, where letters are put
    // as well.
    for (const MailData& d : type == 2 ? s.prop : s.sys) *m.add_maillist() = d;
    c.send(m);
}

// The player record's counts of mail follow the lists.
void countMail(Connection& c, const MailState& s) {
    DseUserData* record = recordOf(c.server());
    // Without a player record there is nothing to keep in step.
    if (!record) return;
    // Counts the mails that still hold goods. A claimed mail stays in the list with its goods
    // cleared and so drops out: three mails with one claimed give 2.
    record->set_ungetmail(static_cast<int>(std::count_if(s.prop.begin(), s.prop.end(),
                                                         [](const MailData& m) { return m.proplist_size() > 0; })));
}

// The result of a letter; a friend with a reply in the scenario writes back (`answer`).
int sendLetter(Connection& c, MailState& s, const DceSendMail& req, std::optional<MailData>& answer) {
    Server& server = c.server();
    // The checks run from the addressee to the text, and the first that fails gives the code: a
    // letter of 80 characters to a player who is not a friend answers 1, not 2.
    if (req.uid() == server.uid()) return 5;
    const Person* to = person(s, req.uid());
    if (!to) return 3;
    if (!isFriend(s, to->uid)) return 1;
    if (characters(req.text()) > kLetterLimit) return 2;
    // A friend without a reply still gets the letter with code 0, and answer stays empty.
    if (!to->reply.empty()) {
        MailData letter;
        // The number is used and then raised, so the first answer is "L1" and the next "L2".
        letter.set_id("L" + std::to_string(s.nextMail++));
        letter.set_mailid(kLetter);
        letter.set_time(static_cast<std::int32_t>(server.now()));
        letter.add_paramlist(to->uid);
        letter.add_paramlist(to->name);
        letter.add_paramlist(to->reply);
        // The letter goes into the list, so later mail lists and the kept state include it, and
        // into answer, so the caller can send it at once.
        s.sys.push_back(letter);
        answer = letter;
    }
    return 0;
}

// Builds the replay of a report. The report names the attacker and the winner; the ships and the
// round are the same for every report, and the defender is the player himself.
void sendReview(Connection& c, const MailState& s, const std::string& id) {
    Server& server = c.server();
    auto& m = server.make<DseBattleReview>(ID_DseBattleReview);
    m.set_id(id);
    auto r = s.reports.find(id);
    if (r == s.reports.end() || !r->is_object()) {
        // An unknown report is answered with its id and the code alone, without any fleets.
        m.set_res(1);
        c.send(m);
        return;
    }
    // Null when the report names nobody from the people list; the attacker then goes out with uid
    // "0", no name and no power.
    const Person* attacker = person(s, textOr(*r, "attacker"));
    const DseUserData& me = playerRecord(server);
    TacticInfo* atk = m.mutable_atktac();
    atk->set_uid(attacker ? attacker->uid : "0");
    atk->set_name(attacker ? attacker->name : "");
    atk->set_power(attacker ? attacker->power : 0);
    atk->set_camp(2);
    atk->set_captionid("r1");
    *atk->add_shiplist() = battleShip("r1", 5001, 1000, 20);
    *atk->add_shiplist() = battleShip("r2", 5002, 800, 22);
    TacticInfo* def = m.mutable_deftac();
    def->set_uid(server.uid());
    def->set_name(me.name());
    def->set_power(5400);
    def->set_camp(me.camp());
    def->set_captionid("d1");
    *def->add_shiplist() = battleShip("d1", 1001, 1200, 30);
    *def->add_shiplist() = battleShip("d2", 1100, 900, 25);
    flagshipHitRound(*m.mutable_info());
    auto w = r->find("attackerWin");
    // A report without a true or false "attackerWin" counts as won by the defender.
    m.set_attackerwin(w != r->end() && w->is_boolean() && w->get<bool>());
    m.set_res(0);
    c.send(m);
}

void sendAwards(Connection& c, const MailState& s) {
    auto& m = c.server().make<DseAwardCenter>(ID_DseAwardCenter);
    for (const AwardData& a : s.awards) *m.add_awardlist() = a;
    c.send(m);
}

// Takes one award by id or all of them, credits what they hold and lists it in the reply. The
// awards leave the state before anything is credited, so a second request for the same id finds
// nothing and answers 1.
void acceptAwards(Connection& c, MailState& s, const DceGetAward& req) {
    auto& reply = c.server().make<DseGetAward>(ID_DseGetAward);
    reply.set_id(req.id());
    reply.set_all(req.all());
    std::vector<AwardData> taken;
    if (req.all()) {
        // The swap moves every award out and leaves the waiting list empty in one step.
        taken.swap(s.awards);
    } else {
        auto it = std::find_if(s.awards.begin(), s.awards.end(), [&](const AwardData& a) { return a.id() == req.id(); });
        if (it != s.awards.end()) {
            // Copied before the erase, which ends the iterator's use.
            taken.push_back(*it);
            s.awards.erase(it);
        }
    }
    // Asking for all with none waiting gives 2, a single id that is not there gives 1.
    reply.set_res(taken.empty() ? (req.all() ? 2 : 1) : 0);
    bool items = false;
    for (const AwardData& a : taken)
        for (const DropData& d : a.droplist().droplist()) {
            *reply.mutable_droplist()->add_droplist() = d;
            grantReward(c.server(), d.type(), d.id(), d.count());
            // Once set it stays set, so one item among several drops is enough; it tells
            // sendAccount below whether items were among them.
            items = items || d.type() == Constants::DROP_TYPE_ITEM;
        }
    c.send(reply);
    if (taken.empty()) return;
    // The shortened list and the account follow the reply. A refused request returns before this,
    // as nothing has changed.
    sendAwards(c, s);
    sendAccount(c, items);
}

}  // namespace

// Registers the handlers, which share one Store. The function given to keep refers to the server
// itself, so the server must be there whenever it is called.
void registerMailReplies(Server& server) {
    auto store = std::make_shared<Store>();
    server.keep("mail", [store, &server] { return mailSection(store->of(server)); });

    // The mail counts of the record follow the lists.
    server.on<DceUserData>(ID_DceUserData, [store, userData = server.reply(ID_DceUserData)](Connection& c, auto& req) {
        // Counted first, so the record that the inner handler sends has the present number.
        countMail(c, store->of(c.server()));
        if (userData) userData(c, req);
    });
    // The awards waiting go out with a passing auth answer, so that the home screen's award
    // button shows. Not later, with the record: the client takes the busy overlay down on every
    // award list, and by then the player may already be waiting on an answer of his own.
    server.watch(ID_DseAuthState, [store](Connection& c, const google::protobuf::Message&) {
        MailState& s = store->of(c.server());
        // The watcher sees every auth answer, so a refused one is told apart here; with no awards
        // waiting, no list is sent.
        if (c.authed() && !s.awards.empty()) sendAwards(c, s);
    });

    server.on<DceFriendList>(ID_DceFriendList, [store](Connection& c, const auto&) {
        sendFriends(c, store->of(c.server()));
    });
    server.on<DceInvitedList>(ID_DceInvitedList, [store](Connection& c, const auto&) {
        sendInvitations(c, store->of(c.server()));
    });
    server.on<DceRecElectricList>(ID_DceRecElectricList, [store](Connection& c, const auto&) {
        sendGifts(c, store->of(c.server()));
    });
    server.on<DceRecommandInviteList>(ID_DceRecommandInviteList, [store](Connection& c, const auto&) {
        MailState& s = store->of(c.server());
        sendRecommended(c, s, recommendedOf(s));
    });

    server.on<DceSearchPlayer>(ID_DceSearchPlayer, [store](Connection& c, const auto& req) {
        MailState& s = store->of(c.server());
        auto& reply = c.server().make<DseSearchPlayer>(ID_DseSearchPlayer);
        // The name must match exactly, and of two players with the same name the first in the
        // scenario is found.
        const auto found =
            std::find_if(s.people.begin(), s.people.end(), [&](const Person& p) { return p.name == req.name(); });
        if (found == s.people.end()) {
            // A uid of "-1" stands for nobody found, and the recommendations are then not sent
            // again.
            reply.set_uid("-1");
            c.send(reply);
            return;
        }
        reply.set_uid(found->uid);
        reply.set_name(found->name);
        reply.set_head(found->head);
        reply.set_power(found->power);
        reply.set_level(found->level);
        c.send(reply);
        sendRecommended(c, s, {found->uid});  // a found player is shown as the one recommendation
    });

    server.on<DceInviteFriend>(ID_DceInviteFriend, [store](Connection& c, const auto& req) {
        MailState& s = store->of(c.server());
        const Person* p = person(s, req.uid());
        auto& reply = c.server().make<DseInviteFriend>(ID_DseInviteFriend);
        // For an unknown uid the name from the request is handed back.
        reply.set_name(p ? p->name : req.name());
        // Codes: 0 invited, 1 a friend already, 5 invited before, 6 no such player. The insert is
        // both the test and the record of the invitation, and it is reached only for a known
        // player who is not a friend, so the other refusals leave the set unchanged.
        reply.set_result(!p ? 6 : isFriend(s, p->uid) ? 1 : !s.invited.insert(p->uid).second ? 5 : 0);
        c.send(reply);
    });

    server.on<DceAddFriend>(ID_DceAddFriend, [store](Connection& c, const auto& req) {
        MailState& s = store->of(c.server());
        auto& reply = c.server().make<DseAddFriend>(ID_DseAddFriend);
        const bool open =
            std::any_of(s.invitations.begin(), s.invitations.end(), [&](const auto& e) { return e.first == req.uid(); });
        // The request is looked for before the limit is checked. With 49 friends one more is
        // accepted; with 50 the answer is 2 and the invitation stays for later.
        const int res = !open ? 4 : static_cast<int>(s.friends.size()) >= kFriendLimit ? 2 : 0;
        reply.set_result(res);
        c.send(reply);
        if (res != 0) return;
        // The invitation is taken out before both lists are sent, so the new friend is no longer
        // shown as asking.
        erase(s.invitations, req.uid());
        s.friends.push_back(req.uid());
        sendInvitations(c, s);
        sendFriends(c, s);
    });

    server.on<DceRefuseAddFriend>(ID_DceRefuseAddFriend, [store](Connection& c, const auto& req) {
        MailState& s = store->of(c.server());
        const Person* p = person(s, req.uid());
        auto& reply = c.server().make<DseRefuseAddFriend>(ID_DseRefuseAddFriend);
        reply.set_name(p ? p->name : req.name());
        const bool removed = erase(s.invitations, req.uid()) > 0;
        reply.set_result(removed ? 0 : 1);
        c.send(reply);
        if (removed) sendInvitations(c, s);
    });

    server.on<DceDeleteFriend>(ID_DceDeleteFriend, [store](Connection& c, const auto& req) {
        MailState& s = store->of(c.server());
        const Person* p = person(s, req.uid());
        auto& reply = c.server().make<DseDeleteFriend>(ID_DseDeleteFriend);
        reply.set_name(p ? p->name : req.name());
        // An unknown player is told apart before the friends list is searched, so 1 means a known
        // player who is not a friend.
        const int res = !p ? 2 : !isFriend(s, p->uid) ? 1 : 0;
        reply.set_result(res);
        c.send(reply);
        if (res != 0) return;
        // A code of 0 means the uid is in the list, so the search finds it. The pointer p leads
        // into the people, not into the list being changed.
        s.friends.erase(std::find(s.friends.begin(), s.friends.end(), p->uid));
        sendFriends(c, s);
    });

    server.on<DceSendElectric>(ID_DceSendElectric, [store](Connection& c, const auto& req) {
        MailState& s = store->of(c.server());
        const Person* p = person(s, req.uid());
        auto& reply = c.server().make<DseSendElectric>(ID_DseSendElectric);
        reply.set_name(p ? p->name : req.name());
        // An unknown player and one who is not a friend get the same code, and both come before
        // the check for stamina already given.
        const int res = !p || !isFriend(s, p->uid) ? 2 : s.given.count(p->uid) ? 1 : 0;
        reply.set_result(res);
        c.send(reply);
        if (res != 0) return;
        s.given.insert(p->uid);
        // Sent again so that this friend's mark changes to given.
        sendFriends(c, s);
    });

    server.on<DceDrawElectric>(ID_DceDrawElectric, [store](Connection& c, const auto& req) {
        MailState& s = store->of(c.server());
        const bool has = std::any_of(s.gifts.begin(), s.gifts.end(), [&](const auto& e) { return e.first == req.uid(); });
        // The gift is looked for before the limit. At 19 collections one more passes and makes 20;
        // from then on the answer is 4 and the gift stays.
        const int res = !has ? 2 : s.drawnum >= kDrawLimit ? 4 : 0;
        if (res == 0) {
            erase(s.gifts, req.uid());
            ++s.drawnum;
        }
        auto& reply = c.server().make<DseDrawElectric>(ID_DseDrawElectric);
        reply.set_result(res);
        // Set after the change, so the reply has the count with this collection in it; on a
        // refusal it is the old one.
        reply.set_drawnum(s.drawnum);
        c.send(reply);
        if (res == 0) sendGifts(c, s);
    });

    server.on<DceDrawAllElectric>(ID_DceDrawAllElectric, [store](Connection& c, const auto&) {
        MailState& s = store->of(c.server());
        int drawn = 0;
        // Takes gifts from the front of the list until none are left or the limit is reached. With
        // 18 collections used and five gifts waiting it takes two, ends at 20 and leaves three.
        while (!s.gifts.empty() && s.drawnum < kDrawLimit) {
            s.gifts.erase(s.gifts.begin());
            ++s.drawnum;
            ++drawn;
        }
        auto& reply = c.server().make<DseDrawAllElectric>(ID_DseDrawAllElectric);
        // A result of -1 means nothing was collected, whether no gift was waiting or the limit was
        // already reached.
        reply.set_successdraw(drawn > 0 ? drawn : -1);
        reply.set_drawnum(s.drawnum);
        c.send(reply);
        if (drawn > 0) sendGifts(c, s);
    });

    server.on<DceMailList>(ID_DceMailList, [store](Connection& c, const auto& req) {
        sendMailList(c, store->of(c.server()), req.type());
    });

    server.on<DceGetMailProp>(ID_DceGetMailProp, [store](Connection& c, const auto& req) {
        MailState& s = store->of(c.server());
        auto it = std::find_if(s.prop.begin(), s.prop.end(), [&](const MailData& d) { return d.id() == req.id(); });
        // A mail whose goods are gone is treated like one that does not exist, which is what stops
        // a second claim.
        const bool claim = it != s.prop.end() && it->proplist_size() > 0;
        auto& reply = c.server().make<DseGetMailProp>(ID_DseGetMailProp);
        reply.set_id(req.id());
        reply.set_res(claim ? 0 : 1);
        if (claim) {
            for (const PropData& p : it->proplist()) grantReward(c.server(), Constants::DROP_TYPE_ITEM, p.id(), p.count());
            // Cleared after the loop that credits the goods, as the loop reads them from here. The
            // empty list is what the kept state stores, so the mail stays claimed after a restart.
            it->clear_proplist();
            // The count must follow the clearing and come before the record is sent, or the client
            // would still be told of this mail.
            countMail(c, s);
            sendPlayerRecord(c);
            sendBag(c);
            auto& update = c.server().make<DseUpdateMail>(ID_DseUpdateMail);
            // Type 2 names the list of mail with goods, as in sendMailList. The update carries the
            // mail with its goods already removed.
            update.set_type(2);
            *update.mutable_mail() = *it;
            c.send(update);
        }
        c.send(reply);
    });

    server.on<DceSendMail>(ID_DceSendMail, [store](Connection& c, const auto& req) {
        std::optional<MailData> answer;
        auto& reply = c.server().make<DseSendMail>(ID_DseSendMail);
        reply.set_result(sendLetter(c, store->of(c.server()), req, answer));
        c.send(reply);
        // Without an answer from the friend the reply is all there is to send.
        if (!answer) return;
        auto& add = c.server().make<DseAddMail>(ID_DseAddMail);
        // Type 1 is the system mail, the list sendLetter has put the answer in.
        add.set_type(1);
        *add.mutable_mail() = *answer;
        c.send(add);
    });

    server.on<DceBattleReview>(ID_DceBattleReview, [store](Connection& c, const auto& req) {
        sendReview(c, store->of(c.server()), req.id());
    });

    server.on<DceAwardCenter>(ID_DceAwardCenter, [store](Connection& c, const auto&) {
        sendAwards(c, store->of(c.server()));
    });

    server.on<DceGetAward>(ID_DceGetAward, [store](Connection& c, const auto& req) {
        acceptAwards(c, store->of(c.server()), req);
    });
}

}  // namespace standin
