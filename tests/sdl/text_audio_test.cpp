// Rendered text is made once per text, font and size; the desktop audio runs silently without a
// device, and a window's starts with the first sound asked of it.

#include "SdlEnv.h"

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/sdl/SdlAudio.h"

#include <fstream>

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

// The window's sound system starts with the first sound asked of it, not with the window, and
// plays at the volumes set before.
using WindowAudioTest = sdltest::SdlEnv;

TEST_F(WindowAudioTest, TheSoundStartsWithTheFirstSoundNotWithTheWindow) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    auto& audio = engine::audio();
    audio.setEffectsVolume(0.25f);
    audio.setMusicVolume(0.5f);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string keep = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.playEffect("missing.wav");
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FLOAT_EQ(engine::audio().effectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(engine::audio().musicVolume(), 0.5f);
    EXPECT_EQ(platform::Log::count("running without sound"), 0);
    if (old)
        ::setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

// Tracks opened ahead stay open: switching between them plays each again from its own handle.
TEST_F(DesktopAudioTest, PreloadedMusicIsKeptAcrossTrackChanges) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string keep = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(engine::installDesktopAudio());
    // Two short silent WAV tracks, as a deployment would bring music files.
    const auto wav = [](const std::string& path) {
        std::string data(8000, '\0');
        auto le = [](std::string& out, uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        std::string h = "RIFF";
        le(h, 36 + static_cast<uint32_t>(data.size()), 4);
        h += "WAVEfmt ";
        le(h, 16, 4), le(h, 1, 2), le(h, 1, 2), le(h, 8000, 4), le(h, 8000, 4), le(h, 1, 2), le(h, 8, 2);
        h += "data";
        le(h, static_cast<uint32_t>(data.size()), 4);
        std::ofstream(path, std::ios::binary) << h << data;
    };
    const std::string a = writableDir() + "/a.wav", b = writableDir() + "/b.wav";
    wav(a);
    wav(b);
    auto& audio = engine::audio();
    audio.preloadMusic(a);
    audio.preloadMusic(b);
    for (const std::string& track : {a, b, a, b}) {
        audio.playMusic(track);
        EXPECT_EQ(audio.currentMusic(), track);
    }
    EXPECT_EQ(platform::Log::count("Audio: cannot load"), 0);
    engine::setAudio(nullptr);
    if (old)
        ::setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
