/*
 * Plays the account server: regions, visitor and named accounts, platform sign-on, mail and
 * password changes. reply() takes the lock, lets a scripted body or code answer first and
 * otherwise hands over to replyLocked(), which picks the branch by path. The private helpers and
 * save() take no lock and count on the caller holding it. A branch that changes an account calls
 * save() before it answers, which rewrites the whole file, or does nothing while m_file is empty.
 */
#include "LoginService.h"

#include "login/LoginScramble.h"
#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace standin {
namespace {

using nlohmann::json;

// Each path listed here has its branch in replyLocked(); keep the two in step, since handles()
// looks only at this set.
const std::set<std::string>& paths() {
    static const std::set<std::string> p = {"/region/get", "/region/find", "/login", "/platform/login",
                                            "/platform/common/login", "/account", "/mail/bind", "/password/modify",
                                            "/password/find", "/mail/bind/check", "/accountAndMail/bind"};
    return p;
}

// The first match wins. An absent parameter and an empty one both give an empty string; use has()
// where the difference matters.
std::string param(const LoginService::Params& params, const std::string& key) {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return {};
}
bool has(const LoginService::Params& params, const std::string& key) {
    return std::any_of(params.begin(), params.end(), [&](const auto& kv) { return kv.first == key; });
}

// Two digits per byte, the high half first: 0x3f becomes "3f". The bytes are unsigned so that the
// shift cannot give a negative index.
std::string hex(const unsigned char* data, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1)
        for (auto& b : buf) b = static_cast<unsigned char>(std::rand());
    return hex(buf.data(), bytes);
}

// Without content the key is left out altogether, not sent as null.
json answer(int code) { return json{{"code", code}}; }
json answer(int code, json content) { return json{{"code", code}, {"content", std::move(content)}}; }

// Channels are compared as text, so "045" is not "45".
bool socialChannel(const std::string& channel) {
    static const std::set<std::string> social = {"45", "46", "47", "48", "53", "54"};
    return social.count(channel) > 0;
}

}  // namespace

// Gives the salt, "$" and the SHA-256 of salt plus password in hex. An empty givenSalt asks for a
// new random one of 16 digits, so the same password is stored differently each time; with the salt
// passed in, the result can be repeated, which matches() relies on.
std::string LoginService::digest(const std::string& plain, const std::string& givenSalt) {
    const std::string salt = givenSalt.empty() ? randomHex(8) : givenSalt;
    const std::string input = salt + plain;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(input.data(), input.size(), out, &len, EVP_sha256(), nullptr);
    return salt + "$" + hex(out, len);
}

bool LoginService::matches(const std::string& stored, const std::string& plain) {
    const std::size_t bar = stored.find('$');
    // Accounts without a password, such as visitors, have no "$" in the field and so match
    // nothing. An empty salt is refused because digest() would replace it with a random one.
    if (bar == std::string::npos || bar == 0) return false;
    return digest(plain, stored.substr(0, bar)) == stored;
}

bool LoginService::loadFile(const std::string& file, std::string* error) {
    // The accounts are dropped before the file is opened, so a missing or unusable file leaves
    // none. The regions stay unless the file brings its own list.
    std::lock_guard lock(m_mutex);
    m_file = file;
    m_accounts.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // created on the first change
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    json j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // Kept in memory from here on: a file we cannot read is never overwritten.
        m_file.clear();
        if (error) *error = "not a JSON object";
        return false;
    }
    if (j.contains("regions") && j["regions"].is_array()) {
        m_regions.clear();
        for (const json& r : j["regions"])
            m_regions.push_back({r.value("regionId", 0), r.value("regionName", std::string()), r.value("regionState", 0)});
    }
    // Comes after the regions, because a file without "defaultRegion" falls back to the first of
    // them, or to 0 when there are none.
    m_defaultRegion = j.value("defaultRegion", m_regions.empty() ? 0 : m_regions.front().id);
    if (j.contains("accounts") && j["accounts"].is_array()) {
        for (const json& a : j["accounts"]) {
            WebAccount w;
            w.openid = a.value("openid", std::string());
            w.account = a.value("account", std::string());
            w.password = a.value("password", std::string());
            w.mail = a.value("mail", std::string());
            w.visitor = a.value("visitor", false);
            w.social = a.value("social", std::string());
            if (a.contains("merged") && a["merged"].is_array())
                for (const json& m : a["merged"])
                    if (m.is_string()) w.merged.push_back(m.get<std::string>());
            // An entry without an openid is skipped, as byOpenId() could never find it.
            if (!w.openid.empty()) m_accounts.push_back(std::move(w));
        }
    }
    return true;
}

// The accounts stay; only the file name goes, which turns save() into a no-op.
void LoginService::useMemory() {
    std::lock_guard lock(m_mutex);
    m_file.clear();
}

// The caller holds m_mutex. m_counter is not stored, so it takes no part in keeping openids apart
// between runs.
void LoginService::save() {
    if (m_file.empty()) return;
    json j;
    json regions = json::array();
    for (const WebRegion& r : m_regions)
        regions.push_back({{"regionId", r.id}, {"regionName", r.name}, {"regionState", r.state}});
    j["regions"] = regions;
    j["defaultRegion"] = m_defaultRegion;
    json accounts = json::array();
    for (const WebAccount& a : m_accounts) {
        json o{{"openid", a.openid}, {"account", a.account}, {"password", a.password}, {"mail", a.mail},
               {"visitor", a.visitor}};
        if (!a.social.empty()) o["social"] = a.social;
        if (!a.merged.empty()) o["merged"] = a.merged;
        accounts.push_back(o);
    }
    j["accounts"] = accounts;
    // Written aside and renamed, so an interrupted run never leaves half a file, and readable by
    // its owner only: it holds the accounts' passwords.
    std::error_code ec;
    platform::FileSystem::writeText(std::filesystem::absolute(m_file, ec).string(), j.dump(2) + "\n");
}

void LoginService::setGameServer(GameServerInfo info) {
    std::lock_guard lock(m_mutex);
    m_game = std::move(info);
}

// Not saved at once; the new regions reach the file with the next account change.
void LoginService::setRegions(std::vector<WebRegion> regions, int defaultRegion) {
    std::lock_guard lock(m_mutex);
    m_regions = std::move(regions);
    m_defaultRegion = defaultRegion;
}

std::vector<WebRegion> LoginService::regions() const {
    std::lock_guard lock(m_mutex);
    return m_regions;
}

int LoginService::defaultRegion() const {
    std::lock_guard lock(m_mutex);
    return m_defaultRegion;
}

void LoginService::forceCode(const std::string& path, std::optional<int> code) {
    std::lock_guard lock(m_mutex);
    if (code) m_forcedCode[path] = *code;
    else m_forcedCode.erase(path);
}

void LoginService::forceBody(const std::string& path, std::optional<std::string> body) {
    std::lock_guard lock(m_mutex);
    if (body) m_forcedBody[path] = *body;
    else m_forcedBody.erase(path);
}

void LoginService::addAccount(WebAccount account, const std::string& plainPassword) {
    std::lock_guard lock(m_mutex);
    // Without a plain password the account's own field is kept, so it must already have the form
    // that digest() gives.
    if (!plainPassword.empty()) account.password = digest(plainPassword);
    if (account.openid.empty()) account.openid = newOpenId();
    m_accounts.push_back(std::move(account));
    save();
}

// Returns a copy, as a pointer into m_accounts would outlive the lock. Unlike byName(), it finds
// sign-on accounts too.
std::optional<WebAccount> LoginService::findByName(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    for (const WebAccount& a : m_accounts)
        if (!a.account.empty() && a.account == name) return a;
    return std::nullopt;
}

std::optional<WebAccount> LoginService::findByOpenId(const std::string& openid) const {
    std::lock_guard lock(m_mutex);
    for (const WebAccount& a : m_accounts)
        if (a.openid == openid) return a;
    return std::nullopt;
}

std::vector<WebAccount> LoginService::accounts() const {
    std::lock_guard lock(m_mutex);
    return m_accounts;
}

// Skips sign-on accounts, so one of them may carry the same name as a registered account without
// blocking it or being reached by password. The pointer holds only until m_accounts grows.
WebAccount* LoginService::byName(const std::string& name) {
    for (WebAccount& a : m_accounts)
        if (!name.empty() && a.account == name && a.social.empty()) return &a;
    return nullptr;
}
WebAccount* LoginService::byOpenId(const std::string& openid) {
    for (WebAccount& a : m_accounts)
        if (!openid.empty() && a.openid == openid) return &a;
    return nullptr;
}
// The key must not be empty, or it would match the first account without sign-on. Callers build it
// as channel, ":" and user, so it has at least the colon.
WebAccount* LoginService::bySocial(const std::string& key) {
    for (WebAccount& a : m_accounts)
        if (a.social == key) return &a;
    return nullptr;
}
// Finds the account of the key or creates it on first use; an existing one keeps its name,
// whatever `account` says. The reference holds until the next account is added.
WebAccount& LoginService::socialAccount(const std::string& key, const std::string& account) {
    if (WebAccount* a = bySocial(key)) return *a;
    WebAccount w;
    w.openid = newOpenId();
    w.account = account;
    w.social = key;
    m_accounts.push_back(w);
    save();
    return m_accounts.back();
}

// The counter keeps openids of one run apart, the 12 random digits those of different runs: the
// first is "oid1" and the digits.
std::string LoginService::newOpenId() { return "oid" + std::to_string(++m_counter) + randomHex(6); }

bool LoginService::handles(const std::string& path) { return paths().count(path) > 0; }

std::string LoginService::reply(const std::string& path, const Params& params) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_forcedBody.find(path); it != m_forcedBody.end()) return it->second;
    // A scripted code skips the branch as well, so no account is created or changed.
    if (auto it = m_forcedCode.find(path); it != m_forcedCode.end()) return answer(it->second).dump();
    return replyLocked(path, params);
}

// Runs under the lock taken by reply(). The public finders lock m_mutex themselves, so the
// branches use byName(), byOpenId() and socialAccount() instead.
std::string LoginService::replyLocked(const std::string& path, const Params& p) {
    auto regionOf = [&](int id) -> const WebRegion* {
        for (const WebRegion& r : m_regions)
            if (r.id == id) return &r;
        return nullptr;
    };
    auto record = [&](const WebAccount& a, const std::string& region, const std::string& name) {
        return json{{"openid", a.openid}, {"server", m_game.host}, {"port", m_game.port}, {"secret", m_game.secret},
                    {"uid", m_game.uid},  {"region", region},      {"name", name}};
    };
    // The account itself comes first, in the region asked for or the default one. An unknown
    // region is echoed with an empty name. Merged names follow under made-up regions from 1001 on,
    // so two of them get 1001 and 1002, all with the same openid and game server.
    auto loginRecords = [&](const WebAccount& a, const std::string& regionParam) {
        std::string region = regionParam.empty() ? std::to_string(m_defaultRegion) : regionParam;
        const WebRegion* r = regionOf(std::atoi(region.c_str()));
        json content = json::array({record(a, region, r ? r->name : "")});
        int n = 0;
        for (const std::string& name : a.merged) content.push_back(record(a, std::to_string(1000 + ++n), name));
        return answer(0, content);
    };
    // Passwords are unscrambled before they are measured or digested, so the minimum of six counts
    // bytes of the plain text.
    auto plainOf = [&](const std::string& key) { return LoginScramble::unscramble(param(p, key)); };

    if (path == "/region/get") {
        const WebRegion* r = regionOf(m_defaultRegion);
        // Having no default region is no error: the client gets code 0 with a zeroed region.
        if (!r) return answer(0, {{"regionId", 0}, {"regionName", ""}, {"regionState", 0}}).dump();
        return answer(0, {{"regionId", r->id}, {"regionName", r->name}, {"regionState", r->state}}).dump();
    }
    if (path == "/region/find") {
        json list = json::array();
        for (const WebRegion& r : m_regions)
            list.push_back({{"regionId", r.id}, {"regionName", r.name}, {"regionState", r.state}});
        return answer(0, list).dump();
    }
    if (path == "/login") {
        const std::string openid = param(p, "openid");
        // Only a request without the parameter creates a visitor. One with an empty openid goes on
        // to byOpenId(), which finds nothing, and gets 10.
        if (!has(p, "openid")) {
            WebAccount v;
            v.openid = newOpenId();
            v.visitor = true;
            m_accounts.push_back(v);
            save();
            return loginRecords(v, param(p, "region")).dump();
        }
        const WebAccount* a = byOpenId(openid);
        if (!a) return answer(10).dump();
        return loginRecords(*a, param(p, "region")).dump();
    }
    if (path == "/platform/login" || path == "/platform/common/login") {
        const std::string token = param(p, "token");
        if (token.empty()) return answer(3).dump();
        // The common login has no separate user id, so the token itself names the user and the
        // same token leads back to the same account. Channel "7" with pf_openid "u1" gives the key
        // "7:u1".
        const std::string user = path == "/platform/login" ? param(p, "pf_openid") : token;
        return loginRecords(socialAccount(param(p, "channel") + ":" + user), param(p, "region")).dump();
    }
    if (path == "/account") {
        const std::string type = param(p, "type");
        const std::string name = param(p, "account");
        // Tested before the type, so on these channels register and login do the same: find or
        // create the account and return its openid.
        if (socialChannel(param(p, "channel"))) {
            // Sign-on: the SDK's token stands for the password; any non-empty one is accepted here.
            if (name.empty() || param(p, "token").empty()) return answer(3).dump();
            return answer(0, {{"openid", socialAccount(param(p, "channel") + ":" + name, name).openid}}).dump();
        }
        const std::string plain = plainOf("token");
        if (type == "register") {
            // A taken name is reported before a short password: 2 wins over 3 here, while the
            // visitor binding below tests them the other way round.
            if (byName(name)) return answer(2).dump();
            if (name.empty() || plain.size() < 6) return answer(3).dump();
            WebAccount w;
            w.openid = newOpenId();
            w.account = name;
            w.password = digest(plain);
            w.mail = param(p, "email");
            m_accounts.push_back(w);
            save();
            return answer(0, {{"openid", w.openid}}).dump();
        }
        if (type == "login") {
            WebAccount* a = byName(name);
            if (!a) return answer(10).dump();
            // 10 means there is no such account, 1 that the password is wrong.
            if (!matches(a->password, plain)) return answer(1).dump();
            return answer(0, {{"openid", a->openid}}).dump();
        }
        // Visitor binding: the visitor account becomes the named one.
        WebAccount* v = byOpenId(param(p, "openid"));
        // Any type other than register and login ends up here. An account that is already named is
        // refused like an unknown one, so a binding happens once.
        if (!v || !v->visitor) return answer(10).dump();
        if (name.empty() || plain.size() < 6) return answer(3).dump();
        if (byName(name)) return answer(2).dump();
        // All checks are done by now, so a refused request changes nothing. The openid stays, and
        // the player goes on with the same account.
        v->account = name;
        v->password = digest(plain);
        v->mail = param(p, "email");
        v->visitor = false;
        save();
        return answer(0, json::object()).dump();
    }
    if (path == "/mail/bind") {
        WebAccount* a = byName(param(p, "account"));
        if (!a) return answer(10).dump();
        // The password is checked before the mail is touched; an address bound earlier is simply
        // replaced.
        if (!matches(a->password, plainOf("password"))) return answer(1).dump();
        a->mail = param(p, "mail");
        save();
        return answer(0).dump();
    }
    if (path == "/password/modify") {
        WebAccount* a = byName(param(p, "account"));
        if (!a) return answer(10).dump();
        if (!matches(a->password, plainOf("oldPassword"))) return answer(1).dump();
        // digest() gets no salt and picks a new one, so the stored text changes even when the
        // password stays the same.
        a->password = digest(plainOf("newPassword"));
        save();
        return answer(0).dump();
    }
    if (path == "/password/find") {
        WebAccount* a = byName(param(p, "account"));
        if (!a) return answer(10).dump();
        // 0 says only that a mail is bound; nothing is sent and the password stays as it is.
        if (a->mail.empty()) return answer(20).dump();
        return answer(0).dump();
    }
    if (path == "/mail/bind/check") {
        WebAccount* a = byName(param(p, "account"));
        if (!a) return answer(10).dump();
        if (a->mail.empty()) return answer(20).dump();
        // A bound mail answers 21 with the address, not 0; 20 means none is bound.
        return answer(21, {{"mail", a->mail}}).dump();
    }
    if (path == "/accountAndMail/bind") {
        const std::string name = param(p, "account");
        // The name is tested first here: a taken name with a five-letter password answers 2, where
        // the visitor binding of "/account" answers 3.
        if (byName(name)) return answer(2).dump();
        WebAccount* v = byOpenId(param(p, "openid"));
        if (!v || !v->visitor) return answer(10).dump();
        const std::string plain = plainOf("password");
        if (name.empty() || plain.size() < 6) return answer(3).dump();
        v->account = name;
        v->password = digest(plain);
        v->mail = param(p, "mail");
        v->visitor = false;
        save();
        return answer(0).dump();
    }
    // Reached only by a path outside paths(), which handles() tells the caller beforehand.
    return answer(3).dump();
}

}  // namespace standin
