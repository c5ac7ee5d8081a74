// Music and sound effects by id, and the settings that switch them off (recorded audio).

#include "engine/Audio.h"
#include "frame/AudioManager.h"
#include "frame/ConfigAtlas.h"
#include "platform/KeyValueStore.h"
#include "support/FrameEnv.h"

#include <gtest/gtest.h>

namespace {

// Runs AudioManager against the headless audio backend and checks the calls that backend records,
// so no sound device is involved. Each test starts from SetUp, which opens the key-value store on
// the resource directory before AudioManager loads; tests then flip the volume settings in that
// store and compare full file paths, built from the audio resource prefix, with what the backend
// received.
class AudioTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        platform::KeyValueStore::open(resDir());
        AudioManager::load();
    }
    void TearDown() override {
        platform::KeyValueStore::load();
        FrameEnv::TearDown();
    }
    // The cast is unchecked, so the environment must have installed HeadlessAudio as the engine's
    // audio before a test calls this.
    static engine::HeadlessAudio& audio() { return static_cast<engine::HeadlessAudio&>(engine::audio()); }
    static std::string path(std::string_view file) { return std::string(Config::RES_AUDIO_PATH) + std::string(file); }
    static std::vector<engine::HeadlessAudio::Call> effects() {
        std::vector<engine::HeadlessAudio::Call> out;
        // Matching on the prefix keeps both "playEffect" and "playEffectLooped", while
        // "preloadEffect" and the music calls drop out. Call order is preserved.
        for (auto& c : audio().calls())
            if (c.op.rfind("playEffect", 0) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(AudioTest, MusicIsNotRestartedAndWaitsForTheSetting) {
    AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
    AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
    EXPECT_EQ(audio().musicStarts(), 1);
    EXPECT_EQ(audio().currentMusic(), path("music-01bayofhonor.mp3"));
    EXPECT_TRUE(audio().isMusicLooping());

    // With music off, a request for another id must change neither the file in the backend nor the
    // id AudioManager reports.
    platform::KeyValueStore::setBool("Volume_bg_Open", false);
    AudioManager::playMusic(AudioManager::MUSIC_ARENA_UI);
    EXPECT_EQ(audio().currentMusic(), path("music-01bayofhonor.mp3"));
    EXPECT_EQ(AudioManager::currentMusic(), AudioManager::MUSIC_MAIN_UI);

    // Stopped (a battle-over screen) and music back on: the same id starts again.
    audio().stopMusic();
    // The stop went straight to the backend, not through AudioManager, so a matching id alone must
    // not suppress the restart. The count reaches 2: one start from the first request, one from
    // here, none from the request made while music was off.
    platform::KeyValueStore::setBool("Volume_bg_Open", true);
    AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
    EXPECT_EQ(audio().musicStarts(), 2);
    AudioManager::playMusic(AudioManager::MUSIC_ARENA_UI);
    EXPECT_EQ(audio().currentMusic(), path("music-05behindenemylines.mp3"));
}

TEST_F(AudioTest, SoundsPlayByIdOrFileNameUnlessEffectsAreOff) {
    // Relies on the three ids being consecutive: offsets 0, 1 and 2 give the files ending in
    // lei_1, lei_2 and lei_3.
    for (int r = 0; r < 3; ++r) AudioManager::playSound(AudioManager::SOUND_BATTLE_DALEI_1 + r);
    AudioManager::playSound("skill_x.mp3");
    AudioManager::playSound(AudioManager::SOUND_BATTLE_BAOFENG, true);
    using Call = engine::HeadlessAudio::Call;
    EXPECT_EQ(effects(), (std::vector<Call>{{"playEffect", path("battle_huanjing_lei_1.mp3")},
                                            {"playEffect", path("battle_huanjing_lei_2.mp3")},
                                            {"playEffect", path("battle_huanjing_lei_3.mp3")},
                                            {"playEffect", path("skill_x.mp3")},
                                            {"playEffectLooped", path("battle_huanjing_baofengyu.mp3")}}));

    // Without this the five effects played above would still be listed and the emptiness check
    // would fail.
    audio().clearCalls();
    platform::KeyValueStore::setBool("Volume_effect_Open", false);
    AudioManager::playSound(AudioManager::SOUND_BTN);
    AudioManager::playSound(AudioManager::SOUND_BATTLE_HUANJING, true);
    AudioManager::playSound("skill_x.mp3");
    EXPECT_TRUE(effects().empty());
}

TEST_F(AudioTest, UnknownIdsPlayNothing) {
    // 0 and 31 lie on either side of the 30 sound ids, and 7 is one past the six music tracks.
    AudioManager::playSound(0);
    AudioManager::playSound(31);
    AudioManager::playMusic(7);
    // Looks at all calls, not just effects, so loading in SetUp must not touch the backend either.
    EXPECT_TRUE(audio().calls().empty());
    EXPECT_FALSE(AudioManager::currentMusic());
}

TEST_F(AudioTest, InitPreloadsTheMusicAsStreamsThenTheSoundsInIdOrder) {
    AudioManager::init();
    const auto& calls = audio().calls();
    // 6 music tracks plus 30 sounds. This has to be an ASSERT, since calls[5] and begin() + 6
    // below would run out of bounds on a shorter list.
    ASSERT_EQ(calls.size(), 36u);
    EXPECT_EQ(calls.front(), (engine::HeadlessAudio::Call{"preloadMusic", path("music-01bayofhonor.mp3")}));
    EXPECT_EQ(calls[5], (engine::HeadlessAudio::Call{"preloadMusic", path("music-06CampBattle.mp3")}));
    const std::vector<engine::HeadlessAudio::Call> sounds(calls.begin() + 6, calls.end());
    ASSERT_EQ(sounds.size(), 30u);
    // The operation is checked for every sound, but the file only for the first and last.
    for (const auto& c : sounds) EXPECT_EQ(c.op, "preloadEffect") << c.file;
    EXPECT_EQ(sounds.front(), (engine::HeadlessAudio::Call{"preloadEffect", path("UI_guanbianniu.mp3")}));
    EXPECT_EQ(sounds.back(), (engine::HeadlessAudio::Call{"preloadEffect", path("UI_xinguanqiajiesuo.mp3")}));
}

}  // namespace
