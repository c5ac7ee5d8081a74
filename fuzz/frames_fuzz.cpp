// The game connection's inbound path as bytes arrive from a server: the whole client, launched
// from its module list and connected as a finished login connects it, reads the input as the
// server's stream and dispatches every frame to the handlers the features registered.
//
// Input: one selector byte, then the stream. The selector's low two bits choose how the stream
// arrives (1, 7, 64 or 4096 bytes a read), so frames are cut at every place.

#include "support/FuzzEnv.h"

#include "frame/IODefines.h"
#include "login/LoginSystem.h"
#include "net/Transport.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::string g_stream;
std::size_t g_pos = 0;
std::size_t g_chunk = 1;

// A connected socket whose inbound bytes are the input's; what the client sends is dropped.
class InputSocket : public TransportSocket {
public:
    bool connect(const std::string&, int) override { return true; }
    platform::Socket::State checkConnect() override { return platform::Socket::State::Connected; }
    platform::Socket::SendResult send(std::string_view b) override { return {true, b.size(), {}}; }
    std::size_t pendingSend() const override { return 0; }
    bool flush() override { return true; }
    platform::Socket::ReceiveResult receive(std::string& out) override {
        const std::size_t n = std::min(g_chunk, g_stream.size() - g_pos);
        out.append(g_stream, g_pos, n);
        g_pos += n;
        return {true, false, n, {}};
    }
    void close() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input in = fuzz::split(data, size);
    static constexpr std::size_t kChunks[] = {1, 7, 64, 4096};
    g_chunk = kChunks[in.selector & 3];
    g_stream.assign(in.rest);
    g_pos = 0;

    fuzz::launchClient();
    Transport::setSocketFactory([] { return std::make_unique<InputSocket>(); });
    IODefines::Values& io = IODefines::values();
    io.server_ip = "127.0.0.1";
    io.server_port = 1;
    io.uid = "10001";
    io.secret = "fuzz";
    GameLogin();
    fuzz::frames(1);  // connected, the gateway header and the auth line sent
    // Every read of the stream is one transport step; the frames run between some of them let
    // what the handlers started (scene switches, timers) go on as they would between reads.
    for (int i = 0; g_pos < g_stream.size() && i < 20000; ++i) {
        Transport::step();
        if (i % 16 == 15) fuzz::frames(1);
    }
    fuzz::frames(60);
    fuzz::closeClient();
    return 0;
}
