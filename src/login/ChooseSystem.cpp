/*
 * Drives role creation as a loop over the stored player data. ChoosePanelOpen acts on the first
 * missing piece and returns, and a confirmed role calls it again, so the next pass gets further.
 * Requests leave through SocketSender, and the replies come back by the handlers that load
 * registers.
 */
#include "login/ChooseSystem.h"

#include "channels/ChannelAdapters.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "frame/Config_LocaleText.h"
#include "tutorial/TutorialManager.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "login/LoginHandlers.h"
#include "login/LoginRequests.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialRegistry.h"

namespace ChooseSystem {

void load() {
    registerLoginHandlers();
    TutorialRegistry::registerAction(TutorialRegistry::names::OpenRoleChoice, [](int) { ChoosePanelOpen(); });
}

void ChoosePanelOpen() {
    // Camp 0 means none is stored yet. The overlay shown here stays up until onWeakCamp hides it
    // and opens the camp screen.
    if (PlayerOptData::getCamp() == 0) {
        LoadingFrame_Show();
        getWeakCamp();
        return;
    }
    // A real portrait id is never 0: camp 2 with portrait 3 gives 203.
    if (PlayerOptData::getHead() == 0) {
        ::ChoosePersonPanel::open(PlayerOptData::getCamp());
        return;
    }
    // The flag is set before the next line reads it, so a level 1 player gets the step in this
    // same call.
    if (PlayerOptData::getLevel() == 1) TutorialManager::setFirst(true);
    if (TutorialManager::state().first) EventManager::dispatchGameEvent(EventDefines::DEMO_STEP, DEMO_FIRST);
}

void getWeakCamp() { SocketSender::getWeakCamp(); }

void setRole(const std::string& name, int head, int camp, bool byweak) { SocketSender::setRole(name, head, camp, byweak); }

// Within this namespace the plain name is this function, so the panel class needs the leading
// "::".
void ChoosePersonPanel(int camp) {
    ::ChoosePersonPanel::setRandom(true);
    ::ChoosePersonPanel::open(camp);
}

void onWeakCamp(int camp) {
    LoadingFrame_Hide();
    ChooseCampPanel::open(camp);
}

void onSetRole(int res, const std::string& name, int head, int camp) {
    if (res == 0) {
        LoadingFrame_Hide();
        // Stored before ChoosePanelOpen runs below, which would otherwise still read camp or head
        // as 0 and start the choice over.
        PlayerOptData::setName(name);
        PlayerOptData::setHead(head);
        PlayerOptData::setCamp(camp);
        ::ChoosePersonPanel::Close();
        ChooseCampPanel::Close();
        ChoosePanelOpen();
        // The PPS and Xunlei builds report the new role to their SDK.
        Channels::roleCreated(name);
        return;
    }
    // The screens stay open and nothing is stored, so the player can send again.
    if (res == 2) {
        LoadingFrame_Hide();
        GlobalSystem::Wind_Words(SceneSystem::alertLayer(), Config_LocaleText::lang("panel_chooseperson_txt_windword"),
                                 255, 255, 255);
        return;
    }
    // The overlay's own time-out ends the wait with its alert.
    platform::Log::writef("DseSetRole res {}", res);
}

}  // namespace ChooseSystem
