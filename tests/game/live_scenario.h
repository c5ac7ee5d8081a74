#pragma once
// A scenario at a live server's size, made from a stock one: every list, rank and card that shows
// another player shows names of the longest width a player may type (sixteen of the widest
// letter, the name check's limit) and 60-line names the server sends as they stand, alternately;
// the lists come with a hundred rows (as many as the server's own limits allow where it has one:
// 50 friends, requests and blocked players, 40 members of a top-level guild); gold has 19 digits
// (its wire field holds 64 bits, as a red envelope's), and diamonds, oil, power, scores and the
// player's own ranks 10 (32-bit fields); the player's ships carry the longest names a player may
// give them; the player owns the ships, parts, captain, medals and items whose names and
// descriptions are the sample tables' longest; the camp battles' reports are filled by the
// server's broadcasts in the battle's first minutes. The week's oil-field ranking comes from the
// web service (weekRows).

#include "game/client_env.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace clienttest::live {

inline constexpr int kRows = 100;
// The server's limits: friends and friend requests (and the black list) stop at 50, a top-level
// guild of the sample tables holds 40.
inline constexpr int kFriends = 50;
inline constexpr int kMembers = 40;

// Sixteen wide letters, told apart by n (W and M, the widest capitals, spell its bits).
inline std::string widestName(int n) {
    std::string out;
    for (int bit = 15; bit >= 0; --bit) out += (n >> bit) & 1 ? 'M' : 'W';
    return out;
}

inline std::string sixtyLines(const std::string& first) {
    std::string out = first;
    for (int i = 2; i <= 60; ++i) out += "\nline " + std::to_string(i);
    return out;
}

// The n-th other player's name (from 1): the widest for odd n, 60 lines for even n.
inline std::string nameOf(int n) { return n % 2 ? widestName(n) : sixtyLines("Captain " + std::to_string(n)); }

inline constexpr long long kTenDigits = 2100000000;  // below 2^31, room left for what play adds
inline constexpr const char* kNineteenDigits = "8888888888888888888";  // below 2^63, likewise

// The ids of a table whose locale texts (by their key prefixes, "Config_item_2_" for the item
// table's names) are longest, longest first.
inline std::vector<int> longestIds(std::initializer_list<std::string> prefixes, int count) {
    std::ifstream in(VELMORA_RES_DIR "/normal/localize/configLocalText.txt");
    std::map<int, std::size_t> longest;  // id: the longest of its texts
    for (std::string line; std::getline(in, line);) {
        for (const std::string& prefix : prefixes) {
            const std::size_t tab = line.find('\t');
            if (line.rfind(prefix, 0) != 0 || tab == std::string::npos) continue;
            const int id = std::atoi(line.c_str() + prefix.size());
            longest[id] = std::max(longest[id], line.size() - tab - 1);
        }
    }
    std::vector<std::pair<std::size_t, int>> byLength;
    for (const auto& [id, n] : longest) byLength.emplace_back(n, id);
    std::sort(byLength.rbegin(), byLength.rend());
    std::vector<int> out;
    for (const auto& [n, id] : byLength)
        if (static_cast<int>(out.size()) < count) out.push_back(id);
    return out;
}

// The stock scenario made live-sized, in place.
inline void toLiveSize(nlohmann::json& sc) {
    nlohmann::json& player = sc["player"];
    player["name"] = widestName(0);
    player["gold"] = kNineteenDigits;
    for (const char* field : {"cash", "oil", "power", "honour", "prestige"}) player[field] = kTenDigits;

    // The player's ships, named as widely as the ship name check allows, with the two classes of
    // the longest texts beside the fleet; the parts, captain and medals of the longest texts.
    for (int id : longestIds({"Config_shipData_1_", "Config_shipData_38_"}, 2))
        sc["ships"]["list"].push_back({{"id", "l" + std::to_string(id)}, {"shipid", id}, {"level", 30}});
    int shipNo = 0;
    for (auto& ship : sc["ships"]["list"]) ship["name"] = widestName(0x100 + ++shipNo);
    for (int id : longestIds({"Config_parts_1_", "Config_parts_12_"}, 2))
        sc["parts"]["list"].push_back({{"id", "lp" + std::to_string(id)}, {"partsid", id}, {"upgradelevel", 9}});
    for (int id : longestIds({"Config_captainData_1_", "Config_captainData_27_"}, 1))
        sc["captains"]["list"].push_back({{"id", id}, {"level", 30}, {"rank", 2}});
    for (int id : longestIds({"Config_medalData_1_", "Config_medalData_9_", "Config_medalData_13_"}, 3))
        sc["medals"]["decorations"].push_back({{"id", "lm" + std::to_string(id)}, {"soulid", id}, {"point", kTenDigits}});
    // The bag: the items of the longest texts, a count of ten digits each.
    for (int id : longestIds({"Config_item_2_", "Config_item_17_"}, 6)) sc["bag"]["items"].push_back({{"id", id}, {"count", kTenDigits}});
    // A red envelope of 19 digits of gold (a 64-bit field too).
    if (sc.contains("redbag") && !sc["redbag"]["envelopes"].empty()) sc["redbag"]["envelopes"].back()["gold"] = kNineteenDigits;

    // The other players: the stock ones renamed, and more up to a hundred. The first friends are
    // the stock walk's (20002 first, whose fleet the server shows), then as many as the list holds.
    nlohmann::json& players = sc["chat"]["players"];
    std::vector<std::string> uids;
    for (auto& p : players) {
        p["name"] = nameOf(static_cast<int>(uids.size()) + 1);
        p["power"] = kTenDigits - static_cast<long long>(uids.size());
        uids.push_back(p["uid"].get<std::string>());
    }
    for (int n = static_cast<int>(uids.size()) + 1; n <= kRows; ++n) {
        const std::string uid = std::to_string(30000 + n);
        players.push_back({{"uid", uid}, {"name", nameOf(n)}, {"head", 1 + n % 6}, {"level", 10 + n % 50}, {"viplevel", n % 16},
                           {"militaryranktype", 10 + n % 8}, {"power", kTenDigits - n}, {"online", n % 3 != 0}});
        uids.push_back(uid);
    }
    auto nameOfUid = [&](const std::string& uid) {
        for (const auto& p : players)
            if (p["uid"] == uid) return p["name"].get<std::string>();
        return std::string();
    };
    nlohmann::json& mail = sc["mail"];
    std::vector<std::string> friends = {"20002"};
    for (const std::string& uid : uids)
        if (uid != "20002" && static_cast<int>(friends.size()) < kFriends) friends.push_back(uid);
    mail["friends"] = friends;
    mail["invitations"] = nlohmann::json::array();
    mail["gifts"] = nlohmann::json::array();
    for (int i = 0; i < kFriends; ++i) {
        mail["gifts"].push_back({{"uid", friends[static_cast<size_t>(i)]}, {"ago", 60 * (i + 1)}});
        mail["invitations"].push_back({{"uid", uids[static_cast<size_t>(kRows - 1 - i)]}, {"ago", 90 * (i + 1)}});
    }
    mail["recommended"] = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) mail["recommended"].push_back(uids[static_cast<size_t>(kFriends + i)]);
    // Every friend's fleet can be viewed: the stock friend's, its ships renamed.
    nlohmann::json fleet = sc["lineup"]["others"]["20002"];
    for (auto& ship : fleet["ships"]) ship["name"] = widestName(0x200 + ++shipNo);
    for (const std::string& uid : friends) sc["lineup"]["others"][uid] = fleet;
    // Letters from friends, and notices naming players; the award centre full.
    mail["sys"] = nlohmann::json::array();
    for (int i = 0; i < kRows; ++i) {
        const std::string& uid = uids[static_cast<size_t>(i)];
        if (i % 2 == 0)
            mail["sys"].push_back({{"id", "ls" + std::to_string(i)}, {"mailid", 49}, {"ago", 60 * i + 30},
                                   {"param", {uid, nameOfUid(uid), sixtyLines("Fair winds")}}});
        else
            mail["sys"].push_back({{"id", "ls" + std::to_string(i)}, {"mailid", 1}, {"ago", 60 * i + 30}, {"param", {nameOfUid(uid)}}});
    }
    nlohmann::json award = mail["awards"].empty() ? nlohmann::json::object() : mail["awards"][0];
    mail["awards"] = nlohmann::json::array();
    for (int i = 0; i < kRows; ++i) {
        nlohmann::json a = award;
        a["id"] = "la" + std::to_string(i);
        a["ago"] = 3600 + i * 60;
        mail["awards"].push_back(a);
    }
    // Chat: a hundred lines on each channel, every line from another player, some of 60 lines;
    // the black list as full as it may be.
    for (const char* channel : {"world", "camp", "guild"}) {
        nlohmann::json lines = nlohmann::json::array();
        for (int i = 0; i < kRows; ++i)
            lines.push_back({{"from", uids[static_cast<size_t>(i)]},
                             {"content", i % 5 == 0 ? sixtyLines("Muster at the ports") : "Anyone up for the third campaign tonight?"}});
        sc["chat"]["history"][channel] = lines;
    }
    sc["chat"]["blacklist"] = nlohmann::json::array();
    for (int i = 0; i < kFriends; ++i) sc["chat"]["blacklist"].push_back(uids[static_cast<size_t>(kRows - 1 - i)]);

    // Guilds: a hundred in the list, named and declared at length; the player leads the first,
    // a full one with a hundred applicants and log lines.
    nlohmann::json guilds = nlohmann::json::array();
    for (int g = 1; g <= kRows; ++g) {
        nlohmann::json guild = {{"id", std::to_string(70000 + g)}, {"index", g}, {"name", nameOf(g)}, {"level", 5}, {"medal", 1 + g % 6},
                                {"camp", 1}, {"exp", 0}, {"extra", g == 1 ? 0 : kMembers - 1},
                                {"declaration", g % 2 ? std::string(25, 'W') : sixtyLines("We hold the line.")}};
        guilds.push_back(guild);
    }
    nlohmann::json& mine = guilds[0];
    mine["notify"] = sixtyLines("Muster at dawn.");
    mine["members"] = nlohmann::json::array();  // and the player's own row, which the server adds
    for (int i = 1; i < kMembers; ++i)
        mine["members"].push_back({{"uid", uids[static_cast<size_t>(i)]}, {"name", nameOf(i)}, {"face", 101 + i % 6}, {"pos", i < 3 ? 1 : 2},
                                   {"level", 10 + i}, {"power", kTenDigits - i}, {"online", i % 2 == 0}});
    for (int i = 0; i < kRows; ++i) {
        mine["applicants"].push_back({{"uid", std::to_string(40000 + i)}, {"name", nameOf(i + 1)}, {"level", 10 + i % 50},
                                      {"power", kTenDigits - i}, {"militaryrank", 10 + i % 8}});
        mine["logs"].push_back({{"name", nameOf(i + 1)}, {"type", 9}, {"param", nlohmann::json::array()}, {"ago", 600 * (i + 1)}});
    }
    sc["guild"] = {{"guilds", guilds}, {"mine", "70001"}, {"pos", 0}, {"guildpoint", kTenDigits}};

    // Rankings: a hundred rows each, the player's own place ten digits down where the reply
    // carries one.
    auto ranked = [](int n, long long score) {
        return nlohmann::json{{"name", nameOf(n)}, {"score", score}, {"level", 10 + n % 50}, {"power", kTenDigits - n}, {"head", 101 + n % 6},
                              {"guild", n % 3 ? nameOf(n + 1) : ""}, {"militaryrank", 10 + n % 8}, {"camp", 1 + n % 3}};
    };
    for (const char* kind : {"normal", "special"}) {
        nlohmann::json rows = nlohmann::json::array();
        for (int n = 1; n <= kRows; ++n) rows.push_back(ranked(n, 300 - n));
        sc["profile"]["stars"][kind] = {{"players", rows}};
    }
    nlohmann::json guard = {{"rank", kTenDigits}, {"score", kTenDigits}, {"players", nlohmann::json::array()}};
    nlohmann::json merit = nlohmann::json::array(), money = nlohmann::json::array();
    nlohmann::json draws = nlohmann::json::array();
    for (int n = 1; n <= kRows; ++n) {
        nlohmann::json row = ranked(n, kTenDigits - n);
        row["uid"] = std::to_string(2000050000 + n);
        guard["players"].push_back(row);
        merit.push_back(row);
        money.push_back({{"name", nameOf(n)}, {"head", 1101 + n % 3 * 100}, {"guild", n % 2 ? nameOf(n + 1) : ""}});
        draws.push_back({nameOf(n), n, 100000 - n});
    }
    sc["guardRank"] = guard;
    sc["campbattle"]["merit"] = merit;
    sc["campbattle"]["score"] = kTenDigits;
    sc["globalMerit"] = {{"list", merit}, {"rank", kTenDigits}, {"score", kTenDigits}};
    sc["moneyRank"]["list"] = money;
    for (const char* draw : {"tanbao", "limitship", "limitcaptain"}) sc["luckydraws"][draw]["ranks"] = draws;
    // The slot machine's ranking and the lucky goddess's winners.
    nlohmann::json slot = nlohmann::json::array(), winners = nlohmann::json::array();
    for (int n = 1; n <= kRows; ++n) {
        slot.push_back({{"name", nameOf(n)}, {"score", kTenDigits - n}});
        winners.push_back({{"region", n % 9 + 1}, {"name", nameOf(n)}, {"drop", {{"type", 4}, {"id", 0}, {"count", kTenDigits - n}}}});
    }
    sc["luckydraws"]["slot"]["ranking"] = slot;
    sc["luckydraws"]["goddess"]["winners"] = winners;
    // The arena: the top ten and the four just above the player, whose rank has ten digits.
    nlohmann::json arena = {{"rank", kTenDigits}, {"score", kTenDigits}, {"remaincount", 5}, {"players", nlohmann::json::array()}};
    for (int n = 1; n <= 10; ++n)
        arena["players"].push_back({{"uid", std::to_string(2000060000 + n)}, {"name", nameOf(n)}, {"rank", n}, {"level", 60 - n},
                                    {"score", kTenDigits - n}, {"power", kTenDigits - n}, {"camp", 1 + n % 3}, {"ships", {"1001", "1100", "0"}}});
    for (int n = 1; n <= 4; ++n)
        arena["players"].push_back({{"uid", std::to_string(2000070000 + n)}, {"name", nameOf(10 + n)}, {"rank", kTenDigits - 5 + n},
                                    {"level", 30}, {"score", 100 + n}, {"power", kTenDigits - 20 - n}, {"camp", 1}, {"ships", {"1001", "0", "0"}}});
    arena["enemies"] = {std::to_string(2000070001)};
    sc["arena"] = arena;
    // Plunder: players offered for every piece.
    nlohmann::json plunder = nlohmann::json::array();
    for (int n = 1; n <= 5; ++n)
        plunder.push_back({{"uid", std::to_string(2000080000 + n)}, {"name", nameOf(n)}, {"level", 30 + n}, {"power", kTenDigits - n},
                           {"camp", 1 + n % 3}, {"ships", {"1001", "1100", "0"}}});
    sc["plunder"]["players"] = plunder;
    // The duel: names for every list of other servers' players, a long ranking, ten-digit place.
    nlohmann::json duelNames = nlohmann::json::array();
    for (int n = 1; n <= kRows; ++n) duelNames.push_back(nameOf(n));
    sc["duel"]["names"] = {{"opponents", duelNames}, {"enemies", duelNames}, {"ranking", duelNames}, {"champions", duelNames}};
    sc["duel"]["ranks"] = kRows;
    sc["duel"]["rank"] = kTenDigits;
    sc["duel"]["score"] = kTenDigits - 1000;
    // The camp battles' reports: the server's broadcasts of fights, holds and seizures, one a
    // second of the battle (sent with the state the client asks for every ten), each naming
    // players.
    // The walk spends longer in the lists than a player would: the battles stay open until 23:00.
    for (const char* battle : {"campbattle", "globalcampbattle"}) {
        sc[battle]["end"] = {23, 0};
        nlohmann::json& timetable = sc[battle]["timetable"];
        for (int n = 1; n <= kRows; ++n) {
            const int id = std::vector<int>{11, 12, 13, 14, 15, 20}[static_cast<size_t>(n % 6)];
            nlohmann::json param;
            switch (id) {
                case 11: param = {"7", nameOf(n), "2", "100", "200"}; break;
                case 12: param = {nameOf(n), "2", "7", "12"}; break;
                case 13: param = {nameOf(n), "2", "7", "9"}; break;
                case 14: param = {nameOf(n), "2", "7", "3", nameOf(n + 1), "1"}; break;
                case 15: param = {nameOf(n), "2", "7", "3"}; break;
                default: param = {nameOf(n), nameOf(n + 1), "30"}; break;
            }
            timetable.push_back({{"at", n}, {"broadcast", {{"id", id}, {"param", param}}}});
        }
    }
}

// The web service's week of the oil-field ranking at that size.
inline std::vector<standin::GuardRankService::Row> weekRows() {
    std::vector<standin::GuardRankService::Row> rows;
    for (int n = 1; n <= kRows; ++n) rows.push_back({nameOf(n), n, {30, 29, 28, 27, 26, 25, 24}});
    return rows;
}

// The question round's ranking at that size (the round is a scenario of its own: with it the
// server leaves the client's heartbeats unanswered).
inline void liveQuestionRound(nlohmann::json& sc) {
    nlohmann::json ranking = nlohmann::json::array();
    for (int n = 1; n <= kRows; ++n) ranking.push_back({{"uid", "q" + std::to_string(n)}, {"name", nameOf(n)}, {"score", 20 - n % 20}});
    sc["question"]["ranking"] = ranking;
}

}  // namespace clienttest::live
