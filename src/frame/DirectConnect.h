#pragma once
// Settings of a desktop direct connection (connect at once to a preset game server): whether to
// connect, the server's address and port, the uid, the login secret and the test secret. They
// come, each later source overriding the earlier, from a settings file (JSON, by default
// "direct-connect.json" in the writable folder), the environment and the command line, and
// fill IODefines. Nothing is built in; the secrets are never logged.
//
// File:        {"conectNet": true, "server": "127.0.0.1", "port": 7001, "uid": "...",
//               "secret": "...", "testSecret": "...",
//               "rc4KeyData": {"sid": "...", "logintime": "...", "level": "..."}}
// Environment: VELMORA_SETTINGS (the file), VELMORA_CONECT_NET (1/0), VELMORA_SERVER,
//              VELMORA_PORT, VELMORA_UID, VELMORA_SECRET, VELMORA_TEST_SECRET
// Command line: --settings FILE, --conect-net, --no-conect-net, --server HOST, --port P,
//              --uid U, --secret S, --test-secret S (other arguments are left alone)

#include <string>
#include <vector>

namespace DirectConnect {

std::string defaultSettingsPath();

// Reads every source into IODefines; true when a direct connection is asked for and has a
// server and a port. Problems (unreadable file, bad port) are logged and the value skipped.
bool configure(const std::vector<std::string>& args = {});

// Only the settings file; false when it cannot be read.
bool readFile(const std::string& path);

}  // namespace DirectConnect
