/*
 * Keeps one game connection alive from a single module-wide state that step() moves forward.
 * Send() only encodes a message and queues its frame; step() finishes a pending connect, sends the
 * gateway header and auth line, then writes the queue and reads replies into the registry's
 * prototypes for their handlers. Failures mostly end in Close(), which drops the socket and by
 * default starts the next attempt through askTryConnect(). After such a Close() a new socket may
 * therefore already be connecting, so callers return at once instead of going on with the old one.
 */
#include "net/Transport.h"

#include "frame/Convert.h"
#include "frame/IODefines.h"
#include "net/HeartBeat.h"
#include "net/NetServices.h"
#include "net/PacketIds.h"
#include "net/Wire.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Platform.h"

#include <fmt/format.h>

#include <deque>
#include <exception>
#include <optional>

namespace {

using platform::Log::write;

// The queue and both counters outlive a dropped socket, while the receive buffer goes with it.
// Only load() resets everything together.
struct State {
    PkgMap* registry = nullptr;
    std::unique_ptr<TransportSocket> socket;
    int state = Transport::STATE_CLOSED;
    std::string ip;
    int port = 0;
    std::int64_t connectStart = 0;
    std::deque<std::string> queue;
    std::string recv;           // bytes read and not yet taken as frames, from recvPos on
    std::size_t recvPos = 0;
    int retryCount = 0;
    // Send errors since the socket last accepted a queued frame or a received message was last
    // decoded.
    int failedSends = 0;
    bool verbose = false;
    GameTimer::TimerPtr watchdog;
    std::optional<rc4::State> encrypt[2];
    std::string body;           // reusable encoding buffer
    std::string frame;          // reusable frame buffer
    std::uint64_t generation = 0;  // moves on at every close or new connect
    std::uint64_t steps = 0;
    std::uint64_t made = 0;  // connections made since load
    Transport::SocketFactory factory;
};

State& st() {
    static State s;
    return s;
}

const char* stateName(int state) {
    switch (state) {
    case Transport::STATE_CONNECTED: return "1";
    case Transport::STATE_CONNECTING: return "2";
    default: return "0";
    }
}

// The fallback name is static because the function returns a reference, which must outlive the
// call.
const std::string& messageName(const google::protobuf::Message* m) {
    static const std::string unknown = "unknown";
    return m ? m->GetDescriptor()->name() : unknown;
}

// Ends the socket and its unread bytes but leaves s.state and the queue alone: the caller sets the
// state, and queued frames wait for the next connection. The new generation tells a running
// readAndDispatch() that its buffer is gone.
void dropSocket() {
    State& s = st();
    if (s.socket) s.socket->close();
    s.socket.reset();
    s.recv.clear();
    s.recvPos = 0;
    ++s.generation;
}

void sendDirect(std::string_view bytes) {
    // The header and the auth line go out ahead of the queue; their results are not examined:
    // a broken socket shows up in the queue writes and reads of this same step.
    if (st().socket) st().socket->send(bytes);
}

// Runs in the step that finds the connection up, before writeQueue(), so the header and auth line
// precede every queued frame. The watchdog starts last and covers the wait for the auth reply.
void connectionMade() {
    State& s = st();
    const IODefines::Values& io = IODefines::values();
    sendDirect(Wire::gatewayHeader(s.ip, s.port));
    Transport::setInitEncryptData();
    if (auto line = Wire::authLine(io.uid, io.secret)) {
        sendDirect(*line);
    } else {
        write("SendAuth: the uid and secret are too long for the auth line");
    }
    platform::Log::writef("SendAuth: uid: {}, state: {}", io.uid, stateName(s.state));
    Transport::startAuthWatchdog();
}

// True when the pass may go on with the next frame.
bool writeQueue() {
    State& s = st();
    while (!s.queue.empty() && s.socket) {
        const std::string& frame = s.queue.front();
        if (s.socket->pendingSend() + frame.size() > platform::Socket::kMaxPending) {
            // A slow peer: what the socket cannot take now waits at the head of the queue.
            s.socket->flush();
            // Still no room is not a send error: the failure count stays as it is, and the step
            // goes on to read.
            if (s.socket->pendingSend() + frame.size() > platform::Socket::kMaxPending) return true;
        }
        platform::Socket::SendResult r = s.socket->send(frame);
        if (r.ok) {
            s.failedSends = 0;
            // Removed only once the socket has accepted it; `frame` refers to this element and is
            // invalid from here on.
            s.queue.pop_front();
            continue;
        }
        ++s.failedSends;
        platform::Log::writef("socket send error: {}", r.error);
        if (r.taken > 0) {
            // Part of the frame is on the wire: this stream can no longer be kept whole. The
            // frame stays queued for the next connection.
            Transport::Close();
            return false;
        }
        break;  // the frame stays at the head; the next step tries again
    }
    // A pass adds at most one failure because the loop stops at the first, so it takes five
    // failing steps without a reset between them to get here.
    if (s.failedSends >= Transport::kMaxFailedSends) {
        Transport::Close();
        return false;
    }
    return true;
}

// `proto` is the registry's prototype for the type, null when it has none.
void dispatch(std::uint16_t type, google::protobuf::Message* proto, const char* body, std::size_t size) {
    State& s = st();
    if (!proto) {
        platform::Log::writef("Can not get package for {}", type);
        return;
    }
    // A field the frame lacks reads as its default, required or not: the server leaves out what a
    // message does not need (a passing auth answer carries no refusal).
    if (!proto->ParsePartialFromArray(body, static_cast<int>(size))) {
        platform::Log::writef("receive: cannot decode {}", messageName(proto));
        // Clears what was parsed before the error, since this prototype is shared with later users
        // of the type. The connection stays up: the header's length still tells where the next
        // frame starts.
        proto->Clear();
        return;
    }
    if (s.verbose) write(proto->DebugString());
    // A non-null proto came from the registry, so s.registry is set here. The handler gets the
    // shared prototype itself, and the next frame of this type overwrites it; a handler that needs
    // the values later must copy them.
    if (const PkgHandler* handler = s.registry->GetPkgHandler(type); handler && *handler) {
        // An exception ends only this message; the frames behind it in the buffer are still
        // dispatched.
        try {
            (*handler)(*proto);
        } catch (const std::exception& e) {
            platform::Log::writef("Handler Error: pcall error: {}", e.what());
        } catch (...) {
            write("Handler Error: pcall error: unknown error");
        }
    }
    // Reached by every decoded message, even one without a handler or whose handler threw: hearing
    // from the server clears earlier send errors.
    s.failedSends = 0;
}

void readAndDispatch() {
    State& s = st();
    const std::uint64_t generation = s.generation;
    // The result is examined only after the loop, so whole frames that arrived before an error or
    // the end of the stream still reach their handlers.
    platform::Socket::ReceiveResult r = s.socket->receive(s.recv);

    while (s.recv.size() - s.recvPos >= Wire::kHeaderSize) {
        const char* p = s.recv.data() + s.recvPos;
        const Wire::ServerHeader h = Wire::readServerHeader(p);
        google::protobuf::Message* proto = s.registry ? s.registry->GetPkgByType(h.type) : nullptr;
        (platform::Log::Line() << "receive header: length: " << h.length << ", type: " << messageName(proto)
                               << ", index: " << h.index)
            .write();
        // Checked before waiting for the body: a senseless length would otherwise keep the loop
        // waiting for bytes that never come, or misplace every later frame.
        if (h.length < Wire::kMinServerLength || h.length > Wire::kMaxServerLength) {
            platform::Log::writef("receive: bad frame length {}, closing", h.length);
            Transport::Close();
            return;
        }
        // The length field counts the body and 4 header bytes, but not its own 4. For a 10-byte
        // body it is 14, so the whole frame is 18 bytes, and 18 - 8 gives the body size back.
        const std::size_t whole = static_cast<std::size_t>(h.length) + 4;
        // An incomplete frame stays in the buffer, and its header is read again in the next step.
        if (s.recv.size() - s.recvPos < whole) break;
        // Moved on before the handler runs, so bufferedBytes() no longer counts this frame while
        // it is handled.
        s.recvPos += whole;
        dispatch(h.type, proto, p + Wire::kHeaderSize, whole - Wire::kHeaderSize);
        // A handler that closed or reconnected ended this connection and its bytes.
        if (s.generation != generation) return;
    }
    // Handled frames are cut off once per pass, not one by one, which would shift the remaining
    // bytes each time.
    if (s.recvPos > 0) {
        s.recv.erase(0, s.recvPos);
        s.recvPos = 0;
    }
    if (!r.ok) {
        platform::Log::writef("socket receiving error: {}", r.error);
        Transport::Close();
    }
}

// Reconnects without Close() and askTryConnect(), so it uses up no retry and does not show the
// overlay. The state must be closed first, or Connect() would return without doing anything.
void watchdogFired() {
    State& s = st();
    write("auth watchdog: no auth reply, connecting again");
    if (s.socket) dropSocket();
    s.state = Transport::STATE_CLOSED;
    Transport::Connect();
}

}  // namespace

Transport::Transport(PkgMap& registry, const std::string& ip, int port) {
    write("Transport:ctor, begin");
    State& s = st();
    // Only the address is kept, so the registry must outlive its use here. It has to be set before
    // RegisterHandler() below, which refuses to work without one.
    s.registry = &registry;
    s.ip = ip;
    s.port = port;
    s.state = STATE_CLOSED;
    s.retryCount = 0;
    HeartBeat::init();
    RegisterHandler(ID_DseAuthState, HeartBeat::onAuthState);
    write("Transport:ctor, end");
}

void Transport::load() {
    State& s = st();
    // Stopped while the pointer is still held; the assignment below forgets the timer.
    if (s.watchdog) GameTimer::stopTimer(s.watchdog);
    dropSocket();
    SocketFactory factory;  // tests install theirs after load
    // Queued frames, the address and the registry go too. Until the constructor runs again,
    // GetPkg() gives null and Send() refuses every message.
    s = State{};
    s.factory = std::move(factory);
}

// Works only from the closed state, so a call during a pending or standing connection changes
// nothing. It does not wait: step() finds out how the attempt ends.
void Transport::Connect() {
    State& s = st();
    if (s.state != STATE_CLOSED) return;
    if (s.socket) dropSocket();
    s.socket = s.factory ? s.factory() : std::make_unique<PlatformTransportSocket>();
    s.recv.clear();
    s.recvPos = 0;
    ++s.generation;
    s.state = STATE_CONNECTING;
    s.connectStart = platform::clock().wallSeconds();
    platform::Log::writef("connect to ip: {}, port: {}", s.ip, s.port);
    // An attempt that fails at once shows up as a failed socket in the next step.
    s.socket->connect(s.ip, s.port);
}

void Transport::step() {
    State& s = st();
    ++s.steps;
    if (!s.socket) return;

    if (platform::Platform::isIos() && !platform::Platform::internetAvailable()) {
        Close();
        NetServices::alertRestart();
        return;
    }

    if (s.state == STATE_CONNECTING) {
        const platform::Socket::State cs = s.socket->checkConnect();
        if (cs == platform::Socket::State::Connected) {
            write("Socket Connected...");
            s.state = STATE_CONNECTED;
            // A made connection restores the full number of retries for the next loss.
            s.retryCount = 0;
            ++s.made;
            connectionMade();
        } else if (cs == platform::Socket::State::Failed || cs == platform::Socket::State::Closed) {
            // A refused or unreachable peer is a failed attempt.
            write("Socket connect failed...");
            // Close() has usually started the next attempt by the time it returns; leaving here
            // lets the next step examine that new socket.
            Close();
            return;
        } else if (platform::clock().wallSeconds() - s.connectStart > kConnectTimeout) {
            // The limit has to be exceeded, not just reached: started at second 100, the attempt
            // still waits at 105 (5 > 5 is false) and is given up at 106.
            write("time more than 5s, reconnect again...");
            Close();
            return;
        }
    }

    // A connection made just above goes on here, so frames queued while offline are written in the
    // same step.
    if (s.state == STATE_CONNECTED && s.socket) {
        if (!writeQueue()) return;
        if (s.state == STATE_CONNECTED && s.socket) readAndDispatch();
    }
}

// Also does its work on a closed connection: the heartbeat is stopped and, unless noRetry is set,
// another attempt is asked for. On return the state may thus be connecting instead of closed.
void Transport::Close(bool noRetry) {
    State& s = st();
    platform::Log::writef("Transport.Close, begin, status: {}", stateName(s.state));
    if (s.state == STATE_CONNECTED || s.state == STATE_CONNECTING) {
        // Set before askTryConnect() below, which does nothing unless the state is closed.
        s.state = STATE_CLOSED;
        dropSocket();
    } else {
        write("Socket already Closed....");
    }
    HeartBeat::stopHeartBeat();
    if (!noRetry) askTryConnect();
    write("Transport.Close, end");
}

google::protobuf::Message* Transport::GetPkg(std::uint16_t id) {
    google::protobuf::Message* m = st().registry ? st().registry->GetPkg(id) : nullptr;
    if (!m) platform::Log::writef("Can not get package for {}", id);
    return m;
}

void Transport::RegisterHandler(std::uint16_t id, PkgHandler handler) {
    if (!handler) {
        platform::Log::writef("Handler is nil for type {}", id);
        return;
    }
    if (!st().registry) {
        platform::Log::writef("RegisterHandler: no registry for type {}", id);
        return;
    }
    st().registry->SetPkgHandler(id, std::move(handler));
}

bool Transport::Send(const google::protobuf::Message& message) {
    State& s = st();
    std::optional<std::uint16_t> type = s.registry ? s.registry->GetPkgType(message) : std::nullopt;
    if (!type) {
        platform::Log::writef("Send: {} is not a registered prototype, not sent", messageName(&message));
        return false;
    }
    if (!message.IsInitialized()) {
        platform::Log::writef("Send: {} not sent: {}", messageName(&message), message.InitializationErrorString());
        return false;
    }
    const std::size_t size = message.ByteSizeLong();
    // The largest body is 65535 - 6 = 65529 bytes. One byte more would make the 16-bit length wrap
    // to 0 in appendClientHeader().
    if (size > Wire::kMaxClientBody) {
        platform::Log::writef("Send: {} not sent: body of {} bytes is too long for a frame", messageName(&message), size);
        return false;
    }
    s.body.resize(size);
    if (size > 0 && !message.SerializeToArray(s.body.data(), static_cast<int>(size))) {
        platform::Log::writef("Send: {} not sent: cannot encode", messageName(&message));
        return false;
    }
    s.frame.clear();
    Wire::appendClientHeader(s.frame, *type, size);
    s.frame.append(s.body);
    // The queue gets its own copy, so body and frame keep their memory for the next message.
    s.queue.push_back(s.frame);
    platform::Log::writef("message sent...{}", messageName(&message));
    if (s.verbose) write(message.DebugString());
    return true;
}

void Transport::setInitEncryptData() {
    State& s = st();
    const IODefines::Values& io = IODefines::values();
    // Combines both numbers into one: logintime 1000 and level 12 give 1000 + 100 * 12 = 2200. The
    // two keys hold the same parts in a different order.
    const double n = Convert::numberOr(io.rc4KeyData.logintime) + 100 * Convert::numberOr(io.rc4KeyData.level);
    const std::string nText = Convert::numberText(n);
    std::string key1 = io.uid + nText + io.rc4KeyData.sid;
    std::string key2 = io.rc4KeyData.sid + io.uid + nText;
    // An unset test secret never matches, so an empty login secret keeps the normal keys.
    if (!io.testSecret.empty() && io.secret == io.testSecret) key1 = key2 = io.uid;
    // Replaces the states of the previous connection, so both streams start from their first byte
    // again.
    s.encrypt[0].emplace(key1);
    s.encrypt[1].emplace(key2);
}

int Transport::GetState() { return st().state; }

void Transport::setNewIP(const std::string& ip, int port) {
    State& s = st();
    platform::Log::writef("set new ip: {}, port: {}", ip, port);
    if (ip != s.ip || port != s.port) Close();
    s.ip = ip;
    s.port = port;
    Connect();
}

void Transport::Dispose() { Close(); }

void Transport::setVerbose(bool on) { st().verbose = on; }
bool Transport::verbose() { return st().verbose; }

// The timer is created once and reused; stopping it first makes a repeated call start the 5 s
// anew.
void Transport::startAuthWatchdog() {
    State& s = st();
    if (!s.watchdog) {
        s.watchdog = GameTimer::newTimer(5, [](int) { watchdogFired(); });
    } else {
        GameTimer::stopTimer(s.watchdog);
    }
    GameTimer::startTimer(s.watchdog);
}

void Transport::stopAuthWatchdog() {
    if (st().watchdog) GameTimer::stopTimer(st().watchdog);
}

GameTimer::TimerPtr Transport::authWatchdog() { return st().watchdog; }

// Takes effect at the next Connect(); a socket already in use stays.
void Transport::setSocketFactory(SocketFactory factory) { st().factory = std::move(factory); }

int Transport::retryCount() { return st().retryCount; }
void Transport::setRetryCount(int n) { st().retryCount = n; }
int Transport::failedSendCount() { return st().failedSends; }
std::size_t Transport::queuedFrames() { return st().queue.size(); }
std::uint64_t Transport::stepCount() { return st().steps; }
std::uint64_t Transport::connectionsMade() { return st().made; }
// After 3 connections made, this is 3 while connected and 4 while closed or connecting.
std::uint64_t Transport::carryingConnection() {
    const State& s = st();
    return s.state == STATE_CONNECTED ? s.made : s.made + 1;
}
std::size_t Transport::bufferedBytes() { return st().recv.size() - st().recvPos; }
const std::string& Transport::serverIp() { return st().ip; }
int Transport::serverPort() { return st().port; }

// Null for an index other than 0 and 1. The pointer leads into the module state, so it must not be
// kept past load(), which empties both entries.
rc4::State* Transport::encryptState(int which) {
    if (which < 0 || which > 1 || !st().encrypt[which]) return nullptr;
    return &*st().encrypt[which];
}

// Makes one attempt per call; a failed one comes back here through Close(). Counts 0 to 3 each
// allow an attempt, and at 4 the overlay is hidden and the alert shown.
void askTryConnect() {
    if (Transport::GetState() != Transport::STATE_CLOSED) return;
    if (Transport::retryCount() < Transport::kMaxRetries) {
        NetServices::LoadingFrame_Show();
        write("askTryConnect");
        Transport::Connect();
        Transport::setRetryCount(Transport::retryCount() + 1);
    } else {
        NetServices::LoadingFrame_Hide();
        NetServices::alertRestart();
    }
}

// Sets the count to 3, so one attempt passes the check and raises it to 4; if that fails, the
// alert follows.
void resetAskTryConnect() {
    Transport::setRetryCount(Transport::kMaxRetries - 1);
    askTryConnect();
}
