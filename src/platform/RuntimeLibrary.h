#pragma once

#include <string>

namespace platform {

// A system library opened when first needed rather than named by the program (what the program
// names is bound before main, on the way to the first screen), and its functions bound by name.
class RuntimeLibrary {
public:
    explicit RuntimeLibrary(const char* soname);

    // Sets `function` to the library's function `name`, or to null.
    template <class F>
    void bind(F& function, const char* name) {
        function = reinterpret_cast<F>(symbol(name));
    }
    // Empty while the library opened and every function bound was found; else the first failure.
    const std::string& why() const { return m_why; }
    bool ok() const { return m_why.empty(); }

private:
    void* symbol(const char* name);

    void* m_handle = nullptr;
    std::string m_why;
};

}  // namespace platform
