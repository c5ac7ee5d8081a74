#pragma once
// The client's music tracks and sound effects by id, played when the player's settings allow:
// the device settings "Volume_bg_Open" (music) and "Volume_effect_Open" (effects), both on when
// never set. Files lie under RES_AUDIO_PATH.

#include <optional>
#include <string>
#include <string_view>

namespace AudioManager {

// Music tracks, played looped.
inline constexpr int MUSIC_MAIN_UI = 1;
inline constexpr int MUSIC_BATTLE_NORMAL_UI = 2;
inline constexpr int MUSIC_CHOOSE_CHECKPOINT_UI = 3;
inline constexpr int MUSIC_BOOS_BATTLE_UI = 4;
inline constexpr int MUSIC_ARENA_UI = 5;
inline constexpr int MUSIC_CAMPBATTLE = 6;

// Sound effects.
inline constexpr int SOUND_CLOSE_BTN = 1;
inline constexpr int SOUND_OPEN_BOX = 2;
inline constexpr int SOUND_PARTS_FJ = 3;
inline constexpr int SOUND_SHIPS_GZ = 4;
inline constexpr int SOUND_PARTS_SJ = 5;
inline constexpr int SOUND_BTN = 6;
inline constexpr int SOUND_BATTLE_BTN = 7;
inline constexpr int SOUND_HAV_PAPER_ONE = 8;
inline constexpr int SOUND_HAV_PAPER_TEN = 9;
inline constexpr int SOUND_BATTLE_CHENMO = 10;
inline constexpr int SOUND_BATTLE_MISS = 11;
inline constexpr int SOUND_BATTLE_MINGZHONG = 12;
inline constexpr int SOUND_BATTLE_NORMAL_YULEI = 13;
inline constexpr int SOUND_BATTLE_NORMAL_HUOPAO = 14;
inline constexpr int SOUND_BATTLE_NORMAL_FEIJI = 15;
inline constexpr int SOUND_BATTLE_WENZI = 16;
inline constexpr int SOUND_BATTLE_HUANJING = 17;
inline constexpr int SOUND_BATTLE_DALEI_1 = 18;
inline constexpr int SOUND_BATTLE_DALEI_2 = 19;
inline constexpr int SOUND_BATTLE_DALEI_3 = 20;
inline constexpr int SOUND_BATTLE_BAOFENG = 21;
inline constexpr int SOUND_BATTLE_LVL_UP = 22;
inline constexpr int SOUND_BATTLE_WIN = 23;
inline constexpr int SOUND_BATTLE_LOSE = 24;
inline constexpr int SOUND_BATTLE_HAIDI = 25;
inline constexpr int SOUND_BATTLE_YULEI_MZ = 26;
inline constexpr int SOUND_BATTLE_FJQF = 27;
inline constexpr int SOUND_SHIPS_SC = 28;
inline constexpr int SOUND_SHIPS_TY = 29;
inline constexpr int SOUND_GUAKAJIESUO = 30;

inline constexpr int MUSIC_COUNT = 6;
inline constexpr int SOUND_COUNT = 30;

// Device settings read before every play.
inline constexpr std::string_view KEY_MUSIC_ON = "Volume_bg_Open";
inline constexpr std::string_view KEY_EFFECTS_ON = "Volume_effect_Open";

// No music started yet; fills the main loop's init row "AudioManager.init".
void load();
// Preloads the six music tracks (opened as streams), then the thirty sound effects, each in id
// order, so that the first play of each has no delay.
void init();

// File names under RES_AUDIO_PATH; "" for an unknown id.
std::string_view musicFile(int id);
std::string_view soundFile(int id);

bool isMusicOn();
bool isEffectsOn();

// Starts the track looped, unless it is the one playing; with music off nothing happens.
void playMusic(int id);
// The id last started, whether or not it still plays.
std::optional<int> currentMusic();
// Plays the effect once (looped with loop true) when effects are on.
void playSound(int id, bool loop = false);
// A file name under RES_AUDIO_PATH ("skill_x.mp3").
void playSound(const std::string& file, bool loop = false);

}  // namespace AudioManager
