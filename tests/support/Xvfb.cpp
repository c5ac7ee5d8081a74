#include "support/Xvfb.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// A display number is taken while its socket or its lock file exists.
bool numberFree(int n) {
    return !exists("/tmp/.X11-unix/X" + std::to_string(n)) && !exists("/tmp/.X" + std::to_string(n) + "-lock");
}

bool accepts(int n) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
}

// The pid the display's lock file names (the server that holds the number), or -1.
pid_t lockOwner(int n) {
    std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
    long pid = -1;
    if (!(lock >> pid)) return -1;
    return static_cast<pid_t>(pid);
}

// Waits for the child to end, at most `limit`; true when it did.
bool reap(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

bool Xvfb::required() {
    const char* v = std::getenv("VELMORA_REQUIRE_DISPLAY");
    return v && *v && std::strcmp(v, "0") != 0;
}

std::string Xvfb::program() {
    if (const char* path = std::getenv("PATH")) {
        std::string all = path;
        size_t start = 0;
        while (start <= all.size()) {
            size_t end = all.find(':', start);
            if (end == std::string::npos) end = all.size();
            std::string dir = all.substr(start, end - start);
            if (!dir.empty() && executable(dir + "/Xvfb")) return dir + "/Xvfb";
            start = end + 1;
        }
    }
    return executable("/usr/bin/Xvfb") ? "/usr/bin/Xvfb" : std::string();
}

bool Xvfb::start(std::string* why) {
    if (running()) return true;
    const std::string exe = program();
    if (exe.empty()) {
        if (why) *why = "Xvfb is not installed (scripts/setup installs the xvfb package)";
        return false;
    }
    // Parallel test processes start apart from each other (their pids are close, the numbers they
    // start from far apart); a number lost in a race is retried. Taken numbers are passed over
    // without counting: under many parallel tests they cluster.
    constexpr int kFirst = 100, kCount = 900;
    int n = kFirst + static_cast<int>((static_cast<long long>(::getpid()) * 7919) % kCount);
    int launches = 0;
    for (int scanned = 0; scanned < kCount && launches < 40; ++scanned, ++n) {
        if (n >= kFirst + kCount) n = kFirst;
        if (!numberFree(n)) continue;
        ++launches;
        if (tryNumber(exe, n, why)) return true;
    }
    if (why && why->empty()) *why = "no free display number";
    return false;
}

bool Xvfb::tryNumber(const std::string& exe, int number, std::string* why) {
    const std::string display = ":" + std::to_string(number);
    pid_t pid = ::fork();
    if (pid < 0) {
        if (why) *why = std::string("fork failed: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // The server goes with the test process, even when that one dies.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        const char* argv[] = {exe.c_str(), display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                              m_noReset ? "-noreset" : nullptr, nullptr};
        ::execv(exe.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (why) *why = "Xvfb " + display + " exited at start";
            return false;  // typically the number was taken meanwhile
        }
        // Only our own server counts: when another test's server took the number first, ours
        // exits, and connecting to theirs would end with their test.
        if (accepts(number) && lockOwner(number) == pid) {
            m_pid = pid;
            m_display = display;
            const char* old = std::getenv("DISPLAY");
            m_hadDisplay = old != nullptr;
            m_oldDisplay = old ? old : "";
            ::setenv("DISPLAY", display.c_str(), 1);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    reap(pid, std::chrono::seconds(2));
    if (why) *why = "Xvfb " + display + " did not accept connections within 10 s";
    return false;
}

void Xvfb::stop() {
    if (!running()) return;
    ::kill(m_pid, SIGTERM);
    if (!reap(m_pid, std::chrono::seconds(3))) {
        ::kill(m_pid, SIGKILL);
        reap(m_pid, std::chrono::seconds(2));
    }
    m_pid = -1;
    m_display.clear();
    if (m_hadDisplay)
        ::setenv("DISPLAY", m_oldDisplay.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}  // namespace testsupport
