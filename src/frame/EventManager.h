#pragma once
// The client's one publish-and-subscribe bus. Listeners are called in registration order with
// the dispatcher's one argument.
//
// Each event is declared with its payload's type (`Event<T>`, `Event<void>` for none), and the
// dispatch and the listener take theirs from it: sending a value of another type, or listening
// with another argument, does not compile.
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

#include <functional>
#include <string_view>
#include <type_traits>

template <class T>
struct Event {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "an event's payload is a plain value type");
    std::string_view name;
    constexpr explicit Event(std::string_view n) : name(n) {}
};

namespace EventManager {

template <class T>
struct Signature {
    using Fn = void (*)(const T&);
    using Closure = std::function<void(const T&)>;
};
template <>
struct Signature<void> {
    using Fn = void (*)();
    using Closure = std::function<void()>;
};

template <class T>
using Listener = typename Signature<T>::Fn;
template <class T>
using Closure = typename Signature<T>::Closure;

namespace detail {
// A closure's argument is the payload's type exactly: one taking anything else that the payload
// converts to (a std::any, a base, a narrower number) would compile and read the wrong thing.
template <class F>
struct CallOf : CallOf<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct CallOf<R (C::*)(A...) const> {
    using Args = void(A...);
};
template <class C, class R, class... A>
struct CallOf<R (C::*)(A...)> {
    using Args = void(A...);
};
template <class C, class R, class... A>
struct CallOf<R (C::*)(A...) const noexcept> {
    using Args = void(A...);
};
template <class C, class R, class... A>
struct CallOf<R (C::*)(A...) noexcept> {
    using Args = void(A...);
};
template <class F>
concept HasOneCall = requires { &F::operator(); };
template <class T>
struct ArgsOf {
    using type = void(const T&);
};
template <>
struct ArgsOf<void> {
    using type = void();
};
template <class F, class T>
struct InvocableWith : std::is_invocable<F&, const T&> {};
template <class F>
struct InvocableWith<F, void> : std::is_invocable<F&> {};
template <class F, class T>
concept ExactClosureOf =
    InvocableWith<F, T>::value && (!HasOneCall<F> || std::is_same_v<typename CallOf<F>::Args, typename ArgsOf<T>::type>);

// The bus itself knows names and untyped arguments only; the typed front below is the one
// way in, so a listener always reads the type its event was sent with.
using AnyFn = void (*)();
using Invoke = void (*)(AnyFn fn, const void* arg);
using AnyClosure = std::function<void(const void* arg)>;

void add(std::string_view name, AnyFn fn, Invoke invoke);
void add(std::string_view name, const void* owner, AnyClosure fn);
void remove(std::string_view name, AnyFn fn);
void remove(std::string_view name, const void* owner);
void dispatch(std::string_view name, const void* arg);

template <class T>
void invoke(AnyFn fn, const void* arg) {
    if constexpr (std::is_void_v<T>) reinterpret_cast<Listener<void>>(fn)();
    else reinterpret_cast<Listener<T>>(fn)(*static_cast<const T*>(arg));
}
}  // namespace detail

// Empty registry (load time, client restart, tests).
void load();

template <class T>
void addEventListener(const Event<T>& event, Listener<T> fn) {
    if (fn) detail::add(event.name, reinterpret_cast<detail::AnyFn>(fn), &detail::invoke<T>);
}

template <class T, class F>
    requires detail::ExactClosureOf<std::remove_cvref_t<F>, T>
void addEventListener(const Event<T>& event, const void* owner, F&& f) {
    Closure<T> fn(std::forward<F>(f));
    if (!fn) return;
    if constexpr (std::is_void_v<T>)
        detail::add(event.name, owner, [f = std::move(fn)](const void*) { f(); });
    else
        detail::add(event.name, owner, [f = std::move(fn)](const void* arg) { f(*static_cast<const T*>(arg)); });
}

// Remove the first occurrence; nothing when the name has no list or the listener is not in it.
template <class T>
void removeEventListener(const Event<T>& event, Listener<T> fn) {
    if (fn) detail::remove(event.name, reinterpret_cast<detail::AnyFn>(fn));
}
template <class T>
void removeEventListener(const Event<T>& event, const void* owner) {
    detail::remove(event.name, owner);
}

// Removes the earliest-registered listener of the name, and only that one.
void removeEventListenerList(std::string_view name);
template <class T>
void removeEventListenerList(const Event<T>& event) {
    removeEventListenerList(event.name);
}

inline void dispatchGameEvent(const Event<void>& event) { detail::dispatch(event.name, nullptr); }
template <class T>
    requires(!std::is_void_v<T>)
void dispatchGameEvent(const Event<T>& event, const std::type_identity_t<T>& value) {
    detail::dispatch(event.name, &value);
}

// True once the name has had a listener, also when its list is empty again.
bool hasEventListener(std::string_view name);
template <class T>
bool hasEventListener(const Event<T>& event) {
    return hasEventListener(event.name);
}

// Drops the whole registry; later dispatches only log. load() brings it back.
void destory();

}  // namespace EventManager
