/*
 * Starts, steps and tears down the headless game client around each fuzz input, keeping what must
 * last between inputs in one process-wide record. setUp does its work once and launchClient calls
 * it, so a target may launch without calling it first. launchClient copies the stored web address
 * into the client's globals, so setWebAddress has to come before the launch it is meant for.
 * closeClient is the counterpart of launchClient and returns at once when nothing is launched.
 */
#include "support/FuzzEnv.h"

#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/TextureCache.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainScene.h"
#include "frame/StartUp.h"
#include "toolkit/Velmora.h"
#include "game/Includes.h"
#include "net/Transport.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace fuzz {

namespace {

struct Process {
    platform::TestClock clock;
    std::string writable;
    std::string web = "127.0.0.1:9/";
    bool ready = false;
    bool launched = false;
};

Process& process() {
    static Process* p = new Process();  // outlives every static the client's modules keep
    return *p;
}

void removeWritable() {
    // The error_code overload keeps a failed removal from throwing, since an exception leaving an
    // atexit handler would end the process through std::terminate.
    std::error_code ec;
    std::filesystem::remove_all(process().writable, ec);
}

// The game connection of a launched client: every connect fails, so no input reaches a server.
class ClosedSocket : public TransportSocket {
public:
    bool connect(const std::string&, int) override { return false; }
    platform::Socket::State checkConnect() override { return platform::Socket::State::Failed; }
    platform::Socket::SendResult send(std::string_view) override { return {false, 0, "closed"}; }
    std::size_t pendingSend() const override { return 0; }
    bool flush() override { return false; }
    platform::Socket::ReceiveResult receive(std::string&) override { return {false, true, 0, "closed"}; }
    void close() override {}
};

// GAME_START is queued on the scheduler instead of sent at once, so it waits for a frame;
// launchClient runs one for it.
void startWithoutStartUp() {
    engine::Director::instance().scheduler().scheduleOnce(
        [](double) { EventManager::dispatchGameEvent(EventDefines::GAME_START); }, 0);
}

}  // namespace

void setUp() {
    Process& p = process();
    if (p.ready) return;
    p.ready = true;
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        setenv(proxy, "http://127.0.0.1:9", 1);
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    // VELMORA_LOG=1 shows the client's log while a target runs.
    const char* show = std::getenv("VELMORA_LOG");
    platform::Log::setEcho(show && *show == '1');
    platform::setClock(&p.clock);
    engine::Director::instance().reset();
    // In memory where the machine offers it: the device store makes every write durable, and
    // a disk would spend most of each input on that.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "velmora-fuzz-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs a writable buffer that ends
    // with a NUL.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) std::abort();
    // Callers append relative paths by plain concatenation, as in writableDir() + "res/", so the
    // slash must be part of the value.
    p.writable = std::string(buf.data()) + "/";
    platform::FileSystem::setWritablePath(p.writable);
    std::atexit(removeWritable);

}

const std::string& writableDir() { return process().writable; }

std::string writeFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void launchClient() {
    setUp();
    Process& p = process();
    // A client still launched is closed first, so two launches in a row never stack one client on
    // another.
    if (p.launched) closeClient();
    p.launched = true;
    platform::Platform::load();
    Velmora::setStartUpStandIn(&startWithoutStartUp);
    Velmora::launch(includes);
    // Installed before the first frame, so that a connection opened from GAME_START on already
    // gets the closed socket.
    Transport::setSocketFactory([] { return std::make_unique<ClosedSocket>(); });
    StartUp::globals().SERVER_ADDRESS = p.web;
    frames(1);
    platform::Log::clear();
}

void closeClient() {
    Process& p = process();
    if (!p.launched) return;
    p.launched = false;
    Velmora::shutdown();
    engine::Director::instance().reset();
    includes();
    Velmora::shutdown();
    MainScene::load();
    platform::Http::reset();
    platform::Log::clear();
}

void setWebAddress(const std::string& address) { process().web = address; }

void frames(int n) { engine::Director::instance().runFrames(n); }

Input split(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to read as selector, so it gives selector 0 and an empty rest.
    // Otherwise bytes 7, 'A', 'B' give selector 7 and "AB"; rest points into data and is valid
    // only as long as data is.
    if (size == 0) return {};
    return {data[0], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

}  // namespace fuzz
