// velmora-standin --port P --scenario FILE [--settings FILE] [--web-port W] [--cdn DIR] [--accounts FILE] [--data DIR]
//                 [--fresh]
// Stands in for the game server, the web service and the CDN on 127.0.0.1. Writes the client's direct-connection settings
// (with the throwaway uid and secret it hands out) to FILE, by default the client's own settings
// file, and removes it again on exit. The uid, the secret and the port are kept in its data
// folder, so that a restarted stand-in takes the client's reconnect as the same server would;
// so is the player as play left him (KeptState.h), unless --fresh starts from the scenario.

#include "ChannelReplies.h"
#include "KeptCredentials.h"
#include "KeptState.h"
#include "Scenario.h"
#include "Server.h"
#include "WebService.h"
#include "frame/Convert.h"
#include "frame/DirectConnect.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Md5.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

int usage() {
    std::fprintf(stderr,
                 "usage: velmora-standin --port P --scenario FILE [--settings FILE] [--web-port W] [--cdn DIR]\n"
                 "  --web-port W  the web service and CDN (default 18480, the build file's address; 0: none)\n"
                 "  --cdn DIR     the CDN's update folder (default: cdn/ beside the scenario)\n"
                 "  --accounts F  the accounts the web service keeps (default: a copy of accounts.json\n"
                 "                beside the scenario, else of the stand-in's own, in the data folder)\n"
                 "  --data DIR    its data folder: kept accounts, credentials and the player's state\n"
                 "                (default: the client's writable folder)\n"
                 "  --fresh       the scenario's player, not the one kept from the last run\n");
    return 2;
}

// Holds the data folder for this process's life: one stand-in at a time keeps its port, credentials
// and player there. The kernel lets go of the lock when the process ends, however it ends, so a
// stand-in that died leaves nothing to clear. False when another one holds it.
bool holdDataFolder(const std::string& data) {
    const std::string path = data + "standin.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "velmora-standin: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            std::fprintf(stderr,
                         "velmora-standin: data folder %s is in use (another stand-in serves from it); "
                         "stop that one first\n",
                         data.c_str());
        else
            std::fprintf(stderr, "velmora-standin: cannot lock %s: %s\n", path.c_str(), std::strerror(errno));
        ::close(fd);
        return false;
    }
    return true;  // the descriptor stays open, and the lock held, until the process ends
}

}  // namespace

int main(int argc, char** argv) {
    int port = -1;
    int webPort = 18480;
    std::string scenarioPath, settingsPath, cdnDir, accountsPath, dataDir;
    bool fresh = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fresh") {
            fresh = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        if (a == "--port") port = Convert::intOr(argv[++i], -1);
        else if (a == "--scenario") scenarioPath = argv[++i];
        else if (a == "--settings") settingsPath = argv[++i];
        else if (a == "--web-port") webPort = Convert::intOr(argv[++i], -1);
        else if (a == "--cdn") cdnDir = argv[++i];
        else if (a == "--accounts") accountsPath = argv[++i];
        else if (a == "--data") dataDir = argv[++i];
        else return usage();
    }
    if (port < 0 || port > 65535 || webPort < 0 || webPort > 65535 || scenarioPath.empty()) return usage();

    std::string error = "cannot read " + scenarioPath;
    const std::optional<std::string> scenarioText = standin::readWhole(scenarioPath);
    auto scenario = scenarioText ? standin::parseScenario(*scenarioText, &error) : std::nullopt;
    if (!scenario) {
        std::fprintf(stderr, "velmora-standin: %s: %s\n", scenarioPath.c_str(), error.c_str());
        return 1;
    }
    platform::FileSystem::load();
    if (!dataDir.empty()) platform::FileSystem::setWritablePath(dataDir);
    const std::string data = platform::FileSystem::writablePath();
    platform::FileSystem::makeDirs(data);  // its owner's alone, as the client makes it
    // Before anything of the folder is read or written: a second stand-in on it would take the
    // first one's port and credentials from under it.
    if (!holdDataFolder(data)) return 1;
    // The player as the last run on this scenario left him.
    standin::KeptState played;
    {
        std::error_code ec;
        played.scenario = std::filesystem::absolute(scenarioPath, ec).string();
    }
    played.digest = platform::Md5::ofString(*scenarioText);
    const std::string statePath = standin::keptStatePath(data, scenarioPath);
    if (const std::optional<standin::KeptState> last = fresh ? std::nullopt : standin::readKeptState(statePath)) {
        if (standin::applyKeptState(*scenario, *last, played.digest))
            std::printf("velmora-standin: the player goes on as the last run left him (%s; --fresh starts anew)\n",
                        statePath.c_str());
        else
            std::printf("velmora-standin: %s was kept from another text of the scenario; the scenario's player serves\n",
                        statePath.c_str());
    }
    if (settingsPath.empty()) {
        settingsPath = DirectConnect::defaultSettingsPath();
        platform::FileSystem::makeDirs(std::filesystem::path(settingsPath).parent_path().string());
    }

    const bool ownClock = scenario->time > 0;
    standin::Server server(std::move(*scenario));
    standin::registerAllReplies(server);
    server.onKeptChange([&](const nlohmann::json& sections) {
        played.sections = sections;
        played.time = ownClock ? server.now() : 0;
        if (!standin::writeKeptState(statePath, played))
            std::fprintf(stderr, "velmora-standin: cannot keep the player's state in %s\n", statePath.c_str());
    });
    // The credentials and the port of the last run, so that its client's reconnect is taken.
    const std::string keptPath = standin::keptCredentialsPath(data);
    const std::optional<standin::KeptCredentials> kept = standin::readKeptCredentials(keptPath);
    if (kept) server.useCredentials(kept->uid, kept->secret);
    bool listening = port == 0 && kept && kept->port > 0 && server.listen(kept->port);
    if (port == 0 && kept && kept->port > 0 && !listening)
        std::printf("velmora-standin: port %d of the last run is taken; another one serves\n", kept->port);
    if (!listening && !server.listen(port)) return 1;
    // Every port is held before anything is written: a stand-in that cannot serve leaves the kept
    // port and the client's settings of the one that runs as they are.
    standin::WebService web;
    if (webPort > 0) {
        if (cdnDir.empty()) cdnDir = (std::filesystem::path(scenarioPath).parent_path() / "cdn").string();
        std::string cdnError;
        if (std::filesystem::is_directory(cdnDir) && !web.cdn().loadFolder(cdnDir, &cdnError))
            std::fprintf(stderr, "velmora-standin: cdn %s: %s\n", cdnDir.c_str(), cdnError.c_str());
    }
    const int bound = webPort > 0 ? web.start(webPort) : 0;
    if (bound < 0) {
        std::fprintf(stderr,
                     "velmora-standin: port %d on 127.0.0.1 is taken (another stand-in or program holds it); "
                     "stop that one first\n",
                     webPort);
        return 1;
    }
    if (!standin::writeKeptCredentials(keptPath, {server.uid(), server.secret(), server.port()}))
        std::fprintf(stderr, "velmora-standin: cannot keep the credentials in %s\n", keptPath.c_str());
    if (!server.writeClientSettings(settingsPath)) {
        std::fprintf(stderr, "velmora-standin: cannot write %s\n", settingsPath.c_str());
        return 1;
    }
    std::printf("velmora-standin: listening on 127.0.0.1:%d, client settings in %s\n", server.port(),
                settingsPath.c_str());
    std::fflush(stdout);

    if (webPort > 0) {
        // Logins hand out this server and the throwaway credentials it accepts.
        web.login().setGameServer({"127.0.0.1", server.port(), server.uid(), server.secret()});
        // Payments the channel SDKs settle at the pay service are credited to the player.
        standin::settlePurchases(server, web.pay());
        // The accounts beside the scenario, else the stand-in's own: wherever a scenario lies,
        // the server list has servers.
        auto seed = std::filesystem::path(scenarioPath).parent_path() / "accounts.json";
        if (!std::filesystem::exists(seed)) seed = std::filesystem::path(VELMORA_STANDIN_SCENARIOS) / "accounts.json";
        // Accounts made in a run go to a copy, never into the scenario that is checked in.
        if (accountsPath.empty()) {
            accountsPath = data + "standin-accounts.json";
            std::error_code ec;
            if (!std::filesystem::exists(accountsPath, ec)) {
                if (const std::optional<std::string> text = standin::readWhole(seed.string()))
                    standin::writeOwnerOnly(accountsPath, *text);
            } else {
                // A copy made by an older stand-in, readable by others: its passwords are not.
                std::filesystem::permissions(
                    accountsPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
            }
        }
        std::string accountsError;
        if (!web.login().loadFile(accountsPath, &accountsError))
            std::fprintf(stderr, "velmora-standin: accounts %s: %s\n", accountsPath.c_str(), accountsError.c_str());
        // A kept copy that lists no server (made beside a scenario without accounts) lists the
        // seed's: a server list with nothing to choose serves no one.
        if (web.login().regions().empty()) {
            standin::LoginService defaults;
            if (defaults.loadFile(seed.string())) {
                defaults.useMemory();
                web.login().setRegions(defaults.regions(), defaults.defaultRegion());
            }
        }
        std::printf("velmora-standin: web service and CDN on 127.0.0.1:%d\n", bound);
        std::fflush(stdout);
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop) {
        server.poll(100);
        platform::Log::flush();  // the stand-in runs no frames: its lines go out as it serves
    }

    web.stop();
    server.keepNow();  // the clock where it stands
    std::error_code ec;
    std::filesystem::remove(settingsPath, ec);
    return 0;
}
