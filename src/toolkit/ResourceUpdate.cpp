/*
 * Brings the client's resource files up to date before the game starts. start() schedules tick(),
 * which resumes the procedure coroutine until it gives a result: start, restart, fail, ask for a
 * new client, or go on. When archives have changed, the procedure leaves their list in the shared
 * State and sets preDownloaded; once isDownloaded is also set, tick() resumes the download
 * coroutine, which fetches, checks and unpacks each archive. Transfers report through host
 * callbacks that change downloadStatus. load() must run first, since it registers those callbacks.
 */
#include "toolkit/ResourceUpdate.h"

#include "engine/Director.h"
#include "engine/Random.h"
#include "toolkit/Alerts.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Funnel.h"
#include "frame/GuiManager.h"
#include "frame/StartUp.h"
#include "platform/FileSystem.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Md5.h"
#include "platform/Platform.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace ResourceUpdate {

namespace fs = std::filesystem;
namespace FS = platform::FileSystem;

namespace {

// The one state behind both coroutines, the tick and the transfer callbacks. The coroutines keep a
// reference to it across their suspensions, which holds because it is a static that is reset in
// place and never moved.
struct State {
    Procedure procedure;
    Procedure download;
    engine::Scheduler::Handle tickHandle = 0;
    bool ticking = false;
    int downloadStatus = DOWNLOAD_DONE;
    platform::Http::RequestId request = 0;
    double tipTime = 0;
    VersionFile verOld;
    VersionFile verNew;
    // Archive name to MD5 of what has to be fetched; filled by the procedure before the download
    // coroutine reads it.
    std::map<std::string, std::string> filelist;
};

State& st() {
    static State s;
    return s;
}

// Empty pieces are kept: "1.2." split at '.' gives "1", "2" and "", and empty text gives one empty
// piece, so the result is never empty. The field counts tested in parseVersionFile and
// compareVersion rely on this.
std::vector<std::string> split(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

std::string writable(std::string_view name) { return FS::writablePath() + std::string(name); }
std::string resRoot() { return FS::writablePath() + "res/"; }

bool localExists(std::string_view name) {
    std::error_code ec;
    return fs::is_regular_file(writable(name), ec);
}

// A relative path that stays where it is put: no root, no "..", nothing empty.
bool safeRelative(std::string_view p) {
    // The backslash is refused because Windows reads it as a separator, which the split at '/'
    // would not see.
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
    for (const std::string& part : split(p, '/'))
        if (part == "..") return false;
    // Either of these names the res folder itself, and removing that would take all archives with
    // it.
    return p != "." && p != "./";
}
// Archives are written straight into the download folder, so their names may hold no folder part.
bool plainFileName(std::string_view f) { return safeRelative(f) && f.find('/') == std::string_view::npos; }

// Archive folders live under the writable "res/"; a folder the version file names outside it, or
// one that a link leads out of the writable folder, is left alone.
void removeArchiveFolders(const VersionFile& v) {
    for (const auto& [file, a] : v.archives) {
        if (!safeRelative(a.path)) {
            platform::Log::writef("ResourceUpdate: archive {} names an unsafe folder, not removed", file);
            continue;
        }
        const std::string folder = resRoot() + a.path;
        if (!FS::staysInside(folder, FS::writablePath())) {
            platform::Log::writef("ResourceUpdate: {} leads out of the writable folder through a link, not removed",
                                  folder);
            continue;
        }
        FS::removeDir(folder);
    }
}

// A changing query value, so that a cache between client and server does not answer with an older
// file.
std::string rnd() { return std::to_string(engine::Random::range(0, 10000)); }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The downloaded archive is what the version file announced.
bool verifyArchive(const std::string& file, const Archive& a) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    const auto want = Convert::asWhole(a.size);
    // The error is tested first, since the size means nothing then. An announced size that is not
    // a number fails the archive too, and the costlier MD5 is read only when the sizes agree.
    if (ec || !want || static_cast<long long>(size) != *want) {
        platform::Log::writef("ResourceUpdate: {} has {} bytes, the version file says {}", a.file,
                              ec ? -1 : static_cast<long long>(size), a.size);
        return false;
    }
    const auto md5 = platform::Md5::ofFile(file);
    if (!md5 || lower(*md5) != lower(a.md5)) {
        platform::Log::writef("ResourceUpdate: {} does not match its MD5", a.file);
        return false;
    }
    return true;
}

void stopTick() {
    State& s = st();
    if (s.ticking) engine::Director::instance().scheduler().unschedule(s.tickHandle);
    s.ticking = false;
    s.tickHandle = 0;
}

void setVersions(const VersionFile& v) {
    StartUp::globals().NATIVE_VERSION = v.vernative.value_or("");
    StartUp::globals().SCRIPT_VERSION = v.verscript.value_or("");
}

void failed() {
    stopTick();
    StartUp::changeCdnURL();
    GlobalSystem::checkUpdateFail();
}


// The text of a version file becomes "version.txt", except that a native version older than the
// running client's (or none) is stored as the running client's: the next start's install check
// would otherwise find the local files older than the client, reinstall and restart, and the same
// file would be written again, a restart at every start without end. The resources stay those
// the file lists.
void storeLocalVersion(const std::string& text) {
    const std::string native = FS::nativeVersion();
    const std::string needs = parseVersionFile(text).vernative.value_or("");
    // A result of 1 means the second is newer. A file naming 1.0.2 under client 1.1.0 is rewritten
    // to 1.1.0; one naming 1.1.0 or later is stored as it is.
    if (compareVersion(needs, native) != 1) {
        FS::writeText(writable(LOCAL_VERSION), text);
        return;
    }
    std::string out;
    bool stored = false;
    bool first = true;
    for (const std::string& line : split(text, '\n')) {
        if (!std::exchange(first, false)) out += '\n';
        // The same two-field test as in parseVersionFile, so the line changed here is one that is
        // read there.
        if (split(line, ':').size() == 2 && line.rfind("vernative:", 0) == 0) {
            out += "vernative:" + native;
            stored = true;
        } else {
            out += line;
        }
    }
    if (!stored) out = "vernative:" + native + "\n" + out;
    platform::Log::writef("ResourceUpdate: the version file names native \"{}\", stored as {}", needs, native);
    FS::writeText(writable(LOCAL_VERSION), out);
}

void storeNewVersion() {
    if (const auto text = FS::readText(writable(NEW_VERSION))) storeLocalVersion(*text);
    else FS::copyFile(writable(NEW_VERSION), writable(LOCAL_VERSION));
}

// The installed client's "version.txt", just unpacked, with its native version raised as above:
// one older than the running client would make every later start install and restart again.
void raiseInstalledNative() {
    if (const auto text = FS::readText(writable(LOCAL_VERSION))) storeLocalVersion(*text);
}

// The archive overwrites version.txt in the writable folder, so a caller that still needs the
// downloaded one has to copy it first.
bool unpackInstalled() {
    const auto r = FS::unzip(FS::installedResPath() + std::string(INSTALL_ARCHIVE), FS::writablePath());
    if (!r.ok) platform::Log::writef("ResourceUpdate: {} not unpacked: {}", INSTALL_ARCHIVE, r.error);
    else raiseInstalledNative();
    return r.ok;
}

// Runs as a coroutine: each co_yield ends one tick, so the status text can be drawn and the frame
// goes on, and the next tick continues behind it. The value yielded or returned is what tick()
// acts on. A failure is yielded and then returned, so another resume would still give a failure.
Procedure procedureBody() {
    StartUp::Globals& g = StartUp::globals();
    State& s = st();
    // 1. Desktops start at once unless the build turns the update on.
    if (platform::Platform::isDesktop() && !g.desktopUpdate) co_return RESULT_START;

    // 2. Install check.
    bool install = !localExists(LOCAL_VERSION);
    if (!install) {
        // A version file is already there, so this is not a first install, and a reinstall below
        // has to end in a restart.
        g.needRestart = true;
        const auto local = loadVersionFile(LOCAL_VERSION);
        // A file that cannot be read counts as "", which compareVersion ranks below the client's
        // version, so the resources are installed anew.
        install = compareVersion(local ? local->vernative.value_or("") : "", FS::nativeVersion()) == 1;
    }

    if (install) {
        // 3. Install the installed client's resources.
        StartUp::setStatus("安装中...");
        co_yield RESULT_CONTINUE;
        // The old list is read before unpacking, which replaces version.txt and with it the names
        // of the folders to clear.
        if (auto v = loadVersionFile(LOCAL_VERSION)) removeArchiveFolders(*v);
        if (!unpackInstalled()) {
            StartUp::setStatus("安装失败");
            co_yield RESULT_FAIL;
            co_return RESULT_FAIL;
        }
        if (g.needRestart) {
            g.needRestart = false;
            co_return RESULT_RESTART;
        }
    } else {
        // 4. Reinstall check: a newer installed client throws the downloaded files away.
        FS::copyFile(writable(LOCAL_VERSION), writable(TMP_VERSION));
        if (!unpackInstalled()) {
            StartUp::setStatus("安装失败");
            co_yield RESULT_FAIL;
            co_return RESULT_FAIL;
        }
        const auto installed = loadVersionFile(LOCAL_VERSION);
        const auto saved = loadVersionFile(TMP_VERSION);
        // Saved 1.0.4 against installed 1.0.6 gives 1: the archive folders go and the installed
        // version.txt stays for the next start. Saved 1.0.7 gives -1, and the saved file is put
        // back below.
        if (installed && compareVersion(saved ? saved->verscript.value_or("") : "", installed->verscript.value_or("")) == 1) {
            removeArchiveFolders(*installed);
            co_return RESULT_RESTART;
        }
        FS::copyFile(writable(TMP_VERSION), writable(LOCAL_VERSION));
    }

    // 5. The version file of the CDN.
    GlobalSystem::checkNewVersion();
    StartUp::setStatus("检查版本...");
    co_yield RESULT_CONTINUE;
    // Failed downloads and unusable files share this count; once it reaches VERSION_FILE_TRIES the
    // procedure gives up.
    int failures = 0;
    while (true) {
        const std::string url = g.downloadVertion + "version_" + g.versionFileCode + ".txt?rnd=" + rnd();
        const bool got = platform::Http::downloadSync(url, writable(NEW_VERSION)).ok();
        if (!got) {
            GlobalSystem::checkLoadVersionFail();
            StartUp::changeCdnURL();
        }
        co_yield RESULT_CONTINUE;
        if (got) {
            const auto v = loadVersionFile(NEW_VERSION);
            // Tested again here, since loadVersionFile lets a file without verscript pass while no
            // local version.txt exists.
            if (v && v->verscript) break;
        }
        if (++failures >= VERSION_FILE_TRIES) {
            StartUp::setStatus("下载版本文件失败,请重试");
            co_yield RESULT_FAIL;
            co_return RESULT_FAIL;
        }
        co_yield RESULT_CONTINUE;
    }
    GlobalSystem::checkNewVersionSucc();

    // 6, 7.
    s.verOld = loadVersionFile(LOCAL_VERSION).value_or(VersionFile{});
    s.verNew = loadVersionFile(NEW_VERSION).value_or(VersionFile{});
    GlobalSystem::checkLoadVersionSucc();
    const Diff d = diffVersion(s.verOld, s.verNew);
    if (d.kind == Diff::Kind::NewClient) {
        StartUp::setStatus("请下载最新版");
        co_return RESULT_NEW_CLIENT;
    }
    if (d.kind == Diff::Kind::UpToDate) {
        setVersions(s.verNew);
        co_return RESULT_START;
    }
    if (d.kind == Diff::Kind::Older) {
        // Taken as an update, it would be discarded by the next start's reinstall check, which
        // restarts, and that start would update again: restarts without end.
        platform::Log::writef("ResourceUpdate: the CDN's script version \"{}\" is not newer than \"{}\", not taken",
                              s.verNew.verscript.value_or(""), s.verOld.verscript.value_or(""));
        setVersions(s.verOld);
        co_return RESULT_START;
    }
    // Copied to the shared state because d ends with this coroutine, while the download coroutine
    // still needs the list.
    s.filelist = d.files;
    GuiManager::addResource({std::string(Config::UI_COMMON_PATH) + "ui_common", std::string(Config::UI_PATH) + "ui_frames/ui_frames"});
    // Megabytes of a million bytes: 5500000 gives 5.5, shown as 5.50 padded to six places.
    const double mb = static_cast<double>(d.totalBytes) / 1000000.0;
    if (mb > ASK_ABOVE_MB) {
        // Agreeing only sets isDownloaded through approveDownload; until then ticks pass with
        // nothing to resume.
        GlobalSystem::openAlert(Config_LocaleText::lang("alert_update", fmt::sprintf("%6.2f", mb)),
                                Config_LocaleText::lang("alert_download"), Config_LocaleText::lang("alert_quit"),
                                [] { approveDownload(); }, [] { GlobalSystem::exit(); });
    } else {
        g.isDownloaded = true;
    }
    g.preDownloaded = true;
    co_return RESULT_CONTINUE;
}

// The size the version file names for an archive bounds its download; one it names no size for
// has the bound of a reply whose size nothing names (its check against the size fails it then).
int64_t archiveBound(const Archive& a) {
    const auto named = Convert::asWhole(a.size);
    return named && *named >= 0 ? static_cast<int64_t>(*named) : platform::Http::kMaxReplyBytes;
}

void startArchiveDownload(const std::string& url, const std::string& file, int64_t maxBytes) {
    State& s = st();
    // Set before the transfer starts, since its end is reported by overwriting this value.
    s.downloadStatus = DOWNLOAD_RUNNING;
    // The transfer reports the way the host does: by name, on the client thread at the next frame.
    s.request = platform::Http::downloadAsync(
        url, file,
        [](int64_t now, int64_t total) {
            platform::HostBridge::deliverCallback("__asyncDownloadProgress",
                                                  platform::BridgeArgs(std::vector<platform::BridgeValue>{
                                                      static_cast<long long>(now), static_cast<long long>(total)}));
        },
        [](bool ok, const std::string& error) {
            st().request = 0;
            if (!ok) platform::Log::writef("ResourceUpdate: download failed: {}", error);
            platform::HostBridge::deliverCallback(ok ? "__asyncDownloadComplete" : "__asyncDownloadFail", {});
        },
        platform::Http::kDefaultTimeoutSeconds, maxBytes);
}

Procedure downloadBody() {
    StartUp::Globals& g = StartUp::globals();
    State& s = st();
    // 1.
    FS::removeDir(writable(DOWNLOAD_DIR));
    co_yield RESULT_CONTINUE;

    // 2. The changed archives.
    FS::makeDirs(writable(DOWNLOAD_DIR));
    const std::size_t n = s.filelist.size();
    std::size_t i = 0;
    // The list must stay unchanged while this loop runs, as it is walked by reference across many
    // ticks.
    for (const auto& [file, md5] : s.filelist) {
        ++i;
        StartUp::setStatus(fmt::format("正在下载 ({}/{})...", i, n));
        const auto entry = s.verNew.archives.find(file);
        int tries = 0;
        while (true) {
            co_yield RESULT_CONTINUE;
            bool ok = false;
            const std::string target = writable(std::string(DOWNLOAD_DIR) + "/" + file);
            if (entry == s.verNew.archives.end() || !plainFileName(file)) {
                // A refused name uses up tries like a failed transfer, so a bad entry ends the
                // update instead of being left out.
                platform::Log::writef("ResourceUpdate: archive name {} refused", file);
                StartUp::changeCdnURL();
            } else {
                startArchiveDownload(g.downloadUrl + g.versionFileCode + "/" + file + "?rnd=" + rnd(), target,
                                     archiveBound(entry->second));
                while (s.downloadStatus == DOWNLOAD_RUNNING) co_yield RESULT_CONTINUE;
                // The status changes in a host callback between ticks, which is why the wait above
                // yields rather than spins.
                if (s.downloadStatus == DOWNLOAD_FAILED) {
                    StartUp::changeCdnURL();
                } else if (!verifyArchive(target, entry->second)) {
                    StartUp::changeCdnURL();
                } else {
                    // Only an archive whose size and MD5 matched gets this far, so a damaged
                    // transfer does not touch res/.
                    const auto r = FS::unzip(target, resRoot());
                    if (r.ok) {
                        ok = true;
                    } else {
                        platform::Log::writef("ResourceUpdate: {} not unpacked: {}", file, r.error);
                        StartUp::changeCdnURL();
                    }
                }
            }
            if (ok) break;
            std::error_code ec;
            fs::remove(target, ec);
            co_yield RESULT_CONTINUE;
            if (++tries >= ARCHIVE_TRIES) {
                StartUp::setStatus("下载失败");
                co_yield RESULT_FAIL;
                co_return RESULT_FAIL;
            }
        }
    }
    StartUp::setProgress(100);

    // 3 to 5.
    storeNewVersion();
    // By now the new version is stored, which happens only after every archive is unpacked. If the
    // client ends earlier, version.txt still holds the old state and the next start finds the
    // archives changed again.
    FS::removeDir(writable(DOWNLOAD_DIR));
    setVersions(s.verNew);
    StartUp::setStatus("更新成功");
    GlobalSystem::checkUpdateSucc();
    co_yield RESULT_CONTINUE;
    g.isDownloaded = false;
    stopTick();
    // The download coroutine restarts the client by itself, because tick() acts only on a failure
    // code from it.
    GlobalSystem::restart();
    co_return RESULT_RESTART;
}

}  // namespace

// Runs the coroutine to its next co_yield or its end and gives back the last value it set. A
// finished one is not resumed again and repeats its last value; without a coroutine the answer is
// RESULT_FAIL.
int Procedure::resume() {
    if (!m_h) return RESULT_FAIL;
    if (!m_h.done()) {
        m_h.resume();
        // The exception is taken out of the promise and rethrown only to log its text; the value
        // becomes RESULT_FAIL, so the tick ends the update in the usual way.
        if (m_h.promise().error) {
            try {
                std::rethrow_exception(std::exchange(m_h.promise().error, nullptr));
            } catch (const std::exception& e) {
                platform::Log::writef("ResourceUpdate: the update stopped: {}", e.what());
            } catch (...) {
                platform::Log::write("ResourceUpdate: the update stopped");
            }
            m_h.promise().value = RESULT_FAIL;
        }
    }
    return m_h.promise().value;
}

// Lines are told apart by their field count: two fields with a known first word set a version,
// four describe an archive, keyed by the fourth. Other lines are ignored, and a repeated name
// keeps the last entry.
VersionFile parseVersionFile(std::string_view text) {
    VersionFile v;
    for (const std::string& line : split(text, '\n')) {
        const auto f = split(line, ':');
        if (f.size() == 2 && f[0] == "verscript") {
            v.verscript = f[1];
        } else if (f.size() == 2 && f[0] == "vernative") {
            v.vernative = f[1];
        } else if (f.size() == 4) {
            v.archives[f[3]] = Archive{f[0], f[1], f[2], f[3]};
        }
    }
    return v;
}

// Looks in the writable folder first and otherwise passes the plain name on to the file system. A
// file without verscript is refused only when a local version.txt exists, and the refusal also
// changes the CDN address.
std::optional<VersionFile> loadVersionFile(std::string_view name) {
    std::optional<std::string> text;
    if (localExists(name)) text = FS::readText(writable(name));
    else text = FS::readText(std::string(name));
    if (!text) return std::nullopt;
    VersionFile v = parseVersionFile(*text);
    if (!v.verscript && localExists(LOCAL_VERSION)) {
        platform::Log::writef("ResourceUpdate: {} has no verscript line", name);
        StartUp::changeCdnURL();
        return std::nullopt;
    }
    return v;
}

bool isVersion(std::string_view text) {
    const auto parts = split(text, '.');
    return parts.size() == 3 &&
           std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return Convert::asNumber(p).has_value(); });
}

// Gives 1 when the second version is newer, -1 when the first is, 0 when they are equal. Parts
// compare as numbers: 1.2.9 against 1.2.10 gives 1, where text order would say otherwise. A text
// without three parts, or with a part that is no number when its turn comes, ranks as the older;
// the first argument is tested first, so two different malformed texts give 1.
int compareVersion(std::string_view first, std::string_view second) {
    if (first == second) return 0;
    const auto a = split(first, '.');
    const auto b = split(second, '.');
    if (a.size() != 3) return 1;
    if (b.size() != 3) return -1;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto x = Convert::asNumber(a[i]);
        if (!x) return 1;
        const auto y = Convert::asNumber(b[i]);
        if (!y) return -1;
        if (*x < *y) return 1;
        if (*x > *y) return -1;
    }
    return 0;
}

// The native version is judged before the script version, so a file that needs a newer client
// never leads to a download.
Diff diffVersion(const VersionFile& oldFile, const VersionFile& newFile) {
    Diff d;
    if (compareVersion(oldFile.vernative.value_or(""), newFile.vernative.value_or("")) == 1) {
        d.kind = Diff::Kind::NewClient;
        return d;
    }
    const std::string was = oldFile.verscript.value_or("");
    const std::string is = newFile.verscript.value_or("");
    const int script = compareVersion(was, is);
    if (script == 0) {
        d.kind = Diff::Kind::UpToDate;
        return d;
    }
    // The second test catches texts that compareVersion can still rank as newer: 1.0.3 against
    // 2.0.x gives 1 from the first part alone.
    if (script == -1 || !isVersion(is)) {
        d.kind = Diff::Kind::Older;
        return d;
    }
    d.kind = Diff::Kind::Update;
    for (const auto& [file, a] : newFile.archives) {
        auto it = oldFile.archives.find(file);
        // The same size and MD5 mean nothing to fetch; a changed folder alone does not count. An
        // archive that only the old file names is not looked at.
        if (it != oldFile.archives.end() && it->second.size == a.size && it->second.md5 == a.md5) continue;
        d.files[file] = a.md5;
        d.totalBytes += Convert::wholeOr(a.size, 0);
    }
    return d;
}

void load() {
    State& s = st();
    // Tick and transfer are stopped while their handles are still known; the reset below forgets
    // them.
    stopTick();
    if (s.request) platform::Http::cancel(s.request);
    s = State{};
    platform::HostBridge::registerCallback("__asyncDownloadProgress", [](const platform::BridgeArgs& a) {
        asyncDownloadProgress(a.values.size() > 0 ? a.values[0].integer() : 0,
                              a.values.size() > 1 ? a.values[1].integer() : 0);
    });
    platform::HostBridge::registerCallback("__asyncDownloadFail", [](const platform::BridgeArgs&) { asyncDownloadFail(); });
    platform::HostBridge::registerCallback("__asyncDownloadComplete",
                                           [](const platform::BridgeArgs&) { asyncDownloadComplete(); });
}

void procedureInit() {
    State& s = st();
    s.downloadStatus = DOWNLOAD_DONE;
    s.procedure = procedureBody();
    s.download = downloadBody();
}

void start() {
    State& s = st();
    if (s.ticking) return;  // the procedure never runs twice in one run
    procedureInit();
    s.tipTime = 0;
    s.ticking = true;
    s.tickHandle = engine::Director::instance().scheduler().schedule([](double) { tick(); }, TICK_SECONDS);
}

bool ticking() { return st().ticking; }

void tick() {
    State& s = st();
    StartUp::Globals& g = StartUp::globals();
    if (!g.preDownloaded) {
        switch (s.procedure.resume()) {
            case RESULT_FAIL:
                failed();
                return;
            case RESULT_NEW_CLIENT:
                stopTick();
                GlobalSystem::alertDownLoad();
                return;
            case RESULT_RESTART:
                stopTick();
                StartUp::setStatus("更新成功");
                GlobalSystem::restart();
                return;
            case RESULT_START:
                // Ticks end before the event goes out, so the handlers of GAME_START do not run
                // beside the update.
                stopTick();
                StartUp::setStatus("更新成功");
                EventManager::dispatchGameEvent(EventDefines::GAME_START);
                if (StartUp::hooks().adsActivate) StartUp::hooks().adsActivate();
                if (StartUp::hooks().adsGetClick) StartUp::hooks().adsGetClick();
                return;
            default:
                break;
        }
    }
    // The procedure may have set both flags in this very tick, so the download can begin without
    // waiting for another.
    if (g.isDownloaded && s.ticking) {
        const int code = s.download.resume();
        s.tipTime += TICK_SECONDS;
        if (s.tipTime >= TIP_SECONDS) {
            StartUp::showTip();
            s.tipTime = 0;
        }
        if (code == RESULT_FAIL && s.ticking) failed();
    }
}

void asyncDownloadProgress(int64_t done, int64_t total) {
    // 50 of 200 bytes gives 25. A total of 0 or below leaves the bar where it is and avoids a
    // division by zero.
    if (total > 0) StartUp::setProgress(static_cast<float>(static_cast<double>(done) * 100.0 / static_cast<double>(total)));
}
void asyncDownloadFail() { st().downloadStatus = DOWNLOAD_FAILED; }
void asyncDownloadComplete() { st().downloadStatus = DOWNLOAD_DONE; }
int downloadStatus() { return st().downloadStatus; }

const std::map<std::string, std::string>& filelist() { return st().filelist; }

void approveDownload() { StartUp::globals().isDownloaded = true; }

}  // namespace ResourceUpdate
