#pragma once
// The client's one publish-and-subscribe bus. Listeners are called in registration order with
// the dispatcher's one argument.
//
// A listener is identified by itself: a plain function by its address, a closure by the owner
// key it was registered with (usually the object that registers it). Registering the same
// identity again under a name changes nothing, so a screen may register its static refresh
// function each time it opens. Whoever registers a closure removes it again with its owner key.
//
// Dispatch takes the listener count once and reads positions as it reaches them: a listener
// added during a dispatch is first called by the next one, and when a listener removes itself
// (or one before it) the one behind it moves up and is skipped by that dispatch. An exception
// thrown by a listener ends that listener only: it is logged once, with the event's name, and
// the dispatch goes on with the next listener.

#include <any>
#include <functional>
#include <string_view>

namespace EventManager {

using Listener = void (*)(const std::any& arg);
using Closure = std::function<void(const std::any& arg)>;

// Empty registry (load time, client restart, tests).
void load();

void addEventListener(std::string_view name, Listener fn);
void addEventListener(std::string_view name, const void* owner, Closure fn);

// Remove the first occurrence; nothing when the name has no list or the listener is not in it.
void removeEventListener(std::string_view name, Listener fn);
void removeEventListener(std::string_view name, const void* owner);

// Removes the earliest-registered listener of the name, and only that one.
void removeEventListenerList(std::string_view name);

void dispatchGameEvent(std::string_view name, const std::any& arg = {});

// True once the name has had a listener, also when its list is empty again.
bool hasEventListener(std::string_view name);

// Drops the whole registry; later dispatches only log. load() brings it back.
void destory();

}  // namespace EventManager
