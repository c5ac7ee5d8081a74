/*
 * Computes MD5 digests of strings and files through OpenSSL functions looked up at run time. The
 * first use fills one table of function pointers, which the whole process shares and later steps
 * call through. A digest runs as a new context, its updates, then finish, which turns the raw
 * bytes into hex. Without a usable library no context is made, and both digest functions log and
 * return early.
 */
#include "platform/Md5.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/RuntimeLibrary.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace platform::Md5 {

namespace {

// OpenSSL's library is opened at the first digest, or ahead by libcurl's loading thread
// (Http::preload), not at the program's start: bound whole before the window opens, it lengthens
// the way to the first screen.
struct Crypto {
    decltype(&::EVP_MD_CTX_new) ctxNew = nullptr;
    decltype(&::EVP_MD_CTX_free) ctxFree = nullptr;
    decltype(&::EVP_DigestInit_ex) init = nullptr;
    decltype(&::EVP_md5) md5 = nullptr;
    decltype(&::EVP_DigestUpdate) update = nullptr;
    decltype(&::EVP_DigestFinal_ex) finish = nullptr;
    bool ok = false;

    Crypto() {
        static_assert(OPENSSL_VERSION_MAJOR == 3, "the library opened is libcrypto.so.3");
        RuntimeLibrary lib("libcrypto.so.3");
        lib.bind(ctxNew, "EVP_MD_CTX_new");
        lib.bind(ctxFree, "EVP_MD_CTX_free");
        lib.bind(init, "EVP_DigestInit_ex");
        lib.bind(md5, "EVP_md5");
        lib.bind(update, "EVP_DigestUpdate");
        lib.bind(finish, "EVP_DigestFinal_ex");
        ok = lib.ok();
        if (!ok) Log::writef("Md5: cannot use libcrypto.so.3: {}", lib.why());
    }
};

// Opened once, on whichever thread digests first.
const Crypto& crypto() {
    // Initialised once even when threads race to it; the others wait. A failed load stays failed
    // for the rest of the run.
    static const Crypto c;
    return c;
}

struct ContextFree {
    void operator()(EVP_MD_CTX* ctx) const { crypto().ctxFree(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// Null covers three cases: no usable library, no context, or a refused init, where reset frees the
// context again.
MdCtx newContext() {
    if (!crypto().ok) return nullptr;
    MdCtx ctx(crypto().ctxNew());
    if (ctx && crypto().init(ctx.get(), crypto().md5(), nullptr) != 1) ctx.reset();
    return ctx;
}

std::string finish(EVP_MD_CTX* ctx) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int len = 0;
    if (crypto().finish(ctx, digest.data(), &len) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    // High half first: the byte 0x3a becomes "3a", so MD5's 16 bytes give 32 digits.
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0f]);
    }
    return out;
}

}  // namespace

void open() { crypto(); }

std::string ofString(std::string_view data) {
    MdCtx ctx = newContext();
    if (!ctx || crypto().update(ctx.get(), data.data(), data.size()) != 1) {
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
        // The last read usually comes up short and sets the stream's fail state, yet gcount still
        // tells what arrived: a file of 100000 bytes comes as 65536 and then 34464.
        in.read(buf.data(), buf.size());
        const std::streamsize got = in.gcount();
        if (got > 0 && crypto().update(ctx.get(), buf.data(), static_cast<size_t>(got)) != 1) {
            Log::writef("Md5: digest failed for {}", path);
            return std::nullopt;
        }
    }
    // End of file and a read error both end the loop; bad() tells them apart, so the digest of a
    // partly read file is not returned.
    if (in.bad()) {
        Log::writef("Md5: read error in {}", path);
        return std::nullopt;
    }
    return finish(ctx.get());
}

}  // namespace platform::Md5
