#pragma once
// The stand-in for the game's web service and its CDN, over HTTP on 127.0.0.1 only.
//
// Web service: POST "version" (version code, web-service address and CDN list), GET
// "notice_<channel>.html", POST "loss" (funnel steps, recorded), and the login, account, server
// list, binding and password endpoints of LoginService, the channels' bill numbers of PayService, the invitation and report paths of ActivityService, the weekly oil-field ranking of GuardRankService. CDN: "cdn/<n>/" is the n-th CDN
// base (1-based); under it "version_<code>.txt" and "<code>/<archive>". Every request is
// recorded as sent: method, scheme, host, path, query and body. Tests start it in-process on port 0 and read the bound port.

#include "ActivityService.h"
#include "Cdn.h"
#include "GuardRankService.h"
#include "LoginService.h"
#include "PayService.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

struct VersionReply {
    int code = 0;
    std::string version = "1";
    // Empty: this service's own address. `sendUrl` false leaves the member out.
    std::string url;
    bool sendUrl = true;
    std::string updateUrl = "127.0.0.1/download.html";
    // Empty: the first two CDNs of this service.
    std::vector<std::string> cdn;
    bool sendCdn = true;
    // Empty: this service's own address, which also serves the activity paths.
    std::string activeUrl;
    std::optional<std::string> payUrl;
    std::optional<int> build;
    // Sent as the whole body when set (a broken reply).
    std::optional<std::string> rawBody;
};

// One request as it reached the service. The service speaks plain HTTP only: a request the client
// sends over https fails at its handshake, and is recorded with the scheme "https" and the address
// it reached, all else of it being encrypted.
struct RecordedRequest {
    std::string method;  // "POST", "GET"; empty over https
    std::string scheme;  // "http", or "https" for a TLS handshake
    std::string host;    // the Host header as sent: "127.0.0.1:<port>"; over https the address reached
    std::string path;    // as sent, still encoded, without the query
    std::string rawQuery;                                     // as sent, still encoded
    std::vector<std::pair<std::string, std::string>> params;  // the query's members, decoded, in the order sent
    std::string body;                                         // as sent

    // The first value of the query key, or nothing.
    std::optional<std::string> param(std::string_view key) const;
    // The address as the client wrote it: scheme "://" host path, then "?" and the query if any.
    std::string url() const;
};

class WebService {
public:
    WebService();
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Binds 127.0.0.1 (port 0: any free port) and serves in the background; gives the bound
    // port, or -1 when the port cannot be bound.
    int start(int port = 0);
    void stop();
    int port() const;

    // The web-service base as the client keeps it: host and path without scheme, ending in "/".
    std::string base() const;
    // "http://127.0.0.1:<port>/cdn/<n>/".
    std::string cdnBase(int n) const;

    void setVersionReply(VersionReply reply);
    // While on, funnel reports are recorded when they arrive and answered only once it is off
    // again (or the service stops): a service that is slow to answer.
    void holdFunnelReplies(bool hold);
    Cdn& cdn();
    LoginService& login();
    PayService& pay();
    ActivityService& activity();
    GuardRankService& guardRank();

    std::vector<RecordedRequest> requests() const;
    // The requests to one path ("/loss"), oldest first.
    std::vector<RecordedRequest> requests(std::string_view path) const;
    // The `step` values of the funnel reports, oldest first.
    std::vector<std::string> funnelSteps() const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace standin
