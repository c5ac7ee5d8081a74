#include "engine/sdl/SdlAudio.h"

#include "engine/Audio.h"
#include "platform/Log.h"

namespace engine {

bool installDesktopAudio() {
    auto mixer = makeMixerAudio();
    if (!mixer) {
        static bool told = false;
        if (!told) platform::Log::write("SdlBackend: no audio device; running without sound");
        told = true;
        return false;
    }
    setAudio(std::move(mixer));
    return true;
}

}  // namespace engine
