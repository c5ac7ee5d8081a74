// The floor of a start to the notice, as a process of its own: what the client's start cannot do
// without, and nothing else. It starts, reads the bytes the client read on its way (a list the
// start-up benchmark writes: of each file the pages the client had resident, or the whole), opens
// and sets up libcurl as the client does (dlopen with every symbol bound, then curl_global_init),
// makes one HTTP round trip to the stand-in web service, and, built as bench_startup_floor_window,
// first opens a bare SDL window as the client opens its own and shows one frame. Prints a line
// when done, as the client's --until-drawn does.
//
//   bench_startup_floor READS PORT
//
// READS: one line a file, "OFFSET LENGTH PATH" (LENGTH -1: the whole file).

#include <curl/curl.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#ifdef VELMORA_FLOOR_WINDOW
#define SDL_MAIN_HANDLED
#include <SDL.h>
#endif

namespace {

// As cat reads: sequentially, 128 KiB at a time.
bool readAll(const char* list) {
    std::ifstream in(list);
    if (!in) return false;
    std::vector<char> buf(128 * 1024);
    std::string path, open;
    int fd = -1;
    for (long long offset = 0, length = 0; in >> offset >> length && std::getline(in >> std::ws, path);) {
        if (path != open) {
            if (fd >= 0) ::close(fd);
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            open = path;
            if (fd >= 0) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        }
        if (fd < 0) continue;
        if (length < 0) {
            while (::read(fd, buf.data(), buf.size()) > 0) {
            }
            continue;
        }
        for (long long done = 0; done < length;) {
            const size_t want = static_cast<size_t>(std::min<long long>(static_cast<long long>(buf.size()), length - done));
            const ssize_t n = ::pread(fd, buf.data(), want, static_cast<off_t>(offset + done));
            if (n <= 0) break;
            done += n;
        }
    }
    if (fd >= 0) ::close(fd);
    return true;
}

bool openCurl() {
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    auto init = h ? reinterpret_cast<decltype(&curl_global_init)>(dlsym(h, "curl_global_init")) : nullptr;
    return init && init(CURL_GLOBAL_DEFAULT) == 0;
}

// The version request over a fresh connection, its reply read to the end.
bool roundTrip(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        char req[512];
        const int n = std::snprintf(req, sizeof req,
                                    "POST /version?rnd=1&channel=1&deviceType=unknown&uniqueCode=1&openid= HTTP/1.1\r\n"
                                    "Host: 127.0.0.1:%d\r\nAccept: */*\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                                    port);
        if (n > 0 && ::send(fd, req, static_cast<size_t>(n), MSG_NOSIGNAL) == n) {
            char buf[4096];
            ssize_t got = 0;
            while ((got = ::recv(fd, buf, sizeof buf, 0)) > 0) ok = true;
        }
    }
    ::close(fd);
    return ok;
}

#ifdef VELMORA_FLOOR_WINDOW
// As bench_bare_window: SDL's software renderer into the window's surface, one frame shown.
bool showWindow() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1136, 640, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return true;  // the benchmark ends the process once the line is read, as it ends the client
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s READS PORT\n", argv[0]);
        return 2;
    }
    const char* failed = nullptr;
#ifdef VELMORA_FLOOR_WINDOW
    if (!showWindow()) failed = "the window";
#endif
    if (!failed && !readAll(argv[1])) failed = "the list of reads";
    if (!failed && !openCurl()) failed = "libcurl";
    if (!failed && !roundTrip(std::atoi(argv[2]))) failed = "the round trip";
    if (failed) {
        std::fprintf(stderr, "floor: %s failed\n", failed);
        return 1;
    }
    std::fprintf(stderr, "floor: done\n");
    std::fflush(stderr);
    return 0;
}
