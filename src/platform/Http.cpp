#include "platform/Http.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Md5.h"
#include "platform/RuntimeLibrary.h"

#include <curl/curl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace Http {

namespace {

// libcurl, opened when first needed rather than linked, so that loading it and the libraries of
// every protocol it knows (the client speaks HTTP and HTTPS only) keeps off the path to the first
// frame: preload() opens it on a thread of its own while the client starts. A request made before
// that thread is done waits for it without holding the client's thread, which draws meanwhile;
// it starts at the first poll after, in the order made. Its run-time name is fixed by its ABI.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_timeout) multi_timeout = nullptr;
    decltype(&curl_multi_wait) multi_wait = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

struct Loader {
    std::once_flag once;
    Curl lib;
    bool ok = false;
    std::thread ahead;  // preload's
    std::mutex m;
    std::condition_variable done;
    bool opened = false;  // under m: open() has ended, on whichever thread

    ~Loader() {
        if (ahead.joinable()) ahead.join();
    }
    // True once the library is open or known not to open; waits at most `seconds` for that.
    bool hasOpened(double seconds = 0) {
        std::unique_lock lock(m);
        if (seconds > 0) done.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return opened; });
        return opened;
    }
    void open() {
        std::call_once(once, [this] {
            RuntimeLibrary so("libcurl.so.4");
            auto get = [&](auto& f, const char* name) { so.bind(f, name); };
            get(lib.global_init, "curl_global_init");
            get(lib.easy_init, "curl_easy_init");
            get(lib.easy_cleanup, "curl_easy_cleanup");
            get(lib.easy_setopt, "curl_easy_setopt");
            get(lib.easy_getinfo, "curl_easy_getinfo");
            get(lib.easy_strerror, "curl_easy_strerror");
            get(lib.easy_perform, "curl_easy_perform");
            get(lib.multi_init, "curl_multi_init");
            get(lib.multi_cleanup, "curl_multi_cleanup");
            get(lib.multi_add_handle, "curl_multi_add_handle");
            get(lib.multi_remove_handle, "curl_multi_remove_handle");
            get(lib.multi_perform, "curl_multi_perform");
            get(lib.multi_info_read, "curl_multi_info_read");
            get(lib.multi_timeout, "curl_multi_timeout");
            get(lib.multi_wait, "curl_multi_wait");
            get(lib.slist_append, "curl_slist_append");
            get(lib.slist_free_all, "curl_slist_free_all");
            ok = so.ok();
            if (!ok) Log::writef("Http: cannot use libcurl.so.4: {}", so.why());
            // Its set-up, which starts the TLS library and reads that library's configuration
            // file, is done here too, off the client's thread.
            else ok = lib.global_init(CURL_GLOBAL_DEFAULT) == 0;
            std::lock_guard lock(m);
            opened = true;
        });
        done.notify_all();
    }
};

Loader& loader() {
    static Loader l;
    return l;
}

// Only called once globalInit() said the library is there.
const Curl& lib() { return loader().lib; }


struct Request {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string method;
    std::string logUrl;
    std::string postBody;
    HttpCallback callback;

    // Downloads write to "<file>.part" and rename on success, so a failed transfer never
    // leaves a file under the real name.
    bool download = false;
    std::string file;
    std::string partFile;
    std::FILE* out = nullptr;
    bool writeFailed = false;
    ProgressCallback onProgress;
    DoneCallback onDone;
    int64_t now = 0;
    int64_t total = 0;
    int64_t reportedNow = -1;
    int64_t reportedTotal = -1;

    // The most the body may hold; past it the transfer is ended.
    int64_t maxBytes = kMaxReplyBytes;
    int64_t taken = 0;  // body bytes taken so far
    bool tooLarge = false;

    // Made while libcurl was still opening: sets the handle up once it is open.
    std::function<bool(Request&)> setUp;
    bool waiting = false;

    bool inMulti = false;
    bool finished = false;  // the transfer has ended (or never started); result is set
    HttpResponse result;
    std::string received;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Request() {
        if (out) std::fclose(out);
        if (!partFile.empty()) std::remove(partFile.c_str());
        if (easy) lib().easy_cleanup(easy);
        if (headerList) lib().slist_free_all(headerList);
    }
};

struct State {
    CURLM* multi = nullptr;
    std::map<RequestId, std::unique_ptr<Request>> requests;
    RequestId nextId = 1;
    bool waiting = false;  // some request waits for libcurl to open
    bool polling = false;
    StartObserver observer;

    ~State() {
        requests.clear();
        if (multi) lib().multi_cleanup(multi);
    }
};

bool globalInit() {
    loader().open();
    return loader().ok;
}

// Whether a request can be set up now without waiting for libcurl: it is open or known not to
// open, or it was not opened ahead (preload), in which case it is opened here.
bool libraryReady() {
    Loader& l = loader();
    if (!l.ahead.joinable()) {
        l.open();
        return true;
    }
    return l.hasOpened();
}

State& state() {
    static State s;
    return s;
}

CURLM* multi() {
    State& s = state();
    if (!s.multi && globalInit()) s.multi = lib().multi_init();
    return s.multi;
}

// The address as it may be logged: no credentials, no query, no fragment.
std::string loggable(const std::string& url) {
    std::string u = url.substr(0, url.find_first_of("?#"));
    auto scheme = u.find("://");
    std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    auto hostEnd = u.find('/', hostStart);
    auto at = u.rfind('@', hostEnd == std::string::npos ? u.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart) u.erase(hostStart, at + 1 - hostStart);
    return u;
}

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool hasControlOrSpace(std::string_view s) {
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F) return true;
    return false;
}

// Empty when usable, otherwise why not.
std::string checkUrl(const std::string& url) {
    if (url.empty()) return "empty URL";
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
        return "URL is not http:// or https://";
    if (hasControlOrSpace(url)) return "URL holds spaces or control characters";
    return {};
}

std::string checkHeaders(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (name.empty() || hasControlOrSpace(name) || name.find(':') != std::string::npos)
            return "bad header name";
        for (unsigned char c : value)
            if (c == '\r' || c == '\n' || c == 0) return "bad value of header " + name;
    }
    return {};
}

long millis(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) seconds = kDefaultTimeoutSeconds;
    return static_cast<long>(std::min(seconds, 86400.0) * 1000.0);
}

static_assert(ErrorTooLarge == CURLE_FILESIZE_EXCEEDED);

// False, with the request marked, when `n` more bytes would take the body past its bound: the
// write callback then takes nothing, which ends the transfer at once.
bool within(Request& r, size_t n) {
    if (static_cast<uint64_t>(r.taken) + n > static_cast<uint64_t>(r.maxBytes)) {
        r.tooLarge = true;
        return false;
    }
    r.taken += static_cast<int64_t>(n);
    return true;
}

size_t writeToString(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    if (!within(*r, size * count)) return 0;
    r->received.append(data, size * count);
    return size * count;
}

size_t writeToFile(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    if (!within(*r, size * count)) return 0;
    size_t n = std::fwrite(data, 1, size * count, r->out);
    if (n != size * count) r->writeFailed = true;
    return n;
}

int onTransferInfo(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* r = static_cast<Request*>(user);
    r->now = static_cast<int64_t>(dlNow);
    r->total = static_cast<int64_t>(dlTotal);
    return 0;
}

// Takes the request's address and bound; false (with result set) when they cannot be used.
bool check(Request& r, const std::string& url, const HttpHeaders& headers, int64_t maxBytes = kMaxReplyBytes) {
    r.logUrl = loggable(url);
    r.maxBytes = std::max<int64_t>(0, maxBytes);
    std::string bad = checkUrl(url);
    if (bad.empty()) bad = checkHeaders(headers);
    if (!bad.empty()) {
        r.result.error = ErrorBadInput;
        r.result.errorText = bad;
        return false;
    }
    return true;
}

// Sets up the easy handle of a checked request; false (with result set) when it cannot be done.
bool prepare(Request& r, const std::string& url, const HttpHeaders& headers, double timeoutSeconds,
             bool stallOnly) {
    if (!globalInit() || !(r.easy = lib().easy_init())) {
        r.result.error = CURLE_FAILED_INIT;
        r.result.errorText = "HTTP client unavailable";
        return false;
    }
    CURL* e = r.easy;
    lib().easy_setopt(e, CURLOPT_URL, url.c_str());
    lib().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    lib().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    lib().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    lib().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    lib().easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorBuffer);
    lib().easy_setopt(e, CURLOPT_PRIVATE, &r);
    // A length announced past the bound fails before any of the body is read (0 would mean no
    // bound to curl: an empty bound is kept by the write callbacks alone).
    if (r.maxBytes > 0) lib().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    if (stallOnly) {
        long ms = millis(timeoutSeconds);
        lib().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        lib().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, kMinDownloadBytesPerSecond);
        lib().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, ms / 1000));
    } else {
        lib().easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(timeoutSeconds));
    }
    for (const auto& [name, value] : headers) {
        std::string line = name + ": " + value;
        if (value.empty()) line = name + ";";  // curl's form for a header with an empty value
        r.headerList = lib().slist_append(r.headerList, line.c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    r.headerList = lib().slist_append(r.headerList, "Expect:");
    lib().easy_setopt(e, CURLOPT_HTTPHEADER, r.headerList);
    return true;
}

bool prepareDownload(Request& r, const std::string& file) {
    if (file.empty()) {
        r.result.error = ErrorBadInput;
        r.result.errorText = "empty file name";
        return false;
    }
    r.download = true;
    r.file = file;
    std::string part = file + ".part";
    // Readable by its owner only, as every file of the writable folder.
    const int fd = FileSystem::openOwnerOnly(part);
    r.out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !r.out) ::close(fd);
    if (!r.out) {
        r.result.error = ErrorFile;
        r.result.errorText = "cannot write " + file;
        return false;
    }
    r.partFile = part;
    lib().easy_setopt(r.easy, CURLOPT_WRITEFUNCTION, writeToFile);
    lib().easy_setopt(r.easy, CURLOPT_WRITEDATA, &r);
    return true;
}

void logFailure(const Request& r) {
    Log::writef("Http: {} {} failed: {} ({})", r.method, r.logUrl, r.result.errorText, r.result.error);
}

// Turns the ended transfer into its result; for downloads, puts the file in place.
void finish(Request& r, CURLcode code) {
    HttpResponse& res = r.result;
    if (r.easy) lib().easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &res.status);
    if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // Nothing of it is kept: not the body nor its memory (the file's part goes with the
        // request).
        std::string().swap(r.received);
        res.error = ErrorTooLarge;
        res.errorText = "reply larger than " + std::to_string(r.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        res.error = code;
        res.errorText = r.errorBuffer[0] ? std::string(r.errorBuffer) : lib().easy_strerror(code);
        if (r.writeFailed) {
            res.error = ErrorFile;
            res.errorText = "cannot write " + r.file;
        }
    } else if (res.status >= 400 || (r.download && (res.status < 200 || res.status >= 300))) {
        res.error = ErrorHttpStatus;
        res.errorText = "HTTP status " + std::to_string(res.status);
    }
    if (!r.download && res.error != ErrorTooLarge) res.body = std::move(r.received);
    if (r.download) {
        bool closed = std::fclose(r.out) == 0;
        r.out = nullptr;
        if (res.error == 0 && !closed) {
            res.error = ErrorFile;
            res.errorText = "cannot write " + r.file;
        }
        if (res.error == 0) {
            if (std::rename(r.partFile.c_str(), r.file.c_str()) == 0) {
                r.partFile.clear();
            } else {
                res.error = ErrorFile;
                res.errorText = "cannot write " + r.file;
            }
        }
    }
    if (res.error != 0) logFailure(r);
}

void drive();

// Puts a request that was set up (or failed to be) under way; its outcome is reported from a poll.
void begin(Request& r, bool prepared) {
    if (prepared) {
        CURLM* m = multi();
        if (m && lib().multi_add_handle(m, r.easy) == CURLM_OK) {
            r.inMulti = true;
        } else {
            r.result.error = CURLE_FAILED_INIT;
            r.result.errorText = "HTTP client unavailable";
            prepared = false;
        }
    }
    if (!prepared) {
        // Reported from the next poll, like every other outcome.
        r.finished = true;
        logFailure(r);
    }
}

// The requests made while libcurl was opening, once it is open, in the order made.
void startWaiting() {
    State& s = state();
    if (!s.waiting || !libraryReady()) return;
    s.waiting = false;
    for (auto& [id, r] : s.requests) {
        if (!r->waiting) continue;
        r->waiting = false;
        const auto setUp = std::move(r->setUp);
        begin(*r, setUp(*r));
    }
    drive();
}

// A checked request (`checked` false: its check failed) is set up with `setUp` and started, or,
// while libcurl is still opening, kept to be started once it is.
RequestId start(std::unique_ptr<Request> r, const std::string& url, bool checked,
                 std::function<bool(Request&)> setUp) {
    State& s = state();
    r->id = s.nextId++;
    if (s.observer) s.observer(r->method, url);
    const RequestId id = r->id;
    if (checked && (s.waiting || !libraryReady())) {
        r->setUp = std::move(setUp);
        r->waiting = true;
        s.waiting = true;
        s.requests.emplace(id, std::move(r));
        startWaiting();  // the library may have opened since the last poll
        return id;
    }
    const bool prepared = checked && setUp(*r);
    begin(*r, prepared);
    s.requests.emplace(id, std::move(r));
    // Under way at once: a local peer may have answered by the end of this frame.
    if (prepared) drive();
    return id;
}

void detach(Request& r) {
    if (r.inMulti && state().multi) lib().multi_remove_handle(state().multi, r.easy);
    r.inMulti = false;
}

void deliver(Request& r) {
    try {
        if (r.download) {
            if (r.onDone) r.onDone(r.result.error == 0, r.result.errorText);
        } else if (r.callback) {
            r.callback(r.result);
        }
    } catch (const std::exception& e) {
        Log::writef("Http: completion of {} {} failed: {}", r.method, r.logUrl, e.what());
    } catch (...) {
        Log::writef("Http: completion of {} {} failed", r.method, r.logUrl);
    }
}

void reportProgress(RequestId id) {
    State& s = state();
    auto it = s.requests.find(id);
    if (it == s.requests.end()) return;
    Request& r = *it->second;
    if (!r.download || !r.onProgress) return;
    if (r.now == r.reportedNow && r.total == r.reportedTotal) return;
    if (r.now == 0 && r.total == 0) return;
    r.reportedNow = r.now;
    r.reportedTotal = r.total;
    ProgressCallback cb = r.onProgress;  // the request may be cancelled from inside
    try {
        cb(r.now, r.total);
    } catch (const std::exception& e) {
        Log::writef("Http: progress of {} failed: {}", r.logUrl, e.what());
    } catch (...) {
        Log::writef("Http: progress of {} failed", r.logUrl);
    }
}

// Moves every transfer on until each waits on the network: curl is called again while it has
// work due at once or one of its sockets is ready, so a connect, the request and a reply that
// is already back are all handled in one go. Bounded, so that a flood of data cannot hold the
// frame. Ended transfers get their result; their callbacks run from poll().
void drive() {
    State& s = state();
    if (!s.multi) return;
    constexpr int kMaxRounds = 64;
    for (int round = 0; round < kMaxRounds; ++round) {
        int running = 0;
        lib().multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* msg = lib().multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            lib().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* r = reinterpret_cast<Request*>(priv);
            if (!r) continue;
            const CURLcode code = msg->data.result;
            detach(*r);
            r->finished = true;
            finish(*r, code);
        }
        if (running == 0) return;
        long due = -1;
        lib().multi_timeout(s.multi, &due);
        if (due == 0) continue;
        int ready = 0;
        if (lib().multi_wait(s.multi, nullptr, 0, 0, &ready) != CURLM_OK || ready == 0) return;
    }
}

}  // namespace

RequestId get(const std::string& url, const HttpHeaders& headers, HttpCallback callback,
              double timeoutSeconds) {
    auto r = std::make_unique<Request>();
    r->method = "GET";
    r->callback = std::move(callback);
    const bool checked = check(*r, url, headers);
    return start(std::move(r), url, checked, [url, headers, timeoutSeconds](Request& q) {
        if (!prepare(q, url, headers, timeoutSeconds, false)) return false;
        lib().easy_setopt(q.easy, CURLOPT_HTTPGET, 1L);
        lib().easy_setopt(q.easy, CURLOPT_WRITEFUNCTION, writeToString);
        lib().easy_setopt(q.easy, CURLOPT_WRITEDATA, &q);
        return true;
    });
}

RequestId post(const std::string& url, const HttpHeaders& headers, const std::string& body,
               HttpCallback callback, double timeoutSeconds) {
    auto r = std::make_unique<Request>();
    r->method = "POST";
    r->callback = std::move(callback);
    r->postBody = body;
    const bool checked = check(*r, url, headers);
    return start(std::move(r), url, checked, [url, headers, timeoutSeconds](Request& q) {
        if (!prepare(q, url, headers, timeoutSeconds, false)) return false;
        lib().easy_setopt(q.easy, CURLOPT_POST, 1L);
        lib().easy_setopt(q.easy, CURLOPT_POSTFIELDS, q.postBody.data());
        lib().easy_setopt(q.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(q.postBody.size()));
        lib().easy_setopt(q.easy, CURLOPT_WRITEFUNCTION, writeToString);
        lib().easy_setopt(q.easy, CURLOPT_WRITEDATA, &q);
        return true;
    });
}

RequestId downloadAsync(const std::string& url, const std::string& file, ProgressCallback onProgress,
                        DoneCallback onDone, double stallSeconds, int64_t maxBytes) {
    auto r = std::make_unique<Request>();
    r->method = "download";
    r->onProgress = std::move(onProgress);
    r->onDone = std::move(onDone);
    r->download = true;  // failures before the start still go to onDone
    const bool checked = check(*r, url, {}, maxBytes);
    return start(std::move(r), url, checked, [url, file, stallSeconds](Request& q) {
        if (!prepare(q, url, {}, stallSeconds, true) || !prepareDownload(q, file)) return false;
        lib().easy_setopt(q.easy, CURLOPT_NOPROGRESS, 0L);
        lib().easy_setopt(q.easy, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
        lib().easy_setopt(q.easy, CURLOPT_XFERINFODATA, &q);
        return true;
    });
}

HttpResponse downloadSync(const std::string& url, const std::string& file, double timeoutSeconds,
                          int64_t maxBytes) {
    Request r;
    r.method = "download";
    r.download = true;
    if (!check(r, url, {}, maxBytes) || !prepare(r, url, {}, timeoutSeconds, false) || !prepareDownload(r, file)) {
        logFailure(r);
        return r.result;
    }
    CURLcode code = lib().easy_perform(r.easy);
    finish(r, code);
    return r.result;
}

bool cancel(RequestId id) {
    State& s = state();
    auto it = s.requests.find(id);
    if (it == s.requests.end()) return false;
    detach(*it->second);
    s.requests.erase(it);
    return true;
}

void preload() {
    Loader& l = loader();
    if (l.ahead.joinable()) return;
    // The calling thread's log buffer is made first: a thread's first one registers its clean-up
    // with the dynamic loader, whose lock the thread below holds for the whole of its load.
    { Log::detail::LineBuffer made; }
    // The digest's library first: a digest the client's thread made while libcurl loads here would
    // otherwise open that library itself, and wait for the whole of libcurl's load to do so.
    l.ahead = std::thread([&l] {
        Md5::open();
        l.open();
    });
    // Not on the calling thread's processor: that thread stays busy with the start, and a thread
    // made beside it waited there (1.5 to 2.5 ms) until the scheduler moved it elsewhere.
    cpu_set_t others;
    if (const int here = sched_getcpu(); here >= 0 && sched_getaffinity(0, sizeof others, &others) == 0) {
        CPU_CLR(here, &others);
        if (CPU_COUNT(&others) > 0) pthread_setaffinity_np(l.ahead.native_handle(), sizeof others, &others);
    }
}

void endPreload() {
    if (Loader& l = loader(); l.ahead.joinable()) l.ahead.join();
}

void poll() {
    State& s = state();
    if (s.polling || s.requests.empty()) return;
    s.polling = true;

    startWaiting();
    drive();

    // Callbacks may start, cancel or reset requests: work from a list of ids, look each up anew.
    std::vector<RequestId> ids;
    ids.reserve(s.requests.size());
    for (const auto& [id, r] : s.requests) ids.push_back(id);
    for (RequestId id : ids) reportProgress(id);
    for (RequestId id : ids) {
        auto it = s.requests.find(id);
        if (it == s.requests.end() || !it->second->finished) continue;
        std::unique_ptr<Request> r = std::move(it->second);
        s.requests.erase(it);
        deliver(*r);
    }
    s.polling = false;
}

bool waitForEnd(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    State& s = state();
    for (;;) {
        for (const auto& [id, r] : s.requests)
            if (r->finished) return true;
        const double left = std::chrono::duration<double>(end - Clock::now()).count();
        if (left <= 0) return false;
        if (s.waiting && !s.polling) {
            // Until libcurl is open, then the requests that waited for it go out.
            if (loader().hasOpened(left)) startWaiting();
            continue;
        }
        if (!s.multi || s.requests.empty() || s.polling) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
            return false;
        }
        // Wakes when a socket is ready or curl has work due, and moves the transfers on.
        int ready = 0;
        lib().multi_wait(s.multi, nullptr, 0, std::max(1, static_cast<int>(std::ceil(left * 1000))), &ready);
        drive();
    }
}

std::size_t pending() { return state().requests.size(); }

void observeStarts(StartObserver observer) { state().observer = std::move(observer); }

void reset() {
    State& s = state();
    for (auto& [id, r] : s.requests) detach(*r);
    s.requests.clear();
    s.waiting = false;
}

std::string encode(std::string_view value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

std::string asIs(std::string_view value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (c <= 0x20 || c == 0x7F || c == '#') {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string buildQueryAsIs(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out;
    for (const auto& [key, value] : members) {
        if (!out.empty()) out.push_back('&');
        out += key;
        out.push_back('=');
        out += asIs(value);
    }
    return out;
}

std::string buildQuery(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out;
    for (const auto& [key, value] : members) {
        if (!out.empty()) out.push_back('&');
        out += encode(key);
        out.push_back('=');
        out += encode(value);
    }
    return out;
}

}  // namespace Http

}  // namespace platform
