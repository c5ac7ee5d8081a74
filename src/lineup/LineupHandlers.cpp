/*
 * Receives the line-up's messages from the network layer and passes them on. Each handler that
 * reads fields first casts the general message to its own type and leaves when the cast fails.
 * Formation data goes into FormationOptData before a panel is told to draw, because the panels
 * read it from there. The replies to choosing and levelling a formation also take down the busy
 * overlay that their requests put up. registerLineupHandlers binds the handlers to their packet
 * ids.
 */
#include "lineup/LineupHandlers.h"

#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "lineup/FormationOptData.h"
#include "lineup/FormationPanel.h"
#include "lineup/FormationPopups.h"
#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "platform/Log.h"
#include "toolkit/LoadingFrame.h"

#include "lineup.pb.h"

namespace {

void logged(const google::protobuf::Message& m) { platform::Log::writef("{} {}", m.GetTypeName(), m.ShortDebugString()); }

void onSetTactic(google::protobuf::Message& m) {
    if (const auto* msg = as<DseSetTactic>(m)) platform::Log::writef("DseSetTactic result:{}", msg->result());
}

void onSetCaption(google::protobuf::Message& m) {
    const auto* msg = as<DseSetCaption>(m);
    if (!msg) return;
    logged(*msg);
    // The stored flagship follows the next fleet list; the toast names the ship asked for.
    MarinePanel::setCaptionWindWord(msg->captionid());
}

// Registered under the id of the client's own flagship request, which is just written to the log.
void onSetCaptionSent(google::protobuf::Message& m) { logged(m); }

void onAutoEquip(google::protobuf::Message& m) {
    const auto* msg = as<DseAutoEquipSoldier>(m);
    if (!msg) return;
    logged(*msg);
    // The slot is passed on with the result, so that the panel can tell which press the reply
    // answers.
    MarinePanel::Quick_Equip_wind(msg->res(), msg->pos());
}

void onScout(google::protobuf::Message& m) {
    if (const auto* msg = as<DseScoutSoldier>(m)) MarineSystem::onScoutReply(*msg);
}

void onFormationInfo(google::protobuf::Message& m) {
    const auto* msg = as<DseShipFormationInfo>(m);
    if (!msg) return;
    logged(*msg);
    // The list, the star level and the chosen formation are stored before updateUI, so the view
    // does not mix new and old values.
    FormationOptData::setFormationList(msg->data());
    FormationOptData::setStarLevel(msg->starlevel());
    FormationOptData::setSelectFormation(msg->selectformation());
    FormationPanel::updateUI();
}

void onFormationChoose(google::protobuf::Message& m) {
    const auto* msg = as<DseShipFormationChoose>(m);
    if (!msg) return;
    logged(*msg);
    // Code 1 reports the change and code 0 has its own text; other codes end without a toast. The
    // overlay goes down in each of these cases.
    if (msg->errorcode() == 1) GlobalSystem::toastKey("panel_formation_windWord1");
    else if (msg->errorcode() == 0) GlobalSystem::toastKey("panel_formation_windWord2");
    LoadingFrame_Hide();
}

void onFormationLevelUp(google::protobuf::Message& m) {
    const auto* msg = as<DseShipFormationLevelUp>(m);
    if (!msg) return;
    logged(*msg);
    // Here -1 is the code that plays the level-up effect, while 0 to 3 and 4 just bring up a text,
    // with 0 and 1 sharing one. No level is stored by this handler.
    switch (msg->errorcode()) {
        case -1:
            FormationPanel::showParticle();
            GlobalSystem::toastKey("panel_formation_windWord3");
            break;
        case 0:
        case 1: GlobalSystem::toastKey("panel_formation_windWord2"); break;
        case 2: GlobalSystem::toastKey("panel_parts_upgrade_txt_windword_4"); break;
        case 3: GlobalSystem::toastKey("panel_formation_windWord4"); break;
        case 4: GlobalSystem::toastKey("panel_parts_upgrade_txt_windword_3"); break;
        default: break;
    }
    LoadingFrame_Hide();
}

void onFormationStarUp(google::protobuf::Message& m) {
    const auto* msg = as<DseShipFormationStarUp>(m);
    if (!msg) return;
    logged(*msg);
    // Stored before the popup opens, because the popup takes its star level from the model and
    // ignores the argument.
    FormationOptData::setStarLevel(msg->level());
    FormationUpgrade::open(msg->level());
}

void onFormationAdd(google::protobuf::Message& m) {
    const auto* msg = as<DseShipFormationAddNotice>(m);
    if (!msg) return;
    logged(*msg);
    // Just notes the new formation's id; no popup is opened at this point.
    FormationOptData::setNewFormation(msg->id());
}

// The message's content is not read: its arrival alone raises the event.
void onFormationFirst(google::protobuf::Message&) { EventManager::dispatchGameEvent(EventDefines::EVENT_FORMATION_FIRST_FLAG); }

}  // namespace

namespace LineupHandlers {

// Has to run before the first of these replies is expected, since it is what ties the ids to the
// functions above.
void registerLineupHandlers() {
    BasicWatcher::setHandler(ID_DseSetTactic, onSetTactic);
    BasicWatcher::setHandler(ID_DseSetCaption, onSetCaption);
    BasicWatcher::setHandler(ID_DceSetCaption, onSetCaptionSent);
    BasicWatcher::setHandler(ID_DseAutoEquipSoldier, onAutoEquip);
    BasicWatcher::setHandler(ID_DseScoutSoldier, onScout);
    BasicWatcher::setHandler(ID_DseShipFormationInfo, onFormationInfo);
    BasicWatcher::setHandler(ID_DseShipFormationChoose, onFormationChoose);
    BasicWatcher::setHandler(ID_DseShipFormationLevelUp, onFormationLevelUp);
    BasicWatcher::setHandler(ID_DseShipFormationAddNotice, onFormationAdd);
    BasicWatcher::setHandler(ID_DseShipFormationStarUp, onFormationStarUp);
    BasicWatcher::setHandler(ID_DseShipFormationFistFlag, onFormationFirst);
}

}  // namespace LineupHandlers
