#include "frame/EventManager.h"

#include "platform/Log.h"

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace EventManager {

namespace {

struct Entry {
    Listener fn = nullptr;
    const void* owner = nullptr;
    Closure closure;

    bool sameAs(const Entry& o) const { return fn ? fn == o.fn : (!o.fn && owner == o.owner); }
    void call(const std::any& arg) const {
        if (fn) fn(arg);
        else closure(arg);
    }
};

using List = std::vector<std::shared_ptr<const Entry>>;

struct State {
    // Lists are shared so that a dispatch keeps its list alive whatever its listeners do.
    std::map<std::string, std::shared_ptr<List>, std::less<>> lists;
    bool destroyed = false;
};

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

void addEventListener(std::string_view name, Listener fn) {
    if (name.empty() || !fn) return;
    add(name, Entry{fn, nullptr, {}});
}

void addEventListener(std::string_view name, const void* owner, Closure fn) {
    if (name.empty() || !fn) return;
    if (!owner) {
        // Without an owner the closure could never be told apart or removed again.
        platform::Log::writef("EventManager: closure for {} registered without an owner, ignored", name);
        return;
    }
    add(name, Entry{nullptr, owner, std::move(fn)});
}

void removeEventListener(std::string_view name, Listener fn) {
    if (fn) remove(name, Entry{fn, nullptr, {}});
}

void removeEventListener(std::string_view name, const void* owner) {
    if (owner) remove(name, Entry{nullptr, owner, {}});
}

void removeEventListenerList(std::string_view name) {
    List* list = find(name);
    if (list && !list->empty()) list->erase(list->begin());
}

void dispatchGameEvent(std::string_view name, const std::any& arg) {
    auto& s = state();
    if (s.destroyed) {
        platform::Log::writef("EventManager: dispatchGameEvent after destory: {}", name);
        return;
    }
    auto it = s.lists.find(name);
    if (it == s.lists.end()) return;
    std::shared_ptr<List> list = it->second;
    const size_t count = list->size();
    for (size_t i = 0; i < count; ++i) {
        if (i >= list->size()) continue;  // listeners removed during this dispatch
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

bool hasEventListener(std::string_view name) { return find(name) != nullptr; }

void destory() {
    auto& s = state();
    s.lists.clear();
    s.destroyed = true;
}

}  // namespace EventManager
