#include "StartupEnv.h"

#include "support/Archives.h"

#include "platform/Md5.h"

#include <httplib.h>

#include <atomic>
#include <random>

namespace startuptest {
namespace {

class UpdateFailure : public StartupEnv {
protected:
    void publish(const standin::ZipEntries& entries) {
        web.cdn().setVersion("2", "1.0.2", "1.0.0");
        web.cdn().addArchive("2", "a.zip", "normal/a", entries);
        standin::VersionReply reply;
        reply.version = "2";
        web.setVersionReply(reply);
    }
    // A folder of the test's own, removed with it.
    struct TempDir {
        std::string dir;
        ~TempDir() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    std::size_t archiveRequests() const {
        std::size_t n = 0;
        for (const auto& r : web.requests())
            if (r.path.find("/2/a.zip") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(UpdateFailure, BadArchivesFailAfterBoundedTriesWithNothingUnpacked) {
    struct Case {
        const char* name;
        standin::Cdn::Fault fault;
        standin::ZipEntries entries;
    };
    const standin::ZipEntries good = {{"normal/a/x.txt", std::string(300, 'x')}};
    const Case cases[] = {
        {"wrong MD5", standin::Cdn::Fault::BadMd5, good},
        {"truncated", standin::Cdn::Fault::Truncated, good},
        {"entry outside", standin::Cdn::Fault::None, {{"normal/a/x.txt", "x"}, {"../../evil.txt", "evil"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoticePanel::close();
        BasePanel::flushClosed();
        ResourceUpdate::load();
        fs::remove_all(m_writable + "res");
        web.clearRequests();
        publish(c.entries);
        web.cdn().setFault(1, c.fault);
        web.cdn().setFault(2, c.fault);
        ASSERT_TRUE(startToNotice());
        ASSERT_TRUE(closeNoticeAndUpdate());
        EXPECT_EQ(StartUp::status(), "下载失败");
        EXPECT_FALSE(Velmora::restartPending());
        EXPECT_EQ(gameStarts, 0);
        EXPECT_EQ(archiveRequests(), static_cast<std::size_t>(ResourceUpdate::ARCHIVE_TRIES));
        EXPECT_FALSE(fs::exists(wres("normal/a")));
        EXPECT_FALSE(fs::exists(m_writable + "evil.txt"));
        EXPECT_FALSE(fs::exists(fs::path(m_writable).parent_path().parent_path() / "evil.txt"));
        EXPECT_NE(readFile(m_writable + "version.txt"), *web.cdn().versionFile("2"));
        ASSERT_TRUE(runUntil([&] {
            const auto steps = web.funnelSteps();
            return std::find(steps.begin(), steps.end(), "updateFail") != steps.end();
        }));
        EXPECT_EQ(sentSteps().back(), "updateFail");  // made last; the service may see it before an earlier one
    }
}

TEST_F(UpdateFailure, AnUnreachableCdnFailsTheVersionFileAfterThirtyTries) {
    publish({{"normal/a/x.txt", "x"}});
    standin::VersionReply reply;
    reply.version = "2";
    reply.cdn = {"http://127.0.0.1:1/", "http://127.0.0.1:1/b/"};
    web.setVersionReply(reply);
    ASSERT_TRUE(startToNotice());
    ASSERT_TRUE(closeNoticeAndUpdate());
    EXPECT_EQ(StartUp::status(), "下载版本文件失败,请重试");
    EXPECT_FALSE(Velmora::restartPending());
    ASSERT_TRUE(runUntil([&] { return web.funnelSteps().size() >= 33; }));
    const auto steps = web.funnelSteps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "loadVersionFileFail"), ResourceUpdate::VERSION_FILE_TRIES);
    EXPECT_EQ(sentSteps().back(), "updateFail");  // made last; it may arrive before the last failure
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "checkVersionFileSucc"), 0);
}

TEST_F(UpdateFailure, AFailingCdnIsLeftForTheNextOne) {
    publish({{"normal/a/x.txt", "x"}});
    web.cdn().setFault(1, standin::Cdn::Fault::BadMd5);  // archives only: the version file is fine
    ASSERT_TRUE(startToNotice());
    ASSERT_TRUE(closeNoticeAndUpdate());
    EXPECT_TRUE(Velmora::restartPending()) << StartUp::status();
    EXPECT_EQ(readFile(wres("normal/a/x.txt")), "x");
    EXPECT_EQ(platform::KeyValueStore::getString("CdnNo"), "2");
    // With nothing stored the first rotation stays on CDN 1, so it was tried twice.
    EXPECT_EQ(web.requests("/cdn/1/2/a.zip").size(), 2u);
    EXPECT_EQ(web.requests("/cdn/2/2/a.zip").size(), 1u);
    EXPECT_EQ(web.requests("/cdn/2/version_2.txt").size(), 0u);
}

// The writable "res/" a link to a folder elsewhere, as the store and the install archive refuse
// it: the update neither unpacks into that folder (each try fails as a failed unpack does) nor,
// reinstalling, removes what lies there.
TEST_F(UpdateFailure, AResFolderLinkedElsewhereIsNeitherUnpackedIntoNorEmptied) {
    const TempDir elsewhere{makeTemp("velmora-elsewhere")};
    writeFile(elsewhere.dir + "normal/a/kept.txt", "kept");
    fs::create_directory_symlink(elsewhere.dir, m_writable + "res");

    publish({{"normal/a/x.txt", "x"}});
    ASSERT_TRUE(startToNotice());
    ASSERT_TRUE(closeNoticeAndUpdate());
    EXPECT_EQ(StartUp::status(), "下载失败");
    EXPECT_EQ(archiveRequests(), static_cast<std::size_t>(ResourceUpdate::ARCHIVE_TRIES));
    EXPECT_FALSE(fs::exists(elsewhere.dir + "normal/a/x.txt"));
    EXPECT_TRUE(logged("leads out of the writable folder through a link"));

    // A local version file for an older native client reinstalls, removing its archives' folders.
    NoticePanel::close();
    BasePanel::flushClosed();
    ResourceUpdate::load();
    writeFile(m_writable + "version.txt", "verscript:1.0.0\nvernative:0.9.0\nnormal/a:aaa:10:a.zip\n");
    ASSERT_TRUE(startToNotice());
    ASSERT_TRUE(closeNoticeAndUpdate());
    EXPECT_TRUE(Velmora::restartPending()) << StartUp::status();
    EXPECT_EQ(readFile(elsewhere.dir + "normal/a/kept.txt"), "kept");
}

TEST(VersionFiles, CompareAndDiff) {
    struct Cmp {
        const char* a;
        const char* b;
        int r;
    };
    const Cmp cmps[] = {{"1.2.3", "1.2.3", 0}, {"1.2.3", "1.2.03", 0}, {"1.2.3", "1.2.4", 1}, {"1.10.0", "1.9.9", -1},
                        {"1.2", "1.2.3", 1},   {"1.2.3", "1.2", -1},   {"1.x.3", "1.2.3", 1}, {"1.2.3", "1.y.3", -1},
                        {"", "1.0.0", 1}};
    for (const Cmp& c : cmps) EXPECT_EQ(ResourceUpdate::compareVersion(c.a, c.b), c.r) << c.a << " " << c.b;

    const auto oldV = ResourceUpdate::parseVersionFile(
        "verscript:1.0.0\nvernative:1.0.0\nnormal/a:aaa:10:a.zip\nnormal/b:bbb:20:b.zip\nbad:line:three\n\n");
    EXPECT_EQ(oldV.archives.size(), 2u);
    const auto newV = ResourceUpdate::parseVersionFile(
        "verscript:1.0.1\nvernative:1.0.0\nnormal/a:aaa:10:a.zip\nnormal/b:bbc:20:b.zip\nnormal/c:ccc:3000000:c.zip\n");
    const auto d = ResourceUpdate::diffVersion(oldV, newV);
    EXPECT_EQ(d.kind, ResourceUpdate::Diff::Kind::Update);
    EXPECT_EQ(d.files, (std::map<std::string, std::string>{{"b.zip", "bbc"}, {"c.zip", "ccc"}}));
    EXPECT_EQ(d.totalBytes, 3000020);

    auto newer = newV;
    newer.vernative = "1.1.0";
    EXPECT_EQ(ResourceUpdate::diffVersion(oldV, newer).kind, ResourceUpdate::Diff::Kind::NewClient);
    auto same = newV;
    same.verscript = "1.0.0";
    EXPECT_EQ(ResourceUpdate::diffVersion(oldV, same).kind, ResourceUpdate::Diff::Kind::UpToDate);
    // A script version older than the local one, or none, is no update.
    for (const char* script : {"0.9.5", "1.0", "1.0.x", ""}) {
        auto older = newV;
        older.verscript = script;
        const auto o = ResourceUpdate::diffVersion(oldV, older);
        EXPECT_EQ(o.kind, ResourceUpdate::Diff::Kind::Older) << script;
        EXPECT_TRUE(o.files.empty()) << script;
    }
}

TEST_F(UpdateFailure, ALargeUpdateAsksFirst) {
    web.cdn().setVersion("2", "1.0.2", "1.0.0");
    std::mt19937 gen(7);
    std::string big(3000001, '\0');
    for (char& c : big) c = static_cast<char>(gen());
    web.cdn().addArchive("2", "big.zip", "normal/big", {{"normal/big/b.bin", big}});
    const auto zip = *web.cdn().archive("2", "big.zip");
    ASSERT_GT(zip.size(), 3000000u);  // random bytes do not compress
    standin::VersionReply reply;
    reply.version = "2";
    web.setVersionReply(reply);
    ASSERT_TRUE(startToNotice());
    NoticePanel::instance()->onCloseBtnClicked();
    ASSERT_TRUE(runUntil([] { return GlobalSystem::alertOpen(); }));
    frames(30);
    EXPECT_TRUE(web.requests("/cdn/1/2/big.zip").empty());  // nothing before the player says yes
    ResourceUpdate::approveDownload();
    ASSERT_TRUE(runUntil([] { return Velmora::restartPending(); }, 6000)) << StartUp::status();
    EXPECT_TRUE(fs::exists(wres("normal/big/b.bin")));
}

// Whoever serves the version file names an archive's size and MD5, so a right size and MD5 prove
// nothing of what it unpacks to: here one entry of 1 GiB of zeros in an archive of about 1 MiB,
// on a CDN of its own. Each of the tries is refused before anything is written and its archive
// removed, the update fails as for any archive that does not unpack, and the resources of the
// last update stay what the client reads.
TEST_F(UpdateFailure, AnArchiveThatWouldFillTheDiskFailsItsTriesAndTheResourcesStayAsTheyWere) {
    const std::string lastVersion = "verscript:1.0.1\nvernative:1.0.0\nnormal/a:0123:300:a.zip\n";
    writeFile(m_writable + "version.txt", lastVersion);
    writeFile(wres("normal/a/x.txt"), "the last update's");

    const TempDir made{makeTemp("velmora-bomb")};
    ASSERT_TRUE(testsupport::writeZerosArchive(made.dir + "a.zip", "normal/a/zeros.bin", std::uint64_t{1} << 30));
    const std::string bomb = readFile(made.dir + "a.zip");
    const std::string versionFile = "verscript:1.0.2\nvernative:1.0.0\nnormal/a:" + platform::Md5::ofString(bomb) + ":" +
                                    std::to_string(bomb.size()) + ":a.zip\n";
    httplib::Server cdn;
    std::atomic<int> served{0};
    cdn.Get("/version_2.txt", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(versionFile, "text/plain");
    });
    cdn.Get("/2/a.zip", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content(bomb, "application/zip");
    });
    const int port = cdn.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { cdn.listen_after_bind(); });
    struct Stop {
        httplib::Server& server;
        std::thread& thread;
        ~Stop() {
            server.stop();
            thread.join();
        }
    } stop{cdn, serving};

    standin::VersionReply reply;
    reply.version = "2";
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    reply.cdn = {base, base};
    web.setVersionReply(reply);
    ASSERT_TRUE(startToNotice());
    ASSERT_TRUE(closeNoticeAndUpdate());

    EXPECT_EQ(StartUp::status(), "下载失败");
    EXPECT_EQ(served.load(), ResourceUpdate::ARCHIVE_TRIES);
    EXPECT_FALSE(Velmora::restartPending());
    EXPECT_EQ(gameStarts, 0);
    EXPECT_FALSE(fs::exists(wres("normal/a/zeros.bin")));
    EXPECT_FALSE(fs::exists(m_writable + "version/a.zip"));
    EXPECT_EQ(readFile(m_writable + "version.txt"), lastVersion);
    EXPECT_EQ(platform::FileSystem::readText("normal/a/x.txt"), "the last update's");
}

}  // namespace
}  // namespace startuptest
