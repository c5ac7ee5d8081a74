#include "PayService.h"

#include <nlohmann/json.hpp>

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
        for (int field = 0; field < 3 && at != std::string::npos; ++field) at = info.find('_', at + 1);
        if (at == std::string::npos) continue;
        const std::size_t end = info.find('_', at + 1);
        return info.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
    return {};
}

}  // namespace

void PayService::forceBody(const std::string& channel, std::optional<std::string> body) {
    std::lock_guard lock(m_mutex);
    if (body) m_forced[channel] = *body;
    else m_forced.erase(channel);
}

std::string PayService::reply(const std::string& channel, const Params& params) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_forced.find(channel); it != m_forced.end()) return it->second;
    if (channel.rfind("attribution:", 0) == 0) return nlohmann::json{{"code", 0}}.dump();
    const std::string pack = packOf(params);
    const int id = pack.empty() ? 0 : std::atoi(pack.c_str());
    if (id < 1 || id > 9) return nlohmann::json{{"code", 4}}.dump();
    const std::string order = channel + "-" + std::to_string(++m_next);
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
