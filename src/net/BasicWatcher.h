#pragma once
// The single object that registers the handler of every server message with the packet-type
// registry, when the game connection is first started.
//
// The registrations are an ordered table of 235 rows (message and the feature function that
// fills the row). A feature fills its rows with setHandler() from its registerXHandlers(),
// which its load() calls; init() registers, in table order, every row that is filled and lists
// the rows still empty in one log line. DseAuthState is not a row: the Transport constructor
// registers it. Ten server types have no row: their messages are decoded and go no further.
//
// The handler of DseUserData, the entry into the game, is built here from an ordered table of
// steps, each filled by the feature that owns its callee (setUserDataStep()).

#include "net/PkgMap.h"
#include "platform/CallSite.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BasicWatcher {
public:
    struct Row {
        std::uint16_t id;
        const char* message;
        const char* registrar;  // the function that fills the row, qualified ("BiwuSystem::load")
    };

    // Makes the one object on the first call (which registers every handler); later calls
    // return it.
    static BasicWatcher& getInstance();
    // Throws "use singleton!" once the instance exists.
    BasicWatcher();

    // Makes the registrations, in table order.
    void init();

    // Drops the instance (load time, client restart, tests); the filled rows stay.
    static void load();
    // Empties every row and step, then fills those built into the connection itself. The module
    // loader calls it once, ahead of every module's load(), since the features that fill rows
    // load both before and after this module.
    static void resetRows();

    // Fills the row of the message; false (logged) when it has no row or no handler is given.
    // The row keeps the name of the function that filled it (the caller, unless it passes on
    // the place of its own caller).
    static bool setHandler(std::uint16_t id, PkgHandler handler,
                           platform::CallSite where = platform::CallSite::current());
    static std::span<const Row> rows();
    static bool filled(std::uint16_t id);
    // The qualified name of the function that filled the row ("BiwuSystem::load"), or "" while
    // it is empty.
    static std::string filledBy(std::uint16_t id);
    // "registrar: message" for every empty row, in table order.
    static std::vector<std::string> emptyRows();

    using UserDataStep = std::function<void(google::protobuf::Message& userData)>;
    // Fills the step of the named callee; false (logged) for an unknown name.
    static bool setUserDataStep(std::string_view callee, UserDataStep step);
    static std::span<const char* const> userDataSteps();
    static std::vector<std::string> emptyUserDataSteps();

    // Handler of DseUserData.
    static void onUserData(google::protobuf::Message& message);
};
