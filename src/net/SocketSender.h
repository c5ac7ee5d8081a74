#pragma once
// Request builders. Each kind of request has one builder, a function of this namespace; the
// builders of a feature are declared in its own folder's header. The conventions every builder
// follows:
//
// - It fills the one prototype of its request type that the registry owns (prototype<M>()), so
//   a field it does not set goes out with the value the previous request of that type left in
//   it. A builder that fills a repeated field takes the prototype with cleared<M>() instead, so
//   a list never carries entries of an earlier request.
// - It queues the message with send(); the frame is made at once, so changing the prototype
//   afterwards does not touch a request already queued.
// - Where its table says so it sets the busy overlay's mode and shows it (overlay()), before
//   taking the prototype or after sending.
// - It returns nothing, waits for no reply, retries nothing and checks no argument.

#include "net/PacketIds.h"
#include "net/Transport.h"

#include <cstdint>

namespace SocketSender {

enum class Overlay {
    None,    // the builder leaves the overlay alone
    Mode1,   // hides itself after 10 ticks with the toast "loading_frame_error_1"
    Mode2,   // hides itself after 3 ticks, no toast
    Shown,   // shown with the mode left as it is: stays until a handler hides it
};
void overlay(Overlay mode);

// The registry's prototype of the type, or null (logged) when the registry has none.
template <class M>
M* prototype(std::uint16_t id) {
    return Transport::GetPkgAs<M>(id);
}
// The same, with every field back to absent first.
template <class M>
M* cleared(std::uint16_t id) {
    M* m = prototype<M>(id);
    if (m) m->Clear();
    return m;
}
// Queues the message; nothing for a null prototype.
inline void send(const google::protobuf::Message* m) {
    if (m) Transport::Send(*m);
}

// A request that a timer sends, again at each tick while its condition holds: it goes out only
// while the connection stands. While the connection is closed each tick would add one more frame
// to the send queue, and the made connection would carry all of them to the server at once; the
// first tick after the reconnect sends one. True when the request was sent.
template <class Send>
bool sendOnTimer(Send&& request) {
    if (Transport::GetState() != Transport::STATE_CONNECTED) return false;
    request();
    return true;
}

// DceHeartbeat, no fields, no overlay.
void heartBeat();
// DceUserData, no fields, no overlay: asks for the player record.
void getAutherData();
// DceMailList with type.
void GetEmailList(int type);
// DceNewDay, no fields, no overlay.
void checkDays();
// DceGuideStep with the tutorial checkpoint reached, no overlay; the server answers nothing.
void setGuideStep(int step);

}  // namespace SocketSender
