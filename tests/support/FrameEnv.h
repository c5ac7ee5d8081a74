#pragma once
// Fixture for the app frame's modules: the base fixture, every frame module loaded afresh, and
// the resource search path pointed at a fresh temporary folder (searched first) and then
// tests/fixtures/frame/.

#include "support/TestEnv.h"

#include <string>

namespace testsupport {

class FrameEnv : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a resource file into the temporary folder (relative to "res/", e.g.
    // "normal/config/building.txt").
    void writeRes(const std::string& relative, const std::string& text);
    const std::string& resDir() const { return m_resDir; }

private:
    std::string m_resDir;  // ends with '/'
};

// Loads the frame's modules in their load order.
void loadFrameModules();

}  // namespace testsupport
