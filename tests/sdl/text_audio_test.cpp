// Rendered text is made once per text, font and size; the desktop audio runs silently without a
// device.

#include "SdlEnv.h"

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/sdl/SdlAudio.h"

namespace {

using TextCacheTest = sdltest::SdlEnv;

TEST_F(TextCacheTest, LabelIsRenderedAgainOnlyWhenItsTextFontOrSizeChanges) {
    auto scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    auto label = engine::Label::create("Harbour", "", 20);
    label->setPosition(300, 300);
    scene->addChild(label);
    auto& r = backend().window().renderer();

    frames(1);
    const long first = r.textRenders();
    EXPECT_GE(first, 1);
    frames(3);
    EXPECT_EQ(r.textRenders(), first);

    label->setColor({255, 0, 0});  // colour tints the same run
    label->setOpacity(100);
    frames(2);
    EXPECT_EQ(r.textRenders(), first);

    label->setString("Dock");
    frames(1);
    EXPECT_EQ(r.textRenders(), first + 1);
    label->setFontSize(24);
    frames(1);
    EXPECT_EQ(r.textRenders(), first + 2);

    // Runs no longer drawn are let go, so a text that changes every frame does not pile up.
    for (int i = 0; i < 200; ++i) {
        label->setString("tick " + std::to_string(i));
        frames(1);
    }
    EXPECT_LT(r.cachedTexts(), 100u);
}

class DesktopAudioTest : public testsupport::TestEnv {};

TEST_F(DesktopAudioTest, NoDeviceMeansSilenceSaidOnce) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string keep = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(engine::installDesktopAudio());
    EXPECT_FALSE(engine::installDesktopAudio());
    EXPECT_EQ(platform::Log::count("running without sound"), 1);
    engine::audio().playMusic("music/main.mp3");  // the recording audio takes it
    EXPECT_EQ(engine::Director::instance().runFrames(3), 3);

    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(engine::installDesktopAudio());
    EXPECT_EQ(dynamic_cast<engine::HeadlessAudio*>(&engine::audio()), nullptr);
    engine::audio().playEffect("missing.wav");  // a missing file is logged, nothing more
    if (old)
        ::setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
