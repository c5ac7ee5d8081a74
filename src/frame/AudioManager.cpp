/*
 * Turns music and sound ids into paths under the audio folder and passes them to the engine.
 * load() clears the remembered track and registers init(), which preloads both tables. Each play
 * call first resolves a file name, then reads the matching device setting, so a changed setting
 * counts from the next call. The only state kept is the id of the track last started.
 */
#include "frame/AudioManager.h"

#include "engine/Audio.h"
#include "frame/ConfigAtlas.h"
#include "frame/MainSystem.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <array>

namespace AudioManager {

namespace {

// Indexed by id - 1, so the order must follow the MUSIC_ constants, not the numbers in the names:
// id 2 gives "music-03battleship.mp3". A missing entry still compiles and leaves an empty name at
// the end.
constexpr std::array<std::string_view, MUSIC_COUNT> kMusic = {
    "music-01bayofhonor.mp3", "music-03battleship.mp3",        "music-02opensea.mp3",
    "music-04engage.mp3",     "music-05behindenemylines.mp3", "music-06CampBattle.mp3",
};

constexpr std::array<std::string_view, SOUND_COUNT> kSounds = {
    "UI_guanbianniu.mp3",          "UI_kaiqibaoxiang.mp3",      "UI_peijianfenjie.mp3",
    "UI_jianchuangaizao.mp3",      "UI_peijianshengji.mp3",     "UI_dianjianniu.mp3",
    "UI_dianjizhandou.mp3",        "UI_choutuzhi.mp3",          "UI_shilianchou.mp3",
    "battle_chenmo.mp3",           "battle_weimingzhong.mp3",   "battle_mingzhong.mp3",
    "battle_fasheyulei.mp3",       "battle_huopaokaihuo.mp3",   "battle_feijigongji.mp3",
    "skill_wenzitexiao.mp3",       "battle_huanjing_putong.mp3", "battle_huanjing_lei_1.mp3",
    "battle_huanjing_lei_2.mp3",   "battle_huanjing_lei_3.mp3", "battle_huanjing_baofengyu.mp3",
    "UI_wanjiashengji.mp3",        "battle_result_win.mp3",     "battle_result_lose.mp3",
    "skill_haidihuanjingyin.mp3",  "battle_yuleimingzhong.mp3", "battle_feijiqifei.mp3",
    "UI_jianchuanshengchan.mp3",   "UI_jianchuantuiyi.mp3",     "UI_xinguanqiajiesuo.mp3",
};

struct State {
    // Stays set when the track ends; only load() empties it.
    std::optional<int> currentMusic;
};

State& state() {
    static State s;
    return s;
}

std::string audioPath(std::string_view file) {
    std::string p(Config::RES_AUDIO_PATH);
    p.append(file);
    return p;
}

void play(std::string_view file, bool loop) {
    if (!isEffectsOn()) return;
    engine::audio().playEffect(audioPath(file), loop);
}

}  // namespace

void load() {
    state() = State{};
    MainSystem::setInitRow("AudioManager.init", init);
}

void init() {
    for (auto f : kMusic) engine::audio().preloadMusic(audioPath(f));
    for (auto f : kSounds) engine::audio().preloadEffect(audioPath(f));
}

// Checks the range before subtracting, so 0, negatives and 7 yield the empty view that playMusic
// reports as unknown.
std::string_view musicFile(int id) { return id >= 1 && id <= MUSIC_COUNT ? kMusic[id - 1] : std::string_view(); }
std::string_view soundFile(int id) { return id >= 1 && id <= SOUND_COUNT ? kSounds[id - 1] : std::string_view(); }

bool isMusicOn() { return platform::KeyValueStore::getBool(std::string(KEY_MUSIC_ON), true); }
bool isEffectsOn() { return platform::KeyValueStore::getBool(std::string(KEY_EFFECTS_ON), true); }

void playMusic(int id) {
    const auto file = musicFile(id);
    if (file.empty()) {
        platform::Log::writef("AudioManager: no music of id {}", id);
        return;
    }
    auto& audio = engine::audio();
    // Both tests are needed: the id outlives its track, so a track that has stopped can be started
    // again.
    if (state().currentMusic == id && audio.isMusicPlaying()) return;
    if (!isMusicOn()) return;
    // Stored after the setting check, so a request made with music off leaves the earlier id in
    // place.
    state().currentMusic = id;
    audio.playMusic(audioPath(file), true);
}

std::optional<int> currentMusic() { return state().currentMusic; }

void playSound(int id, bool loop) {
    const auto file = soundFile(id);
    if (file.empty()) {
        platform::Log::writef("AudioManager: no sound of id {}", id);
        return;
    }
    play(file, loop);
}

void playSound(const std::string& file, bool loop) {
    // Without this, an empty name would send the bare folder path to the engine.
    if (file.empty()) return;
    play(file, loop);
}

}  // namespace AudioManager
