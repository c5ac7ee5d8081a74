#pragma once
// Archives that lie about what they hold, built with libzip as a CDN would serve them.

#include <cstdint>
#include <string>

namespace testsupport {

// An archive at `path` of one deflated entry `name` holding `bytes` zero bytes. The entry is read
// from a sparse file and a run of zeros deflates about 1030 to 1, so neither takes the disk that
// the entry declares: 1 GiB packs into about 1 MiB. False when libzip fails.
bool writeZerosArchive(const std::string& path, const std::string& name, std::uint64_t bytes);

// The archive's entry `name` declares `size` unpacked bytes, in its local and its central header
// alike (its data and CRC untouched). False when the entry is not found in both.
bool setDeclaredSize(std::string& archive, const std::string& name, std::uint32_t size);

}  // namespace testsupport
