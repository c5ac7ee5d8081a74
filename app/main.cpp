// Process entry: reads the command line, chooses the backend, runs the client.

#include "engine/Director.h"
#include "platform/Log.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

volatile std::sig_atomic_t g_quit = 0;

void onSignal(int) { g_quit = 1; }

struct Options {
    bool headless = false;
    long frames = -1;  // run until quit
};

void usage() {
    std::fprintf(stderr,
                 "usage: velmora [--headless] [--frames N]\n"
                 "  --headless   run with no window and no audio\n"
                 "  --frames N   run N frames, then exit\n");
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
        } else if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "velmora: unknown option \"%s\"\n", a.c_str());
            usage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opts;
    if (!parse(argc, argv, opts)) return 2;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    platform::Log::write("velmora: start");
    auto& director = engine::Director::instance();
    director.scheduler().scheduleUpdate([&director](double) {
        if (g_quit) director.end();
    });
    if (opts.frames >= 0)
        director.runFrames(static_cast<int>(opts.frames));
    else
        director.runForever();
    platform::Log::writef("velmora: exit after {} frames", director.frameCount());
    return 0;
}
