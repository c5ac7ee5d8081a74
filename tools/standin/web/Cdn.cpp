/*
 * Builds zip archives in memory and serves them per version code next to a generated version file.
 * loadFolder() feeds addArchive() and setVersion(), the same calls a test can make directly.
 * serve() turns a request path into a version file or an archive and applies the CDN's fault to
 * the copy it returns, so the stored content stays intact for the other CDNs. The mutex guards
 * both maps and is taken per call, so a folder being loaded becomes visible piece by piece.
 */
#include "Cdn.h"

#include "platform/Md5.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace standin {

namespace fs = std::filesystem;

std::string makeZip(const ZipEntries& entries) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) return "";
    // The archive gives up its own reference to the source when it is closed or discarded; this
    // extra one keeps the finished buffer readable after that.
    zip_source_keep(src);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(src);
        zip_error_fini(&err);
        return "";
    }
    bool ok = true;
    for (const auto& [name, content] : entries) {
        // libzip copies the buffer only when the archive is closed; the entries outlive that.
        zip_source_t* data = zip_source_buffer(za, content.data(), content.size(), 0);
        // A successful add hands the data source to the archive; after a failed one it is still
        // ours to free. A repeated name replaces the earlier entry.
        if (!data || zip_file_add(za, name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (data) zip_source_free(data);
            ok = false;
            break;
        }
    }
    // A failed zip_close leaves the archive open, so both kinds of failure end in zip_discard.
    if (!ok || zip_close(za) < 0) {
        zip_discard(za);
        zip_source_free(src);
        zip_error_fini(&err);
        return "";
    }
    std::string out;
    zip_stat_t sb;
    if (zip_source_stat(src, &sb) == 0 && zip_source_open(src) == 0) {
        out.resize(static_cast<std::size_t>(sb.size));
        const zip_int64_t n = zip_source_read(src, out.data(), sb.size);
        if (n < 0) out.clear();
        else out.resize(static_cast<std::size_t>(n));
        zip_source_close(src);
    }
    zip_source_free(src);
    zip_error_fini(&err);
    return out;
}

void Cdn::setVersion(const std::string& code, const std::string& verscript, const std::string& vernative) {
    std::lock_guard lock(m_mutex);
    // Creates the version when the code is new; archives added earlier stay.
    Version& v = m_versions[code];
    v.verscript = verscript;
    v.vernative = vernative;
}

void Cdn::addArchive(const std::string& code, const std::string& file, const std::string& path,
                     const ZipEntries& entries) {
    // Zipped before the lock is taken, so requests need not wait for the compression.
    std::string bytes = makeZip(entries);
    std::lock_guard lock(m_mutex);
    m_versions[code].archives[file] = Item{path, std::move(bytes)};
}

namespace {

// Nothing when the file cannot be opened, while an empty file gives an empty string.
std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Empty pieces are kept, so there is one piece more than separators: "ui:-:-:ui.zip" gives four.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace

// Adds to what is loaded already; versions read before a failure stay.
bool Cdn::loadFolder(const std::string& dir, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (error) *error = "no folder " + dir;
        return false;
    }
    for (const auto& versionDir : fs::directory_iterator(dir, ec)) {
        if (!versionDir.is_directory()) continue;
        const std::string code = versionDir.path().filename().string();
        auto text = readFile(versionDir.path() / "version.txt");
        if (!text) {
            if (error) *error = "no version.txt in " + versionDir.path().string();
            return false;
        }
        std::string verscript = "1.0.0", vernative = "1.0.0";
        for (const std::string& line : split(*text, '\n')) {
            const auto f = split(line, ':');
            if (f.size() == 2 && f[0] == "verscript") verscript = f[1];
            else if (f.size() == 2 && f[0] == "vernative") vernative = f[1];
            else if (f.size() == 4) {
                // The MD5 and size fields are ignored, as versionFileLocked() works them out from
                // the bytes. "ui.zip" takes its entries from the folder "ui".
                const std::string& file = f[3];
                const fs::path content = versionDir.path() / fs::path(file).stem();
                ZipEntries entries;
                for (const auto& e : fs::recursive_directory_iterator(content, ec)) {
                    if (!e.is_regular_file()) continue;
                    entries.emplace_back(fs::relative(e.path(), content).generic_string(), readFile(e.path()).value_or(""));
                }
                // For a missing folder the iterator starts at its end with ec set: the loop is
                // skipped and the error shows only here.
                if (ec) {
                    if (error) *error = "no folder " + content.string();
                    return false;
                }
                addArchive(code, file, f[0], entries);
            }
        }
        setVersion(code, verscript, vernative);
    }
    return true;
}

void Cdn::setFault(int cdn, Fault fault) {
    std::lock_guard lock(m_mutex);
    m_faults[cdn] = fault;
}

// The caller holds m_mutex. Archives are listed in file name order. The verscript line must stay
// first, because serve() drops the first line for NoVerscript.
std::optional<std::string> Cdn::versionFileLocked(const std::string& code) const {
    auto it = m_versions.find(code);
    if (it == m_versions.end()) return std::nullopt;
    const Version& v = it->second;
    std::string out = "verscript:" + v.verscript + "\nvernative:" + v.vernative + "\n";
    for (const auto& [file, item] : v.archives)
        out += item.path + ":" + platform::Md5::ofString(item.bytes) + ":" + std::to_string(item.bytes.size()) + ":" + file + "\n";
    return out;
}

std::optional<std::string> Cdn::versionFile(const std::string& code) const {
    std::lock_guard lock(m_mutex);
    return versionFileLocked(code);
}

std::optional<std::string> Cdn::archive(const std::string& code, const std::string& file) const {
    std::lock_guard lock(m_mutex);
    auto it = m_versions.find(code);
    if (it == m_versions.end()) return std::nullopt;
    auto a = it->second.archives.find(file);
    if (a == it->second.archives.end()) return std::nullopt;
    return a->second.bytes;
}

std::optional<std::string> Cdn::serve(int cdn, const std::string& path) const {
    Fault fault = Fault::None;
    {
        // Released before versionFile() and archive() are called: each locks m_mutex itself, and
        // one thread must not lock a std::mutex twice.
        std::lock_guard lock(m_mutex);
        if (auto f = m_faults.find(cdn); f != m_faults.end()) fault = f->second;
    }
    if (fault == Fault::NotFound) return std::nullopt;
    const std::string prefix = "version_", suffix = ".txt";
    // "version_abc.txt" gives the code "abc". The size must exceed 12, so "version_.txt" does not
    // count as a version file.
    if (path.rfind(prefix, 0) == 0 && path.size() > prefix.size() + suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 && path.find('/') == std::string::npos) {
        auto text = versionFile(path.substr(prefix.size(), path.size() - prefix.size() - suffix.size()));
        if (text && fault == Fault::NoVerscript) text = text->substr(text->find('\n') + 1);
        return text;
    }
    const auto slash = path.find('/');
    if (slash == std::string::npos) return std::nullopt;
    // The first slash divides code and file: "abc/ui.zip" asks version "abc" for "ui.zip".
    auto bytes = archive(path.substr(0, slash), path.substr(slash + 1));
    // An empty archive has no middle byte to change, so it leaves before the faults.
    if (!bytes || bytes->empty()) return bytes;
    // XOR with a non-zero value is sure to alter the byte, so the MD5 in the version file no
    // longer fits while the size still does.
    if (fault == Fault::BadMd5) (*bytes)[bytes->size() / 2] = static_cast<char>((*bytes)[bytes->size() / 2] ^ 0x5a);
    if (fault == Fault::Truncated) bytes->resize(bytes->size() / 2);
    return bytes;
}

}  // namespace standin
