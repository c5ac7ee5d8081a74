#include "welfare/ActivitySystem.h"

#include "frame/TimeText.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "player/PlayerOptData.h"

#include "welfare.pb.h"

namespace {

struct State {
    std::optional<long long> raw;
};

State& st() {
    static State s;
    return s;
}

void onStartServer(google::protobuf::Message& m) {
    if (const auto* msg = dynamic_cast<const DseStartServerActivity*>(&m)) ActivitySystem::setStartTime(*msg);
}

}  // namespace

namespace ActivitySystem {

void setStartTime(const DseStartServerActivity& msg) {
    if (msg.startserveractivity_size() == 0) return;
    st().raw = msg.startserveractivity(0).starttime();
}

std::optional<long long> getRawServerStartTime() { return st().raw; }

std::optional<long long> getServerStartTime() {
    if (!st().raw) return std::nullopt;
    return GlobalSystem::timeZoneChange(*st().raw);
}

std::optional<long long> daysSinceOpening() {
    const auto start = getServerStartTime();
    if (!start) return std::nullopt;
    const long long d = PlayerOptData::getServerTime() - *start;
    return d >= 0 ? d / 86400 : -((-d + 86399) / 86400);
}

void load() {
    st() = State{};
    BasicWatcher::setHandler(ID_DseStartServerActivity, onStartServer);
}

}  // namespace ActivitySystem
