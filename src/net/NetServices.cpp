/*
 * Holds the table of callbacks that higher modules fill through services(), and forwards each
 * wrapper call to its entry. The player clock is a separate static, so load() can empty the table
 * without touching it.
 */
#include "net/NetServices.h"

namespace NetServices {

namespace {

Services& state() {
    static Services s;
    return s;
}

template <class F, class... Args>
void callIf(const F& f, Args&&... args) {
    // The test is what makes an uninstalled entry harmless: calling an empty std::function throws
    // std::bad_function_call.
    if (f) f(std::forward<Args>(args)...);
}

}  // namespace

void load() { state() = Services{}; }

Services& services() { return state(); }

PlayerClock& playerClock() {
    static PlayerClock c;
    return c;
}

void LoadingFrame_SetCallback_falg(int mode) { callIf(state().loadingSetMode, mode); }
void LoadingFrame_Show() { callIf(state().loadingShow); }
void LoadingFrame_Hide() { callIf(state().loadingHide); }
void LoadingFrame_NoImg_Hide() { callIf(state().loadingNoImgHide); }
void alertRestart() { callIf(state().alertRestart); }
void alertOK(const std::string& text, std::function<void()> onOk) { callIf(state().alertOK, text, std::move(onOk)); }
void restart() { callIf(state().restart); }

}  // namespace NetServices
