#pragma once
// Desktop audio: music and effects through SDL2_mixer.

namespace engine {

// Puts the SDL2_mixer audio in place of the recording one. With no audio device the client runs
// on silently (the recording audio stays) and says so once in the log. True when sound plays.
bool installDesktopAudio();

// The same, started at the first call that needs sound rather than now: starting the sound
// system tries each of SDL's drivers, which a window's first screen need not wait for. Until
// then nothing plays and the volumes set are kept for it; with no device, what it was asked
// goes to a recording audio, said once in the log.
void installDesktopAudioOnFirstUse();

}  // namespace engine
