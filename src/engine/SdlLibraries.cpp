/*
 * Loads SDL2_image and SDL2_mixer with dlopen at the first request and gives callers a table of
 * function pointers for each. An Opener opens one library, fills the table entry by entry and
 * remembers whether anything was missing. A table is handed out only when all its entries were
 * found, so a caller needs to test just the table pointer for null.
 */
#include "engine/SdlLibraries.h"

#include "platform/Log.h"

#include <dlfcn.h>

namespace engine::SdlLibraries {

namespace {

// The libraries' run-time names, fixed by the SDL2 ABI.
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Opens the library and looks up every call; false (logged) when any is missing.
class Opener {
public:
    explicit Opener(const char* library) : m_library(library), m_handle(dlopen(library, RTLD_NOW | RTLD_LOCAL)) {
        if (!m_handle) fail(dlerror());
    }
    template <class F>
    void get(F& f, const char* name) {
        f = nullptr;
        // dlsym takes a null handle for RTLD_DEFAULT on Linux and would search what is already
        // loaded.
        if (!m_handle) return;
        f = reinterpret_cast<F>(dlsym(m_handle, name));
        // Only the first missing call is logged; after it m_ok is already false.
        if (!f && m_ok) fail(dlerror());
    }
    bool ok() const { return m_ok; }

private:
    void fail(const char* why) {
        m_ok = false;
        platform::Log::writef("SdlLibraries: cannot use {}: {}", m_library, why ? why : "unknown error");
    }

    const char* m_library;
    void* m_handle;  // kept open for the whole run
    bool m_ok = true;
};

}  // namespace

const Image* image() {
    // A local static is initialised once, even with several threads calling, so a failure is
    // remembered too and null stays the answer for the run.
    static const Image* const lib = []() -> const Image* {
        static Image f;
        Opener o(kImageLibrary);
        o.get(f.Init, "IMG_Init");
        o.get(f.Load, "IMG_Load");
        o.get(f.SavePNG, "IMG_SavePNG");
        if (!o.ok()) return nullptr;
        f.Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return &f;
    }();
    return lib;
}

const Mixer* mixer() {
    static const Mixer* const lib = []() -> const Mixer* {
        static Mixer f;
        Opener o(kMixerLibrary);
        o.get(f.Init, "Mix_Init");
        o.get(f.Quit, "Mix_Quit");
        o.get(f.OpenAudio, "Mix_OpenAudio");
        o.get(f.CloseAudio, "Mix_CloseAudio");
        o.get(f.AllocateChannels, "Mix_AllocateChannels");
        o.get(f.LoadMUS, "Mix_LoadMUS");
        o.get(f.FreeMusic, "Mix_FreeMusic");
        o.get(f.PlayMusic, "Mix_PlayMusic");
        o.get(f.HaltMusic, "Mix_HaltMusic");
        o.get(f.PlayingMusic, "Mix_PlayingMusic");
        o.get(f.VolumeMusic, "Mix_VolumeMusic");
        o.get(f.LoadWAV, "Mix_LoadWAV");
        o.get(f.FreeChunk, "Mix_FreeChunk");
        o.get(f.PlayChannel, "Mix_PlayChannel");
        o.get(f.HaltChannel, "Mix_HaltChannel");
        o.get(f.Playing, "Mix_Playing");
        o.get(f.GetChunk, "Mix_GetChunk");
        o.get(f.Volume, "Mix_Volume");
        // Mix_Init and Mix_OpenAudio are only looked up here; calling them is left to the user of
        // the table.
        return o.ok() ? &f : nullptr;
    }();
    return lib;
}

}  // namespace engine::SdlLibraries
