#include "player/PersonInfSystem.h"

#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "net/SocketSender.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"

namespace PersonInfSystem {

void load() {
    // The player's clock step is the tick's first row; the player model has no rows of its own.
    MainSystem::setTickRow("PlayerOptData.addServerTime", PlayerOptData::addServerTime);
    MainSystem::setTickRow("PersonInfSystem.AutoOilAdd", AutoOilAdd);
}

void AutoOilAdd() {
    const std::int64_t now = PlayerOptData::getOldServerTime();
    if (now - PlayerOptData::getLastRecoverTime() >= OIL_STEP && PlayerOptData::getOil() < PlayerOptData::getOilMax())
        SocketSender::sendOnTimer(SocketSender::UpdateOil);
    if (now - PlayerOptData::getElectricLastRecoverTime() >= ELECTRIC_STEP &&
        PlayerOptData::getElectric() < PlayerOptData::getElectricMax())
        SocketSender::sendOnTimer(SocketSender::UpdateElectric);
}

}  // namespace PersonInfSystem
