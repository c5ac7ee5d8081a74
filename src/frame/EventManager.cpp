/*
 * Keeps the listeners of each event name in one process-wide registry and calls them on dispatch.
 * The header's typed templates erase the payload's type and enter through the detail functions,
 * which pack a listener into an Entry for the add and remove helpers above them. dispatch() hands
 * the untyped payload pointer to each entry, whose invoker or closure casts it back. After
 * destory(), registrations and dispatches are only logged until load() resets the registry.
 */
#include "frame/EventManager.h"

#include "platform/Log.h"

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace EventManager {

namespace {

using detail::AnyClosure;
using detail::AnyFn;
using detail::Invoke;

// Holds one of two forms: fn with its invoke, or owner with its closure. Removal builds an Entry
// with just the identity filled in, as sameAs() looks at nothing else.
struct Entry {
    AnyFn fn = nullptr;
    Invoke invoke = nullptr;
    const void* owner = nullptr;
    AnyClosure closure;

    // Two closures with one owner are the same listener, whatever they do, so an owner can hold
    // only one closure per event name.
    bool sameAs(const Entry& o) const { return fn ? fn == o.fn : (!o.fn && owner == o.owner); }
    void call(const void* arg) const {
        if (fn) invoke(fn, arg);
        else closure(arg);
    }
};

using List = std::vector<std::shared_ptr<const Entry>>;

struct State {
    // Lists are shared so that a dispatch keeps its list alive whatever its listeners do.
    std::map<std::string, std::shared_ptr<List>, std::less<>> lists;
    // While this is set, the lists stay empty, so removals simply find nothing.
    bool destroyed = false;
};

// Built on first use, so it is ready even for a caller that runs during static initialization.
State& state() {
    static State s;
    return s;
}

List* find(std::string_view name) {
    auto& s = state();
    auto it = s.lists.find(name);
    return it == s.lists.end() ? nullptr : it->second.get();
}

void add(std::string_view name, Entry e) {
    auto& s = state();
    if (s.destroyed) {
        platform::Log::writef("EventManager: addEventListener after destory: {}", name);
        return;
    }
    auto it = s.lists.find(name);
    if (it == s.lists.end()) it = s.lists.emplace(std::string(name), std::make_shared<List>()).first;
    for (const auto& have : *it->second)
        if (have->sameAs(e)) return;
    it->second->push_back(std::make_shared<const Entry>(std::move(e)));
}

// An emptied list stays in the map, which is why hasEventListener() remains true after the last
// removal.
void remove(std::string_view name, const Entry& key) {
    List* list = find(name);
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if ((*it)->sameAs(key)) {
            list->erase(it);
            return;
        }
    }
}

}  // namespace

void load() {
    auto& s = state();
    s.lists.clear();
    s.destroyed = false;
}

namespace detail {

void add(std::string_view name, AnyFn fn, Invoke invoke) {
    if (name.empty() || !fn) return;
    EventManager::add(name, Entry{fn, invoke, nullptr, {}});
}

void add(std::string_view name, const void* owner, AnyClosure fn) {
    if (name.empty() || !fn) return;
    if (!owner) {
        // Without an owner the closure could never be told apart or removed again.
        platform::Log::writef("EventManager: closure for {} registered without an owner, ignored", name);
        return;
    }
    EventManager::add(name, Entry{nullptr, nullptr, owner, std::move(fn)});
}

void remove(std::string_view name, AnyFn fn) {
    if (fn) EventManager::remove(name, Entry{fn, nullptr, nullptr, {}});
}

void remove(std::string_view name, const void* owner) {
    if (owner) EventManager::remove(name, Entry{nullptr, nullptr, owner, {}});
}

void dispatch(std::string_view name, const void* arg) {
    auto& s = state();
    if (s.destroyed) {
        platform::Log::writef("EventManager: dispatchGameEvent after destory: {}", name);
        return;
    }
    auto it = s.lists.find(name);
    if (it == s.lists.end()) return;
    // This copy keeps the list alive if a listener calls destory() or load(), which drop only the
    // map's reference; the listeners left in it are still called.
    std::shared_ptr<List> list = it->second;
    const size_t count = list->size();
    for (size_t i = 0; i < count; ++i) {
        // With A, B and C registered, count is 3. If A removes itself, position 1 now holds C, and
        // position 2 is past the end.
        if (i >= list->size()) continue;  // listeners removed during this dispatch
        // Holding the entry keeps a closure alive while it runs, even if it removes itself from
        // the list.
        std::shared_ptr<const Entry> entry = (*list)[i];
        // A failing listener ends itself only; its line names the event, as its stack is gone.
        try {
            entry->call(arg);
        } catch (const std::exception& e) {
            platform::Log::writef("EventManager: a listener of {} failed: {}", name, e.what());
        } catch (...) {
            platform::Log::writef("EventManager: a listener of {} failed", name);
        }
    }
}

}  // namespace detail

void removeEventListenerList(std::string_view name) {
    List* list = find(name);
    if (list && !list->empty()) list->erase(list->begin());
}

bool hasEventListener(std::string_view name) { return find(name) != nullptr; }

void destory() {
    auto& s = state();
    s.lists.clear();
    s.destroyed = true;
}

}  // namespace EventManager
