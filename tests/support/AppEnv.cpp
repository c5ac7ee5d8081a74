#include "support/AppEnv.h"

#include "support/TapCheck.h"

#include "engine/Font.h"
#include "engine/TextureCache.h"
#include "toolkit/Alerts.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "game/Includes.h"
#include "frame/MainScene.h"
#include "toolkit/Velmora.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testsupport {

namespace {
// The fixture whose launch is under way (a restart runs the bare module list).
AppEnv*& launching() {
    static AppEnv* a = nullptr;
    return a;
}
}  // namespace

void AppEnv::launchModules() {
    includes();
    // The pointer is set only while SetUp is inside Velmora::launch, so a later run of this
    // callback skips the hook.
    if (launching()) launching()->afterModules();
}

void AppEnv::SetUp() {
    TestEnv::SetUp();
    platform::Platform::load();
    Velmora::shutdown();
    Velmora::setDirectArgs({});
    Velmora::setStartUpStandIn(&AppEnv::startWithoutStartUp);
    m_writable = makeTempDir();
    platform::FileSystem::setWritablePath(m_writable);
    // Comes after the defaults above, so an override can replace any of them, and before the
    // launch that uses them.
    beforeLaunch();
    launching() = this;
    Velmora::launch(&AppEnv::launchModules);
    launching() = nullptr;
}

void AppEnv::TearDown() {
    Velmora::shutdown();
    Velmora::setDirectArgs({});
    Velmora::setStartUpStandIn({});
    engine::TextureCache::instance().setPathResolver(nullptr);
    engine::Font::clearCache();
    engine::Director::instance().reset();
    includes();  // every module back to its initial state
    Velmora::shutdown();
    MainScene::load();
    platform::Platform::load();
    platform::FileSystem::load();
    std::error_code ec;
    // With the error code, a folder that can't be removed doesn't throw, and the loop goes on to
    // the next.
    for (const std::string& dir : m_temp) std::filesystem::remove_all(dir, ec);
    TestEnv::TearDown();
}

void AppEnv::startWithoutStartUp() {
    platform::Log::write("startup: skipped; GAME_START at the next frame");
    engine::Director::instance().scheduler().scheduleOnce(
        [](double) { EventManager::dispatchGameEvent(EventDefines::GAME_START); }, 0);
}

std::string AppEnv::makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-app-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    m_temp.push_back(buf.data());
    return std::string(buf.data()) + "/";
}

void AppEnv::writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void AppEnv::replaceConfigText(const std::string& key, const std::string& text) const {
    std::ifstream in(std::string(VELMORA_RES_DIR) + "/normal/localize/configLocalText.txt");
    std::string out, line;
    while (std::getline(in, line)) {
        // The tab belongs to the match: key "12" must not hit a line starting with "123". A key
        // that is not found leaves the copy with its old texts.
        if (line.rfind(key + "\t", 0) == 0) line = key + "\t" + text;
        out += line + "\n";
    }
    writeFile(m_writable + "res/normal/localize/configLocalText.txt", out);
}

void AppEnv::tap(engine::Node* node) {
    if (!node) return;
    tapDrawn(node);
}

void AppEnv::printLogTailOnFailure(size_t count) const {
    if (!::testing::Test::HasFailure()) return;
    const auto lines = platform::Log::captured();
    // Compared before subtracting because the sizes are unsigned: 250 lines with a count of 200
    // start at 50, while 120 lines start at 0.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        std::fprintf(stderr, "log: %s\n", lines[i].c_str());
}

engine::Node* AppEnv::alertLayer() { return MainScene::alertLayer(); }

engine::Node* AppEnv::alert() { return GlobalSystem::openAlertNode(); }

}  // namespace testsupport
