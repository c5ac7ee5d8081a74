#include "support/TestEnv.h"

#include "platform/FileSystem.h"
#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
namespace kv = platform::KeyValueStore;
using testsupport::fillFileSystem;
using testsupport::ownerPowersOnly;
using testsupport::privateMounts;
using testsupport::storedInFile;

class KeyValueStoreTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        dir = writableDir();
        kv::load();
        ASSERT_TRUE(kv::open(dir));
    }
    void TearDown() override {
        kv::load();
        platform::FileSystem::load();
        TestEnv::TearDown();
    }
    // A store in the folder that holds this open id, closed.
    static void storeIn(const std::string& folder, const std::string& openid) {
        kv::load();
        fs::create_directories(folder);
        ASSERT_TRUE(kv::open(folder));
        ASSERT_TRUE(kv::setString("OpenIdKey", openid));
        kv::load();
    }
    void writeFile(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string dir;
};

TEST_F(KeyValueStoreTest, ValuesKeepTheirKindAcrossAReopenAndMissingKeysGiveTheDefault) {
    EXPECT_TRUE(kv::setString("CdnNo", "2"));
    EXPECT_TRUE(kv::setString("OpenIdKey", ""));
    EXPECT_TRUE(kv::setString("name", "Ärger \"quoted\" '; DROP TABLE kv; --"));
    EXPECT_TRUE(kv::setBool("Volume_bg_Open", false));
    EXPECT_TRUE(kv::setInt("level", -42));
    EXPECT_TRUE(kv::setInt("gone", 1));
    EXPECT_TRUE(kv::remove("gone"));
    EXPECT_TRUE(kv::remove("never-set"));
    EXPECT_TRUE(kv::setInt("level", 7));  // overwrite

    kv::load();
    ASSERT_TRUE(kv::open(dir));

    EXPECT_EQ(kv::getString("CdnNo", "1"), "2");
    EXPECT_EQ(kv::getString("OpenIdKey", "x"), "");  // an empty text is a value, not a miss
    EXPECT_EQ(kv::getString("name"), "Ärger \"quoted\" '; DROP TABLE kv; --");
    EXPECT_FALSE(kv::getBool("Volume_bg_Open", true));
    EXPECT_EQ(kv::getInt("level", 0), 7);
    EXPECT_EQ(kv::getInt("gone", -1), -1);
    EXPECT_TRUE(kv::getBool("missing", true));
    EXPECT_EQ(kv::getString("missing", "def"), "def");
}

TEST_F(KeyValueStoreTest, ValuesOfAnotherKindConvertOnlyWhenTheyReadAsThatKind) {
    kv::setString("num", "12");
    kv::setString("word", "twelve");
    kv::setString("flag", "true");
    kv::setString("huge", "99999999999");
    kv::setInt("int", 5);
    EXPECT_EQ(kv::getInt("num", 0), 12);
    EXPECT_EQ(kv::getInt("word", -1), -1);
    EXPECT_EQ(kv::getInt("huge", -1), -1);
    EXPECT_TRUE(kv::getBool("flag", false));
    EXPECT_TRUE(kv::getBool("num", false));
    EXPECT_FALSE(kv::getBool("word", false));
    EXPECT_EQ(kv::getString("int"), "5");
}

TEST_F(KeyValueStoreTest, TheStoreOpensInTheWritableFolderWhenNoneWasOpened) {
    kv::load();
    platform::FileSystem::setWritablePath(dir + "data");
    EXPECT_EQ(kv::filePath(), dir + "data/keyvalue.sqlite");
    EXPECT_TRUE(kv::setInt("x", 3));
    EXPECT_TRUE(fs::exists(dir + "data/keyvalue.sqlite"));
}

TEST_F(KeyValueStoreTest, LastCompletedWriteSurvivesAProcessKilledBetweenWrites) {
    kv::load();  // the child must not share the parent's connection
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        kv::open(dir);
        for (int i = 1;; ++i) {
            kv::setInt("counter", i);
            kv::setString("text", std::string(static_cast<size_t>(i % 500), 'x'));
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(fds[1]);
    int last = 0;
    for (int got = 0; got < 50;) {  // the child reports each completed write; it never stops on its own
        int v = 0;
        if (read(fds[0], &v, sizeof v) != sizeof v) break;
        last = v;
        ++got;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(last, 50);

    platform::Log::clear();
    ASSERT_TRUE(kv::open(dir));
    EXPECT_FALSE(platform::Log::contains("moved"));
    const int stored = kv::getInt("counter", 0);
    EXPECT_GE(stored, last);
    // Killed after "counter" and before "text", or after both: either way each holds a whole write.
    const size_t text = kv::getString("text").size();
    EXPECT_TRUE(text == static_cast<size_t>(stored % 500) || text == static_cast<size_t>((stored - 1) % 500)) << text;
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsMovedAsideAndAFreshStoreIsUsed) {
    const std::string file = dir + "keyvalue.sqlite";
    // A file that is not a database at all, and a database header followed by garbage pages.
    const std::string header("SQLite format 3\0\x10\0\x01\x01\0\x40\x20\x20", 24);
    for (const std::string& bytes : {std::string("this is not a database\n", 23), header + std::string(8192, '\x5a')}) {
        SCOPED_TRACE(bytes.substr(0, 10));
        kv::load();
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        writeFile(file, bytes);
        platform::Log::clear();

        EXPECT_TRUE(kv::open(dir));
        EXPECT_TRUE(platform::Log::contains("moved to"));
        EXPECT_EQ(kv::getString("CdnNo", "1"), "1");
        EXPECT_TRUE(kv::setString("CdnNo", "3"));
        EXPECT_EQ(kv::getString("CdnNo"), "3");

        int aside = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("keyvalue.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                ++aside;
                std::ifstream in(e.path(), std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);  // kept, not deleted
            }
        }
        EXPECT_EQ(aside, 1);
    }
}

// Runs `body` in a process of its own (as a next start of the client is) and gives what it
// reported: "" when all went as expected.
std::string inProcess(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(fds[0]);
        const std::string out = body();
        if (write(fds[1], out.data(), out.size()) < 0) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (the process ended abnormally)";
    return out;
}

// The stand-in for the player's own values: a guest account's open id is its only key.
std::vector<std::pair<std::string, std::string>> playerRows() {
    std::vector<std::pair<std::string, std::string>> rows{{"OpenIdKey", "guest-5f2c9a71"}};
    for (int i = 1; i < 34; ++i)
        rows.emplace_back("key" + std::to_string(i), "value " + std::to_string(i) + " " + std::string(190, static_cast<char>('a' + i % 26)));
    return rows;
}

std::string missingRows() {
    std::string out;
    for (const auto& [key, value] : playerRows())
        if (kv::getString(key, "(missing)") != value) out += " " + key;
    return out.empty() ? "" : "rows lost:" + out;
}

std::string movedAside(const std::string& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().find("corrupt") != std::string::npos) return "moved aside: " + e.path().string();
    return "";
}

// A store the client cannot write for a reason that is not the file's (a full disk, a read-only
// mount, a log it cannot open, no permission) is kept where it is: the start that meets it reads
// the values, keeps this run's changes in memory and says so, and the next start with the cause
// gone finds every row.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeWrittenIsKeptAndTheNextStartFindsEveryRow) {
    struct Case {
        const char* name;
        bool mounted;                                            // the folder is a 2 MiB tmpfs
        std::function<void(const std::string&)> cause, mend;     // in the process that owns the mount
        std::function<std::string()> enter = [] { return std::string(); };  // the broken start's process
        const char* says = "kept as it is";                      // the broken start's log
    };
    const std::string perm = dir + "perm";
    const Case cases[] = {
        {"disk full at the start", true, fillFileSystem, [](const std::string& d) { fs::remove(d + "/filler"); }},
        {"disk filled while running", true,
         [](const std::string& d) {
             kv::open(d);
             fillFileSystem(d);
             for (int i = 0; i < 64 && kv::setString("late" + std::to_string(i), std::string(65536, 'l')); ++i) {
             }
             kv::load();
         },
         [](const std::string& d) { fs::remove(d + "/filler"); }},
        {"read-only mount", true,
         [](const std::string& d) { mount(nullptr, d.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr); },
         [](const std::string& d) { mount(nullptr, d.c_str(), nullptr, MS_REMOUNT, nullptr); }},
        {"unopenable log", false, [](const std::string& d) { fs::create_directory(d + "/keyvalue.sqlite-wal"); },
         [](const std::string& d) { fs::remove(d + "/keyvalue.sqlite-wal"); }, [] { return std::string(); },
         "without the latest changes that only its log may hold"},
        {"no permission", false,
         [](const std::string& d) {
             chmod(d.c_str(), 0555);
             chmod((d + "/keyvalue.sqlite").c_str(), 0444);
         },
         [](const std::string& d) { chmod(d.c_str(), 0700); },
         [] { return ownerPowersOnly(true) ? std::string() : std::string("cannot give up the powers of root"); }},
    };
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string d = c.mounted ? dir + "mnt" : perm;
        fs::create_directories(d);
        kv::load();
        const std::string result = inProcess([&]() -> std::string {
            if (c.mounted) {
                if (std::string why = privateMounts(); !why.empty()) return why;
                if (mount("tmpfs", d.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m,mode=0700") != 0)
                    return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
            }
            kv::open(d);
            for (const auto& [key, value] : playerRows()) kv::setString(key, value);
            kv::load();
            c.cause(d);

            std::string broken = inProcess([&]() -> std::string {
                if (std::string why = c.enter(); !why.empty()) return why;
                platform::Log::clear();
                // A store whose log was set up while there was room opens, and writes what it can.
                const bool opened = kv::open(d);
                if (!opened && !platform::Log::contains("kept as it is")) return "the log does not say the store is kept";
                if (!opened && !platform::Log::contains(c.says)) return std::string("the log does not say: ") + c.says;
                if (std::string lost = missingRows(); !lost.empty()) return "this run " + lost;
                if (!opened && (!kv::setString("OpenIdKey", "changed this run") ||
                                kv::getString("OpenIdKey") != "changed this run"))
                    return "this run's change is not kept in memory";
                return movedAside(d);
            });
            if (!broken.empty()) return "broken start: " + broken;

            c.mend(d);
            kv::load();
            if (!kv::open(d)) return "the store does not open once the cause is gone";
            if (std::string lost = missingRows(); !lost.empty()) return "next start " + lost;
            if (std::string aside = movedAside(d); !aside.empty()) return aside;
            return kv::setString("after", "1") ? "" : "the store cannot be written once the cause is gone";
        });
        if (result.starts_with("skip")) skipped += std::string(c.name) + ": " + result + "; ";
        else EXPECT_EQ(result, "");
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// The store's file page by page, as SQLite lays it out: each page is one node of a b-tree, its
// first byte (after the file header on page 1) its kind.
struct Pages {
    std::string bytes;
    size_t size = 0;

    explicit Pages(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.size() < 100) return;
        size = static_cast<unsigned char>(bytes[16]) * 256u + static_cast<unsigned char>(bytes[17]);
        if (size == 1) size = 65536;
    }
    size_t count() const { return size ? bytes.size() / size : 0; }
    std::string_view page(size_t i) const { return std::string_view(bytes).substr(i * size, size); }
    int kind(size_t i) const { return static_cast<unsigned char>(page(i)[i == 0 ? 100 : 0]); }
    bool index(size_t i) const { return kind(i) == 0x02 || kind(i) == 0x0a; }
    bool tableLeaf(size_t i) const { return kind(i) == 0x0d; }
};

// Garbage over one page of the file, as a failing disk or a stray write leaves it.
void spoil(const std::string& file, size_t page, size_t size) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(page * size));
    const std::string garbage(size, '\x5a');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

std::string contentOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store whose index is damaged still holds every row in its table: it is repaired in place,
// every row comes back, nothing is moved aside, and the next start finds it sound.
TEST_F(KeyValueStoreTest, AStoreWithADamagedIndexIsRepairedWithEveryRow) {
    const std::string file = dir + "keyvalue.sqlite";
    for (const auto& [key, value] : playerRows()) ASSERT_TRUE(kv::setString(key, value));
    kv::load();
    const Pages pages(file);
    int spoiled = 0;
    for (size_t i = 1; i < pages.count(); ++i)
        if (pages.index(i)) spoil(file, i, pages.size), ++spoiled;
    ASSERT_GT(spoiled, 0);

    platform::Log::clear();
    EXPECT_TRUE(kv::open(dir));
    EXPECT_TRUE(platform::Log::contains("has been repaired"));
    EXPECT_EQ(missingRows(), "");
    EXPECT_EQ(movedAside(dir), "");
    EXPECT_TRUE(kv::setString("after", "1"));

    kv::load();
    platform::Log::clear();
    ASSERT_TRUE(kv::open(dir));
    EXPECT_FALSE(platform::Log::contains("damaged"));
    EXPECT_EQ(missingRows(), "");
    EXPECT_EQ(kv::getString("after"), "1");
}

// A store with a damaged page of rows: every row that still reads, the open id among them, is
// carried into a fresh store; the damaged file is kept aside as it was.
TEST_F(KeyValueStoreTest, AStoreWithADamagedPageOfRowsKeepsEveryRowThatStillReads) {
    const std::string file = dir + "keyvalue.sqlite";
    const auto rows = playerRows();
    for (const auto& [key, value] : rows) ASSERT_TRUE(kv::setString(key, value));
    kv::load();
    const Pages pages(file);
    size_t leaf = 0;
    for (size_t i = 1; i < pages.count() && !leaf; ++i)
        if (pages.tableLeaf(i) && pages.page(i).find(rows[0].second) == std::string_view::npos) leaf = i;
    ASSERT_NE(leaf, 0u) << "a page of rows without the open id";
    std::string lost;  // the rows of that page, as missingRows() names them
    for (const auto& [key, value] : rows)
        if (pages.page(leaf).find(value) != std::string_view::npos) lost += " " + key;
    ASSERT_FALSE(lost.empty());
    spoil(file, leaf, pages.size);
    const std::string damaged = contentOf(file);

    platform::Log::clear();
    EXPECT_TRUE(kv::open(dir));
    EXPECT_TRUE(platform::Log::contains("carried into the fresh store"));
    EXPECT_EQ(kv::getString("OpenIdKey"), rows[0].second);
    EXPECT_EQ(missingRows(), "rows lost:" + lost);
    const std::string aside = movedAside(dir);
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(contentOf(aside.substr(aside.find('/'))), damaged);

    kv::load();
    platform::Log::clear();
    ASSERT_TRUE(kv::open(dir));
    EXPECT_FALSE(platform::Log::contains("damaged"));
    EXPECT_EQ(missingRows(), "rows lost:" + lost);
}

// A full disk. A first start finds no room for a store: nothing is kept on the device, and the log
// says so (there is no file to keep). A store that opened and meets a full disk later keeps every
// value it had and the one it was writing for the rest of the run, says so once, and leaves its
// file as it was for the next start.
TEST_F(KeyValueStoreTest, AFullDiskKeepsTheRunsValuesInMemoryAndSaysSoOnce) {
    const std::string d = dir + "mnt";
    fs::create_directories(d);
    kv::load();
    const std::string result = inProcess([&]() -> std::string {
        if (std::string why = privateMounts(); !why.empty()) return why;
        if (mount("tmpfs", d.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") != 0)
            return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
        fillFileSystem(d);
        platform::Log::clear();
        if (kv::open(d) || kv::savesToFile()) return "a store is used on a full disk";
        if (platform::Log::contains("kept as it is") || !platform::Log::contains("nothing can be saved there"))
            return "the first start's log says otherwise";
        if (!kv::setString("OpenIdKey", "guest") || kv::getString("OpenIdKey") != "guest") return "no value in memory";

        fs::remove(d + "/filler");
        kv::load();
        const std::pair<const char*, const char*> kept[] = {{"OpenIdKey", "guest-5f2c9a71"}, {"CdnNo", "2"}, {"level", "7"}};
        if (!kv::open(d)) return "no store with room on the disk";
        for (const auto& [key, value] : kept) kv::setString(key, value);
        fillFileSystem(d);
        platform::Log::clear();
        const std::string token(64 * 1024, 't');
        if (!kv::setString("token", token)) return "the token is refused";
        if (kv::getString("token") != token) return "the token is not kept for the run";
        if (!kv::setBool("TutorialDone", true) || !kv::getBool("TutorialDone", false)) return "a later value is lost";
        if (platform::Log::count("cannot write") != 1) return "the failed write is not logged once";
        if (kv::savesToFile()) return "the store says it saves";
        for (const auto& [key, value] : kept)
            if (kv::getString(key) != value) return std::string("this run lost ") + key;

        fs::remove(d + "/filler");
        kv::load();
        if (!kv::open(d)) return "the store does not open with room on the disk";
        for (const auto& [key, value] : kept)
            if (kv::getString(key) != value) return std::string("the next start lost ") + key;
        return movedAside(d);
    });
    if (result.starts_with("skip")) GTEST_SKIP() << result;
    EXPECT_EQ(result, "");
}

// A store that went on in memory tries its file again at its next write: once the disk has room
// again, that write puts every value the run kept in memory into the file, removals too, and the
// run goes on in the file; while the disk stays full nothing more is said. So it goes whether
// there was no room for a store at the first start, the disk filled while the store was open, or
// the file was also damaged meanwhile, which that write mends, the run's values kept.
TEST_F(KeyValueStoreTest, AStoreInMemoryWritesTheRunsValuesToItsFileOnceTheDiskHasRoom) {
    enum class Start { NoRoom, Filled, FilledAndDamaged };
    const std::pair<const char*, Start> cases[] = {
        {"no room at the first start", Start::NoRoom},
        {"filled while running", Start::Filled},
        {"filled, then damaged", Start::FilledAndDamaged},
    };
    const std::string d = dir + "mnt";
    const std::string file = d + "/keyvalue.sqlite";
    fs::create_directories(d);
    std::string skipped;
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        kv::load();
        const std::string result = inProcess([&, start = start]() -> std::string {
            if (std::string why = privateMounts(); !why.empty()) return why;
            if (mount("tmpfs", d.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m,mode=0700") != 0)
                return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
            if (start == Start::NoRoom) {
                fillFileSystem(d);
                if (kv::open(d)) return "a store opened on a full disk";
            } else {
                if (!kv::open(d)) return "no store with room on the disk";
                for (const auto& [key, value] : playerRows()) kv::setString(key, value);
                kv::setString("CdnNo", "2");
                kv::load();
                if (!kv::open(d)) return "the store does not open again";
                fillFileSystem(d);
            }
            platform::Log::clear();
            const std::string token(64 * 1024, 't');
            kv::setString("OpenIdKey", "guest-this-run");
            kv::setString("token", token);
            kv::remove("CdnNo");
            if (kv::savesToFile() || kv::isSaved("OpenIdKey")) return "the open id is said to be saved on a full disk";
            if (kv::getString("OpenIdKey") != "guest-this-run") return "the run lost its open id";
            if (platform::Log::count("cannot write") > 1) return "the full disk is said at every write";

            if (start == Start::FilledAndDamaged) {
                const Pages pages(file);
                size_t leaf = 0;
                for (size_t i = 1; i < pages.count() && !leaf; ++i)
                    if (pages.tableLeaf(i) && pages.page(i).find("guest-5f2c9a71") == std::string_view::npos) leaf = i;
                if (!leaf) return "no page of rows to damage";
                spoil(file, leaf, pages.size);
            }
            fs::remove(d + "/filler");
            if (!kv::setBool("TutorialDone", true)) return "the write after the disk has room is refused";
            if (!kv::savesToFile()) return "the store stays in memory with room on the disk";
            if (!kv::isSaved("OpenIdKey")) return "the open id is not said to be saved";
            if (!platform::Log::contains("can be written again")) return "the log does not say the file is back";
            if (start == Start::FilledAndDamaged && !platform::Log::contains("damaged")) return "the damage is not mended";
            const std::pair<const char*, std::string> stored[] = {
                {"OpenIdKey", "guest-this-run"}, {"token", token}, {"TutorialDone", "1"}, {"CdnNo", "(missing)"}};
            for (const auto& [key, value] : stored)
                if (storedInFile(file, key) != value) return std::string("the file lacks this run's ") + key;
            kv::setInt("level", 9);
            if (storedInFile(file, "level") != "9") return "the run does not go on in the file";
            return "";
        });
        if (result.starts_with("skip")) skipped += std::string(name) + ": " + result + "; ";
        else EXPECT_EQ(result, "");
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// Another program holding the store past the wait (here: one recovering its log, holding the
// log's locks) keeps the client from the file: a read answers the value this run last knew, never
// the default that a missing key would give, and a write is kept for the run and written with the
// next write once the file is free.
TEST_F(KeyValueStoreTest, ABusyStoreAnswersTheLastKnownValueAndKeepsAWriteForTheNextOne) {
    ASSERT_TRUE(kv::setBool("TutorialDone", true));
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = open((dir + "keyvalue.sqlite-shm").c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 120;  // the log's write, checkpoint and recovery locks
        lock.l_len = 3;
        const char ok = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 && pwrite(fd, std::string(136, '\0').data(), 136, 0) == 136;
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        char c;
        if (read(release[0], &c, 1) < 0) _exit(1);
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    platform::Log::clear();
    const bool answered = kv::getBool("TutorialDone", false);
    const bool kept = kv::setInt("level", 8) && kv::getInt("level") == 8;
    const char c = 'x';
    EXPECT_EQ(write(release[1], &c, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
    ASSERT_TRUE(held) << "the store's locks could not be taken";
    EXPECT_TRUE(answered);
    EXPECT_TRUE(platform::Log::contains("the value last known in this run is used"));
    EXPECT_TRUE(kept);
    EXPECT_TRUE(platform::Log::contains("wait for the next write"));
    // Free again, the file is read and written as before, the waiting value with the next write.
    EXPECT_TRUE(kv::setBool("TutorialDone", false));
    EXPECT_FALSE(kv::getBool("TutorialDone", true));
    EXPECT_EQ(storedInFile(dir + "keyvalue.sqlite", "level"), "8");
}

// A value kept for later is the key's at once and costs no commit of its own: it is on the disk
// after the store's next write, in that write's commit, or after the close.
TEST_F(KeyValueStoreTest, AValueKeptForLaterIsReadAtOnceAndWrittenWithTheNextWriteOrTheClose) {
    const std::string file = dir + "keyvalue.sqlite";
    const std::uint64_t commits = kv::commitCount();
    ASSERT_TRUE(kv::setStringLater("LocalNotifications", "daily"));
    EXPECT_EQ(kv::getString("LocalNotifications"), "daily");
    EXPECT_EQ(kv::commitCount(), commits);
    EXPECT_EQ(storedInFile(file, "LocalNotifications"), "(missing)");

    ASSERT_TRUE(kv::setInt("level", 3));
    EXPECT_EQ(kv::commitCount(), commits + 1) << "one commit for both";
    EXPECT_EQ(storedInFile(file, "LocalNotifications"), "daily");
    EXPECT_EQ(storedInFile(file, "level"), "3");

    ASSERT_TRUE(kv::setStringLater("LocalNotifications", "closed"));
    kv::load();
    EXPECT_EQ(storedInFile(file, "LocalNotifications"), "closed");
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The folder the store makes, the store, its log and its index are their owner's alone, and so
// becomes a store an older client left readable by others.
TEST_F(KeyValueStoreTest, TheStoreAndTheFoldersItMakesAreTheOwnersAlone) {
    kv::load();
    const std::string made = dir + "a/b";
    ASSERT_TRUE(kv::open(made));
    ASSERT_TRUE(kv::setString("OpenIdKey", "guest"));
    EXPECT_EQ(modeOf(dir + "a"), 0700u);
    EXPECT_EQ(modeOf(made), 0700u);
    for (const char* f : {"keyvalue.sqlite", "keyvalue.sqlite-wal", "keyvalue.sqlite-shm"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(modeOf(made + "/" + f), 0600u);  // while open: the log and index are there
    }
    const std::string old = dir + "old";
    storeIn(old, "guest");
    chmod((old + "/keyvalue.sqlite").c_str(), 0644);
    ASSERT_TRUE(kv::open(old));
    EXPECT_EQ(kv::getString("OpenIdKey"), "guest");
    EXPECT_EQ(modeOf(old + "/keyvalue.sqlite"), 0600u);
}

// A store whose name is a link is not followed out of the folder: a link to a missing file
// creates nothing there, one to another store neither reads nor changes it.
TEST_F(KeyValueStoreTest, AStoreNamedByALinkIsNotFollowed) {
    const std::string outside = dir + "outside";
    storeIn(outside, "someone else's");
    const auto size = fs::file_size(outside + "/keyvalue.sqlite");
    for (const std::string& target : {outside + "/missing.sqlite", outside + "/keyvalue.sqlite"}) {
        SCOPED_TRACE(target);
        const std::string data = dir + "data";
        fs::remove_all(data);
        fs::create_directories(data);
        fs::create_symlink(target, data + "/keyvalue.sqlite");
        platform::Log::clear();
        EXPECT_FALSE(kv::open(data));
        EXPECT_TRUE(platform::Log::contains("not followed"));
        EXPECT_EQ(kv::getString("OpenIdKey", "none"), "none");
        EXPECT_TRUE(kv::setString("OpenIdKey", "mine"));
        kv::load();
        EXPECT_FALSE(fs::exists(outside + "/missing.sqlite"));
        EXPECT_EQ(fs::file_size(outside + "/keyvalue.sqlite"), size);
        EXPECT_TRUE(fs::is_symlink(data + "/keyvalue.sqlite")) << "the link is left as it is";
    }
    // Nor is a link where the store's log goes.
    const std::string data = dir + "data";
    fs::remove_all(data);
    fs::create_directories(data);
    fs::create_symlink(outside + "/log-outside", data + "/keyvalue.sqlite-wal");
    kv::open(data);
    kv::setString("x", "1");
    kv::load();
    EXPECT_FALSE(fs::exists(outside + "/log-outside"));
    ASSERT_TRUE(kv::open(outside));
    EXPECT_EQ(kv::getString("OpenIdKey"), "someone else's");
}

TEST_F(KeyValueStoreTest, AFolderThatCannotHoldTheStoreFallsBackToMemory) {
    writeFile(dir + "blocked", "a file where the folder should be");
    platform::Log::clear();
    EXPECT_FALSE(kv::open(dir + "blocked"));
    EXPECT_TRUE(platform::Log::contains("in memory only"));
    EXPECT_TRUE(kv::setInt("x", 4));
    EXPECT_EQ(kv::getInt("x"), 4);
}

TEST_F(KeyValueStoreTest, AnEmptyKeyIsRefused) {
    EXPECT_FALSE(kv::setString("", "v"));
    EXPECT_EQ(kv::getString("", "def"), "def");
    EXPECT_TRUE(platform::Log::contains("empty key"));
}

}  // namespace
