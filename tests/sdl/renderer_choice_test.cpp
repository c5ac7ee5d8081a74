// The renderer a window gets when nothing forces one: the accelerated renderer only where it is a
// GPU's. On a machine without a GPU device it is not tried; where a device node is seen, the
// OpenGL renderer is opened and, being a software rasterizer here (llvmpipe under Xvfb), traded
// for SDL's software renderer. A setting forces either.

#include "SdlEnv.h"

#include "platform/Log.h"

#include <fstream>
#include <string>

namespace {

using engine::RendererChoice;

TEST(RendererChoiceTest, WhatTheSettingSaysAndWhatCountsAsASoftwareRasterizer) {
    EXPECT_EQ(engine::parseRendererChoice("auto"), RendererChoice::Chosen);
    EXPECT_EQ(engine::parseRendererChoice("software"), RendererChoice::Software);
    EXPECT_EQ(engine::parseRendererChoice("accelerated"), RendererChoice::Accelerated);
    EXPECT_EQ(engine::parseRendererChoice("opengl"), std::nullopt);
    EXPECT_EQ(engine::parseRendererChoice(""), std::nullopt);

    struct Case {
        engine::RendererFacts facts;
        bool software;
    };
    const Case cases[] = {
        {{true, true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, true},
        {{true, true, "softpipe"}, true},
        {{true, true, "Mesa swrast"}, true},
        {{true, true, "GDI Generic Software Rasterizer"}, true},
        {{true, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, false},
        {{true, true, "NVIDIA GeForce RTX 3060/PCIe/SSE2"}, false},
        {{true, true, ""}, false},         // an accelerated renderer that is not OpenGL
        {{true, false, "AMD Radeon"}, true},  // SDL says it is not accelerated
        {{false, true, ""}, true},         // no GPU device
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::softwareRasterizer(c.facts), c.software) << c.facts.glRenderer << " " << c.facts.gpuDevice;
}

class RendererWindowTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
    }
    // The renderer of a window opened with these options, and what the log said of it.
    std::string open(engine::WindowOptions o, std::string* said = nullptr) {
        platform::Log::clear();
        auto w = engine::SdlWindow::open(o);
        if (!w) return "no window";
        if (said) {
            for (const std::string& line : platform::Log::captured())
                if (line.find("SdlBackend: ") == 0 && line.find(" window, renderer ") != std::string::npos) *said = line;
        }
        return w->rendererName();
    }
};

TEST_F(RendererWindowTest, TheChosenRendererIsSoftwareWhereOpenGLIsDrawnByTheCpuAndEitherCanBeForced) {
    engine::WindowOptions o;
    o.width = 320;
    o.height = 200;

    // No GPU device node: the software renderer at once.
    o.gpuDevicePaths = {writableDir() + "no-such-device"};
    std::string said;
    EXPECT_EQ(open(o, &said), "software");
    EXPECT_NE(said.find("(no GPU device)"), std::string::npos) << said;

    // A device node is seen: OpenGL is tried, and found to be the CPU's rasterizer.
    std::ofstream(writableDir() + "renderD128") << "";
    o.gpuDevicePaths = {writableDir() + "renderD128"};
    EXPECT_EQ(open(o, &said), "software");
    EXPECT_NE(said.find("(OpenGL is llvmpipe"), std::string::npos) << said;

    // Forced: the accelerated renderer whatever it is, or the software one without trying.
    o.renderer = RendererChoice::Accelerated;
    EXPECT_EQ(open(o), "opengl");
    o.renderer = RendererChoice::Software;
    o.gpuDevicePaths = {writableDir() + "renderD128"};
    EXPECT_EQ(open(o, &said), "software");
    EXPECT_EQ(said.find("("), std::string::npos) << said;
}

}  // namespace
