#pragma once
// MD5 digests as 32 lower-case hex digits (resource archive checks, request signatures).

#include <optional>
#include <string>
#include <string_view>

namespace platform::Md5 {

std::string ofString(std::string_view data);
// Relative names go through the resource search paths. nullopt (and a log line) when the file
// cannot be read.
std::optional<std::string> ofFile(const std::string& path);
// Opens the digest's library now rather than at the first digest (for a thread that loads ahead).
void open();

}  // namespace platform::Md5
