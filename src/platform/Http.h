#pragma once
// HTTP client of the client. Requests run in the background of curl's multi interface: a new
// request is started at once, and poll() (at the start and at the end of every frame) moves
// every transfer on, without waiting, until each waits on the network; completions and progress
// run on the thread that calls poll(). So a request to a nearby peer is answered within the
// frame it was sent in. Only the synchronous download blocks, where the caller wants it to.
// Nothing here logs a request body or a query string: both may carry passwords and tokens.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct HttpResponse {
    int error = 0;          // 0 ok; otherwise a curl code or one of Http::Error*
    std::string errorText;  // empty when ok
    long status = 0;        // HTTP status; 0 when no reply came
    std::string body;       // the reply body, also for a 4xx/5xx status

    bool ok() const { return error == 0; }
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpCallback = std::function<void(const HttpResponse&)>;

namespace Http {

using RequestId = int64_t;  // 0 is never a request

// Our own error codes, above every curl code.
inline constexpr int ErrorHttpStatus = 1000;  // the server answered 4xx or 5xx
inline constexpr int ErrorBadInput = 1001;    // unusable URL, header or argument
inline constexpr int ErrorFile = 1002;        // the target file could not be written

// The reply passed the size its request may have: curl's own code for it (63), so that it counts
// as the failed transfer it is, as any other curl code does.
inline constexpr int ErrorTooLarge = 63;

// The most a reply may hold: every web-service reply, and a download whose size nothing names.
// Far above the largest the client reads (a server list, a version file), far below what would
// strain it: anyone on the path of a plain-HTTP request could otherwise feed it without end.
// A reply past its bound ends as that request's failure, and nothing of it is kept.
inline constexpr int64_t kMaxReplyBytes = int64_t{4} << 20;

inline constexpr double kDefaultTimeoutSeconds = 30;

// The slowest an asynchronous download may run, on average over its stall window, before it fails
// as a stalled one: a peer that trickles a byte a second never stalls, and would hold the update
// without end. A CDN serves hundreds of times faster than this even over a poor mobile link.
inline constexpr long kMinDownloadBytesPerSecond = 1024;

// Starts a request (its connection is opened and the request written as far as the network
// allows before this returns; while libcurl is still being opened ahead, see preload(), it is kept
// and started, in the order made, by the first poll() or waitForEnd() after libcurl is open); the
// callback runs once from a later poll(), unless the request is cancelled. A time-out of 0 or less means the default. Bad input is reported through the
// callback as well, from the next poll(), so callers have one path for failures.
RequestId get(const std::string& url, const HttpHeaders& headers, HttpCallback callback,
              double timeoutSeconds = kDefaultTimeoutSeconds);
RequestId post(const std::string& url, const HttpHeaders& headers, const std::string& body,
               HttpCallback callback, double timeoutSeconds = kDefaultTimeoutSeconds);

// Drops a request; its callbacks never run. False when it is unknown or already finished.
bool cancel(RequestId id);

// Moves every transfer on until each waits on the network (never waiting itself) and runs the
// completions and progress reports that are due. Safe to call from a completion (does nothing
// then).
void poll();
// Waits at most `seconds`, moving the transfers on (and starting those that waited for libcurl
// as soon as it is open), and returns as soon as one has ended (its result waits for the next
// poll()); false when none ended in that time.
bool waitForEnd(double seconds);
// Starts opening libcurl on a thread of its own, so that the client's thread goes on meanwhile
// (requests made before it is open wait for it, see get()); the program calls it at its start
// without a window, else once its window is open (a thread started before would slow the
// window's set-up, see app/main.cpp).
void preload();
// Waits for preload()'s thread to end, at once when there is none. A process must not exit while
// it runs: the exit tears down the libraries (OpenSSL's) the thread is still setting up.
void endPreload();

// Requests started and not yet completed or cancelled.
std::size_t pending();

// Downloads into a file and returns when done. The file appears only when the whole body
// arrived with a 2xx status; a failed attempt leaves no file behind. A body of more than
// `maxBytes` fails the download.
HttpResponse downloadSync(const std::string& url, const std::string& file,
                          double timeoutSeconds = kDefaultTimeoutSeconds, int64_t maxBytes = kMaxReplyBytes);

using ProgressCallback = std::function<void(int64_t now, int64_t total)>;
using DoneCallback = std::function<void(bool ok, const std::string& error)>;

// Downloads into a file in the background. Progress is reported from poll() whenever more
// bytes have arrived (total is 0 while unknown); onDone runs once at the end. The transfer
// fails as a stalled one when fewer than kMinDownloadBytesPerSecond arrive a second over the
// given seconds (0 or less: the default), however long the whole file takes at a speed above
// that, and when the body passes `maxBytes` (the size the caller knows the file has).
RequestId downloadAsync(const std::string& url, const std::string& file, ProgressCallback onProgress,
                        DoneCallback onDone, double stallSeconds = kDefaultTimeoutSeconds,
                        int64_t maxBytes = kMaxReplyBytes);

// Percent-encodes a query value: everything but letters, digits, '-', '.', '_' and '~'.
std::string encode(std::string_view value);
// "k1=v1&k2=v2" with every value encoded, in the given order.
std::string buildQuery(const std::vector<std::pair<std::string, std::string>>& members);

// A query value as it stands, for the peers that read their values unescaped (a unique code's
// ':', a mark's commas, a value an SDK encoded already). Only the bytes that no address can
// carry are percent-encoded (controls, space, DEL and '#', which would end the address), so that
// the request goes out at all; everything else, '%', '&' and '=' included, is left as it is.
std::string asIs(std::string_view value);
// "k1=v1&k2=v2" with every value as it stands (asIs), in the given order.
std::string buildQueryAsIs(const std::vector<std::pair<std::string, std::string>>& members);

// Told the method ("GET", "POST", "download") and the address of every request as it starts, in
// the order started. Tests read from it the order in which the client sent its requests: over
// concurrent connections they may reach a peer in another. None by default; reset() keeps it.
using StartObserver = std::function<void(const std::string& method, const std::string& url)>;
void observeStarts(StartObserver observer);

// Drops every request without running its callbacks; back to the state at start.
void reset();
inline void load() { reset(); }

}  // namespace Http

}  // namespace platform
