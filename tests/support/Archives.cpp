/*
 * Builds and alters zip archives for tests. writeZerosArchive lets libzip deflate a temporary
 * sparse file into a single entry, while setDeclaredSize edits the bytes of an archive already in
 * memory, using patch once for the local headers and once for the central ones.
 */
#include "support/Archives.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstring>

namespace testsupport {

bool writeZerosArchive(const std::string& path, const std::string& name, std::uint64_t bytes) {
    const std::string sparse = path + ".zeros";
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    // Growing the empty file this way writes no data; the new range simply reads as zeros.
    const bool sized = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    ::close(fd);
    int err = 0;
    zip_t* za = sized ? zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err) : nullptr;
    bool ok = za != nullptr;
    if (ok) {
        zip_source_t* src = zip_source_file(za, sparse.c_str(), 0, -1);
        const zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        // The archive owns the source only once the add has succeeded; until then it must be freed
        // here.
        if (idx < 0 && src) zip_source_free(src);
        ok = idx >= 0 && zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 6) == 0;
        // libzip reads and compresses the source during zip_close, so the sparse file may be
        // removed only afterwards.
        if (ok) ok = zip_close(za) == 0;
        else zip_discard(za);
    }
    std::remove(sparse.c_str());
    return ok;
}

namespace {

std::uint16_t le16(const std::string& b, std::size_t at) {
    // Going through unsigned char stops bytes of 0x80 and above from being sign-extended; 0x34
    // followed by 0x12 gives 0x1234.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

void putLe32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// Sets the size field at `sizeAt` of every header with `signature` whose name (its length at
// `lengthAt`, the name itself at `nameAt`) is `name`; the number of headers changed.
int patch(std::string& b, const char* signature, std::size_t lengthAt, std::size_t nameAt, std::size_t sizeAt,
          const std::string& name, std::uint32_t size) {
    int changed = 0;
    for (std::size_t at = b.find(signature, 0, 4); at != std::string::npos; at = b.find(signature, at + 4, 4)) {
        if (at + nameAt > b.size()) break;
        const std::size_t length = le16(b, at + lengthAt);
        if (length != name.size() || b.compare(at + nameAt, length, name) != 0) continue;
        putLe32(b, at + sizeAt, size);
        ++changed;
    }
    return changed;
}

}  // namespace

bool setDeclaredSize(std::string& archive, const std::string& name, std::uint32_t size) {
    const int local = patch(archive, "PK\x03\x04", 26, 30, 22, name, size);
    const int central = patch(archive, "PK\x01\x02", 28, 46, 24, name, size);
    // Exactly one header of each kind must have matched; a false result doesn't undo a change
    // already made to the string.
    return local == 1 && central == 1;
}

}  // namespace testsupport
