// A 30-round, 8-against-8 fight replayed headless through the real controller and scene on the
// test clock, as fast as the frames can be stepped. Reports the processing time per simulated
// second of battle and the peak number of nodes in the tree. Goal: under 2 ms per simulated second.

#include "../../tests/battle/fixture_battle_env.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

size_t countNodes(const engine::Node& n) {
    size_t c = 1;
    for (const auto& ch : n.children()) c += countNodes(*ch);
    return c;
}

TacticInfo fleet(const std::string& uid, const std::string& prefix, int shipid) {
    TacticInfo t;
    t.set_uid(uid);
    t.set_name(prefix == "a" ? "Admiral" : "");
    t.set_captionid(prefix + "1");
    for (int i = 1; i <= 8; ++i) *t.add_shiplist() = fixture::ship(prefix + std::to_string(i), shipid, 100000, 100000, 20 + i);
    return t;
}

// Every round each side fires once with each of the three kinds at a few enemy ships.
DseBattleInfo thirtyRounds() {
    DseBattleInfo m;
    const int skills[] = {fixture::SKILL_GUN, fixture::SKILL_TORPEDO, fixture::SKILL_CARRIER};
    int hp = 100000;
    for (int r = 1; r <= 30; ++r) {
        BattleRound* round = m.mutable_info()->add_roundlist();
        round->set_roundid(r);
        for (int k = 0; k < 2; ++k) {
            const bool left = k == 0;
            BattleAction* a = round->add_actionlist();
            const std::string actor = (left ? "a" : "e") + std::to_string(1 + (r + k) % 8);
            a->set_actionshipid(actor);
            a->set_skillid(skills[(r + k) % 3]);
            *a->mutable_actionshipdata() = fixture::unit(actor, hp, 100000, false, false, 0);
            hp -= 1000;
            for (int t = 0; t < 4; ++t) {
                const std::string target = (left ? "e" : "a") + std::to_string(1 + (r + t) % 8);
                *a->add_targetlist() = fixture::unit(target, hp, 100000, t != 3, t == 0, 1000);
            }
        }
    }
    return m;
}

DseBattleStart eightAgainstEight() {
    DseBattleStart m = fixture::battleStart();
    *m.mutable_atktac() = fleet(fixture::PLAYER_UID, "a", 1001);
    *m.mutable_deftac() = fleet(fixture::ENEMY_UID, "e", 5001);
    return m;
}

// The scene fixture of the tests, driven from here.
class Replay : public fixture::SceneEnv {
public:
    void TestBody() override {}
    void up() { SetUp(); }
    void down() { TearDown(); }
    void start(int speed) { begin(speed, eightAgainstEight(), thirtyRounds()); }
};

void BM_Replay30Rounds8v8(benchmark::State& state) {
    const int speed = static_cast<int>(state.range(0));
    double busy = 0, simulated = 0;
    size_t peak = 0;
    for (auto _ : state) {
        Replay env;
        env.up();
        env.start(speed);
        auto& director = engine::Director::instance();
        long frames = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 30 * 60 * 10 && BattleSystem::flags().isStart; ++i) {
            director.runFrames(1);
            ++frames;
            if (frames % 15 == 0) peak = std::max(peak, countNodes(*director.runningScene()));
        }
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += static_cast<double>(frames) / 30.0;
        env.down();
    }
    state.counters["ms_per_sim_s"] = simulated > 0 ? busy * 1000 / simulated : 0;
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["peak_nodes"] = static_cast<double>(peak);
}
BENCHMARK(BM_Replay30Rounds8v8)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
