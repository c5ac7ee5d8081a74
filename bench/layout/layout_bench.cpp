// Loading a 300-node layout: the file is read and parsed once, then every load builds a new tree
// from the parsed records. Goal: under 50 microseconds per 100 nodes for a build, also the first
// build of a screen, whose texts the text metrics have never seen (cold: every text forgotten
// before each build; the fonts stay open and keep the glyphs they learnt, as in a running client).
// The heap is set up as the client sets it up at start, and the builds start from the heap a
// layout's parse leaves behind, as a screen's first build does. Also given: the slowest stretch of
// 100 builds, and the page faults per build (none once the heap keeps what a build gave back).

#include "engine/Director.h"
#include "engine/Font.h"
#include "frame/ConfigAtlas.h"
#include "frame/LayoutLoader.h"
#include "frame/LayoutParser.h"
#include "platform/FileSystem.h"
#include "platform/Heap.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// 30 list cells of 10 records each: every widget type, labels plain and shadowed. Without text the
// three labels of a cell are groups, which shows what the engine's text layout costs.
std::string panelText(bool text) {
    std::string s = "-- a panel of thirty cells\n{\n  children = {\n";
    for (int i = 0; i < 30; ++i) {
        s += fmt::format(
            "    {{ type = \"node\", name = \"cell_{0}\", x = 0, y = {1}, width = 900, height = 60, children = {{\n"
            "      {{ type = \"sprite\", name = \"bg\", img = \"ui_common/cell_bg.png\", scale9 = 1, x = -450, width = 900, height = 60 }},\n"
            "      {{ type = \"sprite\", name = \"icon\", img = \"items/item_{0}.png\", x = -400 }},\n"
            "      {{ type = \"label\", name = \"txt_name\", text = \"Cell number {0}\", size = 20, align = \"left\", color = 0xFFFFFFff, width = 200, height = 30, x = -350 }},\n"
            "      {{ type = \"label\", name = \"txt_count\", text = \"x{0}\", size = 18, align = \"right\", color = 0xFFA736ff, width = 80, height = 30, x = -100, shadow = 1 }},\n"
            "      {{ type = \"label\", name = \"txt_desc\", text = \"Rank {0}\", size = 16, align = \"center\", color = 0x00FF00ff, width = 120, height = 24, x = 0 }},\n"
            "      {{ type = \"btn\", name = \"btn_red\", img_normal = \"ui_common/Red-button_03.png\", img_down = \"ui_common/Red-button_04.png\", x = 300 }},\n"
            "      {{ type = \"ckb\", name = \"ckb_pick\", img_on = \"ui_common/ckb_on.png\", img_off = \"ui_common/ckb_off.png\", x = 200 }},\n"
            "      {{ type = \"node\", name = \"marker\" }},\n"
            "      {{ type = \"list\", name = \"list_small\", x = 100, width = 60, height = 40 }},\n"
            "    }} }},\n",
            i, 280 - i * 20);
        if (!text) {
            for (std::string_view from : {"type = \"label\", name = \"txt_name\"", "type = \"label\", name = \"txt_count\"",
                                          "type = \"label\", name = \"txt_desc\""}) {
                auto at = s.rfind(from);
                s.replace(at, 14, "type = \"node\" ");
            }
        }
    }
    s += "  },\n}\n";
    return s;
}

struct Fixture {
    std::string dir;
    std::string path = std::string(Config::LAYOUT_PATH) + "panel_bench";

    explicit Fixture(bool text) {
        platform::Heap::keepScreenBuilds();
        platform::Log::setEcho(false);
        const auto root = std::filesystem::temp_directory_path() / fmt::format("velmora-layout-bench-{}", ::getpid());
        dir = root.string() + "/";
        std::filesystem::create_directories(root / std::string(Config::LAYOUT_PATH));
        std::ofstream(root / (path + ".layout")) << panelText(text);
        platform::FileSystem::setSearchPaths({dir});
        LayoutLoader::load();
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The thread's own time, as the benchmark's per-100-nodes figure counts it: other programs on
// the machine do not stretch it, the kernel's work for the thread (page faults) does.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

void BM_BuildFromParsedRecords(benchmark::State& state) {
    Fixture fx(state.range(0) != 0);
    const bool cold = state.range(1) != 0;
    auto records = LayoutLoader::parsed(fx.path);
    if (records->nodeCount != 300) {
        state.SkipWithError("the bench layout does not hold 300 nodes");
        return;
    }
    LayoutLoader::load(fx.path);  // the fonts are open
    // What a parse of the file takes and gives back, as before a screen's first build.
    benchmark::DoNotOptimize(LayoutParser::parse(panelText(state.range(0) != 0), "panel_bench.layout"));
    constexpr int kStretch = 100;
    double stretch = 0, slowest = 0;
    int inStretch = 0;
    const long faults0 = minorFaults();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine::Font::clearCache();
            state.ResumeTiming();
        }
        const double t0 = threadSeconds();
        auto root = LayoutLoader::load(fx.path);
        benchmark::DoNotOptimize(root.get());
        root.reset();
        stretch += threadSeconds() - t0;
        if (++inStretch == kStretch) {
            slowest = std::max(slowest, stretch);
            stretch = 0;
            inStretch = 0;
        }
    }
    const double faults = static_cast<double>(minorFaults() - faults0);
    if (LayoutLoader::parsed(fx.path) != records) state.SkipWithError("the layout was parsed again");
    const double nodes = static_cast<double>(records->nodeCount);
    state.counters["nodes"] = nodes;
    // Seconds per 100 nodes built.
    state.counters["per_100_nodes"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * nodes / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slowest_100_builds_per_100_nodes_us"] = slowest * 1e6 / kStretch / (nodes / 100.0);
    state.counters["faults/build"] = faults / static_cast<double>(state.iterations());
    state.counters["goal_us"] = 50;
    engine::Director::instance().reset();
}
BENCHMARK(BM_BuildFromParsedRecords)
    ->ArgNames({"text", "cold"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

void BM_ParseOnce(benchmark::State& state) {
    const std::string text = panelText(true);
    for (auto _ : state) {
        auto layout = LayoutParser::parse(text, "panel_bench.layout");
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(BM_ParseOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
