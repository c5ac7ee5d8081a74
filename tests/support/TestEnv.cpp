#include "support/TestEnv.h"

#include "engine/SpriteFrameCache.h"
#include "platform/FileSystem.h"
#include "platform/KeyValueStore.h"
#include "toolkit/SceneSystem.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include <cstdlib>

namespace testsupport {

bool stepUntil(const std::function<void()>& step, const std::function<bool()>& cond, int wallSeconds, int maxSteps) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
    for (int i = 0; (maxSteps < 0 || i < maxSteps) && !cond() && std::chrono::steady_clock::now() < end; ++i) step();
    return cond();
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
    if (!m_writable.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_writable, ec);
    }
    engine::Director::instance().reset();
    platform::setClock(nullptr);
    platform::Log::setEcho(true);
}

void TestEnv::seconds(double s) {
    const double interval = engine::Director::instance().animationInterval();
    frames(static_cast<int>(std::lround(s / interval)));
}

}  // namespace testsupport
