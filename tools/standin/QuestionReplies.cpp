// The stand-in's daily question round.
//
// The scenario's optional "question" section:
//   "question": {"list": [101, 102, ...], "second": 0, "answers": {"101": 2, ...}, "points": 1,
//                "ranking": [{"uid": "u1", "name": "Mira", "score": 3}, ...]}
// "list" is today's question ids in order (default: the first 20 ids of the question table; an
// empty list means no round for the player). The right answer of each id is 1 (A) unless
// "answers" names another. A right answer to a question of the list, answered once, scores
// "points" (default 1). The ranking puts the other players of "ranking" and the player together
// by score, highest first, the player after others of the same score; each ranking reply
// carries the top ten.
//
// The client times the round by its own clock and sends a heartbeat at each question. A
// stand-in whose clock stands still (a scenario "time") would set the client's clock back with
// each answer, so with a question section it leaves heartbeats unanswered.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/Convert.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"

#include "auth.pb.h"
#include "common.pb.h"
#include "guard.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace standin {

namespace {

constexpr int kQuestions = 20;
constexpr int kTopTen = 10;

struct Player {
    std::string uid;
    std::string name;
    int score = 0;
};

struct State {
    bool present = false;
    std::vector<int> list;
    int second = 0;
    std::map<int, int> answers;  // question id -> right answer
    int points = 1;
    std::vector<Player> others;
    int score = 0;
    int right = 0;
    std::set<int> answered;
};

State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json* q = sectionOf(sc, "question");
    s.present = q != nullptr;
    if (q && q->contains("list") && (*q)["list"].is_array()) {
        for (const auto& id : (*q)["list"])
            if (id.is_number_integer()) s.list.push_back(id.get<int>());
    } else {
        for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "questionLibData.txt").rows) {
            if (static_cast<int>(s.list.size()) == kQuestions) break;
            s.list.push_back(LibraryManager::intAt(f, 1));
        }
    }
    if (!q) return s;
    s.second = intOf(*q, "second");
    s.points = intOf(*q, "points", 1);
    if (auto a = q->find("answers"); a != q->end() && a->is_object())
        for (const auto& [id, answer] : a->items())
            if (answer.is_number_integer()) s.answers[Convert::intOr(id)] = answer.get<int>();
    if (auto r = q->find("ranking"); r != q->end() && r->is_array())
        for (const auto& p : *r)
            if (p.is_object()) s.others.push_back({textOf(p, "uid"), textOr(p, "name"), intOf(p, "score")});
    return s;
}
using Store = LazyState<State, makeState>;

void sendRanking(Connection& c, const State& s) {
    std::vector<Player> all = s.others;
    const std::string ownName = c.server().scenario().player.value("name", std::string("Captain"));
    const Player own{c.server().uid(), ownName, s.score};
    std::stable_sort(all.begin(), all.end(), [](const Player& a, const Player& b) { return a.score > b.score; });
    // Others of the same score stay ahead of the player.
    const auto ownAt = all.insert(std::find_if(all.begin(), all.end(), [&](const Player& p) { return p.score < own.score; }), own);
    auto& reply = c.server().make<DseQuestionRank>(ID_DseQuestionRank);
    reply.set_score(s.score);
    reply.set_rank(static_cast<int>(ownAt - all.begin()) + 1);
    reply.set_answernum(s.right);
    RankPlayerList* list = reply.mutable_ranklist();
    for (std::size_t i = 0; i < all.size() && static_cast<int>(i) < kTopTen; ++i) {
        RankPlayer* p = list->add_list();
        p->set_uid(all[i].uid);
        p->set_name(all[i].name);
        p->set_rank(static_cast<int>(i) + 1);
        p->set_score(all[i].score);
    }
    c.send(reply);
}

}  // namespace

void registerQuestionReplies(Server& server) {
    auto store = std::make_shared<Store>();

    if (sectionOf(server.scenario(), "question") && server.scenario().time > 0)
        server.on<DceHeartbeat>(ID_DceHeartbeat, [](Connection&, const auto&) {});

    server.on<DceQuestionList>(ID_DceQuestionList, [store](Connection& c, const auto&) {
        const State& s = store->of(c.server());
        auto& reply = c.server().make<DseQuestionList>(ID_DseQuestionList);
        for (int id : s.list) reply.add_questionlist(id);
        reply.set_second(s.second);
        c.send(reply);
    });

    server.on<DceQuestionAnswer>(ID_DceQuestionAnswer, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const bool listed = std::find(s.list.begin(), s.list.end(), req.id()) != s.list.end();
        const auto right = s.answers.find(req.id());
        const bool first = s.answered.insert(req.id()).second;
        const bool ok = listed && first && req.answer() == (right == s.answers.end() ? 1 : right->second);
        if (ok) {
            s.score += s.points;
            ++s.right;
        }
        auto& reply = c.server().make<DseQuestionAnswer>(ID_DseQuestionAnswer);
        reply.set_result(ok);
        c.send(reply);
    });

    server.on<DceQuestionRank>(ID_DceQuestionRank, [store](Connection& c, const auto&) {
        sendRanking(c, store->of(c.server()));
    });
}

}  // namespace standin
