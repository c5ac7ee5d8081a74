// The stand-in web service and CDN.

#include "StartupEnv.h"

#include "platform/Md5.h"

namespace startuptest {
namespace {

TEST(StandinCdn, BuildsRealArchivesFromTheScenarioFolder) {
    standin::Cdn cdn;
    std::string error;
    ASSERT_TRUE(cdn.loadFolder(std::string(VELMORA_RES_DIR) + "/../tools/standin/scenarios/cdn", &error)) << error;
    const auto vf = cdn.versionFile("1.0.1");
    ASSERT_TRUE(vf);
    const auto zip = cdn.archive("1.0.1", "sample.zip");
    ASSERT_TRUE(zip && !zip->empty());
    EXPECT_NE(vf->find("normal/update:" + platform::Md5::ofString(*zip) + ":" + std::to_string(zip->size()) + ":sample.zip"),
              std::string::npos)
        << *vf;

    // The archive unpacks with the client's own unzip.
    const std::string dir = makeTemp("velmora-standin");
    writeFile(dir + "a.zip", *zip);
    const auto r = platform::FileSystem::unzip(dir + "a.zip", dir + "out");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(fs::exists(dir + "out/normal/update/sample.txt"));
    fs::remove_all(dir);
}

TEST(StandinCdn, FaultsApplyToOneCdnOnly) {
    standin::Cdn cdn;
    cdn.setVersion("7", "1.0.1", "1.0.0");
    cdn.addArchive("7", "a.zip", "normal/a", {{"normal/a/x.txt", std::string(200, 'x')}});
    const std::string good = *cdn.serve(1, "7/a.zip");
    cdn.setFault(2, standin::Cdn::Fault::BadMd5);
    cdn.setFault(3, standin::Cdn::Fault::Truncated);
    cdn.setFault(4, standin::Cdn::Fault::NotFound);
    cdn.setFault(5, standin::Cdn::Fault::NoVerscript);
    EXPECT_EQ(*cdn.serve(1, "7/a.zip"), good);
    const std::string bad = *cdn.serve(2, "7/a.zip");
    EXPECT_EQ(bad.size(), good.size());
    EXPECT_NE(bad, good);
    EXPECT_EQ(cdn.serve(3, "7/a.zip")->size(), good.size() / 2);
    EXPECT_FALSE(cdn.serve(4, "version_7.txt"));
    EXPECT_EQ(cdn.serve(5, "version_7.txt")->find("verscript"), std::string::npos);
    EXPECT_FALSE(cdn.serve(1, "8/a.zip"));
}

// Two stand-ins at once must not answer each other's clients: the port of a running one is
// refused to the second, and freed when the first stops.
TEST(StandinWeb, APortInUseIsRefusedToASecondStandIn) {
    standin::WebService first;
    const int port = first.start(0);
    ASSERT_GT(port, 0);
    standin::WebService second;
    EXPECT_EQ(second.start(port), -1);
    first.stop();
    standin::WebService third;
    EXPECT_EQ(third.start(port), port);
}

// A test asserts a request exactly as the client wrote it: method, scheme, host, path, query
// still encoded as it was sent, and body. Of an https request to the plain-HTTP service only the
// scheme and the address it reached are known.
TEST(StandinWeb, RecordsEachRequestAsItWasSent) {
    standin::WebService web;
    ASSERT_GT(web.start(0), 0);
    const std::string host = "127.0.0.1:" + std::to_string(web.port());
    int done = 0;
    auto count = [&](const platform::HttpResponse&) { ++done; };
    platform::Http::post("http://" + host + "/event?log=1,3,a%2Cb:c&x=", {}, "", count);
    platform::Http::post("http://" + host + "/share", {{"Content-Type", "text/plain"}}, "uid=7", count);
    platform::Http::get("http://" + host + "/notice_1.html", {}, count);
    platform::Http::post("https://" + host + "/review?uid=7", {}, "", count);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (done < 4 && std::chrono::steady_clock::now() < end) {
        platform::Http::poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(done, 4);
    const auto all = web.requests();
    ASSERT_EQ(all.size(), 4u);
    std::vector<std::string> seen;
    for (const auto& r : all) seen.push_back(r.method + " " + r.url() + " [" + r.body + "]");
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{" https://" + host + " []", "GET http://" + host + "/notice_1.html []",
                                              "POST http://" + host + "/event?log=1,3,a%2Cb:c&x= []",
                                              "POST http://" + host + "/share [uid=7]"}));
    const auto marks = web.requests("/event");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].param("log"), "1,3,a,b:c");
    EXPECT_EQ(marks[0].param("x"), "");
    platform::Http::reset();
}

}  // namespace
}  // namespace startuptest
