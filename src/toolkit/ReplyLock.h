#pragma once
// A control locked from the request it sends until that request's reply: the reply lifts it, and
// so does a connection made after the one the request went out on, since the reply can no longer
// come. A request whose reply is lost with the connection then leaves no button that looks live
// and does nothing, or stays dark, until its screen opens again.
//
// The owner says how its controls look locked and unlocked (a disabled button looks disabled);
// the lock says when. One lock per screen's request, kept as a member of the screen, so that it
// goes with the screen.

#include "engine/Scheduler.h"

#include <cstdint>
#include <functional>

namespace toolkit {

class ReplyLock {
public:
    // Called with false when the lock is taken, with true when it is lifted.
    using Setter = std::function<void(bool unlocked)>;

    ReplyLock() = default;
    ~ReplyLock();
    ReplyLock(const ReplyLock&) = delete;
    ReplyLock& operator=(const ReplyLock&) = delete;

    void bind(Setter set) { m_set = std::move(set); }
    // The request goes out: the controls locked until its reply, on the connection that carries
    // it (the current one, or the next one made while none stands).
    void take();
    // The reply: the controls unlocked (also when the lock was not held: the screen restores them
    // whatever it was).
    void lift();
    // The reply, where its own handling redraws the controls: the lock lifted without the owner's
    // setter.
    void release();
    bool held() const { return m_held; }

private:
    void watchConnection();
    void stopWatching();

    Setter m_set;
    bool m_held = false;
    std::uint64_t m_connection = 0;
    engine::Scheduler::Handle m_watch = 0;
};

}  // namespace toolkit
