#include "StartupEnv.h"

#include "frame/Funnel.h"
#include "engine/TextureCache.h"
#include "login/LoginScene.h"
#include "login/LoginSystem.h"
#include "toolkit/SceneSystem.h"

#include <set>
#include <string>
#include <vector>

namespace startuptest {
namespace {

class StartUpFlow : public StartupEnv {
protected:
    // Version 1.0.1 on the CDN with one archive that replaces an installed file.
    void publishUpdate() {
        web.cdn().setVersion("1.0.1", "1.0.1", "1.0.0");
        web.cdn().addArchive("1.0.1", "layout.zip", "normal/update",
                             {{"normal/update/sample.txt", "downloaded"}, {"normal/update/more.txt", "more"}});
        standin::VersionReply reply;
        reply.version = "1.0.1";
        web.setVersionReply(reply);
        writeFile(m_installed + "normal/update/sample.txt", "installed");
    }
};

TEST_F(StartUpFlow, FreshFolderDownloadsVerifiesUnpacksAndRestarts) {
    publishUpdate();
    ASSERT_TRUE(startToNotice()) << StartUp::status();

    // The version request, its CDN choice, the notice.
    const auto versions = web.requests("/version");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].param("channel"), "1");
    EXPECT_EQ(versions[0].param("deviceType"), "unknown");
    EXPECT_EQ(versions[0].param("openid"), "");
    const auto& g = StartUp::globals();
    EXPECT_EQ(g.downloadUrl, web.cdnBase(1));
    EXPECT_EQ(g.downloadVertion, web.cdnBase(1));
    EXPECT_EQ(g.SERVER_ADDRESS, web.base());
    EXPECT_EQ(platform::KeyValueStore::getString("CdnNo"), "");  // only the rotation writes it
    EXPECT_EQ(NoticePanel::pageAddress(), "http://" + web.base() + "notice_1.html");
    EXPECT_FALSE(NoticePanel::instance()->isShadowClose());

    ASSERT_TRUE(closeNoticeAndUpdate()) << StartUp::status();
    EXPECT_TRUE(Velmora::restartPending());
    EXPECT_EQ(gameStarts, 0);
    EXPECT_EQ(StartUp::status(), "更新成功");
    EXPECT_EQ(readFile(wres("normal/update/sample.txt")), "downloaded");
    EXPECT_EQ(*platform::FileSystem::readText("normal/update/sample.txt"), "downloaded");  // writable wins
    EXPECT_EQ(readFile(m_writable + "version.txt"), *web.cdn().versionFile("1.0.1"));
    EXPECT_FALSE(fs::exists(m_writable + "version"));
    EXPECT_EQ(g.SCRIPT_VERSION, "1.0.1");
    EXPECT_EQ(g.NATIVE_VERSION, "1.0.0");
    ASSERT_TRUE(runUntil([&] { return web.funnelSteps().size() >= 5; }));
    const std::vector<std::string> steps{"lookNotice", "checkVersionFile", "checkVersionFileSucc", "loadVersionFileSucc",
                                         "updateSucc"};
    EXPECT_EQ(sentSteps(), steps);
    EXPECT_EQ(sorted(web.funnelSteps()), sorted(steps));
}

// Each report goes out when its step happens: one the service has not answered holds none after it.
TEST_F(StartUpFlow, AnUnansweredReportHoldsBackNoLaterStep) {
    web.holdFunnelReplies(true);
    publishUpdate();
    ASSERT_TRUE(startToNotice()) << StartUp::status();
    ASSERT_TRUE(closeNoticeAndUpdate()) << StartUp::status();
    const std::vector<std::string> steps{"lookNotice", "checkVersionFile", "checkVersionFileSucc",
                                         "loadVersionFileSucc", "updateSucc"};
    ASSERT_TRUE(runUntil([&] { return web.funnelSteps().size() >= 5; }));
    // The update's restart may already have begun the next start-up, whose notice reports again.
    const std::vector<std::string> sent = sentSteps();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 5), steps);
    const std::vector<std::string> got = web.funnelSteps();
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), std::set<std::string>(steps.begin(), steps.end()));
    web.holdFunnelReplies(false);
}

TEST_F(StartUpFlow, UpToDateResourcesStartTheGame) {
    publishUpdate();
    // What the run before the restart left: the new version file and its files.
    writeFile(m_writable + "version.txt", *web.cdn().versionFile("1.0.1"));
    writeFile(wres("normal/update/sample.txt"), "downloaded");
    ASSERT_TRUE(startToNotice());
    ASSERT_TRUE(closeNoticeAndUpdate());
    EXPECT_EQ(gameStarts, 1);
    EXPECT_FALSE(Velmora::restartPending());
    EXPECT_EQ(readFile(m_writable + "version.txt"), *web.cdn().versionFile("1.0.1"));  // kept by the check
    EXPECT_EQ(StartUp::globals().SCRIPT_VERSION, "1.0.1");
    EXPECT_TRUE(web.requests("/cdn/1/1.0.1/layout.zip").empty());
}

// The whole client from its entry, restarts included, on an installed client that carries the
// repository's resources besides its own "update.zip" and build file.
class WholeStartUps : public StartUpFlow {
protected:
    void SetUp() override {
        StartUpFlow::SetUp();
        const fs::path res = fs::path(VELMORA_RES_DIR) / "normal";
        for (const auto& entry : fs::directory_iterator(res))
            if (entry.path().filename() != "platform.json")
                fs::create_directory_symlink(entry.path(), fs::path(m_installed) / "normal" / entry.path().filename());
    }
    void TearDown() override {
        engine::TextureCache::instance().setPathResolver(nullptr);
        StartUpFlow::TearDown();
    }
    static bool inGame() {
        const auto* scene = engine::Director::instance().runningScene();
        return scene && scene->name() == "MainScene";
    }
    static int restarts() { return platform::Log::count("GlobalSystem.restart: the client starts again"); }
    // One run of the program from its entry to the login screen, closing each notice as the player
    // does; the restarts it made on the way (a few more than one end the wait). The program then
    // ends, as the player closes it.
    int launchToLogin() {
        const int before = restarts();
        Velmora::launch(includes);
        runUntil(
            [&] {
                if (noticeOpen()) NoticePanel::instance()->onCloseBtnClicked();
                return (inGame() && SceneSystem::currentSceneAs<LoginScene>()) || restarts() - before > 3;
            },
            20000);
        const int made = restarts() - before;
        EXPECT_NE(SceneSystem::currentSceneAs<LoginScene>(), nullptr) << StartUp::status();
        scriptVersion = StartUp::globals().SCRIPT_VERSION;
        Velmora::endProcess();
        Velmora::shutdown();
        return made;
    }
    std::string scriptVersion;  // the script version the last run played with
};

// A CDN version file made for an older native client: its resources are taken once, and the start
// after the update's restart finds them current and starts the game instead of reinstalling.
TEST_F(WholeStartUps, AVersionFileForAnOlderNativeClientUpdatesOnceAndTheNextStartPlays) {
    web.cdn().setVersion("1.0.1", "1.0.1", "0.9.0");
    web.cdn().addArchive("1.0.1", "layout.zip", "normal/update", {{"normal/update/sample.txt", "downloaded"}});
    standin::VersionReply reply;
    reply.version = "1.0.1";
    web.setVersionReply(reply);
    Velmora::launch(includes);
    // Each start-up shows the notice, which the player closes; a restart without end would go on
    // asking for the version.
    ASSERT_TRUE(runUntil(
        [&] {
            if (noticeOpen()) NoticePanel::instance()->onCloseBtnClicked();
            return inGame() || web.requests("/version").size() > 3;
        },
        20000));
    EXPECT_TRUE(inGame()) << StartUp::status();
    EXPECT_EQ(web.requests("/version").size(), 2u) << "one start that updates, one that plays";
    EXPECT_EQ(web.requests("/cdn/1/1.0.1/layout.zip").size(), 1u);
    EXPECT_EQ(readFile(wres("normal/update/sample.txt")), "downloaded");
    const auto local = ResourceUpdate::parseVersionFile(readFile(m_writable + "version.txt"));
    EXPECT_EQ(local.verscript, "1.0.1");
    EXPECT_EQ(local.vernative, platform::FileSystem::nativeVersion());
    EXPECT_EQ(local.archives.size(), 1u);
}

// A CDN version file whose script version is older than the installed client's (or no version at
// all) is no update: taken, the next start's reinstall check would throw it away and restart, and
// that start would take it again.
TEST_F(WholeStartUps, AnOlderScriptVersionOnTheCdnIsNoUpdateAndBothStartsReachTheLogin) {
    for (const char* script : {"0.9.5", "1.0.x"}) {
        SCOPED_TRACE(script);
        web.cdn().setVersion(script, script, "1.0.0");
        web.cdn().addArchive(script, "layout.zip", "normal/update", {{"normal/update/sample.txt", "downloaded"}});
        standin::VersionReply reply;
        reply.version = script;
        web.setVersionReply(reply);
        for (int run = 1; run <= 2; ++run) EXPECT_LE(launchToLogin(), 1) << "run " << run;
        EXPECT_TRUE(web.requests("/cdn/1/" + std::string(script) + "/layout.zip").empty());
        EXPECT_EQ(scriptVersion, "1.0.0");
        EXPECT_FALSE(fs::exists(wres("normal/update/sample.txt")));
        EXPECT_EQ(ResourceUpdate::parseVersionFile(readFile(m_writable + "version.txt")).verscript, "1.0.0");
    }
}

// An installed client whose own version file names an older native client than the one running:
// once installed, the next start's install check must not find it older again, or every start
// would install and restart without end.
TEST_F(WholeStartUps, AnInstalledVersionFileForAnOlderNativeClientIsInstalledOnce) {
    writeFile(m_installed + "update.zip", standin::makeZip({{"version.txt", "verscript:1.0.0\nvernative:0.9.0\n"}}));
    web.cdn().setVersion("1.0.0", "1.0.0", "0.9.0");
    standin::VersionReply reply;
    reply.version = "1.0.0";
    web.setVersionReply(reply);
    for (int run = 1; run <= 2; ++run) EXPECT_LE(launchToLogin(), 1) << "run " << run;
    EXPECT_EQ(ResourceUpdate::parseVersionFile(readFile(m_writable + "version.txt")).vernative,
              platform::FileSystem::nativeVersion());
}

TEST_F(StartUpFlow, DesktopWithoutTheSettingStartsAtOnce) {
    writeBuild(false);
    publishUpdate();
    ASSERT_TRUE(startToNotice());
    ASSERT_TRUE(closeNoticeAndUpdate());
    EXPECT_EQ(gameStarts, 1);
    EXPECT_FALSE(fs::exists(m_writable + "version.txt"));
    ASSERT_TRUE(runUntil([&] { return !web.funnelSteps().empty(); }));
    frames(10);
    EXPECT_EQ(web.funnelSteps(), std::vector<std::string>{"lookNotice"});
}

TEST_F(StartUpFlow, BadVersionRepliesStopWithAMessage) {
    struct Case {
        const char* name;
        standin::VersionReply reply;
        std::string status;
        bool notice;
    };
    standin::VersionReply maintenance;
    maintenance.code = 16;
    standin::VersionReply failure;
    failure.code = 3;
    standin::VersionReply notJson;
    notJson.rawBody = "<html>gateway</html>";
    standin::VersionReply noCdn;
    noCdn.sendCdn = false;
    standin::VersionReply noUrl;
    noUrl.sendUrl = false;
    // Numbers that no int holds make the reply a bad one, not a wrapped value.
    standin::VersionReply hugeCode;
    hugeCode.rawBody = R"({"code": 1e30, "content": {}})";
    const Case cases[] = {
        {"code out of range", hugeCode, std::string(StartUp::TXT_NET_FAIL), false},
        {"maintenance", maintenance, std::string(StartUp::TXT_MAINTENANCE), false},
        {"failure code", failure, std::string(StartUp::TXT_NET_FAIL), false},
        {"not JSON", notJson, std::string(StartUp::TXT_NET_FAIL), false},
        {"no CDN list", noCdn, std::string(StartUp::TXT_NET_FAIL), false},
        {"no url: goes on", noUrl, std::string(StartUp::TXT_NET_FAIL), true},
    };
    for (const Case& c : cases) {
        NoticePanel::close();
        BasePanel::flushClosed();
        web.setVersionReply(c.reply);
        StartUp::load();
        runUntil([&] { return noticeOpen() || !StartUp::status().empty(); });
        frames(3);
        EXPECT_EQ(StartUp::status(), c.status) << c.name;
        EXPECT_EQ(noticeOpen(), c.notice) << c.name;
    }
    EXPECT_EQ(StartUp::globals().SERVER_ADDRESS, web.base());  // the build's address stays
    EXPECT_EQ(web.requests("/version").size(), std::size(cases));  // none resent
}

// The announced store build is kept as the number the reply gives, whole or not; the start goes on.
TEST_F(StartUpFlow, TheAnnouncedBuildIsKeptAsItStands) {
    for (const char* build : {"2.5", "-1e30", "7"}) {
        SCOPED_TRACE(build);
        NoticePanel::close();
        BasePanel::flushClosed();
        standin::VersionReply reply;
        reply.rawBody = std::string(R"({"code": 0, "content": {"version": "1", "url": ")") + web.base().substr(0, web.base().size() - 1) +
                        R"(", "cdn": [")" + web.cdnBase(1) + R"("], "build": )" + build + "}}";
        web.setVersionReply(reply);
        StartUp::load();
        runUntil([&] { return noticeOpen() || !StartUp::status().empty(); });
        EXPECT_TRUE(noticeOpen());
        EXPECT_EQ(StartUp::status(), "");
        ASSERT_TRUE(StartUp::globals().ServerBuild);
        EXPECT_EQ(*StartUp::globals().ServerBuild, std::stod(build));
    }
}

// With its service down the version request is sent again at once, then once a second, for as
// long as it takes; the loading screen shows nothing meanwhile.
TEST_F(StartUpFlow, AFailedVersionRequestIsSentAgainAtOnceThenOnceASecond) {
    writeBuild(true, 1, "127.0.0.1:1/");  // nothing listens on port 1
    auto sent = [] { return platform::Log::count("Http: POST http://127.0.0.1:1/version failed"); };
    StartUp::load();
    frames(2);
    EXPECT_EQ(sent(), 2);
    frames(28);  // the first second
    EXPECT_EQ(sent(), 2);
    frames(900);  // thirty more
    EXPECT_GE(sent(), 30);
    EXPECT_LE(sent(), 33);
    EXPECT_TRUE(StartUp::status().empty());
    EXPECT_NE(engine::Director::instance().runningScene()->getChildByName("startup_root"), nullptr);
}

TEST_F(StartUpFlow, CdnChoiceAndRotation) {
    auto& g = StartUp::globals();
    struct Case {
        std::string stored;
        int cdns;
        std::string next;
    };
    const Case cases[] = {{"", 2, "1"}, {"1", 2, "2"}, {"2", 2, "1"}, {"3", 2, "1"}, {"0", 3, "1"}, {"1", 3, "2"}};
    for (const Case& c : cases) {
        g.downloadUrlList.clear();
        for (int i = 1; i <= c.cdns; ++i) g.downloadUrlList.push_back("http://cdn" + std::to_string(i) + "/");
        g.downloadVertion = "http://chosen/";
        platform::KeyValueStore::setString("CdnNo", c.stored);
        StartUp::changeCdnURL();
        EXPECT_EQ(platform::KeyValueStore::getString("CdnNo"), c.next) << c.stored;
        EXPECT_EQ(g.downloadUrl, "http://cdn" + c.next + "/") << c.stored;
        EXPECT_EQ(g.downloadVertion, "http://chosen/");
    }

    // A stored index beyond the list uses the first CDN at the reply and writes nothing.
    platform::KeyValueStore::setString("CdnNo", "3");
    ASSERT_TRUE(startToNotice());
    EXPECT_EQ(g.downloadUrl, web.cdnBase(1));
    EXPECT_EQ(platform::KeyValueStore::getString("CdnNo"), "3");
}

// The build's scheme of the game web service holds for the version request as for every other
// call: https where a deployment sets it (the plain-HTTP stand-in reads only its handshake),
// plain http by default and for a value that is no scheme.
TEST_F(StartUpFlow, TheBuildsWebSchemeHoldsForTheVersionRequest) {
    struct Case {
        const char* setting;
        const char* scheme;
    };
    for (const Case c : {Case{"\"https\"", "https"}, Case{"\"ftp\"", "http"}, Case{"", "http"}}) {
        SCOPED_TRACE(c.setting);
        web.clearRequests();
        platform::Log::clear();
        std::string build = "{\"web\": \"" + web.base() + "\", \"channel\": 1, \"downloadUrl\": \"" + web.cdnBase(1) + "\"";
        if (*c.setting) build += std::string(", \"webScheme\": ") + c.setting;
        writeFile(m_installed + "normal/platform.json", build + "}");
        StartUp::load();
        const std::string address = std::string(c.scheme) + "://" + web.base() + "version";
        if (std::string(c.scheme) == "https") {
            EXPECT_TRUE(runUntil([&] { return platform::Log::count("Http: POST " + address + " failed") > 0; }));
            EXPECT_TRUE(web.requests("/version").empty());
            const auto all = web.requests();
            EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& r) { return r.scheme == "https"; }), 1)
                << "the handshake reached the service";
        } else {
            EXPECT_TRUE(runUntil([&] { return !web.requests("/version").empty(); }));
            ASSERT_EQ(web.requests("/version").size(), 1u);
            EXPECT_EQ(web.requests("/version")[0].url().rfind(address + "?", 0), 0u);
        }
        EXPECT_EQ(platform::Log::count("startup: build setting webScheme is neither"), std::string(c.setting) == "\"ftp\"" ? 1 : 0);
        platform::Http::reset();
    }
}

TEST_F(StartUpFlow, TipsDoNotRepeatBeforeAllWereShown) {
    StartUp::load();
    ASSERT_EQ(StartUp::tips().size(), 23u);
    EXPECT_EQ(StartUp::tips()[15], Config_LocaleText::lang("LoadingTips_17"));
    std::set<std::string> seen{StartUp::currentTip()};
    for (int i = 1; i < 23; ++i) {
        StartUp::showTip();
        EXPECT_TRUE(seen.insert(StartUp::currentTip()).second) << i;
    }
    StartUp::showTip();  // a new round
    EXPECT_TRUE(seen.count(StartUp::currentTip()));
}

// The service reads the values as they stand; only what no address can carry is escaped.
TEST_F(StartUpFlow, FunnelStepsCarryTheirValuesAsTheyStand) {
    StartUp::globals().SERVER_ADDRESS = web.base();
    StartUp::globals().LOGIN_CHANNEL = 44;
    // A phone: the login module reads the device's model name from the shell (and cleans it)
    // and the stored unique code when it loads.
    platform::Platform::setTarget("android");
    platform::HostBridge::setResponder("com/tolvane/games/velmora/Velmora", "getDeviceName",
                                       [](const platform::BridgeCall&) { return platform::BridgeResult{true, "Pad&Co=1"}; });
    platform::KeyValueStore::setString("UniqueCodeKey", "FriJan114:00:48 2027");
    LoginSystem::load();
    GlobalSystem::clickLogin();
    platform::KeyValueStore::setString("OpenIdKey", "oid:7,a");
    GlobalSystem::checkEnterGame();
    ASSERT_TRUE(runUntil([&] { return web.funnelSteps().size() == 2; }));
    // Both go out in one frame, so they may arrive in either order.
    auto reqs = web.requests("/loss");
    std::sort(reqs.begin(), reqs.end(), [](const auto& a, const auto& b) { return a.param("step") < b.param("step"); });
    EXPECT_EQ(sentSteps(), (std::vector<std::string>{"clickLogin", "enterGame"}));
    EXPECT_EQ(reqs[0].url(),
              "http://" + web.base() + "loss?channel=44&deviceType=PadCo=1&uniqueCode=FriJan114:00:48%202027&openid=&step=clickLogin");
    EXPECT_EQ(reqs[1].url(), "http://" + web.base() +
                                 "loss?channel=44&deviceType=PadCo=1&uniqueCode=FriJan114:00:48%202027&openid=oid:7,a&step=enterGame");
    for (const auto& r : reqs) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.body, "");
    }
    // The open id is a guest account's only key: the log shows each step, but not the open id.
    EXPECT_TRUE(logged("loss?channel=44&deviceType=PadCo=1&uniqueCode=FriJan114:00:48%202027&openid=&step=clickLogin"));
    EXPECT_TRUE(logged("&openid=***&step=enterGame"));
    EXPECT_FALSE(logged("oid:7,a"));
}

}  // namespace
}  // namespace startuptest
