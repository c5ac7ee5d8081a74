/*
 * Turns a tap on a harbour building into its feature's action. Command centre, staff and tech
 * building first compare the player's level with their gate and stop with a toast below it;
 * shipyard, dock and oil refinery have no gate here. Some actions open a panel at once, others set
 * an open state and send requests for the data. The upgrade screen is a separate way in, through
 * openBuilding().
 */
#include "harbour/BuildingSystem.h"

#include "captains/JianZhangSystem.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "frame/Utils.h"
#include "guild/GuildOptData.h"
#include "guild/GuildRequests.h"
#include "harbour/BaseScene.h"
#include "harbour/BuildingPanel.h"
#include "harbour/HarbourHandlers.h"
#include "harbour/HarbourRequests.h"
#include "harbour/OilPanel.h"
#include "harbour/ScienceSystem.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "net/Transport.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "ships/ShipSystem.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace {

void lockedToast(int level) {
    // The level is passed as the argument of the text, so the staff and tech gates share one
    // locale key.
    GlobalSystem::toastKey("ui_main_function_scientific", level);
}

}  // namespace

namespace BuildingSystem {

void load() {
    BuildingPanel::load();
    HarbourHandlers::registerHarbourHandlers();
}

void sendEmpty(unsigned short typeId) { SocketSender::send(Transport::GetPkg(typeId)); }

void onBuildingTap(int id) {
    const int level = PlayerOptData::getLevel();
    switch (id) {
        case BUILD_CENTER:
            // The gate level itself is enough: 49 gets the toast and 50 opens the hall. This text
            // takes no level argument, unlike lockedToast().
            if (level < CENTER_OPEN_LEVEL) {
                GlobalSystem::toastKey("panel_jianzhang_60jicheck");
                return;
            }
            JianZhangSystem::openHall();
            break;
        case BUILD_STAFF:
            if (level < STAFF_OPEN_LEVEL) {
                lockedToast(STAFF_OPEN_LEVEL);
                return;
            }
            LoadingFrame_SetCallback_falg(2);
            LoadingFrame_Show();
            // The flag marks that the guild's management is to be opened and is set before the
            // guild data is requested.
            GuildOptData::setIsToOpenManage(true);
            SocketSender::getGuildData();
            break;
        case BUILD_TECH:
            if (level < TECH_OPEN_LEVEL) {
                lockedToast(TECH_OPEN_LEVEL);
                return;
            }
            ScienceSystem::SetScienceSystem_Open(true);
            SocketSender::getBagItemData();
            SocketSender::getScienceList();
            break;
        case BUILD_SHIPFACTORY:
            ShipSystem::requestShipyard();
            break;
        case BUILD_YARD:
            sendEmpty(ID_DcePaperList);
            sendEmpty(ID_DceShipList);
            sendEmpty(ID_DceSoldierList);
            SocketSender::getBagItemData();
            ShipSystem::SetShipSystem_Open(ShipSystem::SHIPSYSTEM_DOCK);
            break;
        case BUILD_OILFACTORY:
            OilPanel::open();
            break;
        default:
            break;
    }
}

void updateBuildings(const std::vector<BuildingRecord>&) {
    // No scene of the client redraws its buildings from the records; the harbour builds its
    // views once per entry.
}

void openBuilding(const BuildingRecord* record) {
    // A null record is accepted, so the result of a failed lookup can be passed straight in.
    if (!record || record->id == BUILD_STAFF) return;
    BuildingPanel::open(record->id);
}

}  // namespace BuildingSystem
