// velmora-content-check [REPOSITORY]: prints what the content check finds in the repository (by
// default the one it was built from); exits 1 when a name the code gives is missing.

#include "ContentCheck.h"

#include <cstdio>

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : VELMORA_SOURCE_DIR;
    const contentcheck::Report r = contentcheck::check(root);
    std::fputs(contentcheck::format(r).c_str(), stdout);
    return r.faults.empty() ? 0 : 1;
}
