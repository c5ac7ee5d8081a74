/*
 * Holds one flag, whether the award screen is wanted, and routes the server's replies by it.
 * openPanel sets the flag before it sends the request, so the list that comes back opens the
 * screen. A list that arrives with the flag off leaves the screen alone and only reports through
 * the event whether awards wait.
 */
#include "social/AwardCenterSystem.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "toolkit/Alerts.h"
#include "frame/Config_LocaleText.h"
#include "social/AwardCenterPanel.h"
#include "social/MailRequests.h"

#include "social.pb.h"

namespace AwardCenterSystem {

namespace {

struct State {
    bool open = false;
};
State& st() {
    static State s;
    return s;
}

}  // namespace

void load() { st() = State{}; }

void openPanel() {
    st().open = true;
    awardCenterRequest();
}

bool isOpen() { return st().open; }

void awardCenterRequest() { SocketSender::AwardCenter(); }

void awardCenterResponse(const DseAwardCenter& msg) {
    refreshPanle(std::vector<AwardData>(msg.awardlist().begin(), msg.awardlist().end()));
}

void refreshPanle(const std::vector<AwardData>& list) {
    if (st().open) {
        // A second list while the screen stands goes into the same panel, so accepting an award
        // does not stack another one.
        if (AwardCenterPanel::instance()) AwardCenterPanel::refresh(list);
        else AwardCenterPanel::open(list);
    }
    // Sent outside the flag check, since the award button must follow every list, an empty one
    // included.
    EventManager::dispatchGameEvent(EventDefines::EVENT_AWARD_FALG, !list.empty());
}

void onClosePanel() { st().open = false; }

void onAwardAcceptPanelClose() {
    AwardCenterPanel* p = AwardCenterPanel::instance();
    if (p && p->awards().empty()) AwardCenterPanel::close();
}

void acceptAward(const std::string& id) { SocketSender::AcceptAward(id); }
void acceptAllAward() { SocketSender::AcceptAllAward(); }

void acceptResponse(const DseGetAward& msg) {
    if (msg.res() == 0) {
        AwardAcceptPanel::open(msg);
        return;
    }
    AwardCenterPanel::close();
    GlobalSystem::alertCancel(Config_LocaleText::lang("AwardAcceptSystem_txt_error"));
}

}  // namespace AwardCenterSystem
