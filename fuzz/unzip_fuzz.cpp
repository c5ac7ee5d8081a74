// The unzip wrapper: the input is an update archive, unpacked into an empty target folder beside
// a folder it must never touch. Whatever the archive holds, the wrapper's own rules must hold
// afterwards, and a broken one stops the target as a crash would:
//   - nothing is made or changed outside the target;
//   - a refused archive leaves the target empty;
//   - every link made leads to a place inside the target.

#include "support/FuzzEnv.h"

#include "platform/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

void broken(const char* rule, const fs::path& at) {
    std::fprintf(stderr, "unzip fuzz: %s: %s\n", rule, at.c_str());
    std::abort();
}

// Every path under the folder, not following links.
std::set<std::string> tree(const fs::path& root) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        out.insert(fs::relative(it->path(), root).string());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const fs::path root = fs::path(fuzz::writableDir()) / "unzip";
    const fs::path target = root / "target" / "res";
    const fs::path outside = root / "outside";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(target);
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "kept";
    const std::string archive = fuzz::writeFile((root / "update.zip").string(),
                                                std::string_view(reinterpret_cast<const char*>(data), size));
    const std::set<std::string> before = tree(root);

    const platform::FileSystem::UnzipResult r = platform::FileSystem::unzip(archive, target.string());

    std::set<std::string> after = tree(root);
    for (const std::string& p : after)
        if (!before.count(p) && p.rfind("target/res/", 0) != 0) broken("made outside the target", root / p);
    for (const std::string& p : before)
        if (!after.count(p)) broken("removed outside the target", root / p);
    std::ifstream keep(outside / "keep.txt");
    if (std::string((std::istreambuf_iterator<char>(keep)), {}) != "kept") broken("changed outside the target", outside);
    if (!r.ok && !fs::is_empty(target, ec)) broken("a refused archive left entries", target);
    const fs::path real = fs::canonical(target, ec);
    for (auto it = fs::recursive_directory_iterator(target, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_symlink()) continue;
        std::error_code lec;
        const fs::path to = fs::weakly_canonical(it->path(), lec);
        const auto rel = to.lexically_relative(real);
        if (lec || rel.empty() || *rel.begin() == "..") broken("a link leads outside the target", it->path());
    }
    return 0;
}
