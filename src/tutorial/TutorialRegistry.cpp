/*
 * Keeps one name-to-function map per callback type and runs the stored function at each query, so
 * the answer reflects the screen at that moment. Registering fills a map, and every query goes
 * through the same lookup, which turns an unknown name into null, false, zero or empty text.
 */
#include "tutorial/TutorialRegistry.h"

#include <map>
#include <string>

namespace TutorialRegistry {

namespace {

// Built on first use, so registering works even during static initialisation. The transparent
// std::less<> lets a string_view be searched without building a string.
template <typename Fn>
std::map<std::string, Fn, std::less<>>& table() {
    static std::map<std::string, Fn, std::less<>> t;
    return t;
}

// An entry holding an empty function counts as absent, so a caller can invoke the result without
// std::bad_function_call.
template <typename Fn>
const Fn* find(std::string_view name) {
    const auto& t = table<Fn>();
    const auto it = t.find(name);
    return it != t.end() && it->second ? &it->second : nullptr;
}

}  // namespace

// Kinds don't share names: a target and an action may use the same one.
void registerTarget(std::string_view name, Finder find) { table<Finder>()[std::string(name)] = std::move(find); }
void registerAction(std::string_view name, Action act) { table<Action>()[std::string(name)] = std::move(act); }
void registerNumber(std::string_view name, Number read) { table<Number>()[std::string(name)] = std::move(read); }
void registerText(std::string_view name, Text read) { table<Text>()[std::string(name)] = std::move(read); }

engine::Node* target(std::string_view name, int index) {
    const Finder* f = find<Finder>(name);
    return f ? (*f)(index) : nullptr;
}

bool act(std::string_view name, int arg) {
    const Action* a = find<Action>(name);
    if (!a) return false;
    (*a)(arg);
    return true;
}

int number(std::string_view name) {
    const Number* n = find<Number>(name);
    return n ? (*n)() : 0;
}

std::string text(std::string_view name) {
    const Text* t = find<Text>(name);
    return t ? (*t)() : std::string();
}

bool hasTarget(std::string_view name) { return find<Finder>(name) != nullptr; }
bool hasAction(std::string_view name) { return find<Action>(name) != nullptr; }
bool hasNumber(std::string_view name) { return find<Number>(name) != nullptr; }
bool hasText(std::string_view name) { return find<Text>(name) != nullptr; }

}  // namespace TutorialRegistry
