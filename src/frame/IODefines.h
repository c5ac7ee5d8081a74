#pragma once
// Connection parameters of the game server: preset for a desktop direct connection, written by
// the login flow from its reply, read by the transport. Nothing here has a built-in value.

#include <string>

namespace IODefines {

// Values the cipher keys are built from; nothing in the client writes them.
struct Rc4KeyData {
    std::string sid;
    std::string logintime;  // must convert to a number
    std::string level;      // must convert to a number
};

struct Values {
    std::string server_ip;
    int server_port = 0;
    std::string uid;
    std::string secret;  // the login secret: never logged, shown or stored in the clear
    std::string openid;
    std::string region;
    std::string res_base;  // ends in "/"
    bool conectNet = false;
    Rc4KeyData rc4KeyData;
    // A secret that makes both cipher keys the uid alone; empty (never matching) unless set.
    std::string testSecret;
};

// Every field back to empty (load time, client restart, tests).
void load();

Values& values();

// Shorthands for the fields read most.
inline const std::string& server_ip() { return values().server_ip; }
inline int server_port() { return values().server_port; }
inline const std::string& uid() { return values().uid; }
inline const std::string& secret() { return values().secret; }

}  // namespace IODefines
