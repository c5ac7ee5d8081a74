#include "net/NetServices.h"

namespace NetServices {

namespace {

Services& state() {
    static Services s;
    return s;
}

template <class F, class... Args>
void callIf(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
}

}  // namespace

void load() { state() = Services{}; }

Services& services() { return state(); }

PlayerClock& playerClock() {
    static PlayerClock c;
    return c;
}

std::vector<std::string> missing() {
    const Services& s = state();
    const PlayerClock& c = playerClock();
    std::vector<std::string> out;
    auto check = [&](bool set, const char* name) {
        if (!set) out.emplace_back(name);
    };
    check(bool(s.loadingSetMode), "LoadingFrame_SetCallback_falg");
    check(bool(s.loadingShow), "LoadingFrame_Show");
    check(bool(s.loadingHide), "LoadingFrame_Hide");
    check(bool(s.loadingNoImgHide), "LoadingFrame_NoImg_Hide");
    check(bool(s.alertRestart), "GlobalSystem.alertRestart");
    check(bool(s.alertOK), "GlobalSystem.alertOK");
    check(bool(s.restart), "GlobalSystem.restart");
    check(bool(c.setTimeZone), "PlayerOptData.setTimeZone");
    check(bool(c.setServerTime), "PlayerOptData.setServerTime");
    check(bool(c.getServerTime), "PlayerOptData.getServerTime");
    check(bool(c.getTimeZone), "PlayerOptData.getTimeZone");
    check(bool(c.getDataDay), "PlayerOptData.getDataDay");
    return out;
}

void LoadingFrame_SetCallback_falg(int mode) { callIf(state().loadingSetMode, mode); }
void LoadingFrame_Show() { callIf(state().loadingShow); }
void LoadingFrame_Hide() { callIf(state().loadingHide); }
void LoadingFrame_NoImg_Hide() { callIf(state().loadingNoImgHide); }
void alertRestart() { callIf(state().alertRestart); }
void alertOK(const std::string& text, std::function<void()> onOk) { callIf(state().alertOK, text, std::move(onOk)); }
void restart() { callIf(state().restart); }

}  // namespace NetServices
