#pragma once
// A texture as the node tree sees it: its key and pixel size. The window backend attaches its own
// texture object lazily; headless it stays null.

#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

struct Texture {
    std::string key;               // full path (or placeholder name)
    Size size;                     // pixels
    bool placeholder = false;      // true when the file could not be loaded: drawn as a labelled box
    std::shared_ptr<void> native;  // the window backend's own texture, made lazily by it; null headless
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
