// libcurl opened and set up as the client opens it (on the thread that loads it ahead: dlopen with
// every symbol bound, then curl_global_init), in a process of its own, nothing else: the part of
// the start-up benchmark's floor that the design's HTTP library needs, reported apart. Prints a
// line when done, as the client's --until-drawn does.

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdio>

int main() {
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    auto init = h ? reinterpret_cast<decltype(&curl_global_init)>(dlsym(h, "curl_global_init")) : nullptr;
    if (!init || init(CURL_GLOBAL_DEFAULT) != 0) {
        std::fprintf(stderr, "curl open: %s\n", h ? "curl_global_init failed" : dlerror());
        return 1;
    }
    std::fprintf(stderr, "curl open: done\n");
    return 0;
}
