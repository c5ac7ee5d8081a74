#pragma once
// Desktop audio: music and effects through SDL2_mixer.

namespace engine {

// Puts the SDL2_mixer audio in place of the recording one. With no audio device the client runs
// on silently (the recording audio stays) and says so once in the log. True when sound plays.
bool installDesktopAudio();

}  // namespace engine
