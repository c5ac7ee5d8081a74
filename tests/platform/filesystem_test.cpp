/*
 * Exercises lookup, search order, writing, copying and removal in the resource file layer against
 * real folders on disk. Each test gets a fresh temporary root with a writable "data/" and an
 * "installed/res/" below it, and the module's global paths are pointed at them. Relative reads go
 * through the search paths, writable before installed, while relative writes, copies and removals
 * act on the writable folder. Tests set up and inspect files with the standard library, so the
 * module is not checked against itself.
 */
#include "support/TestEnv.h"

#include "platform/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
namespace pfs = platform::FileSystem;

class FileSystemTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        // mkdtemp replaces the six X's in place, so it needs a mutable buffer that ends in them.
        // The string then holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "filesystem-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        writable = root + "/data/";
        installed = root + "/installed/res/";
        // load() derives the folders from the environment, so it has to run before the two setters
        // or it would undo them.
        pfs::load();
        pfs::setWritablePath(writable);
        pfs::setInstalledResPath(installed);
    }
    void TearDown() override {
        // Points the module back at its default folders before the temporary ones it was using are
        // deleted.
        pfs::load();
        fs::remove_all(root);
        TestEnv::TearDown();
    }
    static void put(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // An absent file reads as an empty string here, so a comparison with non-empty text also
    // proves that the file exists.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string root, writable, installed;
};

TEST_F(FileSystemTest, DefaultWritableFolderFollowsXdgThenHome) {
    // Both values are copied at once because setenv may invalidate what getenv returned.
    // Afterwards oldXdg serves only to tell an unset variable from an empty one.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    pfs::load();
    EXPECT_EQ(pfs::writablePath(), root + "/xdg/velmora/");
    EXPECT_EQ(pfs::searchPaths(), (std::vector<std::string>{root + "/xdg/velmora/res/", pfs::installedResPath()}));
    EXPECT_EQ(pfs::installedResPath(), fs::path(VELMORA_RES_DIR).lexically_normal().string() + "/");

    // An empty or relative XDG_DATA_HOME counts as unset, and the folder then comes from HOME.
    for (const char* ignored : {"", "relative/xdg"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        setenv("HOME", (root + "/home").c_str(), 1);
        pfs::load();
        EXPECT_EQ(pfs::writablePath(), root + "/home/.local/share/velmora/") << ignored;
    }
    EXPECT_FALSE(fs::exists(root + "/home"));  // nothing is made until something is written

    // A variable that was unset must be unset again, since setting it to an empty string would be
    // a different environment for later code.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(FileSystemTest, AFileInTheWritableResFolderWinsOverTheInstalledOne) {
    put(writable + "res/normal/config/a.txt", "updated");
    put(installed + "normal/config/a.txt", "installed");
    put(installed + "normal/config/b.txt", "only installed");

    EXPECT_EQ(pfs::fullPath("normal/config/a.txt"), writable + "res/normal/config/a.txt");
    EXPECT_EQ(pfs::readText("normal/config/a.txt"), "updated");
    EXPECT_EQ(pfs::readProtected("normal/config/b.txt"), "only installed");
    EXPECT_TRUE(pfs::exists("normal/config/b.txt"));
    EXPECT_TRUE(pfs::exists("normal/config/"));

    EXPECT_EQ(pfs::fullPath("normal/config/none.txt"), "");
    EXPECT_FALSE(pfs::exists("normal/config/none.txt"));
    EXPECT_EQ(pfs::readText("normal/config/none.txt"), std::nullopt);
    EXPECT_TRUE(logged("file not found: normal/config/none.txt"));
    EXPECT_EQ(pfs::readText("normal/config"), std::nullopt);  // a folder is not a text

    // An empty file yields an empty text, which callers can tell from the nullopt of a failed
    // read.
    put(installed + "empty.txt", "");
    EXPECT_EQ(pfs::readText("empty.txt"), "");
}

TEST_F(FileSystemTest, LookupsNeverClimbOutOfTheResourceFolders) {
    // Both resource roots lie two levels below root, so "../../secret.txt" would reach this
    // existing file from either of them. The lookups below therefore fail because of the climb,
    // not for want of a file.
    put(root + "/secret.txt", "outside");
    put(installed + "x.txt", "x");
    EXPECT_EQ(pfs::fullPath("../../secret.txt"), "");
    EXPECT_EQ(pfs::fullPath("normal/../../../secret.txt"), "");
    EXPECT_EQ(pfs::readText("../../secret.txt"), std::nullopt);
    // Dots that stay inside are folded away: "normal/../x.txt" becomes "x.txt" and is found in the
    // installed folder.
    EXPECT_EQ(pfs::fullPath("normal/../x.txt"), installed + "x.txt");
    // Absolute paths are the caller's choice and are taken as they are.
    EXPECT_EQ(pfs::fullPath(root + "/secret.txt"), root + "/secret.txt");
    EXPECT_EQ(pfs::readText(root + "/secret.txt"), "outside");
}

TEST_F(FileSystemTest, SearchPathsAreOrderedAndFollowTheFolders) {
    const std::string wres = writable + "res/";
    EXPECT_EQ(pfs::searchPaths(), (std::vector<std::string>{wres, installed}));

    // With the front flag set, the two entries this makes come before the two defaults and keep
    // their own order. The entry added next without the flag goes to the end and gains a trailing
    // slash.
    pfs::addSearchPath("normal/", true);  // a relative entry stands for both roots, writable first
    pfs::addSearchPath(root + "/extra");
    EXPECT_EQ(pfs::searchPaths(), (std::vector<std::string>{wres + "normal/", installed + "normal/", wres, installed, root + "/extra/"}));
    pfs::addSearchPath(installed, true);  // adding again moves it
    EXPECT_EQ(pfs::searchPaths().front(), installed);
    EXPECT_EQ(pfs::searchPaths().size(), 5u);

    // Found through the "normal/" entry: "layout/l.layout" resolves to the installed
    // "normal/layout/l.layout".
    put(installed + "normal/layout/l.layout", "L");
    EXPECT_EQ(pfs::readText("layout/l.layout"), "L");

    pfs::setWritablePath(root + "/other");  // the writable res entry moves, the rest stays
    EXPECT_EQ(pfs::searchPaths(), (std::vector<std::string>{installed, wres + "normal/", installed + "normal/", root + "/other/res/", root + "/extra/"}));

    // "/a" and "/a/" are the same folder once the slash is added, so one entry remains, and the
    // climbing one is dropped with a log line.
    pfs::setSearchPaths({root + "/a", "../escape", root + "/a/"});
    EXPECT_EQ(pfs::searchPaths(), (std::vector<std::string>{root + "/a/"}));
    EXPECT_TRUE(logged("search path ../escape leaves the resource folders"));
}

// What the client writes in its folder, and the folder itself, are their owner's alone.
TEST_F(FileSystemTest, WritesCopiesAndFoldersAreInTheWritableFolder) {
    auto mode = [](const std::string& p) { return fs::status(p).permissions() & fs::perms::mask; };
    constexpr fs::perms kFile = fs::perms::owner_read | fs::perms::owner_write, kFolder = fs::perms::owner_all;
    EXPECT_TRUE(pfs::writeText("version.txt", "verscript:1.0.3\n"));
    EXPECT_EQ(slurp(writable + "version.txt"), "verscript:1.0.3\n");
    EXPECT_EQ(mode(writable), kFolder);
    EXPECT_EQ(mode(writable + "version.txt"), kFile);
    // Widens the mode by hand so the next write has something to undo: replacing the file must
    // bring back owner-only access, not inherit the wider bits.
    fs::permissions(writable + "version.txt", fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    EXPECT_TRUE(pfs::writeText("version.txt", "verscript:1.0.4\n"));  // replaced whole
    EXPECT_EQ(slurp(writable + "version.txt"), "verscript:1.0.4\n");
    EXPECT_EQ(mode(writable + "version.txt"), kFile);

    // A relative source is taken from the writable folder itself, not from its "res/" folder.
    EXPECT_TRUE(pfs::copyFile("version.txt", "versionTMP.txt"));
    EXPECT_EQ(slurp(writable + "versionTMP.txt"), "verscript:1.0.4\n");
    put(installed + "update.txt", "verscript:1.0.4\n");  // the installed resources are readable by all
    EXPECT_TRUE(pfs::copyFile(installed + "update.txt", "backup/v.txt"));
    EXPECT_EQ(slurp(writable + "backup/v.txt"), "verscript:1.0.4\n");
    EXPECT_EQ(mode(writable + "backup"), kFolder);
    EXPECT_EQ(mode(writable + "backup/v.txt"), kFile);
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(pfs::copyFile("missing.txt", "x.txt"));
    EXPECT_FALSE(fs::exists(writable + "x.txt"));

    EXPECT_TRUE(pfs::makeDirs("version/a/b"));
    EXPECT_TRUE(pfs::makeDirs("version/a/b"));  // already there
    EXPECT_EQ(mode(writable + "version"), kFolder);
    EXPECT_EQ(mode(writable + "version/a/b"), kFolder);
    put(writable + "version/a/b/f.zip", "z");
    EXPECT_TRUE(pfs::removeDir("version"));
    EXPECT_FALSE(fs::exists(writable + "version"));
    EXPECT_TRUE(pfs::removeDir("version"));  // missing counts as removed
    EXPECT_FALSE(pfs::makeDirs("version.txt"));  // a file is in the way

    // Looks for temporary files left at the top of the writable folder once the writes and copies
    // above are over.
    for (const auto& e : fs::directory_iterator(writable)) {
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

TEST_F(FileSystemTest, WritesAndRemovalsRefuseToLeaveOrWipeTheWritableFolder) {
    put(root + "/keep/file.txt", "keep");
    // The source of the copy below exists, so that copy can only be refused for its target.
    put(writable + "res/normal/x.txt", "x");
    EXPECT_FALSE(pfs::writeText("../escape.txt", "x"));
    EXPECT_FALSE(pfs::copyFile("res/normal/x.txt", "../../escape.txt"));
    // One step down and two up nets one level above the writable folder, so the path has to be
    // judged after folding, not by its first part.
    EXPECT_FALSE(pfs::makeDirs("a/../../escape"));
    EXPECT_FALSE(pfs::removeDir("../keep"));
    EXPECT_TRUE(fs::exists(root + "/keep/file.txt"));
    EXPECT_FALSE(fs::exists(root + "/escape.txt"));

    // A folder named by a downloaded version file could be anything: never the writable folder itself,
    // a folder holding it, or the root.
    for (const std::string& dir : {std::string(""), std::string("."), std::string("res/.."), writable, root, std::string("/")}) {
        EXPECT_FALSE(pfs::removeDir(dir)) << dir;
    }
    EXPECT_TRUE(fs::exists(writable + "res/normal/x.txt"));
    EXPECT_TRUE(logged("refusing to remove"));

    // A link inside the writable folder is removed as a link; what it points at stays.
    fs::create_directory_symlink(root + "/keep", writable + "res/link");
    // Removes the whole "res" tree with the link in it. Following the link would delete root +
    // "/keep".
    EXPECT_TRUE(pfs::removeDir("res"));
    EXPECT_TRUE(fs::exists(root + "/keep/file.txt"));
}

TEST_F(FileSystemTest, NativeVersionIsThreeNumbers) {
    // regex_match has to cover the whole string, so a suffix or a fourth number fails.
    EXPECT_TRUE(std::regex_match(pfs::nativeVersion(), std::regex(R"(\d+\.\d+\.\d+)"))) << pfs::nativeVersion();
}

}  // namespace
