#pragma once
// Fixture of the arena: the ship screens' fixture (every module afresh through the module list,
// the installed tables, layouts and locale texts, the client connected to the in-process peer)
// with the one-second tick and the start-up's set-ups running, the server clock on a chosen
// second, and the arena replies the peer plays.

#include "ships/ships_env.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "arena/ArenaTables.h"
#include "frame/MainSystem.h"
#include "player/PlayerOptData.h"

#include "arena.pb.h"
#include "campaign.pb.h"
#include "common.pb.h"

#include <string>
#include <vector>

namespace arenatest {

// 2026-01-01 00:00:00 UTC; the server's zone is UTC and so is the device's.
inline constexpr long long kMidnight = 1767225600;
inline long long at(int h, int m, int s) { return kMidnight + h * 3600 + m * 60 + s; }

struct Fleet {
    std::string uid;
    int rank = 0;
    std::vector<std::string> ships = {"0", "0", "0"};
    std::string name = "";
    int level = 30;
};

class ArenaEnv : public shipstest::ShipsEnv {
protected:
    void SetUp() override {
        ShipsEnv::SetUp();
        MainSystem::init();
        PlayerOptData::setTimeZone(0);
        clockAt(at(12, 0, 0));
        IODefines::values().uid = kOwnUid;
    }
    static constexpr const char* kOwnUid = "20000999";

    static void clockAt(long long t) { PlayerOptData::setServerTime(t); }

    void sendData(int rank, int remain = 5, int score = 300, const std::vector<int>& hidden = {}) {
        DseArenaData m;
        m.set_rank(rank);
        m.set_score(score);
        m.set_remaincount(remain);
        for (int id : hidden) m.add_exchangelist(id);
        serverSends(m);
    }
    static void add(RankPlayerList* list, const Fleet& f) {
        RankPlayer* r = list->add_list();
        r->set_uid(f.uid);
        r->set_rank(f.rank);
        r->set_name(f.name.empty() ? "Fleet " + f.uid : f.name);
        r->set_level(f.level);
        r->set_score(100);
        for (const auto& s : f.ships) r->add_modelid(s);
    }
    void sendList(const std::vector<Fleet>& top, const std::vector<Fleet>& targets, const std::vector<Fleet>& enemies) {
        DseArenaList m;
        for (const auto& f : top) add(m.mutable_top10list(), f);
        for (const auto& f : targets) add(m.mutable_target8list(), f);
        for (const auto& f : enemies) add(m.mutable_enemylist(), f);
        serverSends(m);
    }
    void sendEnter(int res) {
        DseEnterArena m;
        m.set_res(res);
        serverSends(m);
    }
    // Ten players at ranks 1 to 10, uids "t1" ... "t10".
    static std::vector<Fleet> topTen() {
        std::vector<Fleet> out;
        for (int i = 1; i <= 10; ++i) out.push_back({"2000000" + std::to_string(i - 1), i});
        return out;
    }
    void sendSlots(const std::vector<std::pair<int, int>>& done) {
        DseStageList m;
        m.set_type(3);
        for (auto [slot, n] : done) {
            StageData* d = m.add_stage();
            d->set_stageid(slot);
            d->set_todaycount(n);
        }
        serverSends(m);
    }
    static std::vector<std::string> uids() {
        std::vector<std::string> out;
        for (const auto& r : ArenaSystem::getItemList()) out.push_back(r.serverData.uid());
        return out;
    }
};

}  // namespace arenatest
