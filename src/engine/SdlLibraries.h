#pragma once
// SDL2_image and SDL2_mixer, opened the first time a picture is decoded or the audio device is
// opened, rather than linked: a run that needs neither (headless, or no art and no sound yet)
// never loads them or the dozens of codec libraries behind them. Their error texts are SDL's
// own (SDL_GetError), which is always there.

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <string>

namespace engine::SdlLibraries {

struct Image {
    decltype(&IMG_Init) Init;
    decltype(&IMG_Load) Load;
    decltype(&IMG_SavePNG) SavePNG;
};
// The library's calls; null when it cannot be opened (logged once, with why).
const Image* image();

struct Mixer {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_GetChunk) GetChunk;
    decltype(&Mix_Volume) Volume;
};
const Mixer* mixer();

// Opens SDL2_ttf ahead of the first text drawn (a window draws text from its first frame), so that
// the frame does not open it while libcurl loads on its own thread: opening a library waits for
// that load to end. Its entry call, TTF_Init, is still made by the first text.
void openText();

}  // namespace engine::SdlLibraries
