// A 30-round, 8-against-8 fight replayed headless through the real controller and scene on the
// test clock, as fast as the frames can be stepped: every round each side fires with each of the
// three kinds (guns, torpedoes, planes) at three ships, ships sink as their hull runs out, and the
// opening (the fleets sailing in) is timed with the rest. Reports the processing time per
// simulated second of battle and the peak number of nodes in the tree. Goal: under 2 ms per
// simulated second at x1 and x3.

#include "../../tests/battle/fixture_battle_env.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

size_t countNodes(const engine::Node& n) {
    size_t c = 1;
    for (const auto& ch : n.children()) c += countNodes(*ch);
    return c;
}

constexpr int kShips = 8;
// Hulls of different strength, so that ships sink one after another towards the end.
int maxHp(int i) { return 40000 + 20000 * i; }

TacticInfo fleet(const std::string& uid, const std::string& prefix, int shipid) {
    TacticInfo t;
    t.set_uid(uid);
    t.set_name(prefix == "a" ? "Admiral" : "");
    t.set_captionid(prefix + "1");
    for (int i = 1; i <= kShips; ++i)
        *t.add_shiplist() = fixture::ship(prefix + std::to_string(i), shipid, maxHp(i), maxHp(i), 20 + i);
    return t;
}

// Every round each side fires once with each of the three kinds, each action at three enemy
// ships in turn; a ship whose hull runs out sinks and neither fires nor is fired at again.
DseBattleInfo thirtyRounds() {
    DseBattleInfo m;
    const int skills[] = {fixture::SKILL_GUN, fixture::SKILL_TORPEDO, fixture::SKILL_CARRIER};
    constexpr int kDamage = 3000;
    std::map<std::string, int> hp;
    for (const char* side : {"a", "e"})
        for (int i = 1; i <= kShips; ++i) hp[side + std::to_string(i)] = maxHp(i);
    auto alive = [&](const std::string& side) {
        std::vector<std::string> out;
        for (int i = 1; i <= kShips; ++i)
            if (hp[side + std::to_string(i)] > 0) out.push_back(side + std::to_string(i));
        return out;
    };
    int turn = 0;
    for (int r = 1; r <= 30; ++r) {
        BattleRound* round = m.mutable_info()->add_roundlist();
        round->set_roundid(r);
        for (int kind = 0; kind < 3; ++kind) {
            for (const char* side : {"a", "e"}) {
                const std::string enemy = side[0] == 'a' ? "e" : "a";
                const auto own = alive(side), targets = alive(enemy);
                if (own.empty() || targets.empty()) continue;
                const std::string& actor = own[static_cast<size_t>(r + kind) % own.size()];
                BattleAction* a = round->add_actionlist();
                a->set_actionshipid(actor);
                a->set_skillid(skills[kind]);
                const int actorMax = maxHp(actor[1] - '0');
                *a->mutable_actionshipdata() = fixture::unit(actor, hp[actor], actorMax, false, false, 0);
                for (size_t t = 0; t < std::min<size_t>(3, targets.size()); ++t) {
                    const std::string& target = targets[static_cast<size_t>(turn++) % targets.size()];
                    int& left = hp[target];
                    left = std::max(0, left - kDamage);
                    *a->add_targetlist() = fixture::unit(target, left, maxHp(target[1] - '0'), true, t == 0, kDamage);
                }
            }
        }
    }
    return m;
}

// Ships sunk by the end of the rounds, both sides together.
int sunk(const DseBattleInfo& m) {
    std::map<std::string, int> last;
    for (const auto& round : m.info().roundlist())
        for (const auto& action : round.actionlist())
            for (const auto& target : action.targetlist()) last[target.id()] = target.hp();
    int n = 0;
    for (const auto& [id, left] : last) n += left <= 0;
    return n;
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
        auto& director = engine::Director::instance();
        const auto frame0 = director.frameCount();
        const auto t0 = std::chrono::steady_clock::now();
        env.start(speed);  // the fleets sail in
        for (int i = 0; i < 30 * 60 * 10 && BattleSystem::flags().isStart; ++i) {
            director.runFrames(1);
            if (director.frameCount() % 15 == 0)
                if (const engine::Node* scene = director.runningScene()) peak = std::max(peak, countNodes(*scene));
        }
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += static_cast<double>(director.frameCount() - frame0) / 30.0;
        env.down();
    }
    state.counters["ms_per_sim_s"] = simulated > 0 ? busy * 1000 / simulated : 0;
    state.counters["goal_ms_per_sim_s"] = 2;
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["peak_nodes"] = static_cast<double>(peak);
    const DseBattleInfo rounds = thirtyRounds();
    int actions = 0;
    for (const auto& r : rounds.info().roundlist()) actions += r.actionlist_size();
    state.counters["actions"] = actions;
    state.counters["ships_sunk"] = sunk(rounds);
}
BENCHMARK(BM_Replay30Rounds8v8)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
