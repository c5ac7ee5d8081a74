#include "support/TestEnv.h"

#include <cmath>
#include <cstdlib>

namespace testsupport {

void TestEnv::SetUp() {
    // Set VELMORA_LOG=1 to see the client's log lines while a test runs.
    const char* show = std::getenv("VELMORA_LOG");
    platform::Log::setEcho(show && *show == '1');
    platform::Log::clear();
    platform::setClock(&m_clock);
    engine::Director::instance().reset();
}

void TestEnv::TearDown() {
    engine::Director::instance().reset();
    platform::setClock(nullptr);
    platform::Log::setEcho(true);
}

void TestEnv::seconds(double s) {
    const double interval = engine::Director::instance().animationInterval();
    frames(static_cast<int>(std::lround(s / interval)));
}

}  // namespace testsupport
