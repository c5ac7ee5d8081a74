/*
 * Issues throwaway order numbers for channel payments and later turns a posted payment back into a
 * pack id from 1 to 9. reply() numbers an order and remembers its pack; settle() flattens the
 * posted JSON into key and text pairs, looks for the pack in them and queues it; takeSettled()
 * hands the queue over and empties it. The uid given to setPlayer() matters to settle() alone. The
 * public methods share their state under one mutex, so server threads and the game server's side
 * can call them side by side.
 */
#include "PayService.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace standin {

namespace {

std::string param(const PayService::Params& p, const std::string& key) {
    for (const auto& [k, v] : p)
        if (k == key) return v;
    return {};
}

// The pack id a request names: itemId, productId, or the fourth field of the pay user info.
std::string packOf(const PayService::Params& p) {
    for (const char* key : {"itemId", "productId"})
        if (auto v = param(p, key); !v.empty()) return v;
    for (const char* key : {"userInfo", "extraParam"}) {
        std::string info = param(p, key);
        if (info.empty()) continue;
        std::size_t at = 0;
        // Steps to the third underscore: in "u_o_2_5_m_x" it stops at index 5, and the text up to
        // the next underscore is "5". A text with fewer underscores is passed over and the next
        // key tried.
        for (int field = 0; field < 3 && at != std::string::npos; ++field) at = info.find('_', at + 1);
        if (at == std::string::npos) continue;
        const std::size_t end = info.find('_', at + 1);
        return info.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
    return {};
}

// Gives 0 for "no pack", which callers test as false. "07" gives 7, while "10" and "5a" give 0;
// the two-character limit also keeps atoi far from overflow.
int packNumber(const std::string& text) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int id = std::atoi(text.c_str());
    return id >= 1 && id <= 9 ? id : 0;
}

// The pack of a pay user info (uid_openid_region_pack_model_origin), wherever it starts in the
// text, or of the Wandoujia order (clock and random_uid_region_pack_origin_model).
int packOfInfo(const std::string& text, const std::string& uid) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('_', from)) != std::string::npos; from = at + 1)
        fields.push_back(text.substr(from, at - from));
    fields.push_back(text.substr(from));
    // The bound keeps i + 3 inside the list. With uid "7", "x_7_open_1_4_m_o" matches at i = 1 and
    // reads field 4, pack 4. The uid must fill a whole field.
    for (std::size_t i = 0; i + 6 <= fields.size(); ++i)
        if (!uid.empty() && fields[i] == uid && packNumber(fields[i + 3])) return packNumber(fields[i + 3]);
    // The uid is second and the pack fourth here, two places apart instead of three, so the loop
    // above misses this form.
    if (fields.size() == 6 && !uid.empty() && fields[1] == uid) return packNumber(fields[3]);
    return 0;
}

// Every text of a value, the members of a JSON text included, with the key it stands under.
void texts(const nlohmann::json& v, const std::string& key, std::vector<std::pair<std::string, std::string>>& out) {
    if (v.is_object()) {
        for (const auto& [k, m] : v.items()) texts(m, k, out);
    } else if (v.is_array()) {
        for (const auto& m : v) texts(m, key, out);
    } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        out.push_back({key, s});
        // The outer text is kept as well as its members, so an order is found in either. Parsing
        // without exceptions lets a text that merely starts like JSON pass as a plain one.
        if (!s.empty() && (s.front() == '{' || s.front() == '[')) {
            const nlohmann::json inner = nlohmann::json::parse(s, nullptr, false);
            if (!inner.is_discarded()) texts(inner, key, out);
        }
    } else if (v.is_number_integer()) {
        out.push_back({key, std::to_string(v.get<long long>())});
    }
}

}  // namespace

std::string PayService::settle(const std::string&, const std::string& body) {
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    std::vector<std::pair<std::string, std::string>> all;
    if (!j.is_discarded()) texts(j, {}, all);
    std::lock_guard lock(m_mutex);
    int pack = 0;
    // Three passes from the surest evidence to the weakest; the first hit stops the rest. The
    // order may sit inside a longer text, as in "/v1/pay?order=qq-1001". A body that does not
    // parse leaves the list empty and ends in code 4.
    for (const auto& [key, text] : all)
        for (const auto& [order, p] : m_orders)
            if (!pack && text.find(order) != std::string::npos) pack = p;
    for (const auto& [key, text] : all)
        if (!pack) pack = packOfInfo(text, m_uid);
    for (const auto& [key, text] : all)
        if (!pack && (key == "productId" || key == "sale_id")) pack = packNumber(text);
    if (!pack) return nlohmann::json{{"code", 4}}.dump();
    m_settled.push_back(pack);
    return nlohmann::json{{"code", 0}}.dump();
}

void PayService::setPlayer(const std::string& uid) {
    std::lock_guard lock(m_mutex);
    m_uid = uid;
}

std::vector<int> PayService::takeSettled() {
    std::lock_guard lock(m_mutex);
    // Copying out and emptying under one lock means a pack settled meanwhile is neither lost nor
    // handed out twice.
    return std::exchange(m_settled, {});
}

void PayService::forceBody(const std::string& channel, std::optional<std::string> body) {
    std::lock_guard lock(m_mutex);
    if (body) m_forced[channel] = *body;
    else m_forced.erase(channel);
}

std::string PayService::reply(const std::string& channel, const Params& params) {
    std::lock_guard lock(m_mutex);
    // A scripted body comes first, so it uses up no order number and registers no pack.
    if (auto it = m_forced.find(channel); it != m_forced.end()) return it->second;
    if (channel.rfind("attribution:", 0) == 0) return nlohmann::json{{"code", 0}}.dump();
    const std::string pack = packOf(params);
    const int id = pack.empty() ? 0 : std::atoi(pack.c_str());
    if (id < 1 || id > 9) return nlohmann::json{{"code", 4}}.dump();
    const std::string order = channel + "-" + std::to_string(++m_next);
    // Kept for settle(), which recognises the payment by this text; the first order for "htc" is
    // "htc-1001".
    m_orders[order] = id;
    nlohmann::json content{{"billno", order}, {"itemId", pack}, {"submit_time", "20260101120000"}};
    nlohmann::json out{{"code", 0}};
    if (channel == "vivo") {
        content = {{"vivoOrder", order}, {"vivoSignature", "sig-" + order}};
    } else if (channel == "htc") {
        out["sign"] = "sig-" + order;
        content = {{"order", order}, {"item", pack}};
    } else if (channel == "youku") {
        content = {{"gameOrderId", order}, {"callbackurl", "http://127.0.0.1/youku/notify"}};
    } else if (channel == "qq") {
        content = {{"ret", 0}, {"url_params", "/v1/pay?order=" + order}};
    }
    out["content"] = content;
    return out.dump();
}

}  // namespace standin
