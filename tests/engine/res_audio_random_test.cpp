// Headless audio recording, the mixer backend on SDL's dummy driver, and the seeded random source.

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>
#include <vector>

#include "support/TestEnv.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "platform/Log.h"

namespace engine {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace that
// holds the printed type. A mismatch between call lists then reads like playMusic(music-01.mp3).
inline void PrintTo(const HeadlessAudio::Call& c, std::ostream* os) { *os << c.op << "(" << c.file << ")"; }
}  // namespace engine

namespace {

using Call = engine::HeadlessAudio::Call;

class ResAudio : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        // The audio backend is global. Installing null puts a fresh headless one in place, so each
        // test starts with an empty call log.
        engine::setAudio(nullptr);
    }
    void TearDown() override {
        engine::setAudio(nullptr);
        TestEnv::TearDown();
    }
    engine::HeadlessAudio& headless() {
        // Call this only while the headless backend is installed: the cast gives null for another
        // one.
        auto* h = dynamic_cast<engine::HeadlessAudio*>(&engine::audio());
        EXPECT_NE(h, nullptr);
        return *h;
    }
};

}  // namespace

TEST_F(ResAudio, HeadlessRecordsCallsAndKeepsMusicThatIsAlreadyPlaying) {
    auto& a = headless();
    a.preloadEffect("UI_dianjianniu.mp3");
    a.playMusic("music-01.mp3");
    a.playMusic("music-01.mp3");  // not restarted
    // Two requests for the same track count as one start, yet both stay in the call log checked
    // below.
    EXPECT_EQ(a.musicStarts(), 1);
    EXPECT_TRUE(a.isMusicLooping());
    a.playMusic("music-03.mp3", false);
    EXPECT_EQ(a.musicStarts(), 2);
    EXPECT_EQ(a.currentMusic(), "music-03.mp3");
    EXPECT_FALSE(a.isMusicLooping());

    int once = a.playEffect("UI_dianjianniu.mp3");
    int rain = a.playEffect("storm.mp3", true);
    EXPECT_NE(once, rain);
    // Only the looped effect is listed; the one-shot gets an id but no entry here.
    EXPECT_EQ(a.loopingEffects(), std::vector<int>{rain});
    a.stopEffect(rain);
    EXPECT_TRUE(a.loopingEffects().empty());
    a.stopEffect(12345);  // unknown id: harmless

    // Volumes are clamped to 0..1: 1.5 becomes 1 and -1 becomes 0, and the log holds the clamped
    // values.
    a.setMusicVolume(1.5f);
    a.setEffectsVolume(-1);
    EXPECT_EQ(a.musicVolume(), 1.0f);
    EXPECT_EQ(a.effectsVolume(), 0.0f);
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(a.currentMusic(), "");
    a.playMusic("music-03.mp3");  // stopped music starts again
    EXPECT_EQ(a.musicStarts(), 3);

    // The log keeps call order and includes requests that changed nothing. A stopped effect is
    // logged by the file its id stood for, an unknown id by an empty name, and stopMusic by the
    // track that was playing.
    const std::vector<Call> expected = {
        {"preloadEffect", "UI_dianjianniu.mp3"}, {"playMusic", "music-01.mp3"},
        {"playMusic", "music-01.mp3"},           {"playMusic", "music-03.mp3"},
        {"playEffect", "UI_dianjianniu.mp3"},    {"playEffectLooped", "storm.mp3"},
        {"stopEffect", "storm.mp3"},             {"stopEffect", ""},
        {"setMusicVolume", "1"},                 {"setEffectsVolume", "0"},
        {"stopMusic", "music-03.mp3"},           {"playMusic", "music-03.mp3"},
    };
    EXPECT_EQ(a.calls(), expected);
    a.clearCalls();
    EXPECT_TRUE(a.calls().empty());
}

TEST_F(ResAudio, InstallingNullPutsAFreshHeadlessBack) {
    engine::audio().playMusic("x.mp3");
    engine::setAudio(nullptr);
    EXPECT_FALSE(engine::audio().isMusicPlaying());
    EXPECT_TRUE(headless().calls().empty());
}

TEST_F(ResAudio, MixerPlaysAndStopsOnTheDummyDevice) {
    // SDL reads this variable when it opens audio, so it must be set before the mixer is made.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto dir = std::filesystem::temp_directory_path() / ("velmora_res_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // One second of 8-bit mono silence as a WAV file.
    const std::string wav = (dir / "tone.wav").string();
    {
        // The enclosing block closes the stream, so the whole file is on disk before the mixer
        // reads it.
        std::ofstream f(wav, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t n = 8000;
        // The commas run the writes left to right, which fixes the header layout. The RIFF size is
        // 36 + 8000 = 8036, the file without its first 8 bytes. Sample rate and byte rate are both
        // 8000, as one mono sample is one byte.
        f.write("RIFF", 4), u32(36 + n), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(8000), u32(8000),
            u16(1), u16(8), f.write("data", 4), u32(n);
        // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80, not zero.
        std::string silence(n, '\x80');
        f.write(silence.data(), n);
    }
    {
        auto mixer = engine::makeMixerAudio();
        // GTEST_SKIP returns from the test at once, so the folder is removed before it.
        if (!mixer) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "no dummy audio driver";
        }
        mixer->playMusic((dir / "absent.ogg").string());
        EXPECT_FALSE(mixer->isMusicPlaying());
        EXPECT_TRUE(platform::Log::contains("absent.ogg"));

        mixer->playMusic(wav);
        EXPECT_TRUE(mixer->isMusicPlaying());
        EXPECT_EQ(mixer->currentMusic(), wav);
        mixer->stopMusic();
        EXPECT_FALSE(mixer->isMusicPlaying());

        int id = mixer->playEffect(wav, true);
        EXPECT_GT(id, 0);
        mixer->stopEffect(id);
        // Zero is the id of an effect that could not be played; a started one has a positive id.
        EXPECT_EQ(mixer->playEffect((dir / "absent.wav").string()), 0);
        mixer->setEffectsVolume(0.5f);
        EXPECT_EQ(mixer->effectsVolume(), 0.5f);
    }
    std::filesystem::remove_all(dir);
}

TEST(ResRandom, SameSeedReplaysTheSameSequence) {
    // Seeding inside the lambda makes each call independent of earlier draws. Integers and reals
    // are mixed, so the replay covers all three kinds of draw in turn.
    auto draw = [](uint64_t seed) {
        engine::Random::seed(seed);
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(engine::Random::range(1, 100));
            out.push_back(engine::Random::real());
            out.push_back(engine::Random::real(-2, 3));
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(ResRandom, StaysInsideItsBounds) {
    engine::Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::range(18, 20);
        ASSERT_TRUE(v >= 18 && v <= 20) << v;
        seen.insert(v);
        int s = engine::Random::range(5, -5);  // swapped bounds
        ASSERT_TRUE(s >= -5 && s <= 5) << s;
        double r = engine::Random::real();
        ASSERT_TRUE(r >= 0 && r < 1) << r;
        double q = engine::Random::real(2.5, 4);
        ASSERT_TRUE(q >= 2.5 && q < 4) << q;
    }
    EXPECT_EQ(seen, (std::set<int>{18, 19, 20}));  // both ends are reached
    EXPECT_EQ(engine::Random::range(9, 9), 9);
    for (int i = 0; i < 100; ++i) {
        // This span holds 2^32 values, more than an int can count. The loop checks only that the
        // calls complete.
        int v = engine::Random::range(INT_MIN, INT_MAX);  // the whole range, without overflow
        (void)v;
    }
    // A range of one value at the very top, where counting one past the upper bound would
    // overflow.
    EXPECT_EQ(engine::Random::range(INT_MAX, INT_MAX), INT_MAX);
}
