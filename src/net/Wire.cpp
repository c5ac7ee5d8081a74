/*
 * Assembles the opening texts and the frames of both directions as complete strings. Text or a
 * client body too long for its 16-bit length yields no result, instead of a wrapped count.
 */
#include "net/Wire.h"

namespace Wire {

std::string gatewayHeader(std::string_view host, int port) {
    std::string out = "tgw_17_forward\r\nHost: ";
    out.append(host);
    out.push_back(':');
    out.append(std::to_string(port));
    out.append(kGatewayEnd);
    return out;
}

std::optional<std::string> authLine(std::string_view uid, std::string_view secret) {
    // Counts "a,", the uid, a comma and the secret, but not the count's own two bytes: a 5-byte
    // uid and an 8-byte secret give 2 + 5 + 1 + 8 = 16.
    const std::size_t n = 2 + uid.size() + 1 + secret.size();
    if (n > 0xFFFF) return std::nullopt;
    std::string out;
    out.reserve(2 + n);
    putU16(out, static_cast<std::uint16_t>(n));
    out.append("a,");
    out.append(uid);
    out.push_back(',');
    out.append(secret);
    return out;
}

std::optional<std::string> clientFrame(std::uint16_t type, std::string_view body) {
    if (body.size() > kMaxClientBody) return std::nullopt;
    std::string out;
    out.reserve(kHeaderSize + body.size());
    appendClientHeader(out, type, body.size());
    out.append(body);
    return out;
}

std::string serverFrame(std::uint16_t type, std::string_view body, std::uint16_t index) {
    std::string out;
    out.reserve(kHeaderSize + body.size());
    appendServerHeader(out, type, index, body.size());
    out.append(body);
    return out;
}

}  // namespace Wire
