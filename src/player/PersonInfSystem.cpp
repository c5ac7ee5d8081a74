#include "player/PersonInfSystem.h"

#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"

namespace PersonInfSystem {

void load() {
    // This module loads after the main loop and the time text, whose loads reset their rows and
    // sources; the player's clock step and zone are handed in from here.
    MainSystem::setTickRow("PlayerOptData.addServerTime", PlayerOptData::addServerTime);
    MainSystem::setTickRow("PersonInfSystem.AutoOilAdd", AutoOilAdd);
    GlobalSystem::setServerZoneSource(PlayerOptData::getTimeZone);
}

void AutoOilAdd() {
    const std::int64_t now = PlayerOptData::getOldServerTime();
    if (now - PlayerOptData::getLastRecoverTime() >= OIL_STEP && PlayerOptData::getOil() < PlayerOptData::getOilMax())
        SocketSender::UpdateOil();
    if (now - PlayerOptData::getElectricLastRecoverTime() >= ELECTRIC_STEP &&
        PlayerOptData::getElectric() < PlayerOptData::getElectricMax())
        SocketSender::UpdateElectric();
}

}  // namespace PersonInfSystem
