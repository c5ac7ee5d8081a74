// The stand-in's chat share: it relays the player's chat lines back on their channels, sends the
// recent history after the player record, answers private lines from the scenario's other
// players, sends the scenario's broadcasts on a timer, and keeps the black list and the friend
// invitations. From the scenario's "chat" section:
//   "chat": {"players": [{"uid": "20001", "name": "Marlow Reyes", "head": 3, "level": 24,
//                         "viplevel": 2, "militaryranktype": 0, "online": true, "friend": false,
//                         "sameguild": false, "power": 5200, "reply": "Fair winds!"}, ...],
//            "history": {"world": [{"from": "20001", "content": "..."}], "camp": [...], "guild": [...]},
//            "guild": false, "cooldown": 0, "blacklist": ["20003"],
//            "broadcasts": {"every": 30, "list": [{"type": 2, "id": 4, "param": ["Marlow Reyes", "3"]},
//                                                {"type": 1, "content": "..."}, {"type": 3}]}}
// The guild channel is the player's while he is a member of a guild, as the guild replies keep his
// guild (joined, founded or left in play): its history and his lines on it; "guild" set to true or
// false overrides that for a scenario that fixes it.
// Result codes of a chat line: 1 too soon (cooldown seconds), 3 guild line without a guild, 4 no
// player of that name, 5 recipient offline, 6 level below 10 for the world and camp channels. Of
// a black-list change: 1 no such player, 2 already listed, 3 the list is full (50), 4 not listed;
// an accepted block is followed by the whole list, which is how the client learns of the entry.
// Of a friend invitation: 0 sent, 1 already a friend, 5 already asked, 6 no such player.

#include "ReplyKit.h"
#include "Server.h"

#include "net/PacketIds.h"
#include "platform/Log.h"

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

struct Player {
    std::string uid, name;
    int head = 0, level = 1, viplevel = 0, militaryranktype = 0, power = 0;
    bool online = true, isFriend = false, sameGuild = false;
    std::string reply;
};

struct Line {
    std::string from, content;
};

struct ChatState {
    std::vector<Player> players;
    std::vector<Line> world, camp, guild;
    std::optional<bool> inGuild;  // as the scenario fixes it; else as the guild replies have it
    int cooldown = 0;
    std::vector<std::string> blacklist;  // uids, in the order they were blocked
    std::set<std::string> invited;
    std::vector<nlohmann::json> broadcasts;
    double every = 0;
    std::size_t nextBroadcast = 0;
    std::int64_t lastLine = 0;
};

constexpr std::size_t kBlackListLimit = 50;
constexpr int kOpenChannelLevel = 10;

std::vector<Line> linesOf(const nlohmann::json& history, const char* channel) {
    std::vector<Line> out;
    auto it = history.find(channel);
    if (it == history.end() || !it->is_array()) return out;
    for (const auto& l : *it)
        if (l.is_object()) out.push_back({textOr(l, "from"), textOr(l, "content")});
    return out;
}

ChatState makeState(const Scenario& sc) {
    ChatState s;
    const nlohmann::json* section = sectionOf(sc, "chat");
    if (!section) return s;
    const nlohmann::json& c = *section;
    if (auto p = c.find("players"); p != c.end() && p->is_array())
        for (const auto& j : *p) {
            if (!j.is_object()) continue;
            Player pl;
            pl.uid = textOr(j, "uid");
            pl.name = textOr(j, "name");
            pl.head = intOf(j, "head", 0);
            pl.level = intOf(j, "level", 1);
            pl.viplevel = intOf(j, "viplevel", 0);
            pl.militaryranktype = intOf(j, "militaryranktype", 0);
            pl.power = intOf(j, "power", 0);
            pl.online = boolOf(j, "online", true);
            pl.isFriend = boolOf(j, "friend", false);
            pl.sameGuild = boolOf(j, "sameguild", false);
            pl.reply = textOr(j, "reply");
            if (!pl.uid.empty()) s.players.push_back(std::move(pl));
        }
    if (auto h = c.find("history"); h != c.end() && h->is_object()) {
        s.world = linesOf(*h, "world");
        s.camp = linesOf(*h, "camp");
        s.guild = linesOf(*h, "guild");
    }
    if (auto g = c.find("guild"); g != c.end() && g->is_boolean()) s.inGuild = g->get<bool>();
    s.cooldown = intOf(c, "cooldown", 0);
    if (auto b = c.find("blacklist"); b != c.end() && b->is_array())
        for (const auto& u : *b)
            if (u.is_string()) s.blacklist.push_back(u.get<std::string>());
    if (auto b = c.find("broadcasts"); b != c.end() && b->is_object()) {
        if (auto e = b->find("every"); e != b->end() && e->is_number()) s.every = e->get<double>();
        if (auto l = b->find("list"); l != b->end() && l->is_array())
            for (const auto& j : *l)
                if (j.is_object()) s.broadcasts.push_back(j);
    }
    return s;
}

using Store = LazyState<ChatState, makeState>;

const Player* byUid(const ChatState& s, const std::string& uid) {
    for (const Player& p : s.players)
        if (p.uid == uid) return &p;
    return nullptr;
}
const Player* byName(const ChatState& s, const std::string& name) {
    for (const Player& p : s.players)
        if (p.name == name) return &p;
    return nullptr;
}

void fillFrom(DseChatMsg& m, const Player& p) {
    m.set_uid(p.uid);
    m.set_name(p.name);
    m.set_head(p.head);
    m.set_level(p.level);
    m.set_viplevel(p.viplevel);
    m.set_pos(2);
    m.set_militaryranktype(p.militaryranktype);
}

// The player's own line as the server stamps it.
void fillOwn(DseChatMsg& m, Server& server) {
    const DseUserData& r = playerRecord(server);
    m.set_uid(server.uid());
    m.set_name(r.name());
    m.set_head(r.head());
    m.set_level(r.level());
    m.set_viplevel(r.viplevel());
    m.set_pos(2);
    m.set_militaryranktype(r.militaryranktype());
}

void addHistory(google::protobuf::RepeatedPtrField<DseChatMsg>* out, const ChatState& s, const std::vector<Line>& lines,
                int type, std::int64_t now) {
    std::int64_t t = now - static_cast<std::int64_t>(lines.size()) * 60;
    for (const Line& l : lines) {
        const Player* from = byUid(s, l.from);
        if (!from) continue;
        DseChatMsg* m = out->Add();
        m->set_type(type);
        fillFrom(*m, *from);
        m->set_content(l.content);
        m->set_time(static_cast<std::int32_t>(t += 60));
    }
}

bool inGuild(Server& server, const ChatState& s) {
    if (s.inGuild) return *s.inGuild;
    return server.guild().level && server.guild().level() > 0;
}

void sendHistory(Connection& c, const ChatState& s) {
    const bool guild = inGuild(c.server(), s);
    if (s.world.empty() && s.camp.empty() && (s.guild.empty() || !guild)) return;
    auto& log = c.server().make<DseChatMsgLog>(ID_DseChatMsgLog);
    const std::int64_t now = c.server().now();
    addHistory(log.mutable_msglist(), s, s.world, 0, now);
    addHistory(log.mutable_campmsglist(), s, s.camp, 3, now);
    if (guild) addHistory(log.mutable_guildmsglist(), s, s.guild, 1, now);
    c.send(log);
}

void sendChatResult(Connection& c, int res) {
    sendRes<DseChat>(c, ID_DseChat, res);
}

void onChat(Connection& c, const DceChat& req, ChatState& s) {
    Server& server = c.server();
    const int type = req.type();
    const DseUserData& me = playerRecord(server);
    if ((type == 0 || type == 3) && me.level() < kOpenChannelLevel) return sendChatResult(c, 6);
    if (type == 1 && !inGuild(server, s)) return sendChatResult(c, 3);
    if (type < 0 || type > 3) return sendChatResult(c, 2);
    const Player* to = nullptr;
    if (type == 2) {
        to = !req.uid().empty() ? byUid(s, req.uid()) : byName(s, req.name());
        if (!to) return sendChatResult(c, 4);
        if (!to->online) return sendChatResult(c, 5);
    }
    const std::int64_t now = server.now();
    if (s.cooldown > 0 && s.lastLine > 0 && now - s.lastLine < s.cooldown) return sendChatResult(c, 1);
    s.lastLine = now;
    sendChatResult(c, 0);

    auto& line = server.make<DseChatMsg>(ID_DseChatMsg);
    line.set_type(type);
    fillOwn(line, server);
    line.set_time(static_cast<std::int32_t>(now));
    line.set_content(req.content());
    if (to) line.set_destname(to->name);
    c.send(line);
    if (to && !to->reply.empty()) {
        auto& answer = server.make<DseChatMsg>(ID_DseChatMsg);
        answer.set_type(2);
        fillFrom(answer, *to);
        answer.set_time(static_cast<std::int32_t>(now));
        answer.set_content(to->reply);
        answer.set_destname(me.name());
        c.send(answer);
    }
}

void sendBlackList(Connection& c, const ChatState& s) {
    auto& list = c.server().make<DseBlackList>(ID_DseBlackList);
    for (const std::string& uid : s.blacklist) {
        const Player* p = byUid(s, uid);
        BlackListData* d = list.add_blacklist();
        d->set_uid(uid);
        if (!p) continue;
        d->set_name(p->name);
        d->set_head(p->head);
        d->set_isfriend(p->isFriend);
        d->set_issameguild(p->sameGuild);
        d->set_level(p->level);
        d->set_power(p->power);
        d->set_viplevel(p->viplevel);
        d->set_militaryranktype(p->militaryranktype);
    }
    c.send(list);
}

int changeBlackList(ChatState& s, const std::string& uid, int type) {
    auto it = std::find(s.blacklist.begin(), s.blacklist.end(), uid);
    if (type == 0) {
        if (!byUid(s, uid)) return 1;
        if (it != s.blacklist.end()) return 2;
        if (s.blacklist.size() >= kBlackListLimit) return 3;
        s.blacklist.push_back(uid);
        return 0;
    }
    if (it == s.blacklist.end()) return 4;
    s.blacklist.erase(it);
    return 0;
}

void sendBroadcast(Server& server, ChatState& s) {
    if (s.broadcasts.empty()) return;
    const nlohmann::json& j = s.broadcasts[s.nextBroadcast++ % s.broadcasts.size()];
    auto& b = server.make<DseBroadcast>(ID_DseBroadcast);
    b.set_type(intOf(j, "type", 1));
    b.set_id(intOf(j, "id", 0));
    b.set_content(textOr(j, "content"));
    if (auto p = j.find("param"); p != j.end() && p->is_array())
        for (const auto& v : *p) b.add_param(v.is_string() ? v.get<std::string>() : v.dump());
    server.sendToAll(b);
}

}  // namespace

void registerSocialReplies(Server& server) {
    auto store = std::make_shared<Store>();

    // The recent history follows the player record that enters the game.
    server.on<DceUserData>(ID_DceUserData, [store, userData = server.reply(ID_DceUserData)](Connection& c, auto& req) {
        if (userData) userData(c, req);
        sendHistory(c, store->of(c.server()));
    });

    server.on<DceChat>(ID_DceChat, [store](Connection& c, const auto& req) { onChat(c, req, store->of(c.server())); });

    server.on<DceBlackList>(ID_DceBlackList, [store](Connection& c, const auto&) {

        sendBlackList(c, store->of(c.server()));

    });

    server.on<DceBlackListOpt>(ID_DceBlackListOpt, [store](Connection& c, const auto& req) {
        auto& reply = c.server().make<DseBlackListOpt>(ID_DseBlackListOpt);
        reply.set_uid(req.uid());
        reply.set_type(req.type());
        reply.set_res(changeBlackList(store->of(c.server()), req.uid(), req.type()));
        c.send(reply);
        if (reply.res() == 0 && req.type() == 0) sendBlackList(c, store->of(c.server()));
    });

    server.on<DceInviteFriend>(ID_DceInviteFriend, [store](Connection& c, const auto& req) {
        ChatState& s = store->of(c.server());
        const Player* p = byUid(s, req.uid());
        auto& reply = c.server().make<DseInviteFriend>(ID_DseInviteFriend);
        reply.set_name(p ? p->name : req.name());
        reply.set_result(!p ? 6 : p->isFriend ? 1 : !s.invited.insert(p->uid).second ? 5 : 0);
        c.send(reply);
    });

    const ChatState& s = store->of(server);
    if (s.every > 0 && !s.broadcasts.empty())
        server.every(s.every, [store](Server& srv) { sendBroadcast(srv, store->of(srv)); });
}

}  // namespace standin
