/*
 * Keeps the slot machine's last answers and turns button presses into requests. A press passes the
 * price check, is remembered as the kind to repeat, and goes out behind the busy overlay; the
 * reply lands in onSpin, which stores it and refreshes the reels screen. The data reply takes the
 * same path through onData but opens the screen. Both screens' helper questions, such as which
 * reels match, are answered from this one stored state, so a handler must store before it touches
 * the screen.
 */
#include "luckydraws/LaohujiSystem.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "timedevents/YYActivitySystem.h"
#include "luckydraws/LaohujiPanel.h"
#include "luckydraws/LaohujiRequests.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

#include "luckydraws.pb.h"

#include <cmath>
#include <cstdio>

using Config_LocaleText::lang;

namespace {

// The optionals keep "no answer yet" apart from 0, which is both a valid result and the red kind.
struct State {
    std::optional<LaohujiSystem::Data> data;
    std::vector<LaohujiSystem::Ranked> rank;
    std::optional<int> result;
    bool isfree = false;
    std::vector<LaohujiSystem::Drop> drops;
    std::optional<int> playType;
    bool udpategem = true;
};

State& st() {
    static State s;
    return s;
}

// The client's own price check: red is free while free spins remain, else 50; blue always 500.
bool canSpin(int kind) {
    const int cash = PlayerOptData::getCash();
    const int free = st().data ? st().data->free : 0;
    // With 30 diamonds, red passes at free 2 and is refused at free 3; before any data answer free
    // counts as 0, so red passes.
    const bool refused = kind == LaohujiSystem::RED ? (cash < LaohujiSystem::RED_PRICE && free == LaohujiSystem::FREE_SPINS)
                                                    : cash < LaohujiSystem::BLUE_PRICE;
    if (refused) GlobalSystem::toastKey("panel_laohuji_wind_1");
    return !refused;
}

// Does not record the kind: the two buttons set playType themselves, and a repeat leaves it as it
// was.
void spin(int type) {
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
    SocketSender::DceOnearmedBanditRequest(type);
}

void onData(google::protobuf::Message& m) {
    const auto* msg = as<DseOnearmedBanditDataRequest>(m);
    if (!msg) return;
    platform::Log::writef("DseOnearmedBanditDataRequest {}", msg->ShortDebugString());
    LaohujiSystem::setData(*msg);
    LaohujiPanel::open();
}

void onSpin(google::protobuf::Message& m) {
    const auto* msg = as<DseOnearmedBanditRequest>(m);
    if (!msg) return;
    // The answer is kept even when the reels screen is closed, where Refresh shows nothing.
    LaohujiSystem::setRequestData(*msg);
    LaohujiPanel::Refresh();
    platform::Log::writef("DseOnearmedBanditRequest {}", msg->ShortDebugString());
}

}  // namespace

namespace LaohujiSystem {

const std::optional<Data>& data() { return st().data; }
const std::vector<Ranked>& getRankData() { return st().rank; }
std::optional<int> requestResult() { return st().result; }
bool isfree() { return st().isfree; }
const std::vector<Drop>& requestData() { return st().drops; }
std::optional<int> playType() { return st().playType; }
bool udpategem() { return st().udpategem; }
void setUdpategem(bool on) { st().udpategem = on; }

void setData(const DseOnearmedBanditDataRequest& msg) {
    State& s = st();
    s.data = Data{msg.free(), msg.score()};
    s.rank = TanbaoItemCell::entriesOf(msg.data());
}

void setRequestData(const DseOnearmedBanditRequest& msg) {
    State& s = st();
    s.result = msg.result();
    s.isfree = msg.isfree();
    // The loop appends, so without this clear a second answer of three drops would leave six, with
    // the old ones still read as reels 1 to 3.
    s.drops.clear();
    for (const DropData& d : msg.droplist().droplist()) s.drops.push_back({d.type(), d.id(), d.count()});
}

void OpenPanel() {
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
    SocketSender::DceOnearmedBanditDataRequest();
}

void RedBtnLicked() {
    if (!canSpin(RED)) return;
    // Set after the price check, so a refused press does not change what OneMorePlay repeats.
    st().playType = RED;
    spin(RED);
}

void BlueBtnLicked() {
    if (!canSpin(BLUE)) return;
    st().playType = BLUE;
    spin(BLUE);
}

void OneMorePlay() {
    // Before a button has started a spin there is no kind to repeat, and red is taken.
    const int kind = st().playType.value_or(RED);
    if (!canSpin(kind == RED ? RED : BLUE)) return;
    spin(kind);
}

// Types 5,5,7 give {1,2}, 5,7,5 gives {1,3} and 5,5,5 gives all three. Reels 2 and 3 are not
// compared with each other: when reel 1 has no partner, as in 5,7,7, a non-zero result is taken to
// mean that those two match.
std::set<int> matchingReels() {
    const State& s = st();
    std::set<int> out;
    if (!s.result || *s.result == 0 || s.drops.empty()) return out;
    const int first = s.drops[0].type;
    const bool two = s.drops.size() > 1 && s.drops[1].type == first;
    const bool three = s.drops.size() > 2 && s.drops[2].type == first;
    if (two) out.insert(2);
    if (three) out.insert(3);
    if (two || three) out.insert(1);
    else out = {2, 3};
    return out;
}

std::string numberText(double v) {
    // The size limit keeps the cast inside the range of long long; 12.0 becomes "12" and 7.5 falls
    // through to the %g form.
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

std::string preEffectCount(int reel) {
    const State& s = st();
    if (reel < 1 || reel > static_cast<int>(s.drops.size())) return {};
    const int count = s.drops[static_cast<std::size_t>(reel - 1)].count;
    const int result = s.result.value_or(0);
    static constexpr int kDivisor[] = {1, 2, 6, 30};
    // The range test also guards the table index. A count of 60 on a matching reel with result 2
    // gives 60 / 6 = "10"; the cast to double keeps fractions, so 15 with result 1 gives "7.5".
    // Reels outside the match show their full count.
    if (result >= 1 && result <= 3 && matchingReels().count(reel))
        return numberText(static_cast<double>(count) / kDivisor[result]);
    return std::to_string(count);
}

bool isOnline() { return YYActivitySystem::isOpen(YYActivitySystem::LAOHUJI); }
GlobalSystem::TimeLeft timeLeft() { return YYActivitySystem::timeLeft(YYActivitySystem::LAOHUJI); }

void load() {
    st() = State{};
    BasicWatcher::setHandler(ID_DseOnearmedBanditDataRequest, onData);
    BasicWatcher::setHandler(ID_DseOnearmedBanditRequest, onSpin);
}

}  // namespace LaohujiSystem
