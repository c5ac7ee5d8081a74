#pragma once
// Where a call came from, for records of which function registered what. GCC's library gives
// the whole signature, which names the class; clang 14 with libstdc++ 12 (the fuzz build) has no
// std::source_location, and its builtins give the bare function name instead.
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace platform {

#if defined(__cpp_lib_source_location)
using CallSite = std::source_location;
#else
class CallSite {
public:
    static constexpr CallSite current(const char* function = __builtin_FUNCTION()) noexcept {
        CallSite site;
        site.m_function = function;
        return site;
    }
    constexpr const char* function_name() const noexcept { return m_function; }

private:
    const char* m_function = "";
};
#endif

}  // namespace platform
