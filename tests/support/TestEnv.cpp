/*
 * Gives a test a device of its own and ways to make that device fail. SetUp installs the test
 * clock, resets the director and points the file system at a new temporary folder; TearDown clears
 * the scene before it removes that folder and lets go of the clock. The free functions act on the
 * process or thread itself: they detach mounts, fill a disk, drop and restore root's file powers,
 * and read the store's file through SQLite.
 */
#include "support/TestEnv.h"

#include "engine/SpriteFrameCache.h"
#include "platform/FileSystem.h"
#include "platform/KeyValueStore.h"
#include "toolkit/SceneSystem.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

bool stepUntil(const std::function<void()>& step, const std::function<bool()>& cond, int wallSeconds, int maxSteps) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
    // The condition is tested before each step, so one that already holds runs none; the test
    // after the loop lets the last step count.
    for (int i = 0; (maxSteps < 0 || i < maxSteps) && !cond() && std::chrono::steady_clock::now() < end; ++i) step();
    return cond();
}

std::string privateMounts(bool userNamespace) {
    if (unshare(CLONE_NEWNS) != 0) {
        if (!userNamespace) return std::string("skip: mounting is not permitted here: ") + std::strerror(errno);
        // Read before the user namespace exists: inside it, ids show as the overflow id until the
        // maps are written, and the maps need the outer ones.
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("skip: neither mounting nor a user namespace is permitted here: ") + std::strerror(errno);
        // An unprivileged process may write gid_map only after setgroups is denied. Each map line
        // ties id 0 inside to the caller's id outside, for a range of one.
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    // A new mount namespace can still propagate mounts to the old one; making the whole tree
    // private stops that.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("skip: cannot make the mounts private: ") + std::strerror(errno);
    return "";
}

void fillFileSystem(const std::string& dir) {
    const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string block(64 * 1024, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // Single bytes may still fit where a whole block no longer does.
    for (char c = 'f'; write(fd, &c, 1) == 1;) {
    }
    close(fd);
}

namespace {

bool setPowers(const std::function<void(__user_cap_data_struct*)>& change) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    change(data);
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

bool ownerPowersOnly(bool forGood) {
    if (geteuid() != 0) return true;
    return setPowers([forGood](__user_cap_data_struct* data) {
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            const unsigned bit = 1u << (cap % 32);
            // Clearing the effective bit alone leaves the permitted one, from which
            // ownerPowersBack() raises it again; clearing that too makes the loss final.
            data[cap / 32].effective &= ~bit;
            if (forGood) data[cap / 32].permitted &= ~bit, data[cap / 32].inheritable &= ~bit;
        }
    });
}

void ownerPowersBack() {
    if (geteuid() != 0) return;
    setPowers([](__user_cap_data_struct* data) {
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) data[i].effective = data[i].permitted;
    });
}

std::string storedInFile(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out = "(missing)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return out;
}

void TestEnv::SetUp() {
    // Set VELMORA_LOG=1 to see the client's log lines while a test runs.
    const char* show = std::getenv("VELMORA_LOG");
    platform::Log::setEcho(show && *show == '1');
    platform::Log::clear();
    // The log was cleared, so missing art is reported again.
    engine::SpriteFrameCache::forgetMissingReports();
    platform::setClock(&m_clock);
    engine::Director::instance().reset();

    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    // A folder ends with its separator, as the writable folder does: a name added to it lies inside.
    m_writable = std::string(buf.data()) + "/";
    platform::FileSystem::setWritablePath(m_writable);
    platform::KeyValueStore::load();  // reopens in the test's folder on first use
}

void TestEnv::TearDown() {
    // A screen left current would be cleared by static destruction at the program's exit, after
    // what it releases is gone: every test ends with none.
    SceneSystem::clearScene();
    platform::KeyValueStore::load();
    // Empty when SetUp stopped at mkdtemp, as the framework runs TearDown even then.
    if (!m_writable.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_writable, ec);
    }
    engine::Director::instance().reset();
    // The clock is a member of the fixture and dies with it, so the platform must not keep the
    // pointer.
    platform::setClock(nullptr);
    platform::Log::setEcho(true);
}

void TestEnv::seconds(double s) {
    const double interval = engine::Director::instance().animationInterval();
    // Rounded, not truncated: 2 s at 1/30 s a frame gives 60 frames even if the division lands
    // just below.
    frames(static_cast<int>(std::lround(s / interval)));
}

}  // namespace testsupport
