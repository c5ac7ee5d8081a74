#pragma once
// The opening prologue of a level-1 player: the intro video, the scripted fight the client plays by
// itself, the guide's words, the story captions, the role choice and the first campaign fight, after
// which the player reaches the harbour. One event, DEMO_STEP, names the stage to enter; the battle,
// the role screens and the host's video player send it on.

#include <string>

namespace DemoSystem {

inline constexpr int DEMO_VIDEO = 1;
inline constexpr int DEMO_VIRTUAL = 2;
inline constexpr int DEMO_WORDS = 3;
inline constexpr int DEMO_SELECT = 4;
inline constexpr int DEMO_FIRST = 5;

inline constexpr const char* VIDEO_FILE = "res/normal/video/title.mp4";
inline constexpr const char* FIRST_TARGET = "100101";

// True from the first fight's start request until the tap on its guide dialogue.
bool RUNNING();

// No listener, not running; registers the user-data step "DemoSystem.play" and the host's
// "movieCallBack".
void load();

void play();
void showGirlWords1();
void showGirlWords2();
void showGirlWords3();
void showWords();
void clearSystem();
// The host's video player: the video ended (0) or was skipped (anything else).
void movieCallBack(int code);

}  // namespace DemoSystem
