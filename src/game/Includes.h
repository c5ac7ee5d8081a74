#pragma once
// The module list: every module of the client in its fixed load order. A module comes after
// every module whose state its own load reads; a client restart and every test start from it.

#include <string_view>
#include <vector>

namespace Includes {

using Load = void (*)();

struct Module {
    std::string_view name;
    // The module's load(); `stateless` for a module with nothing to load; null while the module
    // is not built yet.
    Load load;
};

// A module that exists and keeps no state.
void stateless();

// Host services and connection presets whose state belongs to one run of the client, then the
// app module itself: loaded ahead of the list.
const std::vector<Module>& runServices();
// The 392 entries of the list in order (one module appears twice and loads once).
const std::vector<Module>& modules();
// Names of the listed modules with no load yet, in list order, each once.
std::vector<std::string_view> missing();

}  // namespace Includes

// Logs "===========includes_Init_start==========", loads the run's services and every listed
// module once in order, names in one line the modules with no load yet, connects the core's calls
// up into the features (connectCore) and logs "===========includes_Init_end==========".
void includes();
