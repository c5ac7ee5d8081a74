// One frame of the engine (input, scheduler, actions, per-frame updates, headless draw walk)
// over trees of growing size, a quarter of the nodes running an action.

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace engine;

std::shared_ptr<Scene> buildScene(int nodes, int actions, int& callbacks) {
    auto scene = Scene::create();
    std::vector<std::shared_ptr<Node>> groups;
    // Layers of groups of sprites, as screens are built: 1 group per 20 nodes.
    int made = 0, sprites = 0;
    const int spriteCount = nodes - (nodes + 19) / 20;
    const int stride = actions > 0 ? std::max(1, spriteCount / actions) : 0;
    while (made < nodes) {
        auto g = Node::create();
        g->setPosition(static_cast<float>(made % 900), static_cast<float>((made / 7) % 600));
        g->setCascadeOpacityEnabled(true);
        scene->addChild(g, made % 5);
        ++made;
        for (int i = 0; i < 19 && made < nodes; ++i, ++made) {
            auto s = Sprite::create("#bench_frame.png");
            s->setPosition(static_cast<float>(i * 12), static_cast<float>(i * 3));
            s->setRotation(static_cast<float>(i * 7));
            g->addChild(s, i % 3 - 1);
            if (stride > 0 && sprites++ % stride == 0 && actions > 0) {
                s->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.5, {20, 0}), MoveBy::create(0.5, {-20, 0}))));
                --actions;
            }
        }
        groups.push_back(g);
    }
    // A few per-frame and interval callbacks, like the client's tick and step.
    auto& s = Director::instance().scheduler();
    s.scheduleUpdate([&callbacks](double) { ++callbacks; });
    s.schedule([&callbacks](double) { ++callbacks; }, 0.1);
    s.schedule([&callbacks](double) { ++callbacks; }, 1.0);
    return scene;
}

void BM_EngineFrame(benchmark::State& state) {
    platform::TestClock clock;
    platform::setClock(&clock);
    auto& d = Director::instance();
    d.reset();
    const int nodes = static_cast<int>(state.range(0));
    int callbacks = 0;
    d.runWithScene(buildScene(nodes, nodes / 4, callbacks));
    for (int i = 0; i < 10; ++i) d.drawFrame(1.0 / 30);  // warm: sorted children, cached transforms
    for (auto _ : state) d.drawFrame(1.0 / 30);
    state.SetComplexityN(nodes);
    state.counters["actions"] = static_cast<double>(d.actionManager().size());
    benchmark::DoNotOptimize(callbacks);
    d.reset();
    platform::setClock(nullptr);
}

BENCHMARK(BM_EngineFrame)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
