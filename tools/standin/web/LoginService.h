#pragma once
// The stand-in's own-account service: the login, registration, server list, binding and
// password endpoints of the game's web service, answering with JSON objects of "code" and
// "content". Accounts live in a JSON file of the scenario folder (rewritten after each change);
// passwords arrive scrambled, are read with the client's table and kept only as salted SHA-256
// digests. Every login hands out the game server's throwaway uid and secret.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

struct GameServerInfo {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string uid;
    std::string secret;
};

struct WebRegion {
    int id = 0;
    std::string name;
    int state = 0;
};

struct WebAccount {
    std::string openid;
    std::string account;   // empty for a visitor
    std::string password;  // "salt$sha256hex", empty when none
    std::string mail;
    bool visitor = false;
    std::string social;            // "<channel>:<user>" of a sign-on account
    std::vector<std::string> merged;  // names of more roles after a server merge
};

class LoginService {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    // Reads the accounts file (missing: starts empty and creates it on the first change).
    bool loadFile(const std::string& file, std::string* error = nullptr);
    // Keeps everything in memory (tests).
    void useMemory();
    void setGameServer(GameServerInfo info);
    void setRegions(std::vector<WebRegion> regions, int defaultRegion);
    std::vector<WebRegion> regions() const;
    int defaultRegion() const;

    // A scripted answer for a path ("/login"): the code alone, or a raw body. Empty removes.
    void forceCode(const std::string& path, std::optional<int> code);
    void forceBody(const std::string& path, std::optional<std::string> body);

    // Adds an account directly (tests); a plain password is digested here.
    void addAccount(WebAccount account, const std::string& plainPassword = "");
    std::optional<WebAccount> findByName(const std::string& account) const;
    std::optional<WebAccount> findByOpenId(const std::string& openid) const;
    // Every account, oldest first (tests).
    std::vector<WebAccount> accounts() const;

    // Whether the path is one of this service's; its reply body.
    static bool handles(const std::string& path);
    std::string reply(const std::string& path, const Params& params);

    static std::string digest(const std::string& plain, const std::string& salt = "");
    static bool matches(const std::string& stored, const std::string& plain);

private:
    std::string replyLocked(const std::string& path, const Params& params);
    void save();
    WebAccount* byName(const std::string& name);
    WebAccount* byOpenId(const std::string& openid);
    WebAccount* bySocial(const std::string& key);
    std::string newOpenId();

    mutable std::mutex m_mutex;
    std::string m_file;
    std::vector<WebAccount> m_accounts;
    std::vector<WebRegion> m_regions;
    int m_defaultRegion = 0;
    GameServerInfo m_game;
    std::map<std::string, int> m_forcedCode;
    std::map<std::string, std::string> m_forcedBody;
    unsigned m_counter = 0;
};

}  // namespace standin
