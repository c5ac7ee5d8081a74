#include "support/TestEnv.h"

#include "platform/FileSystem.h"
#include "platform/KeyValueStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace kv = platform::KeyValueStore;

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
    platform::FileSystem::setWritablePath(dir + "/data");
    EXPECT_EQ(kv::filePath(), dir + "/data/keyvalue.sqlite");
    EXPECT_TRUE(kv::setInt("x", 3));
    EXPECT_TRUE(fs::exists(dir + "/data/keyvalue.sqlite"));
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
    const std::string file = dir + "/keyvalue.sqlite";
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

TEST_F(KeyValueStoreTest, AFolderThatCannotHoldTheStoreFallsBackToMemory) {
    writeFile(dir + "/blocked", "a file where the folder should be");
    platform::Log::clear();
    EXPECT_FALSE(kv::open(dir + "/blocked"));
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
