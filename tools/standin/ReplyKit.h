#pragma once
// What the reply families share: their lazily made state and tables, the readers of scenario
// fields, and the player's record and bag as the player replies keep them (Server::account()).

#include "Server.h"

#include "player.pb.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace standin {

// A family's state, made at its first request rather than at start-up, so that it reads the
// scenario as the test left it. `make` takes the scenario or the whole server.
template <class State, auto make>
struct LazyState {
    std::optional<State> state;
    State& of(Server& server) {
        if (!state) {
            if constexpr (std::is_invocable_v<decltype(make), const Scenario&>) state = make(server.scenario());
            else state = make(server);
        }
        return *state;
    }
};

// A family's tables, parsed once at their first use.
template <class Tables, Tables (*read)()>
struct LazyTables {
    std::optional<Tables> tables;
    const Tables& table() {
        if (!tables) tables = read();
        return *tables;
    }
};

// A feature's section of the scenario, when it has one.
inline const nlohmann::json* sectionOf(const Scenario& sc, const char* name) {
    const auto it = sc.raw.find(name);
    return it != sc.raw.end() && it->is_object() ? &*it : nullptr;
}

// The same, or an empty object: a family that reads its fields with their defaults.
inline const nlohmann::json& sectionOr(const Scenario& sc, const char* name) {
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json* j = sectionOf(sc, name);
    return j ? *j : none;
}

inline int intOf(const nlohmann::json& j, const char* key, int fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

inline bool boolOf(const nlohmann::json& j, const char* key, bool fallback = false) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A text field, strings only.
inline std::string textOr(const nlohmann::json& j, const char* key, std::string fallback = "") {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// An id field: scenarios write ids as strings or as numbers.
inline std::string textOf(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

// A list of ids: the strings of the array, "0" for any other entry; empty without the array.
inline std::vector<std::string> idsOf(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it != j.end() && it->is_array())
        for (const auto& e : *it) out.push_back(e.is_string() ? e.get<std::string>() : "0");
    return out;
}

// The characters of a UTF-8 text: its bytes that start one.
inline std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A ranking as the server keeps it: the scenario's rows and the player's own at his live score,
// best first. A row under the player's name is his and gives way to the live one; a score of 0
// is not ranked; the player stands above those of his score.
struct RankRow {
    std::string name;
    int score = 0;
    bool own = false;
    int from = -1;  // the caller's own index of the row
};

inline std::vector<RankRow> rankedWithPlayer(std::vector<RankRow> rows, const std::string& name, int score) {
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&name](const RankRow& r) { return r.own || r.name == name; }),
               rows.end());
    std::stable_sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) { return a.score > b.score; });
    if (score > 0) {
        const auto at = std::find_if(rows.begin(), rows.end(), [score](const RankRow& r) { return r.score <= score; });
        rows.insert(at, RankRow{name, score, true, -1});
    }
    return rows;
}

// The player's place in such a ranking, from 1; 0 when he is not ranked.
inline int ownPlace(const std::vector<RankRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].own) return static_cast<int>(i) + 1;
    return 0;
}

inline DseUserData* recordOf(Server& server) {
    const auto& get = server.account().record;
    return get ? dynamic_cast<DseUserData*>(get()) : nullptr;
}

// A sum as a game server keeps it: a credit stops at the largest value of the field's type and a
// debit at 0, never wrapping round.
template <class T>
T cappedSum(T value, long long delta) {
    long long sum = 0;
    if (__builtin_add_overflow(static_cast<long long>(value), delta, &sum))
        sum = delta > 0 ? std::numeric_limits<long long>::max() : 0;
    return static_cast<T>(std::clamp<long long>(sum, 0, static_cast<long long>(std::numeric_limits<T>::max())));
}

// The record's gold (decimal text); a text past the range reads as the range's end.
inline long long goldOf(const DseUserData* r) { return r ? std::strtoll(r->gold().c_str(), nullptr, 10) : 0; }

inline void addGold(DseUserData* r, long long delta) {
    if (r) r->set_gold(std::to_string(cappedSum(goldOf(r), delta)));
}

inline void addCash(DseUserData& r, long long delta) { r.set_cash(cappedSum(r.cash(), delta)); }

// Takes the price from the record; false, with nothing taken, when it falls short (or there is none).
inline bool payDiamonds(DseUserData* r, long long price) {
    if (!r || r->cash() < price) return false;
    r->set_cash(static_cast<int>(r->cash() - price));
    return true;
}

inline bool payGold(DseUserData* r, long long price) {
    if (!r || goldOf(r) < price) return false;
    addGold(r, -price);
    return true;
}

inline int held(Server& server, int item) {
    const auto& h = server.account().held;
    return h ? h(item) : 0;
}

inline void give(Server& server, int item, int delta) {
    if (const auto& g = server.account().give) g(item, delta);
}

// An answer that carries its result code alone, or with the request's id.
template <class Reply>
void sendRes(Connection& c, std::uint16_t type, int res) {
    auto& reply = c.server().make<Reply>(type);
    reply.set_res(res);
    c.send(reply);
}

template <class Reply>
void sendRes(Connection& c, std::uint16_t type, int id, int res) {
    auto& reply = c.server().make<Reply>(type);
    reply.set_id(id);
    reply.set_res(res);
    c.send(reply);
}

inline void sendRecord(Connection& c) {
    if (const auto& send = c.server().account().sendRecord) send(c);
}

inline void sendBag(Connection& c) {
    if (const auto& send = c.server().account().sendBag) send(c);
}

inline void sendAccount(Connection& c, bool bag) {
    sendRecord(c);
    if (bag) sendBag(c);
}

}  // namespace standin
