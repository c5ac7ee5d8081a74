// The data-table and locale readers: the input replaces one data file of the client (one that
// a table class reads) or one of the two locale files, in the writable resources, and the whole
// client starts on it: the locale texts load at run, every table at GAME_START, and the login
// scene shows what they hold.
//
// Input: one selector byte (which file), then the file's text.

#include "support/FuzzEnv.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Target {
    std::string folder, file;
};

// The files the client reads, known once the module list has registered its table classes.
const std::vector<Target>& targets() {
    static const std::vector<Target> list = [] {
        fuzz::launchClient();
        std::vector<Target> t{{std::string(Config::LOCALLIZE_PATH), "localText.txt"},
                              {std::string(Config::LOCALLIZE_PATH), "configLocalText.txt"}};
        for (const LibraryManager::ListedFile& f : LibraryManager::dataFiles())
            if (LibraryManager::isRegistered(f.file)) t.push_back({std::string(Config::RES_ROOT) + "config/", std::string(f.file)});
        fuzz::closeClient();
        return t;
    }();
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const fuzz::Input in = fuzz::split(data, size);
    const Target& t = targets()[in.selector % targets().size()];
    const std::string path = fuzz::writeFile(fuzz::writableDir() + "res/" + t.folder + t.file, in.rest);
    fuzz::launchClient();
    fuzz::frames(30);
    fuzz::closeClient();
    std::remove(path.c_str());
    return 0;
}
