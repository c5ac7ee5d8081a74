/*
 * Holds a lock from take() until lift(), release() or a newer connection, which a polling timer
 * looks for.
 */
#include "toolkit/ReplyLock.h"

#include "engine/Director.h"
#include "net/Transport.h"

namespace toolkit {

namespace {

// The transport steps every 0.1 s: a new connection is seen within its step.
constexpr double kWatchInterval = 0.1;

}  // namespace

ReplyLock::~ReplyLock() { stopWatching(); }

void ReplyLock::take() {
    m_held = true;
    m_connection = Transport::carryingConnection();
    if (m_set) m_set(false);
    watchConnection();
}

void ReplyLock::lift() {
    m_held = false;
    stopWatching();
    if (m_set) m_set(true);
}

void ReplyLock::release() {
    m_held = false;
    stopWatching();
}

void ReplyLock::watchConnection() {
    // A running watch is enough, since it reads m_connection afresh on each step.
    if (m_watch) return;
    m_watch = engine::Director::instance().scheduler().schedule(
        [this](double) {
            // Taken on connection 4, the lock lifts once 5 have been made.
            if (Transport::connectionsMade() > m_connection) lift();
        },
        kWatchInterval);
}

void ReplyLock::stopWatching() {
    if (!m_watch) return;
    // The destructor may run after the engine has shut down.
    if (engine::Director::alive()) engine::Director::instance().scheduler().unschedule(m_watch);
    m_watch = 0;
}

}  // namespace toolkit
