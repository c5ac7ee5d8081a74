// Frame time of the window backend with SDL's software renderer: 2,000 sprites of one atlas and
// 200 labels (sprites of 16, 32 and 64 pixels: the software renderer's cost grows with the pixels
// it blends), and the cost of a label whose text changes every frame.

#include "../support/Display.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/SdlBackend.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A 256x256 atlas of 16 frames of 64x64, "f0.png" to "f15.png", in `dir`.
bool writeAtlas(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::string frames;
    for (int i = 0; i < 16; ++i) {
        const int x = (i % 4) * 64, y = (i / 4) * 64;
        SDL_Rect r{x, y, 64, 64};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, static_cast<Uint8>(40 + i * 13), static_cast<Uint8>(200 - i * 9), 120, 255));
        SDL_Rect hole{x + 16, y + 16, 32, 32};  // some transparency, as real art has
        SDL_FillRect(s, &hole, SDL_MapRGBA(s->format, 255, 255, 255, 96));
        frames += fmt::format("<key>f{}.png</key><dict><key>frame</key><string>{{{{{},{}}},{{64,64}}}}</string>"
                              "<key>offset</key><string>{{0,0}}</string><key>rotated</key><false/>"
                              "<key>sourceSize</key><string>{{64,64}}</string></dict>\n",
                              i, x, y);
    }
    const bool saved = IMG_SavePNG(s, (dir + "/bench.png").c_str()) == 0;
    SDL_FreeSurface(s);
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n" +
                            frames +
                            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                            "<key>textureFileName</key><string>bench.png</string></dict></dict></plist>\n";
    FILE* f = std::fopen((dir + "/bench.plist").c_str(), "w");
    if (!f) return false;
    const bool written = std::fwrite(xml.data(), 1, xml.size(), f) == xml.size();
    return std::fclose(f) == 0 && written && saved;
}

std::string g_dir;

void frame() { engine::Director::instance().drawFrame(1.0 / 30.0); }

void reportFps(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Sprites2000Labels200(benchmark::State& state) {
    using namespace engine;
    const float size = static_cast<float>(state.range(0));  // pixels across a sprite
    auto scene = Scene::create();
    for (int i = 0; i < 2000; ++i) {
        auto s = Sprite::create(fmt::format("#f{}.png", i % 16));
        s->setPosition(static_cast<float>((i * 37) % 1136), static_cast<float>((i * 53) % 640));
        if (i % 3 == 0) s->setRotation(static_cast<float>(i % 360));
        // A third turned, a fifth a little smaller or larger.
        s->setScale(size / 64 * (i % 5 == 0 ? 0.7f + static_cast<float>(i % 7) * 0.1f : 1.0f));
        scene->addChild(s);
    }
    for (int i = 0; i < 200; ++i) {
        auto l = Label::create(fmt::format("Fleet {} ready", i), "", 18);
        l->setPosition(static_cast<float>(60 + (i % 10) * 110), static_cast<float>(20 + (i / 10) * 30));
        scene->addChild(l);
    }
    Director::instance().runWithScene(scene);
    frame();  // images and text runs are made on the first frame
    for (auto _ : state) frame();
    reportFps(state);
    Director::instance().runWithScene(nullptr);
}
BENCHMARK(BM_Sprites2000Labels200)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same label drawn with a new text each frame against one that keeps its text.
void BM_Label(benchmark::State& state) {
    using namespace engine;
    const bool changing = state.range(0) != 0;
    auto scene = Scene::create();
    auto label = Label::create("Oil 0", "", 24);
    label->setPosition(568, 320);
    scene->addChild(label);
    Director::instance().runWithScene(scene);
    frame();
    long n = 0;
    for (auto _ : state) {
        if (changing) label->setString(fmt::format("Oil {}", ++n));
        frame();
    }
    state.SetLabel(changing ? "text changes every frame" : "same text");
    Director::instance().runWithScene(nullptr);
}
BENCHMARK(BM_Label)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::Log::setEcho(false);
    testsupport::Xvfb xvfb;
    if (!benchsupport::ensureDisplay(xvfb, "bench_render")) return 1;
    char dir[] = "/tmp/velmora-bench-XXXXXX";
    if (!::mkdtemp(dir)) return 1;
    g_dir = dir;
    int rc = 0;
    {
        engine::WindowOptions o;
        o.renderer = engine::RendererChoice::Software;
        auto window = engine::installWindowBackend(o);
        if (!window || !writeAtlas(g_dir) ||
            !engine::SpriteFrameCache::instance().addSpriteFramesWithFile(g_dir + "/bench.plist")) {
            std::fprintf(stderr, "bench_render: no window or no atlas\n");
            rc = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
        }
        engine::Director::instance().reset();
    }
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    return rc;
}
