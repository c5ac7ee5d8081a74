#include "platform/RuntimeLibrary.h"

#include <dlfcn.h>

namespace platform {

// Kept open for the process: its functions are called until the end, from any thread.
RuntimeLibrary::RuntimeLibrary(const char* soname) : m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle) return;
    const char* e = dlerror();
    m_why = e ? e : "unknown error";
}

void* RuntimeLibrary::symbol(const char* name) {
    if (!m_handle) return nullptr;
    dlerror();
    void* f = dlsym(m_handle, name);
    if (!f && m_why.empty()) {
        const char* e = dlerror();
        m_why = e ? e : std::string("no ") + name;
    }
    return f;
}

}  // namespace platform
