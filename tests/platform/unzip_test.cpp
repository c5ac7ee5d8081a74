#include "support/Archives.h"
#include "support/TestEnv.h"

#include "platform/FileSystem.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>

namespace {

namespace fs = std::filesystem;
namespace pfs = platform::FileSystem;

struct ZipEntry {
    std::string name;
    std::string data;
    enum { File, Dir, Link } kind = File;
};

// Writes an archive with libzip; entries are stored uncompressed so a test can find their bytes.
void makeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    std::list<std::string> keep;  // libzip reads the buffers at zip_close
    for (const ZipEntry& e : entries) {
        if (e.kind == ZipEntry::Dir) {
            ASSERT_GE(zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0) << e.name;
            continue;
        }
        const std::string& data = keep.emplace_back(e.data);
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        const zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(idx, 0) << e.name << ": " << zip_strerror(za);
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
        if (e.kind == ZipEntry::Link)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

class UnzipTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        std::string pattern = (fs::temp_directory_path() / "unzip-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        writable = root + "/data/";
        target = writable + "res/";
        fs::create_directories(target);
        pfs::load();
        pfs::setWritablePath(writable);
        pfs::setInstalledResPath(root + "/installed/res");
    }
    void TearDown() override {
        pfs::load();
        fs::remove_all(root);
        TestEnv::TearDown();
    }
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every path under the test folder but the archives themselves.
    std::vector<std::string> tree() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (e.path().extension() != ".zip") out.push_back(fs::relative(e.path(), root).string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string root, writable, target;
};

TEST_F(UnzipTest, AGoodArchiveIsUnpackedWholeIntoTheTarget) {
    const std::string zip = writable + "version/normal.zip";
    fs::create_directories(writable + "version");
    makeZip(zip, {{"normal/", "", ZipEntry::Dir},
                  {"normal/config/ship.txt", "id\tname\n1\tAurora\n"},
                  {"normal/empty/", "", ZipEntry::Dir},
                  {"./normal/layout/panel_rename.layout", "{}"},
                  {"version.txt", "verscript:1.0.4\n"}});
    std::ofstream(target + "version.txt") << "old";

    const auto r = pfs::unzip("version/normal.zip", "res");  // both relative to the writable folder
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.files, 3);
    EXPECT_EQ(slurp(target + "normal/config/ship.txt"), "id\tname\n1\tAurora\n");
    EXPECT_EQ(slurp(target + "normal/layout/panel_rename.layout"), "{}");
    EXPECT_EQ(slurp(target + "version.txt"), "verscript:1.0.4\n");  // replaced
    EXPECT_TRUE(fs::is_directory(target + "normal/empty"));
    // Their owner's alone, as all the client writes.
    EXPECT_EQ(fs::status(target + "normal/config/ship.txt").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(target + "normal/config").permissions() & fs::perms::mask, fs::perms::owner_all);
    EXPECT_EQ(pfs::readText("normal/config/ship.txt"), "id\tname\n1\tAurora\n");  // found through the search paths
    for (const auto& e : fs::directory_iterator(target)) {
        EXPECT_FALSE(e.path().filename().string().starts_with(".unzip-")) << "staging left behind";
    }
}

TEST_F(UnzipTest, AnArchiveOfTheInstalledResourcesIsFoundThroughTheSearchPaths) {
    fs::create_directories(root + "/installed/res");
    makeZip(root + "/installed/res/update.zip", {{"version.txt", "verscript:1.0.0\n"}});
    const auto r = pfs::unzip("update.zip", "");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(slurp(writable + "version.txt"), "verscript:1.0.0\n");
}

TEST_F(UnzipTest, AnArchiveWithAnEntryLeavingTheTargetIsRejectedWholeWithNothingWritten) {
    const std::vector<std::string> before = tree();
    const std::vector<ZipEntry> bad[] = {
        {{"../x", "escaped"}},
        {{"/abs", "absolute"}},
        {{"normal/../../x", "escaped"}},
        {{"..\\x", "escaped"}},
        {{"C:/x", "drive"}},
        {{"link", "../../outside", ZipEntry::Link}},
        {{"normal/link", "/etc", ZipEntry::Link}},
        // A link that stays inside, with an entry written through it.
        {{"dir/", "", ZipEntry::Dir}, {"l", "dir", ZipEntry::Link}, {"l/x", "through the link"}},
        // The kernel reads a link text up to its NUL: "..\0/x" would be made as "..".
        {{"normal/l", std::string("..\0/x", 5), ZipEntry::Link}},
        {{"l", std::string("\0x", 2), ZipEntry::Link}},
        // Each link alone stays inside; the second leads out through the first.
        {{"a/b", "..", ZipEntry::Link}, {"c", "a/b/..", ZipEntry::Link}},
        {{"l", std::string(4096, 'a'), ZipEntry::Link}},
        // Two entries of one name once normalised, and a link beneath a file.
        {{"dir/f", "1"}, {"dir/./f", "2"}},
        {{"a", "file"}, {"a/(", "x", ZipEntry::Link}},
        {{"a", "file"}, {"a/b", "beneath a file"}},
        {{"l", "l", ZipEntry::Link}},
        {{std::string(256, 'n'), "a name no file system holds"}},
    };
    for (const auto& entries : bad) {
        SCOPED_TRACE(entries.back().name);
        const std::string zip = root + "/bad.zip";
        // A good entry first: it must not be written either.
        std::vector<ZipEntry> all{{"normal/good.txt", "good"}};
        all.insert(all.end(), entries.begin(), entries.end());
        makeZip(zip, all);
        platform::Log::clear();

        const auto r = pfs::unzip(zip, target);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error, "");
        EXPECT_EQ(r.files, 0);
        EXPECT_EQ(tree(), before);
        EXPECT_TRUE(logged("Unzip: " + zip + ": " + r.error));
    }
    EXPECT_FALSE(fs::exists(root + "/x"));
    EXPECT_FALSE(fs::exists(writable + "x"));
}

TEST_F(UnzipTest, ALinkThatStaysInsideIsMade) {
    makeZip(root + "/links.zip", {{"normal/a.txt", "A"}, {"normal/alias.txt", "a.txt", ZipEntry::Link}});
    const auto r = pfs::unzip(root + "/links.zip", target);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.files, 1);
    EXPECT_TRUE(fs::is_symlink(target + "normal/alias.txt"));
    EXPECT_EQ(slurp(target + "normal/alias.txt"), "A");
}

TEST_F(UnzipTest, LinksThroughOtherLinksThatStayInsideAreMade) {
    makeZip(root + "/links.zip", {{"normal/a.txt", "A"},
                                  {"normal/b", "a.txt", ZipEntry::Link},
                                  {"c", "normal/b", ZipEntry::Link},
                                  {"up/d", "../normal/./b", ZipEntry::Link}});
    const auto r = pfs::unzip(root + "/links.zip", target);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(slurp(target + "c"), "A");
    EXPECT_EQ(slurp(target + "up/d"), "A");
}

TEST_F(UnzipTest, ALinkAlreadyInTheTargetDoesNotCarryEntriesOutside) {
    fs::create_directories(root + "/outside");
    fs::create_directory_symlink(root + "/outside", target + "normal");
    makeZip(root + "/a.zip", {{"normal/x.txt", "x"}});
    const auto r = pfs::unzip(root + "/a.zip", target);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(fs::is_empty(root + "/outside"));

    // A link in the target to the target itself: one ".." more from beneath it leads out.
    fs::create_directory_symlink(target, target + "self");
    makeZip(root + "/b.zip", {{"self/l", "../x", ZipEntry::Link}});
    EXPECT_FALSE(pfs::unzip(root + "/b.zip", target).ok);
    std::error_code ec;
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + "self/l", ec)));
}

TEST_F(UnzipTest, AnArchiveThatReplacesFilesKeepsThemUntilItIsWhole) {
    std::ofstream(target + "version.txt") << "old";
    fs::create_directories(target + "normal");
    std::ofstream(target + "normal/keep.txt") << "kept";
    // Valid up to its last entry, which clashes with a folder already there.
    fs::create_directories(target + "busy");
    makeZip(root + "/c.zip", {{"version.txt", "new"}, {"normal/keep.txt", "replaced"}, {"busy", "a file"}});
    EXPECT_FALSE(pfs::unzip(root + "/c.zip", target).ok);
    EXPECT_EQ(slurp(target + "version.txt"), "old");
    EXPECT_EQ(slurp(target + "normal/keep.txt"), "kept");
}

TEST_F(UnzipTest, ACorruptArchiveIsAnErrorWithNothingWritten) {
    const std::string payload(4000, 'Q');
    makeZip(root + "/good.zip", {{"first.txt", "first"}, {"normal/big.txt", payload}});
    std::string bytes = slurp(root + "/good.zip");
    const std::vector<std::string> before = tree();

    std::string flipped = bytes;  // directory intact, data damaged: found by the CRC while unpacking
    flipped[flipped.find(payload) + 100] = 'R';
    const std::pair<std::string, std::string> cases[] = {
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"damaged data", flipped},
        {"not an archive", "PK but not really"},
        {"empty", ""},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        std::ofstream(root + "/c.zip", std::ios::binary | std::ios::trunc) << content;
        const auto r = pfs::unzip(root + "/c.zip", target);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error, "");
        EXPECT_EQ(tree(), before);
    }

    const auto missing = pfs::unzip("version/none.zip", target);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "archive not found");
    EXPECT_FALSE(pfs::unzip(root + "/good.zip", "../outside").ok);
    EXPECT_FALSE(fs::exists(root + "/outside"));
}

// An update archive's size and MD5 come with it from whoever serves the version file, so what it
// declares proves nothing: one entry of 1 GiB of zeros (an archive of about 1 MiB) and an entry
// whose headers declare 10 bytes but that inflates to 1 MiB are refused, and nothing is written.
TEST_F(UnzipTest, AnArchiveThatUnpacksPastWhatItDeclaresOrPlausiblyHoldsIsRefusedWithNothingWritten) {
    const std::string bomb = root + "/bomb.zip";
    ASSERT_TRUE(testsupport::writeZerosArchive(bomb, "normal/zeros.bin", std::uint64_t{1} << 30));
    ASSERT_LT(fs::file_size(bomb), std::uintmax_t{2} << 20);

    const std::string lying = root + "/lying.zip";
    ASSERT_TRUE(testsupport::writeZerosArchive(lying, "normal/ten.bin", std::uint64_t{1} << 20));
    std::string bytes = slurp(lying);
    ASSERT_TRUE(testsupport::setDeclaredSize(bytes, "normal/ten.bin", 10));
    std::ofstream(lying, std::ios::binary | std::ios::trunc) << bytes;

    const std::vector<std::string> before = tree();
    for (const std::string& zip : {bomb, lying}) {
        SCOPED_TRACE(zip);
        const auto r = pfs::unzip(zip, target);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("declare"), std::string::npos) << r.error;
        EXPECT_EQ(r.files, 0);
        EXPECT_EQ(tree(), before);
    }
}

// What an archive declares must fit on its target's disk with 8 MiB to spare, so that the
// settings (a guest's open id among them) can still be written once it is in.
TEST_F(UnzipTest, AnArchiveIsUnpackedOnlyWhereItsDiskKeepsRoomToSpare) {
    if (std::string why = testsupport::privateMounts(false); !why.empty()) GTEST_SKIP() << why;
    if (mount("tmpfs", target.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16m,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    struct Unmount {
        std::string dir;
        ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
    } unmount{target};
    // Bytes that do not deflate, stored as they are: the archive is as large as what it holds.
    auto noise = [](std::size_t n) {
        std::string out(n, '\0');
        std::uint32_t x = 2463534242u;
        for (char& c : out) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            c = static_cast<char>(x);
        }
        return out;
    };
    const std::pair<std::size_t, bool> cases[] = {{9u << 20, false}, {7u << 20, true}};  // of 16 MiB
    for (const auto& [size, fits] : cases) {
        SCOPED_TRACE(size);
        const std::string zip = root + "/big.zip";
        makeZip(zip, {{"normal/big.bin", noise(size)}});
        const auto r = pfs::unzip(zip, target);
        EXPECT_EQ(r.ok, fits) << r.error;
        EXPECT_EQ(fs::exists(target + "normal/big.bin"), fits);
    }
}

}  // namespace
