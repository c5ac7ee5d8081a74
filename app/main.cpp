// Process entry: reads the command line, chooses the backend, runs the client.

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/sdl/SdlBackend.h"
#include "toolkit/Velmora.h"
#include "game/Includes.h"
#include "platform/FileSystem.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "Taps.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

volatile std::sig_atomic_t g_quit = 0;

void onSignal(int) { g_quit = 1; }

struct Options {
    bool headless = false;
    long frames = -1;  // run until quit
    int width = 1136, height = 640;  // window size in pixels
    bool sizeGiven = false;
    std::string screenshot;  // PNG file for the last frame
    std::string dataDir;
    std::string resDir;  // installed resources; "" VELMORA_RES or the build's folder
    std::string renderer;  // "" VELMORA_RENDERER or the client's choice
    std::vector<std::string> direct;  // direct-connection options, handed over as given
    std::vector<std::string> taps;    // widget paths to tap, in order
    std::string untilDrawn;           // widget path whose first drawing ends the run
    std::string hostScript;           // the host shell's script; "" VELMORA_HOST_SCRIPT or none
    bool help = false;                // --help: the usage was printed, nothing more is run
};

void usage() {
    std::fprintf(stderr,
                 "usage: velmora [--headless] [--frames N] [--window WxH] [--screenshot FILE]\n"
                 "               [--data DIR] [--res DIR] [--renderer R] [--host-script FILE]\n"
                 "               [direct connection options]\n"
                 "  --headless          run with no window and no audio\n"
                 "  --frames N          run N frames, then exit\n"
                 "  --window WxH        window size in pixels (default 1136x640)\n"
                 "  --screenshot FILE   save the last of the --frames N frames as PNG\n"
                 "  --data DIR          writable folder (settings, downloaded updates)\n"
                 "  --res DIR           the installed resources (also VELMORA_RES; default the\n"
                 "                      res/ folder the program was built with)\n"
                 "  --renderer R        software, accelerated or auto (also VELMORA_RENDERER);\n"
                 "                      auto: accelerated unless it is a software rasterizer\n"
                 "  --tap PATH          tap the widget at PATH (names joined by /) once it shows;\n"
                 "                      repeatable, made in the order given\n"
                 "  --until-drawn PATH  end the run after the first frame that draws the widget\n"
                 "                      at PATH (for timing how soon a screen comes)\n"
                 "  --host-script FILE  the phone shell's answers (its \"host\" member; a stand-in\n"
                 "                      scenario carries one); also VELMORA_HOST_SCRIPT\n"
                 "direct connection to a game server (desktop; also from the settings file\n"
                 "DIR/direct-connect.json and the VELMORA_* environment):\n"
                 "  --settings FILE     settings file to read instead\n"
                 "  --conect-net        connect at once / --no-conect-net: log in instead\n"
                 "  --server HOST       --port P       --uid U\n"
                 "  --secret S          --test-secret S\n");
}

bool takesValue(const std::string& a) {
    return a == "--settings" || a == "--server" || a == "--port" || a == "--uid" || a == "--secret" ||
           a == "--test-secret";
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 0) {
                std::fprintf(stderr, "velmora: --frames needs a whole number, got \"%s\"\n", argv[i]);
                return false;
            }
            o.frames = n;
        } else if (a == "--window" && i + 1 < argc) {
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
                std::fprintf(stderr, "velmora: --window needs WIDTHxHEIGHT (64 to 16384 pixels each), got \"%s\"\n",
                             argv[i]);
                return false;
            }
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
            if (o.screenshot.empty()) {
                std::fprintf(stderr, "velmora: --screenshot needs a file name\n");
                return false;
            }
        } else if (a == "--data" && i + 1 < argc) {
            o.dataDir = argv[++i];
            if (o.dataDir.empty()) {
                std::fprintf(stderr, "velmora: --data needs a folder\n");
                return false;
            }
        } else if (a == "--res" && i + 1 < argc) {
            o.resDir = argv[++i];
            if (o.resDir.empty()) {
                std::fprintf(stderr, "velmora: --res needs a folder\n");
                return false;
            }
        } else if (a == "--renderer" && i + 1 < argc) {
            o.renderer = argv[++i];
            if (!engine::parseRendererChoice(o.renderer)) {
                std::fprintf(stderr, "velmora: --renderer needs software, accelerated or auto, got \"%s\"\n", argv[i]);
                return false;
            }
        } else if (a == "--tap" && i + 1 < argc) {
            o.taps.emplace_back(argv[++i]);
        } else if (a == "--until-drawn" && i + 1 < argc) {
            o.untilDrawn = argv[++i];
        } else if (a == "--host-script" && i + 1 < argc) {
            o.hostScript = argv[++i];
            if (o.hostScript.empty()) {
                std::fprintf(stderr, "velmora: --host-script needs a file\n");
                return false;
            }
        } else if (takesValue(a) && i + 1 < argc) {
            o.direct.push_back(a);
            o.direct.emplace_back(argv[++i]);
        } else if (a == "--conect-net" || a == "--no-conect-net") {
            o.direct.push_back(a);
        } else if (a == "--help" || a == "-h") {
            usage();
            o.help = true;
            return false;
        } else {
            std::fprintf(stderr, "velmora: unknown option or missing value \"%s\"\n", a.c_str());
            usage();
            return false;
        }
    }
    if (!o.screenshot.empty() && (o.headless || o.frames < 1)) {
        std::fprintf(stderr, "velmora: --screenshot needs the window and --frames N with N of at least 1\n");
        return false;
    }
    return true;
}

// Without a window, the first screen waits on the version check and so on libcurl's load: it starts
// before the program's own set-up (the protocol's descriptors, the tables of globals), from the
// first initialiser of the program, which glibc gives the program's arguments. In a window it
// waits for the window (see main). An option's value that reads "--headless" only starts it early.
__attribute__((constructor(101))) void loadAheadWithoutAWindow(int argc, char** argv, char**) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--headless") {
            platform::Http::preload();
            return;
        }
    }
}

// ---- backend choice ---------------------------------------------------------------------------
// The one place that picks the engine backend: the desktop window unless `headless`; null when
// the window cannot be opened. The window stays for the whole process (a restart keeps it).
std::unique_ptr<engine::Backend> chooseBackend(const Options& o) {
    auto& director = engine::Director::instance();
    if (o.headless) {
        if (o.sizeGiven) director.setFrameSize({static_cast<float>(o.width), static_cast<float>(o.height)});
        return std::make_unique<engine::HeadlessBackend>();
    }
    engine::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.renderer = *engine::parseRendererChoice(o.renderer.empty() ? "auto" : o.renderer);
    auto window = engine::installWindowBackend(w);  // also the audio, started when first used
    if (!window) {
        std::fprintf(stderr, "velmora: no window could be opened (no display?); --headless runs without one\n");
        return nullptr;
    }
    auto backend = std::make_unique<engine::SdlBackend>(window);
    if (!o.screenshot.empty()) backend->captureFrame(static_cast<uint64_t>(o.frames), o.screenshot);
    return backend;
}

// After the last frame: false when a screenshot was asked for and not saved. Closes the window.
bool finishBackend(const Options& o) {
    auto& director = engine::Director::instance();
    auto* window = dynamic_cast<engine::SdlBackend*>(&director.backend());
    const bool ok = o.screenshot.empty() || (window && window->captured());
    if (!ok) std::fprintf(stderr, "velmora: the screenshot %s was not saved\n", o.screenshot.c_str());
    director.setBackend(nullptr);
    return ok;
}
// ------------------------------------------------------------------------------------------------

int run(int argc, char** argv) {
    Options opts;
    if (!parse(argc, argv, opts)) return opts.help ? 0 : 2;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    // Settings the environment gives unless the command line does.
    auto fromEnvironment = [](std::string& value, const char* name) {
        if (const char* env = std::getenv(name); value.empty() && env) value = env;
    };
    fromEnvironment(opts.resDir, "VELMORA_RES");
    fromEnvironment(opts.renderer, "VELMORA_RENDERER");
    if (!opts.renderer.empty() && !engine::parseRendererChoice(opts.renderer)) {
        std::fprintf(stderr, "velmora: VELMORA_RENDERER needs software, accelerated or auto, got \"%s\"\n",
                     opts.renderer.c_str());
        return 2;
    }
    if (!opts.resDir.empty() && !std::filesystem::is_directory(opts.resDir)) {
        std::fprintf(stderr, "velmora: no resource folder %s\n", opts.resDir.c_str());
        return 2;
    }

    platform::Log::write("velmora: start");
    if (!opts.resDir.empty()) platform::FileSystem::setInstalledResPath(opts.resDir);
    if (!opts.dataDir.empty()) platform::FileSystem::setWritablePath(opts.dataDir);
    Velmora::setDirectArgs(opts.direct);
    // The host shell's answers, before the module list: a restart keeps them.
    fromEnvironment(opts.hostScript, "VELMORA_HOST_SCRIPT");
    if (!opts.hostScript.empty() && !platform::HostBridge::setScriptFile(opts.hostScript)) {
        std::fprintf(stderr, "velmora: no host script in %s\n", opts.hostScript.c_str());
        return 2;
    }

    auto& director = engine::Director::instance();
    auto backend = chooseBackend(opts);
    if (!backend) return 1;
    director.setBackend(std::move(backend));
    // The start-up's first request is the version check: libcurl loads while the modules do (without
    // a window it began at the program's start). Not before the window is open: from a process's
    // first thread on, the C library locks every character read, and opening the window reads its
    // input tables a character at a time.
    platform::Http::preload();

    apptaps::set(opts.taps);
    Velmora::launch(includes);
    long ran = 0;
    while (!g_quit && (opts.frames < 0 || ran < opts.frames)) {
        if (Velmora::loop(1) < 1) break;  // exit of the client, or the window closed
        ++ran;
        if (!opts.untilDrawn.empty() && apptaps::drawn(opts.untilDrawn)) {
            platform::Log::writef("velmora: {} drawn at frame {}", opts.untilDrawn, ran);
            platform::Log::flush();
            break;
        }
        apptaps::step();
    }
    platform::Log::writef("velmora: exit after {} frames", ran);
    Velmora::endProcess();
    return finishBackend(opts) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    // Before the exit's clean-ups: without a window libcurl may still be loading (an early end).
    platform::Http::endPreload();
    return status;
}
