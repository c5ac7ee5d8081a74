/*
 * Starts the client binary that sits beside the running tests' folder in a forked child, with
 * stdout and stderr sent to a log file.
 */
#include "support/Program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::string programPath() {
    namespace fs = std::filesystem;
    // A test at /b/tests/unit gives /b/tests/../app/velmora, normalised to /b/app/velmora.
    return (fs::read_symlink("/proc/self/exe").parent_path() / ".." / "app" / "velmora").lexically_normal().string();
}

pid_t startProgram(const std::vector<std::string>& args, const std::string& log, const std::vector<std::string>& env) {
    std::vector<std::string> all{programPath()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<std::string> vars = env;
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    // putenv keeps the pointer itself, so `vars` has to outlive this loop up to execv.
    for (std::string& v : vars) ::putenv(v.data());
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

}  // namespace testsupport
