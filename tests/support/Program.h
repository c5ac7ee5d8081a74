#pragma once
// The desktop program as the tests start it: app/velmora of the same build as the test programs.

#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

std::string programPath();
// Starts the program with these arguments (after its name), everything it prints going to `log`
// and each "NAME=value" of `env` added to its environment; -1 when it cannot be started.
pid_t startProgram(const std::vector<std::string>& args, const std::string& log, const std::vector<std::string>& env = {});

}  // namespace testsupport
