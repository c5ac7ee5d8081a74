/*
 * Builds the connection in a fixed order behind one started flag: the packet map first, then the
 * transport that takes a reference to it, then the handlers, and last the connect and the
 * repeating step. load() undoes the transport and the schedule, so that start() can run again.
 */
#include "net/GameConnection.h"

#include "engine/Director.h"
#include "frame/IODefines.h"
#include "net/BasicWatcher.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/Log.h"
#include "platform/Platform.h"

#include <memory>

namespace GameConnection {

namespace {

struct State {
    bool started = false;
    std::unique_ptr<Transport> transport;
    engine::Scheduler::Handle stepHandle = 0;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

void load() {
    State& s = st();
    // The step goes off the scheduler before the assignment below destroys the transport, so no
    // tick comes after it.
    if (s.stepHandle) engine::Director::instance().scheduler().unschedule(s.stepHandle);
    s = State{};
}

bool start() {
    State& s = st();
    if (s.started) return false;
    // Set before the work, so a start() reached from inside one of the calls below returns false.
    s.started = true;
    PkgMap& map = ProtocolMgr::create();
    s.transport = std::make_unique<Transport>(map, IODefines::server_ip(), IODefines::server_port());
    // getInstance() registers handlers only when it makes its object. After load() here,
    // BasicWatcher::load() is needed too, or the new map gets no rows registered.
    BasicWatcher::getInstance();
    Transport::Connect();
    s.stepHandle = engine::Director::instance().scheduler().schedule([](double) { Transport::step(); }, kStepInterval,
                                                                        false);
    return true;
}

bool started() { return st().started; }

bool startDirect() {
    if (!platform::Platform::isDesktop() || !IODefines::values().conectNet) return false;
    return start();
}

}  // namespace GameConnection
