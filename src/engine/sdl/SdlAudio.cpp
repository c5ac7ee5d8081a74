#include "engine/sdl/SdlAudio.h"

#include "engine/Audio.h"

namespace engine {

bool installDesktopAudio() {
    auto mixer = makeMixerAudio();  // says so, once, when there is no device
    if (!mixer) return false;
    setAudio(std::move(mixer));
    return true;
}

}  // namespace engine
