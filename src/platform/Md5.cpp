#include "platform/Md5.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace platform::Md5 {

namespace {

using MdCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

MdCtx newContext() {
    MdCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) ctx.reset();
    return ctx;
}

std::string finish(EVP_MD_CTX* ctx) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx, digest.data(), &len) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0f]);
    }
    return out;
}

}  // namespace

std::string ofString(std::string_view data) {
    MdCtx ctx = newContext();
    if (!ctx || EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1) {
        Log::write("Md5: digest unavailable");
        return {};
    }
    return finish(ctx.get());
}

std::optional<std::string> ofFile(const std::string& path) {
    const std::string full = FileSystem::fullPath(path);
    std::ifstream in(full.empty() ? path : full, std::ios::binary);
    if (full.empty() || !in) {
        Log::writef("Md5: cannot read file {}", path);
        return std::nullopt;
    }
    MdCtx ctx = newContext();
    if (!ctx) {
        Log::write("Md5: digest unavailable");
        return std::nullopt;
    }
    std::array<char, 64 * 1024> buf{};
    while (in) {
        in.read(buf.data(), buf.size());
        const std::streamsize got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(ctx.get(), buf.data(), static_cast<size_t>(got)) != 1) {
            Log::writef("Md5: digest failed for {}", path);
            return std::nullopt;
        }
    }
    if (in.bad()) {
        Log::writef("Md5: read error in {}", path);
        return std::nullopt;
    }
    return finish(ctx.get());
}

}  // namespace platform::Md5
