// The forbidden-word check: the input is the word table and a typed name, the table read from
// the writable resources as at GAME_START, the name checked, told fake or not, and masked.
//
// Input: the table's text, a NUL byte, then the name (no NUL: the whole input is the name,
// checked against the installed table).

#include "support/FuzzEnv.h"

#include "frame/Config.h"
#include "frame/StringUtils.h"
#include "player/NameCheckDataLib.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::string folder = std::string(Config::RES_ROOT) + "config/";
    const size_t nul = all.find('\0');
    std::string_view name = all;
    std::string path;
    if (nul != std::string_view::npos) {
        path = fuzz::writeFile(fuzz::writableDir() + "res/" + folder + "CheckNameData.txt", all.substr(0, nul));
        name = all.substr(nul + 1);
    }
    NameCheckDataLib::load();
    NameCheckDataLib::processData(folder, "CheckNameData.txt");
    NameCheckDataLib::check(name);
    NameCheckDataLib::FakeCheck(name);
    NameCheckDataLib::replace(name);
    NameCheckDataLib::tab_cutText(name);
    String::length(name);
    if (!path.empty()) std::remove(path.c_str());
    return 0;
}
