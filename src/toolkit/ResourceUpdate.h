#pragma once
// Resource update: compares the version file on the CDN with the local one, downloads the
// archives that changed, checks each against the size and MD5 the version file gives, unpacks it
// into the writable "res/" (where the search paths find it before the installed resources) and
// restarts the client, or starts the game when nothing changed.
//
// The procedure and the download are two resumable procedures driven by a 0.5 s tick; each step
// that changes the status line yields once so the screen shows it. Files named here are relative
// to the writable folder; an archive's `path` is relative to the writable "res/".

#include <coroutine>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ResourceUpdate {

// Results of the procedures.
inline constexpr int RESULT_START = 1;
inline constexpr int RESULT_FAIL = 2;
inline constexpr int RESULT_CONTINUE = 3;
inline constexpr int RESULT_RESTART = 4;
inline constexpr int RESULT_NEW_CLIENT = 5;

// Download states.
inline constexpr int DOWNLOAD_DONE = 1;
inline constexpr int DOWNLOAD_FAILED = 2;
inline constexpr int DOWNLOAD_RUNNING = 3;

inline constexpr int VERSION_FILE_TRIES = 30;
inline constexpr int ARCHIVE_TRIES = 20;
inline constexpr double TICK_SECONDS = 0.5;
inline constexpr double TIP_SECONDS = 7.0;
// Changed archives above this many bytes ask the player first.
inline constexpr double ASK_ABOVE_MB = 3.0;

inline constexpr std::string_view LOCAL_VERSION = "version.txt";
inline constexpr std::string_view NEW_VERSION = "versionNew.txt";
inline constexpr std::string_view TMP_VERSION = "versionTMP.txt";
inline constexpr std::string_view DOWNLOAD_DIR = "version";
inline constexpr std::string_view INSTALL_ARCHIVE = "update.zip";

struct Archive {
    std::string path;  // folder under the writable "res/" that the archive's content occupies
    std::string md5;
    std::string size;  // decimal bytes, as written
    std::string file;
};

struct VersionFile {
    std::optional<std::string> verscript;
    std::optional<std::string> vernative;
    std::map<std::string, Archive> archives;  // by file name
};

// The format alone: LF-separated lines split at every ":".
VersionFile parseVersionFile(std::string_view text);
// Reads a version file of the writable folder (the installed resources when it has none). A
// file without a `verscript` line counts as unreadable when a local "version.txt" exists: the
// next CDN is chosen and nothing is given.
std::optional<VersionFile> loadVersionFile(std::string_view name);

// 1: the first is older (or malformed), -1: the second is, 0: equal.
int compareVersion(std::string_view first, std::string_view second);

// A version text made of three dot-separated numbers.
bool isVersion(std::string_view text);

// Older: the new file's script version is older than the old one's, or is no version; it is no
// update, and the game starts on the local resources.
struct Diff {
    enum class Kind { NewClient, UpToDate, Older, Update } kind = Kind::UpToDate;
    std::map<std::string, std::string> files;  // changed archive file name to MD5
    long long totalBytes = 0;
};
Diff diffVersion(const VersionFile& oldFile, const VersionFile& newFile);

// A resumable procedure: each resume runs to the next yield and gives its code; once it has
// returned, its last code is given again.
class Procedure {
public:
    struct promise_type {
        int value = RESULT_CONTINUE;
        std::exception_ptr error;
        Procedure get_return_object() { return Procedure(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int v) noexcept {
            value = v;
            return {};
        }
        void return_value(int v) noexcept { value = v; }
        void unhandled_exception() { error = std::current_exception(); }
    };

    Procedure() = default;
    explicit Procedure(std::coroutine_handle<promise_type> h) : m_h(h) {}
    Procedure(Procedure&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Procedure& operator=(Procedure&& o) noexcept {
        if (this != &o) {
            if (m_h) m_h.destroy();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    ~Procedure() {
        if (m_h) m_h.destroy();
    }

    bool valid() const { return bool(m_h); }
    bool done() const { return !m_h || m_h.done(); }
    // An exception inside the procedure ends it as a failure (logged).
    int resume();

private:
    std::coroutine_handle<promise_type> m_h;
};

// State back to the start (load time, restart, tests); registers the host's download callbacks.
void load();

// Resets the download state, creates the two procedures and schedules tick every 0.5 s.
void start();
void procedureInit();
void tick();
bool ticking();

// The host's callbacks while an asynchronous download runs ("__asyncDownloadProgress",
// "__asyncDownloadFail", "__asyncDownloadComplete").
void asyncDownloadProgress(int64_t done, int64_t total);
void asyncDownloadFail();
void asyncDownloadComplete();
int downloadStatus();

// The changed archives of the update found (file name to MD5).
const std::map<std::string, std::string>& filelist();

// The player approves the download of a large update.
void approveDownload();

}  // namespace ResourceUpdate
