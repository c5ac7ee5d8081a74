#pragma once
// What every fuzz target stands on: a quiet log (its capture kept, nothing echoed), a clock that
// moves only with the frames run, the headless director, a writable folder of the process's own
// (removed at exit) and the installed resources. Inputs name addresses (a login reply's game
// server, a version reply's web service): every HTTP request but those to this machine goes to a
// closed proxy port here, and the game connection of a target never leaves the process. And, for the targets that drive the whole
// client, the client launched from its real module list.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Once per process; every call after the first does nothing.
void setUp();
// The process's writable folder; ends with '/'.
const std::string& writableDir();
// Writes a file (folders made as needed) and gives its path.
std::string writeFile(const std::string& path, std::string_view bytes);

// The client as the program starts it, headless, up to the first frame after GAME_START (every
// data table loaded, the main scene running); start-up is left out. The web service is the
// address set (by default a closed port of this machine).
void launchClient();
void setWebAddress(const std::string& address);
// Every module back to its initial state (the module list run again), so that one input leaves
// nothing for the next and nothing of the client is left running when the process ends.
void closeClient();
void frames(int n);

// Splits a fuzz input into its leading selector byte and the rest.
struct Input {
    std::uint8_t selector = 0;
    std::string_view rest;
};
Input split(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
